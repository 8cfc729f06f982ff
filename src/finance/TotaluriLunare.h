#pragma once
// The monthly summaries (frmTotal): which partners each of the five kinds lists, the
// seven amounts of a partner's row, the closing balance and the totals.
//
//   kind 1  collections summary  every point and client         money total
//   kind 2  payments summary     every supplier but supplier 0  money total
//   kind 3  points of sale       points of kinds 1, 2, 4        closing balance, full price
//   kind 4  clients              clients of kinds 3, 5, 6       closing balance, net of commission
//   kind 5  suppliers            every supplier, 0 included     closing balance
//
// Goods and returns are priced by finance/PretLunar.h, so a statement and the monthly
// sheet of the same partner and month agree line for line. Nothing is written.
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class BazaDate;

namespace TotaluriLunare {

// The seven amounts of a row, in column order (grid columns 4 to 10).
enum Suma { SoldInitial, Marfa, SumaIesita, SumaCartele, Retur, PlusMinus, Final, NrSume };
using Sume = std::array<Currency, NrSume>;

struct RandPartener {
    qint64 Cheie = 0;
    QString Nume;
    QString Vanzator; // the point's current seller, or the supplier's delegate
    Sume Valori{};
};

// Suppliers (kinds 2 and 5) rather than points and clients.
bool EsteFurnizor(int tip);
// The partner query of a kind, in its order (Sters plays no part).
QString InterogareParteneri(int tip);

// A point's current seller: the empty text without one, "Mai multi" with two or more.
QString VanzatorCurent(BazaDate &bd, qint64 punctID);

// The opening balance of a partner for the month starting `luna` (the saved
// month-end balances); called once per partner row, in row order.
using SoldInitialFn = std::function<Currency(bool furnizor, qint64 cheie, const QDate &luna)>;

// The closing balance, or in kinds 1 and 2 the money total (the corrections stay out).
Currency SumaFinala(int tip, const Sume &s);

// One row per partner of the kind for the month [de, panaLa).
std::vector<RandPartener> Randuri(BazaDate &bd, int tip, const QDate &de, const QDate &panaLa,
                                  const SoldInitialFn &soldInitial);
// The seven totals, each summed unrounded.
Sume Totaluri(const std::vector<RandPartener> &randuri);

// The ten tab-separated fields of a partner row (grid columns 1 to 10); an amount
// that is exactly 0 is the empty text. `text` gives an amount's text.
QString CampuriRand(const RandPartener &r, const std::function<QString(const Currency &)> &text);

} // namespace TotaluriLunare
