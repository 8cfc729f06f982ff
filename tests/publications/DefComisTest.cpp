// The commission template editor: its tabs and lists, what the grids show (templates,
// general terms, the several-rows warning, the default supplier), the checks and
// questions before a save, which rows a save writes and which it leaves alone, the
// save as one transaction, and the question before typing is lost.
#include "PublicatiiComun.h"

#include "publications/frmDefComis.h"
#include "support/TastareGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>

using namespace Mesaj;

namespace {

// Seeds the rows these tests read. Keys run against the alphabet (Anuar 3, Revista 2, Ziar 1), so
// a grid sorted by key would not match one sorted by name: grid row 1 is Anuar, 2 Revista, 3 Ziar.
// Alfa has general terms 10/90 and Chiosc 5/95, while Beta and Magazin have none, which gives the
// tests blank cells to work with.
class DefComisFixture : public PublicatiiFixture {
protected:
    DefComisFixture()
    {
        // The support number is a global that the several-rows warning prints, so it must be set
        // before a grid is filled. The destructor clears it again to keep it from leaking into
        // other tests.
        Globale::TelefonSuport = QStringLiteral("0700 000 000");
        Furnizor(1, QStringLiteral("Alfa"), 10, 90);
        Furnizor(2, QStringLiteral("Beta"), QVariant(), QVariant());
        Client(11, QStringLiteral("Chiosc"), 1, 5, 5, 95);
        Client(12, QStringLiteral("Magazin"), 2, 3, QVariant(), QVariant(), 1); // removed: listed all the same
        Client(13, QStringLiteral("Punct propriu"), 3, 1, 7, 70);             // kind 1: not a client here
        // By name: Anuar (3), Revista (2), Ziar (1).
        Publicatie(1, QStringLiteral("Ziar"), 2, 1);
        Publicatie(2, QStringLiteral("Revista"), 2, 2);
        Publicatie(3, QStringLiteral("Anuar"), 2, 1);
    }
    ~DefComisFixture() override { Globale::TelefonSuport.clear(); }

    static QStringList Lista(const frmDefComis &w)
    {
        QStringList r;
        for (int i = 0; i < w.cboClient->ListCount(); ++i)
            r << VarText(w.cboClient->List(i, 0)) + u'=' + VarText(w.cboClient->List(i, 1));
        return r;
    }
    // The rows of a grid as "key name comision/cota[ implicit]".
    static QStringList Randuri(const Grid &g)
    {
        // Row 0 holds the headers and column 0 is skipped, so a grid without data gives an empty
        // list. A blank cell stays visible as a gap around the slash: "2 Beta / 1" is supplier 2
        // with no commission or quota, marked as the default.
        QStringList r;
        for (int i = 1; i < g.Randuri(); ++i) {
            QString s = g.Text(i, 1) + u' ' + g.Text(i, 2) + u' ' + g.Text(i, 3) + u'/' + g.Text(i, 4);
            // Only the supplier grid of the publication tab has a column 5, so the column count is
            // checked before the mark is read.
            if (g.Coloane() > 5 && !g.Text(i, 5).isEmpty()) s += u' ' + g.Text(i, 5);
            r << s;
        }
        return r;
    }
    static QStringList Capete(const Grid &g)
    {
        QStringList r;
        for (int c = 1; c < g.Coloane(); ++c) r << g.Text(0, c);
        return r;
    }
    // Picks an owner by its visible name, as a user would, and the window's handlers run before
    // this returns: callers read the filled grids straight away. If the window holds unsaved
    // typing, the question about saving comes up inside this call, so its answers must be queued
    // first. A missing name fails the test but does not stop it.
    static void Alege(frmDefComis &w, const QString &nume)
    {
        for (int i = 0; i < w.cboClient->ListCount(); ++i)
            if (VarText(w.cboClient->List(i, 1)) == nume) {
                // The row already chosen is chosen again as the user picks it.
                if (w.cboClient->ListIndex() == i) emit w.cboClient->activated(i);
                else w.cboClient->SetListIndex(i);
                return;
            }
        ADD_FAILURE() << "no row " << nume.toStdString();
    }
    // Types commission and quota into the grid row whose name is `nume`.
    static void Scrie(Grid &g, const QString &nume, const QString &comision, const QString &cota)
    {
        for (int r = 1; r < g.Randuri(); ++r) {
            if (g.Text(r, 2) != nume) continue;
            EXPECT_TRUE(g.SimuleazaScriere(r, 3, comision));
            EXPECT_TRUE(g.SimuleazaScriere(r, 4, cota));
            return;
        }
        ADD_FAILURE() << "no grid row " << nume.toStdString();
    }
    // Adds to the end of the answer queue. Queue one answer per question in the order the
    // questions appear; a plain refusal such as "Corectati Comisioanele..." gets none in these
    // tests.
    void Raspunsuri(std::initializer_list<int> r) { d.RaspunsuriMsg.insert(d.RaspunsuriMsg.end(), r); }
    // Counts the templates of all owners together. An edit of an existing row leaves this number
    // unchanged, so a test that must rule out edits also has to look at the values.
    qint64 Total() { return Numar(QStringLiteral("SELECT COUNT(*) FROM SablonCote")); }
};

QString Avertizare(const QString &rest)
{
    return QStringLiteral("Ati comis o Eroare in trecut: \nPublicatia ") + rest +
           QStringLiteral("\nContactati VELANTRA : 0700 000 000");
}

} // namespace

