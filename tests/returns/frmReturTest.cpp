// The returns window: its modes' header, lists and columns, the total rows of the
// supplier modes, locking, column hiding, OK and saving through the modes' routines,
// closing, printing, print-all, "ADD" and the export.
#include "ReturComun.h"

#include "foundation/Functii.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/Tiparire.h"
#include "support/NumeLungi.h"
#include "support/TextDesenat.h"
#include "returns/frmAddRetur.h"
#include "support/OrdineCasete.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>

#include "support/AfisareQString.h"

namespace {

using FrmReturTest = ReturFixture;

// Each column of `coloane` hidden where its designed width is 0, else at least that
// width and as wide as its title needs (a title the designed width would cut widens it).
::testing::AssertionResult Latimi(const Grid &g, std::initializer_list<int> coloane, std::initializer_list<int> proiectate)
{
    // Checked first because the loop steps through both lists with one counter; a shorter width
    // list would be read past its end.
    if (coloane.size() != proiectate.size()) return ::testing::AssertionFailure() << "columns and widths differ in count";
    auto p = proiectate.begin();
    for (int c : coloane) {
        const int latime = g.LatimeColoana(c), proiectata = *p++;
        // A designed 0 asks for a width of exactly 0, and another value is only a lower limit: "Nr
        // crt", designed 30 wide, passes when its title has widened it, but fails at 29.
        if (proiectata == 0 ? latime != 0 : latime < proiectata)
            return ::testing::AssertionFailure() << "column " << c << " is " << latime << " wide, designed " << proiectata;
        // Measures the title row alone, so a long value further down does not fail the check.
        // Hidden columns are left out, as their title has no room by design.
        if (latime > 0 && latime < g.LatimeNecesara(c, {frmRetur::RandTitluri}))
            return ::testing::AssertionFailure() << "column " << c << " cuts its title " << g.Text(frmRetur::RandTitluri, c).toStdString();
    }
    return ::testing::AssertionSuccess();
}

// Tells whether the widget would show once its window does. isVisible() would be false for
// everything in a window not yet shown, and most tests here do not show theirs.
bool VizibilRetur(const QWidget *w) { return w->isVisibleTo(w->window()); }

} // namespace

TEST_F(FrmReturTest, CreateModeShowsItsHeaderWithoutListsOrRows)
{
    // Puts the fixture's loader in place of the mode's own. It notes each load in Incarcari and
    // adds as many rows as randuri holds for the loaded point; this mode has no point list, so its
    // rows are those under 0.
    ModuriRetur::Inlocuire mod(ModRetur::Creare, Incarcator());
    frmRetur &w = Deschide(ModRetur::Creare);
    Grid &g = *w.Grid;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Retur: Creare Retur"));
    EXPECT_EQ(w.Creare, ModRetur::Creare);
    for (QWidget *c : std::initializer_list<QWidget *>{w.cboPuncte, w.cboTVA, w.cboTipAct, w.lblTipAct, w.cmdPrintAll,
                                                       w.cmdAddItemFlex})
        EXPECT_FALSE(VizibilRetur(c)) << c->objectName().toStdString();
    for (QWidget *c : std::initializer_list<QWidget *>{w.datData, w.cmdOK, w.txtDenumire, w.cmdPrintAct, w.cmdClose, w.chkAscunde})
        EXPECT_TRUE(VizibilRetur(c)) << c->objectName().toStdString();
    EXPECT_EQ(w.datData->Data(), QDate(2026, 3, 10));
    EXPECT_EQ(w.DataLucru, QDate(2026, 3, 10));

    // Eleven columns are 0 to 10. The seven rows are the header, 0 to 6, with the titles in row 6,
    // so the first data row is 7 throughout these tests.
    ASSERT_EQ(g.Coloane(), 11);
    ASSERT_EQ(g.Randuri(), 7);
    EXPECT_EQ(g.TextVizibil(2, 2), QStringLiteral("RETUR"));
    EXPECT_EQ(g.DomeniuUnit(2, 2), (Grid::Selectie{2, 2, 2, 5}));
    EXPECT_TRUE(g.Aldin(2, 2));
    EXPECT_EQ(g.TextVizibil(3, 2), QStringLiteral("Data:  10.03.2026"));
    EXPECT_EQ(g.DomeniuUnit(3, 2), (Grid::Selectie{3, 2, 3, 3}));
    EXPECT_EQ(g.Text(4, 2), QString());
    EXPECT_EQ(g.Text(5, 2), QString());
    // RandGrid gives the texts from column 1 on, hence ten texts for eleven columns; the first is
    // the hidden key column.
    EXPECT_EQ(RandGrid(g, 6), (QStringList{"", "Nr crt", "Publicatie", "Nr", "Intrate", "Retur", "Pret", "Valoare",
                                           "Data intrarii", ""}));
    EXPECT_EQ(g.Tip(10), Grid::TipBifa);
    EXPECT_EQ(g.AliniereCelula(6, 4), Grid::CentruCentru);
    EXPECT_EQ(g.AliniereColoana(9), Grid::DreaptaCentru);
    EXPECT_EQ(g.LungimeMaxima(3), 50);
    // The key column is hidden; "Valoare" and "Data intrarii" stay hidden in this mode.
    EXPECT_TRUE(Latimi(g, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {30, 0, 30, 250, 65, 40, 40, 50, 0, 0, 80}));
    EXPECT_GT(g.LatimeColoana(2), 30); // "Nr crt" does not fit the designed 30

    // No rows: the commands that need rows are hidden, and the grid is as loaded.
    EXPECT_TRUE(w.FaraDate);
    for (QWidget *c : std::initializer_list<QWidget *>{w.cmdSave, w.cmdPrint, w.cmdPrintPreview, w.cmdExport})
        EXPECT_FALSE(VizibilRetur(c)) << c->objectName().toStdString();
    // Filling the grid must not count as a change by the user, otherwise closing a window just
    // opened would ask to save.
    EXPECT_TRUE(w.Salvat);
    EXPECT_TRUE(w.Incarcat);
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(d.NivelClepsidra, 0);
    // Opening loads once, on the date box's day; a second entry would mean that setting up the
    // lists or the date had started a load of its own.
    ASSERT_EQ(Incarcari.size(), 1u);
    EXPECT_EQ(Incarcari[0].Data, QDate(2026, 3, 10));

    // Rows found: they show the commands again.
    randuri[0] = 2;
    w.cmdOK->click();
    // Two rows under the seven of the header. Row 8 is then the second one, with its key and its
    // number both 2.
    ASSERT_EQ(g.Randuri(), 9);
    EXPECT_FALSE(w.FaraDate);
    for (QWidget *c : std::initializer_list<QWidget *>{w.cmdSave, w.cmdPrint, w.cmdPrintPreview, w.cmdExport})
        EXPECT_TRUE(VizibilRetur(c)) << c->objectName().toStdString();
    EXPECT_EQ(RandGrid(g, 8).mid(0, 5), (QStringList{"2", "2", "Publicatia 2", "102", "10"}));
}

