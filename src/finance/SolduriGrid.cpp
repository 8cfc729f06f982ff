/*
 * Hands the grid's balance rows to the save in finance/Solduri.h as plain text, lending it a
 * question box as a callback.
 */
#include "finance/SolduriGrid.h"

#include "platform/Dialoguri.h"
#include "platform/Grid.h"

namespace Solduri {

std::vector<RandSold> RanduriSoldDinGrid(const Grid &g)
{
    std::vector<RandSold> randuri;
    // A grid with one row or none gives an empty list.
    for (int r = 1; r < g.Randuri(); ++r) randuri.push_back({r, g.Text(r, ColoanaCheie), g.Text(r, ColoanaSoldFinal)});
    return randuri;
}

bool SalveazaSolduri(BazaDate &bd, int tipRaport, const QDate &luna, const Grid &g)
{
    // The vector argument picks the overload from Solduri.h, not this function again.
    const RezultatSolduri rez = SalveazaSolduri(bd, tipRaport, luna, RanduriSoldDinGrid(g), [](const QString &intrebare) {
        return MsgBox(intrebare, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2) == Mesaj::RaspunsYes;
    });
    if (rez.Eroare) {
        const DbEroare &e = *rez.Eroare;
        MsgBox(e.TextCuSursa(), Mesaj::OK);
    }
    return rez.Salvat;
}

} // namespace Solduri
