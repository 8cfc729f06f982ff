// The grid's geometry, scrolling, drawing on the screen and on printed pages.
//
// Rows and columns scroll one at a time (as in a spreadsheet). The frozen rows and
// columns (at least the fixed row 0 and column 0) stay in place; the others are shown
// from the first scrolled one on. The viewport is drawn as four panes (frozen or not,
// for rows and for columns), each clipped to its part, so merged ranges that cross
// into a scrolled-away part are simply cut.
#include "platform/Grid.h"

#include "platform/Tiparire.h"

#include <QHash>
#include <QHelpEvent>
#include <QToolTip>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <climits>

namespace {

constexpr double PxPeCm = 96.0 / 2.54;

QColor Negru() { return QColor(0, 0, 0); }

// The sheet's room inside its margins, in 1/96 inch (the paper turned for landscape).
QSizeF ZonaPagina(const SetarePaginaGrid &s)
{
    QSizeF hartie = HartieDinCod(s.Hartie).size(QPageSize::Inch) * 96.0;
    if (s.Orientare == 2) hartie.transpose();
    return {hartie.width() - (s.MargineStanga + s.MargineDreapta) * PxPeCm,
            hartie.height() - (s.MargineSus + s.MargineJos) * PxPeCm};
}

} // namespace

void Grid::calculeazaGeometrie() const
{
    if (m_existaLargireAmanata) largesteAmanate();
    if (!m_geomMurdara) return;
    m_pozR.assign(size_t(m_randuri) + 1, 0);
    for (int r = 0; r < m_randuri; ++r) m_pozR[size_t(r) + 1] = m_pozR[size_t(r)] + InaltimeRand(r);
    m_pozC.assign(size_t(m_coloane) + 1, 0);
    for (int c = 0; c < m_coloane; ++c) m_pozC[size_t(c) + 1] = m_pozC[size_t(c)] + LatimeColoana(c);
    m_vizibileR.clear();
    for (int r = frozenR(); r < m_randuri; ++r)
        if (InaltimeRand(r) > 0) m_vizibileR.push_back(r);
    m_vizibileC.clear();
    for (int c = frozenC(); c < m_coloane; ++c)
        if (LatimeColoana(c) > 0) m_vizibileC.push_back(c);
    m_geomMurdara = false;
}

int Grid::pozRand(int r) const
{
    calculeazaGeometrie();
    return m_pozR[size_t(qBound(0, r, m_randuri))];
}

int Grid::pozColoana(int c) const
{
    calculeazaGeometrie();
    return m_pozC[size_t(qBound(0, c, m_coloane))];
}

int Grid::primulRandDerulat() const
{
    calculeazaGeometrie();
    if (m_vizibileR.empty()) return m_randuri;
    const int v = qBound(0, verticalScrollBar()->value(), int(m_vizibileR.size()) - 1);
    return m_vizibileR[size_t(v)];
}

int Grid::primaColoanaDerulata() const
{
    calculeazaGeometrie();
    if (m_vizibileC.empty()) return m_coloane;
    const int v = qBound(0, horizontalScrollBar()->value(), int(m_vizibileC.size()) - 1);
    return m_vizibileC[size_t(v)];
}

int Grid::yRand(int r) const
{
    if (randInghetat(r)) return pozRand(r);
    return pozRand(frozenR()) + pozRand(r) - pozRand(primulRandDerulat());
}

int Grid::xColoana(int c) const
{
    if (coloanaInghetata(c)) return pozColoana(c);
    return pozColoana(frozenC()) + pozColoana(c) - pozColoana(primaColoanaDerulata());
}

// Scroll bar ranges: enough steps for the last rows (columns) to come into view.
void Grid::actualizeazaDerulare()
{
    calculeazaGeometrie();
    const QSize v = viewport()->size();
    auto interval = [](const std::vector<int> &vizibile, int disponibil, auto marime) {
        int incap = 0, suma = 0;
        for (auto it = vizibile.rbegin(); it != vizibile.rend(); ++it) {
            if (suma + marime(*it) > disponibil && incap > 0) break;
            suma += marime(*it);
            ++incap;
        }
        return std::pair<int, int>(qMax(0, int(vizibile.size()) - incap), qMax(1, incap));
    };
    const auto [maxV, pasV] = interval(m_vizibileR, v.height() - m_pozR[size_t(frozenR())],
                                       [this](int r) { return InaltimeRand(r); });
    const auto [maxH, pasH] = interval(m_vizibileC, v.width() - m_pozC[size_t(frozenC())],
                                       [this](int c) { return LatimeColoana(c); });
    verticalScrollBar()->setRange(0, maxV);
    verticalScrollBar()->setPageStep(pasV);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, maxH);
    horizontalScrollBar()->setPageStep(pasH);
    horizontalScrollBar()->setSingleStep(1);
}

void Grid::asiguraVizibil(int r, int c)
{
    // A hidden grid has no real size yet: it scrolls when it is shown.
    if (!m_redesenare || !isVisible()) return;
    calculeazaGeometrie();
    const QSize v = viewport()->size();
    auto aduce = [](QScrollBar *bara, const std::vector<int> &vizibile, int tinta, int disponibil, auto marime) {
        const auto it = std::lower_bound(vizibile.begin(), vizibile.end(), tinta);
        if (it == vizibile.end() || *it != tinta) return;
        const int i = int(it - vizibile.begin());
        if (i < bara->value()) {
            bara->setValue(i);
            return;
        }
        int val = bara->value();
        auto ocupat = [&](int de) {
            int s = 0;
            for (int k = de; k <= i; ++k) s += marime(vizibile[size_t(k)]);
            return s;
        };
        while (val < i && ocupat(val) > disponibil) ++val;
        if (val != bara->value()) {
            if (val > bara->maximum()) bara->setMaximum(val);
            bara->setValue(val);
        }
    };
    if (!randInghetat(r))
        aduce(verticalScrollBar(), m_vizibileR, r, v.height() - m_pozR[size_t(frozenR())], [this](int x) { return InaltimeRand(x); });
    if (!coloanaInghetata(c))
        aduce(horizontalScrollBar(), m_vizibileC, c, v.width() - m_pozC[size_t(frozenC())], [this](int x) { return LatimeColoana(x); });
}

