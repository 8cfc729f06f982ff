// The points and clients list and the point editor: the row inserted when the editor
// opens in add mode, saving, deletes with their dependants, the route buttons and
// the editor's keys.
#include "ParteneriComun.h"

#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/frmActe.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/VerificariInitiale.h"
#include "partners/frmAdTraseu.h"
#include "partners/frmAddPLucru.h"
#include "partners/frmFurnizori.h"
#include "partners/frmPLucru.h"
#include "partners/frmTrasee.h"
#include "platform/ComboMulti.h"
#include "platform/ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shared ground for the list and editor tests: two routes, 1 Nord and 2 Sud, exist before each
// test. The editor opens modally inside the click that asks for it, so a test registers its Modal
// handler first and clicks afterwards. The handler then drives the open dialog, and checks placed
// after the click see the state once the editor has closed.
class PLucru : public ParteneriFixture {
protected:
    PLucru()
    {
        Traseu(1, "Nord");
        Traseu(2, "Sud");
    }
    // Fills the editor's required fields.
    static void Completeaza(frmAddPLucru &a, int tip, const QString &cod, const QString &nume, int traseu, const QString &ordine)
    {
        // The indexes do not follow the order on screen. Box 11 is the short code (DenScurta), box
        // 0 the name (DenPunct) and box 1 the position (Ordonare); combo 1 is the kind and combo 0
        // the route. The text goes in through setText, so an input validator does not filter it.
        a.cboCombo[1]->SetValue(tip);
        a.txtText[11]->setText(cod);
        a.txtText[0]->setText(nume);
        a.cboCombo[0]->SetValue(traseu);
        a.txtText[1]->setText(ordine);
    }
    // Adds a point through the real windows instead of by SQL. The handler must be registered
    // before cmdAdd is clicked, because the editor is filled and accepted while that click is
    // still running.
    void Adauga(frmPLucru &w, int tip, const QString &cod, const QString &nume, int traseu, const QString &ordine)
    {
        Modal<frmAddPLucru>([=](frmAddPLucru &a) {
            Completeaza(a, tip, cod, nume, traseu, ordine);
            a.cmdOK->click();
        });
        w.cmdAdd->click();
    }
    // Sends one key press straight to the widget, whether or not it has the focus. sendEvent
    // returns only after the event is handled and takes no ownership, so the event can live on the
    // stack and effects can be checked on the next line.
    static void Tasta(QWidget *w, int tasta)
    {
        QKeyEvent k(QEvent::KeyPress, tasta, Qt::NoModifier);
        QApplication::sendEvent(w, &k);
    }
    // Reads one column from top to bottom in the list's current row order, so after SortBy it
    // gives the sorted order.
    static QStringList Coloana(const ListView &l, int col)
    {
        QStringList r;
        for (int i = 0; i < l.Count(); ++i) r << l.Item(i).SubItem(col);
        return r;
    }
};

} // namespace

// With no rows, Enter and Delete on the list must do nothing: no message and no window. The
// signals are emitted directly because they do not depend on the disabled buttons. Column 0 has
// zero width: it carries the point's key, which the user does not see.
TEST_F(PLucru, EmptyTableListsNothing)
{
    frmPLucru w;
    EXPECT_EQ(w.windowTitle(), "Gestionare puncte de lucru si clienti");
    EXPECT_EQ(w.lvwPLucru->ColumnCount(), 17);
    EXPECT_EQ(w.lvwPLucru->ColumnWidth(0), 0);
    EXPECT_EQ(w.lvwPLucru->ColumnText(16), "Activ");
    EXPECT_EQ(w.lvwPLucru->Count(), 0);
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    emit w.lvwPLucru->EnterApasat();
    emit w.lvwPLucru->DeleteApasat();
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_TRUE(d.FerestreModale.isEmpty());
}

