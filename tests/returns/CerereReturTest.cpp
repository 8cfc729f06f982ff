// Return requests: keys, the create-mode rows, the checks and the save, the
// correction's removal of a line.
#include "returns/FixturaCereri.h"

#include <gtest/gtest.h>

using namespace CerereRetur;

namespace {

// First message expected when a save meets a return line that already exists. The digits must
// equal the support phone in Globale::TelefonSuport during the test; the wording changes when that
// phone is empty.
const QString kLinieExistenta = QStringLiteral("Eroare: S-a intrat in Edit ReturIesiri. Sunati la 0722000000!");

class CerereReturTest : public ::testing::Test, public FixturaCereri {};

// ---- Keys -------------------------------------------------------------------------

TEST_F(CerereReturTest, CheileIncepDeLaUnuSiSarPesteRandulZero)
{
    // Keys taken by a save that rolls back are given back with it.
    {
        // The transaction leaves its scope without Confirma, so it is rolled back. That is why the
        // next block can expect 1 again after both keys were asked for here.
        Tranzactie t(bd());
        EXPECT_EQ(UrmatorulIDCerere(bd()), 1);
        EXPECT_EQ(UrmatorulReturID(bd()), 1);
    }
    // Tables that hold only key 0 must answer like empty ones: the next key is 1 in both.
    Executa("INSERT INTO Reture (ID, Denumire, Data) VALUES (0, 'zero', NULL)");
    Executa("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID) VALUES (0, 0, 1, 1, '', 1)");
    {
        Tranzactie t(bd());
        EXPECT_EQ(UrmatorulIDCerere(bd()), 1);
        EXPECT_EQ(UrmatorulReturID(bd()), 1);
    }
    Executa("INSERT INTO Reture (ID, Denumire, Data) VALUES (41, 'x', NULL)");
    Executa("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID) VALUES (70000, 41, 1, 1, '', 1)");
    // The two counters are independent: 41 in Reture gives 42, while 70000 in ReturIesiri gives
    // 70001, a value that would not fit in 16 bits.
    EXPECT_EQ(UrmatorulIDCerere(bd()), 42);
    EXPECT_EQ(UrmatorulReturID(bd()), 70001);
}

// ---- Rows of the create mode ------------------------------------------------------

TEST_F(CerereReturTest, RanduriCreareDupaTipulPublicatiei)
{
    // Incarca answers true when the list came out empty, so false here means that data rows were
    // found. Nine rows are the seven of the heading plus two candidates.
    EXPECT_FALSE(Incarca());
    ASSERT_EQ(grid.Randuri(), 9);
    // The list starts with the publication's key and the running row number and ends with the
    // tick. The row prefixed COT comes ticked, the one prefixed with a space comes unticked; later
    // tests rely on these default ticks.
    EXPECT_EQ(Rand(7), (QStringList{"1", "1", "COTGazeta", "123", "", "", "2.50", "", "", "1"}));
    EXPECT_EQ(Rand(8), (QStringList{"2", "2", " Revista", "7/A", "", "", "4.00", "", "", "0"}));
}

TEST_F(CerereReturTest, FaraCandidatiNumaiAntetul)
{
    // Before the first delivery, and for a kind that takes no part in returns.
    EXPECT_TRUE(Incarca(Zi.addDays(-1)));
    EXPECT_EQ(grid.Randuri(), 7);
    // The date is back to the fixture's day, which gave two rows in the test above, so the cleared
    // flag alone must empty the list.
    Executa("UPDATE TipPublicatii SET PrelRetur = 0");
    EXPECT_TRUE(Incarca());
    EXPECT_EQ(grid.Randuri(), 7);
}

TEST_F(CerereReturTest, CandidatUnulPePret)
{
    // A second receipt at 3.00 gives a second row; a second receipt at the same price does not.
    Receptie(3, 1, 123, "", "3.00", Zi.addDays(-1));
    Receptie(4, 1, 123, "", "2.50", Zi.addDays(-2));
    EXPECT_FALSE(Incarca());
    ASSERT_EQ(grid.Randuri(), 10);
    // Rows of one issue follow in rising price, 2.50 before 3.00, and the running number counts on
    // while the key stays 1. The slice stops before the tick.
    EXPECT_EQ(Rand(7).mid(0, 7), (QStringList{"1", "1", "COTGazeta", "123", "", "", "2.50"}));
    EXPECT_EQ(Rand(8).mid(0, 7), (QStringList{"1", "2", "COTGazeta", "123", "", "", "3.00"}));
    EXPECT_EQ(Rand(9)[2], " Revista");
}

TEST_F(CerereReturTest, CandidatCuLivrareNeacoperitaPanaLaData)
{
    // Gazeta's lines covered; a new uncovered line dated after the day does not list it.
    Executa("UPDATE PunctPublicatie SET CerutLaRetur = 1 WHERE PublicatieID = 1");
    Linie(9, 1, 1, 123, "", 100, 0, Zi.addDays(1));
    Incarca();
    ASSERT_EQ(grid.Randuri(), 8);
    // Grid columns count one higher than the indexes of Rand: the name is column 3 here and index
    // 2 there.
    EXPECT_EQ(grid.Text(7, 3), " Revista");
    Incarca(Zi.addDays(1));
    ASSERT_EQ(grid.Randuri(), 9);
    EXPECT_EQ(grid.Text(7, 3), "COTGazeta");
}

// ---- Checks before a save ---------------------------------------------------------

TEST_F(CerereReturTest, VerificariDupaMod)
{
    // One row of the table drives both the check that reads the grid and the plain rule behind it,
    // so the two cannot drift apart unnoticed.
    struct Caz {
        const char *nume;
        int mod;
        const char *denumire;
        const char *bife;    // one tick text per data row; nullptr = no data row
        bool cheieZero;      // the rows carry key 0
        const char *mesaj;   // nullptr = accepted
    };
    // Mode 1 needs at least one tick and mode 3 at least one row without a tick; modes 2 and 12
    // accept rows with no tick. Rows with key 0 do not count as data, so two ticked ones get the
    // same answer as no rows.
    const Caz cazuri[] = {
        {"denumire goala", 1, "   ", "11", false, "Introduceti denumirea returului (poate fi data)"},
        {"fara randuri", 1, "R", nullptr, false, "Nu exista date pentru salvare"},
        {"numai chei 0", 1, "R", "11", true, "Nu exista date pentru salvare"},
        {"mod 1 nimic bifat", 1, "R", "00", false, "Nu ati bifat nimic"},
        {"mod 1 un rand bifat", 1, "R", "01", false, nullptr},
        {"mod 3 totul bifat", 3, "R", "11", false, "Nu ati debifat nimic, deci nu sunt date pentru salvare"},
        {"mod 3 un rand debifat", 3, "R", "10", false, nullptr},
        {"mod 2 fara bife", 2, "R", "00", false, nullptr},
        {"mod 12 fara bife", 12, "R", "00", false, nullptr},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        // Shrinking to one row before growing back to seven drops the data rows of the previous
        // case, so its ticks cannot leak into this one.
        grid.SetRanduri(1);
        grid.SetColoane(11);
        grid.SetRanduri(7);
        // A null tick text means no data rows, and the guard keeps the loop from reading through
        // the null pointer.
        if (c.bife)
            for (const char *b = c.bife; *b; ++b)
                grid.AdaugaRand(QStringLiteral("%1\t1\tX\t1\t\t\t1\t\t\t%2").arg(c.cheieZero ? 0 : 5).arg(QChar::fromLatin1(*b)));
        dlg.Mesaje.clear();
        int focus = 0;
        // The callback stands for moving the focus to the name box. It must run once for a name
        // that is blank after trimming, and not at all for the other refusals.
        const bool ok = VerificaDateRetur(c.mod, QString::fromUtf8(c.denumire), grid, [&] { ++focus; });
        EXPECT_EQ(ok, c.mesaj == nullptr);
        if (c.mesaj) EXPECT_EQ(dlg.TexteMesaje(), QStringList{QString::fromUtf8(c.mesaj)});
        else EXPECT_TRUE(dlg.Mesaje.empty());
        EXPECT_EQ(focus, QString::fromUtf8(c.denumire).trimmed().isEmpty() ? 1 : 0);
        // The rule itself, on the rows as read: the same answer, nothing shown.
        std::vector<RandVerificat> randuri;
        if (c.bife)
            for (const char *b = c.bife; *b; ++b) randuri.push_back({c.cheieZero ? 0.0 : 5.0, *b == '1' ? 1.0 : 0.0});
        // Cleared again so that the last expectation speaks for VerificaDate alone: it returns its
        // refusal and leaves showing it to the caller.
        dlg.Mesaje.clear();
        const RefuzDateRetur refuz = VerificaDate(c.mod, QString::fromUtf8(c.denumire), randuri);
        EXPECT_EQ(refuz.Mesaj, c.mesaj ? QString::fromUtf8(c.mesaj) : QString());
        EXPECT_EQ(refuz.LaDenumire, focus == 1);
        EXPECT_TRUE(dlg.Mesaje.empty());
    }
}

TEST_F(CerereReturTest, SalvareRefuzataNuScrieNimic)
{
    Incarca();
    EXPECT_FALSE(Salveaza(QStringLiteral(" ")));
    // Row 7 is the one that loads ticked, so clearing it leaves nothing ticked and the second
    // refusal comes from the mode 1 rule. Both messages gather in the same list.
    grid.SetText(7, Coloana::Bifa, QStringLiteral("0"));
    EXPECT_FALSE(Salveaza(QStringLiteral("R1")));
    EXPECT_EQ(dlg.TexteMesaje(), (QStringList{"Introduceti denumirea returului (poate fi data)", "Nu ati bifat nimic"}));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Reture"), 0);
}

// ---- The save ---------------------------------------------------------------------

TEST_F(CerereReturTest, SalvareCerereCompleta)
{
    Incarca();
    // The spaces around the name must be gone in the stored header, which is read back as R1.
    ASSERT_TRUE(Salveaza(QStringLiteral("  R1 ")));
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(" | ").toStdString();
    // The hourglass must be lowered as often as it was raised; a level above 0 would leave the
    // wait cursor on after the save.
    EXPECT_EQ(dlg.NivelClepsidra, 0);

    Recordset h = bd().OpenRecordset(QStringLiteral("SELECT * FROM Reture"));
    ASSERT_EQ(h.RecordCount(), 1);
    EXPECT_EQ(h.Long("ID"), 1);
    EXPECT_EQ(h.Text("Denumire"), "R1");
    EXPECT_EQ(h.Date("Data"), Zi);

    Recordset l = bd().OpenRecordset(QStringLiteral("SELECT * FROM ReturIesiri ORDER BY ReturID"));
    ASSERT_EQ(l.RecordCount(), 2);
    const struct { qint64 punct; double cota, comision; } asteptat[] = {{1, 80, 10}, {2, 70, 15}};
    for (int i = 0; i < 2; ++i, l.MoveNext()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.Long("ReturID"), i + 1);
        EXPECT_EQ(l.Long("ID"), 1);
        EXPECT_EQ(l.Long("PublicatieID"), 1);
        EXPECT_EQ(l.Long("Nr"), 123);
        // An empty second part must be stored as '' and not as NULL, because an SQL equality test
        // on Nr2 does not match a NULL.
        EXPECT_FALSE(l.IsNull("Nr2"));
        EXPECT_EQ(l.Text("Nr2"), "");
        EXPECT_EQ(l.Long("PunctID"), asteptat[i].punct);
        EXPECT_EQ(l.Date("DataCerere"), Zi);
        EXPECT_DOUBLE_EQ(l.Double("CotaRetur"), asteptat[i].cota);
        EXPECT_DOUBLE_EQ(l.Double("Comision"), asteptat[i].comision);
        // What the readers of new lines rely on.
        EXPECT_EQ(l.Long("CantitateRetur"), 0);
        EXPECT_FALSE(l.Bool("Returnat"));
        EXPECT_FALSE(l.Bool("Inchis"));
        EXPECT_FALSE(l.Bool("CerutLaRetur"));
        EXPECT_TRUE(l.IsNull("DataRetur"));
        EXPECT_TRUE(l.IsNull("ActID"));
    }
    EXPECT_EQ(Legaturi(), (QStringList{"(1,5)", "(1,6)", "(2,7)"}));
    EXPECT_EQ(Marcate(), (QStringList{"5", "6", "7"}));

