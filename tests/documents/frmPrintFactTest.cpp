// The day's HTML delivery note or invoice window: points, pages, counters, printing.
#include "FixturaAvize.h"
#include "documents/frmPrintFact.h"
#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "mainwindow/LegareFerestre.h"
#include "foundation/Fisiere.h"
#include "platform/Calendar.h"
#include "platform/Tiparire.h"
#include "support/DialoguriScriptate.h"
#include "support/OrdineCasete.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

// Drives the print window through its own handlers and checks what it leaves behind: the page
// file, the counter file, the recorded print jobs and the messages. A test adds lines for a point,
// opens the window on the fixture's day, chooses a point and presses OK, which writes the page
// that printing then uses. Notes are kind 1 with aviz.txt, invoices kind 2 with fact.txt. The rows
// per page, the window's kept state and the counter files outlive a test, so SetUp resets them
// before each one.
class PrintFact : public ::testing::Test {
protected:
    FixturaAvize fx;
    DialoguriScriptate d;
    TiparireInregistrata tip;
    // Read while the fixture is constructed, so before SetUp puts 33 in its place; TearDown needs
    // the earlier value to undo the change for tests that run later.
    int randuriVechi = Globale::NrRandAviz;

    void SetUp() override
    {
        tip.DeseneazaImagini = false;
        Globale::NrRandAviz = 33;
        // The kept state is static and outlives its window, so without this a test could start
        // with the number or rate left by the one before.
        frmPrintFact::ReseteazaPastrate();
        // A missing counter reads as 1, so removing both files makes every test start its
        // numbering there.
        QFile::remove(Cai::SubProgram(QStringLiteral("aviz.txt")));
        QFile::remove(Cai::SubProgram(QStringLiteral("fact.txt")));
        // The depot first, an invoiced client last.
        fx.Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil, Sters) "
                   "VALUES (4, 'DP', 'Depozit', 1, 0, 2, 1, 0)");
        // The name holds &, < and > on purpose: the invoice test looks for their escaped forms in
        // the page.
        fx.Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil, Sters) "
                   "VALUES (3, 'FC', 'A & B <X>', 1, 3, 3, 1, 0)");
        fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (3, 'Gazeta', 1, 9)");
        fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (4, 'Almanah', 1, 19)");
        // Gazeta issue 5 costs 2.50 at rate 9 and Almanah issue 1 costs 10 at rate 19. The invoice
        // lines in the tests use these same publication and issue pairs.
        fx.Receptie(3, 3, 5, "", "2.50", 9);
        fx.Receptie(4, 4, 1, "", "10", 19);
        fx.Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0, 3, 3, 20)");
        fx.Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0, 3, 4, 10)");
    }
    void TearDown() override { Globale::NrRandAviz = randuriVechi; }

    // Adds n lines of one copy each without commission, numbered on from primulID: n = 3 gives
    // 100, 101 and 102. The issue defaults to 10 of publication 1.
    void Linii(qint32 punct, int n, qint32 publicatie = 1, qint32 nr = 10, int primulID = 100)
    {
        for (int i = 0; i < n; ++i) fx.Linie(primulID + i, 0, punct, publicatie, nr, "", 1, 0);
    }
    // Setting the index and calling the handler by hand makes the choice take effect whichever
    // signal the window listens to. A name not in the list gives index -1, so it must match
    // exactly.
    static void Alege(frmPrintFact &w, const QString &punct)
    {
        w.cboPuncte->setCurrentIndex(w.cboPuncte->findText(punct));
        w.cboPuncte_Click();
    }
    // Each kind has one page file, overwritten by the next page built, so read it before choosing
    // another page or rate if the old text is still needed.
    static QString Pagina(quint8 tipAct) { return Fisiere::CitesteText(frmPrintFact::FisierPagina(tipAct)); }
    static QString Contor(const char *nume) { return Fisiere::CitesteText(Cai::SubProgram(QString::fromLatin1(nume))); }
};

} // namespace

