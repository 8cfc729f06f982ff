/*
 * Computes the money figures of a document line in fixed-point Currency. Linie gets the value from
 * quantity and price, and DinValoare derives the rest from it: VAT, commission and the amount to
 * pay. Only value, VAT and commission are rounded; the other figures are differences, so base plus
 * VAT gives the total exactly, also after summing with +=.
 */
#include "foundation/CifreLinie.h"

#include <cmath>

namespace CifreLinie {

namespace {
constexpr int64_t BaniInUnitati = Currency::Scale / 100;  // ten-thousandths in a cent
}

Cifre &Cifre::operator+=(const Cifre &o)
{
    Valoare += o.Valoare;
    Tva += o.Tva;
    Baza += o.Baza;
    Comision += o.Comision;
    ComisionTva += o.ComisionTva;
    ComisionBaza += o.ComisionBaza;
    DePlata += o.DePlata;
    DePlataTva += o.DePlataTva;
    DePlataBaza += o.DePlataBaza;
    return *this;
}

Currency LaBan(Currency suma) { return suma.Rounded(2); }

// Multiplies before rounding: 3 x 10.3333 = 30.9999 gives 31.00, while a price rounded first would
// give 30.99.
Currency Valoare(qint64 cantitate, Currency pret) { return LaBan(pret * int64_t(cantitate)); }

Currency TvaDinValoare(Currency valoare, qint32 cota)
{
    // At -100 the divisor below would be zero.
    if (cota == 0 || cota <= -100) return {};
    // cents = raw x R / (100 x (100 + R)): one division, one rounding.
    const int64_t bani = DivideHalfEven(__int128(valoare.Raw()) * cota, __int128(100 + cota) * BaniInUnitati);
    // Turns whole cents back into raw units. For 119.00 at 19: 1190000 x 19 / (119 x 100) = 1900
    // cents, raw 190000, that is 19.00. The product is taken in 128 bits because it can exceed 64.
    return Currency::FromRaw(bani) * BaniInUnitati;
}

Currency ProcentLaBan(Currency suma, double procent)
{
    if (!std::isfinite(procent) || procent == 0) return {};
    // The percent becomes fixed-point too, so 12.5 is raw 125000; on 10.00 that gives 100000 x
    // 125000 / 100000000 = 125 cents.
    const Currency p = Currency::FromDouble(procent);
    // cents = raw x P_raw / (Scale x 100 x cent)
    const int64_t bani =
        DivideHalfEven(__int128(suma.Raw()) * p.Raw(), __int128(Currency::Scale) * 100 * BaniInUnitati);
    return Currency::FromRaw(bani) * BaniInUnitati;
}

Cifre DinValoare(Currency valoare, qint32 cota, double comision)
{
    Cifre c;
    c.Valoare = valoare;
    c.Tva = TvaDinValoare(valoare, cota);
    c.Baza = valoare - c.Tva;
    c.Comision = ProcentLaBan(valoare, comision);
    // Commission VAT comes from the already rounded commission, so the printed commission splits
    // exactly into its own base and VAT.
    c.ComisionTva = TvaDinValoare(c.Comision, cota);
    c.ComisionBaza = c.Comision - c.ComisionTva;
    c.DePlata = c.Valoare - c.Comision;
    c.DePlataTva = c.Tva - c.ComisionTva;
    c.DePlataBaza = c.Baza - c.ComisionBaza;
    return c;
}

Cifre Linie(qint64 cantitate, Currency pret, qint32 cota, double comision)
{
    return DinValoare(Valoare(cantitate, pret), cota, comision);
}

Currency PeBucata(Currency suma, qint64 cantitate)
{
    if (cantitate == 0) return {};
    return suma.DivideBy(cantitate);
}

QString TextPret(Currency pret)
{
    // "2.5000" loses two zeros and stops at "2.50", where the point is third from the end;
    // "10.3333" has none to lose.
    QString t = pret.ToString(4);
    // Drop trailing zeros past the second decimal.
    while (t.endsWith(QLatin1Char('0')) && t.indexOf(QLatin1Char('.')) < t.size() - 3) t.chop(1);
    return t;
}

} // namespace CifreLinie
