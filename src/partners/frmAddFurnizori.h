#pragma once
// The supplier dialog: adds or edits one row of Furnizori through the opener's
// recordset (the suppliers list, or the publication dialog). The table's columns are
// addressed by position: box i shows and writes position i + 1, for the 23 data
// columns between the key (position 0) and Sters (the last column, never written).
#include "foundation/ProtocolDialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The checks of the supplier dialog, in order.
struct ValidareFurnizor {
    QString Mesaj;   // the message to show; empty with a box set: already shown (a text
                     // that is no number, told by SumaTastata naming the box)
    int Caseta = -1; // the box that gets the focus (0 name, 8 commission, 9 return quota);
                     // -1: the row may be saved
};
// `cheieEditata` is the edited supplier's key (ignored in add mode, adaug = 1). The
// percents are whole numbers, an empty box 0.
// The name of box i as its messages give it: its label without the colon.
QString NumeCasetaFurnizor(int caseta);
ValidareFurnizor ValideazaFurnizor(BazaDate &bd, const QString &denumire, const QString &comision, const QString &cotaRetur,
                                   quint8 adaug, qint64 cheieEditata);

class frmAddFurnizori : public DialogProtocol {
    Q_OBJECT
public:
    explicit frmAddFurnizori(QWidget *parent = nullptr);

    static constexpr int NrCasete = 23;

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
