// Slips and per-point delivery notes laid out from a sheet grid the test fills, the
// window that shows, prints and exports them, and the sheet's two commands that
// open it.
#include "distribution/FluturasiGrid.h"
#include "distribution/frmDesfasurator.h"
#include "distribution/frmFluturasi.h"
#include "foundation/Currency.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"
#include "platform/Tiparire.h"
#include "support/NumeLungi.h"
#include "support/TextDesenat.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/OrdineCasete.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "support/AfisareQString.h"

using namespace Fluturasi;

namespace {

// Fills a sheet grid by hand, lays slips and delivery notes out of it into a second grid, and
// checks cell positions, texts, merges and borders. The window tests then drive frmFluturasi over
// the same kind of grid, with the printer replaced by a recorder and the dialogs by scripted
// answers. The usual path is UmpleFoaie, then Vedere, which points at the filled grid, then a
// layout function or the window. Tip chooses the window's mode and is set before show() or
// Incarca(): 1 for filled slips, 2 for blank ones, 3 for notes.
const QDate kZi(2026, 3, 5);

// One publication row of the test sheet; an empty key makes a row without a
// publication.
struct RandFoaie {
    // Nr and Pret are kept as typed text, so a test can pass "13/A" or "abc" and see how the
    // layout treats it.
    QString Cheie, Nume, Nr, Pret;
    // May be shorter than the list of points: UmpleFoaie writes only the entries present and the
    // remaining cells stay blank.
    QStringList Cantitati; // one per point column
};

// The recording printer, with a look at the window just before each page goes out.
struct TiparireUrmarita : TiparireInregistrata {
    // Print-all refills one grid for page after page, so its content has to be read here, before
    // the base class records the job; afterwards only the last page's note would remain.
    std::function<void()> Inainte;
    bool Tipareste(const LucrareTiparire &l) override
    {
        if (Inainte) Inainte();
        return TiparireInregistrata::Tipareste(l);
    }
};

// Each test gets its own database, dialogs, recorder and sheet grid. The layout functions write to
// a separate grid g, so the sheet can be refilled inside a loop without touching a result already
// made.
class FluturasiTest : public ::testing::Test {
protected:
    FluturasiTest()
    {
        // The reset comes first, so that the month names and the 40 rows per note set after it are
        // the ones in force. Month names are needed for texts such as "5 Martie 2026".
        Globale::Reseteaza();
        IncarcaNumeLuna();
        Globale::NrRandNLivrare = 40;
        tip.DeseneazaImagini = false;
    }

    // Lays out `foaie` as the distribution sheet does: points in columns 8.., their
    // titles in row 0 and keys in row 1, rows from 7.
    static void UmpleFoaie(::Grid &foaie, const QStringList &titluri, const QList<qint64> &chei, const std::vector<RandFoaie> &randuri)
    {
        const int n = int(titluri.size());
        // Four points give 16 columns: points in 8 to 11, column 12 left free, the total in 13 and
        // two more behind it.
        foaie.SetColoane(8 + n + 1 + 3);
        // Cutting back to seven rows drops the publications of an earlier fill, so the first
        // AdaugaRand below gives row 7 again.
        foaie.SetRanduri(7);
        for (int i = 0; i < n; ++i) {
            foaie.SetText(0, 8 + i, titluri[i]);
            // value(i) yields 0 where the key list is shorter than the titles, instead of reading
            // past its end.
            foaie.SetText(1, 8 + i, QString::number(chei.value(i)));
        }
        foaie.SetText(2, 2, QStringLiteral("ZIUA: Joi"));
        for (const RandFoaie &r : randuri) {
            const int rand = foaie.AdaugaRand();
            foaie.SetText(rand, 1, r.Cheie);
            foaie.SetText(rand, 2, r.Nume);
            foaie.SetText(rand, 4, r.Nr);
            foaie.SetText(rand, 5, r.Pret);
            // The 99 here and the 777 below stand outside the point columns. A layout that strayed
            // into them would show it in its totals: Gazeta must give 3 + 2 + 1 = 6.
            foaie.SetText(rand, 6, QStringLiteral("99"));
            for (int i = 0; i < r.Cantitati.size(); ++i) foaie.SetText(rand, 8 + i, r.Cantitati[i]);
            // Written after the quantities so that it wins its cell. With three titles and the
            // five quantities of Randuri, the fifth lands in column 12, which is also the total's
            // column.
            foaie.SetText(rand, foaie.Coloane() - 3, QStringLiteral("777")); // "TOTAL": not a point
        }
    }
    // The 7, 8 and 3 repeat the layout of UmpleFoaie: first publication row, first point column,
    // and the distance of the total from the right edge. The view holds a pointer, so foaie must
    // be filled before the layout runs and must outlive the view.
    VedereDesfasurator Vedere() const { return {&foaie, 7, 8, 3, kZi, kZi}; }

    // Five points (keys 21..25) with short titles, kind 1 in the database, listed
    // in this order.
    void CinciPuncte()
    {
        // Ordonare rises with the key, so the list order is 21 to 25 unless a test changes it. The
        // names "Punct 1" to "Punct 5" let a test work back from a printed name to its key.
        for (int i = 0; i < 5; ++i)
            t.bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                                          "VALUES (?, ?, ?, 1, ?, 1)"),
                           {21 + i, QStringLiteral("P%1").arg(i + 1), QStringLiteral("Punct %1").arg(i + 1), i + 1});
    }
    // `n` publication rows; point i (0-based) gets i + 1 copies of every second row.
    std::vector<RandFoaie> Randuri(int n)
    {
        // Row 0 has key 100, name "Pub 1", number 10 and quantities 1 to 5; row 1 has key 101 and
        // five blanks. The blanks let one sheet cover both a delivered and an undelivered line for
        // each point.
        std::vector<RandFoaie> v;
        for (int r = 0; r < n; ++r) {
            RandFoaie x{QString::number(100 + r), QStringLiteral("Pub %1").arg(r + 1), QString::number(10 + r), QStringLiteral("2.5"), {}};
            for (int i = 0; i < 5; ++i) x.Cantitati << (r % 2 == 0 ? QString::number(i + 1) : QString());
            v.push_back(x);
        }
        return v;
    }
    static QStringList PuncteCinci()
    {
        return {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("P4"), QStringLiteral("P5")};
    }

    BazaTest t;
    DialoguriScriptate d;
    TiparireUrmarita tip;
    ::Grid foaie;
};

// --- Slips ---------------------------------------------------------------------------

