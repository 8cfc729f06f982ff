#pragma once
// Daily collections (mode 1, one row per point of sale or client, table Incasari) and
// daily payments (mode 2, one row per supplier other than 0, table Plati): one day at a
// time in a grid, with the document number, two amounts, a correction and the row's
// total, and a TOTAL row. A working window of the main window, existing once; its mode
// is the main window's Creare when it opens.
//
// The grid (N listed partners, N + 10 rows): row 1 the title, row 3 the day, row 6 the
// column titles, rows 7 to N + 6 the partners, row N + 8 the TOTAL row. Columns: 1 the
// key (hidden), 2 the name, 3 the seller ("Mai multi" for more than one current
// seller) or the supplier's delegate, 4 the document number (free text), 5 and 6 the
// two amounts (titled by the settings DenColoana4 and DenColoana5), 7 the correction
// "+/-" (not part of the total), 8 the row's total. Only columns 4 to 7 of the partner
// rows take input; 5 to 7 only amounts (a decimal comma reads as the point).
//
// The day is saved whole or not at all (ZiIncasari.h). Closing, and OK for another day,
// ask first whenever nothing was saved since the window opened or since the last change;
// a save that failed keeps the window on its day with what was typed.
#include "finance/ZiIncasari.h"

#include <QDate>
#include <QWidget>

class Calendar;
class CadruRaport;
class FereastraPrincipala;
class Grid;
class QPushButton;

class frmIncasari : public QWidget {
    Q_OBJECT
public:
    explicit frmIncasari(QWidget *parent = nullptr);
    ~frmIncasari() override;

    // The main window whose Creare gives the mode (nullptr: the current one).
    FereastraPrincipala *Principala = nullptr;
    // The day the window opens on; today when not set (tests set one).
    QDate Azi;

    // The load step: mode, captions, today's day. Runs once.
    void Incarca();

    // --- Window state -------------------------------------------------------------------
    ZiIncasari::Mod Mod = ZiIncasari::Incasari;
    QDate DataRaport;       // the day shown in the grid
    bool Salvat = false;    // the grid holds the day as stored: loaded or saved since the last change
    int NrEntitati = 0;     // partners listed

    // --- Controls -------------------------------------------------------------------------
    CadruRaport *Cadru;
    QWidget *picSus;
    Calendar *datData;
    QPushButton *cmdOK;
    QPushButton *cmdSave;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    ::Grid *Grid;
    QWidget *picJos;

    // --- Procedures -------------------------------------------------------------------------
    void IncarcaZiua(const QDate &zi);
    // "OK": the question about unsaved values, then the calendar's day.
    void SchimbaZiua();
    // "Salvare": the question, then the save. True when saved.
    bool Salveaza();
    bool SalveazaZiua();
    int RandTotal() const { return NrEntitati + 8; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void FormatareGrid();
    void AsezareGrid(const QDate &zi);
    void UmpleRanduri(const QDate &zi);
    void DupaEditare(int r, int c);
    // The row's total and the TOTAL row after cell (r, c) changed; DepasireSuma past the largest amount.
    void Recalculeaza(int r, int c);
    bool m_incarcat = false;
};
