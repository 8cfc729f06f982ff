// The drivers list and the driver dialog: the stored values and dates, the checks,
// the route commands of the dialog, the drivers active on a day, and the refusal to
// delete a driver named on an invoice.
#include "ParteneriComun.h"

#include "foundation/Globale.h"
#include "mainwindow/mdiZarn.h"
#include "partners/frmAdTraseu.h"
#include "partners/frmAddSoferi.h"
#include "partners/frmSoferi.h"
#include "platform/ComboMulti.h"
#include "platform/DTPicker.h"
#include "platform/ListView.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the driver windows through their widgets, key events and signals, and checks the outcome
// in the list, in the messages and window names recorded by d, and in the database held by t. A
// handler given to Modal is queued before the click that opens the dialog and runs on that dialog
// while the click is still in progress, so the checks after the click see the finished result.
// Rows are inserted before the window is built, because the window fills its list on construction.
// Messages pile up in d, so a test with several parts clears them in between. A question with no
// answer queued for it gets a Yes.
QDate DSoferi(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// The dialog refuses a driver without a route, so the constructor gives the tests two routes to
// choose from. Some counts below rest on exactly these two, such as three entries in the route
// list after one more is added.
class Soferi : public ParteneriFixture {
protected:
    Soferi()
    {
        Traseu(1, "Nord");
        Traseu(2, "Sud");
    }
    // Writes the row straight to the table, past the checks of the dialog, so a test can hold
    // states that the dialog refuses, such as a route that does not exist. Dates left out come
    // back from the row as invalid dates.
    void Sofer(int id, const QString &nume, const QVariant &traseu, const QVariant &start = {}, const QVariant &stop = {})
    {
        t.bd().Execute("INSERT INTO Soferi (SoferID, NumeSofer, Serie, NrBI, CNP, Eliberat, NrMasina, TraseuID, DataStart, DataStop) "
                       "VALUES (?,?,'CJ','123456','1800101120017','Pol. Cluj','CJ-01-ABC',?,?,?)",
                       {id, nume, traseu, start, stop});
    }
    // Sends a key press for each character, so the key filters of the box run; setText would go
    // past them. Qt numbers its letter keys by the capital, so "c" goes out with the code of
    // Key_C, while the text of the event stays "c".
    static void Tasteaza(QWidget *w, const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent k(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &k);
        }
    }
    // Takes the code and the text apart, for keys without a character, such as Delete, and for
    // letter commands. sendEvent returns after the widget has handled the event, so the event can
    // live on the stack.
    static void Tasta(QWidget *w, int tasta, const QString &text = {})
    {
        QKeyEvent k(QEvent::KeyPress, tasta, Qt::NoModifier, text);
        QApplication::sendEvent(w, &k);
    }
};

} // namespace

