#pragma once
// What a row of the distribution sheet holds beyond its issue: the copies received
// on the sheet's estimated receipt, the previous stock of the issue, the sum given to
// the points and the stock left with its colour, the return date and the quantities
// proposed for the points from the client standing orders.
//
// The routines are plain functions over the database and plain values, so the window,
// the commands that add rows and the tests call them alike; what reads and writes a
// grid laid out as the sheet's (layout below) is the window's side
// (distribution/FoaieGrid.h: NrPuncte, CalculeazaStocRand, ScrieStocRand, PuncteGrila).
//
// Layout of the sheet's grid: rows 1 to 6 are headers (row 1 hidden: a point
// column's PunctID as text and its delivery note's ActID as tag), data rows from
// TopCell; columns 1 to 7 the issue (below), then one column per point from LeftCell
// to C - RightCell - 2, the order-total column C - 4, "TOTAL" C - 3, "STOC CURENT"
// C - 2 and "STOC ANTERIOR" C - 1, C being the column count (N points: C = N + 12).
//
// Stock key of a row: PublicatieID, Nr, Nr2, Pret and TVA. Nr2 is compared exactly as
// text ("%" and "_" are plain characters, "a" is not "A"); a missing Nr2 is the
// empty text. Quantities, sums and stock terms are 32-bit.
#include "distribution/Comanda.h"
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace Desfasurator {

constexpr int TopCell = 7;
constexpr int LeftCell = 8;
constexpr int RightCell = 3;

enum Coloana : int {
    ColPublicatieID = 1,  // PublicatieID; tag: the row's receipt lines ("41,57")
    ColPublicatie = 2,
    ColTip = 3,
    ColNr = 4,
    ColPret = 5,
    ColCant = 6,
    ColDataRetur = 7,
};

// Point columns of a grid of `coloane` columns: LeftCell .. LeftCell + NrPuncte - 1.
inline int NrPuncte(int coloane) { return coloane - LeftCell - 1 - RightCell > 0 ? coloane - LeftCell - 1 - RightCell : 0; }
inline int ColTotalComenzi(int coloane) { return coloane - 4; }
inline int ColTotal(int coloane) { return coloane - RightCell; }
inline int ColStocCurent(int coloane) { return coloane - 2; }
inline int ColStocAnterior(int coloane) { return coloane - 1; }

// The record a row is built from: a receipt line joined with its publication and
// kind (rows of the estimated receipt and rows added from stock), or the delivery lines
// of a saved sheet of one issue at the price the documents give them (only the issue,
// price, VAT and sheet are set; frmDesfasurator::RanduriSalvate).
struct SursaRand {
    qint64 PublicatieID = 0;
    QString DenPublicatie;
    QString DenScurta;
    QVariant Preluare;    // prefill rule; Null = none
    QVariant TipRetur;    // return-date rule; Null = none
    QVariant NrZiRetur;   // days to the return date
    bool PeZile = false;
    QVariant Nr;          // issue number (Null reads 0)
    QString Nr2;          // empty when none
    Currency Pret;
    qint64 TVA = 0;
    QVariant Data;        // date of the receipt line
    qint64 DesfasuratorID = 0;
};
// Reads the fields present in the recordset's current row (absent ones keep their
// defaults).
SursaRand SursaDinRecordset(const Recordset &rs);

// Received quantity of the row's stock key on the estimated receipt `receptieId`,
// with the keys of the receipt lines that make it (in key order).
struct Receptionat {
    qint32 Cantitate = 0;
    QString Linii;        // "41,57"; empty when no line matches
};
Receptionat CantitateReceptie(BazaDate &bd, const SursaRand &s, qint64 receptieId);
// The same for many rows at once (one statement for up to a few hundred rows), in
// their order.
std::vector<Receptionat> CantitatiReceptie(BazaDate &bd, const std::vector<SursaRand> &surse, qint64 receptieId);

// Previous stock of the row's stock key: lines of other estimated receipts plus the
// points' returns, less the lines of other sheets and the returns to suppliers (those
// of the older scheme and the copies marked on returned receipt lines). The returns
// count whatever their price and VAT; no term is bounded by date.
qint32 StocAnterior(BazaDate &bd, const SursaRand &s, qint64 receptieId, qint64 desfasuratorId);
// The same for many rows at once, in their order.
std::vector<qint32> StocuriAnterioare(BazaDate &bd, const std::vector<SursaRand> &surse, qint64 receptieId, qint64 desfasuratorId);

// Colour of a "STOC CURENT" cell: blue for stock left over, red for stock missing,
// white for none; a negative price swaps blue and red.
QColor CuloareStoc(qint64 stoc, bool pretNegativ);
inline QColor Albastru() { return QColor(0, 0, 255); }
inline QColor Rosu() { return QColor(255, 0, 0); }
inline QColor Alb() { return QColor(255, 255, 255); }
// The digits drawn on that back colour: white on blue (black digits on pure blue
// cannot be read), the grid's own colour on the others.
QColor CuloareTextStoc(const QColor &fundal);

// The figures of one data row: R "Cant", A "STOC ANTERIOR", D the sum of the point
// cells (the order-total column is not part of it), S = R + A - D.
struct StocRand {
    qint64 Receptionat = 0;
    qint64 Anterior = 0;
    qint64 Distribuit = 0;
    qint64 Curent = 0;
};
// The row's figures from R, A and D: S = R + A - D.
inline StocRand Stoc(qint64 receptionat, qint64 anterior, qint64 distribuit)
{
    return {receptionat, anterior, distribuit, receptionat + anterior - distribuit};
}
// A quantity as the grid reads it back from its text (a whole number, cut to 32 bits).
qint64 CantitateCitita(qint64 cantitate);

// Return date of a new row: for TipRetur 1 the line's date plus NrZiRetur days, a
// Sunday moved to the Monday after; none for every other rule. A Null day count or
// date under rule 1 adds "Exceptie in functia DataRetur: ..." to `mesaje` (for the
// window to show) and gives none.
std::optional<QDate> DataRetur(const SursaRand &s, QStringList &mesaje);

// The point fields of a new row, each followed by a tab, in column order: for
// Preluare 1 the point's client standing order for the sheet date's weekday (weekday
// kinds) or its single order; empty for no order, a 0 or empty quantity, or several
// orders (after a message naming the publication and the date). Preluare 2, 3 and 4
// tell their message once (when the grid has point columns) and leave the fields
// empty, as every other rule does. A database error tells "Exceptie in functia
// CantitatiPuncte ..." and gives empty fields. `puncte` are the grid's point columns
// (PuncteGrila); the messages are added to `mesaje`, in order, for the window to show.
QString CantitatiPuncte(BazaDate &bd, const std::vector<qint64> &puncte, const SursaRand &s, const QDate &dataLucru,
                        QStringList &mesaje);
// The client orders of many rows read at once, for CantitatiPuncte below: by
// publication, the orders of each client (as Comanda::CitesteClienti gives them for
// the row's weekday rule and the sheet date's weekday).
struct ComenziCitite {
    // One order row: its publication, client and quantity (Cantitate as VarLong
    // reads it, Nula for an empty one).
    struct Rand {
        qint64 Publicatie = 0, Punct = 0, Rowid = 0;
        bool Nula = true;
        qint64 Cantitate = 0;
    };
    // By publication, then client, each client's rows in the order they were stored.
    std::vector<Rand> PeZile, Toate;
};
ComenziCitite CitesteComenzi(BazaDate &bd, const std::vector<SursaRand> &surse, const QDate &dataLucru);
QString CantitatiPuncte(const std::vector<qint64> &puncte, const SursaRand &s, const QDate &dataLucru, const ComenziCitite &citite,
                        QStringList &mesaje);
// The same as fields, one per point of `puncte` (PuncteGrila), with the sum of their
// quantities as CalculeazaStocRand reads them back.
struct PuncteRand {
    QStringList Campuri;
    std::vector<std::optional<qint64>> Cantitati;  // the same figures as numbers (none: an empty field)
    qint64 Suma = 0;
    QStringList Mesaje;  // what the row tells, in order, for the window to show
};
PuncteRand CantitatiPuncteRand(const std::vector<qint64> &puncte, const SursaRand &s, const QDate &dataLucru,
                               const ComenziCitite &citite);
// The same with the figures only (Campuri left empty): for the sheet's grid.
PuncteRand CantitatiPuncteNumere(const std::vector<qint64> &puncte, const SursaRand &s, const QDate &dataLucru,
                               const ComenziCitite &citite);

// A price as the sheet shows it, as every price of the program (RegulaPret::TextPret):
// two decimals at least, a third or fourth one kept ("2.50", "-3.00", "2.555").
QString TextPret(Currency pret);

} // namespace Desfasurator
