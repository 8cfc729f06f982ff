#pragma once
// The estimated receipt ("Nota de Presa (Estimare Receptie)"): one receipt type on
// one date, the issues expected from the suppliers, one grid row each. A working
// window of the main window, existing once.
//
// Opening: the main window's members are read when the window is first shown:
// Creare (1 create, 2 edit), TipDesfasurator and, in edit mode, ReceptieID and
// DataDeTransmis. In create mode the receipt is dated today plus the type's
// NrZileAvans and filled from the catalogue with every publication of the type due
// on that weekday; a receipt of the same type and date refuses the window (its
// commands are hidden). In edit mode the saved lines are shown.
//
// Saving (receiving/SalvareReceptie.h) writes the Receptii header and one
// DetaliiPublicatie line per grid row in one transaction; a row's line key stays in
// the tag of its column 1 so that the next save edits the same line. The window hands
// the rules a description of the receipt, kept between saves (only the rows the grid
// marks as changed are read again), asks the checks' question and shows the refusal,
// the save's notes and its error. Only a header or line that differs from what is
// stored is written (saved again unchanged, nothing is written). A database error
// during the save rolls everything back, is shown, and leaves the window as it was
// before the save.
//
// Closing asks "Doriti sa salvati datele ?" when something changed since the load or
// the last save (a cell, the name, "Sch "): Yes saves and closes only when the receipt
// then counts as saved; No closes; Cancel stays.
//
// The grid (columns: receiving/RandAnteReceptie.h): row 0 the screen titles, rows 1
// to 6 the printed title block (locked), lines from row 7; columns 1, 7 and 10 are
// locked.
//
// Editing (frmAnteReceptieEditare.cpp): a publication is typed or picked in column 2
// and looked up by its exact name when the cell is left (a name not in the catalogue
// opens the publication dialog to add it, a publication without supplier opens it to
// edit it); a supplier is typed or picked in column 9 and takes the key of the list
// item with that exact text. The row being edited is yellow. The issue number must
// begin with a number for a kind with numbers and stays empty for the others. F2 and
// F3 take the quantity from / write it into the supplier's standing order; the two
// boxes below the grid show and store the supplier's commission and return quota.
// A row without a supplier (key empty or 0) has no commission and no order.
//
// Writes outside the save: the commission boxes and the prompt (SablonCote), F3
// (Comanda) and DEL (the deleted row's line) are stored at once. DEL refuses a line
// that a goods-received note holds, that went back to the supplier, or that is the
// last receipt line of an issue and date delivered to clients (their prices come
// from it): such a line is saved with quantity 0 instead.
#include "foundation/BazaDate.h"
#include "publications/frmAdPublicatii.h"
#include "publications/frmComision.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/SalvareReceptie.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class Calendar;
class FereastraPrincipala;
class Grid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmAnteReceptie : public QWidget, public ApelantPublicatie, public ApelantComision {
    Q_OBJECT
public:
    explicit frmAnteReceptie(QWidget *parent = nullptr);
    ~frmAnteReceptie() override;

    // Today, as the create mode counts its date from it (tests set another day
    // before the window is shown).
    QDate Azi = QDate::currentDate();
    // The main window whose members open the window and whose list a save refreshes;
    // the current one when the opener leaves it unset.
    FereastraPrincipala *Principala = nullptr;

    // The load step: reads the main window's members and loads the receipt. Runs once,
    // at the latest when the window is first shown; the opener runs it as it creates
    // the window.
    void Incarca();

    // --- Window state ------------------------------------------------------------
    quint8 Mod = 0;              // 1 create, 2 edit (the main window's Creare)
    quint8 TipDesf = 0;          // the receipt type, for the window's whole life
    qint32 ReceptieID = 0;       // the receipt shown; 0 until the first save of a new one
    QDate DataLucru;             // the receipt's date
    bool Salvat = true;          // nothing changed since the last load or save
    bool Incarcat = false;       // the opening has finished
    static constexpr int TopCell = 7;  // the first line row

    // The catalogue: Publicatii not marked deleted, by name (Rec of the dialog
    // protocol: the publication dialog works on it). Read at its first use after a
    // fill of the publication list (`Catalog()`), then kept open.
    Recordset Rec;
    Recordset &Catalog();
    Recordset &RecDialog() override { return Catalog(); }

    // --- Controls ----------------------------------------------------------------
    QWidget *picSus;
    QWidget *picJos;
    Calendar *datData;
    QPushButton *cmdOK;
    QPushButton *cmdChData;
    QLabel *lblRecept;
    QLineEdit *txtNrRecept;
    QPushButton *cmdSave;
    QPushButton *cmdRefresh;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QCheckBox *chkOrientare;
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    ::Grid *Grid;
    QPushButton *cmdAddItemFlex;
    QPushButton *cmdRemoveItemFlex;
    QPushButton *cmdInsertItemFlex;
    std::array<QPushButton *, 2> cmdF{};
    QRadioButton *optSaveRow;
    QPushButton *cmdPublic;
    QPushButton *cmdNIR;
    QLabel *lblComision;
    QLabel *lblRetur;
    std::array<QLineEdit *, 2> txtComision{};
    QLabel *lblStocAnterior;
    QLabel *lblIntrare;
    QLabel *lblTotalIntrare;

    // --- Loading -------------------------------------------------------------------
    // Loads the window for a mode and a date.
    void IncarcaReceptie(quint8 mod, const QDate &data);
    // Refills the publication list of column 2; the catalogue is read again at its
    // next use.
    void IncarcaPublicatii();
    void IncarcaListaFurnizori();
    // Is there a receipt of the window's type on `data` other than `afaraDe`? Names
    // it when there is.
    bool ExistaReceptie(const QDate &data, qint32 afaraDe = -1);
    // Hides (true) or shows the window's commands.
    void AscundeControale(bool ascunde);

