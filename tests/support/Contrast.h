#pragma once
// How readable a drawn row is, for tests: the contrast ratio of two colours (1 to 21,
// as the accessibility guidelines count it) and what a list draws for one of its rows.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <cmath>

inline double LuminantaRelativa(const QColor &c)
{
    auto canal = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
}

inline double Contrast(const QColor &a, const QColor &b)
{
    const double la = LuminantaRelativa(a), lb = LuminantaRelativa(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A row of a list as drawn: its background (the colour most of its pixels have) and
// the contrast of its text (the pixel farthest from the background) against it.
struct RandDesenat {
    QColor Fundal;
    double ContrastText = 1;
};

// `Lista`: a view with topLevelItem(index) and visualItemRect(item), as ListView.
template <class Lista> RandDesenat RandulDesenat(Lista *lista, int index)
{
    const QImage poza = lista->viewport()->grab().toImage();
    const QRect rand = lista->visualItemRect(lista->topLevelItem(index)).intersected(poza.rect());
    QHash<QRgb, int> numar;
    for (int x = rand.left(); x <= rand.right(); ++x)
        for (int y = rand.top(); y <= rand.bottom(); ++y) ++numar[poza.pixel(x, y)];
    RandDesenat r;
    int cel = 0;
    for (auto it = numar.cbegin(); it != numar.cend(); ++it)
        if (it.value() > cel) {
            cel = it.value();
            r.Fundal = QColor(it.key());
        }
    for (auto it = numar.cbegin(); it != numar.cend(); ++it) r.ContrastText = qMax(r.ContrastText, Contrast(QColor(it.key()), r.Fundal));
    return r;
}
