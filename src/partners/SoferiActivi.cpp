/*
 * Tells which drivers are active on a day, either for one pair of dates through ValabilaLa or for
 * the whole Soferi table through a query.
 */
#include "partners/SoferiActivi.h"

#include "partners/IstoricFiscal.h"

bool SoferActivLa(const QDate &start, const QDate &stop, const QDate &data) { return ValabilaLa(start, stop, data); }

std::vector<qint64> SoferiActivi(BazaDate &bd, const QDate &data)
{
    std::vector<qint64> r;
    if (!data.isValid()) return r;
    // date() drops any time of day, so a DataStop stored as 13:00 on `data` still counts as that
    // day.
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT SoferID FROM Soferi WHERE DataStart IS NOT NULL AND "
                                                   "date(DataStart) <= ? AND (DataStop IS NULL OR date(DataStop) >= ?) "
                                                   "ORDER BY SoferID"),
                                    {data, data});
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(rs.Long(QStringLiteral("SoferID")));
    return r;
}
