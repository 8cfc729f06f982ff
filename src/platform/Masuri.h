#pragma once
// Screen measures. Layouts and column widths of the program are written in twips
// (1/1440 inch) and, for the multi-column combo boxes, in points (1/72 inch); the
// controls convert them here, always at 15 twips (0.75 point) per pixel.
#include <QWidget>
#include <QtGlobal>

constexpr int TwipsPePixel = 15;

inline int TwipsLaPixeli(int twips) { return qRound(double(twips) / TwipsPePixel); }
inline int PixeliLaTwips(int pixeli) { return pixeli * TwipsPePixel; }
// 20 twips to the point.
inline int PuncteLaPixeli(double puncte) { return qRound(puncte * 20.0 / TwipsPePixel); }

// Places `w` at a rectangle given in twips (left, top, width, height).
inline void PlaseazaTwips(QWidget *w, int stanga, int sus, int latime, int inaltime)
{
    w->setGeometry(TwipsLaPixeli(stanga), TwipsLaPixeli(sus), TwipsLaPixeli(latime), TwipsLaPixeli(inaltime));
}
