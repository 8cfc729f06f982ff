// Client invoices: the amounts of a delivery note, the picker, the invoice window's
// checks and its one-transaction save, the saved invoice's page, its viewer and the
// invoice list.
#include "FixturaAvize.h"
#include "documents/FereastraMesaje.h"
#include "documents/ActHtml.h"
#include "documents/FacturaSalvata.h"
#include "documents/PretLivrare.h"
#include "documents/PaginaFactura.h"
#include "documents/SablonText.h"
#include "documents/SalvareFactura.h"
#include "documents/SumeFactura.h"
#include "documents/frmAddAvizeInFact.h"
#include "documents/frmFacturiCl.h"
#include "documents/frmListaFacturiCl.h"
#include "documents/frmPrintFact.h"
#include "documents/frmPrintFactura.h"
#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Fisiere.h"
#include "foundation/Pornire.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/ListView.h"
#include "platform/Masuri.h"
#include "platform/Tiparire.h"
#include "receiving/PlajaNrActe.h"
#include "support/DialoguriScriptate.h"
#include "support/OrdineCasete.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <functional>
#include <QFontMetrics>
#include <gtest/gtest.h>
#include <memory>

namespace {

using SumeFactura::Text;

// Turns a literal into a Currency, so that amounts are compared exactly and not as floating point.
// Text that does not parse records a failure naming it, but the test goes on with the value c then
// holds.
Currency CFacturi(const char *t)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(t), c)) << t;
    return c;
}

// Shared ground of the invoice tests. fx holds the database, while d stands in for the user: it
// answers the message boxes, records their texts and runs the queued actions on modal dialogs. An
// action has to be queued before the call that opens its dialog, because that call returns after
// the dialog has closed. Page settings live in globals, so SetUp and TearDown bracket them.
class Facturi : public ::testing::Test {
protected:
    // The database comes with note 2 of client 2 ("AE 7", Client Doi), not yet invoiced. That is
    // why the picker counts below are one higher than the notes a test adds for this client.
    FixturaAvize fx;
    DialoguriScriptate d;
    // Read while the fixture object is built, thus before SetUp puts 33 in the global. TearDown
    // writes it back, so a row count set by one test does not reach the next.
    int randuriVechi = Globale::NrRandAviz;

    void SetUp() override
    {
        // Loads the month names first, since the lists are compared with dates in words such as "5
        // Martie 2017".
        IncarcaNumeLuna();
        Globale::TelefonSuport = QStringLiteral("0700");
        Globale::NrRandAviz = 33;
        // Driver 1 is in force from 2000-01-01 with no stop date. An earlier invoice date
        // therefore finds no driver, and a second active driver makes the choice ambiguous; the
        // refusal cases rely on both.
        fx.Executa("INSERT INTO Soferi (SoferID, NumeSofer, Serie, NrBI, Eliberat, NrMasina, TraseuID, DataStart) "
                   "VALUES (1, 'POPESCU ION', 'CJ', '123456', 'SPCEP', 'CJ-01-ABC', 1, '2000-01-01')");
        fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (5, 'Carte', 1, 0)");
        // Publication 5, issue 1, is received at 10.3333 with VAT 0. The four decimals are
        // deliberate input: they make the sum of rounded notes differ from the rounded sum.
        fx.Receptie(5, 5, 1, "", "10.3333", 0);
    }
    void TearDown() override
    {
        Globale::NrRandAviz = randuriVechi;
        Globale::TelefonSuport.clear();
    }

    // A note of client 2 with one line of `cant` copies of publication 5 (10.3333, VAT 0).
    void AvizCarte(qint32 act, int cant = 1)
    {
        fx.Act(act, 2, act);
        // The line key is derived from the note, 1010 for note 10, which keeps it apart from the
        // 500s and 800s that tests write by hand.
        fx.Linie(1000 + act, act, 2, 5, 1, "", cant, 0);
    }
    // Reads one value back from the database, with optional bound parameters, so that a test
    // checks what was stored and not what a window shows.
    QVariant Val(const char *sql, const QVariantList &p = {}) { return fx.t.bd().Scalar(QString::fromUtf8(sql), p); }

    // Opens the window's picker, ticks the notes `acte` (all when empty) and adds them.
    void AdaugaPrinSelector(frmFacturiCl &w, QList<qint64> acte = {})
    {
        // Queued before cmdOK_Click, which opens the picker and runs this while it is open. The
        // cast is unchecked, so the next modal dialog has to be the picker. The key of a note is
        // in its row's Tag; ticking goes by that key and not by position.
        d.ActiuniModale.push_back([acte](QDialog &dlg) {
            auto &p = static_cast<frmAddAvizeInFact &>(dlg);
            for (int i = 0; i < p.lvw->Count(); ++i)
                if (acte.isEmpty() || acte.contains(p.lvw->Item(i).Tag().toLongLong())) p.lvw->Item(i).SetChecked(true);
            p.cmdAdd_Click();
        });
        w.cmdOK_Click();
        // Drops an action that was not used, for instance when the window refused before opening
        // its picker; otherwise it would run on some later dialog of another type.
        d.ActiuniModale.clear();
    }
    // A window with the notes of client 2 listed.
    std::unique_ptr<frmFacturiCl> Fereastra(QList<qint64> acte = {})
    {
        auto w = std::make_unique<frmFacturiCl>();
        w->Incarca();
        // The client has to be chosen before the picker opens, because the picker lists that
        // client's notes. With an empty acte the fixture's own note 2 is added too; tests that
        // count or total pass the keys they want.
        w->cboClienti->SetValue(2);
        AdaugaPrinSelector(*w, acte);
        return w;
    }
};

} // namespace

TEST(SumeFacturaTest, TextReadsBackAndNothingElseDoes)
{
    // A round trip through text must lose nothing: "30.9999" and "-0.0001" use the fourth decimal,
    // the finest step a Currency holds.
    for (const char *t : {"30.9999", "30", "0", "-0.0001", "123456789.5"}) {
        Currency c;
        ASSERT_TRUE(SumeFactura::Citeste(Text(CFacturi(t)), c)) << t;
        EXPECT_EQ(c, CFacturi(t));
    }
    Currency c;
    // "Anulat" is the word the picker shows in place of an amount, so it must not read as a
    // number. A decimal comma is refused here, although the amount boxes of the invoice window
    // accept one typed by the user.
    for (const char *t : {"", "Anulat", "1,5", "abc"}) EXPECT_FALSE(SumeFactura::Citeste(QString::fromLatin1(t), c)) << t;
    IncarcaNumeLuna();
    EXPECT_EQ(SumeFactura::TextData(QDate(2007, 3, 5)), QStringLiteral("5 Martie 2007"));
    // An invalid date gives empty text, which is how a note or invoice without a date appears in
    // the lists.
    EXPECT_EQ(SumeFactura::TextData(QDate()), QString());
}

