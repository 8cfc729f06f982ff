#pragma once
// Commission and return quota of a client cell of the distribution sheet: what the two
// boxes under the grid show, the check before a client cell with a quantity is left,
// and the save of a value typed into a box. Rows are read and written through
// publications/SablonCote.h. The cell comes as the window read it from its grid
// (distribution/CeluleFoaieGrid.h); what is to be shown comes back in the result.
//
// A client column is a point column whose point's kind has CuComision.
#include "foundation/BazaDate.h"

#include <QString>
#include <optional>

namespace Desfasurator {

// A cell of the sheet: its row's publication and its column's point.
struct CelulaComision {
    qint64 Publicatie = 0;      // the row's PublicatieID (0: no data row, no publication)
    bool ColoanaPunct = false;  // the column is a point column
    qint64 Punct = 0;           // the column's PunctID (its first title row)
    QString DenPunct;           // the column's name (its second title row)
    QString DenPublicatie;      // the row's publication as shown
};

// The texts of the two boxes for a cell: Texte is nullopt when they are to be emptied
// (not a client column, no template). Several templates are reported (Mesaj, shown
// before the boxes are filled) and the last one read is shown. A value shows as
// stored, with a decimal comma ("12,5"), rounded half to even past two decimals.
struct TexteComision {
    QString Comision;
    QString CotaRetur;
};
struct AfisareComision {
    std::optional<TexteComision> Texte;
    QString Mesaj;  // empty: nothing to tell
};
AfisareComision AfiseazaComision(BazaDate &bd, const CelulaComision &celula);

// May a client cell with a quantity be left? Mesaj is told first; without a template
// (CereSablon) the window then asks for one through the commission prompt and the
// cell may be left when the prompt saved one.
struct VerificareComision {
    bool Permisa = true;
    QString Mesaj;
    bool CereSablon = false;
};
VerificareComision VerificaComision(BazaDate &bd, const CelulaComision &celula);

// Enter in box `caseta` (0 commission, 1 return quota) holding `text`, for the grid's
// current cell. The text is read with a decimal comma or point, so a value shown as
// "12,5" is stored back as 12.5. Salvat when the value was stored, else the refusal.
struct SalvareComision {
    bool Salvat = false;
    QString Refuz;
};
SalvareComision SalveazaComision(BazaDate &bd, const CelulaComision &celula, int caseta, const QString &text);

} // namespace Desfasurator
