#include "platform/Numere.h"

#include <cmath>

double ValoareNumerica(const QString &text)
{
    // Collect the characters of the number, skipping blanks, tabs and line feeds.
    QString num;
    enum { Start, Intreg, Fractie, ExpStart, ExpSemn, Exp } st = Start;
    QString exp;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        const bool digit = c >= u'0' && c <= u'9';
        if (st == Start) {
            if (c == u'+' || c == u'-') { num += c; st = Intreg; continue; }
            if (digit) { num += c; st = Intreg; continue; }
            if (c == u'.') { num += c; st = Fractie; continue; }
            break;
        }
        if (st == Intreg) {
            if (digit) { num += c; continue; }
            if (c == u'.') { num += c; st = Fractie; continue; }
            if (c == u'e' || c == u'E' || c == u'd' || c == u'D') { st = ExpStart; continue; }
            break;
        }
        if (st == Fractie) {
            if (digit) { num += c; continue; }
            if (c == u'e' || c == u'E' || c == u'd' || c == u'D') { st = ExpStart; continue; }
            break;
        }
        if (st == ExpStart) {
            if (c == u'+' || c == u'-') { exp += c; st = ExpSemn; continue; }
            if (digit) { exp += c; st = Exp; continue; }
            break;
        }
        if (st == ExpSemn || st == Exp) {
            if (digit) { exp += c; st = Exp; continue; }
            break;
        }
    }
    bool any = false;
    for (QChar c : num) if (c.isDigit()) { any = true; break; }
    if (!any) return 0;
    if (num.endsWith(u'.')) num.chop(1);
    if (num == u"+" || num == u"-") return 0;
    if (st == Exp) num += u'e' + exp;
    bool ok = false;
    const double v = num.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    return v;
}

double RotunjestePar(double v)
{
    return std::nearbyint(v); // the default rounding mode rounds ties to even
}
