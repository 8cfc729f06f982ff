// The read-only opening used for SQL text a user types: it reads anything and
// changes nothing, whatever the text asks.
#include "foundation/BazaDate.h"
#include "support/BazaTest.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so the rows inserted here are there afresh every
// time. The tests open a second, read-only connection on the same file through t.CaleFisier(),
// while t.bd() stays the writable one.
class BazaDateCitire : public ::testing::Test {
protected:
    BazaDateCitire()
    {
        // The supplier goes in before the payment that names it; the join in ReadsQueries needs
        // the pair to match on FurnizorID 7.
        t.bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (7, 'Furnizor Sapte')"));
        t.bd().Execute(QStringLiteral("INSERT INTO Plati (Data, FurnizorID, SumaIesita) VALUES ('2007-06-05', 7, 10)"));
    }
    // Counts through the writable connection, so the result does not depend on the connection
    // under test.
    qint64 Numar(const QString &sql) { return VarLong(t.bd().Scalar(sql)); }
    BazaTest t;
};

TEST_F(BazaDateCitire, ReadsQueries)
{
    auto bd = BazaDate::DeschideDoarCitire(t.CaleFisier());
    EXPECT_TRUE(bd->DoarCitire());
    Recordset rs = bd->OpenRecordset(QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori WHERE FurnizorID = 7"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.Text(QStringLiteral("Denumire")), QStringLiteral("Furnizor Sapte"));
    // A join, an aggregate and a trailing ';' read as well.
    Recordset j = bd->OpenRecordset(QStringLiteral(
        "SELECT f.Denumire, SUM(p.SumaIesita) AS S FROM Plati p JOIN Furnizori f ON f.FurnizorID = p.FurnizorID GROUP BY f.Denumire;"));
    // The single payment of 10 for supplier 7 gives one group, whose sum is 10.
    ASSERT_FALSE(j.Eof());
    EXPECT_EQ(j.Long(QStringLiteral("S")), 10);
}

TEST_F(BazaDateCitire, RefusesEveryWriteAndChangesNothing)
{
    // Neither file is created here, so finding one at the end would mean that VACUUM INTO or
    // ATTACH wrote outside the database.
    const QString copie = QDir(t.Dosar()).filePath(QStringLiteral("copie.db"));
    const QString atasat = QDir(t.Dosar()).filePath(QStringLiteral("atasat.db"));
    // The last two texts put the write after and before a SELECT: neither position may let it
    // through. The mode=rwc text asks SQLite to create the attached file.
    const QString texte[] = {
        QStringLiteral("DELETE FROM Plati"),
        QStringLiteral("DROP TABLE Plati"),
        QStringLiteral("UPDATE Furnizori SET Denumire = 'x'"),
        QStringLiteral("INSERT INTO Plati (Data, FurnizorID, SumaIesita) VALUES ('2007-06-06', 7, 1)"),
        QStringLiteral("CREATE TABLE Noua (x)"),
        QStringLiteral("VACUUM INTO '") + copie + u'\'',
        QStringLiteral("ATTACH DATABASE '") + atasat + QStringLiteral("' AS a"),
        QStringLiteral("ATTACH DATABASE 'file:") + atasat + QStringLiteral("?mode=rwc' AS a"),
        QStringLiteral("SELECT 1; DELETE FROM Plati"),
        QStringLiteral("DELETE FROM Plati; SELECT 1"),
    };
    for (const QString &sql : texte) {
        SCOPED_TRACE(sql.toStdString());
        // A new connection for each text keeps one statement's state from affecting the next.
        auto bd = BazaDate::DeschideDoarCitire(t.CaleFisier());
        try {
            bd->OpenRecordset(sql);
            // ADD_FAILURE records the failure without leaving the test, so the remaining texts are
            // still tried.
            ADD_FAILURE() << "accepted";
        } catch (const DbEroare &e) {
            EXPECT_NE(e.Numar, 0);
            EXPECT_FALSE(e.Descriere.isEmpty());
        }
        // The connection is still read-only after a refused text.
        EXPECT_THROW(bd->Execute(QStringLiteral("DELETE FROM Plati")), DbEroare);
    }
    // Texts that write nothing run, and the connection stays read-only after them.
    for (const QString &sql : {QStringLiteral("PRAGMA query_only = OFF"), QStringLiteral("BEGIN")}) {
        SCOPED_TRACE(sql.toStdString());
        auto bd = BazaDate::DeschideDoarCitire(t.CaleFisier());
        EXPECT_NO_THROW(bd->OpenRecordset(sql));
        // Neither lifting query_only nor an open transaction may let the DELETE through.
        EXPECT_THROW(bd->Execute(QStringLiteral("DELETE FROM Plati")), DbEroare);
    }
    // A DELETE that got through alone would leave 0 payments, the INSERT alone 2.
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Plati")), 1);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Furnizori WHERE Denumire = 'x'")), 0);
    EXPECT_TRUE(t.bd().TableExists(QStringLiteral("Plati")));
    EXPECT_FALSE(t.bd().TableExists(QStringLiteral("Noua")));
    EXPECT_FALSE(QFileInfo::exists(copie));
    EXPECT_FALSE(QFileInfo::exists(atasat));
}

TEST_F(BazaDateCitire, AWriteGivesTheEnginesNumberAndDescription)
{
    auto bd = BazaDate::DeschideDoarCitire(t.CaleFisier());
    try {
        bd->OpenRecordset(QStringLiteral("DELETE FROM Incasari"));
        FAIL();
    } catch (const DbEroare &e) {
        // 8 is SQLite's result code SQLITE_READONLY.
        EXPECT_EQ(e.Numar, 8);
        EXPECT_EQ(e.Descriere, QStringLiteral("attempt to write a readonly database"));
    }
}

TEST_F(BazaDateCitire, AMissingFileIsAnErrorAndStaysMissing)
{
    const QString lipsa = QDir(t.Dosar()).filePath(QStringLiteral("lipsa.db"));
    EXPECT_THROW(BazaDate::DeschideDoarCitire(lipsa), DbEroare);
    // Catches an open that reports an error but leaves an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(lipsa));
}

} // namespace
