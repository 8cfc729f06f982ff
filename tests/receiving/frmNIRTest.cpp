// The goods-received note window: the create mode from date to saved note, its checks
// and their messages, the range checks of the fill, a failed save, the view mode with
// the printed note, print, preview and export, the unfinished modes, the menu
// commands, the keyboard order and the screen size.
#include "ReceptieComun.h"

#include "foundation/FereastraPrincipala.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "platform/Tiparire.h"
#include "receiving/frmNIR.h"
#include "support/MasuraGrid.h"
#include "support/NumeLungi.h"
#include "support/OrdineCasete.h"
#include "support/TextDesenat.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture for the note window. gtest builds a new object for each test, so the suppliers, titles
// and lines set up in the constructor are the same starting point every time, and tests that need
// more add rows before or after opening the window. The helpers follow the order the window needs:
// its inputs are set first, Form_Load runs next, and the buttons are clicked last. Results are
// read back from the grid, the recorded messages and the database.
class NIR : public ReceptieFixture {
protected:
    NIR()
    {
        Furnizor(1, QStringLiteral("Distrib"));
        Furnizor(2, QStringLiteral("Alt furnizor"));
        Publicatie(1, QStringLiteral("Gazeta"));
        Publicatie(2, QStringLiteral("Auto"));
        Publicatie(3, QStringLiteral("Carte"), 6);
        // The 4th: supplier 1 delivers Gazeta 12 and Auto 5/A; supplier 2 Gazeta 12 too.
        Linie(1, 1, 12, QString(), Zi(4), 1, 2.5, 10);
        Linie(2, 2, 5, QStringLiteral("A"), Zi(4), 1, 2.125, 20);
        Linie(3, 1, 12, QString(), Zi(4), 2, 2.5, 30);
        // The 6th: only redistribution (supplier 0).
        Linie(4, 1, 13, QString(), Zi(6), 0, 2.5, 5);
    }

    // A create-mode window on the 4th, filled for supplier 1.
    void Deschide(frmNIR &w, const QDate &zi = Zi(4), bool ok = true)
    {
        // Form_Load reads both fields, so they must be set before it runs. With ok false the
        // window stops after the load, which lets a test choose another supplier or look at the
        // state before the fill.
        w.TipForm = 2;
        w.DataLucru = zi;
        w.Form_Load();
        if (ok) w.cmdOK->click();
    }
    // A saved note opened to view.
    static void DeschideSalvata(frmNIR &w, qint32 nirId = 7)
    {
        // TipForm 1 together with a note id gives the printed view. No DataLucru is set here: the
        // window takes the date from the saved note.
        w.TipForm = 1;
        w.NirID = nirId;
        w.Form_Load();
    }
    // Fills the three document fields that a save checks first. The defaults form a document that
    // passes, so a test changes just the field it is about. Index 0 of the box is stored as type 8
    // and index 1 as type 9.
    static void Document(frmNIR &w, int act = 0, const QString &serie = QStringLiteral("AB"),
                         const QString &numar = QStringLiteral("123"))
    {
        w.cboAct->setCurrentIndex(act);
        w.txtSerie->setText(serie);
        w.txtNrAct->setText(numar);
    }
    // Returns the stored texts of columns c1 to c2, both ends included, so that a whole row can be
    // compared in one expectation.
    static QStringList Rand(const frmNIR &w, int r, int c1, int c2)
    {
        QStringList l;
        for (int c = c1; c <= c2; ++c) l << w.Grid->Text(r, c);
        return l;
    }
    // Gives an empty string when there has been no message, since calling back() on an empty list
    // is undefined.
    QString UltimulMesaj() const { return d.Mesaje.empty() ? QString() : d.Mesaje.back().Text; }
};

} // namespace

