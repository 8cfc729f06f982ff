// The distribution sheet window: its three openings, the refusal of a second sheet,
// the grid built from an estimated receipt and from a saved sheet, the stock columns,
// the reload by "&OK", a failed opening, the main window's commands, and its look.
#include "distribution/FoaieGrid.h"
#include "distribution/frmDesfas.h"
#include "foundation/StocPublicatii.h"
#include "support/StocVerificat.h"
#include "distribution/frmDesfAdd.h"
#include "distribution/frmDesfasurator.h"
#include "documents/frmListaActe.h"
#include "publications/frmCorectNr.h"
#include "publications/frmDefComis.h"
#include "publications/VizualizarePublicatii.h"
#include "platform/ComboMulti.h"
#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "platform/DTPicker.h"
#include "platform/Grid.h"
#include "platform/ListView.h"
#include "platform/Tiparire.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/MasuraGrid.h"
#include "support/Ecran.h"
#include "support/OrdineCasete.h"
#include "support/TastareGrid.h"
#include "support/NumeLungi.h"
#include "support/TextDesenat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include "support/AfisareQString.h"
#include "publications/SablonCote.h"

using namespace Desfasurator;

namespace {

const QDate kZiDesf(2007, 3, 5); // a Monday

class FrmDesfasuratorTest : public ::testing::Test {
protected:
    FrmDesfasuratorTest()
    {
        Globale::Reseteaza();
        Globale::LatDRetur = 70;
        Exec("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Traseu 1', 1)");
        Exec("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (2, 'Traseu 2', 2)");
        // Five point columns on route 1, in Ordonare order; a deleted point, a depot and
        // a point of another route have none.
        Punct(11, "P-E", "Punct Est cu un nume lung", 1, 5, 1, QVariant());
        Punct(12, "P-D", "Punct D", 1, 4, 3, 40);
        Punct(13, "P-C", "Punct C", 1, 3, 4, 40);
        Punct(14, "P-B", "Punct B", 1, 2, 5, 40);
        Punct(15, "P-A", "Punct A", 1, 1, 6, 40);
        Punct(16, "DEP", "Depozit", 1, 6, 2, 40);
        Punct(17, "STR", "Sters", 1, 7, 1, 40);
        Exec("UPDATE PuncteLucru SET Sters = 1 WHERE PunctID = 17");
        Punct(18, "ALT", "Alt traseu", 2, 8, 1, 40);
        // 1 Gazeta: kind 5 (no prefill, return after 30 days); 2 Ziarul: kind 1 (daily,
        // prefill by weekday, return after 2 days); 3 Carte: kind 6 (no return date).
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (1, 'Gazeta', 5)");
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (2, 'Ziarul', 1)");
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (3, 'Carte', 6)");
        bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (1, 'R1', ?, 1)"), {kZiDesf});
        Linie(41, 1, 1, 123, "", 2.5, 10);
        Linie(57, 1, 1, 123, "", 2.5, 3);   // the same issue from a second supplier
        Linie(60, 1, 1, 123, "A", 2.5, 4);
        Linie(61, 1, 3, 0, "", 30, 1);
        Linie(70, 1, 2, 88, "", 1, 10);
        Linie(80, 2, 1, 123, "", 2.5, 5);   // an earlier receipt: previous stock
        // Monday's order of point 12 for Ziarul.
        Exec("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (2, 12, 0, 2, 6)");
    }
    ~FrmDesfasuratorTest() override { RegistruFerestre::Sterge(QStringLiteral("frmDesfasurator")); }

    BazaDate &bd() { return t.bd(); }
    void Exec(const char *sql) { bd().Execute(QString::fromLatin1(sql)); }
    void Punct(int id, const char *scurt, const char *nume, int traseu, int ordonare, int tip, QVariant latime)
    {
        bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Width) "
                                    "VALUES (?,?,?,?,?,?,?)"),
                     {id, QString::fromLatin1(scurt), QString::fromLatin1(nume), traseu, ordonare, tip, latime});
    }
    void Linie(int id, int receptie, int pub, int nr, const char *nr2, double pret, int cant)
    {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, "
                                    "CantitateSuma, Data) VALUES (?,?,?,?,?,?,5,?,?)"),
                     {id, receptie, pub, nr, QString::fromLatin1(nr2), QVariant::fromValue(Currency::FromDouble(pret)), cant,
                      receptie == 1 ? kZiDesf : kZiDesf.addDays(-7)});
    }
    void LinieDesf(int id, int desf, int pub, int nr, const char *nr2, double pret, int punct, int act, int cant)
    {
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Pret, "
                                    "TVA, Cantitate, Data) VALUES (?,?,?,?,?,?,?,?,5,?,?)"),
                     {id, desf, pub, nr, QString::fromLatin1(nr2), punct, act, QVariant::fromValue(Currency::FromDouble(pret)),
                      cant, kZiDesf});
    }

    std::unique_ptr<frmDesfasurator> Deschide(quint8 mod, qint32 cheie = 1)
    {
        f.Creare = mod;
        f.Traseu = 1;
        f.ReceptieID = mod == 1 ? cheie : 0;
        f.DesfasuratorID = mod == 2 ? cheie : 0;
        f.DataDeTransmis = kZiDesf;
        auto w = std::make_unique<frmDesfasurator>();
        w->Principala = &f;
        EXPECT_TRUE(w->Incarca());
        return w;
    }
    // The window closed, its question whether to save answered No.
    void Inchide(frmDesfasurator &w)
    {
        d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
        w.close();
    }
    // The window shown at a clerk's size and active, for keys and clicks.
    static ::testing::AssertionResult Activa(frmDesfasurator &w)
    {
        w.resize(1360, 640);
        w.show();
        w.activateWindow();
        if (QTest::qWaitForWindowActive(&w)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the sheet window did not become active";
    }
    // The Save button answered as a clerk answers it ("Sigur salvati?" Yes, "A ramas
    // marfa in depozit. Corectati?" No); a failure tells the messages shown.
    ::testing::AssertionResult Salveaza(frmDesfasurator &w)
    {
        d.Mesaje.clear();
        d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
        w.cmdSave->click();
        if (w.SalvareReusita) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    }
    // A new sheet of receipt 1 saved once with 2 copies of Gazeta 123 at point `punct`
    // (empty: the first point's column); `r` and `c` receive the cell.
    std::unique_ptr<frmDesfasurator> SalvataOData(int &r, int &c, const QString &punct = {})
    {
        Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
        auto w = Deschide(1);
        ::Grid &g = *w->Grid;
        r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
        c = LeftCell;
        if (!punct.isEmpty())
            for (c = LeftCell; c < g.Coloane() && g.Text(1, c).trimmed() != punct; ++c) {}
        EXPECT_GE(r, TopCell);
        EXPECT_LT(c, g.Coloane());
        g.SetText(r, c, QStringLiteral("2"));
        w->txtNrDesf->setText(QStringLiteral("D1"));
        EXPECT_TRUE(Salveaza(*w));
        return w;
    }
    // The stock's issue 87 of publication 2 (the older receipt's line), to add.
    static std::vector<PublicatieStoc> Stoc87()
    {
        std::vector<PublicatieStoc> selectie(1);
        selectie[0].PublicatieID = 2;
        selectie[0].Nr = 87;
        return selectie;
    }
    // Row `r` given to the first point only: `cantitate` there, every other point's
    // cell emptied.
    static void NumaiPrimulPunct(::Grid &g, int r, const QString &cantitate)
    {
        for (int c = LeftCell; c < LeftCell + NrPuncte(g); ++c) g.SetText(r, c, QString());
        g.SetText(r, LeftCell, cantitate);
    }
    // The data row whose columns 2 and 4 read so.
    static int Rand(const ::Grid &g, const QString &pub, const QString &nr)
    {
        for (int r = TopCell; r < g.Randuri(); ++r)
            if (g.Text(r, ColPublicatie) == pub && g.Text(r, ColNr) == nr) return r;
        return -1;
    }

    BazaTest t;
    DialoguriScriptate d;
    FereastraPrincipalaSimpla f;
};

// The opening reads the receipt (or the saved lines), the stock terms and the standing
// orders for all rows at once: as many statements for many rows as for a few, in either
// mode, and the rows as before.
TEST_F(FrmDesfasuratorTest, OpeningRunsAsManyStatementsForManyRowsAsForAFew)
{
    Exec("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (5, 'D5', '2007-03-05', 2, 1)");
    LinieDesf(1, 5, 1, 123, "", 2.5, 12, 0, 4);
    LinieDesf(2, 5, 2, 88, "", 1, 13, 0, 2);
    auto instructiuni = [&](quint8 mod, qint32 cheie) {
        const quint64 inainte = bd().InstructiuniRulate();
        auto w = Deschide(mod, cheie);
        const quint64 n = bd().InstructiuniRulate() - inainte;
        return std::make_pair(n, w->Grid->Randuri() - TopCell);
    };
    const auto creare = instructiuni(1, 1);
    const auto modificare = instructiuni(2, 5);
    // Thirty more issues on the receipt and on the sheet, dailies with standing orders.
    for (int i = 0; i < 30; ++i) {
        const int pub = 100 + i;
        bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (?, ?, 1)"),
                     {pub, QStringLiteral("Z%1").arg(pub)});
        Linie(200 + i, 1, pub, 7, "", 1, 9);
        bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?, 12, 0, 2, 3)"), {pub});
        LinieDesf(10 + i, 5, pub, 7, "", 1, 12, 0, 3);
    }
    RegistruFerestre::Sterge(QStringLiteral("frmDesfasurator"));
    const auto creareMulte = instructiuni(1, 1);
    const auto modificareMulte = instructiuni(2, 5);
    EXPECT_EQ(creareMulte.second, creare.second + 30);
    EXPECT_EQ(modificareMulte.second, modificare.second + 30);
    EXPECT_EQ(creareMulte.first, creare.first);
    EXPECT_EQ(modificareMulte.first, modificare.first);
}

TEST_F(FrmDesfasuratorTest, ANewSheetSavesItsNotesAndLinesThenWorksOnTheSavedSheet)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ASSERT_GE(r, TopCell);
    g.SetText(r, LeftCell, QStringLiteral("2"));
    w->Salvat = false;
    w->txtNrDesf->setText(QStringLiteral("D1"));

    // Save question Yes, stock left over: No, go on.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w->cmdSave->click();
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->Salvat);
    EXPECT_EQ(w->DesfasuratorID, 1);
    ASSERT_FALSE(f.ApeluriDesf.empty());
    EXPECT_EQ(f.ApeluriDesf.back().Tip, 2);
    EXPECT_EQ(f.ApeluriDesf.back().NrZile, 15);
    const qint64 linii = VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE DesfasuratorID = 1")));
    EXPECT_GE(linii, 1);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 15 AND Nr = 123 AND Nr2 = ''"))), 2);

    // "Ordonare" now reads the saved sheet: the next save makes no second note or line.
    EXPECT_TRUE(w->cmdRefresh->isVisibleTo(w.get()));
    w->cmdRefresh->click();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w->Salvat = false;
    w->cmdSave->click();
    EXPECT_TRUE(w->SalvareReusita);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie"))), linii);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Desfasuratoare"))), 1);
}

// After a save the window hands the save only what changed since: a quantity the clerk
// types and one written from code while the grid is filled (which raises no change
// notice) are both written, and no other line is.
TEST_F(FrmDesfasuratorTest, TheNextSaveWritesWhatChangedSinceTheLastOneAndNothingElse)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    const int z = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
    ASSERT_GE(r, TopCell);
    ASSERT_GE(z, TopCell);
    ASSERT_EQ(g.Text(1, LeftCell), QStringLiteral("15"));
    g.SetText(r, LeftCell, QStringLiteral("2"));
    g.SetText(z, LeftCell, QStringLiteral("1"));
    g.SetText(z, LeftCell + 1, QStringLiteral("1"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w->cmdSave->click();
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    const QString liniiZiar = QStringLiteral("SELECT group_concat(rowid || ':' || ID || ':' || Cantitate, '|') FROM PunctPublicatie "
                                             "WHERE PublicatieID = 2");
    const QString ziarul = VarText(bd().Scalar(liniiZiar));
    ASSERT_FALSE(ziarul.isEmpty());

    ASSERT_TRUE(Activa(*w));
    ClicPeCelula(g, r, LeftCell);
    TasteazaInGrid(g, QStringLiteral("5\n"));
    {
        UmplereGrid umplere(g);
        g.SetText(r, LeftCell + 1, QStringLiteral("1"));
    }
    d.Mesaje.clear();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    const qint64 modificari = VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()")));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 15 AND PublicatieID = 1 AND "
                                                 "Nr2 = ''"))),
              5);
    const qint64 linieNoua = VarLong(bd().Scalar(QStringLiteral("SELECT ID FROM PunctPublicatie WHERE PunctID = 14 AND PublicatieID = 1")));
    EXPECT_EQ(g.Tag(r, LeftCell + 1), QString::number(linieNoua));
    // The sheet's row, the two lines, the new line's key and, for each line, their
    // issue's stored stock; Ziarul's lines untouched.
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()"))) - modificari, 6);
    EXPECT_EQ(VarText(bd().Scalar(liniiZiar)), ziarul);
    Inchide(*w);
}

