// The estimated receipt's checks and save on a description built here, without a
// window: the keys handed back, an unchanged save that writes nothing, a stored line
// compared by the stored value's kind, the renumbering refusal and the rollback.
#include "AnteReceptieComun.h"

#include "receiving/RandAnteReceptie.h"
#include "receiving/SalvareReceptie.h"
#include "receiving/StergereReceptie.h"
#include "foundation/StocPublicatii.h"
#include "support/AfisareQString.h"
#include "support/StocVerificat.h"

#include <functional>

using namespace AnteReceptie;

namespace {

const QDate kZiSalvare(2026, 3, 10);

class SalvareReceptieTest : public AnteReceptieFixture {
public:
    SalvareReceptieTest()
    {
        Furnizor(1, QStringLiteral("Distrib"));
        Furnizor(2, QStringLiteral("Presa O'Neil"));
        Tip(20, QStringLiteral("ZI"), true, 1);
        Publicatie(1, QStringLiteral("Ziar"), 20);
        Publicatie(2, QStringLiteral("Carte"), 20, 2);
        Sablon(1, 1, 10, 80);
    }

    // A row as the window reads it from its grid.
    static RandReceptie Rand(int randGrid, qint64 pub, const QString &nume, qint32 nr, const QString &nr2, double pret,
                             qint32 cantitate, const QString &furnizor, qint64 furnizorId, qint32 tva = 5)
    {
        RandReceptie r;
        r.NrRand = randGrid;
        r.PublicatieID = pub;
        r.Publicatie = nume;
        r.Nr = nr;
        r.Nr2 = nr2;
        r.Pret = Currency::FromDouble(pret);
        r.PretText = QString::number(pret, 'f', 2);
        r.Cantitate = cantitate;
        r.FurnizorText = furnizor;
        r.FurnizorID = furnizorId;
        r.Tva = tva;
        r.TvaText = QString::number(tva);
        r.Comision = 10;
        return r;
    }
    static DescriereReceptie Receptie(std::vector<RandReceptie> randuri)
    {
        DescriereReceptie d;
        d.Denumire = QStringLiteral("R1");
        d.Data = kZiSalvare;
        d.TipDesfID = 3;
        d.Randuri = std::move(randuri);
        d.RandCurent = PrimulRand;
        d.CurentFaraPublicatie = false;
        return d;
    }
    static DescriereReceptie Doua()
    {
        return Receptie({Rand(7, 1, QStringLiteral("Ziar"), 12, QString(), 2.5, 5, QStringLiteral("Distrib"), 1),
                         Rand(8, 2, QStringLiteral("Carte"), 12, QStringLiteral("A"), 30, 3, QStringLiteral("Presa O'Neil"), 2)});
    }
    qint64 Schimbari() { return Numar(QStringLiteral("SELECT total_changes()")); }
};

TEST_F(SalvareReceptieTest, ANewReceiptTakesKeysThatComeBackAndAnUnchangedSaveWritesNothing)
{
    DescriereReceptie d = Doua();
    RezultatSalvareReceptie r = SalveazaReceptie(bd(), d);
    ASSERT_TRUE(r.Salvat) << r.Eroare.toStdString();
    EXPECT_EQ(d.ReceptieID, 1);
    ASSERT_EQ(r.LiniiNoi.size(), 2u);
    EXPECT_EQ(r.LiniiNoi[0].NrRand, 7);
    EXPECT_EQ(r.LiniiNoi[1].NrRand, 8);
    EXPECT_EQ(d.Randuri[0].Linie, r.LiniiNoi[0].IntrariID);
    EXPECT_EQ(d.Randuri[1].Linie, r.LiniiNoi[1].IntrariID);
    EXPECT_FALSE(d.Randuri[0].Schimbat);
    EXPECT_TRUE(r.RanduriSalvate);
    // Supplier 2 has no template for the publication: quota 100, said once per save.
    EXPECT_EQ(r.Mesaje, QStringList{QStringLiteral("Nu este comision pentru furnizorul din randul 8")});
    EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT group_concat(IntrariID || ':' || ReceptieID || ':' || Nr || '/' || Nr2 || ':' "
                                             "|| CantitateSuma || ':' || CotaRetur || ':' || Data, ' ') FROM DetaliiPublicatie"))),
              QStringLiteral("1:1:12/:5:80.0:2026-03-10 2:1:12/A:3:100.0:2026-03-10"));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Nr2 IS NULL")), 0);

    // Saved again as it stands: nothing written, as many statements as for one row.
    const qint64 schimbari = Schimbari();
    const quint64 i0 = bd().InstructiuniRulate();
    r = SalveazaReceptie(bd(), d);
    const quint64 doua = bd().InstructiuniRulate() - i0;
    ASSERT_TRUE(r.Salvat);
    EXPECT_EQ(r.LiniiScrise, 0);
    EXPECT_FALSE(r.AntetScris);
    EXPECT_TRUE(r.LiniiNoi.empty());
    EXPECT_EQ(Schimbari(), schimbari);
    DescriereReceptie una = d;
    una.Randuri.pop_back();
    const quint64 i1 = bd().InstructiuniRulate();
    ASSERT_TRUE(SalveazaReceptie(bd(), una).Salvat);
    EXPECT_EQ(bd().InstructiuniRulate() - i1, doua);

    // A changed quantity and name: that line and the header only.
    d.Randuri[1].Cantitate = 4;
    d.Denumire = QStringLiteral("R1b");
    r = SalveazaReceptie(bd(), d);
    EXPECT_EQ(r.LiniiScrise, 1);
    EXPECT_TRUE(r.AntetScris);
    EXPECT_EQ(Numar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 2")), 4);
    EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT Denumire FROM Receptii"))), QStringLiteral("R1b"));
}

