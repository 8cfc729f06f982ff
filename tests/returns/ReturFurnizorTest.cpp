// Returns to one supplier (generate, view, recalculation, save) and the depot transfer.
#include "ReturComun.h"
#include "foundation/StocPublicatii.h"
#include "support/StocVerificat.h"

#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "returns/EditareRetur.h"
#include "returns/ReturFurnizor.h"
#include "returns/ReturGrid.h"
#include "returns/TransferDepozit.h"
#include "returns/frmTransfer.h"

#include "platform/DTPicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Stages supplier 1 as the current supplier and supplies writers for titles, receipt lines and
// commissions, plus helpers that read the totals and imitate typing. Receipt lines written by
// Linie() all belong to issue 5 of publication 1, so several of them merge into one grid row. The
// mode 11 and depot transfer fixtures below build on it.
class ReturFurnizorTest : public ReturFixture {
protected:
    ReturFurnizorTest()
    {
        // Publicatie() files its titles under TipID 1, so this setting reaches each title the
        // tests write.
        Executa("UPDATE TipPublicatii SET AfisDenRetur = 0 WHERE TipID = 1");
        Furnizor(1, QStringLiteral("Furnizor"));
        Globale::Furn = 1;
    }
    // Furn is a global that outlives the test object; putting it back to 0 keeps supplier 1 from
    // leaking into later tests of the same process.
    ~ReturFurnizorTest() override { Globale::Furn = 0; }

    void Executa(const char *sql, const QVariantList &p = {}) { bd().Execute(QString::fromUtf8(sql), p); }
    // Reads a single value as text. An aggregate over no rows gives NULL, which the tests compare
    // as an empty string, so "no rows" can be checked with QString().
    QString Text(const char *sql, const QVariantList &p = {}) { return VarText(bd().Scalar(QString::fromUtf8(sql), p)); }
    void Publicatie(int id, const char *nume, int cota, int furnizor = 1)
    {
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA, FurnizorID) VALUES (?, ?, 1, ?, ?)",
                {id, QString::fromUtf8(nume), cota, furnizor});
    }
    // A receipt line of issue 5 of publication 1 from supplier 1.
    void Linie(int id, const QDate &data, const char *pret, int intrate, bool returnat = false, QVariant dataRetur = {},
               QVariant retur = {}, QVariant idVechi = {}, int furnizor = 1)
    {
        // A default QVariant is bound as NULL, so a line written with the defaults has no return
        // date, no returned quantity and no ID. The ID column is what ties a receipt to its
        // PunctPublicatie rows, as 500 does in the mode 11 tests.
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, CantitateSuma, "
                "Returnat, DataRetur, CantitateReturSuma, ID) VALUES (?, 1, 5, '', ?, ?, ?, ?, ?, ?, ?, ?)",
                {id, furnizor, data, QString::fromUtf8(pret), intrate, returnat ? 1 : 0, dataRetur, retur, idVechi});
    }
    void Comision(int procent, const QDate &start, const QDate &stop, int publicatie = 1)
    {
        Executa("INSERT INTO ComisioaneFurnizori (FurnizorID, PublicatieID, DataStart, DataStop, Comision) VALUES (1, ?, ?, ?, ?)",
                {publicatie, start, stop, procent});
    }
    // The last four rows of the grid, columns 1..
    std::vector<QStringList> Totaluri(const Grid &g)
    {
        std::vector<QStringList> r;
        // RandGrid() starts at column 1, so index k of a returned row is grid column k + 1:
        // t[2][5] is the quantity in column 6 and t[3][7] the amount to pay in column 8. There
        // must be at least four rows, hence the row count asserts before the calls.
        for (int i = g.Randuri() - 4; i < g.Randuri(); ++i) r.push_back(RandGrid(g, i));
        return r;
    }
    void Tasteaza(frmRetur &w, int r, const QString &text)
    {
        // SetText alone changes the cell without running the window's edit handler; the signal
        // after it is what triggers the limit check and the recalculation. Column 6 is the
        // returned quantity, and the text must be in place before the signal.
        w.Grid->SetText(r, 6, text);
        emit w.Grid->DupaEditare(r, 6);
    }
};

// ---------------------------------------------------------------------------
// Mode 12

