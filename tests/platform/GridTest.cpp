// The grid control: what the working windows rely on.
#include "platform/FoaieCalcul.h"
#include "platform/Grid.h"
#include "platform/Tiparire.h"
#include "support/DialoguriScriptate.h"
#include "support/TastareGrid.h"
#include "support/MasuraGrid.h"
#include "support/TextDesenat.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Records the grid's notifications in order, as short texts.
struct Jurnal {
    QStringList e;
    Jurnal(Grid &g)
    {
        QObject::connect(&g, &Grid::ContinutSchimbat, [this] { e << QStringLiteral("continut"); });
        QObject::connect(&g, &Grid::CelulaSchimbata, [this](int r, int c) { e << QStringLiteral("schimbat %1,%2").arg(r).arg(c); });
        QObject::connect(&g, &Grid::DupaEditare, [this](int r, int c) { e << QStringLiteral("dupa %1,%2").arg(r).arg(c); });
        QObject::connect(&g, &Grid::RandIntrat, [this](int r) { e << QStringLiteral("intrat %1").arg(r); });
        QObject::connect(&g, &Grid::ParasesteCelula, [this](int r, int c, int rn, int cn, bool &) {
            e << QStringLiteral("paraseste %1,%2->%3,%4").arg(r).arg(c).arg(rn).arg(cn);
        });
        QObject::connect(&g, &Grid::ParasesteRand, [this](int r, bool &) { e << QStringLiteral("paraseste rand %1").arg(r); });
        QObject::connect(&g, &Grid::ElementAles, [this](int r, int c, int i, const QVariant &d) {
            e << QStringLiteral("ales %1,%2 #%3 %4").arg(r).arg(c).arg(i).arg(d.toString());
        });
    }
    void Goleste() { e.clear(); }
};

// A small sheet in the manner of the distribution sheet: 7 header rows, then data.
class GridTest : public ::testing::Test {
protected:
    DialoguriScriptate d;
    Grid g;
    void SetUp() override
    {
        g.resize(640, 400);
        g.SetRanduri(7);
        g.SetColoane(8);
        g.AdaugaRand(QStringLiteral("1\tZiarul A\tZ\t120\t2.50"));
        g.AdaugaRand(QStringLiteral("2\tRevista B\tR\t7\t5"));
        g.AdaugaRand(QStringLiteral("3\tZiarul C\tZ\t\t1"));
    }
};

// --- Rows from text, numbers, formats, tags ------------------------------------------

TEST_F(GridTest, AdaugaRandUmpleDeLaColoana1SiIgnoraCampurileInPlus)
{
    EXPECT_EQ(g.Randuri(), 10);
    EXPECT_EQ(g.Text(7, 1), "1");
    EXPECT_EQ(g.Text(7, 2), "Ziarul A");
    EXPECT_EQ(g.Text(9, 4), "");
    EXPECT_EQ(g.Text(9, 5), "1");
    const int r = g.AdaugaRand(QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj"));
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g.Text(r, 7), "g");   // the last column
    EXPECT_EQ(g.Text(r, 8), "");    // beyond the grid: read as empty, no crash
    EXPECT_EQ(g.Text(r, 0), "");
}

