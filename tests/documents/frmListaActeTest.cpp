// The document list: searching goods-received and delivery notes, their lines,
// sorting, deletes (all or nothing) and moving receipt lines between notes.
#include "FixturaAvize.h"
#include "documents/CorectareActe.h"
#include "documents/frmListaActe.h"
#include "platform/Calendar.h"
#include "receiving/frmNIR.h"
#include "platform/ListView.h"
#include "support/DialoguriScriptate.h"
#include "support/Contrast.h"
#include "support/OrdineCasete.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The list searching the one day `zi`.
void PeZi(frmListaActe &w, const QDate &zi)
{
    // A day searched as both start and end still finds its notes, because the range includes both
    // ends; the later search test pins that down with the pair z, z.
    w.datInit->SetData(zi);
    w.datEnd->SetData(zi);
}
// The list of kind `tip` (1 goods-received notes, 2 delivery notes) loaded and set to
// search the day `zi`.
void DeschisaPeZi(frmListaActe &w, quint8 tip, const QDate &zi)
{
    // The kind must be set before Form_Load, which picks the window title and the hidden controls
    // from it. The dates go in after loading, and nothing is searched for them until the caller
    // runs cmdCauta_Click.
    w.Tip = tip;
    w.Form_Load();
    PeZi(w, zi);
}

// Fixture with four goods-received notes, all dated Zi, numbered 9, 10, 57 and 12 under NIRID 1 to
// 4. Each has its own supplier document with the same ID, so a test can check NIRID and ActID as a
// pair. The first three belong to supplier 1 and the last to supplier 2, which is what the refused
// transfers rely on.
class ListaNIR : public ::testing::Test {
protected:
    BazaTest t;
    DialoguriScriptate d;
    // A fixed day in the past, shared by the notes, their documents and their lines, so one search
    // on it finds the whole set.
    const QDate Zi{2017, 3, 5};

    ListaNIR()
    {
        Executa("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (1, 'Furnizor Unu'), (2, 'Furnizor Doi')");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (1, 'Ziarul', 1, 5)");
        Executa("INSERT INTO Receptii (ReceptieID, Data, TipDesfID, Denumire) VALUES (1, ?, 1, 'R1')", {Zi});
        // The series are chosen for the search: one holds a quote, the next a percent sign. The
        // note numbers do not rise with the IDs, so unsorted order (9, 10, 57, 12) differs from
        // sorted order.
        Nir(1, 9, 1, "AB'1", 100, 1);
        Nir(2, 10, 2, "A%", 200, 1);
        Nir(3, 57, 3, "XY", 300, 1);
        Nir(4, 12, 4, "Z", 400, 2);
        // Note 1 gets the three forms of an issue number: 12 with "A" shows as "12/A", 12 alone as
        // "12", and 0 as an empty cell.
        Linie(11, 1, 1, 12, "A");
        Linie(12, 1, 1, 12, "");
        Linie(13, 1, 1, 0, "");
        // Note 2 has a single line and note 3 none, so lines found on note 3 later can only have
        // been moved there by the test.
        Linie(21, 2, 2, 5, "");
        // The only line of supplier 2, used to have a mixed transfer refused.
        Linie(22, 4, 4, 5, "", 2);
    }

    void Executa(const char *sql, const QVariantList &p = {}) { t.bd().Execute(QString::fromUtf8(sql), p); }
    void Nir(qint32 nirID, qint32 nr, qint32 actID, const char *serie, qint32 numar, qint32 furnizor)
    {
        // The document goes in before the note that refers to it. Its type is the smallest ID
        // present in TipActe, so the helper depends on no particular type number; MIN over an
        // empty table would give NULL.
        Executa("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) "
                "VALUES (?, ?, ?, ?, (SELECT MIN(TipActID) FROM TipActe), ?)",
                {actID, QString::fromUtf8(serie), numar, furnizor, Zi});
        Executa("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID) VALUES (?, ?, ?, ?)", {nirID, nr, Zi, actID});
    }
    // Adds one receipt line tied to both the note and its supplier document. Reception 1 and
    // publication 1 are fixed, so the list shows "R1" and "Ziarul" for it; the price starts at 2.5
    // until a test updates it.
    void Linie(qint32 id, qint32 nirID, qint32 actID, qint32 nr, const char *nr2, qint32 furnizor = 1)
    {
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, "
                "CantitateSuma, TVA, Comision, CotaRetur, NIRID, ActID) VALUES (?, 1, 1, ?, ?, ?, ?, 2.5, 10, 5, 20, 100, ?, ?)",
                {id, nr, QString::fromUtf8(nr2), furnizor, Zi, nirID, actID});
    }
    // Reads the first value of a query as a whole number, which suits counts and single IDs.
    qint64 Valoare(const char *sql, const QVariantList &p = {}) { return VarLong(t.bd().Scalar(QString::fromUtf8(sql), p)); }

    // Collects one column from top to bottom, so a single comparison checks both which rows are
    // listed and their order.
    static QStringList Coloana(ListView *l, int col)
    {
        QStringList r;
        for (int i = 0; i < l->Count(); ++i) r << l->Item(i).SubItem(col);
        return r;
    }
};

