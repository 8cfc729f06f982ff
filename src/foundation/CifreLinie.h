#pragma once
// The figures of one document line, the one rule every document, list and statement
// uses, so that one delivery (or return, or receipt line) is worth the same to the cent
// on the delivery note, the day's invoice, the saved invoice, the return documents, the
// goods-received note, the monthly sheets and the statements.
//
// A line of Q copies at the stored price Pret (VAT included), VAT rate R and
// commission C percent:
//   value       = Q x Pret, rounded once to the cent (half to even)
//   VAT         = value x R / (100 + R), rounded once to the cent
//   base        = value - VAT                       (exact: no rounding of its own)
//   commission  = value x C / 100, rounded once to the cent
//     its VAT   = commission x R / (100 + R), rounded once; its base the difference
//   to pay      = value - commission                (and its base and VAT likewise)
// A unit price without VAT, where a document prints one, is base / Q shown to four
// decimals; the row's base stays the line's base, never that price multiplied back.
// A document's totals are the sums of its rows' figures, its VAT per rate the sum of
// that rate's rows.
//
// An empty VAT rate is 0 (foundation/CotaTVA.h reads it); a rate of -100 or below has
// no value without VAT: its VAT is 0.
#include "foundation/Currency.h"

#include <QString>

namespace CifreLinie {

struct Cifre {
    Currency Valoare;       // with VAT
    Currency Tva;
    Currency Baza;          // without VAT
    Currency Comision;      // with VAT
    Currency ComisionTva;
    Currency ComisionBaza;
    Currency DePlata;       // value - commission, with VAT
    Currency DePlataTva;    // VAT - commission's VAT
    Currency DePlataBaza;   // base - commission's base

    Cifre &operator+=(const Cifre &o);
};

// An amount rounded to the cent, half to even.
Currency LaBan(Currency suma);
// Q x Pret rounded once to the cent.
Currency Valoare(qint64 cantitate, Currency pret);
// The VAT inside a value with VAT at `cota` percent, rounded once to the cent.
Currency TvaDinValoare(Currency valoare, qint32 cota);
// `procent` percent of `suma`, rounded once to the cent (the percent is read to four
// decimals: 12.5, 22.5).
Currency ProcentLaBan(Currency suma, double procent);

// Every figure of a line from its value with VAT (already at the cent).
Cifre DinValoare(Currency valoare, qint32 cota, double comision = 0);
// Every figure of a line of `cantitate` copies at `pret`.
Cifre Linie(qint64 cantitate, Currency pret, qint32 cota, double comision = 0);

// An amount per copy to four decimals (0 for no copies): a unit price without VAT as a
// document prints it is the line's base / Q.
Currency PeBucata(Currency suma, qint64 cantitate);

// A stored unit price as paper and screens show it: its stored decimals, at least two
// and at most four ("2.50", "10.3333", "0.104", "4999.99"); "." as the point.
QString TextPret(Currency pret);

} // namespace CifreLinie
