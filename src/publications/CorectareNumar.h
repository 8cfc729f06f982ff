#pragma once
// The issue-number correction as plain functions: find the receipt line of a
// publication on a date, list the deliveries of that publication on the date, and
// rewrite the number of the found issue.
//
// The found issue is the publication, the receipt line's Nr and Nr2 and the date of
// the search. The rewrite changes that receipt line (by its own key) and the delivery
// lines of exactly that issue on that date (same publication, same old Nr and Nr2),
// in one transaction; Nr2 is never changed, and deliveries of another issue of the
// same publication given out that day keep their number.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace CorectareNumar {

// The number box accepts only whole numbers: the trimmed text, digits only, that fits
// a 32-bit number. A sign, a decimal point, a comma, an exponent or blanks inside make
// it no number.
bool NumarIntreg(const QString &text, qint32 *valoare = nullptr);

// The names of the publications that begin with `inceput` (trimmed; letter case
// ignored; pattern characters are plain characters), by name.
QStringList Sugestii(BazaDate &bd, const QString &inceput);

// The receipt line found by a search.
struct Exemplar {
    bool Gasit = false;
    qint64 IntrariID = 0;
    qint64 PublicatieID = 0;
    QString DenPublicatie;
    qint32 Nr = 0;          // a missing Nr reads 0
    QString Nr2;            // a missing Nr2 reads as the empty text
    QVariant Pret;
    QVariant CantitateSuma;
    QDate Data;             // the date of the search
};
// The first receipt line (lowest IntrariID) of the publication named exactly
// `denumire` (as the database compares names: letter case ignored, blanks count)
// received on `data`. The name is a value: quotes and pattern characters are plain.
Exemplar Cauta(BazaDate &bd, const QString &denumire, const QDate &data);

// Every delivery line of the publication on the date, whatever its issue number, in
// the order of the points.
struct LinieLivrare {
    QString Punct;
    QVariant Nr;
    QDate Data;
};
std::vector<LinieLivrare> Livrari(BazaDate &bd, qint64 publicatieId, const QDate &data);

// How many delivery lines the found issue has on its date.
int NumarLivrari(BazaDate &bd, const Exemplar &e);

// The correction is made before returns: once the found issue has return lines of the
// points (requested, operated or archived) or copies sent back to a supplier (a
// receipt line of the issue returned, or a return of the older scheme), its number
// stays, since those rows would keep the old number while the receipt and delivery
// lines took the new one. The message that says so (`MesajDupaRetur`), or the empty
// text when the correction may go on.
inline const QString MesajDupaRetur = QStringLiteral(
    "Numarul nu mai poate fi corectat: pentru aceasta aparitie exista deja retururi de la puncte de lucru sau "
    "catre furnizor.");
QString MotivRefuz(BazaDate &bd, const Exemplar &e);

// Writes `nrNou` into the found receipt line and into the delivery lines of the found
// issue on its date, in one transaction. Changes nothing and answers false when the
// receipt line is gone, the issue has no delivery line on that date, or MotivRefuz
// refuses it; also, with the reason in `refuz`, when an invoice would print another
// price or none (MesajNeCorectat and the invoice; foundation/PretFacturat.h: a delivery
// from stock of the old number left without its one receipt line, or an invoiced
// delivery of the new number whose price the line would take over), or when the stock of
// either number would go below zero ("Numarul nu poate fi corectat." and the issues
// short, foundation/StocPublicatii.h: the delivery lines of other dates stay with the old
// number). True after the commit. A database error rolls everything back and goes on to
// the caller.
inline const QString MesajNeCorectat = QStringLiteral("Numarul nu poate fi corectat: ");
bool Rescrie(BazaDate &bd, const Exemplar &e, qint32 nrNou, QString *refuz = nullptr);

} // namespace CorectareNumar
