// The month's goods and returns priced once per line, the monthly statements and the
// monthly sheet computed from them.
#include "documents/PretLivrare.h"
#include "finance/FisaLunara.h"
#include "finance/FixturaLunara.h"
#include "finance/PretLunar.h"
#include "finance/TotaluriLunare.h"
#include "support/BazaTest.h"
#include "support/StocVerificat.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>

static void PrintTo(const Currency &c, std::ostream *os) { *os << c.ToString(4).toStdString(); }

namespace {

using namespace TotaluriLunare;

class LunaraTest : public ::testing::Test, public FixturaLunara {
protected:
    BazaTest t;
    BazaDate &Baza() override { return t.bd(); }
    BazaDate &bd() { return t.bd(); }
    void SetUp() override { Publicatii(); }
    std::map<qint64, Currency> solduri; // opening balances handed to the statements
    std::vector<std::pair<bool, qint64>> cerute;

    std::vector<RandPartener> Stat(int tip)
    {
        return Randuri(bd(), tip, Martie, Aprilie, [this](bool furnizor, qint64 cheie, const QDate &luna) {
            EXPECT_EQ(luna, Martie);
            cerute.emplace_back(furnizor, cheie);
            return solduri.count(cheie) ? solduri[cheie] : Currency();
        });
    }
    static const RandPartener *Cu(const std::vector<RandPartener> &r, qint64 cheie)
    {
        for (const auto &x : r)
            if (x.Cheie == cheie) return &x;
        return nullptr;
    }
};

// A client's month from its opening balance to its closing balance; the same money in
// the collections summary makes the money total, the corrections outside it.
TEST_F(LunaraTest, SoldFinalSiTotalIncasari)
{
    PunctL(1, "Client", 5, 1);
    solduri[1] = Lei("150");
    Receptie(1, 1, 10, Martie.addDays(2), "10");
    Livrare(1, 1, 1, 10, Martie.addDays(2), 100);
    ReturL(1, 1, 1, 10, Martie.addDays(9), 8, 0, {1});
    IncasareL(1, Martie.addDays(4), 700, 100, 5);

    const auto clienti = Stat(4);
    ASSERT_EQ(clienti.size(), 1u);
    const Sume &s = clienti[0].Valori;
    EXPECT_EQ(s[SoldInitial], Lei("150"));
    EXPECT_EQ(s[Marfa], Lei("1000"));
    EXPECT_EQ(s[SumaIesita], Lei("700"));
    EXPECT_EQ(s[SumaCartele], Lei("100"));
    EXPECT_EQ(s[Retur], Lei("80"));
    EXPECT_EQ(s[PlusMinus], Lei("5"));
    EXPECT_EQ(s[Final], Lei("275"));

    const auto incasari = Stat(1);
    ASSERT_EQ(incasari.size(), 1u);
    EXPECT_EQ(incasari[0].Valori[Final], Lei("800"));
    EXPECT_EQ(incasari[0].Valori[Marfa], Lei("1000")); // computed, though the column is hidden
    // The opening balance is asked in every kind, once per partner.
    EXPECT_EQ(cerute.size(), 2u);
}

// The month is [first day, first day of the next month); a return counts by DataCerere.
TEST_F(LunaraTest, MargineaLunii)
{
    PunctL(1, "PV", 4, 1);
    Receptie(1, 1, 10, Martie.addDays(30), "2");
    Receptie(2, 1, 11, Aprilie, "3");
    Receptie(3, 1, 9, Martie.addDays(-1), "5");
    Livrare(1, 1, 1, 10, Martie.addDays(30), 10);    // 31 March: counts
    Livrare(2, 1, 1, 11, Aprilie, 10);               // 1 April: does not
    Livrare(3, 1, 1, 9, Martie.addDays(-1), 10);     // 28 February: does not
    ReturL(1, 1, 1, 9, Martie, 2, 0, {3});            // delivered in February, returned in March
    IncasareL(1, Aprilie, 50, 0, 0);
    const auto r = Stat(3);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].Valori[Marfa], Lei("20"));
    EXPECT_EQ(r[0].Valori[Retur], Lei("10"));
    EXPECT_EQ(r[0].Valori[SumaIesita], Currency());
}

