/*
 * Turns amounts and numbers into text and back, fits text into fixed-width fields and checks
 * personal numeric codes. The money formatters end in FormatSuma(double), which takes its digits
 * from TextSimplu and puts the sign back itself, so rounding must be done before that call.
 * ExtrageNr and ExtrageNr2 split a text at the place PozitieSeparator finds. Nothing is kept
 * between calls; SumaComision alone has a lasting effect, since it moves the recordset it reads.
 * Callers must expect DbEroare from ExtrageNr and SumaComision, while the formatters answer
 * unusable input with an empty text.
 */
#include "foundation/Rutine.h"

#include "platform/TaiereText.h"

#include "foundation/BazaDate.h"
#include "foundation/Setari.h"
#include "platform/Dialoguri.h"

#include <QApplication>
#include <QLocale>
#include <QKeyEvent>
#include <QWidget>
#include <cmath>
#include <limits>

namespace {

// A non-negative number in plain form: up to 15 significant digits, "." as the
// decimal point, never an exponent (0.5 -> "0.5", 12 -> "12", 1e15 -> "1000000000000000").
QString TextSimplu(double a)
{
    if (a == 0) return QStringLiteral("0");
    // The 'g' format switches to an exponent for very small and very large values, so the digits
    // are laid out again by hand. 1e15 arrives as "1e+15": digits "1", point at 1 + 15 = 16, hence
    // fifteen zeros are appended. 0.00001234 arrives as "1.234e-05": digits "1234", point at 1 - 5
    // = -4, hence "0." and four zeros go in front.
    QString s = QString::number(a, 'g', 15);
    const int e = s.indexOf(u'e');
    if (e >= 0) {
        const QString mant = s.left(e);
        const int exp = s.mid(e + 1).toInt();
        int punct = mant.indexOf(u'.');
        if (punct < 0) punct = int(mant.size());
        QString cifre = mant;
        cifre.remove(u'.');
        punct += exp;
        if (punct <= 0)
            s = QStringLiteral("0.") + QString(-punct, u'0') + cifre;
        else if (punct >= cifre.size())
            s = cifre + QString(punct - cifre.size(), u'0');
        else
            s = cifre.left(punct) + u'.' + cifre.mid(punct);
    }
    return s;
}

// Position of the first character equal to a one-character separator; -1 otherwise.
qsizetype PozitieSeparator(const QString &text, const QString &separator)
{
    if (separator.size() != 1) return -1;
    return text.indexOf(separator.at(0), 0, Qt::CaseSensitive);
}

// Cuts plain spaces at both ends; tabs, line breaks and other white space stay, unlike with
// QString::trimmed().
QString TaieBlancuri(const QString &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == u' ') ++a;
    while (b > a && s.at(b - 1) == u' ') --b;
    return s.mid(a, b - a);
}

} // namespace

QString FormatSuma(const Currency &suma) { return FormatSuma(suma.Rounded(2).ToDouble()); }

QString FormatSuma(double suma)
{
    // The digits are built from the absolute value because TextSimplu handles no sign; the minus
    // is added at the end. Testing `suma < 0` there also keeps a negative zero from showing as
    // "-0.00".
    const QString simplu = TextSimplu(std::fabs(suma));
    const qsizetype punct = simplu.indexOf(u'.');
    const QString intreg = punct < 0 ? simplu : simplu.left(punct);
    const QString zecimale = punct < 0 ? QString() : simplu.mid(punct + 1);

    QString rez;
    if (zecimale.isEmpty())
        rez = intreg + QStringLiteral(".00");
    else if (zecimale.size() == 1)
        rez = intreg + u'.' + zecimale + u'0';
    else
        rez = intreg + u'.' + zecimale;
    return suma < 0 ? u'-' + rez : rez;
}

QString FormatScadere(const Currency &suma)
{
    // Rounding comes before the zero test, so an amount such as 0.004 becomes zero first and is
    // shown without a minus.
    const Currency r = suma.Rounded(2);
    return r.IsZero() ? FormatSuma(r) : u'-' + FormatSuma(r);
}

