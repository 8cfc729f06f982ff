// The chooser of a receipt type or a route, answering through the opener's members.
#include "distribution/frmDesfas.h"
#include "foundation/FereastraPrincipala.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QLabel>
#include <QListWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class FrmDesfasAlegere : public ::testing::Test {
protected:
    BazaTest t;
    DialoguriScriptate d;
    FereastraPrincipalaSimpla f;

    void Traseu(int id, const QString &nume, int ordine)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (?,?,?)"), {id, nume, ordine});
    }
    void Punct(int id, int traseu, int sters)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Sters) "
                                      "VALUES (?,?,?,?,?,3,?)"),
                       {id, QStringLiteral("P%1").arg(id), QStringLiteral("Punct %1").arg(id), traseu, id, sters});
    }
    // Shows the chooser; `actiuni` run on it one after the other while it is open.
    int Arata(quint8 tip, std::vector<std::function<void(frmDesfas &)>> actiuni)
    {
        frmDesfas w;
        w.Tip = tip;
        w.f = &f;
        for (auto &a : actiuni) d.ActiuniModale.push_back([&w, a](QDialog &) { a(w); });
        return Dlg().ArataModal(w);
    }
    static std::function<void(frmDesfas &)> Alege(int rand, bool dublu = false)
    {
        return [rand, dublu](frmDesfas &w) {
            w.lstTipDesf->setCurrentRow(rand);
            if (dublu) emit w.lstTipDesf->itemDoubleClicked(w.lstTipDesf->item(rand));
            else w.cmdOK->click();
        };
    }
    // A key pressed and let go on the control, as the user types it.
    static void Tasta(QWidget *w, int tasta)
    {
        QKeyEvent apasa(QEvent::KeyPress, tasta, Qt::NoModifier);
        QApplication::sendEvent(w, &apasa);
        QKeyEvent elibereaza(QEvent::KeyRelease, tasta, Qt::NoModifier);
        QApplication::sendEvent(w, &elibereaza);
    }
    static QStringList Texte(const frmDesfas &w)
    {
        QStringList l;
        for (int i = 0; i < w.lstTipDesf->count(); ++i) l << w.lstTipDesf->item(i)->text();
        return l;
    }
};

} // namespace

TEST_F(FrmDesfasAlegere, ReceiptTypesInKeyOrder)
{
    t.bd().Execute(QStringLiteral("UPDATE TipDesfasuratoare SET Sters = 1 WHERE TipDesfID = 3"));
    const int r = Arata(1, {[](frmDesfas &w) {
                            EXPECT_EQ(w.windowTitle(), QStringLiteral("Receptii"));
                            EXPECT_EQ(w.lbl->text(), QStringLiteral("Selectati un Tip de Receptie"));
                            EXPECT_EQ(Texte(w), (QStringList{"Ziare", "Reviste", "Suplimentar"}));
                            EXPECT_EQ(w.lstTipDesf->selectedItems().size(), 0);
                        },
                        Alege(1)});
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(f.TipDesfasurator, 2);
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmDesfasAlegere, OkWithNothingChosenStaysOpenAndWritesNothing)
{
    f.TipDesfasurator = 9;
    f.Traseu = 8;
    f.ESTE_OK = true;
    bool deschis = false;
    Arata(1, {[](frmDesfas &w) { w.cmdOK->click(); }, [&](frmDesfas &w) { deschis = w.isVisible(); }});
    EXPECT_TRUE(deschis);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati un Tip Desfasurator!")});
    EXPECT_EQ(f.TipDesfasurator, 9);

    d.Mesaje.clear();
    Traseu(1, QStringLiteral("Nord"), 0);
    Arata(2, {[](frmDesfas &w) { w.cmdOK->click(); }, [&](frmDesfas &w) { deschis = w.isVisible(); }});
    EXPECT_TRUE(deschis);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati un Traseu!")});
    EXPECT_EQ(f.Traseu, 8);
}

