/*
 * Writes, reads and fills xlsx workbooks. ScrieGrid turns a grid into a new workbook through
 * libxlsxwriter, Citeste unpacks a sheet and collects its cells, and CompleteazaSablon rewrites
 * parts of a template in memory and puts them into a copy through libzip. Both writers work on a
 * temporary file in the target's folder and rename it to the target as the last step, so an
 * earlier failure leaves an existing target as it was. They share CaNumar, which decides whether a
 * text is stored as a number. Citeste counts rows and columns from 0, the template code from 1.
 */
#include <algorithm>
#include "platform/FoaieCalcul.h"
#include "platform/TaiereText.h"

#include "platform/Grid.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace FoaieCalcul {

namespace {

// Used by both writers for a bad target path and for failed writing; a template that cannot be
// read gives EroareSablon instead.
constexpr int EroareAcces = 75;
const QString SursaScriere = QStringLiteral("FoaieCalcul");

Rezultat Eroare(int numar, const QString &descriere)
{
    Rezultat r;
    r.Reusit = false;
    r.Numar = numar;
    r.Descriere = descriere;
    r.Sursa = SursaScriere;
    return r;
}

// A plain decimal number: optional minus, no leading zeros, optional decimals, at
// most 15 significant digits (so it survives as a double). "007", "12/A", "1,5" and
// "05.03.2007" stay texts.
bool CaNumar(const QString &text, double &valoare, int &zecimale)
{
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.([0-9]+))?$"));
    const QString t = text.trimmed();
    const auto m = re.match(t);
    if (!m.hasMatch()) return false;
    int cifre = 0;
    // Every digit counts, zeros too: "0.000000000000001" has 16 digits and stays a text.
    for (QChar ch : t) if (ch.isDigit()) ++cifre;
    if (cifre > 15) return false;
    bool ok = false;
    valoare = t.toDouble(&ok);
    // Counted from the text, because the double no longer knows it: "12.50" gives 2 decimals but
    // the value 12.5.
    zecimale = m.captured(3).size();
    return ok;
}

// Packs the colour as 0xRRGGBB, the form libxlsxwriter takes: red 255, green 192, blue 0 becomes
// 0xFFC000.
quint32 Rgb(const QColor &c) { return (quint32(c.red()) << 16) | (quint32(c.green()) << 8) | quint32(c.blue()); }

// Makes one workbook format for each distinct look and hands the same one out again for cells that
// look alike. The formats belong to the workbook and are gone after workbook_close.
class Formate {
public:
    explicit Formate(lxw_workbook *wb) : m_wb(wb) {}

    lxw_format *Pentru(const Grid &g, int r, int c, const QString &formatNumar)
    {
        // Row 0 is written bold whatever the grid says about it.
        const bool aldin = g.Aldin(r, c) || r == 0;
        const QColor fundal = g.CuloareFundal(r, c);
        const QColor scris = g.CuloareText(r, c);
        const double marime = g.MarimeFont(r, c);
        const int al = g.AliniereCelula(r, c);
        const bool incadrare = g.Incadrare(r, c);
        // White background and black text count as no colour, so such cells share a format with
        // cells that have no colour set.
        const bool cuFundal = fundal.isValid() && fundal != QColor(Qt::white);
        const bool cuScris = scris.isValid() && scris != QColor(Qt::black);
        // Point sizes are doubles, so sizes within 0.01 of the grid's own font count as equal to
        // it.
        const bool cuMarime = marime > 0 && qAbs(marime - g.FontImplicit().pointSizeF()) > 0.01;
        const QString cheie = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                                  .arg(aldin)
                                  .arg(cuFundal ? fundal.name() : QString())
                                  .arg(cuScris ? scris.name() : QString())
                                  .arg(cuMarime ? marime : 0.0)
                                  .arg(al)
                                  .arg(incadrare)
                                  .arg(formatNumar);
        if (cheie == QStringLiteral("0||||0|0|")) return nullptr;
        if (auto *f = m_cache.value(cheie)) return f;
        lxw_format *f = workbook_add_format(m_wb);
        if (aldin) format_set_bold(f);
        if (cuFundal) format_set_bg_color(f, Rgb(fundal));
        if (cuScris) format_set_font_color(f, Rgb(scris));
        if (cuMarime) format_set_font_size(f, marime);
        // The alignment is horizontal * 4 + vertical: 9 gives 9 / 4 = 2, centre, and 9 % 4 = 1,
        // top. A horizontal part of 0 sets nothing, which leaves texts left and numbers right as
        // spreadsheets do.
        switch (al / 4) {
        case 1: format_set_align(f, LXW_ALIGN_LEFT); break;
        case 2: format_set_align(f, LXW_ALIGN_CENTER); break;
        case 3: format_set_align(f, LXW_ALIGN_RIGHT); break;
        default: break;
        }
        switch (al % 4) {
        case 1: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        case 3: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
        // Vertical parts 0 and 2 both mean centred; this has to be set, as the format's own
        // default is the bottom.
        default: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
        }
        if (incadrare) format_set_text_wrap(f);
        if (!formatNumar.isEmpty()) {
            m_texte.push_back(formatNumar.toUtf8());
            format_set_num_format(f, m_texte.back().constData());
        }
        m_cache.insert(cheie, f);
        return f;
    }

private:
    lxw_workbook *m_wb;
    QHash<QString, lxw_format *> m_cache;
    std::vector<QByteArray> m_texte;
};

void ScrieValoare(lxw_worksheet *ws, const Grid &g, Formate &formate, int r, int c, const QString &text)
{
    // Grid column 0 is not written: grid column 1 becomes sheet column A, while the rows keep
    // their numbers.
    const int sr = r, sc = c - 1;
    double v = 0;
    int zecimale = 0;
    QString formatNumar;
    const bool numar = CaNumar(text, v, zecimale);
    if (numar) {
        // The column's own number format wins. Without one the decimals of the text decide:
        // "12.50" gets "0.00" and so still shows its last zero, while "12" gets no format.
        formatNumar = g.Format(c);
        if (formatNumar.isEmpty() && zecimale > 0) formatNumar = QStringLiteral("0.") + QString(zecimale, u'0');
    }
    lxw_format *f = formate.Pentru(g, r, c, formatNumar);
    if (text.isEmpty()) {
        // A blank cell carries only its look, such as the background, and no value.
        if (f) worksheet_write_blank(ws, sr, sc, f);
        return;
    }
    if (numar) {
        worksheet_write_number(ws, sr, sc, v, f);
    } else {
        QString t = text;
        // A cell holds at most 32767 characters and libxlsxwriter refuses a longer string, so the
        // text is shortened first.
        if (t.size() > 32767) t = TaieInceput(t, 32767);
        worksheet_write_string(ws, sr, sc, t.toUtf8().constData(), f);
    }
}

} // namespace

