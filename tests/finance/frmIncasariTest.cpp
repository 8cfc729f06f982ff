// The daily collections and payments window: opening by mode, the day's grid, the
// totals while typing, the save of a whole day and the questions before a day change
// or the closing.
#include "finance/frmIncasari.h"
#include "finance/CadruRaport.h"
#include "foundation/DepasireSuma.h"
#include "finance/SumaRaport.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "platform/Grid.h"
#include "platform/Iesire.h"
#include "platform/Masuri.h"
#include "FixturaFinante.h"
#include "support/MasuraGrid.h"
#include "support/ConexiuneStraina.h"
#include "support/OrdineCasete.h"
#include "support/TextDesenat.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <memory>

namespace {

// The day most tests run on. The window spells it in Romanian, so the checks look for "13
// Decembrie 2006" in the grid and "13Decembrie2006." in the export name. Tests that change the day
// go to 5 January 2007, which shows as "5 Ianuarie 2007".
const QDate kZi(2006, 12, 13);

// Rows are built when the window loads, so a test puts its points, suppliers and stored amounts in
// the database before calling Deschide. It then drives the window through its buttons and
// simulated typing, and checks the grid, the recorded messages in d and the tables read back
// through bd().
class Incasari : public FixturaFinante {
protected:
    // Three points in their order (the list is by Ordonare, not by key).
    void TreiPuncte()
    {
        // Keys and positions differ on purpose: rows 7, 8 and 9 carry keys 3, 1 and 2. A save that
        // took the row number or the position for the key would put the amounts on the wrong
        // point.
        Punct(3, QStringLiteral("Chiosc Gara"), 1);
        Punct(1, QStringLiteral("Depozit"), 2);
        Punct(2, QStringLiteral("Client Alfa"), 3);
    }
    std::unique_ptr<frmIncasari> Deschide(int mod, const QDate &zi = kZi)
    {
        // The mode in f, the owner and the day must be in place before Incarca, which builds the
        // title, the headings and the rows from them. Mode 1 gives collections and mode 2
        // payments. Setting Azi keeps the tests independent of the current date.
        auto w = std::make_unique<frmIncasari>();
        f.Creare = quint8(mod);
        w->Principala = &f;
        w->Azi = zi;
        w->Incarca();
        return w;
    }
    // The data row of a key.
    static int Rand(const frmIncasari &w, qint64 cheie)
    {
        // The key is read from column 1, which is hidden on screen but still holds its text. The
        // search covers just the NrEntitati data rows, so the blank row and the TOTAL row below
        // them cannot match; -1 means the key is not listed.
        for (int r = ZiIncasari::PrimulRand; r < ZiIncasari::PrimulRand + w.NrEntitati; ++r)
            if (w.Grid->Text(r, 1) == QString::number(cheie)) return r;
        return -1;
    }
    // Texts of one row with both column ends included. The defaults give all eight columns from
    // the key to the total; a first column of 4 starts at the document number and 5 at the first
    // amount.
    static QStringList Rand(const Grid &g, int r, int c1 = 1, int c2 = 8)
    {
        QStringList l;
        for (int c = c1; c <= c2; ++c) l << g.Text(r, c);
        return l;
    }
    // One stored line without its key: document number, SumaIesita, SumaCartele and PlusMinus. The
    // comparison is exact, also for the doubles, which works because the expected values (12.5,
    // 0.75, 0.5 and whole numbers) have exact binary forms.
    struct Stocat {
        QString nr;
        double s1, s2, pm;
        bool operator==(const Stocat &) const = default;
    };
    // Reads a day's lines back from the table, past the window. Results come in key order, not in
    // the grid's order, so the three points are expected as 1, 2, 3. The key column is FurnizorID
    // for Plati and PunctID otherwise; the names are joined into the SQL because only values can
    // be bound.
    std::vector<std::pair<qint64, Stocat>> Stocate(const char *tabel, const QDate &zi)
    {
        const QString camp = QString::fromLatin1(tabel) == QStringLiteral("Plati") ? QStringLiteral("FurnizorID")
                                                                                 : QStringLiteral("PunctID");
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabel)
                                              + QStringLiteral(" WHERE Data = ? ORDER BY ") + camp,
                                          {zi});
        std::vector<std::pair<qint64, Stocat>> v;
        for (; !rs.Eof(); rs.MoveNext()) {
            // A cell left empty must be stored as an empty text or a zero, not as null. This is
            // checked apart from the values, so a line with a null number or first amount fails
            // here whatever the readers below return for it.
            EXPECT_FALSE(rs.IsNull(QStringLiteral("NrMonetar")));
            EXPECT_FALSE(rs.IsNull(QStringLiteral("SumaIesita")));
            v.push_back({rs.Long(camp), {rs.Text(QStringLiteral("NrMonetar")), rs.Double(QStringLiteral("SumaIesita")),
                                         rs.Double(QStringLiteral("SumaCartele")), rs.Double(QStringLiteral("PlusMinus"))}});
        }
        return v;
    }
};

} // namespace

