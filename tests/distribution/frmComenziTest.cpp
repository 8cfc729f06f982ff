// Client standing orders: the grid of one publication, its totals, the save into
// Comanda, the change of publication, printing, export, closing and the opening
// from the main window.
#include "distribution/frmComenzi.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/Tiparire.h"
#include "support/Ecran.h"
#include "support/OrdineCasete.h"
#include "support/TastareGrid.h"
#include "ComenziComun.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

namespace {

// Fixture for the client window, with one supplier and four clients in every test. The three
// ordering clients fill consecutive rows from PrimulRandClient on: rows 5 to 7 for a publication
// sold by weekday, which has a second heading row for the days, and rows 4 to 6 for the other
// kinds. An empty row and the total row follow, so the totals are in row 9 or row 8. The
// quantities start in column 5.
class FrmComenziTest : public ComenziFixture {
protected:
    FrmComenziTest()
    {
        Furnizor(1, QStringLiteral("Distrib"));
        Client(1, QStringLiteral("C1"), QStringLiteral("Client Unu"), 10);
        Client(2, QStringLiteral("C2"), QStringLiteral("Client Doi"), 20, 3);
        Client(3, QStringLiteral("C3"), QStringLiteral("Client Trei"), 30, 1);
        Client(4, QStringLiteral("DEP"), QStringLiteral("Depozit"), 40, 2);   // the depot takes no orders
    }

    // Loads at once, so the publications, orders and global settings a test needs must be in place
    // before the call. The reference is valid until m_w is reset or replaced.
    frmComenzi &Deschide()
    {
        m_w = std::make_unique<frmComenzi>();
        m_w->Incarca();
        return *m_w;
    }
    std::unique_ptr<frmComenzi> m_w;
};

// The texts of one grid row, columns 1 to the last.
QStringList RandComenzi(const Grid &g, int r)
{
    QStringList l;
    for (int c = 1; c < g.Coloane(); ++c) l << g.Text(r, c);
    return l;
}

} // namespace