// Follows one note through the counter: 34 lines make two pages, and the number moves only when a
// freshly chosen page is printed. The jobs recorded go 0, 2, 4, 5 and the counter goes from
// missing to 2, 2, 3.
TEST_F(PrintFact, OwnPointPagesCounterAndCopies)
{
    Linii(1, 34);
    frmPrintFact w;
    w.Incarca(fx.Zi);
    EXPECT_EQ(w.cboPuncte->currentText(), QStringLiteral("Depozit"));
    EXPECT_TRUE(w.cboNr->isHidden());
    Alege(w, QStringLiteral("Chiosc Unu"));
    w.cmdOK_Click();
    // 34 lines at 33 rows a page need two pages; the second holds the one line left.
    ASSERT_EQ(w.cboNr->count(), 2);
    EXPECT_EQ(w.cboNr->itemText(1), QStringLiteral("2"));
    EXPECT_FALSE(w.cboNr->isHidden());
    EXPECT_TRUE(w.cboCotaTVA->isHidden());
    // aviz.txt missing: page 1 is number 1.
    EXPECT_TRUE(Pagina(1).contains(QStringLiteral("nr. 000001")));
    EXPECT_TRUE(w.web->toHtml().contains(QStringLiteral("000001")));
    w.cboNr->setCurrentIndex(1);
    w.cboNr_Click();
    const QString p2 = Pagina(1);
    EXPECT_EQ(p2.count(QStringLiteral("<td class=\"n\" align=\"right\">1</td><td>")), 1);
    // The last page is padded to full height: 1 filled row and 32 blank ones make the 33 row
    // markers counted next.
    EXPECT_EQ(p2.count(QStringLiteral("<td class=\"n\" align=\"right\">&nbsp;</td><td>&nbsp;</td>")), 32);
    EXPECT_EQ(p2.count(QStringLiteral("<!--init corp repetitiv -->")), 33);

    // Copies "0" (or less than one): nothing printed, no number used, the counter stays.
    for (const char *copii : {"0", "0.4", "-3"}) {
        w.txtNrCopii->setText(QString::fromLatin1(copii));
        w.cmdPrint_Click();
        EXPECT_TRUE(tip.Lucrari.empty()) << copii;
        // The file must still be absent, not merely hold 1: a refused print does not even create
        // the counter.
        EXPECT_FALSE(QFile::exists(Cai::SubProgram(QStringLiteral("aviz.txt")))) << copii;
    }
    // Two copies of page 2 (number 1): printed, the counter moves on once.
    w.txtNrCopii->setText(QStringLiteral("2"));
    w.cmdPrint_Click();
    // Each copy is a job of its own, so two copies add two entries while using a single number.
    EXPECT_EQ(tip.Lucrari.size(), 2u);
    EXPECT_GE(tip.Lucrari[0].NrPagini, 1);
    EXPECT_EQ(Contor("aviz.txt"), QStringLiteral("2"));
    // A reprint of the page shown (not chosen again) still reads number 1: printed, the
    // counter stays, so no number is skipped.
    w.cmdPrint_Click();
    EXPECT_EQ(tip.Lucrari.size(), 4u);
    EXPECT_EQ(Contor("aviz.txt"), QStringLiteral("2"));
    // Choosing the page again gives it the next number, and its print moves the counter.
    w.cboNr_Click();
    EXPECT_TRUE(Pagina(1).contains(QStringLiteral("nr. 000002")));
    w.txtNrCopii->setText(QStringLiteral("1"));
    w.cmdPrint_Click();
    EXPECT_EQ(tip.Lucrari.size(), 5u);
    EXPECT_EQ(Contor("aviz.txt"), QStringLiteral("3"));
    // Empty copies: its message, nothing printed.
    w.txtNrCopii->clear();
    w.cmdPrint_Click();
    EXPECT_EQ(d.TexteMesaje().value(0), frmPrintFact::MesajCopii);
    EXPECT_EQ(tip.Lucrari.size(), 5u);
    // One message in the whole test also shows that the copies 0, 0.4 and -3 were passed over
    // silently; only the empty box is reported.
    EXPECT_TRUE(d.Mesaje.size() == 1u);
}

