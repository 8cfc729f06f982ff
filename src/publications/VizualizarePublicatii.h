#pragma once
// The figures and checks of the publications viewer (frmPublicatii), as plain
// functions: where one received issue went on its receipt date, point by point, with
// what each point sent back; how the viewer writes a date; and the checks of its
// price correction and rename.
//
// An issue is identified by PublicatieID, Nr (a whole number; a missing Nr reads 0)
// and Nr2 (text, compared exactly; a missing Nr2 reads as the empty text).
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"
#include "foundation/ProtocolDialog.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace VizualizarePublicatii {

// A date in words: the day without a leading zero, the month's name (Globale::NumeLuna)
// and the four-digit year, separated by blanks ("5 Martie 2024"); empty for no date.
QString DataInLitere(const QDate &data);
QString DataInLitere(const QVariant &data);

// One delivery line of the issue.
struct LinieDistributie {
    qint64 ID = 0;          // PunctPublicatie.ID
    int NrCrt = 0;          // 1, 2, ... counted afresh for each point
    qint64 PunctID = 0;
    QString Punct;          // DenPunct
    QVariant Intrat;        // Cantitate (Null when missing)
    // What the point sent back of the issue, whatever the dates: the sum of its return
    // lines and the request and return dates of the first of them. Every line of the
    // point shows the same figures.
    bool AreRetur = false;  // the point has return lines for the issue
    qint64 Retur = 0;
    QDate DataCerere;
    QDate DataRetur;
};

struct Distributie {
    std::vector<LinieDistributie> Linii;
    qint64 TotalIntrat = 0;  // sum of the lines' quantities (a missing one counts 0)
    // Sum of what the points sent back, each point counted once however many
    // delivery lines of the issue it has on the date.
    qint64 TotalRetur = 0;
};

// The delivery lines of the issue dated `data` (the receipt date of the received
// line), of every point, in the points' order (Ordonare), then newest first.
Distributie CitesteDistributie(BazaDate &bd, qint64 publicatieId, qint64 nr, const QString &nr2, const QDate &data);

// A price typed in the correction, read as every typed amount is
// (foundation/SumaTastata.h): "12,50" and "12.50" are 12.50, digits past the fourth
// decimal round half to even. An empty text, a text that is no number, a number too
// large for an amount and a negative price are refused: the message naming the box
// ("Pret") comes back (shown with OK and the exclamation icon) and `pret` is left as it
// was; empty when the price was read.
QString RefuzPret(const QString &text, Currency *pret);

// The price correction: received line `intrariID` takes the price `pret` (its rate
// kept), and the delivery lines it prices that hold its old price follow it
// (PretFacturat::Repretuieste, one transaction); unless an invoice takes its price from
// the line (foundation/PretFacturat.h): then nothing is written and the refusal naming
// the invoice comes back. Empty once written, or when the line is gone.
QString SchimbaPret(BazaDate &bd, qint64 intrariID, const Currency &pret);

// The longest name a publication may have.
constexpr int LungimeDenumire = 50;

// The rename: the typed name without its outer blanks, refused when empty, longer
// than LungimeDenumire or already the name of any publication (this one included:
// its own name in other letters exists too; case ignored), or when the publication
// is gone ("EROARE: Nu gasesc PublicatieID", Camp -1; the other refusals Camp 0: the
// list takes the focus); else written (Scris, Cheie the publication). A database
// error comes back in Eroare.
ProtocolDialog::Salvare Redenumeste(BazaDate &bd, qint64 publicatieId, const QString &numeTastat);

} // namespace VizualizarePublicatii
