#pragma once
// Reading numbers from text and rounding them.
#include <QString>

// The numeric value of a text: the number the text begins with. Blanks, tabs and
// line feeds are skipped wherever they stand ("1 2" is 12), a sign may lead, "." is
// the decimal point, an exponent (E or D with digits) may follow, and reading stops
// at the first other character; a text that begins with no number is 0. A comma is
// never a decimal point.
double ValoareNumerica(const QString &text);

// Whole number nearest to `v`, half to even (33.5 -> 34, 32.5 -> 32).
double RotunjestePar(double v);
