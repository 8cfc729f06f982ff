// The estimated receipt window: opening in both modes, the automatic fill, a saved
// receipt's lines, the save with its refusals and its rollback, the closing question
// and the window's place among the main window's commands.
#include "AnteReceptieComun.h"

#include "foundation/FereastraPrincipala.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/ListView.h"
#include "platform/Calendar.h"
#include "platform/Grid.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/frmAnteReceptie.h"
#include "support/OrdineCasete.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using namespace AnteReceptie;

namespace {

// A fixed "today" that the tests put into Azi, so titles, weekdays and stored dates come out the
// same on whatever day the tests run. A window of type 1 therefore opens for Wednesday 11 March
// 2026, and one of type 3 for the 10th itself.
const QDate kAziAnte(2026, 3, 10);   // a Tuesday; type 1 "Ziare" has NrZileAvans 1

// Builds the shared catalogue and drives one window at a time. The window takes its mode, type,
// receipt and date from the fields of f, so a test sets these, creates the window, sets Azi and
// then shows it. It shares the base fixture's database bd() and its recorded messages d.
class FrmAnteReceptieTest : public AnteReceptieFixture {
public:
    // Two suppliers and three kinds that every test starts with. The apostrophe in "Presa O'Neil"
    // sends a name with a quote through the lists and the save. Kinds 20 and 21 give rows in the
    // automatic fill; kind 22, set up with 0 where they have 1 and 2, gives none.
    FrmAnteReceptieTest()
    {
        Furnizor(1, QStringLiteral("Distrib"));
        Furnizor(2, QStringLiteral("Presa O'Neil"));
        Tip(20, QStringLiteral("ZI"), true, 1);
        Tip(21, QStringLiteral("REV"), false, 2);
        Tip(22, QStringLiteral("NIM"), false, 0);
    }

    // Opens the window as the main window's commands do.
    frmAnteReceptie &Deschide(quint8 creare = 1, int tip = 1, qint32 receptie = 0, const QDate &data = {})
    {
        // These four fields must be filled before the window is created and shown, since nothing
        // is passed to its constructor. Data left out gives an invalid QDate, which is enough for
        // a new receipt because its date comes from Azi and the type.
        f.Creare = creare;
        f.TipDesfasurator = tip;
        f.ReceptieID = receptie;
        f.DataDeTransmis = data;
        // The new window is constructed before the one w held is destroyed, so for a moment both
        // exist. Any reference returned by an earlier call dangles from here on.
        w = std::make_unique<frmAnteReceptie>();
        // Set after construction and before show(): the load runs on showing and works out
        // DataLucru from Azi. Set any later, the window would already have opened for the real
        // date.
        w->Azi = kAziAnte;
        w->resize(1366, 620);
        w->show();
        return *w;
    }
    // Reads one column from the first data row to the last, leaving out the title and heading rows
    // above. An empty receipt gives an empty list, and the order is the order on the screen, so
    // these lists check the sorting too.
    QStringList Coloana(int c)
    {
        QStringList l;
        for (int r = TopCell(); r < w->Grid->Randuri(); ++r) l << w->Grid->Text(r, c);
        return l;
    }
    // The first data row is 7, so a bare 7 or 8 in the tests means the first or second line. The
    // row numbers in the expected messages are the same grid rows, not a count from 1.
    static int TopCell() { return frmAnteReceptie::TopCell; }
    // A row typed into the grid as the user would have it after choosing.
    int RandScris(int pub, const QString &nume, const QString &nr, const QString &pret, const QString &cant,
                  const QString &furnizor, int furnizorId, const QString &tva = QStringLiteral("5"),
                  const QString &achizitie = {})
    {
        Grid &g = *w->Grid;
        // The row starts without a tag in ColPublicatieID. That tag holds the stored line's
        // IntrariID, and being empty marks a line not yet saved; the cell's text is the
        // publication's key, a different number.
        const int r = g.AdaugaRand();
        g.SetText(r, ColPublicatieID, QString::number(pub));
        g.SetText(r, ColPublicatie, nume);
        g.SetText(r, ColNr, nr);
        g.SetText(r, ColPret, pret);
        g.SetText(r, ColPretAchizitie, achizitie);
        g.SetText(r, ColCantitate, cant);
        g.SetText(r, ColFurnizor, furnizor);
        // The supplier's key travels in the cell's tag while its name is the text. With furnizorId
        // 0 the tag stays empty, as for a row where no supplier was chosen.
        if (furnizorId) g.SetTag(r, ColFurnizor, QString::number(furnizorId));
        g.SetText(r, ColCotaTVA, tva);
        g.SetText(r, ColComision, QStringLiteral("10"));
        return r;
    }
    // An opened new receipt without automatic rows, named, ready for typed rows.
    frmAnteReceptie &Gol()
    {
        // Type 3 has none of the publications these tests create, so the grid opens with headings
        // and no proposed rows, and the first typed row is row 7.
        frmAnteReceptie &x = Deschide(1, 3);
        // A receipt without a name is refused by the save, so the name is set here and the test of
        // that refusal clears it again.
        x.txtNrRecept->setText(QStringLiteral("R1"));
        // Forgets whatever the opening said, so a test can compare the whole message list with
        // what its own steps caused.
        d.Mesaje.clear();
        return x;
    }
    // Tests add this to Receptii() and expect 0. Neither count can be negative, so a sum of 0
    // proves that neither the header nor a line was left behind.
    qint64 Linii() { return Numar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie")); }
    qint64 Receptii() { return Numar(QStringLiteral("SELECT COUNT(*) FROM Receptii")); }

    FereastraPrincipalaSimpla f;
    // Declared after f so that it is destroyed before it; the window takes its settings from f and
    // reports its saves to it.
    std::unique_ptr<frmAnteReceptie> w;
};

} // namespace

TEST_F(FrmAnteReceptieTest, CreatingDatesTheReceiptTodayPlusTheTypesDaysAndLaysOutTheGrid)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    frmAnteReceptie &x = Deschide();
    // Today is the 10th and type 1 has one day of advance, so the receipt is for the 11th. The
    // calendar must show the same day as DataLucru, since the save is given DataLucru.
    EXPECT_EQ(x.DataLucru, QDate(2026, 3, 11));
    EXPECT_EQ(x.datData->Data(), QDate(2026, 3, 11));
    EXPECT_EQ(x.windowTitle(), QStringLiteral("Creare Receptie estimata pentru: Ziare"));
    EXPECT_EQ(x.Mod, 1);
    EXPECT_EQ(x.ReceptieID, 0);
    EXPECT_TRUE(x.Incarcat);
    // Ties the flag to the rows: the window counts as saved exactly when the fill proposed
    // nothing. With a proposed row in the grid there is something to lose on closing.
    EXPECT_EQ(x.Salvat, x.Grid->Randuri() == frmAnteReceptie::TopCell);
    EXPECT_EQ(x.txtComision[0]->toolTip(), QStringLiteral("Pentru salvarea comisionului tastati valoarea si ENTER."));

