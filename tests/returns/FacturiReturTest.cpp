// Return invoices: a return document's value, the picker, the invoice window's range,
// checks and one-transaction save, the page with its signs, the viewer and the list.
#include "documents/FereastraMesaje.h"
#include "documents/FixturaAvize.h"
#include "documents/PaginaFactura.h"
#include "documents/SablonText.h"
#include "documents/SalvareFactura.h"
#include "documents/SumeFactura.h"
#include "documents/frmPrintFact.h"
#include "documents/frmPrintFactura.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Pornire.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/ListView.h"
#include "platform/Tiparire.h"
#include "returns/FacturaRetur.h"
#include "returns/frmAddAvizeInFactRetur.h"
#include "returns/frmFacturiRetur.h"
#include "returns/frmListaFacturiRetur.h"
#include "returns/frmPrintFacturaRetur.h"
#include "support/DialoguriScriptate.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shared ground for the invoice tests: the database of FixturaAvize plus a driver and two
// publications with their receipts. Modal windows are driven by actions queued in d, which also
// records the messages and the windows opened.
class FacturiRetur : public ::testing::Test {
protected:
    FixturaAvize fx;
    DialoguriScriptate d;
    // Read while the fixture is being constructed, before SetUp changes the global, so TearDown
    // can give the original row count back to other tests.
    int randuriVechi = Globale::NrRandAviz;
    // Last delivery line ID used by LinieRetur. It is raised before use, so the first line made is
    // 5001.
    qint32 livrare = 5000;

    void SetUp() override
    {
        // The month names are needed for dates written out in the lists, such as 5 Martie 2024.
        IncarcaNumeLuna();
        Globale::TelefonSuport = QStringLiteral("0700");
        Globale::NrRandAviz = 33;
        // This is the driver the saved invoice must carry as SoferID 4 and whose name the page
        // prints.
        fx.Executa("INSERT INTO Soferi (SoferID, NumeSofer, Serie, NrBI, Eliberat, NrMasina, TraseuID, DataStart) "
                   "VALUES (4, 'POPESCU ION', 'CJ', '123456', 'SPCEP', 'CJ-01-ABC', 1, '2000-01-01')");
        fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (8, 'Opt', 1, 9)");
        fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (9, 'Noua', 1, 19)");
        // The arguments end in price and VAT rate, and the price contains the VAT: 4 copies at
        // 3.00 with 19 make 12.00, of which 10.08 is net and 1.92 VAT.
        fx.Receptie(80, 8, 1, "", "2.5", 9);
        fx.Receptie(90, 9, 1, "", "10", 19);
        fx.Receptie(91, 9, 2, "", "3.00", 19);
        fx.Receptie(92, 8, 3, "", "5.95", 9);
    }
    void TearDown() override
    {
        Globale::NrRandAviz = randuriVechi;
        Globale::TelefonSuport.clear();
    }

