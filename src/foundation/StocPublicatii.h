#pragma once
// The stored stock of every issue (table StocPublicatii): one row per issue
// (PublicatieID, Nr, Nr2; an empty Nr reads 0 and an empty Nr2 the empty text) with
// the count of its receipt lines and its stock over all dates, sheets and receipts:
// the copies of its receipt lines (less those a returned line sent back to its
// supplier) plus the points' returns, less the delivery lines and the returns to
// suppliers.
//
// Every save that changes received, delivered or returned copies keeps it in its own
// transaction: before its writes it takes a `PastrareStoc` naming the rows it may
// change, after them it calls `Aplica`, which reads those rows again and adds the
// difference per issue in one statement. No trigger is involved; a save that writes
// such rows without it leaves the stored stock behind (`Reconstruieste` makes it
// again from the rows and says how many issues differed).
#include "foundation/BazaDate.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <map>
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

// Rows of one table chosen by a condition (bound values only).
struct Randuri {
    Sursa Tabela;
    QString Conditie;
    QVariantList Parametri;
};
// The rows whose integer column `coloana` holds one of `chei` (split into
// statements of a bounded number of values when there are many).
std::vector<Randuri> DupaChei(Sursa tabela, const QString &coloana, const std::vector<qint64> &chei);

using Emisiune = std::tuple<qint64, qint64, QString>; // PublicatieID, Nr, Nr2
struct Cifre {
    qint64 Intrari = 0; // receipt lines
    qint64 Stoc = 0;
    bool operator==(const Cifre &o) const { return Intrari == o.Intrari && Stoc == o.Stoc; }
};
using Miscari = std::map<Emisiune, Cifre>;

// Adds (semn 1) or subtracts (semn -1) the per-issue figures of the chosen rows.
void Citeste(BazaDate &bd, const Randuri &r, int semn, Miscari &m);
// Adds the figures to the stored rows, in one statement per 500 issues (one for a
// save's usual size). Nothing for an empty map.
void Aplica(BazaDate &bd, const Miscari &m);

// A save's keeping of the stock: built inside the save's transaction before its
// writes, `Aplica` after them.
class PastrareStoc {
public:
    PastrareStoc(BazaDate &bd, std::vector<Randuri> randuri);
    // Rows the save chooses once it knows them (a new document's key): read now,
    // before they are written.
    void Adauga(const Randuri &r);
    // The rows whose integer column holds one of `chei`; a key already named for the
    // same table and column is not read twice.
    void AdaugaChei(Sursa tabela, const QString &coloana, const std::vector<qint64> &chei);
    void Aplica();

private:
    BazaDate &m_bd;
    std::vector<Randuri> m_randuri;
    Miscari m_miscari;
    std::map<std::pair<int, QString>, std::set<qint64>> m_chei;
};

// The stock of every issue computed from the rows (what the table must hold).
Miscari CalculeazaDinRanduri(BazaDate &bd, const std::function<void(int pas, int pasi)> &progres = {});
// The stored figures, every row.
Miscari CitesteStocat(BazaDate &bd);
// Issues whose stored figures differ from those of the rows (a missing row reads 0).
int Diferente(const Miscari &stocat, const Miscari &calculat);

// Makes the table again from the rows (in one transaction); returns the issues that
// differed before. `progres` is told each finished step of `pasi`.
int Reconstruieste(BazaDate &bd, const std::function<void(int pas, int pasi)> &progres = {});

// The table and its index when missing (true when it made them; it is then filled
// from the rows).
bool CreeazaDacaLipseste(BazaDate &bd, const std::function<void(int pas, int pasi)> &progres = {});

// One statement that fills an empty table from the rows, for a tool that writes the
// rows through its own connection.
QString SqlUmplere();

} // namespace StocPublicatii
