#pragma once
// Where the program's files are.
//
// The settings file and the HTML templates live beside the executable, the
// database and the text templates under the database folder. Names below those two
// folders are matched without regard to letter case ("Acte" and "acte" are one
// folder), so files copied from elsewhere are found whatever their case.
#include <QString>

namespace Cai {

// The program's own folder (beside the executable); tests may point it elsewhere.
QString DosarProgram();
void SetDosarProgram(const QString &dosar);

// The settings file, "setari.ini" in the program's folder.
QString FisierSetari();

// `relativ` ("Acte/furnizor.xml", also written with backslashes) under `baza`,
// each part matched without regard to case against what exists; parts that do not
// exist keep the spelling given. `baza` empty means the root folder.
QString Rezolva(const QString &baza, const QString &relativ);
QString SubBD(const QString &relativ);      // under the database folder
QString SubProgram(const QString &relativ); // beside the executable

// A folder the original kept at a drive root ("C:\Desfasurator\") goes under the
// user's home folder; created when missing. Empty name = the home folder itself.
QString DosarUtilizator(const QString &nume = {});

} // namespace Cai
