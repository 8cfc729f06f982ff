// The calendar that drops down from every date box is Romanian like the program's own
// texts: month names as the program writes them, the weekdays' initials from Monday.
#include "platform/Calendar.h"
#include "platform/DTPicker.h"
#include "platform/Grid.h"
#include "support/FixturaFerestre.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include "support/AfisareQString.h"

namespace {

// What a drop-down calendar shows: the month on its button, the weekday headings and
// the month menu.
struct CeArataCalendarul {
    QString Luna;
    QStringList Zile;
    QStringList Luni;
};

CeArataCalendarul ArataCalendarul(QCalendarWidget *cal)
{
    CeArataCalendarul a;
    if (!cal) return a;
    if (auto *b = cal->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))) {
        a.Luna = b->text();
        if (b->menu())
            for (QAction *x : b->menu()->actions()) a.Luni << x->text();
    }
    if (auto *v = cal->findChild<QTableView *>())
        for (int c = 0; c < v->model()->columnCount(); ++c) {
            const QString z = v->model()->data(v->model()->index(0, c)).toString();
            if (!z.isEmpty()) a.Zile << z;
        }
    return a;
}

const QStringList kLuniAsteptate = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",       "Iunie",
                           "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
const QStringList kInitialeAsteptate = {"L", "M", "M", "J", "V", "S", "D"};

// The window tests' fixture: the invoice window below opens through the main window.
class TexteRomanesti : public FixturaFerestre {};

} // namespace

TEST_F(TexteRomanesti, EveryDateBoxDropsDownARomanianCalendar)
{
    const QDate zi(2026, 12, 17);
    Calendar calendar;
    calendar.SetData(zi);
    DTPicker picker;
    picker.EditorData()->setDate(zi);
    Grid g;
    g.SetRanduri(2);
    g.SetColoane(2);
    g.SetTip(1, Grid::TipData);
    g.SetText(1, 1, QStringLiteral("17.12.2026"));
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(g.SimuleazaMutare(1, 1));
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, g.DreptunghiCelula(1, 1).center());
    auto *editorGrid = qobject_cast<QDateEdit *>(g.Editor());
    ASSERT_NE(editorGrid, nullptr);

    const std::pair<const char *, QDateEdit *> casete[] = {
        {"calendar", &calendar}, {"date picker", picker.EditorData()}, {"grid date cell", editorGrid}};
    for (const auto &[nume, caseta] : casete) {
        SCOPED_TRACE(nume);
        QCalendarWidget *cal = caseta->calendarWidget();
        ASSERT_NE(cal, nullptr);
        cal->setSelectedDate(zi);
        cal->setCurrentPage(2026, 12);
        cal->show();
        QApplication::processEvents();
        const CeArataCalendarul a = ArataCalendarul(cal);
        EXPECT_EQ(a.Luna, QStringLiteral("Decembrie"));
        EXPECT_EQ(a.Zile, kInitialeAsteptate);
        EXPECT_EQ(a.Luni, kLuniAsteptate);
        // Another page, the name follows.
        cal->setCurrentPage(2027, 3);
        EXPECT_EQ(ArataCalendarul(cal).Luna, QStringLiteral("Martie"));
        cal->hide();
    }
}

// "Generare facturi" from the menu: a click on the invoice date's arrow drops its calendar.
TEST_F(TexteRomanesti, TheInvoiceDatesCalendarAsItDropsDown)
{
    CeArataCalendarul a;
    d.ActiuniModale.push_back([&](QDialog &dlg) {
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        auto *data = dlg.findChild<Calendar *>(QStringLiteral("datFactura"));
        ASSERT_NE(data, nullptr);
        data->SetData(QDate(2026, 12, 17));
        data->setFocus();
        // The clerk clicks the box's arrow.
        QTest::mouseClick(data, Qt::LeftButton, Qt::NoModifier, QPoint(data->width() - 6, data->height() / 2));
        QCalendarWidget *cal = data->calendarWidget();
        ASSERT_NE(cal, nullptr);
        EXPECT_TRUE(cal->isVisible());
        a = ArataCalendarul(cal);
        if (QWidget *fereastra = cal->window(); fereastra != &dlg) fereastra->hide();
    });
    ASSERT_TRUE(RegistruFerestre::Deschide(QStringLiteral("frmFacturiCl"), f));
    EXPECT_EQ(a.Luna, QStringLiteral("Decembrie"));
    EXPECT_EQ(a.Zile, kInitialeAsteptate);
}
