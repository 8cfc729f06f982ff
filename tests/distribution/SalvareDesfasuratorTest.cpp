// The sheet's save: the checks in order, the notes numbered from their ranges in one
// transaction with the lines, a failure that leaves database and grid as they were,
// the line keys, issue numbers and commissions of the row save, and the lines that
// invoices and returns hold.
#include "distribution/RandDesfasurator.h"
#include "distribution/FoaieGrid.h"
#include "distribution/SalvareDesfasurator.h"
#include "foundation/Globale.h"
#include "platform/Grid.h"
#include "publications/SablonCote.h"
#include "foundation/StocPublicatii.h"
#include "support/StocVerificat.h"
#include "support/BazaTest.h"
#include "support/ConexiuneStraina.h"
#include "support/DialoguriScriptate.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <ostream>

#include "support/AfisareQString.h"

using namespace Desfasurator;

namespace {

const QDate kZiSalvare(2007, 3, 5);

class SalvareDesfasuratorTest : public ::testing::Test {
protected:
    SalvareDesfasuratorTest()
    {
        Globale::Reseteaza();
        Exec("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Traseu 1', 1)");
        Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (4, 'Ion', 1)");
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (1, 'Gazeta', 5)");
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (2, 'Ziarul', 1)");
        bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (1, 'R1', ?, 2)"), {kZiSalvare});
        Linie(41, 1, 1234, "B", 2.5);
        Linie(42, 2, 7, "", 1);
        Exec("UPDATE PlajaNrActe SET NrCurent = 120 WHERE TipActID = 3");
    }

    BazaDate &bd() { return t.bd(); }
    void Exec(const char *sql) { bd().Execute(QString::fromLatin1(sql)); }
    void Punct(int id, int tip)
    {
        bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES (?,?,?,1,?,?)"),
                     {id, QStringLiteral("P%1").arg(id), QStringLiteral("Punct %1").arg(id), id, tip});
    }
    void Linie(int id, int pub, int nr, const char *nr2, double pret)
    {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, "
                                    "CantitateSuma, Data) VALUES (?,1,?,?,?,?,9,100,?)"),
                     {id, pub, nr, QString::fromLatin1(nr2), QVariant::fromValue(Currency::FromDouble(pret)), kZiSalvare});
    }
    qint64 Nr(const char *sql) { return VarLong(bd().Scalar(QString::fromLatin1(sql))); }

    // A sheet with the given points (their PunctID, kinds set by Punct) and rows of
    // (PublicatieID, name, number, price, receipt lines); every row's received
    // quantity follows its point cells, so the stock is 0 unless a test changes it.
    void Foaie(std::initializer_list<int> puncte)
    {
        const int n = int(puncte.size());
        g.SetRanduri(TopCell);
        g.SetColoane(n + 12);
        int c = LeftCell;
        for (int p : puncte) {
            g.SetText(0, c, QStringLiteral("P%1").arg(p));  // the column's caption
            g.SetText(1, c++, QString::number(p));
        }
    }
    int Rand(int pub, const char *nume, const char *nr, const char *pret, const char *linii)
    {
        const int r = g.Randuri();
        g.SetRanduri(r + 1);
        g.SetText(r, ColPublicatieID, QString::number(pub));
        g.SetTag(r, ColPublicatieID, QString::fromLatin1(linii));
        g.SetText(r, ColPublicatie, QString::fromLatin1(nume));
        g.SetText(r, ColNr, QString::fromLatin1(nr));
        g.SetText(r, ColPret, QString::fromLatin1(pret));
        g.SetText(r, ColStocAnterior(g.Coloane()), QStringLiteral("0"));
        return r;
    }
    void Cant(int r, int c, int q)
    {
        g.SetText(r, c, QString::number(q));
        int s = 0;
        for (int k = LeftCell; k <= g.Coloane() - RightCell - 2; ++k) s += g.ValoareIntreaga(r, k);
        g.SetText(r, ColCant, QString::number(s));
    }
    RezultatSalvare Salveaza() { return SalveazaDesfasurator(bd(), g, f); }

    BazaTest t;
    DialoguriScriptate d;
    Grid g;
    Desfasurator::Foaie f{0, kZiSalvare, QStringLiteral("D1"), 1, 1};
};

TEST_F(SalvareDesfasuratorTest, NotesAreNumberedLeftToRightFromTheSharedRangeInOneSave)
{
    Punct(11, 1);
    Punct(12, 4);  // both kinds number from "Aviz de expeditie"
    Punct(13, 1);  // no quantity: neither note nor line
    Foaie({11, 12, 13});
    const int r = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    Cant(r, LeftCell, 3);
    Cant(r, LeftCell + 1, -2);

    const RezultatSalvare s = Salveaza();
    ASSERT_TRUE(s.Reusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.DesfasuratorID, 1);
    EXPECT_EQ(Nr("SELECT TipDesfID FROM Desfasuratoare WHERE DesfasuratorID = 1 AND Denumire = 'D1' AND TraseuID = 1"), 2);
    EXPECT_EQ(g.Tag(1, LeftCell), QStringLiteral("1"));
    EXPECT_EQ(g.Tag(1, LeftCell + 1), QStringLiteral("2"));
    EXPECT_TRUE(g.Tag(1, LeftCell + 2).isEmpty());
    EXPECT_EQ(Nr("SELECT Numar FROM ActeIesiri WHERE ActID = 1 AND PunctID = 11 AND Serie = 'AE' AND IntocmitorID = 4 AND Facturat = 0"), 120);
    EXPECT_EQ(Nr("SELECT Numar FROM ActeIesiri WHERE ActID = 2 AND PunctID = 12"), 121);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM ActeIesiri"), 2);
    EXPECT_EQ(Nr("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 3"), 122);
    // The issue text splits at "/"; a point kind without commission gets 0 and 100.
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE Nr = 1234 AND Nr2 = 'B' AND TVA = 9 AND Comision = 0 AND CotaRetur = 100 "
                 "AND MagazieID = 1 AND DesfasuratorID = 1 AND CerutLaRetur = 0"),
              2);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE PunctID = 12 AND ActID = 2"), -2);

    // A second save without changes edits the same sheet and takes no number.
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM Desfasuratoare"), 1);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM ActeIesiri"), 2);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie"), 2);
    EXPECT_EQ(Nr("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 3"), 122);

    // A quantity back to 0 deletes its line; the note stays.
    Cant(r, LeftCell + 1, 0);
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE PunctID = 12"), 0);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM ActeIesiri WHERE ActID = 2"), 1);
}

TEST_F(SalvareDesfasuratorTest, AFailureAtTheLastLineLeavesDatabaseTagsAndKeyAsTheyWere)
{
    Punct(11, 1);
    Punct(12, 4);
    Foaie({11, 12});
    const int r1 = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    const int r2 = Rand(2, "Ziarul", "7", "1", "42");
    Cant(r1, LeftCell, 1);
    Cant(r2, LeftCell + 1, 4);
    Exec("CREATE TRIGGER refuza BEFORE INSERT ON PunctPublicatie WHEN (SELECT COUNT(*) FROM PunctPublicatie) >= 1 "
         "BEGIN SELECT RAISE(ABORT, 'disc plin'); END");

    EXPECT_FALSE(Salveaza().Reusita);
    ASSERT_FALSE(d.Mesaje.empty());
    EXPECT_TRUE(d.Mesaje.back().Text.contains(QStringLiteral("disc plin")));
    EXPECT_EQ(f.DesfasuratorID, 0);
    for (const char *tabel : {"Desfasuratoare", "ActeIesiri", "PunctPublicatie"})
        EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabel))), 0) << tabel;
    EXPECT_EQ(Nr("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 3"), 120);
    for (int c = LeftCell; c <= LeftCell + 1; ++c) {
        EXPECT_TRUE(g.Tag(1, c).isEmpty());
        EXPECT_TRUE(g.Tag(r1, c).isEmpty());
        EXPECT_TRUE(g.Tag(r2, c).isEmpty());
    }

    Exec("DROP TRIGGER refuza");
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(f.DesfasuratorID, 1);
    EXPECT_EQ(Nr("SELECT Numar FROM ActeIesiri WHERE PunctID = 11"), 120);
    EXPECT_EQ(Nr("SELECT Numar FROM ActeIesiri WHERE PunctID = 12"), 121);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie"), 2);
}

