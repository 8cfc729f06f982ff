#pragma once
// Returns to one supplier: the rows of the returns window in modes 11 (generate) and
// 12 (view what was sent on a date), the recalculation after a quantity is typed, and
// the save of both modes. Plain functions over the database and plain rows; the
// window's side (returns/ReturGrid.h) reads and fills the grid, and
// ModuriReturGrid.cpp hands them to the window.
//
// A row is one issue (PublicatieID, Nr, Nr2, matched by bound equality) at one unit
// price with VAT, kept in the hidden tag of column 7. Columns of a row:
//   mode 11: 5 received, 6 the quantity to send back, 8 the price, 9 the value without
//            VAT, 11 the tick;
//   mode 12: 5 received, 6 returned, 7 the price without VAT, 8 the value without VAT,
//            9 the VAT, 10 the receipt date.
// Every row's VAT rate is its publication's CotaTVA.
#include "foundation/Currency.h"
#include "returns/ModuriRetur.h"
#include "returns/RezultatRetur.h"

#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class BazaDate;

namespace ReturFurnizor {

// The supplier's commission percent for a publication on a date: the row valid on the
// date (DataStart <= d < DataStop), else the row with the latest DataStart, else 0.
int Comision(BazaDate &bd, qint32 publicatie, qint32 furnizor, const QDate &data);
// Told once by each load of either mode when some of its rows' publications have no
// commission row of the supplier at all (a new install before "Corectare comisioane"):
// their names, and the command that fills them.
QString MesajComisionLipsa(const QStringList &publicatii);

// A quantity at a unit price with VAT, at a VAT rate and a commission percent, by the
// line's figures of foundation/CifreLinie.h: the value with VAT q * u rounded once to
// the cent, its VAT rounded once, the value without VAT the difference; the commission
// on the value rounded once, split into its base and its VAT the same way.
struct Valori {
    Currency Valoare;      // without VAT
    Currency TVA;
    Currency Comision;     // the commission's base
    Currency ComisionTVA;  // the commission's VAT
};
Valori ValoriRand(qint64 cantitate, const Currency &pretCuTVA, int cotaTVA, int comision = 0);

// Mode 11: the issues of the supplier's publications called back from the points
// (return lines not yet marked) or with copies returned and not yet sent, with the
// quantities received and still to send (CopiiRetur::DeTrimis, also the row's limit in
// the column-5 tag), the price of the supplier's latest unreturned receipt line (else of
// its latest line) and the row's value; adds the rows' amounts to s.Sume (so the total
// rows come out right on loading).
//
// What a load of modes 11 and 12 gives the window (returns/ReturGrid.h puts it in the
// grid): the rows to add (fields from column 1, tab-separated; tags by column), the
// title cells of row 6 to write, whether the last column shows text, and the messages,
// told after the rows in their order (OK; the missing commissions with the
// exclamation icon).
struct RandAdaugat {
    qint64 Publicatie = 0;
    QString Text;
    std::vector<std::pair<int, QString>> Taguri;
};
struct Incarcare {
    std::vector<RandAdaugat> Randuri;
    std::vector<std::pair<int, QString>> Titluri;
    bool UltimaText = false;
    std::vector<MesajRetur> Mesaje;
};
Incarcare RanduriFurnizor(BazaDate &bd, StareRetur &s);
// Mode 12: the supplier's receipt lines returned on s.DataLucru, one row per issue
// and price, and (Furn 1) the copies sent that day after every receipt line of their
// issue had gone (ReturIntrari; column-1 tag "RI", priced at the supplier's latest
// line). A row may hold what it sent and what is still to send (column-5 tag). `furn` is the setting [Reture] Furn (1 from the depot, 2 from all
// points). An issue not in order (Furn 2) tells its message and stops the view: the
// rows added stay and FaraDate is set, so no total rows follow.
Incarcare RanduriVizualizare(BazaDate &bd, StareRetur &s, int furn);

// After column 6 of a line row was edited (and held to "Intrate" by the window,
// returns/EditareRetur.h): the line rows as they stand (the key of column 1, the
// quantity of column 6, the column-7 tag), and the edited one's place among them. The
// row's value and VAT, the quantities' sum and the four total rows' amounts: values
// N, VAT V, their commissions CN and CV (returns/ReturGrid.h writes them).
struct RandCalcul {
    qint32 Publicatie = 0;
    qint64 Cantitate = 0;
    QString TagPret;
};
struct Recalculare {
    Valori Rand;
    qint64 Cantitate = 0;
    Currency N, V, CN, CV;
};
Recalculare RecalculeazaRanduri(BazaDate &bd, const std::vector<RandCalcul> &randuri, size_t rand, qint32 furnizor,
                                const QDate &data);

// A row of modes 11 and 12 as the grid holds it (returns/ReturGrid.h reads it): the
// issue (column 1, column 4 split at its first "/"), the names and the copies received
// the messages give (columns 3, 4 and 5), the quantity (column 6), the tick (the last
// column "1"), the column-1 tag ("RI": copies sent after every line had gone) and the
// column-7 tag (the unit price with VAT).
struct RandTrimis {
    qint32 PublicatieID = 0;
    QString Numar;
    QString Publicatie;
    QString NumarAfisat;
    qint64 Intrate = 0;
    int Cantitate = 0;
    bool Bifat = false;
    QString TagCheie;
    QString TagPret;
};

// The save of modes 11 and 12, in one transaction; Salvat only after its commit. The
// messages come back in order (returns/RezultatRetur.h), for the window to show once
// the transaction is over.
// Mode 11: for each ticked row, every unreturned receipt line of the supplier for the
// issue is marked returned on `data`, the first (latest by Data, then key) carrying
// column 6 in CantitateReturSuma; with Furn 1 the depot's rows of those lines too. When
// every line of the supplier went back already, the copies are a ReturIntrari row of
// `data` (the supplier's commission of that day with them). A row above what the points
// returned and no return sent yet is refused, nothing written.
// Mode 12: of the lines returned on `data` at the row's price, the first gets
// column 6, the others 0 (an "RI" row rewrites its ReturIntrari row); no more than the
// row held and what is still to send. Needs exactly one depot either way. Mode 11 with no row
// ticked says so (`MesajNiciunRandBifat`) and returns false, writing nothing.
inline const QString MesajNiciunRandBifat =
    QStringLiteral("Nu ati bifat nici un rand. Bifati publicatiile pe care le returnati furnizorului.");
RezultatRetur SalveazaRetur(BazaDate &bd, quint8 mod, qint32 furnizor, const QDate &data, int furn,
                            const std::vector<RandTrimis> &randuri);

} // namespace ReturFurnizor
