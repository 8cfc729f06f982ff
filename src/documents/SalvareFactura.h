#pragma once
// The save of an invoice built from documents (a client invoice from delivery notes,
// a return invoice from return documents), in one transaction: the invoice row
// (FacturiIesiri, a new key, preparer 1), each listed document marked invoiced with
// the invoice's key, then the number taken from its range (receiving/PlajaNrActe.h,
// IaNumarFactura). A document gone or invoiced meanwhile, one the price check refuses,
// or a number other than the range's rolls everything back and is told in the
// result; a database error rolls everything back and is thrown on (DbEroare).
#include "foundation/BazaDate.h"
#include "foundation/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace SalvareFactura {

// A document the invoice covers, with the series and number its messages name.
struct Document {
    qint64 ActID = 0;
    QString Serie;
    QString Numar;
};

struct Factura {
    qint32 TipAct = 0;          // the range's kind, also the invoice's TipActID
    QString TabelActe;          // the documents' table (ActID, Facturat, FacturaID): a constant of the program
    QString Serie;              // as typed; stored trimmed
    QString NumarCaseta;        // the number box's text: its numeric value is stored, the range checks the text
    qint32 PunctID = 0;
    QDate Data;
    qint64 SoferID = 0;
    Currency Valoare, TVA, Total;
    std::vector<Document> Documente;
    // Why a document cannot be invoiced for want of a price; empty when it can. Not
    // set: no such check.
    std::function<QString(BazaDate &, qint64 actID)> RefuzPret;
};

enum class Refuz {
    Niciunul,  // saved
    Document,  // a document is gone, already invoiced or has no price
    Numar,     // the number is not the range's (IaNumarFactura's message)
};

struct Rezultat {
    qint64 FacturaID = 0;       // the invoice saved; 0 when refused
    Refuz Motiv = Refuz::Niciunul;
    QString Mesaj;              // the refusal, to show
};

Rezultat Salveaza(BazaDate &bd, const Factura &f);

QString MesajDejaFacturat(const QString &serie, const QString &numar);
QString MesajAvizLipsa(const QString &serie, const QString &numar);

} // namespace SalvareFactura
