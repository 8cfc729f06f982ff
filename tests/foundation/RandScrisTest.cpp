// A row written or deleted by a rules statement and the window's recordset over its
// table: the recordset takes the written row in where a write through it would have
// put it, and leaves a deleted one out; the protocol's row writers answer for a row
// that is gone.
#include "foundation/BazaDate.h"
#include "foundation/Chei.h"
#include "foundation/ProtocolDialog.h"
#include "support/BazaTest.h"

#include <gtest/gtest.h>

namespace {

QStringList NumeVazute(Recordset &rs)
{
    QStringList r;
    if (rs.RecordCount() == 0) return r;
    const int pozitie = rs.AbsolutePosition();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) r << rs.Text(QStringLiteral("DenTraseu"));
    if (pozitie >= 0) rs.SetAbsolutePosition(pozitie);
    return r;
}

} // namespace

TEST(RandScris, TheRecordsetTakesInAWrittenRowAsAWriteThroughItWould)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    bd.Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'B', 1), (2, 'C', 2)"));
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM Traseu ORDER BY Ordine, TraseuID"));

    // A new row, which the query's order would put first, comes last and current.
    bd.Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (3, 'A', 0)"));
    ASSERT_TRUE(rs.PreiaRand(QStringLiteral("TraseuID"), 3));
    EXPECT_EQ(rs.Long(QStringLiteral("TraseuID")), 3);
    EXPECT_EQ(rs.Long(QStringLiteral("Ordine")), 0); // as stored
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(NumeVazute(rs), (QStringList{"B", "C", "A"}));

    // A changed row is read again where it stands, and is current.
    rs.MoveFirst();
    bd.Execute(QStringLiteral("UPDATE Traseu SET DenTraseu = 'C2' WHERE TraseuID = 2"));
    ASSERT_TRUE(rs.PreiaRand(QStringLiteral("TraseuID"), 2));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(NumeVazute(rs), (QStringList{"B", "C2", "A"}));

    // No such row in the table: nothing changes.
    EXPECT_FALSE(rs.PreiaRand(QStringLiteral("TraseuID"), 9));
    EXPECT_EQ(rs.RecordCount(), 3);

    // A row deleted by a statement is left out, as one deleted through the recordset.
    bd.Execute(QStringLiteral("DELETE FROM Traseu WHERE TraseuID = 1"));
    EXPECT_TRUE(rs.RandSters(QStringLiteral("TraseuID"), 1));
    EXPECT_FALSE(rs.RandSters(QStringLiteral("TraseuID"), 1));
    EXPECT_EQ(NumeVazute(rs), (QStringList{"C2", "A"}));

    // A recordset that stands for no one table takes nothing in.
    Recordset suma = bd.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM Traseu"));
    EXPECT_FALSE(suma.PreiaRand(QStringLiteral("N"), 2));
}

TEST(RandScris, TheProtocolsRowWritersAnswerForARowThatIsGone)
{
    BazaTest t;
    BazaDate &bd = t.bd();
    namespace PD = ProtocolDialog;
    const PD::Valori nume{{QStringLiteral("DenTraseu"), QStringLiteral("Nord")}};
    qint64 cheie = 0;
    {
        Tranzactie tr(bd);
        cheie = PD::ScrieRand(bd, QStringLiteral("Traseu"), QStringLiteral("TraseuID"), true, 0, PD::MaximOctet, nume);
        tr.Confirma();
    }
    EXPECT_EQ(cheie, 1);
    EXPECT_EQ(Chei::Ultima(bd, QStringLiteral("Traseu")), 1);

    struct Caz {
        const char *ce;
        std::function<void()> scrie;
    } cazuri[] = {
        {"edit", [&] { PD::ScrieRand(bd, QStringLiteral("Traseu"), QStringLiteral("TraseuID"), false, 7, PD::MaximOctet, nume); }},
        {"edit of nothing", [&] { PD::ScrieRand(bd, QStringLiteral("Traseu"), QStringLiteral("TraseuID"), false, 7, PD::MaximOctet, {}); }},
        {"delete", [&] { PD::StergeRand(bd, QStringLiteral("Traseu"), QStringLiteral("TraseuID"), 7); }},
    };
    for (const Caz &c : cazuri) {
        long numar = 0;
        try {
            c.scrie();
        } catch (const DbEroare &e) {
            numar = e.Numar;
        }
        EXPECT_EQ(numar, ErrBd::NoCurrentRecord) << c.ce;
    }

    // A save whose write fails gives its key back with its transaction.
    const PD::Salvare s = PD::SalveazaRand(bd, QStringLiteral("Traseu"), QStringLiteral("TraseuID"), true, 0, PD::MaximOctet,
                                           QStringLiteral("plin"), [](PD::Salvare &) -> PD::Valori {
                                               return {{QStringLiteral("Lipsa"), 1}};
                                           });
    EXPECT_FALSE(s.Scris);
    ASSERT_TRUE(s.Eroare);
    EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM Traseu"))), 1);
    EXPECT_EQ(Chei::Ultima(bd, QStringLiteral("Traseu")), 1);
}
