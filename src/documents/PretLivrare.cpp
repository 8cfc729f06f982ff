#include "documents/PretLivrare.h"

std::optional<PretLivrare> PretLinieLivrare(BazaDate &bd, qint32 publicatieID, qint32 nr, const QString &nr2,
                                            const QDate &data, const QVariant &pretLinie, const QVariant &tvaLinie)
{
    // A missing Nr2 is the empty text, as stored.
    const QString doi = nr2.isNull() ? QStringLiteral("") : nr2;
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT TVA, Pret FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ? AND Data = ? "
                       "ORDER BY IntrariID"),
        {publicatieID, nr, doi, data});
    if (!rs.Eof()) return PretLivrare{rs.Cur(QStringLiteral("Pret")), qint32(rs.Long(QStringLiteral("TVA"))), false};
    const QVariant altundeva = bd.Scalar(
        QStringLiteral("SELECT 1 FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ? LIMIT 1"),
        {publicatieID, nr, doi});
    if (altundeva.isNull()) return std::nullopt;
    return PretLivrare{VarCurrency(pretLinie), qint32(VarLong(tvaLinie)), true};
}
