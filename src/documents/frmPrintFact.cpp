/*
 * Builds delivery notes and invoices as HTML pages for one work point and one date, shows them and
 * prints them. Choosing a point prepares its VAT rates; OK settles the document kind, reads the
 * lines and fills the page list; choosing a page fills the template, writes it to disk and loads
 * it in the browser. Printing sends that page out and then advances the number counter of its
 * kind. The steps hand their results on through one file-wide set of values, so they must run in
 * this order. Batch printing drives the same handlers, entry by entry and page by page.
 */
#include "documents/frmPrintFact.h"

#include "documents/FereastraMesaje.h"
#include "documents/TiparireHtml.h"

#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "partners/IstoricFiscal.h"
#include "platform/OrdineTab.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "platform/Masuri.h"
#include "platform/Numere.h"
#include "platform/Tiparire.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

namespace {
// Shared by every instance of the window and kept after it closes: date, document lines, current
// page, page setup and stop flag stay here until they are overwritten or ReseteazaPastrate puts
// the defaults back.
frmPrintFact::Valori g_pastratePrintFact;
const QString Titlu = QStringLiteral("Facturare");

void ArataEroarePrintFact(const DbEroare &e)
{
    // Number and description are kept, but the source is replaced by the window's name, so the
    // message tells where the error was met.
    MsgBox(DbEroare(e.Numar, e.Descriere, QStringLiteral("frmPrintFact")).TextCuSursa(), Mesaj::OK);
}
} // namespace

frmPrintFact::Valori &frmPrintFact::Pastrate() { return g_pastratePrintFact; }
void frmPrintFact::ReseteazaPastrate() { g_pastratePrintFact = Valori{}; }

QString frmPrintFact::Sablon(quint8 tipAct)
{
    // Kinds other than Factura fall to the delivery note's file; FisierPagina and Contor choose
    // the same way, so template, page file and counter stay matched.
    return Cai::SubProgram(tipAct == ActHtml::Factura ? QStringLiteral("acte/factura.html") : QStringLiteral("acte/aviz.html"));
}
QString frmPrintFact::FisierPagina(quint8 tipAct)
{
    return Cai::SubProgram(tipAct == ActHtml::Factura ? QStringLiteral("acte/factemisa.html") : QStringLiteral("acte/avizemis.html"));
}
QString frmPrintFact::Contor(quint8 tipAct)
{
    return Cai::SubProgram(tipAct == ActHtml::Factura ? QStringLiteral("fact.txt") : QStringLiteral("aviz.txt"));
}
QString frmPrintFact::PaginaGoala() { return Cai::SubProgram(QStringLiteral("acte/gol.html")); }

