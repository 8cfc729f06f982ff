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
    for (QChar ch : t) if (ch.isDigit()) ++cifre;
    if (cifre > 15) return false;
    bool ok = false;
    valoare = t.toDouble(&ok);
    zecimale = m.captured(3).size();
    return ok;
}

quint32 Rgb(const QColor &c) { return (quint32(c.red()) << 16) | (quint32(c.green()) << 8) | quint32(c.blue()); }

class Formate {
public:
    explicit Formate(lxw_workbook *wb) : m_wb(wb) {}

    lxw_format *Pentru(const Grid &g, int r, int c, const QString &formatNumar)
    {
        const bool aldin = g.Aldin(r, c) || r == 0;
        const QColor fundal = g.CuloareFundal(r, c);
        const QColor scris = g.CuloareText(r, c);
        const double marime = g.MarimeFont(r, c);
        const int al = g.AliniereCelula(r, c);
        const bool incadrare = g.Incadrare(r, c);
        const bool cuFundal = fundal.isValid() && fundal != QColor(Qt::white);
        const bool cuScris = scris.isValid() && scris != QColor(Qt::black);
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
        switch (al / 4) {
        case 1: format_set_align(f, LXW_ALIGN_LEFT); break;
        case 2: format_set_align(f, LXW_ALIGN_CENTER); break;
        case 3: format_set_align(f, LXW_ALIGN_RIGHT); break;
        default: break;
        }
        switch (al % 4) {
        case 1: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        case 3: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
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
    const int sr = r, sc = c - 1;
    double v = 0;
    int zecimale = 0;
    QString formatNumar;
    const bool numar = CaNumar(text, v, zecimale);
    if (numar) {
        formatNumar = g.Format(c);
        if (formatNumar.isEmpty() && zecimale > 0) formatNumar = QStringLiteral("0.") + QString(zecimale, u'0');
    }
    lxw_format *f = formate.Pentru(g, r, c, formatNumar);
    if (text.isEmpty()) {
        if (f) worksheet_write_blank(ws, sr, sc, f);
        return;
    }
    if (numar) {
        worksheet_write_number(ws, sr, sc, v, f);
    } else {
        QString t = text;
        if (t.size() > 32767) t = TaieInceput(t, 32767);
        worksheet_write_string(ws, sr, sc, t.toUtf8().constData(), f);
    }
}

} // namespace

Rezultat ScrieGrid(const Grid &g, const QString &cale)
{
    const QFileInfo fi(cale);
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
    temporar.close();

    lxw_workbook *wb = workbook_new(QFile::encodeName(caleTemporara).constData());
    if (!wb) return Eroare(EroareAcces, QStringLiteral("Nu se poate crea fisierul %1").arg(QDir::toNativeSeparators(cale)));
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Foaie1");
    Formate formate(wb);

    // Columns and rows: widths, heights, hidden ones.
    for (int c = 1; c < g.Coloane(); ++c) {
        const int px = g.LatimeColoana(c);
        if (px <= 0) {
            lxw_row_col_options opt{};
            opt.hidden = 1;
            worksheet_set_column_opt(ws, c - 1, c - 1, 0, nullptr, &opt);
        } else {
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
            worksheet_set_row(ws, r, px * 0.75, nullptr);
        }
    }

    // Merged ranges (cut to column 1 and beyond): the range first, then its text.
    for (const Grid::Selectie &u : g.Uniri()) {
        const int c1 = qMax(1, u.PrimaColoana);
        if (u.UltimaColoana < c1) continue;
        if (u.PrimulRand == u.UltimulRand && c1 == u.UltimaColoana) continue;
        lxw_format *f = formate.Pentru(g, u.PrimulRand, c1, QString());
        worksheet_merge_range(ws, u.PrimulRand, c1 - 1, u.UltimulRand, u.UltimaColoana - 1, "", f);
    }

    for (int r = 0; r < g.Randuri(); ++r) {
        for (int c = 1; c < g.Coloane(); ++c) {
            const Grid::Selectie u = g.DomeniuUnit(r, c);
            const bool inUnire = u.PrimulRand != u.UltimulRand || u.PrimaColoana != u.UltimaColoana;
            if (inUnire && (r != u.PrimulRand || c != qMax(1, u.PrimaColoana))) continue;
            const QString text = g.TextVizibil(r, inUnire ? u.PrimaColoana : c);
            ScrieValoare(ws, g, formate, r, c, text);
        }
    }

    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR) {
        QFile::remove(caleTemporara);
        return Eroare(EroareAcces, QStringLiteral("Fisierul %1 nu a putut fi scris (%2)")
                                       .arg(QDir::toNativeSeparators(cale), QString::fromUtf8(lxw_strerror(err))));
    }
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

quint32 Le32(const QByteArray &b, qsizetype i)
{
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

struct IntrareZip {
    quint16 metoda = 0;
    quint32 comprimat = 0;
    quint32 necomprimat = 0;
    quint32 offsetLocal = 0;
};

bool CitesteDirector(const QByteArray &zip, QHash<QString, IntrareZip> &intrari)
{
    qsizetype eocd = -1;
    for (qsizetype i = zip.size() - 22; i >= 0 && i >= zip.size() - 65557; --i) {
        if (Le32(zip, i) == 0x06054b50u) { eocd = i; break; }
    }
    if (eocd < 0) return false;
    const quint16 nr = Le16(zip, eocd + 10);
    qsizetype p = Le32(zip, eocd + 16);
    for (int k = 0; k < nr; ++k) {
        if (Le32(zip, p) != 0x02014b50u) return false;
        IntrareZip e;
        e.metoda = Le16(zip, p + 10);
        e.comprimat = Le32(zip, p + 20);
        e.necomprimat = Le32(zip, p + 24);
        const quint16 ln = Le16(zip, p + 28), le = Le16(zip, p + 30), lc = Le16(zip, p + 32);
        e.offsetLocal = Le32(zip, p + 42);
        if (p + 46 + ln > zip.size()) return false;
        intrari.insert(QString::fromUtf8(zip.mid(p + 46, ln)), e);
        p += 46 + ln + le + lc;
    }
    return true;
}

std::optional<QByteArray> Extrage(const QByteArray &zip, const IntrareZip &e)
{
    const qsizetype l = e.offsetLocal;
    if (Le32(zip, l) != 0x04034b50u) return std::nullopt;
    const qsizetype date = l + 30 + Le16(zip, l + 26) + Le16(zip, l + 28);
    if (date + qsizetype(e.comprimat) > zip.size()) return std::nullopt;
    const QByteArray brut = zip.mid(date, e.comprimat);
    if (e.metoda == 0) return brut;
    if (e.metoda != 8) return std::nullopt;
    QByteArray iesire(qsizetype(e.necomprimat), Qt::Uninitialized);
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(brut.constData()));
    zs.avail_in = uInt(brut.size());
    zs.next_out = reinterpret_cast<Bytef *>(iesire.data());
    zs.avail_out = uInt(iesire.size());
    const int rc = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    iesire.resize(qsizetype(zs.total_out));
    return iesire;
}

// "BC12" -> row 11, column 54.
bool Referinta(const QString &ref, int &r, int &c)
{
    int i = 0, col = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int rand = ref.mid(i).toInt(&ok);
    if (!ok || col == 0 || rand <= 0) return false;
    r = rand - 1;
    c = col - 1;
    return true;
}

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
            l << curent;
            inSi = false;
        }
    }
    return l;
}

} // namespace

