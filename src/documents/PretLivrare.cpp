#include "documents/PretLivrare.h"

#include "receiving/TextNumar.h"

// The rule is written once, in SQL, so that a look-up of one line and a query that
// prices a month of lines at once choose the same receipt line.
namespace {

QString ConditieEditie(const QString &pp)
{
    // A missing Nr2 is the empty text, as stored.
    return QStringLiteral("D.PublicatieID = %1.PublicatieID AND D.Nr = %1.Nr AND D.Nr2 = COALESCE(%1.Nr2, '')").arg(pp);
}

// The receipt line of the issue and date, first in key order: its column `coloana`.
// `receptii` names the receipt lines read (the table, or the table with its archive).
QString ReceptiaZilei(const QString &pp, const QString &coloana, const QString &receptii = QStringLiteral("DetaliiPublicatie"))
{
    return QStringLiteral("(SELECT D.%1 FROM %4 D WHERE %2 AND D.Data = %3.Data ORDER BY D.IntrariID LIMIT 1)")
        .arg(coloana, ConditieEditie(pp), pp, receptii);
}

// 1: priced by the receipt line of its date; 2: by its own Pret and TVA; Null: no price.
QString FelPret(const QString &pp, const QString &receptii = QStringLiteral("DetaliiPublicatie"))
{
    return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN 1 WHEN EXISTS (SELECT 1 FROM %3 D WHERE %2) THEN 2 END")
        .arg(ReceptiaZilei(pp, QStringLiteral("IntrariID"), receptii), ConditieEditie(pp), receptii);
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
    return QStringLiteral("COALESCE((SELECT COALESCE(D.Pret, 0) FROM DetaliiPublicatie D WHERE %1 AND D.Data = %2.Data ORDER BY "
                          "D.IntrariID LIMIT 1), CASE WHEN EXISTS (SELECT 1 FROM DetaliiPublicatie D WHERE %1) THEN COALESCE(%2.Pret, 0) END)")
        .arg(ConditieEditie(pp), pp);
}

QString ReceptiiCuArhiva(BazaDate &bd)
{
    if (!bd.TableExists(QStringLiteral("DetaliiPublicatieArhiva"))) return QStringLiteral("DetaliiPublicatie");
    const QString coloane = QStringLiteral("IntrariID, PublicatieID, Nr, Nr2, Data, Pret, TVA");
    return QStringLiteral("(SELECT %1 FROM DetaliiPublicatie UNION ALL SELECT %1 FROM DetaliiPublicatieArhiva)").arg(coloane);
}

std::optional<PretLivrare> PretLinieLivrare(BazaDate &bd, qint32 publicatieID, qint32 nr, const QString &nr2,
                                            const QDate &data, const QVariant &pretLinie, const QVariant &tvaLinie,
                                            const QString &receptii)
{
    const QString doi = nr2.isNull() ? QStringLiteral("") : nr2;
    const QString pp = QStringLiteral("PP");
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT %1 AS Fel, %2 AS PretReceptie, %3 AS TVAReceptie "
                       "FROM (SELECT ? AS PublicatieID, ? AS Nr, ? AS Nr2, ? AS Data) AS PP")
            .arg(FelPret(pp, receptii), ReceptiaZilei(pp, QStringLiteral("Pret"), receptii),
                 ReceptiaZilei(pp, QStringLiteral("TVA"), receptii)),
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