void Grid::scrollContentsBy(int, int)
{
    if (m_editor) comiteEditare();
    // A refused text waits in its editor, which follows its cell.
    if (m_editor) pozitioneazaEditor();
    viewport()->update();
}

void Grid::showEvent(QShowEvent *e)
{
    QAbstractScrollArea::showEvent(e);
    actualizeazaDerulare();
    asiguraVizibil(m_r, m_c);
}

void Grid::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    actualizeazaDerulare();
    if (m_editor) pozitioneazaEditor();
}

QRect Grid::DreptunghiCelula(int r, int c) const
{
    if (!inGrid(r, c)) return {};
    const Selectie u = DomeniuUnit(r, c);
    r = u.PrimulRand;
    c = u.PrimaColoana;
    if (!randInghetat(r) && r < primulRandDerulat()) return {};
    if (!coloanaInghetata(c) && c < primaColoanaDerulata()) return {};
    const int x = xColoana(c), y = yRand(r);
    const int w = pozColoana(u.UltimaColoana + 1) - pozColoana(c);
    const int h = pozRand(u.UltimulRand + 1) - pozRand(r);
    if (w <= 0 || h <= 0) return {};
    return QRect(x, y, w, h);
}

bool Grid::CelulaLa(const QPoint &p, int &r, int &c) const
{
    calculeazaGeometrie();
    const int fr = frozenR(), fc = frozenC();
    const int fh = m_pozR[size_t(fr)], fw = m_pozC[size_t(fc)];
    auto cauta = [](const std::vector<int> &poz, int de, int pana, int y) {
        // poz[k] <= y < poz[k + 1], k in [de, pana)
        const auto it = std::upper_bound(poz.begin() + de, poz.begin() + pana + 1, y);
        const int k = int(it - poz.begin()) - 1;
        return (k >= de && k < pana) ? k : -1;
    };
    if (p.y() < 0 || p.x() < 0) return false;
    if (p.y() < fh) r = cauta(m_pozR, 0, fr, p.y());
    else r = cauta(m_pozR, primulRandDerulat(), m_randuri, p.y() - fh + m_pozR[size_t(qMin(primulRandDerulat(), m_randuri))]);
    if (p.x() < fw) c = cauta(m_pozC, 0, fc, p.x());
    else c = cauta(m_pozC, primaColoanaDerulata(), m_coloane, p.x() - fw + m_pozC[size_t(qMin(primaColoanaDerulata(), m_coloane))]);
    if (r < 0 || c < 0) return false;
    const Selectie u = DomeniuUnit(r, c);
    r = u.PrimulRand;
    c = u.PrimaColoana;
    return true;
}

QFont Grid::fontCelula(int r, int c) const
{
    QFont f = m_font;
    f.setPixelSize(qMax(1, qRound(MarimeFont(r, c) * 96.0 / 72.0)));
    f.setBold(Aldin(r, c));
    return f;
}

// --- What texts measure --------------------------------------------------------------
//
// A text's width in a font, its longest word's width and the height it takes in a
// width are the same for every grid that shows it in that font, and the same for the
// program's life: each is measured once and kept, by the font's key, for every grid.
// A window opened again (the sheet, the receipt) finds its headings, names and
// numbers measured already. Each table starts again past a bound, so that a grid
// that showed very many distinct texts does not keep them all.

struct Grid::MasuriFormat {
    MasuriFont *Font = nullptr;
    QString Format;
    QHash<QString, int> Texte;
    QHash<qint64, int> Numere;
};

struct Grid::MasuriFont {
    explicit MasuriFont(const QFont &f) : fm(f) {}
    QFontMetrics fm;
    QHash<QString, int> latimi;
    QHash<QString, int> cuvinte;
    QHash<QString, int> inaltimi; // by width, wrapping and text
    // A plain cell's width by the column's format (the cell's text or number): the
    // shown text's width when it is a number, 0 otherwise (what widens the column).
    std::map<QString, MasuriFormat> peFormat;
    static constexpr qsizetype kMaxIntrari = 50000;

    int Latime(const QString &text)
    {
        auto it = latimi.constFind(text);
        if (it != latimi.cend()) return *it;
        if (latimi.size() > kMaxIntrari) latimi.clear();
        return *latimi.insert(text, fm.horizontalAdvance(text));
    }
    int LatimeCuvant(const QString &text)
    {
        auto it = cuvinte.constFind(text);
        if (it != cuvinte.cend()) return *it;
        if (cuvinte.size() > kMaxIntrari) cuvinte.clear();
        static const QRegularExpression spatii(QStringLiteral("\\s+"));
        int latime = 0;
        for (const QString &cuvant : text.split(spatii, Qt::SkipEmptyParts)) latime = qMax(latime, Latime(cuvant));
        return *cuvinte.insert(text, latime);
    }
    int Inaltime(const QString &text, int latime, bool incadrare)
    {
        const QString cheie = QString::number(latime) + (incadrare ? u'w' : u's') + text;
        auto it = inaltimi.constFind(cheie);
        if (it != inaltimi.cend()) return *it;
        if (inaltimi.size() > kMaxIntrari) inaltimi.clear();
        const int fel = incadrare ? Qt::TextWordWrap : Qt::TextSingleLine;
        return *inaltimi.insert(cheie, fm.boundingRect(QRect(0, 0, latime, 100000), fel, text).height());
    }
};


