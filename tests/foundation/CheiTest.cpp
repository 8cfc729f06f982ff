// New keys: never one a row of the table ever had, also after the newest rows were
// deleted or archived, and the mark an older database gets at start-up.
#include "foundation/ActualizareBD.h"
#include "foundation/BazaDate.h"
#include "foundation/Chei.h"
#include "foundation/ProtocolDialog.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <gtest/gtest.h>

namespace {

qint64 NumarCheie(BazaDate &bd, const char *sql) { return VarLong(bd.Scalar(QString::fromLatin1(sql))); }

} // namespace

TEST(Chei, AKeyFreedByADeleteIsNotGivenAgain)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    // Each table as its save takes keys: the goods-received note (printed in its
    // title), a sheet line, an invoice, a route (dialog key up to 255).
    struct Caz {
        const char *tabela, *coloana, *insereaza, *sterge;
    } cazuri[] = {
        {"Niruri", "NIRID", "INSERT INTO Niruri (NIRID) VALUES (?)", "DELETE FROM Niruri WHERE NIRID = ?"},
        {"PunctPublicatie", "ID", "INSERT INTO PunctPublicatie (ID, PunctID) VALUES (?, 1)", "DELETE FROM PunctPublicatie WHERE ID = ?"},
        {"FacturiIesiri", "FacturaID", "INSERT INTO FacturiIesiri (FacturaID) VALUES (?)", "DELETE FROM FacturiIesiri WHERE FacturaID = ?"},
        {"Traseu", "TraseuID", "INSERT INTO Traseu (TraseuID, DenTraseu) VALUES (?, 'T')", "DELETE FROM Traseu WHERE TraseuID = ?"},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QString::fromLatin1(c.tabela), coloana = QString::fromLatin1(c.coloana);
        qint64 k1 = 0, k2 = 0;
        {
            Tranzactie tr(bd);
            k1 = bd.NextKey(tabela, coloana);
            bd.Execute(QString::fromLatin1(c.insereaza), {k1});
            k2 = bd.NextKey(tabela, coloana);
            bd.Execute(QString::fromLatin1(c.insereaza), {k2});
            tr.Confirma();
        }
        EXPECT_EQ(k2, k1 + 1);
        // The newest row deleted: its key stays taken.
        bd.Execute(QString::fromLatin1(c.sterge), {k2});
        EXPECT_EQ(bd.NextKey(tabela, coloana), k2 + 1);
        // A row written with its own larger key (an import) is passed too.
        bd.Execute(QString::fromLatin1(c.insereaza), {k2 + 40});
        EXPECT_EQ(ProtocolDialog::CheieNoua(bd, tabela, coloana, ProtocolDialog::MaximOctet), k2 + 41);
    }
}

TEST(Chei, AKeyTakenInASaveThatRollsBackIsGivenBackAndNoneIsTakenPastTheMaximum)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    {
        Tranzactie tr(bd);
        EXPECT_EQ(Chei::Ia(bd, QStringLiteral("Niruri"), QStringLiteral("NIRID")), 1);
    }
    EXPECT_EQ(Chei::Ia(bd, QStringLiteral("Niruri"), QStringLiteral("NIRID")), 1);
    // Several keys at once: the first of them, the mark on the last.
    EXPECT_EQ(Chei::Ia(bd, QStringLiteral("Niruri"), QStringLiteral("NIRID"), Chei::FaraMaxim, 5), 2);
    EXPECT_EQ(Chei::Ultima(bd, QStringLiteral("Niruri")), 6);

    bd.Execute(QStringLiteral("INSERT INTO Intocmitori (IntocmitorID, Nume) VALUES (254, 'A')"));
    EXPECT_EQ(Chei::Ia(bd, QStringLiteral("Intocmitori"), QStringLiteral("IntocmitorID"), 255), 255);
    bd.Execute(QStringLiteral("INSERT INTO Intocmitori (IntocmitorID, Nume) VALUES (255, 'B')"));
    bd.Execute(QStringLiteral("DELETE FROM Intocmitori WHERE IntocmitorID = 255"));
    EXPECT_EQ(Chei::Ia(bd, QStringLiteral("Intocmitori"), QStringLiteral("IntocmitorID"), 255), 0);
    EXPECT_EQ(Chei::Ultima(bd, QStringLiteral("Intocmitori")), 255);
}

