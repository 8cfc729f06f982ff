#pragma once
// The returns window's side of its modes' rules: each load's rows put in the grid, the
// checks that read the grid, each save's description read from the grid, and the
// messages the rules hand back (returns/RezultatRetur.h) shown through the dialogs'
// seam, in order, once the save's transaction is over.
#include "returns/CerereRetur.h"
#include "returns/CorectareRetur.h"
#include "returns/EditareRetur.h"
#include "returns/OperareRetur.h"
#include "returns/ReturFurnizor.h"

#include <functional>

class Grid;
class frmRetur;

// Shows a save's messages, in order, with their buttons and icons.
void ArataMesajeRetur(const std::vector<MesajRetur> &mesaje);

namespace CerereRetur {

// The create mode's row loader: appends the candidates of `data` below the header
// of `grid` (one AdaugaRand per row, numbered from 1). Returns the no-data flag: true
// when there was no candidate. A database failure throws DbEroare (nothing added
// after it); the caller reports it.
bool IncarcaRanduriCreare(BazaDate &bd, Grid &grid, const QDate &data);

// The checks before a save (VerificaDate on the grid's data rows; the tick column is
// the grid's last column): the first failing one shows its message (OK only) and
// gives false. A blank name runs `laDenumire` (the window puts the focus in
// txtDenumire).
bool VerificaDateRetur(int mod, const QString &denumire, const Grid &grid, const std::function<void()> &laDenumire = {});

// The create mode's save: VerificaDateRetur(1, ...), then SalveazaCerere with the
// grid's rows from row 7, its messages shown. True only when the request was
// committed; the window then sets its saved flag. The grid is never changed.
bool SalveazaCerereRetur(BazaDate &bd, const Grid &grid, const QString &denumire, const QDate &data,
                         const std::function<void()> &laDenumire = {});

} // namespace CerereRetur

namespace CorectareRetur {

// The correction's rows (RanduriCorectare) added to the grid. Returns the no-data flag.
bool IncarcaRanduriCorectare(BazaDate &bd, Grid &grid, const QDate &dataCerere);

// The correction's save: CerereRetur::VerificaDateRetur(3, ...) first (a blank name,
// no rows, nothing unticked: its message, false, nothing written, the grid as it is);
// then SalveazaCorectare with the grid's rows from row 7, its messages shown. True
// only after the commit.
bool SaveData3(BazaDate &bd, const Grid &grid, const QString &denumire, const QDate &dataCerere,
               const std::function<void()> &laDenumire = {});

} // namespace CorectareRetur

namespace OperareRetur {

// The row loader: appends one row per line (column-1 tag the ReturID, column-5 tag the
// most it may hold, column-6 tag the least when something of it went back to a
// supplier, column-7 tag the stored Pret; the quantity cell of an invoiced line locked)
// and the total row ("TOTAL", the quantities' sum, empty without lines,
// and the rounded sum of the unrounded values). Returns the no-data flag.
bool IncarcaRanduriOperare(BazaDate &bd, Grid &grid, qint32 punctID, const QDate &dataCerere);

// The recalculation after an edit of row `rand` (a line row: 7 .. the row before the
// total): its value (ValoareRand), then the total row's quantity and value
// (Totaluri). Any other row changes nothing.
void Recalculeaza(Grid &grid, int rand);

// The save of the point's return: refused without a document type ("Selectati un tip
// de act!", `laTipAct` runs, nothing written); else SalveazaOperare with the grid's
// rows from row 7, its messages shown. True only after the commit. The grid is never
// changed.
bool SalveazaReturPunct(BazaDate &bd, const Grid &grid, bool tipActAles, const QDate &dataCerere,
                        const std::function<void()> &laTipAct = {});

} // namespace OperareRetur

namespace ReturFurnizor {

// The loads of modes 11 and 12 (RanduriFurnizor, RanduriVizualizare) put in the grid,
// then their messages shown.
void IncarcaRanduriFurnizor(BazaDate &bd, Grid &g, StareRetur &s);
void IncarcaRanduriVizualizare(BazaDate &bd, Grid &g, StareRetur &s, int furn);

// After column 6 of row r was edited, for a line row: the row's value (and VAT in mode
// 12) and the four total rows, by RecalculeazaRanduri.
void Recalculeaza(BazaDate &bd, Grid &g, quint8 mod, int r, qint32 furnizor, const QDate &data);
// The window's after-edit entry for modes 11 and 12: the recalculation; a database
// failure is shown and ends it.
void DupaEditare(frmRetur &w, int r, int c);

// The save of modes 11 and 12: CerereRetur::VerificaDateRetur(mod, ...) first, then
// SalveazaRetur with the grid's line rows, its messages shown. True only after the
// commit.
bool SalveazaReturFurnizor(BazaDate &bd, const Grid &g, quint8 mod, const QString &denumire, qint32 furnizor,
                           const QDate &data, int furn, const std::function<void()> &laDenumire = {});

} // namespace ReturFurnizor

namespace EditareRetur {

// The quantity limit of row `rand`: on a line row (column 1 not 0) whose column-6
// quantity is not 0 and exceeds its "Intrate" quantity (column 5, 0 when empty), shows
// "ATENTIE: Cantitate depasita", a line break, "Pentru publicatia " + column 3 +
// " nr. " + column 4 + " au intrat in Baza de Date " + the quantity + " buc."
// (critical icon, OK) and puts the "Intrate" quantity in column 6. True when it did.
// A quantity equal to "Intrate" is accepted; 0 or an empty cell is never compared.
// A row whose column-5 tag holds a number is held to the smaller of it and "Intrate"
// (mode 2: what the point received less what its other return lines already hold;
// mode 11: what the points returned and no return to the supplier sent yet); the
// message then says how many copies are left.
// A row whose column-6 tag holds a number above 0 (mode 2: what of the line already
// went back to a supplier) goes no lower: a smaller quantity, 0 or an empty cell shows
// CopiiRetur::MesajSubTrimis and puts that number back.
bool LimitaCantitate(Grid &g, int rand);

} // namespace EditareRetur