    // The reload lists only what is left.
    EXPECT_FALSE(Incarca());
    // Revista moves up to row 7 and its running number restarts at 1, while its key stays 2. It
    // was unticked, so the save left its delivery uncovered.
    ASSERT_EQ(grid.Randuri(), 8);
    EXPECT_EQ(Rand(7), (QStringList{"2", "1", " Revista", "7/A", "", "", "4.00", "", "", "0"}));
}

// "DebifeazaReture...": every mark and request date goes; the requests, their lines
// and links stay.
TEST_F(CerereReturTest, DebifareaStergeNumaiSemneleLivrarilor)
{
    Incarca();
    ASSERT_TRUE(Salveaza(QStringLiteral("R1")));
    // Without this guard the empty expectations below would also pass if the save had marked
    // nothing.
    ASSERT_FALSE(Marcate().isEmpty());
    DebifeazaToate(bd());
    EXPECT_TRUE(Marcate().isEmpty());
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE DataCerere IS NOT NULL OR CerutLaRetur <> 0"), 0);
    // DataCerere exists in both tables. It is cleared on the deliveries in PunctPublicatie but
    // must survive on the two return lines, which record the request itself.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri WHERE DataCerere IS NOT NULL"), 2);
    EXPECT_EQ(Legaturi(), (QStringList{"(1,5)", "(1,6)", "(2,7)"}));
}

