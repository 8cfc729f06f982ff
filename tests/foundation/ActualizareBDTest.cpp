#include "foundation/ActualizareBD.h"
#include "foundation/BazaDate.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QFile>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

QString Structura(BazaDate &bd)
{
    QStringList l;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Text(QStringLiteral("sql"));
    return l.join(u'\n');
}

// An older database: the tables the upgrade touches, without what it adds.
const char *BazaVeche = R"(
CREATE TABLE ActeIesiri (ActID INTEGER PRIMARY KEY, Serie TEXT, Numar INTEGER, PunctID INTEGER);
CREATE INDEX ix_ActeIesiri_PunctID ON ActeIesiri (PunctID);
CREATE TABLE Soferi (SoferID INTEGER PRIMARY KEY, Nume TEXT, TraseuID INTEGER, DataStart DATE);
CREATE TABLE PuncteLucru (PunctID INTEGER PRIMARY KEY, DenPunct TEXT, Adresa TEXT, Sold REAL, Tip INTEGER);
INSERT INTO ActeIesiri VALUES (1, 'AE', 10, 3);
INSERT INTO PuncteLucru VALUES (3, 'Chiosc', 'Str. Mare', 12.5, 4);
)";

} // namespace

TEST(ActualizareBD, UpToDateDatabaseIsLeftAlone)
{
    BazaTest t;
    DialoguriScriptate dlg;
    const QString inainte = Structura(t.bd());
    EXPECT_TRUE(ActualizeazaStructuraBD(t.bd()));
    EXPECT_EQ(Structura(t.bd()), inainte);
    EXPECT_TRUE(dlg.Mesaje.empty());
}

TEST(ActualizareBD, OlderDatabaseGetsWhatItLacksOnceAndKeepsItsRows)
{
    BazaTest t(QString::fromLatin1(BazaVeche));
    DialoguriScriptate dlg;
    ASSERT_TRUE(ActualizeazaStructuraBD(t.bd())) << dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'|').toStdString();

    EXPECT_EQ(t.bd().Columns(QStringLiteral("FacturiIesiri")),
              QStringList({"FacturaID", "Serie", "Numar", "PunctID", "TipActID", "Data", "IntocmitorID", "Valoare",
                           "ValTVA", "ValTotala", "SoferID"}));
    EXPECT_EQ(t.bd().Columns(QStringLiteral("Soferi")), QStringList({"SoferID", "Nume", "TraseuID", "DataStart", "DataStop"}));
    EXPECT_EQ(t.bd().Columns(QStringLiteral("ActeIesiri")).last(), QStringLiteral("FacturaID"));
    // Localitate takes the place Sold had; the rows and the index survive.
    EXPECT_EQ(t.bd().Columns(QStringLiteral("PuncteLucru")),
              QStringList({"PunctID", "DenPunct", "Adresa", "Localitate", "Sold", "Tip"}));
    EXPECT_DOUBLE_EQ(VarDouble(t.bd().Scalar(QStringLiteral("SELECT Sold FROM PuncteLucru WHERE PunctID = 3"))), 12.5);
    EXPECT_EQ(t.bd().Columns(QStringLiteral("PuncteLucru2")),
              QStringList({"ID", "PunctID", "J", "Codfiscal", "Judet", "Localitate", "Adresa", "DataStart", "DataStop"}));
    EXPECT_EQ(t.bd().TextLength(QStringLiteral("PuncteLucru2"), QStringLiteral("J")), 25);
    EXPECT_EQ(t.bd().TextLength(QStringLiteral("PuncteLucru"), QStringLiteral("Localitate")), 30);
    EXPECT_TRUE(ActualizareBD::RelatieExista(t.bd(), QStringLiteral("FacturiIesiriActeIesiri")));
    EXPECT_FALSE(t.bd().Scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'ix_ActeIesiri_PunctID'")).isNull());

    // The relation holds: an invoice's delete reaches its notes, a note cannot name a missing invoice.
    t.bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID) VALUES (5)"));
    t.bd().Execute(QStringLiteral("UPDATE ActeIesiri SET FacturaID = 5 WHERE ActID = 1"));
    EXPECT_THROW(t.bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, FacturaID) VALUES (2, 99)")), DbEroare);
    t.bd().Execute(QStringLiteral("UPDATE FacturiIesiri SET FacturaID = 6"));
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT FacturaID FROM ActeIesiri WHERE ActID = 1"))), 6);

    // A second run changes nothing.
    const QString dupa = Structura(t.bd());
    ASSERT_TRUE(ActualizeazaStructuraBD(t.bd()));
    EXPECT_EQ(Structura(t.bd()), dupa);
    EXPECT_TRUE(dlg.Mesaje.empty());
}

