#include "foundation/CotaTVA.h"

#include "foundation/BazaDate.h"

#include <cmath>

namespace {

[[noreturn]] void CotaTVAInafara(const QString &valoare)
{
    throw DbEroare(ErrBd::Depasire,
                   QStringLiteral("Depasire: cota TVA stocata (%1) iese din cotele pe care le tine programul (%2 ... %3).")
                       .arg(valoare)
                       .arg(CotaTVAMinima)
                       .arg(CotaTVAMaxima),
                   QStringLiteral("Cota TVA"));
}

// A real as a whole percent, half to even as every whole number is read; refused past
// the range (and when not a number at all: an infinite real).
qint32 CotaDinReal(double v, const QString &text)
{
    const double r = std::nearbyint(v);
    if (!(r >= CotaTVAMinima && r <= CotaTVAMaxima)) CotaTVAInafara(text);
    return qint32(r);
}

} // namespace

qint32 CotaTVAIntreaga(qint64 tva)
{
    if (tva < CotaTVAMinima || tva > CotaTVAMaxima) CotaTVAInafara(QString::number(tva));
    return qint32(tva);
}

qint32 CitesteCotaTVA(const QVariant &tva)
{
    if (tva.isNull() || !tva.isValid()) return 0;
    switch (tva.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return CotaDinReal(tva.toDouble(), QString::number(tva.toDouble(), 'g', 17));
    case QMetaType::ULongLong: {
        const qulonglong v = tva.toULongLong();
        if (v > qulonglong(CotaTVAMaxima)) CotaTVAInafara(QString::number(v));
        return qint32(v);
    }
    case QMetaType::QString: {
        // As VarLong reads a text: a whole number as written, else its value as a real,
        // else 0 (a blank rate).
        const QString t = tva.toString().trimmed();
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (ok) return CotaTVAIntreaga(n);
        return CotaDinReal(t.toDouble(), t);
    }
    default:
        // Whole numbers (and an amount, by its whole part as VarLong reads it) as they are.
        return CotaTVAIntreaga(VarLong(tva));
    }
}

namespace {

// A real `v` (an SQL expression) as a whole number, half to even as CotaDinReal reads
// it: the engine's round() takes a half away from zero, so a half whose whole part is
// even steps back to it. Past the range it stays past it (the cast keeps the largest).
QString SqlIntregPar(const QString &v)
{
    return QStringLiteral("(CAST(round(%1) AS INTEGER) - CASE WHEN abs(%1 - CAST(%1 AS INTEGER)) = 0.5 AND "
                          "CAST(%1 AS INTEGER) % 2 = 0 THEN CASE WHEN %1 < 0 THEN -1 ELSE 1 END ELSE 0 END)")
        .replace(QStringLiteral("%1"), v);
}

} // namespace

QString SqlCotaTVA(const QString &expr)
{
    // A stored whole number as it is (every line this program writes); a real, or a
    // text read as a number, as CitesteCotaTVA reads it; Null or a blank text 0.
    return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN %1 WHEN 'null' THEN 0 WHEN 'real' THEN %2 ELSE %3 END)")
        .arg(expr, SqlIntregPar(expr), SqlIntregPar(QStringLiteral("CAST(TRIM(%1) AS REAL)").arg(expr)));
}

QString SqlCotaTVAEgala(const QString &expr, const QString &valoare)
{
    return QStringLiteral("(%1 = %2 OR (typeof(%1) <> 'integer' AND %3 = %2))").arg(expr, valoare, SqlCotaTVA(expr));
}
