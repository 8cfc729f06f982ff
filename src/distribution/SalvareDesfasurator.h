#pragma once
// The save of a distribution sheet: the checks, the sheet's header row, one numbered
// delivery note per point column that first receives a quantity, and the delivery
// lines of every row, all in one transaction.
//
// Plain functions over the database and a plain description of the sheet (its grid's
// layout: distribution/RandDesfasurator.h), so the window, the tests and the
// measurements call them alike.
//
// Rules kept here:
//   - numbers come from the open range of the note's kind (receiving/PlajaNrActe.h)
//     inside the save's transaction: a save that does not commit takes no number;
//   - a save that fails after it began rolls back, puts back every tag it wrote and
//     the sheet key, and gives back the error (number, description, source) as the
//     last of its messages;
//   - every save brings each stored line of the sheet up to what it would write for
//     it now (quantity, issue, receipt VAT, note, date, the point's commission and
//     return quota), whether or not its cell changed: terms set elsewhere (the
//     templates, a receipt line's VAT, a point's kind) reach the lines at the next save;
//   - a line's price is the clerk's, not a term: the save writes the row's price on a
//     new line, on a line whose quantity changed and on every line of a row whose
//     price was retyped (RandFoaie::PretIncarcat), and on no other; so a save never
//     reprices, nor moves to another row, a line the clerk did not touch;
//   - no save leaves an issue's stock below zero (or, for an issue already below zero,
//     lower than it stood): the checks count each issue as a whole, every price of it
//     together, as the stored stock does (foundation/StocPublicatii.h), and refuse the
//     save naming the issue and the copies it lacks (MesajStocInsuficient);
//   - a save never undoes a number corrected elsewhere ("Corectare numar"): a row that
//     shows the issue it was loaded or last saved with (the tag of its issue cell),
//     whose stored lines all hold one other issue, takes that issue; the result gives
//     the row's new text, and the save says so (MesajNumarCorectat);
//   - a point whose note was deleted since (from the notes list) gets a new one,
//     numbered from its range inside the save's transaction;
//   - a line of an invoiced note or covered by a return is never deleted or
//     rewritten: the checks refuse a changed quantity for it before anything is
//     written, and the row save leaves it as it is; an invoiced note takes no new
//     line: a quantity in a cell of its point that is not such a line is refused;
//   - a point's deliveries of an issue never go below what it returned of it (its
//     operated return lines): the checks refuse such a change;
//   - a row whose column-1 tag lists no receipt line (added from stock) takes its VAT
//     from the receipt lines at its price (first by key), else from its kind.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace Desfasurator {

// The preparer checks' messages, naming the menu command where preparers are set.
inline const QString MesajFaraIntocmitor = QStringLiteral(
    "Nu e setat nici un intocmitor pentru avize. Introduceti cel putin unul din meniul 'Date initiale -> "
    "Intocmitori si mesaje pe avize ...'!");
inline const QString MesajMaiMultiIntocmitori = QStringLiteral(
    "Este setat mai mult de un intocmitor pentru avize. Corectati din meniul 'Date initiale -> "
    "Intocmitori si mesaje pe avize ...'!");

// What the save needs of the window.
struct Foaie {
    qint32 DesfasuratorID = 0;  // 0 for a sheet never saved; receives the new key
    QDate Data;
    QString Denumire;           // the "Nr Desfasurator" box
    qint32 TraseuID = 0;
    qint32 ReceptieID = 0;
};

