#pragma once
// A VAT rate as every document and every stored total reads it: a whole percent, an
// empty rate (Null, or blank text an older database can hold) 0. The receipt lines
// (DetaliiPublicatie.TVA), the delivery lines (PunctPublicatie.TVA) and the
// publications' rates are all read through this one rule, in C++ or in SQL: the day's
// invoice and its rate list, the saved invoice and its stored sums, the text notes and
// the goods-received note give one line one rate.
#include <QString>
#include <QVariant>

qint32 CitesteCotaTVA(const QVariant &tva);
// The same rule in SQL for the expression `expr`.
QString SqlCotaTVA(const QString &expr);
// `expr` read by that rule equals `valoare`, a whole number: the same answer as
// SqlCotaTVA(expr) = valoare, but a stored whole number (every line this program
// writes) is compared as it is, and only anything else is read through the rule.
QString SqlCotaTVAEgala(const QString &expr, const QString &valoare);