// Commission counts in the clients statement only; supplier 0 is in the suppliers
// statement and not in the payments summary.
TEST_F(LunaraTest, ComisionSiFurnizorulZero)
{
    PunctL(1, "PV", 4, 1);
    PunctL(2, "CC", 5, 2);
    Receptie(1, 1, 10, Martie, "10", 0, 50, 20);
    Livrare(1, 1, 1, 10, Martie, 10, 10);
    Livrare(2, 2, 1, 10, Martie, 10, 10);
    EXPECT_EQ(Cu(Stat(3), 1)->Valori[Marfa], Lei("100"));
    EXPECT_EQ(Cu(Stat(4), 2)->Valori[Marfa], Lei("90"));
    EXPECT_EQ(Cu(Stat(1), 2)->Valori[Marfa], Lei("100"));

    FurnizorL(1, "Alfa", QStringLiteral("Ion"));
    const auto furnizori = Stat(5);
    ASSERT_TRUE(Cu(furnizori, 0));
    EXPECT_EQ(Cu(furnizori, 0)->Nume, QStringLiteral("Redistribuire"));
    EXPECT_EQ(Cu(furnizori, 0)->Valori[Marfa], Lei("400")); // 50 x 10 less 20 %
    EXPECT_EQ(Cu(furnizori, 1)->Vanzator, QStringLiteral("Ion"));
    EXPECT_EQ(Cu(furnizori, 0)->Vanzator, QString());
    const auto plati = Stat(2);
    EXPECT_FALSE(Cu(plati, 0));
    EXPECT_TRUE(Cu(plati, 1));
}

// An issue received at 2.00 and later at 3.00: a delivery of the later day and its
// return are priced once, at 3.00, in the statement and in the sheet alike.
TEST_F(LunaraTest, EditiaPrimitaDeDouaOri)
{
    PunctL(1, "CO", 6, 1);
    Receptie(1, 1, 10, Martie.addDays(1), "2");
    Receptie(2, 1, 10, Martie.addDays(4), "3", 2);
    Livrare(1, 1, 1, 10, Martie.addDays(4), 10);
    ReturL(1, 1, 1, 10, Martie.addDays(6), 4, 0, {1});
    for (int tip : {3, 4, 1}) {
        SCOPED_TRACE(tip);
        const auto r = Stat(tip);
        if (tip == 3) {
            EXPECT_TRUE(r.empty()); // kind 6 is a client
            continue;
        }
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].Valori[Marfa], Lei("30"));
        EXPECT_EQ(r[0].Valori[Retur], Lei("12"));
    }
    const FisaLunara::Fisa f = FisaLunara::Calculeaza(bd(), false, 1, Martie.addDays(12));
    EXPECT_EQ(f.Zile[4].Marfa, Lei("30"));
    EXPECT_EQ(f.Zile[6].Retur, Lei("12"));
    EXPECT_EQ(f.Marfa, Lei("30"));
    EXPECT_EQ(f.Retur, Lei("12"));
    EXPECT_EQ(f.Sold, Lei("18"));
}

