#pragma once
// Spreadsheet files (.xlsx).
//
// ScrieGrid writes a grid as a workbook of one sheet through libxlsxwriter: grid row
// r goes to sheet row r (the heading row 0 first, in bold), grid column c (from 1;
// the row-number column 0 is left out) to sheet column c - 1. A text that is a plain
// decimal number is written as a number (with its decimals kept as a number format,
// or with the column's display format), every other text as text; merged ranges,
// bold type, font sizes, colours, alignment, column widths and hidden rows and
// columns go along. The workbook is written under a temporary name in the target
// folder and renamed over the chosen name only when it is complete, so a failure
// never leaves a half-written file under that name.
//
// CompleteazaSablon fills a copy of a workbook template (see below).
//
// Citeste reads back the first sheet of a workbook: values, formulas, cell styles,
// merges and hidden rows and columns. It is small on purpose (enough to check what ScrieGrid wrote, and any
// plain workbook of one sheet): the zip container is read directly and its parts are
// inflated with zlib, which libxlsxwriter brings along.
#include <QMap>
#include <QPair>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

class Grid;

namespace FoaieCalcul {

// Outcome of a write: on failure an error number, its description and its source,
// the way the program reports errors. A file that cannot be written is error 75
// (path or file access error).
struct Rezultat {
    bool Reusit = true;
    int Numar = 0;
    QString Descriere;
    QString Sursa;
};

Rezultat ScrieGrid(const Grid &g, const QString &cale);

// A cell of a template's first sheet, as the sheet names it: row 7 and column 2
// are B7. A text beginning with "=" is a formula (written without a value: the
// workbook is marked to recalculate when opened); a plain decimal number (the rule
// of ScrieGrid: "12", "2.5", "-3", not "007" or "12/A") is written as a number;
// any other text as text; an empty text leaves the cell empty. The cell keeps its
// style.
struct CelulaSablon {
    int Rand = 0;
    int Coloana = 0;
    QString Text;
};

struct Completare {
    // `RanduriInserate` new rows are put before row `InainteDeRand` (0: none). The
    // rows from there down move down with their cells, merged ranges, the sheet's
    // dimension, its print area and every reference to them in the sheet's formulas
    // (references to other sheets stay). The new rows take the style of row
    // `RandModel` (its height and each cell's style), counted before the insertion.
    int InainteDeRand = 0;
    int RanduriInserate = 0;
    int RandModel = 0;
    // Written after the insertion, at the places they name then.
    QVector<CelulaSablon> Celule;
    // Heights in points of rows (as numbered after the insertion) that a spreadsheet
    // program would otherwise show one line high: a cell that wraps its text does not
    // make its row taller when the workbook is opened.
    QMap<int, double> InaltimiRanduri;
};

// Copies the workbook `sablon` to `tinta` with the first sheet changed as
// `completare` says; everything else in the package stays as the template has it.
// The copy is made beside the target under a temporary name and renamed over it
// only when complete, so a failure leaves no half-written file under that name. A
// template that cannot be read or is not a workbook is error 31036, a row beyond
// the sheet's last (1048576) error 9, a file that cannot be written error 75.
Rezultat CompleteazaSablon(const QString &sablon, const QString &tinta, const Completare &completare);

// The first sheet of a workbook. Rows and columns are counted from 0 (sheet row 0
// is the spreadsheet's row 1, column 0 its column A).
struct Foaie {
    QMap<QPair<int, int>, QVariant> Celule; // double for numbers, QString for texts, bool for booleans
    QMap<QPair<int, int>, QString> Formule; // as typed, with the leading "=" ("=SUM(G7:G9)")
    QMap<QPair<int, int>, int> Stiluri;     // style index of each cell that names one
    QVector<QRect> Uniri;                   // x = column, y = row
    QVector<int> ColoaneAscunse;
    QVector<int> RanduriAscunse;
    QMap<int, double> InaltimiRanduri;     // rows of a height set in points (customHeight)

    QVariant Valoare(int r, int c) const { return Celule.value({r, c}); }
    QString Formula(int r, int c) const { return Formule.value({r, c}); }
    int Stil(int r, int c) const { return Stiluri.value({r, c}, 0); }
    // Whether the row holds anything at all: a value or a formula.
    bool RandGol(int r) const;
    bool EsteNumar(int r, int c) const;
    // Numbers as their shortest text (12.5 -> "12.5"), texts as they are.
    QString Text(int r, int c) const;
    int NrRanduri() const;  // last used row + 1
    int NrColoane() const;
};

std::optional<Foaie> Citeste(const QString &cale, QString *eroare = nullptr);

} // namespace FoaieCalcul
