// Standing orders: reading one order, the clients' sum, the two ways of writing a
// client order and of writing a supplier order, and the deletes with an owner.
#include "distribution/Comanda.h"
#include "support/BazaTest.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class ComandaFixture : public ::testing::Test {
protected:
    BazaTest t;
    BazaDate &bd() { return t.bd(); }

    void Rand(int pub, int punct, int furnizor, int zi, QVariant cantitate)
    {
        bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?,?,?,?,?)"),
                     {pub, punct, furnizor, zi, cantitate});
    }
    // Every row, in the order stored, as "pub/punct/furnizor/zi/cantitate".
    QStringList Randuri()
    {
        QStringList l;
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT * FROM Comanda ORDER BY rowid"));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (const char *n : {"PublicatieID", "PunctID", "FurnizorID", "Zi", "Cantitate"})
                c << (rs.IsNull(QString::fromLatin1(n)) ? QStringLiteral("null") : rs.Text(QString::fromLatin1(n)));
            l << c.join(QLatin1Char('/'));
        }
        return l;
    }
    static QStringList Texte(const Comanda::Gasite &g)
    {
        QStringList l;
        for (const QVariant &v : g.Cantitati) l << (v.isNull() ? QStringLiteral("null") : VarText(v));
        return l;
    }
};

} // namespace

TEST_F(ComandaFixture, ReadingAnOrderByDayOrWhateverTheDay)
{
    Rand(1, 5, 0, 2, 7);       // client 5, Monday
    Rand(1, 5, 0, 3, 8);       // client 5, Tuesday
    Rand(1, 0, 5, 2, 50);      // supplier 5, Monday: not the client's
    Rand(1, 6, 0, 0, QVariant());
    Rand(2, 5, 0, 0, 4);

    EXPECT_EQ(Texte(Comanda::CitesteClient(bd(), 1, 5, true, 2)), QStringList{"7"});
    EXPECT_EQ(Texte(Comanda::CitesteClient(bd(), 1, 5, true, 4)), QStringList{});
    // A kind not sold by weekday reads every row of the client, first stored first.
    const Comanda::Gasite toate = Comanda::CitesteClient(bd(), 1, 5, false, 0);
    EXPECT_EQ(Texte(toate), (QStringList{"7", "8"}));
    EXPECT_EQ(toate.Numar(), 2);
    EXPECT_EQ(VarLong(toate.Prima()), 7);
    EXPECT_EQ(VarLong(toate.Ultima()), 8);
    EXPECT_EQ(Texte(Comanda::CitesteClient(bd(), 1, 6, false, 0)), QStringList{"null"});
    EXPECT_EQ(Texte(Comanda::CitesteFurnizor(bd(), 1, 5, true, 2)), QStringList{"50"});
    // Owner 0 is nobody: it would otherwise select the other kind's rows.
    EXPECT_FALSE(Comanda::CitesteFurnizor(bd(), 1, 0, true, 2).Exista());
    EXPECT_FALSE(Comanda::CitesteClient(bd(), 1, 0, true, 2).Exista());
    EXPECT_TRUE(Comanda::CitesteFurnizor(bd(), 1, 0, true, 2).Prima().isNull());
}

// The sheet reads a row's orders for every client at once: each client's rows are the
// ones its own read gives, in the same order, duplicates and empty quantities kept.
TEST_F(ComandaFixture, ReadingEveryClientAtOnceGivesEachClientsOwnRead)
{
    Rand(1, 5, 0, 2, 7);
    Rand(1, 6, 0, 2, 3);
    Rand(1, 0, 5, 2, 50);      // supplier row: nobody's client order
    Rand(1, 5, 0, 2, 9);       // a surplus row of client 5
    Rand(1, 5, 0, 3, 8);
    Rand(1, 7, 0, 0, QVariant());
    Rand(2, 5, 0, 2, 4);       // another publication
    for (const bool peZile : {true, false})
        for (const int zi : {2, 3, 4}) {
            const auto toti = Comanda::CitesteClienti(bd(), 1, peZile, zi);
            for (const int punct : {0, 5, 6, 7, 8}) {
                const auto it = toti.find(punct);
                const QStringList gasite = it == toti.end() ? QStringList{} : Texte(it->second);
                EXPECT_EQ(gasite, Texte(Comanda::CitesteClient(bd(), 1, punct, peZile, zi)))
                    << "punct " << punct << " zi " << zi << " peZile " << peZile;
            }
            EXPECT_EQ(toti.count(0), 0u);
        }
}

