// Filling multi-column combos and list views from recordsets.
#include "foundation/Incarcare.h"
#include "platform/ComboMulti.h"
#include "platform/ListView.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Each test gets its own database with three suppliers. Their keys 3, 4 and 6 differ from their
// row positions 0, 1 and 2, so a mix-up of key and index shows, and the second has a null Cod to
// test how null is carried over.
class Incarcare : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &bd = t.bd();
        bd.Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire, Cod) VALUES (?, ?, ?)"),
                   {3, QStringLiteral("Alfa Press"), QStringLiteral("AP")});
        bd.Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire, Cod) VALUES (?, ?, ?)"),
                   {4, QStringLiteral("Beta Media"), QVariant()});
        bd.Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire, Cod) VALUES (?, ?, ?)"),
                   {6, QStringLiteral("Gama"), QStringLiteral("G")});
    }
    // The order by key fixes the row positions that the tests index by. The column list can be
    // narrowed to provoke a missing field.
    Recordset Furnizori(const QString &coloane = QStringLiteral("FurnizorID, Denumire, Cod"))
    {
        return t.bd().OpenRecordset(QStringLiteral("SELECT ") + coloane
                                    + QStringLiteral(" FROM Furnizori WHERE FurnizorID > 0 ORDER BY FurnizorID"));
    }
    // The highest key inserted is 6, so this opens with no rows.
    Recordset Gol() { return t.bd().OpenRecordset(QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori WHERE FurnizorID > 99")); }

    BazaTest t;
    DialoguriScriptate d;
    QPushButton cmdEdit, cmdRemove;
};

} // namespace