TEST_F(ReturFurnizorTest, ViewShowsTheReturnedLinesWithTheirValuesVatCommissionAndTotals)
{
    Publicatie(1, "Gazeta", 9);
    const QDate zi(2026, 3, 10);
    Linie(1, QDate(2012, 3, 5), "10.90", 10, true, zi, 3);
    Linie(2, QDate(2012, 3, 6), "10.90", 4, false); // not returned that day: not counted
    // The period covers the day of the return, so 20 % applies to the 32.70 returned.
    Comision(20, QDate(2020, 1, 1), QDate(2030, 1, 1));
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor, zi);
    const Grid &g = *w.Grid;
    // Seven header rows (0 to 6), one line in row 7 and four total rows (8 to 11) make 12.
    ASSERT_EQ(g.Randuri(), 12);
    EXPECT_EQ(RandGrid(g, 6).mid(6), (QStringList{"PretfTVA", "Valoare", "TVA", "Data intrarii"}));
    // 3 x 10.90 = 32.70 with VAT; the VAT inside it is 32.70 x 9 / 109 = 2.70, which leaves 30.00
    // and a unit price of 10.0000.
    EXPECT_EQ(RandGrid(g, 7), (QStringList{"1", "1", " Gazeta (10.90)", "5", "10", "3", "10.0000", "30.00", "2.70", "5-3-2012"}));
    // The tag of column 7 keeps the price with VAT, while the cell itself shows the price without
    // it.
    EXPECT_EQ(g.Tag(7, 7), QStringLiteral("10.9"));
    EXPECT_EQ(g.Tip(10), Grid::TipText);
    const auto t = Totaluri(g);
    // Loaded totals read as the rows and the recalculated totals do: two decimals.
    EXPECT_EQ(t[0].mid(7), (QStringList{"30.00", "2.70", " = 32.70"}));
    // The commission is taken from the amount with VAT and then split the same way: 20 % of 32.70
    // is 6.54, of which 0.54 is VAT and 6.00 the base.
    EXPECT_EQ(t[1].mid(7), (QStringList{"-6.00", "-0.54", " = 6.54"}));
    EXPECT_EQ(t[2].mid(4), (QStringList{"10", "3", "", "24.00", "2.16", ""}));
    // 32.70 - 6.54 = 26.16, which is also 24.00 + 2.16 from the row above.
    EXPECT_EQ(t[3][7], QStringLiteral("26.16"));
    EXPECT_FALSE(w.FaraDate);
    EXPECT_TRUE(w.cmdSave->isVisibleTo(&w));
}

TEST_F(ReturFurnizorTest, ViewEditUsesThePublicationsVatRateAndRewritesEveryTotal)
{
    // The window's VAT list stays at "9"; the row is at 19 %.
    Publicatie(1, "Gazeta", 19);
    const QDate zi(2026, 3, 10);
    Linie(1, QDate(2026, 3, 1), "11.90", 5, true, zi, 3);
    // The points returned all 5: 2 of them are still to send, so the row may hold 5.
    Executa("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur, Returnat) "
            "VALUES (1, 1, 5, '', 1, '2026-03-05', 5, 1)");
    Comision(10, QDate(2020, 1, 1), QDate(2030, 1, 1));
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor, zi);
    // Guards the premise of the test: if the recalculation took its rate from this list, 11.90
    // would split into 10.92 + 0.98 instead of 10.00 + 1.90.
    ASSERT_EQ(w.cboTVA->currentText(), QStringLiteral("9"));
    Grid &g = *w.Grid;
    ASSERT_EQ(g.Randuri(), 12);
    Tasteaza(w, 7, QStringLiteral("1"));
    EXPECT_EQ(g.Text(7, 8), QStringLiteral("10.00"));
    EXPECT_EQ(g.Text(7, 9), QStringLiteral("1.90"));
    const auto t = Totaluri(g);
    EXPECT_EQ(t[0].mid(7), (QStringList{"10.00", "1.90", " = 11.90"}));
    // 10 % of 11.90 is 1.19, split at 19 % into 1.00 + 0.19; the rows below follow as 10.00 - 1.00
    // = 9.00, 1.90 - 0.19 = 1.71 and 9.00 + 1.71 = 10.71.
    EXPECT_EQ(t[1].mid(7), (QStringList{"-1.00", "-0.19", " = 1.19"}));
    EXPECT_EQ(t[2].mid(5, 4), (QStringList{"1", "", "9.00", "1.71"}));
    EXPECT_EQ(t[3][7], QStringLiteral("10.71"));

    // Above "Intrate": the limit message, the quantity cut to it.
    d.Mesaje.clear();
    // The limit is 5: the 3 copies already sent that day plus the 2 the points returned beyond
    // them. Typing 1 just before does not lower it.
    Tasteaza(w, 7, QStringLiteral("9"));
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("ATENTIE: Cantitate depasita\nPentru publicatia  Gazeta (11.90) nr. 5 au "
                                                "intrat in Baza de Date 5 buc."));
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("5"));
    EXPECT_EQ(Totaluri(g)[2][5], QStringLiteral("5"));
    // A total row is not a line row: nothing recalculated.
    Tasteaza(w, g.Randuri() - 2, QStringLiteral("77"));
    // Still the value of the 5 copies the row was cut to: 59.50 less its VAT of 9.50. The 77 typed
    // into the third total row did not reach the sums.
    EXPECT_EQ(Totaluri(g)[0][7], QStringLiteral("50.00"));
}