TEST(ActualizareBD, RelationRefusedByOrphanNotesIsReportedAndSkipped)
{
    BazaTest t(QString::fromLatin1(BazaVeche) +
               QStringLiteral("ALTER TABLE ActeIesiri ADD COLUMN FacturaID INTEGER; UPDATE ActeIesiri SET FacturaID = 42;"));
    DialoguriScriptate dlg;
    ASSERT_TRUE(ActualizeazaStructuraBD(t.bd()));
    ASSERT_EQ(dlg.Mesaje.size(), 1u);
    EXPECT_TRUE(dlg.Mesaje[0].Text.startsWith(QStringLiteral("Relatia FacturiIesiriActeIesiri nu a putut fi creata. \n")));
    EXPECT_FALSE(ActualizareBD::RelatieExista(t.bd(), QStringLiteral("FacturiIesiriActeIesiri")));
    // The notes are untouched and the rest of the upgrade went on.
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT FacturaID FROM ActeIesiri WHERE ActID = 1"))), 42);
    EXPECT_TRUE(t.bd().TableExists(QStringLiteral("PuncteLucru2")));
    // And the next start asks again.
    dlg.Mesaje.clear();
    ASSERT_TRUE(ActualizeazaStructuraBD(t.bd()));
    EXPECT_EQ(dlg.Mesaje.size(), 1u);
}

TEST(ActualizareBD, ReadOnlyDatabaseThatNeedsAChangeEndsTheProgram)
{
    BazaTest t(QString::fromLatin1(BazaVeche));
    t.bd().Execute(QStringLiteral("PRAGMA query_only = ON")); // as a read-only file behaves, whoever runs the test
    DialoguriScriptate dlg;
    EXPECT_FALSE(ActualizeazaStructuraBD(t.bd()));
    ASSERT_EQ(dlg.Mesaje.size(), 1u);
    EXPECT_TRUE(dlg.Mesaje[0].Text.startsWith(QStringLiteral("8 "))) << dlg.Mesaje[0].Text.toStdString(); // read-only
    EXPECT_FALSE(t.bd().TableExists(QStringLiteral("FacturiIesiri")));
}

TEST(ActualizareBD, UpgradedAndNewDatabasesAcceptTheSameInvoiceSave)
{
    // An invoice save marks its notes with the new invoice's key before it writes the
    // invoice row, all in one transaction: the relation is checked at the commit.
    auto salveazaFactura = [](BazaDate &bd, qint64 factura) {
        Tranzactie t(bd);
        bd.Execute(QStringLiteral("UPDATE ActeIesiri SET FacturaID = ? WHERE ActID = 1"), {factura});
        bd.Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID) VALUES (?, 'FI', '1', 3)"),
                   {factura});
        t.Confirma();
    };
    auto noteFaraFactura = [](BazaDate &bd) {
        Tranzactie t(bd);
        bd.Execute(QStringLiteral("UPDATE ActeIesiri SET FacturaID = 99 WHERE ActID = 1"));
        t.Confirma();
    };
    BazaTest veche(QString::fromLatin1(BazaVeche));
    DialoguriScriptate dlg;
    ASSERT_TRUE(ActualizeazaStructuraBD(veche.bd()));
    BazaTest noua;
    noua.bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, PunctID) VALUES (1, NULL)"));
    for (BazaTest *t : {&veche, &noua}) {
        BazaDate &bd = t->bd();
        ASSERT_NO_THROW(salveazaFactura(bd, 7)) << bd.Cale().toStdString();
        EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT FacturaID FROM ActeIesiri WHERE ActID = 1"))), 7);
        // Still enforced: a note naming an invoice that is not there fails at the
        // commit, and nothing of the save stays.
        EXPECT_THROW(noteFaraFactura(bd), DbEroare);
        EXPECT_EQ(bd.TransactionDepth(), 0);
        EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT FacturaID FROM ActeIesiri WHERE ActID = 1"))), 7);
    }
    EXPECT_TRUE(dlg.Mesaje.empty());
}