TEST_F(SalvareDesfasuratorTest, AReaderOnAnotherConnectionNeverHoldsUpTheSave)
{
    Punct(11, 1);
    Punct(12, 4);
    Foaie({11, 12});
    const int r1 = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    const int r2 = Rand(2, "Ziarul", "7", "1", "42");
    Cant(r1, LeftCell, 3);
    Cant(r2, LeftCell + 1, 4);
    // A read transaction left open on another connection (the free query's, a report
    // of another program) for the whole save; past its watchdog it lets go by itself.
    ConexiuneStraina cititor(t.CaleFisier(), ConexiuneStraina::Fel::Cititor);
    ASSERT_TRUE(cititor.Tine()) << cititor.Eroare().toStdString();

    const RezultatSalvare s = Salveaza();
    EXPECT_FALSE(cititor.Expirat()) << "the save waited for the reader";
    cititor.Elibereaza();
    ASSERT_TRUE(s.Reusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(f.DesfasuratorID, 1);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM ActeIesiri"), 2);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie"), 2);
    EXPECT_EQ(Nr("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 3"), 122);
}

TEST_F(SalvareDesfasuratorTest, NewLinesTakeKeysAfterTheLargestInCellOrder)
{
    Punct(11, 1);
    Punct(12, 1);
    Punct(13, 1);
    Exec("INSERT INTO PunctPublicatie (ID, PublicatieID, PunctID, Cantitate) VALUES (99, 1, 11, 0)");
    Foaie({11, 12, 13});
    const int r7 = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    const int r8 = Rand(2, "Ziarul", "7", "1", "42");
    Cant(r7, 8, 1);
    Cant(r7, 10, 2);
    Cant(r8, 9, 3);
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(g.Tag(7, 8), QStringLiteral("100"));
    EXPECT_EQ(g.Tag(7, 10), QStringLiteral("101"));
    EXPECT_EQ(g.Tag(8, 9), QStringLiteral("102"));
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 102 AND PunctID = 12 AND Nr = 7 AND Nr2 = ''"), 3);
}

TEST_F(SalvareDesfasuratorTest, CommissionComesFromTheClientTemplateWhenTheKindCarriesIt)
{
    Punct(11, 1);  // no commission
    Punct(12, 5);  // commission, template 20/50
    Punct(13, 3);  // commission, no template
    SablonCote::Scrie(bd(), SablonCote::Proprietar::Client, 12, 1, 20, 50);
    Foaie({11, 12, 13});
    const int r = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    for (int c = LeftCell; c < LeftCell + 3; ++c) Cant(r, c, 1);
    ASSERT_TRUE(Salveaza().Reusita);
    struct Caz { int punct; double comision, cota; };
    for (const Caz &k : {Caz{11, 0, 100}, Caz{12, 20, 50}, Caz{13, 0, 0}}) {
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT Comision, CotaRetur FROM PunctPublicatie WHERE PunctID = ?"), {k.punct});
        ASSERT_FALSE(rs.Eof()) << k.punct;
        EXPECT_DOUBLE_EQ(rs.Double(QStringLiteral("Comision")), k.comision) << k.punct;
        EXPECT_DOUBLE_EQ(rs.Double(QStringLiteral("CotaRetur")), k.cota) << k.punct;
    }
    EXPECT_TRUE(d.TexteMesaje().contains(QStringLiteral("Publicatia cu ID = 1 nu are comision si cota de retur pt Punctul: P13\r\n"
                                                        "Datele vor fi salvate cu comision si cota de retur egale cu 0")));
    // Kind 4 of the client points numbers from its own range.
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM ActeIesiri WHERE TipActID = 4 AND Serie = 'AI'"), 2);
}

TEST_F(SalvareDesfasuratorTest, FewNumbersLeftWarnAtFiveThousand)
{
    Punct(11, 1);
    Foaie({11});
    Cant(Rand(1, "Gazeta", "1234/B", "2.5", "41"), LeftCell, 1);
    const QString avertisment = QStringLiteral("Atentie! Au mai ramas in Plaja de Serii 5000 numere pentru Aviz de expeditie!");
    struct Caz { int ramase; bool mesaj; };
    for (const Caz &k : {Caz{5000, true}, Caz{5001, false}}) {
        d.Mesaje.clear();
        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrStop = NrCurent + ? WHERE TipActID = 3"), {k.ramase});
        EXPECT_EQ(VerificaDesfasurator(bd(), g, f.Denumire), Verificat::Ok);
        EXPECT_EQ(d.TexteMesaje().contains(avertisment), k.mesaj) << k.ramase;
    }
}

TEST_F(SalvareDesfasuratorTest, ChecksRefuseInOrderAndWriteNothing)
{
    Punct(11, 1);
    Foaie({11});
    const int r1 = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    const int r2 = Rand(2, "Ziarul", "7", "1", "42");
    Cant(r1, LeftCell, 1);
    Cant(r2, LeftCell, 1);
    // Copies left in the first row, Ziarul's issue short in the last: only the refusal,
    // naming the issue and the copies it lacks; no question.
    g.SetText(r1, ColCant, QStringLiteral("5"));
    Exec("UPDATE DetaliiPublicatie SET CantitateSuma = 0 WHERE IntrariID = 42");
    EXPECT_EQ(VerificaDesfasurator(bd(), g, f.Denumire), Verificat::Refuzat);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Stoc insuficient! Corectati cantitatile:\r\nRandul 8: Ziarul nr. 7, "
                                                          "lipsesc 1 buc.")});
    Exec("UPDATE DetaliiPublicatie SET CantitateSuma = 100 WHERE IntrariID = 42");

    // A row whose own figures are red while its issue holds the copies is not refused
    // for it (the colours follow the row's price; the stock is the issue's).
    d.Mesaje.clear();
    g.SetText(r2, ColCant, QStringLiteral("0"));
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
    EXPECT_EQ(VerificaDesfasurator(bd(), g, f.Denumire), Verificat::Refuzat);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("A ramas marfa in depozit. Corectati?")});
    g.SetText(r2, ColCant, QStringLiteral("1"));
    g.SetText(r1, ColCant, QStringLiteral("1"));

    EXPECT_EQ(VerificaDesfasurator(bd(), g, QString()), Verificat::FaraDenumire);
    EXPECT_EQ(VerificaDesfasurator(bd(), g, QStringLiteral("  ")), Verificat::Ok);

    d.Mesaje.clear();
    Exec("INSERT INTO PlajaNrActe (TipActID, Serie, NrStart, NrCurent, NrStop, Inchis) VALUES (3, 'X', 1, 1, 999999, 0)");
    EXPECT_FALSE(Salveaza().Reusita);
    EXPECT_TRUE(d.TexteMesaje().last().startsWith(QStringLiteral("Nu exista Plaja de Serii pentru Aviz de expeditie")));
    Exec("DELETE FROM PlajaNrActe WHERE Serie = 'X'");

    Exec("INSERT INTO Intocmitori (IntocmitorID, Nume, Aviz) VALUES (5, 'Ana', 1)");
    EXPECT_FALSE(Salveaza().Reusita);
    EXPECT_TRUE(d.TexteMesaje().last().startsWith(QStringLiteral("Este setat mai mult de un intocmitor")));
    Exec("UPDATE Intocmitori SET Aviz = 0");
    EXPECT_FALSE(Salveaza().Reusita);
    EXPECT_TRUE(d.TexteMesaje().last().startsWith(QStringLiteral("Nu e setat nici un intocmitor")));

    g.SetText(r1, ColPublicatieID, QStringLiteral("0"));
    g.SetText(r2, ColPublicatieID, QStringLiteral("0"));
    EXPECT_FALSE(Salveaza().Reusita);
    EXPECT_EQ(d.TexteMesaje().last(), QStringLiteral("Nu exista date in Desfasurator, deci nu aveti ce salva!'"));
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM Desfasuratoare"), 0);
    EXPECT_EQ(Nr("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = 3"), 120);
}

