// Deleting an estimated receipt: refused while it has lines, and only its own row goes.
#include "receiving/StergereReceptie.h"
#include "support/AfisareQString.h"
#include "support/BazaTest.h"

#include <gtest/gtest.h>

TEST(StergereReceptie, OnlyAReceiptWithoutLinesGoesAndOnlyItsRow)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (1, 'R1', '2024-03-05', 1), "
                              "(2, 'R2', '2024-03-05', 1)"));
    bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data) "
                              "VALUES (7, 1, 1, 1, '', '2024-03-05')"));
    const QString refuz = QStringLiteral("Aceasta AnteReceptie (Nota de Presa) nu poate fi stearsa pentru ca exista randuri "
                                         "valide. Stergeti mai intai randurile din interiorul ei!");
    EXPECT_EQ(RefuzStergereReceptie(bd, 1), refuz);
    EXPECT_EQ(RefuzStergereReceptie(bd, 2), QString());
    StergeReceptie(bd, 2);
    EXPECT_EQ(VarText(bd.Scalar(QStringLiteral("SELECT group_concat(ReceptieID) FROM Receptii"))), QStringLiteral("1"));
    // Its last line gone, the first may go too.
    bd.Execute(QStringLiteral("DELETE FROM DetaliiPublicatie"));
    EXPECT_EQ(RefuzStergereReceptie(bd, 1), QString());
}