namespace {

// An older database: working tables with keys, an archive twin holding the largest
// line key, and no table of last keys.
const char *BazaFaraChei = R"(
CREATE TABLE ActeIesiri (ActID INTEGER PRIMARY KEY, Serie TEXT, Numar INTEGER, PunctID INTEGER);
CREATE TABLE Soferi (SoferID INTEGER PRIMARY KEY, Nume TEXT, TraseuID INTEGER, DataStart DATE);
CREATE TABLE PuncteLucru (PunctID INTEGER PRIMARY KEY, DenPunct TEXT, Adresa TEXT, Sold REAL, Tip INTEGER);
CREATE TABLE Publicatii (PublicatieID INTEGER PRIMARY KEY, DenPublicatie TEXT);
CREATE TABLE Niruri (NIRID INTEGER PRIMARY KEY, NrNIR INTEGER);
CREATE TABLE PunctPublicatie (ID INTEGER NOT NULL, PunctID INTEGER, Cantitate INTEGER);
CREATE TABLE PunctPublicatieArhiva (ID INTEGER, PunctID INTEGER, Cantitate INTEGER);
INSERT INTO Publicatii VALUES (3, 'Gazeta');
INSERT INTO Niruri VALUES (4, 1);
INSERT INTO Niruri VALUES (9, 2);
INSERT INTO PunctPublicatie VALUES (7, 1, 5);
INSERT INTO PunctPublicatieArhiva VALUES (12, 1, 2);
)";

} // namespace

TEST(Chei, AnOlderDatabaseIsMarkedFromItsLargestKeysAtStartUpAndKeepsItsRows)
{
    BazaTest t(QString::fromLatin1(BazaFaraChei));
    DialoguriScriptate dlg;
    BazaDate &bd = t.bd();
    ASSERT_FALSE(bd.TableExists(Chei::TabelaChei()));
    ASSERT_TRUE(ActualizeazaStructuraBD(bd)) << dlg.TexteMesaje().join(u'|').toStdString();
    ASSERT_TRUE(bd.TableExists(Chei::TabelaChei()));
    EXPECT_EQ(Chei::Ultima(bd, QStringLiteral("Niruri")), 9);
    EXPECT_EQ(Chei::Ultima(bd, QStringLiteral("PunctPublicatie")), 12);
    EXPECT_EQ(Chei::Ultima(bd, QStringLiteral("Publicatii")), 3);
    EXPECT_EQ(NumarCheie(bd, "SELECT COUNT(*) FROM Niruri"), 2);
    EXPECT_EQ(NumarCheie(bd, "SELECT COUNT(*) FROM PunctPublicatie"), 1);
    EXPECT_EQ(NumarCheie(bd, "SELECT COUNT(*) FROM PunctPublicatieArhiva"), 1);

    // The newest note deleted after the upgrade: its key is not given again; a line
    // key passes the archived one.
    bd.Execute(QStringLiteral("DELETE FROM Niruri WHERE NIRID = 9"));
    EXPECT_EQ(bd.NextKey(QStringLiteral("Niruri"), QStringLiteral("NIRID")), 10);
    EXPECT_EQ(bd.NextKey(QStringLiteral("PunctPublicatie"), QStringLiteral("ID")), 13);

    // A second start changes nothing.
    ASSERT_TRUE(ActualizeazaStructuraBD(bd));
    EXPECT_EQ(Chei::Ultima(bd, QStringLiteral("Niruri")), 10);
}
