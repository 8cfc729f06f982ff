#pragma once
// "Aviz / Factura" for an invoice already saved (FacturiIesiri): the page is filled
// once, when the window opens, from acte/factura.html beside the program
// (documents/FacturaSalvata.h), written to acte/factemisa.html there and shown in
// `web`; "Tiparire" prints it in the copies typed, "Setare pagina" chooses the paper
// (kept for the run). It writes no table and advances no counter.
//
// Opened by the client invoice window and the invoice list through Arata (modal,
// maximized); another invoice kind passes its own rows (FacturaSalvata::Randuri).
#include "documents/FacturaSalvata.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QWidget;

class frmPrintFactura : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintFactura(QWidget *parent = nullptr);

    // Opens the window modally and maximized on the invoice `facturaID`.
    static void Arata(QWidget *parent, qint64 facturaID,
                      const FacturaSalvata::Randuri &randuri = FacturaSalvata::RanduriAvize);

    // Set by the opener before the window is shown.
    qint64 FacturaID = 0;
    QWidget *f = nullptr;
    FacturaSalvata::Randuri Randuri = FacturaSalvata::RanduriAvize;
    FacturaSalvata::Forma Forma = FacturaSalvata::Forma::Factura;

    QWidget *picSus, *picJos;
    QLineEdit *txtNrCopii;     // "Nr copii:", initially "2"
    QPushButton *cmdPrint;     // "Tiparire"
    QPushButton *cmdPageSetup; // "Setare pagina"
    QPushButton *cmdExit;      // "Iesire"
    QTextBrowser *web;

    // Builds and shows the page (done once, when the window is first shown).
    void AfiseazaFactura();
    virtual void cmdPrint_Click();
    void cmdPageSetup_Click();

    // The page shown, as written; empty when nothing is shown.
    QString Pagina() const { return m_pagina; }
    // The copies a box's text asks for: its leading number, whole copies only
    // ("2.5" is 2, "abc" and "-1" none), at most 999.
    static int NrCopii(const QString &text);

    // Whether acte/factura.html is beside the program; when it is not, says so
    // ("Fisierul factura.html nu a fost gasit in <folder>\acte", title "Facturare").
    // The openers ask before opening the window.
    static bool SablonGasit();
    inline static const QString MesajNimicDeAfisat = QStringLiteral("Nu exista nici o factura de afisat");

    inline static const QString MesajCopii = QStringLiteral("Precizati numarul de copii pe care doriti sa le listati!");

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Aseaza();
    bool m_incarcat = false;
    QString m_pagina;
};
