#pragma once
// The point and client editor: adds or edits one row of PuncteLucru, the row the
// opener's recordset (the points list frmPLucru) stands on; its rules are in
// partners/SalvarePunct.h.
//
// Unlike the other add/edit dialogs, in add mode the editor inserts the new row (only
// its key set) as soon as it opens (IncepePunct), so that sellers can be assigned to
// the point before it is saved; Renunt deletes that row again, with whatever was
// attached to its key meanwhile (StergePunctNou); its key stays used. Routes added, edited or
// deleted from the editor are written at once and stay when the editor is cancelled.
//
// The editor is itself an opener: of the route dialog frmAdTraseu (its Rec is the
// route box's recordset) and of the seller-assignment dialog (which reads PunctID).
// Its own mode, read from its opener when it loads, is kept apart from its public
// Adaug, which it sets for those dialogs.
#include "foundation/Currency.h"
#include "foundation/ProtocolDialog.h"
#include "partners/SalvarePunct.h"

#include <array>

class ComboMulti;
class ListView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A date of the sellers list: the day without a leading zero, the month's name and
// the year ("5 Martie 2024"); empty for no date.
QString DataVanzator(const QDate &data);

class frmAddPLucru : public DialogProtocol, public ApelantDialog {
    Q_OBJECT
public:
    explicit frmAddPLucru(QWidget *parent = nullptr);

    // Opener members for the route dialog (Adaug and ESTE_OK come from ApelantDialog):
    // all routes ordered by name, reopened at every reload of the route box.
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }
    // The point being added or edited (the seller-assignment dialog reads it).
    qint16 PunctID = 0;

    static constexpr int NrCasete = 14;

    std::array<ComboMulti *, 2> cboCombo{};     // "cboCombo_0" route box, "cboCombo_1" kind box
    std::array<QLineEdit *, NrCasete> txtText{}; // "txtText_0" .. "txtText_13"
    QLabel *lblDenumire;                         // "Denumire punct de lucru/client:"
    QCheckBox *chkList;                          // "Listabil in acte automat:"
    QPushButton *cmdAdd;                         // route buttons
    QPushButton *cmdEdit;
    QPushButton *cmdRemove;
    ListView *lvwVanzatori;                      // sellers of the point
    QPushButton *cmdAddVanz;
    QPushButton *cmdDelVanz;
    ListView *lvwSold;                           // saved month-end balances
    QLabel *lblInfo;
    QPushButton *cmdOK;                          // "&OK <ALT-O>"
    QPushButton *cmdCancel;                      // "&Renunt <ESC>"

    void cmdOK_Click();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    // Sellers of the point: assign one (the seller-assignment dialog), remove the
    // selected assignment, and fill the list from VanzPL.
    void cmdAddVanz_Click();
    void cmdDelVanz_Click();
    void IncarcaVanzatori();
    // Reopens Rec on the routes and fills the route box; no route is chosen after.
    void ReincarcaTrasee();

    // The box limits, by box number.
    static int LungimeCaseta(int i);

protected:
    void Incarca() override;
    void Renunt() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void IncarcaTipuri();
    void AfiseazaPunct();
    void AdaugaRandNou();
    void ColoaneVanzatori();
    void IncarcaSolduri();
    void InfoTraseu(bool tasteTraseu);
    QWidget *ControlCamp(CampPunct c) const;

    Recordset *m_puncte = nullptr; // the opener's recordset
    qint64 m_cheie = 0;            // the point's key
    bool m_randNou = false;        // add mode inserted a row that Renunt must remove
};
