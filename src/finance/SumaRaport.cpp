/*
 * Converts amounts to report text and typed text back to amounts; SumaTastata::Citeste is the
 * single parser for typed text.
 */
#include "finance/SumaRaport.h"

#include "foundation/Rutine.h"
#include "foundation/SumaTastata.h"
#include "publications/RegulaPret.h"

QString TextSumaRaport(const Currency &suma, bool cuSpatii)
{
    const QString text = FormatSuma(suma);
    return cuSpatii ? text + QStringLiteral("  ") : text;
}

QString TextSumaTastata(const QString &text)
{
    Currency v;
    // Gol is not Ok either, so an empty cell stays empty instead of becoming "0.00  ".
    if (SumaTastata::Citeste(text, v) != SumaTastata::Rezultat::Ok) return text;
    return RegulaPret::TextPret(v) + QStringLiteral("  ");
}

bool CitesteSumaCelula(const QString &text, Currency &out)
{
    Currency v;
    switch (SumaTastata::Citeste(text, v)) {
    case SumaTastata::Rezultat::Ok: out = v; return true;
    case SumaTastata::Rezultat::Gol: out = Currency(); return true;
    default: return false;
    }
}
