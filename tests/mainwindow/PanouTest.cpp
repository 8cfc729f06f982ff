// The left panel: the caption at load, the three lists and their window of days,
// opening and deleting an estimated receipt, opening a sheet.
#include "MdiComun.h"

#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Pornire.h"
#include "foundation/FereastraPrincipala.h"
#include "mainwindow/mdiZarn.h"
#include "platform/ListView.h"

#include <QCheckBox>
#include <QMenuBar>
#include <QLockFile>
#include <QHeaderView>
#include <QStyle>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <utility>
#include <vector>

namespace {

QStringList Coloana(ListView *l, int col)
{
    QStringList r;
    for (int i = 0; i < l->Count(); ++i) r << l->Item(i).SubItem(col);
    return r;
}

QStringList Chei(ListView *l)
{
    QStringList r;
    for (int i = 0; i < l->Count(); ++i) r << l->Item(i).Text();
    return r;
}

class MdiPanou : public MdiFixture {};

} // namespace

TEST_F(MdiPanou, EmptyCompanyDataAnsweredNoGivesTheDefaultCaption)
{
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    mdiZarn w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zarn -"));
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Nu sunt introduse datele societatii dvs.\nDoriti sa le introduceti acum?"));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo);
    EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Date societate"));
    EXPECT_EQ(w.lvwReceptii->ColumnCount(), 4);
    EXPECT_EQ(w.staMain->currentIndex(), 0);
    EXPECT_EQ(FereastraPrincipalaCurenta(), &w);
}

TEST_F(MdiPanou, YesOpensTheEditorUntilTheDataExist)
{
    // Yes, editor cancelled: asked again; Yes, a name typed and OK: the caption.
    d.RaspunsuriMsg = {Mesaj::RaspunsYes, Mesaj::RaspunsYes};
    d.ActiuniModale.push_back([](QDialog &f) { f.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); });
    d.ActiuniModale.push_back([](QDialog &f) {
        f.findChild<QLineEdit *>(QStringLiteral("txtText_0"))->setText(QStringLiteral("Presa Nord"));
        f.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    });
    mdiZarn w;
    EXPECT_EQ(d.FerestreModale, (QStringList{QStringLiteral("frmDateFirma"), QStringLiteral("frmDateFirma")}));
    EXPECT_EQ(d.Mesaje.size(), 2u);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Presa Nord"));
}

