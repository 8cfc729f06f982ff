#pragma once
// The sheet window's side of its commission boxes and its standing-order keys: the
// cell or row read from the grid for the rules (distribution/ComisionDesfasurator.h,
// distribution/TransferComanda.h), their messages shown through the dialogs' seam and
// their figures put back on the grid.
#include "distribution/ComisionDesfasurator.h"
#include "distribution/TransferComanda.h"

#include <QStringList>

class Grid;
class QWidget;

namespace Desfasurator {

// Cell (r, c) of a grid laid out as the sheet's.
CelulaComision CelulaComisionDinGrid(const Grid &g, int r, int c);
// Row r with the grid's point columns.
RandTransfer RandTransferDinGrid(const Grid &g, int r);

// The rules on a grid's cell, their messages shown.
// The boxes' texts for cell (r, c) (nullopt: empty them).
std::optional<TexteComision> AfiseazaComision(BazaDate &bd, const Grid &g, int r, int c);
// May client cell (r, c) with a quantity be left? Without a template the user is told
// and asked for one through the commission prompt; `ok` receives the prompt's answer.
bool VerificaComision(BazaDate &bd, const Grid &g, int r, int c, bool &ok, QWidget *parinte = nullptr);
// Enter in box `caseta` for cell (r, c): true when the value was stored.
bool SalveazaComision(BazaDate &bd, const Grid &g, int r, int c, int caseta, const QString &text);
// F2 / F3 on row r: the refusal shown, or the orders brought put into the row.
void TransferComanda(BazaDate &bd, Grid &g, int r, const QDate &data, Transfer mod);

// Does a data row of the sheet hold this issue already? (Nr2 exactly, an empty text
// part as the empty text.)
bool PeFoaie(const Grid &g, qint32 publicatieId, qint32 nr, const QString &nr2);

// Shows a load's messages, in order, through the dialogs' seam.
void ArataMesajeIncarcare(const QStringList &mesaje);

} // namespace Desfasurator
