// Supplier standing orders: the rows of one supplier's numbered publications with
// their prices, the save into Comanda, the change of supplier, printing, export,
// closing and the opening from the main window.
#include "distribution/frmComandFurn.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/Tiparire.h"
#include "support/Ecran.h"
#include "support/OrdineCasete.h"
#include "ComenziComun.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

namespace {

// Fixture for the supplier window. The tables are reached through bd(), messages and prepared
// answers through d, and f plays the main window. A test fills the tables before it opens the
// window, because the grid is built from them at loading. The rows returned by Randuri() read
// publication/client/supplier/day/quantity: client 0 marks a supplier's order, day 0 a publication
// with a single quantity, and days 1 to 7 run from "du" to "sa".
class FrmComandFurnTest : public ComenziFixture {
protected:
    // The box lists suppliers by name, so index 0 is supplier 2 and index 1 is supplier 1. The
    // tests that change supplier by index depend on this order. Creare is set here, before a
    // window loads, and is expected back as the window's Mod.
    FrmComandFurnTest()
    {
        Furnizor(1, QStringLiteral("Beta Presa"));
        Furnizor(2, QStringLiteral("Alfa Distrib")); // first by name
        f.Creare = 3;
    }

    // Principala is set before Incarca so that the main window is known when loading starts. The
    // returned reference is valid as long as m_w holds the window. A second call would build the
    // new window before destroying the old one, so tests that reopen call m_w.reset() first.
    frmComandFurn &Deschide()
    {
        m_w = std::make_unique<frmComandFurn>();
        m_w->Principala = &f;
        m_w->Incarca();
        return *m_w;
    }
    // Chooses a supplier in the box as the user does, the box having had the focus.
    void Alege(frmComandFurn &x, int index)
    {
        x.FocusPrimit = true;
        x.cmbFurnizori->SetListIndex(index);
    }
    std::unique_ptr<frmComandFurn> m_w;
};

// Starts at column 1, so the row's leading column 0 is left out. In this six-column grid the
// result is the publication's id, kind, name with price, day and quantity; a further mid(1) drops
// the id.
QStringList Rand(const Grid &g, int r)
{
    QStringList l;
    for (int c = 1; c < g.Coloane(); ++c) l << g.Text(r, c);
    return l;
}

} // namespace

