// The one comparison of a stored value with the value a save would write, on values
// and on a row read, and a recordset's search by it.
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"
#include "foundation/ValoareStocata.h"
#include "support/BazaTest.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

TEST(ValoareStocata, NumbersMatchByValueTextsExactlyNullOnlyNull)
{
    struct Caz {
        const char *nume;
        // The two sides are not interchangeable: stocat is what the database holds, in its own
        // kind, and scris is what the program would bind.
        QVariant stocat, scris;
        bool acelasi;
    };
    // Numbers are compared across kinds, so 5 equals 5.0 and a flag equals 1, but a number never
    // equals its text. A date is matched against its stored yyyy-MM-dd text, so the same day with
    // a time after it differs. Blobs do not match even when their bytes are equal, and a Null
    // matches a Null of another type.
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
    // The checks run inside the callback, so with no row they would pass without having run; the
    // count at the end rules that out.
    int randuri = 0;
    // One column for each kind of stored value, addressed below by index: 0 is Null, 1 whole, 2
    // real, 3 text, 4 empty text, 5 a blob and 6 a real with a fraction.
    t.bd().Parcurge(QStringLiteral("SELECT NULL, 5, 5.0, '5', '', x'35', 2.5"), {}, [&](const RandCitit &r) {
        ++randuri;
        EXPECT_TRUE(TineNull(r, 0));
        EXPECT_FALSE(TineIntreg(r, 0, 0));
        EXPECT_FALSE(TineText(r, 0, QStringLiteral("")));
        // A null QString stands for Null and an empty one for empty text, so the two calls on this
        // column give opposite answers.
        EXPECT_TRUE(TineText(r, 0, QString()));
        EXPECT_TRUE(TineIntreg(r, 1, 5));
        EXPECT_TRUE(TineReal(r, 1, 5.0));
        EXPECT_FALSE(TineText(r, 1, QStringLiteral("5")));
        EXPECT_TRUE(TineIntreg(r, 2, 5));
        EXPECT_FALSE(TineIntreg(r, 3, 5));
        EXPECT_TRUE(TineText(r, 3, QStringLiteral("5")));
        EXPECT_TRUE(TineText(r, 4, QStringLiteral("")));
        EXPECT_FALSE(TineNull(r, 4));
        // The blob's one byte, 35 hex, is the character 5, yet it matches neither the text nor the
        // number.
        EXPECT_FALSE(TineText(r, 5, QStringLiteral("5")));
        EXPECT_FALSE(TineIntreg(r, 5, 5));
        EXPECT_TRUE(TineReal(r, 6, 2.5));
        // The real is not cut to a whole number before comparing: 2.5 is not 2.
        EXPECT_FALSE(TineIntreg(r, 6, 2));
    });
    EXPECT_EQ(randuri, 1);
}

// A value kept from a row, to be compared after the pass, answers as the row did; a
// text beyond ASCII is compared whole, as stored.
TEST(ValoareStocata, AValueKeptFromARowComparesAsTheRowDoes)
{
    BazaTest t;
    const QString tara = QStringLiteral("\u0162ar\u0103");
    // Each probe asks one question twice, of the row while it is current and of the value kept
    // from it, so the two answers can be set side by side.
    struct Proba {
        const char *nume;
        std::function<bool(const RandCitit &, int)> rand;
        std::function<bool(const ValoareStocata &)> pastrata;
    };
    auto intreg = [](qint64 v) {
        return Proba{"whole", [v](const RandCitit &r, int i) { return TineIntreg(r, i, v); },
                     [v](const ValoareStocata &s) { return TineIntreg(s, v); }};
    };
    auto real = [](double v) {
        return Proba{"real", [v](const RandCitit &r, int i) { return TineReal(r, i, v); },
                     [v](const ValoareStocata &s) { return TineReal(s, v); }};
    };
    // The lambdas capture v by value because they outlive the temporary QString it refers to.
    auto text = [](const QString &v) {
        return Proba{"text", [v](const RandCitit &r, int i) { return TineText(r, i, v); },
                     [v](const ValoareStocata &s) { return TineText(s, v); }};
    };
    const std::vector<Proba> probe = {
        intreg(5), intreg(0), real(5.0), real(2.5), text(QStringLiteral("5")), text(QStringLiteral("")), text(QString()),
        text(tara), text(QStringLiteral("Tara")),
        {"null", [](const RandCitit &r, int i) { return TineNull(r, i); }, [](const ValoareStocata &s) { return TineNull(s); }},
    };
    // Counts the probes that matched. Both sides would also agree if nothing ever matched, so the
    // total must end above zero.
    int potriviri = 0;
    t.bd().Parcurge(QStringLiteral("SELECT NULL, 5, 5.0, '5', '', x'35', 2.5, ?"), {tara}, [&](const RandCitit &r) {
        for (int i = 0; i < r.Coloane(); ++i) {
            const ValoareStocata s = ValoareStocata::Citita(r, i);
            // The whole-number reading has to agree as well, for each column except the blob.
            if (r.Tip(i) != RandCitit::Fel::Octeti) EXPECT_EQ(s.Long(), r.Long(i)) << "column " << i;
            for (const Proba &p : probe) {
                const bool dinRand = p.rand(r, i);
                EXPECT_EQ(p.pastrata(s), dinRand) << "column " << i << ", " << p.nume;
                potriviri += dinRand;
            }
        }
        EXPECT_TRUE(TineText(r, 7, tara));
        EXPECT_FALSE(TineText(r, 7, QStringLiteral("Tara")));
    });
    EXPECT_GT(potriviri, 0);
    // What a save writes, kept as it binds it.
    EXPECT_TRUE(TineReal(ValoareStocata::Intreg(3), 3.0));
    EXPECT_FALSE(TineText(ValoareStocata::Intreg(3), QStringLiteral("3")));
    // The null and empty QString stay apart here too: the first is kept as Null, the second as a
    // text of no length.
    EXPECT_TRUE(TineNull(ValoareStocata::Text(QString())));
    EXPECT_FALSE(TineNull(ValoareStocata::Text(QStringLiteral(""))));
    EXPECT_TRUE(TineText(ValoareStocata::Text(tara), tara));
}

