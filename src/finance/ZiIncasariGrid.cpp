/*
 * Reads the day's rows from the grid before the transaction starts, then reports a refusal.
 */
#include "finance/ZiIncasariGrid.h"

#include "platform/Dialoguri.h"
#include "platform/Grid.h"

namespace ZiIncasari {

std::vector<RandZi> RanduriZiDinGrid(const Grid &g)
{
    std::vector<RandZi> randuri;
    // With 12 grid rows, rows 7 and 8 are read; with fewer than 11, none.
    for (int r = PrimulRand; r <= UltimulRand(g.Randuri()); ++r)
        randuri.push_back({r, g.Text(r, 1), g.Text(r, 4), {g.Text(r, 5), g.Text(r, 6), g.Text(r, 7)}});
    return randuri;
}

bool SalveazaZiua(BazaDate &bd, Mod mod, const QDate &zi, const Grid &g)
{
    const RezultatZi rez = SalveazaZiua(bd, mod, zi, RanduriZiDinGrid(g));
    if (!rez.Salvat) MsgBox(rez.Mesaj, Mesaj::OK);
    return rez.Salvat;
}

} // namespace ZiIncasari