TEST_F(MdiPanou, ListsKeepToTheWindowOfDaysOrShowEverything)
{
    Firma();
    Traseu(1, QStringLiteral("Nord"));
    Receptie(1, QStringLiteral("R-15"), Azi(-15));     // exactly 15 days ago: out
    Receptie(2, QStringLiteral("R-14"), Azi(-14));
    Receptie(3, QStringLiteral("R+15"), Azi(15));      // 15 days ahead: in
    Receptie(4, QStringLiteral("R+16"), Azi(16));
    Receptie(5, QStringLiteral("b"), Azi(0));
    Receptie(6, QStringLiteral("A"), Azi(0));
    Receptie(0, QStringLiteral("zero"), Azi(0));       // key 0: never
    Receptie(7, QStringLiteral("fara tip"), Azi(0), 9); // type missing: not listed
    Desfasurator(1, QStringLiteral("D-15"), Azi(-15), 1);
    Desfasurator(2, QStringLiteral("D0"), Azi(0), 1);
    Desfasurator(3, QStringLiteral("D+15"), Azi(15), 1, 2);
    Desfasurator(4, QStringLiteral("fara traseu"), Azi(1), 42); // route missing: listed, empty route
    Desfasurator(5, QStringLiteral("fara tip"), Azi(1), 1, 9);
    Desfasurator(0, QStringLiteral("zero"), Azi(0), 1);
    t.bd().Execute(QStringLiteral("INSERT INTO Reture (ID, Denumire, Data) VALUES (0,'z','2001-01-01'),(1,'vechi','2001-02-03'),"
                                  "(2,'nou',?)"),
                   {Azi(0)});

    mdiZarn w;
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(Chei(w.lvwReceptii), (QStringList{"3", "6", "5", "2"}));
    EXPECT_EQ(Coloana(w.lvwReceptii, 2).first(), Azi(15).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(Coloana(w.lvwReceptii, 3), (QStringList{"Ziare", "Ziare", "Ziare", "Ziare"}));
    EXPECT_EQ(Chei(w.lvwDesfasuratoare), (QStringList{"3", "4", "2"}));
    EXPECT_EQ(Coloana(w.lvwDesfasuratoare, 3), (QStringList{"Nord", "", "Nord"}));
    EXPECT_EQ(Coloana(w.lvwDesfasuratoare, 4), (QStringList{"Reviste", "Ziare", "Ziare"}));
    // Returns: every row but key 0, whatever its date, as stored.
    EXPECT_EQ(Chei(w.lvwReture), (QStringList{"1", "2"}));
    EXPECT_EQ(Coloana(w.lvwReture, 2).first(), QStringLiteral("03.02.2001"));

    w.chkDesfAll->click();
    EXPECT_EQ(Chei(w.lvwReceptii), (QStringList{"4", "3", "6", "5", "2", "1"}));
    EXPECT_EQ(Chei(w.lvwDesfasuratoare), (QStringList{"3", "4", "2", "1"}));

    // A save elsewhere refills with the window of days while the box stays ticked.
    w.AfiseazaReceptie(2, 15);
    EXPECT_EQ(Chei(w.lvwReceptii), (QStringList{"3", "6", "5", "2"}));
    EXPECT_TRUE(w.chkDesfAll->isChecked());

    w.chkDesfAll->click();
    EXPECT_EQ(Chei(w.lvwDesfasuratoare), (QStringList{"3", "4", "2"}));

    // A return created during the run is not shown until the window loads again.
    t.bd().Execute(QStringLiteral("INSERT INTO Reture (ID, Denumire, Data) VALUES (3,'azi',?)"), {Azi(0)});
    w.AfiseazaReceptie(2, 15);
    w.AfiseazaDesf(2, 15);
    EXPECT_EQ(w.lvwReture->Count(), 2);
}

// A list's date column reads a stored date as the program reads dates anywhere: a
// day written as the program writes it, with a time after it or a space before it
// shows as DD.MM.YYYY; anything that is no day shows as it is stored.
TEST_F(MdiPanou, AListsDateColumnShowsADayAndLeavesAnythingElseAsStored)
{
    Firma();
    const std::vector<std::pair<QVariant, QString>> cazuri = {
        {QStringLiteral("2001-02-03"), QStringLiteral("03.02.2001")},
        {QStringLiteral("2001-02-03 10:20:00"), QStringLiteral("03.02.2001")},
        {QStringLiteral(" 2001-02-03"), QStringLiteral("03.02.2001")},
        {QStringLiteral("0001-01-01"), QStringLiteral("01.01.0001")},
        {QStringLiteral("2001-02-30"), QStringLiteral("2001-02-30")},
        {QStringLiteral("2001-13-01"), QStringLiteral("2001-13-01")},
        {QStringLiteral("2001-0a-03"), QStringLiteral("2001-0a-03")},
        {QStringLiteral("ieri"), QStringLiteral("ieri")},
        {QVariant(20010203), QStringLiteral("20010203")},
        {QVariant(QMetaType(QMetaType::QString)), QString()},
    };
    for (size_t i = 0; i < cazuri.size(); ++i)
        t.bd().Execute(QStringLiteral("INSERT INTO Reture (ID, Denumire, Data) VALUES (?, 'r', ?)"), {int(i) + 1, cazuri[i].first});

    mdiZarn w;
    EXPECT_TRUE(d.Mesaje.empty());
    ASSERT_EQ(w.lvwReture->Count(), int(cazuri.size()));
    for (size_t i = 0; i < cazuri.size(); ++i)
        EXPECT_EQ(w.lvwReture->Item(int(i)).SubItem(2), cazuri[i].second) << cazuri[i].first.toString().toStdString();
}

// The three lists show each name and heading whole: a column is as wide as its
// widest text (and the cell's margins) once it is filled and seen (a list on a tab
// behind is measured when its tab comes to the front).
TEST_F(MdiPanou, TheListsShowNamesAndHeadingsWhole)
{
    Firma();
    Traseu(1, QStringLiteral("Traseul de Nord Vest"));
    Receptie(1, QStringLiteral("Receptia de dimineata 12"), Azi(0));
    Receptie(2, QStringLiteral("R2"), Azi(1));
    Desfasurator(1, QStringLiteral("Desfasurator suplimentar"), Azi(0), 1, 2);
    t.bd().Execute(QStringLiteral("INSERT INTO Reture (ID, Denumire, Data) VALUES (1, 'Retur saptamanal reviste', ?)"), {Azi(0)});
    mdiZarn w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (ListView *l : {w.lvwReceptii, w.lvwDesfasuratoare, w.lvwReture}) {
        SCOPED_TRACE(l->objectName().toStdString());
        // Its tab clicked, as the clerk brings it forward.
        QTabBar *taburi = w.staMain->tabBar();
        for (int i = 0; i < w.staMain->count(); ++i)
            if (w.staMain->widget(i)->isAncestorOf(l)) QTest::mouseClick(taburi, Qt::LeftButton, {}, taburi->tabRect(i).center());
        ASSERT_TRUE(l->isVisible());
        ASSERT_GT(l->Count(), 0);
        const int margini = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
        for (int c = 1; c < l->ColumnCount(); ++c) {
            EXPECT_GE(l->columnWidth(c), QFontMetrics(l->header()->font()).horizontalAdvance(l->ColumnText(c))) << c;
            for (int i = 0; i < l->Count(); ++i) {
                const QString text = l->Item(i).SubItem(c);
                EXPECT_GE(l->columnWidth(c) - margini, QFontMetrics(l->font()).horizontalAdvance(text)) << text.toStdString();
            }
        }
    }
}

// The returns list read by batches: a name that comes with a later batch, read as the
// clerk scrolls the list in front, widens its column as the first screen's names did
// when the tab came forward.
TEST_F(MdiPanou, TheReturnListWidensForANameReadAsItScrolls)
{
    Firma();
    const QString lung = QStringLiteral("Retur saptamanal al revistelor lunare si al suplimentelor");
    t.bd().Execute(QStringLiteral("INSERT INTO Reture (ID, Denumire, Data) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                  "SELECT i + 1 FROM n WHERE i < 400) SELECT i, CASE i WHEN 350 THEN ? ELSE 'R' || i END, "
                                  "date('2030-01-01', '-' || i || ' days') FROM n"),
                   {lung});
    mdiZarn w;
    ListView *l = w.lvwReture;
    ASSERT_LT(l->Count(), 350);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTabBar *taburi = w.staMain->tabBar();
    QTest::mouseClick(taburi, Qt::LeftButton, {}, taburi->tabRect(2).center());
    ASSERT_TRUE(l->isVisible());
    const QFontMetrics fm(l->font());
    const int margini = 2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1);
    EXPECT_GE(l->columnWidth(1) - margini, fm.horizontalAdvance(QStringLiteral("R100")));
    EXPECT_LT(l->columnWidth(1) - margini, fm.horizontalAdvance(lung));
    QScrollBar *b = l->verticalScrollBar();
    for (int pas = 0; pas < 400 && l->Count() < 400; ++pas) {
        b->setValue(b->maximum());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(l->Count(), 400);
    EXPECT_EQ(l->Item(349).SubItem(1), lung);
    EXPECT_GE(l->columnWidth(1) - margini, fm.horizontalAdvance(lung));
}

