// The stored stock of the issues is kept by the file itself: rows of the four tables
// written by any statement, on any connection, move it; the start-up gives an older
// file the triggers and makes its stock again.
#include "foundation/ActualizareBD.h"
#include "foundation/BazaDate.h"
#include "foundation/DateInchise.h"
#include "foundation/PretFacturat.h"
#include "foundation/StocPublicatii.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/StocVerificat.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A connection of its own, with the engine's defaults, as the sqlite3 shell opens one.
class Consola {
public:
    explicit Consola(const QString &cale) { sqlite3_open_v2(cale.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr); }
    ~Consola() { sqlite3_close(m_db); }
    // Empty when the statements ran; else the engine's message.
    std::string Ruleaza(const char *sql)
    {
        char *eroare = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &eroare) == SQLITE_OK) return {};
        std::string m = eroare ? eroare : "?";
        sqlite3_free(eroare);
        return m;
    }

private:
    sqlite3 *m_db = nullptr;
};

qint64 Linii(BazaDate &bd, qint64 publicatie, qint64 nr, const QString &nr2 = QStringLiteral(""))
{
    return VarLong(bd.Scalar(QStringLiteral("SELECT NrIntrari FROM StocPublicatii WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ?"),
                             {publicatie, nr, nr2}));
}

// The progress the start-up shows.
class DialoguriCuProgres : public DialoguriScriptate {
public:
    void Progres(const QString &text, int pas, int pasi) override { Pasi << QStringLiteral("%1 %2/%3").arg(text).arg(pas).arg(pasi); }
    QStringList Pasi;
};

} // namespace

// Each statement, typed as in the shell, on a connection that is not the program's:
// the stored stock of every issue it touches follows, and agrees with the rows.
TEST(StocPublicatii, EveryPlainStatementKeepsTheStoredStock)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    Consola sh(t.CaleFisier());
    struct Pas {
        const char *sql;
        qint64 publicatie, nr;
        const char *nr2;
        qint64 stoc, linii;  // the issue's stored figures after the statement
    };
    const Pas pasi[] = {
        // A receipt line, a second one with Nr2 left Null (the same issue as '').
        {"INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 1, 10, '', 50)", 1, 10, "", 50, 1},
        {"INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, CantitateSuma) VALUES (2, 1, 10, 20)", 1, 10, "", 70, 2},
        // A delivery line, a point's return, a return to the supplier.
        {"INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (1, 1, 10, '', 3, 12)", 1, 10, "", 58, 2},
        {"INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) VALUES (1, 1, 10, '', 3, 5)", 1, 10, "", 63, 2},
        {"INSERT INTO ReturIntrari (PublicatieID, Nr, Nr2, FurnizorID, CantitateRetur) VALUES (1, 10, '', 1, 4)", 1, 10, "", 59, 2},
        // A receipt line marked returned: its copies sent back leave the stock; unmarked, they come back.
        {"UPDATE DetaliiPublicatie SET Returnat = 1, CantitateReturSuma = 6 WHERE IntrariID = 1", 1, 10, "", 53, 2},
        {"UPDATE DetaliiPublicatie SET CantitateReturSuma = 8 WHERE IntrariID = 1", 1, 10, "", 51, 2},
        {"UPDATE DetaliiPublicatie SET Returnat = 0 WHERE IntrariID = 1", 1, 10, "", 59, 2},
        // Quantities changed in place.
        {"UPDATE PunctPublicatie SET Cantitate = 2 WHERE ID = 1", 1, 10, "", 69, 2},
        {"UPDATE ReturIesiri SET CantitateRetur = 0 WHERE ReturID = 1", 1, 10, "", 64, 2},
        {"UPDATE PunctPublicatie SET Cantitate = NULL WHERE ID = 1", 1, 10, "", 66, 2},
        {"UPDATE PunctPublicatie SET Cantitate = 2 WHERE ID = 1", 1, 10, "", 64, 2},
        {"UPDATE ReturIntrari SET CantitateRetur = CantitateRetur + 1", 1, 10, "", 63, 2},
        // The issue key changed: the copies (and a receipt line's count) move to the new issue.
        {"UPDATE PunctPublicatie SET Nr = 11 WHERE ID = 1", 1, 11, "", -2, 0},
        {"UPDATE DetaliiPublicatie SET Nr2 = 'b', CantitateSuma = 30 WHERE IntrariID = 2", 1, 10, "b", 30, 1},
        {"UPDATE ReturIesiri SET PublicatieID = 2, CantitateRetur = 7 WHERE ReturID = 1", 2, 10, "", 7, 0},
        {"UPDATE ReturIntrari SET Nr = 11, Nr2 = NULL", 1, 11, "", -7, 0},
        // Many rows in one statement.
        {"INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) "
         "SELECT ID + 1, PublicatieID, Nr, Nr2, PunctID + 1, Cantitate * 3 FROM PunctPublicatie",
         1, 11, "", -13, 0},
        {"UPDATE PunctPublicatie SET Nr = 10", 1, 10, "", 50 - 8, 1},
        // Deletes.
        {"DELETE FROM PunctPublicatie WHERE ID = 2", 1, 10, "", 48, 1},
        {"DELETE FROM DetaliiPublicatie WHERE IntrariID = 1", 1, 10, "", -2, 0},
        {"DELETE FROM DetaliiPublicatie", 1, 10, "b", 0, 0},
        {"DELETE FROM ReturIesiri", 2, 10, "", 0, 0},
    };
    for (const Pas &p : pasi) {
        SCOPED_TRACE(p.sql);
        ASSERT_EQ(sh.Ruleaza(p.sql), "");
        const QString nr2 = QString::fromLatin1(p.nr2);
        EXPECT_EQ(StocPastrat(bd, p.publicatie, p.nr, nr2), p.stoc);
        EXPECT_EQ(Linii(bd, p.publicatie, p.nr, nr2), p.linii);
        EXPECT_TRUE(StocLaZi(bd));
    }
}

