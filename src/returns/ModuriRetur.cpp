/*
 * Turns the six sums of a supplier return into the texts of its four closing rows: gross,
 * commission, net of commission and the amount to pay.
 */
#include "returns/ModuriRetur.h"

#include "foundation/Rutine.h"


std::array<RandTotalRetur, 4> RanduriTotalRetur(const SumeRetur &s)
{
    std::array<RandTotalRetur, 4> r{};
    r[0][3] = QStringLiteral("TOTAL");
    // Every sum with two decimals, as the recalculation after a quantity writes it; a
    // zero reads "0.00", never "-0.00".
    r[0][8] = FormatSuma(s.Valoare);
    r[0][9] = FormatSuma(s.TVA);
    r[0][10] = QStringLiteral(" = ") + FormatSuma(s.Valoare + s.TVA);

    r[1][3] = QStringLiteral("COMISION");
    r[1][8] = FormatScadere(s.Comision);
    r[1][9] = FormatScadere(s.ComisionTVA);
    r[1][10] = QStringLiteral(" = ") + FormatSuma(s.Comision + s.ComisionTVA);

    r[2][3] = QStringLiteral("TOTAL");
    r[2][5] = TextSumaSimpla(s.Intrate);
    r[2][6] = TextSumaSimpla(s.Returnate);
    r[2][8] = FormatSuma(s.Valoare - s.Comision);
    r[2][9] = FormatSuma(s.TVA - s.ComisionTVA);

    r[3][3] = QStringLiteral("TOTAL DE PLATA: ");
    // For a value of 100, VAT 9, commission 20 and commission VAT 1.80, this reads 87.20.
    r[3][8] = FormatSuma(s.Valoare - s.Comision + s.TVA - s.ComisionTVA);
    return r;
}
