// Issues still in stock and their rows added to the sheet.
#include "distribution/RandDesfasurator.h"
#include "distribution/SalvareDesfasurator.h"
#include "distribution/CeluleFoaieGrid.h"
#include "distribution/StocDesfasurator.h"
#include "platform/Grid.h"
#include "foundation/StocPublicatii.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/StocVerificat.h"
#include "foundation/Globale.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace Desfasurator;

namespace {

class StocDesfasuratorTest : public ::testing::Test {
protected:
    StocDesfasuratorTest()
    {
        Globale::Reseteaza();
        // An older file's rows: Gazeta 5 given out beyond what came, 5/A sent back, never received.
        FisierVechiStocNegativ vechi(bd());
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
    // An older file's issue "12a" has copies, kept under its own key: no sheet row can
    // deliver them as issue 12, so they are not offered.
    Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (8, 1, 1, '12a', '', 6)");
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

// The list is in the order of name, key, Nr and Nr2 whatever the keys' order: two
// publications of one name by key, a name sorting before a smaller key's, Nr2 by text.
TEST_F(StocDesfasuratorTest, ListInTheOrderOfNameKeyNumberAndSecondPart)
{
    Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (3, 'Gazeta', 5), (4, 'Abc', 5), (5, NULL, 5)");
    Exec("INSERT INTO StocPublicatii (PublicatieID, Nr, Nr2, NrIntrari, Stoc) VALUES (3, 2, 'b', 1, 1), (3, 2, 'B', 1, 1), "
         "(3, 1, '', 1, 1), (4, 7, '', 1, 1), (5, 1, '', 1, 1), (4, 8, '', 0, 5), (4, 9, '', 1, 0)");
    std::vector<std::tuple<QString, qint32, qint32, QString>> citite;
    for (const PublicatieStoc &p : PublicatiiInStoc(bd())) citite.emplace_back(p.DenPublicatie, p.PublicatieID, p.Nr, p.Nr2);
    const std::vector<std::tuple<QString, qint32, qint32, QString>> asteptate = {
        {QString(), 5, 1, QString()},      {QStringLiteral("Abc"), 4, 7, QString()}, {QStringLiteral("Almanah"), 2, 10, QString()},
        {QStringLiteral("Almanah"), 2, 11, QString()}, {QStringLiteral("Gazeta"), 1, 5, QString()},
        {QStringLiteral("Gazeta"), 1, 5, QStringLiteral("a")}, {QStringLiteral("Gazeta"), 3, 1, QString()},
        {QStringLiteral("Gazeta"), 3, 2, QStringLiteral("B")}, {QStringLiteral("Gazeta"), 3, 2, QStringLiteral("b")}};
    EXPECT_EQ(citite, asteptate);
}

// "Adauga din Stoc" reads the sources of all chosen issues at once: each answers as its
// own read would (first receipt line by key; an empty Nr as 0, an empty Nr2 as the empty
// text, "A" not "a"; none for an issue without lines), in the order chosen.
TEST_F(StocDesfasuratorTest, SourcesOfSeveralIssuesReadAtOnceAnswerAsOneByOne)
{
    Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (3, 'Revista', 5)");
    Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, CantitateSuma) VALUES "
         "(20, 3, 3, NULL, NULL, 4, 9, 1), (12, 3, 3, 0, '', 5, 19, 1), (30, 3, 3, 7, 'x', 6, 5, 1)");
    struct Caz {
        qint32 publicatie, nr;
        const char *nr2;
    };
    const Caz cazuri[] = {{3, 0, ""}, {1, 5, ""}, {1, 5, "a"}, {1, 5, "A"}, {3, 7, "x"}, {3, 7, ""}, {9, 1, ""}, {1, 5, ""}, {2, 10, ""}};
    std::vector<PublicatieStoc> alese;
    for (const Caz &c : cazuri) {
        PublicatieStoc p;
        p.PublicatieID = c.publicatie;
        p.Nr = c.nr;
        p.Nr2 = QString::fromLatin1(c.nr2);
        alese.push_back(p);
    }
    const quint64 inainte = bd().InstructiuniRulate();
    const auto surse = SurseDinStoc(bd(), alese);
    EXPECT_EQ(bd().InstructiuniRulate() - inainte, 1u);
    ASSERT_EQ(surse.size(), alese.size());
    for (size_t i = 0; i < alese.size(); ++i) {
        SCOPED_TRACE(i);
        SursaRand unul;
        const bool gasit = SursaDinStoc(bd(), alese[i], unul);
        ASSERT_EQ(surse[i].first, gasit);
        if (!gasit) continue;
        const SursaRand &s = surse[i].second;
        EXPECT_EQ(s.PublicatieID, unul.PublicatieID);
        EXPECT_EQ(s.DenPublicatie, unul.DenPublicatie);
        EXPECT_EQ(s.DenScurta, unul.DenScurta);
        EXPECT_EQ(VarLong(s.Nr), VarLong(unul.Nr));
        EXPECT_EQ(s.Nr2, unul.Nr2);
        EXPECT_EQ(s.Pret, unul.Pret);
        EXPECT_EQ(s.TVA, unul.TVA);
        EXPECT_EQ(s.Data, unul.Data);
    }
    // The first line by key of Revista 0 is the one with Nr 0 (key 12), not the Null one.
    EXPECT_EQ(surse[0].second.TVA, 19);
    EXPECT_FALSE(surse[3].first);  // "A"
    EXPECT_FALSE(surse[5].first);  // 7 without "x"
    EXPECT_FALSE(surse[6].first);  // no such publication
}

} // namespace

