// The amounts of a printed goods-received note's line: both ways, the rounding
// points, the kinds of supplier document, and the totals.
#include "foundation/Pornire.h"
#include "receiving/CalculNIR.h"

#include <gtest/gtest.h>

namespace {

Currency C(const char *t)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(t), c)) << t;
    return c;
}

LinieNIRIntrare Linie(const char *pret, qint64 q, std::optional<int> tip = 2, const char *achizitie = "0",
                      std::optional<double> comision = 20)
{
    LinieNIRIntrare in;
    in.Pret = C(pret);
    in.PretAchizitie = C(achizitie);
    in.Cantitate = q;
    in.TVA = 9;
    in.Comision = comision;
    in.TipAct = tip;
    return in;
}

} // namespace

TEST(CalculNIR, WayAIsTheLinesFiguresLessItsCommission)
{
    // 30.00 with 2.48 VAT (base 27.52); commission 6.00 with 0.50 VAT (base 5.50): the
    // cost is 27.52 - 5.50, its VAT 2.48 - 0.50, together the value less the commission.
    const LinieNIR l = CalculeazaLinieNIR(Linie("10", 3));
    EXPECT_FALSE(l.CuPretAchizitie);
    EXPECT_FALSE(l.FaraComision);
    EXPECT_EQ(l.PretNet, C("9.1733"));
    EXPECT_EQ(l.PretAchizitie, C("7.34"));
    EXPECT_EQ(l.ValoareAchizitie, C("22.02"));
    EXPECT_EQ(l.TVADeductibil, C("1.98"));
    EXPECT_EQ(l.ValoareVanzare, C("30"));
    EXPECT_EQ(l.TVANeexigibil, C("2.48"));
    EXPECT_EQ(l.ValoareAdaos, C("5.50"));
    EXPECT_EQ(l.TextComision, QStringLiteral("20 "));
    EXPECT_EQ(TextSumaNIR(l.PretAchizitie), QStringLiteral("7.34"));
    EXPECT_EQ(TextSumaNIR(l.ValoareAdaos), QStringLiteral("5.50"));
    TotaluriNIR t;
    t.Adauga(l);
    EXPECT_EQ(TextSumaNIR(t.DePlata()), QStringLiteral("24.00"));
}

TEST(CalculNIR, DeductibleVatByTheDocumentsKind)
{
    struct Caz {
        std::optional<int> tip;
        const char *tva;
        const char *dePlata;
    } cazuri[] = {{2, "1.98", "24.00"}, {1, "0", "22.02"}, {3, "0", "22.02"}, {0, "0", "22.02"}, {std::nullopt, "0", "22.02"}};
    for (const Caz &c : cazuri) {
        // A first line of kind 2 before it must not leak into a line of another kind.
        TotaluriNIR t;
        const LinieNIR l = CalculeazaLinieNIR(Linie("10", 3, c.tip));
        t.Adauga(l);
        EXPECT_EQ(l.TVADeductibil, C(c.tva)) << c.dePlata;
        EXPECT_EQ(TextSumaNIR(t.DePlata()), QString::fromLatin1(c.dePlata));
    }
}

TEST(CalculNIR, WayBTakesThePurchasePriceWhateverTheKind)
{
    for (std::optional<int> tip : {std::optional<int>(1), std::optional<int>(2), std::optional<int>()}) {
        const LinieNIR l = CalculeazaLinieNIR(Linie("10", 3, tip, "7"));
        EXPECT_TRUE(l.CuPretAchizitie);
        EXPECT_EQ(l.ValoareAchizitie, C("21"));
        EXPECT_EQ(l.TVADeductibil, C("1.89"));
        // The sale value without its VAT at the cent: 30.00 - 2.48 = 27.52.
        EXPECT_EQ(l.ValoareAdaos, C("6.52"));
        EXPECT_EQ(l.ProcentAdaos, C("23.6919"));
        EXPECT_EQ(l.TextComision, QStringLiteral("23.69 "));
        TotaluriNIR t;
        t.Adauga(l);
        EXPECT_EQ(TextSumaNIR(t.DePlata()), QStringLiteral("22.89"));
    }
    // A sale price of 0: the mark-up percentage is 0, not a division by zero.
    const LinieNIR zero = CalculeazaLinieNIR(Linie("0", 3, 2, "7"));
    EXPECT_EQ(zero.ProcentAdaos, Currency());
    EXPECT_EQ(zero.TextComision, QStringLiteral("0.00 "));
    EXPECT_EQ(zero.ValoareAdaos, C("-21"));
}

TEST(CalculNIR, TotalsAreTheSumsOfTheShownAmounts)
{
    TotaluriNIR t;
    for (int i = 0; i < 3; ++i) {
        LinieNIRIntrare in = Linie("0.5", 1);
        const LinieNIR l = CalculeazaLinieNIR(in);
        EXPECT_EQ(TextSumaNIR(l.ValoareAchizitie), QStringLiteral("0.37"));
        EXPECT_EQ(TextSumaNIR(l.TVADeductibil), QStringLiteral("0.03"));
        t.Adauga(l);
    }
    // 0.37 + 0.37 + 0.37 and 0.03 + 0.03 + 0.03 as printed.
    EXPECT_EQ(TextSumaNIR(t.ValoareAchizitie), QStringLiteral("1.11"));
    EXPECT_EQ(TextSumaNIR(t.TVADeductibil), QStringLiteral("0.09"));
    EXPECT_EQ(TextSumaNIR(t.DePlata()), QStringLiteral("1.20"));
    // Sale values stay out of the total payable.
    EXPECT_EQ(TextSumaNIR(t.ValoareVanzare), QStringLiteral("1.50"));
}

TEST(CalculNIR, MissingOrZeroCommission)
{
    for (std::optional<double> c : {std::optional<double>(), std::optional<double>(0)}) {
        const LinieNIR l = CalculeazaLinieNIR(Linie("10", 3, 2, "0", c));
        EXPECT_TRUE(l.FaraComision);
        EXPECT_EQ(l.PretAchizitie, l.PretNet);
        EXPECT_EQ(l.ValoareAdaos, Currency());
        EXPECT_EQ(l.TextComision, c ? QStringLiteral("0 ") : QStringLiteral(" "));
    }
}