// A price of four decimals shows whole on a new sheet and on the saved sheet reopened,
// and a save of the reopened sheet keeps it on every line: 10.3333, never 10.33.
TEST_F(FrmDesfasuratorTest, APriceOfFourDecimalsShowsAndStaysWholeWhenTheSavedSheetIsReopened)
{
    Exec("UPDATE DetaliiPublicatie SET Pret = 10.3333, CantitateSuma = 10 WHERE IntrariID = 61");
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    const auto carte = [](const ::Grid &g) {
        for (int r = TopCell; r < g.Randuri(); ++r)
            if (g.Text(r, ColPublicatie) == QStringLiteral("Carte")) return r;
        return -1;
    };
    {
        auto w = Deschide(1);
        ::Grid &g = *w->Grid;
        const int r = carte(g);
        ASSERT_GE(r, TopCell);
        EXPECT_EQ(g.Text(r, ColPret), QStringLiteral("10.3333"));
        g.SetText(r, LeftCell, QStringLiteral("1"));
        w->txtNrDesf->setText(QStringLiteral("D1"));
        ASSERT_TRUE(Salveaza(*w));
        Inchide(*w);
    }
    auto w = Deschide(2, 1);
    ::Grid &g = *w->Grid;
    const int r = carte(g);
    ASSERT_GE(r, TopCell);
    EXPECT_EQ(g.Text(r, ColPret), QStringLiteral("10.3333"));
    g.SetText(r, LeftCell + 1, QStringLiteral("1"));
    w->Salvat = false;
    ASSERT_TRUE(Salveaza(*w));
    Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT Pret FROM PunctPublicatie WHERE PublicatieID = 3"));
    int linii = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++linii) EXPECT_EQ(rs.Cur(QStringLiteral("Pret")), Currency::FromRaw(103333));
    EXPECT_EQ(linii, 2);
    Inchide(*w);
}

TEST_F(FrmDesfasuratorTest, DelRemovesTheRowsLinesAtOnceButNeverAnInvoicedOne)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int gazeta = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    const int carte = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
    ASSERT_GE(gazeta, TopCell);
    ASSERT_GE(carte, TopCell);
    g.SetText(gazeta, LeftCell, QStringLiteral("2"));
    g.SetText(carte, LeftCell + 1, QStringLiteral("1"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w->cmdSave->click();
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    const QString idCarte = g.Tag(carte, LeftCell + 1);
    bd().Execute(QStringLiteral("UPDATE ActeIesiri SET Facturat = 1 WHERE ActID = (SELECT ActID FROM PunctPublicatie WHERE ID = ?)"),
                 {idCarte.toLongLong()});

    d.Mesaje.clear();
    g.SetCelulaCurenta(carte, ColNr);
    const int randuri = g.Randuri();
    w->cmdRemoveItemFlex->click();
    EXPECT_EQ(g.Randuri(), randuri);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE ID = ?"), {idCarte.toLongLong()})), 1);
    EXPECT_TRUE(d.TexteMesaje().last().contains(QStringLiteral("facturata")));

    g.SetCelulaCurenta(gazeta, ColNr);
    w->cmdRemoveItemFlex->click();
    EXPECT_EQ(g.Randuri(), randuri - 1);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE Nr = 123"))), 0);
}

// "&OK" answered Yes saves, and that save's outcome is the one "Afisare Avize" reads when
// its own save question is answered No: the text notes open after a save that went
// through, not after one that failed.
TEST_F(FrmDesfasuratorTest, OkSaveOutcomeIsTheLastSaveForAfisareAvize)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    int avize = 0;
    RegistruFerestre::Inregistreaza(QStringLiteral("frmAvize3"), [&](FereastraPrincipala &, int) { ++avize; });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmPrintFact"), [](FereastraPrincipala &, int) {});
    auto w = Deschide(1);
    w->txtNrDesf->setText(QStringLiteral("D1"));

    struct Caz {
        const char *nume;
        bool intocmitor;   // the save's checks pass
        bool reusita;      // the outcome OK records
        int avize;         // text-note windows opened by "Afisare Avize" answered No
    } cazuri[] = {{"saved by OK", true, true, 1}, {"OK's save refused", false, false, 0}};
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        bd().Execute(QStringLiteral("UPDATE Intocmitori SET Aviz = ?"), {c.intocmitor ? 1 : 0});
        avize = 0;
        const int r = Rand(*w->Grid, QStringLiteral("Gazeta"), QStringLiteral("123"));
        ASSERT_GE(r, TopCell);
        w->Grid->SetText(r, LeftCell, QString::number(c.avize + 2));
        w->Salvat = false;
        // OK's question Yes, stock left over: No, go on.
        d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
        w->cmdOK->click();
        EXPECT_EQ(w->SalvareReusita, c.reusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
        d.RaspunsuriMsg = {Mesaj::RaspunsNo};
        w->cmdListAvize->click();
        EXPECT_EQ(avize, c.avize);
    }
    RegistruFerestre::Sterge(QStringLiteral("frmAvize3"));
    RegistruFerestre::Sterge(QStringLiteral("frmPrintFact"));
}

// A line set to 0, another point's first quantity in the same save, then "DEL" on the
// first row: the other point's line stays, its key never was the deleted line's; and a
// tag that names another row is refused and the sheet read again.
TEST_F(FrmDesfasuratorTest, DelAfterALineWasSetToZeroNeverDeletesAnotherPointsLine)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    int gazeta = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    int ziarul = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
    ASSERT_GE(gazeta, TopCell);
    ASSERT_GE(ziarul, TopCell);
    const qint64 p1 = g.Text(1, LeftCell).toLongLong(), p2 = g.Text(1, LeftCell + 1).toLongLong();
    g.SetText(gazeta, LeftCell, QStringLiteral("5"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w->cmdSave->click();
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    const qint64 cheieGazeta = g.Tag(gazeta, LeftCell).toLongLong();
    ASSERT_NE(cheieGazeta, 0);

    g.SetText(gazeta, LeftCell, QStringLiteral("0"));
    g.SetText(ziarul, LeftCell + 1, QStringLiteral("3"));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w->cmdSave->click();
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    const qint64 cheieZiarul = g.Tag(ziarul, LeftCell + 1).toLongLong();
    EXPECT_NE(cheieZiarul, cheieGazeta);
    auto linii = [&](qint64 punct, int pub) {
        return VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE PunctID = ? AND PublicatieID = ?"),
                                   {punct, pub}));
    };
    ASSERT_EQ(linii(p2, 2), 1);

    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    g.SetCelulaCurenta(gazeta, ColNr);
    w->cmdRemoveItemFlex->click();
    EXPECT_EQ(linii(p2, 2), 1);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE ID = ?"), {cheieZiarul})), 3);

    // A stale tag: a cell of another row names Ziarul's line. "DEL" refuses, deletes
    // nothing and reads the sheet again, so the cell's tag is its own again.
    const int carte = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123/A"));
    ASSERT_GE(carte, TopCell);
    g.SetTag(carte, LeftCell + 1, QString::number(cheieZiarul));
    d.Mesaje.clear();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    g.SetCelulaCurenta(carte, ColNr);
    w->cmdRemoveItemFlex->click();
    EXPECT_EQ(linii(p2, 2), 1);
    EXPECT_TRUE(d.TexteMesaje().join(QLatin1Char('|')).contains(QStringLiteral("s-au schimbat"))) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    const int carteDupa = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123/A"));
    if (carteDupa >= TopCell) EXPECT_NE(g.Tag(carteDupa, LeftCell + 1).toLongLong(), cheieZiarul);
}

TEST_F(FrmDesfasuratorTest, TheSaveAndDelKeepTheStoredStock)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    StocPublicatii::Reconstruieste(bd()); // the fixture's rows, written without a save
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int gazeta = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ASSERT_GE(gazeta, TopCell);
    const qint64 inainte = StocPastrat(bd(), 1, 123);
    g.SetText(gazeta, LeftCell, QStringLiteral("2"));
    g.SetText(gazeta, LeftCell + 1, QStringLiteral("3"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w->cmdSave->click();
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_EQ(StocPastrat(bd(), 1, 123), inainte - 5);

    g.SetCelulaCurenta(gazeta, ColNr);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdRemoveItemFlex->click();
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_EQ(StocPastrat(bd(), 1, 123), inainte);
}

TEST_F(FrmDesfasuratorTest, OkKeepsDateAndGridWhenItsSaveIsRefusedAndDelRefusesTitleRows)
{
    auto w = Deschide(1);
    w->Grid->SetText(TopCell, LeftCell, QStringLiteral("1"));
    w->Salvat = false;
    w->datData->SetData(kZiDesf.addDays(1));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdOK->click();
    EXPECT_EQ(w->DataLucru, kZiDesf);
    EXPECT_EQ(w->Grid->Text(TopCell, LeftCell), QStringLiteral("1"));
    EXPECT_TRUE(d.TexteMesaje().contains(QStringLiteral("Introduceti nr. sau denumire desfasurator!")));
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Desfasuratoare"))), 0);

    d.Mesaje.clear();
    w->Grid->SetCelulaCurenta(5, 3);
    w->cmdRemoveItemFlex->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Randurile mai mici de 7 nu pot fi sterse")});

    // "Ordonare" with unsaved changes asks for the save first.
    d.Mesaje.clear();
    w->cmdRefresh_Click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Salvati si apoi reordonati!")});

    // Closing with unsaved changes asks; No lets it close.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(w->close());
}

TEST_F(FrmDesfasuratorTest, LeavingAClientCellWithAQuantityAsksForItsCommission)
{
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    int c = LeftCell;
    while (c < g.Coloane() && g.Text(1, c) != QStringLiteral("12")) ++c;
    const int r = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
    ASSERT_GE(r, TopCell);
    ASSERT_EQ(g.ValoareIntreaga(r, c), 6);  // the standing order
    bool anuleaza = false;
    w->ParasesteCelula(r, c, r, c + 1, anuleaza);
    EXPECT_TRUE(anuleaza);  // the prompt was cancelled: the cursor stays
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmComision")});
    EXPECT_FALSE(w->OK);
    // An empty cell is left without the check.
    d.FerestreModale.clear();
    anuleaza = false;
    g.SetText(r, c, QString());
    w->ParasesteCelula(r, c, r, c + 1, anuleaza);
    EXPECT_FALSE(anuleaza);
    EXPECT_TRUE(d.FerestreModale.isEmpty());
}

// A client quantity typed and saved by a click, without leaving the cell: the
// commission check of leaving the cell runs first, and its cancelled prompt keeps the
// cursor there and the sheet unsaved.
TEST_F(FrmDesfasuratorTest, AQuantityTypedAndSavedByAClickIsCheckedAsIfTheCellWereLeft)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    w->txtNrDesf->setText(QStringLiteral("D1"));
    ASSERT_TRUE(Activa(*w));
    ::Grid &g = *w->Grid;
    int c = LeftCell;
    while (c < g.Coloane() && g.Text(1, c) != QStringLiteral("12")) ++c;
    const int r = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
    ASSERT_GE(r, TopCell);
    ClicPeCelula(g, r, c);
    TasteazaInGrid(g, QStringLiteral("9"));
    d.Mesaje.clear();
    d.FerestreModale.clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmComision")});
    // The check's own message; the save did not even ask.
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Clientul P-D nu are definit comisionul pentru publicatia Ziarul.")});
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Desfasuratoare"))), 0);
    EXPECT_EQ(g.RandActiv(), r);
    EXPECT_EQ(g.ColoanaActiva(), c);
    EXPECT_EQ(g.Text(r, c), QStringLiteral("9"));
    Inchide(*w);
}

TEST_F(FrmDesfasuratorTest, IssuesFromStockAreAppendedOnceAsLastRows)
{
    Linie(90, 2, 2, 87, "", 1, 4);  // an older issue still in the depot
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int randuri = g.Randuri();
    std::vector<PublicatieStoc> selectie(2);
    selectie[0].PublicatieID = 1;  // Gazeta 123: on the sheet already
    selectie[0].Nr = 123;
    selectie[1].PublicatieID = 2;
    selectie[1].Nr = 87;
    EXPECT_EQ(w->AdaugaDinStoc(selectie), 1) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(g.Randuri(), randuri + 1);
    EXPECT_EQ(g.Text(randuri, ColPublicatie), QStringLiteral("Ziarul"));
    EXPECT_EQ(g.Text(randuri, ColNr), QStringLiteral("87"));
    EXPECT_EQ(g.Text(randuri, ColStocAnterior(g.Coloane())), QStringLiteral("4"));
}

// A row added from stock after a save is part of the next save, with what was typed
// into it.
TEST_F(FrmDesfasuratorTest, ARowAddedFromStockAfterASaveIsSavedByTheNextOne)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    Linie(90, 2, 2, 87, "", 1, 4);  // an older issue still in the depot
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ASSERT_GE(r, TopCell);
    g.SetText(r, LeftCell, QStringLiteral("2"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    ASSERT_TRUE(Salveaza(*w));

    const int nou = g.Randuri();
    ASSERT_EQ(w->AdaugaDinStoc(Stoc87()), 1) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    // The standing orders it brought (more than the 4 in stock) give way to 3 copies.
    NumaiPrimulPunct(g, nou, QStringLiteral("3"));
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PublicatieID = 2 AND Nr = 87 AND "
                                                 "DesfasuratorID = ?"),
                                  {w->DesfasuratorID})),
              3);
    EXPECT_FALSE(g.Tag(nou, LeftCell).isEmpty());
    Inchide(*w);
}

// A receipt line with an empty VAT rate: the sheet made after it counts its copies
// received (its rate read as 0 matches the row's) and saves them given out.
TEST_F(FrmDesfasuratorTest, AReceiptLineWithAnEmptyRateCountsItsCopiesAndSaves)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    Exec("UPDATE DetaliiPublicatie SET TVA = NULL WHERE IntrariID = 70");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
    ASSERT_GE(r, TopCell);
    // The 10 received less point 12's Monday order of 6.
    EXPECT_EQ(g.Text(r, ColStocCurent(g.Coloane())), QStringLiteral("4"));
    NumaiPrimulPunct(g, r, QStringLiteral("10"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    ASSERT_TRUE(Salveaza(*w)) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT SUM(Cantitate) FROM PunctPublicatie WHERE PublicatieID = 2 AND Nr = 88"))), 10);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT TVA FROM PunctPublicatie WHERE PublicatieID = 2 AND Nr = 88"))), 0);
    Inchide(*w);
}

