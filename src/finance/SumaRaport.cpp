#include "finance/SumaRaport.h"

#include "foundation/Rutine.h"
#include "foundation/SumaTastata.h"
#include "platform/Grid.h"
#include "publications/RegulaPret.h"

QString TextSumaRaport(const Currency &suma, bool cuSpatii)
{
    const QString text = FormatSuma(suma);
    return cuSpatii ? text + QStringLiteral("  ") : text;
}

QString TextSumaTastata(const QString &text)
{
    Currency v;
    if (SumaTastata::Citeste(text, v) != SumaTastata::Rezultat::Ok) return text;
    return RegulaPret::TextPret(v) + QStringLiteral("  ");
}

void ScrieSumeTastate(Grid &g, int r1, int r2, int c1, int c2)
{
    UmplereGrid umplere(g);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            const QString t = g.Text(r, c);
            const QString scris = TextSumaTastata(t);
            if (scris != t) g.SetText(r, c, scris);
        }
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

Currency SumaCelula(const Grid &g, int r, int c)
{
    Currency v;
    return CitesteSumaCelula(g.Text(r, c), v) ? v : Currency();
}

void ColoanaSuma(Grid &g, int c)
{
    g.SetVerificare(c, [](const QString &text) {
        Currency v;
        return CitesteSumaCelula(text, v);
    });
}