    const Grid &g = *x.Grid;
    EXPECT_EQ(g.Coloane(), 13);
    // Titles of row 0, shown on the screen; the next list holds their counterparts in row 5, for
    // the page. Both need 13 entries, because the loop below indexes them with every column.
    const QStringList titluri = {"", "", "Publicatie", "Tip", "Nr", "Pret", "Pret Achiz", "Stoc Anterior", "Cant",
                                 "Furnizor", "Stoc Curent", "Cota TVA", "Comision"};
    const QStringList tiparite = {"", "", "PUBLICATIE", "TIP", "NR", "PRET", "PRET ACHIZ", "STOC ANT.", "BUC",
                                  "FURNIZOR", "STOC CURENT", "COTA TVA", "COMISION"};
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(g.Text(0, c), titluri[c]) << c;
        EXPECT_EQ(g.Text(5, c), tiparite[c]) << c;
    }
    EXPECT_EQ(g.Text(2, 2), QStringLiteral("ZIUA: Miercuri"));
    EXPECT_EQ(g.Text(3, 2), QStringLiteral("DATA: 11.03.2026"));
    const int latimi[] = {30, 0, 200, 25, 60, 45, Globale::LatPret, 45, 35, Globale::LatNrAct, 55, 55, 55};
    // The designed widths, widened where a title (on the screen or on the page) or a
    // kind's short name needs more; a hidden column stays hidden.
    QList<int> randuri{0, 5};
    for (int r = 7; r < g.Randuri(); ++r)
        if (g.Text(r, 3).size()) randuri << r;
    // The expected width is the larger of the designed one and the one the texts need. Column 3 is
    // measured over the filled kind cells as well, the others over the two title rows alone; the
    // designed 0 of column 1 is kept as 0 however long a text is.
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(g.LatimeColoana(c), latimi[c] == 0 ? 0 : std::max(latimi[c], g.LatimeNecesara(c, c == 3 ? randuri : QList<int>{0, 5}))) << c;
    EXPECT_GT(g.LatimeColoana(7), 45); // "Stoc Anterior" does not fit the designed 45
    // Asking for any cell of a merged block returns the whole block as top row, left column,
    // bottom row, right column. Cell (5, 6) lies in a block over rows 4 and 5, while columns 10 to
    // 12 are merged over rows 3 to 5.
    EXPECT_EQ(g.DomeniuUnit(5, 6), (Grid::Selectie{4, 6, 5, 6}));
    EXPECT_EQ(g.DomeniuUnit(4, 7), (Grid::Selectie{4, 7, 5, 7}));
    for (int c : {10, 11, 12}) EXPECT_EQ(g.DomeniuUnit(3, c), (Grid::Selectie{3, c, 5, c})) << c;
    EXPECT_EQ(g.AliniereCelula(6, 3), Grid::CentruCentru);
    // The publication's key and the two stock figures are filled in by the window, so the user
    // cannot type over them. The check uses row 7 although locking is asked per cell, because
    // heading rows differ.
    for (int c : {1, 7, 10}) EXPECT_TRUE(g.EsteBlocata(7, c)) << c;
    for (int c : {2, 4, 5, 6, 8, 9, 11, 12}) EXPECT_FALSE(g.EsteBlocata(7, c)) << c;
    // Column 5 can be edited in the data rows, but its cell in heading row 3 is locked: the lock
    // depends on the row as well as on the column.
    EXPECT_TRUE(g.EsteBlocata(3, 5));
    for (int c : {2, 4, 9}) EXPECT_EQ(g.Tip(c), Grid::TipLista) << c;
    EXPECT_EQ(g.LungimeMaxima(2), 50);
    EXPECT_EQ(g.LungimeMaxima(4), 10);
    EXPECT_EQ(g.LungimeMaxima(5), 10);
    // Five characters limit a quantity to 99999, the value the first save test writes and reads
    // back.
    EXPECT_EQ(g.LungimeMaxima(8), 5);
    EXPECT_EQ(g.Format(8), QStringLiteral("#"));
    EXPECT_EQ(g.ElementeLista(2), QStringList{"Ziar"});
    EXPECT_EQ(g.ElementeLista(9), (QStringList{"Distrib", "Presa O'Neil"}));

    // Create mode: every command the load switches is shown but "Ordonare".
    for (QWidget *c : std::initializer_list<QWidget *>{x.cmdSave, x.cmdPrint, x.cmdPrintPreview, x.cmdExport, x.cmdF[0],
                                                       x.cmdF[1], x.txtComision[0], x.txtComision[1], x.txtNrRecept,
                                                       x.cmdAddItemFlex, x.cmdPublic, x.chkOrientare})
        EXPECT_FALSE(c->isHidden()) << c->objectName().toStdString();
    // isHidden() tells whether the widget itself was hidden, not whether it can be seen at the
    // moment, so the check does not depend on the state of its parents.
    EXPECT_TRUE(x.cmdRefresh->isHidden());
    EXPECT_TRUE(x.cmdNIR->isHidden());
    EXPECT_TRUE(x.optSaveRow->isHidden());
    // Every command of the window works; the controls without a command stay off.
    for (QWidget *c : std::initializer_list<QWidget *>{x.cmdSave, x.cmdClose, x.cmdOK, x.cmdChData, x.cmdPrint,
                                                       x.cmdPrintPreview, x.cmdExport, x.cmdAddItemFlex,
                                                       x.cmdRemoveItemFlex, x.cmdInsertItemFlex, x.cmdF[0], x.cmdF[1],
                                                       x.cmdPublic, x.txtComision[0], x.txtComision[1]})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    for (QWidget *c : std::initializer_list<QWidget *>{x.cmdNIR, x.cmdRefresh, x.optSaveRow})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_F(FrmAnteReceptieTest, TheAutomaticFillTakesThePublicationsDueThatWeekday)
{
    // Type 1; the 11th is a Wednesday.
    Publicatie(1, QStringLiteral("Zebra luni-sambata"), 20, 1, 1, QStringLiteral("0111111"));
    // Kind 21 was created with false, and its weekday string does not count: all zeros, yet the
    // publication is proposed. For kind 20 the string decides, its first character being Sunday,
    // so Wednesday is the fourth.
    Publicatie(2, QStringLiteral("Alfa revista"), 21, 1, 1, QStringLiteral("0000000"));
    // The fourth character of "1000000" is 0, so this one is not due on Wednesday. Of the others,
    // one belongs to type 2, one is marked deleted and one is of kind 22; each is left out for
    // that single reason.
    Publicatie(3, QStringLiteral("Doar duminica"), 20, 1, 1, QStringLiteral("1000000"));
    Publicatie(4, QStringLiteral("Alt tip"), 20, 1, 2);
    Publicatie(5, QStringLiteral("Stearsa"), 20, 1, 1, QStringLiteral("1111111"), 5, 1);
    Publicatie(6, QStringLiteral("Fara cantitati"), 22);
    // A string of two characters has no fourth one. A missing day counts as not due and must not
    // fail the fill.
    Publicatie(7, QStringLiteral("Zile scurte"), 20, 1, 1, QStringLiteral("01"));
    Pret(1, 2, 0, 1);
    Pret(2, 6);
    // Gives Zebra its 30 copies and the 4.00 shown below, in place of the 2 set through Pret. Alfa
    // has no order, so it gets 0 copies and its own price of 6.00.
    Comanda(1, 0, 1, 4, 30);
    frmAnteReceptie &x = Deschide();
    // Rows come sorted by name, not by key: Alfa has key 2 and still stands first. The lists
    // checked below follow the same order.
    EXPECT_EQ(Coloana(ColPublicatie), (QStringList{"Alfa revista", "Zebra luni-sambata"}));
    EXPECT_EQ(Coloana(ColCantitate), (QStringList{"0", "30"}));
    EXPECT_EQ(Coloana(ColPret), (QStringList{"6.00", "4.00"}));
    // Neither publication has an earlier line to count on from, so the numbering starts at 1.
    EXPECT_EQ(Coloana(ColNr), (QStringList{"1", "1"}));
    // Proposed, not stored: closing would ask.
    EXPECT_FALSE(x.Salvat);
    // One commission message per publication without a template, nothing else.
    EXPECT_EQ(d.TexteMesaje(), (QStringList{QStringLiteral("Nu este comision pentru furnizorul din randul 7"),
                                            QStringLiteral("Nu este comision pentru furnizorul din randul 8")}));
}

// The load reads one state of the file: a receipt line another connection saves while
// the fill is waiting on a message is not seen by the rows filled after it.
TEST_F(FrmAnteReceptieTest, TheFillReadsOneStateOfTheFile)
{
    Publicatie(1, QStringLiteral("Alfa"), 20);
    Publicatie(2, QStringLiteral("Beta"), 20);
    Pret(1, 2, 0, 1);
    Pret(2, 2, 0, 1);
    // Takes over the message boxes from here on, so this test reads its texts from this object
    // rather than from d. The action it runs at the first message lands in the middle of the fill,
    // after row 7 and before row 8 is finished.
    DialoguriCuActiune dialoguri;
    // Keeps the path by value and opens its own connection to the same file. Written through bd()
    // the line would belong to the window's own connection, which sees its own changes, and the
    // test would prove nothing.
    dialoguri.LaPrimulMesaj = [cale = bd().Cale()] {
        // A line of Beta with number 41. A fill that saw it would propose 42 for Beta, so the
        // number in the second row tells which state was read.
        BazaDate::Deschide(cale)->Execute(
            QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, "
                           "FurnizorID, Data, Pret, CantitateSuma, TVA) VALUES (50, 0, 1, 2, 41, '', 1, ?, 3, 9, 5)"),
            {QDate(2026, 3, 4)});
    };
    f.Creare = 1;
    f.TipDesfasurator = 1;
    {
        // A local window, destroyed at the end of the block, so that the second opening below
        // starts with a load of its own.
        frmAnteReceptie x;
        x.Azi = kAziAnte;
        x.show();
        EXPECT_TRUE(dialoguri.Rulata);
        EXPECT_EQ(dialoguri.TexteMesaje().value(0), QStringLiteral("Nu este comision pentru furnizorul din randul 7"));
        QStringList numere;
        for (int r = TopCell(); r < x.Grid->Randuri(); ++r) numere << x.Grid->Text(r, ColNr);
        // Beta still shows 1 although number 41 was saved before its row was filled. A 42 here
        // would mean that two rows of one fill came from two states of the file.
        EXPECT_EQ(numere, (QStringList{"1", "1"}));
    }
    // Opened again, the saved line is there.
    frmAnteReceptie y;
    y.Azi = kAziAnte;
    y.show();
    // The new load starts after the insert, finds number 41 and proposes the next one, 41 + 1.
    EXPECT_EQ(y.Grid->Text(TopCell() + 1, ColNr), QStringLiteral("42"));
}

TEST_F(FrmAnteReceptieTest, AWeekdayStringDecidesTheDays)
{
    Publicatie(1, QStringLiteral("Ziar"), 20, 1, 1, QStringLiteral("0111111"));
    // With a template for supplier 1 and this publication, the fill has no missing commission to
    // report in any of the seven openings.
    Sablon(1, 1, 10, 90);
    // Today + 1 for each day of one week, Sunday the 15th.
    for (int zi = 0; zi < 7; ++zi) {
        const QDate data(2026, 3, 15 + zi);
        f.Creare = 1;
        f.TipDesfasurator = 1;
        frmAnteReceptie x;
        // Type 1 adds one day, so today is set to the day before the date wanted: Saturday the
        // 14th opens Sunday the 15th.
        x.Azi = data.addDays(-1);
        x.show();
        EXPECT_EQ(x.DataLucru, data);
        // Day 0 is Sunday and meets the leading 0 of "0111111", giving no row; the six days after
        // it each meet a 1 and give one row.
        EXPECT_EQ(x.Grid->Randuri() - TopCell(), zi == 0 ? 0 : 1) << data.toString().toStdString();
    }
}

TEST_F(FrmAnteReceptieTest, NoDaysOfAdvanceOpensNothing)
{
    // NULL means not set and stops the opening. A stored 0 is a valid setting: the receipts of
    // type 3 in this file open for today itself.
    bd().Execute(QStringLiteral("UPDATE TipDesfasuratoare SET NrZileAvans = NULL WHERE TipDesfID = 1"));
    Publicatie(1, QStringLiteral("Ziar"), 20);
    frmAnteReceptie &x = Deschide();
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("Setati Nr de Zile cu care se avanseaza la Creare Receptie Estimata pentru Tipul de "
                                         "Desfasurator: Ziare")});
    // The title is still the general one and the grid has a single row, so the load gave up before
    // it named the type or laid out the headings.
    EXPECT_EQ(x.windowTitle(), QStringLiteral("Nota de Presa (Estimare Receptie)"));
    EXPECT_FALSE(x.Incarcat);
    EXPECT_EQ(x.Grid->Randuri(), 1);
    // The hourglass level counts nested requests. It must be back at 0 even when the load leaves
    // early, or the busy cursor would stay on.
    EXPECT_EQ(d.NivelClepsidra, 0);
}