// A row added from stock whose receipt line has an empty VAT rate is saved at 0, the
// receipt's rate, never at its kind's.
TEST_F(FrmDesfasuratorTest, ARowFromStockOfAReceiptWithAnEmptyRateIsSavedAtZero)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    Linie(90, 2, 2, 87, "", 1, 4);
    Exec("UPDATE DetaliiPublicatie SET TVA = NULL WHERE IntrariID = 90");
    Exec("UPDATE TipPublicatii SET CotaTVA = 5 WHERE TipID = (SELECT TipID FROM Publicatii WHERE PublicatieID = 2)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    w->txtNrDesf->setText(QStringLiteral("D1"));
    const int nou = g.Randuri();
    ASSERT_EQ(w->AdaugaDinStoc(Stoc87()), 1) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    NumaiPrimulPunct(g, nou, QStringLiteral("3"));
    ASSERT_TRUE(Salveaza(*w)) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT TVA FROM PunctPublicatie WHERE PublicatieID = 2 AND Nr = 87"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Long(QStringLiteral("TVA")), 0);
    Inchide(*w);
}

TEST_F(FrmDesfasuratorTest, AddFromStockAppendsTheTickedIssuesTheSheetLacksInTheListsOrder)
{
    Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (4, 'Almanah', 5)");
    Linie(90, 2, 2, 87, "", 1, 4);  // older issues still in the depot
    Linie(91, 2, 4, 7, "", 3, 2);
    StocPublicatii::Reconstruieste(bd()); // rows written without a save
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    ASSERT_TRUE(w->cmdAddItemFlex->isEnabled());
    const int randuri = g.Randuri();
    // Almanah 7, Gazeta 123 (on the sheet already) and Ziarul 87 ticked, in name order.
    QStringList listate;
    d.ActiuniModale.push_back([&listate](QDialog &dlg) {
        auto &a = static_cast<frmDesfAdd &>(dlg);
        for (int i = 0; i < a.lvw->Count(); ++i) {
            ElementLista it = a.lvw->Item(i);
            listate << it.Text() + QLatin1Char(' ') + it.SubItem(frmDesfAdd::ColNr) + QLatin1Char('/') + it.SubItem(frmDesfAdd::ColNr2)
                           + QLatin1Char(' ') + it.SubItem(frmDesfAdd::ColStoc) + QLatin1Char('|') + it.SubItem(frmDesfAdd::ColPret);
            const QString cheie = it.Text() + QLatin1Char(' ') + it.SubItem(frmDesfAdd::ColNr) + it.SubItem(frmDesfAdd::ColNr2);
            if (cheie == QStringLiteral("Almanah 7") || cheie == QStringLiteral("Gazeta 123") || cheie == QStringLiteral("Ziarul 87"))
                it.SetChecked(true);
        }
        a.cmdOK->click();
    });
    w->cmdAddItemFlex->click();
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmDesfAdd")});
    EXPECT_EQ(listate, (QStringList{"Almanah 7/ 2|3.00", "Carte 0/ 1|30.00", "Gazeta 123/ 18|2.50", "Gazeta 123/A 4|2.50",
                                    "Ziarul 87/ 4|1.00", "Ziarul 88/ 10|1.00"}));
    EXPECT_TRUE(w->OK);
    ASSERT_EQ(w->SelectieStoc.size(), 2u);
    ASSERT_EQ(g.Randuri(), randuri + 2) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g.Text(randuri, ColPublicatie), QStringLiteral("Almanah"));
    EXPECT_EQ(g.Text(randuri, ColPret), QStringLiteral("3.00"));
    EXPECT_EQ(g.Text(randuri, ColStocAnterior(g.Coloane())), QStringLiteral("2"));
    EXPECT_EQ(g.Text(randuri + 1, ColPublicatie), QStringLiteral("Ziarul"));
    EXPECT_EQ(g.Text(randuri + 1, ColNr), QStringLiteral("87"));
    EXPECT_FALSE(w->Salvat);  // the new rows wait for the save

    // Ticking only issues the sheet shows, Cancel, or nothing ticked: OK false, no row.
    for (int cale = 0; cale < 3; ++cale) {
        SCOPED_TRACE(cale);
        w->OK = true;  // left over from the commission prompt
        d.ActiuniModale.push_back([cale](QDialog &dlg) {
            auto &a = static_cast<frmDesfAdd &>(dlg);
            if (cale == 0)
                for (int i = 0; i < a.lvw->Count(); ++i)
                    if (a.lvw->Item(i).Text() == QStringLiteral("Almanah")) a.lvw->Item(i).SetChecked(true);
            if (cale == 1) {
                a.lvw->Item(0).SetChecked(true);
                a.cmdCancel->click();
            } else {
                a.cmdOK->click();
            }
        });
        w->cmdAddItemFlex->click();
        EXPECT_FALSE(w->OK);
        EXPECT_EQ(g.Randuri(), randuri + 2);
    }
}

TEST_F(FrmDesfasuratorTest, AnEditShowsTheCommandsAndMarksTheSheetChanged)
{
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    ASSERT_TRUE(w->Salvat);
    w->AscundeComenzi(true);
    ASSERT_FALSE(w->cmdSave->isVisibleTo(w.get()));
    ASSERT_TRUE(g.SimuleazaScriere(TopCell, LeftCell, QStringLiteral("3")));
    EXPECT_FALSE(w->Salvat);
    for (QWidget *c : std::initializer_list<QWidget *>{w->cmdSave, w->cmdPrint, w->cmdAddItemFlex, w->picJos, w->txtNrDesf})
        EXPECT_TRUE(c->isVisibleTo(w.get())) << c->objectName().toStdString();
    EXPECT_FALSE(w->cmdRefresh->isVisibleTo(w.get()));  // never on a new sheet
}

TEST_F(FrmDesfasuratorTest, CopyAndPasteGoThroughTheClipboardAndPasteRecomputesTheRow)
{
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ASSERT_GE(r, TopCell);
    ASSERT_TRUE(w->cmdCopy->isEnabled());
    ASSERT_TRUE(w->cmdPaste->isEnabled());
    g.SelecteazaDomeniu(r, ColPublicatie, r, ColTip);
    w->cmdCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("Gazeta\tALE"));

    // Letters are refused by a point cell; the number lands and the row's total follows.
    QGuiApplication::clipboard()->setText(QStringLiteral("4\tx"));
    g.SetCelulaCurenta(r, LeftCell);
    w->cmdPaste->click();
    EXPECT_EQ(g.Text(r, LeftCell), QStringLiteral("4"));
    EXPECT_EQ(g.Text(r, LeftCell + 1), QString());
    EXPECT_EQ(g.Text(r, ColTotal(g.Coloane())), QStringLiteral("4"));
    EXPECT_EQ(g.Text(r, ColStocCurent(g.Coloane())), QStringLiteral("14"));
    EXPECT_FALSE(w->Salvat);
}

TEST_F(FrmDesfasuratorTest, FreezeKeepsTheHeaderRowsAndIssueColumnsInView)
{
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    ASSERT_TRUE(w->chkFreeze->isEnabled());
    g.SetCelulaCurenta(TopCell + 1, LeftCell);  // a yellow row
    ASSERT_EQ(g.CuloareFundal(TopCell + 1, ColNr), QColor(255, 255, 0));
    g.SetCuloareFundal(TopCell, ColPublicatie, QColor(1, 2, 3));
    w->chkFreeze->click();
    EXPECT_EQ(g.ColoaneInghetate(), 8);
    EXPECT_EQ(g.RanduriInghetate(), 7);
    for (int r = TopCell; r < g.Randuri(); ++r)
        for (int c = 2; c <= 7; ++c) EXPECT_EQ(g.CuloareFundal(r, c), QColor(255, 255, 255)) << r << ',' << c;
    EXPECT_EQ(g.CuloareFundal(TopCell + 1, LeftCell), QColor(255, 255, 0));  // beyond column 7 as it was
    w->chkFreeze->click();
    EXPECT_EQ(g.ColoaneInghetate(), 1);
    EXPECT_EQ(g.RanduriInghetate(), 1);
}

// Records, at the moment a grid prints, how it falls onto pages and its print lines.
class TiparireFoaie : public TiparireInregistrata {
public:
    explicit TiparireFoaie(::Grid &g) : m_g(g) { DeseneazaImagini = false; }
    struct Stare {
        QVector<::Grid::PaginaTiparita> Pagini;
        QString Antet;
        int RanduriTitlu = 0;
        int MargineSus = 0, MargineStanga = 0, MargineIntreTitluri = 0;  // the cell (2, 2)
        int MargineTitluDreapta = 0, MargineTitluJos = 0;               // (4, 3), (6, 3)
        int MargineIntreRanduri = 0, MargineDateStanga = 0, MargineDateJos = 0;
    };
    std::vector<Stare> Stari;
    bool Tipareste(const LucrareTiparire &l) override { return Retine() && TiparireInregistrata::Tipareste(l); }
    bool Previzualizeaza(const LucrareTiparire &l, int zoom) override
    {
        return Retine() && TiparireInregistrata::Previzualizeaza(l, zoom);
    }

private:
    bool Retine()
    {
        Stare s;
        s.Pagini = m_g.Paginare();
        s.Antet = m_g.Pagina().Antet;
        s.RanduriTitlu = m_g.Pagina().RanduriTitlu;
        s.MargineSus = m_g.StilMargine(2, 2, ::Grid::Sus);
        s.MargineStanga = m_g.StilMargine(2, 2, ::Grid::Stanga);
        // A line between two rows is the upper cell's bottom edge, between two columns
        // the left cell's right edge.
        s.MargineIntreTitluri = m_g.StilMargine(2, 2, ::Grid::Jos);
        s.MargineTitluDreapta = m_g.StilMargine(4, 3, ::Grid::Dreapta);
        s.MargineTitluJos = m_g.StilMargine(TopCell - 1, 3, ::Grid::Jos);
        s.MargineIntreRanduri = m_g.StilMargine(TopCell, 3, ::Grid::Jos);
        s.MargineDateStanga = m_g.StilMargine(TopCell + 1, 2, ::Grid::Stanga);
        s.MargineDateJos = m_g.StilMargine(m_g.Randuri() - 1, 3, ::Grid::Jos);
        Stari.push_back(s);
        return true;
    }
    ::Grid &m_g;
};

bool FaraChenare(const ::Grid &g)
{
    for (int r = 0; r < g.Randuri(); ++r)
        for (int c = 0; c < g.Coloane(); ++c)
            for (int m = ::Grid::Stanga; m <= ::Grid::Jos; ++m)
                if (g.StilMargine(r, c, m) != ::Grid::FaraLinie) return false;
    return true;
}

TEST_F(FrmDesfasuratorTest, ThePrintedSheetShowsEveryNameWholeAndQuantitiesUngrouped)
{
    Exec("INSERT INTO DateFirma (Denumire) VALUES ('Firma')");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const QStringList nume = NumeLungiPublicatii();
    for (int i = 0; i < 24; ++i) {
        const int r = g.AdaugaRand(QStringLiteral("\t") + nume[i % nume.size()]);
        g.SetText(r, LeftCell, QStringLiteral("1999"));
    }
    TiparireInregistrata tip;
    tip.DeseneazaImagini = !qEnvironmentVariableIsEmpty("ZARN_CAPTURI");
    std::vector<LucrareDesenata> lucrari;
    InregistreazaTexte(tip, lucrari);
    w->cmdPrint->click();
    if (tip.DeseneazaImagini)
        for (size_t i = 0; i < tip.Lucrari.back().Imagini.size(); ++i)
            tip.Lucrari.back().Imagini[i].save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/foaie%1.png").arg(i + 1));
    ASSERT_EQ(lucrari.size(), 1u);
    QString toate;
    for (size_t p = 0; p < lucrari[0].Pagini.size(); ++p) toate += lucrari[0].Text(int(p)).simplified() + u' ';
    for (const QString &n : nume) EXPECT_EQ(toate.count(n), 4) << n.toStdString();
    EXPECT_EQ(toate.count(QStringLiteral("1999")), 24);
    EXPECT_FALSE(toate.contains(QStringLiteral("1,999")));
    // Every line of a name within its column on paper: wrapped, not cut by the cell.
    EXPECT_LE(LatimeMaximaBucati(lucrari[0], nume), g.LatimeColoana(ColPublicatie) * g.ScaraTiparire());
    // On the screen a row keeps its one line.
    EXPECT_EQ(g.InaltimeRand(TopCell + 1), g.InaltimeRand(TopCell + 2));
}

TEST_F(FrmDesfasuratorTest, ThePrintoutHasItsHeaderTitleRowsAndLinesAndLeavesNoLinesOnScreen)
{
    Exec("INSERT INTO DateFirma (Denumire) VALUES ('Firma')");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int c = g.Coloane();
    for (int i = 0; i < 80; ++i) g.AdaugaRand(QStringLiteral("\tRand %1").arg(i));  // several pages
    TiparireFoaie tip(g);
    ASSERT_TRUE(w->cmdPrint->isEnabled());
    const int latStocCurent = g.LatimeColoana(ColStocCurent(c));
    const int latStocAnterior = g.LatimeColoana(ColStocAnterior(c));
    const int latDataRetur = g.LatimeColoana(ColDataRetur);
    EXPECT_GE(latDataRetur, 70);
    EXPECT_GE(latStocCurent, 33);
    EXPECT_GE(latStocAnterior, 33);
    w->cmdPrint->click();
    ASSERT_EQ(tip.Lucrari.size(), 1u);
    EXPECT_EQ(tip.Lucrari[0].Mod, TiparireInregistrata::Directa);
    EXPECT_EQ(tip.Lucrari[0].Hartie.id(), QPageSize::A4);
    EXPECT_EQ(tip.Lucrari[0].Orientare, QPageLayout::Landscape);
    ASSERT_EQ(tip.Stari.size(), 1u);
    const TiparireFoaie::Stare &s = tip.Stari[0];
    EXPECT_EQ(s.Antet, QStringLiteral(" DESFASURATOR: Firma, Traseu: Traseu 1"));
    EXPECT_EQ(s.RanduriTitlu, 6);
    ASSERT_GT(s.Pagini.size(), 1);
    for (const ::Grid::PaginaTiparita &p : s.Pagini) {
        // Row 1 (the point keys) is hidden; rows 2 to 6 head every page.
        EXPECT_EQ(p.Randuri.mid(0, 5), (QVector<int>{2, 3, 4, 5, 6}));
        for (int col : {ColStocAnterior(c), ColStocCurent(c), int(ColDataRetur), int(ColPublicatieID)}) EXPECT_FALSE(p.Coloane.contains(col)) << col;
    }
    EXPECT_TRUE(s.Pagini[0].Coloane.contains(LeftCell));
    EXPECT_TRUE(s.Pagini[0].Coloane.contains(ColTotal(c)));
    EXPECT_EQ(s.MargineSus, ::Grid::LinieGroasa);
    EXPECT_EQ(s.MargineStanga, ::Grid::LinieGroasa);
    EXPECT_EQ(s.MargineIntreTitluri, ::Grid::FaraLinie);
    EXPECT_EQ(s.MargineTitluDreapta, ::Grid::LinieGroasa);
    EXPECT_EQ(s.MargineTitluJos, ::Grid::LinieGroasa);
    EXPECT_EQ(s.MargineIntreRanduri, ::Grid::LinieSubtire);
    EXPECT_EQ(s.MargineDateStanga, ::Grid::LinieGroasa);
    EXPECT_EQ(s.MargineDateJos, ::Grid::LinieGroasa);
    // Afterwards: no line on screen; the return date and the stock columns as wide as
    // before.
    EXPECT_TRUE(FaraChenare(g));
    EXPECT_EQ(g.LatimeColoana(ColDataRetur), latDataRetur);
    EXPECT_EQ(g.LatimeColoana(ColStocCurent(c)), latStocCurent);
    EXPECT_EQ(g.LatimeColoana(ColStocAnterior(c)), latStocAnterior);

    // "Portret" and the preview at 100.
    w->chkOrientare->setChecked(true);
    w->cmdPrintPreview->click();
    ASSERT_EQ(tip.Lucrari.size(), 2u);
    EXPECT_EQ(tip.Lucrari[1].Mod, TiparireInregistrata::Previzualizare);
    EXPECT_EQ(tip.Lucrari[1].Zoom, 100);
    EXPECT_EQ(tip.Lucrari[1].Orientare, QPageLayout::Portrait);
    EXPECT_TRUE(FaraChenare(g));
}

