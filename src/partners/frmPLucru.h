#pragma once
// The points of sale and clients list "Gestionare puncte de lucru si clienti": every
// row of PuncteLucru in key order, with add, edit and delete through the point
// editor frmAddPLucru, and the text listing clienti.xml.
//
// The list is filled from its one open recordset, so a point the editor adds shows
// last and an edited point keeps its place; the recordset is queried again only when
// the editor's Renunt removes a point it had just inserted and when the last point
// has been deleted.
//
// The window's lower half (frame fraIstoric) holds the dated fiscal history of the
// point chosen in the list (IstoricFiscal, which follows the list's choice itself).
#include "foundation/frmActe.h"
#include "foundation/FereastraLista.h"

class IstoricFiscal;
class ListView;
class QGroupBox;
class QPushButton;

class frmPLucru : public FereastraLista, public ApelantActe {
    Q_OBJECT
public:
    explicit frmPLucru(QWidget *parent = nullptr);

    // "SELECT * FROM PuncteLucru ORDER BY PunctID", open while the window is.
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }
    Recordset *RecActe() override { return &Rec; }

    ListView *lvwPLucru;
    QPushButton *cmdAdd;    // "&Adauga P. Lucru/Client <ALT-A>"
    QPushButton *cmdEdit;   // "&Modifica P. Lucru/Client <ALT-M>"
    QPushButton *cmdDelete; // "&Sterge P. Lucru/Client <ALT-S>"
    QPushButton *cmdList;   // "Listare"
    QPushButton *cmdClose;  // "&Terminare <ALT-T>"
    QGroupBox *fraIstoric;  // "Istoric date": the fiscal history of the chosen point
    IstoricFiscal *Istoric; // inside fraIstoric: lvwPLucru2, cmdAdd2.., PicDetails

    void IncarcaPuncte();
    void cmdList_Click();

protected:
    void Umple() override { IncarcaPuncte(); }
    void ArataDialog() override;
    bool StergerePermisa(qint64 cheie, const ElementLista &rand) override;
    void StergeDependente(BazaDate &bd, qint64 cheie) override;

private:
    void ColoanePuncte();
};
