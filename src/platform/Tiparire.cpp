/*
 * Turns a print job into output on a printer, in a PDF file or in a picture, with the job's own
 * routine drawing each page in 1/96 inch units. Printer, preview and PDF output share one page
 * loop that scales those units to the device, while pictures are drawn unscaled. Callers reach
 * printing through Tiparitor, which returns the desktop implementation until another one is
 * installed. The recording implementation installs itself on construction and answers dialogs from
 * queues filled beforehand.
 */
#include "platform/Tiparire.h"

#include "platform/Dialoguri.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

QList<int> LucrareTiparire::PaginiDeTiparit() const
{
    QList<int> l;
    if (Pagini.isEmpty()) {
        for (int i = 0; i < NrPagini; ++i) l << i;
    } else {
        // Order and repeats are kept: with NrPagini 3, the list 2, 5, 2 gives 2, 2. A list with
        // only pages out of range gives nothing, not the whole job.
        for (int p : Pagini) if (p >= 0 && p < NrPagini) l << p;
    }
    return l;
}

QSizeF LucrareTiparire::MarimeHartie() const
{
    QSizeF s = Hartie.size(QPageSize::Inch) * 96.0;
    // Letter is 8.5 by 11 inches, so 816 by 1056 units upright and 1056 by 816 in landscape.
    if (Orientare == QPageLayout::Landscape) s.transpose();
    return s;
}

QPageSize HartieDinCod(int cod)
{
    switch (cod) {
    case 1: return QPageSize(QPageSize::Letter);
    case 5: return QPageSize(QPageSize::Legal);
    case 8: return QPageSize(QPageSize::A3);
    case 11: return QPageSize(QPageSize::A5);
    default: return QPageSize(QPageSize::A4);
    }
}

bool DeseneazaLucrarea(QPagedPaintDevice &dispozitiv, const LucrareTiparire &l)
{
    const QList<int> pagini = l.PaginiDeTiparit();
    if (pagini.isEmpty() || !l.Deseneaza) return false;
    QPainter p;
    if (!p.begin(&dispozitiv)) return false;
    // At 300 dots per inch the factor is 300 / 96 = 3.125 dots per drawing unit.
    const double sx = dispozitiv.logicalDpiX() / 96.0;
    const double sy = dispozitiv.logicalDpiY() / 96.0;
    bool prima = true;
    for (int pagina : pagini) {
        // begin has already opened the first page; a newPage before it would leave a blank sheet
        // in front.
        if (!prima) dispozitiv.newPage();
        prima = false;
        // Without save and restore the scale would multiply from page to page, and a pen or
        // transform set by one page would carry over to the next.
        p.save();
        p.scale(sx, sy);
        l.Deseneaza(p, pagina);
        p.restore();
    }
    return p.end();
}

bool ScriePdf(const LucrareTiparire &l, const QString &cale)
{
    {
        // The inner block destroys the writer, and so closes the file, before its size is read
        // below.
        QPdfWriter w(cale);
        w.setTitle(l.Titlu);
        w.setResolution(300);
        w.setPageLayout(QPageLayout(l.Hartie, l.Orientare, QMarginsF(0, 0, 0, 0)));
        if (!DeseneazaLucrarea(w, l)) return false;
    }
    return QFileInfo(cale).size() > 0;
}

