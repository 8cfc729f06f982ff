/*
 * Asks for the password and checks it against the one held in Globale::Pasword. A wrong entry
 * keeps the dialog open for another try, while a match sets OK and closes it. That first match
 * also turns a password still held in plain form into its hash, in the settings file and in
 * memory.
 */
#include "foundation/frmParola.h"

#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Parola.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmParola::frmParola(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmParola"));
    setWindowTitle(QStringLiteral("Parola"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Parola"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(12);
    Label1->setFont(f);

    txtParola = new QLineEdit(this);
    txtParola->setObjectName(QStringLiteral("txtParola"));
    txtParola->setEchoMode(QLineEdit::Password);
    QFont ft = txtParola->font();
    ft.setPointSize(12);
    txtParola->setFont(ft);
    txtParola->installEventFilter(this);

    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), true);
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("Renunta"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addWidget(txtParola);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    setFixedWidth(300);

    connect(cmdOK, &QPushButton::clicked, this, &frmParola::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmParola::cmdCancel_Click);
}

bool frmParola::eventFilter(QObject *obj, QEvent *ev)
{
    // The selection waits for the next event loop turn, because the mouse press that gave the
    // focus would otherwise place the cursor and clear it.
    if (obj == txtParola && ev->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtParola, [this] { txtParola->selectAll(); });
    return QDialog::eventFilter(obj, ev);
}

void frmParola::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    txtParola->setFocus();
    txtParola->selectAll();
}

void frmParola::cmdOK_Click()
{
    const QString tastata = txtParola->text();
    // On a mismatch OK stays false and the dialog stays open.
    if (!Parola::Verifica(tastata, Globale::Pasword)) {
        MsgBox(QStringLiteral("Parola incorecta"), Mesaj::OK);
        txtParola->setFocus();
        return;
    }
    // An old plain password is replaced in the file by its hash after the first login.
    if (!Parola::EsteHash(Globale::Pasword)) {
        const QString h = Parola::Hash(tastata);
        // Memory takes the hash only once the file has it; after a failed write the plain form
        // stays and the next successful login tries again.
        if (Fisiere::ScrieIni(Cai::FisierSetari(), QStringLiteral("Generale"), QStringLiteral("Pasword"), h))
            Globale::Pasword = h;
    }
    OK = true;
    accept();
}

void frmParola::cmdCancel_Click()
{
    // Escape reaches reject() without passing here, and OK then still holds its initial false.
    OK = false;
    reject();
}
