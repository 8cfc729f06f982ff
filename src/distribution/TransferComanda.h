#pragma once
// The standing-order keys of the distribution sheet: F2 brings the standing orders of
// every point into the current row, F3 sends the row's quantities to them (in one
// transaction). Through distribution/Comanda.h. The row comes as the window read it
// from its grid (distribution/CeluleFoaieGrid.h), the figures to show come back.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace Desfasurator {

enum class Transfer { Aduce = 1, Trimite = 2 };

// A row of the sheet: Publicatie 0 for a title row or a row without a publication.
struct RandTransfer {
    qint64 Publicatie = 0;
    std::vector<qint64> Puncte;     // the point of each point column, in order
    std::vector<qint32> Cantitati;  // the row's quantity in each point column, as the grid reads it
};

// What the window shows: a refusal (nothing else happened), or for F2 the quantity
// to put into each point column (none: the cell is left as it is) and the total of
// the orders when it is not 0. F2 does not compute the row again.
struct RezultatTransfer {
    QString Refuz;
    std::vector<std::optional<qint64>> Cantitati;
    std::optional<qint64> Suma;
};

// The row of the sheet dated `data`.
RezultatTransfer TransferComanda(BazaDate &bd, const RandTransfer &rand, const QDate &data, Transfer mod);

} // namespace Desfasurator
