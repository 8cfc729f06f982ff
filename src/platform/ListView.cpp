#include "platform/ListView.h"

#include "platform/Masuri.h"

#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <set>
#include <tuple>

namespace {
// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double ContrastListView(const QColor &a, const QColor &b)
{
    auto luminanta = [](const QColor &c) {
        auto canal = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
    };
    const double la = luminanta(a), lb = luminanta(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The width of each Latin-1 letter in a font (-1 until measured), kept for the
// process: every list measured in the same font shares one table.
std::vector<int> &LatimiLitere(const QFont &font)
{
    static QHash<QString, std::vector<int>> tabele;
    std::vector<int> &t = tabele[font.key()];
    if (t.empty()) t.assign(256, -1);
    return t;
}

} // namespace


// The list's rows as a table for the view: texts, alignment by column, colour, bold
// type and the tick box of column 0.
class ModelLista : public QAbstractTableModel {
public:
    explicit ModelLista(ListView *lv) : QAbstractTableModel(lv), m_lv(lv) {}

    int rowCount(const QModelIndex &parinte = {}) const override
    {
        return parinte.isValid() ? 0 : int(m_lv->m_randuri.size());
    }
    int columnCount(const QModelIndex &parinte = {}) const override
    {
        return parinte.isValid() ? 0 : std::max(1, m_lv->ColumnCount());
    }

    QVariant data(const QModelIndex &index, int rol) const override
    {
        if (!index.isValid() || size_t(index.row()) >= m_lv->m_randuri.size()) return {};
        RandLista &r = *m_lv->m_randuri[size_t(index.row())];
        const int c = index.column();
        switch (rol) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (r.Sursa >= 0) m_lv->FaTexte(r);
            return c < r.Texte.size() ? QVariant(r.Texte[c]) : QVariant();
        case Qt::TextAlignmentRole:
            return c < m_lv->ColumnCount() ? QVariant(int(m_lv->m_coloane[size_t(c)].Aliniere | Qt::AlignVCenter)) : QVariant();
        case Qt::ForegroundRole: return r.Culoare.isValid() ? QVariant(QBrush(r.Culoare)) : QVariant();
        case Qt::FontRole: return r.Bold >= 0 ? QVariant(r.font(c)) : QVariant();
        case Qt::CheckStateRole:
            return c == 0 && m_lv->m_bife ? QVariant(int(r.Bifat ? Qt::Checked : Qt::Unchecked)) : QVariant();
        default: return {};
        }
    }

    bool setData(const QModelIndex &index, const QVariant &valoare, int rol) override
    {
        if (rol != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || !m_lv->m_bife) return false;
        RandLista &r = *m_lv->m_randuri[size_t(index.row())];
        const bool bifat = valoare.toInt() == Qt::Checked;
        if (bifat == r.Bifat) return true;
        r.Bifat = bifat;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        if (!m_lv->m_intern) emit m_lv->ItemCheck(index.row());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (index.column() == 0 && m_lv->m_bife) f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant headerData(int sectiune, Qt::Orientation o, int rol) const override
    {
        if (o != Qt::Horizontal) return {};
        if (rol == Qt::DisplayRole) return m_lv->ColumnText(sectiune);
        if (rol == Qt::TextAlignmentRole && sectiune >= 0 && sectiune < m_lv->ColumnCount())
            return int(m_lv->m_coloane[size_t(sectiune)].Aliniere | Qt::AlignVCenter);
        return {};
    }

    // The model's notices, for the list that changes the rows.
    void InceputInserare(int prim, int ultim) { beginInsertRows({}, prim, ultim); }
    void SfarsitInserare() { endInsertRows(); }
    void InceputStergere(int prim, int ultim) { beginRemoveRows({}, prim, ultim); }
    void SfarsitStergere() { endRemoveRows(); }
    bool InceputMutare(int din, int in) { return beginMoveRows({}, din, din, {}, in); }
    void SfarsitMutare() { endMoveRows(); }
    void InceputGolire() { beginResetModel(); }
    void SfarsitGolire() { endResetModel(); }
    void InceputColoana(int c) { beginInsertColumns({}, c, c); }
    void SfarsitColoana() { endInsertColumns(); }
    void InceputStergereColoane(int prim, int ultim) { beginRemoveColumns({}, prim, ultim); }
    void SfarsitStergereColoane() { endRemoveColumns(); }
    void Rand(int r) { emit dataChanged(index(r, 0), index(r, columnCount() - 1)); }
    void Celula(int r, int c) { emit dataChanged(index(r, c), index(r, c)); }
    void Bife()
    {
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    }

    // Orders the rows (stably) as `inainte` says; the selection and the current row
    // follow their rows.
    template <class Comparatie> void Sorteaza(Comparatie inainte)
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList vechi = persistentIndexList();
        std::vector<RandLista *> randuri;
        randuri.reserve(size_t(vechi.size()));
        for (const QModelIndex &i : vechi) randuri.push_back(m_lv->m_randuri[size_t(i.row())].get());
        std::stable_sort(m_lv->m_randuri.begin(), m_lv->m_randuri.end(),
                         [&](const std::unique_ptr<RandLista> &a, const std::unique_ptr<RandLista> &b) { return inainte(*a, *b); });
        m_lv->Renumara(0);
        QModelIndexList noi;
        noi.reserve(vechi.size());
        for (qsizetype k = 0; k < vechi.size(); ++k) noi << index(randuri[size_t(k)]->Loc, vechi[k].column());
        changePersistentIndexList(vechi, noi);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // By the text of column `c` (a column the model has), stably: equal texts keep their order.
    void SorteazaDupa(int c)
    {
        if (c < columnCount())
            Sorteaza([c](const RandLista &a, const RandLista &b) { return ListView::ComparaTexte(a.text(c), b.text(c)) < 0; });
    }

private:
    ListView *m_lv;
};

// ------------------------------------------------------------------- RandLista

QString RandLista::text(int col) const
{
    if (Sursa >= 0 && Lista) Lista->FaTexte(const_cast<RandLista &>(*this));
    return col >= 0 && col < Texte.size() ? Texte[col] : QString();
}

QBrush RandLista::foreground(int) const { return Culoare.isValid() ? QBrush(Culoare) : QBrush(); }

QFont RandLista::font(int) const
{
    if (Bold < 0 || !Lista) return QFont();
    QFont f = Lista->font();
    f.setBold(Bold > 0);
    return f;
}

Qt::CheckState RandLista::checkState(int col) const
{
    return col == 0 && Lista && Lista->m_bife && Bifat ? Qt::Checked : Qt::Unchecked;
}

void RandLista::setCheckState(int col, Qt::CheckState state)
{
    if (!Lista) return;
    const int r = Lista->indexOfTopLevelItem(this);
    if (r >= 0) Lista->m_model->setData(Lista->m_model->index(r, col), int(state), Qt::CheckStateRole);
}

// ---------------------------------------------------------------- ElementLista

int ElementLista::Index() const { return Valid() ? m_lv->indexOfTopLevelItem(m_it) : -1; }

QString ElementLista::Text() const { return SubItem(0); }

void ElementLista::SetText(const QString &text) { SetSubItem(0, text); }

QString ElementLista::SubItem(int col) const { return Valid() ? m_it->text(col) : QString(); }

void ElementLista::SetSubItem(int col, const QString &text)
{
    if (Valid() && col >= 0) m_lv->SeteazaText(m_it, col, text);
}

QVariant ElementLista::Tag() const { return Valid() ? m_it->Tag : QVariant(); }

void ElementLista::SetTag(const QVariant &tag)
{
    if (Valid()) m_it->Tag = tag;
}

bool ElementLista::Checked() const { return Valid() && m_it->Bifat; }

void ElementLista::SetChecked(bool checked)
{
    if (Valid()) m_lv->SeteazaBifa(m_it, checked);
}

QColor ElementLista::ForeColor() const
{
    if (!Valid()) return {};
    return m_it->Culoare.isValid() ? m_it->Culoare : m_lv->palette().color(QPalette::Text);
}

void ElementLista::SetForeColor(const QColor &color)
{
    if (!Valid()) return;
    m_it->Culoare = color;
    m_lv->Redeseneaza(m_it);
}

bool ElementLista::Bold() const { return Valid() && m_it->Bold > 0; }

void ElementLista::SetBold(bool bold)
{
    if (!Valid()) return;
    m_it->Bold = bold ? 1 : 0;
    m_lv->Redeseneaza(m_it);
}

bool ElementLista::Selected() const
{
    if (!Valid()) return false;
    const int r = Index();
    return r >= 0 && m_lv->selectionModel()->rowIntersectsSelection(r, {});
}

void ElementLista::SetSelected(bool selected)
{
    if (!Valid()) return;
    const int r = Index();
    if (r < 0) return;
    m_lv->selectionModel()->select(m_lv->m_model->index(r, 0),
                                   (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

void ElementLista::EnsureVisible()
{
    if (Valid()) m_lv->EnsureVisible(Index());
}

// -------------------------------------------------------------------- ListView

ListView::ListView(QWidget *parent) : QTreeView(parent)
{
    m_model = new ModelLista(this);
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setSortIndicatorShown(false);
    // The selected row stands out whether the list has the focus or not: the
    // palette's highlight in both states, under a text that reads on it (the
    // palette's own, else black or white, whichever stands out more).
    QPalette p = palette();
    const QColor fundal = p.color(QPalette::Active, QPalette::Highlight);
    QColor text = p.color(QPalette::Active, QPalette::HighlightedText);
    if (ContrastListView(fundal, text) < 4.5)
        text = ContrastListView(fundal, Qt::black) >= ContrastListView(fundal, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, fundal);
        p.setColor(g, QPalette::HighlightedText, text);
    }
    setPalette(p);

    connect(header(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (m_sortareLaClic && col >= 0 && col < ColumnCount()) SortBy(col);
        emit ColumnClick(col);
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { emit ItemClick(i.row()); });
    // Scrolling near the end of the rows read reads the next ones.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CompleteazaEcranul(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { CompleteazaEcranul(); });
}

ListView::~ListView()
{
    // The view lets go of the rows before they go.
    m_citeste = nullptr;
    setModel(nullptr);
}

int ListView::Count() const { return int(m_randuri.size()); }

int ListView::AddColumn(const QString &text, int widthTwips, Qt::Alignment alignment)
{
    const int c = ColumnCount();
    if (c == 0) {
        // The model shows one column even without any: it takes this one's heading.
        m_coloane.push_back({text, widthTwips, alignment});
        emit m_model->headerDataChanged(Qt::Horizontal, 0, 0);
    } else {
        m_model->InceputColoana(c);
        m_coloane.push_back({text, widthTwips, alignment});
        m_model->SfarsitColoana();
    }
    SetColumnWidth(c, widthTwips);
    return c;
}

void ListView::ClearColumns()
{
    if (ColumnCount() > 1) {
        m_model->InceputStergereColoane(1, ColumnCount() - 1);
        m_coloane.clear();
        m_model->SfarsitStergereColoane();
    } else {
        m_coloane.clear();
    }
    emit m_model->headerDataChanged(Qt::Horizontal, 0, 0);
    setColumnHidden(0, false);
}

QString ListView::ColumnText(int col) const
{
    return col >= 0 && col < ColumnCount() ? m_coloane[size_t(col)].Text : QString();
}

int ListView::ColumnWidth(int col) const
{
    if (col < 0 || col >= ColumnCount()) return 0;
    if (isColumnHidden(col)) return 0;
    const int px = columnWidth(col);
    // The width as set, unless the user has dragged the column since.
    const int twips = m_coloane[size_t(col)].Twips;
    return TwipsLaPixeli(twips) == px ? twips : PixeliLaTwips(px);
}

int ListView::LatimePentruTexte(int col, const std::vector<std::pair<const QString *, bool>> &texte) const
{
    // A cell's text stands in from each side by the focus frame's margin and one
    // pixel more; a heading by the header's margin.
    const int marginiCelula = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int marginiTitlu = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header()) + 2;
    int necesar = 0;
    const QString titlu = ColumnText(col);
    if (!titlu.isEmpty()) necesar = QFontMetrics(header()->font()).horizontalAdvance(titlu) + marginiTitlu;
    // Column 0 also holds the tick boxes and the indentation.
    int inainte = 0;
    if (col == 0) {
        inainte = indentation() * (rootIsDecorated() ? 1 : 0);
        if (m_bife) inainte += style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 4;
    }
    // Only the texts that may be the widest are measured: each text (plain or bold) is
    // first estimated from its characters' widths, and measured whole when its estimate
    // comes within a fifth of the widest estimate (joining letters moves a text's width
    // by far less than that), or when it holds a letter past Latin-1.
    const QFontMetrics simplu(font());
    QFont gros = font();
    gros.setBold(true);
    const QFontMetrics ingrosat(gros);
    std::vector<int> *litere[2] = {nullptr, nullptr};
    auto estimare = [&](const QString &text, int g) {
        if (!litere[g]) litere[g] = &LatimiLitere(g ? gros : font());
        std::vector<int> &t = *litere[g];
        int w = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= 256) return -1; // measured whole
            if (t[u] < 0) t[u] = (g ? ingrosat : simplu).horizontalAdvance(c);
            w += t[u];
        }
        return w;
    };
    std::vector<int> estimari;
    estimari.reserve(texte.size());
    int estimareMax = 0;
    for (const auto &[text, g] : texte) {
        estimari.push_back(text->isEmpty() ? 0 : estimare(*text, g ? 1 : 0));
        estimareMax = std::max(estimareMax, estimari.back());
    }
    // Dates, numbers and amounts (digits and their separators only) of one estimate and
    // one length are one width: their letters' widths add up alike and digits are not
    // kerned apart, so one of them is measured for all (a column of dates, every one
    // near the widest, is measured once).
    auto cifre = [](const QString &t) {
        for (const QChar c : t) {
            const char16_t u = c.unicode();
            if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'-' || u == u'/' || u == u':' || u == u' ')) return false;
        }
        return true;
    };
    std::set<std::tuple<int, qsizetype, bool>> masurate;
    int latMax = 0;
    for (size_t i = 0; i < texte.size(); ++i) {
        const auto &[text, g] = texte[i];
        const int e = estimari[i];
        if (text->isEmpty() || (e >= 0 && e * 5 < estimareMax * 4)) continue;
        if (e >= 0 && cifre(*text) && !masurate.insert({e, text->size(), g}).second) continue;
        latMax = std::max(latMax, (g ? ingrosat : simplu).horizontalAdvance(*text));
    }
    if (latMax > 0) necesar = std::max(necesar, inainte + latMax + marginiCelula);
    return necesar;
}

