// A row of the distribution sheet: received quantity and previous stock of an issue,
// the row's totals and colour, the return date, the prefill from the standing
// orders, and the defaults of the sheet's tables.
#include "support/Contrast.h"
#include "distribution/FoaieGrid.h"
#include "distribution/RandDesfasurator.h"
#include "platform/Grid.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

#include "support/AfisareQString.h"

using namespace Desfasurator;

namespace {

class RandDesfFixture : public ::testing::Test {
protected:
    BazaTest t;
    DialoguriScriptate d;
    BazaDate &bd() { return t.bd(); }

    void Linie(int id, int receptie, int pub, int nr, const QString &nr2, const char *pret, int tva, int cant)
    {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, "
                                    "CantitateSuma, Data) VALUES (?,?,?,?,?,?,?,?,?)"),
                     {id, receptie, pub, nr, nr2, QVariant::fromValue(Currency::FromDouble(QByteArray(pret).toDouble())), tva, cant,
                      QDate(2007, 3, 5)});
    }
    void LinieDesf(int id, int desf, int pub, int nr, const QString &nr2, const char *pret, int tva, int cant)
    {
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, Pret, TVA, "
                                    "Cantitate) VALUES (?,?,?,?,?,1,?,?,?)"),
                     {id, desf, pub, nr, nr2, QVariant::fromValue(Currency::FromDouble(QByteArray(pret).toDouble())), tva, cant});
    }
    static SursaRand Sursa(int pub, int nr, const QString &nr2, const char *pret, int tva)
    {
        SursaRand s;
        s.PublicatieID = pub;
        s.DenPublicatie = QStringLiteral("Gazeta");
        s.Nr = nr;
        s.Nr2 = nr2;
        s.Pret = Currency::FromDouble(QByteArray(pret).toDouble());
        s.TVA = tva;
        return s;
    }
    // A sheet grid with the given point ids in row 1 (C = N + 12).
    static void Foaie(Grid &g, const std::vector<int> &puncte)
    {
        g.SetColoane(LeftCell + int(puncte.size()) + 1 + RightCell);
        g.SetRanduri(TopCell);
        for (size_t i = 0; i < puncte.size(); ++i) g.SetText(1, LeftCell + int(i), QString::number(puncte[i]));
    }
};

} // namespace

TEST_F(RandDesfFixture, ReceivedQuantityCountsTheSheetsReceiptAtThatPriceAndVat)
{
    Linie(41, 1, 1, 12, "", "2.5", 5, 10);
    Linie(57, 1, 1, 12, "", "2.5", 5, 3);   // a second supplier of the same issue
    Linie(60, 1, 1, 12, "", "3", 5, 7);     // another price
    Linie(61, 1, 1, 12, "", "2.5", 19, 1);  // another VAT
    Linie(62, 2, 1, 12, "", "2.5", 5, 100); // another receipt
    Linie(63, 1, 1, 12, "a", "2.5", 5, 4);  // another issue

    const Receptionat r = CantitateReceptie(bd(), Sursa(1, 12, "", "2.5", 5), 1);
    EXPECT_EQ(r.Cantitate, 13);
    EXPECT_EQ(r.Linii, QStringLiteral("41,57"));
    const Receptionat nimic = CantitateReceptie(bd(), Sursa(1, 12, "", "2.75", 5), 1);
    EXPECT_EQ(nimic.Cantitate, 0);
    EXPECT_EQ(nimic.Linii, QString());
}

