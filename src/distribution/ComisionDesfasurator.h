#pragma once
// Commission and return quota of a client cell of the distribution sheet: what the two
// boxes under the grid show, the check before a client cell with a quantity is left
// (asking for a missing template through the commission prompt), and the save of a
// value typed into a box. Rows are read and written through publications/SablonCote.h.
//
// A client column is a point column whose point's kind has CuComision.
#include "foundation/BazaDate.h"

#include <QString>
#include <optional>

class Grid;
class QWidget;

namespace Desfasurator {

// The texts of the two boxes for cell (r, c): nullopt when they are to be emptied
// (not a client column, no template). Several templates are reported and the last
// one read is shown. A value shows as stored, with a decimal comma ("12,5"), rounded
// half to even past two decimals.
struct TexteComision {
    QString Comision;
    QString CotaRetur;
};
std::optional<TexteComision> AfiseazaComision(BazaDate &bd, const Grid &g, int r, int c);

// May client cell (r, c) with a quantity be left? Without a template the user is told
// and asked for one; `ok` receives the prompt's answer.
bool VerificaComision(BazaDate &bd, const Grid &g, int r, int c, bool &ok, QWidget *parinte = nullptr);

// Enter in box `caseta` (0 commission, 1 return quota) holding `text`, for the grid's
// current cell (r, c). The text is read with a decimal comma or point, so a value
// shown as "12,5" is stored back as 12.5. True when the value was stored.
bool SalveazaComision(BazaDate &bd, const Grid &g, int r, int c, int caseta, const QString &text);

} // namespace Desfasurator