TEST_F(CerereReturTest, DouaPreturiBifateOLiniePePunct)
{
    Receptie(3, 1, 123, "", "3.00", Zi.addDays(-1));
    Incarca();
    // The second price takes row 8 and pushes Revista down to row 9. Checking the price first
    // makes sure that the tick below lands on the right row.
    ASSERT_EQ(grid.Text(8, Coloana::Pret), "3.00");
    grid.SetText(8, Coloana::Bifa, QStringLiteral("1"));
    ASSERT_TRUE(Salveaza(QStringLiteral("R1")));
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(" | ").toStdString();
    // Two ticked prices times two points must not become four lines. The second price row finds
    // the same deliveries, adds nothing and raises no message, so the links equal those of a
    // single price.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri WHERE PunctID = 1"), 1);
    EXPECT_EQ(Legaturi(), (QStringList{"(1,5)", "(1,6)", "(2,7)"}));
}

TEST_F(CerereReturTest, ACerereAceleiasiZileSeAnuleazaIntegral)
{
    Incarca();
    ASSERT_TRUE(Salveaza(QStringLiteral("R1")));
    Linie(9, 1, 1, 123, "", 100, 0);
    Incarca();
    ASSERT_EQ(grid.Text(7, 3), "COTGazeta");
    grid.SetText(8, Coloana::Bifa, QStringLiteral("1")); // Revista too: rolled back with the rest

    EXPECT_FALSE(Salveaza(QStringLiteral("R2")));
    const QStringList mesaje = dlg.TexteMesaje();
    ASSERT_EQ(mesaje.size(), 2);
    EXPECT_EQ(mesaje[0], kLinieExistenta);
    // The second message has three parts: the error number, the text naming the issue and the
    // point, and the procedure that failed.
    const QStringList parti = mesaje[1].split(QStringLiteral("\r\n"));
    ASSERT_EQ(parti.size(), 3) << mesaje[1].toStdString();
    EXPECT_EQ(parti[0], QString::number(EroareLinieExistenta));
    EXPECT_TRUE(parti[1].contains("Gazeta 123") && parti[1].contains("P1")) << parti[1].toStdString();
    EXPECT_EQ(parti[2], "SalveazaCerereRetur");
    EXPECT_EQ(dlg.NivelClepsidra, 0);

    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Reture"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 2);
    EXPECT_EQ(Legaturi(), (QStringList{"(1,5)", "(1,6)", "(2,7)"}));
    EXPECT_EQ(Marcate(), (QStringList{"5", "6", "7"}));
    // The grid keeps its rows and ticks.
    EXPECT_EQ(grid.Randuri(), 9);
    EXPECT_EQ(grid.Text(8, Coloana::Bifa), "1");
}