// A row's value by one formula, loaded or retyped: 1000 copies at 1.99 with 9 % VAT
// and 20 % commission.
TEST_F(ReturFurnizorTest, ViewLoadsTheValueARetypedQuantityGives)
{
    Publicatie(1, "Gazeta", 9);
    const QDate zi(2026, 3, 10);
    Linie(1, QDate(2026, 3, 1), "1.99", 1000, true, zi, 1000);
    Comision(20, QDate(2020, 1, 1), QDate(2030, 1, 1));
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor, zi);
    Grid &g = *w.Grid;
    ASSERT_EQ(g.Randuri(), 12);
    auto numar = [](QString t) { return t.remove(QLatin1Char(',')).remove(QStringLiteral(" = ")).trimmed().toDouble(); };
    const double valoare = numar(g.Text(7, 8)), tva = numar(g.Text(7, 9)), plata = numar(Totaluri(g)[3][7]);
    // 1000 x 1.99 = 1990.00, with VAT of 1990.00 x 9 / 109 = 164.31 and a base of 1825.69. The
    // commission is 398.00, so 1592.00 remains to pay.
    EXPECT_DOUBLE_EQ(valoare, 1825.69);
    EXPECT_DOUBLE_EQ(tva, 164.31);
    EXPECT_DOUBLE_EQ(plata, 1592.00);
    // The unit price without VAT: the row's base / copies to four decimals, never a
    // price cut to the cent (1000 x 1.83 would be 1830.00).
    EXPECT_EQ(g.Text(7, 7), QStringLiteral("1.8257"));
    Tasteaza(w, 7, QStringLiteral("3"));
    EXPECT_EQ(g.Text(7, 8), QStringLiteral("5.48"));  // 5.97 less its VAT 0.49
    // The unit price follows the retyped quantity, since it is derived from the rounded base: 5.48
    // / 3 = 1.8267, against 1825.69 / 1000 = 1.8257 on load.
    EXPECT_EQ(g.Text(7, 7), QStringLiteral("1.8267"));
    // Back to the loaded quantity: each figure must return to exactly what the load showed, so
    // opening a return and retyping its number cannot shift the amounts.
    Tasteaza(w, 7, QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(numar(g.Text(7, 8)), valoare);
    EXPECT_DOUBLE_EQ(numar(g.Text(7, 9)), tva);
    EXPECT_DOUBLE_EQ(numar(Totaluri(g)[3][7]), plata);
    EXPECT_EQ(g.Text(7, 7), QStringLiteral("1.8257"));
}

TEST_F(ReturFurnizorTest, ViewSaveCorrectsTheQuantityOnTheFirstLineOfTheDay)
{
    Publicatie(1, "Gazeta", 9);
    const QDate zi(2026, 3, 10);
    Linie(1, QDate(2026, 3, 1), "10.90", 10, true, zi, 3);
    Linie(2, QDate(2026, 3, 2), "10.90", 10, true, zi, 4);
    Linie(3, QDate(2026, 3, 2), "10.90", 10, true, QDate(2026, 3, 9), 6); // another day
    Punct(9, QStringLiteral("Depozit"), 9, 2);
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor, zi);
    ASSERT_EQ(w.Grid->Text(7, 6), QStringLiteral("7"));
    Tasteaza(w, 7, QStringLiteral("5"));
    w.txtDenumire->setText(QStringLiteral("corectie"));
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_EQ(Text("SELECT group_concat(CantitateReturSuma, ',') FROM (SELECT CantitateReturSuma FROM DetaliiPublicatie "
                   "ORDER BY IntrariID)"),
              QStringLiteral("0,5,6"));
}

TEST_F(ReturFurnizorTest, ViewWithoutReturnsShowsTheHeaderAlone)
{
    Publicatie(1, "Gazeta", 9);
    Linie(1, QDate(2026, 3, 1), "10.90", 10);
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor);
    // A receipt that was not sent back gives no row, and without rows the four totals are left out
    // too, so the grid ends where the first line would start.
    EXPECT_EQ(w.Grid->Randuri(), frmRetur::PrimulRand);
    EXPECT_TRUE(w.FaraDate);
}

// ---------------------------------------------------------------------------
// Mode 11

class GenerareTest : public ReturFurnizorTest {
protected:
    const QDate zi{2015, 3, 10};
    // Points 1 and 2 returned 5 + 3 = 8 copies. Supplier 1 delivered 6 + 4 = 10 copies and
    // supplier 7 another 4, so the issue has 14 copies received but only 8 to send back. The 0 %
    // commission keeps the amount to pay equal to the value with VAT.
    GenerareTest()
    {
        Publicatie(1, "Gazeta", 9);
        Punct(1, QStringLiteral("P1"), 1, 1);
        Punct(2, QStringLiteral("P2"), 2, 1);
        Executa("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur) "
                "VALUES (1, 1, 5, '', 1, '2015-03-05', 5), (2, 1, 5, '', 2, '2015-03-05', 3)");
        Linie(10, QDate(2015, 3, 1), "2.50", 6, false, {}, {}, 500);
        Linie(11, QDate(2015, 3, 2), "2.50", 4, false, {}, {}, 501);
        Linie(12, QDate(2015, 3, 2), "3", 4, false, {}, {}, {}, 7); // another supplier's line
        Comision(0, QDate(2000, 1, 1), QDate(2100, 1, 1));
    }
    QString Marcaje()
    {
        // Each line reads IntrariID:Returnat:DataRetur:CantitateReturSuma, so "10:0::" is a line
        // not yet sent back. COALESCE is needed because joining a NULL makes the whole text NULL,
        // and group_concat would then drop the line silently. The inner ORDER BY gives the lines
        // their fixed order.
        return Text("SELECT group_concat(x, ';') FROM (SELECT IntrariID || ':' || Returnat || ':' || COALESCE(DataRetur, '') || ':' "
                    "|| COALESCE(CantitateReturSuma, '') AS x FROM DetaliiPublicatie ORDER BY IntrariID)");
    }
};

