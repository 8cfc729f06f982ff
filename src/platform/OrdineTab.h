#pragma once
// The keyboard order of a window's controls.
#include "platform/Taste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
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

// Enter presses a button of the window rather than moving on.
//  - Pe(control, buton): Enter on the control presses the button and is used up (a
//    box whose own action is another button than the window's default, e.g. the
//    number box of a panel that has its own save);
//  - InFereastra(fereastra, buton): the default button of a window that is not a
//    dialog: an Enter that no control of the window answered (a text box, a list, a
//    combo box, a date box set with SetEnterLaImplicit) presses the button; Enter on a
//    focused push button presses that button. A grid or a box of several lines that
//    uses Enter keeps it.
// A hidden or disabled button is not pressed; the key is used up all the same.
class EnterApasa : public QObject {
public:
    static void Pe(QWidget *control, QAbstractButton *buton) { control->installEventFilter(new EnterApasa(control, buton, false)); }
    static void InFereastra(QWidget *fereastra, QAbstractButton *buton)
    {
        fereastra->installEventFilter(new EnterApasa(fereastra, buton, true));
    }

protected:
    EnterApasa(QObject *parinte, QAbstractButton *buton, bool fereastra) : QObject(parinte), m_buton(buton), m_fereastra(fereastra) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        if (!EsteEnter(static_cast<QKeyEvent *>(e))) return false;
        if (m_fereastra) {
            auto *focus = qobject_cast<QPushButton *>(QApplication::focusWidget());
            if (focus && focus != m_buton && static_cast<QWidget *>(o)->isAncestorOf(focus)) {
                if (focus->isEnabled()) focus->click();
                return true;
            }
        }
        if (m_buton && m_buton->isVisible() && m_buton->isEnabled()) m_buton->click();
        return true;
    }

private:
    QPointer<QAbstractButton> m_buton;
    bool m_fereastra;
};
