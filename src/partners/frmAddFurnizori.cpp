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
    const char *Eticheta;
    const char *Unitate;
    int Lungime;  // the box's own limit; 0 = none (the column's size decides)
    int Coloana;  // the size the text column has always had (when the database names none)
};

// Box i edits position i + 1 of Furnizori.
const DefCaseta kCasete[frmAddFurnizori::NrCasete] = {
    {"Denumire Furnizor:", "", 0, 50},
    {"Cod:", "", 25, 25},
    {"Cod fiscal:", "", 25, 25},
    {"Nr. reg. comertului:", "", 25, 25},
    {"Banca:", "", 25, 25},
    {"Cont IBAN:", "", 0, 34},
    {"Banca2 :", "", 25, 25},
    {"Cont IBAN 2:", "", 0, 34},
    {"Comision general:", "%", 2, 0},
    {"Cota retur general:", "%", 3, 0},
    // Fifteen digits: every whole number the box can hold fits the amount column.
    {"Sold initial", "RON", 15, 0},
    {"Judet", "", 25, 25},
    {"Localitate", "", 25, 25},
    {"Adresa furnizor :", "", 50, 50},
    {"Telefon:", "", 50, 50},
    {"Fax:", "", 50, 50},
    {"Site :", "", 50, 50},
    {"Email :", "", 50, 50},
    {"Nume delegat:", "", 50, 50},
    {"Serie BI:", "", 25, 25},
    {"Nr BI:", "", 6, 6},
    {"CNP:", "", 50, 50},
    {"Adresa:", "", 50, 50},
};

constexpr int PrimaCasetaDelegat = 18;

// A whole-number column (commission and return quota): a typed fraction is refused,
// never cut.
bool TipIntreg(const QString &tip)
{
    const QString t = tip.trimmed().toUpper();
    for (const char *n : {"INT", "BYTE", "LONG", "BIT", "COUNTER"})
        if (t.contains(QLatin1String(n))) return true;
    return false;
}

} // namespace

QString NumeCasetaFurnizor(int caseta)
{
    if (caseta < 0 || caseta >= frmAddFurnizori::NrCasete) return {};
    QString n = QString::fromLatin1(kCasete[caseta].Eticheta);
    while (n.endsWith(u':') || n.endsWith(u' ')) n.chop(1);
    return n;
}

ValidareFurnizor ValideazaFurnizor(BazaDate &bd, const QString &denumire, const QString &comision, const QString &cotaRetur,
                                   quint8 adaug, qint64 cheieEditata)
{
    const QString nume = denumire.trimmed();
    if (nume.isEmpty())
        return {QStringLiteral("Nu puteti salva datele inainte de a introduce denumirea firmei furnizorului"), 0};
    // Every row counts: deleted suppliers and the redistribution row 0 too.
    if (ProtocolDialog::NumeExista(bd, QStringLiteral("Furnizori"), QStringLiteral("Denumire"), QStringLiteral("FurnizorID"),
                                   nume, adaug == 1 ? -1 : cheieEditata))
        return {QStringLiteral("Acest furnizor exista deja"), 0};
    // Percents are whole numbers; a text that is none is refused with its own message
    // (already shown), never read as far as it goes.
    constexpr qint64 kMin = std::numeric_limits<qint64>::min(), kMax = std::numeric_limits<qint64>::max();
    qint64 c = 0;
    if (!SumaTastata::IntregSauSpune(comision, NumeCasetaFurnizor(8), kMin, kMax, c)) return {QString(), 8};
    if (c < 0 || c > 100) return {QStringLiteral("Comisionul trebuie sa fie cuprins intre 0 si 100"), 8};
    qint64 r = 0;
    if (!SumaTastata::IntregSauSpune(cotaRetur, NumeCasetaFurnizor(9), kMin, kMax, r)) return {QString(), 9};
    if (r < 0 || r > 100) return {QStringLiteral("Cota de retur trebuie sa fie cuprinsa intre 0 si 100"), 9};
    return {};
}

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
        lblFields[size_t(i)] = new QLabel(QString::fromLatin1(kCasete[i].Eticheta), parinte);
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
        MsgBox(QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere, Mesaj::OK | Mesaj::Critical);
    }
    txtFields[0]->setFocus();
}

