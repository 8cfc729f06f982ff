// The routines of the returns window's modes: one line per routine, added with the
// mode's own code (see returns/ModuriRetur.h). A mode listed here with no routine
// loads no rows and saves nothing, e.g.
//
//   InregistreazaIncarcare(ModRetur::Creare, IncarcaRanduriCreare);
//   InregistreazaSalvare(ModRetur::Creare, SalveazaCerereRetur);
#include "returns/ModuriRetur.h"

#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "returns/ReturFurnizor.h"
#include "returns/frmRetur.h"

#include <QLineEdit>

namespace ModuriRetur {

void InregistreazaImplicite()
{
    // Mode 1 (create a request), 2 (operate a point's return), 3 (correct a request),
    // 11 and 12 (returns to a supplier): registered by their own code.
    for (const quint8 mod : {ModRetur::GenerareFurnizor, ModRetur::VizualizareFurnizor}) {
        InregistreazaSalvare(mod, [](frmRetur &w) {
            return ReturFurnizor::SalveazaReturFurnizor(BazaDate::Curenta(), *w.Grid, w.Creare, w.txtDenumire->text(), w.PunctID,
                                                        w.DataLucru, Globale::Furn, [&w] { w.txtDenumire->setFocus(); });
        });
        InregistreazaDupaEditare(mod, ReturFurnizor::DupaEditare);
    }
    InregistreazaIncarcare(ModRetur::GenerareFurnizor, [](Grid &g, StareRetur &s) {
        ReturFurnizor::IncarcaRanduriFurnizor(BazaDate::Curenta(), g, s);
    });
    InregistreazaIncarcare(ModRetur::VizualizareFurnizor, [](Grid &g, StareRetur &s) {
        ReturFurnizor::IncarcaRanduriVizualizare(BazaDate::Curenta(), g, s, Globale::Furn);
    });
}

} // namespace ModuriRetur
