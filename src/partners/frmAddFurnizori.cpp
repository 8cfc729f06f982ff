#include "partners/frmAddFurnizori.h"

#include "foundation/Currency.h"
#include "foundation/Setari.h"
#include "foundation/SumaTastata.h"
#include "partners/ValidatoareText.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

// The identity card series: letters become capitals, digits are refused, every
// other character is taken.
class ValidatorSerie : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int &) const override
    {
        for (QChar &c : text) {
            if (c >= u'0' && c <= u'9') return Invalid;
            if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
        }
        return Acceptable;
    }
};

struct DefCaseta {
    const char *Unitate;
    int Lungime;  // the box's own limit; 0 = none (the column's size decides)
    int Coloana;  // the size the text column has always had (when the database names none)
};

// Box i edits position i + 1 of Furnizori (its label: EtichetaFurnizor(i)).
const DefCaseta kCasete[frmAddFurnizori::NrCasete] = {
    {"", 0, 50},     // Denumire Furnizor
    {"", 25, 25},    // Cod
    {"", 25, 25},    // Cod fiscal
    {"", 25, 25},    // Nr. reg. comertului
    {"", 25, 25},    // Banca
    {"", 0, 34},     // Cont IBAN
    {"", 25, 25},    // Banca2
    {"", 0, 34},     // Cont IBAN 2
    {"%", 2, 0},     // Comision general
    {"%", 3, 0},     // Cota retur general
    // Fifteen digits: every whole number the box can hold fits the amount column.
    {"RON", 15, 0},  // Sold initial
    {"", 25, 25},    // Judet
    {"", 25, 25},    // Localitate
    {"", 50, 50},    // Adresa furnizor
    {"", 50, 50},    // Telefon
    {"", 50, 50},    // Fax
    {"", 50, 50},    // Site
    {"", 50, 50},    // Email
    {"", 50, 50},    // Nume delegat
    {"", 25, 25},    // Serie BI
    {"", 6, 6},      // Nr BI
    {"", 50, 50},    // CNP
    {"", 50, 50},    // Adresa
};

constexpr int PrimaCasetaDelegat = 18;

} // namespace

bool frmAddFurnizori::CasetaCifre(int i)
{
    switch (i) {
    case 8:  // commission
    case 9:  // return quota
    case 15: // fax
    case 20: // identity card number
    case 21: // personal numeric code
        return true;
    default: return false;
    }
}

frmAddFurnizori::frmAddFurnizori(QWidget *parent) : DialogProtocol(parent)
{
    setObjectName(QStringLiteral("frmAddFurnizori"));
    setWindowTitle(QStringLiteral("Adaugare date Furnizori"));

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);

    auto *grila = new QGridLayout;
    fraDelegat = new QGroupBox(QStringLiteral("Datele delegatului"), this);
    fraDelegat->setObjectName(QStringLiteral("fraDelegat"));
    auto *grilaDelegat = new QGridLayout(fraDelegat);
    for (int i = 0; i < NrCasete; ++i) {
        const bool delegat = i >= PrimaCasetaDelegat;
        QWidget *parinte = delegat ? static_cast<QWidget *>(fraDelegat) : this;
        lblFields[size_t(i)] = new QLabel(EtichetaFurnizor(i), parinte);
        lblFields[size_t(i)]->setObjectName(QStringLiteral("lblFields_%1").arg(i));
        auto *t = new QLineEdit(parinte);
        t->setObjectName(QStringLiteral("txtFields_%1").arg(i));
        t->setFont(font);
        t->setMinimumWidth(260);
        if (kCasete[i].Lungime > 0) t->setMaxLength(kCasete[i].Lungime);
        lblFields[size_t(i)]->setBuddy(t);
        txtFields[size_t(i)] = t;
        QGridLayout *g = delegat ? grilaDelegat : grila;
        const int rand = delegat ? i - PrimaCasetaDelegat : i;
        g->addWidget(lblFields[size_t(i)], rand, 0);
        g->addWidget(t, rand, 1);
        if (*kCasete[i].Unitate) g->addWidget(new QLabel(QString::fromLatin1(kCasete[i].Unitate), parinte), rand, 2);
    }
    grila->addWidget(fraDelegat, PrimaCasetaDelegat, 0, 1, 3);

    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ALT-R>"));

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grila);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    lay->setSizeConstraint(QLayout::SetFixedSize);
    // Twenty-three boxes one under another: close rows keep the dialog within a
    // 768-pixel screen.
    lay->setContentsMargins(8, 6, 8, 6);
    lay->setSpacing(4);
    grila->setVerticalSpacing(2);
    grilaDelegat->setVerticalSpacing(2);
    grilaDelegat->setContentsMargins(8, 4, 8, 4);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddFurnizori::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddFurnizori::reject);

    // Focus colour, select-all and Enter to the next box; the key filters.
    ComportamentDialog::Aplica(this);
    for (int i = 0; i < NrCasete; ++i)
        if (CasetaCifre(i)) ComportamentDialog::DoarCifre(txtFields[size_t(i)]);
    txtFields[CasetaSerieBI]->setValidator(new ValidatorSerie(txtFields[CasetaSerieBI]));
    // The opening balance takes a decimal comma or point as well as digits.
    txtFields[CasetaSold]->setValidator(new ValidatorSuma(txtFields[CasetaSold]));
}

void frmAddFurnizori::LungimiFurnizor()
{
    BazaDate &bd = BazaDate::Curenta();
    QStringList nume;
    std::vector<std::vector<QVariant>> randuri;
    bd.Query(QStringLiteral("SELECT name, type FROM pragma_table_info('Furnizori') ORDER BY cid"), {}, nume, randuri);
    for (int i = 0; i < NrCasete; ++i) {
        const size_t pozitie = size_t(i) + 1;
        if (pozitie >= randuri.size()) break;
        if (ProtocolDialog::TipNumeric(randuri[pozitie][1].toString())) continue;
        const int lungime =
            ProtocolDialog::LungimeColoana(bd, QStringLiteral("Furnizori"), randuri[pozitie][0].toString(), kCasete[i].Coloana);
        if (lungime > 0) txtFields[size_t(i)]->setMaxLength(lungime);
    }
}

void frmAddFurnizori::AfiseazaFurnizor()
{
    Recordset *rec = RecDeschidere();
    for (int i = 0; i < NrCasete && i + 1 < rec->FieldCount(); ++i) ArataIntreg(txtFields[size_t(i)], VarText(rec->Field(i + 1)));
}

void frmAddFurnizori::Incarca()
{
    try {
        LungimiFurnizor();
        if (EsteAdaugare()) {
            txtFields[9]->setText(QStringLiteral("100"));
        } else if (RecDeschidere()) {
            AfiseazaFurnizor();
            setWindowTitle(QStringLiteral("Modificare date Furnizori"));
        }
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
    }
    txtFields[0]->setFocus();
}

void frmAddFurnizori::cmdOK_Click()
{
    Recordset *rec = RecDeschidere();
    if (!rec) return;
    try {
        const bool adaugare = EsteAdaugare();
        const qint64 cheie = adaugare ? 0 : rec->Long(QStringLiteral("FurnizorID"));
        std::vector<QString> casete;
        for (const QLineEdit *t : txtFields) casete.push_back(t->text());
        const ProtocolDialog::Salvare s = SalveazaFurnizor(BazaDate::Curenta(), adaugare, cheie, casete);
        if (Incheie(s, QStringLiteral("FurnizorID")))
            return;
        if (s.Camp >= 0 && s.Camp < NrCasete) txtFields[size_t(s.Camp)]->setFocus();
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
    }
}