    void ActRetur(qint64 act, const char *serie = "R", qint32 numar = 1, QDate data = {}, qint32 punct = 2)
    {
        // A missing date is stored as NULL, which the lists must show as an empty cell. The
        // document starts as not invoiced, otherwise the picker would not offer it.
        fx.Executa("INSERT INTO ActeRetur (ActID, Serie, Numar, Data, PunctID, Facturat) VALUES (?, ?, ?, ?, ?, 0)",
                   {act, QString::fromLatin1(serie), numar, data.isValid() ? QVariant(data) : QVariant(), punct});
    }
    // A return line of `cant` copies of issue (publicatie, nr), linked to a delivery line
    // of the same client on the fixture's day (unless `legat` is false).
    void LinieRetur(qint64 returID, qint64 act, qint32 publicatie, qint32 nr, int cant, double comision = 0, bool legat = true,
                    qint32 punct = 2)
    {
        fx.Executa("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, DataCerere, Comision, CantitateRetur, ActID) "
                   "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?)",
                   {returID, publicatie, nr, punct, fx.Zi, comision, cant, act});
        // Stopping here leaves a return line with no row in RetPublic. The price is reached
        // through the delivery link, so such a line has none.
        if (!legat) return;
        ++livrare;
        // The delivery is made for the same point, issue and commission as the return line, so
        // that the link below joins matching rows.
        fx.Linie(livrare, 2, punct, publicatie, nr, "", 10, comision);
        fx.Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)", {returID, livrare});
    }
    QVariant Val(const char *sql, const QVariantList &p = {}) { return fx.t.bd().Scalar(QString::fromUtf8(sql), p); }

    void AdaugaPrinSelector(frmFacturiRetur &w, QList<qint64> acte = {})
    {
        // The action must be queued before cmdOK_Click, because that click opens the picker
        // modally and the action plays the user inside it. An empty list of documents ticks every
        // row; the picker's row tag is the ActID.
        d.ActiuniModale.push_back([acte](QDialog &dlg) {
            auto &p = static_cast<frmAddAvizeInFactRetur &>(dlg);
            for (int i = 0; i < p.lvw->Count(); ++i)
                if (acte.isEmpty() || acte.contains(p.lvw->Item(i).Tag().toLongLong())) p.lvw->Item(i).SetChecked(true);
            p.cmdAdd_Click();
        });
        w.cmdOK_Click();
        // Cleared so that the next modal window, such as the viewer, does not meet an action that
        // casts it to the picker.
        d.ActiuniModale.clear();
    }
    std::unique_ptr<frmFacturiRetur> Fereastra(QList<qint64> acte = {})
    {
        auto w = std::make_unique<frmFacturiRetur>();
        w->Incarca();
        // The client must be chosen before the picker opens, because the picker lists that
        // client's documents.
        w->cboClienti->SetValue(2);
        AdaugaPrinSelector(*w, acte);
        return w;
    }
};

// Joins the cells from column de to column la, both included, so that one comparison covers a
// whole row. Column 0 is the item's own text.
QString Rand(ListView *l, int i, int de, int la)
{
    QStringList r;
    for (int c = de; c <= la; ++c) r << l->Item(i).SubItem(c);
    return r.join(u'|');
}

} // namespace

TEST_F(FacturiRetur, PickerValuesEachDocumentFromItsReturnLines)
{
    // The documents are inserted out of order on purpose: the picker is expected to show them by
    // number, 10, 20, 30.
    ActRetur(3, "R", 30);  // no lines
    ActRetur(1, "R", 10, QDate(2024, 3, 5));
    // 3 x 2.5 = 7.50 gives 6.8807 net at 9, and 3 x 10 = 30.00 gives 25.2101 net at 19. Together
    // that is 32.09 net, 5.41 VAT and 37.50, so the rate must be applied line by line.
    LinieRetur(1, 1, 8, 1, 3);  // 3 at 2.5, VAT 9
    LinieRetur(2, 1, 9, 1, 3);  // 3 at 10, VAT 19
    ActRetur(2, "R", 20);
    LinieRetur(3, 2, 9, 2, 4);  // 4 at 3.00, VAT 19
    ActRetur(4, "R", 40, {}, 1);  // another client
    ActRetur(5, "R", 50);
    fx.Executa("UPDATE ActeRetur SET Facturat = 1 WHERE ActID = 5");

    frmAddAvizeInFactRetur p;
    p.PunctID = 2;
    p.Incarca();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Adauga Avize in Factura de retur"));
    EXPECT_EQ(p.lblAntet->text(), QStringLiteral("Avizele nefacturate ale clientului:  Client Doi"));
    // Documents 4, of another client, and 5, already invoiced, are left out.
    ASSERT_EQ(p.lvw->Count(), 3);
    EXPECT_EQ(p.lvw->Item(0).Text() + u'|' + Rand(p.lvw, 0, 1, 6),
              QStringLiteral("R|10|5 Martie 2024|32.09|5.41|37.50|Client Doi"));
    EXPECT_EQ(Rand(p.lvw, 1, 1, 6), QStringLiteral("20||10.08|1.92|12.00|Client Doi"));
    // A document without return lines is still listed, but reads Anulat in place of a value and
    // leaves the other sums blank.
    EXPECT_EQ(Rand(p.lvw, 2, 1, 6), QStringLiteral("30||Anulat|||Client Doi"));
    EXPECT_TRUE(p.cmdAdd->isEnabled());
    EXPECT_TRUE(d.Mesaje.empty());

    // A line without its delivery link: the message, nothing offered, the picker closes.
    LinieRetur(4, 2, 9, 2, 1, 0, false);
    frmAddAvizeInFactRetur q;
    q.PunctID = 2;
    q.Incarca();
    EXPECT_EQ(d.TexteMesaje(), QStringList{FacturaRetur::MesajFaraPret});
    EXPECT_TRUE(q.Oprit());
    // One unpriced line in document 2 withholds the other documents too, rather than offering a
    // value that is too low.
    EXPECT_EQ(q.lvw->Count(), 0);
    EXPECT_FALSE(q.cmdAdd->isEnabled());
}