// Return lines: the last link decides; without a link, the latest receipt up to
// the request; a link whose issue has no receipt at all gives no value.
TEST_F(LunaraTest, PretulLiniilorDeRetur)
{
    PunctL(1, "PV", 4, 1);
    Receptie(1, 1, 10, Martie.addDays(1), "2");
    Receptie(2, 1, 10, Martie.addDays(4), "3");
    Receptie(3, 1, 10, Martie.addDays(20), "7"); // after the returns: never their price
    Livrare(1, 1, 1, 10, Martie.addDays(1), 10);
    Livrare(2, 1, 1, 10, Martie.addDays(4), 10);
    ReturL(1, 1, 1, 10, Martie.addDays(8), 1, 0, {2, 1}); // last link: line 1, at 2.00
    ReturL(2, 1, 1, 10, Martie.addDays(8), 1);            // no link: 3.00
    ReturL(3, 1, 1, 10, Martie.addDays(3), 1);            // no link, before the second receipt: 2.00
    ReturL(4, 1, 2, 5, Martie.addDays(8), 1);             // no receipt at all: left out
    const auto linii = PretLunar::ReturPunct(bd(), 1, Martie, Aprilie);
    std::vector<Currency> preturi;
    for (const auto &l : linii) preturi.push_back(l.Pret);
    std::sort(preturi.begin(), preturi.end());
    EXPECT_EQ(preturi, (std::vector<Currency>{Lei("2"), Lei("2"), Lei("3")}));
}

// Returns to suppliers of the older scheme: that supplier's latest receipt up to the
// day, else any supplier's.
TEST_F(LunaraTest, ReturLaFurnizor)
{
    FurnizorL(1, "Alfa");
    FurnizorL(2, "Beta");
    Receptie(1, 1, 10, Martie.addDays(1), "2", 1);
    Receptie(2, 1, 10, Martie.addDays(2), "5", 2);
    Receptie(3, 1, 11, Martie.addDays(2), "4", 2);
    ReturFurnizor(1, 10, 1, Martie.addDays(9), 10, 10); // Alfa's own: 10 x 2 less 10 %
    ReturFurnizor(1, 11, 1, Martie.addDays(9), 1);      // Alfa never had it: Beta's 4
    const auto r = Stat(5);
    EXPECT_EQ(Cu(r, 1)->Valori[Retur], Lei("22"));
    EXPECT_EQ(Cu(r, 1)->Valori[Marfa], Lei("200"));
    EXPECT_EQ(Cu(r, 1)->Valori[Final], Lei("178"));
}

// Copies sent back from the returns window are marked on the supplier's receipt lines:
// the returned count of the month, at the line's price less its commission, lowers the
// supplier's statement and its sheet on the day they went back.
TEST_F(LunaraTest, ReturLaFurnizorDinFereastra)
{
    FurnizorL(1, "Alfa");
    FurnizorL(2, "Beta");
    Receptie(1, 1, 10, Martie.addDays(1), "2", 1, 100, 10);
    Receptie(2, 1, 10, Martie.addDays(2), "2.5", 1, 20, 10);
    Receptie(3, 1, 11, Martie.addDays(2), "4", 1, 10);
    Receptie(4, 1, 12, Martie.addDays(2), "3", 2, 10);
    // Issue 10 went back on the 10th, its count on the latest line, the other line
    // marked without one; issue 11 went back in April; Beta's line is Beta's.
    Executa("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = ?, CantitateReturSuma = ? WHERE IntrariID = 2",
            {Martie.addDays(9), 7});
    Executa("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = ? WHERE IntrariID = 1", {Martie.addDays(9)});
    Executa("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = ?, CantitateReturSuma = 3 WHERE IntrariID = 3", {Aprilie});
    Executa("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = ?, CantitateReturSuma = 2 WHERE IntrariID = 4", {Martie});
    // A count left on a line that is not returned counts nothing.
    Executa("UPDATE DetaliiPublicatie SET CantitateReturSuma = 9 WHERE IntrariID = 3");
    Executa("UPDATE DetaliiPublicatie SET Returnat = 0, DataRetur = NULL WHERE IntrariID = 3");
    ReturFurnizor(1, 10, 1, Martie.addDays(9), 1); // the older scheme still counts: 1 x 2.5
    const auto r = Stat(5);
    EXPECT_EQ(Cu(r, 1)->Valori[Retur], Lei("18.25"));  // 7 x 2.5 less 10 % = 15.75, and 2.5
    EXPECT_EQ(Cu(r, 1)->Valori[Marfa], Lei("265"));    // 180 + 45 + 40
    EXPECT_EQ(Cu(r, 1)->Valori[Final], Lei("246.75"));
    EXPECT_EQ(Cu(r, 2)->Valori[Retur], Lei("6"));
    const auto f = FisaLunara::Calculeaza(bd(), true, 1, Martie);
    EXPECT_TRUE(f.Zile[9].AreRetur);
    EXPECT_EQ(f.Zile[9].Retur, Lei("18.25"));
    EXPECT_EQ(std::count_if(f.Zile.begin(), f.Zile.end(), [](const FisaLunara::Zi &z) { return z.AreRetur; }), 1);
    EXPECT_EQ(f.Retur, Cu(r, 1)->Valori[Retur]);
}