    // --- Saving --------------------------------------------------------------------
    void cmdSave_Click();
    // Validates, then writes the receipt (receiving/SalvareReceptie.h) and shows what
    // the save said; false when refused or when the write failed (then nothing was
    // written and the window is as it was).
    bool SalveazaReceptie(const QDate &data);
    // The receipt as the checks and the save see it, refreshed from the grid.
    AnteReceptie::DescriereReceptie &Descriere();
    bool VerificaReceptie();
    // False when another row holds the same publication, number, price, supplier and
    // VAT as row `rand` (after the message). Mode 1 (leaving a row's supplier) also
    // empties the row; mode 2 (the save's check) only refuses.
    bool VerificaRandDublat(int rand, int mod);
    // Empties a row, columns 1 to the last: texts, and the supplier's key; the line
    // key stays, so the row given another publication rewrites its own line.
    void GolesteRand(int rand);

    // --- Grid editing ----------------------------------------------------------------
    // Resolves the publication typed in column 2 (false when the row was emptied).
    bool CautaPublicatie(int rand);
    // The issue-number rule of the row, with its message; true when the cell may not
    // be left.
    bool ControleazaNr(int rand);
    // A stored line that may not take the publication and number typed in its row
    // (sent back, pricing deliveries or an invoice): says why and puts its own
    // publication and number back; true then.
    bool RefuzaRenumerotarea(int rand);
    // A new price or VAT rate of a stored line that prices an invoice: refused, the
    // line's own shown again.
    bool RefuzaReevaluarea(int rand);
    // The row's stock cells and the three stock labels: "Stoc anterior:" the issue's
    // stock before this receipt, "Receptionat:" the copies typed, "Stoc curent:" the
    // stock as it stands with them (receiving/RandAnteReceptie.h, CalculeazaStoc).
    void AfiseazaStoc(int rand);
    // The receipt its rows' stock is counted for: its key, date and type.
    AnteReceptie::ReceptieStoc StocReceptie() const;
    // Every row's stock cells counted again (print, preview and export show the stock
    // as it stands then, whatever other windows saved meanwhile); false after the
    // database's error is shown.
    bool ReimprospateazaStocuri();
    // Fills the issue list of column 4 for the row.
    void ListaNumere(int rand);

    // --- Commissions and standing orders -----------------------------------------------
    void AfiseazaComision(int rand);
    // True when the row's supplier has one template for the publication (or has none
    // and the prompt wrote it), and for a row without publication or supplier.
    bool VerificaComision(int rand);
    // 1 takes the active row's quantity from the standing orders, 2 writes it there.
    void TransferComanda(quint8 directie);
    // Enter in a commission box (0 commission, 1 return quota).
    void txtComision_Enter(int caseta);

    // --- Commands ----------------------------------------------------------------------
    void cmdChData_Click();
    void cmdOK_Click();
    void cmdAddItemFlex_Click();
    void cmdInsertItemFlex_Click();
    void cmdRemoveItemFlex_Click();
    void cmdPublic_Click();
    void cmdPrint_Click();
    void cmdPrintPreview_Click();
    void cmdExport_Click();
    void PregatestePagina();
    void ChenareTiparire(bool tiparire);
    // The file name the export proposes: 15Decembrie2026.
    QString NumeExport() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Form_Load();
    void FormateazaGrid();
    void AntetGrid();
    void CompleteazaReceptie(const QDate &data, quint8 tip);
    void IncarcaLinii();
    // A saved line as IncarcaLinii reads it, with its names and its issue's stock.
    struct LinieIncarcata {
        qint64 IntrariID = 0, PublicatieID = 0, Cantitate = 0, FurnizorID = 0;
        AnteReceptie::CifreStoc Stoc;
        qint32 Nr = 0;
        QString Nr2, DenPublicatie, DenScurta, DenFurnizor;
        Currency Pret, PretAchizitie;
        QVariant TVA, Comision;  // as stored: an empty one shows empty
        bool AreFurnizor = false;
    };
    // Writes it into grid row `r`.
    void ScrieLinie(const LinieIncarcata &linie, int r);
    // A grid row as the checks and the save read it.
    AnteReceptie::RandReceptie RandDinGrid(int r) const;
    // The checks on the description, their messages and questions shown.
    bool Verifica(const AnteReceptie::DescriereReceptie &d);
    // The receipt as the checks and the save see it, kept between saves: the rows whose
    // cells changed since (the grid's change marks) are read again, the others kept;
    // rows added or removed read it anew.
    AnteReceptie::DescriereReceptie m_descriere;
    quint64 m_semnDescriere = 0;
    bool m_areDescriere = false;
    void AsazaSus();

    // Grid events.
    void Grid_ElementAles(int r, int c, int index, const QVariant &date);
    void Grid_RandIntrat(int r);
    void Grid_ParasesteRand(int r, bool &anuleaza);
    void Grid_ParasesteCelula(int r, int c, int rNou, int cNou, bool &anuleaza);
    void Grid_TastaApasata(int &cod, Qt::KeyboardModifiers mod);
    void Grid_ListaSeDeschide(int r, int c);
    void LegaEditarea();
    // Positions the catalogue on the row's publication; false when it is not there.
    bool PozitioneazaCatalog(int rand);
    // The row's supplier key (column 9's tag); 0 when none.
    qint64 FurnizorRand(int rand) const;
    qint64 PublicatieRand(int rand) const;

    FereastraPrincipala *Fereastra() const;
    bool m_aratat = false;
    bool m_incarcareFacuta = false;
};
