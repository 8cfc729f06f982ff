// The controls the working windows are built on: list view, multi-column combo,
// calendar, date picker and masked edit box.
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/DTPicker.h"
#include "platform/Formular.h"
#include "platform/ListView.h"
#include "platform/MaskEdBox.h"
#include "platform/Masuri.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QStyle>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "support/ClicText.h"
#include "support/Contrast.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>

namespace {

// Sends a key press (and its release) as the keyboard would; returns whether the
// press was taken by the widget.
bool ApasaControale(QWidget *w, int key, const QString &text = {})
{
    QKeyEvent apasare(QEvent::KeyPress, key, Qt::NoModifier, text);
    apasare.setAccepted(false);
    QApplication::sendEvent(w, &apasare);
    QKeyEvent eliberare(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &eliberare);
    return apasare.isAccepted();
}

void Scrie(QWidget *w, const QString &text)
{
    for (QChar c : text) ApasaControale(w, c.toUpper().unicode(), QString(c));
}

QStringList Coloana(const ListView &lv, int col)
{
    QStringList r;
    for (int i = 0; i < lv.Count(); ++i) r << lv.Item(i).SubItem(col);
    return r;
}

void Umple(ListView &lv, const QList<QStringList> &randuri)
{
    lv.Clear();
    for (const QStringList &r : randuri) {
        ElementLista it = lv.Add(r.value(0));
        for (int c = 1; c < r.size(); ++c) it.SetSubItem(c, r[c]);
    }
}

} // namespace

TEST(Controale, MeasuresConvertAtFifteenTwipsPerPixel)
{
    EXPECT_EQ(TwipsLaPixeli(1500), 100);
    EXPECT_EQ(TwipsLaPixeli(1000), 67);
    EXPECT_EQ(PixeliLaTwips(100), 1500);
    EXPECT_EQ(PuncteLaPixeli(30), 40);
    EXPECT_EQ(PuncteLaPixeli(1), 1);
}

TEST(Controale, ListViewColumnsKeepTheirTwipsAndZeroHidesTheKey)
{
    ListView lv;
    EXPECT_EQ(lv.AddColumn(QStringLiteral("ID"), 0), 0);
    EXPECT_EQ(lv.AddColumn(QStringLiteral("Denumire"), 1000), 1);
    EXPECT_EQ(lv.ColumnCount(), 2);
    EXPECT_TRUE(lv.isColumnHidden(0));
    EXPECT_EQ(lv.ColumnWidth(0), 0);
    EXPECT_FALSE(lv.isColumnHidden(1));
    EXPECT_EQ(lv.columnWidth(1), 67);
    EXPECT_EQ(lv.ColumnWidth(1), 1000); // as set, though 1000 twips is no whole number of pixels
    EXPECT_EQ(lv.headerItem()->text(1), QStringLiteral("Denumire"));

    ElementLista it = lv.Add(QStringLiteral("17"));
    it.SetSubItem(1, QStringLiteral("Traseu 1"));
    EXPECT_EQ(lv.Item(0).Text(), QStringLiteral("17"));
    EXPECT_EQ(lv.Item(0).SubItem(1), QStringLiteral("Traseu 1"));

    lv.SetColumnWidth(0, 600);
    EXPECT_FALSE(lv.isColumnHidden(0));
    EXPECT_EQ(lv.ColumnWidth(0), 600);
}

TEST(Controale, ListViewHeaderSortIsByTextAndSurvivesARefill)
{
    ListView lv;
    lv.AddColumn(QStringLiteral("ID"), 0);
    lv.AddColumn(QStringLiteral("Nume"), 2000);
    lv.AddColumn(QStringLiteral("Nr"), 800);
    lv.SetSortareLaClic(true);
    QList<int> clicuri;
    QObject::connect(&lv, &ListView::ColumnClick, [&](int c) { clicuri << c; });

    Umple(lv, {{"1", "beta", "9"}, {"2", "Alfa", "10"}, {"3", "gama", "2"}});
    EXPECT_EQ(Coloana(lv, 1), (QStringList{"beta", "Alfa", "gama"})); // the fill's order until a click

    emit lv.header()->sectionClicked(2);
    EXPECT_EQ(clicuri, QList<int>{2});
    EXPECT_TRUE(lv.Sorted());
    EXPECT_EQ(lv.SortKey(), 2);
    EXPECT_EQ(Coloana(lv, 2), (QStringList{"10", "2", "9"})); // as text: 10 before 9

    emit lv.header()->sectionClicked(1);
    EXPECT_EQ(Coloana(lv, 1), (QStringList{"Alfa", "beta", "gama"})); // letter case ignored

    // A refill in another order, the sort column set after each item was added: the
    // list comes out sorted, and the handles still reach their own rows.
    lv.Clear();
    ElementLista z = lv.Add(QStringLiteral("7"));
    z.SetSubItem(1, QStringLiteral("Zeta"));
    ElementLista d = lv.Add(QStringLiteral("8"));
    d.SetSubItem(1, QStringLiteral("delta"));
    ElementLista e = lv.Add(QStringLiteral("9"));
    e.SetSubItem(1, QStringLiteral("Epsilon"));
    z.SetSubItem(2, QStringLiteral("z2"));
    EXPECT_EQ(Coloana(lv, 1), (QStringList{"delta", "Epsilon", "Zeta"}));
    EXPECT_EQ(Coloana(lv, 0), (QStringList{"8", "9", "7"}));
    EXPECT_EQ(z.Index(), 2);
    EXPECT_EQ(lv.Item(2).SubItem(2), QStringLiteral("z2"));

    // Equal texts keep the order in which they came.
    Umple(lv, {{"1", "x"}, {"2", "X"}, {"3", "a"}, {"4", "x"}});
    EXPECT_EQ(Coloana(lv, 0), (QStringList{"3", "1", "2", "4"}));
}

