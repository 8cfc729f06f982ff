/*
 * Builds one month's sheet in two passes: goods, returns and money rows are first sorted into one
 * entry per day, then the days are walked in order to form the month's totals and the running
 * balance. The balance needs complete days, so the second pass must come after all three readings.
 */
#include "finance/FisaLunara.h"

#include "finance/PretLunar.h"
#include "foundation/BazaDate.h"

namespace FisaLunara {

Fisa Calculeaza(BazaDate &bd, bool furnizor, qint64 cheie, const QDate &luna)
{
    const QDate de(luna.year(), luna.month(), 1);
    // The month is the half-open span from `de` up to, but not including, `panaLa`, so its length
    // and the turn of the year need no special case.
    const QDate panaLa = de.addMonths(1);
    Fisa f;
    f.Zile.resize(size_t(de.daysInMonth()));
    // Gives the day's entry, or null for a date outside the month, whose line is then left out.
    // The pointers stay valid because Zile is not resized again.
    auto zi = [&](const QDate &d) -> Zi * {
        if (!d.isValid() || d < de || d >= panaLa) return nullptr;
        return &f.Zile[size_t(d.day() - 1)];
    };

    const auto marfa = furnizor ? PretLunar::MarfaFurnizor(bd, cheie, de, panaLa) : PretLunar::MarfaPunct(bd, cheie, de, panaLa);
    for (const PretLunar::Linie &l : marfa)
        if (Zi *z = zi(l.Data)) {
            z->AreMarfa = true;
            z->Marfa += PretLunar::Valoare(l, true);
        }
    const auto retur = furnizor ? PretLunar::ReturFurnizor(bd, cheie, de, panaLa) : PretLunar::ReturPunct(bd, cheie, de, panaLa);
    for (const PretLunar::Linie &l : retur)
        if (Zi *z = zi(l.Data)) {
            z->AreRetur = true;
            z->Retur += PretLunar::Valoare(l, true);
        }

    Recordset rs = bd.OpenRecordset(
        furnizor ? QStringLiteral("SELECT Data, SumaIesita, SumaCartele, PlusMinus FROM Plati WHERE FurnizorID = ? AND Data >= ? AND Data < ? ORDER BY Data")
                 : QStringLiteral("SELECT Data, SumaIesita, SumaCartele, PlusMinus FROM Incasari WHERE PunctID = ? AND Data >= ? AND Data < ? ORDER BY Data"),
        {cheie, de, panaLa});
    for (; !rs.Eof(); rs.MoveNext())
        if (Zi *z = zi(rs.Date(QStringLiteral("Data")))) {
            ++z->RanduriBani;
            // Assigned, not added: a second row of the same day replaces the amounts of the first,
            // while RanduriBani still counts both.
            z->SumaIesita = rs.Cur(QStringLiteral("SumaIesita"));
            z->SumaCartele = rs.Cur(QStringLiteral("SumaCartele"));
            z->PlusMinus = rs.Cur(QStringLiteral("PlusMinus"));
        }

    for (Zi &z : f.Zile) {
        f.Marfa += z.Marfa;
        f.Retur += z.Retur;
        f.SumaIesita += z.SumaIesita;
        f.SumaCartele += z.SumaCartele;
        f.PlusMinus += z.PlusMinus;
        // Taken from the totals so far, so a day without entries repeats the previous balance.
        // Goods 100, returns 20, cash 50, cards 10 and a correction of 5 leave 25.
        f.Sold = f.Marfa - f.Retur - f.SumaIesita - f.SumaCartele + f.PlusMinus;
        z.Sold = f.Sold;
    }
    return f;
}

} // namespace FisaLunara