// Six notes are set up or present for client 2 and client 1, and the picker must keep four: 13 is
// already invoiced and 14 belongs to client 1. The test then follows rows from the picker into the
// destination list and checks that a second opening skips them.
TEST_F(Facturi, PickerListsTheClientsOpenNotesWithTheirAmounts)
{
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (6, 'Zece', 1, 5)");
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (7, 'Mic', 1, 19)");
    fx.Receptie(6, 6, 1, "", "10", 5);
    fx.Receptie(7, 7, 1, "", "0.13", 19);
    fx.Act(10, 2, 10);
    fx.Linie(500, 10, 2, 6, 1, "", 3, 0);
    fx.Act(11, 2, 11);
    fx.Linie(501, 11, 2, 7, 1, "", 1, 0);
    // A second line of quantity 0 on note 11 must leave its amounts as the first line alone gives
    // them.
    fx.Linie(502, 11, 2, 7, 1, "", 0, 0, "0", 0);
    fx.Act(12, 2, 12);  // no lines
    fx.Act(13, 2, 13);
    fx.Executa("UPDATE ActeIesiri SET Facturat = 1 WHERE ActID = 13");
    fx.Act(14, 1, 14);  // another client's
    // Note 12 now has neither lines nor a date; its row shows an empty date and "Anulat" where the
    // value would stand.
    fx.Executa("UPDATE ActeIesiri SET Data = NULL WHERE ActID = 12");

    // Stands in for the invoice window's list. It needs the columns of ColoaneFactura, because the
    // picker writes its rows there by column.
    ListView dest;
    frmAddAvizeInFact::ColoaneFactura(&dest);
    frmAddAvizeInFact p;
    p.PunctID = 2;
    p.Destinatie = &dest;
    p.Incarca();
    EXPECT_EQ(p.lblAntet->text(), QStringLiteral("Avizele nefacturate ale clientului:  Client Doi"));
    ASSERT_EQ(p.lvw->Count(), 4);  // notes 2, 10, 11, 12 by key
    // Joins the row's text and its six sub-items with bars, so a whole row is compared in one
    // line. The note's key is not among them; it is held in the Tag.
    auto rand = [&](int i) {
        QStringList r{p.lvw->Item(i).Text()};
        for (int c = 1; c <= 6; ++c) r << p.lvw->Item(i).SubItem(c);
        return r.join(u'|');
    };
    EXPECT_EQ(p.lvw->Item(1).Tag().toLongLong(), 10);
    // Prices include VAT: 3 x 10 is 30.00, the value is 30 / 1.05 = 28.571, shown 28.57, and the
    // VAT is the remaining 1.43.
    EXPECT_EQ(rand(1), QStringLiteral("AE|10|5 Martie 2017|28.57|1.43|30.00|Client Doi"));
    // 0.13 at 19 percent splits into 0.109 and 0.021, shown as 0.11 and 0.02, which still add up
    // to 0.13.
    EXPECT_EQ(rand(2), QStringLiteral("AE|11|5 Martie 2017|0.11|0.02|0.13|Client Doi"));
    EXPECT_EQ(rand(3), QStringLiteral("AE|12||Anulat|||Client Doi"));
    EXPECT_TRUE(p.cmdAdd->isEnabled());

    // A cancelled note is refused and nothing moves.
    p.lvw->Item(1).SetChecked(true);
    p.lvw->Item(3).SetChecked(true);
    p.cmdAdd_Click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{frmAddAvizeInFact::MesajAnulat});
    // Note 10 was ticked as well and is valid, yet it stays: one refused note holds back the whole
    // selection, so the user never gets part of what was ticked.
    EXPECT_EQ(dest.Count(), 0);
    EXPECT_EQ(p.lvw->Count(), 4);

    // Ticked notes move, keeping their key and client; the others stay.
    p.lvw->Item(3).SetChecked(false);
    // Item 1 is still ticked from the refused attempt, so this adds note 11 to note 10 and two
    // rows move.
    p.lvw->Item(2).SetChecked(true);
    p.cmdAdd_Click();
    ASSERT_EQ(dest.Count(), 2);
    // In the invoice's list the key is the first column and the client goes in the Tag, so the
    // other columns sit one further right than in the picker: the value is sub-item 4 here and 3
    // there.
    EXPECT_EQ(dest.Item(0).Text(), QStringLiteral("10"));
    EXPECT_EQ(dest.Item(0).Tag().toInt(), 2);
    EXPECT_EQ(dest.Item(0).SubItem(4), QStringLiteral("28.57"));
    // The note's own totals travel with the row, hidden, for the invoice's totals.
    EXPECT_EQ(dest.Item(0).SubItem(frmAddAvizeInFact::ColExacta), QStringLiteral("28.57"));
    EXPECT_EQ(dest.Item(0).SubItem(frmAddAvizeInFact::ColExacta + 1), QStringLiteral("1.43"));
    // Width 0 hides the column from the user while its text stays readable to the code that adds
    // up the invoice.
    EXPECT_EQ(dest.ColumnWidth(frmAddAvizeInFact::ColExacta), 0);
    EXPECT_EQ(dest.Item(1).SubItem(7), QStringLiteral("Client Doi"));
    EXPECT_EQ(p.lvw->Count(), 2);
    // Nothing ticked: nothing moves.
    p.cmdAdd_Click();
    EXPECT_EQ(dest.Count(), 2);

    // A new opening leaves out the notes already listed.
    frmAddAvizeInFact q;
    q.PunctID = 2;
    q.Destinatie = &dest;
    q.Incarca();
    // Notes 10 and 11 are in dest already, which leaves 2 and 12.
    EXPECT_EQ(q.lvw->Count(), 2);
    // A client without open notes: an empty list and no "&Add".
    frmAddAvizeInFact r;
    r.PunctID = 99;
    r.Destinatie = &dest;
    r.Incarca();
    EXPECT_EQ(r.lvw->Count(), 0);
    EXPECT_FALSE(r.cmdAdd->isEnabled());
}

TEST_F(Facturi, ANoteWithALineWithoutAPriceIsNeverInvoicedAtZero)
{
    // 3 x 10 priced, and 4 x 5 of an issue no receipt line holds.
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (6, 'Zece', 1, 5)");
    // Publication 8 gets no receipt, so its line on note 10 has no price to be found, even though
    // the delivery line itself stores a price of 5.
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (8, 'Fara Pret', 1, 5)");
    fx.Receptie(6, 6, 1, "", "10", 5);
    fx.Act(10, 2, 10);
    fx.Linie(500, 10, 2, 6, 1, "", 3, 0);
    fx.Linie(501, 10, 2, 8, 4, "", 4, 0, "5", 5);
    AvizCarte(11);
    // The full text the user sees: the note's series and number first, then the reason, then the
    // publication and issue that lack a price.
    const QString refuz = QStringLiteral("Avizul AE 10: ") + MesajPublicatiiSterse + QStringLiteral("\r\nPublicatia Fara Pret nr. 4");
    // FaraPret is the reason as text, and empty when each line has a price; callers put the note's
    // name in front of it.
    EXPECT_EQ(SumeFactura::SumeAviz(fx.t.bd(), 10, 1).FaraPret, MesajFaraPret(QStringLiteral("Fara Pret"), 4, QString()));
    EXPECT_TRUE(SumeFactura::SumeAviz(fx.t.bd(), 11, 1).FaraPret.isEmpty());

    // The picker shows it without amounts and refuses it when ticked; the other passes.
    ListView dest;
    frmAddAvizeInFact::ColoaneFactura(&dest);
    frmAddAvizeInFact p;
    p.PunctID = 2;
    p.Destinatie = &dest;
    p.Incarca();
    ASSERT_EQ(p.lvw->Count(), 3);  // notes 2, 10, 11
    ASSERT_EQ(p.lvw->Item(1).Tag().toLongLong(), 10);
    // Sub-items 3 to 5 are value, VAT and total. They stay blank and not 0.00, so the row cannot
    // pass for a note worth nothing.
    for (int c = 3; c <= 5; ++c) EXPECT_TRUE(p.lvw->Item(1).SubItem(c).isEmpty()) << c;
    p.lvw->Item(1).SetChecked(true);
    p.lvw->Item(2).SetChecked(true);
    p.cmdAdd_Click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{refuz});
    // Note 11 is priced and was ticked too, but the selection is refused as a whole. Once note 10
    // is unticked, 11 moves alone.
    EXPECT_EQ(dest.Count(), 0);
    p.lvw->Item(1).SetChecked(false);
    p.cmdAdd_Click();
    ASSERT_EQ(dest.Count(), 1);
    EXPECT_EQ(dest.Item(0).Text(), QStringLiteral("11"));

    // Picked while priced, its receipt line removed before the save: the save refuses,
    // naming the note and the issue, and writes nothing.
    fx.Executa("DELETE FROM PunctPublicatie WHERE ID = 501");
    auto w = Fereastra({10});
    ASSERT_EQ(w->lvw->Count(), 1);
    // Puts the unpriced line back behind the open window. The window's list still carries the old
    // amounts, so the save has to look at the prices again and cannot rely on the check made when
    // the note was picked.
    fx.Executa("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, "
               "Pret, TVA, Comision, CotaRetur, MagazieID) VALUES (501, 1, 8, 4, '', 2, 10, ?, 4, 5, 5, 0, 100, 1)",
               {fx.Zi});
    w->datFactura->SetData(fx.Zi);
    d.Mesaje.clear();
    w->cmdSave_Click();
    // The question comes first and the refusal second, so the price check runs inside the save,
    // after the user has said yes.
    EXPECT_EQ(d.TexteMesaje(), (QStringList{frmFacturiCl::IntrebareSalvare, refuz}));
    EXPECT_EQ(w->UltimaFactura(), 0);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM FacturiIesiri").toInt(), 0);
    EXPECT_EQ(Val("SELECT Facturat FROM ActeIesiri WHERE ActID = 10").toInt(), 0);
    // The range still stands at 1: a refused save uses up no invoice number, which would leave a
    // gap in the series.
    EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1").toInt(), 1);
}

