// The rules of the master-data windows as plain functions: new keys, the unique-name
// check, the row selected after a delete, the checks of each dialog and the
// supplier's publication checklist.
#include "ParteneriComun.h"

#include "foundation/ProtocolDialog.h"
#include "partners/frmAdTraseu.h"
#include "partners/frmAddFurnizori.h"
#include "partners/frmAddPLucru.h"
#include "partners/frmFurnizori.h"
#include "partners/frmTrasee.h"
#include "partners/MesajeAviz.h"
#include "partners/StergereFurnizor.h"
#include "partners/StergerePunct.h"
#include "partners/StergereTraseu.h"
#include "partners/VanzatoriPunct.h"

namespace PD = ProtocolDialog;

namespace {
// Adds nothing to the fixture and only gives the database tests their own suite name. GoogleTest
// builds a new object for each test, so no rows, keys or queued dialogs carry over from one test
// to the next. The tests that need no database use plain TEST under ReguliProtocol, because one
// suite cannot mix TEST and TEST_F.
class Reguli : public ParteneriFixture {};
} // namespace

// The limit is passed in, so one function serves both one-byte and 16-bit keys. A null maximum,
// which is what MAX gives on an empty table, starts at 1. The limit itself can still be handed out
// (254 gives 255), but once it is taken the answer is 0, meaning no key is left.
TEST(ReguliProtocol, NewKeyIsLargestPlusOneWithinItsWidth)
{
    struct Caz {
        QVariant maxim;
        qint64 limita;
        qint64 asteptat;
    } cazuri[] = {
        {QVariant(), 255, 1}, {QVariant(5), 255, 6}, {QVariant(254), 255, 255}, {QVariant(255), 255, 0},
        {QVariant(32766), 32767, 32767}, {QVariant(32767), 32767, 0},
    };
    for (const auto &c : cazuri) EXPECT_EQ(PD::CheieNoua(c.maxim, c.limita), c.asteptat) << c.maxim.toString().toStdString();
}

// Positions count from 0. The row that moves up into the gap is selected: deleting 1 with 3 left
// selects 1. Past the end, the new last row is taken, so 3 with 3 left gives 2. An empty list
// gives -1.
TEST(ReguliProtocol, RowSelectedAfterADelete)
{
    // (deleted position, rows left) -> row selected
    struct Caz {
        int pozitie, ramase, asteptat;
    } cazuri[] = {{0, 3, 0}, {1, 3, 1}, {3, 3, 2}, {2, 2, 1}, {0, 0, -1}};
    for (const auto &c : cazuri) EXPECT_EQ(PD::RandDupaStergere(c.pozitie, c.ramase), c.asteptat);
}

// This overload reads the largest key from the named table and column itself. Gaps are not
// refilled: with 1, 2 and 5 present the next key is 6, not 3.
TEST_F(Reguli, KeysFromTheTable)
{
    EXPECT_EQ(PD::CheieNoua(t.bd(), "Traseu", "TraseuID", PD::MaximOctet), 1);
    Traseu(1, "A");
    Traseu(2, "B");
    Traseu(5, "C");
    EXPECT_EQ(PD::CheieNoua(t.bd(), "Traseu", "TraseuID", PD::MaximOctet), 6);
    // The redistribution supplier 0 comes with the database: the first typed supplier is 1.
    EXPECT_EQ(PD::CheieNoua(t.bd(), "Furnizori", "FurnizorID", PD::Maxim16), 1);
}

TEST_F(Reguli, NamesCompareWithoutCaseAndWithoutPatterns)
{
    Traseu(1, "Nord");
    Traseu(2, "O'Brien");
    Traseu(3, "50%_A");
    // The default key -1 belongs to no row here, so the name is compared with every route, as for
    // a new record. A real key leaves that one row out of the comparison.
    auto exista = [&](const QString &nume, qint64 cheie = -1) {
        return PD::NumeExista(t.bd(), "Traseu", "DenTraseu", "TraseuID", nume, cheie);
    };
    EXPECT_TRUE(exista("NORD"));
    // The apostrophe has to reach the query as data; pasted unescaped into the SQL text it would
    // end the string literal early.
    EXPECT_TRUE(exista("o'brien"));
    EXPECT_TRUE(exista("50%_a"));
    EXPECT_FALSE(exista("50XXA"));  // neither "%" nor "_" is a wildcard
    EXPECT_FALSE(exista("%"));
    // The whole name has to match; the beginning of "Nord" is not enough.
    EXPECT_FALSE(exista("Nor"));
    EXPECT_FALSE(exista("nord", 1)); // a row keeps its own name
    EXPECT_TRUE(exista("nord", 2));
}

