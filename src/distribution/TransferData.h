#pragma once
// Moving a day to another date (the hidden "Transfer intre 2 date..."): every receipt
// line (DetaliiPublicatie) and every delivery line (PunctPublicatie) dated `din` takes
// the date `in`. The receipts, sheets and delivery notes of the day keep their own
// dates; lines already on `in` stay, so the two days merge. Both moves run in one
// transaction: a database error moves nothing and is thrown on (DbEroare).
//
// No invoice may print another price for it (foundation/PretFacturat.h): a receipt
// line of `din` that would take over the price of an invoiced delivery of `in`, or an
// invoiced delivery of `din` that would take its price from another receipt line on
// `in` (or lose it), refuses the move: nothing moves and the refusal, naming the
// invoice, comes back. Empty once moved.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>

QString TransferaData(BazaDate &bd, const QDate &din, const QDate &in);
