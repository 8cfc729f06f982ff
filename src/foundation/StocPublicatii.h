#pragma once
// The stored stock of every issue (table StocPublicatii): one row per issue
// (PublicatieID, Nr, Nr2; an empty Nr reads 0 and an empty Nr2 the empty text) with
// the count of its receipt lines and its stock over all dates, sheets and receipts:
// the copies of its receipt lines (less those a returned line sent back to its
// supplier) plus the points' returns, less the delivery lines and the returns to
// suppliers, and the key of its first receipt line (PrimaIntrare: the smallest
// IntrariID of its lines that name a publication, Null when none; the line whose
// price "Adauga din Stoc" shows). Archived rows are not counted.
//
// The file keeps it: triggers on the four tables (`SqlDeclansatoare`, the same text
// as db/schema.sql's) add each inserted, deleted or changed row's figures to its
// issue, whoever writes the row, in the writing statement's own transaction. No save
// keeps it by hand. Two writes the engine hides from its triggers leave it behind
// (a REPLACE that deletes a conflicting receipt or return line, without PRAGMA
// recursive_triggers, and the triggers dropped by hand); `Reconstruieste` makes it
// again from the rows and says how many issues differed.
#include "foundation/BazaDate.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace StocPublicatii {

// The tables whose rows make the stock.
enum class Sursa {
    Receptii,       // DetaliiPublicatie: copies received, less a returned line's copies sent back
    Livrari,        // PunctPublicatie: copies given to the points (subtracted)
    ReturPuncte,    // ReturIesiri: copies the points returned
    ReturFurnizori, // ReturIntrari: copies sent back to suppliers (subtracted)
};

// An issue's number as its rows store it, and so as the triggers key its stock: a
// whole number (Null reads 0) or, on an older file's line, a text (or a fraction) kept
// as it is. "12a" is not issue 12: the stock made again from the rows keys each issue
// exactly as the triggers do, so no row of the stock moves to another key.
struct NrStocat {
    NrStocat(qint64 n = 0) : Intreg(n) {}
    static NrStocat Citit(const RandCitit &r, int i);
    RandCitit::Fel Fel = RandCitit::Fel::Intreg; // Intreg, Real or Text
    qint64 Intreg = 0;
    double Real = 0;
    QString Text;
    // The value to bind, of the kind it is stored as.
    QVariant Valoare() const;
    QString Afisat() const;
    bool operator<(const NrStocat &o) const;
    bool operator==(const NrStocat &o) const;
};

using Emisiune = std::tuple<qint64, NrStocat, QString>; // PublicatieID, Nr, Nr2
struct Cifre {
    qint64 Intrari = 0; // receipt lines
    qint64 Stoc = 0;
    std::optional<qint64> PrimaIntrare; // the first receipt line's key
    bool operator==(const Cifre &o) const { return Intrari == o.Intrari && Stoc == o.Stoc && PrimaIntrare == o.PrimaIntrare; }
};
using Miscari = std::map<Emisiune, Cifre>;

// What one row gives its issue's stock, as the triggers count it, as SQL over a row of
// the source's table named `rand` ("X" for "... FROM ReturIesiri X"): its copies,
// negative where they are taken away (a delivery line, a return to a supplier, a
// receipt line's copies sent back). A receipt line's two terms apart: the copies it
// brought and those its return sent back to the supplier (SqlCopii is the first less
// the second). A reader that splits an issue's stock by what came when adds these, so
// its figures and the stored stock are one count.
QString SqlCopii(Sursa s, const QString &rand);
QString SqlCopiiPrimite(const QString &rand);
QString SqlCopiiTrimise(const QString &rand);

// The stock of every issue computed from the rows (what the table must hold).
Miscari CalculeazaDinRanduri(BazaDate &bd, const std::function<void(int pas, int pasi)> &progres = {});
// The stored figures, every row.
Miscari CitesteStocat(BazaDate &bd);
// Issues whose stored figures differ from those of the rows (a missing row reads 0).
int Diferente(const Miscari &stocat, const Miscari &calculat);

// Makes the table again from the rows (in one transaction), its triggers put back
// when the file lacks them; returns the issues that differed before. `progres` is told each finished step of `pasi`.
int Reconstruieste(BazaDate &bd, const std::function<void(int pas, int pasi)> &progres = {});

// The triggers that keep the table, as (name, CREATE TRIGGER statement): for each
// of the four tables one on insert, one on delete, one on a changed quantity of the
// same issue and one on a changed issue (the copies move from the old issue to the
// new one); and two on the table itself that note an issue whose stock goes below
// zero (StocNegativ). db/schema.sql holds the same statements.
std::vector<std::pair<QString, QString>> SqlDeclansatoare();
// True when the file holds exactly these triggers (no other of their names' kind).
bool AreDeclansatoarele(BazaDate &bd);

// What the start-up asks of the table: it is made with its index when missing (and
// StocNegativ, FaraStocNegativ beside it), its
// triggers are made (an older set dropped) when they are not those of this build, and
// the stock is made again from the rows when any of these was made or when `refa`
// (the file was last opened by another build, which may have kept the stock its own
// way): one transaction. True when it made the stock again. `progres` is told each
// finished step of `pasi`.
bool Pregateste(BazaDate &bd, bool refa, const std::function<void(int pas, int pasi)> &progres = {});

// The table the stock's triggers note an issue in while it is below zero (or below
// what it stood at, for one an older file held below zero), and the table it points
// at, which never holds a row (db/schema.sql holds the same statements).
extern const QString SqlTabelaStocNegativ;
extern const QString SqlTabelaFaraStocNegativ;
// "Stocul publicatiei Revista nr. 3/A ar ramane negativ: lipsesc 8 exemplare." (one
// copy: "lipseste 1 exemplar").
QString MesajStocNegativ(const QString &publicatie, const QVariant &nr, const QVariant &nr2, qint64 lipsa);

// What a write would leave short: for each issue of `schimbari` (the copies a write
// would add to its stock, negative: take away) whose stored stock would go below zero,
// or lower than it stands when it is below zero already, MesajStocNegativ with the
// copies it would lack (below zero, or below where it stands). The same rule the data
// layer refuses a commit by (BazaDate::CommitTrans), asked before the write so that a
// window names the issue in its own words first. One statement for the issues that
// lose copies; empty when none would lack any.
QStringList Lipsuri(BazaDate &bd, const std::map<Emisiune, qint64> &schimbari);
// The same rule, each issue that would lack copies with its publication's name and the
// copies it would lack, in the order of `schimbari`: for a window that names them its own way.
struct Lipsa {
    Emisiune E;
    QString Publicatie;
    qint64 Copii = 0;
};
std::vector<Lipsa> LipsuriCopii(BazaDate &bd, const std::map<Emisiune, qint64> &schimbari);

// One statement that fills an empty table from the rows, for a tool that writes the
// rows through its own connection with the triggers dropped (made again after).
QString SqlUmplere();

} // namespace StocPublicatii
