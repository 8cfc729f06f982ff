#pragma once
// "Lista facturi clienti": every invoice of FacturiIesiri (client and return invoices
// alike), read once when the window opens, with its series, number, date, the three
// amounts as stored (documents/SumeFactura.h texts: 30.9999 stays 30.9999) and the
// client's name (empty when the client no longer exists). "Vizualizare Factura" or a
// double click shows the chosen invoice in frmPrintFactura. It writes nothing.
//
// Another list (return invoices) derives from it: `Conditie` chooses its rows and
// `RanduriPentru` the page rows of an invoice kind.
#include "documents/FacturaSalvata.h"

#include <QDialog>

class ListView;
class QPushButton;

class frmListaFacturiCl : public QDialog {
    Q_OBJECT
public:
    explicit frmListaFacturiCl(QWidget *parent = nullptr);

    ListView *lvw;          // text FacturaID (hidden); tag TipActID
    QPushButton *cmdPrint;  // "Vizualizare Factura"

    // The columns and the rows (done once, when first shown).
    void Incarca();
    void cmdPrint_Click();

protected:
    // A fixed SQL condition on FacturiIesiri (the window's own text, never typed);
    // empty: every invoice.
    virtual QString Conditie() const { return {}; }
    // The page rows of an invoice of kind `tipActID`.
    virtual FacturaSalvata::Randuri RanduriPentru(qint32 tipActID) const;
    // Shows the invoice `facturaID` of kind `tipActID` (frmPrintFactura, RanduriPentru).
    virtual void DeschideFactura(qint64 facturaID, qint32 tipActID);

    void showEvent(QShowEvent *e) override;

private:
    bool m_incarcat = false;
};
