/*
 * Checks first the readings that turn a settings text into a number, a byte, a long or a flag,
 * then the loader that fills the fields of Globale from an ini file and writes defaults back into
 * it. Globale is shared by the whole test program, so each loader test calls Reseteaza before its
 * first CitesteSetari. Each also works on a file in its own temporary folder, so no test sees what
 * another one wrote.
 */
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Setari.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

TEST(Setari, NumericValueOfAText)
{
    struct Caz { QString in; double v; };
    // The longest numeric start of the text counts and the rest is dropped: "2,5" stops at the
    // comma and gives 2, "3E" has no exponent digits and gives 3. Blanks are skipped even between
    // digits, so "1 2" is 12. D marks an exponent as E does, and a value too large for a double
    // gives 0.
    const Caz cazuri[] = {
        {QStringLiteral("33"), 33},       {QStringLiteral("1 2"), 12},       {QStringLiteral(" -4.5x"), -4.5},
        {QStringLiteral("2,5"), 2},        {QStringLiteral("True"), 0},       {QString(), 0},
        {QStringLiteral("40 abc"), 40},    {QStringLiteral("1e2"), 100},      {QStringLiteral("1D1"), 10},
        {QStringLiteral("3E"), 3},         {QStringLiteral(".5"), 0.5},       {QStringLiteral("\t7\n"), 7},
        {QStringLiteral("-"), 0},          {QStringLiteral("abc"), 0},        {QStringLiteral("1e999"), 0},
        {QStringLiteral("+5"), 5},         {QStringLiteral("-.5"), -0.5},     {QStringLiteral("1.e2"), 100},
        {QStringLiteral("0.1"), 0.1},      {QStringLiteral("-3.25e-1"), -0.325}, {QStringLiteral("+.e5"), 0},
    };
    // This comparison allows a few units in the last place and takes 0 and -0 as equal.
    for (const Caz &c : cazuri) EXPECT_DOUBLE_EQ(ValoareNumerica(c.in), c.v) << c.in.toStdString();
}

// Whole numbers alone (keys, quantities) are read without the general conversion: the
// same value to the last bit, the sign of a zero included, and the general reading
// beyond 15 digits or with anything else in the text.
TEST(Setari, NumericValueOfAWholeNumberAsTheGeneralReading)
{
    struct Caz { QString in; double v; };
    // Every whole number of 15 digits fits a double exactly. 9007199254740993 is 2^53 + 1, which
    // has no double of its own and goes to the even neighbour, 2^53.
    const Caz cazuri[] = {
        {QStringLiteral("0"), 0.0},
        {QStringLiteral("-0"), -0.0},
        {QStringLiteral("+0"), 0.0},
        {QStringLiteral("007"), 7},
        {QStringLiteral("-2147483648"), -2147483648.0},
        {QStringLiteral("999999999999999"), 999999999999999.0},
        {QStringLiteral("-999999999999999"), -999999999999999.0},
        {QStringLiteral("9007199254740993"), 9007199254740992.0},  // 16 digits: rounded as the conversion rounds
        {QStringLiteral("12345678901234567890"), 12345678901234567890.0},
        {QStringLiteral("-+5"), 0},
        {QStringLiteral("+"), 0},
        {QStringLiteral("5 "), 5},
        {QStringLiteral("1\u0660"), 1},  // an Arabic-Indic digit is no digit here
    };
    for (const Caz &c : cazuri) {
        const double v = ValoareNumerica(c.in);
        EXPECT_EQ(v, c.v) << c.in.toStdString();
        // -0.0 == 0.0 holds, so the comparison of values alone would let a lost minus sign pass.
        EXPECT_EQ(std::signbit(v), std::signbit(c.v)) << c.in.toStdString();
    }
}

TEST(Setari, TypedReads)
{
    // Halves round to the even neighbour: 33.5 goes up to 34, while 32.5 goes down to 32 and 0.5
    // to 0.
    EXPECT_EQ(CitesteOctet(QStringLiteral("33.5")), 34);
    EXPECT_EQ(CitesteOctet(QStringLiteral("32.5")), 32);
    EXPECT_EQ(CitesteOctet(QStringLiteral("0.5")), 0);
    // A value outside 0 to 255 gives the second argument, not a clipped or wrapped byte.
    EXPECT_EQ(CitesteOctet(QStringLiteral("256"), 7), 7);
    EXPECT_EQ(CitesteOctet(QStringLiteral("-1"), 7), 7);
    EXPECT_EQ(CitesteLong(QStringLiteral("99999999999"), 40), 40);
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(CitesteLong(QStringLiteral("-2147483648")), -2147483647 - 1);
    for (const char *da : {"True", "1", "-1", "true"}) EXPECT_TRUE(CitesteFlag(QString::fromLatin1(da))) << da;
    for (const char *nu : {"False", "0", "cuvant", ""}) EXPECT_FALSE(CitesteFlag(QString::fromLatin1(nu))) << nu;
}

