#pragma once
// What a document tells the clerk while it is made (its template's or its data's
// error, a warning about its rows): the text, the buttons and icon (Mesaj::... of
// platform/Dialoguri.h) and the title. The window passes how it is shown
// (documents/FereastraMesaje.h: through the dialogs' seam); the rules only tell, in the
// order they meet them.
#include <QString>
#include <functional>

using SpuneDocument = std::function<void(const QString &text, int butoane, const QString &titlu)>;