TEST_F(GridTest, ValoareaNumericaAUneiCeluleGoaleEste0)
{
    struct Caz { const char *text; double valoare; int intreg; };
    const Caz cazuri[] = {
        {"", 0, 0}, {"12", 12, 12}, {"10.00  ", 10, 10}, {"abc", 0, 0}, {"12.5", 12.5, 12},
        {"13.5", 13.5, 14}, {"-3", -3, -3}, {"1,234", 1, 1}, {" 7", 7, 7},
    };
    for (const Caz &c : cazuri) {
        g.SetText(7, 6, QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(g.Valoare(7, 6), c.valoare) << c.text;
        EXPECT_EQ(g.ValoareIntreaga(7, 6), c.intreg) << c.text;
    }
    EXPECT_EQ(g.ValoareIntreaga(500, 500), 0);
}

TEST_F(GridTest, FormatulAfiseaza0CaGolFaraSaSchimbeTextul)
{
    g.SetFormat(6, QStringLiteral("###,###"));
    struct Caz { const char *text, *afisat; };
    const Caz cazuri[] = {{"0", ""}, {"", ""}, {"1234", "1,234"}, {"-1234567", "-1,234,567"}, {"5", "5"}, {"abc", "abc"}};
    for (const Caz &c : cazuri) {
        g.SetText(7, 6, QString::fromUtf8(c.text));
        EXPECT_EQ(g.TextAfisat(7, 6), QString::fromUtf8(c.afisat)) << c.text;
        EXPECT_EQ(g.Text(7, 6), QString::fromUtf8(c.text));
    }
    g.SetFormat(5, QStringLiteral("0.00"));
    EXPECT_EQ(g.TextAfisat(7, 5), "2.50");
    EXPECT_EQ(g.TextAfisat(8, 5), "5.00");
    g.SetText(0, 5, QStringLiteral("Pret"));
    EXPECT_EQ(g.TextAfisat(0, 5), "Pret");  // headings are never formatted
}

TEST_F(GridTest, EtichetelePleacaCuRandulLor)
{
    g.SetTag(8, 1, QStringLiteral("41,57"));
    g.SetTag(9, 3, QStringLiteral("12"));
    EXPECT_EQ(g.Tag(8, 1), "41,57");
    EXPECT_DOUBLE_EQ(g.ValoareTag(9, 3), 12);
    g.SetTag(99, 99, QStringLiteral("x"));  // ignored
    EXPECT_EQ(g.Tag(99, 99), "");
    g.StergeRanduri(7);
    EXPECT_EQ(g.Tag(7, 1), "41,57");
    EXPECT_EQ(g.Text(7, 2), "Revista B");
    g.InsereazaRanduri(7, 2);
    EXPECT_EQ(g.Tag(9, 1), "41,57");
    EXPECT_EQ(g.Text(7, 2), "");
}

TEST_F(GridTest, RandurileSeSterg_RandulFixNiciodata)
{
    g.StergeRanduri(0, 3);  // from row 1: the fixed row stays
    EXPECT_EQ(g.Randuri(), 7);
    EXPECT_EQ(g.Text(4, 2), "Ziarul A");
    g.StergeRanduri(50, 2);
    g.StergeRanduri(1, 1000);
    EXPECT_EQ(g.Randuri(), 1);
    EXPECT_EQ(g.RandActiv(), 0);
    g.Domeniu(3, 3, 5, 5).Uneste().Blocheaza().SetAldin(true);  // nothing there: no-op
    EXPECT_EQ(g.Uniri().size(), 0);
}

TEST_F(GridTest, InserareaLaSelectieInsereazaCateRanduriAreSelectia)
{
    g.SelecteazaDomeniu(8, 2, 9, 3);
    g.InsereazaRanduriLaSelectie();
    EXPECT_EQ(g.Randuri(), 12);
    EXPECT_EQ(g.Text(8, 2), "");
    EXPECT_EQ(g.Text(9, 2), "");
    EXPECT_EQ(g.Text(10, 2), "Revista B");
}

// --- Merges -------------------------------------------------------------------------

TEST_F(GridTest, CelulaUnitaArataPrimulTextDinEa)
{
    g.SetText(5, 6, QStringLiteral("BUC"));     // the title in the lower row of 4..5
    g.Domeniu(4, 6, 5, 6).Uneste();
    EXPECT_EQ(g.TextVizibil(4, 6), "BUC");
    EXPECT_EQ(g.TextVizibil(5, 6), "");
    const Grid::Selectie u = g.DomeniuUnit(5, 6);
    EXPECT_EQ(u, (Grid::Selectie{4, 6, 5, 6}));

    g.SetText(2, 3, QStringLiteral("TOTAL"));
    g.Domeniu(2, 3, 6, 3).Uneste();
    g.Domeniu(2, 3, 6, 4).Uneste();            // overlaps: replaces the older merge
    EXPECT_EQ(g.Uniri().size(), 2);
    EXPECT_EQ(g.DomeniuUnit(6, 4), (Grid::Selectie{2, 3, 6, 4}));

    // The active cell never rests inside a merged range but on its first cell.
    g.SetCelulaCurenta(5, 4);
    EXPECT_EQ(g.RandActiv(), 2);
    EXPECT_EQ(g.ColoanaActiva(), 3);

    // Removing rows shortens the merges that lose rows, and columns cut them.
    g.StergeRanduri(3, 2);
    EXPECT_EQ(g.DomeniuUnit(2, 3), (Grid::Selectie{2, 3, 4, 4}));
    g.SetColoane(4);
    EXPECT_EQ(g.DomeniuUnit(2, 3), (Grid::Selectie{2, 3, 4, 3}));
    g.Domeniu(1, 1, 6, 7).Desparte();
    EXPECT_TRUE(g.Uniri().isEmpty());
}

// --- Change notifications and the fill guard ------------------------------------------

TEST_F(GridTest, ScriereaDinCodAnuntaSchimbarea_DarNuInTimpulUmplerii)
{
    Jurnal j(g);
    g.SetText(1, 1, QString());            // unchanged: nothing
    EXPECT_TRUE(j.e.isEmpty());
    g.SetText(1, 1, QStringLiteral("x"));
    EXPECT_EQ(j.e, (QStringList{"schimbat 1,1", "continut"}));

    j.Goleste();
    {
        UmplereGrid umplere(g);
        g.SetText(7, 2, QStringLiteral("alt nume"));
        g.AdaugaRand(QStringLiteral("4\tNou"));
        g.Domeniu(7, 1, 8, 7).GolesteText();
        g.StergeRanduri(7);
    }
    g.SetRedesenare(false);
    g.SetText(7, 2, QStringLiteral("in timp ce nu se deseneaza"));
    g.AdaugaRand(QStringLiteral("5\tNou"));
    g.SetRedesenare(true);
    EXPECT_TRUE(j.e.isEmpty()) << j.e.join(u'|').toStdString();

    g.AdaugaRand(QStringLiteral("6\tUltimul"));
    g.AdaugaRand();                          // an empty row changes no text
    EXPECT_EQ(j.e, (QStringList{"continut"}));
}

// --- Moving: leaving events, refusals, entering ------------------------------------------

TEST_F(GridTest, PlecareaDinCelulaSiDinRandPotFiRefuzate)
{
    g.SetCelulaCurenta(7, 2);
    Jurnal j(g);
    bool refuzCelula = false, refuzRand = false;
    QObject::connect(&g, &Grid::ParasesteCelula, [&](int, int, int, int, bool &a) { a = refuzCelula; });
    QObject::connect(&g, &Grid::ParasesteRand, [&](int, bool &a) { a = refuzRand; });

    // Same row: only the cell is asked, no row events.
    EXPECT_TRUE(g.SimuleazaMutare(7, 3));
    EXPECT_EQ(j.e, (QStringList{"paraseste 7,2->7,3"}));

    // Another row: cell, row, then the new row is entered.
    j.Goleste();
    EXPECT_TRUE(g.SimuleazaMutare(8, 3));
    EXPECT_EQ(j.e, (QStringList{"paraseste 7,3->8,3", "paraseste rand 7", "intrat 8"}));

    // The cell refuses: nothing moves, the row is not asked.
    j.Goleste();
    refuzCelula = true;
    EXPECT_FALSE(g.SimuleazaMutare(9, 5));
    EXPECT_EQ(g.RandActiv(), 8);
    EXPECT_EQ(g.ColoanaActiva(), 3);
    EXPECT_EQ(j.e, (QStringList{"paraseste 8,3->9,5"}));

    // The row refuses: a move inside the row is still allowed.
    refuzCelula = false;
    refuzRand = true;
    EXPECT_FALSE(g.SimuleazaMutare(9, 5));
    EXPECT_EQ(g.RandActiv(), 8);
    EXPECT_TRUE(g.SimuleazaMutare(8, 5));
    EXPECT_EQ(g.ColoanaActiva(), 5);

    // From code: no leaving events, the row entered is still reported.
    j.Goleste();
    g.SetCelulaCurenta(9, 2);
    EXPECT_EQ(j.e, (QStringList{"intrat 9"}));
    g.SetCelulaCurenta(0, 0);   // fixed cells are never active
    g.SetCelulaCurenta(99, 2);
    EXPECT_EQ(g.RandActiv(), 9);
}

TEST_F(GridTest, TasteleAjungLaFereastraInaintea_grilei)
{
    g.SetCelulaCurenta(7, 2);
    QList<int> coduri;
    bool consuma = false;
    QObject::connect(&g, &Grid::TastaApasata, [&](int &cod, Qt::KeyboardModifiers) {
        coduri << cod;
        if (consuma) cod = 0;
    });
    g.SimuleazaTasta(Qt::Key_F2);
    g.SimuleazaTasta(Qt::Key_F3);
    g.SimuleazaTasta(Qt::Key_Delete);
    EXPECT_EQ(coduri, (QList<int>{113, 114, 46}));
    EXPECT_EQ(g.Text(7, 2), "");   // Delete cleared the unlocked cell

    // Enter moves to the right and wraps to the next row; a consumed Enter does not.
    g.SetCelulaCurenta(7, 7);
    g.SimuleazaTasta(Qt::Key_Return);
    EXPECT_EQ(g.RandActiv(), 8);
    EXPECT_EQ(g.ColoanaActiva(), 1);
    consuma = true;
    g.SimuleazaTasta(Qt::Key_Return);
    EXPECT_EQ(g.ColoanaActiva(), 1);
    consuma = false;

    // Arrows skip hidden columns.
    g.SetLatimeColoana(2, 0);
    g.SimuleazaTasta(Qt::Key_Right);
    EXPECT_EQ(g.ColoanaActiva(), 3);
    g.SimuleazaTasta(Qt::Key_Left);
    EXPECT_EQ(g.ColoanaActiva(), 1);
}

TEST_F(GridTest, EnterDupaTastareVedeValoareaDejaScrisa)
{
    g.SetCelulaCurenta(8, 6);
    Jurnal j(g);
    QString vazut;
    QObject::connect(&g, &Grid::TastaApasata, [&](int &cod, Qt::KeyboardModifiers) {
        if (cod == Grid::TastaEnter) vazut = g.Text(8, 6);
    });
    g.SimuleazaTasta(Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    ASSERT_TRUE(g.EditareDeschisa());
    g.SimuleazaTasta(Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    g.SimuleazaTasta(Qt::Key_Return);
    EXPECT_FALSE(g.EditareDeschisa());
    EXPECT_EQ(vazut, "42");
    EXPECT_EQ(g.Text(8, 6), "42");
    EXPECT_EQ(j.e.mid(0, 3), (QStringList{"schimbat 8,6", "continut", "dupa 8,6"}));

    // Escape drops what was typed.
    g.SetCelulaCurenta(8, 6);
    g.SimuleazaTasta(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    g.SimuleazaTasta(Qt::Key_Escape);
    EXPECT_EQ(g.Text(8, 6), "42");
}

// --- Input rules --------------------------------------------------------------------------

TEST_F(GridTest, CeluleleBlocateSiRegulileDeIntrare)
{
    g.BlocheazaColoana(1);
    g.Domeniu(1, 1, 6, 7).Blocheaza();
    g.SetDoarCifre(6, true);
    g.SetLungimeMaxima(2, 5);
    Jurnal j(g);

    EXPECT_FALSE(g.SimuleazaScriere(7, 1, QStringLiteral("9")));   // locked column
    EXPECT_FALSE(g.SimuleazaScriere(3, 4, QStringLiteral("x")));   // locked header row
    EXPECT_FALSE(g.SimuleazaScriere(7, 6, QStringLiteral("12a")));
    EXPECT_TRUE(j.e.filter(QStringLiteral("schimbat")).isEmpty());
    EXPECT_TRUE(g.SimuleazaScriere(7, 6, QStringLiteral("-2")));
    EXPECT_EQ(g.ValoareIntreaga(7, 6), -2);
    EXPECT_TRUE(g.SimuleazaScriere(7, 2, QStringLiteral("Publicatie lunga")));
    EXPECT_EQ(g.Text(7, 2), "Publi");
    EXPECT_TRUE(g.EsteBlocata(0, 3));
    EXPECT_FALSE(g.EsteBlocata(7, 6));
    g.SetDoarCitire(true);
    EXPECT_FALSE(g.SimuleazaScriere(7, 6, QStringLiteral("3")));

    // A typed letter is not swallowed: it opens the editor, and the whole-number check
    // tells it when the edit ends.
    g.SetDoarCitire(false);
    g.SetCelulaCurenta(8, 6);
    g.SimuleazaTasta(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(g.EditareDeschisa());
    g.SimuleazaTasta(Qt::Key_Escape);
    EXPECT_EQ(g.Text(8, 6), QString());
}

TEST_F(GridTest, CelulaDeDataPrimesteDoarDate)
{
    g.SetTip(7, Grid::TipData);
    EXPECT_TRUE(g.SimuleazaScriere(7, 7, QStringLiteral("5.3.2007")));
    EXPECT_EQ(g.Text(7, 7), "05.03.2007");
    EXPECT_FALSE(g.SimuleazaScriere(7, 7, QStringLiteral("31.02.2007")));
    EXPECT_EQ(g.Text(7, 7), "05.03.2007");
    EXPECT_TRUE(g.SimuleazaScriere(7, 7, QString()));   // a date cell may be emptied
    g.SetCelulaCurenta(8, 7);
    EXPECT_EQ(g.LipesteText(QStringLiteral("2007-03-06")), 1);
    EXPECT_EQ(g.Text(8, 7), "06.03.2007");
    // Typed digits open a plain box; what does not read as a date is dropped.
    g.SimuleazaTasta(Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    ASSERT_TRUE(g.EditareDeschisa());
    g.SimuleazaTasta(Qt::Key_Return);
    EXPECT_EQ(g.Text(8, 7), "06.03.2007");
}

TEST_F(GridTest, ListaSeUmpleCandSeDeschideSiRaporteazaAlegerea)
{
    g.SetTip(2, Grid::TipLista);
    Jurnal j(g);
    int deschideri = 0;
    QObject::connect(&g, &Grid::ListaSeDeschide, [&](int r, int c) {
        ++deschideri;
        EXPECT_EQ(r, 8);
        EXPECT_EQ(c, 2);
        g.GolesteLista(2);
        g.AdaugaInLista(2, QStringLiteral("Ziarul A"), 1);
        g.AdaugaInLista(2, QStringLiteral("Ziarul D"), 4);
    });
    EXPECT_TRUE(g.SimuleazaAlegere(8, 2, 1));
    EXPECT_EQ(deschideri, 1);
    EXPECT_EQ(g.Text(8, 2), "Ziarul D");
    EXPECT_TRUE(j.e.contains(QStringLiteral("ales 8,2 #1 4")));
    EXPECT_EQ(g.CautaInLista(2, QStringLiteral("Ziarul A")), 0);
    EXPECT_FALSE(g.SimuleazaAlegere(8, 2, 5));
}

TEST_F(GridTest, BifaCiteste1Sau0)
{
    g.SetTip(7, Grid::TipBifa);
    g.SetText(7, 7, QStringLiteral("1"));
    EXPECT_TRUE(g.SimuleazaBifare(7, 7));
    EXPECT_EQ(g.Text(7, 7), "0");
    g.SimuleazaTasta(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(g.Text(7, 7), "1");
    EXPECT_EQ(g.LipesteText(QStringLiteral("da")), 0);  // only "1", "0" or nothing
    EXPECT_EQ(g.Text(7, 7), "1");
}

// --- Copy and paste ---------------------------------------------------------------------------

TEST_F(GridTest, CopiereaSiLipireaSelectiei)
{
    g.SelecteazaDomeniu(7, 2, 8, 3);
    EXPECT_EQ(g.TextSelectie(), "Ziarul A\tZ\r\nRevista B\tR");
    g.Copiaza();
    EXPECT_EQ(QApplication::clipboard()->text(), g.TextSelectie());

    g.SetCelulaCurenta(8, 5);
    Jurnal j(g);
    EXPECT_EQ(g.Lipeste(), 4);
    EXPECT_EQ(g.Text(8, 5), "Ziarul A");
    EXPECT_EQ(g.Text(9, 6), "R");
    // Each cell reported, the contents once, then the edits.
    EXPECT_EQ(j.e.count(QStringLiteral("continut")), 1);
    EXPECT_EQ(j.e.filter(QStringLiteral("schimbat")).size(), 4);
    EXPECT_EQ(j.e.filter(QStringLiteral("dupa")).size(), 4);
}

TEST_F(GridTest, LipireaMaiMareDecatGrilaSeTaie_TextulInCifreSeRefuza)
{
    g.SetDoarCifre(6, true);
    g.BlocheazaCelula(9, 6);
    QStringList randuri;
    for (int r = 0; r < 100; ++r) {
        QStringList campuri;
        for (int c = 0; c < 100; ++c) campuri << QString::number(r * 100 + c);
        randuri << campuri.join(u'\t');
    }
    randuri[0].replace(0, 1, QStringLiteral("x"));  // the first value is text
    g.SetCelulaCurenta(8, 5);
    const int scrise = g.LipesteText(randuri.join(QStringLiteral("\n")) + QStringLiteral("\n"));
    EXPECT_EQ(g.Randuri(), 10);    // no rows were added
    EXPECT_EQ(g.Coloane(), 8);
    EXPECT_EQ(g.Text(8, 5), "x");  // column 5 takes text
    EXPECT_EQ(g.Text(8, 7), "2");
    EXPECT_EQ(g.Text(9, 5), "100");
    EXPECT_EQ(g.Text(9, 6), "");   // locked: untouched (was empty)
    EXPECT_EQ(g.Text(9, 7), "102");
    EXPECT_EQ(scrise, 5);

    g.SetCelulaCurenta(8, 6);
    EXPECT_EQ(g.LipesteText(QStringLiteral("doi\t3")), 1);   // text refused in the digits-only column
    EXPECT_EQ(g.Text(8, 6), "1");
    EXPECT_EQ(g.Text(8, 7), "3");

    // One value over a selection fills it.
    g.SelecteazaDomeniu(7, 6, 9, 6);
    EXPECT_EQ(g.LipesteText(QStringLiteral("5")), 2);
    EXPECT_EQ(g.Text(7, 6), "5");
    EXPECT_EQ(g.Text(9, 6), "");
    EXPECT_EQ(g.LipesteText(QString()), 0);
}

// --- Mouse, selection, freezing ----------------------------------------------------------------

TEST_F(GridTest, ClicPeCelulaSiPeNumarulRandului)
{
    g.show();
    g.SetCelulaCurenta(7, 2);
    bool refuz = false;
    QObject::connect(&g, &Grid::ParasesteCelula, [&](int, int, int, int, bool &a) { a = refuz; });
    auto clic = [&](const QPoint &p) {
        QMouseEvent apasa(QEvent::MouseButtonPress, p, g.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &apasa);
        QMouseEvent elibereaza(QEvent::MouseButtonRelease, p, g.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &elibereaza);
    };
    const QRect d = g.DreptunghiCelula(9, 4);
    ASSERT_FALSE(d.isEmpty());
    int r = -1, c = -1;
    ASSERT_TRUE(g.CelulaLa(d.center(), r, c));
    EXPECT_EQ(r, 9);
    EXPECT_EQ(c, 4);
    refuz = true;
    clic(d.center());
    EXPECT_EQ(g.RandActiv(), 7);
    refuz = false;
    clic(d.center());
    EXPECT_EQ(g.RandActiv(), 9);
    EXPECT_EQ(g.ColoanaActiva(), 4);

    // The row number selects the whole row, the active cell in column 1.
    clic(g.DreptunghiCelula(8, 0).center());
    const Grid::Selectie s = g.SelectieCurenta();
    EXPECT_EQ(s, (Grid::Selectie{8, 1, 8, 7}));
    EXPECT_EQ(g.ColoanaActiva(), 1);
}

TEST_F(GridTest, RanduriSiColoaneInghetateRamanPeLoc)
{
    for (int i = 0; i < 60; ++i) g.AdaugaRand(QStringLiteral("%1\tP%1").arg(i));
    for (int c = 1; c < 8; ++c) g.SetLatimeColoana(c, 150);
    g.show();
    g.SetRanduriInghetate(7);
    g.SetColoaneInghetate(3);
    const QRect antet = g.DreptunghiCelula(5, 1);
    const QRect date = g.DreptunghiCelula(20, 4);
    g.verticalScrollBar()->setValue(5);
    g.horizontalScrollBar()->setValue(1);
    EXPECT_EQ(g.DreptunghiCelula(5, 1), antet);                 // frozen row and column
    EXPECT_EQ(g.DreptunghiCelula(20, 4).top(), date.top() - 5 * g.InaltimeImplicita());
    EXPECT_TRUE(g.DreptunghiCelula(8, 4).isEmpty());            // scrolled away
    EXPECT_TRUE(g.DreptunghiCelula(20, 3).isEmpty());           // column 3 scrolled away

    // Making a far cell current brings it into view.
    g.SetCelulaCurenta(66, 7);
    EXPECT_FALSE(g.DreptunghiCelula(66, 7).isEmpty());
    EXPECT_EQ(g.DreptunghiCelula(5, 1), antet);
}

// --- Export ---------------------------------------------------------------------------------------

TEST_F(GridTest, ExportulSeCitesteInapoi_NumereleCaNumere)
{
    QTemporaryDir dir;
    g.SetText(0, 2, QStringLiteral("Publicatie"));
    g.SetText(2, 2, QStringLiteral("ZIUA: Luni"));
    g.Domeniu(2, 2, 3, 3).Uneste();
    g.SetText(7, 7, QStringLiteral("007"));
    g.SetText(8, 7, QStringLiteral("12/A"));
    g.SetText(9, 6, QStringLiteral("10.00  "));
    g.SetAldin(7, 2, true);
    g.SetCuloareFundal(7, 3, QColor(255, 255, 0));
    g.SetLatimeColoana(1, 0);
    g.SetFormat(6, QStringLiteral("###,###"));
    const QString cale = dir.filePath(QStringLiteral("5Martie2007.xlsx"));
    const FoaieCalcul::Rezultat r = g.ExportaFoaieCalcul(cale);
    ASSERT_TRUE(r.Reusit) << r.Descriere.toStdString();

    QString eroare;
    const auto foaie = FoaieCalcul::Citeste(cale, &eroare);
    ASSERT_TRUE(foaie) << eroare.toStdString();
    // Grid column c is sheet column c - 1, rows stay.
    EXPECT_EQ(foaie->Text(0, 1), "Publicatie");
    EXPECT_EQ(foaie->Text(7, 1), "Ziarul A");
    EXPECT_TRUE(foaie->EsteNumar(7, 0));
    EXPECT_DOUBLE_EQ(foaie->Valoare(7, 3).toDouble(), 120);
    EXPECT_DOUBLE_EQ(foaie->Valoare(7, 4).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(foaie->Valoare(9, 5).toDouble(), 10);
    EXPECT_EQ(foaie->Valoare(9, 3), QVariant());  // empty cells stay empty
    // Texts that only look like numbers stay texts.
    EXPECT_FALSE(foaie->EsteNumar(7, 6));
    EXPECT_EQ(foaie->Text(7, 6), "007");
    EXPECT_EQ(foaie->Text(8, 6), "12/A");
    EXPECT_TRUE(foaie->ColoaneAscunse.contains(0));
    ASSERT_EQ(foaie->Uniri.size(), 1);
    EXPECT_EQ(foaie->Uniri[0], QRect(QPoint(1, 2), QPoint(2, 3)));
    EXPECT_EQ(foaie->Text(2, 1), "ZIUA: Luni");
    // Nothing but the workbook in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("5Martie2007.xlsx")});
}

TEST_F(GridTest, ExportulEsuatNuLasaFisierPeJumatate)
{
    QTemporaryDir dir;
    // A folder that does not exist (its "parent" is a file).
    QFile fisier(dir.filePath(QStringLiteral("nu_e_dosar")));
    ASSERT_TRUE(fisier.open(QIODevice::WriteOnly));
    fisier.close();
    const FoaieCalcul::Rezultat r = g.ExportaFoaieCalcul(dir.filePath(QStringLiteral("nu_e_dosar/x.xlsx")));
    EXPECT_FALSE(r.Reusit);
    EXPECT_EQ(r.Numar, 75);
    EXPECT_FALSE(r.Descriere.isEmpty());
    EXPECT_EQ(r.Sursa, "FoaieCalcul");

    // A name taken by a folder: refused, the folder untouched, no leftovers.
    QDir(dir.path()).mkdir(QStringLiteral("ocupat.xlsx"));
    EXPECT_FALSE(g.ExportaFoaieCalcul(dir.filePath(QStringLiteral("ocupat.xlsx"))).Reusit);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("ocupat.xlsx"))).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nu_e_dosar")});

    // An existing workbook is replaced whole.
    const QString cale = dir.filePath(QStringLiteral("vechi.xlsx"));
    QFile vechi(cale);
    ASSERT_TRUE(vechi.open(QIODevice::WriteOnly));
    vechi.write("nu este un registru");
    vechi.close();
    ASSERT_TRUE(g.ExportaFoaieCalcul(cale).Reusit);
    const auto foaie = FoaieCalcul::Citeste(cale);
    ASSERT_TRUE(foaie);
    EXPECT_EQ(foaie->Text(8, 1), "Revista B");
}

// --- Printing -------------------------------------------------------------------------------------

TEST_F(GridTest, TiparireaPaginareaSiTitlurileRepetate)
{
    TiparireInregistrata tip;
    QTemporaryDir dir;
    tip.DosarPdf = dir.path();
    for (int i = 0; i < 120; ++i) g.AdaugaRand(QStringLiteral("%1\tPublicatia %1\tZ\t%1\t1.00").arg(i));
    g.SetText(2, 2, QStringLiteral("ZIUA: Luni"));
    g.SetText(5, 2, QStringLiteral("PUBLICATIE"));
    g.SetInaltimeRand(1, 0);
    g.SetLatimeColoana(1, 0);
    g.Domeniu(1, 2, 6, 7).SetMargine(Grid::Stanga, 2).SetMargine(Grid::Dreapta, 2).SetMargine(Grid::Sus, 2).SetMargine(Grid::Jos, 2).SetMargine(Grid::InteriorVertical, 2);
    g.Domeniu(7, 2, g.Randuri() - 1, 7).SetMargine(Grid::Stanga, 2).SetMargine(Grid::Dreapta, 2).SetMargine(Grid::Jos, 2).SetMargine(Grid::InteriorVertical, 1).SetMargine(Grid::InteriorOrizontal, 1);
    SetarePaginaGrid &p = g.Pagina();
    p.Hartie = 9;
    p.Orientare = 2;
    p.RanduriTitlu = 6;
    p.Antet = QStringLiteral(" DESFASURATOR: Firma, Traseu: 1");
    p.SetMargine(1, 0.5);
    p.SetMargine(3, 1.5);

    const auto pagini = g.Paginare();
    ASSERT_GE(pagini.size(), 3);
    EXPECT_EQ(pagini[0].Randuri.first(), 2);            // row 1 is hidden
    EXPECT_FALSE(pagini[0].Coloane.contains(1));        // hidden column
    EXPECT_FALSE(pagini[0].Coloane.contains(0));        // fixed column
    EXPECT_EQ(pagini[1].Randuri.mid(0, 5), (QVector<int>{2, 3, 4, 5, 6}));  // titles again
    EXPECT_GT(pagini[1].Randuri[5], pagini[0].Randuri.last());

    ASSERT_TRUE(g.Tipareste());
    ASSERT_EQ(tip.Lucrari.size(), 1u);
    const auto &l = tip.Lucrari[0];
    EXPECT_EQ(l.Mod, TiparireInregistrata::Directa);
    EXPECT_EQ(l.NrPagini, pagini.size());
    EXPECT_EQ(l.Orientare, QPageLayout::Landscape);
    EXPECT_EQ(l.Hartie.id(), QPageSize::A4);
    ASSERT_FALSE(l.FisierPdf.isEmpty());
    QFile pdf(l.FisierPdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    // Something was drawn on the first page, inside the margins.
    const QImage &img = l.Imagini.at(0);
    bool cerneala = false;
    for (int y = 60; y < 200 && !cerneala; ++y)
        for (int x = 20; x < 400 && !cerneala; ++x) cerneala = qGray(img.pixel(x, y)) < 128;
    EXPECT_TRUE(cerneala);

    // One page by its number; numbers outside the pages print nothing.
    EXPECT_TRUE(g.TiparestePagina(2));
    EXPECT_EQ(tip.Lucrari.back().Pagini, (QList<int>{1}));
    EXPECT_FALSE(g.TiparestePagina(0));
    EXPECT_FALSE(g.TiparestePagina(int(pagini.size()) + 1));
    EXPECT_EQ(tip.Lucrari.size(), 2u);

    EXPECT_TRUE(g.Previzualizeaza(100));
    EXPECT_EQ(tip.Lucrari.back().Mod, TiparireInregistrata::Previzualizare);
    EXPECT_EQ(tip.Lucrari.back().Zoom, 100);

    tip.RaspunsuriAlegere.push_back(false);
    EXPECT_FALSE(g.TiparesteCuAlegere());
    EXPECT_EQ(tip.Lucrari.size(), 3u);
}

TEST_F(GridTest, ChenareleSePunSiSeScotPeDomeniu)
{
    g.Domeniu(1, 2, 6, 7).SetMargine(Grid::Stanga, Grid::LinieGroasa).SetMargine(Grid::InteriorVertical, Grid::LinieGroasa);
    g.Domeniu(7, 2, 9, 7).SetMargine(Grid::Jos, Grid::LinieGroasa).SetMargine(Grid::InteriorOrizontal, Grid::LinieSubtire);
    EXPECT_EQ(g.StilMargine(3, 2, Grid::Stanga), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(3, 3, Grid::Stanga), Grid::FaraLinie);
    EXPECT_EQ(g.StilMargine(3, 3, Grid::Dreapta), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(3, 7, Grid::Dreapta), Grid::FaraLinie);   // the outer edge is Dreapta's
    EXPECT_EQ(g.StilMargine(9, 4, Grid::Jos), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(8, 4, Grid::Jos), Grid::LinieSubtire);
    // A hidden first row: the top line goes on the first row shown.
    g.SetInaltimeRand(1, 0);
    g.Domeniu(1, 2, 6, 7).SetMargine(Grid::Sus, Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(2, 3, Grid::Sus), Grid::LinieGroasa);
    for (int m = Grid::Stanga; m <= Grid::InteriorOrizontal; ++m) g.Domeniu(1, 2, 9, 7).SetMargine(m, Grid::FaraLinie);
    EXPECT_EQ(g.StilMargine(2, 3, Grid::Sus), Grid::FaraLinie);
    EXPECT_EQ(g.StilMargine(3, 3, Grid::Dreapta), Grid::FaraLinie);
    EXPECT_EQ(g.StilMargine(8, 4, Grid::Jos), Grid::FaraLinie);
}

// --- The shared look, and a picture of it --------------------------------------------------

TEST_F(GridTest, StilulComunSiImagineaGrilei)
{
    // A small distribution sheet with a TOTAL row.
    Grid d;
    d.resize(760, 300);
    d.AplicaStilComun();
    d.SetCuloareLinii(QColor(0, 0, 0));
    {
        UmplereGrid umplere(d);
        d.SetRedesenare(false);
        d.SetRanduri(7);
        d.SetColoane(13);
        const QStringList titluri{"", "", "Publicatie", "Tip", "Nr", "Pret", "Cant", "Chiosc 1", "Chiosc 2", "Client 3", "TOTAL", "STOC CURENT", "STOC ANTERIOR"};
        for (int c = 0; c < 10; ++c) d.SetText(0, c, titluri[c]);
        const int latimi[] = {30, 0, 150, 30, 60, 45, 45, 60, 60, 60, 50, 75, 75};
        for (int c = 0; c < 13; ++c) d.SetLatimeColoana(c, latimi[c]);
        d.SetInaltimeRand(1, 0);
        d.SetText(2, 2, QStringLiteral("ZIUA: Luni"));
        d.SetText(3, 2, QStringLiteral("DATA: 05.03.2007"));
        for (int c = 7; c < 13; ++c) {
            d.SetText(2, c, titluri[c]);
            d.Domeniu(2, c, 6, c).Uneste().SetAliniere(Grid::CentruCentru).SetIncadrare(true).SetAldin(true);
        }
        d.Domeniu(1, 1, 6, 12).Blocheaza();
        for (int c = 6; c <= 10; ++c) d.SetFormat(c, QStringLiteral("###,###"));
        d.AdaugaRand(QStringLiteral("1\tAdevarul\tZ\t1234\t2.50\t120\t40\t50\t\t90\t30\t0"));
        d.AdaugaRand(QStringLiteral("2\tJurnalul National\tZ\t567\t3.00\t80\t30\t30\t20\t80\t0\t0"));
        d.AdaugaRand(QStringLiteral("3\tFormula AS\tR\t12/A\t4.50\t25\t10\t\t10\t20\t10\t5"));
        d.AdaugaRand(QStringLiteral("\tTOTAL\t\t\t\t225\t80\t80\t30\t190\t40\t5"));
        d.SetCuloareFundal(7, 11, QColor(0, 0, 255));
        d.SetCuloareText(7, 11, QColor(255, 255, 255));
        d.SetCuloareFundal(9, 11, QColor(0, 0, 255));
        d.SetCuloareText(9, 11, QColor(255, 255, 255));
        d.Domeniu(10, 1, 10, 12).SetAldin(true);
        d.Domeniu(8, 1, 8, 10).SetCuloareFundal(QColor(255, 255, 0));
        d.SetRedesenare(true);
    }
    d.SetRanduriInghetate(7);
    d.SetColoaneInghetate(7);
    d.SetCelulaCurenta(8, 8);
    d.show();
    QApplication::processEvents();
    const QImage img = d.grab().toImage();
    ASSERT_FALSE(img.isNull());
    // The fixed row in the look's colour; the empty area beyond the cells in its own.
    const QRect tip = d.DreptunghiCelula(0, 3);
    EXPECT_EQ(QColor(img.pixel(tip.topLeft() + QPoint(2, 3) + d.viewport()->pos())), QColor(90, 158, 214));
    const QPoint gol = d.viewport()->pos() + QPoint(d.viewport()->width() - 5, d.viewport()->height() - 5);
    EXPECT_EQ(QColor(img.pixel(gol)), QColor(231, 235, 247));
    EXPECT_EQ(d.CuloriGrid().FixActiv, QColor(110, 180, 230));
    EXPECT_EQ(d.CuloriGrid().Selectie, QColor(148, 190, 231));
    const QByteArray tinta = qgetenv("ZARN_IMAGINE_GRILA");
    if (!tinta.isEmpty()) img.save(QString::fromLocal8Bit(tinta));
}

} // namespace

// --- Column widths for the titles ------------------------------------------------------

TEST_F(GridTest, ColoaneleSeLargescPentruTitluriIntregiFaraSaSeIngusteze)
{
    const QFontMetrics fm(g.FontImplicit());
    g.SetText(0, 3, QStringLiteral("Stoc Anterior"));          // one line: the whole text
    g.SetText(0, 4, QStringLiteral("Nr"));                     // fits already
    g.SetText(0, 5, QStringLiteral("Un titlu foarte lung"));   // the column is hidden
    g.Domeniu(2, 6, 5, 6).Uneste();                            // merged down, wrapping
    g.Domeniu(2, 6, 5, 6).SetIncadrare(true);
    g.SetText(5, 6, QStringLiteral("STOC ANTERIOR"));
    g.Domeniu(2, 7, 5, 7).Uneste();                            // merged down, one line
    g.SetText(5, 7, QStringLiteral("STOC CURENT"));
    g.Domeniu(3, 1, 3, 2).Uneste();                            // merged across: left alone
    g.SetText(3, 1, QStringLiteral("Un titlu peste doua coloane, foarte lung"));
    for (int c = 1; c < g.Coloane(); ++c) g.SetLatimeColoana(c, 30);
    g.SetLatimeColoana(4, 60);
    g.SetLatimeColoana(5, 0);

    EXPECT_EQ(g.LatimeNecesara(3, {0}), fm.horizontalAdvance(QStringLiteral("Stoc Anterior")) + 7);
    EXPECT_EQ(g.LatimeNecesara(6, {5}), fm.horizontalAdvance(QStringLiteral("ANTERIOR")) + 7);
    EXPECT_EQ(g.LatimeNecesara(1, {3}), 0);
    EXPECT_EQ(g.LatimeNecesara(7, {5}), fm.horizontalAdvance(QStringLiteral("STOC CURENT")) + 7);
    EXPECT_EQ(g.LatimeNecesara(4, {3, 5}), 0); // nothing written there

    g.LargesteColoane({0, 3, 5});
    EXPECT_EQ(g.LatimeColoana(3), fm.horizontalAdvance(QStringLiteral("Stoc Anterior")) + 7);
    EXPECT_EQ(g.LatimeColoana(4), 60);  // never narrower
    EXPECT_EQ(g.LatimeColoana(5), 0);   // hidden stays hidden
    EXPECT_EQ(g.LatimeColoana(6), fm.horizontalAdvance(QStringLiteral("ANTERIOR")) + 7);
    EXPECT_EQ(g.LatimeColoana(7), fm.horizontalAdvance(QStringLiteral("STOC CURENT")) + 7);
    EXPECT_EQ(g.LatimeColoana(1), 30);
    EXPECT_EQ(g.LatimeColoana(2), 30);

    // Only the columns named; the data rows when asked for them.
    g.SetLatimeColoana(3, 30);
    g.LargesteColoane({7, 8, 9}, {2});
    EXPECT_EQ(g.LatimeColoana(2), fm.horizontalAdvance(QStringLiteral("Revista B")) + 7);
    EXPECT_EQ(g.LatimeColoana(3), 30);
}

// A name column widened on the screen to its longest name keeps its width on paper,
// where its names wrap: the printed pages are those of the narrower column, and every
// line of a name is within it. A width set anew is the paper's too.
TEST_F(GridTest, ANameColumnWidensOnTheScreenAndKeepsItsWidthOnPaper)
{
    const QString lung = QStringLiteral("Biblioteca Practica a Micului Antreprenor Roman - Volumul II");
    g.SetText(8, 2, lung);
    for (int c = 1; c < g.Coloane(); ++c) g.SetLatimeColoana(c, 60);
    g.SetLatimeColoana(2, 120);
    g.Pagina().ColoaneIncadrate = {2};
    g.Pagina().LaLatimePaginii = true;
    const double scara = g.ScaraTiparire();
    const int inaltime = g.InaltimeRand(8);

    g.LargestePeEcran(2, {7, 8, 9});
    EXPECT_EQ(g.LatimeColoana(2), g.LatimeNecesara(2, {8}));
    EXPECT_GT(g.LatimeColoana(2), 120);
    EXPECT_EQ(g.LatimeTiparita(2), 120);
    EXPECT_EQ(g.InaltimeRand(8), inaltime);       // one line on the screen
    EXPECT_EQ(g.ScaraTiparire(), scara);          // paper as before
    TiparireInregistrata tip;
    std::vector<LucrareDesenata> lucrari;
    InregistreazaTexte(tip, lucrari);
    ASSERT_TRUE(g.Tipareste());
    ASSERT_EQ(lucrari.size(), 1u);
    EXPECT_LE(LatimeMaximaBucati(lucrari[0], {lung}), 120 * scara);
    EXPECT_EQ(lucrari[0].Text(0).simplified().count(lung), 1);
    // Widened again, paper keeps the first width; a width set from code is both.
    g.SetText(9, 2, lung + QStringLiteral(", Editia a Doua"));
    g.LargestePeEcran(2, {9});
    EXPECT_EQ(g.LatimeTiparita(2), 120);
    g.SetLatimeColoana(2, 90);
    EXPECT_EQ(g.LatimeTiparita(2), 90);
    g.SetLatimeColoana(2, 0);
    EXPECT_EQ(g.LatimeTiparita(2), 0);
}

// --- A command while a cell is typed but not left --------------------------------------------

namespace {

// A window of a grid, a save button and a save shortcut, as the working windows have.
struct FereastraCuGrid {
    QWidget w;
    Grid *g = new Grid(&w);
    QPushButton *salveaza = new QPushButton(QStringLiteral("Save"), &w);
    QAction *scurtatura = new QAction(&w);
    QStringList jurnal;
    bool refuza = false;

    FereastraCuGrid()
    {
        auto *l = new QVBoxLayout(&w);
        l->addWidget(salveaza);
        l->addWidget(g, 1);
        scurtatura->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        w.addAction(scurtatura);
        g->SetRanduri(4);
        g->SetColoane(4);
        QObject::connect(g, &Grid::DupaEditare, [this](int r, int c) { jurnal << QStringLiteral("dupa %1,%2").arg(r).arg(c); });
        QObject::connect(g, &Grid::ParasesteCelula, [this](int r, int c, int rn, int cn, bool &anuleaza) {
            jurnal << QStringLiteral("paraseste %1,%2->%3,%4 %5").arg(r).arg(c).arg(rn).arg(cn).arg(g->Text(r, c));
            anuleaza = refuza;
        });
        QObject::connect(salveaza, &QPushButton::clicked, [this] { jurnal << QStringLiteral("salvare ") + g->Text(1, 2); });
        QObject::connect(scurtatura, &QAction::triggered, [this] { jurnal << QStringLiteral("scurtatura ") + g->Text(1, 2); });
        w.resize(400, 300);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

} // namespace

// --- Numbers shown whole ------------------------------------------------------------

namespace {

// A grid of 5 rows and 4 columns 70 pixels wide (column 3 hidden), as the report
// windows lay out their amount columns.
struct GridSume {
    Grid g;
    GridSume()
    {
        g.SetRanduri(5);
        g.SetColoane(5);
        for (int c = 1; c < 5; ++c) g.SetLatimeColoana(c, 70);
        g.SetLatimeColoana(3, 0);
    }
    QStringList Taiate() const { return CelulePrescurtate(g, EsteNumarTest); }
};

} // namespace

TEST(GridComanda, AClickAShortcutOrClosingLeavesTheTypedCellFirst)
{
    DialoguriScriptate d;
    enum Comanda { Clic, Scurtatura, Inchidere };
    struct Caz {
        const char *nume;
        Comanda comanda;
        bool refuza;
        QStringList jurnal;
        bool inchisa;
    } cazuri[] = {
        {"click", Clic, false, {"dupa 1,2", "paraseste 1,2->1,2 12", "salvare 12"}, false},
        {"click refused", Clic, true, {"dupa 1,2", "paraseste 1,2->1,2 12"}, false},
        {"shortcut", Scurtatura, false, {"dupa 1,2", "paraseste 1,2->1,2 12", "scurtatura 12"}, false},
        {"shortcut refused", Scurtatura, true, {"dupa 1,2", "paraseste 1,2->1,2 12"}, false},
        {"closing", Inchidere, false, {"dupa 1,2", "paraseste 1,2->1,2 12"}, true},
        {"closing refused", Inchidere, true, {"dupa 1,2", "paraseste 1,2->1,2 12"}, false},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        FereastraCuGrid f;
        ClicPeCelula(*f.g, 1, 2);
        f.refuza = c.refuza;
        f.jurnal.clear();
        TasteazaInGrid(*f.g, QStringLiteral("12"));
        ASSERT_TRUE(f.g->EditareDeschisa());
        switch (c.comanda) {
        case Clic: QTest::mouseClick(f.salveaza, Qt::LeftButton); break;
        case Scurtatura: QTest::keyClick(TintaTaste(*f.g), Qt::Key_S, Qt::ControlModifier); break;
        case Inchidere: f.w.close(); break;
        }
        QApplication::processEvents();
        EXPECT_EQ(f.jurnal, c.jurnal);
        EXPECT_EQ(f.w.isVisible(), !c.inchisa);
        // Refused: the cell keeps the cursor and is still to be left; accepted: it was left.
        EXPECT_EQ(f.g->EditareNeparasita(), c.refuza);
        EXPECT_EQ(f.g->RandActiv(), 1);
        EXPECT_EQ(f.g->ColoanaActiva(), 2);
        if (c.refuza) EXPECT_TRUE(f.g->hasFocus());
    }
}

TEST(GridComanda, ACellNotChangedOrAlreadyLeftIsNotLeftAgain)
{
    DialoguriScriptate d;
    FereastraCuGrid f;
    ClicPeCelula(*f.g, 1, 2);
    f.jurnal.clear();
    QTest::mouseClick(f.salveaza, Qt::LeftButton);
    EXPECT_EQ(f.jurnal, QStringList{"salvare "});
    // Typed and left with Enter: the click finds nothing to leave.
    f.jurnal.clear();
    ClicPeCelula(*f.g, 1, 2);
    TasteazaInGrid(*f.g, QStringLiteral("5\n"));
    QTest::mouseClick(f.salveaza, Qt::LeftButton);
    EXPECT_EQ(f.jurnal, (QStringList{"dupa 1,2", "paraseste 1,2->1,3 5", "salvare 5"}));
}

// --- Enter down a column; keys in a read-only cell ------------------------------------------

// Enter along the row: on to the next cell that takes typing, over a read-only cell, a
// tick cell and a hidden column, on the next row after the row's end; Shift+Enter back
// the same way; past the last such cell it goes on as Tab, and a grid that takes no
// typing is walked as by Tab.
TEST(GridEnter, AlongTheRowToTheNextCellThatTakesTyping)
{
    DialoguriScriptate d;
    Grid g;
    g.SetRanduri(4);
    g.SetColoane(6);
    g.BlocheazaColoana(2);
    g.SetTip(3, Grid::TipBifa);
    g.SetLatimeColoana(5, 0);
    g.BlocheazaCelula(3, 4);
    auto enter = [&g](Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&g, Qt::Key_Return, m); };
    auto la = [&g] { return QString::number(g.RandActiv()) + u',' + QString::number(g.ColoanaActiva()); };
    g.SetCelulaCurenta(1, 1);
    const QStringList inainte = {"1,4", "2,1", "2,4", "3,1"};
    for (const QString &c : inainte) {
        enter();
        EXPECT_EQ(la(), c);
    }
    // Row 3's cell 4 is locked: the last cell that takes typing is 3,1; after it, Tab's way.
    enter();
    EXPECT_EQ(la(), QStringLiteral("3,2"));
    g.SetCelulaCurenta(3, 1);
    for (const QString &c : {QStringLiteral("2,4"), QStringLiteral("2,1"), QStringLiteral("1,4"), QStringLiteral("1,1")}) {
        enter(Qt::ShiftModifier);
        EXPECT_EQ(la(), c);
    }
    // Typed and Enter twice: both values kept, nothing refused.
    g.SetCelulaCurenta(1, 4);
    QTest::keyClicks(&g, QStringLiteral("7"));
    QTest::keyClick(g.Editor(), Qt::Key_Return);
    QTest::keyClicks(&g, QStringLiteral("8"));
    QTest::keyClick(g.Editor(), Qt::Key_Return);
    EXPECT_EQ(g.Text(1, 4), QStringLiteral("7"));
    EXPECT_EQ(g.Text(2, 1), QStringLiteral("8"));
    EXPECT_TRUE(d.Mesaje.empty());
    // Read-only throughout: Enter moves as Tab.
    g.SetDoarCitire(true);
    g.SetCelulaCurenta(1, 1);
    enter();
    EXPECT_EQ(la(), QStringLiteral("1,2"));
}

// Shift, Ctrl and Alt pressed alone while a cell is typed into leave the edit open.
TEST(GridEnter, AModifierAloneKeepsTheEditOpen)
{
    Grid g;
    g.SetRanduri(3);
    g.SetColoane(3);
    g.SetCelulaCurenta(1, 1);
    QTest::keyClicks(&g, QStringLiteral("o"));
    ASSERT_TRUE(g.EditareDeschisa());
    for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_CapsLock}) {
        ASSERT_TRUE(g.EditareDeschisa()) << k;
        QWidget *editor = g.Editor();
        QTest::sendKeyEvent(QTest::Press, editor, k, QString(), Qt::NoModifier);
        EXPECT_EQ(g.Editor(), editor) << k;
        if (g.Editor() == editor) QTest::sendKeyEvent(QTest::Release, editor, k, QString(), Qt::NoModifier);
    }
    ASSERT_TRUE(g.EditareDeschisa());
    QTest::keyClick(g.Editor(), 'P', Qt::ShiftModifier);
    QTest::keyClick(g.Editor(), Qt::Key_Return);
    EXPECT_EQ(g.Text(1, 1), QStringLiteral("oP"));
}

// Enter that finds no further cell to fill (the column's last one going down, the grid's
// last one along the rows) stays, and the figure typed next is told, never written over
// the value typed last; a click on the cell or an arrow back to it lets it be retyped.
TEST(GridEnter, PastTheLastCellTheNextFigureIsToldNotTypedOverTheLast)
{
    DialoguriScriptate d;
    const QString spus =
        QStringLiteral("Nu mai urmeaza nici o celula de completat. Alegeti cu mouse-ul sau cu sagetile celula pe care vreti sa o modificati.");
    for (const bool inJos : {true, false}) {
        SCOPED_TRACE(inJos ? "down the column" : "along the rows");
        d.Mesaje.clear();
        Grid g;
        g.SetRanduri(3);
        g.SetColoane(3);
        g.SetEnterInJos(inJos);
        g.resize(300, 200);
        g.show();
        const int r0 = inJos ? 1 : 2, c0 = inJos ? 2 : 1;  // the cell before the last one
        g.SetCelulaCurenta(r0, c0);
        QTest::keyClicks(&g, QStringLiteral("7"));
        QTest::keyClick(g.Editor(), Qt::Key_Return);
        QTest::keyClicks(&g, QStringLiteral("8"));
        QTest::keyClick(g.Editor(), Qt::Key_Return);
        EXPECT_EQ(g.RandActiv(), 2);
        EXPECT_EQ(g.ColoanaActiva(), 2);
        QTest::keyClicks(&g, QStringLiteral("9"));
        EXPECT_FALSE(g.EditareDeschisa());
        EXPECT_EQ(g.Text(r0, c0), QStringLiteral("7"));
        EXPECT_EQ(g.Text(2, 2), QStringLiteral("8"));
        EXPECT_EQ(d.TexteMesaje(), QStringList{spus});
        // Chosen again, by an arrow away and back, the cell takes the clerk's figure.
        QTest::keyClick(&g, Qt::Key_Up);
        QTest::keyClick(&g, Qt::Key_Down);
        QTest::keyClicks(&g, QStringLiteral("6"));
        QTest::keyClick(g.Editor(), Qt::Key_Return);
        EXPECT_EQ(g.Text(2, 2), QStringLiteral("6"));
        // And by a click on it.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, g.DreptunghiCelula(2, 2).center());
        QTest::keyClicks(&g, QStringLiteral("5"));
        QTest::keyClick(g.Editor(), Qt::Key_Return);
        EXPECT_EQ(g.Text(2, 2), QStringLiteral("5"));
        EXPECT_EQ(d.Mesaje.size(), 1u);
    }
}

TEST_F(GridTest, EnterInJosMergePeColoanaLaUrmatoareaCelulaCarePrimesteScris)
{
    g.BlocheazaCelula(8, 6);
    g.SetEnterInJos(true);
    g.SetCelulaCurenta(7, 6);
    g.SimuleazaTasta(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    g.SimuleazaTasta(Qt::Key_Return);
    EXPECT_EQ(g.Text(7, 6), "5");
    EXPECT_EQ(g.RandActiv(), 9);   // over the locked cell of row 8
    EXPECT_EQ(g.ColoanaActiva(), 6);
    g.SimuleazaTasta(Qt::Key_Return);   // nothing below: it stays
    EXPECT_EQ(g.RandActiv(), 9);
    g.SimuleazaTasta(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(g.RandActiv(), 7);
}

TEST_F(GridTest, OTastaInCelulaBlocataSeSpune)
{
    g.BlocheazaColoana(3);
    g.SetCelulaCurenta(7, 3);
    g.SimuleazaTasta(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_FALSE(g.EditareDeschisa());
    EXPECT_EQ(g.Text(7, 3), "Z");
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Aceasta celula nu se poate modifica."});
    // Keys that type nothing say nothing.
    g.SimuleazaTasta(Qt::Key_Right);
    g.SimuleazaTasta(Qt::Key_F2);
    EXPECT_EQ(d.Mesaje.size(), 1u);
}

// --- A pasted value the cell does not take -----------------------------------------------------

TEST_F(GridTest, OValoareLipitaCareNuIncapeSeRefuzaCuMesajSiNuSeTaie)
{
    g.SetDoarCifre(6, true);
    g.SetLungimeMaxima(6, 5);
    g.SetLungimeMaxima(2, 10);
    g.SetText(0, 6, QStringLiteral("LIBRAR"));
    struct Caz {
        int coloana;
        const char *lipit;
        const char *ramas;
        const char *mesaj;
    } cazuri[] = {
        {6, "123456", "", "Valoarea \"123456\" nu a fost lipita in randul 7, coloana LIBRAR: celula nu o primeste "
                          "(prea lunga sau nepotrivita)."},
        {6, "12a", "", "Valoarea \"12a\" nu a fost lipita in randul 7, coloana LIBRAR: celula nu o primeste "
                       "(prea lunga sau nepotrivita)."},
        {6, "12345", "12345", nullptr},
        {2, "Publicatie lunga", "Ziarul A", "Valoarea \"Publicatie lunga\" nu a fost lipita in randul 7, coloana 2: "
                                            "celula nu o primeste (prea lunga sau nepotrivita)."},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.lipit);
        d.Mesaje.clear();
        g.SetCelulaCurenta(7, c.coloana);
        g.LipesteText(QString::fromLatin1(c.lipit));
        EXPECT_EQ(g.Text(7, c.coloana), QString::fromLatin1(c.ramas));
        EXPECT_EQ(d.TexteMesaje(), c.mesaj ? QStringList{QString::fromLatin1(c.mesaj)} : QStringList{});
    }
    // Several refused: one message naming the first and counting the others.
    d.Mesaje.clear();
    g.SetCelulaCurenta(7, 6);
    g.LipesteText(QStringLiteral("999999\n7\nabc"));
    EXPECT_EQ(g.Text(8, 6), "7");
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.endsWith(QStringLiteral("Alte valori nelipite: 1.")));
}

TEST(GridNumere, AnAmountOrQuantityWidensItsColumnWhateverPutItThere)
{
    struct Caz {
        const char *cum;
        std::function<void(Grid &)> fa;
    };
    const Caz cazuri[] = {
        {"written from code", [](Grid &g) { g.SetText(2, 1, QStringLiteral("123456.78  ")); }},
        {"written while filling", [](Grid &g) {
             UmplereGrid u(g);
             g.SetRedesenare(false);
             g.SetText(2, 1, QStringLiteral("255844.68"));
             g.SetRedesenare(true);
         }},
        {"a row added from text", [](Grid &g) { g.AdaugaRand(QStringLiteral("\t\t-1234567.50")); }},
        {"made bold and larger after", [](Grid &g) {
             g.SetText(2, 1, QStringLiteral("12345.67"));
             g.SetAldin(2, 1, true);
             g.Domeniu(2, 1, 2, 1).SetMarimeFont(14);
         }},
        {"given a format after", [](Grid &g) {
             g.SetText(2, 2, QStringLiteral("123456789"));
             g.SetFormat(2, QStringLiteral("###,###"));
         }},
        {"a narrower width set after", [](Grid &g) {
             g.SetText(1, 4, QStringLiteral("99999"));
             g.SetLatimeColoana(4, 12);
         }},
        {"a larger font for the grid", [](Grid &g) {
             g.SetText(2, 1, QStringLiteral("1234.56"));
             QFont f = g.FontImplicit();
             f.setPointSize(20);
             g.SetFontImplicit(f);
         }},
        {"a merge undone", [](Grid &g) {
             g.Domeniu(2, 1, 2, 2).Uneste();
             g.SetText(2, 1, QStringLiteral("123456789.12"));
             g.Domeniu(2, 1, 2, 2).Desparte();
         }},
        {"typed by the user", [](Grid &g) { g.SimuleazaScriere(2, 2, QStringLiteral("987654321.12")); }},
        {"pasted", [](Grid &g) {
             g.SetCelulaCurenta(3, 1);
             g.LipesteText(QStringLiteral("123456789.55\t7654321.25"));
         }},
    };
    for (const Caz &c : cazuri) {
        GridSume s;
        c.fa(s.g);
        EXPECT_EQ(s.Taiate(), QStringList()) << c.cum;
        EXPECT_EQ(s.g.LatimeColoana(3), 0) << c.cum; // a hidden column stays hidden
    }
}

TEST(GridNumere, OnlyNumbersWidenAndWidthsOnlyGrow)
{
    GridSume s;
    Grid &g = s.g;
    g.SetText(1, 1, QStringLiteral("Chiosc Gara de Nord, intrarea principala"));
    g.SetText(1, 2, QStringLiteral("12.50"));
    g.SetText(1, 3, QStringLiteral("123456789012.00"));
    g.Domeniu(2, 4, 2, 4).Uneste(); // a single cell is not a range
    g.Domeniu(3, 1, 3, 2).Uneste();
    g.SetText(3, 1, QStringLiteral("123456789012.00")); // its range decides
    EXPECT_EQ(g.LatimeColoana(1), 70);
    EXPECT_EQ(g.LatimeColoana(2), 70);
    EXPECT_EQ(g.LatimeColoana(3), 0);
    g.SetText(4, 2, QStringLiteral("123456789.00"));
    const int lata = g.LatimeColoana(2);
    EXPECT_GT(lata, 70);
    g.SetText(4, 2, QStringLiteral("1.00"));
    EXPECT_EQ(g.LatimeColoana(2), lata);
}

// While a grid is filled its numbers are measured together at the end (or when a
// width is first read); the widths must come out as if each number had been measured
// when it was written, whatever happened to it before the fill ended.
TEST(GridNumere, AFillWidensAsIfEachNumberWereMeasuredWhenWritten)
{
    struct Caz {
        const char *cum;
        std::function<void(Grid &)> fa;
    };
    const Caz cazuri[] = {
        {"overwritten by a shorter number", [](Grid &g) {
             g.SetText(2, 1, QStringLiteral("123456789.12"));
             g.SetText(2, 1, QStringLiteral("1"));
         }},
        {"cleared", [](Grid &g) {
             g.SetText(2, 2, QStringLiteral("987654321.55"));
             g.Domeniu(2, 2, 2, 2).GolesteText();
         }},
        {"the whole row emptied", [](Grid &g) {
             g.AdaugaRand(QStringLiteral("123456789\t\t\t7654321.25"));
             g.Domeniu(g.Randuri() - 1, 1, g.Randuri() - 1, 4).Goleste();
         }},
        {"rows removed and inserted", [](Grid &g) {
             g.AdaugaRand(QStringLiteral("1234567890.5\t12"));
             g.AdaugaRand(QStringLiteral("7\t98765432.25"));
             g.InsereazaRanduri(2, 3);
             g.StergeRanduri(1, g.Randuri() - 1);
         }},
        {"a smaller font, then a shorter number", [](Grid &g) {
             g.SetText(2, 1, QStringLiteral("12345678.25"));
             g.Domeniu(2, 1, 2, 1).SetMarimeFont(20);
             g.Domeniu(2, 1, 2, 1).SetMarimeFont(6);
         }},
        {"bold after", [](Grid &g) {
             g.SetText(1, 2, QStringLiteral("99999999"));
             g.SetAldin(1, 2, true);
         }},
        {"wrapped after", [](Grid &g) {
             g.SetText(2, 4, QStringLiteral("1,234,567 89"));
             g.Domeniu(2, 4, 2, 4).SetIncadrare(true);
         }},
        {"a merged range whose first cell takes over", [](Grid &g) {
             g.Domeniu(1, 4, 3, 4).Uneste();
             g.SetText(2, 4, QStringLiteral("88888888.88"));
             g.SetText(1, 4, QStringLiteral("1"));
         }},
        {"a merge across columns undone by one down a column", [](Grid &g) {
             g.Domeniu(2, 1, 2, 2).Uneste();
             g.SetText(2, 2, QStringLiteral("55555555.5"));
             g.SetText(4, 1, QStringLiteral("66666666.25"));
             g.Domeniu(1, 2, 2, 2).Uneste();
             g.SetText(4, 1, QStringLiteral("6"));
         }},
        {"a format, then a shorter text", [](Grid &g) {
             g.SetText(3, 2, QStringLiteral("1234567890"));
             g.SetFormat(2, QStringLiteral("###,###"));
             g.SetText(3, 2, QStringLiteral("5"));
         }},
        {"a width read halfway", [](Grid &g) {
             g.SetText(2, 1, QStringLiteral("4444444.44"));
             EXPECT_GT(g.LatimeColoana(1), 70);
             g.SetText(2, 1, QStringLiteral("4"));
             g.SetText(3, 1, QStringLiteral("12345678901.5"));
         }},
        {"a hidden column shown, then narrowed", [](Grid &g) {
             g.SetText(2, 3, QStringLiteral("765432109.5"));
             g.SetLatimeColoana(3, 40);
             g.SetText(2, 3, QStringLiteral("3"));
             g.SetLatimeColoana(3, 10);
         }},
        {"the grid's font changed", [](Grid &g) {
             g.SetText(1, 1, QStringLiteral("31415926.53"));
             QFont f = g.FontImplicit();
             f.setPointSize(16);
             g.SetFontImplicit(f);
             g.SetText(1, 1, QStringLiteral("2"));
         }},
        {"rows added from their fields", [](Grid &g) {
             g.AdaugaRandCampuri({QStringLiteral("1"), QStringLiteral("22222222.5"), QString(), QStringLiteral("333")});
             g.AdaugaRandCampuri({QStringLiteral("-1234567"), QString(), QString(), QStringLiteral("4,444,444"), QStringLiteral("9")});
         }},
        {"numbers held as numbers, overwritten and formatted", [](Grid &g) {
             g.SetNumar(2, 1, 123456789012LL);
             g.SetNumar(2, 1, 4);
             g.SetNumar(3, 2, -98765432);
             g.SetFormat(2, QStringLiteral("###,###"));
             g.AdaugaRandValori({Grid::Camp::Numar(7), Grid::Camp::Numar(5555555555LL), Grid::Camp(QStringLiteral("x")),
                                 Grid::Camp::Numar(66666666)});
             g.SetText(g.Randuri() - 1, 2, QStringLiteral("1"));
         }},
        {"a number in a merged range and in bold", [](Grid &g) {
             g.Domeniu(1, 4, 2, 4).Uneste();
             g.SetNumar(2, 4, 777777777);
             g.SetNumar(3, 1, 31415926);
             g.SetAldin(3, 1, true);
         }},
    };
    for (const Caz &c : cazuri) {
        GridSume pePas, laUmplere;
        c.fa(pePas.g);
        {
            UmplereGrid u(laUmplere.g);
            laUmplere.g.SetRedesenare(false);
            c.fa(laUmplere.g);
            laUmplere.g.SetRedesenare(true);
        }
        ASSERT_EQ(laUmplere.g.Randuri(), pePas.g.Randuri()) << c.cum;
        for (int col = 0; col < pePas.g.Coloane(); ++col)
            EXPECT_EQ(laUmplere.g.LatimeColoana(col), pePas.g.LatimeColoana(col)) << c.cum << ", column " << col;
        EXPECT_EQ(laUmplere.Taiate(), QStringList()) << c.cum;
    }
}

// A whole number written as a number (SetNumar, a row's number fields) is in every
// respect the cell its digits written as text would be: what reads back, its value, what
// shows through a format, the column's width, what is copied and printed, the
// notifications, and a later write of the same figure either way changes nothing.
TEST(GridNumere, AWholeNumberHeldAsANumberIsItsDigitsAsText)
{
    const qint64 cazuri[] = {0, 1, 7, -42, 1234567, 9007199254740993LL, std::numeric_limits<qint64>::min(),
                             std::numeric_limits<qint64>::max()};
    for (const qint64 n : cazuri) {
        const QString cifre = QString::number(n);
        GridSume text, numar;
        for (GridSume *s : {&text, &numar}) {
            s->g.SetFormat(2, QStringLiteral("###,###"));
            s->g.SetTip(4, Grid::TipBifa);
        }
        Jurnal jt(text.g), jn(numar.g);
        text.g.SetText(1, 1, cifre);
        numar.g.SetNumar(1, 1, n);
        text.g.SetText(1, 2, cifre);
        numar.g.SetNumar(1, 2, n);
        text.g.SetText(2, 4, cifre);
        numar.g.SetNumar(2, 4, n);
        text.g.AdaugaRand(cifre + QLatin1Char('\t') + cifre + QStringLiteral("\tz"));
        numar.g.AdaugaRandValori({Grid::Camp::Numar(n), Grid::Camp::Numar(n), Grid::Camp(QStringLiteral("z"))});
        {
            UmplereGrid u(text.g), v(numar.g);
            text.g.AdaugaRandCampuri({cifre, QString(), QString(), cifre});
            numar.g.AdaugaRandValori({Grid::Camp::Numar(n), Grid::Camp(), Grid::Camp(), Grid::Camp::Numar(n)});
        }
        ASSERT_EQ(numar.g.Randuri(), text.g.Randuri()) << n;
        for (int r = 0; r < text.g.Randuri(); ++r)
            for (int c = 0; c < text.g.Coloane(); ++c) {
                EXPECT_EQ(numar.g.Text(r, c), text.g.Text(r, c)) << n << " " << r << "," << c;
                EXPECT_EQ(numar.g.TextAfisat(r, c), text.g.TextAfisat(r, c)) << n << " " << r << "," << c;
                EXPECT_EQ(numar.g.Valoare(r, c), text.g.Valoare(r, c)) << n << " " << r << "," << c;
                EXPECT_EQ(numar.g.ValoareIntreaga(r, c), text.g.ValoareIntreaga(r, c)) << n << " " << r << "," << c;
            }
        for (int c = 0; c < text.g.Coloane(); ++c) EXPECT_EQ(numar.g.LatimeColoana(c), text.g.LatimeColoana(c)) << n << " " << c;
        EXPECT_EQ(jn.e, jt.e) << n;
        EXPECT_EQ(numar.g.RanduriSchimbateDupa(0), text.g.RanduriSchimbateDupa(0)) << n;
        for (GridSume *s : {&text, &numar}) s->g.SelecteazaDomeniu(1, 1, s->g.Randuri() - 1, 4);
        EXPECT_EQ(numar.g.TextSelectie(), text.g.TextSelectie()) << n;
        QImage paginaText(900, 1200, QImage::Format_RGB32), paginaNumar(900, 1200, QImage::Format_RGB32);
        for (auto [g, img] : {std::pair{&text.g, &paginaText}, std::pair{&numar.g, &paginaNumar}}) {
            img->fill(Qt::white);
            QPainter p(img);
            g->DeseneazaPagina(p, 0);
        }
        EXPECT_TRUE(paginaNumar == paginaText) << n;

        // The same figure again, as text on the number or as a number on the text: no change.
        const quint64 semnText = text.g.Semn(), semnNumar = numar.g.Semn();
        jt.Goleste();
        jn.Goleste();
        numar.g.SetText(1, 1, cifre);
        text.g.SetNumar(1, 1, n);
        EXPECT_EQ(jn.e, QStringList()) << n;
        EXPECT_EQ(jt.e, QStringList()) << n;
        EXPECT_EQ(numar.g.Semn(), semnNumar) << n;
        EXPECT_EQ(text.g.Semn(), semnText) << n;
        // Typed over, cleared, pasted: as over the text.
        for (GridSume *s : {&text, &numar}) {
            s->g.SimuleazaScriere(1, 1, QStringLiteral("5"));
            s->g.SetCelulaCurenta(1, 2);
            s->g.SimuleazaTasta(Qt::Key_Delete);
            s->g.SetCelulaCurenta(2, 1);
            s->g.LipesteText(cifre);
        }
        for (int r = 1; r < text.g.Randuri(); ++r)
            for (int c = 1; c < text.g.Coloane(); ++c) EXPECT_EQ(numar.g.Text(r, c), text.g.Text(r, c)) << n << " " << r << "," << c;
    }
}

TEST(GridNumere, ARowFromItsFieldsIsTheRowFromItsText)
{
    const QStringList campuri = {QStringLiteral("7"), QString(), QStringLiteral("Ziarul A"), QStringLiteral("12.50"),
                                 QStringLiteral("dincolo"), QStringLiteral("si mai departe")};
    Grid dinText, dinCampuri;
    for (Grid *g : {&dinText, &dinCampuri}) {
        g->SetColoane(5);
        g->SetRanduri(2);
        g->RezervaRanduri(10);
    }
    int schimbari = 0;
    QObject::connect(&dinCampuri, &Grid::ContinutSchimbat, [&] { ++schimbari; });
    EXPECT_EQ(dinText.AdaugaRand(campuri.join(QLatin1Char('\t'))), 2);
    EXPECT_EQ(dinCampuri.AdaugaRandCampuri(campuri), 2);
    EXPECT_EQ(schimbari, 1);
    EXPECT_EQ(dinCampuri.AdaugaRandCampuri({QString(), QString()}), 3);
    EXPECT_EQ(schimbari, 1); // an empty row changes nothing shown
    ASSERT_EQ(dinCampuri.Randuri(), 4);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(dinCampuri.Text(2, c), dinText.Text(2, c)) << c;
        EXPECT_EQ(dinCampuri.Text(3, c), QString()) << c;
    }
}

TEST(GridNumere, TheAmountPrintsWholeOnPaper)
{
    // The TOTAL of a day, right-aligned in a 75-pixel column: on the printed page
    // its first digit stands inside the cell, not cut at the cell's left edge.
    GridSume s;
    Grid &g = s.g;
    g.SetLatimeColoana(1, 75);
    g.SetAliniereColoana(1, Grid::DreaptaCentru);
    g.SetText(2, 1, QStringLiteral("255844.68  "));
    ASSERT_EQ(g.Paginare().size(), 1);
    QImage pagina(900, 1200, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        QPainter p(&pagina);
        g.DeseneazaPagina(p, 0);
    }
    const int x0 = qRound(g.Pagina().MargineStanga * 96 / 2.54);
    const int y0 = qRound(g.Pagina().MargineSus * 96 / 2.54) + g.InaltimeRand(1);
    int primulX = -1;
    for (int x = x0; x < x0 + g.LatimeColoana(1) && primulX < 0; ++x)
        for (int y = y0; y < y0 + g.InaltimeRand(2); ++y)
            if (qGray(pagina.pixel(x, y)) < 128) {
                primulX = x;
                break;
            }
    ASSERT_GE(primulX, 0);
    EXPECT_GE(primulX - x0, 3) << "the amount starts at the cell's edge: cut";
}

TEST(GridNumere, AColumnsTooltipShowsOverItsCells)
{
    GridSume s;
    Grid &g = s.g;
    g.SetIndiciuColoana(2, QStringLiteral("Chiosc Gara de Nord"));
    EXPECT_EQ(g.IndiciuColoana(2), QStringLiteral("Chiosc Gara de Nord"));
    EXPECT_EQ(g.IndiciuColoana(1), QString());
    EXPECT_EQ(g.IndiciuColoana(9), QString());
}

// --- Change marks ---------------------------------------------------------------------

// A mark names the rows whose texts or tags changed after it, whoever wrote them (code,
// the user's typing, Delete, a paste, a fill that raises nothing); rows added or removed
// make every cell count as changed.
TEST_F(GridTest, UnSemnArataRandurileSchimbateDupaElIndiferentCineLeASchimbat)
{
    const quint64 semn = g.Semn();
    EXPECT_TRUE(g.RanduriSchimbateDupa(semn).empty());
    g.SetText(7, 2, g.Text(7, 2));  // the same text: no change
    g.SetTag(8, 3, QString());      // the same (empty) tag
    EXPECT_TRUE(g.RanduriSchimbateDupa(semn).empty());

    g.SetTag(8, 3, QStringLiteral("41"));
    {
        UmplereGrid umplere(g);
        g.SetText(9, 4, QStringLiteral("12"));
    }
    EXPECT_EQ(g.RanduriSchimbateDupa(semn), (std::vector<int>{8, 9}));
    EXPECT_FALSE(g.StructuraSchimbataDupa(semn));

    const quint64 dupaCod = g.Semn();
    ASSERT_TRUE(g.SimuleazaScriere(7, 5, QStringLiteral("3")));
    EXPECT_EQ(g.RanduriSchimbateDupa(dupaCod), (std::vector<int>{7}));
    const quint64 dupaScriere = g.Semn();
    g.SetCelulaCurenta(9, 4);
    g.SimuleazaTasta(Qt::Key_Delete);
    EXPECT_EQ(g.Text(9, 4), QString());
    EXPECT_EQ(g.RanduriSchimbateDupa(dupaScriere), (std::vector<int>{9}));
    const quint64 dupaStergere = g.Semn();
    g.SetCelulaCurenta(8, 2);
    EXPECT_EQ(g.LipesteText(QStringLiteral("Alt nume")), 1);
    EXPECT_EQ(g.RanduriSchimbateDupa(dupaStergere), (std::vector<int>{8}));

    const quint64 inainteDeRand = g.Semn();
    g.AdaugaRand(QStringLiteral("4\tNou"));
    EXPECT_TRUE(g.StructuraSchimbataDupa(inainteDeRand));
    EXPECT_FALSE(g.StructuraSchimbataDupa(g.Semn()));
    const quint64 inainteDeStergere = g.Semn();
    g.StergeRanduri(10);
    EXPECT_TRUE(g.StructuraSchimbataDupa(inainteDeStergere));
}

// A typed text the column's check refuses is told, naming the cell, and waits in its
// editor: Enter, Tab and a click on another cell do not leave it, Escape gives the cell
// its text back, and a corrected value is taken.
TEST_F(GridTest, ATypedTextTheColumnRefusesIsToldAndKeptInItsEditor)
{
    g.show();
    g.SetText(0, 5, QStringLiteral("PRET"));
    g.SetVerificare(5, [](const QString &t) {
        bool ok = false;
        t.toDouble(&ok);
        return ok || t.isEmpty() ? QString() : QStringLiteral("nu este un numar");
    });
    const QString refuz = QStringLiteral("Valoarea \"1o\" din randul 7, coloana PRET nu este un numar. Corectati-o (Esc renunta la ea).");
    for (const char *tasta : {"\n", "\t"}) {
        SCOPED_TRACE(tasta);
        d.Mesaje.clear();
        ClicPeCelula(g, 7, 5);
        TasteazaInGrid(g, QStringLiteral("1o"));
        if (*tasta == '\n') TasteazaInGrid(g, QStringLiteral("\n"));
        else QTest::keyClick(TintaTaste(g), Qt::Key_Tab);
        EXPECT_EQ(d.TexteMesaje(), QStringList{refuz});
        ASSERT_NE(g.Editor(), nullptr);
        EXPECT_EQ(qobject_cast<QLineEdit *>(g.Editor())->text(), QStringLiteral("1o"));
        EXPECT_EQ(g.Text(7, 5), QStringLiteral("2.50"));
        EXPECT_EQ(g.ColoanaActiva(), 5);
        ClicPeCelula(g, 8, 2);
        EXPECT_EQ(g.RandActiv(), 7);
        EXPECT_EQ(d.Mesaje.size(), 2u);
        QTest::keyClick(TintaTaste(g), Qt::Key_Escape);
        EXPECT_EQ(g.Editor(), nullptr);
        EXPECT_EQ(g.Text(7, 5), QStringLiteral("2.50"));
    }
    d.Mesaje.clear();
    ClicPeCelula(g, 7, 5);
    TasteazaInGrid(g, QStringLiteral("3.5\n"));
    EXPECT_EQ(g.Text(7, 5), QStringLiteral("3.5"));
    EXPECT_TRUE(d.Mesaje.empty());
    // The window's own words for the cell.
    g.SetNumeCelula(0, 2);
    ClicPeCelula(g, 8, 5);
    TasteazaInGrid(g, QStringLiteral("x\n"));
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("Valoarea \"x\" din randul 8 (Revista B), coloana PRET nu este un numar. Corectati-o (Esc renunta la ea).")});
}

// A whole-number column takes what a person types key by key and either keeps it exactly
// or tells why not, naming the cell: a letter for a zero, a decimal, a figure too many
// and a minus where none belongs are never dropped, cut or read as the leading figures.
// A checked column (an amount) with a typing limit refuses a longer text the same way.
TEST_F(GridTest, AWholeNumberOrAnAmountIsKeptAsTypedOrToldNeverCut)
{
    g.show();
    g.SetText(0, 6, QStringLiteral("BUC"));
    g.SetText(0, 7, QStringLiteral("RETUR"));
    g.SetText(0, 5, QStringLiteral("PRET"));
    g.SetDoarCifre(6, true);
    g.SetLungimeMaxima(6, 5);
    g.SetDoarCifre(7, true, false);
    g.SetLungimeMaxima(7, 5);
    g.SetVerificare(5, [](const QString &t) {
        bool ok = false;
        t.toDouble(&ok);
        return ok || t.isEmpty() ? QString() : QStringLiteral("nu este un numar");
    });
    g.SetLungimeMaxima(5, 6);
    g.SetText(7, 6, QStringLiteral("5"));
    g.SetText(7, 7, QStringLiteral("4"));
    struct Caz {
        int coloana;
        const char *tastat;
        const char *motiv;    // nullptr: kept
        const char *pastrat;  // the cell after Enter (kept) or Escape (refused)
    } const cazuri[] = {
        {6, "3o", "nu este un numar intreg", "5"},
        {6, "o3", "nu este un numar intreg", "5"},
        {6, "3,5", "nu este un numar intreg", "5"},
        {6, "123456", "trebuie sa fie intre -9999 si 99999", "5"},
        {6, "-12345", "trebuie sa fie intre -9999 si 99999", "5"},
        {6, "99999", nullptr, "99999"},
        {6, "-9999", nullptr, "-9999"},
        {7, "-2", "trebuie sa fie intre 0 si 99999", "4"},
        {7, "12", nullptr, "12"},
        {5, "1234567", "are mai mult de 6 caractere", "2.50"},
        {5, "12.5x", "nu este un numar", "2.50"},
        {5, "1234.5", nullptr, "1234.5"},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.tastat);
        d.Mesaje.clear();
        const QString inainte = g.Text(7, c.coloana);
        ClicPeCelula(g, 7, c.coloana);
        TasteazaInGrid(g, QString::fromLatin1(c.tastat) + u'\n');
        if (!c.motiv) {
            EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
            EXPECT_EQ(g.Editor(), nullptr);
            EXPECT_EQ(g.Text(7, c.coloana), QString::fromLatin1(c.pastrat));
            continue;
        }
        EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Valoarea \"") + QString::fromLatin1(c.tastat) +
                                               QStringLiteral("\" din randul 7, coloana ") + g.Text(0, c.coloana) + u' ' +
                                               QString::fromLatin1(c.motiv) + QStringLiteral(". Corectati-o (Esc renunta la ea).")});
        auto *editor = qobject_cast<QLineEdit *>(g.Editor());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.tastat));
        EXPECT_EQ(g.Text(7, c.coloana), inainte);
        // A click on another cell does not take it either; Escape gives the old value back.
        ClicPeCelula(g, 8, 2);
        EXPECT_EQ(g.RandActiv(), 7);
        EXPECT_EQ(d.Mesaje.size(), 2u);
        QTest::keyClick(TintaTaste(g), Qt::Key_Escape);
        EXPECT_EQ(g.Editor(), nullptr);
        EXPECT_EQ(g.Text(7, c.coloana), QString::fromLatin1(c.pastrat));
    }
}