TEST_F(FrmAnteReceptieTest, AReceiptOfTheSameTypeAndDateBlocksTheWindow)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    // The same type and date that opening on the 10th works out, 10 + 1 = 11 March. Both must
    // match for the window to be blocked.
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (4, 'R-11', ?, 1)"),
                 {QDate(2026, 3, 11)});
    frmAnteReceptie &x = Deschide();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("In data 11.03.2026, pentru tipul Ziare exista Receptia R-11")});
    // The refused window shows no data rows and no headings, so there is nothing to type into or
    // save; an opening that merely finds no publications keeps its headings.
    EXPECT_LE(x.Grid->Randuri(), 1);
    for (QWidget *c : std::initializer_list<QWidget *>{x.cmdSave, x.cmdPrint, x.cmdPrintPreview, x.cmdExport, x.cmdF[0],
                                                       x.cmdF[1], x.lblComision, x.lblRetur, x.txtComision[0],
                                                       x.txtComision[1], x.lblRecept, x.txtNrRecept, x.cmdAddItemFlex,
                                                       x.cmdRemoveItemFlex, x.cmdInsertItemFlex, x.cmdPublic,
                                                       x.chkOrientare, x.cmdRefresh})
        EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
    // The date controls stay usable so that the user can choose another day in the same window
    // instead of closing it.
    for (QWidget *c : std::initializer_list<QWidget *>{x.cmdOK, x.cmdChData, x.datData, x.cmdClose})
        EXPECT_FALSE(c->isHidden()) << c->objectName().toStdString();
    // Another type on that date is free.
    d.Mesaje.clear();
    Deschide(1, 2);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(FrmAnteReceptieTest, AnEmptyCatalogueIsSaid)
{
    Deschide();
    // The message is about a catalogue with no publication at all. The previous test opens type 2
    // with one publication of type 1 present and gets no message.
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Inca nu exista nici o publicatie in BD pentru Receptia de tip Ziare.")});
    EXPECT_EQ(w->Grid->Randuri(), TopCell());
}

TEST_F(FrmAnteReceptieTest, EditingShowsTheSavedLines)
{
    Publicatie(1, QStringLiteral("Beta"), 20);
    Publicatie(2, QStringLiteral("Alfa"), 21, 2);
    Publicatie(3, QStringLiteral("Gama"), 21);
    Publicatie(4, QStringLiteral("Sters din catalog"), 21, 1, 1, QStringLiteral("1111111"), 5, 1);
    const QDate zi(2026, 3, 5);
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'N9', ?, 1)"), {zi});
    // The arguments after the date are quantity, price, VAT, supplier, receipt and purchase price.
    // The six lines each differ in one point that decides whether or how they are shown.
    Linie(1, 1, 125, QString(), zi, 10, 2.345, 5, 1, 9, 0);
    Linie(2, 2, 125, QStringLiteral("A"), zi, 20, 3, 19, 7, 9, 1.5);   // supplier 7 no longer exists
    Linie(3, 3, 0, QString(), zi, 30, 4, 5, 0, 9);                      // supplier 0: redistribution
    Linie(4, 4, 1, QString(), zi, 40, 4, 5, 1, 9);                      // publication marked deleted
    Linie(5, 99, 1, QString(), zi, 50, 4, 5, 1, 9);                     // publication gone
    Linie(6, 1, 125, QString(), zi, 99, 2.345, 5, 1, 8);                // another receipt's line
    // Four copies of issue 125 given out. With the 99 that receipt 8 brought in, Beta had 99 - 4 =
    // 95 before this receipt and has 95 + 10 = 105 with it.
    Distribuit(1, 1, 125, QString(), 4, 2.345);

    frmAnteReceptie &x = Deschide(2, 1, 9, zi);
    EXPECT_EQ(x.windowTitle(), QStringLiteral("Modificare Receptie estimata pentru: Ziare"));
    EXPECT_EQ(x.txtNrRecept->text(), QStringLiteral("N9"));
    EXPECT_EQ(x.DataLucru, zi);
    EXPECT_EQ(x.ReceptieID, 9);
    // Four of the six lines appear. A publication marked deleted still shows, since its row gives
    // the name; the line whose publication is gone has none and is left out, as is the line of
    // receipt 8.
    EXPECT_EQ(Coloana(ColPublicatie), (QStringList{"Alfa", "Beta", "Gama", "Sters din catalog"}));
    EXPECT_EQ(Coloana(ColTip), (QStringList{"REV", "ZI", "REV", "REV"}));
    // The number and its text part are joined by a slash, and a stored number of 0 shows as an
    // empty cell.
    EXPECT_EQ(Coloana(ColNr), (QStringList{"125/A", "125", "", "1"}));
    // A stored price shows its own decimals: saved again unchanged, it stays 2.345.
    EXPECT_EQ(Coloana(ColPret), (QStringList{"3.00", "2.345", "4.00", "4.00"}));
    // A purchase price of 0 or none shows as empty, which the save stores as Null.
    EXPECT_EQ(Coloana(ColPretAchizitie), (QStringList{"1.50", "", "", ""}));
    // The stock before the receipt: the other receipt's line of the issue, less what was
    // delivered; with the line's own copies it is the stock as it stands.
    EXPECT_EQ(Coloana(ColStocAnterior), (QStringList{"0", "95", "0", "0"}));
    EXPECT_EQ(Coloana(ColCantitate), (QStringList{"20", "10", "30", "40"}));
    // Supplier 0 is a real case with a name of its own, while key 7 finds no supplier and leaves
    // the cell empty.
    EXPECT_EQ(Coloana(ColFurnizor), (QStringList{"", "Distrib", "Redistribuire", "Distrib"}));
    EXPECT_EQ(Coloana(ColStocCurent), (QStringList{"20", "105", "30", "40"}));
    EXPECT_EQ(Coloana(ColCotaTVA), (QStringList{"19", "5", "5", "5"}));
    EXPECT_EQ(x.Grid->Tag(7, ColPublicatieID), QStringLiteral("2"));
    // The unknown key stays in the tag although no name could be shown, so the stored value is not
    // lost by opening the receipt. The message names it.
    EXPECT_EQ(x.Grid->Tag(7, ColFurnizor), QStringLiteral("7"));
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Eroare: Nu exista furnizorul cu ID: 7")});
    EXPECT_TRUE(x.datData->isHidden());
    EXPECT_TRUE(x.cmdOK->isHidden());
    EXPECT_FALSE(x.cmdRefresh->isHidden());
    // Unlike proposed rows, these came from the database, so nothing is waiting to be saved.
    EXPECT_TRUE(x.Salvat);
}