TEST_F(FrmReturTest, HidingColumnsFollowsTheButtonAndSurvivesAReload)
{
    ModuriRetur::Inlocuire mod(ModRetur::Creare, Incarcator());
    randuri[0] = 1;
    frmRetur &w = Deschide(ModRetur::Creare);
    Grid &g = *w.Grid;
    // Hiding sets columns 5, 8, 9 and 10 to width 0. In this mode 8 and 9 are 0 by design, so
    // showing the columns again gives back only 10, at 80, and 5, at 40.
    w.chkAscunde->click();
    EXPECT_TRUE(w.chkAscunde->isChecked());
    EXPECT_EQ(w.chkAscunde->text(), QStringLiteral("Arata Coloane"));
    EXPECT_TRUE(Latimi(g, {8, 9, 10, 5}, {0, 0, 0, 0}));
    // A reload sets the columns up again, so it has to respect the button's state; without that
    // the hidden columns would return at the first OK.
    w.cmdOK->click();
    EXPECT_TRUE(Latimi(g, {8, 9, 10, 5}, {0, 0, 0, 0}));
    EXPECT_EQ(g.Text(7, 3), QStringLiteral("Publicatia 1")); // the values stay
    w.chkAscunde->click();
    EXPECT_EQ(w.chkAscunde->text(), QStringLiteral("Ascunde Coloane"));
    EXPECT_TRUE(Latimi(g, {8, 9, 10, 5}, {0, 0, 80, 40}));
    w.cmdOK->click();
    EXPECT_TRUE(Latimi(g, {8, 9, 10, 5}, {0, 0, 80, 40}));
}

TEST_F(FrmReturTest, OperateModeListsEveryPointAndNamesItsSeller)
{
    // The third argument is Ordonare and the fourth the kind. Sorted by 10, 20, 30, 40 the list is
    // Depozit, Client Trei, Chiosc Unu, Fara Tip; "Sters" has the lowest value, 5, and would come
    // first if deleted points were listed.
    Punct(1, QStringLiteral("Chiosc Unu"), 30, 1);
    Punct(2, QStringLiteral("Depozit"), 10, 2);
    Punct(3, QStringLiteral("Client Trei"), 20, 3);
    Punct(4, QStringLiteral("Sters"), 5, 4, 1);
    Punct(5, QStringLiteral("Fara Tip"), 40, 9); // a kind with no TipPuncte row
    // The sellers cover the three texts of the header: point 2 has one current seller and is named
    // "Ion", point 3 has two and shows "Mai multi", point 5 has none and the name stays empty.
    Vanzator(1, QStringLiteral("Ion"), 2);
    Vanzator(2, QStringLiteral("Ana"), 2, false); // no longer there
    Vanzator(3, QStringLiteral("Maria"), 3);
    Vanzator(4, QStringLiteral("Dan"), 3);
    ModuriRetur::Inlocuire mod(ModRetur::Operare, Incarcator());
    randuri[2] = 1;
    randuri[3] = 1;
    randuri[5] = 1;
    frmRetur &w = Deschide(ModRetur::Operare);
    Grid &g = *w.Grid;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Retur: Operare Retur"));
    // Every kind, the depot and the clients included, by Ordonare; the deleted point out.
    ASSERT_EQ(w.cboPuncte->ListCount(), 4);
    QStringList nume;
    for (int i = 0; i < 4; ++i) nume << w.cboPuncte->List(i, 1).toString();
    EXPECT_EQ(nume, (QStringList{"Depozit", "Client Trei", "Chiosc Unu", "Fara Tip"}));
    EXPECT_EQ(w.cboPuncte->ListIndex(), 0);
    EXPECT_EQ(w.PunctID, 2);
    // The group comes from the point's kind: kind 2 gives 1 here, kind 3 gives 2 further down, and
    // kind 9 gives 0. The columns that the hide button takes away depend on it.
    EXPECT_EQ(w.GrupPunct, 1);
    EXPECT_TRUE(VizibilRetur(w.cmdPrintAll));
    EXPECT_FALSE(VizibilRetur(w.cmdAddItemFlex));

    EXPECT_EQ(g.TextVizibil(2, 2), QStringLiteral("FORMULAR DE RETUR Nr. "));
    EXPECT_EQ(g.TextVizibil(4, 2), QStringLiteral("Punctul: Depozit"));
    EXPECT_EQ(g.TextVizibil(5, 2), QStringLiteral("Vanzator: Ion"));

    // The return document kinds of the shipped database, none chosen; the VAT list
    // offers "9" first and shows only for a kind with CuTVA.
    ASSERT_EQ(w.cboTipAct->count(), 2);
    EXPECT_EQ(w.cboTipAct->itemText(0), QStringLiteral("Aviz de retur"));
    EXPECT_EQ(w.cboTipAct->itemData(0).toInt(), 5);
    EXPECT_EQ(w.cboTipAct->itemText(1), QStringLiteral("Formular de retur"));
    EXPECT_EQ(w.cboTipAct->currentIndex(), -1);
    // A kind chosen shows whole, and the box stops short of the name box beside it.
    EXPECT_GE(w.cboTipAct->width(), w.cboTipAct->sizeHint().width());
    EXPECT_LE(w.cboTipAct->geometry().right(), w.txtDenumire->x());
    ASSERT_EQ(w.cboTVA->count(), 2);
    EXPECT_EQ(w.cboTVA->currentText(), QStringLiteral("9"));
    EXPECT_EQ(w.cboTVA->itemText(1), QStringLiteral("19"));
    EXPECT_FALSE(VizibilRetur(w.cboTVA));
    EXPECT_TRUE(VizibilRetur(w.cboTipAct));

    // The client: two current sellers; the VAT list shows when the point is picked.
    w.cboPuncte->SetListIndex(1);
    // The VAT list follows the choice at once, while the loaded point changes at OK. Between the
    // two, the list already belongs to the new point and the grid still to the old one.
    EXPECT_TRUE(VizibilRetur(w.cboTVA));
    EXPECT_EQ(w.PunctID, 2); // taken by OK only
    w.cmdOK->click();
    EXPECT_EQ(w.PunctID, 3);
    EXPECT_EQ(w.GrupPunct, 2);
    // Two current sellers, so neither is named.
    EXPECT_EQ(g.TextVizibil(5, 2), QStringLiteral("Vanzator: Mai multi"));
    // Hiding takes "Valoare" and "Data intrarii" away for points of sale and clients.
    w.chkAscunde->click();
    EXPECT_TRUE(Latimi(g, {8, 9, 5}, {0, 0, 0}));
    w.chkAscunde->click();
    // In this mode column 10 is 0 wide even when the columns are shown; only column 5 returns to
    // its 40.
    EXPECT_TRUE(Latimi(g, {10, 5}, {0, 40}));

    // No seller; a kind outside 1..6 has no group, so hiding leaves 8 and 9.
    w.cboPuncte->SetListIndex(3);
    EXPECT_FALSE(VizibilRetur(w.cboTVA));
    w.cmdOK->click();
    EXPECT_EQ(g.TextVizibil(4, 2), QStringLiteral("Punctul: Fara Tip"));
    EXPECT_EQ(g.TextVizibil(5, 2), QStringLiteral("Vanzator: "));
    EXPECT_EQ(w.GrupPunct, 0);
    w.chkAscunde->click();
    // With group 0, columns 8 and 9 keep at least their 70 and 80 while column 5 is hidden, unlike
    // the client above, where all three went to 0.
    EXPECT_TRUE(Latimi(g, {8, 9, 5}, {70, 80, 0}));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmReturTest, AnEmptyListLoadsTheHeaderAloneAndOkWithoutAChoiceLoadsNothing)
{
    ModuriRetur::Inlocuire mod(ModRetur::Operare, Incarcator());
    frmRetur &w = Deschide(ModRetur::Operare);
    EXPECT_EQ(w.PunctID, 0);
    EXPECT_EQ(w.Grid->Randuri(), 7);
    EXPECT_TRUE(w.FaraDate);
    EXPECT_FALSE(VizibilRetur(w.cmdSave));
    // The open itself made the one load, with point 0. OK finds nothing chosen, answers false and
    // leaves that count at 1.
    EXPECT_FALSE(w.cmdOK_Click());
    EXPECT_EQ(Incarcari.size(), 1u);
    EXPECT_TRUE(d.Mesaje.empty());

    Punct(1, QStringLiteral("Unu"), 1, 1);
    frmRetur &x = Deschide(ModRetur::Operare);
    // A text that matches no point leaves the list without a choice although the list is not
    // empty.
    x.cboPuncte->SetText(QStringLiteral("nimeni"));
    ASSERT_EQ(x.cboPuncte->ListIndex(), -1);
    const size_t inainte = Incarcari.size();
    EXPECT_FALSE(x.cmdOK_Click());
    EXPECT_EQ(Incarcari.size(), inainte);
    // The refused OK keeps the point taken when the window opened, so the grid and PunctID still
    // agree.
    EXPECT_EQ(x.PunctID, 1);
}