int ListView::LatimeNecesara(int col) const
{
    if (col < 0 || col >= ColumnCount()) return 0;
    FaToateTextele(); // a row not yet made counts as well
    // Each distinct text once, per type (plain or bold).
    QSet<QString> vazute[2];
    std::vector<std::pair<const QString *, bool>> texte;
    for (const auto &r : m_randuri) {
        if (col >= r->Texte.size()) continue;
        const QString &text = r->Texte[col];
        if (text.isEmpty()) continue;
        const int g = r->Bold > 0 ? 1 : 0;
        if (vazute[g].contains(text)) continue;
        vazute[g].insert(text);
        texte.push_back({&text, g != 0});
    }
    return LatimePentruTexte(col, texte);
}

void ListView::LargesteColoane(const QList<int> &coloane)
{
    FaToateTextele(); // every row is measured
    QList<int> toate = coloane;
    if (toate.isEmpty())
        for (int c = 0; c < ColumnCount(); ++c) toate << c;
    for (int c : toate) {
        if (c < 0 || c >= ColumnCount() || isColumnHidden(c)) continue;
        const int necesar = LatimeNecesara(c);
        if (necesar > columnWidth(c)) SetColumnWidth(c, PixeliLaTwips(necesar));
    }
}

void ListView::LargesteColoaneCandSeVede()
{
    m_largesteLaAratare = !isVisible();
    if (!m_largesteLaAratare) LargesteColoane();
}