// An empty result means the name is accepted. The last two arguments are the mode (1 for a new
// route, 2 for an existing one) and the key of the edited row, -1 when there is none yet.
TEST_F(Reguli, RouteNameChecks)
{
    Traseu(1, "Nord");
    EXPECT_EQ(ValideazaTraseu(t.bd(), "   ", 1, -1), "Nu ati completat denumirea traseului");
    // The name is trimmed before it is compared, so spaces around it cannot get a duplicate
    // through.
    EXPECT_EQ(ValideazaTraseu(t.bd(), "  nord ", 1, -1), "Acest traseu exista deja");
    // Changing only the case of a route's own name is allowed, because row 1 is left out of its
    // own comparison.
    EXPECT_EQ(ValideazaTraseu(t.bd(), "NORD", 2, 1), "");
    EXPECT_EQ(ValideazaTraseu(t.bd(), "Sud", 1, -1), "");
}

// The blocking rows are added from the last reason checked to the first, and the earlier ones stay
// in place. Each new answer therefore proves precedence: points win over drivers, and drivers over
// the Desfasuratoare rows.
TEST_F(Reguli, RouteDeleteRefusalsInOrder)
{
    Traseu(1, "Nord");
    EXPECT_EQ(RefuzStergereTraseu(t.bd(), 1), RefuzTraseu::Niciunul);
    t.bd().Execute("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (1,'1','2024-01-02',1,1)");
    EXPECT_EQ(RefuzStergereTraseu(t.bd(), 1), RefuzTraseu::Desfasuratoare);
    t.bd().Execute("INSERT INTO Soferi (SoferID, NumeSofer, TraseuID) VALUES (1,'ION',1)");
    EXPECT_EQ(RefuzStergereTraseu(t.bd(), 1), RefuzTraseu::Soferi);
    Punct(1, "P1", "Punct 1", 1, 1);
    EXPECT_EQ(RefuzStergereTraseu(t.bd(), 1), RefuzTraseu::Puncte);
    // Route 2 was never inserted and still gets Niciunul: the function looks for rows that refer
    // to the route, not for the route itself.
    EXPECT_EQ(RefuzStergereTraseu(t.bd(), 2), RefuzTraseu::Niciunul);
}

// A supplier's delete refused: the reasons come back in the order the window shows
// them, nothing is shown from here; a supplier without any may go, and its standing
// orders with it (a client's rows stay).
TEST_F(Reguli, SupplierDeleteRefusalsComeBackInOrder)
{
    const QString facturi = QStringLiteral("Acest furnizor nu poate fi sters pentru ca exista facturi emise de el.");
    const QString implicit = QStringLiteral("Acest furnizor nu poate fi sters pentru ca este furnizorul implicit al unor publicatii.");
    const QString documente =
        QStringLiteral("Acest furnizor nu poate fi sters pentru ca are documente, plati sau solduri inregistrate.");
    // Each supplier stands for one outcome: 1 has an invoice line and is also a default, 2 is the
    // default of two publications, 3 has a payment, and 4 has nothing against it.
    for (int f = 1; f <= 4; ++f) Furnizor(f, QStringLiteral("F%1").arg(f));
    t.bd().Execute("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, FurnizorID, Nr, Nr2) VALUES (1, 9, 1, 1, '')");
    Publicatie(1, "Gazeta", 1);  // also a default: the invoices are told alone
    Publicatie(2, "Ziarul", 2);
    Publicatie(3, "Revista", 2);
    t.bd().Execute("INSERT INTO Plati (FurnizorID, Data) VALUES (3, '2024-01-02')");
    EXPECT_EQ(StergereFurnizor::MotivRefuz(t.bd(), 1), QStringList{facturi});
    // This refusal has two texts, the reason and then the list of publications. The list is not
    // alphabetical: Ziarul (2) comes before Revista (3).
    EXPECT_EQ(StergereFurnizor::MotivRefuz(t.bd(), 2),
              (QStringList{implicit, QStringLiteral("Lista publicatiilor de la acest furnizor: \n\nZiarul\nRevista\n")}));
    EXPECT_EQ(StergereFurnizor::MotivRefuz(t.bd(), 3), QStringList{documente});
    EXPECT_TRUE(StergereFurnizor::MotivRefuz(t.bd(), 4).isEmpty());
    // The scripted dialogs recorded no message, so showing the returned texts is left to the
    // caller.
    EXPECT_TRUE(d.Mesaje.empty());

    // Both orders are for publication 2 and differ in supplier and point. Only the row with
    // supplier 4 may go, so a delete by publication would be caught by the missing row of point 7.
    t.bd().Execute("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (2, 0, 4, 0, 5), (2, 7, 0, 0, 3)");
    EXPECT_TRUE(StergereFurnizor::Sterge(t.bd(), 4));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE FurnizorID = 4")), 0);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE PunctID = 7")), 1);
}

