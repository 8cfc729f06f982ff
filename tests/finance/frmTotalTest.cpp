// The monthly summaries window and the monthly sheet window: the month chosen, the
// sheets laid out from the month's computation, the saved balances that open the next
// month, and their menu commands.
#include "finance/frmFisa.h"

#include <QFontMetrics>
#include "finance/frmTotal.h"
#include "finance/CadruRaport.h"
#include "finance/FixturaLunara.h"
#include "FixturaFinante.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "platform/Grid.h"
#include "platform/Iesire.h"
#include "platform/Tiparire.h"
#include "support/TextDesenat.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <memory>

namespace {

// Checks the summaries window and the monthly sheet window, from seeded movements to the texts in
// their grids. The helpers write points, suppliers, receipts, deliveries, returns and payments;
// Total and Fisa then open a window of a given kind as if on a given day, and the tests read
// amounts by row and column. A month stays on screen until OK or Confirma builds again, and export
// and saving go by the month shown, not by the one picked in the boxes. Balances saved in Solduri
// tie one month to the next, so some tests walk through the months in order.
class Lunare : public FixturaFinante, public FixturaLunara {
protected:
    // Gives the monthly helpers the same database that bd() returns, so what they write is what
    // the windows read.
    BazaDate &Baza() override { return bd(); }
    // Runs here and not in a constructor: while a base class is being constructed, a virtual call
    // such as Baza() would not yet reach this class's override.
    void SetUp() override { Publicatii(); }