TEST_F(FrmComandFurnTest, OneRowPerPublicationOrSevenSundayFirstEachWithItsPrice)
{
    Publicatie(1, QStringLiteral("Gazeta"), 1, 2);
    // Seven prices, from "du" to "sa". The last two end in an exact half cent to pin the rounding:
    // 3.125 goes down to 3.12 and 4.135 goes up to 4.14, both times to the even digit.
    Pret(1, 0, {2.5, 2.5, 2.5, 2.5, 2.5, 3.125, 4.135});
    Publicatie(2, QStringLiteral("Revista"), 2, 2);
    Pret(2, 7.5);
    Publicatie(3, QStringLiteral("Anuar"), 2, 2);         // no price row
    Publicatie(4, QStringLiteral("Carte"), 6, 2);         // no issue numbers: not listed
    Publicatie(5, QStringLiteral("Altul"), 2, 1);         // another supplier's
    // Day 3 is "ma", the third of Gazeta's seven rows. Gazeta starts at row 5, so the 12 is
    // expected in row 7. The next two orders share the publication and day but not the owner, and
    // would show as 99 or 5 if the loading mixed them up.
    Comanda(1, 0, 2, 3, 12);
    Comanda(1, 0, 1, 3, 99);                              // the other supplier's order
    Comanda(1, 2, 0, 3, 5);                               // a client's order
    frmComandFurn &x = Deschide();
    Grid &g = *x.Grid;
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(x.Mod, 3);
    EXPECT_EQ(x.windowTitle(), QStringLiteral("Comanda furnizori"));
    EXPECT_EQ(x.FurnizorCurent, 2);
    EXPECT_EQ(x.cmbFurnizori->Text(), QStringLiteral("Alfa Distrib"));
    EXPECT_EQ(x.cmbFurnizori->toolTip(), QStringLiteral("Selectati si dati clic pe OK"));
    ASSERT_EQ(g.Coloane(), 6);
    EXPECT_EQ(Rand(g, 0).mid(1), (QStringList{"Tip", "Publicatie", "Zi", "Cantitate"}));
    EXPECT_EQ(Rand(g, 2).mid(1), (QStringList{"Tip", "Publicatie", "Zi", "Cantitate"}));
    // Four heading rows (0 to 3), then the publications by name: Anuar in row 4, Gazeta in rows 5
    // to 11, Revista in row 12, which makes 13 rows.
    ASSERT_EQ(g.Randuri(), 4 + 1 + 7 + 1);
    // Without a price row the name still gets its bracket, with a plain 0 and not 0.00. The day
    // cell is empty because this kind has one quantity for the whole week.
    EXPECT_EQ(Rand(g, 4), (QStringList{"3", "SAP", "Anuar (0)", "", ""}));
    const QStringList zile = {"du", "lu", "ma", "mi", "jo", "vi", "sa"};
    const QStringList preturi = {"2.50", "2.50", "2.50", "2.50", "2.50", "3.12", "4.14"};
    // The loop's d hides the fixture's d inside the body. It counts days from 0, so d == 2 is the
    // day stored as 3.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(Rand(g, 5 + d), (QStringList{"1", "COT", "Gazeta (" + preturi[d] + ")", zile[d], d == 2 ? "12" : ""}));
    EXPECT_EQ(Rand(g, 12), (QStringList{"2", "SAP", "Revista (7.50)", "", ""}));
    // The book is not listed but counts.
    EXPECT_EQ(x.lblInfo->text(), QStringLiteral("4 publicatii"));
    // Only the quantity takes input; letters are refused by the cell.
    EXPECT_TRUE(g.EsteBlocata(5, 3));
    EXPECT_TRUE(g.EsteBlocata(2, 5));
    EXPECT_FALSE(g.EsteBlocata(5, 5));
    // The text is refused whole, so not even the digit of "x1" stays. A refused entry is no edit
    // either, which is why Salvat is still true at the end.
    g.SimuleazaScriere(6, 5, QStringLiteral("x1"));
    EXPECT_EQ(g.Text(6, 5), QString());
    EXPECT_EQ(g.AliniereColoana(5), Grid::DreaptaCentru);
    EXPECT_TRUE(x.Salvat);
}

TEST_F(FrmComandFurnTest, TheSaveWritesEveryRowWithZeroAsEmpty)
{
    Publicatie(1, QStringLiteral("Gazeta"), 1, 2);
    Publicatie(2, QStringLiteral("Revista"), 2, 2);
    // Day 2 is "lu", in row 5. This order exists before the save, so the test can tell a changed
    // row from an added one.
    Comanda(1, 0, 2, 2, 8);
    frmComandFurn &x = Deschide();
    Grid &g = *x.Grid;
    // Gazeta "du".."sa" in rows 4 to 10, Revista in row 11.
    ASSERT_TRUE(g.SimuleazaScriere(5, 5, QStringLiteral("0")));   // "lu": 8 becomes 0
    ASSERT_TRUE(g.SimuleazaScriere(6, 5, QStringLiteral("12")));  // "ma"
    // 99999 and 40000 both exceed 32767, so a quantity squeezed into 16 bits anywhere between cell
    // and table would come back different.
    ASSERT_TRUE(g.SimuleazaScriere(10, 5, QStringLiteral("99999")));
    ASSERT_TRUE(g.SimuleazaScriere(11, 5, QStringLiteral("40000")));
    EXPECT_FALSE(x.Salvat);
    x.cmdSave->click();
    EXPECT_TRUE(x.Salvat);
    EXPECT_TRUE(d.Mesaje.empty());
    // The existing "lu" row comes first and is changed in place; the others follow in grid order
    // as they were added. Empty cells get a row too, with a null quantity, and the typed 0 is
    // stored the same way.
    EXPECT_EQ(Randuri(), (QStringList{"1/0/2/2/null", "1/0/2/1/null", "1/0/2/3/12", "1/0/2/4/null", "1/0/2/5/null",
                                      "1/0/2/6/null", "1/0/2/7/99999", "2/0/2/0/40000"}));
    // A second save changes the same rows.
    x.cmdSave->click();
    // Seven days of Gazeta and one row of Revista make 8. More would mean that the second save
    // added rows instead of finding the ones it had written.
    EXPECT_EQ(Randuri().size(), 8);

    // Destroying the window first makes the next one read everything from the table. x and g refer
    // to the destroyed window from here on, so the rest uses y.
    m_w.reset();
    frmComandFurn &y = Deschide();
    EXPECT_EQ(y.Grid->Text(5, 5), QString());
    EXPECT_EQ(y.Grid->Text(6, 5), QStringLiteral("12"));
    EXPECT_EQ(y.Grid->TextAfisat(10, 5), QStringLiteral("99999"));
    EXPECT_EQ(y.Grid->Text(11, 5), QStringLiteral("40000"));

    // A sign is no quantity: refused as typed; one in a cell already (written from code)
    // stops the save, which names the cell and writes nothing.
    EXPECT_FALSE(y.Grid->SimuleazaScriere(8, 5, QStringLiteral("-3")));
    // SetText goes past the check that refuses typed text, which is how a bad value can be in the
    // cell when the save runs. The save therefore has to check the cells itself.
    y.Grid->SetText(8, 5, QStringLiteral("-3"));
    EXPECT_FALSE(y.SalveazaComanda());
    EXPECT_TRUE(d.Mesaje.back().Text.startsWith(QStringLiteral("Valoarea din caseta 'Cantitate, randul 8'")));
    EXPECT_EQ(Randuri().size(), 8);
    EXPECT_FALSE(y.Salvat);
}

