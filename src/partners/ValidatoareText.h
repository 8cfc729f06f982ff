#pragma once
// Key filters of the identity boxes of the people dialogs (sellers, drivers).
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
