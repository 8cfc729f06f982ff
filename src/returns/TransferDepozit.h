#pragma once
// The depot transfer: for one request date, the copies the points returned of every
// stock entry not yet sent back to its supplier are booked, negated, on the depot's
// row of the entry (added when missing). Runs only with [Reture] Furn = 1. All of it
// in one transaction.
#include <QDate>

class BazaDate;

namespace TransferDepozit {

// The transfer for `data`, with its messages (the refusals, the errors, the closing
// message). True when it ran to its end (the dialog then closes), false when it was
// refused or failed (nothing written).
bool Transfera(BazaDate &bd, const QDate &data, int furn);

} // namespace TransferDepozit
