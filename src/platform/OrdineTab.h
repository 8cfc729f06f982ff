#pragma once
// The keyboard order of a window's controls.
#include "platform/Taste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <initializer_list>

// Gives the controls, in on-screen order, as the order Tab (and Enter where it moves
// on) visits them.
inline void OrdineTab(std::initializer_list<QWidget *> controale)
{
    QWidget *anterior = nullptr;
    for (QWidget *w : controale) {
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

// Enter on the control moves to the next control of its window and is used up. For
// a date box this leaves the box, where Tab steps through its day, month and year
// first; the window's own Tab handling chooses the next control.
class EnterLaUrmatorul : public QObject {
public:
    static void Pe(QWidget *control) { control->installEventFilter(new EnterLaUrmatorul(control)); }

protected:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        if (!EsteEnter(static_cast<QKeyEvent *>(e))) return false;
        QWidget *fereastra = static_cast<QWidget *>(o)->window();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(fereastra, &tab);
        return true;
    }
};