void ListView::showEvent(QShowEvent *e)
{
    if (m_largesteLaAratare) {
        m_largesteLaAratare = false;
        LargesteColoane();
    }
    QTreeView::showEvent(e);
    CompleteazaEcranul(); // the screen it now shows
}

void ListView::LargesteColoanaPentru(int col, const QStringList &texte)
{
    if (col < 0 || col >= ColumnCount() || isColumnHidden(col)) return;
    std::vector<std::pair<const QString *, bool>> candidati;
    candidati.reserve(size_t(texte.size()));
    for (const QString &t : texte) candidati.push_back({&t, false});
    const int necesar = LatimePentruTexte(col, candidati);
    if (necesar > columnWidth(col)) SetColumnWidth(col, PixeliLaTwips(necesar));
}

void ListView::SetColumnWidth(int col, int widthTwips)
{
    if (col < 0 || col >= ColumnCount()) return;
    m_coloane[size_t(col)].Twips = std::max(0, widthTwips);
    if (widthTwips <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, TwipsLaPixeli(widthTwips));
    }
}

void ListView::Renumara(int dela)
{
    for (size_t i = size_t(std::max(0, dela)); i < m_randuri.size(); ++i) m_randuri[i]->Loc = int(i);
}

ElementLista ListView::Add(const QString &text)
{
    auto rand = std::make_unique<RandLista>();
    rand->Texte << text;
    rand->Lista = this;
    RandLista *it = rand.get();
    const bool primul = m_randuri.empty();
    const int loc = m_sortat ? PozitieSortata(it) : Count();
    m_intern = true;
    m_model->InceputInserare(loc, loc);
    m_randuri.insert(m_randuri.begin() + loc, std::move(rand));
    Renumara(loc);
    m_model->SfarsitInserare();
    m_intern = false;
    if (primul) setCurrentIndex(m_model->index(0, 0));
    return ElementLista(this, it);
}

