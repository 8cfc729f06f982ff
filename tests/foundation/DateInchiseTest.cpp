// The closed dates kept by the file: once "Inchidere Data" closes a period, no writer
// changes what its days' documents print, while the later days' work on them goes on.
#include "foundation/ActualizareBD.h"
#include "foundation/BazaDate.h"
#include "foundation/DateInchise.h"
#include "mainwindow/Arhivare.h"
#include "mainwindow/Mentenanta.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/AfisareQString.h"

#include <gtest/gtest.h>

namespace {

// One day inside February 2027, the period the fixture closes, and one after it.
const QDate kInchisa(2027, 2, 26), kDeschisa(2027, 3, 2);

// Revista 1 received, given out and returned on a closed day (26.02) and on an open one
// (02.03); a day of collections and payments on each; February closed.
class DateInchiseTest : public ::testing::Test {
protected:
    DateInchiseTest()
    {
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (1, 'Revista', 1)");
        for (const QDate &zi : {kInchisa, kDeschisa}) {
            // The same k serves as the issue number and as the key of the receipt line, the
            // delivery and the return request, so in the statements below 1 means the closed day
            // and 2 the open one.
            const int k = zi == kInchisa ? 1 : 2;
            Executa("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, CantitateSuma, TVA) "
                    "VALUES (?, 1, ?, '', 1, ?, 2.5, 10, 5)",
                    {k, k, zi});
            Executa("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, Pret, TVA) "
                    "VALUES (?, 1, ?, '', 1, ?, 6, 2.5, 5)",
                    {k, k, zi});
            // ID names the delivery the request is about; the returned quantity of 0 leaves the
            // request still to be operated.
            Executa("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur) "
                    "VALUES (?, ?, 1, ?, '', 1, ?, 0)",
                    {k, k, k, zi});
            Executa("INSERT INTO Incasari (PunctID, Data, SumaIesita) VALUES (1, ?, 10)", {zi});
            Executa("INSERT INTO Plati (FurnizorID, Data, SumaIesita) VALUES (1, ?, 10)", {zi});
        }
        // Closing comes after the rows are in: once February is closed, the inserts dated 26.02
        // would be refused.
        Mentenanta::InchideDate(t.bd(), QDate(2027, 2, 1), QDate(2027, 2, 28));
    }
    // Runs outside any rollback, so what it writes stays for the rest of the test; a refusal here
    // is not caught and fails the test.
    void Executa(const char *sql, const QVariantList &v = {}) { t.bd().Execute(QString::fromLatin1(sql), v); }
    // The statement's refusal (empty when it ran), nothing of it left.
    QString Incearca(const QString &sql, const QVariantList &v = {})
    {
        // Never confirmed, so the transaction is undone on both ways out, also when the statement
        // was accepted. Each case of a table therefore starts from the same rows, and their order
        // does not matter.
        Tranzactie tr(t.bd());
        try {
            t.bd().Execute(sql, v);
        } catch (const DbEroare &e) {
            return e.Descriere;
        }
        return {};
    }
    BazaTest t;
};

TEST_F(DateInchiseTest, AClosedDayReadsAsItStoodWhileTheLaterWorkGoesOn)
{
    EXPECT_TRUE(DateInchise::AreDeclansatoarele(t.bd()));  // the shipped schema holds this build's triggers
    EXPECT_TRUE(DateInchise::EsteInchisa(t.bd(), kInchisa));
    EXPECT_FALSE(DateInchise::EsteInchisa(t.bd(), kDeschisa));
    const QString refuz = DateInchise::MesajDeclansator;
    struct Caz {
        const char *ce;
        const char *sql;
        bool refuzat;
    } cazuri[] = {
        {"a closed day's receipt line repriced", "UPDATE DetaliiPublicatie SET Pret = 3 WHERE IntrariID = 1", true},
        {"... renumbered", "UPDATE DetaliiPublicatie SET Nr = 9 WHERE IntrariID = 1", true},
        {"... moved to an open day", "UPDATE DetaliiPublicatie SET Data = '2027-03-02' WHERE IntrariID = 1", true},
        {"... deleted", "DELETE FROM DetaliiPublicatie WHERE IntrariID = 1", true},
        {"... given another key (the day's first prices its deliveries)", "UPDATE DetaliiPublicatie SET IntrariID = 90 WHERE IntrariID = 1", true},
        {"an open day's line moved onto a closed one", "UPDATE DetaliiPublicatie SET Data = '2027-02-26' WHERE IntrariID = 2", true},
        {"a new line on a closed day",
         "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, CantitateSuma) VALUES (9, 1, 1, '', '2027-02-26', 1)",
         true},
        {"a closed day's line sent back to its supplier later",
         "UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = '2027-03-02', CantitateReturSuma = 4 WHERE IntrariID = 1", false},
        {"... put on a goods-received note", "UPDATE DetaliiPublicatie SET NIRID = 5, ActID = 5 WHERE IntrariID = 1", false},
        {"an open day's line repriced", "UPDATE DetaliiPublicatie SET Pret = 3 WHERE IntrariID = 2", false},
        {"a closed day's delivery changed", "UPDATE PunctPublicatie SET Cantitate = 5 WHERE ID = 1", true},
        {"... deleted", "DELETE FROM PunctPublicatie WHERE ID = 1", true},
        {"... given another key (the return links name it)", "UPDATE PunctPublicatie SET ID = 90 WHERE ID = 1", true},
        {"... called back by a later request", "UPDATE PunctPublicatie SET CerutLaRetur = 1 WHERE ID = 1", false},
        {"a closed day's request operated", "UPDATE ReturIesiri SET CantitateRetur = 2, Returnat = 1 WHERE ReturID = 1", true},
        {"... given another key", "UPDATE ReturIesiri SET ReturID = 90 WHERE ReturID = 1", true},
        {"an open day's request operated", "UPDATE ReturIesiri SET CantitateRetur = 2, Returnat = 1 WHERE ReturID = 2", false},
        {"a closed day's collections", "UPDATE Incasari SET SumaIesita = 11 WHERE Data = '2027-02-26'", true},
        {"... deleted", "DELETE FROM Plati WHERE Data = '2027-02-26'", true},
        {"a closed day's payment added", "INSERT INTO Plati (FurnizorID, Data, SumaIesita) VALUES (2, '2027-02-26', 1)", true},
        {"an open day's collections", "UPDATE Incasari SET SumaIesita = 11 WHERE Data = '2027-03-02'", false},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.ce);
        // The whole message is compared, so a statement that fails for another reason, such as a
        // wrong column name, does not pass as a refusal.
        EXPECT_EQ(Incearca(QString::fromLatin1(c.sql)), c.refuzat ? refuz : QString());
    }

