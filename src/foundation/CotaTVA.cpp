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

QString SqlCotaTVA(const QString &expr)
{
    return QStringLiteral("COALESCE(CAST(NULLIF(TRIM(%1), '') AS INTEGER), 0)").arg(expr);
}

QString SqlCotaTVAEgala(const QString &expr, const QString &valoare)
{
    return QStringLiteral("(%1 = %2 OR (typeof(%1) <> 'integer' AND %3 = %2))").arg(expr, valoare, SqlCotaTVA(expr));
}
