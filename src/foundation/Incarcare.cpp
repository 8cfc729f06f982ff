/*
 * Fills a combo box or a list view with the rows of a recordset. Both IncarcaCombo overloads work
 * out the widths and the number of visible columns and share UmpleCombo, while IncarcaLista has
 * its own loop. Either loop moves the recordset forward to its end, so the caller must reposition
 * it before using it for a second fill.
 */
#include "foundation/Incarcare.h"

#include "platform/ComboMulti.h"
#include "platform/Dialoguri.h"
#include "platform/ListView.h"

#include <QWidget>

namespace {

void Activeaza(QWidget *control1, QWidget *control2, bool activ)
{
    if (control1) control1->setEnabled(activ);
    if (control2) control2->setEnabled(activ);
}

// A recordset that reports only Eof does not count as empty: the controls are enabled and the
// target is cleared, but no row is added.
bool EsteGol(const Recordset &rs) { return rs.Bof() && rs.Eof(); }

void UmpleCombo(Recordset &rs, ComboMulti &cbo, int vizibile, const QString &latimi, QWidget *control1,
                QWidget *control2)
{
    try {
        if (EsteGol(rs)) {
            Activeaza(control1, control2, false);
            return;
        }
        Activeaza(control1, control2, true);
        // The extra column holds the key. Text columns are counted from 1, so 2 is the first
        // visible one, which SetList below addresses as 1.
        cbo.SetColumnCount(vizibile + 1);
        cbo.SetTextColumn(2);
        cbo.SetColumnWidths(latimi);
        cbo.Clear();
        while (!rs.Eof()) {
            const int r = cbo.AddItem(rs.Field(0));
            for (int j = 1; j <= vizibile; ++j) cbo.SetList(r, j, rs.Field(j));
            rs.MoveNext();
        }
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Exceptie in Subrutina: IncarcaCombo ") + e.Text());
    }
}

} // namespace

QString LatimiCombo(int latime) { return QStringLiteral("1;") + QString::number(latime); }

QString LatimiCombo(const std::vector<int> &latimi)
{
    QString s = QStringLiteral("1;");
    // {30, 50} gives "1;30;50;", with a closing semicolon that the single-width form does not
    // have.
    for (int w : latimi) s += QString::number(w) + QLatin1Char(';');
    return s;
}

void IncarcaCombo(Recordset &rs, ComboMulti &cbo, int latime, QWidget *control1, QWidget *control2)
{
    UmpleCombo(rs, cbo, 1, LatimiCombo(latime), control1, control2);
}

void IncarcaCombo(Recordset &rs, ComboMulti &cbo, const std::vector<int> &latimi, QWidget *control1,
                  QWidget *control2)
{
    // The number of widths decides how many fields are read, so n widths need fields 0 to n in the
    // recordset.
    UmpleCombo(rs, cbo, int(latimi.size()), LatimiCombo(latimi), control1, control2);
}

void IncarcaLista(Recordset &rs, ListView &lista, QWidget *control1, QWidget *control2)
{
    try {
        // Cleared before the test for rows, so an empty recordset empties the list, whereas a
        // combo keeps its old rows.
        lista.Clear();
        if (EsteGol(rs)) {
            Activeaza(control1, control2, false);
            return;
        }
        Activeaza(control1, control2, true);
        // The rows go to the list in one piece; a failed read keeps those read before it.
        RanduriLista randuri(lista);
        while (!rs.Eof()) {
            randuri.Add(VarText(rs.Field(0)));
            for (int i = 1; i < rs.FieldCount(); ++i) randuri.SetSubItem(i, VarText(rs.Field(i)));
            rs.MoveNext();
        }
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}