// A reopened receipt shows a price with its stored decimals, and a save after a retyped
// quantity keeps it: 2.345 and 10.3333, never cut to the cent.
TEST_F(FrmAnteReceptieTest, AReopenedReceiptKeepsItsPricesStoredDecimals)
{
    Publicatie(1, QStringLiteral("Beta"), 20);
    Publicatie(2, QStringLiteral("Alfa"), 21);
    const QDate zi(2026, 3, 5);
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'N9', ?, 1)"), {zi});
    Linie(1, 1, 125, QString(), zi, 10, 2.345, 5, 1, 9, 0.104);
    Linie(2, 2, 7, QString(), zi, 20, 10.3333, 9, 1, 9);
    frmAnteReceptie &x = Deschide(2, 1, 9, zi);
    EXPECT_EQ(Coloana(ColPublicatie), (QStringList{"Alfa", "Beta"}));
    EXPECT_EQ(Coloana(ColPret), (QStringList{"10.3333", "2.345"}));
    EXPECT_EQ(Coloana(ColPretAchizitie), (QStringList{"", "0.104"}));
    // Row 7 is Alfa, stored with key 2, and row 8 is Beta with key 1. Changing both quantities
    // makes both lines differ from the store, so both prices go back through the text of their
    // cells.
    x.Grid->SetText(TopCell(), ColCantitate, QStringLiteral("21"));
    x.Grid->SetText(TopCell() + 1, ColCantitate, QStringLiteral("11"));
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru)) << d.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(Numar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 2")), 21);
    // Currency keeps four decimals as a whole number, so 103333 is 10.3333 and 23450 is 2.345.
    // Comparing raw values catches a rounding that a text with two decimals would hide.
    EXPECT_EQ(VarCurrency(bd().Scalar(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE IntrariID = 2"))),
              Currency::FromRaw(103333));
    EXPECT_EQ(VarCurrency(bd().Scalar(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE IntrariID = 1"))),
              Currency::FromRaw(23450));
    EXPECT_EQ(VarCurrency(bd().Scalar(QStringLiteral("SELECT PretAchizitie FROM DetaliiPublicatie WHERE IntrariID = 1"))),
              Currency::FromRaw(1040));
}

// The lines open with their kind, supplier and stock read for all of them at once: as
// many statements for twelve lines as for two.
TEST_F(FrmAnteReceptieTest, OpeningRunsAsManyStatementsForManyLinesAsForTwo)
{
    Publicatie(1, QStringLiteral("Beta"), 20);
    Publicatie(2, QStringLiteral("Alfa"), 21);
    const QDate zi(2026, 3, 5);
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'N9', ?, 1)"), {zi});
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (10, 'N10', ?, 1)"), {zi.addDays(1)});
    Linie(1, 1, 125, QString(), zi, 10, 2.5, 5, 1, 9);
    Linie(2, 2, 125, QString(), zi, 20, 3, 5, 1, 9);
    // Twelve different issues, 200 to 211, alternating between the two publications, so no two
    // lines could share a lookup by chance.
    for (int i = 0; i < 12; ++i) Linie(100 + i, 1 + i % 2, 200 + i, QString(), zi.addDays(1), 5, 2.5, 5, 1, 10);
    // Measures one opening: the statements run on bd() from before the window is created until it
    // is shown, together with the number of data rows. The row count proves that the larger
    // receipt was really loaded.
    auto deschide = [&](qint32 receptie, const QDate &data) {
        const quint64 inainte = bd().InstructiuniRulate();
        frmAnteReceptie &x = Deschide(2, 1, receptie, data);
        return std::make_pair(bd().InstructiuniRulate() - inainte, x.Grid->Randuri() - TopCell());
    };
    const auto doua = deschide(9, zi);
    const auto douasprezece = deschide(10, zi.addDays(1));
    EXPECT_EQ(doua.second, 2);
    EXPECT_EQ(douasprezece.second, 12);
    // Compares the two counts with each other rather than with a fixed number, so a new statement
    // run once for the whole receipt passes and one run per line fails.
    EXPECT_EQ(douasprezece.first, doua.first);
    EXPECT_EQ(Coloana(ColFurnizor), QStringList(12, QStringLiteral("Distrib")));
}

// Each saved line shows its issue's stock before the receipt and as it stands, read with
// the lines in one statement: the issue as a whole (every price and VAT rate), its
// stored empty values read as 0 and the empty text, and the same figures the row's own
// count gives once the clerk is on it.
TEST_F(FrmAnteReceptieTest, EachLineShowsItsIssuesStockBeforeTheReceiptAndAsItStands)
{
    const QDate zi(2026, 3, 5);
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'N9', ?, 1)"), {zi});
    // One case is one publication with a single line on receipt 9, stored exactly as given. The
    // names begin with A to I, so the rows sorted by name keep the order of the cases.
    struct Caz {
        const char *nume;
        QVariant nr, nr2, pret, tva;  // the shown line's stored values (Null as a tool may leave them)
        qint64 anterior, curent;
    };
    const Caz cazuri[] = {
        // 70 received the day before, 54 delivered before (at two prices), 3 the day after.
        {"A plain", 12, QStringLiteral(""), 2.5, 5, 70 - 54, 70 - 54 + 10 - 3},
        // The text part compares exactly: "a" is not "A", "%" no pattern.
        {"B text part", 12, QStringLiteral("A"), 2.5, 5, 0, 20},
        {"C percent", 12, QStringLiteral("%"), 2.5, 5, 0, 30},
        // Another price of the issue is the same issue.
        {"D four decimals", 12, QStringLiteral(""), 2.1234, 5, 10, 50},
        // An empty value reads as 0 or the empty text: the issue's other lines count.
        {"E empty number", QVariant(), QStringLiteral(""), 2.5, 5, 2 - 1, 2 - 1 + 50},
        {"F empty text part", 12, QVariant(), 3.0, 5, 3, 63},
        {"G empty price", 12, QStringLiteral(""), QVariant(), 5, 4, 74},
        {"H empty VAT", 12, QStringLiteral(""), 2.5, QVariant(), 5, 85},
        {"I blank VAT", 12, QStringLiteral(""), 2.5, QStringLiteral(""), 6, 96},
    };
    qint64 cheie = 1;
    int pub = 1;
    for (const Caz &c : cazuri) {
        Publicatie(pub, QString::fromLatin1(c.nume), 20);
        Sablon(1, pub, 10, 100);
        // Inserted directly, with the values bound as variants, so that Null and the empty text
        // reach the columns as they are. The quantity is the publication's key times 10: 10 for A,
        // 20 for B, up to 90 for I.
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, "
                                    "FurnizorID, Data, Pret, CantitateSuma, TVA, Comision, CotaRetur) "
                                    "VALUES (?, 9, 1, ?, ?, ?, 1, ?, ?, ?, ?, 10, 100)"),
                     {cheie++, pub, c.nr, c.nr2, zi, c.pret, pub * 10, c.tva});
        ++pub;
    }
    // The rest of each issue's story, on other receipts and on the points.
    Linie(100, 1, 12, QString(), zi.addDays(-1), 70);
    Distribuit(100, 1, 12, QString(), 4);
    Distribuit(101, 1, 12, QString(), 50, 3.0);
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, Pret, TVA) "
                                "VALUES (102, 1, 12, '', 1, ?, 3, 2.5, 5)"),
                 {zi.addDays(1)});
    // Nine copies of "12/a" against the shown "12/A". If case were ignored, B would start from 9
    // instead of 0.
    Linie(101, 2, 12, QStringLiteral("a"), zi.addDays(-1), 9);
    // The text part "x" would match a "%" used as a pattern, and C would then show 9 copies before
    // the receipt.
    Linie(102, 3, 12, QStringLiteral("x"), zi.addDays(-1), 9);
    // One copy at 2.1234 and nine at 2.1235 make the 10 before the receipt in case D; a stock kept
    // per price would show 1.
    Linie(103, 4, 12, QString(), zi.addDays(-1), 1, 2.1234);
    Linie(104, 4, 12, QString(), zi.addDays(-1), 9, 2.1235);
    // Stored with number 0 while the shown line has Null. Both count as one issue, giving 2 - 1 =
    // 1 before the receipt and 1 + 50 = 51 after it.
    Linie(105, 5, 0, QString(), zi.addDays(-1), 2);
    Distribuit(103, 5, 0, QString(), 1);
    Linie(106, 6, 12, QString(), zi.addDays(-1), 3, 3.0);
    Linie(107, 7, 12, QString(), zi.addDays(-1), 4, 0);
    Linie(108, 8, 12, QString(), zi.addDays(-1), 5, 2.5, 0);
    Linie(109, 9, 12, QString(), zi.addDays(-1), 6, 2.5, 0);

    frmAnteReceptie &x = Deschide(2, 1, 9, zi);
    QStringList anterior, curent;
    for (const Caz &c : cazuri) {
        anterior << QString::number(c.anterior);
        curent << QString::number(c.curent);
    }
    EXPECT_EQ(Coloana(ColStocAnterior), anterior);
    EXPECT_EQ(Coloana(ColStocCurent), curent);
    EXPECT_EQ(Coloana(ColNr), (QStringList{"12", "12/A", "12/%", "12", "", "12", "12", "12", "12"}));
    // On each row in turn, the row's own count shows the same.
    Grid &g = *x.Grid;
    for (int r = TopCell(); r < g.Randuri(); ++r) {
        // Moving onto a row makes the window count that issue's stock by itself. The labels must
        // agree with the columns filled at opening, or the figures would change just by clicking.
        ASSERT_TRUE(g.SimuleazaMutare(r, ColCantitate));
        EXPECT_EQ(x.lblStocAnterior->text(), anterior[r - TopCell()]) << r;
        EXPECT_EQ(x.lblTotalIntrare->text(), curent[r - TopCell()]) << r;
    }
    // Visiting every row must also leave the two columns as they were, since the row's own count
    // writes to them.
    EXPECT_EQ(Coloana(ColStocAnterior), anterior);
    EXPECT_EQ(Coloana(ColStocCurent), curent);
}

// A reopened receipt's copies are counted once and what came after it is not its
// previous stock: 3 were in stock before it, its 54 came in, 45 went to the points the
// next day and 5 came back later. "Stoc Curent" and the panel's "Stoc curent:" show the
// stock as it stands (17, then 15 after two more delivered), "Stoc Anterior" stays 3; a
// retyped quantity replaces the line's copies (50: 11).
TEST_F(FrmAnteReceptieTest, AReopenedReceiptShowsTheStockBeforeItAndAsItStands)
{
    const QDate zi(2026, 3, 5);
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'N9', ?, 1)"), {zi});
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Linie(1, 1, 12, QString(), zi, 54, 2.5, 5, 1, 9);
    Linie(2, 1, 12, QString(), zi.addDays(-1), 3);
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, Pret, TVA) "
                                "VALUES (1, 1, 12, '', 1, ?, 45, 2.5, 5)"),
                 {zi.addDays(1)});
    bd().Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CantitateRetur) "
                                "VALUES (1, 1, 12, '', 1, ?, 5)"),
                 {zi.addDays(8)});
    // Checks the prepared data before the window is involved: 3 + 54 - 45 + 5 = 17. A failure here
    // points at the rows above and not at the window.
    ASSERT_EQ(Numar(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = 1 AND Nr = 12")), 17);
    frmAnteReceptie &x = Deschide(2, 1, 9, zi);
    Grid &g = *x.Grid;
    const int r = TopCell();
    ASSERT_EQ(g.Text(r, ColCantitate), QStringLiteral("54"));
    EXPECT_EQ(g.Text(r, ColStocAnterior), QStringLiteral("3"));
    EXPECT_EQ(g.Text(r, ColStocCurent), QStringLiteral("17"));
    ASSERT_TRUE(g.SimuleazaMutare(r, ColCantitate));
    EXPECT_EQ(x.lblStocAnterior->text(), QStringLiteral("3"));
    EXPECT_EQ(x.lblIntrare->text(), QStringLiteral("54"));
    EXPECT_EQ(x.lblTotalIntrare->text(), QStringLiteral("17"));

    // Two more delivered meanwhile from another window: the figures follow, and counting
    // them again is no change of the clerk's.
    bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, Pret, TVA) "
                                "VALUES (2, 1, 12, '', 1, ?, 2, 2.5, 5)"),
                 {zi.addDays(2)});
    // A move to another cell of the same row is enough for a new count: 17 - 2 = 15. Salvat must
    // stay true, since otherwise just moving about would raise the question on closing.
    ASSERT_TRUE(g.SimuleazaMutare(r, ColFurnizor));
    EXPECT_EQ(g.Text(r, ColStocAnterior), QStringLiteral("3"));
    EXPECT_EQ(g.Text(r, ColStocCurent), QStringLiteral("15"));
    EXPECT_EQ(x.lblTotalIntrare->text(), QStringLiteral("15"));
    EXPECT_TRUE(x.Salvat);

    // Typed as a user would, so it counts as the clerk's change and Salvat turns false. The stock
    // follows at the next move: 15 - 54 + 50 = 11, the old 54 being taken out before the new 50 is
    // added.
    g.SimuleazaScriere(r, ColCantitate, QStringLiteral("50"));
    ASSERT_TRUE(g.SimuleazaMutare(r, ColFurnizor));
    EXPECT_EQ(g.Text(r, ColStocAnterior), QStringLiteral("3"));
    EXPECT_EQ(g.Text(r, ColStocCurent), QStringLiteral("11"));
    EXPECT_EQ(x.lblIntrare->text(), QStringLiteral("50"));
    EXPECT_EQ(x.lblTotalIntrare->text(), QStringLiteral("11"));
    EXPECT_FALSE(x.Salvat);
}

