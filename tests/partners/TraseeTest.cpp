// The routes list and the route dialog: the dialog protocol end to end.
#include "ParteneriComun.h"

#include "partners/frmAdTraseu.h"
#include "partners/frmTrasee.h"
#include "platform/ListView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Takes the routes window and its dialog through add, edit and delete, from the click to the
// stored row. Handlers are queued before the click or signal that opens the dialog; when OK is
// refused and the dialog stays open, the next handler in the queue runs on that same dialog.
// Randuri reads what the window shows and Tabel what the database holds, so a test can tell a
// shown change from a stored one. The window reads the table when it is built, so the starting
// routes are inserted first. A question is answered Yes unless a test queues another answer.
class Trasee : public ParteneriFixture {
protected:
    // Queues the route dialog: types `nume` and presses OK (or Renunt).
    void Dialog(const QString &nume, bool ok = true)
    {
        // The captures are copies because the handler runs later, when Dialog has returned and its
        // parameters are gone.
        Modal<frmAdTraseu>([nume, ok](frmAdTraseu &a) {
            a.txtText[0]->setText(nume);
            (ok ? a.cmdOK : a.cmdCancel)->click();
        });
    }
    // Column 1, the default, holds the name; column 0 has no width.
    static QStringList Randuri(const ListView &l, int col = 1)
    {
        QStringList r;
        for (int i = 0; i < l.Count(); ++i) r << l.Item(i).SubItem(col);
        return r;
    }
    // Gives "key:name" for each route in key order, so one comparison covers the keys, the names
    // and the number of rows.
    QStringList Tabel()
    {
        QStringList r;
        Recordset rs = t.bd().OpenRecordset("SELECT TraseuID, DenTraseu FROM Traseu ORDER BY TraseuID");
        for (; !rs.Eof(); rs.MoveNext()) r << rs.Text("TraseuID") + ":" + rs.Text("DenTraseu");
        return r;
    }
};

} // namespace

