/*
 * Keeps a table of rows whose cells hold both a shown text and a typed value, and lets one row be
 * chosen by list, typing or code. The chosen row is m_listIndex, kept apart from the base class's
 * currentIndex, which can lag behind while someone types. Methods that drive the base class raise
 * m_intern so that the handlers connected in the constructor stay silent, put back the edit text
 * the base class may have replaced, lower m_intern, and only then emit Change and Click
 * themselves. Handlers of those signals therefore find the row and the text already in agreement.
 */
#include "platform/ComboMulti.h"

#include "platform/Masuri.h"

#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// The cell's value with its own type, beside the display text: List() reads this role, TextRand()
// the display one.
constexpr int RolValoare = Qt::UserRole;
constexpr double LatimeImplicita = 72; // points
// A column given at most this many points keeps a key out of sight ("1;...").
constexpr double LatimeCheieAscunsa = 2;

// A width as written in a widths list: a number, optionally followed by pt, cm or in.
double CitesteLatime(const QString &parte, bool &scrisa)
{
    // No sign and no decimal comma: "-5" or "1,5" does not match, so the column falls back to 72
    // points instead of being hidden.
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*(pt|cm|in)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(parte);
    scrisa = m.hasMatch();
    if (!scrisa) return LatimeImplicita;
    double v = m.captured(1).toDouble();
    const QString unit = m.captured(2).toLower();
    // An inch is 72 points and 2.54 cm, so "2cm" gives about 56.7 points.
    if (unit == QLatin1String("cm")) v *= 72.0 / 2.54;
    else if (unit == QLatin1String("in")) v *= 72.0;
    return v;
}

// Keys compare as numbers when both read as numbers, else as exact text.
bool ValoriEgale(const QVariant &a, const QVariant &b)
{
    // Null equals nothing, not even another Null, so looking up a Null key finds no row.
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull()) return false;
    const QString ta = a.toString().trimmed(), tb = b.toString().trimmed();
    bool okA = false, okB = false;
    const double da = ta.toDouble(&okA), db = tb.toDouble(&okB);
    // "07" equals 7 here. The trimming serves only the number test; as text, "A " and "A" stay
    // different.
    if (okA && okB) return da == db;
    return a.toString() == b.toString();
}

} // namespace

// The drop-down's table, made when the box first gets a row, its columns or widths
// (an empty box opens nothing): a box that is only typed in never builds it.
QTableView *ComboMulti::Vedere()
{
    if (m_vedere) return m_vedere;
    m_vedere = new QTableView(this);
    m_vedere->horizontalHeader()->hide();
    // Without this the style's own minimum would widen a key column of 1 point until it showed.
    m_vedere->horizontalHeader()->setMinimumSectionSize(0);
    m_vedere->verticalHeader()->hide();
    m_vedere->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_vedere->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vedere->setSelectionMode(QAbstractItemView::SingleSelection);
    m_vedere->setShowGrid(false);
    m_vedere->setWordWrap(false);
    m_vedere->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The widths come after this call because the header has columns only once the view shows the
    // model.
    setView(m_vedere);
    AplicaLatimi();
    return m_vedere;
}

ComboMulti::ComboMulti(QWidget *parent) : QComboBox(parent)
{
    m_model = new QStandardItemModel(0, 1, this);
    setModel(m_model);

    setMaxVisibleItems(12);

    SetStil(Stil::Combo);
    AplicaLatimi();

    connect(this, &QComboBox::editTextChanged, this, &ComboMulti::TextEditat);
    // Moving between two rows with the same text, say 2 and 5, leaves the edit text as it was, so
    // TextEditat hears nothing and row 5 is taken here.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_intern) return;
        if (m_stil == Stil::Lista) {
            if (i != m_listIndex) {
                m_listIndex = i;
                emit Change();
            }
            return;
        }
        // The text has followed already; make the chosen row the very row (names may repeat).
        if (i >= 0 && i != m_listIndex && TextRand(i).compare(Text(), Qt::CaseInsensitive) == 0) {
            m_listIndex = i;
            emit Change();
        }
    });
    // Also fires when the user picks the row already chosen: Click goes out then, without Change.
    // If currentIndexChanged has already taken the row, the comparison prevents a second Change.
    connect(this, &QComboBox::activated, this, [this](int i) {
        if (m_intern) return;
        if (m_stil == Stil::Combo) lineEdit()->home(false);
        if (i >= 0 && i != m_listIndex) {
            m_listIndex = i;
            emit Change();
        }
        emit Click();
    });
}