TEST_F(FluturasiTest, FivePublicationRowsAndAnEmptyRowGiveFiveSlipsInPairsTwentyRowsApart)
{
    // Six sheet rows are laid out but five slips are expected, since the third row has no key.
    // Revista therefore becomes slip 3 and starts the second pair.
    const QStringList titluri = {QStringLiteral("Nord"), QStringLiteral("Sud"), QStringLiteral("Est"), QStringLiteral("Vest")};
    std::vector<RandFoaie> randuri = {
        {QStringLiteral("1"), QStringLiteral("Gazeta"), QStringLiteral("11"), QStringLiteral("2.50"), {QStringLiteral("3"), QString(), QStringLiteral("2"), QStringLiteral("1")}},
        {QStringLiteral("2"), QStringLiteral("Ziarul"), QStringLiteral("12"), QStringLiteral("1.00"), {QStringLiteral("1")}},
        {QString(), QStringLiteral("(gol)"), QString(), QString(), {}},
        {QStringLiteral("3"), QStringLiteral("Revista"), QStringLiteral("13/A"), QStringLiteral("4.00"), {}},
        {QStringLiteral("4"), QStringLiteral("Carte"), QStringLiteral("14"), QStringLiteral("30.00"), {QStringLiteral("5"), QStringLiteral("6"), QString(), QStringLiteral("7")}},
        {QStringLiteral("5"), QStringLiteral("Almanah"), QStringLiteral("15"), QStringLiteral("9.00"), {QString(), QString(), QString(), QStringLiteral("8")}},
    };
    UmpleFoaie(foaie, titluri, {1, 2, 3, 4}, randuri);
    ::Grid g;
    ASSERT_EQ(CreeazaFluturasi(g, Vedere(), 1), 5);

    // The last pair starts at offset 40 and its slip takes two heading rows and four point rows:
    // 40 + 2 + 4 = 46. Columns 1 to 3 and 5 to 7 hold the slips, column 4 is the gap and column 0
    // brings the count to 8.
    EXPECT_EQ(g.Randuri() - 1, 46);
    EXPECT_EQ(g.Coloane(), 8);
    // Slip n: pair (n-1)/2 at row 20 * pair, odd on the left, even on the right; the
    // row without a publication took no place.
    struct Slip {
        int rand, coloana;
        const char *nume, *nr, *pret, *total;
        QStringList cantitati;
    } slips[] = {
        {0, 1, "Gazeta", "11", "2.50", "6", {"3", "", "2", "1"}},
        {0, 5, "Ziarul", "12", "1.00", "1", {"1", "", "", ""}},
        {20, 1, "Revista", "13/A", "4.00", "0", {"", "", "", ""}},
        {20, 5, "Carte", "14", "30.00", "18", {"5", "6", "", "7"}},
        {40, 1, "Almanah", "15", "9.00", "8", {"", "", "", "8"}},
    };
    for (const Slip &s : slips) {
        SCOPED_TRACE(s.nume);
        // Within this loop t is the row offset of the slip and hides the fixture's database member
        // of the same name; a is the slip's first column.
        const int t = s.rand, a = s.coloana;
        EXPECT_EQ(g.Text(t + 1, a), QStringLiteral("Data: 5 Martie 2026"));
        // TextVizibil is used because this cell is merged with the one on its right; the next
        // check confirms that by asking where the neighbour's merged range begins.
        EXPECT_EQ(g.TextVizibil(t + 1, a + 1), QStringLiteral("Total:  ") + QLatin1String(s.total));
        EXPECT_EQ(g.DomeniuUnit(t + 1, a + 2).PrimaColoana, a + 1); // "Total" over two columns
        EXPECT_EQ(g.Text(t + 2, a), QLatin1String(s.nume));
        EXPECT_EQ(g.MarimeFont(t + 2, a), 8);
        EXPECT_TRUE(g.Aldin(t + 2, a));
        EXPECT_EQ(g.Text(t + 2, a + 1), QStringLiteral("Nr. ") + QLatin1String(s.nr));
        EXPECT_EQ(g.Text(t + 2, a + 2), QStringLiteral("Pr. ") + QLatin1String(s.pret));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(g.Text(t + 3 + i, a), QStringLiteral("  ") + titluri[i]);
            EXPECT_EQ(g.AliniereCelula(t + 3 + i, a), ::Grid::DreaptaCentru);
            // Every quantity cell carries two leading spaces, so a point without copies still
            // reads "  " and not an empty string.
            EXPECT_EQ(g.Text(t + 3 + i, a + 1), QStringLiteral("  ") + s.cantitati[i]);
            EXPECT_EQ(g.AliniereCelula(t + 3 + i, a + 1), ::Grid::DreaptaCentru);
            EXPECT_EQ(g.Text(t + 3 + i, a + 2), QString());
        }
    }
    // Nothing in the gap column nor in the right half of the last pair.
    for (int r = 1; r < g.Randuri(); ++r) EXPECT_EQ(g.Text(r, 4), QString()) << r;
    for (int r = 41; r < g.Randuri(); ++r)
        for (int c = 5; c <= 7; ++c) EXPECT_EQ(g.Text(r, c), QString()) << r << ',' << c;
    // Slip 1 fills rows 1 to 6, so row 7 is the first one below it and must stay blank up to the
    // next pair at row 21.
    EXPECT_EQ(g.Text(7, 1), QString()); // below slip 1, before pair 2
}

// Three points make a slip of five rows. Slip 2 is checked because its publication has blank
// quantities, which shows that the lines do not depend on the cells having content, and because it
// stands in the right half.
TEST_F(FluturasiTest, ASlipIsRuledAsABoxBesideItsPointTitles)
{
    UmpleFoaie(foaie, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {1, 2, 3}, Randuri(2));
    ::Grid g;
    CreeazaFluturasi(g, Vedere(), 1);
    // Slip 2: rows 1 to 5, columns 5 to 7.
    const int s = ::Grid::LinieSubtire;
    for (int c = 5; c <= 7; ++c) {
        EXPECT_EQ(g.StilMargine(1, c, ::Grid::Sus), s) << c;
        EXPECT_EQ(g.StilMargine(2, c, ::Grid::Jos), s) << c;
    }
    EXPECT_EQ(g.StilMargine(1, 5, ::Grid::Stanga), s);
    EXPECT_EQ(g.StilMargine(2, 5, ::Grid::Stanga), s);
    // Beside the point titles there is no left line: the box around the quantities is closed by
    // the right line of column 5, checked in the loop below.
    EXPECT_EQ(g.StilMargine(3, 5, ::Grid::Stanga), 0);
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(g.StilMargine(r, 7, ::Grid::Dreapta), s) << r;
        EXPECT_EQ(g.StilMargine(r, 5, ::Grid::Dreapta), s) << r; // between the columns
        EXPECT_EQ(g.StilMargine(r, 6, ::Grid::Jos), s) << r;     // between the rows of the box
    }
    // The point titles stand without lines between them, and nothing below the slip.
    EXPECT_EQ(g.StilMargine(3, 5, ::Grid::Jos), 0);
    EXPECT_EQ(g.StilMargine(5, 5, ::Grid::Jos), 0);
}

