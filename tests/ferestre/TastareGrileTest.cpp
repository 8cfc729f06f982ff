// What a clerk types into a grid cell is what the cell and the saved row hold, in
// every grid of the program that takes text or numbers: capitals typed with Shift
// (pressed and released as keys of their own, the way the keyboard sends them), a
// Ctrl or Alt pressed alone in the middle of a number, and Enter between two values,
// which goes on to the next cell that takes typing and never into one that refuses it.
// Every window is opened through the main window's command and typed into through
// the platform's key events, which reach whatever control has the focus.
#include "distribution/SalvareDesfasurator.h"
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "foundation/SumaTastata.h"
#include "mainwindow/LegareFerestre.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/Iesire.h"
#include "platform/ListView.h"
#include "receiving/RandAnteReceptie.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/FixturaFerestre.h"
#include "support/TastareGrid.h"
#include "ZiarPrimit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

const QDate kZiTastare(2026, 3, 5);

class TastareGrile : public FixturaFerestre {
protected:
    TastareGrile()
    {
        Globale::LatNrAct = 90;
        Globale::LatPret = 60;
        // A saved estimated receipt: issue 125 of Ziar, 50 copies from Distrib.
        ScrieZiarPrimit(t, kZiTastare, 50);
        Executa("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (1, 'Ion', 1)");
        Executa("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (2, 'Sud', 2)");
        Executa("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (2, 'Presa')");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, StringZile) "
                "VALUES (2, 'Revista', 2, 1, 5, 1, '1111111')");
        Executa("INSERT INTO Preturi (PublicatieID, Pret) VALUES (1, 2.5)");
        Executa("INSERT INTO Preturi (PublicatieID, Pret) VALUES (2, 3)");
        Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (1, 0, 1, 10, 100)");
        Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) VALUES (1, 0, 2, 10, 100)");
        // Two points of sale on the sheet's route, a client with commission on the other.
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                "VALUES (1, 'P1', 'Punct Unu', 1, 1, 4)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                "VALUES (2, 'P2', 'Punct Doi', 1, 2, 4)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                "VALUES (3, 'C3', 'Client Trei', 2, 3, 5)");
    }

    // Types `text` and Enter into cell (r, c) as a clerk does, a text the cell refuses:
    // the grid says so naming the cell (`celula`), keeps the text in its editor and the
    // cell as it was. The refusal's text.
    QString TasteazaRefuzat(::Grid &g, int r, int c, const QString &text, const char *celula,
                            const char *motiv = "nu este un numar")
    {
        const QString inainte = g.Text(r, c);
        const QString refuz = QStringLiteral("Valoarea \"") + text + QStringLiteral("\" din ") + QString::fromLatin1(celula) +
                              u' ' + QString::fromLatin1(motiv) + QStringLiteral(". Corectati-o (Esc renunta la ea).");
        d.Mesaje.clear();
        ClicPeCelula(g, r, c);
        TasteazaCaOm(&g, text + u'\n');
        EXPECT_EQ(d.TexteMesaje(), QStringList{refuz});
        auto *editor = qobject_cast<QLineEdit *>(g.Editor());
        EXPECT_NE(editor, nullptr);
        if (editor) EXPECT_EQ(editor->text(), text);
        EXPECT_EQ(g.Text(r, c), inainte);
        return refuz;
    }
};

struct CelulaAsteptata {
    int rand, coloana;
    const char *text;
};

struct RandSalvat {
    const char *sql;
    const char *valoare;
};

struct CazTastare {
    const char *nume;
    const char *fereastra;                  // the command's window
    int creare;
    int rand, coloana;                      // the cell clicked
    const char *tastat;                     // '\n' Enter, '^' Ctrl alone, '~' Alt alone
    std::vector<CelulaAsteptata> celule;    // what the cells hold after the typing
    const char *buton;                      // the window's save; none: no save
    std::vector<RandSalvat> salvate;        // the stored values after it
    std::deque<int> raspunsuri = {};        // the clerk's answers to the save's questions
    const char *dinLista = nullptr;         // a list window whose edit button opens the window
    std::function<void(QWidget &)> pregatire = {}; // what the clerk does first elsewhere in the window
    std::vector<const char *> inainte = {};  // rows written before the window opens
    const char *grila = "Grid";              // the grid's name in its window
    const char *mesaj = nullptr;             // told while typing (a key past the last cell)
};

// A key typed after Enter found no further cell to fill.
const char *const kPesteUltima =
    "Nu mai urmeaza nici o celula de completat. Alegeti cu mouse-ul sau cu sagetile celula pe care vreti sa o modificati.";

