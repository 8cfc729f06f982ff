#pragma once
// A VAT rate as every document and every stored total reads it: a whole percent, an
// empty rate (Null, or blank text an older database can hold) 0. The receipt lines
// (DetaliiPublicatie.TVA), the delivery lines (PunctPublicatie.TVA) and the
// publications' rates are all read through this one rule, in C++ or in SQL: the day's
// invoice and its rate list, the saved invoice and its stored sums, the text notes and
// the goods-received note give one line one rate.
//
// A rate is a 16-bit whole number: a stored rate past that range (4294967315, 1e30, an
// infinite real) is never wrapped or cut into one (4294967315 is not 19): reading it
// throws DbEroare ErrBd::Depasire, as an amount past the largest does, and the window
// shows it and stops. SQL reads it whole (SqlCotaTVA), so a comparison in SQL never
// takes it for another rate either.
#include <QString>
#include <QVariant>

constexpr qint32 CotaTVAMinima = -32768;
constexpr qint32 CotaTVAMaxima = 32767;

qint32 CitesteCotaTVA(const QVariant &tva);
// The same for a rate already read as a whole number: refused past the range, as above.
qint32 CotaTVAIntreaga(qint64 tva);
// The same rule in SQL for the expression `expr` (a column: it is read more than once),
// giving what CitesteCotaTVA gives, and past the range a number past it.
QString SqlCotaTVA(const QString &expr);
// `expr` read by that rule equals `valoare`, a whole number: the same answer as
// SqlCotaTVA(expr) = valoare, but a stored whole number (every line this program
// writes) is compared as it is, and only anything else is read through the rule.
QString SqlCotaTVAEgala(const QString &expr, const QString &valoare);
