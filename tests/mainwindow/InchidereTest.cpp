// Closing the main window, the two "&Terminare" commands, the working windows and
// the return-mark clearing behind its password.
#include "MdiComun.h"

#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Parola.h"
#include "mainwindow/mdiZarn.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// Drives mdiZarn through close(), its menu commands and ArataCopil, with the answers to its
// questions set beforehand in d.RaspunsuriMsg and d.RaspunsuriInput. The outcome is read from what
// the fixture records: messages in d.Mesaje, password prompts in d.Intrebari and program endings
// in Terminari, which lets a test go on after an ending. Closing goes through the working windows
// first and reaches its own question only when they have all let go.
const QString kIntrebare = QStringLiteral("Pot exista date nesalvate. Sunteti sigur ca vreti sa inchideti programul?");

// A working window that asks to keep its data: it refuses to close while Refuza.
class CopilIncapatanat : public QLabel {
public:
    bool Refuza = true;
    // Counts the close events received, so a test can show that a command never tried to close
    // this window.
    int Intrebat = 0;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++Intrebat;
        // An ignored close event leaves the widget open and makes close() return false, which is
        // how the refusal gets back to the main window.
        if (Refuza) e->ignore();
        else e->accept();
    }
};

class MdiInchidere : public MdiFixture {
protected:
    MdiInchidere() { Firma(); }
};

} // namespace

TEST_F(MdiInchidere, ClosingAsksAndEndsOnYesOnly)
{
    mdiZarn w;
    w.show();
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Terminari, 0);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, kIntrebare);
    // The second button of YesNo is No, so confirming the box without choosing keeps the program
    // open.
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo | Mesaj::DefaultButton2);

    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    EXPECT_TRUE(w.close());
    EXPECT_EQ(Terminari, 1);
}

TEST_F(MdiInchidere, AWorkingWindowThatRefusesStopsTheClosingBeforeTheQuestion)
{
    mdiZarn w;
    w.show();
    auto *incapatanat = new CopilIncapatanat;
    w.ArataCopil(QStringLiteral("frmRetur"), [&] { return incapatanat; });
    w.ArataCopil(QStringLiteral("frmIncasari"), [] { return new QLabel(QStringLiteral("incasari")); });
    EXPECT_FALSE(w.close());
    // The refusal ends the closing early: the main window's own question must not appear, since
    // its answer could no longer matter.
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Terminari, 0);
    EXPECT_NE(w.Copil(QStringLiteral("frmRetur")), nullptr);

    // It lets go; the other window was already closed, No keeps the main window.
    incapatanat->Refuza = false;
    // The question comes after the working windows have closed, so No keeps the main window but
    // does not bring them back.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.Copil(QStringLiteral("frmRetur")), nullptr);
    EXPECT_EQ(w.Copil(QStringLiteral("frmIncasari")), nullptr);
    EXPECT_EQ(d.TexteMesaje(), QStringList{kIntrebare});
    EXPECT_EQ(Terminari, 0);
}

TEST_F(MdiInchidere, TheTerminareCommandsEndWithoutClosingWorkingWindows)
{
    mdiZarn w;
    auto *copil = new CopilIncapatanat;
    w.ArataCopil(QStringLiteral("frmRetur"), [&] { return copil; });

    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w.mnuExit2->trigger();
    EXPECT_EQ(Terminari, 0);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w.mnuExit2->trigger();
    EXPECT_EQ(Terminari, 1);
    EXPECT_EQ(d.TexteMesaje(), (QStringList{kIntrebare, kIntrebare}));

    d.Mesaje.clear();
    // Unlike mnuExit2, this command ends without a question, so Terminari goes from 1 to 2 with no
    // message recorded.
    w.mnuExit->trigger();
    EXPECT_EQ(Terminari, 2);
    EXPECT_TRUE(d.Mesaje.empty());
    // The child would have refused a close event; a count of 0 shows that neither command sent it
    // one.
    EXPECT_EQ(copil->Intrebat, 0);
}

TEST_F(MdiInchidere, WorkingWindowsAreSingleAndListedInTheWindowsMenu)
{
    mdiZarn w;
    int creari = 0;
    auto fa = [&] {
        ++creari;
        auto *l = new QLabel(QStringLiteral("x"));
        l->setWindowTitle(QStringLiteral("Reture"));
        return l;
    };
    QWidget *a = w.ArataCopil(QStringLiteral("frmRetur"), fa);
    QWidget *b = w.ArataCopil(QStringLiteral("frmRetur"), fa);
    // The second call must return the window already open under that name and leave its factory
    // uncalled, hence one creation for two calls.
    EXPECT_EQ(a, b);
    EXPECT_EQ(creari, 1);
    // The factory sets no object name, so ArataCopil has to give the window the name it was asked
    // for.
    EXPECT_EQ(a->objectName(), QStringLiteral("frmRetur"));
    EXPECT_TRUE(a->parentWidget()->isMaximized());
    w.ArataCopil(QStringLiteral("frmTotal"), [] { return new QLabel(QStringLiteral("total")); });
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 2);

    // The list of windows is brought up to date when the menu is about to show; emitting the
    // signal does that without popping the menu up.
    emit w.mnuWindow->aboutToShow();
    QStringList texte;
    for (QAction *x : w.mnuWindow->actions()) texte << x->text();
    // Six entries: the three arranging commands, a separator and one entry for each of the two
    // open windows.
    ASSERT_EQ(texte.size(), 6);
    EXPECT_EQ(texte.mid(0, 3), (QStringList{QStringLiteral("Cascada"), QStringLiteral("Orizontal"), QStringLiteral("Vertical")}));
    EXPECT_TRUE(w.mnuWindow->actions()[3]->isSeparator());
    EXPECT_EQ(texte[4], QStringLiteral("&1 Reture"));
    // Choosing one brings it forward.
    w.mnuWindow->actions()[4]->trigger();
    EXPECT_EQ(w.mdiArea->activeSubWindow()->widget(), a);

    w.show();
    w.mnuVertical->trigger();
    // The list is taken once and used for both arrangements, so l[0] and l[1] stay the same two
    // frames. Side by side they share a top edge, stacked they share a left edge.
    const QList<QMdiSubWindow *> l = w.mdiArea->subWindowList();
    EXPECT_FALSE(l[0]->isMaximized());
    EXPECT_EQ(l[0]->geometry().top(), l[1]->geometry().top());
    w.mnuHorizontal->trigger();
    EXPECT_EQ(l[0]->geometry().left(), l[1]->geometry().left());
    w.mnuTile->trigger();
}