// A long history of return requests: the window reads a screen's worth of them, and
// the clerk still reaches every one, in the order of their keys, by keys or by
// scrolling; a request saved after the window loaded stays out of the list.
TEST_F(MdiPanou, TheReturnListReadsAsItIsScrolledAndReachesItsLastRow)
{
    Firma();
    // Keys 0..3000 (0 never listed), dates falling as the keys grow.
    t.bd().Execute(QStringLiteral("INSERT INTO Reture (ID, Denumire, Data) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL "
                                  "SELECT i + 1 FROM n WHERE i < 3000) SELECT i, 'R' || i, date('2030-01-01', '-' || i || ' days') "
                                  "FROM n"));
    QStringList toate;
    for (int i = 1; i <= 3000; ++i) toate << QString::number(i);

    enum class Drum { PageDown, End, Bara };
    for (const Drum drum : {Drum::PageDown, Drum::End, Drum::Bara}) {
        SCOPED_TRACE(int(drum));
        t.bd().Execute(QStringLiteral("DELETE FROM Reture WHERE ID > 3000"));
        mdiZarn w;
        ListView *l = w.lvwReture;
        EXPECT_GT(l->Count(), 0);
        EXPECT_LT(l->Count(), 200);
        EXPECT_EQ(l->Item(0).Text(), QStringLiteral("1"));
        EXPECT_EQ(l->Item(0).SubItem(1), QStringLiteral("R1"));
        EXPECT_EQ(l->Item(0).SubItem(2), QStringLiteral("31.12.2029"));
        // Saved during the run: not shown, however far the list is read.
        t.bd().Execute(QStringLiteral("INSERT INTO Reture (ID, Denumire, Data) VALUES (3001, 'nou', '2031-01-01')"));

        w.show();
        w.staMain->setCurrentIndex(2);
        QCoreApplication::processEvents();
        l->setFocus();
        if (drum == Drum::PageDown) {
            for (int pas = 0; pas < 3000 && l->SelectedIndex() < l->Count() - 1; ++pas) {
                QTest::keyClick(l, Qt::Key_PageDown);
                QCoreApplication::processEvents();
            }
            QTest::keyClick(l, Qt::Key_PageDown);
        } else if (drum == Drum::End) {
            QTest::keyClick(l, Qt::Key_End);
        } else {
            // The scroll bar's thumb dragged to the bottom, again while it moves away.
            QScrollBar *b = l->verticalScrollBar();
            for (int pas = 0; pas < 3000; ++pas) {
                b->setValue(b->maximum());
                QCoreApplication::processEvents();
                if (b->value() == b->maximum()) break;
            }
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(Chei(l), toate);
        if (drum != Drum::Bara) {
            EXPECT_EQ(l->SelectedIndex(), 2999);
            EXPECT_EQ(l->SelectedItem().SubItem(1), QStringLiteral("R3000"));
        }
    }
}

TEST_F(MdiPanou, DeletingAnEstimatedReceipt)
{
    Firma();
    Receptie(1, QStringLiteral("R1"), Azi(0));
    Receptie(2, QStringLiteral("R2"), Azi(-1));
    Receptie(3, QStringLiteral("R3"), Azi(-2));
    t.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, FurnizorID) VALUES (1, 2, 1, 0)"));
    mdiZarn w;
    ASSERT_EQ(Chei(w.lvwReceptii), (QStringList{"1", "2", "3"}));

    // A receipt with lines: refused, nothing asked, nothing deleted.
    w.lvwReceptii->Select(1);
    w.cmdDeleteRecept->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Aceasta AnteReceptie (Nota de Presa) nu poate fi stearsa pentru ca exista randuri "
                                               "valide. Stergeti mai intai randurile din interiorul ei!"));
    EXPECT_EQ(w.lvwReceptii->Count(), 3);

    // Without lines, No: nothing.
    d.Mesaje.clear();
    w.lvwReceptii->Select(2);
    d.RaspunsuriMsg = {Mesaj::RaspunsNo};
    w.cmdDeleteRecept->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Sigur doriti sa stergeti AnteReceptia (Nota de Presa) R3 ?"));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2);
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Receptii"))), 3);

    // Yes on the last item: deleted, the new last item selected; a sheet of that
    // receipt stays.
    Desfasurator(1, QStringLiteral("D"), Azi(-2), 1);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w.cmdDeleteRecept->click();
    EXPECT_EQ(Chei(w.lvwReceptii), (QStringList{"1", "2"}));
    EXPECT_EQ(w.lvwReceptii->SelectedIndex(), 1);
    EXPECT_TRUE(t.bd().Scalar(QStringLiteral("SELECT ReceptieID FROM Receptii WHERE ReceptieID = 3")).isNull());
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Desfasuratoare"))), 1);

    // The first item: the one that takes its place is selected.
    w.lvwReceptii->Select(0);
    w.cmdDeleteRecept->click();
    EXPECT_EQ(Chei(w.lvwReceptii), QStringList{"2"});
    EXPECT_EQ(w.lvwReceptii->SelectedIndex(), 0);

    // No selection, then an empty list: a message, then nothing at all.
    w.lvwReceptii->Select(-1);
    d.Mesaje.clear();
    w.cmdDeleteRecept->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Selectati o receptie"));
    t.bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie"));
    w.lvwReceptii->Select(0);
    d.RaspunsuriMsg = {Mesaj::RaspunsYes};
    w.cmdDeleteRecept->click();
    EXPECT_EQ(w.lvwReceptii->Count(), 0);
    d.Mesaje.clear();
    w.cmdDeleteRecept->click();
    EXPECT_TRUE(d.Mesaje.empty());
}