// What does not reach the file does not reach the stock: a statement the engine refuses
// half-way, a transaction rolled back. A write that moves no copy writes no stock row.
TEST(StocPublicatii, OnlyWhatReachesTheFileMovesTheStock)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    Consola sh(t.CaleFisier());
    ASSERT_EQ(sh.Ruleaza("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma, Data, Pret) "
                         "VALUES (1, 1, 10, '', 50, '2027-02-01', 2)"),
              "");
    // The second row's key is taken: neither row stays, nor its copies.
    EXPECT_NE(sh.Ruleaza("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) "
                         "VALUES (2, 1, 10, '', 5), (1, 1, 10, '', 7)"),
              "");
    EXPECT_EQ(StocPastrat(bd, 1, 10), 50);
    ASSERT_EQ(sh.Ruleaza("BEGIN; INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (1, 1, 10, '', 3, 9); "
                         "ROLLBACK;"),
              "");
    EXPECT_EQ(StocPastrat(bd, 1, 10), 50);
    {
        Tranzactie tr(bd);
        bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET CantitateSuma = 1"));
        EXPECT_EQ(StocPastrat(bd, 1, 10), 1);
    }
    EXPECT_EQ(StocPastrat(bd, 1, 10), 50);

    // Columns that move no copy (dates, prices, notes), a line without copies: no stock row written.
    const qint64 inainte = VarLong(bd.Scalar(QStringLiteral("SELECT total_changes()")));
    bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Data = '2027-02-02', Pret = 3, NIRID = 4"));
    bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET CantitateSuma = 50"));
    bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) VALUES (5, 1, 12, '', 3, 4)"));
    EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT total_changes()"))) - inainte, 3);
    EXPECT_TRUE(bd.Scalar(QStringLiteral("SELECT 1 FROM StocPublicatii WHERE Nr = 12")).isNull());
    EXPECT_TRUE(StocLaZi(bd));
}

