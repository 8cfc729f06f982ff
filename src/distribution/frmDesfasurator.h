#pragma once
// The distribution sheet ("Desfasurator"): how many copies of each issue of one
// estimated receipt go to each point of one route on one date. A working window of
// the main window, existing once, opened maximized.
//
// Opening reads the main window's members once: Creare (1 a new sheet from the
// estimated receipt ReceptieID, 2 the saved sheet DesfasuratorID dated
// DataDeTransmis, 3 an empty sheet) and Traseu. A new sheet is refused (commands
// hidden, no issues) while a sheet of the same receipt type, route and date is
// stored. A sheet, receipt or route key that names no row shows the error and the
// opening fails: the opener discards the window.
//
// The grid (layout: distribution/RandDesfasurator.h) is built by the load step
// IncarcaDesfasurator: style, header and point columns, then the rows of the
// estimated receipt (mode 1) or of the saved sheet (mode 2). Loads run with the
// grid's drawing off, so they never count as an edit.
//
// The point cells take whole numbers; a changed cell recomputes its row. "Save" checks
// and writes the sheet with its numbered delivery notes in one transaction
// (distribution/SalvareDesfasurator.h); "&OK" and closing offer the save of unsaved
// changes first. After the first committed save of a new sheet the window works on the
// saved sheet, as one opened for editing.
//
// Around the grid: "Adauga din Stoc" (issues still in the depot, distribution/frmDesfAdd.h),
// freezing of the header rows and issue columns, copy and paste, and three printouts
// (all pages, preview, one page) through the grid's printing, with print lines drawn
// only for the time of the printout.
#include "distribution/RandDesfasurator.h"
#include "distribution/SalvareDesfasurator.h"
#include "distribution/StocDesfasurator.h"
#include "foundation/BazaDate.h"
#include "platform/Grid.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class Calendar;
class FereastraPrincipala;
class Grid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDesfasurator : public QWidget {
    Q_OBJECT
public:
    explicit frmDesfasurator(QWidget *parent = nullptr);
    ~frmDesfasurator() override;

    // The main window whose members open the window; the current one when unset.
    FereastraPrincipala *Principala = nullptr;

    // The opening: reads the main window's members and loads the sheet. False (after
    // the error was shown) when a key names no row; the window is then not to be shown.
    bool Incarca();

    // --- Public members ----------------------------------------------------------
    QDate DataLucru;
    QDate DataDeTransmis;
    qint32 DesfasuratorID = 0;
    int TopCell = Desfasurator::TopCell;
    int LeftCell = Desfasurator::LeftCell;
    int RightCell = Desfasurator::RightCell;
    bool OK = false;

    // --- Window state ------------------------------------------------------------
    quint8 TraseuDesf = 0;
    quint8 ModDesf = 0;          // 1 create, 2 edit, 3 empty sheet
    qint32 ReceptieDesf = 0;
    bool Salvat = true;
    bool Incarcat = false;
    bool SalvareReusita = false;
    std::vector<qint32> IDuriPuncte;

    // --- Controls ----------------------------------------------------------------
    QWidget *picSus;
    QWidget *picJos;
    Calendar *datData;
    QPushButton *cmdOK;
    QLabel *lblNrDesf;
    QLineEdit *txtNrDesf;
    QPushButton *cmdSave;
    QPushButton *cmdCopy;
    QPushButton *cmdPaste;
    QPushButton *cmdRefresh;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdPagini;
    QCheckBox *chkOrientare;
    QPushButton *cmdExport;
    QCheckBox *chkFreeze;
    QPushButton *cmdClose;
    ::Grid *Grid;
    QPushButton *cmdAddItemFlex;
    QPushButton *cmdRemoveItemFlex;
    QPushButton *cmdListFlutur;
    QPushButton *cmdNL;
    QPushButton *cmdListAvize;
    QLabel *lblF2;
    QLabel *lblF3;
    std::array<QLineEdit *, 2> txtComision{};
    QLabel *lblStocAnterior;
    QLabel *lblIntrare;
    QLabel *lblTotalIntrare;
    QLabel *lblTotal;
    QLabel *lblStocCurent;

    // --- Loading -------------------------------------------------------------------
    void IncarcaDesfasurator(quint8 traseu, quint8 mod, qint32 receptie);
    // Is a sheet of that receipt type and route stored on `data`? Names it when so.
    bool ExistaDesfasurator(const QDate &data, quint8 tip, quint8 traseu);
    void AscundeComenzi(bool ascunde);
    void cmdOK_Click();

    // --- Saving and rows ---------------------------------------------------------------
    void cmdSave_Click();
    // Saves, then the day's text delivery notes (after a successful save only) and the
    // day's HTML note or invoice (whatever the save did).
    void cmdListAvize_Click();
    // Checks and writes the sheet under `data` and key `desfasuratorId` (receives the
    // new key of a first save). False when refused or failed: nothing was written.
    bool SalveazaDesfasurator(const QDate &data, qint32 &desfasuratorId);
    void cmdRemoveItemFlex_Click();
    void cmdRefresh_Click();

