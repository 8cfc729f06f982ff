#include "finance/PretLunar.h"

#include "documents/PretLivrare.h"
#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "returns/ValoareRetur.h"

namespace PretLunar {

namespace {

// The latest receipt line of the issue of the return row `r` up to its DataCerere
// (`conditie` narrows it further): its price, Null when there is none.
QString UltimaReceptie(const QString &r, const QString &conditie = {})
{
    return QStringLiteral("(SELECT COALESCE(D.Pret, 0) FROM DetaliiPublicatie D WHERE D.PublicatieID = %1.PublicatieID "
                          "AND D.Nr = %1.Nr AND D.Nr2 = COALESCE(%1.Nr2, '') AND D.Data <= %1.DataCerere %2"
                          "ORDER BY D.Data DESC, D.IntrariID DESC LIMIT 1)")
        .arg(r, conditie);
}

// `parti` selects of one partner and span each ("? ... ? ... ?": key, first day, day after
// the last), read as one list in date order.
std::vector<Linie> Citeste(BazaDate &bd, const QString &sql, qint64 cheie, const QDate &de, const QDate &panaLa, int parti = 1)
{
    QVariantList p;
    for (int i = 0; i < parti; ++i) p << cheie << de << panaLa;
    Recordset rs = bd.OpenRecordset(sql + QStringLiteral(" ORDER BY Data"), p);
    std::vector<Linie> linii;
    for (; !rs.Eof(); rs.MoveNext())
        // A line without a price is left out (filtered here, so the price is worked out once).
        if (!rs.IsNull(QStringLiteral("Pret")))
            linii.push_back(Linie{rs.Date(QStringLiteral("Data")), rs.Long(QStringLiteral("Cantitate")),
                              rs.Cur(QStringLiteral("Pret")), rs.Double(QStringLiteral("Comision"))});
    return linii;
}

} // namespace

Currency Valoare(const Linie &l, bool cuComision)
{
    // The line's figures as every document counts them: its value rounded once to the
    // cent, its commission from that value rounded once, the rest the difference.
    const Currency valoare = CifreLinie::Valoare(l.Cantitate, l.Pret);
    if (!cuComision) return valoare;
    return valoare - CifreLinie::ProcentLaBan(valoare, l.Comision);
}

Currency Suma(const std::vector<Linie> &linii, bool cuComision)
{
    Currency s;
    for (const Linie &l : linii) s = s + Valoare(l, cuComision);
    return s;
}

std::vector<Linie> MarfaPunct(BazaDate &bd, qint64 punctID, const QDate &de, const QDate &panaLa)
{
    return Citeste(bd,
                   QStringLiteral("SELECT PP.Data AS Data, PP.Cantitate AS Cantitate, PP.Comision AS Comision, %1 AS Pret "
                                  "FROM PunctPublicatie PP WHERE PP.PunctID = ? AND PP.Data >= ? AND PP.Data < ?")
                       .arg(SqlPretLivrare(QStringLiteral("PP"))),
                   punctID, de, panaLa);
}

std::vector<Linie> ReturPunct(BazaDate &bd, qint64 punctID, const QDate &de, const QDate &panaLa)
{
    return Citeste(bd,
                   QStringLiteral("SELECT RI.DataCerere AS Data, RI.CantitateRetur AS Cantitate, RI.Comision AS Comision, "
                                  "CASE WHEN PPR.rowid IS NOT NULL THEN %1 ELSE %2 END AS Pret "
                                  "FROM ReturIesiri RI LEFT JOIN PunctPublicatie PPR ON PPR.rowid = %3 "
                                  "WHERE RI.PunctID = ? AND RI.DataCerere >= ? AND RI.DataCerere < ?")
                       .arg(SqlPretLivrare(QStringLiteral("PPR")), UltimaReceptie(QStringLiteral("RI")),
                            SqlLinieLivrareRetur(QStringLiteral("RI"))),
                   punctID, de, panaLa);
}

std::vector<Linie> MarfaFurnizor(BazaDate &bd, qint64 furnizorID, const QDate &de, const QDate &panaLa)
{
    return Citeste(bd,
                   QStringLiteral("SELECT Data, CantitateSuma AS Cantitate, Comision, COALESCE(Pret, 0) AS Pret "
                                  "FROM DetaliiPublicatie WHERE FurnizorID = ? AND Data >= ? AND Data < ?"),
                   furnizorID, de, panaLa);
}

std::vector<Linie> ReturFurnizor(BazaDate &bd, qint64 furnizorID, const QDate &de, const QDate &panaLa)
{
    return Citeste(bd,
                   QStringLiteral("SELECT RI.DataCerere AS Data, RI.CantitateRetur AS Cantitate, RI.Comision AS Comision, "
                                  "COALESCE(%1, %2) AS Pret FROM ReturIntrari RI "
                                  "WHERE RI.FurnizorID = ? AND RI.DataCerere >= ? AND RI.DataCerere < ? "
                                  "UNION ALL SELECT DataRetur, CantitateReturSuma, Comision, COALESCE(Pret, 0) FROM DetaliiPublicatie "
                                  "WHERE FurnizorID = ? AND DataRetur >= ? AND DataRetur < ? AND Returnat <> 0 "
                                  "AND COALESCE(CantitateReturSuma, 0) <> 0")
                       .arg(UltimaReceptie(QStringLiteral("RI"), QStringLiteral("AND D.FurnizorID = RI.FurnizorID ")),
                            UltimaReceptie(QStringLiteral("RI"))),
                   furnizorID, de, panaLa, 2);
}

} // namespace PretLunar
