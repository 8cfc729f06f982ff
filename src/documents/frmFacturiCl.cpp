/*
 * Gathers one client's documents in a list, totals them and hands them over to be stored as one
 * invoice. The list lvw is the state the steps share: the selector appends to it, the totals are
 * summed from it and the save reads each document's key back from its rows. First show fills the
 * clients and the list's columns; OK brings in documents, a number and totals, after which a save
 * can pass its checks. A successful save leaves its key in m_ultimaFactura, which the display
 * button needs. What differs between invoice kinds goes through virtual hooks.
 */
#include "documents/frmFacturiCl.h"

#include "documents/SalvareFactura.h"
#include "documents/SumeFactura.h"
#include "documents/frmAddAvizeInFact.h"
#include "documents/frmPrintFactura.h"
#include "foundation/BazaDate.h"
#include "foundation/SumaTastata.h"
#include "platform/OrdineTab.h"
#include "partners/ValidatoareText.h"
#include "partners/SoferiActivi.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/Dialoguri.h"
#include "platform/ListView.h"
#include "platform/Numere.h"
#include "receiving/PlajaNrActe.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {
void ArataEroareFacturiCl(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK);
}
} // namespace

// Builds the widgets only; clients and list columns wait for the first show. No hook is called
// here, since a derived window's overrides are not yet in force while its base is being
// constructed.
frmFacturiCl::frmFacturiCl(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                        Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFacturiCl"));
    setWindowTitle(QStringLiteral("Generare facturi"));
    setModal(true);

    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    cboClienti = new ComboMulti(picSus);
    cboClienti->setObjectName(QStringLiteral("cboClienti"));
    cboClienti->SetStil(ComboMulti::Stil::Lista);
    cboClienti->SetColumnCount(2);
    cboClienti->SetColumnWidths(QStringLiteral("1;30"));
    // These column numbers count from 1: the user sees column 2, the name, and Value() gives
    // column 1, the key. SetList in Incarca counts from 0, so its column 1 is this column 2.
    cboClienti->SetTextColumn(2);
    cboClienti->SetBoundColumn(1);
    cboClienti->setMinimumWidth(260);
    cmdOK = new QPushButton(QStringLiteral("&OK"), picSus);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("Iesire"), picSus);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *sus = new QHBoxLayout(picSus);
    sus->setContentsMargins(0, 0, 0, 0);
    sus->addWidget(new QLabel(QStringLiteral("Client:"), picSus));
    sus->addWidget(cboClienti);
    sus->addWidget(cmdOK);
    sus->addStretch(1);
    sus->addWidget(cmdClose);

    picDate = new QWidget(this);
    picDate->setObjectName(QStringLiteral("picDate"));
    datFactura = new Calendar(picDate);
    datFactura->setObjectName(QStringLiteral("datFactura"));
    auto caseta = [this](const char *nume, int lungime, int latime) {
        auto *t = new QLineEdit(picDate);
        t->setObjectName(QString::fromLatin1(nume));
        t->setMaxLength(lungime);
        t->setFixedWidth(latime);
        return t;
    };
    txtSerie = caseta("txtSerie", 6, 70);
    txtNrAct = caseta("txtNrAct", 7, 80);
    // QLineEdit cuts a plain setText to the maximum length as well, so a computed total such as
    // 12345.67 (8 characters) has to go in through ArataIntreg.
    txtValoare = caseta("txtValoare", 6, 100);
    txtValTVA = caseta("txtValTVA", 6, 100);
    txtValTotala = caseta("txtValTotala", 6, 100);
    for (QLineEdit *t : {txtValoare, txtValTVA, txtValTotala}) {
        t->setValidator(new ValidatorSuma(t));
        t->setAlignment(Qt::AlignRight);
    }
    cmdSave = new QPushButton(QStringLiteral("Salvare factura"), picDate);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdAfis = new QPushButton(QStringLiteral("Afisare Factura salvata"), picDate);
    cmdAfis->setObjectName(QStringLiteral("cmdAfis"));
    auto *g = new QGridLayout(picDate);
    g->setContentsMargins(0, 0, 0, 0);
    int c = 0;
    auto coloana = [&](const QString &eticheta, QWidget *w) {
        if (!eticheta.isEmpty()) g->addWidget(new QLabel(eticheta, picDate), 0, c);
        g->addWidget(w, 1, c++, Qt::AlignVCenter);
    };
    coloana(QStringLiteral("Data facturii"), datFactura);
    coloana(QStringLiteral("Serie"), txtSerie);
    coloana(QStringLiteral("Nr. act"), txtNrAct);
    coloana({}, cmdSave);
    coloana({}, cmdAfis);
    coloana(QStringLiteral("Valoare"), txtValoare);
    coloana(QStringLiteral("TVA"), txtValTVA);
    coloana(QStringLiteral("Valoare totala"), txtValTotala);
    // c is 8 here, one past the last widget, so an empty column takes the spare width.
    g->setColumnStretch(c, 1);

    lvw = new ListView(this);
    lvw->setObjectName(QStringLiteral("lvw"));

    auto *l = new QVBoxLayout(this);
    l->addWidget(picSus);
    l->addWidget(picDate);
    l->addWidget(lvw, 1);
    resize(940, 560);

    OrdineTab({cboClienti, cmdOK, cmdClose, datFactura, txtSerie, txtNrAct, cmdSave, cmdAfis, txtValoare, txtValTVA,
               txtValTotala, lvw});
    // Enter presses "&OK", the default button, wherever the focus is (a focused button
    // answers it itself); Tab moves from field to field.
    for (QPushButton *b : {cmdOK, cmdClose, cmdSave, cmdAfis}) b->setAutoDefault(true);
    cmdOK->setDefault(true);
    datFactura->SetEnterLaImplicit(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmFacturiCl::cmdOK_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmFacturiCl::cmdSave_Click);
    connect(cmdAfis, &QPushButton::clicked, this, &frmFacturiCl::cmdAfis_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Used twice, for the number offered in IaSerieSiNumar and for the kind stored by Salveaza; an
// override changes both together.
qint32 frmFacturiCl::TipAct() const { return PlajaNrActe::FacturaClienti; }
QString frmFacturiCl::TabelActe() const { return QStringLiteral("ActeIesiri"); }
FacturaSalvata::Randuri frmFacturiCl::RanduriFactura() const { return FacturaSalvata::RanduriAvize; }

// The selector writes straight into lvw and runs modally, so the rows are in place when this
// returns and the caller can total them.
void frmFacturiCl::DeschideSelector(qint32 punctID)
{
    frmAddAvizeInFact w(this);
    w.PunctID = punctID;
    w.Destinatie = lvw;
    Dlg().ArataModal(w);
}

void frmFacturiCl::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_incarcat) Incarca();
}

