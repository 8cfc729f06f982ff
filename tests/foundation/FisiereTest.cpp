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

TEST(Ini, ReadOnceAnswersAsASearchFromTheTop)
{
    // What a parse of the whole file gives for a key is what a search from the top
    // finds: the first of a repeated key, a section that comes twice read as one, and
    // nothing for a key above every section.
    const QByteArray c = "Orfana=1\r\n[Generale]\r\nCaleBD=/prima\r\nCaleBD=/a doua\r\n[Aviz]\r\nNrRandAviz=33\r\n"
                         "[GENERALE]\r\ncalebd=/a treia\r\nPasword=x\r\n[Gol]\r\n";
    struct Caz {
        const char *sectiune, *cheie, *valoare;
    };
    const Caz cazuri[] = {
        {"Generale", "CaleBD", "/prima"}, {"generale", "Pasword", "x"}, {"Aviz", "nrrandaviz", "33"},
        {"Generale", "Orfana", ""},       {"", "Orfana", ""},           {"Gol", "CaleBD", ""},
        {"Lipsa", "CaleBD", ""},
    };
    const IniCitit citit(c);
    for (const Caz &k : cazuri) {
        const QString s = QString::fromLatin1(k.sectiune), ch = QString::fromLatin1(k.cheie);
        EXPECT_EQ(citit.Valoare(s, ch), QString::fromLatin1(k.valoare)) << k.sectiune << '/' << k.cheie;
        EXPECT_EQ(CitesteIniDin(c, s, ch), QString::fromLatin1(k.valoare)) << k.sectiune << '/' << k.cheie;
    }
    // Letters beyond ASCII match without regard to case, as in a search.
    EXPECT_EQ(IniCitit(QStringLiteral("[Țară]\nCheie=v\n").toUtf8()).Valoare(QStringLiteral("țARĂ"), QStringLiteral("cheie")),
              QStringLiteral("v"));
    EXPECT_EQ(IniCitit(QStringLiteral("[Generale]\nȚară=w\n").toUtf8()).Valoare(QStringLiteral("GENERALE"), QStringLiteral("țARĂ")),
              QStringLiteral("w"));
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

TEST(TextFile, Utf8FilesRoundTripByteForByte)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("act.txt"));
    const QByteArray octeti("Linia 1\r\nLinia 2\x1b" "E\r\nT\xc3\xa2rgu Mure\xc8\x99\r\nfara final");
    Scrie(f, octeti);
    QString text;
    ASSERT_TRUE(CitesteText(f, text));
    EXPECT_EQ(text, QString::fromUtf8(octeti));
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

TEST(TextFile, EveryTextIsWrittenInUtf8)
{
    // Whatever letters a text holds, the file is UTF-8 without a byte-order mark:
    // a text of Latin-1 letters only is no exception.
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("raport.txt"));
    for (const char *t : {"T\xc3\xa2rgu Jiu\r\n", "Bra\xc8\x99ov \xc8\x9a\xc4\x83nase\r\n", "\xc3\xa9\xc3\xa8", "ASCII\r\n"}) {
        ASSERT_TRUE(ScrieText(f, QString::fromUtf8(t)));
        EXPECT_EQ(Citeste(f), QByteArray(t)) << t;
        EXPECT_EQ(CodificaText(QString::fromUtf8(t)), QByteArray(t)) << t;
    }
}

TEST(TextFile, OlderFilesInWindows1250AreReadAsSuch)
{
    // Bytes that are not valid UTF-8 are Windows-1250, the code page of Romanian
    // Windows: the Romanian letters come back, not Latin-1 look-alikes.
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("vechi.txt"));
    Scrie(f, QByteArray("Bra\xbaov, T\xe2rgu, \xaa" "tef\xe3nescu, \xde\xeeru\r\n\x80 \x9a\x9e"));
    EXPECT_EQ(CitesteText(f), QString::fromUtf8("Bra\xc5\x9fov, T\xc3\xa2rgu, \xc5\x9etef\xc4\x83nescu, \xc5\xa2\xc3\xaeru\r\n"
                                                "\xe2\x82\xac \xc5\xa1\xc5\xbe"));
    // Written back, the file is UTF-8.
    ASSERT_TRUE(ScrieText(f, CitesteText(f)));
    EXPECT_EQ(Citeste(f), QByteArray("Bra\xc5\x9fov, T\xc3\xa2rgu, \xc5\x9etef\xc4\x83nescu, \xc5\xa2\xc3\xaeru\r\n"
                                     "\xe2\x82\xac \xc5\xa1\xc5\xbe"));

    // A byte-order mark names the encoding and is not part of the text.
    EXPECT_EQ(DecodificaText(QByteArray("\xef\xbb\xbf" "a\xc4\x83")), QString::fromUtf8("a\xc4\x83"));
    EXPECT_EQ(DecodificaText(QByteArray("\xff\xfe" "a\0\x03\x01", 6)), QString::fromUtf8("a\xc4\x83"));
    EXPECT_EQ(DecodificaText(QByteArray("\xfe\xff" "\0a\x01\x03", 6)), QString::fromUtf8("a\xc4\x83"));
    EXPECT_EQ(DecodificaText(QByteArray()), QString());
}
