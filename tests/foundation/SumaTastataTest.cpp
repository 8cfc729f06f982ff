/*
 * Checks how typed text becomes a Currency and when it is refused. The first two tests read text
 * through SumaTastata: Citeste answers with a Rezultat alone, while CitesteSauSpune and
 * IntregSauSpune also show a message when they refuse. The third test leaves text aside and hands
 * doubles straight to Currency, and the last asks the two cell checks for the reason of a refusal.
 * Raw() counts ten-thousandths, so 12,90 is 129000.
 */
#include "foundation/SumaTastata.h"
#include "support/DialoguriScriptate.h"

#include <gtest/gtest.h>

#include "support/AfisareQString.h"

using SumaTastata::Rezultat;

TEST(SumaTastata, ReadsACommaOrAPointAndRefusesWhatIsNotANumber)
{
    struct Caz { const char *text; Rezultat r; int64_t raw; };
    // A fifth decimal is rounded half to even: 1,00005 is 10000.5 ten-thousandths and gives 10000,
    // while 0,00015 is 1.5 and gives 2. INT64_MAX itself still fits; 999999999999999 would need
    // 9999999999999990000 and does not. Grouping points, exponents and a sign after the digits
    // make the text no number.
    const Caz cazuri[] = {
        {"12,90", Rezultat::Ok, 129000},      {"12.90", Rezultat::Ok, 129000},
        {" -0,5 ", Rezultat::Ok, -5000},      {",5", Rezultat::Ok, 5000},
        {"1,00005", Rezultat::Ok, 10000},     {"0,00015", Rezultat::Ok, 2},
        {"", Rezultat::Gol, 0},               {"   ", Rezultat::Gol, 0},
        {"12,9,0", Rezultat::NuENumar, 0},    {"1.234,56", Rezultat::NuENumar, 0},
        {"12 90", Rezultat::NuENumar, 0},     {"abc", Rezultat::NuENumar, 0},
        {"12a", Rezultat::NuENumar, 0},       {"-", Rezultat::NuENumar, 0},
        {",", Rezultat::NuENumar, 0},         {"1e3", Rezultat::NuENumar, 0},
        {"922337203685477,5807", Rezultat::Ok, INT64_MAX},
        {"999999999999999", Rezultat::PreaMare, 0},
        {"-999999999999999", Rezultat::PreaMare, 0},
        {"+5", Rezultat::Ok, 50000},          {"5-", Rezultat::NuENumar, 0},
        {"-+5", Rezultat::NuENumar, 0},       {"\t7.25\n", Rezultat::Ok, 72500},
        {"0.00005", Rezultat::Ok, 0},         {"0.00015", Rezultat::Ok, 2},
        {"\xd9\xa3", Rezultat::NuENumar, 0}, {"-,", Rezultat::NuENumar, 0},
    };
    for (const Caz &c : cazuri) {
        // Raw -1 is a marker that no case above expects, so the second check shows that a refusal
        // or an empty text leaves v untouched.
        Currency v = Currency::FromRaw(-1);
        EXPECT_EQ(SumaTastata::Citeste(QString::fromUtf8(c.text), v), c.r) << c.text;
        EXPECT_EQ(v.Raw(), c.r == Rezultat::Ok ? c.raw : -1) << c.text;
    }
}

