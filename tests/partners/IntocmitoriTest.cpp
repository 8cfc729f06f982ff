// The preparers list with the two delivery-note messages, and the preparer dialog:
// keys, the one-holder rule of each mark, the personal code's checks, and the
// messages saved by Terminare only.
#include "ParteneriComun.h"

#include "foundation/Globale.h"
#include "partners/frmAddIntocmit.h"
#include "partners/frmIntocmit.h"
#include "platform/ListView.h"
#include "platform/MaskEdBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Valid personal codes (control digit right).
const char *const kCnp1 = "1800101120017";
// The last digit is the weighted sum of the first twelve, modulo 11, with weights 2 7 9 1 4 6 3 5
// 8 2 7 9. For this code the sum is 167, which leaves 2; for `kCnp1` it is 95, which leaves 7.
const char *const kCnp2 = "2850315400012";

class Intocmitori : public ParteneriFixture {
protected:
    void Intocmitor(int id, const QString &nume, const QString &cnp, bool aviz, bool avizRetur)
    {
        // This writes straight to the table and bypasses the dialog's checks, so the caller must
        // keep to one holder per mark.
        t.bd().Execute("INSERT INTO Intocmitori (IntocmitorID, Nume, CNP, Adresa, Aviz, AvizRetur) VALUES (?,?,?,'',?,?)",
                       {id, nume, cnp, aviz, avizRetur});
    }
    // Queues the dialog: fills it and presses OK.
    void Dialog(const QString &nume, const QString &cnp, bool aviz, bool avizRetur, const QString &adresa = "Adresa")
    {
        // Copying by value matters here: the parameters are references, often to temporaries, and
        // the lambda runs only when the dialog opens.
        Modal<frmAddIntocmit>([=](frmAddIntocmit &a) {
            a.txtFields[0]->setText(nume);
            a.med[1]->SetText(cnp);
            a.txtFields[2]->setText(adresa);
            a.chkExpeditie->setChecked(aviz);
            a.chkRetur->setChecked(avizRetur);
            a.cmdOK->click();
        });
    }
    void Renunta()
    {
        Modal<frmAddIntocmit>([](frmAddIntocmit &a) { a.cmdCancel->click(); });
    }
    QStringList Tabel()
    {
        QStringList r;
        Recordset rs = t.bd().OpenRecordset("SELECT * FROM Intocmitori ORDER BY IntocmitorID");
        // Each row becomes key, name, code and the two marks joined by colons, with a mark shown
        // as 1 or 0. One comparison of the list then covers the whole table.
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1:%2:%3:%4:%5").arg(rs.Text("IntocmitorID"), rs.Text("Nume"), rs.Text("CNP"),
                                                     rs.Text("Aviz"), rs.Text("AvizRetur"));
        return r;
    }
};

} // namespace

TEST_F(Intocmitori, EmptyListRefusesDeletingAndTheFirstPreparerGetsKeyOne)
{
    // This is global state that outlives the test, so it is set here and cleared at the end.
    Globale::TelefonSuport = "0740 000 000";
    frmIntocmit w;
    EXPECT_EQ(w.windowTitle(), "Intocmitori");
    ASSERT_EQ(w.lvwIntocmit->ColumnCount(), 6);
    // Column 0 has zero width, which keeps it out of the user's sight.
    EXPECT_EQ(w.lvwIntocmit->ColumnWidth(0), 0);
    EXPECT_EQ(w.lvwIntocmit->ColumnText(4), "Aviz Exped");
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    // The Delete key still answers, and never deletes.
    emit w.lvwIntocmit->DeleteApasat();
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Pentru a sterge intocmitori sunati la 0740 000 000"});
    // The signal is emitted directly, so it reaches the form even though Edit is disabled. With no
    // row to edit, no dialog may open.
    emit w.lvwIntocmit->EnterApasat();
    EXPECT_TRUE(d.FerestreModale.isEmpty());

    Dialog("Ion Pop", kCnp1, true, false);
    w.cmdAdd->click();
    EXPECT_EQ(Tabel(), QStringList{QString("1:Ion Pop:%1:1:0").arg(kCnp1)});
    ASSERT_EQ(w.lvwIntocmit->Count(), 1);
    // A mark that is held shows as "DA" and one that is not as empty text, in column 4 for
    // dispatch notes and column 5 for returns.
    EXPECT_EQ(w.lvwIntocmit->Item(0).SubItem(4), "DA");
    EXPECT_EQ(w.lvwIntocmit->Item(0).SubItem(5), "");
    EXPECT_EQ(w.lvwIntocmit->SelectedIndex(), 0);
    EXPECT_TRUE(w.cmdDelete->isEnabled());
    d.Mesaje.clear();
    // The button is enabled once a row exists, yet a click only shows one message and the row
    // stays.
    w.cmdDelete->click();
    EXPECT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Intocmitori"), 1);
    Globale::TelefonSuport.clear();
}