TEST_F(FacturiRetur, PickerMovesTheTickedRowsAndRefusesAnulat)
{
    ActRetur(1, "R", 10);
    LinieRetur(1, 1, 9, 2, 4);
    ActRetur(2, "R", 20);  // no lines
    auto w = Fereastra({1});
    ASSERT_EQ(w->lvw->Count(), 1);
    // The invoice window puts the ActID in column 0, so the picker's columns appear here one place
    // to the right.
    EXPECT_EQ(w->lvw->Item(0).Text() + u'|' + Rand(w->lvw, 0, 1, 7), QStringLiteral("1|R|10||10.08|1.92|12.00|Client Doi"));
    // The tag changes meaning between the two lists: in the picker it is the document, here it is
    // the client, which the save compares with the combo.
    EXPECT_EQ(w->lvw->Item(0).Tag().toInt(), 2);
    EXPECT_EQ(w->txtValTotala->text(), QStringLiteral("12.00"));
    // The listed document is not offered again; "Anulat" is refused, nothing moves.
    d.ActiuniModale.push_back([](QDialog &dlg) {
        auto &p = static_cast<frmAddAvizeInFactRetur &>(dlg);
        ASSERT_EQ(p.lvw->Count(), 1);
        p.lvw->Item(0).SetChecked(true);
        p.cmdAdd_Click();
    });
    w->cmdOK_Click();
    // Reading with value(0) gives an empty text if no message came, so the test fails on the
    // comparison instead of reading outside the list.
    EXPECT_EQ(d.TexteMesaje().value(0), frmAddAvizeInFact::MesajAnulat);
    EXPECT_EQ(w->lvw->Count(), 1);
}

