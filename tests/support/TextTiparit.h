#pragma once
// What a text note sends to the printer: its lines end in CR LF and nothing else in it
// is a control character (line breaks, form feeds, tabs, ESC, DEL stored in names
// print as blanks).
#include <QString>
#include <gtest/gtest.h>

inline void VerificaFaraControl(const QString &text, const QString &curat)
{
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), curat.count(QStringLiteral("\r\n")));
    QString faraRanduri = text;
    faraRanduri.remove(QStringLiteral("\r\n"));
    for (QChar c : faraRanduri) EXPECT_GE(c.unicode(), 0x20) << "control character " << int(c.unicode());
    EXPECT_FALSE(faraRanduri.contains(QChar(0x7f)));
}
