#pragma once
// "Generare facturi": one client's delivery notes gathered into one client invoice
// (FacturiIesiri, TipActID 1). The client is chosen among the kinds invoiced with VAT;
// "&OK" opens the picker (frmAddAvizeInFact), after which the series and number come
// from the invoice range (receiving/PlajaNrActe.h, OferaNumarFactura) and the three
// totals are the list's sums, put into their boxes whole (the boxes' typing limits
// bind typing only). "Salvare factura" checks, asks, and saves through
// documents/SalvareFactura.h: in one transaction the invoice row, each listed note
// marked invoiced with its key and the number taken (IaNumarFactura); a number other
// than the range's, or a note invoiced meanwhile, rolls everything back. "Afisare Factura salvata" shows the invoice saved last in
// frmPrintFactura.
//
// Another invoice kind (return invoices) derives from this window and overrides the
// hooks below: its range kind, the table of its documents, its picker and its rows on
// the page. The list's layout (frmAddAvizeInFact::ColoaneFactura) and the amount texts
// (documents/SumeFactura.h) stay the same.
#include "documents/FacturaSalvata.h"

#include <QDialog>

class Calendar;
class ComboMulti;
class ListView;
class QLineEdit;
class QPushButton;
class QWidget;

class frmFacturiCl : public QDialog {
    Q_OBJECT
public:
    explicit frmFacturiCl(QWidget *parent = nullptr);

    QWidget *picSus, *picDate;
    ComboMulti *cboClienti;       // column 1 PunctID (bound), column 2 DenPunct (shown)
    QPushButton *cmdOK;           // "&OK"
    QPushButton *cmdClose;        // "Iesire"
    Calendar *datFactura;         // "Data facturii"
    QLineEdit *txtSerie;          // "Serie", 6 typed
    QLineEdit *txtNrAct;          // "Nr. act", 7 typed
    QPushButton *cmdSave;         // "Salvare factura"
    QPushButton *cmdAfis;         // "Afisare Factura salvata"
    QLineEdit *txtValoare;        // "Valoare", 6 typed
    QLineEdit *txtValTVA;         // "TVA"
    QLineEdit *txtValTotala;      // "Valoare totala"
    ListView *lvw;                // the notes to invoice: text ActID, tag PunctID

    // Today's date, the clients, the list's columns (done once, when first shown).
    void Incarca();
    void cmdOK_Click();
    void cmdSave_Click();
    void cmdAfis_Click();
    // The series and number offered by the range; the totals of the list.
    void IaSerieSiNumar();
    void CalculeazaTotaluri();

    // The key of the invoice saved last by this window; 0 when none.
    qint64 UltimaFactura() const { return m_ultimaFactura; }

    inline static const QString MesajFaraClient = QStringLiteral("Selectati un client!");
    inline static const QString MesajMaiMultiSoferi = QStringLiteral("Aveti mai multi soferi activi");
    inline static const QString MesajFaraSofer = FacturaSalvata::MesajFaraSofer;
    inline static const QString MesajFaraAvize = QStringLiteral("Adaugati avize pentru facturare!");
    inline static const QString MesajFaraSerie = QStringLiteral("Factura nu are serie!");
    inline static const QString MesajFaraNumar = QStringLiteral("Factura nu are numar!");
    inline static const QString MesajClientiDiferiti =
        QStringLiteral("Ca sa puteti salva toate avizele trebuie sa fie de la acelasi client!");
    inline static const QString IntrebareSalvare = QStringLiteral(
        "Salvati datele doar dupa ce ati adaugat toate avizele pentru aceasta factura. Sigur salvati?");
    inline static const QString MesajSalvata = QStringLiteral("Factura salvata! Puteti sa o tipariti!");

protected:
    // The number range's kind (PlajaNrActe) and the invoice's TipActID.
    virtual qint32 TipAct() const;
    // The table of the documents the invoice covers (Facturat, FacturaID, ActID).
    virtual QString TabelActe() const;
    // Opens the picker for client `punctID`; it appends to lvw.
    virtual void DeschideSelector(qint32 punctID);
    // The invoice's rows on its page.
    virtual FacturaSalvata::Randuri RanduriFactura() const;
    // Shows the saved invoice `facturaID` (frmPrintFactura with RanduriFactura).
    virtual void DeschideFactura(qint64 facturaID);
    // Why document `actID` cannot be invoiced for want of a price (a delivery note's
    // line without one, SumeFactura::SumeAct::FaraPret); empty when it can.
    virtual QString RefuzPret(BazaDate &bd, qint64 actID) const;

    void showEvent(QShowEvent *e) override;

private:
    bool Salveaza(qint32 punctID, qint64 soferID, Currency valoare, Currency tva, Currency total);
    bool m_incarcat = false;
    qint64 m_ultimaFactura = 0;
};