Grid::MasuriFont &Grid::masuriFont(int pixeli, bool aldin) const
{
    const quint32 cheie = (quint32(pixeli) << 1) | (aldin ? 1u : 0u);
    for (const auto &[k, m] : m_masuriFonturi)
        if (k == cheie) return *m;
    // Every grid's tables, by the font's key; kept for the program's life (never
    // destroyed: the font metrics must not outlive the application's fonts).
    static auto *toate = new std::map<QString, std::unique_ptr<MasuriFont>>;
    QFont f = m_font;
    f.setPixelSize(pixeli);
    f.setBold(aldin);
    std::unique_ptr<MasuriFont> &m = (*toate)[f.key()];
    if (!m) m = std::make_unique<MasuriFont>(f);
    m_masuriFonturi.push_back({cheie, m.get()});
    return *m;
}

Grid::MasuriFont &Grid::masuriCelula(int r, int c) const
{
    return masuriFont(qMax(1, qRound(MarimeFont(r, c) * 96.0 / 72.0)), Aldin(r, c));
}

int Grid::latimeText(int r, int c, const QString &text) const
{
    MasuriFont &m = masuriCelula(r, c);
    return Incadrare(r, c) ? m.LatimeCuvant(text) : m.Latime(text);
}

int Grid::LatimeNecesara(int c, const QList<int> &randuri) const
{
    if (c < 0 || c >= m_coloane) return 0;
    int necesar = 0;
    for (int r : randuri) {
        if (r < 0 || r >= m_randuri) continue;
        const Selectie u = DomeniuUnit(r, c);
        if (u.PrimaColoana != u.UltimaColoana) continue;
        const QString text = TextAfisat(u.PrimulRand, c);
        if (text.trimmed().isEmpty()) continue;
        // The text stands 3 pixels in from each side of the cell (deseneazaCelula),
        // and the line between cells takes one more. A wrapped text needs its
        // longest word.
        necesar = qMax(necesar, latimeText(u.PrimulRand, c, text) + 7);
    }
    return necesar;
}

int Grid::InaltimeNecesara(int r, int c) const
{
    if (!inGrid(r, c)) return 0;
    const Selectie u = DomeniuUnit(r, c);
    const QString text = TextAfisat(u.PrimulRand, u.PrimaColoana);
    if (text.trimmed().isEmpty()) return 0;
    // The text stands in the cell less 3 pixels each side and 1 above and below.
    const int latime = qMax(1, pozColoana(u.UltimaColoana + 1) - pozColoana(u.PrimaColoana) - 6);
    return masuriCelula(u.PrimulRand, u.PrimaColoana).Inaltime(text, latime, Incadrare(u.PrimulRand, u.PrimaColoana)) + 2;
}

void Grid::LargesteDomeniu(int r, int c, int coloana)
{
    if (!inGrid(r, c) || coloana < 0 || coloana >= m_coloane || LatimeColoana(coloana) <= 0) return;
    const Selectie u = DomeniuUnit(r, c);
    if (coloana < u.PrimaColoana || coloana > u.UltimaColoana) return;
    const QString text = TextAfisat(u.PrimulRand, u.PrimaColoana);
    if (text.trimmed().isEmpty()) return;
    const int latime = latimeText(u.PrimulRand, u.PrimaColoana, text);
    // As for one cell: 3 pixels in from each side and the line between cells.
    const int lipsa = latime + 7 - (pozColoana(u.UltimaColoana + 1) - pozColoana(u.PrimaColoana));
    if (lipsa > 0) SetLatimeColoana(coloana, LatimeColoana(coloana) + lipsa);
}

void Grid::LargestePeEcran(int c, const QList<int> &randuri)
{
    const int latime = LatimeColoana(c);
    if (latime <= 0) return;
    const int necesar = LatimeNecesara(c, randuri);
    if (necesar <= latime) return;
    // Paper keeps the width before the first widening; a width set anew drops it.
    const int tipar = m_col[size_t(c)].latimeTipar > 0 ? m_col[size_t(c)].latimeTipar : latime;
    SetLatimeColoana(c, necesar);
    m_col[size_t(c)].latimeTipar = tipar;
}

int Grid::LatimeTiparita(int c) const
{
    const int latime = LatimeColoana(c);
    if (latime <= 0) return latime;
    const int tipar = m_col[size_t(c)].latimeTipar;
    return tipar > 0 ? qMin(tipar, latime) : latime;
}

void Grid::LargesteColoane(const QList<int> &randuri, const QList<int> &coloane)
{
    QList<int> cols = coloane;
    if (cols.isEmpty())
        for (int c = 0; c < m_coloane; ++c) cols << c;
    for (int c : cols) {
        const int latime = LatimeColoana(c);
        if (latime <= 0) continue;
        const int necesar = LatimeNecesara(c, randuri);
        if (necesar > latime) SetLatimeColoana(c, necesar);
    }
}

// A text the grid shows as an amount or a quantity: digits with the signs, the
// thousands commas, one decimal point and the marks numbers carry ("-1,234.50  ",
// "12%"). A date ("18.12.2026") or an issue number ("12/A") is not one.
bool EsteNumarAfisat(QStringView text)
{
    bool cifra = false;
    int puncte = 0;
    for (const QChar ch : text) {
        if (ch.isDigit()) cifra = true;
        else if (ch == u'.') ++puncte;
        else if (!QStringView(u" ,-+%").contains(ch)) return false;
    }
    return cifra && puncte <= 1;
}

