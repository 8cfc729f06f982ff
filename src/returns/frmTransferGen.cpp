/*
 * Builds a one-field dialog in code and adjusts it through two event overrides. The constructor
 * sets placeholder texts; the real caption is picked from Tip each time the dialog is shown, so
 * Tip must be set before showing.
 */
#include "returns/frmTransferGen.h"

#include "platform/Dialoguri.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

// Without a parent, FereastraParinte() supplies one. The child widgets belong to the dialog, and
// Qt deletes them with it.
frmTransferGen::frmTransferGen(QWidget *parent) : QDialog(parent ? parent : FereastraParinte())
{
    setObjectName(QStringLiteral("frmTransferGen"));
    setWindowTitle(QStringLiteral("Form2"));
    lblInfo = new QLabel(QStringLiteral("Label2"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lbl = new QLabel(QStringLiteral("Label1"), this);
    lbl->setObjectName(QStringLiteral("lbl"));
    txt = new QLineEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    cmdOK = new QPushButton(QStringLiteral("&OK <ALT-O>"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Renunt <ALT-R>"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Buttons in a QDialog are auto-default unless told otherwise; with this off, Enter in the
    // text field clicks neither.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lblInfo);
    auto *rand = new QHBoxLayout;
    rand->addWidget(lbl);
    rand->addWidget(txt, 1);
    l->addLayout(rand);
    auto *butoane = new QHBoxLayout;
    butoane->addStretch(1);
    butoane->addWidget(cmdOK);
    butoane->addWidget(cmdCancel);
    l->addLayout(butoane);
}

void frmTransferGen::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    switch (Tip) {
    case 1: setWindowTitle(QStringLiteral("Transfer intre NIR-uri")); break;
    case 2: setWindowTitle(QStringLiteral("Transfer intre Avize")); break;
    case 3: setWindowTitle(QStringLiteral("Transfer intre Reture")); break;
    // Other values, including the initial 0, keep the current caption.
    default: break;
    }
}

void frmTransferGen::keyPressEvent(QKeyEvent *e)
{
    // Esc is the Cancel button's key, and Cancel does nothing.
    if (e->key() == Qt::Key_Escape) {
        // Accepting and returning here keeps Esc from QDialog's handler, which would call reject()
        // and close the dialog.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
