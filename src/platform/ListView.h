#pragma once
// The list view in report layout: column headers with widths in twips (a width of 0
// hides the column, which is where the lists keep a row's key), items with a text and
// sub-items, a hidden tag, an optional tick box, a colour and bold type per item,
// selection, and ascending sorting by a column's text that holds for later fills.
//
// Items are addressed by their place in the list as shown (0 = the first row), or
// through an ElementLista handle, which keeps pointing at its item while sorting
// moves it.
//
// The rows are plain records held by the list's own table model: a fill of thousands
// of rows (AdaugaRanduri) is one insertion for the view, and the view asks only for
// the rows it draws.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class ListView;
class ModelLista;

// One row of a ListView as the list keeps it. The lower-case accessors read it the
// way a drawn item shows it (tests look at them).
struct RandLista {
    QStringList Texte;        // column 0 first
    QVariant Tag;
    QColor Culoare;           // invalid: the palette's text colour
    signed char Bold = -1;    // -1: never set
    bool Bifat = false;
    int Loc = 0;              // the row's place when last counted (a hint)
    ListView *Lista = nullptr;
    // A row whose texts are made when first asked for (ListView::AdaugaRanduriLaCerere):
    // its number in the list's source; -1 once made, or for a row given its texts.
    qint64 Sursa = -1;

    QString text(int col) const;
    QBrush foreground(int col) const;
    QFont font(int col) const;
    Qt::CheckState checkState(int col) const;
    // As a click on the tick box does: the list reports ItemCheck.
    void setCheckState(int col, Qt::CheckState state);
};

// One item of a ListView. Valid while the item stays in its list (Remove and Clear
// end it).
class ElementLista {
public:
    ElementLista() = default;
    bool Valid() const { return m_lv != nullptr && m_it != nullptr; }
    // The item's place in the list as shown; -1 for an invalid handle.
    int Index() const;

    // The item's own text (column 0).
    QString Text() const;
    void SetText(const QString &text);
    // Column `col`'s text (column 0 is the item's text).
    QString SubItem(int col) const;
    void SetSubItem(int col, const QString &text);

    QVariant Tag() const;
    void SetTag(const QVariant &tag);
    bool Checked() const;
    void SetChecked(bool checked);
    // Colour and bold type of the whole row (the item and all its sub-items).
    QColor ForeColor() const;
    void SetForeColor(const QColor &color);
    bool Bold() const;
    void SetBold(bool bold);

    bool Selected() const;
    void SetSelected(bool selected);
    void EnsureVisible();

    bool operator==(const ElementLista &o) const { return m_it == o.m_it; }

private:
    friend class ListView;
    ElementLista(ListView *lv, RandLista *it) : m_lv(lv), m_it(it) {}
    ListView *m_lv = nullptr;
    RandLista *m_it = nullptr;
};

class ListView : public QTreeView {
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);
    ~ListView() override;

    // Columns. Widths in twips; 0 hides the column.
    int AddColumn(const QString &text, int widthTwips, Qt::Alignment alignment = Qt::AlignLeft);
    void ClearColumns();
    int ColumnCount() const { return int(m_coloane.size()); }
    QString ColumnText(int col) const;
    int ColumnWidth(int col) const;
    void SetColumnWidth(int col, int widthTwips);
    // The width in pixels column `col` needs to show its heading and every item's text
    // whole, as the list draws them (each item's font, the cell's margins).
    int LatimeNecesara(int col) const;
    // Widens every shown column of `coloane` (every column when empty) to
    // LatimeNecesara: widths only grow and hidden columns stay hidden. Call it after a
    // fill: a name or an amount is then never cut.
    void LargesteColoane(const QList<int> &coloane = {});
    // The same for every column, now when the list is seen, else when it is next shown
    // (a list on a tab not in front is measured when its tab is brought forward).
    void LargesteColoaneCandSeVede();

    // Items. A new item goes to the end, or to its place by the sort column when the
    // list is sorted. The first item added to an empty list becomes the selected one.
    ElementLista Add(const QString &text);
    // Adds one item per entry (its texts, column 0 first) in one insertion: the same
    // list as Add and SetSubItem for each, in a fraction of the time.
    void AdaugaRanduri(std::vector<QStringList> randuri);
    // Adds `n` items whose texts are made only when first asked for (the row drawn,
    // read, sorted or measured): `texte(i)` gives the i-th one's texts (column 0 first),
    // as AdaugaRanduri would take them. For a long list of which a screen is seen:
    // nothing is formatted for the rows never shown. `texte` is kept until every row
    // is made or the list is cleared. LatimeNecesara and LargesteColoane make every
    // row first: a width counts every row.
    void AdaugaRanduriLaCerere(size_t n, std::function<QStringList(size_t)> texte);
    // Widens column `col` (when shown) to show its heading and each of `texte` whole,
    // as LatimeNecesara measures: for a caller that knows its widest texts without the
    // rows being walked. Widths only grow.
    void LargesteColoanaPentru(int col, const QStringList &texte);
    int Count() const;
    // Invalid handle when `index` is out of range.
    ElementLista Item(int index) const;
    void Remove(int index);
    // Removes every item (and ends a reading on demand); columns, options and sorting stay.
    void Clear();

    // Rows read on demand, for a list over a long history: the list holds the rows
    // read so far and asks `citeste` for the next ones when the user scrolls near the
    // end or moves within a screen of the last row read; End reads the rest first, and
    // so does sorting. `citeste(n)` adds up to n further items at the end and returns
    // false once none remain (it is not called again then). `pas` rows are read at
    // once, the first of them at once here; a list that is seen then reads on until a
    // screen past its current row is read, one not seen when it is next shown.
    void CitireLaCerere(std::function<bool(int)> citeste, int pas);
    bool AreDeCitit() const { return bool(m_citeste); }
    // Reads the next batch; the rest.
    void CitesteMaiMulte();
    void CitesteTot();

    // A tick box in front of every item.
    void SetCheckboxes(bool on);
    bool Checkboxes() const { return m_bife; }
    // Several rows selectable with Ctrl and Shift.
    void SetMultiSelect(bool on);
    bool MultiSelect() const;
    // Thin grey lines between the rows and the columns; the selected row keeps the
    // highlight colours.
    void SetGrila(bool on);
    // A click on a column header sorts by that column (ColumnClick is raised in any case).
    void SetSortareLaClic(bool on) { m_sortareLaClic = on; }
    bool SortareLaClic() const { return m_sortareLaClic; }

    // Sorts ascending by the texts of column `col` (letter case ignored); the list
    // then stays sorted that way, later fills included, until SetSorted(false).
    void SortBy(int col);
    void SetSorted(bool on);
    bool Sorted() const { return m_sortat; }
    int SortKey() const { return m_cheieSortare; }
    // How two texts of the sort column compare: below 0, 0 or above 0.
    static int ComparaTexte(const QString &a, const QString &b);

    // The selected item (the current one when it is selected, else the first selected
    // one); -1 / an invalid handle when none.
    int SelectedIndex() const;
    ElementLista SelectedItem() const;
    QList<int> SelectedIndexes() const;
    // Selects the item at `index` alone and makes it the current one; -1 clears.
    void Select(int index);
    void EnsureVisible(int index);

    // The rows as the view holds them (for code and tests that look at a drawn row).
    RandLista *topLevelItem(int index) const;
    int indexOfTopLevelItem(const RandLista *it) const;
    QRect visualItemRect(const RandLista *it) const;
    struct Titluri {
        const ListView *Lista;
        QString text(int col) const { return Lista->ColumnText(col); }
    };
    const Titluri *headerItem() const { return &m_titluri; }

