#pragma once
// The routes list "Trasee": every row of Traseu in list order, with add, edit and
// delete through the route dialog frmAdTraseu. The list is filled from its one open
// recordset, so a route the dialog adds comes last and an edited route keeps its
// place; it does not sort on a header click.
#include "foundation/FereastraLista.h"
#include "partners/StergereTraseu.h"

class ListView;
class QPushButton;

class ComboMulti;
class QWidget;
class ApelantDialog;

// The route buttons beside the route box of the point and driver editors; the
// editor is the opener of the route dialog and its Rec is the box's recordset.
// Each returns true when the routes changed and the box must be refilled.
bool AdaugaTraseuDinEditor(ApelantDialog &editor, QWidget *parinte);
bool ModificaTraseuDinEditor(ApelantDialog &editor, Recordset &rec, ComboMulti *caseta, QWidget *parinte);
// Refusals (points, drivers, sheets), the question, then the delete.
bool StergeTraseuDinEditor(ComboMulti *caseta);

class frmTrasee : public FereastraLista {
    Q_OBJECT
public:
    explicit frmTrasee(QWidget *parent = nullptr);

    // All columns of Traseu ordered by Ordine (ties by TraseuID); open while the
    // window is.
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }

    ListView *lvwTrasee;
    QPushButton *cmdAdd;    // "&Adaugare  <ALT-A>"
    QPushButton *cmdEdit;   // "&Modificare  <ALT-M>"
    QPushButton *cmdDelete; // "&Stergere  <ALT-S>"
    QPushButton *cmdClose;  // "&Terminare <ALT-T>"

    void IncarcaTrasee();

protected:
    void Umple() override { IncarcaTrasee(); }
    void ArataDialog() override;
    bool StergerePermisa(qint64 cheie, const ElementLista &rand) override;

private:
    void ColoaneTrasee();
};
