#pragma once
// What the returns window does after every edit of the returned quantity (column 6),
// in every mode, before the mode's own after-edit (returns/ModuriReturGrid.h) runs.
#include <QString>

namespace EditareRetur {

// The returned quantity and the quantity that came in.
constexpr int ColoanaRetur = 6;
constexpr int ColoanaIntrate = 5;

// The quantity limit of a row after its edit is on the window's side:
// returns/ReturGrid.h (LimitaCantitate).
// The message of a quantity above the limit: `intrate` the copies received, `limita`
// the most the row may return.
QString MesajCantitateDepasita(const QString &publicatie, const QString &numar, qint64 intrate, qint64 limita);

} // namespace EditareRetur