// Mode 2 gives two pairs of slips whether the sheet has 0, 1 or 7 publications. Only the point
// titles come from the sheet, so it must still be filled first.
TEST_F(FluturasiTest, BlankSlipsAreFourWhateverTheSheetHoldsAndKeepTheirLabels)
{
    const QStringList titluri = {QStringLiteral("Nord"), QStringLiteral("Sud")};
    for (int n : {0, 1, 7}) {
        SCOPED_TRACE(n);
        UmpleFoaie(foaie, titluri, {1, 2}, Randuri(n));
        ::Grid g;
        ASSERT_EQ(CreeazaFluturasi(g, Vedere(), 2), 4);
        // The second pair starts at offset 20 and needs two heading rows and two point rows, hence
        // 24.
        EXPECT_EQ(g.Randuri() - 1, 20 + 4);
        for (auto [t, a] : {std::pair{0, 1}, {0, 5}, {20, 1}, {20, 5}}) {
            EXPECT_EQ(g.Text(t + 1, a), QStringLiteral("Data: "));
            EXPECT_EQ(g.TextVizibil(t + 1, a + 1), QStringLiteral("Total:  "));
            EXPECT_EQ(g.Text(t + 2, a), QString());
            EXPECT_EQ(g.Text(t + 2, a + 1), QStringLiteral("Nr. "));
            EXPECT_EQ(g.Text(t + 2, a + 2), QStringLiteral("Pr. "));
            EXPECT_EQ(g.Text(t + 3, a), QStringLiteral("  Nord"));
            EXPECT_EQ(g.Text(t + 4, a), QStringLiteral("  Sud"));
            // Trimmed because the quantity cell may hold its leading spaces even when there is no
            // number to write.
            EXPECT_EQ(g.Text(t + 3, a + 1).trimmed(), QString());
        }
    }
}

// A slip needs its points plus two heading rows, and the step between pairs is that height but at
// least 20. So 18 points still fit in 20, 19 need 21 and 30 need 32; with a fixed step the longer
// slips would be written over by the next pair.
TEST_F(FluturasiTest, SlipsOfALongRouteStandTheirOwnHeightApartSoPairsNeverOverlap)
{
    struct Caz {
        int puncte, pas;
    } cazuri[] = {{0, 20}, {4, 20}, {18, 20}, {19, 21}, {30, 32}};
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.puncte);
        EXPECT_EQ(PasPereche(c.puncte), c.pas);
        QStringList titluri;
        QList<qint64> chei;
        for (int i = 0; i < c.puncte; ++i) {
            titluri << QStringLiteral("T%1").arg(i + 1);
            chei << i + 1;
        }
        UmpleFoaie(foaie, titluri, chei, Randuri(3));
        ::Grid g;
        CreeazaFluturasi(g, Vedere(), 1);
        // Three publications make two pairs, so the last row is one step plus one slip height: for
        // 30 points 32 + 30 + 2 = 64.
        EXPECT_EQ(g.Randuri() - 1, c.pas + c.puncte + 2);
        // The last point of slip 1 and the date of slip 3 are both where they belong.
        if (c.puncte > 0) {
            // At 18 points the last title falls on row 20 and the date of slip 3 on row 21, the
            // tightest case without an overlap.
            EXPECT_EQ(g.Text(c.puncte + 2, 1), QStringLiteral("  T%1").arg(c.puncte));
        }
        EXPECT_EQ(g.Text(c.pas + 1, 1), QStringLiteral("Data: 5 Martie 2026"));
        EXPECT_EQ(g.Text(c.pas + 2, 1), QStringLiteral("Pub 3"));
    }
}

// Days and months are written without a leading zero, and the export name has no separators at
// all. An invalid QDate gives an empty text in all three forms, not a partial date.
TEST_F(FluturasiTest, DatesAndTheExportNameAsTheyArePrinted)
{
    struct Caz {
        QDate zi;
        const char *fluturas, *nota, *export_;
    } cazuri[] = {
        {QDate(2026, 3, 5), "5 Martie 2026", "5-3-2026", "5Martie2026"},
        {QDate(2007, 12, 31), "31 Decembrie 2007", "31-12-2007", "31Decembrie2007"},
        {QDate(2026, 1, 1), "1 Ianuarie 2026", "1-1-2026", "1Ianuarie2026"},
        {QDate(), "", "", ""},
    };
    for (const Caz &c : cazuri) {
        EXPECT_EQ(TextDataFluturas(c.zi), QLatin1String(c.fluturas));
        EXPECT_EQ(TextDataNota(c.zi), QLatin1String(c.nota));
        EXPECT_EQ(NumeExport(c.zi), QLatin1String(c.export_));
    }
}

// Spaces around the number and letters after it are ignored, so "3abc" is 3, but a fraction or an
// exponent is refused whole. This differs from ComenziComune::TiparestePagina, which rounds "2.6"
// to 3.
TEST_F(FluturasiTest, ATypedPageOrPositionIsAWholeNumberFromOneTo255)
{
    struct Caz {
        const char *raspuns;
        int numar; // 0: none
    } cazuri[] = {{"2", 2},  {" 3 ", 3}, {"3abc", 3}, {"255", 255}, {"1", 1},   {"0", 0},   {"", 0},
                  {"abc", 0}, {"2.5", 0}, {"256", 0},  {"-1", 0},    {"1e9", 0}, {"99999999999", 0}};
    for (const Caz &c : cazuri) {
        const auto n = NumarTastat(QString::fromLatin1(c.raspuns));
        // Zero can stand for "no number" in the table because 0 itself is refused, so value_or(0)
        // cannot hide an accepted value.
        EXPECT_EQ(n.value_or(0), c.numar) << c.raspuns;
    }
}

// --- Delivery notes --------------------------------------------------------------------