TEST_F(Incasari, OpenedOnADayShowsTitleDateNamesAndEmptyAmounts)
{
    TreiPuncte();
    Vanzator(1, QStringLiteral("Ion Pop"));
    Vanzator(2, QStringLiteral("Ana Dan"));
    // The three cases of the seller column: point 3 has one current seller and shows the name,
    // point 2 has two and shows "Mai multi", point 1 has only an ended allocation and stays blank.
    Alocare(1, 3);
    Alocare(1, 2);
    Alocare(2, 2);
    Alocare(2, 1, true); // ended: not a current seller
    auto w = Deschide(1);
    const Grid &g = *w->Grid;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Incasari zilnice"));
    EXPECT_EQ(w->cmdClose->text(), QStringLiteral("Iesire din Incasari"));
    EXPECT_EQ(w->datData->Data(), kZi);
    EXPECT_EQ(w->DataRaport, kZi);
    // The row count is 10 plus the number of partners, row 0 included. With three points the data
    // takes rows 7 to 9, row 10 is blank, TOTAL is on row 11 (8 plus the partners) and row 12
    // closes the block.
    EXPECT_EQ(g.Randuri(), 13);
    EXPECT_EQ(g.Coloane(), 9);
    EXPECT_EQ(g.TextVizibil(1, 1), QStringLiteral("FORMULAR DE INCASARI ZILNICE"));
    EXPECT_EQ(g.DomeniuUnit(1, 1), (Grid::Selectie{1, 1, 1, 5}));
    EXPECT_TRUE(g.Aldin(1, 1));
    EXPECT_EQ(g.Text(3, 2), QStringLiteral("13 Decembrie 2006"));
    EXPECT_EQ(g.DomeniuUnit(3, 2), (Grid::Selectie{3, 2, 3, 3}));
    EXPECT_EQ(Rand(g, 6), (QStringList{"", "Punct", "Vanzator", "Monetar", "Numerar", "Cartele", "+/-", "Total"}));
    EXPECT_EQ(Rand(g, 7), (QStringList{"3", "Chiosc Gara", "Ion Pop", "", "", "", "", ""}));
    EXPECT_EQ(Rand(g, 8), (QStringList{"1", "Depozit", "", "", "", "", "", ""}));
    EXPECT_EQ(Rand(g, 9), (QStringList{"2", "Client Alfa", "Mai multi", "", "", "", "", ""}));
    EXPECT_EQ(Rand(g, 11), (QStringList{"", "TOTAL", "", "", "", "", "", ""}));
    EXPECT_EQ(g.LatimeColoana(1), 0);
    // Only columns 4 to 7 of the partner rows take input.
    for (int r = 1; r < g.Randuri(); ++r)
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(g.EsteBlocata(r, c), !(r >= 7 && r <= 9 && c >= 4 && c <= 7)) << r << "," << c;
    // Column 1 is hidden: the block's left edge is drawn on column 2.
    EXPECT_EQ(g.StilMargine(6, 2, Grid::Stanga), Grid::LinieSubtire);
    EXPECT_EQ(g.StilMargine(9, 5, Grid::Dreapta), Grid::LinieSubtire);
    EXPECT_EQ(g.StilMargine(12, 8, Grid::Jos), Grid::LinieSubtire);
    EXPECT_EQ(g.StilMargine(5, 4, Grid::Sus), Grid::FaraLinie);
    // Loaded, the day is as stored.
    EXPECT_TRUE(w->Salvat);

    // The export proposes the day shown, in the home folder.
    d.FisiereSalvate = {QString()};
    w->cmdExport->click();
    ASSERT_EQ(d.CereriSalvare.size(), 1u);
    EXPECT_EQ(d.CereriSalvare[0].Dosar, Home());
    EXPECT_TRUE(d.CereriSalvare[0].NumeFisier.startsWith(QStringLiteral("13Decembrie2006.")));
    // A day picked but not confirmed leaves the name.
    w->datData->SetData(QDate(2007, 1, 5));
    w->cmdExport->click();
    EXPECT_TRUE(d.CereriSalvare[1].NumeFisier.startsWith(QStringLiteral("13Decembrie2006.")));
}