TEST_F(NIR, FillListsTheSuppliersOpenLinesTicked)
{
    // With 5002 as the stop and 1 as the current number, 5001 numbers remain, one more than the
    // count that brings the low-range warning. RangeChecksOfTheFill covers the other side with
    // 5001.
    PlajaNIR(1, 1, 5002);
    frmNIR w;
    // The fill is held back so that the state after the load can be checked first: both suppliers
    // of the 4th are offered, the first is chosen, and the date label still shows its placeholder.
    Deschide(w, Zi(4), false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Creare receptie"));
    EXPECT_EQ(w.cmdIesire->text(), QStringLiteral("Iesire din Receptii"));
    ASSERT_EQ(w.cboFurnizor->ListCount(), 2);
    EXPECT_EQ(w.cboFurnizor->ListIndex(), 0);
    EXPECT_EQ(w.cboFurnizor->Text(), QStringLiteral("Distrib"));
    ASSERT_EQ(w.cboAct->count(), 2);
    EXPECT_EQ(w.cboAct->itemText(1), QStringLiteral("Aviz de insotire"));
    EXPECT_EQ(w.cboAct->itemData(1).toInt(), 9);
    EXPECT_EQ(w.lblData->text(), QStringLiteral("Data????"));

    w.cmdOK->click();
    EXPECT_TRUE(d.Mesaje.empty()) << UltimulMesaj().toStdString() << " (5002: no warning)";
    EXPECT_EQ(w.txtNrNir->text(), QStringLiteral("1"));
    EXPECT_EQ(w.lblData->text(), QStringLiteral("Data: 4 Martie 2024"));
    // Row 0 and the caption row 1 come before the lines, so two lines make four rows and the first
    // line stands in row 2. Every row number in this file counts that way.
    ASSERT_EQ(w.Grid->Randuri(), 4);
    EXPECT_EQ(Rand(w, 1, 1, 6), (QStringList{"ID", "Nr", "Denumire", "Nr", "Cant", "Pret"}));
    // The lines come ordered by name, not by id: Auto (id 2) stands before Gazeta (id 1). Column 1
    // holds the line's id, column 2 the running number and column 7 the tick. The price keeps a
    // third decimal when it has one, so 2.125 is not cut while 2.5 shows as 2.50.
    EXPECT_EQ(Rand(w, 2, 1, 7), (QStringList{"2", "1", "SAP Auto", "5/A", "20", "2.125", "1"}));
    EXPECT_EQ(Rand(w, 3, 1, 7), (QStringList{"1", "2", "SAP Gazeta", "12", "10", "2.50", "1"}));
    EXPECT_EQ(w.Grid->Tag(2, 1), QStringLiteral("2"));
    // The id column has width 0: it stays readable to the code but is not shown to the user.
    EXPECT_EQ(w.Grid->LatimeColoana(1), 0);
    EXPECT_EQ(w.Grid->LatimeColoana(3), 450);
    // Price is locked and the tick column is not, so the user can choose lines here but not alter
    // their prices.
    EXPECT_TRUE(w.Grid->ColoanaBlocata(6));
    EXPECT_FALSE(w.Grid->ColoanaBlocata(7));
    EXPECT_EQ(w.Grid->Tip(7), Grid::TipBifa);
    EXPECT_FALSE(w.cmdExport->isHidden());
    EXPECT_FALSE(w.FaraLinii());
    // The window remembers which supplier and date the grid was filled for, apart from what the
    // boxes show. The save relies on this pair, as TheSaveWorksOnTheFillsSupplierAndDate shows.
    EXPECT_EQ(w.FurnizorGrid(), 1);
    EXPECT_EQ(w.DataGrid(), Zi(4));
    EXPECT_EQ(d.NivelClepsidra, 0);
}

// Runs three saves in one window, each starting from the refill the previous one left. This proves
// that the number, the document fields and the list of open lines are all renewed between saves.
TEST_F(NIR, SavesLinkTheTickedLinesAndTakeConsecutiveNumbers)
{
    frmNIR w;
    Deschide(w);
    // Untick Gazeta (row 3), save Auto.
    ASSERT_TRUE(w.Grid->SimuleazaBifare(3, 7));
    Document(w, 0, QStringLiteral("AB"), QStringLiteral("123"));
    w.cmdSave->click();
    EXPECT_TRUE(d.Mesaje.empty()) << UltimulMesaj().toStdString();
    // Each entry is a line's id followed by the ids of its note and its document. "2:1/1" is the
    // ticked Auto line, now linked; 0/0 means still open, as for the unticked Gazeta.
    EXPECT_EQ(Legaturi(), (QStringList{"1:0/0", "2:1/1", "3:0/0", "4:0/0"}));
    EXPECT_EQ(Numar(QStringLiteral("SELECT NrNIR FROM Niruri WHERE NIRID = 1")), 1);
    EXPECT_EQ(Valoare(QStringLiteral("SELECT DataNIR FROM Niruri WHERE NIRID = 1")).toString(), QStringLiteral("2024-03-04"));
    EXPECT_EQ(Numar(QStringLiteral("SELECT GestiuneID FROM Niruri WHERE NIRID = 1")), 1);
    Recordset act = bd().OpenRecordset(QStringLiteral("SELECT * FROM ActeIntrari"));
    ASSERT_EQ(act.RecordCount(), 1);
    EXPECT_EQ(act.Text(QStringLiteral("Serie")), QStringLiteral("AB"));
    EXPECT_EQ(act.Long(QStringLiteral("Numar")), 123);
    EXPECT_EQ(act.Long(QStringLiteral("FurnizorID")), 1);
    EXPECT_EQ(act.Long(QStringLiteral("TipActID")), 8);
    EXPECT_EQ(act.Date(QStringLiteral("Data")), Zi(4));
    // The range moves on by one for each saved note, from 1 to 2 here, and the refill then offers
    // that next number in the window.
    EXPECT_EQ(NrCurent(), 2);

    // The refill: the unticked line is back, ticked; the next number; empty fields.
    ASSERT_EQ(w.Grid->Randuri(), 3);
    EXPECT_EQ(Rand(w, 2, 3, 7), (QStringList{"SAP Gazeta", "12", "10", "2.50", "1"}));
    EXPECT_EQ(w.txtNrNir->text(), QStringLiteral("2"));
    EXPECT_TRUE(w.txtSerie->text().isEmpty());
    EXPECT_TRUE(w.txtNrAct->text().isEmpty());
    // The document kind goes back to no choice at all, so the next save cannot silently reuse the
    // previous kind.
    EXPECT_EQ(w.cboAct->currentIndex(), -1);

    // The second note takes the next number; supplier 2's line of the same issue stays.
    Document(w, 1, QStringLiteral(" "), QStringLiteral("-4"));
    w.cmdSave->click();
    EXPECT_TRUE(d.Mesaje.empty()) << UltimulMesaj().toStdString();
    EXPECT_EQ(Legaturi(), (QStringList{"1:2/2", "2:1/1", "3:0/0", "4:0/0"}));
    EXPECT_EQ(Numar(QStringLiteral("SELECT NrNIR FROM Niruri WHERE NIRID = 2")), 2);
    // A negative number is accepted and stored as typed, and a series of one blank passes too. The
    // refusals in ChecksBeforeSavingRefuseWithTheirMessages cover an empty series and the number
    // 0.
    EXPECT_EQ(Numar(QStringLiteral("SELECT Numar FROM ActeIntrari WHERE ActID = 2")), -4);
    EXPECT_EQ(NrCurent(), 3);

    // Nothing left from supplier 1.
    ASSERT_EQ(w.Grid->Randuri(), 3);
    // The notice takes the place of a line in row 2, so the grid has three rows although it holds
    // no goods. The row count alone cannot tell this from a single line, which is why FaraLinii()
    // is checked as well.
    EXPECT_EQ(w.Grid->Text(2, 3), QStringLiteral("De la acest furnizor nu mai exista marfa."));
    EXPECT_EQ(w.lblInfo->text(), QStringLiteral("De la acest furnizor nu mai exista marfa."));
    EXPECT_TRUE(w.cmdExport->isHidden());
    EXPECT_TRUE(w.FaraLinii());
    EXPECT_EQ(w.txtNrNir->text(), QStringLiteral("3"));
    Document(w);
    // A complete document is not enough: with no line left the save refuses and the number of
    // notes stays at 2.
    w.cmdSave->click();
    EXPECT_EQ(UltimulMesaj(), QStringLiteral("Nu exista date pentru salvare."));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Niruri")), 2);
}

// One window goes through all the cases, so each refusal must also leave it ready for the next
// attempt. Every case has a single fault, which ties its message to one check whatever order the
// checks run in.
TEST_F(NIR, ChecksBeforeSavingRefuseWithTheirMessages)
{
    const QString tip = QStringLiteral("Selectati tipul de act cu care receptionati marfa si salvati din nou");
    const QString serie = QStringLiteral("Scrieti seria actului cu care receptionati marfa si salvati din nou");
    const QString numar = QStringLiteral("Scrieti numarul actului cu care receptionati marfa si salvati din nou");
    const QString bifati = QStringLiteral("Bifati publicatiile pe care doriti sa la salvati!");
    // One refused save: the document as typed, the ticks, the message expected and the control
    // that should receive the focus. An empty focus means that the focus is not checked for that
    // case.
    struct Caz {
        int act;
        const char *serie, *numar;
        bool debifeaza;   // every line unticked, a tick on the caption row
        QString mesaj;
        const char *focus;
    };
    // The number field has two different refusals. Empty text, "abc", "0" and "12A" get the
    // request to write the number, while "1,5" gets the message that names the box and says its
    // value is not a number.
    const std::vector<Caz> cazuri = {
        {-1, "AB", "1", false, tip, "cboAct"},         {0, "", "1", false, serie, "txtSerie"},
        {0, "AB", "", false, numar, "txtNrAct"},        {0, "AB", "abc", false, numar, "txtNrAct"},
        {0, "AB", "0", false, numar, "txtNrAct"},       {0, "AB", "12A", false, numar, "txtNrAct"},
        {0, "AB", "1,5", false,
         QStringLiteral("Valoarea din caseta 'Nr. act' nu este un numar. Va rog sa corectati!"), "txtNrAct"},
        {0, "AB", "7", true, bifati, ""},
    };
    frmNIR w;
    Deschide(w);
    w.show();
    for (const Caz &c : cazuri) {
        d.Mesaje.clear();
        Document(w, c.act, QString::fromLatin1(c.serie), QString::fromLatin1(c.numar));
        // Starts at row 2 because row 1 holds the captions. Setting every tick again in each pass
        // keeps one case from leaking into the next.
        for (int r = 2; r < w.Grid->Randuri(); ++r) w.Grid->SetText(r, 7, c.debifeaza ? QString() : QStringLiteral("1"));
        // In the last case the single tick sits on the caption row. A save that looked for ticks
        // from row 1 would find it and go on, so the refusal proves that the count starts below
        // the captions.
        w.Grid->SetText(1, 7, c.debifeaza ? QStringLiteral("1") : QString());
        w.cmdSave->click();
        // Exactly one message per attempt: the first check that fails ends the save instead of
        // letting the later ones report too.
        ASSERT_EQ(d.Mesaje.size(), 1u) << c.numar;
        // Compares the first 40 characters, which is enough to tell the expected messages apart.
        EXPECT_EQ(d.Mesaje[0].Text.left(40), c.mesaj.left(40)) << c.numar;
        if (*c.focus) EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), QString::fromLatin1(c.focus))
                          << c.numar;
    }
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM ActeIntrari")), 0);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Niruri")), 0);
    // A refused save uses up no number, so the notes stay consecutive.
    EXPECT_EQ(NrCurent(), 1);

    // Saving before any fill: the document passes, then nothing to save.
    frmNIR g;
    Deschide(g, Zi(4), false);
    d.Mesaje.clear();
    Document(g);
    g.cmdSave->click();
    EXPECT_EQ(UltimulMesaj(), QStringLiteral("Nu exista date pentru salvare."));
}

