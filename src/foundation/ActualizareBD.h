#pragma once
// The start-up schema upgrade: makes sure the database holds the tables, fields and
// the one relation that newer windows use, and the table of last keys
// (foundation/Chei.h), marked from the keys the tables hold. What exists is left as
// it is; nothing is deleted, renamed or retyped, and no row of an existing table is
// touched (the stored stock of the issues, a table of its own kept by triggers, is
// made from the rows when it or its triggers are missing, with its progress shown).
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class BazaDate;

namespace ActualizareBD {

enum class TipCamp { Long, Integer, Byte, Date, Currency, Text };

// SQLite column type for a field type; a text keeps its size ("TEXT(30)").
QString TipSql(TipCamp tip, int marime = 0);

bool TabelaExista(BazaDate &bd, const QString &tabela);
bool CampExista(BazaDate &bd, const QString &tabela, const QString &camp);
bool RelatieExista(BazaDate &bd, const QString &relatie);

// A new table with one field, which becomes the table's key.
void CreeazaTabela(BazaDate &bd, const QString &tabela, const QString &camp, TipCamp tip, int marime, bool lungimeZero);
// A new field at the end, or at the position the field `pozitie` has now.
void AdaugaCamp(BazaDate &bd, const QString &tabela, const QString &camp, TipCamp tip, int marime, bool lungimeZero,
                const QString &pozitie = {});
// A one-field relation from tabela.camp (the one side) to tabelaStraina.campStrain (the
// many side), enforced, with cascading updates and deletes. Throws when existing rows
// break it; nothing is changed then.
void CreeazaRelatie(BazaDate &bd, const QString &relatie, const QString &tabela, const QString &camp,
                    const QString &tabelaStraina, const QString &campStrain);

// Makes the named relation on `tabelaStraina` deferred (checked at the commit) when
// it is checked at each statement; true when it changed it. Rows are kept; throws
// when the table cannot be rebuilt, and then nothing changes.
bool AmanaRelatia(BazaDate &bd, const QString &relatie, const QString &tabelaStraina);

} // namespace ActualizareBD

// Runs the upgrade on the connection `bd`. Returns false when a table or field could
// not be created: the program must then end (the message was shown).
// `versiuneSchema`: the version of the schema this build ships (VersiuneSchema); a
// file that records another was last opened by another build, and its stored stock
// is made again from the rows (0: not asked).
// `complet` (when given) is set false when the stored stock could not be made: the
// file is then not recorded as upgraded, and the next start upgrades it again. A
// relation or an index that could not be made is named and passed over without
// holding back the record (what succeeded is not done again): every start makes sure
// of them (`AsiguraPasiiAmanabili`).
bool ActualizeazaStructuraBD(BazaDate &bd, qint32 versiuneSchema = 0, bool *complet = nullptr);
// The steps of the upgrade that may be passed over (the invoices' relation, made
// deferred where an earlier build made it checked at each statement, and the indexes
// added for speed): each one missing is made, and one that cannot be is named, once
// per call; true when all hold. Reads only when they are there; run at every start.
bool AsiguraPasiiAmanabili(BazaDate &bd);
// Whether this build found what every start makes sure of (the steps above and the
// stock's triggers) whole in the file's schema as it is now: recorded in the file's
// header (its application field, which nothing else uses) by the schema's change
// counter, which the engine moves with every table, index or trigger made or dropped.
// A start that finds it recorded checks none of it again (one read of the header).
bool SchemaAsigurata(BazaDate &bd);
void InregistreazaSchemaAsigurata(BazaDate &bd);
// The stored stock's part of the upgrade alone, which every start makes sure of (a file
// whose triggers were taken away gets this build's set back, and its stock made again
// from the rows): `refa` makes the stock again in any case. Then the invoiced prices'
// triggers (foundation/PretFacturat.h, `Pregateste`: put in place, with the archive
// tables and index they read, when the file lacks them or holds another build's). A
// failure is named and the program goes on; false then.
bool PregatesteStoculPublicatiilor(BazaDate &bd, bool refa);

// What the program needs of a database before anything is written to it: not empty,
// the program's own tables, and every table and column of the shipped schema
// `schema` that the upgrade does not create (archive tables are made by the
// archiving). Empty text when all is there; else the message that names the file
// and the first table or column it lacks. Reads only.
QString VerificaBazaProgramului(BazaDate &bd, const QString &schema);
// The same for a schema of version `versiune` (VersiuneSchema of its text), whose text
// is asked of `schema` only when the file does not record that version.
QString VerificaBazaProgramului(BazaDate &bd, qint32 versiune, const std::function<QString()> &schema);
// The tables every database of the program has had from the start.
QStringList TabeleDeBaza();

// The version of a shipped schema text (a number drawn from its text: any change to
// the schema gives another). A start that checked a database against it and upgraded
// it records it in the file (PRAGMA user_version); the comparison of every table and
// column is then not made again until the schema changes.
qint32 VersiuneSchema(const QString &schema);
// The version of the schema this build ships (db/schema.sql), known when it was built.
qint32 VersiuneSchemaProgramului();
qint32 VersiuneVerificata(BazaDate &bd);  // 0 when never recorded
void InregistreazaVersiunea(BazaDate &bd, qint32 versiune);
