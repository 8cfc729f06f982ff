#pragma once
// The standing-order keys of the distribution sheet: F2 brings the standing orders of
// every point into the current row, F3 sends the row's quantities to them (in one
// transaction). Through distribution/Comanda.h.
#include "foundation/BazaDate.h"

#include <QDate>

class Grid;

namespace Desfasurator {

enum class Transfer { Aduce = 1, Trimite = 2 };

// Row `r` of the sheet dated `data`. A title row or a row without a publication gets
// its message and nothing else happens. F2 does not compute the row again.
void TransferComanda(BazaDate &bd, Grid &g, int r, const QDate &data, Transfer mod);

} // namespace Desfasurator
