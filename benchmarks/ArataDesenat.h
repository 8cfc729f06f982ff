// Shows `w` and returns once `lista` has been painted (the rest of the window is
// painted in the same pass). Returns false when no paint came. Header only: the day's
// benchmark and the bare programs beside it wait for a paint the same way.
#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QWidget>

inline bool ArataDesenat(QWidget &w, QAbstractScrollArea *lista)
{
    struct Pictura : QObject {
        bool Pictat = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) Pictat = true;
            return false;
        }
    } f;
    lista->viewport()->installEventFilter(&f);
    w.show();
    for (int i = 0; i < 200 && !f.Pictat; ++i) QApplication::processEvents();
    lista->viewport()->removeEventFilter(&f);
    return f.Pictat;
}
