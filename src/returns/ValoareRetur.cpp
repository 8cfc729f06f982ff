#include "returns/ValoareRetur.h"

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

std::optional<PretRetur> PretLinieRetur(BazaDate &bd, qint64 returID, bool arhivat)
{
    if (arhivat) {
        // The line and its links archived together: the same choice over the archive's
        // rows (the links in the order they were archived, which is the order they were
        // added), the delivery line looked for among the archived and the working ones.
        if (!bd.TableExists(QStringLiteral("ReturIesiriArhiva")) || !bd.TableExists(QStringLiteral("RetPublicArhiva")) ||
            !bd.TableExists(QStringLiteral("PunctPublicatieArhiva")))
            return std::nullopt;
        const QString coloane = QStringLiteral("ID, PunctID, PublicatieID, Nr, Nr2, Data, Pret, TVA");
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT PP.ID, PP.PublicatieID, PP.Nr, PP.Nr2, PP.Data, PP.Pret, PP.TVA FROM ReturIesiriArhiva L "
                           "JOIN RetPublicArhiva RPL ON RPL.ReturID = L.ReturID "
                           "JOIN (SELECT 0 AS Sursa, rowid AS Ordine, %1 FROM PunctPublicatieArhiva UNION ALL "
                           "SELECT 1, rowid, %1 FROM PunctPublicatie) PP ON PP.ID = RPL.ID AND PP.PunctID = L.PunctID "
                           "WHERE L.ReturID = ? ORDER BY RPL.rowid DESC, PP.Sursa, PP.Ordine LIMIT 1")
                .arg(coloane),
            {returID});
        if (rs.Eof()) return std::nullopt;
        const QDate data = rs.Date(QStringLiteral("Data"));
        const auto pret = PretLinieLivrare(bd, qint32(rs.Long(QStringLiteral("PublicatieID"))),
                                           qint32(rs.Long(QStringLiteral("Nr"))), rs.Text(QStringLiteral("Nr2")), data,
                                           rs.Field(QStringLiteral("Pret")), rs.Field(QStringLiteral("TVA")),
                                           ReceptiiCuArhiva(bd));
        if (!pret) return std::nullopt;
        return PretRetur{rs.Long(QStringLiteral("ID")), data, *pret};
    }
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT PP.ID, PP.PublicatieID, PP.Nr, PP.Nr2, PP.Data, PP.Pret, PP.TVA "
                       "FROM ReturIesiri L JOIN PunctPublicatie PP ON PP.rowid = %1 WHERE L.ReturID = ?")
            .arg(SqlLinieLivrareRetur(QStringLiteral("L"))),
        {returID});
    if (rs.Eof()) return std::nullopt;
    const QDate data = rs.Date(QStringLiteral("Data"));
    const auto pret = PretLinieLivrare(bd, qint32(rs.Long(QStringLiteral("PublicatieID"))), qint32(rs.Long(QStringLiteral("Nr"))),
                                       rs.Text(QStringLiteral("Nr2")), data, rs.Field(QStringLiteral("Pret")),
                                       rs.Field(QStringLiteral("TVA")));
    if (!pret) return std::nullopt;
    return PretRetur{rs.Long(QStringLiteral("ID")), data, *pret};
}