TEST_F(PrintFact, DepotAndPointWithoutLinesCannotPrint)
{
    frmPrintFact w;
    w.Incarca(fx.Zi);
    w.cmdPrint_Click();
    Alege(w, QStringLiteral("Chiosc Unu"));  // no line on the date
    w.cmdOK_Click();
    EXPECT_TRUE(w.cboNr->isHidden());
    w.cmdPrint_Click();
    // The whole list is compared, so the two prints gave one message each and pressing OK on a
    // point without lines gave none.
    EXPECT_EQ(d.TexteMesaje(), QStringList(2, frmPrintFact::MesajGol));
    EXPECT_TRUE(tip.Lucrari.empty());
}

TEST_F(PrintFact, InvoiceRatesTextCounterAndNewDate)
{
    // One line at rate 9 and one at rate 19 give the client two rates, and each rate has an
    // invoice of its own.
    fx.Linie(100, 0, 3, 3, 5, "", 10, 20);
    fx.Linie(101, 0, 3, 4, 1, "", 2, 0);
    Fisiere::ScrieText(Cai::SubProgram(QStringLiteral("fact.txt")), QStringLiteral("abc"));
    frmPrintFact w;
    w.Incarca(fx.Zi);
    Alege(w, QStringLiteral("A & B <X>"));
    ASSERT_EQ(w.cboCotaTVA->count(), 2);
    // The rates are in numeric order; sorted as text, 19 would come before 9.
    EXPECT_EQ(w.cboCotaTVA->itemText(0), QStringLiteral("9"));
    EXPECT_EQ(w.cboCotaTVA->itemText(1), QStringLiteral("19"));
    w.cmdOK_Click();
    QString p = Pagina(2);
    EXPECT_TRUE(p.contains(QStringLiteral("A &amp; B &lt;X&gt;")));
    EXPECT_TRUE(p.contains(QStringLiteral("nr. 000001")));  // text in fact.txt reads as 1
    EXPECT_TRUE(p.contains(QStringLiteral("Z Gazeta (2.50)")) || p.contains(QStringLiteral(" Gazeta (2.50)")));
    // 10 x 2.50 less the line's 20 % commission.
    EXPECT_TRUE(p.contains(QStringLiteral("<b>20.00</b>"))) << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("Almanah")));
    w.cboCotaTVA->setCurrentIndex(1);
    // OK is pressed again after the rate changes, and the page file then holds only that rate's
    // lines.
    w.cmdOK_Click();
    p = Pagina(2);
    EXPECT_TRUE(p.contains(QStringLiteral("Almanah")));
    EXPECT_FALSE(p.contains(QStringLiteral("Gazeta")));

    // A date without lines: blank page; back on the day the rate chosen stays.
    w.datData->SetData(fx.Zi.addDays(1));
    w.cmdOK_Click();
    EXPECT_TRUE(w.cboNr->isHidden());
    w.datData->SetData(fx.Zi);
    w.cmdOK_Click();
    EXPECT_FALSE(w.cboNr->isHidden());
    EXPECT_EQ(w.cboCotaTVA->currentText(), QStringLiteral("19"));
    // Passing through a day without lines is silent; the empty message belongs to printing, not to
    // OK.
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(PrintFact, AnEmptyRateIsOneRateAndEveryLineIsOnOnePage)
{
    // An older database's publications without a rate (blank, Null) beside one of 0 %:
    // one rate 0, whose page holds the three of them.
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (5, 'Fara Cota', 1, '')");
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (6, 'Cota Nula', 1, NULL)");
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (7, 'Cota Zero', 1, 0)");
    for (qint32 pub : {5, 6, 7}) {
        // Each publication needs its receipt and the client's commission, as Gazeta has from
        // SetUp, before a line of it is added.
        fx.Receptie(pub, pub, 1, "", "4", 0);
        fx.Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0, 3, ?, 10)", {pub});
    }
    fx.Linie(100, 0, 3, 3, 5, "", 10, 0);
    fx.Linie(105, 0, 3, 5, 1, "", 1, 0);
    fx.Linie(106, 0, 3, 6, 1, "", 1, 0);
    fx.Linie(107, 0, 3, 7, 1, "", 1, 0);
    frmPrintFact w;
    w.Incarca(fx.Zi);
    Alege(w, QStringLiteral("A & B <X>"));
    // Blank, Null and 0 fall together into one entry, which with Gazeta's 9 makes two; three or
    // four would mean the empty rates were listed apart.
    ASSERT_EQ(w.cboCotaTVA->count(), 2);
    EXPECT_EQ(w.cboCotaTVA->itemText(0), QStringLiteral("0"));
    EXPECT_EQ(w.cboCotaTVA->itemText(1), QStringLiteral("9"));
    const QStringList nume{QStringLiteral("Fara Cota"), QStringLiteral("Cota Nula"), QStringLiteral("Cota Zero"),
                           QStringLiteral("Gazeta")};
    std::map<QString, int> pagini; // on how many pages each line is
    for (int i = 0; i < w.cboCotaTVA->count(); ++i) {
        w.cboCotaTVA->setCurrentIndex(i);
        w.cmdOK_Click();
        // A rate offered in the list must yield a page. Stopping here names the rate whose lines
        // could not be found.
        ASSERT_FALSE(w.cboNr->isHidden()) << "rate " << w.cboCotaTVA->itemText(i).toStdString();
        const QString p = Pagina(2);
        // The map starts a name at 0, so a line lost from every page ends as 0 and one repeated
        // under two rates as 2; both fail the check for 1.
        for (const QString &n : nume) pagini[n] += p.contains(n) ? 1 : 0;
    }
    for (const QString &n : nume) EXPECT_EQ(pagini[n], 1) << n.toStdString();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
}