TEST_F(DefComisFixture, DefComisOpensOnClientsAndEachTabListsItsOwners)
{
    frmDefComis w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Definire comisioane si cote de retur"));
    ASSERT_EQ(w.tabComis->count(), 3);
    const char *texte[] = {"Clienti", "Furnizori", "Publicatie"}, *nume[] = {"Client", "Furnizor", "Public"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.tabComis->tabText(i), QString::fromLatin1(texte[i]));
        EXPECT_EQ(w.tabComis->tabData(i).toString(), QString::fromLatin1(nume[i]));
    }
    EXPECT_EQ(w.lblInfo->text(),
              QStringLiteral("Se salveaza numai datele corecte. Daca nu scrieti nimic nu se salveaza nimic"));

    // One expected state per visited tab. The walk is 0, 1, 2, 0: the return to the first tab
    // proves that the labels, column widths and hidden right grid are put back after the
    // publication tab changed them.
    struct Tab {
        int index;
        const char *eticheta, *lbl, *latimi;
        QStringList lista;
        bool dreapta;
    } taburi[] = {
        {0, "Selectati clientul:", "Publicatii:", "1;130;20", {"11=Chiosc", "12=Magazin"}, false},
        {1, "Selectati furnizorul:", "Publicatii:", "1;130;20", {"1=Alfa", "2=Beta"}, false},
        {2, "Selectati publicatia:", "Furnizori:", "1;130;30", {"3=Anuar", "2=Revista", "1=Ziar"}, true},
        {0, "Selectati clientul:", "Publicatii:", "1;130;20", {"11=Chiosc", "12=Magazin"}, false},
    };
    for (const Tab &t : taburi) {
        // The first pass makes no tab change, so it checks what the constructor alone has set up.
        if (t.index != w.tabComis->currentIndex()) w.tabComis->setCurrentIndex(t.index);
        EXPECT_EQ(w.Mod(), t.index);
        EXPECT_EQ(w.lblClient->text(), QString::fromLatin1(t.eticheta));
        EXPECT_EQ(w.lbl->text(), QString::fromLatin1(t.lbl));
        EXPECT_EQ(w.cboClient->ColumnWidths(), QString::fromLatin1(t.latimi));
        EXPECT_EQ(Lista(w), t.lista) << t.index;
        // A tab change must leave no owner chosen and only the header row in both grids; otherwise
        // rows of an owner from the previous tab could stay on screen.
        EXPECT_EQ(w.cboClient->ListIndex(), -1);
        EXPECT_EQ(w.Grid->Randuri(), 1);
        EXPECT_EQ(w.GridClienti->Randuri(), 1);
        // The window is never shown in this test, so isVisible() would be false for the right grid
        // on any tab. isHidden() tells whether the widget itself was hidden.
        EXPECT_EQ(!w.GridClienti->isHidden(), t.dreapta);
        EXPECT_EQ(!w.lblClienti->isHidden(), t.dreapta);
    }
    EXPECT_EQ(VarText(w.cboClient->List(0, 2)), QStringLiteral("C11")); // the short code
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(DefComisFixture, DefComisWithoutPublicationsSaysSoOnThePublicationTab)
{
    // The table is emptied before the window is built. On the supplier tab an owner can still be
    // chosen and gives a bare grid in silence; the message belongs to the publication tab, whose
    // own list would be empty.
    bd().Execute(QStringLiteral("DELETE FROM Publicatii"));
    frmDefComis w;
    w.tabComis->setCurrentIndex(1);
    w.cboClient->SetListIndex(0);
    EXPECT_EQ(w.Grid->Randuri(), 1); // only the headers
    EXPECT_TRUE(d.Mesaje.empty());
    w.tabComis->setCurrentIndex(2);
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Nu exista publicatii in BD")});
    EXPECT_EQ(w.cboClient->ListCount(), 0);
}

