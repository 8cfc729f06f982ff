// A stored VAT rate as every reader takes it: blanks and whole numbers as they are, a
// real or a number in a text half to even, and a rate past what a rate can be (a 16-bit
// whole number) refused, never wrapped into a small one, in C++ and in SQL alike.
#include "foundation/BazaDate.h"
#include "foundation/CotaTVA.h"
#include "support/BazaTest.h"

#include <gtest/gtest.h>
#include <limits>

#include "support/AfisareQString.h"

TEST(CotaTVA, StoredRatesReadWholeOrAreRefused)
{
    BazaTest t;
    const double inf = std::numeric_limits<double>::infinity();
    struct Caz {
        QVariant stocat;
        std::optional<qint32> cota;  // none: refused
    } cazuri[] = {
        {QVariant(QMetaType::fromType<QString>()), 0},
        {QStringLiteral(""), 0},
        {QStringLiteral("  "), 0},
        {QStringLiteral(" 9 "), 9},
        {qlonglong(19), 19},
        {qlonglong(0), 0},
        {5.5, 6},                         // a real: half to even, as every whole number is read
        {QStringLiteral("12.5"), 12},
        {19.6, 20},
        {QStringLiteral("19.6"), 20},
        {QStringLiteral("1e1"), 10},
        {-4.5, -4},
        {-5.5, -6},
        {qlonglong(32767), 32767},
        {qlonglong(-32768), -32768},
        {qlonglong(32768), std::nullopt},
        {qlonglong(4294967315LL), std::nullopt},     // 2^32 + 19: never 19
        {qlonglong(4294967246LL), std::nullopt},     // 2^32 - 50: never -50 (VAT -1.00 on 1.00)
        {qlonglong(std::numeric_limits<qint64>::min()), std::nullopt},
        {QStringLiteral("4294967315"), std::nullopt},
        {QStringLiteral("99999999999999999999"), std::nullopt},
        {QStringLiteral("1e30"), std::nullopt},
        {1e30, std::nullopt},
        {-1e30, std::nullopt},
        {inf, std::nullopt},
        {32767.5, std::nullopt},          // rounds to 32768
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.stocat.toString().toStdString() + " " + c.stocat.metaType().name());
        // The invoice's SQL and the triggers read the same rate, or one past the range.
        const qint64 sql = VarLong(t.bd().Scalar(QStringLiteral("SELECT ") + SqlCotaTVA(QStringLiteral("?1")), {c.stocat}));
        if (c.cota) {
            EXPECT_EQ(CitesteCotaTVA(c.stocat), *c.cota);
            EXPECT_EQ(sql, *c.cota);
            continue;
        }
        EXPECT_TRUE(sql < CotaTVAMinima || sql > CotaTVAMaxima) << sql;
        try {
            const qint32 citita = CitesteCotaTVA(c.stocat);
            ADD_FAILURE() << "read as " << citita;
        } catch (const DbEroare &e) {
            EXPECT_EQ(e.Numar, ErrBd::Depasire);
            EXPECT_TRUE(e.Descriere.contains(QStringLiteral("cota TVA"))) << e.Descriere.toStdString();
        }
    }
    EXPECT_THROW(CotaTVAIntreaga(4294967315LL), DbEroare);
    EXPECT_EQ(CotaTVAIntreaga(-5), -5);
}

// SQL reads the stored rate whole: it is never matched as the small rate it would wrap to.
TEST(CotaTVA, SqlNeverTakesAHugeRateForASmallOne)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.Execute(QStringLiteral("CREATE TABLE R (X)"));
    bd.Execute(QStringLiteral("INSERT INTO R VALUES (4294967315), ('4294967315'), (19), (' 19 ')"));
    std::vector<qint64> citite;
    bd.Parcurge(QStringLiteral("SELECT %1 FROM R ORDER BY rowid").arg(SqlCotaTVA(QStringLiteral("X"))), {},
                [&](const RandCitit &r) { citite.push_back(r.Long(0)); });
    EXPECT_EQ(citite, (std::vector<qint64>{4294967315LL, 4294967315LL, 19, 19}));
    EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM R WHERE %1").arg(SqlCotaTVAEgala(QStringLiteral("X"), QStringLiteral("19"))))), 2);
}