// What a point's delete and an abandoned new point take with them, point by point:
// the other point's rows stay, a failure part way leaves everything.
TEST_F(Reguli, APointsRowsGoWithItAndOnlyItsRows)
{
    Traseu(1, "Nord");
    // Counts the point's rows in each table and joins them into one string, so a failed comparison
    // shows at once which table differs. A table name cannot be a bound parameter, so it is put
    // into the SQL text from this fixed list; the point's key is bound.
    auto randuri = [&](int punct) {
        QStringList l;
        for (const char *tabela : {"Comanda", "SablonCote", "VanzPL", "Comisioane", "Sablon", "PuncteLucru2", "PuncteLucru"})
            l << QString::fromLatin1(tabela) + QLatin1Char('=')
                     + QString::number(Numar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PunctID = ?").arg(QLatin1String(tabela)),
                                             {punct}));
        return l.join(u' ');
    };
    // Both points get exactly one row in each table counted above, so a delete that forgets its
    // PunctID condition shows up as a 0 for the other point.
    for (int p : {1, 2}) {
        Punct(p, QStringLiteral("P%1").arg(p), QStringLiteral("Punct %1").arg(p), 1, p);
        t.bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, Zi, Cantitate) VALUES (1, ?, 0, 3)"), {p});
        t.bd().Execute(QStringLiteral("INSERT INTO SablonCote (PunctID, PublicatieID, Comision) VALUES (?, 1, 10)"), {p});
        EXPECT_GT(AsigneazaVanzator(t.bd(), 1, p, QDate(2024, 1, 2), true), 0);
        t.bd().Execute(QStringLiteral("INSERT INTO Comisioane (PunctID, PublicatieID, Comision) VALUES (?, 1, 10)"), {p});
        t.bd().Execute(QStringLiteral("INSERT INTO Sablon (PunctID, RefTabele) VALUES (?, 2)"), {p});
        t.bd().Execute(QStringLiteral("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal) VALUES (?, ?, 'RO1')"), {p, p});
    }
    const QString toate = QStringLiteral("Comanda=1 SablonCote=1 VanzPL=1 Comisioane=1 Sablon=1 PuncteLucru2=1 PuncteLucru=1");
    // Removes the point's rows from five tables and nothing else. A caller that wants the point
    // itself gone still has to delete its PuncteLucru row.
    StergeDependentePunct(t.bd(), 1);
    // The fiscal history and the row itself are left (the list deletes the row).
    EXPECT_EQ(randuri(1), QStringLiteral("Comanda=0 SablonCote=0 VanzPL=0 Comisioane=0 Sablon=0 PuncteLucru2=1 PuncteLucru=1"));
    EXPECT_EQ(randuri(2), toate);

    // Makes the delete of the point's own row fail while deletes from the other tables still work.
    // If the steps were not undone together, VanzPL or PuncteLucru2 could already be empty when
    // the exception arrives.
    t.bd().Execute(QStringLiteral("CREATE TRIGGER Refuz BEFORE DELETE ON PuncteLucru BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
    EXPECT_THROW(StergePunctNou(t.bd(), 2), DbEroare);
    EXPECT_EQ(randuri(2), toate);
    t.bd().Execute(QStringLiteral("DROP TRIGGER Refuz"));
    StergePunctNou(t.bd(), 2);
    // The set differs from that of StergeDependentePunct: here the seller assignments, the fiscal
    // history and the point itself go, while the orders, quotas, commissions and templates stay.
    EXPECT_EQ(randuri(2), QStringLiteral("Comanda=1 SablonCote=1 VanzPL=0 Comisioane=1 Sablon=1 PuncteLucru2=0 PuncteLucru=0"));
}

// A seller's assignment: written open, without a start when none was chosen, and a
// removed one's key never comes back.
TEST_F(Reguli, SellerAssignmentsTakeNewKeysAndGoOneByOne)
{
    const qint64 a = AsigneazaVanzator(t.bd(), 7, 3, QDate(2024, 5, 6), true);
    const qint64 b = AsigneazaVanzator(t.bd(), 8, 3, QDate(), false);
    // In SQL, joining with || gives NULL as soon as one part is NULL, so this single comparison
    // also proves that all four columns are filled. The DataStop condition finds the row only
    // while the assignment is open.
    EXPECT_EQ(Valoare(QStringLiteral("SELECT VanzID || '/' || PunctID || '/' || DataStart || '/' || Aviz FROM VanzPL "
                                     "WHERE VanzPLID = ? AND DataStop IS NULL"), {a}).toString(),
              QStringLiteral("7/3/2024-05-06/1"));
    // An invalid QDate must be stored as NULL, not as an empty text or some default day.
    EXPECT_TRUE(Valoare(QStringLiteral("SELECT DataStart FROM VanzPL WHERE VanzPLID = ?"), {b}).isNull());
    EXPECT_EQ(Numar(QStringLiteral("SELECT Aviz FROM VanzPL WHERE VanzPLID = ?"), {b}), 0);
    EliminaVanzator(t.bd(), b);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM VanzPL")), 1);
    // After the removal, a is the largest key left, so a "largest plus one" rule like CheieNoua's
    // would hand out b again. The new key has to be above b even though b's row is gone.
    EXPECT_GT(AsigneazaVanzator(t.bd(), 8, 3, QDate(), false), b);
}

TEST_F(Reguli, RouteDeleteAndNoteMessagesAreWrittenWhole)
{
    Traseu(1, "Nord");
    Traseu(2, "Sud");
    // Two routes exist so that the delete can be seen to take only the requested one; the count
    // and the remaining key are checked together.
    StergeTraseu(t.bd(), 1);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Traseu")), 1);
    EXPECT_EQ(Numar(QStringLiteral("SELECT TraseuID FROM Traseu")), 2);

    // Rows missing are made; an empty text is stored as an empty text; a refused
    // second message leaves the first as it was.
    t.bd().Execute(QStringLiteral("DELETE FROM Mesaje"));
    // The first text goes to MesajID 1 and the second to MesajID 2. The second is a default
    // QString, which Qt treats as null and not merely empty, so the next check would fail if it
    // were bound as it stands.
    SalveazaMesaje(t.bd(), QStringLiteral("Puncte"), QString());
    EXPECT_EQ(CitesteMesaj(t.bd(), 1), QStringLiteral("Puncte"));
    EXPECT_FALSE(Valoare(QStringLiteral("SELECT Mesaj FROM Mesaje WHERE MesajID = 2")).isNull());
    // The rows exist since the first save, so the second save updates them and sets off this
    // trigger. It refuses row 2 only; row 1 could be changed, and keeps its old text only if both
    // writes succeed or fail together.
    t.bd().Execute(QStringLiteral("CREATE TRIGGER Refuz BEFORE UPDATE ON Mesaje WHEN NEW.MesajID = 2 "
                                  "BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
    EXPECT_THROW(SalveazaMesaje(t.bd(), QStringLiteral("Alt text"), QStringLiteral("Clienti")), DbEroare);
    EXPECT_EQ(CitesteMesaj(t.bd(), 1), QStringLiteral("Puncte"));
}

// Several cases break more than one rule to fix the order: blank name, duplicate name, commission,
// then return quota. For instance, "ALFA" with commission 500 is told only about the name.
TEST_F(Reguli, SupplierChecksInOrder)
{
    Furnizor(1, "Alfa");
    Furnizor(2, "Vechi", 1);
    struct Caz {
        const char *nume, *comision, *cota;
        // 1 checks a new supplier, with key -1; 2 checks an existing one, whose key keeps its own
        // row out of the duplicate search.
        quint8 adaug;
        qint64 cheie;
        const char *mesaj;
        // Number of the box at fault, or -1 when the data is accepted.
        int caseta;
    } cazuri[] = {
        {" ", "500", "500", 1, -1, "Nu puteti salva datele inainte de a introduce denumirea firmei furnizorului", 0},
        {"ALFA", "500", "", 1, -1, "Acest furnizor exista deja", 0},
        {"vechi", "", "", 1, -1, "Acest furnizor exista deja", 0},          // a deleted supplier counts
        {"redistribuire", "", "", 1, -1, "Acest furnizor exista deja", 0},  // so does row 0
        {"alfa", "", "", 2, 1, "", -1},                                     // its own name
        {"Beta", "101", "500", 1, -1, "Comisionul trebuie sa fie cuprins intre 0 si 100", 8},
        {"Beta", "", "150", 1, -1, "Cota de retur trebuie sa fie cuprinsa intre 0 si 100", 9},
        {"Beta", "", "", 1, -1, "", -1},                                    // empty boxes are 0
        {"Beta", "100", "100", 1, -1, "", -1},
        {"Beta", "12,0", " 7 ", 1, -1, "", -1},
        // no number: refused, the box named by SumaTastata's own message
        {"Beta", "1x", "", 1, -1, "", 8},
        {"Beta", "", "12,5", 1, -1, "", 9},
    };
    for (const auto &c : cazuri) {
        const ValidareFurnizor v = ValideazaFurnizor(t.bd(), c.nume, c.comision, c.cota, c.adaug, c.cheie);
        // An empty Mesaj alone does not mean accepted: commission "1x" returns no text but still
        // names box 8. A caller has to look at Caseta as well.
        EXPECT_EQ(v.Mesaj, QString::fromLatin1(c.mesaj)) << c.nume << " " << c.comision << " " << c.cota;
        EXPECT_EQ(v.Caseta, *c.mesaj || c.caseta >= 0 ? c.caseta : -1) << c.nume << " " << c.comision << " " << c.cota;
    }
    // Exactly two messages in table order, from "1x" and "12,5". The other refusals are only
    // returned, never shown, and "12,0" passes because its value is whole.
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Valoarea din caseta 'Comision general' nu este un numar. Va rog sa corectati!",
                                            "Valoarea din caseta 'Cota retur general' nu este un numar. Va rog sa corectati!"}));
}

