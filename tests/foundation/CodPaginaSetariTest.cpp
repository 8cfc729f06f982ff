/*
 * Follows the raw printing code page from the settings file, through CitesteSetari, into both
 * Globale::CodPagina and the printer. The file lives in a temporary folder, but the two values are
 * shared by the whole process, so the test resets them between readings and again at its end.
 */
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Setari.h"
#include "platform/ImprimantaText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Setari, TheCodePageOfRawPrintingComesFromTheSettings)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("setari.ini"));
    Fisiere::ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("/date"));

    // None set: Windows-1250, and nothing is written for it.
    Globale::Reseteaza();
    // The printer starts on another code page, so finding windows-1250 afterwards proves that the
    // reading set it.
    SetCodPaginaImprimanta(QStringLiteral("852"));
    CitesteSetari(f);
    EXPECT_EQ(Globale::CodPagina, QStringLiteral("windows-1250"));
    EXPECT_EQ(CodPaginaImprimanta(), QStringLiteral("windows-1250"));
    EXPECT_TRUE(Fisiere::CitesteIni(f, QStringLiteral("Generale"), QStringLiteral("CodPagina")).isEmpty());
    EXPECT_FALSE(Fisiere::CitesteText(f).contains(QStringLiteral("CodPagina")));

    // Named: the printer takes it at start-up.
    Fisiere::ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("CodPagina"), QStringLiteral("852"));
    Globale::Reseteaza();
    CitesteSetari(f);
    EXPECT_EQ(Globale::CodPagina, QStringLiteral("852"));
    EXPECT_EQ(CodPaginaImprimanta(), QStringLiteral("852"));
    // The letter U+0219 has no place of its own in code page 852; it goes out as the byte of the s
    // with cedilla.
    EXPECT_EQ(OctetiText(QString::fromUtf8("\xc8\x99")), QByteArray("\xad"));

    SetCodPaginaImprimanta(QStringLiteral("windows-1250"));
    Globale::Reseteaza();
}
