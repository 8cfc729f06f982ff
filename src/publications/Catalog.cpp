/*
 * Checks whether a publication has goods movements and deletes it together with the rows that
 * depend on it. Sterge wraps the dependants and the catalogue row in one transaction; it does not
 * call AreMiscari, so callers must ask that first.
 */
#include "publications/Catalog.h"

#include "foundation/StergereComenzi.h"
#include "publications/SablonCote.h"

namespace Catalog {

QString MesajCatalogPlin()
{
    return QStringLiteral("Nu se mai pot adauga publicatii: s-a atins numarul maxim de publicatii (%1).")
        .arg(CheieMaxima);
}

bool AreMiscari(BazaDate &bd, qint64 publicatieId)
{
    static const char *const tabele[] = {
        "DetaliiPublicatie", "PunctPublicatie", "ReturIesiri", "ReturIntrari",
        "DetaliiPublicatieArhiva", "PunctPublicatieArhiva", "ReturIesiriArhiva",
        "ReturIntrariArhiva",
    };
    for (const char *t : tabele) {
        const QString tabela = QString::fromLatin1(t);
        if (!bd.TableExists(tabela)) continue;
        // A table name cannot be bound as a parameter, so it is put into the text from the fixed
        // list above; the key is bound.
        const QVariant gasit = bd.Scalar(
            QStringLiteral("SELECT PublicatieID FROM %1 WHERE PublicatieID = ? LIMIT 1").arg(tabela), {publicatieId});
        if (!gasit.isNull()) return true;
    }
    return false;
}

void StergeDependente(BazaDate &bd, qint64 publicatieId)
{
    Comanda::StergeCuPublicatia(bd, publicatieId);
    SablonCote::StergeCuPublicatia(bd, publicatieId);
    bd.Execute(QStringLiteral("DELETE FROM Preturi WHERE PublicatieID = ?"), {publicatieId});
}

void Sterge(BazaDate &bd, qint64 publicatieId, Recordset *lista)
{
    Tranzactie t(bd);
    StergeDependente(bd, publicatieId);
    bd.Execute(QStringLiteral("DELETE FROM Publicatii WHERE PublicatieID = ?"), {publicatieId});
    t.Confirma();
    // Done after the commit, so the list drops the row only once the deletion stands.
    if (lista) lista->RandSters(QStringLiteral("PublicatieID"), publicatieId);
}

} // namespace Catalog