    // The kind travels through the frame's Creare, as it does when a menu command opens the
    // window. Frame, kind and day are all set before Incarca, which builds the first month from
    // them. The default day falls in March 2007.
    std::unique_ptr<frmTotal> Total(int tip, const QDate &azi = QDate(2007, 3, 15))
    {
        auto w = std::make_unique<frmTotal>();
        f.Creare = quint8(tip);
        w->Principala = &f;
        w->Azi = azi;
        w->Incarca();
        return w;
    }
    // The same path as Total for the sheet window. Mode 1 offers points and clients, mode 2
    // suppliers.
    std::unique_ptr<frmFisa> Fisa(int mod, const QDate &azi = QDate(2007, 3, 15))
    {
        auto w = std::make_unique<frmFisa>();
        f.Creare = quint8(mod);
        w->Principala = &f;
        w->Azi = azi;
        w->Incarca();
        return w;
    }
    static QStringList Rand(const Grid &g, int r, int c1, int c2)
    {
        QStringList l;
        for (int c = c1; c <= c2; ++c) l << g.Text(r, c);
        return l;
    }
    // Finds a partner's row by the ID in column 1, starting at row 7 where the partners begin.
    // Returns -1 when the ID is not there, so the result needs a check before it is used as a row.
    static int RandCheie(const Grid &g, qint64 cheie)
    {
        for (int r = 7; r < g.Randuri(); ++r)
            if (g.Text(r, 1) == QString::number(cheie)) return r;
        return -1;
    }
    // Only picks in the boxes; the grid stays as it is until OK. Months run from 1 while the
    // list's index runs from 0, and a year missing from the list leaves none selected.
    static void Alege(frmTotal &w, int luna, int an)
    {
        w.cboLuna->setCurrentIndex(luna - 1);
        w.cboAn->setCurrentIndex(w.cboAn->findText(QString::number(an)));
    }
};

TEST_F(Lunare, TheSummaryOpensOnTheCurrentMonth)
{
    auto w = Total(3);
    EXPECT_EQ(w->cboLuna->currentText(), QStringLiteral("Martie"));
    EXPECT_EQ(w->cboLuna->currentData().toInt(), 3);
    EXPECT_EQ(w->cboAn->currentText(), QStringLiteral("2007"));
    EXPECT_EQ(w->cboLuna->count(), 12);
    EXPECT_EQ(w->cboAn->count(), 26);
    // Whatever the day, the month is kept as its first day: 15 March becomes 1 March.
    EXPECT_EQ(w->DataRaport, QDate(2007, 3, 1));
    EXPECT_EQ(w->Grid->Text(3, 3), QStringLiteral("Martie-2007"));
    EXPECT_EQ(w->Grid->Text(1, 2), QStringLiteral("SITUATIE PUNCTE DE LUCRU"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Situatie Puncte Lucru"));
    EXPECT_EQ(w->cmdClose->text(), QStringLiteral("Iesire din PLucru"));
    // A month picked without OK changes nothing: the export names the month shown.
    Alege(*w, 12, 2006);
    w->cmdExport->click();
    ASSERT_EQ(d.CereriSalvare.size(), 1u);
    // The proposed file name is made from DataRaport, here 1 March 2007, although the boxes
    // already say December 2006.
    EXPECT_TRUE(d.CereriSalvare[0].NumeFisier.startsWith(QStringLiteral("1Martie2007."))) << d.CereriSalvare[0].NumeFisier.toStdString();
    EXPECT_EQ(w->Grid->Text(3, 3), QStringLiteral("Martie-2007"));
    w->cmdOK->click();
    EXPECT_EQ(w->DataRaport, QDate(2006, 12, 1));
    EXPECT_EQ(w->Grid->Text(3, 3), QStringLiteral("Decembrie-2006"));

    // A year outside the list: none selected, the current month built.
    auto x = Total(1, QDate(2040, 5, 10));
    EXPECT_EQ(x->cboAn->currentIndex(), -1);
    EXPECT_EQ(x->DataRaport, QDate(2040, 5, 1));
    EXPECT_EQ(x->Grid->Text(3, 3), QStringLiteral("Mai-2040"));
    // The month is still picked, but without a year OK has no date to build, so the sheet of May
    // 2040 stays.
    x->cmdOK->click(); // no year chosen: nothing
    EXPECT_EQ(x->DataRaport, QDate(2040, 5, 1));
}

TEST_F(Lunare, TheMonthAndYearShowWholeAndOkStandsBesideThem)
{
    // The boxes as wide as their longest entries, with their arrows; nothing of the
    // band overlaps another.
    auto w = Total(3);
    // A box at least as wide as its size hint has room for its text and its arrow.
    for (QComboBox *c : {w->cboLuna, w->cboAn}) EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
    EXPECT_LE(w->cboLuna->geometry().right(), w->cboAn->x());
    EXPECT_LE(w->cboAn->geometry().right(), w->cmdOK->x());
    EXPECT_LE(w->cmdOK->geometry().right(), w->cmdSaveSold->x());
    EXPECT_LE(w->cmdSaveSold->geometry().right(), w->cmdPrintPreview->x());
}

TEST_F(Lunare, StatementAndCollectionsAmounts)
{
    // The last argument is the opening balance, 150, which shows in column 4.
    PunctL(1, "Client", 5, 1, 150);
    Receptie(1, 1, 10, Martie.addDays(2), "10");
    Livrare(1, 1, 1, 10, Martie.addDays(2), 100);
    ReturL(1, 1, 1, 10, Martie.addDays(9), 8, 0, {1});
    IncasareL(1, Martie.addDays(4), 700, 100, 5);
    auto w = Total(4);
    ASSERT_EQ(w->NrParteneri, 1);
    // 100 copies at 10 are 1000, and 8 returned are 80. The final balance is 150 + 1000 - 700 -
    // 100 - 80 + 5 = 275.
    EXPECT_EQ(Rand(*w->Grid, 7, 1, 10),
              (QStringList{"1", "Client", "", "150.00  ", "1000.00  ", "700.00  ", "100.00  ", "80.00  ", "5.00  ", "275.00  "}));
    // With one partner the total stands in row 9, two rows below row 7.
    EXPECT_EQ(w->Grid->Text(9, 10), QStringLiteral("275.00  "));
    EXPECT_FALSE(w->cmdSaveSold->isHidden());
    auto c = Total(1);
    // In kind 1 the last column adds up the collections instead of giving a balance: 700 + 100 =
    // 800, without the 5 of column 9.
    EXPECT_EQ(c->Grid->Text(7, 10), QStringLiteral("800.00  "));
    EXPECT_EQ(c->Grid->Text(6, 10), QStringLiteral("Total"));
    EXPECT_TRUE(c->cmdSaveSold->isHidden());
    // Columns that kind 1 has no use for are hidden by a width of 0, so the column numbers stay
    // the same for every kind tested here.
    for (int col : {4, 5, 8}) EXPECT_EQ(c->Grid->LatimeColoana(col), 0) << col;
    EXPECT_EQ(c->Grid->Text(7, 5), QStringLiteral("1000.00  ")); // hidden, still there
}

TEST_F(Lunare, RoundingOfRowsAndTotals)
{
    PunctL(1, "Unu", 1, 1);
    PunctL(2, "Doi", 1, 2);
    PunctL(3, "Trei", 1, 3);
    // Amounts below a cent are passed as text, so their decimals are written out exactly.
    IncasareL(1, Martie, "0.005", 0, 0);
    IncasareL(2, Martie, "0.005", 0, 0);
    IncasareL(3, Martie.addDays(1), 0, "0.004", 0);
    auto w = Total(1);
    EXPECT_EQ(w->Grid->Text(7, 6), QStringLiteral("0.00  "));
    EXPECT_EQ(w->Grid->Text(8, 6), QStringLiteral("0.00  "));
    // The total adds the unrounded amounts and rounds once: 0.005 + 0.005 = 0.01. Adding the rows
    // as shown would give 0.00.
    EXPECT_EQ(w->Grid->Text(w->RandTotal(), 6), QStringLiteral("0.01  "));
    // 0.004 is not 0: shown, as 0.00.
    EXPECT_EQ(w->Grid->Text(9, 6), QString());
    EXPECT_EQ(w->Grid->Text(9, 7), QStringLiteral("0.00  "));
    EXPECT_EQ(w->Grid->Text(9, 10), QStringLiteral("0.00  "));
    EXPECT_EQ(w->Grid->Text(w->RandTotal(), 7), QStringLiteral("0.00  "));
    EXPECT_EQ(w->Grid->Text(7, 9), QString()); // a zero stays empty in a partner row
}

TEST_F(Lunare, SheetSizeByPartners)
{
    auto gol = Total(4);
    // Without partners there are 10 rows and the total is in row 8. Each partner adds one row, so
    // 25 partners give 35 rows and a total in row 33.
    EXPECT_EQ(gol->Grid->Randuri(), 10);
    EXPECT_EQ(gol->Grid->Text(6, 1), QStringLiteral("ID"));
    EXPECT_EQ(gol->Grid->Text(8, 3), QStringLiteral("TOTAL"));
    // In the total row a zero is written out as 0.00, unlike in a partner's row, where it stays
    // empty.
    for (int c = 4; c <= 10; ++c) EXPECT_EQ(gol->Grid->Text(8, c), QStringLiteral("0.00  ")) << c;
    EXPECT_TRUE(gol->Grid->Aldin(8, 10));
    // The bytes behind constData() live until the end of this statement, long enough for PunctL to
    // use the name.
    for (int i = 1; i <= 25; ++i) PunctL(i, QStringLiteral("P%1").arg(i).toUtf8().constData(), 4, i);
    auto w = Total(3);
    EXPECT_EQ(w->Grid->Randuri(), 35);
    EXPECT_EQ(w->RandTotal(), 33);
    EXPECT_EQ(w->Grid->Text(33, 3), QStringLiteral("TOTAL"));
    // Partners start at row 7, so the 25th is in row 31.
    EXPECT_EQ(w->Grid->Text(31, 2), QStringLiteral("P25"));
}

TEST_F(Lunare, SavedBalancesOpenTheNextMonth)
{
    PunctL(1, "Client", 5, 1, 10);
    Receptie(1, 1, 10, QDate(2006, 11, 3), "10");
    Livrare(1, 1, 1, 10, QDate(2006, 11, 3), 5);
    auto w = Total(4, QDate(2006, 11, 20));
    // 10 from the opening balance plus 5 copies at 10 make 60.
    EXPECT_EQ(w->Grid->Text(7, 10), QStringLiteral("60.00  "));
    // Another month picked without OK: the save writes the month shown.
    Alege(*w, 12, 2006);
    w->cmdSaveSold->click();
    // The balance is stored under the first day of the month it closes, 1 November, and the next
    // month looks it up there.
    EXPECT_EQ(VarDouble(bd().Scalar(QStringLiteral("SELECT Sold FROM Solduri WHERE PunctID = 1 AND DataStart = ?"), {QDate(2006, 11, 1)})), 60.0);
    w->cmdOK->click();
    // December has no movement of its own here; its opening balance is the 60 just saved for
    // November.
    EXPECT_EQ(w->Grid->Text(7, 4), QStringLiteral("60.00  "));
    // December saved too: January 2007 opens with it.
    bd().Execute(QStringLiteral("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (1, ?, 77.5)"), {QDate(2006, 12, 1)});
    Alege(*w, 1, 2007);
    w->cmdOK->click();
    // January looks for the balance dated 1 December, so the step back also crosses the year.
    EXPECT_EQ(w->Grid->Text(7, 4), QStringLiteral("77.50  "));
    auto fisa = Fisa(1, QDate(2007, 1, 9));
    // The sheet window opens January from the same saved balance, shown in row 6 without the
    // trailing blanks of the summary.
    EXPECT_EQ(fisa->Grid->Text(6, 7), QStringLiteral("77.50"));
}

// The summary reads its rows and every opening balance from one state of the file: a
// balance another connection saves while the first point's warning is shown is not
// read for the second point until the month is built again.
TEST_F(Lunare, TheSummaryReadsOneStateOfTheFile)
{
    PunctL(1, "Client", 5, 1, 10);
    PunctL(2, "Altul", 5, 2, 20);
    // Point 1 has a balance for January but none for February, which brings up the warning this
    // test needs.
    bd().Execute(QStringLiteral("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (1, ?, 5)"), {QDate(2007, 1, 1)});
    DialoguriCuActiune dialoguri;
    // Runs while the first message is on screen. It opens a second connection to the same file and
    // saves a February balance for point 2, the one that March would open with.
    dialoguri.LaPrimulMesaj = [cale = bd().Cale()] {
        BazaDate::Deschide(cale)->Execute(QStringLiteral("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (2, ?, 55)"),
                                          {QDate(2007, 2, 1)});
    };
    auto w = Total(4);
    // Without this check the 20.00 below would also pass if the second connection had never
    // written anything.
    EXPECT_TRUE(dialoguri.Rulata);
    // Guards the row lookups below, since -1 would not be a partner's row.
    ASSERT_GT(RandCheie(*w->Grid, 2), 0);
    // 20 is the point's own opening balance, used because no saved one was there when the reading
    // began.
    EXPECT_EQ(w->Grid->Text(RandCheie(*w->Grid, 2), 4), QStringLiteral("20.00  "));
    // Building again starts a new read, which sees the 55 saved in the meantime.
    w->Confirma();
    EXPECT_EQ(w->Grid->Text(RandCheie(*w->Grid, 2), 4), QStringLiteral("55.00  "));
}

TEST_F(Lunare, ADatabaseErrorLeavesTheWindowUsable)
{
    FurnizorL(1, "Alfa");
    // With the table gone, building the suppliers' summary has to fail.
    bd().Execute(QStringLiteral("DROP TABLE ReturIntrari"));
    auto w = Total(5);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_FALSE(d.Mesaje[0].Text.isEmpty());
    // After the error message the sheet is still laid out down to its total row, and OK can be
    // used to try again.
    EXPECT_EQ(w->Grid->Text(w->RandTotal(), 3), QStringLiteral("TOTAL"));
    EXPECT_TRUE(w->cmdOK->isEnabled());
}

// ---------------------------------------------------------------- the monthly sheet

TEST_F(Lunare, SheetOfAMonthWithoutMovement)
{
    PunctL(1, "Chiosc", 1, 1, "42.5");
    VanzatorL(1, "Ana", 1);
    auto w = Fisa(1, QDate(2007, 2, 10));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Fisa de gestiune lunara"));
    // Day d stands in row 7 + d, and a month takes its number of days plus 12 rows: 28 + 12 = 40
    // for February 2007.
    EXPECT_EQ(w->Grid->Randuri(), 40);
    EXPECT_EQ(w->Grid->Text(8 + 27, 1), QStringLiteral("28"));
    EXPECT_EQ(w->Grid->Text(1, 1), QStringLiteral("RAPORT DE GESTIUNE LUNARA"));
    EXPECT_EQ(Rand(*w->Grid, 3, 1, 2), (QStringList{"Luna:", "Februarie 2007"}));
    EXPECT_EQ(Rand(*w->Grid, 4, 1, 2), (QStringList{"Punctul:", "Chiosc"}));
    EXPECT_EQ(Rand(*w->Grid, 5, 1, 2), (QStringList{"Vanzator:", "Ana"}));
    EXPECT_EQ(Rand(*w->Grid, 6, 5, 7), (QStringList{"Sold precedent:   ", "", "42.50"}));
    // Two rows below the last day, which is in row 35.
    EXPECT_EQ(w->RandTotal(), 37);
    EXPECT_EQ(Rand(*w->Grid, 37, 1, 7),
              (QStringList{"TOTAL", "0.00  ", "0.00  ", "0.00  ", "0.00  ", "0.00  ", "0.00  "}));
    EXPECT_EQ(w->Grid->Text(10, 7), QString());
}

TEST_F(Lunare, SheetDaysAndClientHeader)
{
    PunctL(1, "Client", 5, 1);
    Receptie(1, 1, 10, Martie.addDays(1), "2");
    // From 5 March the price is 3. The delivery and the return that follow are valued at it, not
    // at the earlier 2.
    Receptie(2, 1, 10, Martie.addDays(4), "3", 2);
    Livrare(1, 1, 1, 10, Martie.addDays(4), 10);
    // The last argument is a commission of 100, which brings the value of these 7 copies to 0; the
    // day still totals 30.00.
    Livrare(2, 1, 1, 10, Martie.addDays(4), 7, 100);
    ReturL(1, 1, 1, 10, Martie.addDays(6), 4, 0, {1});
    IncasareL(1, Martie.addDays(6), 10, 0, "-1");
    auto w = Fisa(1);
    EXPECT_EQ(w->Grid->Text(1, 1), QStringLiteral("FISA CLIENTULUI"));
    EXPECT_EQ(Rand(*w->Grid, 4, 1, 2), (QStringList{"Clientul:", "Client"}));
    EXPECT_EQ(Rand(*w->Grid, 5, 1, 2), (QStringList{"CF:", "RO1"}));
    // Row 12 is 5 March: 10 copies at 3 are 30.00, and the balance begins with them.
    EXPECT_EQ(Rand(*w->Grid, 12, 1, 7), (QStringList{"5", "30.00", "", "", "", "", "30.00  "}));
    // 4 copies returned at 3 are 12.00, so the balance of 7 March is 30 - 10 - 12 - 1 = 7.
    EXPECT_EQ(Rand(*w->Grid, 14, 1, 7), (QStringList{"7", "", "10.00  ", "", "12.00", "-1.00  ", "7.00  "}));
    EXPECT_EQ(Rand(*w->Grid, w->RandTotal(), 2, 7),
              (QStringList{"30.00  ", "10.00  ", "0.00  ", "12.00  ", "-1.00  ", "7.00  "}));
}

// The sheet reads its header, opening balance and days from one state of the file: a
// line another connection saves while the warning on the opening balance is shown is
// not half seen, and shows when the sheet is built again.
TEST_F(Lunare, SheetReadsOneStateOfTheFile)
{
    PunctL(1, "Client", 5, 1);
    Receptie(1, 1, 10, Martie.addDays(4), "2");
    Livrare(1, 1, 1, 10, Martie.addDays(4), 10);
    // Only an older month's balance saved: its warning comes between the balance and the days.
    bd().Execute(QStringLiteral("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (1, ?, 0)"), {QDate(2007, 1, 1)});
    DialoguriCuActiune dialoguri;
    // Adds a line of 5 copies for 5 March through a second connection. It takes ID 2, because the
    // delivery above has ID 1.
    dialoguri.LaPrimulMesaj = [cale = bd().Cale()] {
        BazaDate::Deschide(cale)->Execute(
            QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, "
                           "Cantitate, Pret, TVA, Comision, CotaRetur, MagazieID) VALUES (2, 1, 1, 10, '', 1, 1, ?, 5, 0, 9, "
                           "0, 100, 1)"),
            {QDate(2007, 3, 5)});
    };
    auto w = Fisa(1);
    EXPECT_TRUE(dialoguri.Rulata);
    // value(0) gives an empty text when there was no message, so the comparison fails instead of
    // reading past the list.
    EXPECT_EQ(dialoguri.TexteMesaje().value(0), QStringLiteral("Salvati mai intai soldurile din luna trecuta"));
    // The sheet has the 10 copies at 2 that were there when its reading began, and not the 5 added
    // under the warning.
    EXPECT_EQ(w->Grid->Text(12, 2), QStringLiteral("20.00"));
    w->Confirma();
    // Built again, day 5 has 15 copies at 2. The new line's own Pret of 0 plays no part; the
    // receipt's price does.
    EXPECT_EQ(w->Grid->Text(12, 2), QStringLiteral("30.00"));
}

TEST_F(Lunare, SheetCommissionOfAHundredAndSuppliers)
{
    PunctL(1, "Client", 3, 1);
    Receptie(1, 1, 10, Martie, "2");
    Livrare(1, 1, 1, 10, Martie, 10, 100);
    auto w = Fisa(1);
    // A delivery worth nothing still writes 0.00 for its day, while the day without a delivery
    // stays empty.
    EXPECT_EQ(w->Grid->Text(8, 2), QStringLiteral("0.00"));
    EXPECT_EQ(w->Grid->Text(9, 2), QString());

    FurnizorL(1, "Beta");
    FurnizorL(2, "Alfa");
    bd().Execute(QStringLiteral("UPDATE Furnizori SET Sters = 1 WHERE FurnizorID = 1"));
    auto s = Fisa(2);
    ASSERT_EQ(s->cboPuncte->count(), 1); // not 0, not the deleted one
    EXPECT_EQ(s->cboPuncte->itemText(0), QStringLiteral("Alfa"));
    EXPECT_EQ(s->Grid->Text(1, 1), QStringLiteral("FISA FURNIZORULUI"));
    EXPECT_EQ(Rand(*s->Grid, 5, 1, 2), (QStringList{"CF:", "F2"}));
    // OK takes the chosen partner and the calendar's month.
    s->datData->SetData(QDate(2007, 2, 14));
    s->cmdOK->click();
    EXPECT_EQ(s->DataRaport, QDate(2007, 2, 1));
    EXPECT_EQ(s->Grid->Randuri(), 40);
}

TEST_F(Lunare, TheSuppliersSheetPrintsItsWholeName)
{
    FurnizorL(1, "Editura Nationala de Reviste si Carti pt Copii SA");  // 49 characters
    // Amounts of the widest the columns take.
    Receptie(1, 1, 10, Martie.addDays(2), "9999.99", 1, 9999);
    Plata(1, Martie.addDays(3), "9999999.99", "8888888.88", "-7777777.77");
    auto s = Fisa(2);
    ASSERT_EQ(s->cboPuncte->count(), 1);
    TiparireInregistrata tiparire;
    // Page images are drawn only when ZARN_CAPTURI is set; they are then saved in the folder it
    // names, numbered from 1. The checks themselves work on the gathered texts.
    tiparire.DeseneazaImagini = !qEnvironmentVariableIsEmpty("ZARN_CAPTURI");
    std::vector<LucrareDesenata> lucrari;
    // Has to come before the click, as the texts are gathered while the pages are drawn.
    InregistreazaTexte(tiparire, lucrari);
    s->cmdPrint->click();
    ASSERT_EQ(lucrari.size(), 1u);
    if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
        for (size_t i = 0; i < tiparire.Lucrari.back().Imagini.size(); ++i)
            tiparire.Lucrari.back().Imagini[i].save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/fisa_furnizor%1.png").arg(i + 1));
    QString afara;
    EXPECT_TRUE(lucrari[0].PeLatimeaHartiei(&afara)) << afara.toStdString();
    // simplified() turns line breaks and runs of blanks into single blanks, so a name wrapped over
    // several lines still matches.
    EXPECT_TRUE(lucrari[0].Text(0).simplified().contains(QStringLiteral("Editura Nationala de Reviste si Carti pt Copii SA")))
        << lucrari[0].Text(0).toStdString();
    // The labels over the day column ("Furnizorul:") and every amount, up to the
    // totals, show whole in their columns.
    const Grid &g = *s->Grid;
    QList<int> randuri;
    // Starts at row 3, below the title, which is wider than one column and would spoil the
    // comparison.
    for (int r = 3; r <= s->RandTotal(); ++r) randuri << r;
    for (int c = 1; c <= 7; ++c) EXPECT_GE(g.LatimeColoana(c), g.LatimeNecesara(c, randuri)) << c;
    // The name has the room it needs in its cell: its width, or its lines' height.
    const QString nume = g.TextVizibil(4, 2);
    ASSERT_EQ(nume, QStringLiteral("Editura Nationala de Reviste si Carti pt Copii SA"));
    // The name's cell may be joined with its neighbours, so the room it has is the sum of the
    // widths over the joined columns.
    const Grid::Selectie u = g.DomeniuUnit(4, 2);
    int loc = 0;
    for (int c = u.PrimaColoana; c <= u.UltimaColoana; ++c) loc += g.LatimeColoana(c);
    // Two ways to fit: on one line, with 6 units to spare beside the text, or wrapped in a row
    // that is high enough.
    EXPECT_TRUE(QFontMetrics(g.FontImplicit()).horizontalAdvance(nume) + 6 <= loc ||
                (g.Incadrare(4, 2) && g.InaltimeRand(4) >= g.InaltimeNecesara(4, 2)))
        << loc;
}

TEST_F(Lunare, SheetWithNothingToChoose)
{
    auto w = Fisa(1);
    EXPECT_EQ(w->cboPuncte->count(), 0);
    // With nothing to choose only row 0 is there, and OK leaves it so.
    EXPECT_EQ(w->Grid->Randuri(), 1);
    w->cmdOK->click();
    EXPECT_EQ(w->Grid->Randuri(), 1);
}

TEST_F(Lunare, MenuCommandsOpenOneWindowEach)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    SetTerminare([](int) {});
    InregistreazaFerestrele();
    {
        mdiZarn m;
        for (QAction *a : {m.mnuFisa, m.mnuFisaFurnizor, m.mnuIncasGen, m.mnuPlatiGen, m.mnuIncPL, m.mnuIncClienti, m.mnuPlatiFurn})
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        EXPECT_EQ(m.mnuFisa->text(), QStringLiteral("Raport de gestiune lunara..."));
    }
    SetTerminare(nullptr);

    // The kind has to be in Creare before the window is opened, because it is read from there.
    f.Creare = 3;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmTotal"), f));
    auto *w = qobject_cast<frmTotal *>(f.Copil(QStringLiteral("frmTotal")));
    ASSERT_NE(w, nullptr);
    f.Creare = 4; // "Situatie Clienti..." only brings the points-of-sale summary forward
    RegistruFerestre::Deschide(QStringLiteral("frmTotal"), f);
    EXPECT_EQ(f.Copil(QStringLiteral("frmTotal")), w);
    // The open window keeps the kind it was built with; the 4 now in Creare does not reach it.
    EXPECT_EQ(w->Tip, 3);
    w->close();
    // Delivers the deletion that close() has only posted, so the window is gone before the next
    // one is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.Creare = 2;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmFisa"), f));
    auto *s = qobject_cast<frmFisa *>(f.Copil(QStringLiteral("frmFisa")));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Mod, 2);
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The partners' summaries (kinds 3 and 4) printed with large amounts: every column on
// the first sheet's width, each caption whole ("Sold initial", "Sold final").
TEST_F(Lunare, ThePrintedSummaryHasEveryColumnOnTheSheetsWidth)
{
    // A long name and a large opening balance make the columns as wide as they are likely to get.
    PunctL(1, "Libraria Universitara si Papetaria Centrala a Orasului Cluj-Napoca", 5, 1, "12345678.90");
    Receptie(1, 1, 10, Martie.addDays(2), "4999.99", 1, 30000);
    // 30000 copies at 4999.99 are 149999700.00.
    Livrare(1, 1, 1, 10, Martie.addDays(2), 30000);
    IncasareL(1, Martie.addDays(4), "99999999.99", "1234567.89", "7654321.01");
    // The recorder and the list of jobs are made anew for each kind, so each pass expects exactly
    // one job of one page.
    for (int tip : {3, 4}) {
        auto w = Total(tip);
        TiparireInregistrata tiparire;
        tiparire.DeseneazaImagini = false;
        std::vector<LucrareDesenata> lucrari;
        InregistreazaTexte(tiparire, lucrari);
        w->cmdPrint->click();
        ASSERT_EQ(lucrari.size(), 1u) << tip;
        const LucrareDesenata &l = lucrari[0];
        ASSERT_EQ(l.Pagini.size(), 1u) << tip;
        QString afara;
        EXPECT_TRUE(l.PeLatimeaHartiei(&afara)) << tip << ": " << afara.toStdString();
        QStringList texte;
        for (const BucataText &b : l.Pagini[0]) texte << b.Text.trimmed();
        for (int c = 2; c <= 10; ++c) {
            // A hidden column has no width and is not printed, so its caption is not looked for.
            if (w->Grid->LatimeColoana(c) <= 0) continue;
            EXPECT_TRUE(texte.contains(w->Grid->Text(6, c))) << tip << ": " << w->Grid->Text(6, c).toStdString();
        }
        EXPECT_TRUE(texte.contains(QStringLiteral("Sold initial"))) << tip;
        EXPECT_TRUE(texte.contains(QStringLiteral("Sold final"))) << tip;
    }
}
