#include "receiving/CalculNIR.h"

#include "foundation/Rutine.h"

namespace {

Currency Stocat(double v) { return Currency::FromDouble(v); }

} // namespace

LinieNIR CalculeazaLinieNIR(const LinieNIRIntrare &in)
{
    LinieNIR l;
    const double p = in.Pret.ToDouble();
    const double t = double(in.TVA);
    const qint64 q = in.Cantitate;
    l.ValoareVanzare = in.Pret * q;
    l.TVANeexigibil = Stocat(p * double(q) * t / (100.0 + t));
    const Currency faraTVA = l.ValoareVanzare - l.TVANeexigibil;

    if (!in.PretAchizitie.IsZero()) {
        l.CuPretAchizitie = true;
        l.PretAchizitie = in.PretAchizitie;
        l.ValoareAchizitie = in.PretAchizitie * q;
        l.TVADeductibil = Stocat(in.PretAchizitie.ToDouble() * double(q) * t / 100.0);
        l.ValoareAdaos = faraTVA - l.ValoareAchizitie;
        l.ProcentAdaos = faraTVA.IsZero() ? Currency() : Stocat(100.0 * l.ValoareAdaos.ToDouble() / faraTVA.ToDouble());
        l.TextComision = TextSumaNIR(l.ProcentAdaos) + QLatin1Char(' ');
        return l;
    }

    const qint64 c = in.Comision.value_or(0);
    l.PretNet = Stocat(p / (1.0 + t / 100.0));
    l.FaraComision = c == 0;
    l.PretAchizitie = l.FaraComision ? l.PretNet : Stocat(l.PretNet.ToDouble() * (1.0 - double(c) / 100.0));
    l.ValoareAchizitie = l.PretAchizitie * q;
    // Kind 2 computes the deductible VAT; kind 1, any other kind or none: 0.
    l.TVADeductibil = in.TipAct == 2 ? Stocat(l.PretAchizitie.ToDouble() * double(q) * t / 100.0) : Currency();
    l.ValoareAdaos = Stocat(faraTVA.ToDouble() * double(c) / 100.0);
    l.TextComision = (in.Comision ? QString::number(*in.Comision) : QString()) + QLatin1Char(' ');
    return l;
}

// The note's totals add its rows as they print, to the cent: a total is the sum of
// the figures above it.
void TotaluriNIR::Adauga(const LinieNIR &l)
{
    ValoareAchizitie += l.ValoareAchizitie.Rounded(2);
    TVADeductibil += l.TVADeductibil.Rounded(2);
    ValoareVanzare += l.ValoareVanzare.Rounded(2);
    TVANeexigibil += l.TVANeexigibil.Rounded(2);
    ValoareAdaos += l.ValoareAdaos.Rounded(2);
}

QString TextSumaNIR(Currency suma) { return FormatSuma(suma); }
