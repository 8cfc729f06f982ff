#pragma once
// What every reader of the return lines (ReturIesiri) shares: the name a publication
// shows in the returns, and the one price of a return line. The operate grid, the
// return notes, the return invoices and the monthly statements take both from here,
// so a line reads and costs the same on every document.
#include "documents/PretLivrare.h"
#include "foundation/BazaDate.h"
#include "foundation/PretFacturat.h"

#include <optional>

// The publication's name as the returns show it, by its kind's AfisDenRetur:
//   0 -> a blank and the name            (" Revista")
//   1 -> the kind's DenScurta and the name ("COTGazeta")
//   2 -> the kind's Denumire and the name  ("CotidieneGazeta")
// any other value, Null included, gives the empty text (the row keeps its columns).
// A Null DenScurta or Denumire counts as the empty text.
QString DenumireRetur(const QVariant &afisDenRetur, const QVariant &denScurta, const QVariant &denumireTip,
                      const QString &denPublicatie);

// The price of one return line.
struct PretRetur {
    qint64 LinieLivrareID = 0; // PunctPublicatie.ID of the delivery line the price comes from
    QDate DataLivrare;         // that delivery line's date
    PretLivrare Pret;          // its price and VAT, as every delivery document prices it
};

// THE valuation of a return line (ReturIesiri.ReturID): the delivery line named by
// the line's last RetPublic link (links in the order they were added; a link whose
// delivery line of the line's point no longer exists is passed over), priced by
// PretLinieLivrare (documents/PretLivrare.h): the receipt line of its issue and date,
// else the delivery line's own price. nullopt when the line has no link with a
// delivery line, or its issue has no receipt line at all. Reads only; several
// calls inside one transaction see its writes.
// `arhivat`: the line is an archived one (ReturIesiriArhiva): its links are read on
// the archive's side; the delivery line on either side, its own first, and the receipt
// lines with the archived ones (foundation/CuArhiva.h), so that a line is priced the
// same after the archiving as before it.
std::optional<PretRetur> PretLinieRetur(BazaDate &bd, qint64 returID, bool arhivat = false);

// The same choice as an SQL expression, for a query that prices many return lines at
// once: the rowid of the delivery line (PunctPublicatie) of the last link of the return
// line `l` (an alias of ReturIesiri), Null without one; working rows only (the rules
// that guard what is still open). Price it by SqlPretLivrare. The text is the data
// layer's (foundation/PretFacturat.h), which keeps an invoiced return's price by it.
inline QString SqlLinieLivrareRetur(const QString &l) { return PretFacturat::SqlLinieLivrareRetur(l); }

// The same choice over the lines with the archived ones alongside: `expresie` read of
// the delivery line (alias PPL: ID, PunctID, PublicatieID, Nr, Nr2, Data, Pret, TVA) of
// the last link of the return line `l` (an alias over CuArhiva::Randuri of ReturIesiri
// with ReturID, PunctID and its Arhivat), as PretLinieRetur chooses it; Null without
// one (so test a link with `expresie` 1). The monthly statements price by it.
QString SqlDinLivrareaRetur(const QString &l, const QString &expresie);
