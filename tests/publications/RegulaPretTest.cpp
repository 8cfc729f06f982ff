// Weekday numbers and strings, the day of arrival, the price that applies on a date,
// a kind's default weekday string, prices read from boxes, and the writes of the
// catalogue's prices and rows.
#include "PublicatiiComun.h"

#include "publications/Catalog.h"
#include "publications/RegulaPret.h"
#include "publications/VizualizarePublicatii.h"

using namespace RegulaPret;

namespace {

// 2024-06-02 is a Sunday.
QDate Zi(int n) { return QDate(2024, 6, 1 + n); } // n = 1 Sunday .. 7 Saturday

Currency C(const char *text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(text), c)) << text;
    return c;
}

} // namespace

TEST(RegulaPret, WeekdayNumbersRunFromSundayToSaturday)
{
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(NumarZi(Zi(n)), n) << Zi(n).toString(Qt::ISODate).toStdString();
    EXPECT_EQ(NumarZi(QDate(2000, 1, 1)), 7); // a Saturday
    EXPECT_EQ(NumarZi(QDate()), 0);

    EXPECT_EQ(StringZile({false, true, true, true, true, true, true}), ZileImplicite);
    EXPECT_EQ(StringZile({}), QStringLiteral("0000000"));
    const auto b = BifeZile(QStringLiteral("1000001"));
    EXPECT_TRUE(b[0]);
    EXPECT_FALSE(b[1]);
    EXPECT_TRUE(b[6]);
    EXPECT_EQ(StringZile(BifeZile(QStringLiteral("0101"))), QStringLiteral("0101000"));
    EXPECT_EQ(StringZile(BifeZile(QString())), QStringLiteral("0000000"));
}

TEST(RegulaPret, DayOfArrival)
{
    for (int n = 1; n <= 7; ++n) {
        const QDate d = Zi(n);
        EXPECT_TRUE(VineInZiua(false, QVariant(), d)) << "not per weekday: every day";
        EXPECT_FALSE(VineInZiua(true, QVariant(), d)) << "no weekday string: never";
        EXPECT_FALSE(VineInZiua(true, QStringLiteral("0000000"), d));
        EXPECT_TRUE(VineInZiua(true, QStringLiteral("1111111"), d));
        EXPECT_EQ(VineInZiua(true, ZileImplicite, d), n != 1);
    }
    EXPECT_FALSE(VineInZiua(true, QStringLiteral("111"), Zi(7))); // a short string does not reach Saturday
}

TEST(RegulaPret, PriceModesFromTheKindFlags)
{
    EXPECT_EQ(ModPretTip(true, false), ModPeZile);
    EXPECT_EQ(ModPretTip(true, true), ModPeZile);
    EXPECT_EQ(ModPretTip(false, false), ModPretUnic);
    EXPECT_EQ(ModPretTip(false, true), ModCuAdaos);
}

TEST(RegulaPret, PriceOnADateForEachWeekdayAndMode)
{
    RandPreturi p;
    p.Pret = C("4.5");
    p.PretAchizitie = C("3.1234");
    for (int i = 0; i < 7; ++i) p.PretZi[size_t(i)] = Currency::FromInt(i + 1) + C("0.25");

    for (int n = 1; n <= 7; ++n) {
        const PretAplicat zi = PretLaData(FlaguriTip{true, true, false}, p, Zi(n));
        EXPECT_EQ(zi.Pret, Currency::FromInt(n) + C("0.25")) << "weekday " << n;
        EXPECT_FALSE(zi.PretAchizitie.has_value());

        const PretAplicat unic = PretLaData(FlaguriTip{true, false, false}, p, Zi(n));
        EXPECT_EQ(unic.Pret, C("4.5"));
        EXPECT_FALSE(unic.PretAchizitie.has_value());

        const PretAplicat adaos = PretLaData(FlaguriTip{true, false, true}, p, Zi(n));
        EXPECT_EQ(adaos.Pret, C("4.5"));
        ASSERT_TRUE(adaos.PretAchizitie.has_value());
        EXPECT_EQ(*adaos.PretAchizitie, C("3.1234"));
    }
}