TEST_F(FluturasiTest, TenRowsWithFortyPerPageGiveTheChosenNoteThenTheNextOneFromRow53)
{
    t.bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire, Oras, CodFiscal) VALUES ('Difuzare SRL', 'Brasov', 'RO123')"));
    CinciPuncte();
    UmpleFoaie(foaie, PuncteCinci(), {21, 22, 23, 24, 25}, Randuri(10));
    ::Grid g;
    // Point 22 is the chosen one and 23 the next. The result tells that the sheet is short enough
    // for two notes on a page.
    const bool doua = CreeazaNoteLivrare(g, Vedere(), CitesteNote(t.bd(), 22, 23), kZi, 40);
    EXPECT_TRUE(doua);
    EXPECT_EQ(g.Coloane(), 14);
    // A note of ten lines takes 16 rows: three for the firm, the title, the column headings, ten
    // lines and the signature. The second note starts at offset 52, which gives 53 + 16 rows
    // counting row 0.
    ASSERT_EQ(g.Randuri(), 53 + 16);

    // Every note is written twice side by side, the right copy seven columns further on. Column 7
    // is the gap between them, so the grid has 14 columns counting column 0.
    for (int copie : {0, 7}) {
        SCOPED_TRACE(copie);
        for (int p : {0, 52}) {
            SCOPED_TRACE(p);
            EXPECT_EQ(g.Text(p + 1, 2 + copie), QStringLiteral("Difuzare SRL"));
            EXPECT_EQ(g.Text(p + 1, 4 + copie), QStringLiteral("Data:"));
            EXPECT_EQ(g.TextVizibil(p + 1, 5 + copie), QStringLiteral("5-3-2026"));
            EXPECT_EQ(g.DomeniuUnit(p + 1, 6 + copie).PrimaColoana, 5 + copie);
            EXPECT_EQ(g.Text(p + 2, 2 + copie), QStringLiteral("Brasov"));
            EXPECT_EQ(g.Text(p + 2, 4 + copie), QStringLiteral("Difuzor:"));
            EXPECT_EQ(g.TextVizibil(p + 2, 5 + copie), p == 0 ? QStringLiteral("Punct 2") : QStringLiteral("Punct 3"));
            EXPECT_EQ(g.Text(p + 3, 2 + copie), QStringLiteral("CF: RO123"));
            EXPECT_EQ(g.TextVizibil(p + 4, 2 + copie), QStringLiteral("NOTA DE LIVRARE"));
            EXPECT_EQ(g.DomeniuUnit(p + 4, 6 + copie).PrimaColoana, 2 + copie);
            EXPECT_EQ(g.AliniereCelula(p + 4, 2 + copie), ::Grid::CentruCentru);
            EXPECT_EQ(g.MarimeFont(p + 4, 2 + copie), 9);
            const QStringList titluri = {QStringLiteral("Nr"), QStringLiteral("Denumire"), QStringLiteral("Nr"),
                                         QStringLiteral("Pret"), QStringLiteral("Buc"), QStringLiteral("Conf. ")};
            for (int c = 1; c <= 6; ++c) {
                EXPECT_EQ(g.Text(p + 5, c + copie), titluri[c - 1]);
                EXPECT_EQ(g.StilMargine(p + 5, c + copie, ::Grid::Sus), ::Grid::LinieSubtire);
                EXPECT_EQ(g.StilMargine(p + 5, c + copie, ::Grid::Jos), ::Grid::LinieSubtire);
                EXPECT_EQ(g.StilMargine(p + 15, c + copie, ::Grid::Jos), ::Grid::LinieSubtire); // the last line
            }
            EXPECT_EQ(g.AliniereCelula(p + 5, 6 + copie), ::Grid::CentruCentru);
            for (int i = 0; i < 10; ++i) {
                const int r = p + 6 + i;
                EXPECT_EQ(g.Text(r, 1 + copie), QString::number(i + 1));
                EXPECT_EQ(g.Text(r, 2 + copie), QStringLiteral("Pub %1").arg(i + 1));
                EXPECT_EQ(g.Text(r, 3 + copie), QString::number(10 + i));
                EXPECT_EQ(g.Text(r, 4 + copie), QStringLiteral("2.50"));
                // Point 2 (index 1) gets 2 copies of every second row; "0" elsewhere.
                const QString buc = i % 2 == 0 ? (p == 0 ? QStringLiteral("2") : QStringLiteral("3")) : QStringLiteral("0");
                // A blank sheet cell becomes "0" on a note, unlike on a slip, where it stays
                // blank.
                EXPECT_EQ(g.Text(r, 5 + copie), buc);
                EXPECT_EQ(g.Text(r, 6 + copie), QString());
                EXPECT_EQ(g.StilMargine(r, 6 + copie, ::Grid::Jos), ::Grid::LinieSubtire);
                for (int c = 3; c <= 5; ++c) EXPECT_EQ(g.AliniereCelula(r, c + copie), ::Grid::DreaptaCentru);
            }
            EXPECT_EQ(g.Text(p + 16, 2 + copie), QStringLiteral("Stampila furnizor"));
            EXPECT_EQ(g.TextVizibil(p + 16, 4 + copie), QStringLiteral("Semnatura de primire"));
            EXPECT_EQ(g.DomeniuUnit(p + 16, 6 + copie).PrimaColoana, 4 + copie);
        }
    }
    // Rows 17 to 52 pad the first note up to the fixed start of the second and must hold no text.
    for (int r = 17; r <= 52; ++r)
        for (int c = 1; c < 14; ++c) EXPECT_EQ(g.Text(r, c), QString()) << r << ',' << c;
    // The gap between the copies stays empty.
    for (int r = 1; r < g.Randuri(); ++r) EXPECT_EQ(g.Text(r, 7), QString()) << r;
}

// A price is shown with at least two decimals, so 2.5 becomes "2.50", and further stored decimals
// are kept instead of rounded away.
TEST_F(FluturasiTest, ANotesPricesShowWithTheirStoredDecimals)
{
    // As the delivery note prints them: 10.3333 never "10.33", 0.104 never "0.10".
    CinciPuncte();
    std::vector<RandFoaie> randuri = Randuri(4);
    const char *preturi[][2] = {{"10.3333", "10.3333"}, {"0.104", "0.104"}, {"2.5", "2.50"}, {"4999.99", "4999.99"}};
    for (size_t i = 0; i < randuri.size(); ++i) randuri[i].Pret = QString::fromLatin1(preturi[i][0]);
    UmpleFoaie(foaie, PuncteCinci(), {21, 22, 23, 24, 25}, randuri);
    ::Grid g;
    CreeazaNoteLivrare(g, Vedere(), CitesteNote(t.bd(), 22, 23), kZi, 40);
    for (size_t i = 0; i < randuri.size(); ++i) EXPECT_EQ(g.Text(6 + int(i), 4), QString::fromLatin1(preturi[i][1]));
}

// The number of sheet rows is compared with the rows-per-page setting: 39 rows against 40 leave
// room for two notes, 40 do not. A result of true does not mean that a second note was written.
TEST_F(FluturasiTest, OneNoteOnlyWhenTheSheetIsLongOrTheChosenPointIsTheLast)
{
    CinciPuncte();
    struct Caz {
        int randuri;
        std::optional<qint64> urmator;
        bool doua;
        int randuriGrila;
    } cazuri[] = {
        {40, 23, false, 1 + 5 + 40 + 1}, // a full sheet: one note
        {39, std::nullopt, true, 53},     // the last point of a short sheet: padded to row 52
        {39, 23, true, 53 + 5 + 39 + 1},
        {0, 23, true, 53 + 6},            // no publication rows: headers and signature
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.randuri);
        UmpleFoaie(foaie, PuncteCinci(), {21, 22, 23, 24, 25}, Randuri(c.randuri));
        ::Grid g;
        EXPECT_EQ(CreeazaNoteLivrare(g, Vedere(), CitesteNote(t.bd(), 25, c.urmator), kZi, 40), c.doua);
        EXPECT_EQ(g.Randuri(), c.randuriGrila);
        // The signature follows the last line directly: row 6 for an empty sheet, row 46 for 40
        // publications.
        EXPECT_EQ(g.Text(c.randuri + 6, 2), QStringLiteral("Stampila furnizor"));
        if (c.randuri == 0) {
            EXPECT_EQ(g.StilMargine(5, 1, ::Grid::Jos), ::Grid::LinieSubtire);
        }
    }
    // The setting decides where the page is full.
    UmpleFoaie(foaie, PuncteCinci(), {21, 22, 23, 24, 25}, Randuri(10));
    ::Grid g;
    // Ten rows fill a page set to 10 and leave space on one set to 11, so the limit itself already
    // counts as full.
    EXPECT_FALSE(CreeazaNoteLivrare(g, Vedere(), CitesteNote(t.bd(), 21, 22), kZi, 10));
    EXPECT_TRUE(CreeazaNoteLivrare(g, Vedere(), CitesteNote(t.bd(), 21, 22), kZi, 11));
    // The second note's offset is the setting plus 12. With 11 it is 23, so its first row is 24,
    // just as 40 gives the offset 52 used elsewhere.
    EXPECT_EQ(g.Text(11 + 13, 4), QStringLiteral("Data:"));
}