TEST_F(FrmAnteReceptieTest, AnEditedReceiptWithoutLinesStillHidesTheDateCommands)
{
    // A name stored as NULL must open as an empty text, not as an error. Type 2 also differs from
    // the default, so the type is taken from the receipt being edited.
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (3, NULL, ?, 2)"),
                 {QDate(2026, 3, 5)});
    frmAnteReceptie &x = Deschide(2, 2, 3, QDate(2026, 3, 5));
    EXPECT_EQ(x.txtNrRecept->text(), QString());
    // A receipt without lines stays empty when edited; the automatic fill belongs to creating.
    EXPECT_EQ(x.Grid->Randuri(), TopCell());
    EXPECT_TRUE(x.datData->isHidden());
    EXPECT_TRUE(x.cmdOK->isHidden());
}

TEST_F(FrmAnteReceptieTest, TheFirstSaveTakesKeysAndTheNextOneEditsTheSameRows)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Publicatie(2, QStringLiteral("Carte"), 21, 2);
    Sablon(1, 1, 10, 80);
    frmAnteReceptie &x = Gol();
    // The purchase price is given as "0" here, which the store must keep as Null, while the second
    // row's 21.5 is kept as a value.
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.50"), QStringLiteral("99999"),
              QStringLiteral("Distrib"), 1, QStringLiteral("5"), QStringLiteral("0"));
    // "12/A" is split on saving into number 12 and text part "A"; without a slash the text part
    // becomes an empty text.
    RandScris(2, QStringLiteral("Carte"), QStringLiteral("12/A"), QStringLiteral("30"), QStringLiteral("3"),
              QStringLiteral("Presa O'Neil"), 2, QStringLiteral("19"), QStringLiteral("21.5"));
    EXPECT_FALSE(x.Salvat);

    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(x.ReceptieID, 1);
    EXPECT_TRUE(x.Salvat);
    EXPECT_EQ(x.Grid->Tag(7, ColPublicatieID), QStringLiteral("1"));
    EXPECT_EQ(x.Grid->Tag(8, ColPublicatieID), QStringLiteral("2"));
    // A successful save tells the main window once. The tests of refused and rolled back saves
    // expect this list to be empty.
    ASSERT_EQ(f.ApeluriReceptie.size(), 1u);
    EXPECT_EQ(f.ApeluriReceptie[0].Tip, 2);
    EXPECT_EQ(f.ApeluriReceptie[0].NrZile, 15);
    // Supplier 2 has no template: its line gets quota 100 after the message.
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Nu este comision pentru furnizorul din randul 8")});

    Recordset h = bd().OpenRecordset(QStringLiteral("SELECT * FROM Receptii"));
    ASSERT_EQ(h.RecordCount(), 1);
    EXPECT_EQ(h.Text(QStringLiteral("Denumire")), QStringLiteral("R1"));
    EXPECT_EQ(h.Date(QStringLiteral("Data")), QDate(2026, 3, 10));
    EXPECT_EQ(h.Long(QStringLiteral("TipDesfID")), 3);

    Recordset l = bd().OpenRecordset(QStringLiteral("SELECT * FROM DetaliiPublicatie ORDER BY IntrariID"));
    ASSERT_EQ(l.RecordCount(), 2);
    EXPECT_EQ(l.Long(QStringLiteral("IntrariID")), 1);
    EXPECT_EQ(l.Long(QStringLiteral("ReceptieID")), 1);
    EXPECT_EQ(l.Long(QStringLiteral("MagazieID")), 1);
    EXPECT_EQ(l.Long(QStringLiteral("Nr")), 12);
    // The empty text part is stored as an empty text and not as Null, whereas the missing purchase
    // price just below must be Null. The two kinds of "nothing" are not interchangeable here.
    EXPECT_FALSE(l.IsNull(QStringLiteral("Nr2")));
    EXPECT_EQ(l.Text(QStringLiteral("Nr2")), QString());
    EXPECT_TRUE(l.IsNull(QStringLiteral("PretAchizitie")));
    EXPECT_EQ(l.Cur(QStringLiteral("Pret")), Currency::FromDouble(2.5));
    EXPECT_EQ(l.Long(QStringLiteral("CantitateSuma")), 99999);
    EXPECT_EQ(l.Long(QStringLiteral("FurnizorID")), 1);
    EXPECT_EQ(l.Long(QStringLiteral("TVA")), 5);
    EXPECT_EQ(l.Long(QStringLiteral("Comision")), 10);
    EXPECT_EQ(l.Double(QStringLiteral("CotaRetur")), 80);
    EXPECT_EQ(l.Date(QStringLiteral("Data")), QDate(2026, 3, 10));
    // These four columns are written as 0 on a new line. IsNull is checked apart from the value,
    // because Long could otherwise hide a Null.
    for (const char *c : {"NIRID", "ActID", "Returnat", "CerutLaRetur"}) {
        EXPECT_FALSE(l.IsNull(QString::fromLatin1(c))) << c;
        EXPECT_EQ(l.Long(QString::fromLatin1(c)), 0) << c;
    }
    l.MoveNext();
    EXPECT_EQ(l.Long(QStringLiteral("IntrariID")), 2);
    EXPECT_EQ(l.Text(QStringLiteral("Nr2")), QStringLiteral("A"));
    EXPECT_EQ(l.Cur(QStringLiteral("PretAchizitie")), Currency::FromDouble(21.5));
    EXPECT_EQ(l.Double(QStringLiteral("CotaRetur")), 100);

    // Saving again: no new keys, the same rows rewritten.
    x.Grid->SetText(7, ColCantitate, QStringLiteral("40"));
    x.txtNrRecept->setText(QStringLiteral("R1b"));
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(x.ReceptieID, 1);
    EXPECT_EQ(Receptii(), 1);
    EXPECT_EQ(Linii(), 2);
    EXPECT_EQ(Numar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 1")), 40);
    EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT Denumire FROM Receptii"))), QStringLiteral("R1b"));
}

// A save writes only the lines that differ from what is stored: saved again with
// nothing changed it writes nothing at all, and runs as many statements for twelve
// lines as for two; a changed cell rewrites its own line only.
TEST_F(FrmAnteReceptieTest, AnUnchangedSaveWritesNothingAndRunsAsManyStatementsForManyLinesAsForTwo)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Sablon(1, 1, 10, 80);
    bd().Execute(QStringLiteral("CREATE TABLE Scrise (IntrariID INTEGER)"));
    // Logs the key of each updated line. Inserts are not logged, so the first saves of new rows
    // leave the table empty and a later entry means that an existing line was rewritten.
    bd().Execute(QStringLiteral("CREATE TRIGGER scrise AFTER UPDATE ON DetaliiPublicatie "
                                "BEGIN INSERT INTO Scrise VALUES (NEW.IntrariID); END"));
    frmAnteReceptie &x = Gol();
    // The number 100 + i makes each row an issue of its own, so the duplicate check lets all
    // twelve pass. Odd rows carry a purchase price and even ones none, so both forms are compared
    // with the store.
    auto rand = [&](int i) {
        RandScris(1, QStringLiteral("Ziar"), QString::number(100 + i), QStringLiteral("2.50"), QStringLiteral("5"),
                  QStringLiteral("Distrib"), 1, QStringLiteral("5"), i % 2 ? QStringLiteral("1.75") : QString());
    };
    // Saved once, then again unchanged: the statements and the changes of the second save.
    auto salveazaDeDouaOri = [&] {
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function
        // returning void and this lambda returns a count.
        EXPECT_TRUE(x.SalveazaReceptie(x.DataLucru));
        // SQLite's running total of changed rows on this connection. It is read before the
        // statement counter, and compared after the difference is taken, so these two queries do
        // not count as statements of the save.
        const qint64 schimbari = Numar(QStringLiteral("SELECT total_changes()"));
        const quint64 inainte = bd().InstructiuniRulate();
        EXPECT_TRUE(x.SalveazaReceptie(x.DataLucru));
        const quint64 instructiuni = bd().InstructiuniRulate() - inainte;
        EXPECT_EQ(Numar(QStringLiteral("SELECT total_changes()")), schimbari);
        return instructiuni;
    };
    for (int i = 0; i < 2; ++i) rand(i);
    const quint64 doua = salveazaDeDouaOri();
    for (int i = 2; i < 12; ++i) rand(i);
    // By now two lines are stored and ten are new. The first save inside the call inserts the ten,
    // so the measured second one runs over twelve unchanged lines.
    const quint64 douasprezece = salveazaDeDouaOri();
    EXPECT_EQ(douasprezece, doua);
    EXPECT_EQ(Linii(), 12);
    EXPECT_EQ(Numar(QStringLiteral("SELECT COUNT(*) FROM Scrise")), 0);
    EXPECT_TRUE(d.TexteMesaje().isEmpty()) << d.TexteMesaje().join(u'|').toStdString();

    // Row 10 is the fourth data row, which was saved with key 4. The log must therefore hold that
    // single key.
    x.Grid->SetText(10, ColCantitate, QStringLiteral("8"));
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(Numar(QStringLiteral("SELECT group_concat(IntrariID) FROM Scrise")), 4);
    EXPECT_EQ(Numar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 4")), 8);
}

