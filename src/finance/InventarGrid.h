#pragma once
// The count list window's side of its "Export Excel" (finance/ExportInventar.h): the
// list read from its grid, the question and the message shown through the dialogs'
// seam, the workbook written opened with the desktop's spreadsheet program.
#include "finance/ExportInventar.h"

class Grid;

namespace Inventar {

// Exports the grid's list; returns the workbook written (then opened), or empty.
QString ExportaInventar(const Grid &g, const QString &punct, const QDate &zi = QDate::currentDate(),
                        const QString &dosar = DosarExport());

} // namespace Inventar