// Nor is a refused text dropped by what commits an editor without asking: a scroll of
// the grid (the editor follows its cell and shows again when it is back in view), a
// copy, a paste and a move of the active cell from the window's code.
TEST_F(GridTest, ARefusedTextIsNotDroppedByAScrollACopyAPasteOrAMoveFromCode)
{
    g.resize(400, 160);
    g.show();
    for (int i = 0; i < 30; ++i) g.AdaugaRand(QStringLiteral("9\tX\tX\t1\t1"));
    g.SetVerificare(5, [](const QString &t) {
        bool ok = false;
        t.toDouble(&ok);
        return ok || t.isEmpty() ? QString() : QStringLiteral("nu este un numar");
    });
    const struct {
        const char *ce;
        std::function<void()> fa;
    } cazuri[] = {
        {"a scroll away and back", [&] {
             g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
             QApplication::processEvents();
             g.verticalScrollBar()->setValue(0);
         }},
        {"a copy", [&] { g.Copiaza(); }},
        {"a paste", [&] { g.LipesteText(QStringLiteral("4")); }},
        {"a move from code", [&] { g.SetCelulaCurenta(9, 2); }},
    };
    for (const auto &c : cazuri) {
        SCOPED_TRACE(c.ce);
        ClicPeCelula(g, 7, 5);
        TasteazaInGrid(g, QStringLiteral("1o"));
        c.fa();
        QApplication::processEvents();
        auto *editor = qobject_cast<QLineEdit *>(g.Editor());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("1o"));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(g.Text(7, 5), QStringLiteral("2.50"));
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(g.Editor(), nullptr);
    }
    EXPECT_EQ(g.Text(7, 5) + u' ' + g.Text(7, 4), QStringLiteral("2.50 120"));
}

