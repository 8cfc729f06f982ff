// The commission templates: finds by owner kind, the upsert, the replace of a
// publication's rows, the deletes with an owner or a publication, and owner key 0.
#include "PublicatiiComun.h"

#include "publications/SablonCote.h"

using SablonCote::Proprietar;

namespace {

class SabloaneCote : public PublicatiiFixture {
protected:
    SabloaneCote()
    {
        // Publication 7: supplier 3 and point 3 (the same number, other kinds), a
        // client 4; publication 8: supplier 3 only.
        Sablon(3, 0, 7, 10, 80);
        Sablon(0, 3, 7, 20, 90);
        Sablon(0, 4, 7, 25, 95);
        Sablon(3, 0, 8, 30, 70);
    }
    static QString Text(const std::vector<SablonCote::Cote> &r)
    {
        QStringList s;
        for (const auto &c : r)
            s << QStringLiteral("%1/%2").arg(c.Comision ? QString::number(*c.Comision) : QStringLiteral("-"),
                                             c.CotaRetur ? QString::number(*c.CotaRetur) : QStringLiteral("-"));
        return s.join(u' ');
    }
    qint64 Total() { return Numar(QStringLiteral("SELECT COUNT(*) FROM SablonCote")); }
};

} // namespace

TEST_F(SabloaneCote, AFindReadsOnlyItsOwnOwnerColumn)
{
    struct Caz {
        Proprietar tip;
        qint64 cheie, publicatie;
        const char *gasit;
    } cazuri[] = {
        {Proprietar::Furnizor, 3, 7, "10/80"},
        {Proprietar::Client, 3, 7, "20/90"},
        {Proprietar::Client, 4, 7, "25/95"},
        {Proprietar::Furnizor, 3, 8, "30/70"},
        {Proprietar::Client, 3, 8, ""},    // no client row of publication 8
        {Proprietar::Furnizor, 4, 7, ""},  // 4 is only a client
        {Proprietar::Furnizor, 0, 7, ""},  // key 0 would be every client row
        {Proprietar::Client, 0, 7, ""},    // and every supplier row
        {Proprietar::Client, -1, 7, ""},
    };
    for (const Caz &c : cazuri) {
        const auto r = SablonCote::Gaseste(bd(), c.tip, c.cheie, c.publicatie);
        EXPECT_EQ(Text(r), QString::fromLatin1(c.gasit)) << c.cheie << " " << c.publicatie;
        EXPECT_EQ(SablonCote::Numara(bd(), c.tip, c.cheie, c.publicatie), int(r.size()));
        EXPECT_EQ(SablonCote::GasestePrimul(bd(), c.tip, c.cheie, c.publicatie).has_value(), !r.empty());
    }
}

TEST_F(SabloaneCote, EmptyValuesAreReportedAsMissing)
{
    Sablon(5, 0, 9, QVariant(), 40);
    const auto r = SablonCote::GasestePrimul(bd(), Proprietar::Furnizor, 5, 9);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->Comision.has_value());
    EXPECT_EQ(r->CotaRetur.value_or(-1), 40);
}

TEST_F(SabloaneCote, UpsertEditsTheRowOrAddsOneWithTheOtherOwnerZero)
{
    // Existing supplier row: edited in place, nothing added.
    SablonCote::Scrie(bd(), Proprietar::Furnizor, 3, 7, 12.0, 85.0);
    EXPECT_EQ(Total(), 4);
    EXPECT_EQ(Text(SablonCote::Gaseste(bd(), Proprietar::Furnizor, 3, 7)), QStringLiteral("12/85"));
    EXPECT_EQ(Text(SablonCote::Gaseste(bd(), Proprietar::Client, 3, 7)), QStringLiteral("20/90"));

    // Only one value given: the other stays.
    SablonCote::Scrie(bd(), Proprietar::Client, 3, 7, std::nullopt, 50.0);
    EXPECT_EQ(Text(SablonCote::Gaseste(bd(), Proprietar::Client, 3, 7)), QStringLiteral("20/50"));

    // New rows: the other owner column and the value not given are 0.
    SablonCote::Scrie(bd(), Proprietar::Client, 6, 7, 15.0, std::nullopt);
    SablonCote::Scrie(bd(), Proprietar::Furnizor, 6, 7, std::nullopt, 60.0);
    EXPECT_EQ(Total(), 6);
    EXPECT_EQ(Sabloane(7), (QStringList{QStringLiteral("F3/P0:12/85"), QStringLiteral("F0/P3:20/50"),
                                        QStringLiteral("F0/P4:25/95"), QStringLiteral("F0/P6:15/0"),
                                        QStringLiteral("F6/P0:0/60")}));

    // Owner key 0 is refused and writes nothing.
    EXPECT_THROW(SablonCote::Scrie(bd(), Proprietar::Furnizor, 0, 7, 1.0, 1.0), DbEroare);
    EXPECT_EQ(Total(), 6);
}