TEST_F(RandDesfFixture, PreviousStockAddsOtherReceiptsAndPointReturnsLessOtherSheetsAndSupplierReturns)
{
    Linie(1, 1, 1, 12, "A", "2.5", 5, 10);   // the sheet's own receipt: not counted
    Linie(2, 2, 1, 12, "A", "2.5", 5, 30000);
    Linie(3, 3, 1, 12, "A", "2.5", 5, 30000); // 60000 together: beyond 16 bits
    Linie(4, 2, 1, 12, "A", "3", 5, 500);     // another price: not counted
    Linie(5, 2, 1, 12, "a", "2.5", 5, 500);   // a letter-case twin: another issue
    Linie(6, 2, 1, 12, "%", "2.5", 5, 500);   // a wildcard is a plain character
    LinieDesf(1, 7, 1, 12, "A", "2.5", 5, 4);  // the sheet's own lines: not counted
    LinieDesf(2, 8, 1, 12, "A", "2.5", 5, 6);
    LinieDesf(3, 8, 1, 12, "A", "9", 5, 99);   // another price: not counted
    bd().Execute(QStringLiteral("INSERT INTO ReturIesiri (PublicatieID, Nr, Nr2, CantitateRetur) VALUES (1, 12, 'A', 3)"));
    bd().Execute(QStringLiteral("INSERT INTO ReturIntrari (PublicatieID, Nr, Nr2, CantitateRetur) VALUES (1, 12, 'A', 2)"));
    // Copies sent back to the supplier from the returns window, on a returned receipt line
    // (of another price: returns count whatever the price); a count on a line not
    // returned plays no part.
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Returnat = 1, CantitateReturSuma = 20 WHERE IntrariID = 4"));
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET CantitateReturSuma = 7 WHERE IntrariID = 2"));

    EXPECT_EQ(StocAnterior(bd(), Sursa(1, 12, "A", "2.5", 5), 1, 7), 60000 + 3 - 6 - 2 - 20);
    // A sheet never saved (key 0) counts every saved sheet's lines.
    EXPECT_EQ(StocAnterior(bd(), Sursa(1, 12, "A", "2.5", 5), 1, 0), 60000 + 3 - 6 - 4 - 2 - 20);
    // Returns count whatever the price; nothing else matches.
    EXPECT_EQ(StocAnterior(bd(), Sursa(1, 12, "A", "7", 5), 1, 0), 3 - 2 - 20);
    EXPECT_EQ(StocAnterior(bd(), Sursa(1, 12, "%", "2.5", 5), 1, 0), 500);
}

