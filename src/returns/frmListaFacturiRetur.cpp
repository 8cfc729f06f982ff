/*
 * Reuses the client invoice list under its own title; both overrides ignore the invoice kind, so
 * the return row filler and the return page serve whatever is listed.
 */
#include "returns/frmListaFacturiRetur.h"

#include "returns/FacturaRetur.h"
#include "returns/frmPrintFacturaRetur.h"

frmListaFacturiRetur::frmListaFacturiRetur(QWidget *parent) : frmListaFacturiCl(parent)
{
    setObjectName(QStringLiteral("frmListaFacturiRetur"));
    setWindowTitle(QStringLiteral("Lista facturi retur"));
}

FacturaSalvata::Randuri frmListaFacturiRetur::RanduriPentru(qint32) const { return FacturaRetur::RanduriRetur; }

void frmListaFacturiRetur::DeschideFactura(qint64 facturaID, qint32) { frmPrintFacturaRetur::Arata(this, facturaID); }
