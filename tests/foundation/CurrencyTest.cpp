/*
 * Checks Currency as a fixed-point amount: a 64-bit whole number of ten-thousandths, so raw 1000
 * is 0.1. The tests go from reading and printing texts, through sums, products and quotients, to
 * the ends of the range. Two rules run through them: a tie goes to the even neighbour, and a
 * result out of range throws DepasireSuma rather than wrapping.
 */
#include "foundation/Currency.h"
#include "foundation/DepasireSuma.h"

#include <functional>

#include <gtest/gtest.h>

TEST(Currency, ParseAndPrintRoundHalfToEven)
{
    struct Caz { const char *in; int dec; const char *out; };
    // The number of decimals asked for is held between 0 and 4: 9 prints 7.0000 and -1 prints 7.6
    // as 8. A tie is judged on the whole text, so 1.00005 followed by zeros goes to the even
    // 1.0000, while a single 1 far behind it lifts the result to 1.0001. An amount that rounds to
    // zero loses its minus sign.
    const Caz cazuri[] = {
        {"12", 2, "12.00"},       {"0.125", 2, "0.12"},   {"0.135", 2, "0.14"},
        {"-0.125", 2, "-0.12"},   {"2.5", 0, "2"},        {"3.5", 0, "4"},
        {"1.23456", 4, "1.2346"}, {"1.23455", 4, "1.2346"}, {"1.23445", 4, "1.2344"},
        {" 7.1 ", 1, "7.1"},      {"-0.00005", 4, "0.0000"},
        // Digits past the fourth decimal only round, however many there are.
        {"1.000007", 4, "1.0000"}, {"1.000050000000000000000000000000000000000000001", 4, "1.0001"},
        {"1.000050000000000000000000000000000000000000000", 4, "1.0000"},
        {"0.000000000000000000000000000000000000000000000000009", 4, "0.0000"},
        {"1.00000000000000000000000000000000000000000000000000", 4, "1.0000"},
        {"-1.5", 0, "-2"},        {"-0.4", 0, "0"},       {"10.05", 3, "10.050"},
        {"0.0001", 4, "0.0001"},  {"-100.0001", 4, "-100.0001"}, {"7", 9, "7.0000"}, {"7.6", -1, "8"},
    };
    for (const Caz &c : cazuri) {
        Currency v;
        ASSERT_TRUE(Currency::TryParse(QString::fromLatin1(c.in), v)) << c.in;
        EXPECT_EQ(v.ToString(c.dec), QString::fromLatin1(c.out)) << c.in;
    }
    Currency v;
    // Refusal is a false return, not an exception, also for a number too large to hold.
    EXPECT_FALSE(Currency::TryParse(QStringLiteral("1,5"), v));
    EXPECT_FALSE(Currency::TryParse(QStringLiteral("abc"), v));
    EXPECT_FALSE(Currency::TryParse(QString(), v));
    EXPECT_FALSE(Currency::TryParse(QStringLiteral("1000000000000000000000000000000"), v));
}

TEST(Currency, SumsAreExactWhereDoublesDrift)
{
    Currency total;
    double d = 0;
    for (int i = 0; i < 1000; ++i) { total += Currency::FromRaw(1000); d += 0.1; } // 0.1 a thousand times
    EXPECT_EQ(total, Currency::FromInt(100));
    // The double must have drifted, or the comparison would prove nothing; FromDouble then rounds
    // the drift away at the fourth decimal.
    EXPECT_NE(d, 100.0);
    EXPECT_EQ(Currency::FromDouble(d), Currency::FromInt(100));
}

TEST(Currency, ProductAndDivisionRoundHalfToEven)
{
    Currency a, b;
    Currency::TryParse(QStringLiteral("0.0005"), a);
    Currency::TryParse(QStringLiteral("0.5"), b);
    // In raw units 5 x 5000 / 10000 = 2.5, a tie that goes to the even 2.
    EXPECT_EQ((a * b).Raw(), 2);          // 0.00025 -> 0.0002
    EXPECT_EQ(Currency::FromRaw(5).DivideBy(2).Raw(), 2);  // 2.5 -> 2
    EXPECT_EQ(Currency::FromRaw(7).DivideBy(2).Raw(), 4);  // 3.5 -> 4
    EXPECT_EQ(Currency::FromRaw(-7).DivideBy(2).Raw(), -4);
    // Dividing by zero gives zero and does not throw.
    EXPECT_EQ(Currency::FromInt(3).DivideBy(0).Raw(), 0);
    EXPECT_EQ(Currency::FromInt(3) * 4, Currency::FromInt(12));
}

TEST(Currency, ArithmeticPastTheLargestAmountThrowsInsteadOfWrapping)
{
    const Currency max = Currency::Max(), min = Currency::Min();
    // Fits by itself, but twice it is 10^15, past the largest amount of about 9.22 x 10^14.
    const Currency cinciSute = Currency::FromInt(500'000'000'000'000); // 500,000,000,000,000
    const Currency unu = Currency::FromRaw(1);
    struct Caz {
        const char *nume;
        // Kept as a function so that the calculation runs inside the try below, not while the
        // table is being built.
        std::function<Currency()> calcul;
    };
    const Caz depasiri[] = {
        {"two collection cells", [&] { return cinciSute + cinciSute; }},
        {"max + 1", [&] { return max + unu; }},
        {"min - 1", [&] { return min - unu; }},
        {"max - min", [&] { return max - min; }},
        {"+= past max", [&] { Currency c = max; c += unu; return c; }},
        {"-= past min", [&] { Currency c = min; c -= unu; return c; }},
        {"price x quantity", [&] { return Currency::FromInt(10'000'000'000) * 1'000'000; }},
        {"amount x -1 past min", [&] { return Currency::FromRaw(INT64_MIN) * 1; }},
        {"amount x amount", [&] { return cinciSute * Currency::FromInt(100); }},
        {"whole units", [&] { return Currency::FromInt(INT64_MAX / 1000); }},
        {"max rounded up", [&] { return max.Rounded(0); }},
        {"negated raw minimum", [&] { return -Currency::FromRaw(INT64_MIN); }},
        {"quotient past max", [&] { return Currency::FromRaw(DivideHalfEven(__int128(INT64_MAX) * 4, 3)); }},
    };
    for (const Caz &c : depasiri) {
        try {
            const Currency r = c.calcul();
            ADD_FAILURE() << c.nume << " gave " << r.ToString(4).toStdString();
        } catch (const DepasireSuma &e) {
            // A database error of its own number, which every window already shows.
            const DbEroare &d = e;
            EXPECT_EQ(d.Numar, DepasireSuma::Numar) << c.nume;
            EXPECT_TRUE(d.Descriere.startsWith(QStringLiteral("Depasire: "))) << c.nume;
        }
    }
    // At the edges, still exact.
    EXPECT_EQ((max - unu) + unu, max);
    // The range is symmetric: Min is -Max, one raw step above INT64_MIN. That is why negating Max
    // is exact, while the raw INT64_MIN in the table above counts as out of range.
    EXPECT_EQ((min + unu) - unu, min);
    EXPECT_EQ(-max, min);
    EXPECT_EQ(Currency::FromInt(922'337'203'685'477).ToString(0), QStringLiteral("922337203685477"));
    EXPECT_EQ(max.ToString(4), QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(Currency::Min().ToString(4), QStringLiteral("-922337203685477.5807"));
}