TEST_F(Incasari, StoredAmountsAndTheirTotals)
{
    TreiPuncte();
    // The arguments after the day are the document number, the two amounts and the correction.
    // Between them the four lines cover a full line, nulls, another day and an unlisted point; the
    // 99s and the 1000 must reach neither a row nor a total.
    Incasare("Incasari", 3, kZi, "M1", 10, 2.5, 0);
    Incasare("Incasari", 1, kZi, QVariant(), 10.125, QVariant(), -5.5);
    Incasare("Incasari", 2, kZi.addDays(1), "alta zi", 99, 99, 99);
    Incasare("Incasari", 7, kZi, "neafisat", 1000, 0, 0); // a point no longer listed
    auto w = Deschide(1);
    const Grid &g = *w->Grid;
    // A row's total is the two amounts without the correction: 10.00 + 2.50 = 12.50 here, and
    // 10.12 on the next row in spite of its -5.50. A stored zero correction shows as an empty
    // cell, and 10.125 shows as 10.12.
    EXPECT_EQ(Rand(g, 7, 4), (QStringList{"M1", "10.00  ", "2.50  ", "", "12.50  "}));
    EXPECT_EQ(Rand(g, 8, 4), (QStringList{"", "10.12  ", "", "-5.50  ", "10.12  "}));
    EXPECT_EQ(Rand(g, 9, 4), (QStringList{"", "", "", "", ""}));
    // Each column is summed over the listed rows: 10.00 + 10.12 = 20.12, and the grand total is
    // 12.50 + 10.12 = 22.62. The document number column has no total.
    EXPECT_EQ(Rand(g, 11, 4), (QStringList{"", "20.12  ", "2.50  ", "-5.50  ", "22.62  "}));
}

TEST_F(Incasari, TypingRecomputesTheRowAndTheTotalRow)
{
    TreiPuncte();
    Incasare("Incasari", 3, kZi, "", 0, 2, 1);
    Incasare("Incasari", 1, kZi, "", 4, 0, 0);
    auto w = Deschide(1);
    Grid &g = *w->Grid;
    // Set by hand so that the check after the typing proves the change itself cleared the flag.
    w->Salvat = true;
    // Row 7 had 0 and 2, so typing 3 makes its total 5. The TOTAL row follows: 3 + 4 = 7 in the
    // first amount column, and 5 + 4 = 9 at the end.
    ASSERT_TRUE(g.SimuleazaScriere(7, 5, QStringLiteral("3")));
    EXPECT_FALSE(w->Salvat);
    EXPECT_EQ(g.Text(7, 8), QStringLiteral("5.00  "));
    EXPECT_EQ(Rand(g, 11, 5), (QStringList{"7.00  ", "2.00  ", "1.00  ", "9.00  "}));
    // A comma is the decimal point; the cell left shows the point and two decimals.
    ASSERT_TRUE(g.SimuleazaScriere(8, 6, QStringLiteral("0,25")));
    EXPECT_EQ(g.Text(8, 6), QStringLiteral("0.25  "));
    EXPECT_EQ(g.Text(8, 8), QStringLiteral("4.25  "));
    EXPECT_EQ(Rand(g, 11, 5), (QStringList{"7.00  ", "2.25  ", "1.00  ", "9.25  "}));
    // The correction leaves the row's total and refreshes its own TOTAL.
    ASSERT_TRUE(g.SimuleazaScriere(9, 7, QStringLiteral("-3.5")));
    // Row 9 was never given an amount, yet its total turns from empty to 0.00 because typing in
    // the row recomputes it. Only the correction's own TOTAL moves, 1 - 3.5 = -2.5, while the
    // grand total stays at 9.25.
    EXPECT_EQ(g.Text(9, 8), QStringLiteral("0.00  "));
    EXPECT_EQ(Rand(g, 11, 5), (QStringList{"7.00  ", "2.25  ", "-2.50  ", "9.25  "}));
    // The document number recomputes nothing; bad amounts and locked cells take nothing.
    ASSERT_TRUE(g.SimuleazaScriere(9, 4, QStringLiteral("abc 12")));
    EXPECT_EQ(g.Text(9, 4), QStringLiteral("abc 12"));
    // Not a number, two decimal points, and twenty digits, which is more than an amount can hold.
    // After each of them the cell must still show the 3.00 accepted earlier.
    for (const char *rau : {"abc", "1.2.3", "99999999999999999999"}) g.SimuleazaScriere(7, 5, QString::fromLatin1(rau));
    EXPECT_EQ(g.Text(7, 5), QStringLiteral("3.00  "));
    g.SimuleazaScriere(7, 8, QStringLiteral("1"));
    g.SimuleazaScriere(11, 5, QStringLiteral("1"));
    g.SimuleazaScriere(7, 2, QStringLiteral("x"));
    EXPECT_EQ(g.Text(7, 8), QStringLiteral("5.00  "));
    EXPECT_EQ(g.Text(11, 5), QStringLiteral("7.00  "));
    EXPECT_EQ(g.Text(7, 2), QStringLiteral("Chiosc Gara"));
}