// The checks and an unchanged save read the same few statements whatever the number
// of rows, publications and suppliers: the names, publications, templates and lines
// are each read in one statement for all rows.
TEST_F(SalvareReceptieTest, ChecksAndAnUnchangedSaveRunAsManyStatementsForManyRowsAndSuppliersAsForOne)
{
    for (int i = 0; i < 8; ++i) Furnizor(10 + i, QStringLiteral("F%1").arg(i));
    for (int i = 0; i < 8; ++i) Publicatie(10 + i, QStringLiteral("P%1").arg(i), 20, 10 + i);
    auto instructiuni = [&](DescriereReceptie d) {
        EXPECT_TRUE(VerificaReceptie(bd(), d, [](const QString &) { return false; }).Ok);
        EXPECT_TRUE(SalveazaReceptie(bd(), d).Salvat);
        bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET CotaRetur = 80 WHERE CotaRetur = 100"));
        bd().Execute(QStringLiteral("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) "
                                    "SELECT FurnizorID, 0, PublicatieID, 10, 80 FROM DetaliiPublicatie D WHERE NOT EXISTS "
                                    "(SELECT 1 FROM SablonCote S WHERE S.FurnizorID = D.FurnizorID AND S.PublicatieID = D.PublicatieID)"));
        const quint64 i0 = bd().InstructiuniRulate();
        EXPECT_TRUE(VerificaReceptie(bd(), d, [](const QString &) { return false; }).Ok);
        EXPECT_EQ(SalveazaReceptie(bd(), d).LiniiScrise, 0);
        return bd().InstructiuniRulate() - i0;
    };
    const quint64 una = instructiuni(Receptie({Rand(7, 1, QStringLiteral("Ziar"), 12, QString(), 2.5, 5, QStringLiteral("Distrib"), 1)}));
    std::vector<RandReceptie> randuri;
    for (int i = 0; i < 8; ++i)
        randuri.push_back(Rand(7 + i, 10 + i, QStringLiteral("P%1").arg(i), 3, QString(), 1.5, 4, QStringLiteral("F%1").arg(i), 10 + i));
    EXPECT_EQ(instructiuni(Receptie(randuri)), una);
}