TEST_F(FacturiRetur, RangeOfKindTwoSaveInOneTransactionAndNoSecondSave)
{
    ActRetur(1, "R", 10);
    LinieRetur(1, 1, 9, 2, 4);
    ActRetur(2, "R", 20);
    LinieRetur(2, 2, 8, 1, 3);
    // 99 numbers left: the warning, empty boxes, and the save stops at the series.
    fx.Executa("UPDATE PlajaNrActe SET NrCurent = 51, NrStop = 150 WHERE TipActID = 2");
    {
        auto w = Fereastra({1});
        EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral(
                                       "Atentie: mai sunt 100 de numere pana la expirarea plajei de numere factura\r\nSunati la 0700!")});
        EXPECT_TRUE(w->txtSerie->text().isEmpty());
        EXPECT_TRUE(w->txtNrAct->text().isEmpty());
        d.Mesaje.clear();
        // The rows and the client are in order, so the empty series is what stops the save, before
        // the question whether to save is asked.
        w->cmdSave_Click();
        EXPECT_EQ(d.TexteMesaje(), QStringList{frmFacturiCl::MesajFaraSerie});
    }
    // 100 left: offered.
    fx.Executa("UPDATE PlajaNrActe SET NrCurent = 50 WHERE TipActID = 2");
    d.Mesaje.clear();
    auto w = Fereastra({1, 2});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Facturi Retur"));
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(w->txtSerie->text(), QStringLiteral("FR"));
    EXPECT_EQ(w->txtNrAct->text(), QStringLiteral("50"));
    EXPECT_EQ(w->txtValoare->text(), QStringLiteral("16.96"));  // 10.084 + 6.8807 as their rows print them: 10.08 + 6.88
    // Another number: nothing written.
    w->txtNrAct->setText(QStringLiteral("49"));
    w->cmdSave_Click();
    EXPECT_EQ(w->UltimaFactura(), 0);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM FacturiIesiri").toInt(), 0);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM ActeRetur WHERE Facturat = 1 OR FacturaID IS NOT NULL").toInt(), 0);
    // A refused number must leave the three tables alone: no invoice, no document marked and the
    // range still at 50.
    EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 2").toInt(), 50);
    // The offered number: saved.
    w->txtNrAct->setText(QStringLiteral("50"));
    d.Mesaje.clear();
    w->cmdSave_Click();
    // The question comes first and the confirmation last. The dialog script accepts the question,
    // so the save goes through.
    ASSERT_EQ(d.TexteMesaje(), (QStringList{frmFacturiCl::IntrebareSalvare, frmFacturiCl::MesajSalvata}));
    EXPECT_EQ(w->UltimaFactura(), 1);
    Recordset rs = fx.t.bd().OpenRecordset(QStringLiteral("SELECT * FROM FacturiIesiri"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Long(QStringLiteral("FacturaID")), 1);
    EXPECT_EQ(rs.Text(QStringLiteral("Serie")), QStringLiteral("FR"));
    EXPECT_EQ(rs.Text(QStringLiteral("Numar")), QStringLiteral("50"));
    EXPECT_EQ(rs.Long(QStringLiteral("TipActID")), 2);
    EXPECT_EQ(rs.Long(QStringLiteral("PunctID")), 2);
    EXPECT_EQ(rs.Long(QStringLiteral("SoferID")), 4);
    // Four decimals tell the two ways of adding apart: the unrounded nets 10.0840 + 6.8807 would
    // store 16.9647, while the rounded rows give 16.9600.
    EXPECT_EQ(rs.Cur(QStringLiteral("Valoare")).ToString(4), QStringLiteral("16.9600"));  // the total as printed
    EXPECT_EQ(Val("SELECT COUNT(*) FROM ActeRetur WHERE Facturat = 1 AND FacturaID = 1").toInt(), 2);
    // Return invoices mark ActeRetur and advance the range of kind 2; the delivery documents and
    // the range of kind 1 must not move.
    EXPECT_EQ(Val("SELECT COUNT(*) FROM ActeIesiri WHERE Facturat = 1").toInt(), 0);
    EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 2").toInt(), 51);
    EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 1").toInt(), 1);
    // A new "&OK" offers the next number; the listed documents are already invoiced.
    fx.Executa("UPDATE PlajaNrActe SET NrStop = 9999 WHERE TipActID = 2");
    // The range was widened first, because from 51 to 150 the number would be withheld as in the
    // opening case. Both documents now carry Facturat = 1, so the picker has nothing to offer.
    d.ActiuniModale.push_back([](QDialog &dlg) { EXPECT_EQ(static_cast<frmAddAvizeInFactRetur &>(dlg).lvw->Count(), 0); });
    w->cmdOK_Click();
    EXPECT_EQ(w->txtNrAct->text(), QStringLiteral("51"));
    d.Mesaje.clear();
    w->cmdSave_Click();
    // Index 0 is the save question, so the refusal is at index 1. The saved rows are still in the
    // window's list, and the check against the database is what stops them from being invoiced
    // twice.
    EXPECT_EQ(d.TexteMesaje().value(1), SalvareFactura::MesajDejaFacturat(QStringLiteral("R"), QStringLiteral("10")));
    // A failed save resets the last invoice to 0 and leaves number 51 unused.
    EXPECT_EQ(w->UltimaFactura(), 0);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM FacturiIesiri").toInt(), 1);
    EXPECT_EQ(Val("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 2").toInt(), 51);
}

TEST_F(FacturiRetur, RowsOfAnotherClientAreRefused)
{
    ActRetur(1, "R", 10);
    LinieRetur(1, 1, 9, 2, 4);
    auto w = Fereastra({1});
    ASSERT_EQ(w->lvw->Count(), 1);
    // The row names client 2; the invoice would go to the combo's client: refused.
    ElementLista e = w->lvw->Item(0);
    // The item is held by value, yet the tag it sets reaches the list's row; the refusal below
    // depends on it.
    e.SetTag(1);
    d.Mesaje.clear();
    w->cmdSave_Click();
    // This is the sole message, so the client check runs before the save question.
    EXPECT_EQ(d.TexteMesaje(), QStringList{frmFacturiCl::MesajClientiDiferiti});
    EXPECT_EQ(Val("SELECT COUNT(*) FROM FacturiIesiri").toInt(), 0);
}