TEST_F(FrmDesfasAlegere, RoutesInOrderADoubleClickIsOkAndARouteWithoutPointsIsRefused)
{
    Traseu(1, QStringLiteral("Nord"), 2);
    Traseu(2, QStringLiteral("Sud"), 1);
    Traseu(3, QStringLiteral("Est"), 3);
    Punct(1, 2, 0);
    Punct(2, 3, 1); // marked deleted: still a point of its route

    Arata(2, {[](frmDesfas &w) {
                  EXPECT_EQ(w.windowTitle(), QStringLiteral("Trasee"));
                  EXPECT_EQ(w.lbl->text(), QStringLiteral("Selectati un Traseu"));
                  EXPECT_EQ(Texte(w), (QStringList{"Sud", "Nord", "Est"}));
              },
              Alege(0, true)});
    EXPECT_EQ(f.Traseu, 2);
    EXPECT_TRUE(f.ESTE_OK);

    Arata(2, {Alege(1)});
    EXPECT_EQ(f.Traseu, 1);
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral(
                                   "Nu puteti creea Desfasurator pentru acest traseu pentru ca inca nu exista puncte/clienti "
                                   "setati pentru el")});

    Arata(2, {Alege(2)});
    EXPECT_EQ(f.Traseu, 3);
    EXPECT_TRUE(f.ESTE_OK);
}

TEST_F(FrmDesfasAlegere, TheKeyboardAloneChoosesAnEntry)
{
    // The arrows pick the entry and Enter in the list confirms it, as OK does: the
    // list has the focus when the chooser opens. With nothing chosen Enter gives
    // OK's own message and the chooser stays; from the first entry Down chooses the
    // second.
    bool deschis = false;
    Arata(1, {[](frmDesfas &w) {
                  w.activateWindow();
                  w.lstTipDesf->setFocus();
                  Tasta(w.lstTipDesf, Qt::Key_Return);
              },
              [&](frmDesfas &w) {
                  deschis = w.isVisible();
                  w.lstTipDesf->setCurrentRow(0);
                  Tasta(w.lstTipDesf, Qt::Key_Down);
                  Tasta(w.lstTipDesf, Qt::Key_Return);
              }});
    EXPECT_TRUE(deschis);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati un Tip Desfasurator!")});
    EXPECT_EQ(f.TipDesfasurator, 2);
    EXPECT_TRUE(f.ESTE_OK);
}

TEST_F(FrmDesfasAlegere, CancelAndEscAnswerFalse)
{
    Arata(1, {Alege(0)});
    ASSERT_TRUE(f.ESTE_OK);
    Arata(1, {[](frmDesfas &w) { w.cmdCancel->click(); }});
    EXPECT_FALSE(f.ESTE_OK);

    f.ESTE_OK = true;
    Arata(1, {[](frmDesfas &w) { w.reject(); }});
    EXPECT_FALSE(f.ESTE_OK);
}

TEST_F(FrmDesfasAlegere, EmptyTablesLeaveOnlyCancel)
{
    t.bd().Execute(QStringLiteral("DELETE FROM TipDesfasuratoare"));
    f.ESTE_OK = true;
    Arata(1, {[](frmDesfas &w) {
                  EXPECT_EQ(w.lstTipDesf->count(), 0);
                  w.cmdOK->click();
              },
              [](frmDesfas &w) { w.cmdCancel->click(); }});
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati un Tip Desfasurator!")});
    EXPECT_FALSE(f.ESTE_OK);
}

TEST_F(FrmDesfasAlegere, TheEmptySheetModeHidesTheList)
{
    Traseu(1, QStringLiteral("Nord"), 0);
    f.Creare = 3;
    f.ESTE_OK = true;
    const int r = Arata(2, {[](frmDesfas &w) {
                                EXPECT_TRUE(w.lstTipDesf->isHidden());
                                EXPECT_EQ(w.lstTipDesf->count(), 0);
                                w.cmdOK->click();
                            }});
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Partea asta nu e facuta!")});
    EXPECT_FALSE(f.ESTE_OK);
}
