#pragma once
// The stock-count list of one point ("Inventar"): the point chosen in the band, the
// issues it holds with their latest price and copies delivered, an empty column for
// the counted copies, their value and the totals, and the commission's signatures.
// A working window of the main window, existing once. Nothing is stored: the count
// lives in the grid and leaves the program on paper or in the day's workbook
// ("Export Excel"); rebuilding the list or closing the window drops it unasked.
//
// The grid is built by Inventar::Construieste (finance/InventarGrid.h); the frame
// (finance/CadruRaport.h) makes the band, prints through the printer dialog and runs
// this window's export (finance/InventarGrid.h, ExportaInventar).
#include <QDate>
#include <QString>
#include <QWidget>

class CadruRaport;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmInventar : public QWidget {
    Q_OBJECT
public:
    explicit frmInventar(QWidget *parent = nullptr);
    ~frmInventar() override;

    // The day of the "Data:" line and of the workbook's name; today when not set
    // (tests set one).
    QDate Azi;
    // The folder the workbook goes to; empty: the user's documents folder.
    QString DosarExport;

    // The load step: the points, then the list of the first one. Runs once.
    void Incarca();

    // --- Controls -------------------------------------------------------------------------
    CadruRaport *Cadru;
    QWidget *Picture2;
    QLineEdit *txtLuna;
    QLineEdit *txtAn;
    QLabel *Label1;
    QComboBox *cboPuncte;
    QPushButton *cmdOK;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    ::Grid *Grid;

    // --- Procedures -------------------------------------------------------------------------
    // Month, year and the points list, the first point selected.
    void IncarcaPuncte();
    // The band's label on one line and the points box as wide as its longest name; the
    // controls to their right move over by what they grew.
    void AsezareBanda();
    // Rebuilds the whole list for the point; the heading shows the selected entry.
    void GenereazaInventar(qint32 punctID);
    // "OK": the list of the selected point (nothing without a selection).
    void cmdOK_Click();
    // "Export Excel": the day's workbook of the listed point; returns its path, or empty.
    QString ExportaInventar();

    QDate Zi() const { return Azi.isValid() ? Azi : QDate::currentDate(); }

private:
    bool m_incarcat = false;
    qint32 m_punctLista = 0;  // the point whose list the grid shows (the workbook's name)
};