TEST_F(FrmReturTest, SupplierReturnsEndWithFourTotalRowsOfZerosAndAddPutsItsRowAboveThem)
{
    // The names run against the keys: Alfa has key 3 and Zeta 2, so a list in key order would open
    // on 2 instead of the 3 expected below.
    Furnizor(2, QStringLiteral("Zeta"));
    Furnizor(3, QStringLiteral("Alfa"));
    Furnizor(4, QStringLiteral("Sters"), 1);
    // No routine is replaced here: the mode's own loader runs and finds no rows.
    frmRetur &w = Deschide(ModRetur::GenerareFurnizor);
    Grid &g = *w.Grid;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Retur: Generare Retur catre Furnizori"));
    // Supplier 0 and the deleted one are left out; by name.
    ASSERT_EQ(w.cboPuncte->ListCount(), 2);
    EXPECT_EQ(w.cboPuncte->List(0, 1).toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(w.PunctID, 3);
    EXPECT_FALSE(VizibilRetur(w.cboTVA));
    EXPECT_TRUE(VizibilRetur(w.cboTipAct));
    EXPECT_EQ(w.cboTipAct->count(), 0);
    EXPECT_TRUE(VizibilRetur(w.cmdAddItemFlex));
    EXPECT_FALSE(VizibilRetur(w.cmdPrintAll));

    // One column more than in the create mode: the return is split in two, so "Pret" moves to 8,
    // "Valoare" to 9, "Data intrarii" to 10 and the tick column to 11.
    ASSERT_EQ(g.Coloane(), 12);
    EXPECT_EQ(RandGrid(g, 6), (QStringList{"", "Nr crt", "Publicatie", "Nr", "Intrate", "Retur teoretic", "Retur real",
                                           "Pret", "Valoare", "Data intrarii", ""}));
    EXPECT_EQ(g.TextVizibil(2, 2), QStringLiteral("FORMULAR DE RETUR Nr. "));
    EXPECT_EQ(g.TextVizibil(4, 2), QStringLiteral("Furnizorul: Alfa"));
    EXPECT_EQ(g.DomeniuUnit(4, 2), (Grid::Selectie{4, 2, 4, 6}));
    EXPECT_EQ(g.Tip(11), Grid::TipBifa);
    EXPECT_TRUE(Latimi(g, {2, 6, 7, 9, 10, 11}, {30, 40, 64, 50, 70, 80}));

    // Seven header rows and four total rows. The totals stand here without a single return line,
    // and they do not count as data: FaraDate stays true and the save and print commands stay
    // hidden.
    ASSERT_EQ(g.Randuri(), 11);
    EXPECT_EQ(RandGrid(g, 7), (QStringList{"", "", "TOTAL", "", "", "", "", "0.00", "0.00", " = 0.00", ""}));
    EXPECT_EQ(RandGrid(g, 8), (QStringList{"", "", "COMISION", "", "", "", "", "0.00", "0.00", " = 0.00", ""}));
    EXPECT_EQ(RandGrid(g, 9), (QStringList{"", "", "TOTAL", "", "0", "0", "", "0.00", "0.00", "", ""}));
    // The amount to pay is in column 8, below the net values, and the cells beside it stay empty.
    EXPECT_EQ(RandGrid(g, 10), (QStringList{"", "", "TOTAL DE PLATA: ", "", "", "", "", "0.00", "", "", ""}));
    EXPECT_TRUE(w.FaraDate);
    for (QWidget *c : std::initializer_list<QWidget *>{w.cmdSave, w.cmdPrint, w.cmdPrintPreview, w.cmdExport})
        EXPECT_FALSE(VizibilRetur(c)) << c->objectName().toStdString();

    // Locking: column 6 below the header but for the total rows' sums, the column
    // before the tick column in every row, the tick column below the header.
    EXPECT_TRUE(g.EsteBlocata(7, 3));
    // Rows 7 to 10 are the totals at this point. Their sums are worked out by the window, so
    // column 6 is locked in them, while it is open in a return line such as the one added below.
    for (int r = 7; r <= 10; ++r) EXPECT_TRUE(g.EsteBlocata(r, 6)) << r;
    EXPECT_TRUE(g.EsteBlocata(6, 6));
    EXPECT_FALSE(g.EsteBlocata(1, 10));
    EXPECT_TRUE(g.EsteBlocata(6, 11));
    EXPECT_FALSE(g.EsteBlocata(7, 11));
    EXPECT_TRUE(g.EsteBlocata(8, 9));

    // "ADD": Cancel adds nothing; OK adds one empty row above "TOTAL".
    w.cmdAddItemFlex->click();
    // No action is queued for the dialog, so it ends without OK. Adaug is 1 all the same: ESTE_OK,
    // not Adaug, tells whether a row is to be added.
    EXPECT_EQ(d.FerestreModale, QStringList{"frmAddRetur"});
    EXPECT_FALSE(w.ESTE_OK);
    EXPECT_EQ(w.Adaug, 1);
    EXPECT_EQ(g.Randuri(), 11);
    // The queued action presses OK inside the dialog, which the click on the next line opens.
    d.ActiuniModale.push_back([](QDialog &dlg) { static_cast<frmAddRetur &>(dlg).cmdOK->click(); });
    w.cmdAddItemFlex->click();
    EXPECT_TRUE(w.ESTE_OK);
    ASSERT_EQ(g.Randuri(), 12);
    // Columns 1 to 11 of the new row are empty. It takes row 7 and pushes the totals down to 8 to
    // 11.
    EXPECT_EQ(RandGrid(g, 7), QStringList(11, QString()));
    EXPECT_EQ(g.Text(8, 3), QStringLiteral("TOTAL"));
    EXPECT_EQ(g.Text(11, 3), QStringLiteral("TOTAL DE PLATA: "));
    EXPECT_TRUE(g.EsteBlocata(7, 3));
    EXPECT_FALSE(g.EsteBlocata(7, 6));
    EXPECT_FALSE(g.EsteBlocata(7, 11));
    // The locks have moved with the total rows. Had they stayed on 7 to 10, the new line could not
    // be filled in and "TOTAL DE PLATA: " could be typed over.
    for (int r = 8; r <= 11; ++r) EXPECT_TRUE(g.EsteBlocata(r, 6)) << r;
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmReturTest, TotalRowsAreAPlainFunctionOfTheSixSums)
{
    // A raw Currency value counts ten-thousandths, so 1001250 is 100.125. The values are picked so
    // that the sums have more than two decimals and show how each cell is rounded.
    SumeRetur s;
    s.Valoare = Currency::FromRaw(1001250);   // 100.125
    s.TVA = Currency::FromRaw(90000);         // 9
    s.Comision = Currency::FromRaw(100125);   // 10.0125
    s.ComisionTVA = Currency::FromRaw(9000);  // 0.9
    s.Intrate = Currency::FromInt(40);
    s.Returnate = Currency::FromRaw(125000);  // 12.5
    // One array per total row, indexed by grid column: 8 holds the value, 9 the VAT and 10 their
    // sum. 5 and 6 hold the quantities, in the third row only.
    const auto r = RanduriTotalRetur(s);
    EXPECT_EQ(r[0][3], QStringLiteral("TOTAL"));
    // Every amount with two decimals, half to even.
    EXPECT_EQ(r[0][8], QStringLiteral("100.12"));
    EXPECT_EQ(r[0][9], QStringLiteral("9.00"));
    // 100.125 + 9 = 109.125 lies halfway, and the even neighbour is 109.12; rounding halves up
    // would give 109.13.
    EXPECT_EQ(r[0][10], QStringLiteral(" = 109.12")); // 109.125, half to even
    // The commission is shown negative in its two columns, but its sum in column 10 is positive:
    // 10.0125 + 0.9 = 10.9125, shown as 10.91.
    EXPECT_EQ(r[1][8], QStringLiteral("-10.01"));
    EXPECT_EQ(r[1][9], QStringLiteral("-0.90"));
    EXPECT_EQ(r[1][10], QStringLiteral(" = 10.91"));  // 10.9125
    // Quantities are written as they are, without padding to two decimals.
    EXPECT_EQ(r[2][5], QStringLiteral("40"));
    EXPECT_EQ(r[2][6], QStringLiteral("12.5"));
    // Value less commission, 100.125 - 10.0125 = 90.1125. The VAT beside it is 9 - 0.9 = 8.1, and
    // the amount to pay below is the two together, 98.2125.
    EXPECT_EQ(r[2][8], QStringLiteral("90.11"));      // 90.1125
    EXPECT_EQ(r[2][9], QStringLiteral("8.10"));
    EXPECT_EQ(r[3][3], QStringLiteral("TOTAL DE PLATA: "));
    EXPECT_EQ(r[3][8], QStringLiteral("98.21"));      // 98.2125
    // The remaining columns must stay empty; among them are the key in column 1 and the tick in
    // 11.
    for (const auto &rand : r)
        for (int c : {0, 1, 2, 4, 7, 11}) EXPECT_TRUE(rand[size_t(c)].isEmpty()) << c;
}

TEST_F(FrmReturTest, TheSupplierViewSumsItsRowsAndShowsNoTotalsWithoutRows)
{
    Furnizor(1, QStringLiteral("Alfa"));
    Furnizor(2, QStringLiteral("Beta"));
    // Stands in for the mode's loader and has rows for supplier 2 alone. For another supplier it
    // returns at once, leaving FaraDate as the window set it before the call.
    ModuriRetur::Inlocuire mod(ModRetur::VizualizareFurnizor, [](Grid &g, StareRetur &s) {
        if (s.PunctID != 2) return;
        g.AdaugaRand(QStringLiteral("1\t1\tGazeta\t12\t10\t4"));
        // Added to the sums rather than assigned, as a loader does row by row; the 20.00 expected
        // below shows that they were zero when the load began.
        s.Sume.Valoare += Currency::FromInt(20);
        s.Sume.TVA += Currency::FromRaw(18000);
        // The loader has to clear this itself. The window goes by the flag when it shows the save
        // and print commands, not by the number of grid rows.
        s.FaraDate = false;
    });
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor);
    Grid &g = *w.Grid;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Retur: Corectare Retur Generat catre Furnizori"));
    EXPECT_EQ(g.Coloane(), 11);
    // The header alone: unlike the generating mode, this one adds no total rows when nothing was
    // found.
    EXPECT_EQ(g.Randuri(), 7);
    EXPECT_FALSE(VizibilRetur(w.cmdSave));
    EXPECT_FALSE(VizibilRetur(w.cmdAddItemFlex));
    // This mode takes the supplier chosen, as mode 11 does.
    w.cboPuncte->SetListIndex(1);
    w.cmdOK->click();
    EXPECT_EQ(w.PunctID, 2);
    // Seven header rows, one line and four totals. With no commission the amount to pay equals the
    // first total: 20 + 1.80 = 21.80.
    ASSERT_EQ(g.Randuri(), 12);
    EXPECT_EQ(g.Text(8, 3), QStringLiteral("TOTAL"));
    EXPECT_EQ(g.Text(8, 8), QStringLiteral("20.00"));
    EXPECT_EQ(g.Text(8, 9), QStringLiteral("1.80"));
    EXPECT_EQ(g.Text(8, 10), QStringLiteral(" = 21.80"));
    EXPECT_EQ(g.Text(11, 8), QStringLiteral("21.80"));
    EXPECT_TRUE(VizibilRetur(w.cmdSave));
    EXPECT_TRUE(Latimi(g, {10, 5}, {70, 40}));
}

