// "Publicatii existente in magazie": the list of issues in stock, its search and its
// sorting, and the answer it leaves in the sheet.
#include "distribution/RandDesfasurator.h"
#include "foundation/StocPublicatii.h"
#include "distribution/frmDesfAdd.h"
#include "distribution/frmDesfasurator.h"
#include "foundation/Globale.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/ListView.h"
#include "support/BazaTest.h"
#include "support/StocVerificat.h"
#include "support/DialoguriScriptate.h"
#include "support/Ecran.h"
#include "support/OrdineCasete.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class FrmDesfAddTest : public ::testing::Test {
protected:
    FrmDesfAddTest()
    {
        Globale::Reseteaza();
        Pub(1, "gazeta");
        Pub(2, "Almanah");
        Pub(3, "Ziarul");
        Pub(4, "Gazda");
        Linie(1, 1, 5, "", 10);
        Linie(2, 1, 5, "b", 3);
        Linie(3, 1, 5, "B", 4);   // another issue: the letter case counts
        Linie(4, 2, 9, "", 9);
        Linie(5, 3, 1, "", 2);
        Linie(6, 4, 7, "", 1);
        Exec("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (1, 3, 1, '', 11, 2)"); // all given
        StocPublicatii::Reconstruieste(bd()); // rows written without a save
    }
    BazaDate &bd() { return t.bd(); }
    void Exec(const char *sql) { bd().Execute(QString::fromLatin1(sql)); }
    void Pub(int id, const char *nume)
    {
        bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (?, ?, 5)"), {id, QString::fromLatin1(nume)});
    }
    void Linie(int id, int pub, int nr, const char *nr2, int cant)
    {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma) "
                                    "VALUES (?, 1, ?, ?, ?, ?)"),
                     {id, pub, nr, QString::fromLatin1(nr2), cant});
    }
    static QStringList Linii(const ListView &l)
    {
        QStringList r;
        for (int i = 0; i < l.Count(); ++i) {
            const ElementLista it = l.Item(i);
            r << it.Text() + QLatin1Char(' ') + it.SubItem(frmDesfAdd::ColNr) + it.SubItem(frmDesfAdd::ColNr2);
        }
        return r;
    }
    // A sheet whose grid shows the issue 1 / 5 / "b".
    void FoaieCu(frmDesfasurator &f)
    {
        ::Grid &g = *f.Grid;
        g.SetColoane(Desfasurator::LeftCell + 4);
        g.SetRanduri(Desfasurator::TopCell);
        g.AdaugaRand(QStringLiteral("1\tgazeta\tALE\t5/b"));
    }

    BazaTest t;
    DialoguriScriptate d;
};

TEST_F(FrmDesfAddTest, ListsTheIssuesInStockWithTheirStockAndThePriceTheSheetShows)
{
    frmDesfasurator f;
    frmDesfAdd a(&f);
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Publicatii existente in magazie"));
    EXPECT_EQ(Linii(*a.lvw), (QStringList{"Almanah 9", "Gazda 7", "gazeta 5", "gazeta 5B", "gazeta 5b"}));
    EXPECT_EQ(a.lvw->Item(3).SubItem(frmDesfAdd::ColStoc), QStringLiteral("4"));
    EXPECT_EQ(a.lvw->Item(3).SubItem(frmDesfAdd::ColID), QStringLiteral("1"));
    // The price of the issue's first receipt line, with two decimals (these lines hold none).
    for (int i = 0; i < a.lvw->Count(); ++i) EXPECT_EQ(a.lvw->Item(i).SubItem(frmDesfAdd::ColPret), QStringLiteral("0.00"));
    EXPECT_EQ(a.lvw->ColumnWidth(frmDesfAdd::ColID), 0);
    EXPECT_EQ(a.cboPublicatie->ListCount(), 0);
    EXPECT_TRUE(a.cmdOK->isDefault());
}

TEST_F(FrmDesfAddTest, TheSearchSelectsTheFirstNameInNameOrderAndKeepsTheSelectionWithoutAMatch)
{
    frmDesfasurator f;
    frmDesfAdd a(&f);
    a.lvw->SortBy(frmDesfAdd::ColStoc);  // a header click: "10" before "9" as texts
    ASSERT_EQ(a.lvw->Item(0).SubItem(frmDesfAdd::ColStoc), QStringLiteral("1"));
    ASSERT_EQ(a.lvw->Item(1).SubItem(frmDesfAdd::ColStoc), QStringLiteral("10"));
    a.lvw->Item(4).SetChecked(true);
    const QString bifat = Linii(*a.lvw)[4];

    // The first line in name order whose name begins with the text, letter case aside;
    // a text no name begins with leaves the selection where it was.
    struct Caz {
        const char *text;
        const char *ales;
    } cazuri[] = {{"GAZ", "Gazda"}, {"gaze", "gazeta"}, {"gazex", "gazeta"}, {"  zi ", "gazeta"}, {"", "Almanah"}};
    int anterior = -1;
    for (const Caz &c : cazuri) {
        a.cboPublicatie->SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(a.lvw->SortKey(), frmDesfAdd::ColPublicatie);
        const int ales = a.lvw->SelectedIndex();
        ASSERT_GE(ales, 0) << c.text;
        EXPECT_EQ(a.lvw->Item(ales).Text(), QString::fromLatin1(c.ales)) << c.text;
        if (QByteArray(c.text) == "gazex" || QByteArray(c.text) == "  zi ") EXPECT_EQ(ales, anterior) << c.text;
        anterior = ales;
    }
    EXPECT_EQ(a.lvw->Item(2).Text(), QStringLiteral("gazeta"));  // first match of "gaze"
    // The search ticks nothing and unticks nothing.
    int bifate = 0;
    for (int i = 0; i < a.lvw->Count(); ++i)
        if (a.lvw->Item(i).Checked()) {
            ++bifate;
            EXPECT_EQ(Linii(*a.lvw)[i], bifat);
        }
    EXPECT_EQ(bifate, 1);
}