TEST_F(DefComisFixture, DefComisOwnerGridShowsTemplatesGeneralTermsAndWarnsOfSeveralRows)
{
    // The arguments are supplier, point, publication, commission, quota, with 0 for the side that
    // does not apply. The first line is therefore client 11's template for Revista at 7/70.
    Sablon(0, 11, 2, 7, 70);
    Sablon(0, 11, 1, 8, 80);
    Sablon(0, 11, 1, 9, 90);  // a second row for Ziar: a data error
    Sablon(11, 0, 3, 50, 50); // a supplier row with the client's number: not the client's
    frmDefComis w;
    Alege(w, QStringLiteral("Chiosc"));
    EXPECT_EQ(Capete(*w.Grid), (QStringList{"PublicatieID", "Publicatie", "Comision", "Cota de retur"}));
    // Shows the three sources of a row. Anuar has no template and takes Chiosc's general terms
    // 5/95, Revista has one and shows its 7/70, and Ziar has two, so neither 8/80 nor 9/90 is
    // picked: the cells stay blank and the warning names it. The 50/50 row must not reach Anuar,
    // although its supplier number equals the client's.
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{"3 Anuar 5/95", "2 Revista 7/70", "1 Ziar /"}));
    EXPECT_EQ(d.TexteMesaje(), QStringList{Avertizare(QStringLiteral("Ziar are mai multe comisioane pentru clientul Chiosc"))});
    EXPECT_EQ(w.Grid->LatimeColoana(0), 12);
    EXPECT_EQ(w.Grid->LatimeColoana(1), 1);
    EXPECT_EQ(w.Grid->LatimeColoana(2), 150);
    EXPECT_TRUE(w.Grid->EsteBlocata(1, 1));
    EXPECT_TRUE(w.Grid->EsteBlocata(1, 2));
    EXPECT_FALSE(w.Grid->EsteBlocata(1, 3));
    // Not digits only: a decimal comma or point is typed as it is (read by the save).
    EXPECT_FALSE(w.Grid->DoarCifre(4));
    EXPECT_FALSE(w.Schimbat()) << "a fill is no typing";

    // Empty general terms show empty cells; a supplier's list works the same way.
    Alege(w, QStringLiteral("Magazin"));
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{"3 Anuar /", "2 Revista /", "1 Ziar /"}));
    w.tabComis->setCurrentIndex(1);
    Alege(w, QStringLiteral("Alfa"));
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{"3 Anuar 10/90", "2 Revista 10/90", "1 Ziar 10/90"}));
}

TEST_F(DefComisFixture, DefComisPublicationTabShowsSuppliersWithTheDefaultAndClients)
{
    Sablon(1, 0, 1, 12, 88);
    Sablon(2, 0, 1, 3, 30);
    Sablon(2, 0, 1, 4, 40);
    Sablon(0, 12, 1, 6, 60);
    frmDefComis w;
    w.tabComis->setCurrentIndex(2);
    Alege(w, QStringLiteral("Ziar"));
    EXPECT_EQ(Capete(*w.Grid), (QStringList{"FurnID", "Furnizor", "Comision", "Cota de retur", "Implicit"}));
    // Alfa's template 12/88 wins over its general 10/90. Beta has two rows for Ziar, so its cells
    // are blank and the warning names it. The trailing 1 is the default mark, on Alfa because Ziar
    // was seeded with supplier 1.
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{"1 Alfa 12/88 1", "2 Beta /"}));
    EXPECT_EQ(w.Grid->Tip(5), Grid::TipBifa);
    EXPECT_TRUE(w.Grid->EsteBlocata(1, 5));
    EXPECT_EQ(w.Grid->LatimeColoana(3), 55);
    EXPECT_EQ(Capete(*w.GridClienti), (QStringList{"ClientID", "Client", "Comision", "Cota de retur"}));
    // The right grid follows the same rule for clients: Chiosc falls back on its general 5/95,
    // while Magazin, without general terms, shows its template 6/60.
    EXPECT_EQ(Randuri(*w.GridClienti), (QStringList{"11 Chiosc 5/95", "12 Magazin 6/60"}));
    EXPECT_EQ(d.TexteMesaje(), QStringList{Avertizare(QStringLiteral("Ziar are mai multe comisioane pentru furnizorul Beta"))});

    // The mark follows the publication's default supplier, whatever the lookup found.
    d.Mesaje.clear();
    Alege(w, QStringLiteral("Revista"));
    // Revista has no templates, so Alfa shows its general 10/90 and Beta nothing. Beta still
    // carries the mark, since a supplier without terms can be the default.
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{"1 Alfa 10/90", "2 Beta / 1"}));
}

