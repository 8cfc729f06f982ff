#include "foundation/Evaluator.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

const QString EvalFunc::ErrGol = QStringLiteral("*ERR-?");
const QString EvalFunc::ErrToken = QStringLiteral("*ERR-TOKEN");
const QString EvalFunc::ErrParanteze = QStringLiteral("*ERR-()");
const QString EvalFunc::ErrSemn = QStringLiteral("*ERR-SINAL");
const QString EvalFunc::ErrDiv = QStringLiteral("*ERR-DIV");
const QString EvalFunc::ErrNumar = QStringLiteral("*ERR-NUM");

namespace {

using Zecimal = EvalFunc::Zecimal;

bool EsteSemn(QChar c) { return c == u'+' || c == u'-'; }
bool EsteOperator(QChar c) { return EsteSemn(c) || c == u'*' || c == u'/' || c == u'E'; }
bool EsteCifraSauPunct(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }

// The decimal number of `cifre` (digits and at most one "."), times 10^exp10.
Zecimal ZecimalDin(QStringView cifre, qint64 exp10, bool negativ)
{
    Zecimal z;
    qint64 dupaPunct = 0;
    bool punct = false;
    for (QChar c : cifre) {
        if (c == u'.') {
            punct = true;
            continue;
        }
        if (punct) ++dupaPunct;
        if (z.Cifre.isEmpty() && c == u'0') continue;
        z.Cifre += char(c.unicode());
    }
    z.Exp = exp10 - dupaPunct;
    qsizetype n = z.Cifre.size();
    while (n > 0 && z.Cifre[n - 1] == '0') --n;
    z.Exp += z.Cifre.size() - n;
    z.Cifre.truncate(n);
    z.Negativ = negativ && !z.Cifre.isEmpty();
    if (z.Cifre.isEmpty()) z.Exp = 0;
    return z;
}

// A number of the formula: digits with at most one "." (reading stops at a second
// one: "1.5.5" is 1.5); no digit at all is 0. False when it does not fit a double.
bool CitesteNumar(const QString &t, double &v, Zecimal &z)
{
    qsizetype lung = t.size();
    const qsizetype primul = t.indexOf(u'.');
    if (primul >= 0) {
        const qsizetype al2lea = t.indexOf(u'.', primul + 1);
        if (al2lea >= 0) lung = al2lea;
    }
    const QStringView text = QStringView(t).left(lung);
    z = ZecimalDin(text, 0, false);
    if (z.Cifre.isEmpty()) {
        v = 0;
        return true;
    }
    const QByteArray b = text.toLatin1();
    v = std::strtod(b.constData(), nullptr);
    return std::isfinite(v);
}

// An intermediate value kept with 15 significant digits, as a value written as text
// and read back: the double for the arithmetic that follows, the decimal digits
// for the rounding.
void Cincisprezece(double r, double &v, Zecimal &z)
{
    const QString t = QString::number(r, 'g', 15);
    v = t.toDouble();
    QStringView m(t);
    bool negativ = false;
    if (m.startsWith(u'-')) {
        negativ = true;
        m = m.mid(1);
    }
    qint64 exp10 = 0;
    const qsizetype e = m.indexOf(u'e');
    if (e >= 0) {
        exp10 = m.mid(e + 1).toLongLong();
        m = m.left(e);
    }
    z = ZecimalDin(m, exp10, negativ);
}

// The number rounded half to even to `zecimale` decimals, as a whole count of
// 10^-zecimale, from its decimal digits. False when its size reaches `limita`.
bool Rotunjeste(const Zecimal &z, int zecimale, __int128 limita, qint64 &rezultat)
{
    rezultat = 0;
    const qint64 n = z.Cifre.size();
    if (n == 0) return true;
    const qint64 deplasare = z.Exp + zecimale;   // the count is Cifre x 10^deplasare
    auto citeste = [&](qint64 cate, __int128 &v) {
        v = 0;
        for (qint64 i = 0; i < cate; ++i) v = v * 10 + (z.Cifre[i] - '0');
    };
    __int128 v = 0;
    if (deplasare >= 0) {
        if (n + deplasare > 20) return false;
        citeste(n, v);
        for (qint64 i = 0; i < deplasare; ++i) v *= 10;
    } else {
        const qint64 taiate = -deplasare;
        if (n > taiate) {
            if (n - taiate > 20) return false;
            citeste(n - taiate, v);
        }
        // The dropped digits against one half. Cifre ends in a digit that is not
        // 0, so they are exactly one half only when they are the single digit 5.
        int fata = -1;
        if (n >= taiate) {
            const char primul = z.Cifre[n - taiate];
            fata = primul > '5' ? 1 : primul < '5' ? -1 : (taiate > 1 ? 1 : 0);
        }
        if (fata > 0 || (fata == 0 && (v & 1))) ++v;
    }
    if (v >= limita) return false;
    rezultat = qint64(z.Negativ ? -v : v);
    return true;
}

// A four-decimal amount holds about +-9.2E14; the bound stays just inside it.
constexpr __int128 LimitaZecimiDeMii = __int128(9223372036854770000LL);

} // namespace

