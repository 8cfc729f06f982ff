/*
 * Runs a print job's drawing code on a paint device that keeps its text and ignores shapes and
 * pictures. TextePagina gives the job a QPainter on a DispozitivText, whose MotorText turns each
 * visible text item into a BucataText in sheet coordinates. InregistreazaTexte does this for every
 * page of each job recorded, and the LucrareDesenata queries then read what was stored without
 * drawing again.
 */
#include "support/TextDesenat.h"

#include <QPaintDevice>
#include <algorithm>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

namespace {

class MotorText final : public QPaintEngine {
public:
    MotorText() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<BucataText> Texte;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawLines(const QLineF *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawTextItem(const QPointF &p, const QTextItem &ti) override
    {
        const QString text = ti.text();
        if (text.trimmed().isEmpty()) return;
        QPainter *pt = painter();
        // Clip and point are both in logical coordinates, so this comes before the mapping. Only
        // the baseline's start is tested: a piece that starts inside the clip and runs past it is
        // kept at full width.
        if (pt->hasClipping() && !pt->clipBoundingRect().contains(p)) return;
        const QTransform t = pt->deviceTransform();
        // m11 is the horizontal scale: a width of 200 drawn at scale 0.5 is stored as 100. This
        // holds for text that is not rotated.
        Texte.push_back({text, t.map(p), ti.width() * t.m11()});
    }
    Type type() const override { return QPaintEngine::User; }
};

class DispozitivText final : public QPaintDevice {
public:
    explicit DispozitivText(QSize marime) : m_marime(marime) {}
    MotorText Motor;
    QPaintEngine *paintEngine() const override { return const_cast<MotorText *>(&Motor); }

protected:
    // At 96 dots per inch one device unit is 1/96 inch, so places need no conversion. A width of
    // 794 units reports 794 * 25.4 / 96, rounded to 210 mm.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_marime.width();
        case PdmHeight: return m_marime.height();
        case PdmWidthMM: return qRound(m_marime.width() * 25.4 / 96.0);
        case PdmHeightMM: return qRound(m_marime.height() * 25.4 / 96.0);
        case PdmNumColors: return 256 * 256 * 256;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_marime;
};

// The pieces' texts joined by blanks.
QString Unite(const std::vector<BucataText> &bucati)
{
    QStringList t;
    for (const BucataText &b : bucati) t << b.Text;
    return t.join(u' ');
}

} // namespace

std::vector<BucataText> TextePagina(const LucrareTiparire &l, int pagina)
{
    DispozitivText d(l.MarimeHartie().toSize());
    {
        QPainter p(&d);
        if (l.Deseneaza) l.Deseneaza(p, pagina);
    }
    return d.Motor.Texte;
}

QString TextPagina(const LucrareTiparire &l, int pagina) { return Unite(TextePagina(l, pagina)); }

QString LucrareDesenata::Text(int pagina) const
{
    return pagina >= 0 && size_t(pagina) < Pagini.size() ? Unite(Pagini[size_t(pagina)]) : QString();
}

bool LucrareDesenata::PeLatimeaHartiei(QString *afara) const
{
    // The right edge has half a unit of slack for rounding, the left edge none. The search stops
    // at the first piece outside.
    for (const auto &p : Pagini)
        for (const BucataText &b : p)
            if (b.Loc.x() < 0 || b.Loc.x() + b.Latime > Hartie.width() + 0.5) {
                if (afara) *afara = b.Text;
                return false;
            }
    return true;
}

void InregistreazaTexte(TiparireInregistrata &tip, std::vector<LucrareDesenata> &lucrari)
{
    // The lambda holds `lucrari` by reference, so the vector must outlive the recording.
    tip.LaLucrare = [&lucrari](const LucrareTiparire &l) {
        LucrareDesenata d;
        d.Hartie = l.MarimeHartie();
        for (int p = 0; p < l.NrPagini; ++p) d.Pagini.push_back(TextePagina(l, p));
        lucrari.push_back(std::move(d));
    };
}

double LatimeMaximaBucati(const LucrareDesenata &l, const QStringList &texte)
{
    double maxim = 0;
    for (const auto &pagina : l.Pagini)
        for (const BucataText &b : pagina) {
            const QString t = b.Text.trimmed();
            if (t.isEmpty()) continue;
            // The piece must lie within the name: "Popescu" counts for "Ion Popescu", but "Ion
            // Popescu SRL" does not.
            for (const QString &x : texte)
                if (x.contains(t)) {
                    maxim = std::max(maxim, b.Latime);
                    break;
                }
        }
    return maxim;
}
