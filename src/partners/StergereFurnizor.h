#pragma once
// Deleting a supplier, the same from every window that offers it (the suppliers list
// and the default-supplier frame of the publication dialog).
//
// A supplier is refused when goods were received from it (receipt lines, archived ones
// too), when it is the default supplier of a publication, or when it has documents,
// returns, payments or saved balances: they would be left naming no supplier. Otherwise its standing orders, its commission
// templates and its dated commissions go with it, in one transaction.
#include "foundation/BazaDate.h"

#include <QStringList>

namespace StergereFurnizor {

// Why the supplier may not be deleted: the messages the window shows, in order (each
// with OK); empty when it may be.
QStringList MotivRefuz(BazaDate &bd, qint64 furnizorId);

// Deletes what belongs to the supplier (Comanda, SablonCote, ComisioaneFurnizori);
// runs inside the caller's transaction, before the Furnizori row goes.
void StergeDependente(BazaDate &bd, qint64 furnizorId);

// The dependants and the Furnizori row, in one transaction. Checks nothing (see
// MotivRefuz). False, with nothing deleted, when the row is already gone.
bool Sterge(BazaDate &bd, qint64 furnizorId);

} // namespace StergereFurnizor