// Rows whose key is 0 or empty are left out of the note, but the lines after them keep their place
// in the sheet: "Opt" is the fifth row and is numbered 5 although it is the third line printed.
TEST_F(FluturasiTest, LinesKeepTheirSheetPositionsAndAPointWithoutAColumnGetsZero)
{
    UmpleFoaie(foaie, {QStringLiteral("A"), QStringLiteral("B")}, {7, 300}, {
        {QStringLiteral("5"), QStringLiteral("Unu"), QStringLiteral("1"), QStringLiteral("1.5"), {QStringLiteral("4"), QStringLiteral("9")}},
        {QStringLiteral("6"), QStringLiteral("Doi"), QStringLiteral("2"), QStringLiteral("abc"), {QStringLiteral("0"), QStringLiteral("8")}},
        {QStringLiteral("0"), QStringLiteral("Zero"), QStringLiteral("3"), QStringLiteral("1"), {QStringLiteral("1"), QStringLiteral("1")}},
        {QString(), QStringLiteral("Gol"), QString(), QString(), {}},
        {QStringLiteral("8"), QStringLiteral("Opt"), QStringLiteral("4"), QStringLiteral("12.345"), {QString(), QStringLiteral("x")}},
    });
    EXPECT_EQ(ColoanaPunct(foaie, 7), 8);
    EXPECT_EQ(ColoanaPunct(foaie, 300), 9); // a key above 255 keeps its column
    // 300 - 256 is 44, the value 300 would become if a key were cut to one byte. It must not match
    // the column of 300; 0 means that no column carries the key.
    EXPECT_EQ(ColoanaPunct(foaie, 300 - 256), 0);
    EXPECT_EQ(ColoanaPunct(foaie, 99), 0);
    EXPECT_EQ(NrRanduriPublicatii(Vedere()), 3);

    // No DateFirma row and a point missing from PuncteLucru: their cells stay empty.
    struct Caz {
        // Blank and non-numeric quantities both print as "0", as does every line of point 99,
        // which has no column in the sheet.
        qint64 punct;
        QStringList bucati;
    } cazuri[] = {{7, {"4", "0", "0"}}, {300, {"9", "8", "0"}}, {99, {"0", "0", "0"}}};
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.punct);
        ::Grid g;
        CreeazaNoteLivrare(g, Vedere(), CitesteNote(t.bd(), c.punct, std::nullopt), kZi, 40);
        EXPECT_EQ(g.Text(1, 2), QString());
        EXPECT_EQ(g.Text(3, 2), QStringLiteral("CF: "));
        EXPECT_EQ(g.TextVizibil(2, 5), QString());
        const QStringList numere = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")};
        // A price that is not a number, here "abc", prints as "0.00", while 12.345 keeps its third
        // decimal.
        const QStringList preturi = {QStringLiteral("1.50"), QStringLiteral("0.00"), QStringLiteral("12.345")};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g.Text(6 + i, 1), numere[i]);
            EXPECT_EQ(g.Text(6 + i, 4), preturi[i]);
            EXPECT_EQ(g.Text(6 + i, 5), c.bucati[i]);
            // Column 12 is the quantity column of the right copy, 5 + 7.
            EXPECT_EQ(g.Text(6 + i, 12), c.bucati[i]);
        }
        EXPECT_EQ(g.Text(9, 2), QStringLiteral("Stampila furnizor"));
    }
}

// --- The window ---------------------------------------------------------------------------

TEST_F(FluturasiTest, SlipWindowShowsItsControlsAndTheToggleSwitchesToBlankSlips)
{
    // Five publications make three pairs, so the filled layout ends at row 40 + 4. The visibility
    // checks below need show(), since isVisible() is false for a control of a window that is not
    // shown.
    UmpleFoaie(foaie, {QStringLiteral("A"), QStringLiteral("B")}, {1, 2}, Randuri(5));
    frmFluturasi w(Vedere());
    w.Tip = 1;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Fluturasi"));
    EXPECT_EQ(w.RanduriFluturasi, 40);
    EXPECT_TRUE(w.chkOrientare->isChecked());
    EXPECT_EQ(w.chkOrientare->text(), QStringLiteral("Tipar Portret"));
    for (QWidget *x : std::initializer_list<QWidget *>{w.chkOrientare, w.cmdFlutur, w.cmdPrintPreview, w.cmdPrint, w.cmdPrintPag,
                                                       w.cmdExport, w.cmdClose})
        EXPECT_TRUE(x->isVisible()) << x->objectName().toStdString();
    for (QWidget *x : std::initializer_list<QWidget *>{w.cboPuncte, w.cmdOK, w.cmdTiparAll})
        EXPECT_FALSE(x->isVisible()) << x->objectName().toStdString();
    EXPECT_EQ(w.cmdClose->text(), QStringLiteral("Iesire din Fluturasi"));
    EXPECT_EQ(w.cmdPrintPag->text(), QStringLiteral("Pag"));
    EXPECT_EQ(w.Grid->Text(2, 1), QStringLiteral("Pub 1"));
    EXPECT_EQ(w.Grid->Randuri() - 1, 40 + 4);

    // The button alternates between modes 1 and 2 and lays the grid out again each time, so going
    // back restores the publication names and the longer grid.
    w.cmdFlutur->click();
    EXPECT_EQ(w.Tip, 2);
    EXPECT_EQ(w.Grid->Randuri() - 1, 20 + 4);
    EXPECT_EQ(w.Grid->Text(2, 1), QString());
    EXPECT_EQ(w.Grid->Text(3, 1), QStringLiteral("  A"));
    w.cmdFlutur->click();
    EXPECT_EQ(w.Tip, 1);
    EXPECT_EQ(w.Grid->Text(2, 1), QStringLiteral("Pub 1"));
    // The grid is only read.
    const QString inainte = w.Grid->Text(3, 2);
    // Simulated typing goes the way a user's input would, so the unchanged text shows that the
    // grid refuses edits. SetText would not prove that.
    w.Grid->SimuleazaScriere(3, 2, QStringLiteral("9"));
    EXPECT_EQ(w.Grid->Text(3, 2), inainte);

    // Tab follows the controls as they stand; Enter moves nothing (the slips have no
    // default button).
    const QStringList ordine = OrdinePeEcran(&w);
    // The expected order is taken from the positions on the screen, and one Tab fewer than there
    // are controls must visit each remaining one in turn.
    EXPECT_EQ(DrumCuTasta(&w, w.chkOrientare, int(ordine.size()) - 1, Qt::Key_Tab), ordine.mid(1));
    EXPECT_EQ(DrumCuTasta(&w, w.chkOrientare, 1, Qt::Key_Return), QStringList{QStringLiteral("chkOrientare")});
}

