#pragma once
// The dated fiscal data of a point or client (table PuncteLucru2): each row is one
// version of the point's fiscal identity (fiscal code, trade register number,
// county, locality, address) valid from DataStart to DataStop, or from DataStart on
// when DataStop is empty. A row without DataStart is valid on no date. The invoices
// print the version valid on their own date (VersiuneValabila below).
//
// The panel that shows and edits them is partners/FereastraIstoricFiscal.h.
//
// A version a saved document printed stays as it printed: its reprint reads the version
// valid on its date again, so deleting or rewriting that version would change the
// client's fiscal code and register number on the reprint (the writes below refuse it,
// naming the document).
//
// The versions of one point are kept apart in time: a version whose start comes
// after its stop, or whose period shares a day with another version of the same
// point, is refused, so that at most one version is valid on any date.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// One version of a point's fiscal identity.
struct VersiuneFiscala {
    qint64 ID = 0;
    qint64 PunctID = 0;
    QString CodFiscal;
    QString J;
    QString Judet;
    QString Localitate;
    QString Adresa;
    QDate DataStart; // invalid: none (the version is valid on no date)
    QDate DataStop;  // invalid: none (an open period)
};

// Whether a period from `start` to `stop` (both days included; an invalid stop is
// open, an invalid start makes the period valid on no date) holds the day `data`.
bool ValabilaLa(const QDate &start, const QDate &stop, const QDate &data);
// A start after the stop (both given).
bool PerioadaInversata(const QDate &start, const QDate &stop);
// Whether two periods share at least one day. A period without a start, or a
// reversed one, holds no day and so shares none.
bool PerioadeSeSuprapun(const QDate &start1, const QDate &stop1, const QDate &start2, const QDate &stop2);

// The versions of a point, in stored order.
std::vector<VersiuneFiscala> VersiuniPunct(BazaDate &bd, qint64 punctID);
// The version of the point valid on `data`: DataStart on or before it and DataStop
// on or after it or empty; of several, the latest start (then the largest key). None
// when no version is valid then.
std::optional<VersiuneFiscala> VersiuneValabila(BazaDate &bd, qint64 punctID, const QDate &data);

// The point kinds whose day's HTML document is an invoice, which prints the client's
// version valid on the day (documents/ActHtml.h): invoiced clients and clients with
// commission. The other kinds' day's document is a delivery note printing no version.
constexpr bool TipCuFacturaZilei(qint64 tipPunct) { return tipPunct == 3 || tipPunct == 5; }

// A saved document whose page prints a version of its client's fiscal data: the
// version valid on the document's date, read again at every reprint.
struct DocumentTiparit {
    enum Fel { Factura, FacturaRetur, Aviz };
    Fel Tip = Factura;
    QString Serie;
    QString Numar;
    QDate Data;
};
// The document that prints version `id`, the earliest of them: a client or return
// invoice (FacturiIesiri) of the version's point, else a delivery note (ActeIesiri)
// of a point whose day's document is an invoice, dated on a day the version is the one
// valid (VersiuneValabila). None when no document prints it.
std::optional<DocumentTiparit> DocumentCuVersiunea(BazaDate &bd, qint64 id);
// "factura FI 42 din 05.12.2024", "factura de retur ...", "avizul AE 10 din ...".
QString TextDocument(const DocumentTiparit &d);
// Why version `id` may not be deleted (naming the document that prints it); empty when
// it may.
QString MotivNestergereVersiune(BazaDate &bd, qint64 id);
// Another version of the point (any ID but `idExclus`; pass -1 to look at all) whose
// period shares a day with the given one; none when there is no such version.
std::optional<VersiuneFiscala> VersiuneSuprapusa(BazaDate &bd, qint64 punctID, const QDate &start, const QDate &stop,
                                                 qint64 idExclus);
// Whether the point already has a version with this fiscal code, register number
// and address, compared as names are: without regard to letter case or to blanks
// before and after.
bool VersiuneExista(BazaDate &bd, qint64 punctID, const QString &codFiscal, const QString &j, const QString &adresa);

// The checks of OK, in order. `v` holds the typed texts and dates and the point's
// key; `idEditat` is the edited row's ID (ignored when adding).
struct ValidareVersiune {
    enum Camp { Niciunul = -1, DataStart = 5, DataStop = 6 }; // 0..4: the text box of that number
    QString Mesaj; // empty when the version may be saved
    int Camp = Niciunul;
};
ValidareVersiune ValideazaVersiune(BazaDate &bd, const VersiuneFiscala &v, bool adaugare, qint64 idEditat);

// The writes of the panel (no missing date stored as a date). A saved document reprints
// what it printed: an added or edited version that would change the fiscal data any
// saved document of the point prints (a printed version's texts, or a period that takes
// a document's date from one version to another or to none) is undone in its own
// transaction and refused, naming the document; closing a printed version after its last
// document, or opening one for dates no document printed, goes through.
// AdaugaVersiune gives the new row a new ID (foundation/Chei.h) and returns it; 0
// (nothing written) when no 16-bit key is left or the addition is refused (`refuz` then
// says why); ModificaVersiune rewrites row `idEditat` only while it still belongs to
// `punctID` and returns the refusal (empty when written); StergeVersiune deletes row `id`
// unless a document prints it (checked in the delete's own transaction): the refusal then
// (MotivNestergereVersiune), nothing deleted; empty text when deleted.
qint64 AdaugaVersiune(BazaDate &bd, const VersiuneFiscala &v, QString *refuz = nullptr);
QString ModificaVersiune(BazaDate &bd, const VersiuneFiscala &v, qint64 idEditat, qint64 punctID);
QString StergeVersiune(BazaDate &bd, qint64 id);

// A period as text for the messages: "01.02.2024 - 31.12.2024", or
// "01.02.2024 - (fara data de stop)" when open, "(fara data de start) - ..." without a
// start.
QString TextPerioada(const QDate &start, const QDate &stop);