TEST_F(SalvareDesfasuratorTest, InvoicedOrReturnedLinesKeepTheirQuantity)
{
    Punct(11, 1);
    Punct(12, 1);
    Foaie({11, 12});
    const int r = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    Cant(r, LeftCell, 2);
    Cant(r, LeftCell + 1, 3);
    ASSERT_TRUE(Salveaza().Reusita);
    Exec("UPDATE ActeIesiri SET Facturat = 1 WHERE PunctID = 11");
    Exec("INSERT INTO RetPublic (ReturID, ID) SELECT 1, ID FROM PunctPublicatie WHERE PunctID = 12");

    for (int c : {LeftCell, LeftCell + 1}) {
        d.Mesaje.clear();
        Cant(r, c, 0);
        EXPECT_FALSE(Salveaza().Reusita) << c;
        EXPECT_EQ(d.TexteMesaje().last(), MesajLinieProtejata(r, c == LeftCell ? QStringLiteral("P11") : QStringLiteral("P12")));
        Cant(r, c, c == LeftCell ? 2 : 3);
    }
    EXPECT_EQ(Nr("SELECT SUM(Cantitate) FROM PunctPublicatie"), 5);
    // Unchanged, they pass and are left as they are, also when the price moved.
    g.SetText(r, ColPret, QStringLiteral("2.6"));
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE Pret = 2.5"), 2);
}

TEST_F(SalvareDesfasuratorTest, ARowFromStockTakesTheVatOfTheIssueAtItsPrice)
{
    Punct(11, 1);
    Foaie({11});
    Linie(43, 1, 1234, "B", 3);
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET TVA = 19 WHERE IntrariID = 43"));
    Cant(Rand(1, "Gazeta", "1234/B", "3", ""), LeftCell, 1);
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(Nr("SELECT TVA FROM PunctPublicatie"), 19);
    EXPECT_TRUE(d.TexteMesaje().filter(QStringLiteral("Gresit")).isEmpty());
}

} // namespace

// The save reads the sheet's stored lines once; what it writes must stay what a cell by
// cell save wrote: nothing for a line that holds its values already, the key after the
// largest for a new line (also when the largest was just deleted), and every message
// of a row's receipt lines at each cell written.
TEST_F(SalvareDesfasuratorTest, EverySaveKeepsTheStoredStockOfItsIssues)
{
    StocPublicatii::Reconstruieste(bd()); // the fixture's receipt lines, written without a save
    Punct(11, 1);
    Punct(12, 1);
    Foaie({11, 12});
    const int r7 = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    const int r8 = Rand(2, "Ziarul", "7", "1", "42");
    Cant(r7, 8, 3);
    Cant(r8, 9, 4);
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_EQ(StocPastrat(bd(), 1, 1234, QStringLiteral("B")), 100 - 3);
    EXPECT_EQ(StocPastrat(bd(), 2, 7), 100 - 4);

    // A line cleared, one changed, one added.
    Cant(r7, 8, 0);
    Cant(r8, 9, 6);
    Cant(r8, 8, 1);
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_EQ(StocPastrat(bd(), 1, 1234, QStringLiteral("B")), 100);
    EXPECT_EQ(StocPastrat(bd(), 2, 7), 100 - 7);
}

TEST_F(SalvareDesfasuratorTest, ASecondSaveWritesOnlyWhatChangedAndAFreedKeyIsNotGivenAgain)
{
    Punct(11, 1);
    Punct(12, 1);
    Punct(13, 1);
    Foaie({11, 12, 13});
    const int r7 = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    const int r8 = Rand(2, "Ziarul", "7", "1", "42");
    Cant(r7, 8, 1);
    Cant(r7, 10, 2);
    Cant(r8, 9, 3);
    ASSERT_TRUE(Salveaza().Reusita);
    ASSERT_EQ(g.Tag(r8, 9), QStringLiteral("3"));
    const QString toate = QStringLiteral("SELECT group_concat(rowid || ':' || ID || ':' || PunctID || ':' || Cantitate || ':' || "
                                         "ActID || ':' || Pret || ':' || Data, '|') FROM (SELECT * FROM PunctPublicatie ORDER BY rowid)");
    const QString inainte = VarText(bd().Scalar(toate));

    // Unchanged: the sheet's row is rewritten, no line is.
    const qint64 modificari = VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()")));
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()"))) - modificari, 1);
    EXPECT_EQ(VarText(bd().Scalar(toate)), inainte);

    // The largest line deleted, then a new line: the freed key is not given again, and
    // the emptied cell names no line any more.
    Cant(r8, 9, 0);
    Cant(r8, 10, 2);
    Cant(r7, 10, 5);
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(g.Tag(r8, 10), QStringLiteral("4"));
    EXPECT_TRUE(g.Tag(r8, 9).isEmpty());
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE ID = 3"), 0);
    EXPECT_EQ(Nr("SELECT PunctID FROM PunctPublicatie WHERE ID = 4"), 13);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 2"), 5);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 1"), 1);

    // Receipt lines of a row at two prices: the message at every cell written.
    Linie(43, 1, 1234, "B", 3);
    g.SetTag(r7, ColPublicatieID, QStringLiteral("41,43"));
    d.Mesaje.clear();
    Cant(r7, 8, 2);
    ASSERT_TRUE(Salveaza().Reusita);
    const QString mesaj = QStringLiteral("Gresit. Preturi diferite functie de furnizor. Sunati la ") + Globale::TelefonSuport;
    EXPECT_EQ(d.TexteMesaje().count(mesaj), 2);  // cells 8 and 10 of the row
}

// A line set to 0 at one point and another point's first quantity in the same save:
// the new line does not take the deleted line's key, so the emptied cell's old key
// names nothing; and a tag naming another point's or publication's line never rewrites
// that line.
TEST_F(SalvareDesfasuratorTest, ADeletedLinesKeyIsNeverGivenToAnotherLine)
{
    Punct(11, 1);
    Punct(12, 1);
    Foaie({11, 12});
    const int r7 = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    const int r8 = Rand(2, "Ziarul", "7", "1", "42");
    Cant(r7, LeftCell, 5);
    ASSERT_TRUE(Salveaza().Reusita);
    ASSERT_EQ(g.Tag(r7, LeftCell), QStringLiteral("1"));

    Cant(r7, LeftCell, 0);
    Cant(r8, LeftCell + 1, 3);
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE ID = 1"), 0);
    EXPECT_EQ(g.Tag(r8, LeftCell + 1), QStringLiteral("2"));
    EXPECT_TRUE(g.Tag(r7, LeftCell).isEmpty());
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 2 AND PunctID = 12 AND PublicatieID = 2"), 3);

    // A stale tag at the same point, naming Ziarul's line from Gazeta's row: the save
    // writes Gazeta's copies as a new line and leaves Ziarul's as it is.
    g.SetTag(r7, LeftCell + 1, QStringLiteral("2"));
    Cant(r7, LeftCell + 1, 4);
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 2 AND PunctID = 12 AND PublicatieID = 2"), 3);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE ID = 2"), 1);
    EXPECT_EQ(g.Tag(r7, LeftCell + 1), QStringLiteral("3"));
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 3 AND PunctID = 12 AND PublicatieID = 1"), 4);

    // Nor does a 0 in that cell delete another publication's line.
    g.SetTag(r7, LeftCell + 1, QStringLiteral("2"));
    Cant(r7, LeftCell + 1, 0);
    ASSERT_TRUE(Salveaza().Reusita);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 2 AND PunctID = 12 AND PublicatieID = 2"), 3);
}

