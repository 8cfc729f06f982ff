/*
 * Checks that text and raw bytes reach the current printer exactly, with their document name and
 * queue, and that a failed job comes back as false with a reason. While an
 * ImprimantaTextInregistrata lives, ImprimantaRaw() returns it, so each recording test declares it
 * before it prints and then reads Lucrari. The last use of the desktop printer goes through CUPS
 * instead, with no server to answer. The current printer and the code page are not tied to a
 * test's locals, so a test that changes them affects what runs after it.
 */
#include "platform/ImprimantaText.h"

#include <QString>
#include <cups/cups.h>
#include <gtest/gtest.h>

TEST(ImprimantaText, TheTestPrinterRecordsTheExactBytesOfOneJob)
{
    ImprimantaTextInregistrata imp;
    const QString text = QStringLiteral("LISTA \r\nAlfa     10\r\n\r\n");
    // Seeded with a marker so that the last check can show that a successful job leaves the
    // caller's reason as it was.
    QString motiv = QStringLiteral("neatins");
    EXPECT_TRUE(TiparesteText(text, QStringLiteral("Name document"), &motiv));
    ASSERT_EQ(imp.Lucrari.size(), 1u);
    EXPECT_EQ(imp.Lucrari[0].NumeDocument, QStringLiteral("Name document"));
    EXPECT_EQ(imp.Lucrari[0].Octeti, QByteArray("LISTA \r\nAlfa     10\r\n\r\n"));
    EXPECT_EQ(motiv, QStringLiteral("neatins"));
}

TEST(ImprimantaText, TextIsPrintedInTheCodePageOfTheSettings)
{
    // Line ends and control codes pass as they stand; the Romanian letters, in
    // either form, become their Windows-1250 bytes, never "?".
    ASSERT_EQ(CodPaginaImprimanta(), QStringLiteral("windows-1250"));
    EXPECT_EQ(OctetiText(QStringLiteral("a\rb\nc\x0c")), QByteArray("a\rb\nc\x0c"));
    EXPECT_EQ(OctetiText(QString::fromUtf8("\xc3\xa9")), QByteArray("\xe9"));
    EXPECT_EQ(OctetiText(QString::fromUtf8("\xc8\x99i")), QByteArray("\xbai"));   // s with comma below
    // The second and third letters are t with comma below (U+021B) and t with cedilla (U+0163);
    // both must give the single byte FE.
    EXPECT_EQ(OctetiText(QString::fromUtf8("\xc4\x83\xc8\x9b\xc5\xa3\xc8\x98")), QByteArray("\xe3\xfe\xfe\xaa"));
    EXPECT_EQ(OctetiText(QString()), QByteArray());

    ImprimantaTextInregistrata imp;
    const QString text = QString::fromUtf8("Bra\xc8\x99ov \xc8\x9aic\xc4\x83u\r\n");
    ASSERT_TRUE(TiparesteText(text, QStringLiteral("Name document")));
    // Another code page, as the settings may name one; an unknown name is refused
    // and Windows-1250 stays.
    EXPECT_TRUE(SetCodPaginaImprimanta(QStringLiteral("852")));
    ASSERT_TRUE(TiparesteText(text, QStringLiteral("Name document")));
    // The refusal does not leave 852 in force: the page reads windows-1250 again, so the third job
    // must match the first, and the next test starts from the usual page.
    EXPECT_FALSE(SetCodPaginaImprimanta(QStringLiteral("nu-exista-9")));
    EXPECT_EQ(CodPaginaImprimanta(), QStringLiteral("windows-1250"));
    ASSERT_TRUE(TiparesteText(text, QStringLiteral("Name document")));
    ASSERT_EQ(imp.Lucrari.size(), 3u);
    EXPECT_EQ(imp.Lucrari[0].Octeti, QByteArray("Bra\xbaov \xde" "ic\xe3u\r\n"));
    EXPECT_EQ(imp.Lucrari[1].Octeti, QByteArray("Bra\xadov \xdd" "ic\xc7u\r\n"));
    EXPECT_EQ(imp.Lucrari[2].Octeti, imp.Lucrari[0].Octeti);
}

TEST(ImprimantaText, ARefusedJobIsNeverReportedAsPrinted)
{
    ImprimantaTextInregistrata imp;
    imp.Refuz = QStringLiteral("Imprimanta nu raspunde");
    QString motiv;
    EXPECT_FALSE(TiparesteText(QStringLiteral("x\r\n"), QStringLiteral("Name document"), &motiv));
    EXPECT_EQ(motiv, QStringLiteral("Imprimanta nu raspunde"));
    EXPECT_TRUE(imp.Lucrari.empty());
    // The refused job was tried once and not repeated, though nothing was recorded.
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
    const bool tiparit = ImprimantaRaw().TiparesteRaw(QByteArray("x\r\n"), QStringLiteral("Name document"), {}, &motiv);
    QString motivCoada;
    const bool tiparitCoada = ImprimantaRaw().TiparesteRaw(QByteArray("x\r\n"), QStringLiteral("Name document"),
                                                           QStringLiteral("Matriciala"), &motivCoada);
    // A null name puts CUPS back on its default server, before the results are checked.
    cupsSetServer(nullptr);
    EXPECT_FALSE(tiparit);
    EXPECT_FALSE(motiv.isEmpty());
    EXPECT_FALSE(tiparitCoada);
    EXPECT_FALSE(motivCoada.isEmpty());
}

TEST(ImprimantaText, TheTestPrinterRecordsTheQueueOfEachJob)
{
    ImprimantaTextInregistrata imp;
    ASSERT_TRUE(TiparesteOctetiLa(QByteArray("\x1b@"), QStringLiteral("Name document"), QStringLiteral("Matriciala")));
    // No queue is named here, so the second job must show an empty Coada rather than keep the
    // first job's.
    ASSERT_TRUE(TiparesteText(QStringLiteral("x"), QStringLiteral("Listare")));
    ASSERT_EQ(imp.Lucrari.size(), 2u);
    EXPECT_EQ(imp.Lucrari[0].Coada, QStringLiteral("Matriciala"));
    EXPECT_EQ(imp.Lucrari[0].Octeti, QByteArray("\x1b@"));
    EXPECT_TRUE(imp.Lucrari[1].Coada.isEmpty());
}
