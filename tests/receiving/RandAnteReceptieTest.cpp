// What a row of the estimated receipt is proposed from: issue numbers, prices,
// stock, standing orders, the history rule, suppliers and commissions.
#include "AnteReceptieComun.h"
#include "support/StocVerificat.h"

#include "platform/Grid.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/frmAnteReceptieRand.h"

#include <limits>
#include <tuple>

using namespace AnteReceptie;

namespace {

const QDate kLuni(2026, 3, 16);      // a Monday
const QDate kDuminica(2026, 3, 15);  // a Sunday
const QDate kSambata(2026, 3, 14);   // a Saturday
// A new receipt of type 1 on that Monday, as the row proposals count their stock for it.
const ReceptieStoc LaLuni{0, kLuni, 1};

class RandFixture : public AnteReceptieFixture {
protected:
    RandFixture()
    {
        Furnizor(1, QStringLiteral("Distrib"));
        Furnizor(2, QStringLiteral("Alt furnizor"));
        Tip(20, QStringLiteral("ZI"), true, 1);               // weekday kind, standing orders
        Tip(21, QStringLiteral("REV"), false, 1);             // one price, standing orders
        Tip(22, QStringLiteral("CAR"), false, 2, 1, false, true); // books: no numbers, purchase price, quantity 0
    }
    QStringList m;  // what the proposals tell, for the window to show

    // A grid laid out as the receipt's, with its title rows.
    void Aseaza(Grid &g)
    {
        g.SetColoane(NrColoane);
        g.SetRanduri(PrimulRand);
    }
    AnteReceptie::Publicatie Pub(qint64 id)
    {
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT * FROM Publicatii WHERE PublicatieID = ?"), {id});
        return PublicatieDinRand(rs);
    }
    static QStringList Rand(const Grid &g, int r)
    {
        QStringList l;
        for (int c = 1; c < NrColoane; ++c) l << g.Text(r, c);
        return l;
    }
};

} // namespace

TEST_F(RandFixture, NextIssueNumberFromTheLatestLine)
{
    Publicatie(1, QStringLiteral("Fara linii"), 20);
    Publicatie(2, QStringLiteral("Numar simplu"), 20);
    Linie(1, 2, 40, QString(), QDate(2026, 3, 1), 10);
    Linie(2, 2, 41, QString(), QDate(2026, 3, 2), 10);
    Publicatie(3, QStringLiteral("Cu text"), 20);
    Linie(3, 3, 12, QStringLiteral("A"), QDate(2026, 3, 2), 10);
    Linie(4, 3, 11, QString(), QDate(2026, 3, 1), 10);
    // Two lines on the latest date: the one stored last.
    Publicatie(4, QStringLiteral("Doua pe zi"), 20);
    Linie(6, 4, 8, QString(), QDate(2026, 3, 5), 10);
    Linie(5, 4, 9, QString(), QDate(2026, 3, 5), 10);

    struct Caz {
        qint64 pub;
        bool cuNr;
        const char *text;
        qint32 nr;
        const char *nr2;
    };
    const Caz cazuri[] = {
        {1, true, "1", 1, ""}, {2, true, "42", 42, ""}, {3, true, "13/A", 13, "A"},
        {4, true, "9", 9, ""},  {2, false, "", 0, ""},
    };
    for (const Caz &c : cazuri) {
        const NumarEditie n = Numere(bd(), c.pub, c.cuNr, m);
        EXPECT_EQ(n.Text, QString::fromLatin1(c.text)) << c.pub;
        EXPECT_EQ(n.Nr, c.nr) << c.pub;
        EXPECT_EQ(n.Nr2, QString::fromLatin1(c.nr2)) << c.pub;
    }
    EXPECT_TRUE(m.isEmpty() && d.Mesaje.empty());
}

TEST_F(RandFixture, AnIssueNumberThatCannotGrowIsReportedNotWrapped)
{
    Publicatie(1, QStringLiteral("Plin"), 20);
    Linie(1, 1, std::numeric_limits<qint32>::max(), QString(), QDate(2026, 3, 1), 10);
    const NumarEditie n = Numere(bd(), 1, true, m);
    EXPECT_EQ(n.Text, QString());
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Exceptie in functia Numere: %1 ").arg(ErrBd::Depasire))) << m[0].toStdString();
}

