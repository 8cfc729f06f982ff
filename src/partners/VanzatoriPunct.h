#pragma once
// The sellers assigned to a point (VanzPL), as the point editor and its seller
// dialog write them: each write stands alone, at once (the editor's Renunt does not
// bring it back).
#include "foundation/BazaDate.h"

#include <QDate>

// Writes one assignment: a new VanzPLID (foundation/Chei.h),
// DataStop empty, DataStart `start` (none when invalid). Returns the new key, 0 when
// no 16-bit key is left.
qint64 AsigneazaVanzator(BazaDate &bd, qint64 vanzID, qint64 punctID, const QDate &start, bool aviz);

// Removes assignment `vanzPLID`.
void EliminaVanzator(BazaDate &bd, qint64 vanzPLID);