// --- The page --------------------------------------------------------------------------

namespace {

// A small page in place of the real template. The two markers enclose the row repeated for the
// documents, and the | and ; separators let the tests compare header, rows and totals as plain
// text.
const QString kSablonRetur = QStringLiteral(
    "<p>#CotaTVA#|#CapitalSocialSubscrisF#|#Serie#|#Numar#|#Data#|#DenumireC#|#NumeD#</p>\n"
    "<!--init corp repetitiv --><tr>#Cr#;#Produs#;#UM#;#buc#;#Com#;#Cant#;#Pret#;#Valoare#;#Val_TVA#</tr>\n"
    "<!-- fin corp repetitiv--><p>#TotalT#;#TotalV#;#TotalTVA#;#DiscountT#;#DiscountV#;#DiscountTVA#;"
    "#Total_Valoare#;#T_TVA#;#Total_General#</p><!--subsol Zarn-->");

class PaginaRetur : public FacturiRetur, public PaginaFactura {
protected:
    // Writes the invoice directly, without the window's save, so the page can be tested alone.
    // Kind 2 is the return invoice; passing 1 makes a client invoice.
    void Factura(qint64 id, const char *numar = "42", qint32 tip = 2)
    {
        fx.Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, IntocmitorID, SoferID) "
                   "VALUES (?, 'FR', ?, 2, ?, ?, 1, 4)",
                   {id, QString::fromLatin1(numar), tip, QDate(2008, 3, 10)});
    }
    void InFactura(qint64 act, qint64 factura)
    {
        // Both columns are set as the window's save leaves them: the link to the invoice and the
        // mark that keeps the document out of the picker.
        fx.Executa("UPDATE ActeRetur SET FacturaID = ?, Facturat = 1 WHERE ActID = ?", {factura, act});
    }
    // Fills a fresh copy of the template, so calls do not affect each other's page. Messages go
    // through the dialog script into d, and a second call for the same invoice would raise them
    // again.
    QString Pagina(qint64 factura, FacturaSalvata::Totaluri *t = nullptr)
    {
        QString s = kSablonRetur;
        EXPECT_TRUE(FacturaRetur::CompleteazaFacturaRetur(fx.t.bd(), s, factura, QStringLiteral("F"), SpunePrinDialog, t));
        return s;
    }
};

} // namespace

