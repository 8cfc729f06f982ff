#pragma once
// What a row of the estimated receipt holds, proposed from the catalogue and from
// the history of the database: the kind's short name, the price and purchase price
// for the receipt's weekday, the next issue number, the quantity by the kind's
// take-over rule, the supplier, the stock of the issue, the VAT percent and the
// supplier's commission.
//
// The routines are plain functions over the database (the receipt grid's columns are
// named below, data rows from row 7; the window writes a row's values into its grid
// through receiving/frmAnteReceptieRand.h), so the window, its editing and the tests
// call them alike. The date given to them is the receipt's.
//
// Messages: Numere, Preturi, CantitateComanda, Cantitate and Furnizori show nothing;
// what they have to tell is added to `mesaje`, in order, for the window to show. They
// catch every database error inside them and tell "Exceptie in functia <name>:
// <number> <description>"; they then return what they had so far (an empty text, 0).
// The other routines let errors go to their caller.
//
// Quantities, stocks and order sums are 32-bit: a received quantity of 99999 and
// the stock built on it are kept whole.
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace AnteReceptie {

// Rows 1 to 6 are the printed title block; receipt lines run from row 7.
constexpr int PrimulRand = 7;
constexpr int NrColoane = 13;

// The grid's columns.
enum Coloana : int {
    ColPublicatieID = 1,   // hidden: PublicatieID as value, the line's IntrariID as tag
    ColPublicatie = 2,     // "Publicatie"
    ColTip = 3,            // "Tip": the kind's DenScurta
    ColNr = 4,             // "Nr": 12 or 12/A
    ColPret = 5,           // "Pret"
    ColPretAchizitie = 6,  // "Pret Achiz"
    ColStocAnterior = 7,   // "Stoc Anterior"
    ColCantitate = 8,      // "Cant"
    ColFurnizor = 9,       // "Furnizor": the name; FurnizorID as tag
    ColStocCurent = 10,    // "Stoc Curent"
    ColCotaTVA = 11,       // "Cota TVA"
    ColComision = 12,      // "Comision"
};

// The take-over rules of TipPublicatii.Preluare.
enum Preluare : int {
    PreluareNimic = 0,     // no row in the automatic fill
    PreluareComenzi = 1,   // quantity from the standing orders
    PreluareZero = 2,      // quantity 0
    PreluareIstoric = 3,   // the quantity received of an earlier issue, plus Procent of it
    PreluareIstoricRetur = 4, // the same less what went back to the supplier
};

// A publication's kind (TipPublicatii), as the row fill reads it. An empty flag
// counts as false, an empty number as 0; Preluare and PrelPret empty read as -1
// (no rule).
struct TipPublicatie {
    bool Gasit = false;   // the kind's row exists
    QString Denumire;
    QString DenScurta;
    int PrelPret = -1;
    bool PeZile = false;
    bool CuAdaos = false;
    bool CuNr = false;
    int Preluare = -1;
    int NrZileNr = 0;
    double Procent = 0;   // a fraction, multiplied into the history quantity as stored
};
TipPublicatie CitesteTip(BazaDate &bd, qint64 tipId);

// A catalogue row (Publicatii).
struct Publicatie {
    qint64 PublicatieID = 0;
    QString DenPublicatie;
    qint64 TipID = 0;
    qint64 FurnizorID = 0;   // the default supplier; 0 when none (Null or 0)
    QVariant CotaTVA;        // VAT percent; may be Null
    qint64 TipDesfID = 0;
    QVariant StringZile;
};
// The publication of the recordset's current row (a row of Publicatii).
Publicatie PublicatieDinRand(const Recordset &rs);

// The next issue number of a publication: for a kind with numbers, the latest
// receipt line's number plus one with its text part (several lines on the latest
// date: the one stored last); 1 when there is none. A kind without numbers gets
// number 0 and an empty text.
struct NumarEditie {
    QString Text;   // "42", "13/A", or "" for number 0 without a text part
    qint32 Nr = 0;
    QString Nr2;
};
NumarEditie Numere(BazaDate &bd, qint64 publicatieId, bool cuNr, QStringList &mesaje);

// The price texts of a publication on a date (FormatSuma of the price rounded to two
// decimals): PrelPret 1 takes them from Preturi (the weekday's price for a weekday
// kind, else the single price; the purchase price only for a CuAdaos kind and only
// when not 0); no Preturi row gives the price "0" after a message. PrelPret 2 tells
// that the rule is not provided and proposes nothing; any other rule proposes nothing.
struct TextePret {
    QString Pret;
    QString PretAchizitie;
};
TextePret Preturi(BazaDate &bd, int prelPret, bool peZile, qint64 publicatieId, const QDate &data, bool cuAdaos,
                  QStringList &mesaje);

// The stock figures of a receipt row's issue (PublicatieID, Nr, Nr2, whatever its
// prices: the issue as the stored stock counts it, foundation/StocPublicatii.h):
// - Anterior ("Stoc Anterior"): the stock before this receipt's lines came in: the
//   stored stock less what the receipt's own lines gave it and less every move that
//   came after them. After them are: lines of receipts dated later (or of the same day
//   saved after this one, which a new receipt has none of); deliveries dated later and
//   those of the receipt's own sheets (its type and date); the points' returns and the
//   returns to suppliers of a later request date, and copies sent back later (a line's
//   DataRetur). A move without a date came before. So a firm's first receipt reads 0
//   however much of it was delivered and returned since, and a new receipt reads the
//   stored stock (but for moves dated after its day).
// - Curent ("Stoc Curent"): the stock as it stands, the row's copies as typed: the
//   stored stock, the row's own stored line (a line of this receipt of the same issue)
//   replaced by the copies typed. A receipt reopened unchanged shows the stored stock.
// Moves of an issue are found by their stored PublicatieID, Nr and Nr2 (the text part
// exactly: "%" and "_" are plain characters); the receipt's own lines also with an
// empty Nr as 0 and an empty Nr2 as the empty text, as the stored stock keys them.
// Figures are 64-bit, as the stored stock.
struct ReceptieStoc {
    qint64 ReceptieID = 0;  // 0 while the receipt is not saved
    QDate Data;             // the receipt's date
    qint64 TipDesfID = 0;   // its type: its sheets are those of its type and date
};
struct RandStoc {
    qint64 PublicatieID = 0;
    qint32 Nr = 0;
    QString Nr2;
    qint64 IntrariID = 0;   // the stored line the row shows (its column 1 tag); 0 for none
    qint64 Cantitate = 0;   // the copies typed ("Cant")
};
struct CifreStoc {
    qint64 Anterior = 0;
    qint64 Curent = 0;
    bool operator==(const CifreStoc &o) const { return Anterior == o.Anterior && Curent == o.Curent; }
};
CifreStoc CalculeazaStoc(BazaDate &bd, const ReceptieStoc &receptie, const RandStoc &rand);
// The same for many rows at once (one statement for a few hundred), in order.
std::vector<CifreStoc> CalculeazaStocuri(BazaDate &bd, const ReceptieStoc &receptie, const std::vector<RandStoc> &randuri);
// The four sums behind those figures (stored stock, the receipt's own lines, the moves
// after them, the row's own stored line's copies; each 0 when none) as four SQL
// columns of a query whose row gives, by expressions none of them empty: the issue
// (publication, Nr, Nr2), the row's line key, the receipt's key, date and type.
QString SqlSumeStoc(const QStringList &cheie);
// The figures from those four sums and the copies typed.
CifreStoc CifreDinSume(qint64 stocat, qint64 receptie, qint64 dupa, qint64 linie, qint64 cantitate);

// Quantity from the standing orders: the supplier's order for the date's weekday
// (weekday kind) or its single order, when it exists and is neither 0 nor empty;
// otherwise the sum of the clients' orders. A supplier key 0 has no order.
qint32 CantitateComanda(BazaDate &bd, bool peZile, qint64 publicatieId, qint64 furnizorId, const QDate &data,
                        QStringList &mesaje);

// Quantity from the history (rules 3 and 4; 0 for a kind not sold by weekday): the
// issue with the largest number received NrZileNr days before the date; what was
// received of it (Q) and returned to the supplier (R); rule 3 gives Q + Q x Procent,
// rule 4 (Q - R) + (Q - R) x Procent, rounded half to even.
qint32 Cantitate(BazaDate &bd, const TipPublicatie &tip, qint64 publicatieId, const QDate &data, QStringList &mesaje);

// A supplier's name; after "Eroare: Nu exista furnizorul cu ID: <key>" the empty
// text when there is no such supplier.
QString Furnizori(BazaDate &bd, qint64 furnizorId, QStringList &mesaje);
// A typed price as its cell shows it once left: at least two decimals, with the
// point of every price the grid shows, whichever sign was typed ("100,4" gives
// "100.40", "2.5" "2.50", "3" "3.00"); the digits typed are kept, never rounded. A
// text that is not a plain number stays as it is.
QString TextPretTastat(const QString &text);

// The kind's short name; empty when the kind does not exist.
QString DenScurtaTip(BazaDate &bd, qint64 tipId);

// The supplier's commission for the publication, as the commission cell shows it;
// nothing when the supplier has no template for it.
std::optional<QString> TextComisionFurnizor(BazaDate &bd, const Publicatie &p);

// The commission message, naming the grid row.
QString MesajFaraComision(int rand);

// The issue-number rule of a row, as typed into "Nr". A kind with numbers needs a
// number of 1 to 2147483647 before the first "/" (digits only, blanks around it
// ignored), and anything after it; a kind without numbers takes no issue at all.
struct RezultatNr {
    enum Fel { Accepta, Refuza, Goleste };
    Fel Rezultat = Accepta;
    QString Mesaj;   // empty when nothing is to be said
};
RezultatNr ControleazaNr(bool cuNr, const QString &text);
// The five-line message of an issue number that does not begin with a number.
QString MesajNrIncorect();

// The issues of a publication received so far, one item per distinct number, text
// part and date, the most recent date first ("12", "12/A").
QStringList NumerePrimite(BazaDate &bd, qint64 publicatieId);

// Why the stored receipt line `intrariId`, shown in grid row `rand`, may not take the
// issue `nr`/`nr2` (of the publication `publicatieId`; 0 its own) in place of its own:
// it was sent back to its supplier (as "DEL" refuses it); an invoice would print another
// price or none once it is renumbered (foundation/PretFacturat.h, naming the invoice); or
// deliveries to clients take their price from it (PretFacturat::PretuiesteLivrari, the
// reason "DEL" gives: the only line of its issue and date delivered on it, or the only
// line of its issue delivered from stock on other dates). The empty text when the issue
// is its own, the line may be renumbered, or it is not stored.
QString MotivNerenumerotare(BazaDate &bd, qint64 intrariId, int rand, qint32 nr, const QString &nr2,
                            qint64 publicatieId = 0);

} // namespace AnteReceptie
