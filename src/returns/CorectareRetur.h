#pragma once
// Correcting a return request (mode 3 of the returns window): the issues that have
// return lines under a request date, all ticked; the save takes the unticked issues
// out of every request of that date, at every point (CerereRetur::StergeLinieRetur
// for each line: its links go, and a delivery line no other link names loses its
// mark). Request headers (Reture) stay. An issue is matched with bound values, Nr2
// exactly, a Null Nr2 read as the empty text.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <functional>

class Grid;

namespace CorectareRetur {

// The row loader: one row per issue with return lines dated `dataCerere` (by
// publication name, then issue number): key, running number, DenumireRetur, issue,
// columns 5 to 9 empty, the tick "1". Returns the no-data flag.
bool IncarcaRanduriCorectare(BazaDate &bd, Grid &grid, const QDate &dataCerere);

// The return lines of an issue under a request date, at every point, and their
// removal (inside the caller's transaction). Returns the number removed.
int StergeEditie(BazaDate &bd, const QDate &dataCerere, qint32 publicatieID, qint32 nr, const QString &nr2);

// Why an issue's lines of a date cannot be taken out: the copies they hold are needed
// by what already went back to the suppliers, or one of them is on an invoiced return
// document. Empty when they can.
QString MotivPastrare(BazaDate &bd, const QDate &dataCerere, qint32 publicatieID, qint32 nr, const QString &nr2,
                      const QString &publicatie, const QString &numar);

// The correction's save: CerereRetur::VerificaDateRetur(3, ...) first (a blank name,
// no rows, nothing unticked: its message, false, nothing written, the grid as it is);
// then every unticked row with a key (column 4 split at its first "/") loses its lines
// of the date, all in one transaction. An issue that MotivPastrare keeps refuses the
// whole save with that message (false, nothing written). True only after the commit; a database error
// rolls back and shows number, CR LF, description, CR LF, source.
bool SaveData3(BazaDate &bd, const Grid &grid, const QString &denumire, const QDate &dataCerere,
               const std::function<void()> &laDenumire = {});

} // namespace CorectareRetur
