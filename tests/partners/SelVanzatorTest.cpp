// Sellers assigned to a point: the point editor's seller list with its colours and
// its remove button, and the seller-assignment dialog with its seller commands.
#include "ParteneriComun.h"

#include "foundation/Pornire.h"
#include "partners/frmAddPLucru.h"
#include "partners/frmAddVanzator.h"
#include "partners/frmPLucru.h"
#include "partners/frmSelVanzator.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/ListView.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the point editor and the seller-assignment dialog opened from it, then checks the list
// shown, the rows in VanzPL and the messages recorded. Modal<T> queues what to do in a dialog, so
// it must be called before the click that opens that dialog; the click returns once the dialog is
// closed. Dialogs opened from within another are queued inside the outer one's handler. Questions
// take their answers from d.RaspunsuriMsg, and with none queued the deletions here go ahead. The
// texts are compared at the end, in the order they appeared.
class SelVanzator : public ParteneriFixture {
protected:
    SelVanzator()
    {
        IncarcaNumeLuna();
        Traseu(1, "Nord");
        // The only point at the start, so it is row 0 of the points list and a new point gets key
        // 2.
        Punct(1, "P1", "Primul", 1, 1);
    }
    void Vanzator(int id, const QString &nume, bool inactiv = false)
    {
        t.bd().Execute("INSERT INTO Vanzatori (VanzID, Nume, Serie, NrBI, CNP, Eliberat, Inactiv) "
                       "VALUES (?,?,'AB','123456','1800101120017','SPCLEP',?)",
                       {id, nume, inactiv});
    }
    // Writes the row directly, without the dialog's checks, so a test can refer to a seller or a
    // point that does not exist. Without a stop date the assignment is open, with NULL in
    // DataStop.
    void Asignare(int id, int vanz, int punct, const QVariant &start, const QVariant &stop = {})
    {
        t.bd().Execute("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID, DataStart, DataStop) VALUES (?,?,?,?,?)",
                       {id, vanz, punct, start, stop});
    }
    // Queues the assignment dialog: chooses the seller and presses OK.
    void Alege(int vanzID, const QDate &start = {}, bool aviz = false)
    {
        // Captured by value, because the handler runs after Alege has returned and references to
        // its parameters would be dangling by then.
        Modal<frmSelVanzator>([=](frmSelVanzator &s) {
            s.cboCombo->SetValue(vanzID);
            // Without a valid date the dialog keeps the one it opened with, which is today.
            if (start.isValid()) s.datDataI->SetData(start);
            s.chkAviz->setChecked(aviz);
            s.cmdOK->click();
        });
    }
    // Opens the point editor on point 1 (edit mode) and runs `f` in it.
    void InEditor(std::function<void(frmAddPLucru &)> f)
    {
        frmPLucru w;
        w.lvwPLucru->Select(0);
        Modal<frmAddPLucru>([f](frmAddPLucru &a) {
            f(a);
            // The editor is left by Cancel, so whatever is still in the database afterwards was
            // written at once and not by the editor's OK. A failed ASSERT inside `f` returns only
            // from `f`, so the editor is still closed.
            a.cmdCancel->click();
        });
        w.cmdEdit->click();
    }
    static QStringList Coloana(const ListView &l, int col)
    {
        QStringList r;
        for (int i = 0; i < l.Count(); ++i) r << l.Item(i).SubItem(col);
        return r;
    }
};

} // namespace

