#pragma once
// Amounts in the report grids (finance/SumaRaport.h), on the windows' side: the cells
// read, written and checked.
#include "finance/SumaRaport.h"

class Grid;

// Every cell of rows r1..r2 and columns c1..c2 written as TextSumaTastata (no change
// notified).
void ScrieSumeTastate(Grid &g, int r1, int r2, int c1, int c2);

// CitesteSumaCelula of a cell, 0 for a text that is not an amount.
Currency SumaCelula(const Grid &g, int r, int c);

// Makes column `c` a money column: what is typed or pasted must read as an amount
// (CitesteSumaCelula) of at most two decimals (SumaTastata::RefuzCelulaSuma); anything
// else is refused, told with its reason, and the cell keeps its text.
void ColoanaSuma(Grid &g, int c);
