#pragma once
// The multi-column combo box: a list of rows with several columns, addressed by row
// and column, of which one column shows in the edit part (TextColumn) and one gives
// the box its value (BoundColumn, the first by default). The program keeps a row's key
// in the first column, made practically invisible by a width of 1 point.
//
// Column numbers of TextColumn and BoundColumn count from 1; rows and the columns of
// List() count from 0. Widths are in points, as "1;130;20;" (an empty or missing
// width gives the column 72 points; 0 hides it). When the list opens, every shown
// column is at least as wide as its widest cell and the list at least as wide as its
// columns (a column of 2 points or less, the key, keeps its width); the closed box
// keeps its own width.
//
// Typing in the box completes the text to the first row, in list order, whose shown
// text begins with what was typed (letter case ignored); a text that equals a row's
// shown text (letter case ignored) chooses that row, any other text chooses none. A
// text chosen from the list or set by code shows from its start in a box narrower
// than it (a long supplier's name reads from its first letters).
#include <QComboBox>
#include <QVariant>

class QStandardItemModel;
class QTableView;

class ComboMulti : public QComboBox {
    Q_OBJECT
public:
    enum class Stil { Combo, Lista }; // Lista: choose only, no typing

    explicit ComboMulti(QWidget *parent = nullptr);

    void SetStil(Stil stil);
    Stil GetStil() const { return m_stil; }

    void SetColumnCount(int n);
    int ColumnCount() const;
    void SetTextColumn(int col);   // from 1
    int TextColumn() const { return m_textColumn; }
    void SetBoundColumn(int col);  // from 1
    int BoundColumn() const { return m_boundColumn; }
    // Widths in points, each followed by ';' (the last ';' may be left out).
    void SetColumnWidths(const QString &widths);
    QString ColumnWidths() const { return m_columnWidths; }
    // Width of the drop-down list in points; 0 = as wide as its columns (the open list
    // is never narrower than its rows).
    void SetListWidth(double puncte);
    double ListWidth() const { return m_listWidth; }

    // Removes every row; no row is chosen and the box is emptied.
    void Clear();
    // Adds a row whose column 0 holds `col0`, at `index` or at the end; returns its row.
    int AddItem(const QVariant &col0 = {}, int index = -1);
    void RemoveItem(int row);
    int ListCount() const;
    // The value of a cell (Null when never set or out of range).
    QVariant List(int row, int col) const;
    void SetList(int row, int col, const QVariant &value);
    // Column `col` (from 0) of the chosen row; Null when no row is chosen.
    QVariant Column(int col) const;

    // The chosen row, -1 when none.
    int ListIndex() const { return m_listIndex; }
    void SetListIndex(int row);
    // The bound column of the chosen row (the key); Null when no row is chosen.
    QVariant Value() const;
    // Chooses the first row whose bound column equals `key` (numbers compare as
    // numbers, other values as exact text); none when no row has it or `key` is Null.
    void SetValue(const QVariant &key);
    // The text in the edit part (in Lista style the chosen row's shown text).
    QString Text() const;
    void SetText(const QString &text);
    // The first row whose shown text equals `text`, letter case ignored; -1 when none.
    int RandCuText(const QString &text) const;
    int RandCuValoare(const QVariant &key) const;

signals:
    void Change();        // the text or the chosen row changed, by the user or by code
    void Click();         // a row chosen from the list (mouse or arrow keys) or by code
    void EnterApasat();   // Enter in the box (the key goes on to the window)
    void KeyDown(int key);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showPopup() override;

private:
    // The declared widths; `dupaContinut` (when the list opens) widens every shown
    // column to its widest cell and the list to its columns.
    void AplicaLatimi(bool dupaContinut = false);
    void Alege(int row, bool dinCod);
    void TextEditat(const QString &text);
    QString TextRand(int row) const;
    QTableView *Vedere();

    QStandardItemModel *m_model = nullptr;
    QTableView *m_vedere = nullptr;
    Stil m_stil = Stil::Combo;
    int m_textColumn = 1;
    int m_boundColumn = 1;
    QString m_columnWidths;
    double m_listWidth = 0;
    int m_listIndex = -1;
    bool m_intern = false;
};