TEST_F(PLucru, AddInsertsTheRowAtOnceAndCancelRemovesItWithWhatWasAttached)
{
    frmPLucru w;
    // Starts at -1 so that a handler that never ran cannot be mistaken for a count of 0 or 1.
    qint64 inTimpulEditarii = -1;
    Modal<frmAddPLucru>([&](frmAddPLucru &a) {
        EXPECT_EQ(a.windowTitle(), "Adaugare date Clienti si Puncte de lucru");
        EXPECT_EQ(a.PunctID, 1);
        // The row is already in the table while the editor is open, with only its name still NULL.
        // That gives other tables a real PunctID to refer to before the first save.
        inTimpulEditarii = Numar("SELECT COUNT(*) FROM PuncteLucru WHERE PunctID = 1 AND DenPunct IS NULL");
        EXPECT_EQ(a.txtText[12]->text(), "100");
        EXPECT_EQ(a.txtText[9]->text(), "38");
        EXPECT_TRUE(a.chkList->isChecked());
        EXPECT_EQ(a.cboCombo[0]->ListIndex(), -1);
        EXPECT_EQ(a.cboCombo[1]->ListIndex(), -1);
        // A seller assigned and a fiscal version typed meanwhile, under the new key.
        t.bd().Execute("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID) VALUES (1, 1, 1)");
        t.bd().Execute("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal) VALUES (1, 1, 'RO1')");
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(inTimpulEditarii, 1);
    // Cancel must undo more than the point itself. The seller link and the fiscal version were
    // both written under key 1 while the editor was open, and would be left orphaned if only the
    // PuncteLucru row were removed.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM VanzPL"), 0);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2"), 0);
    EXPECT_EQ(w.lvwPLucru->Count(), 0);
    // The recordset behind the list must forget the cancelled row too, not just the table and the
    // visible list.
    EXPECT_EQ(w.Rec.RecordCount(), 0);

    // Esc does the same. A key that named a row, even one removed by a cancel (rows
    // were attached to it meanwhile), is not given again: each addition takes the next.
    Modal<frmAddPLucru>([](frmAddPLucru &a) {
        EXPECT_EQ(a.PunctID, 2);
        Tasta(a.txtText[0], Qt::Key_Escape);
    });
    w.cmdAdd->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru"), 0);
    Adauga(w, 4, "P1", "Primul", 1, "3");
    // Keys 1 and 2 went to the two cancelled additions, so the first point that is kept gets 3
    // although the table was empty before it.
    EXPECT_EQ(Numar("SELECT PunctID FROM PuncteLucru"), 3);
}

TEST_F(PLucru, SaveWritesEveryColumnAndTheListShowsIt)
{
    frmPLucru w;
    Modal<frmAddPLucru>([](frmAddPLucru &a) {
        // The name holds quotes, a percent sign and spaces at both ends, and must come back
        // exactly as typed: neither broken by SQL quoting nor trimmed. Position 0 is a legal value
        // and must not be taken for an empty box.
        Completeaza(a, 3, "CL1", " Client 'A' 50% ", 2, "0");
        a.txtText[2]->setText("Cluj");
        a.txtText[13]->setText("Dej");
        a.txtText[3]->setText("Str. 1");
        a.txtText[4]->setText("RO123");
        a.txtText[5]->setText("J12/1/2000");
        a.txtText[6]->setText("RO49AAAA");
        a.txtText[7]->setText("Banca X");
        a.txtText[8]->setText("12");
        a.txtText[12]->setText("15");
        a.txtText[9]->setText("5"); // only warns
        a.txtText[10]->setText("250");
        a.chkList->setChecked(false);
        a.cmdOK->click();
    });
    w.cmdAdd->click();
    // The width of 5 lies outside 10 to 500, yet this is the only message and the row is still
    // saved, with Width 5.
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Latimea, in general, trebuie sa fie cuprinsa intre 10 si 500"});
    Recordset rs = t.bd().OpenRecordset("SELECT * FROM PuncteLucru");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Long("PunctID"), 1);
    EXPECT_EQ(rs.Text("DenPunct"), " Client 'A' 50% ");
    EXPECT_EQ(rs.Text("DenScurta"), "CL1");
    EXPECT_EQ(rs.Long("Tip"), 3);
    EXPECT_EQ(rs.Long("TraseuID"), 2);
    // A typed 0 has to be stored as 0 and not as NULL, so both the NULL state and the number are
    // checked.
    EXPECT_FALSE(rs.IsNull("Ordonare"));
    EXPECT_EQ(rs.Long("Ordonare"), 0);
    EXPECT_EQ(rs.Text("Localitate"), "Dej");
    EXPECT_EQ(rs.Long("ComisionGen"), 12);
    EXPECT_EQ(rs.Long("CotaRetGen"), 15);
    EXPECT_EQ(rs.Long("Width"), 5);
    EXPECT_EQ(rs.Double("Sold"), 250.0);
    EXPECT_FALSE(rs.Bool("Listabil"));
    EXPECT_EQ(rs.Long("Sters"), 0);

    ASSERT_EQ(w.lvwPLucru->Count(), 1);
    const ElementLista e = w.lvwPLucru->Item(0);
    // The list shows texts in place of stored codes: kind 3 becomes "Client facturat" and route 2
    // becomes "Sud". Column 15 is blank because the listable box was unchecked.
    EXPECT_EQ(e.Text(), "1");
    EXPECT_EQ(e.SubItem(1), "CL1");
    EXPECT_EQ(e.SubItem(3), "Client facturat");
    EXPECT_EQ(e.SubItem(9), "Dej");
    EXPECT_EQ(e.SubItem(11), "Sud");
    EXPECT_EQ(e.SubItem(12), "0");
    EXPECT_EQ(e.SubItem(13), "12");
    EXPECT_EQ(e.SubItem(14), "5");
    EXPECT_EQ(e.SubItem(15), "");
    EXPECT_EQ(e.SubItem(16), "");
    // The new row is selected after the save, so Edit and Delete act on it straight away.
    EXPECT_EQ(w.lvwPLucru->SelectedIndex(), 0);
}

TEST_F(PLucru, ListShowsMissingRoutesAndListableMarks)
{
    Punct(1, "A", "Alfa", 1, 1);
    Punct(2, "B", "Beta", 9, 2); // its route no longer exists
    t.bd().Execute("UPDATE PuncteLucru SET Listabil = 0 WHERE PunctID = 1");
    frmPLucru w;
    // A point whose route is gone must stay in the list with a substitute text. If the query
    // dropped rows without a matching route, Beta could no longer be reached to be corrected.
    EXPECT_EQ(Coloana(*w.lvwPLucru, 11), (QStringList{"Nord", "Traseu inexistent"}));
    EXPECT_EQ(Coloana(*w.lvwPLucru, 12), (QStringList{"1", "2"}));
    // Only Alfa was set to Listabil = 0, so it shows a blank while Beta shows "DA".
    EXPECT_EQ(Coloana(*w.lvwPLucru, 15), (QStringList{"", "DA"}));
    EXPECT_EQ(Coloana(*w.lvwPLucru, 16), (QStringList{"", ""}));
}

TEST_F(PLucru, EditLoadsTheRowAndASavedAnswerStaysForLaterCancels)
{
    Punct(1, "A", "Alfa", 1, 1);
    Punct(2, "B", "Beta", 2, 2);
    // Two columns are emptied to see how the editor treats NULL: the width falls back to 38, the
    // same value a new point gets, while the kind stays unchosen.
    t.bd().Execute("UPDATE PuncteLucru SET Width = NULL, Tip = NULL WHERE PunctID = 2");
    frmPLucru w;
    w.lvwPLucru->Select(1);
    Modal<frmAddPLucru>([](frmAddPLucru &a) {
        EXPECT_EQ(a.windowTitle(), "Modificare date Clienti si Puncte de lucru");
        EXPECT_EQ(a.txtText[0]->text(), "Beta");
        EXPECT_EQ(a.txtText[9]->text(), "38");
        EXPECT_EQ(a.cboCombo[1]->ListIndex(), -1); // no kind: cannot be saved until one is chosen
        EXPECT_EQ(VarLong(a.cboCombo[0]->Value()), 2);
        // This first OK is refused for the missing kind and leaves the editor open, so the same
        // handler can choose kind 5 and press OK again.
        a.cmdOK->click();
        a.cboCombo[1]->SetValue(5);
        a.txtText[0]->setText("BETA"); // its own name, another case
        a.cmdOK->click();
    });
    w.cmdEdit->click();
    // Only the missing kind is reported. Renaming Beta to BETA must not count as a clash with the
    // point's own row.
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Selectati tipul!"});
    EXPECT_EQ(Valoare("SELECT DenPunct FROM PuncteLucru WHERE PunctID = 2").toString(), "BETA");
    EXPECT_EQ(Numar("SELECT Tip FROM PuncteLucru WHERE PunctID = 2"), 5);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru"), 2);
    EXPECT_EQ(w.lvwPLucru->Item(1).SubItem(2), "BETA");
    EXPECT_EQ(w.lvwPLucru->SelectedIndex(), 1);

    // The editor's Renunt leaves ESTE_OK as the save left it: the list is filled again.
    w.lvwPLucru->Select(0);
    t.bd().Execute("UPDATE PuncteLucru SET DenPunct = 'Schimbat' WHERE PunctID = 1");
    // The table was changed behind the window's back, so the recordset is read again here. The
    // refilled list can then show "Schimbat", which proves that the refill really took place.
    w.Rec.Requery();
    Modal<frmAddPLucru>([](frmAddPLucru &a) { a.cmdCancel->click(); });
    w.cmdEdit->click();
    EXPECT_TRUE(w.ESTE_OK);
    EXPECT_EQ(w.lvwPLucru->Item(0).SubItem(2), "Schimbat");
    // Cancel removes the row only in add mode; after an edit both points are still there.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru"), 2);
}

TEST_F(PLucru, DeleteRefusedForDeliveredGoods)
{
    Punct(1, "A", "Alfa", 1, 1);
    t.bd().Execute("INSERT INTO PunctPublicatie (ID, PunctID) VALUES (1, 1)");
    frmPLucru w;
    w.cmdDelete->click();
    // The refusal is the only message: the goods are checked before any question is asked, so the
    // user is not asked to confirm a deletion that cannot happen.
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Acest PLucru/Client nu poate fi sters pentru ca exista marfa livrata."});
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru"), 1);
}

TEST_F(PLucru, DeleteRefusedForReturnsCollectionsAndBalances)
{
    const char *randuri[] = {
        "INSERT INTO ReturIesiri (ReturID, ID, PunctID) VALUES (1, 1, 1)",
        "INSERT INTO Incasari (PunctID, Data, SumaIesita) VALUES (1, '2026-12-01', 10)",
        "INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (1, '2026-12-01', 10)",
    };
    Punct(1, "A", "Alfa", 1, 1);
    for (const char *rand : randuri) {
        // All three tables are emptied before each case, so exactly one kind of record blocks the
        // deletion. Otherwise a row left from an earlier round could hide a check that no longer
        // works.
        t.bd().Execute("DELETE FROM ReturIesiri");
        t.bd().Execute("DELETE FROM Incasari");
        t.bd().Execute("DELETE FROM Solduri");
        t.bd().Execute(QString::fromLatin1(rand));
        // Recorded messages outlive the window, so they are cleared each round and the comparison
        // sees only the current refusal.
        d.Mesaje.clear();
        frmPLucru w;
        w.cmdDelete->click();
        EXPECT_EQ(d.TexteMesaje(),
                  QStringList{"Acest PLucru/Client nu poate fi sters pentru ca are reture, incasari sau solduri inregistrate."})
            << rand;
        EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru"), 1) << rand;
    }
}

TEST_F(PLucru, DeleteTakesItsDependantsButKeepsItsHistoryAndSelectsByPlaceInTheSortedList)
{
    Punct(1, "C", "Gama", 1, 1);
    Punct(2, "A", "Alfa", 1, 2);
    Punct(3, "B", "Beta", 2, 3);
    // Points 1 and 2 get the same dependants, so the checks can tell a delete limited to one
    // PunctID from one that empties whole tables.
    for (int p : {1, 2}) {
        t.bd().Execute("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (1,?,0,0,5)", {p});
        t.bd().Execute("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0,?,1,10)", {p});
        t.bd().Execute("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID) VALUES (?, 1, ?)", {p, p});
        t.bd().Execute("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal) VALUES (?, ?, 'RO')", {p, p});
    }
    frmPLucru w;
    w.lvwPLucru->SortBy(1); // by code: A, B, C
    ASSERT_EQ(Coloana(*w.lvwPLucru, 1), (QStringList{"A", "B", "C"}));
    // Sorted by code, the keys stand in the order 2, 3, 1. Row 0 is therefore point 2, and a
    // deletion that took the row number as a place in key order would remove point 1 instead.
    w.lvwPLucru->Select(0);
    // The first click is answered No and must change nothing. No answer is queued for the second
    // click, and there the deletion goes ahead.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    w.cmdDelete->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, "Sigur doriti sa stergeti datele punctului A ?");
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo);

    w.cmdDelete->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru WHERE PunctID = 2"), 0);
    for (const char *tabela : {"Comanda", "SablonCote", "VanzPL"}) {
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PunctID = 2").arg(tabela)), 0) << tabela;
        EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PunctID = 1").arg(tabela)), 1) << tabela;
    }
    // The dated fiscal history stays: an invoice printed again reads it.
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE PunctID = 2"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru2 WHERE PunctID = 1"), 1);
    EXPECT_EQ(Coloana(*w.lvwPLucru, 1), (QStringList{"B", "C"}));
    // The selection keeps its place, not its point: row 0 was A and is now B, the row that moved
    // up.
    EXPECT_EQ(w.lvwPLucru->SelectedIndex(), 0);
    w.lvwPLucru->Select(1);
    w.cmdDelete->click();
    EXPECT_EQ(w.lvwPLucru->SelectedIndex(), 0); // the new last row
    w.cmdDelete->click();
    EXPECT_EQ(w.lvwPLucru->Count(), 0);
    EXPECT_FALSE(w.cmdEdit->isEnabled());
    EXPECT_FALSE(w.cmdDelete->isEnabled());
    EXPECT_EQ(w.Rec.RecordCount(), 0);
}