QImage DeseneazaPagina(const LucrareTiparire &l, int pagina)
{
    const QSize s = l.MarimeHartie().toSize();
    QImage img(s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    if (l.Deseneaza) {
        QPainter p(&img);
        l.Deseneaza(p, pagina);
    }
    return img;
}

namespace {

QString g_imprimantaAleasa;

void PregatesteImprimanta(QPrinter &imp, const LucrareTiparire &l)
{
    imp.setDocName(l.Titlu.isEmpty() ? QStringLiteral("Zarn") : l.Titlu);
    // Full page with zero margins puts the origin at the paper's corner, which DeseneazaLucrarea
    // relies on; otherwise drawings would shift by the printer's margins.
    imp.setFullPage(true);
    imp.setPageLayout(QPageLayout(l.Hartie, l.Orientare, QMarginsF(0, 0, 0, 0)));
}

class TiparireDesktop final : public Tiparire {
public:
    bool Tipareste(const LucrareTiparire &l) override
    {
        if (l.PaginiDeTiparit().isEmpty()) return false;
        const QString nume = ImprimantaImplicita();
        if (nume.isEmpty()) {
            MsgBox(QStringLiteral("Nu este instalata nici o imprimanta."), Mesaj::OK | Mesaj::Exclamation);
            return false;
        }
        QPrinter imp(QPrinter::HighResolution);
        imp.setPrinterName(nume);
        PregatesteImprimanta(imp, l);
        if (!imp.isValid()) {
            MsgBox(QStringLiteral("Imprimanta ") + nume + QStringLiteral(" nu poate fi folosita."), Mesaj::OK | Mesaj::Exclamation);
            return false;
        }
        return DeseneazaLucrarea(imp, l);
    }

    bool TiparesteCuAlegere(const LucrareTiparire &l) override
    {
        if (l.NrPagini <= 0) return false;
        QPrinter imp(QPrinter::HighResolution);
        const QString nume = ImprimantaImplicita();
        if (!nume.isEmpty()) imp.setPrinterName(nume);
        PregatesteImprimanta(imp, l);
        QPrintDialog d(&imp, FereastraParinte());
        d.setMinMax(1, l.NrPagini);
        d.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (d.exec() != QDialog::Accepted) return false;
        LucrareTiparire copie = l;
        if (imp.printRange() == QPrinter::PageRange && imp.fromPage() > 0) {
            copie.Pagini.clear();
            // The dialog counts pages from 1 and the job from 0, so a range of 2 to 4 becomes 1,
            // 2, 3. Without a chosen range the job's own list stays.
            for (int i = imp.fromPage(); i <= imp.toPage(); ++i) copie.Pagini << i - 1;
        }
        return DeseneazaLucrarea(imp, copie);
    }

    bool Previzualizeaza(const LucrareTiparire &l, int zoom) override
    {
        if (l.NrPagini <= 0) return false;
        QPrinter imp(QPrinter::HighResolution);
        const QString nume = ImprimantaImplicita();
        if (!nume.isEmpty()) imp.setPrinterName(nume);
        PregatesteImprimanta(imp, l);
        QPrintPreviewDialog d(&imp, FereastraParinte());
        d.setWindowTitle(l.Titlu.isEmpty() ? QStringLiteral("Previzualizare") : l.Titlu);
        // Runs whenever the preview needs its pages again. Capturing the job by reference works
        // because exec keeps this call alive until the dialog closes.
        QObject::connect(&d, &QPrintPreviewDialog::paintRequested, &d, [&l](QPrinter *p) { DeseneazaLucrarea(*p, l); });
        auto aplicaZoom = [&d, zoom]() {
            if (auto *w = d.findChild<QPrintPreviewWidget *>()) {
                w->setZoomMode(QPrintPreviewWidget::CustomZoom);
                w->setZoomFactor(qMax(10, zoom) / 100.0);
            }
        };
        aplicaZoom();
        // The zero timer fires once the dialog's event loop runs, so the zoom is set again after
        // the dialog has been shown.
        QTimer::singleShot(0, &d, aplicaZoom);
        d.exec();
        return true;
    }

    bool AlegePagina(QPageSize &hartie, QPageLayout::Orientation &orientare, QMarginsF &marginiMm) override
    {
        QPrinter imp;
        imp.setPageLayout(QPageLayout(hartie, orientare, marginiMm, QPageLayout::Millimeter));
        QPageSetupDialog d(&imp, FereastraParinte());
        if (d.exec() != QDialog::Accepted) return false;
        const QPageLayout pl = imp.pageLayout();
        hartie = pl.pageSize();
        orientare = pl.orientation();
        marginiMm = pl.margins(QPageLayout::Millimeter);
        return true;
    }

    QStringList Imprimante() override { return QPrinterInfo::availablePrinterNames(); }

    QString ImprimantaImplicita() override
    {
        // A chosen printer that is no longer listed is passed over but not forgotten: it is used
        // again once the system lists it.
        if (!g_imprimantaAleasa.isEmpty() && Imprimante().contains(g_imprimantaAleasa)) return g_imprimantaAleasa;
        return QPrinterInfo::defaultPrinterName();
    }

    void SetImprimantaImplicita(const QString &nume) override { g_imprimantaAleasa = nume; }
};

TiparireDesktop g_tiparireDesktop;
Tiparire *g_curent = nullptr;

} // namespace

Tiparire &Tiparitor() { return g_curent ? *g_curent : g_tiparireDesktop; }
void SetTiparitor(Tiparire *t) { g_curent = t; }

// ---------------------------------------------------------------------------------

TiparireInregistrata::TiparireInregistrata() { SetTiparitor(this); }
TiparireInregistrata::~TiparireInregistrata() { SetTiparitor(nullptr); }

// LaLucrare runs before the job joins Lucrari. A job without pages is recorded too, but returns
// false, as a real print would.
bool TiparireInregistrata::Inregistreaza(Fel mod, const LucrareTiparire &l, int zoom)
{
    if (LaLucrare) LaLucrare(l);
    Lucrare j;
    j.Mod = mod;
    j.Titlu = l.Titlu;
    j.NrPagini = l.NrPagini;
    j.Pagini = l.PaginiDeTiparit();
    j.Hartie = l.Hartie;
    j.Orientare = l.Orientare;
    j.Zoom = zoom;
    if (DeseneazaImagini)
        for (int p : j.Pagini) j.Imagini.push_back(DeseneazaPagina(l, p));
    if (!DosarPdf.isEmpty() && !j.Pagini.isEmpty()) {
        LucrareTiparire copie = l;
        copie.Pagini = j.Pagini;
        // The number is the job's place in Lucrari, counted from 1, so a job without a PDF leaves
        // a gap in the file names.
        j.FisierPdf = QDir(DosarPdf).filePath(QStringLiteral("lucrare%1.pdf").arg(Lucrari.size() + 1));
        if (!ScriePdf(copie, j.FisierPdf)) j.FisierPdf.clear();
    }
    const bool ceva = !j.Pagini.isEmpty();
    Lucrari.push_back(std::move(j));
    return ceva;
}

bool TiparireInregistrata::Tipareste(const LucrareTiparire &l) { return Inregistreaza(Directa, l, 0); }

bool TiparireInregistrata::TiparesteCuAlegere(const LucrareTiparire &l)
{
    // Answers are taken from the front, one per call. A refusal leaves no record in Lucrari.
    bool da = true;
    if (!RaspunsuriAlegere.empty()) {
        da = RaspunsuriAlegere.front();
        RaspunsuriAlegere.pop_front();
    }
    if (!da) return false;
    return Inregistreaza(CuAlegere, l, 0);
}

bool TiparireInregistrata::Previzualizeaza(const LucrareTiparire &l, int zoom)
{
    return Inregistreaza(Previzualizare, l, zoom);
}

// The arguments stay untouched even when the queued answer is true; the request is counted
// whatever the answer.
bool TiparireInregistrata::AlegePagina(QPageSize &, QPageLayout::Orientation &, QMarginsF &)
{
    ++CereriPagina;
    if (RaspunsuriPagina.empty()) return false;
    const bool r = RaspunsuriPagina.front();
    RaspunsuriPagina.pop_front();
    return r;
}
