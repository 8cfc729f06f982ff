#pragma once
// The monthly sheet of one point of sale or client (mode 1) or one supplier (mode 2),
// chosen by the main window's Creare when it opens: one row per day of the month
// with the goods, the two money columns, the returns, the corrections and the running
// balance, then a TOTAL row (FisaLunara.h computes it). Above the days: the partner,
// the month and the opening balance ("Sold precedent"), which the running balance
// leaves out.
//
// The sheet (N days, N + 12 rows, 8 columns): row 1 the title, row 3 the month,
// rows 4 and 5 the partner and its fiscal code or seller, row 6 the opening balance,
// row 7 the column titles, rows 8 to N + 7 the days, row N + 9 the TOTAL row.
//
// Choosing another partner or month does nothing until OK.
#include <QDate>
#include <QWidget>

class CadruRaport;
class Calendar;
class FereastraPrincipala;
class Grid;
class QComboBox;
class QPushButton;

class frmFisa : public QWidget {
    Q_OBJECT
public:
    explicit frmFisa(QWidget *parent = nullptr);
    ~frmFisa() override;

    FereastraPrincipala *Principala = nullptr; // nullptr: the current one
    QDate Azi;                                 // today when not set (tests set one)

    // The load step: mode, the current month, the chooser, the first entry's sheet.
    void Incarca();

    int Mod = 1;       // 1 points of sale and clients, 2 suppliers
    QDate DataRaport;  // first day of the month shown

    CadruRaport *Cadru;
    QWidget *picSus;
    Calendar *datData;
    QComboBox *cboPuncte;
    QPushButton *cmdOK;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    ::Grid *Grid;

    // OK: the chosen partner and the calendar's month.
    void Confirma();
    // Rebuilds the sheet of partner `cheie` for the report date. A database error is
    // shown (number, description, source) and leaves the window usable.
    void Construieste(qint64 cheie);
    int RandTotal() const;

private:
    bool m_incarcat = false;
};
