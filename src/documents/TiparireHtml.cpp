#include "documents/TiparireHtml.h"

#include "platform/Tiparire.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <memory>

AsezareHtml AseazaHtml(QTextDocument &doc, const QSizeF &zona)
{
    AsezareHtml a;
    // The height of the page laid out at a width, in one run (no sheets).
    const auto inaltime = [&doc](double latime) {
        doc.setPageSize(QSizeF(latime, -1));
        doc.setTextWidth(latime);
        return doc.size().height();
    };
    const auto incape = [&](double scara) {
        const double latime = zona.width() / scara;
        // The ideal width comes in whole units: a unit over is no overflow.
        return inaltime(latime) * scara <= zona.height() && doc.idealWidth() <= latime + 1.5;
    };
    if (!incape(1.0)) {
        // A first guess from the height at full size: the page is no taller when laid
        // out wider, so this scale is at most the largest one that fits.
        const double ghici = std::clamp(std::min(zona.height() / std::max(1.0, inaltime(zona.width())),
                                                 zona.width() / std::max(1.0, doc.idealWidth())),
                                        ScaraMinimaHtml, 1.0);
        const bool ghicitInc = incape(ghici);
        if (ghicitInc || incape(ScaraMinimaHtml)) {
            // The largest type that still brings the page onto one sheet.
            double jos = ghicitInc ? ghici : ScaraMinimaHtml, sus = 1.0;
            for (int i = 0; i < 7; ++i) {
                const double m = (jos + sus) / 2;
                (incape(m) ? jos : sus) = m;
            }
            a.Scara = jos;
        } else {
            // Too long for one sheet even in the smallest type: it goes on over sheets at
            // the width that shows every column, the captions heading each sheet.
            inaltime(zona.width());
            a.Scara = std::clamp(zona.width() / std::max(1.0, doc.idealWidth()), ScaraMinimaHtml, 1.0);
        }
    }
    a.Zona = QSizeF(zona.width() / a.Scara, zona.height() / a.Scara);
    doc.setTextWidth(-1);
    doc.setPageSize(a.Zona);
    a.NrPagini = std::max(1, doc.pageCount());
    return a;
}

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
    const AsezareHtml a = AseazaHtml(*doc, zona);
    l.NrPagini = a.NrPagini;
    l.Deseneaza = [doc, m, a](QPainter &p, int nr) {
        p.save();
        p.translate(m.left(), m.top());
        p.scale(a.Scara, a.Scara);
        p.translate(0, -nr * a.Zona.height());
        const QRectF r(0, nr * a.Zona.height(), a.Zona.width(), a.Zona.height());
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
