// The name a publication shows in the returns and the one price of a return line.
#include "returns/FixturaCereri.h"
#include "returns/ValoareRetur.h"
#include "support/StocVerificat.h"

#include <gtest/gtest.h>

namespace {

TEST(DenumireReturTest, DupaAfisDenRetur)
{
    struct Caz {
        QVariant afis, scurta, tip;
        const char *asteptat;
    };
    const Caz cazuri[] = {
        {0, "COT", "Cotidiene", " Gazeta"},
        {1, "COT", "Cotidiene", "COTGazeta"},
        {2, "COT", "Cotidiene", "CotidieneGazeta"},
        {1, QVariant(), "Cotidiene", "Gazeta"},
        {3, "COT", "Cotidiene", ""},
        {-1, "COT", "Cotidiene", ""},
        {QVariant(), "COT", "Cotidiene", ""},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.afis.toString().toStdString());
        EXPECT_EQ(DenumireRetur(c.afis, c.scurta, c.tip, QStringLiteral("Gazeta")), QString::fromUtf8(c.asteptat));
    }
}

class ValoareReturTest : public ::testing::Test, public FixturaCereri {
protected:
    void SetUp() override
    {
        Incarca();
        ASSERT_TRUE(Salveaza(QStringLiteral("R1")));
    }
};

TEST_F(ValoareReturTest, UltimaLegaturaDaLiniaSiPretul)
{
    // P1's line links 5 then 6; 6 was delivered a day later, when Gazeta came at 2.8 with 9 % VAT.
    Executa("UPDATE PunctPublicatie SET Data = ? WHERE ID = 6", {Zi.addDays(1)});
    Receptie(3, 1, 123, "", "2.8", Zi.addDays(1), 9);
    auto p = PretLinieRetur(bd(), 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->LinieLivrareID, 6);
    EXPECT_EQ(p->DataLivrare, Zi.addDays(1));
    EXPECT_EQ(p->Pret.Pret, Currency::FromRaw(28000));
    EXPECT_EQ(p->Pret.TVA, 9);
    EXPECT_FALSE(p->Pret.DinLinie);

    p = PretLinieRetur(bd(), 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->LinieLivrareID, 7);
    EXPECT_EQ(p->Pret.Pret, Currency::FromRaw(25000));
    EXPECT_EQ(p->Pret.TVA, 5);
}

TEST_F(ValoareReturTest, OrdineaAdaugariiNuCheia)
{
    // Links added 6 then 5: the last one added is 5, whatever the keys.
    Executa("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere) VALUES (10, 1, 1, 123, '', 1, ?)",
            {Zi.addDays(5)});
    Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (10, 6)");
    Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (10, 5)");
    Executa("UPDATE PunctPublicatie SET Data = ? WHERE ID = 6", {Zi.addDays(1)});
    Receptie(3, 1, 123, "", "2.8", Zi.addDays(1));
    auto p = PretLinieRetur(bd(), 10);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->LinieLivrareID, 5);
    EXPECT_EQ(p->Pret.Pret, Currency::FromRaw(25000));
}

TEST_F(ValoareReturTest, LinieDinStocSiLipsuri)
{
    // Line 7 dated where Gazeta has no receipt line: priced from the line itself.
    Executa("UPDATE PunctPublicatie SET Data = ?, Pret = 2.6, TVA = 9 WHERE ID = 7", {Zi.addDays(3)});
    auto p = PretLinieRetur(bd(), 2);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Pret.DinLinie);
    EXPECT_EQ(p->Pret.Pret, Currency::FromRaw(26000));
    EXPECT_EQ(p->Pret.TVA, 9);

    // No such line, a line without links, an issue without any receipt line.
    EXPECT_FALSE(PretLinieRetur(bd(), 99));
    Executa("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere) VALUES (11, 1, 2, 7, 'A', 1, ?)",
            {Zi});
    EXPECT_FALSE(PretLinieRetur(bd(), 11));
    Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (11, 8)");
    EXPECT_TRUE(PretLinieRetur(bd(), 11));
    {
        FisierVechiStocNegativ vechi(bd());  // the receipt lines gone, as an older file may hold it
        Executa("DELETE FROM DetaliiPublicatie WHERE PublicatieID = 2");
    }
    EXPECT_FALSE(PretLinieRetur(bd(), 11));
}

TEST_F(ValoareReturTest, LegaturaFaraLinieLivrareSeSare)
{
    // The last link names a delivery line of another point only: the one before it counts.
    Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (1, 7)");
    auto p = PretLinieRetur(bd(), 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->LinieLivrareID, 6);
}

} // namespace