TEST_F(FrmComenziTest, AWeekdayPublicationSavesEveryClientAndDayAndShowsItsOrderAgain)
{
    Publicatie(1, QStringLiteral("Gazeta"), 1, 1, 9);
    frmComenzi &x = Deschide();
    Grid &g = *x.Grid;
    EXPECT_EQ(x.windowTitle(), QStringLiteral("Comanda clienti"));
    EXPECT_EQ(x.cmdSave->text(), QStringLiteral("Salvare"));
    EXPECT_TRUE(d.Mesaje.empty());
    // Column 0, four columns about the client and seven days make 12. A day's column is its stored
    // number plus 4, so "ma", stored as 3, is column 7.
    ASSERT_EQ(g.Coloane(), 12);
    EXPECT_EQ(x.PrimulRandClient, 5);
    EXPECT_EQ(RandComenzi(g, 0), (QStringList{"ID", "NR", "CLIENT", "TIP", "du", "lu", "ma", "mi", "jo", "vi", "sa"}));
    EXPECT_EQ(g.TextVizibil(1, 2), QStringLiteral("Comenzi pt publicatia: Gazeta"));
    EXPECT_EQ(g.TextVizibil(2, 2), QStringLiteral("Tip: COT; TVA: 9; Furnizor implicit: Distrib"));
    EXPECT_EQ(RandComenzi(g, 3).mid(0, 5), (QStringList{"ID", "Nr", "Client", "Tip", "Cantitate"}));
    // The caption "Cantitate" is one merged cell over all seven day columns, with the day names in
    // the row below.
    EXPECT_EQ(g.DomeniuUnit(3, 5), (Grid::Selectie{3, 5, 3, 11}));
    EXPECT_EQ(RandComenzi(g, 4).mid(4), (QStringList{"du", "lu", "ma", "mi", "jo", "vi", "sa"}));
    EXPECT_EQ(x.lblTip->text(), QStringLiteral("Tip: COT, Cota TVA: 9"));
    EXPECT_EQ(x.lblFurnizor->text(), QStringLiteral(" Furnizor implicit: Distrib"));
    // Three clients in their order, the short names, then an empty row and the totals.
    ASSERT_EQ(g.Randuri(), 5 + 3 + 2);
    // Row 6 is client 2, shown by its short name because DenPunctComanda has not been set to 1.
    EXPECT_EQ(RandComenzi(g, 6).mid(0, 4), (QStringList{"2", "2", "C2", "CF"}));
    EXPECT_EQ(g.Text(9, 3), QStringLiteral("TOTAL:"));
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(x.lblT[size_t(i)]->isVisibleTo(&x));
        EXPECT_EQ(x.lblT2[size_t(i)]->text(), Globale::NumeZiScurt[size_t(i)]);
        EXPECT_EQ(x.lblT[size_t(i)]->text(), QStringLiteral("0"));
    }

    // Client 2 orders 12 on Tuesday ("ma"): the column's total follows at once.
    ASSERT_TRUE(x.Salvat);
    // The total is worked out as the cell changes, before any save. The label's index is the
    // column minus 5, so column 7 feeds lblT[2].
    ASSERT_TRUE(g.SimuleazaScriere(6, 7, QStringLiteral("12")));
    EXPECT_FALSE(x.Salvat);
    EXPECT_EQ(g.Text(9, 7), QStringLiteral("12"));
    EXPECT_EQ(x.lblT[2]->text(), QStringLiteral("12"));
    x.cmdSave->click();
    EXPECT_TRUE(x.Salvat);
    EXPECT_EQ(bd().TransactionDepth(), 0);
    // The hourglass is counted in levels; back at 0, the save has taken away the one it put up.
    EXPECT_EQ(d.NivelClepsidra, 0);

    const QStringList randuri = Randuri();
    // Three clients by seven days. Cells left empty are saved too, as 0, where the supplier window
    // stores null.
    ASSERT_EQ(randuri.size(), 21);
    for (int punct = 1; punct <= 3; ++punct)
        for (int zi = 1; zi <= 7; ++zi)
            EXPECT_TRUE(randuri.contains(QStringLiteral("1/%1/0/%2/%3").arg(punct).arg(zi).arg(punct == 2 && zi == 3 ? 12 : 0)))
                << punct << " " << zi;

    // Opened again: only that cell shows, zeros show as empty cells.
    m_w.reset();
    frmComenzi &y = Deschide();
    EXPECT_EQ(y.Grid->Text(6, 7), QStringLiteral("12"));
    // Counts the quantity cells that display something. The other 20 were saved as 0 and are read
    // back from the table, but must look empty.
    int pline = 0;
    for (int r = 5; r <= 7; ++r)
        for (int c = 5; c <= 11; ++c) pline += y.Grid->TextAfisat(r, c).isEmpty() ? 0 : 1;
    EXPECT_EQ(pline, 1);
    EXPECT_EQ(y.Grid->Text(9, 7), QStringLiteral("12"));
    EXPECT_EQ(y.lblT[2]->text(), QStringLiteral("12"));
    EXPECT_TRUE(y.Salvat);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmComenziTest, AnyOtherKindHasOneQuantityAndOneTotalBoxCaptionedTot)
{
    // No supplier 7 exists, so the label and the title keep their caption with nothing after it,
    // and the publication still opens.
    Publicatie(2, QStringLiteral("Revista"), 2, 7); // its default supplier does not exist
    Comanda(2, 1, 0, 0, 4);
    Comanda(2, 0, 1, 0, 50);                         // a supplier order: not the clients'
    // Set before the opening, since the clients' names are written into the grid when it is built.
    Globale::DenPunctComanda = 1;
    frmComenzi &x = Deschide();
    Grid &g = *x.Grid;
    ASSERT_EQ(g.Coloane(), 6);
    EXPECT_EQ(x.PrimulRandClient, 4);
    EXPECT_EQ(g.Text(0, 5), QStringLiteral("Cantitate"));
    EXPECT_EQ(x.lblFurnizor->text(), QStringLiteral(" Furnizor implicit: "));
    EXPECT_EQ(g.TextVizibil(2, 2), QStringLiteral("Tip: SAP; TVA: 5; Furnizor implicit: "));
    EXPECT_EQ(x.lblT2[0]->text(), QStringLiteral("Tot"));
    EXPECT_TRUE(x.lblT[0]->isVisibleTo(&x));
    for (int i = 1; i < 7; ++i) EXPECT_FALSE(x.lblT[size_t(i)]->isVisibleTo(&x));
    // Full names with DenPunctComanda 1.
    EXPECT_EQ(RandComenzi(g, 4), (QStringList{"1", "1", "Client Unu", "CC", "4"}));
    EXPECT_EQ(g.Text(8, 5), QStringLiteral("4"));
    EXPECT_EQ(x.lblT[0]->text(), QStringLiteral("4"));

    // Quantities are whole numbers of up to five digits, never narrowed; the
    // totals are not either.
    ASSERT_TRUE(g.SimuleazaScriere(5, 5, QStringLiteral("40000")));
    ASSERT_TRUE(g.SimuleazaScriere(6, 5, QStringLiteral("99999")));
    // 4 + 40000 + 99999 = 140003. The total has six digits although a cell takes at most five.
    EXPECT_EQ(g.Text(8, 5), QStringLiteral("140003"));
    EXPECT_EQ(x.lblT[0]->text(), QStringLiteral("140003"));
    ASSERT_TRUE(x.SaveDate());
    // Client 1's order is changed in place and the supplier's 50 is left alone; clients 2 and 3
    // get new rows after them.
    EXPECT_EQ(Randuri(), (QStringList{"2/1/0/0/4", "2/0/1/0/50", "2/2/0/0/40000", "2/3/0/0/99999"}));
}