// Checks the target path, then lays out columns and rows, merges and cells in that order, and
// renames the finished file to the target. The grid is only read.
Rezultat ScrieGrid(const Grid &g, const QString &cale)
{
    const QFileInfo fi(cale);
    // A path that ends in a slash has an empty file name and is refused here as well.
    if (cale.trimmed().isEmpty() || fi.fileName().isEmpty())
        return Eroare(EroareAcces, QStringLiteral("Nume de fisier lipsa"));
    const QString dosar = fi.absolutePath();
    if (!QFileInfo(dosar).isDir())
        return Eroare(EroareAcces, QStringLiteral("Dosarul %1 nu exista").arg(QDir::toNativeSeparators(dosar)));
    if (fi.isDir())
        return Eroare(EroareAcces, QStringLiteral("%1 este un dosar").arg(QDir::toNativeSeparators(cale)));

    // The workbook is written beside the target under a temporary name.
    QTemporaryFile temporar(dosar + QStringLiteral("/.~") + fi.completeBaseName() + QStringLiteral("XXXXXX.tmp"));
    if (!temporar.open())
        return Eroare(EroareAcces, QStringLiteral("Nu se poate scrie in dosarul %1: %2")
                                       .arg(QDir::toNativeSeparators(dosar), temporar.errorString()));
    const QString caleTemporara = temporar.fileName();
    // Closed so that the library can open the file by name. The object must stay alive, because
    // its destructor removes the file when a later step returns early.
    temporar.close();

    lxw_workbook *wb = workbook_new(QFile::encodeName(caleTemporara).constData());
    if (!wb) return Eroare(EroareAcces, QStringLiteral("Nu se poate crea fisierul %1").arg(QDir::toNativeSeparators(cale)));
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Foaie1");
    Formate formate(wb);

    // Columns and rows: widths, heights, hidden ones.
    for (int c = 1; c < g.Coloane(); ++c) {
        const int px = g.LatimeColoana(c);
        // A column of width 0 is written as hidden; the cell loop still stores its texts.
        if (px <= 0) {
            lxw_row_col_options opt{};
            opt.hidden = 1;
            worksheet_set_column_opt(ws, c - 1, c - 1, 0, nullptr, &opt);
        } else {
            // Turns pixels into character widths, with 7 pixels a character and 5 of padding: 75
            // pixels give 10. The lower bound keeps very narrow columns visible, as 8 pixels would
            // give only 0.43.
            worksheet_set_column(ws, c - 1, c - 1, qMax(1.0, (px - 5) / 7.0), nullptr);
        }
    }
    for (int r = 0; r < g.Randuri(); ++r) {
        const int px = g.InaltimeRand(r);
        if (px <= 0) {
            lxw_row_col_options opt{};
            opt.hidden = 1;
            worksheet_set_row_opt(ws, r, LXW_DEF_ROW_HEIGHT, nullptr, &opt);
        } else {
            // Row heights are in points, at 96 pixels to 72 points: 20 pixels become 15.
            worksheet_set_row(ws, r, px * 0.75, nullptr);
        }
    }

    // Merged ranges (cut to column 1 and beyond): the range first, then its text.
    for (const Grid::Selectie &u : g.Uniri()) {
        // A merge over grid columns 0 to 2 keeps columns 1 and 2, which are A and B in the sheet.
        const int c1 = qMax(1, u.PrimaColoana);
        // A merge that lies wholly in column 0 has nothing left to write.
        if (u.UltimaColoana < c1) continue;
        // One cell is left after the cut, and libxlsxwriter refuses to merge a single cell.
        if (u.PrimulRand == u.UltimulRand && c1 == u.UltimaColoana) continue;
        lxw_format *f = formate.Pentru(g, u.PrimulRand, c1, QString());
        // The empty text lays the format over the whole range; the cell loop then overwrites the
        // first cell with the real value, which may be a number.
        worksheet_merge_range(ws, u.PrimulRand, c1 - 1, u.UltimulRand, u.UltimaColoana - 1, "", f);
    }

    for (int r = 0; r < g.Randuri(); ++r) {
        for (int c = 1; c < g.Coloane(); ++c) {
            const Grid::Selectie u = g.DomeniuUnit(r, c);
            const bool inUnire = u.PrimulRand != u.UltimulRand || u.PrimaColoana != u.UltimaColoana;
            // Only the first written cell of a merge goes on. The others would overwrite the cells
            // that worksheet_merge_range has already laid out.
            if (inUnire && (r != u.PrimulRand || c != qMax(1, u.PrimaColoana))) continue;
            // The text belongs to the merge's true first column, even when that is column 0 and
            // the value lands in column 1.
            const QString text = g.TextVizibil(r, inUnire ? u.PrimaColoana : c);
            ScrieValoare(ws, g, formate, r, c, text);
        }
    }

    // Only this call writes the workbook to disk. It also frees the workbook, on failure too, so
    // `wb`, `ws` and the formats must not be used after it.
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR) {
        QFile::remove(caleTemporara);
        return Eroare(EroareAcces, QStringLiteral("Fisierul %1 nu a putut fi scris (%2)")
                                       .arg(QDir::toNativeSeparators(cale), QString::fromUtf8(lxw_strerror(err))));
    }
    // On POSIX systems the rename replaces an existing target in one step, so nobody finds a
    // half-written workbook under the target's name.
    if (std::rename(QFile::encodeName(caleTemporara).constData(), QFile::encodeName(cale).constData()) != 0) {
        const QString motiv = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(caleTemporara);
        return Eroare(EroareAcces, QStringLiteral("Fisierul %1 nu a putut fi scris (%2)")
                                       .arg(QDir::toNativeSeparators(cale), motiv));
    }
    return {};
}

// ---------------------------------------------------------------------------------
// Reading back

namespace {

// What a sheet can hold (XFD1048576), and the largest part of a workbook read: a part
// is refused by its declared size before anything is allocated for it.
constexpr int kColoaneFoaieXlsx = 16384;
constexpr int kRanduriFoaieXlsx = 1048576;
constexpr quint64 kOctetiIntrareXlsx = 128u * 1024u * 1024u;

QString MesajIntrareMare(const QString &nume, quint64 octeti)
{
    return QStringLiteral("partea %1 declara %2 octeti, mai mult decat poate avea un registru").arg(nume).arg(octeti);
}

quint32 Le32(const QByteArray &b, qsizetype i)
{
    // Outside the data the result is 0, which matches no zip signature, so a cut-off file fails at
    // the next signature test instead of being read past its end.
    if (i < 0 || i + 4 > b.size()) return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + i);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
quint16 Le16(const QByteArray &b, qsizetype i)
{
    if (i < 0 || i + 2 > b.size()) return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + i);
    return quint16(p[0] | (p[1] << 8));
}

// What the zip directory says about one part: sizes in bytes, the packing method (0 stored, 8
// deflated) and where its local header starts.
struct IntrareZip {
    quint16 metoda = 0;
    quint32 comprimat = 0;
    quint32 necomprimat = 0;
    quint32 offsetLocal = 0;
};