// Twenty publications make ten pairs, 20 rows apart, enough for at least two printed pages. That
// matters because the page prompt below asks for page 2.
TEST_F(FluturasiTest, PrintPageAndPreviewFollowThePageSetupOfTheMode)
{
    UmpleFoaie(foaie, {QStringLiteral("A"), QStringLiteral("B")}, {1, 2}, Randuri(20));
    frmFluturasi w(Vedere());
    w.Tip = 1;
    w.show();
    ASSERT_GE(w.Grid->Paginare().size(), 2);

    w.cmdPrint->click();
    ASSERT_EQ(tip.Lucrari.size(), 1u);
    EXPECT_EQ(tip.Lucrari[0].Mod, TiparireInregistrata::Directa);
    EXPECT_EQ(tip.Lucrari[0].Orientare, QPageLayout::Portrait);
    EXPECT_EQ(tip.Lucrari[0].Hartie.id(), QPageSize::A4);
    EXPECT_GE(tip.Lucrari[0].NrPagini, 2);
    EXPECT_EQ(tip.Lucrari[0].Pagini.size(), tip.Lucrari[0].NrPagini); // every page
    const SetarePaginaGrid &p = w.Grid->Pagina();
    EXPECT_EQ(p.MargineStanga, 1.5);
    EXPECT_EQ(p.MargineDreapta, 0);
    EXPECT_EQ(p.MargineSus, 2);
    EXPECT_EQ(p.MargineJos, 0);
    EXPECT_EQ(p.MargineAntet, 0);
    EXPECT_EQ(p.MargineSubsol, 0);

    // Unticked: landscape, the margins stay.
    w.chkOrientare->setChecked(false);
    w.cmdPrintPreview->click();
    ASSERT_EQ(tip.Lucrari.size(), 2u);
    EXPECT_EQ(tip.Lucrari[1].Mod, TiparireInregistrata::Previzualizare);
    EXPECT_EQ(tip.Lucrari[1].Zoom, 100);
    EXPECT_EQ(tip.Lucrari[1].Orientare, QPageLayout::Landscape);
    EXPECT_EQ(w.Grid->Pagina().MargineStanga, 1.5);

    // "Pag": 2 prints page 2 alone; 0, empty, text, a fraction and Cancel print nothing.
    d.RaspunsuriInput = {QStringLiteral("2")};
    w.cmdPrintPag->click();
    ASSERT_EQ(tip.Lucrari.size(), 3u);
    // The user counts pages from 1 and the recorded list from 0, so page 2 appears as index 1.
    EXPECT_EQ(tip.Lucrari[2].Pagini, QList<int>{1});
    EXPECT_EQ(d.Intrebari.back(), QStringLiteral("Scrieti numarul paginii pe care vreti sa o tipariti:"));
    // A null QString() is the scripted Cancel and differs from the empty text, which stands for OK
    // on an empty box. Neither may add a job, so the count stays at 3.
    for (const QString &r : {QStringLiteral("0"), QStringLiteral(""), QStringLiteral("doi"), QStringLiteral("1.5"), QString()}) {
        d.RaspunsuriInput = {r};
        w.cmdPrintPag->click();
    }
    EXPECT_EQ(tip.Lucrari.size(), 3u);
}

TEST_F(FluturasiTest, NotesWindowListsPointsOfKindsOneAndThreeAndBuildsOnOK)
{
    t.bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    CinciPuncte();
    t.bd().Execute(QStringLiteral("UPDATE PuncteLucru SET Tip = 3 WHERE PunctID = 24"));
    t.bd().Execute(QStringLiteral("UPDATE PuncteLucru SET Tip = 2 WHERE PunctID = 25")); // a depot: not listed
    // Moves "Punct 3" to the front, so the list runs 23, 21, 22, 24. With 25 excluded by its kind,
    // the test tells list order from key order and from the order of the sheet's columns.
    t.bd().Execute(QStringLiteral("UPDATE PuncteLucru SET Ordonare = 0 WHERE PunctID = 23"));
    UmpleFoaie(foaie, PuncteCinci(), {21, 22, 23, 24, 25}, Randuri(3));
    VedereDesfasurator v = Vedere();
    // Set a day later than the sheet's own date, so the checks can tell which of the two the notes
    // carry.
    v.DataDeTransmis = QDate(2026, 3, 6);
    frmFluturasi w(v);
    w.Tip = 3;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Note de livrare"));
    EXPECT_EQ(w.DataNote, QDate(2026, 3, 6));
    for (QWidget *x : std::initializer_list<QWidget *>{w.chkOrientare, w.cboPuncte, w.cmdOK, w.cmdPrintPreview, w.cmdPrint,
                                                       w.cmdTiparAll, w.cmdExport, w.cmdClose})
        EXPECT_TRUE(x->isVisible()) << x->objectName().toStdString();
    for (QWidget *x : std::initializer_list<QWidget *>{w.cmdFlutur, w.cmdPrintPag}) EXPECT_FALSE(x->isVisible());
    EXPECT_EQ(w.cmdClose->text(), QStringLiteral("Iesire din Note de Livrare"));
    EXPECT_EQ(w.cmdTiparAll->text(), QStringLiteral("Tipar Tot"));
    ASSERT_EQ(w.cboPuncte->count(), 4);
    EXPECT_EQ(w.cboPuncte->itemText(0), QStringLiteral("Punct 3"));
    EXPECT_EQ(w.cboPuncte->itemData(3).toLongLong(), 24);
    // The first listed point's note, the second one's below it, dated DataDeTransmis.
    EXPECT_TRUE(w.DouaNote);
    EXPECT_EQ(w.Grid->TextVizibil(2, 5), QStringLiteral("Punct 3"));
    // The second note is offset by 52 rows, so its point name is in row 52 + 2.
    EXPECT_EQ(w.Grid->TextVizibil(54, 5), QStringLiteral("Punct 1"));
    EXPECT_EQ(w.Grid->TextVizibil(1, 5), QStringLiteral("6-3-2026"));
    const SetarePaginaGrid &p = w.Grid->Pagina();
    EXPECT_EQ(p.MargineStanga, 2);
    EXPECT_DOUBLE_EQ(p.MargineDreapta, 0.2);
    EXPECT_EQ(p.MargineSus, 0.5);
    EXPECT_EQ(p.MargineJos, 0.5);

    // Choosing builds nothing until OK; the last point has no second note.
    w.cboPuncte->setCurrentIndex(3);
    EXPECT_EQ(w.Grid->TextVizibil(2, 5), QStringLiteral("Punct 3"));
    w.cmdOK->click();
    EXPECT_EQ(w.Grid->TextVizibil(2, 5), QStringLiteral("Punct 4"));
    // Punct 4 is the last in the list, so no second note follows and the short sheet is only
    // padded to 53 rows.
    EXPECT_EQ(w.Grid->Randuri(), 53);
    // The wait cursor must be released as often as it was set, which brings its level back to 0
    // once the notes are built.
    EXPECT_EQ(d.NivelClepsidra, 0);

    // Tab follows the controls as they stand in this mode; Enter in the point list
    // builds the chosen point's notes ("&OK", the default button) and the list keeps the focus.
    const QStringList ordine = OrdinePeEcran(&w);
    EXPECT_EQ(ordine.mid(0, 3), (QStringList{QStringLiteral("chkOrientare"), QStringLiteral("cboPuncte"), QStringLiteral("cmdOK")}));
    EXPECT_EQ(DrumCuTasta(&w, w.chkOrientare, int(ordine.size()) - 1, Qt::Key_Tab), ordine.mid(1));
    int apasari = 0;
    QObject::connect(w.cmdOK, &QPushButton::clicked, &w, [&apasari] { ++apasari; });
    EXPECT_EQ(DrumCuTasta(&w, w.cboPuncte, 1, Qt::Key_Return), QStringList{QStringLiteral("cboPuncte")});
    EXPECT_EQ(apasari, 1);
}