TEST_F(Facturi, PickerTellsOfLinesFromAnotherSheetAndCountsThem)
{
    fx.Act(10, 2, 10);
    fx.Linie(500, 10, 2, 5, 1, "", 1, 0);
    fx.Linie(501, 10, 2, 5, 1, "", 2, 0);
    // Moves the second line to another sheet while it stays on the same note. The picker has to
    // warn about it and still count it.
    fx.Executa("UPDATE PunctPublicatie SET DesfasuratorID = 2 WHERE ID = 501");
    ListView dest;
    frmAddAvizeInFact p;
    p.PunctID = 2;
    p.Destinatie = &dest;
    p.Incarca();
    EXPECT_EQ(d.TexteMesaje(), QStringList{SumeFactura::MesajAltDesfasurator});
    // 10.3333 plus 20.6666 is 30.9999, shown as 31.00. If the line of the other sheet were left
    // out, the cell would read 10.33. Item 0 is the fixture's note 2, so note 10 is item 1.
    EXPECT_EQ(p.lvw->Item(1).SubItem(5), QStringLiteral("31.00"));
}

// Follows one invoice through the whole path: picker, totals in the window, question, save, and
// then each table the save touches. It ends with the same window trying again, to show that the
// marks on the notes prevent a second invoice.
TEST_F(Facturi, SaveStoresTheListedTotalsMarksTheNotesAndTakesTheNumber)
{
    for (int a : {10, 11, 12}) AvizCarte(a);
    // A start other than 1 shows that the number comes from the range and is not counted from the
    // invoices or their keys: the invoice below has key 1 and number 41.
    fx.Executa("UPDATE PlajaNrActe SET NrCurent = 41 WHERE TipActID = 1");
    auto w = Fereastra({10, 11, 12});
    ASSERT_EQ(w->lvw->Count(), 3);
    EXPECT_EQ(w->txtSerie->text(), QStringLiteral("FC"));
    EXPECT_EQ(w->txtNrAct->text(), QStringLiteral("41"));
    // Shown with two decimals: the totals the invoice's page prints, each note's 10.3333 as
    // its row shows it.
    EXPECT_EQ(w->txtValoare->text(), QStringLiteral("30.99"));
    // Publication 5 has VAT 0, so the value and the total are equal.
    EXPECT_EQ(w->txtValTVA->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->txtValTotala->text(), QStringLiteral("30.99"));
    w->datFactura->SetData(fx.Zi);
    w->cmdSave_Click();
    ASSERT_EQ(d.TexteMesaje(), (QStringList{frmFacturiCl::IntrebareSalvare, frmFacturiCl::MesajSalvata}));
    EXPECT_EQ(w->UltimaFactura(), 1);
    Recordset rs = fx.t.bd().OpenRecordset(QStringLiteral("SELECT * FROM FacturiIesiri"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Long(QStringLiteral("FacturaID")), 1);
    EXPECT_EQ(rs.Text(QStringLiteral("Serie")), QStringLiteral("FC"));
    EXPECT_EQ(rs.Text(QStringLiteral("Numar")), QStringLiteral("41"));
    EXPECT_EQ(rs.Long(QStringLiteral("PunctID")), 2);
    EXPECT_EQ(rs.Long(QStringLiteral("TipActID")), 1);
    EXPECT_EQ(rs.Date(QStringLiteral("Data")), fx.Zi);
    EXPECT_EQ(rs.Long(QStringLiteral("IntocmitorID")), 1);
    // The rows are rounded before they are added: 3 x 10.33 = 30.99. Adding the exact amounts
    // would give 30.9999, shown as 31.00, and the stored total would differ from the printed page.
    EXPECT_EQ(rs.Cur(QStringLiteral("Valoare")), CFacturi("30.99"));
    EXPECT_EQ(rs.Cur(QStringLiteral("ValTVA")), CFacturi("0"));
    EXPECT_EQ(rs.Cur(QStringLiteral("ValTotala")), CFacturi("30.99"));
    EXPECT_EQ(rs.Long(QStringLiteral("SoferID")), 1);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM ActeIesiri WHERE Facturat = 1 AND FacturaID = 1").toInt(), 3);
    // Note 2 belongs to the same client but was not listed, so the save must leave it open.
    EXPECT_EQ(Val("SELECT Facturat FROM ActeIesiri WHERE ActID = 2").toInt(), 0);
    EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1").toInt(), 42);

    // The same notes a second time: refused, nothing written.
    d.Mesaje.clear();
    // The window still lists the three notes. In the messages, index 0 is the question and index 1
    // the refusal.
    w->cmdSave_Click();
    EXPECT_EQ(d.TexteMesaje().value(1), SalvareFactura::MesajDejaFacturat(QStringLiteral("AE"), QStringLiteral("10")));
    // It was 1 after the first save. A refused save sets it back to 0, so the window no longer
    // points at the earlier invoice.
    EXPECT_EQ(w->UltimaFactura(), 0);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM FacturiIesiri").toInt(), 1);
    EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1").toInt(), 42);
    // Nor does the picker offer them again.
    d.ActiuniModale.push_back([](QDialog &dlg) {
        EXPECT_EQ(static_cast<frmAddAvizeInFact &>(dlg).lvw->Count(), 1);  // note 2 only
    });
    w->cmdOK_Click();
    // Pressing OK reads the range again and offers the number after the one used.
    EXPECT_EQ(w->txtNrAct->text(), QStringLiteral("42"));
}

TEST_F(Facturi, NotesInvoicedByAnotherWindowMeanwhileRollBack)
{
    AvizCarte(10);
    auto a = Fereastra({10});
    // Both windows list note 10 while it is still open, as two workstations would. What b shows is
    // out of date as soon as a saves.
    auto b = Fereastra({10});
    a->cmdSave_Click();
    ASSERT_EQ(a->UltimaFactura(), 1);
    // b was offered number 1 and the range now stands at 2. With the number refreshed, the note
    // already invoiced is what is left to refuse.
    b->IaSerieSiNumar();  // the range moved on: b now offers the next number
    d.Mesaje.clear();
    b->cmdSave_Click();
    EXPECT_EQ(d.TexteMesaje().value(1), SalvareFactura::MesajDejaFacturat(QStringLiteral("AE"), QStringLiteral("10")));
    // The message's buttons and icon share one number, so the icon is picked out with a mask
    // before it is compared.
    EXPECT_EQ(d.Mesaje.at(1).Butoane & Mesaj::Critical, int(Mesaj::Critical));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM FacturiIesiri").toInt(), 1);
    // The note keeps the first invoice's key; the refused save did not overwrite it.
    EXPECT_EQ(Val("SELECT FacturaID FROM ActeIesiri WHERE ActID = 10").toInt(), 1);
    EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1").toInt(), 2);
}

TEST_F(Facturi, ChecksRefuseInTheirOrderAndWriteNothing)
{
    AvizCarte(10);
    // Client 3 with its own note 20 serves the two cases about notes and the chosen client not
    // matching.
    fx.Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil, Sters) "
               "VALUES (3, 'C3', 'Client Trei', 1, 3, 3, 1, 0)");
    fx.Act(20, 3, 20);
    fx.Linie(2000, 20, 3, 5, 1, "", 1, 0);
    // One refusal case: pregatire spoils a window that would otherwise save, and mesaj is the text
    // it must then show.
    struct Caz {
        const char *nume;
        std::function<void(frmFacturiCl &)> pregatire;
        QString mesaj;
    };
    // Each case starts from a valid window with note 10 and spoils one thing. "abc" in the number
    // box counts as no number. In the case of two clients the choice goes back to client 2 at the
    // end, so the mixed list is what is wrong. "1,2,3" is refused where "12,5" is read as 12.5. A
    // typed 5 fails because the range stands at 1.
    const std::vector<Caz> cazuri = {
        {"two drivers", [this](frmFacturiCl &) {
             fx.Executa("INSERT INTO Soferi (SoferID, NumeSofer, DataStart) VALUES (2, 'B', '2001-01-01')");
         }, frmFacturiCl::MesajMaiMultiSoferi},
        {"no driver on the date", [](frmFacturiCl &w) { w.datFactura->SetData(QDate(1999, 12, 31)); },
         frmFacturiCl::MesajFaraSofer},
        {"driver stopped the day before", [this](frmFacturiCl &w) {
             fx.Executa("UPDATE Soferi SET DataStop = '2017-03-04'");
             w.datFactura->SetData(QDate(2017, 3, 5));
         }, frmFacturiCl::MesajFaraSofer},
        {"no notes", [](frmFacturiCl &w) { w.lvw->Clear(); }, frmFacturiCl::MesajFaraAvize},
        {"blank series", [](frmFacturiCl &w) { w.txtSerie->setText(QStringLiteral("   ")); },
         frmFacturiCl::MesajFaraSerie},
        {"number 0", [](frmFacturiCl &w) { w.txtNrAct->setText(QStringLiteral("abc")); },
         frmFacturiCl::MesajFaraNumar},
        {"notes of two clients", [this](frmFacturiCl &w) {
             w.cboClienti->SetValue(3);
             AdaugaPrinSelector(w);
             w.cboClienti->SetValue(2);
         }, frmFacturiCl::MesajClientiDiferiti},
        {"notes of another client than the one chosen", [](frmFacturiCl &w) { w.cboClienti->SetValue(3); },
         frmFacturiCl::MesajClientiDiferiti},
        {"an amount that is not a number", [](frmFacturiCl &w) { w.txtValTVA->setText(QStringLiteral("1,2,3")); },
         QStringLiteral("Valoarea din caseta 'TVA' nu este un numar. Va rog sa corectati!")},
        {"another number than the range's", [](frmFacturiCl &w) { w.txtNrAct->setText(QStringLiteral("5")); },
         PlajaNrActe::MesajNepotrivireFactura()},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        // A fresh window for each case, because the preparation changes its boxes and its list.
        auto w = Fereastra({10});
        d.Mesaje.clear();
        c.pregatire(*w);
        w->cmdSave_Click();
        // Looks for the text among the messages and does not ask for an exact list, since some
        // cases are refused before the question and others after it.
        EXPECT_TRUE(d.TexteMesaje().contains(c.mesaj)) << d.TexteMesaje().join(u'\n').toStdString();
        EXPECT_EQ(w->UltimaFactura(), 0);
        EXPECT_EQ(Val("SELECT COUNT(*) FROM FacturiIesiri").toInt(), 0);
        EXPECT_EQ(Val("SELECT COUNT(*) FROM ActeIesiri WHERE Facturat <> 0").toInt(), 0);
        EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1").toInt(), 1);
        // The driver cases write to the shared database. Removing the second driver and the stop
        // date lets the next case start from one active driver again.
        fx.Executa("DELETE FROM Soferi WHERE SoferID <> 1");
        fx.Executa("UPDATE Soferi SET DataStop = NULL");
    }
    // Answering No to the question writes nothing either.
    auto w = Fereastra({10});
    // This answer is used up by the first save. The second save below gets the default answer and
    // goes through.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    w->cmdSave_Click();
    EXPECT_EQ(Val("SELECT COUNT(*) FROM FacturiIesiri").toInt(), 0);
    // A typed amount with a decimal comma is read whole.
    w->txtValoare->setText(QStringLiteral("12,5"));
    w->cmdSave_Click();
    EXPECT_EQ(VarCurrency(Val("SELECT Valoare FROM FacturiIesiri")), CFacturi("12.5"));
}

