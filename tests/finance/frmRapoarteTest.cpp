// The report chooser and the ad-hoc query window.
#include "finance/frmRapoarte.h"
#include "finance/frmRapoarte2.h"
#include "foundation/Globale.h"
#include "platform/Calendar.h"
#include "platform/Grid.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/OrdineCasete.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <ostream>

#include "support/AfisareQString.h"

namespace {

// Checks two windows over one small database: the chooser, whose second list depends on the report
// picked, and the query window, which runs typed SQL and shows the result in a grid. The fixture
// seeds points, suppliers and payments; a test sets a window's boxes, runs its handler or clicks,
// then reads the grid and the recorded messages. In the query grid row 1 holds the field names,
// row 2 is empty and records start at row 3, column 1, so n records make 3 + n rows. cmdOK_Click
// tells whether a result was shown; a failed run leaves the previous one standing.
void Apasa(QWidget *w, int tasta, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // Only the press is sent, with no release. sendEvent returns after the widget has handled it,
    // so a test can check the outcome at once.
    QKeyEvent k(QEvent::KeyPress, tasta, mod, QStringLiteral("\r"));
    QApplication::sendEvent(w, &k);
}

// The rows include a point marked Sters, a supplier with a NULL name and a payment with a NULL
// NrMonetar, and the expected lists and results depend on them.
class Rapoarte : public ::testing::Test {
protected:
    Rapoarte()
    {
        // Puts the shared global state back first, so that nothing from an earlier test carries
        // over.
        Globale::Reseteaza();
        for (const char *sql : {
                 "INSERT INTO PuncteLucru (PunctID, DenPunct, Ordonare, Tip) VALUES (1, 'Punct Unu', 2, 1)",
                 "INSERT INTO PuncteLucru (PunctID, DenPunct, Ordonare, Tip, Sters) VALUES (2, 'Sters', 1, 1, 1)",
                 "INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (5, 'Zeta')",
                 "INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (6, 'Alfa')",
                 "INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (7, NULL)",
                 "INSERT INTO Plati (FurnizorID, Data, NrMonetar, SumaIesita) VALUES (5, '2007-06-05', 'A1', 10)",
                 "INSERT INTO Plati (FurnizorID, Data, NrMonetar, SumaIesita) VALUES (6, '2007-06-05', NULL, 2.5)",
             })
            t.bd().Execute(QString::fromLatin1(sql));
    }
    QStringList Lista(QComboBox *c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    // Returns the whole row, column 0 included; the tests drop that column with mid(1).
    QStringList Rand(const Grid &g, int r)
    {
        QStringList l;
        for (int c = 0; c < g.Coloane(); ++c) l << g.Text(r, c);
        return l;
    }
    qint64 Numar(const char *sql) { return VarLong(t.bd().Scalar(QString::fromLatin1(sql))); }

    // Declared before the dialogs, so the database is built first and destroyed last. Both members
    // already exist when the constructor's body runs its inserts.
    BazaTest t;
    DialoguriScriptate d;
};

TEST_F(Rapoarte, ChooserFillsItsListByReport)
{
    frmRapoarte2 w;
    w.Incarca();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(Lista(w.cboRaport), (QStringList{"Valoare marfa pe comisioane", "Lista avizelor", "Lista returelor client/tonete",
                                               "Lista receptiilor", "Lista returelor furnizori"}));
    EXPECT_EQ(w.cboRaport->currentIndex(), -1);
    EXPECT_EQ(w.Data1->Data(), QDate::currentDate());
    EXPECT_EQ(w.Data2->Data(), QDate::currentDate());

    // The order of the cases matters: report 0, which has no entries, follows a filled list, so
    // entries left behind would show.
    struct Caz {
        int raport;
        QStringList puncte;
    } cazuri[] = {
        {1, {"Sters", "Punct Unu"}},
        {0, {}},
        {3, {"", "Alfa", "Zeta"}},
        {2, {"Sters", "Punct Unu"}},
        {4, {"", "Alfa", "Zeta"}},
    };
    // Reports 1 and 2 offer the points by Ordonare, the one marked Sters included. Reports 3 and 4
    // offer the suppliers by name, and the NULL name comes first as an empty entry.
    for (const Caz &c : cazuri) {
        w.cboRaport->setCurrentIndex(c.raport);
        // Called directly, so the check does not depend on which signal of the box leads to the
        // handler.
        w.cboRaport_Click();
        EXPECT_EQ(Lista(w.cboPuncte), c.puncte) << c.raport;
        // A filled list selects its first entry; an empty one has no selection.
        EXPECT_EQ(w.cboPuncte->currentIndex(), c.puncte.isEmpty() ? -1 : 0) << c.raport;
    }
    // OK does nothing; the grid stays as laid out, empty.
    w.cmdOK->click();
    EXPECT_EQ(w.grid->Coloane(), 5);
    EXPECT_EQ(w.grid->Randuri(), 30);
    for (int r = 0; r < 30; ++r)
        for (int c = 1; c < 5; ++c) EXPECT_EQ(w.grid->Text(r, c), QString());
    EXPECT_TRUE(d.Mesaje.empty());

    // The grid stands between the two bands at every size.
    w.resize(900, 600);
    w.show();
    // The window has to be shown and its pending events run before the sizes below can be read.
    QApplication::processEvents();
    // At 900 x 600 the grid starts at y = 115 and is 600 - 115 - 35 = 450 high.
    EXPECT_EQ(w.grid->geometry(), QRect(0, w.picSus->height(), 900, 600 - w.picSus->height() - w.picJos->height()));
    EXPECT_EQ(w.picSus->height(), 115);
    EXPECT_EQ(w.picJos->height(), 35);
    EXPECT_EQ(Intre(OrdinePeEcran(&w), QStringLiteral("cboRaport"), QStringLiteral("cmdExit")),
              (QStringList{"cboRaport", "Data1", "Data2", "cboPuncte", "cmdOK", "Grid", "cmdExit"}));
    w.cmdExit->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Rapoarte, QueryShowsNamesAndValues)
{
    frmRapoarte w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rapoarte"));
    Grid implicit;
    // An untouched grid of the same column count supplies the default width for the comparison
    // below.
    implicit.SetColoane(4);
    const int latimeUltima = implicit.LatimeColoana(3);
    // If the default were 40 too, the check on column 3 could not tell a width that was set from
    // one left alone.
    ASSERT_NE(latimeUltima, 40);
    // Empty text: nothing.
    EXPECT_FALSE(w.cmdOK_Click());
    // An empty text leaves the grid at its 2 starting rows, and no message is shown for it.
    EXPECT_EQ(w.grid->Randuri(), 2);

    w.txtSQL->setPlainText(QStringLiteral("SELECT FurnizorID, NrMonetar, SumaIesita FROM Plati ORDER BY FurnizorID"));
    ASSERT_TRUE(w.cmdOK_Click()) << d.TexteMesaje().join(u'|').toStdString();
    ASSERT_EQ(w.grid->Coloane(), 4);
    // Row 0, the names, the empty row and two records: 5 rows. The 4 columns are column 0 and the
    // three fields.
    ASSERT_EQ(w.grid->Randuri(), 5);
    EXPECT_EQ(Rand(*w.grid, 1).mid(1), (QStringList{"FurnizorID", "NrMonetar", "SumaIesita"}));
    EXPECT_EQ(Rand(*w.grid, 2).mid(1), (QStringList{"", "", ""}));
    EXPECT_EQ(Rand(*w.grid, 3).mid(1), (QStringList{"5", "A1", "10"}));
    // NULL shows as empty text, and numbers come without fixed decimals: 2.5 here, 10 in the row
    // above.
    EXPECT_EQ(Rand(*w.grid, 4).mid(1), (QStringList{"6", "", "2.5"}));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(w.grid->LatimeColoana(c), 40) << c;
    // The last field's column keeps the default width; the columns before it are set to 40.
    EXPECT_EQ(w.grid->LatimeColoana(3), latimeUltima);
    // The result cannot be edited.
    EXPECT_FALSE(w.grid->SimuleazaScriere(3, 2, QStringLiteral("x")));
    EXPECT_EQ(w.grid->Text(3, 2), QStringLiteral("A1"));

    // A second run replaces the first; no records: names and the empty row.
    w.txtSQL->setPlainText(QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = 99"));
    // A query that finds no record still succeeds.
    ASSERT_TRUE(w.cmdOK_Click());
    EXPECT_EQ(w.grid->Randuri(), 3);
    EXPECT_EQ(w.grid->Coloane(), 2);
    EXPECT_EQ(w.grid->Text(1, 1), QStringLiteral("Denumire"));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(Rapoarte, QueryRefusalsKeepTheResultAndTheData)
{
    frmRapoarte w;
    w.txtSQL->setPlainText(QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = 5"));
    // This is the result the refusals must leave in place: one record, hence 4 rows with "Zeta" in
    // row 3.
    ASSERT_TRUE(w.cmdOK_Click());
    struct Caz {
        const char *sql;
        const char *inceput; // the message's start: number and description
    } cazuri[] = {
        {"DELETE FROM Incasari", "8 attempt to write a readonly database"},
        {"DROP TABLE Plati", "8 attempt to write a readonly database"},
        {"DELETE FROM Plati", "8 attempt to write a readonly database"},
        {"SELECT 1; DELETE FROM Plati", "100001 Se poate rula o singura instructiune SELECT"},
        {"SELECT 1; SELECT 2", "100001 Se poate rula o singura instructiune SELECT"},
        {"-- doar un comentariu", "100001 Textul nu contine nicio instructiune SELECT"},
        {"SELEC nimic", "1 "},
        {"SELECT * FROM Lipsa", "1 no such table: Lipsa"},
    };
    // 8 and 1 are SQLite's own result codes, for a read-only database and for a general error. For
    // the misspelled SELECT only the code is compared, not the wording after it.
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.sql);
        // Emptied for each case, so the size check below counts this case's message alone.
        d.Mesaje.clear();
        w.txtSQL->setPlainText(QString::fromLatin1(c.sql));
        EXPECT_FALSE(w.cmdOK_Click());
        ASSERT_EQ(d.Mesaje.size(), 1u);
        EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QString::fromLatin1(c.inceput))) << d.Mesaje[0].Text.toStdString();
        EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK);
        EXPECT_EQ(w.grid->Randuri(), 4);
        EXPECT_EQ(w.grid->Text(3, 1), QStringLiteral("Zeta"));
        // Redrawing has to be on after a refusal as well, or the grid would stop showing changes.
        EXPECT_TRUE(w.grid->Redesenare());
    }
    // A message alone does not prove that nothing was written. Both payments must still be there,
    // also after the text that put a DELETE behind a SELECT.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Plati"), 2);
    EXPECT_TRUE(t.bd().TableExists(QStringLiteral("Plati")));
}

