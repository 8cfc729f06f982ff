// F2 and F3 on the distribution sheet: the standing orders brought into a row and sent
// back from it; the rules on a plain row, the window's side on a grid.
#include "distribution/CeluleFoaieGrid.h"
#include "distribution/RandDesfasurator.h"
#include "distribution/TransferComanda.h"
#include "foundation/Globale.h"
#include "platform/Grid.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <gtest/gtest.h>

using namespace Desfasurator;

namespace {

const QDate kLuni(2007, 3, 5);

class TransferComandaTest : public ::testing::Test {
protected:
    TransferComandaTest()
    {
        Globale::Reseteaza();
        // Gazeta: a kind not sold by weekday; Ziarul (kind 1): by weekday.
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (1, 'Gazeta', 5)");
        Exec("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (2, 'Ziarul', 1)");
        g.SetRanduri(TopCell + 2);
        g.SetColoane(5 + 12);
        for (int i = 0; i < 5; ++i) g.SetText(1, LeftCell + i, QString::number(11 + i));
        g.SetText(TopCell, ColPublicatieID, QStringLiteral("1"));
        g.SetText(TopCell + 1, ColPublicatieID, QStringLiteral("2"));
    }
    BazaDate &bd() { return t.bd(); }
    void Exec(const char *sql) { bd().Execute(QString::fromLatin1(sql)); }
    qint64 Nr(const char *sql) { return VarLong(bd().Scalar(QString::fromLatin1(sql))); }

    BazaTest t;
    DialoguriScriptate d;
    Grid g;
};

TEST_F(TransferComandaTest, F2BringsTheOrdersOfThePointsThatHaveOne)
{
    Exec("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (1, 12, 0, 4, 7)");
    Exec("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (1, 14, 0, 0, 3)");
    Exec("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (1, 15, 0, 0, 0)");
    g.SetText(TopCell, LeftCell + 4, QStringLiteral("9"));
    TransferComanda(bd(), g, TopCell, kLuni, Transfer::Aduce);
    const QStringList asteptat = {"", "7", "", "3", "9"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g.Text(TopCell, LeftCell + i), asteptat[i]) << i;
    EXPECT_EQ(g.Text(TopCell, ColTotalComenzi(g.Coloane())), QStringLiteral("10"));
    // No order at all: nothing changes, not even the order total.
    TransferComanda(bd(), g, TopCell + 1, kLuni, Transfer::Aduce);
    EXPECT_TRUE(g.Text(TopCell + 1, ColTotalComenzi(g.Coloane())).isEmpty());
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(TransferComandaTest, F3SendsTheQuantitiesByWeekdayWithoutDuplicates)
{
    const int r = TopCell + 1;  // Ziarul, sold by weekday
    g.SetText(r, LeftCell, QStringLiteral("4"));
    g.SetText(r, LeftCell + 2, QStringLiteral("2"));
    TransferComanda(bd(), g, r, kLuni.addDays(-1), Transfer::Trimite);  // a Sunday
    g.SetText(r, LeftCell, QStringLiteral("5"));
    g.SetText(r, LeftCell + 2, QString());
    TransferComanda(bd(), g, r, kLuni.addDays(-1), Transfer::Trimite);
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM Comanda"), 2);
    EXPECT_EQ(Nr("SELECT Cantitate FROM Comanda WHERE PunctID = 11 AND Zi = 1 AND PublicatieID = 2"), 5);
    EXPECT_EQ(Nr("SELECT Cantitate FROM Comanda WHERE PunctID = 13 AND Zi = 1"), 2);  // a cleared cell keeps its order
    // A Monday sheet does not find Sunday's orders.
    TransferComanda(bd(), g, r, kLuni, Transfer::Aduce);
    EXPECT_TRUE(g.Text(r, ColTotalComenzi(g.Coloane())).isEmpty());
}

TEST_F(TransferComandaTest, ATitleRowOrARowWithoutPublicationIsRefused)
{
    g.SetText(TopCell + 1, ColPublicatieID, QString());
    for (int r : {5, TopCell + 1})
        for (Transfer m : {Transfer::Aduce, Transfer::Trimite}) {
            d.Mesaje.clear();
            TransferComanda(bd(), g, r, kLuni, m);
            EXPECT_EQ(d.TexteMesaje(),
                      QStringList{QStringLiteral("Pentru a efectua aceasta operatie trebuie sa va gasiti pe un rand cu o publicatie valida!")});
        }
    EXPECT_EQ(Nr("SELECT COUNT(*) FROM Comanda"), 0);
}

// The rules take the row as read and hand back what the window shows; they show nothing.
TEST_F(TransferComandaTest, ThePlainRowGivesTheFiguresOrTheRefusalBack)
{
    Exec("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (1, 12, 0, 0, 7)");
    Exec("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (1, 13, 0, 0, 0)");
    const RandTransfer rand = RandTransferDinGrid(g, TopCell);
    ASSERT_EQ(rand.Puncte, (std::vector<qint64>{11, 12, 13, 14, 15}));
    RezultatTransfer rez = TransferComanda(bd(), rand, kLuni, Transfer::Aduce);
    EXPECT_TRUE(rez.Refuz.isEmpty());
    EXPECT_EQ(rez.Cantitati, (std::vector<std::optional<qint64>>{std::nullopt, 7, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(rez.Suma, std::optional<qint64>(7));
    EXPECT_TRUE(g.Text(TopCell, LeftCell + 1).isEmpty());  // the grid is the window's to fill

    RandTransfer trimis{1, {12, 14}, {0, 6}};
    EXPECT_TRUE(TransferComanda(bd(), trimis, kLuni, Transfer::Trimite).Refuz.isEmpty());
    EXPECT_EQ(Nr("SELECT Cantitate FROM Comanda WHERE PunctID = 12"), 7);  // 0 sends nothing
    EXPECT_EQ(Nr("SELECT Cantitate FROM Comanda WHERE PunctID = 14"), 6);

    rez = TransferComanda(bd(), RandTransferDinGrid(g, 5), kLuni, Transfer::Trimite);
    EXPECT_EQ(rez.Refuz, QStringLiteral("Pentru a efectua aceasta operatie trebuie sa va gasiti pe un rand cu o publicatie valida!"));
    EXPECT_TRUE(d.Mesaje.empty());
}

} // namespace
