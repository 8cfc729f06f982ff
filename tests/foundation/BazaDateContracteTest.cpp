// What the data layer promises its callers: a forward pass keeps its place whatever
// its callback runs, a save inside a window's read reports its own failure, an amount
// comes back as it was stored (or as an overflow), the program's error numbers are
// never the engine's, and whether a recordset writes back depends on its table, not
// on what its columns are called.
#include "foundation/BazaDate.h"
#include "foundation/DepasireSuma.h"
#include "publications/SablonCote.h"
#include "support/BazaTest.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

Currency Suma(const char *text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(text), c)) << text;
    return c;
}

void Randuri(BazaDate &bd, int n)
{
    bd.ExecuteScript(QStringLiteral("CREATE TABLE P (X INTEGER)"));
    for (int i = 1; i <= n; ++i) bd.Execute(QStringLiteral("INSERT INTO P (X) VALUES (?)"), {i});
}

} // namespace

// The callback runs the pass's own text (a nested pass, a scalar), or so many new
// texts that the kept statements are let go: the pass still sees each row once, in
// order, and ends.
TEST(BazaDateContracte, AForwardPassKeepsItsPlaceWhateverItsCallbackRuns)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    Randuri(bd, 4);
    const QString sql = QStringLiteral("SELECT X FROM P WHERE X >= ? ORDER BY X");
    struct Caz {
        const char *nume;
        std::function<void(int)> apel;
    };
    int interioare = 0;
    const Caz cazuri[] = {
        {"the same text, passed again",
         [&](int) {
             std::vector<qint64> vazute;
             bd.Parcurge(sql, {1}, [&](const RandCitit &r) { vazute.push_back(r.Long(0)); });
             EXPECT_EQ(vazute, (std::vector<qint64>{1, 2, 3, 4}));
         }},
        {"the same text, as a scalar", [&](int x) { EXPECT_EQ(VarLong(bd.Scalar(sql, {x})), x); }},
        {"the same text, as a recordset", [&](int x) { EXPECT_EQ(bd.OpenRecordset(sql, {x}).RecordCount(), 5 - x); }},
        {"enough new texts to let the kept ones go",
         [&](int x) {
             for (int i = 0; i < 450; ++i) {
                 const int k = ++interioare;
                 EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT ? + %1").arg(k), {x})), x + k);
             }
         }},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        std::vector<qint64> vazute;
        try {
            bd.Parcurge(sql, {1}, [&](const RandCitit &r) {
                const qint64 x = r.Long(0);
                vazute.push_back(x);
                if (vazute.size() > 8) throw DbEroare(-1, QStringLiteral("the pass went back to its start"));
                c.apel(int(x));
                EXPECT_EQ(r.Long(0), x); // the row is still the pass's own
            });
        } catch (const DbEroare &e) {
            ADD_FAILURE() << e.Numar << ' ' << e.Descriere.toStdString();
        }
        EXPECT_EQ(vazute, (std::vector<qint64>{1, 2, 3, 4}));
    }
    // Passes inside passes, all of the same text, to three levels.
    int total = 0;
    bd.Parcurge(sql, {3}, [&](const RandCitit &) {
        bd.Parcurge(sql, {3}, [&](const RandCitit &) { bd.Parcurge(sql, {3}, [&](const RandCitit &) { ++total; }); });
    });
    EXPECT_EQ(total, 8);
    // The pass's statement is kept for the next use and nothing else is left in use.
    int dupa = 0;
    bd.Parcurge(sql, {2}, [&](const RandCitit &) { ++dupa; });
    EXPECT_EQ(dupa, 3);
}