TEST_F(FrmComenziTest, OnlyTheQuantityCellsOfClientRowsTakeInput)
{
    Publicatie(1, QStringLiteral("Gazeta"), 1);
    frmComenzi &x = Deschide();
    Grid &g = *x.Grid;
    // Letters and a decimal comma are refused by the cell.
    EXPECT_FALSE(g.SimuleazaScriere(5, 5, QStringLiteral("ab")) && g.Text(5, 5) == QStringLiteral("ab"));
    EXPECT_EQ(g.Text(5, 5), QString());
    g.SimuleazaScriere(5, 5, QStringLiteral("1,5"));
    // This rules out just the text with the comma, so the cell is emptied afterwards to leave the
    // totals below at 0.
    EXPECT_NE(g.Text(5, 5), QStringLiteral("1,5"));
    g.SimuleazaScriere(5, 5, QString());
    // Title rows, the empty row, the total row and columns 1 to 4 are locked.
    for (auto [r, c] : {std::pair{1, 2}, {3, 6}, {4, 6}, {8, 6}, {9, 6}, {5, 3}, {5, 4}, {6, 2}}) {
        EXPECT_TRUE(g.EsteBlocata(r, c)) << r << "," << c;
        // The result is not looked at here. What counts is checked after the loop: the total in
        // row 9 is still 0, not 7, and Salvat is still true.
        g.SimuleazaScriere(r, c, QStringLiteral("7"));
    }
    EXPECT_EQ(g.Text(9, 6), QStringLiteral("0"));
    EXPECT_TRUE(x.Salvat);
    EXPECT_EQ(x.lblT[1]->text(), QStringLiteral("0"));
    // A sign is no quantity: refused as typed; one in a cell already (written from code)
    // stops the save, which names the cell and writes nothing.
    EXPECT_FALSE(g.SimuleazaScriere(6, 8, QStringLiteral("-5")));
    EXPECT_EQ(g.Text(6, 8), QString());
    // Writing from code goes past the check on typing, so the save meets the sign and must refuse
    // it itself.
    g.SetText(6, 8, QStringLiteral("-5"));
    EXPECT_FALSE(x.SaveDate());
    ASSERT_FALSE(d.Mesaje.empty());
    EXPECT_TRUE(d.Mesaje.back().Text.startsWith(QStringLiteral("Valoarea din caseta 'mi, randul 6'")))
        << d.Mesaje.back().Text.toStdString();
    // The failed save also moves the cursor to the cell it names: row 6, column 8, whose heading
    // is "mi".
    EXPECT_EQ(g.RandActiv(), 6);
    EXPECT_EQ(g.ColoanaActiva(), 8);
    EXPECT_TRUE(Randuri().isEmpty());
    EXPECT_FALSE(x.Salvat);
}