// On a short sheet a page carries the notes of two neighbouring points, so printing advances by
// two: from 3 it prints 23 with 24, then 25. A full sheet holds one note per page and advances by
// one. A start beyond the list, 0, an empty answer and Cancel print nothing.
TEST_F(FluturasiTest, PrintAllFromThreeSkipsThePointWhoseNoteSharedThePage)
{
    CinciPuncte();
    struct Caz {
        int randuri;
        const char *raspuns;
        std::vector<int> tiparite; // second-note or single-note point per printed grid
    } cazuri[] = {
        {10, "3", {23, 25}},           // items 3 and 4 on one page, then item 5
        {40, "3", {23, 24, 25}},       // a full sheet: one page each
        {10, "1", {21, 23, 25}},
        {10, "5", {25}},
        {10, "6", {}},                 // beyond the last item
        {10, "0", {}},
        {10, "", {}},
        {10, nullptr, {}},             // Cancel
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(std::string(c.raspuns ? c.raspuns : "Cancel") + " / " + std::to_string(c.randuri));
        UmpleFoaie(foaie, PuncteCinci(), {21, 22, 23, 24, 25}, Randuri(c.randuri));
        frmFluturasi w(Vedere());
        w.Tip = 3;
        // Incarca fills the list and the grid without showing the window, which is enough because
        // the buttons are clicked from code.
        w.Incarca();
        tip.Lucrari.clear();
        d.Intrebari.clear();
        // Each printed grid is read as it goes out: the point of its first note.
        std::vector<int> vazute;
        // Cuts "Punct " from the name at the top of the page and adds 20, so "Punct 3" becomes key
        // 23.
        tip.Inainte = [&] { vazute.push_back(20 + w.Grid->TextVizibil(2, 5).mid(6).toInt()); };
        d.RaspunsuriInput = {c.raspuns ? QString::fromLatin1(c.raspuns) : QString()};
        w.cmdTiparAll->click();
        // The callback refers to w and vazute, which end with this pass of the loop while tip
        // lives on, so it has to be cleared before they go.
        tip.Inainte = nullptr;
        EXPECT_EQ(vazute, c.tiparite);
        ASSERT_EQ(d.Intrebari.size(), 1);
        EXPECT_EQ(d.Intrebari[0], QStringLiteral("Incep tiparire cu Numar Punct:"));
    }
}

// The sheet has point columns but PuncteLucru is empty, so the list has no items. OK and print-all
// must then return quietly: the grid keeps its single row, and the starting point is not even
// asked for.
TEST_F(FluturasiTest, WithoutListedPointsTheNotesStayEmptyAndNothingPrintsAll)
{
    UmpleFoaie(foaie, PuncteCinci(), {21, 22, 23, 24, 25}, Randuri(3));
    frmFluturasi w(Vedere());
    w.Tip = 3;
    w.show();
    EXPECT_EQ(w.cboPuncte->count(), 0);
    EXPECT_EQ(w.Grid->Randuri(), 1);
    EXPECT_EQ(w.Grid->Coloane(), 14);
    w.cmdOK->click();
    w.cmdTiparAll->click();
    EXPECT_EQ(w.Grid->Randuri(), 1);
    EXPECT_TRUE(d.Intrebari.isEmpty());
    EXPECT_TRUE(tip.Lucrari.empty());
    EXPECT_TRUE(d.Mesaje.empty());
}

// Slips and notes propose the same name, built from the sheet's date. No file is chosen in the
// loop, so only the proposal is looked at; the last part scripts a path and expects the workbook
// on disk.
TEST_F(FluturasiTest, ExportProposesTheSheetDateInTheHomeFolder)
{
    AcasaTest acasa;
    UmpleFoaie(foaie, {QStringLiteral("A")}, {1}, Randuri(2));
    for (quint8 mod : {quint8(1), quint8(3)}) {
        frmFluturasi w(Vedere());
        w.Tip = mod;
        w.Incarca();
        d.CereriSalvare.clear();
        w.cmdExport->click();
        ASSERT_EQ(d.CereriSalvare.size(), 1u);
        EXPECT_EQ(d.CereriSalvare[0].NumeFisier, QStringLiteral("5Martie2026.xlsx"));
        // Both sides go through canonicalPath, since a temporary folder may be reached through a
        // symbolic link and the plain strings could then differ.
        EXPECT_EQ(QDir(d.CereriSalvare[0].Dosar).canonicalPath(), QDir(acasa.Cale()).canonicalPath());
    }
    // A chosen name writes the workbook.
    frmFluturasi w(Vedere());
    w.Incarca();
    const QString cale = QDir(acasa.Cale()).filePath(QStringLiteral("5Martie2026.xlsx"));
    d.FisiereSalvate = {cale};
    w.cmdExport->click();
    EXPECT_TRUE(QFileInfo::exists(cale));
}

// The grid is the window's width less 100 twips and its height less 1000 twips, converted to
// pixels. While minimized, a resize must not reach it, or it would be laid out for the smaller 300
// by 200 size.
TEST_F(FluturasiTest, TheGridTakesTheWindowLessItsMarginsUnlessMinimized)
{
    UmpleFoaie(foaie, {QStringLiteral("A")}, {1}, Randuri(2));
    frmFluturasi w(Vedere());
    w.show();
    w.resize(900, 600);
    // Pending events are delivered first, so that the grid's size is read after the resize has
    // been handled.
    QApplication::processEvents();
    EXPECT_EQ(w.Grid->x(), 0);
    EXPECT_EQ(w.Grid->width(), 900 - TwipsLaPixeli(100));
    EXPECT_EQ(w.Grid->height(), 600 - TwipsLaPixeli(1000));
    EXPECT_GE(w.Grid->y(), w.picSus->geometry().bottom());
    // Minimized, the grid keeps its size.
    w.setWindowState(Qt::WindowMinimized);
    w.resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(w.Grid->width(), 900 - TwipsLaPixeli(100));
    EXPECT_EQ(w.Grid->height(), 600 - TwipsLaPixeli(1000));
}

// --- The sheet's commands -----------------------------------------------------------------

