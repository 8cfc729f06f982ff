// The frame of the grid report windows: band, commands, page setup, print, preview,
// export name and the placing on resize, for each of the four windows.
#include "finance/CadruRaport.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"
#include "platform/Tiparire.h"
#include "FixturaFinante.h"

#include <QPushButton>

namespace {

// A bare window with a grid and the frame under test, built the same way for each kind. The grid
// and the bottom band are children of `w`, so Qt deletes them with it, and the raw pointers are
// good only while this object lives.
struct Fereastra {
    QWidget w;
    Grid *g;
    QWidget *jos = nullptr;
    CadruRaport *cadru;
    explicit Fereastra(CadruRaport::Fel fel)
    {
        g = new Grid(&w);
        // Only the collections kind gets a bottom band; the other three hand the frame a null
        // pointer.
        if (fel == CadruRaport::Fel::Incasari) jos = new QWidget(&w);
        cadru = new CadruRaport(w, *g, fel, jos);
        g->SetColoane(3);
        g->SetRanduri(5);
        w.resize(800, 600);
        w.show(); // resizes reach a shown window only
    }
};

} // namespace

using CadruRaportTest = FixturaFinante;

TEST_F(CadruRaportTest, TheExportNameJoinsDayMonthAndYear)
{
    EXPECT_EQ(NumeExportRaport(QDate(2006, 12, 13)), QStringLiteral("13Decembrie2006"));
    // A one-digit day takes no leading zero: day 1 gives "1Decembrie2006", not "01Decembrie2006".
    EXPECT_EQ(NumeExportRaport(QDate(2006, 12, 1)), QStringLiteral("1Decembrie2006"));
    EXPECT_EQ(NumeExportRaport(QDate(2007, 1, 5)), QStringLiteral("5Ianuarie2007"));
}

TEST_F(CadruRaportTest, TheExportProposesTheReportDateInTheHomeFolder)
{
    Fereastra f(CadruRaport::Fel::Total);
    QDate data(2006, 12, 1);
    // The callback holds `data` by reference, so `data` has to stay alive until the click below.
    f.cadru->DataRaport = [&] { return data; };
    // The scripted answer is an empty path, yet the request is still recorded, so the proposed
    // folder and name can be checked without choosing a file.
    d.FisiereSalvate = {QString()}; // cancelled
    f.cadru->cmdExport->click();
    ASSERT_EQ(d.CereriSalvare.size(), 1u);
    EXPECT_EQ(d.CereriSalvare[0].Dosar, Home());
    EXPECT_TRUE(d.CereriSalvare[0].NumeFisier.startsWith(QStringLiteral("1Decembrie2006.")));
    EXPECT_TRUE(d.Mesaje.empty());
    // A window with an export of its own (the inventory) runs that one instead.
    Fereastra inv(CadruRaport::Fel::Inventar);
    int proprii = 0;
    inv.cadru->ExportPropriu = [&] { ++proprii; };
    inv.cadru->cmdExport->click();
    EXPECT_EQ(proprii, 1);
    // Still the one request from the first window: the inventory's own export opened no save
    // dialog.
    EXPECT_EQ(d.CereriSalvare.size(), 1u);
}

TEST_F(CadruRaportTest, BandCommandsAndPlacesByWindow)
{
    // Heights and tops are in twips. In the 795 and 825 rows the grid starts where the band ends;
    // in the 495/480 rows it starts 15 twips higher than the band's lower edge.
    const struct {
        CadruRaport::Fel fel;
        const char *banda;
        int inaltimeBanda, susGrid;
        const char *export_, *close;
    } cazuri[] = {
        {CadruRaport::Fel::Incasari, "picSus", 795, 795, " Excel", ""},
        {CadruRaport::Fel::Fisa, "picSus", 825, 825, "Export Excel", "Iesire din Fisa "},
        {CadruRaport::Fel::Total, "Picture1", 495, 480, " Excel", ""},
        {CadruRaport::Fel::Inventar, "Picture2", 495, 480, "Export Excel", "Iesire din Inventar"},
    };
    for (const auto &c : cazuri) {
        // Two kinds share the band name "picSus", so the close caption is added to tell their
        // failures apart.
        SCOPED_TRACE(c.banda + std::string(" ") + c.close);
        Fereastra f(c.fel);
        EXPECT_EQ(f.cadru->Banda->objectName(), QString::fromLatin1(c.banda));
        EXPECT_EQ(f.cadru->cmdPrintPreview->text(), QStringLiteral("Preview"));
        EXPECT_EQ(f.cadru->cmdPrint->text(), QStringLiteral("Tiparire"));
        EXPECT_EQ(f.cadru->cmdExport->text(), QString::fromLatin1(c.export_));
        EXPECT_EQ(f.cadru->cmdClose->text(), QString::fromLatin1(c.close));
        // The widths lie on both sides of the initial 800. The last pass leaves the window at 700
        // by 600, and the checks after the loop count on that height of 600.
        for (int latime : {1366, 900, 700}) {
            f.w.resize(latime, 600);
            EXPECT_EQ(f.cadru->Banda->height(), TwipsLaPixeli(c.inaltimeBanda));
            EXPECT_EQ(f.g->y(), TwipsLaPixeli(c.susGrid));
            EXPECT_EQ(f.g->x(), 0);
            EXPECT_EQ(f.g->width(), latime - TwipsLaPixeli(100));
            // The close command ends 100 twips from the right edge at every width.
            EXPECT_EQ(latime - (f.cadru->cmdClose->x() + f.cadru->cmdClose->width()), TwipsLaPixeli(100));
        }
        // The grid's bottom: 100 twips above the bottom band, or 1000 twips less than the
        // window's height.
        const int sub = f.g->y() + f.g->height();
        if (c.fel == CadruRaport::Fel::Incasari) {
            EXPECT_EQ(f.jos->y(), 600 - TwipsLaPixeli(400));
            EXPECT_EQ(f.jos->height(), TwipsLaPixeli(400));
            // Each twips value is rounded to pixels separately, so the gap may be off by one
            // pixel.
            EXPECT_NEAR(f.jos->y() - sub, TwipsLaPixeli(100), 1);
        } else {
            // The subtraction is done in twips and converted once. At 15 twips per pixel, 600
            // pixels are 9000 twips, less 1000 leaves 8000, about 533 pixels.
            EXPECT_EQ(f.g->height(), TwipsLaPixeli(PixeliLaTwips(600) - 1000));
        }
        // Too small: the impossible places are skipped, the controls stay.
        const QRect grid = f.g->geometry();
        // At 3 pixels both the width less 100 twips and the height less 1000 twips would be
        // negative, so the grid must keep its last geometry.
        f.w.resize(3, 3);
        EXPECT_EQ(f.g->geometry(), grid);
    }
}