// The clerk clicks the first quantity and types a column of quantities with Enter
// between them: each goes to the next client's cell of the same column, none is lost.
TEST_F(FrmComenziTest, EnterGoesDownTheColumnAndKeepsEveryQuantityTyped)
{
    // The first quantity cell of client 1 differs by kind: row 4, column 5 with a single quantity,
    // row 5 when the days take a second heading row. Column 7 was picked there to show that Enter
    // stays in a column other than the first.
    struct Caz {
        int tip, rand, coloana;
    } cazuri[] = {{2, 4, 5}, {1, 5, 7}};   // one quantity; sold by weekday ("ma")
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.tip);
        // Both cases run in one test on the same database, so the tables and the messages are
        // cleared at the start of each.
        bd().Execute(QStringLiteral("DELETE FROM Publicatii"));
        bd().Execute(QStringLiteral("DELETE FROM Comanda"));
        Publicatie(1, QStringLiteral("Gazeta"), c.tip);
        d.Mesaje.clear();
        // This local f hides the fixture's within the loop. The window is opened through the
        // registry, as in the program, and found again by name.
        FereastraPrincipalaSimpla f;
        InregistreazaFerestrele();
        ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmComenzi"), f));
        auto *x = qobject_cast<frmComenzi *>(f.Copil(QStringLiteral("frmComenzi")));
        ASSERT_NE(x, nullptr);
        x->resize(1000, 600);
        x->activateWindow();
        // Key presses reach the grid as they would from a keyboard, and for that its window must
        // be the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(x));
        Grid &g = *x->Grid;
        ClicPeCelula(g, c.rand, c.coloana);
        // Each line break is an Enter. The 5, 3 and 10 go to clients 1, 2 and 3; the last Enter
        // has no client row below it and must leave the cursor where it is.
        TasteazaInGrid(g, QStringLiteral("5\n3\n10\n"));
        EXPECT_EQ((QStringList{g.Text(c.rand, c.coloana), g.Text(c.rand + 1, c.coloana), g.Text(c.rand + 2, c.coloana)}),
                  (QStringList{"5", "3", "10"}));
        // After the last client the cursor stays in its cell; nothing was said.
        EXPECT_EQ(g.RandActiv(), c.rand + 2);
        EXPECT_EQ(g.ColoanaActiva(), c.coloana);
        EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
        QTest::mouseClick(x->cmdSave, Qt::LeftButton);
        // Column 7 is stored as day 3; a single quantity is stored as day 0.
        const int zi = c.tip == 1 ? 3 : 0;
        QStringList salvate;
        for (int punct : {1, 2, 3})
            salvate << VarText(bd().Scalar(QStringLiteral("SELECT Cantitate FROM Comanda WHERE PublicatieID = 1 AND PunctID = ? "
                                                          "AND Zi = ?"),
                                           {punct, zi}));
        EXPECT_EQ(salvate, (QStringList{"5", "3", "10"})) << Randuri().join(u' ').toStdString();
        // A key typed into a cell that takes none is answered, not dropped.
        ClicPeCelula(g, c.rand, 3);
        TasteazaInGrid(g, QStringLiteral("7"));
        // Comparing the whole list shows that the save just before said nothing and that the key
        // got one answer.
        EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Aceasta celula nu se poate modifica.")});
        x->close();
        // The registration is removed on each pass because the next one registers the windows
        // again.
        RegistruFerestre::Sterge(QStringLiteral("frmComenzi"));
    }
}

TEST_F(FrmComenziTest, APasteIsAnEditAndCountsInTheTotals)
{
    Publicatie(1, QStringLiteral("Gazeta"), 1);
    frmComenzi &x = Deschide();
    // Tabs separate columns and line breaks rows. Pasted at row 5, column 5, the block gives 5 + 7
    // = 12 under "du" and 6 + 8 = 14 under "lu".
    QApplication::clipboard()->setText(QStringLiteral("5\t6\n7\t8"));
    x.Grid->SetCelulaCurenta(5, 5);
    x.cmdPaste->click();
    EXPECT_EQ(x.Grid->Text(6, 6), QStringLiteral("8"));
    EXPECT_EQ(x.Grid->Text(9, 5), QStringLiteral("12"));
    EXPECT_EQ(x.lblT[1]->text(), QStringLiteral("14"));
    EXPECT_FALSE(x.Salvat);
    // Copy takes the selection back out.
    x.Grid->SelecteazaDomeniu(5, 5, 5, 6);
    x.cmdCopy->click();
    // trimmed() allows the copied text to end in a line break.
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QStringLiteral("5\t6"));
}

