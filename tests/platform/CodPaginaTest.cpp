#include "platform/CodPagina.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {
QString U(const char *s) { return QString::fromUtf8(s); }
}

TEST(CodPagina, RomanianLettersInWindows1250InEveryForm)
{
    // Comma-below and cedilla forms, small and capital, composed or typed as a
    // letter and a combining mark: each is one Windows-1250 byte, never "?".
    struct Caz { const char *text; QByteArray octeti; };
    const Caz cazuri[] = {
        {"\xc4\x83\xc3\xa2\xc3\xae\xc8\x99\xc8\x9b", "\xe3\xe2\xee\xba\xfe"},              // a-breve a-circ i-circ s-comma t-comma
        {"\xc4\x82\xc3\x82\xc3\x8e\xc8\x98\xc8\x9a", "\xc3\xc2\xce\xaa\xde"},              // the capitals
        {"\xc5\x9f\xc5\xa3\xc5\x9e\xc5\xa2", "\xba\xfe\xaa\xde"},                          // cedilla forms
        {"a\xcc\x86" "s\xcc\xa6" "t\xcc\xa7" "I\xcc\x82", "\xe3\xba\xfe\xce"},             // letters with combining marks
        {"Bra\xc8\x99ov \xe2\x82\xac 5\r\n\x0c", "Bra\xbaov \x80 5\r\n\x0c"},              // line ends and control codes pass
        {"\xe4\xb8\xad", "?"},                                                              // no form at all
    };
    for (const Caz &c : cazuri) {
        EXPECT_EQ(CodPagina::Codifica(U(c.text)), c.octeti) << c.text;
        EXPECT_EQ(CodPagina::CodificaTabel1250(U(c.text)), c.octeti) << c.text;
    }
    EXPECT_EQ(CodPagina::Decodifica(QByteArray("\xe3\xe2\xee\xba\xfe\xaa\xde")), U("\xc4\x83\xc3\xa2\xc3\xae\xc5\x9f\xc5\xa3\xc5\x9e\xc5\xa2"));
}

TEST(CodPagina, TheProgramsTableAgreesWithTheSystemsConverter)
{
    // The table stands in where the system has no Windows-1250 converter; where it
    // has one, both read and write every assigned byte alike.
    EXPECT_TRUE(CodPagina::Cunoscut(QStringLiteral("windows-1250")));
    EXPECT_TRUE(CodPagina::Cunoscut(QStringLiteral("1250")));
    EXPECT_TRUE(CodPagina::Cunoscut(QString()));
    QStringDecoder sistem("windows-1250");
    if (!sistem.isValid()) GTEST_SKIP() << "no Windows-1250 converter on this system";
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) continue;   // unassigned
        const QByteArray o(1, char(b));
        const QString s = QStringDecoder("windows-1250").decode(o);
        EXPECT_EQ(CodPagina::DecodificaTabel1250(o), s) << b;
        EXPECT_EQ(CodPagina::CodificaTabel1250(s), o) << b;
        EXPECT_EQ(CodPagina::Codifica(s), o) << b;
    }
    // An unassigned byte is kept as the control character of its number.
    EXPECT_EQ(CodPagina::DecodificaTabel1250(QByteArray("\x81")), QString(QChar(0x81)));
}

TEST(CodPagina, OtherCodePagesGetTheNearestFormOfEachLetter)
{
    // A code page without the comma forms gets the cedilla forms; one without
    // either gets the plain letters; an unknown name is Windows-1250.
    const QString text = U("\xc4\x83\xc3\xa2\xc3\xae\xc8\x99\xc8\x9b \xc5\x9f");
    EXPECT_EQ(CodPagina::Codifica(text, QStringLiteral("nu-exista-9")), QByteArray("\xe3\xe2\xee\xba\xfe \xba"));
    EXPECT_FALSE(CodPagina::Cunoscut(QStringLiteral("nu-exista-9")));
    if (CodPagina::Cunoscut(QStringLiteral("windows-1252")))
        EXPECT_EQ(CodPagina::Codifica(text, QStringLiteral("windows-1252")), QByteArray("a\xe2\xeest s"));
    if (CodPagina::Cunoscut(QStringLiteral("iso-8859-16")))   // comma forms only
        EXPECT_EQ(CodPagina::Codifica(text, QStringLiteral("iso-8859-16")), QByteArray("\xe3\xe2\xee\xba\xfe \xba"));
    if (CodPagina::Cunoscut(QStringLiteral("852")))           // the DOS code page: cedilla forms
        EXPECT_EQ(CodPagina::Codifica(text, QStringLiteral("852")), QByteArray("\xc7\x83\x8c\xad\xee \xad"));
}
