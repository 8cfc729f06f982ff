#pragma once
// The save of an estimated receipt: the checks before it, the receipt's header
// (Receptii) and one receipt line (DetaliiPublicatie) per row, all in one transaction.
//
// Plain functions over the database and a plain description of the receipt (its rows'
// typed values, as the window reads them from its grid: receiving/RandAnteReceptie.h
// names the columns), so that the window, the tests and the measurements call them
// alike. They show nothing: a question of the checks goes to the caller's `Intrebare`,
// the refusals, the notes of the save and its error come back in the result, in the
// order the window shows them.
//
// Rules kept here:
//   - a row's line key (its column-1 tag) names the line it saves; a row without one
//     gets a new line, its key taken inside the save's transaction and handed back;
//   - every row is compared with its line as stored when the save runs (whatever
//     changed since the load, in the grid or outside it: a template's quota, the line
//     itself), and only a header or line that differs is written; saved again
//     unchanged, nothing is written;
//   - a stored line sent back to its supplier or pricing deliveries to clients keeps
//     its issue number (MotivNerenumerotare); no line is written that would change the
//     price an invoice reads or leave it without one (foundation/PretFacturat.h: a line
//     pricing an invoiced delivery keeps its issue, date, price and rate, and a new or
//     moved line does not take over an invoiced delivery's price): the save is refused,
//     naming the row and the invoice, and nothing of it is written;
//   - a new price or rate of a stored line carries the delivery lines it prices to it
//     (PretFacturat::Repretuieste), so that their sheet still finds them received;
//   - no issue's stored stock is left below zero (or, held below zero already, lower
//     than it stands), counted over the whole issue: refused before anything is
//     written, naming the issue and the copies it would lack;
//   - the return quota of a line is its supplier's first template for the publication
//     (100 after a note when there is none);
//   - any database error rolls everything back: the description is left as it was.
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace AnteReceptie {

// A grid row of the receipt as the checks and the save see it.
struct RandReceptie {
    int NrRand = 0;            // the row on screen, for the messages
    qint64 PublicatieID = 0;   // column 1's value
    qint64 Linie = 0;          // column 1's tag: the stored line's key, 0 for a new line
    QString Publicatie;        // the name as typed
    // The texts the duplicate check compares as shown (with the number).
    QString PretText, FurnizorText, TvaText;
    qint32 Nr = 0;             // the issue: its number and text part (never Null)
    QString Nr2 = QStringLiteral("");
    Currency Pret, PretAchizitie;  // a purchase price of 0 is stored empty
    qint32 Cantitate = 0, Tva = 0, Comision = 0;
    qint64 FurnizorID = 0;     // column 9's tag
    bool Schimbat = true;      // read anew since the last save
};

struct DescriereReceptie {
    qint32 ReceptieID = 0;     // 0 for a receipt never saved; receives the new key
    QString Denumire;          // "Nr Receptie"
    QDate Data;
    qint32 TipDesfID = 0;
    std::vector<RandReceptie> Randuri;  // the grid's rows from PrimulRand on
    // The grid's current row and whether its publication cell is blank: the duplicate
    // check never names the current row, and lets every pair pass while it is blank.
    int RandCurent = 0;
    bool CurentFaraPublicatie = true;
};

// A question of the checks (Yes/No); true when the user answers Yes.
using Intrebare = std::function<bool(const QString &)>;

struct VerificareReceptie {
    bool Ok = false;
    QString Mesaj;            // the refusal, shown with `Butoane`
    int Butoane = 0;          // Mesaj::OK or Mesaj::OK | Mesaj::Critical
    bool FaraDenumire = false;  // the receipt has no name: its box takes the focus
};
// The checks before the save, in order; the first refusal ends them. A row without
// quantity asks whether to correct it (Yes refuses).
VerificareReceptie VerificaReceptie(BazaDate &bd, const DescriereReceptie &d, const Intrebare &corecteaza);

// The duplicate rule: does row `b` hold the same publication, issue number, price
// text, supplier text and VAT text as row `a`? A row without supplier text is nobody's
// twin.
bool AcelasiRand(const RandReceptie &a, const RandReceptie &b);
QString MesajDublura(int rand, int altul, bool laSalvare);

// A new line's key, for the grid's tag of its row.
struct LinieNoua {
    int NrRand = 0;
    qint64 IntrariID = 0;
};
struct RezultatSalvareReceptie {
    bool Salvat = false;
    bool RanduriSalvate = false;  // at least one row went through the line save
    QStringList Mesaje;           // notes of the save, in order (a missing template, a row without name)
    QString Refuz;                // a refusal (a number, an invoice's price, a stock): nothing was written
    QString Eroare;               // the database error that rolled the save back
    std::vector<LinieNoua> LiniiNoi;
    int LiniiScrise = 0;          // lines added or updated
    bool AntetScris = false;      // the header added or updated
};
// Writes the receipt (after VerificaReceptie). On success the description holds the
// receipt's key and the new lines' keys, its rows marked unchanged. The caller
// refreshes the main window's list.
RezultatSalvareReceptie SalveazaReceptie(BazaDate &bd, DescriereReceptie &d);

// "DEL" of a row whose stored line is `intrariId` (grid row `rand`): why the line may
// not be deleted (on a goods-received note, sent back to its supplier, or deliveries to
// clients take their price from it: the last receipt line of an issue and date
// delivered on it, or the last of an issue delivered from stock; the text says to save
// it with quantity 0 instead); an invoice would read another price or none (naming it);
// or its copies were given out, so that its issue's stock would go below zero (naming
// the issue and the copies it would lack). Empty when it may go.
QString MotivNestergere(BazaDate &bd, qint64 intrariId, int rand);
// The line itself goes by StergeLinieReceptie (receiving/StergereReceptie.h).

// The opening of the refusal of a new price: "Pretul din randul <rand> nu poate fi schimbat: ".
QString MotivPretInceput(int rand);

// "Receptia nu a fost salvata. Eroare <number>: <description> (<source>)".
QString MesajEroareSalvare(const DbEroare &e);

} // namespace AnteReceptie