// A new file holds the very triggers the start-up would make: the stock's (four per
// table and the two that note a stock below zero) and the invoiced prices'.
TEST(StocPublicatii, TheShippedSchemaHoldsTheTriggersOfTheUpgrade)
{
    BazaTest t;
    EXPECT_TRUE(StocPublicatii::AreDeclansatoarele(t.bd()));
    EXPECT_TRUE(PretFacturat::AreDeclansatoarele(t.bd()));
    EXPECT_TRUE(DateInchise::AreDeclansatoarele(t.bd()));
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'"))), 16 + 2 + 3 + 17);
    DialoguriCuProgres dlg;
    EXPECT_FALSE(StocPublicatii::Pregateste(t.bd(), false));
    EXPECT_FALSE(PretFacturat::Pregateste(t.bd()));
    EXPECT_FALSE(DateInchise::Pregateste(t.bd()));
    EXPECT_TRUE(dlg.Pasi.isEmpty());
}

// A file an earlier build kept: no triggers, its stock behind the rows (a line written
// by hand). The start-up gives it the triggers and makes the stock again, showing its
// progress; from then on a plain statement keeps it.
TEST(StocPublicatii, TheStartUpGivesAnOlderFileTheTriggersAndMakesItsStockAgain)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    FaraDeclansatoareStoc(bd);
    bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 4, 7, '', 12)"));
    ASSERT_FALSE(StocLaZi(bd));
    DialoguriCuProgres dlg;
    ASSERT_TRUE(ActualizeazaStructuraBD(bd));
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(StocPublicatii::AreDeclansatoarele(bd));
    EXPECT_TRUE(StocLaZi(bd));
    const QString text = QStringLiteral("Se calculeaza stocul publicatiilor...");
    ASSERT_FALSE(dlg.Pasi.isEmpty());
    EXPECT_EQ(dlg.Pasi.first(), text + QStringLiteral(" 0/5"));
    EXPECT_EQ(dlg.Pasi.last(), text + QStringLiteral(" 5/5"));
    Consola(t.CaleFisier()).Ruleaza("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (1, 4, 7, '', 2, 5)");
    EXPECT_EQ(StocPastrat(bd, 4, 7), 7);

    // Triggers of another build (one changed, one more of the kind) are replaced by these.
    bd.Execute(QStringLiteral("DROP TRIGGER StocPublicatii_PunctPublicatie_Adaugare"));
    bd.Execute(QStringLiteral("CREATE TRIGGER StocPublicatii_PunctPublicatie_Adaugare AFTER INSERT ON PunctPublicatie "
                              "BEGIN UPDATE StocPublicatii SET Stoc = Stoc - 2 * NEW.Cantitate WHERE PublicatieID = NEW.PublicatieID; END"));
    bd.Execute(QStringLiteral("CREATE TRIGGER StocPublicatii_Vechi AFTER DELETE ON ReturIntrari BEGIN DELETE FROM StocPublicatii; END"));
    bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (2, 4, 7, '', 3, 1)"));
    ASSERT_FALSE(StocLaZi(bd));
    dlg.Pasi.clear();
    ASSERT_TRUE(ActualizeazaStructuraBD(bd));
    EXPECT_TRUE(StocPublicatii::AreDeclansatoarele(bd));
    EXPECT_TRUE(StocLaZi(bd));
    EXPECT_FALSE(dlg.Pasi.isEmpty());
    EXPECT_EQ(StocPastrat(bd, 4, 7), 6);
}

