// The count list of a point: which issues it holds, their price and copies, the
// grid as built, the value and totals of what is counted, and its workbook.
#include "finance/InventarGrid.h"
#include "finance/Inventar.h"
#include "finance/SablonInventar.h"
#include "foundation/Cai.h"
#include "foundation/Globale.h"
#include "platform/FoaieCalcul.h"
#include "platform/Grid.h"
#include "support/BazaTest.h"
#include "support/StocVerificat.h"
#include "support/DialoguriScriptate.h"
#include "support/NumeLungi.h"
#include "support/TextDesenat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFontMetrics>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

#include <ostream>

#include "support/AfisareQString.h"

namespace {

const QDate Zi(2007, 6, 5);

class InventarTest : public ::testing::Test {
protected:
    InventarTest()
    {
        Globale::Reseteaza();
        Globale::TelefonSuport = QStringLiteral("0722 000 000");
        // An older file's rows: receipt lines without copies, an issue given out never received.
        FisierVechiStocNegativ vechi(t.bd());
        for (const char *sql : {
                 "INSERT INTO DateFirma (Denumire) VALUES ('Firma Test SRL')",
                 "INSERT INTO PuncteLucru (PunctID, DenPunct, Ordonare, Tip) VALUES (1, 'Punct Unu', 2, 1)",
                 "INSERT INTO PuncteLucru (PunctID, DenPunct, Ordonare, Tip, Sters) VALUES (2, 'Chiosc', 1, 1, 1)",
                 "INSERT INTO PuncteLucru (PunctID, DenPunct, Ordonare, Tip) VALUES (3, 'Gol', 3, 1)",
                 "INSERT INTO TipPublicatii (TipID, Denumire, DenScurta, AfisDenRetur) VALUES (8, 'Ziare', 'Z', 1)",
                 "INSERT INTO TipPublicatii (TipID, Denumire, DenScurta, AfisDenRetur) VALUES (9, 'Reviste', 'R', 0)",
                 "INSERT INTO TipPublicatii (TipID, Denumire, DenScurta, AfisDenRetur) VALUES (10, 'Carti', 'C', 2)",
                 "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, TipDesfID) VALUES (1, 'Ziar', 8, 1)",
                 "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, TipDesfID) VALUES (2, 'Revista', 9, 1)",
                 "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, TipDesfID) VALUES (3, 'Almanah', 10, 2)",
                 "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, TipDesfID) VALUES (4, 'Acoperit', 9, 1)",
                 // Receipt lines: 12/A and its wildcard and letter-case twins; issue 5
                 // received three times (latest date wins, then the lowest key).
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret) VALUES (1, 1, 12, 'A', '2007-06-01', 2.5)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret) VALUES (2, 1, 12, '%', '2007-06-04', 9)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret) VALUES (3, 1, 12, 'a', '2007-06-04', 8)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret) VALUES (6, 2, 5, '', '2007-06-03', 4.5)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret) VALUES (4, 2, 5, '', '2007-06-01', 3)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret) VALUES (5, 2, 5, '', '2007-06-03', 4)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret) VALUES (7, 3, 1, '', '2007-06-01', 123456.78)",
                 "INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret) VALUES (8, 4, 7, '', '2007-06-01', 1)",
                 // Deliveries to point 1: 12/A once covered by a return request, issue 7
                 // covered on every line, issue 6 never received.
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (1, 1, 12, 'A', 1, '2007-06-01', 3, 0)",
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (2, 1, 12, 'A', 1, '2007-06-02', 2, 1)",
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (3, 2, 5, '', 1, '2007-06-01', 10, 0)",
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (4, 3, 1, '', 1, '2007-06-01', 1, 0)",
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (5, 4, 7, '', 1, '2007-06-01', 4, 1)",
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (6, 2, 6, '', 1, '2007-06-01', 1, 0)",
                 "INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) VALUES (7, 1, 12, '%', 2, '2007-06-04', 6, 0)",
             })
            t.bd().Execute(QString::fromLatin1(sql));
    }
    ~InventarTest() override { Globale::Reseteaza(); }

    // The list of a point as the window builds it, with the recompute wired to the
    // end of an edit.
    void Construieste(qint32 punct, const QString &ales)
    {
        mesaje = Inventar::Construieste(g, Inventar::CitesteAntet(t.bd(), punct, ales, Zi), Inventar::Articole(t.bd(), punct),
                                        Globale::FontRaport.Font(11));
        if (!legat) QObject::connect(&g, &Grid::DupaEditare, &g, [this](int r, int c) { Inventar::Recalculeaza(g, r, c); });
        legat = true;
    }
    bool legat = false;
    QStringList mesaje;  // what the last build told

    BazaTest t;
    DialoguriScriptate d;
    Grid g;
};

