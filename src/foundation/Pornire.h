#pragma once
// Start-up: finds and opens the database, loads the settings, asks the start-up
// password, fills the name tables, upgrades the schema, then shows the main window.
#include <functional>

// Returns false when the program must end at once (a chooser cancelled, a missing
// or unreadable database, the password dialog left); the reason was shown.
// `aratareFereastraPrincipala` shows the main window at the end.
bool PornireProgram(const std::function<void()> &aratareFereastraPrincipala);

void IncarcaNumeLuna();
void IncarcaNumeZi();

// Closes the program's connection (the end of the run, or between tests).
void InchideBazaDate();