TEST(Controale, ListViewFillInOnePieceEqualsAddingRowByRow)
{
    // The same rows added one by one, in one piece and in one piece with their texts made
    // when asked for, into an empty or a filled list, sorted or not, with tick boxes: the
    // same rows in the same order, the same current row, one insertion for the view.
    struct Caz {
        const char *nume;
        bool sortat;
        QList<QStringList> inainte;
    } cazuri[] = {
        {"empty, unsorted", false, {}},
        {"empty, sorted", true, {}},
        {"filled, sorted", true, {{"1", "m"}, {"2", "b"}}},
        {"filled, unsorted", false, {{"1", "m"}}},
    };
    const QList<QStringList> noi = {{"5", "x"}, {"6", "B"}, {"7", "a"}, {"8", "b", "cu nr"}, {"9"}};
    for (const Caz &c : cazuri) {
        ListView unul, bloc, cerere;
        int insertii = 0, insertiiCerere = 0;
        for (ListView *lv : {&unul, &bloc, &cerere}) {
            lv->AddColumn(QStringLiteral("ID"), 0);
            lv->AddColumn(QStringLiteral("Nume"), 1500);
            lv->AddColumn(QStringLiteral("Nota"), 1500);
            lv->SetCheckboxes(true);
            if (c.sortat) lv->SortBy(1);
            Umple(*lv, c.inainte);
        }
        for (const QStringList &r : noi) {
            ElementLista it = unul.Add(r.value(0));
            for (int col = 1; col < r.size(); ++col) it.SetSubItem(col, r[col]);
        }
        QObject::connect(bloc.model(), &QAbstractItemModel::rowsInserted, [&] { ++insertii; });
        std::vector<QStringList> randuri(noi.begin(), noi.end());
        bloc.AdaugaRanduri(randuri);
        EXPECT_EQ(insertii, 1) << c.nume;
        QObject::connect(cerere.model(), &QAbstractItemModel::rowsInserted, [&] { ++insertiiCerere; });
        cerere.AdaugaRanduriLaCerere(randuri.size(), [randuri](size_t i) { return randuri[i]; });
        EXPECT_EQ(insertiiCerere, 1) << c.nume;
        for (int col = 0; col < 3; ++col) EXPECT_EQ(Coloana(cerere, col), Coloana(unul, col)) << c.nume << " " << col;
        EXPECT_EQ(cerere.SelectedIndex(), unul.SelectedIndex()) << c.nume;
        EXPECT_EQ(cerere.currentIndex().row(), unul.currentIndex().row()) << c.nume;
        for (int col = 0; col < 3; ++col) EXPECT_EQ(Coloana(bloc, col), Coloana(unul, col)) << c.nume << " " << col;
        EXPECT_EQ(bloc.SelectedIndex(), unul.SelectedIndex()) << c.nume;
        EXPECT_EQ(bloc.currentIndex().row(), unul.currentIndex().row()) << c.nume;
        for (int i = 0; i < bloc.Count(); ++i) EXPECT_FALSE(bloc.Item(i).Checked()) << c.nume;
        bloc.Item(0).SetChecked(true);
        EXPECT_EQ(bloc.topLevelItem(0)->checkState(0), Qt::Checked) << c.nume;
    }
}

TEST(Controale, ListViewRowsMadeWhenAskedForAreMadeOnceAndOnlyWhenReadDrawnOrMeasured)
{
    ListView lv;
    lv.AddColumn(QStringLiteral("Nume"), 600);
    lv.AddColumn(QStringLiteral("Nr"), 600);
    lv.SetCheckboxes(true);
    std::vector<int> facute(1000, 0);
    lv.AdaugaRanduriLaCerere(facute.size(), [&](size_t i) {
        ++facute[i];
        return QStringList{QStringLiteral("nume %1").arg(i), QString::number(i)};
    });
    EXPECT_EQ(lv.Count(), 1000);
    auto total = [&] { return std::accumulate(facute.begin(), facute.end(), 0); };
    // A read makes that row's texts, once; ticking or removing another row makes none.
    EXPECT_EQ(lv.Item(500).SubItem(1), QStringLiteral("500"));
    EXPECT_EQ(lv.Item(500).Text(), QStringLiteral("nume 500"));
    lv.Item(7).SetChecked(true);
    lv.Remove(8);
    EXPECT_EQ(facute[500], 1);
    EXPECT_LE(total(), 2); // and perhaps the current row, the first
    const int inainte = total();
    // Shown, only what the screen draws (a few dozen rows) is made.
    lv.resize(300, 200);
    lv.show();
    QApplication::processEvents();
    lv.viewport()->repaint();
    EXPECT_GT(total(), inainte);
    EXPECT_LT(total(), 100);
    EXPECT_EQ(lv.model()->index(3, 0).data().toString(), QStringLiteral("nume 3"));
    // A row's text set by code goes beside the row's own, made first (row 20 is the
    // source's 21st: the 9th went).
    lv.Item(20).SetSubItem(1, QStringLiteral("x"));
    EXPECT_EQ(lv.Item(20).Text(), QStringLiteral("nume 21"));
    EXPECT_EQ(lv.Item(20).SubItem(1), QStringLiteral("x"));
    // Widening to every row measures them all; no row is made twice.
    lv.LargesteColoane({0});
    EXPECT_EQ(lv.ColumnWidth(0) > 600, true);
    EXPECT_EQ(*std::max_element(facute.begin(), facute.end()), 1);
    EXPECT_EQ(facute[8], 0); // removed before it was made
    EXPECT_EQ(lv.Item(998).Text(), QStringLiteral("nume 999"));
    EXPECT_TRUE(lv.Item(7).Checked());
}

// Rows read on demand: a list not seen reads its first batch alone; shown, it reads on
// until its screen and one more are read, the first showing and any later one alike.
TEST(Controale, ListViewReadingOnDemandFillsItsScreenWhenShown)
{
    ListView lv;
    lv.AddColumn(QStringLiteral("Nume"), 1200);
    lv.resize(300, 200);
    int citite = 0;
    auto incepe = [&] {
        citite = 0;
        lv.Clear();
        lv.CitireLaCerere(
            [&](int cate) {
                std::vector<QStringList> r;
                for (int i = 0; i < cate && citite < 1000; ++i) r.push_back({QStringLiteral("rand %1").arg(++citite)});
                lv.AdaugaRanduri(std::move(r));
                return citite < 1000;
            },
            3);
    };
    auto ecran = [&] { return lv.viewport()->height() / lv.sizeHintForRow(0); };
    incepe();
    EXPECT_EQ(lv.Count(), 3);
    lv.show();
    QApplication::processEvents();
    ASSERT_GT(ecran(), 3);
    EXPECT_GE(lv.Count(), 2 * ecran());
    EXPECT_LT(lv.Count(), 200);
    // Hidden, read again from the start, shown again at the same size.
    lv.hide();
    incepe();
    EXPECT_EQ(lv.Count(), 3);
    lv.show();
    QApplication::processEvents();
    EXPECT_GE(lv.Count(), 2 * ecran());
    EXPECT_EQ(lv.Item(lv.Count() - 1).Text(), QStringLiteral("rand %1").arg(lv.Count()));
}