TEST_F(InventarTest, PointsAreEveryRowInTheirOrder)
{
    const auto p = Inventar::Puncte(t.bd());
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].PunctID, 2);
    EXPECT_EQ(p[0].DenPunct, QStringLiteral("Chiosc"));
    EXPECT_EQ(p[1].PunctID, 1);
    EXPECT_EQ(p[2].PunctID, 3);
}

TEST_F(InventarTest, TextsOfTheList)
{
    EXPECT_EQ(Inventar::TextPublicatie(1, QStringLiteral("Ziare"), QStringLiteral("Z"), QStringLiteral("Ziar")), QStringLiteral("ZZiar"));
    EXPECT_EQ(Inventar::TextPublicatie(0, QStringLiteral("Ziare"), QStringLiteral("Z"), QStringLiteral("Ziar")), QStringLiteral(" Ziar"));
    EXPECT_EQ(Inventar::TextPublicatie(2, QStringLiteral("Ziare"), QStringLiteral("Z"), QStringLiteral("Ziar")), QStringLiteral("ZiareZiar"));
    EXPECT_EQ(Inventar::TextPublicatie(7, QStringLiteral("Ziare"), QStringLiteral("Z"), QStringLiteral("Ziar")), QStringLiteral("Ziar"));
    EXPECT_EQ(Inventar::TextNr(12, QStringLiteral("A")), QStringLiteral("12/A"));
    EXPECT_EQ(Inventar::TextNr(12, QString()), QStringLiteral("12"));
    EXPECT_EQ(Inventar::TextNr(0, QString()), QString());  // no issue numbers: no "0"
    EXPECT_EQ(Inventar::TextNr(0, QStringLiteral("X")), QStringLiteral("0/X"));
    EXPECT_EQ(Inventar::TextData(Zi), QStringLiteral("Data: 5-6-2007"));
    EXPECT_EQ(Inventar::TextData(QDate(2007, 12, 31)), QStringLiteral("Data: 31-12-2007"));
    EXPECT_EQ(Inventar::NumeExport(Zi), QStringLiteral("Inventar_5Iunie2007.xlsx"));
    // The point's short name keeps two points of one day apart; what a file name cannot
    // hold becomes "_".
    EXPECT_EQ(Inventar::NumeExport(Zi, QStringLiteral("CH1")), QStringLiteral("Inventar_CH1_5Iunie2007.xlsx"));
    EXPECT_EQ(Inventar::NumeExport(Zi, QStringLiteral(" A/B:C* ")), QStringLiteral("Inventar_A_B_C__5Iunie2007.xlsx"));
}

TEST_F(InventarTest, IssuesOfAPointWithLatestPriceAndAllCopies)
{
    const auto a = Inventar::Articole(t.bd(), 1);
    // Issue 7 (every line covered) and issue 6 (never received) are left out; the
    // wildcard and letter-case twins of 12/A are other issues, not delivered here.
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].Publicatie, QStringLiteral(" Revista"));
    EXPECT_EQ(a[0].Nr, 5);
    EXPECT_EQ(a[0].Pret, Currency::FromInt(4)); // latest date, then the lowest key
    EXPECT_EQ(a[0].CantIntrat, 10);
    EXPECT_EQ(a[1].Publicatie, QStringLiteral("ZZiar"));
    EXPECT_EQ(a[1].Nr2, QStringLiteral("A"));
    EXPECT_EQ(a[1].Pret, Currency::FromRaw(25000)); // not the later 9 of "%" nor 8 of "a"
    EXPECT_EQ(a[1].CantIntrat, 5);                  // the covered line counted too
    EXPECT_EQ(a[2].Publicatie, QStringLiteral("CartiAlmanah"));
    for (const auto &x : a) EXPECT_TRUE(x.ArePret);

    // Point 2 holds only "%": its own price, nothing of 12/A.
    const auto b = Inventar::Articole(t.bd(), 2);
    ASSERT_EQ(b.size(), 1);
    EXPECT_EQ(b[0].Nr2, QStringLiteral("%"));
    EXPECT_EQ(b[0].Pret, Currency::FromInt(9));
    EXPECT_EQ(b[0].CantIntrat, 6);
}

