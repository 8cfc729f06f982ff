#include "platform/CodPagina.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace CodPagina {

namespace {

// Windows-1250, bytes 0x80 to 0xFF. 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 128> kWin1250 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

char16_t Win1250Caracter(uchar b)
{
    if (b < 0x80) return b;
    const char16_t c = kWin1250[b - 0x80];
    return c ? c : char16_t(b);
}

const QHash<char16_t, char> &Win1250Octeti()
{
    static const QHash<char16_t, char> h = [] {
        QHash<char16_t, char> r;
        for (int b = 0x80; b <= 0xFF; ++b) r.insert(Win1250Caracter(uchar(b)), char(b));
        return r;
    }();
    return h;
}

const QByteArray kWindows1250 = QByteArrayLiteral("windows-1250");

bool ConvertorValid(const QByteArray &n)
{
    return !n.isEmpty() && QStringDecoder(n.constData()).isValid() && QStringEncoder(n.constData()).isValid();
}

// The name as the converters know it; empty for the built-in Windows-1250 table
// (the name is Windows-1250 or unknown, and the system has no converter for it).
QByteArray NumeConvertor(const QString &nume)
{
    QString n = nume.trimmed().toLower();
    bool cifre = !n.isEmpty();
    for (QChar c : n) cifre = cifre && c.isDigit();
    if (cifre) n = QStringLiteral("cp") + n;
    if (n.isEmpty() || n == u"cp1250" || n == u"x-cp1250" || n == u"windows1250") n = QString::fromLatin1(kWindows1250);
    const QByteArray b = n.toLatin1();
    if (ConvertorValid(b)) return b;
    return ConvertorValid(kWindows1250) ? kWindows1250 : QByteArray();
}

// One code page's view of single characters.
class Codificator {
public:
    explicit Codificator(const QByteArray &convertor) : m_nume(convertor) {}

    // The bytes of one character (a whole surrogate pair when `c` is beyond the
    // basic plane); empty when the code page lacks it.
    QByteArray Octeti(char32_t c)
    {
        if (c < 0x80) return QByteArray(1, char(c));
        if (m_nume.isEmpty()) {
            if (c > 0xFFFF) return {};
            const auto it = Win1250Octeti().constFind(char16_t(c));
            return it == Win1250Octeti().cend() ? QByteArray() : QByteArray(1, *it);
        }
        const auto gasit = m_cache.constFind(c);
        if (gasit != m_cache.cend()) return *gasit;
        const QString s = QString::fromUcs4(&c, 1);
        QStringEncoder enc(m_nume.constData(), QStringConverter::Flag::Stateless);
        const QByteArray b = enc.encode(s);
        QStringDecoder dec(m_nume.constData(), QStringConverter::Flag::Stateless);
        const QString inapoi = dec.decode(b);
        // Only a character that comes back as itself is in the code page.
        const QByteArray r = !enc.hasError() && !dec.hasError() && inapoi == s ? b : QByteArray();
        m_cache.insert(c, r);
        return r;
    }

private:
    QByteArray m_nume;
    QHash<char32_t, QByteArray> m_cache;
};

// The other form of a Romanian letter: comma below <-> cedilla.
char32_t FormaRomaneasca(char32_t c)
{
    switch (c) {
    case 0x0218: return 0x015E; // S comma -> S cedilla
    case 0x0219: return 0x015F;
    case 0x021A: return 0x0162; // T comma -> T cedilla
    case 0x021B: return 0x0163;
    case 0x015E: return 0x0218;
    case 0x015F: return 0x0219;
    case 0x0162: return 0x021A;
    case 0x0163: return 0x021B;
    default: return 0;
    }
}

// The letter without its marks: the first character of its decomposition, when
// that is plain ASCII.
char32_t FaraSemne(char32_t c)
{
    const QString d = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    if (d.size() > 1 && d[0].unicode() < 0x80 && d[0].unicode() >= 0x20) return d[0].unicode();
    return 0;
}

} // namespace

QString Implicit() { return QStringLiteral("windows-1250"); }

bool Cunoscut(const QString &nume)
{
    QString n = nume.trimmed().toLower();
    bool cifre = !n.isEmpty();
    for (QChar c : n) cifre = cifre && c.isDigit();
    if (cifre) n = QStringLiteral("cp") + n;
    if (n.isEmpty() || n == u"windows-1250" || n == u"cp1250" || n == u"x-cp1250" || n == u"windows1250") return true;
    return ConvertorValid(n.toLatin1());
}

namespace {

QByteArray CodificaCu(const QString &text, const QByteArray &convertor)
{
    Codificator cod(convertor);
    const QString compus = text.normalized(QString::NormalizationForm_C);
    QByteArray r;
    r.reserve(compus.size());
    const QList<uint> puncte = compus.toUcs4();
    for (uint p : puncte) {
        const char32_t c = p;
        QByteArray b = cod.Octeti(c);
        if (b.isEmpty()) {
            if (const char32_t alta = FormaRomaneasca(c)) b = cod.Octeti(alta);
        }
        if (b.isEmpty()) {
            if (const char32_t baza = FaraSemne(c)) b = cod.Octeti(baza);
        }
        r += b.isEmpty() ? QByteArray(1, '?') : b;
    }
    return r;
}

} // namespace

QByteArray Codifica(const QString &text, const QString &nume) { return CodificaCu(text, NumeConvertor(nume)); }

QString Decodifica(const QByteArray &octeti, const QString &nume)
{
    const QByteArray n = NumeConvertor(nume);
    if (n.isEmpty()) return DecodificaTabel1250(octeti);
    QStringDecoder dec(n.constData(), QStringConverter::Flag::Stateless);
    return dec.decode(octeti);
}

QByteArray CodificaTabel1250(const QString &text) { return CodificaCu(text, QByteArray()); }

QString DecodificaTabel1250(const QByteArray &octeti)
{
    QString r(octeti.size(), Qt::Uninitialized);
    QChar *d = r.data();
    for (char b : octeti) *d++ = QChar(Win1250Caracter(uchar(b)));
    return r;
}

} // namespace CodPagina