// The trigger aborts any update of a delivery line, and linking a line is such an update. The save
// therefore fails in its linking step, and the test checks that document, note, number and links
// all end up as before it.
TEST_F(NIR, AnErrorMidSaveLeavesNothingAndKeepsTheGrid)
{
    frmNIR w;
    Deschide(w);
    bd().Execute(QStringLiteral("CREATE TRIGGER blocheaza BEFORE UPDATE ON DetaliiPublicatie BEGIN "
                                "SELECT RAISE(ABORT, 'linie blocata'); END"));
    // One line is unticked before the failure on purpose. A refill ticks every line again, so the
    // missing tick afterwards proves that the grid was kept and not loaded anew.
    ASSERT_TRUE(w.Grid->SimuleazaBifare(3, 7));
    Document(w);
    w.cmdSave->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("linie blocata"))) << d.Mesaje[0].Text.toStdString();
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM ActeIntrari")), 0);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Niruri")), 0);
    EXPECT_EQ(NrCurent(), 1);
    EXPECT_EQ(Legaturi(), (QStringList{"1:0/0", "2:0/0", "3:0/0", "4:0/0"}));
    // The grid and the typed document are as they were.
    EXPECT_EQ(w.Grid->Randuri(), 4);
    EXPECT_NE(w.Grid->Text(3, 7), QStringLiteral("1"));
    EXPECT_EQ(w.txtSerie->text(), QStringLiteral("AB"));
}

TEST_F(NIR, TheSaveWorksOnTheFillsSupplierAndDate)
{
    // A delivery on the 5th from supplier 2 alone, so changing the date must also change the
    // supplier the box offers.
    Linie(5, 3, 0, QString(), Zi(5), 2, 9, 1);
    frmNIR w;
    Deschide(w);
    // Another date, another supplier chosen, no "&OK": the grid still holds supplier 1's lines of the 4th.
    w.datData->SetData(Zi(5));
    EXPECT_EQ(w.cboFurnizor->Text(), QStringLiteral("Alt furnizor"));
    Document(w);
    w.cmdSave->click();
    // The document gets the date and supplier of the fill, 4 March and supplier 1, although the
    // boxes already show the 5th and supplier 2. Taking them from the boxes would record supplier
    // 1's goods under supplier 2.
    EXPECT_EQ(Valoare(QStringLiteral("SELECT Data FROM ActeIntrari")).toString(), QStringLiteral("2024-03-04"));
    EXPECT_EQ(Numar(QStringLiteral("SELECT FurnizorID FROM ActeIntrari")), 1);
    EXPECT_EQ(Legaturi(), (QStringList{"1:1/1", "2:1/1", "3:0/0", "4:0/0", "5:0/0"}));
    // The refill is for the box's supplier and the new date.
    EXPECT_EQ(w.FurnizorGrid(), 2);
    // Carte was set up with kind 6, hence the prefix CAR where the other titles show SAP.
    EXPECT_EQ(w.Grid->Text(2, 3), QStringLiteral("CAR Carte"));
    // Issue 0 shows as "0" in create mode. The printed note differs: it leaves the cell blank for
    // an issue 0 without a suffix.
    EXPECT_EQ(w.Grid->Text(2, 4), QStringLiteral("0"));
}

TEST_F(NIR, ALineTakenMeanwhileIsReportedAndSkipped)
{
    frmNIR w;
    Deschide(w);
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET NIRID = 99, ActID = 99 WHERE IntrariID = 1"));
    Document(w);
    w.cmdSave->click();
    // The message names the grid row, 3 for Gazeta, not the line's id. The other ticked line is
    // saved all the same, and the links 99/99 stay untouched.
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Eroare: Nu se gasesc in BD datele publicatiei din randul 3")});
    EXPECT_EQ(Legaturi(), (QStringList{"1:99/99", "2:1/1", "3:0/0", "4:0/0"}));

    // When none of the ticked lines can be linked, nothing is written.
    frmNIR g;
    Deschide(g, Zi(4), false);
    // The supplier must be chosen between the load and the fill, which is why this window was
    // opened without the automatic click.
    g.cboFurnizor->SetListIndex(1);
    g.cmdOK->click();
    // Only NIRID is set this time; a line with a note counts as taken even though its document id
    // is still 0.
    bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET NIRID = 98 WHERE IntrariID = 3"));
    d.Mesaje.clear();
    Document(g);
    g.cmdSave->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Eroare: Nu se gasesc in BD datele publicatiei din randul 2")});
    // The count of 1 and the current number 2 both come from the first window's save. The second
    // attempt leaves no empty note behind and uses no number.
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Niruri")), 1);
    EXPECT_EQ(NrCurent(), 2);
}