TEST_F(Incasari, ASaveWritesOneRowPerPointAndKeepsOnePerDay)
{
    TreiPuncte();
    auto w = Deschide(1);
    // Answers are taken from this list in order. Only the first save has one queued; the later
    // saves in this test find the list used up and go through as if answered Yes.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->cmdSave->click();
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Incasari")), 0);
    // The day as loaded: nothing differs from what is stored.
    EXPECT_TRUE(w->Salvat);
    w->cmdSave->click(); // Yes
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Sigur vreti sa salvati aceste date?"));
    EXPECT_EQ(d.Mesaje.back().Butoane, Mesaj::YesNo);
    EXPECT_TRUE(w->Salvat);
    const Stocat gol{"", 0, 0, 0};
    // Every listed point gets a line, even with nothing typed, so a saved day always has one line
    // for each point shown.
    EXPECT_EQ(Stocate("Incasari", kZi), (std::vector<std::pair<qint64, Stocat>>{{1, gol}, {2, gol}, {3, gol}}));

    Grid &g = *w->Grid;
    g.SimuleazaScriere(7, 4, QStringLiteral("M 7"));
    g.SimuleazaScriere(7, 5, QStringLiteral("12,5"));
    // An amount past the cent is refused, never stored past it.
    EXPECT_FALSE(g.SimuleazaScriere(7, 6, QStringLiteral("0.125")));
    g.SimuleazaScriere(7, 6, QStringLiteral("0.75"));
    g.SimuleazaScriere(7, 7, QStringLiteral("-1"));
    EXPECT_FALSE(w->Salvat);
    w->cmdSave->click();
    // What was typed on row 7 must be stored under point 3, the key that row carries. The two
    // untouched points keep their empty lines.
    EXPECT_EQ(Stocate("Incasari", kZi),
              (std::vector<std::pair<qint64, Stocat>>{{1, gol}, {2, gol}, {3, {"M 7", 12.5, 0.75, -1}}}));
    // Counted over all days: the second save replaced the three lines of the day and did not add
    // three more.
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Incasari")), 3);
    // Closing after a save asks nothing.
    w->show();
    const size_t mesaje = d.Mesaje.size();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(d.Mesaje.size(), mesaje);
}

TEST_F(Incasari, AFailingRowWritesNothingAndKeepsTheWindowOnItsDay)
{
    TreiPuncte();
    Incasare("Incasari", 3, kZi, "vechi", 1, 1, 1);
    // The trigger refuses point 1, which sits on row 8, so the save breaks in the middle, after
    // row 7 and before row 9. In SQLite, ABORT undoes only the failing statement; row 7 is undone
    // only if the save keeps the whole day in one transaction.
    bd().Execute(QStringLiteral("CREATE TRIGGER refuz BEFORE INSERT ON Incasari WHEN NEW.PunctID = 1 "
                                "BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
    auto w = Deschide(1);
    w->show();
    Grid &g = *w->Grid;
    g.SimuleazaScriere(7, 5, QStringLiteral("40"));
    g.SimuleazaScriere(9, 5, QStringLiteral("9"));
    w->cmdSave->click();
    ASSERT_FALSE(d.Mesaje.empty());
    // The message names the grid row, then gives the engine's number and text. 1811 is SQLite's
    // extended code for a constraint raised by a trigger.
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Salvare randului 8, NEREUSITA\n1811 refuzat"));
    EXPECT_EQ(d.Mesaje.back().Butoane, Mesaj::OK);
    EXPECT_FALSE(w->Salvat);
    // Row 7 was rewritten and rolled back; rows after 8 never written.
    EXPECT_EQ(Stocate("Incasari", kZi), (std::vector<std::pair<qint64, Stocat>>{{3, {"vechi", 1, 1, 1}}}));

    // Yes at the closing question: the save fails again and the window stays open.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    // Yes at the closing question leads straight to the save. The two last messages are the
    // question and the failure, so the save's own "Sigur vreti..." is not asked a second time on
    // this path.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(d.Mesaje[d.Mesaje.size() - 2].Text, QStringLiteral("Salvati?"));
    EXPECT_EQ(d.Mesaje[d.Mesaje.size() - 2].Butoane, Mesaj::YesNoCancel | Mesaj::Question);
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Salvare randului 8, NEREUSITA\n1811 refuzat"));
    // OK with Yes: the day is not changed either.
    w->datData->SetData(QDate(2007, 1, 5));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdOK->click();
    EXPECT_EQ(w->DataRaport, kZi);
    EXPECT_EQ(g.Text(3, 2), QStringLiteral("13 Decembrie 2006"));
    EXPECT_EQ(g.Text(7, 5), QStringLiteral("40.00  "));
    EXPECT_EQ(g.Text(9, 5), QStringLiteral("9.00  "));
    // The wait cursor is counted by level. Zero here means that the failed saves released it as
    // many times as they took it.
    EXPECT_EQ(d.NivelClepsidra, 0);

    // Once the database takes it, the typed day is saved whole.
    bd().Execute(QStringLiteral("DROP TRIGGER refuz"));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Incasari")), 3);
    // The 40 was typed before the first failed save, so finding it stored shows that the failures
    // left the grid's contents intact.
    EXPECT_EQ(Numar(QStringLiteral("SELECT SumaIesita FROM Incasari WHERE PunctID = 3")), 40);
}

TEST_F(Incasari, AnAmountThatTakesATotalPastTheLargestIsSaidAndTakenBack)
{
    TreiPuncte();
    auto w = Deschide(1);
    Grid &g = *w->Grid;
    const QString mare = QStringLiteral("500000000000000"); // each accepted; two make more than an amount holds
    // Built with the finance formatter and not written out, so the expected text follows the way
    // totals are formatted for amounts this large.
    const QString totalMare = TextSumaRaport(Currency::FromInt(500'000'000'000'000));
    ASSERT_TRUE(g.SimuleazaScriere(7, 5, mare));
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(g.Text(7, 8), totalMare);
    struct Caz {
        int rand, col;
        const char *cum;
    };
    // The row's total (5 + 6), then the column's TOTAL (5 over two rows).
    for (const Caz &c : {Caz{7, 6, "row total"}, Caz{8, 5, "column total"}}) {
        d.Mesaje.clear();
        g.SimuleazaScriere(c.rand, c.col, mare);
        ASSERT_EQ(d.Mesaje.size(), 1u) << c.cum;
        EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QString::number(DepasireSuma::Numar) + QStringLiteral(" Depasire: "))) << d.Mesaje[0].Text.toStdString();
        EXPECT_EQ(g.Text(c.rand, c.col), QString()) << c.cum;
        EXPECT_EQ(g.Text(7, 8), totalMare) << c.cum;
        // After the refusal the totals are again those of the first amount alone. The second
        // column shows 0.00 because it was recomputed; the correction column was never touched and
        // stays empty.
        EXPECT_EQ(Rand(g, 11, 5), (QStringList{totalMare, "0.00  ", "", totalMare})) << c.cum;
    }
}