// The rules on plain rows: the load gives its rows and tags, the save its refusals in
// order, after the rollback; nothing is shown from either.
TEST_F(GenerareTest, ThePlainLoadAndSaveGiveTheirRowsAndMessagesBack)
{
    StareRetur s;
    s.PunctID = 1;
    s.DataLucru = zi;
    const ReturFurnizor::Incarcare inc = ReturFurnizor::RanduriFurnizor(bd(), s);
    ASSERT_EQ(inc.Randuri.size(), 1u);
    EXPECT_EQ(inc.Randuri[0].Publicatie, 1);
    // The 14 received count supplier 7's 4 copies as well, while the 8 to return are what the
    // points brought back.
    EXPECT_EQ(inc.Randuri[0].Text.split(u'\t').mid(0, 6), (QStringList{"1", "1", " Gazeta", "5", "14", "8"}));
    // The tag on ColoanaIntrate is the limit for the quantity, 8, and not the 14 shown as
    // received. The tag of column 7 is the price, 2.5 from supplier 1's lines and not 3 from
    // supplier 7's.
    EXPECT_EQ(inc.Randuri[0].Taguri, (std::vector<std::pair<int, QString>>{{7, "2.5"}, {EditareRetur::ColoanaIntrate, "8"}}));
    EXPECT_TRUE(inc.Mesaje.empty());

    using ReturFurnizor::RandTrimis;
    // A ticked row asking for 9 copies: below the 14 received but above the 8 returned by the
    // points. It breaks two rules at once while there is no depot, which shows that the depot is
    // checked before the quantity.
    RandTrimis rand{1, "5", " Gazeta", "5", 14, 9, true, {}, "2.5"};
    // No depot: told, nothing written.
    RezultatRetur rez = ReturFurnizor::SalveazaRetur(bd(), ModRetur::GenerareFurnizor, 1, zi, 1, {rand});
    EXPECT_FALSE(rez.Salvat);
    EXPECT_EQ(rez.Texte(), QStringList{"Nu puteti opera returul pana cand nu creati un Punct de Lucru de tip Depozit"});
    // More than the points returned: refused with the critical icon, nothing written.
    Punct(9, QStringLiteral("Depozit"), 9, 2);
    rez = ReturFurnizor::SalveazaRetur(bd(), ModRetur::GenerareFurnizor, 1, zi, 1, {rand});
    EXPECT_FALSE(rez.Salvat);
    ASSERT_EQ(rez.Mesaje.size(), 1u);
    EXPECT_TRUE(rez.Mesaje[0].Text.startsWith(QStringLiteral("ATENTIE: Cantitate depasita"))) << rez.Mesaje[0].Text.toStdString();
    // The icon travels as flags beside the text, so the caller can show the message later exactly
    // as the rules meant it.
    EXPECT_EQ(rez.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Critical);
    EXPECT_EQ(Marcaje(), QStringLiteral("10:0::;11:0::;12:0::"));
    // The quantity is still 9 here, yet the answer is that no row is ticked: an unticked row is
    // left out before its quantity is checked.
    rand.Bifat = false;
    EXPECT_EQ(ReturFurnizor::SalveazaRetur(bd(), ModRetur::GenerareFurnizor, 1, zi, 1, {rand}).Texte(),
              QStringList{ReturFurnizor::MesajNiciunRandBifat});
    rand.Bifat = true;
    rand.Cantitate = 8;
    EXPECT_TRUE(ReturFurnizor::SalveazaRetur(bd(), ModRetur::GenerareFurnizor, 1, zi, 1, {rand}).Salvat);
    EXPECT_EQ(Marcaje(), QStringLiteral("10:1:2015-03-10:;11:1:2015-03-10:8;12:0::"));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(GenerareTest, RowsCarryTheLatestPriceAndTheirValueAndTheTotalsAreFilled)
{
    frmRetur &w = Deschide(ModRetur::GenerareFurnizor, zi);
    const Grid &g = *w.Grid;
    ASSERT_EQ(g.Randuri(), 12);
    // 8 x 2.50 = 20.00 with VAT, less 1.65 VAT gives 18.35. In this mode the price is shown in
    // column 8 and the value in column 9, while the price tag stays on column 7. The last cell,
    // column 11, is the tick and starts empty.
    EXPECT_EQ(RandGrid(g, 7), (QStringList{"1", "1", " Gazeta", "5", "14", "8", "", "2.50", "18.35", "", ""}));
    EXPECT_EQ(g.Tag(7, 7), QStringLiteral("2.5"));
    const auto t = Totaluri(g);
    // The total rows hold value and VAT in columns 8 and 9, one column to the left of where the
    // line rows show the value in this mode.
    EXPECT_EQ(t[0].mid(7, 2), (QStringList{"18.35", "1.65"}));
    EXPECT_EQ(t[2].mid(4, 2), (QStringList{"14", "8"}));
    EXPECT_EQ(t[3][7], QStringLiteral("20.00"));
}

TEST_F(GenerareTest, SaveMarksEveryUnreturnedLineOfTheSupplierOnceAndTheDepotRows)
{
    Punct(9, QStringLiteral("Depozit"), 9, 2);
    Executa("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) VALUES (500, 1, 5, '', 9, -8)");
    frmRetur &w = Deschide(ModRetur::GenerareFurnizor, zi);
    Grid &g = *w.Grid;
    w.txtDenumire->setText(QStringLiteral("R1"));
    // Unticked: nothing written, and the clerk is told that no row is ticked.
    EXPECT_FALSE(w.SalveazaModul());
    EXPECT_EQ(d.TexteMesaje(), QStringList{ReturFurnizor::MesajNiciunRandBifat});
    EXPECT_EQ(Marcaje(), QStringLiteral("10:0::;11:0::;12:0::"));
    // The same through "Salvare" answered Yes.
    d.Mesaje.clear();
    // The button asks for confirmation before it saves, so an answer has to be queued before the
    // click. Calling SalveazaModul() directly, as above, skips that question.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w.cmdSave->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{QStringLiteral("Sigur vreti sa salvati aceste date?"), ReturFurnizor::MesajNiciunRandBifat}));
    d.Mesaje.clear();

    g.SetText(7, 11, QStringLiteral("1"));
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_EQ(Marcaje(), QStringLiteral("10:1:2015-03-10:;11:1:2015-03-10:8;12:0::"));
    // The depot row takes the same returned mark and date as the receipt lines, so both sides of
    // the return agree.
    EXPECT_EQ(Text("SELECT Returnat || ':' || DataRetur FROM PunctPublicatie WHERE ID = 500"), QStringLiteral("1:2015-03-10"));
    EXPECT_TRUE(d.Mesaje.empty());

    // Again: nothing left to send back.
    EXPECT_TRUE(w.SalveazaModul());
    // The row is still ticked in the open window, but its copies are already sent. The repeated
    // save answers true, reports this message and leaves the marks as they were.
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"});
    EXPECT_EQ(Marcaje(), QStringLiteral("10:1:2015-03-10:;11:1:2015-03-10:8;12:0::"));
}

// A second round: the points return 3 more copies after the first return to the
// supplier. Only those 3 are offered and sent, as a return of their own date (every
// receipt line went back with the first, which keeps its date and copies), and nothing
// is offered a third time.
TEST_F(GenerareTest, ASecondRoundSendsOnlyWhatThePointsReturnedSinceTheFirst)
{
    Punct(9, QStringLiteral("Depozit"), 9, 2);
    {
        // The block limits the life of this reference: the next Deschide() destroys the window it
        // refers to.
        frmRetur &w = Deschide(ModRetur::GenerareFurnizor, zi);
        w.txtDenumire->setText(QStringLiteral("R1"));
        w.Grid->SetText(7, 11, QStringLiteral("1"));
        ASSERT_TRUE(w.SalveazaModul());
        ASSERT_EQ(Marcaje(), QStringLiteral("10:1:2015-03-10:;11:1:2015-03-10:8;12:0::"));
    }
    // The points have now returned 5 + 3 + 3 = 11 copies and 8 have gone to the supplier, which
    // leaves 3 for the second round.
    Executa("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur, Returnat) "
            "VALUES (3, 1, 5, '', 1, '2015-03-12', 3, 1)");
    const QDate zi2(2015, 3, 14);
    frmRetur &w = Deschide(ModRetur::GenerareFurnizor, zi2);
    Grid &g = *w.Grid;
    ASSERT_EQ(g.Randuri(), 12);
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("3"));
    // No more than that is taken.
    d.Mesaje.clear();
    // 8 would fit the 11 copies returned in all, but the limit is what remains after the first
    // round, so the cell is cut to 3 with one message.
    Tasteaza(w, 7, QStringLiteral("8"));
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("3"));
    EXPECT_EQ(d.Mesaje.size(), 1u);
    w.txtDenumire->setText(QStringLiteral("R2"));
    g.SetText(7, 11, QStringLiteral("1"));
    d.Mesaje.clear();
    ASSERT_TRUE(w.SalveazaModul());
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Marcaje(), QStringLiteral("10:1:2015-03-10:;11:1:2015-03-10:8;12:0::"));
    // Read as publication 1, issue 5 with an empty Nr2, supplier 1, the second return date, 3
    // copies and the commission. The commission ends in ".0" because SQLite writes a real number
    // that way when it is joined to text.
    const QString tarziu = QStringLiteral("1:5::1:2015-03-14:3:0.0");
    auto intrari = [this] {
        return Text("SELECT group_concat(PublicatieID || ':' || Nr || ':' || Nr2 || ':' || FurnizorID || ':' || DataCerere || ':' "
                    "|| CantitateRetur || ':' || Comision, ';') FROM ReturIntrari");
    };
    EXPECT_EQ(intrari(), tarziu);
    // Sent to the supplier as many as the points returned.
    EXPECT_EQ(Text("SELECT (SELECT SUM(CantitateReturSuma) FROM DetaliiPublicatie WHERE FurnizorID = 1) + "
                   "(SELECT SUM(CantitateRetur) FROM ReturIntrari)"),
              Text("SELECT SUM(CantitateRetur) FROM ReturIesiri"));

    // Saved again: nothing left to send, nothing written twice.
    d.Mesaje.clear();
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"});
    EXPECT_EQ(Marcaje(), QStringLiteral("10:1:2015-03-10:;11:1:2015-03-10:8;12:0::"));
    EXPECT_EQ(intrari(), tarziu);
    // Opening again destroys the previous window, so w must not be used past this point. With 11
    // copies returned and 11 sent, the load finds nothing to offer.
    frmRetur &w3 = Deschide(ModRetur::GenerareFurnizor, zi2);
    EXPECT_TRUE(w3.FaraDate);
}