// A stored text (UTF-8) is the program's text (UTF-16) only with the same characters:
// never by its bytes read as characters, whatever its length or where the two part.
TEST(ValoareStocata, AStoredTextMatchesByItsCharactersNotItsBytes)
{
    BazaTest t;
    const QString a = QStringLiteral("\u0103");                  // two bytes stored: C4 83
    const QString octeti = QStringLiteral("\u00C4\u0083");       // those two bytes as characters
    struct Caz {
        QString stocat, program;
        bool acelasi;
    };
    // Two bytes can stand for one character or for two, so equal bytes or equal lengths prove
    // nothing. The letter in a is stored as C4 83, while octeti, two characters, is stored as C3
    // 84 C2 83. The cases with x in front move the difference past a shared ASCII start, and the
    // last one is a single character that takes two UTF-16 units and four UTF-8 bytes.
    const Caz cazuri[] = {
        {QStringLiteral("2026-03-10"), QStringLiteral("2026-03-10"), true},
        {QStringLiteral("2026-03-10"), QStringLiteral("2026-03-11"), false},
        {QStringLiteral("2026-03-10"), QStringLiteral("2026-03-1"), false},
        {QStringLiteral("A"), QStringLiteral("a"), false},
        {a, octeti, false},
        {octeti, a, false},
        {a, a, true},
        {QStringLiteral("x") + a, QStringLiteral("x") + a, true},
        {QStringLiteral("x") + a, QStringLiteral("y") + a, false},
        {QStringLiteral("x") + a, QStringLiteral("x\u00C4\u0083"), false},
        {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600"), true},
    };
    for (const Caz &c : cazuri) {
        int randuri = 0;
        t.bd().Parcurge(QStringLiteral("SELECT ?"), {c.stocat}, [&](const RandCitit &r) {
            ++randuri;
            EXPECT_EQ(TineText(r, 0, c.program), c.acelasi) << c.stocat.toStdString() << " / " << c.program.toStdString();
            // The kept copy must give the same answer as the row it was read from.
            EXPECT_EQ(TineText(ValoareStocata::Citita(r, 0), c.program), c.acelasi) << c.stocat.toStdString();
        });
        EXPECT_EQ(randuri, 1);
    }
}

// A recordset's search compares as a save does: a key's text is not the key.
TEST(ValoareStocata, ARecordsetFindsAValueByTheSameRule)
{
    BazaTest t;
    t.bd().Execute(QStringLiteral("CREATE TABLE T (K INTEGER, S TEXT, D DATE)"));
    // K and S hold the same digit as a number and as text, so only the kind of the value searched
    // for can tell the searches apart.
    t.bd().Execute(QStringLiteral("INSERT INTO T VALUES (7, '7', '2026-03-10')"));
    Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM T"));
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("K"), 7));
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("K"), 7.0));
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("K"), QStringLiteral("7")));
    // Found although the search before it failed: each FindFirst looks from the start, not from
    // where the last one stopped.
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("S"), QStringLiteral("7")));
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("S"), 7));
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("D"), QDate(2026, 3, 10)));
}