TEST_F(FrmReturTest, SavingAsksFirstAndReloadsAfterACommittedRequestOnly)
{
    // The third argument replaces the save routine. The fixture's Salvator notes the point in
    // Salvari and answers with raspuns, so a test chooses whether a save commits.
    ModuriRetur::Inlocuire mod(ModRetur::Creare, Incarcator(), Salvator());
    randuri[0] = 2;
    frmRetur &w = Deschide(ModRetur::Creare);
    ASSERT_EQ(Incarcari.size(), 1u);

    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w.cmdSave->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Sigur vreti sa salvati aceste date?"));
    EXPECT_EQ(d.Mesaje[0].Butoane, int(Mesaj::YesNo));
    EXPECT_TRUE(d.Mesaje[0].Titlu.isEmpty());
    // After No the save routine is not reached at all.
    EXPECT_TRUE(Salvari.empty());

    // A save that does not commit: no reload, the changed grid stays.
    ASSERT_TRUE(w.Grid->SimuleazaScriere(7, 6, QStringLiteral("3")));
    // SimuleazaScriere writes the cell as a user would, which clears Salvat; the loader's own
    // writes do not.
    EXPECT_FALSE(w.Salvat);
    raspuns = false;
    w.cmdSave->click();
    EXPECT_EQ(Salvari.size(), 1u);
    // Reloading here would replace the typed 3 with the stored value and lose the user's work.
    EXPECT_EQ(Incarcari.size(), 1u);
    EXPECT_FALSE(w.Salvat);
    EXPECT_EQ(w.Grid->Text(7, 6), QStringLiteral("3"));

    // A committed save: the flag is set and the grid reloads without a question.
    raspuns = true;
    d.Mesaje.clear();
    w.cmdSave->click();
    EXPECT_EQ(Salvari.size(), 2u);
    EXPECT_EQ(Incarcari.size(), 2u);
    EXPECT_TRUE(w.Salvat);
    // One message, the question of the save itself. Salvat is set before the reload, so the reload
    // does not offer to save a second time.
    EXPECT_EQ(d.Mesaje.size(), 1u);
    // The grid shows the loader's value again instead of the typed 3, which proves that the rows
    // were really read anew.
    EXPECT_EQ(w.Grid->Text(7, 6), QStringLiteral("0"));
}

