#pragma once
// What the returns window does after every edit of the returned quantity (column 6),
// in every mode, before the mode's own after-edit (returns/ModuriRetur.h) runs.
#include <QString>

class Grid;

namespace EditareRetur {

// The returned quantity and the quantity that came in.
constexpr int ColoanaRetur = 6;
constexpr int ColoanaIntrate = 5;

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
// The message of a quantity above the limit: `intrate` the copies received, `limita`
// the most the row may return.
QString MesajCantitateDepasita(const QString &publicatie, const QString &numar, qint64 intrate, qint64 limita);

} // namespace EditareRetur