TEST_F(InventarTest, TheGridAsBuilt)
{
    Construieste(1, QStringLiteral("Punct Unu (ales)"));
    ASSERT_EQ(g.Randuri(), 15);
    ASSERT_EQ(g.Coloane(), 9);
    EXPECT_EQ(g.Text(1, 2), QStringLiteral("Unitatea: Firma Test SRL"));
    EXPECT_EQ(g.Text(1, 6), QStringLiteral("Punctul: "));
    EXPECT_EQ(g.Text(2, 3), QStringLiteral("LISTA DE INVENTARIERE"));
    EXPECT_EQ(g.Text(2, 6), QStringLiteral("Punct Unu (ales)"));
    EXPECT_EQ(g.Text(3, 6), QStringLiteral("Gestiunea: "));
    EXPECT_EQ(g.TextVizibil(4, 2), QStringLiteral("Data: 5-6-2007"));
    EXPECT_EQ(g.Text(4, 6), QStringLiteral("Punct Unu"));
    EXPECT_EQ(g.Text(6, 7), QStringLiteral("Cant. Inventar"));
    EXPECT_EQ(g.LatimeColoana(1), 0);
    // The column titles show whole.
    for (int c = 2; c <= 8; ++c) EXPECT_GE(g.LatimeColoana(c), g.LatimeNecesara(c, {6})) << g.Text(6, c).toStdString();
    EXPECT_GT(g.LatimeColoana(2), 30); // "Nr crt" does not fit the designed 30
    const QStringList rand8 = {g.Text(8, 1), g.Text(8, 2), g.Text(8, 3), g.Text(8, 4), g.Text(8, 5), g.Text(8, 6), g.Text(8, 7), g.Text(8, 8)};
    EXPECT_EQ(rand8, (QStringList{"1", "2", "ZZiar", "12/A", "2.50", "5", "", ""}));  // prices with two decimals
    EXPECT_EQ(g.Text(9, 5), QStringLiteral("123456.78"));
    EXPECT_EQ(g.Text(10, 2), QString());
    EXPECT_EQ(g.Text(11, 2), QStringLiteral("Total pagina"));
    EXPECT_EQ(g.Text(11, 3), QStringLiteral(" - "));
    EXPECT_EQ(g.Text(11, 7), QString()); // totals only after the first edit
    EXPECT_EQ(g.Text(12, 3), QStringLiteral("Comisia de inventariere"));
    EXPECT_EQ(g.Text(12, 6), QStringLiteral("Gestionar *)"));
    EXPECT_EQ(g.Text(13, 2), QStringLiteral("Numele si prenumele"));
    EXPECT_EQ(g.Text(14, 2), QStringLiteral("Semnatura"));
    // So do the footer's, without widening "Nr crt" beyond its title and the words of
    // "Total pagina": the signature labels stand over "Nr crt" and "Publicatie".
    for (int c = 2; c <= 8; ++c) EXPECT_GE(g.LatimeColoana(c), g.LatimeNecesara(c, {11, 12, 13, 14})) << c;
    EXPECT_EQ(g.LatimeColoana(2), std::max({30, g.LatimeNecesara(2, {6}), g.LatimeNecesara(2, {11})}));
    EXPECT_LT(g.LatimeColoana(2), QFontMetrics(g.FontImplicit()).horizontalAdvance(QStringLiteral("Numele si prenumele")));
    for (int r : {13, 14}) {
        EXPECT_EQ(g.DomeniuUnit(r, 2).UltimaColoana, 3) << r;  // one cell over both columns
        EXPECT_GE(g.LatimeColoana(2) + g.LatimeColoana(3), QFontMetrics(g.FontImplicit()).horizontalAdvance(g.Text(r, 2))) << r;
    }
    EXPECT_GE(g.InaltimeRand(11), g.InaltimeNecesara(11, 2));
    EXPECT_TRUE(d.Mesaje.empty());

    // Only the issues' "Cant. Inventar" take typing, and only digits.
    EXPECT_FALSE(g.SimuleazaScriere(6, 7, QStringLiteral("5")));
    EXPECT_FALSE(g.SimuleazaScriere(11, 7, QStringLiteral("5")));
    EXPECT_FALSE(g.SimuleazaScriere(7, 5, QStringLiteral("5")));
    EXPECT_FALSE(g.SimuleazaScriere(7, 8, QStringLiteral("5")));
    g.SimuleazaScriere(7, 7, QStringLiteral("x"));
    EXPECT_EQ(g.Text(7, 7), QString());
    // A count of more figures than the column's ten is refused, never cut to them.
    EXPECT_FALSE(g.SimuleazaScriere(7, 7, QStringLiteral("12345678901")));
    EXPECT_EQ(g.Text(7, 7), QString());
    EXPECT_TRUE(g.SimuleazaScriere(7, 7, QStringLiteral("1234567890")));
    EXPECT_EQ(g.Text(7, 7), QStringLiteral("1234567890"));

    // Rebuilt for another point: the typed quantity is gone.
    Construieste(3, QStringLiteral("Gol"));
    ASSERT_EQ(g.Randuri(), 12);
    EXPECT_EQ(g.Text(8, 2), QStringLiteral("Total pagina"));
    EXPECT_EQ(g.Text(9, 3), QStringLiteral("Comisia de inventariere"));
    EXPECT_EQ(g.Text(11, 2), QStringLiteral("Semnatura"));
    EXPECT_EQ(Inventar::UltimulRandDate(g), 6);
}