// "Data Retur" hidden by the settings (LatDRetur 0) stays hidden after every way of
// printing the sheet: the grid looks the same as before.
TEST_F(FrmDesfasuratorTest, AHiddenReturnDateStaysHiddenAfterAPreviewOrAPrint)
{
    Globale::LatDRetur = 0;
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    ASSERT_EQ(g.LatimeColoana(ColDataRetur), 0);
    TiparireFoaie tip(g);
    d.RaspunsuriInput = {QStringLiteral("1")};
    for (QPushButton *b : {w->cmdPrintPreview, w->cmdPrint, w->cmdPagini}) {
        b->click();
        EXPECT_EQ(g.LatimeColoana(ColDataRetur), 0) << b->text().toStdString();
    }
    EXPECT_EQ(tip.Lucrari.size(), 3u);
}

TEST_F(FrmDesfasuratorTest, OnePagePrintsOnlyForAWholePageNumberWithoutTheFirstPoint)
{
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    for (int i = 0; i < 120; ++i) g.AdaugaRand(QStringLiteral("\tRand %1").arg(i));
    TiparireFoaie tip(g);
    const int latDataRetur = g.LatimeColoana(ColDataRetur);
    // 0, empty, text, Cancel, beyond 255, a fraction: nothing printed, nothing changed.
    for (const QString &raspuns : {QStringLiteral("0"), QStringLiteral(""), QStringLiteral("abc"), QString(), QStringLiteral("256"),
                                   QStringLiteral("2.5"), QStringLiteral("-3")}) {
        d.RaspunsuriInput = {raspuns};
        w->cmdPagini->click();
        EXPECT_TRUE(tip.Lucrari.empty()) << raspuns.toStdString();
    }
    EXPECT_EQ(g.LatimeColoana(LeftCell), 40);
    EXPECT_EQ(d.Intrebari.value(0), QStringLiteral("Scrie numarul paginii pe care vrei sa o tiparesti:"));

    d.RaspunsuriInput = {QStringLiteral("3")};
    w->cmdPagini->click();
    ASSERT_EQ(tip.Lucrari.size(), 1u);
    EXPECT_EQ(tip.Lucrari[0].Pagini, QList<int>{2});
    ASSERT_EQ(tip.Stari.size(), 1u);
    for (const ::Grid::PaginaTiparita &p : tip.Stari[0].Pagini) EXPECT_FALSE(p.Coloane.contains(LeftCell));
    EXPECT_TRUE(tip.Stari[0].Pagini[0].Coloane.contains(LeftCell + 1));
    EXPECT_EQ(g.LatimeColoana(LeftCell), 45);
    EXPECT_EQ(g.LatimeColoana(ColDataRetur), latDataRetur);
    EXPECT_TRUE(FaraChenare(g));
}

TEST_F(FrmDesfasuratorTest, TheRowEnteredIsYellowAndTheRowLeftWhite)
{
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    ASSERT_GT(g.Randuri(), TopCell + 1);
    const int c = g.Coloane();
    g.SetCelulaCurenta(TopCell, LeftCell);
    EXPECT_EQ(g.CuloareFundal(TopCell, 1), QColor(255, 255, 0));
    EXPECT_EQ(g.CuloareFundal(TopCell, ColTotal(c)), QColor(255, 255, 0));
    g.SetCelulaCurenta(TopCell + 1, LeftCell);
    EXPECT_EQ(g.CuloareFundal(TopCell + 1, 2), QColor(255, 255, 0));
    EXPECT_EQ(g.CuloareFundal(TopCell, 1), QColor(255, 255, 255));
    // The stock colours stay.
    EXPECT_NE(g.CuloareFundal(TopCell, ColStocCurent(c)), QColor(255, 255, 0));
}

TEST_F(FrmDesfasuratorTest, TheExportProposesTheSheetsDateInTheSheetFolder)
{
    auto w = Deschide(1);
    d.FisiereSalvate = {QString()}; // cancelled: nothing, no message
    w->cmdExport->click();
    ASSERT_EQ(d.CereriSalvare.size(), 1u);
    EXPECT_EQ(d.CereriSalvare[0].NumeFisier, QStringLiteral("5") + Globale::NumeLuna[2] + QStringLiteral("2007.xlsx"));
    EXPECT_TRUE(QDir::cleanPath(d.CereriSalvare[0].Dosar).endsWith(QStringLiteral("/Desfasurator")))
        << d.CereriSalvare[0].Dosar.toStdString();
    EXPECT_TRUE(d.TexteMesaje().isEmpty());
}

} // namespace

TEST_F(FrmDesfasuratorTest, NewSheetFromTheEstimatedReceipt)
{
    auto w = Deschide(1);
    const ::Grid &g = *w->Grid;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Desfasurator: Creare - Ziare; Traseu 1"));
    EXPECT_EQ(w->datData->Text(), QStringLiteral("05.03.2007"));
    EXPECT_EQ(w->DataLucru, kZiDesf);
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->Incarcat);
    EXPECT_TRUE(w->Salvat);

    // Five points: columns 8 to 12 in Ordonare order, then the trailing columns.
    ASSERT_EQ(g.Coloane(), 17);
    const QStringList puncte = {"15", "14", "13", "12", "11"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.Text(1, LeftCell + i), puncte[i]);
        EXPECT_EQ(g.Text(0, LeftCell + i), g.Text(2, LeftCell + i));
    }
    EXPECT_EQ(g.Text(0, 8), QStringLiteral("P-A"));                 // short codes by default
    // A point without a width: 10 pixels, widened to show its name whole.
    EXPECT_GE(g.LatimeColoana(12), 10);
    EXPECT_LE(LatimeTextGrid(g, 0, 12), g.LatimeColoana(12) - 6);
    EXPECT_EQ(g.LatimeColoana(8), 40);
    EXPECT_EQ(g.Text(2, 14), QStringLiteral("TOTAL"));
    EXPECT_EQ(g.Text(2, 15), QStringLiteral("STOC CURENT"));
    EXPECT_EQ(g.Text(2, 16), QStringLiteral("STOC ANTERIOR"));
    EXPECT_EQ(g.Text(2, 13), QString());
    EXPECT_EQ(g.InaltimeRand(1), 0);
    EXPECT_EQ(g.Text(2, ColPublicatie), QStringLiteral("ZIUA: ") + w->datData->NumeZi());
    EXPECT_EQ(g.Text(3, ColPublicatie), QStringLiteral("DATA: 05.03.2007"));
    EXPECT_EQ(g.Text(5, ColCant), QStringLiteral("CANT"));
    EXPECT_TRUE(g.EsteBlocata(TopCell, ColPublicatieID));
    EXPECT_TRUE(g.EsteBlocata(TopCell, 14));
    EXPECT_EQ(g.DomeniuUnit(4, 9), (::Grid::Selectie{2, 9, 6, 9}));

    // One row per issue, price and VAT, by name: Carte, Gazeta 123, Gazeta 123/A, Ziarul.
    ASSERT_EQ(g.Randuri(), TopCell + 4);
    EXPECT_EQ(g.Text(7, ColPublicatie), QStringLiteral("Carte"));
    EXPECT_EQ(g.Text(7, ColNr), QString());
    EXPECT_EQ(g.Text(7, ColDataRetur), QString());
    const int gazeta = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ASSERT_EQ(gazeta, 8);
    EXPECT_EQ(g.Tag(gazeta, ColPublicatieID), QStringLiteral("41,57"));
    EXPECT_EQ(g.Text(gazeta, ColPublicatieID), QStringLiteral("1"));
    EXPECT_EQ(g.Text(gazeta, ColTip), QStringLiteral("ALE"));
    EXPECT_EQ(g.Text(gazeta, ColPret), QStringLiteral("2.50"));
    EXPECT_EQ(g.Text(gazeta, ColCant), QStringLiteral("13"));
    EXPECT_EQ(g.Text(gazeta, ColDataRetur), QStringLiteral("04.04.2007"));
    EXPECT_EQ(g.Text(gazeta, 16), QStringLiteral("5"));
    EXPECT_EQ(g.Text(gazeta, 14), QStringLiteral("0"));
    EXPECT_EQ(g.Text(gazeta, 15), QStringLiteral("18"));
    EXPECT_EQ(g.CuloareFundal(gazeta, 15), Albastru());
    EXPECT_EQ(Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123/A")), 9);
    // Ziarul: Monday's order of point 12 (column 11), return on Wednesday.
    EXPECT_EQ(g.Text(10, ColPublicatie), QStringLiteral("Ziarul"));
    EXPECT_EQ(g.Text(10, 11), QStringLiteral("6"));
    EXPECT_EQ(g.Text(10, ColDataRetur), QStringLiteral("07.03.2007"));
    EXPECT_EQ(g.Text(10, 14), QStringLiteral("6"));
    EXPECT_EQ(g.Text(10, 15), QStringLiteral("4"));
    // The summary shows the row computed last.
    EXPECT_EQ(w->lblIntrare->text(), QStringLiteral("10"));
    EXPECT_EQ(w->lblTotal->text(), QStringLiteral("6"));
    EXPECT_EQ(w->lblStocCurent->text(), QStringLiteral("4"));

    // What can be used: a new sheet never offers "Ordonare"; its cells take typing.
    EXPECT_FALSE(w->cmdRefresh->isVisibleTo(w.get()));
    EXPECT_TRUE(w->cmdSave->isVisibleTo(w.get()));
    EXPECT_TRUE(w->picJos->isVisibleTo(w.get()));
    EXPECT_FALSE(g.DoarCitire());
    EXPECT_EQ(w->txtComision[0]->toolTip(), QStringLiteral("Pentru salvarea comisionului tastati valoarea si ENTER."));
    EXPECT_EQ(w->txtComision[1]->toolTip(), QStringLiteral("Pentru salvarea cotei de retur tastati valoarea si ENTER."));

    // Closing an unchanged sheet asks nothing and forgets the sheet.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(d.Intrebari.isEmpty());
    EXPECT_FALSE(w->Incarcat);
    EXPECT_EQ(w->ReceptieDesf, 0);
}

// The opening writes each row's "TOTAL" and "STOC CURENT" from the figures it has just
// read: the same as the row's cells give when read back, in either mode, for a name
// holding a tab (its fields move as a tab-separated text moves them), an issue sold at
// two prices (each row gets the issue's lines), a negative price and a quantity beyond
// 32 bits; the summary shows the last row.
TEST_F(FrmDesfasuratorTest, TheStockWrittenAtOpeningIsWhatTheRowsCellsGive)
{
    Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (4, 'Revista\tcu tab', 5)");
    Linie(90, 1, 4, 7, "", 3, 2);
    Linie(91, 1, 2, 88, "", -1, 4);
    Exec("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (2, 13, 0, 2, 9)");
    // The saved sheet (the date then refuses a new one: it is made after the first opening).
    auto salvata = [&] {
        FisierVechiStocNegativ vechi(bd());  // an older file's sheet, giving out more than came
        Exec("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (6, 'D6', '2007-03-05', 1, 1)");
        LinieDesf(1, 6, 1, 123, "", 2.5, 12, 0, 4);
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Pret, TVA, "
                                    "Cantitate, Data) VALUES (2, 6, 1, 123, '', 15, 0, 2.5, 5, 3000000000, ?)"),
                     {kZiDesf});
        LinieDesf(3, 6, 2, 88, "", 1, 13, 0, 2);
        LinieDesf(4, 6, 2, 88, "", -1, 14, 0, 5);
        LinieDesf(5, 6, 4, 7, "", 3, 11, 0, 1);
    };
    for (quint8 mod : {quint8(1), quint8(2)}) {
        SCOPED_TRACE(mod);
        if (mod == 2) salvata();
        d.Mesaje.clear();
        auto w = Deschide(mod, mod == 1 ? 1 : 6);
        ::Grid &g = *w->Grid;
        const int c = g.Coloane();
        ASSERT_GT(g.Randuri(), TopCell + 2);
        QStringList scrise, citite;
        for (int r = TopCell; r < g.Randuri(); ++r)
            scrise << g.Text(r, ColTotal(c)) + QLatin1Char('|') + g.Text(r, ColStocCurent(c)) + QLatin1Char('|') +
                          g.CuloareFundal(r, ColStocCurent(c)).name();
        StocRand ultim;
        for (int r = TopCell; r < g.Randuri(); ++r) {
            ultim = CalculeazaStocRand(g, r);
            citite << g.Text(r, ColTotal(c)) + QLatin1Char('|') + g.Text(r, ColStocCurent(c)) + QLatin1Char('|') +
                          g.CuloareFundal(r, ColStocCurent(c)).name();
        }
        EXPECT_EQ(scrise, citite);
        EXPECT_EQ(w->lblTotal->text(), QString::number(ultim.Distribuit));
        EXPECT_EQ(w->lblStocCurent->text(), QString::number(ultim.Curent));
        EXPECT_EQ(w->lblStocAnterior->text(), QString::number(ultim.Anterior));
        // The name's tab moved its row's fields one column on, as before.
        int revista = -1;
        for (int r = TopCell; r < g.Randuri(); ++r)
            if (g.Text(r, ColPublicatie) == QStringLiteral("Revista")) revista = r;
        ASSERT_GE(revista, TopCell);
        EXPECT_EQ(g.Text(revista, ColTip), QStringLiteral("cu tab"));
    }
    // The issue at two prices on the saved sheet, each received on the day: each of its
    // rows shows its own price's line only, never the other's.
    auto w = Deschide(2, 6);
    const ::Grid &g = *w->Grid;
    QStringList ziarul;
    for (int r = TopCell; r < g.Randuri(); ++r)
        if (g.Text(r, ColPublicatie) == QStringLiteral("Ziarul"))
            ziarul << g.Text(r, ColPret) + QLatin1Char(':') + g.Text(r, 10) + QLatin1Char(':') + g.Text(r, 9);  // points 13, 14
    EXPECT_EQ(ziarul, (QStringList{QStringLiteral("-1.00::5"), QStringLiteral("1.00:2:")}));
}

