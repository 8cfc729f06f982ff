#pragma once
// The settings file and the settings loader.
#include <QString>

// The numeric value of a text: the number the text begins with. Blanks, tabs and
// line feeds are skipped wherever they stand ("1 2" is 12), a sign may lead, "." is
// the decimal point, an exponent (E or D with digits) may follow, and reading stops
// at the first other character; a text that begins with no number is 0. A comma is
// never a decimal point.
double ValoareNumerica(const QString &text);

// Whole number nearest to `v`, half to even (33.5 -> 34, 32.5 -> 32).
double RotunjestePar(double v);

// Setting values read from text.
bool CitesteFlag(const QString &text);                       // "True" or a non-zero number
int CitesteOctet(const QString &text, int implicit = 0);     // 0..255, else `implicit`
qint32 CitesteLong(const QString &text, qint32 implicit = 0);// signed 32-bit, else `implicit`

// Loads every key of the settings file (all but CaleBD) into the program-wide
// values, and writes the default back for the keys that have one when they read as
// 0 or empty. A value outside its key's range reads as the key's default when it
// has one, else as 0.
void CitesteSetari(const QString &fisierSetari);