TEST_F(DefComisFixture, DefComisSaveWritesEveryNonZeroRowAndLeavesTheRestAlone)
{
    Sablon(0, 12, 2, 33, 44); // Revista: kept when its row is left at 0 and 0
    Sablon(0, 11, 1, 1, 1);   // another client's row: untouched
    frmDefComis w;
    Alege(w, QStringLiteral("Magazin"));
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{"3 Anuar /", "2 Revista 33/44", "1 Ziar /"}));
    // A row is written as soon as one of its two values is not zero, so 10/0 is stored. The 0/0
    // typed for Revista is skipped and does not delete or overwrite its stored 33/44.
    Scrie(*w.Grid, QStringLiteral("Anuar"), QStringLiteral("10"), QStringLiteral("0"));
    Scrie(*w.Grid, QStringLiteral("Revista"), QStringLiteral("0"), QStringLiteral("0"));
    Scrie(*w.Grid, QStringLiteral("Ziar"), QStringLiteral("5"), QStringLiteral("50"));
    EXPECT_TRUE(w.Schimbat());
    // Yes confirms the save. The two No answers go on despite the zeros: Revista's commission
    // raises the first question, the quotas of Anuar and Revista the second. Several zeros in a
    // column still give one question.
    Raspunsuri({RaspunsYes, RaspunsNo, RaspunsNo});
    w.cmdSave->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Sigur salvati?", "Nu ati completat toate comisioanele. Corectati?",
                                            "Nu ati completat toate Cotele de retur. Corectati?"}));
    EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Salvare?"));
    EXPECT_EQ(d.Mesaje[1].Butoane, YesNo | Question);
    EXPECT_EQ(Sabloane(3), QStringList{QStringLiteral("F0/P12:10/0")});
    EXPECT_EQ(Sabloane(2), QStringList{QStringLiteral("F0/P12:33/44")});
    EXPECT_EQ(Sabloane(1), (QStringList{"F0/P11:1/1", "F0/P12:5/50"}));
    EXPECT_FALSE(w.Schimbat());
    // The grids keep what was typed; choosing again shows what is stored.
    EXPECT_EQ(w.Grid->Text(2, 3), QStringLiteral("0"));
    Alege(w, QStringLiteral("Magazin"));
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{"3 Anuar 10/0", "2 Revista 33/44", "1 Ziar 5/50"}));

    // A supplier without templates: its general terms become its templates.
    d.Mesaje.clear();
    w.tabComis->setCurrentIndex(1);
    Alege(w, QStringLiteral("Alfa"));
    // One answer is enough: all three rows read 10/90 from Alfa's general terms, so no zero
    // question follows. Nothing was typed here, which shows that the save button does not depend
    // on Schimbat().
    Raspunsuri({RaspunsYes});
    w.cmdSave->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{"Sigur salvati?"});
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM SablonCote WHERE FurnizorID = 1 AND PunctID = 0 AND Comision = 10 "
                                   "AND CotaRetur = 90")),
              3);
    // "Sigur salvati?" answered No writes nothing.
    const qint64 inainte = Total();
    Scrie(*w.Grid, QStringLiteral("Ziar"), QStringLiteral("1"), QStringLiteral("2"));
    Raspunsuri({RaspunsNo});
    w.cmdSave->click();
    EXPECT_EQ(Total(), inainte);
    // The count alone would miss an overwritten row, so the stored value is checked too: it is
    // still 10/90 and not the typed 1/2.
    EXPECT_EQ(Sabloane(1).filter(QStringLiteral("F1/")), QStringList{QStringLiteral("F1/P0:10/90")});
}

TEST_F(DefComisFixture, DefComisChecksRefuseOutOfRangeAndZeroQuestionsCanStopTheSave)
{
    // Each case types one pair into Anuar and lists the extra answers and messages. With 101/101
    // the commission check refuses first and the quota is not reported. The limits themselves are
    // allowed, so 0/100 and 100/0 are stored once the zero question is answered No.
    struct Caz {
        const char *nume, *comision, *cota;
        std::vector<int> raspunsuri;
        QStringList mesaje; // after "Sigur salvati?"
        bool scris;
    } cazuri[] = {
        {"both above 100: only the commission message", "101", "101", {}, {"Corectati Comisioanele care depasesc intervalul 0-100!"}, false},
        {"a negative quota", "5", "-1", {}, {"Corectati Cotele de retur care depasesc intervalul 0 - 100!"}, false},
        {"zero commission, Yes corrects", "0", "50", {RaspunsYes}, {"Nu ati completat toate comisioanele. Corectati?"}, false},
        {"zero quota, Yes corrects", "50", "0", {RaspunsYes}, {"Nu ati completat toate Cotele de retur. Corectati?"}, false},
        {"0 and 100 pass", "0", "100", {RaspunsNo}, {"Nu ati completat toate comisioanele. Corectati?"}, true},
        {"100 and 0 pass", "100", "0", {RaspunsNo}, {"Nu ati completat toate Cotele de retur. Corectati?"}, true},
    };
    for (const Caz &c : cazuri) {
        bd().Execute(QStringLiteral("DELETE FROM SablonCote"));
        d.Mesaje.clear();
        frmDefComis w;
        Alege(w, QStringLiteral("Chiosc"));
        // Every row but Anuar carries valid values: only the case's row can stop the save.
        Scrie(*w.Grid, QStringLiteral("Anuar"), QString::fromLatin1(c.comision), QString::fromLatin1(c.cota));
        d.RaspunsuriMsg.push_back(RaspunsYes);
        for (int r : c.raspunsuri) d.RaspunsuriMsg.push_back(r);
        w.cmdSave->click();
        EXPECT_EQ(d.TexteMesaje(), QStringList{"Sigur salvati?"} + c.mesaje) << c.nume;
        // A successful save writes three rows: Anuar from the case, plus Revista and Ziar at
        // Chiosc's general 5/95. A refused one writes none, not even those two valid rows.
        EXPECT_EQ(Total(), c.scris ? 3 : 0) << c.nume;
        // The typing mark is cleared only by a save that went through, so after a refusal the user
        // is still asked before the values are lost. The focus goes back to the grid that needs
        // the correction.
        EXPECT_EQ(w.Schimbat(), !c.scris) << c.nume;
        if (!c.scris) EXPECT_EQ(w.focusWidget(), w.Grid) << c.nume;
        // Drops answers a case did not use, so that they cannot answer the questions of the next
        // one.
        d.RaspunsuriMsg.clear();
    }
}

