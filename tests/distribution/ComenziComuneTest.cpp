// What the two standing-order windows share: the weekday of a day form, the export
// name, the one-page print command, the reading of the typed quantities.
#include "distribution/Comanda.h"
#include "distribution/frmComenziComun.h"
#include "platform/Grid.h"
#include "platform/Tiparire.h"
#include "ComenziComun.h"

TEST(ComenziComune, TheWeekdayOfADayForm)
{
    const std::vector<std::pair<QString, int>> cazuri = {
        {"du", 1}, {"lu", 2}, {"ma", 3}, {"mi", 4}, {"jo", 5}, {"vi", 6}, {"sa", 7},
        {"", 0},   {" MA ", 3}, {"Duminica", 0}, {"d", 0}, {"x", 0},
    };
    for (const auto &[text, zi] : cazuri) EXPECT_EQ(Comanda::ZiDinText(text), zi) << text.toStdString();
}

TEST_F(ComenziFixture, TheExportNameIsDayMonthYear)
{
    EXPECT_EQ(ComenziComune::NumeExport(QDate(2026, 3, 5)), QStringLiteral("5_Martie_2026"));
    EXPECT_EQ(ComenziComune::NumeExport(QDate(2025, 12, 31)), QStringLiteral("31_Decembrie_2025"));
    EXPECT_EQ(ComenziComune::NumeExport(QDate(999, 1, 1)), QStringLiteral("1_Ianuarie_0999"));
}

TEST_F(ComenziFixture, ThePageCommandPrintsOnlyAPageFrom1To255)
{
    Grid g;
    g.SetColoane(3);
    for (int i = 0; i < 200; ++i) g.AdaugaRand(QStringLiteral("a\tb"));
    TiparireInregistrata tip;
    const std::vector<std::pair<QString, int>> cazuri = {
        {"2", 2}, {"2.6", 3}, {"2.5", 2}, {"0", 0}, {"", 0}, {"256", 0}, {"255", 255}, {"-3", 0}, {"abc", 0}, {"3abc", 3},
    };
    for (const auto &[raspuns, pagina] : cazuri) {
        d.RaspunsuriInput = {raspuns};
        int pregatiri = 0;
        EXPECT_EQ(ComenziComune::TiparestePagina(g, [&] { ++pregatiri; }), pagina) << raspuns.toStdString();
        EXPECT_EQ(pregatiri, pagina == 0 ? 0 : 1);
    }
    d.RaspunsuriInput = {QString()}; // Cancel
    EXPECT_EQ(ComenziComune::TiparestePagina(g, {}), 0);
    ASSERT_EQ(tip.Lucrari.size(), 4u);
    EXPECT_EQ(tip.Lucrari[0].Pagini, QList<int>{1});
}

// The quantities are read row by row before a save; the first refusal names its box by
// the column's heading and the row, and becomes the current cell.
TEST_F(ComenziFixture, QuantitiesAreReadWholeOrTheFirstRefusalIsShown)
{
    Grid g;
    g.SetColoane(3);
    g.SetText(0, 1, QStringLiteral("lu"));
    g.SetText(0, 2, QStringLiteral("ma"));
    g.AdaugaRand();
    g.SetText(1, 2, QStringLiteral("99999"));
    const std::vector<std::pair<QString, QString>> cazuri = {
        {"7", ""}, {"100000", "Valoarea din caseta 'lu, randul 2'"}, {"-1", "Valoarea din caseta 'lu, randul 2'"},
        {"1,5", "Valoarea din caseta 'lu, randul 2'"},
    };
    for (const auto &[text, refuz] : cazuri) {
        SCOPED_TRACE(text.toStdString());
        if (g.Randuri() < 3) g.AdaugaRand();
        g.SetText(2, 1, text);
        g.SetText(2, 2, QStringLiteral("x"));
        g.SetCelulaCurenta(1, 1);
        d.Mesaje.clear();
        std::vector<qint64> cantitati;
        EXPECT_FALSE(ComenziComune::CitesteCantitati(g, 1, 2, 1, 2, cantitati));
        ASSERT_EQ(d.Mesaje.size(), 1u);
        // A valid cell before it still counts; the cell refused is the current one.
        const QString asteptat = refuz.isEmpty() ? QStringLiteral("Valoarea din caseta 'ma, randul 2'") : refuz;
        EXPECT_TRUE(d.Mesaje[0].Text.startsWith(asteptat)) << d.Mesaje[0].Text.toStdString();
        EXPECT_EQ(g.RandActiv(), 2);
        EXPECT_EQ(g.ColoanaActiva(), refuz.isEmpty() ? 2 : 1);
    }
    g.SetText(2, 1, QString());
    g.SetText(2, 2, QStringLiteral("12"));
    std::vector<qint64> cantitati;
    EXPECT_TRUE(ComenziComune::CitesteCantitati(g, 1, 2, 1, 2, cantitati));
    EXPECT_EQ(cantitati, (std::vector<qint64>{0, 99999, 0, 12}));
}
