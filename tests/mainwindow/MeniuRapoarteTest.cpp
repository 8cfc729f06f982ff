// The "Rapoarte" menu: the chooser opens maximized and once; the hidden "Raport1..."
// opens the query window at its designed size.
#include "MdiComun.h"

#include "finance/frmRapoarte.h"
#include "mainwindow/mdiZarn.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
class MeniuRapoarte : public MdiFixture {
protected:
    MeniuRapoarte() { Firma(); }
};
} // namespace

TEST_F(MeniuRapoarte, ChooserAndQueryWindowOpenFromTheMenu)
{
    mdiZarn w;
    w.resize(1366, 740);
    w.show();
    EXPECT_TRUE(w.mnuRapoarte->isEnabled());
    EXPECT_FALSE(w.mnuRaport->isVisible());
    // Registered: the hidden command would open its window.
    EXPECT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmRapoarte")));

    w.mnuRapoarte->trigger();
    QWidget *alegere = w.Copil(QStringLiteral("frmRapoarte2"));
    ASSERT_NE(alegere, nullptr);
    auto *s = qobject_cast<QMdiSubWindow *>(alegere->parentWidget());
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isMaximized());
    w.mnuRapoarte->trigger();
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 1);

    w.mnuRaport->trigger();
    QWidget *interogare = w.Copil(QStringLiteral("frmRapoarte"));
    ASSERT_NE(interogare, nullptr);
    auto *s2 = qobject_cast<QMdiSubWindow *>(interogare->parentWidget());
    ASSERT_NE(s2, nullptr);
    EXPECT_FALSE(s2->isMaximized());
    EXPECT_EQ(interogare->size(), QSize(692, 552));
    // Again: brought forward, not resized or opened twice.
    s2->resize(500, 400);
    w.mnuRaport->trigger();
    EXPECT_EQ(s2->size(), QSize(500, 400));
    EXPECT_EQ(w.mdiArea->subWindowList().size(), 2);
    for (QMdiSubWindow *x : w.mdiArea->subWindowList()) x->close();
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w.close();
}