namespace {

// The stock list with prices reads, for every issue in stock, the price SurseDinStoc
// finds (first line by key, an empty Nr as 0 and an empty Nr2 as the empty text), and
// none where it finds no source (a publication missing, or its kind).
TEST_F(StocDesfasuratorTest, TheStockListsPricesAreThoseOfTheSources)
{
    Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (3, 'Revista', 5), (4, 'Fara fel', 99)");
    Exec("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, CantitateSuma) VALUES "
         "(20, 3, 3, NULL, NULL, 4, 9, 1), (12, 3, 3, 0, '', 5.25, 19, 1), (30, 3, 3, 7, 'x', 6, 5, 1), (31, 3, 3, 7, 'x', 8, 5, 1), "
         "(40, 3, 4, 1, '', 3, 9, 2), (50, 3, 8, 1, '', 3, 9, 2), (60, 3, 3, 8, NULL, NULL, 9, 2)");
    StocPublicatii::Reconstruieste(bd());
    const auto cuPret = PublicatiiInStocCuPret(bd());
    const auto fara = PublicatiiInStoc(bd());
    ASSERT_EQ(cuPret.size(), fara.size());
    const auto surse = SurseDinStoc(bd(), fara);
    int cuSursa = 0;
    for (size_t i = 0; i < fara.size(); ++i) {
        SCOPED_TRACE(fara[i].DenPublicatie.toStdString() + " " + std::to_string(fara[i].Nr) + fara[i].Nr2.toStdString());
        EXPECT_EQ(std::tie(cuPret[i].PublicatieID, cuPret[i].DenPublicatie, cuPret[i].Nr, cuPret[i].Nr2, cuPret[i].Stoc),
                  std::tie(fara[i].PublicatieID, fara[i].DenPublicatie, fara[i].Nr, fara[i].Nr2, fara[i].Stoc));
        EXPECT_EQ(cuPret[i].ArePret, surse[i].first);
        if (surse[i].first) {
            ++cuSursa;
            EXPECT_EQ(TextPret(cuPret[i].Pret), TextPret(surse[i].second.Pret));
        }
    }
    // Revista 0 (key 12, not the Null line 20), 7/x (key 30), 8 (no price: 0) among them;
    // "Fara fel" and the publication missing have none.
    EXPECT_GE(cuSursa, 3);
    for (const PublicatieStoc &p : cuPret) {
        if (p.PublicatieID == 3 && p.Nr == 0) EXPECT_EQ(TextPret(p.Pret), QStringLiteral("5.25"));
        if (p.PublicatieID == 3 && p.Nr == 7) EXPECT_EQ(TextPret(p.Pret), QStringLiteral("6.00"));
        if (p.PublicatieID == 3 && p.Nr == 8) EXPECT_TRUE(p.ArePret);
        if (p.PublicatieID == 4 || p.PublicatieID == 8) EXPECT_FALSE(p.ArePret);
    }
}

} // namespace