namespace {

// A save reads what it needs for the whole sheet at once: the statements of a save run
// again without changes do not grow with the rows (prices, point kinds, templates and the
// stored lines with their protection read once, nothing written but the sheet's row).
TEST_F(SalvareDesfasuratorTest, ASaveWithoutChangesRunsAsManyStatementsForManyRowsAsForOne)
{
    Punct(11, 1);
    Punct(12, 3);  // a client: its kind carries commission
    Foaie({11, 12});
    auto instructiuni = [&] {
        ASSERT_TRUE(Salveaza().Reusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    };
    auto numara = [&] {
        const quint64 inainte = bd().InstructiuniRulate();
        const qint64 modificari = VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()")));
        instructiuni();
        EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()"))) - modificari, 1);  // the sheet's row
        return bd().InstructiuniRulate() - inainte - 2;
    };
    SablonCote::Scrie(bd(), SablonCote::Proprietar::Client, 12, 1, 4.0, 80.0);
    const int r = Rand(1, "Gazeta", "1234/B", "2.5", "41");
    Cant(r, LeftCell, 1);
    Cant(r, LeftCell + 1, 2);
    instructiuni();
    const quint64 unul = numara();
    // Twenty more rows, each with its own receipt line and template.
    for (int i = 0; i < 20; ++i) {
        const int pub = 100 + i;
        bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (?, ?, 5)"),
                     {pub, QStringLiteral("P%1").arg(pub)});
        Linie(500 + i, pub, 1, "", 2);
        SablonCote::Scrie(bd(), SablonCote::Proprietar::Client, 12, pub, 5.0, 90.0);
        const int k = Rand(pub, qPrintable(QStringLiteral("P%1").arg(pub)), "1", "2", qPrintable(QString::number(500 + i)));
        Cant(k, LeftCell, 1);
        Cant(k, LeftCell + 1, 1);
    }
    instructiuni();
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE Comision = 5 AND CotaRetur = 90"), 20);
    EXPECT_EQ(numara(), unul);
    EXPECT_TRUE(d.TexteMesaje().filter(QStringLiteral("Gresit")).isEmpty());
}

} // namespace

// --- The save on a plain description, without a grid ------------------------------------

namespace {

// A sheet of points 11 and 12 (no commission; their columns "Est" and "Vest") with one
// row of Gazeta, built by hand.
Desfasurator::DescriereFoaie DescriereGazeta(qint32 primit, qint32 p11, qint32 p12)
{
    Desfasurator::DescriereFoaie foaie;
    foaie.Puncte = {{11, QString(), QStringLiteral("Est")}, {12, QString(), QStringLiteral("Vest")}};
    Desfasurator::RandFoaie r;
    r.PublicatieID = 1;
    r.Denumire = QStringLiteral("Gazeta");
    r.Nr = QStringLiteral("1234/B");
    r.Pret = QStringLiteral("2.5");
    r.LiniiReceptie = QStringLiteral("41");
    r.Receptionat = primit;
    r.Celule = {{p11, QString()}, {p12, QString()}};
    foaie.Randuri.push_back(r);
    return foaie;
}

// The texts a save on a description gives back for the window to show.
QStringList TexteSalvare(const RezultatSalvare &s)
{
    QStringList t;
    for (const Desfasurator::MesajSalvare &m : s.Mesaje) t << m.Text;
    return t;
}

} // namespace

TEST_F(SalvareDesfasuratorTest, ADescriptionBuiltByHandIsCheckedSavedAndGetsItsKeys)
{
    Punct(11, 1);
    Punct(12, 1);
    // The issue holds 4 copies, the sheet gives 5: refused, as on a grid.
    Exec("UPDATE DetaliiPublicatie SET CantitateSuma = 4 WHERE IntrariID = 41");
    Desfasurator::DescriereFoaie foaie = DescriereGazeta(4, 3, 2);
    const std::vector<MesajSalvare> rosu{
        {QStringLiteral("Stoc insuficient! Corectati cantitatile:\r\nRandul 7: Gazeta nr. 1234/B, lipsesc 1 buc."),
         Mesaj::OK | Mesaj::Critical}};
    std::vector<MesajSalvare> mesaje;
    EXPECT_EQ(VerificaDesfasurator(bd(), foaie, f.Denumire, mesaje, IntreabaPrinDialog), Verificat::Refuzat);
    EXPECT_EQ(mesaje, rosu);
    EXPECT_EQ(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Mesaje, rosu);
    // The rules show nothing: the refusal comes back for the window.
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM Desfasuratoare"), 0);

    d.Mesaje.clear();
    Exec("UPDATE DetaliiPublicatie SET CantitateSuma = 5 WHERE IntrariID = 41");
    foaie.Randuri[0].Receptionat = 5;
    const RezultatSalvare s = SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog);
    ASSERT_TRUE(s.Reusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(f.DesfasuratorID, 1);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 1 AND PunctID = 11 AND ActID = 1 AND Nr = 1234 AND Nr2 = 'B' AND "
                 "TVA = 9 AND DesfasuratorID = 1"),
              3);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 2 AND PunctID = 12 AND ActID = 2"), 2);
    // The keys are in the description and handed back for the grid, by grid cell.
    EXPECT_EQ(foaie.Puncte[0].Aviz, QStringLiteral("1"));
    EXPECT_EQ(foaie.Randuri[0].Celule[1].Tag, QStringLiteral("2"));
    std::vector<std::tuple<int, int, QString>> taguri;
    for (const Desfasurator::TagScris &t : s.Taguri) taguri.emplace_back(t.Rand, t.Coloana, t.Tag);
    std::sort(taguri.begin(), taguri.end());
    EXPECT_EQ(taguri, (std::vector<std::tuple<int, int, QString>>{{1, LeftCell, QStringLiteral("1")},
                                                                  {1, LeftCell + 1, QStringLiteral("2")},
                                                                  {TopCell, LeftCell, QStringLiteral("1")},
                                                                  {TopCell, LeftCell + 1, QStringLiteral("2")}}));
    // What was saved is no longer a change.
    EXPECT_FALSE(foaie.Randuri[0].Schimbat);
    EXPECT_FALSE(foaie.Randuri[0].Celule[0].Schimbata);
    EXPECT_EQ(foaie.DataSalvata, kZiSalvare);
}

// A save after the first brings every line to what the sheet shows, changed since or
// not: a changed cell is written (its quantity alone), and so is an unchanged one whose
// line was changed meanwhile; a line that holds its values already is not written.
TEST_F(SalvareDesfasuratorTest, EverySaveBringsEachLineToWhatTheSheetShows)
{
    Punct(11, 1);
    Punct(12, 1);
    Desfasurator::DescriereFoaie foaie = DescriereGazeta(5, 3, 2);
    ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita);
    Exec("UPDATE PunctPublicatie SET Cantitate = 9 WHERE ID = 2");

    foaie.Randuri[0].Celule[0].Cantitate = 4;
    foaie.Randuri[0].Celule[0].Schimbata = true;
    foaie.Randuri[0].Receptionat = 6;
    const qint64 modificari = VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()")));
    ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita);
    // The sheet's row, the two lines and, for each, their issue's stored stock.
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()"))) - modificari, 5);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 1"), 4);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 2"), 2);
    // Nothing differs: only the sheet's row is written.
    const qint64 apoi = VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()")));
    ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita);
    EXPECT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT total_changes()"))) - apoi, 1);

    // Another date rewrites every line; so does a description read anew.
    for (const bool dataNoua : {true, false}) {
        Exec("UPDATE PunctPublicatie SET Cantitate = 9 WHERE ID = 2");
        if (dataNoua) {
            f.Data = kZiSalvare.addDays(1);
        } else {
            foaie = DescriereGazeta(6, 4, 2);
            foaie.Puncte = {{11, QStringLiteral("1")}, {12, QStringLiteral("2")}};
            foaie.Randuri[0].Celule[0].Tag = QStringLiteral("1");
            foaie.Randuri[0].Celule[1].Tag = QStringLiteral("2");
        }
        ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita) << dataNoua;
        EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE ID = 2"), 2) << dataNoua;
        EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie"), 2) << dataNoua;
    }
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE Data = '2007-03-06'"), 2);
}

