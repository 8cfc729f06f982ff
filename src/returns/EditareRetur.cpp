#include "returns/EditareRetur.h"

#include "platform/Dialoguri.h"
#include "platform/Grid.h"

namespace EditareRetur {

bool LimitaCantitate(Grid &g, int rand)
{
    if (g.ValoareIntreaga(rand, 1) == 0) return false;
    const int retur = g.ValoareIntreaga(rand, ColoanaRetur);
    if (retur == 0) return false;
    const int intrate = g.ValoareIntreaga(rand, ColoanaIntrate);
    if (intrate >= retur) return false;
    MsgBox(QStringLiteral("ATENTIE: Cantitate depasita\nPentru publicatia ") + g.Text(rand, 3) + QStringLiteral(" nr. ") +
               g.Text(rand, 4) + QStringLiteral(" au intrat in Baza de Date ") + QString::number(intrate) +
               QStringLiteral(" buc."),
           Mesaj::OK | Mesaj::Critical);
    g.SetText(rand, ColoanaRetur, QString::number(intrate));
    return true;
}

} // namespace EditareRetur
