#include "foundation/ValoareStocata.h"

#include <QAnyStringView>
#include <cmath>
#include <sqlite3.h>

// A value as the comparison sees it: its kind as stored and its value, a text seen
// where it lies.
struct VedereStocata {
    RandCitit::Fel Fel = RandCitit::Fel::Null;
    qint64 Intreg = 0;
    double Real = 0;
    QAnyStringView Text;
    bool Utf8 = false;  // a text seen where it is stored (UTF-8); the program's own are UTF-16

    static sqlite3_stmt *Instructiune(const RandCitit &r) { return r.m_st; }
    // A stored text, seen in place.
    static VedereStocata TextStocat(sqlite3_stmt *st, int i)
    {
        VedereStocata c;
        c.Fel = RandCitit::Fel::Text;
        c.Text = QUtf8StringView(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
        c.Utf8 = true;
        return c;
    }

    // Column `i` of a row read; its text seen in place (UTF-8), only when it is one.
    static VedereStocata Din(const RandCitit &r, int i)
    {
        using F = RandCitit::Fel;
        VedereStocata c;
        sqlite3_stmt *st = r.m_st;
        switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            c.Fel = F::Intreg;
            c.Intreg = sqlite3_column_int64(st, i);
            break;
        case SQLITE_FLOAT:
            c.Fel = F::Real;
            c.Real = sqlite3_column_double(st, i);
            break;
        case SQLITE_TEXT: c = TextStocat(st, i); break;
        case SQLITE_BLOB: c.Fel = F::Octeti; break;
        default: break;
        }
        return c;
    }

    static VedereStocata Din(const ValoareStocata &s)
    {
        using F = RandCitit::Fel;
        VedereStocata c;
        c.Fel = s.m_fel;
        if (c.Fel == F::Intreg) c.Intreg = s.m_intreg;
        else if (c.Fel == F::Real) c.Real = s.m_real;
        else if (c.Fel == F::Text) c.Text = QStringView(s.m_text);
        return c;
    }
};

