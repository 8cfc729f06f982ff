/*
 * Loads a query's key and name pairs into a map once, then answers lookups from memory without
 * another query.
 */
#include "foundation/Denumiri.h"

Denumiri::Denumiri(BazaDate &bd, const QString &sql)
{
    Recordset rs = bd.OpenRecordset(sql);
    // Null keys are skipped; of repeated keys, emplace keeps the first.
    for (; !rs.Eof(); rs.MoveNext())
        if (!rs.Field(0).isNull()) m_nume.emplace(VarLong(rs.Field(0)), VarText(rs.Field(1)));
}

bool Denumiri::Are(const QVariant &cheie) const
{
    return !cheie.isNull() && cheie.isValid() && m_nume.count(VarLong(cheie)) != 0;
}

QString Denumiri::operator()(const QVariant &cheie) const
{
    if (cheie.isNull() || !cheie.isValid()) return {};
    const auto it = m_nume.find(VarLong(cheie));
    return it == m_nume.end() ? QString() : it->second;
}
