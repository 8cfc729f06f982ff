// What the estimated receipt and the distribution sheet show of the row the clerk is
// on: the panels below the grid follow the row now current after "DEL" and on the
// first click into a reopened sheet, a supplier filled in by a typed publication shows
// whole, and the current row's yellow stays on the screen, never on paper. Each window
// is opened through the main window's command and used with the clerk's clicks and keys.
#include "distribution/RandDesfasurator.h"
#include "platform/Grid.h"
#include "platform/Tiparire.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/frmAnteReceptie.h"
#include "support/FixturaFerestre.h"
#include "support/MasuraGrid.h"
#include "support/TastareGrid.h"
#include "ZiarPrimit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

const QDate kZiRand(2026, 3, 5);
const QColor kGalbenRand(255, 255, 0);
// 37 characters.
const char *const kFurnizorLung = "Societatea de Distributie a Presei Sud";

class RandCurent : public FixturaFerestre {
protected:
    RandCurent()
    {
        // The settings' widths of the receipt's price and supplier columns.
        Globale::LatPret = 60;
        Globale::LatNrAct = 124;
        // Receipt 9: issue 125 of Ziar, 50 copies from Distrib (commission 10, quota 100),
        // and issue 7 of Revista, 20 copies (commission 12, quota 80).
        ScrieZiarPrimit(t, kZiRand, 50);
        for (const char *sql : {
                 "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, StringZile) "
                 "VALUES (2, 'Revista', 2, 1, 5, 1, '1111111')",
                 "INSERT INTO Preturi (PublicatieID, Pret) VALUES (1, 2.5), (2, 3)",
                 "INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES "
                 "(1, 0, 1, 10, 100), (1, 0, 2, 12, 80)",
             })
            Executa(sql);
        LiniiReceptie();
    }
    ~RandCurent() override
    {
        for (const char *nume : {"frmAnteReceptie", "frmDesfasurator"}) InchideRamasa(QString::fromLatin1(nume));
    }

    // The receipt's two lines as stored at the start.
    void LiniiReceptie()
    {
        Executa("DELETE FROM DetaliiPublicatie");
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, FurnizorID, Data, "
                "Pret, CantitateSuma, TVA, Comision, CotaRetur) VALUES (1, 9, 1, 1, 125, '', 1, '2026-03-05', 2.5, 50, 5, 10, "
                "100), (2, 9, 1, 2, 7, '', 1, '2026-03-05', 3, 20, 5, 12, 80)");
    }
    // The working window `nume` opened by the main window's command, at a clerk's size
    // and active.
    QWidget *Deschide(const char *nume, int creare)
    {
        ContextZiarPrimit(f, creare, kZiRand);
        f.Traseu = 1;
        return DeschideActiva(QString::fromLatin1(nume));
    }
    template <typename T>
    static T *Control(QWidget *w, const char *nume)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(nume));
        EXPECT_NE(c, nullptr) << nume;
        return c;
    }
    // The data row whose publication cell reads `pub`.
    static int Rand(const Grid &g, int colPublicatie, const QString &pub, int primul)
    {
        for (int r = primul; r < g.Randuri(); ++r)
            if (g.Text(r, colPublicatie) == pub) return r;
        return -1;
    }
    // The pixels of every printed page in the current row's yellow.
    static qint64 PixeliGalbeni(const TiparireInregistrata &tip)
    {
        qint64 n = 0;
        for (const auto &l : tip.Lucrari)
            for (const QImage &img : l.Imagini)
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        if (img.pixelColor(x, y).rgb() == kGalbenRand.rgb()) ++n;
        return n;
    }
    // The cells of row `r` (columns 1 to `ultima`) shown in the yellow.
    static int CeluleGalbene(const Grid &g, int r, int ultima)
    {
        int n = 0;
        for (int c = 1; c <= ultima; ++c) n += g.CuloareFundal(r, c) == kGalbenRand;
        return n;
    }
};

} // namespace

