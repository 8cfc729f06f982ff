#pragma once
// The maintenance dialog: the commission correction and the closing of dates; the
// other pages carry commands that are not provided.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget *parent = nullptr);

    QTabWidget *SSTab1;

    // "Verificare BD"
    QPushButton *cmdComisioane;
    QPushButton *cmdCompactare; // "Compactare si reparare BD": does nothing
    QPushButton *cmdBD;         // hidden
    QPushButton *cmdStoc;       // "Refacere stoc": the stored stock made again from the rows
    QPlainTextEdit *txtInfo;

    // "Golire BD"
    QPushButton *cmdGolireBD;
    QWidget *picDelete;                    // hidden until "Goleste BD"
    std::array<QCheckBox *, 6> chkDelete{}; // "chkDelete_0" .. "chkDelete_5"; nothing acts on them

    // "Inchidere Data"
    QGroupBox *fraZi;
    QLabel *picAtentie;
    QLabel *lblInfoZi;
    std::array<QRadioButton *, 2> optZi{};  // "optZi_0" "Mai mici de data:", "optZi_1" "Intre doua date :"
    QLabel *lblDeLa;                        // "De la (inclusiv):"
    QLabel *lblPanaLa;                      // "Pana la (inclusiv):"
    // Day, month, year of the single date (0..2), of the first (3..5) and of the
    // second date (6..8) of a range; "cboData_i".
    std::array<QComboBox *, 9> cboData{};
    QPushButton *cmdZi;

    // "Inchidere An"
    QPushButton *cmdAn; // does nothing

    QPushButton *cmdExit;

    void cmdComisioane_Click();
    void cmdStoc_Click();
    void cmdZi_Click();

private:
    void AlegeOptiuneZi(int optiune);
};