// The save on a description built here, without a window: each refusal, wherever it
// falls among the notes, leaves nothing behind; the save itself marks every note.
TEST_F(Facturi, TheSaveWithoutAWindowIsAllOrNothing)
{
    // Notes 10 and 11 are valid, so each failure below comes from what the case changes.
    for (int a : {10, 11}) AvizCarte(a);
    // Builds a valid description for the given notes: the range's current number 1, driver 1 and 2
    // x 10.3333 = 20.6666. The series carries blanks on purpose, to show that the save trims it.
    auto factura = [&](std::vector<SalvareFactura::Document> documente) {
        SalvareFactura::Factura f;
        f.TipAct = PlajaNrActe::FacturaClienti;
        f.TabelActe = QStringLiteral("ActeIesiri");
        f.Serie = QStringLiteral("  FC ");
        f.NumarCaseta = QStringLiteral("1");
        f.PunctID = 2;
        f.Data = fx.Zi;
        f.SoferID = 1;
        f.Valoare = CFacturi("20.6666");
        f.Total = CFacturi("20.6666");
        f.Documente = std::move(documente);
        return f;
    };
    const SalvareFactura::Document a10{10, QStringLiteral("AE"), QStringLiteral("10")};
    const SalvareFactura::Document a11{11, QStringLiteral("AE"), QStringLiteral("11")};
    // One refusal: the description handed to the save, the kind of refusal and the exact message
    // expected back.
    struct Caz {
        const char *nume;
        SalvareFactura::Factura f;
        SalvareFactura::Refuz motiv;
        QString mesaj;
    };
    SalvareFactura::Factura faraPret = factura({a10, a11});
    // The price check is passed in as a function that returns a reason, or empty text to accept.
    // It accepts 10 and refuses 11, so the failure comes after a note that passed.
    faraPret.RefuzPret = [](BazaDate &, qint64 act) { return act == 11 ? QStringLiteral("fara pret") : QString(); };
    SalvareFactura::Factura altNumar = factura({a10, a11});
    altNumar.NumarCaseta = QStringLiteral("7");
    // In the first three cases note 10 comes first and is good, so anything written for it has to
    // be undone. Listing 10 twice is answered as already invoiced. The last case gives number 7
    // while the range stands at 1.
    const std::vector<Caz> cazuri = {
        {"a note gone after one marked", factura({a10, {99, QStringLiteral("AE"), QStringLiteral("99")}}),
         SalvareFactura::Refuz::Document, SalvareFactura::MesajAvizLipsa(QStringLiteral("AE"), QStringLiteral("99"))},
        {"a note listed twice", factura({a10, a10}), SalvareFactura::Refuz::Document,
         SalvareFactura::MesajDejaFacturat(QStringLiteral("AE"), QStringLiteral("10"))},
        {"a note without a price", faraPret, SalvareFactura::Refuz::Document, QStringLiteral("Avizul AE 11: fara pret")},
        {"another number than the range's", altNumar, SalvareFactura::Refuz::Numar,
         PlajaNrActe::MesajNepotrivireFactura()},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        // The cases share one database without any clean-up between them, so anything left by a
        // refused save would also upset the case after it.
        const SalvareFactura::Rezultat r = SalvareFactura::Salveaza(fx.t.bd(), c.f);
        EXPECT_EQ(r.FacturaID, 0);
        EXPECT_EQ(r.Motiv, c.motiv);
        EXPECT_EQ(r.Mesaj, c.mesaj);
        EXPECT_EQ(Val("SELECT COUNT(*) FROM FacturiIesiri").toInt(), 0);
        // Checks the mark and the invoice key separately, as a note with either of them set would
        // be half invoiced.
        EXPECT_EQ(Val("SELECT COUNT(*) FROM ActeIesiri WHERE Facturat <> 0 OR FacturaID <> 0").toInt(), 0);
        EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1").toInt(), 1);
    }
    const SalvareFactura::Rezultat r = SalvareFactura::Salveaza(fx.t.bd(), factura({a10, a11}));
    ASSERT_EQ(r.Motiv, SalvareFactura::Refuz::Niciunul);
    // Key 1 after four refusals: the undone attempts took up no invoice key.
    EXPECT_EQ(r.FacturaID, 1);
    // The series went in as "  FC " and is stored trimmed, while the number is the range's own.
    EXPECT_EQ(Val("SELECT Serie || '/' || Numar || '/' || PunctID FROM FacturiIesiri WHERE FacturaID = 1").toString(),
              QStringLiteral("FC/1/2"));
    EXPECT_EQ(Val("SELECT COUNT(*) FROM ActeIesiri WHERE Facturat = 1 AND FacturaID = 1").toInt(), 2);
    EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1").toInt(), 2);
}

