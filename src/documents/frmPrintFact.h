#pragma once
// "Aviz / Factura": the day's HTML delivery note (own points of sale) or invoice
// (invoiced clients, one for each VAT rate of their lines) of one point, one page at
// a time, shown in `web` and printed on the program's page printer in the copies
// typed. Pages are filled from the templates in the `acte` folder beside the
// executable (documents/ActHtml.h) and written there (avizemis.html, factemisa.html);
// each page takes its number from the counter file beside the executable (aviz.txt,
// fact.txt), which every print advances by one. "Tipar Tot Puncte" / "Tipar Tot
// Clienti" print every point's notes / invoices from a typed position on; "Stop
// Tiparire" ends such a run (events run between pages).
//
// The window's values (document kind, number, series, flags, lines, page setup) are
// kept for the whole run, from one opening to the next.
#include "documents/ActHtml.h"

#include <QDate>
#include <QDialog>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

class Calendar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QWidget;

class frmPrintFact : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintFact(QWidget *parent = nullptr);

    // Opens the window modally and maximized on `data`.
    static void Arata(QWidget *parent, const QDate &data);

    QWidget *picSus, *picJos;
    Calendar *datData;
    QComboBox *cboPuncte;      // "Denumire Puncte"; item data: PunctID
    QPushButton *cmdOK;
    QLabel *lblNr, *lblCota;
    QComboBox *cboNr;          // "Pagina:"
    QComboBox *cboCotaTVA;     // "Cota TVA:"
    QLineEdit *txtNrCopii;     // "Nr copii:"
    QPushButton *cmdPrint;     // "Tiparire"
    QPushButton *cmdPageSetup; // "Setare pagina"
    QPushButton *cmdTiparAll[2]; // "Tipar Tot Puncte", "Tipar Tot Clienti"
    QPushButton *cmdStopTipar; // "Stop Tiparire"
    QPushButton *cmdExit;      // "Iesire"
    QTextBrowser *web;

    struct Valori {
        QDate Data;                    // the working date
        QString DataText;
        quint8 TipAct = 0;             // 0 none yet, ActHtml::Aviz, ActHtml::Factura
        bool FaraAct = false;          // the chosen point has nothing to show or print
        std::vector<ActHtml::Linie> Linii;
        size_t Pozitie = 0;            // first line of the page shown
        QString Serie;
        QString Numar;                 // the page's number (counter text)
        bool Stop = false;
        QString Pagina;                // the page shown, as written
        bool Numarat = false;          // the page shown was printed: its number is used
        QPageSize Hartie = QPageSize(QPageSize::A4);
        QPageLayout::Orientation Orientare = QPageLayout::Portrait;
        QMarginsF MarginiMm{10, 10, 10, 10};
    };
    static Valori &Pastrate();
    static void ReseteazaPastrate();

    // Load: the date, the point list (its first point chosen), OK.
    void Incarca(const QDate &data);
    void IncarcaPuncte();
    void IncarcaPagini(int n);
    void cboPuncte_Click();
    void cmdOK_Click();
    void cboNr_Click();
    void cmdPrint_Click();
    void cmdPageSetup_Click();
    void cmdTiparAll_Click(int index);
    void cmdStopTipar_Click();

    // Files beside the executable.
    static QString Sablon(quint8 tipAct);
    static QString FisierPagina(quint8 tipAct);
    static QString Contor(quint8 tipAct);
    static QString PaginaGoala();

    inline static const QString MesajGol = QStringLiteral("Nu se poate tipari un aviz sau o factura goala!");
    inline static const QString MesajCopii = QStringLiteral("Precizati numarul de copii pe care doriti sa le listati!");

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Aseaza();
    void AfiseazaPagina();
    void ArataGol();
    void PregatesteCote();
    bool Tipareste();           // the page shown in the copies typed; false on a failure
    qint32 PunctAles() const;
    int TipPunct(qint32 punctID) const;
    bool m_incarcat = false;
    QString m_cota;             // the rate chosen for the point, kept over a date without lines
};