// The sheet as the checks and the save see it: plain values, no widget, so that a
// test or a measurement runs them without a window. The window builds it from its
// grid (DescriereDinGrid) and, between saves, refreshes only the rows whose cells
// changed; the save writes its new line and note keys into it and hands them back
// for the grid.
//
// What changed since the last save: a cell's quantity or tag (Schimbata), a row's own
// fields (Schimbat); a row read again, or a description read anew, counts as changed
// throughout. The marks tell the window which rows it read again; the save clears
// them when it commits, but compares every stored line with what it would write,
// changed or not.
struct CelulaFoaie {
    qint32 Cantitate = 0;  // the cell's whole number (0 for an empty cell)
    QString Tag;           // the key of the cell's line, as the grid holds it
    bool Schimbata = true;
};
struct RandFoaie {
    qint64 PublicatieID = 0;     // the whole number of ColPublicatieID
    QString Denumire;            // ColPublicatie
    QString Nr;                  // ColNr ("1234/B")
    QString NrIncarcat;          // ColNr's tag: the issue as loaded or last saved (empty: not known)
    QString Pret;                // ColPret as shown
    // ColPret's tag: the price as loaded or last saved. A price that reads otherwise
    // was retyped; an empty tag under a price is not known, and counts as retyped.
    QString PretIncarcat;
    QString LiniiReceptie;       // the tag of ColPublicatieID ("41,57")
    qint32 Receptionat = 0;      // ColCant
    qint32 Anterior = 0;         // "STOC ANTERIOR"
    std::vector<CelulaFoaie> Celule;  // one per point column, left to right
    bool Schimbat = true;             // the issue, price, name or receipt lines
};
struct PunctFoaie {
    qint64 PunctID = 0;  // row 1's text
    QString Aviz;        // row 1's tag: the delivery note's ActID (empty or "0": none yet)
    QString Denumire;    // row 0's text: the point as the column's caption names it
};
// A point as the messages name it: its column's caption, else (no caption) its key.
QString NumePunct(const PunctFoaie &p);
struct DescriereFoaie {
    std::vector<PunctFoaie> Puncte;
    std::vector<RandFoaie> Randuri;  // the grid's rows TopCell, TopCell + 1, ...
    QDate DataSalvata;               // the date and the sheet of the last save
    qint32 DesfasuratorSalvat = 0;
};
enum class Verificat { Ok, Refuzat, FaraDenumire };

// A message of the checks or the save for the clerk: its text and buttons and icon
// (Mesaj::...). The rules show none: the window shows them, in order, once they end.
struct MesajSalvare {
    QString Text;
    int Butoane = 0;
    bool operator==(const MesajSalvare &) const = default;
};
// A question the checks need answered before they go on (Yes/No); true for Yes.
using Intrebare = std::function<bool(const QString &)>;

// The checks before the save, in order; the first failure ends them with its message
// in `mesaje` (after the warnings of the notes' ranges that let them go on). An issue
// the save would leave short of copies is refused (MesajStocInsuficient); a stock left
// over asks `corecteaza` "A ramas marfa in depozit. Corectati?": Yes refuses. The
// question follows the rows' colours (received + previous - distributed); a row of a
// negative price counts the other way, and its red still refuses with "Corectati mai
// intai Stocurile negative (colorate cu rosu)!". Here the description's lines are all
// taken as new (a sheet never saved); the save checks its stored lines by its key.
Verificat VerificaDesfasurator(BazaDate &bd, const DescriereFoaie &d, const QString &denumire, std::vector<MesajSalvare> &mesaje,
                               const Intrebare &corecteaza);

// A tag the save wrote: grid row (1 for a note's key) and column, and the new tag.
struct TagScris {
    int Rand = 0;
    int Coloana = 0;
    QString Tag;
};
// A cell text the save changed: a row's issue corrected elsewhere since it was loaded.
struct TextScris {
    int Rand = 0;
    int Coloana = 0;
    QString Text;
};
struct RezultatSalvare {
    bool Reusita = false;
    // What the checks and the save tell, in the order the window shows it once the
    // save is over: a refusal of the checks (or the warnings they went on after), the
    // save's warnings (several lines with one key, receipt prices that differ, a point
    // without commission terms, a row without a name), the numbers corrected elsewhere
    // and, on a failure, the error that rolled it back, last.
    std::vector<MesajSalvare> Mesaje;
    bool RanduriScrise = false;   // at least one row went through the row save
    std::vector<TagScris> Taguri; // on success: the tags written into the description
    std::vector<TextScris> Texte; // on success: the texts written into the description
};
// Checks and writes the sheet. The caller puts the tags and texts on its grid and
// refreshes the main window's list on success. The sheet's lines are read once with
// their points' terms and compared with what the save would write for them; only the
// lines that differ are written. A failure puts back the tags the save wrote into the
// description. The checks run first (VerificaDesfasurator, asking `corecteaza`); nothing
// is shown: the checks' refusal, the save's warnings, a corrected number and an error
// come back in the result's `Mesaje`. (distribution/FoaieGrid.h: the same on a grid,
// its messages shown.)
RezultatSalvare SalveazaDesfasurator(BazaDate &bd, DescriereFoaie &d, Foaie &f, const Intrebare &corecteaza);