QString EvalFunc::EliminaSpatii(const QString &text)
{
    QString r;
    r.reserve(text.size());
    for (QChar c : text)
        if (c != u' ') r += c;
    return r;
}

bool EvalFunc::EsteEroare(const QString &rezultat)
{
    return rezultat.startsWith(QStringLiteral("*ERR-"));
}

QString EvalFunc::TextRezultat(qint64 zecimiDeMii)
{
    const bool negativ = zecimiDeMii < 0;
    const quint64 a = negativ ? quint64(0) - quint64(zecimiDeMii) : quint64(zecimiDeMii);
    const quint64 intreg = a / 10000;
    QString fractie = QString::number(a % 10000).rightJustified(4, u'0');
    while (fractie.endsWith(u'0')) fractie.chop(1);
    QString r;
    if (fractie.isEmpty()) r = QString::number(intreg);
    else if (intreg == 0) r = u'.' + fractie;
    else r = QString::number(intreg) + u'.' + fractie;
    return negativ && a != 0 ? u'-' + r : r;
}

QString EvalFunc::TextCuSemn(double valoare)
{
    if (std::isnan(valoare)) return QStringLiteral(" 0");
    QString corp = QString::number(std::fabs(valoare), 'g', 15);
    if (corp.startsWith(QStringLiteral("0."))) corp.remove(0, 1);
    corp.replace(u'e', u'E');
    return (valoare < 0 ? u'-' : u' ') + corp;
}

QString EvalFunc::TextCuSemn(qint64 valoare)
{
    return valoare < 0 ? QString::number(valoare) : u' ' + QString::number(valoare);
}

QString EvalFunc::RezultatCuSemn(const QString &rezultat)
{
    return rezultat.startsWith(u'-') ? rezultat : u' ' + rezultat;
}

bool EvalFunc::RezultatIntreg(const QString &rezultat, qint64 &valoare)
{
    valoare = 0;
    QStringView t(rezultat);
    const bool negativ = t.startsWith(u'-');
    if (negativ) t = t.mid(1);
    if (t.isEmpty() || t.count(u'.') > 1) return false;
    for (QChar c : t)
        if (!EsteCifraSauPunct(c)) return false;
    return Rotunjeste(ZecimalDin(t, 0, negativ), 0, __int128(std::numeric_limits<qint64>::max()), valoare);
}

void EvalFunc::Eroare(const QString &text)
{
    if (!m_eroare) {
        m_eroare = true;
        m_textEroare = text;
    }
}

QString EvalFunc::EvalueazaFormula(const QString &formula)
{
    m_eroare = false;
    m_textEroare.clear();
    m_termeni.clear();
    m_pasi = 0;
    m_text = EliminaSpatii(formula);
    // Letters count as capitals: "e" is the power operator too. Only the ASCII
    // letter is turned, so no other character can become an operator.
    for (QChar &c : m_text)
        if (c == u'e') c = u'E';

    if (m_text.isEmpty()) return ErrGol;
    if (!VerificaCaractere()) return m_textEroare;
    if (!VerificaParanteze()) return m_textEroare;

    // The innermost group is the text between the first ")" and the last "(" before
    // it; its value, as text, takes the place of "(", the group and ")", and the
    // next group is sought in the text so changed. Reading the formula once from the
    // left does the same: each ")" closes the group opened by the last "(" still
    // open, in the text as it stands after the groups before it were replaced.
    QString text;
    text.reserve(m_text.size());
    std::vector<qsizetype> deschise;   // where each open group starts in `text`
    for (QChar c : std::as_const(m_text)) {
        ++m_pasi;
        if (c == u'(') {
            deschise.push_back(text.size());
        } else if (c == u')') {
            const qsizetype start = deschise.back();
            deschise.pop_back();
            m_grup = text.mid(start);
            if (!DescompuneTermeni() || !CalculeazaTermeni()) return m_textEroare;
            text.truncate(start);
            text += m_grup;
        } else {
            text += c;
        }
    }
    // No parenthesis is left: the whole text is the last group.
    m_grup = text;
    if (!DescompuneTermeni() || !CalculeazaTermeni()) return m_textEroare;
    return m_grup;
}

bool EvalFunc::VerificaCaractere()
{
    for (QChar c : m_text) {
        if (c == u'(' || c == u')' || EsteCifraSauPunct(c) || EsteOperator(c)) continue;
        Eroare(ErrToken);
        return false;
    }
    return true;
}

bool EvalFunc::VerificaParanteze()
{
    qsizetype deschise = 0;
    for (QChar c : m_text) {
        if (c == u'(') {
            ++deschise;
        } else if (c == u')') {
            if (deschise == 0) {
                Eroare(ErrParanteze);
                return false;
            }
            --deschise;
        }
    }
    if (deschise != 0) {
        Eroare(ErrParanteze);
        return false;
    }
    return true;
}