TEST_F(NIR, RangeChecksOfTheFill)
{
    const QString fara = QStringLiteral("Nu exista Plaja de Numere pentru NIR. Setati din meniul 'Date initiale -> Definire Plaja acte'!");
    {
        // 5001 less the current number 1 leaves 5000, the highest count shown here to bring the
        // warning.
        PlajaNIR(1, 1, 5001);
        frmNIR w;
        Deschide(w);
        EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Atentie! Au mai ramas in Plaja de Serii 5000 numere pentru NIR!")});
        EXPECT_EQ(w.Grid->Randuri(), 4) << "the warning does not stop the fill";
    }
    // One statement that spoils the number range and the message the fill must then give. Two open
    // ranges count the same as none, because the window could not tell which one to number from.
    struct Caz {
        QString sql;
        QString mesaj;
    } cazuri[] = {
        {QStringLiteral("UPDATE PlajaNrActe SET NrStart = 5, NrCurent = 4 WHERE TipActID = 7"),
         QStringLiteral("Nr Curent este mai mic decat Nr Start pentru NIR. Corectati din meniul 'Date initiale -> Definire Plaja acte'!")},
        {QStringLiteral("INSERT INTO PlajaNrActe (TipActID, NrStart, NrCurent, NrStop, Inchis) VALUES (7, 1, 1, 999999, 0)"), fara},
        {QStringLiteral("UPDATE PlajaNrActe SET Inchis = 1 WHERE TipActID = 7"), fara},
    };
    for (const Caz &c : cazuri) {
        PlajaNIR(1, 1, 999999);
        // The second case adds another range row, so each pass first goes back to a single open
        // row. The message then comes from that pass's own statement and not from what an earlier
        // one left.
        bd().Execute(QStringLiteral("DELETE FROM PlajaNrActe WHERE TipActID = 7 AND rowid > (SELECT MIN(rowid) FROM PlajaNrActe WHERE TipActID = 7)"));
        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET Inchis = 0"));
        bd().Execute(c.sql);
        d.Mesaje.clear();
        frmNIR w;
        Deschide(w);
        EXPECT_EQ(d.TexteMesaje(), QStringList{c.mesaj});
        // A refused fill leaves a single row, without even captions. That differs from the
        // supplier with nothing left, where the notice makes three rows.
        EXPECT_EQ(w.Grid->Randuri(), 1) << "no lines loaded";
        EXPECT_TRUE(w.txtNrNir->text().isEmpty());
    }
}

TEST_F(NIR, DatesWithoutDeliveries)
{
    frmNIR w;
    // Supplier 0 marks redistribution, so the line of the 6th does not count as a delivery and the
    // supplier list stays empty.
    Deschide(w, Zi(6), false); // only supplier 0
    EXPECT_FALSE(w.lblInfo->isHidden());
    EXPECT_EQ(w.lblInfo->text(), QStringLiteral("In 06.03.2024 nu a intrat marfa de la nici un furnizor"));
    EXPECT_TRUE(w.cboFurnizor->isHidden());
    EXPECT_TRUE(w.cmdOK->isHidden());
    EXPECT_TRUE(w.picReceptie->isHidden());
    EXPECT_TRUE(w.Grid->isHidden());
    EXPECT_EQ(w.cboFurnizor->ListCount(), 0);
    // Qt's click() works on a hidden button as long as it is enabled, so this reaches the
    // handler's own check for a missing supplier.
    w.cmdOK->click();
    EXPECT_EQ(UltimulMesaj(), QStringLiteral("Selectati un furnizor!"));

    // Back to a date with deliveries: the box and "&OK" come back.
    w.datData->SetData(Zi(4));
    EXPECT_TRUE(w.lblInfo->isHidden());
    EXPECT_FALSE(w.cboFurnizor->isHidden());
    EXPECT_EQ(w.cboFurnizor->ListCount(), 2);
}

