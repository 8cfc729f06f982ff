// The texts of a slip and of a delivery note's line, on plain values (no grid).
#include "distribution/Fluturasi.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"

#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

using namespace Fluturasi;

// Each test gets a new fixture object, so the shared global state is reset both before and after
// every case. Month names are loaded because the date check expects "Martie" rather than a number.
class FluturasiTexte : public ::testing::Test {
protected:
    FluturasiTexte()
    {
        // The reset comes before the load, so the month names are filled in on a fresh state.
        Globale::Reseteaza();
        IncarcaNumeLuna();
    }
    ~FluturasiTexte() override { Globale::Reseteaza(); }
};

TEST_F(FluturasiTexte, ASlipTotalsItsPointsAndABlankOneKeepsLabelsAndTitles)
{
    const QStringList titluri{QStringLiteral("CH1"), QStringLiteral("CH2"), QStringLiteral("CH3")};
    // The total adds the figures as read, whatever the cells show (an empty cell is 0,
    // a negative correction takes off).
    RandFluturas rand{QStringLiteral("Ziarul"), QStringLiteral("12/A"), QStringLiteral("2.50"),
                      {QStringLiteral("5"), QString(), QStringLiteral("-2")}, {5, 0, -2}};
    const TexteFluturas t = Fluturas(&rand, titluri, QDate(2026, 3, 5));
    EXPECT_EQ(t.Data, QStringLiteral("Data: 5 Martie 2026"));
    // 5 + 0 - 2 = 3, summed from the numeric list and not from the cell texts.
    EXPECT_EQ(t.Total, QStringLiteral("Total:  3"));
    EXPECT_EQ(t.Denumire, QStringLiteral("Ziarul"));
    EXPECT_EQ(t.Nr, QStringLiteral("Nr. 12/A"));
    EXPECT_EQ(t.Pret, QStringLiteral("Pr. 2.50"));
    EXPECT_EQ(t.Puncte, (QStringList{QStringLiteral("  CH1"), QStringLiteral("  CH2"), QStringLiteral("  CH3")}));
    // An empty cell still gets the two-space indent, so its text is not empty.
    EXPECT_EQ(t.Cantitati, (QStringList{QStringLiteral("  5"), QStringLiteral("  "), QStringLiteral("  -2")}));

    // Copies beyond 32 bits add up without wrapping.
    rand.Numere = {2147483647, 2147483647, 2};
    // 2147483647 + 2147483647 + 2 is exactly 2^32, which a 32-bit sum would wrap to 0.
    EXPECT_EQ(Fluturas(&rand, titluri, QDate(2026, 3, 5)).Total, QStringLiteral("Total:  4294967296"));

    // A null slip means a blank one: the labels stay, and the date passed in is not printed.
    const TexteFluturas gol = Fluturas(nullptr, titluri, QDate(2026, 3, 5));
    EXPECT_EQ(gol.Data, QStringLiteral("Data: "));
    EXPECT_EQ(gol.Total, QStringLiteral("Total:  "));
    // Qt treats null and empty strings as equal, so either passes here.
    EXPECT_EQ(gol.Denumire, QString());
    EXPECT_EQ(gol.Nr, QStringLiteral("Nr. "));
    EXPECT_EQ(gol.Pret, QStringLiteral("Pr. "));
    EXPECT_EQ(gol.Puncte, t.Puncte);
    // One entry per title keeps the list as long as Puncte, but without the indent that a filled
    // slip's empty cell has.
    EXPECT_EQ(gol.Cantitati, (QStringList{QString(), QString(), QString()}));
}

TEST_F(FluturasiTexte, ANoteLineKeepsTheStoredDecimalsAndShowsZeroForNoCopies)
{
    // The price comes twice: pret is the cell's text, citit the amount read from it.
    struct Caz {
        const char *pret;
        double citit;
        const char *bucati;
        const char *pretAsteptat, *bucatiAsteptate;
    };
    // Prices show at least two decimals, so 2.5 becomes 2.50, while longer ones such as 10.3333
    // are not rounded. Copies that are empty or not a number become 0, yet a negative count stays.
    const Caz cazuri[] = {
        {"10.3333", 10.3333, "4", "10.3333", "4"},
        {"0.104", 0.104, " 7 ", "0.104", "7"},
        {"2.5", 2.5, "", "2.50", "0"},
        {" 3 ", 3, "0", "3.00", "0"},
        {"-1.25", -1.25, "abc", "-1.25", "0"},
        {"x", 0, "-3", "0.00", "-3"},  // a price cell that reads as no amount: the grid's figure
    };
    for (const Caz &c : cazuri) {
        const LinieNota l = LinieNotaLivrare(3, QStringLiteral("Revista"), QStringLiteral("5"), QString::fromLatin1(c.pret), c.citit,
                                             QString::fromLatin1(c.bucati));
        EXPECT_EQ(l.Nr, QStringLiteral("3"));
        EXPECT_EQ(l.Denumire, QStringLiteral("Revista"));
        EXPECT_EQ(l.NrAparitie, QStringLiteral("5"));
        // The streamed input names the failing row, since EXPECT_EQ lets the loop go on.
        EXPECT_EQ(l.Pret, QString::fromLatin1(c.pretAsteptat)) << c.pret;
        EXPECT_EQ(l.Bucati, QString::fromLatin1(c.bucatiAsteptate)) << c.bucati;
    }
}

} // namespace