// The month's pricing of a delivery line is the delivery documents' own, case by case.
TEST_F(LunaraTest, AcelasiPretCaDocumentele)
{
    PunctL(1, "PV", 4, 1);
    Receptie(1, 1, 10, Martie, "2.5");
    Receptie(2, 1, 10, Martie, "9");             // second line of the same day: the first in key order wins
    Receptie(3, 1, 11, Martie, QVariant());      // Null price
    Receptie(4, 1, 12, Martie.addDays(-3), "4"); // added from stock on another day
    Livrare(1, 1, 1, 10, Martie, 1, 0, 1);
    Livrare(2, 1, 1, 11, Martie, 1, 0, 1);
    Livrare(3, 1, 1, 12, Martie.addDays(1), 1, 0, QStringLiteral("4.2"));
    {
        FisierVechiStocNegativ vechi(bd());  // as an older file holds it
        Livrare(4, 1, 1, 13, Martie.addDays(1), 1, 0, 6); // no receipt line at all
    }
    const auto linii = PretLunar::MarfaPunct(bd(), 1, Martie, Aprilie);
    ASSERT_EQ(linii.size(), 3u);
    const qint32 nr[] = {10, 11, 12};
    for (size_t i = 0; i < linii.size(); ++i) {
        SCOPED_TRACE(nr[i]);
        const auto p = PretLinieLivrare(bd(), 1, nr[i], QString(), linii[i].Data, 
                                        bd().Scalar(QStringLiteral("SELECT Pret FROM PunctPublicatie WHERE Nr = ?"), {nr[i]}), 9);
        ASSERT_TRUE(p);
        EXPECT_EQ(linii[i].Pret, p->Pret);
    }
    EXPECT_EQ(linii[0].Pret, Lei("2.5"));
    EXPECT_EQ(linii[1].Pret, Currency());
    EXPECT_EQ(linii[2].Pret, Lei("4.2"));
    EXPECT_FALSE(PretLinieLivrare(bd(), 1, 13, QString(), Martie.addDays(1), 6, 9));
}

// A line's value and commission each at the cent, as its documents count them.
TEST(PretLunarValoare, Cazuri)
{
    struct Caz {
        qint64 cant;
        const char *pret;
        double comision;
        bool cuComision;
        const char *asteptat;
    };
    const Caz cazuri[] = {
        {10, "2.5", 10, true, "22.5"},  {10, "2.5", 10, false, "25"}, {1, "10", 100, true, "0"},
        {-2, "1.5", 0, true, "-3"},   {40000, "9999.9999", 0, true, "399999996"},
        // The value rounded once to the cent (0.9999 -> 1.00), the commission on it once
        // (0.125 -> 0.12), half to even: 1.00 - 0.12.
        {3, "0.3333", 12.5, true, "0.88"}, {3, "0.0050", 0, false, "0.02"}, {1, "0.0250", 0, false, "0.02"},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.asteptat);
        EXPECT_EQ(PretLunar::Valoare(PretLunar::Linie{{}, c.cant, Lei(c.pret), c.comision}, c.cuComision), Lei(c.asteptat));
    }
}