// Unchanged rows are compared with the lines as stored when the save runs: what
// changed since the load outside the grid (the template's quota, the line itself) is
// written as a save always wrote it.
TEST_F(FrmAnteReceptieTest, AnUnchangedRowStillRewritesWhatChangedOutsideTheGrid)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    // Each case saves a row, changes the database behind the window's back and saves the untouched
    // grid again; the last three members are what must be stored and said after that second save.
    struct Caz {
        const char *nume;
        const char *schimbare;
        qint64 cantitate;
        double cota;
        QStringList mesaje;
    };
    const std::vector<Caz> cazuri = {
        {"nothing", "SELECT 1", 5, 80, {}},
        {"quota of the template", "UPDATE SablonCote SET CotaRetur = 60", 5, 60, {}},
        {"template gone", "DELETE FROM SablonCote", 5, 100, {QStringLiteral("Nu este comision pentru furnizorul din randul 7")}},
        {"line written elsewhere", "UPDATE DetaliiPublicatie SET CantitateSuma = 9, Nr2 = NULL", 5, 80, {}},
    };
    for (const Caz &c : cazuri) {
        // The window is new in each round but the database is not, so receipts, lines and
        // templates are cleared to start every case alike.
        bd().Execute(QStringLiteral("DELETE FROM Receptii"));
        bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie"));
        bd().Execute(QStringLiteral("DELETE FROM SablonCote"));
        Sablon(1, 1, 10, 80);
        frmAnteReceptie &x = Gol();
        RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.50"), QStringLiteral("5"),
                  QStringLiteral("Distrib"), 1);
        ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru)) << c.nume;
        // The grid knows nothing of this change. For the rewritten line the second save must bring
        // back quantity 5 and an empty text part; for the changed template it must store quota 60,
        // and without one 100.
        bd().Execute(QString::fromLatin1(c.schimbare));
        d.Mesaje.clear();
        ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru)) << c.nume;
        EXPECT_EQ(d.TexteMesaje(), c.mesaje) << c.nume;
        EXPECT_EQ(Numar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie")), c.cantitate) << c.nume;
        EXPECT_EQ(VarDouble(Valoare(QStringLiteral("SELECT CotaRetur FROM DetaliiPublicatie"))), c.cota) << c.nume;
        EXPECT_EQ(Numar(QStringLiteral("SELECT Nr2 IS NULL FROM DetaliiPublicatie")), 0) << c.nume;
        EXPECT_TRUE(x.Salvat) << c.nume;
        // Destroys the window before the next round empties the tables; otherwise it would live
        // until Gol had built its successor.
        w.reset();
    }
}

// A stored price of three or four decimals shows as stored, so that a save of its row
// (its quantity changed) writes the price it was given, never one cut to the cent.
TEST_F(FrmAnteReceptieTest, ALinesPriceOfMoreThanTwoDecimalsIsSavedBackAsStored)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Sablon(1, 1, 10, 80);
    const QDate zi(2026, 3, 5);
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'N9', ?, 1)"), {zi});
    Linie(1, 1, 125, QString(), zi, 10, 2.345, 5, 1, 9, 1.0125);
    frmAnteReceptie &x = Deschide(2, 1, 9, zi);
    EXPECT_EQ(x.Grid->Text(7, ColPret), QStringLiteral("2.345"));
    EXPECT_EQ(x.Grid->Text(7, ColPretAchizitie), QStringLiteral("1.0125"));
    // Written as the user would type it, so only the quantity changes. The line is then rewritten
    // as a whole, and both prices pass through their cells on the way.
    ASSERT_TRUE(x.Grid->SimuleazaScriere(7, ColCantitate, QStringLiteral("12")));
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru)) << d.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(Numar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 1")), 12);
    // Joined by SQL, the prices are compared as the database itself prints them, without passing
    // through Currency.
    EXPECT_EQ(VarText(Valoare(QStringLiteral("SELECT Pret || '/' || PretAchizitie FROM DetaliiPublicatie WHERE IntrariID = 1"))),
              QStringLiteral("2.345/1.0125"));
}

TEST_F(FrmAnteReceptieTest, AQuantityOf0AnsweredNoIsSavedWithoutSupplier)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    frmAnteReceptie &x = Gol();
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("7"), QStringLiteral("2.50"), QStringLiteral("0"), QString(), 0);
    // The question asks whether to correct the row, so No means keep it and go on. The same row
    // answered with Yes is refused, as the next test shows.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    // The order shows the steps: the question belongs to the checks, and the missing template is
    // reported only once those have passed.
    EXPECT_EQ(d.TexteMesaje(), (QStringList{QStringLiteral("Randul 7 contine o publicatie fara cantitate. Corectati?"),
                                            QStringLiteral("Nu este comision pentru furnizorul din randul 7")}));
    EXPECT_EQ(Numar(QStringLiteral("SELECT FurnizorID FROM DetaliiPublicatie")), 0);
    EXPECT_EQ(Numar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie")), 0);
    // Without a template the quota falls back to 100, the same value the first save test finds for
    // supplier 2.
    EXPECT_EQ(Numar(QStringLiteral("SELECT CotaRetur FROM DetaliiPublicatie")), 100);
}

TEST_F(FrmAnteReceptieTest, RefusalsWriteNothing)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Publicatie(2, QStringLiteral("Revista"), 21);
    const QString dublat = QStringLiteral("ATENTIE: Randul 7 stocheaza aceeasi publicatie, acelasi numar, acelasi pret, acelasi "
                                          "furnizor si aceeasi CotaTVA ca si randul 8.\r\nStergeti unul din randuri si salvati "
                                          "din nou!");
    struct Caz {
        const char *nume;
        // Prepares the window for one case. It gets the fixture too, because RandScris belongs to
        // it, and each case breaks one thing in an otherwise good receipt.
        std::function<void(FrmAnteReceptieTest &, frmAnteReceptie &)> pregateste;
        std::deque<int> raspunsuri;
        QString mesaj;
    };
    // Adds a row that the save would accept, so the refusal seen in a case comes from what the
    // case itself spoils.
    auto bun = [](FrmAnteReceptieTest &t, const QString &nr = QStringLiteral("12"), const QString &pret = QStringLiteral("2.50")) {
        return t.RandScris(1, QStringLiteral("Ziar"), nr, pret, QStringLiteral("5"), QStringLiteral("Distrib"), 1);
    };
    const std::vector<Caz> cazuri = {
        {"no name", [&](FrmAnteReceptieTest &t, frmAnteReceptie &x) { x.txtNrRecept->clear(); bun(t); }, {},
         QStringLiteral("Introduceti nr. sau denumire Receptie!")},
        {"no rows", [](FrmAnteReceptieTest &, frmAnteReceptie &) {}, {},
         QStringLiteral("Nu exista date in Ante Receptie, deci nu aveti ce salva!'")},
        {"empty row", [&](FrmAnteReceptieTest &t, frmAnteReceptie &x) { bun(t); x.Grid->AdaugaRand(); }, {},
         QStringLiteral("Randul 8 contine date incomplete. Corectati sau stergeti randul!")},
        {"name without key", [&](FrmAnteReceptieTest &t, frmAnteReceptie &) {
             // Key 0 with a publication name filled in: the name alone does not make a row
             // complete.
             t.RandScris(0, QStringLiteral("Ziar"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
                         QStringLiteral("Distrib"), 1); }, {},
         QStringLiteral("Randul 7 contine date incomplete. Corectati sau stergeti randul!")},
        {"price 0", [&](FrmAnteReceptieTest &t, frmAnteReceptie &) { bun(t, QStringLiteral("12"), QStringLiteral("0")); }, {},
         QStringLiteral("Randul 7 contine o publicatie fara pret sau pretul este incorect scris. Corectati!")},
        {"price letters", [&](FrmAnteReceptieTest &t, frmAnteReceptie &) { bun(t, QStringLiteral("12"), QStringLiteral("abc")); },
         {}, QStringLiteral("Randul 7 contine o publicatie fara pret sau pretul este incorect scris. Corectati!")},
        {"quantity 0, Yes", [&](FrmAnteReceptieTest &t, frmAnteReceptie &x) { bun(t); x.Grid->SetText(7, ColCantitate, QStringLiteral("0")); },
         {Mesaj::RaspunsYes}, QStringLiteral("Randul 7 contine o publicatie fara cantitate. Corectati?")},
        {"unknown supplier", [&](FrmAnteReceptieTest &t, frmAnteReceptie &x) { bun(t); x.Grid->SetText(7, ColFurnizor, QStringLiteral("Nimeni")); },
         {}, QStringLiteral(" In randul 7 furnizorul selectat nu este din Baza de date\r\nCorectati si salvati din nou!")},
        {"supplier gone", [&](FrmAnteReceptieTest &t, frmAnteReceptie &x) { bun(t); x.Grid->SetText(7, ColFurnizor, QString()); },
         {}, QStringLiteral(" In randul 7 furnizorul selectat nu este din Baza de date\r\nCorectati si salvati din nou!")},
        {"duplicate", [&](FrmAnteReceptieTest &t, frmAnteReceptie &x) {
             // The texts "12/a" and "12/b" differ, but the check compares the number 12 and not
             // the part after the slash, so the two rows count as twins.
             bun(t, QStringLiteral("12/a"));
             bun(t, QStringLiteral("12/b"));
             x.Grid->SetCelulaCurenta(7, ColPublicatie); },
         {}, dublat},
    };
    for (const Caz &c : cazuri) {
        frmAnteReceptie &x = Gol();
        c.pregateste(*this, x);
        d.RaspunsuriMsg = c.raspunsuri;
        EXPECT_FALSE(x.SalveazaReceptie(x.DataLucru)) << c.nume;
        ASSERT_FALSE(d.Mesaje.empty()) << c.nume;
        // Looks at the last message, the one that stopped the save; earlier ones may have come
        // before it.
        EXPECT_EQ(d.Mesaje.back().Text, c.mesaj) << c.nume;
        EXPECT_EQ(Receptii() + Linii(), 0) << c.nume;
        // The receipt must not keep a key from a refused save, since the next attempt would then
        // look for a header that was never stored.
        EXPECT_EQ(x.ReceptieID, 0) << c.nume;
        EXPECT_TRUE(f.ApeluriReceptie.empty()) << c.nume;
    }
}

