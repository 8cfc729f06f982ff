/*
 * Passes the remembered title, folder, name and filter to the dialogs in force and stores an
 * answer only when there is one.
 */
#include "platform/DialogComun.h"

#include "platform/Dialoguri.h"

#include <QFileInfo>

namespace {
CerereFisier Cerere(const DialogComun &d)
{
    return CerereFisier{d.DialogTitle, d.InitDir, d.FileName, d.Filter};
}
} // namespace

bool DialogComun::ShowOpen()
{
    const QString ales = Dlg().DeschideFisier(Cerere(*this));
    if (ales.isEmpty()) return false;
    FileName = ales;
    InitDir = QFileInfo(ales).absolutePath();
    return true;
}

bool DialogComun::ShowSave()
{
    const QString ales = Dlg().SalveazaFisier(Cerere(*this));
    if (ales.isEmpty()) return false;
    FileName = ales;
    InitDir = QFileInfo(ales).absolutePath();
    return true;
}

bool DialogComun::ShowFont()
{
    // The dialog works on a copy, so Font changes only after a confirmed choice.
    QFont f = Font;
    if (!Dlg().AlegeFont(f)) return false;
    Font = f;
    return true;
}