// Today's deliveries of Ziar 125 and Revista 7 to point 1.
std::vector<const char *> LivrariReturnate();
const std::vector<const char *> kLivrari = {
    "INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, "
    "CantitateSuma, TVA) VALUES (2, 8, 1, 2, 7, '', 1, date('now'), 3, 20, 5)",
    "INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA, "
    "Comision, CotaRetur, MagazieID) VALUES (10, 1, 1, 125, '', 1, 1, date('now'), 10, 2.5, 5, 0, 100, 1), "
    "(11, 1, 2, 7, '', 1, 1, date('now'), 10, 3, 5, 0, 100, 1)",
};
// The same, both asked back today.
std::vector<const char *> LivrariCerute()
{
    std::vector<const char *> l = kLivrari;
    l.push_back("UPDATE PunctPublicatie SET CerutLaRetur = 1");
    l.push_back("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur) "
                "VALUES (1, 1, 1, 125, '', 1, date('now'), 0), (2, 1, 2, 7, '', 1, date('now'), 0)");
    l.push_back("INSERT INTO RetPublic (ReturID, ID) VALUES (1, 10), (2, 11)");
    return l;
}
// The same, all ten copies of each returned by the point.
std::vector<const char *> LivrariReturnate()
{
    std::vector<const char *> l = LivrariCerute();
    l.push_back("UPDATE ReturIesiri SET CantitateRetur = 10, Returnat = 1");
    // The depot the supplier's return goes out of.
    l.push_back("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                "VALUES (4, 'DEP', 'Depozit', 1, 4, 2)");
    return l;
}

// The same, both sent back to the supplier today (what "Vizualizare" shows and corrects).
std::vector<const char *> LivrariTrimise()
{
    std::vector<const char *> l = LivrariReturnate();
    l.push_back("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = date('now'), CantitateReturSuma = 10");
    return l;
}

// "Generare retur furnizori..." and "Vizualizare...": the supplier Distrib chosen and
// loaded, the return named; `bife`: the rows ticked to go back.
std::function<void(QWidget &)> ReturFurnizorAles(std::vector<int> bife)
{
    return [bife](QWidget &w) {
        auto *furnizori = w.findChild<ComboMulti *>(QStringLiteral("cboPuncte"));
        ASSERT_NE(furnizori, nullptr);
        for (int i = 0; i < furnizori->ListCount(); ++i)
            if (VarText(furnizori->List(i, 1)) == u"Distrib") furnizori->SetListIndex(i);
        w.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        w.findChild<QLineEdit *>(QStringLiteral("txtDenumire"))->setText(QStringLiteral("R1"));
        for (int r : bife) ClicPeCelula(*w.findChild<::Grid *>(QStringLiteral("Grid")), r, 11);
    };
}

// The cell's text without the blanks an amount column adds.
QString TextCelulaTastata(const Grid &g, int r, int c) { return g.Text(r, c).trimmed(); }

} // namespace

// The clerk's keys on the window's grid, then its save; the cells and rows are checked.
static void VerificaTastarea(QWidget *w, const CazTastare &c, BazaTest &t, DialoguriScriptate &d)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto *g = w->findChild<::Grid *>(QString::fromLatin1(c.grila));
    ASSERT_NE(g, nullptr);
    if (c.pregatire) c.pregatire(*w);
    d.Mesaje.clear();
    ClicPeCelula(*g, c.rand, c.coloana);
    TasteazaCaOm(g, QString::fromLatin1(c.tastat));
    for (const CelulaAsteptata &e : c.celule)
        EXPECT_EQ(TextCelulaTastata(*g, e.rand, e.coloana), QString::fromLatin1(e.text))
            << "cell " << e.rand << "," << e.coloana << "; " << d.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(d.TexteMesaje(), c.mesaj ? QStringList{QString::fromLatin1(c.mesaj)} : QStringList());
    if (!c.buton) return;
    d.Mesaje.clear();
    d.RaspunsuriMsg.assign(c.raspunsuri.begin(), c.raspunsuri.end());
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(c.buton));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    for (const RandSalvat &s : c.salvate)
        EXPECT_EQ(VarText(t.bd().Scalar(QString::fromLatin1(s.sql))), QString::fromLatin1(s.valoare))
            << s.sql << "; " << d.TexteMesaje().join(u'|').toStdString();
}