// A supplier's name names a supplier only as stored: the same characters, case and
// blanks included, a name stored as text (a deleted supplier's too, as before); beyond
// any number of names, the missing one is told by its row.
TEST_F(SalvareReceptieTest, ASuppliersNameNamesASupplierOnlyAsStored)
{
    Furnizor(3, QStringLiteral("Editura \u0162ar\u0103"));
    Furnizor(4, QStringLiteral("Spatiu "));
    Furnizor(5, QStringLiteral("Sters"), 1);
    bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (6, CAST('Blob' AS BLOB)), (7, NULL), (8, 12)"));
    struct Caz {
        QString nume;
        bool exista;
    };
    const Caz cazuri[] = {
        {QStringLiteral("Distrib"), true},
        {QStringLiteral("distrib"), false},
        {QStringLiteral("Distrib "), false},
        {QStringLiteral("Editura \u0162ar\u0103"), true},
        {QStringLiteral("Editura Tara"), false},
        {QStringLiteral("Editura \u00C5\u00A2ar\u00C4\u0083"), false},  // the name's UTF-8 bytes as characters
        {QStringLiteral("Spatiu "), true},
        {QStringLiteral("Spatiu"), false},
        {QStringLiteral("Sters"), true},
        {QStringLiteral("Blob"), false},
        {QStringLiteral(""), false},
        {QStringLiteral("12"), true},  // a number given to the name is stored as its text
    };
    const QString refuz = QStringLiteral(" In randul 7 furnizorul selectat nu este din Baza de date\r\nCorectati si salvati din nou!");
    for (const Caz &c : cazuri) {
        DescriereReceptie d = Doua();
        d.Randuri[0].FurnizorText = c.nume;
        const VerificareReceptie v = VerificaReceptie(bd(), d, [](const QString &) { return false; });
        EXPECT_EQ(v.Ok, c.exista) << c.nume.toStdString();
        EXPECT_EQ(v.Mesaj, c.exista ? QString() : refuz) << c.nume.toStdString();
    }

    // Sixty suppliers named, the last row's missing.
    std::vector<RandReceptie> randuri;
    for (int i = 0; i < 60; ++i) {
        Furnizor(100 + i, QStringLiteral("F%1").arg(i));
        randuri.push_back(Rand(7 + i, 1, QStringLiteral("Ziar"), 100 + i, QString(), 2.5, 1, QStringLiteral("F%1").arg(i), 100 + i));
    }
    randuri.push_back(Rand(67, 1, QStringLiteral("Ziar"), 200, QString(), 2.5, 1, QStringLiteral("F60"), 160));
    const VerificareReceptie v = VerificaReceptie(bd(), Receptie(randuri), [](const QString &) { return false; });
    EXPECT_FALSE(v.Ok);
    EXPECT_EQ(v.Mesaj, QStringLiteral(" In randul 67 furnizorul selectat nu este din Baza de date\r\nCorectati si salvati din nou!"));
}

// A stored line is compared with what the save would write by the stored value's
// kind: a number matches a number of the same value, whole or real; a text, an empty
// value or another date is written over.
TEST_F(SalvareReceptieTest, AStoredLineIsRewrittenOnlyWhereItsStoredValueDiffers)
{
    struct Caz {
        const char *nume;
        const char *schimbare;
        int scrise;
    };
    const std::vector<Caz> cazuri = {
        // The price 3.00 is stored whole (the column keeps whole numbers whole), the
        // quota 80 as a real: both match what the save writes.
        {"nothing", "SELECT 1", 0},
        {"issue text empty", "UPDATE DetaliiPublicatie SET Nr2 = NULL", 1},
        {"price a text", "UPDATE DetaliiPublicatie SET Pret = '3,00'", 1},
        {"purchase price 0", "UPDATE DetaliiPublicatie SET PretAchizitie = 0", 1},
        {"quota empty", "UPDATE DetaliiPublicatie SET CotaRetur = NULL", 1},
        {"another date", "UPDATE DetaliiPublicatie SET Data = '2026-03-11'", 1},
        {"date with a time", "UPDATE DetaliiPublicatie SET Data = '2026-03-10 00:00:00'", 1},
        {"supplier empty", "UPDATE DetaliiPublicatie SET FurnizorID = NULL", 1},
        // The row's supplier has a template for the publication, the stored line's none.
        {"another supplier", "UPDATE DetaliiPublicatie SET FurnizorID = 2", 1},
    };
    for (const Caz &c : cazuri) {
        bd().Execute(QStringLiteral("DELETE FROM Receptii"));
        bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie"));
        DescriereReceptie d = Receptie({Rand(7, 1, QStringLiteral("Ziar"), 12, QString(), 3, 5, QStringLiteral("Distrib"), 1)});
        ASSERT_TRUE(SalveazaReceptie(bd(), d).Salvat) << c.nume;
        bd().Execute(QString::fromLatin1(c.schimbare));
        const RezultatSalvareReceptie r = SalveazaReceptie(bd(), d);
        ASSERT_TRUE(r.Salvat) << c.nume;
        EXPECT_EQ(r.LiniiScrise, c.scrise) << c.nume;
        // Whatever was stored, the line holds the row's values again.
        EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT Nr2 || ':' || Pret || ':' || IFNULL(PretAchizitie, 'gol') || ':' || "
                                                 "CotaRetur || ':' || Data || ':' || FurnizorID FROM DetaliiPublicatie"))),
                  QStringLiteral(":3:gol:80.0:2026-03-10:1"))
            << c.nume;
        EXPECT_EQ(bd().TransactionDepth(), 0) << c.nume;
    }
}

