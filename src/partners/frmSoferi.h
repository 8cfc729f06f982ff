#pragma once
// The drivers list "Delegati (conducatori auto)": every row of Soferi, with add,
// edit and delete through the driver dialog frmAddSoferi. The list is filled from
// its one open recordset, so a driver the dialog adds shows last and an edited
// driver keeps its place.
//
// Which drivers are active on a day: partners/SoferiActivi.h.
#include "foundation/FereastraLista.h"
#include "partners/SoferiActivi.h"

#include <QDate>
#include <vector>

class ListView;
class QPushButton;

// Whether a driver is named on an invoice (FacturiIesiri.SoferID). Such a driver is
// not deleted: the invoices would be left naming no driver.
bool SoferPeFacturi(BazaDate &bd, qint64 soferID);

class frmSoferi : public FereastraLista {
    Q_OBJECT
public:
    explicit frmSoferi(QWidget *parent = nullptr);

    // All columns of Soferi (by key); open while the window is.
    Recordset RecSoferi;
    Recordset &RecDialog() override { return RecSoferi; }

    ListView *lvwSoferi;
    QPushButton *cmdAdd;    // "&Adaugare  <ALT-A>"
    QPushButton *cmdEdit;   // "&Modificare  <ALT-M>"
    QPushButton *cmdDelete; // "&Stergere  <ALT-S>"
    QPushButton *cmdClose;  // "&Terminare <ALT-T>"

    void IncarcaSoferi();

protected:
    void Umple() override { IncarcaSoferi(); }
    void ArataDialog() override;
    bool StergerePermisa(qint64 cheie, const ElementLista &rand) override;
    void EroareStergere(const DbEroare &e) override;

private:
    void ColoaneSoferi();
};
