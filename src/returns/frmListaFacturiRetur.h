#pragma once
// "Lista facturi retur": the invoice list of documents/frmListaFacturiCl.h (every
// invoice, client and return alike), each opened in the return invoice's page
// (frmPrintFacturaRetur): a client invoice shown there has no rows.
#include "documents/frmListaFacturiCl.h"

class frmListaFacturiRetur : public frmListaFacturiCl {
    Q_OBJECT
public:
    explicit frmListaFacturiRetur(QWidget *parent = nullptr);

protected:
    FacturaSalvata::Randuri RanduriPentru(qint32 tipActID) const override;
    void DeschideFactura(qint64 facturaID, qint32 tipActID) override;
};
