#pragma once
// Slips ("Fluturasi") and per-point delivery notes ("Note de livrare") laid out in a
// grid from the figures of the open distribution sheet: here the texts they show and
// what they read from the file, on plain values; the grid's side (laying them out in
// the window's grid from the sheet's grid) is distribution/FluturasiGrid.h. Nothing
// here writes to the database.
//
// Slips: one per publication row of the sheet (a row whose column 1 is not empty), a
// small form of three columns: date and total, the publication's name, issue and
// price, then one line per point column of the sheet with the point's title and
// quantity. Two slips stand side by side (columns 1-3 and 5-7); the pairs stand 20
// rows apart, or the slip's height apart when the route has more points than fit in
// 20 rows. Blank slips (mode 2): four slips with the labels and point titles only.
//
// Delivery notes: the note of one point in two identical copies side by side
// (columns 1-6 and 8-13): the firm's header, the date, the point's name and one line
// per publication row of the sheet with the point's quantity ("0" when none). When
// the sheet has fewer publication rows than the setting NrRandNLivrare, the next
// listed point's note is laid out below, from row NrRandNLivrare + 13, so one page
// carries two notes; the empty rows between them (and after a note alone) take no
// height. Names wrap whole in their cells (the firm's lines over columns 2-3, the
// point's over 5-6, a publication's in its 220-pixel column); labels, the date and the
// signature line widen their columns rather than be cut.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Fluturasi {

// The text holds a whole number other than 0 (blanks around it allowed).
bool IntregNenul(const QString &text, qint64 *valoare = nullptr);

// Dates as the slips and notes print them, and the export's proposed name:
// 5 March 2026 gives "5 Martie 2026", "5-3-2026" and "5Martie2026" (month names from
// Globale::NumeLuna). An invalid date gives "".
QString TextDataFluturas(const QDate &d);
QString TextDataNota(const QDate &d);
QString NumeExport(const QDate &d);

// --- Slips -------------------------------------------------------------------------

// Rows of the pitch constant of the slips: pairs stand half of it apart.
constexpr int RanduriFluturasi = 40;
// Rows between the tops of two pairs: half of `randuriFluturasi`, or the slip's height
// (points + 2) when that is more, so that two pairs never overlap.
int PasPereche(int nrPuncte, int randuriFluturasi = RanduriFluturasi);

// A publication row of the sheet as the slips read it: its name, issue and price
// cells, the point columns' cells as shown and as the grid reads them as whole numbers.
struct RandFluturas {
    QString Denumire, Nr, Pret;
    QStringList Cantitati;
    std::vector<qint64> Numere;
};
// The texts of a slip: "Data: <date>" (TextDataFluturas), "Total:  <the copies of all
// the points>", the name, "Nr. <issue>", "Pr. <price>", then per point column the
// point's title and its copies, each after two blanks. A blank slip (`rand` null)
// keeps the labels and the titles only.
struct TexteFluturas {
    QString Data, Total, Denumire, Nr, Pret;
    QStringList Puncte, Cantitati;
};
TexteFluturas Fluturas(const RandFluturas *rand, const QStringList &titluri, const QDate &data);

// --- Delivery notes -------------------------------------------------------------------

// A note's line of a publication row: its place on the sheet (1 for the first row
// under the headers), name, issue, the price as the delivery documents print it (the
// price cell's stored decimals, CifreLinie::TextPret; a cell that does not read as an
// amount gives FormatSuma of the figure the grid reads, `pretCitit`) and the point's
// copies ("0" when the cell holds no whole number other than 0).
struct LinieNota {
    QString Nr, Denumire, NrAparitie, Pret, Bucati;
};
LinieNota LinieNotaLivrare(int pozitie, const QString &denumire, const QString &nr, const QString &textPret, double pretCitit,
                           const QString &bucati);

// The firm's header of the notes: the first row of DateFirma (all empty when none).
struct FirmaNota {
    QString Denumire;
    QString Oras;
    QString CodFiscal;
};
FirmaNota CitesteFirma(BazaDate &bd);

// What the notes of `punct` and of `urmator` (the next listed point, none for the last
// one) read from the file: the company and the points' names (empty for a missing
// point).
struct DateNote {
    FirmaNota Firma;
    qint64 Punct = 0;
    QString DenPunct;
    std::optional<qint64> Urmator;
    QString DenUrmator;
};
DateNote CitesteNote(BazaDate &bd, qint64 punct, std::optional<qint64> urmator);

// A page number or list position typed by the user: a whole number from 1 to 255 (its
// leading numeric part read); anything else (0, empty, text, a fraction, out of range)
// gives none.
std::optional<int> NumarTastat(const QString &raspuns);

} // namespace Fluturasi
