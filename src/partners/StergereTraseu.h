#pragma once
// Deleting a route: the refusals and the delete, for the routes list and for the
// route buttons of the point and driver editors.
#include "foundation/BazaDate.h"

// Why a route cannot be deleted, in the order the checks run: points of sale or
// clients on it, drivers on it, distribution sheets made for it (the main window
// lists a sheet only with its route's name, so those sheets would vanish from it).
enum class RefuzTraseu { Niciunul, Puncte, Soferi, Desfasuratoare };
RefuzTraseu RefuzStergereTraseu(BazaDate &bd, qint64 traseuID);

// Deletes the route's row (checks nothing: see RefuzStergereTraseu).
void StergeTraseu(BazaDate &bd, const QVariant &traseuID);