TEST_F(Trasee, EmptyTableListsNothingAndEditDoesNothing)
{
    frmTrasee w;
    EXPECT_EQ(w.windowTitle(), "Trasee");
    EXPECT_EQ(w.lvwTrasee->ColumnCount(), 2);
    EXPECT_EQ(w.lvwTrasee->ColumnWidth(0), 0);
    EXPECT_EQ(w.lvwTrasee->ColumnText(1), "Denumire traseu");
    EXPECT_EQ(w.lvwTrasee->Count(), 0);
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    // Called directly because click() does nothing on a disabled button; the methods themselves
    // must also cope with an empty list.
    w.Modifica();
    w.Sterge();
    emit w.lvwTrasee->EnterApasat();
    EXPECT_TRUE(d.FerestreModale.isEmpty());
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(Trasee, AddGivesLargestKeyPlusOneStoresTrimmedAndSelectsTheNewRow)
{
    Traseu(1, "Zeta");
    Traseu(2, "Beta");
    // The gap between 2 and 5 shows that free keys are not filled: the next key is 5 + 1 = 6.
    Traseu(5, "Alfa");
    frmTrasee w;
    Dialog("  Nou  ");
    w.cmdAdd->click();
    EXPECT_TRUE(w.ESTE_OK);
    EXPECT_EQ(Tabel(), (QStringList{"1:Zeta", "2:Beta", "5:Alfa", "6:Nou"}));
    // The list walks its own recordset: the new route comes last and is selected.
    EXPECT_EQ(Randuri(*w.lvwTrasee), (QStringList{"Zeta", "Beta", "Alfa", "Nou"}));
    // Index 3 is the fourth and last row, the one just added.
    EXPECT_EQ(w.lvwTrasee->SelectedIndex(), 3);
    EXPECT_EQ(d.FerestreModale, QStringList{"frmAdTraseu"});
}

TEST_F(Trasee, FirstRouteGetsKeyOneAndCancelChangesNothing)
{
    frmTrasee w;
    // The name is typed but the dialog is cancelled: ESTE_OK is false and no key is used up, so
    // the next add still gets key 1.
    Dialog("Ceva", false);
    w.cmdAdd->click();
    EXPECT_FALSE(w.ESTE_OK);
    EXPECT_EQ(w.lvwTrasee->Count(), 0);
    EXPECT_TRUE(Tabel().isEmpty());
    Dialog("Primul");
    w.cmdAdd->click();
    EXPECT_EQ(Tabel(), QStringList{"1:Primul"});
    EXPECT_TRUE(w.cmdEdit->isEnabled());
    EXPECT_TRUE(w.cmdDelete->isEnabled());
}

// One click on cmdAdd uses up three handlers. The first two each end in a refused OK, and the
// third finds the dialog still open and cancels it.
TEST_F(Trasee, InvalidNamesKeepTheDialogOpen)
{
    Traseu(1, "Nord");
    frmTrasee w;
    bool deschis = false;
    Modal<frmAdTraseu>([](frmAdTraseu &a) {
        EXPECT_EQ(a.windowTitle(), "Adaugare traseu");
        EXPECT_EQ(a.txtText[0]->maxLength(), 20);
        EXPECT_TRUE(a.cmdOK->isDefault());
        a.txtText[0]->setText("   ");
        a.cmdOK->click();
    });
    Modal<frmAdTraseu>([](frmAdTraseu &a) {
        // Without its leading blank and without regard to case this is "Nord", so it counts as a
        // duplicate.
        a.txtText[0]->setText(" nORD");
        a.cmdOK->click();
    });
    Modal<frmAdTraseu>([&](frmAdTraseu &a) {
        deschis = a.isVisible();
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_TRUE(deschis);
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Nu ati completat denumirea traseului", "Acest traseu exista deja"}));
    EXPECT_EQ(d.Mesaje[1].Butoane, Mesaj::OK);
    EXPECT_EQ(Tabel(), QStringList{"1:Nord"});
}

// The handler clicks nothing: the stored row shows that Return in the box did the work of OK.
TEST_F(Trasee, EnterInTheNameBoxSaves)
{
    frmTrasee w;
    Modal<frmAdTraseu>([](frmAdTraseu &a) {
        a.txtText[0]->setText("Est");
        a.txtText[0]->setFocus();
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(a.txtText[0], &k);
    });
    w.cmdAdd->click();
    EXPECT_EQ(Tabel(), QStringList{"1:Est"});
}

TEST_F(Trasee, EditKeepsThePlaceAndRefillsEvenAfterCancel)
{
    Traseu(1, "Nord");
    Traseu(2, "Sud");
    Traseu(3, "Vest");
    frmTrasee w;
    w.lvwTrasee->Select(1);
    Modal<frmAdTraseu>([](frmAdTraseu &a) {
        EXPECT_EQ(a.windowTitle(), "Modificare traseu");
        EXPECT_EQ(a.txtText[0]->text(), "Sud");
        // The duplicate check ignores case, so "SUD" would clash with the stored "Sud" if the
        // route being edited were not left out of it.
        a.txtText[0]->setText("SUD"); // only the letter case changes: accepted
        a.cmdOK->click();
    });
    w.cmdEdit->click();
    EXPECT_EQ(Tabel(), (QStringList{"1:Nord", "2:SUD", "3:Vest"}));
    EXPECT_EQ(Randuri(*w.lvwTrasee), (QStringList{"Nord", "SUD", "Vest"}));
    EXPECT_EQ(w.lvwTrasee->SelectedIndex(), 1);

    // Cancel: the list is filled again and the same place selected.
    w.lvwTrasee->Select(2);
    t.bd().Execute("UPDATE Traseu SET DenTraseu = 'Schimbat' WHERE TraseuID = 3"); // not in the window's recordset
    Dialog("x", false);
    // A double click on the list opens the same edit dialog as the button.
    emit w.lvwTrasee->DblClick();
    EXPECT_EQ(w.lvwTrasee->SelectedIndex(), 2);
    EXPECT_EQ(w.lvwTrasee->Count(), 3);
}

TEST_F(Trasee, EditWithNothingSelectedSaysSo)
{
    Traseu(1, "Nord");
    frmTrasee w;
    // Clears the selection while the list still has a row. The buttons stay enabled, so both
    // commands run and have to ask for a selection themselves.
    w.lvwTrasee->Select(-1);
    w.cmdEdit->click();
    w.cmdDelete->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Selectati mai intai un traseu", "Selectati mai intai un traseu"}));
    EXPECT_TRUE(d.FerestreModale.isEmpty());
}

// Route 1 has both a point and a driver, and the message about the point shows which check comes
// first. Route 2 has a driver alone, and route 3 a row in Desfasuratoare alone.
TEST_F(Trasee, DeleteRefusalsComeInOrderAndNothingIsDeleted)
{
    Traseu(1, "Nord");
    Traseu(2, "Sud");
    Traseu(3, "Vest");
    Punct(1, "P", "Punct", 1, 1);
    t.bd().Execute("INSERT INTO Soferi (SoferID, NumeSofer, TraseuID) VALUES (1,'ION',1)");
    t.bd().Execute("INSERT INTO Soferi (SoferID, NumeSofer, TraseuID) VALUES (2,'DAN',2)");
    t.bd().Execute("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (1,'1','2024-01-02',3,1)");
    frmTrasee w;
    // Row i holds route i + 1 on every turn, since a refused delete does not move the rows.
    for (int i = 0; i < 3; ++i) {
        w.lvwTrasee->Select(i);
        w.cmdDelete->click();
    }
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Acest Traseu nu poate fi sters pentru ca are asociate puncte de lucru.",
                                            "Acest Traseu nu poate fi sters pentru ca exista soferi asociati.",
                                            "Acest Traseu nu poate fi sters pentru ca exista desfasuratoare asociate."}));
    EXPECT_EQ(Tabel().size(), 3);
    EXPECT_EQ(w.lvwTrasee->Count(), 3);
}