void ListView::InsereazaRanduri(size_t n, const std::function<void(RandLista &, size_t)> &umple)
{
    const bool primul = m_randuri.empty();
    const int prim = Count();
    m_intern = true;
    m_model->InceputInserare(prim, prim + int(n) - 1);
    m_randuri.reserve(m_randuri.size() + n);
    for (size_t i = 0; i < n; ++i) {
        auto rand = std::make_unique<RandLista>();
        rand->Lista = this;
        umple(*rand, i);
        m_randuri.push_back(std::move(rand));
    }
    Renumara(prim);
    m_model->SfarsitInserare();
    m_intern = false;
    if (primul) setCurrentIndex(m_model->index(0, 0));
    // Each new row after the rows whose text is not greater, in the order they came.
    if (m_sortat) m_model->SorteazaDupa(m_cheieSortare);
}

void ListView::AdaugaRanduri(std::vector<QStringList> randuri)
{
    if (randuri.empty()) return;
    InsereazaRanduri(randuri.size(), [&randuri](RandLista &r, size_t i) {
        r.Texte = std::move(randuri[i]);
        if (r.Texte.isEmpty()) r.Texte << QString();
    });
}

void ListView::AdaugaRanduriLaCerere(size_t n, std::function<QStringList(size_t)> texte)
{
    if (n == 0 || !texte) return;
    FaToateTextele(); // the rows of an earlier source keep theirs
    m_texteLaCerere = std::move(texte);
    m_texteDeFacut = n;
    InsereazaRanduri(n, [](RandLista &r, size_t i) { r.Sursa = qint64(i); });
}

