#pragma once
// "Facturi Retur": one client's return documents (ActeRetur) gathered into one return
// invoice (FacturiIesiri, TipActID 2), numbered from the return-invoice range (kind 2).
// Everything else is the client invoice window's (documents/frmFacturiCl.h): the
// checks in their order, the one-transaction save that refuses a document invoiced
// meanwhile and a number other than the range's, every row of the chosen client.
// Its picker is frmAddAvizeInFactRetur, its page frmPrintFacturaRetur.
#include "documents/frmFacturiCl.h"

class frmFacturiRetur : public frmFacturiCl {
    Q_OBJECT
public:
    explicit frmFacturiRetur(QWidget *parent = nullptr);

protected:
    qint32 TipAct() const override;
    QString TabelActe() const override;
    void DeschideSelector(qint32 punctID) override;
    FacturaSalvata::Randuri RanduriFactura() const override;
    void DeschideFactura(qint64 facturaID) override;
    // Return documents are valued by their own rule (returns/ValoareRetur.h).
    QString RefuzPret(BazaDate &, qint64) const override { return {}; }
};