namespace {

using Vedere = VedereStocata;

// Two texts, the same characters. A stored text against the program's is compared unit
// by unit while the stored one is ASCII (a date, an issue's text part, most names): its
// UTF-8 bytes are then its characters. A text beyond ASCII, or of another length, is
// compared whole.
bool TexteEgale(const Vedere &a, const Vedere &b)
{
    if (a.Utf8 != b.Utf8 && a.Text.size() == b.Text.size()) {
        const Vedere &stocat = a.Utf8 ? a : b, &program = a.Utf8 ? b : a;
        const auto *u = static_cast<const unsigned char *>(stocat.Text.data());
        const auto *q = static_cast<const char16_t *>(program.Text.data());
        const qsizetype n = stocat.Text.size();
        qsizetype i = 0;
        for (; i < n && u[i] < 0x80; ++i)
            if (q[i] != u[i]) return false;  // the same up to here, then another character
        if (i == n) return true;
    }
    return QAnyStringView::equal(a.Text, b.Text);
}

bool Acelasi(const Vedere &a, const Vedere &b)
{
    using F = RandCitit::Fel;
    if (a.Fel == F::Null || b.Fel == F::Null) return a.Fel == b.Fel;
    if (a.Fel == F::Octeti || b.Fel == F::Octeti) return false;
    if (a.Fel == F::Text || b.Fel == F::Text) return a.Fel == b.Fel && TexteEgale(a, b);
    if (a.Fel == F::Intreg && b.Fel == F::Intreg) return a.Intreg == b.Intreg;
    const double x = a.Fel == F::Intreg ? double(a.Intreg) : a.Real;
    const double y = b.Fel == F::Intreg ? double(b.Intreg) : b.Real;
    return x == y;
}

// A QVariant as it is bound; `text` holds the text the view sees.
Vedere DinVariant(const QVariant &v, QString &text)
{
    using F = RandCitit::Fel;
    Vedere c;
    const QVariant b = ValoareDeLegat(v);
    if (!b.isValid() || b.isNull()) return c;
    switch (b.metaType().id()) {
    case QMetaType::QString:
        c.Fel = F::Text;
        text = b.toString();
        c.Text = QStringView(text);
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

Vedere Intreg(qint64 v)
{
    Vedere c;
    c.Fel = RandCitit::Fel::Intreg;
    c.Intreg = v;
    return c;
}

Vedere Real(double v)
{
    Vedere c;
    c.Fel = RandCitit::Fel::Real;
    c.Real = v;
    return c;
}

Vedere Text(const QString &v)
{
    Vedere c;
    if (!v.isNull()) {
        c.Fel = RandCitit::Fel::Text;
        c.Text = QStringView(v);
    }
    return c;
}

} // namespace

bool AcelasiStocat(const QVariant &stocat, const QVariant &scris)
{
    QString a, b;
    return Acelasi(DinVariant(stocat, a), DinVariant(scris, b));
}

// On a row read the rule is taken straight from the column's kind, reading only what
// the comparison needs (a save compares every column of every line it may write).
bool TineNull(const RandCitit &r, int i) { return r.IsNull(i); }
bool TineIntreg(const RandCitit &r, int i, qint64 v)
{
    sqlite3_stmt *st = Vedere::Instructiune(r);
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(st, i) == v;
    case SQLITE_FLOAT: return sqlite3_column_double(st, i) == double(v);
    default: return false;
    }
}
bool TineReal(const RandCitit &r, int i, double v)
{
    sqlite3_stmt *st = Vedere::Instructiune(r);
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return double(sqlite3_column_int64(st, i)) == v;
    case SQLITE_FLOAT: return sqlite3_column_double(st, i) == v;
    default: return false;
    }
}
bool TineText(const RandCitit &r, int i, const QString &v)
{
    if (v.isNull()) return r.IsNull(i);
    sqlite3_stmt *st = Vedere::Instructiune(r);
    if (sqlite3_column_type(st, i) != SQLITE_TEXT) return false;
    return TexteEgale(Vedere::TextStocat(st, i), Text(v));
}

ValoareStocata ValoareStocata::Citita(const RandCitit &r, int i)
{
    // Seen in place first, kept as its own: only a text is copied.
    const Vedere c = Vedere::Din(r, i);
    ValoareStocata s;
    s.m_fel = c.Fel;
    if (c.Fel == RandCitit::Fel::Intreg) s.m_intreg = c.Intreg;
    else if (c.Fel == RandCitit::Fel::Real) s.m_real = c.Real;
    else if (c.Fel == RandCitit::Fel::Text) s.m_text = c.Text.toString();
    return s;
}

qint64 ValoareStocata::Long() const
{
    switch (m_fel) {
    case RandCitit::Fel::Intreg: return m_intreg;
    case RandCitit::Fel::Real: return qint64(std::nearbyint(m_real));
    case RandCitit::Fel::Text: return VarLong(m_text);
    default: return 0;
    }
}

ValoareStocata ValoareStocata::Intreg(qint64 v)
{
    ValoareStocata s;
    s.m_fel = RandCitit::Fel::Intreg;
    s.m_intreg = v;
    return s;
}

ValoareStocata ValoareStocata::Real(double v)
{
    ValoareStocata s;
    s.m_fel = RandCitit::Fel::Real;
    s.m_real = v;
    return s;
}

ValoareStocata ValoareStocata::Text(const QString &v)
{
    ValoareStocata s;
    if (!v.isNull()) {
        s.m_fel = RandCitit::Fel::Text;
        s.m_text = v;
    }
    return s;
}

bool TineNull(const ValoareStocata &s) { return s.IsNull(); }
bool TineIntreg(const ValoareStocata &s, qint64 v) { return Acelasi(Vedere::Din(s), Intreg(v)); }
bool TineReal(const ValoareStocata &s, double v) { return Acelasi(Vedere::Din(s), Real(v)); }
bool TineText(const ValoareStocata &s, const QString &v) { return Acelasi(Vedere::Din(s), Text(v)); }