// Fills `intrari` from the directory at the end of the archive. On false it may already hold some
// entries, so the caller must drop it.
bool CitesteDirector(const QByteArray &zip, QHash<QString, IntrareZip> &intrari)
{
    qsizetype eocd = -1;
    // The end record is 22 bytes long and may be followed by a comment of up to 65535 bytes, so it
    // is searched backwards over at most 65557 bytes.
    for (qsizetype i = zip.size() - 22; i >= 0 && i >= zip.size() - 65557; --i) {
        if (Le32(zip, i) == 0x06054b50u) { eocd = i; break; }
    }
    if (eocd < 0) return false;
    // The end record gives the number of entries at byte 10 and the start of the directory at byte
    // 16.
    const quint16 nr = Le16(zip, eocd + 10);
    qsizetype p = Le32(zip, eocd + 16);
    for (int k = 0; k < nr; ++k) {
        if (Le32(zip, p) != 0x02014b50u) return false;
        IntrareZip e;
        e.metoda = Le16(zip, p + 10);
        e.comprimat = Le32(zip, p + 20);
        e.necomprimat = Le32(zip, p + 24);
        // Name, extra field and comment follow the 46 fixed bytes, and their lengths lead to the
        // next entry. "xl/worksheets/sheet1.xml" has 24 bytes, so without the other two the next
        // entry starts 70 bytes on.
        const quint16 ln = Le16(zip, p + 28), le = Le16(zip, p + 30), lc = Le16(zip, p + 32);
        e.offsetLocal = Le32(zip, p + 42);
        if (p + 46 + ln > zip.size()) return false;
        // When a name occurs twice, the later entry replaces the earlier one.
        intrari.insert(QString::fromUtf8(zip.mid(p + 46, ln)), e);
        p += 46 + ln + le + lc;
    }
    return true;
}

std::optional<QByteArray> Extrage(const QByteArray &zip, const IntrareZip &e)
{
    const qsizetype l = e.offsetLocal;
    if (Le32(zip, l) != 0x04034b50u) return std::nullopt;
    // The data starts after the local header's 30 fixed bytes, its name and its extra field. These
    // lengths are read again here because the extra field may differ from the directory's; the
    // sizes come from the directory, as a local header may leave them 0.
    const qsizetype date = l + 30 + Le16(zip, l + 26) + Le16(zip, l + 28);
    // Without this test a cut-off archive would give a shorter block that looks complete.
    if (date + qsizetype(e.comprimat) > zip.size()) return std::nullopt;
    const QByteArray brut = zip.mid(date, e.comprimat);
    if (e.metoda == 0) return brut;
    if (e.metoda != 8) return std::nullopt;
    if (e.necomprimat > kOctetiIntrareXlsx) return std::nullopt;
    QByteArray iesire(qsizetype(e.necomprimat), Qt::Uninitialized);
    z_stream zs{};
    // Negative window bits mean raw deflate data without a zlib header, which is how zip stores
    // it.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(brut.constData()));
    zs.avail_in = uInt(brut.size());
    zs.next_out = reinterpret_cast<Bytef *>(iesire.data());
    zs.avail_out = uInt(iesire.size());
    // Everything must unpack in this one call. A part that holds more than its declared size fills
    // the buffer, does not reach Z_STREAM_END and is refused; one that holds less is cut to its
    // true length below.
    const int rc = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    iesire.resize(qsizetype(zs.total_out));
    return iesire;
}

// "BC12" -> row 11, column 54.
bool Referinta(const QString &ref, int &r, int &c)
{
    // Three letters at most (XFD is the last column): counted without ever passing it.
    int i = 0, col = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        const int litera = ref[i].toUpper().unicode() - 'A' + 1;
        if (litera < 1 || litera > 26 || i >= 3) return false;
        // The letters are digits in base 26 with A as 1: "BC" is 2 * 26 + 3 = 55, and "XFD" is (24
        // * 26 + 6) * 26 + 4 = 16384.
        col = col * 26 + litera;
        ++i;
    }
    bool ok = false;
    // All the rest must be a number, so "A1:B2" and "$A$1" are refused. On false `r` and `c` keep
    // their values.
    const int rand = ref.mid(i).toInt(&ok);
    if (!ok || col == 0 || col > kColoaneFoaieXlsx || rand <= 0 || rand > kRanduriFoaieXlsx) return false;
    r = rand - 1;
    c = col - 1;
    return true;
}

// Gives the shared strings in file order, since cells refer to them by position. A string split
// into several formatted runs is joined into one text.
QStringList SiruriPartajate(const QByteArray &xml)
{
    QStringList l;
    QXmlStreamReader x(xml);
    QString curent;
    bool inSi = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"si") { inSi = true; curent.clear(); }
            else if (x.name() == u"t" && inSi) curent += x.readElementText();
        } else if (x.isEndElement() && x.name() == u"si") {
            // A string without text is added as well; leaving it out would shift every later
            // index.
            l << curent;
            inSi = false;
        }
    }
    return l;
}

} // namespace

bool Foaie::EsteNumar(int r, int c) const
{
    // Citeste stores a cell as a double unless its type says text or boolean, so a date kept as a
    // serial number counts as a number too.
    const QVariant v = Valoare(r, c);
    return v.typeId() == QMetaType::Double;
}

