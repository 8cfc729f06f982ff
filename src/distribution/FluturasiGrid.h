#pragma once
// The slips and delivery notes laid out in a grid (distribution/Fluturasi.h): the
// window frmFluturasi's side, reading the open sheet's grid and filling its own, so the
// window and the tests lay them out alike. The texts come from the rules.
#include "distribution/Fluturasi.h"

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

// Builds every slip in `g` (mode 1 filled from the sheet, mode 2 four blank ones):
// columns, font (report slot 4), row height, the texts and the lines. Returns the
// number of slips.
int CreeazaFluturasi(::Grid &g, const VedereDesfasurator &v, int mod, int randuriFluturasi = RanduriFluturasi);
// The texts of one slip whose pair starts below row `t`, in columns q+1..q+3, from
// sheet row `r` (r <= 0: a blank slip), as Fluturas gives them.
void ScrieFluturas(::Grid &g, const VedereDesfasurator &v, int t, int q, int r);
// The thin lines of one slip over rows r1..r2 and columns c1..c2.
void ChenarFluturas(::Grid &g, int r1, int c1, int r2, int c2);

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

// Rebuilds `g` with the note of the point and, when the sheet has fewer publication
// rows than `nrRandNLivrare` (0 or less: 40), the note of the next point from row
// nrRandNLivrare + 13. Returns DouaNote: true when the sheet was short enough for two
// notes on a page, whether or not a next point was there to fill the second place.
bool CreeazaNoteLivrare(::Grid &g, const VedereDesfasurator &v, const DateNote &date, const QDate &dataNote,
                        int nrRandNLivrare);

// Page setup: A4, portrait or landscape, margins (cm) for slips left 1.5, right 0,
// top 2, bottom 0, header 0, footer 0; for notes left 2, right 0.2, top 0.5, bottom
// 0.5, header 0, footer 0; notes print both copies on the sheet's width (scaled).
void SetarePagina(::Grid &g, bool note, bool portret);

} // namespace Fluturasi