TEST_F(DefComisFixture, DefComisPublicationTabAsksAboutTheDefaultSupplierThenWritesClientsAndSuppliers)
{
    Sablon(2, 0, 1, 3, 30);
    Sablon(2, 0, 1, 4, 40); // Beta has two rows: the save edits the first
    frmDefComis w;
    w.tabComis->setCurrentIndex(2);
    Alege(w, QStringLiteral("Ziar"));
    // Choosing Ziar has already raised the several-rows warning for Beta. It is removed so that
    // the lists below hold only the messages of the save.
    d.Mesaje.clear();
    Scrie(*w.Grid, QStringLiteral("Alfa"), QStringLiteral("0"), QStringLiteral("90"));
    Scrie(*w.Grid, QStringLiteral("Beta"), QStringLiteral("6"), QStringLiteral("60"));
    Scrie(*w.GridClienti, QStringLiteral("Magazin"), QStringLiteral("3"), QStringLiteral("30"));

    // No to the general question, Yes to the default supplier's: nothing written.
    Raspunsuri({RaspunsYes, RaspunsNo, RaspunsYes});
    w.cmdSave->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Sigur salvati?", "Nu ati completat toate comisioanele. Corectati?",
                                            "Furnizorul implicit nu are comision. Corectati?"}));
    EXPECT_EQ(Sabloane(1), (QStringList{"F2/P0:3/30", "F2/P0:4/40"}));

    // A client out of range is refused after the suppliers' questions.
    d.Mesaje.clear();
    Scrie(*w.GridClienti, QStringLiteral("Chiosc"), QStringLiteral("5"), QStringLiteral("101"));
    // Chiosc's 101 is reported only after both supplier questions were answered No, so the client
    // grid is checked second. The refusal comes before any write: the two supplier rows are still
    // the only ones.
    Raspunsuri({RaspunsYes, RaspunsNo, RaspunsNo});
    w.cmdSave->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Sigur salvati?", "Nu ati completat toate comisioanele. Corectati?",
                                            "Furnizorul implicit nu are comision. Corectati?",
                                            "Corectati Cotele de retur care depasesc intervalul 0 - 100!"}));
    EXPECT_EQ(Sabloane(1).size(), 2);

    // Answered No throughout: clients first, then suppliers; Beta's first row edited.
    d.Mesaje.clear();
    Scrie(*w.GridClienti, QStringLiteral("Chiosc"), QStringLiteral("5"), QStringLiteral("95"));
    Raspunsuri({RaspunsYes, RaspunsNo, RaspunsNo});
    w.cmdSave->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{"Sigur salvati?", "Nu ati completat toate comisioanele. Corectati?",
                                            "Furnizorul implicit nu are comision. Corectati?"}));
    // Beta's first row goes from 3/30 to 6/60 in place and its second stays 4/40, so the save does
    // not repair a duplicate. Alfa's 0/90 is stored because its quota is not zero.
    EXPECT_EQ(Sabloane(1), (QStringList{"F2/P0:6/60", "F2/P0:4/40", "F0/P11:5/95", "F0/P12:3/30", "F1/P0:0/90"}));
}

