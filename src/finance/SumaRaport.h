#pragma once
// Amounts in the report grids (daily collections and payments, monthly sheets and
// summaries, inventory). The report grids' side of them is finance/SumaRaportGrid.h.
#include "foundation/Currency.h"

#include <QString>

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

// An amount cell's text as a number: empty (or blanks) is 0, a decimal comma reads as
// the point, a sign may lead ("12,5", "-3", "12.50  "). False for anything else and for
// an amount beyond what a Currency holds; `out` is then left as it was.
bool CitesteSumaCelula(const QString &text, Currency &out);
