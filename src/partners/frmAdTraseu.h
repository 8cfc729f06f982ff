#pragma once
// The route dialog: adds or edits one row of Traseu, the row its opener's recordset
// (the routes list, the point editor or the driver editor) stands on; the save is
// SalveazaTraseu (partners/SalvareParteneri.h). One name box; Enter anywhere saves
// (OK is the default button), Esc cancels.
#include "foundation/ProtocolDialog.h"
#include "partners/SalvareParteneri.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class frmAdTraseu : public DialogProtocol {
    Q_OBJECT
public:
    explicit frmAdTraseu(QWidget *parent = nullptr);

    static constexpr int LungimeNume = 20;

    QLabel *lblNume;                      // "Nume traseu"
    std::array<QLineEdit *, 1> txtText{}; // "txtText_0": the name
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();

protected:
    void Incarca() override;

private:
    void IndicatiiTraseu();
};