QString Foaie::Text(int r, int c) const
{
    const QVariant v = Valoare(r, c);
    // Fifteen digits hide the rounding noise of doubles: 0.30000000000000004 reads as "0.3".
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

bool Foaie::RandGol(int r) const
{
    // Each call goes through the stored cells of the whole sheet. A cell that has only a style
    // leaves the row empty, while a formula without a stored value does not.
    for (auto it = Celule.cbegin(); it != Celule.cend(); ++it)
        if (it.key().first == r) return false;
    for (auto it = Formule.cbegin(); it != Formule.cend(); ++it)
        if (it.key().first == r) return false;
    return true;
}

int Foaie::NrRanduri() const
{
    int n = 0;
    // Only cells with a value count. The keys start at 0, so a last value in row 4 gives 5 rows.
    for (auto it = Celule.cbegin(); it != Celule.cend(); ++it) n = qMax(n, it.key().first + 1);
    return n;
}

int Foaie::NrColoane() const
{
    int n = 0;
    for (auto it = Celule.cbegin(); it != Celule.cend(); ++it) n = qMax(n, it.key().second + 1);
    return n;
}

// Gives the whole sheet or nothing. `eroare` is optional and is written only on failure.
std::optional<Foaie> Citeste(const QString &cale, QString *eroare)
{
    auto esec = [&](const QString &m) -> std::optional<Foaie> {
        if (eroare) *eroare = m;
        return std::nullopt;
    };
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly)) return esec(f.errorString());
    const QByteArray zip = f.readAll();
    QHash<QString, IntrareZip> intrari;
    if (!CitesteDirector(zip, intrari)) return esec(QStringLiteral("nu este un fisier zip"));

    QStringList siruri;
    // The part is optional: a workbook without shared texts may leave it out, and `siruri` then
    // stays empty.
    if (intrari.contains(QStringLiteral("xl/sharedStrings.xml"))) {
        const auto s = Extrage(zip, intrari.value(QStringLiteral("xl/sharedStrings.xml")));
        if (!s) return esec(QStringLiteral("sharedStrings.xml nu poate fi citit"));
        siruri = SiruriPartajate(*s);
    }
    const QString numeFoaie = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!intrari.contains(numeFoaie)) return esec(QStringLiteral("foaia 1 lipseste"));
    // Tested here as well as in Extrage, which could only report a failure without its reason.
    if (intrari.value(numeFoaie).necomprimat > kOctetiIntrareXlsx)
        return esec(MesajIntrareMare(numeFoaie, intrari.value(numeFoaie).necomprimat));
    const auto xml = Extrage(zip, intrari.value(numeFoaie));
    if (!xml) return esec(QStringLiteral("foaia 1 nu poate fi citita"));

    Foaie foaie;
    QXmlStreamReader x(*xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto a = x.attributes();
        if (x.name() == u"col") {
            // XML booleans may be written as "1" or as "true", so both are accepted.
            if (a.value(QLatin1StringView("hidden")) == u"1" || a.value(QLatin1StringView("hidden")) == u"true") {
                // One col element covers a range counted from 1: min 3 and max 5 hide columns 2, 3
                // and 4. The upper end is cut to the sheet's last column, so a huge max cannot
                // keep the loop running.
                const int ultima = qMin(a.value(QLatin1StringView("max")).toInt(), kColoaneFoaieXlsx);
                for (int c = qMax(1, a.value(QLatin1StringView("min")).toInt()); c <= ultima; ++c) foaie.ColoaneAscunse << c - 1;
            }
        } else if (x.name() == u"row") {
            if (a.value(QLatin1StringView("hidden")) == u"1" || a.value(QLatin1StringView("hidden")) == u"true") foaie.RanduriAscunse << a.value(QLatin1StringView("r")).toInt() - 1;
            // Only heights marked as custom are kept, in points; an automatic height is not
            // recorded.
            if (a.value(QLatin1StringView("customHeight")) == u"1" || a.value(QLatin1StringView("customHeight")) == u"true")
                foaie.InaltimiRanduri[a.value(QLatin1StringView("r")).toInt() - 1] = a.value(QLatin1StringView("ht")).toDouble();
        } else if (x.name() == u"mergeCell") {
            const QStringList p = a.value(QLatin1StringView("ref")).toString().split(u':');
            int r1, c1, r2, c2;
            // Columns are x and rows are y, with both corners inside: "A1:C2" becomes the points
            // (0,0) and (2,1). A range without two readable corners is skipped.
            if (p.size() == 2 && Referinta(p[0], r1, c1) && Referinta(p[1], r2, c2))
                foaie.Uniri << QRect(QPoint(c1, r1), QPoint(c2, r2));
        } else if (x.name() == u"c") {
            int r, c;
            if (!Referinta(a.value(QLatin1StringView("r")).toString(), r, c)) continue;
            const QString tip = a.value(QLatin1StringView("t")).toString();
            // Stored before the value is looked at, so empty cells keep their style number as
            // well.
            if (a.hasAttribute(QLatin1StringView("s"))) foaie.Stiluri.insert({r, c}, a.value(QLatin1StringView("s")).toInt());
            QString v;
            bool areValoare = false;
            // Reads up to the cell's own end tag. The text of an inline string may come in several
            // t elements, hence the adding up; atEnd() stops the loop on broken XML.
            while (!(x.isEndElement() && x.name() == u"c") && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"f") {
                    foaie.Formule.insert({r, c}, u'=' + x.readElementText());
                } else if (x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
                    v += x.readElementText();
                    areValoare = true;
                }
            }
            // Such a cell may still have left a style or a formula behind, but gets no entry in
            // Celule.
            if (!areValoare) continue;
            // An index past the list gives an empty text.
            if (tip == u"s") foaie.Celule.insert({r, c}, siruri.value(v.toInt()));
            else if (tip == u"str" || tip == u"inlineStr") foaie.Celule.insert({r, c}, v);
            else if (tip == u"b") foaie.Celule.insert({r, c}, v == u"1");
            else foaie.Celule.insert({r, c}, v.toDouble());
        }
    }
    // Broken XML also ends the loop above, so without this test half a sheet would pass for a
    // whole one.
    if (x.hasError()) return esec(x.errorString());
    return foaie;
}

} // namespace FoaieCalcul

// ---------------------------------------------------------------------------------
// Filling a template

#include <zip.h>

#include <map>

