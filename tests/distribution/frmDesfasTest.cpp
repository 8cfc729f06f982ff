// The chooser of a receipt type or a route, answering through the opener's members.
#include "distribution/frmDesfas.h"
#include "foundation/FereastraPrincipala.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QLabel>
#include <QListWidget>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the modal chooser with scripted actions and checks the answer it leaves in the opener's
// fields, not just its return code. A test first fills the tables, then calls Arata, which ties
// the dialog to the shared opener and queues the callbacks that act on it while it is open. Once
// Arata returns, the test reads the chosen key, the OK flag and the recorded messages. The opener
// outlives each dialog, so a test that calls Arata repeatedly presets fields or clears messages
// where an earlier result could pass for a new one.
class FrmDesfasAlegere : public ::testing::Test {
protected:
    BazaTest t;
    DialoguriScriptate d;
    FereastraPrincipalaSimpla f;

    void Traseu(int id, const QString &nume, int ordine)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (?,?,?)"), {id, nume, ordine});
    }
    // The point's key also serves as its order and builds its names, so a test states only what
    // matters to the chooser: the route and the deleted mark.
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
        // Mode and opener are set before the dialog is shown: 1 lists receipt types, 2 lists
        // routes.
        w.Tip = tip;
        w.f = &f;
        // The dialog is captured by reference because it lives on this stack frame until
        // ArataModal returns; each action is copied into its wrapper.
        for (auto &a : actiuni) d.ActiuniModale.push_back([&w, a](QDialog &) { a(w); });
        return Dlg().ArataModal(w);
    }
    static std::function<void(frmDesfas &)> Alege(int rand, bool dublu = false)
    {
        // The row counts from 0 in display order, so it is not the key: row 1 of the types answers
        // key 2. A double click is emitted as the list's signal, without a mouse event.
        return [rand, dublu](frmDesfas &w) {
            w.lstTipDesf->setCurrentRow(rand);
            if (dublu) emit w.lstTipDesf->itemDoubleClicked(w.lstTipDesf->item(rand));
            else w.cmdOK->click();
        };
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
    // A type marked deleted must still be listed, so all three names are expected below.
    t.bd().Execute(QStringLiteral("UPDATE TipDesfasuratoare SET Sters = 1 WHERE TipDesfID = 3"));
    const int r = Arata(1, {[](frmDesfas &w) {
                            EXPECT_EQ(w.windowTitle(), QStringLiteral("Receptii"));
                            EXPECT_EQ(w.lbl->text(), QStringLiteral("Selectati un Tip de Receptie"));
                            EXPECT_EQ(Texte(w), (QStringList{"Ziare", "Reviste", "Suplimentar"}));
                            // The first entry is chosen when the chooser opens.
                            ASSERT_EQ(w.lstTipDesf->selectedItems().size(), 1);
                            EXPECT_EQ(w.lstTipDesf->selectedItems().first()->text(), QStringLiteral("Ziare"));
                            EXPECT_EQ(w.lstTipDesf->currentRow(), 0);
                        },
                        Alege(1)});
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(f.TipDesfasurator, 2);
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmDesfasAlegere, OkWithNothingChosenStaysOpenAndWritesNothing)
{
    // Values no entry of this test has, so any write by the refused OK would show.
    f.TipDesfasurator = 9;
    f.Traseu = 8;
    f.ESTE_OK = true;
    // The entry chosen at the opening taken away again (Ctrl+click on it).
    auto nimic = [](frmDesfas &w) {
        w.lstTipDesf->clearSelection();
        w.cmdOK->click();
    };
    bool deschis = false;
    // The second action runs after the refused OK, which is how the test sees that the dialog is
    // still open.
    Arata(1, {nimic, [&](frmDesfas &w) { deschis = w.isVisible(); }});
    EXPECT_TRUE(deschis);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati un Tip Desfasurator!")});
    EXPECT_EQ(f.TipDesfasurator, 9);

    // Without this the first message would still be in the list compared below.
    d.Mesaje.clear();
    Traseu(1, QStringLiteral("Nord"), 0);
    Arata(2, {nimic, [&](frmDesfas &w) { deschis = w.isVisible(); }});
    EXPECT_TRUE(deschis);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Selectati un Traseu!")});
    EXPECT_EQ(f.Traseu, 8);
}

