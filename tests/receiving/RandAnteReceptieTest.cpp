// What a row of the estimated receipt is proposed from: issue numbers, prices,
// stock, standing orders, the history rule, suppliers and commissions.
#include "AnteReceptieComun.h"
#include "support/StocVerificat.h"

#include "platform/Grid.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/frmAnteReceptieRand.h"

#include <limits>

using namespace AnteReceptie;

namespace {

const QDate kLuni(2026, 3, 16);      // a Monday
const QDate kDuminica(2026, 3, 15);  // a Sunday
const QDate kSambata(2026, 3, 14);   // a Saturday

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

TEST_F(RandFixture, StockPerIssuePriceAndVat)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    // Another price, another VAT, another text part: separate stocks (the issue as a
    // whole never below zero).
    Linie(1, 1, 12, QString(), kLuni, 100);
    Linie(2, 1, 12, QString(), kLuni, 40, 3.0);
    Linie(3, 1, 12, QString(), kLuni, 7, 2.5, 19);
    Linie(4, 1, 12, QStringLiteral("A"), kLuni, 5);
    Distribuit(1, 1, 12, QString(), 130);
    EXPECT_EQ(CalculeazaStoc(bd(), 1, 12, QString(), Currency::FromDouble(2.5), 5), -30);
    EXPECT_EQ(CalculeazaStoc(bd(), 1, 12, QString(), Currency::FromDouble(3.0), 5), 40);
    EXPECT_EQ(CalculeazaStoc(bd(), 1, 12, QString(), Currency::FromDouble(2.5), 19), 7);
    EXPECT_EQ(CalculeazaStoc(bd(), 1, 12, QStringLiteral("A"), Currency::FromDouble(2.5), 5), 5);
    // A typed "%" or "_" is a character, not a pattern.
    EXPECT_EQ(CalculeazaStoc(bd(), 1, 12, QStringLiteral("%"), Currency::FromDouble(2.5), 5), 0);
    EXPECT_EQ(CalculeazaStoc(bd(), 1, 12, QStringLiteral("_"), Currency::FromDouble(2.5), 5), 0);
    // Quantities beyond 16 bits add up whole.
    Linie(5, 1, 13, QString(), kLuni, 99999);
    Linie(6, 1, 13, QString(), kLuni, 99999);
    EXPECT_EQ(CalculeazaStoc(bd(), 1, 13, QString(), Currency::FromDouble(2.5), 5), 199998);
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
    AdaugaRandPublicatie(bd(), PreluareComenzi, g, Pub(1), CitesteTip(bd(), 20), kLuni);
    ASSERT_EQ(g.Randuri(), PrimulRand + 1);
    EXPECT_EQ(Rand(g, 7), (QStringList{"1", "Ziar", "ZI", "42", "2.50", "", "-5", "50", "Distrib", "45", "5", "20"}));
    EXPECT_EQ(g.Tag(7, ColFurnizor), QStringLiteral("1"));
    EXPECT_TRUE(d.Mesaje.empty());

    // Rule 0 adds nothing; rule 2 a row of quantity 0.
    AdaugaRandPublicatie(bd(), PreluareNimic, g, Pub(1), CitesteTip(bd(), 20), kLuni);
    EXPECT_EQ(g.Randuri(), PrimulRand + 1);
    Publicatie(2, QStringLiteral("Carte"), 22, 2);
    Pret(2, 30, 20);
    AdaugaRandPublicatie(bd(), PreluareZero, g, Pub(2), CitesteTip(bd(), 22), kLuni);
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
    AdaugaRandPublicatie(bd(), PreluareComenzi, g, Pub(1), CitesteTip(bd(), 21), kLuni);
    AdaugaRandPublicatie(bd(), -1, g, Pub(2), CitesteTip(bd(), 99), kLuni);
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
    ScrieRand(bd(), g, r, Pub(1), kLuni);
    EXPECT_EQ(Rand(g, r), (QStringList{"1", "Ziar", "ZI", "", "2.50", "", "", "50", "Distrib", "50", "5", "20"}));
    EXPECT_EQ(g.Tag(r, ColFurnizor), QStringLiteral("1"));

    // A row already holding values keeps them; only the kind and the current stock change.
    const int s = g.AdaugaRand();
    const QStringList scris = {"1", "Ziar", "X", "7", "3.00", "1.00", "4", "9", "Alt furnizor", "0", "19", "33"};
    for (int c = 1; c < NrColoane; ++c) g.SetText(s, c, scris[c - 1]);
    g.SetTag(s, ColFurnizor, QStringLiteral("2"));
    ScrieRand(bd(), g, s, Pub(1), kLuni);
    EXPECT_EQ(Rand(g, s), (QStringList{"1", "Ziar", "ZI", "7", "3.00", "1.00", "4", "9", "Alt furnizor", "13", "19", "33"}));

    // Rule 1 on a row whose supplier was changed: that supplier's order; the
    // commission still follows the publication's default supplier.
    const int u = g.AdaugaRand();
    g.SetText(u, ColPublicatieID, QStringLiteral("1"));
    g.SetText(u, ColPublicatie, QStringLiteral("Ziar"));
    g.SetText(u, ColFurnizor, QStringLiteral("Alt furnizor"));
    g.SetTag(u, ColFurnizor, QStringLiteral("2"));
    ScrieRand(bd(), g, u, Pub(1), kLuni);
    EXPECT_EQ(g.Text(u, ColCantitate), QStringLiteral("70"));
    EXPECT_EQ(g.Text(u, ColComision), QStringLiteral("20"));
    EXPECT_TRUE(d.Mesaje.empty());

    // No template for the default supplier: the message names the row, the cell stays.
    bd().Execute(QStringLiteral("DELETE FROM SablonCote"));
    g.SetText(u, ColComision, QString());
    ScrieRand(bd(), g, u, Pub(1), kLuni);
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
    ScrieRand(bd(), g, r, Pub(1), kLuni);
    EXPECT_EQ(g.Text(r, ColCantitate), QStringLiteral("150"));
    EXPECT_EQ(d.TexteMesaje(),
              (QStringList{QStringLiteral("ScrieRand. Asta nu e facuta inca"),
                           QStringLiteral("Functia VerificaNr pt Intrare-Retur si Intrare-Retur + X%. Partea asta nu e facuta")}));
}
