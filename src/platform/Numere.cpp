#include "platform/Numere.h"

#include <charconv>
#include <cmath>
#include <string>

double ValoareNumerica(const QString &text)
{
    // Most texts read so are a key, a quantity or a rate: a whole number alone, with at
    // most a sign. Up to 15 digits it is exact as a double and needs no conversion (the
    // sign kept on a zero, as the general reading keeps it).
    {
        const qsizetype n = text.size();
        const QChar *t = text.constData();
        qsizetype i = n > 0 && (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
        if (n - i >= 1 && n - i <= 15) {
            qint64 v = 0;
            for (; i < n; ++i) {
                const char16_t c = t[i].unicode();
                if (c < u'0' || c > u'9') break;
                v = v * 10 + (c - u'0');
            }
            if (i == n) return t[0] == u'-' ? -double(v) : double(v);
        }
    }
    // Collect the characters of the number, skipping blanks, tabs and line feeds; they are
    // all ASCII, so they are gathered as bytes (a short number needs no allocation).
    std::string num, exp;
    enum { Start, Intreg, Fractie, ExpStart, ExpSemn, Exp } st = Start;
    bool cifre = false;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        const bool digit = c >= u'0' && c <= u'9';
        if (st == Start) {
            if (c == u'+' || c == u'-') { num += char(c); st = Intreg; continue; }
            if (digit) { num += char(c); cifre = true; st = Intreg; continue; }
            if (c == u'.') { num += char(c); st = Fractie; continue; }
            break;
        }
        if (st == Intreg) {
            if (digit) { num += char(c); cifre = true; continue; }
            if (c == u'.') { num += char(c); st = Fractie; continue; }
            if (c == u'e' || c == u'E' || c == u'd' || c == u'D') { st = ExpStart; continue; }
            break;
        }
        if (st == Fractie) {
            if (digit) { num += char(c); cifre = true; continue; }
            if (c == u'e' || c == u'E' || c == u'd' || c == u'D') { st = ExpStart; continue; }
            break;
        }
        if (st == ExpStart) {
            if (c == u'+' || c == u'-') { exp += char(c); st = ExpSemn; continue; }
            if (digit) { exp += char(c); st = Exp; continue; }
            break;
        }
        if (st == ExpSemn || st == Exp) {
            if (digit) { exp += char(c); st = Exp; continue; }
            break;
        }
    }
    if (!cifre) return 0;
    if (num.back() == '.') num.pop_back();
    if (st == Exp) {
        num += 'e';
        num += exp;
    }
    // A leading plus is the number's own sign; the conversion takes none.
    const char *de = num.data() + (num.front() == '+' ? 1 : 0);
    const char *pana = num.data() + num.size();
    double v = 0;
    const auto [unde, eroare] = std::from_chars(de, pana, v, std::chars_format::general);
    if (eroare != std::errc() || unde != pana || !std::isfinite(v)) return 0;
    return v;
}

double RotunjestePar(double v)
{
    return std::nearbyint(v); // the default rounding mode rounds ties to even
}
