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

std::optional<PretRetur> PretLinieRetur(BazaDate &bd, qint64 returID)
{
    // RetPublic has no key of its own: its rowid is the order the links were added in.
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT PP.ID, PP.PublicatieID, PP.Nr, PP.Nr2, PP.Data, PP.Pret, PP.TVA "
                       "FROM RetPublic R JOIN ReturIesiri L ON L.ReturID = R.ReturID "
                       "JOIN PunctPublicatie PP ON PP.ID = R.ID AND PP.PunctID = L.PunctID "
                       "WHERE R.ReturID = ? ORDER BY R.rowid DESC, PP.rowid LIMIT 1"),
        {returID});
    if (rs.Eof()) return std::nullopt;
    const QDate data = rs.Date(QStringLiteral("Data"));
    const auto pret = PretLinieLivrare(bd, qint32(rs.Long(QStringLiteral("PublicatieID"))), qint32(rs.Long(QStringLiteral("Nr"))),
                                       rs.Text(QStringLiteral("Nr2")), data, rs.Field(QStringLiteral("Pret")),
                                       rs.Field(QStringLiteral("TVA")));
    if (!pret) return std::nullopt;
    return PretRetur{rs.Long(QStringLiteral("ID")), data, *pret};
}