TEST_F(FrmReturTest, OkOffersTheSaveForWhatWasLoadedAndStopsWhenItFails)
{
    Punct(1, QStringLiteral("Unu"), 1, 1);
    Punct(2, QStringLiteral("Doi"), 2, 1);
    ModuriRetur::Inlocuire mod(ModRetur::Operare, Incarcator(), Salvator());
    randuri[1] = 2;
    randuri[2] = 1;
    frmRetur &w = Deschide(ModRetur::Operare);
    // Loads themselves never count as a change.
    EXPECT_TRUE(w.Salvat);
    // Row 7 is the first line and column 6 its return. The change belongs to point 1 on the 10th,
    // whatever the boxes show later.
    ASSERT_TRUE(w.Grid->SimuleazaScriere(7, 6, QStringLiteral("4")));
    EXPECT_FALSE(w.Salvat);

    // Another point and date, but the save fails: nothing of the new choice is taken.
    w.cboPuncte->SetListIndex(1);
    w.datData->SetData(QDate(2026, 3, 12));
    raspuns = false;
    EXPECT_FALSE(w.cmdOK_Click());
    // The save is made for the point loaded, 1, although the list already shows 2. This is why OK
    // saves before it takes the new point and date; the other order would store these rows under
    // the wrong point.
    ASSERT_EQ(Salvari, (std::vector<qint32>{1}));
    EXPECT_EQ(w.PunctID, 1);
    EXPECT_EQ(w.DataLucru, QDate(2026, 3, 10));
    EXPECT_EQ(w.Grid->Text(7, 6), QStringLiteral("4"));
    EXPECT_EQ(Incarcari.size(), 1u);

    // It commits: saved for point 1 on the 10th, then point 2 on the 12th loads.
    raspuns = true;
    EXPECT_TRUE(w.cmdOK_Click());
    // The second attempt saves for point 1 again, and only then is the new choice loaded.
    EXPECT_EQ(Salvari, (std::vector<qint32>{1, 1}));
    ASSERT_EQ(Incarcari.size(), 2u);
    EXPECT_EQ(Incarcari[1].PunctID, 2);
    EXPECT_EQ(Incarcari[1].Data, QDate(2026, 3, 12));
    EXPECT_EQ(w.Grid->Randuri(), 8);
    EXPECT_TRUE(w.Salvat);

    // No to the question: no save, the reload goes on.
    ASSERT_TRUE(w.Grid->SimuleazaScriere(7, 6, QStringLiteral("1")));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(w.cmdOK_Click());
    EXPECT_EQ(Salvari.size(), 2u);
    EXPECT_EQ(Incarcari.size(), 3u);
    // After No the typed 1 is dropped and the loader's 0 is back, with the count of saves
    // unchanged.
    EXPECT_EQ(w.Grid->Text(7, 6), QStringLiteral("0"));
}

TEST_F(FrmReturTest, ClosingAsksAfterAChangeAndKeepsTheWindowUnlessTheSaveCommitted)
{
    ModuriRetur::Inlocuire mod(ModRetur::Creare, Incarcator(), Salvator());
    randuri[0] = 1;
    {
        // Nothing changed since the load: closed without a question.
        frmRetur &v = Deschide(ModRetur::Creare);
        v.show();
        EXPECT_TRUE(v.close());
        EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
        EXPECT_TRUE(Salvari.empty());
    }
    frmRetur &w = Deschide(ModRetur::Creare);
    w.show();
    // Emptied so that the check after the close can tell that a committed save on closing does not
    // reload a window about to go away.
    Incarcari.clear();
    // A cell changed: asked. Cancel keeps it open.
    ASSERT_TRUE(w.Grid->SimuleazaScriere(7, 6, QStringLiteral("2")));
    d.RaspunsuriMsg = {Mesaj::RaspunsCancel};
    // Cancel makes close() answer false, and the window, its typed value and its unsaved state all
    // stay as they were.
    EXPECT_FALSE(w.close());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Doriti sa salvati datele ?"));
    EXPECT_EQ(d.Mesaje[0].Butoane, int(Mesaj::YesNoCancel));
    EXPECT_TRUE(d.Mesaje[0].Titlu.isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Grid->Text(7, 6), QStringLiteral("2"));
    EXPECT_FALSE(w.Salvat);
    EXPECT_TRUE(Salvari.empty());

    // Yes, and the save fails: still open, with its grid.
    raspuns = false;
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    // A failed save has the same effect as Cancel: closing would otherwise lose the changes that
    // could not be stored.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(Salvari.size(), 1u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Grid->Text(7, 6), QStringLiteral("2"));
    EXPECT_TRUE(w.Incarcat);

    // Yes, and it commits: closed, without reloading.
    raspuns = true;
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    EXPECT_TRUE(w.close());
    EXPECT_EQ(Salvari.size(), 2u);
    EXPECT_TRUE(Incarcari.empty());
    // Incarcat falls only when the window really closes; after the failed save above it was still
    // true.
    EXPECT_FALSE(w.Incarcat);
    // One question for each attempt on this window: Cancel, Yes with a failed save, Yes with a
    // committed one.
    EXPECT_EQ(d.Mesaje.size(), 3u);

    // No closes without saving.
    frmRetur &x = Deschide(ModRetur::Creare);
    x.show();
    ASSERT_TRUE(x.Grid->SimuleazaScriere(7, 6, QStringLiteral("2")));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(x.close());
    // Still the two saves of the first window; No added none.
    EXPECT_EQ(Salvari.size(), 2u);
}

