#include "finance/ZiIncasari.h"

#include "finance/SumaRaport.h"
#include "foundation/BazaDate.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"

#include <algorithm>

namespace ZiIncasari {

QString Tabel(Mod mod) { return mod == Plati ? QStringLiteral("Plati") : QStringLiteral("Incasari"); }
QString Cheie(Mod mod) { return mod == Plati ? QStringLiteral("FurnizorID") : QStringLiteral("PunctID"); }

namespace {
QString TextEroareZi(const DbEroare &e) { return QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere; }
} // namespace

bool SalveazaRand(BazaDate &bd, Mod mod, const QDate &zi, const Grid &g, int rand, QString *eroare)
{
    const qint64 cheie = VarLong(g.Text(rand, 1).trimmed());
    Currency sume[3];
    for (int i = 0; i < 3; ++i)
        if (!CitesteSumaCelula(g.Text(rand, 5 + i), sume[i])) return false;
    // An empty cell is stored as the empty text, never Null.
    const QString numar = g.Text(rand, 4).isNull() ? QStringLiteral("") : g.Text(rand, 4);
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
        if (eroare) *eroare = TextEroareZi(e);
        return false;
    }
    return true;
}

bool SalveazaZiua(BazaDate &bd, Mod mod, const QDate &zi, const Grid &g)
{
    const int ultimul = UltimulRand(g.Randuri());
    int esuat = 0;
    int rand = PrimulRand;
    QString eroare;
    try {
        Tranzactie t(bd);
        // The day's totals of the three amounts and of the rows' totals, as the TOTAL
        // row shows them: each must stay an amount.
        Currency totaluri[4];
        for (; rand <= ultimul; ++rand) {
            if (!SalveazaRand(bd, mod, zi, g, rand, &eroare)) {
                esuat = rand;
                break;
            }
            Currency s[3];
            for (int i = 0; i < 3; ++i) {
                CitesteSumaCelula(g.Text(rand, 5 + i), s[i]);
                totaluri[i] += s[i];
            }
            totaluri[3] += s[0] + s[1];
        }
        if (esuat == 0) t.Confirma();
    } catch (const DbEroare &e) {
        // A total past the largest amount, or the transaction refused (its start or
        // its commit): nothing of the day is written.
        esuat = esuat ? esuat : std::min(rand, ultimul);
        eroare = TextEroareZi(e);
    }
    if (esuat == 0) return true;
    // The engine's number and description follow, when the database refused the row.
    MsgBox(QStringLiteral("Salvare randului ") + QString::number(esuat) + QStringLiteral(", NEREUSITA")
               + (eroare.isEmpty() ? QString() : QLatin1Char('\n') + eroare),
           Mesaj::OK);
    return false;
}

} // namespace ZiIncasari