// Form_Load fills the list by itself, from starting dates that do not reach the fixture's day in
// 2017. The second half searches that day in the same window, to show that the disabled delete
// button comes back once there are rows.
TEST_F(ListaNIR, OpeningOnADayWithoutNotesListsNothingAndDisablesTheDelete)
{
    frmListaActe w;
    w.Tip = 1;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista Receptiilor"));
    EXPECT_EQ(w.lvwActe->Count(), 0);
    EXPECT_EQ(w.lblNrActe->text(), QStringLiteral("0 acte"));
    EXPECT_EQ(w.lblNrDetalii->text(), QStringLiteral("0 randuri"));
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    // An empty result at opening must not raise a message box; if one appears, its text is printed
    // with the failure.
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'|').toStdString();
    PeZi(w, Zi);
    w.cmdCauta_Click();
    EXPECT_EQ(w.lvwActe->Count(), 4);
    EXPECT_TRUE(w.cmdDelete->isEnabled());
}

// The boxes are tried in the order note number, series, document number, dates. Several rows fill
// two boxes with values of different notes, so a wrong order gives a different list: "10" with
// "XY" must give note 10, not 57.
TEST_F(ListaNIR, EachSearchTakesTheFirstBoxThatAppliesAndBindsItsValue)
{
    // One search and the note numbers it must list. An invalid date stands for a day without
    // notes, so a hit in those rows can only come from the text boxes.
    struct Caz {
        const char *nrNir, *serie, *nr;
        QDate de, la;
        QStringList nrNIR;
    };
    const QDate z = Zi;
    // The wildcard rows are built to tell plain text from SQL patterns. Were % a wildcard, "A%"
    // would also find AB'1 and list 9 and 10; were _ one, "A_" would find the series "A%". The
    // lower-case "a*" finding both shows that case is ignored.
    const std::vector<Caz> cazuri = {
        {"10", "XY", "", {}, {}, {"10"}},               // "Nr NIR" counts first
        {"12abc", "", "", {}, {}, {"12"}},              // the number the text begins with
        {"abc", "", "", {}, {}, {}},                    // no number: 0
        {"", " AB'1 ", "300", {}, {}, {"9"}},           // series trimmed, a quote is plain text
        {"", "a*", "", {}, {}, {"9", "10"}},            // * is a wildcard
        {"", "A%", "", {}, {}, {"10"}},                 // % is plain text
        {"", "A_", "", {}, {}, {}},                     // _ is plain text
        {"", "?Y", "", {}, {}, {"57"}},                 // ? is one character
        {"", "", "400", {}, {}, {"12"}},                // the supplier document's number
        {"", "", "", z, z, {"9", "10", "57", "12"}},    // both ends included
        {"", "", "", z.addDays(1), z, {}},              // start after end
    };
    for (const Caz &c : cazuri) {
        // A new window for each case, so neither text nor sorting carries over from the case
        // before.
        frmListaActe w;
        w.Tip = 1;
        w.Form_Load();
        // Nine days before Zi holds no notes. Both ends fall back to it when the case gives no
        // dates.
        w.datInit->SetData(c.de.isValid() ? c.de : Zi.addDays(-9));
        w.datEnd->SetData(c.la.isValid() ? c.la : Zi.addDays(-9));
        w.txtNrNIR->setText(QString::fromUtf8(c.nrNir));
        w.txtSerie->setText(QString::fromUtf8(c.serie));
        w.txtNr->setText(QString::fromUtf8(c.nr));
        w.cmdCauta_Click();
        EXPECT_EQ(Coloana(w.lvwActe, 1), c.nrNIR) << c.nrNir << "|" << c.serie << "|" << c.nr;
        EXPECT_EQ(w.lblNrActe->text(), QString::number(c.nrNIR.size()) + QStringLiteral(" acte"));
        // A search empties the three boxes. Pressing the button again therefore searches by the
        // dates, unless a box is filled anew.
        EXPECT_TRUE(w.txtNrNIR->text().isEmpty() && w.txtSerie->text().isEmpty() && w.txtNr->text().isEmpty());
    }
}