// A file last opened by another build (its recorded schema version is not this one's)
// may hold a stock that build kept its own way: it is made again. The same build's file
// is left as it is, with no progress shown.
TEST(StocPublicatii, AFileLastOpenedByAnotherBuildHasItsStockMadeAgain)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    const qint32 versiune = VersiuneSchema(SchemaLivrata());
    bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 4, 7, '', 12)"));
    // What an earlier build's own keeping adds on top of the triggers'.
    bd.Execute(QStringLiteral("UPDATE StocPublicatii SET Stoc = Stoc + 12"));
    InregistreazaVersiunea(bd, versiune);
    DialoguriCuProgres dlg;
    ASSERT_TRUE(ActualizeazaStructuraBD(bd, versiune));
    EXPECT_TRUE(dlg.Pasi.isEmpty());
    EXPECT_EQ(StocPastrat(bd, 4, 7), 24);

    InregistreazaVersiunea(bd, versiune ^ 1);
    ASSERT_TRUE(ActualizeazaStructuraBD(bd, versiune));
    EXPECT_FALSE(dlg.Pasi.isEmpty());
    EXPECT_TRUE(StocLaZi(bd));
    EXPECT_EQ(StocPastrat(bd, 4, 7), 12);
}

// "Refacere stoc" puts back triggers dropped by hand, so the stock it made is kept.
TEST(StocPublicatii, MakingTheStockAgainPutsBackMissingTriggers)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    FaraDeclansatoareStoc(bd);
    bd.Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) VALUES (1, 4, 7, '', 2, 3)"));
    EXPECT_EQ(StocPublicatii::Reconstruieste(bd), 1);
    EXPECT_TRUE(StocPublicatii::AreDeclansatoarele(bd));
    bd.Execute(QStringLiteral("UPDATE ReturIesiri SET CantitateRetur = 5"));
    EXPECT_EQ(StocPastrat(bd, 4, 7), 5);
    EXPECT_EQ(StocPublicatii::Reconstruieste(bd), 0);
}

