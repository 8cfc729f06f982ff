#pragma once
// The ad-hoc query window ("Rapoarte"), opened by the hidden "Raport1...": the
// SQL text typed in txtSQL runs as a query and its field names and values fill the
// grid. Each run opens its own read-only connection to the database file
// (BazaDate::DeschideDoarCitire) and closes it after: the engine refuses any write,
// a second statement, attaching a file and VACUUM INTO; the refusal is shown as
// number, description and source and the grid keeps its previous result. A working
// window of the main window at its designed size (10380 x 8280 twips), not
// maximized; its controls keep their places whatever its size. Enter in txtSQL runs
// the query too, then the box takes the line break.
#include <QWidget>

class DTPicker;
class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmRapoarte : public QWidget {
    Q_OBJECT
public:
    explicit frmRapoarte(QWidget *parent = nullptr);

    static constexpr int LatimeTwips = 10380;
    static constexpr int InaltimeTwips = 8280;

    // OK: runs the text when there is one. Returns true when the grid was filled.
    bool cmdOK_Click();

    // The database file the runs read; the program's database when empty.
    QString CaleBazaDate;
    // A run shows at most MaxRanduri rows (a message says the result was cut) and is
    // stopped after LimitaSecunde seconds (with a message), so that no query typed here
    // fills the memory or holds the program.
    int MaxRanduri = 10000;
    int LimitaSecunde = 20;

    // --- Controls ---------------------------------------------------------------------
    QPushButton *cmdOK;
    QLabel *lblPublicatie, *lblNr, *lblIntre, *lblSi, *lblFurnizori, *lblPuncte;
    QComboBox *cboPublicatie, *cboNr, *cboFurnizori, *cboPuncte;
    DTPicker *dtpData1, *dtpData2;
    QGroupBox *fraDetalii;
    QRadioButton *optPublicatie, *optFinanciar;
    QPlainTextEdit *txtSQL;
    Grid *grid;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