TEST_F(Reguli, PointChecksInOrder)
{
    Traseu(1, "Nord");
    Traseu(2, "Sud");
    Punct(1, "ABC", "ABC", 1, 5, 2); // the depot
    Punct(2, "OC", "Ocazional", 2, 7, 6);
    Punct(3, "X", "O'Brien", 2, 9, 4);
    // A point that passes every check. Each case changes a copy of it, so the refusal can come
    // only from what that case changed.
    DatePunct bun;
    bun.Tip = 4;
    bun.Denumire = "Nou";
    bun.Cod = "N";
    bun.AreTraseu = true;
    bun.Ordine = "0";
    bun.Comision = "";
    bun.CotaRetur = "100";
    bun.Latime = "38";
    struct Caz {
        // Often spoils two fields at once to show which check comes first. Order "7" with the name
        // "abc" breaks both uniqueness rules, and the order number is the one reported.
        std::function<void(DatePunct &)> schimba;
        // 1 adds a point and 2 edits the one whose key follows. An edited point is not compared
        // with itself, and the depot and occasional-client refusals are worded differently in the
        // two modes.
        quint8 adaug;
        qint64 punct;
        const char *mesaj;
        CampPunct camp;
    };
    const std::vector<Caz> cazuri = {
        {[](DatePunct &p) { p.Tip = 0; p.Denumire = ""; }, 1, 10, "Selectati tipul!", CampPunct::Tip},
        {[](DatePunct &p) { p.Denumire = "  "; p.Cod = ""; }, 1, 10,
         "Nu puteti salva datele inainte de a introduce denumire client/punct de lucru", CampPunct::Denumire},
        {[](DatePunct &p) { p.Cod = " "; p.AreTraseu = false; }, 1, 10,
         "Nu puteti salva datele inainte de a introduce codul clientului/punctului de lucru", CampPunct::Cod},
        {[](DatePunct &p) { p.AreTraseu = false; p.Ordine = ""; }, 1, 10, "Asociati datele cu un traseu!", CampPunct::Traseu},
        {[](DatePunct &p) { p.Ordine = " "; }, 1, 10, "Scrieti numarul de ordine in cadrul traseului", CampPunct::Ordine},
        {[](DatePunct &p) { p.Ordine = "256"; p.Denumire = "abc"; }, 1, 10, "Numarul de ordine nu poate depasi 255", CampPunct::Ordine},
        // an order used on another route
        {[](DatePunct &p) { p.Ordine = "7"; p.Denumire = "abc"; }, 1, 10, "Acest nr de ordine exista deja", CampPunct::Ordine},
        {[](DatePunct &p) { p.Ordine = "7"; }, 2, 2, "", CampPunct::Niciunul}, // its own order
        {[](DatePunct &p) { p.Denumire = " abc "; p.Tip = 2; }, 1, 10, "Acest client/punct de lucru exista deja", CampPunct::Denumire},
        {[](DatePunct &p) { p.Denumire = "o'brien"; }, 1, 10, "Acest client/punct de lucru exista deja", CampPunct::Denumire},
        {[](DatePunct &p) { p.Tip = 2; }, 1, 10, "Nu poate fi adaugata decat o singura magazie.", CampPunct::Tip},
        {[](DatePunct &p) { p.Tip = 2; }, 2, 3, "Exista deja o magazie.", CampPunct::Tip},
        {[](DatePunct &p) { p.Tip = 2; p.Ordine = "5"; p.Denumire = "ABC"; }, 2, 1, "", CampPunct::Niciunul}, // the depot itself
        {[](DatePunct &p) { p.Tip = 6; }, 1, 10, "Nu poate fi adaugat decat un singur client ocazional.", CampPunct::Tip},
        {[](DatePunct &p) { p.Tip = 6; }, 2, 3, "Exista deja un client ocazional.", CampPunct::Tip},
        {[](DatePunct &p) { p.CotaRetur = "150"; }, 1, 10, "Cota de retur trebuie sa fie cuprins intre 0 si 100", CampPunct::CotaRetur},
        // a text that is no number is refused (SumaTastata tells why), not read as 12
        {[](DatePunct &p) { p.CotaRetur = "12ab"; }, 1, 10, "", CampPunct::CotaRetur},
    };
    for (size_t i = 0; i < cazuri.size(); ++i) {
        DatePunct p = bun;
        cazuri[i].schimba(p);
        const ValidarePunct v = ValideazaPunct(t.bd(), p, cazuri[i].adaug, cazuri[i].punct);
        EXPECT_EQ(v.Mesaj, QString::fromLatin1(cazuri[i].mesaj)) << "case " << i;
        EXPECT_EQ(v.Camp, cazuri[i].camp) << "case " << i;
    }
    // Only "12ab" opens a message of its own; every other refusal comes back in Mesaj for the
    // caller to show.
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Valoarea din caseta 'Cota retur general' nu este un numar. Va rog sa corectati!"});
}

