// Pictures of the main window for a look by eye; run on demand with
// --gtest_also_run_disabled_tests --gtest_filter='*Captura*'.
#include "MdiComun.h"

#include "mainwindow/mdiZarn.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

// Fills the database with enough rows to give the window's lists content, then shows mdiZarn and
// saves four PNG grabs under /tmp: the bare window, two of its menus popped up one after the
// other, and the window with a child open in it. Pending events are processed before each grab, so
// that showing and layout have taken effect. The checks cover only the saving of the pictures;
// what they show is left to the viewer.
TEST_F(MdiFixture, DISABLED_Captura)
{
    Firma(QStringLiteral("Difuzare Presa Nord SRL"));
    t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (1,'Centru'),(2,'Nord')"));
    for (int i = 0; i < 6; ++i) {
        // For i from 0 to 5 the numbers run NP100 to NP105, the argument of Azi falls from 1 to
        // -4, and the last argument alternates between 1 and 2.
        Receptie(i + 1, QStringLiteral("NP%1").arg(100 + i), Azi(1 - i), 1 + i % 2);
        Desfasurator(i + 1, QStringLiteral("D%1").arg(200 + i), Azi(1 - i), 1 + i % 2, 1 + i % 2);
    }
    t.bd().Execute(QStringLiteral("INSERT INTO Reture (ID, Denumire, Data) VALUES (1,'R1',?)"), {Azi(-2)});
    mdiZarn w;
    w.resize(1100, 700);
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QStringLiteral("/tmp/mdi.png")));

    QMenu *m = w.mnuRetur;
    m->popup(QPoint(0, 0));
    QApplication::processEvents();
    EXPECT_TRUE(m->grab().save(QStringLiteral("/tmp/mdi_retur.png")));
    m->hide();
    w.mnuMeniu->popup(QPoint(0, 0));
    QApplication::processEvents();
    EXPECT_TRUE(w.mnuMeniu->grab().save(QStringLiteral("/tmp/mdi_date.png")));
    w.mnuMeniu->hide();

    auto *copil = new QLabel(QStringLiteral("Fereastra de lucru"));
    copil->setWindowTitle(QStringLiteral("Reture"));
    w.ArataCopil(QStringLiteral("frmRetur"), [&] { return copil; });
    w.staMain->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QStringLiteral("/tmp/mdi_copil.png")));
}
