#pragma once
// The company data (DateFirma): its first row, whose columns are addressed by
// position, as the company data editor shows them.
#include "foundation/BazaDate.h"

#include <vector>

// A box the clerk changed: the column's position (0 the first) and its text.
struct SchimbareFirma {
    int Pozitie = 0;
    QString Text;
};

struct SalvareFirma {
    bool Scris = false;  // something was written
    QVariant Denumire;   // the company's name as stored after the write (Null: none)
};

// Writes the changed columns into the first row of DateFirma, or a new row when the
// table has none, in one transaction; an empty text is stored empty, never Null.
// Nothing is written for no change. A position past the table's columns is an error
// (ErrBd::ItemNotFound) and nothing is written.
SalvareFirma SalveazaDateFirma(BazaDate &bd, const std::vector<SchimbareFirma> &schimbari);