// An issue without a receipt line is built with an empty price and told after the build,
// for the window to show; nothing is shown from the build itself.
TEST_F(InventarTest, AnIssueWithoutAPriceIsToldAfterTheBuild)
{
    Inventar::Articol a;
    a.PublicatieID = 9;
    a.Nr = 12;
    a.DenPublicatie = QStringLiteral("Ziar");
    a.Publicatie = QStringLiteral(" Ziar");
    a.CantIntrat = 5;
    Inventar::Articol b = a;
    b.Nr = 13;
    b.ArePret = true;
    b.Pret = Currency::FromDouble(2.5);
    const QStringList spuse = Inventar::Construieste(g, Inventar::CitesteAntet(t.bd(), 1, QStringLiteral("P"), Zi), {a, b, a},
                                                     Globale::FontRaport.Font(11));
    const QString fara = QStringLiteral("Publicatia Ziar, nr: 12 nu are intrare. De verificat");
    EXPECT_EQ(spuse, (QStringList{fara, fara}));
    EXPECT_EQ(g.Text(Inventar::PrimulRandDate, Inventar::ColPret), QString());
    EXPECT_EQ(g.Text(Inventar::PrimulRandDate + 1, Inventar::ColPret), QStringLiteral("2.50"));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(InventarTest, ValueAndTotalsOfTheCount)
{
    Construieste(1, QStringLiteral("Punct Unu"));
    ASSERT_TRUE(g.SimuleazaScriere(8, 7, QStringLiteral("3")));
    EXPECT_EQ(g.Text(8, 8), QStringLiteral("7.50"));
    EXPECT_EQ(g.Text(11, 7), QStringLiteral("3"));
    EXPECT_EQ(g.Text(11, 8), QStringLiteral("7.50"));
    // Seven significant digits would have shown 123456.8.
    ASSERT_TRUE(g.SimuleazaScriere(9, 7, QStringLiteral("1")));
    EXPECT_EQ(g.Text(9, 8), QStringLiteral("123456.78"));
    EXPECT_EQ(g.Text(11, 7), QStringLiteral("4"));
    EXPECT_EQ(g.Text(11, 8), QStringLiteral("123464.28"));
    ASSERT_TRUE(g.SimuleazaScriere(8, 7, QString()));
    EXPECT_EQ(g.Text(8, 8), QStringLiteral("0.00"));
    EXPECT_EQ(g.Text(11, 7), QStringLiteral("1"));
    EXPECT_EQ(g.Text(11, 8), QStringLiteral("123456.78"));
    // A count whose value no amount holds says so rather than wrapping.
    ASSERT_TRUE(g.SimuleazaScriere(9, 7, QStringLiteral("9999999999")));
    EXPECT_EQ(g.Text(9, 8), QStringLiteral("Depasire"));
    EXPECT_EQ(g.Text(11, 8), QStringLiteral("Depasire"));
    // A line's value is rounded once to the cent, and the total is the rows' sum:
    // 3 x 3.3333 = 10.00, never 9.9999; 1 x 0.125 = 0.12 (half to even).
    g.SetText(8, 5, QStringLiteral("3.3333"));
    g.SetText(9, 5, QStringLiteral("0.125"));
    ASSERT_TRUE(g.SimuleazaScriere(8, 7, QStringLiteral("3")));
    ASSERT_TRUE(g.SimuleazaScriere(9, 7, QStringLiteral("1")));
    EXPECT_EQ(g.Text(8, 8), QStringLiteral("10.00"));
    EXPECT_EQ(g.Text(9, 8), QStringLiteral("0.12"));
    EXPECT_EQ(g.Text(11, 8), QStringLiteral("10.12"));
    // Rows outside the issues are never recomputed.
    Inventar::Recalculeaza(g, 11, 7);
    Inventar::Recalculeaza(g, 6, 7);
    EXPECT_EQ(g.Text(6, 8), QStringLiteral("Valoare"));
}

// `n` issues of long names (the shared list, over and over) at a four-decimal price,
// delivered to point 3, and the firm's long name: the names in their order.
QStringList NumeLungiDeNumarat(BazaDate &bd, int n)
{
    const QStringList nume = NumeLungiPublicatii();
    bd.Execute(QStringLiteral("UPDATE DateFirma SET Denumire = ?"), {NumeLungFirma()});
    for (int i = 0; i < n; ++i) {
        const qint32 id = 100 + i;
        bd.Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, TipDesfID) VALUES (?, ?, 9, 3)"),
                   {id, nume[i % nume.size()]});
        bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, Data, Pret, CantitateSuma) "
                                  "VALUES (?, ?, ?, '', '2007-06-01', 92.9997, 5)"),
                   {id, id, i + 1});
        bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, CerutLaRetur) "
                                  "VALUES (?, ?, ?, '', 3, '2007-06-01', 5, 0)"),
                   {id, id, i + 1});
    }
    return nume;
}

