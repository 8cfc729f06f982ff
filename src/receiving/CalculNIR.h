#pragma once
// The amounts of one line of a printed goods-received note, and the note's totals.
//
// Two ways:
//   A. no purchase price: the purchase price is the sale price without VAT less the
//      supplier's commission; the deductible VAT depends on the supplier document's
//      kind (Tip 1 none, Tip 2 on the purchase value, any other kind none);
//   B. a purchase price: it is taken as it is, the deductible VAT is always computed,
//      and column "Com %" shows the mark-up percentage (0 when the sale value without
//      its VAT is 0).
// The sale value, its VAT and the commission are the line's figures
// (foundation/CifreLinie.h), each rounded once to the cent. Way A: the cost is the base
// less the commission's base and its deductible VAT the VAT less the commission's VAT,
// so a note of kind 2 pays the value less the commission, as the supplier's monthly
// sheet counts the line; the purchase price is the cost / quantity to four decimals
// (the cost is never that price multiplied back). Way B: the cost is quantity x
// purchase price rounded once, its VAT rounded once. The mark-up is the sale value less
// its VAT less the cost.
#include "foundation/Currency.h"

#include <optional>

struct LinieNIRIntrare {
    Currency Pret;                     // sale price per piece, VAT included
    Currency PretAchizitie;            // 0 = none given (way A)
    qint64 Cantitate = 0;
    qint64 TVA = 0;                    // percent
    std::optional<double> Comision;    // percent; nullopt when missing
    std::optional<int> TipAct;         // TipActe.Tip of the supplier document (way A)
};

struct LinieNIR {
    bool CuPretAchizitie = false;      // way B
    bool FaraComision = false;         // way A with the commission missing or 0
    Currency PretNet;                  // way A only
    Currency PretAchizitie;            // column 6
    Currency ValoareAchizitie;         // 7
    Currency TVADeductibil;            // 8
    Currency ValoareVanzare;           // 11
    Currency TVANeexigibil;            // 12
    Currency ProcentAdaos;             // 13, way B only
    Currency ValoareAdaos;             // 14
    QString TextComision;              // column 13 as shown ("20 ", "12.5 ", " ", "23.70 ")
};

LinieNIR CalculeazaLinieNIR(const LinieNIRIntrare &in);

// The totals of a note: the sums of its rows' amounts as printed (rounded half to even
// to two decimals), so that each total is the sum of the figures above it.
struct TotaluriNIR {
    Currency ValoareAchizitie, TVADeductibil, ValoareVanzare, TVANeexigibil, ValoareAdaos;
    void Adauga(const LinieNIR &l);
    // The total payable: purchase value plus deductible VAT.
    Currency DePlata() const { return ValoareAchizitie + TVADeductibil; }
};

// An amount as the note shows it: rounded half to even to two decimals, as money text.
QString TextSumaNIR(Currency suma);
