#pragma once
// The options dialog: every setting of the settings file except the database
// folder and the password, on six pages. OK checks every entry, then writes the
// file and takes the values into the held settings; Cancel (Esc) takes nothing.
#include "mainwindow/Optiuni.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmOptiuni : public QDialog {
    Q_OBJECT
public:
    explicit frmOptiuni(QWidget *parent = nullptr);

    QTabWidget *SSTab1;

    // "Generale"
    std::array<QRadioButton *, 2> optBD{}; // "optBD_0", "optBD_1"
    QGroupBox *fraBD;
    QCheckBox *chkBDI;
    QLabel *lblCaleBDI;
    QLineEdit *txtCaleBDI;
    QCheckBox *chkBDE;
    QLabel *lblCaleBDE;
    QLineEdit *txtCaleBDE;

    // "Desfasurator"
    QCheckBox *chkDenPunctDesfasurator;
    QCheckBox *chkDenPunctComanda;
    QCheckBox *chkDenPunctRetur;
    QLineEdit *txtLatPret;
    QLineEdit *txtDRetur;
    QLineEdit *txtNrAct;
    QLineEdit *txtLatPret2;
    QLineEdit *txtDRetur2;
    QLineEdit *txtNrAct2;
    QCheckBox *chkRandMultiplu;
    QLineEdit *txtNrRandPag;
    QLineEdit *txtNrRandFact;
    QLineEdit *txtNrRandNL;
    QLineEdit *txtNrRandFluturi;
    QCheckBox *chkAviz;
    QCheckBox *chkNirPerson;

    // "Reture"
    QCheckBox *chkReturPrecizat;
    std::array<QRadioButton *, 2> optReturFurn{}; // "optReturFurn_0", "optReturFurn_1"
    QLineEdit *txtHeightRetur;

    // "Fonturi": one frame per report font slot ("fraFont_i"); slots 1 and 2 hidden.
    std::array<QGroupBox *, Optiuni::NrSloturiFont> fraFont{};
    std::array<QPushButton *, Optiuni::NrSloturiFont> cmdFont{};  // "cmdFont_i"
    std::array<QLabel *, Optiuni::NrSloturiFont> lblFont1{};      // description, "lblFont1_i"
    std::array<QLabel *, Optiuni::NrSloturiFont> lblFont{};       // sample, "lblFont_i"

    // "Denumire coloane"
    QLineEdit *txtColoana4; // labelled "Coloana 3"
    QLineEdit *txtColoana5; // labelled "Coloana 4"

    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // The working copy of the report fonts, changed by the font buttons only.
    const Optiuni::FonturiLucru &CopieFonturi() const { return m_fonturi; }

    // The entries as the controls hold them now.
    Optiuni::Intrari Intrari() const;

    void cmdFont_Click(int slot);
    void cmdOK_Click();

private:
    void Incarca();
    void ArataFont(int slot);
    void AlegeLegatura(int optiune);

    Optiuni::FonturiLucru m_fonturi;
};