// A stored line is compared with what the save would write by the rule every save
// uses (foundation/ValoareStocata.h): a number matches a number of the same value, whole
// or real; a text where a number is written, an empty value or another date is written
// over, whatever number the text would read as.
TEST_F(SalvareDesfasuratorTest, AStoredLineIsRewrittenOnlyWhereItsStoredValueDiffers)
{
    Punct(11, 1);
    Punct(12, 1);
    struct Caz {
        const char *nume;
        const char *schimbare;  // on the sheet's line
        bool rescrisa;
    };
    const std::vector<Caz> cazuri = {
        {"nothing", "UPDATE PunctPublicatie SET Cantitate = Cantitate", false},
        {"quota a whole number", "UPDATE PunctPublicatie SET CotaRetur = 100", false},
        {"issue a text that reads as 0", "UPDATE PunctPublicatie SET Nr = 'x'", true},
        {"issue text empty", "UPDATE PunctPublicatie SET Nr2 = NULL", true},
        {"commission a text", "UPDATE PunctPublicatie SET Comision = 'x'", true},
        {"price a text", "UPDATE PunctPublicatie SET Pret = '2,50'", true},
        {"date with a time", "UPDATE PunctPublicatie SET Data = '2007-03-05 00:00:00'", true},
    };
    Linie(44, 1, 0, "", 2.5);  // the issue without a number, received
    const QString linia = QStringLiteral("SELECT typeof(Nr) || Nr || ':' || Nr2 || ':' || Pret || ':' || Comision || ':' || CotaRetur || "
                                         "':' || Data || ':' || Cantitate FROM PunctPublicatie WHERE DesfasuratorID = ?");
    for (const Caz &c : cazuri) {
        // A new sheet each time: one row without issue number, 3 copies for point 11.
        Desfasurator::DescriereFoaie foaie = DescriereGazeta(3, 3, 0);
        foaie.Randuri[0].Nr = QString();
        f.DesfasuratorID = 0;
        ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita) << c.nume;
        const QString salvata = VarText(bd().Scalar(linia, {f.DesfasuratorID}));
        ASSERT_EQ(salvata, QStringLiteral("integer0::2.5:0.0:100.0:2007-03-05:3")) << c.nume;
        {
            // As a hand edit of an older file leaves it (an issue "x" given out, never received).
            FisierVechiStocNegativ vechi(bd());
            bd().Execute(QString::fromLatin1(c.schimbare) + QStringLiteral(" WHERE DesfasuratorID = ?"), {f.DesfasuratorID});
        }
        const qint64 inainte = Nr("SELECT total_changes()");
        ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita) << c.nume;
        // Only the sheet's own row, unless the line is written over.
        EXPECT_EQ(Nr("SELECT total_changes()") - inainte > 1, c.rescrisa) << c.nume;
        EXPECT_EQ(VarText(bd().Scalar(linia, {f.DesfasuratorID})), salvata) << c.nume;
    }
}

// A clerk's usual change, quantities only, is written many lines a statement: a save
// that changes a hundred lines, thirty-seven or five runs as many statements as one that
// changes one, and each line, and the stored stock, ends as the sheet shows. A line that fails takes
// the save back whole.
TEST_F(SalvareDesfasuratorTest, ChangedQuantitiesOfManyLinesAreWrittenTogether)
{
    // Ten rows of ten points, two copies a cell, sixty received a row.
    Desfasurator::DescriereFoaie foaie;
    for (int p = 11; p <= 20; ++p) {
        Punct(p, 1);
        foaie.Puncte.push_back({p, QString()});
    }
    for (int i = 0; i < 10; ++i) {
        const int pub = 100 + i;
        bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (?, ?, 5)"),
                     {pub, QStringLiteral("P%1").arg(pub)});
        Linie(500 + i, pub, 1, "", 2);
        Desfasurator::RandFoaie r;
        r.PublicatieID = pub;
        r.Denumire = QStringLiteral("P%1").arg(pub);
        r.Nr = QStringLiteral("1");
        r.Pret = QStringLiteral("2");
        r.LiniiReceptie = QString::number(500 + i);
        r.Receptionat = 60;
        r.Celule.assign(10, {2, QString()});
        foaie.Randuri.push_back(r);
    }
    const auto fara = [](const QString &) { return false; };  // copies left in the depot: go on
    ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, fara).Reusita);
    // The first `n` cells, row by row, take one copy more each.
    auto schimba = [&](int n) {
        for (int c = 0; c < n; ++c) ++foaie.Randuri[size_t(c / 10)].Celule[size_t(c % 10)].Cantitate;
        const quint64 inainte = bd().InstructiuniRulate();
        const RezultatSalvare rez = SalveazaDesfasurator(bd(), foaie, f, fara);
        EXPECT_TRUE(rez.Reusita) << TexteSalvare(rez).join(QLatin1Char('|')).toStdString();
        return bd().InstructiuniRulate() - inainte;
    };
    const quint64 unul = schimba(1);
    EXPECT_EQ(schimba(100), unul);
    EXPECT_EQ(schimba(37), unul);
    EXPECT_EQ(schimba(5), unul);
    EXPECT_EQ(Nr("SELECT SUM(Cantitate) FROM PunctPublicatie"), 343);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE PublicatieID = 100 AND PunctID = 11"), 6);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE PublicatieID = 103 AND PunctID = 17"), 4);
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE PublicatieID = 103 AND PunctID = 18"), 3);
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_EQ(StocPastrat(bd(), 100, 1), 54);
    EXPECT_EQ(StocPastrat(bd(), 109, 1), 70);

    // The line of the last cell refuses its change: nothing of the save stays.
    bd().Execute(QStringLiteral("CREATE TRIGGER refuza BEFORE UPDATE OF Cantitate ON PunctPublicatie WHEN NEW.PublicatieID = 109 "
                                "AND NEW.PunctID = 20 BEGIN SELECT RAISE(ABORT, 'disc plin'); END"));
    const QString linii = QStringLiteral("SELECT group_concat(ID || ':' || Cantitate, '|') FROM PunctPublicatie");
    const QString inainte = VarText(bd().Scalar(linii));
    for (Desfasurator::RandFoaie &r : foaie.Randuri)
        for (Desfasurator::CelulaFoaie &c : r.Celule) ++c.Cantitate;
    const RezultatSalvare rez = SalveazaDesfasurator(bd(), foaie, f, fara);
    EXPECT_FALSE(rez.Reusita);
    ASSERT_FALSE(rez.Mesaje.empty());
    EXPECT_TRUE(rez.Mesaje.back().Text.contains(QStringLiteral("disc plin"))) << TexteSalvare(rez).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(VarText(bd().Scalar(linii)), inainte);
    EXPECT_EQ(StocPastrat(bd(), 100, 1), 54);
    EXPECT_TRUE(StocLaZi(bd()));
}

// A save that fails puts back the tags it wrote (note keys, new line keys, a cleared
// tag), keeps the marks of what changed and the sheet key, so that the next save
// writes it all.
// Copies left in the depot: the save asks the caller's question and its answer decides,
// before anything is written; the rules themselves ask nothing through the dialogs.
TEST_F(SalvareDesfasuratorTest, TheLeftoverStockQuestionGoesToTheCallerWhoseAnswerDecides)
{
    Punct(11, 1);
    Punct(12, 1);
    for (const bool corecteaza : {true, false}) {
        SCOPED_TRACE(corecteaza);
        Desfasurator::DescriereFoaie foaie = DescriereGazeta(6, 3, 2);
        QStringList intrebari;
        const RezultatSalvare s = SalveazaDesfasurator(bd(), foaie, f, [&](const QString &q) {
            intrebari << q;
            return corecteaza;
        });
        EXPECT_EQ(intrebari, QStringList{QStringLiteral("A ramas marfa in depozit. Corectati?")});
        EXPECT_TRUE(d.Mesaje.empty());
        EXPECT_EQ(s.Reusita, !corecteaza);
        EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie"), corecteaza ? 0 : 2);
    }
}