TEST_F(TastareGrile, EveryGridKeepsEachTypedCharacterAndEnterNeverLosesAValue)
{
    using namespace Mesaj;
    const std::vector<CazTastare> cazuri = {
        // "Plati zilnice...": a document number in capitals, then the amount Enter reached.
        {"payments", "frmIncasari", 2, 7, 4, "OP1\n12\n", {{7, 4, "OP1"}, {7, 5, "12.00"}}, "cmdSave",
         {{"SELECT NrMonetar FROM Plati WHERE FurnizorID = 1", "OP1"},
          {"SELECT CAST(SumaIesita AS INTEGER) FROM Plati WHERE FurnizorID = 1", "12"}}},
        // "Incasari zilnice...": the clerk's examples, small letters before a capital too.
        {"collections AB1", "frmIncasari", 1, 7, 4, "AB1\n", {{7, 4, "AB1"}}, "cmdSave",
         {{"SELECT NrMonetar FROM Incasari WHERE PunctID = 1", "AB1"}}},
        {"collections QW9", "frmIncasari", 1, 7, 4, "QW9\n", {{7, 4, "QW9"}}, "cmdSave",
         {{"SELECT NrMonetar FROM Incasari WHERE PunctID = 1", "QW9"}}},
        {"collections AAA", "frmIncasari", 1, 7, 4, "AAA\n", {{7, 4, "AAA"}}, "cmdSave",
         {{"SELECT NrMonetar FROM Incasari WHERE PunctID = 1", "AAA"}}},
        {"collections oP1", "frmIncasari", 1, 7, 4, "oP1\n", {{7, 4, "oP1"}}, "cmdSave",
         {{"SELECT NrMonetar FROM Incasari WHERE PunctID = 1", "oP1"}}},
        // The last amount of a row: Enter passes over the read-only "Total" to the next
        // point's number; a lone Ctrl and a lone Alt in the middle of the figures.
        {"collections +/- then the next row", "frmIncasari", 1, 7, 7, "1^0\n2~5\n", {{7, 7, "10.00"}, {8, 4, "25"}},
         "cmdSave",
         {{"SELECT CAST(PlusMinus AS INTEGER) FROM Incasari WHERE PunctID = 1", "10"},
          {"SELECT NrMonetar FROM Incasari WHERE PunctID = 2", "25"}}},
        // The estimated receipt: the purchase price, then Enter over the read-only
        // previous stock into the quantity.
        {"receipt", "frmAnteReceptie", 2, 7, AnteReceptie::ColPretAchizitie, "3\n4\n",
         {{7, AnteReceptie::ColPretAchizitie, "3.00"}, {7, AnteReceptie::ColCantitate, "4"}}, "cmdSave",
         {{"SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 1", "4"},
          {"SELECT CAST(PretAchizitie AS INTEGER) FROM DetaliiPublicatie WHERE IntrariID = 1", "3"}}},
        // Its issue number with a letter after the "/".
        {"receipt issue", "frmAnteReceptie", 2, 7, AnteReceptie::ColNr, "125/A\n", {{7, AnteReceptie::ColNr, "125/A"}},
         "cmdSave", {{"SELECT Nr || '/' || Nr2 FROM DetaliiPublicatie WHERE IntrariID = 1", "125/A"}}},
        // The distribution sheet: two points' copies of the issue.
        {"sheet", "frmDesfasurator", 1, 7, 8, "1^3\n~2\n", {{7, 8, "13"}, {7, 9, "2"}}, "cmdSave",
         {{"SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 1", "13"},
          {"SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 2", "2"}},
         {RaspunsYes, RaspunsNo}, nullptr,
         [](QWidget &w) { w.findChild<QLineEdit *>(QStringLiteral("txtNrDesf"))->setText(QStringLiteral("D1")); }},
        // The client and supplier standing orders: Enter goes down the column.
        {"client orders", "frmComenzi", 0, 4, 5, "1^7\n8\n", {{4, 5, "17"}, {5, 5, "8"}}, "cmdSave", {}},
        {"supplier orders", "frmComandFurn", 3, 4, 5, "1^7\n8\n", {{4, 5, "17"}, {5, 5, "8"}}, "cmdSave", {}},
        // Down to the last row and past it: Enter stays on the last value, and the
        // figure typed after it is told, not written over that value.
        {"client orders past the last client", "frmComenzi", 0, 4, 5, "1^7\n8\n9\n5",
         {{4, 5, "17"}, {5, 5, "8"}, {6, 5, "9"}}, "cmdSave",
         {{"SELECT group_concat(Cantitate, ' ') FROM (SELECT Cantitate FROM Comanda ORDER BY PunctID)", "17 8 9"}},
         {}, nullptr, {}, {}, "Grid", kPesteUltima},
        {"supplier orders past the last publication", "frmComandFurn", 3, 4, 5, "1^7\n8\n5", {{4, 5, "17"}, {5, 5, "8"}},
         "cmdSave",
         {{"SELECT group_concat(Cantitate, ' ') FROM (SELECT Cantitate FROM Comanda ORDER BY PublicatieID DESC)", "17 8"}},
         {}, nullptr, {}, {}, "Grid", kPesteUltima},
        // The commission templates of a client: commission, then the return quota.
        {"commission templates", "frmDefComis", 0, 1, 3, "1^2\n8~0\n", {{1, 3, "12"}, {1, 4, "80"}}, "cmdSave",
         {{"SELECT CAST(Comision AS INTEGER) || '/' || CAST(CotaRetur AS INTEGER) FROM SablonCote WHERE PunctID = 3 AND PublicatieID = 2", "12/80"}},
         {RaspunsYes, RaspunsNo, RaspunsNo, RaspunsNo, RaspunsNo}, nullptr,
         [](QWidget &w) { w.findChild<ComboMulti *>(QStringLiteral("cboClient"))->SetListIndex(0); }},
        // "Operare Retur...": a point's return of Revista (row 7; where Enter goes from
        // there is the returns window's own rule).
        {"point returns", "frmReturOperare", 2, 7, 6, "1^0\n", {{7, 6, "10"}}, "cmdSave",
         {{"SELECT CantitateRetur FROM ReturIesiri WHERE ReturID = 2", "10"}},
         {}, nullptr,
         [](QWidget &w) {
             auto *act = w.findChild<QComboBox *>(QStringLiteral("cboTipAct"));
             ASSERT_GT(act->count(), 0);
             act->setCurrentIndex(0);
         },
         LivrariCerute()},
        // Down the column to the last issue and past it: Enter never reaches the
        // editable "Data intrarii" beside the quantities, and the figure typed after
        // the last one is told, not written over it.
        {"point returns down the column", "frmReturOperare", 2, 7, 6, "1^0\n4\n5", {{7, 6, "10"}, {8, 6, "4"}}, "cmdSave",
         {{"SELECT group_concat(CantitateRetur, ' ') FROM (SELECT CantitateRetur FROM ReturIesiri ORDER BY ReturID DESC)", "10 4"}},
         {}, nullptr,
         [](QWidget &w) {
             auto *act = w.findChild<QComboBox *>(QStringLiteral("cboTipAct"));
             ASSERT_GT(act->count(), 0);
             act->setCurrentIndex(0);
         },
         LivrariCerute(), "Grid", kPesteUltima},
        // "Generare retur furnizori...": what goes back to the supplier of Revista (row 7;
        // where Enter goes from there is the returns window's own rule).
        {"supplier returns", "frmReturGenerare", 11, 7, 6, "1^0\n", {{7, 6, "10"}}, "cmdSave",
         {{"SELECT CantitateReturSuma FROM DetaliiPublicatie WHERE IntrariID = 2", "10"}}, {}, nullptr,
         ReturFurnizorAles({7}), LivrariReturnate()},
        // Both issues typed down the column, each kept; the figure typed past the last
        // one is told, never written over a total.
        {"supplier returns down the column", "frmReturGenerare", 11, 7, 6, "1^0\n4\n5", {{7, 6, "10"}, {8, 6, "4"}},
         "cmdSave",
         {{"SELECT group_concat(CantitateReturSuma, ' ') FROM (SELECT CantitateReturSuma FROM DetaliiPublicatie ORDER BY IntrariID DESC)",
           "10 4"}},
         {}, nullptr, ReturFurnizorAles({7, 8}), LivrariReturnate(), "Grid", kPesteUltima},
        // "Vizualizare...": the return sent today corrected down the column, and past it.
        {"supplier return corrected down the column", "frmReturVizualizare", 12, 7, 6, "1^0\n4\n5",
         {{7, 6, "10"}, {8, 6, "4"}}, "cmdSave",
         {{"SELECT group_concat(CantitateReturSuma, ' ') FROM (SELECT CantitateReturSuma FROM DetaliiPublicatie ORDER BY IntrariID DESC)",
           "10 4"}},
         {}, nullptr,
         [](QWidget &w) {
             // The supplier returns go out of the depot, as the view reads them.
             Globale::Furn = 1;
             ReturFurnizorAles({})(w);
         },
         LivrariTrimise(), "Grid", kPesteUltima},
        // The stock count of a point: the counted copies, one issue after the other.
        {"inventory", "frmInventar", 0, 7, 7, "1^2\n9\n", {{7, 7, "12"}, {8, 7, "9"}}, nullptr, {}, {}, nullptr,
         [](QWidget &w) { w.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); }, kLivrari},
        // The same window's publication tab: a client's terms for one publication.
        {"commission templates by publication", "frmDefComis", 0, 1, 3, "1^2\n8~0\n", {{1, 3, "12"}, {1, 4, "80"}},
         "cmdSave",
         {{"SELECT CAST(Comision AS INTEGER) || '/' || CAST(CotaRetur AS INTEGER) FROM SablonCote WHERE PunctID = 3 AND PublicatieID = 2", "12/80"}},
         {RaspunsYes, RaspunsNo, RaspunsNo, RaspunsNo, RaspunsNo, RaspunsNo, RaspunsNo}, nullptr,
         [](QWidget &w) {
             w.findChild<QTabBar *>(QStringLiteral("tabComis"))->setCurrentIndex(2);
             w.findChild<ComboMulti *>(QStringLiteral("cboClient"))->SetListIndex(0);
         },
         {}, "GridClienti"},
        // The publication dialog's clients' commission grid, from the publications list.
        {"publication clients", "frmAdPublicatii", 0, 1, 4, "1^2\n8~0\n", {{1, 4, "12"}, {1, 5, "80"}}, "cmdOK",
         {{"SELECT CAST(Comision AS INTEGER) || '/' || CAST(CotaRetur AS INTEGER) FROM SablonCote WHERE PunctID = 3", "12/80"}},
         {}, "frmPublic"},
    };
    for (const CazTastare &c : cazuri) {
        SCOPED_TRACE(c.nume);
        ContextZiarPrimit(f, c.creare, kZiTastare);
        f.Traseu = 1;
        d.Mesaje.clear();
        const QString nume = QString::fromLatin1(c.fereastra);
        // Every returns command opens the one returns window.
        const QString copil = nume.startsWith(u"frmRetur") ? QStringLiteral("frmRetur") : nume;
        for (const char *sql : c.inainte) Executa(sql);
        if (c.dinLista) {
            // The list shows modally; its edit button opens the window, modal too.
            d.ActiuniModale.push_back([](QDialog &lista) {
                auto *lvw = lista.findChild<ListView *>(QStringLiteral("lvw"));
                ASSERT_NE(lvw, nullptr);
                ASSERT_GT(lvw->Count(), 0);
                lvw->Select(0);
                lista.findChild<QPushButton *>(QStringLiteral("cmdEdit"))->click();
            });
            d.ActiuniModale.push_back([&](QDialog &dlg) { VerificaTastarea(&dlg, c, t, d); });
            ASSERT_TRUE(RegistruFerestre::Deschide(QString::fromLatin1(c.dinLista), f));
            EXPECT_TRUE(d.ActiuniModale.empty());
        } else if (nume == u"frmDefComis") {
            // A modal window: typed into while it shows.
            d.ActiuniModale.push_back([&](QDialog &dlg) { VerificaTastarea(&dlg, c, t, d); });
            ASSERT_TRUE(RegistruFerestre::Deschide(nume, f));
            EXPECT_TRUE(d.ActiuniModale.empty());
        } else {
            QWidget *w = DeschideActiva(nume, copil);
            ASSERT_NE(w, nullptr);
            VerificaTastarea(w, c, t, d);
        }
        // Put the stored rows back for the next case (one save: the copies given out go
        // with their lines) and let the window go.
        Tranzactie curatare(t.bd());
        t.bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET CantitateSuma = 50, PretAchizitie = NULL, Nr2 = '', Returnat = 0, "
                                      "DataRetur = NULL, CantitateReturSuma = NULL, CerutLaRetur = 0 WHERE IntrariID = 1"));
        t.bd().Execute(QStringLiteral("DELETE FROM ReturIntrari"));
        Globale::Furn = 0;
        for (const char *tabel : {"Comanda", "Incasari", "Plati", "PunctPublicatie", "ActeIesiri", "Desfasuratoare",
                                  "ReturIesiri", "RetPublic", "Reture"})
            t.bd().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabel));
        t.bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID <> 1"));
        t.bd().Execute(QStringLiteral("DELETE FROM SablonCote WHERE PunctID <> 0"));
        t.bd().Execute(QStringLiteral("DELETE FROM PuncteLucru WHERE PunctID > 3"));
        curatare.Confirma();
        InchideRamasa(copil);
        d.ActiuniModale.clear();
    }
}

