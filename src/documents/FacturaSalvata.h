#pragma once
// The page of an invoice already saved in FacturiIesiri, filled from the HTML invoice
// template (the format of documents/ActHtml.h: "#Name#" placeholders, the row block
// between its markers, the footer token): the firm, the invoice's series, number and
// date, the client's fiscal identity valid on the invoice date, preparer 1, the first
// driver active on that date, one row per delivery note of the invoice and the
// invoice's totals with the client's commission shown as a discount.
//
// Every note of the invoice gets its row and counts in the totals; when the notes are
// fewer than the page's rows (the setting NrRandAviz) blank rows fill the page.
// "#CotaTVA#" shows the VAT rate of the invoice's lines, or their rates ascending,
// joined by "/". A row's amounts are its document's totals (documents/SumeFactura.h;
// a delivery note's are already to the cent, as the note prints them), shown rounded
// half to even to two decimals (FormatSuma); the totals are the sums of those printed
// figures, the discount the documents' commission (TotaluriTiparite); values read
// from the database are HTML-escaped. Missing rows (no firm, no client, no preparer 1,
// a line without a price) give empty values and 0, never a failure; a line without a
// price is told (RanduriAvize).
//
// Another invoice kind (return invoices) fills its own rows through `Randuri` and
// keeps everything else.
#include "documents/SumeFactura.h"
#include "documents/SpuneDocument.h"
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace FacturaSalvata {

// The invoice row's fields the page reads.
struct Factura {
    qint64 FacturaID = 0;
    QString Serie;
    QString Numar;
    QDate Data;
    qint32 PunctID = 0;
};
std::optional<Factura> CitesteFactura(BazaDate &bd, qint64 facturaID);

// The invoice's totals as printed: with VAT, without VAT, VAT, and the commission on
// each. Every one is a sum of figures the page prints, so that the page adds up.
struct Totaluri {
    Currency G, N, V, DG, DN, DV;
};

// One row of the invoice: a document it covers and that document's sums.
struct Rand {
    QString Produs;        // the row's description, plain text (escaped when put in)
    SumeFactura::SumeAct Sume;
};

// The rows of an invoice, in the order printed (the VAT rates of the lines behind each
// row are in its Sume.Cote).
// What the rows have to tell goes to `spune`.
using Randuri = std::function<std::vector<Rand>(BazaDate &bd, const Factura &f, const SpuneDocument &spune)>;

// The totals of rows as the page prints them, to the cent: N and V the sums of the
// rows' values and VAT as each row shows them (rounded half to even to two decimals),
// DN and DV the commission on them rounded once, G = N + V and DG = DN + DV; so the
// "Total" is N - DN, its VAT V - DV and the sum to pay their sum, G - DG.
Totaluri TotaluriTiparite(const std::vector<Rand> &randuri);

// The client invoice's rows: the delivery notes whose FacturaID is the invoice's, by
// date (then key), their archived lines read as working ones (a reprint shows what
// the invoice printed when it was saved). A line written by another sheet than its note is told once per line
// (SumeFactura::MesajAltDesfasurator) and counted; a note with a line without a price
// tells its first such line (SumeFactura::SumeAct::FaraPret, documents/PretLivrare.h's
// MesajFaraPret naming the issue), the line counting 0.
std::vector<Rand> RanduriAvize(BazaDate &bd, const Factura &f, const SpuneDocument &spune);

// Fills `sablon` (replaced by the page on success) for the invoice `facturaID`.
// False, `sablon` unchanged, after its message (title "Facturare"), when the template
// lacks the footer token or its row-block markers; false without a message when the
// invoice does not exist. `caleSablon` is named in those messages.
// How the amounts are signed on the page. A client invoice: quantities 1, values and
// totals as they are, the commission as a discount with a minus sign. A return
// invoice credits the client: quantities -1, values, VAT and totals with a minus sign
// in front (a zero reads -0.00), the commission totals as they are.
enum class Forma { Factura, Retur };

// The messages (the template's, the client without fiscal data, no active driver, the
// rows') go to `spune`, in the order met (documents/FereastraMesaje.h for a window).
bool CompleteazaFactura(BazaDate &bd, QString &sablon, qint64 facturaID, const QString &caleSablon, const SpuneDocument &spune,
                        Totaluri *totaluri = nullptr, const Randuri &randuri = RanduriAvize,
                        Forma forma = Forma::Factura);

// "#CotaTVA#": the one rate, or the rates ascending joined by "/"; empty for none.
QString TextCote(const std::vector<qint32> &cote);

inline const QString MesajFaraDateActive1 = QStringLiteral("Nu exista date active pentru ");
inline const QString MesajFaraDateActive2 =
    QStringLiteral("\r\nAccesati Date initiale >> Puncte de Lucru si adaugati un nou set de date");
// Names where the drivers are set.
inline const QString MesajFaraSofer = QStringLiteral(
    "Nu aveti nici un sofer activ. Adaugati unul din meniul 'Date initiale -> Conducatori auto (delegati) ...'!");

} // namespace FacturaSalvata