void frmAddFurnizori::cmdOK_Click()
{
    Recordset *rec = RecDeschidere();
    if (!rec) return;
    BazaDate &bd = BazaDate::Curenta();
    try {
        const bool adaugare = EsteAdaugare();
        const qint64 cheieEditata = adaugare ? -1 : rec->Long(QStringLiteral("FurnizorID"));
        const ValidareFurnizor v =
            ValideazaFurnizor(bd, txtFields[0]->text(), txtFields[8]->text(), txtFields[9]->text(), ModDeschidere(), cheieEditata);
        if (v.Caseta >= 0) {
            if (!v.Mesaj.isEmpty()) MsgBox(v.Mesaj, Mesaj::OK);
            txtFields[size_t(v.Caseta)]->setFocus();
            return;
        }

        // The declared type of every position: numbers go in as numbers.
        QStringList nume;
        std::vector<std::vector<QVariant>> tipuri;
        bd.Query(QStringLiteral("SELECT name, type FROM pragma_table_info('Furnizori') ORDER BY cid"), {}, nume, tipuri);

        // Positions 1 .. column count less two: Sters, the last, is never written.
        // Every number is read before anything is written: a box whose text is no
        // number, or one too large for its column, is refused naming the box.
        const int ultima = std::min(rec->FieldCount() - 2, int(NrCasete));
        std::vector<QVariant> valori(size_t(std::max(ultima, 0)) + 1);
        for (int pozitie = 1; pozitie <= ultima; ++pozitie) {
            const int caseta = pozitie - 1;
            const QString text = txtFields[size_t(caseta)]->text();
            const QString tip = size_t(pozitie) < tipuri.size() ? tipuri[size_t(pozitie)][1].toString() : QString();
            bool citit = true;
            if (!ProtocolDialog::TipNumeric(tip)) {
                valori[size_t(pozitie)] = text; // as typed, the name too
            } else if (TipIntreg(tip)) {
                qint64 n = 0;
                citit = SumaTastata::IntregSauSpune(text, NumeCasetaFurnizor(caseta), std::numeric_limits<qint64>::min(),
                                                    std::numeric_limits<qint64>::max(), n);
                valori[size_t(pozitie)] = n;
            } else {
                Currency suma;
                citit = SumaTastata::CitesteSauSpune(text, NumeCasetaFurnizor(caseta), suma);
                valori[size_t(pozitie)] = tip.contains(QLatin1String("CURRENCY"), Qt::CaseInsensitive)
                    || tip.contains(QLatin1String("MONEY"), Qt::CaseInsensitive)
                    ? QVariant::fromValue(suma)
                    : QVariant(suma.ToDouble());
            }
            if (!citit) {
                txtFields[size_t(caseta)]->setFocus();
                return;
            }
        }

        if (!ProtocolDialog::PregatesteScrierea(*rec, adaugare, bd, QStringLiteral("Furnizori"), QStringLiteral("FurnizorID"),
                                               ProtocolDialog::Maxim16,
                                               QStringLiteral("Nu mai pot fi adaugati furnizori: s-a atins numarul maxim de furnizori.")))
            return;
        for (int pozitie = 1; pozitie <= ultima; ++pozitie) rec->Set(pozitie, valori[size_t(pozitie)]);
        rec->Update();
        if (adaugare) rec->MoveLast();
    } catch (const DbEroare &e) {
        rec->CancelUpdate();
        MsgBox(QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere, Mesaj::OK | Mesaj::Critical);
        return;
    }
    Salvat();
}
