#pragma once
// The seller-assignment dialog "Selecati un vanzator din lista", opened by the point
// editor frmAddPLucru: the user picks an active seller and a start date, and OK
// writes one VanzPL row for the editor's point (its PunctID) at once. The dialog
// also adds, edits and deletes sellers through the seller dialog frmAddVanzator.
//
// Assignments are written open (no DataStop); the "Data stop:" calendar is shown but
// never stored. Nothing stops a seller from being assigned twice to one point.
#include "foundation/ProtocolDialog.h"
#include "partners/VanzatoriPunct.h"

class Calendar;
class ComboMulti;
class QCheckBox;
class QPushButton;

class frmSelVanzator : public DialogProtocol, public ApelantDialog {
    Q_OBJECT
public:
    explicit frmSelVanzator(QWidget *parent = nullptr);

    // Opener members for the seller dialog: the active sellers (Inactiv false), all
    // columns, reopened at every reload of the seller box.
    Recordset RecVanz;
    Recordset &RecDialog() override { return RecVanz; }

    ComboMulti *cboCombo;   // the active sellers: VanzID, Nume, Serie, NrBI, CNP, Eliberat
    QPushButton *cmdAdd;    // seller buttons
    QPushButton *cmdEdit;
    QPushButton *cmdRemove;
    Calendar *datDataI;     // "Data start:"
    Calendar *datDataF;     // "Data stop:" (not stored)
    QCheckBox *chkAviz;     // "Datele acestui vanzator apar pe aviz"
    QPushButton *cmdOK;     // "&OK <ALT-O>"
    QPushButton *cmdCancel; // "&Renunt <ALT-R>"

    void cmdOK_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    // Reopens RecVanz and fills the seller box; no seller is chosen after.
    void ReincarcaVanzatori();

protected:
    void Incarca() override;

private:
    void ArataDialogVanzator();
};
