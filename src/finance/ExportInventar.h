#pragma once
// "Export Excel" of the count list: the list filled into a copy of the workbook
// template sablonInventar.xlsx beside the program, saved in the user's documents
// folder and opened with the desktop's spreadsheet program.
//
// The first sheet of the template: B1, F2, B4 and F4 take the heading texts, row 6
// holds the titles, row 7 is the first issue's row (columns B to H: number,
// publication, issue, price, delivered, counted, value) and row 8 the totals. For
// N issues (grid rows 7 to n, n = grid rows - 6) N rows are put before row 8 in the
// style of row 7; B r holds the running number, C r to G r the grid's columns 3 to 7,
// H r the value (FormulaValoare); the totals row, now row n + 2, takes =SUM(G7:G n) and =SUM(H7:H n).
// Row n + 1 stays empty. Without issues: =SUM(G7:G6) and =SUM(H7:H6) in row 8.
#include "platform/FoaieCalcul.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace Inventar {

// "Inventar_CH1_5Iunie2007.xlsx": the point's short name (characters a file name
// cannot hold become "_") and the day, so that two points of one day never share a
// workbook; without a short name "Inventar_5Iunie2007.xlsx".
QString NumeExport(const QDate &zi, const QString &punct = {});
// The short name of a point (PuncteLucru.DenScurta), for the workbook's name.
QString NumeScurtPunct(qint32 punctID);
// The user's documents folder, else the home folder.
QString DosarExport();
// The value of row r: E r*G r to the cent, half to even as the list rounds it (the
// spreadsheet's ROUND takes a half cent up; one that leaves an odd cent is taken
// back). The values are never negative: the counted copies are digits only.
QString FormulaValoare(int r);
// The list as the export reads it: the heading's texts (B1, F2, B4, F4 of the
// template: the grid's cells (1, 2), (2, 6), (4, 2), (4, 6)) and each issue's texts of
// the grid's columns 3 to 7 (publication, issue, price, delivered, counted).
struct ListaExport {
    QString Unitatea, Punct, Data, Gestiunea;
    QVector<QStringList> Randuri;
};
// The template's publication column, in characters of the sheet's type (column C), and
// the height of one line of that type in points. A name wider than the column wraps
// in its cell; the export gives its row the height of its lines (LiniiNume), as a
// spreadsheet program does not grow a row when it opens the workbook.
constexpr int LatimeColoanaPublicatie = 26;
constexpr double InaltimeLinie = 15;
// The lines `nume` takes in the publication column, broken between words (a word
// longer than a line is broken inside it). Reckoned two characters short of the
// column, so a line of wide letters still fits.
int LiniiNume(const QString &nume);
// What the export writes into the template's first sheet (the window's side reads the
// list from its grid: finance/InventarGrid.h).
FoaieCalcul::Completare CompletareExport(const ListaExport &lista);
// The lock file the spreadsheet program keeps beside a workbook it has open
// (".~lock.<name>#").
QString BlocareFoaie(const QString &cale);

// The export of what `completare` holds. Nothing is shown from here: what the clerk is
// told comes back in Spus (text, buttons and icon as Mesaj::..., title), and the
// question goes to `inlocuieste` (the window's side, finance/InventarGrid.h, shows
// them and opens the workbook):
// - no template: "Nu exista fisierul sablon 'sablonInventar.xlsx'." and
//   "Sunati la <TelefonSuport>!" on the next line; nothing is written;
// - the day's workbook still open in the spreadsheet program (its lock file is
//   there): "Inchideti inventarul deschis anterior!" (information icon, a blank
//   title); the open workbook is left as it is;
// - a workbook of that name already there: never replaced silently; the question
//   IntrebareInlocuire (Yes/No, No first); No writes nothing and tells nothing;
// - any other failure: its number, description and source.
// Cale is the workbook written, or empty. `punct`: the point's short name, part of the
// workbook's name.
struct MesajExport {
    QString Text;
    int Butoane = 0;
    QString Titlu;
};
struct RezultatExport {
    QString Cale;
    MesajExport Spus;  // empty Text: nothing to tell
};
RezultatExport Exporta(const FoaieCalcul::Completare &completare, const QString &punct, const QDate &zi, const QString &dosar,
                       const std::function<bool(const QString &)> &inlocuieste);
QString IntrebareInlocuire(const QString &cale);

} // namespace Inventar
