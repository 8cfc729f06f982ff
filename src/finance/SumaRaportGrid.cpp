/*
 * Applies the text conversions of SumaRaport.h to grid cells, one by one or over a block.
 */
#include "finance/SumaRaportGrid.h"

#include "foundation/SumaTastata.h"
#include "platform/Grid.h"

void ScrieSumeTastate(Grid &g, int r1, int r2, int c1, int c2)
{
    UmplereGrid umplere(g);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            const QString t = g.Text(r, c);
            const QString scris = TextSumaTastata(t);
            // Empty and unreadable texts come back equal, so those cells are not written at all.
            if (scris != t) g.SetText(r, c, scris);
        }
}

Currency SumaCelula(const Grid &g, int r, int c)
{
    Currency v;
    return CitesteSumaCelula(g.Text(r, c), v) ? v : Currency();
}

void ColoanaSuma(Grid &g, int c)
{
    g.SetVerificare(c, SumaTastata::RefuzCelulaSuma);
}
