#pragma once
// The goods and returns of one partner over a span of days (a month, for the monthly
// sheet and the monthly summaries), each line priced once, by one query per partner:
//
//   - a point's delivery line (PunctPublicatie): by the delivery-line price of every
//     delivery document (SqlPretLivrare, documents/PretLivrare.h);
//   - a point's return line (ReturIesiri): by the delivery line of its last link, as
//     every return document prices it (SqlLinieLivrareRetur, returns/ValoareRetur.h);
//     a line without a link by its issue's latest receipt line up to its DataCerere;
//   - a supplier's receipt line (DetaliiPublicatie): its own Pret;
//   - a return to a supplier of the older scheme (ReturIntrari): by its issue's latest
//     receipt line from that supplier up to its DataCerere, else from any supplier up
//     to that day;
//   - copies sent back to a supplier from the returns window: the CantitateReturSuma of
//     a returned receipt line (Returnat), on its DataRetur, at its own Pret less its
//     Comision, as the receipt line itself is valued.
//
// A line that finds no price is left out. So the sheet of a month and the statement of
// the same month value every line alike, and an issue received twice counts once.
#include "foundation/Currency.h"

#include <QDate>
#include <vector>

class BazaDate;

namespace PretLunar {

struct Linie {
    QDate Data;          // the delivery, receipt or return day
    qint64 Cantitate = 0;
    Currency Pret;       // per copy
    double Comision = 0; // percent; Null reads 0
};

// Copies times price rounded once to the cent (half to even), less, when `cuComision`,
// the commission on that value rounded once to the cent (foundation/CifreLinie.h): the
// line's figure on its delivery note, return note, invoice and goods-received note.
Currency Valoare(const Linie &l, bool cuComision);
// The sum of the lines' values.
Currency Suma(const std::vector<Linie> &linii, bool cuComision);

// Lines dated on or after `de` and before `panaLa`, in date order.
std::vector<Linie> MarfaPunct(BazaDate &bd, qint64 punctID, const QDate &de, const QDate &panaLa);
std::vector<Linie> ReturPunct(BazaDate &bd, qint64 punctID, const QDate &de, const QDate &panaLa);
std::vector<Linie> MarfaFurnizor(BazaDate &bd, qint64 furnizorID, const QDate &de, const QDate &panaLa);
std::vector<Linie> ReturFurnizor(BazaDate &bd, qint64 furnizorID, const QDate &de, const QDate &panaLa);

} // namespace PretLunar
