/*
 * Lets the user enter or change one seller's record. The constructor builds the boxes and their
 * typing rules, and Incarca sets the length limits and, in edit mode, copies the opener's current
 * row into them. cmdOK_Click then collects the values into a DateVanzator, and SalveazaVanzator
 * judges and stores them.
 */
#include "partners/frmAddVanzator.h"

#include "partners/ValidatoareText.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Listed in box order: the index is shared with the labels, txtText, Lungimi and
// DateVanzator::Casete. Index 4, for example, is Eliberat, labelled "Eliberat de:" and limited to
// 20 characters.
const char *const kCampuriVanzator[frmAddVanzator::NrCasete] = {"Nume", "Serie", "NrBI", "CNP", "Eliberat"};
const char *const kEticheteVanzator[frmAddVanzator::NrCasete] = {"Nume si prenume vanzator:", "Serie BI:", "Nr BI:", "CNP:",
                                                         "Eliberat de:"};
} // namespace

frmAddVanzator::frmAddVanzator(QWidget *parent) : DialogProtocol(parent)
{
    setObjectName(QStringLiteral("frmAddVanzator"));
    setWindowTitle(QStringLiteral("Adaugare date Vanzatori"));

    auto *grila = new QGridLayout;
    for (int i = 0; i < NrCasete; ++i) {
        txtText[size_t(i)] = new QLineEdit(this);
        txtText[size_t(i)]->setObjectName(QStringLiteral("txtText_%1").arg(i));
        auto *l = new QLabel(QString::fromLatin1(kEticheteVanzator[i]), this);
        l->setBuddy(txtText[size_t(i)]);
        grila->addWidget(l, i, 0);
        grila->addWidget(txtText[size_t(i)], i, 1);
    }
    txtText[0]->setMinimumWidth(220);
    chkInactiv = new QCheckBox(QStringLiteral(" Plecat din firma (concediat):"), this);
    chkInactiv->setObjectName(QStringLiteral("chkInactiv"));
    // Right-to-left direction puts the tick after its text, so the row reads like the labelled
    // boxes above it.
    chkInactiv->setLayoutDirection(Qt::RightToLeft);
    grila->addWidget(chkInactiv, NrCasete, 0, 1, 2, Qt::AlignLeft);

    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"));

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grila);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddVanzator::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddVanzator::reject);

    // Focus colour, select-all, Enter to the next field, and the arrows Up and Down
    // to the previous and next field; Enter on the check box moves on as well.
    OptiuniComportament o;
    o.Sageti = true;
    ComportamentDialog::Aplica(this, o);
    // The check box keeps the Enter and arrow movement but has no text to select, so it gets its
    // own copy of the options.
    OptiuniComportament bifa = o;
    bifa.Coloreaza = false;
    bifa.SelecteazaTot = false;
    ComportamentDialog::AplicaControl(chkInactiv, bifa);
    txtText[1]->setValidator(new ValidatorSerieBI(txtText[1]));
    ComportamentDialog::DoarCifre(txtText[2]);
    ComportamentDialog::DoarCifre(txtText[3]);
}

void frmAddVanzator::Incarca()
{
    // The limits are set before any text is loaded, and setText obeys them: a series longer than 2
    // characters would show only its first 2.
    for (int i = 0; i < NrCasete; ++i) txtText[size_t(i)]->setMaxLength(Lungimi[i]);
    txtText[0]->setToolTip(QStringLiteral("Este obligatorie introducerea numelui"));
    Recordset *rec = RecDeschidere();
    // In add mode, or without a recordset, the boxes stay empty and the title from the constructor
    // stands.
    if (!EsteAdaugare() && rec) {
        setWindowTitle(QStringLiteral("Modificare date Vanzatori"));
        try {
            for (int i = 0; i < NrCasete; ++i) txtText[size_t(i)]->setText(rec->Text(QString::fromLatin1(kCampuriVanzator[i])));
            chkInactiv->setChecked(rec->Bool(QStringLiteral("Inactiv")));
        } catch (const DbEroare &e) {
            MsgBox(e.Text());
        }
    }
    txtText[0]->setFocus();
}

void frmAddVanzator::cmdOK_Click()
{
    Recordset *rec = RecDeschidere();
    // The opener's recordset is needed to finish the save, so without one nothing is collected or
    // written.
    if (!rec) return;
    DateVanzator d;
    for (size_t i = 0; i < d.Casete.size(); ++i) d.Casete[i] = txtText[i]->text();
    d.Inactiv = chkInactiv->isChecked();
    try {
        const bool adaugare = EsteAdaugare();
        // A new seller has no key yet, and the row under the recordset belongs to someone else, so
        // add mode passes 0.
        const qint64 cheie = adaugare ? 0 : rec->Long(QStringLiteral("VanzID"));
        const ProtocolDialog::Salvare s = SalveazaVanzator(BazaDate::Curenta(), adaugare, cheie, d);
        if (Incheie(s, QStringLiteral("VanzID")))
            return;
        // Any field number from 0 up leads to the name box; a negative one leaves the focus where
        // it is.
        if (s.Camp >= 0) txtText[0]->setFocus();
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
    }
}
