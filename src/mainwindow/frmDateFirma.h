#pragma once
// The company data editor: the first row of DateFirma, its first 14 columns by
// position, each box labelled with its column's name and limited to the column's
// defined length. OK hands the boxes whose text changed since loading to
// SalveazaDateFirma (mainwindow/DateFirma.h).
#include "foundation/BazaDate.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class frmDateFirma : public QDialog {
    Q_OBJECT
public:
    static constexpr int NrCampuri = 14;

    explicit frmDateFirma(QWidget *parent = nullptr);

    std::array<QLabel *, NrCampuri> lbl{};       // "lbl_0" .. "lbl_13"
    std::array<QLineEdit *, NrCampuri> txtText{}; // "txtText_0" .. "txtText_13"; the kept text in property "Tag"
    QPushButton *cmdReset;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // Esc and Renunt close without writing.
    void reject() override;

    // The defined length of a text column (0 when the database gives none): a
    // declared size such as TEXT(50), else a "max N" note on the column's line.
    static int LungimeColoana(BazaDate &bd, const QString &tabela, const QString &coloana);

private:
    void AfisDate();
    void Store();
    void Restore();
    void SaveDate();
    void cmdOK_Click();
    static QString Pastrat(const QLineEdit *t);

    Recordset m_rs;
};
