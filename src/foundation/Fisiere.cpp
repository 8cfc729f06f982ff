/*
 * Looks up and changes single ini values, and loads and saves whole text files. Ini content is
 * worked on as raw bytes: Linii cuts it into lines that remember their own endings, EsteSectiune
 * and EsteCheie classify a line, and then IniCitit collects the values in a hash while ScrieIniIn
 * alters or adds lines and joins the rest back unchanged. The functions that take a path load the
 * bytes, hand them to the byte-level function and save through ScrieOcteti, which replaces a file
 * only once the new content is complete.
 */
#include "foundation/Fisiere.h"

#include "platform/CodPagina.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

namespace Fisiere {

namespace {

struct Linie {
    QByteArray text;  // without the line end
    QByteArray capat; // "\r\n", "\n" or "" (last line)
};

// Joining text + capat of all lines gives back the input byte for byte, which ScrieIniIn relies
// on. "a\r\nb" gives {"a", "\r\n"} and {"b", ""}; a final line end adds no empty line after it,
// and empty input gives no lines.
std::vector<Linie> Linii(const QByteArray &c)
{
    std::vector<Linie> l;
    qsizetype start = 0;
    while (start < c.size()) {
        qsizetype nl = c.indexOf('\n', start);
        if (nl < 0) {
            l.push_back({c.mid(start), {}});
            break;
        }
        qsizetype end = nl;
        QByteArray capat = "\n";
        // The end > start test keeps the look-back inside this line; an empty first line would
        // otherwise read index -1. A CR that does not stand right before the LF stays in the text.
        if (end > start && c[end - 1] == '\r') { --end; capat = "\r\n"; }
        l.push_back({c.mid(start, end - start), capat});
        start = nl + 1;
    }
    return l;
}

QString Decode(const QByteArray &b)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error, instead of
    // being held back for a next call. On an error each byte becomes the character of the same
    // number, so a lone E9 reads as U+00E9.
    auto dec = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = dec.decode(b);
    if (!dec.hasError()) return s;
    return QString::fromLatin1(b);
}

// A single character above U+00FF turns the whole string to UTF-8. Key and value are encoded
// separately and EsteCheie decodes them separately, so one line may hold both forms.
QByteArray Encode(const QString &s)
{
    // One byte per character where the text allows it (older files stay byte-exact).
    for (QChar c : s)
        if (c.unicode() > 0xFF) return s.toUtf8();
    return s.toLatin1();
}

// "[Name]" -> Name, trimmed; empty when the line is not a section header.
bool EsteSectiune(const QByteArray &line, QString &name)
{
    const QByteArray t = line.trimmed();
    if (t.size() < 2 || t.front() != '[') return false;
    const qsizetype close = t.indexOf(']');
    if (close < 0) return false;
    // For "[Generale] x" the bracket closes at index 9, so the 8 bytes from index 1 are the name
    // and the text after the bracket is ignored.
    name = Decode(t.mid(1, close - 1)).trimmed();
    return true;
}

// Splits at the first '=', so "a = b=c" gives key "a" and value "b=c". Lines starting with ';' and
// lines with nothing before the '=' are not keys.
bool EsteCheie(const QByteArray &line, QString &key, QString &value)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) return false;
    const QByteArray t = line.trimmed();
    if (t.startsWith(';')) return false;
    key = Decode(line.left(eq)).trimmed();
    if (key.isEmpty()) return false;
    value = Decode(line.mid(eq + 1)).trimmed();
    // One matching pair of quotes is removed after trimming, so blanks inside the quotes survive.
    // The size test stops a lone quote from serving as both ends.
    if (value.size() >= 2 && ((value.front() == u'"' && value.back() == u'"') || (value.front() == u'\'' && value.back() == u'\'')))
        value = value.mid(1, value.size() - 2);
    return true;
}

