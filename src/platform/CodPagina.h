#pragma once
// Single-byte code pages for what leaves the program as raw bytes (raw print
// jobs) and for old text files that are not UTF-8.
//
// A code page is named as the system names it: "windows-1250" (the code page of
// Romanian Windows and the default), "cp852", "iso-8859-16", ...; a bare number N
// means "cpN". Windows-1250 is built in; other names are looked up in the
// converters Qt offers on this system.
#include <QByteArray>
#include <QString>

namespace CodPagina {

// "windows-1250".
QString Implicit();

// True when the name is Windows-1250 (or empty, the default) or a code page Qt can
// convert on this system.
bool Cunoscut(const QString &nume);

// The text in code page `nume` (an unknown name: Windows-1250). The text is first
// composed (a letter followed by a combining mark becomes the one letter); a
// character the code page lacks is written in its nearest form: the Romanian s and
// t with a comma below as the cedilla forms and back, then the letter without its
// mark (a, i, s, t ...); only what has no such form becomes "?". Line ends and
// control codes pass as they stand.
QByteArray Codifica(const QString &text, const QString &nume = Implicit());

// The bytes of code page `nume` as text (an unknown name: Windows-1250).
QString Decodifica(const QByteArray &octeti, const QString &nume = Implicit());

// The program's own Windows-1250 table, used where the system has no converter
// for it (the same rules as Codifica and Decodifica). The five bytes Windows-1250
// leaves unassigned read as the control characters of the same number, so no byte
// is lost.
QByteArray CodificaTabel1250(const QString &text);
QString DecodificaTabel1250(const QByteArray &octeti);

} // namespace CodPagina
