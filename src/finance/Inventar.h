#pragma once
// The stock-count list of one point ("Inventar"): the points to choose from, the
// issues the point holds with their latest receipt price and the copies delivered,
// the whole list as the window's grid shows and prints it, and the value of what
// was counted with the totals.
//
// The grid, columns 0 to 8 (1 hidden):
//   1 PublicatieID, 2 "Nr crt", 3 "Publicatie", 4 "Nr", 5 "Pret unitar",
//   6 "Cant. Intrat", 7 "Cant. Inventar" (typed: whole copies, digits only, at most
//   10), 8 "Valoare";
// rows 1 to 4 the heading, 6 the column titles, 7 to 6 + N the issues, 7 + N empty,
// 8 + N "Total pagina", 9 + N to 11 + N the signatures. So with R rows in the grid
// the issues are rows 7 to R - 6 and the totals row is R - 4.
#include "foundation/Currency.h"

#include <QDate>
#include <QFont>
#include <QString>
#include <QVector>

class BazaDate;
class Grid;

namespace Inventar {

enum Coloana {
    ColID = 1, ColNrCrt = 2, ColPublicatie = 3, ColNr = 4, ColPret = 5, ColIntrat = 6, ColInventar = 7, ColValoare = 8,
    NrColoane = 9
};
constexpr int RandTitluri = 6;
constexpr int PrimulRandDate = 7;
constexpr int LungimeCantitate = 10;

// An entry of the points list: every row of PuncteLucru (points of sale, the depot
// and clients, also those marked deleted) in ascending Ordonare.
struct Punct {
    qint32 PunctID = 0;
    QString DenPunct;
};
QVector<Punct> Puncte(BazaDate &bd);

// One issue of the list.
struct Articol {
    qint32 PublicatieID = 0;
    qint32 Nr = 0;
    QString Nr2;
    QString DenPublicatie;
    QString Publicatie;       // the name as its kind shows it (TextPublicatie)
    bool ArePret = false;     // a receipt line of the issue exists
    Currency Pret;            // the latest receipt line's price
    qint64 CantIntrat = 0;    // copies delivered to the point, all its lines
};

// The issues of a point: every publication, Nr and Nr2 (Nr2 matched exactly, letter
// case included) of which the point has a delivery line not covered by a return
// request and which has a receipt line; in ascending TipDesfID, name, Nr (then Nr2).
// The price is that of the receipt line with the latest Data, of those the one
// with the lowest IntrariID; the quantity sums all of the point's lines of the
// issue, covered ones included.
QVector<Articol> Articole(BazaDate &bd, qint32 punctID);

// The publication cell by the kind's AfisDenRetur: 0 a blank and the name, 1 the
// short name and the name, 2 the kind's name and the name; any other value gives
// the name alone.
QString TextPublicatie(qint64 afisDenRetur, const QString &denumireTip, const QString &denScurta,
                       const QString &denPublicatie);
// "12", "12/A", "0/X"; an issue without numbers (0, no second part) is empty.
QString TextNr(qint32 nr, const QString &nr2);
// "Data: 5-6-2007".
QString TextData(const QDate &zi);

// What the heading shows.
struct Antet {
    QString Firma;      // DateFirma.Denumire of the first row
    QString PunctAles;  // the entry chosen in the list
    QString DenPunct;   // the point's name read again from PuncteLucru
    QDate Zi;           // today
};
Antet CitesteAntet(BazaDate &bd, qint32 punctID, const QString &punctAles, const QDate &zi);

// Builds the whole list into `g` (drawing off meanwhile, no change notified): the
// font, widths, heading, titles, issues, footer, lines, alignment and the locks
// that leave only the issues' "Cant. Inventar" cells open to typing. An issue
// without a price shows an empty price and tells "Publicatia <name>, nr: <Nr> nu are
// intrare. De verificat"; the building goes on. Returns what it told, in order, for
// the window to show (with OK) once the list is built. The window rebuilds a point's
// list from CitesteAntet, Articole and the font of report slot 11.
QStringList Construieste(Grid &g, const Antet &antet, const QVector<Articol> &articole, const QFont &font);

// After the user finished editing cell (r, c): when r is an issue's row and c is
// "Pret unitar" or "Cant. Inventar", the row's value and both totals are computed
// again. The value is quantity x price rounded half to even to the cent, with two
// decimals (3 x 2.5 is "7.50", 3 x 92.9997 is "278.00", an empty quantity gives
// "0.00"); the totals row gets the sum of the quantities and of the values shown. A value beyond what
// an amount holds shows "Depasire", and so does the value total then.
void Recalculeaza(Grid &g, int r, int c);

// The totals row as a print of more than one page shows it (`randuri`: the rows of
// the page, or every row when `general`): "Total pagina" (or "Total general"), " - ",
// " - ", and the sums of the counted copies and of the values of the issues among
// `randuri`, by column (0 to 8).
QStringList TotalTiparit(const Grid &g, const QVector<int> &randuri, bool general);

// The quantity of a cell: its digits as a whole number, 0 when empty or not a
// plain whole number.
qint64 CitesteCantitate(const QString &text);
int UltimulRandDate(const Grid &g); // R - 6 (6 when there is no issue)
int RandTotal(const Grid &g);       // R - 4

} // namespace Inventar
