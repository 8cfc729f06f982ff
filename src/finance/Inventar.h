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
// the issues are rows 7 to R - 6 and the totals row is R - 4. The grid itself is laid
// out and read on the window's side (finance/InventarGrid.h).
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class BazaDate;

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

// The issues' rows of the list, each the tab-separated texts of columns 1 to 6
// (PublicatieID, running number from 1, publication, issue, price, copies delivered),
// and what the list tells, in order: an issue without a price shows an empty price and
// tells "Publicatia <name>, nr: <Nr> nu are intrare. De verificat".
struct RanduriLista {
    QStringList Randuri;
    QStringList Mesaje;
};
RanduriLista RanduriArticole(const QVector<Articol> &articole);

// The value of an issue's row from its "Pret unitar" and "Cant. Inventar" texts: the
// quantity x price rounded half to even to the cent, with two decimals (3 x 2.5 is
// "7.50", 3 x 92.9997 is "279.00", an empty quantity gives "0.00"); a price that does
// not read counts as 0; a value beyond what an amount holds is "Depasire".
QString ValoareRand(const QString &pret, const QString &cantitate);

// An issue's row as its cells show it: the counted copies and the value.
struct RandNumarat {
    QString Cantitate;
    QString Valoare;
};
// The sums of the counted copies and of the values shown; "Depasire" for the values
// when one of them shows it or their sum goes beyond what an amount holds.
struct Sume {
    QString Cantitati;
    QString Valori;
};
Sume SumeRanduri(const QVector<RandNumarat> &randuri);

// The quantity of a cell: its digits as a whole number, 0 when empty or not a
// plain whole number.
qint64 CitesteCantitate(const QString &text);
// With R rows in the list's grid: the last issue's row R - 6 (6 when there is no
// issue) and the totals row R - 4.
inline int UltimulRandDate(int randuri) { return randuri - 6; }
inline int RandTotal(int randuri) { return randuri - 4; }

} // namespace Inventar