TEST_F(Incarcare, ComboWithTwoWidthsShowsTheNameAndTakesTheKey)
{
    ComboMulti cbo;
    cmdEdit.setEnabled(false);
    Recordset rs = Furnizori();
    // The widths cover the fields after the key. The key's own column is put in front with width
    // 1, so {130, 20} makes three columns and the text "1;130;20;".
    IncarcaCombo(rs, cbo, {130, 20}, &cmdEdit, &cmdRemove);

    EXPECT_EQ(cbo.ColumnCount(), 3);
    // TextColumn counts from 1, so 2 is Denumire, while List(row, column) counts both from 0 and
    // finds the same field at column 1.
    EXPECT_EQ(cbo.TextColumn(), 2);
    EXPECT_EQ(cbo.ColumnWidths(), QStringLiteral("1;130;20;"));
    ASSERT_EQ(cbo.ListCount(), 3);
    EXPECT_EQ(cbo.List(1, 0).toLongLong(), 4);
    EXPECT_EQ(cbo.List(1, 1).toString(), QStringLiteral("Beta Media"));
    // A combo keeps null as null; the list view turns it into an empty text.
    EXPECT_TRUE(cbo.List(1, 2).isNull());
    EXPECT_EQ(cbo.List(2, 2).toString(), QStringLiteral("G"));
    EXPECT_EQ(cbo.ListIndex(), -1); // no row chosen by the fill
    EXPECT_TRUE(cmdEdit.isEnabled());
    EXPECT_TRUE(cmdRemove.isEnabled());
    // The fill reads to the end but does not close the recordset, which stays the caller's to
    // close or rewind.
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_TRUE(rs.Eof());

    cbo.SetListIndex(2);
    EXPECT_EQ(cbo.Text(), QStringLiteral("Gama"));
    EXPECT_EQ(cbo.Value().toLongLong(), 6);
    // SetValue looks the row up by its key: 3 is the supplier at index 0, not the row at index 3.
    cbo.SetValue(3);
    EXPECT_EQ(cbo.Text(), QStringLiteral("Alfa Press"));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(Incarcare, ComboWidthsAsOneNumberOrAsAList)
{
    // The flag picks the overload: one plain number, or a list that may also hold a single width.
    // The two differ only in the semicolon at the end, "1;30" against "1;30;".
    struct Caz { std::vector<int> latimi; bool unNumar; QString asteptat; int coloane; };
    const Caz cazuri[] = {
        {{30}, true, QStringLiteral("1;30"), 2},
        {{30}, false, QStringLiteral("1;30;"), 2},
        {{70, 23, 38}, false, QStringLiteral("1;70;23;38;"), 4},
    };
    for (const Caz &c : cazuri) {
        ComboMulti cbo;
        // Four fields are read in every case, but the number of widths plus one for the key
        // decides the columns: one width gives 2 and three give 4. Fields beyond that are left
        // unused.
        Recordset rs = t.bd().OpenRecordset(
            QStringLiteral("SELECT FurnizorID, Denumire, Cod, ComisionGen FROM Furnizori WHERE FurnizorID > 0"));
        if (c.unNumar) IncarcaCombo(rs, cbo, c.latimi[0]);
        else IncarcaCombo(rs, cbo, c.latimi);
        EXPECT_EQ(cbo.ColumnWidths(), c.asteptat);
        EXPECT_EQ(cbo.ColumnCount(), c.coloane) << c.asteptat.toStdString();
        EXPECT_EQ(cbo.ListCount(), 3);
    }
    EXPECT_EQ(LatimiCombo(std::vector<int>{130, 20}), QStringLiteral("1;130;20;"));
    EXPECT_EQ(LatimiCombo(30), QStringLiteral("1;30"));
}

TEST_F(Incarcare, ComboFromAnEmptyRecordsetKeepsItsItemsAndDisablesTheCompanions)
{
    ComboMulti cbo;
    Recordset rs = Furnizori();
    IncarcaCombo(rs, cbo, {130, 20}, &cmdEdit, &cmdRemove);
    cbo.SetValue(4);

    Recordset gol = Gol();
    // With no rows the combo is not touched at all: items, columns and the chosen key 4 stay from
    // the first fill, and only the companion buttons passed in are disabled. A null companion is
    // allowed.
    IncarcaCombo(gol, cbo, 30, &cmdEdit, nullptr);
    EXPECT_FALSE(cmdEdit.isEnabled());
    EXPECT_TRUE(cmdRemove.isEnabled()); // not given this time
    EXPECT_EQ(cbo.ListCount(), 3);
    EXPECT_EQ(cbo.ColumnCount(), 3);
    EXPECT_EQ(cbo.ColumnWidths(), QStringLiteral("1;130;20;"));
    EXPECT_EQ(cbo.Value().toLongLong(), 4);
    EXPECT_TRUE(gol.IsOpen());
}

TEST_F(Incarcare, ComboFillsFromTheCurrentRow)
{
    ComboMulti cbo;
    // An old item that the fill has to remove, or the count below would be 3.
    cbo.AddItem(99);
    Recordset rs = Furnizori();
    // The fill does not rewind. Starting on the second row it takes keys 4 and 6 and leaves out 3.
    rs.MoveNext();
    IncarcaCombo(rs, cbo, 30);
    ASSERT_EQ(cbo.ListCount(), 2);
    EXPECT_EQ(cbo.List(0, 0).toLongLong(), 4);
    EXPECT_EQ(cbo.List(1, 1).toString(), QStringLiteral("Gama"));

    // Walked to its end already: the list is emptied and nothing added, the
    // companions enabled (the recordset is not empty, only past its last row).
    cmdEdit.setEnabled(false);
    IncarcaCombo(rs, cbo, 30, &cmdEdit);
    EXPECT_EQ(cbo.ListCount(), 0);
    EXPECT_TRUE(cmdEdit.isEnabled());
}

TEST_F(Incarcare, ComboErrorIsReportedAndKeepsWhatWasFilled)
{
    ComboMulti cbo;
    // Two widths and the key ask for three fields where the recordset has two. On the first row
    // the key and the name go in, then the third field raises the error, so one partly filled row
    // remains.
    Recordset rs = Furnizori(QStringLiteral("FurnizorID, Denumire")); // two widths, one field to show
    IncarcaCombo(rs, cbo, {130, 20}, &cmdEdit);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text,
              QStringLiteral("Exceptie in Subrutina: IncarcaCombo %1 Item not found in this collection.").arg(ErrBd::ItemNotFound));
    EXPECT_EQ(d.Mesaje[0].Butoane, int(Mesaj::OK));
    ASSERT_EQ(cbo.ListCount(), 1);
    EXPECT_EQ(cbo.List(0, 1).toString(), QStringLiteral("Alfa Press"));
    EXPECT_FALSE(rs.Eof()); // stopped on the row that failed
}

