#pragma once
// The publications catalogue: every publication with its kind, VAT rate, receipt
// type, sellers' commission and default supplier. From here a publication is added
// or changed through the publication dialog, deleted together with its standing
// orders, commission templates and prices, found by typing the start of its name,
// and the catalogue is printed through the listing template Acte\Publicatii.xml.
//
// Shown modal and maximized by the main window's "Publicatii..." command.
#include "foundation/BazaDate.h"
#include "foundation/frmActe.h"
#include "publications/frmAdPublicatii.h"

#include <QDialog>

class ComboMulti;
class ListView;
class QLabel;
class QPushButton;

class frmPublic : public QDialog, public ApelantPublicatie, public ApelantActe {
    Q_OBJECT
public:
    explicit frmPublic(QWidget *parent = nullptr);

    // Opener members (Adaug, ESTE_OK, NumePublic come from ApelantPublicatie).
    // Every publication, by name; reopened by each fill of the list.
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }
    Recordset *RecActe() override { return &Rec; }

    QLabel *Label1;            // "Cautare"
    ComboMulti *cboPublicatie; // search box
    ListView *lvw;             // the publications
    QWidget *picJos;           // the button strip
    QPushButton *cmdAdd;       // "&Adauga Publicatie <ALT-A>"
    QPushButton *cmdEdit;      // "&Modifica Publicatie <ALT-M>"
    QPushButton *cmdDelete;    // "&Sterge Publicatie <ALT-S>"
    QPushButton *cmdList;      // "Listare"
    QPushButton *cmdClose;     // "&Terminare <ALT-T>"

    // The eight columns of the list (once, at load).
    void ColoaneCatalog();
    // Opens Rec and fills the list from it.
    void AfiseazaCatalog();

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdList_Click();
    void cmdClose_Click();
    // The search: selects the first row, in name order, whose name starts with the
    // typed text.
    void cboPublicatie_Change();

    // The listing template of the catalogue.
    static QString CaleSablon();

private:
    void Form_Load();
    // Opens the publication dialog in the mode set in Adaug.
    void ArataDialog();
    // The list is empty: Rec queried again, change and delete disabled.
    void ListaGoala();
    void SelecteazaRand(int index);
};
