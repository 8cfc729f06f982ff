// What the two standing-order windows share: the weekday of a day form, the export
// name, the one-page print command.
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