TEST_F(GenerareTest, SendingBackTakesTheCopiesOffTheStoredStock)
{
    Punct(9, QStringLiteral("Depozit"), 9, 2);
    // The rows were inserted with plain SQL, which leaves the stored stock behind; it has to be
    // rebuilt before the save so that the save's own change can be measured.
    StocPublicatii::Reconstruieste(bd()); // the fixture's rows, written without a save
    frmRetur &w = Deschide(ModRetur::GenerareFurnizor, zi);
    w.txtDenumire->setText(QStringLiteral("R1"));
    w.Grid->SetText(7, 11, QStringLiteral("1"));
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_TRUE(StocLaZi(bd()));
    // Received 6 + 4 + 4, back from the points 5 + 3, sent to the supplier 8: 14 copies remain.
    // The stock is kept per issue, so supplier 7's 4 copies count too.
    EXPECT_EQ(StocPastrat(bd(), 1, 5), 6 + 4 + 4 + 5 + 3 - 8);
}

TEST_F(ReturFurnizorTest, CorrectingTheCopiesSentBackKeepsTheStoredStock)
{
    Publicatie(1, "Gazeta", 9);
    const QDate zi(2026, 3, 10);
    Linie(1, QDate(2026, 3, 1), "10.90", 10, true, zi, 3);
    Linie(2, QDate(2026, 3, 2), "10.90", 10, true, zi, 4);
    Punct(9, QStringLiteral("Depozit"), 9, 2);
    StocPublicatii::Reconstruieste(bd());
    ASSERT_EQ(StocPastrat(bd(), 1, 5), 20 - 7);
    frmRetur &w = Deschide(ModRetur::VizualizareFurnizor, zi);
    Tasteaza(w, 7, QStringLiteral("5"));
    w.txtDenumire->setText(QStringLiteral("corectie"));
    EXPECT_TRUE(w.SalveazaModul());
    EXPECT_TRUE(StocLaZi(bd()));
    // Lowering the return from 7 to 5 must put 2 copies back into stock, from 13 to 15.
    // Subtracting the new quantity on top of the old one would give 8.
    EXPECT_EQ(StocPastrat(bd(), 1, 5), 20 - 5);
}