// The four lines cover the ways a row's cost is found: from the sale price less the commission
// (way A), from a purchase price given on the line (way B), way A without a commission, and a
// quantity of 0 that prints no row. The expected cells are worked out by hand below.
TEST_F(NIR, ViewModeBuildsThePrintedNote)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire, CodFiscal, Oras, Judet) VALUES ('Firma SRL', NULL, 'Brasov', 'BV')"));
    bd().Execute(QStringLiteral("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (5, 'FX', 77, 1, 8, ?)"),
                 {Zi(5)});
    bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID, GestiuneID) VALUES (7, 1234, ?, 5, 1)"), {Zi(5)});
    Linie(10, 1, 12, QString(), Zi(5), 1, 10, 3, 9, 20, QVariant(), 7, 5);           // way A
    Linie(11, 2, 0, QString(), Zi(5), 1, 10, 0, 9, 20, QVariant(), 7, 5);            // quantity 0: no row
    Linie(12, 3, 0, QStringLiteral("X"), Zi(5), 1, 10, 3, 9, QVariant(), 7, 7, 5);   // way B
    Linie(13, 3, 0, QString(), Zi(5), 1, 10, 1, 9, QVariant(), QVariant(), 7, 5);   // way A, no commission

    // Records the print and preview jobs so that their number, mode and zoom can be checked.
    TiparireInregistrata tip;
    frmNIR w;
    DeschideSalvata(w);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Furnizorul 1 pentru publicatia Carte nu are comision")});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Firma SRL"));
    // The test never sets DataLucru; the value comes from the saved note.
    EXPECT_EQ(w.DataLucru, Zi(5));
    EXPECT_TRUE(w.datData->Blocat());
    EXPECT_FALSE(w.cboFurnizor->isEnabled());
    EXPECT_EQ(w.cboFurnizor->Text(), QStringLiteral("Distrib"));
    EXPECT_TRUE(w.picReceptie->isHidden());
    EXPECT_FALSE(w.cmdTiparire->isHidden());
    EXPECT_FALSE(w.cmdPreview->isHidden());
    EXPECT_FALSE(w.FaraLinii());

    const Grid &g = *w.Grid;
    EXPECT_EQ(g.Coloane(), 15);
    EXPECT_EQ(g.TextVizibil(1, 1), QStringLiteral("Firma SRL"));
    // The fiscal code is NULL in the firm's row and prints as an empty text after its label.
    EXPECT_EQ(g.TextVizibil(2, 1), QStringLiteral("Cod fiscal: "));
    EXPECT_EQ(g.TextVizibil(4, 1), QStringLiteral("Judetul BV"));
    EXPECT_EQ(g.TextVizibil(3, 3),
              QStringLiteral("     NOTA DE RECEPTIE SI CONSTATARE DE DIFERENTE    Nr. 7 / 5 Martie 2024"));
    EXPECT_EQ(g.TextVizibil(5, 2), QStringLiteral("              Comisia de receptie a receptionat valorile materiale "
                                                  "furnizate de Distrib"));
    EXPECT_EQ(g.TextVizibil(6, 2),
              QStringLiteral("              cu document insotitor Factura seria FX nr.  77  si a constatat:"));
    EXPECT_EQ(g.Text(7, 6), QStringLiteral("Pret (RON) fara TVA"));
    EXPECT_EQ(g.InaltimeRand(7), 40);

    // Ordered by name: Carte 0/X (way B), Carte (way A, no commission), Gazeta (way A); Auto has quantity 0.
    const QStringList gazeta = {"3", "Gazeta", "12", "buc.", "3 ", "7.34 ", "22.02 ", "1.98 ", "9 ", "10.00 ", "30.00 ",
                                "2.48 ", "20 ", "5.50 "};
    // Way B's mark-up percent on the sale value without its VAT at the cent: 6.52 / 27.52.
    const QStringList carteB = {"1", "Carte", "0/X", "buc.", "3 ", "7.00 ", "21.00 ", "1.89 ", "9 ", "10.00 ", "30.00 ",
                                "2.48 ", "23.69 ", "6.52 "};
    // The rows up to 15 are read below, so the test stops here if the note is shorter.
    ASSERT_GE(g.Randuri(), 16);
    // Way B takes 7.00 as the purchase price: 3 x 7.00 = 21.00, and 9 % of that is 1.89. The sale
    // value of 30.00 contains 30 x 9 / 109 = 2.48 of VAT, so the mark-up is 30.00 - 2.48 - 21.00 =
    // 6.52. The issue reads "0/X" because a suffix makes even issue 0 worth printing.
    EXPECT_EQ(Rand(w, 8, 1, 14), carteB);
    // Without a commission the percent cell stays blank and the mark-up is 0.00. Cell 12 of the
    // list is grid column 13 and cell 13 is column 14, because the list starts at column 1.
    const QStringList carteA = Rand(w, 9, 1, 14);
    EXPECT_EQ(carteA.mid(0, 4), (QStringList{"2", "Carte", "", "buc."}));
    EXPECT_EQ(carteA[12], QStringLiteral(" "));
    EXPECT_EQ(carteA[13], QStringLiteral("0.00 "));
    // Way A works back from the sale price: 10 / 1.09 less 20 % is 7.34, times 3 is 22.02, and 9 %
    // of that is 1.98. The mark-up is what remains of the sale value: 30.00 - 2.48 - 22.02 = 5.50.
    EXPECT_EQ(Rand(w, 10, 1, 14), gazeta);
    EXPECT_TRUE(g.TextVizibil(11, 1).startsWith(QStringLiteral("TOTAL DE PLATA:  ")));
    EXPECT_TRUE(g.Aldin(11, 14));
    EXPECT_EQ(g.AliniereCelula(10, 6), Grid::DreaptaJos);
    EXPECT_EQ(g.AliniereCelula(10, 3), Grid::CentruJos);
    EXPECT_EQ(g.StilMargine(8, 5, Grid::Sus), Grid::LinieGroasa);
    EXPECT_EQ(g.TextVizibil(13, 2), QStringLiteral("C O M I S I A    D E    R E C E P T I E"));
    EXPECT_EQ(g.Text(15, 2), QStringLiteral("\nCNP: "));
    EXPECT_EQ(g.Randuri(), 16);

    // Print asks first and hides "Com %" on paper only; preview asks nothing.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w.cmdTiparire->click();
    // Answering No must leave no job at all.
    EXPECT_TRUE(tip.Lucrari.empty());
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w.cmdTiparire->click();
    ASSERT_EQ(tip.Lucrari.size(), 1u);
    EXPECT_EQ(d.Mesaje.back().Text, QStringLiteral("Sigur vreti sa tipariti?"));
    // "Com %" is back after the print: 25 pixels, wider when its amounts need it.
    EXPECT_GE(g.LatimeColoana(13), 25);
    EXPECT_EQ(CelulePrescurtate(g, EsteNumarTest), QStringList());
    EXPECT_EQ(g.Pagina().MargineSus, 1.0);
    EXPECT_EQ(g.Pagina().MargineJos, 0.5);
    EXPECT_EQ(g.Pagina().MargineStanga, 0.5);
    // Remembers how many messages there are before the preview, so the check after it shows that
    // no question was asked.
    const size_t intrebari = d.Mesaje.size();
    w.cmdPreview->click();
    ASSERT_EQ(tip.Lucrari.size(), 2u);
    EXPECT_EQ(tip.Lucrari.back().Mod, TiparireInregistrata::Previzualizare);
    EXPECT_EQ(tip.Lucrari.back().Zoom, 100);
    EXPECT_EQ(d.Mesaje.size(), intrebari);

    // Export: the note's date names the file.
    d.FisiereSalvate = {QString()};
    w.cmdExport->click();
    ASSERT_EQ(d.CereriSalvare.size(), 1u);
    // Compares only the part before the first dot, so the test does not depend on the extension.
    EXPECT_EQ(d.CereriSalvare[0].NumeFisier.section(u'.', 0, 0), QStringLiteral("5Martie2024"));
}

TEST_F(NIR, NoteTotalsAndMissingRows)
{
    // Way A, kind Tip 1: no deductible VAT; the totals row with the payable.
    bd().Execute(QStringLiteral("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (5, 'FX', 77, 1, 9, ?)"),
                 {Zi(5)});
    bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID, GestiuneID) VALUES (7, 1, ?, 5, 1)"), {Zi(5)});
    Linie(10, 1, 12, QString(), Zi(5), 1, 10, 3, 9, 20, QVariant(), 7, 5);
    frmNIR w;
    DeschideSalvata(w);
    // The same line gave 1.98 of deductible VAT in ViewModeBuildsThePrintedNote. The difference is
    // the document's type: 9 here, 8 there.
    EXPECT_EQ(w.Grid->Text(8, 8), QStringLiteral("0.00 "));
    EXPECT_EQ(w.Grid->TextVizibil(9, 1), QStringLiteral("TOTAL DE PLATA:  22.02"));
    EXPECT_EQ(w.Grid->Text(9, 7), QStringLiteral("22.02"));
    // The view mode takes its title from the firm's name, so without a firm row the title is
    // empty.
    EXPECT_EQ(w.windowTitle(), QString()) << "no firm row: empty texts";

    // A note without lines: the grid is empty and the no-lines flag is set; a note
    // that does not exist at all shows no crash either.
    for (qint32 nir : {8, 9}) {
        // Note 8 exists but points to document 6, which was never inserted, and it has no lines.
        // Note 9 is not in the table at all. Both must end in the same empty grid.
        if (nir == 8) bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID) VALUES (8, 2, ?, 6)"), {Zi(5)});
        frmNIR g;
        DeschideSalvata(g, nir);
        EXPECT_EQ(g.Grid->Randuri(), 1);
        EXPECT_TRUE(g.FaraLinii());
    }
}

