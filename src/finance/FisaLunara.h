#pragma once
// The monthly sheet of one point, client or supplier (frmFisa): day by day the goods,
// the money, the returns, the corrections and the running balance of one month.
//
// Goods and returns are priced by finance/PretLunar.h, each line once and net of its
// commission, so the sheet agrees with the month's statement. The running balance
// starts at 0 on the first day: the opening balance is shown apart.
#include "foundation/Currency.h"

#include <QDate>
#include <vector>

class BazaDate;

namespace FisaLunara {

struct Zi {
    bool AreMarfa = false; // a priced goods line that day (its value may be 0)
    Currency Marfa;
    bool AreRetur = false;
    Currency Retur;
    int RanduriBani = 0;   // money rows of the day; more than one is an error of the data
    Currency SumaIesita, SumaCartele, PlusMinus; // of the last money row of the day
    Currency Sold;         // running balance after the day
};

struct Fisa {
    std::vector<Zi> Zile;  // day 1 first
    Currency Marfa, SumaIesita, SumaCartele, Retur, PlusMinus, Sold;
};

// `furnizor`: the supplier `cheie` (receipts, returns to suppliers, Plati), else the
// point or client `cheie` (deliveries, its returns, Incasari). `luna`: any day of the month.
Fisa Calculeaza(BazaDate &bd, bool furnizor, qint64 cheie, const QDate &luna);

} // namespace FisaLunara