// A column too narrow to show any text (3 pixels in from each side) is one the
// window keeps hidden, as one of width 0.
constexpr int kLatimeAscunsaGrid = 6;

void Grid::largesteLaNumar(int r, int c)
{
    const Celula *cl = cel(r, c);
    if (!cl) return;
    // A plain cell keeps its column's width as it is written; an empty one shows nothing.
    if (indexUnire(r, c) < 0) {
        if (golita(*cl)) return;
        if (celulaSimpla(r, c, *cl)) {
            masoaraSimpla(r, c, *cl);
            return;
        }
    }
    if (InUmplere()) amanaLargirea(r, c, r, c);
    else masoaraLaNumar(r, c);
}

void Grid::uitaMasurileColoanelor()
{
    for (Coloana &col : m_col) col.masuri = col.masuriTitlu = nullptr;
}

int Grid::latimeSimpla(int r, int c, const Celula &cl) const
{
    Coloana &col = const_cast<Coloana &>(m_col[size_t(c)]);
    MasuriFormat *&masuri = r == 0 ? col.masuriTitlu : col.masuri;
    if (!masuri) {
        // A plain cell has the grid's own font. Row 0 is never shown through the format.
        MasuriFont &m = masuriFont(qMax(1, qRound((m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 8.25) * 96.0 / 72.0)),
                                   m_font.bold());
        const QString format = r == 0 ? QString() : col.format;
        masuri = &m.peFormat[format];
        masuri->Font = &m;
        masuri->Format = format;
    }
    MasuriFormat &f = *masuri;
    // As LatimeNecesara: 3 pixels in from each side and the line between cells.
    auto latime = [&f](const QString &text) {
        const QString aratat = f.Format.isEmpty() ? text : formateaza(text, f.Format);
        return EsteNumarAfisat(aratat) && !aratat.trimmed().isEmpty() ? f.Font->Latime(aratat) + 7 : 0;
    };
    if (cl.areNumar) {
        auto it = f.Numere.constFind(cl.numar);
        if (it != f.Numere.cend()) return *it;
        if (f.Numere.size() > MasuriFont::kMaxIntrari) f.Numere.clear();
        return *f.Numere.insert(cl.numar, latime(QString::number(cl.numar)));
    }
    // A text that is no number even without its surrounding blanks shows as it is (a
    // format changes only numbers) and widens nothing.
    if (!EsteNumarAfisat(QStringView(cl.text).trimmed())) return 0;
    auto it = f.Texte.constFind(cl.text);
    if (it != f.Texte.cend()) return *it;
    if (f.Texte.size() > MasuriFont::kMaxIntrari) f.Texte.clear();
    return *f.Texte.insert(cl.text, latime(cl.text));
}

void Grid::masoaraSimpla(int r, int c, const Celula &cl)
{
    Coloana &col = m_col[size_t(c)];
    if (col.latime <= kLatimeAscunsaGrid) return;
    const int necesar = latimeSimpla(r, c, cl);
    if (necesar <= col.latime) return;
    col.latime = necesar;
    geometrieMurdara();
    if (m_editor) pozitioneazaEditor();
}

void Grid::masoaraLaNumar(int r, int c)
{
    if (!inGrid(r, c) || m_col[size_t(c)].latime <= kLatimeAscunsaGrid) return;
    const Selectie u = DomeniuUnit(r, c);
    if (u.PrimaColoana != u.UltimaColoana) return;
    if (!EsteNumarAfisat(TextAfisat(u.PrimulRand, c))) return;
    const int necesar = LatimeNecesara(c, {u.PrimulRand});
    if (necesar <= m_col[size_t(c)].latime) return;
    m_col[size_t(c)].latime = necesar;
    geometrieMurdara();
    if (m_editor) pozitioneazaEditor();
}

void Grid::largesteLaNumere(int r1, int c1, int r2, int c2)
{
    r1 = qMax(0, r1);
    c1 = qMax(0, c1);
    r2 = qMin(m_randuri - 1, r2);
    c2 = qMin(m_coloane - 1, c2);
    if (InUmplere()) {
        amanaLargirea(r1, c1, r2, c2);
        return;
    }
    for (int c = c1; c <= c2; ++c) masoaraColoanaAmanata(c, r1, r2);
}

void Grid::amanaLargirea(int r1, int c1, int r2, int c2)
{
    r1 = qMax(0, r1);
    c1 = qMax(0, c1);
    r2 = qMin(m_randuri - 1, r2);
    c2 = qMin(m_coloane - 1, c2);
    if (r2 < r1 || c2 < c1) return;
    if (m_largireAmanata.size() != size_t(m_coloane)) m_largireAmanata.resize(size_t(m_coloane), {INT_MAX, -1});
    for (int c = c1; c <= c2; ++c) {
        auto &a = m_largireAmanata[size_t(c)];
        if (a.first > a.second) m_coloaneAmanate.push_back(c);
        a.first = qMin(a.first, r1);
        a.second = qMax(a.second, r2);
    }
    m_existaLargireAmanata = true;
}

bool Grid::asteaptaLargirea(int r, int c) const
{
    if (!m_existaLargireAmanata || c < 0 || size_t(c) >= m_largireAmanata.size()) return false;
    const auto &a = m_largireAmanata[size_t(c)];
    return r >= a.first && r <= a.second;
}