TEST_F(NIR, AnEmptyVatRatePrintsAsTheZeroItCountsAt)
{
    // A receipt line whose rate was never filled counts at 0 %, as every document of
    // the delivery counts it: the printed note shows 0, not a blank beside its VAT.
    bd().Execute(QStringLiteral("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (5, 'FX', 77, 1, 9, ?)"),
                 {Zi(5)});
    bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID, GestiuneID) VALUES (7, 1, ?, 5, 1)"), {Zi(5)});
    // One rate is NULL and the other a single blank; both must be read as 0. With a rate of 9 the
    // sale value 3 x 10.90 = 32.70 would show 2.70 in column 12 instead of 0.00.
    Linie(10, 1, 12, QString(), Zi(5), 1, 10.9, 3, QVariant(), 20, QVariant(), 7, 5);
    Linie(11, 2, 12, QString(), Zi(5), 1, 10.9, 3, QStringLiteral(" "), 20, QVariant(), 7, 5);
    frmNIR w;
    DeschideSalvata(w);
    for (int r : {8, 9}) {
        EXPECT_EQ(w.Grid->Text(r, 9), QStringLiteral("0 ")) << r;
        EXPECT_EQ(w.Grid->Text(r, 12), QStringLiteral("0.00 ")) << r;
    }
}

TEST_F(NIR, UnfinishedModesStayInert)
{
    {
        frmNIR w;
        // View mode without a note id: the window only says that it is not finished and offers no
        // printing.
        w.TipForm = 1;
        w.DataLucru = Zi(4);
        w.Form_Load();
        EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Asta nu e finalizata inca")});
        EXPECT_TRUE(w.cmdTiparire->isHidden());
    }
    frmNIR w;
    w.TipForm = 3;
    w.DataLucru = Zi(4);
    w.Form_Load();
    // Drops whatever the load reported, so the list checked below holds just the answers of the
    // two buttons.
    d.Mesaje.clear();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Listare note de intrare receptie"));
    EXPECT_EQ(w.cmdIesire->text(), QStringLiteral("Iesire din NIR"));
    // The list is empty although the 4th has deliveries from two suppliers, since this mode does
    // not load them.
    EXPECT_EQ(w.cboFurnizor->ListCount(), 0);
    w.cmdOK->click();
    // With no kind chosen, the save stops at its document check before it looks at the grid, so
    // that is the message expected.
    Document(w, -1);
    w.cmdSave->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{QStringLiteral("Selectati un furnizor!"),
                                            QStringLiteral("Selectati tipul de act cu care receptionati marfa si salvati din nou")}));
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM ActeIntrari")), 0);
}

TEST_F(NIR, MenuCommandsOpenANewModalWindowEachTime)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    mdiZarn m;
    for (QAction *a : {m.mnuReceptie, m.mnuNIR, m.mnuReceptCorect}) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    FereastraPrincipalaSimpla f;
    std::vector<std::tuple<int, QDate, bool>> vazute;
    // The number passed to the registry arrives in the window as its TipForm.
    for (int p : {2, 1, 3}) {
        // Runs while the modal window is open, the moment at which its fields can be read. One
        // action is queued for each opening, and the cast is valid because the window opened under
        // this name is a frmNIR.
        d.ActiuniModale.push_back([&](QDialog &dlg) {
            auto &w = static_cast<frmNIR &>(dlg);
            vazute.emplace_back(w.TipForm, w.DataLucru, w.isModal());
        });
        ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmNIR"), f, p));
    }
    ASSERT_EQ(vazute.size(), 3u);
    EXPECT_EQ(std::get<0>(vazute[0]), 2);
    EXPECT_EQ(std::get<0>(vazute[1]), 1);
    EXPECT_EQ(std::get<0>(vazute[2]), 3);
    for (const auto &v : vazute) {
        EXPECT_EQ(std::get<1>(v), QDate::currentDate());
        EXPECT_TRUE(std::get<2>(v));
    }
    EXPECT_EQ(d.FerestreModale.count(QStringLiteral("frmNIR")), 3);
}

TEST_F(NIR, KeyboardOrderAndScreenSize)
{
    frmNIR w;
    Deschide(w);
    w.resize(1366, 768 - 60);
    w.show();
    // Lets the pending layout and show events run, since the order on screen is worked out from
    // the final positions.
    QApplication::processEvents();
    const QStringList ecran = OrdinePeEcran(&w);
    EXPECT_EQ(ecran.value(0), QStringLiteral("datData"));
    const QStringList casete = Intre(ecran, QStringLiteral("cboFurnizor"), QStringLiteral("cmdSave"));
    // An empty slice would give the Tab walk nothing to visit and the comparison below nothing to
    // prove.
    ASSERT_FALSE(casete.isEmpty()) << ecran.join(u',').toStdString();
    // The walk starts in the supplier box, the first name of the slice, so it takes one step fewer
    // than there are names and is compared without that first one.
    const QStringList tab = DrumCuTasta(&w, w.cboFurnizor, casete.size() - 1, Qt::Key_Tab);
    EXPECT_EQ(tab, casete.mid(1)) << ecran.join(u',').toStdString();
    // Enter in "Tip act", the series and the number runs the save (here refused: no
    // kind chosen, and the focus goes to "Tip act"); choosing a kind moves on.
    w.cboAct->setCurrentIndex(-1);
    // All three controls must end in the kind box, because the missing kind is what the save
    // refuses, wherever Enter was pressed.
    for (QWidget *c : std::initializer_list<QWidget *>{w.cboAct, w.txtSerie, w.txtNrAct}) {
        SCOPED_TRACE(c->objectName().toStdString());
        d.Mesaje.clear();
        EXPECT_EQ(DrumCuTasta(&w, c, 1, Qt::Key_Return), QStringList{QStringLiteral("cboAct")});
        EXPECT_EQ(d.TexteMesaje(),
                  QStringList{QStringLiteral("Selectati tipul de act cu care receptionati marfa si salvati din nou")});
    }
    w.cboAct->setFocus();
    // Qt emits activated() for a user's choice and not for setCurrentIndex(), so the signal is
    // sent by hand to reach the step that moves the focus.
    emit w.cboAct->activated(1);
    QApplication::processEvents();
    EXPECT_EQ(w.focusWidget(), w.txtSerie);

    // Every control lies inside a 1366x768 screen.
    for (QWidget *c : w.findChildren<QWidget *>()) {
        // Unnamed children are mostly internal parts of other widgets, and hidden ones have no
        // place on screen to check.
        if (!c->isVisible() || c->objectName().isEmpty()) continue;
        // A child's position is relative to its own parent, so it is mapped to the window before
        // being compared with the screen width.
        const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
        EXPECT_LE(r.right(), 1366) << c->objectName().toStdString();
    }
    w.grab().save(QStringLiteral("/tmp/frmNIR_creare.png"));
}