TEST_F(FrmDesfasAlegere, RoutesInOrderADoubleClickIsOkAndARouteWithoutPointsIsRefused)
{
    // Order and key disagree on purpose: Sud (key 2, order 1) comes first, then Nord (key 1, order
    // 2), then Est. Sorting by key would put Nord first.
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

    // Row 1 is Nord, which has no point. Its key is written to the opener even though it is
    // refused, so only ESTE_OK tells a valid answer from a refused one.
    Arata(2, {Alege(1)});
    EXPECT_EQ(f.Traseu, 1);
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral(
                                   "Nu puteti creea Desfasurator pentru acest traseu pentru ca inca nu exista puncte/clienti "
                                   "setati pentru el")});

    // Est's only point is marked deleted, yet the route is accepted.
    Arata(2, {Alege(2)});
    EXPECT_EQ(f.Traseu, 3);
    EXPECT_TRUE(f.ESTE_OK);
}

TEST_F(FrmDesfasAlegere, TheKeyboardAloneChoosesAnEntry)
{
    // The list has the focus and its first entry chosen when the chooser opens:
    // Enter at once takes it, Down / Up move the choice, Down past the last entry
    // stays on it. A table of key runs and the type each one answers.
    struct Caz {
        QList<int> taste;
        int tip;
    };
    // The third run goes through rows 0, 1, 2, 1 and answers key 2, ending with the keypad's
    // Enter. The fourth presses Down four times on three entries, stops at row 2 and answers key
    // 3.
    const Caz cazuri[] = {
        {{Qt::Key_Return}, 1},
        {{Qt::Key_Down, Qt::Key_Return}, 2},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Enter}, 2},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 3},
    };
    for (const Caz &c : cazuri) {
        // Cleared for each run, or the previous answer could satisfy the checks; the second and
        // third runs both expect 2.
        f.TipDesfasurator = 0;
        f.ESTE_OK = false;
        const int r = Arata(1, {[&c](frmDesfas &w) {
                                w.activateWindow();
                                // The keys below go to whichever widget has the focus, so this
                                // must hold first. A failed ASSERT here leaves only the lambda;
                                // the test itself goes on.
                                ASSERT_EQ(QApplication::focusWidget(), w.lstTipDesf);
                                for (int tasta : c.taste) QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasta));
                            }});
        EXPECT_EQ(r, QDialog::Accepted);
        EXPECT_EQ(f.TipDesfasurator, c.tip);
        EXPECT_TRUE(f.ESTE_OK);
    }
    EXPECT_TRUE(d.Mesaje.empty());

    // One route only: Enter takes it, and Down keeps it.
    Traseu(1, QStringLiteral("Nord"), 0);
    // The route needs a point, otherwise Enter would be refused.
    Punct(1, 1, 0);
    for (const QList<int> &taste : {QList<int>{Qt::Key_Return}, QList<int>{Qt::Key_Down, Qt::Key_Return}}) {
        f.Traseu = 0;
        const int r = Arata(2, {[&taste](frmDesfas &w) {
                                w.activateWindow();
                                for (int tasta : taste) QTest::keyClick(w.lstTipDesf, Qt::Key(tasta));
                            }});
        EXPECT_EQ(r, QDialog::Accepted);
        EXPECT_EQ(f.Traseu, 1);
        EXPECT_TRUE(f.ESTE_OK);
    }
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmDesfasAlegere, CancelAndEscAnswerFalse)
{
    Arata(1, {Alege(0)});
    // The flag must be true beforehand, or finding it false after Cancel would prove nothing.
    ASSERT_TRUE(f.ESTE_OK);
    Arata(1, {[](frmDesfas &w) { w.cmdCancel->click(); }});
    EXPECT_FALSE(f.ESTE_OK);

    f.ESTE_OK = true;
    // QDialog handles the Esc key by calling reject(), so this takes the same path without a key
    // event.
    Arata(1, {[](frmDesfas &w) { w.reject(); }});
    EXPECT_FALSE(f.ESTE_OK);
}

TEST_F(FrmDesfasAlegere, EmptyTablesLeaveOnlyCancel)
{
    t.bd().Execute(QStringLiteral("DELETE FROM TipDesfasuratoare"));
    f.ESTE_OK = true;
    // With no entry to select, OK gives the usual message and leaves the dialog open for the
    // second action to cancel.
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
    // A route exists, so the empty list comes from the mode and not from an empty table.
    Traseu(1, QStringLiteral("Nord"), 0);
    f.Creare = 3;
    f.ESTE_OK = true;
    const int r = Arata(2, {[](frmDesfas &w) {
                                // isHidden tells that the list itself was hidden, whatever the
                                // state of its parent window.
                                EXPECT_TRUE(w.lstTipDesf->isHidden());
                                EXPECT_EQ(w.lstTipDesf->count(), 0);
                                w.cmdOK->click();
                            }});
    // Unlike an OK with nothing chosen, OK in this mode closes the dialog, as a rejection after
    // its message.
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Partea asta nu e facuta!")});
    EXPECT_FALSE(f.ESTE_OK);
}