TEST_F(PaginaRetur, OneDocumentCreditedWithCommission)
{
    ActRetur(1, "A", 7, QDate(2008, 3, 5));
    // 3 x 5.95 = 17.85, of which 16.3761 is net and 1.4739 VAT. The commission of 20 takes 3.57,
    // 3.2752 and 0.2948, leaving 14.28, 13.10 and 1.18.
    LinieRetur(1, 1, 8, 3, 3, 20);  // 3 at 5.95, VAT 9, commission 20
    Factura(1);
    InFactura(1, 1);
    // With one document and a page of two rows, the second row must be filled with blanks.
    Globale::NrRandAviz = 2;
    FacturaSalvata::Totaluri t;
    const QString p = Pagina(1, &t);
    EXPECT_EQ(Antet(p), QStringLiteral("9|200 RON|FR|000042|10.03.2008|Client Doi|POPESCU ION"));
    const QStringList r = Randuri(p);
    ASSERT_EQ(r.size(), 2);
    // A document is one row whatever its number of lines. The credit is shown by quantity -1 and
    // negative value and VAT, while the price and the amount in the text stay positive.
    EXPECT_EQ(r[0], QStringLiteral("1;Formularul A 7 / 05.03.2008 (17.85 lei);&nbsp;;&nbsp;;&nbsp;;-1;16.38;-16.38;-1.47"));
    EXPECT_EQ(r[1], QStringLiteral("&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;"));
    // The goods are negative and the commission positive, since it reduces what is credited:
    // -17.85 + 3.57 = -14.28.
    EXPECT_EQ(Totaluri(p), QStringLiteral("-17.85;-16.38;-1.47;3.57;3.28;0.29;-13.10;-1.18;-14.28"));
    // The invoice's totals as the page prints them (16.3761, 1.4738, 3.2752, 0.2948).
    EXPECT_EQ(SumeFactura::Text(t.N), QStringLiteral("16.38"));
    EXPECT_EQ(SumeFactura::Text(t.V), QStringLiteral("1.47"));
    EXPECT_EQ(SumeFactura::Text(t.DN), QStringLiteral("3.28"));
    EXPECT_EQ(SumeFactura::Text(t.DV), QStringLiteral("0.29"));
    EXPECT_TRUE(p.endsWith(SablonText::LinieSubsol));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(PaginaRetur, EveryDocumentCountsAndNoneGivesBlankRows)
{
    // 35 documents exceed the 33 rows set in SetUp. That number pads short pages but must not cut
    // long ones. The last date is 1 March plus 35 days, 5 April.
    for (int a = 1; a <= 35; ++a) {
        ActRetur(a, "A", a, QDate(2008, 3, 1).addDays(a));
        LinieRetur(a, a, 9, 2, 1);  // 1 at 3.00
        InFactura(a, 1);
    }
    Factura(1);
    Factura(2, "7", 1);  // a client invoice: no return documents
    const QStringList r = Randuri(Pagina(1));
    ASSERT_EQ(r.size(), 35);
    EXPECT_TRUE(r[34].startsWith(QStringLiteral("35;Formularul A 35 / 05.04.2008 (3.00 lei);")));
    // 35 documents of 3.00 make 105.00, so documents beyond the 33rd count in the total as well.
    EXPECT_TRUE(Totaluri(Pagina(1)).startsWith(QStringLiteral("-105.00;")));
    const QString gol = Pagina(2);
    ASSERT_EQ(Randuri(gol).size(), 33);
    EXPECT_EQ(Randuri(gol).value(32), QStringLiteral("&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;;&nbsp;"));
    EXPECT_EQ(Totaluri(gol), QStringLiteral("0.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00"));
    // With no documents there is no VAT rate to print, so the first field stays empty. The number
    // is still padded to six digits.
    EXPECT_TRUE(Antet(gol).startsWith(QStringLiteral("|200 RON|FR|000007|")));
}

TEST_F(PaginaRetur, DocumentsWithoutLinesOrPricesCountZero)
{
    ActRetur(1, "A", 1, QDate(2008, 3, 5));  // no lines
    ActRetur(2, "A", 2, QDate(2008, 3, 6));
    LinieRetur(1, 2, 9, 2, 1, 0, false);      // no delivery link
    LinieRetur(2, 2, 9, 2, 2);                // 2 at 3.00
    // LinieRetur creates the delivery of issue 7 and its link, but there is no receipt for that
    // issue, so the search for a price fails one step later than for the line without a link.
    LinieRetur(3, 2, 9, 7, 1);                // linked to a delivery of an issue never received: no price
    Factura(1);
    InFactura(1, 1);
    InFactura(2, 1);
    const QStringList r = Randuri(Pagina(1));
    EXPECT_EQ(r.value(0), QStringLiteral("1;Formularul A 1 / 05.03.2008 (0.00 lei);&nbsp;;&nbsp;;&nbsp;;-1;0.00;0.00;0.00"));
    // The one priced line gives 2 x 3.00 = 6.00; the two unpriced lines of the same document add
    // zero and do not stop the page.
    EXPECT_TRUE(r.value(1).startsWith(QStringLiteral("2;Formularul A 2 / 06.03.2008 (6.00 lei);")));
    // Never 0 in silence: a line without a link says so, one whose delivery has no price
    // names the issue as every delivery document does.
    EXPECT_EQ(d.TexteMesaje(), (QStringList{FacturaRetur::MesajFaraPret, MesajFaraPret(QStringLiteral("Noua"), 7, QString())}));
}

// --- Viewer, list, menu ----------------------------------------------------------------

TEST_F(PaginaRetur, ViewerShowsTheReturnPagePrintsCopiesAndRefusesPrintingNothing)
{
    // Stands in for the printer and keeps the jobs in Lucrari, so that copies can be counted
    // without printing.
    TiparireInregistrata tip;
    tip.DeseneazaImagini = false;
    ActRetur(1, "A", 7, QDate(2008, 3, 5));
    LinieRetur(1, 1, 8, 3, 3, 20);
    Factura(1);
    InFactura(1, 1);
    frmPrintFacturaRetur w;
    w.FacturaID = 1;
    w.IncarcaPuncte();
    w.AfiseazaFactura();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Aviz / Factura"));
    EXPECT_EQ(w.cboPuncte->count(), 2);
    EXPECT_EQ(w.cboPuncte->currentText(), QStringLiteral("Chiosc Unu"));
    EXPECT_TRUE(w.Pagina().contains(QStringLiteral("Formularul A 7 / 05.03.2008 (17.85 lei)")));
    // The page shown is also written to the page file of kind 2, which the other tests read to see
    // what a viewer displayed.
    EXPECT_EQ(Fisiere::CitesteText(frmPrintFact::FisierPagina(2)), w.Pagina());
    // In Qt a child reports itself visible only when its window is shown too, so without this call
    // the second loop would fail and the first would prove nothing.
    w.show();
    for (QWidget *x : std::initializer_list<QWidget *>{w.cboPrinter, w.cboNr, w.cboCotaTVA, w.Label4, w.txtNr, w.txtSerie})
        EXPECT_FALSE(x->isVisible()) << x->objectName().toStdString();
    for (QWidget *x : std::initializer_list<QWidget *>{w.datData, w.cboPuncte, w.cmdOK, w.cmdTiparAll0, w.cmdTiparAll1, w.Label3,
                                                        w.Label5, w.cmdStopTipar})
        EXPECT_TRUE(x->isVisible()) << x->objectName().toStdString();
    EXPECT_LE(w.picSus->sizeHint().width(), 1366);
    // The copy count is read from the start of the text: 2.5 prints 2 copies. Zero, a negative
    // number and text that is no number print nothing and raise no message.
    struct Caz {
        const char *text;
        size_t copii;
    } cazuri[] = {{"2", 2}, {"2.5", 2}, {"1", 1}, {"0", 0}, {"-3", 0}, {"abc", 0}};
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.text);
        tip.Lucrari.clear();
        w.txtNrCopii->setText(QString::fromLatin1(c.text));
        w.cmdPrint_Click();
        EXPECT_EQ(tip.Lucrari.size(), c.copii);
    }
    const QString pagina = w.Pagina();
    // These buttons and the choice of another point are present but must leave the return page
    // unchanged and raise no message.
    w.cmdStopTipar->click();
    w.cmdOK->click();
    w.cmdTiparAll0->click();
    w.cboPuncte->setCurrentIndex(1);
    EXPECT_EQ(w.Pagina(), pagina);
    EXPECT_TRUE(d.Mesaje.empty());
    w.hide();

    // No template: its message, no page; printing then is an error.
    QFile::remove(frmPrintFact::Sablon(2));
    frmPrintFacturaRetur v;
    v.FacturaID = 1;
    v.AfiseazaFactura();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.endsWith(QStringLiteral(" nu a fost gasit. Aplicatia nu poate continua!")));
    tip.Lucrari.clear();
    v.cmdPrint_Click();
    EXPECT_EQ(tip.Lucrari.size(), 0u);
    // Printing adds one message to the earlier one and no job, so the empty page is refused rather
    // than sent to the printer.
    ASSERT_EQ(d.Mesaje.size(), 2u);
    EXPECT_TRUE(d.Mesaje[1].Text.contains(frmPrintFacturaRetur::MesajFaraPagina));
}

