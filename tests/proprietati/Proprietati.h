#pragma once
// Random sequences of a distributor's operations, driven through the windows' own
// classes and rules as a clerk drives them, with the stored rows checked after every
// step (ProprietatiTest.cpp).
//
// The fixture: one route, a point of its own (PL1, kind 1) and an invoiced client
// (CF2, kind 3, no commission), the depot, one supplier, two weeklies received on "Reviste"
// receipts, standing orders for both, the number ranges of the month test.
#include "foundation/BazaDate.h"

namespace Proprietati {

constexpr int Traseu = 1;
constexpr int PunctChiosc = 1;
constexpr int ClientAlfa = 2;
constexpr int Depozit = 3; // kind 2: no sheet column; the supplier returns need one
constexpr int Furnizor = 1;
constexpr int PubSaptamana = 1;
constexpr int PubRevista = 2;
constexpr int TipReviste = 2;

int ComandaInitiala(int punct, int publicatie);
void ScrieFixtura(BazaDate &bd);

} // namespace Proprietati