TEST_F(RandFixture, PricesByWeekdayKindAndRule)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Pret(1, 9, 0, 1.5); // Pret1 (Sunday) 1.5 .. Pret7 (Saturday) 7.5
    EXPECT_EQ(Preturi(bd(), 1, true, 1, kDuminica, false, m).Pret, QStringLiteral("1.50"));
    EXPECT_EQ(Preturi(bd(), 1, true, 1, kLuni, false, m).Pret, QStringLiteral("2.50"));
    EXPECT_EQ(Preturi(bd(), 1, true, 1, kSambata, false, m).Pret, QStringLiteral("7.50"));
    EXPECT_EQ(Preturi(bd(), 1, false, 1, kLuni, false, m).Pret, QStringLiteral("9.00"));

    // A purchase price only for a kind that has one, and only when not 0.
    Publicatie(2, QStringLiteral("Carte"), 22);
    Pret(2, 30, 22.345);
    // A stored price keeps its decimals (two to four).
    EXPECT_EQ(Preturi(bd(), 1, false, 2, kLuni, true, m).PretAchizitie, QStringLiteral("22.345"));
    EXPECT_EQ(Preturi(bd(), 1, false, 2, kLuni, false, m).PretAchizitie, QString());
    Publicatie(3, QStringLiteral("Carte fara achizitie"), 22);
    Pret(3, 30, 0);
    EXPECT_EQ(Preturi(bd(), 1, false, 3, kLuni, true, m).PretAchizitie, QString());
    EXPECT_TRUE(m.isEmpty() && d.Mesaje.empty());

    // No price row: a message and the price "0".
    Publicatie(4, QStringLiteral("Fara pret"), 20);
    const TextePret z = Preturi(bd(), 1, true, 4, kLuni, true, m);
    const TextePret u = Preturi(bd(), 1, false, 4, kLuni, true, m);
    EXPECT_EQ(z.Pret, QStringLiteral("0"));
    EXPECT_EQ(u.Pret, QStringLiteral("0"));
    EXPECT_EQ(u.PretAchizitie, QString());
    // Other rules propose nothing; rule 2 says so.
    const TextePret doi = Preturi(bd(), 2, false, 1, kLuni, true, m);
    const TextePret alta = Preturi(bd(), 0, false, 1, kLuni, true, m);
    EXPECT_EQ(doi.Pret + doi.PretAchizitie + alta.Pret + alta.PretAchizitie, QString());
    EXPECT_EQ(m,
              (QStringList{QStringLiteral("Publicatia Fara pret nu are pret. Introduceti pretul !"),
                           QStringLiteral("Aceasta publicatie nu are definit pretul.Va rog introduceti pretul din Date "
                                          "generale -> Publicatii!"),
                           QStringLiteral("Se preia pretul din DetaliiPublicatie. Functia Preturi: nefacuta inca")}));
}