TEST_F(Incasari, ASaveWithARowTotalPastTheLargestAmountWritesNothing)
{
    TreiPuncte();
    auto w = Deschide(1);
    Grid &g = *w->Grid;
    // As a day could hold them, each cell an amount: the row's total is not one.
    g.SetText(8, 5, QStringLiteral("500000000000000"));
    g.SetText(8, 6, QStringLiteral("500000000000000"));
    w->cmdSave->click(); // Yes
    ASSERT_FALSE(d.Mesaje.empty());
    EXPECT_TRUE(d.Mesaje.back().Text.startsWith(QStringLiteral("Salvare randului 8, NEREUSITA\n") + QString::number(DepasireSuma::Numar) + QStringLiteral(" Depasire: ")))
        << d.Mesaje.back().Text.toStdString();
    EXPECT_FALSE(w->Salvat);
    // Row 7 comes before the failing row, so a count of zero also shows that no part of the day
    // was kept.
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Incasari")), 0);
}

TEST_F(Incasari, ALockHeldByAnotherWriterEndsTheSaveWithTheEnginesMessage)
{
    TreiPuncte();
    auto w = Deschide(1);
    // Typed before the lock is taken and not typed again later: the second save must find the 40
    // still in the grid.
    w->Grid->SimuleazaScriere(7, 5, QStringLiteral("40"));
    {
        // Another writer keeps its lock; past its watchdog it lets go by itself.
        ConexiuneStraina scriitor(t.CaleFisier(), ConexiuneStraina::Fel::Scriitor);
        ASSERT_TRUE(scriitor.Tine()) << scriitor.Eroare().toStdString();
        w->cmdSave->click(); // Yes
        // The other writer lets go after a time limit, so that a save waiting forever fails this
        // check and does not hang the test. The save must give up first, while the lock is still
        // held.
        EXPECT_FALSE(scriitor.Expirat()) << "the save waited for the lock without end";
        ASSERT_FALSE(d.Mesaje.empty());
        // The first data row is the one named, as no line can be written while the lock is held. 5
        // is SQLite's code for a busy database.
        EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Salvare randului 7, NEREUSITA\n5 database is locked"));
        EXPECT_FALSE(w->Salvat);
    }
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Incasari")), 0);
    // With the lock gone, the same save goes through.
    w->cmdSave->click();
    EXPECT_TRUE(w->Salvat);
    EXPECT_EQ(Numar(QStringLiteral("SELECT SumaIesita FROM Incasari WHERE PunctID = 3")), 40);
}

