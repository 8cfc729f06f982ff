// The add/edit dialogs' saves seen from the windows, opened from the main window's
// menu and driven by the keys a clerk presses: an edit whose row was deleted
// meanwhile is told, not saved in silence.
#include "ParteneriComun.h"

#include "foundation/Globale.h"
#include "mainwindow/mdiZarn.h"
#include "partners/frmAddVanzator.h"
#include "partners/frmVanzator.h"
#include "platform/ListView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SalvareDinFereastra : public ParteneriFixture {
protected:
    SalvareDinFereastra()
    {
        Globale::Reseteaza();
        t.bd().Execute("INSERT INTO DateFirma (Denumire) VALUES ('Firma Test SRL')");
    }
    static QStringList Coloana(const ListView &l, int col = 1)
    {
        QStringList r;
        for (int i = 0; i < l.Count(); ++i) r << l.Item(i).SubItem(col);
        return r;
    }
    // Types the name into the dialog's first box and presses Enter or Esc there.
    static void Tasteaza(QLineEdit *caseta, const QString &text, Qt::Key tasta = Qt::Key_Return)
    {
        caseta->setFocus();
        caseta->selectAll();
        QTest::keyClicks(caseta, text);
        QTest::keyClick(caseta, tasta);
    }
};

} // namespace

TEST_F(SalvareDinFereastra, AnEditOfASellerDeletedMeanwhileIsToldAndWritesNothing)
{
    t.bd().Execute("INSERT INTO Vanzatori (VanzID, Nume) VALUES (1, 'Ana'), (2, 'Dan')");
    mdiZarn w;
    QStringList vazute;
    Modal<frmVanzator>([&](frmVanzator &l) {
        l.lvwVanzator->Select(0);
        l.lvwVanzator->setFocus();
        // Another clerk deletes the seller while this list shows it.
        t.bd().Execute("DELETE FROM Vanzatori WHERE VanzID = 1");
        QTest::keyClick(l.lvwVanzator, Qt::Key_Return); // Enter in the list: edit
        vazute = Coloana(*l.lvwVanzator);
        l.cmdClose->click();
    });
    Modal<frmAddVanzator>([&](frmAddVanzator &a) {
        // Enter moves on to the next box here: OK is clicked.
        Tasteaza(a.txtText[0], "Ana Maria");
        QTest::mouseClick(a.cmdOK, Qt::LeftButton);
        // The error leaves the dialog open: Esc leaves it.
        EXPECT_TRUE(a.isVisible());
        QTest::keyClick(a.txtText[0], Qt::Key_Escape);
    });
    w.mnuVanzatori->trigger();
    EXPECT_EQ(d.FerestreModale, (QStringList{"frmVanzator", "frmAddVanzator"}));
    ASSERT_EQ(d.Mesaje.size(), 1u) << d.TexteMesaje().join('|').toStdString();
    EXPECT_EQ(d.Mesaje[0].Text, "3021 No current record.");
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Critical);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Vanzatori"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Vanzatori WHERE Nume = 'Ana Maria'"), 0);
}