TEST_F(SelVanzator, ANewPointGetsSellersBeforeItsOkAndCancelTakesThemAway)
{
    Vanzator(1, "Ana");
    frmPLucru w;
    qint64 punctNou = 0;
    Modal<frmAddPLucru>([&](frmAddPLucru &a) {
        // The new point has its key as soon as the editor opens, which lets an assignment be
        // stored against it before OK.
        punctNou = a.PunctID;
        EXPECT_TRUE(a.cmdAddVanz->isEnabled());
        // With no seller in the list there is nothing to remove, so the button is hidden until the
        // first assignment.
        EXPECT_TRUE(a.cmdDelVanz->isHidden());
        Alege(1, QDate(2024, 3, 5), true);
        a.cmdAddVanz->click();
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM VanzPL WHERE PunctID = ?", {punctNou}), 1);
        EXPECT_EQ(Numar("SELECT Aviz FROM VanzPL WHERE PunctID = ?", {punctNou}), 1);
        ASSERT_EQ(a.lvwVanzatori->Count(), 1);
        EXPECT_EQ(a.lvwVanzatori->Item(0).SubItem(1), "Ana");
        EXPECT_EQ(a.lvwVanzatori->Item(0).SubItem(2), "5 Martie 2024");
        EXPECT_FALSE(a.cmdDelVanz->isHidden());
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(punctNou, 2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru WHERE PunctID = 2"), 0);
    // Cancelling a new point takes its assignments away too, otherwise they would refer to a point
    // that no longer exists.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM VanzPL"), 0);
}

TEST_F(SelVanzator, AssignmentsStayOpenNewestFirstAndTheStopDateIsNeverStored)
{
    Vanzator(1, "Ana");
    Vanzator(2, "Barbu");
    InEditor([&](frmAddPLucru &a) {
        Modal<frmSelVanzator>([](frmSelVanzator &s) {
            EXPECT_EQ(s.windowTitle(), "Selecati un vanzator din lista");
            EXPECT_EQ(s.datDataI->Data(), QDate::currentDate());
            EXPECT_EQ(s.datDataF->Data(), QDate::currentDate());
            EXPECT_FALSE(s.chkAviz->isChecked());
            EXPECT_EQ(s.cboCombo->ListIndex(), -1);
            ASSERT_EQ(s.cboCombo->ListCount(), 2);
            EXPECT_EQ(s.cboCombo->ColumnCount(), 6);
            EXPECT_EQ(s.cboCombo->ListWidth(), 275);
            s.cboCombo->SetValue(1);
            s.datDataI->SetData(QDate(2024, 1, 10));
            // A stop date is set on purpose: the list column stays empty and DataStop stays NULL
            // all the same.
            s.datDataF->SetData(QDate(2024, 1, 20));
            s.cmdOK->click();
        });
        a.cmdAddVanz->click();
        Alege(2, QDate(2024, 2, 1));
        a.cmdAddVanz->click();
        Alege(2, QDate(2023, 12, 1)); // the same seller twice
        a.cmdAddVanz->click();
        // Sorted by start date, newest first: 1 February 2024, 10 January 2024, 1 December 2023.
        // Nothing prevents the same seller from appearing twice.
        EXPECT_EQ(Coloana(*a.lvwVanzatori, 1), (QStringList{"Barbu", "Ana", "Barbu"}));
        EXPECT_EQ(Coloana(*a.lvwVanzatori, 3), (QStringList{"", "", ""}));
        // The list's last row is selected after an assignment.
        EXPECT_EQ(a.lvwVanzatori->SelectedIndex(), 2);
    });
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM VanzPL WHERE PunctID = 1"), 3);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM VanzPL WHERE DataStop IS NOT NULL"), 0);
    EXPECT_EQ(Numar("SELECT MAX(VanzPLID) FROM VanzPL"), 3);
    // Cancelling the editor in edit mode leaves the assignments.
}

TEST_F(SelVanzator, NoSellerChosenAndCancelWriteNothing)
{
    InEditor([&](frmAddPLucru &a) {
        Modal<frmSelVanzator>([](frmSelVanzator &s) {
            // No active seller: edit and delete hidden, OK asks for a seller.
            EXPECT_TRUE(s.cmdEdit->isHidden());
            EXPECT_TRUE(s.cmdRemove->isHidden());
            s.cmdOK->click();
            EXPECT_TRUE(s.isVisible());
            s.cmdCancel->click();
        });
        // Set to true first, so the false below must come from the cancelled dialog and not from
        // the starting value.
        a.ESTE_OK = true;
        a.cmdAddVanz->click();
        EXPECT_FALSE(a.ESTE_OK);
        EXPECT_EQ(a.lvwVanzatori->Count(), 0);
    });
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Selectati un vanzator!"});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM VanzPL"), 0);
}

TEST_F(SelVanzator, ColoursAndTheMissingStartDate)
{
    Vanzator(1, "Ana");
    Vanzator(2, "Plecat", true);
    Vanzator(3, "Barbu");
    Asignare(1, 1, 1, QDate(2024, 1, 1), QDate(2024, 6, 30)); // closed: blue
    Asignare(2, 2, 1, QDate(2024, 7, 1), QDate(2024, 8, 1));  // inactive seller: red wins
    // A null value that still has the date type, so the start is stored as NULL.
    Asignare(3, 3, 1, QVariant(QMetaType::fromType<QDate>())); // no start
    Asignare(4, 99, 1, QDate(2025, 1, 1));                    // seller gone: not listed
    InEditor([&](frmAddPLucru &a) {
        ASSERT_EQ(a.lvwVanzatori->Count(), 3);
        // Newest start first: July 2024, January 2024, then the row without a start. Seller 99 has
        // no row in Vanzatori, so its assignment is left out.
        EXPECT_EQ(Coloana(*a.lvwVanzatori, 1), (QStringList{"Plecat", "Ana", "Barbu"}));
        EXPECT_EQ(a.lvwVanzatori->Item(0).ForeColor(), QColor(255, 0, 0));
        EXPECT_EQ(a.lvwVanzatori->Item(1).ForeColor(), QColor(0, 0, 255));
        EXPECT_EQ(a.lvwVanzatori->Item(1).SubItem(3), "30 Iunie 2024");
        // The column shows whether the seller is active, the reverse of the stored Inactiv: NU for
        // Plecat, DA for Ana.
        EXPECT_EQ(a.lvwVanzatori->Item(0).SubItem(8), "NU");
        EXPECT_EQ(a.lvwVanzatori->Item(1).SubItem(8), "DA");
        EXPECT_EQ(a.lvwVanzatori->Item(2).SubItem(2), "");
        EXPECT_EQ(a.lvwVanzatori->Item(2).SubItem(6), "1800101120017");
    });
    // The warning comes from loading the list and names the one seller without a start date; the
    // row is listed all the same.
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{"Vanzatorul Barbu nu are Data de Start pentru acest punct. Va rog sa corectati!"});
}