TEST_F(ComandaFixture, TheClientsSumLeavesSupplierOrdersAndEmptyQuantitiesOut)
{
    Rand(1, 5, 0, 2, 7);
    Rand(1, 6, 0, 2, 40000);
    Rand(1, 7, 0, 2, QVariant());
    Rand(1, 8, 0, 3, 100);
    Rand(1, 0, 9, 2, 500);
    EXPECT_EQ(Comanda::SumaClienti(bd(), 1, true, 2), 40007);
    EXPECT_EQ(Comanda::SumaClienti(bd(), 1, true, 3), 100);
    EXPECT_EQ(Comanda::SumaClienti(bd(), 1, false, 0), 40107);
    EXPECT_EQ(Comanda::SumaClienti(bd(), 1, true, 5), 0);
    EXPECT_EQ(Comanda::SumaClienti(bd(), 2, false, 0), 0);
}

TEST_F(ComandaFixture, WritingAClientOrderTheWindowsWayAndTheSheetsWay)
{
    using Comanda::ModClient;
    // New orders: a weekday row, and a row with Zi 0 for another kind.
    Comanda::ScrieClient(bd(), ModClient::Fereastra, 1, 5, true, 2, 7);
    Comanda::ScrieClient(bd(), ModClient::Desfasurator, 2, 5, false, 4, 3);
    // An existing order changes in place.
    Comanda::ScrieClient(bd(), ModClient::Fereastra, 1, 5, true, 2, 0);
    EXPECT_EQ(Randuri(), (QStringList{"1/5/0/2/0", "2/5/0/0/3"}));

    // A kind that stopped being sold by weekday: the first of the old rows changes;
    // the window sets its Zi to 0, the sheet leaves it.
    bd().Execute(QStringLiteral("DELETE FROM Comanda"));
    Rand(3, 5, 0, 2, 1);
    Rand(3, 5, 0, 3, 2);
    Rand(4, 5, 0, 2, 1);
    Rand(4, 5, 0, 3, 2);
    Comanda::ScrieClient(bd(), ModClient::Fereastra, 3, 5, false, 0, 9);
    Comanda::ScrieClient(bd(), ModClient::Desfasurator, 4, 5, false, 6, 9);
    EXPECT_EQ(Randuri(), (QStringList{"3/5/0/0/9", "3/5/0/3/2", "4/5/0/2/9", "4/5/0/3/2"}));
}

TEST_F(ComandaFixture, WritingASupplierOrderTheWindowsWayAndTheReceiptsWay)
{
    using Comanda::ModFurnizor;
    Comanda::ScrieFurnizor(bd(), ModFurnizor::Fereastra, 1, 7, true, 2, QVariant());
    Comanda::ScrieFurnizor(bd(), ModFurnizor::Fereastra, 1, 7, true, 2, 50);
    Comanda::ScrieFurnizor(bd(), ModFurnizor::Receptie, 1, 7, true, 3, 60);
    Comanda::ScrieFurnizor(bd(), ModFurnizor::Receptie, 1, 7, true, 3, 61);
    EXPECT_EQ(Randuri(), (QStringList{"1/0/7/2/50", "1/0/7/3/61"}));

    // A kind no longer sold by weekday: the window looks for Zi 0 and adds a row beside
    // the weekday rows; the receipt changes the first row whatever its day.
    Comanda::ScrieFurnizor(bd(), ModFurnizor::Fereastra, 1, 7, false, 5, 9);
    Comanda::ScrieFurnizor(bd(), ModFurnizor::Receptie, 1, 7, false, 5, 8);
    EXPECT_EQ(Randuri(), (QStringList{"1/0/7/2/8", "1/0/7/3/61", "1/0/7/0/9"}));
}

