#pragma once
// The further-supplier sub-dialog of the publication dialog, "Adaugare comision si
// cota retur": one supplier with its commission and return quota for the publication.
//
// Opened only by frmAdPublicatii, modal: the publication dialog sets its own Adaug
// (1 add a line, 2 edit the selected line) and, for a publication being edited, its
// PublicatieID; sets the sub-dialog's f to itself and shows it. OK adds the line to,
// or rewrites the selected line of, f->lvwFurnizori (after an add enabling
// f->cmdEditare and f->cmdDelete); nothing is written to the database, the list is
// saved with the publication. Cancel changes nothing.
#include <QDialog>
#include <array>

class ComboMulti;
class QLineEdit;
class QPushButton;
class frmAdPublicatii;

class frmAddFurnComis : public QDialog {
    Q_OBJECT
public:
    explicit frmAddFurnComis(QWidget *parent = nullptr);

    frmAdPublicatii *f = nullptr;   // the publication dialog

    ComboMulti *cboFurniz;          // "Selectati furnizorul dorit:"
    std::array<QLineEdit *, 2> txt{}; // 0 commission %, 1 return quota %
    QPushButton *cmdOK;             // "OK", default button
    QPushButton *cmdCancel;         // "Cancel", Esc

    // The checks of OK, in order; shows the first failure and returns false.
    bool VerificaDateFurnizor();
    void cboFurniz_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Form_Load();
    bool m_incarcat = false;
};
