#pragma once
// Cutting text to a length without splitting a character.
//
// Lengths count UTF-16 units, as QString::size and a text box's maxLength do. A cut
// falls only between whole characters as the user sees them: never inside a
// surrogate pair (a character beyond the basic plane) and never between a letter
// and the combining marks that follow it. A cut may therefore give a few units
// less than asked for; it never gives more.
#include <QString>

class QLineEdit;

// The nearest place at or before `pozitie` where a cut splits no character (0 and
// text.size() always are such places).
qsizetype LimitaInainte(const QString &text, qsizetype pozitie);
// The nearest such place at or after `pozitie`.
qsizetype LimitaDupa(const QString &text, qsizetype pozitie);

// The longest beginning of `text` of at most `lungime` units.
QString TaieInceput(const QString &text, qsizetype lungime);
// The longest end of `text` of at most `lungime` units.
QString TaieSfarsit(const QString &text, qsizetype lungime);
// The part of `text` from `start` of at most `lungime` units, both ends moved
// inward to whole characters.
QString TaieMijloc(const QString &text, qsizetype start, qsizetype lungime);

// Makes a text box's length limit (maxLength) cut only whole characters: a typed
// or pasted text that does not fit whole is cut to the characters that fit, and a
// half character left by any other cut (a text set longer than the limit, a drop)
// is taken out again. The box keeps its own maxLength. Calling it again does
// nothing more. Every text box of the program gets it before it is first shown
// (an application-wide filter installed when the application starts), and
// ComportamentDialog gives it to the boxes it is applied to at once.
void LimitaSigura(QLineEdit *caseta);
bool AreLimitaSigura(const QLineEdit *caseta);
