#pragma once
// The supplier dialog: adds or edits one row of Furnizori, the row its opener's
// recordset (the suppliers list, or the publication dialog) stands on; the save is
// SalveazaFurnizor (partners/SalvareParteneri.h). The table's columns are addressed
// by position: box i shows and writes position i + 1, for the 23 data columns between
// the key (position 0) and Sters (the last column, never written).
#include "foundation/ProtocolDialog.h"
#include "partners/SalvareParteneri.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddFurnizori : public DialogProtocol {
    Q_OBJECT
public:
    explicit frmAddFurnizori(QWidget *parent = nullptr);

    static constexpr int NrCasete = NrCaseteFurnizor;

    std::array<QLabel *, NrCasete> lblFields{};    // "lblFields_0" ..
    std::array<QLineEdit *, NrCasete> txtFields{}; // "txtFields_0" .. "txtFields_22"
    QGroupBox *fraDelegat;                          // "Datele delegatului": boxes 18 to 22
    QPushButton *cmdOK;                             // "&OK <ALT-O>"
    QPushButton *cmdCancel;                         // "&Renunt <ALT-R>"

    void cmdOK_Click();

    // Boxes that take digits only, the opening balance (digits and a decimal comma or
    // point), and the identity card series box (capitals, no digits).
    static bool CasetaCifre(int i);
    static constexpr int CasetaSold = 10;
    static constexpr int CasetaSerieBI = 19;

protected:
    void Incarca() override;

private:
    void LungimiFurnizor();
    void AfiseazaFurnizor();
};
