#pragma once
// The estimated receipt's rows written into the window's grid (laid out as
// receiving/RandAnteReceptie.h names its columns, data rows from row 7) from what the
// receipt's rules propose: the window, its editing and the tests call them alike. The
// receipt given to them (its key, date and type) dates the proposals and counts the
// stock figures.
#include "receiving/RandAnteReceptie.h"

class Grid;

namespace AnteReceptie {

// Completes row `r` once its publication is chosen (the caller has written its key
// and name into columns 1 and 2): the kind always, then price, purchase price,
// quantity (rules 1, 3, 4), supplier with its tag, VAT and commission only where the
// cell is empty; the two stock cells always (ScrieStocRand). The quantity uses the row's
// own supplier (column 9's tag) when set; the commission always the publication's
// default supplier.
void ScrieRand(BazaDate &bd, Grid &grid, int r, const Publicatie &p, const ReceptieStoc &receptie);

// Appends one complete row for a publication (none when the rule is 0). A
// publication without a default supplier or without a kind gets empty cells there.
void AdaugaRandPublicatie(BazaDate &bd, int preluare, Grid &grid, const Publicatie &p, const TipPublicatie &tip,
                          const ReceptieStoc &receptie);

// The issue, stored line and copies of data row `r` as its cells hold them (an issue
// number past 32 bits reads 0: the number cell refuses it).
RandStoc RandStocDinGrid(const Grid &grid, int r);
// Row `r`'s "Stoc Anterior" and "Stoc Curent" written from its cells as they stand
// (CalculeazaStoc), as a load writes (figures counted again are no edit); a row
// without a publication keeps its cells empty and reads 0 and its copies.
CifreStoc ScrieStocRand(BazaDate &bd, Grid &grid, int r, const ReceptieStoc &receptie);
// The same for every data row, a few hundred rows a statement.
void ScrieStocuri(BazaDate &bd, Grid &grid, const ReceptieStoc &receptie);

} // namespace AnteReceptie
