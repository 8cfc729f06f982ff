#pragma once
// The save of a distribution sheet: the checks, the sheet's header row, one numbered
// delivery note per point column that first receives a quantity, and the delivery
// lines of every row, all in one transaction.
//
// Plain functions over the database and the sheet's grid (layout:
// distribution/RandDesfasurator.h), so the window and the tests call them alike.
//
// Rules kept here:
//   - numbers come from the open range of the note's kind (receiving/PlajaNrActe.h)
//     inside the save's transaction: a save that does not commit takes no number;
//   - a save that fails after it began rolls back, puts back every tag it wrote and
//     the sheet key, shows the error (number, description, source) and returns false;
//   - a line of an invoiced note or covered by a return is never deleted or
//     rewritten: the checks refuse a changed quantity for it before anything is
//     written, and the row save leaves it as it is;
//   - a row whose column-1 tag lists no receipt line (added from stock) takes its VAT
//     from the receipt lines at its price (first by key), else from its kind.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>

class Grid;

namespace Desfasurator {

// The preparer checks' messages, naming the menu command where preparers are set.
inline const QString MesajFaraIntocmitor = QStringLiteral(
    "Nu e setat nici un intocmitor pentru avize. Introduceti cel putin unul din meniul 'Date initiale -> "
    "Intocmitori si mesaje pe avize ...'!");
inline const QString MesajMaiMultiIntocmitori = QStringLiteral(
    "Este setat mai mult de un intocmitor pentru avize. Corectati din meniul 'Date initiale -> "
    "Intocmitori si mesaje pe avize ...'!");

// What the save needs of the window.
struct Foaie {
    qint32 DesfasuratorID = 0;  // 0 for a sheet never saved; receives the new key
    QDate Data;
    QString Denumire;           // the "Nr Desfasurator" box
    qint32 TraseuID = 0;
    qint32 ReceptieID = 0;
};

enum class Verificat { Ok, Refuzat, FaraDenumire };

// The checks before the save, in order; the first failure shows its message. Every
// data row is computed again first, so the colours read are current.
Verificat VerificaDesfasurator(BazaDate &bd, Grid &g, const QString &denumire);

// Creates the missing delivery notes of the sheet (inside the caller's transaction).
void CreeazaAvize(BazaDate &bd, Grid &g, qint32 desfasuratorId, const QDate &data);

// Writes the lines of row `r` (inside the caller's transaction).
void SaveRand(BazaDate &bd, Grid &g, qint32 desfasuratorId, int r, const QDate &data);

struct RezultatSalvare {
    bool Reusita = false;
    bool RanduriScrise = false;   // at least one row went through the row save
};
// Checks and writes the sheet. The caller refreshes the main window's list on success.
RezultatSalvare SalveazaDesfasurator(BazaDate &bd, Grid &g, Foaie &f);

// Is line `id` part of an invoiced note or covered by a return?
bool LinieProtejata(BazaDate &bd, qint64 id);

// A cell's tag read as a line: is line `id` still the line of point `punctId` for
// publication `publicatieId` on sheet `desfasuratorId` (the row the window loaded)?
// `StergeLinieCelula` deletes only that line. `MesajLinieSchimbata` is the refusal
// when another row now carries the key.
bool LinieaCelulei(BazaDate &bd, qint64 id, qint64 punctId, qint64 publicatieId, qint64 desfasuratorId);
void StergeLinieCelula(BazaDate &bd, qint64 id, qint64 punctId, qint64 publicatieId, qint64 desfasuratorId);
QString MesajLinieSchimbata(int rand);

// The message texts, for the window and the tests.
QString MesajPlajaFaraNumere(qint64 ramase, const QString &denumire);
QString MesajLinieProtejata(int rand, qint64 punctId);

} // namespace Desfasurator