// The text is read before setEditable, which creates or removes the edit part. Going to Lista
// drops a typed text that belongs to no row. No signal is emitted.
void ComboMulti::SetStil(Stil stil)
{
    m_stil = stil;
    const QString text = Text();
    m_intern = true;
    if (stil == Stil::Combo) {
        setEditable(true);
        // Otherwise Enter would add the typed text to the list as a new row.
        setInsertPolicy(QComboBox::NoInsert);
        if (QCompleter *c = lineEdit()->completer()) {
            c->setCaseSensitivity(Qt::CaseInsensitive);
            c->setCompletionMode(QCompleter::InlineCompletion);
            c->setFilterMode(Qt::MatchStartsWith);
            // Tells the completer not to assume sorted rows, so the first match in list order
            // wins.
            c->setModelSorting(QCompleter::UnsortedModel);
            c->setCompletionColumn(m_textColumn - 1);
        }
        setCurrentIndex(m_listIndex);
        lineEdit()->setText(m_listIndex >= 0 ? TextRand(m_listIndex) : text);
    } else {
        setEditable(false);
        setCurrentIndex(m_listIndex);
    }
    m_intern = false;
}

void ComboMulti::SetColumnCount(int n)
{
    Vedere();
    m_model->setColumnCount(std::max(1, n));
    AplicaLatimi();
}

int ComboMulti::ColumnCount() const { return m_model->columnCount(); }

// With a row chosen, the edit part changes to that row's cell in the new column; with none, the
// typed text is put back. Change is not emitted in either case.
void ComboMulti::SetTextColumn(int col)
{
    m_textColumn = std::max(1, col);
    Vedere(); // before the box makes a plain list of its own for the column
    m_intern = true;
    const QString text = Text();
    setModelColumn(m_textColumn - 1);
    if (m_stil == Stil::Combo) {
        if (QCompleter *c = lineEdit()->completer()) c->setCompletionColumn(m_textColumn - 1);
        lineEdit()->setText(m_listIndex >= 0 ? TextRand(m_listIndex) : text);
    }
    m_intern = false;
}

// The chosen row stays and Value() simply reads another cell. A column past the last one makes
// Value() Null and every key search fail.
void ComboMulti::SetBoundColumn(int col) { m_boundColumn = std::max(1, col); }

void ComboMulti::SetColumnWidths(const QString &widths)
{
    Vedere();
    m_columnWidths = widths;
    AplicaLatimi();
}

void ComboMulti::SetListWidth(double puncte)
{
    m_listWidth = std::max(0.0, puncte);
    Vedere();
    AplicaLatimi();
}

// The cast to QAbstractItemView below is needed because QTableView makes sizeHintForColumn
// protected.
void ComboMulti::AplicaLatimi(bool dupaContinut)
{
    if (!m_vedere) return; // applied when the table is made
    const QStringList parti = m_columnWidths.split(QLatin1Char(';'));
    int total = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        bool scrisa = false;
        // "1;130;20;" splits into four parts, the last one empty, so a fourth column would get 72
        // points.
        const double w = c < parti.size() ? CitesteLatime(parti[c], scrisa) : LatimeImplicita;
        if (w <= 0) {
            m_vedere->setColumnHidden(c, true);
            continue;
        }
        m_vedere->setColumnHidden(c, false);
        int px = std::max(1, PuncteLaPixeli(w));
        // Opened, a shown column is as wide as its widest cell, so rows that begin
        // alike can be told apart; the hidden key stays out of sight.
        if (dupaContinut && w > LatimeCheieAscunsa) px = std::max(px, static_cast<QAbstractItemView *>(m_vedere)->sizeHintForColumn(c));
        m_vedere->setColumnWidth(c, px);
        total += px;
    }
    // Room for the vertical scroll bar is counted even when it is not shown, so it does not take
    // width from the columns when it appears.
    const int randuri = total + m_vedere->verticalScrollBar()->sizeHint().width() + 2 * m_vedere->frameWidth();
    int latime = m_listWidth > 0 ? PuncteLaPixeli(m_listWidth) : randuri;
    if (dupaContinut) latime = std::max(latime, randuri);
    m_vedere->setMinimumWidth(latime);
}

