// The amount text of the report grids and the amount cells.
#include "finance/SumaRaportGrid.h"
#include "support/DialoguriScriptate.h"
#include "platform/Grid.h"
#include "FixturaFinante.h"

// Checks amounts as text in the report grids, in both directions: written out at two decimals, and
// read back from what a user types or pastes. Reading accepts a comma as the decimal point and
// refuses anything else that is not a number. A checked grid column applies the same reading
// before it lets a cell change, and the last test covers rewriting typed text into the grid's
// form.
TEST(SumaRaport, TwoDecimalsHalfToEvenWithOrWithoutTheBlanks)
{
    // Ties go to the even digit: 10.125 gives 10.12 but 10.135 gives 10.14. A small negative that
    // rounds to zero loses its minus sign.
    const struct {
        Currency suma;
        const char *text;
    } cazuri[] = {
        {Currency::FromInt(10), "10.00"},       {Currency::FromDouble(2.5), "2.50"},
        {Currency::FromDouble(12.5), "12.50"},  {Currency::FromDouble(10.125), "10.12"},
        {Currency::FromDouble(10.135), "10.14"}, {Currency::FromDouble(-5.5), "-5.50"},
        {Currency::FromDouble(-0.005), "0.00"}, {Currency(), "0.00"},
        {Currency::FromDouble(1000), "1000.00"}, {Currency::FromDouble(0.015), "0.02"},
        {Currency::FromDouble(1234567.891), "1234567.89"},
    };
    for (const auto &c : cazuri) {
        EXPECT_EQ(TextSumaRaport(c.suma), QString::fromLatin1(c.text) + QStringLiteral("  ")) << c.text;
        EXPECT_EQ(TextSumaRaport(c.suma, false), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(SumaRaport, AnAmountCellReadsACommaAsThePointAndRefusesTheRest)
{
    const struct {
        const char *text;
        bool bun;
        // The raw value counts ten-thousandths, so 12,5 is 125000 and 0,0001 is 1.
        qint64 brut;
    } cazuri[] = {
        {"12,5", true, 125000},   {"12.50  ", true, 125000}, {"-3", true, -30000},   {"+2", true, 20000},
        {"", true, 0},            {"   ", true, 0},          {"0,0001", true, 1},    {"abc", false, 0},
        {"1.2.3", false, 0},      {"1,2,3", false, 0},       {"12a", false, 0},      {"-", false, 0},
        {"99999999999999999999", false, 0},                  {"1 000", false, 0},
    };
    for (const auto &c : cazuri) {
        // Starts at 77 so that a refused text can be seen to leave the caller's value untouched.
        Currency v = Currency::FromInt(77);
        EXPECT_EQ(CitesteSumaCelula(QString::fromLatin1(c.text), v), c.bun) << c.text;
        EXPECT_EQ(v.Raw(), c.bun ? c.brut : Currency::FromInt(77).Raw()) << c.text;
    }
}

TEST(SumaRaport, AnAmountColumnRefusesWhatIsNotAnAmountAndKeepsTheCell)
{
    DialoguriScriptate d; // a refused paste is told
    Grid g;
    g.SetColoane(4);
    g.SetRanduri(3);
    ColoanaSuma(g, 2);
    ASSERT_TRUE(g.SimuleazaScriere(1, 2, QStringLiteral("2,5")));
    EXPECT_EQ(g.Text(1, 2), QStringLiteral("2,5")); // kept as typed
    EXPECT_EQ(SumaCelula(g, 1, 2), Currency::FromDouble(2.5));
    int schimbari = 0;
    // Connected after the accepted write, so any signal counted here comes from a refused one.
    QObject::connect(&g, &Grid::CelulaSchimbata, [&](int, int) { ++schimbari; });
    for (const char *rau : {"abc", "1.2.3", "99999999999999999999", "3 kg"}) {
        g.SimuleazaScriere(1, 2, QString::fromLatin1(rau));
        EXPECT_EQ(g.Text(1, 2), QStringLiteral("2,5")) << rau;
    }
    EXPECT_EQ(schimbari, 0);
    // Pasting is checked alike; another column takes any text.
    g.SelecteazaDomeniu(2, 2, 2, 3);
    // The tab splits the text over the two selected cells: x is refused in column 2, y lands in
    // column 3.
    g.LipesteText(QStringLiteral("x\ty"));
    EXPECT_EQ(g.Text(2, 2), QString());
    EXPECT_EQ(g.Text(2, 3), QStringLiteral("y"));
    // Clearing the cell is allowed, and an empty cell reads as zero.
    EXPECT_TRUE(g.SimuleazaScriere(1, 2, QString()));
    EXPECT_EQ(SumaCelula(g, 1, 2), Currency());
}

TEST(SumaRaport, ATypedAmountIsWrittenWithThePointAndItsDigitsKept)
{
    // Decimals are filled up to two but never cut, so 0,0001 keeps all four. Blank text and text
    // that is no amount come back unchanged.
    const struct {
        const char *tastat, *scris;
    } cazuri[] = {
        {"4999,99", "4999.99  "}, {"12,5", "12.50  "}, {"-3", "-3.00  "}, {"0,0001", "0.0001  "},
        {"263.00  ", "263.00  "}, {"", ""}, {"   ", "   "}, {"abc", "abc"},
    };
    for (const auto &c : cazuri)
        EXPECT_EQ(TextSumaTastata(QString::fromLatin1(c.tastat)), QString::fromLatin1(c.scris)) << c.tastat;
}
