#pragma once
// Amounts and prices typed by the user.
//
// Romanian users type a decimal comma: "12,90" reads as 12.90, like "12.90". One
// separator at most; a sign may lead; blanks around are ignored. Anything else
// ("12,9,0", "1.234,56", "12 90", "abc") is not a number, and a value beyond what
// a Currency holds is refused: nothing is ever silently cut, rounded away or
// wrapped. Digits past the fourth decimal round half to even.
#include "foundation/Currency.h"

#include <QString>

namespace SumaTastata {

enum class Rezultat { Ok, Gol, NuENumar, PreaMare };

// Reads `text` into `out` (left unchanged unless Ok). An empty text gives Gol.
Rezultat Citeste(const QString &text, Currency &out);

// As Citeste, for a box the user typed into. On a refusal shows
// "Valoarea din caseta '<caseta>' nu este un numar. Va rog sa corectati!" or
// "Valoarea din caseta '<caseta>' este prea mare. Va rog sa corectati!"
// and returns false. An empty text is 0 when `golEZero`, else refused as not a number.
bool CitesteSauSpune(const QString &text, const QString &caseta, Currency &out, bool golEZero = true);
// The same without showing anything: the refusal's text (shown with OK and the
// exclamation icon), empty when `out` was read.
QString RefuzCitire(const QString &text, const QString &caseta, Currency &out, bool golEZero = true);

// A grid cell's check of a typed amount (Grid::SetVerificare): why `text` is refused,
// empty when it is empty or an amount Citeste reads with at most `zecimale` decimals
// (trailing zeros aside). "nu este un numar", "este prea mare" or "are mai mult de 2
// zecimale": "1038,455" in a money cell is refused, never kept past the cent nor rounded.
QString RefuzCelula(const QString &text, int zecimale);
// The two kinds of amount cells: money (collections, payments) to the cent, and prices,
// commissions and quotas to the four decimals an amount holds.
inline QString RefuzCelulaSuma(const QString &text) { return RefuzCelula(text, 2); }
inline QString RefuzCelulaPret(const QString &text) { return RefuzCelula(text, 4); }

// The same for a whole number (quantities, percents) between `minim` and `maxim`
// (outside: "Valoarea din caseta '<caseta>' trebuie sa fie intre <minim> si <maxim>. ..."):
// "12,0" is 12, "12,5" is not a whole number and is refused.
bool IntregSauSpune(const QString &text, const QString &caseta, qint64 minim, qint64 maxim, qint64 &out,
                    bool golEZero = true);

} // namespace SumaTastata