// Each case changes the number range and then presses OK in a window whose boxes already hold "X"
// and "9". What the boxes hold afterwards tells the outcomes apart: filled from the range,
// emptied, or left as typed.
TEST_F(Facturi, RangeOfferAndItsMessages)
{
    AvizCarte(10);
    // serie and numar are what the boxes must show after OK. An empty QString in the table equals
    // the text of an empty box.
    struct Caz {
        const char *sql;
        QString mesaj;  // empty: offered without a message
        QString serie, numar;
    } cazuri[] = {
        {"UPDATE PlajaNrActe SET NrCurent = 50, NrStop = 150 WHERE TipActID = 1", {}, QStringLiteral("FC"), QStringLiteral("50")},
        {"UPDATE PlajaNrActe SET NrCurent = 51, NrStop = 150 WHERE TipActID = 1",
         QStringLiteral("Atentie: mai sunt 100 de numere pana la expirarea plajei de numere factura\r\nSunati la 0700!"), {}, {}},
        // A range without an end is offered, whatever its number.
        {"UPDATE PlajaNrActe SET NrCurent = 7, NrStop = NULL WHERE TipActID = 1", {}, QStringLiteral("FC"), QStringLiteral("7")},
        {"UPDATE PlajaNrActe SET NrCurent = NULL WHERE TipActID = 1",
         QStringLiteral("Nu exista setat numarul curent pentru factura clienti.\r\nSunati la 0700!"), QStringLiteral("X"),
         QStringLiteral("9")},
        {"DELETE FROM PlajaNrActe WHERE TipActID = 1",
         QStringLiteral("Nu exista plaja de numere pentru factura clienti.\r\nSunati la 0700!"), QStringLiteral("X"),
         QStringLiteral("9")},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.sql);
        fx.Executa(c.sql);
        frmFacturiCl w;
        w.Incarca();
        w.cboClienti->SetValue(2);
        w.txtSerie->setText(QStringLiteral("X"));
        w.txtNrAct->setText(QStringLiteral("9"));
        d.Mesaje.clear();
        // An empty action closes the picker without adding, so the range's messages are the ones
        // recorded and the list stays empty.
        d.ActiuniModale.push_back([](QDialog &) {});  // closed without adding
        w.cmdOK_Click();
        EXPECT_EQ(d.TexteMesaje(), c.mesaj.isEmpty() ? QStringList{} : QStringList{c.mesaj});
        EXPECT_EQ(w.txtSerie->text(), c.serie);
        EXPECT_EQ(w.txtNrAct->text(), c.numar);
        EXPECT_EQ(w.txtValoare->text(), QStringLiteral("0.00"));
        // This is the warning case. The emptied series is what stops the save: even with a note
        // listed, the first message is the missing series, before the question is asked.
        if (c.serie.isEmpty()) {
            AdaugaPrinSelector(w, {10});
            d.Mesaje.clear();
            w.cmdSave_Click();
            EXPECT_EQ(d.TexteMesaje().value(0), frmFacturiCl::MesajFaraSerie);
        }
    }
}

TEST_F(Facturi, NoClientAndShowingTheSavedInvoice)
{
    {
        // The client box lists clients whose point type has CuTVA set. Clearing it for all types
        // gives an empty box, so OK has no client to work with and must not open the picker. The
        // inner block ends this window before the setting is put back.
        fx.Executa("UPDATE TipPuncte SET CuTVA = 0");
        frmFacturiCl w;
        w.Incarca();
        EXPECT_EQ(w.cboClienti->ListCount(), 0);
        w.cmdOK_Click();
        EXPECT_EQ(d.TexteMesaje(), QStringList{frmFacturiCl::MesajFaraClient});
        EXPECT_TRUE(d.FerestreModale.isEmpty());
        fx.Executa("UPDATE TipPuncte SET CuTVA = 1 WHERE TipPunctID IN (3, 5)");
    }
    AvizCarte(10);
    auto w = Fereastra({10});
    d.Mesaje.clear();
    // The window has saved nothing yet, so there is no invoice to show. The same button works
    // after the save because UltimaFactura then holds the key.
    w->cmdAfis_Click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{frmPrintFactura::MesajNimicDeAfisat});
    w->cmdSave_Click();
    ASSERT_EQ(w->UltimaFactura(), 1);
    d.FerestreModale.clear();
    w->cmdAfis_Click();
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmPrintFactura")});
    // The page is also written to a file, which lets the test read the content without looking
    // into the viewer. 10.3333 is printed as 10.33.
    EXPECT_TRUE(Fisiere::CitesteText(frmPrintFact::FisierPagina(2)).contains(QStringLiteral("Avizul AE 10 / 05.03.2017 (10.33 lei)")));
    // Without the template: its message, titled, and nothing opens.
    QFile::remove(frmPrintFact::Sablon(2));
    d.Mesaje.clear();
    d.FerestreModale.clear();
    w->cmdAfis_Click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QStringLiteral("Fisierul factura.html nu a fost gasit in ")));
    EXPECT_TRUE(d.Mesaje[0].Text.endsWith(QStringLiteral("acte\r\nSunati la 0700!")));
    // The title is checked along with the text, because the message is raised while showing the
    // page and has to name the invoicing task.
    EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Facturare"));
    EXPECT_TRUE(d.FerestreModale.isEmpty());
}

TEST_F(Facturi, WindowKeysFollowTheScreenAndMenuCommandsAreEnabled)
{
    frmFacturiCl w;
    w.Incarca();
    w.show();
    // The expected Tab order is taken from the widgets' positions on the screen, so moving a
    // control in the layout moves the expectation with it.
    const QStringList ecran = OrdinePeEcran(&w);
    EXPECT_EQ(ecran.value(0), QStringLiteral("cboClienti"));
    // Walked up to the date box, then on from the box after it.
    EXPECT_EQ(DrumCuTasta(&w, w.cboClienti, 3, Qt::Key_Tab),
              Intre(ecran, QStringLiteral("cmdOK"), QStringLiteral("datFactura")));
    const QStringList rest = Intre(ecran, QStringLiteral("txtSerie"), QStringLiteral("lvw"));
    // Stops here if the count is wrong, since the number of Tab presses below is worked out from
    // it: 8 names, 7 presses, and the starting box left out of the path.
    ASSERT_EQ(rest.size(), 8);
    EXPECT_EQ(DrumCuTasta(&w, w.txtSerie, int(rest.size()) - 1, Qt::Key_Tab), rest.mid(1));

    // The windows are registered before the main window is built; both invoice commands must then
    // be enabled in its menu.
    InregistreazaFerestrele();
    mdiZarn m;
    EXPECT_TRUE(m.mnuGenFacturi->isEnabled());
    EXPECT_TRUE(m.mnuFacturi->isEnabled());
}

// Enter in "Generare facturi" and in "Facturi Retur", opened from the menu: wherever the
// focus is (the client, the date, the series, the number, the amounts, the list), Enter
// presses the default button "&OK", which opens the picker; in the picker, Enter in the
// list of notes presses "&Add". The keys come through the window as a person's do.
TEST_F(Facturi, EnterPressesTheDefaultButtonOfTheInvoiceWindowAndItsPicker)
{
    AvizCarte(10);
    InregistreazaFerestrele();
    FereastraPrincipalaSimpla f;
    // Sends the key to the native window and not to the widget, so Qt delivers it to whatever has
    // the focus and the default button can act. This works only while the dialog is active and the
    // focus is set.
    auto enter = [](QWidget &w) { QTest::keyClick(w.window()->windowHandle(), Qt::Key_Return); };
    for (const char *fereastra : {"frmFacturiCl", "frmFacturiRetur"}) {
        SCOPED_TRACE(fereastra);
        int apasari = 0, adaugari = 0;
        bool adaugaActiv = false;
        // Runs inside the opened invoice window. An ASSERT in here leaves just this function, so
        // the count checked after Deschide is what shows that all the steps were done.
        d.ActiuniModale.push_back([&](QDialog &dlg) {
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            auto *ok = dlg.findChild<QPushButton *>(QStringLiteral("cmdOK"));
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(ok->isDefault());
            // Counts real clicks on the button. The dialog is the context object, so the
            // connection ends with it.
            QObject::connect(ok, &QPushButton::clicked, &dlg, [&apasari] { ++apasari; });
            for (const char *nume : {"cboClienti", "datFactura", "txtSerie", "txtNrAct", "txtValoare", "txtValTVA",
                                     "txtValTotala", "lvw"}) {
                SCOPED_TRACE(nume);
                auto *c = dlg.findChild<QWidget *>(QString::fromLatin1(nume));
                ASSERT_NE(c, nullptr);
                c->setFocus();
                // The previous Enter opened and closed a picker; pending events are handled so
                // that the focus has settled before the next key.
                QApplication::processEvents();
                const int inainte = apasari;
                enter(*c);
                // Exactly one press for each control: none would mean the control swallowed Enter,
                // two that it was handled twice.
                EXPECT_EQ(apasari, inainte + 1);
            }
        });
        // The first picker that opens: Enter in its list adds the ticked notes.
        d.ActiuniModale.push_back([&](QDialog &dlg) {
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            auto *adauga = dlg.findChild<QPushButton *>(QStringLiteral("cmdAdd"));
            ASSERT_NE(adauga, nullptr);
            EXPECT_TRUE(adauga->isDefault());
            // (Without documents to add it is disabled, and Enter adds nothing.)
            adaugaActiv = adauga->isEnabled();
            // Counts presses of the button and not rows added, since no row is ticked here.
            QObject::connect(adauga, &QPushButton::clicked, &dlg, [&adaugari] { ++adaugari; });
            auto *lvw = dlg.findChild<ListView *>(QStringLiteral("lvw"));
            ASSERT_NE(lvw, nullptr);
            lvw->setFocus();
            enter(*lvw);
        });
        // Deschide returns after the window has closed, so both queued actions have run by the
        // time the counters are read.
        ASSERT_TRUE(RegistruFerestre::Deschide(QString::fromLatin1(fereastra), f));
        // One press for each of the eight controls named above.
        EXPECT_EQ(apasari, 8) << d.TexteMesaje().join(u'|').toStdString();
        EXPECT_EQ(adaugari, adaugaActiv ? 1 : 0) << d.FerestreModale.join(u' ').toStdString() << "; " << d.TexteMesaje().join(u'|').toStdString();
        // Clears what is left so that an action meant for this window's picker cannot run in the
        // next round.
        d.ActiuniModale.clear();
        d.Mesaje.clear();
    }
}