TEST_F(SalvareReceptieTest, ALineSentBackKeepsItsNumberAndTheRefusedSaveWritesNothing)
{
    DescriereReceptie d = Doua();
    ASSERT_TRUE(SalveazaReceptie(bd(), d).Salvat);
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Returnat = 1 WHERE IntrariID = 2"));
    d.Randuri[0].Cantitate = 9;
    d.Randuri[1].Nr = 13;
    const qint64 schimbari = Schimbari();
    const RezultatSalvareReceptie r = SalveazaReceptie(bd(), d);
    EXPECT_FALSE(r.Salvat);
    EXPECT_EQ(r.Refuz, QStringLiteral("Numarul din randul 8 nu poate fi schimbat: a fost returnat furnizorului."));
    EXPECT_EQ(Schimbari(), schimbari);
    EXPECT_EQ(bd().TransactionDepth(), 0);
    // Its own number again: the other change is written.
    d.Randuri[1].Nr = 12;
    EXPECT_EQ(SalveazaReceptie(bd(), d).LiniiScrise, 1);
    EXPECT_EQ(Numar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 1")), 9);
}

TEST_F(SalvareReceptieTest, AnErrorRollsEverythingBackAndLeavesTheDescriptionAsItWas)
{
    bd().Execute(QStringLiteral("CREATE TRIGGER refuza BEFORE INSERT ON DetaliiPublicatie WHEN NEW.CantitateSuma = 3 "
                                "BEGIN SELECT RAISE(ABORT, 'linie refuzata'); END"));
    DescriereReceptie d = Doua();
    const RezultatSalvareReceptie r = SalveazaReceptie(bd(), d);
    EXPECT_FALSE(r.Salvat);
    EXPECT_TRUE(r.Eroare.startsWith(QStringLiteral("Receptia nu a fost salvata. Eroare "))) << r.Eroare.toStdString();
    EXPECT_TRUE(r.Eroare.contains(QStringLiteral("linie refuzata")));
    EXPECT_TRUE(r.LiniiNoi.empty());
    EXPECT_FALSE(r.RanduriSalvate);
    EXPECT_EQ(d.ReceptieID, 0);
    EXPECT_EQ(d.Randuri[0].Linie, 0);
    EXPECT_TRUE(d.Randuri[0].Schimbat);
    EXPECT_EQ(Numar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Receptii) + (SELECT COUNT(*) FROM DetaliiPublicatie)")), 0);
    EXPECT_EQ(bd().TransactionDepth(), 0);

    // A publication gone since the rows were read: the same, naming its row.
    bd().Execute(QStringLiteral("DROP TRIGGER refuza"));
    bd().Execute(QStringLiteral("DELETE FROM Publicatii WHERE PublicatieID = 2"));
    const RezultatSalvareReceptie g = SalveazaReceptie(bd(), d);
    EXPECT_FALSE(g.Salvat);
    EXPECT_EQ(g.Eroare, QStringLiteral("Receptia nu a fost salvata. Eroare 3021: Publicatia din randul 8 nu mai exista in baza de "
                                       "date (SalveazaLinie)"));
    EXPECT_EQ(d.ReceptieID, 0);
}

// A line renumbered onto an issue whose invoiced delivery it would then price (being
// the first receipt line of that issue and date) or away from the one receipt line of
// an issue with an invoiced delivery of another date is refused, naming the invoice;
// the same move with nothing invoiced goes through.
TEST_F(SalvareReceptieTest, ARenumberingThatWouldRepriceAnInvoiceIsRefused)
{
    const QDate alta = kZiSalvare.addDays(-1);
    Linie(3, 1, 20, QString(), kZiSalvare, 4, 9.0);  // will be renumbered 12, before line 5 in key order
    Linie(5, 1, 12, QString(), kZiSalvare, 4, 2.5);
    Linie(6, 1, 30, QString(), alta, 4, 2.5);         // the one line of issue 30
    bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (1, 'F', '3', 1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, PunctID, Facturat, FacturaID) VALUES (2, 1, 0, NULL)"));
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, ActID, Cantitate, Pret, TVA, Data) "
                                "VALUES (1, 1, 12, '', 1, 2, 2, 2.5, 5, ?), (2, 1, 30, '', 1, 2, 2, 2.5, 5, ?)"),
                 {kZiSalvare, kZiSalvare});
    EXPECT_EQ(MotivNerenumerotare(bd(), 3, 4, 12, QString()), QString());
    // The one line of issue 30 prices its delivery from stock, invoiced or not.
    EXPECT_EQ(MotivNerenumerotare(bd(), 6, 4, 31, QString()),
              QStringLiteral("Numarul din randul 4 nu poate fi schimbat: livrarile catre clienti ale acestui numar isi iau pretul din el."));
    bd().Execute(QStringLiteral("UPDATE ActeIesiri SET Facturat = 1, FacturaID = 1"));
    const QString refuz = QStringLiteral("Numarul din randul 4 nu poate fi schimbat: factura F 3 isi ia pretul din el.");
    EXPECT_EQ(MotivNerenumerotare(bd(), 3, 4, 12, QString()), refuz);
    EXPECT_EQ(MotivNerenumerotare(bd(), 3, 4, 12, QStringLiteral("A")), QString());
    EXPECT_EQ(MotivNerenumerotare(bd(), 6, 4, 31, QString()), refuz);
    EXPECT_EQ(MotivNerenumerotare(bd(), 5, 4, 12, QString()), QString());  // its own issue
    // A note marked invoiced whose invoice row is gone still holds the line.
    bd().Execute(QStringLiteral("UPDATE ActeIesiri SET FacturaID = NULL"));
    EXPECT_EQ(MotivNerenumerotare(bd(), 3, 4, 12, QString()),
              QStringLiteral("Numarul din randul 4 nu poate fi schimbat: o factura isi ia pretul din el."));
}

