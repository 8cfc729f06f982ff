/*
 * Asks for two dates in a modal dialog and hands them to TransferaData on the current database.
 * The answer comes back in three ways: an empty string means the move was made, other text is a
 * refusal shown as it stands, and a DbEroare is a database failure shown with its source. After a
 * refusal or a failure the dialog stays open with both dates still in place, so the user can
 * change one and press OK again.
 */
#include "distribution/frmTransferData.h"

#include "distribution/TransferData.h"
#include "foundation/BazaDate.h"
#include "platform/OrdineTab.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Masuri.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Without a parent the dialog takes the window FereastraParinte gives. The controls and layouts
// belong to the dialog or to picJos, so Qt deletes them with it and the plain pointers need no
// destructor.
frmTransferData::frmTransferData(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTransferData"));
    setWindowTitle(QStringLiteral("Form1"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Selectati data pentru care doriti sa se faca transferul:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Din data:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    datDataI = new Calendar(this);
    datDataI->setObjectName(QStringLiteral("datDataI"));
    Label3 = new QLabel(QStringLiteral("In data:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    dataDataF = new Calendar(this);
    dataDataF->setObjectName(QStringLiteral("dataDataF"));
    // Both dates start at today, so at least one has to be changed to name two different days.
    for (Calendar *c : {datDataI, dataDataF}) {
        c->setMinimumWidth(120);
        c->SetData(QDate::currentDate());
        // Enter takes the typed date and presses "&OK", the default button.
        c->SetEnterLaImplicit(true);
    }

    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    cmdOK = Buton(picJos, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"), true);
    cmdCancel = Buton(picJos, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ALT-R>"));
    auto *jos = new QHBoxLayout(picJos);
    jos->setContentsMargins(0, 0, 0, 0);
    jos->addWidget(cmdOK);
    jos->addStretch();
    jos->addWidget(cmdCancel);

    auto *date = new QGridLayout;
    date->addWidget(Label2, 0, 0);
    date->addWidget(datDataI, 0, 1);
    date->addWidget(Label3, 1, 0);
    date->addWidget(dataDataF, 1, 1);
    date->setColumnStretch(2, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addLayout(date);
    lay->addStretch();
    lay->addWidget(picJos);
    resize(TwipsLaPixeli(5595), TwipsLaPixeli(2670));

    OrdineTab({datDataI, dataDataF, cmdOK, cmdCancel});
    datDataI->setFocus();

    // The lambda drops the bool, which serves code that calls cmdOK_Click directly.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmTransferData::cmdOK_Click()
{
    const QDate din = datDataI->Data();
    const QDate in = dataDataF->Data();
    // Both calendars always hold a date; without one nothing could be matched or set.
    if (!din.isValid() || !in.isValid()) return false;
    try {
        const QString refuz = TransferaData(BazaDate::Curenta(), din, in);
        if (!refuz.isEmpty()) {
            MsgBox(refuz, Mesaj::OK | Mesaj::Exclamation);
            return false;
        }
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
        return false;
    }
    // Reached only when TransferaData gave no refusal and threw nothing; accept comes after the
    // message, so the dialog closes once the user has answered it.
    MsgBox(QStringLiteral("Transfer efectuat cu succes!"), Mesaj::OK);
    accept();
    return true;
}