class RegulaPretBD : public PublicatiiFixture {};

TEST_F(RegulaPretBD, PriceReadFromTheCatalogue)
{
    Furnizor(1, QStringLiteral("Distrib"));
    Publicatie(1, QStringLiteral("Cotidianul"), 1, 1, QStringLiteral("0111111"));
    Publicatie(2, QStringLiteral("Carte"), 6);
    Publicatie(3, QStringLiteral("Fara pret"), 2);
    Publicatie(4, QStringLiteral("Adaos gol"), 7);
    // A kind whose CuAdaos is empty is priced like one without it.
    bd().Execute(QStringLiteral("INSERT INTO TipPublicatii (TipID, Denumire, PeZile, CuAdaos) VALUES (7, 'X', NULL, NULL)"));
    bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret, Pret1, Pret2, Pret7) VALUES (1, 9, 1.5, 2.5, 7.5)"));
    // A second price row of the same publication is never read.
    bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret1, Pret7) VALUES (1, 99, 99)"));
    bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret, PretAchizitie) VALUES (2, 30, 21.5)"));
    bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret, PretAchizitie) VALUES (4, 6, 5)"));

    EXPECT_EQ(PretLaData(bd(), 1, Zi(1)).Pret, C("1.5"));  // Sunday: Pret1
    EXPECT_EQ(PretLaData(bd(), 1, Zi(2)).Pret, C("2.5"));  // Monday: Pret2
    EXPECT_EQ(PretLaData(bd(), 1, Zi(7)).Pret, C("7.5"));  // Saturday: Pret7
    EXPECT_EQ(PretLaData(bd(), 1, Zi(4)).Pret, Currency()); // a day it does not arrive: 0
    const PretAplicat carte = PretLaData(bd(), 2, Zi(3));
    EXPECT_EQ(carte.Pret, C("30"));
    EXPECT_EQ(carte.PretAchizitie.value_or(Currency()), C("21.5"));
    const PretAplicat lipsa = PretLaData(bd(), 3, Zi(3));
    EXPECT_FALSE(lipsa.AreRandPreturi);
    EXPECT_EQ(lipsa.Pret, Currency());
    const PretAplicat gol = PretLaData(bd(), 4, Zi(3));
    EXPECT_EQ(gol.Pret, C("6"));
    EXPECT_FALSE(gol.PretAchizitie.has_value());
}

TEST_F(RegulaPretBD, DefaultWeekdayStringOfAKindIsWrittenOnlyWhenMissing)
{
    bd().Execute(QStringLiteral("UPDATE TipPublicatii SET StringZile = NULL WHERE TipID = 1"));
    bd().Execute(QStringLiteral("INSERT INTO TipPublicatii (TipID, Denumire, PeZile, StringZile) VALUES (8, 'Gol', 1, '')"));
    bd().Execute(QStringLiteral("INSERT INTO TipPublicatii (TipID, Denumire, PeZile, StringZile) VALUES (9, 'Al lui', 1, '1000000')"));

    EXPECT_TRUE(CompleteazaZileTip(bd(), 1));
    EXPECT_EQ(Valoare(QStringLiteral("SELECT StringZile FROM TipPublicatii WHERE TipID = 1")).toString(), ZileImplicite);
    EXPECT_FALSE(CompleteazaZileTip(bd(), 1)); // it has one now
    EXPECT_FALSE(CompleteazaZileTip(bd(), 8)); // an empty text is a value
    EXPECT_EQ(Valoare(QStringLiteral("SELECT StringZile FROM TipPublicatii WHERE TipID = 8")).toString(), QString());
    EXPECT_FALSE(CompleteazaZileTip(bd(), 9));
    EXPECT_FALSE(CompleteazaZileTip(bd(), 2)); // not sold by weekday: untouched
    EXPECT_TRUE(Valoare(QStringLiteral("SELECT StringZile FROM TipPublicatii WHERE TipID = 2")).isNull());
}