TEST(ActualizareBD, ARelationCheckedAtEachStatementIsMadeDeferred)
{
    // As an earlier build made it: enforced at each statement.
    BazaTest t(QString::fromLatin1(BazaVeche) + QStringLiteral(R"(
        CREATE TABLE FacturiIesiri (FacturaID INTEGER PRIMARY KEY);
        INSERT INTO FacturiIesiri VALUES (5);
        DROP INDEX ix_ActeIesiri_PunctID;
        DROP TABLE ActeIesiri;
        CREATE TABLE ActeIesiri (ActID INTEGER PRIMARY KEY, Serie TEXT, Numar INTEGER, PunctID INTEGER, FacturaID INTEGER,
          CONSTRAINT "FacturiIesiriActeIesiri" FOREIGN KEY ("FacturaID") REFERENCES "FacturiIesiri" ("FacturaID")
          ON UPDATE CASCADE ON DELETE CASCADE);
        CREATE INDEX ix_ActeIesiri_PunctID ON ActeIesiri (PunctID);
        INSERT INTO ActeIesiri VALUES (1, 'AE', 10, 3, 5);
    )"));
    DialoguriScriptate dlg;
    ASSERT_TRUE(ActualizeazaStructuraBD(t.bd()));
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'|').toStdString();
    // The note and the index are kept; the invoice save goes through.
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT FacturaID FROM ActeIesiri WHERE ActID = 1"))), 5);
    EXPECT_FALSE(t.bd().Scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'ix_ActeIesiri_PunctID'")).isNull());
    {
        Tranzactie tr(t.bd());
        t.bd().Execute(QStringLiteral("UPDATE ActeIesiri SET FacturaID = 6 WHERE ActID = 1"));
        t.bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID) VALUES (6)"));
        EXPECT_NO_THROW(tr.Confirma());
    }
    // Once deferred, a second run changes nothing.
    const QString dupa = Structura(t.bd());
    ASSERT_TRUE(ActualizeazaStructuraBD(t.bd()));
    EXPECT_EQ(Structura(t.bd()), dupa);
}

// A database made before the stock indexes gets them once, as the shipped schema has
// them; one whose table lacks a column gets none and no complaint.
TEST(ActualizareBD, TheStockIndexesAreAddedOnceWhereTheirColumnsAre)
{
    BazaTest t;
    DialoguriScriptate dlg;
    const QString livrata = Structura(t.bd());
    t.bd().Execute(QStringLiteral("DROP INDEX ix_PunctPublicatie_Stoc"));
    t.bd().Execute(QStringLiteral("DROP INDEX ix_ReturIesiri_Stoc"));
    t.bd().Execute(QStringLiteral("DROP INDEX ix_ReturIesiriArhiva_Editie"));
    t.bd().Execute(QStringLiteral("DROP INDEX ix_DetaliiPublicatieArhiva_Editie"));
    ASSERT_TRUE(ActualizeazaStructuraBD(t.bd()));
    EXPECT_TRUE(dlg.Mesaje.empty());
    // The same definitions as a new database's (the text of the statement aside).
    auto coloane = [&](const char *ix) {
        QStringList l;
        Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {QString::fromLatin1(ix)});
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Text(QStringLiteral("name"));
        return l.join(u',');
    };
    EXPECT_EQ(coloane("ix_PunctPublicatie_Stoc"), QStringLiteral("PublicatieID,Nr,Nr2,Cantitate"));
    EXPECT_EQ(coloane("ix_ReturIesiri_Stoc"), QStringLiteral("PublicatieID,Nr,Nr2,CantitateRetur"));
    EXPECT_EQ(coloane("ix_ReturIesiriArhiva_Editie"), QStringLiteral("PublicatieID,Nr,Nr2"));
    EXPECT_EQ(coloane("ix_DetaliiPublicatieArhiva_Editie"), QStringLiteral("PublicatieID,Nr,Nr2"));
    const QString dupa = Structura(t.bd());
    ASSERT_TRUE(ActualizeazaStructuraBD(t.bd()));
    EXPECT_EQ(Structura(t.bd()), dupa);
    EXPECT_EQ(livrata.count(QStringLiteral("CREATE INDEX")), dupa.count(QStringLiteral("CREATE INDEX")));

    BazaTest veche(QString::fromLatin1(BazaVeche) + QStringLiteral("CREATE TABLE ReturIesiri (ReturID INTEGER PRIMARY KEY, PublicatieID INTEGER);"));
    ASSERT_TRUE(ActualizeazaStructuraBD(veche.bd()));
    EXPECT_TRUE(VarText(veche.bd().Scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE '%_Stoc'"))).isEmpty());
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'|').toStdString();
}