void ListView::FaTexte(RandLista &r) const
{
    if (r.Sursa < 0) return;
    const size_t i = size_t(r.Sursa);
    r.Sursa = -1;
    if (m_texteLaCerere) r.Texte = m_texteLaCerere(i);
    if (r.Texte.isEmpty()) r.Texte << QString();
    if (m_texteDeFacut > 0 && --m_texteDeFacut == 0) m_texteLaCerere = nullptr;
}

void ListView::FaToateTextele() const
{
    if (m_texteDeFacut == 0) return;
    for (const auto &r : m_randuri)
        if (r->Sursa >= 0) FaTexte(*r);
}

ElementLista ListView::Item(int index) const
{
    if (index < 0 || index >= Count()) return {};
    return ElementLista(const_cast<ListView *>(this), m_randuri[size_t(index)].get());
}

RandLista *ListView::topLevelItem(int index) const
{
    return index >= 0 && index < Count() ? m_randuri[size_t(index)].get() : nullptr;
}

int ListView::indexOfTopLevelItem(const RandLista *it) const
{
    if (!it) return -1;
    if (it->Loc >= 0 && size_t(it->Loc) < m_randuri.size() && m_randuri[size_t(it->Loc)].get() == it) return it->Loc;
    for (size_t i = 0; i < m_randuri.size(); ++i)
        if (m_randuri[i].get() == it) return int(i);
    return -1;
}