namespace FoaieCalcul {

namespace {

constexpr int EroareSablon = 31036;   // the workbook cannot be opened
constexpr int EroareInterval = 9;     // subscript out of range
constexpr int UltimulRandFoaie = 1048576;

QString LitereColoana(int c)
{
    // The letters have no digit for zero, hence the c - 1 in both steps: 28 gives 27 % 26 = 1,
    // "B", then 27 / 26 = 1, "A", together "AB"; 26 gives "Z". A column of 0 gives an empty text.
    QString s;
    while (c > 0) {
        const int m = (c - 1) % 26;
        s.prepend(QChar(u'A' + m));
        c = (c - 1) / 26;
    }
    return s;
}

// Both numbers count from 1: row 12 and column 55 give "BC12".
QString Adresa(int r, int c) { return LitereColoana(c) + QString::number(r); }

// Row r (1-based) after `k` rows were put before row `R`.
qint64 RandMutat(qint64 r, int R, int k) { return r >= R ? r + k : r; }

// "A1", "$B$7": the row part moved.
QString MutaCelula(const QString &ref, int R, int k)
{
    // The dollar signs stay but do not hold the row, because inserted rows push absolute
    // references down too: with 3 rows put before row 5, "$B$7" becomes "$B$10". Anything that is
    // not a single cell comes back unchanged.
    static const QRegularExpression re(QStringLiteral("^(\\$?[A-Za-z]{1,3}\\$?)([0-9]+)$"));
    const auto m = re.match(ref);
    if (!m.hasMatch()) return ref;
    return m.captured(1) + QString::number(RandMutat(m.captured(2).toLongLong(), R, k));
}

// "A1:H11" or "A1", and lists of them separated by blanks (sqref).
QString MutaDomenii(const QString &text, int R, int k)
{
    // Each corner moves on its own, so a range that spans the insertion grows: with 2 rows before
    // row 5, "A1:H11 J4" becomes "A1:H13 J4".
    QStringList parti = text.split(u' ');
    for (QString &p : parti) {
        QStringList capete = p.split(u':');
        for (QString &c : capete) c = MutaCelula(c, R, k);
        p = capete.join(u':');
    }
    return parti.join(u' ');
}

QString FaraGhilimele(const QString &nume)
{
    // Within a quoted sheet name an apostrophe is doubled, so 'It''s' becomes It's.
    if (nume.size() >= 2 && nume.startsWith(u'\'') && nume.endsWith(u'\''))
        return nume.mid(1, nume.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return nume;
}

// Moves the cell references of a formula (or of a defined name's text) that point
// at the filled sheet. Text between double quotes is left alone. A reference
// qualified with a sheet name moves only when it names the filled sheet; an
// unqualified one moves when `neCalificateAleFoii` (a formula of the sheet itself).
QString MutaReferinte(const QString &formula, int R, int k, const QString &numeFoaie, bool neCalificateAleFoii)
{
    if (k == 0) return formula;
    // Group 1 is the sheet name with its "!", groups 2 and 3 are the corners. The test in front
    // keeps a match from starting inside a longer name; the one behind refuses function names such
    // as LOG10( and names that go on after the digits.
    static const QRegularExpression re(QStringLiteral(
        "(?<![A-Za-z0-9_$.])((?:'(?:[^']|'')+'|[A-Za-z_][A-Za-z0-9_.]*)!)?(\\$?[A-Za-z]{1,3}\\$?[0-9]+)"
        "(?::(\\$?[A-Za-z]{1,3}\\$?[0-9]+))?(?![A-Za-z0-9_(!])"));
    QString iesire;
    qsizetype i = 0;
    while (i < formula.size()) {
        // Copies a quoted text whole; two quotes in a row are one quote inside it. When the
        // closing quote is missing, the rest of the formula is copied as it is.
        if (formula[i] == u'"') {
            qsizetype j = i + 1;
            while (j < formula.size()) {
                if (formula[j] == u'"') {
                    if (j + 1 < formula.size() && formula[j + 1] == u'"') { j += 2; continue; }
                    break;
                }
                ++j;
            }
            iesire += formula.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        qsizetype j = formula.indexOf(u'"', i);
        if (j < 0) j = formula.size();
        const QString bucata = formula.mid(i, j - i);
        QString rezultat;
        qsizetype p = 0;
        auto it = re.globalMatch(bucata);
        while (it.hasNext()) {
            const auto m = it.next();
            rezultat += bucata.mid(p, m.capturedStart() - p);
            const QString calificativ = m.captured(1);
            // One sheet name covers both corners of a range. For the sheet "Date" with 2 rows
            // before row 5, "SUM(Date!A1:A9)+Alta!A9" becomes "SUM(Date!A1:A11)+Alta!A9". Sheet
            // names are compared without regard to case.
            const bool aFoii = calificativ.isEmpty()
                                   ? neCalificateAleFoii
                                   : FaraGhilimele(calificativ.chopped(1)).compare(numeFoaie, Qt::CaseInsensitive) == 0;
            if (!aFoii) {
                rezultat += m.captured(0);
            } else {
                rezultat += calificativ + MutaCelula(m.captured(2), R, k);
                if (!m.captured(3).isEmpty()) rezultat += u':' + MutaCelula(m.captured(3), R, k);
            }
            p = m.capturedEnd();
        }
        rezultat += bucata.mid(p);
        iesire += rezultat;
        i = j;
    }
    return iesire;
}

// One cell between reading and writing. Only what has a field here is written back, so an inline
// string with formatted runs returns as plain text.
struct CelulaXml {
    QXmlStreamAttributes Atribute; // without r
    bool AreFormula = false;
    QXmlStreamAttributes AtributeFormula;
    QString Formula;
    bool AreValoare = false;
    QString Valoare;
    bool AreText = false; // an inline string
    QString Text;
};

// The cells are keyed by column, from 1, and the map keeps them in the ascending order the sheet
// needs. Addresses are not stored: they are made again from the keys, so a row moves simply by
// getting another key.
struct RandXml {
    QXmlStreamAttributes Atribute; // without r and spans
    std::map<int, CelulaXml> Celule;
};

QXmlStreamAttributes Fara(const QXmlStreamAttributes &a, std::initializer_list<const char *> nume)
{
    QXmlStreamAttributes r;
    for (const QXmlStreamAttribute &x : a) {
        bool sare = false;
        for (const char *n : nume) if (x.qualifiedName() == QLatin1StringView(n)) sare = true;
        if (!sare) r.append(x);
    }
    return r;
}

void SetAtribut(QXmlStreamAttributes &a, const QString &nume, const QString &valoare)
{
    // Replaced in place when it exists, since XML does not allow the same attribute twice in one
    // element.
    for (QXmlStreamAttribute &x : a) {
        if (x.qualifiedName() == nume) {
            x = QXmlStreamAttribute(nume, valoare);
            return;
        }
    }
    a.append(nume, valoare);
}

// Starts just after the sheetData start tag and uses up its end tag, which the caller must
// therefore write itself. False means a bad row number, a bad cell address or XML that ends too
// early.
bool CitesteRanduri(QXmlStreamReader &x, std::map<int, RandXml> &randuri)
{
    int randImplicit = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.qualifiedName() == u"sheetData") return true;
        if (!x.isStartElement() || x.qualifiedName() != u"row") continue;
        const auto a = x.attributes();
        // The row number is optional and then follows the previous row's. One that is no number
        // reads as 0 and is refused below.
        const int r = a.hasAttribute(QLatin1StringView("r")) ? a.value(QLatin1StringView("r")).toInt() : randImplicit + 1;
        if (r <= 0) return false;
        randImplicit = r;
        RandXml &rand = randuri[r];
        // "spans" lists the columns in use, which filling may change. It is an optional hint, so
        // it is left out rather than recalculated.
        rand.Atribute = Fara(a, {"r", "spans"});
        int colImplicita = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.qualifiedName() == u"row") break;
            if (!x.isStartElement() || x.qualifiedName() != u"c") continue;
            const auto ac = x.attributes();
            int rr = r, c = colImplicita + 1;
            // Only the column of the address is used; the row comes from the row element. Without
            // an address the cell follows the previous one.
            if (ac.hasAttribute(QLatin1StringView("r")) && !Referinta(ac.value(QLatin1StringView("r")).toString(), rr, c))
                return false;
            if (ac.hasAttribute(QLatin1StringView("r"))) ++c; // Referinta counts from 0
            colImplicita = c;
            CelulaXml &cel = rand.Celule[c];
            cel.Atribute = Fara(ac, {"r"});
            while (!x.atEnd()) {
                x.readNext();
                if (x.isEndElement() && x.qualifiedName() == u"c") break;
                if (!x.isStartElement()) continue;
                if (x.qualifiedName() == u"f") {
                    cel.AreFormula = true;
                    // Kept because they say whether the formula is shared or an array formula and
                    // which range it covers.
                    cel.AtributeFormula = x.attributes();
                    cel.Formula = x.readElementText();
                } else if (x.qualifiedName() == u"v") {
                    cel.AreValoare = true;
                    cel.Valoare = x.readElementText();
                } else if (x.qualifiedName() == u"t") {
                    cel.AreText = true;
                    cel.Text += x.readElementText();
                }
            }
        }
    }
    return false;
}