TEST_F(Reguli, PointNumbersAreReadWholeOrRefusedNamingTheBox)
{
    Traseu(1, "Nord");
    // Sold, Comision and CotaRetur are left unset, so the accepted cases also show that empty
    // amounts are no obstacle.
    DatePunct bun;
    bun.Tip = 4;
    bun.Denumire = "Nou";
    bun.Cod = "N";
    bun.AreTraseu = true;
    bun.Ordine = "3";
    bun.Latime = "38";
    const QString nuENumar = QStringLiteral("Valoarea din caseta '%1' nu este un numar. Va rog sa corectati!");
    // Kept apart from "not a number": the twenty-digit order is made of valid digits but is too
    // long for a 64-bit integer, so it gets this text and not the 255 limit. The balance
    // 999999999999999 would also exceed 64 bits once scaled by 10000.
    const QString preaMare = QStringLiteral("Valoarea din caseta '%1' este prea mare. Va rog sa corectati!");
    struct Caz {
        std::function<void(DatePunct &)> schimba;
        CampPunct camp;   // Niciunul: accepted
        QString mesaj;    // SumaTastata's refusal
    };
    const std::vector<Caz> cazuri = {
        {[](DatePunct &p) { p.Sold = "12,50"; }, CampPunct::Niciunul, {}},
        {[](DatePunct &p) { p.Sold = "-7.25"; }, CampPunct::Niciunul, {}},
        {[](DatePunct &p) { p.Sold = "12,5,0"; }, CampPunct::Sold, nuENumar.arg("Sold initial")},
        {[](DatePunct &p) { p.Sold = "999999999999999"; }, CampPunct::Sold, preaMare.arg("Sold initial")},
        {[](DatePunct &p) { p.Comision = "12,5"; }, CampPunct::Comision, nuENumar.arg("Comision general")},
        {[](DatePunct &p) { p.Comision = "12,0"; }, CampPunct::Niciunul, {}},
        {[](DatePunct &p) { p.Ordine = "3x"; }, CampPunct::Ordine, nuENumar.arg("Ordine in traseu")},
        {[](DatePunct &p) { p.Ordine = "99999999999999999999"; }, CampPunct::Ordine, preaMare.arg("Ordine in traseu")},
        {[](DatePunct &p) { p.Latime = "4O"; }, CampPunct::Latime, nuENumar.arg("Latimea coloanei in Desfasurator")},
    };
    for (size_t i = 0; i < cazuri.size(); ++i) {
        // Messages pile up in the scripted dialogs, so they are emptied here to compare each case
        // with its own message only.
        d.Mesaje.clear();
        DatePunct p = bun;
        cazuri[i].schimba(p);
        const ValidarePunct v = ValideazaPunct(t.bd(), p, 1, 1);
        EXPECT_EQ(v.Camp, cazuri[i].camp) << "case " << i;
        // These refusals were already shown to the user, so Mesaj stays empty and only Camp tells
        // where to put the focus; filling both would report the same error twice.
        EXPECT_EQ(v.Mesaj, QString()) << "case " << i;
        EXPECT_EQ(d.TexteMesaje(), cazuri[i].mesaj.isEmpty() ? QStringList{} : QStringList{cazuri[i].mesaj}) << "case " << i;
    }
    DatePunct p = bun;
    p.Sold = "12,50";
    p.Comision = "12,0";
    p.CotaRetur = " 80 ";
    const ValidarePunct v = ValideazaPunct(t.bd(), p, 1, 1);
    // The raw value counts ten-thousandths: 12,50 becomes 12.5 x 10000 = 125000. The validator
    // returns the numbers it has read, so the caller need not parse the texts again.
    EXPECT_EQ(v.Sold, Currency::FromRaw(125000));
    EXPECT_EQ(v.Comision, 12);
    EXPECT_EQ(v.CotaRetur, 80);
    EXPECT_EQ(v.Ordine, 3);
    EXPECT_EQ(v.Latime, 38);
}