// Checks the cells of the first note and line, then the sort. The sort belongs to the list and not
// to one fill, so a new search must come back in the same order.
TEST_F(ListaNIR, NotesAndLinesShowTheirColumnsAndSortingHoldsForLaterFills)
{
    frmListaActe w;
    DeschisaPeZi(w, 1, Zi);
    w.cmdCauta_Click();
    ASSERT_EQ(w.lvwActe->Count(), 4);
    // Column 0 carries the note's ID, while the number users know it by is in column 1.
    ElementLista n = w.lvwActe->Item(0);
    EXPECT_EQ(n.Text(), QStringLiteral("1"));
    EXPECT_EQ(n.SubItem(2), QStringLiteral("05-03-2017"));
    EXPECT_EQ(n.SubItem(4), QStringLiteral("AB'1"));
    EXPECT_EQ(n.SubItem(5), QStringLiteral("100"));
    EXPECT_EQ(n.SubItem(6), QStringLiteral("Furnizor Unu"));
    // The first note is selected and its lines shown.
    EXPECT_EQ(Coloana(w.lvwDetalii, 2), (QStringList{"12/A", "12", ""}));
    EXPECT_EQ(w.lblNrDetalii->text(), QStringLiteral("3 randuri"));
    EXPECT_EQ(w.lvwDetalii->Item(0).SubItem(1), QStringLiteral("Ziarul"));
    EXPECT_EQ(w.lvwDetalii->Item(0).SubItem(11), QStringLiteral("R1"));

    // Emits the header's signal in place of a mouse click. The numbers sort as text, which puts
    // "9" after "57".
    emit w.lvwActe->header()->sectionClicked(1);
    EXPECT_EQ(Coloana(w.lvwActe, 1), (QStringList{"10", "12", "57", "9"}));
    w.cmdCauta_Click();
    EXPECT_EQ(Coloana(w.lvwActe, 1), (QStringList{"10", "12", "57", "9"}));
    // The date text has the day first and pads day and month to two digits; 5 July would read
    // differently if the two were swapped.
    EXPECT_EQ(frmListaActe::TextData(QDate(2007, 7, 5)), QStringLiteral("05-07-2007"));
}

