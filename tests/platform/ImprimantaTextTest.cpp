#include "platform/ImprimantaText.h"

#include <QString>
#include <cups/cups.h>
#include <gtest/gtest.h>

TEST(ImprimantaText, TheTestPrinterRecordsTheExactBytesOfOneJob)
{
    ImprimantaTextInregistrata imp;
    const QString text = QStringLiteral("LISTA \r\nAlfa     10\r\n\r\n");
    QString motiv = QStringLiteral("neatins");
    EXPECT_TRUE(TiparesteText(text, QStringLiteral("Name document"), &motiv));
    ASSERT_EQ(imp.Lucrari.size(), 1u);
    EXPECT_EQ(imp.Lucrari[0].NumeDocument, QStringLiteral("Name document"));
    EXPECT_EQ(imp.Lucrari[0].Octeti, QByteArray("LISTA \r\nAlfa     10\r\n\r\n"));
    EXPECT_EQ(motiv, QStringLiteral("neatins"));
}

TEST(ImprimantaText, TextBecomesOneBytePerCharacter)
{
    // Line ends and control codes pass as they stand; Latin-1 letters keep their
    // byte; anything beyond one byte becomes "?".
    EXPECT_EQ(OctetiText(QStringLiteral("a\rb\nc\x0c")), QByteArray("a\rb\nc\x0c"));
    EXPECT_EQ(OctetiText(QString::fromUtf8("\xc3\xa9")), QByteArray("\xe9"));
    EXPECT_EQ(OctetiText(QString::fromUtf8("\xc8\x99i")), QByteArray("?i"));   // s with comma below
    EXPECT_EQ(OctetiText(QString()), QByteArray());
}

TEST(ImprimantaText, ARefusedJobIsNeverReportedAsPrinted)
{
    ImprimantaTextInregistrata imp;
    imp.Refuz = QStringLiteral("Imprimanta nu raspunde");
    QString motiv;
    EXPECT_FALSE(TiparesteText(QStringLiteral("x\r\n"), QStringLiteral("Name document"), &motiv));
    EXPECT_EQ(motiv, QStringLiteral("Imprimanta nu raspunde"));
    EXPECT_TRUE(imp.Lucrari.empty());
    EXPECT_EQ(imp.Incercari, 1);
}

TEST(ImprimantaText, TheTestPrinterGivesTheDesktopPrinterBack)
{
    ImprimantaText *desktop = &ImprimantaRaw();
    {
        ImprimantaTextInregistrata imp;
        EXPECT_EQ(&ImprimantaRaw(), &imp);
    }
    EXPECT_EQ(&ImprimantaRaw(), desktop);
}

TEST(ImprimantaText, TheDesktopPrinterFailsCleanlyWithoutAPrintServer)
{
    // The print server is pointed at a socket that does not exist, so the job can
    // reach no printer: the answer is a refusal with a reason, never a success.
    SetImprimantaRaw(nullptr);
    cupsSetServer("/nonexistent/zarn-test/cups.sock");
    QString motiv;
    const bool tiparit = ImprimantaRaw().TiparesteRaw(QByteArray("x\r\n"), QStringLiteral("Name document"), &motiv);
    cupsSetServer(nullptr);
    EXPECT_FALSE(tiparit);
    EXPECT_FALSE(motiv.isEmpty());
}
