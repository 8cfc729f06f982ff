/*
 * Translates Qt key events into the program's numeric key codes and turns Enter, Down and Up into
 * synthetic Tab keystrokes. The event overload reduces a key to its code and hands it to the
 * overload that picks the target and sends press and release synchronously.
 */
#include "platform/Taste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

bool EsteEnter(const QKeyEvent *tasta)
{
    // Only these three modifiers are refused: the numeric keypad's Enter carries KeypadModifier
    // and still counts.
    return tasta && (tasta->key() == Qt::Key_Return || tasta->key() == Qt::Key_Enter)
           && !(tasta->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

int CodTasta(const QKeyEvent *tasta)
{
    if (!tasta) return 0;
    const int k = tasta->key();
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: break;
    }
    // Qt numbers digits and letters by their ASCII codes, and a letter's key code is the upper
    // case one with or without Shift.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;   // 48..57
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;   // 65..90
    return 0;
}

void TasteNavigare(int codTasta, QWidget *fereastra)
{
    bool inapoi;
    if (codTasta == 13 || codTasta == 40)
        inapoi = false;
    else if (codTasta == 38)
        inapoi = true;
    else
        return;

    // The keystroke goes where a typed key would: the focused control of the window.
    QWidget *tinta = nullptr;
    // Any control of the window may be passed, since window() climbs to the top level. A window
    // without a focused control gets the key itself.
    if (fereastra) {
        QWidget *w = fereastra->window();
        tinta = w->focusWidget() ? w->focusWidget() : w;
    } else {
        tinta = QApplication::focusWidget();
    }
    if (!tinta) return;

    const Qt::Key tasta = inapoi ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers mod = inapoi ? Qt::ShiftModifier : Qt::NoModifier;
    QKeyEvent apasa(QEvent::KeyPress, tasta, mod, QStringLiteral("\t"));
    QApplication::sendEvent(tinta, &apasa);
    // The press may have moved the focus; the release goes to where the key now is.
    QWidget *dupa = fereastra ? fereastra->window()->focusWidget() : QApplication::focusWidget();
    if (!dupa) dupa = tinta;
    QKeyEvent elibereaza(QEvent::KeyRelease, tasta, mod, QStringLiteral("\t"));
    QApplication::sendEvent(dupa, &elibereaza);
}

void TasteNavigare(const QKeyEvent *tasta, QWidget *fereastra)
{
    const int cod = CodTasta(tasta);
    if (cod == 13 || cod == 38 || cod == 40) TasteNavigare(cod, fereastra);
}