TEST(Controale, ListViewWithoutHeaderSortingOnlyReportsTheClick)
{
    ListView lv;
    lv.AddColumn(QStringLiteral("ID"), 0);
    lv.AddColumn(QStringLiteral("Denumire traseu"), 2000);
    int clicuri = 0;
    QObject::connect(&lv, &ListView::ColumnClick, [&](int) { ++clicuri; });
    Umple(lv, {{"1", "b"}, {"2", "a"}});
    emit lv.header()->sectionClicked(1);
    EXPECT_EQ(clicuri, 1);
    EXPECT_FALSE(lv.Sorted());
    EXPECT_EQ(Coloana(lv, 1), (QStringList{"b", "a"}));
}

TEST(Controale, ListViewSortingMovesAnItemButNotTheSelection)
{
    ListView lv;
    lv.AddColumn(QStringLiteral("ID"), 0);
    lv.AddColumn(QStringLiteral("Nume"), 2000);
    Umple(lv, {{"1", "a"}, {"2", "b"}, {"3", "c"}});
    lv.SortBy(1);
    lv.Select(1);
    ElementLista b = lv.SelectedItem();
    ASSERT_EQ(b.Text(), QStringLiteral("2"));

    // Renaming the first row moves it to the end; "b" stays the selected one.
    lv.Item(0).SetSubItem(1, QStringLiteral("z"));
    EXPECT_EQ(Coloana(lv, 1), (QStringList{"b", "c", "z"}));
    EXPECT_EQ(lv.SelectedIndex(), 0);
    EXPECT_TRUE(lv.SelectedItem() == b);
    EXPECT_EQ(lv.SelectedIndexes(), QList<int>{0});

    // Renaming the selected row moves it and it stays selected.
    b.SetSubItem(1, QStringLiteral("y"));
    EXPECT_EQ(Coloana(lv, 1), (QStringList{"c", "y", "z"}));
    EXPECT_EQ(lv.SelectedIndex(), 1);
}

TEST(Controale, ListViewItemsCarryTagTickColourAndBold)
{
    ListView lv;
    lv.AddColumn(QStringLiteral("Serie"), 1000);
    lv.AddColumn(QStringLiteral("Nr"), 1000);
    lv.AddColumn(QStringLiteral("Activ"), 600);
    lv.SetCheckboxes(true);
    QList<int> bifate;
    QObject::connect(&lv, &ListView::ItemCheck, [&](int i) { bifate << i; });

    ElementLista a = lv.Add(QStringLiteral("AB"));
    a.SetTag(qlonglong(314));
    ElementLista r = lv.Add(QStringLiteral("CD"));
    // Colour and bold first, sub-items after: the whole row takes them.
    r.SetForeColor(QColor(255, 0, 0));
    r.SetBold(true);
    r.SetSubItem(1, QStringLiteral("12"));
    r.SetSubItem(2, QStringLiteral("NU"));

    EXPECT_EQ(lv.Item(0).Tag().toLongLong(), 314);
    EXPECT_FALSE(lv.Item(1).Tag().isValid());
    EXPECT_EQ(lv.Item(1).ForeColor(), QColor(255, 0, 0));
    EXPECT_NE(lv.Item(0).ForeColor(), QColor(255, 0, 0));
    EXPECT_TRUE(lv.Item(1).Bold());
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(lv.topLevelItem(1)->foreground(c).color(), QColor(255, 0, 0)) << c;
        EXPECT_TRUE(lv.topLevelItem(1)->font(c).bold()) << c;
    }

    EXPECT_FALSE(a.Checked());
    a.SetChecked(true); // by the program: no ItemCheck
    EXPECT_TRUE(a.Checked());
    EXPECT_EQ(lv.topLevelItem(0)->checkState(0), Qt::Checked);
    lv.topLevelItem(1)->setCheckState(0, Qt::Checked); // as a click on the tick does
    EXPECT_TRUE(r.Checked());
    EXPECT_EQ(bifate, QList<int>{1});
}

TEST(Controale, ListViewSelectionAndKeys)
{
    ListView lv;
    lv.AddColumn(QStringLiteral("ID"), 0);
    lv.AddColumn(QStringLiteral("Nume"), 2000);
    EXPECT_EQ(lv.SelectedIndex(), -1);
    EXPECT_FALSE(lv.SelectedItem().Valid());
    Umple(lv, {{"1", "a"}, {"2", "b"}, {"3", "c"}});
    EXPECT_EQ(lv.SelectedIndex(), 0); // the first item added comes selected
    lv.Select(2);
    lv.EnsureVisible(2);
    EXPECT_EQ(lv.SelectedIndex(), 2);
    EXPECT_EQ(lv.SelectedItem().Text(), QStringLiteral("3"));
    lv.Select(-1);
    EXPECT_EQ(lv.SelectedIndex(), -1);
    lv.Remove(0);
    EXPECT_EQ(lv.Count(), 2);
    EXPECT_EQ(lv.Item(0).Text(), QStringLiteral("2"));
    EXPECT_FALSE(lv.Item(5).Valid());

    // Enter passes on to the window while the list does not answer it.
    EXPECT_FALSE(ApasaControale(&lv, Qt::Key_Return));
    int enter = 0, sterge = 0, dublu = 0;
    QList<int> ridicate;
    QObject::connect(&lv, &ListView::EnterApasat, [&] { ++enter; });
    QObject::connect(&lv, &ListView::DeleteApasat, [&] { ++sterge; });
    QObject::connect(&lv, &ListView::DblClick, [&] { ++dublu; });
    QObject::connect(&lv, &ListView::KeyUp, [&](int k) { ridicate << k; });
    EXPECT_TRUE(ApasaControale(&lv, Qt::Key_Return));
    ApasaControale(&lv, Qt::Key_Enter);
    ApasaControale(&lv, Qt::Key_Delete);
    EXPECT_EQ(enter, 2);
    EXPECT_EQ(sterge, 1);
    EXPECT_EQ(ridicate, (QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete}));
    QMouseEvent dc(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(lv.viewport(), &dc);
    EXPECT_EQ(dublu, 1);

    lv.SetMultiSelect(true);
    lv.Item(0).SetSelected(true);
    lv.Item(1).SetSelected(true);
    EXPECT_EQ(lv.SelectedIndexes(), (QList<int>{0, 1}));
}

