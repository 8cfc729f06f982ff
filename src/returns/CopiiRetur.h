#pragma once
// The copies of an issue on their way back: what the points returned (their return
// lines) and what went back to the suppliers (receipt lines marked returned, with the
// copies on them, and the later returns of copies whose receipt lines had all gone
// back already, kept as ReturIntrari rows). Working and archive rows count alike.
//
// Every return and correction holds two rules with these figures: the suppliers never
// get back more than the points returned, and a point's return never drops below what
// of it already went back. An issue is matched with bound values, Nr2 exactly, a Null
// Nr2 read as the empty text.
#include "foundation/BazaDate.h"

#include <QString>

namespace CopiiRetur {

struct Copii {
    qint64 Returnate = 0; // by the points, every request date
    qint64 Trimise = 0;   // to the suppliers, every date
    // What the points returned and no return to a supplier took yet, never below 0.
    qint64 DeTrimis() const { return Returnate > Trimise ? Returnate - Trimise : 0; }
};

Copii CopiiEditie(BazaDate &bd, qint32 publicatie, qint32 nr, const QString &nr2);

// The same two figures as SQL expressions over an issue named by three SQL
// expressions (its PublicatieID, Nr and the Nr2 text, never Null), for a query that
// chooses issues by them.
QString SqlReturnate(const QString &publicatie, const QString &nr, const QString &nr2);
QString SqlTrimise(const QString &publicatie, const QString &nr, const QString &nr2);

// The least return line `returID` may hold: what went back to the suppliers beyond the
// copies the other return lines hold (0 when nothing of it went back, or for a
// missing line).
qint64 MinimLinie(BazaDate &bd, qint64 returID);

// Is return line `returID` on a return document already in a return invoice? Its copies
// are then part of the invoice's amounts and stay as they are.
bool LinieFacturata(BazaDate &bd, qint64 returID);

// The messages of a refused change, for the windows and the tests.
QString MesajSubTrimis(const QString &publicatie, const QString &numar, qint64 minim);
QString MesajLinieFacturata(const QString &publicatie, const QString &numar);

} // namespace CopiiRetur
