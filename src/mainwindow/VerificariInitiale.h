#pragma once
// The checks made before a new estimated receipt or distribution sheet is created:
// each counts a set of master data and, when it is empty, asks whether to open the
// window where those rows are entered, counting again after that window closes.
#include <QString>

class FereastraPrincipala;

namespace VerificariInitiale {

// The field Nr of the count query's first row (0 when there is no row).
qint64 Numar(const QString &sqlNumarare);

// Window codes: 1 routes, 2 none, 3 suppliers, 4 points and clients, 5 publications.
// The name of the window a code opens; empty for 2 and unknown codes.
QString FereastraCod(quint8 cod);

// The question: first sentence, a line break, second sentence, two line breaks,
// the question itself.
QString Intrebare(const QString &prima, const QString &aDoua, const QString &intrebare);

// True when the count is not 0; false when the user answers No. A Yes opens the
// code's window (when it has one and the window exists in this program) as a modal
// dialog, then counts again.
bool VerificaDateInitiale(const QString &sqlNumarare, const QString &intrebare, quint8 cod, FereastraPrincipala &f);

// The checks, in their order.
struct Verificare {
    QString Sql;
    QString Intrebare;
    quint8 Cod;
};
// Receipt types, suppliers, publications of kinds that take part in standing orders.
Verificare TipuriReceptie();
Verificare Furnizori();
Verificare Publicatii();
// Routes, points and clients.
Verificare Trasee();
Verificare Puncte();

// Messages of the sheet command.
QString MesajFaraReceptii();
QString MesajSelectatiReceptia();

} // namespace VerificariInitiale