frmPrintFact::frmPrintFact(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrintFact"));
    setWindowTitle(QStringLiteral("Aviz / Factura"));
    setModal(true);
    resize(1000, 640);

    const QString fundal = QStringLiteral("background-color: rgb(231,254,186);");
    auto bara = [&](const QString &nume) {
        auto *w = new QWidget(this);
        w->setObjectName(nume);
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, QColor(231, 254, 186));
        w->setPalette(p);
        return w;
    };
    Q_UNUSED(fundal);
    picSus = bara(QStringLiteral("picSus"));
    picJos = bara(QStringLiteral("picJos"));
    auto buton = [](QWidget *p, const QString &text, const QString &nume) {
        auto *b = new QPushButton(text, p);
        b->setObjectName(nume);
        return b;
    };
    auto lista = [](QWidget *p, const QString &nume, int latime) {
        auto *c = new QComboBox(p);
        c->setObjectName(nume);
        c->setMinimumWidth(latime);
        return c;
    };
    datData = new Calendar(picSus);
    datData->setObjectName(QStringLiteral("datData"));
    cboPuncte = lista(picSus, QStringLiteral("cboPuncte"), 260);
    cmdOK = buton(picSus, QStringLiteral("&OK"), QStringLiteral("cmdOK"));
    lblNr = new QLabel(QStringLiteral("Pagina:"), picSus);
    cboNr = lista(picSus, QStringLiteral("cboNr"), 60);
    lblCota = new QLabel(QStringLiteral("Cota TVA:"), picSus);
    cboCotaTVA = lista(picSus, QStringLiteral("cboCotaTVA"), 60);
    txtNrCopii = new QLineEdit(QStringLiteral("2"), picJos);
    txtNrCopii->setObjectName(QStringLiteral("txtNrCopii"));
    txtNrCopii->setMaximumWidth(50);
    // Three characters fit the upper limit of 999 that CopiiTastate applies.
    txtNrCopii->setMaxLength(3);
    cmdPrint = buton(picJos, QStringLiteral("Tiparire"), QStringLiteral("cmdPrint"));
    cmdPageSetup = buton(picJos, QStringLiteral("Setare pagina"), QStringLiteral("cmdPageSetup"));
    cmdTiparAll[0] = buton(picJos, QStringLiteral("Tipar Tot Puncte"), QStringLiteral("cmdTiparAll_0"));
    cmdTiparAll[1] = buton(picJos, QStringLiteral("Tipar Tot Clienti"), QStringLiteral("cmdTiparAll_1"));
    cmdStopTipar = buton(picJos, QStringLiteral("Stop Tiparire"), QStringLiteral("cmdStopTipar"));
    cmdExit = buton(picJos, QStringLiteral("Iesire"), QStringLiteral("cmdExit"));

    auto *sus = new QHBoxLayout(picSus);
    sus->addWidget(new QLabel(QStringLiteral("Data:"), picSus));
    sus->addWidget(datData);
    sus->addSpacing(12);
    sus->addWidget(new QLabel(QStringLiteral("Denumire Puncte"), picSus));
    sus->addWidget(cboPuncte);
    sus->addWidget(cmdOK);
    sus->addSpacing(12);
    sus->addWidget(lblNr);
    sus->addWidget(cboNr);
    sus->addSpacing(12);
    sus->addWidget(lblCota);
    sus->addWidget(cboCotaTVA);
    sus->addStretch(1);
    auto *jos = new QHBoxLayout(picJos);
    jos->addWidget(new QLabel(QStringLiteral("Nr copii:"), picJos));
    jos->addWidget(txtNrCopii);
    for (QPushButton *b : {cmdPrint, cmdPageSetup, cmdTiparAll[0], cmdTiparAll[1], cmdStopTipar, cmdExit}) jos->addWidget(b);
    jos->addStretch(1);

    web = new QTextBrowser(this);
    web->setObjectName(QStringLiteral("web"));
    // A click on a link inside the page must not replace the document on show.
    web->setOpenLinks(false);
    web->setOpenExternalLinks(false);

    web->setTabChangesFocus(true);
    OrdineTab({datData, cboPuncte, cmdOK, cboNr, cboCotaTVA, web, txtNrCopii, cmdPrint, cmdPageSetup, cmdTiparAll[0],
               cmdTiparAll[1], cmdStopTipar, cmdExit});
    // Enter presses "&OK", the default button, from the date, the lists and the copies
    // box (a focused button answers it itself); Tab moves from control to control.
    for (QPushButton *b : {cmdOK, cmdPrint, cmdPageSetup, cmdTiparAll[0], cmdTiparAll[1], cmdStopTipar, cmdExit})
        b->setAutoDefault(true);
    cmdOK->setDefault(true);
    datData->SetEnterLaImplicit(true);

    // QComboBox::activated comes only from the user, not from setCurrentIndex. Code that changes
    // an index therefore calls the handler itself, as IncarcaPuncte, IncarcaPagini and
    // cmdTiparAll_Click do. The date and the VAT rate have no handler here: a change in them takes
    // effect at the next OK.
    connect(cboPuncte, &QComboBox::activated, this, [this] { cboPuncte_Click(); });
    connect(cboNr, &QComboBox::activated, this, [this] { cboNr_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintFact::cmdOK_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintFact::cmdPrint_Click);
    connect(cmdPageSetup, &QPushButton::clicked, this, &frmPrintFact::cmdPageSetup_Click);
    connect(cmdTiparAll[0], &QPushButton::clicked, this, [this] { cmdTiparAll_Click(0); });
    connect(cmdTiparAll[1], &QPushButton::clicked, this, [this] { cmdTiparAll_Click(1); });
    connect(cmdStopTipar, &QPushButton::clicked, this, &frmPrintFact::cmdStopTipar_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
    lblNr->hide();
    cboNr->hide();
    lblCota->hide();
    cboCotaTVA->hide();
    Aseaza();
}

void frmPrintFact::Arata(QWidget *parent, const QDate &data)
{
    frmPrintFact w(parent);
    // The date must be stored before the modal call, because showEvent reads it from there at the
    // first showing.
    g_pastratePrintFact.Data = data;
    w.setWindowState(Qt::WindowMaximized);
    Dlg().ArataModal(w);
}

void frmPrintFact::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_incarcat) {
        m_incarcat = true;
        // Without a valid stored date the window opens on today's.
        Incarca(g_pastratePrintFact.Data.isValid() ? g_pastratePrintFact.Data : QDate::currentDate());
    }
}

