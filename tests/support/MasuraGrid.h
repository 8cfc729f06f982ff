#pragma once
// Measures what a grid shows, for tests: the cells whose text does not fit inside
// them as the grid draws it (the cell's own font, 3 pixels in from each side); and the
// same for a list's headings and items (ListaPrescurtata).
#include "platform/Grid.h"
#include "platform/ListView.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QStyle>

// The cell's font as the grid draws it (pixels from points at 96 per inch).
inline QFont FontCelulaGrid(const Grid &g, int r, int c)
{
    QFont f = g.FontImplicit();
    f.setPixelSize(qMax(1, qRound(g.MarimeFont(r, c) * 96.0 / 72.0)));
    f.setBold(g.Aldin(r, c));
    return f;
}

// The measured width of the cell's shown text (its longest word when it wraps).
inline int LatimeTextGrid(const Grid &g, int r, int c)
{
    const QFontMetrics fm(FontCelulaGrid(g, r, c));
    const QString text = g.TextAfisat(r, c);
    if (!g.Incadrare(r, c)) return fm.horizontalAdvance(text);
    int l = 0;
    for (const QString &w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) l = qMax(l, fm.horizontalAdvance(w));
    return l;
}

// "r,c 'text' needs N, has M" for every cell of a shown row and column (columns
// 1 on, rows 1 on, ranges merged across columns left out) whose text is accepted by
// `numai` and is wider than the room inside its cell.
template <typename F>
QStringList CelulePrescurtate(const Grid &g, F numai)
{
    QStringList l;
    for (int r = 1; r < g.Randuri(); ++r) {
        if (g.InaltimeRand(r) <= 0) continue;
        for (int c = 1; c < g.Coloane(); ++c) {
            if (g.LatimeColoana(c) <= 6) continue; // too narrow for any text: kept hidden
            const Grid::Selectie u = g.DomeniuUnit(r, c);
            if (u.PrimulRand != r || u.PrimaColoana != c || u.UltimaColoana != c) continue;
            const QString text = g.TextAfisat(r, c);
            if (text.trimmed().isEmpty() || !numai(text)) continue;
            const int necesar = LatimeTextGrid(g, r, c), loc = g.LatimeColoana(c) - 6;
            if (necesar > loc)
                l << QStringLiteral("%1,%2 '%3' needs %4, has %5").arg(r).arg(c).arg(text).arg(necesar).arg(loc);
        }
    }
    return l;
}

// A text the grid shows as a number.
inline bool EsteNumarTest(const QString &text) { return EsteNumarAfisat(text); }

// "c 'text' needs N, has M" for every heading and item of the list's shown columns
// `coloane` whose text is wider than the room inside its column.
inline QStringList ListaPrescurtata(const ListView &l, const QList<int> &coloane)
{
    QStringList r;
    // The text stands in from each side of its cell by the focus frame's margin and a pixel.
    const int margini = 2 * (l.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &l) + 1);
    for (int c : coloane) {
        if (l.ColumnWidth(c) == 0) continue;
        const int loc = l.columnWidth(c) - margini;
        auto verifica = [&](const QString &text, const QFont &font, const char *unde) {
            const int necesar = QFontMetrics(font).horizontalAdvance(text);
            if (!text.isEmpty() && necesar > loc)
                r << QStringLiteral("%1 %2 '%3' needs %4, has %5").arg(QLatin1String(unde)).arg(c).arg(text).arg(necesar).arg(loc);
        };
        verifica(l.headerItem()->text(c), l.header()->font(), "heading");
        for (int i = 0; i < l.Count(); ++i) verifica(l.Item(i).SubItem(c), l.font(), "item");
    }
    return r;
}
