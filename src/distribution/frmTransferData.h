#pragma once
// Moving a day to another date: every receipt line (DetaliiPublicatie) and every
// delivery line (PunctPublicatie) of the first date takes the second date. The
// receipts, sheets and delivery notes of the day keep their own dates. Lines already
// on the second date stay, so the two days merge. A maintenance tool, opened modally
// by the hidden "Transfer intre 2 date..." of the main window.
//
// Both moves run in one transaction (distribution/TransferData.h): a failure shows the
// error and moves nothing.
#include <QDialog>

class Calendar;
class QLabel;
class QPushButton;

class frmTransferData : public QDialog {
    Q_OBJECT
public:
    explicit frmTransferData(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    Calendar *datDataI;   // the date whose lines move
    QLabel *Label3;
    Calendar *dataDataF;  // the date they move to
    QWidget *picJos;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // Moves the lines and, when done, says so and closes; false when it failed.
    bool cmdOK_Click();
};