TEST_F(FrmDesfAddTest, OkHandsOverTheTickedIssuesTheSheetLacksInListOrder)
{
    frmDesfasurator f;
    FoaieCu(f);
    frmDesfAdd a(&f);
    // gazeta 5/b is on the sheet; 5/B is not.
    for (int i : {4, 0, 3}) a.lvw->Item(i).SetChecked(true);
    a.cmdOK->click();
    EXPECT_TRUE(f.OK);
    ASSERT_EQ(f.SelectieStoc.size(), 2u);
    EXPECT_EQ(f.SelectieStoc[0].PublicatieID, 2);
    EXPECT_EQ(f.SelectieStoc[0].Nr, 9);
    EXPECT_EQ(f.SelectieStoc[1].PublicatieID, 1);
    EXPECT_EQ(f.SelectieStoc[1].Nr2, QStringLiteral("B"));
    EXPECT_FALSE(a.lvw->Item(4).Checked());  // left out, unticked

    // Only the issue already shown: OK false, the selection is not read.
    frmDesfAdd b(&f);
    b.lvw->Item(4).SetChecked(true);
    b.cmdOK->click();
    EXPECT_FALSE(f.OK);
    EXPECT_EQ(b.result(), QDialog::Accepted);

    // Esc closes as Cancel.
    f.OK = true;
    frmDesfAdd c(&f);
    c.show();
    QApplication::processEvents();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&c, &esc);
    EXPECT_FALSE(f.OK);
    EXPECT_FALSE(c.isVisible());
}

TEST_F(FrmDesfAddTest, EachColumnIsWideEnoughForItsWidestTextThoughTheRowsAreNotWalked)
{
    // The widest texts lie away from the extremes by value: a price with four decimals
    // under a larger one, a negative stock (more given than received), a long name.
    Exec("UPDATE DetaliiPublicatie SET Pret = 1.2345 WHERE IntrariID = 1");
    Exec("UPDATE DetaliiPublicatie SET Pret = 99.5 WHERE IntrariID = 4");
    Exec("UPDATE Publicatii SET DenPublicatie = 'Gazda de weekend, editia speciala de sarbatori' WHERE PublicatieID = 4");
    {
        FisierVechiStocNegativ vechi(bd());  // as an older file holds it
        Exec("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (2, 4, 7, '', 11, 13)");
    }
    StocPublicatii::Reconstruieste(bd());
    frmDesfasurator f;
    frmDesfAdd a(&f);
    QStringList texte;
    for (int i = 0; i < a.lvw->Count(); ++i)
        texte << a.lvw->Item(i).SubItem(frmDesfAdd::ColPret) + u'/' + a.lvw->Item(i).SubItem(frmDesfAdd::ColStoc);
    EXPECT_TRUE(texte.contains(QStringLiteral("1.2345/10"))) << texte.join(u' ').toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("99.50/9"))) << texte.join(u' ').toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("0.00/-12"))) << texte.join(u' ').toStdString();
    // Every row read above: the measure over all of them is what each column needs.
    for (int c : {frmDesfAdd::ColPublicatie, frmDesfAdd::ColPret, frmDesfAdd::ColStoc})
        EXPECT_GE(a.lvw->columnWidth(c), a.lvw->LatimeNecesara(c)) << c;
}

TEST_F(FrmDesfAddTest, AnEmptyStockGivesAnEmptyListAndFitsTheScreen)
{
    Exec("DELETE FROM PunctPublicatie");
    Exec("DELETE FROM DetaliiPublicatie");
    StocPublicatii::Reconstruieste(bd());
    frmDesfasurator f;
    frmDesfAdd a(&f);
    EXPECT_EQ(a.lvw->Count(), 0);
    a.show();
    QApplication::processEvents();
    EXPECT_TRUE(IncapePeEcran(a));
    const QStringList ecran = OrdinePeEcran(&a);
    EXPECT_EQ(DrumCuTasta(&a, a.cboPublicatie, int(ecran.size()) - 1, Qt::Key_Tab), ecran.mid(1));
    a.cmdOK->click();
    EXPECT_FALSE(f.OK);
}

} // namespace