QRect ListView::visualItemRect(const RandLista *it) const
{
    // Across all the columns shown, as a tree widget's item.
    const int r = indexOfTopLevelItem(it);
    if (r < 0) return {};
    const int primaVizibila = header()->logicalIndexAt(-header()->offset());
    const int ultimaVizibila = header()->logicalIndexAt(header()->length() - header()->offset() - 1);
    return visualRect(m_model->index(r, primaVizibila)) | visualRect(m_model->index(r, ultimaVizibila));
}

void ListView::Remove(int index)
{
    if (index < 0 || index >= Count()) return;
    if (m_randuri[size_t(index)]->Sursa >= 0 && m_texteDeFacut > 0 && --m_texteDeFacut == 0) m_texteLaCerere = nullptr;
    m_model->InceputStergere(index, index);
    m_randuri.erase(m_randuri.begin() + index);
    Renumara(index);
    m_model->SfarsitStergere();
}

void ListView::Clear()
{
    m_citeste = nullptr;
    m_texteLaCerere = nullptr;
    m_texteDeFacut = 0;
    selectionModel()->clear();
    m_model->InceputGolire();
    m_randuri.clear();
    m_model->SfarsitGolire();
}
void ListView::CitireLaCerere(std::function<bool(int)> citeste, int pas)
{
    m_citeste = std::move(citeste);
    m_pas = std::max(1, pas);
    CitesteMaiMulte();
    CompleteazaEcranul();
}

void ListView::CitesteMaiMulte()
{
    if (!m_citeste || m_citind) return;
    m_citind = true;
    // The reader may end the reading (Clear) while it runs: keep it alive meanwhile.
    const std::function<bool(int)> citeste = m_citeste;
    const bool mai = citeste(m_pas);
    m_citind = false;
    if (!mai) m_citeste = nullptr;
}

void ListView::CitesteTot()
{
    while (m_citeste && !m_citind) CitesteMaiMulte();
}

void ListView::CompleteazaEcranul()
{
    // A list not seen (a tab behind, a window not yet shown) has no screen to fill yet:
    // it reads on when it is shown.
    if (!m_citeste || m_citind || !isVisible()) return;
    // Rows a screen shows, at least one.
    const int rand = std::max(1, sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height());
    const int ecran = std::max(1, viewport()->height() / rand);
    for (int runde = 0; m_citeste && runde < 1000; ++runde) {
        const int curent = std::max(0, currentIndex().row());
        // A screen below the current row and below the first row scrolled to.
        const int sus = std::max(0, indexAt(QPoint(0, 0)).row());
        const int necesar = std::max(curent, sus) + 2 * ecran;
        if (Count() > necesar) break;
        CitesteMaiMulte();
    }
}

void ListView::SetCheckboxes(bool on)
{
    if (m_bife == on) return;
    m_bife = on;
    m_model->Bife();
}

void ListView::SetGrila(bool on)
{
    // A style sheet for the items' lines takes over their drawing: the selected item
    // gets the palette's highlight and text colours back from it.
    const QPalette &p = palette();
    setStyleSheet(on ? QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
                                      "QTreeView::item:selected { background: %1; color: %2; }")
                           .arg(p.color(QPalette::Active, QPalette::Highlight).name(),
                                p.color(QPalette::Active, QPalette::HighlightedText).name())
                     : QString());
}

void ListView::SetMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListView::MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }

int ListView::ComparaTexte(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

void ListView::SortBy(int col)
{
    if (col < 0) return;
    CitesteTot(); // a sorted list holds every row
    m_cheieSortare = col;
    m_sortat = true;
    ArataIndicator();
    m_model->SorteazaDupa(col);
}

void ListView::SetSorted(bool on)
{
    if (on) {
        SortBy(m_cheieSortare);
        return;
    }
    m_sortat = false;
    ArataIndicator();
}

void ListView::ArataIndicator()
{
    header()->setSortIndicatorShown(m_sortat);
    if (m_sortat) header()->setSortIndicator(m_cheieSortare, Qt::AscendingOrder);
}

int ListView::PozitieSortata(const RandLista *it) const
{
    // After the last other item whose text is not greater, so that equal texts keep
    // the order in which they came. The item itself, when in the list, is skipped:
    // the place is counted among the other items.
    const int propriu = it->Lista == this ? indexOfTopLevelItem(it) : -1;
    const int n = Count() - (propriu >= 0 ? 1 : 0);
    const QString t = it->text(m_cheieSortare);
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int real = propriu >= 0 && mid >= propriu ? mid + 1 : mid;
        if (ComparaTexte(m_randuri[size_t(real)]->text(m_cheieSortare), t) <= 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

void ListView::Repozitioneaza(RandLista *it)
{
    const int i = indexOfTopLevelItem(it);
    if (i < 0) return;
    const int tinta = PozitieSortata(it);
    if (tinta == i) return;
    // A move: the selection and the current item stay on their rows.
    m_intern = true;
    if (m_model->InceputMutare(i, tinta > i ? tinta + 1 : tinta)) {
        if (tinta > i) std::rotate(m_randuri.begin() + i, m_randuri.begin() + i + 1, m_randuri.begin() + tinta + 1);
        else std::rotate(m_randuri.begin() + tinta, m_randuri.begin() + i, m_randuri.begin() + i + 1);
        Renumara(std::min(i, tinta));
        m_model->SfarsitMutare();
    }
    m_intern = false;
}

void ListView::SeteazaText(RandLista *it, int col, const QString &text)
{
    FaTexte(*it);
    while (it->Texte.size() <= col) it->Texte << QString();
    it->Texte[col] = text;
    const int r = indexOfTopLevelItem(it);
    if (r >= 0 && col < m_model->columnCount()) m_model->Celula(r, col);
    if (m_sortat && col == m_cheieSortare) Repozitioneaza(it);
}

void ListView::Redeseneaza(RandLista *it)
{
    const int r = indexOfTopLevelItem(it);
    if (r >= 0) m_model->Rand(r);
}

void ListView::SeteazaBifa(RandLista *it, bool bifat)
{
    it->Bifat = bifat;
    const int r = indexOfTopLevelItem(it);
    if (m_bife && r >= 0) m_model->Celula(r, 0);
}

int ListView::SelectedIndex() const
{
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && selectionModel()->rowIntersectsSelection(cur.row(), {})) return cur.row();
    const QList<int> toate = SelectedIndexes();
    return toate.isEmpty() ? -1 : toate.first();
}

ElementLista ListView::SelectedItem() const { return Item(SelectedIndex()); }

QList<int> ListView::SelectedIndexes() const
{
    QList<int> r;
    for (const QModelIndex &i : selectionModel()->selectedIndexes()) r << i.row();
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

void ListView::Select(int index)
{
    if (index < 0 || index >= Count()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    selectionModel()->setCurrentIndex(m_model->index(index, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::EnsureVisible(int index)
{
    if (index >= 0 && index < Count()) scrollTo(m_model->index(index, 0));
}

void ListView::keyPressEvent(QKeyEvent *e)
{
    emit KeyDown(e->key());
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A list that answers Enter keeps it; otherwise the window's default button gets it.
        if (isSignalConnected(QMetaMethod::fromSignal(&ListView::EnterApasat))) {
            emit EnterApasat();
            e->accept();
            return;
        }
    } else if (e->key() == Qt::Key_Delete) {
        emit DeleteApasat();
    }
    if (m_citeste) {
        // The last row is the last one there is; the other moves get a screen read past them.
        if (e->key() == Qt::Key_End) CitesteTot();
        else CompleteazaEcranul();
    }
    const int inainte = currentIndex().row();
    QTreeView::keyPressEvent(e);
    // A key that moves to another row selects that row. (The view would select the row
    // under the current cell's place, which a hidden key column does not have.)
    const QModelIndex curent = currentIndex();
    if (selectionMode() == QAbstractItemView::SingleSelection && curent.isValid() && curent.row() != inainte &&
        !selectionModel()->isRowSelected(curent.row(), curent.parent()))
        selectionModel()->select(curent, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    CompleteazaEcranul();
}

void ListView::keyReleaseEvent(QKeyEvent *e)
{
    QTreeView::keyReleaseEvent(e);
    emit KeyUp(e->key());
}

void ListView::resizeEvent(QResizeEvent *e)
{
    QTreeView::resizeEvent(e);
    CompleteazaEcranul();
}

void ListView::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTreeView::mouseDoubleClickEvent(e);
    emit DblClick();
}