TEST_F(FrmAnteReceptieTest, DuplicatesAreSameIssueNumberPriceTextSupplierAndVat)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    frmAnteReceptie &x = Gol();
    // Rows 7 and 8 differ just in "2.5" against "2.50". The price is compared as text, so they are
    // not duplicates; row 9 is set apart by its VAT of 19.
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.5"), QStringLiteral("5"),
              QStringLiteral("Distrib"), 1);
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.50"), QStringLiteral("5"),
              QStringLiteral("Distrib"), 1);
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.5"), QStringLiteral("5"),
              QStringLiteral("Distrib"), 1, QStringLiteral("19"));
    x.Grid->SetCelulaCurenta(8, ColPublicatie);
    // True means that no twin was found. The second argument chooses what happens on a duplicate:
    // 2 reports it, 1 also empties the row.
    EXPECT_TRUE(x.VerificaRandDublat(7, 2));
    // The current row is one of a pair: the pair is found from the other row's side.
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.5"), QStringLiteral("5"),
              QStringLiteral("Distrib"), 1);
    x.Grid->SetCelulaCurenta(10, ColPublicatie);
    // Row 7 now has a twin in row 10, but row 10 is the current one and is skipped as a partner.
    // Asked from row 10, the pair is found, so the message names row 10 first.
    EXPECT_TRUE(x.VerificaRandDublat(7, 2));
    EXPECT_FALSE(x.VerificaRandDublat(10, 2));
    EXPECT_TRUE(d.TexteMesaje().last().startsWith(QStringLiteral("ATENTIE: Randul 10 stocheaza")));
    // Mode 1 empties the row and goes back to the current row's publication cell.
    x.Grid->SetCelulaCurenta(8, ColCantitate);
    // Row 10 still has its twin in row 7, so in mode 1 it is emptied, including the supplier's
    // tag, which would otherwise outlive the name it belongs to.
    EXPECT_FALSE(x.VerificaRandDublat(10, 1));
    EXPECT_EQ(x.Grid->Text(10, ColPublicatie), QString());
    EXPECT_EQ(x.Grid->Tag(10, ColFurnizor), QString());
    EXPECT_EQ(x.Grid->RandActiv(), 8);
    EXPECT_EQ(x.Grid->ColoanaActiva(), ColPublicatie);
}

// The save's duplicate check names the first row (in grid order) that has a twin,
// and its first twin that is not the current row; a current row without publication
// lets every pair pass.
TEST_F(FrmAnteReceptieTest, TheSavesDuplicateCheckNamesTheFirstPairInGridOrder)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    auto dublat = [](int rand, int altul) {
        return QStringLiteral("ATENTIE: Randul %1 stocheaza aceeasi publicatie, acelasi numar, acelasi pret, acelasi "
                              "furnizor si aceeasi CotaTVA ca si randul %2.\r\nStergeti unul din randuri si salvati din nou!")
            .arg(rand)
            .arg(altul);
    };
    // Mesaj is what the save says with row curent selected. With the current row 9, row 7 cannot
    // be paired with 9 and gets 11; with row 11 current it gets 9 again.
    struct Caz {
        int curent;
        bool alt9;  // row 9 has another supplier
        QString mesaj;
    };
    const std::vector<Caz> cazuri = {
        {7, false, dublat(7, 9)},
        {8, false, dublat(7, 9)},
        {9, false, dublat(7, 11)},
        {11, false, dublat(7, 9)},
        {7, true, dublat(7, 11)},
        {12, false, QStringLiteral("Randul 12 contine date incomplete. Corectati sau stergeti randul!")},
    };
    for (const Caz &c : cazuri) {
        frmAnteReceptie &x = Gol();
        // Rows 7, 9 and 11 are the same issue; 8 and 10 are other issues; 12 is empty.
        for (int i = 0; i < 5; ++i) {
            const bool alt = c.alt9 && i == 2;
            // For i from 0 to 4 the rows are 7 to 11. Odd i gives the numbers 21 and 23, which
            // match nothing; alt9 moves row 9 to supplier 2, leaving 7 and 11 as the pair.
            RandScris(1, QStringLiteral("Ziar"), i % 2 ? QString::number(20 + i) : QStringLiteral("12/x"),
                      QStringLiteral("2.50"), QStringLiteral("5"), alt ? QStringLiteral("Presa O'Neil") : QStringLiteral("Distrib"),
                      alt ? 2 : 1);
        }
        // The empty row 12 is there in each case, yet the duplicate is what gets reported, so
        // duplicates are checked before incomplete rows. With row 12 current the pairs pass, and
        // its own message appears.
        x.Grid->AdaugaRand();
        x.Grid->SetCelulaCurenta(c.curent, ColCantitate);
        EXPECT_FALSE(x.SalveazaReceptie(x.DataLucru)) << c.curent;
        ASSERT_FALSE(d.Mesaje.empty()) << c.curent;
        EXPECT_EQ(d.Mesaje.back().Text, c.mesaj) << c.curent;
        EXPECT_EQ(Receptii() + Linii(), 0) << c.curent;
        w.reset();
    }
}

TEST_F(FrmAnteReceptieTest, AnErrorInsideTheSaveRollsBackAndKeepsTheWindowAsItWas)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Sablon(1, 1, 10, 80);
    // Makes SQLite refuse the line with 7 copies. The first row, with 5, is inserted without
    // trouble, so there is a header and a line for the rollback to undo.
    bd().Execute(QStringLiteral("CREATE TRIGGER refuza BEFORE INSERT ON DetaliiPublicatie WHEN NEW.CantitateSuma = 7 "
                                "BEGIN SELECT RAISE(ABORT, 'linie refuzata'); END"));
    frmAnteReceptie &x = Gol();
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.50"), QStringLiteral("5"),
              QStringLiteral("Distrib"), 1);
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("13"), QStringLiteral("2.50"), QStringLiteral("7"),
              QStringLiteral("Distrib"), 1);
    ASSERT_FALSE(x.Salvat);
    EXPECT_FALSE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(Receptii() + Linii(), 0);
    EXPECT_EQ(x.ReceptieID, 0);
    // The rows must not keep keys of lines that were rolled back; the next save would try to
    // update rows that do not exist.
    EXPECT_EQ(x.Grid->Tag(7, ColPublicatieID), QString());
    EXPECT_EQ(x.Grid->Tag(8, ColPublicatieID), QString());
    EXPECT_FALSE(x.Salvat);
    EXPECT_EQ(x.Grid->Randuri(), TopCell() + 2);
    ASSERT_FALSE(d.Mesaje.empty());
    EXPECT_TRUE(d.Mesaje.back().Text.contains(QStringLiteral("linie refuzata"))) << d.Mesaje.back().Text.toStdString();
    EXPECT_TRUE(f.ApeluriReceptie.empty());
    // A transaction left open would swallow every later statement on this connection, so the depth
    // must be back at 0.
    EXPECT_EQ(bd().TransactionDepth(), 0);
    EXPECT_EQ(d.NivelClepsidra, 0);

    // Put right, the same rows save with the first keys.
    bd().Execute(QStringLiteral("DROP TRIGGER refuza"));
    ASSERT_TRUE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(x.ReceptieID, 1);
    EXPECT_EQ(x.Grid->Tag(8, ColPublicatieID), QStringLiteral("2"));

    // An edited receipt: a failing second save leaves the saved keys in place.
    bd().Execute(QStringLiteral("CREATE TRIGGER refuza2 BEFORE UPDATE ON DetaliiPublicatie WHEN NEW.CantitateSuma = 9 "
                                "BEGIN SELECT RAISE(ABORT, 'linie refuzata'); END"));
    x.Grid->SetText(8, ColCantitate, QStringLiteral("9"));
    EXPECT_FALSE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(x.ReceptieID, 1);
    EXPECT_EQ(x.Grid->Tag(7, ColPublicatieID), QStringLiteral("1"));
    // The store keeps the 7 of the earlier save while the grid still shows the refused 9, so the
    // user can correct it and save again.
    EXPECT_EQ(Numar(QStringLiteral("SELECT CantitateSuma FROM DetaliiPublicatie WHERE IntrariID = 2")), 7);
}

TEST_F(FrmAnteReceptieTest, APublicationGoneBeforeTheSaveRollsItBack)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    frmAnteReceptie &x = Gol();
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.50"), QStringLiteral("5"),
              QStringLiteral("Distrib"), 1);
    // The row was filled in before the delete and still looks complete in the grid. The save has
    // to stop when it needs the catalogue's row, with a message and nothing stored.
    bd().Execute(QStringLiteral("DELETE FROM Publicatii"));
    EXPECT_FALSE(x.SalveazaReceptie(x.DataLucru));
    EXPECT_EQ(Receptii() + Linii(), 0);
    EXPECT_TRUE(d.Mesaje.back().Text.startsWith(QStringLiteral("Receptia nu a fost salvata. Eroare 3021")));
}

