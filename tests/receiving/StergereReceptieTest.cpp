// Deleting an estimated receipt: refused while it has lines, and only its own row goes;
// deleting one of its lines keeps the stored stock.
#include "foundation/StocPublicatii.h"
#include "receiving/StergereReceptie.h"
#include "support/AfisareQString.h"
#include "support/BazaTest.h"
#include "support/StocVerificat.h"

#include <gtest/gtest.h>

// RefuzStergereReceptie answers with the text to show the user, and an empty string means the
// receipt may go; StergeReceptie is called here only after such an empty answer.
TEST(StergereReceptie, OnlyAReceiptWithoutLinesGoesAndOnlyItsRow)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    // Both receipts share date and type, so a delete that matched on those instead of the key
    // would take R1 too.
    bd.Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (1, 'R1', '2024-03-05', 1), "
                              "(2, 'R2', '2024-03-05', 1)"));
    bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data) "
                              "VALUES (7, 1, 1, 1, '', '2024-03-05')"));
    const QString refuz = QStringLiteral("Aceasta AnteReceptie (Nota de Presa) nu poate fi stearsa pentru ca exista randuri "
                                         "valide. Stergeti mai intai randurile din interiorul ei!");
    EXPECT_EQ(RefuzStergereReceptie(bd, 1), refuz);
    EXPECT_EQ(RefuzStergereReceptie(bd, 2), QString());
    StergeReceptie(bd, 2);
    // Joining the remaining keys shows which receipt survived, where a count would only show that
    // one did.
    EXPECT_EQ(VarText(bd.Scalar(QStringLiteral("SELECT group_concat(ReceptieID) FROM Receptii"))), QStringLiteral("1"));
    // Its last line gone, the first may go too.
    bd.Execute(QStringLiteral("DELETE FROM DetaliiPublicatie"));
    EXPECT_EQ(RefuzStergereReceptie(bd, 1), QString());
}

TEST(StergereReceptie, ALineGoesWithItsStockAndOnlyIt)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (1, 'R1', '2024-03-05', 1)"));
    bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma, Data) "
                              "VALUES (7, 1, 1, 4, '', 10, '2024-03-05'), (8, 1, 1, 4, '', 3, '2024-03-05')"));
    StocPublicatii::Reconstruieste(bd);
    ASSERT_EQ(StocPastrat(bd, 1, 4), 13);
    StergeLinieReceptie(bd, 7);
    EXPECT_EQ(StocPastrat(bd, 1, 4), 3);
    EXPECT_TRUE(StocLaZi(bd));
    EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie"))), 1);
    // A failure leaves the line and its stock.
    bd.Execute(QStringLiteral("CREATE TRIGGER Refuz BEFORE DELETE ON DetaliiPublicatie BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
    EXPECT_THROW(StergeLinieReceptie(bd, 8), DbEroare);
    EXPECT_EQ(StocPastrat(bd, 1, 4), 3);
    EXPECT_TRUE(StocLaZi(bd));
}