TEST_F(NIR, ThePrintedNotesTitleAndCaptionsShowWhole)
{
    // A December note: its title with the four-digit year and every column caption
    // show whole at the columns' own widths, captions wrapped inside their 40-pixel
    // row; the same layout goes to paper.
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire, CodFiscal, Oras, Judet) VALUES ('Firma SRL', 'RO1', 'Brasov', 'BV')"));
    const QDate zi(2026, 12, 18);
    bd().Execute(QStringLiteral("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (5, 'FX', 77, 1, 8, ?)"),
                 {zi});
    bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID, GestiuneID) VALUES (1, 1, ?, 5, 1)"), {zi});
    Linie(10, 1, 12, QString(), zi, 1, 10, 3, 9, 20, QVariant(), 1, 5);

    frmNIR w;
    DeschideSalvata(w, 1);
    w.resize(1000, 700);
    w.show();
    Grid &g = *w.Grid;
    const QString titlu = g.TextVizibil(3, 3);
    ASSERT_TRUE(titlu.endsWith(QStringLiteral("Nr. 1 / 18 Decembrie 2026"))) << titlu.toStdString();
    int latimeTitlu = 0;
    // The title's cell spans columns 3 to 14, so its room is their total, 515 pixels at the
    // designed widths, less 6 for the cell's inner margins.
    for (int c = 3; c <= 14; ++c) latimeTitlu += g.LatimeColoana(c);
    EXPECT_LE(QFontMetrics(FontCelulaGrid(g, 3, 3)).horizontalAdvance(titlu), latimeTitlu - 6);
    EXPECT_LE(g.InaltimeNecesara(3, 3), g.InaltimeRand(3));

    // The columns keep their widths (wider only where an amount needs it).
    const int latimi[] = {0, 30, 185, 33, 32, 32, 60, 55, 50, 30, 50, 60, 48, 25, 40};
    EXPECT_EQ(g.InaltimeRand(7), 40);
    EXPECT_EQ(CelulePrescurtate(g, EsteNumarTest), QStringList());
    for (int c = 1; c <= 14; ++c) {
        const QString t = g.Text(7, c);
        EXPECT_GE(g.LatimeColoana(c), latimi[c]) << t.toStdString();
        EXPECT_LE(LatimeTextGrid(g, 7, c), g.LatimeColoana(c) - 6) << t.toStdString();
        EXPECT_LE(g.InaltimeNecesara(7, c), g.InaltimeRand(7)) << t.toStdString();
    }
    // The table stays as wide as designed (a page's width), in a smaller type when
    // its amounts would have widened it.
    int total = 0, proiect = 0;
    for (int c = 1; c <= 14; ++c) {
        total += g.LatimeColoana(c);
        proiect += latimi[c];
    }
    // No column may be narrower than designed, as checked above, so an equal total means that each
    // one has exactly its designed width.
    EXPECT_EQ(total, proiect);
    // Pictures are written only when the variable names a folder, so an ordinary run leaves no
    // files.
    if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI")) {
        w.grab().save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/nir_ecran.png"));
        g.Pagina().SetMargine(1, 0.5);
        g.Pagina().SetMargine(2, 0.5);
        QImage pagina(800, 1130, QImage::Format_RGB32);
        pagina.fill(Qt::white);
        QPainter p(&pagina);
        g.DeseneazaPagina(p, 0);
        pagina.save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/nir_pagina.png"));
    }
}

