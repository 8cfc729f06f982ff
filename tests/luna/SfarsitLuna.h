#pragma once
// The month's end: returns requested, operated at the points and sent back to the
// suppliers, a return invoice, collections and payments, the month-end balances and
// summaries, the inventory count (Ruleaza); and the checks of those (Verifica).
// Runs on the month LunaTest has made (FixturaLuna.h: `Luna`).
#include "FixturaLuna.h"

namespace SfarsitLuna {
void Ruleaza(Luna &luna);
void Verifica(Luna &luna);
} // namespace SfarsitLuna
