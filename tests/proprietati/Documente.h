#pragma once
// What a month of the distributor printed and states, read as the program reads it: each
// document and statement rendered by the program's own functions and windows, under a
// name a replay reads ("delivery note of point 1, sheet 3 of 25.02.2027"), with what the
// program told while making it. The property test compares these before and after a
// step (ProprietatiTest.cpp, "history stays").
//
//   - the monthly sheet of every point, client and supplier (FisaLunara: each day's
//     goods, returns, money and balance, the month's totals);
//   - the monthly summaries of the five kinds (TotaluriLunare, the opening balances as
//     the summary window reads them) with their totals;
//   - the text delivery note of every point on every sheet of the month (AvizText, the
//     template of the point's kind, as "Listare avize/facturi" fills it);
//   - the return note and the return form of every point and request date of the
//     month (ActRetur, as frmAvizeRetur fills them);
//   - every goods-received note of the month, as its window lays it out (frmNIR);
//   - the documents list (frmListaActe) of the month, goods-received notes and delivery
//     notes, each note with its lines; of the delivery notes' list, only the figures
//     (the "Facturat" mark is set by a later invoice and is no figure of the note).
//
// Saved invoices are not here: a saved invoice's reprint is held to the page it printed
// at save after every step, whatever its month.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QStringList>
#include <map>
#include <memory>

class DialoguriScriptate;
class frmListaActe;

namespace Proprietati {

using Documente = std::map<QString, QString>;

// Reads the documents of the current database (BazaDate::Curenta()). The documents list
// windows stay open from one reading to the next, as a clerk keeps them open and
// searches again: each reading searches afresh.
class CititorDocumente {
public:
    explicit CititorDocumente(DialoguriScriptate &dlg);
    ~CititorDocumente();
    // The documents and statements of the months from `de`'s month up to the month before
    // `panaLa`'s (none when `panaLa` is in `de`'s month). The message boxes the windows
    // show go through the dialogs and are read into the documents; the dialogs' record
    // is left as it was.
    Documente Lunile(const QDate &de, const QDate &panaLa);

private:
    void Luna(const QDate &luna, Documente &d);
    void Lista(quint8 tip, const QDate &luna, Documente &d);
    DialoguriScriptate &m_dlg;
    std::unique_ptr<frmListaActe> m_liste[2];
};

// What differs between two captures of the same months, one line per document:
// "<name>: [<before>] now [<after>]" (a document gone or new reads as "<none>").
QStringList Diferente(const Documente &inainte, const Documente &acum);

} // namespace Proprietati