// An older file's line whose issue number is a text ("12a") is its own issue, beside
// issue 12: the triggers, "Refacere stoc" and the start-up key it alike, so making the
// stock again moves nothing and the line's delete leaves no copies behind.
TEST(StocPublicatii, AnIssueNumberStoredAsTextIsOneKeyEverywhere)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES "
                              "(1, 4, '12a', '', 10), (2, 4, 12, '', 3)"));
    bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PunctID, PublicatieID, Nr, Nr2, Cantitate) VALUES (1, 2, 4, '12a', '', 4)"));
    auto stoc = [&](const QVariant &nr) {
        return VarLong(bd.Scalar(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = 4 AND Nr = ? AND Nr2 = ''"), {nr}));
    };
    ASSERT_EQ(stoc(QStringLiteral("12a")), 6);
    ASSERT_EQ(stoc(12), 3);
    EXPECT_TRUE(StocLaZi(bd));
    EXPECT_EQ(StocPublicatii::Reconstruieste(bd), 0);
    EXPECT_TRUE(StocPublicatii::Pregateste(bd, true));
    EXPECT_EQ(stoc(QStringLiteral("12a")), 6);
    EXPECT_EQ(stoc(12), 3);

    // The stock as an earlier build kept it, under the number's value: the remake says so and puts it right.
    bd.Execute(QStringLiteral("UPDATE StocPublicatii SET Nr = 0 WHERE Nr = '12a'"));
    EXPECT_EQ(StocPublicatii::Reconstruieste(bd), 2);
    EXPECT_EQ(stoc(QStringLiteral("12a")), 6);

    bd.Execute(QStringLiteral("DELETE FROM PunctPublicatie"));
    bd.Execute(QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID = 1"));
    EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM StocPublicatii WHERE Stoc <> 0 OR NrIntrari <> 0"))), 1);
    EXPECT_EQ(stoc(12), 3);
    EXPECT_TRUE(StocLaZi(bd));
    EXPECT_EQ(StocPublicatii::Reconstruieste(bd), 0);
}

// Each issue keeps the key of its first receipt line that names a publication (the
// line "Adauga din Stoc" prices it by): a line with a smaller key takes the place; when
// the first one is deleted or moved to another issue the next one takes it, an empty
// Nr or Nr2 counted as 0 or the empty text, as the stock keys them.
TEST(StocPublicatii, EachIssueKeepsItsFirstReceiptLine)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    Consola sh(t.CaleFisier());
    auto prima = [&](qint64 publicatie, qint64 nr, const char *nr2) {
        return bd.Scalar(QStringLiteral("SELECT PrimaIntrare FROM StocPublicatii WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ?"),
                         {publicatie, nr, QString::fromLatin1(nr2)});
    };
    struct Pas {
        const char *sql;
        qint64 publicatie, nr;
        const char *nr2;
        qint64 prima; // 0: none
    };
    const Pas pasi[] = {
        {"INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (20, 1, 10, '', 5)", 1, 10, "", 20},
        // Keys given out of order, an empty Nr2 and a line of the same issue by Null.
        {"INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (30, 1, 10, NULL, 5), (15, 1, 10, NULL, 1)",
         1, 10, "", 15},
        // A line without a publication is nobody's first line.
        {"INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (5, NULL, 10, '', 2)", 0, 10, "", 0},
        {"DELETE FROM DetaliiPublicatie WHERE IntrariID = 15", 1, 10, "", 20},
        {"DELETE FROM DetaliiPublicatie WHERE IntrariID = 30", 1, 10, "", 20},
        // Moved to another issue: the old one takes its next line, the new one the moved line when smaller.
        {"INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (40, 1, 11, '', 1), (25, 1, 10, '', 1)",
         1, 11, "", 40},
        {"UPDATE DetaliiPublicatie SET Nr = 11 WHERE IntrariID = 20", 1, 11, "", 20},
        {"SELECT 1", 1, 10, "", 25},
        // An empty Nr is issue 0: its lines by Null and by 0 alike.
        {"INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (50, 2, NULL, NULL, 1), (60, 2, 0, '', 1)",
         2, 0, "", 50},
        {"DELETE FROM DetaliiPublicatie WHERE IntrariID = 50", 2, 0, "", 60},
        {"INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (55, 2, NULL, '', 1)", 2, 0, "", 55},
        {"UPDATE DetaliiPublicatie SET PublicatieID = 3 WHERE IntrariID = 55", 2, 0, "", 60},
        // Copies changed in place move no first line; the last line gone leaves none.
        {"UPDATE DetaliiPublicatie SET CantitateSuma = 9 WHERE IntrariID = 60", 2, 0, "", 60},
        {"DELETE FROM DetaliiPublicatie WHERE PublicatieID = 2", 2, 0, "", 0},
    };
    for (const Pas &p : pasi) {
        SCOPED_TRACE(p.sql);
        ASSERT_EQ(sh.Ruleaza(p.sql), "");
        const QVariant v = prima(p.publicatie, p.nr, p.nr2);
        if (p.prima) EXPECT_EQ(VarLong(v), p.prima);
        else EXPECT_TRUE(v.isNull()) << VarLong(v);
        EXPECT_TRUE(StocLaZi(bd));
    }
    EXPECT_EQ(StocPublicatii::Reconstruieste(bd), 0);
}

// A file whose stock an earlier build made has no first lines: the start-up adds the
// column, makes the stock list's index again with it and fills it from the rows.
TEST(StocPublicatii, TheStartUpGivesAnOlderStockItsFirstReceiptLines)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (7, 4, 7, '', 12), "
                              "(3, 4, 7, NULL, 1)"));
    FaraDeclansatoareStoc(bd);
    bd.Execute(QStringLiteral("DROP TABLE StocPublicatii"));
    bd.Execute(QStringLiteral("CREATE TABLE StocPublicatii (PublicatieID INTEGER NOT NULL, Nr INTEGER NOT NULL, Nr2 TEXT NOT NULL DEFAULT '', "
                              "NrIntrari INTEGER NOT NULL DEFAULT 0, Stoc INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (PublicatieID, Nr, Nr2))"));
    bd.Execute(QStringLiteral("CREATE INDEX ix_StocPublicatii_Nenul ON StocPublicatii (PublicatieID, Nr, Nr2, Stoc) WHERE Stoc <> 0 AND NrIntrari > 0"));
    bd.Execute(QStringLiteral("INSERT INTO StocPublicatii (PublicatieID, Nr, Nr2, NrIntrari, Stoc) VALUES (4, 7, '', 2, 13)"));
    // Not refused before the upgrade: the missing column is the upgrade's to add.
    EXPECT_EQ(VerificaBazaProgramului(bd, SchemaLivrata()), QString());
    DialoguriCuProgres dlg;
    ASSERT_TRUE(ActualizeazaStructuraBD(bd));
    EXPECT_TRUE(StocPublicatii::AreDeclansatoarele(bd));
    EXPECT_TRUE(StocLaZi(bd));
    EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT PrimaIntrare FROM StocPublicatii WHERE PublicatieID = 4 AND Nr = 7"))), 3);
    EXPECT_TRUE(VarText(bd.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'ix_StocPublicatii_Nenul'")))
                    .contains(QStringLiteral("PrimaIntrare")));
    EXPECT_FALSE(StocPublicatii::Pregateste(bd, false));
}