// A receipt moved to another date takes its lines along: refused, writing nothing,
// while one of them prices an invoiced delivery of its date.
TEST_F(SalvareReceptieTest, AReceiptPricingAnInvoiceKeepsItsDate)
{
    DescriereReceptie d = Doua();
    ASSERT_TRUE(SalveazaReceptie(bd(), d).Salvat);
    bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (1, 'F', '3', 1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, PunctID, Facturat, FacturaID) VALUES (2, 1, 1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, ActID, Cantitate, Pret, TVA, Data) "
                                "VALUES (1, 1, 12, '', 1, 2, 2, 2.5, 5, ?)"),
                 {kZiSalvare});
    d.Data = kZiSalvare.addDays(1);
    for (RandReceptie &r : d.Randuri) r.Schimbat = true;
    const RezultatSalvareReceptie r = SalveazaReceptie(bd(), d);
    EXPECT_FALSE(r.Salvat);
    EXPECT_EQ(r.Refuz, QStringLiteral("Randul 7 nu poate trece la data %1: factura F 3 isi ia pretul din el.")
                           .arg(d.Data.toString(QStringLiteral("dd.MM.yyyy"))));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?"), {kZiSalvare}), 2);
    // The note not invoiced: the receipt moves.
    bd().Execute(QStringLiteral("UPDATE ActeIesiri SET Facturat = 0, FacturaID = NULL"));
    EXPECT_TRUE(SalveazaReceptie(bd(), d).Salvat);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?"), {d.Data}), 2);
}

// "DEL" of a row: a line on a goods-received note, sent back, or the one line of its
// issue and date that the day's deliveries take their price from (an older file's with
// an empty second number among them), or the one line of an issue given out from stock,
// stays (saved with quantity 0 instead); any other goes with its copies out of the
// stored stock.
TEST_F(SalvareReceptieTest, ALineIsDeletedOnlyWhenNothingDependsOnIt)
{
    const QString inLoc = QStringLiteral("\r\nSalvati randul cu cantitatea 0 in loc sa il stergeti.");
    struct Caz {
        const char *nume;
        const char *pregatire;
        QString motiv;
    };
    const std::vector<Caz> cazuri = {
        {"free", "SELECT 1", {}},
        {"on a note", "UPDATE DetaliiPublicatie SET NIRID = 4 WHERE PublicatieID = 1",
         QStringLiteral("Randul 7 nu poate fi sters: este inclus intr-un NIR.") + inLoc},
        {"sent back", "UPDATE DetaliiPublicatie SET Returnat = 1 WHERE PublicatieID = 1",
         QStringLiteral("Randul 7 nu poate fi sters: a fost returnat furnizorului.") + inLoc},
        // An older file's delivery line whose second number is empty (Null) is the issue's too.
        {"prices deliveries whose second number is empty", "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate, "
                                                           "Pret, TVA, Data) VALUES (1, 1, 12, NULL, 1, 2, 2.5, 5, '2026-03-10')",
         QStringLiteral("Randul 7 nu poate fi sters: livrarile catre clienti ale acestui numar isi iau pretul din el.") + inLoc},
        // The issue's one line, given out from stock on another day.
        {"prices deliveries from stock", "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate, Pret, TVA, Data) "
                                         "VALUES (1, 1, 12, '', 1, 2, 2.5, 5, '2026-03-12')",
         QStringLiteral("Randul 7 nu poate fi sters: livrarile catre clienti ale acestui numar isi iau pretul din el.") + inLoc},
        {"prices the deliveries", "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate, Pret, TVA, Data) "
                                  "VALUES (1, 1, 12, '', 1, 2, 2.5, 5, '2026-03-10')",
         QStringLiteral("Randul 7 nu poate fi sters: livrarile catre clienti ale acestui numar isi iau pretul din el.") + inLoc},
    };
    qint64 linie = 0;
    for (const Caz &c : cazuri) {
        for (const char *t : {"PunctPublicatie", "Receptii", "DetaliiPublicatie"})
            bd().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        DescriereReceptie d = Doua();
        ASSERT_TRUE(SalveazaReceptie(bd(), d).Salvat) << c.nume;
        linie = d.Randuri[0].Linie;
        bd().Execute(QString::fromLatin1(c.pregatire));
        EXPECT_EQ(MotivNestergere(bd(), linie, 7), c.motiv) << c.nume;
    }
    // (The last case's delivery, of the line's own day, stays.) Another line of the
    // issue and date: the deliveries keep a price, this one may go;
    // unless the delivery is invoiced and the other line would reprice the invoice.
    Linie(99, 1, 12, QString(), kZiSalvare, 4, 2.6, 5, 1, 0);
    EXPECT_EQ(MotivNestergere(bd(), linie, 7), QString());
    bd().Execute(QStringLiteral("UPDATE PunctPublicatie SET ActID = 3"));
    bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (5, 'F', '12', 1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, PunctID, Facturat, FacturaID) VALUES (3, 1, 1, 5)"));
    EXPECT_EQ(MotivNestergere(bd(), linie, 7), QStringLiteral("Randul 7 nu poate fi sters: factura F 12 isi ia pretul din el."));
    // At the invoice's price and rate the other line changes nothing printed.
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 2.5 WHERE IntrariID = 99"));
    EXPECT_EQ(MotivNestergere(bd(), linie, 7), QString());
    bd().Execute(QStringLiteral("UPDATE ActeIesiri SET Facturat = 0, FacturaID = NULL"));
    EXPECT_EQ(MotivNestergere(bd(), 999, 7), QString());
    StocPublicatii::Reconstruieste(bd());
    StergeLinieReceptie(bd(), linie);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE IntrariID = ?"), {linie}), 0);
    EXPECT_TRUE(StocLaZi(bd()));
    EXPECT_EQ(StocPastrat(bd(), 1, 12), 4 - 2);
}

