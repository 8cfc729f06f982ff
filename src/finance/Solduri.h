#pragma once
// Saved month-end balances: Solduri (points of sale and clients, by PunctID) and
// SoldFurnizori (suppliers, by FurnizorID), one row per partner and month, the month
// keyed by its first day. The balance saved for month M opens month M + 1.
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace Solduri {

enum class Fel { Punct, Furnizor };

// The opening balance of `luna` (any day of it) for one partner: the balance saved for
// the month before; else, when only older months were saved, the latest of them after
// the message "Salvati mai intai soldurile din luna trecuta" (added to `mesaje`, for
// the window to show with OK); else the partner's initial balance (PuncteLucru.Sold,
// Furnizori.Sold). Null, or no partner row, gives 0. Database errors reach the caller
// as DbEroare.
Currency CitesteSoldInitial(BazaDate &bd, Fel fel, qint64 cheie, const QDate &luna, QStringList &mesaje);

// A row of a monthly summary as the grid shows it: its place, the key of column 1 and
// the "Sold final" of column 10 (finance/SolduriGrid.h reads them).
struct RandSold {
    int Rand = 0;
    QString Cheie;
    QString SoldFinal;
};
// The outcome of a save: Salvat when the rows were written; the error that left
// everything unwritten (the window shows its number, description and source).
struct RezultatSolduri {
    bool Salvat = false;
    std::optional<DbEroare> Eroare;
};

// "Salveaza soldul" of a monthly summary of kind `tipRaport` (3 points of sale, 4
// clients: Solduri; 5 suppliers: SoldFurnizori; any other kind saves nothing): every
// row with a key (rows without one, or with key 0, are passed over) stores the amount
// of its "Sold final" (blank: 0) under the first day of `luna`, replacing what that
// month held for the partner. All rows in one transaction: an error (the database's,
// or a "Sold final" that is not an amount) writes nothing and comes back. Salvat when
// the rows were written (also when there were none). Partners whose row of that month
// is closed (Inchis 1, the closing of dates) are never rewritten silently: `intreaba`
// is asked IntrebareSoldInchis first (Yes/No, No the default), before the transaction
// begins; false (No) writes nothing; true rewrites them, the rows staying closed.
RezultatSolduri SalveazaSolduri(BazaDate &bd, int tipRaport, const QDate &luna, const std::vector<RandSold> &randuri,
                                const std::function<bool(const QString &)> &intreaba);
// "Soldurile lunii Noiembrie 2006 sunt inchise (2 parteneri). Le rescrieti?"
QString IntrebareSoldInchis(const QDate &luna, int parteneri);

// The grid columns the window reads for the save.
constexpr int ColoanaCheie = 1;
constexpr int ColoanaSoldFinal = 10;

} // namespace Solduri
