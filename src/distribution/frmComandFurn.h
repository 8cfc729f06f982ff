#pragma once
// Supplier standing orders ("Comanda furnizori"): for one supplier at a time, the
// numbered publications it delivers (or, with "Toate publicatiile", every numbered
// publication of the catalogue): one row per publication, or seven rows, Sunday
// first, for a publication whose kind is sold by weekday. Each row shows the kind,
// the name with that day's sale price, the weekday and the standing quantity. A
// working window of the main window, existing once.
//
// The grid: row 0 the screen headings, rows 1 to 3 the title block (row 2 repeats
// the headings; printed on every page, locked), order rows from row 4. Column 1
// holds the PublicatieID (hidden), 2 the kind, 3 "name (price)", 4 the weekday form
// (empty for other kinds), 5 the quantity, the only cell that takes input.
//
// Saving writes the supplier rows of Comanda (distribution/Comanda.h) for every row
// of the grid, under the supplier the grid was built for, with PunctID 0 and a zero
// or empty quantity stored as empty (Null), in one transaction: a failure leaves the
// table as it was, is shown as "Eroare in SalveazaComanda: " with its number and
// description, and keeps the grid as typed, the supplier and the window.
#include <QDate>
#include <QWidget>

class ComboMulti;
class FereastraPrincipala;
class Grid;
class QCheckBox;
class QLabel;
class QPushButton;

class frmComandFurn : public QWidget {
    Q_OBJECT
public:
    explicit frmComandFurn(QWidget *parent = nullptr);
    ~frmComandFurn() override;

    // The main window whose Creare gives the mode; the current one when unset.
    FereastraPrincipala *Principala = nullptr;
    // The load step; runs once, at the latest when the window is first shown (the
    // opener runs it as it creates the window).
    void Incarca();

    // The day the export names its file after; today when not set (tests set one).
    QDate Azi;

    // --- Window state ---------------------------------------------------------------
    quint8 Mod = 0;                  // the main window's Creare at load (3)
    bool Salvat = true;              // no edit since the last build or save
    qint32 FurnizorCurent = 0;       // the supplier whose orders the grid shows
    bool FocusPrimit = false;        // the supplier box has had the focus once
    long LeftCell = 5;
    long RightCell = 2;
    static constexpr int PrimulRand = 4;   // the first order row

    // --- Controls ---------------------------------------------------------------------
    QWidget *picSus;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdPagini;
    QCheckBox *chkOrientare;         // "Portret": ticked prints portrait
    QPushButton *cmdSave;
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    QLabel *lblFurnizori;
    ComboMulti *cmbFurnizori;        // column 0 FurnizorID, column 1 the name
    QCheckBox *chkToate;
    ::Grid *Grid;
    QWidget *picJos;
    QLabel *lblInfo;

    // --- Procedures ---------------------------------------------------------------------
    void IncarcaFurnizori();
    // A supplier chosen in the box (or Enter in it): the question about unsaved
    // changes, then the grid of the chosen supplier.
    void SchimbaFurnizorul();
    void IncarcaComanda();
    // Saves the grid; false when refused or when the write failed (nothing written).
    bool SalveazaComanda();
    void AscundeButoane(bool ascunde);

    void PregatestePagina();
    void ChenareTiparire(bool deseneaza);
    void Tipareste();
    void Previzualizeaza();
    void TiparestePagina();
    void Exporta();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    void Aseaza();
    void AlegeInCutie(qint32 furnizor);
    bool m_incarcareFacuta = false;
    bool m_inConstructie = false;    // the grid is being built: its writes are no edit
    bool m_alegereDinCod = false;    // the box is being set back: no change of supplier
};