TEST_F(FrmComandFurnTest, AllPublicationsListsOtherSuppliersOnesUnderTheChosenSupplier)
{
    // The publication belongs to supplier 1, while the window opens on supplier 2, so the list
    // starts empty and the message appears.
    Publicatie(1, QStringLiteral("Revista"), 2, 1);
    frmComandFurn &x = Deschide();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Inca nu exista nici o publicatie in BD.")});
    // Just the four heading rows. A supplier without publications still has its headings and a
    // visible Save, unlike the case with no supplier at all, where one row is left.
    EXPECT_EQ(x.Grid->Randuri(), 4);
    EXPECT_EQ(x.lblInfo->text(), QStringLiteral("0 publicatii"));
    EXPECT_TRUE(x.cmdSave->isVisibleTo(&x));

    // Ticking changes nothing until a supplier is chosen again.
    x.chkToate->setChecked(true);
    EXPECT_EQ(x.Grid->Randuri(), 4);
    // Stands for Enter in the box. The chosen supplier does not change, yet the list is built
    // again and now takes the ticked box into account.
    emit x.cmbFurnizori->EnterApasat();
    ASSERT_EQ(x.Grid->Randuri(), 5);
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("6")));
    ASSERT_TRUE(x.SalveazaComanda());
    // The order is stored under supplier 2, the one chosen in the box, and not under supplier 1,
    // to whom the publication belongs.
    EXPECT_EQ(Randuri(), QStringList{"1/0/2/0/6"});
}

TEST_F(FrmComandFurnTest, DuplicatesAreToldOncePerRowAndASaveAddsTheSingleOrder)
{
    Publicatie(1, QStringLiteral("Gazeta"), 2, 2); // a kind no longer sold by weekday
    Comanda(1, 0, 2, 2, 5);
    Comanda(1, 0, 2, 3, 6);
    frmComandFurn &x = Deschide();
    // A kind with one quantity has one row, and both weekday orders fall on it. The message comes
    // once for that row, and the order read last, 6, is the one shown.
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("EROARE Quor: Exista mai multe comenzi pt o publicatie si un furnizor")});
    EXPECT_EQ(x.Grid->Text(4, 5), QStringLiteral("6"));
    ASSERT_TRUE(x.SalveazaComanda());
    // Neither weekday order is reused or removed. The save looks for the order with day 0, finds
    // none and adds it with the 6 shown.
    EXPECT_EQ(Randuri(), (QStringList{"1/0/2/2/5", "1/0/2/3/6", "1/0/2/0/6"}));
}

