#pragma once
// What a text note sends to the printer: its lines end in CR LF and nothing else in it
// is a control character (line breaks, form feeds, tabs, ESC, DEL, the C1 controls
// U+0080 to U+009F and the line and paragraph separators stored in names print as
// blanks).
#include <QString>
#include <gtest/gtest.h>

inline void VerificaFaraControl(const QString &text, const QString &curat)
{
    EXPECT_EQ(text.count(u'\r'), text.count(QStringLiteral("\r\n")));
    EXPECT_EQ(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), curat.count(QStringLiteral("\r\n")));
    QString faraRanduri = text;
    faraRanduri.remove(QStringLiteral("\r\n"));
    for (QChar c : faraRanduri) EXPECT_GE(c.unicode(), 0x20) << "control character " << int(c.unicode());
    for (QChar c : faraRanduri)
        EXPECT_FALSE((c.unicode() >= 0x7f && c.unicode() <= 0x9f) || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            << "control character " << int(c.unicode());
}

// Control characters a name can bring from elsewhere (a paste, an import): C0 ones,
// DEL, C1 ones (NEL, CSI) and the Unicode line and paragraph separators; and the text
// a note prints for it, each of them a blank.
inline QString TextCuControl()
{
    return QStringLiteral("Z\rB\nC\fD\x1b@E\tF\x7f") + QChar(0x85) + u'G' + QChar(0x9b) + u'H' + QChar(0x2028) + u'I' +
           QChar(0x2029);
}
inline QString TextCuControlTiparit() { return QStringLiteral("Z B C D @E F  G H I "); }

// A name read down one column of a printed text, as a reader follows it: a piece of it
// on one line, the rest from the same column on the lines right after, each line
// ending its piece between two words. True when some place of `linii` reads `nume`
// whole that way.
inline bool NumeIntregPeColoana(const QStringList &linii, const QString &nume)
{
    const QString primul = nume.section(u' ', 0, 0);
    for (qsizetype l = 0; l < linii.size(); ++l)
        for (qsizetype c = linii[l].indexOf(primul); c >= 0; c = linii[l].indexOf(primul, c + 1)) {
            QString rest = nume;
            qsizetype k = l;
            while (!rest.isEmpty() && k < linii.size()) {
                const QString seg = linii[k].mid(c);
                qsizetype bucata = 0;
                for (qsizetype j = rest.size(); j > 0; --j)
                    if ((j == rest.size() || rest[j] == u' ') && seg.startsWith(QStringView(rest).left(j))) {
                        bucata = j;
                        break;
                    }
                if (bucata == 0) break;
                rest = rest.mid(bucata).trimmed();
                ++k;
            }
            if (rest.isEmpty()) return true;
        }
    return false;
}
