#pragma once
// One day of collections (Incasari, one row per point and day) or payments (Plati,
// one row per supplier and day), as the daily window's grid holds it.
//
// The grid: column 1 the point's or supplier's key, 4 the document number (free
// text), 5 to 7 the amounts SumaIesita, SumaCartele and PlusMinus; the data rows are
// rows 7 to the row count less 4 (an empty row, the TOTAL row and an empty row follow).
// An empty amount cell is 0; a decimal comma reads as the point. The saves take the
// rows as the window read them (finance/ZiIncasariGrid.h).
#include <QDate>
#include <QString>
#include <vector>

class BazaDate;

namespace ZiIncasari {

enum Mod : quint8 { Incasari = 1, Plati = 2 };

constexpr int PrimulRand = 7;
inline int UltimulRand(int randuri) { return randuri - 4; }

// The table and its key column for a mode (any mode but Plati is Incasari).
QString Tabel(Mod mod);
QString Cheie(Mod mod);

// A data row as typed: its grid row, the key cell, the document number and the three
// amount cells, as their texts.
struct RandZi {
    int Rand = 0;
    QString Cheie;
    QString Numar;
    QString Sume[3];
};

// Writes `rand` under day `zi`: the row of that key and day is rewritten, or added
// when there is none; every column is written, empty cells as "" and 0. False when the
// database refused the row (its number and description in `eroare` when given), the
// row's total is past the largest amount (said the same way), or an amount cell does
// not read as an amount.
bool SalveazaRand(BazaDate &bd, Mod mod, const QDate &zi, const RandZi &rand, QString *eroare = nullptr);

// Writes every data row, in order, in one transaction. A row that fails rolls the
// whole day back and gives its refusal, "Salvare randului <rand>, NEREUSITA" (and on a
// second line the engine's number and description, or the overflow's, when there is
// one: a lock held past the wait, a full disk, a total past the largest amount), for
// the window to show after the transaction: nothing of the day is written and the grid
// keeps what was typed. Salvat when every row was written (also when there are none).
struct RezultatZi {
    bool Salvat = true;
    int RandEsuat = 0;
    QString Mesaj;
};
RezultatZi SalveazaZiua(BazaDate &bd, Mod mod, const QDate &zi, const std::vector<RandZi> &randuri);

} // namespace ZiIncasari
