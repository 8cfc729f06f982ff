#pragma once
// The start-up schema upgrade: makes sure the database holds the tables, fields and
// the one relation that newer windows use. What exists is left as it is; nothing is
// deleted, renamed or retyped, and no row is touched.
#include <QString>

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

} // namespace ActualizareBD

// Runs the upgrade on the program's connection. Returns false when a table or field
// could not be created: the program must then end (the message was shown).
bool ActualizeazaStructuraBD();
bool ActualizeazaStructuraBD(BazaDate &bd);