TEST_F(RandCurent, TheReceiptsPanelsShowTheRowNowCurrentAfterDel)
{
    using namespace AnteReceptie;
    constexpr int TopCell = frmAnteReceptie::TopCell;
    // The first row deleted, then (in a window opened again) the last one: the other
    // row is current after it.
    for (const bool primul : {true, false}) {
        SCOPED_TRACE(primul ? "the first row" : "the last row");
        LiniiReceptie();
        QWidget *w = Deschide("frmAnteReceptie", 2);
        ASSERT_NE(w, nullptr);
        Grid &g = *Control<Grid>(w, "Grid");
        const int ziar = Rand(g, ColPublicatie, QStringLiteral("Ziar"), TopCell);
        const int revista = Rand(g, ColPublicatie, QStringLiteral("Revista"), TopCell);
        ASSERT_GE(ziar, TopCell);
        ASSERT_GE(revista, TopCell);
        ASSERT_EQ(g.Randuri(), TopCell + 2);
        auto *intrare = Control<QLabel>(w, "lblIntrare");
        auto *total = Control<QLabel>(w, "lblTotalIntrare");
        auto *comision = Control<QLineEdit>(w, "txtComision0");
        auto *cota = Control<QLineEdit>(w, "txtComision1");
        const int sters = primul ? TopCell : TopCell + 1;
        const bool ramaneRevista = sters == ziar;
        ClicPeCelula(g, sters, ColCantitate);
        EXPECT_EQ(intrare->text(), ramaneRevista ? QStringLiteral("50") : QStringLiteral("20"));
        d.Mesaje.clear();
        d.RaspunsuriMsg = {Mesaj::RaspunsYes};
        QTest::mouseClick(Control<QPushButton>(w, "cmdRemoveItemFlex"), Qt::LeftButton);
        ASSERT_EQ(g.Randuri(), TopCell + 1) << d.TexteMesaje().join(u'|').toStdString();
        ASSERT_EQ(g.Text(TopCell, ColPublicatie), ramaneRevista ? QStringLiteral("Revista") : QStringLiteral("Ziar"));
        // The row left is current; its figures and terms are the ones shown, in yellow.
        EXPECT_EQ(g.RandActiv(), TopCell);
        EXPECT_EQ(intrare->text(), ramaneRevista ? QStringLiteral("20") : QStringLiteral("50"));
        EXPECT_EQ(total->text(), QString::number(g.ValoareIntreaga(TopCell, ColStocCurent)));
        EXPECT_EQ(comision->text(), ramaneRevista ? QStringLiteral("12") : QStringLiteral("10"));
        EXPECT_EQ(cota->text(), ramaneRevista ? QStringLiteral("80") : QStringLiteral("100"));
        EXPECT_GT(CeluleGalbene(g, TopCell, g.Coloane() - 1), 0);
        d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(RandCurent, TheSupplierOfATypedPublicationShowsWhole)
{
    using namespace AnteReceptie;
    const QString furnizor = QString::fromLatin1(kFurnizorLung);
    t.bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (2, ?)"), {furnizor});
    Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, StringZile) "
            "VALUES (3, 'Gazeta', 2, 2, 5, 1, '1111111')");
    Executa("INSERT INTO Preturi (PublicatieID, Pret) VALUES (3, 4)");
    Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (2, 0, 3, 10, 100)");
    QWidget *w = Deschide("frmAnteReceptie", 2);
    ASSERT_NE(w, nullptr);
    Grid &g = *Control<Grid>(w, "Grid");
    ASSERT_EQ(g.LatimeColoana(ColFurnizor), 124);
    QTest::mouseClick(Control<QPushButton>(w, "cmdAddItemFlex"), Qt::LeftButton);
    const int r = g.Randuri() - 1;
    ClicPeCelula(g, r, ColPublicatie);
    TasteazaCaOm(&g, QStringLiteral("Gazeta\n"));
    ASSERT_EQ(g.Text(r, ColFurnizor), furnizor) << d.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(CelulePrescurtate(g, [&](const QString &text) { return text == furnizor; }), QStringList());
}

