#pragma once
// The amounts of an invoice, shared by every invoice of the program (client invoices
// now, return invoices alike): a delivery line's three amounts, a document's sums over
// its lines, and the one text in which the lists show an amount and from which the
// invoice window reads it back.
//
// A line's figures are those of foundation/CifreLinie.h (each to the cent once); a
// document's sums add its lines' figures.
#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace SumeFactura {

// One delivery note's sums over its lines (PunctPublicatie of its ActID), each line
// priced by documents/PretLivrare.h and figured by foundation/CifreLinie.h (value, VAT,
// base and commission each to the cent, as the note prints them): the note's totals,
// which its invoice row shows, stores and adds. A line without a price adds nothing and
// is named in FaraPret: such a note is never invoiced.
struct SumeAct {
    int NrLinii = 0;
    Currency Total;        // with VAT: Valoare + TVA
    Currency Valoare;      // without VAT
    Currency TVA;
    Currency ComTotal;     // the lines' commission (PunctPublicatie.Comision), its base and its VAT
    Currency ComValoare;
    Currency ComTVA;
    int LiniiAltDesfasurator = 0;  // lines written by another sheet than the note's
    std::vector<qint32> Cote;      // the VAT rates of the priced lines, ascending, once each
    QString FaraPret;              // the first line without a price: its refusal (MesajFaraPret); empty when none
    bool Anulat() const { return NrLinii == 0; }
    // Adds one priced line's figures at the VAT rate `cota` (Cote stays ascending).
    void Adauga(const CifreLinie::Cifre &c, qint32 cota);
};
// The note's archived lines count as working ones (foundation/CuArhiva.h): a note sums
// the same after the archiving as before it.
SumeAct SumeAviz(BazaDate &bd, qint64 actID, const QVariant &desfasuratorID);

// An amount as the lists show it and the boxes receive it: plain text, "." as the
// decimal point, up to four decimals, no trailing zeros ("30.9999", "30", "0").
QString Text(Currency suma);
// An amount as a list or an amount box shows it: two decimals, rounded half to even
// ("30.99", "30.00"); the exact amount stays where the window adds or saves it.
QString TextAfisat(Currency suma);
// Reads back what Text wrote (a point, up to four decimals; blanks around ignored).
// False for anything else (an empty text, "Anulat").
bool Citeste(const QString &text, Currency &suma);

// A date in the lists: "5 Martie 2007" (day without a leading zero, the month's name
// from the program's table); empty for no date.
QString TextData(const QDate &data);

// The text of a delivery note without lines in the lists' value column.
inline const QString Anulat = QStringLiteral("Anulat");
inline const QString MesajAltDesfasurator =
    QStringLiteral("E o problema cu acest act pt ca nu toate randurile sunt din acelasi Desfasurator cu el");

} // namespace SumeFactura
