/*
 * Converts amounts between doubles, text, database values and a 64-bit count of ten-thousandths,
 * and does the arithmetic that needs rounding. Products, quotients and Rounded go through
 * DivideHalfEven, which works in 128 bits and throws DepasireSuma when the quotient does not fit.
 * FromVariant sends text to TryParse and reals to FromStoredDouble; ValoareStocata is its
 * counterpart and picks a form that reads back unchanged.
 */
#include "foundation/Currency.h"

#include "foundation/DepasireSuma.h"

#include <cmath>

DepasireSuma::DepasireSuma()
    : DbEroare(Numar,
               QStringLiteral("Depasire: suma calculata trece de cea mai mare suma pe care o tine programul "
                              "(922337203685477.5807)."),
               QStringLiteral("Calcul"))
{
}

void Currency::Depasire() { throw DepasireSuma(); }

int64_t DivideHalfEven(__int128 a, __int128 b)
{
    if (b < 0) { a = -a; b = -b; }
    __int128 q = a / b;
    __int128 r = a % b;
    // C++ division truncates toward zero, so a negative remainder is moved to floor: -25 / 10
    // gives q -2, r -5, then q -3, r 5. That is a tie and -3 is odd, so the result is -2.
    if (r < 0) { r += b; q -= 1; }          // floor division
    __int128 twice = r * 2;
    if (twice > b || (twice == b && (q % 2 != 0)))
        q += 1;
    // INT64_MIN is refused as well: it lies below Min() and has no positive counterpart.
    if (q > INT64_MAX || q <= INT64_MIN) Currency::Depasire();
    return int64_t(q);
}

Currency Currency::FromDouble(double value)
{
    if (!std::isfinite(value))
        return Currency();
    const double scaled = value * Scale;
    double whole = std::nearbyint(scaled); // default rounding mode: to nearest, ties to even
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (whole >= 9223372036854775808.0) return Max();
    if (whole <= -9223372036854775808.0) return Min();
    return FromRaw(int64_t(whole));
}

bool Currency::TryFromDouble(double value, Currency &out)
{
    if (!std::isfinite(value)) return false;
    const double whole = std::nearbyint(value * Scale);
    if (whole >= 9223372036854775808.0 || whole <= -9223372036854775808.0) return false;
    out = FromRaw(int64_t(whole));
    return true;
}

bool Currency::TryParse(QStringView text, Currency &out)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    bool neg = false;
    if (t[i] == u'-' || t[i] == u'+') { neg = t[i] == u'-'; ++i; }
    // The whole part and the first four decimals make the amount; the digits past
    // them only decide the rounding (half to even), however many there are.
    __int128 raw = 0;
    int decimals = 0;
    bool digits = false, point = false;
    int primaInPlus = -1;        // the first digit past the fourth decimal
    bool nenulDupa = false;      // a non-zero digit after it
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit also accepts digits of other scripts, for which subtracting '0' would not give
        // their value.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            const int d = c.unicode() - u'0';
            if (point && decimals >= 4) {
                if (primaInPlus < 0) primaInPlus = d;
                else if (d != 0) nenulDupa = true;
                ++decimals;
                continue;
            }
            raw = raw * 10 + d;
            // Stops long input before the 128-bit value can overflow; the bound is loose, as the
            // exact limit is tested after padding and rounding.
            if (raw > __int128(INT64_MAX) * 10)
                return false;
            if (point) ++decimals;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    // Pads to four decimals: "12.5" arrives as raw 125 with one decimal and becomes 125000.
    for (int k = decimals; k < 4; ++k) raw *= 10;
    // "0.00015" leaves raw 1 and a dropped 5, a tie on an odd value, so it becomes 2; "0.00025"
    // stays 2, while "0.000251" goes to 3.
    if (primaInPlus > 5 || (primaInPlus == 5 && (nenulDupa || raw % 2 != 0)))
        raw += 1;
    if (raw > INT64_MAX)
        return false;   // -INT64_MAX is the lowest amount: Min()
    out = FromRaw(neg ? -int64_t(raw) : int64_t(raw));
    return true;
}

Currency Currency::FromStoredDouble(double value)
{
    Currency c;
    if (!TryFromDouble(value, c)) Depasire();
    return c;
}

Currency Currency::FromVariant(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return Currency();
    if (v.metaType().id() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return FromInt(v.toLongLong());
    case QMetaType::ULongLong:
        if (v.toULongLong() > uint64_t(INT64_MAX)) Depasire();
        return FromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FromStoredDouble(v.toDouble());
    default: {
        // Text, or the exact decimal text an amount past a double's precision is
        // stored as (a blob).
        Currency c;
        if (TryParse(v.toString(), c))
            return c;
        // Text that TryParse refuses may still be a number in exponent form: "1e3" reads as 1000.
        bool numar = false;
        const double d = v.toString().trimmed().toDouble(&numar);
        return numar ? FromStoredDouble(d) : Currency();
    }
    }
}

QVariant Currency::ValoareStocata() const
{
    const double d = ToDouble();
    Currency lecturat;
    // The real is chosen only after converting it back gives this very amount.
    if (TryFromDouble(d, lecturat) && lecturat == *this) return d;
    return ToString(4).toLatin1();
}

Currency Currency::Rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0) decimals = 0;
    int64_t unit = 1;
    for (int k = decimals; k < 4; ++k) unit *= 10;
    // Divides to whole units and scales back: 1.2350 to two decimals is 12350 / 100, a tie at
    // 123.5, giving 124 and so 1.2400. The scaling is checked, so rounding up next to Max() can
    // throw.
    return FromRaw(DivideHalfEven(m_raw, unit)) * unit;
}

QString Currency::ToString(int decimals) const
{
    if (decimals > 4) decimals = 4;
    if (decimals < 0) decimals = 0;
    const Currency r = Rounded(decimals);
    int64_t raw = r.m_raw;
    // The sign is taken after rounding, so -0.001 with two decimals prints 0.00 without a minus.
    const bool neg = raw < 0;
    uint64_t a = neg ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    uint64_t whole = a / Scale;
    uint64_t frac = a % Scale;
    // Written from the right into one buffer: the decimals, the point, the whole part, the sign.
    char text[32];
    char *const sfarsit = text + sizeof text;
    char *p = sfarsit;
    if (decimals > 0) {
        for (int k = decimals; k < 4; ++k) frac /= 10;
        for (int k = 0; k < decimals; ++k, frac /= 10) *--p = char('0' + frac % 10);
        *--p = '.';
    }
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (neg) *--p = '-';
    return QString::fromLatin1(p, sfarsit - p);
}

Currency Currency::operator*(Currency o) const
{
    // The product carries the scale twice, so one is divided out: 1.5 * 2.5 is 15000 * 25000 /
    // 10000 = 37500, or 3.75.
    return FromRaw(DivideHalfEven(__int128(m_raw) * o.m_raw, Scale));
}

Currency Currency::DivideBy(int64_t n) const
{
    if (n == 0)
        return Currency();
    return FromRaw(DivideHalfEven(m_raw, n));
}
