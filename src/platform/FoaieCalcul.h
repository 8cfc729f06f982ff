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
// Citeste reads back the first sheet of a workbook: values, merges and hidden rows
// and columns. It is small on purpose (enough to check what ScrieGrid wrote, and any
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

// The first sheet of a workbook. Rows and columns are counted from 0 (sheet row 0
// is the spreadsheet's row 1, column 0 its column A).
struct Foaie {
    QMap<QPair<int, int>, QVariant> Celule; // double for numbers, QString for texts, bool for booleans
    QVector<QRect> Uniri;                   // x = column, y = row
    QVector<int> ColoaneAscunse;
    QVector<int> RanduriAscunse;

    QVariant Valoare(int r, int c) const { return Celule.value({r, c}); }
    bool EsteNumar(int r, int c) const;
    // Numbers as their shortest text (12.5 -> "12.5"), texts as they are.
    QString Text(int r, int c) const;
    int NrRanduri() const;  // last used row + 1
    int NrColoane() const;
};

std::optional<Foaie> Citeste(const QString &cale, QString *eroare = nullptr);

} // namespace FoaieCalcul
