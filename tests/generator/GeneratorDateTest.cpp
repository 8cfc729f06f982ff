// The test-data generator: a tiny database made by it opens in the program's data
// layer, holds rows that agree with each other as the program writes them, is the
// same for the same seed, and lets the program distribute the receipt it leaves open.
#include "tools/GeneratorDate.h"

#include "distribution/FoaieGrid.h"
#include "distribution/frmDesfasurator.h"
#include "distribution/StocDesfasurator.h"
#include "foundation/ActualizareBD.h"
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/StocPublicatii.h"
#include "platform/Grid.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/StocVerificat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The small database used throughout these tests. Its counts come back as literals below: 40 days,
// 20 lines on the open receipt and 8 points on route 1 are asserted by number, so a change here
// must be made there too. Only the seed is a parameter, so two databases made from it can differ
// for no other reason.
GeneratorDate::Optiuni Mica(quint32 samanta = 7)
{
    GeneratorDate::Optiuni o;
    o.Samanta = samanta;
    o.Zile = 40;  // crosses a month: one round of invoices
    o.Trasee = 2;
    o.Puncte = 8;
    o.PuncteAlteTrasee = 1;
    o.Furnizori = 4;
    o.Publicatii = 60;
    o.LiniiReceptieDeschisa = 20;
    return o;
}

// Runs a query that yields a single number. The text goes through fromLatin1, so the SQL must stay
// within Latin-1.
qint64 Numar(BazaDate &bd, const char *sql) { return VarLong(bd.Scalar(QString::fromLatin1(sql))); }

// gtest builds a new fixture for each test, so each one gets its own freshly generated file. That
// matters because the distribution test writes to its database.
class GeneratorDateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp and skips the test body, while TearDown still runs;
        // clearing the current database is harmless then, with none opened yet.
        ASSERT_TRUE(dir.isValid());
        cale = dir.filePath(QStringLiteral("gen.db"));
        // The generator gets only a path and must have finished before the same file is opened as
        // a database below.
        rez = GeneratorDate::Genereaza(cale, Mica());
        bd = BazaDate::Deschide(cale);
        // The current database is a bare pointer; ownership stays with bd. The distribution test
        // hands its window no database of its own.
        BazaDate::SetCurenta(bd.get());
    }
    // Runs while bd is still alive, so the global pointer is cleared before the object it points
    // to is destroyed.
    void TearDown() override { BazaDate::SetCurenta(nullptr); }

    // Declared first so that it is destroyed last: members go in reverse order, so bd is released
    // before the directory and the file in it are removed.
    QTemporaryDir dir;
    QString cale;
    GeneratorDate::Rezultat rez;
    std::unique_ptr<BazaDate> bd;
};

} // namespace