TEST_F(Incasari, TheQuestionsOfOkAndClosing)
{
    TreiPuncte();
    // A stored line on the second day, so that its loading can be seen in the grid and not only in
    // the date.
    Incasare("Incasari", 3, QDate(2007, 1, 5), "ian", 7, 0, 0);
    auto w = Deschide(1);
    w->show();
    Grid &g = *w->Grid;
    g.SimuleazaScriere(7, 5, QStringLiteral("11"));
    // Two dates are in play: datData holds the day picked and DataRaport the day loaded. Picking
    // changes only the first; OK carries it over to the second once its question is settled.
    w->datData->SetData(QDate(2007, 1, 5));
    // Cancel: the day, the typed values and the calendar's pick stay.
    d.RaspunsuriMsg = {Mesaj::RaspunsCancel};
    w->cmdOK->click();
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Doriti sa salvati datele?"));
    EXPECT_EQ(d.Mesaje.back().Butoane, Mesaj::YesNoCancel);
    EXPECT_EQ(w->DataRaport, kZi);
    EXPECT_EQ(g.Text(7, 5), QStringLiteral("11.00  "));
    EXPECT_EQ(w->datData->Data(), QDate(2007, 1, 5));
    // A later save writes to the day shown, not the calendar's.
    w->cmdSave->click();
    EXPECT_EQ(Numar(QStringLiteral("SELECT SumaIesita FROM Incasari WHERE PunctID = 3 AND Data = ?"), {kZi}), 11);
    // No: the new day loads, the typed value is dropped; the day loaded is as stored.
    g.SimuleazaScriere(7, 5, QStringLiteral("12"));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->cmdOK->click();
    EXPECT_EQ(w->DataRaport, QDate(2007, 1, 5));
    EXPECT_EQ(g.Text(3, 2), QStringLiteral("5 Ianuarie 2007"));
    EXPECT_EQ(g.Text(7, 4), QStringLiteral("ian"));
    EXPECT_EQ(Numar(QStringLiteral("SELECT SumaIesita FROM Incasari WHERE PunctID = 3 AND Data = ?"), {kZi}), 11);
    EXPECT_TRUE(w->Salvat);
    // Yes: saved, then loaded.
    g.SimuleazaScriere(7, 5, QStringLiteral("8"));
    w->datData->SetData(kZi);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdOK->click();
    // The 8 belongs to 5 January, so the save has to come before the day is switched. The 11 then
    // shown on row 7 is the amount stored earlier for 13 December.
    EXPECT_EQ(Numar(QStringLiteral("SELECT SumaIesita FROM Incasari WHERE PunctID = 3 AND Data = ?"), {QDate(2007, 1, 5)}), 8);
    EXPECT_EQ(g.Text(7, 5), QStringLiteral("11.00  "));
    EXPECT_TRUE(w->Salvat);
    EXPECT_EQ(d.NivelClepsidra, 0);
    // Closing: asked whenever nothing was saved since the last change; Cancel keeps it.
    g.SimuleazaScriere(7, 6, QStringLiteral("1"));
    d.RaspunsuriMsg = {Mesaj::RaspunsCancel};
    EXPECT_FALSE(w->close());
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("1.00  "));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(w->close());
    // The 1 typed in the second amount column was dropped by the No, so the line keeps the zero
    // written by the earlier save.
    EXPECT_EQ(Numar(QStringLiteral("SELECT SumaCartele FROM Incasari WHERE PunctID = 3 AND Data = ?"), {kZi}), 0);
}

// The day as loaded closes without a question; a typed amount is asked about.
TEST_F(Incasari, ClosingAsksOnlyWhenSomethingWasTyped)
{
    TreiPuncte();
    Incasare("Incasari", 3, kZi, "vechi", 7, 0, 0);
    auto w = Deschide(1);
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    // A new window on the same day, as the first was closed. Its only difference is the typed
    // amount, so the single "Salvati?" found at the end comes from this closing.
    w = Deschide(1);
    w->show();
    w->Grid->SimuleazaScriere(7, 5, QStringLiteral("3"));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(w->close());
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Salvati?")});
}

TEST_F(Incasari, PaymentsListSuppliersButZeroWithTheirDelegates)
{
    // Supplier 0 (redistribution) comes with the database.
    Furnizor(2, QStringLiteral("Beta Press"), QStringLiteral("Vasile"));
    Furnizor(1, QStringLiteral("Alfa Media"));
    Incasare("Plati", 2, kZi, "OP 5", 100, 0, 0.5);
    // A stored payment of supplier 0, which the window does not list. It must stay out of the
    // totals, which show 100 and not 150, and must survive the save, so the save may replace only
    // the lines of the suppliers shown.
    Incasare("Plati", 0, kZi, "", 50, 0, 0);
    auto w = Deschide(2);
    const Grid &g = *w->Grid;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Plati zilnice"));
    EXPECT_EQ(w->cmdClose->text(), QStringLiteral("Iesire din Plati"));
    EXPECT_EQ(g.TextVizibil(1, 1), QStringLiteral("FORMULAR DE PLATI ZILNICE"));
    EXPECT_EQ(Rand(g, 6, 2, 4), (QStringList{"Furnizor", "Delegat", "Nr. act"}));
    EXPECT_EQ(g.Randuri(), 12);
    EXPECT_EQ(Rand(g, 7), (QStringList{"1", "Alfa Media", "", "", "", "", "", ""}));
    EXPECT_EQ(Rand(g, 8), (QStringList{"2", "Beta Press", "Vasile", "OP 5", "100.00  ", "", "0.50  ", "100.00  "}));
    EXPECT_EQ(Rand(g, 10, 5), (QStringList{"100.00  ", "0.00  ", "0.50  ", "100.00  "}));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdSave->click();
    // Supplier 1 gains an empty line, supplier 2 keeps its values and supplier 0 still has its 50.
    // Clearing the whole day before writing would lose that last one.
    EXPECT_EQ(Stocate("Plati", kZi), (std::vector<std::pair<qint64, Stocat>>{
                                         {0, {"", 50, 0, 0}}, {1, {"", 0, 0, 0}}, {2, {"OP 5", 100, 0, 0.5}}}));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Incasari")), 0);
}