TEST_F(DefComisFixture, DefComisTypingInEitherGridAsksBeforeItIsLost)
{
    // An arrow key in the left grid is typing: a tab click asks; No discards.
    {
        frmDefComis w;
        Alege(w, QStringLiteral("Chiosc"));
        w.Grid->setFocus();
        // The key changes no value, yet it counts as typing, so Schimbat() may be true while the
        // cells still match the database.
        w.Grid->SimuleazaTasta(Qt::Key_Down);
        EXPECT_TRUE(w.Schimbat());
        Raspunsuri({RaspunsNo});
        w.tabComis->setCurrentIndex(1);
        EXPECT_EQ(d.TexteMesaje(), QStringList{"Salvati datele?"});
        EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Salvare?"));
        EXPECT_EQ(w.Mod(), 1);
        EXPECT_FALSE(w.Schimbat());
        EXPECT_EQ(Total(), 0);
    }
    // Typing in the right grid only: Yes saves before the next choice.
    {
        d.Mesaje.clear();
        frmDefComis w;
        w.tabComis->setCurrentIndex(2);
        Alege(w, QStringLiteral("Anuar"));
        Scrie(*w.GridClienti, QStringLiteral("Chiosc"), QStringLiteral("9"), QStringLiteral("91"));
        EXPECT_TRUE(w.Schimbat());
        // Beta and Magazin have no general terms: their empty cells are zeros.
        Raspunsuri({RaspunsYes, RaspunsNo, RaspunsNo, RaspunsNo, RaspunsNo});
        Alege(w, QStringLiteral("Revista"));
        EXPECT_EQ(d.TexteMesaje(), (QStringList{"Salvati datele?", "Nu ati completat toate comisioanele. Corectati?",
                                                "Nu ati completat toate Cotele de retur. Corectati?",
                                                "Exista clienti fara comision. Corectati?",
                                                "Exista clienti fara Cota de retur. Corectati?"}));
        // The values went to publication 3, the one being left, although the list was already
        // moving to Revista. The save must therefore use the owner the grids were filled for, not
        // the new choice.
        EXPECT_EQ(Sabloane(3).filter(QStringLiteral("P11")), QStringList{QStringLiteral("F0/P11:9/91")});
        EXPECT_EQ(Randuri(*w.GridClienti).first(), QStringLiteral("11 Chiosc 5/95"));
    }
    // Yes, then a refused check: the previous choice and the typed values stay.
    {
        d.Mesaje.clear();
        // The earlier blocks share this test's database and have left rows in it, so the count is
        // compared with the one taken here and not with 0.
        const qint64 inainte = Total();
        frmDefComis w;
        Alege(w, QStringLiteral("Magazin"));
        Scrie(*w.Grid, QStringLiteral("Ziar"), QStringLiteral("150"), QStringLiteral("10"));
        Raspunsuri({RaspunsYes});
        Alege(w, QStringLiteral("Chiosc"));
        // Anuar and Revista are blank for Magazin, but no zero question appears: the range check
        // comes first and 150 ends the save at once.
        EXPECT_EQ(d.TexteMesaje(), (QStringList{"Salvati datele?", "Corectati Comisioanele care depasesc intervalul 0-100!"}));
        EXPECT_EQ(VarText(w.cboClient->Value()), QStringLiteral("12"));
        EXPECT_EQ(w.Grid->Text(3, 3), QStringLiteral("150"));
        // The same for a tab click: the tab goes back.
        d.Mesaje.clear();
        Raspunsuri({RaspunsYes});
        w.tabComis->setCurrentIndex(2);
        EXPECT_EQ(w.tabComis->currentIndex(), 0);
        EXPECT_EQ(w.Mod(), 0);
        EXPECT_EQ(w.Grid->Text(3, 3), QStringLiteral("150"));
        EXPECT_EQ(Total(), inainte);
    }
}

