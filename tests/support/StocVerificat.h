#pragma once
// The stored stock of the issues (foundation/StocPublicatii.h) against the stock the
// rows give: success, or the issues that differ with both figures.
#include "foundation/BazaDate.h"

#include <gtest/gtest.h>

::testing::AssertionResult StocLaZi(BazaDate &bd);
// The stored stock of one issue (0 without a row).
qint64 StocPastrat(BazaDate &bd, qint64 publicatieId, qint64 nr, const QString &nr2 = QStringLiteral(""));
// A file as an earlier build left it: no trigger keeps the stored stock.
void FaraDeclansatoareStoc(BazaDate &bd);