void ScrieRanduri(QXmlStreamWriter &w, const std::map<int, RandXml> &randuri)
{
    for (const auto &[r, rand] : randuri) {
        w.writeStartElement(QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("r"), QString::number(r));
        w.writeAttributes(rand.Atribute);
        for (const auto &[c, cel] : rand.Celule) {
            w.writeStartElement(QStringLiteral("c"));
            // Made from the present keys, so cells of moved rows get their new address.
            w.writeAttribute(QStringLiteral("r"), Adresa(r, c));
            w.writeAttributes(cel.Atribute);
            // The sheet format fixes this order inside a cell: formula, value, inline string.
            if (cel.AreFormula) {
                w.writeStartElement(QStringLiteral("f"));
                w.writeAttributes(cel.AtributeFormula);
                w.writeCharacters(cel.Formula);
                w.writeEndElement();
            }
            if (cel.AreValoare) w.writeTextElement(QStringLiteral("v"), cel.Valoare);
            if (cel.AreText) {
                w.writeStartElement(QStringLiteral("is"));
                w.writeStartElement(QStringLiteral("t"));
                // Without this mark a reader may drop the blanks at the ends of the text.
                if (cel.Text != cel.Text.trimmed()) w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                w.writeCharacters(cel.Text);
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
}

// Replaces what a cell holds and keeps its look. An old formula or value is dropped even when the
// new text is empty.
void ScrieInCelula(CelulaXml &cel, const QString &text)
{
    // The type describes the old content: a leftover t="s" would turn a new number into an index
    // of a shared string.
    QXmlStreamAttributes a = Fara(cel.Atribute, {"t"});
    cel = CelulaXml{};
    cel.Atribute = a;
    if (text.isEmpty()) return;
    double v = 0;
    int zecimale = 0;
    // "=A1+B1" is stored without its equals sign, while a lone "=" goes on as a text. No result is
    // stored with the formula; the recalculation that ScrieRegistrul asks for supplies it.
    if (text.startsWith(u'=') && text.size() > 1) {
        cel.AreFormula = true;
        cel.Formula = text.mid(1);
    } else if (CaNumar(text, v, zecimale)) {
        cel.AreValoare = true;
        // "12.50" is stored as 12.5; how many decimals show is up to the template's cell style.
        cel.Valoare = QString::number(v, 'g', 15);
    } else {
        // An inline string keeps the text in the sheet itself, so the shared strings part needs no
        // change.
        SetAtribut(cel.Atribute, QStringLiteral("t"), QStringLiteral("inlineStr"));
        cel.AreText = true;
        cel.Text = text.size() > 32767 ? TaieInceput(text, 32767) : text;
    }
}

bool CuSqref(QStringView nume)
{
    return nume == u"conditionalFormatting" || nume == u"dataValidation" || nume == u"selection";
}

// The first sheet's changes. Other elements are copied as they are.
std::optional<QByteArray> ScrieFoaia(const QByteArray &xml, const Completare &cmp, const QString &numeFoaie, QString &eroare)
{
    // With InainteDeRand 0 nothing is inserted, whatever RanduriInserate says, and all moves below
    // leave the rows alone.
    const int R = cmp.InainteDeRand, k = cmp.InainteDeRand > 0 ? cmp.RanduriInserate : 0;
    QXmlStreamReader x(xml);
    // Prefixes and xmlns declarations then pass through as plain names and attributes, and the
    // copy keeps the template's own.
    x.setNamespaceProcessing(false);
    QByteArray iesire;
    QXmlStreamWriter w(&iesire);
    bool areDate = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.hasError()) break;
        if (x.isStartElement() && x.qualifiedName() == u"sheetData") {
            areDate = true;
            // Only the start tag is written here. CitesteRanduri uses up the rest, ScrieRanduri
            // writes the new rows, and the end tag is added by hand.
            w.writeCurrentToken(x);
            std::map<int, RandXml> vechi;
            if (!CitesteRanduri(x, vechi)) { eroare = QStringLiteral("foaia 1 nu poate fi citita"); return std::nullopt; }
            // The model row's look, taken before the rows move.
            RandXml model;
            // The model row is named by its number in the template, before the insertion. If it
            // does not exist, the new rows are plain.
            const auto itModel = vechi.find(cmp.RandModel);
            if (itModel != vechi.end()) {
                model.Atribute = itModel->second.Atribute;
                for (const auto &[c, cel] : itModel->second.Celule)
                    if (cel.Atribute.hasAttribute(QLatin1StringView("s"))) {
                        CelulaXml nou;
                        // Only the style number is taken over, so the new rows repeat neither the
                        // values nor the formulas of the model.
                        nou.Atribute.append(QStringLiteral("s"), cel.Atribute.value(QLatin1StringView("s")).toString());
                        model.Celule[c] = nou;
                    }
            }
            std::map<int, RandXml> randuri;
            for (auto &[r, rand] : vechi) {
                for (auto &[c, cel] : rand.Celule)
                    if (cel.AreFormula) {
                        // Done for rows that stay in place too, since their formulas may point at
                        // rows that move.
                        cel.Formula = MutaReferinte(cel.Formula, R, k, numeFoaie, true);
                        if (cel.AtributeFormula.hasAttribute(QLatin1StringView("ref")))
                            SetAtribut(cel.AtributeFormula, QStringLiteral("ref"),
                                       MutaDomenii(cel.AtributeFormula.value(QLatin1StringView("ref")).toString(), R, k));
                    }
                const qint64 rn = RandMutat(r, R, k);
                // Checked in 64 bits before the number becomes an int key: a row pushed past the
                // sheet's end is refused, not lost.
                if (rn > UltimulRandFoaie) { eroare = QStringLiteral("randul %1 depaseste foaia").arg(rn); return std::nullopt; }
                randuri[int(rn)] = std::move(rand);
            }
            // With 2 rows before row 5, rows 1 to 4 stay, the old row 5 is now row 7, and the free
            // rows 5 and 6 get the model's look.
            for (int r = R; r < R + k; ++r) randuri[r] = model;
            // These addresses count rows after the insertion, and the formulas written here are
            // not moved again, so they must use the final row numbers too. When a cell is listed
            // twice, the last one wins.
            for (const CelulaSablon &cs : cmp.Celule) {
                if (cs.Rand < 1 || cs.Rand > UltimulRandFoaie || cs.Coloana < 1 || cs.Coloana > 16384) {
                    eroare = QStringLiteral("celula %1 este in afara foii").arg(Adresa(cs.Rand, cs.Coloana));
                    return std::nullopt;
                }
                // A row or cell that the template does not have is created by the two lookups.
                ScrieInCelula(randuri[cs.Rand].Celule[cs.Coloana], cs.Text);
            }
            for (auto it = cmp.InaltimiRanduri.cbegin(); it != cmp.InaltimiRanduri.cend(); ++it) {
                // Written as a negation so that a height that is not a number is skipped as well.
                if (it.key() < 1 || it.key() > UltimulRandFoaie || !(it.value() > 0)) continue;
                QXmlStreamAttributes &a = randuri[it.key()].Atribute;
                // 409 points is the tallest row a sheet allows.
                SetAtribut(a, QStringLiteral("ht"), QString::number(std::min(it.value(), 409.0), 'g', 6));
                // Without this mark the height counts as automatic and may be worked out again.
                SetAtribut(a, QStringLiteral("customHeight"), QStringLiteral("1"));
            }
            ScrieRanduri(w, randuri);
            w.writeEndElement(); // sheetData
            continue;
        }
        if (x.isStartElement() && (x.qualifiedName() == u"dimension" || x.qualifiedName() == u"mergeCell")) {
            QXmlStreamAttributes a = x.attributes();
            if (a.hasAttribute(QLatin1StringView("ref")))
                SetAtribut(a, QStringLiteral("ref"), MutaDomenii(a.value(QLatin1StringView("ref")).toString(), R, k));
            w.writeStartElement(x.qualifiedName().toString());
            w.writeAttributes(a);
            // Only the start tag was replaced; the end tag is copied by a later round of the loop.
            continue;
        }
        if (x.isStartElement() && CuSqref(x.qualifiedName()) && x.attributes().hasAttribute(QLatin1StringView("sqref"))) {
            QXmlStreamAttributes a = x.attributes();
            SetAtribut(a, QStringLiteral("sqref"), MutaDomenii(a.value(QLatin1StringView("sqref")).toString(), R, k));
            w.writeStartElement(x.qualifiedName().toString());
            w.writeAttributes(a);
            continue;
        }
        w.writeCurrentToken(x);
    }
    // A sheet without cell data is refused too, as there would be nowhere to put the rows.
    if (x.hasError() || !areDate) {
        eroare = x.hasError() ? x.errorString() : QStringLiteral("foaia 1 nu are celule");
        return std::nullopt;
    }
    return iesire;
}

struct PrimaFoaie {
    QString Nume;
    QString Cale; // inside the package
};

// The first sheet of the workbook: its name and its part, through the workbook's
// relationships.
std::optional<PrimaFoaie> GasestePrimaFoaie(const QByteArray &workbook, const QByteArray &relatii)
{
    PrimaFoaie f;
    QString id;
    {
        QXmlStreamReader x(workbook);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"sheet") {
                f.Nume = x.attributes().value(QLatin1StringView("name")).toString();
                // The link is usually written r:id. name() leaves out the prefix, and "sheetId"
                // does not match.
                for (const QXmlStreamAttribute &a : x.attributes())
                    if (a.name() == u"id") id = a.value().toString();
                // The first sheet element is the first tab, whatever number its file has.
                break;
            }
        }
        if (f.Nume.isEmpty() && id.isEmpty()) return std::nullopt;
    }
    QXmlStreamReader x(relatii);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"Relationship" && x.attributes().value(QLatin1StringView("Id")) == id) {
            QString tinta = x.attributes().value(QLatin1StringView("Target")).toString();
            // A target starting with a slash counts from the package root, a plain one from the
            // workbook's folder: both "/xl/worksheets/sheet2.xml" and "worksheets/sheet2.xml" give
            // "xl/worksheets/sheet2.xml".
            if (tinta.startsWith(u'/')) f.Cale = tinta.mid(1);
            else f.Cale = QStringLiteral("xl/") + tinta;
            return f;
        }
    }
    // Without a matching relationship the usual name is tried; if that part is missing too, the
    // caller reports it.
    f.Cale = QStringLiteral("xl/worksheets/sheet1.xml");
    return f;
}

