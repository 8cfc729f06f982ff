#include "foundation/ValoareStocata.h"

namespace {

// A value as the comparison sees it: its kind as stored and its value.
struct ValoareComparata {
    RandCitit::Fel Fel = RandCitit::Fel::Null;
    qint64 Intreg = 0;
    double Real = 0;
    QString Text;
};

bool Acelasi(const ValoareComparata &a, const ValoareComparata &b)
{
    using F = RandCitit::Fel;
    if (a.Fel == F::Null || b.Fel == F::Null) return a.Fel == b.Fel;
    if (a.Fel == F::Octeti || b.Fel == F::Octeti) return false;
    if (a.Fel == F::Text || b.Fel == F::Text) return a.Fel == b.Fel && a.Text == b.Text;
    if (a.Fel == F::Intreg && b.Fel == F::Intreg) return a.Intreg == b.Intreg;
    const double x = a.Fel == F::Intreg ? double(a.Intreg) : a.Real;
    const double y = b.Fel == F::Intreg ? double(b.Intreg) : b.Real;
    return x == y;
}

// A QVariant as it is bound.
ValoareComparata DinVariant(const QVariant &v)
{
    using F = RandCitit::Fel;
    ValoareComparata c;
    const QVariant b = ValoareDeLegat(v);
    if (!b.isValid() || b.isNull()) return c;
    switch (b.metaType().id()) {
    case QMetaType::QString:
        c.Fel = F::Text;
        c.Text = b.toString();
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        c.Fel = F::Intreg;
        c.Intreg = b.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        c.Fel = F::Real;
        c.Real = b.toDouble();
        break;
    default: c.Fel = F::Octeti; break;
    }
    return c;
}

// Column `i` of a row read; its text only when it is one.
ValoareComparata DinColoana(const RandCitit &r, int i)
{
    using F = RandCitit::Fel;
    ValoareComparata c;
    c.Fel = r.Tip(i);
    switch (c.Fel) {
    case F::Intreg: c.Intreg = r.Long(i); break;
    case F::Real: c.Real = r.Double(i); break;
    case F::Text: c.Text = r.Text(i); break;
    default: break;
    }
    return c;
}

} // namespace

bool AcelasiStocat(const QVariant &stocat, const QVariant &scris) { return Acelasi(DinVariant(stocat), DinVariant(scris)); }

bool TineNull(const RandCitit &r, int i) { return r.IsNull(i); }

bool TineIntreg(const RandCitit &r, int i, qint64 v)
{
    ValoareComparata c;
    c.Fel = RandCitit::Fel::Intreg;
    c.Intreg = v;
    return Acelasi(DinColoana(r, i), c);
}

bool TineReal(const RandCitit &r, int i, double v)
{
    ValoareComparata c;
    c.Fel = RandCitit::Fel::Real;
    c.Real = v;
    return Acelasi(DinColoana(r, i), c);
}

bool TineText(const RandCitit &r, int i, const QString &v)
{
    ValoareComparata c;
    if (!v.isNull()) {
        c.Fel = RandCitit::Fel::Text;
        c.Text = v;
    }
    return Acelasi(DinColoana(r, i), c);
}
