#pragma once
// Printing a filled HTML document (the day's delivery note or invoice, a saved
// invoice) on the program's page printer (platform/Tiparire.h): the page as a
// QTextDocument, laid out on the chosen paper inside the chosen margins, one print job
// per copy, the copies one after the other.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

struct AsezarePagina {
    QPageSize Hartie = QPageSize(QPageSize::A4);
    QPageLayout::Orientation Orientare = QPageLayout::Portrait;
    QMarginsF MarginiMm{10, 10, 10, 10};
};

// `html` printed `copii` times (none for 0 or less); `fisier` is where the page was
// written (its pictures are found beside it). False at the first copy that fails:
// the copies after it are not printed.
bool TiparesteHtml(const QString &html, const QString &fisier, const QString &titlu, const AsezarePagina &pagina, int copii);