bool EvalFunc::DescompuneTermeni()
{
    // The group's entries: numbers (digits and points) and single operators.
    struct Intrare {
        bool Operator;
        QChar Op;
        QString Numar;
    };
    std::vector<Intrare> intrari;
    for (QChar c : m_grup) {
        ++m_pasi;
        if (EsteCifraSauPunct(c)) {
            if (intrari.empty() || intrari.back().Operator) intrari.push_back({false, QChar(), QString()});
            intrari.back().Numar += c;
        } else if (EsteOperator(c)) {
            intrari.push_back({true, c, QString()});
        }
    }

    m_termeni.clear();
    if (intrari.empty()) return true;
    if (intrari.front().Operator && intrari.front().Op != u'-') {
        Eroare(ErrSemn);
        return false;
    }
    for (size_t i = 0; i < intrari.size();) {
        ++m_pasi;
        const Intrare &e = intrari[i];
        if (e.Operator && EsteSemn(e.Op)) {
            // A run of signs is the sign of the number after it: two minus signs
            // cancel, "+-" and "-+" are a minus. The run must end in a number.
            bool minus = false;
            size_t j = i;
            while (j < intrari.size() && intrari[j].Operator && EsteSemn(intrari[j].Op)) {
                ++m_pasi;
                if (intrari[j].Op == u'-') minus = !minus;
                ++j;
            }
            if (j >= intrari.size() || intrari[j].Operator) {
                Eroare(ErrSemn);
                return false;
            }
            Termen t;
            if (!CitesteNumar(intrari[j].Numar, t.Valoare, t.Z)) {
                Eroare(ErrNumar);
                return false;
            }
            if (minus) {
                t.Valoare = -t.Valoare;
                t.Z.Negativ = !t.Z.Negativ && !t.Z.Cifre.isEmpty();
            }
            m_termeni.push_back(std::move(t));
            i = j + 1;
        } else if (e.Operator) {
            Termen t;
            t.Operator = true;
            t.Op = e.Op;
            m_termeni.push_back(std::move(t));
            ++i;
        } else {
            Termen t;
            if (!CitesteNumar(e.Numar, t.Valoare, t.Z)) {
                Eroare(ErrNumar);
                return false;
            }
            m_termeni.push_back(std::move(t));
            ++i;
        }
    }
    return true;
}

int EvalFunc::CautaOperator(QChar op, int start) const
{
    for (size_t i = size_t(std::max(start, 0)); i < m_termeni.size(); ++i)
        if (m_termeni[i].Operator && m_termeni[i].Op == op) return int(i);
    return -1;
}

bool EvalFunc::CalculeazaTermeni()
{
    // Powers, then divisions, then multiplications, each from the left, each kind
    // in one pass over the terms. A missing operand (an operator at the end, or
    // next to another operator) counts 0; the term after an operator is used up
    // whatever it is, and the result takes the place of the term before it.
    std::vector<Termen> iesire;
    for (QChar op : {QChar(u'E'), QChar(u'/'), QChar(u'*')}) {
        if (CautaOperator(op, 0) < 0) continue;
        iesire.clear();
        iesire.reserve(m_termeni.size());
        for (size_t i = 0; i < m_termeni.size(); ++i) {
            ++m_pasi;
            Termen &t = m_termeni[i];
            if (!t.Operator || t.Op != op) {
                iesire.push_back(std::move(t));
                continue;
            }
            const double a = !iesire.empty() && !iesire.back().Operator ? iesire.back().Valoare : 0;
            const bool areDupa = i + 1 < m_termeni.size();
            const double b = areDupa && !m_termeni[i + 1].Operator ? m_termeni[i + 1].Valoare : 0;
            double r = 0;
            if (op == u'E') {
                r = std::pow(a, b);
            } else if (op == u'/') {
                if (b == 0) {
                    Eroare(ErrDiv);
                    return false;
                }
                r = a / b;
            } else {
                r = a * b;
            }
            if (!std::isfinite(r)) {
                Eroare(ErrNumar);
                return false;
            }
            Termen rez;
            Cincisprezece(r, rez.Valoare, rez.Z);
            if (areDupa) ++i;
            if (iesire.empty()) iesire.push_back(std::move(rez));
            else iesire.back() = std::move(rez);
        }
        m_termeni.swap(iesire);
    }

    // The additions, in four-decimal amounts; each term is rounded first, from its
    // decimal digits.
    __int128 suma = 0;
    for (const Termen &t : m_termeni) {
        ++m_pasi;
        if (t.Operator) continue;
        qint64 zecimi = 0;
        if (!Rotunjeste(t.Z, 4, LimitaZecimiDeMii, zecimi)) {
            Eroare(ErrNumar);
            return false;
        }
        suma += zecimi;
        if (suma > std::numeric_limits<qint64>::max() || suma < -std::numeric_limits<qint64>::max()) {
            Eroare(ErrNumar);
            return false;
        }
    }
    m_grup = TextRezultat(qint64(suma));
    return true;
}

QString EvalueazaFormula(const QString &formula)
{
    EvalFunc e;
    return e.EvalueazaFormula(formula);
}
