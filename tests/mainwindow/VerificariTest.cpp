// The checks before a new estimated receipt or sheet: the questions in their order
// on an empty database, the windows a Yes opens, the chooser and what is opened
// after it.
#include "MdiComun.h"

#include "foundation/FereastraPrincipala.h"
#include "mainwindow/VerificariInitiale.h"
#include "mainwindow/mdiZarn.h"
#include "platform/ListView.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

namespace V = VerificariInitiale;

// Picks the entry with that text in the chooser and presses OK.
std::function<void(QDialog &)> Alege(const QString &text)
{
    return [text](QDialog &f) {
        auto *l = f.findChild<QListWidget *>(QStringLiteral("lstTipDesf"));
        ASSERT_NE(l, nullptr);
        const auto gasite = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(gasite.size(), 1);
        l->setCurrentItem(gasite.first());
        f.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    };
}

class MdiVerificari : public MdiFixture {
protected:
    MdiVerificari() { Firma(); }
    ~MdiVerificari() override
    {
        for (const char *n : {"frmFurnizori", "frmPublic", "frmTrasee", "frmPLucru", "frmAnteReceptie", "frmDesfasurator"})
            RegistruFerestre::Sterge(QString::fromLatin1(n));
    }
};

} // namespace

TEST_F(MdiVerificari, CountsAndTheWindowEachCodeOpens)
{
    EXPECT_EQ(V::Numar(V::TipuriReceptie().Sql), 3); // shipped types
    EXPECT_EQ(V::Numar(V::Furnizori().Sql), 0);      // only the reserved supplier 0
    EXPECT_EQ(V::Numar(V::Publicatii().Sql), 0);
    EXPECT_EQ(V::Numar(V::Trasee().Sql), 0);
    EXPECT_EQ(V::Numar(V::Puncte().Sql), 0);

    Publicatie(1, 5); // a kind outside standing orders does not count
    EXPECT_EQ(V::Numar(V::Publicatii().Sql), 0);
    Publicatie(2, 1);
    EXPECT_EQ(V::Numar(V::Publicatii().Sql), 1);
    Traseu(0, QStringLiteral("zero")); // route 0 does not count
    EXPECT_EQ(V::Numar(V::Trasee().Sql), 0);
    Punct(1, 0); // every point counts, whatever its route
    EXPECT_EQ(V::Numar(V::Puncte().Sql), 1);

    EXPECT_EQ(V::FereastraCod(1), QStringLiteral("frmTrasee"));
    EXPECT_EQ(V::FereastraCod(2), QString());
    EXPECT_EQ(V::FereastraCod(3), QStringLiteral("frmFurnizori"));
    EXPECT_EQ(V::FereastraCod(4), QStringLiteral("frmPLucru"));
    EXPECT_EQ(V::FereastraCod(5), QStringLiteral("frmPublic"));
}

