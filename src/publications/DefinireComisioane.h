#pragma once
// The rules of the commission template editor (frmDefComis), as plain functions: what
// its checks note over a grid's rows, how a cell reads as a number, and the save of
// the templates in one transaction.
#include "foundation/BazaDate.h"
#include "publications/SablonCote.h"

#include <vector>

namespace DefComis {

// One grid row as the checks read it.
struct RandCote {
    double Comision = 0;
    double Cota = 0;
    bool Implicit = false; // the publication's default supplier (left grid of the publication tab)
};

// What the checks note over the rows of one grid.
struct Constatari {
    bool ComisionInAfara = false;      // a commission below 0 or above 100
    bool CotaInAfara = false;          // a quota below 0 or above 100
    bool ComisionZero = false;         // a commission of 0 (also in a row whose values are both 0)
    bool CotaZero = false;
    bool ImplicitFaraComision = false; // the default supplier's commission is 0
    bool ImplicitFaraCota = false;
};
Constatari Constata(const std::vector<RandCote> &randuri);

// A cell's value: its numeric value ("12,5" and "12.5" are 12.5), 0 for an empty
// text; a text that is no number gives its leading value, 0 when it has none.
double ValoareCelula(const QString &text);

// One template to write.
struct Scriere {
    SablonCote::Proprietar Tip = SablonCote::Proprietar::Client;
    qint64 Proprietar = 0;
    qint64 PublicatieID = 0;
    double Comision = 0;
    double Cota = 0;
};
// Writes, in one transaction and in the order given, every template whose two values
// are not both 0 (the first row of the owner and publication edited, or a row
// added); the others are skipped. Returns how many were written. On an error nothing
// is written and the error goes on to the caller.
int ScrieSabloane(BazaDate &bd, const std::vector<Scriere> &scrieri);

} // namespace DefComis