namespace {

// Three suppliers in the layout the fill routine gives: key, name, code.
void UmpleFurnizori(ComboMulti &cbo)
{
    cbo.SetColumnCount(3);
    cbo.SetTextColumn(2);
    cbo.SetColumnWidths(QStringLiteral("1;130;20;"));
    const QList<QVariantList> randuri = {{qlonglong(5), "Alfa", "A1"},
                                         {qlonglong(7), "Beta", QVariant()},
                                         {qlonglong(9), "Betania", "B2"}};
    for (const QVariantList &r : randuri) {
        const int i = cbo.AddItem(r[0]);
        cbo.SetList(i, 1, r[1]);
        cbo.SetList(i, 2, r[2]);
    }
}

} // namespace

TEST(Controale, ComboHidesTheKeyAndShowsTheNameColumn)
{
    ComboMulti cbo;
    UmpleFurnizori(cbo);
    EXPECT_EQ(cbo.ColumnCount(), 3);
    EXPECT_EQ(cbo.ListCount(), 3);
    EXPECT_EQ(cbo.ColumnWidths(), QStringLiteral("1;130;20;"));
    auto *vedere = qobject_cast<QTableView *>(cbo.view());
    ASSERT_NE(vedere, nullptr);
    EXPECT_EQ(vedere->columnWidth(0), 1);
    EXPECT_EQ(vedere->columnWidth(1), PuncteLaPixeli(130));
    EXPECT_EQ(vedere->columnWidth(2), PuncteLaPixeli(20));
    cbo.SetListWidth(275);
    EXPECT_EQ(vedere->minimumWidth(), PuncteLaPixeli(275));

    // Filled, nothing chosen: the box shows nothing, though its first row holds text.
    EXPECT_EQ(cbo.ListIndex(), -1);
    EXPECT_TRUE(cbo.Value().isNull());
    EXPECT_EQ(cbo.Text(), QString());

    EXPECT_EQ(cbo.List(0, 0).toLongLong(), 5);
    EXPECT_EQ(cbo.List(0, 1).toString(), QStringLiteral("Alfa"));
    EXPECT_TRUE(cbo.List(1, 2).isNull());
    EXPECT_TRUE(cbo.List(7, 0).isNull());
}

TEST(Controale, ComboValueChoosesTheRowByItsKey)
{
    ComboMulti cbo;
    UmpleFurnizori(cbo);
    int schimbari = 0, clicuri = 0;
    QObject::connect(&cbo, &ComboMulti::Change, [&] { ++schimbari; });
    QObject::connect(&cbo, &ComboMulti::Click, [&] { ++clicuri; });

    cbo.SetValue(7);
    EXPECT_EQ(cbo.ListIndex(), 1);
    EXPECT_EQ(cbo.Text(), QStringLiteral("Beta"));
    EXPECT_EQ(cbo.Value().toLongLong(), 7);
    EXPECT_EQ(cbo.Column(1).toString(), QStringLiteral("Beta"));
    EXPECT_EQ(schimbari, 1);
    EXPECT_EQ(clicuri, 1);

    cbo.SetValue(QStringLiteral("9")); // a key read from a list's text
    EXPECT_EQ(cbo.Text(), QStringLiteral("Betania"));
    cbo.SetValue(9);                   // the same row again: no new events
    EXPECT_EQ(schimbari, 2);
    EXPECT_EQ(clicuri, 2);

    cbo.SetValue(42);
    EXPECT_EQ(cbo.ListIndex(), -1);
    EXPECT_TRUE(cbo.Value().isNull());
    EXPECT_EQ(cbo.Text(), QString());

    cbo.SetListIndex(0);
    EXPECT_EQ(cbo.Value().toLongLong(), 5);
    cbo.SetText(QStringLiteral("beta")); // a typed name that is a row's name chooses the row
    EXPECT_EQ(cbo.Value().toLongLong(), 7);
    cbo.SetText(QStringLiteral("Bet"));  // one that is not chooses none
    EXPECT_EQ(cbo.ListIndex(), -1);
    EXPECT_EQ(cbo.Text(), QStringLiteral("Bet"));

    cbo.Clear();
    EXPECT_EQ(cbo.ListCount(), 0);
    EXPECT_EQ(cbo.Text(), QString());
    EXPECT_EQ(cbo.ColumnCount(), 3);
}

TEST(Controale, ComboCompletesWhileTyping)
{
    ComboMulti cbo;
    UmpleFurnizori(cbo);
    int clicuri = 0;
    QObject::connect(&cbo, &ComboMulti::Click, [&] { ++clicuri; });

    // Completion works in the box that has the focus, as the user's box does.
    cbo.show();
    cbo.activateWindow();
    cbo.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(cbo.lineEdit()->hasFocus());

    // "be" completes to the first name in list order that begins with it; what was
    // typed keeps its letters.
    Scrie(&cbo, QStringLiteral("be"));
    EXPECT_EQ(cbo.Text(), QStringLiteral("beta"));
    EXPECT_EQ(cbo.lineEdit()->selectedText(), QStringLiteral("ta"));
    EXPECT_EQ(cbo.ListIndex(), 1);
    EXPECT_EQ(cbo.Value().toLongLong(), 7);

    // Typing on replaces the completed part; "ben" begins no name, so no row.
    Scrie(&cbo, QStringLiteral("n"));
    EXPECT_EQ(cbo.Text(), QStringLiteral("ben"));
    EXPECT_EQ(cbo.ListIndex(), -1);
    EXPECT_TRUE(cbo.Value().isNull());

    // Backspace does not complete again.
    ApasaControale(&cbo, Qt::Key_Backspace);
    EXPECT_EQ(cbo.Text(), QStringLiteral("be"));
    EXPECT_EQ(cbo.ListIndex(), -1);

    Scrie(&cbo, QStringLiteral("tan"));
    EXPECT_EQ(cbo.Text(), QStringLiteral("betania"));
    EXPECT_EQ(cbo.Value().toLongLong(), 9);
    EXPECT_EQ(clicuri, 0); // typing is no choice from the list

    int enter = 0;
    QObject::connect(&cbo, &ComboMulti::EnterApasat, [&] { ++enter; });
    ApasaControale(&cbo, Qt::Key_Return);
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(cbo.Value().toLongLong(), 9);
}

TEST(Controale, ComboChoiceFromTheListTakesTheVeryRow)
{
    ComboMulti cbo;
    cbo.SetColumnCount(2);
    cbo.SetTextColumn(2);
    for (int k : {1, 2, 3}) cbo.SetList(cbo.AddItem(k), 1, k == 1 ? "Unu" : "Doi"); // rows 1 and 2 share a name
    int clicuri = 0;
    QObject::connect(&cbo, &ComboMulti::Click, [&] { ++clicuri; });
    // What the drop-down does when the user picks the third row.
    static_cast<QComboBox &>(cbo).setCurrentIndex(2);
    emit cbo.activated(2);
    EXPECT_EQ(cbo.ListIndex(), 2);
    EXPECT_EQ(cbo.Value().toInt(), 3);
    EXPECT_EQ(clicuri, 1);
}