TEST_F(FrmReturTest, AModeWithoutItsRoutinesLoadsNoRowsAndSavesNothing)
{
    Furnizor(1, QStringLiteral("Alfa"));
    // Empty functions stand for a mode without routines, so both the load and the save have to
    // check before calling them.
    ModuriRetur::Inlocuire corectare(ModRetur::Corectare, {}, {});
    ModuriRetur::Inlocuire generare(ModRetur::GenerareFurnizor, {}, {});
    frmRetur &w = Deschide(ModRetur::Corectare);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Retur: Corectare Retur Creat"));
    EXPECT_EQ(w.Grid->Randuri(), 7);
    // Having nothing to save counts as success. A false here would read as a failed save, which
    // stops OK and keeps the window open.
    EXPECT_TRUE(w.SalveazaModul());
    frmRetur &x = Deschide(ModRetur::GenerareFurnizor);
    // Seven header rows and the four totals, which the window itself adds in this mode even
    // without a loader.
    EXPECT_EQ(x.Grid->Randuri(), 11);
    EXPECT_TRUE(x.SalveazaModul());
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmReturTest, ADatabaseErrorInALoadIsShownAndTheWindowStaysUsable)
{
    bool esueaza = true;
    // The row is added before the error and FaraDate would be cleared after it, so a failing load
    // leaves a line in the grid but the flag still says there is no data.
    ModuriRetur::Inlocuire mod(ModRetur::Creare, [&](Grid &g, StareRetur &s) {
        g.AdaugaRand(QStringLiteral("1\t1\tGazeta"));
        if (esueaza) throw DbEroare(3021, QStringLiteral("No current record"), QStringLiteral("IncarcaRanduriCreare"));
        s.FaraDate = false;
    });
    frmRetur &w = Deschide(ModRetur::Creare);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("3021 No current record IncarcaRanduriCreare"));
    EXPECT_TRUE(w.FaraDate);
    // Redrawing and the hourglass must be restored on the error path too, or the grid would stay
    // frozen and the wait cursor would remain.
    EXPECT_TRUE(w.Grid->Redesenare());
    EXPECT_FALSE(VizibilRetur(w.cmdSave));
    EXPECT_EQ(d.NivelClepsidra, 0);
    esueaza = false;
    // The same window loads again once the error is gone, without being reopened.
    w.cmdOK->click();
    EXPECT_FALSE(w.FaraDate);
    EXPECT_TRUE(VizibilRetur(w.cmdSave));
    EXPECT_EQ(w.Grid->Text(7, 3), QStringLiteral("Gazeta"));
}

namespace {

// Printing that also notes the borders of the grid while each job is printed.
struct TiparireCuChenar : TiparireInregistrata {
    // Points to the window's grid and does not own it; it has to be set before the first job,
    // since both overrides read through it.
    Grid *g = nullptr;
    std::vector<int> Chenare; // style of the top edge of (6, 2) during each job
    bool Tipareste(const LucrareTiparire &l) override
    {
        // Taken while the print call is running, before the job is passed on to the recorder, so
        // it shows the grid as the printer gets it.
        Chenare.push_back(g->StilMargine(6, 2, Grid::Sus));
        return TiparireInregistrata::Tipareste(l);
    }
    bool Previzualizeaza(const LucrareTiparire &l, int zoom) override
    {
        Chenare.push_back(g->StilMargine(6, 2, Grid::Sus));
        return TiparireInregistrata::Previzualizeaza(l, zoom);
    }
};

} // namespace

TEST_F(FrmReturTest, PrintingIsA4PortraitWithBordersOnlyWhilePrinting)
{
    ModuriRetur::Inlocuire mod(ModRetur::Creare, Incarcator());
    randuri[0] = 2;
    frmRetur &w = Deschide(ModRetur::Creare);
    TiparireCuChenar p;
    p.DeseneazaImagini = false;
    p.g = w.Grid;
    w.cmdPrint->click();
    w.cmdPrintPreview->click();
    // In the order of the clicks: the direct print first, then the preview at 100 percent.
    ASSERT_EQ(p.Lucrari.size(), 2u);
    EXPECT_EQ(p.Lucrari[0].Mod, TiparireInregistrata::Directa);
    EXPECT_EQ(p.Lucrari[1].Mod, TiparireInregistrata::Previzualizare);
    EXPECT_EQ(p.Lucrari[1].Zoom, 100);
    for (const auto &l : p.Lucrari) {
        EXPECT_EQ(l.Hartie.id(), QPageSize::A4);
        EXPECT_EQ(l.Orientare, QPageLayout::Portrait);
    }
    const SetarePaginaGrid &pg = w.Grid->Pagina();
    EXPECT_EQ(pg.MargineSus, 1.0);
    EXPECT_EQ(pg.MargineStanga, 0.5);
    EXPECT_EQ(pg.MargineJos, 0.5);
    // Thick in both jobs, so the borders are put on before the print as well as before the
    // preview.
    EXPECT_EQ(p.Chenare, (std::vector<int>{Grid::LinieGroasa, Grid::LinieGroasa}));
    // Only the rows from the titles down, from column 2; gone after printing.
    Grid &g = *w.Grid;
    w.ChenarTiparireRetur(true);
    // With two rows the frame runs from (6, 2) to (8, 10). Its outer edges are thick and the lines
    // inside thin; the row above and the column to the left keep none, even on the edge they share
    // with the frame.
    EXPECT_EQ(g.StilMargine(8, 10, Grid::Jos), int(Grid::LinieGroasa));
    EXPECT_EQ(g.StilMargine(7, 2, Grid::Stanga), int(Grid::LinieGroasa));
    EXPECT_EQ(g.StilMargine(7, 3, Grid::Jos), int(Grid::LinieSubtire));
    EXPECT_EQ(g.StilMargine(5, 2, Grid::Jos), int(Grid::FaraLinie));
    EXPECT_EQ(g.StilMargine(7, 1, Grid::Dreapta), int(Grid::FaraLinie));
    w.ChenarTiparireRetur(false);
    // Starts at 1, so the grid's row 0 and column 0 are not part of this check.
    for (int r = 1; r < g.Randuri(); ++r)
        for (int c = 1; c < g.Coloane(); ++c)
            for (int m = Grid::Stanga; m <= Grid::Jos; ++m) ASSERT_EQ(g.StilMargine(r, c, m), 0) << r << "," << c;

    // "Tiparire act  (fact sau aviz)" shows an empty message and nothing else.
    w.cmdPrintAct->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.isEmpty());
    EXPECT_EQ(d.Mesaje[0].Butoane, int(Mesaj::OK));
    EXPECT_EQ(p.Lucrari.size(), 2u);
}

