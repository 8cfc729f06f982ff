#include "foundation/CotaTVA.h"

#include "foundation/BazaDate.h"

qint32 CitesteCotaTVA(const QVariant &tva) { return qint32(VarLong(tva)); }

QString SqlCotaTVA(const QString &expr)
{
    return QStringLiteral("COALESCE(CAST(NULLIF(TRIM(%1), '') AS INTEGER), 0)").arg(expr);
}

QString SqlCotaTVAEgala(const QString &expr, const QString &valoare)
{
    return QStringLiteral("(%1 = %2 OR (typeof(%1) <> 'integer' AND %3 = %2))").arg(expr, valoare, SqlCotaTVA(expr));
}