// The flag goes up before the query, so a failed load is reported once and not tried again at the
// next show. The columns are set outside the try block and therefore exist even when the clients
// could not be read.
void frmFacturiCl::Incarca()
{
    m_incarcat = true;
    datFactura->SetData(QDate::currentDate());
    cboClienti->Clear();
    try {
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT PuncteLucru.PunctID, PuncteLucru.DenPunct FROM PuncteLucru INNER JOIN TipPuncte "
                           "ON TipPuncte.TipPunctID = PuncteLucru.Tip WHERE TipPuncte.CuTVA <> 0 "
                           "ORDER BY PuncteLucru.Ordonare, PuncteLucru.PunctID"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const int r = cboClienti->AddItem(rs.Field(QStringLiteral("PunctID")));
            cboClienti->SetList(r, 1, rs.Text(QStringLiteral("DenPunct")));
        }
    } catch (const DbEroare &e) {
        ArataEroareFacturiCl(e);
    }
    if (cboClienti->ListCount() > 0) cboClienti->SetListIndex(0);
    frmAddAvizeInFact::ColoaneFactura(lvw);
}

// The order matters: totals are summed only after the selector has added its rows. Each press
// repeats all three steps, even if nothing was picked, so totals typed by hand are replaced, and
// so are the series and number when the range offers one.
void frmFacturiCl::cmdOK_Click()
{
    if (cboClienti->ListIndex() < 0) {
        MsgBox(MesajFaraClient, Mesaj::OK);
        return;
    }
    ClepsidraActiva clepsidra;
    DeschideSelector(qint32(VarLong(cboClienti->Value())));
    IaSerieSiNumar();
    CalculeazaTotaluri();
}