// An issue's story around receipt 9 of Monday the 16th (type 1): what came before it,
// its own lines, its own sheet and what came after. Issue 12 of Ziar:
//   receipt 5 (10th): 40, 2 of them sent back on the 12th           before  +38
//   receipt 9 (16th): 100 at 2.50 (5 sent back on the 25th), 10 at 3.00   own
//   receipt 7 (16th, type 2, saved before 9): 11, 1 sent back on the 24th   +11 before, -1 after
//   receipt 12 (16th, type 2, saved after 9): 13                      after
//   receipt 14 (18th): 30                                              after
//   sheets: 12th type 1 -15 before; 16th type 1 (receipt 9's) -70 after;
//           16th type 2 -5 before; 20th type 1 -8 after
//   points' returns: 14th +3, 16th +2 before; 23rd +20 after
//   returns to suppliers: 13th -4 before; 25th -6 after
// Stored: 113. Before receipt 9: 38 + 11 - 15 - 5 + 3 + 2 - 4 = 30.
class StocFixture : public RandFixture {
protected:
    StocFixture()
    {
        Publicatie(1, QStringLiteral("Ziar"), 20);
        Publicatie(2, QStringLiteral("Cartela"), 22);
        auto zi = [](int z) { return QDate(2026, 3, z); };
        for (auto [id, z, tip] : std::initializer_list<std::tuple<int, int, int>>{{5, 10, 1}, {7, 16, 2}, {9, 16, 1}, {12, 16, 2}, {14, 18, 1}})
            bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (?, 'R', ?, ?)"),
                         {id, zi(z), tip});
        Linie(1, 1, 12, QString(), zi(10), 40, 2.5, 5, 1, 5);
        Linie(2, 1, 12, QString(), zi(16), 100, 2.5, 5, 1, 9);
        Linie(3, 1, 12, QString(), zi(16), 10, 3.0, 5, 1, 9);
        Linie(4, 1, 12, QString(), zi(16), 11, 2.5, 5, 1, 7);
        Linie(5, 1, 12, QString(), zi(16), 13, 2.5, 5, 1, 12);
        Linie(6, 1, 12, QString(), zi(18), 30, 2.5, 5, 1, 14);
        Linie(8, 1, 13, QString(), zi(10), 6, 2.5, 5, 1, 5);
        Linie(9, 1, 12, QStringLiteral("%"), zi(10), 9, 2.5, 5, 1, 5);
        for (auto [linie, copii, z] : std::initializer_list<std::tuple<int, int, int>>{{1, 2, 12}, {2, 5, 25}, {4, 1, 24}})
            bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Returnat = 1, CantitateReturSuma = ?, DataRetur = ? "
                                        "WHERE IntrariID = ?"),
                         {copii, zi(z), linie});
        // A line of an older file: no number and no text part, of a kind without numbers.
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, FurnizorID, Data, "
                                    "Pret, CantitateSuma, TVA) VALUES (10, 9, 2, NULL, NULL, 1, ?, 4, 7, 5)"),
                     {zi(16)});
        for (auto [id, z, tip] : std::initializer_list<std::tuple<int, int, int>>{{1, 12, 1}, {2, 16, 1}, {3, 16, 2}, {4, 20, 1}})
            bd().Execute(QStringLiteral("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) "
                                        "VALUES (?, 'D', ?, 1, ?)"),
                         {id, zi(z), tip});
        for (auto [id, foaie, pub, z, copii] : std::initializer_list<std::tuple<int, int, int, int, int>>{
                 {1, 1, 1, 12, 15}, {2, 2, 1, 16, 70}, {3, 3, 1, 16, 5}, {4, 4, 1, 20, 8}, {5, 2, 2, 16, 3}})
            bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, Data, "
                                        "Cantitate, Pret, TVA) VALUES (?, ?, ?, ?, '', 1, ?, ?, 2.5, 5)"),
                         {id, foaie, pub, pub == 1 ? 12 : 0, zi(z), copii});
        for (auto [id, z, copii] : std::initializer_list<std::tuple<int, int, int>>{{1, 14, 3}, {2, 16, 2}, {3, 23, 20}})
            bd().Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur, "
                                        "Returnat) VALUES (?, 1, 12, '', 1, ?, ?, 1)"),
                         {id, zi(z), copii});
        for (auto [z, copii] : std::initializer_list<std::pair<int, int>>{{13, 4}, {25, 6}})
            bd().Execute(QStringLiteral("INSERT INTO ReturIntrari (PublicatieID, Nr, Nr2, FurnizorID, DataCerere, CantitateRetur) "
                                        "VALUES (1, 12, '', 1, ?, ?)"),
                         {zi(z), copii});
    }
    qint64 Stocat(int pub, int nr, const QString &nr2 = QStringLiteral(""))
    {
        return Numar(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ?"), {pub, nr, nr2});
    }
};

TEST_F(StocFixture, StockBeforeTheReceiptAndAsItStands)
{
    ASSERT_EQ(Stocat(1, 12), 113);
    const ReceptieStoc a9{9, QDate(2026, 3, 16), 1};
    struct Caz {
        const char *nume;
        ReceptieStoc receptie;
        RandStoc rand;
        CifreStoc asteptat;
    };
    const Caz cazuri[] = {
        // Reopened unchanged: the stock as it stands is the stored one; before it, only
        // what came before.
        {"reopened", a9, {1, 12, QStringLiteral(""), 2, 100}, {30, 113}},
        {"quantity retyped", a9, {1, 12, QStringLiteral(""), 2, 90}, {30, 103}},
        {"a row added to it", a9, {1, 12, QStringLiteral(""), 0, 5}, {30, 118}},
        // A row whose stored line is of issue 12 but that now shows 13: the line is not 13's.
        {"renumbered row", a9, {1, 13, QStringLiteral(""), 2, 100}, {6, 106}},
        // The text part is compared exactly: "%" is no pattern.
        {"text part", a9, {1, 12, QStringLiteral("%"), 0, 0}, {9, 9}},
        // The first receipt of the issue reads 0 before it, whatever was delivered and
        // returned since; as it stands, the stored stock.
        {"the first receipt", {5, QDate(2026, 3, 10), 1}, {1, 12, QStringLiteral(""), 1, 40}, {0, 113}},
        // A new receipt after all of it: the stored stock, then with its copies.
        {"a new receipt", {0, QDate(2026, 3, 30), 1}, {1, 12, QStringLiteral(""), 0, 7}, {113, 120}},
        // A line stored without number and text part is the receipt's own all the same.
        {"empty number", a9, {2, 0, QStringLiteral(""), 10, 7}, {0, 4}},
    };
    std::vector<RandStoc> randuri9;
    std::vector<CifreStoc> asteptate9;
    for (const Caz &c : cazuri) {
        const CifreStoc r = CalculeazaStoc(bd(), c.receptie, c.rand);
        EXPECT_EQ(r.Anterior, c.asteptat.Anterior) << c.nume;
        EXPECT_EQ(r.Curent, c.asteptat.Curent) << c.nume;
        if (c.receptie.ReceptieID == 9) {
            randuri9.push_back(c.rand);
            asteptate9.push_back(c.asteptat);
        }
    }
    // The rows of one receipt read at once give the same figures.
    EXPECT_TRUE(CalculeazaStocuri(bd(), a9, randuri9) == asteptate9);
    EXPECT_EQ(Stocat(2, 0), 4);
}

