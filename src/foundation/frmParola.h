#pragma once
// The start-up password dialog.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmParola : public QDialog {
    Q_OBJECT
public:
    explicit frmParola(QWidget *parent = nullptr);

    // The answer the start-up reads: true only when the typed password matched.
    bool OK = false;

    QLabel *Label1;
    QLineEdit *txtParola;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
};