TEST_F(FrmReturTest, APrintedReturnGridShowsEveryNameWhole)
{
    const QStringList nume = NumeLungiPublicatii();
    ModuriRetur::Inlocuire mod(ModRetur::Creare, [&nume](Grid &g, StareRetur &s) {
        // Twelve rows go round the list of names, and each name is expected twice on paper, which
        // holds for a list of six. With another number of names the count below has to change.
        for (int i = 1; i <= 12; ++i)
            g.AdaugaRand(QStringLiteral("%1\t%1\t%2\t45/B\t1999\t0").arg(i).arg(nume[(i - 1) % nume.size()]));
        s.FaraDate = false;
    });
    frmRetur &w = Deschide(ModRetur::Creare);
    TiparireInregistrata tip;
    tip.DeseneazaImagini = false;
    std::vector<LucrareDesenata> lucrari;
    InregistreazaTexte(tip, lucrari);
    w.cmdPrint->click();
    ASSERT_EQ(lucrari.size(), 1u);
    QString toate;
    // simplified() turns line breaks and runs of blanks into one blank, so a name wrapped over
    // several lines is still found whole. The blank added keeps two pages from running together.
    for (size_t p = 0; p < lucrari[0].Pagini.size(); ++p) toate += lucrari[0].Text(int(p)).simplified() + u' ';
    for (const QString &n : nume) EXPECT_EQ(toate.count(n), 2) << n.toStdString() << "\n" << toate.toStdString();
    // The blanks on both sides make sure that the quantity stands on its own and is not cut or
    // joined to its neighbour.
    EXPECT_EQ(toate.count(QStringLiteral(" 1999 ")), 12);
    // Every line of a name within its column on paper: wrapped, not cut by the cell.
    EXPECT_LE(LatimeMaximaBucati(lucrari[0], nume), w.Grid->LatimeColoana(3) * w.Grid->ScaraTiparire());
    // On the screen a row keeps its one line.
    EXPECT_EQ(w.Grid->InaltimeRand(7), w.Grid->InaltimeRand(8));
}

TEST_F(FrmReturTest, PrintAllStartsAtTheGivenPointAndPrintsFormsWithRowsAndTheirTemplate)
{
    // Each point after the third fails for its own reason: 4 has a template with RefTabele 1, 5
    // has none, and 6 has the right template but no rows. 1 and 2 would print if the run began at
    // the top.
    for (int i = 1; i <= 6; ++i) Punct(i, QStringLiteral("Punct %1").arg(i), i, 1);
    Sablon(1, 2);
    Sablon(2, 2);
    Sablon(3, 2);
    Sablon(4, 1);
    Sablon(6, 2);
    ModuriRetur::Inlocuire mod(ModRetur::Operare, Incarcator(), Salvator());
    for (int i = 1; i <= 5; ++i) randuri[i] = 1;   // point 6 has no rows
    frmRetur &w = Deschide(ModRetur::Operare);
    TiparireInregistrata p;
    p.DeseneazaImagini = false;

    // Bad answers print and load nothing.
    // 257 is past the end, not the first point again: the answer is not cut to a byte.
    for (const QString &r : {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("abc"), QStringLiteral("7"),
                             QStringLiteral("257"), QStringLiteral(""), QString()}) {
        // The list has six points, so 7 is the first position past its end; the null string stands
        // for Cancel.
        d.RaspunsuriInput = {r};
        w.cmdPrintAll->click();
    }
    EXPECT_TRUE(p.Lucrari.empty());
    // Still the load made on opening: a refused answer must not even move the window to another
    // point.
    EXPECT_EQ(Incarcari.size(), 1u);
    ASSERT_EQ(d.Intrebari.size(), 7);
    EXPECT_EQ(d.Intrebari[0], QStringLiteral("Incep tiparire cu Numar Punct:"));

    d.RaspunsuriInput = {QStringLiteral("3")};
    w.cmdPrintAll->click();
    // Points 3 to 6 loaded; only 3 has RefTabele 2 and rows.
    ASSERT_EQ(Incarcari.size(), 5u);
    EXPECT_EQ(Incarcari[1].PunctID, 3);
    EXPECT_EQ(Incarcari[4].PunctID, 6);
    ASSERT_EQ(p.Lucrari.size(), 1u);
    EXPECT_EQ(p.Lucrari[0].Hartie.id(), QPageSize::A4);
    // The run leaves the window on the last point it loaded, not on the one shown before it began.
    EXPECT_EQ(w.PunctID, 6);
    EXPECT_EQ(w.Grid->StilMargine(6, 2, Grid::Sus), 0);
    EXPECT_TRUE(d.Mesaje.empty());

    // A save that fails on the way ends the run with the grid kept.
    d.RaspunsuriInput = {QStringLiteral("1")};
    w.cboPuncte->SetListIndex(0);
    // Back to point 1, which has a row to write into; after the run the window stood on point 6,
    // without any.
    w.cmdOK->click();
    ASSERT_TRUE(w.Grid->SimuleazaScriere(7, 6, QStringLiteral("5")));
    raspuns = false;
    const size_t incarcari = Incarcari.size();
    w.cmdPrintAll->click();
    EXPECT_EQ(Salvari.size(), 1u);
    // The changed grid is offered for saving before the first point is loaded. As the save fails,
    // nothing is loaded, and the one job is still that of the earlier run.
    EXPECT_EQ(Incarcari.size(), incarcari);
    EXPECT_EQ(p.Lucrari.size(), 1u);
    EXPECT_EQ(w.Grid->Text(7, 6), QStringLiteral("5"));

    // Any other mode: nothing.
    frmRetur &x = Deschide(ModRetur::Creare);
    d.Intrebari.clear();
    // Called directly because this mode hides the button; the routine has to check the mode
    // itself.
    x.cmdPrintAll_Click();
    EXPECT_TRUE(d.Intrebari.isEmpty());
}

TEST_F(FrmReturTest, TheExportIsNamedAfterTheDateLastLoaded)
{
    ModuriRetur::Inlocuire mod(ModRetur::Creare, Incarcator());
    randuri[0] = 1;
    frmRetur &w = Deschide(ModRetur::Creare, QDate(2009, 3, 7));
    w.datData->SetData(QDate(2009, 3, 8)); // not confirmed with OK
    // Two empty names, one for each click, stand for a cancelled file dialog: the test looks only
    // at the name and folder offered.
    d.FisiereSalvate = {QString(), QString()};
    w.cmdExport->click();
    w.cmdExport->click();
    ASSERT_EQ(d.CereriSalvare.size(), 2u);
    for (const CerereFisier &c : d.CereriSalvare) {
        // The day without a leading zero, the month's name and the year, for the 7th, which was
        // loaded. The box says the 8th, but the rows in the grid are not of that day.
        EXPECT_EQ(c.NumeFisier, QStringLiteral("7Martie2009.xlsx"));
        EXPECT_EQ(c.Dosar, Functii::DosarImplicit(QStringLiteral("C:\\")));
    }
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(frmRetur::NumeExport(QDate(2010, 1, 1)), QStringLiteral("1Ianuarie2010"));
    EXPECT_EQ(frmRetur::NumeExport(QDate(2010, 12, 31)), QStringLiteral("31Decembrie2010"));
}

