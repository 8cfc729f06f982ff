#include "returns/ValoareRetur.h"

#include "foundation/CuArhiva.h"

QString DenumireRetur(const QVariant &afisDenRetur, const QVariant &denScurta, const QVariant &denumireTip,
                      const QString &denPublicatie)
{
    if (afisDenRetur.isNull()) return {};
    bool ok = false;
    const double mod = afisDenRetur.toDouble(&ok);
    if (!ok) return {};
    if (mod == 0) return QStringLiteral(" ") + denPublicatie;
    if (mod == 1) return VarText(denScurta) + denPublicatie;
    if (mod == 2) return VarText(denumireTip) + denPublicatie;
    return {};
}

namespace {

// The delivery lines (with the archived ones) of the point `punct` that `chei` names.
QString LiniiLivrareRetur(const QString &coloane, const QString &conditie)
{
    return CuArhiva::Randuri(QStringLiteral("PunctPublicatie"), coloane + QStringLiteral(", rowid AS Ordine"), conditie);
}

} // namespace

QString SqlDinLivrareaRetur(const QString &l, const QString &expresie)
{
    // The links of the line on its own side, the last added first; of each the delivery
    // line of the line's point, one on the line's side before one on the other, the
    // first added first. A link without such a delivery line is passed over.
    const QString linie = QStringLiteral("ID = RPL.ID AND PunctID = %1.PunctID").arg(l);
    // The engine resolves no outer column in an ORDER BY: the side is compared in the
    // delivery lines' own columns.
    return QStringLiteral("(SELECT (SELECT %1 FROM (SELECT PPX.*, PPX.Arhivat <> %3.Arhivat AS AltaParte FROM %2 PPX) PPL "
                          "ORDER BY PPL.AltaParte, PPL.Ordine LIMIT 1) "
                          "FROM %4 RPL WHERE %5 ORDER BY RPL.Ordine DESC LIMIT 1)")
        .arg(expresie,
             LiniiLivrareRetur(QStringLiteral("ID, PunctID, PublicatieID, Nr, Nr2, Data, Pret, TVA"), linie), l,
             CuArhiva::Randuri(QStringLiteral("RetPublic"), QStringLiteral("ID, rowid AS Ordine"),
                               QStringLiteral("ReturID = %1.ReturID").arg(l), l + QStringLiteral(".Arhivat")),
             CuArhiva::Exista(QStringLiteral("PunctPublicatie"), linie));
}

std::optional<PretRetur> PretLinieRetur(BazaDate &bd, qint64 returID, bool arhivat)
{
    // The line and its links on their side (a file archived by an older build may give
    // an archived line the key of a working one), the delivery line on either.
    const QString parte = QStringLiteral("?2");
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT PPL.ID, PPL.PublicatieID, PPL.Nr, PPL.Nr2, PPL.Data, PPL.Pret, PPL.TVA FROM %1 L "
                       "CROSS JOIN %2 RPL CROSS JOIN %3 PPL ON PPL.ID = RPL.ID AND PPL.PunctID = L.PunctID "
                       "ORDER BY RPL.Ordine DESC, PPL.Arhivat <> ?2, PPL.Ordine LIMIT 1")
            .arg(CuArhiva::Randuri(QStringLiteral("ReturIesiri"), QStringLiteral("PunctID"), QStringLiteral("ReturID = ?1"), parte),
                 CuArhiva::Randuri(QStringLiteral("RetPublic"), QStringLiteral("ID, rowid AS Ordine"), QStringLiteral("ReturID = ?1"), parte),
                 LiniiLivrareRetur(QStringLiteral("ID, PunctID, PublicatieID, Nr, Nr2, Data, Pret, TVA"),
                                   QStringLiteral("ID IN (SELECT ID FROM RetPublic WHERE ReturID = ?1 "
                                                  "UNION ALL SELECT ID FROM RetPublicArhiva WHERE ReturID = ?1)"))),
        {returID, arhivat ? 1 : 0});
    if (rs.Eof()) return std::nullopt;
    const QDate data = rs.Date(QStringLiteral("Data"));
    const auto pret = PretLinieLivrare(bd, qint32(rs.Long(QStringLiteral("PublicatieID"))), qint32(rs.Long(QStringLiteral("Nr"))),
                                       rs.Text(QStringLiteral("Nr2")), data, rs.Field(QStringLiteral("Pret")),
                                       rs.Field(QStringLiteral("TVA")));
    if (!pret) return std::nullopt;
    return PretRetur{rs.Long(QStringLiteral("ID")), data, *pret};
}