// A cell the window keeps as it is refuses a typed key, Delete, a double click and a
// paste with the window's reason; its neighbours take them.
TEST_F(GridTest, ACellTheWindowKeepsRefusesEveryChangeWithItsReason)
{
    g.show();
    g.SetRefuzModificare([](int r, int c) { return r == 8 && c == 4 ? QStringLiteral("Linia este facturata.") : QString(); });
    const QStringList motiv{QStringLiteral("Linia este facturata.")};
    struct Caz {
        const char *ce;
        std::function<void()> fa;
    } cazuri[] = {
        {"a key", [&] { TasteazaInGrid(g, QStringLiteral("9")); }},
        {"Delete", [&] { QTest::keyClick(&g, Qt::Key_Delete); }},
        {"a double click", [&] { QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, g.DreptunghiCelula(8, 4).center()); }},
        {"a paste over it and its neighbour", [&] { g.LipesteText(QStringLiteral("5\n6")); }},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.ce);
        d.Mesaje.clear();
        ClicPeCelula(g, 8, 4);
        c.fa();
        EXPECT_EQ(d.TexteMesaje(), motiv);
        EXPECT_EQ(g.Editor(), nullptr);
        EXPECT_EQ(g.Text(8, 4), QStringLiteral("7"));
    }
    EXPECT_EQ(g.Text(9, 4), QStringLiteral("6")); // the paste's other cell
    d.Mesaje.clear();
    ClicPeCelula(g, 7, 4);
    TasteazaInGrid(g, QStringLiteral("121\n"));
    EXPECT_EQ(g.Text(7, 4), QStringLiteral("121"));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST(GridTiparire, EveryRowLineShowsOnAPageBroughtToTheSheetsWidth)
{
    // A grid wider than the sheet prints scaled down: each line between rows, a pixel
    // of the grid, still takes a pixel of the page at any scale, never rounded away.
    for (const int latime : {180, 230, 300}) {
        SCOPED_TRACE(latime);
        Grid g;
        g.SetRanduri(31);
        g.SetColoane(5);
        for (int c = 1; c < 5; ++c) g.SetLatimeColoana(c, latime);
        for (int r = 1; r < 31; ++r) g.SetInaltimeRand(r, 17 + r % 3);
        g.Domeniu(1, 1, 30, 4).SetMargine(Grid::Sus, Grid::LinieSubtire).SetMargine(Grid::Jos, Grid::LinieSubtire)
            .SetMargine(Grid::Stanga, Grid::LinieSubtire).SetMargine(Grid::Dreapta, Grid::LinieSubtire)
            .SetMargine(Grid::InteriorOrizontal, Grid::LinieSubtire).SetMargine(Grid::InteriorVertical, Grid::LinieSubtire);
        g.Pagina().LaLatimePaginii = true;
        ASSERT_LT(g.ScaraTiparire(), 1.0);
        QImage pagina(794, 1123, QImage::Format_RGB32);
        pagina.fill(Qt::white);
        {
            QPainter p(&pagina);
            g.DeseneazaPagina(p, 0);
        }
        // Down the middle of the first column: one dark run per line, 31 in all.
        const int x = qRound(g.Pagina().MargineStanga * 96 / 2.54 + latime * g.ScaraTiparire() / 2);
        int linii = 0;
        bool inchis = false;
        for (int y = 0; y < pagina.height(); ++y) {
            const bool acum = qGray(pagina.pixel(x, y)) < 128;
            if (acum && !inchis) ++linii;
            inchis = acum;
        }
        EXPECT_EQ(linii, 31);
    }
}

