#pragma once
// The standing orders (table Comanda) that go with their owner or their publication.
// Master data deletes them here, beside its own row, without knowing the daily work
// that reads and writes the orders (distribution/Comanda.h).
//
// Owner keys are never 0: a client's rows carry FurnizorID 0 and a supplier's PunctID
// 0, so a delete with owner key 0 (or below) deletes nothing. Each runs on the
// connection given, inside the caller's transaction.
#include "foundation/BazaDate.h"

namespace Comanda {

// Returns how many rows went. Run before the owner's or the publication's own row is
// deleted.
int StergeCuFurnizorul(BazaDate &bd, qint64 furnizorId);
int StergeCuPunctul(BazaDate &bd, qint64 punctId);
int StergeCuPublicatia(BazaDate &bd, qint64 publicatieId);

} // namespace Comanda
