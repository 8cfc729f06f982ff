/*
 * Asks for two percentages for one owner and one publication and reports through the opener's OK
 * whether they were saved. The opener fills the key members and f, or calls Cere, which does it
 * for the opener. The OK button passes both texts as typed to SablonCote::SalveazaTermeni, and its
 * result decides whether the prompt closes, shows an error or sends the user back to a box.
 * m_raspuns keeps an answer already given from being replaced by a later reject.
 */
#include "publications/frmComision.h"

#include "foundation/Setari.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "publications/SablonCote.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmComision::frmComision(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmComision"));
    setWindowTitle(QStringLiteral("Comisioane si Cote de retur"));
    setModal(true);

    lblTitlu = new QLabel(QStringLiteral("Titlu"), this);
    lblTitlu->setObjectName(QStringLiteral("lblTitlu"));
    lblTitlu->setAlignment(Qt::AlignCenter);
    QFont fb = lblTitlu->font();
    fb.setBold(true);
    lblTitlu->setFont(fb);
    lblClient = new QLabel(this);
    lblClient->setObjectName(QStringLiteral("lblClient"));
    lblPublicatie = new QLabel(this);
    lblPublicatie->setObjectName(QStringLiteral("lblPublicatie"));

    // The lengths let 99 be typed at most for the commission and 999 for the quota; the range is
    // left to the save.
    const int lungimi[2] = {2, 3};
    for (int i = 0; i < 2; ++i) {
        txtComision[i] = new QLineEdit(this);
        txtComision[i]->setObjectName(QStringLiteral("txtComision_%1").arg(i));
        txtComision[i]->setMaxLength(lungimi[i]);
        txtComision[i]->setFixedWidth(48);
    }
    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), true);
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));

    auto *valori = new QGridLayout;
    valori->addWidget(new QLabel(QStringLiteral("Comision"), this), 0, 0);
    valori->addWidget(txtComision[0], 0, 1);
    valori->addWidget(new QLabel(QStringLiteral("%"), this), 0, 2);
    valori->addWidget(new QLabel(QStringLiteral("Cota de retur"), this), 1, 0);
    valori->addWidget(txtComision[1], 1, 1);
    valori->addWidget(new QLabel(QStringLiteral("%"), this), 1, 2);
    valori->setColumnStretch(3, 1);

    auto *butoane = new QHBoxLayout;
    butoane->addWidget(cmdOK);
    butoane->addStretch();
    butoane->addWidget(cmdCancel);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblTitlu);
    lay->addWidget(lblClient);
    lay->addWidget(lblPublicatie);
    lay->addLayout(valori);
    lay->addLayout(butoane);
    setMinimumWidth(360);

    setTabOrder(txtComision[0], txtComision[1]);
    setTabOrder(txtComision[1], cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // Selection on focus without a colour, arrows move between the boxes; Enter in
    // either box presses OK, the default button; digits and Backspace only.
    ComportamentDialog::Aplica(this, OptiuniComportament::SelectieSiSageti());
    for (QLineEdit *t : txtComision) ComportamentDialog::DoarCifre(t);

    connect(cmdOK, &QPushButton::clicked, this, &frmComision::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmComision::cmdCancel_Click);
}

// A tip other than 1 gives the supplier wording, not just 2.
QString frmComision::TextProprietar(quint8 tip, const QString &nume)
{
    return (tip == 1 ? QStringLiteral("Client: ") : QStringLiteral("Furnizor: ")) + nume;
}

QString frmComision::TextPublicatie(const QString &denumire, const QString &tipPublicatie)
{
    return QStringLiteral("Publicatie: ") + denumire + QStringLiteral(" Tip: ") + tipPublicatie;
}

// The LEFT JOIN keeps a publication whose kind has no row in TipPublicatii, so its name still
// appears, with an empty kind. A key that is not found gives the two captions with nothing filled
// in.
QString frmComision::TextPublicatie(BazaDate &bd, qint64 publicatieId)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT p.DenPublicatie, t.Denumire FROM Publicatii p LEFT JOIN "
                                                   "TipPublicatii t ON t.TipID = p.TipID WHERE p.PublicatieID = ?"),
                                    {publicatieId});
    if (rs.Eof()) return TextPublicatie(QString(), QString());
    return TextPublicatie(VarText(rs.Field(0)), VarText(rs.Field(1)));
}

// The prompt lives on the stack for this call and writes into apelant, which must therefore
// outlive it. The members are set before ArataModal because the OK button uses them. Both ways of
// closing write apelant.OK, so a value left from an earlier prompt does not reach the caller.
bool frmComision::Cere(ApelantComision &apelant, quint8 tip, qint16 cheieProprietar, qint16 publicatieId,
                       const QString &numeProprietar, const QString &textPublicatie, QWidget *parent)
{
    frmComision p(parent);
    p.f = &apelant;
    p.Tip = tip;
    p.PunctID = cheieProprietar;
    p.PublicatieID = publicatieId;
    p.lblClient->setText(TextProprietar(tip, numeProprietar));
    p.lblPublicatie->setText(textPublicatie);
    Dlg().ArataModal(p);
    return apelant.OK;
}

// Starts the user in the commission box with its text selected, so typing replaces it at once.
void frmComision::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    txtComision[0]->setFocus();
    txtComision[0]->selectAll();
}

// caseta is an index into txtComision and must be 0 or 1; cmdOK_Click takes it from the Camp of
// the save's result.
void frmComision::Refuza(const QString &mesaj, int caseta)
{
    MsgBox(mesaj, Mesaj::OK);
    txtComision[caseta]->setFocus();
    txtComision[caseta]->selectAll();
}

// Tells three outcomes apart: a database error, a refusal of the typed values and a written row.
// The first two return without touching f->OK, so the answer stays open until a later save or a
// cancel.
void frmComision::cmdOK_Click()
{
    const ProtocolDialog::Salvare s = SablonCote::SalveazaTermeni(BazaDate::Curenta(), Tip, PunctID, PublicatieID,
                                                                  txtComision[0]->text(), txtComision[1]->text());
    if (s.Eroare) {
        MsgBox(QString::number(s.Eroare->Numar) + QLatin1Char(' ') + s.Eroare->Descriere + QLatin1Char(' ') + s.Eroare->Sursa,
               Mesaj::OK);
        return;
    }
    if (!s.Scris) return Refuza(s.Refuz, s.Camp);
    // The opener hears true only once the row is committed.
    m_raspuns = true;
    if (f) f->OK = true;
    accept();
}

void frmComision::cmdCancel_Click() { reject(); }

// Cancel, Esc and closing the window all arrive here, since QDialog turns the last two into a
// reject. The answer is marked before the base call, so a second reject cannot write it again.
// After a save m_raspuns is already set, and true is not turned back to false.
void frmComision::reject()
{
    if (!m_raspuns && f) f->OK = false;
    m_raspuns = true;
    QDialog::reject();
}