// An amount typed with a letter for a figure ("1o38,45") is neither emptied nor saved
// by Enter, a click on the save or another cell: the clerk is told which row and column
// refused it, the text stays in the cell's editor, and once corrected it is taken.
TEST_F(TastareGrile, AnAmountThatIsNotANumberIsToldAndKeptForCorrection)
{
    Globale::DenColoana4 = QStringLiteral("Numerar");
    struct Caz {
        const char *nume, *fereastra;
        int creare, rand, coloana;
        const char *celula;                 // how the message names it
        const char *salvat = nullptr;       // the stored amount after the corrected save
        std::function<void(QWidget &)> pregatire = {};
    };
    const Caz cazuri[] = {
        {"collections", "frmIncasari", 1, 7, 5, "randul 7 (Punct Unu), coloana Numerar",
         "SELECT SumaIesita FROM Incasari WHERE PunctID = 1"},
        {"payments", "frmIncasari", 2, 7, 6, "randul 7 (Distrib), coloana 6", "SELECT SumaCartele FROM Plati WHERE FurnizorID = 1"},
        {"receipt price", "frmAnteReceptie", 2, 7, AnteReceptie::ColPret, "randul 7 (Ziar), coloana Pret"},
        {"receipt purchase price", "frmAnteReceptie", 2, 7, AnteReceptie::ColPretAchizitie, "randul 7 (Ziar), coloana Pret Achiz"},
        {"sheet price", "frmDesfasurator", 1, 7, 5, "randul 7 (Ziar), coloana Pret",  nullptr,
         [](QWidget &w) { w.findChild<QLineEdit *>(QStringLiteral("txtNrDesf"))->setText(QStringLiteral("D1")); }},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        ContextZiarPrimit(f, c.creare, kZiTastare);
        f.Traseu = 1;
        const QString nume = QString::fromLatin1(c.fereastra);
        QWidget *w = DeschideActiva(nume);
        ASSERT_NE(w, nullptr);
        if (c.pregatire) c.pregatire(*w);
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        const QString refuz = TasteazaRefuzat(*g, c.rand, c.coloana, QStringLiteral("1o38,45"), c.celula);
        EXPECT_EQ(g->ColoanaActiva(), c.coloana);
        if (auto *salveaza = w->findChild<QPushButton *>(QStringLiteral("cmdSave")); salveaza && c.salvat) {
            // The save does not run over it: told again, nothing written.
            d.Mesaje.clear();
            QTest::mouseClick(salveaza, Qt::LeftButton);
            EXPECT_EQ(d.TexteMesaje(), QStringList{refuz});
            EXPECT_TRUE(t.bd().Scalar(QString::fromLatin1(c.salvat)).isNull());
            ASSERT_NE(g->Editor(), nullptr);
        }
        // Corrected where it was typed, it is taken.
        d.Mesaje.clear();
        QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        TasteazaCaOm(g, QStringLiteral("1038,45\n"));
        EXPECT_EQ(g->Editor(), nullptr);
        Currency citit;
        EXPECT_EQ(SumaTastata::Citeste(g->Text(c.rand, c.coloana), citit), SumaTastata::Rezultat::Ok) << g->Text(c.rand, c.coloana).toStdString();
        EXPECT_EQ(citit, Currency::FromDouble(1038.45));
        if (c.salvat) {
            d.RaspunsuriMsg.assign(4, Mesaj::RaspunsYes);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
            EXPECT_EQ(VarCurrency(t.bd().Scalar(QString::fromLatin1(c.salvat))), Currency::FromDouble(1038.45))
                << d.TexteMesaje().join(u'|').toStdString();
        }
        for (const char *tabel : {"Incasari", "Plati", "PunctPublicatie", "ActeIesiri", "Desfasuratoare"})
            t.bd().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabel));
        t.bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID <> 1"));
        InchideRamasa(nume);
    }
}