TEST_F(ListaNIR, PricesShowWithTheirStoredDecimals)
{
    // As the documents print them: 10.3333 never "10.33", 0.104 never "0.10".
    Executa("UPDATE DetaliiPublicatie SET Pret = 10.3333, PretAchizitie = 0.104 WHERE IntrariID = 11");
    // A purchase price of NULL must show as an empty cell, not as zero.
    Executa("UPDATE DetaliiPublicatie SET Pret = 4999.99, PretAchizitie = NULL WHERE IntrariID = 12");
    Executa("UPDATE DetaliiPublicatie SET Pret = 0.13, PretAchizitie = 3333.3333 WHERE IntrariID = 13");
    frmListaActe w;
    DeschisaPeZi(w, 1, Zi);
    w.cmdCauta_Click();
    // Fixes the row order first, so that the price columns below can be compared position by
    // position.
    ASSERT_EQ(Coloana(w.lvwDetalii, 0), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(Coloana(w.lvwDetalii, 4), (QStringList{"10.3333", "4999.99", "0.13"}));
    EXPECT_EQ(Coloana(w.lvwDetalii, 5), (QStringList{"0.104", "", "3333.3333"}));
}

// A delete touches three tables: the lines are detached, the supplier document and the note
// removed. The first half makes it fail with a trigger and expects all three unchanged; the second
// drops the trigger and repeats it.
TEST_F(ListaNIR, DeletingANoteDetachesItsLinesAndSelectsTheNextRowAllOrNothing)
{
    frmListaActe w;
    DeschisaPeZi(w, 1, Zi);
    w.cmdCauta_Click();
    // A failure part way (the note's own row cannot go) leaves everything as it was.
    Executa("CREATE TRIGGER Refuz BEFORE DELETE ON Niruri BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    w.lvwActe->Select(0);
    w.cmdDelete_Click();
    // Both links are checked, since a half-undone delete could leave a line with its note but
    // without its document.
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM DetaliiPublicatie WHERE NIRID = 1 AND ActID = 1"), 3);
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM ActeIntrari WHERE ActID = 1"), 1);
    EXPECT_EQ(w.lvwActe->Count(), 4);
    // Must stop the test when there is no message, because back() on an empty container is
    // undefined.
    ASSERT_FALSE(d.Mesaje.empty());
    EXPECT_TRUE(d.Mesaje.back().Text.startsWith(QStringLiteral("Exceptie Velantra din \"Delete NIR\" ")));

    Executa("DROP TRIGGER Refuz");
    // No row is selected again here: the failed delete has to leave the note 9 still selected.
    w.cmdDelete_Click();
    EXPECT_TRUE(d.Mesaje.back().Text.endsWith(QStringLiteral("Sigur doriti sa stergeti NIR-ul 9 ?")));
    // Detached lines stay in the table with 0 in both links; 0, not NULL, marks a line that is on
    // no note.
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM DetaliiPublicatie WHERE IntrariID IN (11, 12, 13) AND NIRID = 0 AND ActID = 0"), 3);
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM ActeIntrari WHERE ActID = 1"), 0);
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM Niruri WHERE NIRID = 1"), 0);
    EXPECT_EQ(w.lvwActe->Count(), 3);
    // The selection keeps its position, so after row 0 goes the former second note, number 10,
    // takes its place, and the lines shown must be that note's.
    EXPECT_EQ(w.lvwActe->SelectedItem().SubItem(1), QStringLiteral("10"));
    EXPECT_EQ(Coloana(w.lvwDetalii, 2), (QStringList{"5"}));

    // The last row: the new last row is selected; the only row: the delete is disabled.
    w.lvwActe->Select(2);
    // Row 2 is the last of the three left. With no row at that position any more, the selection
    // steps back to index 1.
    w.cmdDelete_Click();
    EXPECT_EQ(w.lvwActe->SelectedIndex(), 1);
    // These two deletes use the selection left by the one before, taking note 57 and then note 10.
    w.cmdDelete_Click();
    w.cmdDelete_Click();
    EXPECT_EQ(w.lvwActe->Count(), 0);
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    EXPECT_EQ(w.lblNrActe->text(), QStringLiteral("0 acte"));
}

TEST_F(ListaNIR, LinesAreRemovedOrMovedToANoteOfTheSameSupplier)
{
    frmListaActe w;
    DeschisaPeZi(w, 1, Zi);
    w.cmdCauta_Click();
    w.lvwActe->Select(0);
    // Selecting a row from code does not refill the lines, so the refresh is called by hand.
    w.ReimprospateazaDetalii();
    // Clears the old selection before adding rows, so each step acts on exactly the rows it names.
    auto selecteaza = [&](std::initializer_list<int> randuri) {
        w.lvwDetalii->clearSelection();
        for (int r : randuri) w.lvwDetalii->Item(r).SetSelected(true);
    };
    // Refusals write nothing.
    for (const QString &r : {QString(), QStringLiteral(""), QStringLiteral("0"), QStringLiteral("abc")}) {
        selecteaza({0, 1});
        d.RaspunsuriInput.push_back(r);
        w.cmdTransfer_Click();
        EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Nr NIR incorect."));
    }
    selecteaza({0, 1});
    // A well-formed number without a note gets its own message, apart from the one for unusable
    // input.
    d.RaspunsuriInput.push_back(QStringLiteral("99"));
    w.cmdTransfer_Click();
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Nu exista NIR-ul 99"));
    selecteaza({0, 1});
    // Note 12 is of supplier 2 and the selected lines are of supplier 1, so the whole transfer is
    // refused.
    d.RaspunsuriInput.push_back(QStringLiteral("12"));
    w.cmdTransfer_Click();
    EXPECT_EQ(d.Mesaje.back().Text,
              QStringLiteral("Randurile selectate nu sunt de la furnizorul NIR-ului 12. Transferul nu s-a facut."));
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM DetaliiPublicatie WHERE NIRID = 1"), 3);

    selecteaza({0, 1});
    // The user types the note number, 57, but the lines must end up with that note's IDs, NIRID 3
    // and ActID 3.
    d.RaspunsuriInput.push_back(QStringLiteral("57"));
    w.cmdTransfer_Click();
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM DetaliiPublicatie WHERE IntrariID IN (11, 12) AND NIRID = 3 AND ActID = 3"), 2);
    EXPECT_EQ(w.lvwDetalii->Count(), 1);

    selecteaza({0});
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    w.cmdEliminare_Click();
    EXPECT_EQ(Valoare("SELECT NIRID FROM DetaliiPublicatie WHERE IntrariID = 13"), 1);
    selecteaza({0});
    w.cmdEliminare_Click();
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Sigur doriti sa eliminati din NIR-ul 9 randurile selectate?"));
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM DetaliiPublicatie WHERE IntrariID = 13 AND NIRID = 0 AND ActID = 0"), 1);
    EXPECT_EQ(w.lblNrDetalii->text(), QStringLiteral("0 randuri"));
    // With its last line gone the note can no longer be opened; the button answers with a message
    // instead.
    w.cmdNIR_Click();
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Acest NIR e gol."));
}

// The corrections on their own: a refused transfer moves no line, even the lines
// before the one refused; a failure part way through takes nothing off; a note
// without a supplier's document still goes.
TEST_F(ListaNIR, TheCorrectionsWithoutAWindowAreAllOrNothing)
{
    BazaDate &bd = t.bd();
    const auto pe = [&](qint32 nirID) {
        return Valoare("SELECT group_concat(IntrariID) FROM (SELECT IntrariID FROM DetaliiPublicatie WHERE NIRID = ? "
                       "ORDER BY IntrariID)", {nirID});
    };
    EXPECT_EQ(CorectareActe::TransferaInNIR(bd, {11, 12}, 99), QStringLiteral("Nu exista NIR-ul 99"));
    // Line 22 is of supplier 2, the target note of supplier 1.
    EXPECT_EQ(CorectareActe::TransferaInNIR(bd, {11, 22}, 57),
              QStringLiteral("Randurile selectate nu sunt de la furnizorul NIR-ului 57. Transferul nu s-a facut."));
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM DetaliiPublicatie WHERE NIRID = 3"), 0);
    EXPECT_EQ(CorectareActe::TransferaInNIR(bd, {11, 12}, 57), QString());
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM DetaliiPublicatie WHERE IntrariID IN (11, 12) AND NIRID = 3 AND ActID = 3"), 2);

    Executa("CREATE TRIGGER Refuz BEFORE UPDATE ON DetaliiPublicatie WHEN OLD.IntrariID = 13 "
            "BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    EXPECT_THROW(CorectareActe::ScoateDinNIR(bd, {11, 13}), DbEroare);
    EXPECT_EQ(Valoare("SELECT NIRID FROM DetaliiPublicatie WHERE IntrariID = 11"), 3);
    Executa("DROP TRIGGER Refuz");
    CorectareActe::ScoateDinNIR(bd, {11, 13});
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM DetaliiPublicatie WHERE IntrariID IN (11, 13) AND NIRID = 0 AND ActID = 0"), 2);

    // A note with a NULL document. Deleting it must free its line and leave the four supplier
    // documents untouched.
    Executa("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID) VALUES (5, 70, ?, NULL)", {Zi});
    Executa("UPDATE DetaliiPublicatie SET NIRID = 5, ActID = 0 WHERE IntrariID = 13");
    CorectareActe::StergeNIR(bd, 5);
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM Niruri WHERE NIRID = 5"), 0);
    EXPECT_EQ(Valoare("SELECT NIRID FROM DetaliiPublicatie WHERE IntrariID = 13"), 0);
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM ActeIntrari"), 4);
    EXPECT_EQ(pe(3), 12);

    // An archived line stays on its note: the note is not deleted, the line neither taken
    // off nor moved, and nothing of the others is written.
    Executa("INSERT INTO DetaliiPublicatieArhiva (IntrariID, PublicatieID, Nr, Nr2, FurnizorID, Data, NIRID, ActID) "
            "VALUES (90, 1, 1, '', 1, ?, 3, 3)", {Zi});
    const QString arhivat = "Randurile arhivate raman pe NIR-ul lor: nu pot fi scoase, mutate sau sterse.";
    // Deleting puts its own sentence before the shared one; removing and moving return the shared
    // one alone.
    EXPECT_EQ(CorectareActe::StergeNIR(bd, 3), "Acest NIR nu poate fi sters: are randuri arhivate. " + arhivat);
    EXPECT_EQ(CorectareActe::ScoateDinNIR(bd, {12, 90}), arhivat);
    // Note 57 exists and has the line's supplier, so neither of the other refusals can apply and
    // the answer must come from the archive rule.
    EXPECT_EQ(CorectareActe::TransferaInNIR(bd, {90}, 57), arhivat);
    EXPECT_EQ(Valoare("SELECT COUNT(*) FROM Niruri WHERE NIRID = 3"), 1);
    EXPECT_EQ(pe(3), 12);
    // Refusals and the thrown failure alike must leave no transaction open, or later writes on
    // this connection would hang on it.
    EXPECT_EQ(bd.TransactionDepth(), 0);
}

TEST_F(ListaNIR, ArrowKeysShowTheLinesOfTheNewNoteAndTheNoteOpensForViewing)
{
    frmListaActe w;
    DeschisaPeZi(w, 1, Zi);
    w.cmdCauta_Click();
    // The Down arrow has moved the selection; its release shows the lines.
    w.lvwActe->Select(1);
    // The selection is already on the second note, but the lines still belong to the first: the
    // refill waits for the key's release.
    EXPECT_EQ(Coloana(w.lvwDetalii, 0), (QStringList{"11", "12", "13"}));
    QKeyEvent jos(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.lvwActe, &jos);
    EXPECT_EQ(w.lvwActe->SelectedItem().SubItem(1), QStringLiteral("10"));
    EXPECT_EQ(Coloana(w.lvwDetalii, 0), (QStringList{"21"}));

    // Starting values that no opened note would give, so a dialog that did not open fails the
    // checks below.
    qint32 nirDeschis = -1;
    quint8 tipDeschis = 0;
    // Runs while the modal note is open, inside cmdNIR_Click, so the values are copied out before
    // the dialog is gone.
    d.ActiuniModale.push_back([&](QDialog &n) {
        auto *nir = qobject_cast<frmNIR *>(&n);
        ASSERT_NE(nir, nullptr);
        nirDeschis = nir->NirID;
        tipDeschis = nir->TipForm;
    });
    w.cmdNIR_Click();
    EXPECT_EQ(nirDeschis, 2);
    EXPECT_EQ(tipDeschis, 1);
}

// Compares the order in which Tab walks the controls with their order on screen, so moving a
// control in the layout without its tab order fails here.
TEST_F(ListaNIR, TabFollowsTheControlsOnScreenAndEnterSearches)
{
    frmListaActe w;
    w.Tip = 1;
    w.show();
    PeZi(w, Zi);
    // The search comes before the walk because it enables the delete button; Qt's Tab skips
    // disabled controls.
    w.cmdCauta_Click();
    const QStringList ecran = OrdinePeEcran(&w);
    const QStringList asteptat = Intre(ecran, QStringLiteral("txtSerie"), QStringLiteral("cmdEliminare"));
    // An empty expected list would give a step count of -1 and a comparison that proves nothing.
    ASSERT_FALSE(asteptat.isEmpty()) << ecran.join(u' ').toStdString();
    EXPECT_EQ(Intre(ecran, QStringLiteral("datInit"), QStringLiteral("txtSerie")),
              (QStringList{"datInit", "datEnd", "txtSerie"}));
    // The walk reports only the controls it reaches, not the one it starts from, hence one step
    // fewer and the list without its first name.
    EXPECT_EQ(DrumCuTasta(&w, w.txtSerie, int(asteptat.size()) - 1, Qt::Key_Tab), asteptat.mid(1));
    // Enter in a box searches ("Cauta", the default button) and the focus stays.
    int cautari = 0;
    QObject::connect(w.cmdCauta, &QPushButton::clicked, &w, [&cautari] { ++cautari; });
    EXPECT_EQ(DrumCuTasta(&w, w.txtSerie, 1, Qt::Key_Return), (QStringList{"txtSerie"}));
    EXPECT_EQ(DrumCuTasta(&w, w.txtNrNIR, 1, Qt::Key_Return), (QStringList{"txtNrNIR"}));
    // One search for each Return; a larger count would mean that a box and the default button both
    // react to the key.
    EXPECT_EQ(cautari, 2);
}

// Fixture for delivery notes, built on the shared data of FixturaAvize. Note 1 gets four lines
// that find their price in different ways, note 5 stays empty, and note 6 has no lines but is
// named by a return, so the delete rule can be tried on each.
class ListaAvize : public ::testing::Test, public FixturaAvize {
protected:
    DialoguriScriptate d;
    ListaAvize()
    {
        Linie(1, 1, 1, 1, 10, "", 5, 0);                        // receipt line of its date
        Linie(2, 1, 1, 2, 7, "A", 3, 10, "4.5", 9);             // also received on its date
        // Its date is three days before Zi, so the delivery line for number 11 has a receipt line,
        // but not one of its own day.
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) "
                "VALUES (9, 1, 1, 11, '', ?, 3, 5, 10)", {Zi.addDays(-3)});
        Linie(3, 1, 1, 1, 11, "", 2, 0, "3.25", 5);             // added from stock
        Linie(4, 1, 1, 1, 0, "", 2, 0, "7", 5);                 // no receipt line at all
        Executa("UPDATE ActeIesiri SET Facturat = 1 WHERE ActID = 1");
        Act(5, 2, 8);
        Act(6, 2, 9);
        Executa("INSERT INTO ReturIesiri (ReturID, ActID) VALUES (1, 6)");
    }
};

TEST_F(ListaAvize, NotesShowTheirLinesPricedAsTheNotesChargeThem)
{
    frmListaActe w;
    w.Tip = 2;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista Livrarilor"));
    EXPECT_EQ(w.cmdDelete->text(), QStringLiteral("Stergere"));
    // isHidden() tells which controls were hidden on purpose; isVisible() would be false for all
    // of them, since the window is not shown.
    EXPECT_TRUE(w.txtNrNIR->isHidden() && w.cmdNIR->isHidden() && w.picDetalii->isHidden());
    w.datInit->SetData(Zi);
    w.datEnd->SetData(Zi);
    // Zi has four delivery notes, but the number takes precedence over the dates and leaves one.
    w.txtNr->setText(QStringLiteral("123"));
    w.cmdCauta_Click();
    ASSERT_EQ(w.lvwActe->Count(), 1);
    const ElementLista a = w.lvwActe->Item(0);
    EXPECT_EQ(a.SubItem(4), QStringLiteral("05-03-2017"));
    EXPECT_EQ(a.SubItem(6), QStringLiteral("Chiosc Unu"));
    EXPECT_EQ(a.SubItem(7), QStringLiteral("D1"));
    EXPECT_EQ(a.SubItem(8), QStringLiteral("Ana Ionescu"));
    EXPECT_EQ(a.SubItem(9), QStringLiteral("da"));
    ASSERT_EQ(w.lvwDetalii->Count(), 4);
    QStringList nr, pret, tva;
    for (int i = 0; i < 4; ++i) {
        nr << w.lvwDetalii->Item(i).SubItem(2);
        pret << w.lvwDetalii->Item(i).SubItem(4);
        tva << w.lvwDetalii->Item(i).SubItem(7);
    }
    EXPECT_EQ(nr, (QStringList{"10", "7/A", "11", ""}));
    EXPECT_EQ(pret, (QStringList{"2.50", "100.00", "3.25", "0"}));
    EXPECT_EQ(tva, (QStringList{"5", "5", "5", "0"}));
    EXPECT_EQ(w.lblNrDetalii->text(), QStringLiteral("4 randuri"));
}

TEST_F(ListaAvize, PricesShowWithTheirStoredDecimals)
{
    // The receipt's price and purchase price, and a line's own price, as the notes print them
    // (the price set before the note was invoiced: an invoiced price stays).
    Executa("UPDATE ActeIesiri SET Facturat = 0 WHERE ActID = 1");
    Executa("UPDATE DetaliiPublicatie SET Pret = 10.3333, PretAchizitie = 0.104 WHERE IntrariID = 1");
    Executa("UPDATE ActeIesiri SET Facturat = 1 WHERE ActID = 1");
    Executa("UPDATE PunctPublicatie SET Pret = 0.125 WHERE ID = 3");
    frmListaActe w;
    DeschisaPeZi(w, 2, Zi);
    w.txtNr->setText(QStringLiteral("123"));
    w.cmdCauta_Click();
    ASSERT_EQ(w.lvwDetalii->Count(), 4);
    EXPECT_EQ(w.lvwDetalii->Item(0).SubItem(4), QStringLiteral("10.3333"));
    EXPECT_EQ(w.lvwDetalii->Item(0).SubItem(5), QStringLiteral("0.104"));
    EXPECT_EQ(w.lvwDetalii->Item(2).SubItem(4), QStringLiteral("0.125"));
}

TEST_F(ListaAvize, ANoteWithLinesOrNamedByAReturnIsNeverDeleted)
{
    frmListaActe w;
    DeschisaPeZi(w, 2, Zi);
    w.cmdCauta_Click();
    ASSERT_EQ(w.lvwActe->Count(), 4);
    for (int i : {0, 3}) {   // ActID 1 has lines; 6 is named by a return
        w.lvwActe->Select(i);
        w.cmdDelete_Click();
        // Note 6 gets the same text as note 1, although what holds it is the return and not lines.
        EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Acest aviz nu poate fi sters pentru ca are randuri valide!"));
    }
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM ActeIesiri"))), 4);
    w.lvwActe->Select(2);
    w.cmdDelete_Click();
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Sigur doriti sa stergeti avizul?"));
    EXPECT_TRUE(t.bd().Scalar(QStringLiteral("SELECT ActID FROM ActeIesiri WHERE ActID = 5")).isNull());
    // The selection stays at position 2, where note 6 has moved up.
    EXPECT_EQ(w.lvwActe->SelectedItem().Text(), QStringLiteral("6"));
}

// The rule and the delete are separate calls: RefuzStergereAviz returns the reason, or an empty
// string when the note may go, and StergeAviz then removes it.
TEST_F(ListaAvize, TheDeleteRuleRefusesANoteWithLinesOrNamedByAReturn)
{
    BazaDate &bd = t.bd();
    const QString refuz = QStringLiteral("Acest aviz nu poate fi sters pentru ca are randuri valide!");
    EXPECT_EQ(CorectareActe::RefuzStergereAviz(bd, 1), refuz);  // it has lines
    EXPECT_EQ(CorectareActe::RefuzStergereAviz(bd, 6), refuz);  // a return names it
    EXPECT_EQ(CorectareActe::RefuzStergereAviz(bd, 5), QString());
    CorectareActe::StergeAviz(bd, 5);
    EXPECT_TRUE(bd.Scalar(QStringLiteral("SELECT ActID FROM ActeIesiri WHERE ActID = 5")).isNull());
    EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM ActeIesiri"))), 3);
}

// Kind 3 has a title but no search behind it: loading shows one message with empty text, and the
// labels keep an X in place of a count.
TEST_F(ListaAvize, TheReturnsKindShowsItsEmptyMessageAndListsNothing)
{
    frmListaActe w;
    w.Tip = 3;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista Returelor"));
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.isEmpty());
    EXPECT_EQ(w.lvwActe->Count(), 0);
    EXPECT_EQ(w.lblNrActe->text(), QStringLiteral("X acte "));
    EXPECT_EQ(w.lblNrDetalii->text(), QStringLiteral("X randuri"));
    // With no row selected, the delete must answer with a message and not look for a note.
    w.cmdDelete_Click();
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Nu exista nici act."));
}

} // namespace

