// The sellers list and the seller dialog: order and colour of the list, the name
// checks, the key filters, and the refusal to delete a seller still assigned to a
// point.
#include "ParteneriComun.h"

#include "partners/frmAddVanzator.h"
#include "partners/frmVanzator.h"
#include "platform/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks the sellers window by what it lists, what its dialog accepts and what reaches the table.
// Sellers are inserted directly and the window is built afterwards, since it fills its list on
// construction. Dialog handlers are queued and run during the click that opens the dialog, and
// messages collect in d until a test clears them. The order of the list is fixed when the window
// opens, so a change to a seller shows in its row at once but does not move it.
class Vanzatori : public ParteneriFixture {
protected:
    // Each seller gets the series "AB" and an empty CNP, which the edit dialog can then be checked
    // against.
    void Vanzator(int id, const QString &nume, bool inactiv = false)
    {
        t.bd().Execute("INSERT INTO Vanzatori (VanzID, Nume, Serie, NrBI, CNP, Eliberat, Inactiv) VALUES (?,?,'AB','123456','','SPCLEP',?)",
                       {id, nume, inactiv});
    }
    // Made for names that the dialog accepts: there is no Cancel, so a refused OK would leave the
    // dialog open. The values are copied because the handler runs after this method has returned.
    void Dialog(const QString &nume, bool inactiv = false)
    {
        Modal<frmAddVanzator>([=](frmAddVanzator &a) {
            a.txtText[0]->setText(nume);
            a.chkInactiv->setChecked(inactiv);
            a.cmdOK->click();
        });
    }
    // Reads one column from top to bottom, so a comparison checks the order of the rows as well as
    // their text; column 1 is the name and column 6 the active mark.
    static QStringList Coloana(const ListView &l, int col)
    {
        QStringList r;
        for (int i = 0; i < l.Count(); ++i) r << l.Item(i).SubItem(col);
        return r;
    }
    static void Tasteaza(QWidget *w, const QString &text)
    {
        for (QChar c : text) {
            // Qt letter keys carry the code of the capital; the text of the event keeps the case
            // as typed, so the box has to raise it by itself.
            int cod = c.toUpper().unicode();
            QKeyEvent k(QEvent::KeyPress, cod, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &k);
        }
    }
};

} // namespace

TEST_F(Vanzatori, ActiveSellersComeFirstAndInactiveOnesAreRed)
{
    Vanzator(1, "Plecat", true);
    Vanzator(2, "Beta");
    Vanzator(3, "Alfa");
    frmVanzator w;
    EXPECT_EQ(w.windowTitle(), "Vanzatori");
    ASSERT_EQ(w.lvwVanzator->ColumnCount(), 7);
    EXPECT_EQ(w.lvwVanzator->ColumnWidth(0), 0);
    // Within each group the order follows the key, not the name: "Beta" is 2 and "Alfa" is 3.
    // "Plecat" has key 1 but is inactive and comes last.
    EXPECT_EQ(Coloana(*w.lvwVanzator, 1), (QStringList{"Beta", "Alfa", "Plecat"}));
    // The column shows the reverse of the stored flag: "NU" stands for a seller with Inactiv set.
    EXPECT_EQ(Coloana(*w.lvwVanzator, 6), (QStringList{"DA", "DA", "NU"}));
    EXPECT_EQ(w.lvwVanzator->Item(2).ForeColor(), QColor(255, 0, 0));
    EXPECT_NE(w.lvwVanzator->Item(0).ForeColor(), QColor(255, 0, 0));

    // Made inactive in an edit: red and "NU" at once, moved only at the next opening.
    w.lvwVanzator->Select(0);
    Modal<frmAddVanzator>([](frmAddVanzator &a) {
        EXPECT_EQ(a.windowTitle(), "Modificare date Vanzatori");
        EXPECT_EQ(a.txtText[0]->text(), "Beta");
        EXPECT_EQ(a.txtText[1]->text(), "AB");
        a.chkInactiv->setChecked(true);
        a.cmdOK->click();
    });
    w.cmdEdit->click();
    EXPECT_EQ(Coloana(*w.lvwVanzator, 1), (QStringList{"Beta", "Alfa", "Plecat"}));
    EXPECT_EQ(w.lvwVanzator->Item(0).SubItem(6), "NU");
    EXPECT_EQ(w.lvwVanzator->Item(0).ForeColor(), QColor(255, 0, 0));
    EXPECT_EQ(w.lvwVanzator->SelectedIndex(), 0);
    // A second window reads the table afresh. "Alfa" is now the one active seller, and the
    // inactive ones follow by key, "Plecat" with 1 and "Beta" with 2.
    frmVanzator w2;
    EXPECT_EQ(Coloana(*w2.lvwVanzator, 1), (QStringList{"Alfa", "Plecat", "Beta"}));
}

