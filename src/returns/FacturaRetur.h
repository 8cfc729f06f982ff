#pragma once
// Return invoices (FacturiIesiri, TipActID 2): a client's return documents (ActeRetur)
// credited on one invoice. A document is valued from its return lines (ReturIesiri of
// its ActID), each priced ONLY by returns/ValoareRetur.h (PretLinieRetur), its figures
// those of foundation/CifreLinie.h (as on the return note), summed per document; the page is the client invoice's (documents/FacturaSalvata.h)
// with one row per document and the return invoice's signs (FacturaSalvata::Forma::Retur).
#include "documents/FacturaSalvata.h"

namespace FacturaRetur {

// One return document's sums over its lines. `LiniiFaraPret` counts the lines that
// have no delivery link or no price; they count 0, and each has its message in
// `MesajeFaraPret`: MesajFaraPret below without a link, else the delivery documents'
// own (documents/PretLivrare.h, naming the issue). Its archived lines count as working
// ones (foundation/CuArhiva.h, priced as the archive keeps them, returns/ValoareRetur.h).
struct SumeActRetur {
    SumeFactura::SumeAct Sume;
    int LiniiFaraPret = 0;
    QStringList MesajeFaraPret;
};
SumeActRetur SumeAct(BazaDate &bd, qint64 actID);

// The rows of a return invoice: every document whose FacturaID is the invoice's, by
// date (then key), its archived lines read as working ones, "Formularul <Serie> <Numar> / dd.mm.yyyy (<gross> lei)".
// A line without a price is told once (its message of SumeActRetur::MesajeFaraPret, to
// `spune`) and counts 0: never printed at 0 in silence.
std::vector<FacturaSalvata::Rand> RanduriRetur(BazaDate &bd, const FacturaSalvata::Factura &f, const SpuneDocument &spune);

// Fills the invoice template `sablon` with the return invoice `facturaID` (see
// FacturaSalvata::CompleteazaFactura for the answers and messages).
bool CompleteazaFacturaRetur(BazaDate &bd, QString &sablon, qint64 facturaID, const QString &caleSablon,
                             const SpuneDocument &spune, FacturaSalvata::Totaluri *totaluri = nullptr);

inline const QString MesajFaraPret = QStringLiteral("Nu exista rand in RetPublic, deci nu pot prelua pretul");

} // namespace FacturaRetur
