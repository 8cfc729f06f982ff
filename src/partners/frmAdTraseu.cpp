/*
 * Builds the small dialog that edits a route's name and passes the text to SalveazaTraseu. The
 * constructor creates the widgets, Incarca fills them in for adding or editing, and cmdOK_Click
 * saves. The recordset from RecDeschidere supplies the name and key of an edited route.
 */
#include "partners/frmAdTraseu.h"

#include "platform/Dialoguri.h"
#include "platform/Formular.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmAdTraseu::frmAdTraseu(QWidget *parent) : DialogProtocol(parent)
{
    setObjectName(QStringLiteral("frmAdTraseu"));
    setWindowTitle(QStringLiteral("Adaugare traseu"));

    lblNume = new QLabel(this);
    lblNume->setObjectName(QStringLiteral("lblNume"));
    txtText[0] = new QLineEdit(this);
    txtText[0]->setObjectName(QStringLiteral("txtText_0"));
    QFont font = txtText[0]->font();
    font.setBold(true);
    font.setPointSizeF(9.75);
    txtText[0]->setFont(font);
    txtText[0]->setMinimumWidth(220);
    lblNume->setBuddy(txtText[0]);

    // OK is the default button: Enter anywhere in the dialog saves.
    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), true);
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblNume);
    lay->addWidget(txtText[0]);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    // The layout sets the dialog's size, so the user can't resize it.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAdTraseu::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdTraseu::reject);
}

void frmAdTraseu::IndicatiiTraseu()
{
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a salva datele"));
    cmdCancel->setToolTip(QStringLiteral("Clic aici pentru a renunta"));
    txtText[0]->setToolTip(QStringLiteral("Denumirea traseului poate fi de maxim 20 de caractere alfanumerice"));
    // The tooltip above spells out 20 by itself, so it must be changed together with LungimeNume.
    txtText[0]->setMaxLength(LungimeNume);
}

void frmAdTraseu::Incarca()
{
    lblNume->setText(QStringLiteral("Nume traseu"));
    setWindowTitle(EsteAdaugare() ? QStringLiteral("Adaugare traseu") : QStringLiteral("Modificare traseu"));
    IndicatiiTraseu();
    // An addition leaves the box empty. When editing, a failed read is shown as a message and the
    // dialog stays usable.
    if (!EsteAdaugare() && RecDeschidere()) {
        try {
            txtText[0]->setText(RecDeschidere()->Text(QStringLiteral("DenTraseu")));
        } catch (const DbEroare &e) {
            MsgBox(e.Text());
        }
    }
    txtText[0]->setFocus();
}

void frmAdTraseu::cmdOK_Click()
{
    Recordset *rec = RecDeschidere();
    // Without a recordset OK does nothing, and the dialog stays open.
    if (!rec) return;
    try {
        const bool adaugare = EsteAdaugare();
        // A new route has no key yet, so 0 is passed; the recordset's current row is read only
        // when editing.
        const qint64 cheie = adaugare ? 0 : rec->Long(QStringLiteral("TraseuID"));
        const ProtocolDialog::Salvare s = SalveazaTraseu(BazaDate::Curenta(), adaugare, cheie, txtText[0]->text());
        // When Incheie returns false the typed name stays in the box, and a refusal that names a
        // field puts the focus back on it.
        if (Incheie(s, QStringLiteral("TraseuID")))
            return;
        if (s.Camp >= 0) txtText[0]->setFocus();
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
    }
}