TEST_F(MdiVerificari, ReceiptQuestionsInOrderOnAnEmptyDatabase)
{
    mdiZarn w;
    t.bd().Execute(QStringLiteral("DELETE FROM TipDesfasuratoare"));

    // Receipt types: a Yes opens nothing and the question comes back; No stops.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w.Creare = 1;
    w.AnteReceptieNoua();
    const QString tipuri = QStringLiteral(
        "Nu puteti creea Desfasurator inainte de a introduce lista tipurilor de desfasuratoare.\n"
        "Din meniul 'Date initiale' selectati 'Tipuri de desfasuratoare...' si adaugati cel putin unul.\n\n"
        "Doriti sa introduceti tipurile acum?");
    EXPECT_EQ(d.TexteMesaje(), (QStringList{tipuri, tipuri, tipuri}));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo);
    EXPECT_EQ(d.Mesaje[0].Titlu, QString());
    EXPECT_TRUE(d.FerestreModale.isEmpty());

    // With the types back: suppliers, then publications, each No stopping.
    t.bd().Execute(QStringLiteral("INSERT INTO TipDesfasuratoare (TipDesfID, Denumire, NrZileAvans) VALUES (1,'Ziare',1),(2,'Reviste',0)"));
    d.Mesaje.clear();
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w.AnteReceptieNoua();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral(
                                   "Nu puteti creea Desfasurator inainte de a introduce lista furnizorilor.\n"
                                   "Din meniul 'Date initiale' selectati 'Furnizori' si adaugati cel putin unul.\n\n"
                                   "Doriti sa introduceti acum furnizorii?")});

    // A Yes opens the suppliers window; once it added a row, the next check runs.
    int deschideri = 0;
    RegistruFerestre::Inregistreaza(QStringLiteral("frmFurnizori"), [&](FereastraPrincipala &, int) {
        if (++deschideri == 2) Furnizor(1); // the first time closed without a row
    });
    d.Mesaje.clear();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w.AnteReceptieNoua();
    EXPECT_EQ(deschideri, 2);
    ASSERT_EQ(d.Mesaje.size(), 3u);
    EXPECT_TRUE(d.Mesaje[1].Text.contains(QStringLiteral("furnizorilor")));
    EXPECT_EQ(d.Mesaje[2].Text, QStringLiteral("Nu puteti creea Desfasurator inainte de a introduce lista publicatiilor.\n"
                                               "Din meniul 'Date initiale' selectati 'Publicatii' si adaugati cel putin o "
                                               "publicatie.\n\nDoriti sa introduceti lista publicatiilor acum?"));

    // Every row there: no question, the chooser of receipt types; Cancel opens nothing.
    Publicatie(1, 2);
    int ante = 0;
    RegistruFerestre::Inregistreaza(QStringLiteral("frmAnteReceptie"), [&](FereastraPrincipala &f, int) {
        ++ante;
        EXPECT_EQ(f.Creare, 1);
        EXPECT_EQ(f.TipDesfasurator, 2);
    });
    d.Mesaje.clear();
    d.ActiuniModale.push_back([](QDialog &f) { f.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); });
    w.ESTE_OK = true;
    w.AnteReceptieNoua();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmDesfas")});
    EXPECT_FALSE(w.ESTE_OK);
    EXPECT_EQ(ante, 0);

    d.ActiuniModale.push_back(Alege(QStringLiteral("Reviste")));
    w.AnteReceptieNoua();
    EXPECT_TRUE(w.ESTE_OK);
    EXPECT_EQ(ante, 1);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(MdiVerificari, SheetChecksInOrderThenTheReceiptListThenTheChooser)
{
    mdiZarn w;
    w.Creare = 1;
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w.DesfasuratorNou();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral(
                                   "Nu puteti creea Desfasurator inainte de a introduce lista traseelor.\n"
                                   "Din meniul 'Date initiale' selectati 'Trasee...' si adaugati cel putin unul.\n\n"
                                   "Doriti sa introduceti traseele acum?")});

    RegistruFerestre::Inregistreaza(QStringLiteral("frmTrasee"), [&](FereastraPrincipala &, int) { Traseu(1, QStringLiteral("Nord")); });
    d.Mesaje.clear();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    w.DesfasuratorNou();
    ASSERT_EQ(d.Mesaje.size(), 2u);
    EXPECT_EQ(d.Mesaje[1].Text, QStringLiteral(
                                    "Nu puteti creea Desfasurator inainte de a introduce lista punctelor de lucru proprii si a "
                                    "clientilor.\nDin meniul 'Date initiale' selectati 'Puncte de lucru / Clienti' si adaugati "
                                    "cel putin unul.\n\nDoriti sa introduceti acum clienti si puncte de lucru?"));

    // A point on another route is enough for the count; no receipt in the list.
    Traseu(2, QStringLiteral("Sud"));
    Punct(1, 2);
    d.Mesaje.clear();
    w.DesfasuratorNou();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Nu puteti creea Desfasurator inainte de a introduce cel putin o receptie")});

    // A receipt outside the window of days cannot be the base of a sheet.
    Receptie(7, QStringLiteral("veche"), Azi(-30));
    w.AfiseazaReceptie(2, 15);
    d.Mesaje.clear();
    w.DesfasuratorNou();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Nu puteti creea Desfasurator inainte de a introduce cel putin o receptie")});

    Receptie(8, QStringLiteral("R8"), Azi(0));
    w.AfiseazaReceptie(2, 15);
    w.lvwReceptii->Select(-1);
    d.Mesaje.clear();
    w.DesfasuratorNou();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati Receptia dupa care doriti sa creati Desfasuratorul!")});

    // The route without points is refused by the chooser; the other opens the sheet.
    int desf = 0;
    RegistruFerestre::Inregistreaza(QStringLiteral("frmDesfasurator"), [&](FereastraPrincipala &f, int) {
        ++desf;
        EXPECT_EQ(f.Traseu, 2);
        EXPECT_EQ(f.ReceptieID, 8);
        EXPECT_EQ(f.Creare, 1);
    });
    w.lvwReceptii->Select(0);
    d.Mesaje.clear();
    d.ActiuniModale.push_back(Alege(QStringLiteral("Nord")));
    w.DesfasuratorNou();
    EXPECT_EQ(w.Traseu, 1);
    EXPECT_FALSE(w.ESTE_OK);
    EXPECT_EQ(desf, 0);
    EXPECT_EQ(w.ReceptieID, 8);
    EXPECT_EQ(d.Mesaje.size(), 1u);

    d.ActiuniModale.push_back(Alege(QStringLiteral("Sud")));
    w.mnuCreare->trigger(); // the menu command, enabled now
    EXPECT_EQ(desf, 1);

    // The panel's Add does the same.
    d.ActiuniModale.push_back(Alege(QStringLiteral("Sud")));
    w.Creare = 0;
    w.cmdAdd->click();
    EXPECT_EQ(desf, 2);
}

