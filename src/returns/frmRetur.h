#pragma once
// The returns window ("Reture"): one grid that shows, for a working date, the issues
// that can be called back from the points (mode 1, a return request), one point's
// return form (2), a request to correct (3), the issues to send back to one supplier
// (11) or the returns already sent to one supplier (12). A working window of the main
// window, existing once, opened maximized; its mode is the main window's Creare,
// read once by the load step.
//
// Each load goes through cmdOK_Click: IncarcaGridRetur styles the grid, lays out the
// header rows 1..6 (row 6 the column titles), hands the rows to the mode's row loader
// (returns/ModuriReturGrid.h), appends the four total rows of modes 11 and 12, locks every
// cell but column 6 from row 7 on, the column before the tick column and the tick
// column below the header, and applies "Ascunde Coloane". Data rows start at row 7.
//
// Saving ("Salvare" after its question, the question of "OK" when something changed,
// Yes on closing) runs the mode's save; a save that answers false keeps the grid as
// it is: "OK" does not reload and the window does not close. Closing asks "Doriti sa
// salvati datele ?" when something changed since the load or the last save (a cell, a
// tick, the return's name).
#include "returns/ModuriReturGrid.h"

#include <QDate>
#include <QWidget>

class Calendar;
class ComboMulti;
class FereastraPrincipala;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRetur : public QWidget, public StareRetur {
    Q_OBJECT
public:
    explicit frmRetur(QWidget *parent = nullptr);
    ~frmRetur() override;

    // The main window whose Creare gives the mode; the current one when unset (and,
    // without one, Creare as set on the window).
    FereastraPrincipala *Principala = nullptr;
    // The day the load step takes as today; the real day when not set (tests set one).
    QDate Azi;

    // The load step; runs once, at the latest when the window is first shown.
    void Incarca();

    // Used by the "ADD" button and its dialog.
    quint8 Adaug = 0;
    bool ESTE_OK = false;

    // --- Controls ---------------------------------------------------------------------
    QWidget *picSus;
    Calendar *datData;
    ComboMulti *cboPuncte;       // column 0 the key (PunctID or FurnizorID), column 1 the name
    QLabel *lblTipAct;
    QComboBox *cboTipAct;        // the return document kinds, TipActID as item data
    QComboBox *cboTVA;           // "9" and "19"
    QPushButton *cmdOK;
    QLineEdit *txtDenumire;      // the name of a new return request
    QPushButton *cmdSave;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdPrintAct;
    QPushButton *cmdPrintAll;    // "TipTot"
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    ::Grid *Grid;
    QWidget *picJos;
    QPushButton *chkAscunde;     // a check button: ticked, the optional columns are hidden
    QPushButton *cmdAddItemFlex; // "ADD"

    // --- Commands ---------------------------------------------------------------------
    // Loads the grid for the calendar's date and the chosen point or supplier (modes 2,
    // 11, 12), after offering to save what changed. False when nothing was loaded: no
    // entry chosen, a save that answered false, or a database error reading the point.
    bool cmdOK_Click();
    // "Sigur vreti sa salvati aceste date?", then the mode's save; modes 1 and 3
    // reload after a save that answered true.
    void cmdSave_Click();
    // The mode's save without a question; true when it answered true (Salvat set).
    // A mode without a save answers true: it has nothing to write.
    bool SalveazaModul();
    void cboPuncte_Selectie();
    // After the user changed a cell (once loaded): in column 6 the quantity limit of
    // every mode, then the mode's own after-edit (returns/ModuriReturGrid.h).
    void Grid_DupaEditare(int rand, int col);
    void chkAscunde_Click();
    void cmdPrint_Click();
    void cmdPrintPreview_Click();
    // Mode 2: the form of every point from the position asked ("1" the first point)
    // to the last, for those whose Sablon row has RefTabele 2 and whose form has rows.
    void cmdPrintAll_Click();
    void cmdPrintAct_Click();
    void cmdAddItemFlex_Click();
    void cmdExport_Click();

    // --- Grid and lists ---------------------------------------------------------------
    void IncarcaGridRetur(quint8 mod, const QDate &data, qint32 punct);
    void StilGridRetur(::Grid &g);
    void AntetGridRetur(::Grid &g, quint8 mod);
    void IncarcaListeRetur();
    void AscundeColoane(bool Arata);
    // Fills the drop-down list of column 3 with the publications; nothing calls it.
    void IncarcaPublicatii();
    void AfiseazaButoaneRetur(bool arata);
    void SetarePaginaRetur();
    void ChenarTiparireRetur(bool deseneaza);
    // One empty row: above the four total rows in modes 11 and 12, else at the end.
    void AdaugaRandGolRetur();

    // The export's proposed file name: day, month name and year run together
    // ("7Martie2009").
    static QString NumeExport(const QDate &data);
    // The first data row, and the rows of the four totals.
    static constexpr int PrimulRand = 7;
    static constexpr int RandTitluri = PrimulRand - 1; // the column titles
    static constexpr int RanduriTotal = 4;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Form_Load();
    void Aseaza();
    void Blocheaza(::Grid &g);
    enum class Oferta { Nesalvat, Salvat, Esuat };
    // The question of "Salvare" and the save; Nesalvat when the answer was not Yes.
    Oferta IntreabaSiSalveaza();
    bool m_incarcareFacuta = false;
};