TEST_F(FrmReturTest, RowHeightFontAndThePublicationList)
{
    Globale::FontRaport.FontName[5] = QStringLiteral("Courier New");
    Globale::FontRaport.FontSize[5] = 11;
    Globale::FontRaport.FontB[5] = 1;
    frmRetur &w = Deschide(ModRetur::Creare);
    // The default height of a plain grid on this machine, measured instead of written as a number
    // because it may differ with the font and screen.
    const int implicita = Grid().InaltimeImplicita();
    EXPECT_EQ(w.Grid->InaltimeImplicita(), implicita); // HeightRowRetur 0: unset
    EXPECT_EQ(w.Grid->FontImplicit().pointSize(), 11);
    EXPECT_TRUE(w.Grid->FontImplicit().bold());
    Globale::HeightRowRetur = 25;
    // The height is read again at each load, so a changed setting reaches an open window at the
    // next OK.
    w.cmdOK->click();
    EXPECT_EQ(w.Grid->InaltimeImplicita(), 25);
    EXPECT_GT(w.Grid->InaltimeRand(3), 0);

    bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, Sters) VALUES "
                                "(1, 'Zeta', 1, 0), (2, 'Alfa', 1, 0), (3, 'Stearsa', 1, 1)"));
    w.IncarcaPublicatii();
    // Sorted by name and without the deleted one. Each entry carries its PublicatieID: Alfa comes
    // first with 2.
    EXPECT_EQ(w.Grid->ElementeLista(3), (QStringList{"Alfa", "Zeta"}));
    EXPECT_EQ(w.Grid->DateElementLista(3, 0).toInt(), 2);
}

TEST_F(FrmReturTest, KeysFollowTheScreenAndTheWindowFitsItsPlace)
{
    Punct(1, QStringLiteral("Unu"), 1, 3);
    frmRetur &w = Deschide(ModRetur::Operare);
    // A fixed size, shown and with its events handled, since the layout and the focus are settled
    // only then; the positions and keys below depend on both.
    w.resize(1360, 640);
    w.show();
    QApplication::processEvents();
    const QStringList ecran = OrdinePeEcran(&w);
    const int pasi = int(ecran.size()) - 1;
    // Tab leaves the date box at once and goes on in the screen's order up to the
    // grid, which keeps Tab for its cells.
    const QStringList tab = DrumCuTasta(&w, w.datData, pasi, Qt::Key_Tab);
    ASSERT_TRUE(tab.contains(QStringLiteral("Grid")));
    // Compared only up to the grid. Tab moves between cells from there on, so the remaining steps
    // say nothing about the window's order.
    const QStringList panaLaGrila = tab.mid(0, tab.indexOf(QStringLiteral("Grid")) + 1);
    EXPECT_EQ(panaLaGrila, ecran.mid(1, panaLaGrila.size()));
    EXPECT_EQ(DrumCuTasta(&w, w.txtDenumire, 1, Qt::Key_Return), QStringList{QStringLiteral("cmdPrintAct")});
    // The exit button keeps to the right edge.
    EXPECT_EQ(w.cmdClose->geometry().right(), w.width() - 7 - 1);
    for (QWidget *c : w.findChildren<QWidget *>()) {
        // Only the visible widgets placed directly on picSus; widgets nested deeper have positions
        // relative to another parent.
        if (c->isHidden() || c->parentWidget() != w.picSus) continue;
        // Brought to the window's coordinates, since a widget's own geometry is relative to
        // picSus.
        const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
        EXPECT_TRUE(w.rect().contains(r)) << c->objectName().toStdString();
    }
    EXPECT_GT(w.Grid->height(), 500);
}

TEST_F(FrmReturTest, TheAddDialogAnswersThroughEsteOk)
{
    frmRetur w;
    frmAddRetur a;
    a.f = &w;
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Form1"));
    EXPECT_FALSE(a.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(a.windowFlags() & Qt::WindowMaximizeButtonHint);
    d.ActiuniModale.push_back([](QDialog &dlg) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &esc);
    });
    // Set to true beforehand so that the false below can come only from the dialog; a value left
    // untouched would fail. The same is done before Cancel.
    w.ESTE_OK = true;
    Dlg().ArataModal(a);
    EXPECT_FALSE(w.ESTE_OK);
    d.ActiuniModale.push_back([](QDialog &dlg) { static_cast<frmAddRetur &>(dlg).cmdCancel->click(); });
    w.ESTE_OK = true;
    Dlg().ArataModal(a);
    EXPECT_FALSE(w.ESTE_OK);
    d.ActiuniModale.push_back([](QDialog &dlg) { static_cast<frmAddRetur &>(dlg).cmdOK->click(); });
    // OK is the one way out that both accepts the dialog and sets ESTE_OK; Escape and Cancel clear
    // it.
    EXPECT_EQ(Dlg().ArataModal(a), int(QDialog::Accepted));
    EXPECT_TRUE(w.ESTE_OK);
    // Tab follows the fields as they stand.
    a.show();
    QApplication::processEvents();
    const QStringList ecran = OrdinePeEcran(&a);
    EXPECT_EQ(DrumCuTasta(&a, a.chkToate, int(ecran.size()) - 1, Qt::Key_Tab), ecran.mid(1));
    a.hide();
}

TEST_F(FrmReturTest, AnotherReturnsCommandOnlyBringsTheOpenWindowForward)
{
    ModuriRetur::Inlocuire mod(ModRetur::Creare, Incarcator());
    // Opens the window as a menu command would. The inner function builds it and is needed only
    // when no window of that name is open; Principala is set before Incarca(), which takes the
    // mode from the main window.
    auto deschide = [this] {
        return f.ArataCopil(QStringLiteral("frmRetur"), [this] {
            auto *r = new frmRetur;
            r->Principala = &f;
            r->Incarca();
            return r;
        });
    };
    f.Creare = ModRetur::Creare;
    QWidget *w = deschide();
    f.Creare = ModRetur::Operare;
    // The same pointer: the second command, for another mode, builds nothing and brings the first
    // window forward.
    EXPECT_EQ(deschide(), w);
    EXPECT_EQ(f.AduseInFata, 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Retur: Creare Retur"));
    // The main window's Creare has changed to the other mode, but the open window keeps the one it
    // was loaded with, so its title, rows and save routine still belong together.
    EXPECT_EQ(static_cast<frmRetur *>(w)->Creare, ModRetur::Creare);
    EXPECT_EQ(Incarcari.size(), 1u);
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(w->close());
}