// The program's own start: the window's menus built while the file's schema is read
// on another thread, the rest once the start holds, then shown by the caller; a start
// that ends leaves a window never shown.
TEST_F(MdiPanou, TheProgramsStartBuildsTheWholeWindowOrShowsNone)
{
    Firma();
    Traseu(1, QStringLiteral("Nord"));
    Receptie(1, QStringLiteral("R1"), Azi(0));
    Desfasurator(1, QStringLiteral("D1"), Azi(0), 1);
    Fisiere::ScrieIni(Cai::FisierSetari(), QStringLiteral("Generale"), QStringLiteral("CaleBD"), t.Dosar());
    {
        std::unique_ptr<mdiZarn> w;
        QStringList dupa;
        ASSERT_TRUE(PornesteCuFereastraPrincipala(w, [&] { dupa << w->windowTitle(); }));
        ASSERT_TRUE(w);
        EXPECT_EQ(dupa, QStringList{QStringLiteral("Firma Test SRL")});
        EXPECT_TRUE(d.Mesaje.empty());
        EXPECT_EQ(Chei(w->lvwReceptii), QStringList{QStringLiteral("1")});
        EXPECT_EQ(Chei(w->lvwDesfasuratoare), QStringList{QStringLiteral("1")});
        EXPECT_EQ(w->staMain->count(), 3);
        EXPECT_EQ(w->menuBar()->actions().size(), 13); // twelve menus (one hidden) and "Terminare"
        EXPECT_EQ(FereastraPrincipalaCurenta(), w.get());
        w.reset();
        InchideBazaDate();
    }
    // Another copy holds the database: the start ends with its message, nothing shown.
    QLockFile alta(t.CaleFisier() + QStringLiteral(".lock"));
    ASSERT_TRUE(alta.tryLock(0));
    std::unique_ptr<mdiZarn> w;
    bool aratata = false;
    EXPECT_FALSE(PornesteCuFereastraPrincipala(w, [&] { aratata = true; }));
    EXPECT_FALSE(aratata);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("este deja folosita"))) << d.Mesaje[0].Text.toStdString();
    if (w) EXPECT_FALSE(w->isVisible());
    w.reset();
    InchideBazaDate();
    BazaDate::SetCurenta(&t.bd());
}