QString ComboMulti::TextRand(int row) const
{
    if (row < 0 || row >= m_model->rowCount()) return {};
    return m_model->index(row, m_textColumn - 1).data(Qt::DisplayRole).toString();
}

// The old row and text are kept for the comparison at the end: clearing a box that is already
// empty emits nothing.
void ComboMulti::Clear()
{
    const int vechi = m_listIndex;
    const QString textVechi = Text();
    m_intern = true;
    m_model->removeRows(0, m_model->rowCount());
    setCurrentIndex(-1);
    if (m_stil == Stil::Combo) lineEdit()->clear();
    m_intern = false;
    m_listIndex = -1;
    if (vechi != -1 || !textVechi.isEmpty()) emit Change();
}

int ComboMulti::AddItem(const QVariant &col0, int index)
{
    Vedere();
    const int n = m_model->rowCount();
    // In a list of three rows, index -1 or 9 both append at row 3.
    const int r = index < 0 || index > n ? n : index;
    const QString text = Text();
    m_intern = true;
    m_model->insertRow(r);
    // A row inserted at or above the chosen one pushes it down: with row 2 chosen, inserting at 1
    // or 2 makes it 3. It is the same row, so no Change.
    if (r <= m_listIndex) ++m_listIndex;
    // The box may choose a first row by itself; nothing is chosen unless asked.
    if (currentIndex() != m_listIndex) {
        setCurrentIndex(m_listIndex);
        if (m_stil == Stil::Combo) lineEdit()->setText(text);
    }
    m_intern = false;
    // Called after m_intern is lowered, since SetList raises and lowers the flag itself.
    SetList(r, 0, col0);
    return r;
}

// Removing the chosen row leaves none chosen, yet in Combo style its text stays in the edit part.
// Removing a row above it only shifts the index, without Change.
void ComboMulti::RemoveItem(int row)
{
    if (row < 0 || row >= m_model->rowCount()) return;
    const int vechi = m_listIndex;
    const QString text = Text();
    m_intern = true;
    m_model->removeRow(row);
    if (row == m_listIndex) m_listIndex = -1;
    else if (row < m_listIndex) --m_listIndex;
    if (currentIndex() != m_listIndex) setCurrentIndex(m_listIndex);
    if (m_stil == Stil::Combo) lineEdit()->setText(text);
    m_intern = false;
    if (vechi == row) emit Change();
}

int ComboMulti::ListCount() const { return m_model->rowCount(); }

QVariant ComboMulti::List(int row, int col) const
{
    if (row < 0 || row >= m_model->rowCount() || col < 0 || col >= m_model->columnCount()) return {};
    return m_model->index(row, col).data(RolValoare);
}

// Replacing a cell of the chosen row can change Value() or Column() without any signal.
void ComboMulti::SetList(int row, int col, const QVariant &value)
{
    if (row < 0 || row >= m_model->rowCount() || col < 0 || col >= m_model->columnCount()) return;
    const QString text = Text();
    m_intern = true;
    auto *item = new QStandardItem(value.isNull() ? QString() : value.toString());
    item->setData(value, RolValoare);
    item->setEditable(false);
    // The model takes ownership of the item and deletes the one it replaces.
    m_model->setItem(row, col, item);
    // The edit part keeps what it shows until a row is chosen again.
    if (m_stil == Stil::Combo && lineEdit()->text() != text) lineEdit()->setText(text);
    m_intern = false;
}

QVariant ComboMulti::Column(int col) const { return m_listIndex >= 0 ? List(m_listIndex, col) : QVariant(); }