TEST_F(DefComisFixture, DefComisClosingAsksOnlyAfterTypingAndARefusedSaveKeepsItOpen)
{
    // The action must be queued before ArataModal, which runs it on the open dialog. The steps
    // inside therefore happen while the dialog is modal, and ArataModal returns once it has
    // closed.
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        auto &w = dynamic_cast<frmDefComis &>(dlg);
        // Esc does nothing: "Close" is the way out.
        w.reject();
        EXPECT_TRUE(w.isVisible());
        w.tabComis->setCurrentIndex(2);
        Alege(w, QStringLiteral("Ziar"));
        Scrie(*w.GridClienti, QStringLiteral("Chiosc"), QStringLiteral("7"), QStringLiteral("777"));
        // Yes to saving, then No to the two questions about Beta's blank cells. Chiosc's quota 777
        // is then refused, which cancels the closing and puts the focus in the right grid, where
        // the bad value stands.
        Raspunsuri({RaspunsYes, RaspunsNo, RaspunsNo});
        w.cmdClose->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(d.TexteMesaje(), (QStringList{"Salvati datele?", "Nu ati completat toate comisioanele. Corectati?",
                                                "Nu ati completat toate Cotele de retur. Corectati?",
                                                "Corectati Cotele de retur care depasesc intervalul 0 - 100!"}));
        EXPECT_EQ(w.focusWidget(), w.GridClienti);
        // The refused save left the typing mark set, so the second click asks again. No gives up
        // the values and lets the window close, with nothing stored.
        Raspunsuri({RaspunsNo});
        w.cmdClose->click();
        EXPECT_FALSE(w.isVisible());
    });
    frmDefComis w;
    Dlg().ArataModal(w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Total(), 0);

    // Nothing typed: Close closes without a question.
    d.Mesaje.clear();
    frmDefComis w2;
    d.ActiuniModale.push_back([](QDialog &dlg) { dynamic_cast<frmDefComis &>(dlg).cmdClose->click(); });
    Dlg().ArataModal(w2);
    EXPECT_FALSE(w2.isVisible());
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(DefComisFixture, DefComisSaveIsOneTransactionAndKeepsFractions)
{
    Sablon(0, 11, 3, 12.5, 60); // Anuar, written by the publication dialog with a fraction
    // Makes the database itself reject the insert for Ziar. Rows are saved in grid order, so Anuar
    // and Revista have gone through by then and the failure falls on the last row.
    bd().Execute(QStringLiteral("CREATE TRIGGER refuz BEFORE INSERT ON SablonCote WHEN NEW.PublicatieID = 1 "
                                "BEGIN SELECT RAISE(ABORT, 'refuzat'); END"));
    frmDefComis w;
    Alege(w, QStringLiteral("Chiosc"));
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{"3 Anuar 12.5/60", "2 Revista 5/95", "1 Ziar 5/95"}));
    Scrie(*w.Grid, QStringLiteral("Revista"), QStringLiteral("7"), QStringLiteral("70"));
    Raspunsuri({RaspunsYes});
    w.cmdSave->click();
    // Revista was written before Ziar failed: rolled back with it.
    ASSERT_EQ(d.Mesaje.size(), 2u);
    EXPECT_TRUE(d.Mesaje[1].Text.contains(QStringLiteral("refuzat")));
    // Only the Anuar row seeded above remains. Without a common transaction Revista's 7/70 would
    // be here as well, leaving the client half saved.
    EXPECT_EQ(Total(), 1);
    EXPECT_TRUE(w.Schimbat());

    bd().Execute(QStringLiteral("DROP TRIGGER refuz"));
    // The retry needs no new typing: the failed save left the grid and its mark alone, so the 7/70
    // typed earlier is what gets stored. Anuar's 12.5 also survives the trip through a text cell
    // and back.
    Raspunsuri({RaspunsYes});
    w.cmdSave->click();
    EXPECT_EQ(Sabloane(3), QStringList{QStringLiteral("F0/P11:12.5/60")});
    EXPECT_EQ(Sabloane(2), QStringList{QStringLiteral("F0/P11:7/70")});
    EXPECT_EQ(Sabloane(1), QStringList{QStringLiteral("F0/P11:5/95")});
}

// Checks the rules on plain rows, without a window or a database. A row is commission, quota and
// whether it is the default supplier. The flags are collected over all rows: in "the default row"
// 0/50 sets the two commission flags, and the other row's 0 quota sets CotaZero but not
// ImplicitFaraCota.
TEST(DefComisReguli, WhatTheChecksNote)
{
    using DefComis::RandCote;
    struct Caz {
        const char *nume;
        std::vector<RandCote> randuri;
        bool comisionAfara, cotaAfara, comisionZero, cotaZero, implicitComision, implicitCota;
    } cazuri[] = {
        {"bounds pass", {{0, 100, false}, {100, 0, false}}, false, false, true, true, false, false},
        {"above and below", {{101, 5, false}, {5, -1, false}}, true, true, false, false, false, false},
        {"both 0 count as zeros", {{0, 0, false}}, false, false, true, true, false, false},
        {"the default row", {{0, 50, true}, {10, 0, false}}, false, false, true, true, true, false},
        {"default quota", {{10, 0, true}}, false, false, false, true, false, true},
        {"no rows", {}, false, false, false, false, false, false},
    };
    for (const Caz &c : cazuri) {
        const DefComis::Constatari s = DefComis::Constata(c.randuri);
        EXPECT_EQ(s.ComisionInAfara, c.comisionAfara) << c.nume;
        EXPECT_EQ(s.CotaInAfara, c.cotaAfara) << c.nume;
        EXPECT_EQ(s.ComisionZero, c.comisionZero) << c.nume;
        EXPECT_EQ(s.CotaZero, c.cotaZero) << c.nume;
        EXPECT_EQ(s.ImplicitFaraComision, c.implicitComision) << c.nume;
        EXPECT_EQ(s.ImplicitFaraCota, c.implicitCota) << c.nume;
    }
    // A blank cell counts as 0, which is why owners without general terms raise the zero
    // questions.
    EXPECT_EQ(DefComis::ValoareCelula(QString()), 0);
    EXPECT_EQ(DefComis::ValoareCelula(QStringLiteral("12.5")), 12.5);
    // Spaces around the number are dropped and a comma works as a decimal point. Nothing is
    // rounded, so 100,4 stays above the upper limit and -0,4 below the lower one.
    EXPECT_EQ(DefComis::ValoareCelula(QStringLiteral(" 12,5 ")), 12.5);
    EXPECT_EQ(DefComis::ValoareCelula(QStringLiteral("100,4")), 100.4);
    EXPECT_EQ(DefComis::ValoareCelula(QStringLiteral("-0,4")), -0.4);
    // This function reports no error: text without a leading number gives 0 and "7%" gives 7. A
    // caller cannot tell "abc" from a typed 0 by the result, so refusing such text has to happen
    // before the value is used.
    EXPECT_EQ(DefComis::ValoareCelula(QStringLiteral("abc")), 0);
    EXPECT_EQ(DefComis::ValoareCelula(QStringLiteral("7%")), 7);
}