TEST_F(CerereReturTest, FaraTelefonMesajulSpuneCaLipseste)
{
    Incarca();
    ASSERT_TRUE(Salveaza(QStringLiteral("R1")));
    Linie(9, 1, 1, 123, "", 100, 0);
    // With no phone set, the message must name the missing setting instead of printing a sentence
    // with a gap where the number belongs.
    Globale::TelefonSuport.clear();
    Incarca();
    EXPECT_FALSE(Salveaza(QStringLiteral("R2")));
    ASSERT_FALSE(dlg.Mesaje.empty());
    EXPECT_TRUE(dlg.Mesaje[0].Text.startsWith("Eroare: S-a intrat in Edit ReturIesiri. "));
    EXPECT_TRUE(dlg.Mesaje[0].Text.contains("TelefonSuport"));
    EXPECT_FALSE(dlg.Mesaje[0].Text.contains("Sunati la !"));
}

TEST_F(CerereReturTest, AltaDataAceluiasiNumarLeagaSiLiniileMarcate)
{
    Incarca();
    ASSERT_TRUE(Salveaza(QStringLiteral("R1")));
    Linie(9, 1, 1, 123, "", 100, 0, Zi.addDays(1));
    Incarca(Zi.addDays(1));
    ASSERT_EQ(grid.Text(7, 3), "COTGazeta");
    grid.SetText(8, Coloana::Bifa, QStringLiteral("0"));
    ASSERT_TRUE(Salveaza(QStringLiteral("R2"), Zi.addDays(1)));
    // P1's new line covers all of P1's delivery lines of the issue, the marked ones too.
    EXPECT_EQ(Legaturi(), (QStringList{"(1,5)", "(1,6)", "(2,7)", "(3,5)", "(3,6)", "(3,9)"}));
    // Point 2 has no new uncovered delivery on the next day, so the second request holds a line
    // for point 1 alone.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri WHERE ID = 2"), 1);

    // The correction: removing the newer line leaves 5 and 6 marked (still linked),
    // clears 9 (its only link); removing the older one then clears 5 and 6.
    {
        // The removal runs in the caller's transaction. Without Confirma, leaving the block would
        // undo it, and the expectations below would still find ReturID 3.
        Tranzactie tr(bd());
        StergeLinieRetur(bd(), 3);
        tr.Confirma();
    }
    EXPECT_EQ(Marcate(), (QStringList{"5", "6", "7"}));
    EXPECT_EQ(Legaturi(), (QStringList{"(1,5)", "(1,6)", "(2,7)"}));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri WHERE ReturID = 3"), 0);
    {
        Tranzactie tr(bd());
        StergeLinieRetur(bd(), 1);
        StergeLinieRetur(bd(), 99); // no such line: nothing happens
        tr.Confirma();
    }
    EXPECT_EQ(Marcate(), (QStringList{"7"}));
    EXPECT_EQ(Legaturi(), (QStringList{"(2,7)"}));
    // The header stays.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Reture"), 2);
}