// The front lists are read before the panel is built: a list that cannot be read is
// reported once the window is built, the other list and the window load, and a later
// failed read leaves the list as it was.
TEST_F(MdiPanou, AListThatCannotBeReadIsReportedAndTheRestLoads)
{
    Firma();
    Traseu(1, QStringLiteral("Nord"));
    Receptie(1, QStringLiteral("R1"), Azi(0));
    Desfasurator(1, QStringLiteral("D1"), Azi(0), 1);
    t.bd().Execute(QStringLiteral("ALTER TABLE Traseu RENAME TO TraseuMutat"));
    mdiZarn w;
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("Traseu"))) << d.Mesaje[0].Text.toStdString();
    EXPECT_EQ(Chei(w.lvwReceptii), QStringList{QStringLiteral("1")});
    EXPECT_EQ(w.lvwDesfasuratoare->Count(), 0);
    EXPECT_EQ(w.staMain->count(), 3);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Firma Test SRL"));

    t.bd().Execute(QStringLiteral("ALTER TABLE TraseuMutat RENAME TO Traseu"));
    w.AfiseazaDesf(2, 15);
    EXPECT_EQ(Chei(w.lvwDesfasuratoare), QStringList{QStringLiteral("1")});
    t.bd().Execute(QStringLiteral("ALTER TABLE Traseu RENAME TO TraseuMutat"));
    w.AfiseazaDesf(2, 15);
    EXPECT_EQ(d.Mesaje.size(), 2u);
    EXPECT_EQ(Chei(w.lvwDesfasuratoare), QStringList{QStringLiteral("1")});
}

TEST_F(MdiPanou, ADatabaseFailureDuringTheDeleteIsReportedAndTheListStays)
{
    Firma();
    Receptie(1, QStringLiteral("R1"), Azi(0));
    mdiZarn w;
    t.bd().Execute(QStringLiteral("ALTER TABLE DetaliiPublicatie RENAME TO DetaliiAltfel"));
    w.lvwReceptii->Select(0);
    w.cmdDeleteRecept->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QStringLiteral("Exceptie Velantra din \"Delete AnteReceptii\" "))) << d.Mesaje[0].Text.toStdString();
    EXPECT_EQ(w.lvwReceptii->Count(), 1);
}

