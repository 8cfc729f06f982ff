#pragma once
// The daily collections window's side of its save (finance/ZiIncasari.h): the data rows
// read from its grid, the refusal shown through the dialogs' seam.
#include "finance/ZiIncasari.h"

class Grid;

namespace ZiIncasari {

// The data rows of the grid (PrimulRand to UltimulRand), in order.
std::vector<RandZi> RanduriZiDinGrid(const Grid &g);

// The day saved from the grid; a refusal shown with OK once the transaction is over.
bool SalveazaZiua(BazaDate &bd, Mod mod, const QDate &zi, const Grid &g);

} // namespace ZiIncasari
