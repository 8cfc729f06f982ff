#pragma once
// What the returns window (returns/frmRetur.h) shares with the code of its modes:
// the window's state and the six sums of the supplier modes with the four total rows
// they give. The registry through which each mode hands the window its row loader,
// its save and its after-edit is the window's side: returns/ModuriReturGrid.h.
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <array>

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