bool Egal(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The UTF-8 byte-order mark some editors put at the start of a text file.
const QByteArray kBom("\xEF\xBB\xBF");

// A key's place among the keys read: "section\nkey", case-folded. Names in plain
// ASCII (every name the program asks for) are folded letter by letter in one string.
QString CheieCitita(const QString &sectiune, const QString &cheie)
{
    // The length holds only while folding maps one character to one; the first non-ASCII character
    // drops this buffer for Qt's full folding. A name read from a line cannot contain LF, so the
    // separator keeps section and key apart.
    QString k(sectiune.size() + 1 + cheie.size(), Qt::Uninitialized);
    QChar *d = k.data();
    for (const QStringView parte : {QStringView(sectiune), QStringView(u"\n"), QStringView(cheie)}) {
        for (const QChar c : parte) {
            const char16_t u = c.unicode();
            if (u >= 0x80) return sectiune.toCaseFolded() + u'\n' + cheie.toCaseFolded();
            *d++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u);
        }
    }
    return k;
}

} // namespace

// A folder of that name counts as missing here, as it does in Exista.
int FisierLipsa(const QString &cale) { return QFileInfo(cale).isFile() ? 0 : 1; }
bool Exista(const QString &cale) { return QFileInfo(cale).isFile(); }

bool ValoareIniValida(const QString &text)
{
    return !text.contains(u'\r') && !text.contains(u'\n');
}

IniCitit::IniCitit(const QByteArray &continutCuBom)
{
    // With the mark left in, a header on the first line would not begin with '[' and its section
    // would be lost.
    const QByteArray continut = continutCuBom.startsWith(kBom) ? continutCuBom.mid(kBom.size()) : continutCuBom;
    bool inSectiune = false; // keys before any section belong to none
    QString sectiune;
    for (const Linie &l : Linii(continut)) {
        QString name, key, value;
        if (EsteSectiune(l.text, name)) {
            inSectiune = true;
            sectiune = name;
            continue;
        }
        // The first of a repeated key wins, as a search from the top finds it.
        if (inSectiune && EsteCheie(l.text, key, value)) {
            const QString k = CheieCitita(sectiune, key);
            if (!m_valori.contains(k)) m_valori.insert(k, value);
        }
    }
}

QString IniCitit::Valoare(const QString &sectiune, const QString &cheie) const
{
    return m_valori.value(CheieCitita(sectiune, cheie));
}

QString CitesteIniDin(const QByteArray &continut, const QString &sectiune, const QString &cheie)
{
    return IniCitit(continut).Valoare(sectiune, cheie);
}

std::optional<QByteArray> ScrieIniIn(const QByteArray &continutCuBom, const QString &sectiune, const QString &cheie,
                                     const QString &valoare)
{
    if (!ValoareIniValida(valoare) || !ValoareIniValida(cheie) || !ValoareIniValida(sectiune)) return std::nullopt;
    // The mark stays where it is; the lines are those after it.
    const QByteArray bom = continutCuBom.startsWith(kBom) ? kBom : QByteArray();
    const QByteArray continut = continutCuBom.mid(bom.size());
    std::vector<Linie> linii = Linii(continut);
    // The file's own line end for anything new; a new file gets the desktop's.
    QByteArray capat = "\n";
    // The first line end found decides, so a CR LF file gets CR LF on its added lines.
    for (const Linie &l : linii) if (!l.capat.isEmpty()) { capat = l.capat; break; }
    const QByteArray nou = Encode(cheie) + '=' + Encode(valoare);

    bool in = false;
    int sectiuneGasita = -1;
    int ultimaCheie = -1;
    for (int i = 0; i < int(linii.size()); ++i) {
        QString name, key, value;
        if (EsteSectiune(linii[size_t(i)].text, name)) {
            // A key found only in a later section of the same name is therefore added to this
            // first one. IniCitit keeps the first value it meets, so a read then returns the new
            // one.
            if (in) break; // the first matching section ends here
            in = Egal(name, sectiune);
            // Starting at the header puts the first key of an empty section directly below it.
            if (in) { sectiuneGasita = i; ultimaCheie = i; }
            continue;
        }
        if (!in) continue;
        if (EsteCheie(linii[size_t(i)].text, key, value)) {
            if (Egal(key, cheie)) {
                // Only the text changes; the line keeps its own ending, even an absent one on the
                // last line.
                linii[size_t(i)].text = nou;
                QByteArray out = bom;
                for (const Linie &l : linii) out += l.text + l.capat;
                return out;
            }
            ultimaCheie = i;
        } else if (!linii[size_t(i)].text.trimmed().isEmpty()) {
            // Comment lines count too, but blank lines do not: in "[A]", "x=1", "", "[B]" the new
            // key goes in at index 2, above the blank line.
            ultimaCheie = i;
        }
    }
    if (sectiuneGasita >= 0) {
        // New key after the section's last non-blank line.
        Linie &prev = linii[size_t(ultimaCheie)];
        // Without this the new key would run on from an unterminated last line. It has to come
        // before the insert, which may move the vector's elements and leave prev dangling.
        if (prev.capat.isEmpty()) prev.capat = capat;
        linii.insert(linii.begin() + ultimaCheie + 1, Linie{nou, capat});
        QByteArray out = bom;
        for (const Linie &l : linii) out += l.text + l.capat;
        return out;
    }
    QByteArray out = continutCuBom;
    // Ends an unterminated last line first: adding y=2 in section B to "[A]\nx=1" gives
    // "[A]\nx=1\n[B]\ny=2\n". The byte-order mark is already in out, so it is not added again.
    if (!continut.isEmpty() && !out.endsWith('\n')) out += capat;
    out += '[' + Encode(sectiune) + ']' + capat + nou + capat;
    return out;
}

