#pragma once
// The driver dialog: adds or edits one row of Soferi, the row the drivers list's
// recordset RecSoferi stands on (the save: SalveazaSofer,
// partners/SalvareParteneri.h): name (in capitals), identity card, personal code,
// issuing police office, car number, the driver's route and the days of activity (two date
// boxes with a tick; a cleared tick stores no date: no start means never active,
// no stop means no end).
//
// The dialog is itself an opener of the route dialog frmAdTraseu (its Rec is the
// route list's recordset); routes added, edited or deleted from here are written at
// once. Its own mode, read from the drivers list when it loads, is kept apart from
// its public Adaug, which it sets for the route dialog.
#include "foundation/ProtocolDialog.h"
#include "partners/SalvareParteneri.h"

#include <QDate>
#include <array>

class ComboMulti;
class DTPicker;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddSoferi : public DialogProtocol, public ApelantDialog {
    Q_OBJECT
public:
    explicit frmAddSoferi(QWidget *parent = nullptr);

    // Opener members for the route dialog: all routes ordered by name, reopened at
    // every fill of the route list.
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }

    static constexpr int NrCasete = 6;
    static constexpr int Lungimi[NrCasete] = {25, 2, 6, 13, 13, 13};

    // 0 NumeSofer, 1 Serie, 2 NrBI, 3 CNP, 4 Eliberat, 5 NrMasina
    std::array<QLineEdit *, NrCasete> txtFields{}; // "txtFields_0" .. "txtFields_5"
    ComboMulti *cboCombo;   // "Traseu:"
    QPushButton *cmdAdd;    // route buttons
    QPushButton *cmdEdit;
    QPushButton *cmdRemove;
    DTPicker *dtpDataStart; // "Data start"
    DTPicker *dtpDataStop;  // "Data stop"
    QLabel *lblInfo;
    QPushButton *cmdOK;     // "&OK <ALT-O>"
    QPushButton *cmdCancel; // "&Renunt <ALT-R>"

    void cmdOK_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    // Reopens Rec and fills the route list; no route is chosen after.
    void IncarcaTrasee();

protected:
    void Incarca() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void InfoTraseu(bool tasteTraseu);
};