// Only shows an offer; the number is taken during the save. When there is none, the boxes keep
// their text unless GolesteCasete asks for them to be emptied; a database error leaves them alone
// too.
void frmFacturiCl::IaSerieSiNumar()
{
    try {
        const PlajaNrActe::OfertaFactura o = PlajaNrActe::OferaNumarFactura(BazaDate::Curenta(), TipAct());
        if (o.Stare == PlajaNrActe::OfertaFactura::Stare::Ok) {
            ArataIntreg(txtSerie, o.Serie);
            ArataIntreg(txtNrAct, QString::number(o.Numar));
            return;
        }
        MsgBox(o.Mesaj, Mesaj::OK);
        if (o.GolesteCasete) {
            txtSerie->clear();
            txtNrAct->clear();
        }
    } catch (const DbEroare &e) {
        ArataEroareFacturiCl(e);
    }
}

// Rounds row by row before adding, so the sum can differ from a rounded exact sum: three rows of
// 10.004 give 10.00 each and 30.00 together, while 30.012 would round to 30.01.
void frmFacturiCl::CalculeazaTotaluri()
{
    // What the invoice stores is what its page prints: each document's value and VAT as
    // its row shows them, to the cent, and the total their sum
    // (FacturaSalvata::TotaluriTiparite).
    Currency sume[3];
    for (int i = 0; i < lvw->Count(); ++i) {
        const ElementLista e = lvw->Item(i);
        // The row's exact amount rounded to cents (the shown one where a row has none).
        for (int c = 0; c < 2; ++c) {
            Currency v;
            // c picks the pair: 0 reads the value (ColExacta, else column 4), 1 the VAT (ColExacta
            // + 1, else column 5). A row where neither text can be read adds nothing.
            if (SumeFactura::Citeste(e.SubItem(frmAddAvizeInFact::ColExacta + c), v) ||
                SumeFactura::Citeste(e.SubItem(4 + c), v))
                sume[c] += v.Rounded(2);
        }
    }
    sume[2] = sume[0] + sume[1];
    // Whole cents: a box left as shown reads back as exactly this sum.
    QLineEdit *casete[3] = {txtValoare, txtValTVA, txtValTotala};
    for (int c = 0; c < 3; ++c) ArataIntreg(casete[c], SumeFactura::TextAfisat(sume[c]));
    lvw->LargesteColoane({4, 5, 6, 7});
}

