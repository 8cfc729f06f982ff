#pragma once
// A receipt line that gives the price of an invoiced delivery or return keeps that
// price and its issue: a saved invoice reprints what it printed, and its figures come
// from the receipt line of each delivery line's issue and date (documents/PretLivrare.h),
// also for a return, through the delivery line of its last link (returns/ValoareRetur.h).
//
// The estimated receipt (its cells and its save) and the publications viewer's price
// correction ask here before they change a stored receipt line.
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace PretFacturat {

// An invoice as the refusals name it.
struct Factura {
    QString Serie;
    QString Numar;
    bool Retur = false;  // a return invoice
};
// "factura A 12" or "factura de retur R 3".
QString TextFactura(const Factura &f);

// The first invoice (client invoices before return invoices, each by key) with a line
// priced by the receipt line `intrariId`: a delivery line of its issue and date of which
// it is the first receipt line, or a return whose delivery line is such a line. When
// the line leaves its issue (`pleaca`: deleted or renumbered), also a delivery line of
// the issue priced from its own price only because this is the one receipt line
// (without it the line would have no price); with `editieNoua` (the publication and
// issue it is renumbered to) also a delivery line of the new issue on the line's date
// of which it would become the first receipt line. Nothing when the line is not stored
// or prices no invoice.
struct Editie {
    qint64 PublicatieID = 0;
    qint32 Nr = 0;
    QString Nr2;
    QDate Data;  // the date it moves to with its receipt; none: its own
};
std::optional<Factura> FacturaPretuita(BazaDate &bd, qint64 intrariId, bool pleaca = false,
                                       const std::optional<Editie> &editieNoua = {});

// The stored price (an empty one read as 0) and VAT rate of the receipt line
// `intrariId`; nothing when it is not stored.
struct PretStocat {
    Currency Pret;
    QVariant TVA;
};
std::optional<PretStocat> PretLinie(BazaDate &bd, qint64 intrariId);

// Why the stored receipt line `intrariId` may not take the price `pret` and the VAT
// rate `tva` in place of its own: an invoice takes its price from it. `inceput` opens
// the message ("Pretul din randul 4 nu poate fi schimbat: "). Empty when the price and
// the rate are its own, the line prices no invoice, or it is not stored.
QString MotivNereevaluare(BazaDate &bd, qint64 intrariId, const QString &inceput, const Currency &pret,
                          std::optional<qint32> tva = {});

// Deliveries to clients take their price from the stored receipt line `intrariId`:
// delivery lines of its issue and date exist and it is the only receipt line of that
// issue and date ("DEL" of the line and a new number for it are refused alike).
bool PretuiesteLivrari(BazaDate &bd, qint64 intrariId);
// That refusal's reason: "livrarile catre clienti ale acestui numar isi iau pretul din el."
extern const QString MotivLivrari;

// The end of both refusals: "<factura> isi ia pretul din el."
QString MotivFactura(const Factura &f);

} // namespace PretFacturat
