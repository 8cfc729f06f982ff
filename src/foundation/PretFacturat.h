#pragma once
// Which invoice takes its price from a receipt line, and the rule that keeps that price.
//
// A saved invoice reprints its lines at the price the price rule reads now
// (documents/PretLivrare.h): a delivery line (PunctPublicatie) takes the price and VAT
// rate of the first receipt line (DetaliiPublicatie, by key) of its issue and date,
// Nr2 compared as stored against the delivery's Nr2 with an empty one read as ''; a
// delivery of an issue received on other dates only ("from stock") its own Pret and
// TVA; an issue without receipt lines has no price. A return line takes the price of
// the delivery line of its last link (`SqlLinieLivrareRetur`). A delivery line is
// invoiced when its note (ActeIesiri) is (Facturat <> 0 or a FacturaID), or when a
// return line on an invoiced return document (ActeRetur) takes its price from it.
//
// No write of a receipt line may change the price or rate an invoiced delivery line
// reads, or leave it without one. The file keeps that rule itself: triggers on
// DetaliiPublicatie (`SqlDeclansatoare`, the same text as db/schema.sql's) abort the
// statement with `MesajDeclansator`, whoever writes (a save, a tool, the sqlite3
// shell). What they refuse:
//   - a line that prices an invoiced delivery of its date (the first line of its issue
//     and date) repriced, re-rated, moved to another issue or date, renumbered by key,
//     or deleted;
//   - the only receipt line of an issue moved to another issue or deleted while an
//     invoiced delivery of the issue (of any date, so also one from stock) needs it;
//   - a line inserted or moved onto an issue and date where it would become the first
//     line, so the price, of an invoiced delivery, unless it carries exactly the price
//     and rate that delivery reads now (no figure changes; the choice is made here and
//     in `FacturaAtinsa`): a delivery from stock reads its own, one priced by a later
//     line of the day that line's, and one without any price (its issue has no receipt
//     line) takes the line's;
//   - a line inserted or moved onto the issue and date of an archived invoiced delivery
//     (PunctPublicatieArhiva, its note still in ActeIesiri; the reprint reads the
//     receipt lines with their archived ones) where it would become the first of that
//     issue and date over the working and archived lines, whatever its price: an
//     archived delivery is never priced by a working line, so no later write of one
//     needs checking against the archive. An archived delivery counts as invoiced by
//     its note, or by any archived return line of its point linked to it on an
//     invoiced return document.
// The archiving's own deletes pass: it moves an issue's delivery lines before its
// receipt lines.
//
// The program's paths ask `FacturaAtinsa` before they write, which answers by the same
// conditions (the same SQL text, the rows bound) and names the invoice; the trigger is
// the backstop, its refusal shown as any database error.
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace PretFacturat {

// An invoice as the refusals name it.
struct Factura {
    QString Serie;
    QString Numar;
    bool Retur = false;  // a return invoice
};
// "factura A 12" or "factura de retur R 3"; a document marked invoiced whose invoice
// row is missing: "o factura".
QString TextFactura(const Factura &f);
// The end of every refusal: "<factura> isi ia pretul din el."
QString MotivFactura(const Factura &f);

// A receipt line as the price rule reads it: its key, issue, date, price and rate, as
// stored or as a write would store them (a date as a QDate or its ISO text).
struct Linie {
    qint64 IntrariID = 0;
    QVariant PublicatieID, Nr, Nr2, Data, Pret, TVA;
};
// The stored line `intrariId`; nothing when it is not stored.
std::optional<Linie> LinieStocata(BazaDate &bd, qint64 intrariId);

// The first invoice (client invoices before return invoices, each by key) whose
// printed price the write of a receipt line would change: `inainte` the line as
// stored (nothing for a new line), `dupa` as it would be written (nothing for a
// delete). The triggers' conditions exactly, read in the state the file is in now
// (inside the caller's transaction, its earlier writes seen). Nothing when the write
// may go.
std::optional<Factura> FacturaAtinsa(BazaDate &bd, const std::optional<Linie> &inainte, const std::optional<Linie> &dupa);

// Why the stored receipt line `intrariId` may not take the price `pret` and the VAT
// rate `tva` (its own when not given) in place of its own: `inceput` and the invoice
// ("Pretul din randul 4 nu poate fi schimbat: factura A 12 isi ia pretul din el.").
// Empty when it may, or when the line is not stored.
QString MotivNereevaluare(BazaDate &bd, qint64 intrariId, const QString &inceput, const Currency &pret,
                          std::optional<qint32> tva = {});

// A stored receipt line (`stocata`, as read) takes the price `pret` and the VAT rate
// `tva`, and the delivery lines of its issue and date that hold its old price and rate
// (as the price rule reads both: the sheet keeps a row per issue, price and rate) take
// them too, so that their sheet still finds them received: a note not invoiced shows
// and totals its lines at the new price. Left as they are: the delivery lines of an
// invoiced note or priced into an invoiced return (the rule above refuses the repricing
// of a line that prices them), and all of them while another receipt line of the issue
// and date holds the old price and rate (that line still gives it). Inside the caller's
// transaction, or one of its own; the invoices are not asked here (FacturaAtinsa).
// Returns the delivery lines carried.
int Repretuieste(BazaDate &bd, const Linie &stocata, const Currency &pret, qint32 tva);

// Deliveries to clients take their price from the stored receipt line `intrariId`,
// invoiced or not: it is the only receipt line of its issue and date and the issue was
// delivered on that date, or it is the only receipt line of its issue and the issue was
// delivered on any date (a delivery from stock reads its price only while its issue
// has a receipt line). Deliveries matched as the price rule matches them (an empty
// Nr2 is ''). "DEL" of such a line and a new number for it are refused alike.
bool PretuiesteLivrari(BazaDate &bd, qint64 intrariId);
// That refusal's reason: "livrarile catre clienti ale acestui numar isi iau pretul din el."
extern const QString MotivLivrari;

// ---- The price rule in SQL (documents/PretLivrare.h prices every delivery line by
// these texts). `pp` is an alias with PublicatieID, Nr, Nr2, Data (and Pret, TVA). The
// receipt lines are read with the archived ones alongside (foundation/CuArhiva.h), so a
// delivery reads the same price after "Arhivare" as before it.
// The column `coloana` of the first receipt line (by key) of the issue and date of `pp`.
QString SqlReceptiaZilei(const QString &pp, const QString &coloana);
// 1: priced by the receipt line of its date; 2: by its own Pret and TVA; Null: no price.
QString SqlFelPret(const QString &pp);
// The price per copy of `pp`, Null when its issue has no receipt line (a Null price read
// as 0); its VAT rate (foundation/CotaTVA.h), `faraPret` when it has no price.
QString SqlPretLivrare(const QString &pp);
QString SqlTVALivrare(const QString &pp, const QString &faraPret = QStringLiteral("0"));

// For a writer that moves delivery lines (their issue or date) beside receipt lines,
// which no trigger on the receipt lines sees whole: the invoiced working delivery lines
// `conditie` selects (on the alias PP, its values `legate`), each with the price and rate
// it reads now; after the writes, `FacturaSchimbata` reads them again and names the
// first invoice of a line whose price or rate changed or went (a line without a price
// that gets one changes nothing printed).
struct PretCitit {
    bool Are = false;
    double Pret = 0;
    qint64 Tva = 0;
};
using PreturiCitite = std::map<qint64, PretCitit>;  // by the delivery line's rowid
PreturiCitite PreturiFacturate(BazaDate &bd, const QString &conditie, const QVariantList &legate);
std::optional<Factura> FacturaSchimbata(BazaDate &bd, const PreturiCitite &inainte);

// The same choice of delivery line as returns/ValoareRetur.h's PretLinieRetur, as an
// SQL expression, for a query that prices many return lines at once and for the rule
// above: the rowid of the delivery line (PunctPublicatie) of the last link (RetPublic,
// in the order added) of the return line `l` (an alias of ReturIesiri) at the line's
// point, Null without one.
QString SqlLinieLivrareRetur(const QString &l);

// The refusal of the triggers (a fixed text: the engine takes no other).
extern const QString MesajDeclansator;

// The triggers that keep the rule, as (name, CREATE TRIGGER statement): before an
// insert, a delete and an update of the key, issue, date, price or rate of a receipt
// line. db/schema.sql holds the same statements.
std::vector<std::pair<QString, QString>> SqlDeclansatoare();
// True when the file holds exactly these triggers (no other of their names' kind).
bool AreDeclansatoarele(BazaDate &bd);
// What the start-up asks: a file without these triggers (or with another build's) gets
// them, and first the archive tables and indexes they read when it lacks them (the
// archiving completes an archive table's columns when it runs). Nothing on a file whose
// receipt or delivery lines lack a column the triggers name. One transaction; true
// when it changed anything.
bool Pregateste(BazaDate &bd);
// The index the triggers read the archived delivery lines by (issue and date).
extern const QString SqlIndexArhiva;

} // namespace PretFacturat
