#include "foundation/frmModificare.h"

#include "platform/Formular.h"

#include "platform/Dialoguri.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmModificare::frmModificare(QWidget *parent)
    // Without an owner it sits over the main window, like the program's other dialogs.
    : QDialog(parent ? parent : FereastraParinte(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmModificare"));
    setWindowTitle(QStringLiteral("Modificare"));
    setModal(true);

    lblAfisare = new QLabel(this);
    lblAfisare->setObjectName(QStringLiteral("lblAfisare"));
    lblAfisare->setWordWrap(true);

    txtAfisare = new QLineEdit(this);
    txtAfisare->setObjectName(QStringLiteral("txtAfisare"));
    txtAfisare->setMinimumWidth(280);

    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), true);
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblAfisare);
    lay->addWidget(txtAfisare);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    lay->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtAfisare, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtAfisare->setFocus();

    connect(cmdOK, &QPushButton::clicked, this, &frmModificare::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmModificare::reject);
}

void frmModificare::cmdOK_Click()
{
    // Exact comparison: letter case and blanks count. An emptied box that differs
    // from the old value is a change like any other.
    const QString nou = txtAfisare->text();
    if (f) {
        if (nou != RetineText) {
            f->OK = true;
            f->Get_Modif = nou;
        } else {
            f->OK = false;
        }
    }
    accept();
}

void frmModificare::reject()
{
    if (f) f->OK = false;
    QDialog::reject();
}