TEST(Setari, LoaderWritesBackExactlyTheDefaults)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("setari.ini"));
    Fisiere::ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("/date"));
    Globale::Reseteaza();
    CitesteSetari(f);

    // The whole text is compared, so the order of sections and keys counts, and so does the blank
    // in "ReturPrecizat= 1". A key written without need would fail the test too.
    QString asteptat = QStringLiteral("[Generale]\nCaleBD=/date\nTipFirma=1\n[Aviz]\nNrRandAviz=33\n[Factura]\n"
                                      "NrRandFactura=31\nNrRandNLivrare=40\nNrRandFluturi=40\n[Fonturi]\n");
    for (int i = 0; i < 14; ++i) asteptat += QStringLiteral("FontSize%1=10\nFontName%1=Arial\n").arg(i);
    asteptat += QStringLiteral("[Reture]\nFurn=1\nReturPrecizat= 1\n");
    EXPECT_EQ(Fisiere::CitesteText(f), asteptat);

    EXPECT_EQ(Globale::NrRandAviz, 33);
    EXPECT_EQ(Globale::NrRandNLivrare, 40);
    // The last of the 14 fonts, numbered 0 to 13.
    EXPECT_EQ(Globale::FontRaport.FontName[13], QStringLiteral("Arial"));
    EXPECT_EQ(Globale::FontRaport.FontSize[0], 10);
    EXPECT_EQ(Globale::ReturPrecizat, 1);
    EXPECT_TRUE(Globale::Pasword.isEmpty());

    // A second start reads what was written, " 1" included, and writes nothing more.
    Globale::Reseteaza();
    CitesteSetari(f);
    EXPECT_EQ(Globale::ReturPrecizat, 1);
    EXPECT_EQ(Fisiere::CitesteText(f), asteptat);
}

TEST(Setari, StoredValuesAndGarbage)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("setari.ini"));
    const QByteArray continut = "garbage line\n[Aviz]\nNrRandAviz=33.5\nAvizPersonalizat=-1\n[Generale]\nNirPersonalizat=cuvant\n"
                                "TipFirma=300\nPasword= secret \n[Factura]\nNrRandNLivrare=40 de randuri\nNrRandFactura=0.4\n"
                                "[Fonturi]\nFontB3=1\nFontName3=Courier New\n[Necunoscut]\nx=y\n";
    {
        // The inner block closes the file, which flushes the text to disk before the loader opens
        // it.
        QFile q(f);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write(continut);
    }
    Globale::Reseteaza();
    CitesteSetari(f);
    EXPECT_EQ(Globale::NrRandAviz, 34);
    EXPECT_TRUE(Globale::AvizPersonalizat);
    EXPECT_FALSE(Globale::NirPersonalizat);
    EXPECT_EQ(Globale::TipFirma, 1); // out of range: the default
    EXPECT_EQ(Globale::NrRandNLivrare, 40);
    // 0.4 rounds to 0, which is not accepted as a number of rows, so the default 31 stands.
    EXPECT_EQ(Globale::NrRandFactura, 31);
    EXPECT_EQ(Globale::FontRaport.FontB[3], 1);
    EXPECT_EQ(Globale::FontRaport.FontName[3], QStringLiteral("Courier New"));
    EXPECT_EQ(Globale::Pasword, QStringLiteral("secret"));
    // Lines that were there stay; the file only grew.
    const QString dupa = Fisiere::CitesteText(f);
    EXPECT_TRUE(dupa.startsWith(QStringLiteral("garbage line\n[Aviz]\nNrRandAviz=33.5\n")));
    EXPECT_TRUE(dupa.contains(QStringLiteral("[Necunoscut]\nx=y\n")));
    // The default used instead of 300 also reaches the file. The line end in the pattern keeps a
    // longer number such as 10 from matching.
    EXPECT_TRUE(dupa.contains(QStringLiteral("TipFirma=1\n")));
}

TEST(Setari, SupportTelephoneAndReturnClearingPassword)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("setari.ini"));
    Fisiere::ScrieIni(f, QStringLiteral("Generale"), QStringLiteral("TelefonSuport"), QStringLiteral("0722 123 456"));
    Fisiere::ScrieIni(f, QStringLiteral("Reture"), QStringLiteral("ParolaRetur"), QStringLiteral("Ret0"));
    Globale::Reseteaza();
    CitesteSetari(f);
    // Read as text: a numeric reading would drop the leading zero and the blanks.
    EXPECT_EQ(Globale::TelefonSuport, QStringLiteral("0722 123 456"));
    EXPECT_EQ(Globale::ParolaRetur, QStringLiteral("Ret0"));

    // Missing keys read as empty and are not written (checked by the exact file
    // content in LoaderWritesBackExactlyTheDefaults).
    const QString g = d.filePath(QStringLiteral("gol.ini"));
    Fisiere::ScrieIni(g, QStringLiteral("Generale"), QStringLiteral("CaleBD"), QStringLiteral("/date"));
    // There is no Reseteaza before this load on purpose of the check: both fields still hold the
    // first file's values, so they come out empty only if the loader assigns missing keys too.
    CitesteSetari(g);
    EXPECT_TRUE(Globale::TelefonSuport.isEmpty());
    EXPECT_TRUE(Globale::ParolaRetur.isEmpty());
    EXPECT_FALSE(Fisiere::CitesteText(g).contains(QStringLiteral("TelefonSuport")));
    EXPECT_FALSE(Fisiere::CitesteText(g).contains(QStringLiteral("ParolaRetur")));
}
