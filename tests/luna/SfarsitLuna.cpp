// The month's end (see SfarsitLuna.h).
#include "SfarsitLuna.h"

namespace SfarsitLuna {

void Ruleaza(Luna &) {}

void Verifica(Luna &) {}

} // namespace SfarsitLuna