TEST_F(RandFixture, StockCopiesPast16BitsAddUpWhole)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Linie(5, 1, 13, QString(), kLuni, 99999);
    Linie(6, 1, 13, QString(), kLuni, 99999);
    const CifreStoc c = CalculeazaStoc(bd(), ReceptieStoc{0, kLuni.addDays(1), 1}, RandStoc{1, 13, QStringLiteral(""), 0, 99999});
    EXPECT_EQ(c.Anterior, 199998);
    EXPECT_EQ(c.Curent, 299997);
}

TEST_F(RandFixture, QuantityFromStandingOrders)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Publicatie(2, QStringLiteral("Revista"), 21);
    // Monday is day 2. Client orders of Monday 7 + 8 (+ an empty one), of Tuesday 100.
    Comanda(1, 5, 0, 2, 7);
    Comanda(1, 6, 0, 2, 8);
    Comanda(1, 7, 0, 2, QVariant());
    Comanda(1, 5, 0, 3, 100);
    EXPECT_EQ(CantitateComanda(bd(), true, 1, 1, kLuni, m), 15);  // no supplier order
    Comanda(1, 0, 1, 2, 0);
    EXPECT_EQ(CantitateComanda(bd(), true, 1, 1, kLuni, m), 15);  // a supplier order of 0
    bd().Execute(QStringLiteral("UPDATE Comanda SET Cantitate = 50 WHERE FurnizorID = 1"));
    EXPECT_EQ(CantitateComanda(bd(), true, 1, 1, kLuni, m), 50);
    EXPECT_EQ(CantitateComanda(bd(), true, 1, 2, kLuni, m), 15);  // another supplier
    // No order at all.
    EXPECT_EQ(CantitateComanda(bd(), true, 2, 1, kLuni, m), 0);
    // A kind sold every day: the single order, whatever its Zi; else every client order.
    Comanda(2, 5, 0, 0, 4);
    Comanda(2, 6, 0, 0, 40000);
    EXPECT_EQ(CantitateComanda(bd(), false, 2, 1, kLuni, m), 40004);
    Comanda(2, 0, 1, 0, 30);
    Comanda(2, 0, 1, 0, 31); // a surplus row: the first stored counts
    EXPECT_EQ(CantitateComanda(bd(), false, 2, 1, kLuni, m), 30);
    // No supplier: never a client's order taken for the supplier's.
    EXPECT_EQ(CantitateComanda(bd(), false, 2, 0, kLuni, m), 40004);
    EXPECT_TRUE(m.isEmpty() && d.Mesaje.empty());
}

