#include "finance/SumaRaport.h"

#include "foundation/Rutine.h"
#include "foundation/SumaTastata.h"
#include "platform/Grid.h"

QString TextSumaRaport(const Currency &suma, bool cuSpatii)
{
    const QString text = FormatSuma(suma);
    return cuSpatii ? text + QStringLiteral("  ") : text;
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