TEST_F(RandCurent, TheReceiptAndTheSheetPrintNoHighlightAndKeepItOnScreen)
{
    // A sheet of the receipt's route: one point of sale.
    Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
            "VALUES (1, 'P1', 'Punct Unu', 1, 1, 4)");
    TiparireInregistrata tip;
    struct Caz {
        const char *fereastra;
        int creare;
        int rand, coloana; // the cell clicked
        const char *buton;
    };
    const Caz cazuri[] = {
        {"frmAnteReceptie", 2, frmAnteReceptie::TopCell, AnteReceptie::ColCantitate, "cmdPrintPreview"},
        {"frmAnteReceptie", 2, frmAnteReceptie::TopCell, AnteReceptie::ColCantitate, "cmdPrint"},
        {"frmDesfasurator", 1, Desfasurator::TopCell, Desfasurator::LeftCell, "cmdPrintPreview"},
        {"frmDesfasurator", 1, Desfasurator::TopCell, Desfasurator::LeftCell, "cmdPrint"},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(std::string(c.fereastra) + " " + c.buton);
        QWidget *w = Deschide(c.fereastra, c.creare);
        ASSERT_NE(w, nullptr);
        Grid &g = *Control<Grid>(w, "Grid");
        ClicPeCelula(g, c.rand, c.coloana);
        const int galbene = CeluleGalbene(g, c.rand, g.Coloane() - 1);
        ASSERT_GT(galbene, 0);
        tip.Lucrari.clear();
        QTest::mouseClick(Control<QPushButton>(w, c.buton), Qt::LeftButton);
        ASSERT_EQ(tip.Lucrari.size(), 1u);
        ASSERT_FALSE(tip.Lucrari[0].Imagini.empty());
        EXPECT_EQ(PixeliGalbeni(tip), 0);
        // The screen still shows the row the clerk is on.
        EXPECT_EQ(CeluleGalbene(g, c.rand, g.Coloane() - 1), galbene);
        d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(RandCurent, AReopenedSheetShowsTheClientsTermsOnTheFirstCellClicked)
{
    // A saved sheet of the receipt's day: Ziar 125 to a point of sale and to a client
    // with commission, whose terms for Ziar are 12 % and a quota of 80 %.
    for (const char *sql : {
             "INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES "
             "(1, 'P1', 'Punct Unu', 1, 1, 4), (3, 'C3', 'Client Trei', 1, 2, 5)",
             "INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (0, 3, 1, 12, 80)",
             "INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) "
             "VALUES (5, 'D5', '2026-03-05', 1, 1)",
             "INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, "
             "TVA, Comision, CotaRetur, MagazieID) VALUES (10, 5, 1, 125, '', 1, 0, '2026-03-05', 4, 2.5, 5, 0, 100, 1), "
             "(11, 5, 1, 125, '', 3, 0, '2026-03-05', 6, 2.5, 5, 12, 80, 1)",
         })
        Executa(sql);
    f.DesfasuratorID = 5;
    QWidget *w = Deschide("frmDesfasurator", 2);
    ASSERT_NE(w, nullptr);
    Grid &g = *Control<Grid>(w, "Grid");
    using namespace Desfasurator;
    int client = LeftCell;
    while (client < g.Coloane() && g.Text(2, client).trimmed() != u"C3") ++client;
    ASSERT_LT(client, g.Coloane());
    const int r = Rand(g, ColPublicatie, QStringLiteral("Ziar"), TopCell);
    ASSERT_GE(r, TopCell);
    auto *comision = Control<QLineEdit>(w, "txtComision0");
    auto *cota = Control<QLineEdit>(w, "txtComision1");
    EXPECT_EQ(comision->text(), QString());
    ClicPeCelula(g, r, client);
    EXPECT_EQ(comision->text(), QStringLiteral("12"));
    EXPECT_EQ(cota->text(), QStringLiteral("80"));
    // The point of sale has no terms: the boxes empty again.
    ClicPeCelula(g, r, client - 1);
    EXPECT_EQ(comision->text(), QString());
    EXPECT_EQ(cota->text(), QString());
    EXPECT_EQ(d.TexteMesaje(), QStringList());
}
