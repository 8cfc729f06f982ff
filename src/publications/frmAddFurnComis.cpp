/*
 * Edits one line of the publication dialog's list of further suppliers, working directly on that
 * dialog's controls through f. The first show fills the supplier box and, for an edit, the figures
 * of the selected line; choosing a supplier then proposes a commission and a quota from the
 * database. OK compares the choice with the opener's default supplier and list before it touches a
 * line. The opener sets f, its own Adaug and its PublicatieID before the show, since the load and
 * the proposals read them.
 */
#include "publications/frmAddFurnComis.h"

#include "foundation/BazaDate.h"
#include "foundation/Incarcare.h"
#include "foundation/Setari.h"
#include "foundation/ProtocolDialog.h"
#include "platform/ComboMulti.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"
#include "publications/RegulaPret.h"
#include "publications/SablonCote.h"
#include "publications/frmAdPublicatii.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using RegulaPret::TextNumar;

// Builds and wires the controls but reads nothing from the opener or the database: f is still null
// here, because the opener can set it only on the finished object. That reading waits for
// showEvent.
frmAddFurnComis::frmAddFurnComis(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAddFurnComis"));
    setWindowTitle(QStringLiteral("Adaugare comision si cota retur"));
    setModal(true);

    cboFurniz = new ComboMulti(this);
    cboFurniz->setObjectName(QStringLiteral("cboFurniz"));
    for (int i = 0; i < 2; ++i) {
        txt[size_t(i)] = new QLineEdit(this);
        txt[size_t(i)]->setObjectName(QStringLiteral("txt_%1").arg(i));
        txt[size_t(i)]->setMaximumWidth(60);
    }
    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), true);
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));

    auto *grila = new QGridLayout;
    grila->addWidget(new QLabel(QStringLiteral("Selectati furnizorul dorit:"), this), 0, 0, 1, 3);
    grila->addWidget(cboFurniz, 1, 0, 1, 3);
    grila->addWidget(new QLabel(QStringLiteral("Comision:"), this), 2, 0);
    grila->addWidget(txt[0], 2, 1);
    grila->addWidget(new QLabel(QStringLiteral("%"), this), 2, 2);
    grila->addWidget(new QLabel(QStringLiteral("Cota retur:"), this), 3, 0);
    grila->addWidget(txt[1], 3, 1);
    grila->addWidget(new QLabel(QStringLiteral("%"), this), 3, 2);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grila);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));

    connect(cboFurniz, &ComboMulti::Change, this, &frmAddFurnComis::cboFurniz_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddFurnComis::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddFurnComis::cmdCancel_Click);

    // Colour and selection while focused. Enter presses OK, the default button,
    // wherever it is typed.
    ComportamentDialog::AplicaControl(cboFurniz, OptiuniComportament::CuloareSiSelectie());
    ComportamentDialog::AplicaControl(txt[0], OptiuniComportament::CuloareSiSelectie());
    ComportamentDialog::AplicaControl(txt[1], OptiuniComportament::CuloareSiSelectie());
    for (QLineEdit *t : txt) ComportamentDialog::DoarCifre(t);
    // Two characters hold a typed commission to 0 to 99, which agrees with the check below 100.
    // The quota needs a third character for 100, so 999 can be typed too and is refused by
    // VerificaDateFurnizor.
    txt[0]->setMaxLength(2);
    txt[1]->setMaxLength(3);
}

