#pragma once
// The edit-one-text dialog: the caller puts a prompt and the old value in it, shows
// it modally and then reads whether the text was changed and the new text.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// What a window that opens frmModificare offers it: the dialog writes the answer
// here. A caller owns such a member or inherits the struct.
struct ApelantModificare {
    bool OK = false;      // true when the text was changed and confirmed
    QString Get_Modif;    // the new text (written only when OK is set to true)
};

class frmModificare : public QDialog {
    Q_OBJECT
public:
    explicit frmModificare(QWidget *parent = nullptr);

    QLabel *lblAfisare;      // the prompt
    QLineEdit *txtAfisare;   // the text to edit
    QPushButton *cmdOK;      // "&OK", default button
    QPushButton *cmdCancel;  // "&Renunt", Esc

    // The old value; OK reports a change only when the text differs from it.
    QString RetineText;
    // The caller, which receives the answer.
    ApelantModificare *f = nullptr;

    // Esc, Renunt and closing the window all answer "no change".
    void reject() override;

private:
    void cmdOK_Click();
};
