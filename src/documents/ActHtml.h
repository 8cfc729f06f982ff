#pragma once
// The day's HTML delivery note or invoice of one point: the template (any HTML with
// "#Name#" placeholders, the row block between the markers of documents/SablonText.h,
// the footer token JetonSubsol) filled one page at a time.
//
// A page is: the head (text before the first start marker), `nrRanduri` copies of the
// row block (each starting with the start marker; first the page's lines, then blank
// rows whose nine row placeholders are "&nbsp;"), and the tail (from the first end
// marker on). The header, totals and footer placeholders show everywhere (inside the
// row block too), a row's own only in its copy of the row block. Each part is filled
// in one pass (documents/SablonText.h Campuri): a value put in is never read again as
// a placeholder. Every value read from the database is HTML-escaped; the program's own
// "&nbsp;" and footer line are put in as they are. Replacements are exact (letter case
// counts); the footer token check is case-blind.
#include "documents/SpuneDocument.h"
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace ActHtml {

// Document kinds of the day's document.
constexpr quint8 Aviz = 1;     // own point of sale: delivery note
constexpr quint8 Factura = 2;  // invoiced client: invoice

// One delivery line of the document (Publicatii joined with PunctPublicatie).
struct Linie {
    qint32 PublicatieID = 0;
    QString DenPublicatie;
    qint32 TipID = 0;
    qint32 CotaTVA = 0;
    qint32 Nr = 0;
    QString Nr2;
    qint32 PunctID = 0;
    qint32 Cantitate = 0;
    double Comision = 0;           // the line's own commission percent, as its note counts it
    QVariant PretLinie, TVALinie;  // the line's own Pret and TVA (issues added from stock)
};

// The lines of a point's document on `data`: quantity other than 0, by publication
// name; an invoice (tipAct Factura) only those of VAT rate `cota`.
std::vector<Linie> LiniiAct(BazaDate &bd, qint32 punctID, const QDate &data, quint8 tipAct, qint32 cota);
// The distinct VAT rates of the point's lines on `data`, ascending.
std::vector<qint32> CoteTVA(BazaDate &bd, qint32 punctID, const QDate &data);
// Pages of `nLinii` lines with `nrRanduri` rows a page: rounded up, at most 255.
int NrPagini(int nLinii, int nrRanduri);
// The rows of a page: the setting, 33 when it holds 0 or nothing.
int RanduriPePagina();

// "05-07-2007".
QString TextData(const QDate &d);
// A number text as "#Numar#" shows it: its leading number, rounded half to even,
// zero-padded to six digits.
QString TextNumarAct(const QString &numar);
// The counter text as the window reads it: a text that reads as 0 (or empty) is "1".
QString NumarSauUnu(const QString &numar);

// Text for HTML: "&", "<", ">", '"' escaped; Null is empty.
QString Html(const QVariant &v);

// Every "#Name#" of `valori` in `text` replaced by its value, in one pass (a value put
// in is not searched again); other "#...#" texts stay as written.
QString Inlocuieste(const QString &text, const QHash<QString, QString> &valori);
// A blank row: the row block with its nine row placeholders "&nbsp;".
QString RandGol(const QString &bloc);
// The firm's placeholders, "#DenumireF#" to "#BancaF#", from the one DateFirma row
// ("#CapitalSocialSubscrisF#" its Capital); empty values when there is no row.
void CampuriFirma(BazaDate &bd, QHash<QString, QString> &valori);

struct Totaluri {
    Currency Valoare, TVA, Discount, DiscountTVA;
};

// What the fill reads from the window.
struct Context {
    quint8 TipAct = Aviz;
    QDate Data;           // the document date (receipt lines of this date price the lines)
    QString Serie;
    QString Numar;        // the counter's text
    qint32 PunctID = 0;
    QString CaleSablon;   // named in the message of a template without the footer token
    SpuneDocument Spune;  // how the page's template and data errors are told (the window's)
};

// The row block: from the first start marker (included) to the first end marker
// (excluded). False when a marker is missing or they are reversed.
bool BlocRand(const QString &text, QString &bloc);

// The refusal of a document one of whose lines has no price (documents/PretLivrare.h
// MesajFaraPret, naming the first such issue); empty when every line has one.
QString RefuzPret(BazaDate &bd, const std::vector<Linie> &linii, const QDate &data);

// The rows of one page (the page-rows fill of CompleteazaAct): `nrRanduri` copies of the
// row block of `sablon`, first the lines from `inceput` on (each priced from its
// issue's receipt line of the date), then blank rows; the header values `antet` and the
// page totals fill each copy in the same pass. Each line is priced as its delivery note
// prices it (foundation/CifreLinie.h): a note's row shows the stored price with its
// decimals and the value; an invoice's row the unit price without VAT (base / Q to four
// decimals, shown only), the line's base and VAT, and its commission (the line's own
// percent, as its note counts it) goes to the page's discount, so that the discount at a
// rate is the notes' commission at that rate. Sets `totaluri` to the page totals. False,
// with `randuri` unchanged, when the markers are missing or reversed, or after its
// message when an invoice line's publication has no commission row for the client.
// Messages go to `c.Spune`, which the window sets (documents/FereastraMesaje.h).
bool CompleteazaRanduri(BazaDate &bd, const QString &sablon, QString &randuri, const std::vector<Linie> &linii,
                        size_t inceput, int nrRanduri, const Context &c, const QHash<QString, QString> &antet,
                        Totaluri &totaluri);

// Fills one page of `sablon` (replaced by the page on success). False, with `sablon`
// unchanged, when the footer token is missing, the markers are missing or reversed
// (each with its message, title "Facturare"), a line of the document (any page) has
// no price (RefuzPret's message: nothing is valued at 0 in silence) or the rows stop.
bool CompleteazaAct(BazaDate &bd, QString &sablon, const std::vector<Linie> &linii, size_t inceput, int nrRanduri,
                    const Context &c, Totaluri *totaluri = nullptr);

inline const QString MesajFaraComision1 = QStringLiteral("Datele acestui client nu pot fi afisate pentru ca publicatia ");
inline const QString MesajFaraComision2 = QStringLiteral(" nu are comisioane.");
QString MesajFaraMarcaje(const QString &caleSablon);

} // namespace ActHtml