TEST_F(GenerareTest, SaveRefusesWithoutExactlyOneDepotOrWithoutAName)
{
    frmRetur &w = Deschide(ModRetur::GenerareFurnizor, zi);
    // The row is ticked from the start, so the refusals that follow come from the name and the
    // depot and not from a missing tick.
    w.Grid->SetText(7, 11, QStringLiteral("1"));
    EXPECT_FALSE(w.SalveazaModul());
    // The name is checked before the depot: both are missing here, and one message comes back.
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Introduceti denumirea returului (poate fi data)"});
    w.txtDenumire->setText(QStringLiteral("R1"));
    d.Mesaje.clear();
    EXPECT_FALSE(w.SalveazaModul());
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Nu puteti opera returul pana cand nu creati un Punct de Lucru de tip Depozit"});
    // The kind as the point editor lists it.
    EXPECT_EQ(Text("SELECT DenDate FROM TipPuncte WHERE TipPunctID = 2"), QStringLiteral("Depozit"));
    // With two points of kind 2 the save cannot tell which one is the depot, so it refuses instead
    // of picking one.
    Punct(8, QStringLiteral("D1"), 8, 2);
    Punct(9, QStringLiteral("D2"), 9, 2);
    d.Mesaje.clear();
    EXPECT_FALSE(w.SalveazaModul());
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Returul nu poate fi operat pt ca aveti mai multe Puncte de lucru de tip Depozit"});
    EXPECT_EQ(Marcaje(), QStringLiteral("10:0::;11:0::;12:0::"));
}

TEST_F(GenerareTest, AFailedSaveWritesNothing)
{
    Punct(9, QStringLiteral("Depozit"), 9, 2);
    frmRetur &w = Deschide(ModRetur::GenerareFurnizor, zi);
    w.txtDenumire->setText(QStringLiteral("R1"));
    w.Grid->SetText(7, 11, QStringLiteral("1"));
    // The second receipt line's update fails after the first one was written.
    Executa("CREATE TRIGGER t_esec BEFORE UPDATE ON DetaliiPublicatie WHEN NEW.IntrariID = 10 "
            "BEGIN SELECT RAISE(ABORT, 'esec'); END");
    EXPECT_FALSE(w.SalveazaModul());
    EXPECT_EQ(Marcaje(), QStringLiteral("10:0::;11:0::;12:0::"));
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("esec")));
}

