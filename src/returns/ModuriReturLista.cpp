// The routines of the returns window's modes: one line per routine, added with the
// mode's own code (see returns/ModuriRetur.h). A mode listed here with no routine
// loads no rows and saves nothing, e.g.
//
//   InregistreazaIncarcare(ModRetur::Creare, IncarcaRanduriCreare);
//   InregistreazaSalvare(ModRetur::Creare, SalveazaCerereRetur);
#include "returns/ModuriRetur.h"

namespace ModuriRetur {

void InregistreazaImplicite()
{
    // Mode 1 (create a request), 2 (operate a point's return), 3 (correct a request),
    // 11 and 12 (returns to a supplier): registered by their own code.
}

} // namespace ModuriRetur