// A saved sheet's cell whose line an invoice or a return request holds, and an invoiced
// point's empty cell, refuse the first key with the save's own reason and keep their
// values; the point's other cells take typing as before.
TEST_F(TastareGrile, ASheetCellTheSaveWouldRefuseRefusesTheKeyAtOnce)
{
    Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, "
            "CantitateSuma, TVA, Comision, CotaRetur) VALUES (2, 9, 1, 1, 126, '', 1, '2026-03-05', 2.5, 50, 5, 10, 100)");
    Executa("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (1, 'D1', '2026-03-05', 1, 1)");
    Executa("INSERT INTO ActeIesiri (ActID, Serie, Numar, DesfasuratorID, PunctID, Data, TipActID, IntocmitorID, Facturat) VALUES "
            "(1, 'AE', 101, 1, 1, '2026-03-05', 3, 1, 0), (2, 'AE', 102, 1, 2, '2026-03-05', 3, 1, 1)");
    Executa("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA, "
            "Comision, CotaRetur, MagazieID, CerutLaRetur) VALUES "
            "(10, 1, 1, 125, '', 1, 1, '2026-03-05', 13, 2.5, 5, 0, 100, 1, 1), "
            "(11, 1, 1, 125, '', 2, 2, '2026-03-05', 2, 2.5, 5, 0, 100, 1, 0), "
            "(12, 1, 1, 126, '', 1, 1, '2026-03-05', 5, 2.5, 5, 0, 100, 1, 0)");
    ContextZiarPrimit(f, 2, kZiTastare);
    f.Traseu = 1;
    f.DesfasuratorID = 1;
    QWidget *w = DeschideActiva(QStringLiteral("frmDesfasurator"));
    ASSERT_NE(w, nullptr);
    auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Text(7, 4), QStringLiteral("125"));
    ASSERT_EQ(g->Text(8, 4), QStringLiteral("126"));
    // The point named as its column's caption names it (P1, P2), never by its key.
    ASSERT_EQ(g->Text(0, 8), QStringLiteral("P1"));
    const auto protejata = [](int rand, const char *punct) {
        return QStringLiteral("Randul %1: linia punctului %2 este facturata sau ceruta la retur si nu mai poate fi modificata!")
            .arg(rand)
            .arg(QString::fromLatin1(punct));
    };
    struct Caz {
        const char *ce;
        int rand, coloana;
        QString tasta;        // typed; "\x7f" is Delete
        QString mesaj;
        const char *ramane;
    } cazuri[] = {
        {"a line requested for return", 7, 8, QStringLiteral("7"), protejata(7, "P1"), "13"},
        {"the same line, Delete", 7, 8, QStringLiteral("\x7f"), protejata(7, "P1"), "13"},
        {"a line of an invoiced note", 7, 9, QStringLiteral("4"), protejata(7, "P2"), "2"},
        {"an invoiced point's empty cell", 8, 9, QStringLiteral("4"),
         QStringLiteral("Randul 8: avizul punctului P2 este facturat si nu mai primeste linii noi!"), ""},
        {"an open line takes the key", 8, 8, QStringLiteral("6\n"), QString(), "6"},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.ce);
        d.Mesaje.clear();
        ClicPeCelula(*g, c.rand, c.coloana);
        if (c.tasta == u"\x7f") QTest::keyClick(w->windowHandle(), Qt::Key_Delete);
        else TasteazaCaOm(g, c.tasta);
        EXPECT_EQ(d.TexteMesaje(), c.mesaj.isEmpty() ? QStringList() : QStringList{c.mesaj});
        EXPECT_EQ(g->Editor(), nullptr);
        EXPECT_EQ(g->Text(c.rand, c.coloana), QString::fromLatin1(c.ramane));
    }
    d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
    w->close();
    QApplication::processEvents();
}