TEST(GridTiparire, AWrappedNameStandsClearOfItsRowsBottomLine)
{
    // A name printed on three lines in its cell: its last line's descenders stay above
    // the row's thick bottom line, with a pixel of white between.
    Grid g;
    g.SetRanduri(2);
    g.SetColoane(3);
    g.SetLatimeColoana(1, 120);
    g.SetLatimeColoana(2, 60);
    g.SetText(1, 1, QStringLiteral("Editura Nationala de Reviste si Carti pt Copii SA"));
    for (int m : {Grid::Stanga, Grid::Dreapta, Grid::Sus, Grid::Jos, Grid::InteriorVertical})
        g.Domeniu(1, 1, 1, 2).SetMargine(m, Grid::LinieGroasa);
    g.Pagina().ColoaneIncadrate = {1};
    QImage pagina(794, 1123, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        QPainter p(&pagina);
        g.DeseneazaPagina(p, 0);
    }
    const int x0 = qRound(g.Pagina().MargineStanga * 96 / 2.54);
    auto inchis = [&](int x, int y) { return qGray(pagina.pixel(x, y)) < 160; };
    // The bottom line, found down the empty cell beside the name.
    int jos = -1;
    for (int y = pagina.height() - 1; y >= 0 && jos < 0; --y)
        if (inchis(x0 + 120 + 30, y)) jos = y;
    ASSERT_GT(jos, 0);
    while (inchis(x0 + 150, jos - 1)) --jos;
    int text = -1;  // the name's lowest inked row
    for (int y = jos - 1; y > 0 && text < 0; --y)
        for (int x = x0 + 3; x < x0 + 117; ++x)
            if (inchis(x, y)) {
                text = y;
                break;
            }
    ASSERT_GT(text, 0);
    EXPECT_GE(jos - text, 2) << "the name's last line touches the row's bottom line";
}

TEST(GridTiparire, ATickColumnShowsItsBoxesFromItsFirstTickRowOn)
{
    // Rows 1 to 3 are titles: no box prints there; rows 4 and 5 print theirs, ticked or not.
    Grid g;
    g.SetRanduri(6);
    g.SetColoane(3);
    g.SetLatimeColoana(1, 60);
    g.SetLatimeColoana(2, 40);
    g.SetTip(2, Grid::TipBifa);
    g.SetText(5, 2, QStringLiteral("1"));
    g.SetPrimulRandBifa(4);
    QImage pagina(794, 1123, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        QPainter p(&pagina);
        g.DeseneazaPagina(p, 0);
    }
    // One dark band down the page per box drawn.
    int casete = 0;
    bool inchis = false;
    for (int y = 0; y < pagina.height(); ++y) {
        bool acum = false;
        for (int x = 0; x < pagina.width() && !acum; ++x) acum = qGray(pagina.pixel(x, y)) < 160;
        if (acum && !inchis) ++casete;
        inchis = acum;
    }
    EXPECT_EQ(casete, 2);
}