TEST_F(FrmComenziTest, TheChangeOfPublicationAsksFirstAndCancelKeepsTheGrid)
{
    Publicatie(1, QStringLiteral("Alfa"), 1);
    Publicatie(2, QStringLiteral("Beta"), 2);
    frmComenzi &x = Deschide();
    ASSERT_EQ(x.cboPublicatii->ListCount(), 2);
    EXPECT_EQ(x.PublicatieID, 1);
    ASSERT_TRUE(x.Grid->SimuleazaScriere(5, 5, QStringLiteral("3")));

    // Choosing alone does nothing.
    x.cboPublicatii->SetListIndex(1);
    EXPECT_EQ(x.PublicatieID, 1);
    EXPECT_EQ(x.Grid->Text(5, 5), QStringLiteral("3"));
    EXPECT_TRUE(d.Mesaje.empty());

    d.RaspunsuriMsg = {Mesaj::RaspunsCancel};
    x.cmdOK->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Salvati datele?"));
    EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Salvare?"));
    EXPECT_EQ(d.Mesaje[0].Butoane & 0x0F, Mesaj::YesNoCancel);
    EXPECT_EQ(x.PublicatieID, 1);
    EXPECT_EQ(x.Grid->Text(5, 5), QStringLiteral("3"));
    EXPECT_FALSE(x.Salvat);

    // No drops the edit and loads the new publication; nothing is written.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    // Cancel left Beta chosen in the box, so Enter alone is enough to ask again for the same
    // change.
    emit x.cboPublicatii->EnterApasat();
    EXPECT_EQ(x.PublicatieID, 2);
    EXPECT_EQ(x.Grid->Coloane(), 6);
    EXPECT_TRUE(x.Salvat);
    EXPECT_TRUE(Randuri().isEmpty());

    // Yes saves under the publication shown, then loads the chosen one.
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("9")));
    x.cboPublicatii->SetListIndex(0);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    x.cmdOK->click();
    EXPECT_EQ(x.PublicatieID, 1);
    // The rows carry publication 2, whose grid was on screen, although the box already named Alfa.
    // The two clients with empty cells are saved with 0.
    EXPECT_EQ(Randuri(), (QStringList{"2/1/0/0/9", "2/2/0/0/0", "2/3/0/0/0"}));

    // A typed name that is no item: the refusal, and the grid stays.
    x.cboPublicatii->SetText(QStringLiteral("Gama"));
    // The text matches no item, so the index is -1. The check makes sure that the refusal below
    // has this cause.
    ASSERT_EQ(x.cboPublicatii->ListIndex(), -1);
    x.cmdOK->click();
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Selectati o publicatie existenta din lista!"));
    EXPECT_EQ(x.PublicatieID, 1);
}

TEST_F(FrmComenziTest, AFailedSaveWritesNothingAndKeepsThePublicationAndTheWindow)
{
    Publicatie(1, QStringLiteral("Alfa"), 1);
    Publicatie(2, QStringLiteral("Beta"), 1);
    RefuzaCantitatea(7);
    frmComenzi &x = Deschide();
    x.show();
    ASSERT_TRUE(x.Grid->SimuleazaScriere(5, 5, QStringLiteral("4")));
    // Client 3's "sa" is the last of the 21 cells. The rows before it are already written when the
    // 7 is refused, so an empty table afterwards proves that they were undone.
    ASSERT_TRUE(x.Grid->SimuleazaScriere(7, 11, QStringLiteral("7")));

    EXPECT_FALSE(x.SaveDate());
    ASSERT_FALSE(d.Mesaje.empty());
    EXPECT_TRUE(d.Mesaje.back().Text.startsWith(QStringLiteral("Eroare in SaveDate: ")));
    EXPECT_TRUE(d.Mesaje.back().Text.contains(QStringLiteral("cantitate refuzata")));
    EXPECT_TRUE(Randuri().isEmpty()); // client 1's rows went back with the rest
    EXPECT_FALSE(x.Salvat);
    EXPECT_EQ(bd().TransactionDepth(), 0);
    EXPECT_EQ(d.NivelClepsidra, 0);

    // Yes at the change of publication: the failed save stays on this publication.
    x.cboPublicatii->SetListIndex(1);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    // The order matters: the save comes before the loading of Beta, so its failure can still keep
    // Alfa and what was typed.
    x.cmdOK->click();
    EXPECT_EQ(x.PublicatieID, 1);
    EXPECT_EQ(x.Grid->Text(7, 11), QStringLiteral("7"));

    // Yes at the closing: the window stays, with the grid as typed.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    EXPECT_FALSE(x.close());
    EXPECT_TRUE(x.isVisible());
    EXPECT_EQ(x.Grid->Text(5, 5), QStringLiteral("4"));

    // Mended, the same grid saves whole.
    ASSERT_TRUE(x.Grid->SimuleazaScriere(7, 11, QStringLiteral("8")));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    EXPECT_TRUE(x.close());
    // All 21 rows are written at the first successful save; the failed attempts left nothing
    // behind that could be doubled.
    EXPECT_EQ(Randuri().size(), 21);
}

