#pragma once
// The monthly summaries: one window for five kinds, chosen by the main window's Creare
// when it opens (TotaluriLunare.h): 1 collections, 2 payments, 3 points of sale,
// 4 clients, 5 suppliers. One row per partner for one calendar month, closed by a
// TOTAL row; the partner statements (3 to 5) save their closing balances with
// "Salveaza soldul", which opens the next month.
//
// The sheet (N partners, N + 10 rows, 11 columns): row 1 the title, row 3 the month
// ("Martie-2007"), row 6 the column titles, rows 7 to N + 6 the partners, row N + 8
// the TOTAL row. Columns: 1 the key (hidden), 2 the name, 3 the seller or delegate,
// 4 opening balance, 5 goods, 6 and 7 the two money columns, 8 returns, 9 "+ / -",
// 10 the closing balance or the money total. Kinds 1 and 2 hide columns 4, 5 and 8.
//
// The month on screen is the report date: choosing another month or year does nothing
// until OK, and the export and "Salveaza soldul" use the month shown.
#include <QDate>
#include <QWidget>

class CadruRaport;
class FereastraPrincipala;
class Grid;
class QComboBox;
class QPushButton;

class frmTotal : public QWidget {
    Q_OBJECT
public:
    explicit frmTotal(QWidget *parent = nullptr);
    ~frmTotal() override;

    // The main window whose Creare gives the kind (nullptr: the current one).
    FereastraPrincipala *Principala = nullptr;
    // The day the window opens on; today when not set (tests set one).
    QDate Azi;

    // The load step: kind, captions, the current month. Runs once.
    void Incarca();

    int Tip = 1;       // summary kind, 1 to 5
    QDate DataRaport;  // first day of the month shown
    int NrParteneri = 0;

    CadruRaport *Cadru;
    QWidget *Picture1;
    QComboBox *cboLuna;   // cboData(1): the months, item data 1 to 12
    QComboBox *cboAn;     // cboData(2): 2005 to 2030
    QPushButton *cmdOK;
    QPushButton *cmdSaveSold;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    ::Grid *Grid;

    // Rebuilds the sheet for [de, panaLa); `de` is the report date. A database error
    // is shown (number, description, source) and leaves the window usable.
    void AfiseazaTotaluri(const QDate &de, const QDate &panaLa);
    // OK: the chosen month and year, when both are chosen.
    void Confirma();
    // "Salveaza soldul": the closing balances of the month shown.
    void SalveazaSoldul();
    int RandTotal() const { return NrParteneri + 8; }

private:
    // Widens the month and year boxes to their texts, moving OK and the balance
    // button over as far.
    void LatimiLuniSiAni();
    bool m_incarcat = false;
};
