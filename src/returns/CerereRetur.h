#pragma once
// Return requests: the header (Reture), one return line per point and issue
// (ReturIesiri), one link per delivery line a return line covers (RetPublic), and the
// mark on the covered delivery lines (PunctPublicatie.CerutLaRetur).
//
// A request is tied to its lines by its date: every line carries it in DataCerere,
// and readers select lines by that date (and PunctID), never by the request key.
// At most one line exists per date, point and issue; a delivery line stays marked
// while at least one link names it.
//
// The record functions write inside the caller's Tranzactie and throw DbEroare;
// the create mode's save hands its messages back (returns/RezultatRetur.h); the
// returns window's side (returns/ReturGrid.h) reads its grid, checks and shows them.
#include "foundation/BazaDate.h"
#include "returns/RezultatRetur.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace CerereRetur {

// An issue of a publication: Nr2 is the empty text when the issue has none. Matched
// with bound values, Nr2 exactly ("12/a" is not "12/A").
struct Editie {
    qint32 PublicatieID = 0;
    qint32 Nr = 0;
    QString Nr2;
};

// ---- Records (inside the caller's transaction) ----------------------------------

// The next Reture.ID and ReturIesiri.ReturID: new keys (foundation/Chei.h), never one a
// deleted request or line had; 1 for an empty table or one holding only the row 0.
qint64 UrmatorulIDCerere(BazaDate &bd);
qint64 UrmatorulReturID(BazaDate &bd);

// True when a return line of the issue and point already exists on the request date.
bool ExistaLinieRetur(BazaDate &bd, const QDate &dataCerere, const Editie &e, qint32 punctID);

struct LinieNoua {
    qint64 ReturID = 0;
    int LiniiLivrare = 0;      // delivery lines marked and linked
    int LegaturiExistente = 0; // links that were there already (left as they are)
};

// Adds the return line of the issue and point for request `idCerere` on its date:
// CotaRetur and Comision from the first of the point's delivery lines of the issue
// (key order); every one of those lines, whatever its date and mark, is marked and
// linked to the new line (a link already there is counted, not added again), but
// the lines whose copies the point's earlier return lines of the issue already
// cover (their CantitateRetur counted against the lines in key order, a line
// whole or not at all). The caller checks ExistaLinieRetur first.
LinieNoua AdaugaLinieRetur(BazaDate &bd, qint64 idCerere, const QDate &dataCerere, const Editie &e, qint32 punctID);

// "DebifeazaReture...": every delivery line loses its request mark and date
// (CerutLaRetur 0, DataCerere Null); the requests, their lines and links stay.
void DebifeazaToate(BazaDate &bd);

// The correction's removal of a return line: for each of its links, a delivery line
// that no other link of its point names loses its mark; then the links go, then the
// line. A missing line changes nothing.
void StergeLinieRetur(BazaDate &bd, qint64 returID);

// ---- Create mode of the returns window --------------------------------------------

// Grid rows of the returns window: rows 1-6 are the header, data from row 7.
constexpr int PrimulRandDate = 7;
// Create-mode columns (11 columns, 0..10).
namespace Coloana {
constexpr int Cheie = 1;      // PublicatieID (hidden)
constexpr int NrCrt = 2;
constexpr int Publicatie = 3; // DenumireRetur
constexpr int Numar = 4;      // TextNumar of Nr, Nr2
constexpr int Pret = 7;       // the receipt price as stored, as prices show ("2.50")
constexpr int Bifa = 10;      // "1" ticked, "0" not
}

// One issue that can still be called back on a date, at one receipt price.
struct Candidat {
    qint32 PublicatieID = 0;
    QString DenPublicatie;
    QVariant AfisDenRetur, DenScurta, DenumireTip;
    bool ReturBifat = false;
    qint32 Nr = 0;
    QString Nr2;
    Currency Pret;

    QString Nume() const;  // column 3
    QString Numar() const; // column 4
    // Columns 1 to 10 of grid row `nrCrt`, tab-separated, for Grid::AdaugaRand.
    QString TextRand(int nrCrt) const;
};

// The issues of kinds taking part in returns (PrelRetur 1) that have a delivery line
// not yet covered by a request dated on or before `data`, and a receipt line; one
// per receipt price; by publication name, then issue.
std::vector<Candidat> Candidati(BazaDate &bd, const QDate &data);

// The checks before every returns save, by the window's mode (1 create, 2 operate, 3
// correct, 11/12 suppliers), on the name and the data rows' key and tick (column 1
// and the last column, as numbers): the first failing one's message (OK only), empty
// when they pass; LaDenumire for a blank name (the window puts the focus there).
struct RandVerificat {
    double Cheie = 0;
    double Bifa = 0;
};
struct RefuzDateRetur {
    QString Mesaj;
    bool LaDenumire = false;
};
RefuzDateRetur VerificaDate(int mod, const QString &denumire, const std::vector<RandVerificat> &randuri);

// One grid row as the save sees it.
struct RandCerere {
    int Rand = 0;             // the grid row (for the key-0 message)
    qint32 PublicatieID = 0;  // column 1
    QString Numar;            // column 4, split at its first "/"
    bool Bifat = false;       // column 10 reads "1"
};

// Error number of the refused second line of an issue, point and date.
constexpr long EroareLinieExistenta = 3022;

// The save of a request (no checks): the header (name trimmed, date), then for each
// ticked row its issue's points (once per issue; a second row of an issue already
// requested by this save is passed over) in key order, one line each with its marks
// and links. All in one transaction; Salvat only after the commit. An issue with no
// uncovered delivery left gets its message and is skipped; an existing line of an
// issue, point and date rolls everything back. A failure tells number, CR LF,
// description, CR LF, source. The messages come back in order, each with OK.
RezultatRetur SalveazaCerere(BazaDate &bd, const QDate &data, const QString &denumire, const std::vector<RandCerere> &randuri);

} // namespace CerereRetur
