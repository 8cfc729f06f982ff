#pragma once
// The saves of the partners' add/edit dialogs (routes, suppliers, preparers, drivers,
// sellers): each takes what the clerk typed, runs the dialog's checks in order and
// writes the row in one transaction (a new row under a new key, foundation/Chei.h),
// answering a ProtocolDialog::Salvare: the key written, or the refusal and the field
// it names, or the database error. Nothing here shows a window; a text that is no
// number is told through SumaTastata, as every typed number is.
#include "foundation/ProtocolDialog.h"

#include <QDate>
#include <array>

// ---------------------------------------------------------------- routes (Traseu)

// The checks of a route name, in order; an empty text when the name may be saved.
// `cheieEditata` is the edited route's key (ignored in add mode, adaug = 1).
QString ValideazaTraseu(BazaDate &bd, const QString &nume, quint8 adaug, qint64 cheieEditata);
// The route's name without its outer blanks. Camp 0: the name.
ProtocolDialog::Salvare SalveazaTraseu(BazaDate &bd, bool adaugare, qint64 cheie, const QString &nume);

// ---------------------------------------------------------------- suppliers (Furnizori)

constexpr int NrCaseteFurnizor = 23;
// The label of box i of the supplier dialog (box i edits position i + 1 of Furnizori).
QString EtichetaFurnizor(int caseta);
// The name of box i as its messages give it: its label without the colon.
QString NumeCasetaFurnizor(int caseta);

// The checks of the supplier dialog, in order.
struct ValidareFurnizor {
    QString Mesaj;   // the message to show; empty with a box set: already shown (a text
                     // that is no number, told by SumaTastata naming the box)
    int Caseta = -1; // the box that gets the focus (0 name, 8 commission, 9 return quota);
                     // -1: the row may be saved
};
// `cheieEditata` is the edited supplier's key (ignored in add mode, adaug = 1). The
// percents are whole numbers, an empty box 0.
ValidareFurnizor ValideazaFurnizor(BazaDate &bd, const QString &denumire, const QString &comision, const QString &cotaRetur,
                                   quint8 adaug, qint64 cheieEditata);
// `casete`: the texts of the boxes, box i for position i + 1, up to the column before
// Sters (the last, never written). Texts go in as typed (the name too); a number
// column takes the box read as a number (whole numbers for whole-number columns, an
// amount else), a box that is none refused naming it (Camp: the box), before anything
// is written.
ProtocolDialog::Salvare SalveazaFurnizor(BazaDate &bd, bool adaugare, qint64 cheie, const std::vector<QString> &casete);

// ---------------------------------------------------------------- preparers (Intocmitori)

struct DateIntocmitor {
    QString Nume;
    QString CNP;      // the typed digits alone
    QString Adresa;
    bool Aviz = false;
    bool AvizRetur = false;
};

enum class CampIntocmitor { Niciunul, Nume, CNP, Aviz, AvizRetur };
struct ValidareIntocmitor {
    QString Mesaj; // empty when the preparer may be saved
    CampIntocmitor Camp = CampIntocmitor::Niciunul;
};

// Whether a preparer other than `cheieProprie` (pass -1 in add mode) holds the mark
// `coloana` ("Aviz" or "AvizRetur").
bool AltTitular(BazaDate &bd, const QString &coloana, qint64 cheieProprie);
// The checks of OK, in order: a name, some digit in the code, the two marks.
ValidareIntocmitor ValideazaIntocmitor(BazaDate &bd, const DateIntocmitor &d, bool adaugare, qint64 cheieEditata);
// Name, code and address as typed. Camp: a CampIntocmitor.
ProtocolDialog::Salvare SalveazaIntocmitor(BazaDate &bd, bool adaugare, qint64 cheie, const DateIntocmitor &d);

// ---------------------------------------------------------------- drivers (Soferi)

enum class CampSofer { Niciunul, Nume, Traseu };
struct ValidareSofer {
    QString Mesaj; // empty when the driver may be saved
    CampSofer Camp = CampSofer::Niciunul;
};
// The checks of OK, in order: a name and a route. The dates are stored as chosen:
// neither is required, and a stop before the start is saved too.
ValidareSofer ValideazaSofer(const QString &nume, bool areTraseu);

struct DateSofer {
    // 0 NumeSofer, 1 Serie, 2 NrBI, 3 CNP, 4 Eliberat, 5 NrMasina, as typed
    std::array<QString, 6> Casete;
    QVariant Traseu;     // the chosen route's key; Null when none is chosen
    QDate Start, Stop;   // an invalid date stores none
};
// Camp: a CampSofer.
ProtocolDialog::Salvare SalveazaSofer(BazaDate &bd, bool adaugare, qint64 cheie, const DateSofer &d);

// ---------------------------------------------------------------- sellers (Vanzatori)

// The checks of a seller's name, in order; an empty text when it may be saved. The
// typed name is compared without its outer blanks, letter case ignored, with the
// other sellers' names (every seller in add mode, adaug = 1).
QString ValideazaVanzator(BazaDate &bd, const QString &nume, quint8 adaug, qint64 cheieEditata);

struct DateVanzator {
    std::array<QString, 5> Casete; // 0 Nume, 1 Serie, 2 NrBI, 3 CNP, 4 Eliberat, as typed
    bool Inactiv = false;          // has left the firm
};
// Camp 0: the name.
ProtocolDialog::Salvare SalveazaVanzator(BazaDate &bd, bool adaugare, qint64 cheie, const DateVanzator &d);
// Deletes the seller's row (checks nothing: a seller assigned to points is refused by
// the window first, see VanzatorAsociat). False when there was no such row.
bool StergeVanzator(BazaDate &bd, qint64 vanzID);
