// Issues still in stock and their rows added to the sheet.
#include "distribution/RandDesfasurator.h"
#include "distribution/SalvareDesfasurator.h"
#include "distribution/StocDesfasurator.h"
#include "platform/Grid.h"
#include "foundation/StocPublicatii.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "foundation/Globale.h"

#include <gtest/gtest.h>

using namespace Desfasurator;

namespace {

class StocDesfasuratorTest : public ::testing::Test {
protected:
    StocDesfasuratorTest()
    {
        Globale::Reseteaza();
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (1, 'Gazeta', 5)");
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (2, 'Almanah', 5)");
        Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 1, 1, 5, '', 10)");
        Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (2, 2, 1, 5, NULL, 2)");
        Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (3, 1, 1, 5, 'a', 4)");
        Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (4, 1, 2, 9, '', 3)");
        Exec("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (1, 1, 5, '', 11, 15)");
        Exec("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) VALUES (1, 1, 5, '', 11, 1)");
        Exec("INSERT INTO ReturIntrari (PublicatieID, Nr, Nr2, CantitateRetur) VALUES (2, 9, '', 3)");
        Exec("INSERT INTO ReturIntrari (PublicatieID, Nr, Nr2, CantitateRetur) VALUES (1, 5, 'A', 1)");
        // Almanah 10: 8 received on two lines, both returned to the supplier, 5 copies
        // carried by the first; a count on a line not returned plays no part.
        Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma, Returnat, "
             "CantitateReturSuma) VALUES (5, 1, 2, 10, '', 6, 1, 5), (6, 2, 2, 10, '', 2, 1, NULL), (7, 2, 2, 11, '', 2, 0, 2)");
        // Rows written without a save: the stored stock made from them.
        StocPublicatii::Reconstruieste(bd());
    }
    BazaDate &bd() { return t.bd(); }
    void Exec(const char *sql) { bd().Execute(QString::fromLatin1(sql)); }
    BazaTest t;
    DialoguriScriptate d;
};

TEST_F(StocDesfasuratorTest, IssuesWithAStockOtherThanZeroWithNullNr2AsEmptyAndCaseKept)
{
    auto lista = PublicatiiInStoc(bd());
    ASSERT_EQ(lista.size(), 4u);  // Almanah 9 is at 0
    EXPECT_EQ(lista[0].DenPublicatie, QStringLiteral("Almanah"));
    EXPECT_EQ(lista[0].Nr, 10);
    EXPECT_EQ(lista[0].Stoc, 3);    // 6 + 2 - 5 sent back to the supplier
    EXPECT_EQ(lista[1].Nr, 11);
    EXPECT_EQ(lista[1].Stoc, 2);
    lista.erase(lista.begin(), lista.begin() + 2);
    EXPECT_EQ(lista[0].DenPublicatie, QStringLiteral("Gazeta"));
    EXPECT_EQ(lista[0].Nr2, QString());
    EXPECT_EQ(lista[0].Stoc, -2);   // 10 + 2 + 1 - 15
    EXPECT_EQ(lista[1].Nr2, QStringLiteral("a"));
    EXPECT_EQ(lista[1].Stoc, 4);    // "A" is another issue

    Grid g;
    g.SetRanduri(TopCell + 1);
    g.SetColoane(12);
    g.SetText(TopCell, ColPublicatieID, QStringLiteral("1"));
    g.SetText(TopCell, ColNr, QStringLiteral("5/a"));
    EXPECT_TRUE(PeFoaie(g, 1, 5, QStringLiteral("a")));
    EXPECT_FALSE(PeFoaie(g, 1, 5, QStringLiteral("A")));
    EXPECT_FALSE(PeFoaie(g, 1, 5, QString()));

    SursaRand s;
    ASSERT_TRUE(SursaDinStoc(bd(), lista[1], s));
    EXPECT_EQ(s.DenPublicatie, QStringLiteral("Gazeta"));
    EXPECT_EQ(s.Nr2, QStringLiteral("a"));
}

} // namespace