// A save begun inside a window's read is a transaction of its own: a failure at its
// commit reaches its Confirma (nothing swallowed at the end of the read), and it is
// not refused because another connection wrote since the read began.
TEST(BazaDateContracte, ASaveInsideAReadReportsItsOwnCommit)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.ExecuteScript(QStringLiteral("CREATE TABLE Cap (ID INTEGER PRIMARY KEY); "
                                    "CREATE TABLE Linie (ID INTEGER PRIMARY KEY, CapID INTEGER "
                                    "REFERENCES Cap (ID) DEFERRABLE INITIALLY DEFERRED)"));
    const auto linii = [&] { return VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM Linie"))); };

    // The relation is checked at the commit: a line naming no header.
    bool raportat = false;
    {
        TranzactieCitire citire(bd);
        EXPECT_EQ(linii(), 0);
        try {
            Tranzactie tr(bd);
            bd.Execute(QStringLiteral("INSERT INTO Linie (ID, CapID) VALUES (1, 99)"));
            tr.Confirma();
        } catch (const DbEroare &e) {
            raportat = true;
            EXPECT_EQ(e.Numar & 0xFF, SQLITE_CONSTRAINT) << e.Descriere.toStdString();
        }
        EXPECT_EQ(linii(), 0);
        // A sound save inside the same read is kept and seen by the read's next reads.
        Tranzactie tr(bd);
        bd.Execute(QStringLiteral("INSERT INTO Cap (ID) VALUES (99)"));
        bd.Execute(QStringLiteral("INSERT INTO Linie (ID, CapID) VALUES (2, 99)"));
        tr.Confirma();
        EXPECT_EQ(linii(), 1);
        EXPECT_EQ(bd.TransactionDepth(), 1);
    }
    EXPECT_TRUE(raportat);
    EXPECT_EQ(bd.TransactionDepth(), 0);
    EXPECT_EQ(linii(), 1);

    // Another connection writes after the read has begun reading.
    std::unique_ptr<BazaDate> alta = BazaDate::Deschide(t.CaleFisier());
    {
        TranzactieCitire citire(bd);
        EXPECT_EQ(linii(), 1);
        alta->Execute(QStringLiteral("INSERT INTO Cap (ID) VALUES (7)"));
        try {
            Tranzactie tr(bd);
            bd.Execute(QStringLiteral("INSERT INTO Linie (ID, CapID) VALUES (3, 7)"));
            tr.Confirma();
        } catch (const DbEroare &e) {
            ADD_FAILURE() << e.Numar << ' ' << e.Descriere.toStdString();
        }
        // A save left without Confirma inside a read undoes itself and the read goes on.
        {
            Tranzactie tr(bd);
            bd.Execute(QStringLiteral("INSERT INTO Linie (ID, CapID) VALUES (4, 7)"));
        }
        EXPECT_EQ(linii(), 2);
    }
    EXPECT_EQ(VarLong(alta->Scalar(QStringLiteral("SELECT COUNT(*) FROM Linie"))), 2);
}

// An amount is read back as it was bound, through every reader; past a double's
// fifteen digits too.
TEST(BazaDateContracte, AnAmountIsStoredAndReadBackExactly)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.ExecuteScript(QStringLiteral("CREATE TABLE S (ID INTEGER PRIMARY KEY, V CURRENCY)"));
    const Currency sume[] = {Suma("1234567890123.4567"), Currency::Max(), Currency::Min(), Suma("0.0001"), Suma("-12.5"),
                             Suma("99999999999.9999"), Suma("922337203685476.9999"), Suma("-1234567890123.4567"), Currency()};
    qint64 id = 0;
    for (const Currency &c : sume) {
        SCOPED_TRACE(c.ToString(4).toStdString());
        bd.Execute(QStringLiteral("INSERT INTO S (ID, V) VALUES (?, ?)"), {++id, QVariant::fromValue(c)});
        EXPECT_EQ(VarCurrency(bd.Scalar(QStringLiteral("SELECT V FROM S WHERE ID = ?"), {id})), c);
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT ID, V FROM S WHERE ID = ?"), {id});
        EXPECT_EQ(rs.Cur(QStringLiteral("V")), c);
        bd.Parcurge(QStringLiteral("SELECT V FROM S WHERE ID = ?"), {id}, [&](const RandCitit &r) { EXPECT_EQ(r.Cur(0), c); });
        // Written back through the recordset, and found by its value.
        rs.Edit();
        rs.Set(QStringLiteral("V"), QVariant::fromValue(c));
        rs.Update();
        EXPECT_EQ(rs.Cur(QStringLiteral("V")), c);
        EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT ID FROM S WHERE V = ?"), {QVariant::fromValue(c)})), id);
    }
    // SQL arithmetic still reads the large amount as its number.
    const double d = VarDouble(bd.Scalar(QStringLiteral("SELECT V * 1 FROM S WHERE ID = 1")));
    EXPECT_NEAR(d, 1234567890123.4567, 0.001);
}