TEST_F(Incarcare, ListTakesTheKeyAsTextAndNullAsEmpty)
{
    ListView lvw;
    lvw.AddColumn(QStringLiteral("ID"), 0);
    lvw.AddColumn(QStringLiteral("Denumire"), 2000);
    lvw.AddColumn(QStringLiteral("Cod"), 800);
    // The old row must be gone after the fill, which replaces the rows and keeps the columns.
    lvw.Add(QStringLiteral("vechi"));
    cmdEdit.setEnabled(false);
    Recordset rs = Furnizori();
    IncarcaLista(rs, lvw, &cmdEdit, &cmdRemove);

    ASSERT_EQ(lvw.Count(), 3);
    EXPECT_EQ(lvw.Item(0).Text(), QStringLiteral("3"));
    EXPECT_EQ(lvw.Item(0).SubItem(2), QStringLiteral("AP"));
    EXPECT_EQ(lvw.Item(1).SubItem(1), QStringLiteral("Beta Media"));
    EXPECT_EQ(lvw.Item(1).SubItem(2), QString());
    EXPECT_TRUE(cmdEdit.isEnabled());
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(d.Mesaje.empty());

    // A list sorted by a header click stays sorted through the fill.
    lvw.SortBy(2);
    // The first fill left the recordset past its last row, and without this move the second would
    // add nothing.
    rs.MoveFirst();
    IncarcaLista(rs, lvw);
    // Sorted by Cod, the empty text of key 4 comes first, then "AP" and "G", unlike the key order
    // of the query.
    EXPECT_EQ(lvw.Item(0).SubItem(2), QString());
    EXPECT_EQ(lvw.Item(1).SubItem(2), QStringLiteral("AP"));
    EXPECT_EQ(lvw.Item(2).SubItem(2), QStringLiteral("G"));
}

TEST_F(Incarcare, ListFromAnEmptyRecordsetIsEmptiedAndDisablesTheCompanions)
{
    ListView lvw;
    lvw.AddColumn(QStringLiteral("ID"), 0);
    lvw.AddColumn(QStringLiteral("Denumire"), 2000);
    Recordset rs = Furnizori();
    IncarcaLista(rs, lvw, &cmdEdit, &cmdRemove);
    ASSERT_EQ(lvw.Count(), 3);

    Recordset gol = Gol();
    // Unlike the combo, which keeps its items, a list view is emptied by a recordset without rows.
    // Its columns remain.
    IncarcaLista(gol, lvw, &cmdEdit, &cmdRemove);
    EXPECT_EQ(lvw.Count(), 0);
    EXPECT_FALSE(cmdEdit.isEnabled());
    EXPECT_FALSE(cmdRemove.isEnabled());
    EXPECT_EQ(lvw.ColumnCount(), 2);
}

TEST_F(Incarcare, ListErrorIsReportedAndKeepsWhatWasFilled)
{
    ListView lvw;
    lvw.AddColumn(QStringLiteral("ID"), 0);
    lvw.AddColumn(QStringLiteral("Denumire"), 2000);
    Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM Furnizori WHERE FurnizorID > 0 ORDER BY FurnizorID"));
    lvw.Add(QStringLiteral("vechi"));
    // Moves to the second row, so that the fill begins on the deleted one and fails at its first
    // read, before any row is added.
    rs.MoveNext();
    rs.Delete(); // the current row is deleted and stays current until the next move
    IncarcaLista(rs, lvw, &cmdEdit);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    // The list view's message is just the number and the description, without the subroutine name
    // that the combo's message carries.
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("%1 Record is deleted.").arg(ErrBd::RecordDeleted));
    EXPECT_EQ(lvw.Count(), 0); // emptied before the first row failed
    EXPECT_TRUE(cmdEdit.isEnabled());
}