TEST_F(InventarTest, APrintedListWrapsNamesAndRepeatsItsCaptionsOnEverySheet)
{
    // Seventy issues of long names at a four-decimal price: several sheets.
    const QStringList nume = NumeLungiDeNumarat(t.bd(), 70);
    Construieste(3, QStringLiteral("Gol"));
    const int ultim = Inventar::UltimulRandDate(g);
    ASSERT_EQ(ultim, 6 + 70);
    for (int r = 7; r <= ultim; ++r) ASSERT_TRUE(g.SimuleazaScriere(r, 7, QString::number(r % 4 + 1)));
    // Money with two decimals: 3 x 92.9997 is 278.9991, shown 279.00.
    EXPECT_EQ(g.Text(10, 8), QStringLiteral("279.00"));
    Currency total;
    qint64 copii = 0;
    for (int r = 7; r <= ultim; ++r) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(g.Text(r, 8)).hasMatch()) << g.Text(r, 8).toStdString();
        total += Currency::FromDouble(g.Text(r, 8).toDouble());
        copii += r % 4 + 1;
    }
    EXPECT_EQ(g.Text(Inventar::RandTotal(g), 8), total.ToString(2));

    TiparireInregistrata tip;
    std::vector<LucrareDesenata> lucrari;
    InregistreazaTexte(tip, lucrari);
    g.Pagina().LaLatimePaginii = true;
    ASSERT_TRUE(g.Tipareste());
    if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
        for (size_t i = 0; i < tip.Lucrari.back().Imagini.size(); ++i)
            tip.Lucrari.back().Imagini[i].save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/pagina%1.png").arg(i + 1));
    ASSERT_EQ(lucrari.size(), 1u);
    const LucrareDesenata &l = lucrari[0];
    ASSERT_GE(l.Pagini.size(), 2u);
    EXPECT_TRUE(l.PeLatimeaHartiei());
    EXPECT_TRUE(l.Text(0).contains(QStringLiteral("Unitatea: ") + NumeLungFirma())) << l.Text(0).toStdString();
    // Each sheet: the captions, the heading only on the first; the list's total once, on
    // the last.
    QString toate;
    for (size_t p = 0; p < l.Pagini.size(); ++p) {
        const QString text = l.Text(int(p)).simplified();
        toate += text + u' ';
        EXPECT_TRUE(text.contains(QStringLiteral("Cant. Inventar"))) << p;
        EXPECT_EQ(text.count(QStringLiteral("LISTA DE INVENTARIERE")), p == 0 ? 1 : 0) << p;
        EXPECT_EQ(text.count(QStringLiteral("Total")), p + 1 == l.Pagini.size() ? 1 : 0) << p << "\n" << text.toStdString();
    }
    EXPECT_TRUE(toate.contains(QStringLiteral("Total pagina - - ") + QString::number(copii) + u' ' + total.ToString(2)));
    // Every name whole, its words in order across the lines of its cell.
    for (const QString &n : nume) EXPECT_TRUE(toate.contains(n)) << n.toStdString();
}

