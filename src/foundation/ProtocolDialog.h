#pragma once
// The add/edit dialog protocol shared by the master-data windows.
//
// Every master-data table is edited through a pair: an opener (a list window, or an
// editor with a combo box of the table's rows) and an add/edit dialog that edits one
// row. They talk through three public members of the opener:
//
//   Adaug    1 add, 2 edit; set by the opener before it shows the dialog
//   Rec      the opener's open, updatable recordset over the table (all columns, in
//            the table's column order); for an edit the opener first positions it on
//            the row to edit; the dialog appends to it or edits its current row
//   ESTE_OK  the dialog's answer: true after a save, false after Renunt
//
// An opener derives from ApelantDialog (which holds Adaug and ESTE_OK and names the
// recordset through RecDialog()); a dialog derives from DialogProtocol and reaches
// its opener through its member `f`.
//
// Opening a dialog for an add:
//     Adaug = 1;
//     frmAdTraseu d(this);
//     d.f = this;
//     Dlg().ArataModal(d);
//     if (ESTE_OK) ...refill...
// For an edit the opener first positions its recordset, e.g.
//     Rec.FindFirst(QStringLiteral("TraseuID"), cheie);
//     Adaug = 2;
// and then does the same. The opener does not reset ESTE_OK before showing a dialog.
//
// Inside the dialog: when it is shown the first time it copies f->Adaug and the
// opener's recordset (ModDeschidere(), RecDeschidere()) and runs its own Incarca().
// Its OK collects what the clerk typed and hands it to its table's save, a plain
// function of the rules (checks, then the row written in one transaction, answered
// as a ProtocolDialog::Salvare); `Incheie` shows that answer and, for a row written,
// takes it into RecDeschidere() (where the opener finds it current, as after a
// write through the recordset) and calls Salvat(). The dialog itself writes nothing.
// Its Renunt (also Esc) calls reject(), which by default writes ESTE_OK = false and
// closes without writing anything.
//
// The rules every pair shares are plain functions below: new keys, the unique-name
// check, the row to select after a delete, the defined length of a text column and
// the writing of one row.
#include "foundation/BazaDate.h"

#include <QDialog>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ProtocolDialog {

// What a dialog's save answers (a plain function of its table's rules).
struct Salvare {
    qint64 Cheie = 0;       // the row written, by its key; 0: nothing was written
    bool Scris = false;     // the row was written (its transaction committed)
    QString Refuz;          // a check refused the save: its text (empty when the check
                            // has already told the clerk, as SumaTastata does)
    int Butoane = 0;        // the refusal's message-box buttons and icon
    int Camp = -1;          // the field the refusal names, in the dialog's own numbering
    QString Avertisment;    // told first; the save went on
    std::optional<DbEroare> Eroare; // the write failed: nothing of it was kept

    // A check refused the save: its text, the message box's buttons and icon (0: OK
    // alone) and the field it names (-1: none).
    void Refuza(const QString &mesaj, int butoane = 0, int camp = -1)
    {
        Refuz = mesaj;
        Butoane = butoane;
        Camp = camp;
    }

    // The write failed: no key, nothing written, the error kept for the dialog.
    void Esuat(const DbEroare &e)
    {
        Cheie = 0;
        Scris = false;
        Eroare = e;
    }
};

} // namespace ProtocolDialog

class QShowEvent;

// The opener side of the protocol.
class ApelantDialog {
public:
    virtual ~ApelantDialog() = default;

    quint8 Adaug = 0;     // 1 add, 2 edit
    bool ESTE_OK = false; // the dialog's answer

    // The recordset the dialog works on: `Rec` of most openers (the seller windows
    // call theirs RecVanz). It stays open while the dialog is shown.
    virtual Recordset &RecDialog() = 0;
};

// Base of the add/edit dialogs: a fixed window without a control box, centred on its
// owner; OK and Renunt (Esc) are its only ways out.
class DialogProtocol : public QDialog {
    Q_OBJECT
public:
    explicit DialogProtocol(QWidget *parent = nullptr);

    // The opener; set before the dialog is shown.
    ApelantDialog *f = nullptr;

    // Renunt and Esc: Renunt() (by default ESTE_OK = false) and close.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

