#pragma once
// The program's name and version as the toolkit knows them (the about box, the
// default title of a message box). Called once, before the first window. No window
// caption carries the program's name unless the window sets it itself.
void StabilesteIdentitateaProgramului();
