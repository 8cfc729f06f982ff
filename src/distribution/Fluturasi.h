#pragma once
// Slips ("Fluturasi") and per-point delivery notes ("Note de livrare") laid out in a
// grid from the figures of the open distribution sheet. Plain functions over a
// read-only view of the sheet and the grid they fill, so the window frmFluturasi and
// the tests lay them out alike. Nothing here writes to the database.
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
#include <optional>

class Grid;

namespace Fluturasi {

// What the slips and notes read of the open sheet: its grid (rows 1 to 6 headers;
// row 0 of a point column the point's title, row 1 its PunctID; from TopCell the
// publication rows: column 1 the publication key, 2 the name, 4 the issue, 5 the
// price, a point column the point's quantity), the first point column, the number
// of trailing total columns, the sheet's date and the date handed to the documents.
struct VedereDesfasurator {
    const ::Grid *Grid = nullptr;
    int TopCell = 7;
    int LeftCell = 8;
    int RightCell = 3;
    QDate DataLucru;
    QDate DataDeTransmis;
};

// Point columns of the sheet: LeftCell .. UltimaColoanaPunct (none when the sheet
// has no grid or no point column).
int UltimaColoanaPunct(const VedereDesfasurator &v);
int NrPuncte(const VedereDesfasurator &v);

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

// Builds every slip in `g` (mode 1 filled from the sheet, mode 2 four blank ones):
// columns, font (report slot 4), row height, the texts and the lines. Returns the
// number of slips.
int CreeazaFluturasi(::Grid &g, const VedereDesfasurator &v, int mod, int randuriFluturasi = RanduriFluturasi);
// The texts of one slip whose pair starts below row `t`, in columns q+1..q+3, from
// sheet row `r` (r <= 0: a blank slip).
void ScrieFluturas(::Grid &g, const VedereDesfasurator &v, int t, int q, int r);
// The thin lines of one slip over rows r1..r2 and columns c1..c2.
void ChenarFluturas(::Grid &g, int r1, int c1, int r2, int c2);

// --- Delivery notes -------------------------------------------------------------------

// The firm's header of the notes: the first row of DateFirma (all empty when none).
struct FirmaNota {
    QString Denumire;
    QString Oras;
    QString CodFiscal;
};
FirmaNota CitesteFirma(BazaDate &bd);

// Publication rows of the sheet: rows from TopCell whose column 1 holds a whole
// number other than 0.
int NrRanduriPublicatii(const VedereDesfasurator &v);

// The sheet grid's column whose row 1 holds `punct` as a whole number, scanning from
// column 1 left to right; 0 when none.
int ColoanaPunct(const ::Grid &foaie, qint64 punct);

// Empties `g` to its fixed row and lays out the 14 columns of the notes with their
// font (report slot 3) and row height.
void FormateazaNote(::Grid &g);

// Appends one point's note (both copies) below the grid's last row; its first row is
// `p` + 1. `denPunct` is the point's name (empty when the point is missing).
void ScrieNotaLivrare(::Grid &g, const VedereDesfasurator &v, int p, const FirmaNota &firma, qint64 punct,
                      const QString &denPunct, const QDate &dataNote);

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

// Rebuilds `g` with the note of the point and, when the sheet has fewer publication
// rows than `nrRandNLivrare` (0 or less: 40), the note of the next point from row
// nrRandNLivrare + 13. Returns DouaNote: true when the sheet was short enough for two
// notes on a page, whether or not a next point was there to fill the second place.
bool CreeazaNoteLivrare(::Grid &g, const VedereDesfasurator &v, const DateNote &date, const QDate &dataNote,
                        int nrRandNLivrare);

// --- Printing --------------------------------------------------------------------------

// Page setup: A4, portrait or landscape, margins (cm) for slips left 1.5, right 0,
// top 2, bottom 0, header 0, footer 0; for notes left 2, right 0.2, top 0.5, bottom
// 0.5, header 0, footer 0; notes print both copies on the sheet's width (scaled).
void SetarePagina(::Grid &g, bool note, bool portret);

// A page number or list position typed by the user: a whole number from 1 to 255 (its
// leading numeric part read); anything else (0, empty, text, a fraction, out of range)
// gives none.
std::optional<int> NumarTastat(const QString &raspuns);

} // namespace Fluturasi
