#pragma once
// A fresh database made from the shipped schema, in a temporary folder that also
// serves as the program's folder (so setari.ini lands there, and the files of
// sabloane/program/ are there, as beside the executable).
#include "foundation/BazaDate.h"

#include <QTemporaryDir>
#include <memory>

QString SchemaLivrata(); // the text of db/schema.sql
// Copies sabloane/program/ (the files placed beside the executable) into `dosar`,
// keeping what is there already.
void CopiazaSabloaneProgram(const QString &dosar);
// Copies sabloane/date/ (the files of a new data folder, as the run script places
// them) into `dosar`, keeping what is there already.
void CopiazaSabloaneDate(const QString &dosar);

class BazaTest {
public:
    // Makes <tmp>/Zarn2000.db from db/schema.sql (or from `script` when given) and
    // makes it the program's connection.
    explicit BazaTest(const QString &script = {});
    ~BazaTest();
    BazaDate &bd() { return *m_bd; }
    QString Dosar() const { return m_dir.path(); }
    QString CaleFisier() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<BazaDate> m_bd;
};
