// The database connection's page cache and memory map: read from the settings file and
// handed to the engine by every connection the program opens.
#include "foundation/BazaDate.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Setari.h"
#include "support/BazaTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

qint64 Pragma(BazaDate &bd, const char *nume) { return VarLong(bd.Scalar(QStringLiteral("PRAGMA ") + QLatin1String(nume))); }

} // namespace

TEST(MemorieBD, TheSettingsGiveTheSizesAndAnythingButAWholeNumberUpTo4096TakesTheDefault)
{
    struct Caz {
        const char *cache, *mapare; // nullptr: no key
        int Cache, Mapare;
    };
    const int c = Globale::CacheBDImplicit, m = Globale::MapareBDImplicit;
    const Caz cazuri[] = {
        {nullptr, nullptr, c, m}, {"128", "256", 128, 256}, {" 32 ", "0", 32, 0}, {"0", "4096", 0, 4096},
        {"-1", "4097", c, m},     {"abc", "1.5", c, m},    {"", "99999999999", c, m},
    };
    QTemporaryDir d;
    for (const Caz &k : cazuri) {
        const QString f = d.filePath(QStringLiteral("setari.ini"));
        QFile::remove(f);
        Fisiere::ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("/date"));
        if (k.cache) Fisiere::ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("CacheBD"), QString::fromLatin1(k.cache));
        if (k.mapare) Fisiere::ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("MapareBD"), QString::fromLatin1(k.mapare));
        Globale::Reseteaza();
        Globale::CacheBD = Globale::MapareBD = -7; // read, not left over
        CitesteSetari(f);
        EXPECT_EQ(Globale::CacheBD, k.Cache) << (k.cache ? k.cache : "(none)");
        EXPECT_EQ(Globale::MapareBD, k.Mapare) << (k.mapare ? k.mapare : "(none)");
        // A default is not written into the file.
        if (!k.cache) EXPECT_TRUE(Fisiere::CitesteIni(f, QStringLiteral("Generale"), QStringLiteral("CacheBD")).isEmpty());
    }
    Globale::Reseteaza();
}

TEST(MemorieBD, AConnectionOpensWithTheSettingsSizesAndZeroGivesTheEnginesOwn)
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
