#include "platform/ListView.h"

#include "platform/Masuri.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int RolTag = Qt::UserRole;
constexpr int RolCuloare = Qt::UserRole + 1;
constexpr int RolBold = Qt::UserRole + 2;
constexpr int RolBifa = Qt::UserRole + 3;

// Items compare by the list's sort column, so that the view's own sort follows it.
class ElementArbore : public QTreeWidgetItem {
public:
    ElementArbore() : QTreeWidgetItem(QTreeWidgetItem::UserType) {}
    bool operator<(const QTreeWidgetItem &o) const override
    {
        const auto *lv = qobject_cast<const ListView *>(treeWidget());
        const int c = lv ? lv->SortKey() : 0;
        return ListView::ComparaTexte(text(c), o.text(c)) < 0;
    }
};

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

} // namespace

// ---------------------------------------------------------------- ElementLista

int ElementLista::Index() const { return Valid() ? m_lv->indexOfTopLevelItem(m_it) : -1; }

QString ElementLista::Text() const { return SubItem(0); }

void ElementLista::SetText(const QString &text) { SetSubItem(0, text); }

QString ElementLista::SubItem(int col) const { return Valid() ? m_it->text(col) : QString(); }

void ElementLista::SetSubItem(int col, const QString &text)
{
    if (Valid() && col >= 0) m_lv->SeteazaText(m_it, col, text);
}

QVariant ElementLista::Tag() const { return Valid() ? m_it->data(0, RolTag) : QVariant(); }

void ElementLista::SetTag(const QVariant &tag)
{
    if (Valid()) m_it->setData(0, RolTag, tag);
}

bool ElementLista::Checked() const { return Valid() && m_it->data(0, RolBifa).toBool(); }

void ElementLista::SetChecked(bool checked)
{
    if (Valid()) m_lv->SeteazaBifa(m_it, checked);
}

QColor ElementLista::ForeColor() const
{
    if (!Valid()) return {};
    const QVariant v = m_it->data(0, RolCuloare);
    return v.isValid() ? v.value<QColor>() : m_lv->palette().color(QPalette::Text);
}

void ElementLista::SetForeColor(const QColor &color)
{
    if (!Valid()) return;
    m_it->setData(0, RolCuloare, color);
    for (int c = 0; c < std::max(m_lv->columnCount(), m_lv->ColumnCount()); ++c) m_lv->AplicaAspect(m_it, c);
}

bool ElementLista::Bold() const { return Valid() && m_it->data(0, RolBold).toBool(); }

void ElementLista::SetBold(bool bold)
{
    if (!Valid()) return;
    m_it->setData(0, RolBold, bold);
    for (int c = 0; c < std::max(m_lv->columnCount(), m_lv->ColumnCount()); ++c) m_lv->AplicaAspect(m_it, c);
}

bool ElementLista::Selected() const { return Valid() && m_it->isSelected(); }

void ElementLista::SetSelected(bool selected)
{
    if (Valid()) m_it->setSelected(selected);
}

void ElementLista::EnsureVisible()
{
    if (Valid()) m_lv->scrollToItem(m_it);
}

// -------------------------------------------------------------------- ListView

ListView::ListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setColumnCount(1);
    headerItem()->setText(0, QString());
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
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *it, int) {
        emit ItemClick(indexOfTopLevelItem(it));
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *it, int col) {
        if (m_intern || !m_bife || col != 0) return;
        const bool bifat = it->checkState(0) == Qt::Checked;
        if (bifat == it->data(0, RolBifa).toBool()) return;
        m_intern = true;
        it->setData(0, RolBifa, bifat);
        m_intern = false;
        emit ItemCheck(indexOfTopLevelItem(it));
    });
    // Scrolling near the end of the rows read reads the next ones.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CompleteazaEcranul(); });
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { CompleteazaEcranul(); });
}

int ListView::AddColumn(const QString &text, int widthTwips, Qt::Alignment alignment)
{
    const int c = ColumnCount();
    m_coloane.push_back({text, widthTwips, alignment});
    if (columnCount() < c + 1) setColumnCount(c + 1);
    headerItem()->setText(c, text);
    headerItem()->setTextAlignment(c, alignment | Qt::AlignVCenter);
    SetColumnWidth(c, widthTwips);
    return c;
}

void ListView::ClearColumns()
{
    m_coloane.clear();
    setColumnCount(1);
    headerItem()->setText(0, QString());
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

int ListView::LatimeNecesara(int col) const
{
    if (col < 0 || col >= ColumnCount()) return 0;
    // A cell's text stands in from each side by the focus frame's margin and one
    // pixel more; a heading by the header's margin.
    const int marginiCelula = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int marginiTitlu = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header()) + 2;
    int necesar = 0;
    const QString titlu = headerItem()->text(col);
    if (!titlu.isEmpty()) necesar = QFontMetrics(header()->font()).horizontalAdvance(titlu) + marginiTitlu;
    // Column 0 also holds the tick boxes and the indentation.
    int inainte = 0;
    if (col == 0) {
        inainte = indentation() * (rootIsDecorated() ? 1 : 0);
        if (m_bife) inainte += style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 4;
    }
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = topLevelItem(i);
        const QString text = it->text(col);
        if (text.isEmpty()) continue;
        const QVariant f = it->data(col, Qt::FontRole);
        const QFont font = f.isValid() ? f.value<QFont>() : this->font();
        necesar = std::max(necesar, inainte + QFontMetrics(font).horizontalAdvance(text) + marginiCelula);
    }
    return necesar;
}