// --- The saved invoice's page ----------------------------------------------------------

namespace {

// A small template with the parts the real page needs: a header, the row block between its two
// markers, the totals and the footer token. Bars separate the header fields and semicolons the row
// and total fields, so the filled values can be compared as one string and a value in the wrong
// place shows up.
const QString kSablonFacturi = QStringLiteral(
    "<p>#CotaTVA#|#CapitalSocialSubscrisF#|#Serie#|#Numar#|#Data#|#DenumireC#|#NrRegC#|#CodFiscalC#|#AdresaC#|"
    "#LocalitateC#|#JudetC#|#ContC#|#NumeI#|#NumeD#|#TransportD#|#Data_expediere#</p>\n"
    "<!--init corp repetitiv --><tr>#Cr#;#Produs#;#UM#;#buc#;#Com#;#Cant#;#Pret#;#Valoare#;#Val_TVA#</tr>\n"
    "<!-- fin corp repetitiv--><p>#TotalT#;#TotalV#;#TotalTVA#;#DiscountT#;#DiscountV#;#DiscountTVA#;"
    "#Total_Valoare#;#T_TVA#;#Total_General#</p><!--subsol Zarn-->");

// Tests of the printed page. Invoices are written straight into the tables, so a page can be built
// for data the invoice window would not save, such as a missing client or a number that is not
// one.
class FacturaSalvataT : public Facturi, public PaginaFactura {
protected:
    void Factura(qint64 id, const char *numar = "17", qint32 punct = 2)
    {
        // The series "F<1>" is there to show that values are escaped in the HTML. The totals are
        // not stored, so the amounts on the page have to come from the notes' lines.
        fx.Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, IntocmitorID, SoferID) "
                   "VALUES (?, 'F<1>', ?, ?, 1, ?, 1, 1)",
                   {id, QString::fromLatin1(numar), punct, fx.Zi});
    }
    void InFactura(qint64 act, qint64 factura)
    {
        fx.Executa("UPDATE ActeIesiri SET FacturaID = ?, Facturat = 1 WHERE ActID = ?", {factura, act});
    }
    // Fills a copy of the template, so the constant can be compared with it later. A failed fill
    // is recorded but the text is still returned. Messages go through the dialog and end up in
    // d.Mesaje.
    QString Pagina(qint64 factura, FacturaSalvata::Totaluri *t = nullptr)
    {
        QString s = kSablonFacturi;
        EXPECT_TRUE(FacturaSalvata::CompleteazaFactura(fx.t.bd(), s, factura, QStringLiteral("F"), SpunePrinDialog, t));
        return s;
    }
};

} // namespace

TEST_F(FacturaSalvataT, OneNoteOneLineWithCommission)
{
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (8, 'Noua', 1, 9)");
    fx.Receptie(8, 8, 1, "", "2.50", 9);
    fx.Linie(800, 2, 2, 8, 1, "", 10, 20);
    Factura(1);
    InFactura(2, 1);
    // Three rows on the page for a single note, so two blank rows must follow it.
    Globale::NrRandAviz = 3;
    FacturaSalvata::Totaluri t;
    const QString p = Pagina(1, &t);
    // The first field is the VAT rate found on the lines. The number 17 is printed with leading
    // zeros to six digits, and the series appears escaped.
    EXPECT_EQ(Antet(p), QStringLiteral("9|200 RON|F&lt;1&gt;|000017|05.03.2017|Client Doi|||Str. B 2|||"
                                       "RO49AAAA1B31007593840000|Ana Ionescu|POPESCU ION|AUTO|"));
    const QStringList r = Randuri(p);
    ASSERT_EQ(r.size(), 3);
    // 10 x 2.50 = 25.00 with VAT, 25 / 1.09 = 22.94 without, and 2.06 of VAT. The commission is
    // left out of the row and deducted in the totals.
    EXPECT_EQ(r[0], QStringLiteral("1;Avizul AE 7 / 05.03.2017 (25.00 lei);&nbsp;;&nbsp;;&nbsp;;1;22.94;22.94;2.06"));
    EXPECT_EQ(r[1], QStringLiteral("&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;"));
    // The 20 percent commission on 25.00 is 5.00, split into 4.59 and 0.41. The last three fields
    // are differences: 22.94 - 4.59 = 18.35, 2.06 - 0.41 = 1.65, and 20.00 in all.
    EXPECT_EQ(Totaluri(p), QStringLiteral("25.00;22.94;2.06;-5.00;-4.59;-0.41;18.35;1.65;20.00"));
    // The totals handed back hold the deduction as a positive amount, rounded as on the page,
    // while the page prints it with a minus.
    EXPECT_EQ(t.DN, CFacturi("4.59"));  // as printed
    EXPECT_TRUE(p.endsWith(SablonText::LinieSubsol));
    // The start marker is repeated with each of the three rows and the end marker appears once.
    EXPECT_EQ(p.count(SablonText::InitRanduri), 3);
    EXPECT_EQ(p.count(SablonText::FinRanduri), 1);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FacturaSalvataT, ValuesPutInAreNeverReadAgainAsPlaceholders)
{
    // The client named like the grand total, the driver like the footer token.
    fx.Executa("UPDATE PuncteLucru SET DenPunct = '#Total_General#', Adresa = '#Cr#' WHERE PunctID = 2");
    fx.Executa("UPDATE Soferi SET NumeSofer = '<!--subsol Zarn-->'");
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (8, 'Noua', 1, 9)");
    fx.Receptie(8, 8, 1, "", "2.50", 9);
    fx.Linie(800, 2, 2, 8, 1, "", 10, 20);
    Factura(1);
    InFactura(2, 1);
    Globale::NrRandAviz = 1;
    const QString p = Pagina(1);
    // The client's name and address appear as the literal text they hold. Filling one placeholder
    // after another over the whole page would replace them by the total and the row number. The
    // driver's name is escaped, so it does not act as the footer token.
    EXPECT_EQ(Antet(p), QStringLiteral("9|200 RON|F&lt;1&gt;|000017|05.03.2017|#Total_General#|||#Cr#|||"
                                       "RO49AAAA1B31007593840000|Ana Ionescu|&lt;!--subsol Zarn--&gt;|AUTO|"));
    EXPECT_EQ(Totaluri(p), QStringLiteral("25.00;22.94;2.06;-5.00;-4.59;-0.41;18.35;1.65;20.00"));
}