// The dialog's price row: made once; each kind writes only its own columns; a new
// publication's key drops the rows a deleted one left (the first row is the one read).
TEST_F(RegulaPretBD, PricesAreWrittenIntoTheColumnsOfTheKind)
{
    auto rand = [&](qint64 pub) {
        return Valoare(QStringLiteral("SELECT group_concat(v, ' ') FROM (SELECT Pret || '/' || PretAchizitie || '/' || Pret1 "
                                      "|| '/' || Pret7 AS v FROM Preturi WHERE PublicatieID = ? ORDER BY rowid)"),
                       {pub})
            .toString();
    };
    EXPECT_TRUE(AsiguraRandPreturi(bd(), 1));
    EXPECT_FALSE(AsiguraRandPreturi(bd(), 1));
    EXPECT_EQ(rand(1), QStringLiteral("0/0/0/0"));

    RandPreturi p;
    p.Pret = C("4.5");
    p.PretAchizitie = C("3.25");
    p.PretZi[0] = C("1.5");
    p.PretZi[6] = C("7");
    ScriePreturi(bd(), 1, false, FlaguriTip{true, true, false}, p);
    EXPECT_EQ(rand(1), QStringLiteral("0/0/1.5/7"));
    ScriePreturi(bd(), 1, false, FlaguriTip{true, false, false}, p);
    EXPECT_EQ(rand(1), QStringLiteral("4.5/0/1.5/7"));
    ScriePreturi(bd(), 1, false, FlaguriTip{true, false, true}, p);
    EXPECT_EQ(rand(1), QStringLiteral("4.5/3.25/1.5/7"));

    // Rows a deleted publication left under the key: a new one starts from one row.
    bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret) VALUES (2, 9), (2, 8)"));
    ScriePreturi(bd(), 2, true, FlaguriTip{true, false, false}, p);
    EXPECT_EQ(rand(2), QStringLiteral("4.5/0/0/0"));
    // An existing publication without a row gets one.
    ScriePreturi(bd(), 3, false, FlaguriTip{true, false, false}, p);
    EXPECT_EQ(rand(3), QStringLiteral("4.5/0/0/0"));

    // The viewer's correction of a received line's price.
    bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Pret, CantitateSuma) VALUES (5, 1, 2, 4), (6, 1, 2, 0)"));
    EXPECT_EQ(VizualizarePublicatii::SchimbaPret(bd(), 5, C("2.75")), QString());
    EXPECT_EQ(Valoare(QStringLiteral("SELECT group_concat(Pret, ' ') FROM DetaliiPublicatie ORDER BY IntrariID")).toString(),
              QStringLiteral("2.75 2"));
    // Once a delivery it prices is on an invoice, the line keeps its price; the next
    // line of the issue and date prices nothing and may take another.
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Nr = 3, Nr2 = '', Data = '2026-03-10', TVA = 5"));
    bd().Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID) VALUES (8, 'FZ', '41', 1, 1)"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, PunctID, Facturat, FacturaID) VALUES (2, 1, 1, 8)"));
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, ActID, Cantitate, Data) "
                                "VALUES (1, 1, 3, '', 1, 2, 4, '2026-03-10')"));
    EXPECT_EQ(VizualizarePublicatii::SchimbaPret(bd(), 5, C("3")),
              QStringLiteral("Pretul nu poate fi schimbat: factura FZ 41 isi ia pretul din el."));
    EXPECT_EQ(VizualizarePublicatii::SchimbaPret(bd(), 5, C("2.75")), QString());  // its own price
    EXPECT_EQ(VizualizarePublicatii::SchimbaPret(bd(), 6, C("3")), QString());
    EXPECT_EQ(Valoare(QStringLiteral("SELECT group_concat(Pret, ' ') FROM DetaliiPublicatie ORDER BY IntrariID")).toString(),
              QStringLiteral("2.75 3"));
}

