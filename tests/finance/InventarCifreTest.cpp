// The count list's figures and texts on plain values, without a grid: a row's value,
// the totals and the page sums, the issues' rows with what the list tells, and what
// the export writes.
#include "finance/ExportInventar.h"
#include "finance/Inventar.h"
#include "finance/InventarGrid.h"
#include "platform/Grid.h"

#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

using Inventar::RandNumarat;

TEST(InventarCifre, ValueOfARowRoundsOnceHalfToEven)
{
    struct Caz {
        const char *pret, *cantitate, *valoare;
    };
    const Caz cazuri[] = {
        {"2.5", "3", "7.50"},
        {"92.9997", "3", "279.00"},   // 278.9991
        {"0.0025", "2", "0.00"},      // half a cent to the even cent below
        {"0.0075", "2", "0.02"},      // and to the even cent above
        {"3.70", "", "0.00"},         // nothing counted yet
        {"", "4", "0.00"},            // an issue without a price
        {"abc", "4", "0.00"},
        {" 2.5 ", " 2 ", "5.00"},     // blanks around either figure
        {"900000000000000", "9999999999", "Depasire"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(Inventar::ValoareRand(QString::fromLatin1(c.pret), QString::fromLatin1(c.cantitate)),
                  QString::fromLatin1(c.valoare))
            << c.pret << " x " << c.cantitate;
}

TEST(InventarCifre, SumsOfTheRowsAsShown)
{
    EXPECT_EQ(Inventar::SumeRanduri({}).Cantitati, QStringLiteral("0"));
    EXPECT_EQ(Inventar::SumeRanduri({}).Valori, QStringLiteral("0.00"));

    // Empty and unreadable cells count 0; the values add as shown.
    const Inventar::Sume s = Inventar::SumeRanduri(
        {{QStringLiteral("3"), QStringLiteral("7.50")}, {QString(), QStringLiteral("0.00")}, {QStringLiteral("x"), QString()},
         {QStringLiteral("12"), QStringLiteral("0.01")}});
    EXPECT_EQ(s.Cantitati, QStringLiteral("15"));
    EXPECT_EQ(s.Valori, QStringLiteral("7.51"));

    // One value beyond an amount makes the total one too; so does a sum beyond it, while
    // the copies still add up.
    const Inventar::Sume depasire =
        Inventar::SumeRanduri({{QStringLiteral("1"), QStringLiteral("Depasire")}, {QStringLiteral("2"), QStringLiteral("1.00")}});
    EXPECT_EQ(depasire.Cantitati, QStringLiteral("3"));
    EXPECT_EQ(depasire.Valori, QStringLiteral("Depasire"));
    const QString mare = QStringLiteral("900000000000000.00");
    EXPECT_EQ(Inventar::SumeRanduri({{QStringLiteral("1"), mare}, {QStringLiteral("1"), mare}}).Valori, QStringLiteral("Depasire"));
}

TEST(InventarCifre, IssueRowsAndWhatTheListTellsInOrder)
{
    Inventar::Articol ziar;
    ziar.PublicatieID = 1;
    ziar.Nr = 12;
    ziar.Nr2 = QStringLiteral("A");
    ziar.DenPublicatie = QStringLiteral("Ziar");
    ziar.Publicatie = QStringLiteral("ZZiar");
    ziar.ArePret = true;
    ziar.Pret = Currency::FromRaw(25000);
    ziar.CantIntrat = 3;
    Inventar::Articol fara;
    fara.PublicatieID = 2;
    fara.Nr = 6;
    fara.DenPublicatie = QStringLiteral("Revista");
    fara.Publicatie = QStringLiteral(" Revista");
    fara.CantIntrat = 1;
    Inventar::Articol alta = fara;
    alta.Nr = 7;

    const Inventar::RanduriLista l = Inventar::RanduriArticole({ziar, fara, alta});
    EXPECT_EQ(l.Randuri, (QStringList{QStringLiteral("1\t1\tZZiar\t12/A\t2.50\t3"), QStringLiteral("2\t2\t Revista\t6\t\t1"),
                                      QStringLiteral("2\t3\t Revista\t7\t\t1")}));
    EXPECT_EQ(l.Mesaje, (QStringList{QStringLiteral("Publicatia Revista, nr: 6 nu are intrare. De verificat"),
                                     QStringLiteral("Publicatia Revista, nr: 7 nu are intrare. De verificat")}));
}

TEST(InventarCifre, ExportOfAListWithAndWithoutIssues)
{
    const auto celule = [](const FoaieCalcul::Completare &c) {
        QStringList l;
        for (const FoaieCalcul::CelulaSablon &x : c.Celule) l << QStringLiteral("%1,%2=%3").arg(x.Rand).arg(x.Coloana).arg(x.Text);
        return l;
    };
    Inventar::ListaExport gol{QStringLiteral("U"), QStringLiteral("P"), QStringLiteral("D"), QStringLiteral("G"), {}};
    const FoaieCalcul::Completare c0 = Inventar::CompletareExport(gol);
    EXPECT_EQ(c0.RanduriInserate, 0);
    EXPECT_EQ(celule(c0), (QStringList{QStringLiteral("1,2=U"), QStringLiteral("2,6=P"), QStringLiteral("4,2=D"),
                                       QStringLiteral("4,6=G"), QStringLiteral("8,7==SUM(G7:G6)"),
                                       QStringLiteral("8,8==SUM(H7:H6)")}));

    Inventar::ListaExport doua = gol;
    doua.Randuri = {{QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.50"), QStringLiteral("3"), QStringLiteral("2")},
                    {QStringLiteral("Revista"), QString(), QString(), QStringLiteral("1"), QString()}};
    const FoaieCalcul::Completare c2 = Inventar::CompletareExport(doua);
    EXPECT_EQ(c2.InainteDeRand, 8);
    EXPECT_EQ(c2.RanduriInserate, 2);
    EXPECT_EQ(c2.RandModel, 7);
    EXPECT_EQ(celule(c2).mid(4), (QStringList{QStringLiteral("7,2=1"), QStringLiteral("7,3=Ziar"), QStringLiteral("7,4=12"),
                                              QStringLiteral("7,5=2.50"), QStringLiteral("7,6=3"), QStringLiteral("7,7=2"),
                                              QStringLiteral("7,8=") + Inventar::FormulaValoare(7), QStringLiteral("8,2=2"),
                                              QStringLiteral("8,3=Revista"), QStringLiteral("8,4="), QStringLiteral("8,5="),
                                              QStringLiteral("8,6=1"), QStringLiteral("8,7="),
                                              QStringLiteral("8,8=") + Inventar::FormulaValoare(8),
                                              QStringLiteral("10,7==SUM(G7:G8)"), QStringLiteral("10,8==SUM(H7:H8)")}));

    // A grid the list was never built in exports as a list without issues: the totals
    // stay in the template's row 8, never above the sheet.
    ::Grid negenerat;
    const FoaieCalcul::Completare cg = Inventar::CompletareExport(negenerat);
    EXPECT_EQ(cg.RanduriInserate, 0);
    EXPECT_EQ(celule(cg).mid(4), (QStringList{QStringLiteral("8,7==SUM(G7:G6)"), QStringLiteral("8,8==SUM(H7:H6)")}));
}

} // namespace
