/*
 * Asks for one day and hands it, with the current database and Globale::Furn, to
 * TransferDepozit::Transfera. The result brings back messages to show and a Salvat flag, which
 * alone decides whether the dialog closes as accepted. "Iesire" ends in reject, so the two ways
 * out give different dialog results.
 */
#include "returns/frmTransfer.h"

#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "platform/OrdineTab.h"
#include "platform/DTPicker.h"
#include "returns/ReturGrid.h"
#include "returns/TransferDepozit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmTransfer::frmTransfer(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Transfer in Depozit"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Selectati data de Retur pentru care se face transferul"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    Label1->setFont(font);
    monData = new DTPicker(this);
    monData->setObjectName(QStringLiteral("monData"));
    monData->SetValue(QDate::currentDate());
    cmdTransfer = new QPushButton(QStringLiteral("Transfer in Depozit"), this);
    cmdTransfer->setObjectName(QStringLiteral("cmdTransfer"));
    // Buttons in a QDialog are auto-default unless told otherwise, and the focused one would take
    // over Enter. With this off on both buttons, "Transfer in Depozit" stays the default wherever
    // the focus is.
    cmdTransfer->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("Iesire"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    auto *g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(monData, 1, 0, 1, 2, Qt::AlignHCenter);
    g->addWidget(cmdTransfer, 2, 0);
    g->addWidget(cmdExit, 2, 1);

    OrdineTab({monData->EditorData(), cmdTransfer, cmdExit});
    // Enter in the date takes it and presses "Transfer in Depozit", the default button.
    cmdTransfer->setDefault(true);
    monData->SetEnterLaImplicit(true);

    connect(cmdTransfer, &QPushButton::clicked, this, &frmTransfer::cmdTransfer_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTransfer::cmdTransfer_Click()
{
    const RezultatRetur rez = TransferDepozit::Transfera(BazaDate::Curenta(), monData->Value(), Globale::Furn);
    // Shown before the flag is tested, so the messages of a transfer that did not save appear too;
    // the dialog then stays open with its date.
    ArataMesajeRetur(rez.Mesaje);
    if (rez.Salvat) accept();
}