TEST_F(Intocmitori, EachMarkHasOneHolderAtMost)
{
    Intocmitor(1, "Ana", kCnp1, true, false);
    Intocmitor(2, "Barbu", kCnp2, false, true);
    frmIntocmit w;

    // A new preparer with either mark is refused; the dialog stays open.
    bool deschis = false;
    // One click on `cmdAdd` uses both queued actions. This one gets refused twice and leaves the
    // dialog open; the next one finds it still open, records that and cancels.
    Modal<frmAddIntocmit>([](frmAddIntocmit &a) {
        EXPECT_EQ(a.windowTitle(), "Adaugare date intocmitor");
        a.txtFields[0]->setText("Cezar");
        a.med[1]->SetText(kCnp2);
        a.chkExpeditie->setChecked(true);
        a.cmdOK->click();
        // The first mark is removed before the second is tried, so each refusal has a single
        // cause.
        a.chkExpeditie->setChecked(false);
        a.chkRetur->setChecked(true);
        a.cmdOK->click();
    });
    Modal<frmAddIntocmit>([&](frmAddIntocmit &a) {
        deschis = a.isVisible();
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_TRUE(deschis);
    EXPECT_FALSE(w.ESTE_OK);
    EXPECT_EQ(d.TexteMesaje(),
              (QStringList{"Exista deja un intocmitor pentru avizele de expeditie. Debifati 'Avize de Expeditie'",
                           "Exista deja un intocmitor pentru avizele de retur. Debifati 'Avize de Retur'"}));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Intocmitori"), 2);

    // The holder keeps its mark when edited; one person may hold both.
    d.Mesaje.clear();
    w.lvwIntocmit->Select(0);
    Modal<frmAddIntocmit>([](frmAddIntocmit &a) {
        EXPECT_EQ(a.windowTitle(), "Modificare date intocmitor");
        EXPECT_EQ(a.txtFields[0]->text(), "Ana");
        // `ClipText` gives the digits without the points of the mask.
        EXPECT_EQ(a.med[1]->ClipText(), kCnp1);
        EXPECT_TRUE(a.chkExpeditie->isChecked());
        a.txtFields[0]->setText("Ana Maria");
        // The dispatch mark is still ticked here. Saving works because the check for an existing
        // holder does not count the preparer being edited.
        a.cmdOK->click();
    });
    w.cmdEdit->click();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(w.lvwIntocmit->Item(0).SubItem(1), "Ana Maria");
    EXPECT_EQ(w.lvwIntocmit->SelectedIndex(), 0);

    // After the holder gives the mark up, another preparer can take it.
    Dialog("Ana Maria", kCnp1, false, false);
    // Row 0 is still selected after the previous edit, so this changes Ana again and frees the
    // dispatch mark. It must come before Barbu's edit, which would be refused otherwise.
    w.cmdEdit->click();
    w.lvwIntocmit->Select(1);
    Dialog("Barbu", kCnp2, true, true);
    w.cmdEdit->click();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join('|').toStdString();
    EXPECT_EQ(Tabel(), (QStringList{QString("1:Ana Maria:%1:0:0").arg(kCnp1), QString("2:Barbu:%1:1:1").arg(kCnp2)}));
    EXPECT_EQ(w.lvwIntocmit->Item(1).SubItem(4), "DA");
    EXPECT_EQ(w.lvwIntocmit->Item(1).SubItem(5), "DA");
    EXPECT_EQ(w.lvwIntocmit->Item(0).SubItem(4), "");
}

TEST_F(Intocmitori, ANameAndADigitOfTheCodeAreRequired)
{
    // Each case breaks one rule only. A name made of spaces counts as missing.
    struct Caz {
        const char *nume;
        const char *cnp;
        const char *mesaj;
    } cazuri[] = {
        {"   ", kCnp1, "Completati numele si prenumele intocmitorului"},
        {"Ion", "", "Completati CNP-ul intocmitorului"},
    };
    frmIntocmit w;
    for (const auto &c : cazuri) {
        d.Mesaje.clear();
        bool deschis = false;
        QWidget *focus = nullptr;
        Modal<frmAddIntocmit>([&](frmAddIntocmit &a) {
            a.txtFields[0]->setText(QString::fromLatin1(c.nume));
            a.med[1]->SetText(QString::fromLatin1(c.cnp));
            a.cmdOK->click();
            // State is read while the dialog is still open, before Cancel closes it.
            deschis = a.isVisible();
            focus = a.focusWidget();
            // The focus goes to the field at fault.
            EXPECT_EQ(focus, QString::fromLatin1(c.nume).trimmed().isEmpty() ? static_cast<QWidget *>(a.txtFields[0])
                                                                             : static_cast<QWidget *>(a.med[1]))
                << c.cnp;
            a.cmdCancel->click();
        });
        w.cmdAdd->click();
        EXPECT_TRUE(deschis) << c.cnp;
        EXPECT_EQ(d.TexteMesaje(), QStringList{QString::fromLatin1(c.mesaj)}) << c.cnp;
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM Intocmitori"), 0);
    }
}

TEST_F(Intocmitori, APersonalCodeVerificaCNPRejectsIsSavedAsTyped)
{
    // Short codes and codes failing any of VerificaCNP's checks: OK saves them.
    const char *const coduri[] = {"123", "18001011", "1801301120014", "1800231120014", "1800101600014", "1800101120014"};
    // Among the longer codes are month 13, the 31st of February and 60 in the county position. The
    // last code differs from `kCnp1` in its final digit only.
    frmIntocmit w;
    int n = 0;
    for (const char *cnp : coduri) {
        d.Mesaje.clear();
        bool inchis = false;
        Modal<frmAddIntocmit>([&](frmAddIntocmit &a) {
            a.txtFields[0]->setText(QStringLiteral("Ion %1").arg(n));
            a.med[1]->SetText(QString::fromLatin1(cnp));
            // The red text is a warning and no obstacle: the same code is saved by OK just below.
            EXPECT_EQ(a.med[1]->palette().color(QPalette::Text), QColor(255, 64, 64)) << cnp;
            a.cmdOK->click();
            inchis = !a.isVisible();
            // This closes the dialog if the save was refused, so that a failure shows up in the
            // expectations below and not as a dialog left open.
            if (!inchis) a.cmdCancel->click();
        });
        w.cmdAdd->click();
        // The counter goes up after the dialog has used it, which is why the lookup below asks for
        // n - 1.
        ++n;
        EXPECT_TRUE(inchis) << cnp;
        EXPECT_TRUE(d.Mesaje.empty()) << cnp << " " << d.TexteMesaje().join(u'|').toStdString();
        EXPECT_EQ(Valoare("SELECT CNP FROM Intocmitori WHERE Nume = ?", {QStringLiteral("Ion %1").arg(n - 1)}).toString(),
                  QString::fromLatin1(cnp));
    }
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Intocmitori"), n);
}

TEST_F(Intocmitori, ThePersonalCodeTurnsRedWhileInvalidAndSpeaksWhenLeft)
{
    frmIntocmit w;
    Modal<frmAddIntocmit>([&](frmAddIntocmit &a) {
        MaskEdBox *m = a.med[1];
        // The mask has 13 digit places, split 1, 2, 2, 2 and 6, so `kCnp1` shows as
        // 1.80.01.01.120017.
        EXPECT_EQ(m->Mask(), "#.##.##.##.######");
        EXPECT_EQ(a.txtFields[0]->maxLength(), 50);
        EXPECT_EQ(a.txtFields[2]->maxLength(), 50);
        // Seven digits are an unfinished code: the text turns red at once, but no message may
        // interrupt the typing.
        m->SetText("1800101");
        EXPECT_EQ(m->palette().color(QPalette::Text), QColor(255, 64, 64));
        EXPECT_TRUE(d.Mesaje.empty()); // typing says nothing
        m->SetText(kCnp1);
        EXPECT_EQ(m->palette().color(QPalette::Text), QColor(0, 0, 0));
        EXPECT_EQ(m->Text(), "1.80.01.01.120017");
        m->SetText("");
        // The event is sent straight to the box, so the check on leaving runs without depending on
        // which window is active. An empty code is reported as well.
        QFocusEvent iesire(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(m, &iesire);
        EXPECT_EQ(d.TexteMesaje(), QStringList{"CNP invalid.\nEroare la controlul codului numeric personal"});
        EXPECT_EQ(d.Mesaje[0].Titlu, "CNP");

        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Intocmitori"), 0);
}

TEST_F(Intocmitori, ACodeLeftForOkSpeaksOnceAndIsSaved)
{
    const QString motiv = QStringLiteral("CNP invalid.\nEroare la controlul codului numeric personal");
    frmIntocmit w;
    bool inchis = false;
    Modal<frmAddIntocmit>([&](frmAddIntocmit &a) {
        // Real focus changes are used in this test, and Qt delivers focus events only within the
        // active window.
        QApplication::setActiveWindow(&a);
        MaskEdBox *m = a.med[1];
        a.txtFields[0]->setText("Ion");
        m->SetText("123");
        // The box left for the address tells.
        m->setFocus(Qt::OtherFocusReason);
        a.txtFields[2]->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(d.TexteMesaje(), QStringList{motiv});
        // Back in the box, a click on OK (the press takes the focus to OK): the
        // box's messages once, then the save.
        d.Mesaje.clear();
        m->setFocus(Qt::OtherFocusReason);
        // Moving to OK with the mouse must stay silent at first. A message box shown at this point
        // would come between the press and the release and could swallow the click.
        a.cmdOK->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(d.Mesaje.empty());
        a.cmdOK->click();
        // The warning appears once, during the click, and does not stop the save that follows.
        EXPECT_EQ(d.TexteMesaje(), QStringList{motiv});
        inchis = !a.isVisible();
        if (!inchis) a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_TRUE(inchis);
    EXPECT_EQ(Valoare("SELECT CNP FROM Intocmitori").toString(), "123");
}

TEST_F(Intocmitori, TerminareSavesBothMessagesAndTheTitleBarDoesNot)
{
    // The table is emptied so that both boxes start blank and any row found later was written by
    // the form.
    t.bd().Execute("DELETE FROM Mesaje");
    {
        frmIntocmit w;
        EXPECT_EQ(w.txtMesajPuncte->toPlainText(), "");
        EXPECT_EQ(w.txtMesajClienti->toPlainText(), "");
        // Text is entered before closing, so there is something the title bar's button could
        // wrongly save.
        w.txtMesajPuncte->setPlainText("Pentru puncte\nrandul 2");
        w.show();
        w.close(); // the title bar's button
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM Mesaje"), 0);
    }
    frmIntocmit w;
    w.txtMesajPuncte->setPlainText("Pentru puncte\nrandul 2");
    w.show();
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
    // Row 1 holds the message for delivery points and row 2 the one for clients.
    EXPECT_EQ(Valoare("SELECT Mesaj FROM Mesaje WHERE MesajID = 1").toString(), "Pentru puncte\nrandul 2");
    // An empty box stores an empty text.
    EXPECT_FALSE(Valoare("SELECT Mesaj FROM Mesaje WHERE MesajID = 2").isNull());
    EXPECT_EQ(Valoare("SELECT Mesaj FROM Mesaje WHERE MesajID = 2").toString(), "");

    frmIntocmit w2;
    EXPECT_EQ(w2.txtMesajPuncte->toPlainText(), "Pentru puncte\nrandul 2");
    w2.txtMesajClienti->setPlainText("Clienti");
    // Only the client message was changed in this window. Saving must write it and leave the other
    // text, with its line break, as it was loaded.
    w2.cmdClose->click();
    EXPECT_EQ(CitesteMesaj(t.bd(), 2), "Clienti");
    EXPECT_EQ(CitesteMesaj(t.bd(), 1), "Pentru puncte\nrandul 2");
}
