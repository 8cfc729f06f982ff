#include "finance/ZiIncasari.h"

#include "finance/SumaRaport.h"
#include "foundation/BazaDate.h"

#include <algorithm>

namespace ZiIncasari {

QString Tabel(Mod mod) { return mod == Plati ? QStringLiteral("Plati") : QStringLiteral("Incasari"); }
QString Cheie(Mod mod) { return mod == Plati ? QStringLiteral("FurnizorID") : QStringLiteral("PunctID"); }

bool SalveazaRand(BazaDate &bd, Mod mod, const QDate &zi, const RandZi &rand, QString *eroare)
{
    const qint64 cheie = VarLong(rand.Cheie.trimmed());
    Currency sume[3];
    for (int i = 0; i < 3; ++i)
        if (!CitesteSumaCelula(rand.Sume[i], sume[i])) return false;
    // An empty cell is stored as the empty text, never Null.
    const QString numar = rand.Numar.isNull() ? QStringLiteral("") : rand.Numar;
    const QString tabel = Tabel(mod), camp = Cheie(mod);
    try {
        // The row's total (the first two amounts) must be an amount too: a sum past
        // the largest amount is refused, never stored to be wrapped by its readers.
        (void)(sume[0] + sume[1]);
        const QVariantList valori = {numar, QVariant::fromValue(sume[0]), QVariant::fromValue(sume[1]),
                                     QVariant::fromValue(sume[2]), cheie, zi};
        const int schimbate = bd.Execute(QStringLiteral("UPDATE ") + tabel
                                             + QStringLiteral(" SET NrMonetar = ?, SumaIesita = ?, SumaCartele = ?, "
                                                              "PlusMinus = ? WHERE ")
                                             + camp + QStringLiteral(" = ? AND Data = ?"),
                                         valori);
        if (schimbate == 0)
            bd.Execute(QStringLiteral("INSERT INTO ") + tabel + QStringLiteral(" (NrMonetar, SumaIesita, SumaCartele, PlusMinus, ")
                           + camp + QStringLiteral(", Data) VALUES (?,?,?,?,?,?)"),
                       valori);
    } catch (const DbEroare &e) {
        if (eroare) *eroare = e.Text();
        return false;
    }
    return true;
}

RezultatZi SalveazaZiua(BazaDate &bd, Mod mod, const QDate &zi, const std::vector<RandZi> &randuri)
{
    int esuat = 0;
    size_t i = 0;
    QString eroare;
    try {
        Tranzactie t(bd);
        // The day's totals of the three amounts and of the rows' totals, as the TOTAL
        // row shows them: each must stay an amount.
        Currency totaluri[4];
        for (; i < randuri.size(); ++i) {
            const RandZi &rand = randuri[i];
            if (!SalveazaRand(bd, mod, zi, rand, &eroare)) {
                esuat = rand.Rand;
                break;
            }
            Currency s[3];
            for (int k = 0; k < 3; ++k) {
                CitesteSumaCelula(rand.Sume[k], s[k]);
                totaluri[k] += s[k];
            }
            totaluri[3] += s[0] + s[1];
        }
        if (esuat == 0) t.Confirma();
    } catch (const DbEroare &e) {
        // A total past the largest amount, or the transaction refused (its start or
        // its commit): nothing of the day is written.
        if (esuat == 0) esuat = randuri.empty() ? PrimulRand - 1 : randuri[std::min(i, randuri.size() - 1)].Rand;
        eroare = e.Text();
    }
    if (esuat == 0) return {};
    // The engine's number and description follow, when the database refused the row.
    return {false, esuat,
            QStringLiteral("Salvare randului ") + QString::number(esuat) + QStringLiteral(", NEREUSITA") +
                (eroare.isEmpty() ? QString() : QLatin1Char('\n') + eroare)};
}

} // namespace ZiIncasari
