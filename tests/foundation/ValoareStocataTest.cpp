// The one comparison of a stored value with the value a save would write, on values
// and on a row read, and a recordset's search by it.
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"
#include "foundation/ValoareStocata.h"
#include "support/BazaTest.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(ValoareStocata, NumbersMatchByValueTextsExactlyNullOnlyNull)
{
    struct Caz {
        const char *nume;
        QVariant stocat, scris;
        bool acelasi;
    };
    const std::vector<Caz> cazuri = {
        {"whole and real", qint64(5), 5.0, true},
        {"real and whole", 2.0, 2, true},
        {"amount", 2.5, QVariant::fromValue(Currency::FromDouble(2.5)), true},
        {"flag", qint64(1), true, true},
        {"date as text", QStringLiteral("2026-03-10"), QDate(2026, 3, 10), true},
        {"date with a time", QStringLiteral("2026-03-10 00:00:00"), QDate(2026, 3, 10), false},
        {"text", QStringLiteral("A"), QStringLiteral("A"), true},
        {"text case", QStringLiteral("a"), QStringLiteral("A"), false},
        {"number text and number", QStringLiteral("5"), 5, false},
        {"number and number text", qint64(5), QStringLiteral("5"), false},
        {"empty text and Null", QStringLiteral(""), QVariant(), false},
        {"Null and empty text", QVariant(), QStringLiteral(""), false},
        {"Null and 0", QVariant(), 0, false},
        {"Null and Null", QVariant(), QVariant(QMetaType(QMetaType::QString)), true},
        {"blob", QByteArray("x"), QByteArray("x"), false},
        {"other value", 2.5, 2.25, false},
    };
    for (const Caz &c : cazuri) EXPECT_EQ(AcelasiStocat(c.stocat, c.scris), c.acelasi) << c.nume;
}

TEST(ValoareStocata, ARowReadIsComparedByTheStoredKind)
{
    BazaTest t;
    int randuri = 0;
    t.bd().Parcurge(QStringLiteral("SELECT NULL, 5, 5.0, '5', '', x'35', 2.5"), {}, [&](const RandCitit &r) {
        ++randuri;
        EXPECT_TRUE(TineNull(r, 0));
        EXPECT_FALSE(TineIntreg(r, 0, 0));
        EXPECT_FALSE(TineText(r, 0, QStringLiteral("")));
        EXPECT_TRUE(TineText(r, 0, QString()));
        EXPECT_TRUE(TineIntreg(r, 1, 5));
        EXPECT_TRUE(TineReal(r, 1, 5.0));
        EXPECT_FALSE(TineText(r, 1, QStringLiteral("5")));
        EXPECT_TRUE(TineIntreg(r, 2, 5));
        EXPECT_FALSE(TineIntreg(r, 3, 5));
        EXPECT_TRUE(TineText(r, 3, QStringLiteral("5")));
        EXPECT_TRUE(TineText(r, 4, QStringLiteral("")));
        EXPECT_FALSE(TineNull(r, 4));
        EXPECT_FALSE(TineText(r, 5, QStringLiteral("5")));
        EXPECT_FALSE(TineIntreg(r, 5, 5));
        EXPECT_TRUE(TineReal(r, 6, 2.5));
        EXPECT_FALSE(TineIntreg(r, 6, 2));
    });
    EXPECT_EQ(randuri, 1);
}

// A recordset's search compares as a save does: a key's text is not the key.
TEST(ValoareStocata, ARecordsetFindsAValueByTheSameRule)
{
    BazaTest t;
    t.bd().Execute(QStringLiteral("CREATE TABLE T (K INTEGER, S TEXT, D DATE)"));
    t.bd().Execute(QStringLiteral("INSERT INTO T VALUES (7, '7', '2026-03-10')"));
    Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM T"));
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("K"), 7));
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("K"), 7.0));
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("K"), QStringLiteral("7")));
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("S"), QStringLiteral("7")));
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("S"), 7));
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("D"), QDate(2026, 3, 10)));
}
