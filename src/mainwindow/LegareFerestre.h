#pragma once
// Where the windows of the other subsystems are made known to the main window's
// commands (see RegistruFerestre in foundation/FereastraPrincipala.h).
void InregistreazaFerestrele();
