#pragma once
// Document kinds (TipActe) and their number ranges (PlajaNrActe), shared by every
// document the program numbers: the goods-received note, the delivery notes of the
// distribution sheets and the client and return invoices.
//
// Rules kept here, for all of them:
//   - a kind's open range is its PlajaNrActe row with Inchis false; where one row is
//     used it is the first in stored order (rowid), so the choice is stable;
//   - NrCurent is the next number to give; taking a number stores NrCurent + 1 in that
//     row and changes nothing else. Numbers are never given back;
//   - taking a number happens inside the caller's transaction (Tranzactie): a save
//     that does not commit takes no number;
//   - kinds are listed in key order.
//
// Nothing here shows a message: the checks return their texts and the window shows
// them, in the order given.
#include "foundation/BazaDate.h"

#include <optional>
#include <vector>

namespace PlajaNrActe {

// Groups of kinds (TipActe.Legat).
namespace Grup {
constexpr int Avize = 1;        // delivery notes made by distribution sheets
constexpr int Retur = 2;        // return documents
constexpr int NIR = 3;          // the goods-received note itself
constexpr int ActeFurnizor = 4; // the supplier's own documents on a goods-received note
}
// Kinds addressed by their fixed key.
constexpr qint32 FacturaClienti = 1;
constexpr qint32 FacturaRetur = 2;

struct TipAct {
    qint32 TipActID = 0;
    QString Denumire;
};

// The kinds of a group, in key order.
std::vector<TipAct> TipuriGrup(BazaDate &bd, int legat);
// The first kind of a group; nullopt when the group has none.
std::optional<TipAct> PrimulTip(BazaDate &bd, int legat);
// The name of a kind; empty when it is missing or has none.
QString DenumireTip(BazaDate &bd, qint32 tipActID);
// TipActe.Tip of a kind (1 no deductible VAT, 2 deductible VAT on the goods-received
// note); nullopt when the kind or its value is missing.
std::optional<int> TipDeducere(BazaDate &bd, qint32 tipActID);

struct Sablon {
    bool Gasit = false;  // false when no row matched
    int Tiparire = 0;    // 1 raw text, 2 page printer; 0 when not set
    QString DenFisier;   // appended as it is to the database folder; empty = none
};
// The text template of a kind.
Sablon SablonTip(BazaDate &bd, qint32 tipActID);
// The return-act template of a form kind (2 "Aviz de retur", 3 "Formular de retur")
// and a point kind; the first such row in key order.
Sablon SablonRetur(BazaDate &bd, int tipMeniu, int tipPunctID);

struct Plaja {
    qint64 Rand = 0;                 // rowid of the range
    qint32 TipActID = 0;
    QString Serie;
    qint64 NrStart = 0;
    std::optional<qint64> NrCurent;  // nullopt when empty
    std::optional<qint64> NrStop;    // nullopt when empty: a range without an end
};
// The open ranges of a kind, in stored order.
std::vector<Plaja> PlajeDeschise(BazaDate &bd, qint32 tipActID);

// Outcome of a check before numbering: Ok false stops the document (Eroare says
// why); the warnings never stop anything and are shown first.
struct Verificare {
    bool Ok = false;
    QString Eroare;
    QStringList Avertismente;
    qint32 TipActID = 0;      // goods-received note: the kind checked
    QString Denumire;
    qint64 NrCurent = 0;      // goods-received note: the number the note will take
};

// The goods-received note: the first kind of group 3 must have exactly one open range
// whose NrCurent is filled and not below NrStart; fewer than 5001 numbers left before
// NrStop give a warning (an empty NrStop has no end: no warning). Without a kind of group 3 the no-range message names an
// empty kind.
Verificare VerificaNIR(BazaDate &bd);

// The distribution sheet, before its save: every kind of group 1 in key order, the
// same rules with the sheet's wording; the first kind that fails ends the check
// (warnings of the kinds before it are kept).
Verificare VerificaAvize(BazaDate &bd);

// Takes the next number of a kind inside the caller's transaction: the first open
// range's NrCurent, stored back as NrCurent + 1. Throws DbEroare 3021 when the kind
// has no open range or its NrCurent is empty.
qint64 IaNumar(BazaDate &bd, qint32 tipActID);

// --- Invoices (kind 1 client invoice, 2 return invoice) -------------------------------

struct OfertaFactura {
    enum class Stare { Ok, FaraPlaja, FaraNrCurent, PutineNumere };
    Stare Stare = Stare::FaraPlaja;
    QString Mesaj;        // empty when Ok; otherwise the text with the support line
    bool GolesteCasete = false; // the series and number boxes are emptied
    QString Serie;        // Ok: the series to offer
    qint64 Numar = 0;     // Ok: the number to offer
};
// What the invoice window offers once the documents to invoice are chosen: the first
// open range's series and NrCurent, unless there is no range, NrCurent is empty or
// fewer than 100 numbers are left before NrStop (an empty NrStop has no such limit).
OfertaFactura OferaNumarFactura(BazaDate &bd, qint32 tipActID);

// The invoice save's last step, inside its transaction: when the number typed in the
// number box (a whole number, blanks around ignored) equals the first open range's
// NrCurent, the range advances and the result is true; otherwise (another number, an
// empty or non-numeric box, an empty NrCurent, no open range) `mesaj` receives the
// mismatch text and the caller rolls back.
bool IaNumarFactura(BazaDate &bd, qint32 tipActID, const QString &numarCaseta, QString *mesaj = nullptr);

// The largest number a range gives: the widest number box of a document (the
// goods-received note's, 10 digits) shows it whole. A range whose NrCurent is past it
// gives no number (the checks refuse it with MesajPesteMaxim, IaNumar throws, the
// invoice offers nothing), so a counter never runs on past the box, nor wraps.
constexpr qint64 NumarMaxim = 9'999'999'999;

// The texts, for the windows and their tests.
QString MesajPesteMaxim(const QString &denumire);
QString MesajFaraPlajaNIR(const QString &denumire);
QString MesajFaraPlajaAvize(const QString &denumire);
QString MesajSubStart(const QString &denumire);
QString MesajAvertisment(qint64 ramase, const QString &denumire);
QString MesajNepotrivireFactura();

} // namespace PlajaNrActe
