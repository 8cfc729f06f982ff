#pragma once
// The report chooser ("Form1"), opened by "Rapoarte...": a report, a date range
// and, for four of the reports, a point or client or a supplier. Choosing a report
// fills the list of points, clients or suppliers; the window computes no report,
// its OK does nothing and its grid stays empty. A working window of the main
// window, existing once, maximized; "Terminare" closes it without a question.
#include <QWidget>

class Calendar;
class Grid;
class QComboBox;
class QLabel;
class QPushButton;

class frmRapoarte2 : public QWidget {
    Q_OBJECT
public:
    explicit frmRapoarte2(QWidget *parent = nullptr);

    // The load step: the five reports (none chosen), both calendars on today.
    void Incarca();
    // A report chosen (index as cboRaport's; -1 none): cboPuncte emptied, then for
    // 1 and 2 every point and client (PuncteLucru by Ordonare, none left out), for 3
    // and 4 the suppliers by name without supplier 0; the first entry chosen.
    void cboRaport_Click();
    void cmdOK_Click() {}
    void cmdExit_Click();

    // --- Controls ---------------------------------------------------------------------
    QWidget *picSus;
    QLabel *lblRaport;
    QComboBox *cboRaport;
    QLabel *lblDeLa;
    QLabel *lblLa;
    Calendar *Data1;
    Calendar *Data2;
    QComboBox *cboPuncte;
    QPushButton *cmdOK;
    QLabel *lblValoare;
    QWidget *picJos;
    QPushButton *cmdExit;
    Grid *grid;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void Aseaza();
};
