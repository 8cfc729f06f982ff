// A distributor's month, end to end, through the windows (see FixturaLuna.h).
#include "FixturaLuna.h"
#include "SfarsitLuna.h"

#include <gtest/gtest.h>

TEST(Luna, TheFixtureIsWritten)
{
    Luna luna;
    EXPECT_EQ(luna.ZileLucru.size(), 24u);
    EXPECT_EQ(VarLong(luna.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM Publicatii"))), 5);
    SfarsitLuna::Ruleaza(luna);
    SfarsitLuna::Verifica(luna);
}
