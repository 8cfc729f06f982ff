#pragma once
// The partner summary window's side of "Salveaza soldul" (finance/Solduri.h): the rows
// read from its grid, the question and the error shown through the dialogs' seam.
#include "finance/Solduri.h"

class Grid;

namespace Solduri {

// Every row of the grid below its first: its key (column 1) and "Sold final" (column 10).
std::vector<RandSold> RanduriSoldDinGrid(const Grid &g);

// The save of the grid's rows: the closed-month question asked (Yes/No, No the default),
// an error shown as its number, description and source. True when the rows were written.
bool SalveazaSolduri(BazaDate &bd, int tipRaport, const QDate &luna, const Grid &g);

} // namespace Solduri
