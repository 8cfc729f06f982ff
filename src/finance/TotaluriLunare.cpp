/*
 * Builds the rows of the monthly summaries, one per partner. Randuri runs the partner query of the
 * requested kind, then for each partner gathers the money, the opening balance, and the goods and
 * returns into one Sume array, from which SumaFinala derives the last amount. Totaluri and
 * CampuriRand work afterwards on the finished rows and need no database.
 */
#include "finance/TotaluriLunare.h"

#include "finance/PretLunar.h"
#include "foundation/BazaDate.h"

namespace TotaluriLunare {

bool EsteFurnizor(int tip) { return tip == 2 || tip == 5; }

QString InterogareParteneri(int tip)
{
    switch (tip) {
    case 1: return QStringLiteral("SELECT * FROM PuncteLucru ORDER BY Ordonare");
    case 2: return QStringLiteral("SELECT * FROM Furnizori WHERE FurnizorID <> 0 ORDER BY Denumire");
    case 3: return QStringLiteral("SELECT * FROM PuncteLucru WHERE Tip IN (1, 2, 4) ORDER BY Ordonare");
    case 4: return QStringLiteral("SELECT * FROM PuncteLucru WHERE Tip IN (3, 5, 6) ORDER BY Ordonare");
    default: return QStringLiteral("SELECT * FROM Furnizori ORDER BY Denumire");
    }
}

QString VanzatorCurent(BazaDate &bd, qint64 punctID)
{
    // A row of VanzPL without a DataStop counts as current.
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Vanzatori.Nume FROM Vanzatori INNER JOIN VanzPL ON Vanzatori.VanzID = VanzPL.VanzID "
                                                   "WHERE VanzPL.PunctID = ? AND VanzPL.DataStop IS NULL"),
                                    {punctID});
    if (rs.Eof()) return {};
    if (rs.RecordCount() > 1) return QStringLiteral("Mai multi");
    return rs.Text(QStringLiteral("Nume"));
}

Currency SumaFinala(int tip, const Sume &s)
{
    // With 30 in SumaIesita and 10 in SumaCartele the result is 40, whatever the goods are.
    if (tip == 1 || tip == 2) return s[SumaIesita] + s[SumaCartele];
    // Opening 100, goods 50, money 30 and 10, returns 5 and a correction of 2 give 107.
    return s[SoldInitial] + s[Marfa] - s[SumaIesita] - s[SumaCartele] - s[Retur] + s[PlusMinus];
}

namespace {

// The month's money of one partner: sums of SumaIesita, SumaCartele and PlusMinus.
void BaniLunii(BazaDate &bd, bool furnizor, qint64 cheie, const QDate &de, const QDate &panaLa, Sume &s)
{
    // Both queries take key, start and end in the same order. The end is exclusive: for March,
    // `panaLa` is 1 April and that day's money stays out.
    Recordset rs = bd.OpenRecordset(
        furnizor ? QStringLiteral("SELECT SumaIesita, SumaCartele, PlusMinus FROM Plati WHERE FurnizorID = ? AND Data >= ? AND Data < ?")
                 : QStringLiteral("SELECT SumaIesita, SumaCartele, PlusMinus FROM Incasari WHERE PunctID = ? AND Data >= ? AND Data < ?"),
        {cheie, de, panaLa});
    // Summed row by row as four-decimal amounts, so the sum is exact.
    for (; !rs.Eof(); rs.MoveNext()) {
        s[SumaIesita] += rs.Cur(QStringLiteral("SumaIesita"));
        s[SumaCartele] += rs.Cur(QStringLiteral("SumaCartele"));
        s[PlusMinus] += rs.Cur(QStringLiteral("PlusMinus"));
    }
}

} // namespace

std::vector<RandPartener> Randuri(BazaDate &bd, int tip, const QDate &de, const QDate &panaLa,
                                  const SoldInitialFn &soldInitial)
{
    const bool furnizor = EsteFurnizor(tip);
    std::vector<RandPartener> randuri;
    Recordset rs = bd.OpenRecordset(InterogareParteneri(tip));
    for (; !rs.Eof(); rs.MoveNext()) {
        RandPartener r;
        r.Cheie = rs.Long(furnizor ? QStringLiteral("FurnizorID") : QStringLiteral("PunctID"));
        BaniLunii(bd, furnizor, r.Cheie, de, panaLa, r.Valori);
        if (furnizor) {
            r.Nume = rs.Text(QStringLiteral("Denumire"));
            r.Vanzator = rs.Text(QStringLiteral("NumeDelegat"));
        } else {
            r.Nume = rs.Text(QStringLiteral("DenPunct"));
            r.Vanzator = VanzatorCurent(bd, r.Cheie);
        }
        // Without a callback the opening balance stays 0 and the closing one counts the month
        // alone.
        if (soldInitial) r.Valori[SoldInitial] = soldInitial(furnizor, r.Cheie, de);
        if (furnizor) {
            r.Valori[Marfa] = PretLunar::Suma(PretLunar::MarfaFurnizor(bd, r.Cheie, de, panaLa), true);
            r.Valori[Retur] = PretLunar::Suma(PretLunar::ReturFurnizor(bd, r.Cheie, de, panaLa), true);
        } else {
            // Points of sale and the collections summary at full price; clients net of commission.
            const bool cuComision = tip == 4;
            r.Valori[Marfa] = PretLunar::Suma(PretLunar::MarfaPunct(bd, r.Cheie, de, panaLa), cuComision);
            r.Valori[Retur] = PretLunar::Suma(PretLunar::ReturPunct(bd, r.Cheie, de, panaLa), cuComision);
        }
        // Must come last, since it reads the amounts filled in above.
        r.Valori[Final] = SumaFinala(tip, r.Valori);
        randuri.push_back(std::move(r));
    }
    return randuri;
}

Sume Totaluri(const std::vector<RandPartener> &randuri)
{
    Sume t{};
    // Final can be summed like the others: SumaFinala only adds and subtracts, so the total agrees
    // with the totals of its parts.
    for (const RandPartener &r : randuri)
        for (int i = 0; i < NrSume; ++i) t[i] += r.Valori[i];
    return t;
}

QString CampuriRand(const RandPartener &r, const std::function<QString(const Currency &)> &text)
{
    QStringList campuri{QString::number(r.Cheie), r.Nume, r.Vanzator};
    // The test is on the unrounded value: 0.0040 still goes to `text`, even if that writes it as
    // "0.00". An empty amount keeps its field, so the later ones stay in their columns.
    for (const Currency &c : r.Valori) campuri << (c.Raw() == 0 ? QString() : text(c));
    return campuri.join(QLatin1Char('\t'));
}

} // namespace TotaluriLunare