TEST_F(FrmComenziTest, ClosingAsksOnlyAfterAChange)
{
    Publicatie(1, QStringLiteral("Alfa"), 2);
    frmComenzi &x = Deschide();
    x.show();
    // Loading fills the grid but does not count as an edit, so a window just opened closes without
    // a question.
    EXPECT_TRUE(x.close());
    EXPECT_TRUE(d.Mesaje.empty());

    x.show();
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("2")));
    d.RaspunsuriMsg = {Mesaj::RaspunsCancel};
    EXPECT_FALSE(x.close());
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Doriti sa salvati datele ?"));
    EXPECT_EQ(d.Mesaje.back().Butoane & 0x0F, Mesaj::YesNoCancel);
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(x.close());
    EXPECT_TRUE(Randuri().isEmpty());
}

TEST_F(FrmComenziTest, DuplicateOrdersAreToldOncePerCellAndTheLastOneShows)
{
    Publicatie(1, QStringLiteral("Gazeta"), 1);
    // Two orders for client 2 on day 2 meet in one cell, row 6 and column 6. Client 3's single
    // order is there to show that it causes no message.
    Comanda(1, 2, 0, 2, 5);
    Comanda(1, 2, 0, 2, 6);
    Comanda(1, 3, 0, 4, 1);
    frmComenzi &x = Deschide();
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("Exceptie : Exista mai multe comenzi pt publicatia: Gazeta, clientul: Client Doi si "
                                         "ziua de Luni")});
    EXPECT_EQ(x.Grid->Text(6, 6), QStringLiteral("6"));
    EXPECT_EQ(x.lblT[1]->text(), QStringLiteral("6"));
    // The save changes the first of them only.
    ASSERT_TRUE(x.SaveDate());
    // The first row goes from 5 to the 6 shown and the second already had 6, so the two now look
    // the same.
    EXPECT_EQ(Randuri().mid(0, 3), (QStringList{"1/2/0/2/6", "1/2/0/2/6", "1/3/0/4/1"}));

    // The kind stops being sold by weekday: one cell finds every weekday row.
    bd().Execute(QStringLiteral("UPDATE TipPublicatii SET PeZile = 0 WHERE TipID = 1"));
    d.Mesaje.clear();
    m_w.reset();
    frmComenzi &y = Deschide();
    ASSERT_EQ(y.Grid->Coloane(), 6);
    // After the save above each client has a row for every weekday, and all of them now fall on
    // one cell. That gives one message per client, not one per extra row.
    EXPECT_EQ(d.TexteMesaje(),
              (QStringList{QStringLiteral("Exceptie: Exista mai multe comenzi pt publicatia: Gazeta si clientul: Client Unu"),
                           QStringLiteral("Exceptie: Exista mai multe comenzi pt publicatia: Gazeta si clientul: Client Doi"),
                           QStringLiteral("Exceptie: Exista mai multe comenzi pt publicatia: Gazeta si clientul: Client Trei")}));
    ASSERT_TRUE(y.Grid->SimuleazaScriere(4, 5, QStringLiteral("3")));
    ASSERT_TRUE(y.SaveDate());
    // Each client's first row becomes its single order (with the quantity shown);
    // its other rows stay.
    const QStringList dupa = Randuri();
    // The first save left 8 rows for client 2 and 7 for each of the others, 22 in all. The same
    // count now means that rows were changed and none added.
    ASSERT_EQ(dupa.size(), 22);
    // The first row is 0 and not 6 because the cell showed the order read last, one of the zeros
    // added by the first save.
    EXPECT_EQ(dupa[0], QStringLiteral("1/2/0/0/0"));
    EXPECT_EQ(dupa[2], QStringLiteral("1/3/0/0/0"));
    EXPECT_EQ(dupa[3], QStringLiteral("1/1/0/0/3"));
    EXPECT_EQ(dupa[4], QStringLiteral("1/1/0/2/0"));
}

TEST_F(FrmComenziTest, ARowWithoutAClientIsToldAndTheOthersAreSaved)
{
    Publicatie(1, QStringLiteral("Revista"), 2);
    frmComenzi &x = Deschide();
    // Column 1 holds the client's id, and the save goes by it. Row 5 is client 2, who is passed
    // over, while clients 1 and 3 are still written and the save still succeeds.
    x.Grid->SetText(5, 1, QStringLiteral("0"));
    ASSERT_TRUE(x.Grid->SimuleazaScriere(6, 5, QStringLiteral("2")));
    EXPECT_TRUE(x.SaveDate());
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Exceptie: Exista un rand care nu are nici un client!")});
    EXPECT_EQ(Randuri(), (QStringList{"1/1/0/0/0", "1/3/0/0/2"}));
}

