#include "foundation/Fisiere.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fisiere;

namespace {
QByteArray Citeste(const QString &cale)
{
    QFile f(cale);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
void Scrie(const QString &cale, const QByteArray &b)
{
    QFile f(cale);
    f.open(QIODevice::WriteOnly);
    f.write(b);
}
} // namespace

TEST(Ini, ReadsLikeAWindowsIniFile)
{
    const QByteArray c = "; comment=ignored\r\n[Generale]\r\nCaleBD = /date/zarn \r\nline without equals\r\n"
                         "[aviz]\r\nNrRandAviz=33\r\nQuoted=\"abc \"\r\n[Gol]\r\n";
    EXPECT_EQ(CitesteIniDin(c, QStringLiteral("GENERALE"), QStringLiteral("calebd")), QStringLiteral("/date/zarn"));
    EXPECT_EQ(CitesteIniDin(c, QStringLiteral("Aviz"), QStringLiteral("NrRandAviz")), QStringLiteral("33"));
    EXPECT_EQ(CitesteIniDin(c, QStringLiteral("Aviz"), QStringLiteral("Quoted")), QStringLiteral("abc "));
    EXPECT_EQ(CitesteIniDin(c, QStringLiteral("Aviz"), QStringLiteral("Lipsa")), QString());
    EXPECT_EQ(CitesteIniDin(c, QStringLiteral("Lipsa"), QStringLiteral("CaleBD")), QString());
    EXPECT_EQ(CitesteIniDin(c, QStringLiteral("Generale"), QStringLiteral("line without equals")), QString());
    EXPECT_EQ(CitesteIni(QStringLiteral("/nu/exista/setari.ini"), QStringLiteral("Generale"), QStringLiteral("CaleBD")), QString());
}

TEST(Ini, WriteChangesOnlyItsOwnLine)
{
    const QByteArray c = "[Generale]\r\nCaleBD=/a\r\nweird line\r\n\r\n[Aviz]\r\nNrRandAviz=33\r\n";
    // Existing key: only its line changes, CR LF kept.
    EXPECT_EQ(ScrieIniIn(c, QStringLiteral("generale"), QStringLiteral("calebd"), QStringLiteral("/b")),
              QByteArray("[Generale]\r\ncalebd=/b\r\nweird line\r\n\r\n[Aviz]\r\nNrRandAviz=33\r\n"));
    // New key: after the section's last line, before the blank line.
    EXPECT_EQ(ScrieIniIn(c, QStringLiteral("Generale"), QStringLiteral("Pasword"), QString()),
              QByteArray("[Generale]\r\nCaleBD=/a\r\nweird line\r\nPasword=\r\n\r\n[Aviz]\r\nNrRandAviz=33\r\n"));
    // New section at the end; a file without a final line end gets one first.
    EXPECT_EQ(ScrieIniIn("[A]\nx=1", QStringLiteral("Reture"), QStringLiteral("ReturPrecizat"), QStringLiteral(" 1")),
              QByteArray("[A]\nx=1\n[Reture]\nReturPrecizat= 1\n"));
    EXPECT_EQ(ScrieIniIn(QByteArray(), QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("/d")),
              QByteArray("[Generale]\nCaleBD=/d\n"));
}

TEST(Ini, WriteCreatesTheFileAndFailsCleanly)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("setari.ini"));
    EXPECT_TRUE(ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("/x")));
    EXPECT_EQ(CitesteIni(f, QStringLiteral("Generale"), QStringLiteral("CaleBD")), QStringLiteral("/x"));
    EXPECT_FALSE(ScrieIni(d.filePath(QStringLiteral("lipsa/setari.ini")), QStringLiteral("G"), QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_EQ(FisierLipsa(f), 0);
    EXPECT_NE(FisierLipsa(d.filePath(QStringLiteral("nu.ini"))), 0);
}

TEST(TextFile, RoundTripIsByteExact)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("act.txt"));
    const QByteArray octeti("Linia 1\r\nLinia 2\x1b" "E\r\n\xe9\xa0\r\nfara final", 35);
    Scrie(f, octeti);
    QString text;
    ASSERT_TRUE(CitesteText(f, text));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n")));
    const QString f2 = d.filePath(QStringLiteral("copie.txt"));
    ASSERT_TRUE(ScrieText(f2, text));
    EXPECT_EQ(Citeste(f2), octeti);
    // Replacing a file replaces all of it.
    ASSERT_TRUE(ScrieText(f2, QStringLiteral("scurt")));
    EXPECT_EQ(Citeste(f2), QByteArray("scurt"));
    EXPECT_FALSE(ScrieText(d.filePath(QStringLiteral("nu/exista.txt")), QStringLiteral("x")));
}

