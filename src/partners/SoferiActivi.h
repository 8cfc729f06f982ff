#pragma once
// The drivers active on a day, as the invoices and the day's HTML documents name them.
//
// A driver is active on a day d when DataStart is on or before d and DataStop is
// empty or on or after d; a driver without DataStart is never active. The invoices
// name the one driver active on their date.
#include "foundation/BazaDate.h"

#include <QDate>
#include <vector>

// Whether a driver with these dates is active on `data`.
bool SoferActivLa(const QDate &start, const QDate &stop, const QDate &data);
// The keys of the drivers active on `data`, by key.
std::vector<qint64> SoferiActivi(BazaDate &bd, const QDate &data);
