// The settings file that the run command writes for a new data folder.
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Setari.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SetariNoi, ANewInstallShowsTheReceiptsPriceAndSupplierAndCaptionsTheMoneyColumns)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("setari.ini"));
    const QString date = d.filePath(QStringLiteral("ZarnDate"));
    QProcess p;
    p.start(QStringLiteral("bash"), {QStringLiteral(ZARN_SOURCE_DIR "/scripts/setari-noi.sh"), f, date});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    EXPECT_EQ(Fisiere::CitesteIni(f, QStringLiteral("Generale"), QStringLiteral("CaleBD")), date);
    Globale::Reseteaza();
    CitesteSetari(f);
    // Wide enough for a price and a supplier's name; the options take up to 255.
    EXPECT_GE(Globale::LatPret, 45);
    EXPECT_LE(Globale::LatPret, 255);
    EXPECT_GE(Globale::LatNrAct, 80);
    EXPECT_LE(Globale::LatNrAct, 255);
    EXPECT_EQ(Globale::DenColoana4, QStringLiteral("Suma iesita"));
    EXPECT_EQ(Globale::DenColoana5, QStringLiteral("Suma cartele"));
    // The options it does not name keep the program's defaults.
    EXPECT_EQ(Globale::LatDRetur, 0);
    EXPECT_EQ(Globale::NrRandAviz, 33);
    EXPECT_EQ(Globale::Furn, 1);
}

TEST(SetariNoi, TheProgramsOwnDefaultsStayWithoutThoseKeys)
{
    // A settings file naming only the data folder (an older install): no width and
    // no caption is made up by the loader.
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("setari.ini"));
    Fisiere::ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("/date"));
    Globale::Reseteaza();
    CitesteSetari(f);
    EXPECT_EQ(Globale::LatPret, 0);
    EXPECT_EQ(Globale::LatNrAct, 0);
    EXPECT_TRUE(Globale::DenColoana4.isEmpty());
    EXPECT_TRUE(Globale::DenColoana5.isEmpty());
    EXPECT_TRUE(Fisiere::CitesteIni(f, QStringLiteral("Desfasurator"), QStringLiteral("LatPret")).isEmpty());
}
