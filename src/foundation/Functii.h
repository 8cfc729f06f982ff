#pragma once
// The spreadsheet exporter of the working windows' grids.
//
// A window creates a Functii, calls ExportExcel with its grid, a default folder and
// a default file name, and lets it go. The user confirms or changes the name in the
// save dialog; the grid is written as an Excel workbook (.xlsx).
#include <QString>

class Grid;

class Functii {
public:
    // `CALE`: the default folder, ending with a path separator; a folder the program
    // has always named on a drive root ("C:\", "C:\Desfasurator\",
    // "C:\DocZarna\Comenzi\") stands for the same name under the user's home folder
    // (the home folder itself for a bare drive). `NumeFis`: the proposed file name,
    // without extension.
    //
    // Cancel: nothing happens, no message. A name without a file part: "Nume fisier
    // incorect". A file that cannot be written: a message with the error's number,
    // description and source separated by blanks, and nothing is left under the
    // chosen name. After a name was chosen the process's current folder is the
    // program's folder again (the day's document counters live there).
    void ExportExcel(Grid &obj, const QString &CALE, const QString &NumeFis);

    // The folder the save dialog starts in for `CALE` (see above).
    static QString DosarImplicit(const QString &CALE);
};
