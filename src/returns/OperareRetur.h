#pragma once
// Operating a point's return (mode 2 of the returns window): the return lines a
// request asked of one point on its date, what the point actually sent back, and
// their save. The lines are selected by the request date and the point (never by the
// request key); an issue is matched with bound values, Nr2 exactly, a Null Nr2 read as
// the empty text.
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"
#include "returns/RezultatRetur.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace OperareRetur {

// Mode-2 columns (11 columns, 0..10); data rows from row 7, the total row last.
namespace Coloana {
constexpr int Cheie = 1;      // PublicatieID; its tag the line's ReturID
constexpr int NrCrt = 2;
constexpr int Publicatie = 3; // DenumireRetur
constexpr int Numar = 4;      // TextNumar of Nr, Nr2
constexpr int Intrate = 5;    // copies delivered to the point (all dates); empty when none; its tag the
                              // most the line may return (EditareRetur::LimitaCantitate)
constexpr int Retur = 6;      // copies returned; empty when 0
constexpr int Pret = 7;       // receipt price, two decimals; its tag the price as stored
constexpr int Valoare = 8;    // price x returned, two decimals; empty when 0
constexpr int DataIntrarii = 9; // receipt date "dd-MM-yyyy"
}

// One return line of the point and date, with what the grid shows of it.
struct LinieOperare {
    qint64 ReturID = 0;
    qint32 PublicatieID = 0;
    QString Nume;                    // DenumireRetur
    qint32 Nr = 0;
    QString Nr2;                     // '' for a Null
    std::optional<qint64> Intrate;   // sum of the point's delivered copies; none without lines
    qint64 Luate = 0;                // copies the point's other return lines of the issue hold
    qint32 CantitateRetur = 0;
    std::optional<Currency> Pret;    // the line's price (PretLinieRetur); without a link with a delivery
                                     // line, the first receipt line (by key) of the issue; none without one
    QDate DataIntrare;               // the date of the first receipt line (by key)
    qint64 Minim = 0;                // what of the line already went back to a supplier
                                     // (CopiiRetur::MinimLinie): the least it may hold
    bool Facturata = false;          // on a return document already in a return invoice

    // The most the line may return: what the point received less what its other
    // return lines of the issue hold, never below 0.
    qint64 Limita() const;

    Currency Valoare() const; // Pret x CantitateRetur rounded once to the cent, as its return note (0 without a price)
    // Columns 1 .. 10 of the row numbered `nrCrt`, tab-separated, for Grid::AdaugaRand.
    QString TextRand(int nrCrt) const;
};

// The point's return lines of the request date, by publication name, then issue
// number (then key).
std::vector<LinieOperare> LiniiPunct(BazaDate &bd, qint32 punctID, const QDate &dataCerere);

// The window's side puts the lines in its grid (returns/ReturGrid.h, IncarcaRanduriOperare).

// The figures after an edit of a line row (returns/ReturGrid.h: Recalculeaza): a row's
// value is its stored price (the column-7 tag; none reads 0) times the copies of
// column 6; the total row holds the rows' copies and the sum of their values.
struct RandValoare {
    QString TagPret;
    qint64 Cantitate = 0;
};
Currency ValoareRand(const RandValoare &r);
struct TotalOperare {
    qint64 Cantitate = 0;
    Currency Valoare;
};
TotalOperare Totaluri(const std::vector<RandValoare> &randuri);

// The most return line `returID` may hold: its point's delivered copies of the issue
// less what the point's other return lines of the issue hold (operated or pending).
struct LimitaRetur {
    qint64 Intrate = 0; // the point's delivered copies of the issue
    qint64 Luate = 0;   // what its other return lines of the issue hold
    qint64 Limita() const; // Intrate - Luate, never below 0
};
LimitaRetur LimitaLinie(BazaDate &bd, qint64 returID);

// A row of the point's return as the clerk left it: the key of column 1 (0: no line),
// the line (its tag), the copies typed in column 6 (0 when empty), and the names the
// messages give (columns 3 and 4).
struct RandOperat {
    qint64 Cheie = 0;
    qint64 ReturID = 0;
    qint64 Cantitate = 0;
    QString Publicatie;
    QString Numar;
};

// The save of the point's return (the window refuses it without a document type
// first, returns/ReturGrid.h): in one transaction, every row with a key: its line gets
// CantitateRetur, Returnat 1 and DataRetur `dataCerere`; a line gone meanwhile gets its
// message and is passed over. A quantity above the line's `LimitaLinie` is refused
// with the grid's message ("ATENTIE: Cantitate depasita" ...) and nothing is written;
// so is one below what of the line already went back to a supplier
// (CopiiRetur::MesajSubTrimis), and a change of a line on an invoiced return document
// (CopiiRetur::MesajLinieFacturata), which is otherwise left as it is; those three
// with OK and the critical icon. Salvat only after the commit; a database error rolls
// back and tells number, CR LF, description, CR LF, source. The messages come back
// in order, shown once the transaction is over.
RezultatRetur SalveazaOperare(BazaDate &bd, const QDate &dataCerere, const std::vector<RandOperat> &randuri);

} // namespace OperareRetur
