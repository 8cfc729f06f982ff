/*
 * Checks the figures CifreLinie makes for one line of quantity times price: the value, the VAT
 * contained in it, the commission and what is left to pay. Expected amounts are written as texts
 * and turned into Currency by SumaText, so no double takes part in the comparisons. The first test
 * runs a table of lines through Linie; the others call the single steps with ties, negative
 * amounts and zero divisors.
 */
#include "foundation/CifreLinie.h"

#include <gtest/gtest.h>

namespace {

Currency SumaText(const char *t)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(t), c)) << t;
    return c;
}

struct CazLinie {
    qint64 cantitate;
    const char *pret;
    qint32 cota;
    double comision;
    const char *valoare, *tva, *comisionSuma;
};

TEST(CifreLinie, ALineIsRoundedOnceAtEachFigureAndItsPartsAddUp)
{
    // VAT is taken out of the value, not added to it: 2500.00 at 9% holds 2500 x 9 / 109 = 206.42.
    // Commission starts from the rounded value: 22.5% of 31.00 is 6.975, so 6.98, while 22.5% of
    // 30.9999 would give 6.97.
    const CazLinie cazuri[] = {
        {1, "1.03", 9, 0, "1.03", "0.09", "0"},               // the invoice once said 0.94 + 0.08
        {1, "1.15", 9, 0, "1.15", "0.09", "0"},
        {3000, "3.3333", 0, 0, "9999.90", "0", "0"},
        {1000, "2.50", 9, 12.5, "2500.00", "206.42", "312.50"},
        {3, "10.3333", 19, 22.5, "31.00", "4.95", "6.98"},      // 30.9999 -> 31.00; 6.975 -> 6.98
        {5000, "4999.99", 5, 12.5, "24999950.00", "1190473.81", "3124993.75"},
        {1999, "0.104", 19, 0, "207.90", "33.19", "0"},
        {1, "0.13", 0, 12.5, "0.13", "0", "0.02"},              // 0.01625 -> 0.02
    };
    for (const auto &c : cazuri) {
        const auto f = CifreLinie::Linie(c.cantitate, SumaText(c.pret), c.cota, c.comision);
        SCOPED_TRACE(QStringLiteral("%1 x %2 @ %3%").arg(c.cantitate).arg(QLatin1String(c.pret)).arg(c.cota).toStdString());
        EXPECT_EQ(f.Valoare, SumaText(c.valoare));
        EXPECT_EQ(f.Tva, SumaText(c.tva));
        EXPECT_EQ(f.Comision, SumaText(c.comisionSuma));
        EXPECT_EQ(f.Baza + f.Tva, f.Valoare);
        EXPECT_EQ(f.ComisionBaza + f.ComisionTva, f.Comision);
        EXPECT_EQ(f.DePlata + f.Comision, f.Valoare);
        EXPECT_EQ(f.DePlataBaza + f.DePlataTva, f.DePlata);
        EXPECT_EQ(f.Valoare, f.Valoare.Rounded(2));
        EXPECT_EQ(f.Tva, f.Tva.Rounded(2));
    }
}

TEST(CifreLinie, HalfToEvenAtTheCentAndNoVatBelowMinusHundred)
{
    EXPECT_EQ(CifreLinie::Valoare(1, SumaText("0.125")), SumaText("0.12"));
    EXPECT_EQ(CifreLinie::Valoare(1, SumaText("0.135")), SumaText("0.14"));
    EXPECT_EQ(CifreLinie::Valoare(-3, SumaText("1.005")), SumaText("-3.02"));
    // A rate of -100 would make the divisor 100 + rate zero; the result is zero instead.
    EXPECT_EQ(CifreLinie::TvaDinValoare(SumaText("100"), -100), Currency());
    EXPECT_EQ(CifreLinie::TvaDinValoare(SumaText("-1.09"), 9), SumaText("-0.09"));
}

TEST(CifreLinie, UnitPriceWithoutVatAndStoredPriceText)
{
    const auto f = CifreLinie::Linie(1000, SumaText("2.50"), 9);
    // The base is 2500.00 - 206.42 = 2293.58, so one piece is 2.29358, kept to four decimals.
    EXPECT_EQ(CifreLinie::PeBucata(f.Baza, 1000), SumaText("2.2936"));
    EXPECT_EQ(CifreLinie::PeBucata(f.Baza, 0), Currency());
    EXPECT_EQ(CifreLinie::TextPret(SumaText("2.5")), QStringLiteral("2.50"));
    EXPECT_EQ(CifreLinie::TextPret(SumaText("10.3333")), QStringLiteral("10.3333"));
    EXPECT_EQ(CifreLinie::TextPret(SumaText("0.104")), QStringLiteral("0.104"));
    EXPECT_EQ(CifreLinie::TextPret(SumaText("4999.99")), QStringLiteral("4999.99"));
    EXPECT_EQ(CifreLinie::TextPret(SumaText("-3")), QStringLiteral("-3.00"));
}

} // namespace