TEST_F(SabloaneCote, WithTwoRowsTheUpsertChangesOnlyTheFirst)
{
    Sablon(3, 0, 7, 11, 81); // a surplus row: a data error
    EXPECT_EQ(SablonCote::Numara(bd(), Proprietar::Furnizor, 3, 7), 2);
    EXPECT_EQ(SablonCote::GasestePrimul(bd(), Proprietar::Furnizor, 3, 7)->Comision.value_or(0), 10);
    SablonCote::Scrie(bd(), Proprietar::Furnizor, 3, 7, 1.0, 2.0);
    EXPECT_EQ(Text(SablonCote::Gaseste(bd(), Proprietar::Furnizor, 3, 7)), QStringLiteral("1/2 11/81"));
}

TEST_F(SabloaneCote, ReplaceWritesExactlyTheRowsGivenOrNothing)
{
    Sablon(3, 0, 7, 11, 81); // a surplus row goes with the replace
    SablonCote::Inlocuieste(bd(), 7, {{3, 0, 5, 100}, {0, 4, 2.5, 0}, {9, 0, 0, 0}});
    EXPECT_EQ(Sabloane(7), (QStringList{QStringLiteral("F3/P0:5/100"), QStringLiteral("F0/P4:2.5/0"),
                                        QStringLiteral("F9/P0:0/0")}));
    EXPECT_EQ(Sabloane(8).size(), 1); // another publication is untouched

    // A row naming one owner twice, none, or both: refused before anything changes.
    const std::vector<std::vector<SablonCote::Rand>> gresite = {
        {{3, 0, 1, 1}, {3, 0, 2, 2}},
        {{0, 4, 1, 1}, {0, 4, 2, 2}},
        {{0, 0, 1, 1}},
        {{3, 4, 1, 1}},
    };
    for (const auto &randuri : gresite) {
        EXPECT_THROW(SablonCote::Inlocuieste(bd(), 7, randuri), DbEroare);
        EXPECT_EQ(Sabloane(7).size(), 3);
    }
    // The same supplier and point number is no duplicate.
    SablonCote::Inlocuieste(bd(), 7, {{4, 0, 1, 1}, {0, 4, 2, 2}});
    EXPECT_EQ(Sabloane(7).size(), 2);
    // Nothing to write: the publication is left without rows.
    SablonCote::Inlocuieste(bd(), 7, {});
    EXPECT_TRUE(Sabloane(7).isEmpty());
}

TEST_F(SabloaneCote, ReplaceInsideARolledBackTransactionLeavesTheOldRows)
{
    {
        Tranzactie tr(bd());
        SablonCote::Inlocuieste(bd(), 7, {{5, 0, 1, 1}});
        EXPECT_EQ(Sabloane(7).size(), 1);
    } // rolled back
    EXPECT_EQ(Sabloane(7).size(), 3);
}

TEST_F(SabloaneCote, DeletesGoWithTheOwnerOrThePublication)
{
    EXPECT_EQ(SablonCote::StergeCuFurnizorul(bd(), 0), 0); // key 0: nothing
    EXPECT_EQ(SablonCote::StergeCuPunctul(bd(), 0), 0);
    EXPECT_EQ(Total(), 4);

    EXPECT_EQ(SablonCote::StergeCuFurnizorul(bd(), 3), 2); // both its publications, no client row
    EXPECT_EQ(Sabloane(7), (QStringList{QStringLiteral("F0/P3:20/90"), QStringLiteral("F0/P4:25/95")}));
    // A new supplier given the freed key starts without rows.
    EXPECT_TRUE(SablonCote::Gaseste(bd(), Proprietar::Furnizor, 3, 8).empty());

    EXPECT_EQ(SablonCote::StergeCuPunctul(bd(), 3), 1);
    EXPECT_EQ(Sabloane(7), QStringList{QStringLiteral("F0/P4:25/95")});

    Sablon(5, 0, 7, 1, 1);
    EXPECT_EQ(SablonCote::StergeCuPublicatia(bd(), 7), 2); // rows of both kinds
    EXPECT_EQ(Total(), 0);
}

// The sheet's save reads a publication's client templates at once: each client gets the
// row its own read gives first; suppliers' rows and other publications stay out.
TEST(SablonCoteClienti, EveryClientsFirstRowAtOnce)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    auto rand = [&](int furnizor, int punct, int pub, QVariant comision, QVariant cota) {
        bd.Execute(QStringLiteral("INSERT INTO SablonCote VALUES (?,?,?,?,?)"), {furnizor, punct, pub, comision, cota});
    };
    rand(0, 5, 1, 10, 90);
    rand(7, 0, 1, 30, 70);        // a supplier's
    rand(0, 5, 1, 11, 91);        // a surplus row of client 5
    rand(0, 6, 1, QVariant(), 80);
    rand(0, 6, 2, 12, 92);        // another publication
    const auto toti = SablonCote::PrimeleClientilor(bd, 1);
    EXPECT_EQ(toti.size(), 2u);
    for (const int punct : {0, 5, 6, 7}) {
        const auto unul = SablonCote::GasestePrimul(bd, SablonCote::Proprietar::Client, punct, 1);
        const auto it = toti.find(punct);
        ASSERT_EQ(it != toti.end(), unul.has_value()) << punct;
        if (!unul) continue;
        EXPECT_EQ(it->second.Comision, unul->Comision) << punct;
        EXPECT_EQ(it->second.CotaRetur, unul->CotaRetur) << punct;
    }
}