TEST_F(CerereReturTest, StergereaNuAtingeRandulDepozituluiCuAcelasiID)
{
    // The depot (point 3) holds a row carrying line 5's ID, linked by its own return line.
    Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES (3, 'DEP', 'Depozit', 1, 3, 2)");
    Linie(5, 3, 1, 123, "", 100, 0);
    Incarca();
    ASSERT_TRUE(Salveaza(QStringLiteral("R1")));
    ASSERT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri WHERE PunctID = 3"), 1);
    // The ID alone does not identify a row of PunctPublicatie: two rows carry ID 5, and the point
    // tells them apart.
    ASSERT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE ID = 5 AND CerutLaRetur = 1"), 2);
    {
        Tranzactie tr(bd());
        StergeLinieRetur(bd(), 1); // P1's line
        tr.Confirma();
    }
    // Both halves must go by point as well as ID. Looking for remaining links by ID alone would
    // find the depot's link and leave this row marked; clearing marks by ID alone would also
    // unmark the depot's row.
    EXPECT_EQ(Numar("SELECT CerutLaRetur FROM PunctPublicatie WHERE ID = 5 AND PunctID = 1"), 0);
    EXPECT_EQ(Numar("SELECT CerutLaRetur FROM PunctPublicatie WHERE ID = 5 AND PunctID = 3"), 1);
}

TEST_F(CerereReturTest, NumarulSeComparaExactNuCuLike)
{
    // Issues of one publication whose second parts a LIKE would confuse, delivered
    // to P1 and P2 in turn: a loose match would also call back the other point.
    const char *nr2[] = {"A", "a", "%", "_", "O'B", "AB"};
    qint32 id = 20, intrare = 20;
    for (const char *n : nr2) {
        Receptie(++intrare, 1, 12, n, "2");
        ++id;
        Linie(id, 1 + id % 2, 1, 12, n, 100, 0);
    }
    for (const char *tinta : nr2) {
        SCOPED_TRACE(tinta);
        // Links go first, then lines, then headers, so no child row is left pointing at a removed
        // parent. With the marks cleared too, each target starts with the six issues listed again.
        Executa("DELETE FROM RetPublic");
        Executa("DELETE FROM ReturIesiri");
        Executa("DELETE FROM Reture");
        Executa("UPDATE PunctPublicatie SET CerutLaRetur = 0");
        Incarca();
        const QString text = QStringLiteral("12/") + QString::fromUtf8(tinta);
        int gasit = 0;
        for (int r = PrimulRandDate; r < grid.Randuri(); ++r) {
            const bool e = grid.Text(r, Coloana::Numar) == text;
            gasit += e;
            // Other rows are unticked explicitly, because rows of this publication load ticked and
            // would join the request.
            grid.SetText(r, Coloana::Bifa, e ? QStringLiteral("1") : QStringLiteral("0"));
        }
        ASSERT_EQ(gasit, 1);
        ASSERT_TRUE(Salveaza(QStringLiteral("R")));
        // A loose match shows up as a count of 2 or more here. The target is passed as a
        // parameter, so the quote and the wildcard characters reach the database as plain text.
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE CerutLaRetur = 1"), 1);
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM PunctPublicatie WHERE CerutLaRetur = 1 AND Nr2 = ?", {QString::fromUtf8(tinta)}), 1);
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri WHERE Nr2 = ?", {QString::fromUtf8(tinta)}), 1);
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 1);
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM RetPublic"), 1);
    }
}

