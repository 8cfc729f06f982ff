#include "finance/ZiIncasari.h"

#include "finance/SumaRaport.h"
#include "foundation/BazaDate.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"

namespace ZiIncasari {

QString Tabel(Mod mod) { return mod == Plati ? QStringLiteral("Plati") : QStringLiteral("Incasari"); }
QString Cheie(Mod mod) { return mod == Plati ? QStringLiteral("FurnizorID") : QStringLiteral("PunctID"); }

bool SalveazaRand(BazaDate &bd, Mod mod, const QDate &zi, const Grid &g, int rand)
{
    const qint64 cheie = VarLong(g.Text(rand, 1).trimmed());
    Currency sume[3];
    for (int i = 0; i < 3; ++i)
        if (!CitesteSumaCelula(g.Text(rand, 5 + i), sume[i])) return false;
    // An empty cell is stored as the empty text, never Null.
    const QString numar = g.Text(rand, 4).isNull() ? QStringLiteral("") : g.Text(rand, 4);
    const QString tabel = Tabel(mod), camp = Cheie(mod);
    try {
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
    } catch (const DbEroare &) {
        return false;
    }
    return true;
}

bool SalveazaZiua(BazaDate &bd, Mod mod, const QDate &zi, const Grid &g)
{
    const int ultimul = UltimulRand(g.Randuri());
    int esuat = 0;
    try {
        Tranzactie t(bd);
        for (int r = PrimulRand; r <= ultimul; ++r)
            if (!SalveazaRand(bd, mod, zi, g, r)) {
                esuat = r;
                break;
            }
        if (esuat == 0) t.Confirma();
    } catch (const DbEroare &) {
        // The commit itself was refused: nothing of the day is written.
        esuat = esuat ? esuat : ultimul;
    }
    if (esuat == 0) return true;
    MsgBox(QStringLiteral("Salvare randului ") + QString::number(esuat) + QStringLiteral(", NEREUSITA"), Mesaj::OK);
    return false;
}

} // namespace ZiIncasari