TEST_F(Soferi, AddStoresTheBoxesTheRouteAndTheDates)
{
    frmSoferi w;
    EXPECT_EQ(w.windowTitle(), "Delegati (conducatori auto)");
    ASSERT_EQ(w.lvwSoferi->ColumnCount(), 10);
    // Column 0 has no width, so what the user sees begins with column 1.
    EXPECT_EQ(w.lvwSoferi->ColumnWidth(0), 0);
    EXPECT_EQ(w.cmdDelete->toolTip(), "Stergere sofer se poate efectua si cu tasta DELETE");
    // Edit is off while the list is empty; the same button is on again once the new driver is in
    // the list.
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    Modal<frmAddSoferi>([](frmAddSoferi &a) {
        EXPECT_EQ(a.windowTitle(), "Adaugare date delegat");
        EXPECT_EQ(a.lblInfo->text(), "");
        // In the order of the boxes: name, series, number, CNP, issuer and vehicle.
        const int lungimi[] = {25, 2, 6, 13, 13, 13};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(a.txtFields[size_t(i)]->maxLength(), lungimi[i]);
        EXPECT_EQ(a.cboCombo->ListIndex(), -1);
        // These boxes are typed into because they filter key by key: the name is raised to
        // capitals, "c1j" loses its digit and becomes "CJ", and "12a3" loses its letter and
        // becomes "123".
        Tasteaza(a.txtFields[0], "ion pop");
        Tasteaza(a.txtFields[1], "c1j");
        Tasteaza(a.txtFields[2], "12a3");
        Tasteaza(a.txtFields[3], "1800");
        a.txtFields[4]->setText("Pol. Dej");
        a.txtFields[5]->setText("CJ-02-XYZ");
        // SetValue takes the key of the route, not its place in the list: 2 is "Sud".
        a.cboCombo->SetValue(2);
        a.dtpDataStart->SetValue(DSoferi("2024-01-01"));
        a.dtpDataStop->SetValue(QDate()); // no end
        a.cmdOK->click();
    });
    w.cmdAdd->click();
    Recordset rs = t.bd().OpenRecordset("SELECT * FROM Soferi");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Long("SoferID"), 1);
    EXPECT_EQ(rs.Text("NumeSofer"), "ION POP");
    EXPECT_EQ(rs.Text("Serie"), "CJ");
    EXPECT_EQ(rs.Text("NrBI"), "123");
    EXPECT_EQ(rs.Text("CNP"), "1800"); // stored as typed
    EXPECT_EQ(rs.Long("TraseuID"), 2);
    EXPECT_EQ(rs.Date("DataStart"), DSoferi("2024-01-01"));
    // An empty stop box has to reach the table as NULL, because a missing stop date means that the
    // driver stays active from the start date on.
    EXPECT_TRUE(rs.IsNull("DataStop"));
    ASSERT_EQ(w.lvwSoferi->Count(), 1);
    const ElementLista e = w.lvwSoferi->Item(0);
    EXPECT_EQ(e.SubItem(6), "CJ-02-XYZ");
    // The list shows the name of the route where the table holds its key, and dates as
    // day.month.year.
    EXPECT_EQ(e.SubItem(7), "Sud");
    EXPECT_EQ(e.SubItem(8), "01.01.2024");
    EXPECT_EQ(e.SubItem(9), "");
    // The new driver is selected at once, so Edit can be used without a click in the list.
    EXPECT_EQ(w.lvwSoferi->SelectedIndex(), 0);
    EXPECT_TRUE(w.cmdEdit->isEnabled());
}

// The same row is edited three times. It stays selected from one edit to the next, so Select is
// called once, while a new handler is queued for each opening.
TEST_F(Soferi, ChecksOfOkKeepTheDialogOpenAndTheDatesAreTakenAsChosen)
{
    // Route 9 does not exist: the list shows an empty route name, and the dialog opens with no
    // route chosen.
    Sofer(1, "VECHI", 9); // its route is gone
    frmSoferi w;
    EXPECT_EQ(w.lvwSoferi->Item(0).SubItem(7), "");
    w.lvwSoferi->Select(0);
    bool deschis = false;
    Modal<frmAddSoferi>([&](frmAddSoferi &a) {
        EXPECT_EQ(a.windowTitle(), "Modificare date delegat");
        EXPECT_EQ(a.txtFields[0]->text(), "VECHI");
        EXPECT_EQ(a.cboCombo->ListIndex(), -1);
        EXPECT_FALSE(a.dtpDataStart->Value().isValid()); // a row from before the dates
        // The two attempts fail for different reasons: here the name is filled in and the route is
        // missing, then the route is chosen and the name holds two blanks, which count as empty.
        a.cmdOK->click();
        a.cboCombo->SetValue(1);
        a.txtFields[0]->setText("  ");
        a.cmdOK->click();
        // Read before Cancel, since the state of the dialog after a refused OK can be seen only
        // while the handler runs.
        deschis = a.isVisible();
        a.cmdCancel->click();
    });
    w.cmdEdit->click();
    EXPECT_TRUE(deschis);
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Asociati soferul cu un traseu", "Completati numele si prenumele soferului"}));
    // A refused OK has written nothing.
    EXPECT_EQ(Valoare("SELECT NumeSofer FROM Soferi").toString(), "VECHI");

    // A stop date before the start date is stored as chosen: the dialog does not
    // judge the dates.
    d.Mesaje.clear();
    bool inchis = false;
    Modal<frmAddSoferi>([&](frmAddSoferi &a) {
        a.cboCombo->SetValue(1);
        a.txtFields[0]->setText("NOU");
        a.dtpDataStart->SetValue(DSoferi("2024-05-02"));
        a.dtpDataStop->SetValue(DSoferi("2024-05-01"));
        a.cmdOK->click();
        inchis = !a.isVisible();
        // If OK had been refused, this still closes the dialog, so the click on cmdEdit returns
        // and the failure is reported below.
        if (!inchis) a.cmdCancel->click();
    });
    w.cmdEdit->click();
    EXPECT_TRUE(inchis);
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(Valoare("SELECT NumeSofer FROM Soferi").toString(), "NOU");
    EXPECT_EQ(Valoare("SELECT DataStart FROM Soferi").toString(), "2024-05-02");
    EXPECT_EQ(Valoare("SELECT DataStop FROM Soferi").toString(), "2024-05-01");

    // The same day for start and stop is one day of activity; edit refills the list.
    d.Mesaje.clear();
    Modal<frmAddSoferi>([&](frmAddSoferi &a) {
        a.cboCombo->SetValue(1);
        a.dtpDataStart->SetValue(DSoferi("2024-05-01"));
        a.dtpDataStop->SetValue(DSoferi("2024-05-01"));
        a.cmdOK->click();
    });
    w.cmdEdit->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(w.lvwSoferi->Item(0).SubItem(7), "Nord");
    EXPECT_EQ(w.lvwSoferi->Item(0).SubItem(9), "01.05.2024");
}