TEST(Controale, ComboInListStyleOnlyChooses)
{
    ComboMulti cbo;
    cbo.SetStil(ComboMulti::Stil::Lista);
    UmpleFurnizori(cbo);
    EXPECT_FALSE(cbo.isEditable());
    EXPECT_EQ(cbo.ListIndex(), -1);
    cbo.SetListIndex(2);
    EXPECT_EQ(cbo.Text(), QStringLiteral("Betania"));
    EXPECT_EQ(cbo.Value().toLongLong(), 9);
    cbo.SetText(QStringLiteral("ALFA"));
    EXPECT_EQ(cbo.Value().toLongLong(), 5);
}

TEST(Controale, ComboListOpensAsWideAsItsWidestRow)
{
    // Routes, point kinds and sellers as the windows fill them: names that begin
    // alike in columns narrower than the names.
    struct Caz {
        const char *Nume;
        QString Latimi;
        double LatimeLista;
        QList<QVariantList> Randuri;
    };
    const QList<Caz> cazuri = {
        {"trasee", QStringLiteral("1;30"), 0,
         {{1, "Punct de distributie Nord"}, {2, "Punct de distributie Sud"}}},
        {"tipuri", QStringLiteral("1;50"), 0, {{4, "Client cu factura lunara"}, {5, "Client cu factura zilnica"}}},
        {"vanzatori", QStringLiteral("1;70;23;38;68;62"), 275,
         {{1, "Popescu Ana Maria Elena", "XB", "123456", "2800101123456", "Politia Municipiului Bucuresti"},
          {2, "Popescu Ana Maria Ioana", "XB", "654321", "2800101654321", "SPCLEP Sector 1"}}},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.Nume);
        QWidget fereastra;
        auto *cbo = new ComboMulti(&fereastra);
        const int coloane = int(c.Randuri.front().size());
        cbo->SetColumnCount(coloane);
        cbo->SetTextColumn(2);
        cbo->SetColumnWidths(c.Latimi);
        if (c.LatimeLista > 0) cbo->SetListWidth(c.LatimeLista);
        for (const QVariantList &r : c.Randuri) {
            const int i = cbo->AddItem(r[0]);
            for (int k = 1; k < coloane; ++k) cbo->SetList(i, k, r[k]);
        }
        cbo->setGeometry(10, 10, 120, cbo->sizeHint().height());
        fereastra.resize(300, 100);
        fereastra.show();
        QApplication::processEvents();

        auto *vedere = qobject_cast<QTableView *>(cbo->view());
        ASSERT_NE(vedere, nullptr);
        // What each column needs to show its widest cell whole.
        std::vector<int> nevoie;
        for (int k = 0; k < coloane; ++k) nevoie.push_back(static_cast<QAbstractItemView *>(vedere)->sizeHintForColumn(k));

        static_cast<QComboBox *>(cbo)->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(vedere->isVisible());
        EXPECT_EQ(vedere->columnWidth(0), PuncteLaPixeli(1)) << "the key stays out of sight";
        int total = 0;
        for (int k = 1; k < coloane; ++k) {
            EXPECT_GE(vedere->columnWidth(k), nevoie[size_t(k)]) << "column " << k;
            total += vedere->columnWidth(k);
        }
        EXPECT_GE(vedere->viewport()->width(), total + vedere->columnWidth(0)) << "no row runs past the list";
        EXPECT_EQ(cbo->width(), 120) << "the closed box keeps its width";
        cbo->hidePopup();
        EXPECT_EQ(cbo->width(), 120);
    }
}

TEST(Controale, CalendarRaisesChangeAlsoWhenTheProgramSetsTheSameDate)
{
    IncarcaNumeLuna();
    IncarcaNumeZi();
    Calendar cal;
    int schimbari = 0;
    QObject::connect(&cal, &Calendar::Change, [&] { ++schimbari; });

    cal.SetData(QDate::currentDate()); // the date it already shows
    EXPECT_EQ(schimbari, 1);
    cal.SetData(QDate(2007, 3, 5));
    EXPECT_EQ(schimbari, 2);
    EXPECT_EQ(cal.Data(), QDate(2007, 3, 5));
    EXPECT_EQ(cal.Text(), QStringLiteral("05.03.2007"));
    EXPECT_EQ(cal.NumeZi(), QStringLiteral("Luni"));
    EXPECT_EQ(cal.NumeLuna(), QStringLiteral("Martie"));
    EXPECT_EQ(cal.An(), 2007);
    EXPECT_EQ(cal.Luna(), 3);
    EXPECT_EQ(cal.Zi(), 5);
    EXPECT_EQ(cal.ZileInLuna(), 31);

    // The user moving the date raises it once.
    cal.stepBy(1);
    EXPECT_EQ(schimbari, 3);
    EXPECT_EQ(cal.Data(), QDate(2007, 3, 6));

    struct Caz { QDate d; int zile; const char *zi; };
    for (const Caz &c : {Caz{QDate(2007, 2, 10), 28, "Sambata"}, Caz{QDate(2008, 2, 10), 29, "Duminica"},
                         Caz{QDate(2024, 4, 30), 30, "Marti"}}) {
        cal.SetData(c.d);
        EXPECT_EQ(cal.ZileInLuna(), c.zile) << c.zi;
        EXPECT_EQ(cal.NumeZi(), QString::fromLatin1(c.zi));
    }

    cal.SetData(QDate());
    EXPECT_FALSE(cal.Data().isValid());
    EXPECT_EQ(cal.Text(), QString());
    EXPECT_EQ(cal.ZileInLuna(), 0);
    EXPECT_EQ(cal.NumeZi(), QString());
}

TEST(Controale, CalendarReportsKeysAndCanBeLocked)
{
    Calendar cal;
    cal.SetData(QDate(2007, 3, 5));
    int enter = 0;
    QList<int> taste;
    QObject::connect(&cal, &Calendar::EnterApasat, [&] { ++enter; });
    QObject::connect(&cal, &Calendar::KeyDown, [&](int k) { taste << k; });
    ApasaControale(&cal, Qt::Key_Return);
    ApasaControale(&cal, Qt::Key_Tab);
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(taste, (QList<int>{Qt::Key_Return, Qt::Key_Tab}));

    cal.SetBlocat(true);
    EXPECT_TRUE(cal.Blocat());
    ApasaControale(&cal, Qt::Key_Up);
    EXPECT_EQ(cal.Data(), QDate(2007, 3, 5));
}

