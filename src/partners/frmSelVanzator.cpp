/*
 * Lets the user assign a seller to the point open in the editor that called it, and maintain the
 * sellers on the way. Incarca resets the fields and fills the box through ReincarcaVanzatori,
 * which also runs after a seller is added, edited or deleted. This class plays two parts: it is a
 * dialog whose opener is f, and it is itself the opener of frmAddVanzator, which works on RecVanz.
 * cmdOK_Click writes the assignment and closes through Salvat only when that succeeded.
 */
#include "partners/frmSelVanzator.h"

#include "partners/SalvareParteneri.h"

#include "foundation/Incarcare.h"
#include "platform/OrdineTab.h"
#include "partners/frmAddPLucru.h"
#include "partners/frmAddVanzator.h"
#include "partners/frmVanzator.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmSelVanzator::frmSelVanzator(QWidget *parent) : DialogProtocol(parent)
{
    setObjectName(QStringLiteral("frmSelVanzator"));
    setWindowTitle(QStringLiteral("Selecati un vanzator din lista"));

    cboCombo = new ComboMulti(this);
    cboCombo->setObjectName(QStringLiteral("cboCombo"));
    cboCombo->SetStil(ComboMulti::Stil::Lista);
    cboCombo->setMinimumWidth(220);
    cmdAdd = Buton(this, QStringLiteral("cmdAdd"), QStringLiteral("+"));
    cmdEdit = Buton(this, QStringLiteral("cmdEdit"), QStringLiteral("..."));
    cmdRemove = Buton(this, QStringLiteral("cmdRemove"), QStringLiteral("x"));
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdRemove}) {
        // Without focus the three small buttons are skipped by Tab and a click leaves the focus
        // where it was, while mouse clicks still work.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(28);
    }
    datDataI = new Calendar(this);
    datDataI->setObjectName(QStringLiteral("datDataI"));
    datDataF = new Calendar(this);
    datDataF->setObjectName(QStringLiteral("datDataF"));
    chkAviz = new QCheckBox(QStringLiteral("Datele acestui vanzator apar pe aviz"), this);
    chkAviz->setObjectName(QStringLiteral("chkAviz"));
    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ALT-R>"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Selectati un vanzator din lista:"), this));
    auto *rand = new QHBoxLayout;
    rand->addWidget(cboCombo, 1);
    rand->addWidget(cmdAdd);
    rand->addWidget(cmdEdit);
    rand->addWidget(cmdRemove);
    lay->addLayout(rand);
    auto *date = new QGridLayout;
    date->addWidget(new QLabel(QStringLiteral("Data start:"), this), 0, 0);
    date->addWidget(datDataI, 0, 1);
    date->addWidget(new QLabel(QStringLiteral("Data stop:"), this), 1, 0);
    date->addWidget(datDataF, 1, 1);
    lay->addLayout(date);
    lay->addWidget(chkAviz);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    // The dialog is held at the size its layout asks for, so it adjusts by itself when
    // ReincarcaVanzatori hides or shows the edit and remove buttons.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelVanzator::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelVanzator::reject);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSelVanzator::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmSelVanzator::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmSelVanzator::cmdRemove_Click);

    // Enter on the seller box (its list closed), a calendar or the tick box presses
    // "&OK", the default button; Tab moves from control to control.
    cmdOK->setDefault(true);
    datDataI->SetEnterLaImplicit(true);
    datDataF->SetEnterLaImplicit(true);
}

// Puts the dialog in its starting state: no seller chosen, both dates today, the tick box off.
void frmSelVanzator::Incarca()
{
    ReincarcaVanzatori();
    datDataI->SetData(QDate::currentDate());
    datDataF->SetData(QDate::currentDate());
    chkAviz->setChecked(false);
    cmdAdd->setToolTip(QStringLiteral("Adauga un vanzator nou"));
    cmdEdit->setToolTip(QStringLiteral("Modifica vanzatorul selectat"));
    cmdRemove->setToolTip(QStringLiteral("Sterge vanzatorul selectat"));
    cmdOK->setToolTip(QStringLiteral("Salveaza datele"));
    cmdCancel->setToolTip(QStringLiteral("Abandoneaza salvarea datelor"));
    cboCombo->setFocus();
}

