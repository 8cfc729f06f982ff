#pragma once
// Moving a day to another date (the hidden "Transfer intre 2 date..."): every receipt
// line (DetaliiPublicatie) and every delivery line (PunctPublicatie) dated `din` takes
// the date `in`. The receipts, sheets and delivery notes of the day keep their own
// dates; lines already on `in` stay, so the two days merge. Both moves run in one
// transaction: a database error moves nothing and is thrown on (DbEroare).
#include "foundation/BazaDate.h"

#include <QDate>

void TransferaData(BazaDate &bd, const QDate &din, const QDate &in);