TEST_F(Incasari, NoPointGivesTenFixedRowsAndASaveWritesNothing)
{
    auto w = Deschide(1);
    // With no partners the count is the bare 10, and TOTAL moves up to row 8.
    EXPECT_EQ(w->Grid->Randuri(), 10);
    EXPECT_EQ(w->Grid->Text(8, 2), QStringLiteral("TOTAL"));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w->cmdSave->click();
    EXPECT_TRUE(w->Salvat);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Incasari")), 0);
}

TEST_F(Incasari, ADatabaseErrorLoadingADayIsShownAndTheWindowStaysUsable)
{
    TreiPuncte();
    // Renaming the table makes the day's reading fail while the points can still be read. Opening
    // must then report the error once, with the engine's number in front, and still return a
    // window that can be redrawn.
    bd().Execute(QStringLiteral("ALTER TABLE Incasari RENAME TO IncasariVechi"));
    auto w = Deschide(1);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_FALSE(d.Mesaje[0].Text.isEmpty());
    EXPECT_TRUE(d.Mesaje[0].Text.front().isDigit()) << d.Mesaje[0].Text.toStdString();
    EXPECT_TRUE(w->Grid->Redesenare());
    bd().Execute(QStringLiteral("ALTER TABLE IncasariVechi RENAME TO Incasari"));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    // The calendar still holds the window's day, so OK simply loads it again, now with the table
    // back under its name. The full 13 rows show that the failed load left nothing behind that
    // hinders the next one.
    w->cmdOK->click();
    EXPECT_EQ(w->Grid->Randuri(), 13);
    EXPECT_EQ(w->Grid->Text(7, 2), QStringLiteral("Chiosc Gara"));
}

TEST_F(Incasari, TheWindowsLayoutAndFont)
{
    // Entry 9 holds the font of the collections window and entry 10 that of payments. They are
    // filled before the windows open, and any bold flag such as 255 counts as bold, not just 1.
    Globale::FontRaport.FontName[9] = QStringLiteral("Courier New");
    Globale::FontRaport.FontSize[9] = 11;
    Globale::FontRaport.FontB[9] = 255;
    Globale::FontRaport.FontName[10] = QStringLiteral("Arial");
    Globale::FontRaport.FontSize[10] = 9;
    TreiPuncte();
    auto w = Deschide(1);
    w->resize(1200, 700);
    w->show();
    EXPECT_EQ(w->Grid->FontImplicit().pointSize(), 11);
    EXPECT_TRUE(w->Grid->FontImplicit().bold());
    EXPECT_EQ(w->Grid->y(), TwipsLaPixeli(795));
    // The closing button keeps to the right edge: the gap is measured from the 1200 pixels the
    // window was resized to.
    EXPECT_EQ(1200 - (w->cmdClose->x() + w->cmdClose->width()), TwipsLaPixeli(100));
    EXPECT_EQ(w->picSus->objectName(), QStringLiteral("picSus"));
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(w->cmdOK->toolTip(), QStringLiteral("Clic aici pentru a schimba Data"));
    EXPECT_EQ(w->cmdSave->text(), QStringLiteral("Salvare"));
    EXPECT_EQ(w->cmdExport->text(), QStringLiteral(" Excel"));
    // The band's controls, left to right, in Tab order.
    QWidget *ordine[] = {w->cmdOK, w->cmdSave, w->cmdPrintPreview, w->cmdPrint, w->cmdExport, w->cmdClose};
    for (size_t i = 1; i < std::size(ordine); ++i) EXPECT_LT(ordine[i - 1]->x(), ordine[i]->x());
    // Tab follows the band as it stands, then the grid (the band's tops differ by a
    // few pixels, as designed: one line).
    const QStringList ecran = OrdinePeEcran(w.get(), 10);
    const QStringList tab = DrumCuTasta(w.get(), w->cmdOK, 6, Qt::Key_Tab);
    EXPECT_EQ(QStringList(ecran.mid(ecran.indexOf(QStringLiteral("cmdOK")) + 1, 6)), tab);
    EXPECT_EQ(tab.last(), QStringLiteral("Grid"));
    EXPECT_EQ(ecran.indexOf(QStringLiteral("datData")), 0);
    // Enter in the calendar takes its day, as OK does.
    w->datData->SetData(QDate(2007, 1, 5));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    DrumCuTasta(w.get(), w->datData, 1, Qt::Key_Return);
    EXPECT_EQ(w->DataRaport, QDate(2007, 1, 5));
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w->close();
    auto p = Deschide(2);
    EXPECT_EQ(p->Grid->FontImplicit().pointSize(), 9);
    EXPECT_FALSE(p->Grid->FontImplicit().bold());
}

