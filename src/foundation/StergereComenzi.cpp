/*
 * Each function runs one DELETE on Comanda, matched on a single key column, and returns the count
 * Execute gives.
 */
#include "foundation/StergereComenzi.h"

namespace Comanda {

int StergeCuFurnizorul(BazaDate &bd, qint64 furnizorId)
{
    if (furnizorId <= 0) return 0;
    return bd.Execute(QStringLiteral("DELETE FROM Comanda WHERE FurnizorID = ?"), {furnizorId});
}

int StergeCuPunctul(BazaDate &bd, qint64 punctId)
{
    // PunctID 0 would match the suppliers' rows and delete all their orders.
    if (punctId <= 0) return 0;
    return bd.Execute(QStringLiteral("DELETE FROM Comanda WHERE PunctID = ?"), {punctId});
}

int StergeCuPublicatia(BazaDate &bd, qint64 publicatieId)
{
    return bd.Execute(QStringLiteral("DELETE FROM Comanda WHERE PublicatieID = ?"), {publicatieId});
}

} // namespace Comanda