TEST(ReturFurnizorCalcul, CommissionValidOnTheDateElseTheLatestElseZero)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.Execute(QStringLiteral("INSERT INTO ComisioaneFurnizori (FurnizorID, PublicatieID, DataStart, DataStop, Comision) VALUES "
                              "(1, 1, '2020-01-01', '2021-01-01', 10), (1, 1, '2021-01-01', '2022-01-01', 15), "
                              "(1, 1, '2019-01-01', '2020-01-01', 5), (2, 1, '2030-01-01', '2031-01-01', 40)"));
    // Mind the order: the cases give the publication first and the supplier second, the reverse of
    // the INSERT above. {1, 2, ...} is publication 1 from supplier 2, whose one period starts in
    // 2030 and is used for 2020 as well, since no other exists.
    struct Caz {
        qint32 publicatie, furnizor;
        QDate data;
        int asteptat;
    } cazuri[] = {
        {1, 1, QDate(2020, 6, 1), 10},  {1, 1, QDate(2021, 1, 1), 15}, // DataStop is the first day after
        {1, 1, QDate(2019, 12, 31), 5}, {1, 1, QDate(2025, 1, 1), 15}, // none valid: the latest start
        {1, 2, QDate(2020, 1, 1), 40},  {2, 1, QDate(2020, 1, 1), 0},  // no row at all
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(ReturFurnizor::Comision(bd, c.publicatie, c.furnizor, c.data), c.asteptat) << c.data.toString().toStdString();

    // Raw currency values are ten-thousandths, so 119000 is 11.90 and 19000 is 1.90. The VAT is
    // rounded to the cent and the base is what is left, which makes the two add up to the price
    // again.
    EXPECT_EQ(ReturFurnizor::ValoriRand(1, Currency::FromRaw(119000), 19).Valoare, Currency::FromInt(10));
    EXPECT_EQ(ReturFurnizor::ValoriRand(1, Currency::FromRaw(119000), 19).TVA, Currency::FromRaw(19000));
    EXPECT_EQ(ReturFurnizor::ValoriRand(3, Currency::FromRaw(25000), 9).Valoare, Currency::FromRaw(68800)); // 7.50 - 0.62
    // 1 x 1.03 at 9 % is 0.94 + 0.09 = 1.03 (never 0.94 + 0.08); its commission of 20 %,
    // 0.21, is 0.19 + 0.02.
    const ReturFurnizor::Valori v = ReturFurnizor::ValoriRand(1, Currency::FromRaw(10300), 9, 20);
    EXPECT_EQ(v.Valoare, Currency::FromRaw(9400));
    EXPECT_EQ(v.TVA, Currency::FromRaw(900));
    // 20 % of 1.03 is 0.206, rounded to 0.21 before it is split; its VAT of 0.017 rounds to 0.02
    // and the base takes the remaining 0.19.
    EXPECT_EQ(v.Comision, Currency::FromRaw(1900));
    EXPECT_EQ(v.ComisionTVA, Currency::FromRaw(200));
}

// ---------------------------------------------------------------------------
// Depot transfer

class TransferTest : public ReturFurnizorTest {
protected:
    // Equals the DataCerere of both entries below, the date by which the transfer picks its
    // entries.
    const QDate zi{2015, 3, 6};
    TransferTest()
    {
        Publicatie(1, "Gazeta", 9);
        Punct(1, QStringLiteral("P1"), 1, 1);
        Punct(2, QStringLiteral("P2"), 2, 1);
        Punct(9, QStringLiteral("Depozit"), 9, 2);
        // Entry 1 (ID 100) is open and entry 2 (ID 200) is already returned, so a correct transfer
        // books the first and skips the second.
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, FurnizorID, ID, DataCerere, Returnat) VALUES "
                "(1, 1, 5, 'A', 1, 100, '2015-03-06', 0), (2, 1, 6, '', 1, 200, '2015-03-06', 1)");
        // Entry 100 has 3 + 4 copies at the two points and no depot row yet; the transfer has to
        // create it. The 2 copies of entry 200 must not appear at the depot.
        Executa("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) VALUES "
                "(100, 1, 5, 'A', 1, 3), (100, 1, 5, 'A', 2, 4), (200, 1, 6, '', 1, 2)");
    }
    QString Depozit()
    {
        // Point 9 is the depot. Each row reads ID:Nr/Nr2:quantity, and rowid orders several depot
        // rows of one entry by insertion, which keeps the text stable.
        return Text("SELECT group_concat(x, ';') FROM (SELECT ID || ':' || Nr || '/' || Nr2 || ':' || CantitateRetur AS x "
                    "FROM PunctPublicatie WHERE PunctID = 9 ORDER BY ID, rowid)");
    }
    // The transfer as the dialog runs it: its messages shown once it ended.
    bool Transfera(QDate data = {})
    {
        // Without a date the fixture's day is used. The supplier is read from the global at the
        // time of the call, so a test can change Globale::Furn between two transfers.
        const RezultatRetur rez = TransferDepozit::Transfera(bd(), data.isValid() ? data : zi, Globale::Furn);
        ArataMesajeRetur(rez.Mesaje);
        return rez.Salvat;
    }
};

TEST_F(TransferTest, BooksTheNegatedTotalOfThePointsOnTheDepotRowAndRepeatsToTheSameResult)
{
    EXPECT_TRUE(Transfera());
    EXPECT_EQ(Depozit(), QStringLiteral("100:5/A:-7")); // entry 2 is already returned
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Transfer incheiat cu succes!"});
    Executa("UPDATE PunctPublicatie SET CantitateRetur = 5 WHERE ID = 100 AND PunctID = 1");
    EXPECT_TRUE(Transfera());
    // -(5 + 4): the depot row is set to the new total, not added to the earlier -7, so a repeated
    // transfer cannot count copies twice.
    EXPECT_EQ(Depozit(), QStringLiteral("100:5/A:-9"));
    Executa("UPDATE PunctPublicatie SET CantitateRetur = 0 WHERE ID = 100 AND PunctID IN (1, 2)");
    EXPECT_TRUE(Transfera());
    // When the points hold nothing any more, the depot row stays and is set to 0; skipping a zero
    // total would leave the old -9 standing.
    EXPECT_EQ(Depozit(), QStringLiteral("100:5/A:0"));
}