TEST_F(FacturaSalvataT, EveryNoteCountsAndRatesAreListed)
{
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (8, 'Noua', 1, 19)");
    fx.Receptie(8, 8, 1, "", "1.19", 19);
    fx.Linie(800, 2, 2, 8, 1, "", 1, 0);     // note 2: 1.19 at 19
    AvizCarte(10);                             // 10.3333 at 0
    fx.Linie(801, 10, 2, 1, 10, "", 2, 0);   // and 2 x 2.5 at 5
    fx.Act(11, 2, 11);                         // no lines
    fx.Executa("UPDATE ActeIesiri SET Data = '2017-03-04' WHERE ActID = 11");
    Factura(1);
    for (int a : {2, 10, 11}) InFactura(a, 1);
    // Fewer rows than the three notes: the setting is a minimum to fill up to and must not cut
    // notes off.
    Globale::NrRandAviz = 2;
    const QString p = Pagina(1);
    // The rates of all the notes' lines, each once and in rising order: 0 from publication 5, 5
    // from publication 1 and 19 from publication 8.
    EXPECT_TRUE(Antet(p).startsWith(QStringLiteral("0/5/19|")));
    const QStringList r = Randuri(p);
    ASSERT_EQ(r.size(), 3);  // every note, more than the page's rows
    // Note 11 is dated one day earlier and comes first despite its higher key. Without lines it
    // still gets a row, at 0.00.
    EXPECT_EQ(r[0], QStringLiteral("1;Avizul AE 11 / 04.03.2017 (0.00 lei);&nbsp;;&nbsp;;&nbsp;;1;0.00;0.00;0.00"));
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("2;Avizul AE 7 / 05.03.2017 (1.19 lei);")));
    EXPECT_TRUE(r[2].startsWith(QStringLiteral("3;Avizul AE 10 / 05.03.2017 (15.33 lei);")));
    // With VAT: the rows' own totals 0.00 + 1.19 + 15.33 (10.33 + 4.76 + 0.24).
    EXPECT_TRUE(Totaluri(p).startsWith(QStringLiteral("16.52;")));
    // No commission: the deductions read 0.00, never "-0.00".
    EXPECT_TRUE(Totaluri(p).contains(QStringLiteral(";0.00;0.00;0.00;")));
}

TEST_F(FacturaSalvataT, ClientIdentityAndDriverOnTheInvoiceDate)
{
    Factura(1);
    fx.Executa("UPDATE PuncteLucru SET J = 'J1', CodFiscal = 'CF1', Localitate = 'Dej', Judet = 'CJ' WHERE PunctID = 2");
    // No version at all: the client's own row.
    EXPECT_TRUE(Antet(Pagina(1)).contains(QStringLiteral("|Client Doi|J1|CF1|Str. B 2|Dej|CJ|")));
    // A version valid on the date.
    fx.Executa("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, DataStart, DataStop) "
               "VALUES (1, 2, 'CF2', 'J2', 'AB', 'Alba', 'Str. <C>', '2017-01-01', '2017-03-05')");
    // The version's stop date is the invoice date itself and still counts as valid. Registration,
    // tax code and address all come from the version, while the name stays that of the client's
    // own row.
    EXPECT_TRUE(Antet(Pagina(1)).contains(QStringLiteral("|Client Doi|J2|CF2|Str. &lt;C&gt;|Alba|AB|")));
    EXPECT_TRUE(d.Mesaje.empty());
    // Versions, none valid: the message, the placeholders kept as written.
    fx.Executa("UPDATE PuncteLucru2 SET DataStop = '2017-03-04'");
    // No driver active: its message, the driver's placeholders kept.
    fx.Executa("UPDATE Soferi SET DataStart = '2017-03-06'");
    // Once versions exist, the client's own row is no longer a fallback: J1 and CF1 are still
    // stored there but must not be printed for a date no version covers.
    const QString a = Antet(Pagina(1));
    EXPECT_TRUE(a.contains(QStringLiteral("|Client Doi|#NrRegC#|#CodFiscalC#|#AdresaC#|#LocalitateC#|#JudetC#|")));
    EXPECT_TRUE(a.endsWith(QStringLiteral("|Ana Ionescu|#NumeD#|#TransportD#|#Data_expediere#")));
    ASSERT_EQ(d.Mesaje.size(), 2u);
    EXPECT_EQ(d.Mesaje[0].Text, FacturaSalvata::MesajFaraDateActive1 + QStringLiteral("Client Doi") +
                                    FacturaSalvata::MesajFaraDateActive2);
    EXPECT_EQ(d.Mesaje[0].Titlu, QString());
    EXPECT_EQ(d.Mesaje[1].Text, FacturaSalvata::MesajFaraSofer);

    // The page itself only tells them, in that order, through the caller's callback.
    d.Mesaje.clear();
    // Collects the icon number and the text of each message. With this callback in place of the
    // dialog, nothing may reach d.Mesaje, which the last check confirms.
    QStringList spuse;
    QString pagina = kSablonFacturi;
    EXPECT_TRUE(FacturaSalvata::CompleteazaFactura(fx.t.bd(), pagina, 1, QStringLiteral("F"),
                                                   [&](const QString &text, int butoane, const QString &) {
                                                       spuse << QString::number(butoane) + u':' + text;
                                                   }));
    EXPECT_EQ(spuse, (QStringList{QString::number(Mesaj::Information) + u':' + FacturaSalvata::MesajFaraDateActive1 +
                                      QStringLiteral("Client Doi") + FacturaSalvata::MesajFaraDateActive2,
                                  QStringLiteral("0:") + FacturaSalvata::MesajFaraSofer}));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FacturaSalvataT, MissingDataGiveEmptyValuesAndBadTemplatesAreRefused)
{
    Factura(1, "x", 77);  // no such client
    fx.Executa("DELETE FROM DateFirma");
    fx.Executa("DELETE FROM Intocmitori");
    fx.Linie(800, 2, 2, 3, 1, "", 5, 0);  // a publication without any receipt line
    InFactura(2, 1);
    const QString p = Pagina(1);
    // Missing client, company and preparer records print as empty fields and not as placeholders,
    // unlike versions that do not cover the date. The number "x" reads as 0 and prints as 000000,
    // and with no priced line there is no rate to list.
    EXPECT_EQ(Antet(p), QStringLiteral("||F&lt;1&gt;|000000|05.03.2017|||||||||POPESCU ION|AUTO|"));
    EXPECT_TRUE(Randuri(p).value(0).startsWith(QStringLiteral("1;Avizul AE 7 / 05.03.2017 (0.00 lei);")));
    // An invoice that is not there: nothing filled.
    QString s = kSablonFacturi;
    EXPECT_FALSE(FacturaSalvata::CompleteazaFactura(fx.t.bd(), s, 9, QStringLiteral("F"), SpunePrinDialog));
    // The template is untouched after a failure, so a caller never gets a half-filled page.
    EXPECT_EQ(s, kSablonFacturi);
    // No footer token; no row block: each its message, the text unchanged.
    for (QString rau : {QString(kSablonFacturi).remove(SablonText::JetonSubsol), QString(kSablonFacturi).remove(SablonText::FinRanduri)}) {
        const QString inainte = rau;
        d.Mesaje.clear();
        EXPECT_FALSE(FacturaSalvata::CompleteazaFactura(fx.t.bd(), rau, 1, QStringLiteral("F"), SpunePrinDialog));
        // The template is checked before anything is replaced, so both faulty ones come back
        // exactly as they went in.
        EXPECT_EQ(rau, inainte);
        ASSERT_EQ(d.Mesaje.size(), 1u);
        EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Facturare"));
    }
}

// An invoice saved at a price whose delivery line has none now (an older file's issue
// without a receipt line left): the reprint says so, naming the issue, and counts it 0,
// never printing it at 0 in silence.
TEST_F(FacturaSalvataT, AReprintTellsALineWithoutAPrice)
{
    fx.Linie(801, 2, 2, 2, 9, "", 5, 0);  // Revista 9: never received
    Factura(1);
    InFactura(2, 1);
    d.Mesaje.clear();
    const QString p = Pagina(1);
    // One message naming the publication and the issue; the row below then shows 0.00 with the
    // user already told.
    EXPECT_EQ(d.TexteMesaje(), QStringList{MesajFaraPret(QStringLiteral("Revista"), 9, QString())});
    EXPECT_TRUE(Randuri(p).value(0).startsWith(QStringLiteral("1;Avizul AE 7 / 05.03.2017 (0.00 lei);")));
}

// --- The viewer and the list -----------------------------------------------------------------