TEST_F(PLucru, AFailedDeleteLeavesEverythingAsItWas)
{
    Punct(1, "A", "Alfa", 1, 1);
    t.bd().Execute("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID) VALUES (1, 1, 1)");
    // The trigger makes the database refuse only the delete on PuncteLucru. The seller link
    // belongs to the same operation, so it must still be there once that operation has failed.
    t.bd().Execute("CREATE TRIGGER nu_sterge BEFORE DELETE ON PuncteLucru BEGIN SELECT RAISE(ABORT, 'interzis'); END");
    frmPLucru w;
    w.cmdDelete->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM VanzPL"), 1);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru"), 1);
    EXPECT_EQ(w.lvwPLucru->Count(), 1);
    EXPECT_EQ(w.Rec.RecordCount(), 1);
    // Depth 0 shows that the failed delete closed its transaction. One left open would take in
    // later writes and could lose them.
    EXPECT_EQ(t.bd().TransactionDepth(), 0);
}

TEST_F(PLucru, RouteButtonsOfTheEditor)
{
    Punct(1, "A", "Alfa", 1, 1);
    // Each route is in use in a different way: Nord by the point, Sud by a driver. The two
    // refusals can then be told apart by their texts.
    t.bd().Execute("INSERT INTO Soferi (SoferID, NumeSofer, TraseuID) VALUES (1,'ION',2)");
    frmPLucru w;
    Modal<frmAddPLucru>([this](frmAddPLucru &a) {
        EXPECT_EQ(a.cboCombo[0]->ListCount(), 2);
        // Both buttons must complain when no route is chosen, which gives the first two of the
        // four messages expected below.
        a.cmdEdit->click(); // nothing chosen
        a.cmdRemove->click();
        a.cboCombo[0]->SetValue(1);
        a.cmdRemove->click(); // a point uses it
        a.cboCombo[0]->SetValue(2);
        a.cmdRemove->click(); // a driver has it
        EXPECT_EQ(d.TexteMesaje(),
                  (QStringList{"Selectati un traseu valid!", "Selectati un traseu valid!",
                               "Traseul 'Nord' nu poate fi sters pentru ca este asociat cu puncte de lucru si clienti",
                               "Traseul 'Sud' nu poate fi sters pentru ca este asociat cu delegati (soferi)"}));
        EXPECT_EQ(d.Mesaje[3].Butoane, Mesaj::OK | Mesaj::Information);
        d.Mesaje.clear();
    });
    // A new route from the editor: the box is filled again, nothing chosen.
    Modal<frmAddPLucru>([](frmAddPLucru &a) { a.cmdAdd->click(); });
    Modal<frmAdTraseu>([](frmAdTraseu &r) {
        r.txtText[0]->setText("Centru");
        r.cmdOK->click();
    });
    Modal<frmAddPLucru>([this](frmAddPLucru &a) {
        EXPECT_EQ(a.cboCombo[0]->ListCount(), 3);
        EXPECT_EQ(a.cboCombo[0]->ListIndex(), -1);
        // Centru has the highest key, 3, but stands first because the box is sorted by name.
        EXPECT_EQ(a.cboCombo[0]->List(0, 1).toString(), "Centru"); // by name
        a.cboCombo[0]->SetValue(3);
        // The answer is queued before the click because the question is asked while the click is
        // running.
        d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
        a.cmdRemove->click();
        ASSERT_EQ(d.Mesaje.size(), 1u);
        EXPECT_EQ(d.Mesaje[0].Text, "Sigur stergeti 'Centru'?");
        EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2);
        EXPECT_EQ(a.cboCombo[0]->ListCount(), 2);
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Traseu"), 2);
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM PuncteLucru"), 1); // the cancelled addition left nothing
}

TEST_F(PLucru, RouteBoxHidesItsButtonsWithoutRoutes)
{
    t.bd().Execute("DELETE FROM Traseu WHERE TraseuID = 2");
    frmPLucru w;
    Modal<frmAddPLucru>([](frmAddPLucru &a) {
        // isHidden reports whether the button itself was hidden, whatever the state of its window,
        // so it suits these checks better than isVisible.
        EXPECT_FALSE(a.cmdEdit->isHidden());
        a.cboCombo[0]->SetValue(1);
        a.cmdRemove->click();
        // Removing the last route empties the box. Edit and Remove then have nothing to work on
        // and are hidden, while Add stays as the only way to get a route again.
        EXPECT_EQ(a.cboCombo[0]->ListCount(), 0);
        EXPECT_TRUE(a.cmdEdit->isHidden());
        EXPECT_TRUE(a.cmdRemove->isHidden());
        EXPECT_FALSE(a.cmdAdd->isHidden());
        a.cmdOK->click(); // no kind chosen
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Traseu"), 0);
}

TEST_F(PLucru, EditorBoxesAndKeys)
{
    frmPLucru w;
    Modal<frmAddPLucru>([](frmAddPLucru &a) {
        EXPECT_EQ(a.txtText[13]->maxLength(), 30); // what the locality column holds
        EXPECT_EQ(a.txtText[11]->maxLength(), 7);
        EXPECT_EQ(a.txtText[0]->maxLength(), 25);
        EXPECT_EQ(a.txtText[1]->maxLength(), 3);
        a.txtText[2]->setFocus();
        a.txtText[2]->insert("Cluj");
        // insert passes the result through the validator as typing does, whereas setText would put
        // the digit in unchecked.
        a.txtText[2]->insert("1");
        EXPECT_EQ(a.txtText[2]->text(), "Cluj"); // the county takes no digits
        // Enter in the kind box moves on to the code; on the check box it runs OK.
        QApplication::setActiveWindow(&a);
        a.cboCombo[1]->setFocus();
        // Enter here must only move the focus. If it also ran OK, the message about the missing
        // kind would appear twice, and the final check allows it once.
        Tasta(a.cboCombo[1], Qt::Key_Return);
        EXPECT_TRUE(a.isVisible());
        EXPECT_EQ(a.focusWidget(), a.txtText[11]);
        Tasta(a.chkList, Qt::Key_Return);
        // In the route box A adds a route, M edits the chosen one.
        Tasta(a.cboCombo[0], Qt::Key_A);
        a.cboCombo[0]->SetValue(2);
        Tasta(a.cboCombo[0], Qt::Key_M);
        a.cmdCancel->click();
    });
    // The two route handlers serve the two keys in turn: the first meets the window opened by A,
    // the second the one opened by M, which already holds the chosen route's name.
    Modal<frmAdTraseu>([](frmAdTraseu &r) {
        EXPECT_EQ(r.windowTitle(), "Adaugare traseu");
        r.cmdCancel->click();
    });
    Modal<frmAdTraseu>([](frmAdTraseu &r) {
        EXPECT_EQ(r.txtText[0]->text(), "Sud");
        r.cmdCancel->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Selectati tipul!"});
    EXPECT_EQ(d.FerestreModale, (QStringList{"frmAddPLucru", "frmAdTraseu", "frmAdTraseu"}));
}

TEST_F(PLucru, BalancesListShowsTheSavedMonths)
{
    // The month names are indexed from 0, so February, month 2, is entry 1.
    Globale::NumeLuna[1] = "Februarie";
    Punct(1, "A", "Alfa", 1, 1);
    t.bd().Execute("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (1, '2024-02-01', 12.5)");
    // A balance of another point, 5, which must not appear in the list for point 1.
    t.bd().Execute("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (5, '2024-02-01', 7)");
    frmPLucru w;
    Modal<frmAddPLucru>([](frmAddPLucru &a) {
        ASSERT_EQ(a.lvwSold->Count(), 1);
        EXPECT_EQ(a.lvwSold->Item(0).Text(), "12.5");
        EXPECT_EQ(a.lvwSold->Item(0).SubItem(1), "Februarie 2024");
        a.cmdCancel->click();
    });
    w.cmdEdit->click();
    Modal<frmAddPLucru>([](frmAddPLucru &a) {
        ASSERT_EQ(a.lvwSold->Count(), 1); // a new point: one empty row
        EXPECT_EQ(a.lvwSold->Item(0).Text(), "");
        a.cmdCancel->click();
    });
    w.cmdAdd->click();
}

TEST_F(PLucru, ListingOpensClientiOnTheListRecordset)
{
    frmPLucru w;
    QString fisier;
    ApelantActe *apelant = nullptr;
    Modal<frmActe>([&](frmActe &a) {
        fisier = a.NumeFisier;
        apelant = a.f;
    });
    w.cmdList->click();
    EXPECT_EQ(fisier, Globale::CaleBD + "\\Acte\\clienti.xml");
    ASSERT_NE(apelant, nullptr);
    // The addresses are compared: the report must work on the very recordset behind the list, not
    // on a second one opened for it.
    EXPECT_EQ(apelant->RecActe(), &w.Rec);
}

TEST_F(PLucru, MenuAndChecksOpenTheThreeListsModally)
{
    InregistreazaFerestrele();
    FereastraPrincipalaSimpla f;
    // Windows are opened by their registered names, so the registration above has to run first; an
    // unknown name would fail here with that name in the message.
    for (const char *nume : {"frmTrasee", "frmFurnizori", "frmPLucru"})
        ASSERT_TRUE(RegistruFerestre::Deschide(QString::fromLatin1(nume), f)) << nume;
    EXPECT_EQ(d.FerestreModale, (QStringList{"frmTrasee", "frmFurnizori", "frmPLucru"}));
}

TEST_F(PLucru, TheYesOfACheckBeforeCreationOpensTheListUntilARowExists)
{
    InregistreazaFerestrele();
    FereastraPrincipalaSimpla f;
    // The fixture's two routes must go first, or the check would find data and have no reason to
    // ask.
    t.bd().Execute("DELETE FROM Traseu");
    const auto v = VerificariInitiale::Trasee();
    // Yes: the routes list opens; a route added there ends the check.
    Modal<frmTrasee>([](frmTrasee &w) { w.cmdAdd->click(); });
    // The route editor opens from inside the list's own handler, so both handlers have to be
    // registered before the check starts.
    Modal<frmAdTraseu>([](frmAdTraseu &a) {
        a.txtText[0]->setText("Nord");
        a.cmdOK->click();
    });
    // True means the check ended with data present: the route added in the nested editor satisfies
    // it.
    EXPECT_TRUE(VerificariInitiale::VerificaDateInitiale(v.Sql, v.Intrebare, v.Cod, f));
    EXPECT_EQ(d.FerestreModale, (QStringList{"frmTrasee", "frmAdTraseu"}));
    EXPECT_EQ(Numar("SELECT COUNT(*) FROM Traseu"), 1);
}

TEST_F(PLucru, EditorNumbersAreRefusedNamingTheBoxAndStoredValuesKeptWhole)
{
    frmPLucru w;
    QWidget *focus = nullptr;
    QLineEdit *cota = nullptr;
    Modal<frmAddPLucru>([&](frmAddPLucru &a) {
        QApplication::setActiveWindow(&a);
        Completeaza(a, 4, "P1", "Punct 1", 1, "1");
        // setText gets past the box's validator, so the refusal has to come from the check made on
        // OK.
        a.txtText[12]->setText("15abc"); // not read as 15
        a.cmdOK->click();
        // Read right after the refused OK, while the editor is still open. Later only the two
        // addresses are compared, so it does not matter that the boxes no longer exist by then.
        focus = a.focusWidget();
        cota = a.txtText[12];
        a.txtText[12]->setText("15");
        // The balance takes a decimal comma as typed; letters are refused.
        a.txtText[10]->clear();
        a.txtText[10]->setFocus();
        // Typed key by key: "12x" is refused and leaves "12", after which the comma and the 5 give
        // "12,5", saved as 12.5.
        for (const char *tasta : {"1", "2", "x", ",", "5"}) a.txtText[10]->insert(QString::fromLatin1(tasta));
        EXPECT_EQ(a.txtText[10]->text(), "12,5");
        a.cmdOK->click();
    });
    w.cmdAdd->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Valoarea din caseta 'Cota retur general' nu este un numar. Va rog sa corectati!"});
    EXPECT_EQ(focus, cota);
    EXPECT_EQ(Numar("SELECT CotaRetGen FROM PuncteLucru WHERE PunctID = 1"), 15);
    EXPECT_EQ(Valoare("SELECT Sold FROM PuncteLucru WHERE PunctID = 1").toDouble(), 12.5);

    // A stored balance longer than the eight characters the box takes, and a
    // commission of 100 in its two-digit box, are shown and saved back whole.
    t.bd().Execute("UPDATE PuncteLucru SET Sold = -12345.6789, ComisionGen = 100 WHERE PunctID = 1");
    d.Mesaje.clear();
    // A fresh window reads the values just written by SQL; the first one still holds what it
    // loaded before.
    frmPLucru w2;
    w2.lvwPLucru->Select(0);
    Modal<frmAddPLucru>([](frmAddPLucru &a) {
        EXPECT_EQ(a.txtText[10]->text(), "-12345.6789");
        EXPECT_EQ(a.txtText[8]->text(), "100");
        a.cmdOK->click();
    });
    w2.cmdEdit->click();
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join('|').toStdString();
    EXPECT_EQ(Valoare("SELECT Sold FROM PuncteLucru WHERE PunctID = 1").toDouble(), -12345.6789);
    EXPECT_EQ(Numar("SELECT ComisionGen FROM PuncteLucru WHERE PunctID = 1"), 100);
}