    // The dialog's load step, run once, after the mode and the recordset were copied
    // from the opener.
    virtual void Incarca() = 0;
    // What Renunt does before the dialog closes. The default answers false.
    virtual void Renunt();
    // The save succeeded: ESTE_OK = true and close.
    void Salvat();
    // Shows a save's answer: its warning, then its error (DbEroare::Text, with
    // OK and the critical icon; with its source when `cuSursa`) or its refusal. For a row written the opener's
    // recordset takes the row in (`campCheie` = its key, see Recordset::PreiaRand)
    // and the dialog ends with Salvat(): true. False leaves the dialog open; the
    // caller puts the focus on the refusal's field.
    bool Incheie(const ProtocolDialog::Salvare &s, const QString &campCheie,
                 bool cuSursa = false);

    quint8 ModDeschidere() const { return m_adaug; }
    bool EsteAdaugare() const { return m_adaug == 1; }
    // The opener's recordset; nullptr when the dialog was shown without an opener.
    Recordset *RecDeschidere() const { return m_rec; }

private:
    quint8 m_adaug = 0;
    Recordset *m_rec = nullptr;
    bool m_incarcat = false;
};

namespace ProtocolDialog {

// A key after the given largest one, 1 when there is none (a Null largest key). Returns 0 when the new key would pass `maxim` (the width the program keeps
// the key in: 255 for byte keys, 32767 for 16-bit keys).
qint64 CheieNoua(const QVariant &celMaiMare, qint64 maxim);
// A new key of the table (foundation/Chei.h): never one a row of it ever had; 0
// when it would pass `maxim`.
qint64 CheieNoua(BazaDate &bd, const QString &tabela, const QString &coloanaCheie, qint64 maxim);
constexpr qint64 MaximOctet = 255;
constexpr qint64 Maxim16 = 32767;

// The values of a row to write, by column name (names the program gives, never typed).
using Valori = std::vector<std::pair<QString, QVariant>>;

// Deletes the row of `tabela` keyed `cheie`, inside the caller's transaction (none:
// DbEroare 3021 "No current record.").
void StergeRand(BazaDate &bd, const QString &tabela, const QString &coloanaCheie, qint64 cheie);

// Writes one row of `tabela` inside the caller's transaction: with `adaugare` a new
// row under a new key (above; 0 is returned and nothing written when no key is left
// up to `maxim`), else the row keyed `cheie` (none: DbEroare 3021 "No current
// record."). Returns the row's key.
qint64 ScrieRand(BazaDate &bd, const QString &tabela, const QString &coloanaCheie, bool adaugare, qint64 cheie, qint64 maxim,
                 const Valori &valori);

// A whole save of one row: `verifica` runs the checks and reads the typed values (a
// refusal or warning goes into the answer it is given: a Camp >= 0 or a Refuz stops
// the save) and returns the values to write; then the row is written by ScrieRand in
// one transaction. With no key left the refusal is `mesajPlin` (OK and the
// exclamation icon). A database error, of the checks or the write, is answered in
// Eroare, the transaction rolled back.
Salvare SalveazaRand(BazaDate &bd, const QString &tabela, const QString &coloanaCheie, bool adaugare, qint64 cheie,
                     qint64 maxim, const QString &mesajPlin, const std::function<Valori(Salvare &)> &verifica);

// The unique-name check: is there a row whose `coloanaNume` equals `nume` (already
// trimmed by the caller) without regard to letter case, other than the row keyed
// `cheieProprie`? Pass cheieProprie < 0 to count every row (add mode). The name is
// bound as a value: quotes, "%" and "_" are plain characters. Letter case is folded
// for A-Z only, which covers the program's texts (Romanian without diacritics).
bool NumeExista(BazaDate &bd, const QString &tabela, const QString &coloanaNume, const QString &coloanaCheie,
                const QString &nume, qint64 cheieProprie);

// Whether any row of `tabela` has `coloana` = `valoare` (the refusal checks before a
// delete).
bool ExistaRand(BazaDate &bd, const QString &tabela, const QString &coloana, const QVariant &valoare);

// The row to select after the row at `pozitie` was deleted and `ramase` rows are
// left: the row now at that place, or the new last row; -1 when none is left.
int RandDupaStergere(int pozitie, int ramase);

// The key of a list row, read from its text (the hidden first column).
qint64 CheieDinText(const QString &text);

// The defined length of a text column: its declared size, else `implicit` (the size
// the column has always had; SQLite keeps no length of its own).
int LungimeColoana(BazaDate &bd, const QString &tabela, const QString &coloana, int implicit = 0);

// Whether a column declared with `tip` holds numbers (whole numbers, amounts,
// decimals) rather than text.
bool TipNumeric(const QString &tip);

} // namespace ProtocolDialog