// A commission or return quota typed with a letter for a figure ("1o,5") is not saved
// as its leading figures: Enter tells which row and column refused it and keeps the
// text in the cell's editor; corrected there, it is taken and saved as typed. The
// commission templates and the publication dialog's clients' grid, both modal.
TEST_F(TastareGrile, ACommissionThatIsNotANumberIsToldAndKeptForCorrection)
{
    using namespace Mesaj;
    struct Caz {
        const char *nume, *fereastra;
        const char *dinLista;                // the list whose edit button opens the window
        int rand, coloana;
        const char *celula;                  // how the message names it
        const char *buton;
        std::deque<int> raspunsuri;
        std::function<void(QWidget &)> pregatire;
    };
    const Caz cazuri[] = {
        {"commission templates", "frmDefComis", nullptr, 1, 3, "randul 1 (Revista), coloana Comision", "cmdSave",
         {RaspunsYes, RaspunsNo, RaspunsNo, RaspunsNo, RaspunsNo},
         [](QWidget &w) { w.findChild<ComboMulti *>(QStringLiteral("cboClient"))->SetListIndex(0); }},
        {"publication clients", "frmAdPublicatii", "frmPublic", 1, 4, "randul 1 (Client Trei), coloana Comision(%)", "cmdOK",
         {}, {}},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        f.Creare = 0;
        const auto tasteaza = [&](QDialog &w) {
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            if (c.pregatire) c.pregatire(w);
            auto *g = w.findChild<::Grid *>(QStringLiteral("Grid"));
            ASSERT_NE(g, nullptr);
            TasteazaRefuzat(*g, c.rand, c.coloana, QStringLiteral("1o,5"), c.celula);
            // Corrected where it was typed, it is taken and saved.
            d.Mesaje.clear();
            QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::ControlModifier);
            TasteazaCaOm(g, QStringLiteral("12,5\n"));
            EXPECT_EQ(g->Editor(), nullptr);
            Currency citit;
            EXPECT_EQ(SumaTastata::Citeste(g->Text(c.rand, c.coloana), citit), SumaTastata::Rezultat::Ok);
            EXPECT_EQ(citit, Currency::FromDouble(12.5));
            d.RaspunsuriMsg.assign(c.raspunsuri.begin(), c.raspunsuri.end());
            QTest::mouseClick(w.findChild<QPushButton *>(QString::fromLatin1(c.buton)), Qt::LeftButton);
        };
        if (c.dinLista) {
            d.ActiuniModale.push_back([](QDialog &lista) {
                auto *lvw = lista.findChild<ListView *>(QStringLiteral("lvw"));
                ASSERT_NE(lvw, nullptr);
                ASSERT_GT(lvw->Count(), 0);
                lvw->Select(0);
                lista.findChild<QPushButton *>(QStringLiteral("cmdEdit"))->click();
            });
        }
        d.ActiuniModale.push_back(tasteaza);
        ASSERT_TRUE(RegistruFerestre::Deschide(QString::fromLatin1(c.dinLista ? c.dinLista : c.fereastra), f));
        EXPECT_TRUE(d.ActiuniModale.empty());
        EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT group_concat(Comision) FROM SablonCote WHERE PunctID = 3 "
                                                     "AND Comision <> 0"))),
                  QStringLiteral("12.5"))
            << d.TexteMesaje().join(u'|').toStdString();
        t.bd().Execute(QStringLiteral("DELETE FROM SablonCote WHERE PunctID <> 0"));
        d.RaspunsuriMsg.clear();
        d.ActiuniModale.clear();
        QApplication::processEvents();
    }
}

