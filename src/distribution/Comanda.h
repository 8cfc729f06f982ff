#pragma once
// Standing orders (table Comanda): how many copies of a publication a client takes,
// or how many the distributor takes from a supplier, per weekday or as one quantity.
//
// The table has five columns and no key: PublicatieID, PunctID, FurnizorID, Zi,
// Cantitate. A client order has its PunctID and FurnizorID 0; a supplier order its
// FurnizorID and PunctID 0. Zi is the weekday, 1 Sunday .. 7 Saturday, for a
// publication whose kind is sold by weekday (TipPublicatii.PeZile), and 0 otherwise.
// An order is found by its owner, its publication and, for a weekday kind, Zi; for
// any other kind by owner and publication alone, whatever Zi holds.
//
// At most one row per order is expected but nothing enforces it: every writer
// changes the first row found (first by rowid, i.e. in the order stored) and leaves
// the others; readers get every match so that the windows that show single orders
// can warn about surplus rows.
//
// Quantities: the client window stores 0 as 0, the supplier window as empty (Null);
// the prefills and sums treat both as no order.
//
// Owner keys are never 0: a client key 0 would select every supplier row of the
// publication and a supplier key 0 every client row. So a read with owner key 0 (or
// below) finds nothing, a delete with it deletes nothing, and a write with it is
// refused (DbEroare ArgumentInvalid) before anything is written.
//
// Every routine runs on the connection given, inside whatever transaction the caller
// holds; none opens one of its own.
#include "foundation/BazaDate.h"
#include "foundation/StergereComenzi.h" // the orders that go with their owner or publication

#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace Comanda {

constexpr long ArgumentInvalid = ErrBd::ArgumentInvalid; // invalid procedure call or argument

// The weekday of a two-letter day form as the order windows show it: "du" 1 (Sunday)
// .. "sa" 7 (Saturday), letter case and blanks around ignored; the empty text (the
// row of a kind not sold by weekday) and any other text give 0.
int ZiDinText(const QString &zi);

// The orders found for one owner and publication, in the order stored.
struct Gasite {
    std::vector<QVariant> Cantitati; // Cantitate of each row (Null kept as Null)

    bool Exista() const { return !Cantitati.empty(); }
    int Numar() const { return int(Cantitati.size()); }
    // The quantity of the first / last row found; Null when none was found.
    QVariant Prima() const { return Cantitati.empty() ? QVariant() : Cantitati.front(); }
    QVariant Ultima() const { return Cantitati.empty() ? QVariant() : Cantitati.back(); }
};

// A client's order of a publication: for a weekday kind (`peZile`) the row of that
// `zi`, otherwise any row of the client and the publication.
Gasite CitesteClient(BazaDate &bd, qint64 publicatieId, qint64 punctId, bool peZile, int zi);
// Every client's order of a publication at once, by PunctID: for each client the same
// rows, in the same order, as CitesteClient gives (one statement for a sheet's row).
std::map<qint64, Gasite> CitesteClienti(BazaDate &bd, qint64 publicatieId, bool peZile, int zi);
// A supplier's order, selected the same way.
Gasite CitesteFurnizor(BazaDate &bd, qint64 publicatieId, qint64 furnizorId, bool peZile, int zi);

// The sum of the client orders of a publication (rows with FurnizorID 0): of that
// `zi` for a weekday kind, of every row otherwise. Empty quantities count nothing;
// no row gives 0. Every client that has an order counts, whatever its kind now.
qint32 SumaClienti(BazaDate &bd, qint64 publicatieId, bool peZile, int zi);

// Writing a client order. Both ways look the order up as CitesteClient does and add
// a row with PublicatieID and PunctID when there is none, else change the first row
// found; FurnizorID is never written (its default 0 marks the row as a client's).
enum class ModClient {
    Fereastra,     // the client standing-order window: Zi (0 for other kinds) and
                   // Cantitate on every row it writes
    Desfasurator,  // the distribution sheet: Zi only on a row it adds, Cantitate always
};
void ScrieClient(BazaDate &bd, ModClient mod, qint64 publicatieId, qint64 punctId, bool peZile, int zi,
                 const QVariant &cantitate);

// Writing a supplier order.
enum class ModFurnizor {
    Fereastra,  // the supplier standing-order window: looks the row up by publication,
                // supplier and Zi (0 for other kinds) exactly, and writes all five
                // columns with PunctID 0
    Receptie,   // the estimated receipt: looks the order up as CitesteFurnizor does,
                // adds a row with PublicatieID, FurnizorID and Zi when there is none,
                // and writes Cantitate
};
void ScrieFurnizor(BazaDate &bd, ModFurnizor mod, qint64 publicatieId, qint64 furnizorId, bool peZile, int zi,
                   const QVariant &cantitate);

// The standing-order windows' saves: every row in one transaction, or none.
// A supplier's rows: each publication's order on its day (1 to 7 for a kind sold by
// weekday, 0 otherwise); a quantity of 0 is written empty.
struct RandFurnizor {
    qint64 Publicatie = 0;
    int Zi = 0;
    qint64 Cantitate = 0;
};
void SalveazaFurnizor(BazaDate &bd, qint64 furnizorId, const std::vector<RandFurnizor> &randuri);

// A publication's client orders: one row per client, its quantity for each day (the
// day 0 alone for a kind not sold by weekday), written as they stand. A row without a
// client (PunctID 0 or less) is passed over; the count of those is returned, for the
// window to tell after the save ("Exceptie: Exista un rand care nu are nici un
// client!" once for each).
struct CantitateZi {
    int Zi = 0;
    qint64 Cantitate = 0;
};
struct RandClient {
    qint64 Punct = 0;
    std::vector<CantitateZi> Cantitati;
};
int SalveazaClienti(BazaDate &bd, qint64 publicatieId, bool peZile, const std::vector<RandClient> &randuri);

} // namespace Comanda