TEST_F(FrmComenziTest, NoOrderablePublicationOpensAnEmptyWindow)
{
    Publicatie(1, QStringLiteral("Carte"), 6); // books take no client orders
    frmComenzi &x = Deschide();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati o publicatie existenta din lista!")});
    EXPECT_EQ(x.cboPublicatii->ListCount(), 0);
    EXPECT_EQ(x.Grid->Randuri(), 1);
    // With nothing loaded the id stays 0, and SaveDate returns false without writing.
    EXPECT_EQ(x.PublicatieID, 0);
    EXPECT_FALSE(x.SaveDate());
    EXPECT_TRUE(Randuri().isEmpty());
}

TEST_F(FrmComenziTest, PrintingDrawsTheLinesOnlyWhilePrinting)
{
    Publicatie(1, QStringLiteral("Gazeta"), 1);
    frmComenzi &x = Deschide();
    TiparireInregistrata tip;
    Grid &g = *x.Grid;

    // Rows 1 to 4 are the title, row 9 the totals and column 11 the last day. The outer frame is
    // thick on all these edges, the lines between days and between clients are thin.
    x.ChenareTiparire(true);
    EXPECT_EQ(g.StilMargine(1, 2, Grid::Stanga), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(4, 11, Grid::Dreapta), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(4, 5, Grid::Dreapta), Grid::LinieSubtire);
    EXPECT_EQ(g.StilMargine(2, 2, Grid::Jos), Grid::LinieSubtire);
    EXPECT_EQ(g.StilMargine(9, 6, Grid::Jos), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(6, 2, Grid::Stanga), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(6, 6, Grid::Jos), Grid::LinieSubtire);
    x.ChenareTiparire(false);
    for (int r = 1; r < g.Randuri(); ++r)
        for (int c = 1; c < g.Coloane(); ++c)
            for (int m = Grid::Stanga; m <= Grid::Jos; ++m) ASSERT_EQ(g.StilMargine(r, c, m), Grid::FaraLinie);

    x.cmdPrint->click();
    // Ticking gives landscape here, the opposite of the supplier window.
    x.chkOrientare->setChecked(true);
    x.cmdPrintPreview->click();
    ASSERT_EQ(tip.Lucrari.size(), 2u);
    EXPECT_EQ(tip.Lucrari[0].Mod, TiparireInregistrata::Directa);
    EXPECT_EQ(tip.Lucrari[0].Orientare, QPageLayout::Portrait);
    EXPECT_EQ(tip.Lucrari[1].Mod, TiparireInregistrata::Previzualizare);
    EXPECT_EQ(tip.Lucrari[1].Zoom, 100);
    EXPECT_EQ(tip.Lucrari[1].Orientare, QPageLayout::Landscape);
    EXPECT_EQ(g.Pagina().RanduriTitlu, 4);
    EXPECT_EQ(g.Pagina().Hartie, 9);
    EXPECT_DOUBLE_EQ(g.Pagina().MargineSus, 1.5);
    EXPECT_DOUBLE_EQ(g.Pagina().MargineStanga, 0.5);
    // Checked again after the real print jobs, which draw the lines themselves and must take them
    // off when done.
    EXPECT_EQ(g.StilMargine(1, 2, Grid::Stanga), Grid::FaraLinie);

    // "Pagina": one page, after the question; no answer, no page.
    d.RaspunsuriInput = {QStringLiteral("1"), QString()};
    // The first click takes the answer "1" and prints page 0, counted from 0; the second gets an
    // empty answer and adds no job.
    x.cmdPagini->click();
    x.cmdPagini->click();
    EXPECT_EQ(d.Intrebari.size(), 2);
    ASSERT_EQ(tip.Lucrari.size(), 3u);
    EXPECT_EQ(tip.Lucrari[2].Pagini, QList<int>{0});
    // Drawing and removing the lines changes the grid's look, not its data, so printing must not
    // lead to a question at closing.
    EXPECT_TRUE(x.Salvat);
}