// A stored value past the largest amount is an overflow at the read, whatever kind of
// value the file holds; never a clamped or wrapped amount.
TEST(BazaDateContracte, AStoredValuePastTheLargestAmountIsAnOverflowAtTheRead)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.ExecuteScript(QStringLiteral("CREATE TABLE S (ID INTEGER PRIMARY KEY, V CURRENCY, W)"));
    struct Caz {
        const char *nume;
        const char *valoare; // an SQL expression
    };
    const Caz cazuri[] = {
        {"whole number", "922337203685478"}, {"real", "1e15"},           {"negative real", "-1e18"},
        {"infinite real", "9e999"},           {"text", "'1e30'"},        {"long text", "'1000000000000000000000'"},
        {"blob", "CAST('2000000000000000' AS BLOB)"},
    };
    qint64 id = 0;
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        ++id;
        bd.Execute(QStringLiteral("INSERT INTO S (ID, V, W) VALUES (?, %1, %1)").arg(QString::fromLatin1(c.valoare)), {id});
        for (const char *col : {"V", "W"}) {
            SCOPED_TRACE(col);
            const QString sql = QStringLiteral("SELECT %1 FROM S WHERE ID = ?").arg(QString::fromLatin1(col));
            EXPECT_THROW(VarCurrency(bd.Scalar(sql, {id})), DepasireSuma);
            EXPECT_THROW(bd.OpenRecordset(sql, {id}).Cur(QString::fromLatin1(col)), DepasireSuma);
            EXPECT_THROW(bd.Parcurge(sql, {id}, [](const RandCitit &r) { r.Cur(0); }), DepasireSuma);
        }
    }
    // The largest amounts themselves still read.
    EXPECT_EQ(VarCurrency(bd.Scalar(QStringLiteral("SELECT 922337203685477"))), Currency::FromInt(922337203685477));
    EXPECT_EQ(VarCurrency(bd.Scalar(QStringLiteral("SELECT '922337203685477.5807'"))), Currency::Max());
}

// The program's own errors carry numbers the engine never gives, so that a caller
// telling "locked" or "busy" apart from an overflow or a refused argument cannot
// mistake one for the other.
TEST(BazaDateContracte, TheProgramsErrorNumbersAreNeverTheEngines)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    const auto numar = [](const std::function<void()> &f) -> long {
        try {
            f();
        } catch (const DbEroare &e) {
            return e.Numar;
        }
        ADD_FAILURE() << "no error";
        return 0;
    };
    struct Caz {
        const char *nume;
        long numar;
    };
    const Caz proprii[] = {
        {"amount overflow", numar([] { (void)(Currency::Max() + Currency::FromRaw(1)); })},
        {"bound values against markers", numar([&] { bd.Execute(QStringLiteral("SELECT ?"), {1, 2}); })},
        {"invalid argument", SablonCote::ArgumentInvalid},
        {"overflow", ErrBd::Depasire},
        {"subscript", ErrBd::IndiceInafara},
        {"type mismatch", ErrBd::TipNepotrivit},
        {"invalid Null", ErrBd::NullInvalid},
        {"one statement", ErrBd::OSinguraInstructiune},
    };
    for (const Caz &c : proprii) {
        EXPECT_FALSE(ErrBd::EsteCodSqlite(c.numar)) << c.nume << ' ' << c.numar;
        // The engine knows no such code.
        EXPECT_STREQ(sqlite3_errstr(int(c.numar)), sqlite3_errstr(0xFFFF)) << c.nume;
    }
    EXPECT_EQ(proprii[0].numar, DepasireSuma::Numar);
    // What the engine gives is told as the engine's.
    bd.ExecuteScript(QStringLiteral("CREATE TABLE U (ID INTEGER PRIMARY KEY)"));
    bd.Execute(QStringLiteral("INSERT INTO U VALUES (1)"));
    const long unic = numar([&] { bd.Execute(QStringLiteral("INSERT INTO U VALUES (1)")); });
    EXPECT_TRUE(ErrBd::EsteCodSqlite(unic)) << unic;
    for (long n : {long(SQLITE_LOCKED), long(SQLITE_BUSY), long(SQLITE_BUSY_SNAPSHOT), long(SQLITE_CONSTRAINT_UNIQUE),
                   long(SQLITE_IOERR_SHORT_READ), long(SQLITE_FULL), long(SQLITE_INTERRUPT)})
        EXPECT_TRUE(ErrBd::EsteCodSqlite(n)) << n;
}