// Checks the generated rows by queries rather than against stored values, so it does not depend on
// which rows the seed happens to produce.
TEST_F(GeneratorDateTest, RowsAgreeWithEachOtherAsTheProgramWritesThem)
{
    BazaDate &b = *bd;
    EXPECT_TRUE(VerificaBazaProgramului(b, SchemaLivrata()).isEmpty());
    EXPECT_EQ(rez.Zile, 40);
    // These lower bounds give the rules below something to work on: a query that counts offending
    // rows also gives 0 on an empty table.
    EXPECT_GT(rez.LiniiLivrare, 0);
    EXPECT_GT(rez.ReturPuncte, 0);
    // Any 40 consecutive days contain the end of a month, since no month is longer than 31 days,
    // so at least one invoice is expected.
    EXPECT_GT(rez.Facturi, 0);
    EXPECT_EQ(Numar(b, "SELECT COUNT(*) FROM PunctPublicatie"), rez.LiniiLivrare);

    struct Verificare {
        const char *ce;
        const char *sql;  // counts the rows that break the rule
    };
    // Each query must give 0. For numbering, one test is not enough: 1, 2, 4 fails because the
    // maximum 4 is not the count 3, but 1, 3, 3 passes that and is caught only by counting
    // distinct values. Where a partner row may be missing, the query uses LEFT JOIN with IS NULL:
    // an inner join would drop the orphan, and a comparison with NULL is not true, so it would go
    // uncounted. Invoice totals are compared within 0.001 because they are floating-point sums.
    const Verificare reguli[] = {
        {"keys of the lines run 1..n", "SELECT MAX(ID) - COUNT(*) FROM PunctPublicatie"},
        {"line keys unique", "SELECT COUNT(*) - COUNT(DISTINCT ID) FROM PunctPublicatie"},
        {"keys of the receipt lines run 1..n", "SELECT MAX(IntrariID) - COUNT(*) FROM DetaliiPublicatie"},
        {"notes of each kind numbered 1..n without gaps",
         "SELECT COUNT(*) FROM (SELECT TipActID FROM ActeIesiri GROUP BY TipActID "
         "HAVING MIN(Numar) <> 1 OR MAX(Numar) <> COUNT(*) OR COUNT(DISTINCT Numar) <> COUNT(*))"},
        {"the range gives the next number of the notes",
         "SELECT COUNT(*) FROM PlajaNrActe p WHERE p.TipActID IN (3, 4) AND p.NrCurent <> "
         "1 + (SELECT IFNULL(MAX(Numar), 0) FROM ActeIesiri a WHERE a.TipActID = p.TipActID)"},
        {"goods-received notes numbered 1..n",
         "SELECT COUNT(*) FROM Niruri WHERE NrNIR > (SELECT COUNT(*) FROM Niruri) OR "
         "(SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 7) <> 1 + (SELECT COUNT(*) FROM Niruri)"},
        {"invoices numbered 1..n", "SELECT COUNT(*) FROM FacturiIesiri WHERE CAST(Numar AS INTEGER) <> FacturaID"},
        {"every line's note exists, on its sheet and point",
         "SELECT COUNT(*) FROM PunctPublicatie l LEFT JOIN ActeIesiri a ON a.ActID = l.ActID "
         "WHERE a.ActID IS NULL OR a.PunctID <> l.PunctID OR a.DesfasuratorID <> l.DesfasuratorID OR a.Data <> l.Data"},
        {"every note has lines", "SELECT COUNT(*) FROM ActeIesiri a WHERE NOT EXISTS (SELECT 1 FROM PunctPublicatie l WHERE l.ActID = a.ActID)"},
        {"every note's kind is its point's",
         "SELECT COUNT(*) FROM ActeIesiri a JOIN PuncteLucru p ON p.PunctID = a.PunctID JOIN TipPuncte t ON t.TipPunctID = p.Tip "
         "WHERE t.TipActID <> a.TipActID OR t.PrelDesfasurator = 0"},
        {"every line's sheet exists with its date and a route of its point",
         "SELECT COUNT(*) FROM PunctPublicatie l LEFT JOIN Desfasuratoare d ON d.DesfasuratorID = l.DesfasuratorID "
         "LEFT JOIN PuncteLucru p ON p.PunctID = l.PunctID WHERE d.DesfasuratorID IS NULL OR d.Data <> l.Data OR d.TraseuID <> p.TraseuID"},
        {"every line's issue was received that day at its price",
         "SELECT COUNT(*) FROM PunctPublicatie l WHERE NOT EXISTS (SELECT 1 FROM DetaliiPublicatie d WHERE d.PublicatieID = "
         "l.PublicatieID AND d.Nr = l.Nr AND d.Nr2 = l.Nr2 AND d.Data = l.Data AND d.Pret = l.Pret AND d.TVA = l.TVA)"},
        {"a sheet per receipt type, route and date", "SELECT COUNT(*) FROM (SELECT 1 FROM Desfasuratoare GROUP BY TipDesfID, "
                                                    "TraseuID, Data HAVING COUNT(*) > 1)"},
        {"every sheet has its receipt", "SELECT COUNT(*) FROM Desfasuratoare d WHERE NOT EXISTS (SELECT 1 FROM Receptii r "
                                        "WHERE r.TipDesfID = d.TipDesfID AND r.Data = d.Data)"},
        {"receipt lines carry their receipt's date",
         "SELECT COUNT(*) FROM DetaliiPublicatie d JOIN Receptii r ON r.ReceptieID = d.ReceptieID WHERE r.Data <> d.Data"},
        {"received lines are on a note of their supplier and date (all but the open receipt)",
         "SELECT COUNT(*) FROM DetaliiPublicatie d LEFT JOIN Niruri n ON n.NIRID = d.NIRID LEFT JOIN ActeIntrari a ON "
         "a.ActID = d.ActID WHERE d.ReceptieID <> (SELECT MAX(ReceptieID) FROM Receptii) AND (n.NIRID IS NULL OR "
         "a.FurnizorID <> d.FurnizorID OR n.ActID <> a.ActID OR n.DataNIR <> d.Data)"},
        {"returns cover lines marked for return",
         "SELECT COUNT(*) FROM RetPublic r LEFT JOIN PunctPublicatie l ON l.ID = r.ID LEFT JOIN ReturIesiri i ON "
         "i.ReturID = r.ReturID WHERE l.ID IS NULL OR i.ReturID IS NULL OR l.CerutLaRetur = 0 OR i.PunctID <> l.PunctID "
         "OR i.CantitateRetur > l.Cantitate OR i.DataCerere <> l.DataCerere"},
        {"every marked line has its return", "SELECT COUNT(*) FROM PunctPublicatie l WHERE l.CerutLaRetur <> 0 AND NOT EXISTS "
                                             "(SELECT 1 FROM RetPublic r WHERE r.ID = l.ID)"},
        {"the points' returns go back to the supplier, copy for copy",
         "SELECT COUNT(*) FROM (SELECT PublicatieID, Nr, SUM(CantitateRetur) s FROM ReturIesiri GROUP BY PublicatieID, Nr) p "
         "LEFT JOIN (SELECT PublicatieID, Nr, SUM(CantitateReturSuma) s FROM DetaliiPublicatie WHERE Returnat <> 0 "
         "GROUP BY PublicatieID, Nr) f "
         "ON f.PublicatieID = p.PublicatieID AND f.Nr = p.Nr WHERE f.s IS NULL OR f.s <> p.s"},
        {"invoiced notes name an invoice of their client",
         "SELECT COUNT(*) FROM ActeIesiri a LEFT JOIN FacturiIesiri f ON f.FacturaID = a.FacturaID WHERE (a.Facturat <> 0) <> "
         "(a.FacturaID IS NOT NULL) OR (a.FacturaID IS NOT NULL AND (f.FacturaID IS NULL OR f.PunctID <> a.PunctID))"},
        {"an invoice's total is its notes' value",
         "SELECT COUNT(*) FROM FacturiIesiri f WHERE ABS(f.ValTotala - (SELECT SUM(l.Cantitate * l.Pret) FROM ActeIesiri a "
         "JOIN PunctPublicatie l ON l.ActID = a.ActID WHERE a.FacturaID = f.FacturaID)) > 0.001"},
        {"every client with commission has its template for every line",
         "SELECT COUNT(*) FROM PunctPublicatie l JOIN PuncteLucru p ON p.PunctID = l.PunctID WHERE p.Tip IN (3, 5) AND NOT "
         "EXISTS (SELECT 1 FROM SablonCote s WHERE s.PunctID = l.PunctID AND s.PublicatieID = l.PublicatieID)"},
        {"no Null Nr2", "SELECT (SELECT COUNT(*) FROM PunctPublicatie WHERE Nr2 IS NULL) + "
                        "(SELECT COUNT(*) FROM DetaliiPublicatie WHERE Nr2 IS NULL)"},
    };
    // EXPECT rather than ASSERT, so one run reports each broken rule by its description instead of
    // stopping at the first.
    for (const Verificare &v : reguli) EXPECT_EQ(Numar(b, v.sql), 0) << v.ce;

    // Stock is never missing: nothing is given that was not received.
    for (const auto &p : Desfasurator::PublicatiiInStoc(b)) EXPECT_GT(p.Stoc, 0) << p.DenPublicatie.toStdString();
    // The stored stock is that of the rows, and kept from now on as in any file of the program.
    EXPECT_TRUE(StocLaZi(b));
    EXPECT_TRUE(StocPublicatii::AreDeclansatoarele(b));

    // The open receipt: the day after the last, its lines, no sheet yet.
    EXPECT_EQ(VarLong(b.Scalar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE ReceptieID = ?"), {rez.ReceptieDeschisa})),
              20);
    EXPECT_EQ(VarDate(b.Scalar(QStringLiteral("SELECT Data FROM Receptii WHERE ReceptieID = ?"), {rez.ReceptieDeschisa})),
              rez.DataDeschisa);
    // No sheet may exist on the open day or later; the distribution test relies on this, as it
    // makes the first one itself.
    EXPECT_EQ(VarLong(b.Scalar(QStringLiteral("SELECT COUNT(*) FROM Desfasuratoare WHERE Data >= ?"), {rez.DataDeschisa})), 0);
}

TEST_F(GeneratorDateTest, TheSameSeedMakesTheSameDatabaseAndAnotherSeedAnother)
{
    const char *amprenta = "SELECT (SELECT TOTAL(ID * Cantitate + PunctID * 7 + Nr) FROM PunctPublicatie) + "
                           "(SELECT TOTAL(IntrariID * CantitateSuma) FROM DetaliiPublicatie) + "
                           "(SELECT TOTAL(ReturID * CantitateRetur) FROM ReturIesiri)";
    const double prima = bd->Scalar(QString::fromLatin1(amprenta)).toDouble();
    // New names beside gen.db, because the generator refuses a path that already exists.
    const QString a2 = dir.filePath(QStringLiteral("a2.db")), b2 = dir.filePath(QStringLiteral("b2.db"));
    GeneratorDate::Genereaza(a2, Mica());
    GeneratorDate::Genereaza(b2, Mica(8));
    EXPECT_EQ(BazaDate::Deschide(a2)->Scalar(QString::fromLatin1(amprenta)).toDouble(), prima);
    EXPECT_NE(BazaDate::Deschide(b2)->Scalar(QString::fromLatin1(amprenta)).toDouble(), prima);
    // An existing file is never overwritten.
    EXPECT_THROW(GeneratorDate::Genereaza(a2, Mica()), std::runtime_error);
}

// Loads the open receipt into the distribution window and saves it, which shows that generated
// number ranges and rows can be carried on by the program itself.
TEST_F(GeneratorDateTest, TheProgramDistributesTheOpenReceiptWithTheNextNumbers)
{
    // Answers message boxes from a script and keeps their texts, which the assertions below print
    // when loading or saving fails.
    DialoguriScriptate d;
    FereastraPrincipalaSimpla f;
    f.Creare = 1;
    f.Traseu = 1;
    f.ReceptieID = rez.ReceptieDeschisa;
    // Declared after f, so it is destroyed first and its Principala pointer stays valid for its
    // whole life.
    frmDesfasurator w;
    w.Principala = &f;
    ASSERT_TRUE(w.Incarca()) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    // One row per issue, one column per point of route 1, prefilled from the orders.
    EXPECT_EQ(w.Grid->Randuri() - Desfasurator::TopCell, 20);
    // The 8 points set in Mica; the point on the other route gets no column.
    EXPECT_EQ(Desfasurator::NrPuncte(*w.Grid), 8);
    // Must be read before saving, since the new notes are expected to start at exactly this
    // number.
    const qint64 urmatorAE = VarLong(bd->Scalar(QStringLiteral("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 3")));
    w.txtNrDesf->setText(QStringLiteral("D"));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};  // stock left over: go on
    qint32 id = 0;
    ASSERT_TRUE(w.SalveazaDesfasurator(w.DataLucru, id)) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    // The id handed back must be that of the newest sheet.
    EXPECT_EQ(id, VarLong(bd->Scalar(QStringLiteral("SELECT MAX(DesfasuratorID) FROM Desfasuratoare"))));
    // One save may write several notes of this kind, so the lowest number is the one to compare.
    EXPECT_EQ(VarLong(bd->Scalar(QStringLiteral("SELECT MIN(Numar) FROM ActeIesiri WHERE DesfasuratorID = ? AND TipActID = 3"), {id})),
              urmatorAE);
    // Old and new notes together must still have no gap: 30 notes followed by 31 to 35 give
    // maximum 35 and count 35, while starting at 32 would give 36 against 35.
    EXPECT_EQ(Numar(*bd, "SELECT COUNT(*) FROM (SELECT TipActID FROM ActeIesiri GROUP BY TipActID HAVING MAX(Numar) <> COUNT(*))"), 0);
    // Makes sure the sheet was saved with lines and not merely as a header.
    EXPECT_GT(VarLong(bd->Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE DesfasuratorID = ?"), {id})), 0);
}