TEST(Ini, AByteOrderMarkIsReadPastAndKept)
{
    const QByteArray c = "\xEF\xBB\xBF[Generale]\r\nCaleBD=/date\r\n";
    EXPECT_EQ(CitesteIniDin(c, QStringLiteral("Generale"), QStringLiteral("CaleBD")), QStringLiteral("/date"));
    // The key is found in its section (no second [Generale]) and the mark stays first.
    EXPECT_EQ(ScrieIniIn(c, QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("/nou")),
              QByteArray("\xEF\xBB\xBF[Generale]\r\nCaleBD=/nou\r\n"));
    EXPECT_EQ(ScrieIniIn(c, QStringLiteral("Generale"), QStringLiteral("TipFirma"), QStringLiteral("1")),
              QByteArray("\xEF\xBB\xBF[Generale]\r\nCaleBD=/date\r\nTipFirma=1\r\n"));
    EXPECT_EQ(ScrieIniIn("\xEF\xBB\xBF", QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")),
              QByteArray("\xEF\xBB\xBF[A]\nk=v\n"));
}

TEST(Ini, AValueWithALineBreakIsRefusedAndTheFileStaysAsItWas)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("setari.ini"));
    const QByteArray inainte = "[Generale]\r\nCaleBD=/a\r\n[Aviz]\r\nNrRandAviz=33\r\n";
    Scrie(f, inainte);
    const QString rele[] = {QStringLiteral("/b\r\nTipFirma=4"), QStringLiteral("/b\n"), QStringLiteral("\r"),
                            QStringLiteral("x\n[Aviz]")};
    for (const QString &v : rele) {
        EXPECT_FALSE(ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("CaleBD"), v)) << v.toStdString();
        EXPECT_FALSE(ScrieIniIn(inainte, QStringLiteral("Generale"), QStringLiteral("CaleBD"), v).has_value());
        EXPECT_FALSE(ValoareIniValida(v));
    }
    EXPECT_FALSE(ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("Cheie\nNoua"), QStringLiteral("v")));
    EXPECT_FALSE(ScrieIni(f, QStringLiteral("Gen\r\nerale"), QStringLiteral("Cheie"), QStringLiteral("v")));
    EXPECT_EQ(Citeste(f), inainte);
    // A missing file stays missing.
    EXPECT_FALSE(ScrieIni(d.filePath(QStringLiteral("nou.ini")), QStringLiteral("G"), QStringLiteral("K"), QStringLiteral("a\nb")));
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("nou.ini"))));
    // Other characters are one line still.
    EXPECT_TRUE(ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("/c;=\t\"x\"")));
}

TEST(Ini, AFileThatCannotBeReadIsToldFromAMissingOne)
{
    QTemporaryDir d;
    QString v = QStringLiteral("ramas");
    EXPECT_TRUE(CitesteIni(d.filePath(QStringLiteral("lipsa.ini")), QStringLiteral("G"), QStringLiteral("K"), v));
    EXPECT_TRUE(v.isEmpty());
    v = QStringLiteral("ramas");
    EXPECT_FALSE(CitesteIni(d.path(), QStringLiteral("G"), QStringLiteral("K"), v)); // a folder, not a file
    EXPECT_TRUE(v.isEmpty());
}
