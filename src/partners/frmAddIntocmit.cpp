/*
 * Lets the user add or edit one preparer row. The constructor builds and wires the controls;
 * Incarca then fills them from the opener's recordset in edit mode and sets the length limits.
 * cmdOK_Click gathers the controls into a DateIntocmitor, hands it to SalveazaIntocmitor and
 * either finishes through Incheie or moves the focus to the field named in the result. The code
 * check runs silently on loading and typing, and with messages on leaving the box or on OK;
 * m_codLasatPentruOK carries pending messages from the focus change to OK.
 */
#include "partners/frmAddIntocmit.h"

#include "foundation/Rutine.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/MaskEdBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAddIntocmit::frmAddIntocmit(QWidget *parent) : DialogProtocol(parent)
{
    setObjectName(QStringLiteral("frmAddIntocmit"));
    setWindowTitle(QStringLiteral("Adaugare date intocmitor"));

    txtFields[0] = new QLineEdit(this);
    txtFields[0]->setObjectName(QStringLiteral("txtFields_0"));
    med[1] = new MaskEdBox(this);
    med[1]->setObjectName(QStringLiteral("med_1"));
    txtFields[2] = new QLineEdit(this);
    txtFields[2]->setObjectName(QStringLiteral("txtFields_2"));
    for (QLineEdit *t : {txtFields[0], txtFields[2]}) {
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        t->setMinimumWidth(280);
    }
    auto *grila = new QGridLayout;
    const std::pair<const char *, QWidget *> randuri[] = {
        {"Nume si Prenume:", txtFields[0]}, {"CNP:", med[1]}, {"Adresa:", txtFields[2]}};
    int r = 0;
    for (const auto &[eticheta, control] : randuri) {
        auto *l = new QLabel(QString::fromLatin1(eticheta), this);
        l->setBuddy(control);
        grila->addWidget(l, r, 0);
        grila->addWidget(control, r, 1);
        ++r;
    }

    auto *cadru = new QGroupBox(QStringLiteral("Bifati actele pe care le intocmeste aceasta persoana:"), this);
    chkExpeditie = new QCheckBox(QStringLiteral("Aviz de expeditie"), cadru);
    chkExpeditie->setObjectName(QStringLiteral("chkExpeditie"));
    chkRetur = new QCheckBox(QStringLiteral("Aviz de retur"), cadru);
    chkRetur->setObjectName(QStringLiteral("chkRetur"));
    auto *lc = new QVBoxLayout(cadru);
    lc->addWidget(chkExpeditie);
    lc->addWidget(chkRetur);

    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ALT-R>"));

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grila);
    lay->addWidget(cadru);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddIntocmit::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddIntocmit::reject);

    // The three boxes: pale cyan while focused, Enter to the next control; the name
    // and address boxes also select their whole text.
    ComportamentDialog::AplicaControl(txtFields[0]);
    ComportamentDialog::AplicaControl(txtFields[2]);
    OptiuniComportament cod;
    cod.SelecteazaTot = false;
    ComportamentDialog::AplicaControl(med[1], cod);
    // Enter on the two tick boxes goes on to the next control as well.
    OptiuniComportament bifa;
    bifa.Coloreaza = false;
    bifa.SelecteazaTot = false;
    ComportamentDialog::AplicaControl(chkExpeditie, bifa);
    ComportamentDialog::AplicaControl(chkRetur, bifa);
    // Silent on purpose of use: with messages, every key typed into a still unfinished code could
    // raise a message box.
    connect(med[1], &QLineEdit::textChanged, this, [this] { VerificaCod(false); });
    med[1]->installEventFilter(this);
}

bool frmAddIntocmit::VerificaCod(bool arataMesaje)
{
    const bool valid = VerificaCNP(med[1]->ClipText(), arataMesaje);
    // The palette is copied, changed in one role and set back, so the box's other colours stay.
    // Black is set as well as red, which is how a corrected code loses its red text.
    QPalette p = med[1]->palette();
    p.setColor(QPalette::Text, valid ? QColor(0, 0, 0) : QColor(255, 64, 64));
    med[1]->setPalette(p);
    return valid;
}