TEST(Controale, DatePickerWithAClearedTickHoldsNoDate)
{
    DTPicker dtp;
    dtp.SetCheckBox(true);
    EXPECT_EQ(dtp.Format(), QStringLiteral("dd.MM.yyyy"));
    int schimbari = 0;
    QObject::connect(&dtp, &DTPicker::Change, [&] { ++schimbari; });

    dtp.SetValue(QDate(2007, 3, 5));
    EXPECT_TRUE(dtp.Checked());
    EXPECT_EQ(dtp.Value(), QDate(2007, 3, 5));
    EXPECT_EQ(dtp.Text(), QStringLiteral("05.03.2007"));

    dtp.SetChecked(false); // as the user clearing the tick
    EXPECT_FALSE(dtp.Value().isValid());
    EXPECT_EQ(dtp.Text(), QString());
    EXPECT_FALSE(dtp.EditorData()->isEnabled());
    dtp.SetChecked(true);
    EXPECT_EQ(dtp.Value(), QDate(2007, 3, 5)); // the date comes back with the tick

    dtp.SetValue(QDate()); // a stored empty date
    EXPECT_FALSE(dtp.Checked());
    EXPECT_FALSE(dtp.Value().isValid());
    EXPECT_GE(schimbari, 4);

    // Without a tick box a picker always holds a date.
    DTPicker simplu;
    simplu.SetValue(QDate(2010, 1, 2));
    simplu.SetValue(QDate());
    EXPECT_EQ(simplu.Value(), QDate(2010, 1, 2));
}

TEST(Controale, MaskedBoxGivesTheTextWithAndWithoutLiterals)
{
    MaskEdBox med;
    med.SetMask(QStringLiteral("#.##.##.##.######"));
    EXPECT_EQ(med.ClipText(), QString());
    EXPECT_EQ(med.Text(), QStringLiteral("_.__.__.__.______"));

    med.SetText(QStringLiteral("1234567890123"));
    EXPECT_EQ(med.Text(), QStringLiteral("1.23.45.67.890123"));
    EXPECT_EQ(med.ClipText(), QStringLiteral("1234567890123"));

    med.SetText(QStringLiteral("1.23.45.67.890123"));
    EXPECT_EQ(med.ClipText(), QStringLiteral("1234567890123"));

    med.SetText(QStringLiteral("1234"));
    EXPECT_EQ(med.Text(), QStringLiteral("1.23.4_.__.______"));
    EXPECT_EQ(med.ClipText(), QStringLiteral("1234"));

    // Only digits go into digit places.
    med.SetText(QString());
    med.setCursorPosition(0);
    Scrie(&med, QStringLiteral("7x8"));
    EXPECT_EQ(med.ClipText(), QStringLiteral("78"));

    struct Caz { const char *vb, *qt; };
    for (const Caz &c : {Caz{"#.##", "0.00;_"}, Caz{">?\?-&", ">aa-x;_"}, Caz{"\\#A9", "\\#n0;_"},
                         Caz{"(99) N", "(00) \\N;_"}}) {
        EXPECT_EQ(MaskEdBox::MascaQt(QString::fromLatin1(c.vb), QLatin1Char('_')), QString::fromLatin1(c.qt)) << c.vb;
    }

    MaskEdBox liber;
    liber.SetText(QStringLiteral("abc"));
    EXPECT_EQ(liber.Text(), QStringLiteral("abc"));
    EXPECT_EQ(liber.ClipText(), QStringLiteral("abc"));
}

TEST(Butoane, EnterOnTheFocusedButtonPressesItUnlessTheWindowUsesTheKey)
{
    // A working window: no button is a default one. Enter on a focused button
    // presses it as Space does; a button the window has switched off stays; a window's
    // own handling of the key on the button comes first.
    QWidget w;
    QPushButton *a = Buton(&w, QStringLiteral("a"), QStringLiteral("A"));
    QPushButton *b = Buton(&w, QStringLiteral("b"), QStringLiteral("B"));
    QPushButton *c = Buton(&w, QStringLiteral("c"), QStringLiteral("C"));
    int apasatA = 0, apasatB = 0, apasatC = 0;
    QObject::connect(a, &QPushButton::clicked, [&] { ++apasatA; });
    QObject::connect(b, &QPushButton::clicked, [&] { ++apasatB; });
    QObject::connect(c, &QPushButton::clicked, [&] { ++apasatC; });
    b->setEnabled(false);
    struct Inghite : QObject {
        bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::KeyPress; }
    } inghite;
    c->installEventFilter(&inghite);
    auto enter = [](QWidget *t, int tasta, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent k(QEvent::KeyPress, tasta, mod);
        QApplication::sendEvent(t, &k);
    };
    enter(a, Qt::Key_Return);
    enter(a, Qt::Key_Enter);
    enter(a, Qt::Key_Return, Qt::ControlModifier);
    enter(a, Qt::Key_A);
    enter(b, Qt::Key_Return);
    enter(c, Qt::Key_Return);
    EXPECT_EQ(apasatA, 2);
    EXPECT_EQ(apasatB, 0);
    EXPECT_EQ(apasatC, 0);

    // A dialog's default button keeps Qt's own answer: one press, not two.
    QDialog d;
    QPushButton *ok = Buton(&d, QStringLiteral("ok"), QStringLiteral("OK"), true);
    int apasatOk = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++apasatOk; });
    enter(ok, Qt::Key_Return);
    EXPECT_EQ(apasatOk, 1);
}

// --- Date boxes: the keyboard of the other boxes -------------------------------------

namespace {

// A box, a date picker, a calendar and a box, in this Tab order, shown and active.
struct FormularDate {
    QWidget w;
    QLineEdit *inainte = new QLineEdit(&w);
    DTPicker *dtp = new DTPicker(&w);
    Calendar *cal = new Calendar(&w);
    QLineEdit *dupa = new QLineEdit(&w);
    FormularDate()
    {
        auto *l = new QVBoxLayout(&w);
        for (QWidget *c : std::initializer_list<QWidget *>{inainte, dtp, cal, dupa}) l->addWidget(c);
        dtp->SetValue(QDate(2026, 1, 1));
        cal->SetData(QDate(2026, 1, 1));
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        inainte->setFocus();
        QApplication::processEvents();
    }
    static QWidget *Focus() { return QApplication::focusWidget(); }
    static void Tasta(int tasta, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tasta), mod);
    }
    static void Scrie(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
};

} // namespace

