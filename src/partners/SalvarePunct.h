#pragma once
// The point and client editor's rules (PuncteLucru): its checks, the new row it
// inserts when it opens for an addition, and its save. Nothing here shows a window;
// a text that is no number is told through SumaTastata, as every typed number is.
#include "foundation/Currency.h"
#include "foundation/ProtocolDialog.h"

// What the checks of the editor look at.
struct DatePunct {
    int Tip = 0;             // the chosen kind's id; 0 when no kind is chosen
    QString Denumire;
    QString Cod;
    bool AreTraseu = false;  // a route is chosen
    QString Ordine;          // the texts of the number boxes
    QString Comision;
    QString CotaRetur;
    QString Latime;
    QString Sold;
};

enum class CampPunct { Niciunul, Tip, Denumire, Cod, Traseu, Ordine, Comision, CotaRetur, Latime, Sold };
// The name of a number box as the refusals give it: its label without the colon.
QString NumeCasetaPunct(CampPunct camp);

struct ValidarePunct {
    QString Mesaj;                      // the first failed check's message
    CampPunct Camp = CampPunct::Niciunul; // the control that then gets the focus; Niciunul: the point
                                        // may be saved. A box set with no message: its text is no
                                        // number (or too large) and SumaTastata has said so.
    QString Avertisment;                // a width outside 10..500: shown, and the save goes on
    // The numbers read from the boxes (an empty box is 0), for the save.
    qint64 Ordine = 0;
    qint64 Comision = 0;
    qint64 CotaRetur = 0;
    qint64 Latime = 0;
    Currency Sold;
};

// The texts of the boxes the save writes as typed, and the rest of the row.
struct RandPunct {
    DatePunct Date;       // what the checks look at (DenScurta is its Cod)
    QString Judet, Localitate, Adresa, CodFiscal, J, IBAN, Banca;
    QVariant Traseu;      // the chosen route's key
    bool Listabil = false;
};

// The checks of the editor, in order. `punctID` is the point's own key: "another
// row" is any row with another key (in add mode the point's own row is still empty).
// The order, the percents and the width are whole numbers and the balance an amount
// (a decimal comma reads as the point); a box whose text is none of these is refused
// with SumaTastata's message naming the box, never read as far as it goes.
ValidarePunct ValideazaPunct(BazaDate &bd, const DatePunct &d, quint8 adaug, qint64 punctID);

// The row of a new point, only its key set, inserted when the editor opens for an
// addition (one transaction): a new PunctID (foundation/Chei.h), which stays used
// when the point is abandoned. Throws DbEroare (ErrBd::Depasire, "Nu mai pot fi
// adaugate puncte de lucru sau clienti.") when no 16-bit key is left.
qint64 IncepePunct(BazaDate &bd);

// The editor's OK: the checks (ValideazaPunct; the width's warning comes back in
// Avertisment), then the point's row `punctID` written in one transaction. Camp: a
// CampPunct.
ProtocolDialog::Salvare SalveazaPunct(BazaDate &bd, quint8 adaug, qint64 punctID, const RandPunct &r);