// A stored rate is read by the one rate rule whatever its form: an empty one (Null,
// blank text, which the column keeps as text) is 0; a row of each rate counts the
// receipt and delivery lines of its own rate and no others.
TEST_F(RandDesfFixture, PreviousStockReadsEveryFormOfAStoredRateByTheRateRule)
{
    struct Forma {
        QVariant tva;
        int cota; // what the rule reads
    };
    const std::vector<Forma> forme = {{QVariant(5), 5},
                                      {QVariant(0), 0},
                                      {QVariant(QMetaType(QMetaType::LongLong)), 0},
                                      {QVariant(QStringLiteral("")), 0},
                                      {QVariant(QStringLiteral("  ")), 0},
                                      {QVariant(QStringLiteral(" 5 ")), 5},
                                      {QVariant(5.0), 5},
                                      {QVariant(19), 19}};
    for (size_t i = 0; i < forme.size(); ++i) {
        const int n = int(i) + 1;
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, "
                                    "CantitateSuma, Data) VALUES (?, 2, 1, 12, 'A', 2.5, ?, ?, '2007-03-05')"),
                     {100 + n, forme[i].tva, 1000 * n});
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, Pret, TVA, "
                                    "Cantitate) VALUES (?, 8, 1, 12, 'A', 1, 2.5, ?, ?)"),
                     {100 + n, forme[i].tva, n});
    }
    ASSERT_EQ(VarLong(bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE typeof(TVA) = 'text'"))), 2);
    for (int cota : {0, 5, 19, 9}) {
        qint64 asteptat = 0;
        for (size_t i = 0; i < forme.size(); ++i)
            if (forme[i].cota == cota) asteptat += 1000 * (qint64(i) + 1) - (qint64(i) + 1);
        EXPECT_EQ(StocAnterior(bd(), Sursa(1, 12, "A", "2.5", cota), 1, 0), asteptat) << "rate " << cota;
    }
}

TEST_F(RandDesfFixture, ColourOfTheCurrentStock)
{
    struct Caz {
        qint64 stoc;
        bool negativ;
        QColor culoare;
    } cazuri[] = {{5, false, Albastru()}, {-1, false, Rosu()}, {0, false, Alb()},
                  {5, true, Rosu()},      {-1, true, Albastru()}, {0, true, Alb()}};
    for (const Caz &c : cazuri) EXPECT_EQ(CuloareStoc(c.stoc, c.negativ), c.culoare) << c.stoc << " " << c.negativ;
}

TEST_F(RandDesfFixture, RowTotalsAndCurrentStockIn32Bits)
{
    Grid g;
    Foaie(g, {1, 2, 3, 4, 5});
    ASSERT_EQ(g.Coloane(), 17);
    EXPECT_EQ(NrPuncte(g), 5);
    EXPECT_EQ(ColTotalComenzi(17), 13);
    EXPECT_EQ(ColTotal(17), 14);
    EXPECT_EQ(ColStocCurent(17), 15);
    EXPECT_EQ(ColStocAnterior(17), 16);

    struct Caz {
        const char *pret;
        QStringList puncte; // columns 8..12
        const char *comenzi;
        const char *total;
        const char *curent;
        QColor culoare;
    } cazuri[] = {
        {"2.5", {"6", "4", "", "", ""}, "", "10", "5", Albastru()},
        {"2.5", {"12", "4", "", "", ""}, "", "16", "-1", Rosu()},
        {"2.5", {"6", "", "", "", "9"}, "99", "15", "0", Alb()},  // the order total is not summed
        {"-1", {"20", "", "", "", ""}, "", "20", "-5", Albastru()},
        {"2.5", {"20000", "20000", "", "", ""}, "", "40000", "-39985", Rosu()},
    };
    for (const Caz &c : cazuri) {
        const int r = g.AdaugaRand();
        g.SetText(r, ColPret, QString::fromLatin1(c.pret));
        g.SetText(r, ColCant, QStringLiteral("10"));
        g.SetText(r, ColStocAnterior(17), QStringLiteral("5"));
        for (int i = 0; i < 5; ++i) g.SetText(r, LeftCell + i, c.puncte[i]);
        g.SetText(r, ColTotalComenzi(17), QString::fromLatin1(c.comenzi));
        const StocRand s = CalculeazaStocRand(g, r);
        SCOPED_TRACE(c.puncte.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(g.Text(r, ColTotal(17)), QString::fromLatin1(c.total));
        EXPECT_EQ(g.Text(r, ColStocCurent(17)), QString::fromLatin1(c.curent));
        EXPECT_EQ(g.CuloareFundal(r, ColStocCurent(17)), c.culoare);
        // The digits read on their back colour (white on blue), as text should.
        EXPECT_GE(Contrast(g.CuloareText(r, ColStocCurent(17)), g.CuloareFundal(r, ColStocCurent(17))), 4.5)
            << g.CuloareText(r, ColStocCurent(17)).name().toStdString();
        EXPECT_EQ(s.Receptionat + s.Anterior - s.Distribuit, s.Curent);
    }
}

TEST_F(RandDesfFixture, PointColumnsAndStockOnPlainFigures)
{
    // N points make N + 12 columns; a grid narrower than the fixed columns has none.
    for (const auto &[coloane, puncte] : std::vector<std::pair<int, int>>{{0, 0}, {11, 0}, {12, 0}, {13, 1}, {17, 5}})
        EXPECT_EQ(NrPuncte(coloane), puncte) << coloane;

    struct Caz {
        qint64 r, a, d, s;
    } cazuri[] = {{10, 5, 10, 5}, {10, 5, 16, -1}, {0, 0, 0, 0}, {0, 3, 0, 3},
                  {2147483647, 2147483647, -2147483647 - 1LL, 6442450942LL}};  // never narrowed
    for (const Caz &c : cazuri) {
        const StocRand s = Stoc(c.r, c.a, c.d);
        EXPECT_EQ(s.Receptionat, c.r);
        EXPECT_EQ(s.Anterior, c.a);
        EXPECT_EQ(s.Distribuit, c.d);
        EXPECT_EQ(s.Curent, c.s) << c.r << " + " << c.a << " - " << c.d;
    }
}

TEST_F(RandDesfFixture, ReturnDateByKind)
{
    struct Caz {
        QVariant tipRetur, nrZile;
        QDate linie;
        QDate asteptat; // invalid: none
    } cazuri[] = {
        {1, 2, QDate(2007, 3, 2), QDate(2007, 3, 5)},  // Friday + 2 = Sunday -> Monday
        {1, 2, QDate(2007, 3, 1), QDate(2007, 3, 3)},  // Thursday + 2 = Saturday
        {1, 0, QDate(2007, 3, 4), QDate(2007, 3, 5)},  // a Sunday line with 0 days
        {2, 2, QDate(2007, 3, 1), QDate()},
        {3, 2, QDate(2007, 3, 1), QDate()},
        {0, 2, QDate(2007, 3, 1), QDate()},
        {QVariant(), 2, QDate(2007, 3, 1), QDate()},
    };
    QStringList mesaje;
    for (const Caz &c : cazuri) {
        SursaRand s;
        s.TipRetur = c.tipRetur;
        s.NrZiRetur = c.nrZile;
        s.Data = c.linie;
        const std::optional<QDate> rez = DataRetur(s, mesaje);
        EXPECT_EQ(rez.has_value(), c.asteptat.isValid()) << c.linie.toString().toStdString();
        if (rez) EXPECT_EQ(*rez, c.asteptat);
    }
    EXPECT_TRUE(mesaje.isEmpty());

    // The message comes back for the window; nothing is shown from here.
    SursaRand faraZile;
    faraZile.TipRetur = 1;
    faraZile.Data = QDate(2007, 3, 1);
    EXPECT_FALSE(DataRetur(faraZile, mesaje).has_value());
    ASSERT_EQ(mesaje.size(), 1);
    EXPECT_TRUE(mesaje[0].startsWith(QStringLiteral("Exceptie in functia DataRetur: ")));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(RandDesfFixture, PrefillFromTheClientOrdersOfTheSheetDatesWeekday)
{
    Grid g;
    Foaie(g, {1, 2, 3, 4, 5});
    auto comanda = [&](int pub, int punct, int zi, QVariant cant) {
        bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?,?,0,?,?)"),
                     {pub, punct, zi, cant});
    };
    // A weekday kind: point 1 Sunday 7, Saturday 9; point 2 Sunday 0; point 3 Sunday empty.
    comanda(1, 1, 1, 7);
    comanda(1, 1, 7, 9);
    comanda(1, 2, 1, 0);
    comanda(1, 3, 1, QVariant());
    bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (1, 0, 4, 1, 50)"));
    SursaRand zilnic = Sursa(1, 0, "", "2", 5);
    zilnic.Preluare = 1;
    zilnic.PeZile = true;
    const std::vector<qint64> puncte = PuncteGrila(g);
    QStringList mesaje;
    EXPECT_EQ(CantitatiPuncte(bd(), puncte, zilnic, QDate(2007, 3, 4), mesaje), QStringLiteral("7\t\t\t\t\t"));  // Sunday
    EXPECT_EQ(CantitatiPuncte(bd(), puncte, zilnic, QDate(2007, 3, 10), mesaje), QStringLiteral("9\t\t\t\t\t")); // Saturday
    EXPECT_TRUE(mesaje.isEmpty());

    // Another kind reads the point's rows whatever their day; several rows: a message
    // naming the publication and the date, and an empty cell.
    comanda(2, 4, 0, 12);
    comanda(2, 5, 0, 3);
    comanda(2, 5, 2, 4);
    SursaRand saptamanal = Sursa(2, 0, "", "2", 5);
    saptamanal.Preluare = 1;
    EXPECT_EQ(CantitatiPuncte(bd(), puncte, saptamanal, QDate(2007, 3, 5), mesaje), QStringLiteral("\t\t\t12\t\t"));
    EXPECT_EQ(mesaje, QStringList{"CantitatiPuncte: Exista mai multe inregistrari in Comanda Clienti pt Gazeta, data 05.03.2007"});
    EXPECT_TRUE(d.Mesaje.empty());
}

// The orders read for every row at once give each row what its own read gives: a
// client's row is its PunctID above 0 whatever FurnizorID holds (0, a supplier's key,
// below 0, empty), of the sheet date's weekday for a weekday kind; several rows of a
// client leave its cell empty with the message; the sum is that of the cells shown.
TEST_F(RandDesfFixture, OrdersReadTogetherGiveEachRowWhatItsOwnReadGives)
{
    Grid g;
    Foaie(g, {1, 2, 3, 4, 5});
    auto comanda = [&](int pub, int punct, QVariant furnizor, int zi, QVariant cant) {
        bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?,?,?,?,?)"),
                     {pub, punct, furnizor, zi, cant});
    };
    // Weekday kind, the sheet on a Monday (Zi 2).
    comanda(1, 1, 0, 2, 7);
    comanda(1, 2, 4, 2, 8);           // a supplier's key beside the client's
    comanda(1, 3, -1, 2, 9);
    comanda(1, 4, QVariant(), 2, 10); // no FurnizorID at all
    comanda(1, 5, 0, 3, 11);          // Tuesday: not the sheet's day
    comanda(1, 0, 4, 2, 50);          // the supplier's own order
    // Another kind: any day; point 2 twice (stored 2 before 1 in key order).
    comanda(2, 1, 0, 0, 3);
    comanda(2, 2, 0, 5, 4);
    comanda(2, 2, 0, 1, 5);
    comanda(2, 3, 6, 4, 2147483650LL); // beyond 32 bits: the grid reads it back cut
    comanda(2, 5, 0, 0, 0);            // 0: no order
    SursaRand zilnic = Sursa(1, 0, "", "2", 5);
    zilnic.Preluare = 1;
    zilnic.PeZile = true;
    SursaRand saptamanal = Sursa(2, 0, "", "2", 5);
    saptamanal.Preluare = 1;
    const QDate luni(2007, 3, 5);
    const std::vector<SursaRand> surse = {zilnic, saptamanal};
    const ComenziCitite citite = CitesteComenzi(bd(), surse, luni);
    const std::vector<qint64> puncte = PuncteGrila(g);
    ASSERT_EQ(puncte, (std::vector<qint64>{1, 2, 3, 4, 5}));
    struct Caz {
        const SursaRand &s;
        const char *campuri;
        qint64 suma;
    } cazuri[] = {{zilnic, "7\t8\t9\t10\t\t", 34}, {saptamanal, "3\t\t2147483650\t\t\t", 3 + 2147483647LL}};
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.campuri);
        QStringList mesajeSingur;
        const QString singur = CantitatiPuncte(bd(), puncte, c.s, luni, mesajeSingur);
        const PuncteRand impreuna = CantitatiPuncteRand(puncte, c.s, luni, citite);
        EXPECT_EQ(singur, QString::fromLatin1(c.campuri));
        EXPECT_EQ(impreuna.Campuri.join(QLatin1Char('\t')) + QLatin1Char('\t'), singur);
        EXPECT_EQ(impreuna.Mesaje, mesajeSingur);
        QStringList mesajeCitite;
        EXPECT_EQ(CantitatiPuncte(puncte, c.s, luni, citite, mesajeCitite), singur);
        EXPECT_EQ(mesajeCitite, mesajeSingur);
        EXPECT_EQ(impreuna.Suma, c.suma);
    }
    // The two rows of point 2 in the order stored, as the single read gives them.
    QList<qint64> doua;
    for (const ComenziCitite::Rand &r : citite.Toate)
        if (r.Publicatie == 2 && r.Punct == 2) doua << r.Cantitate;
    EXPECT_EQ(doua, (QList<qint64>{4, 5}));
    const Comanda::Gasite singur = Comanda::CitesteClient(bd(), 2, 2, false, 0);
    ASSERT_EQ(singur.Numar(), 2);
    EXPECT_EQ(VarLong(singur.Prima()), 4);
    EXPECT_EQ(VarLong(singur.Ultima()), 5);
}