TEST(SumaTastata, ARefusalNamesTheBox)
{
    DialoguriScriptate dlg;
    Currency v;
    EXPECT_FALSE(SumaTastata::CitesteSauSpune(QStringLiteral("999999999999999"), QStringLiteral("Sold"), v));
    EXPECT_FALSE(SumaTastata::CitesteSauSpune(QStringLiteral("12,x"), QStringLiteral("Pret"), v));
    // The last argument decides about an empty box: false refuses it with a message, the default
    // takes it as zero.
    EXPECT_FALSE(SumaTastata::CitesteSauSpune(QString(), QStringLiteral("Pret"), v, false));
    EXPECT_TRUE(SumaTastata::CitesteSauSpune(QString(), QStringLiteral("Pret"), v));
    EXPECT_TRUE(v.IsZero());
    qint64 n = 0;
    EXPECT_FALSE(SumaTastata::IntregSauSpune(QStringLiteral("12,5"), QStringLiteral("Cota"), 0, 100, n));
    EXPECT_FALSE(SumaTastata::IntregSauSpune(QStringLiteral("101"), QStringLiteral("Cota"), 0, 100, n));
    EXPECT_TRUE(SumaTastata::IntregSauSpune(QStringLiteral("12,0"), QStringLiteral("Cota"), 0, 100, n));
    EXPECT_EQ(n, 12);
    // Three messages come from the amounts and two from the whole numbers; the accepted calls add
    // none. Index 3 belongs to 12,5, refused for its fraction, and index 4 to 101, past the upper
    // limit.
    ASSERT_EQ(dlg.Mesaje.size(), 5u);
    EXPECT_EQ(dlg.Mesaje[0].Text, QStringLiteral("Valoarea din caseta 'Sold' este prea mare. Va rog sa corectati!"));
    EXPECT_EQ(dlg.Mesaje[1].Text, QStringLiteral("Valoarea din caseta 'Pret' nu este un numar. Va rog sa corectati!"));
    EXPECT_EQ(dlg.Mesaje[4].Text,
              QStringLiteral("Valoarea din caseta 'Cota' trebuie sa fie intre 0 si 100. Va rog sa corectati!"));
}

TEST(SumaTastata, ADoubleOutsideWhatACurrencyHoldsIsRefusedNeverWrapped)
{
    Currency v = Currency::FromInt(7);
    EXPECT_FALSE(Currency::TryFromDouble(999999999999999.0, v));
    EXPECT_FALSE(Currency::TryFromDouble(-1e300, v));
    EXPECT_FALSE(Currency::TryFromDouble(std::numeric_limits<double>::quiet_NaN(), v));
    EXPECT_EQ(v, Currency::FromInt(7));
    EXPECT_TRUE(Currency::TryFromDouble(12.9, v));
    EXPECT_EQ(v.Raw(), 129000);
    // FromDouble does not refuse: it stops at the nearer end of the range, where TryFromDouble
    // answers false and leaves the 7 in v.
    EXPECT_EQ(Currency::FromDouble(999999999999999.0), Currency::Max());
    EXPECT_EQ(Currency::FromDouble(-999999999999999.0), Currency::Min());
}

// A money cell keeps what is typed to the cent and a price cell to the fourth decimal,
// or says why not: a figure past them is refused, never kept nor rounded away; trailing
// zeros change no amount and pass.
TEST(SumaTastata, ACellRefusesFiguresPastItsDecimals)
{
    // 2,123400 has four decimals once its trailing zeros are dropped, so the price takes it and
    // the amount refuses it. 0.00005 is refused by both, although Citeste rounds the same text to
    // 0.
    struct Caz {
        const char *text;
        const char *suma;  // RefuzCelulaSuma; empty: taken
        const char *pret;  // RefuzCelulaPret
    } const cazuri[] = {
        {"1038,45", "", ""},
        {"1038,455", "are mai mult de 2 zecimale", ""},
        {"1038.4500", "", ""},
        {" 1038,450 ", "", ""},
        {"-0,001", "are mai mult de 2 zecimale", ""},
        {"2,12345", "are mai mult de 2 zecimale", "are mai mult de 4 zecimale"},
        {"2,123400", "are mai mult de 2 zecimale", ""},
        {"0.00005", "are mai mult de 2 zecimale", "are mai mult de 4 zecimale"},
        {"12", "", ""},
        {"12,", "", ""},
        {"", "", ""},
        {"1o38,45", "nu este un numar", "nu este un numar"},
        {"999999999999999", "este prea mare", "este prea mare"},
    };
    for (const Caz &c : cazuri) {
        EXPECT_EQ(SumaTastata::RefuzCelulaSuma(QString::fromLatin1(c.text)), QString::fromLatin1(c.suma)) << c.text;
        EXPECT_EQ(SumaTastata::RefuzCelulaPret(QString::fromLatin1(c.text)), QString::fromLatin1(c.pret)) << c.text;
    }
}
