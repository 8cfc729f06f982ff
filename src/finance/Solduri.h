#pragma once
// Saved month-end balances: Solduri (points of sale and clients, by PunctID) and
// SoldFurnizori (suppliers, by FurnizorID), one row per partner and month, the month
// keyed by its first day. The balance saved for month M opens month M + 1.
#include "foundation/Currency.h"

#include <QDate>
#include <QString>

class BazaDate;
class Grid;

namespace Solduri {

enum class Fel { Punct, Furnizor };

// The opening balance of `luna` (any day of it) for one partner: the balance saved for
// the month before; else, when only older months were saved, the latest of them after
// the message "Salvati mai intai soldurile din luna trecuta"; else the partner's initial
// balance (PuncteLucru.Sold, Furnizori.Sold). Null, or no partner row, gives 0.
// Database errors reach the caller as DbEroare.
Currency CitesteSoldInitial(BazaDate &bd, Fel fel, qint64 cheie, const QDate &luna);

// "Salveaza soldul" of a monthly summary of kind `tipRaport` (3 points of sale, 4
// clients: Solduri; 5 suppliers: SoldFurnizori; any other kind saves nothing): every
// grid row with a key in column 1 (rows without one, or with key 0, are passed over)
// stores the amount of its "Sold final" cell, column 10 (blank: 0), under the first day
// of `luna`, replacing what that month held for the partner. All rows in one
// transaction: an error (the database's, or a "Sold final" that is not an amount)
// writes nothing and is shown as its number, description and source. Returns true
// when the rows were written (also when there were none). Partners whose row of that
// month is closed (Inchis 1, the closing of dates) are never rewritten silently: the
// question IntrebareSoldInchis first (Yes/No, No the default); No writes nothing and
// returns false; Yes rewrites them, the rows staying closed. No message on success.
bool SalveazaSolduri(BazaDate &bd, int tipRaport, const QDate &luna, const Grid &g);
// "Soldurile lunii Noiembrie 2006 sunt inchise (2 parteneri). Le rescrieti?"
QString IntrebareSoldInchis(const QDate &luna, int parteneri);

// The grid columns the save reads.
constexpr int ColoanaCheie = 1;
constexpr int ColoanaSoldFinal = 10;

} // namespace Solduri