void Grid::inainteDeScriere(int r, int c)
{
    if (!asteaptaLargirea(r, c)) return;
    // What the cell (or its merged range) shows before the write is measured now, as
    // it would have been when it was written.
    const Celula *cl = cel(r, c);
    if (cl && (!golita(*cl) || indexUnire(r, c) >= 0)) masoaraLaNumar(r, c);
}

void Grid::largesteAmanate() const
{
    if (!m_existaLargireAmanata) return;
    Grid *g = const_cast<Grid *>(this);
    std::vector<std::pair<int, int>> amanate;
    std::vector<int> coloane;
    amanate.swap(g->m_largireAmanata);
    coloane.swap(g->m_coloaneAmanate);
    g->m_existaLargireAmanata = false;
    for (int c : coloane) {
        if (c >= m_coloane || size_t(c) >= amanate.size()) continue;
        const auto &a = amanate[size_t(c)];
        if (a.first <= a.second) g->masoaraColoanaAmanata(c, a.first, qMin(a.second, m_randuri - 1));
    }
}

void Grid::largesteAmanateColoana(int c)
{
    if (!m_existaLargireAmanata || c < 0 || size_t(c) >= m_largireAmanata.size()) return;
    const std::pair<int, int> a = std::exchange(m_largireAmanata[size_t(c)], {INT_MAX, -1});
    if (a.first <= a.second) masoaraColoanaAmanata(c, a.first, qMin(a.second, m_randuri - 1));
}

void Grid::largesteAmanateUnire(const QRect &d)
{
    if (!m_existaLargireAmanata) return;
    // A merge made or undone over `d` changes what shows only in the columns of `d` and
    // of the merges it undoes.
    int c1 = d.left(), c2 = d.right();
    for (const QRect &u : std::as_const(m_uniri))
        if (u.intersects(d)) {
            c1 = qMin(c1, u.left());
            c2 = qMax(c2, u.right());
        }
    for (int c = qMax(0, c1); c <= c2 && c < m_coloane; ++c) largesteAmanateColoana(c);
}

// The waiting cells of one column, measured as masoaraLaNumar would measure each: a
// plain cell (its own text, the grid's font, no wrapping, not merged) by its shown
// text, found among the widths already measured with the grid's font (by format, then
// text) or measured and kept there; any other cell by masoaraLaNumar itself.
void Grid::masoaraColoanaAmanata(int c, int r1, int r2)
{
    if (m_col[size_t(c)].latime <= kLatimeAscunsaGrid) return;
    for (int r = qMax(0, r1); r <= r2; ++r) {
        const Celula *cl = cel(r, c);
        // Only a cell that holds a text, or a merged range's first cell, shows one.
        if (indexUnire(r, c) < 0) {
            if (golita(*cl)) continue;
            if (celulaSimpla(r, c, *cl)) {
                masoaraSimpla(r, c, *cl);
                continue;
            }
        }
        masoaraLaNumar(r, c);
    }
}

QString Grid::IndiciuColoana(int c) const { return c >= 0 && c < m_coloane ? m_col[size_t(c)].indiciu : QString(); }

void Grid::SetIndiciuColoana(int c, const QString &text)
{
    if (c >= 0 && c < m_coloane) m_col[size_t(c)].indiciu = text;
}

