#pragma once
// Commission and return-quota templates (table SablonCote): the terms agreed for one
// publication with one owner, a supplier or a client point.
//
// The table has five columns in this order: FurnizorID, PunctID, PublicatieID,
// Comision, CotaRetur, and no key of its own. A supplier row has its FurnizorID and
// PunctID 0; a client row FurnizorID 0 and its PunctID. A row is found by its own
// owner column and the publication; there is at most one row per owner and
// publication. A column left unwritten in a new row gets 0.
//
// Every window that reads or writes templates goes through these routines:
//   - Gaseste / GasestePrimul / Numara: the rows of an owner and a publication
//     (readers take the first row; counting readers report more than one);
//   - Scrie: write one owner's terms for a publication, editing the first row found
//     or adding one (only the values given are written);
//   - Inlocuieste: the rows of a publication deleted and written again (the
//     publication dialog's save);
//   - StergeCu...: the rows deleted together with their supplier, point or publication.
//
// Owner keys are never 0: a supplier key of 0 would stand for every client row of the
// publication and a point key of 0 for every supplier row. So a find or a count with
// owner key 0 (or below) finds nothing, a delete with it deletes nothing, and a write
// with it is refused (DbEroare ArgumentInvalid).
//
// The routines run on the connection given, inside whatever transaction the caller
// holds; Inlocuieste makes its own (nested) one so that it is whole or not at all.
#include "foundation/BazaDate.h"
#include "foundation/ProtocolDialog.h"

#include <map>
#include <optional>
#include <vector>

namespace SablonCote {

// Raised for a write with owner key 0 and for a replace that names one owner twice.
constexpr long ArgumentInvalid = ErrBd::ArgumentInvalid; // invalid procedure call or argument

enum class Proprietar { Furnizor, Client };

// One found row; a value the database holds empty (Null) is nullopt.
struct Cote {
    std::optional<double> Comision;
    std::optional<double> CotaRetur;
};

// The rows of the owner and the publication, in the order they were stored.
std::vector<Cote> Gaseste(BazaDate &bd, Proprietar tip, qint64 cheieProprietar, qint64 publicatieId);
// The first of them, or nothing.
std::optional<Cote> GasestePrimul(BazaDate &bd, Proprietar tip, qint64 cheieProprietar, qint64 publicatieId);
// The first row of every client (PunctID above 0) for a publication, by PunctID: what
// GasestePrimul gives for each client, in one statement.
std::map<qint64, Cote> PrimeleClientilor(BazaDate &bd, qint64 publicatieId);
// The same for several publications at once (a few statements, not one per publication):
// by PublicatieID, then PunctID.
std::map<qint64, std::map<qint64, Cote>> PrimeleClientilor(BazaDate &bd, const std::vector<qint64> &publicatii);
// How many there are.
int Numara(BazaDate &bd, Proprietar tip, qint64 cheieProprietar, qint64 publicatieId);

// Writes the terms of an owner for a publication: edits the first row found, or adds
// a row when there is none (its other owner column and every value not given are 0).
// Only the values given are written; surplus rows are left as they are.
void Scrie(BazaDate &bd, Proprietar tip, qint64 cheieProprietar, qint64 publicatieId,
           std::optional<double> comision, std::optional<double> cotaRetur);

// One row of a publication as the publication dialog writes it: exactly one of
// FurnizorID and PunctID is not 0.
struct Rand {
    qint64 FurnizorID = 0;
    qint64 PunctID = 0;
    double Comision = 0;
    double CotaRetur = 0;
};
// Deletes every row of the publication, then inserts `randuri` in their order.
// Refused before writing anything (DbEroare ArgumentInvalid) when a row names no
// owner or both, or when two rows name the same owner.
void Inlocuieste(BazaDate &bd, qint64 publicatieId, const std::vector<Rand> &randuri);

// Deletes the rows of a supplier, of a point, or of a publication (both kinds);
// returns how many went. Run before the owner's or the publication's own row is
// deleted.
int StergeCuFurnizorul(BazaDate &bd, qint64 furnizorId);
int StergeCuPunctul(BazaDate &bd, qint64 punctId);
int StergeCuPublicatia(BazaDate &bd, qint64 publicatieId);

// The missing-commission prompt's save (publications/frmComision.h): the two typed
// texts checked in order (commission empty "Completati comisionul!", quota empty
// "Completati cota de retur!", commission outside 0..100 "Valoarea comisionului
// trebuie sa fie cuprinsa intre 0 si 100", quota outside 0..100 "Valoarea cotei de
// retur trebuie sa fie cuprinsa intre 0 si 100"; Camp the box: 0 commission, 1
// quota), then the owner's terms written by Scrie in a transaction of their own,
// Scris only once committed. `tip`: 1 client point, 2 supplier (another is the
// error ArgumentInvalid, answered in Eroare as a failed write is).
ProtocolDialog::Salvare SalveazaTermeni(BazaDate &bd, quint8 tip, qint64 cheieProprietar, qint64 publicatieId,
                                        const QString &textComision, const QString &textCota);

} // namespace SablonCote