namespace {

// Gazeta 7 received 10, given out 4 (stock 6); Revista 5 with an older file's stock of -4.
class StocNegativ : public ::testing::Test {
protected:
    StocNegativ()
    {
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (1, 'Gazeta', 1), (2, 'Revista', 1)");
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 1, 7, '', 10)");
        Executa("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (1, 1, 7, '', 3, 4)");
        FisierVechiStocNegativ vechi(bd());
        Executa("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (2, 2, 5, '', 3, 4)");
    }
    BazaDate &bd() { return t.bd(); }
    void Executa(const char *sql) { bd().Execute(QString::fromLatin1(sql)); }
    BazaTest t;
};

} // namespace

// What one save (one transaction) leaves: never an issue below zero, nor one already
// below zero lower than it stood; midway it may pass below. A refused save is undone
// whole and names each issue short with the copies it lacks.
TEST_F(StocNegativ, ASaveLeavesNoIssueBelowZeroNorLowerThanItStood)
{
    struct Caz {
        const char *nume;
        std::vector<const char *> scrieri;
        QString refuz;  // empty: the save goes
        qint64 gazeta, revista;  // the stocks after
    };
    const std::vector<Caz> cazuri = {
        {"given out beyond the stock", {"UPDATE PunctPublicatie SET Cantitate = 12 WHERE ID = 1"},
         QStringLiteral("Stocul publicatiei Gazeta nr. 7 ar ramane negativ: lipsesc 2 exemplare."), 6, -4},
        {"a receipt line taken away", {"DELETE FROM DetaliiPublicatie WHERE IntrariID = 1"},
         QStringLiteral("Stocul publicatiei Gazeta nr. 7 ar ramane negativ: lipsesc 4 exemplare."), 6, -4},
        {"below zero midway, not at the end",
         {"UPDATE PunctPublicatie SET Cantitate = 12 WHERE ID = 1",
          "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (2, 1, 7, '', 2)"},
         {}, 0, -4},
        {"an issue held below zero raised", {"UPDATE PunctPublicatie SET Cantitate = 1 WHERE ID = 2"}, {}, 6, -1},
        {"the same lowered", {"UPDATE PunctPublicatie SET Cantitate = 5 WHERE ID = 2"},
         QStringLiteral("Stocul publicatiei Revista nr. 5 ar ramane negativ: lipseste 1 exemplar."), 6, -4},
        {"the same raised, then lowered to no less than it stood",
         {"UPDATE PunctPublicatie SET Cantitate = 0 WHERE ID = 2", "UPDATE PunctPublicatie SET Cantitate = 3 WHERE ID = 2"}, {}, 6, -3},
        {"two issues short, both named",
         {"UPDATE PunctPublicatie SET Cantitate = 11 WHERE ID = 1", "UPDATE PunctPublicatie SET Cantitate = 7 WHERE ID = 2"},
         QStringLiteral("Stocul publicatiei Gazeta nr. 7 ar ramane negativ: lipseste 1 exemplar.\r\n"
                        "Stocul publicatiei Revista nr. 5 ar ramane negativ: lipsesc 3 exemplare."),
         6, -4},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        QString refuz;
        try {
            Tranzactie tr(bd());
            for (const char *s : c.scrieri) Executa(s);
            tr.Confirma();
        } catch (const DbEroare &e) {
            EXPECT_EQ(e.Numar, ErrBd::StocNegativ);
            refuz = e.Descriere;
        }
        EXPECT_EQ(refuz, c.refuz);
        EXPECT_EQ(bd().TransactionDepth(), 0);
        EXPECT_EQ(StocPastrat(bd(), 1, 7), c.gazeta);
        EXPECT_EQ(StocPastrat(bd(), 2, 5), c.revista);
        EXPECT_TRUE(StocLaZi(bd()));
        EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM StocNegativ"))), 0);
        // Back to the fixture's stocks for the next case.
        FisierVechiStocNegativ vechi(bd());
        Executa("DELETE FROM DetaliiPublicatie WHERE IntrariID = 2");
        Executa("UPDATE PunctPublicatie SET Cantitate = 4");
    }
}