// The total is the list's own row and prints once, wherever the sheets break: also when
// the last sheet holds nothing but the footer.
TEST_F(InventarTest, ThePrintedListShowsItsTotalOnceWhereverTheSheetsBreak)
{
    Construieste(1, QStringLiteral("Punct Unu"));
    for (int r = 7; r <= 9; ++r) ASSERT_TRUE(g.SimuleazaScriere(r, 7, QStringLiteral("2")));
    const int total = Inventar::RandTotal(g);
    const QString asteptat = QStringLiteral("Total pagina - - 6 ") + g.Text(total, 8);
    ASSERT_EQ(g.Text(total, 7), QStringLiteral("6"));

    TiparireInregistrata tip;
    std::vector<LucrareDesenata> lucrari;
    InregistreazaTexte(tip, lucrari);
    g.Pagina().LaLatimePaginii = true;  // as the window prints it
    // A shorter sheet at each step (a deeper bottom margin): the list falls on one
    // sheet, then on two and more, the footer on its own among them.
    bool subsolSingur = false;
    for (double jos = 1.5; jos < 26; jos += 0.5) {
        g.Pagina().MargineJos = jos;
        const QVector<Grid::PaginaTiparita> pagini = g.Paginare();
        ASSERT_TRUE(g.Tipareste());
        const LucrareDesenata &l = lucrari.back();
        ASSERT_EQ(l.Pagini.size(), size_t(pagini.size())) << jos;
        int cuTotal = 0;
        for (int p = 0; p < pagini.size(); ++p) {
            const QString text = l.Text(p).simplified();
            const int ori = int(text.count(QStringLiteral("Total")));
            cuTotal += ori;
            EXPECT_EQ(ori, pagini[p].Randuri.contains(total) ? 1 : 0) << jos << " sheet " << p << ": " << text.toStdString();
            if (ori) EXPECT_TRUE(text.contains(asteptat)) << jos << ": " << text.toStdString();
            if (pagini[p].Randuri.contains(total) &&
                std::none_of(pagini[p].Randuri.begin(), pagini[p].Randuri.end(),
                             [](int r) { return r >= Inventar::PrimulRandDate && r <= Inventar::PrimulRandDate + 2; }))
                subsolSingur = true;
        }
        EXPECT_EQ(cuTotal, 1) << jos;
    }
    EXPECT_TRUE(subsolSingur) << "no sheet break left the footer on a sheet of its own";
}

// A name's lines in the workbook's publication column (24 characters reckoned to a
// line): broken between words, a word longer than a line broken inside it.
TEST(LiniiNume, WordsWrapAsTheColumnHoldsThem)
{
    const struct {
        const char *nume;
        int linii;
    } cazuri[] = {
        {"", 1},
        {"Ziar", 1},
        {"123456789012345678901234", 1},             // a line exactly
        {"12345678901 234567890123", 1},             // two words, a line with their blank
        {"12345678901 2345678901234", 2},            // one character over: the word goes down
        {"  Ziar   de   Seara  ", 1},                // blanks as the sheet shows them
        {"1234567890123456789012345", 2},            // a word longer than a line
        {"Ab 123456789012345678901234567890123456789012345678", 3},
    };
    for (const auto &c : cazuri) EXPECT_EQ(Inventar::LiniiNume(QString::fromLatin1(c.nume)), c.linii) << c.nume;
}

class ExportInventarTest : public InventarTest {
protected:
    QString Export(const QString &punct = QStringLiteral("P1"))
    {
        return Inventar::ExportaInventar(g, punct, Zi, dosar.path());
    }
    QString Tinta(const QString &punct = QStringLiteral("P1")) const
    {
        return QDir(dosar.path()).filePath(QStringLiteral("Inventar_") + punct + QStringLiteral("_5Iunie2007.xlsx"));
    }
    QTemporaryDir dosar;
};

