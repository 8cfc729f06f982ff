#pragma once
// The closed dates ("Inchidere Data" of the maintenance window): the periods a clerk has
// closed, in which the day's work reads for ever as it stood. The closing's own warning
// promises it ("... imposibilitatea modificarii si corectarii: Desfasuratoarelor,
// Returelor, Incasarilor, Platilor dintre datele inchise"), and the file keeps the
// promise itself, whoever writes (a save, a tool, the sqlite3 shell): triggers refuse
// with `MesajDeclansator`
//   - a receipt line (DetaliiPublicatie) dated in a closed period added, deleted, or
//     changed in what its day's sheet, notes and statements print of it (its issue,
//     supplier, date, prices, copies, VAT, commission, return quota), or moved into one;
//     what happens to it later (sent back to its supplier, put on a goods-received note)
//     is the later day's and goes through;
//   - a delivery line (PunctPublicatie) the same, by its date: its issue, point, note,
//     date, copies, price, VAT, commission, return quota (a return request made later
//     marks it, which goes through);
//   - a return line of the points (ReturIesiri) by its request's date: its issue, point,
//     date, copies returned and their operation, commission and quota;
//   - a day's collections (Incasari) or payments (Plati): any write.
// The archiving's own moves pass: a row deleted from a closed day whose copy the archive
// already holds moves, it does not go. An issue the archiving moved is closed work too: no
// receipt line takes its number again (`MesajEditieArhivata`), so that its documents,
// which read its archived lines, never count copies received later; an issue without a
// number (0) is every receipt of its publication and goes on.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace DateInchise {

// The periods closed, each from DataStart to DataStop, both days included.
extern const QString SqlTabela;
// The refusals of the triggers (fixed texts: the engine takes no other).
extern const QString MesajDeclansator;
extern const QString MesajEditieArhivata;

// The triggers, as (name, CREATE TRIGGER statement); db/schema.sql holds the same.
std::vector<std::pair<QString, QString>> SqlDeclansatoare();
// True when the file holds the table and exactly these triggers.
bool AreDeclansatoarele(BazaDate &bd);
// What the start-up asks: a file without the table or these triggers (or with another
// build's) gets them. Nothing on a file whose tables lack a column the triggers name.
// One transaction; true when it changed anything.
bool Pregateste(BazaDate &bd);

// Closes the days from `start` to `sfarsit` (inside the caller's transaction).
void Inchide(BazaDate &bd, const QDate &start, const QDate &sfarsit);
// Whether `zi` lies in a closed period.
bool EsteInchisa(BazaDate &bd, const QDate &zi);

} // namespace DateInchise
