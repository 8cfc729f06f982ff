#include "documents/PretLivrare.h"

#include "foundation/PretFacturat.h"
#include "receiving/TextNumar.h"

// The rule is written once, in SQL, in the data layer (foundation/PretFacturat.h, which
// keeps an invoiced line's price by it), so that a look-up of one line, a query that
// prices a month of lines at once and the guard of invoiced prices choose the same
// receipt line, the archived ones read alongside.
QString SqlTVALivrare(const QString &pp, const QString &faraPret) { return PretFacturat::SqlTVALivrare(pp, faraPret); }

QString SqlPretLivrare(const QString &pp) { return PretFacturat::SqlPretLivrare(pp); }

std::optional<PretLivrare> PretLinieLivrare(BazaDate &bd, qint32 publicatieID, qint32 nr, const QString &nr2,
                                            const QDate &data, const QVariant &pretLinie, const QVariant &tvaLinie)
{
    const QString doi = nr2.isNull() ? QStringLiteral("") : nr2;
    const QString pp = QStringLiteral("PP");
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT %1 AS Fel, %2 AS PretReceptie, %3 AS TVAReceptie "
                       "FROM (SELECT ? AS PublicatieID, ? AS Nr, ? AS Nr2, ? AS Data) AS PP")
            .arg(PretFacturat::SqlFelPret(pp), PretFacturat::SqlReceptiaZilei(pp, QStringLiteral("Pret")),
                 PretFacturat::SqlReceptiaZilei(pp, QStringLiteral("TVA"))),
        {publicatieID, nr, doi, data});
    if (rs.Eof() || rs.IsNull(QStringLiteral("Fel"))) return std::nullopt;
    if (rs.Long(QStringLiteral("Fel")) == 1)
        return PretLivrare{rs.Cur(QStringLiteral("PretReceptie")), CitesteCotaTVA(rs.Field(QStringLiteral("TVAReceptie"))), false};
    return PretLivrare{VarCurrency(pretLinie), CitesteCotaTVA(tvaLinie), true};
}

QString MesajFaraPret(const QString &denPublicatie, const QVariant &nr, const QVariant &nr2)
{
    return MesajPublicatiiSterse + QStringLiteral("\r\nPublicatia ") + denPublicatie + QStringLiteral(" nr. ") + TextNumar(nr, nr2);
}