// A row out of range means none, which also empties the edit part. Choosing the same row again can
// still emit Change: if "popa" was typed over row "Popa", the row's own spelling returns, but
// Click is not emitted.
void ComboMulti::Alege(int row, bool dinCod)
{
    if (row < -1 || row >= m_model->rowCount()) row = -1;
    const int vechi = m_listIndex;
    const QString textVechi = Text();
    m_intern = true;
    setCurrentIndex(row);
    if (m_stil == Stil::Combo) {
        lineEdit()->setText(row >= 0 ? TextRand(row) : QString());
        // Shown from its start; not under the cursor of someone typing in the box.
        if (!lineEdit()->hasFocus()) lineEdit()->home(false);
    }
    m_intern = false;
    m_listIndex = row;
    if (vechi != row || textVechi != Text()) emit Change();
    if (dinCod && row >= 0 && vechi != row) emit Click();
}

void ComboMulti::SetListIndex(int row) { Alege(row, true); }

QVariant ComboMulti::Value() const { return Column(m_boundColumn - 1); }

int ComboMulti::RandCuValoare(const QVariant &key) const
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (ValoriEgale(List(r, m_boundColumn - 1), key)) return r;
    return -1;
}

// An unknown key clears both the choice and the text, whereas SetText in Combo style keeps a text
// that no row has.
void ComboMulti::SetValue(const QVariant &key) { Alege(RandCuValoare(key), true); }

QString ComboMulti::Text() const { return currentText(); }

// An empty text is searched like any other and matches a row whose shown cell is empty.
int ComboMulti::RandCuText(const QString &text) const
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (TextRand(r).compare(text, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

void ComboMulti::SetText(const QString &text)
{
    if (m_stil == Stil::Lista) {
        Alege(RandCuText(text), true);
        return;
    }
    const int vechi = m_listIndex;
    const QString textVechi = Text();
    const int r = RandCuText(text);
    m_intern = true;
    setCurrentIndex(r);
    // Must follow setCurrentIndex, which writes the row's own spelling: "POPA" stays as given even
    // when it chooses the row "Popa".
    lineEdit()->setText(text);
    if (!lineEdit()->hasFocus()) lineEdit()->home(false);
    m_intern = false;
    m_listIndex = r;
    if (vechi != r || textVechi != text) emit Change();
    if (r >= 0 && vechi != r) emit Click();
}

void ComboMulti::TextEditat(const QString &text)
{
    if (m_intern || m_stil != Stil::Combo) return;
    const int cur = currentIndex();
    // The current row is tried first so that a repeated name does not jump to its first
    // occurrence: with "Popa" in rows 2 and 5, picking 5 keeps 5.
    m_listIndex = cur >= 0 && TextRand(cur) == text ? cur : RandCuText(text);
    emit Change();
}

// The signals go out before the base class handles the key, so their handlers still see the text
// from before it.
void ComboMulti::keyPressEvent(QKeyEvent *e)
{
    emit KeyDown(e->key());
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) emit EnterApasat();
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && currentIndex() != m_listIndex) {
        // Arrow keys move from the chosen row, not from a row the box remembers.
        const QString text = Text();
        m_intern = true;
        // After a text that matches no row, the base class may still stand on row 4 and Down would
        // go to 5. Set back to -1, it starts from the top of the list.
        setCurrentIndex(m_listIndex);
        if (m_stil == Stil::Combo) lineEdit()->setText(text);
        m_intern = false;
    }
    QComboBox::keyPressEvent(e);
}

void ComboMulti::showPopup()
{
    // The list must open on the chosen row, and the typed text must survive the index change.
    if (currentIndex() != m_listIndex) {
        const QString text = Text();
        m_intern = true;
        setCurrentIndex(m_listIndex);
        if (m_stil == Stil::Combo) lineEdit()->setText(text);
        m_intern = false;
    }
    // An empty box opens nothing: its table waits for its first row.
    if (count() > 0) Vedere();
    // Measured at each opening, since cells may have changed since the last one. It does nothing
    // without a table, hence its place after Vedere().
    AplicaLatimi(true);
    QComboBox::showPopup();
}
