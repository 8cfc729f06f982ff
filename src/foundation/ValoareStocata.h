#pragma once
// The one comparison of a stored value with the value a write would store, for every
// save that writes only what differs (a line compared with its stored row) and for a
// recordset's search by value (`Recordset::FindFirst`).
//
// The rule: Null matches only Null, a text only the same text, a number only a number
// of the same value (whole and real alike), a blob nothing; a text never matches a
// number. The value to write is taken as it is bound (ValoareDeLegat: a date as ISO
// text, a flag as 0/1, an amount as a number). A needless write is harmless, a missed
// one is not.
#include "foundation/BazaDate.h"

#include <QString>
#include <QVariant>

bool AcelasiStocat(const QVariant &stocat, const QVariant &scris);

// The same on column `i` of a row read (`BazaDate::Parcurge`), without a QVariant: does
// it already hold the value? A null QString is Null, as it binds.
bool TineNull(const RandCitit &r, int i);
bool TineIntreg(const RandCitit &r, int i, qint64 v);
bool TineReal(const RandCitit &r, int i, double v);
bool TineText(const RandCitit &r, int i, const QString &v);

// A stored value kept from a row read, by its kind as stored, for a save that learns
// what it would write only after its pass over the rows (or writes the row itself and
// keeps what it wrote): compared later by the same rule, through the same Tine...
// functions. Small: a number without a text, a text shared with the string it came from.
class ValoareStocata {
public:
    ValoareStocata() = default;  // Null
    static ValoareStocata Citita(const RandCitit &r, int i);
    // A value as a save binds it (a null QString is Null).
    static ValoareStocata Intreg(qint64 v);
    static ValoareStocata Real(double v);
    static ValoareStocata Text(const QString &v);

    RandCitit::Fel Fel() const { return m_fel; }
    bool IsNull() const { return m_fel == RandCitit::Fel::Null; }
    // The value as a whole number, converted as RandCitit::Long converts the column (a
    // real rounded, a text read as a number, Null 0); the text held (null for any other kind).
    qint64 Long() const;
    const QString &TextTinut() const { return m_text; }

private:
    friend struct VedereStocata;
    RandCitit::Fel m_fel = RandCitit::Fel::Null;
    union {
        qint64 m_intreg = 0;
        double m_real;
    };
    QString m_text;
};

bool TineNull(const ValoareStocata &s);
bool TineIntreg(const ValoareStocata &s, qint64 v);
bool TineReal(const ValoareStocata &s, double v);
bool TineText(const ValoareStocata &s, const QString &v);
