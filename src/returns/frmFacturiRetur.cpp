/*
 * Turns the client invoice window into the return invoice one by answering its base class: the act
 * kind, the table, the row filler, the picker and the page to open.
 */
#include "returns/frmFacturiRetur.h"

#include "platform/Dialoguri.h"
#include "receiving/PlajaNrActe.h"
#include "returns/FacturaRetur.h"
#include "returns/frmAddAvizeInFactRetur.h"
#include "returns/frmPrintFacturaRetur.h"

frmFacturiRetur::frmFacturiRetur(QWidget *parent) : frmFacturiCl(parent)
{
    setObjectName(QStringLiteral("frmFacturiRetur"));
    setWindowTitle(QStringLiteral("Facturi Retur"));
}

qint32 frmFacturiRetur::TipAct() const { return PlajaNrActe::FacturaRetur; }
QString frmFacturiRetur::TabelActe() const { return QStringLiteral("ActeRetur"); }
FacturaSalvata::Randuri frmFacturiRetur::RanduriFactura() const { return FacturaRetur::RanduriRetur; }

void frmFacturiRetur::DeschideSelector(qint32 punctID)
{
    // The picker writes into this window's own list, so the point and the destination are set
    // before the modal call.
    frmAddAvizeInFactRetur w(this);
    w.PunctID = punctID;
    w.Destinatie = lvw;
    Dlg().ArataModal(w);
}

void frmFacturiRetur::DeschideFactura(qint64 facturaID) { frmPrintFacturaRetur::Arata(this, facturaID); }