// Whether a recordset writes back is decided by its table, rows and columns, not by
// words in its text: columns called Total, Count or Max are columns like any other.
TEST(BazaDateContracte, ARecordsetOfOneTableWritesBackWhateverItsColumnsAreCalled)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.ExecuteScript(QStringLiteral("CREATE TABLE R (ID INTEGER PRIMARY KEY, Total CURRENCY, Count INTEGER, Max INTEGER, "
                                    "Min INTEGER, Sum INTEGER, [Group] TEXT); "
                                    "CREATE VIEW VR AS SELECT * FROM R"));
    for (int i = 1; i <= 3; ++i)
        bd.Execute(QStringLiteral("INSERT INTO R (ID, Total, Count, Max, Min, Sum, [Group]) VALUES (?, ?, ?, ?, ?, ?, 'g')"),
                   {i, i * 10, i, i, i, i});
    const char *scriu[] = {
        "SELECT ID, Total, Count, Max FROM R WHERE Count > ? ORDER BY Max",
        "SELECT * FROM R WHERE Total > ? ORDER BY Total DESC, Count",
        "SELECT ID, Total FROM R WHERE ID IN (SELECT ID FROM R WHERE Count > ? GROUP BY ID)",
        "SELECT ID, Total, Min, Sum, [Group] FROM R WHERE [Group] = 'g' AND Max > ?",
        "SELECT ID, Total FROM R WHERE Count > ? -- Max(Count), (SELECT COUNT(*) FROM R) AS N",
        "select id, total from R where count > ? order by max;",
        "SELECT * FROM R WHERE Max > ? ORDER BY rowid",
    };
    for (const char *sql : scriu) {
        SCOPED_TRACE(sql);
        Recordset rs = bd.OpenRecordset(QString::fromLatin1(sql), {0});
        ASSERT_TRUE(rs.Updatable());
        ASSERT_EQ(rs.RecordCount(), 3);
        rs.MoveFirst();
        const qint64 id = rs.Long(QStringLiteral("ID"));
        rs.Edit();
        rs.Set(QStringLiteral("Total"), QVariant::fromValue(Suma("12.3456")));
        rs.Update();
        EXPECT_EQ(VarCurrency(bd.Scalar(QStringLiteral("SELECT Total FROM R WHERE ID = ?"), {id})), Suma("12.3456"));
        bd.Execute(QStringLiteral("UPDATE R SET Total = ID * 10"));
    }
    const char *citesc[] = {
        "SELECT COUNT(*) FROM R",
        "SELECT MAX(Max) AS Max FROM R WHERE Count > ?",
        "SELECT total(Total) FROM R",
        "SELECT Total FROM R GROUP BY Total",
        "SELECT Count, COUNT(*) AS n FROM R WHERE ID > ? GROUP BY Count HAVING COUNT(*) > 0",
        "SELECT DISTINCT Total FROM R",
        "SELECT ID FROM R WHERE ID > ? UNION SELECT ID FROM R",
        "SELECT * FROM VR",
        "SELECT r.ID FROM R r",
        // A column computed by a sub-select is no column of the table to write back.
        "SELECT ID, Total, (SELECT COUNT(*) FROM R) AS N FROM R WHERE Count > ?",
    };
    for (const char *sql : citesc) {
        SCOPED_TRACE(sql);
        const QString text = QString::fromLatin1(sql);
        Recordset rs = bd.OpenRecordset(text, text.contains(u'?') ? QVariantList{0} : QVariantList{});
        EXPECT_FALSE(rs.Updatable());
        EXPECT_FALSE(rs.Eof());
    }
}
