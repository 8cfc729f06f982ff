#pragma once
// The sheet's grid and its description (distribution/SalvareDesfasurator.h): what the
// window reads from its grid for the checks and the save, and puts back on it after
// them. The rules themselves take the description only.
#include "distribution/SalvareDesfasurator.h"

#include <vector>

class Grid;

namespace Desfasurator {

// Read from a grid laid out as the sheet's: the whole sheet, one data row, the points.
// The tag of a row's issue cell is the issue as loaded or last saved (NrIncarcat).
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
