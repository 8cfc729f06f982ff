#pragma once
// Printing a filled HTML document (the day's delivery note or invoice, a saved
// invoice) on the program's page printer (platform/Tiparire.h): the page as a
// QTextDocument, laid out on the chosen paper inside the chosen margins, one print job
// per copy, the copies one after the other.
//
// A page of a document prints on one sheet: when it is longer (or wider) than the
// printable area, it is printed in a smaller type, as a browser shrinks a page to fit,
// down to ScaraMinimaHtml of its size. A page longer than that goes on over several
// sheets, its table's column captions (a <thead>) heading each of them.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

class QTextDocument;

inline constexpr double ScaraMinimaHtml = 0.7;

// How a laid-out page falls on the sheets: the scale of its type, the printable area in
// the page's own units (the area divided by the scale) and the sheets.
struct AsezareHtml {
    double Scara = 1.0;
    QSizeF Zona;
    int NrPagini = 1;
};
// Lays `doc` out for a printable area `zona` (1/96 inch) as TiparesteHtml prints it.
AsezareHtml AseazaHtml(QTextDocument &doc, const QSizeF &zona);

struct AsezarePagina {
    QPageSize Hartie = QPageSize(QPageSize::A4);
    QPageLayout::Orientation Orientare = QPageLayout::Portrait;
    QMarginsF MarginiMm{10, 10, 10, 10};
};

// `html` printed `copii` times (none for 0 or less); `fisier` is where the page was
// written (its pictures are found beside it). False at the first copy that fails:
// the copies after it are not printed.
bool TiparesteHtml(const QString &html, const QString &fisier, const QString &titlu, const AsezarePagina &pagina, int copii);