void ListView::LargesteColoane(const QList<int> &coloane)
{
    QList<int> toate = coloane;
    if (toate.isEmpty())
        for (int c = 0; c < ColumnCount(); ++c) toate << c;
    for (int c : toate) {
        if (c < 0 || c >= ColumnCount() || isColumnHidden(c)) continue;
        const int necesar = LatimeNecesara(c);
        if (necesar > columnWidth(c)) SetColumnWidth(c, PixeliLaTwips(necesar));
    }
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

ElementLista ListView::Add(const QString &text)
{
    auto *it = new ElementArbore;
    it->setText(0, text);
    AplicaAspect(it, 0);
    if (m_bife) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
        it->setData(0, RolBifa, false);
    }
    const bool primul = topLevelItemCount() == 0;
    m_intern = true;
    insertTopLevelItem(m_sortat ? PozitieSortata(it) : topLevelItemCount(), it);
    m_intern = false;
    if (primul) setCurrentItem(it);
    return ElementLista(this, it);
}

ElementLista ListView::Item(int index) const
{
    if (index < 0 || index >= topLevelItemCount()) return {};
    return ElementLista(const_cast<ListView *>(this), topLevelItem(index));
}

void ListView::Remove(int index)
{
    if (index < 0 || index >= topLevelItemCount()) return;
    delete takeTopLevelItem(index);
}

void ListView::Clear()
{
    m_citeste = nullptr;
    clear();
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
    if (!m_citeste || m_citind) return;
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
    m_intern = true;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = topLevelItem(i);
        if (on) {
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(0, it->data(0, RolBifa).toBool() ? Qt::Checked : Qt::Unchecked);
        } else {
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            it->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    m_intern = false;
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
    if (col < columnCount()) sortItems(col, Qt::AscendingOrder); // stable: equal texts keep their order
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

int ListView::PozitieSortata(const QTreeWidgetItem *it) const
{
    // After the last other item whose text is not greater, so that equal texts keep
    // the order in which they came. The item itself, when in the list, is skipped:
    // the place is counted among the other items.
    const int propriu = indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(it));
    const int n = topLevelItemCount() - (propriu >= 0 ? 1 : 0);
    const QString t = it->text(m_cheieSortare);
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int real = propriu >= 0 && mid >= propriu ? mid + 1 : mid;
        if (ComparaTexte(topLevelItem(real)->text(m_cheieSortare), t) <= 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

void ListView::Repozitioneaza(QTreeWidgetItem *it)
{
    const int i = indexOfTopLevelItem(it);
    if (i < 0) return;
    const int tinta = PozitieSortata(it);
    if (tinta == i) return;

    // Move the item, keeping the selection and the current item as they were.
    const QList<QTreeWidgetItem *> selectate = selectedItems();
    QTreeWidgetItem *curent = currentItem();
    const QSignalBlocker blocare(this);
    m_intern = true;
    takeTopLevelItem(i);
    insertTopLevelItem(tinta, it);
    clearSelection();
    if (curent) setCurrentItem(curent, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem *s : selectate) s->setSelected(true);
    m_intern = false;
}

void ListView::SeteazaText(QTreeWidgetItem *it, int col, const QString &text)
{
    m_intern = true;
    it->setText(col, text);
    AplicaAspect(it, col);
    m_intern = false;
    if (m_sortat && col == m_cheieSortare) Repozitioneaza(it);
}

void ListView::AplicaAspect(QTreeWidgetItem *it, int col)
{
    const bool intern = m_intern;
    m_intern = true;
    if (col < ColumnCount()) it->setTextAlignment(col, m_coloane[size_t(col)].Aliniere | Qt::AlignVCenter);
    const QVariant culoare = it->data(0, RolCuloare);
    if (culoare.isValid()) it->setForeground(col, QBrush(culoare.value<QColor>()));
    if (it->data(0, RolBold).isValid()) {
        QFont f = font();
        f.setBold(it->data(0, RolBold).toBool());
        it->setFont(col, f);
    }
    m_intern = intern;
}

void ListView::SeteazaBifa(QTreeWidgetItem *it, bool bifat)
{
    m_intern = true;
    it->setData(0, RolBifa, bifat);
    if (m_bife) it->setCheckState(0, bifat ? Qt::Checked : Qt::Unchecked);
    m_intern = false;
}

int ListView::SelectedIndex() const
{
    QTreeWidgetItem *cur = currentItem();
    if (cur && cur->isSelected()) return indexOfTopLevelItem(cur);
    const QList<int> toate = SelectedIndexes();
    return toate.isEmpty() ? -1 : toate.first();
}

ElementLista ListView::SelectedItem() const { return Item(SelectedIndex()); }

QList<int> ListView::SelectedIndexes() const
{
    QList<int> r;
    for (QTreeWidgetItem *it : selectedItems()) r << indexOfTopLevelItem(it);
    std::sort(r.begin(), r.end());
    return r;
}

void ListView::Select(int index)
{
    if (index < 0 || index >= topLevelItemCount()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentItem(topLevelItem(index), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::EnsureVisible(int index)
{
    if (index >= 0 && index < topLevelItemCount()) scrollToItem(topLevelItem(index));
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
    QTreeWidget::keyPressEvent(e);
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
    QTreeWidget::keyReleaseEvent(e);
    emit KeyUp(e->key());
}

void ListView::resizeEvent(QResizeEvent *e)
{
    QTreeWidget::resizeEvent(e);
    CompleteazaEcranul();
}

void ListView::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTreeWidget::mouseDoubleClickEvent(e);
    emit DblClick();
}