// Every quantity and money cell of every grid keeps what a clerk types or refuses it
// whole: a letter for a zero in a quantity ("3o"), a decimal in a quantity, a figure
// past the cent in an amount and past the fourth decimal in a price are told, naming
// the row and the column, and kept in the cell's editor; a click on another cell does
// not take them; Escape gives the cell its old value back; the value corrected and
// left by a click is the cell's, exactly, and a save writes it.
TEST_F(TastareGrile, EveryQuantityAndMoneyCellKeepsWhatIsTypedOrRefusesItWhole)
{
    struct Caz {
        const char *nume, *fereastra;
        int creare, rand, coloana;
        const char *tastat, *motiv;
        const char *celula;                    // how the message names it
        const char *corectat;                  // typed after Escape and left with a click
        const char *salvat = nullptr;          // what the save then stores (SQL), when checked
        const char *valoare = nullptr;
        std::vector<const char *> inainte = {};
        std::function<void(QWidget &)> pregatire = {};
    };
    const auto operare = [](QWidget &w) {
        auto *act = w.findChild<QComboBox *>(QStringLiteral("cboTipAct"));
        ASSERT_GT(act->count(), 0);
        act->setCurrentIndex(0);
    };
    const auto numeFoaie = [](QWidget &w) { w.findChild<QLineEdit *>(QStringLiteral("txtNrDesf"))->setText(QStringLiteral("D1")); };
    const char *const intreg = "nu este un numar intreg";
    const Caz cazuri[] = {
        // Quantities.
        {"point returns", "frmReturOperare", 2, 7, 6, "3o", intreg, "randul 7 (Revista), coloana Retur", "3",
         "SELECT CantitateRetur FROM ReturIesiri WHERE ReturID = 2", "3", LivrariCerute(), operare},
        {"point returns, a figure too many", "frmReturOperare", 2, 7, 6, "123456", "trebuie sa fie intre 0 si 99999",
         "randul 7 (Revista), coloana Retur", "10", nullptr, nullptr, LivrariCerute(), operare},
        {"supplier returns", "frmReturGenerare", 11, 7, 6, "1o", intreg, "randul 7 (Revista), coloana Retur teoretic", "1",
         nullptr, nullptr, LivrariReturnate(), ReturFurnizorAles({})},
        {"receipt quantity", "frmAnteReceptie", 2, 7, AnteReceptie::ColCantitate, "3o", intreg,
         "randul 7 (Ziar), coloana Cant", "30", "SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 1", "30"},
        {"receipt VAT", "frmAnteReceptie", 2, 7, AnteReceptie::ColCotaTVA, "5,5", intreg,
         "randul 7 (Ziar), coloana Cota TVA", "9"},
        {"receipt commission", "frmAnteReceptie", 2, 7, AnteReceptie::ColComision, "1o", intreg,
         "randul 7 (Ziar), coloana Comision", "10"},
        {"sheet point", "frmDesfasurator", 1, 7, 8, "3o", intreg, "randul 7 (Ziar), coloana P1", "3", nullptr, nullptr, {},
         numeFoaie},
        {"sheet received copies", "frmDesfasurator", 1, 7, 6, "5o", intreg, "randul 7 (Ziar), coloana Cant", "50", nullptr,
         nullptr, {}, numeFoaie},
        {"client orders", "frmComenzi", 0, 4, 5, "1o", intreg, "randul 4 (P1), coloana Cantitate", "10"},
        {"supplier orders", "frmComandFurn", 3, 4, 5, "1o", intreg, "randul 4 (Revista (3.00)), coloana Cantitate", "10"},
        {"inventory", "frmInventar", 0, 7, 7, "1o", intreg, "randul 7 (Revista), coloana Cant. Inventar", "10", nullptr, nullptr,
         kLivrari, [](QWidget &w) { w.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); }},
        // Money to the cent, prices to the fourth decimal.
        {"collections", "frmIncasari", 1, 7, 5, "1038,455", "are mai mult de 2 zecimale",
         "randul 7 (Punct Unu), coloana Numerar", "1038,45", "SELECT SumaIesita FROM Incasari WHERE PunctID = 1", "1038.45"},
        {"payments", "frmIncasari", 2, 7, 6, "12,345", "are mai mult de 2 zecimale", "randul 7 (Distrib), coloana 6", "12,34"},
        {"receipt price", "frmAnteReceptie", 2, 7, AnteReceptie::ColPret, "2,12345", "are mai mult de 4 zecimale",
         "randul 7 (Ziar), coloana Pret", "2,1234"},
        {"sheet price", "frmDesfasurator", 1, 7, 5, "2,12345", "are mai mult de 4 zecimale", "randul 7 (Ziar), coloana Pret",
         "2,1234", nullptr, nullptr, {}, numeFoaie},
    };
    Globale::DenColoana4 = QStringLiteral("Numerar");
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        ContextZiarPrimit(f, c.creare, kZiTastare);
        f.Traseu = 1;
        for (const char *sql : c.inainte) Executa(sql);
        const QString nume = QString::fromLatin1(c.fereastra);
        const QString copil = nume.startsWith(u"frmRetur") ? QStringLiteral("frmRetur") : nume;
        QWidget *w = DeschideActiva(nume, copil);
        ASSERT_NE(w, nullptr);
        if (c.pregatire) c.pregatire(*w);
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        const QString inainte = g->Text(c.rand, c.coloana);
        const QString refuz = TasteazaRefuzat(*g, c.rand, c.coloana, QString::fromLatin1(c.tastat), c.celula, c.motiv);
        // A click on another cell does not take it either.
        d.Mesaje.clear();
        ClicPeCelula(*g, c.rand, 2);
        EXPECT_EQ(d.TexteMesaje(), QStringList{refuz});
        EXPECT_EQ(g->RandActiv(), c.rand);
        ASSERT_NE(g->Editor(), nullptr);
        // Escape: the old value.
        QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
        EXPECT_EQ(g->Editor(), nullptr);
        EXPECT_EQ(g->Text(c.rand, c.coloana), inainte);
        // Corrected and left with a click: kept as typed.
        d.Mesaje.clear();
        ClicPeCelula(*g, c.rand, c.coloana);
        TasteazaCaOm(g, QString::fromLatin1(c.corectat));
        ClicPeCelula(*g, c.rand, 2);
        EXPECT_EQ(g->Editor(), nullptr);
        EXPECT_EQ(TextCelulaTastata(*g, c.rand, c.coloana).replace(u',', u'.'),
                  QString::fromLatin1(c.corectat).replace(u',', u'.'))
            << d.TexteMesaje().join(u'|').toStdString();
        if (c.salvat) {
            d.Mesaje.clear();
            d.RaspunsuriMsg.assign(4, Mesaj::RaspunsYes);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
            EXPECT_EQ(VarText(t.bd().Scalar(QString::fromLatin1(c.salvat))), QString::fromLatin1(c.valoare))
                << d.TexteMesaje().join(u'|').toStdString();
        }
        // The stored rows put back in one save: the copies given out go with their lines.
        Tranzactie curatare(t.bd());
        t.bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET CantitateSuma = 50 WHERE IntrariID = 1"));
        t.bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID <> 1"));
        for (const char *tabel : {"Comanda", "Incasari", "Plati", "PunctPublicatie", "ActeIesiri", "Desfasuratoare",
                                  "ReturIesiri", "RetPublic", "Reture"})
            t.bd().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabel));
        t.bd().Execute(QStringLiteral("DELETE FROM PuncteLucru WHERE PunctID > 3"));
        curatare.Confirma();
        InchideRamasa(copil);
    }
}

