#pragma once
// The price of a delivery line (PunctPublicatie), the one look-up every document
// of the deliveries uses: the receipt line (DetaliiPublicatie) of the line's issue
// (PublicatieID, Nr, Nr2 compared with "=", bound) and date, the first in key
// order. An issue the distribution sheet added from stock has receipt lines on
// other dates only: such a line is priced from its own Pret and TVA, which the sheet
// wrote from them. An issue without any receipt line has no price.
#include "foundation/BazaDate.h"

#include <optional>

struct PretLivrare {
    Currency Pret;           // sale price per copy, VAT included
    qint32 TVA = 0;          // VAT percent
    bool DinLinie = false;   // taken from the delivery line itself
};

// `pretLinie`, `tvaLinie`: the delivery line's own PunctPublicatie.Pret and TVA.
std::optional<PretLivrare> PretLinieLivrare(BazaDate &bd, qint32 publicatieID, qint32 nr, const QString &nr2,
                                            const QDate &data, const QVariant &pretLinie, const QVariant &tvaLinie);
