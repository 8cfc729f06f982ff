#pragma once
// The main window's common dialog: one object that the program shares for choosing
// a font and for opening and saving files. It keeps, between uses, the last file
// name, folder, filter and font, as the users of the program expect; the dialogs
// themselves go through the dialog seam (Dlg()).
#include <QFont>
#include <QString>

class DialogComun {
public:
    QString DialogTitle;  // title of the next open/save dialog
    QString InitDir;      // starting folder
    QString FileName;     // proposed name before, chosen full path after a dialog
    QString Filter;       // e.g. "Fisiere text (*.txt)"
    QFont Font;           // start font before, chosen font after ShowFont

    // Each returns false when the user cancelled; the members then keep their values.
    bool ShowOpen();
    bool ShowSave();
    bool ShowFont();
};
