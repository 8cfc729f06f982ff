#pragma once
// How readable a drawn row is, for tests: the contrast ratio of two colours (1 to 21,
// as the accessibility guidelines count it) and what a list draws for one of its rows.
#include <QColor>
#include <QMap>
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

// A row of a list as drawn: its background behind the text and the contrast of its
// text (the pixel farthest from that background) against it. The selection of a list
// with the focus is drawn as a gradient under a darker outline, each pixel line its own
// colour: the background is the commonest colour of the row's middle line, where the
// text sits, never a colour picked from near-equal counts by a hash's order.
struct RandDesenat {
    QColor Fundal;
    double ContrastText = 1;
};

// `Lista`: a view with topLevelItem(index) and visualItemRect(item), as ListView.
template <class Lista> RandDesenat RandulDesenat(Lista *lista, int index)
{
    const QImage poza = lista->viewport()->grab().toImage();
    const QRect rand = lista->visualItemRect(lista->topLevelItem(index)).intersected(poza.rect());
    QMap<QRgb, int> numar;
    const int mijloc = rand.center().y();
    for (int x = rand.left(); x <= rand.right(); ++x) ++numar[poza.pixel(x, mijloc)];
    RandDesenat r;
    int cel = 0;
    for (auto it = numar.cbegin(); it != numar.cend(); ++it)
        if (it.value() > cel) {
            cel = it.value();
            r.Fundal = QColor(it.key());
        }
    for (int x = rand.left(); x <= rand.right(); ++x)
        for (int y = rand.top(); y <= rand.bottom(); ++y)
            r.ContrastText = qMax(r.ContrastText, Contrast(QColor(poza.pixel(x, y)), r.Fundal));
    return r;
}