TEST_F(ExportInventarTest, ThreeIssuesFillTheTemplate)
{
    Construieste(1, QStringLiteral("Punct Unu"));
    ASSERT_TRUE(g.SimuleazaScriere(8, 7, QStringLiteral("3")));
    const QString cale = Export();
    EXPECT_EQ(cale, Tinta());
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(d.Deschise, QStringList{Tinta()});
    QString eroare;
    const auto f = FoaieCalcul::Citeste(Tinta(), &eroare);
    ASSERT_TRUE(f) << eroare.toStdString();
    EXPECT_EQ(f->Text(0, 1), QStringLiteral("Unitatea: Firma Test SRL"));
    EXPECT_EQ(f->Text(1, 5), QStringLiteral("Punct Unu"));
    EXPECT_EQ(f->Text(3, 1), QStringLiteral("Data: 5-6-2007"));
    EXPECT_EQ(f->Text(3, 5), QStringLiteral("Punct Unu"));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(f->EsteNumar(5 + k, 1));
        EXPECT_EQ(f->Text(5 + k, 1), QString::number(k));
        EXPECT_EQ(f->Formula(5 + k, 7), Inventar::FormulaValoare(6 + k));
    }
    EXPECT_EQ(f->Formula(7, 7), QStringLiteral("=ROUND(E8*G8,2)-IF(MOD(ROUND(E8*G8*10000,0),200)=50,0.01,0)"));
    EXPECT_EQ(f->Text(6, 2), QStringLiteral(" Revista"));
    EXPECT_EQ(f->Text(7, 3), QStringLiteral("12/A"));
    EXPECT_TRUE(f->EsteNumar(7, 4));
    EXPECT_EQ(f->Text(7, 4), QStringLiteral("2.5"));
    EXPECT_EQ(f->Text(7, 6), QStringLiteral("3"));
    EXPECT_FALSE(f->Valoare(6, 6).isValid()); // nothing counted: empty
    EXPECT_TRUE(f->RandGol(9));
    EXPECT_EQ(f->Text(10, 1), QStringLiteral("Total pagina"));
    EXPECT_EQ(f->Formula(10, 6), QStringLiteral("=SUM(G7:G9)"));
    EXPECT_EQ(f->Formula(10, 7), QStringLiteral("=SUM(H7:H9)"));
    EXPECT_EQ(f->Text(13, 1), QStringLiteral("Semnatura"));
    // The rows put in carry the issue row's style.
    EXPECT_EQ(f->Stil(9, 1), f->Stil(6, 1));

    // Another point the same day: a workbook of its own, the first one kept whole.
    Construieste(3, QStringLiteral("Gol"));
    EXPECT_EQ(Export(QStringLiteral("P3")), Tinta(QStringLiteral("P3")));
    const auto gol = FoaieCalcul::Citeste(Tinta(QStringLiteral("P3")));
    ASSERT_TRUE(gol);
    EXPECT_EQ(gol->Text(7, 1), QStringLiteral("Total pagina"));
    EXPECT_EQ(gol->Formula(7, 6), QStringLiteral("=SUM(G7:G6)"));
    EXPECT_EQ(gol->Formula(7, 7), QStringLiteral("=SUM(H7:H6)"));
    EXPECT_EQ(FoaieCalcul::Citeste(Tinta())->Formula(10, 7), QStringLiteral("=SUM(H7:H9)"));
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
}

// Long names in the workbook: the firm's and every publication's whole in their cells,
// the publication's cell wrapping its lines.
TEST_F(ExportInventarTest, AWorkbookOfLongNamesHoldsEachNameWhole)
{
    const QStringList nume = NumeLungiDeNumarat(t.bd(), 40);
    Construieste(3, QStringLiteral("Gol"));
    for (int r = 7; r <= Inventar::UltimulRandDate(g); ++r) ASSERT_TRUE(g.SimuleazaScriere(r, 7, QString::number(r % 4 + 1)));
    ASSERT_EQ(Export(QStringLiteral("P3")), Tinta(QStringLiteral("P3")));
    if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
        QFile::copy(Tinta(QStringLiteral("P3")), qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/inventar.xlsx"));
    const auto f = FoaieCalcul::Citeste(Tinta(QStringLiteral("P3")));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Text(0, 1), QStringLiteral("Unitatea: ") + NumeLungFirma());
    // The list's order is its own: the names are compared as a whole set. Each row is
    // as tall as its name's lines in the publication column (a spreadsheet program
    // shows a wrapping cell's row one line high otherwise: the lines run over the
    // rows around it).
    QStringList scrise, asteptate;
    for (int k = 0; k < 40; ++k) {
        const QString n = f->Text(6 + k, 2).trimmed();
        scrise << n;
        asteptate << nume[k % nume.size()];
        EXPECT_EQ(f->Stil(6 + k, 2), f->Stil(6, 2)) << k;
        EXPECT_GE(Inventar::LiniiNume(n), 4) << n.toStdString();
        EXPECT_EQ(f->InaltimiRanduri.value(6 + k), Inventar::LiniiNume(n) * Inventar::InaltimeLinie) << k;
    }
    scrise.sort();
    asteptate.sort();
    EXPECT_EQ(scrise, asteptate);
}