TEST_F(FacturaSalvataT, ViewerShowsThePageAndPrintsTheCopiesAsked)
{
    // Collects the print jobs in Lucrari, so copies are counted without a printer.
    TiparireInregistrata tip;
    tip.DeseneazaImagini = false;
    AvizCarte(10);
    Factura(1);
    InFactura(10, 1);
    frmPrintFactura w;
    w.FacturaID = 1;
    w.AfiseazaFactura();
    EXPECT_TRUE(w.Pagina().contains(QStringLiteral("Avizul AE 10 / 05.03.2017 (10.33 lei)")));
    // The file and the viewer must hold the same page, as both come from one fill of the template.
    EXPECT_EQ(Fisiere::CitesteText(frmPrintFact::FisierPagina(2)), w.Pagina());
    EXPECT_EQ(w.txtNrCopii->text(), QStringLiteral("2"));
    struct Caz {
        const char *text;
        size_t copii;
    } cazuri[] = {{"2", 2}, {"2.5", 2}, {"2,5", 2}, {" 3", 3}, {"0", 0}, {"-1", 0}, {"abc", 0}};
    // One job for each copy. A decimal point and a decimal comma both give 2 copies, and a leading
    // blank does no harm. 0, -1 and "abc" print nothing and say nothing; an empty box, tried
    // afterwards, gets a message.
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.text);
        tip.Lucrari.clear();
        w.txtNrCopii->setText(QString::fromLatin1(c.text));
        w.cmdPrint_Click();
        EXPECT_EQ(tip.Lucrari.size(), c.copii);
    }
    EXPECT_TRUE(d.Mesaje.empty());
    w.txtNrCopii->clear();
    w.cmdPrint_Click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{frmPrintFactura::MesajCopii});

    // A template without the footer token: its message, nothing written.
    QFile::remove(frmPrintFact::FisierPagina(2));
    Fisiere::ScrieText(frmPrintFact::Sablon(2), QString(kSablonFacturi).remove(SablonText::JetonSubsol));
    frmPrintFactura v;
    v.FacturaID = 1;
    v.AfiseazaFactura();
    EXPECT_TRUE(v.Pagina().isEmpty());
    // The earlier page file was removed first, so its absence shows that the refused template
    // wrote none.
    EXPECT_FALSE(QFile::exists(frmPrintFact::FisierPagina(2)));
}

TEST_F(FacturaSalvataT, ListShowsEveryInvoiceAndOpensTheChosenOne)
{
    AvizCarte(10);
    Factura(1);
    InFactura(10, 1);
    fx.Executa("UPDATE FacturiIesiri SET Valoare = 30.9999, ValTVA = 0, ValTotala = 30.9999 WHERE FacturaID = 1");
    // An invoice with no date and with a client that is not in the table. It must still be listed,
    // with those two cells blank.
    fx.Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, Valoare, ValTVA, ValTotala) "
               "VALUES (2, 'FR', '3', 55, 2, NULL, 30, 1.5, 31.5)");
    {
        frmListaFacturiCl w;
        w.Incarca();
        ASSERT_EQ(w.lvw->Count(), 2);
        auto rand = [&](int i) {
            QStringList r;
            for (int c = 0; c <= 7; ++c) r << w.lvw->Item(i).SubItem(c);
            return r.join(u'|');
        };
        // The stored 30.9999 is shown as 31.00: the list rounds the invoice's own total and does
        // not add the note's rounded amounts again.
        EXPECT_EQ(rand(0), QStringLiteral("1|F<1>|17|5 Martie 2017|31.00|0.00|31.00|Client Doi"));
        EXPECT_EQ(rand(1), QStringLiteral("2|FR|3||30.00|1.50|31.50|"));
        w.lvw->Select(0);
        w.cmdPrint_Click();
        EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmPrintFactura")});
        // Index -1 leaves no row chosen, and showing must then answer with a message and open no
        // viewer.
        w.lvw->Select(-1);
        w.cmdPrint_Click();
        EXPECT_EQ(d.TexteMesaje(), QStringList{frmPrintFactura::MesajNimicDeAfisat});
    }
    // An empty table: an empty list, and the same answer.
    fx.Executa("DELETE FROM FacturiIesiri");
    d.Mesaje.clear();
    frmListaFacturiCl w;
    w.Incarca();
    EXPECT_EQ(w.lvw->Count(), 0);
    w.cmdPrint_Click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{frmPrintFactura::MesajNimicDeAfisat});
}

// "Lista facturi clienti" from the menu: Enter on the chosen invoice shows it; in the
// viewer, the copies typed and Enter print them ("Tiparire" is the default button).
TEST_F(FacturaSalvataT, EnterInTheInvoiceListShowsTheInvoiceAndInTheViewerPrintsIt)
{
    TiparireInregistrata tip;
    tip.DeseneazaImagini = false;
    AvizCarte(10);
    Factura(1);
    InFactura(10, 1);
    InregistreazaFerestrele();
    FereastraPrincipalaSimpla f;
    auto enter = [](QWidget &w) { QTest::keyClick(w.window()->windowHandle(), Qt::Key_Return); };
    // First action, for the list. Its Enter opens the viewer while this function is still running,
    // and the second action then runs on that viewer.
    d.ActiuniModale.push_back([&](QDialog &lista) {
        lista.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
        auto *lvw = lista.findChild<ListView *>(QStringLiteral("lvw"));
        ASSERT_NE(lvw, nullptr);
        lvw->setFocus();
        lvw->Select(0);
        enter(*lvw);
    });
    d.ActiuniModale.push_back([&](QDialog &viewer) {
        viewer.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
        auto *copii = viewer.findChild<QLineEdit *>(QStringLiteral("txtNrCopii"));
        ASSERT_NE(copii, nullptr);
        copii->setFocus();
        // Selects the proposed 2 so that the typed 3 replaces it; otherwise the box would hold two
        // digits.
        copii->selectAll();
        QTest::keyClick(viewer.windowHandle(), '3');
        enter(*copii);
        // Printing leaves the focus in the copies box, so another number can be typed at once.
        EXPECT_TRUE(copii->hasFocus());
    });
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmListaFacturiCl"), f));
    EXPECT_EQ(d.FerestreModale, (QStringList{QStringLiteral("frmListaFacturiCl"), QStringLiteral("frmPrintFactura")}));
    EXPECT_EQ(tip.Lucrari.size(), 3u) << d.TexteMesaje().join(u'|').toStdString();
}

TEST(ColoaneFactura, EveryDateTheNoteListsShowFitsItsColumn)
{
    // The picker, the invoice window and the invoice list share the columns: a date
    // of any month, with a two-digit day, shows whole.
    ListView l;
    frmAddAvizeInFact::ColoaneFactura(&l);
    ASSERT_EQ(l.ColumnText(3), QStringLiteral("Data"));
    const QFontMetrics fm(l.font());
    for (int luna = 1; luna <= 12; ++luna) {
        const QString text = SumeFactura::TextData(QDate(2026, luna, 28));
        // The 6 extra pixels leave room for the cell's margins; a text that fits with nothing to
        // spare would be cut off.
        EXPECT_GT(TwipsLaPixeli(l.ColumnWidth(3)), fm.horizontalAdvance(text) + 6) << text.toStdString();
    }
    // A floor that does not depend on the font in use: 1500 twips is a little over an inch, at
    // 1440 to the inch.
    EXPECT_GE(l.ColumnWidth(3), 1500);
}

// One copy at 1.00 received at a stored rate of 2^32 - 50: read as a 32-bit number it
// would be -50, and the line's VAT -1.00. Every document refuses the rate instead.
TEST(CotaTVADocumente, AStoredRatePastARatesRangeIsRefusedByEveryDocument)
{
    FixturaAvize fx;
    BazaDate &bd = fx.t.bd();
    fx.Executa("UPDATE DetaliiPublicatie SET Pret = 1, TVA = 4294967246 WHERE IntrariID = 1");
    fx.Linie(1, 2, 2, 1, 10, "", 1, 0);
    // Each entry reaches the stored rate by its own route, so each one has to make the range
    // check.
    const std::function<void()> documente[] = {
        [&] { SumeFactura::SumeAviz(bd, 2, 1); },                    // the saved invoice's row of the note
        [&] { PretLinieLivrare(bd, 1, 10, QString(), fx.Zi, {}, {}); },  // the text note's line
        [&] { ActHtml::CoteTVA(bd, 2, fx.Zi); },                       // the day's invoice: its pages' rates
        [&] { ActHtml::LiniiAct(bd, 2, fx.Zi, ActHtml::Aviz, 0); },    // the day's document's lines
    };
    for (size_t i = 0; i < std::size(documente); ++i) {
        SCOPED_TRACE(i);
        try {
            documente[i]();
            // Reached when the call returns normally, which means the rate was taken as a number.
            ADD_FAILURE() << "the rate was read";
        } catch (const DbEroare &e) {
            // The kind of error matters: another database error would also land in this handler
            // without showing that the range was checked.
            EXPECT_EQ(e.Numar, ErrBd::Depasire) << e.Text().toStdString();
        }
    }
}
