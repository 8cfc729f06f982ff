#pragma once
// "Aviz / Factura" for a return invoice: the viewer of documents/frmPrintFactura.h
// filling the page with the return rows and signs (returns/FacturaRetur.h), with the
// return window's extra top-bar controls: the points list (filled, not used), the
// calendar, "&OK", "Tipar Tot Puncte", "Tipar Tot Clienti" and "Stop Tiparire", none
// of which changes the page or prints. "Tiparire" with no page shown is an error.
#include "documents/frmPrintFactura.h"

class Calendar;
class QComboBox;

class frmPrintFacturaRetur : public frmPrintFactura {
    Q_OBJECT
public:
    explicit frmPrintFacturaRetur(QWidget *parent = nullptr);

    // Opens the window modally and maximized on the invoice `facturaID`.
    static void Arata(QWidget *parent, qint64 facturaID);

    Calendar *datData;
    QLabel *Label2;            // "Denumire Puncte"
    QComboBox *cboPuncte;      // every point, by Ordonare; data PunctID
    QPushButton *cmdOK;        // "&OK"
    QPushButton *cmdTiparAll0; // "Tipar Tot Puncte"
    QPushButton *cmdTiparAll1; // "Tipar Tot Clienti"
    QComboBox *cboPrinter;     // hidden
    QLabel *Label3;            // "Pagina:"
    QComboBox *cboNr;          // hidden
    QLabel *Label5;            // "Cota TVA:"
    QComboBox *cboCotaTVA;     // hidden
    QPushButton *cmdStopTipar; // "Stop Tiparire"
    QLabel *Label4;            // "Nr Factura:", hidden
    QLineEdit *txtNr;          // hidden
    QLineEdit *txtSerie;       // hidden

    void IncarcaPuncte();
    void cmdPrint_Click() override;

    inline static const QString MesajFaraPagina = QStringLiteral("Nu exista nici o pagina de tiparit.");

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_puncte = false;
    bool m_stop = false;
};
