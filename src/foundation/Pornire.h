#pragma once
// Start-up: finds and opens the database, loads the settings, asks the start-up
// password, fills the name tables, upgrades the schema, then shows the main window.
#include <QString>
#include <functional>

// Returns false when the program must end at once (a chooser cancelled, a missing
// or unreadable database, the password dialog left); the reason was shown.
// `aratareFereastraPrincipala` shows the main window at the end.
bool PornireProgram(const std::function<void()> &aratareFereastraPrincipala);
// The same, for the program's own process: `inTimpulDeschiderii` runs once the
// database file is opened, while the engine reads its schema on another thread; it may
// build what needs neither the database nor the system's fonts (the main window's
// menus). It runs before the checks that may still end the start, so what it builds
// may never be shown.
bool PornireProgram(const std::function<void()> &inTimpulDeschiderii, const std::function<void()> &aratareFereastraPrincipala);

// The lock file that keeps a second copy of the program off the same database:
// the database file's name followed by ".lock", beside it.
QString FisierBlocare(const QString &fisierBazaDate);

// The toolkit's own texts (Yes/No, Cancel, the file and font dialogs) in Romanian:
// Qt's Romanian translation when the system has one (qtbase_ro.qm under the Qt
// translations path), over the program's own table of those texts. Called once,
// at program start. Returns true when Qt's translation file was found.
bool IncarcaTraducereaQt();
// Takes the translation off again (tests).
void ScoateTraducereaQt();

void IncarcaNumeLuna();
void IncarcaNumeZi();

// Closes the program's connection (the end of the run, or between tests).
void InchideBazaDate();