TEST_F(RandFixture, HistoryRuleTakesTheIssueOfNrZileNrDaysBefore)
{
    Tip(23, QStringLiteral("IS3"), true, 3, 1, true, false, 7, 0.1);
    Tip(24, QStringLiteral("IS4"), true, 4, 1, true, false, 7, 0.1);
    Tip(25, QStringLiteral("ISU"), false, 3, 1, true, false, 7, 0.1);
    Publicatie(1, QStringLiteral("Ziar"), 23);
    const QDate receptie(2026, 3, 15);
    // On the 8th: issues 30 and 31 received; issue 31 also later and at another price.
    Linie(1, 1, 30, QString(), QDate(2026, 3, 8), 500);
    Linie(2, 1, 31, QString(), QDate(2026, 3, 8), 100);
    Linie(3, 1, 31, QStringLiteral("B"), QDate(2026, 3, 9), 20, 3.0);
    bd().Execute(QStringLiteral("INSERT INTO ReturIntrari (PublicatieID, Nr, CantitateRetur) VALUES (1, 31, 15), (1, 31, 5), "
                                "(1, 30, 400)"));
    EXPECT_EQ(Cantitate(bd(), CitesteTip(bd(), 23), 1, receptie, m), 132);
    EXPECT_EQ(Cantitate(bd(), CitesteTip(bd(), 24), 1, receptie, m), 110);
    // Only weekday kinds; nothing received that day gives 0.
    EXPECT_EQ(Cantitate(bd(), CitesteTip(bd(), 25), 1, receptie, m), 0);
    EXPECT_EQ(Cantitate(bd(), CitesteTip(bd(), 23), 1, receptie.addDays(2), m), 0);
    EXPECT_TRUE(m.isEmpty() && d.Mesaje.empty());
}

TEST_F(RandFixture, SupplierNamesAndKindNames)
{
    EXPECT_EQ(Furnizori(bd(), 2, m), QStringLiteral("Alt furnizor"));
    EXPECT_EQ(Furnizori(bd(), 9, m), QString());
    EXPECT_EQ(m, QStringList{QStringLiteral("Eroare: Nu exista furnizorul cu ID: 9")});
    EXPECT_TRUE(d.Mesaje.empty());  // told, not shown
    EXPECT_EQ(DenScurtaTip(bd(), 20), QStringLiteral("ZI"));
    EXPECT_EQ(DenScurtaTip(bd(), 99), QString());
}

TEST_F(RandFixture, NewRowForEachRule)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Pret(1, 9, 0, 1.5);
    Linie(1, 1, 41, QString(), QDate(2026, 3, 9), 60);
    {
        FisierVechiStocNegativ vechi(bd());  // as an older file holds it
        Distribuit(1, 1, 42, QString(), 5); // five copies of issue 42 at 2.50 already given out
    }
    Comanda(1, 0, 1, 2, 50);
    Sablon(1, 1, 20, 80);

    Grid g;
    Aseaza(g);
    AdaugaRandPublicatie(bd(), PreluareComenzi, g, Pub(1), CitesteTip(bd(), 20), LaLuni);
    ASSERT_EQ(g.Randuri(), PrimulRand + 1);
    EXPECT_EQ(Rand(g, 7), (QStringList{"1", "Ziar", "ZI", "42", "2.50", "", "-5", "50", "Distrib", "45", "5", "20"}));
    EXPECT_EQ(g.Tag(7, ColFurnizor), QStringLiteral("1"));
    EXPECT_TRUE(d.Mesaje.empty());

    // Rule 0 adds nothing; rule 2 a row of quantity 0.
    AdaugaRandPublicatie(bd(), PreluareNimic, g, Pub(1), CitesteTip(bd(), 20), LaLuni);
    EXPECT_EQ(g.Randuri(), PrimulRand + 1);
    Publicatie(2, QStringLiteral("Carte"), 22, 2);
    Pret(2, 30, 20);
    AdaugaRandPublicatie(bd(), PreluareZero, g, Pub(2), CitesteTip(bd(), 22), LaLuni);
    EXPECT_EQ(Rand(g, 8), (QStringList{"2", "Carte", "CAR", "", "30.00", "20.00", "0", "0", "Alt furnizor", "0", "5", ""}));
    // No template: the message names the new row.
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Nu este comision pentru furnizorul din randul 8")});
}

TEST_F(RandFixture, NewRowWithoutSupplierKindOrVatHasEmptyCells)
{
    Publicatie(1, QStringLiteral("Fara furnizor"), 21, QVariant(), 1, QStringLiteral("1111111"), QVariant());
    Pret(1, 4);
    Publicatie(2, QStringLiteral("Fara tip"), 99, 0);
    Grid g;
    Aseaza(g);
    AdaugaRandPublicatie(bd(), PreluareComenzi, g, Pub(1), CitesteTip(bd(), 21), LaLuni);
    AdaugaRandPublicatie(bd(), -1, g, Pub(2), CitesteTip(bd(), 99), LaLuni);
    EXPECT_EQ(Rand(g, 7), (QStringList{"1", "Fara furnizor", "REV", "1", "4.00", "", "0", "0", "", "0", "", ""}));
    EXPECT_EQ(g.Tag(7, ColFurnizor), QString());
    EXPECT_EQ(Rand(g, 8), (QStringList{"2", "Fara tip", "", "", "", "", "0", "0", "", "0", "5", ""}));
    // Only the commission messages: no supplier is looked up by key 0.
    EXPECT_EQ(d.TexteMesaje(), (QStringList{QStringLiteral("Nu este comision pentru furnizorul din randul 7"),
                                            QStringLiteral("Nu este comision pentru furnizorul din randul 8")}));
}

