#pragma once
// Four-decimal fixed-point amount: prices, invoice amounts and computed totals.
// Held as whole ten-thousandths in 64 bits, so sums are exact; the database
// stores it as a number with four decimals.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }
    static constexpr Currency FromInt(int64_t units) { return FromRaw(units) * Scale; }
    // Nearest ten-thousandth; a tie (which a double can only carry when it was
    // computed, never when read back) goes to the even neighbour.
    // A value outside what a Currency holds is clamped to Min()/Max(), never
    // wrapped; a value that is not finite gives 0. Input goes through TryFromDouble.
    static Currency FromDouble(double value);
    // Checked: false (and `out` unchanged) when `value` is not finite or lies
    // outside Min()..Max().
    static bool TryFromDouble(double value, Currency &out);
    static constexpr Currency Max() { return FromRaw(INT64_MAX); }
    static constexpr Currency Min() { return FromRaw(INT64_MIN + 1); }
    // "12", "12.5", "-0.0001", " 3.25 "; "." is the decimal point. Digits past the
    // fourth decimal are rounded half to even. Returns false on anything else.
    // Outside Min()..Max() is refused too.
    static bool TryParse(QStringView text, Currency &out);
    // A database or ad-hoc value: Null and empty read as 0, a text that is no number
    // as 0. A value past Min()..Max(), whatever its kind (a whole number, a real, a
    // text such as "1e30"), throws DepasireSuma: it is never clamped.
    static Currency FromVariant(const QVariant &v);
    // A stored real as an amount: past Min()..Max() (or not finite) throws DepasireSuma.
    static Currency FromStoredDouble(double value);
    // The value as the database stores it, read back exactly by FromVariant: a real
    // when the real reads back as this amount (up to 15 significant digits, every
    // amount the program meets), else its decimal text as bytes (a blob, which the
    // engine's affinity leaves as it is and its arithmetic reads as the number), as
    // 1234567890123.4567, which no real holds to the ten-thousandth.
    QVariant ValoareStocata() const;

    constexpr int64_t Raw() const { return m_raw; }
    double ToDouble() const { return double(m_raw) / Scale; }

    // Rounded to `decimals` (0..4) half to even, still as a Currency.
    Currency Rounded(int decimals) const;
    // Whole number, half to even.
    int64_t ToWhole() const { return Rounded(0).m_raw / Scale; }

    // Plain text with exactly `decimals` decimals (rounded half to even), "." as point.
    QString ToString(int decimals = 4) const;

    // Sums, differences and products are checked: a result past Min()..Max() throws
    // DepasireSuma (foundation/DepasireSuma.h, a DbEroare the windows show), never a
    // wrapped amount.
    constexpr Currency operator+(Currency o) const
    {
        int64_t r = 0;
        const bool depasit = __builtin_add_overflow(m_raw, o.m_raw, &r);
        return FromRaw(Verificat(depasit, r));
    }
    constexpr Currency operator-(Currency o) const
    {
        int64_t r = 0;
        const bool depasit = __builtin_sub_overflow(m_raw, o.m_raw, &r);
        return FromRaw(Verificat(depasit, r));
    }
    constexpr Currency operator-() const { return FromRaw(-Verificat(false, m_raw)); }
    constexpr Currency operator*(int64_t n) const
    {
        int64_t r = 0;
        const bool depasit = __builtin_mul_overflow(m_raw, n, &r);
        return FromRaw(Verificat(depasit, r));
    }
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }
    // Product of two amounts (a price by a percent, say), rounded half to even
    // to four decimals.
    Currency operator*(Currency o) const;
    // Quotient rounded half to even to four decimals; division by zero gives 0.
    Currency DivideBy(int64_t n) const;

    constexpr auto operator<=>(const Currency &) const = default;
    constexpr bool IsZero() const { return m_raw == 0; }

private:
    // The raw value of a result, or DepasireSuma when the operation overflowed or
    // gave the one raw value without a negative (INT64_MIN, below Min()).
    static constexpr int64_t Verificat(bool depasit, int64_t raw)
    {
        if (depasit || raw == INT64_MIN) Depasire();
        return raw;
    }
    [[noreturn]] static void Depasire();
    friend int64_t DivideHalfEven(__int128 a, __int128 b);

    int64_t m_raw = 0;
};

// Integer division of a by b rounded half to even (b != 0). A quotient outside
// Currency::Min()..Max() throws DepasireSuma.
int64_t DivideHalfEven(__int128 a, __int128 b);

Q_DECLARE_METATYPE(Currency)