    // The archiving moves a closed day's rows; an archived issue's number is then given to
    // no receipt line again, new or renumbered, while an issue without a number goes on.
    Executa("DELETE FROM ReturIesiri WHERE ReturID = 2");
    // Issue 2 is made ready for archiving: its request is gone and all 10 copies received are now
    // given out. Issue 1 had 10 received and 6 given out, and still has its request.
    Executa("UPDATE PunctPublicatie SET Cantitate = 10, CerutLaRetur = 1 WHERE ID = 2");
    // The limit lies after both days, so the dates alone would let both issues go; the state of
    // each issue decides.
    const Arhivare::Rezultat r = Arhivare::Arhiveaza(t.bd(), QDate(2027, 3, 31), false);
    EXPECT_EQ(r.DetaliiPublicatie, 1);  // issue 2; issue 1 keeps its request and its copies
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatieArhiva WHERE ID = 2"))), 1);
    const QString arhivata = DateInchise::MesajEditieArhivata;
    // The date is open, so this refusal comes from the archived number 2 alone and carries its own
    // message.
    EXPECT_EQ(Incearca(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, CantitateSuma) "
                                      "VALUES (9, 1, 2, '', '2027-03-05', 1)")),
              arhivata);
    // Number 3 was never archived, so the line goes in, and it stays because the next two
    // statements try to renumber it.
    Executa("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, CantitateSuma) VALUES (9, 1, 3, '', '2027-03-05', 1)");
    EXPECT_EQ(Incearca(QStringLiteral("UPDATE DetaliiPublicatie SET Nr = 2 WHERE IntrariID = 9")), arhivata);
    // A change of number is not refused as such, only one that lands on an archived issue; 3 with
    // B is not one.
    EXPECT_EQ(Incearca(QStringLiteral("UPDATE DetaliiPublicatie SET Nr2 = 'B' WHERE IntrariID = 9")), QString());
    // Puts an issue with Nr 0 and an empty Nr2 in the archive. The new line below has the same
    // pair and is still accepted, since 0 counts as no number.
    Executa("INSERT INTO DetaliiPublicatieArhiva (IntrariID, PublicatieID, Nr, Nr2, Data) VALUES (8, 1, 0, '', '2027-01-05')");
    EXPECT_EQ(Incearca(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, CantitateSuma) "
                                      "VALUES (10, 1, 0, '', '2027-03-05', 1)")),
              QString());
}

// A file of the build before (no table of closed days, no triggers) gets them from the
// start-up; nothing more at the next start.
TEST_F(DateInchiseTest, TheStartUpPutsTheGuardOnAFileWithoutIt)
{
    // The fixture has already built the guard and closed February, so both the triggers and the
    // table must go to get the older state. The closed days are lost with the table.
    for (const auto &[nume, sql] : DateInchise::SqlDeclansatoare()) t.bd().Execute(QStringLiteral("DROP TRIGGER ") + IdentificatorSql(nume));
    Executa("DROP TABLE DateInchise");
    // Makes sure the guard is really gone; otherwise the start-up below would have nothing to
    // prove.
    ASSERT_FALSE(DateInchise::AreDeclansatoarele(t.bd()));
    DialoguriScriptate dlg;
    ASSERT_TRUE(ActualizeazaStructuraBD(t.bd()));
    // The upgrade must run silently: any message shown would have been recorded by the scripted
    // dialogs.
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(DateInchise::AreDeclansatoarele(t.bd()));
    // False means there was nothing left to put in place, so a second start leaves the file as it
    // is.
    EXPECT_FALSE(DateInchise::Pregateste(t.bd()));
    // February has to be closed again, because the new table starts without the days closed by the
    // fixture. The refusal that follows shows that the triggers added at start-up work, not only
    // that they exist.
    Mentenanta::InchideDate(t.bd(), QDate(2027, 2, 1), QDate(2027, 2, 28));
    EXPECT_EQ(Incearca(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 3 WHERE IntrariID = 1")), DateInchise::MesajDeclansator);
}

} // namespace
