#pragma once
// Small builders for the program's dialogs: named buttons and the row of buttons
// at the bottom of a dialog, so that every window lays them out alike.
#include "platform/Taste.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <initializer_list>

// Enter on a button that has the focus presses it, as Space does, also where the
// button is not a dialog's default (in a working window no button is). A window's
// own filter installed on the button later sees the key first and may use it up.
class EnterApasaButonul : public QObject {
public:
    static void Pe(QPushButton *b) { b->installEventFilter(new EnterApasaButonul(b)); }

protected:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        if (!EsteEnter(static_cast<QKeyEvent *>(e))) return false;
        auto *b = static_cast<QPushButton *>(o);
        // A default or auto-default button answers Enter by itself.
        if (b->isDefault() || b->autoDefault() || !b->isEnabled()) return false;
        b->click();
        return true;
    }
};

// A button whose objectName is `nume` (tests find controls by their name).
// `implicit`: the dialog's default button, pressed by Enter. Enter on the focused
// button presses it (EnterApasaButonul).
inline QPushButton *Buton(QWidget *parinte, const QString &nume, const QString &text, bool implicit = false)
{
    auto *b = new QPushButton(text, parinte);
    b->setObjectName(nume);
    b->setDefault(implicit);
    b->setAutoDefault(implicit);
    EnterApasaButonul::Pe(b);
    return b;
}

// The buttons aligned to the right, in order.
inline QHBoxLayout *RandButoane(std::initializer_list<QWidget *> butoane)
{
    auto *rand = new QHBoxLayout;
    rand->addStretch();
    for (QWidget *b : butoane) rand->addWidget(b);
    return rand;
}