// Rows, sellers, deleted partners and the totals summed unrounded.
TEST_F(LunaraTest, RanduriSiTotaluri)
{
    PunctL(1, "Unu", 1, 2);
    PunctL(2, "Doi", 4, 1);
    PunctL(3, "Trei", 1, 3);
    Executa("UPDATE PuncteLucru SET Sters = 1 WHERE PunctID = 3");
    VanzatorL(1, "Ana", 1);
    VanzatorL(2, "Bob", 2);
    VanzatorL(3, "Cip", 2);
    IncasareL(1, Martie, "0.005", 0, 0);
    IncasareL(2, Martie, "0.005", 0, 0);
    IncasareL(3, Martie, "0.004", 0, 0);
    const auto r = Stat(3);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].Nume, QStringLiteral("Doi")); // by Ordonare
    EXPECT_EQ(r[0].Vanzator, QStringLiteral("Mai multi"));
    EXPECT_EQ(r[1].Vanzator, QStringLiteral("Ana"));
    EXPECT_EQ(r[2].Vanzator, QString());
    const Sume t = Totaluri(r);
    EXPECT_EQ(t[SumaIesita], Lei("0.014"));
    EXPECT_EQ(t[Final], Lei("-0.014"));

    const QString campuri = CampuriRand(r[1], [](const Currency &c) { return c.ToString(4); });
    EXPECT_EQ(campuri, QStringLiteral("1\tUnu\tAna\t\t\t0.0050\t\t\t\t-0.0050"));
}

// The monthly sheet: days of the month, money of the day, the running balance.
TEST_F(LunaraTest, FisaZilnica)
{
    PunctL(1, "CC", 5, 1);
    const QDate feb(2007, 2, 1);
    Receptie(1, 1, 10, feb.addDays(2), "10");
    Livrare(1, 1, 1, 10, feb.addDays(2), 5, 100);    // commission 100: a value of 0, still a day with goods
    Livrare(2, 1, 1, 10, feb.addDays(2), 10, 10);    // 90
    IncasareL(1, feb.addDays(3), 40, QVariant(), 2);
    IncasareL(1, feb.addDays(27), 0, 0, 0);
    const auto f = FisaLunara::Calculeaza(bd(), false, 1, feb.addDays(10));
    ASSERT_EQ(f.Zile.size(), 28u);
    EXPECT_FALSE(f.Zile[0].AreMarfa);
    EXPECT_TRUE(f.Zile[2].AreMarfa);
    EXPECT_EQ(f.Zile[2].Marfa, Lei("90"));
    EXPECT_EQ(f.Zile[2].Sold, Lei("90"));
    EXPECT_EQ(f.Zile[3].RanduriBani, 1);
    EXPECT_EQ(f.Zile[3].SumaIesita, Lei("40"));
    EXPECT_EQ(f.Zile[3].Sold, Lei("52"));
    EXPECT_EQ(f.Zile[27].RanduriBani, 1);
    EXPECT_EQ(f.Zile[27].Sold, Lei("52"));
    EXPECT_EQ(f.Sold, Lei("52"));
    EXPECT_EQ(f.PlusMinus, Lei("2"));

    FurnizorL(2, "Beta");
    Receptie(2, 2, 1, feb, "3", 2, 10, 50);
    Receptie(3, 2, 2, feb, "4", 2, 5);
    Plata(2, feb.addDays(1), 5, 0, 0);
    const auto g = FisaLunara::Calculeaza(bd(), true, 2, feb);
    EXPECT_EQ(g.Zile[0].Marfa, Lei("35")); // the supplier's receipt lines of the day: 10 x 3 less 50 %, 5 x 4
    EXPECT_EQ(g.Sold, Lei("30"));
    const auto gol = FisaLunara::Calculeaza(bd(), true, 2, QDate(2007, 4, 5));
    ASSERT_EQ(gol.Zile.size(), 30u);
    EXPECT_EQ(gol.Sold, Currency());
}

} // namespace