// The warning travels in Avertisment while Mesaj stays empty, so a caller can tell advice from a
// refusal. An empty width is treated like 5 or 501 and does not stop the check.
TEST_F(Reguli, PointWidthOutsideTenToFiveHundredOnlyWarns)
{
    Traseu(1, "Nord");
    for (const char *latime : {"5", "", "501"}) {
        DatePunct p;
        p.Tip = 4;
        p.Denumire = "Nou";
        p.Cod = "N";
        p.AreTraseu = true;
        p.Ordine = "1";
        p.Latime = latime;
        const ValidarePunct v = ValideazaPunct(t.bd(), p, 1, 1);
        EXPECT_EQ(v.Mesaj, QString());
        EXPECT_EQ(v.Avertisment, "Latimea, in general, trebuie sa fie cuprinsa intre 10 si 500") << latime;
    }
}

// The names keep the order they are given in. Lines end in CR LF, including the last one, and the
// tabs place the two column titles to the right of the names.
TEST(ReguliProtocol, PublicationChecklistLayout)
{
    EXPECT_EQ(TextListaPublicatii("Alfa SRL", {"A", "B"}),
              QStringLiteral("Lista publicatiilor de la Alfa SRL\r\n\r\n\t\t\tSTOC \tCOMANDA\r\n"
                             "A ................................\r\n"
                             "B ................................\r\n"));
}
