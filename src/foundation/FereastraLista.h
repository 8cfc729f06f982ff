#pragma once
// Base of the master-data list windows: a list view whose hidden first column holds
// each row's key, with add, edit, delete and close, opening the table's add/edit
// dialog through the protocol of ProtocolDialog.h.
//
// What every list does alike:
//   Add     Adaug = 1, the dialog; when ESTE_OK: refill, select the last row, focus.
//   Edit    (button, Enter or a double click in the list) nothing on an empty list;
//           the no-selection message when no row is selected; else remember the
//           row's place, position the recordset on its key, Adaug = 2, the dialog;
//           then refill and reselect the row at that place (only when ESTE_OK,
//           unless the list refills after every edit).
//   Delete  (button or the Delete key) nothing on an empty list; the no-selection
//           message; the window's refusal checks; the question made of the
//           window's question text, the row's name column and " ?"; on Yes the
//           window's dependent rows and the row itself go in one transaction (a
//           failure leaves everything as it was); the list row is removed and the
//           row that took its place (or the new last row) is selected. When the
//           list is left empty the recordset is queried again and Edit and Delete
//           are disabled.
//
// A window derives from FereastraLista, makes its controls, calls LeagaLista() and
// fills in Setari and the virtual steps.
#include "foundation/ProtocolDialog.h"
#include "platform/Dialoguri.h"

#include <QDialog>

class ElementLista;
class ListView;
class QPushButton;

class FereastraLista : public QDialog, public ApelantDialog {
    Q_OBJECT
public:
    explicit FereastraLista(QWidget *parent = nullptr);

    // The three commands (also bound to the buttons and keys by LeagaLista).
    void Adauga();
    void Modifica();
    void Sterge();

    // What differs from list to list.
    struct SetariLista {
        QString MesajFaraSelectieModificare;     // shown by Edit with no row selected
        int ButoaneFaraSelectieModificare = Mesaj::OK; // buttons and icon
        QString MesajFaraSelectieStergere;       // shown by Delete with no row selected
        int ButoaneFaraSelectieStergere = Mesaj::OK;
        QString IntrebareStergere;               // followed by the name and " ?"
        int ButoaneIntrebare = Mesaj::YesNo;     // with icon and default button
        int ColoanaNume = 1;                     // list column that names the row in the question
        QString CampCheie;                       // key column of the recordset
        bool ReumpleDupaOriceModificare = false; // refill after Edit even when cancelled
    };
    SetariLista Setari;

protected:
    // The four buttons of the plain lists (routes, sellers, drivers), with their
    // captions and names, and their layout: the list above, Add, Edit and Delete at
    // the left of the strip below it and Close at its right.
    struct ButoaneLista {
        QPushButton *Add, *Edit, *Delete, *Close;
    };
    ButoaneLista ButoaneStandard();
    void AsazaStandard(ListView *lista, const ButoaneLista &b);

    // Binds the list's keys (Enter, Delete, double click) and the buttons.
    void LeagaLista(ListView *lista, QPushButton *cmdAdd, QPushButton *cmdEdit, QPushButton *cmdDelete,
                    QPushButton *cmdClose);
    // Enables or disables Edit and Delete.
    void ActiveazaComenzi(bool activ);

    // Fills the list from the recordset.
    virtual void Umple() = 0;
    // Makes the window's add/edit dialog, sets its f to this window and shows it
    // modally.
    virtual void ArataDialog() = 0;
    // The refusal checks of a delete: false (after showing the refusal) stops it.
    virtual bool StergerePermisa(qint64 cheie, const ElementLista &rand);
    // The dependent rows deleted with the row, run inside the delete's transaction.
    virtual void StergeDependente(BazaDate &bd, qint64 cheie);
    // A delete that failed (nothing was deleted); the default says nothing.
    virtual void EroareStergere(const DbEroare &e);

    ListView *m_lista = nullptr;
    QPushButton *m_cmdEdit = nullptr;
    QPushButton *m_cmdDelete = nullptr;

private:
    void SelecteazaSiArata(int index);
};