QString FormatDouaCifre(qint16 numar)
{
    const QString t = QString::number(numar);
    if (t.size() == 2) return t;
    if (t.size() == 1) return u'0' + t;
    return {};
}

qint32 ExtrageNr(const QString &text, const QString &separator)
{
    const qsizetype p = PozitieSeparator(text, separator);
    const QString inainte = p < 0 ? text : text.left(p);
    // The range is tested on the double, before the cast, because converting a value that a qint32
    // cannot hold is undefined in C++.
    const double v = RotunjestePar(ValoareNumerica(TaieBlancuri(inainte)));
    if (v < double(std::numeric_limits<qint32>::min()) || v > double(std::numeric_limits<qint32>::max()))
        throw DbEroare(ErrBd::Depasire, QStringLiteral("Overflow"), QStringLiteral("ExtrageNr"));
    return qint32(v);
}

QString ExtrageNr2(const QString &text, const QString &separator)
{
    const qsizetype p = PozitieSeparator(text, separator);
    if (p < 0) return {};
    return text.mid(p + 1);
}

Currency SumaComision(Recordset &rs, const QString &camp, qint16 procent)
{
    // The rows are summed exactly and the percentage is applied once at the end, so no rounding
    // error builds up row by row. A Null throws before MoveNext, which leaves the recordset on the
    // row that holds it.
    Currency suma;
    while (!rs.Eof()) {
        const QVariant v = rs.Field(camp);
        if (v.isNull() || !v.isValid())
            throw DbEroare(ErrBd::NullInvalid, QStringLiteral("Invalid use of Null"), QStringLiteral("SumaComision"));
        suma += Currency::FromVariant(v);
        rs.MoveNext();
    }
    // The product is formed in 128 bits, so a large sum times the percentage cannot overflow
    // before the division. With 5 percent, a raw sum of 30 gives 150 / 100 = 1.5 and rounds to 2,
    // while a raw sum of 10 gives 0.5 and rounds to 0.
    return Currency::FromRaw(DivideHalfEven(__int128(suma.Raw()) * procent, 100));
}

QString AliniazaText(quint8 aliniere, const QString &text, qint16 latime)
{
    // A negative width is taken as 0: the field is empty.
    const qsizetype w = latime < 0 ? 0 : latime;
    // A positive `d` is the number of blanks to add, a negative one the number of characters to
    // cut. Centred with d = 3, one blank goes left and two right; with d = -3, one character is
    // dropped at the left and two at the right.
    const qsizetype d = w - text.size();
    // A cut falls between whole characters only; what a cut character leaves of
    // the width is filled with blanks on the side the text is cut.
    auto completeaza = [w](const QString &t, bool laStanga) {
        const qsizetype lipsa = w - t.size();
        if (lipsa <= 0) return t;
        return laStanga ? QString(lipsa, u' ') + t : t + QString(lipsa, u' ');
    };
    switch (aliniere) {
    case Aliniere::Stanga:
        return d >= 0 ? text + QString(d, u' ') : completeaza(TaieInceput(text, w), false);
    case Aliniere::Centru:
        if (d >= 0) {
            const qsizetype st = d / 2;
            return QString(st, u' ') + text + QString(d - st, u' ');
        } else {
            const qsizetype taie = -d;
            const qsizetype st = taie / 2; // the odd character is cut at the right
            return completeaza(TaieMijloc(text, st, w), false);
        }
    case Aliniere::Dreapta:
        return d >= 0 ? QString(d, u' ') + text : completeaza(TaieSfarsit(text, w), true);
    default:
        return {};
    }
}