TEST_F(FluturasiTest, TheSheetOpensTheSlipsAndTheNotesOverItsOwnGrid)
{
    t.bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    t.bd().Execute(QStringLiteral("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Nord', 1)"));
    t.bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                                  "VALUES (31, 'PA', 'Punct A', 1, 1, 1), (32, 'PB', 'Punct B', 1, 2, 1)"));
    t.bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (1, 'Gazeta', 5)"));
    t.bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (1, 'R1', ?, 1)"), {kZi});
    t.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Pret, TVA, "
                                  "CantitateSuma, Data) VALUES (1, 1, 1, 123, '', ?, 5, 10, ?)"),
                   {QVariant::fromValue(Currency::FromDouble(2.5)), kZi});
    FereastraPrincipalaSimpla f;
    f.Creare = 1;
    f.Traseu = 1;
    f.ReceptieID = 1;
    frmDesfasurator sheet;
    sheet.Principala = &f;
    ASSERT_TRUE(sheet.Incarca());
    const int r = sheet.TopCell;
    ASSERT_EQ(sheet.Grid->Text(r, 2), QStringLiteral("Gazeta"));
    // Typed only into the grid, for the second point. Both windows must show this 4 although it
    // has not been saved, which proves that they read the sheet's grid and not the database.
    sheet.Grid->SetText(r, sheet.LeftCell + 1, QStringLiteral("4"));

    ASSERT_TRUE(sheet.cmdListFlutur->isEnabled());
    bool vazut = false;
    // Queued before the click because the window is modal and click() returns only after it
    // closes. The flag vazut is needed as well: if no window opened, the checks inside would be
    // skipped without a failure.
    d.ActiuniModale.push_back([&](QDialog &x) {
        auto *w = qobject_cast<frmFluturasi *>(&x);
        ASSERT_NE(w, nullptr);
        vazut = true;
        EXPECT_EQ(w->Tip, 1);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Fluturasi"));
        EXPECT_TRUE(w->isMaximized());
        EXPECT_EQ(w->Grid->Text(1, 1), QStringLiteral("Data: 5 Martie 2026"));
        EXPECT_EQ(w->Grid->Text(2, 1), QStringLiteral("Gazeta"));
        EXPECT_EQ(w->Grid->TextVizibil(1, 2), QStringLiteral("Total:  4"));
        // Row 3 is point A and row 4 point B, so the typed 4 appears on the second point line with
        // its two leading spaces.
        EXPECT_EQ(w->Grid->Text(4, 2), QStringLiteral("  4"));
    });
    sheet.cmdListFlutur->click();
    EXPECT_TRUE(vazut);

    // "Note Livrare" hands over the sheet's date first.
    sheet.DataDeTransmis = QDate(2020, 1, 1);
    ASSERT_TRUE(sheet.cmdNL->isEnabled());
    vazut = false;
    d.ActiuniModale.push_back([&](QDialog &x) {
        auto *w = qobject_cast<frmFluturasi *>(&x);
        ASSERT_NE(w, nullptr);
        vazut = true;
        EXPECT_EQ(w->Tip, 3);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Note de livrare"));
        EXPECT_EQ(w->DataNote, kZi);
        EXPECT_EQ(w->Grid->TextVizibil(1, 5), QStringLiteral("5-3-2026"));
        EXPECT_EQ(w->Grid->TextVizibil(2, 5), QStringLiteral("Punct A"));
        EXPECT_EQ(w->Grid->Text(6, 5), QStringLiteral("0"));
        EXPECT_EQ(w->Grid->TextVizibil(54, 5), QStringLiteral("Punct B"));
        // The first publication line of the second note is row 52 + 6. Point A has no quantity and
        // shows "0" in row 6 of the first note.
        EXPECT_EQ(w->Grid->Text(58, 5), QStringLiteral("4"));
    });
    sheet.cmdNL->click();
    EXPECT_TRUE(vazut);
    EXPECT_EQ(sheet.DataDeTransmis, kZi);
    // Nothing was written and the sheet keeps its edit.
    EXPECT_EQ(sheet.Grid->Text(r, sheet.LeftCell + 1), QStringLiteral("4"));
    // Opening either window must not save the sheet, so the typed quantity has produced no row
    // here.
    EXPECT_EQ(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie")).toInt(), 0);
}


TEST_F(FluturasiTest, APrintedNoteShowsEveryNameWholeWithBothCopiesOnTheSheet)
{
    t.bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire, Oras, CodFiscal) VALUES (?, 'Brasov', 'RO123')"), {NumeLungFirma()});
    CinciPuncte();
    const QString punct = QStringLiteral("Chioscul de Ziare si Reviste din Gara de Nord, Peronul Trei");
    // Both points get the same long name, so it occurs once per copy in two notes of two copies,
    // four times in all, like every publication name.
    t.bd().Execute(QStringLiteral("UPDATE PuncteLucru SET DenPunct = ? WHERE PunctID IN (22, 23)"), {punct});
    const QStringList nume = NumeLungiPublicatii();
    std::vector<RandFoaie> randuri = Randuri(6);
    for (int i = 0; i < 6; ++i) randuri[size_t(i)].Nume = nume[i];
    UmpleFoaie(foaie, PuncteCinci(), {21, 22, 23, 24, 25}, randuri);
    ::Grid g;
    VedereDesfasurator v = Vedere();
    const QDate zi(2026, 12, 12);
    ASSERT_TRUE(CreeazaNoteLivrare(g, v, CitesteNote(t.bd(), 22, 23), zi, 40));
    SetarePagina(g, true, true);
    // Switched off in the fixture, page drawing is needed here because the checks read the texts
    // and widths as drawn on paper. The recording is attached before Tipareste so that it catches
    // the job.
    tip.DeseneazaImagini = true;
    std::vector<LucrareDesenata> lucrari;
    InregistreazaTexte(tip, lucrari);
    ASSERT_TRUE(g.Tipareste());
    // Setting ZARN_CAPTURI to a folder keeps the drawn pages as nota1.png and so on, for looking
    // at by eye; the checks do not depend on it.
    if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
        for (size_t i = 0; i < tip.Lucrari.back().Imagini.size(); ++i)
            tip.Lucrari.back().Imagini[i].save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/nota%1.png").arg(i + 1));
    ASSERT_EQ(lucrari.size(), 1u);
    const LucrareDesenata &l = lucrari[0];
    // Two notes of six lines: one sheet, both copies on its width.
    EXPECT_EQ(l.Pagini.size(), 1u);
    QString afara;
    EXPECT_TRUE(l.PeLatimeaHartiei(&afara)) << afara.toStdString();
    // simplified() turns every run of white space, line breaks included, into one space, so a name
    // wrapped over several lines in its cell can still be found whole.
    const QString text = l.Text(0).simplified();
    // Every name whole in each of the four copies; the date whole.
    for (const QString &n : nume + QStringList{NumeLungFirma(), punct})
        EXPECT_EQ(text.count(n), 4) << n.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("12-12-2026")), 4);
    EXPECT_EQ(text.count(QStringLiteral("Semnatura de primire")), 4);
    EXPECT_EQ(text.count(QStringLiteral("Difuzor:")), 4);
    // Every line of a name within its column on paper: wrapped, not cut by the cell.
    EXPECT_LE(LatimeMaximaBucati(l, nume), g.LatimeColoana(2) * g.ScaraTiparire());
}

} // namespace

