#pragma once
// The chooser shown before a new estimated receipt or distribution sheet: the list
// of receipt types (Tip 1) or of routes (Tip 2). It answers through the opener's
// public members: TipDesfasurator or Traseu, and ESTE_OK at every closing.
#include <QDialog>

class FereastraPrincipala;
class QLabel;
class QListWidget;
class QPushButton;

class frmDesfas : public QDialog {
    Q_OBJECT
public:
    explicit frmDesfas(QWidget *parent = nullptr);

    // Set by the opener before the dialog is shown.
    quint8 Tip = 1;                    // 1 receipt types, 2 routes
    FereastraPrincipala *f = nullptr;  // the window that receives the answer

    QLabel *lbl;
    QListWidget *lstTipDesf;  // entry text = the row's name, item data = its key
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();
    // Esc and a closing by the system act as Cancel, so the opener never reads an
    // answer left over from an earlier use.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Form_Load();
    void Incarca();
    bool m_incarcat = false;
};