TEST_F(MdiPanou, EditSetsTheMembersAndOpensTheWindowOnce)
{
    Firma();
    Traseu(4, QStringLiteral("Sud"));
    Receptie(10, QStringLiteral("R10"), Azi(-1), 2);
    Receptie(11, QStringLiteral("R11"), Azi(-2), 1);
    Desfasurator(20, QStringLiteral("D20"), Azi(-3), 4, 2);
    mdiZarn w;

    int creari = 0;
    RegistruFerestre::Inregistreaza(QStringLiteral("frmAnteReceptie"), [&](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmAnteReceptie"), [&] {
            ++creari;
            auto *c = new QLabel(QStringLiteral("receptia %1").arg(f.ReceptieID));
            c->setWindowTitle(QStringLiteral("Nota de presa"));
            return c;
        });
    });
    RegistruFerestre::Inregistreaza(QStringLiteral("frmDesfasurator"), [&](FereastraPrincipala &f, int) {
        f.ArataCopil(QStringLiteral("frmDesfasurator"), [] { return new QLabel(QStringLiteral("desfasurator")); });
    });
    EXPECT_TRUE(w.cmdEditRecept->isEnabled());

    w.lvwReceptii->Select(0);
    w.cmdEditRecept->click();
    EXPECT_EQ(w.ReceptieID, 10);
    EXPECT_EQ(w.DataDeTransmis, Azi(-1));
    EXPECT_EQ(w.Creare, 2);
    EXPECT_EQ(w.TipDesfasurator, 2);
    ASSERT_NE(w.Copil(QStringLiteral("frmAnteReceptie")), nullptr);
    EXPECT_TRUE(w.Copil(QStringLiteral("frmAnteReceptie"))->parentWidget()->isMaximized());

    // Another row while the window is open: the members change, the window only
    // comes forward.
    w.lvwReceptii->Select(1);
    emit w.lvwReceptii->DblClick();
    EXPECT_EQ(w.ReceptieID, 11);
    EXPECT_EQ(creari, 1);
    EXPECT_EQ(static_cast<QLabel *>(w.Copil(QStringLiteral("frmAnteReceptie")))->text(), QStringLiteral("receptia 10"));

    // Closing discards it; the next command opens it afresh.
    w.Copil(QStringLiteral("frmAnteReceptie"))->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.Copil(QStringLiteral("frmAnteReceptie")), nullptr);
    w.cmdEditRecept->click();
    EXPECT_EQ(creari, 2);

    // The sheet: Edit, and Enter in its list, even with the "Retur" tab shown.
    w.staMain->setCurrentIndex(2);
    w.ReceptieID = 555;
    emit w.lvwDesfasuratoare->EnterApasat();
    EXPECT_EQ(w.DesfasuratorID, 20);
    EXPECT_EQ(w.Traseu, 4);
    EXPECT_EQ(w.TipDesfasurator, 2);
    EXPECT_EQ(w.DataDeTransmis, Azi(-3));
    EXPECT_EQ(w.ReceptieID, 555);
    EXPECT_NE(w.Copil(QStringLiteral("frmDesfasurator")), nullptr);

    // No selection: the message; an empty list: nothing.
    d.Mesaje.clear();
    w.lvwDesfasuratoare->Select(-1);
    w.cmdEdit->click();
    w.lvwReceptii->Select(-1);
    w.cmdEditRecept->click();
    EXPECT_EQ(d.TexteMesaje(), (QStringList{QStringLiteral("Selectati mai intai un Desfasurator"),
                                            QStringLiteral("Selectati mai intai o Receptie")}));
    w.lvwDesfasuratoare->Clear();
    d.Mesaje.clear();
    emit w.lvwDesfasuratoare->DblClick();
    w.cmdEdit->click();
    EXPECT_TRUE(d.Mesaje.empty());

    RegistruFerestre::Sterge(QStringLiteral("frmAnteReceptie"));
    RegistruFerestre::Sterge(QStringLiteral("frmDesfasurator"));
}

TEST_F(MdiPanou, TheFlagCollapsesAndRestoresThePanel)
{
    Firma();
    mdiZarn w;
    const int lat = w.picLeft->width();
    QMouseEvent apasat(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.lblFlag, &apasat);
    EXPECT_EQ(w.lblFlag->text(), QStringLiteral(">"));
    EXPECT_EQ(w.picLeft->maximumWidth(), 9);
    EXPECT_TRUE(w.staMain->isHidden());
    EXPECT_EQ(w.lblFlag->x(), 0);
    QCoreApplication::sendEvent(w.lblFlag, &apasat);
    EXPECT_EQ(w.lblFlag->text(), QStringLiteral("<"));
    EXPECT_EQ(w.picLeft->maximumWidth(), lat);
    EXPECT_FALSE(w.staMain->isHidden());
}