// Both ends of the period count. A, from 1 to 31 January, is found on both of those days but not
// on 31 December or 1 February. B has no stop and is found from 1 February on, still in 2030. The
// third driver has no start date and is found on none of the days.
TEST_F(Soferi, DriversActiveOnADay)
{
    Sofer(1, "A", 1, DSoferi("2024-01-01"), DSoferi("2024-01-31"));
    // A null that carries the date type, for a period without an end.
    Sofer(2, "B", 1, DSoferi("2024-02-01"), QVariant(QMetaType::fromType<QDate>()));
    Sofer(3, "FARA START", 1);
    // A day and the keys expected for it; the days lie on and next to the ends of the periods.
    struct Caz {
        const char *zi;
        std::vector<qint64> activi;
    } cazuri[] = {
        {"2023-12-31", {}}, {"2024-01-01", {1}}, {"2024-01-31", {1}}, {"2024-02-01", {2}}, {"2030-01-01", {2}},
    };
    for (const auto &c : cazuri) EXPECT_EQ(SoferiActivi(t.bd(), DSoferi(c.zi)), c.activi) << c.zi;
    // The same rule asked for one pair of dates: the start day itself counts, and without a start
    // date the answer is no even when there is no stop either.
    EXPECT_TRUE(SoferActivLa(DSoferi("2024-01-01"), QDate(), DSoferi("2024-01-01")));
    EXPECT_FALSE(SoferActivLa(QDate(), QDate(), DSoferi("2024-01-01")));
}

TEST_F(Soferi, ADriverNamedOnAnInvoiceIsNotDeleted)
{
    Sofer(1, "PE FACTURA", 1);
    Sofer(2, "LIBER", 1);
    // The invoice refers to the driver by key, so driver 1 is in use and driver 2 is free.
    t.bd().Execute("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, Data, SoferID) VALUES (1, 'A', '1', 1, '2024-01-01', 1)");
    frmSoferi w;
    w.lvwSoferi->Select(0);
    w.cmdDelete->click();
    // The refusal takes the place of the question: one message is recorded and both rows stay.
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Acest sofer nu poate fi sters pentru ca apare ca delegat pe facturi."});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Soferi"), 2);

    d.Mesaje.clear();
    w.lvwSoferi->Select(1);
    // The signal of the list for the Delete key must lead to the same deletion as the button.
    emit w.lvwSoferi->DeleteApasat();
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Sigur doriti sa stergeti datele soferului LIBER ?"});
    // DefaultButton1 puts the default on Yes, unlike the question for a route in the driver
    // dialog, which puts it on No.
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo | Mesaj::DefaultButton1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Soferi"), 1);
    EXPECT_EQ(w.lvwSoferi->Count(), 1);
    // Row 1 is gone, so the selection moves to the row that is left.
    EXPECT_EQ(w.lvwSoferi->SelectedIndex(), 0);
}