// A working window asks "Doriti sa salvati datele ?" (the collections "Salvati?") only
// when what it shows differs from what is stored: right after a save, or after moving
// about the grid, it closes without a word; a typed value or a typed name is asked about
// (Cancel keeps the window with it).
TEST_F(TastareGrile, AWindowAsksToSaveOnlyWhenSomethingDiffersFromWhatIsStored)
{
    struct Caz {
        const char *nume, *fereastra;
        int creare;
        const char *intrebare;
        int rand, coloana;         // a cell the clerk changes
        const char *tastat;
        std::vector<const char *> inainte = {};
        std::function<void(QWidget &)> pregatire = {};
        const char *casetaNume = nullptr;  // a name box whose typing counts as a change
    };
    const char *const doriti = "Doriti sa salvati datele ?";
    const auto operare = [](QWidget &w) {
        auto *act = w.findChild<QComboBox *>(QStringLiteral("cboTipAct"));
        ASSERT_GT(act->count(), 0);
        act->setCurrentIndex(0);
    };
    const Caz cazuri[] = {
        {"estimated receipt", "frmAnteReceptie", 2, doriti, 7, AnteReceptie::ColCantitate, "7\n", {}, {}, "txtNrRecept"},
        {"sheet", "frmDesfasurator", 1, doriti, 7, 8, "3\n", {},
         [](QWidget &w) {
             auto *nume = w.findChild<QLineEdit *>(QStringLiteral("txtNrDesf"));
             nume->setFocus();
             TasteazaCaOm(nume, QStringLiteral("D1"));
         },
         "txtNrDesf"},
        {"point returns", "frmReturOperare", 2, doriti, 7, 6, "1\n", LivrariCerute(), operare},
        {"client orders", "frmComenzi", 0, doriti, 4, 5, "5\n"},
        {"supplier orders", "frmComandFurn", 3, doriti, 4, 5, "5\n"},
        {"collections", "frmIncasari", 1, "Salvati?", 7, 5, "5\n"},
        {"payments", "frmIncasari", 2, "Salvati?", 7, 5, "5\n"},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        ContextZiarPrimit(f, c.creare, kZiTastare);
        f.Traseu = 1;
        // Each step starts from the same stored rows.
        const auto dateInitiale = [&] {
            for (const char *tabel : {"Comanda", "Incasari", "Plati", "PunctPublicatie", "ActeIesiri", "Desfasuratoare",
                                      "ReturIesiri", "RetPublic", "Reture"})
                t.bd().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabel));
            t.bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID <> 1"));
            t.bd().Execute(QStringLiteral("DELETE FROM PuncteLucru WHERE PunctID > 3"));
            for (const char *sql : c.inainte) Executa(sql);
        };
        const QString nume = QString::fromLatin1(c.fereastra);
        const QString copil = nume.startsWith(u"frmRetur") ? QStringLiteral("frmRetur") : nume;
        const QString intrebare = QString::fromLatin1(c.intrebare);
        const auto deschide = [&](bool pregateste = true) -> QWidget * {
            dateInitiale();
            QWidget *w = DeschideActiva(nume, copil);
            if (w && pregateste && c.pregatire) c.pregatire(*w);
            return w;
        };
        const auto inchide = [&](QWidget *w) {
            d.Mesaje.clear();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
            QApplication::processEvents();
        };

        // Saved, then a walk over the grid: nothing differs, nothing asked.
        QWidget *w = deschide();
        ASSERT_NE(w, nullptr);
        auto *g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ASSERT_NE(g, nullptr);
        d.RaspunsuriMsg.assign({Mesaj::RaspunsYes, Mesaj::RaspunsNo, Mesaj::RaspunsNo, Mesaj::RaspunsNo});
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        d.RaspunsuriMsg.clear();
        ClicPeCelula(*g, c.rand, c.coloana);
        ClicPeCelula(*g, c.rand, 2);
        inchide(w);
        EXPECT_FALSE(d.TexteMesaje().contains(intrebare)) << d.TexteMesaje().join(u'|').toStdString();
        EXPECT_EQ(f.Copil(copil), nullptr);
        InchideRamasa(copil);

        // Opened again and closed at once: nothing asked.
        w = deschide(false);
        ASSERT_NE(w, nullptr);
        g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        inchide(w);
        EXPECT_FALSE(d.TexteMesaje().contains(intrebare)) << d.TexteMesaje().join(u'|').toStdString();
        InchideRamasa(copil);

        // A typed value: asked; Cancel keeps the window and the value.
        w = deschide();
        ASSERT_NE(w, nullptr);
        g = w->findChild<::Grid *>(QStringLiteral("Grid"));
        ClicPeCelula(*g, c.rand, c.coloana);
        TasteazaCaOm(g, QString::fromLatin1(c.tastat));
        const QString tastat = TextCelulaTastata(*g, c.rand, c.coloana);
        d.RaspunsuriMsg.assign({Mesaj::RaspunsCancel});
        inchide(w);
        EXPECT_EQ(d.TexteMesaje().count(intrebare), 1) << d.TexteMesaje().join(u'|').toStdString();
        ASSERT_EQ(f.Copil(copil), w);
        EXPECT_EQ(TextCelulaTastata(*g, c.rand, c.coloana), tastat);
        InchideRamasa(copil);

        // A typed name: asked.
        if (c.casetaNume) {
            w = deschide();
            ASSERT_NE(w, nullptr);
            auto *caseta = w->findChild<QLineEdit *>(QString::fromLatin1(c.casetaNume));
            ASSERT_NE(caseta, nullptr);
            caseta->setFocus();
            TasteazaCaOm(caseta, QStringLiteral("X"));
            d.RaspunsuriMsg.assign({Mesaj::RaspunsCancel});
            inchide(w);
            EXPECT_EQ(d.TexteMesaje().count(intrebare), 1) << d.TexteMesaje().join(u'|').toStdString();
            EXPECT_EQ(f.Copil(copil), w);
            InchideRamasa(copil);
        }
    }
}
