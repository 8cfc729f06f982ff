/*
 * Builds an issue's text; zeroGol matters only without a second part, so 0/X keeps its zero.
 */
#include "receiving/TextNumar.h"

#include "foundation/BazaDate.h"

QString TextNumar(const QVariant &nr, const QVariant &nr2, bool zeroGol)
{
    const qint64 n = VarLong(nr);
    const QString doi = VarText(nr2);
    if (doi.isEmpty()) return (zeroGol && n == 0) ? QString() : QString::number(n);
    return QString::number(n) + QLatin1Char('/') + doi;
}
