#pragma once
// Ending the program at once: no window is closed first, nothing is asked and
// nothing is saved. The program leaves its event loop and returns from main; tests
// install their own action to see that the program would have ended.
#include <functional>

void TerminaProgramul(int cod = 0);
// Replaces the action (nullptr: the program's own again).
void SetTerminare(std::function<void(int)> actiune);
