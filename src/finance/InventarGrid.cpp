#include "finance/InventarGrid.h"

#include "platform/Dialoguri.h"
#include "platform/Grid.h"

namespace Inventar {

QString ExportaInventar(const Grid &g, const QString &punct, const QDate &zi, const QString &dosar)
{
    const RezultatExport rez = Exporta(CompletareExport(g), punct, zi, dosar, [](const QString &intrebare) {
        return MsgBox(intrebare, Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2) == Mesaj::RaspunsYes;
    });
    if (!rez.Spus.Text.isEmpty()) MsgBox(rez.Spus.Text, rez.Spus.Butoane, rez.Spus.Titlu);
    if (!rez.Cale.isEmpty()) Dlg().DeschideCuAplicatia(rez.Cale);
    return rez.Cale;
}

} // namespace Inventar
