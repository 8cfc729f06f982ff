#include "returns/EditareRetur.h"

#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "returns/CopiiRetur.h"

namespace EditareRetur {

QString MesajCantitateDepasita(const QString &publicatie, const QString &numar, qint64 intrate, qint64 limita)
{
    QString m = QStringLiteral("ATENTIE: Cantitate depasita\nPentru publicatia ") + publicatie + QStringLiteral(" nr. ") + numar +
                QStringLiteral(" au intrat in Baza de Date ") + QString::number(intrate) + QStringLiteral(" buc.");
    if (limita < intrate)
        m += QStringLiteral("\nSe mai pot returna ") + QString::number(limita) + QStringLiteral(" buc.");
    return m;
}

bool LimitaCantitate(Grid &g, int rand)
{
    if (g.ValoareIntreaga(rand, 1) == 0) return false;
    const int retur = g.ValoareIntreaga(rand, ColoanaRetur);
    // What of the line already went back to a supplier: the least it may hold.
    bool cuMinim = false;
    const int minim = g.Tag(rand, ColoanaRetur).trimmed().toInt(&cuMinim);
    if (cuMinim && minim > 0 && retur < minim) {
        MsgBox(CopiiRetur::MesajSubTrimis(g.Text(rand, 3), g.Text(rand, 4), minim), Mesaj::OK | Mesaj::Critical);
        g.SetText(rand, ColoanaRetur, QString::number(minim));
        return true;
    }
    if (retur == 0) return false;
    const int intrate = g.ValoareIntreaga(rand, ColoanaIntrate);
    int limita = intrate;
    bool cuLimita = false;
    const int dinTag = g.Tag(rand, ColoanaIntrate).trimmed().toInt(&cuLimita);
    if (cuLimita) limita = qMin(limita, qMax(0, dinTag));
    if (limita >= retur) return false;
    MsgBox(MesajCantitateDepasita(g.Text(rand, 3), g.Text(rand, 4), intrate, limita), Mesaj::OK | Mesaj::Critical);
    g.SetText(rand, ColoanaRetur, QString::number(limita));
    return true;
}

} // namespace EditareRetur