// A new line of an issue on the day of its invoiced delivery from stock would be the
// delivery's first receipt line, so its price: refused, naming the invoice, at another
// price or rate; at the price and rate the invoice reads it goes in (no figure changes).
TEST_F(SalvareReceptieTest, ANewLineDoesNotTakeOverAnInvoicedDeliverysPrice)
{
    Linie(5, 1, 12, QString(), kZiSalvare.addDays(-2), 10, 2.5);
    bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (1, 'F', '3', 1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, PunctID, Facturat, FacturaID) VALUES (2, 1, 1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, ActID, Cantitate, Pret, TVA, Data) "
                                "VALUES (1, 1, 12, '', 1, 2, 2, 2.5, 5, ?)"),
                 {kZiSalvare});
    DescriereReceptie d = Receptie({Rand(7, 1, QStringLiteral("Ziar"), 12, QString(), 3.0, 5, QStringLiteral("Distrib"), 1)});
    RezultatSalvareReceptie r = SalveazaReceptie(bd(), d);
    EXPECT_FALSE(r.Salvat);
    EXPECT_EQ(r.Refuz, QStringLiteral("Randul 7 nu poate fi adaugat: ar schimba pretul din factura F 3."));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie")), 1);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Receptii")), 0);
    EXPECT_EQ(d.Randuri[0].Linie, 0);
    d.Randuri[0].Pret = Currency::FromDouble(2.5);
    r = SalveazaReceptie(bd(), d);
    EXPECT_TRUE(r.Salvat) << r.Refuz.toStdString() << r.Eroare.toStdString();
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?"), {kZiSalvare}), 1);
}

