#include "foundation/Currency.h"

#include <gtest/gtest.h>

TEST(Currency, ParseAndPrintRoundHalfToEven)
{
    struct Caz { const char *in; int dec; const char *out; };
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
    };
    for (const Caz &c : cazuri) {
        Currency v;
        ASSERT_TRUE(Currency::TryParse(QString::fromLatin1(c.in), v)) << c.in;
        EXPECT_EQ(v.ToString(c.dec), QString::fromLatin1(c.out)) << c.in;
    }
    Currency v;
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
    EXPECT_NE(d, 100.0);
    EXPECT_EQ(Currency::FromDouble(d), Currency::FromInt(100));
}

TEST(Currency, ProductAndDivisionRoundHalfToEven)
{
    Currency a, b;
    Currency::TryParse(QStringLiteral("0.0005"), a);
    Currency::TryParse(QStringLiteral("0.5"), b);
    EXPECT_EQ((a * b).Raw(), 2);          // 0.00025 -> 0.0002
    EXPECT_EQ(Currency::FromRaw(5).DivideBy(2).Raw(), 2);  // 2.5 -> 2
    EXPECT_EQ(Currency::FromRaw(7).DivideBy(2).Raw(), 4);  // 3.5 -> 4
    EXPECT_EQ(Currency::FromRaw(-7).DivideBy(2).Raw(), -4);
    EXPECT_EQ(Currency::FromInt(3).DivideBy(0).Raw(), 0);
    EXPECT_EQ(Currency::FromInt(3) * 4, Currency::FromInt(12));
}
