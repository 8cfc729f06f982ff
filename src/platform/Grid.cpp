// The grid's cells, rows, columns, merges, look and the changes made by code.
// Drawing and printing are in GridDesen.cpp, the user's actions in GridEditare.cpp.
#include "platform/Grid.h"
#include "platform/Dialoguri.h"
#include "platform/TaiereText.h"

#include "platform/Numere.h"
#include "platform/Taste.h"
#include "platform/Tiparire.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------------
// Page setup

void SetarePaginaGrid::SetMargine(int numar, double cm)
{
    // The numbers 1 to 6 stand for left, right, top, bottom, header and footer, and Margine reads
    // them in the same order, so a change to one switch needs the same change in the other.
    // Another number changes nothing here and reads as 0 there.
    switch (numar) {
    case 1: MargineStanga = cm; break;
    case 2: MargineDreapta = cm; break;
    case 3: MargineSus = cm; break;
    case 4: MargineJos = cm; break;
    case 5: MargineAntet = cm; break;
    case 6: MargineSubsol = cm; break;
    default: break;
    }
}

double SetarePaginaGrid::Margine(int numar) const
{
    switch (numar) {
    case 1: return MargineStanga;
    case 2: return MargineDreapta;
    case 3: return MargineSus;
    case 4: return MargineJos;
    case 5: return MargineAntet;
    case 6: return MargineSubsol;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------
// Ranges

DomeniuGrid::DomeniuGrid(Grid &g, int r1, int c1, int r2, int c2) : m_g(g)
{
    // The corners may come in either order. They are put in order before the clipping, because the
    // first corner is held only against 0 and the last only against the grid's end. A range wholly
    // outside ends up reversed: rows 5 to 7 in a grid of 4 rows give m_r1 = 5 and m_r2 = 3, so a
    // loop over its rows makes no pass.
    if (r2 < r1) std::swap(r1, r2);
    if (c2 < c1) std::swap(c1, c2);
    m_r1 = qMax(0, r1);
    m_c1 = qMax(0, c1);
    m_r2 = qMin(g.Randuri() - 1, r2);
    m_c2 = qMin(g.Coloane() - 1, c2);
}

DomeniuGrid &DomeniuGrid::Uneste()
{
    if (Gol()) return *this;
    const QRect d(QPoint(m_c1, m_r1), QPoint(m_c2, m_r2));
    m_g.largesteAmanateUnire(d);
    const qsizetype inainte = m_g.m_uniri.size();
    // A merge that overlaps the new range even by one cell is dissolved whole, so two merges never
    // share a cell of it. Merging rows 2 to 3 over an existing merge of rows 3 to 5 in the same
    // column leaves rows 4 and 5 as single cells.
    m_g.m_uniri.erase(std::remove_if(m_g.m_uniri.begin(), m_g.m_uniri.end(), [&](const QRect &u) { return u.intersects(d); }),
                      m_g.m_uniri.end());
    // The map holds positions in m_uniri. Erasing one merge shifts the positions of those after
    // it, so a smaller count means the map can no longer be patched in place.
    const bool desfacute = m_g.m_uniri.size() != inainte;
    // A range of one cell is not stored as a merge. Calling Uneste on a single cell inside a merge
    // therefore just dissolves that merge.
    if (d.width() > 1 || d.height() > 1) {
        m_g.m_uniri.push_back(d);
        // A merge that undoes none is written into a map that is up to date; any other
        // change has the map made again when next read.
        if (!desfacute && !m_g.m_uniriMurdare) {
            // The new merge stands last in the list, so its index is size - 1 and the other cells
            // of the map keep theirs. Only the range's own cells are written, which spares a pass
            // over the whole grid for each merge of a long run.
            const int i = int(m_g.m_uniri.size()) - 1;
            for (int r = m_r1; r <= m_r2; ++r)
                for (int c = m_c1; c <= m_c2; ++c) m_g.m_unireLa[size_t(r) * size_t(m_g.m_coloane) + size_t(c)] = i;
        } else {
            m_g.m_uniriMurdare = true;
        }
    } else if (desfacute) {
        m_g.m_uniriMurdare = true;
    }
    m_g.largesteLaNumere(m_r1, m_c1, m_r2, m_c2);
    // The active cell is always the first cell of its merged range.
    if (d.contains(m_g.m_c, m_g.m_r)) {
        // The other corner of the selection goes to the same cell, so the selection shrinks to the
        // merge. When the merge begins in heading row 0 or in column 0, the active cell would land
        // there, and ajusteazaDupaStructura brings it back to row or column 1.
        m_g.m_r = m_g.m_sr = m_r1;
        m_g.m_c = m_g.m_sc = m_c1;
        if (m_g.m_r < 1 || m_g.m_c < 1) m_g.ajusteazaDupaStructura();
    }
    m_g.viewport()->update();
    return *this;
}

DomeniuGrid &DomeniuGrid::Desparte()
{
    // Dissolves each merge the range overlaps, also one that reaches beyond it. The cells keep
    // their texts, so a text that the merge kept from being shown comes into view again.
    if (Gol()) return *this;
    const QRect d(QPoint(m_c1, m_r1), QPoint(m_c2, m_r2));
    m_g.largesteAmanateUnire(d);
    m_g.m_uniri.erase(std::remove_if(m_g.m_uniri.begin(), m_g.m_uniri.end(), [&](const QRect &u) { return u.intersects(d); }),
                      m_g.m_uniri.end());
    m_g.m_uniriMurdare = true;
    m_g.largesteLaNumere(m_r1, m_c1, m_r2, m_c2);
    m_g.viewport()->update();
    return *this;
}

DomeniuGrid &DomeniuGrid::Blocheaza(bool blocat)
{
    // The lock changes neither text nor look: the cell is not marked as changed and no signal goes
    // out. It is one of several locks that EsteBlocata puts together.
    for (int r = m_r1; r <= m_r2 && !Gol(); ++r)
        for (int c = m_c1; c <= m_c2; ++c) m_g.cel(r, c)->blocat = blocat;
    m_g.viewport()->update();
    return *this;
}

DomeniuGrid &DomeniuGrid::Goleste()
{
    // Empties the cells completely: text, tag, colours, borders and lock return to their defaults.
    // GolesteText is the milder form that takes away the content and leaves the look and the
    // merges.
    if (Gol()) return *this;
    m_g.largesteAmanate();
    bool schimbat = false;
    for (int r = m_r1; r <= m_r2; ++r)
        for (int c = m_c1; c <= m_c2; ++c) {
            Grid::Celula *cl = m_g.cel(r, c);
            // Asked before the reset, after which there would be no old content left to find.
            // Listeners are told once, at the end, and only if some cell held something.
            if (!Grid::golita(*cl)) schimbat = true;
            *cl = Grid::Celula();
            // The mark must come after the reset: the assignment replaces every field of the cell,
            // its `schimbare` stamp included, so an earlier mark would be lost.
            m_g.marcheaza(cl);
        }
    const QRect d(QPoint(m_c1, m_r1), QPoint(m_c2, m_r2));
    // Unlike Uneste and Desparte, this drops only merges that lie wholly inside the range. One
    // that sticks out of it stays, since part of it was not emptied.
    m_g.m_uniri.erase(std::remove_if(m_g.m_uniri.begin(), m_g.m_uniri.end(), [&](const QRect &u) { return d.contains(u); }),
                      m_g.m_uniri.end());
    m_g.m_uniriMurdare = true;
    m_g.viewport()->update();
    if (schimbat) m_g.anuntaSchimbareCod();
    return *this;
}

DomeniuGrid &DomeniuGrid::GolesteText()
{
    // Cells that are already empty are passed over and not marked, so RanduriSchimbateDupa does
    // not report rows where nothing happened. One ContinutSchimbat stands for the whole range; no
    // CelulaSchimbata is sent for the single cells.
    if (Gol()) return *this;
    m_g.largesteAmanate();
    bool schimbat = false;
    for (int r = m_r1; r <= m_r2; ++r)
        for (int c = m_c1; c <= m_c2; ++c) {
            Grid::Celula *cl = m_g.cel(r, c);
            if (!Grid::golita(*cl)) {
                Grid::puneText(*cl, QString());
                m_g.marcheaza(cl);
                schimbat = true;
            }
        }
    m_g.viewport()->update();
    if (schimbat) m_g.anuntaSchimbareCod();
    return *this;
}

// Runs one statement on each cell of the range, which it can name as `cl`, then repaints and
// returns *this, so nothing after it in a method would run. `cl` is used without a null test
// because the constructor clipped the range to the grid; a range kept while the grid shrinks no
// longer has that guarantee.
#define PENTRU_FIECARE_CELULA(instructiune)                     \
    for (int r = m_r1; r <= m_r2 && !Gol(); ++r)                \
        for (int c = m_c1; c <= m_c2; ++c) {                    \
            Grid::Celula *cl = m_g.cel(r, c);                   \
            instructiune;                                       \
        }                                                       \
    m_g.viewport()->update();                                   \
    return *this;

DomeniuGrid &DomeniuGrid::SetCuloareFundal(const QColor &culoare) { PENTRU_FIECARE_CELULA(cl->fundal = culoare) }
DomeniuGrid &DomeniuGrid::SetCuloareText(const QColor &culoare) { PENTRU_FIECARE_CELULA(cl->scris = culoare) }
DomeniuGrid &DomeniuGrid::SetAldin(bool aldin)
{
    // Bold figures take another width. Widenings still waiting are dealt with before the type
    // changes, and the range is measured again after it. The value stored is 1 or 0, never the
    // negative "not set", so SetAldin(false) makes a cell plain even where the grid's font is
    // bold.
    m_g.largesteAmanate();
    for (int r = m_r1; r <= m_r2 && !Gol(); ++r)
        for (int c = m_c1; c <= m_c2; ++c) m_g.cel(r, c)->aldin = aldin ? 1 : 0;
    if (!Gol()) m_g.largesteLaNumere(m_r1, m_c1, m_r2, m_c2);
    m_g.viewport()->update();
    return *this;
}
DomeniuGrid &DomeniuGrid::SetMarimeFont(double puncte)
{
    // A size of 0 or less is stored as 0, which MarimeFont reads as "use the grid's font". As with
    // bold type, waiting widenings come before the change and the new measuring after it.
    m_g.largesteAmanate();
    for (int r = m_r1; r <= m_r2 && !Gol(); ++r)
        for (int c = m_c1; c <= m_c2; ++c) m_g.cel(r, c)->marimeFont = float(qMax(0.0, puncte));
    if (!Gol()) m_g.largesteLaNumere(m_r1, m_c1, m_r2, m_c2);
    m_g.viewport()->update();
    return *this;
}
// -1 gives the cell back to its column's alignment (see aliniereEfectiva); 0 to 15 is an alignment
// of its own, and values outside are cut to the nearest end.
DomeniuGrid &DomeniuGrid::SetAliniere(int aliniere) { PENTRU_FIECARE_CELULA(cl->aliniere = qint8(qBound(-1, aliniere, 15))) }
DomeniuGrid &DomeniuGrid::SetIncadrare(bool incadrare)
{
    // Waiting widenings are dealt with while the cells still have their old wrapping. The macro
    // must stay last, as it returns from the method.
    m_g.largesteAmanate();
    PENTRU_FIECARE_CELULA(cl->incadrare = incadrare)
}

#undef PENTRU_FIECARE_CELULA

DomeniuGrid &DomeniuGrid::SetMargine(int margine, int stil)
{
    if (Gol()) return *this;
    // Two bits hold a style in the cell, but 2 is the highest one accepted here.
    stil = qBound(0, stil, 2);
    // The outer edges go on the range's first and last rows and columns that are
    // shown, so a hidden first row (a row of keys) does not swallow the top line.
    int rs = m_r1, rj = m_r2, cs = m_c1, cd = m_c2;
    while (rs < m_r2 && m_g.InaltimeRand(rs) <= 0) ++rs;
    while (rj > m_r1 && m_g.InaltimeRand(rj) <= 0) --rj;
    while (cs < m_c2 && m_g.LatimeColoana(cs) <= 0) ++cs;
    while (cd > m_c1 && m_g.LatimeColoana(cd) <= 0) --cd;
    // With rows 1 to 4 and row 1 hidden, rs becomes 2 and the top line is drawn on row 2. If the
    // whole range is hidden, the searches stop at its opposite end and do not leave it, so the
    // line is still stored on a cell of the range.
    switch (margine) {
    case Grid::Stanga:
        for (int r = m_r1; r <= m_r2; ++r) m_g.setMargineCelula(r, cs, Grid::Stanga, stil);
        break;
    case Grid::Dreapta:
        for (int r = m_r1; r <= m_r2; ++r) m_g.setMargineCelula(r, cd, Grid::Dreapta, stil);
        break;
    case Grid::Sus:
        for (int c = m_c1; c <= m_c2; ++c) m_g.setMargineCelula(rs, c, Grid::Sus, stil);
        break;
    case Grid::Jos:
        for (int c = m_c1; c <= m_c2; ++c) m_g.setMargineCelula(rj, c, Grid::Jos, stil);
        break;
    case Grid::InteriorVertical:
        // A line between two columns belongs to the right edge of the left one.
        for (int r = m_r1; r <= m_r2; ++r)
            for (int c = m_c1; c < m_c2; ++c) m_g.setMargineCelula(r, c, Grid::Dreapta, stil);
        break;
    // The line between two rows belongs to the lower edge of the upper one. The last row is left
    // out, so a range of one row gets no inner line.
    case Grid::InteriorOrizontal:
        for (int r = m_r1; r < m_r2; ++r)
            for (int c = m_c1; c <= m_c2; ++c) m_g.setMargineCelula(r, c, Grid::Jos, stil);
        break;
    default: break;
    }
    m_g.viewport()->update();
    return *this;
}

DomeniuGrid &DomeniuGrid::StergeRanduri()
{
    // Whole grid rows go, whatever columns the range covers. The range keeps its old numbers
    // afterwards and then names the rows that moved up into their place.
    if (!Gol()) m_g.StergeRanduri(m_r1, m_r2 - m_r1 + 1);
    return *this;
}

// A counter, not a flag, so that fills can nest: with two of these objects alive, the end of the
// inner one takes the count from 2 to 1 and the grid is still being filled. Meanwhile the change
// signals for code and RandIntrat are held back.
UmplereGrid::UmplereGrid(Grid &g) : m_g(g) { ++m_g.m_umplere; }
UmplereGrid::~UmplereGrid()
{
    // The count goes down first, so that the outermost object finds no fill in progress and does
    // the widenings put off until now. The signals held back are not sent later: whoever fills the
    // grid must tell its listeners if they need to know.
    --m_g.m_umplere;
    if (!m_g.InUmplere()) m_g.largesteAmanate();
}

FaraEvidentiere::FaraEvidentiere(Grid &g, const QColor &culoare, int primulRand) : m_g(g), m_culoare(culoare)
{
    // Takes a highlight colour off the data cells for as long as the object lives and remembers
    // where it was. Row 0 and column 0 are never touched, even when `primulRand` is 0.
    for (int r = qMax(1, primulRand); r < g.Randuri(); ++r)
        for (int c = 1; c < g.Coloane(); ++c)
            if (g.CuloareFundal(r, c) == culoare) {
                m_celule.emplace_back(r, c);
                g.SetCuloareFundal(r, c, QColor(Qt::white));
            }
}

FaraEvidentiere::~FaraEvidentiere()
{
    // The cells are remembered by position, hence the test against a grid that has shrunk since.
    // Rows inserted or deleted in the meantime would put the colour on whatever stands at those
    // places now, so the object should span only work that keeps the order of rows, such as
    // printing.
    for (const auto &[r, c] : m_celule)
        if (r < m_g.Randuri() && c < m_g.Coloane()) m_g.SetCuloareFundal(r, c, m_culoare);
}

// ---------------------------------------------------------------------------------
// The grid

Grid::Grid(QWidget *parinte) : QAbstractScrollArea(parinte)
{
    setFocusPolicy(Qt::StrongFocus);
    // The viewport is what the user clicks; through the proxy the keyboard focus goes to the grid
    // itself.
    viewport()->setFocusProxy(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_font = font();
    m_culori.Fix = QColor(224, 224, 224);
    m_culori.FixActiv = QColor(200, 200, 200);
    m_culori.Chenar = QColor(128, 128, 128);
    m_culori.FundalGol = QColor(255, 255, 255);
    m_culori.Selectie = QColor(204, 228, 247);
    m_culori.Linii = QColor(192, 192, 192);
    m_culori.TextFix = QColor(0, 0, 0);
    // The grid begins as the single cell (0, 0). Cells, columns and heights must stay in step with
    // the counts of rows and columns, here and in each method that changes the structure. A height
    // of -1 means "not set", and InaltimeRand then gives the default.
    m_celule.resize(1);
    m_col.resize(1);
    m_col[0].latime = 30;
    m_inaltimi.assign(1, -1);
    // A number the user typed or pasted shows whole, as one written from code does.
    connect(this, &Grid::CelulaSchimbata, this, [this](int r, int c) { largesteLaNumar(r, c); });
}

Grid::~Grid()
{
    if (m_pazaInstalata) qApp->removeEventFilter(this);
}

Grid::Celula *Grid::cel(int r, int c)
{
    // Cells lie row after row in one array: with 5 columns, row 2 and column 3 is element 13. The
    // product is made in size_t so that a large grid does not overflow int. The pointer is good
    // only until rows or columns are added or removed, which may move the array; a place outside
    // the grid gives nullptr.
    return inGrid(r, c) ? &m_celule[size_t(r) * size_t(m_coloane) + size_t(c)] : nullptr;
}

const Grid::Celula *Grid::cel(int r, int c) const
{
    return inGrid(r, c) ? &m_celule[size_t(r) * size_t(m_coloane) + size_t(c)] : nullptr;
}

void Grid::anuntaSchimbareCod()
{
    if (!InUmplere()) emit ContinutSchimbat();
}

void Grid::anuntaCelulaCod(int r, int c)
{
    // The cell's own signal goes first, then the general one. Callers send these as their last
    // step, because a slot may change the grid and leave their cell pointers dangling.
    if (InUmplere()) return;
    emit CelulaSchimbata(r, c);
    emit ContinutSchimbat();
}

void Grid::geometrieMurdara()
{
    // With drawing off, only the flag is set. SetRedesenare(true) and Redeseneaza do the scroll
    // bars and the repaint later, so a load of many rows pays for them once.
    m_geomMurdara = true;
    if (m_redesenare) {
        actualizeazaDerulare();
        viewport()->update();
    }
}

// After rows or columns changed: the active cell and the selection stay inside the
// grid, merges are cut to it, an open editor on a vanished cell is dropped.
void Grid::ajusteazaDupaStructura()
{
    // The counter's new value records when the structure last changed, apart from the stamps of
    // single cells, which cannot tell that a row has gone.
    m_ceasStructura = ++m_ceas;
    QVector<QRect> pastrate;
    const QRect tot(0, 0, m_coloane, m_randuri);
    for (const QRect &u : std::as_const(m_uniri)) {
        // A merge cut down to one cell is no merge any more: one of rows 3 to 6 in a single
        // column, in a grid cut to rows 0 to 3, keeps only row 3 and is dropped.
        const QRect t = u.intersected(tot);
        if (t.isValid() && (t.width() > 1 || t.height() > 1)) pastrate.push_back(t);
    }
    m_uniri = pastrate;
    // This has to come before DomeniuUnit below, which looks cells up in the map: the map still
    // has the size and the indices of the old grid.
    m_uniriMurdare = true;
    if (m_randuri > 1 && m_coloane > 1) {
        // The bounds come first so that the lookup asks about a cell that exists; then the active
        // cell goes to the start of its merge, but never into row 0 or column 0. A grid without
        // data cells has its active cell at (0, 0).
        m_r = qBound(1, m_r, m_randuri - 1);
        m_c = qBound(1, m_c, m_coloane - 1);
        const Selectie u = DomeniuUnit(m_r, m_c);
        m_r = qMax(1, u.PrimulRand);
        m_c = qMax(1, u.PrimaColoana);
        m_sr = qBound(1, m_sr, m_randuri - 1);
        m_sc = qBound(1, m_sc, m_coloane - 1);
    } else {
        m_r = m_c = m_sr = m_sc = 0;
    }
    if (m_editor && !inGrid(m_er, m_ec)) anuleazaEditare();
    geometrieMurdara();
}

void Grid::SetRanduri(int n)
{
    n = qMax(1, n);
    if (n == m_randuri) return;
    // Cells that wait to be measured are dealt with while they still exist.
    largesteAmanate();
    bool schimbat = false;
    // Only rows about to vanish are searched, and the search ends at the first that holds
    // something. A grid that grows skips the loop, so adding empty rows here sends no content
    // signal.
    for (int r = n; r < m_randuri && !schimbat; ++r)
        for (int c = 0; c < m_coloane; ++c)
            if (!golita(*cel(r, c))) { schimbat = true; break; }
    // Rows lie one after another, so growing or cutting at the end leaves the remaining cells at
    // their places. SetColoane cannot do this.
    m_celule.resize(size_t(n) * size_t(m_coloane));
    m_inaltimi.resize(size_t(n), -1);
    m_randuri = n;
    ajusteazaDupaStructura();
    if (schimbat) anuntaSchimbareCod();
}

void Grid::SetColoane(int n)
{
    n = qMax(1, n);
    if (n == m_coloane) return;
    largesteAmanate();
    bool schimbat = false;
    // The number of columns is the step between rows, so each cell gets a new place: going from 3
    // to 4 columns, row 2 and column 1 moves from element 7 to element 9. Cells kept are moved
    // into the new array; those cut off are looked at to know whether content was lost.
    std::vector<Celula> noi(size_t(m_randuri) * size_t(n));
    for (int r = 0; r < m_randuri; ++r)
        for (int c = 0; c < m_coloane; ++c) {
            if (c < n) noi[size_t(r) * size_t(n) + size_t(c)] = std::move(m_celule[size_t(r) * size_t(m_coloane) + size_t(c)]);
            else if (!golita(m_celule[size_t(r) * size_t(m_coloane) + size_t(c)])) schimbat = true;
        }
    m_celule = std::move(noi);
    m_col.resize(size_t(n));
    m_coloane = n;
    ajusteazaDupaStructura();
    if (schimbat) anuntaSchimbareCod();
}

int Grid::AdaugaRand(const QString &textCuTaburi)
{
    // The first field goes to column 1, not to the row-number column 0: "a\tb" fills columns 1 and
    // 2.
    return AdaugaRandCampuri(textCuTaburi.isEmpty() ? QStringList() : textCuTaburi.split(u'\t'));
}

int Grid::AdaugaRandCampuri(QStringList campuri)
{
    // Cells, height and row count grow together before cel() is asked for the new row, which it
    // would otherwise find outside the grid. The old count is the new row's number. Fields past
    // the last column are dropped: with 4 columns, a fourth field has no place.
    m_celule.resize(m_celule.size() + size_t(m_coloane));
    m_inaltimi.push_back(-1);
    const int r = m_randuri++;
    bool schimbat = false;
    for (int i = 0; i < campuri.size() && i + 1 < m_coloane; ++i) {
        if (campuri[i].isEmpty()) continue;
        cel(r, i + 1)->text = std::move(campuri[i]);
        schimbat = true;
    }
    dupaRandAdaugat(r, schimbat);
    return r;
}

int Grid::AdaugaRandValori(std::vector<Camp> campuri)
{
    m_celule.resize(m_celule.size() + size_t(m_coloane));
    m_inaltimi.push_back(-1);
    const int r = m_randuri++;
    bool schimbat = false;
    for (size_t i = 0; i < campuri.size() && int(i) + 1 < m_coloane; ++i) {
        Camp &camp = campuri[i];
        Celula &cl = *cel(r, int(i) + 1);
        // A number is content even when it is 0, while an empty text leaves the cell untouched and
        // does not count as a change.
        if (camp.EsteNumar) puneNumar(cl, camp.Valoare);
        else if (camp.Text.isEmpty()) continue;
        else cl.text = std::move(camp.Text);
        schimbat = true;
    }
    dupaRandAdaugat(r, schimbat);
    return r;
}

void Grid::dupaRandAdaugat(int r, bool schimbat)
{
    // Row 1 takes the longer way: until then the grid had no data row, the active cell stood at
    // (0, 0), and it must now move into the data.
    if (r >= 2 && m_coloane > 1) {
        // A row added below the others moves no merge, active cell or selection: the
        // merge map only grows by a row that holds none. The rows changed all the same.
        m_ceasStructura = ++m_ceas;
        // The map lies row after row like the cells, so a new row is just more -1 entries at its
        // end. A map already out of date is left alone, as it will be rebuilt anyway.
        if (!m_uniriMurdare) m_unireLa.resize(size_t(m_randuri) * size_t(m_coloane), -1);
        geometrieMurdara();
    } else {
        ajusteazaDupaStructura();
    }
    if (!schimbat) return;
    // Each figure widens its column as it is written: a row added below the others is
    // merged with none and has the grid's font.
    const Celula *rand = &m_celule[size_t(r) * size_t(m_coloane)];
    for (int c = 1; c < m_coloane; ++c) {
        if (golita(rand[c])) continue;
        if (r >= 2) masoaraSimpla(r, c, rand[c]);
        else largesteLaNumar(r, c);
    }
    anuntaSchimbareCod();
}

void Grid::RezervaRanduri(int n)
{
    // Sets memory aside and adds no row. Called before a long run of AdaugaRand, it spares moving
    // all the cells again and again as the arrays grow.
    if (n <= m_randuri) return;
    m_celule.reserve(size_t(n) * size_t(m_coloane));
    m_inaltimi.reserve(size_t(n));
}

void Grid::InsereazaRanduri(int inainteDe, int cate)
{
    if (cate <= 0) return;
    largesteAmanate();
    // The heading row stays first, and a place past the end means adding after the last row.
    inainteDe = qBound(1, inainteDe, m_randuri);
    m_celule.insert(m_celule.begin() + qsizetype(inainteDe) * m_coloane, size_t(cate) * size_t(m_coloane), Celula());
    m_inaltimi.insert(m_inaltimi.begin() + inainteDe, size_t(cate), -1);
    m_randuri += cate;
    // With 2 rows put before row 5, a merge of rows 5 to 6 becomes 7 to 8, one of rows 3 to 5
    // grows to 3 to 7, and one that ends in row 4 stays as it is.
    for (QRect &u : m_uniri) {
        if (u.top() >= inainteDe) u.translate(0, cate);
        else if (u.bottom() >= inainteDe) u.setBottom(u.bottom() + cate);
    }
    // The active cell keeps its row number and so stands on whatever is at that row now. The
    // selection's other corner moves down with its content, except when both are in one row: they
    // stay together, or the selection would stretch over the new rows.
    if (m_sr >= inainteDe && m_sr != m_r) m_sr += cate;
    ajusteazaDupaStructura();
    anuntaSchimbareCod();
}

void Grid::InsereazaRanduriLaSelectie()
{
    // As many rows are inserted as the selection spans, above its first one.
    const Selectie s = SelectieCurenta();
    InsereazaRanduri(qMax(1, s.PrimulRand), qMax(1, s.UltimulRand - s.PrimulRand + 1));
}

void Grid::StergeRanduri(int primul, int cate)
{
    // The heading row cannot be deleted. A first row of 0 becomes 1 and the number of rows stays
    // the same: (0, 3) removes rows 1 to 3.
    primul = qMax(1, primul);
    if (primul >= m_randuri || cate <= 0) return;
    largesteAmanate();
    cate = qMin(cate, m_randuri - primul);
    // An editor at or below the first deleted row would belong to a different row afterwards, so
    // its text is dropped, not written.
    if (m_editor && m_er >= primul) anuleazaEditare();
    m_celule.erase(m_celule.begin() + qsizetype(primul) * m_coloane, m_celule.begin() + qsizetype(primul + cate) * m_coloane);
    m_inaltimi.erase(m_inaltimi.begin() + primul, m_inaltimi.begin() + primul + cate);
    m_randuri -= cate;
    const int ultimul = primul + cate - 1;
    QVector<QRect> pastrate;
    for (QRect u : std::as_const(m_uniri)) {
        if (u.top() > ultimul) {
            u.translate(0, -cate);
        } else if (u.bottom() >= primul) {
            // Deleting rows 4 to 5: a merge of rows 3 to 6 loses two of its four rows and becomes
            // 3 to 4; one of rows 5 to 7 loses one and starts at row 4, covering 4 to 5; one of
            // rows 4 to 5 has none left and is dropped.
            const int sus = u.top() < primul ? u.top() : primul;
            const int ramase = u.height() - (qMin(u.bottom(), ultimul) - qMax(u.top(), primul) + 1);
            if (ramase <= 0) continue;
            u = QRect(u.left(), sus, u.width(), ramase);
        }
        pastrate.push_back(u);
    }
    m_uniri = pastrate;
    // A position below the deleted rows moves up with its row; one among them goes to the row that
    // took their place. If there is none, because the last rows were deleted,
    // ajusteazaDupaStructura brings it back to the last row left.
    auto muta = [&](int &r) {
        if (r > ultimul) r -= cate;
        else if (r >= primul) r = primul;
    };
    muta(m_r);
    muta(m_sr);
    ajusteazaDupaStructura();
    anuntaSchimbareCod();
}

// --- Cells -------------------------------------------------------------------------

std::vector<int> Grid::RanduriSchimbateDupa(quint64 semn) const
{
    // Lists in rising order the rows with at least one cell stamped later than `semn`; a stamp
    // equal to it does not count. The heading row is included. Deleted rows cannot appear here,
    // which is why the structure has a stamp of its own.
    std::vector<int> randuri;
    for (int r = 0; r < m_randuri; ++r) {
        const Celula *cl = &m_celule[size_t(r) * size_t(m_coloane)];
        for (int c = 0; c < m_coloane; ++c)
            if (cl[c].schimbare > semn) {
                randuri.push_back(r);
                break;
            }
    }
    return randuri;
}

QString Grid::Text(int r, int c) const
{
    const Celula *cl = cel(r, c);
    return cl ? textDin(*cl) : QString();
}

void Grid::seteazaTextIntern(int r, int c, const QString &t, bool dinCod)
{
    Celula *cl = cel(r, c);
    // Writing the text a cell already has does nothing at all: no mark, no repaint, no signal.
    // This also stops a slot that writes the same value back from going round in circles.
    if (!cl || areText(*cl, t)) return;
    // Called while the cell still holds its old content; after puneText that would be gone.
    inainteDeScriere(r, c);
    puneText(*cl, t);
    marcheaza(cl);
    largesteLaNumar(r, c);
    if (m_redesenare) viewport()->update();
    if (dinCod) anuntaCelulaCod(r, c);
}

void Grid::SetText(int r, int c, const QString &text) { seteazaTextIntern(r, c, text, true); }

void Grid::SetNumar(int r, int c, qint64 numar)
{
    Celula *cl = cel(r, c);
    // A cell that holds the same figures as text counts as equal too and stays text: SetNumar(12)
    // over the text "12" changes nothing and sends no signal.
    if (!cl || (cl->areNumar && cl->numar == numar)) return;
    // A number's text is never empty: an empty cell needs no text made to compare.
    if (!cl->areNumar && !cl->text.isEmpty() && cl->text == QString::number(numar)) return;
    inainteDeScriere(r, c);
    puneNumar(*cl, numar);
    marcheaza(cl);
    largesteLaNumar(r, c);
    if (m_redesenare) viewport()->update();
    anuntaCelulaCod(r, c);
}

double Grid::Valoare(int r, int c) const
{
    const Celula *cl = cel(r, c);
    // A cell that holds a number is read directly, with no detour through its text. A place
    // outside the grid counts as 0.
    if (cl && cl->areNumar) return double(cl->numar);
    return cl ? ValoareNumerica(cl->text) : 0;
}

int Grid::ValoareIntreaga(int r, int c) const
{
    const double v = RotunjestePar(Valoare(r, c));
    // Infinity and not-a-number become 0, and a value too large is held at the limits of int
    // before the cast: converting a double outside that range to int is undefined in C++.
    if (!std::isfinite(v)) return 0;
    return int(qBound(double(INT_MIN), v, double(INT_MAX)));
}

QString Grid::TextVizibil(int r, int c) const
{
    const int u = indexUnire(r, c);
    if (u < 0) return Text(r, c);
    const QRect &d = m_uniri[u];
    // In a merge only the top left cell shows anything. Its text is the first one found going row
    // by row, so a text that sits in the second cell of a merge is still shown, at the first
    // cell's place.
    if (r != d.top() || c != d.left()) return {};
    for (int rr = d.top(); rr <= d.bottom(); ++rr)
        for (int cc = d.left(); cc <= d.right(); ++cc)
            if (!Text(rr, cc).isEmpty()) return Text(rr, cc);
    return {};
}

namespace {

// Display of a number through a format in the manner of "###,###" or "0.00": digit
// placeholders "#" (shown only when needed) and "0" (always shown), "," for grouped
// thousands, "." before the decimals. A value of 0 under a format without any "0"
// shows nothing.
QString AplicaFormat(const QString &text, const QString &format)
{
    static const QRegularExpression numar(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString t = text.trimmed();
    // A text that is not a plain number is returned exactly as it came, with its spaces.
    if (!numar.match(t).hasMatch()) return text;
    const double v = t.toDouble();
    // The format splits at its point. "1234567.5" under "#,##0.00" has two decimals at most and
    // two at least, gives "1234567.50" and, with the comma in the whole part, ends as
    // "1,234,567.50".
    const int punct = format.indexOf(u'.');
    const QString intreg = punct < 0 ? format : format.left(punct);
    const QString zec = punct < 0 ? QString() : format.mid(punct + 1);
    const int maxZec = int(zec.count(u'#') + zec.count(u'0'));
    const int minZec = int(zec.count(u'0'));
    const bool grupare = intreg.contains(u',');
    if (v == 0 && !format.contains(u'0')) return {};
    QString s = QString::number(std::fabs(v), 'f', maxZec);
    // The number was written with the most decimals allowed; zeros under a "#" go again. Under
    // "0.0#", 2.5 turns from "2.50" into "2.5", while 2 stops at "2.0" because one decimal is
    // required.
    if (maxZec > minZec && s.contains(u'.')) {
        while (s.endsWith(u'0') && s.size() - s.indexOf(u'.') - 1 > minZec) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    QString parteIntreaga = s.section(u'.', 0, 0);
    const QString parteZec = s.contains(u'.') ? s.section(u'.', 1) : QString();
    // A lone 0 before the decimals is dropped when the format does not ask for it: 0.5 under
    // "###.##" shows as ".5".
    if (parteIntreaga == u"0" && !intreg.contains(u'0') && !parteZec.isEmpty()) parteIntreaga.clear();
    if (grupare) {
        // Goes from right to left, so that a comma put in does not shift the places still to come:
        // "1234567" gets one at 4, then at 1.
        for (int i = int(parteIntreaga.size()) - 3; i > 0; i -= 3) parteIntreaga.insert(i, u',');
    }
    QString rez = parteIntreaga;
    if (!parteZec.isEmpty()) rez += u'.' + parteZec;
    // The sign comes last; put in earlier, it would count as a digit in the grouping.
    if (v < 0 && !rez.isEmpty()) rez.prepend(u'-');
    return rez;
}

} // namespace

QString Grid::formateaza(const QString &text, const QString &format) { return AplicaFormat(text, format); }

QString Grid::TextAfisat(int r, int c) const
{
    const QString t = TextVizibil(r, c);
    // The heading row is left out, so a title that happens to be a number, such as a year, is not
    // regrouped.
    if (c >= 0 && c < m_coloane && r > 0 && !m_col[size_t(c)].format.isEmpty()) return AplicaFormat(t, m_col[size_t(c)].format);
    return t;
}

QString Grid::Tag(int r, int c) const
{
    const Celula *cl = cel(r, c);
    return cl ? cl->tag : QString();
}

void Grid::SetTag(int r, int c, const QString &tag)
{
    Celula *cl = cel(r, c);
    // A tag is not shown text: the cell is marked as changed, but nothing is repainted, no column
    // is widened and no signal goes out.
    if (!cl || cl->tag == tag) return;
    cl->tag = tag;
    marcheaza(cl);
}

double Grid::ValoareTag(int r, int c) const { return ValoareNumerica(Tag(r, c)); }

QColor Grid::CuloareFundal(int r, int c) const
{
    const Celula *cl = cel(r, c);
    if (!cl) return {};
    // An invalid colour in the cell means "not set" and reads as white, so setting QColor() takes
    // a fill away again. For a place outside the grid the answer is itself an invalid colour.
    // CuloareText follows the same rule with black.
    return cl->fundal.isValid() ? cl->fundal : QColor(Qt::white);
}

void Grid::SetCuloareFundal(int r, int c, const QColor &culoare)
{
    if (Celula *cl = cel(r, c)) {
        cl->fundal = culoare;
        if (m_redesenare) viewport()->update();
    }
}

QColor Grid::CuloareText(int r, int c) const
{
    const Celula *cl = cel(r, c);
    if (!cl) return {};
    return cl->scris.isValid() ? cl->scris : QColor(Qt::black);
}

void Grid::SetCuloareText(int r, int c, const QColor &culoare)
{
    if (Celula *cl = cel(r, c)) {
        cl->scris = culoare;
        if (m_redesenare) viewport()->update();
    }
}

double Grid::MarimeFont(int r, int c) const
{
    const Celula *cl = cel(r, c);
    if (cl && cl->marimeFont > 0) return cl->marimeFont;
    // Qt gives a point size of -1 for a font whose size was set in pixels; 8.25 then stands in.
    return m_font.pointSizeF() > 0 ? m_font.pointSizeF() : 8.25;
}

// Going through a range of one cell brings the same care for column widths as for larger ranges. A
// place outside the grid is clipped to an empty range and nothing happens.
void Grid::SetMarimeFont(int r, int c, double puncte) { Domeniu(r, c, r, c).SetMarimeFont(puncte); }

bool Grid::Incadrare(int r, int c) const
{
    const Celula *cl = cel(r, c);
    return cl && cl->incadrare;
}

bool Grid::Aldin(int r, int c) const
{
    const Celula *cl = cel(r, c);
    // A negative value means the cell has no setting of its own and follows the grid's font.
    if (cl && cl->aldin >= 0) return cl->aldin == 1;
    return m_font.bold();
}

void Grid::SetAldin(int r, int c, bool aldin) { Domeniu(r, c, r, c).SetAldin(aldin); }

int Grid::AliniereCelula(int r, int c) const { return aliniereEfectiva(r, c); }

int Grid::aliniereEfectiva(int r, int c) const
{
    const Celula *cl = cel(r, c);
    if (!cl) return 0;
    // The cell's own alignment comes first; a negative one passes the question on to the column,
    // which always has an answer.
    if (cl->aliniere >= 0) return cl->aliniere;
    return m_col[size_t(c)].aliniere;
}

void Grid::SetAliniere(int r, int c, int aliniere) { Domeniu(r, c, r, c).SetAliniere(aliniere); }

bool Grid::EsteBlocata(int r, int c) const
{
    const Celula *cl = cel(r, c);
    // A place outside the grid counts as locked, so callers may ask before checking the bounds.
    // The locks add up: unlocking a cell does not open it while its column is locked or the grid
    // is read-only.
    if (!cl) return true;
    return m_doarCitire || r == 0 || c == 0 || cl->blocat || m_col[size_t(c)].blocat;
}

void Grid::BlocheazaCelula(int r, int c, bool blocat)
{
    if (Celula *cl = cel(r, c)) cl->blocat = blocat;
}

void Grid::setMargineCelula(int r, int c, int margine, int stil)
{
    Celula *cl = cel(r, c);
    if (!cl || margine < 0 || margine > 3) return;
    // Each of the four edges has two bits in one byte. For edge 2 and style 1 the shift is 4: bits
    // 4 and 5 are cleared, then 16 is set, and the other edges stay as they were. Nothing is
    // repainted here; DomeniuGrid::SetMargine does that once for its whole range.
    const int deplasare = margine * 2;
    cl->margini = quint8((cl->margini & ~(3 << deplasare)) | ((stil & 3) << deplasare));
}

int Grid::StilMargine(int r, int c, int margine) const
{
    const Celula *cl = cel(r, c);
    if (!cl || margine < 0 || margine > 3) return 0;
    return (cl->margini >> (margine * 2)) & 3;
}

void Grid::reconstruiesteUniri() const
{
    // Makes the map from cell to index in m_uniri, with -1 for a cell in no merge. It is done only
    // when the map is asked for after a change, so a run of changes costs one rebuild. Code that
    // alters m_uniri must set the flag or patch the map itself.
    if (!m_uniriMurdare) return;
    m_unireLa.assign(size_t(m_randuri) * size_t(m_coloane), -1);
    for (int i = 0; i < m_uniri.size(); ++i) {
        const QRect &u = m_uniri[i];
        for (int r = qMax(0, u.top()); r <= u.bottom() && r < m_randuri; ++r)
            for (int c = qMax(0, u.left()); c <= u.right() && c < m_coloane; ++c)
                m_unireLa[size_t(r) * size_t(m_coloane) + size_t(c)] = i;
    }
    m_uniriMurdare = false;
}

int Grid::indexUnire(int r, int c) const
{
    // Without merges the map is not built at all, which keeps large plain grids cheap. The bounds
    // test must come first, since the index below is not checked.
    if (!inGrid(r, c) || m_uniri.isEmpty()) return -1;
    reconstruiesteUniri();
    return m_unireLa[size_t(r) * size_t(m_coloane) + size_t(c)];
}

Grid::Selectie Grid::DomeniuUnit(int r, int c) const
{
    const int u = indexUnire(r, c);
    // A cell in no merge is given as a range of one cell, so callers need no case of their own for
    // it.
    if (u < 0) return {r, c, r, c};
    const QRect &d = m_uniri[u];
    return {d.top(), d.left(), d.bottom(), d.right()};
}

QVector<Grid::Selectie> Grid::Uniri() const
{
    QVector<Selectie> l;
    for (const QRect &d : m_uniri) l.push_back({d.top(), d.left(), d.bottom(), d.right()});
    return l;
}

// --- Columns -----------------------------------------------------------------------

void Grid::SetLatimeColoana(int c, int pixeli)
{
    if (c < 0 || c >= m_coloane) return;
    // A width set anew drops what the column's numbers widened it to and widens it
    // again to every number it holds: its waiting cells need no measure of their own.
    if (size_t(c) < m_largireAmanata.size()) m_largireAmanata[size_t(c)] = {INT_MAX, -1};
    // A width of 0 hides the column. The base width is set before the measuring below, which may
    // widen the column again for the numbers it holds, so the final width can be larger than the
    // one asked for.
    m_col[size_t(c)].latime = qMax(0, pixeli);
    m_col[size_t(c)].latimeTipar = 0;
    largesteLaNumere(0, c, m_randuri - 1, c);
    geometrieMurdara();
    if (m_editor) pozitioneazaEditor();
}

int Grid::AliniereColoana(int c) const { return c >= 0 && c < m_coloane ? m_col[size_t(c)].aliniere : 0; }

void Grid::SetAliniereColoana(int c, int aliniere)
{
    if (c < 0 || c >= m_coloane) return;
    // There is no -1 here as there is for cells: the column is where the search for an alignment
    // ends.
    m_col[size_t(c)].aliniere = qBound(0, aliniere, 15);
    viewport()->update();
}

int Grid::LungimeMaxima(int c) const { return c >= 0 && c < m_coloane ? m_col[size_t(c)].lungimeMax : 0; }

void Grid::SetLungimeMaxima(int c, int caractere)
{
    if (c >= 0 && c < m_coloane) m_col[size_t(c)].lungimeMax = qMax(0, caractere);
}

bool Grid::DoarCifre(int c) const { return c >= 0 && c < m_coloane && m_col[size_t(c)].doarCifre; }

void Grid::SetDoarCifre(int c, bool doarCifre, bool cuMinus)
{
    if (c >= 0 && c < m_coloane) {
        m_col[size_t(c)].doarCifre = doarCifre;
        m_col[size_t(c)].cuMinus = cuMinus;
    }
}

void Grid::SetVerificare(int c, VerificareIntrare verificare)
{
    if (c >= 0 && c < m_coloane) m_col[size_t(c)].verificare = std::move(verificare);
}

bool Grid::AreVerificare(int c) const { return c >= 0 && c < m_coloane && bool(m_col[size_t(c)].verificare); }

Grid::TipCelula Grid::Tip(int c) const { return c >= 0 && c < m_coloane ? m_col[size_t(c)].tip : TipText; }

void Grid::SetTip(int c, TipCelula tip)
{
    if (c < 0 || c >= m_coloane) return;
    m_col[size_t(c)].tip = tip;
    viewport()->update();
}

QString Grid::Format(int c) const { return c >= 0 && c < m_coloane ? m_col[size_t(c)].format : QString(); }

void Grid::SetFormat(int c, const QString &format)
{
    if (c < 0 || c >= m_coloane) return;
    // Waiting cells are measured under the old format first. Then the measures kept for the column
    // are let go, as they belong to that format, and the column is measured anew from row 1,
    // because the heading is shown without the format.
    largesteAmanateColoana(c);
    m_col[size_t(c)].format = format;
    m_col[size_t(c)].masuri = m_col[size_t(c)].masuriTitlu = nullptr;
    largesteLaNumere(1, c, m_randuri - 1, c);
    viewport()->update();
}

bool Grid::ColoanaBlocata(int c) const { return c >= 0 && c < m_coloane && m_col[size_t(c)].blocat; }

void Grid::BlocheazaColoana(int c, bool blocat)
{
    if (c < 0 || c >= m_coloane) return;
    // Unlocking a column also clears the lock of each of its cells, while locking leaves them as
    // they are. A cell locked on its own is therefore open after its column is locked and unlocked
    // once.
    m_col[size_t(c)].blocat = blocat;
    if (!blocat)
        for (int r = 0; r < m_randuri; ++r) cel(r, c)->blocat = false;
    viewport()->update();
}

void Grid::GolesteLista(int c)
{
    if (c < 0 || c >= m_coloane) return;
    m_col[size_t(c)].lista.clear();
    m_col[size_t(c)].dateLista.clear();
}

void Grid::AdaugaInLista(int c, const QString &text, const QVariant &date)
{
    if (c < 0 || c >= m_coloane) return;
    // Texts and data are added and cleared together, so that an index found by CautaInLista fits
    // both lists.
    m_col[size_t(c)].lista << text;
    m_col[size_t(c)].dateLista << date;
}

QStringList Grid::ElementeLista(int c) const { return c >= 0 && c < m_coloane ? m_col[size_t(c)].lista : QStringList(); }

QVariant Grid::DateElementLista(int c, int index) const
{
    if (c < 0 || c >= m_coloane) return {};
    // value() gives an invalid QVariant for an index outside the list, so the -1 from an
    // unsuccessful CautaInLista can be passed on directly.
    return m_col[size_t(c)].dateLista.value(index);
}

int Grid::CautaInLista(int c, const QString &text) const
{
    if (c < 0 || c >= m_coloane) return -1;
    return int(m_col[size_t(c)].lista.indexOf(text));
}

// --- Rows --------------------------------------------------------------------------

int Grid::InaltimeRand(int r) const
{
    if (r < 0 || r >= m_randuri) return 0;
    // A negative stored height means "default", so changing the default moves just those rows. A
    // height of 0 is a real setting and hides the row.
    return m_inaltimi[size_t(r)] < 0 ? m_inaltimeImplicita : m_inaltimi[size_t(r)];
}

void Grid::SetInaltimeRand(int r, int pixeli)
{
    if (r < 0 || r >= m_randuri) return;
    m_inaltimi[size_t(r)] = qMax(0, pixeli);
    geometrieMurdara();
}

void Grid::SetInaltimeImplicita(int pixeli)
{
    m_inaltimeImplicita = qMax(1, pixeli);
    geometrieMurdara();
}

// --- Look --------------------------------------------------------------------------

void Grid::SetFontImplicit(const QFont &font)
{
    // The order matters: waiting cells are measured with the old font, then the stored measures
    // are dropped, and only then does the new font come in and the whole grid get measured again.
    // Measures kept past the change would give widths for the wrong font.
    largesteAmanate();
    m_masuriFonturi.clear();
    uitaMasurileColoanelor();
    m_font = font;
    largesteLaNumere(0, 0, m_randuri - 1, m_coloane - 1);
    viewport()->update();
}

void Grid::AplicaStilComun()
{
    // The colour of the grid lines is not part of this style and stays as the constructor or
    // SetCuloareLinii left it.
    m_culori.Fix = QColor(90, 158, 214);
    m_culori.FixActiv = QColor(110, 180, 230);
    m_culori.Chenar = QColor(90, 158, 214);
    m_culori.FundalGol = QColor(231, 235, 247);
    m_culori.Selectie = QColor(148, 190, 231);
    m_culori.TextFix = QColor(255, 255, 255);
    viewport()->update();
}

void Grid::SetCuloareLinii(const QColor &c)
{
    m_culori.Linii = c;
    viewport()->update();
}

void Grid::SetNumerotareRanduri(bool da)
{
    m_numerotare = da;
    viewport()->update();
}

void Grid::SetDoarCitire(bool da)
{
    m_doarCitire = da;
    // A text being typed is committed, not thrown away, when the grid becomes read-only.
    if (da && m_editor) comiteEditare();
    viewport()->update();
}

void Grid::SetRanduriInghetate(int n)
{
    // The heading row is always frozen, hence at least 1. Scrolling starts again from the top,
    // since an old position was counted for another number of frozen rows.
    m_randuriInghetate = qMax(1, n);
    verticalScrollBar()->setValue(0);
    geometrieMurdara();
}

void Grid::SetColoaneInghetate(int n)
{
    m_coloaneInghetate = qMax(1, n);
    horizontalScrollBar()->setValue(0);
    geometrieMurdara();
}

// --- Active cell and selection -----------------------------------------------------

void Grid::mutaCurentCod(int r, int c)
{
    // An open editor is dealt with before anything moves, while its cell is still the active one.
    // This method does not check the place itself: SetCelulaCurenta and SelecteazaDomeniu make
    // sure that it is a data cell of the grid.
    if (m_editor) comiteEditare();
    // A move from code leaves the cell without asking (the window ran its own steps).
    m_editareNeparasita = false;
    m_enterLaCapat = false;
    actualizeazaPaza();
    const Selectie u = DomeniuUnit(r, c);
    r = qMax(1, u.PrimulRand);
    c = qMax(1, u.PrimaColoana);
    const int vechi = m_r;
    // Both corners of the selection go to the new cell, so an earlier wider selection is gone
    // after each move from code.
    m_r = m_sr = r;
    m_c = m_sc = c;
    asiguraVizibil(r, c);
    viewport()->update();
    // Sent last, when cell, selection and scrolling are settled, and only if the row is really
    // another one; a move within the row is silent.
    if (r != vechi && !InUmplere()) emit RandIntrat(r);
}

void Grid::SetCelulaCurenta(int r, int c)
{
    // A place outside the data cells is ignored, not brought to the nearest one as
    // SelecteazaDomeniu does.
    if (r < 1 || c < 1 || r >= m_randuri || c >= m_coloane) return;
    mutaCurentCod(r, c);
}

Grid::Selectie Grid::SelectieCurenta() const
{
    QRect d(QPoint(qMin(m_c, m_sc), qMin(m_r, m_sr)), QPoint(qMax(m_c, m_sc), qMax(m_r, m_sr)));
    // A selection that touches a merged range takes all of it.
    bool crescut = true;
    // Growing over one merge may reach another that was already passed in the list. Take rows 2 to
    // 3 of column 2, with merges of row 2, columns 3 to 4, and of rows 3 to 4, columns 2 to 3: the
    // second brings in column 3, and only the next round meets the first. The range only grows and
    // the merges are finite, so the loop ends.
    while (crescut) {
        crescut = false;
        for (const QRect &u : m_uniri) {
            if (u.intersects(d) && !d.contains(u)) {
                d = d.united(u);
                crescut = true;
            }
        }
    }
    return {d.top(), d.left(), d.bottom(), d.right()};
}

void Grid::SelecteazaDomeniu(int r1, int c1, int r2, int c2)
{
    if (m_randuri < 2 || m_coloane < 2) return;
    r1 = qBound(1, r1, m_randuri - 1);
    r2 = qBound(1, r2, m_randuri - 1);
    c1 = qBound(1, c1, m_coloane - 1);
    c2 = qBound(1, c2, m_coloane - 1);
    // The move collapses the selection to one cell, so the far corner can be set only after it.
    mutaCurentCod(r1, c1);
    m_sr = r2;
    m_sc = c2;
    viewport()->update();
}

// --- Clipboard ---------------------------------------------------------------------

QString Grid::TextSelectie() const
{
    const Selectie s = SelectieCurenta();
    QStringList randuri;
    for (int r = s.PrimulRand; r <= s.UltimulRand; ++r) {
        QStringList campuri;
        // Takes the texts the cells hold, not what a column's display format makes of them, so
        // that a number pasted elsewhere arrives without thousands separators. In a merge each
        // cell gives its own text.
        for (int c = s.PrimaColoana; c <= s.UltimaColoana; ++c) campuri << Text(r, c);
        randuri << campuri.join(u'\t');
    }
    return randuri.join(QStringLiteral("\r\n"));
}

void Grid::Copiaza()
{
    // A text still being typed is written first, so that the copy has what the user sees.
    if (m_editor) comiteEditare();
    if (QClipboard *cb = QApplication::clipboard()) cb->setText(TextSelectie());
}

int Grid::Lipeste()
{
    const QClipboard *cb = QApplication::clipboard();
    return cb ? LipesteText(cb->text()) : 0;
}

namespace {

// Why a whole-number column refuses the trimmed text `s`; empty when it takes it.
QString MotivIntreg(const QString &s, bool cuMinus, int lungimeMax)
{
    if (s.isEmpty()) return {};
    static const QRegularExpression intreg(QStringLiteral("^-?[0-9]+$"));
    if (!intreg.match(s).hasMatch()) return QStringLiteral("nu este un numar intreg");
    // The figures the typing limit allows (without one, what 64 bits hold).
    qint64 maxim = std::numeric_limits<qint64>::max(), minim = cuMinus ? -maxim : 0;
    // With a limit of 5 characters the largest value is 99999 and, where a minus is allowed, the
    // smallest is -9999, because the sign takes up one character. Up to 18 figures the power of
    // ten fits in 64 bits; beyond that the limits set above stay.
    if (lungimeMax > 0 && lungimeMax <= 18) {
        qint64 p = 1;
        for (int i = 0; i < lungimeMax; ++i) p *= 10;
        maxim = p - 1;
        if (cuMinus) minim = -(p / 10 - 1);
    }
    bool citit = false;
    const qint64 v = s.toLongLong(&citit);
    // More figures than 64 bits hold fail to convert and get the same answer as a value out of
    // range. The sign is tested apart for the sake of "-0", whose value 0 would pass the lower
    // limit.
    if (!citit || v < minim || v > maxim || (!cuMinus && s.startsWith(u'-')))
        return QStringLiteral("trebuie sa fie intre ") + QString::number(minim) + QStringLiteral(" si ") +
               QString::number(maxim);
    return {};
}

} // namespace

std::optional<QString> Grid::normalizeazaIntrare(int c, const QString &text, bool lipire, QString *motiv) const
{
    // Gives the text to store, or nothing when the column refuses it. A reason is filled in only
    // by the whole-number rule, by the length limit on typed text in a checked column and by the
    // column's own check; other refusals come without one.
    if (c < 0 || c >= m_coloane) return std::nullopt;
    const Coloana &col = m_col[size_t(c)];
    QString t = text;
    // A cell keeps its text on one line: "a\r\nb" becomes "a b", with one space and not two.
    t.remove(u'\r');
    t.replace(u'\n', u' ');
    // Tick and date columns return from their own branch, so the length limit, the whole-number
    // rule and the column's check further down do not apply to them.
    if (col.tip == TipBifa) {
        const QString s = t.trimmed();
        if (s.isEmpty() || s == u"0") return s;
        if (s == u"1") return s;
        return std::nullopt;
    }
    if (col.tip == TipData) {
        const QString s = t.trimmed();
        if (s.isEmpty()) return s;
        // The formats are tried in order and the result is written in one form: "5.3.2024" is
        // stored as "05.03.2024". With slashes the day comes first, so "03/04/2024" is 3 April.
        for (const char *f : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
            const QDate d = QDate::fromString(s, QString::fromLatin1(f));
            if (d.isValid()) return d.toString(QStringLiteral("dd.MM.yyyy"));
        }
        return std::nullopt;
    }
    if (col.doarCifre) {
        // A whole number is taken as typed or refused, never cut to the typing limit.
        const QString s = t.trimmed();
        const QString m = MotivIntreg(s, col.cuMinus, col.lungimeMax);
        if (!m.isEmpty()) {
            if (motiv) *motiv = m;
            return std::nullopt;
        }
        t = s;
    } else if (col.lungimeMax > 0 && t.size() > col.lungimeMax) {
        // Pasted, or typed into a checked column (an amount), a value that does not fit
        // is refused whole: cut, a number would be another number.
        if (lipire) return std::nullopt;
        if (col.verificare) {
            if (motiv) *motiv = QStringLiteral("are mai mult de ") + QString::number(col.lungimeMax) + QStringLiteral(" caractere");
            return std::nullopt;
        }
        t = TaieInceput(t, col.lungimeMax);
    }
    // The check runs last and gets the text as it would be stored, trimmed or shortened by the
    // rules above.
    if (col.verificare) {
        const QString m = col.verificare(t);
        if (!m.isEmpty()) {
            if (motiv) *motiv = m;
            return std::nullopt;
        }
    }
    return t;
}

QString Grid::motivRefuz(int c, const QString &text) const
{
    QString motiv;
    // An empty answer has two meanings: the text was accepted, or it was refused by a rule that
    // gives no reason, such as a bad date. Callers cannot take it as proof of acceptance.
    if (normalizeazaIntrare(c, text, false, &motiv)) return {};
    return motiv;
}

int Grid::LipesteText(const QString &text)
{
    if (m_editor) comiteEditare();
    if (m_editor) return 0;  // a refused text waits in its editor: nothing pasted over it
    if (m_randuri < 2 || m_coloane < 2 || text.isEmpty()) return 0;
    QString t = text;
    // The pair is replaced before the single "\r"; the other way round, each line end would become
    // two and leave empty rows between the values.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // Copied tables often end with a line break. Left in, it would count as one more row with an
    // empty field and blank the cell below the block.
    if (t.endsWith(u'\n')) t.chop(1);
    QVector<QStringList> bloc;
    for (const QString &rand : t.split(u'\n')) bloc.push_back(rand.split(u'\t'));

    const Selectie s = SelectieCurenta();
    // One value over a wider selection fills the selection; otherwise the block goes
    // from the selection's first cell on.
    const bool umple = bloc.size() == 1 && bloc[0].size() == 1 &&
                       (s.UltimulRand > s.PrimulRand || s.UltimaColoana > s.PrimaColoana);
    // "7" over a selection of 3 rows and 2 columns goes into all 6 cells. A larger block is
    // written once from the first cell, however wide the selection is, and what falls past the
    // last row or column is dropped: pasting does not make the grid grow.
    const int nr = umple ? s.UltimulRand - s.PrimulRand + 1 : int(bloc.size());
    QVector<QPair<int, int>> scrise;
    QString refuzat, motivPastrat;
    int refuzate = 0;
    for (int i = 0; i < nr; ++i) {
        const int r = s.PrimulRand + i;
        if (r >= m_randuri) break;
        const QStringList &campuri = umple ? bloc[0] : bloc[i];
        const int nc = umple ? s.UltimaColoana - s.PrimaColoana + 1 : int(campuri.size());
        for (int j = 0; j < nc; ++j) {
            const int c = s.PrimaColoana + j;
            if (c >= m_coloane) break;
            // Cells that cannot be edited are passed over without a message, and the values after
            // them keep their places.
            if (!editabila(r, c)) continue;
            const QString &valoare = umple ? campuri[0] : campuri[j];
            // A cell the window keeps as it is now: the first reason told after the paste.
            if (m_refuzModificare) {
                const QString motiv = m_refuzModificare(r, c);
                if (!motiv.isEmpty()) {
                    if (motivPastrat.isEmpty()) motivPastrat = motiv;
                    continue;
                }
            }
            const auto v = normalizeazaIntrare(c, valoare, true);
            if (!v) {
                // Only the first refused value is described in full; the others are counted, and 3
                // refusals end with "Alte valori nelipite: 2.". A refusal does not stop the paste.
                if (refuzate++ == 0) {
                    const QString titlu = Text(0, c).trimmed();
                    refuzat = QStringLiteral("Valoarea \"") + valoare + QStringLiteral("\" nu a fost lipita in randul ")
                              + QString::number(r) + QStringLiteral(", coloana ")
                              + (titlu.isEmpty() ? QString::number(c) : titlu)
                              + QStringLiteral(": celula nu o primeste (prea lunga sau nepotrivita).");
                }
                continue;
            }
            Celula *cl = cel(r, c);
            // A cell that already has the value is left alone and does not count in the number
            // returned.
            if (areText(*cl, *v)) continue;
            inainteDeScriere(r, c);
            puneText(*cl, *v);
            marcheaza(cl);
            largesteLaNumar(r, c);
            scrise.push_back({r, c});
        }
    }
    marcheazaEditare(scrise);
    viewport()->update();
    // Signals wait until the whole block is written, so that a slot that adds up a column sees the
    // finished paste. The cells are told first, then the content once, then DupaEditare for each
    // cell. The message boxes come after them, as they hold up the program until they are
    // answered.
    for (const auto &p : std::as_const(scrise)) emit CelulaSchimbata(p.first, p.second);
    if (!scrise.isEmpty()) emit ContinutSchimbat();
    for (const auto &p : std::as_const(scrise)) emit DupaEditare(p.first, p.second);
    if (refuzate > 1) refuzat += QStringLiteral("\nAlte valori nelipite: ") + QString::number(refuzate - 1) + QLatin1Char('.');
    if (refuzate > 0) MsgBox(refuzat, Mesaj::OK | Mesaj::Exclamation);
    if (!motivPastrat.isEmpty()) MsgBox(motivPastrat, Mesaj::OK | Mesaj::Critical);
    return int(scrise.size());
}

// --- Drawing on and off --------------------------------------------------------------

void Grid::SetRedesenare(bool da)
{
    if (m_redesenare == da) return;
    m_redesenare = da;
    // A load starts: what the user typed before is gone with it.
    if (!da) m_enterLaCapat = false;
    // Turning drawing off also takes back an edit not yet left by the user; the guard is brought
    // up to date after the flag, which it goes by.
    if (!da && m_editareNeparasita) {
        m_editareNeparasita = false;
        actualizeazaPaza();
    }
    if (da) {
        // During a fill the widenings wait for the end of the outermost UmplereGrid, so turning
        // drawing on does not measure half-filled columns. The scroll bars are updated before the
        // active cell is brought into view, which depends on their range.
        if (!InUmplere()) largesteAmanate();
        m_geomMurdara = true;
        actualizeazaDerulare();
        asiguraVizibil(m_r, m_c);
        viewport()->update();
    }
}

void Grid::Redeseneaza()
{
    m_geomMurdara = true;
    actualizeazaDerulare();
    viewport()->update();
}

// --- Printing and export -------------------------------------------------------------

namespace {

LucrareTiparire Lucrarea(const Grid &g)
{
    LucrareTiparire l;
    const SetarePaginaGrid &s = g.Pagina();
    // The title is the page header, failing that the window's title, failing that "Grila", so a
    // print job never goes out without a name.
    l.Titlu = s.Antet.trimmed().isEmpty() ? (g.window() ? g.window()->windowTitle() : QString()) : s.Antet.trimmed();
    if (l.Titlu.isEmpty()) l.Titlu = QStringLiteral("Grila");
    l.Hartie = HartieDinCod(s.Hartie);
    l.Orientare = s.Orientare == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    l.NrPagini = int(g.Paginare().size());
    // The job keeps a reference to the grid, not a copy, so it must not outlive it. The callers
    // below use it up before they return.
    l.Deseneaza = [&g](QPainter &p, int pagina) { g.DeseneazaPagina(p, pagina); };
    return l;
}

} // namespace

bool Grid::Tipareste()
{
    // The editor is closed before the job is made: the text it writes may widen a column and with
    // it change the number of pages. The other printing methods keep the same order.
    if (m_editor) comiteEditare();
    const LucrareTiparire l = Lucrarea(*this);
    // A grid that gives no pages returns false without reaching the printer.
    return l.NrPagini > 0 && Tiparitor().Tipareste(l);
}

bool Grid::TiparestePagina(int numar)
{
    if (m_editor) comiteEditare();
    LucrareTiparire l = Lucrarea(*this);
    if (numar < 1 || numar > l.NrPagini) return false;
    // Callers count pages from 1, the print job from 0.
    l.Pagini = {numar - 1};
    return Tiparitor().Tipareste(l);
}

bool Grid::TiparesteCuAlegere()
{
    if (m_editor) comiteEditare();
    const LucrareTiparire l = Lucrarea(*this);
    return l.NrPagini > 0 && Tiparitor().TiparesteCuAlegere(l);
}

bool Grid::Previzualizeaza(int zoom)
{
    if (m_editor) comiteEditare();
    const LucrareTiparire l = Lucrarea(*this);
    return l.NrPagini > 0 && Tiparitor().Previzualizeaza(l, zoom);
}

FoaieCalcul::Rezultat Grid::ExportaFoaieCalcul(const QString &cale) const
{
    // Export is const to its callers, yet a text still in the editor must be in the file. The
    // commit may therefore change a cell and send signals, which callers should expect from this
    // method.
    if (m_editor) const_cast<Grid *>(this)->comiteEditare();
    return FoaieCalcul::ScrieGrid(*this, cale);
}

QSize Grid::sizeHint() const { return {480, 320}; }
