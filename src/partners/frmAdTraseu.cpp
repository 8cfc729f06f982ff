#include "partners/frmAdTraseu.h"

#include "platform/Dialoguri.h"
#include "platform/Formular.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString ValideazaTraseu(BazaDate &bd, const QString &nume, quint8 adaug, qint64 cheieEditata)
{
    const QString n = nume.trimmed();
    if (n.isEmpty()) return QStringLiteral("Nu ati completat denumirea traseului");
    if (ProtocolDialog::NumeExista(bd, QStringLiteral("Traseu"), QStringLiteral("DenTraseu"), QStringLiteral("TraseuID"), n,
                                   adaug == 1 ? -1 : cheieEditata))
        return QStringLiteral("Acest traseu exista deja");
    return {};
}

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
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAdTraseu::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAdTraseu::reject);
}

void frmAdTraseu::IndicatiiTraseu()
{
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a salva datele"));
    cmdCancel->setToolTip(QStringLiteral("Clic aici pentru a renunta"));
    txtText[0]->setToolTip(QStringLiteral("Denumirea traseului poate fi de maxim 20 de caractere alfanumerice"));
    txtText[0]->setMaxLength(LungimeNume);
}

void frmAdTraseu::Incarca()
{
    lblNume->setText(QStringLiteral("Nume traseu"));
    setWindowTitle(EsteAdaugare() ? QStringLiteral("Adaugare traseu") : QStringLiteral("Modificare traseu"));
    IndicatiiTraseu();
    if (!EsteAdaugare() && RecDeschidere()) {
        try {
            txtText[0]->setText(RecDeschidere()->Text(QStringLiteral("DenTraseu")));
        } catch (const DbEroare &e) {
            MsgBox(QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere);
        }
    }
    txtText[0]->setFocus();
}

void frmAdTraseu::cmdOK_Click()
{
    Recordset *rec = RecDeschidere();
    if (!rec) return;
    BazaDate &bd = BazaDate::Curenta();
    const QString nume = txtText[0]->text().trimmed();
    try {
        const bool adaugare = EsteAdaugare();
        const qint64 cheieEditata = adaugare ? -1 : rec->Long(QStringLiteral("TraseuID"));
        const QString mesaj = ValideazaTraseu(bd, nume, ModDeschidere(), cheieEditata);
        if (!mesaj.isEmpty()) {
            MsgBox(mesaj, Mesaj::OK);
            txtText[0]->setFocus();
            return;
        }
        if (!ProtocolDialog::PregatesteScrierea(*rec, adaugare, bd, QStringLiteral("Traseu"), QStringLiteral("TraseuID"),
                                               ProtocolDialog::MaximOctet,
                                               QStringLiteral("Nu mai pot fi adaugate trasee: s-a atins numarul maxim de 255 de trasee.")))
            return;
        rec->Set(QStringLiteral("DenTraseu"), nume);
        rec->Update();
    } catch (const DbEroare &e) {
        rec->CancelUpdate();
        MsgBox(QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere, Mesaj::OK | Mesaj::Critical);
        return;
    }
    Salvat();
}