TEST_F(SalvareDesfasuratorTest, AFailedSavePutsBackTheTagsItWroteAndKeepsTheChanges)
{
    Punct(11, 1);
    Punct(12, 1);
    Desfasurator::DescriereFoaie foaie = DescriereGazeta(3, 3, 0);
    foaie.Randuri[0].Celule[1].Tag = QStringLiteral(" 77");  // names no line: cleared by a save
    Desfasurator::RandFoaie ziarul = foaie.Randuri[0];
    ziarul.PublicatieID = 2;
    ziarul.Denumire = QStringLiteral("Ziarul");
    ziarul.Nr = QStringLiteral("7");
    ziarul.Pret = QStringLiteral("1");
    ziarul.LiniiReceptie = QStringLiteral("42");
    ziarul.Receptionat = 4;
    ziarul.Celule = {{0, QString()}, {4, QString()}};
    foaie.Randuri.push_back(ziarul);
    Exec("CREATE TRIGGER refuza BEFORE INSERT ON PunctPublicatie WHEN (SELECT COUNT(*) FROM PunctPublicatie) >= 1 "
         "BEGIN SELECT RAISE(ABORT, 'disc plin'); END");

    const Desfasurator::DescriereFoaie inainte = foaie;
    const RezultatSalvare esuat = SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog);
    EXPECT_FALSE(esuat.Reusita);
    // The error comes back, last, for the window to show; the rules show nothing.
    ASSERT_FALSE(esuat.Mesaje.empty());
    EXPECT_TRUE(esuat.Mesaje.back().Text.contains(QStringLiteral("disc plin")));
    EXPECT_EQ(esuat.Mesaje.back().Butoane, Mesaj::OK | Mesaj::Critical);
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(f.DesfasuratorID, 0);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(foaie.Puncte[k].Aviz, inainte.Puncte[k].Aviz) << k;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(foaie.Randuri[i].Celule[k].Tag, inainte.Randuri[i].Celule[k].Tag) << i << k;
            EXPECT_TRUE(foaie.Randuri[i].Celule[k].Schimbata) << i << k;
        }
    }
    EXPECT_FALSE(foaie.DataSalvata.isValid());

    Exec("DROP TRIGGER refuza");
    ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie"), 2);
    EXPECT_TRUE(foaie.Randuri[0].Celule[1].Tag.isEmpty());
    EXPECT_EQ(Nr("SELECT Cantitate FROM PunctPublicatie WHERE PublicatieID = 2 AND PunctID = 12"), 4);
}

// After a save, terms change outside the sheet: a client's template written, changed
// or removed, a point's kind changed to or from one with commission, the receipt line's
// VAT corrected. The sheet saved again unchanged brings every line to them.
TEST_F(SalvareDesfasuratorTest, TermsChangedElsewhereReachTheLinesOfTheUnchangedSheetAtTheNextSave)
{
    struct Caz {
        int punct, tip;                  // the point and its kind at the first save
        std::optional<double> comision;  // its template at the first save (quota 50)
        std::function<void(BazaDate &)> schimbare;
        double comision2, cota2;         // what its line holds after the next save
    };
    using P = SablonCote::Proprietar;
    const std::vector<Caz> cazuri = {
        {11, 3, std::nullopt, [](BazaDate &b) { SablonCote::Scrie(b, P::Client, 11, 1, 10.0, 80.0); }, 10, 80},
        {12, 5, 20.0, [](BazaDate &b) { SablonCote::Scrie(b, P::Client, 12, 1, 25.0, 60.0); }, 25, 60},
        {13, 3, 20.0, [](BazaDate &b) { SablonCote::StergeCuPunctul(b, 13); }, 0, 0},
        {14, 1, std::nullopt,
         [](BazaDate &b) {
             b.Execute(QStringLiteral("UPDATE PuncteLucru SET Tip = 5 WHERE PunctID = 14"));
             SablonCote::Scrie(b, P::Client, 14, 1, 15.0, 70.0);
         },
         15, 70},
        {15, 5, 20.0, [](BazaDate &b) { b.Execute(QStringLiteral("UPDATE PuncteLucru SET Tip = 4 WHERE PunctID = 15")); }, 0, 100},
    };
    Desfasurator::DescriereFoaie foaie = DescriereGazeta(0, 0, 0);
    foaie.Puncte.clear();
    foaie.Randuri[0].Celule.clear();
    for (const Caz &k : cazuri) {
        Punct(k.punct, k.tip);
        if (k.comision) SablonCote::Scrie(bd(), P::Client, k.punct, 1, *k.comision, 50.0);
        foaie.Puncte.push_back({k.punct, QString()});
        foaie.Randuri[0].Celule.push_back({1, QString()});
    }
    foaie.Randuri[0].Receptionat = qint32(cazuri.size());
    ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita);
    ASSERT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE TVA = 9"), qint64(cazuri.size()));

    for (const Caz &k : cazuri) k.schimbare(bd());
    Exec("UPDATE DetaliiPublicatie SET TVA = 19 WHERE IntrariID = 41");
    d.Mesaje.clear();
    const RezultatSalvare s = SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog);
    ASSERT_TRUE(s.Reusita) << TexteSalvare(s).join(QLatin1Char('|')).toStdString();
    for (const Caz &k : cazuri) {
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT Comision, CotaRetur, TVA FROM PunctPublicatie WHERE PunctID = ?"),
                                          {k.punct});
        ASSERT_FALSE(rs.Eof()) << k.punct;
        EXPECT_DOUBLE_EQ(rs.Double(QStringLiteral("Comision")), k.comision2) << k.punct;
        EXPECT_DOUBLE_EQ(rs.Double(QStringLiteral("CotaRetur")), k.cota2) << k.punct;
        EXPECT_EQ(rs.Long(QStringLiteral("TVA")), 19) << k.punct;
    }
    // The removed template is told, as at a first save.
    EXPECT_TRUE(TexteSalvare(s).contains(QStringLiteral("Publicatia cu ID = 1 nu are comision si cota de retur pt Punctul: 13\r\n"
                                                        "Datele vor fi salvate cu comision si cota de retur egale cu 0")));
}

// "DEL" of a row on a plain description, without a window: Gazeta saved with 3 copies at
// point 11 and 2 at point 12 (lines 1 and 2), then each case on a fresh copy of it.
TEST_F(SalvareDesfasuratorTest, DelOfARowDeletesItsLinesOrTellsWhyNot)
{
    StocPublicatii::Reconstruieste(bd());
    Punct(11, 1);
    Punct(12, 1);
    Desfasurator::DescriereFoaie salvata = DescriereGazeta(5, 3, 2);
    ASSERT_TRUE(SalveazaDesfasurator(bd(), salvata, f, IntreabaPrinDialog).Reusita) << d.TexteMesaje().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(VarText(bd().Scalar(QStringLiteral("SELECT GROUP_CONCAT(ID || ':' || PunctID, ' ') FROM PunctPublicatie"))),
              QStringLiteral("1:11 2:12"));
    using Urmare = RezultatStergere::Urmare;
    struct Caz {
        const char *ce;
        std::function<void(Desfasurator::RandFoaie &)> pregateste;
        Urmare stare;
        QString mesaj;
        const char *raman;  // the lines left, "ID:PunctID ..."
    } cazuri[] = {
        {"an invoiced note's line stays, and the row", [this](auto &) { Exec("UPDATE ActeIesiri SET Facturat = 1 WHERE ActID = 2"); },
         Urmare::Refuzat, MesajLinieProtejata(TopCell, QStringLiteral("Vest")), "1:11 2:12"},
        {"a tag naming another point's line", [](auto &r) { r.Celule[0].Tag = QStringLiteral("2"); }, Urmare::Reincarca,
         MesajLinieSchimbata(TopCell), "1:11 2:12"},
        {"a point keeps what it returned",
         [this](auto &) {
             Exec("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) VALUES (1, 1, 1234, 'B', 11, 2)");
             StocPublicatii::Reconstruieste(bd());
         },
         Urmare::Refuzat, MesajSubRetur(TopCell, QStringLiteral("Est"), 2), "1:11 2:12"},
        {"a publication no longer stored: the grid row goes, no line", [](auto &r) { r.PublicatieID = 99; }, Urmare::Sters, QString(),
         "1:11 2:12"},
        {"the row's lines go", [](auto &) {}, Urmare::Sters, QString(), ""},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.ce);
        d.Mesaje.clear();
        Tranzactie tr(bd());  // each case on the saved sheet as it stood
        Desfasurator::RandFoaie rand = salvata.Randuri[0];
        c.pregateste(rand);
        const RezultatStergere r = StergeRand(bd(), rand, salvata.Puncte, TopCell, f.DesfasuratorID);
        EXPECT_EQ(r.Stare, c.stare);
        EXPECT_EQ(r.Mesaj, c.mesaj);
        EXPECT_TRUE(d.Mesaje.empty()) << "the window shows the message";
        EXPECT_EQ(VarText(bd().Scalar(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(ID || ':' || PunctID, ' '), '') FROM PunctPublicatie"))),
                  QString::fromLatin1(c.raman));
        EXPECT_TRUE(StocLaZi(bd()));
    }
}

