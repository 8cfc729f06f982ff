#pragma once
// The preparer dialog: adds or edits one row of Intocmitori, the row the preparers
// list's recordset stands on (the save: SalveazaIntocmitor,
// partners/SalvareParteneri.h): name, personal code (a masked box of 13 digits),
// address and the two marks "Aviz de expeditie" (Aviz, the preparer stamped on delivery notes)
// and "Aviz de retur" (AvizRetur), each held by one preparer at most.
//
// The personal code is checked by VerificaCNP as it is typed (the text turns red
// while invalid) and with its messages when the box is left (left for OK, the
// messages come when OK runs). Its messages never stop a save: OK requires some
// digit and saves the code as typed, also one VerificaCNP rejects or a short one.
#include "foundation/ProtocolDialog.h"
#include "partners/SalvareParteneri.h"

#include <array>

class MaskEdBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class frmAddIntocmit : public DialogProtocol {
    Q_OBJECT
public:
    explicit frmAddIntocmit(QWidget *parent = nullptr);

    static constexpr const char *MascaCNP = "#.##.##.##.######";

    std::array<QLineEdit *, 3> txtFields{}; // "txtFields_0" name, "txtFields_2" address (1 unused)
    std::array<MaskEdBox *, 2> med{};       // "med_1": the personal code (0 unused)
    QCheckBox *chkExpeditie;                // "Aviz de expeditie"
    QCheckBox *chkRetur;                    // "Aviz de retur"
    QPushButton *cmdOK;                     // "&OK <ALT-O>"
    QPushButton *cmdCancel;                 // "&Renunt <ALT-R>"

    void cmdOK_Click();
    // The personal code's check: red text while invalid; with messages when asked.
    bool VerificaCod(bool arataMesaje);

protected:
    void Incarca() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_codLasatPentruOK = false; // the code box was left for OK: its messages wait for OK
};
