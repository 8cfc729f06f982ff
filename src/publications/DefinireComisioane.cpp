#include "publications/DefinireComisioane.h"

#include "foundation/Currency.h"
#include "foundation/SumaTastata.h"
#include "platform/Numere.h"

namespace DefComis {

Constatari Constata(const std::vector<RandCote> &randuri)
{
    Constatari c;
    for (const RandCote &r : randuri) {
        if (r.Comision > 100 || r.Comision < 0) c.ComisionInAfara = true;
        if (r.Cota > 100 || r.Cota < 0) c.CotaInAfara = true;
        if (r.Comision == 0) c.ComisionZero = true;
        if (r.Cota == 0) c.CotaZero = true;
        if (r.Implicit) {
            if (r.Comision == 0) c.ImplicitFaraComision = true;
            if (r.Cota == 0) c.ImplicitFaraCota = true;
        }
    }
    return c;
}

double ValoareCelula(const QString &text)
{
    // A decimal comma is the decimal point, as in every typed amount; a text that is
    // no number keeps its leading value (0 when it has none).
    Currency c;
    if (SumaTastata::Citeste(text, c) == SumaTastata::Rezultat::Ok) return c.ToDouble();
    return ValoareNumerica(text);
}

int ScrieSabloane(BazaDate &bd, const std::vector<Scriere> &scrieri)
{
    int scrise = 0;
    Tranzactie t(bd);
    for (const Scriere &s : scrieri) {
        if (s.Comision == 0 && s.Cota == 0) continue;
        SablonCote::Scrie(bd, s.Tip, s.Proprietar, s.PublicatieID, s.Comision, s.Cota);
        ++scrise;
    }
    t.Confirma();
    return scrise;
}

} // namespace DefComis
