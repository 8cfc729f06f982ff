#pragma once
// The program's application object and how an error of a command reaches the user.
//
// Every window runs its commands from the event loop: a button's click, a menu
// command, a grid's edit, a key. A database error (`DbEroare`: a locked, damaged or
// read-only file, a table missing) that a command does not handle itself ends at the
// application's `notify`, which shows it and lets the program run on. Whatever the
// command had written inside its `Tranzactie` was rolled back on the way (its
// destructor), so nothing is left half-written; a window whose closing failed this
// way stays open.
#include <QApplication>

class DbEroare;

// The error as the windows show their own: number, description and source.
void ArataEroareComanda(const DbEroare &e);

class AplicatieZarn : public QApplication {
public:
    AplicatieZarn(int &argc, char **argv);
    bool notify(QObject *destinatar, QEvent *ev) override;
};