TEST_F(SelVanzator, RemovingAnAssignment)
{
    Vanzator(1, "Ana");
    Vanzator(2, "Plecat", true);
    Vanzator(3, "Barbu");
    Vanzator(4, "Cezar");
    // The start dates fall from row to row, so the list shows the sellers in the order of their
    // keys.
    Asignare(1, 1, 1, QDate(2024, 3, 1));
    Asignare(2, 2, 1, QDate(2024, 2, 1));
    Asignare(3, 3, 1, QDate(2024, 1, 1));
    Asignare(4, 4, 1, QDate(2023, 1, 1));
    InEditor([&](frmAddPLucru &a) {
        ListView &l = *a.lvwVanzatori;
        ASSERT_EQ(Coloana(l, 1), (QStringList{"Ana", "Plecat", "Barbu", "Cezar"}));
        // No row is selected, so the button only asks for a seller.
        l.Select(-1);
        a.cmdDelVanz->click();
        // An inactive seller's row stays.
        l.Select(1);
        // Refused with a message and without a question, which is why the first question in the
        // list below is the one about Ana.
        a.cmdDelVanz->click();
        EXPECT_EQ(l.Count(), 4);
        // No: nothing removed.
        l.Select(0);
        // This answer serves one question only; the removals after it go through.
        d.RaspunsuriMsg = {Mesaj::RaspunsNo};
        a.cmdDelVanz->click();
        EXPECT_EQ(l.Count(), 4);
        // A middle row: the row that moved into its place is selected.
        l.Select(2);
        a.cmdDelVanz->click();
        EXPECT_EQ(Coloana(l, 1), (QStringList{"Ana", "Plecat", "Cezar"}));
        // Barbu was at index 2 of four rows; Cezar moves up into that index, so the selection
        // stays at 2.
        EXPECT_EQ(l.SelectedIndex(), 2);
        // The last row: the one above it is selected.
        a.cmdDelVanz->click();
        EXPECT_EQ(Coloana(l, 1), (QStringList{"Ana", "Plecat"}));
        // Index 2 was the last of three rows and no longer exists, so the selection falls back to
        // 1.
        EXPECT_EQ(l.SelectedIndex(), 1);
        l.Select(0);
        a.cmdDelVanz->click();
        EXPECT_EQ(Coloana(l, 1), QStringList{"Plecat"});
        // Made active again, the seller can be removed; then the button hides.
        t.bd().Execute("UPDATE Vanzatori SET Inactiv = 0 WHERE VanzID = 2");
        // The flag was changed directly in the database, so the list has to be loaded again to
        // show it.
        a.IncarcaVanzatori();
        l.Select(0);
        a.cmdDelVanz->click();
        EXPECT_EQ(l.Count(), 0);
        EXPECT_TRUE(a.cmdDelVanz->isHidden());
    });
    const QStringList m = d.TexteMesaje();
    // ASSERT, because the lines below index into the messages and would read past the end of a
    // shorter list.
    ASSERT_GE(m.size(), 4);
    EXPECT_EQ(m[0], "Selectati un vanzator");
    EXPECT_EQ(m[1], "Vanzatorii pot fi elminati numai in ordine invers cronologica.");
    // Ana is asked about twice: the first question was answered No, the second removed her.
    EXPECT_EQ(m.mid(2), (QStringList{"Sigur doriti sa eliminati vanzatorul Ana din lista?",
                                     "Sigur doriti sa eliminati vanzatorul Barbu din lista?",
                                     "Sigur doriti sa eliminati vanzatorul Cezar din lista?",
                                     "Sigur doriti sa eliminati vanzatorul Ana din lista?",
                                     "Sigur doriti sa eliminati vanzatorul Plecat din lista?"}));
    // The second button, No, is the default, so pressing Enter on the question keeps the seller.
    EXPECT_EQ(d.Mesaje[2].Butoane, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2);
    // The removals were written at once: the editor's Renunt does not bring them back.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM VanzPL"), 0);
}

