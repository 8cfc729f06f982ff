// The stored stock of an issue follows a point's return as it is operated and as its
// line is taken out of a request.
#include "foundation/StocPublicatii.h"
#include "platform/Grid.h"
#include "returns/CerereRetur.h"
#include "returns/OperareRetur.h"
#include "returns/ReturGrid.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/StocVerificat.h"

#include <gtest/gtest.h>

TEST(StocRetur, OperatingAndTakingOutAPointsReturnKeepTheStoredStock)
{
    BazaTest t;
    DialoguriScriptate d;
    BazaDate &bd = t.bd();
    bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 1, 5, '', 10)"));
    bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (1, 1, 5, '', 1, 6), (2, 1, 5, '', 2, 2)"));
    bd.Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, DataCerere) "
                              "VALUES (7, 1, 5, '', 1, '2026-03-02'), (8, 1, 5, '', 2, '2026-03-02')"));
    StocPublicatii::Reconstruieste(bd); // rows written without a save; each point returns at most what it received
    ASSERT_EQ(StocPastrat(bd, 1, 5), 2);

    Grid g;
    g.SetColoane(10);
    g.SetRanduri(9);
    for (int r : {7, 8}) {
        g.SetText(r, OperareRetur::Coloana::Cheie, QStringLiteral("1"));
        g.SetTag(r, OperareRetur::Coloana::Cheie, QString::number(r));
    }
    g.SetText(7, OperareRetur::Coloana::Retur, QStringLiteral("3"));
    g.SetText(8, OperareRetur::Coloana::Retur, QStringLiteral("1"));
    ASSERT_TRUE(OperareRetur::SalveazaReturPunct(bd, g, true, QDate(2026, 3, 2)));
    EXPECT_TRUE(StocLaZi(bd));
    EXPECT_EQ(StocPastrat(bd, 1, 5), 2 + 3 + 1);

    // Operated again with another count: the difference only.
    g.SetText(7, OperareRetur::Coloana::Retur, QStringLiteral("2"));
    ASSERT_TRUE(OperareRetur::SalveazaReturPunct(bd, g, true, QDate(2026, 3, 2)));
    EXPECT_TRUE(StocLaZi(bd));
    EXPECT_EQ(StocPastrat(bd, 1, 5), 2 + 2 + 1);

    {
        Tranzactie tr(bd);
        CerereRetur::StergeLinieRetur(bd, 7);
        tr.Confirma();
    }
    EXPECT_TRUE(StocLaZi(bd));
    EXPECT_EQ(StocPastrat(bd, 1, 5), 2 + 1);
}
