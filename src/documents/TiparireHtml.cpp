#include "documents/TiparireHtml.h"

#include "platform/Tiparire.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <memory>

bool TiparesteHtml(const QString &html, const QString &fisier, const QString &titlu, const AsezarePagina &pagina, int copii)
{
    if (copii <= 0) return true;
    auto doc = std::make_shared<QTextDocument>();
    doc->setBaseUrl(QUrl::fromLocalFile(fisier));
    doc->setHtml(html);
    LucrareTiparire l;
    l.Titlu = titlu;
    l.Hartie = pagina.Hartie;
    l.Orientare = pagina.Orientare;
    const QSizeF hartie = l.MarimeHartie();
    const double mm = 96.0 / 25.4;
    const QMarginsF m(pagina.MarginiMm.left() * mm, pagina.MarginiMm.top() * mm, pagina.MarginiMm.right() * mm,
                      pagina.MarginiMm.bottom() * mm);
    const QSizeF zona(std::max(50.0, hartie.width() - m.left() - m.right()), std::max(50.0, hartie.height() - m.top() - m.bottom()));
    doc->setPageSize(zona);
    l.NrPagini = std::max(1, doc->pageCount());
    l.Deseneaza = [doc, m, zona](QPainter &p, int nr) {
        p.save();
        p.translate(m.left(), m.top() - nr * zona.height());
        const QRectF r(0, nr * zona.height(), zona.width(), zona.height());
        p.setClipRect(r);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = r;
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
    };
    for (int i = 1; i <= copii; ++i)
        if (!Tiparitor().Tipareste(l)) return false;
    return true;
}
