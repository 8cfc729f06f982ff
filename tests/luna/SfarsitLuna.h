#pragma once
// The end of the distributor's month, after its days have run: the returns (requested,
// operated at every point, a return invoice on the client's return documents, sent
// back to the suppliers), collections and payments on some days, the month-end
// summaries with their saved balances, the monthly sheets and the stock count, all
// through the windows (Ruleaza); then the checks that the balances and summaries agree
// with the stored rows they come from, recomputed here by the pricing rules of the
// monthly reports without calling them (Verifica).
//
// Everything it needs is read from the database the month left (the program's
// connection): the month is that of the first delivery line, the partners are those
// stored. Ruleaza keeps what the windows showed for Verifica.
struct Luna;

namespace SfarsitLuna {
void Ruleaza(Luna &);
void Verifica(Luna &);
} // namespace SfarsitLuna
