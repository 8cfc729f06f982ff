#pragma once
// The route dialog: adds or edits one row of Traseu through the opener's recordset
// (the routes list, the point editor or the driver editor). One name box; Enter
// anywhere saves (OK is the default button), Esc cancels.
#include "foundation/ProtocolDialog.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// The checks of a route name, in order; an empty text when the name may be saved.
// `cheieEditata` is the edited route's key (ignored in add mode, adaug = 1).
QString ValideazaTraseu(BazaDate &bd, const QString &nume, quint8 adaug, qint64 cheieEditata);

class frmAdTraseu : public DialogProtocol {
    Q_OBJECT
public:
    explicit frmAdTraseu(QWidget *parent = nullptr);

    static constexpr int LungimeNume = 20;

    QLabel *lblNume;                      // "Nume traseu"
    std::array<QLineEdit *, 1> txtText{}; // "txtText_0": the name
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();

protected:
    void Incarca() override;

private:
    void IndicatiiTraseu();
};