// A step the rows block (a note naming an invoice that is not there) is found by a
// read: no start copies the notes' table only to undo the copy. The second start below
// runs on a file that takes no write: a rebuild would fail there as read-only.
TEST(ActualizareBD, ABlockedRelationIsFoundByAReadAndNoStartRebuildsTheTable)
{
    struct Caz {
        const char *nume;
        QString schema;
        QString faraVerificare;  // written while the engine checks no relation
        QString refuz;
    } cazuri[] = {
        {"the relation missing",
         QString::fromLatin1(BazaVeche) + QStringLiteral("ALTER TABLE ActeIesiri ADD COLUMN FacturaID INTEGER; "
                                                         "INSERT INTO ActeIesiri VALUES (2, 'AE', 11, 3, NULL); "
                                                         "UPDATE ActeIesiri SET FacturaID = 42 WHERE ActID = 1;"),
         {},
         QStringLiteral("Relatia FacturiIesiriActeIesiri nu a putut fi creata. \n3201Exista inregistrari in ActeIesiri care nu "
                        "au inregistrarea corespunzatoare in tabela legata (randul 1: FacturaID = 42, care nu exista in "
                        "FacturiIesiri).BazaDate")},
        {"an earlier build's relation, checked at each statement, with a note written while it was not checked",
         QString::fromLatin1(BazaVeche) + QStringLiteral(R"(
            CREATE TABLE FacturiIesiri (FacturaID INTEGER PRIMARY KEY);
            DROP INDEX ix_ActeIesiri_PunctID;
            DROP TABLE ActeIesiri;
            CREATE TABLE ActeIesiri (ActID INTEGER PRIMARY KEY, Serie TEXT, Numar INTEGER, PunctID INTEGER, FacturaID INTEGER,
              CONSTRAINT "FacturiIesiriActeIesiri" FOREIGN KEY ("FacturaID") REFERENCES "FacturiIesiri" ("FacturaID")
              ON UPDATE CASCADE ON DELETE CASCADE);
            INSERT INTO ActeIesiri VALUES (1, 'AE', 10, 3, NULL);
         )"),
         QStringLiteral("UPDATE ActeIesiri SET FacturaID = 42 WHERE ActID = 1"),
         QStringLiteral("Relatia FacturiIesiriActeIesiri nu a putut fi amanata la confirmare. \n3201Exista inregistrari in "
                        "ActeIesiri care nu au inregistrarea corespunzatoare in tabela legata (randul 1).BazaDate")},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        BazaTest t(c.schema);
        if (!c.faraVerificare.isEmpty()) {
            t.bd().Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
            t.bd().Execute(c.faraVerificare);
            t.bd().Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        }
        const qint64 note = VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM ActeIesiri")));
        DialoguriScriptate dlg;
        ASSERT_TRUE(ActualizeazaStructuraBD(t.bd()));
        EXPECT_EQ(dlg.TexteMesaje(), QStringList{c.refuz});
        const QString structura = Structura(t.bd());

        dlg.Mesaje.clear();
        t.bd().Execute(QStringLiteral("PRAGMA query_only = ON"));
        EXPECT_FALSE(AsiguraPasiiAmanabili(t.bd()));
        EXPECT_EQ(dlg.TexteMesaje(), QStringList{c.refuz});
        t.bd().Execute(QStringLiteral("PRAGMA query_only = OFF"));
        EXPECT_EQ(Structura(t.bd()), structura);
        EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT FacturaID FROM ActeIesiri WHERE ActID = 1"))), 42);

        // Once the note names an invoice that is there, the next start makes the relation.
        t.bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID) VALUES (42)"));
        dlg.Mesaje.clear();
        EXPECT_TRUE(AsiguraPasiiAmanabili(t.bd()));
        EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'|').toStdString();
        EXPECT_TRUE(ActualizareBD::RelatieExista(t.bd(), QStringLiteral("FacturiIesiriActeIesiri")));
        EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM ActeIesiri"))), note);
    }
}