TEST_F(MdiVerificari, TheEmptySheetVariantHasNoRouteToChoose)
{
    Traseu(1, QStringLiteral("Nord"));
    Punct(1, 1);
    Receptie(1, QStringLiteral("R1"), Azi(0));
    mdiZarn w;
    int desf = 0;
    RegistruFerestre::Inregistreaza(QStringLiteral("frmDesfasurator"), [&](FereastraPrincipala &, int) { ++desf; });
    d.ActiuniModale.push_back([](QDialog &f) {
        EXPECT_TRUE(f.findChild<QListWidget *>(QStringLiteral("lstTipDesf"))->isHidden());
        f.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    w.mnuDesfNou->trigger();
    EXPECT_EQ(w.Creare, 3);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Partea asta nu e facuta!")});
    EXPECT_FALSE(w.ESTE_OK);
    EXPECT_EQ(desf, 0);
}

TEST_F(MdiVerificari, TheChooserOpensOnItsFirstEntryAndEnterTakesIt)
{
    // One route: the clerk presses Enter (or Down, then Enter) in the chooser the
    // menu opened, and the sheet opens for that route.
    Traseu(4, QStringLiteral("Centru"));
    Punct(1, 4);
    Receptie(1, QStringLiteral("R1"), Azi(0));
    mdiZarn w;
    w.AfiseazaReceptie(2, 15);
    w.lvwReceptii->Select(0);
    int desf = 0;
    RegistruFerestre::Inregistreaza(QStringLiteral("frmDesfasurator"), [&](FereastraPrincipala &f, int) {
        ++desf;
        EXPECT_EQ(f.Traseu, 4);
    });
    for (const QList<int> &taste : {QList<int>{Qt::Key_Return}, QList<int>{Qt::Key_Down, Qt::Key_Return}}) {
        d.ActiuniModale.push_back([&taste](QDialog &f) {
            f.activateWindow();
            auto *l = f.findChild<QListWidget *>(QStringLiteral("lstTipDesf"));
            ASSERT_EQ(l->selectedItems().size(), 1);
            for (int tasta : taste) QTest::keyClick(l, Qt::Key(tasta));
        });
        w.Traseu = 0;
        w.mnuCreare->trigger();
        EXPECT_TRUE(w.ESTE_OK);
        EXPECT_EQ(w.Traseu, 4);
    }
    EXPECT_EQ(desf, 2);
    EXPECT_TRUE(d.Mesaje.empty());
}