// Each check stops at the first failure, and nothing is stored before the final Yes. The amounts
// come from the boxes, not from the list, so what the user typed over a computed total is what
// gets saved.
void frmFacturiCl::cmdSave_Click()
{
    BazaDate &bd = BazaDate::Curenta();
    std::vector<qint64> soferi;
    try {
        soferi = SoferiActivi(bd, datFactura->Data());
    } catch (const DbEroare &e) {
        ArataEroareFacturiCl(e);
        return;
    }
    // The invoice holds a single SoferID, so exactly one active driver on the invoice date is
    // required; soferi.front() below relies on this.
    if (soferi.size() > 1) {
        MsgBox(MesajMaiMultiSoferi, Mesaj::OK);
        return;
    }
    if (soferi.empty()) {
        MsgBox(MesajFaraSofer, Mesaj::OK);
        return;
    }
    if (lvw->Count() == 0) {
        MsgBox(MesajFaraAvize, Mesaj::Critical);
        cmdOK->setFocus();
        return;
    }
    if (txtSerie->text().trimmed().isEmpty()) {
        MsgBox(MesajFaraSerie, Mesaj::Critical);
        txtSerie->setFocus();
        return;
    }
    if (ValoareNumerica(txtNrAct->text()) == 0) {
        MsgBox(MesajFaraNumar, Mesaj::Critical);
        txtNrAct->setFocus();
        return;
    }
    // Every note of the client chosen, the notes among themselves too.
    const qint32 client = cboClienti->ListIndex() < 0 ? -1 : qint32(VarLong(cboClienti->Value()));
    // The client can be changed after the notes were picked, so the tags are compared again: notes
    // of client 12 with client 15 now chosen are refused at the first row.
    for (int i = 0; i < lvw->Count(); ++i) {
        if (lvw->Item(i).Tag().toLongLong() != client || lvw->Item(i).Tag().toLongLong() != lvw->Item(0).Tag().toLongLong()) {
            MsgBox(MesajClientiDiferiti, Mesaj::Critical);
            return;
        }
    }
    Currency valoare, tva, total;
    if (!SumaTastata::CitesteSauSpune(txtValoare->text(), QStringLiteral("Valoare"), valoare)) {
        txtValoare->setFocus();
        return;
    }
    if (!SumaTastata::CitesteSauSpune(txtValTVA->text(), QStringLiteral("TVA"), tva)) {
        txtValTVA->setFocus();
        return;
    }
    if (!SumaTastata::CitesteSauSpune(txtValTotala->text(), QStringLiteral("Valoare totala"), total)) {
        txtValTotala->setFocus();
        return;
    }
    if (MsgBox(IntrebareSalvare, Mesaj::YesNo | Mesaj::Question) != Mesaj::RaspunsYes) return;
    Salveaza(client, soferi.front(), valoare, tva, total);
}

// Returns true only when the invoice was stored; a refusal or a database error is shown here and
// gives false.
bool frmFacturiCl::Salveaza(qint32 punctID, qint64 soferID, Currency valoare, Currency tva, Currency total)
{
    ClepsidraActiva clepsidra;
    SalvareFactura::Factura f;
    f.TipAct = TipAct();
    f.TabelActe = TabelActe();
    f.Serie = txtSerie->text();
    f.NumarCaseta = txtNrAct->text();
    f.PunctID = punctID;
    f.Data = datFactura->Data();
    f.SoferID = soferID;
    f.Valoare = valoare;
    f.TVA = tva;
    f.Total = total;
    for (int i = 0; i < lvw->Count(); ++i) {
        const ElementLista e = lvw->Item(i);
        f.Documente.push_back({e.Text().toLongLong(), e.SubItem(1), e.SubItem(2)});
    }
    // The check calls the virtual RefuzPret, so a derived window's rule applies. The lambda holds
    // this window's pointer and is used within the call below, while the window is alive.
    f.RefuzPret = [this](BazaDate &bd, qint64 actID) { return RefuzPret(bd, actID); };
    // Reset before the attempt, so that after a failed save the display button has nothing to show
    // instead of an earlier invoice.
    m_ultimaFactura = 0;
    SalvareFactura::Rezultat r;
    try {
        r = SalvareFactura::Salveaza(BazaDate::Curenta(), f);
    } catch (const DbEroare &e) {
        ArataEroareFacturiCl(e);
        return false;
    }
    if (r.Motiv != SalvareFactura::Refuz::Niciunul) {
        MsgBox(r.Mesaj, r.Motiv == SalvareFactura::Refuz::Numar ? Mesaj::OK : Mesaj::Critical);
        return false;
    }
    m_ultimaFactura = r.FacturaID;
    MsgBox(MesajSalvata, Mesaj::OK);
    return true;
}

// The page template is looked for first; without it the method stops before m_ultimaFactura is
// even considered.
void frmFacturiCl::cmdAfis_Click()
{
    if (!frmPrintFactura::SablonGasit()) return;
    if (m_ultimaFactura == 0) {
        MsgBox(frmPrintFactura::MesajNimicDeAfisat, Mesaj::OK);
        return;
    }
    DeschideFactura(m_ultimaFactura);
}

QString frmFacturiCl::RefuzPret(BazaDate &bd, qint64 actID) const { return SumeFactura::SumeAviz(bd, actID, QVariant()).FaraPret; }

void frmFacturiCl::DeschideFactura(qint64 facturaID) { frmPrintFactura::Arata(this, facturaID, RanduriFactura()); }
