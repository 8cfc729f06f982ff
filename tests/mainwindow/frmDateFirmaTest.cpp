// The company data editor: labels and lengths from the table, saving only what
// changed, Reset, and the main window's caption after a save.
#include "MdiComun.h"

#include "foundation/FereastraPrincipala.h"
#include "mainwindow/frmDateFirma.h"
#include "platform/ComportamentDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test gets its own `principala`. It stands in for the main window, and a test reads the
// caption an edit left behind in `principala.TitluCurent`, which is empty until something sets it.
class EditorDateFirma : public MdiFixture {
protected:
    FereastraPrincipalaSimpla principala;

    // Opens the editor, runs `f` on it, then presses the button named.
    void Editeaza(const std::function<void(frmDateFirma &)> &f, const char *buton = "cmdOK")
    {
        // The editor is built here, before it is shown, so any row a test needs must be in
        // DateFirma before `Editeaza` is called.
        frmDateFirma e;
        // The action runs inside `ArataModal` below. Capturing `e` and `f` by reference therefore
        // works, as both outlive that call.
        d.ActiuniModale.push_back([&](QDialog &) {
            f(e);
            // `buton` has to be the object name of a button in the dialog, because `findChild`
            // returns null for any other name.
            e.findChild<QPushButton *>(QString::fromLatin1(buton))->click();
        });
        Dlg().ArataModal(e);
    }
    int Randuri() { return int(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM DateFirma")))); }
    // The column name is pasted into the SQL, since an identifier cannot be a bound parameter.
    // With no WHERE or ORDER BY the result is only definite while the table holds one row.
    QVariant Valoare(const QString &col) { return t.bd().Scalar(QStringLiteral("SELECT %1 FROM DateFirma").arg(col)); }
};

} // namespace

TEST_F(EditorDateFirma, LabelsAndLengthsComeFromTheTable)
{
    frmDateFirma e;
    const QStringList coloane = t.bd().Columns(QStringLiteral("DateFirma"));
    // The loop below indexes `coloane` from 0 to 13, so a shorter list has to stop the test here.
    ASSERT_GE(coloane.size(), 14);
    // Label i shows the name of column i, so box numbers in these tests are column positions in
    // the table.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(e.lbl[size_t(i)]->text(), coloane[i]);
    EXPECT_EQ(e.txtText[0]->maxLength(), 50);  // Denumire
    EXPECT_EQ(e.txtText[2]->maxLength(), 15);  // CodFiscal
    EXPECT_EQ(e.txtText[11]->maxLength(), 10); // nr
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Introduceti datele firmei"));
    EXPECT_EQ(e.cmdOK->text(), QStringLiteral("&OK <ALT-O>"));
    EXPECT_FALSE(e.cmdOK->isDefault());
    // Focus colouring and selection, but Enter does not move to the next box.
    EXPECT_TRUE(ComportamentDialog::Activ(e.txtText[0]));
    EXPECT_EQ(frmDateFirma::LungimeColoana(t.bd(), QStringLiteral("DateFirma"), QStringLiteral("CodPostal")), 10);
    // A column that does not exist gives length 0 rather than an error.
    EXPECT_EQ(frmDateFirma::LungimeColoana(t.bd(), QStringLiteral("DateFirma"), QStringLiteral("Nimic")), 0);
}

TEST_F(EditorDateFirma, EmptyTableAndNothingTypedAddsNoRow)
{
    // OK is still pressed, so this covers a save with no change at all.
    Editeaza([](frmDateFirma &) {});
    EXPECT_EQ(Randuri(), 0);
    EXPECT_TRUE(d.Mesaje.empty());
    EXPECT_EQ(principala.TitluCurent, QString());
}

TEST_F(EditorDateFirma, SavesAndReloadsEveryField)
{
    Editeaza([](frmDateFirma &e) {
        for (int i = 0; i < 14; ++i) e.txtText[size_t(i)]->setText(QStringLiteral("v%1").arg(i));
    });
    EXPECT_EQ(Randuri(), 1);
    EXPECT_EQ(principala.TitluCurent, QStringLiteral("v0"));
    // A second editor reads the values from the table again, which proves they were stored and not
    // just left in the boxes.
    frmDateFirma a;
    for (int i = 0; i < 14; ++i) EXPECT_EQ(a.txtText[size_t(i)]->text(), QStringLiteral("v%1").arg(i));

    // Edit again: one box changed, one changed and changed back, one only in case.
    Editeaza([](frmDateFirma &e) {
        e.txtText[0]->setText(QStringLiteral("Presa SA"));
        e.txtText[1]->setText(QStringLiteral("alt"));
        e.txtText[1]->setText(QStringLiteral("v1"));
        // The change from "v2" to "V2" is in case only and must still count as a change.
        e.txtText[2]->setText(QStringLiteral("V2"));
        e.txtText[3]->clear();
    });
    // Still one row: the second save updated the row that the first one inserted.
    EXPECT_EQ(Randuri(), 1);
    EXPECT_EQ(Valoare(QStringLiteral("Denumire")).toString(), QStringLiteral("Presa SA"));
    EXPECT_EQ(Valoare(QStringLiteral("CodFiscal")).toString(), QStringLiteral("V2"));
    // An emptied box writes an empty text, not Null.
    EXPECT_FALSE(Valoare(QStringLiteral("Capital")).isNull());
    EXPECT_EQ(Valoare(QStringLiteral("Capital")).toString(), QString());
    EXPECT_EQ(principala.TitluCurent, QStringLiteral("Presa SA"));
}

TEST_F(EditorDateFirma, OnlyChangedBoxesAreWrittenAndNullsStayNull)
{
    t.bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire, Oras) VALUES ('Firma', 'Iasi')"));
    // The first row only is shown and edited.
    t.bd().Execute(QStringLiteral("INSERT INTO DateFirma (Denumire) VALUES ('A doua')"));
    Editeaza([](frmDateFirma &e) {
        EXPECT_EQ(e.txtText[0]->text(), QStringLiteral("Firma"));
        // The column of box 1 is Null in this row and shows as empty text. The test then leaves it
        // alone.
        EXPECT_EQ(e.txtText[1]->text(), QString());
        e.txtText[9]->setText(QStringLiteral("Cluj"));
    });
    Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT * FROM DateFirma"));
    EXPECT_EQ(rs.Text(QStringLiteral("Oras")), QStringLiteral("Cluj"));
    EXPECT_TRUE(rs.IsNull(QStringLiteral("J")));
    // The second row must still have no Oras, which shows that the update reached the first row
    // alone.
    rs.MoveNext();
    EXPECT_TRUE(rs.IsNull(QStringLiteral("Oras")));
    EXPECT_EQ(principala.TitluCurent, QStringLiteral("Firma"));
}

