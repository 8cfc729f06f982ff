#pragma once
// The publication dialog: adds a publication to the catalogue or changes one, with
// its kind, VAT rate, sellers' commission, receipt type, days of arrival and prices,
// its default supplier and further suppliers with their commission and return quota,
// and the commission and return quota of every client that works with commission.
//
// Opening (the add/edit protocol, see foundation/ProtocolDialog.h): the opener is an
// ApelantPublicatie; it sets Adaug (1 add, 2 edit; for an edit it first positions
// its Rec on the publication), sets the dialog's f to itself and shows it through
// Dlg().ArataModal. Afterwards ESTE_OK tells whether the publication was saved; then
// Rec stands on the row written and NumePublic holds the name as typed. An opener
// that brings a name (the estimated receipt) writes it into txtText[0] before
// showing the dialog.
//
// OK hands what was typed and chosen to VerificaPublicatie and, after its question,
// to SalveazaPublicatie (publications/SalvarePublicatie.h), which writes the
// publication row, its Preturi row and its commission templates in one transaction;
// the opener's Rec then takes the row in, and ESTE_OK is set only after the
// transaction has committed. Renunt (Esc) writes nothing of the
// publication; what the supplier record buttons and a kind's default weekday string
// wrote stays.
//
// The dialog is itself an opener: of the supplier dialog frmAddFurnizori (through
// Adaug, Rec and ESTE_OK, as any ApelantDialog) and of the further-supplier
// sub-dialog frmAddFurnComis (through Adaug, PublicatieID, cboFurnizor,
// lvwFurnizori, cmdEditare and cmdDelete).
#include "foundation/ProtocolDialog.h"
#include "publications/SalvarePublicatie.h"

#include <QString>
#include <array>

class ComboMulti;
class Grid;
class ListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// A window that opens the publication dialog.
class ApelantPublicatie : public ApelantDialog {
public:
    QString NumePublic; // the name as typed, written after a save
};

class frmAdPublicatii : public DialogProtocol, public ApelantDialog {
    Q_OBJECT
public:
    explicit frmAdPublicatii(QWidget *parent = nullptr);

    // --- Members the sub-dialogs use --------------------------------------------
    // Adaug and ESTE_OK (from ApelantDialog): the mode given to a sub-dialog and the
    // supplier dialog's answer (false when the dialog loads).
    qint16 PublicatieID = 0; // the edited publication's key (set before frmAddFurnComis opens)
    Recordset Rec;           // the recordset handed to frmAddFurnizori
    Recordset &RecDialog() override { return Rec; }

    // --- The publication's own fields --------------------------------------------
    std::array<QLineEdit *, 5> txtText{};  // 0 name, 1 VAT %, 2 sellers' commission %,
                                           // 3 default supplier's commission %, 4 its return quota %
    ComboMulti *cboTip;                    // kind
    ComboMulti *cboTipDesf;                // estimated-receipt type
    std::array<QCheckBox *, 7> chkZile{};  // 0 Sunday .. 6 Saturday
    std::array<QLineEdit *, 7> txtPret{};  // price of day i; [1] also the single/sale price, [2] the purchase price
    std::array<QLabel *, 3> lblPret{};     // [1] "Pret vanzare:", [2] "Pret achizitie:" ([0] unused)
    QLabel *lblInfo2;
    QPushButton *cmdOK;                    // "&OK <ALT-O>"
    QPushButton *cmdCancel;                // "&Renunt <ALT-R>"

    // --- Suppliers and client commissions ----------------------------------------
    ComboMulti *cboFurnizor;               // default supplier
    QToolButton *cmdAdd;                   // supplier record: add
    QToolButton *cmdEdit;                  //                  edit
    QToolButton *cmdRemove;                //                  delete
    ListView *lvwFurnizori;                // further suppliers: ID, name, commission, quota
    QPushButton *cmdAddFurnizor;           // "&Add comision furnizor"
    QPushButton *cmdEditare;               // "&Editare"
    QPushButton *cmdDelete;                // "&Stergere"
    ::Grid *Grid;                          // client commissions

    // The mode read from the opener at the load: 1 add, 2 edit (0 before the load).
    quint8 Mod() const { return ModDeschidere(); }
    // The load has ended.
    bool Incarcat() const { return m_incarcat; }
    // The price mode in force: 1 per weekday, 2 single price, 3 sale and purchase.
    quint8 ModPretCurent() const { return m_modPret; }

    // --- Routines -----------------------------------------------------------------
    void ModPret(quint8 mod);
    void AfiseazaZile(bool arata);
    void AfiseazaPreturiZile(bool arata);
    // The weekday string of the ticks, Sunday first.
    QString ZileBifate() const;
    // The checks of OK (VerificaPublicatie) and its question; shows the first failure
    // and returns false.
    bool VerificaDate();
    void ColoaneFurnizori();
    void CapGrid(::Grid &grid);

    // --- Event handlers -------------------------------------------------------------
    void cboTip_Change();
    // The focus left the kind box: the kind's VAT rate goes into txtText[1].
    void cboTip_Validate();
    void chkZile_Click(int index);
    void txtPret_Change(int index);
    void cboFurnizor_Change();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdAddFurnizor_Click();
    void cmdEditare_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Incarca() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void IncarcaFurnizori();
    void IncarcaFurnizoriSuplimentari();
    void IncarcaFurnizorImplicit();
    void ScrieCoteFurnizor(qint64 furnizorId, bool dinSablon, bool cotaGoala100);
    // What the clerk typed and chose, for the checks and the save
    // (publications/SalvarePublicatie.h).
    DatePublicatie Descriere() const;
    // The selected line of lvwFurnizori, -1 when none.
    int LinieSelectata() const;

    bool m_incarcat = false;
    quint8 m_modPret = 0;
    qint64 m_cheie = 0;          // edit mode: the publication's key
    QVariant m_furnizorImplicit; // edit mode: the stored default supplier
};