// A long note as its committee gets it: 75 lines of names of 100 characters (nine of
// them alike but for their last words), eight-figure amounts, a firm name of 73
// characters. On paper every column stands on the page's width, each name and the
// firm's name whole; the preview shows "Com %" as the screen does.
TEST_F(NIR, ALongNoteWithLargeAmountsPrintsEveryColumnOnThePageWidthAndEveryNameWhole)
{
    // The name must come out whole on both the print and the preview, where it is searched for in
    // the joined text.
    const QString firma = QStringLiteral("Societatea Nationala de Difuzare a Presei si Servicii Editoriale Nord SA");
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire, CodFiscal, Oras, Judet) VALUES (?, 'RO1', 'Brasov', 'BV')"), {firma});
    bd().Execute(QStringLiteral("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (5, 'FX', 77, 1, 8, ?)"),
                 {Zi(5)});
    bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID, GestiuneID) VALUES (7, 1234, ?, 5, 1)"), {Zi(5)});
    QStringList nume;
    for (int i = 0; i < 75; ++i) {
        QString n = QStringLiteral("Revista de Istorie Cultura si Arta a Tinerilor Cititori din Toate Regiunile Tarii nr %1 editia")
                        .arg(i % 9 == 0 ? 1000 + i : 2000 + i);
        while (n.size() < 100) n += QStringLiteral(" x");
        // The text has 96 characters before padding and two additions of " x" bring it to 100. The
        // cut and the trim keep the length and the ending right if the wording changes, since a
        // trailing blank would make the later search fail.
        n = n.left(100).trimmed();
        nume << n;
        bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, 1, 9)"),
                     {100 + i, n});
        // One line sells for 4999.99 x 99999 = 499,994,000.01, and 75 of them for
        // 37,499,550,000.75. That is where the eleven digits of the totals row come from.
        Linie(100 + i, 100 + i, 123456, QStringLiteral("AB"), Zi(5), 1, 4999.99, 99999, 9, 20, QVariant(), 7, 5);
    }
    TiparireInregistrata tip;
    // The checks need the drawn texts and their places, not pictures, so the page images are left
    // out until the optional capture at the end.
    tip.DeseneazaImagini = false;
    struct Tiparit {
        QSizeF Hartie;
        std::vector<std::vector<BucataText>> Pagini;
    };
    std::vector<Tiparit> tiparite;
    // Called for each job while it is being handed over. The paper size and the texts of every
    // page are copied here, so they can be examined after both jobs are done.
    tip.LaLucrare = [&](const LucrareTiparire &l) {
        Tiparit t{l.MarimeHartie(), {}};
        for (int p = 0; p < l.NrPagini; ++p) t.Pagini.push_back(TextePagina(l, p));
        tiparite.push_back(std::move(t));
    };
    frmNIR w;
    DeschideSalvata(w);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    // The order matters: the loop below takes the first job as the print and the second as the
    // preview.
    w.cmdTiparire->click();
    w.cmdPreview->click();
    ASSERT_EQ(tiparite.size(), 2u);

    const QStringList titluri = {"Nr. crt.", "Denumire produs", "UM", "Cant.", "TVA deduct.", "Cota TVA", "TVA neexigib.", "Val. adaos"};
    for (size_t j = 0; j < 2; ++j) {
        const Tiparit &t = tiparite[j];
        const char *fel = j == 0 ? "print" : "preview";
        ASSERT_FALSE(t.Pagini.empty());
        QStringList prima, toate;
        for (const BucataText &b : t.Pagini[0]) prima << b.Text;
        const QString textPrima = prima.join(u' ');
        for (const QString &c : titluri) EXPECT_TRUE(textPrima.contains(c)) << fel << ": " << c.toStdString();
        // The commission column is left off the paper copy and kept in the preview, so the caption
        // may appear for j == 1 alone.
        EXPECT_EQ(textPrima.contains(QStringLiteral("Com %")), j == 1) << fel;
        // Every text within the paper, whatever the sheet; the lines on few sheets.
        for (const auto &p : t.Pagini)
            for (const BucataText &b : p) {
                EXPECT_GE(b.Loc.x(), 0) << fel << ": " << b.Text.toStdString();
                EXPECT_LE(b.Loc.x() + b.Latime, t.Hartie.width()) << fel << ": " << b.Text.toStdString();
                toate << b.Text;
            }
        EXPECT_LE(t.Pagini.size(), 4u) << fel;
        // Joining the pieces with blanks lets a name that was drawn in several pieces, broken at
        // its blanks, still be found whole.
        const QString text = toate.join(u' ');
        EXPECT_TRUE(text.contains(firma)) << fel;
        for (const QString &n : nume) EXPECT_TRUE(text.contains(n)) << fel << ": " << n.toStdString();
        EXPECT_EQ(toate.count(QStringLiteral("123456/AB")), 75) << fel;
        EXPECT_TRUE(text.contains(QStringLiteral("C O M I S I A"))) << fel;
    }
    // The screen keeps "Com %".
    EXPECT_GE(w.Grid->LatimeColoana(13), 25);
    // The totals, in bold and of eleven digits, show whole in their columns.
    int rt = 8;
    while (rt < w.Grid->Randuri() && !w.Grid->Text(rt, 1).startsWith(QStringLiteral("TOTAL DE PLATA"))) ++rt;
    // If the search ran past the last row there is no totals row, and the width checks below would
    // have nothing to measure.
    ASSERT_LT(rt, w.Grid->Randuri());
    // These are the columns that carry amounts in the totals row. Only that row is measured,
    // because its bold type and longer sums need more room than the lines do.
    for (int c : {7, 8, 11, 12, 14}) EXPECT_GE(w.Grid->LatimeColoana(c), w.Grid->LatimeNecesara(c, {rt})) << c;
    if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI")) {
        tip.DeseneazaImagini = true;
        w.cmdPreview->click();
        const auto &j = tip.Lucrari.back();
        for (size_t i = 0; i < j.Imagini.size(); ++i)
            j.Imagini[i].save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/nir_lung_%1.png").arg(i));
    }
}

TEST_F(NIR, ALongPrintedNoteRepeatsItsCaptionsOnEverySheet)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire, Oras, Judet) VALUES (?, 'Brasov', 'BV')"), {NumeLungFirma()});
    // Renames the supplier that the fixture created, so that the sentence naming the supplier also
    // gets a long text.
    bd().Execute(QStringLiteral("UPDATE Furnizori SET Denumire = ? WHERE FurnizorID = 1"), {NumeLungFurnizor()});
    bd().Execute(QStringLiteral("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (5, 'FX', 77, 1, 8, ?)"),
                 {Zi(5)});
    bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID, GestiuneID) VALUES (7, 1234, ?, 5, 1)"), {Zi(5)});
    const QStringList nume = NumeLungiPublicatii();
    for (int i = 0; i < 90; ++i) {
        // The 90 lines go through the names in turn. With six names each is used 15 times, the
        // count expected at the end, so a change to either number must keep the two in step.
        Publicatie(100 + i, nume[i % nume.size()]);
        Linie(100 + i, 100 + i, i + 1, QString(), Zi(5), 1, 10, 1999, 9, 20, QVariant(), 7, 5);
    }
    TiparireInregistrata tip;
    std::vector<LucrareDesenata> lucrari;
    // Connects the recorder to the list, which must therefore stay alive as long as jobs can
    // arrive.
    InregistreazaTexte(tip, lucrari);
    frmNIR w;
    DeschideSalvata(w);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w.cmdTiparire->click();
    ASSERT_EQ(lucrari.size(), 1u);
    if (!qEnvironmentVariableIsEmpty("ZARN_CAPTURI"))
        for (size_t i = 0; i < tip.Lucrari.back().Imagini.size(); ++i)
            tip.Lucrari.back().Imagini[i].save(qEnvironmentVariable("ZARN_CAPTURI") + QStringLiteral("/pagina%1.png").arg(i + 1));
    const LucrareDesenata &l = lucrari[0];
    ASSERT_GE(l.Pagini.size(), 3u);
    EXPECT_TRUE(l.PeLatimeaHartiei());
    QString toate;
    for (size_t p = 0; p < l.Pagini.size(); ++p) {
        const QString text = l.Text(int(p));
        // The blank between pages keeps the last word of one from running into the first word of
        // the next.
        toate += text + u' ';
        EXPECT_TRUE(text.contains(QStringLiteral("Pret (RON) fara TVA"))) << p;
        // The column captions return on each sheet, but the note's title belongs to the first one
        // alone.
        EXPECT_EQ(text.contains(QStringLiteral("NOTA DE RECEPTIE")), p == 0) << p;
    }
    // A name lost or cut at a page break would lower its count, and a line drawn twice would raise
    // it.
    for (const QString &n : nume) EXPECT_EQ(toate.count(n), 15) << n.toStdString();
    EXPECT_TRUE(toate.contains(NumeLungFurnizor()));
    EXPECT_TRUE(toate.contains(QStringLiteral(" 1999 ")));
}