TEST_F(FrmDesfasuratorTest, AStoredSheetOfTheTypeRouteAndDateRefusesANewOneUntilAnotherDate)
{
    Exec("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (3, '12', '2007-03-05', 1, 1)");
    // Another route or type does not count.
    Exec("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (4, '13', '2007-03-06', 2, 1)");
    auto w = Deschide(1);
    EXPECT_EQ(d.TexteMesaje(), QStringList{"In data 05.03.2007, pentru tipul Ziare exista Desfasuratorul: 12"});
    EXPECT_EQ(w->Grid->Randuri() <= TopCell ? 0 : w->Grid->Randuri() - TopCell, 0);
    for (QWidget *c : std::initializer_list<QWidget *>{w->cmdSave, w->cmdPrint, w->cmdPrintPreview, w->cmdPagini, w->cmdCopy,
                                                       w->cmdPaste, w->cmdAddItemFlex, w->cmdRemoveItemFlex, w->chkOrientare,
                                                       w->txtNrDesf, w->lblNrDesf, w->cmdExport, w->picJos, w->cmdRefresh})
        EXPECT_FALSE(c->isVisibleTo(w.get())) << c->objectName().toStdString();
    for (QWidget *c : std::initializer_list<QWidget *>{w->datData, w->cmdOK, w->cmdClose, w->Grid})
        EXPECT_TRUE(c->isVisibleTo(w.get()) && c->isEnabled()) << c->objectName().toStdString();

    // Another date and OK: the receipt's rows, dated by the calendar.
    d.Mesaje.clear();
    w->datData->SetData(kZiDesf.addDays(1));
    w->cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(w->DataLucru, kZiDesf.addDays(1));
    EXPECT_EQ(w->Grid->Randuri(), TopCell + 4);
    EXPECT_EQ(w->Grid->Text(3, ColPublicatie), QStringLiteral("DATA: 06.03.2007"));
    EXPECT_TRUE(w->picJos->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Salvat);
    // Back to the stored sheet's date: refused again, the rows cleared.
    w->datData->SetData(kZiDesf);
    w->cmdOK->click();
    EXPECT_EQ(d.TexteMesaje().size(), 1);
    for (int r = 1; r < w->Grid->Randuri(); ++r) EXPECT_EQ(w->Grid->Text(r, ColPublicatie), QString());
}

TEST_F(FrmDesfasuratorTest, SavedSheetShowsItsLinesOncePerIssuePriceAndVat)
{
    {
        FisierVechiStocNegativ vechi(bd());  // an older file's sheets, giving out more than came
        Exec("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (5, 'D5', '2007-03-05', 1, 1)");
        LinieDesf(100, 5, 1, 123, "", 2.5, 15, 9, 4);
        LinieDesf(101, 5, 1, 123, "", 2.5, 13, 0, 2);
        LinieDesf(102, 5, 1, 123, "a", 2.5, 15, 9, 1);   // "a" is not "A": no receipt line
        LinieDesf(103, 5, 2, 88, "", 1, 14, 0, 3);       // two lines of one point
        LinieDesf(104, 5, 2, 88, "", 1, 14, 0, 5);
        LinieDesf(200, 6, 1, 123, "", 2.5, 15, 20, 7);   // another sheet: previous stock
    }
    auto w = Deschide(2, 5);
    const ::Grid &g = *w->Grid;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Desfasurator: Modificare - Ziare; Traseu 1"));
    EXPECT_EQ(w->txtNrDesf->text(), QStringLiteral("D5"));
    EXPECT_EQ(w->ReceptieDesf, 1);
    EXPECT_EQ(d.TexteMesaje(),
              (QStringList{"Eroare: 1\tGazeta\tALE\t123/a\t nu are intrare in AnteReceptie!",
                           "EROARE Quor: 2, Exista mai multe inregistrari in PunctPublicatie pt o data, o publicatie si un punct de "
                           "lucru"}));
    ASSERT_EQ(g.Randuri(), TopCell + 3);

    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ASSERT_GE(r, TopCell);
    EXPECT_EQ(g.Text(r, ColPret), QStringLiteral("2.50"));
    // The receipt lines of the sheet's date that price it; the earlier receipt's 80 does not.
    EXPECT_EQ(g.Tag(r, ColPublicatieID), QStringLiteral("41,57"));
    EXPECT_EQ(g.Text(r, ColCant), QStringLiteral("13"));
    EXPECT_EQ(g.Text(r, ColDataRetur), QString());
    EXPECT_EQ(g.Text(r, 8), QStringLiteral("4"));
    EXPECT_EQ(g.Tag(r, 8), QStringLiteral("100"));
    EXPECT_EQ(g.Text(r, 10), QStringLiteral("2"));
    EXPECT_EQ(g.Tag(r, 10), QStringLiteral("101"));
    EXPECT_EQ(g.Text(r, 9), QString());
    EXPECT_EQ(g.Tag(r, 9), QStringLiteral("0"));
    EXPECT_EQ(g.Tag(1, 8), QStringLiteral("9"));
    // Previous stock: the earlier receipt less the other sheet; its own lines do not count.
    EXPECT_EQ(g.Text(r, 16), QStringLiteral("-2"));
    EXPECT_EQ(g.Text(r, 14), QStringLiteral("6"));
    EXPECT_EQ(g.Text(r, 15), QStringLiteral("5"));

    const int faraIntrare = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123/a"));
    ASSERT_GE(faraIntrare, TopCell);
    EXPECT_EQ(g.Text(faraIntrare, ColPret), QString());
    EXPECT_EQ(g.Tag(faraIntrare, ColPublicatieID), QStringLiteral("0"));
    EXPECT_EQ(g.Text(faraIntrare, ColCant), QStringLiteral("0"));
    const int dublat = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
    ASSERT_GE(dublat, TopCell);
    EXPECT_EQ(g.Text(dublat, 9), QString());
    EXPECT_EQ(g.Tag(dublat, 9), QStringLiteral("0"));

    EXPECT_TRUE(w->cmdRefresh->isVisibleTo(w.get()));
}

TEST_F(FrmDesfasuratorTest, SavedSheetWithoutItsReceiptStillLoads)
{
    Exec("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (5, 'D5', '2007-03-12', 1, 1)");
    LinieDesf(100, 5, 1, 123, "", 2.5, 15, 9, 4);
    f.DataDeTransmis = kZiDesf.addDays(7);
    auto w = Deschide(2, 5);
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Eroare. Exista Desfasurator fara sa existe AnteReceptia"});
    EXPECT_EQ(w->ReceptieDesf, 0);
    ASSERT_EQ(w->Grid->Randuri(), TopCell + 1);
    EXPECT_EQ(w->Grid->Text(TopCell, ColCant), QStringLiteral("0"));
    EXPECT_EQ(w->Grid->Text(TopCell, 8), QStringLiteral("4"));
}

TEST_F(FrmDesfasuratorTest, EmptySheetModeShowsTheRouteWithoutRows)
{
    auto w = Deschide(3);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Desfasurator: Gol; Traseu 1"));
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Desf Gol nefacut inca!!!"});
    EXPECT_EQ(w->Grid->Coloane(), 17);
    EXPECT_EQ(w->Grid->Randuri(), TopCell);
    EXPECT_EQ(w->DataLucru, QDate::currentDate());
}

TEST_F(FrmDesfasuratorTest, FullPointNamesAndARouteWithoutPoints)
{
    Globale::DenPunctDesfasurator = 1;
    auto w = Deschide(1);
    EXPECT_EQ(w->Grid->Text(0, 12), QStringLiteral("Punct Est cu un nume lung"));
    EXPECT_TRUE(w->Grid->Incadrare(2, 12));
    w->close();

    Exec("UPDATE PuncteLucru SET TraseuID = 2 WHERE TraseuID = 1");
    d.Mesaje.clear();
    auto x = Deschide(1);
    EXPECT_TRUE(d.Mesaje.empty());
    ASSERT_EQ(x->Grid->Coloane(), 12);
    EXPECT_EQ(x->Grid->Text(2, 9), QStringLiteral("TOTAL"));
    ASSERT_EQ(x->Grid->Randuri(), TopCell + 4);
    EXPECT_EQ(x->Grid->Text(TopCell + 1, 11), QStringLiteral("5"));   // Gazeta's previous stock, last column
}

TEST_F(FrmDesfasuratorTest, AReceiptWithoutLinesKeepsTheHeader)
{
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'R9', ?, 2)"), {kZiDesf});
    auto w = Deschide(1, 9);
    EXPECT_EQ(d.TexteMesaje(), QStringList{"In Receptia curenta nu exista nici o publicatie in BD."});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Desfasurator: Creare - Reviste; Traseu 1"));
    EXPECT_EQ(w->Grid->Coloane(), 17);
    EXPECT_EQ(w->Grid->Randuri(), TopCell);
}

TEST_F(FrmDesfasuratorTest, AKeyNamingNoRowShowsTheErrorAndOpensNothing)
{
    InregistreazaFerestrele();
    struct Caz {
        quint8 mod;
        int receptie, desf, traseu;
    } cazuri[] = {{1, 999, 0, 1}, {2, 0, 999, 1}, {1, 1, 0, 77}, {3, 0, 0, 77}};
    for (const Caz &c : cazuri) {
        d.Mesaje.clear();
        f.Creare = c.mod;
        f.ReceptieID = c.receptie;
        f.DesfasuratorID = c.desf;
        f.Traseu = c.traseu;
        f.DataDeTransmis = kZiDesf;
        ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmDesfasurator"), f));
        EXPECT_EQ(f.Copil(QStringLiteral("frmDesfasurator")), nullptr) << int(c.mod);
        ASSERT_EQ(d.TexteMesaje().size(), 1);
        EXPECT_TRUE(d.TexteMesaje()[0].startsWith(QStringLiteral("3021 "))) << d.TexteMesaje()[0].toStdString();
        EXPECT_TRUE(d.TexteMesaje()[0].endsWith(QStringLiteral(" frmDesfasurator")));
    }
}

TEST_F(FrmDesfasuratorTest, OpenedOnceAsAWorkingWindowFromTheMainWindow)
{
    InregistreazaFerestrele();
    f.Creare = 1;
    f.Traseu = 1;
    f.ReceptieID = 1;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmDesfasurator"), f));
    auto *w = qobject_cast<frmDesfasurator *>(f.Copil(QStringLiteral("frmDesfasurator")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Grid->Randuri(), TopCell + 4);
    // A second command only brings it forward with the sheet it holds.
    f.Creare = 3;
    RegistruFerestre::Deschide(QStringLiteral("frmDesfasurator"), f);
    EXPECT_EQ(f.AduseInFata, 1);
    EXPECT_EQ(w->ModDesf, 1);
    w->close();
}

TEST_F(FrmDesfasuratorTest, TheMainWindowsSheetCommandsOpenIt)
{
    Exec("INSERT INTO DateFirma (Denumire) VALUES ('Firma')");
    const QDate azi = QDate::currentDate();
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (7, 'R7', ?, 1)"), {azi});
    bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, "
                                "CantitateSuma, Data) VALUES (90, 7, 1, 5, '', 2, 5, 8, ?)"),
                 {azi});
    bd().Execute(QStringLiteral("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (5, 'D5', ?, 1, 1)"),
                 {azi.addDays(-1)});
    mdiZarn m;
    EXPECT_TRUE(m.mnuCreare->isEnabled());
    EXPECT_TRUE(m.cmdAdd->isEnabled());
    EXPECT_TRUE(m.cmdEdit->isEnabled());
    EXPECT_FALSE(m.mnuDesfNou->isVisible());
    auto deschis = [&m] { return qobject_cast<frmDesfasurator *>(m.Copil(QStringLiteral("frmDesfasurator"))); };

    // "Add": the selected receipt, the route chosen in the chooser.
    ASSERT_GT(m.lvwReceptii->Count(), 0);
    m.lvwReceptii->Select(0);
    d.ActiuniModale.push_back([](QDialog &dlg) {
        auto &alegere = static_cast<frmDesfas &>(dlg);
        alegere.lstTipDesf->setCurrentRow(0);
        alegere.cmdOK->click();
    });
    m.cmdAdd->click();
    frmDesfasurator *w = deschis();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ModDesf, 1);
    EXPECT_EQ(w->ReceptieDesf, 7);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Desfasurator: Creare - Ziare; Traseu 1"));
    EXPECT_EQ(w->Grid->Randuri(), TopCell + 1);
    // "Iesire din Desfasurator" closes the working window, frame and all.
    w->cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(deschis(), nullptr);

    // "Edit", a double click and Enter on the sheet list: the saved sheet.
    ASSERT_GT(m.lvwDesfasuratoare->Count(), 0);
    m.lvwDesfasuratoare->Select(0);
    for (int cale = 0; cale < 3; ++cale) {
        SCOPED_TRACE(cale);
        if (cale == 0) m.cmdEdit->click();
        else if (cale == 1) emit m.lvwDesfasuratoare->DblClick();
        else emit m.lvwDesfasuratoare->EnterApasat();
        frmDesfasurator *x = deschis();
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->ModDesf, 2);
        EXPECT_EQ(x->DesfasuratorID, 5);
        EXPECT_EQ(x->txtNrDesf->text(), QStringLiteral("D5"));
        x->cmdClose->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(deschis(), nullptr);
    }
}