TEST(CasetaData, TabAndEnterLeaveTheDateBoxAndDigitsFillDayMonthYear)
{
    FormularDate f;
    int enter = 0;
    QObject::connect(f.cal, &Calendar::EnterApasat, [&] { ++enter; });

    // Tab into the picker, the date typed as digits: day, month and year in turn.
    f.Tasta(Qt::Key_Tab);
    ASSERT_EQ(f.Focus(), f.dtp->EditorData());
    f.Scrie(QStringLiteral("18122026"));
    // Tab leaves the box (a plain date box would step to its month here).
    f.Tasta(Qt::Key_Tab);
    EXPECT_EQ(f.dtp->Value(), QDate(2026, 12, 18));
    EXPECT_EQ(f.Focus(), f.cal);
    // The issue's own run: after Tab, "18" goes to the next field, not the month.
    f.Scrie(QStringLiteral("17"));
    EXPECT_EQ(f.dtp->Value(), QDate(2026, 12, 18));
    EXPECT_EQ(f.cal->text(), QStringLiteral("17.01.2026"));

    // Shift+Tab back: the box is entered at its day.
    f.Tasta(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(f.Focus(), f.dtp->EditorData());
    f.Scrie(QStringLiteral("05"));
    // Enter takes the date and leaves for the next field.
    f.Tasta(Qt::Key_Return);
    EXPECT_EQ(f.dtp->Value(), QDate(2026, 12, 5));
    EXPECT_EQ(f.Focus(), f.cal);

    // Enter on the calendar: the window hears it once, then the box is left.
    f.cal->setSelectedSection(QDateTimeEdit::DaySection);
    f.Scrie(QStringLiteral("20"));
    f.Tasta(Qt::Key_Enter);
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(f.cal->Data(), QDate(2026, 1, 20));
    EXPECT_EQ(f.Focus(), f.dupa);
    f.Tasta(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.Focus(), f.cal);
    f.Tasta(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.Focus(), f.dtp->EditorData());
    f.Tasta(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.Focus(), f.inainte);
}

TEST(CasetaData, ArrowsChangeThePartUnderTheCursor)
{
    FormularDate f;
    f.Tasta(Qt::Key_Tab);
    ASSERT_EQ(f.Focus(), f.dtp->EditorData());
    f.Tasta(Qt::Key_Up); // the day
    EXPECT_EQ(f.dtp->Value(), QDate(2026, 1, 2));
    // The cursor moved into the month ("dd.M|M.yyyy"), then into the year.
    QLineEdit *edit = f.dtp->EditorData()->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    edit->setCursorPosition(4);
    f.Tasta(Qt::Key_Up);
    EXPECT_EQ(f.dtp->Value(), QDate(2026, 2, 2));
    edit->setCursorPosition(8);
    f.Tasta(Qt::Key_Down);
    EXPECT_EQ(f.dtp->Value(), QDate(2025, 2, 2));
    // Left and Right move the cursor, never the focus.
    f.Tasta(Qt::Key_Left);
    f.Tasta(Qt::Key_Right);
    EXPECT_EQ(f.Focus(), f.dtp->EditorData());
}

TEST(CasetaData, DigitsTypedAfterAClickFillThePartClicked)
{
    // "01.01.2026" in both boxes; the clerk clicks into a part and types its digits.
    struct Caz {
        const char *nume;
        int dupa;           // where the click lands in "dd.MM.yyyy"
        const char *tastat;
        QDate asteptat;
    };
    const Caz cazuri[] = {
        {"inside the day", 1, "18", QDate(2026, 1, 18)},
        {"before the day", 0, "18", QDate(2026, 1, 18)},
        {"after the day", 2, "7", QDate(2026, 1, 7)},
        {"inside the month", 4, "12", QDate(2026, 12, 1)},
        {"inside the year", 8, "2027", QDate(2027, 1, 1)},
        {"the day, then on to month and year", 1, "18122027", QDate(2027, 12, 18)},
    };
    for (const Caz &c : cazuri) {
        for (const bool calendar : {false, true}) {
            SCOPED_TRACE(std::string(c.nume) + (calendar ? " (calendar)" : " (date picker)"));
            FormularDate f;
            QDateEdit *caseta = calendar ? static_cast<QDateEdit *>(f.cal) : f.dtp->EditorData();
            // From another field, and once more with the box already focused.
            for (const bool dinNou : {false, true}) {
                if (dinNou) {
                    f.cal->SetData(QDate(2026, 1, 1));
                    f.dtp->SetValue(QDate(2026, 1, 1));
                }
                ClicInData(caseta, c.dupa);
                ASSERT_EQ(f.Focus(), caseta);
                f.Scrie(QString::fromLatin1(c.tastat));
                f.Tasta(Qt::Key_Tab);
                EXPECT_EQ((calendar ? f.cal->Data() : f.dtp->Value()).toString(Qt::ISODate).toStdString(),
                          c.asteptat.toString(Qt::ISODate).toStdString())
                    << "focused before: " << dinNou;
                caseta->setFocus();
            }
        }
    }
}

TEST(MaskEdBox, DigitsTypedAfterAClickGoToTheFirstPlaceNotTyped)
{
    struct Caz {
        const char *nume;
        const char *inainte; // what the box holds
        double x;            // where the click lands, as a share of the box's width
        const char *tastat;
        const char *asteptat;
    };
    const Caz cazuri[] = {
        {"empty, clicked past its places", "", 0.95, "1234567890123", "1234567890123"},
        {"empty, clicked in the middle", "", 0.5, "1234567890123", "1234567890123"},
        {"half typed, clicked past the end", "123456", 0.95, "7890123", "1234567890123"},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        QWidget w;
        auto *l = new QVBoxLayout(&w);
        auto *inainte = new QLineEdit(&w);
        auto *med = new MaskEdBox(&w);
        l->addWidget(inainte);
        l->addWidget(med);
        med->SetMask(QStringLiteral("#.##.##.##.######"));
        med->SetText(QString::fromLatin1(c.inainte));
        w.resize(400, 80);
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        inainte->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(med, Qt::LeftButton, Qt::NoModifier, QPoint(int(med->width() * c.x), med->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), med);
        QTest::keyClicks(med, QString::fromLatin1(c.tastat));
        EXPECT_EQ(med->ClipText(), QString::fromLatin1(c.asteptat));
    }
}

TEST(Controale, ListViewMeasuresEveryRowWhateverTheirOrder)
{
    // The width a column needs is its widest text's, whichever row holds it; bold rows
    // are measured bold.
    const QStringList texte = {QStringLiteral("Punct de lucru propriu"), QStringLiteral("Client cu comision"),
                               QStringLiteral("WWWWW"), QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiii")};
    int latime = -1;
    for (int rotire = 0; rotire < texte.size(); ++rotire) {
        for (const bool invers : {false, true}) {
            ListView lv;
            lv.AddColumn(QStringLiteral("ID"), 300);
            lv.AddColumn(QStringLiteral("Tip"), 300);
            QStringList ordine = texte.mid(rotire) + texte.mid(0, rotire);
            if (invers) std::reverse(ordine.begin(), ordine.end());
            // Half the rows one by one, the rest in one piece, a name repeated.
            for (int i = 0; i < 2; ++i) lv.Add(QString::number(i)).SetSubItem(1, ordine[i]);
            {
                RanduriLista randuri(lv);
                for (int i = 2; i < ordine.size(); ++i) {
                    randuri.Add(QString::number(i));
                    randuri.SetSubItem(1, ordine[i]);
                }
                randuri.Add(QStringLiteral("9"));
                randuri.SetSubItem(1, ordine[0]);
            }
            const int necesar = lv.LatimeNecesara(1);
            const QFontMetrics fm(lv.font());
            for (const QString &t : texte) EXPECT_GT(necesar, fm.horizontalAdvance(t)) << t.toStdString();
            if (latime < 0) latime = necesar;
            EXPECT_EQ(necesar, latime) << ordine.join(u'|').toStdString();

            // The same rows made only when asked for: none drawn or read yet, each measured.
            ListView laCerere;
            laCerere.AddColumn(QStringLiteral("ID"), 300);
            laCerere.AddColumn(QStringLiteral("Tip"), 300);
            laCerere.AdaugaRanduriLaCerere(size_t(ordine.size()), [ordine](size_t i) {
                return QStringList{QString::number(i), ordine[qsizetype(i)]};
            });
            EXPECT_EQ(laCerere.LatimeNecesara(1), latime) << "on demand " << ordine.join(u'|').toStdString();
        }
    }
}

// Dates and amounts, every one near the widest, are measured one per shape: every text
// still fits its cell, with the margins a cell draws its text within, bold rows too.
TEST(Controale, ListViewDatesAndAmountsAllFitTheirColumn)
{
    ListView lv;
    lv.AddColumn(QStringLiteral("Data"), 300);
    lv.AddColumn(QStringLiteral("Suma"), 300);
    QStringList date, sume;
    for (int i = 0; i < 120; ++i) {
        date << QDate(2026, 1, 1).addDays(i * 3).toString(QStringLiteral("dd.MM.yyyy"));
        sume << QStringLiteral("%1,%2").arg(i * 7919 % 900000).arg(i % 100, 2, 10, QLatin1Char('0')); // 1 to 6 digits
    }
    for (int i = 0; i < date.size(); ++i) {
        ElementLista e = lv.Add(date[i]);
        e.SetSubItem(1, sume[i]);
        if (i % 5 == 0) e.SetBold(true);
    }
    QFont gros = lv.font();
    gros.setBold(true);
    const QFontMetrics simplu(lv.font()), ingrosat(gros);
    const int margini = 2 * (lv.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &lv) + 1);
    for (int c = 0; c < 2; ++c) {
        const int necesar = lv.LatimeNecesara(c);
        const QStringList &texte = c == 0 ? date : sume;
        for (int i = 0; i < texte.size(); ++i)
            EXPECT_GE(necesar, (i % 5 == 0 ? ingrosat : simplu).horizontalAdvance(texte[i]) + margini) << texte[i].toStdString();
    }
}

// --- The list's selection stands out --------------------------------------------------

TEST(Controale, ListViewSelectedRowIsReadableFocusedOrNot)
{
    QWidget w;
    auto *l = new QVBoxLayout(&w);
    auto *lv = new ListView(&w);
    auto *alt = new QLineEdit(&w);
    l->addWidget(lv);
    l->addWidget(alt);
    lv->AddColumn(QStringLiteral("NIR"), 1500);
    lv->AddColumn(QStringLiteral("Furnizor"), 3000);
    for (int i = 1; i <= 3; ++i) lv->Add(QStringLiteral("%1").arg(i)).SetSubItem(1, QStringLiteral("Furnizor %1").arg(i));
    lv->Select(1);
    w.resize(400, 300);
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    for (QWidget *focus : std::initializer_list<QWidget *>{lv, alt}) {
        focus->setFocus();
        QApplication::processEvents();
        const RandDesenat r = RandulDesenat(lv, 1);
        const RandDesenat altul = RandulDesenat(lv, 0);
        const bool cuFocus = focus == lv;
        EXPECT_GE(Contrast(r.Fundal, altul.Fundal), 1.5) << "the selection hardly differs from the list, focus " << cuFocus;
        EXPECT_GE(r.ContrastText, 4.5) << "the selected row's text is hard to read, focus " << cuFocus;
    }
}

TEST(Controale, AnEmptyComboBuildsItsDropDownTableWhenItFirstOpens)
{
    QWidget fereastra;
    auto *cbo = new ComboMulti(&fereastra);
    cbo->setGeometry(10, 10, 120, cbo->sizeHint().height());
    fereastra.resize(300, 200);
    fereastra.show();
    QApplication::processEvents();
    // Typed in and asked to open: an empty box opens nothing, and makes no table.
    QTest::keyClicks(cbo, QStringLiteral("gaz"));
    QTest::keyClick(cbo, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(cbo->Text(), QStringLiteral("gaz"));
    EXPECT_EQ(cbo->findChild<QTableView *>(), nullptr);
    // Its first row brings the table, which opens as wide as the box's column.
    cbo->AddItem(QStringLiteral("gazeta"));
    QTest::keyClick(cbo, Qt::Key_F4);
    QApplication::processEvents();
    auto *vedere = qobject_cast<QTableView *>(cbo->view());
    ASSERT_NE(vedere, nullptr);
    EXPECT_TRUE(vedere->isVisible());
    EXPECT_GE(vedere->columnWidth(0), PuncteLaPixeli(72));
    cbo->hidePopup();
    // A box given rows before it is shown has its table from the first row on.
    ComboMulti plin;
    plin.AddItem(QStringLiteral("a"));
    EXPECT_NE(qobject_cast<QTableView *>(plin.view()), nullptr);
}
