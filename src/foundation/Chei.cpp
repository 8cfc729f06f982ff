/*
 * Hands out new row keys from a stored mark per table, compared each time with the largest key the
 * table holds. CreeazaUltimeleChei has to run first on a database without the marks table, since
 * both Ultima and Ia query it. It seeds the marks from the live and archive tables; from then on
 * Ia reads the mark, moves it and returns the first key of the block.
 */
#include "foundation/Chei.h"

#include "foundation/BazaDate.h"

#include <algorithm>

namespace Chei {

namespace {

qint64 CelMaiMare(BazaDate &bd, const QString &tabela, const QString &coloana)
{
    // Names cannot be bound as parameters, so they are quoted into the text. MAX over an empty
    // table gives Null, read as 0.
    const QVariant v = bd.Scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(IdentificatorSql(coloana), IdentificatorSql(tabela)));
    return v.isNull() ? 0 : VarLong(v);
}

// Overwrites the mark without comparing, so a caller must never pass less than the stored one; Ia
// ensures this by starting from Ultima.
void Marcheaza(BazaDate &bd, const QString &tabela, qint64 ultima)
{
    bd.Execute(QStringLiteral("INSERT INTO %1 (Tabela, Ultima) VALUES (?, ?) ON CONFLICT(Tabela) DO UPDATE SET Ultima = excluded.Ultima")
                   .arg(TabelaChei()),
               {tabela, ultima});
}

} // namespace

qint64 Ultima(BazaDate &bd, const QString &tabela)
{
    const QVariant v = bd.Scalar(QStringLiteral("SELECT Ultima FROM %1 WHERE Tabela = ?").arg(TabelaChei()), {tabela});
    return v.isNull() ? 0 : VarLong(v);
}

qint64 Ia(BazaDate &bd, const QString &tabela, const QString &coloana, qint64 maxim, qint64 numar)
{
    if (numar < 1) numar = 1;
    // The 0 keeps keys positive even if the table holds only negative ones.
    const qint64 pana = std::max<qint64>({0, Ultima(bd, tabela), CelMaiMare(bd, tabela, coloana)});
    // Written as a subtraction because pana + numar could overflow when `maxim` is the largest
    // qint64. With maxim 100 and numar 3, pana 97 passes (98 to 100) and 98 is refused.
    if (pana > maxim - numar) return 0;
    // The mark moves past the whole block: from 41, three keys store 44 and return 42.
    Marcheaza(bd, tabela, pana + numar);
    return pana + 1;
}

std::vector<TabelaCuChei> TabeleCuChei()
{
    auto t = [](const char *tabela, const char *coloana, const char *arhiva = "") {
        return TabelaCuChei{QString::fromLatin1(tabela), QString::fromLatin1(coloana), QString::fromLatin1(arhiva)};
    };
    return {
        t("Traseu", "TraseuID"),
        t("Furnizori", "FurnizorID"),
        t("PuncteLucru", "PunctID"),
        t("PuncteLucru2", "ID"),
        t("Intocmitori", "IntocmitorID"),
        t("Vanzatori", "VanzID"),
        t("VanzPL", "VanzPLID"),
        t("Soferi", "SoferID"),
        t("Publicatii", "PublicatieID"),
        t("ActeIntrari", "ActID", "ActeIntrariArhiva"),
        t("Niruri", "NIRID"),
        t("Receptii", "ReceptieID", "ReceptiiArhiva"),
        t("DetaliiPublicatie", "IntrariID", "DetaliiPublicatieArhiva"),
        t("Desfasuratoare", "DesfasuratorID", "DesfasuratoareArhiva"),
        t("ActeIesiri", "ActID", "ActeIesiriArhiva"),
        t("PunctPublicatie", "ID", "PunctPublicatieArhiva"),
        t("FacturiIesiri", "FacturaID"),
        t("Reture", "ID"),
        t("ReturIesiri", "ReturID", "ReturIesiriArhiva"),
    };
}

bool CreeazaUltimeleChei(BazaDate &bd)
{
    if (bd.TableExists(TabelaChei())) return false;
    // Table and marks are committed together: with only some marks written, the next call would
    // stop at the test above and never add the others.
    Tranzactie t(bd);
    // The primary key on Tabela is what the ON CONFLICT clause in Marcheaza relies on.
    bd.Execute(QStringLiteral("CREATE TABLE %1 (Tabela TEXT(64) NOT NULL PRIMARY KEY, Ultima INTEGER NOT NULL DEFAULT 0)")
                   .arg(TabelaChei()));
    for (const TabelaCuChei &c : TabeleCuChei()) {
        if (!bd.TableExists(c.Tabela)) continue;
        qint64 ultima = CelMaiMare(bd, c.Tabela, c.Coloana);
        // Rows moved to the archive still own their keys, so the mark must cover them; an archive
        // lacking the key column is passed over.
        if (!c.Arhiva.isEmpty() && bd.TableExists(c.Arhiva) && bd.Columns(c.Arhiva).contains(c.Coloana, Qt::CaseInsensitive))
            ultima = std::max(ultima, CelMaiMare(bd, c.Arhiva, c.Coloana));
        // No row is written for 0, because Ultima already reads a missing row as 0.
        if (ultima > 0) Marcheaza(bd, c.Tabela, ultima);
    }
    t.Confirma();
    return true;
}

} // namespace Chei