TEST_F(FrmDesfasuratorTest, FitsTheScreenAndLooksRight)
{
    auto w = Deschide(1);
    w->resize(1350, 640);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(IncapePeEcran(*w));
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (c->isHidden() || c->parentWidget() == w->Grid || c->parentWidget()->parentWidget() == w->Grid) continue;
        const QRect r(c->mapTo(w.get(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(w->rect().contains(r)) << c->objectName().toStdString();
    }
    const QRect comision(w->txtComision[1]->mapTo(w.get(), QPoint(0, 0)), w->txtComision[1]->size());
    const QRect stoc(w->lblStocAnterior->parentWidget()->mapTo(w.get(), QPoint(0, 0)), w->lblStocAnterior->parentWidget()->size());
    EXPECT_LT(comision.right(), stoc.left());
    const QRect save(w->chkFreeze->mapTo(w.get(), QPoint(0, 0)), w->chkFreeze->size());
    const QRect inchide(w->cmdClose->mapTo(w.get(), QPoint(0, 0)), w->cmdClose->size());
    EXPECT_LT(save.right(), inchide.left());
    EXPECT_GT(w->Grid->height(), 350);
    w->grab().save(QStringLiteral("/tmp/frmDesfasurator.png"));
    w->close();
}

TEST_F(FrmDesfasuratorTest, TabFollowsTheScreen)
{
    auto w = Deschide(1);
    w->resize(1350, 640);
    w->show();
    QApplication::processEvents();
    const QStringList ecran = OrdinePeEcran(w.get());
    ASSERT_GE(ecran.size(), 3);
    // From OK on.
    ASSERT_EQ(ecran.mid(0, 2), (QStringList{"datData", "cmdOK"}));
    // The grid keeps Tab for its cells: the path ends there; the row commands below it
    // are reached by the mouse.
    const int grila = int(ecran.indexOf(QStringLiteral("Grid")));
    ASSERT_GT(grila, 2);
    const QStringList tab = DrumCuTasta(w.get(), w->cmdOK, grila - 1, Qt::Key_Tab);
    EXPECT_EQ(tab, ecran.mid(2, grila - 1)) << ecran.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(tab.last(), QStringLiteral("Grid"));
    w->close();
}

TEST_F(FrmDesfasuratorTest, AfisareAvizeSavesThenShowsTheTextNotesOnlyAfterASuccessfulSave)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    QStringList deschise;
    for (const char *nume : {"frmAvize3", "frmPrintFact"})
        RegistruFerestre::Inregistreaza(QString::fromLatin1(nume), [&deschise, nume](FereastraPrincipala &, int zi) {
            deschise << QString::fromLatin1(nume) + QLatin1Char(' ') + QDate::fromJulianDay(zi).toString(Qt::ISODate);
        });
    const QString zi = kZiDesf.toString(Qt::ISODate);
    auto w = Deschide(1);
    ASSERT_TRUE(w->cmdListAvize->isEnabled());

    // No to the save question right after opening: no text notes, the HTML window still opens.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->cmdListAvize->click();
    EXPECT_EQ(deschise, QStringList{QStringLiteral("frmPrintFact ") + zi});
    EXPECT_EQ(w->DataDeTransmis, kZiDesf);

    // A successful save: the text notes, then the HTML window.
    deschise.clear();
    ::Grid &g = *w->Grid;
    g.SetText(Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123")), LeftCell, QStringLiteral("2"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w->cmdListAvize->click();
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(deschise, (QStringList{QStringLiteral("frmAvize3 ") + zi, QStringLiteral("frmPrintFact ") + zi}));

    // Without the HTML invoice template: its message, no HTML window. (No to the save
    // keeps the last save's success, so the text notes still open.)
    deschise.clear();
    d.Mesaje.clear();
    QFile::remove(Cai::SubProgram(QStringLiteral("acte/factura.html")));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->cmdListAvize->click();
    EXPECT_EQ(deschise, QStringList{QStringLiteral("frmAvize3 ") + zi});
    ASSERT_EQ(d.Mesaje.size(), 2u); // the save question, then the missing template
    EXPECT_TRUE(d.Mesaje[1].Text.startsWith(QStringLiteral("Fisierul factura.html nu a fost gasit in "))) << d.Mesaje[1].Text.toStdString();
    EXPECT_EQ(d.Mesaje[1].Titlu, QStringLiteral("Facturare"));
    for (const char *nume : {"frmAvize3", "frmPrintFact"}) RegistruFerestre::Sterge(QString::fromLatin1(nume));
}

TEST_F(FrmDesfasuratorTest, EveryPointsNameShowsWholeInItsHeadingsWithATooltip)
{
    // Six-letter codes in 38-pixel columns, and, with the full names, names of
    // several words: each shows whole in both heading cells (row 0 and the cell
    // over rows 2 to 6), on the screen and on the page, and the column's tooltip
    // holds the full name.
    Exec("UPDATE PuncteLucru SET Width = 38");
    Exec("UPDATE PuncteLucru SET DenScurta = 'CHGARA', DenPunct = 'Chiosc Gara de Nord intrarea principala' WHERE PunctID = 15");
    Exec("UPDATE PuncteLucru SET DenScurta = 'LIBRAR', DenPunct = 'Libraria Universitatii' WHERE PunctID = 14");
    for (int complet : {0, 1}) {
        Globale::DenPunctDesfasurator = complet;
        auto w = Deschide(1);
        w->resize(1300, 700);
        w->show();
        const ::Grid &g = *w->Grid;
        ASSERT_EQ(g.Coloane(), 17);
        EXPECT_EQ(g.Text(0, 8), complet ? QStringLiteral("Chiosc Gara de Nord intrarea principala") : QStringLiteral("CHGARA"));
        int bloc = 0;
        for (int r = 2; r < TopCell; ++r) bloc += g.InaltimeRand(r);
        for (int c = LeftCell; c < LeftCell + 5; ++c) {
            const QString nume = g.Text(0, c);
            EXPECT_LE(LatimeTextGrid(g, 0, c), g.LatimeColoana(c) - 6) << complet << " " << nume.toStdString();
            EXPECT_LE(LatimeTextGrid(g, 2, c), g.LatimeColoana(c) - 6) << complet << " " << nume.toStdString();
            EXPECT_LE(g.InaltimeNecesara(0, c), g.InaltimeRand(0)) << complet << " " << nume.toStdString();
            EXPECT_LE(g.InaltimeNecesara(2, c), bloc) << complet << " " << nume.toStdString();
            EXPECT_EQ(g.IndiciuColoana(c), nume);
        }
        EXPECT_GE(g.LatimeColoana(9), 38); // no point narrower than set
        if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
            w->grab().save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/desfasurator_puncte_%1.png").arg(complet));
        w->close();
    }
}

// --- What a clerk changes after a save reaches the next save -----------------------------

namespace {
int ColoanaPunctului(const ::Grid &g, const QString &punct)
{
    for (int c = LeftCell; c < g.Coloane(); ++c)
        if (g.Text(1, c).trimmed() == punct) return c;
    return -1;
}
} // namespace

// The commission typed in the box (and ENTER) for a client cell whose line a save
// already wrote: the next save writes the line with the new commission, as every save
// compared the whole line with the client's terms before.
TEST_F(FrmDesfasuratorTest, CommissionBoxAfterASaveReachesTheLineOnTheNextSave)
{
    SablonCote::Scrie(bd(), SablonCote::Proprietar::Client, 12, 1, 10.0, 80.0);
    int r = 0, c = 0;
    auto w = SalvataOData(r, c, QStringLiteral("12"));
    ::Grid &g = *w->Grid;
    const QString comision = QStringLiteral("SELECT Comision FROM PunctPublicatie WHERE PunctID = 12 AND PublicatieID = 1 AND Nr2 = ''");
    ASSERT_EQ(VarLong(bd().Scalar(comision)), 10);

    // Typed as a clerk types it: the cell (the box shows its 10), then a double click
    // on the figure in the box, 25 and Enter.
    ASSERT_TRUE(Activa(*w));
    ClicPeCelula(g, r, c);
    ASSERT_EQ(w->txtComision[0]->text(), QStringLiteral("10"));
    QTest::mouseDClick(w->txtComision[0], Qt::LeftButton, Qt::NoModifier, QPoint(8, w->txtComision[0]->height() / 2));
    QTest::keyClicks(w->txtComision[0], QStringLiteral("25"));
    QTest::keyClick(w->txtComision[0], Qt::Key_Return);
    ASSERT_EQ(SablonCote::PrimeleClientilor(bd(), std::vector<qint64>{1})[1][12].Comision.value_or(-1), 25.0);
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarLong(bd().Scalar(comision)), 25);
    Inchide(*w);
}

// A save that fails in the database after a quantity was typed, then one that goes
// through: the second writes the quantity.
TEST_F(FrmDesfasuratorTest, AFailedSaveThenASaveWritesTheTypedQuantity)
{
    int r = 0, c = 0;
    auto w = SalvataOData(r, c);
    ::Grid &g = *w->Grid;

    g.SetText(r, LeftCell, QStringLiteral("4"));
    g.SetText(r, LeftCell + 1, QStringLiteral("1"));
    Exec("CREATE TEMP TRIGGER nu_scrie BEFORE INSERT ON PunctPublicatie BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    d.Mesaje.clear();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsOK, Mesaj::RaspunsOK};
    w->cmdSave->click();
    ASSERT_FALSE(w->SalvareReusita);
    Exec("DROP TRIGGER nu_scrie");
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 15 AND PublicatieID = 1 AND Nr2 = ''"))), 4);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 14 AND PublicatieID = 1 AND Nr2 = ''"))), 1);
    Inchide(*w);
}

// A line of the saved sheet removed outside the window (another connection): the next
// save writes again what the grid shows.
TEST_F(FrmDesfasuratorTest, ALineRemovedElsewhereAfterASaveIsWrittenAgain)
{
    int r = 0, c = 0;
    auto w = SalvataOData(r, c);
    ::Grid &g = *w->Grid;
    Exec("DELETE FROM PunctPublicatie WHERE PunctID = 15 AND PublicatieID = 1");
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE PunctID = 15 AND PublicatieID = 1 AND Nr2 = ''"))), 1);
    Inchide(*w);
}

// The same commission typed in the box, then "Ordonare" (the sheet read again, every
// cell compared) and a save: the line takes the new commission.
TEST_F(FrmDesfasuratorTest, CommissionBoxThenRefreshThenSaveReachesTheLine)
{
    SablonCote::Scrie(bd(), SablonCote::Proprietar::Client, 12, 1, 10.0, 80.0);
    int r = 0, c = 0;
    auto w = SalvataOData(r, c, QStringLiteral("12"));
    ::Grid &g = *w->Grid;
    const QString comision = QStringLiteral("SELECT Comision FROM PunctPublicatie WHERE PunctID = 12 AND PublicatieID = 1 AND Nr2 = ''");
    ASSERT_EQ(VarLong(bd().Scalar(comision)), 10);

    g.SetCelulaCurenta(r, c);
    w->txtComision[0]->setText(QStringLiteral("25"));
    emit w->txtComision[0]->returnPressed();
    w->cmdRefresh->click();
    r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ASSERT_GE(r, TopCell);
    ASSERT_EQ(g.Text(r, c), QStringLiteral("2"));
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarLong(bd().Scalar(comision)), 25);
    Inchide(*w);
}

// The Delete key on a saved cell, then a save: the line is gone.
TEST_F(FrmDesfasuratorTest, DeleteKeyAfterASaveRemovesTheLine)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ASSERT_GE(r, TopCell);
    g.SetText(r, LeftCell, QStringLiteral("2"));
    g.SetText(r, LeftCell + 1, QStringLiteral("1"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    ASSERT_TRUE(Salveaza(*w));

    ASSERT_TRUE(Activa(*w));
    ClicPeCelula(g, r, LeftCell);
    QTest::keyClick(&g, Qt::Key_Delete);
    ASSERT_TRUE(g.Text(r, LeftCell).isEmpty());
    d.Mesaje.clear();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE PunctID = 15 AND PublicatieID = 1 AND Nr2 = ''"))), 0);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE PunctID = 14 AND PublicatieID = 1 AND Nr2 = ''"))), 1);
    Inchide(*w);
}