// Argument 1 runs the invoices and 0 the notes, each run taking one scripted answer to its
// question. The recorded jobs show which runs printed: 2 after the invoices, still 2 after the
// stopped and the refused runs, 3 at the end.
TEST_F(PrintFact, PrintAllClientsPrintsEveryRateAndStopEndsTheRun)
{
    fx.Linie(100, 0, 3, 3, 5, "", 10, 0);
    fx.Linie(101, 0, 3, 4, 1, "", 2, 0);
    Linii(1, 1);
    frmPrintFact w;
    w.Incarca(fx.Zi);
    w.txtNrCopii->setText(QStringLiteral("1"));
    d.RaspunsuriInput.push_back(QStringLiteral("1"));
    w.cmdTiparAll_Click(1);
    EXPECT_EQ(tip.Lucrari.size(), 2u);  // the invoices of rates 9 and 19, not the note
    // The missing counter gives numbers 1 and 2 to the two invoices, leaving 3 as the next.
    EXPECT_EQ(Contor("fact.txt"), QStringLiteral("3"));
    EXPECT_FALSE(QFile::exists(Cai::SubProgram(QStringLiteral("aviz.txt"))));

    // "Stop Tiparire" pressed while the run goes: events run between points.
    QTimer::singleShot(0, w.cmdStopTipar, &QPushButton::click);
    d.RaspunsuriInput.push_back(QStringLiteral("1"));
    w.cmdTiparAll_Click(0);
    EXPECT_EQ(tip.Lucrari.size(), 2u);
    // Cancel or text: nothing.
    d.RaspunsuriInput.push_back(QStringLiteral("abc"));
    w.cmdTiparAll_Click(0);
    EXPECT_EQ(tip.Lucrari.size(), 2u);
    d.RaspunsuriInput.push_back(QStringLiteral("2"));
    w.cmdTiparAll_Click(0);
    // The earlier stop does not carry over to this run. With one copy set, the answer 2 adds one
    // job, so the answer is not a number of copies.
    EXPECT_EQ(tip.Lucrari.size(), 3u);
}

