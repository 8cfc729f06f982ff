/*
 * Shows an invoice page filled with return rows, under a wider top bar. The constructor sets the
 * row filler and the form for the base viewer, then threads its own controls between those the
 * base has already laid out. Arata sets the invoice before showing the window, the first show
 * fills the points list ahead of the base's own show step, and printing is checked here before it
 * is passed on.
 */
#include "returns/frmPrintFacturaRetur.h"

#include "foundation/BazaDate.h"
#include "platform/OrdineTab.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "returns/FacturaRetur.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBrowser>

frmPrintFacturaRetur::frmPrintFacturaRetur(QWidget *parent) : frmPrintFactura(parent)
{
    setObjectName(QStringLiteral("frmPrintFacturaRetur"));
    Randuri = FacturaRetur::RanduriRetur;
    Forma = FacturaSalvata::Forma::Retur;

    // The inserts below need the top panel's layout to be a QHBoxLayout made by the base
    // constructor; the cast gives null for any other kind.
    auto *sus = qobject_cast<QHBoxLayout *>(picSus->layout());
    auto nume = [](QWidget *w, const char *n) {
        w->setObjectName(QString::fromLatin1(n));
        return w;
    };
    datData = new Calendar(picSus);
    nume(datData, "datData");
    Label2 = new QLabel(QStringLiteral("Denumire Puncte"), picSus);
    nume(Label2, "Label2");
    cboPuncte = new QComboBox(picSus);
    nume(cboPuncte, "cboPuncte");
    cboPuncte->setMinimumWidth(170);
    cmdOK = new QPushButton(QStringLiteral("&OK"), picSus);
    nume(cmdOK, "cmdOK");
    cmdTiparAll0 = new QPushButton(QStringLiteral("Tipar Tot Puncte"), picSus);
    nume(cmdTiparAll0, "cmdTiparAll0");
    cmdTiparAll1 = new QPushButton(QStringLiteral("Tipar Tot Clienti"), picSus);
    nume(cmdTiparAll1, "cmdTiparAll1");
    cboPrinter = new QComboBox(picSus);
    nume(cboPrinter, "cboPrinter");
    Label3 = new QLabel(QStringLiteral("Pagina:"), picSus);
    nume(Label3, "Label3");
    cboNr = new QComboBox(picSus);
    nume(cboNr, "cboNr");
    Label5 = new QLabel(QStringLiteral("Cota TVA:"), picSus);
    nume(Label5, "Label5");
    cboCotaTVA = new QComboBox(picSus);
    nume(cboCotaTVA, "cboCotaTVA");
    cmdStopTipar = new QPushButton(QStringLiteral("Stop Tiparire"), picSus);
    nume(cmdStopTipar, "cmdStopTipar");
    Label4 = new QLabel(QStringLiteral("Nr Factura:"), picSus);
    nume(Label4, "Label4");
    txtNr = new QLineEdit(picSus);
    nume(txtNr, "txtNr");
    txtSerie = new QLineEdit(picSus);
    nume(txtSerie, "txtSerie");
    // Of these, only cboNr and cboCotaTVA are placed in the layout further down, beside labels
    // that stay visible; the others belong to the panel but to no layout.
    for (QWidget *w : std::initializer_list<QWidget *>{cboPrinter, cboNr, cboCotaTVA, Label4, txtNr, txtSerie}) w->hide();
    for (QPushButton *b : {cmdOK, cmdTiparAll0, cmdTiparAll1, cmdStopTipar}) b->setAutoDefault(true);

    // On screen, left to right: calendar, points, "&OK", then the printing commands.
    auto *puncte = new QVBoxLayout;
    puncte->addWidget(Label2);
    puncte->addWidget(cboPuncte);
    sus->insertWidget(0, datData);
    sus->insertLayout(1, puncte);
    sus->insertWidget(2, cmdOK);
    // Asked for only after the three inserts above, which shift the base's items to the right. If
    // the copies box is then item 7, the groups go to 8, 9 and 10. The box must stand directly in
    // this layout, as indexOf otherwise gives -1 and the groups would land at the front.
    const int dupaCopii = sus->indexOf(txtNrCopii) + 1;
    auto *tot = new QVBoxLayout;
    tot->addWidget(cmdTiparAll0);
    tot->addWidget(cmdTiparAll1);
    sus->insertLayout(dupaCopii, tot);
    auto *liste = new QGridLayout;
    liste->addWidget(Label3, 0, 0);
    liste->addWidget(cboNr, 0, 1);
    liste->addWidget(Label5, 1, 0);
    liste->addWidget(cboCotaTVA, 1, 1);
    sus->insertLayout(dupaCopii + 1, liste);
    sus->insertWidget(dupaCopii + 2, cmdStopTipar);

    OrdineTab({datData, cboPuncte, cmdOK, cmdPrint, cmdPageSetup, txtNrCopii, cmdTiparAll0, cmdTiparAll1, cmdStopTipar, cmdExit, web});
    // The stop request is kept and never read: there is no print-all loop here.
    connect(cmdStopTipar, &QPushButton::clicked, this, [this] { m_stop = true; });
}

void frmPrintFacturaRetur::Arata(QWidget *parent, qint64 facturaID)
{
    frmPrintFacturaRetur w(parent);
    w.FacturaID = facturaID;
    w.f = parent;
    w.setWindowState(Qt::WindowMaximized);
    Dlg().ArataModal(w);
}

void frmPrintFacturaRetur::showEvent(QShowEvent *e)
{
    // A window hidden and shown again gets another show event; the flag keeps the list and its
    // selection from being rebuilt.
    if (!m_puncte) IncarcaPuncte();
    frmPrintFactura::showEvent(e);
}

void frmPrintFacturaRetur::IncarcaPuncte()
{
    // Set before the query, so a failed load is reported once and not tried again at the next
    // show. The points read before the failure stay in the list.
    m_puncte = true;
    cboPuncte->clear();
    try {
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT PunctID, DenPunct FROM PuncteLucru ORDER BY Ordonare, PunctID"));
        for (; !rs.Eof(); rs.MoveNext())
            cboPuncte->addItem(rs.Text(QStringLiteral("DenPunct")), rs.Field(QStringLiteral("PunctID")));
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK);
    }
    if (cboPuncte->count() > 0) cboPuncte->setCurrentIndex(0);
}

void frmPrintFacturaRetur::cmdPrint_Click()
{
    // Only a request for at least one copy with no page is stopped here. An empty copies box, or
    // one NrCopii reads as 0, goes on to the base even without a page.
    if (!txtNrCopii->text().isEmpty() && NrCopii(txtNrCopii->text()) > 0 && Pagina().isEmpty()) {
        MsgBox(QStringLiteral("482 ") + MesajFaraPagina + QStringLiteral(" frmPrintFacturaRetur"), Mesaj::OK);
        return;
    }
    frmPrintFactura::cmdPrint_Click();
}
