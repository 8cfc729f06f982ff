#pragma once
// A tick list of suppliers ("Form1"): one row per FurnizorID of `RecFurn` (from its
// current row on) with the supplier's name; OK reads the ticks and closes. What the
// transfer was to do is not settled: the ticks go nowhere and no window opens it.
#include "foundation/BazaDate.h"

#include <QDialog>

class Grid;
class QLabel;
class QPushButton;

class frmTransferFurn : public QDialog {
    Q_OBJECT
public:
    explicit frmTransferFurn(QWidget *parent = nullptr);

    Recordset *RecFurn = nullptr;   // a FurnizorID column; set before the dialog is shown

    Grid *grid;                     // "Grid": 0 key, 1 "ID", 2 "Furnizor", 3 "Cantitate", 4 tick
    QPushButton *cmdOK;
    QLabel *lblInfo;

    void IncarcaGridFurnizori();
    // The keys of the ticked rows.
    QList<qint64> CitesteBifate() const;
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_incarcat = false;
};
