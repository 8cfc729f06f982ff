#pragma once
// Keyboard order of a window, for tests: where Enter and Tab really go, and the
// order the boxes stand in on screen.
#include <QStringList>

class QWidget;

// The objectNames of the window's controls that take the keyboard focus (visible,
// enabled, Qt::TabFocus) in on-screen order: top to bottom, then left to right.
// Controls whose top edges lie within `toleranta` pixels of the first top of a line
// count as one line. A child widget that holds such controls (a frame, a group box, a
// panel of fields, a date picker) is read whole at its own place: two panels side by
// side give the left panel's controls, then the right one's. Shows the window first
// when it is hidden (a hidden window has no places). Controls without objectName show
// as "<ClassName>". Controls inside a combo or spin box (its line edit) are left out;
// the focus proxy of a composite control (a date picker's date box) shows as the
// control, and its other parts as "<control>.<part>".
QStringList OrdinePeEcran(QWidget *fereastra, int toleranta = 6);

// Shows the window if needed, puts the focus on `start` and presses `tasta`
// (Qt::Key_Return or Qt::Key_Tab) `pasi` times, as the user would: the key goes to
// the focused control. Returns the objectName of the focused control after each
// press (an empty string when nothing has the focus), named as OrdinePeEcran names it.
QStringList DrumCuTasta(QWidget *fereastra, QWidget *start, int pasi, int tasta);

// The part of `lista` from `primul` to `ultimul` inclusive (empty when either is missing).
QStringList Intre(const QStringList &lista, const QString &primul, const QString &ultimul);
