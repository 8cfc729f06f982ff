#pragma once
// The goods-received note window ("NIR"), a modal window made anew for each opening.
//
// TipForm 2 (create): pick a date and a supplier who delivered on it, "&OK" lists
// that supplier's lines of the date that are on no note yet, all ticked; type the
// supplier's document (kind, series, number) and save: the document, the note
// (numbered from the goods-received note's range, see PlajaNrActe.h) and the links of
// the ticked lines are written in one transaction (SalvareNIR.h), then the list is
// loaded again for the supplier in the box.
// TipForm 1 with a NirID (view): the saved note is built in the grid (ListeazaNIR) and
// can be printed, previewed and exported; the date cannot be changed.
// TipForm 1 without a NirID and TipForm 3: not provided; the first says
// "Asta nu e finalizata inca", both then stay inert (the box lists stay empty).
//
// As built here:
//   - each line row keeps its received line's key (IntrariID) in the tag of column 1;
//     the save links exactly the ticked lines, and only while they are still on no
//     note for the supplier and date the grid was filled for;
//   - "Nr. act" takes a whole number (decimal comma rules of SumaTastata): letters or
//     0 get the window's own message;
//   - a save error is reported (number, description, source) and leaves nothing
//     written and the grid as it was.
#include <QDate>
#include <QDialog>

class Calendar;
class ComboMulti;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Recordset;

class frmNIR : public QDialog {
    Q_OBJECT
public:
    explicit frmNIR(QWidget *parent = nullptr);
    ~frmNIR() override;

    // Set by the opener before the window loads.
    quint8 TipForm = 0;
    QDate DataLucru;
    qint32 NirID = 0;

    // --- Controls ---------------------------------------------------------------------
    QWidget *picBara;          // the top bar
    Calendar *datData;
    ComboMulti *cboFurnizor;
    QPushButton *cmdOK;
    QPushButton *cmdIesire;
    QPushButton *cmdPreview;
    QPushButton *cmdTiparire;
    QPushButton *cmdTiparTot;
    QPushButton *cmdExport;
    QWidget *picReceptie;
    QLineEdit *txtNrNir;
    QComboBox *cboAct;
    QLineEdit *txtSerie;
    QLineEdit *txtNrAct;
    QLabel *lblData;
    QPushButton *cmdSave;
    ::Grid *Grid;
    QLabel *lblInfo;

    // The load step by TipForm; runs once (at the first showing, or when called).
    void Form_Load();

    // The supplier and date the grid was last filled for (create mode); 0 and no date
    // before the first fill.
    qint32 FurnizorGrid() const { return m_furnizorGrid; }
    QDate DataGrid() const { return m_dataGrid; }
    // True when the last fill or note found no line.
    bool FaraLinii() const { return m_faraLinii; }

    // --- Event handlers -------------------------------------------------------------
    void datData_Change();
    void cmdOK_Click();
    void cmdSave_Click();
    void cmdExport_Click();
    void cmdTiparire_Click();
    void cmdPreview_Click();

    // The fills of the create mode.
    void IncarcaFurnizoriSiActe(Recordset &furnizori);
    void IncarcaMarfaFurnizor(const QDate &zi, qint32 furnizor);
    // The printed note of a saved note (NirID), for the supplier key and date given.
    void ListeazaNIR(qint32 furnizor, const QDate &data);
    // The checks before a save; true when it may go on.
    bool VerificaDateReceptie();
    void SetarePagina();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Aranjeaza();
    void ArataInfo(const QString &text);
    QString DataInCuvinte(const QDate &d) const;

    bool m_incarcat = false;
    bool m_faraLinii = false;
    qint32 m_furnizorGrid = 0;
    QDate m_dataGrid;
    qint64 m_numarAct = 0; // "Nr. act" as read by the last successful check
};
