/*
 * Lists the invoices stored in FacturiIesiri and hands the chosen one to frmPrintFactura. The rows
 * are read at the first showing; each keeps the invoice key as its text and the invoice kind as
 * its tag, so opening one needs no second query. The button and the double click share
 * cmdPrint_Click, which passes both values to DeschideFactura. The three virtual methods let a
 * derived list change its rows, page rows or way of showing while the loading loop stays the same.
 */
#include "documents/frmListaFacturiCl.h"

#include "documents/SumeFactura.h"
#include "documents/frmAddAvizeInFact.h"
#include "documents/frmPrintFactura.h"
#include "foundation/BazaDate.h"
#include "platform/Dialoguri.h"
#include "platform/ListView.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QShowEvent>

frmListaFacturiCl::frmListaFacturiCl(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmListaFacturiCl"));
    setWindowTitle(QStringLiteral("Lista facturi clienti"));
    setModal(true);
    lvw = new ListView(this);
    lvw->setObjectName(QStringLiteral("lvw"));
    cmdPrint = new QPushButton(QStringLiteral("Vizualizare Factura"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(true);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lvw, 1);
    auto *jos = new QHBoxLayout;
    jos->addWidget(cmdPrint);
    jos->addStretch(1);
    l->addLayout(jos);
    resize(760, 480);
    setTabOrder(lvw, cmdPrint);
    connect(cmdPrint, &QPushButton::clicked, this, &frmListaFacturiCl::cmdPrint_Click);
    connect(lvw, &ListView::DblClick, this, &frmListaFacturiCl::cmdPrint_Click);
}

// The kind is ignored here: an invoice of whatever kind gets the same page rows unless a derived
// list overrides this.
FacturaSalvata::Randuri frmListaFacturiCl::RanduriPentru(qint32) const { return FacturaSalvata::RanduriAvize; }

void frmListaFacturiCl::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Qt sends a show event again after a hide, so the flag keeps the rows from being read twice.
    if (!m_incarcat) Incarca();
}

void frmListaFacturiCl::Incarca()
{
    // Set before the query, so a load that fails is not repeated at the next showing.
    m_incarcat = true;
    frmAddAvizeInFact::ColoaneFactura(lvw);
    lvw->Clear();
    try {
        BazaDate &bd = BazaDate::Curenta();
        const QString conditie = Conditie();
        // The condition is joined into the SQL as plain text, so it must be complete without
        // WHERE: "TipActID = 2" would give "... WHERE TipActID = 2 ORDER BY FacturaID".
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM FacturiIesiri") +
                                        (conditie.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditie) +
                                        QStringLiteral(" ORDER BY FacturaID"));
        for (; !rs.Eof(); rs.MoveNext()) {
            ElementLista e = lvw->Add(QString::number(rs.Long(QStringLiteral("FacturaID"))));
            e.SetTag(qint32(rs.Long(QStringLiteral("TipActID"))));
            e.SetSubItem(1, rs.Text(QStringLiteral("Serie")));
            e.SetSubItem(2, rs.Text(QStringLiteral("Numar")));
            e.SetSubItem(3, SumeFactura::TextData(rs.Date(QStringLiteral("Data"))));
            // A null amount becomes an empty cell, which keeps it apart from a stored zero.
            auto suma = [&](const char *camp) {
                const QVariant v = rs.Field(QString::fromLatin1(camp));
                return v.isNull() ? QString() : SumeFactura::TextAfisat(VarCurrency(v));
            };
            e.SetSubItem(4, suma("Valoare"));
            e.SetSubItem(5, suma("ValTVA"));
            e.SetSubItem(6, suma("ValTotala"));
            // Looked up row by row; an inner join would drop an invoice whose client no longer
            // exists.
            e.SetSubItem(7, VarText(bd.Scalar(QStringLiteral("SELECT DenPunct FROM PuncteLucru WHERE PunctID = ?"),
                                              {rs.Field(QStringLiteral("PunctID"))})));
        }
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK);
    }
    // Amounts and names whole.
    lvw->LargesteColoane({4, 5, 6, 7});
}

void frmListaFacturiCl::cmdPrint_Click()
{
    if (!frmPrintFactura::SablonGasit()) return;
    const ElementLista e = lvw->SelectedItem();
    if (!e.Valid()) {
        MsgBox(frmPrintFactura::MesajNimicDeAfisat, Mesaj::OK);
        return;
    }
    DeschideFactura(e.Text().toLongLong(), qint32(e.Tag().toInt()));
}

void frmListaFacturiCl::DeschideFactura(qint64 facturaID, qint32 tipActID)
{
    frmPrintFactura::Arata(this, facturaID, RanduriPentru(tipActID));
}