TEST_F(PaginaRetur, ListShowsEveryInvoiceAndOpensTheReturnPage)
{
    fx.Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, Valoare, ValTVA, ValTotala) "
               "VALUES (1, 'FR', '3', 2, 2, '2009-03-03', 1500.5, 200, 1700.5)");
    fx.Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, Valoare, ValTVA, ValTotala) "
               "VALUES (2, 'FC', '4', 2, 1, '2010-12-25', 1, 0, 1)");
    frmListaFacturiRetur w;
    w.Incarca();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista facturi retur"));
    // Both kinds are listed, the return invoice of kind 2 and the client invoice of kind 1.
    ASSERT_EQ(w.lvw->Count(), 2);
    EXPECT_EQ(Rand(w.lvw, 0, 0, 7), QStringLiteral("1|FR|3|3 Martie 2009|1500.50|200.00|1700.50|Client Doi"));
    EXPECT_EQ(Rand(w.lvw, 1, 3, 3), QStringLiteral("25 Decembrie 2010"));
    // Row 1 is the client invoice, which has no return documents. Its totals are all zero, and
    // that is where a sign placed before a zero would show.
    w.lvw->Select(1);
    w.cmdPrint_Click();
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmPrintFacturaRetur")});
    // A zero invoice reads 0.00, never "-0.00".
    EXPECT_TRUE(Fisiere::CitesteText(frmPrintFact::FisierPagina(2)).contains(QStringLiteral("0.00")));
    EXPECT_FALSE(Fisiere::CitesteText(frmPrintFact::FisierPagina(2)).contains(QStringLiteral("-0.00")));
    // With no row selected, the command must give the message instead of opening a viewer.
    w.lvw->Select(-1);
    w.cmdPrint_Click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{frmPrintFactura::MesajNimicDeAfisat});
}

