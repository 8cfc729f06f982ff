#pragma once
// The estimated receipt's rows written into the window's grid (laid out as
// receiving/RandAnteReceptie.h names its columns, data rows from row 7) from what the
// receipt's rules propose: the window, its editing and the tests call them alike. The
// date given to them is the receipt's.
#include "receiving/RandAnteReceptie.h"

class Grid;

namespace AnteReceptie {

// Completes row `r` once its publication is chosen (the caller has written its key
// and name into columns 1 and 2): the kind always, then price, purchase price,
// quantity (rules 1, 3, 4), supplier with its tag, VAT and commission only where the
// cell is empty; the current stock always. The quantity uses the row's own supplier
// (column 9's tag) when set; the commission always the publication's default supplier.
void ScrieRand(BazaDate &bd, Grid &grid, int r, const Publicatie &p, const QDate &data);

// Appends one complete row for a publication (none when the rule is 0). A
// publication without a default supplier or without a kind gets empty cells there.
void AdaugaRandPublicatie(BazaDate &bd, int preluare, Grid &grid, const Publicatie &p, const TipPublicatie &tip,
                          const QDate &data);

} // namespace AnteReceptie