TEST_F(RandFixture, CompletingAChosenRowFillsOnlyEmptyCells)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Pret(1, 9, 0, 1.5);
    Comanda(1, 0, 1, 2, 50);
    Comanda(1, 0, 2, 2, 70);
    Sablon(1, 1, 20, 80);

    Grid g;
    Aseaza(g);
    const int r = g.AdaugaRand();
    g.SetText(r, ColPublicatieID, QStringLiteral("1"));
    g.SetText(r, ColPublicatie, QStringLiteral("Ziar"));
    ScrieRand(bd(), g, r, Pub(1), LaLuni);
    EXPECT_EQ(Rand(g, r), (QStringList{"1", "Ziar", "ZI", "", "2.50", "", "0", "50", "Distrib", "50", "5", "20"}));
    EXPECT_EQ(g.Tag(r, ColFurnizor), QStringLiteral("1"));

    // A row already holding values keeps them; only the kind and the stock change (issue 7
    // has none yet: the stock is the row's copies).
    const int s = g.AdaugaRand();
    const QStringList scris = {"1", "Ziar", "X", "7", "3.00", "1.00", "4", "9", "Alt furnizor", "0", "19", "33"};
    for (int c = 1; c < NrColoane; ++c) g.SetText(s, c, scris[c - 1]);
    g.SetTag(s, ColFurnizor, QStringLiteral("2"));
    ScrieRand(bd(), g, s, Pub(1), LaLuni);
    EXPECT_EQ(Rand(g, s), (QStringList{"1", "Ziar", "ZI", "7", "3.00", "1.00", "0", "9", "Alt furnizor", "9", "19", "33"}));

    // Rule 1 on a row whose supplier was changed: that supplier's order; the
    // commission still follows the publication's default supplier.
    const int u = g.AdaugaRand();
    g.SetText(u, ColPublicatieID, QStringLiteral("1"));
    g.SetText(u, ColPublicatie, QStringLiteral("Ziar"));
    g.SetText(u, ColFurnizor, QStringLiteral("Alt furnizor"));
    g.SetTag(u, ColFurnizor, QStringLiteral("2"));
    ScrieRand(bd(), g, u, Pub(1), LaLuni);
    EXPECT_EQ(g.Text(u, ColCantitate), QStringLiteral("70"));
    EXPECT_EQ(g.Text(u, ColComision), QStringLiteral("20"));
    EXPECT_TRUE(d.Mesaje.empty());

    // No template for the default supplier: the message names the row, the cell stays.
    bd().Execute(QStringLiteral("DELETE FROM SablonCote"));
    g.SetText(u, ColComision, QString());
    ScrieRand(bd(), g, u, Pub(1), LaLuni);
    EXPECT_EQ(g.Text(u, ColComision), QString());
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Nu este comision pentru furnizorul din randul 9")});
}

TEST_F(RandFixture, CompletingARowOfAHistoryKindSaysWhatIsMissing)
{
    Tip(23, QStringLiteral("IS3"), true, 3, 1, true, false, 7, 0.5);
    Publicatie(1, QStringLiteral("Ziar"), 23);
    Pret(1, 9, 0, 1.5);
    Sablon(1, 1, 20, 80);
    Linie(1, 1, 30, QString(), kLuni.addDays(-7), 100);
    Grid g;
    Aseaza(g);
    const int r = g.AdaugaRand();
    g.SetText(r, ColPublicatieID, QStringLiteral("1"));
    g.SetText(r, ColPublicatie, QStringLiteral("Ziar"));
    ScrieRand(bd(), g, r, Pub(1), LaLuni);
    EXPECT_EQ(g.Text(r, ColCantitate), QStringLiteral("150"));
    EXPECT_EQ(d.TexteMesaje(),
              (QStringList{QStringLiteral("ScrieRand. Asta nu e facuta inca"),
                           QStringLiteral("Functia VerificaNr pt Intrare-Retur si Intrare-Retur + X%. Partea asta nu e facuta")}));
}