TEST_F(FrmComandFurnTest, TheChangeOfSupplierAsksOnceTheBoxHadTheFocus)
{
    Publicatie(1, QStringLiteral("Revista"), 2, 2);
    Publicatie(2, QStringLiteral("Ziar"), 2, 1);
    frmComandFurn &x = Deschide();
    ASSERT_EQ(x.FurnizorCurent, 2);

    // Before the box had the focus, a change asks nothing and drops the edit.
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("3")));
    x.cmbFurnizori->SetListIndex(1);
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(x.FurnizorCurent, 1);
    EXPECT_EQ(x.Grid->Text(4, 3), QStringLiteral("Ziar (0)"));

    // The focus flag follows the box's first focus.
    x.show();
    // The focus reaches the box through the event loop, hence the processEvents before the flag is
    // read.
    x.cmbFurnizori->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(x.FocusPrimit);

    // No drops the edit.
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("4")));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    x.cmbFurnizori->SetListIndex(0);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Doriti sa salvati datele?"));
    // The mask keeps the part of Butoane that holds the choice of buttons, so other flags do not
    // disturb the comparison. There is no Cancel here, unlike at closing.
    EXPECT_EQ(d.Mesaje[0].Butoane & 0x0F, Mesaj::YesNo);
    EXPECT_EQ(x.FurnizorCurent, 2);
    EXPECT_TRUE(Randuri().isEmpty());

    // Yes saves under the supplier the grid was built for.
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("5")));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    emit x.cmbFurnizori->EnterApasat();
    EXPECT_EQ(Randuri(), QStringList{"1/0/2/0/5"});
    EXPECT_TRUE(x.Salvat);

    // A failed save stays on the current supplier, in the box too.
    RefuzaCantitatea(7);
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("7")));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    x.cmbFurnizori->SetListIndex(1);
    EXPECT_TRUE(d.Mesaje.back().Text.startsWith(QStringLiteral("Eroare in SalveazaComanda: ")));
    EXPECT_TRUE(d.Mesaje.back().Text.contains(QStringLiteral("cantitate refuzata")));
    EXPECT_EQ(x.FurnizorCurent, 2);
    // The box had already moved to index 1 when the question came. After the failed save it must
    // go back to index 0, or it would name one supplier above the grid of another.
    EXPECT_EQ(x.cmbFurnizori->ListIndex(), 0);
    EXPECT_EQ(x.Grid->Text(4, 5), QStringLiteral("7"));
    EXPECT_FALSE(x.Salvat);
    EXPECT_EQ(Randuri(), QStringList{"1/0/2/0/5"});
    // The failed save has to end its transaction; one left open would also take in whatever is
    // written next.
    EXPECT_EQ(bd().TransactionDepth(), 0);
}

TEST_F(FrmComandFurnTest, ClosingAsksAfterAChangeAndAFailedSaveKeepsTheWindow)
{
    Publicatie(1, QStringLiteral("Revista"), 2, 2);
    frmComandFurn &x = Deschide();
    x.show();
    EXPECT_TRUE(x.close());
    EXPECT_TRUE(d.Mesaje.empty());

    // The closed window was just hidden and m_w still owns it, so it can be shown again. The test
    // repeats this after the successful save below.
    x.show();
    RefuzaCantitatea(7);
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("7")));
    d.RaspunsuriMsg = {Mesaj::RaspunsCancel};
    EXPECT_FALSE(x.close());
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Doriti sa salvati datele ?"));
    EXPECT_EQ(d.Mesaje.back().Butoane & 0x0F, Mesaj::YesNoCancel);
    // The answer is Yes, but the 7 is refused, so the failed save must stop the closing just as
    // Cancel did.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    EXPECT_FALSE(x.close());
    EXPECT_EQ(x.Grid->Text(4, 5), QStringLiteral("7"));
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("2")));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    EXPECT_TRUE(x.close());
    EXPECT_EQ(Randuri(), QStringList{"1/0/2/0/2"});

    x.show();
    ASSERT_TRUE(x.Grid->SimuleazaScriere(4, 5, QStringLiteral("3")));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(x.close());
    EXPECT_EQ(Randuri(), QStringList{"1/0/2/0/2"});
}

