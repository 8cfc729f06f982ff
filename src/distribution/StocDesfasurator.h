#pragma once
// Issues still in stock, for "Adauga din Stoc" on the distribution sheet: every issue
// (PublicatieID, Nr, Nr2) of the receipt lines whose stock over all dates, sheets and
// receipts is not 0 (receipt lines plus the points' returns, less the delivery lines
// and the returns to suppliers, those of the older scheme and the copies marked on
// returned receipt lines), read from the stored stock (foundation/StocPublicatii.h).
#include "foundation/BazaDate.h"

#include <QString>
#include <utility>
#include <vector>

namespace Desfasurator {

struct PublicatieStoc {
    qint32 PublicatieID = 0;
    QString DenPublicatie;
    qint32 Nr = 0;
    QString Nr2;
    qint64 Stoc = 0;
    // PublicatiiInStocCuPret only: the price of the first receipt line (the
    // row SurseDinStoc takes), when there is one.
    bool ArePret = false;
    Currency Pret;
};
// In the order of name, key, Nr and Nr2.
std::vector<PublicatieStoc> PublicatiiInStoc(BazaDate &bd);
// The same list, each issue with the price of its first receipt line, in the same
// statement ("Adauga din Stoc" shows it).
std::vector<PublicatieStoc> PublicatiiInStocCuPret(BazaDate &bd);

// Whether a data row of the sheet holds an issue already is read from its grid
// (distribution/CeluleFoaieGrid.h: PeFoaie).

// The source record of an issue chosen from stock: the first of its receipt lines on any
// estimated receipt, joined with its publication and kind; false when there is none.
struct SursaRand;
bool SursaDinStoc(BazaDate &bd, const PublicatieStoc &p, SursaRand &s);
// The same for every issue of `alese` at once (one statement, whatever their number):
// the source of each, in the same order; false where there is none.
std::vector<std::pair<bool, SursaRand>> SurseDinStoc(BazaDate &bd, const std::vector<PublicatieStoc> &alese);

} // namespace Desfasurator