TEST_F(ComandaFixture, AnOrderWithoutOwnerIsRefusedAndNothingIsWritten)
{
    Rand(1, 5, 0, 2, 7);
    for (auto scrie : std::initializer_list<std::function<void()>>{
             [&] { Comanda::ScrieClient(bd(), Comanda::ModClient::Fereastra, 1, 0, true, 2, 1); },
             [&] { Comanda::ScrieFurnizor(bd(), Comanda::ModFurnizor::Receptie, 1, 0, true, 2, 1); },
             [&] { Comanda::ScrieFurnizor(bd(), Comanda::ModFurnizor::Fereastra, 1, -3, true, 2, 1); }}) {
        try {
            scrie();
            ADD_FAILURE() << "written without owner";
        } catch (const DbEroare &e) {
            EXPECT_EQ(e.Numar, Comanda::ArgumentInvalid);
        }
    }
    EXPECT_EQ(Randuri(), QStringList{"1/5/0/2/7"});
}

TEST_F(ComandaFixture, OrdersGoWithTheirOwnerOrPublication)
{
    Rand(1, 5, 0, 2, 7);
    Rand(1, 0, 5, 2, 8);
    Rand(2, 6, 0, 0, 9);
    Rand(2, 0, 7, 0, 1);
    Rand(3, 6, 0, 0, 2);
    EXPECT_EQ(Comanda::StergeCuPunctul(bd(), 0), 0);
    EXPECT_EQ(Comanda::StergeCuFurnizorul(bd(), 0), 0);
    EXPECT_EQ(Randuri().size(), 5);
    EXPECT_EQ(Comanda::StergeCuFurnizorul(bd(), 5), 1);   // the client 5 stays
    EXPECT_EQ(Comanda::StergeCuPunctul(bd(), 6), 2);
    EXPECT_EQ(Randuri(), (QStringList{"1/5/0/2/7", "2/0/7/0/1"}));
    EXPECT_EQ(Comanda::StergeCuPublicatia(bd(), 2), 1);
    EXPECT_EQ(Randuri(), QStringList{"1/5/0/2/7"});
}

// The standing-order windows' saves: each client's days written, a row without a client
// passed over and counted, a supplier's 0 written empty, and a failure on a later row
// leaves nothing of the earlier ones.
TEST_F(ComandaFixture, TheWindowsSavesWriteEveryRowOrNone)
{
    Rand(1, 5, 0, 2, 7);
    const int faraClient = Comanda::SalveazaClienti(
        bd(), 1, true, {{5, {{2, 9}, {3, 0}}}, {0, {{2, 4}, {3, 4}}}, {6, {{2, 1}, {3, 2}}}, {-1, {{2, 1}}}});
    EXPECT_EQ(faraClient, 2);
    EXPECT_EQ(Randuri(), (QStringList{"1/5/0/2/9", "1/5/0/3/0", "1/6/0/2/1", "1/6/0/3/2"}));

    Comanda::SalveazaFurnizor(bd(), 8, {{1, 2, 40}, {1, 3, 0}, {2, 0, 5}});
    EXPECT_EQ(Randuri().mid(4), (QStringList{"1/0/8/2/40", "1/0/8/3/null", "2/0/8/0/5"}));

    bd().Execute(QStringLiteral("CREATE TRIGGER Refuz BEFORE INSERT ON Comanda WHEN NEW.PunctID = 9 OR NEW.PublicatieID = 9 "
                                "BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
    const QStringList inainte = Randuri();
    EXPECT_THROW(Comanda::SalveazaClienti(bd(), 1, true, {{5, {{2, 11}}}, {7, {{2, 3}}}, {9, {{2, 1}}}}), DbEroare);
    EXPECT_THROW(Comanda::SalveazaFurnizor(bd(), 8, {{1, 2, 41}, {9, 0, 1}}), DbEroare);
    EXPECT_EQ(Randuri(), inainte);
}