void frmPrintFact::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Aseaza();
}

// The window has no layout of its own, so the bars and the browser are placed by hand at each
// resize. The bars take their preferred height at top and bottom and the browser gets the rest: in
// a window 640 high, with bars of 40 and a margin of 3, it is 640 - 80 - 6 = 554 high. The lower
// limit of 0 avoids negative sizes in a very small window.
void frmPrintFact::Aseaza()
{
    if (windowState() & Qt::WindowMinimized) return;
    const int hs = picSus->sizeHint().height();
    const int hj = picJos->sizeHint().height();
    picSus->setGeometry(0, 0, width(), hs);
    picJos->setGeometry(0, height() - hj, width(), hj);
    const int m = TwipsLaPixeli(50);
    web->setGeometry(m, hs + m, std::max(0, width() - 2 * m), std::max(0, height() - hs - hj - 2 * m));
}

void frmPrintFact::Incarca(const QDate &data)
{
    // Set here as well as in showEvent, so a load made before the first showing is not repeated by
    // it.
    m_incarcat = true;
    g_pastratePrintFact.Data = data;
    datData->SetData(data);
    try {
        IncarcaPuncte();
    } catch (const DbEroare &e) {
        ArataEroarePrintFact(e);
        return;
    }
    cmdOK_Click();
}

// An empty list has no current data, which converts to key 0.
qint32 frmPrintFact::PunctAles() const { return cboPuncte->currentData().toInt(); }

int frmPrintFact::TipPunct(qint32 punctID) const
{
    Recordset rs = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT Tip FROM PuncteLucru WHERE PunctID = ?"), {punctID});
    // -1 stands for a key that is not in PuncteLucru, so callers can tell it from a stored kind.
    return rs.Eof() ? -1 : int(rs.Long(QStringLiteral("Tip")));
}

void frmPrintFact::IncarcaPuncte()
{
    {
        const QSignalBlocker b(cboPuncte);
        cboPuncte->clear();
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT PunctID, DenPunct FROM PuncteLucru ORDER BY Ordonare, PunctID"));
        for (; !rs.Eof(); rs.MoveNext())
            cboPuncte->addItem(rs.Text(QStringLiteral("DenPunct")), QVariant(qint32(rs.Long(QStringLiteral("PunctID")))));
        if (cboPuncte->count() == 0) return;
        cboPuncte->setCurrentIndex(0);
    }
    // Runs the handler by hand, outside the blocker's scope, so the first entry gets its VAT rates
    // as if the user had picked it.
    cboPuncte_Click();
}

void frmPrintFact::IncarcaPagini(int n)
{
    {
        const QSignalBlocker b(cboNr);
        cboNr->clear();
        for (int i = 1; i <= n; ++i) cboNr->addItem(QString::number(i));
        if (n == 0) return;
        cboNr->setCurrentIndex(0);
    }
    cboNr_Click();
}