// The workbook part: the print area and other names that point at the filled sheet
// move with its rows, and the workbook recalculates everything when opened.
std::optional<QByteArray> ScrieRegistrul(const QByteArray &xml, const Completare &cmp, const QString &numeFoaie)
{
    const int R = cmp.InainteDeRand, k = cmp.InainteDeRand > 0 ? cmp.RanduriInserate : 0;
    QXmlStreamReader x(xml);
    x.setNamespaceProcessing(false);
    QByteArray iesire;
    QXmlStreamWriter w(&iesire);
    bool areCalcul = false;
    // The workbook's elements have a fixed order, and these come after calcPr. When the template
    // has no calcPr, a new one goes before the first of these, or before the workbook's end tag if
    // there is none.
    static const QStringList dupaCalcul = {QStringLiteral("oleSize"), QStringLiteral("customWorkbookViews"),
                                           QStringLiteral("pivotCaches"), QStringLiteral("smartTagPr"),
                                           QStringLiteral("smartTagTypes"), QStringLiteral("webPublishing"),
                                           QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),
                                           QStringLiteral("extLst")};
    // Nesting depth: the root element is 1 and its children are 2. An extLst deeper down therefore
    // does not draw calcPr to the wrong place.
    int adancime = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.hasError()) return std::nullopt;
        if (x.isStartElement()) ++adancime;
        if (x.isStartElement() && x.qualifiedName() == u"definedName") {
            w.writeCurrentToken(x);
            // This also uses up the end tag, so the tag is written and the depth lowered by hand.
            const QString text = x.readElementText();
            // A name belongs to the whole workbook, so a reference without a sheet name is not
            // taken as one to the filled sheet.
            w.writeCharacters(MutaReferinte(text, R, k, numeFoaie, false));
            w.writeEndElement();
            --adancime;
            continue;
        }
        if (x.isStartElement() && x.qualifiedName() == u"calcPr") {
            areCalcul = true;
            QXmlStreamAttributes a = x.attributes();
            // The other calculation settings of the template are kept.
            SetAtribut(a, QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
            w.writeStartElement(QStringLiteral("calcPr"));
            w.writeAttributes(a);
            continue;
        }
        // Tested before the depth is lowered: an end tag at depth 1 closes the workbook.
        const bool laCapat = x.isEndElement() && adancime == 1;
        const bool urmeaza = x.isStartElement() && adancime == 2 && dupaCalcul.contains(x.qualifiedName().toString());
        if (!areCalcul && (laCapat || urmeaza)) {
            areCalcul = true;
            w.writeEmptyElement(QStringLiteral("calcPr"));
            w.writeAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
        }
        if (x.isEndElement()) --adancime;
        w.writeCurrentToken(x);
    }
    return iesire;
}

// The calculation chain lists formula cells by address; after rows move it would be
// wrong, so it is dropped (the workbook rebuilds it) together with its mentions.
QByteArray FaraLantCalcul(const QByteArray &xml)
{
    // Works on the text, not on parsed XML. As [^>]* cannot leave the tag, only the self-closing
    // element that itself mentions calcChain is removed.
    static const QRegularExpression re(QStringLiteral("<(Override|Relationship)\\b[^>]*calcChain[^>]*/>"));
    return QString::fromUtf8(xml).remove(re).toUtf8();
}

// Closes an archive without saving, so each early return drops pending changes. After a successful
// zip_close the pointer must be set to null, or the archive would be freed twice.
struct Arhiva {
    zip_t *z = nullptr;
    ~Arhiva() { if (z) zip_discard(z); }
};

// A part of the template; a part declaring more than a workbook can hold is refused
// before anything is allocated for it, with `preaMare` saying so.
std::optional<QByteArray> CitesteIntrare(zip_t *z, const char *nume, QString *preaMare = nullptr)
{
    const zip_int64_t i = zip_name_locate(z, nume, 0);
    if (i < 0) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    // An entry whose size is not known is refused, since the buffer is allocated from that size.
    if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    if (st.size > kOctetiIntrareXlsx) {
        if (preaMare) *preaMare = MesajIntrareMare(QString::fromUtf8(nume), st.size);
        return std::nullopt;
    }
    zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
    if (!f) return std::nullopt;
    QByteArray b(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t citit = zip_fread(f, b.data(), st.size);
    zip_fclose(f);
    // A short read counts as a failure; the rest of the buffer would be uninitialized bytes.
    if (citit != zip_int64_t(st.size)) return std::nullopt;
    return b;
}

// The buffers must live until the archive is closed.
bool InlocuiesteIntrare(zip_t *z, const char *nume, const QByteArray &continut)
{
    const zip_int64_t i = zip_name_locate(z, nume, 0);
    // The last argument 0 leaves the buffer with the caller. libzip reads it only in zip_close,
    // not here.
    zip_source_t *src = zip_source_buffer(z, continut.constData(), zip_uint64_t(continut.size()), 0);
    if (!src) return false;
    const bool ok = i >= 0 ? zip_file_replace(z, zip_uint64_t(i), src, 0) == 0
                           : zip_file_add(z, nume, src, ZIP_FL_OVERWRITE) >= 0;
    // After success the archive owns the source; after a failure it still belongs to this method
    // and must be freed here.
    if (!ok) zip_source_free(src);
    return ok;
}

} // namespace

