#pragma once
// The price of a delivery line (PunctPublicatie), the one look-up every document
// of the deliveries uses: the receipt line (DetaliiPublicatie) of the line's issue
// (PublicatieID, Nr, Nr2 compared with "=", bound) and date, the first in key
// order. An issue the distribution sheet added from stock has receipt lines on
// other dates only: such a line is priced from its own Pret and TVA, which the sheet
// wrote from them. An issue without any receipt line has no price.
#include "foundation/BazaDate.h"
#include "foundation/CotaTVA.h"

#include <optional>

struct PretLivrare {
    Currency Pret;           // sale price per copy, VAT included
    qint32 TVA = 0;          // VAT percent
    bool DinLinie = false;   // taken from the delivery line itself
};

// `pretLinie`, `tvaLinie`: the delivery line's own PunctPublicatie.Pret and TVA. The
// receipt lines are read with the archived ones alongside (foundation/CuArhiva.h): an
// archived line, or a working one of a file archived by an older build, is priced as it
// was before the archiving.
std::optional<PretLivrare> PretLinieLivrare(BazaDate &bd, qint32 publicatieID, qint32 nr, const QString &nr2,
                                            const QDate &data, const QVariant &pretLinie, const QVariant &tvaLinie);

// The VAT rate of the delivery line `pp` (as for SqlPretLivrare) as it is priced: the
// rate of the receipt line that gives its price, else (an issue added from stock) its
// own TVA, an empty rate 0 (foundation/CotaTVA.h, as PretLinieLivrare reads it). A
// line's rate is thus the same in every document of the delivery: the day's invoice
// pages by it, the saved invoice stores it. A line whose issue has no receipt line (no
// price: every document refuses it) gets the SQL expression `faraPret`.
QString SqlTVALivrare(const QString &pp, const QString &faraPret = QStringLiteral("0"));

// The same look-up as an SQL expression, for a query that prices many delivery lines
// at once: the price per copy of the row `pp` (an alias with PublicatieID, Nr, Nr2,
// Data and Pret), Null when its issue has no receipt line. A Null price read from a
// receipt or delivery line counts as 0, as above. Both forms share one text.
QString SqlPretLivrare(const QString &pp);

// A delivery line without a price is never valued at 0 in silence: every document
// refuses it with this message (the text note stops its rows at it).
inline const QString MesajPublicatiiSterse = QStringLiteral(
    "Exista publicatii in Desfasurator care au fost sterse din Antereceptie (Nota de presa). Corectati si listati din nou");
// The same message naming the issue, on a line of its own: "Publicatia Gazeta nr. 12/A".
QString MesajFaraPret(const QString &denPublicatie, const QVariant &nr, const QVariant &nr2);