bool frmAddIntocmit::eventFilter(QObject *o, QEvent *e)
{
    if (o == med[1] && e->type() == QEvent::FocusOut) {
        // Leaving the box, not a message box or a menu taking the keyboard a while.
        // Left for OK (a click on it), the messages come when OK runs, so that a
        // message box does not swallow the click.
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            // Qt has already moved the focus when it delivers FocusOut to the old widget, so
            // focusWidget() names the control being entered.
            if (QApplication::focusWidget() == cmdOK) m_codLasatPentruOK = true;
            else VerificaCod(true);
        }
    }
    // The event is only observed here; it goes on to the base filter whatever the check found.
    return DialogProtocol::eventFilter(o, e);
}

void frmAddIntocmit::Incarca()
{
    BazaDate &bd = BazaDate::Curenta();
    med[1]->SetMask(QString::fromLatin1(MascaCNP));
    Recordset *rec = RecDeschidere();
    try {
        // For an addition, or without a recordset, the controls and the title stay as the
        // constructor left them.
        if (!EsteAdaugare() && rec) {
            txtFields[0]->setText(rec->Text(QStringLiteral("Nume")));
            med[1]->SetText(rec->Text(QStringLiteral("CNP")));
            txtFields[2]->setText(rec->Text(QStringLiteral("Adresa")));
            chkExpeditie->setChecked(rec->Bool(QStringLiteral("Aviz")));
            chkRetur->setChecked(rec->Bool(QStringLiteral("AvizRetur")));
            setWindowTitle(QStringLiteral("Modificare date intocmitor"));
        }
        txtFields[0]->setMaxLength(ProtocolDialog::LungimeColoana(bd, QStringLiteral("Intocmitori"), QStringLiteral("Nume"), 50));
        txtFields[2]->setMaxLength(ProtocolDialog::LungimeColoana(bd, QStringLiteral("Intocmitori"), QStringLiteral("Adresa"), 50));
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
    // Needed apart from the textChanged connection: in add mode the code stays empty, no change is
    // signalled, and the starting colour would not be set. Standing after the try, it also runs
    // when loading failed.
    VerificaCod(false);
    txtFields[0]->setFocus();
}

void frmAddIntocmit::cmdOK_Click()
{
    Recordset *rec = RecDeschidere();
    if (!rec) return;
    DateIntocmitor d;
    d.Nume = txtFields[0]->text();
    d.CNP = med[1]->ClipText();
    d.Adresa = txtFields[2]->text();
    d.Aviz = chkExpeditie->isChecked();
    d.AvizRetur = chkRetur->isChecked();
    try {
        const bool adaugare = EsteAdaugare();
        // An addition has no row yet, so its key is passed as 0; an edit takes the key of the row
        // the recordset stands on.
        const qint64 cheie = adaugare ? 0 : rec->Long(QStringLiteral("IntocmitorID"));
        // The code box left for OK (or OK by its key from the box) is the box left:
        // VerificaCNP's messages now, which never stop the save.
        if (m_codLasatPentruOK || med[1]->hasFocus()) VerificaCod(true);
        // Cleared before the save, so that a refused save does not repeat the messages at the next
        // OK unless the code box was left for OK again or has the focus.
        m_codLasatPentruOK = false;
        const ProtocolDialog::Salvare s = SalveazaIntocmitor(BazaDate::Curenta(), adaugare, cheie, d);
        if (Incheie(s, QStringLiteral("IntocmitorID")))
            return;
        // The result carries the field as a number, cast here to this dialog's own enumeration.
        // Niciunul names no control, so the focus stays where it is.
        switch (CampIntocmitor(s.Camp)) {
        case CampIntocmitor::Nume: txtFields[0]->setFocus(); break;
        case CampIntocmitor::CNP: med[1]->setFocus(); break;
        case CampIntocmitor::Aviz: chkExpeditie->setFocus(); break;
        case CampIntocmitor::AvizRetur: chkRetur->setFocus(); break;
        case CampIntocmitor::Niciunul: break;
        }
    } catch (const DbEroare &e) {
        // A database error leaves the dialog open with everything typed still in place, so OK can
        // be tried again.
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
    }
}