TEST_F(SelVanzator, SellerCommandsOfTheDialog)
{
    Vanzator(1, "Ana");
    Vanzator(2, "Asignat");
    // Point 7 has no row of its own; the assignment alone is enough to protect the seller from
    // deletion.
    Asignare(1, 2, 7, QDate(2024, 1, 1)); // at another point
    InEditor([&](frmAddPLucru &a) {
        Modal<frmSelVanzator>([&](frmSelVanzator &s) {
            // Adding a seller that has left the firm: saved, not offered.
            Modal<frmAddVanzator>([](frmAddVanzator &v) {
                v.txtText[0]->setText("Plecat");
                v.chkInactiv->setChecked(true);
                v.cmdOK->click();
            });
            s.cmdAdd->click();
            // Still Ana and Asignat: the box offers active sellers only, although Plecat was
            // saved.
            EXPECT_EQ(s.cboCombo->ListCount(), 2);
            // Adding an active one: offered, nothing chosen after the reload.
            Modal<frmAddVanzator>([](frmAddVanzator &v) {
                v.txtText[0]->setText("Nou");
                v.cmdOK->click();
            });
            s.cmdAdd->click();
            EXPECT_EQ(s.cboCombo->ListCount(), 3);
            EXPECT_EQ(s.cboCombo->ListIndex(), -1);
            // Editing one into an inactive seller takes it off the box.
            s.cboCombo->SetValue(4);
            Modal<frmAddVanzator>([](frmAddVanzator &v) {
                EXPECT_EQ(v.txtText[0]->text(), "Nou");
                v.chkInactiv->setChecked(true);
                v.cmdOK->click();
            });
            s.cmdEdit->click();
            EXPECT_EQ(s.cboCombo->ListCount(), 2);
            // A seller assigned anywhere is not deleted; a free one is.
            s.cboCombo->SetValue(2);
            s.cmdRemove->click();
            s.cboCombo->SetValue(1);
            s.cmdRemove->click();
            EXPECT_EQ(s.cboCombo->ListCount(), 1);
            // Chosen again because the box was reloaded after the deletion, and a reload leaves
            // nothing selected.
            s.cboCombo->SetValue(2);
            s.cmdRemove->click(); // refused again
            s.cmdCancel->click();
        });
        a.cmdAddVanz->click();
        // Adding, editing and deleting sellers does not count as an assignment: the dialog was
        // left by Cancel.
        EXPECT_FALSE(a.ESTE_OK);
    });
    EXPECT_EQ(d.TexteMesaje(),
              (QStringList{"Vanzatorul 'Asignat' nu poate fi sters pentru ca este asociat cu puncte de lucru si clienti",
                           "Sigur stergeti 'Ana'?",
                           "Vanzatorul 'Asignat' nu poate fi sters pentru ca este asociat cu puncte de lucru si clienti"}));
    EXPECT_EQ(d.Mesaje[1].Butoane, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2);
    // Two sellers at the start, two added and one deleted leave three, and the inactive ones are
    // counted here.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Vanzatori"), 3);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Vanzatori WHERE VanzID = 1"), 0);
    EXPECT_EQ(Numar("SELECT Inactiv FROM Vanzatori WHERE Nume = 'Plecat'"), 1);
}

TEST_F(SelVanzator, DeletingTheOnlyActiveSellerEmptiesTheBox)
{
    Vanzator(1, "Ana");
    InEditor([&](frmAddPLucru &a) {
        Modal<frmSelVanzator>([](frmSelVanzator &s) {
            EXPECT_FALSE(s.cmdEdit->isHidden());
            s.cboCombo->SetValue(1);
            s.cmdRemove->click();
            EXPECT_EQ(s.cboCombo->ListCount(), 0);
            // With no active seller left there is nothing to edit or delete, so both buttons hide
            // as they do when the dialog opens on an empty box.
            EXPECT_TRUE(s.cmdEdit->isHidden());
            EXPECT_TRUE(s.cmdRemove->isHidden());
            // OK without a seller shows the message and keeps the dialog open, so Cancel is still
            // needed to leave it.
            s.cmdOK->click();
            s.cmdCancel->click();
        });
        a.cmdAddVanz->click();
    });
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Sigur stergeti 'Ana'?", "Selectati un vanzator!"}));
}