// A line of 100 copies at 10.3333 all given out, on notes not invoiced, repriced to
// 10.50: its delivery lines of its day (one of them an older file's, its second number
// empty) follow it, so that their sheet finds them at the new price; a delivery of another
// day (from stock) keeps its own price, and so do the lines of an invoiced note.
TEST_F(SalvareReceptieTest, ARepricedLineCarriesTheDeliveriesItPrices)
{
    DescriereReceptie d = Receptie({Rand(7, 1, QStringLiteral("Ziar"), 12, QString(), 10.3333, 100, QStringLiteral("Distrib"), 1),
                                    Rand(8, 1, QStringLiteral("Ziar"), 13, QString(), 10.3333, 10, QStringLiteral("Distrib"), 1)});
    ASSERT_TRUE(SalveazaReceptie(bd(), d).Salvat);
    bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (1, 'F', '3', 1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, PunctID, Facturat) VALUES (2, 1, 0), (4, 4, 0)"));
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, ActID, Cantitate, Pret, TVA, Data) "
                                "VALUES (1, 1, 12, '', 1, 2, 60, 10.3333, 5, ?), (2, 1, 12, NULL, 2, 2, 38, 10.3333, 5, ?), "
                                "(3, 1, 12, '', 3, 2, 2, 10.3333, 5, ?), (4, 1, 13, '', 4, 4, 10, 10.3333, 5, ?)"),
                 {kZiSalvare, kZiSalvare, kZiSalvare.addDays(1), kZiSalvare});
    auto preturi = [&] {
        return VarText(Valoare(QStringLiteral("SELECT group_concat(ID || ':' || Pret, ' ') FROM (SELECT * FROM PunctPublicatie "
                                              "ORDER BY ID)")));
    };
    d.Randuri[0].Pret = Currency::FromDouble(10.5);
    RezultatSalvareReceptie r = SalveazaReceptie(bd(), d);
    ASSERT_TRUE(r.Salvat) << r.Refuz.toStdString() << r.Eroare.toStdString();
    EXPECT_EQ(preturi(), QStringLiteral("1:10.5 2:10.5 3:10.3333 4:10.3333"));
    // The issue's copies all given out, whatever the price.
    EXPECT_EQ(VarLong(Valoare(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = 1 AND Nr = 12"))), 0);
    // Issue 13's note invoiced: its line keeps its price and rate.
    bd().Execute(QStringLiteral("UPDATE ActeIesiri SET Facturat = 1, FacturaID = 1 WHERE ActID = 4"));
    d.Randuri[1].Pret = Currency::FromDouble(11);
    r = SalveazaReceptie(bd(), d);
    EXPECT_EQ(r.Refuz, QStringLiteral("Pretul din randul 8 nu poate fi schimbat: factura F 3 isi ia pretul din el."));
    EXPECT_EQ(preturi(), QStringLiteral("1:10.5 2:10.5 3:10.3333 4:10.3333"));
    EXPECT_TRUE(StocLaZi(bd()));
}

// No receipt edit leaves an issue's stock below zero, counted on the whole issue: Revista
// 3 received 13 on the 10th and 11 on the 12th, 19 given out; each edit of the 10th's
// line that would leave the issue short is refused before anything is written, naming the
// issue and the copies it would lack; one that leaves it at 0 goes.
TEST_F(SalvareReceptieTest, AReceiptEditNeverLeavesTheIssueShort)
{
    Publicatie(3, QStringLiteral("Revista"), 20);
    DescriereReceptie a = Receptie({Rand(7, 3, QStringLiteral("Revista"), 3, QString(), 2.5, 13, QStringLiteral("Distrib"), 1)});
    ASSERT_TRUE(SalveazaReceptie(bd(), a).Salvat);
    DescriereReceptie b = Receptie({Rand(7, 3, QStringLiteral("Revista"), 3, QString(), 2.5, 11, QStringLiteral("Distrib"), 1)});
    b.Data = kZiSalvare.addDays(2);
    ASSERT_TRUE(SalveazaReceptie(bd(), b).Salvat);
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate, Pret, TVA, Data) "
                                "VALUES (1, 3, 3, '', 1, 19, 2.5, 5, ?)"),
                 {kZiSalvare.addDays(2)});
    const QString lipsa = QStringLiteral("Stocul publicatiei Revista nr. 3 ar ramane negativ: lipsesc %1 exemplare.");
    struct Caz {
        const char *nume;
        std::function<void(RandReceptie &)> schimba;
        QString refuz;
    };
    const std::vector<Caz> cazuri = {
        {"renumbered 3 -> 4", [](RandReceptie &r) { r.Nr = 4; }, lipsa.arg(8)},
        {"moved to another publication", [](RandReceptie &r) { r.PublicatieID = 1; r.Publicatie = QStringLiteral("Ziar"); }, lipsa.arg(8)},
        {"lowered below what was given out", [](RandReceptie &r) { r.Cantitate = 5; }, lipsa.arg(3)},
        {"lowered to what was given out", [](RandReceptie &r) { r.Cantitate = 8; }, {}},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        DescriereReceptie d = a;
        c.schimba(d.Randuri[0]);
        const RezultatSalvareReceptie r = SalveazaReceptie(bd(), d);
        EXPECT_EQ(r.Refuz, c.refuz);
        EXPECT_EQ(r.Salvat, c.refuz.isEmpty()) << r.Eroare.toStdString();
        EXPECT_TRUE(r.Eroare.isEmpty()) << r.Eroare.toStdString();
        EXPECT_GE(StocPastrat(bd(), 3, 3), 0);
    }
    // "DEL" of the 10th's line (now 8 copies) would leave 3 short.
    EXPECT_EQ(MotivNestergere(bd(), a.Randuri[0].Linie, 7),
              QStringLiteral("Randul 7 nu poate fi sters: exemplarele lui au fost date la puncte.\r\n") + lipsa.arg(8));
}

