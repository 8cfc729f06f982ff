#pragma once
// What a printed page shows as text: every piece of text a print job's page draws,
// with where it stands on the sheet (in 1/96 inch from the paper's corner). Drawn on a
// recording device, not in pictures: a test reads the words and their places.
#include "platform/Tiparire.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

struct BucataText {
    QString Text;
    QPointF Loc;   // the text's baseline start on the sheet
    double Latime = 0;  // its width on the sheet
};

// The texts of page `pagina` (from 0) of `l`, in the order drawn; text the page clips
// away is left out.
std::vector<BucataText> TextePagina(const LucrareTiparire &l, int pagina);
// The page's texts joined by blanks (a word split over two pieces reads whole when
// the pieces touch).
QString TextPagina(const LucrareTiparire &l, int pagina);

// The sheets of one print job as drawn: the paper (1/96 inch) and each sheet's texts.
struct LucrareDesenata {
    QSizeF Hartie;
    std::vector<std::vector<BucataText>> Pagini;
    QString Text(int pagina) const;
    // Every text of every sheet stands on the paper's width.
    bool PeLatimeaHartiei(QString *afara = nullptr) const;
};
// From now on, every job `tip` records is also drawn into `lucrari`.
void InregistreazaTexte(TiparireInregistrata &tip, std::vector<LucrareDesenata> &lucrari);

// The widest piece of a printed job that is part of one of `texte` (a name drawn on a
// line of its own or with others): what a column must hold on paper for them to show
// whole. 0 when none is drawn.
double LatimeMaximaBucati(const LucrareDesenata &l, const QStringList &texte);
