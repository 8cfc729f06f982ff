/*
 * Builds the dialog that adds a row to a supplier return, with fixed geometry and no layout, and
 * passes its answer to the returns window. OK, Cancel and reject() all end in Raspunde, which
 * stores the answer in that window's ESTE_OK before the dialog closes. The choices and quantities
 * are not filled in here.
 */
#include "returns/frmAddRetur.h"

#include "platform/ComportamentDialog.h"
#include "platform/Formular.h"
#include "returns/frmRetur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The parent widget owns the label and deletes it, so callers may drop the returned pointer, as
// the plain captions do. The object name lets such a label still be found through its parent.
QLabel *Eticheta(QWidget *parinte, const QString &nume, const QString &text, const QRect &loc)
{
    auto *l = new QLabel(text, parinte);
    l->setObjectName(nume);
    l->setGeometry(loc);
    return l;
}

// A read-only field: a framed label.
QLabel *Camp(QWidget *parinte, const QString &nume, const QRect &loc)
{
    QLabel *l = Eticheta(parinte, nume, QString(), loc);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

frmAddRetur::frmAddRetur(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddRetur"));
    setWindowTitle(QStringLiteral("Form1"));
    // Fixed border, a caption and no close, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    lblTitlu = Eticheta(this, QStringLiteral("lblTitlu"), QStringLiteral("Adaugare Rand in Retur Furnizor"),
                        QRect(12, 8, 546, 30));
    // The size goes through setPointSizeF because setPointSize takes whole points only and could
    // not hold 15.75.
    QFont titlu(QStringLiteral("Times New Roman"));
    titlu.setPointSizeF(15.75);
    titlu.setBold(true);
    lblTitlu->setFont(titlu);
    lblTitlu->setAlignment(Qt::AlignCenter);
    // palette() gives a copy, so the changed colour takes effect only once the palette is set back
    // on the label.
    QPalette p = lblTitlu->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblTitlu->setPalette(p);

    chkToate = new QCheckBox(QStringLiteral("Extrage toate publicatiile"), this);
    chkToate->setObjectName(QStringLiteral("chkToate"));
    chkToate->setGeometry(12, 46, 220, 22);

    Eticheta(this, QStringLiteral("lblPublicatie"), QStringLiteral("Publicatie"), QRect(12, 76, 348, 16));
    cboPublicatie = new QComboBox(this);
    cboPublicatie->setObjectName(QStringLiteral("cboPublicatie"));
    cboPublicatie->setGeometry(12, 94, 348, 24);
    Eticheta(this, QStringLiteral("lblNumar"), QStringLiteral("Numar"), QRect(372, 76, 186, 16));
    cboNr = new QComboBox(this);
    cboNr->setObjectName(QStringLiteral("cboNr"));
    cboNr->setGeometry(372, 94, 186, 24);

    // y1 is the top of the captions and y2 that of the fields: a caption 16 high ends at 144, two
    // pixels above its field. The columns step by 136, a width of 130 plus a gap of 6, giving 12,
    // 148, 284 and 420.
    const int y1 = 128, y2 = 146;
    Eticheta(this, QStringLiteral("lblTextDataIntrarii"), QStringLiteral("Data intrarii"), QRect(12, y1, 130, 16));
    lblDataIntrarii = Camp(this, QStringLiteral("lblDataIntrarii"), QRect(12, y2, 130, 22));
    Eticheta(this, QStringLiteral("lblTextPret"), QStringLiteral("Pret"), QRect(148, y1, 130, 16));
    lblPret = Camp(this, QStringLiteral("lblPret"), QRect(148, y2, 130, 22));
    Eticheta(this, QStringLiteral("lblTextCantitateIntrata"), QStringLiteral("Cantitate intrata"), QRect(284, y1, 130, 16));
    lblCantitateIntrata = Camp(this, QStringLiteral("lblCantitateIntrata"), QRect(284, y2, 130, 22));
    // Mind the names: lblCantitateRetur is the read-only field under "Cantitate retur teoretic",
    // while the edit box named txtCantitateReturTeoretic stands under "Cantitate retur".
    Eticheta(this, QStringLiteral("lblTextCantitateRetur"), QStringLiteral("Cantitate retur teoretic"), QRect(420, y1, 146, 16));
    lblCantitateRetur = Camp(this, QStringLiteral("lblCantitateRetur"), QRect(420, y2, 138, 22));

    Eticheta(this, QStringLiteral("lblTextCantitateRetur2"), QStringLiteral("Cantitate retur"), QRect(12, 180, 150, 16));
    txtCantitateReturTeoretic = new QLineEdit(this);
    txtCantitateReturTeoretic->setObjectName(QStringLiteral("txtCantitateReturTeoretic"));
    // Five characters keep a quantity typed in digits at 99999 or less.
    txtCantitateReturTeoretic->setMaxLength(5);
    txtCantitateReturTeoretic->setGeometry(12, 198, 130, 24);

    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setGeometry(390, 236, 80, 26);
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdCancel->setGeometry(478, 236, 80, 26);

    // Each call places its second widget right after its first, so the chain has to be built in
    // this order, from the check box to Cancel.
    setTabOrder(chkToate, cboPublicatie);
    setTabOrder(cboPublicatie, cboNr);
    setTabOrder(cboNr, txtCantitateReturTeoretic);
    setTabOrder(txtCantitateReturTeoretic, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    ComportamentDialog::Aplica(this);
    ComportamentDialog::DoarCifre(txtCantitateReturTeoretic);

    connect(cmdOK, &QPushButton::clicked, this, [this] { Raspunde(true); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Raspunde(false); });
    // The size leaves the same margin of 12 on the right and at the bottom: Cancel ends at 478 +
    // 80 = 558 and at 236 + 26 = 262.
    setFixedSize(570, 274);
}

// Records the answer, then closes. The base class's reject is called by its qualified name because
// the override below calls Raspunde; an unqualified call would recurse without end.
void frmAddRetur::Raspunde(bool ok)
{
    // Without a window to answer to, the dialog still closes with its result code.
    if (f) f->ESTE_OK = ok;
    if (ok)
        QDialog::accept();
    else
        QDialog::reject();
}

// Escape and a close by the system answer as Cancel.
void frmAddRetur::reject() { Raspunde(false); }
