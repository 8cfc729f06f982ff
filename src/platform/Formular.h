#pragma once
// Small builders for the program's dialogs: named buttons and the row of buttons
// at the bottom of a dialog, so that every window lays them out alike.
#include <QHBoxLayout>
#include <QPushButton>
#include <initializer_list>

// A button whose objectName is `nume` (tests find controls by their name).
// `implicit`: the dialog's default button, pressed by Enter.
inline QPushButton *Buton(QWidget *parinte, const QString &nume, const QString &text, bool implicit = false)
{
    auto *b = new QPushButton(text, parinte);
    b->setObjectName(nume);
    b->setDefault(implicit);
    b->setAutoDefault(implicit);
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
