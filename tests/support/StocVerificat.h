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

// Rows an older file holds, written as it was made: issues given out beyond what was
// received (delivery lines without their receipt line, whose documents have no price).
// No save of this build leaves a stock below zero (foundation/StocPublicatii.h); while
// this lives, the file's note of such issues is off, so a fixture's plain statements
// may write them. The stock itself is kept as ever.
class FisierVechiStocNegativ {
public:
    explicit FisierVechiStocNegativ(BazaDate &bd);
    ~FisierVechiStocNegativ();
    FisierVechiStocNegativ(const FisierVechiStocNegativ &) = delete;
    FisierVechiStocNegativ &operator=(const FisierVechiStocNegativ &) = delete;

private:
    BazaDate &m_bd;
};
