#pragma once
// What goes with a point of sale or client when its row goes.
#include "foundation/BazaDate.h"

// The rows deleted with a point from the points list, inside the delete's
// transaction: its standing orders (foundation/StergereComenzi.h), commission and
// return-quota templates, seller assignments, commissions and templates. Its dated
// fiscal history stays: an invoice printed again later still reads the identity it
// had on its date (keys are never given again, so no later point inherits those rows).
void StergeDependentePunct(BazaDate &bd, qint64 punctID);

// A point the editor inserted and then left with Renunt: the row goes, and with it
// whatever was attached to its key meanwhile (seller assignments, fiscal history),
// in one transaction, so that nothing is left under its key (which stays used: the
// next point gets a new one, foundation/Chei.h).
void StergePunctNou(BazaDate &bd, qint64 punctID);
