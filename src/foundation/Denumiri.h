#pragma once
// The names of the rows a list refers to (kinds, routes, suppliers...), read once
// per fill instead of one query per row: the first column of the query is the key,
// the second the name.
#include "foundation/BazaDate.h"

#include <map>

class Denumiri {
public:
    Denumiri(BazaDate &bd, const QString &sql);
    // Whether a row with that key exists (a Null key has none).
    bool Are(const QVariant &cheie) const;
    // The name; empty for a Null key or a row that is missing.
    QString operator()(const QVariant &cheie) const;

private:
    std::map<qint64, QString> m_nume;
};