// The VAT rates of an invoiced client's lines on the working date; the rate chosen
// before stays chosen when the new list holds it.
void frmPrintFact::PregatesteCote()
{
    const int tip = TipPunct(PunctAles());
    if (tip < 0) return;
    // Only kinds 3 and 5 have their rates listed. For the others the "no document" mark is lifted
    // here, and cmdOK_Click sets it again if no lines are found.
    if (tip != 3 && tip != 5) {
        g_pastratePrintFact.FaraAct = false;
        lblCota->hide();
        cboCotaTVA->hide();
        return;
    }
    // An empty box falls back on the remembered rate. With 19 chosen, a date without rates empties
    // the box but m_cota keeps 19; at the next date whose rates are 9 and 19, 19 is selected again
    // instead of the first one.
    const QString aleasa = cboCotaTVA->count() > 0 ? cboCotaTVA->currentText() : m_cota;
    m_cota = aleasa;
    const std::vector<qint32> cote = ActHtml::CoteTVA(BazaDate::Curenta(), PunctAles(), g_pastratePrintFact.Data);
    cboCotaTVA->clear();
    if (cote.empty()) {
        g_pastratePrintFact.FaraAct = true;
        return;
    }
    for (qint32 c : cote) cboCotaTVA->addItem(QString::number(c));
    const int i = cboCotaTVA->findText(aleasa);
    cboCotaTVA->setCurrentIndex(i >= 0 ? i : 0);
    lblCota->show();
    cboCotaTVA->show();
    g_pastratePrintFact.FaraAct = false;
}

void frmPrintFact::cboPuncte_Click()
{
    try {
        // Box and remembered rate are both cleared before the rates are read, so a rate chosen for
        // the previous client does not carry over to this one. The rates are those of the stored
        // date, which is the one last confirmed with OK.
        cboCotaTVA->clear();
        m_cota.clear();
        PregatesteCote();
    } catch (const DbEroare &e) {
        ArataEroarePrintFact(e);
    }
}

void frmPrintFact::ArataGol()
{
    lblNr->hide();
    cboNr->hide();
    // An empty page text makes cmdPrint_Click refuse, so the blank page is not printed as a
    // document.
    g_pastratePrintFact.Pagina.clear();
    web->setSource(QUrl::fromLocalFile(PaginaGoala()));
}

void frmPrintFact::cmdOK_Click()
{
    ClepsidraActiva clepsidra;
    try {
        const int tip = TipPunct(PunctAles());
        if (tip == 1 || tip == 4) {
            g_pastratePrintFact.TipAct = ActHtml::Aviz;
        } else if (TipCuFacturaZilei(tip)) {
            g_pastratePrintFact.TipAct = ActHtml::Factura;
        } else {
            g_pastratePrintFact.FaraAct = true;
            ArataGol();
            return;
        }
        // The date has to be stored before PregatesteCote, which reads the rates for it. The lines
        // come last, because PregatesteCote refills the rate box whose text selects them; an empty
        // box converts to rate 0.
        g_pastratePrintFact.Data = datData->Data();
        g_pastratePrintFact.DataText = ActHtml::TextData(g_pastratePrintFact.Data);
        PregatesteCote();
        if (!g_pastratePrintFact.FaraAct) {
            g_pastratePrintFact.Linii = ActHtml::LiniiAct(BazaDate::Curenta(), PunctAles(), g_pastratePrintFact.Data, g_pastratePrintFact.TipAct,
                                                 cboCotaTVA->currentText().toInt());
            if (g_pastratePrintFact.Linii.empty()) g_pastratePrintFact.FaraAct = true;
        }
        if (g_pastratePrintFact.FaraAct) {
            ArataGol();
            return;
        }
        lblNr->show();
        cboNr->show();
        // The line count is capped at 1,048,576 before it is narrowed to int, so the page count
        // cannot start from an overflowed value.
        IncarcaPagini(ActHtml::NrPagini(int(std::min<size_t>(g_pastratePrintFact.Linii.size(), 1u << 20)),
                                        ActHtml::RanduriPePagina()));
    } catch (const DbEroare &e) {
        ArataEroarePrintFact(e);
    }
}

void frmPrintFact::cboNr_Click()
{
    const int p = cboNr->currentText().toInt();
    if (p <= 0) return;
    // Zero-based index of the page's first line: if a page held 20 rows, page 3 would start at (3
    // - 1) * 20 = 40.
    g_pastratePrintFact.Pozitie = size_t(p - 1) * size_t(ActHtml::RanduriPePagina());
    g_pastratePrintFact.Serie = QStringLiteral("AA");
    // The page's number is its own kind's counter; a kind without its counter file yet
    // starts at 1 (never at the number the other kind's page left in the window).
    const QString contor = Contor(g_pastratePrintFact.TipAct);
    // Read from disk at each choice of page, so a page picked after a print gets the advanced
    // number. With 41 in the file, page 1 shows 41; printing it writes 42, and page 2 then shows
    // 42. Pages that are only looked at all show 41.
    g_pastratePrintFact.Numar = Fisiere::Exista(contor) ? Fisiere::CitesteText(contor).trimmed() : QString();
    g_pastratePrintFact.Numar = ActHtml::NumarSauUnu(g_pastratePrintFact.Numar);
    AfiseazaPagina();
}