signals:
    void ItemClick(int index);   // an item clicked with the mouse
    void DblClick();             // a double click anywhere on the list
    void EnterApasat();          // Enter; taken by the list only when connected
    void DeleteApasat();         // the Delete key
    void KeyDown(int key);       // every key pressed (Qt key code)
    void KeyUp(int key);         // every key released (Qt key code)
    void ColumnClick(int col);
    void ItemCheck(int index);   // the user ticked or unticked an item

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    friend class ElementLista;
    struct Coloana {
        QString Text;
        int Twips = 0;
        Qt::Alignment Aliniere = Qt::AlignLeft;
    };

    friend struct RandLista;
    friend class ModelLista;
    void SeteazaText(RandLista *it, int col, const QString &text);
    // Makes the texts of a row added by AdaugaRanduriLaCerere; every row's, for a
    // reader that walks them all.
    void FaTexte(RandLista &r) const;
    void FaToateTextele() const;
    // Appends `n` rows, each made by `umple`, in one insertion for the view.
    void InsereazaRanduri(size_t n, const std::function<void(RandLista &, size_t)> &umple);
    // The width column `col` needs for its heading and `texte` (each plain, or bold).
    int LatimePentruTexte(int col, const std::vector<std::pair<const QString *, bool>> &texte) const;
    void Redeseneaza(RandLista *it);
    void SeteazaBifa(RandLista *it, bool bifat);
    void Repozitioneaza(RandLista *it);
    int PozitieSortata(const RandLista *it) const;
    void Renumara(int dela);
    void ArataIndicator();
    // Reads while the rows read do not reach a screen past the current row and the
    // scrolled-to place.
    void CompleteazaEcranul();

    std::vector<Coloana> m_coloane;
    std::vector<std::unique_ptr<RandLista>> m_randuri;
    ModelLista *m_model = nullptr;
    Titluri m_titluri{this};
    bool m_bife = false;
    bool m_sortareLaClic = false;
    bool m_largesteLaAratare = false; // LargesteColoane owed at the next showing
    bool m_sortat = false;
    int m_cheieSortare = 0;
    bool m_intern = false;
    std::function<bool(int)> m_citeste;
    mutable std::function<QStringList(size_t)> m_texteLaCerere;
    mutable size_t m_texteDeFacut = 0; // rows of m_texteLaCerere not made yet
    int m_pas = 0;
    bool m_citind = false;
};

// Rows gathered for a list and given to it in one piece (ListView::AdaugaRanduri) by
// Trimite, or when the gatherer goes: a read that fails half-way leaves the rows read
// before it in the list, as adding them one by one did.
class RanduriLista {
public:
    explicit RanduriLista(ListView &lista) : m_lista(lista) {}
    ~RanduriLista() { Trimite(); }
    RanduriLista(const RanduriLista &) = delete;
    RanduriLista &operator=(const RanduriLista &) = delete;

    // A new row with its item's text; SetSubItem sets a column of the newest row.
    void Add(const QString &text) { m_randuri.push_back({text}); }
    void SetSubItem(int col, const QString &text)
    {
        if (m_randuri.empty() || col < 0) return;
        QStringList &r = m_randuri.back();
        while (r.size() <= col) r << QString();
        r[col] = text;
    }
    void Trimite()
    {
        if (!m_randuri.empty()) m_lista.AdaugaRanduri(std::move(m_randuri));
        m_randuri.clear();
    }

private:
    ListView &m_lista;
    std::vector<QStringList> m_randuri;
};