TEST_F(ListaNIR, TheSelectedNoteAndLineAreReadableWhereverTheFocusIs)
{
    // "Lista NIR-uri" after a search: the selected note and the selected line stand
    // out in the highlight colour with readable text, while the focus is on either
    // list or on the search button.
    frmListaActe w;
    DeschisaPeZi(w, 1, Zi);
    w.resize(1200, 700);
    w.show();
    w.activateWindow();
    // Makes the window the active one for Qt, so that setFocus() below really moves the focus.
    QApplication::setActiveWindow(&w);
    w.cmdCauta->click();
    ASSERT_EQ(w.lvwActe->Count(), 4);
    w.lvwActe->Select(1);
    w.ReimprospateazaDetalii();
    ASSERT_GE(w.lvwDetalii->Count(), 1);
    w.lvwDetalii->Select(0);
    // The list type is spelled out because the pointers have different classes, from which no
    // common type could be deduced.
    for (QWidget *focus : std::initializer_list<QWidget *>{w.lvwActe, w.lvwDetalii, w.cmdCauta}) {
        focus->setFocus();
        // Lets the focus change and its repaint be handled before the rows are measured.
        QApplication::processEvents();
        for (ListView *lista : {w.lvwActe, w.lvwDetalii}) {
            const int ales = lista->SelectedIndex();
            ASSERT_GE(ales, 0);
            const RandDesenat r = RandulDesenat(lista, ales);
            // Two separate demands: the selected row's background must differ from the list's
            // normal one, and its text must be readable on that background.
            EXPECT_GE(Contrast(r.Fundal, lista->palette().color(QPalette::Base)), 1.5)
                << lista->objectName().toStdString() << " focus " << focus->objectName().toStdString();
            EXPECT_GE(r.ContrastText, 4.5) << lista->objectName().toStdString() << " focus " << focus->objectName().toStdString();
        }
        // Pictures are saved only when the variable names a folder, one for each focus position;
        // the folder must exist, as saving does not create it.
        if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
            w.grab().save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/lista_nir_") + focus->objectName()
                          + QStringLiteral(".png"));
    }
}
