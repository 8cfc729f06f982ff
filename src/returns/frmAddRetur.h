#pragma once
// The add-row dialog of the supplier returns ("ADD" in the returns window): a
// publication, its issue, what came in and what should go back. It has no close
// box; OK answers through its opener's ESTE_OK true, Cancel and Escape false. The
// fields have no behaviour of their own yet: the opener adds one empty row after OK.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmRetur;

class frmAddRetur : public QDialog {
    Q_OBJECT
public:
    explicit frmAddRetur(QWidget *parent = nullptr);

    // The opener; its Adaug is read and its ESTE_OK written.
    frmRetur *f = nullptr;

    QLabel *lblTitlu;
    QCheckBox *chkToate;              // "Extrage toate publicatiile"
    QComboBox *cboPublicatie;
    QComboBox *cboNr;
    QLabel *lblDataIntrarii;
    QLabel *lblPret;
    QLabel *lblCantitateIntrata;
    QLabel *lblCantitateRetur;
    QLineEdit *txtCantitateReturTeoretic;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void reject() override;

private:
    void Raspunde(bool ok);
};