// The catalogue's delete through a list's recordset: the recordset no longer holds
// the row; without one, or when it does not hold it, the row goes by its key.
TEST_F(RegulaPretBD, APublicationGoesWithItsRowsThroughTheListOrByItsKey)
{
    Furnizor(1, QStringLiteral("Distrib"));
    for (int id : {1, 2, 3}) {
        Publicatie(id, QStringLiteral("P%1").arg(id), 2);
        bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret) VALUES (?, 1)"), {id});
    }
    Recordset lista = bd().OpenRecordset(QStringLiteral("SELECT * FROM Publicatii WHERE PublicatieID <> 3 ORDER BY PublicatieID"));
    Catalog::Sterge(bd(), 1, &lista);
    EXPECT_EQ(lista.RecordCount(), 1);
    EXPECT_FALSE(lista.FindFirst(QStringLiteral("PublicatieID"), 1));
    Catalog::Sterge(bd(), 3, &lista);
    EXPECT_EQ(Valoare(QStringLiteral("SELECT group_concat(PublicatieID) FROM Publicatii")).toString(), QStringLiteral("2"));
    EXPECT_EQ(Valoare(QStringLiteral("SELECT group_concat(PublicatieID) FROM Preturi")).toString(), QStringLiteral("2"));
    // A failure part way leaves the prices too.
    bd().Execute(QStringLiteral("CREATE TRIGGER Refuz BEFORE DELETE ON Publicatii BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
    EXPECT_THROW(Catalog::Sterge(bd(), 2, &lista), DbEroare);
    EXPECT_EQ(Valoare(QStringLiteral("SELECT COUNT(*) FROM Preturi")).toInt(), 1);
}

TEST(RegulaPret, PricesTypedIntoBoxes)
{
    struct Caz {
        const char *text;
        const char *pret;
        bool inInterval;
    } cazuri[] = {
        {"12.5", "12.5", true},     {"2,5", "2.5", true},        {"", "0", true},         {"abc", "0", true},
        {" 3.25 ", "3.25", true},   {"3 .2 5", "3.25", true}, {"-1.5", "-1.5", true},  {".5", "0.5", true},
        {"7.", "7", true},          {"12abc", "12", true},    {"0.00005", "0", true},  {"0.00015", "0.0002", true},
        {"1.23456", "1.2346", true}, {"1e3", "1000", true},   {"99999999999999999999", "0", false},
        {"12,90", "12.9", true},    {" -0,5 ", "-0.5", true}, {",25", "0.25", true},  {"12,5 lei", "12.5", true},
        {"0,1111111111111111111111111111111111111", "0.1111", true},
        {"0.000050000000000000000000000000000000001", "0.0001", true}, {"0.00005000000000000000000000000000000", "0", true},
        {"922337203685477,5808", "0", false}, {"922337203685477,5807", "922337203685477.5807", true},
    };
    for (const Caz &c : cazuri) {
        bool in = !c.inInterval;
        EXPECT_EQ(PretDinText(QString::fromLatin1(c.text), &in), C(c.pret)) << c.text;
        EXPECT_EQ(in, c.inInterval) << c.text;
    }
}

TEST(RegulaPret, NumbersShownInBoxesReadBackUnchanged)
{
    // A price with two decimals at least; the third and fourth kept.
    EXPECT_EQ(TextPret(C("2.5")), QStringLiteral("2.50"));
    EXPECT_EQ(TextPret(C("12")), QStringLiteral("12.00"));
    EXPECT_EQ(TextPret(C("0.0001")), QStringLiteral("0.0001"));
    EXPECT_EQ(TextPret(C("2.125")), QStringLiteral("2.125"));
    EXPECT_EQ(TextPret(C("-3.1")), QStringLiteral("-3.10"));
    EXPECT_EQ(TextPret(Currency()), QStringLiteral("0.00"));
    for (const char *t : {"2.5", "12", "0.0001", "1234567.8912"})
        EXPECT_EQ(PretDinText(TextPret(C(t))), C(t)) << t;

    EXPECT_EQ(TextNumar(QVariant()), QString());
    EXPECT_EQ(TextNumar(QVariant(5.0)), QStringLiteral("5"));
    EXPECT_EQ(TextNumar(QVariant(2.5)), QStringLiteral("2.5"));
    EXPECT_EQ(TextNumar(QVariant(qint64(100))), QStringLiteral("100"));
    EXPECT_EQ(TextNumar(QVariant::fromValue(C("1.25"))), QStringLiteral("1.25"));
}
