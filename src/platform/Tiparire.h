#pragma once
// Printing: the one way the program sends drawn pages to a printer, shows a print
// preview, asks for a printer or for a page setup, and learns which printers exist.
//
// A print job (LucrareTiparire) is a number of pages and a routine that draws one
// page. The routine draws in units of 1/96 inch with the origin at the paper's
// top-left corner and keeps its own margins, whatever the printer's resolution; the
// printing code scales for the device.
//
// The desktop implementation uses Qt Print Support: the program's printer (the
// system's default printer unless the program chose another one), the printer dialog,
// the preview dialog and the page setup dialog. Tests install TiparireInregistrata,
// which records every job, draws its pages into pictures (and a PDF file when asked)
// and never touches a printer or opens a dialog.
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

struct LucrareTiparire {
    QString Titlu;  // the job's name in the print queue
    QPageSize Hartie = QPageSize(QPageSize::A4);
    QPageLayout::Orientation Orientare = QPageLayout::Portrait;
    int NrPagini = 0;
    QList<int> Pagini;  // the pages to print, from 0; empty = all
    std::function<void(QPainter &, int pagina)> Deseneaza;

    // The pages that are printed: Pagini without the ones beyond NrPagini, or all.
    QList<int> PaginiDeTiparit() const;
    // The paper in 1/96 inch, as the orientation turns it.
    QSizeF MarimeHartie() const;
};

// Paper codes the program has always used: 9 A4, 8 A3, 11 A5, 1 Letter, 5 Legal;
// any other code is A4.
QPageSize HartieDinCod(int cod);

// Draws the job's pages onto a paged device (a printer or a PDF writer), starting a
// new page between them. The device must be set so that its origin is the paper's
// corner (full page, no margins). False when nothing could be drawn.
bool DeseneazaLucrarea(QPagedPaintDevice &dispozitiv, const LucrareTiparire &l);
// The job as a PDF file.
bool ScriePdf(const LucrareTiparire &l, const QString &cale);
// One page as a picture at 96 dots per inch on white.
QImage DeseneazaPagina(const LucrareTiparire &l, int pagina);

class Tiparire {
public:
    virtual ~Tiparire() = default;
    // Prints on the program's printer without asking anything.
    virtual bool Tipareste(const LucrareTiparire &l) = 0;
    // Asks for the printer (and the pages) first; false when the user cancels.
    virtual bool TiparesteCuAlegere(const LucrareTiparire &l) = 0;
    // Shows the pages in a preview window at `zoom` percent; the user may print from it.
    virtual bool Previzualizeaza(const LucrareTiparire &l, int zoom) = 0;
    // The page setup dialog: paper, orientation and margins in millimetres; false
    // when cancelled (the values are then unchanged).
    virtual bool AlegePagina(QPageSize &hartie, QPageLayout::Orientation &orientare, QMarginsF &marginiMm) = 0;
    virtual QStringList Imprimante() = 0;
    // The printer the program prints on: the one it chose, else the system's default.
    virtual QString ImprimantaImplicita() = 0;
    // Makes a printer the program's printer for the rest of the run (empty = back to
    // the system's default).
    virtual void SetImprimantaImplicita(const QString &nume) = 0;
};

// The printing in force: the desktop's unless a test installed its own.
Tiparire &Tiparitor();
// Installs `t` (not owned) or, with nullptr, the desktop's printing again.
void SetTiparitor(Tiparire *t);

// Printing for tests: records every job and draws its pages, never prints.
class TiparireInregistrata : public Tiparire {
public:
    enum Fel { Directa, CuAlegere, Previzualizare };
    struct Lucrare {
        Fel Mod = Directa;
        QString Titlu;
        int NrPagini = 0;
        QList<int> Pagini;          // the pages printed (from 0)
        QPageSize Hartie;
        QPageLayout::Orientation Orientare = QPageLayout::Portrait;
        int Zoom = 0;               // preview only
        QString FisierPdf;          // when DosarPdf was set
        std::vector<QImage> Imagini; // the printed pages, when DeseneazaImagini
    };

    TiparireInregistrata();          // installs itself
    ~TiparireInregistrata() override; // and gives the desktop's printing back

    std::vector<Lucrare> Lucrari;
    QString DosarPdf;                // when set, each job is also written as lucrareN.pdf here
    bool DeseneazaImagini = true;
    // Called with every job as it is recorded (a test reads what its pages draw).
    std::function<void(const LucrareTiparire &)> LaLucrare;
    std::deque<bool> RaspunsuriAlegere;   // printer dialog answers (default: print)
    std::deque<bool> RaspunsuriPagina;    // page setup answers (default: cancel)
    int CereriPagina = 0;
    QStringList ListaImprimante{QStringLiteral("Imprimanta test")};
    QString Aleasa;

    bool Tipareste(const LucrareTiparire &l) override;
    bool TiparesteCuAlegere(const LucrareTiparire &l) override;
    bool Previzualizeaza(const LucrareTiparire &l, int zoom) override;
    bool AlegePagina(QPageSize &hartie, QPageLayout::Orientation &orientare, QMarginsF &marginiMm) override;
    QStringList Imprimante() override { return ListaImprimante; }
    QString ImprimantaImplicita() override { return Aleasa.isEmpty() ? ListaImprimante.value(0) : Aleasa; }
    void SetImprimantaImplicita(const QString &nume) override { Aleasa = nume; }

private:
    bool Inregistreaza(Fel mod, const LucrareTiparire &l, int zoom);
};
