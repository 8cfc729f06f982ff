#pragma once
// The count list window's side (finance/Inventar.h, finance/ExportInventar.h): the list
// laid out in the window's grid and read back from it, its figures after an edit, and
// the "Export Excel" with its question and message shown through the dialogs' seam, the
// workbook written opened with the desktop's spreadsheet program.
#include "finance/ExportInventar.h"
#include "finance/Inventar.h"

#include <QFont>

class Grid;

namespace Inventar {

// Builds the whole list into `g` (drawing off meanwhile, no change notified): the
// font, widths, heading, titles, issues (RanduriArticole), footer, lines, alignment and
// the locks that leave only the issues' "Cant. Inventar" cells open to typing; the
// print repeats the column captions on every later sheet. Returns what the list told,
// in order, for the window to show (with OK) once the list is built. The window
// rebuilds a point's list from CitesteAntet, Articole and the font of report slot 11.
QStringList Construieste(Grid &g, const Antet &antet, const QVector<Articol> &articole, const QFont &font);

// After the user finished editing cell (r, c): when r is an issue's row and c is
// "Pret unitar" or "Cant. Inventar", the row's value (ValoareRand) and both totals
// (SumeRanduri of every issue's row) are written again.
void Recalculeaza(Grid &g, int r, int c);

// The issue rows of the grid as their cells show them.
RandNumarat RandDinGrid(const Grid &g, int r);
int UltimulRandDate(const Grid &g); // R - 6 (6 when there is no issue)
int RandTotal(const Grid &g);       // R - 4

// The list as the export reads it from the grid, and what the export writes of it.
ListaExport ListaDinGrid(const Grid &g);
FoaieCalcul::Completare CompletareExport(const Grid &g);

// Exports the grid's list; returns the workbook written (then opened), or empty.
QString ExportaInventar(const Grid &g, const QString &punct, const QDate &zi = QDate::currentDate(),
                        const QString &dosar = DosarExport());

} // namespace Inventar
