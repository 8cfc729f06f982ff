#pragma once
// The depot transfer: for one request date, the copies the points returned of every
// stock entry not yet sent back to its supplier are booked, negated, on the depot's
// row of the entry (added when missing). Runs only with [Reture] Furn = 1. All of it
// in one transaction.
#include "returns/RezultatRetur.h"

#include <QDate>

class BazaDate;

namespace TransferDepozit {

// The transfer for `data`, with its messages handed back in order, each with OK (the
// refusals, the errors, the closing message), for the dialog to show once the
// transaction is over. Salvat when it ran to its end (the dialog then closes), not when
// it was refused or failed (nothing written).
RezultatRetur Transfera(BazaDate &bd, const QDate &data, int furn);

} // namespace TransferDepozit
