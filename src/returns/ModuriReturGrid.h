#pragma once
// The registry through which each mode of the returns window (returns/frmRetur.h)
// hands the window its row loader, its save and its after-edit: the window's side of
// the modes (their state and sums: returns/ModuriRetur.h).
//
// A mode's code lives in files of its own and is reached only through the registry:
// the window never names it. Each mode registers its two routines in
// ModuriRetur::InregistreazaImplicite (returns/ModuriReturGrid.cpp), one line each;
// a mode without a routine loads no rows and saves nothing.
//
// The row loader (IncarcatorRanduri) gets the grid and the window's state. It runs
// once per load, after the header rows 1..6 were laid out and with the grid's
// drawing off; it appends its rows below row 6 (Grid::AdaugaRand, a tab-separated
// text whose first field goes to column 1: column 1 the PublicatieID, column 2 the
// running number from 1), sets FaraDate (true when it found no rows; the window sets
// it true before calling, so a loader that adds nothing need not touch it) and, in
// mode 12, adds its rows' amounts to Sume. It reads DataLucru and PunctID. A database
// error may be thrown as DbEroare: the window shows it and stays usable.
//
// The save (SalvareRetur) gets the window (the grid, txtDenumire, cboTipAct, the
// state). It shows its own messages and answers true only after its commit; the
// window then sets Salvat. False leaves the window as it was: "OK" does not reload
// and closing with Yes keeps the window open.
//
// The after-edit (DupaEditareRetur) gets the window and the row and column of a cell
// the user changed (typing, ticking, Delete, paste: the grid's DupaEditare), once the
// window is loaded. For column 6, the returned quantity, the window has already
// applied the quantity limit of every mode (returns/ReturGrid.h: EditareRetur::LimitaCantitate),
// so the after-edit reads the quantity left in the cell. It recalculates what it
// shows from that quantity; it writes nothing to the database. Other columns reach it
// too: an after-edit that only answers column 6 returns at once for them.
#include "returns/ModuriRetur.h"

#include <functional>

class Grid;
class frmRetur;

namespace ModuriRetur {

using IncarcatorRanduri = std::function<void(::Grid &g, StareRetur &s)>;
using SalvareRetur = std::function<bool(frmRetur &w)>;
using DupaEditareRetur = std::function<void(frmRetur &w, int rand, int col)>;

// Registers (or replaces, or with an empty function removes) a mode's routine.
void InregistreazaIncarcare(quint8 mod, IncarcatorRanduri f);
void InregistreazaSalvare(quint8 mod, SalvareRetur f);
void InregistreazaDupaEditare(quint8 mod, DupaEditareRetur f);
// The routines in force; empty when the mode has none.
IncarcatorRanduri Incarcare(quint8 mod);
SalvareRetur Salvare(quint8 mod);
DupaEditareRetur DupaEditare(quint8 mod);

// The program's own routines, one registration per mode; run once, before the first
// look-up (defined in returns/ModuriReturGrid.cpp).
void InregistreazaImplicite();

// For tests: replaces a mode's routines while it lives and puts the former ones back.
class Inlocuire {
public:
    Inlocuire(quint8 mod, IncarcatorRanduri incarcare, SalvareRetur salvare = {}, DupaEditareRetur dupaEditare = {});
    ~Inlocuire();
    Inlocuire(const Inlocuire &) = delete;
    Inlocuire &operator=(const Inlocuire &) = delete;

private:
    quint8 m_mod;
    IncarcatorRanduri m_incarcare;
    SalvareRetur m_salvare;
    DupaEditareRetur m_dupaEditare;
};

} // namespace ModuriRetur