void frmPrintFact::AfiseazaPagina()
{
    const QString cale = Sablon(g_pastratePrintFact.TipAct);
    QString text;
    if (!Fisiere::Exista(cale) || !Fisiere::CitesteText(cale, text)) {
        MsgBox(QStringLiteral("Fisierul ") + cale + QStringLiteral(" nu a fost gasit. Aplicatia nu poate continua!"), Mesaj::OK,
               Titlu);
        return;
    }
    ActHtml::Context c;
    c.TipAct = g_pastratePrintFact.TipAct;
    c.Data = g_pastratePrintFact.Data;
    c.Serie = g_pastratePrintFact.Serie;
    c.Numar = g_pastratePrintFact.Numar;
    c.PunctID = PunctAles();
    c.CaleSablon = Cai::DosarProgram() + (g_pastratePrintFact.TipAct == ActHtml::Factura ? QStringLiteral("/acte/Factura.html")
                                                                                 : QStringLiteral("/acte/aviz.html"));
    c.Spune = SpunePrinDialog;
    try {
        if (!ActHtml::CompleteazaAct(BazaDate::Curenta(), text, g_pastratePrintFact.Linii, g_pastratePrintFact.Pozitie,
                                     ActHtml::RanduriPePagina(), c))
            return;
    } catch (const DbEroare &e) {
        ArataEroarePrintFact(e);
        return;
    }
    const QString pagina = FisierPagina(g_pastratePrintFact.TipAct);
    if (!Fisiere::ScrieText(pagina, text)) {
        ArataEroarePrintFact(DbEroare(75, QStringLiteral("Fisierul ") + pagina + QStringLiteral(" nu a putut fi scris.")));
        return;
    }
    // Kept only after the file is written, so the text handed to the printer is the text the
    // browser loads.
    g_pastratePrintFact.Pagina = text;
    // The new page has not used its number yet, so its first successful print will move the
    // counter.
    g_pastratePrintFact.Numarat = false;
    web->clearHistory();
    // Pages of one kind share one file name, and QTextBrowser does not reload a source it already
    // shows. Emptying the source first forces the new content to be read.
    web->setSource(QUrl());
    web->setSearchPaths({QFileInfo(pagina).absolutePath()});
    web->setSource(QUrl::fromLocalFile(pagina));
}

namespace {
// The copies typed: the box's leading number, 0 to 999.
int CopiiTastate(const QLineEdit *caseta) { return int(std::clamp(ValoareNumerica(caseta->text()), 0.0, 999.0)); }
} // namespace

// Prints the current page with the kept paper, orientation and margins, and reports a failure
// itself. It leaves the counter alone; its caller moves that only when the result is true.
bool frmPrintFact::Tipareste()
{
    const int copii = CopiiTastate(txtNrCopii);
    AsezarePagina a;
    a.Hartie = g_pastratePrintFact.Hartie;
    a.Orientare = g_pastratePrintFact.Orientare;
    a.MarginiMm = g_pastratePrintFact.MarginiMm;
    if (!TiparesteHtml(g_pastratePrintFact.Pagina, FisierPagina(g_pastratePrintFact.TipAct), windowTitle(), a, copii)) {
        ArataEroarePrintFact(DbEroare(482, QStringLiteral("Pagina nu a putut fi tiparita.")));
        return false;
    }
    return true;
}