TEST_F(PrintFact, EachKindCountsItsOwnPagesFromOneWhenItsCounterIsMissing)
{
    // A new program folder: neither counter exists. The point's notes are printed first,
    // then the client's invoices (two rates): the invoices are numbered 1 and 2, not after
    // the notes.
    Linii(1, 1);
    fx.Linie(100, 0, 3, 3, 5, "", 10, 0);
    fx.Linie(101, 0, 3, 4, 1, "", 2, 0);
    frmPrintFact w;
    w.Incarca(fx.Zi);
    w.txtNrCopii->setText(QStringLiteral("1"));
    // One answer for each of the three runs below, used in order.
    d.RaspunsuriInput = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    w.cmdTiparAll_Click(0);
    w.cmdTiparAll_Click(0);
    // The same note printed in two runs takes numbers 1 and 2, since each run builds its page
    // afresh, unlike a reprint of the page shown.
    EXPECT_EQ(Contor("aviz.txt"), QStringLiteral("3"));
    EXPECT_FALSE(QFile::exists(Cai::SubProgram(QStringLiteral("fact.txt"))));
    w.cmdTiparAll_Click(1);
    // Two notes and two invoices.
    EXPECT_EQ(tip.Lucrari.size(), 4u);
    EXPECT_EQ(Contor("fact.txt"), QStringLiteral("3"));
    // The page file keeps the last invoice built, the one for the second rate.
    EXPECT_TRUE(Pagina(2).contains(QStringLiteral("nr. 000002")));
    EXPECT_EQ(Contor("aviz.txt"), QStringLiteral("3"));
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
}

TEST_F(PrintFact, MissingTemplateAndUnwritableCounterChangeNothing)
{
    Linii(1, 2);
    frmPrintFact w;
    w.Incarca(fx.Zi);
    Alege(w, QStringLiteral("Chiosc Unu"));
    w.cmdOK_Click();
    const QString inainte = Pagina(1);
    ASSERT_TRUE(inainte.contains(QStringLiteral("000001")));
    // A counter that cannot be written: the error, the counter and number unchanged.
    const QString contor = Cai::SubProgram(QStringLiteral("aviz.txt"));
    // A folder with the counter's name makes writing the file fail without touching any
    // permissions.
    ASSERT_TRUE(QDir().mkpath(contor));
    w.txtNrCopii->setText(QStringLiteral("1"));
    w.cmdPrint_Click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("aviz.txt")));
    // The number kept in memory must not run ahead of the counter that could not be stored.
    EXPECT_EQ(frmPrintFact::Pastrate().Numar, QStringLiteral("1"));
    // The folder must go here: SetUp removes the counters as files, which does not delete a
    // folder, and later tests would meet the same error.
    QDir(contor).removeRecursively();

    const QString sablon = frmPrintFact::Sablon(1);
    ASSERT_TRUE(QFile::rename(sablon, sablon + QStringLiteral(".x")));
    d.Mesaje.clear();
    w.cboNr_Click();
    // The template goes back before the checks, so a failed expectation cannot leave the later
    // tests without it.
    QFile::rename(sablon + QStringLiteral(".x"), sablon);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Fisierul ") + sablon +
                                           QStringLiteral(" nu a fost gasit. Aplicatia nu poate continua!")});
    EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Facturare"));
    // The page built earlier survives a missing template whole, neither emptied nor half written.
    EXPECT_EQ(Pagina(1), inainte);
}

// Reads the templates straight from the program folder, without a window: page building depends on
// the footer token and on a repeating row block that can be found.
TEST_F(PrintFact, ShippedTemplatesCarryTheFooterTokenAndTheMarkers)
{
    for (const char *nume : {"acte/aviz.html", "acte/factura.html"}) {
        const QString t = Fisiere::CitesteText(Cai::SubProgram(QString::fromLatin1(nume)));
        EXPECT_TRUE(t.contains(QStringLiteral("<!--subsol Zarn-->"))) << nume;
        QString bloc;
        EXPECT_TRUE(ActHtml::BlocRand(t, bloc)) << nume;
    }
    EXPECT_TRUE(QFile::exists(frmPrintFact::PaginaGoala()));
}