// A statement outside a transaction, the program's or the shell's with relations
// enforced, is refused by the engine itself; a writer that does not enforce them leaves
// its note behind, which blocks no later save and hides none of its shortfalls.
TEST_F(StocNegativ, OutsideASaveTheFileRefusesAndAnotherWritersNoteBlocksNothing)
{
    try {
        Executa("UPDATE PunctPublicatie SET Cantitate = 12 WHERE ID = 1");
        FAIL() << "written";
    } catch (const DbEroare &e) {
        EXPECT_EQ(e.Numar, SQLITE_CONSTRAINT_FOREIGNKEY);
    }
    EXPECT_EQ(StocPastrat(bd(), 1, 7), 6);
    Consola sh(t.CaleFisier());
    EXPECT_EQ(sh.Ruleaza("PRAGMA foreign_keys = ON; UPDATE PunctPublicatie SET Cantitate = 12 WHERE ID = 1"),
              "FOREIGN KEY constraint failed");
    EXPECT_EQ(StocPastrat(bd(), 1, 7), 6);

    // Another writer's note: Gazeta given out beyond its stock, left noted as short.
    Consola fara(t.CaleFisier());
    ASSERT_EQ(fara.Ruleaza("UPDATE PunctPublicatie SET Cantitate = 12 WHERE ID = 1"), "");
    ASSERT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM StocNegativ WHERE Lipsa IS NOT NULL"))), 1);
    {
        Tranzactie tr(bd());
        Executa("UPDATE PunctPublicatie SET Cantitate = 3 WHERE ID = 2");
        tr.Confirma();
    }
    EXPECT_EQ(StocPastrat(bd(), 2, 5), -3);
    // Its own shortfall is still seen, beside the note another writer left.
    ASSERT_EQ(fara.Ruleaza("UPDATE PunctPublicatie SET Cantitate = 13 WHERE ID = 1"), "");
    EXPECT_THROW(
        {
            Tranzactie tr(bd());
            Executa("UPDATE PunctPublicatie SET Cantitate = 5 WHERE ID = 2");
            Executa("UPDATE DetaliiPublicatie SET CantitateSuma = 11 WHERE IntrariID = 1");
            tr.Confirma();
        },
        DbEroare);
    EXPECT_EQ(StocPastrat(bd(), 2, 5), -3);
}

// "Refacere stoc" and the start-up make the stock from rows that hold an issue below
// zero: the rows are the file's, no write of theirs.
TEST_F(StocNegativ, TheStockMadeFromRowsBelowZeroIsNoWritesDoing)
{
    EXPECT_EQ(StocPublicatii::Reconstruieste(bd()), 0);
    EXPECT_TRUE(StocPublicatii::Pregateste(bd(), true));
    EXPECT_EQ(StocPastrat(bd(), 2, 5), -4);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM StocNegativ"))), 0);
}
