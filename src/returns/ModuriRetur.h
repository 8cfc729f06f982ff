#pragma once
// What the returns window (returns/frmRetur.h) shares with the code of its modes:
// the window's state, the six sums of the supplier modes with the four total rows
// they give, and the registry through which each mode hands the window its row
// loader, its save and its after-edit.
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
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class Grid;
class frmRetur;

// The modes of the returns window (frmRetur::Creare).
namespace ModRetur {
constexpr quint8 Creare = 1;             // create a return request
constexpr quint8 Operare = 2;            // record one point's actual return
constexpr quint8 Corectare = 3;          // correct a created request
constexpr quint8 GenerareFurnizor = 11;  // generate the return to one supplier
constexpr quint8 VizualizareFurnizor = 12; // view and correct the return sent to one supplier
}

// The six sums of the supplier modes, all 0 at the start of each load.
struct SumeRetur {
    Currency Valoare;      // the rows' values without VAT
    Currency TVA;          // the rows' VAT amounts
    Currency Comision;     // the commissions on the value without VAT
    Currency ComisionTVA;  // the commissions on the VAT amount
    Currency Intrate;      // shown under "Intrate" in the third total row
    Currency Returnate;    // shown under column 6 in the third total row
};

// The four total rows of modes 11 and 12, each as the texts of columns 0..11 (the
// columns not named stay empty): "TOTAL", "COMISION", "TOTAL" and "TOTAL DE PLATA: "
// in column 3, the plain texts of the sums ("." as the decimal point, no trailing
// zeros; the commissions taken off with a minus) and FormatSuma of their sums and
// differences, each rounded half to even to two decimals first. A zero amount reads
// "0.00", never "0" or "-0".
using RandTotalRetur = std::array<QString, 12>;
std::array<RandTotalRetur, 4> RanduriTotalRetur(const SumeRetur &s);

// The window's state, which the loaders and saves read and write. frmRetur is one.
struct StareRetur {
    quint8 Creare = 0;       // the mode, read once when the window loads
    qint32 PunctID = 0;      // the point (modes 1..3) or supplier (11, 12) loaded for
    QDate DataLucru;         // the date the grid was last loaded for
    bool Salvat = true;      // nothing changed since the last load or save
    bool Incarcat = false;   // the load step has ended and the window is open
    bool FaraDate = true;    // the last load found no rows
    quint8 GrupPunct = 0;    // mode 2: 1 points of sale (kinds 1, 2, 4), 2 clients (3, 5, 6), 0 other
    SumeRetur Sume;
};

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
