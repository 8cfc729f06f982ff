#pragma once
// Filling a multi-column combo box or a list view from a recordset.
//
// IncarcaCombo: the key (field 0) goes into a first column 1 point wide, the fields
// 1..n into one visible column each, n being the number of widths given; the box
// shows the first visible column and its value is the key. The recordset is walked
// from its current row to its end and left there, open. An empty recordset disables
// the companion controls and leaves the box as it was; otherwise they are enabled.
//
// IncarcaLista: always empties the list; one item per row from the current one, the
// item's text field 0 and sub-item i field i as text (Null as empty text). An empty
// recordset disables the companion controls; otherwise they are enabled.
//
// Companion controls may be absent (nullptr). Errors while filling are reported in a
// message box; what was filled so far stays.
#include "foundation/BazaDate.h"

#include <vector>

class ComboMulti;
class ListView;
class QWidget;

// One width: one visible column, widths list "1;<width>".
void IncarcaCombo(Recordset &rs, ComboMulti &cbo, int latime, QWidget *control1 = nullptr,
                  QWidget *control2 = nullptr);
// A list of widths: one visible column per width, widths list "1;<w0>;<w1>;...;"
// (a list of one width is written std::vector<int>{30}: a bare {30} means one width).
void IncarcaCombo(Recordset &rs, ComboMulti &cbo, const std::vector<int> &latimi, QWidget *control1 = nullptr,
                  QWidget *control2 = nullptr);

void IncarcaLista(Recordset &rs, ListView &lista, QWidget *control1 = nullptr, QWidget *control2 = nullptr);

// The widths setting IncarcaCombo gives a combo: "1;" followed by the widths list.
QString LatimiCombo(int latime);
QString LatimiCombo(const std::vector<int> &latimi);