TEST_F(RandDesfFixture, OtherPrefillRulesLeaveThePointsEmptyWithTheirMessageOncePerRow)
{
    Grid g;
    Foaie(g, {1, 2, 3, 4, 5});
    Grid faraPuncte;
    Foaie(faraPuncte, {});
    struct Caz {
        QVariant preluare;
        const char *mesaj; // "" none
    } cazuri[] = {{0, ""},
                  {QVariant(), ""},
                  {9, ""},
                  {2, "Asta nu e facuta"},
                  {3, "Extragere incorecta. Trebuie extras din intrari si retur"},
                  {4, "Extragere incorecta. Trebuie extras din intrari si retur"}};
    for (const Caz &c : cazuri) {
        SursaRand s = Sursa(1, 0, "", "2", 5);
        s.Preluare = c.preluare;
        QStringList mesaje;
        EXPECT_EQ(CantitatiPuncte(bd(), PuncteGrila(g), s, QDate(2007, 3, 5), mesaje), QStringLiteral("\t\t\t\t\t"));
        EXPECT_EQ(mesaje, *c.mesaj ? QStringList{QString::fromLatin1(c.mesaj)} : QStringList{});
        mesaje.clear();
        EXPECT_EQ(CantitatiPuncte(bd(), PuncteGrila(faraPuncte), s, QDate(2007, 3, 5), mesaje), QString());
        EXPECT_TRUE(mesaje.isEmpty());
        EXPECT_TRUE(d.Mesaje.empty());
    }
}

TEST_F(RandDesfFixture, SheetTablesGiveTheirFlagsFalseWhenTheSaveLeavesThemOut)
{
    bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 1, 12, '', 5)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, Serie, Numar, DesfasuratorID, PunctID) VALUES (1, 'A', 1, 1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, PunctID, ActID, Cantitate) "
                                "VALUES (1, 1, 1, 12, 1, 1, 5)"));
    Recordset act = bd().OpenRecordset(QStringLiteral("SELECT Facturat, FacturaID FROM ActeIesiri"));
    EXPECT_EQ(act.Field(QStringLiteral("Facturat")).toInt(), 0);
    EXPECT_TRUE(act.IsNull(QStringLiteral("FacturaID")));
    Recordset linie = bd().OpenRecordset(QStringLiteral("SELECT CerutLaRetur, Inchis, Nr2 FROM PunctPublicatie"));
    EXPECT_EQ(linie.Field(QStringLiteral("CerutLaRetur")).toInt(), 0);
    EXPECT_EQ(linie.Field(QStringLiteral("Inchis")).toInt(), 0);
    EXPECT_EQ(linie.Text(QStringLiteral("Nr2")), QString());
    EXPECT_FALSE(linie.IsNull(QStringLiteral("Nr2")));
}