TEST_F(DefComisFixture, DefComisEnterInTheListLoadsTheTypedOwnerOnce)
{
    // The duplicate for Ziar serves as a counter: loading Chiosc raises one warning, so the number
    // of messages at the end tells how often the owner was loaded.
    Sablon(0, 11, 1, 8, 80);
    Sablon(0, 11, 1, 9, 90);
    frmDefComis w;
    for (QChar ch : QStringLiteral("Chiosc")) {
        // For these letters the Qt key code equals the upper-case character code, so 'c' is sent
        // as key C while the event text keeps the typed case.
        QKeyEvent k(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w.cboClient, &k);
    }
    // Typing already moves the list to the matching row, but the grids wait for Enter. Code that
    // reads ListIndex() at this point gets an owner whose rows are not on screen yet.
    EXPECT_EQ(w.cboClient->ListIndex(), 0);
    EXPECT_EQ(w.Grid->Randuri(), 1) << "typing alone loads nothing";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w.cboClient, &enter);
    EXPECT_EQ(Randuri(*w.Grid), (QStringList{"3 Anuar 5/95", "2 Revista 5/95", "1 Ziar /"}));
    EXPECT_EQ(d.Mesaje.size(), 1u) << "one warning: the owner was loaded once";
}

// Typed with the keys and saved with a click: a decimal comma or point is kept, a
// text that is no number is refused in its cell, naming it, and nothing is saved.
TEST_F(DefComisFixture, DefComisTypedDecimalsAreKeptAndANonNumberIsNamed)
{
    struct Caz {
        const char *comision, *cota;
        const char *sablon;   // the stored template of Ziar, empty when nothing saved
        const char *mesaj;    // the message, empty when none
    } cazuri[] = {
        {"12,5", "1,5", "F0/P11:12.5/1.5", ""},
        {"12.5", "95", "F0/P11:12.5/95", ""},
        {"7", "0,25", "F0/P11:7/0.25", ""},
        {"1,2,3", "95", "",
         "Valoarea \"1,2,3\" din randul 3 (Ziar), coloana Comision nu este un numar. Corectati-o (Esc renunta la ea)."},
        {"5", "9a", "",
         "Valoarea \"9a\" din randul 3 (Ziar), coloana Cota de retur nu este un numar. Corectati-o (Esc renunta la ea)."},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(std::string(c.comision) + " / " + c.cota);
        // The cases share one database, and a template left by the previous one would show up as
        // Ziar's stored value.
        bd().Execute(QStringLiteral("DELETE FROM SablonCote"));
        frmDefComis w;
        w.resize(760, 520);
        // Real clicks need a window that is shown and laid out, so that the cell and the button
        // have a position.
        w.show();
        QApplication::processEvents();
        Alege(w, QStringLiteral("Chiosc"));
        Grid &g = *w.Grid;
        ASSERT_EQ(g.Text(3, 2), QStringLiteral("Ziar"));
        ClicPeCelula(g, 3, 3);
        d.Mesaje.clear();
        // The line break ends the commission cell, and the next text lands in the quota cell. That
        // one is typed without a line break, so the save click meets a cell still being edited and
        // has to take its value: "1,5" is expected as 1.5 in the stored row.
        TasteazaInGrid(g, QString::fromLatin1(c.comision) + u'\n');
        TasteazaInGrid(g, QString::fromLatin1(c.cota));
        Raspunsuri({RaspunsYes, RaspunsNo, RaspunsNo}); // "Sigur salvati?", then no corrections
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        // An empty expected text means no row at all for Ziar. The refused cases check this too:
        // "1,2,3" must not be cut down to a number and stored.
        EXPECT_EQ(Sabloane(1), *c.sablon ? QStringList{QString::fromLatin1(c.sablon)} : QStringList{});
        if (*c.mesaj) EXPECT_TRUE(d.TexteMesaje().contains(QString::fromLatin1(c.mesaj))) << d.TexteMesaje().join(u'|').toStdString();
        d.RaspunsuriMsg.clear();
    }
}