QString GrupeazaText(const QVariant &valoare, const QString &separator, quint8 lungimeGrup)
{
    if (valoare.isNull() || !valoare.isValid()) return {};
    const QString t = VarText(valoare);
    if (t.isEmpty()) return {};
    // A group length of 0 cannot cut anything: the text stays one group.
    if (lungimeGrup == 0) return t;
    QStringList grupuri;
    // The last group may be shorter than the others: eight characters in groups of three give 3, 3
    // and 2.
    for (qsizetype i = 0; i < t.size(); i += lungimeGrup) grupuri << t.mid(i, lungimeGrup);
    // Only the separators between groups remain, whatever the separator's length.
    return grupuri.join(separator);
}

QString CompleteazaZerouri(qint32 numar, quint8 latime)
{
    return QString::number(numar).rightJustified(latime, u'0');
}

bool EsteCifra(const QString &text)
{
    return text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9';
}

bool InInterval(const QString &text, double minim, double maxim)
{
    const double v = ValoareNumerica(text);
    return v >= minim && v <= maxim;
}

bool VerificaCNP(const QString &cod, bool arataMesaje)
{
    auto esec = [&](const char *motiv) {
        if (arataMesaje)
            MsgBox(QStringLiteral("CNP invalid.\n") + QString::fromLatin1(motiv), Mesaj::OK, QStringLiteral("CNP"));
        return false;
    };

    // Length and digits are checked first because all later steps take characters by fixed
    // position and subtract '0' from them.
    if (cod.size() != 13) return esec("Eroare la controlul codului numeric personal");
    for (qsizetype i = 0; i < cod.size(); ++i)
        if (!EsteCifra(cod.mid(i, 1))) return esec("Codul numeric personal nu este un numar");

    const QString luna = cod.mid(3, 2);
    if (!InInterval(luna, 1, 12)) return esec("LUNA nasterii din CNP nu este una valida.");

    int zileLuna = 31;
    switch (int(ValoareNumerica(luna))) {
    case 2: zileLuna = 29; break; // the year is not known for sure: 29 in every year
    case 4: case 6: case 9: case 11: zileLuna = 30; break;
    default: break;
    }
    if (!InInterval(cod.mid(5, 2), 1, zileLuna)) return esec("ZIUA nasterii din CNP nu este una valida.");

    const char *motivJudet = "CNP-ul e posibil sa aiba codul judetului incorect.";
    const int judet = int(ValoareNumerica(cod.mid(7, 2)));
    if (!((judet >= 1 && judet <= 47) || judet == 51 || judet == 52 || judet == 99)) return esec(motivJudet);

    static const int ponderi[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int suma = 0;
    // The first twelve digits are multiplied by their weights and added; the remainder by 11 must
    // equal the thirteenth digit. A sum of 136 leaves 4, as 12 * 11 = 132. A remainder of 10 does
    // not fit in one digit and counts as 1.
    for (int i = 0; i < 12; ++i) suma += (cod.at(i).unicode() - u'0') * ponderi[i];
    int control = suma % 11;
    if (control == 10) control = 1;
    if (control != cod.at(12).unicode() - u'0') return esec(motivJudet);
    return true;
}

QString TextSumaSimpla(const Currency &pret)
{
    QString s = pret.ToString(4);
    // Zeros are cut only behind a decimal point; without this test a text "100" would shrink to
    // "1". "2.5000" becomes "2.5", and "100.0000" becomes "100." and then "100".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s == u"-0") s = QStringLiteral("0");
    return s;
}

QString TextNumarSimplu(const QVariant &valoare)
{
    if (valoare.isNull() || !valoare.isValid()) return {};
    const int id = valoare.metaType().id();
    if (id == qMetaTypeId<Currency>()) return TextSumaSimpla(valoare.value<Currency>());
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = valoare.toDouble();
        if (!std::isfinite(v)) return {};
        // Whole values below 1e15 go through qint64, where the conversion is exact and a negative
        // zero loses its sign. Other values use the 'f' format, which never writes an exponent,
        // with the fewest digits that still read back as the same double.
        if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
        return QString::number(v, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(valoare.toLongLong());
    default:
        return valoare.toString();
    }
}
