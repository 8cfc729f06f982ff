#pragma once
// A clerk's mouse and keys on a grid: a click on a cell where it shows, and typing
// that goes where the keys of a person go (the grid, then the editor it opened).
#include "platform/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QWindow>
#include <QTest>
#include <gtest/gtest.h>

// Clicks the cell (r, c) at its place in the grid's viewport.
inline void ClicPeCelula(Grid &g, int r, int c)
{
    // Out of view, the clerk scrolls to it first, as far as the bars go.
    QApplication::processEvents();
    if (g.DreptunghiCelula(r, c).isEmpty()) {
        g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
        if (g.DreptunghiCelula(r, c).isEmpty()) g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
    }
    const QRect d = g.DreptunghiCelula(r, c);
    ASSERT_FALSE(d.isEmpty()) << "cell " << r << "," << c << " is not in view";
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, d.center());
}

// The widget that takes the next key: the open editor's text box, else the grid.
inline QWidget *TintaTaste(Grid &g)
{
    QWidget *e = g.Editor();
    if (!e) return &g;
    if (auto *cb = qobject_cast<QComboBox *>(e); cb && cb->lineEdit()) return cb->lineEdit();
    return e;
}

// Types `text` as a person's keyboard does: every key goes through the platform's
// window to whatever control has the focus, and a capital letter comes with Shift
// pressed before it and released after it, as events of their own. '\n' is Enter,
// '^' a Ctrl pressed and released alone, '~' the same for Alt.
inline void TasteazaCaOm(QWidget *fereastra, const QString &text)
{
    QWindow *win = fereastra->window()->windowHandle();
    ASSERT_NE(win, nullptr);
    auto singura = [win](Qt::Key k) {
        QTest::keyPress(win, k);
        QTest::keyRelease(win, k);
    };
    for (const QChar ch : text) {
        if (ch == u'\n') QTest::keyClick(win, Qt::Key_Return);
        else if (ch == u'^') singura(Qt::Key_Control);
        else if (ch == u'~') singura(Qt::Key_Alt);
        else if (ch.isUpper()) QTest::keyClick(win, ch.toLatin1(), Qt::ShiftModifier);
        else QTest::keyClick(win, ch.toLatin1());
    }
}

// Types `text` key by key; '\n' is Enter.
inline void TasteazaInGrid(Grid &g, const QString &text)
{
    for (const QChar ch : text) {
        if (ch == u'\n') QTest::keyClick(TintaTaste(g), Qt::Key_Return);
        else QTest::keyClick(TintaTaste(g), ch.toLatin1());
    }
}