TEST_F(SalvareReceptieTest, TheChecksRefuseInOrderAndAskOnlyAboutAMissingQuantity)
{
    const QString dublat = MesajDublura(7, 8, true);
    struct Caz {
        const char *nume;
        std::function<void(DescriereReceptie &)> schimba;
        bool raspuns;     // the answer to "Corectati?"
        bool ok;
        QString mesaj;
        QStringList intrebari;
    };
    const QString faraCantitate = QStringLiteral("Randul 7 contine o publicatie fara cantitate. Corectati?");
    const std::vector<Caz> cazuri = {
        {"as it is", [](DescriereReceptie &) {}, false, true, {}, {}},
        {"no name", [](DescriereReceptie &d) { d.Denumire.clear(); }, false, false,
         QStringLiteral("Introduceti nr. sau denumire Receptie!"), {}},
        {"no rows", [](DescriereReceptie &d) { d.Randuri.clear(); }, false, false,
         QStringLiteral("Nu exista date in Ante Receptie, deci nu aveti ce salva!'"), {}},
        {"no key", [](DescriereReceptie &d) { d.Randuri[1].PublicatieID = 0; }, false, false,
         QStringLiteral("Randul 8 contine date incomplete. Corectati sau stergeti randul!"), {}},
        {"price 0", [](DescriereReceptie &d) { d.Randuri[0].Pret = Currency(); }, false, false,
         QStringLiteral("Randul 7 contine o publicatie fara pret sau pretul este incorect scris. Corectati!"), {}},
        {"quantity 0, No", [](DescriereReceptie &d) { d.Randuri[0].Cantitate = 0; }, false, true, {}, {faraCantitate}},
        {"quantity 0, Yes", [](DescriereReceptie &d) { d.Randuri[0].Cantitate = 0; }, true, false, {}, {faraCantitate}},
        {"unknown supplier", [](DescriereReceptie &d) { d.Randuri[0].FurnizorText = QStringLiteral("Nimeni"); }, false, false,
         QStringLiteral(" In randul 7 furnizorul selectat nu este din Baza de date\r\nCorectati si salvati din nou!"), {}},
        {"twins", [](DescriereReceptie &d) { d.Randuri[1] = d.Randuri[0]; d.Randuri[1].NrRand = 8; d.RandCurent = 3; }, false,
         false, dublat, {}},
        {"twins, the current row one of them", [](DescriereReceptie &d) {
             d.Randuri[1] = d.Randuri[0];
             d.Randuri[1].NrRand = 8;
             d.RandCurent = 8; }, false, false, MesajDublura(8, 7, true), {}},
        {"twins, the current row blank", [](DescriereReceptie &d) {
             d.Randuri[1] = d.Randuri[0];
             d.Randuri[1].NrRand = 8;
             d.CurentFaraPublicatie = true; }, false, true, {}, {}},
        {"twins but for the price text", [](DescriereReceptie &d) {
             d.Randuri[1] = d.Randuri[0];
             d.Randuri[1].NrRand = 8;
             d.Randuri[1].PretText = QStringLiteral("2.5"); }, false, true, {}, {}},
        {"twins without supplier", [](DescriereReceptie &d) {
             d.Randuri[0].Cantitate = 0;
             d.Randuri[0].FurnizorText.clear();
             d.Randuri[1] = d.Randuri[0];
             d.Randuri[1].NrRand = 8; }, false, true, {}, {faraCantitate, QStringLiteral("Randul 8 contine o publicatie fara cantitate. Corectati?")}},
    };
    for (const Caz &c : cazuri) {
        DescriereReceptie d = Doua();
        c.schimba(d);
        QStringList intrebari;
        const VerificareReceptie v = VerificaReceptie(bd(), d, [&](const QString &q) {
            intrebari << q;
            return c.raspuns;
        });
        EXPECT_EQ(v.Ok, c.ok) << c.nume;
        EXPECT_EQ(v.Mesaj, c.mesaj) << c.nume;
        EXPECT_EQ(intrebari, c.intrebari) << c.nume;
        EXPECT_EQ(v.FaraDenumire, d.Denumire.isEmpty()) << c.nume;
    }
}

} // namespace
