#pragma once
// The windows' way to show what a document tells (documents/SpuneDocument.h): a
// message box through the dialogs' seam.
#include "platform/Dialoguri.h"

inline void SpunePrinDialog(const QString &text, int butoane, const QString &titlu) { MsgBox(text, butoane, titlu); }