TEST_F(ExportInventarTest, AWorkbookThereIsReplacedOnlyWhenTheUserSaysSo)
{
    Construieste(1, QStringLiteral("Punct Unu"));
    ASSERT_EQ(Export(), Tinta());
    const QByteArray numarat = "numarat de mana";
    auto scrieVechi = [&] {
        QFile f(Tinta());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(numarat);
    };
    auto citeste = [&] {
        QFile f(Tinta());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    scrieVechi();
    d.Mesaje.clear();
    d.Deschise.clear();
    // No (and the question's default, No): nothing written, nothing opened.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    EXPECT_EQ(Export(), QString());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, Inventar::IntrebareInlocuire(Tinta()));
    EXPECT_EQ(d.Mesaje[0].Butoane & 7, Mesaj::YesNo);
    EXPECT_NE(d.Mesaje[0].Butoane & Mesaj::DefaultButton2, 0);
    EXPECT_EQ(citeste(), numarat);
    EXPECT_TRUE(d.Deschise.empty());
    // Yes: replaced.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
    EXPECT_EQ(Export(), Tinta());
    EXPECT_NE(citeste(), numarat);
    EXPECT_TRUE(FoaieCalcul::Citeste(Tinta()).has_value());
    EXPECT_EQ(d.Deschise, QStringList{Tinta()});
}

TEST_F(ExportInventarTest, RefusalsWriteNothing)
{
    Construieste(1, QStringLiteral("Punct Unu"));
    // The day's workbook still open in the spreadsheet program.
    {
        QFile vechi(Tinta());
        ASSERT_TRUE(vechi.open(QIODevice::WriteOnly));
        vechi.write("deschis");
        QFile blocare(QDir(dosar.path()).filePath(QStringLiteral(".~lock.Inventar_P1_5Iunie2007.xlsx#")));
        ASSERT_TRUE(blocare.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Export(), QString());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Inchideti inventarul deschis anterior!"));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::Information);
    // The export itself only hands the message back, asks nothing and opens nothing.
    d.Mesaje.clear();
    bool intrebat = false;
    const Inventar::RezultatExport rez = Inventar::Exporta(Inventar::CompletareExport(g), QStringLiteral("P1"), Zi, dosar.path(),
                                                           [&](const QString &) { return intrebat = true; });
    EXPECT_TRUE(rez.Cale.isEmpty());
    EXPECT_EQ(rez.Spus.Text, QStringLiteral("Inchideti inventarul deschis anterior!"));
    EXPECT_EQ(rez.Spus.Butoane, Mesaj::Information);
    EXPECT_EQ(rez.Spus.Titlu, QStringLiteral(" "));
    EXPECT_FALSE(intrebat);
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_TRUE(d.Deschise.isEmpty());
    {
        QFile vechi(Tinta());
        ASSERT_TRUE(vechi.open(QIODevice::ReadOnly));
        EXPECT_EQ(vechi.readAll(), QByteArray("deschis"));
    }

    // A folder that cannot be written: number, description and source.
    d.Mesaje.clear();
    EXPECT_EQ(Inventar::ExportaInventar(g, QStringLiteral("P1"), Zi, QDir(dosar.path()).filePath(QStringLiteral("lipsa"))), QString());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QStringLiteral("75 "))) << d.Mesaje[0].Text.toStdString();
    EXPECT_TRUE(d.Mesaje[0].Text.endsWith(QStringLiteral(" FoaieCalcul")));

    // No template: the message, nothing written.
    d.Mesaje.clear();
    ASSERT_TRUE(QFile::remove(Cai::SubProgram(QStringLiteral("sablonInventar.xlsx"))));
    QFile::remove(Tinta());
    EXPECT_EQ(Export(), QString());
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Nu exista fisierul sablon 'sablonInventar.xlsx'.\r\nSunati la 0722 000 000!"));
    EXPECT_FALSE(QFileInfo::exists(Tinta()));
    EXPECT_TRUE(d.Deschise.isEmpty());
}

// The shipped template is the generator's and has what the export relies on.
TEST(SablonInventar, ShippedTemplateIsTheGeneratorsOwn)
{
    QTemporaryDir dir;
    const QString nou = dir.filePath(QStringLiteral("sablon.xlsx"));
    ASSERT_TRUE(Inventar::GenereazaSablonInventar(nou));
    const auto livrat = FoaieCalcul::Citeste(QStringLiteral(ZARN_SOURCE_DIR "/sabloane/program/sablonInventar.xlsx"));
    const auto generat = FoaieCalcul::Citeste(nou);
    ASSERT_TRUE(livrat);
    ASSERT_TRUE(generat);
    EXPECT_EQ(livrat->Celule, generat->Celule);
    EXPECT_EQ(livrat->Formule, generat->Formule);
    EXPECT_EQ(livrat->Uniri, generat->Uniri);
    EXPECT_EQ(livrat->Stiluri, generat->Stiluri);
    EXPECT_EQ(livrat->Text(0, 1), QStringLiteral("Unitatea: "));
    EXPECT_EQ(livrat->Text(5, 1), QStringLiteral("Nr crt"));
    EXPECT_EQ(livrat->Text(5, 7), QStringLiteral("Valoare"));
    EXPECT_NE(livrat->Stil(6, 1), 0);
    EXPECT_EQ(livrat->Text(7, 1), QStringLiteral("Total pagina"));
    EXPECT_EQ(livrat->Text(10, 1), QStringLiteral("Semnatura"));
}

} // namespace
