#pragma once
// The sellers list "Vanzatori": every row of Vanzatori, the active sellers first and
// then the inactive ones (drawn in red), each group by key, with add, edit and
// delete through the seller dialog frmAddVanzator. The list is filled from its one
// open recordset, so a seller the dialog adds shows last and an edited seller keeps
// its place until the window is opened again.
#include "foundation/FereastraLista.h"

class ListView;
class QPushButton;

// Whether a seller is still assigned to a point or client (a VanzPL row names it).
// Such a seller is not deleted: its assignments would be left naming no seller.
bool VanzatorAsociat(BazaDate &bd, qint64 vanzID);

class frmVanzator : public FereastraLista {
    Q_OBJECT
public:
    explicit frmVanzator(QWidget *parent = nullptr);

    // All columns of Vanzatori, active sellers first; open while the window is.
    Recordset RecVanz;
    Recordset &RecDialog() override { return RecVanz; }

    ListView *lvwVanzator;
    QPushButton *cmdAdd;    // "&Adaugare  <ALT-A>"
    QPushButton *cmdEdit;   // "&Modificare  <ALT-M>"
    QPushButton *cmdDelete; // "&Stergere  <ALT-S>"
    QPushButton *cmdClose;  // "&Terminare <ALT-T>"

    void IncarcaVanzatori();

protected:
    void Umple() override { IncarcaVanzatori(); }
    void ArataDialog() override;
    bool StergerePermisa(qint64 cheie, const ElementLista &rand) override;
    void EroareStergere(const DbEroare &e) override;

private:
    void ColoaneVanzatori();
};