TEST_F(TransferTest, RefusalsWriteNothing)
{
    Globale::Furn = 2;
    EXPECT_FALSE(Transfera());
    Globale::Furn = 1;
    EXPECT_FALSE(Transfera(QDate(2015, 3, 5)));
    // The month is spelled out from the names that ReturFixture loads in its constructor.
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Transferul functioneaza numai daca este setat in Optiuni",
                                            "In data 5 Martie 2015 nu exista retur"}));
    d.Mesaje.clear();
    Executa("UPDATE PuncteLucru SET Tip = 1 WHERE PunctID = 9");
    EXPECT_FALSE(Transfera());
    // Turns point 1 into a second depot and makes point 9 one again, moving from no depot to two,
    // the other case that is refused.
    Executa("UPDATE PuncteLucru SET Tip = 2 WHERE PunctID IN (1, 9)");
    EXPECT_FALSE(Transfera());
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Nu puteti efectua transfer pentru ca nu aveti un Punct de Lucru de tip Depozit",
                                            "Transferul nu poate fi efectuat pt ca aveti mai multe Puncte de lucru de tip Depozit"}));
    EXPECT_EQ(Depozit(), QString());
}

TEST_F(TransferTest, SeveralDepotRowsLeaveTheEntryAndTheEndSaysSo)
{
    Executa("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) VALUES "
            "(100, 1, 5, 'A', 9, -1), (100, 1, 5, 'A', 9, -2)");
    EXPECT_TRUE(Transfera());
    // Neither of the two rows is changed, as nothing tells which one should take the total. The
    // call still answers true, and the closing message gives the number of entries left out in
    // place of the success text.
    EXPECT_EQ(Depozit(), QStringLiteral("100:5/A:-1;100:5/A:-2"));
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Eroare: Sunt mai multe ID-uri pentru depozit",
                                            "Transfer incheiat, dar 1 intrari nu au fost transferate."}));
}

TEST_F(TransferTest, AFailureRollsTheTransferBack)
{
    Executa("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, FurnizorID, ID, DataCerere, Returnat) VALUES "
            "(3, 1, 7, '', 1, 300, '2015-03-06', 0)");
    Executa("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) VALUES (300, 1, 7, '', 1, 1)");
    // The trigger is created after the setup rows, since it would also reject the test's own
    // insert for ID 300.
    Executa("CREATE TRIGGER t_esec BEFORE INSERT ON PunctPublicatie WHEN NEW.ID = 300 BEGIN SELECT RAISE(ABORT, 'esec'); END");
    EXPECT_FALSE(Transfera());
    // Entry 100 has nothing wrong with it, yet it has no depot row either: one failing entry
    // cancels the transfer for the whole day.
    EXPECT_EQ(Depozit(), QString());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("esec")));
    // The rules only hand the error back.
    d.Mesaje.clear();
    // Called without the helper, which would show the messages: the error text comes back in the
    // result and no dialog is raised.
    const RezultatRetur rez = TransferDepozit::Transfera(bd(), zi, Globale::Furn);
    EXPECT_FALSE(rez.Salvat);
    ASSERT_EQ(rez.Mesaje.size(), 1u);
    EXPECT_TRUE(rez.Mesaje[0].Text.contains(QStringLiteral("esec")));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(TransferTest, TheDialogTransfersTheChosenDateAndCloses)
{
    frmTransfer w;
    EXPECT_EQ(w.monData->Value(), QDate::currentDate());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // The action is queued first because ArataModal() returns once the dialog has ended; the
    // scripted dialogs run it in place of the user. The cast holds because the dialog passed below
    // is a frmTransfer.
    d.ActiuniModale.push_back([this](QDialog &dlg) {
        auto &t = static_cast<frmTransfer &>(dlg);
        t.monData->SetValue(zi);
        t.cmdTransfer->click();
    });
    EXPECT_EQ(Dlg().ArataModal(w), int(QDialog::Accepted));
    // The -7 proves that the date set in the dialog was used: the entries are dated 2015-03-06,
    // and the dialog opens on today's date.
    EXPECT_EQ(Depozit(), QStringLiteral("100:5/A:-7"));
}

TEST_F(TransferTest, TheMenuCommandsOpenTheDialogAndTheSupplierModes)
{
    Executa("INSERT INTO DateFirma (Denumire) VALUES ('Firma')");
    // Gives the supplier return something to list; without copies returned by a point the window
    // would open with its header alone.
    Executa("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur) "
            "VALUES (1, 1, 5, 'A', 1, '2015-03-06', 2)");
    InregistreazaFerestrele();
    mdiZarn m;
    for (QAction *a : {m.mnuTransfer, m.mnuReturFurn, m.mnuCorectReturFurn})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    m.mnuTransfer->trigger();
    EXPECT_EQ(d.FerestreModale, QStringList{"frmTransfer"});
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    m.mnuReturFurn->trigger();
    // The window is looked up among the main window's children, which also means that it is
    // destroyed together with m.
    auto *w = m.findChild<frmRetur *>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Retur: Generare Retur catre Furnizori"));
    ASSERT_EQ(w->Grid->Randuri(), 12);
    EXPECT_EQ(w->Grid->Text(7, 3), QStringLiteral(" Gazeta"));
    // Nr and Nr2 are joined with a slash when Nr2 is filled; with an empty Nr2 the cell shows the
    // plain number, as in the tests above.
    EXPECT_EQ(w->Grid->Text(7, 4), QStringLiteral("5/A"));
    // The registrations are not tied to m, so they are removed by name to keep later tests from
    // finding these windows registered.
    for (const char *n : {"frmTransfer", "frmRetur"}) RegistruFerestre::Sterge(QString::fromLatin1(n));
}

} // namespace
