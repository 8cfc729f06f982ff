#pragma once
// Correcting a return request (mode 3 of the returns window): the issues that have
// return lines under a request date, all ticked; the save takes the unticked issues
// out of every request of that date, at every point (CerereRetur::StergeLinieRetur
// for each line: its links go, and a delivery line no other link names loses its
// mark). Request headers (Reture) stay. An issue is matched with bound values, Nr2
// exactly, a Null Nr2 read as the empty text.
#include "foundation/BazaDate.h"
#include "returns/RezultatRetur.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace CorectareRetur {

// The rows of the load: one per issue with return lines dated `dataCerere` (by
// publication name, then issue number): key, running number, DenumireRetur, issue,
// columns 5 to 9 empty, the tick "1", tab-separated from column 1, for the window to
// add (returns/ReturGrid.h; no rows: no data).
QStringList RanduriCorectare(BazaDate &bd, const QDate &dataCerere);

// The return lines of an issue under a request date, at every point, and their
// removal (inside the caller's transaction). Returns the number removed.
int StergeEditie(BazaDate &bd, const QDate &dataCerere, qint32 publicatieID, qint32 nr, const QString &nr2);

// Why an issue's lines of a date cannot be taken out: the copies they hold are needed
// by what already went back to the suppliers, or one of them is on an invoiced return
// document. Empty when they can.
QString MotivPastrare(BazaDate &bd, const QDate &dataCerere, qint32 publicatieID, qint32 nr, const QString &nr2,
                      const QString &publicatie, const QString &numar);

// A row of the correction as the clerk left it: the key (column 1), its name
// (column 3), its number (column 4, split at its first "/") and the tick.
struct RandCorectat {
    qint32 Cheie = 0;
    QString Publicatie;
    QString Numar;
    bool Bifat = false;
};

// The correction's save (the window checks first, returns/ReturGrid.h): every
// unticked row with a key loses its lines of the date, all in one transaction. An
// issue that MotivPastrare keeps refuses the whole save with that message (OK,
// critical icon; nothing written). Salvat only after the commit; a database error
// rolls back and tells number, CR LF, description, CR LF, source (OK).
RezultatRetur SalveazaCorectare(BazaDate &bd, const QDate &dataCerere, const std::vector<RandCorectat> &randuri);

} // namespace CorectareRetur
