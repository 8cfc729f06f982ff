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
// Saving writes the Receptii header and one DetaliiPublicatie line per grid row in
// one transaction; a row's line key stays in the tag of its column 1 so that the
// next save edits the same line. A database error during the save rolls everything
// back, is shown, and leaves the window as it was before the save.
//
// Closing always asks "Doriti sa salvati datele ?" (Yes saves and closes only when
// the receipt then counts as saved; No closes; Cancel stays).
//
// The grid (columns: receiving/RandAnteReceptie.h): row 0 the screen titles, rows 1
// to 6 the printed title block (locked), lines from row 7; columns 1, 7 and 10 are
// locked.
#include "foundation/BazaDate.h"
#include "publications/frmAdPublicatii.h"
#include "publications/frmComision.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <array>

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

    // The catalogue: Publicatii not marked deleted, by name. Kept open; the
    // publication dialog works on it (Rec of the dialog protocol).
    Recordset Rec;
    Recordset &RecDialog() override { return Rec; }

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
    // Reopens the catalogue and refills the publication list of column 2.
    void IncarcaPublicatii();
    void IncarcaListaFurnizori();
    // Is there a receipt of the window's type on `data`? Names it when there is.
    bool ExistaReceptie(const QDate &data);
    // Hides (true) or shows the window's commands.
    void AscundeControale(bool ascunde);

    // --- Saving --------------------------------------------------------------------
    void cmdSave_Click();
    // Validates, then writes the receipt; false when refused or when the write failed
    // (then nothing was written).
    bool SalveazaReceptie(const QDate &data);
    bool VerificaReceptie();
    // False when another row holds the same publication, number, price, supplier and
    // VAT as row `rand` (after the message). Mode 1 (leaving a row's supplier) also
    // empties the row; mode 2 (the save's check) only refuses.
    bool VerificaRandDublat(int rand, int mod);
    // Empties a row, columns 1 to the last (texts and tags).
    void GolesteRand(int rand);

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Form_Load();
    void FormateazaGrid();
    void AntetGrid();
    void CompleteazaReceptie(const QDate &data, quint8 tip);
    void IncarcaLinii();
    void ScrieLinie(const Recordset &linie);
    void SalveazaLinie(qint32 receptieId, int rand, const QDate &data);
    void AsazaSus();

    FereastraPrincipala *Fereastra() const;
    bool m_aratat = false;
    bool m_incarcareFacuta = false;
};
