/*
 * Reads a VAT rate as a whole number in C++ or SQL, empty text being 0 there.
 */
#include "receiving/CotaTVA.h"

#include "foundation/BazaDate.h"

qint32 CitesteCotaTVA(const QVariant &tva) { return qint32(VarLong(tva)); }

QString SqlCotaTVA(const QString &expr)
{
    return QStringLiteral("COALESCE(CAST(NULLIF(TRIM(%1), '') AS INTEGER), 0)").arg(expr);
}
