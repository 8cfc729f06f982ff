#include "documents/PretLivrare.h"

#include "foundation/CuArhiva.h"
#include "receiving/TextNumar.h"

// The rule is written once, in SQL, so that a look-up of one line and a query that
// prices a month of lines at once choose the same receipt line.
namespace {

// The receipt lines of the row `pp`'s issue, read by bare column names inside each
// part of the working lines with the archived ones (foundation/CuArhiva.h). A missing
// Nr2 is the empty text, as stored.
QString ConditieEditie(const QString &pp)
{
    return QStringLiteral("PublicatieID = %1.PublicatieID AND Nr = %1.Nr AND Nr2 = COALESCE(%1.Nr2, '')").arg(pp);
}

// The receipt line of the issue and date, first in key order: its column `coloana`.
// Archived receipt lines are read as working ones (an issue moves whole, its keys kept),
// so a line is priced the same after the archiving as before it.
QString ReceptiaZilei(const QString &pp, const QString &coloana)
{
    const QString coloane = coloana == QLatin1String("IntrariID") ? coloana : QStringLiteral("IntrariID, ") + coloana;
    return QStringLiteral("(SELECT D.%1 FROM %2 D ORDER BY D.IntrariID LIMIT 1)")
        .arg(coloana, CuArhiva::Randuri(QStringLiteral("DetaliiPublicatie"), coloane,
                                         ConditieEditie(pp) + QStringLiteral(" AND Data = %1.Data").arg(pp)));
}

// Whether the issue has a receipt line at all.
QString AreReceptie(const QString &pp) { return CuArhiva::Exista(QStringLiteral("DetaliiPublicatie"), ConditieEditie(pp)); }

// 1: priced by the receipt line of its date; 2: by its own Pret and TVA; Null: no price.
QString FelPret(const QString &pp)
{
    return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN 1 WHEN %2 THEN 2 END").arg(ReceptiaZilei(pp, QStringLiteral("IntrariID")), AreReceptie(pp));
}

} // namespace

QString SqlTVALivrare(const QString &pp, const QString &faraPret)
{
    return QStringLiteral("(CASE %1 WHEN 1 THEN %2 WHEN 2 THEN %3 ELSE %4 END)")
        .arg(FelPret(pp), SqlCotaTVA(ReceptiaZilei(pp, QStringLiteral("TVA"))), SqlCotaTVA(pp + QStringLiteral(".TVA")),
             faraPret);
}

QString SqlPretLivrare(const QString &pp)
{
    // FelPret's rule with the day's receipt line read once: that line's price when it
    // is there (a Null price 0); else, when the issue has a receipt line at all, the
    // line's own; else Null.
    return QStringLiteral("COALESCE((SELECT COALESCE(D.Pret, 0) FROM %1 D ORDER BY D.IntrariID LIMIT 1), "
                          "CASE WHEN %2 THEN COALESCE(%3.Pret, 0) END)")
        .arg(CuArhiva::Randuri(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID, Pret"),
                               ConditieEditie(pp) + QStringLiteral(" AND Data = %1.Data").arg(pp)),
             AreReceptie(pp), pp);
}

std::optional<PretLivrare> PretLinieLivrare(BazaDate &bd, qint32 publicatieID, qint32 nr, const QString &nr2,
                                            const QDate &data, const QVariant &pretLinie, const QVariant &tvaLinie)
{
    const QString doi = nr2.isNull() ? QStringLiteral("") : nr2;
    const QString pp = QStringLiteral("PP");
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT %1 AS Fel, %2 AS PretReceptie, %3 AS TVAReceptie "
                       "FROM (SELECT ? AS PublicatieID, ? AS Nr, ? AS Nr2, ? AS Data) AS PP")
            .arg(FelPret(pp), ReceptiaZilei(pp, QStringLiteral("Pret")), ReceptiaZilei(pp, QStringLiteral("TVA"))),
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
