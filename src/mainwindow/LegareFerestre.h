#pragma once
// Where the windows of the other subsystems are made known to the main window's
// commands (see RegistruFerestre in foundation/FereastraPrincipala.h).
void InregistreazaFerestrele();

class FereastraPrincipala;
// Opens the returns window in the mode the main window's Creare holds, or brings the
// open one forward (it keeps the mode it was opened in).
void DeschideRetur(FereastraPrincipala &f);