TEST_F(Vanzatori, AddChecksTheNameAndStoresItAsTyped)
{
    // Key 4 makes the next key easy to foresee: the seller added below is looked up as 5.
    Vanzator(4, "Ion Pop");
    frmVanzator w;
    bool deschis = false;
    Modal<frmAddVanzator>([](frmAddVanzator &a) {
        EXPECT_EQ(a.windowTitle(), "Adaugare date Vanzatori");
        EXPECT_EQ(a.txtText[0]->toolTip(), "Este obligatorie introducerea numelui");
        const int lungimi[] = {25, 2, 6, 13, 20};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(a.txtText[size_t(i)]->maxLength(), lungimi[i]);
        a.txtText[0]->setText("  ");
        a.cmdOK->click();
        // Compared without the outer blanks and without regard to case, this is the stored "Ion
        // Pop", so OK is refused a second time.
        a.txtText[0]->setText("  ION pop ");
        a.cmdOK->click();
    });
    // Runs on the same dialog after both refusals, and closes it so that the click on cmdAdd can
    // return.
    Modal<frmAddVanzator>([&](frmAddVanzator &a) {
        deschis = a.isVisible();
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_TRUE(deschis);
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Nu puteti salva datele inainte de a introduce numele vanzatorului",
                                            "Acest vanzator exista deja."}));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Vanzatori"), 1);

    // Blanks before the name are kept; an apostrophe is a plain character.
    d.Mesaje.clear();
    Dialog(" D'Artagnan*");
    w.cmdAdd->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Valoare("SELECT Nume FROM Vanzatori WHERE VanzID = 5").toString(), " D'Artagnan*");
    EXPECT_EQ(w.lvwVanzator->Count(), 2);
    EXPECT_EQ(w.lvwVanzator->SelectedIndex(), 1);
    // An edit may keep its own name, and change its letter case.
    Dialog("ION POP");
    w.lvwVanzator->Select(0);
    w.cmdEdit->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Valoare("SELECT Nume FROM Vanzatori WHERE VanzID = 4").toString(), "ION POP");
}

TEST_F(Vanzatori, KeysOfTheIdentityBoxes)
{
    frmVanzator w;
    Modal<frmAddVanzator>([](frmAddVanzator &a) {
        // The series drops the digit and raises the letters, while the two number boxes drop
        // letters: "12x3" becomes "123" and "18a0" becomes "180".
        Tasteaza(a.txtText[1], "a1b");
        EXPECT_EQ(a.txtText[1]->text(), "AB");
        Tasteaza(a.txtText[2], "12x3");
        EXPECT_EQ(a.txtText[2]->text(), "123");
        Tasteaza(a.txtText[3], "18a0");
        EXPECT_EQ(a.txtText[3]->text(), "180");
        // The name is mandatory, so without it OK would store nothing and the queries below would
        // find no row.
        a.txtText[0]->setText("Nou");
        a.cmdOK->click();
    });
    w.cmdAdd->click();
    // Three characters are stored although the box takes 13: the length of the CNP is not checked.
    EXPECT_EQ(Valoare("SELECT CNP FROM Vanzatori WHERE VanzID = 1").toString(), "180");
    EXPECT_EQ(Valoare("SELECT Serie FROM Vanzatori WHERE VanzID = 1").toString(), "AB");
}

TEST_F(Vanzatori, ASellerAssignedToAPointIsNotDeleted)
{
    Traseu(1, "Nord");
    Punct(1, "P1", "Primul", 1, 1);
    Vanzator(1, "Asignat");
    Vanzator(2, "Liber");
    // Ties seller 1 to point 1; seller 2 has no such row and can be deleted.
    t.bd().Execute("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID, DataStart) VALUES (1, 1, 1, '2024-01-01')");
    frmVanzator w;
    w.lvwVanzator->Select(0);
    w.cmdDelete->click();
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{"Vanzatorul 'Asignat' nu poate fi sters pentru ca este asociat cu puncte de lucru si clienti"});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Vanzatori"), 2);

    d.Mesaje.clear();
    w.lvwVanzator->Select(1);
    emit w.lvwVanzator->DeleteApasat();
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Sigur doriti sa stergeti datele vanzatorului Liber ?"});
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo | Mesaj::DefaultButton1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Vanzatori WHERE VanzID = 2"), 0);
    EXPECT_EQ(w.lvwVanzator->Count(), 1);
    // The row at index 1 is gone and "Asignat" becomes the selected one, so the last delete below
    // needs no new selection.
    EXPECT_EQ(w.lvwVanzator->SelectedIndex(), 0);

    // Once its assignment is gone it can go too; the list is left empty.
    t.bd().Execute("DELETE FROM VanzPL");
    w.cmdDelete->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Vanzatori"), 0);
    EXPECT_EQ(w.lvwVanzator->Count(), 0);
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
}

TEST_F(Vanzatori, NoSelectionMessages)
{
    Vanzator(1, "Unu");
    frmVanzator w;
    // With a row in the list the buttons stay enabled, so the missing selection is caught by the
    // commands, and edit and delete word it differently.
    w.lvwVanzator->Select(-1);
    w.cmdEdit->click();
    w.cmdDelete->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Selectati un vanzator", "Selectati mai intai un vanzator"}));
    EXPECT_TRUE(d.FerestreModale.isEmpty());
}