// Reads the parts it needs, builds their new versions in memory, and only then copies the template
// and replaces them. A template that cannot be used is thus reported before any file is written.
// The template itself is opened only for reading.
Rezultat CompleteazaSablon(const QString &sablon, const QString &tinta, const Completare &completare)
{
    const QFileInfo fi(tinta);
    if (tinta.trimmed().isEmpty() || fi.fileName().isEmpty())
        return Eroare(EroareAcces, QStringLiteral("Nume de fisier lipsa"));
    const QString dosar = fi.absolutePath();
    if (!QFileInfo(dosar).isDir())
        return Eroare(EroareAcces, QStringLiteral("Dosarul %1 nu exista").arg(QDir::toNativeSeparators(dosar)));
    if (fi.isDir())
        return Eroare(EroareAcces, QStringLiteral("%1 este un dosar").arg(QDir::toNativeSeparators(tinta)));
    // Added in 64 bits, because the sum of two large ints could overflow and pass the test.
    if (completare.InainteDeRand < 0 || completare.RanduriInserate < 0 ||
        qint64(completare.InainteDeRand) + completare.RanduriInserate > UltimulRandFoaie)
        return Eroare(EroareInterval, QStringLiteral("Randurile adaugate depasesc foaia"));

    auto nuSeDeschide = [&](const QString &motiv) {
        return Eroare(EroareSablon, QStringLiteral("Sablonul %1 nu poate fi deschis (%2)").arg(QDir::toNativeSeparators(sablon), motiv));
    };
    // Read the parts to change from the template itself.
    QByteArray workbook, relatii, foaie, tipuri, relatiiRegistru;
    PrimaFoaie prima;
    bool areLant = false;
    {
        Arhiva a;
        int err = 0;
        a.z = zip_open(QFile::encodeName(sablon).constData(), ZIP_RDONLY, &err);
        if (!a.z) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            const QString motiv = QString::fromLocal8Bit(zip_error_strerror(&ze));
            zip_error_fini(&ze);
            return nuSeDeschide(motiv);
        }
        // Shared by the reads below and tested before the check for a missing part, as both cases
        // return nothing and only this text tells them apart.
        QString preaMare;
        const auto wb = CitesteIntrare(a.z, "xl/workbook.xml", &preaMare);
        const auto rel = CitesteIntrare(a.z, "xl/_rels/workbook.xml.rels", &preaMare);
        if (!preaMare.isEmpty()) return nuSeDeschide(preaMare);
        if (!wb || !rel) return nuSeDeschide(QStringLiteral("nu este un registru de calcul"));
        workbook = *wb;
        relatiiRegistru = *rel;
        const auto pf = GasestePrimaFoaie(workbook, relatiiRegistru);
        if (!pf) return nuSeDeschide(QStringLiteral("registrul nu are foi"));
        prima = *pf;
        const auto fo = CitesteIntrare(a.z, prima.Cale.toUtf8().constData(), &preaMare);
        if (!preaMare.isEmpty()) return nuSeDeschide(preaMare);
        if (!fo) return nuSeDeschide(QStringLiteral("foaia 1 lipseste"));
        foaie = *fo;
        const auto ct = CitesteIntrare(a.z, "[Content_Types].xml", &preaMare);
        if (!preaMare.isEmpty()) return nuSeDeschide(preaMare);
        if (ct) tipuri = *ct;
        // Without a calculation chain the content types and relationships need no change and are
        // not replaced.
        areLant = zip_name_locate(a.z, "xl/calcChain.xml", 0) >= 0;
    }
    QString motiv;
    const auto foaieNoua = ScrieFoaia(foaie, completare, prima.Nume, motiv);
    if (!foaieNoua) {
        // The kind of error is told by words in ScrieFoaia's messages, so "depaseste" and "afara"
        // must stay in those texts.
        if (motiv.contains(QStringLiteral("depaseste")) || motiv.contains(QStringLiteral("afara")))
            return Eroare(EroareInterval, motiv);
        return nuSeDeschide(motiv);
    }
    const auto registruNou = ScrieRegistrul(workbook, completare, prima.Nume);
    if (!registruNou) return nuSeDeschide(QStringLiteral("workbook.xml nu poate fi citit"));
    const QByteArray tipuriNoi = areLant ? FaraLantCalcul(tipuri) : tipuri;
    const QByteArray relatiiNoi = areLant ? FaraLantCalcul(relatiiRegistru) : relatiiRegistru;

    // The copy is written beside the target under a temporary name.
    QTemporaryFile temporar(dosar + QStringLiteral("/.~") + fi.completeBaseName() + QStringLiteral("XXXXXX.tmp"));
    if (!temporar.open())
        return Eroare(EroareAcces, QStringLiteral("Nu se poate scrie in dosarul %1: %2")
                                       .arg(QDir::toNativeSeparators(dosar), temporar.errorString()));
    {
        QFile s(sablon);
        if (!s.open(QIODevice::ReadOnly)) return nuSeDeschide(s.errorString());
        const QByteArray octeti = s.readAll();
        // The flush brings out write errors, such as a full disk, before libzip opens the copy.
        if (temporar.write(octeti) != octeti.size() || !temporar.flush())
            return Eroare(EroareAcces, QStringLiteral("Fisierul %1 nu a putut fi scris (%2)")
                                           .arg(QDir::toNativeSeparators(tinta), temporar.errorString()));
    }
    const QString caleTemporara = temporar.fileName();
    temporar.close();

    // Declared after the new parts and the temporary file, so on every return the archive is
    // closed first, while its buffers still exist and before the file is removed.
    Arhiva a;
    int err = 0;
    a.z = zip_open(QFile::encodeName(caleTemporara).constData(), 0, &err);
    if (!a.z) return nuSeDeschide(QStringLiteral("copia nu se deschide"));
    bool ok = InlocuiesteIntrare(a.z, prima.Cale.toUtf8().constData(), *foaieNoua) &&
              InlocuiesteIntrare(a.z, "xl/workbook.xml", *registruNou);
    if (ok && areLant) {
        const zip_int64_t i = zip_name_locate(a.z, "xl/calcChain.xml", 0);
        // The chain and its two mentions go together: an entry that names a missing part would
        // make the workbook look damaged.
        ok = i >= 0 && zip_delete(a.z, zip_uint64_t(i)) == 0 &&
             InlocuiesteIntrare(a.z, "[Content_Types].xml", tipuriNoi) &&
             InlocuiesteIntrare(a.z, "xl/_rels/workbook.xml.rels", relatiiNoi);
    }
    // zip_close does the actual writing. When it fails the archive stays open, so the error text
    // can still be read and Arhiva then discards it.
    if (!ok || zip_close(a.z) != 0) {
        const QString m = QString::fromLocal8Bit(zip_strerror(a.z));
        return Eroare(EroareAcces, QStringLiteral("Fisierul %1 nu a putut fi scris (%2)").arg(QDir::toNativeSeparators(tinta), m));
    }
    // zip_close has already freed the archive.
    a.z = nullptr;
    if (std::rename(QFile::encodeName(caleTemporara).constData(), QFile::encodeName(tinta).constData()) != 0) {
        const QString m = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(caleTemporara);
        return Eroare(EroareAcces, QStringLiteral("Fisierul %1 nu a putut fi scris (%2)").arg(QDir::toNativeSeparators(tinta), m));
    }
    // The temporary name no longer exists after the rename, so the destructor has nothing left to
    // remove.
    temporar.setAutoRemove(false);
    return {};
}

} // namespace FoaieCalcul