bool Grid::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto *he = static_cast<QHelpEvent *>(e);
        int r = 0, c = 0;
        const QString indiciu = CelulaLa(he->pos(), r, c) ? IndiciuColoana(c) : QString();
        if (indiciu.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(he->globalPos(), indiciu, viewport(), DreptunghiCelula(r, c));
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

// One cell (or merged range, given by its first cell) in `drept`.
void Grid::deseneazaCelula(QPainter &p, const QRect &drept, int r, int c, Zona zona) const
{
    const Celula *cl = cel(r, c);
    if (!cl || drept.isEmpty()) return;
    const bool ecran = zona == Zona::Ecran;
    const bool fix = r == 0 || c == 0;
    const Selectie sel = SelectieCurenta();
    const bool areCelulaActiva = m_r > 0 && m_c > 0;
    const bool inSelectie = areCelulaActiva && r >= sel.PrimulRand && r <= sel.UltimulRand && c >= sel.PrimaColoana && c <= sel.UltimaColoana;

    QColor fundal;
    if (fix && ecran) {
        const bool langaSelectie = areCelulaActiva && ((c == 0 && r >= sel.PrimulRand && r <= sel.UltimulRand) ||
                                                       (r == 0 && c >= sel.PrimaColoana && c <= sel.UltimaColoana));
        fundal = cl->fundal.isValid() ? cl->fundal : (langaSelectie ? m_culori.FixActiv : m_culori.Fix);
    } else {
        fundal = cl->fundal.isValid() ? cl->fundal : QColor(Qt::white);
    }
    p.fillRect(drept, fundal);
    const bool multipla = sel.PrimulRand != sel.UltimulRand || sel.PrimaColoana != sel.UltimaColoana;
    if (ecran && !fix && inSelectie && multipla && !(r == m_r && c == m_c)) {
        QColor s = m_culori.Selectie;
        s.setAlpha(170);
        p.fillRect(drept, s);
    }

    const QRect interior = drept.adjusted(3, 1, -3, -1);
    if (!fix && Tip(c) == TipBifa && r >= m_primulRandBifa) {
        const int l = qMin(13, qMin(drept.width(), drept.height()) - 4);
        if (l > 4) {
            const QRect caseta(drept.center().x() - l / 2, drept.center().y() - l / 2, l, l);
            p.save();
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(caseta, Qt::white);
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.drawRect(caseta.adjusted(0, 0, -1, -1));
            if (cl->areNumar ? cl->numar == 1 : cl->text == u"1") {
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(QPen(Negru(), 2));
                const QPointF a(caseta.left() + l * 0.2, caseta.top() + l * 0.5);
                const QPointF b(caseta.left() + l * 0.42, caseta.top() + l * 0.75);
                const QPointF d(caseta.left() + l * 0.8, caseta.top() + l * 0.25);
                p.drawLine(a, b);
                p.drawLine(b, d);
            }
            p.restore();
        }
    } else {
        QString text = TextAfisat(r, c);
        if (c == 0 && r > 0 && text.isEmpty() && m_numerotare && ecran) text = QString::number(r);
        if (!text.isEmpty() && interior.width() > 0) {
            const int al = aliniereEfectiva(r, c);
            int h = al / 4, v = al % 4;
            int flags = 0;
            if (fix && cl->aliniere < 0 && m_col[size_t(c)].aliniere == 0) h = 2;
            if (h == 0) {
                bool numar = false;
                text.trimmed().toDouble(&numar);
                h = numar ? 3 : 1;
            }
            flags |= h == 1 ? Qt::AlignLeft : h == 2 ? Qt::AlignHCenter : Qt::AlignRight;
            flags |= v == 1 ? Qt::AlignTop : v == 3 ? Qt::AlignBottom : Qt::AlignVCenter;
            const bool incadratLaTipar = !ecran && r > 0 && m_pagina.ColoaneIncadrate.contains(c) && indexUnire(r, c) < 0;
            const bool incadrat = cl->incadrare || incadratLaTipar;
            flags |= incadrat ? Qt::TextWordWrap : Qt::TextSingleLine;
            p.save();
            p.setClipRect(drept, Qt::IntersectClip);
            p.setFont(fontCelula(r, c));
            p.setPen(fix && ecran ? (cl->scris.isValid() ? cl->scris : m_culori.TextFix) : CuloareText(r, c));
            // A name wrapped on paper stands in the three pixels its row was given above
            // and below it, clear of the row's lines (a thick one takes two).
            p.drawText(incadratLaTipar ? interior.adjusted(0, 2, 0, -2) : interior, flags, text);
            p.restore();
        }
    }

    if (ecran) {
        // Lines between cells, and the drop-down mark of the active list cell.
        p.setPen(fix ? m_culori.Fix.darker(125) : m_culori.Linii);
        p.drawLine(drept.right(), drept.top(), drept.right(), drept.bottom());
        p.drawLine(drept.left(), drept.bottom(), drept.right(), drept.bottom());
        if (!fix && r == m_r && c == m_c && Tip(c) == TipLista && !EsteBlocata(r, c) && drept.width() > 14) {
            const int x = drept.right() - 8, y = drept.center().y();
            QPolygon sageata;
            sageata << QPoint(x - 4, y - 2) << QPoint(x + 4, y - 2) << QPoint(x, y + 2);
            p.save();
            p.setBrush(QColor(60, 60, 60));
            p.setPen(Qt::NoPen);
            p.drawPolygon(sageata);
            p.restore();
        }
    }
}

// The borders of a cell or merged range: left and top from its first cell, right
// from its first row's last cell, bottom from its first column's last cell.
void Grid::deseneazaMarginiCelula(QPainter &p, const QRect &drept, int r, int c) const
{
    const Selectie u = DomeniuUnit(r, c);
    const int stanga = StilMargine(u.PrimulRand, u.PrimaColoana, Stanga);
    const int sus = StilMargine(u.PrimulRand, u.PrimaColoana, Sus);
    const int dreapta = StilMargine(u.PrimulRand, u.UltimaColoana, Dreapta);
    const int jos = StilMargine(u.UltimulRand, u.PrimaColoana, Jos);
    if (!(stanga | sus | dreapta | jos)) return;
    auto grosime = [](int stil) { return stil == LinieGroasa ? 2 : 1; };
    const QColor n = Negru();
    // A line takes at least one pixel of the device: a page scaled down to the sheet's
    // width would otherwise lose the lines that fall between two of its pixels.
    const QTransform t = p.transform();
    const bool scalat = !qFuzzyCompare(t.m11(), 1.0) || !qFuzzyCompare(t.m22(), 1.0);
    auto linie = [&](const QRect &r) {
        if (!scalat || t.isRotating()) {
            p.fillRect(r, n);
            return;
        }
        const QRectF d = t.mapRect(QRectF(r));
        const QRect pe(qFloor(d.left()), qFloor(d.top()), qMax(1, qRound(d.width())), qMax(1, qRound(d.height())));
        p.save();
        p.resetTransform();
        p.fillRect(pe, n);
        p.restore();
    };
    if (stanga) linie(QRect(drept.left(), drept.top(), grosime(stanga), drept.height()));
    if (dreapta) linie(QRect(drept.right() - grosime(dreapta) + 1, drept.top(), grosime(dreapta), drept.height()));
    if (sus) linie(QRect(drept.left(), drept.top(), drept.width(), grosime(sus)));
    if (jos) linie(QRect(drept.left(), drept.bottom() - grosime(jos) + 1, drept.width(), grosime(jos)));
}

void Grid::deseneazaPanou(QPainter &p, const QRect &clip, bool rInghetat, bool cInghetat) const
{
    if (clip.isEmpty()) return;
    const int fr = frozenR(), fc = frozenC();
    const int r0 = rInghetat ? 0 : primulRandDerulat();
    const int r1 = rInghetat ? fr : m_randuri;
    const int c0 = cInghetat ? 0 : primaColoanaDerulata();
    const int c1 = cInghetat ? fc : m_coloane;
    if (r0 >= r1 || c0 >= c1) return;
    const int fh = m_pozR[size_t(fr)], fw = m_pozC[size_t(fc)];
    auto y = [&](int r) { return rInghetat ? m_pozR[size_t(r)] : fh + m_pozR[size_t(r)] - m_pozR[size_t(r0)]; };
    auto x = [&](int c) { return cInghetat ? m_pozC[size_t(c)] : fw + m_pozC[size_t(c)] - m_pozC[size_t(c0)]; };

    p.save();
    p.setClipRect(clip);
    struct DeDesenat { QRect drept; int r, c; };
    QVector<DeDesenat> lista;
    QSet<int> uniriVazute;
    for (int r = r0; r < r1; ++r) {
        const int yr = y(r);
        if (yr > clip.bottom()) break;
        if (InaltimeRand(r) <= 0 || yr + InaltimeRand(r) <= clip.top()) continue;
        for (int c = c0; c < c1; ++c) {
            const int xc = x(c);
            if (xc > clip.right()) break;
            if (LatimeColoana(c) <= 0 || xc + LatimeColoana(c) <= clip.left()) continue;
            const int u = indexUnire(r, c);
            if (u >= 0) {
                if (uniriVazute.contains(u)) continue;
                uniriVazute.insert(u);
                const QRect &d = m_uniri[u];
                lista.push_back({QRect(x(d.left()), y(d.top()), m_pozC[size_t(d.right()) + 1] - m_pozC[size_t(d.left())],
                                       m_pozR[size_t(d.bottom()) + 1] - m_pozR[size_t(d.top())]),
                                 d.top(), d.left()});
            } else {
                lista.push_back({QRect(xc, yr, LatimeColoana(c), InaltimeRand(r)), r, c});
            }
        }
    }
    for (const DeDesenat &d : std::as_const(lista)) deseneazaCelula(p, d.drept, d.r, d.c, Zona::Ecran);
    for (const DeDesenat &d : std::as_const(lista)) deseneazaMarginiCelula(p, d.drept, d.r, d.c);
    p.restore();
}

void Grid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    calculeazaGeometrie();
    const QRect v = viewport()->rect();
    p.fillRect(v, m_culori.FundalGol);
    const int fh = qMin(m_pozR[size_t(frozenR())], v.height());
    const int fw = qMin(m_pozC[size_t(frozenC())], v.width());
    deseneazaPanou(p, QRect(0, 0, fw, fh), true, true);
    deseneazaPanou(p, QRect(fw, 0, v.width() - fw, fh), true, false);
    deseneazaPanou(p, QRect(0, fh, fw, v.height() - fh), false, true);
    deseneazaPanou(p, QRect(fw, fh, v.width() - fw, v.height() - fh), false, false);

    // The frame around the cells in view, and where the frozen part ends a line in
    // the frame's colour.
    const int dreapta = qMin(v.width() - 1, xColoana(m_coloane - 1) + LatimeColoana(m_coloane - 1) - 1);
    const int jos = qMin(v.height() - 1, yRand(m_randuri - 1) + InaltimeRand(m_randuri - 1) - 1);
    p.setPen(QPen(m_culori.Chenar, 1));
    if (frozenR() > 1 && fh > 0) p.drawLine(0, fh - 1, qMax(dreapta, fw - 1), fh - 1);
    if (frozenC() > 1 && fw > 0) p.drawLine(fw - 1, 0, fw - 1, qMax(jos, fh - 1));
    if (dreapta > 0 && jos > 0) p.drawRect(QRect(QPoint(0, 0), QPoint(dreapta, jos)));

    // The active cell.
    if (m_r > 0 && m_c > 0 && !m_editor) {
        const QRect a = DreptunghiCelula(m_r, m_c);
        if (!a.isEmpty()) {
            p.setPen(QPen(QColor(0, 0, 0), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(a.adjusted(1, 1, -1, -1));
        }
    }
}

// --- Printed pages -------------------------------------------------------------------

int Grid::inaltimeTiparita(int r) const
{
    const int h = InaltimeRand(r);
    if (h <= 0 || r <= 0 || m_pagina.ColoaneIncadrate.isEmpty()) return h;
    int necesar = h;
    for (int c : m_pagina.ColoaneIncadrate) {
        if (c <= 0 || c >= m_coloane || LatimeTiparita(c) <= 0 || indexUnire(r, c) >= 0) continue;
        const QString text = TextAfisat(r, c);
        if (text.trimmed().isEmpty()) continue;
        // Three pixels above and below the lines: a thick border line of the row (two
        // pixels) leaves a white one between it and the text.
        necesar = qMax(necesar, masuriCelula(r, c).Inaltime(text, qMax(1, LatimeTiparita(c) - 6), true) + 6);
    }
    return necesar;
}

double Grid::ScaraTiparire() const
{
    const SetarePaginaGrid &s = m_pagina;
    if (!s.LaLatimePaginii) return 1.0;
    const double latime = qMax(48.0, ZonaPagina(s).width());
    double total = 0;
    for (int c = 1; c < m_coloane; ++c)
        if (LatimeTiparita(c) > 0) total += LatimeTiparita(c);
    // A pixel to spare for the right-hand border line.
    return total + 1 > latime ? latime / (total + 1) : 1.0;
}

QVector<Grid::PaginaTiparita> Grid::Paginare() const
{
    QVector<PaginaTiparita> pagini;
    const SetarePaginaGrid &s = m_pagina;
    // Widths and heights below are the grid's own; a scaled print has more room in them.
    const double scara = ScaraTiparire();
    const QSizeF zona = ZonaPagina(s);
    const double latime = qMax(48.0, zona.width()) / scara;
    const double inaltime = qMax(48.0, zona.height()) / scara;

    QVector<int> randuri, coloane, titlu;
    for (int r = 1; r < m_randuri; ++r)
        if (inaltimeTiparita(r) > 0) randuri << r;
    for (int c = 1; c < m_coloane; ++c)
        if (LatimeTiparita(c) > 0) coloane << c;
    if (randuri.isEmpty() || coloane.isEmpty()) return pagini;
    const int ultimulTitlu = qMin(s.RanduriTitlu, m_randuri - 1);
    double inaltimeTitlu = 0;
    for (int r : std::as_const(randuri))
        if (r <= ultimulTitlu && r >= s.PrimulRandTitlu) {
            titlu << r;
            inaltimeTitlu += inaltimeTiparita(r);
        }
    if (inaltimeTitlu >= inaltime * 0.8) titlu.clear();

    // Column bands, left to right; a column wider than the page goes alone.
    QVector<QVector<int>> benziColoane;
    QVector<int> banda;
    double folosit = 0;
    for (int c : std::as_const(coloane)) {
        if (!banda.isEmpty() && folosit + LatimeTiparita(c) > latime) {
            benziColoane << banda;
            banda.clear();
            folosit = 0;
        }
        banda << c;
        folosit += LatimeTiparita(c);
    }
    benziColoane << banda;

    // Row bands, top to bottom; after the first page the title rows come first.
    QVector<QVector<int>> benziRanduri;
    int i = 0;
    while (i < randuri.size()) {
        QVector<int> b;
        double h = 0;
        if (!benziRanduri.isEmpty() && !titlu.isEmpty() && randuri[i] > ultimulTitlu) {
            b = titlu;
            h = inaltimeTitlu;
        }
        const int start = i;
        while (i < randuri.size()) {
            const int hr = inaltimeTiparita(randuri[i]);
            if (i > start && h + hr > inaltime) break;
            b << randuri[i];
            h += hr;
            ++i;
        }
        benziRanduri << b;
    }

    for (const auto &bc : std::as_const(benziColoane))
        for (const auto &br : std::as_const(benziRanduri)) pagini.push_back({br, bc});
    return pagini;
}

void Grid::DeseneazaPagina(QPainter &p, int pagina) const
{
    const QVector<PaginaTiparita> pagini = Paginare();
    if (pagina < 0 || pagina >= pagini.size()) return;
    const PaginaTiparita &pg = pagini[pagina];
    const SetarePaginaGrid &s = m_pagina;
    const QSizeF interior = ZonaPagina(s);
    const int xa = qRound(s.MargineStanga * PxPeCm);
    const int ya0 = qRound(s.MargineSus * PxPeCm);

    p.save();
    if (!s.Antet.isEmpty()) {
        QFont f = m_font;
        f.setPixelSize(qMax(1, qRound((m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 8.25) * 96.0 / 72.0)));
        p.setFont(f);
        p.setPen(Negru());
        const int ya = qRound(s.MargineAntet * PxPeCm);
        p.drawText(QRect(xa, ya, qRound(interior.width()), qMax(1, ya0 - ya)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   s.Antet);
    }
    // The cells in the grid's own units from the margins' corner, scaled when the
    // print brings them to the page's width.
    const double scara = ScaraTiparire();
    p.translate(xa, ya0);
    p.scale(scara, scara);
    const int x0 = 0, y0 = 0;
    const QRect zona(0, 0, qRound(interior.width() / scara), qRound(interior.height() / scara));

    QHash<int, int> yR, xC;
    int y = y0;
    for (int r : pg.Randuri) {
        yR.insert(r, y);
        y += inaltimeTiparita(r);
    }
    int x = x0;
    for (int c : pg.Coloane) {
        xC.insert(c, x);
        x += LatimeTiparita(c);
    }
    // A merged range is drawn over the part of it that is on the page.
    auto dreptunghi = [&](const Selectie &u) {
        int sus = INT_MAX, jos = INT_MIN, st = INT_MAX, dr = INT_MIN;
        for (int r = u.PrimulRand; r <= u.UltimulRand; ++r)
            if (yR.contains(r)) {
                sus = qMin(sus, yR[r]);
                jos = qMax(jos, yR[r] + inaltimeTiparita(r));
            }
        for (int c = u.PrimaColoana; c <= u.UltimaColoana; ++c)
            if (xC.contains(c)) {
                st = qMin(st, xC[c]);
                dr = qMax(dr, xC[c] + LatimeTiparita(c));
            }
        return (sus < jos && st < dr) ? QRect(st, sus, dr - st, jos - sus) : QRect();
    };

    p.setClipRect(zona.adjusted(0, 0, 1, 1));
    struct DeDesenat { QRect drept; int r, c; };
    QVector<DeDesenat> lista;
    QSet<int> uniriVazute;
    for (int r : pg.Randuri)
        for (int c : pg.Coloane) {
            const int u = indexUnire(r, c);
            if (u >= 0) {
                if (uniriVazute.contains(u)) continue;
                uniriVazute.insert(u);
                const Selectie d = DomeniuUnit(r, c);
                lista.push_back({dreptunghi(d), d.PrimulRand, d.PrimaColoana});
            } else {
                lista.push_back({QRect(xC[c], yR[r], LatimeTiparita(c), inaltimeTiparita(r)), r, c});
            }
        }
    for (const DeDesenat &d : std::as_const(lista)) deseneazaCelula(p, d.drept, d.r, d.c, Zona::Tipar);
    for (const DeDesenat &d : std::as_const(lista)) deseneazaMarginiCelula(p, d.drept, d.r, d.c);
    p.restore();
}