    // --- Commission of a client cell -------------------------------------------------
    // Leaving a data cell: a client cell with a quantity needs its template (asked
    // for when missing; the answer lands in OK), the rows are computed again and the
    // boxes show the cell about to become current.
    void ParasesteCelula(int r, int c, int rNou, int cNou, bool &anuleaza);
    void AfiseazaComision(int r, int c);
    // Enter in box 0 (commission) or 1 (return quota): stores the value for the
    // current cell.
    void txtComision_Enter(int caseta);
    // F2 and F3 (standing orders of the current row); Enter in the last point column
    // wraps to the next row's first point cell.
    void Grid_Tasta(int &cod);

    // --- Issues from stock ---------------------------------------------------------------
    // The issues chosen in "Publicatii existente in magazie" (distribution/frmDesfAdd.h);
    // read only when that dialog has just set OK.
    std::vector<Desfasurator::PublicatieStoc> SelectieStoc;
    // "Adauga din Stoc": the dialog, then the rows of the issues chosen.
    void cmdAddItemFlex_Click();
    // Appends one row per chosen issue the sheet does not show yet, from its first receipt
    // line on any estimated receipt, through AdaugaRand. Returns the rows added.
    int AdaugaDinStoc(const std::vector<Desfasurator::PublicatieStoc> &selectie);

    // --- Freezing and printing -------------------------------------------------------------
    // Ticked: the header rows and the issue columns stay in view (7 rows and 8 columns
    // counted with the fixed ones), the issue cells of the data rows white; unticked: only
    // the fixed row and column.
    void chkFreeze_Click();
    // The page setup of every printout: rows 1..6 on every page, A4, landscape unless
    // "Portret", the firm and the route in the page header.
    void PregatestePagina();
    // The print lines (true) or none (false): a heavy frame round the header rows with
    // heavy lines between their columns, and round the data rows with thin lines inside.
    void ChenareTiparire(bool tiparire);
    // "Tiparire", "Preview" and "Pagina" (one page asked for, 1..255, printed without the
    // first point's column). The stock and return-date columns are never printed; the
    // lines are on the grid only while it prints.
    void cmdPrint_Click();
    void cmdPrintPreview_Click();
    void cmdPagini_Click();

    // --- Grid ----------------------------------------------------------------------
    void FormateazaGrila(::Grid &g);
    void CapDesfasurator(::Grid &g, int nrPuncte);
    void RanduriReceptie(qint32 receptie);
    // Appends the row of an issue (a receipt line with its publication and kind).
    void AdaugaRand(::Grid &g, const Desfasurator::SursaRand &s);
    // The same with what the row needs read already.
    void AdaugaRandCitit(::Grid &g, const Desfasurator::SursaRand &s, const Desfasurator::Receptionat &primit,
                         const std::optional<QDate> &retur, const QString &puncte, qint32 anterior);
    // The same with the point fields and their sum as read for the load: the row's
    // stock is written from the figures at hand; returns them.
    Desfasurator::StocRand AdaugaRandCitit(::Grid &g, const Desfasurator::SursaRand &s, const Desfasurator::Receptionat &primit,
                                           const std::optional<QDate> &retur, const Desfasurator::PuncteRand &puncte,
                                           qint32 anterior);
    // The rows of the saved sheet DesfasuratorID: its lines of one issue at the price the
    // documents give them (the receipt line of the sheet's date, else their own) make a
    // row, each line on that row only.
    void RanduriSalvate();
    // What a row of a saved sheet needs, read for all rows at once by RanduriSalvate.
    struct RandSalvatCitit {
        bool Gasita = false;           // the publication exists
        QString Den, DenScurta;
        bool AreIntrare = false;       // the issue has a receipt line, of any date
        QString Linii;                 // the receipt lines of the sheet's date that price it ("41,57"; "0": none)
        Currency Pret;                 // the price it shows
        Desfasurator::Receptionat Primit;
        struct Linie {
            qint64 Id, Cantitate, ActId;
        };
        std::map<qint64, std::vector<Linie>> PePuncte;  // the sheet's lines of the issue, by point
        qint32 Anterior = 0;
    };
    // Appends the row and writes its stock; `puncte` the PunctID of each point column
    // (none for a column without one).
    Desfasurator::StocRand AdaugaRandSalvat(const Desfasurator::SursaRand &s, const RandSalvatCitit &c,
                                            const std::vector<std::optional<qint64>> &puncte);
    // The point fields of the row, one per point, adding their quantities to `distribuit`.
    std::vector<::Grid::Camp> CantitatiSalvate(const RandSalvatCitit &c, const std::vector<std::optional<qint64>> &puncte,
                                               qint64 &distribuit);
    // Writes "TOTAL" and "STOC CURENT" of row `r` and shows its figures below.
    void CalculeazaStocRand(int r);
    // Shows a row's figures below the grid (empty boxes for none).
    void ArataStoc(const std::optional<Desfasurator::StocRand> &s);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    FereastraPrincipala *Fereastra() const;
    // Lines, page setup and the columns not printed around one printout.
    void Tipareste(const std::function<void()> &tipar, bool faraPrimulPunct);
    void Aseaza();
    bool m_incarcareFacuta = false;
    int m_randGalben = 0;  // the data row shown yellow
    bool m_reusita = false;
    // The sheet as the last save saw it, with the grid's change mark it matches: a
    // save refreshes only the rows changed since (all after rows or columns changed).
    std::optional<Desfasurator::DescriereFoaie> m_descriere;
    quint64 m_semnDescriere = 0;
    void ActualizeazaDescriere();
};
