#pragma once
// The workbook template of the count list's export (sabloane/program/
// sablonInventar.xlsx), written by code so that it can be made again:
//   build-teste/genereaza_sablon_inventar sabloane/program/sablonInventar.xlsx
// Layout (first sheet "Inventar"): B1 "Unitatea: ", F1 "Punctul: ", C2:E3 "LISTA DE
// INVENTARIERE", F2:G2 the point, F3 "Gestiunea: ", B4:D4 "Data: ", F4:G4 the
// point's name; row 6 the titles of columns B to H; row 7 the first issue's row
// (its style is the one of every issue row); row 8 "Total pagina" with the totals
// of G and H; rows 9 to 11 the signatures; print area A1:H11, A4 portrait.
#include <QString>

namespace Inventar {

// False (and `eroare` set) when the file cannot be written.
bool GenereazaSablonInventar(const QString &cale, QString *eroare = nullptr);

} // namespace Inventar
