/*
 * Words the warning for a returned quantity above its limit.
 */
#include "returns/EditareRetur.h"

namespace EditareRetur {

QString MesajCantitateDepasita(const QString &publicatie, const QString &numar, qint64 intrate, qint64 limita)
{
    QString m = QStringLiteral("ATENTIE: Cantitate depasita\nPentru publicatia ") + publicatie + QStringLiteral(" nr. ") + numar +
                QStringLiteral(" au intrat in Baza de Date ") + QString::number(intrate) + QStringLiteral(" buc.");
    // With 50 received and a limit of 30, the second line names 30; at a limit of 50 the first
    // line already says it.
    if (limita < intrate)
        m += QStringLiteral("\nSe mai pot returna ") + QString::number(limita) + QStringLiteral(" buc.");
    return m;
}

} // namespace EditareRetur
