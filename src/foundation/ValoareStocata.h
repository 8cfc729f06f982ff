#pragma once
// The one comparison of a stored value with the value a write would store, for every
// save that writes only what differs (a line compared with its stored row) and for a
// recordset's search by value (`Recordset::FindFirst`).
//
// The rule: Null matches only Null, a text only the same text, a number only a number
// of the same value (whole and real alike), a blob nothing; a text never matches a
// number. The value to write is taken as it is bound (ValoareDeLegat: a date as ISO
// text, a flag as 0/1, an amount as a number). A needless write is harmless, a missed
// one is not.
#include "foundation/BazaDate.h"

#include <QString>
#include <QVariant>

bool AcelasiStocat(const QVariant &stocat, const QVariant &scris);

// The same on column `i` of a row read (`BazaDate::Parcurge`), without a QVariant: does
// it already hold the value? A null QString is Null, as it binds.
bool TineNull(const RandCitit &r, int i);
bool TineIntreg(const RandCitit &r, int i, qint64 v);
bool TineReal(const RandCitit &r, int i, double v);
bool TineText(const RandCitit &r, int i, const QString &v);