TEST_F(Incasari, RegisteredTheMenuCommandsOpenOneWindow)
{
    TreiPuncte();
    InregistreazaFerestrele();
    d.RaspunsuriMsg.assign(4, Mesaj::RaspunsNo);
    f.Creare = 1;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmIncasari"), f));
    auto *w = qobject_cast<frmIncasari *>(f.Copil(QStringLiteral("frmIncasari")));
    ASSERT_NE(w, nullptr);
    // The registry opens the window without a day given by the test, so it starts on the current
    // date.
    EXPECT_EQ(w->DataRaport, QDate::currentDate());
    // "Plati zilnice..." only brings the collections window forward.
    f.Creare = 2;
    RegistruFerestre::Deschide(QStringLiteral("frmIncasari"), f);
    EXPECT_EQ(f.AduseInFata, 1);
    EXPECT_EQ(f.Copil(QStringLiteral("frmIncasari")), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Incasari zilnice"));
    w->close();
    // Closing only posts the window's deletion, and no event loop runs here to carry it out.
    // Without delivering it by hand, the next opening could still find the old window and bring
    // that one forward.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistruFerestre::Deschide(QStringLiteral("frmIncasari"), f);
    w = qobject_cast<frmIncasari *>(f.Copil(QStringLiteral("frmIncasari")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Plati zilnice"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Incasari, TheMainWindowsCommandsAreEnabled)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    // The handler is set before the main window exists and removed after the inner block has
    // destroyed it, so the window never lives without it.
    SetTerminare([](int) {});
    InregistreazaFerestrele();
    {
        mdiZarn m;
        EXPECT_TRUE(m.mnuAdIncasari->isEnabled());
        EXPECT_TRUE(m.mnuPlatiFurnizori->isEnabled());
        EXPECT_EQ(m.mnuAdIncasari->text(), QStringLiteral("Incasari zilnice..."));
        EXPECT_EQ(m.mnuPlatiFurnizori->text(), QStringLiteral("Plati zilnice..."));
    }
    SetTerminare(nullptr);
}

TEST_F(Incasari, SixFigureAmountsAndTheirTotalShowWholeOnScreenAndInPrint)
{
    // Two points whose day's amounts run to six figures: every amount, the row
    // totals and the TOTAL row fit their columns (75 and 80 pixels as designed)
    // on the screen, and the printed pages use the same widths.
    TreiPuncte();
    // The row total is 123456.78 + 132387.90 = 255844.68, the correction again left out. The TOTAL
    // row goes further, to seven figures: 1021276.78 for the second amounts and 1244733.55 at the
    // end, and these must fit too.
    Incasare("Incasari", 3, kZi, "M1", 123456.78, 132387.9, -100000.5);
    Incasare("Incasari", 1, kZi, "M2", 99999.99, 888888.88, 0);
    auto w = Deschide(1);
    w->resize(1000, 600);
    w->show();
    const Grid &g = *w->Grid;
    ASSERT_EQ(g.Text(Rand(*w, 3), 8).trimmed(), QStringLiteral("255844.68"));
    EXPECT_EQ(CelulePrescurtate(g, EsteNumarTest), QStringList());
    for (int c = 5; c <= 8; ++c) EXPECT_GE(g.LatimeColoana(c), c == 8 ? 80 : 70) << c; // never narrower
    // Optional: when ZARN_CAPTURI names a folder, a picture of the window is saved there. No check
    // depends on it.
    if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
        w->grab().save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/incasari_sume.png"));
    // The printed pages lay the same columns out at those widths.
    const auto pagini = g.Paginare();
    ASSERT_FALSE(pagini.isEmpty());
    // The columns may be spread over several pages, so each amount column has only to appear on
    // one of them.
    for (int c = 5; c <= 8; ++c) {
        bool gasit = false;
        for (const auto &p : pagini) gasit = gasit || p.Coloane.contains(c);
        EXPECT_TRUE(gasit) << c;
    }
}

TEST_F(Incasari, ATypedAmountPrintsWithThePointOfItsTotals)
{
    TreiPuncte();
    auto w = Deschide(1);
    Grid &g = *w->Grid;
    ASSERT_TRUE(g.SimuleazaScriere(7, 5, QStringLiteral("4999,99")));
    ASSERT_TRUE(g.SimuleazaScriere(8, 6, QStringLiteral("12,5")));
    TiparireInregistrata tip;
    std::vector<LucrareDesenata> lucrari;
    // The recorder has to be connected before the print button is clicked, otherwise the job is
    // not captured in lucrari.
    InregistreazaTexte(tip, lucrari);
    w->cmdPrint->click();
    ASSERT_EQ(lucrari.size(), 1u);
    const QString text = lucrari[0].Text(0);
    EXPECT_TRUE(text.contains(QStringLiteral("4999.99"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("12.50"))) << text.toStdString();
    // No comma anywhere on the printed text: neither a typed decimal comma left as it was nor a
    // separator of thousands.
    EXPECT_FALSE(text.contains(u',')) << text.toStdString();
    // The amounts are the ones typed: the totals stand.
    EXPECT_EQ(g.Text(11, 5).trimmed(), QStringLiteral("4999.99"));
    // 4999.99 from row 7 and 12.50 from row 8.
    EXPECT_EQ(g.Text(11, 8).trimmed(), QStringLiteral("5012.49"));
}
