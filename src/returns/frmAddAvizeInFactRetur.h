#pragma once
// The return-document picker of the return invoice window: the chosen client's return
// documents not yet invoiced (ActeRetur.Facturat 0), by key, each valued from its
// return lines (returns/FacturaRetur.h). Layout, "&Add" and its refusals are the
// delivery-note picker's (documents/frmAddAvizeInFact.h): documents already listed in
// the invoice window are not offered, "Anulat" ones are refused. A line without a
// delivery link or a price stops the picker: its message, and the dialog closes with
// nothing moved.
#include "documents/frmAddAvizeInFact.h"

class frmAddAvizeInFactRetur : public frmAddAvizeInFact {
    Q_OBJECT
public:
    explicit frmAddAvizeInFactRetur(QWidget *parent = nullptr);

    void UmpleLista() override;
    // True once a line without a price closed the picker.
    bool Oprit() const { return m_oprit; }

private:
    bool m_oprit = false;
};
