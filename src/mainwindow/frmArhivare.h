#pragma once
// The archiving window: a date and whether returned or not-returned lines are
// archived, and one button that moves the old rows into the archive tables.
#include <QDialog>

class Calendar;
class QCheckBox;
class QLabel;
class QPushButton;

class frmArhivare : public QDialog {
    Q_OBJECT
public:
    explicit frmArhivare(QWidget *parent = nullptr);

    QLabel *Label1;
    Calendar *Data1;      // the archiving date; today when the window opens
    QCheckBox *chkRetur;  // "Returnate", ticked when the window opens
    QPushButton *cmdArhivare;

    // True when the database has a table of that name.
    bool ExistaTable(const QString &tabela);

    void cmdArhivare_Click();
};
