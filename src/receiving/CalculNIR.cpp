#include "receiving/CalculNIR.h"

#include "foundation/CifreLinie.h"
#include "foundation/Rutine.h"
#include "foundation/CotaTVA.h"

LinieNIR CalculeazaLinieNIR(const LinieNIRIntrare &in)
{
    LinieNIR l;
    const qint64 q = in.Cantitate;
    const qint32 t = CotaTVAIntreaga(in.TVA);

    if (!in.PretAchizitie.IsZero()) {
        // The sale side by the line's figures, the purchase side from the purchase
        // price: its value rounded once, its VAT on it rounded once; the mark-up is what
        // the sale value without its VAT leaves over the cost.
        l.ValoareVanzare = CifreLinie::Valoare(q, in.Pret);
        l.TVANeexigibil = CifreLinie::TvaDinValoare(l.ValoareVanzare, t);
        const Currency faraTVA = l.ValoareVanzare - l.TVANeexigibil;
        l.CuPretAchizitie = true;
        l.PretAchizitie = in.PretAchizitie;
        l.ValoareAchizitie = CifreLinie::Valoare(q, in.PretAchizitie);
        l.TVADeductibil = CifreLinie::ProcentLaBan(l.ValoareAchizitie, double(t));
        l.ValoareAdaos = faraTVA - l.ValoareAchizitie;
        l.ProcentAdaos = faraTVA.IsZero() ? Currency()
                                          : Currency::FromDouble(100.0 * l.ValoareAdaos.ToDouble() / faraTVA.ToDouble());
        l.TextComision = TextSumaNIR(l.ProcentAdaos) + QLatin1Char(' ');
        return l;
    }

    // The line as the supplier's sheet counts it: its value, VAT and commission each
    // rounded once; the cost is its base less the commission's base, so the cost and
    // its VAT make the value less the commission; the mark-up is the commission's base.
    const double c = in.Comision.value_or(0);
    const CifreLinie::Cifre f = CifreLinie::Linie(q, in.Pret, t, c);
    l.ValoareVanzare = f.Valoare;
    l.TVANeexigibil = f.Tva;
    l.PretNet = CifreLinie::PeBucata(f.Baza, q);
    l.FaraComision = c == 0;
    l.ValoareAchizitie = f.DePlataBaza;
    l.PretAchizitie = l.FaraComision ? l.PretNet : CifreLinie::PeBucata(l.ValoareAchizitie, q);
    // Kind 2 computes the deductible VAT; kind 1, any other kind or none: 0.
    l.TVADeductibil = in.TipAct == 2 ? f.DePlataTva : Currency();
    l.ValoareAdaos = f.ComisionBaza;
    l.TextComision = (in.Comision ? QString::number(*in.Comision, 'g', 15) : QString()) + QLatin1Char(' ');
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