TEST_F(CerereReturTest, NumarAcoperitDupaIncarcareRestulSeSalveaza)
{
    Incarca();
    grid.SetText(8, Coloana::Bifa, QStringLiteral("1"));
    // The deliveries are covered behind the grid's back: row 7 still shows Gazeta ticked, but the
    // save no longer finds anything to call back for it.
    Executa("UPDATE PunctPublicatie SET CerutLaRetur = 1 WHERE PublicatieID = 1");
    ASSERT_TRUE(Salveaza(QStringLiteral("R1")));
    EXPECT_EQ(dlg.TexteMesaje(), QStringList{"Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Reture"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 1);
    // Revista's line gets ReturID 1, so the row that found no deliveries left neither a line nor a
    // used key behind.
    EXPECT_EQ(Legaturi(), QStringList{"(1,8)"});
}

TEST_F(CerereReturTest, RandCuCheieZeroSemnalatRestulMergeMaiDeparte)
{
    Incarca();
    // The added row is grid row 9, after the two loaded at 7 and 8, and the message must give that
    // number. Its key 0 costs only this row: the two Gazeta lines are still saved.
    grid.AdaugaRand(QStringLiteral("0\t3\tX\t1\t\t\t1\t\t\t1"));
    ASSERT_TRUE(Salveaza(QStringLiteral("R1")));
    EXPECT_EQ(dlg.TexteMesaje(), QStringList{"Eroare. Randul 9 are ID = 0, ceea ce nu e corect."});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 2);
}

TEST_F(CerereReturTest, EroareDeBazaDeDateAnuleazaTot)
{
    Executa("CREATE TRIGGER refuz BEFORE INSERT ON RetPublic WHEN NEW.ID = 7 BEGIN SELECT RAISE(ABORT, 'legatura refuzata'); END");
    Incarca();
    grid.SetText(8, Coloana::Bifa, QStringLiteral("1"));
    EXPECT_FALSE(Salveaza(QStringLiteral("R1")));
    const QStringList mesaje = dlg.TexteMesaje();
    ASSERT_EQ(mesaje.size(), 1);
    const QStringList parti = mesaje[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(parti.size(), 3);
    EXPECT_TRUE(parti[1].contains("legatura refuzata"));
    EXPECT_EQ(dlg.NivelClepsidra, 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Reture"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM ReturIesiri"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM RetPublic"), 0);
    EXPECT_TRUE(Marcate().isEmpty());
    // The ticks survive the failure, so the user can save again without choosing the rows anew.
    EXPECT_EQ(grid.Text(7, Coloana::Bifa), "1");
    EXPECT_EQ(grid.Text(8, Coloana::Bifa), "1");
}

TEST_F(CerereReturTest, SalvareaFaraGridCuRandurileDate)
{
    // The save of a date, a name and rows, as another caller hands them.
    const std::vector<RandCerere> randuri = {{7, 2, QStringLiteral("7/A"), true}, {8, 1, QStringLiteral("123"), false}};
    const RezultatRetur rez = SalveazaCerere(bd(), Zi, QStringLiteral("Retur 10.03"), randuri);
    ASSERT_TRUE(rez.Salvat);
    // Messages come back in the result, so a caller without a grid decides how to show them.
    EXPECT_TRUE(rez.Mesaje.empty());
    EXPECT_EQ(Legaturi(), QStringList{"(1,8)"});
    EXPECT_EQ(VarText(bd().Scalar(QStringLiteral("SELECT Denumire FROM Reture WHERE ID = 1"))), "Retur 10.03");
}

} // namespace
