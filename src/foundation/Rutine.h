#pragma once
// Small shared routines: money and numbers as text, fixed-width fields for text
// documents, the two halves of an issue number, the commission over a set of rows,
// arrow-key navigation between boxes and the check of a personal numeric code (CNP).
//
// None of them keeps state; only SumaComision moves through the recordset it is given.
#include "foundation/Currency.h"
#include "platform/Taste.h"

#include <QString>
#include <QVariant>

class QKeyEvent;
class QWidget;
class Recordset;

// Money as text with at least two decimals, "." as the decimal point and no
// thousands separators: 12 -> "12.00", 0.5 -> "0.50", 12.345 -> "12.345",
// -3.1 -> "-3.10". Amounts are expected already rounded to two decimals; more
// decimals are shown as they are (up to 15 significant digits).
QString FormatSuma(double suma);
// An amount rounded to cents (half to even), shown as above.
QString FormatSuma(const Currency &suma);
// An amount taken off (a commission, a discount) as documents and returns show it:
// "-" and FormatSuma of it; one that rounds to zero shows "0.00", never "-0.00".
QString FormatScadere(const Currency &suma);

// A stored number or amount as the boxes and documents show it: plain decimal text,
// "." as the decimal point, no digit grouping and no trailing zeros ("2.5", "12",
// "0.0001"); Null shows as an empty text. TextSumaSimpla: the same for an amount.
QString TextNumarSimplu(const QVariant &valoare);
QString TextSumaSimpla(const Currency &pret);

// Day and month parts: 5 -> "05", 12 -> "12"; three or more characters give "".
QString FormatDouaCifre(qint16 numar);

// The number before the first `separator` character (the whole text when there is
// none), its numeric value rounded half to even: "12/B" -> 12, "/B" -> 0,
// "12.5/B" -> 12. A separator of more than one character never matches.
// A value outside the 32-bit range throws DbEroare 6 ("Overflow").
qint32 ExtrageNr(const QString &text, const QString &separator);

// The text after the first `separator` character, as it stands: "12/B/C" -> "B/C";
// "" when the separator does not occur.
QString ExtrageNr2(const QString &text, const QString &separator);

// From the recordset's current row to its end, the sum of `camp` (four-decimal,
// exact) times `procent` / 100, rounded half to even to four decimals. The
// recordset is left after its last row. A Null in the field throws DbEroare 94.
Currency SumaComision(Recordset &rs, const QString &camp, qint16 procent);

// TasteNavigare and CodTasta: platform/Taste.h (included above).

// Aliniere for AliniazaText.
namespace Aliniere {
constexpr quint8 Stanga = 0;
constexpr quint8 Centru = 1;
constexpr quint8 Dreapta = 2;
}

// A field of exactly `latime` characters for fixed-width documents. A short text
// is padded with blanks (centred: the odd blank goes right); a long one is cut
// (left: its first `latime` characters; right: its last; centred: cut at both
// ends, the odd character at the right). Any other alignment gives "". A cut never
// splits a character (platform/TaiereText.h); the units a cut character leaves free
// are blanks, on the cut side.
QString AliniazaText(quint8 aliniere, const QString &text, qint16 latime);

// The value's text cut from the left into groups of `lungimeGrup` characters
// joined by `separator` ("ABCDEFG", "-", 3 -> "ABC-DEF-G"). Null or empty gives "".
QString GrupeazaText(const QVariant &valoare, const QString &separator, quint8 lungimeGrup);

// The number's text with "0" in front up to `latime` characters (7, 3 -> "007");
// a longer text is left as it is.
QString CompleteazaZerouri(qint32 numar, quint8 latime);

// Exactly one character from "0" to "9".
bool EsteCifra(const QString &text);

// The text's numeric value lies between the bounds, both included.
bool InInterval(const QString &text, double minim, double maxim);

// Checks a personal numeric code: 13 digits, a valid month and day, a known county
// code and the control digit. On the first failed check, when `arataMesaje`, one
// message titled "CNP": "CNP invalid." and, on the next line, the reason.
bool VerificaCNP(const QString &cod, bool arataMesaje);