TEST_F(EditorDateFirma, ResetAndCancel)
{
    Firma(QStringLiteral("Initial"));
    Editeaza([](frmDateFirma &e) {
        e.txtText[0]->setText(QStringLiteral("unu"));
        // Two changes in a row make sure Reset goes back to the loaded "Initial" and not to the
        // previous text "unu".
        e.txtText[0]->setText(QStringLiteral("doi"));
        e.txtText[5]->setText(QStringLiteral("Banca"));
        e.cmdReset->click();
        EXPECT_EQ(e.txtText[0]->text(), QStringLiteral("Initial"));
        EXPECT_EQ(e.txtText[5]->text(), QString());
    });
    EXPECT_EQ(principala.TitluCurent, QString()); // nothing written, the caption untouched
    Editeaza([](frmDateFirma &e) { e.txtText[0]->setText(QStringLiteral("Renuntat")); }, "cmdCancel");
    EXPECT_EQ(Valoare(QStringLiteral("Denumire")).toString(), QStringLiteral("Initial"));
}

TEST_F(EditorDateFirma, ANewRowWithoutANameKeepsTheCaption)
{
    // A caption set beforehand tells "left alone" apart from "set to an empty name".
    principala.TitluCurent = QStringLiteral("Zarn -");
    Editeaza([](frmDateFirma &e) { e.txtText[9]->setText(QStringLiteral("Iasi")); });
    EXPECT_EQ(Randuri(), 1);
    EXPECT_EQ(principala.TitluCurent, QStringLiteral("Zarn -"));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(EditorDateFirma, ATableWithFewerColumnsFailsAtTheFirstMissingPosition)
{
    t.bd().Execute(QStringLiteral("DROP TABLE DateFirma"));
    t.bd().Execute(QStringLiteral("CREATE TABLE DateFirma (Denumire TEXT(30), Oras TEXT)"));
    frmDateFirma e;
    // The constructor reports the failure in a message box and still completes, so the editor can
    // be inspected and used below.
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("AfisDate"));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::OK | Mesaj::Critical);
    EXPECT_TRUE(d.Mesaje[0].Text.startsWith(QStringLiteral("3265 "))) << d.Mesaje[0].Text.toStdString();
    EXPECT_EQ(e.lbl[0]->text(), QStringLiteral("Denumire"));
    EXPECT_EQ(e.txtText[0]->maxLength(), 30);
    // Positions 0 and 1 were filled before the failure. Position 2 is the first without a column
    // and keeps its initial label text.
    EXPECT_EQ(e.lbl[2]->text(), QStringLiteral("Label1"));

    // A name typed is still saved into the columns that exist.
    d.ActiuniModale.push_back([&](QDialog &) {
        e.txtText[0]->setText(QStringLiteral("Mica"));
        e.cmdOK->click();
    });
    // `Editeaza` would build a second editor, so the one already checked is shown directly.
    Dlg().ArataModal(e);
    EXPECT_EQ(VarText(t.bd().Scalar(QStringLiteral("SELECT Denumire FROM DateFirma"))), QStringLiteral("Mica"));
    EXPECT_EQ(principala.TitluCurent, QStringLiteral("Mica"));
}