TEST_F(FrmComenziTest, TheExportProposesTheDayInTheOrdersFolder)
{
    Publicatie(1, QStringLiteral("Gazeta"), 1);
    frmComenzi &x = Deschide();
    // Fixes the day the file name is made from, so the test does not depend on the date it runs.
    x.Azi = QDate(2026, 3, 5);
    const QString fisier = QDir(Home()).filePath(QStringLiteral("comenzi.xlsx"));
    d.FisiereSalvate = {fisier};
    x.cmdExport->click();
    ASSERT_EQ(d.CereriSalvare.size(), 1u);
    EXPECT_EQ(d.CereriSalvare[0].NumeFisier, QStringLiteral("5_Martie_2026.xlsx"));
    // canonicalPath resolves links and relative parts, so two spellings of one folder compare as
    // equal.
    EXPECT_EQ(QDir(d.CereriSalvare[0].Dosar).canonicalPath(),
              QDir(QDir(Home()).filePath(QStringLiteral("DocZarna/Comenzi"))).canonicalPath());
    EXPECT_TRUE(QFile::exists(fisier));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmComenziTest, KeysFollowTheScreenAndEnterInTheBoxLoadsThePublication)
{
    Publicatie(1, QStringLiteral("Alfa"), 1);
    Publicatie(2, QStringLiteral("Beta"), 2);
    frmComenzi &x = Deschide();
    // The working area of a maximized child on a 1366x768 screen.
    x.resize(1360, 640);
    x.show();
    QApplication::processEvents();
    const QStringList ecran = OrdinePeEcran(&x);
    const QStringList tab = DrumCuTasta(&x, x.cmdPrintPreview, 11, Qt::Key_Tab);
    // Takes the 11 names after cmdPrintPreview in screen order and expects Tab to visit them in
    // the same order, ending in the grid.
    EXPECT_EQ(QStringList(ecran.mid(ecran.indexOf(QStringLiteral("cmdPrintPreview")) + 1, 11)), tab);
    EXPECT_EQ(tab.last(), QStringLiteral("Grid"));

    x.cboPublicatii->SetListIndex(1);
    DrumCuTasta(&x, x.cboPublicatii, 1, Qt::Key_Return);
    EXPECT_EQ(x.PublicatieID, 2);

    for (QWidget *c : x.findChildren<QWidget *>()) {
        // The grid's inner widgets are skipped because they may reach past the visible part. Every
        // other control that is not hidden must lie wholly inside the window.
        if (c->isHidden() || c->parentWidget() == x.Grid || c->parentWidget()->parentWidget() == x.Grid) continue;
        const QRect r(c->mapTo(&x, QPoint(0, 0)), c->size());
        EXPECT_TRUE(x.rect().contains(r)) << c->objectName().toStdString();
    }
    EXPECT_GT(x.Grid->height(), 450);
    x.grab().save(QStringLiteral("/tmp/frmComenzi.png"));
}

TEST_F(FrmComenziTest, OpenedMaximizedFromTheMenuOnce)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    Publicatie(1, QStringLiteral("Gazeta"), 1);
    InregistreazaFerestrele();
    {
        mdiZarn m;
        // The main window as large as a 1366 x 768 screen lets it be.
        m.resize(EcranMaxim - RamaImplicita);
        m.show();
        ASSERT_TRUE(m.mnuComanda->isEnabled());
        m.mnuComanda->trigger();
        // Copil finds the window by its registered name; the cast gives null if none is open or it
        // is of another type, and the assertion then stops the test.
        auto *x = qobject_cast<frmComenzi *>(m.Copil(QStringLiteral("frmComenzi")));
        ASSERT_NE(x, nullptr);
        // The menu leaves its mode in the main window: 1 for client orders, where the supplier
        // window runs with 3.
        EXPECT_EQ(m.Creare, 1);
        EXPECT_TRUE(x->parentWidget()->isMaximized());
        EXPECT_EQ(x->PublicatieID, 1);
        m.mnuComanda->trigger();
        EXPECT_EQ(m.mdiArea->subWindowList().size(), 1);
        QApplication::processEvents();
        EXPECT_TRUE(IncapePeEcran(m));
        m.grab().save(QStringLiteral("/tmp/frmComenzi_mdi.png"));
        // Nothing was edited, so the window closes without a question before the main window is
        // destroyed at the end of the block.
        x->parentWidget()->close();
    }
    RegistruFerestre::Sterge(QStringLiteral("frmComenzi"));
    RegistruFerestre::Sterge(QStringLiteral("frmComandFurn"));
}