// Loads on the first show and not on later ones, so a window hidden and shown again keeps what was
// typed. The flag goes up before the load, so a show event that arrives while the load's error
// message is open does not start a second load.
void frmAddFurnComis::showEvent(QShowEvent *e)
{
    if (!m_incarcat) {
        m_incarcat = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

void frmAddFurnComis::Form_Load()
{
    try {
        // NULL in Sters counts as not deleted, and the row with FurnizorID 0 is kept out of the
        // choice.
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori WHERE FurnizorID <> 0 AND IFNULL(Sters, 0) = 0 "
                           "ORDER BY Denumire"));
        IncarcaCombo(rs, *cboFurniz, 30);
        if (f && f->Adaug == 2) {
            const ElementLista linie = f->lvwFurnizori->SelectedItem();
            if (linie.Valid()) {
                // The line's first column holds the supplier key as text. The two boxes are filled
                // after the choice, so the figures on the line win over any that cboFurniz_Change
                // proposes if the choice fires it. In the other order, figures changed in the list
                // but not yet saved could be lost.
                cboFurniz->SetValue(ProtocolDialog::CheieDinText(linie.Text()));
                txt[0]->setText(linie.SubItem(2));
                txt[1]->setText(linie.SubItem(3));
            }
        }
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

// Proposes the commission and quota of the chosen supplier, replacing what the boxes hold. The
// publication's own template comes first, then the supplier's general terms. Two modes decide
// whether a template is looked up: Adaug says that a list line is being edited, Mod() that the
// publication itself is.
void frmAddFurnComis::cboFurniz_Change()
{
    if (cboFurniz->ListIndex() < 0 || !f) return;
    try {
        BazaDate &bd = BazaDate::Curenta();
        const qint64 id = VarLong(cboFurniz->Value());
        QVariant comision, cota;
        bool gasit = false;
        // A publication being added has no key yet, so no template of its own.
        if (f->Adaug == 2 && f->Mod() == 2) {
            if (const auto s = SablonCote::GasestePrimul(bd, SablonCote::Proprietar::Furnizor, id, f->PublicatieID)) {
                // A template counts as found even when one of its values is absent. With
                // commission 15 and no quota, the supplier's CotaRetGen is not consulted and cota
                // stays null.
                gasit = true;
                if (s->Comision) comision = *s->Comision;
                if (s->CotaRetur) cota = *s->CotaRetur;
            }
        }
        if (!gasit) {
            Recordset rs = bd.OpenRecordset(
                QStringLiteral("SELECT ComisionGen, CotaRetGen FROM Furnizori WHERE FurnizorID = ?"), {id});
            if (!rs.Eof()) {
                comision = rs.Field(QStringLiteral("ComisionGen"));
                cota = rs.Field(QStringLiteral("CotaRetGen"));
            }
        }
        txt[0]->setText(TextNumar(comision));
        const QString textCota = TextNumar(cota);
        // A quota without text is proposed as 100, while a commission without text leaves its box
        // empty.
        txt[1]->setText(textCota.isEmpty() ? QStringLiteral("100") : textCota);
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

// Checks the supplier, the commission, the quota and then duplicates, stopping at the first
// failure. It changes nothing but the focus, so cmdOK_Click can run it before touching the list.
bool frmAddFurnComis::VerificaDateFurnizor()
{
    // Returns false itself, so a failed check shows its message, moves the focus and leaves the
    // method in one statement.
    auto refuza = [](const QString &mesaj, QWidget *focus) {
        MsgBox(mesaj);
        focus->setFocus();
        return false;
    };
    if (cboFurniz->ListIndex() < 0) return refuza(QStringLiteral("Selectati un furnizor valid!"), cboFurniz);
    const double comision = ValoareNumerica(txt[0]->text());
    // The largest commission taken here is below 100.
    if (comision < 0 || comision >= 100)
        return refuza(QStringLiteral("Comisionul trebuie sa fie cuprins intre 0 si 100"), txt[0]);
    const double cota = ValoareNumerica(txt[1]->text());
    // Both ends are allowed, unlike the commission's upper end: 100 passes and 101 is refused.
    if (cota < 0 || cota > 100)
        return refuza(QStringLiteral("Cota de retur trebuie sa fie cuprinsa intre 0 si 100"), txt[1]);
    if (!f) return true;

    // A supplier stands once among the default supplier and the list, for an edited
    // line as for a new one (the line being edited aside).
    const qint64 id = VarLong(cboFurniz->Value());
    // The default supplier stands in its own box and not in the list, so the loop below would miss
    // it.
    if (f->cboFurnizor->ListIndex() >= 0 && VarLong(f->cboFurnizor->Value()) == id)
        return refuza(QStringLiteral("Furnizorul ") + cboFurniz->Text() +
                          QStringLiteral(" este furnizor implicit. Va rog selectati alt furnizor!"),
                      cboFurniz);
    const int editata = f->Adaug == 2 ? f->lvwFurnizori->SelectedIndex() : -1;
    for (int i = 0; i < f->lvwFurnizori->Count(); ++i) {
        if (i == editata) continue;
        if (ProtocolDialog::CheieDinText(f->lvwFurnizori->Item(i).Text()) == id)
            return refuza(QStringLiteral("Acest furnizor exista deja in lista. Va rog selectati alt furnizor!"), cboFurniz);
    }
    return true;
}

void frmAddFurnComis::cmdOK_Click()
{
    if (!VerificaDateFurnizor()) return;
    if (f) {
        ElementLista linie;
        if (f->Adaug == 2) {
            linie = f->lvwFurnizori->SelectedItem();
        } else {
            // Adds an empty line, filled below by the same statements as an edited one. The list
            // now has a line to work on, so editing and deleting become available.
            linie = f->lvwFurnizori->Add(QString());
            f->cmdEditare->setEnabled(true);
            f->cmdDelete->setEnabled(true);
        }
        if (linie.Valid()) {
            // The key must go into the first column as text: the duplicate check and the load read
            // it back from there with CheieDinText.
            linie.SetText(QString::number(VarLong(cboFurniz->Value())));
            linie.SetSubItem(1, cboFurniz->Text());
            // The typed text becomes a number and then text again, so 05 enters the list as 5.
            linie.SetSubItem(2, TextNumar(ValoareNumerica(txt[0]->text())));
            linie.SetSubItem(3, TextNumar(ValoareNumerica(txt[1]->text())));
        }
    }
    accept();
}

void frmAddFurnComis::cmdCancel_Click() { reject(); }