// Reads the active sellers again and rebuilds the box. With no sellers, the edit and remove
// buttons are hidden and only adding is left. A database error is shown here and goes no further,
// so callers get no sign of it.
void frmSelVanzator::ReincarcaVanzatori()
{
    try {
        RecVanz = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Vanzatori WHERE Inactiv = 0"));
        cboCombo->Clear();
        const bool are = RecVanz.RecordCount() > 0;
        cmdEdit->setVisible(are);
        cmdRemove->setVisible(are);
        if (are) {
            // VanzID (hidden), Nume, Serie, NrBI, CNP, Eliberat.
            IncarcaCombo(RecVanz, *cboCombo, std::vector<int>{70, 23, 38, 68, 62});
            cboCombo->SetListWidth(275);
        }
        // Index -1 means nothing is chosen. The OK, edit and remove handlers all test for a
        // negative index, so the user has to pick a seller on purpose after each reload.
        cboCombo->SetListIndex(-1);
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
    }
}

void frmSelVanzator::cmdOK_Click()
{
    if (cboCombo->ListIndex() < 0) {
        MsgBox(QStringLiteral("Selectati un vanzator!"), Mesaj::OK);
        cboCombo->setFocus();
        return;
    }
    // The point's key comes from the opener, so this works only when f is a frmAddPLucru. For
    // another opener, or none, the cast gives null and nothing is written or closed.
    auto *editor = dynamic_cast<frmAddPLucru *>(f);
    if (!editor) return;
    try {
        const qint64 cheie = AsigneazaVanzator(BazaDate::Curenta(), VarLong(cboCombo->Value()), editor->PunctID,
                                               datDataI->Data(), chkAviz->isChecked());
        // A key of 0 means no assignment was made because the numbers ran out. The dialog stays
        // open, as it does after a database error.
        if (cheie == 0) {
            MsgBox(QStringLiteral("Nu mai pot fi adaugate asocieri de vanzatori: s-a atins numarul maxim."),
                   Mesaj::OK | Mesaj::Exclamation);
            return;
        }
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
        return;
    }
    Salvat();
}

void frmSelVanzator::ArataDialogVanzator()
{
    frmAddVanzator d(this);
    d.f = this;
    Dlg().ArataModal(d);
    // ESTE_OK is looked at only after the modal call has returned. If the seller dialog was given
    // up, the box keeps its rows and its choice; otherwise the reload clears the choice.
    if (ESTE_OK) ReincarcaVanzatori();
}

void frmSelVanzator::cmdAdd_Click()
{
    // Adaug tells the seller dialog what it was opened for, 1 to add and 2 to edit, so it is set
    // before the dialog is shown.
    Adaug = 1;
    ArataDialogVanzator();
}

void frmSelVanzator::cmdEdit_Click()
{
    if (cboCombo->ListIndex() < 0) {
        MsgBox(QStringLiteral("Selectati un vanzator!"), Mesaj::OK);
        return;
    }
    // Moves RecVanz to the chosen seller, since the seller dialog gets its record from RecDialog.
    // If the key is not found, the dialog is not opened.
    if (!RecVanz.FindFirst(QStringLiteral("VanzID"), cboCombo->Value())) return;
    Adaug = 2;
    ArataDialogVanzator();
}

void frmSelVanzator::cmdRemove_Click()
{
    if (cboCombo->ListIndex() < 0) {
        MsgBox(QStringLiteral("Selectati un vanzator!"), Mesaj::OK);
        return;
    }
    const QVariant cheie = cboCombo->Value();
    // Column 0 is the hidden VanzID, so 1 is the name, used in both messages below.
    const QString nume = VarText(cboCombo->Column(1));
    BazaDate &bd = BazaDate::Curenta();
    try {
        // The association test comes before the question, so the user is not asked to confirm a
        // deletion that would then be refused.
        if (VanzatorAsociat(bd, VarLong(cheie))) {
            MsgBox(QStringLiteral("Vanzatorul '") + nume
                       + QStringLiteral("' nu poate fi sters pentru ca este asociat cu puncte de lucru si clienti"),
                   Mesaj::OK | Mesaj::Information);
            return;
        }
        // The second button, No, is the default, so pressing Enter at once deletes nothing.
        if (MsgBox(QStringLiteral("Sigur stergeti '") + nume + QStringLiteral("'?"),
                   Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2)
            != Mesaj::RaspunsYes)
            return;
        StergeVanzator(bd, VarLong(cheie));
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
        return;
    }
    ReincarcaVanzatori();
}
