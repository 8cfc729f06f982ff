#pragma once
// A small dialog ("Form2") captioned by `Tip`: 1 "Transfer intre NIR-uri", 2 "Transfer
// intre Avize", 3 "Transfer intre Reture". What the transfer was to do is not
// settled: its buttons (and Esc) leave it open and change nothing; no window opens it.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmTransferGen : public QDialog {
    Q_OBJECT
public:
    explicit frmTransferGen(QWidget *parent = nullptr);

    quint8 Tip = 0;

    QLabel *lblInfo;                // "Label2"
    QLabel *lbl;                    // "Label1"
    QLineEdit *txt;
    QPushButton *cmdOK;             // "&OK <ALT-O>"
    QPushButton *cmdCancel;         // "&Renunt <ALT-R>"

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