TEST_F(FrmComandFurnTest, NoSupplierHidesTheCommands)
{
    // Runs before the window opens, because the missing suppliers are noticed at loading.
    bd().Execute(QStringLiteral("DELETE FROM Furnizori WHERE FurnizorID <> 0"));
    frmComandFurn &x = Deschide();
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("Nu puteti creea Comanda inainte de a introduce lista furnizorilor.\nDin meniul 'Date "
                                         "initiale' selectati 'Furnizori' si adaugati cel putin unul.")});
    // isVisibleTo asks whether a control would show if its window did. The window is not shown in
    // this test, so isVisible would be false for all of them and prove nothing.
    for (QWidget *w : std::initializer_list<QWidget *>{x.cmdSave, x.cmdPrint, x.cmdPrintPreview, x.cmdPagini, x.chkOrientare})
        EXPECT_FALSE(w->isVisibleTo(&x)) << w->objectName().toStdString();
    for (QWidget *w : std::initializer_list<QWidget *>{x.cmdExport, x.cmdClose, x.chkToate})
        EXPECT_TRUE(w->isVisibleTo(&x)) << w->objectName().toStdString();
    EXPECT_EQ(x.Grid->Randuri(), 1);
    EXPECT_FALSE(x.SalveazaComanda());
}

TEST_F(FrmComandFurnTest, PrintingDrawsTheLinesOnlyWhilePrintingAndPortraitIsTheTickedBox)
{
    Publicatie(1, QStringLiteral("Revista"), 2, 2);
    Publicatie(2, QStringLiteral("Ziar"), 2, 2);
    frmComandFurn &x = Deschide();
    TiparireInregistrata tip;
    Grid &g = *x.Grid;
    // Ticked means portrait here. In the client window the box of the same name works the other
    // way round, and ticked means landscape.
    EXPECT_TRUE(x.chkOrientare->isChecked());

    // Called directly because printing draws the lines and removes them again before it returns.
    // Rows 1 to 3 are the title and rows 4 and 5 the publications, so the bottom edge of row 5
    // closes the frame and is thick.
    x.ChenareTiparire(true);
    EXPECT_EQ(g.StilMargine(1, 2, Grid::Sus), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(2, 2, Grid::Dreapta), Grid::LinieGroasa);  // thick between the title's columns
    EXPECT_EQ(g.StilMargine(3, 5, Grid::Jos), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(4, 2, Grid::Dreapta), Grid::LinieSubtire);
    EXPECT_EQ(g.StilMargine(4, 3, Grid::Jos), Grid::LinieSubtire);
    EXPECT_EQ(g.StilMargine(5, 5, Grid::Dreapta), Grid::LinieGroasa);
    EXPECT_EQ(g.StilMargine(5, 3, Grid::Jos), Grid::LinieGroasa);
    x.ChenareTiparire(false);

    x.cmdPrint->click();
    x.chkOrientare->setChecked(false);
    x.cmdPrintPreview->click();
    ASSERT_EQ(tip.Lucrari.size(), 2u);
    EXPECT_EQ(tip.Lucrari[0].Orientare, QPageLayout::Portrait);
    EXPECT_EQ(tip.Lucrari[1].Orientare, QPageLayout::Landscape);
    EXPECT_EQ(tip.Lucrari[1].Zoom, 100);
    EXPECT_EQ(g.Pagina().RanduriTitlu, 3);
    for (int r = 1; r < g.Randuri(); ++r)
        for (int c = 1; c < g.Coloane(); ++c)
            for (int m = Grid::Stanga; m <= Grid::Jos; ++m) ASSERT_EQ(g.StilMargine(r, c, m), Grid::FaraLinie);

    // "Pagina" prints a page number from 1 to 255 and nothing for any other answer.
    d.RaspunsuriInput = {QStringLiteral("0"), QStringLiteral("256"), QStringLiteral("-1"), QStringLiteral("abc"), QString(),
                         QStringLiteral(" 1 ")};
    for (int i = 0; i < 6; ++i) x.cmdPagini->click();
    ASSERT_EQ(tip.Lucrari.size(), 3u);
    EXPECT_EQ(tip.Lucrari[2].Pagini, QList<int>{0});
    EXPECT_EQ(tip.Lucrari[2].Orientare, QPageLayout::Landscape);
    // One question per click: a refused answer is not followed by a second question.
    EXPECT_EQ(d.Intrebari.size(), 6);
    EXPECT_EQ(d.Intrebari[0], QStringLiteral("Scrieti numarul paginii pe care vreti sa o tipariti:"));
}

