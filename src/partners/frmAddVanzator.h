#pragma once
// The seller dialog: adds or edits one row of Vanzatori, the row its opener's
// recordset stands on (RecVanz of the sellers list frmVanzator or of the
// seller-assignment dialog frmSelVanzator); the save is SalveazaVanzator
// (partners/SalvareParteneri.h). Name, identity card series and number, personal code,
// issuing authority and the "has left the firm" mark.
#include "foundation/ProtocolDialog.h"
#include "partners/SalvareParteneri.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmAddVanzator : public DialogProtocol {
    Q_OBJECT
public:
    explicit frmAddVanzator(QWidget *parent = nullptr);

    static constexpr int NrCasete = 5;
    static constexpr int Lungimi[NrCasete] = {25, 2, 6, 13, 20};

    // 0 Nume, 1 Serie, 2 NrBI, 3 CNP, 4 Eliberat ("txtText_0" .. "txtText_4")
    std::array<QLineEdit *, NrCasete> txtText{};
    QCheckBox *chkInactiv;  // " Plecat din firma (concediat):"
    QPushButton *cmdOK;     // "&OK <ALT-O>"
    QPushButton *cmdCancel; // "&Renunt <ESC>"

    void cmdOK_Click();

protected:
    void Incarca() override;
};
