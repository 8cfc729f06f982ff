#pragma once
// Amounts in the report grids (daily collections and payments, monthly sheets and
// summaries, inventory).
#include "foundation/Currency.h"

#include <QString>

class Grid;

// The text of an amount in a report grid: FormatSuma of the amount rounded to two
// decimals, half to even, followed by two blanks ("12.50  "; 10.125 gives "10.12  ",
// -5.5 gives "-5.50  ", 0 gives "0.00  "); without the blanks when `cuSpatii` is false.
// Which zero amounts stay empty is the window's choice.
QString TextSumaRaport(const Currency &suma, bool cuSpatii = true);

// A typed amount as the report writes its amounts: the decimal point, two decimals at
// least, the typed digits kept (a third or fourth decimal stays), then the two blanks
// ("4999,99" gives "4999.99  ", "12,5" "12.50  "). An empty text, or one that is not
// an amount, comes back as it is.
QString TextSumaTastata(const QString &text);
// Every cell of rows r1..r2 and columns c1..c2 written so (no change notified).
void ScrieSumeTastate(Grid &g, int r1, int r2, int c1, int c2);

// An amount cell's text as a number: empty (or blanks) is 0, a decimal comma reads as
// the point, a sign may lead ("12,5", "-3", "12.50  "). False for anything else and for
// an amount beyond what a Currency holds; `out` is then left as it was.
bool CitesteSumaCelula(const QString &text, Currency &out);
// The same, 0 for a text that is not an amount.
Currency SumaCelula(const Grid &g, int r, int c);

// Makes column `c` an amount column: what is typed or pasted must read as an amount
// (CitesteSumaCelula), anything else is refused and the cell keeps its text.
void ColoanaSuma(Grid &g, int c);