// After a save: two cells pasted by the "Paste" button and a row's standing orders
// brought by F2; the next save writes all three.
TEST_F(FrmDesfasuratorTest, PasteAndF2AfterASaveAreSaved)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    const int z = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
    const int c12 = ColoanaPunctului(g, QStringLiteral("12"));
    ASSERT_GE(r, TopCell);
    ASSERT_GE(z, TopCell);
    g.SetText(r, LeftCell, QStringLiteral("2"));
    g.SetText(z, c12, QString());
    w->txtNrDesf->setText(QStringLiteral("D1"));
    ASSERT_TRUE(Salveaza(*w));
    ASSERT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE PublicatieID = 2"))), 0);

    ASSERT_TRUE(Activa(*w));
    QGuiApplication::clipboard()->setText(QStringLiteral("3\t1"));
    ClicPeCelula(g, r, LeftCell);
    QTest::mouseClick(w->cmdPaste, Qt::LeftButton);
    ASSERT_EQ(g.Text(r, LeftCell), QStringLiteral("3"));
    ASSERT_EQ(g.Text(r, LeftCell + 1), QStringLiteral("1"));
    ClicPeCelula(g, z, LeftCell);
    QTest::keyClick(&g, Qt::Key_F2);
    ASSERT_EQ(g.Text(z, c12), QStringLiteral("6"));
    d.Mesaje.clear();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    ASSERT_TRUE(w->SalvareReusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 15 AND PublicatieID = 1 AND Nr2 = ''"))), 3);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 14 AND PublicatieID = 1 AND Nr2 = ''"))), 1);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 12 AND PublicatieID = 2"))), 6);
    Inchide(*w);
}

// --- What was set elsewhere reaches the saved lines; what was invoiced or returned stays --------

namespace {
// The grid row of the templates window whose name is `nume`, -1 when none.
int RandSablon(const ::Grid &g, const QString &nume)
{
    for (int r = 1; r < g.Randuri(); ++r)
        if (g.Text(r, 2) == nume) return r;
    return -1;
}
} // namespace

// A client with commission (kind 5) gets copies with no template: the save writes 0/0
// after its message. The clerk then sets the client's terms in the templates window
// ("Definire Comisioane si Cote de retur...") and saves the sheet again, its cell
// untouched: the line takes them.
TEST_F(FrmDesfasuratorTest, TermsSetInTheTemplatesWindowReachTheSavedLineAtTheNextSave)
{
    InregistreazaFerestrele();
    int r = 0, c = 0;
    auto w = SalvataOData(r, c, QStringLiteral("14"));
    ASSERT_FALSE(d.TexteMesaje().filter(QStringLiteral("nu are comision si cota de retur pt Punctul: P-B")).isEmpty());
    const QString termeni = QStringLiteral("SELECT Comision || '/' || CotaRetur FROM PunctPublicatie WHERE PunctID = 14 AND "
                                           "PublicatieID = 1 AND Nr2 = ''");
    ASSERT_EQ(VarText(bd().Scalar(termeni)), QStringLiteral("0.0/0.0"));

    d.Mesaje.clear();
    d.ActiuniModale.push_back([this](QDialog &dlg) {
        auto &t = static_cast<frmDefComis &>(dlg);
        for (int i = 0; i < t.cboClient->ListCount(); ++i)
            if (VarText(t.cboClient->List(i, 1)) == QStringLiteral("Punct B")) t.cboClient->SetListIndex(i);
        const int rand = RandSablon(*t.Grid, QStringLiteral("Gazeta"));
        ASSERT_GE(rand, 1);
        ASSERT_TRUE(t.Grid->SimuleazaScriere(rand, 3, QStringLiteral("10")));
        ASSERT_TRUE(t.Grid->SimuleazaScriere(rand, 4, QStringLiteral("80")));
        // "Sigur salvati?" Yes; the other publications left empty: no correction.
        d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo};
        t.cmdSave->click();
        t.cmdClose->click();
    });
    RegistruFerestre::Deschide(QStringLiteral("frmDefComis"), f, 0);
    ASSERT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmDefComis")});
    const auto sablon = SablonCote::GasestePrimul(bd(), SablonCote::Proprietar::Client, 14, 1);
    ASSERT_TRUE(sablon.has_value());
    ASSERT_EQ(sablon->Comision.value_or(-1), 10.0);

    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarText(bd().Scalar(termeni)), QStringLiteral("10.0/80.0"));
    EXPECT_TRUE(d.TexteMesaje().filter(QStringLiteral("nu are comision")).isEmpty());
    Inchide(*w);
}

// Two points saved at the receipt's VAT 5; the receipt's VAT corrected to 9 and one of
// the two cells retyped: both lines of the row stand at 9 after the save.
TEST_F(FrmDesfasuratorTest, AReceiptVatCorrectedReachesEveryLineOfTheRow)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    const int c11 = ColoanaPunctului(g, QStringLiteral("11")), c13 = ColoanaPunctului(g, QStringLiteral("13"));
    ASSERT_GE(r, TopCell);
    g.SetText(r, c11, QStringLiteral("2"));
    g.SetText(r, c13, QStringLiteral("3"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    ASSERT_TRUE(Salveaza(*w));
    const QString tva = QStringLiteral("SELECT GROUP_CONCAT(TVA, '/') FROM (SELECT TVA FROM PunctPublicatie WHERE PublicatieID = 1 "
                                       "AND Nr2 = '' ORDER BY PunctID)");
    ASSERT_EQ(VarText(bd().Scalar(tva)), QStringLiteral("5/5"));

    Exec("UPDATE DetaliiPublicatie SET TVA = 9 WHERE IntrariID IN (41, 57)");
    ASSERT_TRUE(Activa(*w));
    ClicPeCelula(g, r, c11);
    TasteazaInGrid(g, QStringLiteral("4\n"));
    ASSERT_EQ(g.Text(r, c11), QStringLiteral("4"));
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarText(bd().Scalar(tva)), QStringLiteral("9/9"));
    Inchide(*w);
}

// A point saved with 3 copies (its note made), then with none (the note left without
// lines); the empty note deleted from "Lista Livrarilor" while the sheet stays open;
// the point gets 2 copies: the save makes it a new note, numbered from its range, and
// the line names that one.
TEST_F(FrmDesfasuratorTest, APointWhoseEmptyNoteWasDeletedFromTheNotesListGetsANewOne)
{
    InregistreazaFerestrele();
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    const int c = ColoanaPunctului(g, QStringLiteral("11"));
    ASSERT_GE(r, TopCell);
    g.SetText(r, c, QStringLiteral("3"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    ASSERT_TRUE(Salveaza(*w));
    const qint64 primul = g.Tag(1, c).toLongLong();
    ASSERT_NE(primul, 0);
    g.SetText(r, c, QString());
    ASSERT_TRUE(Salveaza(*w));
    ASSERT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE PunctID = 11"))), 0);

    d.ActiuniModale.push_back([primul](QDialog &dlg) {
        auto &l = static_cast<frmListaActe &>(dlg);
        l.datInit->SetData(kZiDesf);
        l.datEnd->SetData(kZiDesf);
        l.cmdCauta->click();
        for (int i = 0; i < l.lvwActe->Count(); ++i)
            if (l.lvwActe->Item(i).Text() == QString::number(primul)) l.lvwActe->Select(i);
        ASSERT_EQ(l.lvwActe->SelectedItem().Text(), QString::number(primul));
        l.cmdDelete->click();  // "Sigur doriti sa stergeti avizul?" Yes
        l.cmdExit->click();
    });
    RegistruFerestre::Deschide(QStringLiteral("frmListaActe"), f, 2);
    ASSERT_TRUE(bd().Scalar(QStringLiteral("SELECT 1 FROM ActeIesiri WHERE ActID = ?"), {primul}).isNull());
    const qint64 numar = VarLong(bd().Scalar(QStringLiteral("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 3 AND Inchis = 0")));

    g.SetText(r, c, QStringLiteral("2"));
    ASSERT_TRUE(Salveaza(*w));
    const qint64 nou = g.Tag(1, c).toLongLong();
    EXPECT_NE(nou, primul);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT ActID FROM PunctPublicatie WHERE PunctID = 11"))), nou);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Numar FROM ActeIesiri WHERE ActID = ? AND PunctID = 11 AND "
                                                 "DesfasuratorID = ?"),
                                  {nou, w->DesfasuratorID})),
              numar);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 3 AND Inchis = 0"))), numar + 1);
    Inchide(*w);
}

// A point's deliveries of an issue: 4 requested on an earlier sheet and 8 on this one;
// it returned 9. Neither lowering this sheet's 8 to 4 nor "DEL" of its row brings them
// below the 9 returned; down to 5 is taken.
TEST_F(FrmDesfasuratorTest, TheSheetAndDelKeepAPointsDeliveriesAtLeastWhatItReturned)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    const int c = ColoanaPunctului(g, QStringLiteral("11"));
    ASSERT_GE(r, TopCell);
    g.SetText(r, c, QStringLiteral("8"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    ASSERT_TRUE(Salveaza(*w));
    LinieDesf(900, 77, 1, 123, "", 2.5, 11, 0, 4);
    Exec("UPDATE PunctPublicatie SET CerutLaRetur = 1 WHERE ID = 900");
    bd().Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur, "
                                "Returnat) VALUES (1, 1, 1, 123, '', 11, ?, 9, 1)"),
                 {kZiDesf.addDays(3)});
    Exec("INSERT INTO RetPublic (ReturID, ID) VALUES (1, 900)");
    const QString cant = QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 11 AND DesfasuratorID = ?");
    // Point 11 named as its column's caption names it.
    const QString refuz = QStringLiteral("Randul %1: punctul P-E a returnat 9 buc. din aceasta editie; livrarile catre el nu pot "
                                         "scadea sub atat!")
                              .arg(r);

    g.SetText(r, c, QStringLiteral("4"));
    EXPECT_FALSE(Salveaza(*w));
    EXPECT_TRUE(d.TexteMesaje().contains(refuz)) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(VarLong(bd().Scalar(cant, {w->DesfasuratorID})), 8);

    g.SetText(r, c, QStringLiteral("5"));
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarLong(bd().Scalar(cant, {w->DesfasuratorID})), 5);

    d.Mesaje.clear();
    const int randuri = g.Randuri();
    g.SetCelulaCurenta(r, ColNr);
    w->cmdRemoveItemFlex->click();
    EXPECT_EQ(g.Randuri(), randuri);
    EXPECT_EQ(d.TexteMesaje().last(), refuz);
    EXPECT_EQ(VarLong(bd().Scalar(cant, {w->DesfasuratorID})), 5);
    Inchide(*w);
}

// A point's note invoiced after the save: a quantity typed for that point in another
// row is refused by the save, which writes nothing; emptied again, the save goes
// through and the invoiced note keeps its one line.
TEST_F(FrmDesfasuratorTest, AnInvoicedNoteTakesNoNewLineFromTheSheet)
{
    int r = 0, c = 0;
    auto w = SalvataOData(r, c);
    ::Grid &g = *w->Grid;
    const qint64 act = g.Tag(1, c).toLongLong();
    bd().Execute(QStringLiteral("UPDATE ActeIesiri SET Facturat = 1 WHERE ActID = ?"), {act});
    const int z = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
    ASSERT_GE(z, TopCell);
    g.SetText(z, c, QStringLiteral("1"));
    EXPECT_FALSE(Salveaza(*w));
    ASSERT_EQ(g.Text(0, c), QStringLiteral("P-A"));
    EXPECT_TRUE(d.TexteMesaje().contains(MesajAvizFacturat(z, QStringLiteral("P-A"))))
        << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE ActID = ?"), {act})), 1);

    g.SetText(z, c, QString());
    EXPECT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE ActID = ?"), {act})), 1);
    Inchide(*w);
}

// "DEL" removes the current row: the figures below the grid are then the row now
// current's, not the removed one's.
TEST_F(FrmDesfasuratorTest, AfterDelTheFiguresBelowAreTheCurrentRows)
{
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    ASSERT_TRUE(Activa(*w));
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ASSERT_GE(r, TopCell);
    ClicPeCelula(g, r, ColNr);
    const StocRand sters = Desfasurator::CalculeazaStocRand(g, r);
    ASSERT_EQ(w->lblIntrare->text(), QString::number(sters.Receptionat));
    QTest::mouseClick(w->cmdRemoveItemFlex, Qt::LeftButton);  // "Sigur doriti sa stergeti randul ...?" Yes
    ASSERT_EQ(Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123")), -1);
    const int curent = g.RandActiv();
    ASSERT_GE(curent, TopCell);
    const StocRand s = Desfasurator::CalculeazaStocRand(g, curent);
    ASSERT_NE(s.Receptionat, sters.Receptionat);
    EXPECT_EQ(w->lblIntrare->text(), QString::number(s.Receptionat));
    EXPECT_EQ(w->lblStocAnterior->text(), QString::number(s.Anterior));
    EXPECT_EQ(w->lblTotalIntrare->text(), QString::number(s.Receptionat + s.Anterior));
    EXPECT_EQ(w->lblTotal->text(), QString::number(s.Distribuit));
    EXPECT_EQ(w->lblStocCurent->text(), QString::number(s.Curent));
    w->close();
}

// The "Comision" and "Cota Retur" boxes show a client's terms as stored, with a decimal
// comma, rounded half to even past two decimals; Enter in a box keeps what it shows.
TEST_F(FrmDesfasuratorTest, TheCommissionBoxesShowTheTermsAsStoredAndEnterKeepsThem)
{
    struct Caz {
        const char *pub, *nr;
        int publicatie;
        double comision, cota;
        const char *textComision, *textCota;
    } cazuri[] = {
        {"Gazeta", "123", 1, 12.5, 80, "12,5", "80"},
        {"Ziarul", "88", 2, 17.5, 100, "17,5", "100"},
        {"Carte", "", 3, 12.125, 33.375, "12,12", "33,38"},  // halves: to the even digit
    };
    for (const Caz &k : cazuri) SablonCote::Scrie(bd(), SablonCote::Proprietar::Client, 12, k.publicatie, k.comision, k.cota);
    auto w = Deschide(1);
    ::Grid &g = *w->Grid;
    ASSERT_TRUE(Activa(*w));
    const int c12 = ColoanaPunctului(g, QStringLiteral("12"));
    for (const Caz &k : cazuri) {
        SCOPED_TRACE(k.pub);
        const int r = Rand(g, QString::fromLatin1(k.pub), QString::fromLatin1(k.nr));
        ASSERT_GE(r, TopCell);
        ClicPeCelula(g, r, ColNr);
        ClicPeCelula(g, r, c12);
        EXPECT_EQ(w->txtComision[0]->text(), QString::fromLatin1(k.textComision));
        EXPECT_EQ(w->txtComision[1]->text(), QString::fromLatin1(k.textCota));
    }
    // Enter in the commission box on Gazeta's cell stores what it shows: 12,5.
    const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("123"));
    ClicPeCelula(g, r, ColNr);
    ClicPeCelula(g, r, c12);
    QTest::mouseClick(w->txtComision[0], Qt::LeftButton);
    QTest::keyClick(w->txtComision[0], Qt::Key_Return);
    EXPECT_EQ(SablonCote::GasestePrimul(bd(), SablonCote::Proprietar::Client, 12, 1)->Comision.value_or(-1), 12.5);
    w->close();
}