TEST_F(MdiInchidere, DebifeazaReture)
{
    mdiZarn w;
    t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PunctID, CerutLaRetur, DataCerere) VALUES "
                                  "(1, 1, 1, '2024-03-01'), (2, 2, 1, '2024-03-02'), (3, 3, 0, NULL)"));
    auto marcate = [&] {
        // A row counts as marked if either column is set, so reaching 0 requires both the flag and
        // the date to be cleared. At the start rows 1 and 2 count and row 3 does not.
        return VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE CerutLaRetur <> 0 OR DataCerere IS NOT NULL")));
    };
    const QString setari = Cai::FisierSetari();
    Fisiere::ScrieIni(setari, QStringLiteral("Reture"), QStringLiteral("ParolaRetur"), QStringLiteral("Sterge1"));
    // The password is put both in the settings file and in the global, because the change to a
    // hash is checked in both places.
    Globale::ParolaRetur = QStringLiteral("Sterge1");

    // Wrong password (case counts), then Cancel: nothing changes, nothing is said.
    d.RaspunsuriInput = {QStringLiteral("sterge1"), QString()};
    w.mnuDebifRetur->trigger();
    w.mnuDebifRetur->trigger();
    EXPECT_EQ(marcate(), 2);
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(d.Intrebari, (QStringList{QStringLiteral("Parola"), QStringLiteral("Parola")}));

    // The right one clears every mark, silently; the plain password becomes a hash.
    d.RaspunsuriInput = {QStringLiteral("Sterge1")};
    w.mnuDebifRetur->trigger();
    EXPECT_EQ(marcate(), 0);
    EXPECT_TRUE(d.Mesaje.empty());
    const QString stocata = Fisiere::CitesteIni(setari, QStringLiteral("Reture"), QStringLiteral("ParolaRetur"));
    EXPECT_TRUE(Parola::EsteHash(stocata));
    EXPECT_EQ(Globale::ParolaRetur, stocata);

    // The hash still takes the same password, and no other.
    t.bd().Execute(QStringLiteral("UPDATE PunctPublicatie SET CerutLaRetur = 1"));
    // The trailing space must count: the answer is compared as typed, not trimmed, so all three
    // rows just marked stay marked.
    d.RaspunsuriInput = {QStringLiteral("Sterge1 ")};
    w.mnuDebifRetur->trigger();
    EXPECT_EQ(marcate(), 3);
    d.RaspunsuriInput = {QStringLiteral("Sterge1")};
    w.mnuDebifRetur->trigger();
    EXPECT_EQ(marcate(), 0);
}

TEST_F(MdiInchidere, DebifeazaRetureWithoutAPasswordSetIsRefused)
{
    mdiZarn w;
    t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PunctID, CerutLaRetur) VALUES (1, 1, 1)"));
    Globale::ParolaRetur.clear();
    d.RaspunsuriInput = {QString(QStringLiteral(""))};
    w.mnuDebifRetur->trigger();
    // An answer is waiting, but the refusal has to come before the prompt, so no password is ever
    // asked for.
    EXPECT_TRUE(d.Intrebari.isEmpty());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("ParolaRetur")));
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT CerutLaRetur FROM PunctPublicatie"))), 1);
}

TEST_F(MdiInchidere, AWorkingWindowThatClosesItselfTakesItsFrameAndOpensAfreshNextTime)
{
    mdiZarn w;
    w.show();
    int creari = 0;
    auto fa = [&] {
        ++creari;
        return new QLabel(QStringLiteral("x"));
    };
    QWidget *a = w.ArataCopil(QStringLiteral("frmRetur"), fa);
    w.ArataCopil(QStringLiteral("frmTotal"), [] { return new QLabel(QStringLiteral("total")); });
    ASSERT_EQ(w.mdiArea->subWindowList().size(), 2);
    a->close(); // the window's own exit button
    QApplication::processEvents();
    // processEvents alone does not run deletes deferred with deleteLater here, outside a running
    // event loop, so they are sent explicitly; only then is the closed window's frame gone from
    // the list.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(w.mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(w.mdiArea->subWindowList()[0]->widget()->objectName(), QStringLiteral("frmTotal"));
    w.ArataCopil(QStringLiteral("frmRetur"), fa);
    // The second creation shows that the closed window was forgotten under its name rather than
    // handed out again.
    EXPECT_EQ(creari, 2);
    // Minimising a frame hides nothing for good.
    w.mdiArea->subWindowList()[0]->showMinimized();
    QApplication::processEvents();
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 2);
}
