#pragma once
// Keyboard codes and Enter/arrow navigation between the boxes of a window.
#include <QtGlobal>

class QKeyEvent;
class QWidget;

// Key navigation between the boxes of a window. Codes as the keyboard reports
// them: 13 (Enter) and 40 (Down) send a Tab keystroke to the focused control of
// `fereastra`'s window, 38 (Up) sends Shift+Tab; any other code does nothing. The
// key itself is not consumed: a caller in an event filter lets it go on.
// Without a window, the application's focused control gets the keystroke.
void TasteNavigare(int codTasta, QWidget *fereastra = nullptr);
// The same for a key event as Qt delivers it.
void TasteNavigare(const QKeyEvent *tasta, QWidget *fereastra = nullptr);
// The keyboard code of a key event for the keys the program looks at: Enter 13,
// Backspace 8, Tab 9, Esc 27, arrows 37..40, Delete 46, digits 48..57, letters
// 65..90 (either case); 0 for any other key.
int CodTasta(const QKeyEvent *tasta);
// Enter (either key) pressed alone or with Shift: the key a control takes as "go on".
bool EsteEnter(const QKeyEvent *tasta);