bool Foaie::EsteNumar(int r, int c) const
{
    const QVariant v = Valoare(r, c);
    return v.typeId() == QMetaType::Double;
}

QString Foaie::Text(int r, int c) const
{
    const QVariant v = Valoare(r, c);
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

int Foaie::NrRanduri() const
{
    int n = 0;
    for (auto it = Celule.cbegin(); it != Celule.cend(); ++it) n = qMax(n, it.key().first + 1);
    return n;
}

int Foaie::NrColoane() const
{
    int n = 0;
    for (auto it = Celule.cbegin(); it != Celule.cend(); ++it) n = qMax(n, it.key().second + 1);
    return n;
}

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
    if (intrari.contains(QStringLiteral("xl/sharedStrings.xml"))) {
        const auto s = Extrage(zip, intrari.value(QStringLiteral("xl/sharedStrings.xml")));
        if (!s) return esec(QStringLiteral("sharedStrings.xml nu poate fi citit"));
        siruri = SiruriPartajate(*s);
    }
    const QString numeFoaie = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!intrari.contains(numeFoaie)) return esec(QStringLiteral("foaia 1 lipseste"));
    const auto xml = Extrage(zip, intrari.value(numeFoaie));
    if (!xml) return esec(QStringLiteral("foaia 1 nu poate fi citita"));

    Foaie foaie;
    QXmlStreamReader x(*xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto a = x.attributes();
        if (x.name() == u"col") {
            if (a.value(QLatin1StringView("hidden")) == u"1" || a.value(QLatin1StringView("hidden")) == u"true") {
                for (int c = a.value(QLatin1StringView("min")).toInt(); c <= a.value(QLatin1StringView("max")).toInt(); ++c) foaie.ColoaneAscunse << c - 1;
            }
        } else if (x.name() == u"row") {
            if (a.value(QLatin1StringView("hidden")) == u"1" || a.value(QLatin1StringView("hidden")) == u"true") foaie.RanduriAscunse << a.value(QLatin1StringView("r")).toInt() - 1;
        } else if (x.name() == u"mergeCell") {
            const QStringList p = a.value(QLatin1StringView("ref")).toString().split(u':');
            int r1, c1, r2, c2;
            if (p.size() == 2 && Referinta(p[0], r1, c1) && Referinta(p[1], r2, c2))
                foaie.Uniri << QRect(QPoint(c1, r1), QPoint(c2, r2));
        } else if (x.name() == u"c") {
            int r, c;
            if (!Referinta(a.value(QLatin1StringView("r")).toString(), r, c)) continue;
            const QString tip = a.value(QLatin1StringView("t")).toString();
            QString v;
            bool areValoare = false;
            while (!(x.isEndElement() && x.name() == u"c") && !x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
                    v += x.readElementText();
                    areValoare = true;
                }
            }
            if (!areValoare) continue;
            if (tip == u"s") foaie.Celule.insert({r, c}, siruri.value(v.toInt()));
            else if (tip == u"str" || tip == u"inlineStr") foaie.Celule.insert({r, c}, v);
            else if (tip == u"b") foaie.Celule.insert({r, c}, v == u"1");
            else foaie.Celule.insert({r, c}, v.toDouble());
        }
    }
    if (x.hasError()) return esec(x.errorString());
    return foaie;
}

} // namespace FoaieCalcul