// A row saved with issue 1234/B, its number corrected elsewhere to 1240 on every line:
// the next save of the same description (the row's issue as loaded, unchanged) keeps
// 1240 and gives the row's new text and tag; a row whose number was retyped writes its
// own; lines that disagree keep the row's number.
TEST_F(SalvareDesfasuratorTest, ANumberCorrectedElsewhereIsTakenFromTheLinesUnlessTheRowsWasRetyped)
{
    Punct(11, 1);
    Punct(12, 1);
    const QString numere = QStringLiteral("SELECT GROUP_CONCAT(Nr || Nr2 || ':' || Cantitate, ' ') FROM (SELECT * FROM PunctPublicatie "
                                          "ORDER BY PunctID)");
    struct Caz {
        const char *ce;
        const char *corectie;  // run after the first save
        const char *retastat;  // the row's text at the second save (empty: as loaded)
        const char *linii;
        const char *text;      // the text the result gives the row's issue cell (empty: none)
    } cazuri[] = {
        // The correction moves the receipt line with the delivery lines; the sheet retyped
        // to an issue also received; a hand edit of one line (an issue given out, never received).
        {"corrected on every line", "UPDATE PunctPublicatie SET Nr = 1240; UPDATE DetaliiPublicatie SET Nr = 1240 WHERE IntrariID = 41",
         "", "1240B:4 1240B:2", "1240/B"},
        {"retyped in the sheet", "UPDATE PunctPublicatie SET Nr = 1240; UPDATE DetaliiPublicatie SET Nr = 1240 WHERE IntrariID = 41; "
                                 "UPDATE DetaliiPublicatie SET Nr = 1250 WHERE IntrariID = 43",
         "1250/B", "1250B:4 1250B:2", ""},
        {"the lines disagree", "UPDATE PunctPublicatie SET Nr = 1240 WHERE PunctID = 11", "", "1234B:4 1234B:2", ""},
    };
    Linie(43, 1, 1, "B", 2.5);
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.ce);
        Exec("DELETE FROM PunctPublicatie");
        Exec("DELETE FROM ActeIesiri");
        Exec("DELETE FROM Desfasuratoare");
        Exec("UPDATE DetaliiPublicatie SET Nr = 1234 WHERE IntrariID = 41");
        Exec("UPDATE DetaliiPublicatie SET Nr = 1 WHERE IntrariID = 43");
        f.DesfasuratorID = 0;
        Desfasurator::DescriereFoaie foaie = DescriereGazeta(5, 3, 2);
        foaie.Randuri[0].NrIncarcat = foaie.Randuri[0].Nr;
        ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita);
        {
            FisierVechiStocNegativ vechi(bd());
            bd().ExecuteScript(QString::fromLatin1(c.corectie));
        }
        d.Mesaje.clear();
        foaie.Randuri[0].Celule[0].Cantitate = 4;
        foaie.Randuri[0].Receptionat = 6;
        if (*c.retastat) foaie.Randuri[0].Nr = QString::fromLatin1(c.retastat);
        const RezultatSalvare s = SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog);
        ASSERT_TRUE(s.Reusita);
        EXPECT_EQ(VarText(bd().Scalar(numere)), QString::fromLatin1(c.linii));
        QString text;
        for (const TextScris &t : s.Texte)
            if (t.Rand == TopCell && t.Coloana == ColNr) text = t.Text;
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(TexteSalvare(s).filter(QStringLiteral("corectat intre timp")).size(), *c.text ? 1 : 0);
        // The row and its tag now hold the issue its lines hold.
        EXPECT_EQ(foaie.Randuri[0].NrIncarcat, foaie.Randuri[0].Nr);
        EXPECT_EQ(VarText(bd().Scalar(QStringLiteral("SELECT Nr || '/' || Nr2 FROM PunctPublicatie WHERE PunctID = 12"))),
                  foaie.Randuri[0].Nr);
    }
}

// An older file's sheet whose two points' lines carry one key: each cell finds its own
// line by key and point, in every statement, through an unchanged save, a changed
// quantity, a rewrite of every field, and a mark on one of them.
TEST_F(SalvareDesfasuratorTest, TwoPointsLinesWithOneKeyKeepTheirOwnValues)
{
    Punct(11, 1);
    Punct(12, 1);
    Desfasurator::DescriereFoaie foaie = DescriereGazeta(5, 3, 2);
    ASSERT_TRUE(SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog).Reusita);
    Exec("UPDATE PunctPublicatie SET ID = 7");
    for (auto &c : foaie.Randuri[0].Celule) c.Tag = QStringLiteral("7");
    const QString linii = QStringLiteral("SELECT GROUP_CONCAT(ID || ':' || PunctID || ':' || Cantitate || ':' || Data, ' ') "
                                         "FROM (SELECT * FROM PunctPublicatie ORDER BY PunctID)");
    auto salveaza = [&](const char *ce) {
        SCOPED_TRACE(ce);
        const RezultatSalvare s = SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog);
        EXPECT_TRUE(s.Reusita) << TexteSalvare(s).join(u'|').toStdString();
        EXPECT_TRUE(StocLaZi(bd()));
        return VarText(bd().Scalar(linii));
    };
    EXPECT_EQ(salveaza("unchanged"), QStringLiteral("7:11:3:2007-03-05 7:12:2:2007-03-05"));
    foaie.Randuri[0].Celule[1].Cantitate = 4;
    foaie.Randuri[0].Receptionat = 7;
    EXPECT_EQ(salveaza("one quantity"), QStringLiteral("7:11:3:2007-03-05 7:12:4:2007-03-05"));
    f.Data = kZiSalvare.addDays(1);
    EXPECT_EQ(salveaza("every field"), QStringLiteral("7:11:3:2007-03-06 7:12:4:2007-03-06"));

    // Point 11's line requested for return: point 12's stays open, point 11's refuses a change.
    Exec("UPDATE PunctPublicatie SET CerutLaRetur = 1 WHERE PunctID = 11");
    foaie.Randuri[0].Celule[1].Cantitate = 1;
    foaie.Randuri[0].Receptionat = 4;
    EXPECT_EQ(salveaza("the open line"), QStringLiteral("7:11:3:2007-03-06 7:12:1:2007-03-06"));
    EXPECT_TRUE(LinieProtejata(bd(), 7, 11));
    EXPECT_FALSE(LinieProtejata(bd(), 7, 12));
    foaie.Randuri[0].Celule[0].Cantitate = 2;
    foaie.Randuri[0].Receptionat = 3;
    const RezultatSalvare s = SalveazaDesfasurator(bd(), foaie, f, IntreabaPrinDialog);
    EXPECT_FALSE(s.Reusita);
    EXPECT_EQ(TexteSalvare(s).value(0), MesajLinieProtejata(TopCell, QStringLiteral("Est")));
    EXPECT_EQ(VarText(bd().Scalar(linii)), QStringLiteral("7:11:3:2007-03-06 7:12:1:2007-03-06"));
}

