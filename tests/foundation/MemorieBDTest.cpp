// The database connection's page cache and memory map: the program's sizes (or those a
// test or the benchmark sets), handed to the engine by every connection it opens.
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "support/BazaTest.h"

#include <gtest/gtest.h>

namespace {

qint64 Pragma(BazaDate &bd, const char *nume) { return VarLong(bd.Scalar(QStringLiteral("PRAGMA ") + QLatin1String(nume))); }

} // namespace

TEST(MemorieBD, AConnectionOpensWithTheProgramsSizesAndZeroGivesTheEnginesOwn)
{
    BazaTest t;
    const QString cale = t.CaleFisier();
    Globale::Reseteaza();
    Globale::CacheBD = 48;
    Globale::MapareBD = 16;
    {
        auto bd = BazaDate::Deschide(cale);
        EXPECT_EQ(Pragma(*bd, "cache_size"), -48 * 1024);
        EXPECT_EQ(Pragma(*bd, "mmap_size"), 16 << 20);
        // Changed on the open connection; 0 is the engine's own: 2,000 kB, no map.
        bd->MemoriePagini(0, 0);
        EXPECT_EQ(Pragma(*bd, "cache_size"), -2000);
        EXPECT_EQ(Pragma(*bd, "mmap_size"), 0);
        bd->MemoriePagini(8, 0);
        EXPECT_EQ(Pragma(*bd, "cache_size"), -8 * 1024);
        // The pages read stay in the cache, counted.
        bd->Scalar(QStringLiteral("SELECT count(*) FROM Publicatii"));
        EXPECT_GT(bd->MemorieCache(), 0);
    }
    Globale::Reseteaza();
    auto bd = BazaDate::Deschide(cale);
    EXPECT_EQ(Pragma(*bd, "cache_size"), -qint64(Globale::CacheBDImplicit) * 1024);
    EXPECT_EQ(Pragma(*bd, "mmap_size"), qint64(Globale::MapareBDImplicit) << 20);
}