TEST_F(Trasee, DeleteAsksThenSelectsTheRowThatTookThePlace)
{
    Traseu(1, "Nord");
    Traseu(2, "Sud");
    Traseu(3, "Vest");
    frmTrasee w;
    w.lvwTrasee->Select(1);
    // Answers the first question with No; later questions find no queued answer and get a Yes.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    w.cmdDelete->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, "Sigur doriti sa stergeti datele traseului Sud ?");
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo);
    EXPECT_EQ(Tabel().size(), 3);

    emit w.lvwTrasee->DeleteApasat(); // Yes
    EXPECT_EQ(Tabel(), (QStringList{"1:Nord", "3:Vest"}));
    EXPECT_EQ(Randuri(*w.lvwTrasee), (QStringList{"Nord", "Vest"}));
    // The selection stays on index 1, where "Vest" has moved up from index 2.
    EXPECT_EQ(w.lvwTrasee->SelectedIndex(), 1);

    // "Vest" at index 1 was the last of two rows, so the selection falls back to index 0.
    w.cmdDelete->click(); // the last row: the new last row is selected
    EXPECT_EQ(w.lvwTrasee->SelectedIndex(), 0);
    w.cmdDelete->click(); // the only row
    EXPECT_EQ(w.lvwTrasee->Count(), 0);
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    EXPECT_TRUE(Tabel().isEmpty());
    // An add after that starts again from key 1.
    Dialog("Iar");
    w.cmdAdd->click();
    EXPECT_EQ(Tabel(), QStringList{"1:Iar"});
    EXPECT_EQ(Randuri(*w.lvwTrasee), QStringList{"Iar"});
}

// Keys stop at 255, the largest value of a byte. The next would be 255 + 1 = 256, so OK gives a
// message, stores nothing and leaves the dialog open.
TEST_F(Trasee, NoRouteBeyondTheByteRange)
{
    Traseu(255, "Ultimul");
    frmTrasee w;
    Modal<frmAdTraseu>([](frmAdTraseu &a) {
        a.txtText[0]->setText("Altul");
        a.cmdOK->click();
        EXPECT_TRUE(a.isVisible());
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(Tabel(), QStringList{"255:Ultimul"});
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_FALSE(w.ESTE_OK);
}