TEST_F(CadruRaportTest, PageSetupPrintAndPreviewByWindow)
{
    const struct {
        CadruRaport::Fel fel;
        double m1, m2, m3, m4;
        TiparireInregistrata::Fel tiparire;
    } cazuri[] = {
        {CadruRaport::Fel::Incasari, 1.0, 0.5, 2.5, 7.0, TiparireInregistrata::Directa},
        {CadruRaport::Fel::Fisa, 1.0, 0.5, 2.5, 7.0, TiparireInregistrata::Directa},
        {CadruRaport::Fel::Total, 1.0, 0.5, 2.0, 7.0, TiparireInregistrata::Directa},
        {CadruRaport::Fel::Inventar, 2.0, 1.0, 0.5, 1.0, TiparireInregistrata::CuAlegere},
    };
    for (const auto &c : cazuri) {
        Fereastra f(c.fel);
        f.g->SetText(1, 1, QStringLiteral("x"));
        // Created anew for each kind and before the clicks, so its job list holds just this
        // window's preview and print.
        TiparireInregistrata tip;
        SetarePaginaGrid &p = f.g->Pagina();
        // Paper, orientation and margins start from values foreign to the report, so the checks on
        // paper and orientation pass only if the commands set them.
        p.Hartie = 8;
        p.Orientare = 2;
        for (int m = 1; m <= 6; ++m) p.SetMargine(m, 7.0);
        f.cadru->cmdPrintPreview->click();
        // `p` is a reference to the grid's live setup; this copy keeps what the preview left
        // before the print command changes it.
        const SetarePaginaGrid previzualizata = p;
        // Spoils the first margin again, so the print command has to apply the setup itself and
        // not lean on the preview's.
        p.SetMargine(1, 9.0);
        f.cadru->cmdPrint->click();
        EXPECT_EQ(p.Hartie, 9);
        EXPECT_EQ(p.Orientare, 1);
        EXPECT_DOUBLE_EQ(p.Margine(1), c.m1);
        EXPECT_DOUBLE_EQ(p.Margine(2), c.m2);
        EXPECT_DOUBLE_EQ(p.Margine(3), c.m3);
        EXPECT_DOUBLE_EQ(p.Margine(4), c.m4);
        // Margins 5 and 6 keep the 7.0 given above: the commands set only the first four.
        EXPECT_DOUBLE_EQ(p.Margine(5), 7.0);
        EXPECT_DOUBLE_EQ(p.Margine(6), 7.0);
        for (int m = 1; m <= 6; ++m) EXPECT_DOUBLE_EQ(previzualizata.Margine(m), p.Margine(m));
        // Stops here on a wrong count, since both entries are read by index below.
        ASSERT_EQ(tip.Lucrari.size(), 2u);
        EXPECT_EQ(tip.Lucrari[0].Mod, TiparireInregistrata::Previzualizare);
        EXPECT_EQ(tip.Lucrari[0].Zoom, 100);
        EXPECT_EQ(tip.Lucrari[1].Mod, c.tiparire);
        EXPECT_EQ(tip.Lucrari[1].Hartie, QPageSize(QPageSize::A4));
        EXPECT_EQ(tip.Lucrari[1].Orientare, QPageLayout::Portrait);
        EXPECT_TRUE(d.Mesaje.empty());
    }
}

TEST_F(CadruRaportTest, TheCloseCommandClosesThroughTheWindow)
{
    Fereastra f(CadruRaport::Fel::Fisa);
    f.cadru->cmdClose->click();
    EXPECT_FALSE(f.w.isVisible());
    EXPECT_TRUE(d.Mesaje.empty());
}
