#pragma once
// "Transfer in Depozit": books the points' returns of one request date on the depot
// (returns/TransferDepozit.h). Modal, without a control box: it closes by "Iesire" or
// after a transfer that ran to its end.
#include <QDate>
#include <QDialog>

class DTPicker;
class QLabel;
class QPushButton;

class frmTransfer : public QDialog {
    Q_OBJECT
public:
    explicit frmTransfer(QWidget *parent = nullptr);

    QLabel *Label1;
    DTPicker *monData;        // opens on today
    QPushButton *cmdTransfer; // "Transfer in Depozit"
    QPushButton *cmdExit;     // "Iesire"

    void cmdTransfer_Click();
};