TEST_F(Rapoarte, ASemicolonOrACommentAfterTheQueryIsNotASecondStatement)
{
    frmRapoarte w;
    // Three endings that add no second statement: a bare semicolon, a line comment after it, and a
    // block comment followed by another semicolon.
    for (const char *sql : {"SELECT Denumire FROM Furnizori WHERE FurnizorID = 5;",
                            "SELECT Denumire FROM Furnizori WHERE FurnizorID = 5 ; -- comentariu",
                            "SELECT Denumire FROM Furnizori WHERE FurnizorID = 5; /* nota */ ;\n"}) {
        SCOPED_TRACE(sql);
        w.txtSQL->setPlainText(QString::fromLatin1(sql));
        ASSERT_TRUE(w.cmdOK_Click()) << d.TexteMesaje().join(u'|').toStdString();
        EXPECT_EQ(w.grid->Text(3, 1), QStringLiteral("Zeta"));
    }
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(Rapoarte, AnEndlessResultIsCutAndALongQueryStopped)
{
    frmRapoarte w;
    w.txtSQL->setPlainText(QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = 5"));
    ASSERT_TRUE(w.cmdOK_Click());
    // Rows without end: the first ones are shown, and the message says the result was cut.
    w.MaxRanduri = 50;
    w.txtSQL->setPlainText(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c"));
    // A cut result counts as a success, so the first 50 rows replace the earlier result.
    ASSERT_TRUE(w.cmdOK_Click());
    EXPECT_EQ(w.grid->Randuri(), 3 + 50);
    EXPECT_EQ(w.grid->Text(3, 1), QStringLiteral("1"));
    // Row 52 is the last of the 53 rows: records 1 to 50 stand in rows 3 to 52.
    EXPECT_EQ(w.grid->Text(52, 1), QStringLiteral("50"));
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("Rezultatul are mai mult de 50 de randuri: sunt afisate numai primele 50.")});
    // A query that would run for minutes without a row: stopped at the time limit,
    // the previous result kept. (Even without the limit it would end by itself.)
    d.Mesaje.clear();
    // count(*) gives its single row only after the whole recursion, so the row limit cannot end
    // this query; the time limit has to.
    w.LimitaSecunde = 1;
    w.txtSQL->setPlainText(QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x < 500000000) SELECT count(*) FROM c"));
    EXPECT_FALSE(w.cmdOK_Click());
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Interogarea a rulat mai mult de 1 de secunde si a fost oprita.")});
    // These are the 50 records of the run before.
    EXPECT_EQ(w.grid->Randuri(), 3 + 50);
    EXPECT_TRUE(w.grid->Redesenare());
}

TEST_F(Rapoarte, EnterInTheTextRunsAndThenBreaksTheLine)
{
    frmRapoarte w;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(692, 552));
    EXPECT_EQ(w.grid->geometry(), QRect(2, 160, 687, 383));
    EXPECT_EQ(w.txtSQL->geometry(), QRect(378, 86, 295, 67));
    w.txtSQL->setFocus();
    w.txtSQL->setPlainText(QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = 6"));
    // setPlainText leaves the cursor at the start; moved to the end, the line break lands behind
    // the query instead of in front of it.
    w.txtSQL->moveCursor(QTextCursor::End);
    Apasa(w.txtSQL, Qt::Key_Return);
    // One key press does both: the query has run, and the text has gained its line break.
    EXPECT_EQ(w.grid->Text(3, 1), QStringLiteral("Alfa"));
    EXPECT_EQ(w.txtSQL->toPlainText(), QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = 6\n"));
    // The line break stays in the text; the next run reads it as well.
    Apasa(w.txtSQL, Qt::Key_Return, Qt::ShiftModifier);
    // One record makes 3 + 1 rows.
    EXPECT_EQ(w.grid->Randuri(), 4);
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    // Tab and Enter in the other boxes follow the screen.
    EXPECT_EQ(OrdinePeEcran(&w), (QStringList{"cmdOK", "cboPublicatie", "cboNr", "dtpData1", "dtpData2", "txtSQL", "cboFurnizori",
                                               "cboPuncte", "optPublicatie", "optFinanciar", "Grid"}));
}

} // namespace
