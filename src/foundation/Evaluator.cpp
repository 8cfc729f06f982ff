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

bool EsteSemn(QChar c) { return c == u'+' || c == u'-'; }
bool EsteOperator(QChar c) { return EsteSemn(c) || c == u'*' || c == u'/' || c == u'E'; }
bool EsteCifraSauPunct(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }

// A number of the formula: digits with at most one "." (reading stops at a second
// one: "1.5.5" is 1.5); no digit at all is 0. NaN when it does not fit a double.
double CitesteNumar(const QString &t)
{
    QByteArray b;
    bool punct = false;
    bool cifre = false;
    for (QChar c : t) {
        if (c == u'.') {
            if (punct) break;
            punct = true;
            b += '.';
        } else {
            b += char(c.unicode());
            cifre = true;
        }
    }
    if (!cifre) return 0;
    const double v = std::strtod(b.constData(), nullptr);
    return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
}

// An intermediate value kept with 15 significant digits, as a value written as text
// and read back.
double Cincisprezece(double v)
{
    return QString::number(v, 'g', 15).toDouble();
}

// A value in whole ten-thousandths, rounded half to even. The whole part and the
// fraction are scaled apart, so a large value keeps every digit it has.
qint64 ZecimiDeMii(double v)
{
    const double intreg = std::trunc(v);
    const double fractie = v - intreg;
    return qint64(intreg) * 10000 + qint64(std::nearbyint(fractie * 10000));
}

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
        const Intrare &e = intrari[i];
        if (e.Operator && EsteSemn(e.Op)) {
            // A run of signs is the sign of the number after it: two minus signs
            // cancel, "+-" and "-+" are a minus. The run must end in a number.
            bool minus = false;
            size_t j = i;
            while (j < intrari.size() && intrari[j].Operator && EsteSemn(intrari[j].Op)) {
                if (intrari[j].Op == u'-') minus = !minus;
                ++j;
            }
            if (j >= intrari.size() || intrari[j].Operator) {
                Eroare(ErrSemn);
                return false;
            }
            const double v = CitesteNumar(intrari[j].Numar);
            if (std::isnan(v)) {
                Eroare(ErrNumar);
                return false;
            }
            m_termeni.push_back({false, QChar(), minus ? -v : v});
            i = j + 1;
        } else if (e.Operator) {
            m_termeni.push_back({true, e.Op, 0});
            ++i;
        } else {
            const double v = CitesteNumar(e.Numar);
            if (std::isnan(v)) {
                Eroare(ErrNumar);
                return false;
            }
            m_termeni.push_back({false, QChar(), v});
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
    // Powers, then divisions, then multiplications, each from the left. A missing
    // operand (an operator at the end, or next to another operator) counts 0.
    for (QChar op : {QChar(u'E'), QChar(u'/'), QChar(u'*')}) {
        for (int k = CautaOperator(op, 0); k >= 0; k = CautaOperator(op, 0)) {
            const size_t uk = size_t(k);
            const double a = uk > 0 && !m_termeni[uk - 1].Operator ? m_termeni[uk - 1].Valoare : 0;
            const bool areDupa = uk + 1 < m_termeni.size();
            const double b = areDupa && !m_termeni[uk + 1].Operator ? m_termeni[uk + 1].Valoare : 0;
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
            r = Cincisprezece(r);
            if (areDupa) m_termeni.erase(m_termeni.begin() + k + 1);
            if (uk > 0) {
                m_termeni[uk - 1] = {false, QChar(), r};
                m_termeni.erase(m_termeni.begin() + k);
            } else {
                m_termeni[uk] = {false, QChar(), r};
            }
        }
    }

    // The additions, in four-decimal amounts; each term is rounded first.
    // A four-decimal amount holds about +-9.2E14; the bound stays just inside it.
    constexpr double Limita = 922337203685477.0;
    __int128 suma = 0;
    for (const Termen &t : m_termeni) {
        if (t.Operator) continue;
        if (!(std::fabs(t.Valoare) < Limita)) {
            Eroare(ErrNumar);
            return false;
        }
        suma += ZecimiDeMii(t.Valoare);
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
