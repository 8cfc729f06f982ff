#pragma once
// Key filters of the dialogs' boxes: identity boxes of the people dialogs (sellers,
// drivers) and amount boxes.
#include <QLineEdit>
#include <QValidator>

// Small letters a to z become capitals; every other character is taken.
class ValidatorMajuscule : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int &) const override
    {
        for (QChar &c : text)
            if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
        return Acceptable;
    }
};

// The identity card series: small letters become capitals, digits are refused,
// every other character is taken.
class ValidatorSerieBI : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int &) const override
    {
        for (QChar &c : text) {
            if (c >= u'0' && c <= u'9') return Invalid;
            if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
        }
        return Acceptable;
    }
};

// An amount: digits with one decimal separator, a comma or a point (the text is read
// by SumaTastata, which takes both), and a sign in front. Whatever else is typed is
// refused, so "12,50" cannot turn into 1250 by a dropped comma.
class ValidatorSuma : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int &) const override
    {
        int separatori = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c >= u'0' && c <= u'9') continue;
            if (c == u'-' && i == 0) continue;
            if ((c == u',' || c == u'.') && ++separatori == 1) continue;
            return Invalid;
        }
        return Acceptable;
    }
};

// Shows a stored value whole: a box's limit is for typing, and a stored text longer
// than it (an amount with decimals, a percent of 100 in a two-digit box) is shown,
// and saved back, uncut; the box then takes that length.
inline void ArataIntreg(QLineEdit *caseta, const QString &text)
{
    if (text.size() > caseta->maxLength()) caseta->setMaxLength(int(text.size()));
    caseta->setText(text);
}