// The stock a save may give out is its issue's, every price of it together, as the
// stored stock counts it. Gazeta 1234/B, one point ("Est"), each case on the fixture as
// it stands: a row within its own price's figures is refused when the issue as a whole
// would go below zero, naming the issue and the copies it lacks; a row red by its
// price's figures saves when the issue holds the copies; an issue already below zero
// takes no copy more, but may give some back.
TEST_F(SalvareDesfasuratorTest, TheStockCheckCountsEachIssueWholeEveryPriceTogether)
{
    Punct(11, 1);
    Exec("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (2, 'R2', '2007-03-01', 2)");
    Exec("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (50, 'D50', '2007-03-02', 1, 2)");
    // Another receipt line of the issue, and copies of it given out by sheet 50 at
    // another price (a row added from stock).
    const auto intrare = [this](int id, int receptie, double pret, int cant) {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, "
                                    "CantitateSuma, Data) VALUES (?,?,1,1234,'B',?,9,?,?)"),
                     {id, receptie, pret, cant, receptie == 1 ? kZiSalvare : QDate(2007, 3, 1)});
    };
    const auto livrat = [this](int cant) {
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, Pret, TVA, "
                                    "Cantitate, Data) VALUES (900, 50, 1, 1234, 'B', 11, 0.99, 9, ?, '2007-03-02')"),
                     {cant});
    };
    struct RandCaz {
        const char *pret;
        const char *linii;
        qint32 primit, cantitate;
        const char *tag = "";
    };
    struct Caz {
        const char *ce;
        qint32 primite;  // line 41's copies, on this sheet's receipt at 2.5
        std::function<void()> pregateste;
        std::vector<RandCaz> randuri;
        qint32 foaie;      // the sheet saved (0: a new one)
        const char *refuz;  // empty: saved
        qint64 stoc;       // the issue's stored stock after
    };
    const std::vector<Caz> cazuri = {
        {"within its price, 2 copies past the issue's", 10, [&] { livrat(10); }, {{"2.5", "41", 10, 2}}, 0,
         "Randul 7: Gazeta nr. 1234/B, lipsesc 2 buc.", 0},
        {"within its price, 10 copies past the issue's", 10, [&] { livrat(10); }, {{"2.5", "41", 10, 10}}, 0,
         "Randul 7: Gazeta nr. 1234/B, lipsesc 10 buc.", 0},
        {"two prices, each within its own, together past the issue's", 3,
         [&] {
             intrare(43, 1, 3.0, 3);
             livrat(2);
         },
         {{"2.5", "41", 3, 3}, {"3", "43", 3, 3}}, 0, "Randul 7: Gazeta nr. 1234/B, lipsesc 2 buc.", 4},
        {"red by its price, the issue holds the copies", 10, [&] { intrare(43, 2, 3.0, 5); }, {{"2.5", "41", 10, 12}}, 0, "", 3},
        {"already below zero: a copy more", 2, [&] { livrat(5); }, {{"2.5", "41", 2, 1}}, 0,
         "Randul 7: Gazeta nr. 1234/B, lipsesc 1 buc.", -3},
        {"already below zero: a copy given back", 2, [&] { livrat(5); }, {{"0.99", "0", 0, 4, "900"}}, 50, "", -2},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.ce);
        Tranzactie tr(bd());  // each case on the fixture as it stands
        bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET CantitateSuma = ? WHERE IntrariID = 41"), {c.primite});
        c.pregateste();
        Desfasurator::DescriereFoaie foaie;
        foaie.Puncte = {{11, QString(), QStringLiteral("Est")}};
        for (const RandCaz &r : c.randuri) {
            Desfasurator::RandFoaie rand;
            rand.PublicatieID = 1;
            rand.Denumire = QStringLiteral("Gazeta");
            rand.Nr = QStringLiteral("1234/B");
            rand.Pret = QString::fromLatin1(r.pret);
            rand.LiniiReceptie = QString::fromLatin1(r.linii);
            rand.Receptionat = r.primit;
            rand.Celule = {{r.cantitate, QString::fromLatin1(r.tag)}};
            foaie.Randuri.push_back(rand);
        }
        f.DesfasuratorID = c.foaie;
        const QString toate = QStringLiteral("SELECT IFNULL(GROUP_CONCAT(ID || ':' || Cantitate, ' '), '') FROM PunctPublicatie");
        const QString livrari = VarText(bd().Scalar(toate));
        const RezultatSalvare s = SalveazaDesfasurator(bd(), foaie, f, [](const QString &) { return false; });
        EXPECT_TRUE(d.Mesaje.empty());
        if (*c.refuz) {
            EXPECT_FALSE(s.Reusita);
            EXPECT_EQ(TexteSalvare(s), QStringList{QStringLiteral("Stoc insuficient! Corectati cantitatile:\r\n") +
                                                   QString::fromLatin1(c.refuz)});
            EXPECT_EQ(VarText(bd().Scalar(toate)), livrari);
        } else {
            EXPECT_TRUE(s.Reusita) << TexteSalvare(s).join(u'|').toStdString();
        }
        EXPECT_EQ(StocPastrat(bd(), 1, 1234, QStringLiteral("B")), c.stoc);
        EXPECT_TRUE(StocLaZi(bd()));
    }
}

// A line keeps the price it holds unless the clerk touched it. Gazeta saved with 3 copies
// at "Est" and 2 at "Vest" (lines 1 and 2) at 2.5; both lines then hold 2.2 (an older
// file's lines, or a price changed since); the row shows 2.5 as it was loaded. Each case
// on a copy of the saved sheet: the lines' prices after the next save.
TEST_F(SalvareDesfasuratorTest, ASaveRepricesOnlyTheLinesTheClerkTouched)
{
    Punct(11, 1);
    Punct(12, 1);
    Desfasurator::DescriereFoaie salvata = DescriereGazeta(5, 3, 2);
    salvata.Randuri[0].PretIncarcat = salvata.Randuri[0].Pret;
    ASSERT_TRUE(SalveazaDesfasurator(bd(), salvata, f, IntreabaPrinDialog).Reusita);
    struct Caz {
        const char *ce;
        std::function<void(Desfasurator::RandFoaie &)> schimba;
        const char *preturi;  // of the lines of Est and Vest
    } cazuri[] = {
        {"nothing touched", [](auto &) {}, "2.2 2.2"},
        {"the price shown otherwise, the same amount", [](auto &r) { r.Pret = QStringLiteral("2.50"); }, "2.2 2.2"},
        {"one quantity retyped", [](auto &r) { r.Celule[1].Cantitate = 1; }, "2.2 2.5"},
        {"the row's price retyped", [](auto &r) { r.Pret = QStringLiteral("2.6"); }, "2.6 2.6"},
        {"a price loaded empty stays empty", [](auto &r) { r.Pret = r.PretIncarcat = QString(); }, "2.2 2.2"},
        {"a price typed where none was known", [](auto &r) { r.PretIncarcat = QString(); }, "2.5 2.5"},
    };
    const QString preturi =
        QStringLiteral("SELECT GROUP_CONCAT(Pret, ' ') FROM (SELECT Pret FROM PunctPublicatie WHERE DesfasuratorID = ? ORDER BY PunctID)");
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.ce);
        Tranzactie tr(bd());
        Exec("UPDATE PunctPublicatie SET Pret = 2.2");
        Desfasurator::DescriereFoaie foaie = salvata;
        c.schimba(foaie.Randuri[0]);
        // Terms are brought up to date whatever the price does.
        Exec("UPDATE DetaliiPublicatie SET TVA = 19 WHERE IntrariID = 41");
        const RezultatSalvare s = SalveazaDesfasurator(bd(), foaie, f, [](const QString &) { return false; });
        ASSERT_TRUE(s.Reusita) << TexteSalvare(s).join(u'|').toStdString();
        EXPECT_EQ(VarText(bd().Scalar(preturi, {f.DesfasuratorID})), QString::fromLatin1(c.preturi));
        EXPECT_EQ(Nr("SELECT COUNT(*) FROM PunctPublicatie WHERE TVA = 19"), 2);
    }
}
