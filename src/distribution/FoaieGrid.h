#pragma once
// The sheet's grid and its description (distribution/SalvareDesfasurator.h): what the
// window reads from its grid for the checks and the save, and puts back on it after
// them. The rules themselves take the description only.
#include "distribution/RandDesfasurator.h"
#include "distribution/SalvareDesfasurator.h"

#include <vector>

class Grid;

namespace Desfasurator {

// Point columns of a grid laid out as the sheet's: LeftCell .. LeftCell + NrPuncte - 1.
int NrPuncte(const Grid &g);
// The PunctID of each point column of the grid, in order (0 for a column without one).
std::vector<qint64> PuncteGrila(const Grid &g);
// Computes row `r` (Stoc of its "Cant", "STOC ANTERIOR" and the sum of its point
// cells, the order-total column not part of it), writes "TOTAL" and "STOC CURENT" and
// colours the latter (CuloareStoc, CuloareTextStoc).
StocRand CalculeazaStocRand(Grid &g, int r);
// The same from the figures a load has just put in the row (R, A and D as
// CalculeazaStocRand would read them back from its cells), without reading the cells.
StocRand ScrieStocRand(Grid &g, int r, qint64 receptionat, qint64 anterior, qint64 distribuit);

// Read from a grid laid out as the sheet's: the whole sheet, one data row, the points.
// The tag of a row's issue cell is the issue as loaded or last saved (NrIncarcat), that
// of its price cell the price (PretIncarcat); a point's caption is row 0's text.
DescriereFoaie DescriereDinGrid(const Grid &g);
RandFoaie RandDinGrid(const Grid &g, int r);
std::vector<PunctFoaie> PuncteDinGrid(const Grid &g);
// Reads the grid's rows `randuri` again (row 1: the points); a row read again counts as
// changed throughout, as a description read anew does. The grid's rows and columns
// must be those the description was read from.
void ActualizeazaDinGrid(DescriereFoaie &d, const Grid &g, const std::vector<int> &randuri);

// Writes the figures of the grid's data rows `randuri` (all of them when empty: every
// row of the description) from the description as read: received + previous -
// distributed and its colour, as CalculeazaStocRand would from the cells, without
// reading them again.
void ScrieStocuri(Grid &g, const DescriereFoaie &d, const std::vector<int> &randuri = {});

// Puts on the grid what a save gave back: its tags and texts.
void AplicaRezultat(Grid &g, const RezultatSalvare &rez);
// Shows what the checks or a save told, in order, through the dialogs' seam.
void ArataMesaje(const std::vector<MesajSalvare> &mesaje);
inline void ArataMesaje(const RezultatSalvare &rez) { ArataMesaje(rez.Mesaje); }
// The checks' question asked through the dialogs' seam (Yes/No): true for Yes.
bool IntreabaPrinDialog(const QString &intrebare);

// The checks on a grid: every data row is computed again first, so the colours shown
// are current; the question is asked and the messages shown through the dialogs' seam.
Verificat VerificaDesfasurator(BazaDate &bd, Grid &g, const QString &denumire);
// The save on a grid: its rows computed again, described, saved, the result put on the
// grid (AplicaRezultat) and its messages shown (ArataMesaje).
RezultatSalvare SalveazaDesfasurator(BazaDate &bd, Grid &g, Foaie &f);

} // namespace Desfasurator
