#pragma once
// The listing engine: an XML listing template rendered to fixed-width text for
// dot-matrix printers.
//
// The template is an XML document whose root (any name) holds six sections, found
// by name, in any order; all six must be there, each may be empty:
//   SELECTS      the data sources, numbered 1, 2, ... in order: each child's text is
//                one SELECT statement, or exactly "Implicit" for the recordset of the
//                window that opened the listing (which also turns paging on)
//   PROPRIETATI  NRRANDPERPAG (body rows per page, 0..255, default 40; 0 puts all
//                rows on one page), NRRANDINTERPAG (empty lines after each page,
//                0..255, default 3); FORMATPAGINA and ORIENTARE are accepted and
//                change nothing in the text
//   FUNCTII      running functions, numbered 1, 2, ...: "SUM(n)" sums and "ORI(n)"
//                multiplies the numbers of the body items at position n of a line
//   HEAD, BODY, FOOT
//                lines (children of any name) of items (children of any name) of
//                properties: POZITIE (blanks before the item), TEXT and LENTEXT (a
//                fixed text and its width), REC, CAMP and LENCAMP (a field of data
//                source REC and its width; REC defaults to the previous item's of the
//                same section), ALIGN (0 left, 1 centred, 2 right), FORMULA (in BODY
//                a formula over the item positions of its line, written in LENFORMULA
//                columns; in HEAD and FOOT a formula of F<n>] function values and
//                V<number> or C<number> constants ending with ";", written in 8
//                columns), FUNCTIA (HEAD and FOOT: the running value of function n, in
//                5 columns).
// With paging, each page is HEAD, one BODY per row of data source 1, FOOT and the
// empty lines; without it HEAD, BODY and FOOT are written once, on the first row of
// each data source. Every line ends with CR LF. A field that is missing, or a data
// source without a current row, shows "NOT".
//
// The template's SQL is run as it stands on the program's connection; it must be one
// SELECT statement (a listing never writes). Problems that stop the rendering (the
// file cannot be read or is not XML, a section is missing, a data source fails) give
// no text and one error; problems the rendering goes past (an unknown element, a
// formula error, a data source number or function number that does not exist, an
// out-of-range width) are collected as warnings beside the text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class Recordset;

class SablonListare {
public:
    struct Rezultat {
        bool Reusit = false;        // false: no text was made; Eroare says why
        QString Text;               // the listing, every line ending with CR LF
        QString Eroare;             // what stopped the rendering
        QStringList Avertismente;   // what the rendering went past (each once)
    };

    // The message for a template that cannot be used.
    static const QString MesajIncorect;   // "Act incorect setat in XML"

    // Renders the template file `numeFisier`: a full path whose separators may be "\"
    // or "/", its names matched without regard to letter case. `implicit` is the
    // opener's recordset, the "Implicit" data source; it is moved by the rendering
    // (after its last row when paging walked it). A template that names "Implicit"
    // without a recordset given fails.
    static Rezultat Genereaza(const QString &numeFisier, Recordset *implicit);
    // The same from the template's bytes: UTF-8, or Windows-1250 when they are not
    // valid UTF-8 (Fisiere::DecodificaText), whatever encoding the XML declaration
    // names.
    static Rezultat GenereazaDinXml(const QByteArray &xml, Recordset *implicit);

    // The file a template path names on this system (see Genereaza).
    static QString CaleSablon(const QString &numeFisier);

    // True when the recordset has a current row and a field of that name (letter
    // case aside); any failure of the test gives false.
    static bool CampExistaInRec(const Recordset *rs, const QString &camp);
    // The smallest whole number not below `v`.
    static int RotunjesteInSus(double v);
    // "SUM(2)" -> name "SUM", position 2. False when the text has no "(...)"; the
    // name is then the whole text and the position 0.
    static bool DescompuneFunctie(const QString &text, QString &nume, int &pozitie);
    // A field's value as the listing writes it: Null as empty text, numbers plainly
    // with "." as the decimal point, dates as dd.mm.yyyy, line breaks and tabs as
    // blanks.
    static QString TextCamp(const QVariant &v);
    // A field's value as a whole number for the running functions: numbers rounded
    // half to even; a text by its numeric value (ValoareNumerica: the number it
    // begins with, "12abc" is 12, "abc" is 0); Null gives 0.
    static qint64 NumarCamp(const QVariant &v);
    // A number's text fitted to `latime` columns: a number that does not fit, even
    // without its leading blank, fills the piece with "*" (a cut number would print
    // wrong digits).
    static QString PiesaNumar(const QString &text, int aliniere, int latime);

    // Limits that keep a faulty template from exhausting the machine.
    static constexpr int LatimeMaxima = 1000;          // POZITIE and every width
    static constexpr int ElementeMaxime = 255;         // items of a line, sources, functions
    static constexpr qsizetype TextMaxim = 16 * 1024 * 1024; // characters of one listing
};