// Is point `punctId`'s line of key `id` part of an invoiced note or covered by a return?
bool LinieProtejata(BazaDate &bd, qint64 id, qint64 punctId);

// A cell's tag read as a line: is line `id` still the line of point `punctId` for
// publication `publicatieId` on sheet `desfasuratorId` (the row the window loaded)?
// `StergeLinieCelula` deletes only that line. `MesajLinieSchimbata` is the refusal
// when another row now carries the key.
bool LinieaCelulei(BazaDate &bd, qint64 id, qint64 punctId, qint64 publicatieId, qint64 desfasuratorId);
void StergeLinieCelula(BazaDate &bd, qint64 id, qint64 punctId, qint64 publicatieId, qint64 desfasuratorId);
QString MesajLinieSchimbata(int rand);

// "DEL" of the sheet's grid row `randGrid` (`rand`, its cells under the points
// `puncte`) on sheet `desfasuratorId`: the row's stored lines are deleted in one
// transaction that keeps the stored stock, unless one of them is invoiced or covered by
// a return (refused), a cell's tag names another point's or sheet's line now (the
// window reads the sheet again) or a point's deliveries of the issue would go below
// what it returned (refused). A row whose publication is no longer stored deletes
// nothing. The window removes the grid row when the answer is `Sters`, after showing
// the message when there is one.
struct RezultatStergere {
    enum class Urmare { Sters, Refuzat, Reincarca };
    Urmare Stare = Urmare::Refuzat;
    QString Mesaj;    // what the window shows first (empty: nothing to tell)
    int Butoane = 0;  // its buttons and icon (Mesaj::...)
};
RezultatStergere StergeRand(BazaDate &bd, const RandFoaie &rand, const std::vector<PunctFoaie> &puncte, int randGrid,
                            qint64 desfasuratorId);

// Would deleting the stored lines `linii` (key and point, of publication `publicatieId`)
// of grid row `rand` of sheet `desfasuratorId` bring a point's deliveries of
// an issue below what it returned of it? The refusal's text, empty when they may go;
// it names the point as `puncte` (the sheet's points) does.
QString RefuzStergereRand(BazaDate &bd, int rand, const std::vector<std::pair<qint64, qint64>> &linii, qint64 publicatieId,
                          qint64 desfasuratorId, const std::vector<PunctFoaie> &puncte);

// Why a point cell of grid row `rand` takes no typing now, in the save's own words
// (empty: it takes it): the point's line the cell's tag names (key `id`) is invoiced or
// covered by a return (MesajLinieProtejata), or the cell holds no line of the point and
// the point's note on the sheet (`punct.Aviz`, its column's tag) is invoiced
// (MesajAvizFacturat). Reads nothing for a cell without a tag on a point without a note.
// `punct` is the cell's column: its key, and its caption that the message names.
QString RefuzCelula(BazaDate &bd, int rand, const PunctFoaie &punct, const QString &tagCelula);

// The message texts, for the window and the tests. A point is named as its column's
// caption names it (NumePunct), never by its key.
QString MesajPlajaFaraNumere(qint64 ramase, const QString &denumire);
QString MesajLinieProtejata(int rand, const QString &punct);
// A row whose issue number was corrected elsewhere ("Corectare numar") while the sheet
// stood open: the save takes the number its stored lines hold, `nr`, and says so.
QString MesajNumarCorectat(int rand, const QString &nr);
// A quantity for a point whose note on the sheet is invoiced.
QString MesajAvizFacturat(int rand, const QString &punct);
// A point's deliveries of the row's issue brought below the `returnat` copies it returned.
QString MesajSubRetur(int rand, const QString &punct, qint64 returnat);
// Issues the save would leave short of copies: each with the first grid row that gives
// it out, the publication's name, the issue as the sheet writes it and the copies
// missing. One message for all of them, a line each.
struct LipsaStoc {
    int Rand = 0;
    QString Publicatie;
    QString Nr;
    qint64 Lipsa = 0;
};
QString MesajStocInsuficient(const std::vector<LipsaStoc> &lipsuri);

} // namespace Desfasurator
