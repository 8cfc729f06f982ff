#pragma once
// "Publicatii existente in magazie": the issues whose stock over all dates is not 0
// (distribution/StocDesfasurator.h), each with a tick box, for "Adauga din Stoc" on the
// distribution sheet. Typing in "Cautare" selects the first line, in name order, whose
// name begins with the text; a click on a column header sorts by that column.
//
// It answers through the sheet: OK leaves the ticked issues the sheet does not show yet
// in the sheet's SelectieStoc (in the list's order) and sets the sheet's OK true when
// there is at least one; every other way out (no such issue, Cancel, Esc, the close
// box) sets OK false. The list is read afresh at each opening.
#include <QDialog>

class ComboMulti;
class ListView;
class QLabel;
class QPushButton;
class frmDesfasurator;

class frmDesfAdd : public QDialog {
    Q_OBJECT
public:
    // Columns of the list.
    enum Coloana { ColPublicatie = 0, ColID = 1, ColNr = 2, ColNr2 = 3, ColPret = 4, ColStoc = 5 };

    // `f` is the sheet the answer goes to; the list is read here.
    explicit frmDesfAdd(frmDesfasurator *f, QWidget *parent = nullptr);

    frmDesfasurator *f;

    QLabel *Label1;
    QLabel *lblCautare;
    ComboMulti *cboPublicatie;
    ListView *lvw;
    QWidget *picJos;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void IncarcaStoc();
    void cboPublicatie_Change();
    void cmdOK_Click();
    void reject() override;
};
