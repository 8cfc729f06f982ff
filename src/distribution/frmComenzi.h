#pragma once
// Client standing orders ("Comanda clienti"): for one publication at a time, every
// client whose kind takes part in client orders, one row each, with a quantity per
// weekday (Sunday to Saturday) for a publication whose kind is sold by weekday, or a
// single quantity otherwise. A working window of the main window, existing once.
//
// The grid: row 0 the screen headings; rows 1 to the row above the first client row
// the title block (printed on every page, locked); then one row per client, one
// empty row and the total row (both locked). Column 1 holds the client's PunctID
// (hidden), 2 the running number, 3 the name, 4 the kind's abbreviation, and the
// quantities start at column 5. Only the quantity cells of the client rows take input.
//
// Saving writes the client rows of Comanda (distribution/Comanda.h) for the shown
// publication, every listed client and day, zero quantities included, in one
// transaction: a failure leaves the table as it was, is shown as "Eroare in SaveDate: "
// with its number and description, and keeps the grid as typed and the window open.
#include "foundation/BazaDate.h"

#include <QDate>
#include <QWidget>
#include <array>

class ComboMulti;
class FereastraPrincipala;
class Grid;
class QCheckBox;
class QLabel;
class QPushButton;

class frmComenzi : public QWidget {
    Q_OBJECT
public:
    explicit frmComenzi(QWidget *parent = nullptr);
    ~frmComenzi() override;

    // The load step; runs once, at the latest when the window is first shown (the
    // opener runs it as it creates the window).
    void Incarca();

    // The day the export names its file after; today when not set (tests set one).
    QDate Azi;

    // --- Window state ---------------------------------------------------------------
    bool Salvat = true;                 // nothing changed since the last load or save
    int PrimulRandClient = 4;           // 5 for a kind sold by weekday, 4 otherwise
    static constexpr int RanduriDupa = 2;       // the empty row and the total row
    static constexpr int PrimaColoanaCantitate = 5;
    // The publication whose grid is shown (0: none yet).
    qint32 PublicatieID = 0;
    bool PeZile = false;
    QString DenPublicatie;
    // Publications of the kinds that take part in standing orders, by name; open while
    // the window lives.
    Recordset RecPublicatii;
    std::array<qint32, 7> Totaluri{};

    // --- Controls ---------------------------------------------------------------------
    QWidget *picSus;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdPagini;
    QCheckBox *chkOrientare;            // ticked: landscape
    QPushButton *cmdSave;
    QPushButton *cmdCopy;
    QPushButton *cmdPaste;
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    QLabel *lblPublicatia;
    ComboMulti *cboPublicatii;          // column 0 PublicatieID, column 1 the name
    QPushButton *cmdOK;
    QLabel *lblTip;
    QLabel *lblFurnizor;
    ::Grid *Grid;
    QWidget *picJos;
    QLabel *Label2;
    std::array<QLabel *, 7> lblT{};     // the totals
    std::array<QLabel *, 7> lblT2{};    // their captions

    // --- Procedures ---------------------------------------------------------------------
    void IncarcaPublicatii();
    // "OK" or Enter in the box: the question about unsaved changes, then the grid of
    // the chosen publication.
    void SchimbaPublicatia();
    void IncarcaComanda();
    void AfiseazaZile(bool peZile);
    // Saves the grid; false when refused or when the write failed (nothing written).
    bool SaveDate();
    // The last client row (the row before the empty row).
    int UltimulRandClient() const;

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

private:
    void Form_Load();
    void StilGrid();
    void AntetGrid();
    void CelulaSchimbata(int r, int c);
    void Aseaza();
    bool m_incarcareFacuta = false;
    QString m_descriere; // title row 2: kind, VAT and default supplier
};