QString CitesteIni(const QString &fisier, const QString &sectiune, const QString &cheie)
{
    QString v;
    // The result is dropped, so an unreadable file looks the same as a missing key to callers of
    // this overload.
    CitesteIni(fisier, sectiune, cheie, v);
    return v;
}

bool CitesteIni(const QString &fisier, const QString &sectiune, const QString &cheie, QString &valoare)
{
    valoare.clear();
    const QFileInfo info(fisier);
    if (!info.exists()) return true;
    QFile f(fisier);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) return false;
    valoare = CitesteIniDin(f.readAll(), sectiune, cheie);
    return true;
}

bool ScrieIni(const QString &fisier, const QString &sectiune, const QString &cheie, const QString &valoare)
{
    QByteArray vechi;
    {
        // The inner scope closes the file before ScrieOcteti replaces it; on Windows an open
        // handle can block that.
        QFile f(fisier);
        if (f.exists()) {
            // Going on with empty content here would replace an existing file by one that holds a
            // single key.
            if (!f.open(QIODevice::ReadOnly)) return false;
            vechi = f.readAll();
        }
    }
    const std::optional<QByteArray> nou = ScrieIniIn(vechi, sectiune, cheie, valoare);
    if (!nou) return false;
    // Writing the value that is already there touches nothing on the disk.
    if (*nou == vechi && QFileInfo::exists(fisier)) return true;
    return ScrieOcteti(fisier, *nou);
}

QByteArray CodificaText(const QString &text) { return text.toUtf8(); }

QString DecodificaText(const QByteArray &octeti)
{
    if (octeti.startsWith("\xEF\xBB\xBF")) return DecodificaText(octeti.mid(3));
    if (octeti.startsWith("\xFF\xFE") || octeti.startsWith("\xFE\xFF")) {
        // The mark itself picks the byte order and is cut off before decoding: FF FE 41 00 gives
        // "A".
        auto dec = QStringDecoder(octeti.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                                  QStringDecoder::Flag::Stateless);
        return dec.decode(octeti.mid(2));
    }
    auto dec = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = dec.decode(octeti);
    if (!dec.hasError()) return s;
    // One invalid sequence anywhere sends the whole content through the code page, not just the
    // bytes at fault.
    return CodPagina::Decodifica(octeti, CodPagina::Implicit());
}

bool CitesteText(const QString &cale, QString &text)
{
    QFile f(cale);
    // On failure text keeps what the caller had in it, unlike CitesteIni, which clears its output
    // first.
    if (!f.open(QIODevice::ReadOnly)) return false;
    text = DecodificaText(f.readAll());
    return true;
}

QString CitesteText(const QString &cale)
{
    QString t;
    CitesteText(cale, t);
    return t;
}

bool ScrieText(const QString &cale, const QString &text) { return ScrieOcteti(cale, CodificaText(text)); }

bool ScrieOcteti(const QString &cale, const QByteArray &date)
{
    // QSaveFile collects the data in a temporary file, and commit puts it under the real name. A
    // short write is cancelled, which leaves the old file in place.
    QSaveFile f(cale);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(date) != date.size()) { f.cancelWriting(); return false; }
    return f.commit();
}

} // namespace Fisiere