TEST_F(FrmAnteReceptieTest, TheSaveButtonAsksFirst)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    frmAnteReceptie &x = Gol();
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.50"), QStringLiteral("5"),
              QStringLiteral("Distrib"), 1);
    // One answer is queued for two clicks. The first click uses the No; at the second the queue is
    // empty and the dialogs' default answer lets the save go ahead.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    x.cmdSave->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Sigur doriti sa salvati?")});
    EXPECT_EQ(Receptii(), 0);
    x.cmdSave->click();
    EXPECT_EQ(Receptii(), 1);
}

TEST_F(FrmAnteReceptieTest, AProposedReceiptIsAskedAboutUntilSaved)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    Pret(1, 2);
    frmAnteReceptie &x = Deschide();
    ASSERT_EQ(x.Grid->Randuri(), frmAnteReceptie::TopCell + 1);
    ASSERT_EQ(Receptii() + Linii(), 0);
    const QString intrebare = QStringLiteral("Doriti sa salvati datele ?");
    // Nothing of it is stored: closing asks, and Cancel keeps it open.
    d.Mesaje.clear();
    // Cancel has to make close() return false: the window stays open with its proposed row.
    d.RaspunsuriMsg = {Mesaj::RaspunsCancel};
    EXPECT_FALSE(x.close());
    EXPECT_EQ(d.TexteMesaje(), QStringList{intrebare});
    // Saved, it closes without a question.
    x.txtNrRecept->setText(QStringLiteral("R1"));
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};  // saved, its 0 copies kept
    x.cmdSave->click();
    ASSERT_EQ(Receptii(), 1) << d.TexteMesaje().join(u'|').toStdString();
    d.Mesaje.clear();
    EXPECT_TRUE(x.close());
    EXPECT_TRUE(d.TexteMesaje().isEmpty()) << d.TexteMesaje().join(u'|').toStdString();
}

TEST_F(FrmAnteReceptieTest, ClosingAlwaysAsks)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    frmAnteReceptie &x = Gol();
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("12"), QStringLiteral("2.50"), QStringLiteral("5"),
              QStringLiteral("Distrib"), 1);
    const QString intrebare = QStringLiteral("Doriti sa salvati datele ?");

    // Cancel stays; Yes, then No at the save's question, stays too.
    d.RaspunsuriMsg = {Mesaj::RaspunsCancel};
    EXPECT_FALSE(x.close());
    EXPECT_EQ(d.Mesaje.back().Text, intrebare);
    // The low four bits carry the set of buttons. Masking them leaves the icon and other flags out
    // of the comparison.
    EXPECT_EQ(d.Mesaje.back().Butoane & 0x0F, Mesaj::YesNoCancel);
    // The Yes answers the closing question and the No the save's own "are you sure". A save that
    // did not happen must not let the window close.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsNo};
    EXPECT_FALSE(x.close());
    EXPECT_TRUE(x.isVisible());
    // Yes and Yes: saved, then closed; the key is given up.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsYes};
    EXPECT_TRUE(x.close());
    EXPECT_EQ(Receptii(), 1);
    // The closed window is still held by w, so its fields can be read. The key is 0 again so that
    // a later opening does not start as an edit of this receipt.
    EXPECT_EQ(x.ReceptieID, 0);
    EXPECT_FALSE(x.Incarcat);

    // No closes without saving, even with changes.
    bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie"));
    bd().Execute(QStringLiteral("DELETE FROM Receptii"));
    // Replaces the window held by w, so x must not be used below this line.
    frmAnteReceptie &y = Gol();
    RandScris(1, QStringLiteral("Ziar"), QStringLiteral("13"), QStringLiteral("2.50"), QStringLiteral("5"),
              QStringLiteral("Distrib"), 1);
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    EXPECT_TRUE(y.close());
    EXPECT_EQ(Receptii() + Linii(), 0);
}

TEST_F(FrmAnteReceptieTest, OpenedFromTheMainWindowOnceAsAWorkingWindow)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    // Fills the shared registry of windows by name, which is what the main window's commands go
    // through. The entry is taken out again at the end so that it does not reach other tests.
    InregistreazaFerestrele();
    ASSERT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmAnteReceptie")));
    f.Creare = 1;
    f.TipDesfasurator = 1;
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmAnteReceptie"), f));
    auto *x = qobject_cast<frmAnteReceptie *>(f.Copil(QStringLiteral("frmAnteReceptie")));
    ASSERT_NE(x, nullptr);
    // The registry creates and shows the window in one step, leaving no moment to set Azi, so this
    // test works with the real date.
    EXPECT_EQ(x->DataLucru, QDate::currentDate().addDays(1));
    EXPECT_EQ(x->Grid->Randuri(), TopCell() + 1);
    // A second command only brings it forward, with its rows.
    f.TipDesfasurator = 2;
    RegistruFerestre::Deschide(QStringLiteral("frmAnteReceptie"), f);
    EXPECT_EQ(f.AduseInFata, 1);
    // The type asked for by the second command is not taken over: the window already open keeps
    // type 1 and its rows until it is closed.
    EXPECT_EQ(x->TipDesf, 1);
    // The proposed row was never saved, so closing asks; No lets the window go without storing it.
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    x->close();
    RegistruFerestre::Sterge(QStringLiteral("frmAnteReceptie"));
}

TEST_F(FrmAnteReceptieTest, KeysFollowTheScreenAndTheWindowFitsTheScreen)
{
    Publicatie(1, QStringLiteral("Ziar"), 20);
    frmAnteReceptie &x = Deschide();
    // The working area of a maximized child on a 1366x768 screen.
    x.resize(1360, 640);
    // The layout is recomputed through events after a resize. Without this the positions read
    // below could still be those of the old size.
    QApplication::processEvents();
    const QStringList ecran = OrdinePeEcran(&x);
    // Seven Tab presses from the receipt's name. The first six must meet the six controls that
    // follow it on the screen, and the seventh must land on the grid.
    const QStringList tab = DrumCuTasta(&x, x.txtNrRecept, 7, Qt::Key_Tab);
    // Along the top row, then the grid (OK and Sch, stacked beside the calendar, come
    // before the receipt's name).
    EXPECT_EQ(QStringList(ecran.mid(ecran.indexOf(QStringLiteral("txtNrRecept")) + 1, 6)), tab.mid(0, 6));
    EXPECT_EQ(tab.last(), QStringLiteral("Grid"));
    // Enter in the receipt's name goes on like Tab.
    EXPECT_EQ(DrumCuTasta(&x, x.txtNrRecept, 1, Qt::Key_Return), QStringList{QStringLiteral("cmdSave")});

    for (QWidget *c : x.findChildren<QWidget *>()) {
        // Leaves out hidden controls and the grid's own children and grandchildren, such as its
        // viewport's contents, which may lie outside the visible part.
        if (c->isHidden() || c->parentWidget() == x.Grid || c->parentWidget()->parentWidget() == x.Grid) continue;
        const QRect r(c->mapTo(&x, QPoint(0, 0)), c->size());
        EXPECT_TRUE(x.rect().contains(r)) << c->objectName().toStdString();
    }
    // The stock labels do not run into the commission boxes.
    const QRect comision(x.txtComision[1]->mapTo(&x, QPoint(0, 0)), x.txtComision[1]->size());
    const QRect stoc(x.lblStocAnterior->parentWidget()->mapTo(&x, QPoint(0, 0)), x.lblStocAnterior->parentWidget()->size());
    EXPECT_LT(comision.right(), stoc.left());
    EXPECT_GT(x.Grid->height(), 400);
    // Leaves a picture of the window for looking at by eye; the result of save() is not checked,
    // so the test does not depend on it.
    x.grab().save(QStringLiteral("/tmp/frmAnteReceptie.png"));
}

TEST_F(FrmAnteReceptieTest, TheMainWindowsListEditsASavedReceiptAndShowsANewOne)
{
    bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('Firma')"));
    Publicatie(1, QStringLiteral("Ziar"), 20);
    // This receipt is opened through the real main window, where Azi cannot be set, so its date is
    // taken from the system's calendar.
    const QDate ieri = QDate::currentDate().addDays(-1);
    bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (5, 'R5', ?, 2)"), {ieri});
    Linie(1, 1, 7, QString(), ieri, 12, 2.5, 5, 1, 5);
    {
        // A block of its own, so that the main window and its child are gone before the registry
        // entry is removed below.
        mdiZarn m;
        ASSERT_TRUE(m.cmdEditRecept->isEnabled());
        m.lvwReceptii->Select(0);
        // Emits the list's signal directly in place of a mouse double click; the first item must
        // be selected before it, as that tells which receipt to edit.
        emit m.lvwReceptii->DblClick();
        auto *x = qobject_cast<frmAnteReceptie *>(m.Copil(QStringLiteral("frmAnteReceptie")));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->Mod, 2);
        EXPECT_EQ(x->ReceptieID, 5);
        EXPECT_EQ(x->DataLucru, ieri);
        EXPECT_EQ(x->TipDesf, 2);
        EXPECT_EQ(x->txtNrRecept->text(), QStringLiteral("R5"));
        EXPECT_EQ(x->Grid->Text(7, ColCantitate), QStringLiteral("12"));

        // A save refreshes the main window's list.
        x->txtNrRecept->setText(QStringLiteral("R5 nou"));
        ASSERT_TRUE(x->SalveazaReceptie(x->DataLucru));
        // The list is read again without any command from the test, so the save itself made the
        // main window refresh it.
        EXPECT_EQ(m.lvwReceptii->Item(0).SubItem(1), QStringLiteral("R5 nou"));
        d.RaspunsuriMsg = {Mesaj::RaspunsNo};
        // Closes the frame that holds the window inside the main window, as the user would, rather
        // than the form in it. The No is queued in case closing asks.
        x->parentWidget()->close();
    }
    RegistruFerestre::Sterge(QStringLiteral("frmAnteReceptie"));
}