TEST_F(FrmComandFurnTest, TheExportProposesTheDayInTheOrdersFolder)
{
    frmComandFurn &x = Deschide();
    // A fixed day makes the proposed name predictable: day without a leading zero, month in words,
    // year.
    x.Azi = QDate(2026, 3, 5);
    d.FisiereSalvate = {QString()}; // cancelled: nothing, no message
    x.cmdExport->click();
    ASSERT_EQ(d.CereriSalvare.size(), 1u);
    EXPECT_EQ(d.CereriSalvare[0].NumeFisier, QStringLiteral("5_Martie_2026.xlsx"));
    EXPECT_EQ(QDir(d.CereriSalvare[0].Dosar).canonicalPath(),
              QDir(QDir(Home()).filePath(QStringLiteral("DocZarna/Comenzi"))).canonicalPath());
    // The list of messages is not empty here: with no publications, the opening itself has already
    // said so. The check therefore looks for the export's message alone.
    EXPECT_TRUE(d.TexteMesaje().filter(QStringLiteral("Nume fisier")).isEmpty());
}

TEST_F(FrmComandFurnTest, KeysFollowTheScreen)
{
    Publicatie(1, QStringLiteral("Gazeta"), 1, 2);
    frmComandFurn &x = Deschide();
    x.resize(1360, 640);
    x.show();
    QApplication::processEvents();
    const QStringList ecran = OrdinePeEcran(&x);
    const QStringList tab = DrumCuTasta(&x, x.cmdPrintPreview, 9, Qt::Key_Tab);
    EXPECT_EQ(QStringList(ecran.mid(ecran.indexOf(QStringLiteral("cmdPrintPreview")) + 1, 9)), tab);
    EXPECT_EQ(tab.last(), QStringLiteral("Grid"));
    // Enter in the supplier box builds the chosen supplier's grid.
    x.cmbFurnizori->SetListIndex(1);
    ASSERT_EQ(x.FurnizorCurent, 1);
    // SetValue takes the supplier's id, SetListIndex the position in the list, so 2 here is the
    // supplier at index 0.
    x.cmbFurnizori->SetValue(2);
    DrumCuTasta(&x, x.cmbFurnizori, 1, Qt::Key_Return);
    EXPECT_EQ(x.FurnizorCurent, 2);

    for (QWidget *c : x.findChildren<QWidget *>()) {
        // Widgets inside the grid are left out, as its contents may scroll past the edge. For a
        // direct child of the window the second parent is null, which is harmless because it is
        // compared and not used.
        if (c->isHidden() || c->parentWidget() == x.Grid || c->parentWidget()->parentWidget() == x.Grid) continue;
        const QRect r(c->mapTo(&x, QPoint(0, 0)), c->size());
        EXPECT_TRUE(x.rect().contains(r)) << c->objectName().toStdString();
    }
    EXPECT_GT(x.Grid->height(), 500);
    x.grab().save(QStringLiteral("/tmp/frmComandFurn.png"));
}

TEST_F(FrmComandFurnTest, OpenedMaximizedFromTheMenuInItsMode)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    Publicatie(1, QStringLiteral("Gazeta"), 1, 2);
    InregistreazaFerestrele();
    {
        // The inner block destroys the main window before the two registrations are removed below.
        mdiZarn m;
        // The main window as large as a 1366 x 768 screen lets it be.
        m.resize(EcranMaxim - RamaImplicita);
        m.show();
        ASSERT_TRUE(m.mnuCommandFurn->isEnabled());
        m.mnuCommandFurn->trigger();
        auto *x = qobject_cast<frmComandFurn *>(m.Copil(QStringLiteral("frmComandFurn")));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->Mod, 3);
        // Inside the main window the form sits in an MDI subwindow, its parent, and that is the
        // widget that gets maximized.
        EXPECT_TRUE(x->parentWidget()->isMaximized());
        // Four heading rows and seven days of Gazeta.
        EXPECT_EQ(x->Grid->Randuri(), 11);
        m.mnuCommandFurn->trigger();
        // The second click on the menu has to bring back the open window instead of adding
        // another.
        EXPECT_EQ(m.mdiArea->subWindowList().size(), 1);
        QApplication::processEvents();
        EXPECT_TRUE(IncapePeEcran(m));
        m.grab().save(QStringLiteral("/tmp/frmComandFurn_mdi.png"));
        x->parentWidget()->close();
    }
    RegistruFerestre::Sterge(QStringLiteral("frmComenzi"));
    RegistruFerestre::Sterge(QStringLiteral("frmComandFurn"));
}