TEST_F(FacturiRetur, BuilderShowsTheSavedInvoiceInTheReturnPage)
{
    ActRetur(1, "A", 7, QDate(2008, 3, 5));
    LinieRetur(1, 1, 8, 3, 3, 20);
    auto w = Fereastra({1});
    // Nothing has been saved yet, so there is no invoice to show even though a document is listed.
    w->cmdAfis_Click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{frmPrintFactura::MesajNimicDeAfisat});
    w->cmdSave_Click();
    ASSERT_EQ(w->UltimaFactura(), 1);
    // Emptied so that the next comparison sees just the window opened by the second cmdAfis_Click.
    d.FerestreModale.clear();
    w->cmdAfis_Click();
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmPrintFacturaRetur")});
    const QString p = Fisiere::CitesteText(frmPrintFact::FisierPagina(2));
    EXPECT_TRUE(p.contains(QStringLiteral("Formularul A 7 / 05.03.2008 (17.85 lei)")));
    // The same figures as on the page built directly: 17.85 less the commission of 3.57, credited
    // as a negative total.
    EXPECT_TRUE(p.contains(QStringLiteral("-14.28")));
}

TEST_F(FacturiRetur, MenuCommandsAndShippedTemplate)
{
    // The windows are registered before the main window is built, and both menu commands are then
    // expected to be enabled.
    InregistreazaFerestrele();
    mdiZarn m;
    EXPECT_TRUE(m.mnuGenFacturiRetur->isEnabled());
    EXPECT_TRUE(m.mnuListaFacturiRetur->isEnabled());
    EXPECT_EQ(m.mnuGenFacturiRetur->text(), QStringLiteral("Generare Facturi..."));
    EXPECT_EQ(m.mnuListaFacturiRetur->text(), QStringLiteral("Lista Facturi"));

    // ZARN_SOURCE_DIR must be a string literal given by the build, because it is joined to the
    // path at compile time. The test reads the template from the source tree, not the fixture's
    // copy.
    QFile f(QStringLiteral(ZARN_SOURCE_DIR "/sabloane/program/Acte/factura.html"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString s = QString::fromUtf8(f.readAll());
    for (const char *n :
         {"DenumireF", "NrRegF", "CodFiscalF", "CapitalSocialVarsatF", "CapitalSocialSubscrisF", "JudetF", "LocalitateF", "AdresaF",
          "ContF", "BancaF", "CotaTVA", "Serie", "Numar", "Data", "NrAviz", "Discount", "DenumireC", "NrRegC", "CodFiscalC", "AdresaC",
          "LocalitateC", "JudetC", "ContC", "BancaC", "NumeI", "SerieI", "NrI", "CNPI", "NumeD", "SerieD", "NrD", "EliberatD",
          "TransportD", "Nr_Masina", "Data_expediere", "Ora_expediere", "Cr", "Produs", "UM", "buc", "Com", "Cant", "Pret", "Valoare",
          "Val_TVA", "TotalT", "TotalV", "TotalTVA", "DiscountT", "DiscountV", "DiscountTVA", "Total_Valoare", "T_TVA",
          "Total_General", "Observatii"})
        EXPECT_TRUE(s.contains(u'#' + QString::fromLatin1(n) + u'#')) << n;
    EXPECT_TRUE(SablonText::AreJeton(s));
}