void frmPrintFact::cmdPrint_Click()
{
    if (g_pastratePrintFact.FaraAct || g_pastratePrintFact.TipAct == 0 || g_pastratePrintFact.Pagina.isEmpty()) {
        MsgBox(MesajGol, Mesaj::OK);
        return;
    }
    // A blank box is asked for again, whereas a typed 0 ends the command without a message further
    // down.
    if (txtNrCopii->text().trimmed().isEmpty()) {
        MsgBox(MesajCopii, Mesaj::OK);
        txtNrCopii->setFocus();
        return;
    }
    // The counter moves only for a page that takes its number now: nothing printed
    // (0 copies) and a reprint of the page shown (its number already used) leave it.
    if (CopiiTastate(txtNrCopii) <= 0) return;
    // Printing comes before the counter is written, so a failed print does not use up a number.
    if (!Tipareste()) return;
    if (g_pastratePrintFact.Numarat) return;
    // A page numbered 41 leaves 42 in the file for the next one.
    const QString urmator = QString::number(qint64(RotunjestePar(ValoareNumerica(g_pastratePrintFact.Numar))) + 1);
    const QString contor = Contor(g_pastratePrintFact.TipAct);
    if (!Fisiere::ScrieText(contor, urmator)) {
        ArataEroarePrintFact(DbEroare(75, QStringLiteral("Fisierul ") + contor + QStringLiteral(" nu a putut fi scris.")));
        return;
    }
    // From here Numar is already the next number, while the page on show still bears the old one;
    // Numarat records that, so a reprint returns before counting again. If the counter could not
    // be written, neither changes and the next print tries again.
    g_pastratePrintFact.Numar = urmator;
    g_pastratePrintFact.Numarat = true;
}

void frmPrintFact::cmdPageSetup_Click()
{
    Tiparitor().AlegePagina(g_pastratePrintFact.Hartie, g_pastratePrintFact.Orientare, g_pastratePrintFact.MarginiMm);
}

// Only raises a flag. The batch loops look at it after processEvents, so the page being printed is
// finished before they stop.
void frmPrintFact::cmdStopTipar_Click() { g_pastratePrintFact.Stop = true; }

// Prints everything of one kind for the stored date box and the list of points, starting at a
// position the user types: index 0 takes delivery notes, index 1 invoices. It sets the boxes and
// calls the same handlers a user's clicks would.
void frmPrintFact::cmdTiparAll_Click(int index)
{
    bool anulat = false;
    const QString raspuns = Dlg().InputBox(QStringLiteral("Scrieti nr punctului/clientului cu care vreti sa incepeti listarea"),
                                           {}, {}, &anulat);
    if (anulat) return;
    const double v = ValoareNumerica(raspuns.trimmed());
    // The answer is a one-based position in the list, not a PunctID. With 12 entries, 5 starts at
    // index 4, while 0, 2.5 and 13 end the command without a message. Writing the test as !(v >=
    // 1) turns away a NaN too.
    if (!(v >= 1) || v != std::floor(v) || v > cboPuncte->count()) return;
    // A stop left over from an earlier run would otherwise end this one at its first check.
    g_pastratePrintFact.Stop = false;
    const quint8 dorit = index == 0 ? ActHtml::Aviz : ActHtml::Factura;
    auto tiparestePaginile = [this]() -> bool {
        for (int p = 0; p < cboNr->count(); ++p) {
            // Lets a waiting click on the stop button be handled before each page.
            QCoreApplication::processEvents();
            if (g_pastratePrintFact.Stop) return false;
            cboNr->setCurrentIndex(p);
            // The page must be rebuilt after the previous one is printed, since that is when the
            // advanced counter is read: three pages starting from 41 get 41, 42 and 43.
            cboNr_Click();
            cmdPrint_Click();
        }
        return true;
    };
    for (int i = int(v) - 1; i < cboPuncte->count(); ++i) {
        cboPuncte->setCurrentIndex(i);
        cboPuncte_Click();
        cmdOK_Click();
        QCoreApplication::processEvents();
        if (g_pastratePrintFact.Stop) return;
        // Entries with no document on the date, or with one of the other kind, are passed over.
        if (g_pastratePrintFact.FaraAct || g_pastratePrintFact.TipAct != dorit) continue;
        if (dorit == ActHtml::Aviz) {
            if (!tiparestePaginile()) return;
        } else {
            // Each VAT rate gets its own invoice. cmdOK_Click empties and refills the rate box,
            // but PregatesteCote finds the selected rate again by its text, so the index still
            // walks the list: with rates 9 and 19, the first pass prints the pages for 9 and the
            // second those for 19.
            for (int c = 0; c < cboCotaTVA->count(); ++c) {
                cboCotaTVA->setCurrentIndex(c);
                cmdOK_Click();
                if (g_pastratePrintFact.FaraAct) continue;
                if (!tiparestePaginile()) return;
            }
        }
    }
}