// The three routes cover the three cases of a delete: 2 is held by the driver, 1 by a point, and 3
// is free. The commands run inside one open driver dialog, and their messages are compared
// together after it closes.
TEST_F(Soferi, RouteCommandsOfTheDialog)
{
    Sofer(1, "ION", 2);
    Punct(1, "P1", "Primul", 1, 1);
    Traseu(3, "Liber");
    frmSoferi w;
    w.lvwSoferi->Select(0);
    Modal<frmAddSoferi>([&](frmAddSoferi &a) {
        ASSERT_EQ(a.cboCombo->ListCount(), 3);
        // "Liber" has the largest key, 3, but stands first because the list is sorted by name.
        EXPECT_EQ(a.cboCombo->List(0, 1).toString(), "Liber"); // by name
        EXPECT_EQ(a.cboCombo->Value().toInt(), 2);

        // Focus on the route list: pale cyan and the key help; leaving it: back.
        QFocusEvent intra(QEvent::FocusIn, Qt::TabFocusReason);
        // The focus event is sent by hand, so the handler runs whether or not the window system
        // has made the dialog active.
        QApplication::sendEvent(a.cboCombo, &intra);
        EXPECT_EQ(a.cboCombo->palette().color(QPalette::Base), QColor(192, 255, 255));
        EXPECT_TRUE(a.lblInfo->text().startsWith("Utilizati tastele: \n A - adaugarea"));
        QFocusEvent iese(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(a.cboCombo, &iese);
        EXPECT_EQ(a.cboCombo->palette().color(QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(a.lblInfo->text(), "Traseu \nOrdonare:");

        // The route of the driver being edited, and one used by a point, are refused.
        a.cboCombo->SetValue(2);
        // The Delete key here and the button below go through the same checks; the first message
        // in the list at the end comes from this key.
        Tasta(a.cboCombo, Qt::Key_Delete);
        a.cboCombo->SetValue(1);
        a.cmdRemove->click();
        EXPECT_EQ(a.cboCombo->ListCount(), 3);
        // A free route goes after a Yes.
        a.cboCombo->SetValue(3);
        a.cmdRemove->click();
        EXPECT_EQ(a.cboCombo->ListCount(), 2);
        // Nothing is chosen after a removal, so no neighbouring route slips in unnoticed.
        EXPECT_EQ(a.cboCombo->ListIndex(), -1);

        // "a" in the route list adds a route; the list is filled again.
        Modal<frmAdTraseu>([](frmAdTraseu &r) {
            EXPECT_EQ(r.windowTitle(), "Adaugare traseu");
            r.txtText[0]->setText("Est");
            r.cmdOK->click();
        });
        Tasta(a.cboCombo, Qt::Key_A, "a");
        EXPECT_EQ(a.cboCombo->ListCount(), 3);
        // "M" edits the chosen route; without one: the message.
        Tasta(a.cboCombo, Qt::Key_M, "M");
        a.cboCombo->SetValue(1);
        Modal<frmAdTraseu>([](frmAdTraseu &r) {
            EXPECT_EQ(r.windowTitle(), "Modificare traseu");
            EXPECT_EQ(r.txtText[0]->text(), "Nord");
            r.txtText[0]->setText("Nordic");
            r.cmdOK->click();
        });
        a.cmdEdit->click();
        // The edit also fills the list again and drops the choice, so the route has to be chosen
        // anew before the driver can be saved.
        EXPECT_EQ(a.cboCombo->ListIndex(), -1);
        a.cmdCancel->click();
    });
    w.cmdEdit->click();
    EXPECT_EQ(d.TexteMesaje(),
              (QStringList{"Traseul 'Sud' nu poate fi sters pentru ca este asociat cu delegati (soferi)",
                           "Traseul 'Nord' nu poate fi sters pentru ca este asociat cu puncte de lucru si clienti",
                           "Sigur stergeti 'Liber'?", "Selectati un traseu valid!"}));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Information);
    // Message 2 follows the two refusals. Its default is the second button, No, so a hasty Enter
    // keeps the route.
    EXPECT_EQ(d.Mesaje[2].Butoane, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Traseu WHERE DenTraseu = 'Liber'"), 0);
    // Cancelling the driver does not undo the work on the routes: each route command was stored
    // when it was carried out.
    EXPECT_EQ(Valoare("SELECT DenTraseu FROM Traseu WHERE TraseuID = 1").toString(), "Nordic");
    // "Est" took key 3 again: with "Liber" gone the largest key was 2, and the new one is 2 + 1.
    EXPECT_EQ(Valoare("SELECT DenTraseu FROM Traseu WHERE TraseuID = 3").toString(), "Est");
    // The driver was cancelled: its row is unchanged, and the list was not refilled.
    EXPECT_EQ(Numar("SELECT TraseuID FROM Soferi"), 2);
}

// With no routes there is nothing to edit or remove, but the add button stays, since a driver
// cannot be saved until a route exists.
TEST_F(Soferi, WithoutRoutesTheEditAndDeleteButtonsAreHidden)
{
    t.bd().Execute("DELETE FROM Traseu");
    frmSoferi w;
    Modal<frmAddSoferi>([](frmAddSoferi &a) {
        // isHidden asks whether the button itself was hidden, whatever the state of its parent
        // window.
        EXPECT_TRUE(a.cmdEdit->isHidden());
        EXPECT_TRUE(a.cmdRemove->isHidden());
        EXPECT_FALSE(a.cmdAdd->isHidden());
        a.txtFields[0]->setText("X");
        a.cmdOK->click();
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Asociati soferul cu un traseu"});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Soferi"), 0);
}

TEST_F(Soferi, TheMenuOpensDriversPreparersAndSellers)
{
    Globale::Reseteaza();
    t.bd().Execute("INSERT INTO DateFirma (Denumire) VALUES ('Firma Test SRL')");
    mdiZarn w;
    // Pairs each menu command with the name of the window it has to open.
    const std::pair<QAction *, const char *> comenzi[] = {
        {w.mnuSoferi, "frmSoferi"}, {w.mnuIntocmit, "frmIntocmit"}, {w.mnuVanzatori, "frmVanzator"}};
    for (const auto &[a, fereastra] : comenzi) {
        ASSERT_TRUE(a->isEnabled()) << fereastra;
        // Cleared on each turn, so the comparison sees the window of this command alone.
        d.FerestreModale.clear();
        a->trigger();
        EXPECT_EQ(d.FerestreModale, QStringList{QString::fromLatin1(fereastra)});
    }
}

TEST_F(Soferi, ARouteDeleteThatFailsTellsNumberDescriptionAndSource)
{
    // The database refuses the delete.
    t.bd().Execute("CREATE TRIGGER refuza BEFORE DELETE ON Traseu BEGIN SELECT RAISE(ABORT, 'traseu blocat'); END");
    frmSoferi w;
    Modal<frmAddSoferi>([](frmAddSoferi &a) {
        // No driver or point uses "Sud", so the delete gets past the refusals and reaches the
        // database.
        a.cboCombo->SetValue(2);
        a.cmdRemove->click(); // Yes to the question
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    // Stops the test here if a message is missing, since both are read by index below.
    ASSERT_EQ(d.Mesaje.size(), 2u) << d.TexteMesaje().join('|').toStdString();
    EXPECT_EQ(d.Mesaje[0].Text, "Sigur stergeti 'Sud'?");
    const QString eroare = d.Mesaje[1].Text;
    const QStringList parti = eroare.split(' ');
    // The message is number, description and source parted by blanks. The description has two
    // words, which makes at least four parts: the number, "traseu", "blocat" and "BazaDate".
    ASSERT_GE(parti.size(), 4) << eroare.toStdString();
    bool numar = false;
    parti.front().toLong(&numar);
    // The first part has to read as a number; its value is left open.
    EXPECT_TRUE(numar) << eroare.toStdString();
    EXPECT_TRUE(eroare.contains(" traseu blocat ")) << eroare.toStdString();
    EXPECT_TRUE(eroare.endsWith(" BazaDate")) << eroare.toStdString(); // the source last
    EXPECT_EQ(d.Mesaje[1].Butoane, Mesaj::OK | Mesaj::Critical);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Traseu"), 2);
}