TEST_F(PrintFact, TheSheetsOpenerShowsTheWindowMaximizedOnItsDate)
{
    Linii(1, 1);
    FereastraPrincipalaSimpla principala;
    // The opener finds windows by name, so they must be registered before the lookup and the call
    // below.
    InregistreazaFerestrele();
    ASSERT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmPrintFact")));
    QDate vazuta;
    // Runs while the window is open, since the opening call blocks until it closes. The cast is
    // unchecked and relies on this being the only window the test opens.
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &w = static_cast<frmPrintFact &>(dlg);
        vazuta = w.datData->Data();
        EXPECT_TRUE(w.isMaximized());
        EXPECT_EQ(w.cboPuncte->currentText(), QStringLiteral("Depozit"));
        Alege(w, QStringLiteral("Chiosc Unu"));
        w.cmdOK_Click();
        EXPECT_EQ(w.cboNr->count(), 1);
    });
    // The day travels as an integer, its Julian day number, and the window must turn it back into
    // the same date.
    RegistruFerestre::Deschide(QStringLiteral("frmPrintFact"), principala, int(fx.Zi.toJulianDay()));
    // vazuta starts as an invalid date, so this also fails if the scripted step never ran.
    EXPECT_EQ(vazuta, fx.Zi);
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmPrintFact")});
}

TEST_F(PrintFact, TabFollowsTheScreenAndEnterPressesOK)
{
    // Two rates and a page to choose bring up both cboCotaTVA and cboNr; a hidden box would drop
    // out of the Tab order checked below.
    fx.Linie(100, 0, 3, 3, 5, "", 10, 0);
    fx.Linie(101, 0, 3, 4, 1, "", 2, 0);
    bool vazut = false;
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &w = static_cast<frmPrintFact &>(dlg);
        Alege(w, QStringLiteral("A & B <X>"));
        w.cmdOK_Click();
        // Lets the layout settle first, because the expected order is read from where the controls
        // stand on the screen.
        QCoreApplication::processEvents();
        vazut = true;
        const QStringList ecran = OrdinePeEcran(&w);
        const QStringList sir = Intre(ecran, QStringLiteral("datData"), QStringLiteral("cmdExit"));
        EXPECT_EQ(sir, (QStringList{QStringLiteral("datData"), QStringLiteral("cboPuncte"), QStringLiteral("cmdOK"),
                                    QStringLiteral("cboNr"), QStringLiteral("cboCotaTVA"), QStringLiteral("web"), QStringLiteral("txtNrCopii"),
                                    QStringLiteral("cmdPrint"), QStringLiteral("cmdPageSetup"), QStringLiteral("cmdTiparAll_0"),
                                    QStringLiteral("cmdTiparAll_1"), QStringLiteral("cmdStopTipar"), QStringLiteral("cmdExit")}));
        // Of the 13 names the walk starts on the second, so 11 Tabs must visit the remaining 11,
        // cmdOK to cmdExit.
        EXPECT_EQ(DrumCuTasta(&w, w.cboPuncte, int(sir.size()) - 2, Qt::Key_Tab), sir.mid(2));
        // Enter presses "&OK", the default button, wherever it is typed; the focus stays.
        int apasari = 0;
        // Adds a counter beside the window's own handler, so every Enter also runs the real
        // command and the boxes must keep the focus through it.
        QObject::connect(w.cmdOK, &QPushButton::clicked, &w, [&apasari] { ++apasari; });
        for (QWidget *c : std::initializer_list<QWidget *>{w.datData, w.cboPuncte, w.cboNr, w.cboCotaTVA, w.txtNrCopii}) {
            SCOPED_TRACE(c->objectName().toStdString());
            const int inainte = apasari;
            EXPECT_EQ(DrumCuTasta(&w, c, 1, Qt::Key_Return), QStringList{c->objectName()});
            EXPECT_EQ(apasari, inainte + 1);
        }
    });
    frmPrintFact::Arata(nullptr, fx.Zi);
    // The checks live inside the scripted step; without this the test would pass even if the
    // window never opened.
    EXPECT_TRUE(vazut);
}
