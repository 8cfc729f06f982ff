#pragma once
// The maintenance actions, kept apart from their dialog: the commission correction
// with its report file, and the closing of dates on the saved month-end balances.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <array>

namespace Mentenanta {

// RaportCom.txt in the program's folder.
QString FisierRaportComisioane();

// The first day of validity every commission row gets, and the open end of new rows.
QDate DataStartComisioane(); // 1 August 2005
QDate DataStopComisioane();  // 1 January 2100

struct RezultatComisioane {
    int PuncteAdaugate = 0;    // rows added to Comisioane
    int FurnizoriAdaugati = 0; // rows added to ComisioaneFurnizori
    bool RaportScris = false;
    QString Mesaj;             // what the dialog shows
};

// The commission correction: adds a row to Comisioane for every pair of a point
// or client and a publication that has none, and to ComisioaneFurnizori for every
// pair of a supplier and a publication, each from the partner's default
// commission, writes the report file and moves the start of every row of both
// tables to 1 August 2005 (not done when there are no suppliers).
//
// The whole correction is one transaction together with the report: a database
// error or a report file that cannot be written leaves both tables and the
// report file as they were, and says so in the result's message.
RezultatComisioane CorecteazaComisioane(BazaDate &bd, const QString &fisierRaport);

// A date from year, month and day as date arithmetic composes it: a day past the
// month's end runs on into the next month (31 February gives 3 March).
QDate ComponeData(int an, int luna, int zi);

// The closing range from the nine date lists (day, month, year for the single
// date, then for the first and the second date of the range); each entry is the
// chosen position in its list, -1 when nothing is chosen. Day lists hold 1..31,
// month lists the twelve months, year lists 2005..2030.
// `panaLa`: the "Mai mici de data:" option, from the first day of the date system
// to the single date; else from the first to the second date, bounds included.
// False when a list the option uses has no choice, or when the range ends before
// it starts.
bool IntervalInchidere(bool panaLa, const std::array<int, 9> &alese, QDate &start, QDate &sfarsit);

// The first day of the date system, the start of a "Mai mici de data:" range.
QDate ZiuaZero(); // 30 December 1899

// Sets Inchis on every row of SoldFurnizori, then of Solduri, whose month
// (DataStart) lies in the range, bounds included; both or neither. Returns the
// rows closed; a database error is thrown.
int InchideDate(BazaDate &bd, const QDate &start, const QDate &sfarsit);

// "Refacere stoc": makes the stored stock of every issue again from the receipt,
// delivery and return rows (in one transaction, progress shown) and returns what the
// window says: whether it differed and in how many issues, or the database error.
QString RefaStocul(BazaDate &bd);

} // namespace Mentenanta