// Gazeta 123 saved at points 11 and 13 (2 and 3 copies); its number corrected to 124 in
// "Corectare numar" while the sheet stays open after that save, then to 125 with the
// sheet opened again from the main window: each next save, with one cell retyped, keeps
// the corrected number on every line of the row, shows it in the row and says so. A
// number the clerk retypes in the sheet is still written.
TEST_F(FrmDesfasuratorTest, ANumberCorrectedElsewhereWhileTheSheetIsOpenIsNeverWrittenBack)
{
    InregistreazaFerestrele();
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    const QString numere = QStringLiteral("SELECT GROUP_CONCAT(PunctID || ':' || Nr || ':' || Cantitate, ' ') FROM (SELECT * FROM "
                                          "PunctPublicatie WHERE PublicatieID = 1 AND Nr2 = '' ORDER BY PunctID)");
    auto deschis = [this] { return qobject_cast<frmDesfasurator *>(f.Copil(QStringLiteral("frmDesfasurator"))); };
    auto corecteaza = [this](const QString &nr) {
        ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmCorectNr"), f));
        frmCorectNr *c = frmCorectNr::Deschisa();
        ASSERT_NE(c, nullptr);
        c->txtCauta->setText(QStringLiteral("Gazeta"));
        c->dtp->SetValue(kZiDesf);
        c->cmdCauta->click();
        ASSERT_TRUE(c->Gasit().Gasit);
        c->txtNr->setText(nr);
        c->cmdSave->click();
        c->cmdCancel->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Types `text` into the cell as a clerk does.
    auto tasteaza = [](frmDesfasurator &w, int r, int c, const QString &text) {
        ASSERT_TRUE(Activa(w));
        ClicPeCelula(*w.Grid, r, c);
        TasteazaInGrid(*w.Grid, text + QStringLiteral("\n"));
    };

    f.Creare = 1;
    f.Traseu = 1;
    f.ReceptieID = 1;
    f.DataDeTransmis = kZiDesf;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmDesfasurator"), f));
    frmDesfasurator *w = deschis();
    ASSERT_NE(w, nullptr);
    int r = Rand(*w->Grid, QStringLiteral("Gazeta"), QStringLiteral("123"));
    const int c11 = ColoanaPunctului(*w->Grid, QStringLiteral("11")), c13 = ColoanaPunctului(*w->Grid, QStringLiteral("13"));
    ASSERT_GE(r, TopCell);
    w->Grid->SetText(r, c11, QStringLiteral("2"));
    w->Grid->SetText(r, c13, QStringLiteral("3"));
    w->txtNrDesf->setText(QStringLiteral("D1"));
    ASSERT_TRUE(Salveaza(*w));
    ASSERT_EQ(VarText(bd().Scalar(numere)), QStringLiteral("11:123:2 13:123:3"));
    const qint32 cheie = w->DesfasuratorID;

    // Left open after its first save.
    corecteaza(QStringLiteral("124"));
    ASSERT_EQ(VarText(bd().Scalar(numere)), QStringLiteral("11:124:2 13:124:3"));
    tasteaza(*w, r, c13, QStringLiteral("4"));
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarText(bd().Scalar(numere)), QStringLiteral("11:124:2 13:124:4"));
    EXPECT_EQ(w->Grid->Text(r, ColNr), QStringLiteral("124"));
    EXPECT_EQ(d.TexteMesaje().filter(MesajNumarCorectat(r, QStringLiteral("124"))).size(), 1);
    // Told once: the next save finds the row as its lines are.
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_TRUE(d.TexteMesaje().filter(QStringLiteral("corectat intre timp")).isEmpty());
    Inchide(*w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(deschis(), nullptr);

    // Opened again from the main window, then corrected.
    f.Creare = 2;
    f.ReceptieID = 0;
    f.DesfasuratorID = cheie;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmDesfasurator"), f));
    w = deschis();
    ASSERT_NE(w, nullptr);
    r = Rand(*w->Grid, QStringLiteral("Gazeta"), QStringLiteral("124"));
    ASSERT_GE(r, TopCell);
    corecteaza(QStringLiteral("125"));
    tasteaza(*w, r, c11, QStringLiteral("5"));
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarText(bd().Scalar(numere)), QStringLiteral("11:125:5 13:125:4"));
    EXPECT_EQ(w->Grid->Text(r, ColNr), QStringLiteral("125"));
    EXPECT_EQ(d.TexteMesaje().filter(MesajNumarCorectat(r, QStringLiteral("125"))).size(), 1);

    // The clerk's own number goes onto the lines (an issue received a week before).
    Linie(96, 2, 1, 126, "", 2.5, 20);
    tasteaza(*w, r, ColNr, QStringLiteral("126"));
    ASSERT_EQ(w->Grid->Text(r, ColNr), QStringLiteral("126"));
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarText(bd().Scalar(numere)), QStringLiteral("11:126:5 13:126:4"));
    EXPECT_TRUE(d.TexteMesaje().filter(QStringLiteral("corectat intre timp")).isEmpty());
    Inchide(*w);
}

// --- The price of a saved sheet's row and the lines a save leaves alone -------------------

// Gazeta nr 1 received on the 5th at 2.00 and on the 7th; the 7th's line repriced to
// 0.99 ("Modificare Pret"), nothing given out on the 7th. The 5th's sheet, saved with 3
// copies at point 11, is reopened and saved again after a quantity of another
// publication typed as a clerk types it: point 11's Gazeta line is as it was, no price
// message is shown, and the sheet reopened shows Gazeta nr 1 once, at 2.00, with its 3
// copies. Either receipt line may have the smaller key.
TEST_F(FrmDesfasuratorTest, ASaveLeavesTheLinesOfAnIssueRepricedOnAnotherDayAsTheyWere)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    Exec("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (3, 'R3', '2007-03-07', 1)");
    const auto intrare = [this](int id, int receptie, const QDate &data, int cant) {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, "
                                    "CantitateSuma, Data) VALUES (?,?,1,1,'',2,5,?,?)"),
                     {id, receptie, cant, data});
    };
    const QString linia = QStringLiteral("SELECT ID || ':' || ActID || ':' || Nr || Nr2 || ':' || Pret || ':' || TVA || ':' || "
                                         "Cantitate || ':' || Data || ':' || Comision || ':' || CotaRetur FROM PunctPublicatie "
                                         "WHERE PunctID = 11 AND PublicatieID = 1 AND Nr = 1");
    for (const bool aSapteaIntai : {true, false}) {
        SCOPED_TRACE(aSapteaIntai ? "the 7th's line first by key" : "the 5th's line first by key");
        for (const char *tabel : {"PunctPublicatie", "ActeIesiri", "Desfasuratoare"})
            bd().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabel));
        Exec("DELETE FROM DetaliiPublicatie WHERE IntrariID IN (45, 46)");
        const int aCincea = aSapteaIntai ? 46 : 45, aSaptea = aSapteaIntai ? 45 : 46;
        intrare(aCincea, 1, kZiDesf, 10);
        intrare(aSaptea, 3, QDate(2007, 3, 7), 5);

        qint32 foaie = 0;
        {
            auto w = Deschide(1);
            ::Grid &g = *w->Grid;
            const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("1"));
            const int c11 = ColoanaPunctului(g, QStringLiteral("11"));
            ASSERT_GE(r, TopCell);
            g.SetText(r, c11, QStringLiteral("3"));
            w->txtNrDesf->setText(QStringLiteral("D1"));
            ASSERT_TRUE(Salveaza(*w));
            foaie = w->DesfasuratorID;
            Inchide(*w);
        }
        ASSERT_EQ(VizualizarePublicatii::SchimbaPret(bd(), aSaptea, Currency::FromDouble(0.99)), QString());
        const QString inainte = VarText(bd().Scalar(linia));
        ASSERT_EQ(inainte.section(u':', 3, 3), QStringLiteral("2"));
        {
            auto w = Deschide(2, foaie);
            ::Grid &g = *w->Grid;
            const int r = Rand(g, QStringLiteral("Gazeta"), QStringLiteral("1"));
            ASSERT_GE(r, TopCell);
            EXPECT_EQ(g.Text(r, ColPret), QStringLiteral("2.00"));
            EXPECT_EQ(g.Tag(r, ColPublicatieID), QString::number(aCincea));
            const int z = Rand(g, QStringLiteral("Ziarul"), QStringLiteral("88"));
            const int c13 = ColoanaPunctului(g, QStringLiteral("13"));
            ASSERT_GE(z, TopCell);
            ASSERT_TRUE(Activa(*w));
            ClicPeCelula(g, z, c13);
            TasteazaInGrid(g, QStringLiteral("2\n"));
            ASSERT_EQ(g.Text(z, c13), QStringLiteral("2"));
            ASSERT_TRUE(Salveaza(*w));
            EXPECT_TRUE(d.TexteMesaje().filter(QStringLiteral("Gresit")).isEmpty()) << d.TexteMesaje().join(u'|').toStdString();
            Inchide(*w);
        }
        EXPECT_EQ(VarText(bd().Scalar(linia)), inainte);
        EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 13 AND PublicatieID = 2"))), 2);
        {
            auto w = Deschide(2, foaie);
            const ::Grid &g = *w->Grid;
            std::vector<int> gazeta;
            for (int r = TopCell; r < g.Randuri(); ++r)
                if (g.Text(r, ColPublicatie) == QStringLiteral("Gazeta") && g.Text(r, ColNr) == QStringLiteral("1")) gazeta.push_back(r);
            ASSERT_EQ(gazeta.size(), 1u);
            EXPECT_EQ(g.Text(gazeta[0], ColPret), QStringLiteral("2.00"));
            EXPECT_EQ(g.Text(gazeta[0], ColoanaPunctului(g, QStringLiteral("11"))), QStringLiteral("3"));
            Inchide(*w);
        }
    }
}

// A saved sheet whose Gazeta 123 went out at the two prices the 5th received it at (2.50
// from two suppliers, 3.00 from a third) and at 2.75, a price of no receipt line of the
// day (a price retyped once): each line is on one row only, the row of the price the
// documents give it; the line at 2.75 is on the 2.50 row, whose first receipt line of
// the day prices it, and keeps its 2.75 through a save that leaves it alone. Emptying a
// cell of the 3.00 row deletes that row's line and no other. An issue received on
// another day only shows the price its lines hold.
TEST_F(FrmDesfasuratorTest, SavedSheetRowsHoldOnlyTheirOwnLines)
{
    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
    Linie(58, 1, 1, 123, "", 3, 8);
    Linie(81, 2, 2, 87, "", 1.5, 6);
    Exec("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (5, 'D5', '2007-03-05', 1, 1)");
    LinieDesf(100, 5, 1, 123, "", 2.5, 15, 0, 4);
    LinieDesf(101, 5, 1, 123, "", 3, 14, 0, 6);
    LinieDesf(102, 5, 1, 123, "", 2.75, 13, 0, 1);
    LinieDesf(103, 5, 2, 87, "", 1.75, 15, 0, 2);
    auto w = Deschide(2, 5);
    ::Grid &g = *w->Grid;
    EXPECT_TRUE(d.TexteMesaje().isEmpty()) << d.TexteMesaje().join(u'|').toStdString();
    ASSERT_EQ(g.Randuri(), TopCell + 3);
    struct Asteptat {
        int rand;
        const char *pret, *linii;
        std::map<int, std::pair<const char *, const char *>> puncte;  // point: text, tag
    };
    const int c15 = ColoanaPunctului(g, QStringLiteral("15")), c14 = ColoanaPunctului(g, QStringLiteral("14")),
              c13 = ColoanaPunctului(g, QStringLiteral("13"));
    const Asteptat asteptate[] = {
        {TopCell, "2.50", "41,57", {{c15, {"4", "100"}}, {c14, {"", "0"}}, {c13, {"1", "102"}}}},
        {TopCell + 1, "3.00", "58", {{c15, {"", "0"}}, {c14, {"6", "101"}}, {c13, {"", "0"}}}},
        {TopCell + 2, "1.75", "0", {{c15, {"2", "103"}}, {c14, {"", "0"}}, {c13, {"", "0"}}}},
    };
    for (const Asteptat &a : asteptate) {
        SCOPED_TRACE(a.rand);
        EXPECT_EQ(g.Text(a.rand, ColPret), QString::fromLatin1(a.pret));
        EXPECT_EQ(g.Tag(a.rand, ColPublicatieID), QString::fromLatin1(a.linii));
        for (const auto &[c, celula] : a.puncte) {
            EXPECT_EQ(g.Text(a.rand, c), QString::fromLatin1(celula.first)) << c;
            EXPECT_EQ(g.Tag(a.rand, c), QString::fromLatin1(celula.second)) << c;
        }
    }
    // The 3.00 row's point 14 emptied: line 101 goes, the others stay as they were.
    const QString linii = QStringLiteral("SELECT GROUP_CONCAT(ID || ':' || Pret || ':' || Cantitate, ' ') FROM (SELECT * FROM "
                                         "PunctPublicatie ORDER BY ID)");
    ASSERT_EQ(VarText(bd().Scalar(linii)), QStringLiteral("100:2.5:4 101:3:6 102:2.75:1 103:1.75:2"));
    g.SetText(TopCell + 1, c14, QString());
    w->Salvat = false;
    ASSERT_TRUE(Salveaza(*w));
    EXPECT_EQ(VarText(bd().Scalar(linii)), QStringLiteral("100:2.5:4 102:2.75:1 103:1.75:2"));
    Inchide(*w);
}
