#include "finance/PretLunar.h"

#include "documents/PretLivrare.h"
#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/CuArhiva.h"
#include "returns/ValoareRetur.h"

namespace PretLunar {

namespace {

// The latest receipt line (the archived ones alongside) of the issue of the return row
// `r` up to its DataCerere (`conditie` narrows it further, on bare columns): its price,
// Null when there is none.
QString UltimaReceptie(const QString &r, const QString &conditie = {})
{
    return QStringLiteral("(SELECT COALESCE(D.Pret, 0) FROM %1 D ORDER BY D.Data DESC, D.IntrariID DESC LIMIT 1)")
        .arg(CuArhiva::Randuri(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID, Data, Pret"),
                               QStringLiteral("PublicatieID = %1.PublicatieID AND Nr = %1.Nr AND Nr2 = COALESCE(%1.Nr2, '') "
                                              "AND Data <= %1.DataCerere%2")
                                   .arg(r, conditie)));
}

// A query of one partner and span (?1 key, ?2 first day, ?3 day after the last), read
// as one list in date order.
std::vector<Linie> Citeste(BazaDate &bd, const QString &sql, qint64 cheie, const QDate &de, const QDate &panaLa)
{
    Recordset rs = bd.OpenRecordset(sql + QStringLiteral(" ORDER BY Data"), {cheie, de, panaLa});
    std::vector<Linie> linii;
    for (; !rs.Eof(); rs.MoveNext())
        // A line without a price is left out (filtered here, so the price is worked out once).
        if (!rs.IsNull(QStringLiteral("Pret")))
            linii.push_back(Linie{rs.Date(QStringLiteral("Data")), rs.Long(QStringLiteral("Cantitate")),
                              rs.Cur(QStringLiteral("Pret")), rs.Double(QStringLiteral("Comision"))});
    return linii;
}

// The lines of `tabela` with the archived ones (foundation/CuArhiva.h) of the partner
// and span, `cheie` and `data` naming their columns.
QString LiniiLunii(const char *tabela, const QString &coloane, const char *cheie, const char *data, const QString &inPlus = {})
{
    return CuArhiva::Randuri(QLatin1String(tabela), coloane,
                             QStringLiteral("%1 = ?1 AND %2 >= ?2 AND %2 < ?3%3").arg(QLatin1String(cheie), QLatin1String(data), inPlus));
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

// Every reader below reads the working lines with the archived ones alongside, so a
// month reads the same after "Arhivare" as before it.

std::vector<Linie> MarfaPunct(BazaDate &bd, qint64 punctID, const QDate &de, const QDate &panaLa)
{
    return Citeste(bd,
                   QStringLiteral("SELECT PP.Data AS Data, PP.Cantitate AS Cantitate, PP.Comision AS Comision, %1 AS Pret "
                                  "FROM %2 PP")
                       .arg(SqlPretLivrare(QStringLiteral("PP")),
                            LiniiLunii("PunctPublicatie", QStringLiteral("PublicatieID, Nr, Nr2, Data, Cantitate, Comision, Pret"),
                                       "PunctID", "Data")),
                   punctID, de, panaLa);
}

std::vector<Linie> ReturPunct(BazaDate &bd, qint64 punctID, const QDate &de, const QDate &panaLa)
{
    // A line with a link is priced by its delivery line (Null when that has no price:
    // left out), one without by its issue's latest receipt line. The link is looked up
    // once: a delivery line without a price reads 'fara' there, no link Null.
    return Citeste(bd,
                   QStringLiteral("SELECT RI.DataCerere AS Data, RI.CantitateRetur AS Cantitate, RI.Comision AS Comision, "
                                  "NULLIF(COALESCE(%1, %2), 'fara') AS Pret FROM %3 RI")
                       .arg(SqlDinLivrareaRetur(QStringLiteral("RI"),
                                                QStringLiteral("COALESCE(%1, 'fara')").arg(SqlPretLivrare(QStringLiteral("PPL")))),
                            UltimaReceptie(QStringLiteral("RI")),
                            LiniiLunii("ReturIesiri",
                                       QStringLiteral("ReturID, PunctID, PublicatieID, Nr, Nr2, DataCerere, CantitateRetur, Comision"),
                                       "PunctID", "DataCerere")),
                   punctID, de, panaLa);
}

std::vector<Linie> MarfaFurnizor(BazaDate &bd, qint64 furnizorID, const QDate &de, const QDate &panaLa)
{
    return Citeste(bd,
                   QStringLiteral("SELECT Data, CantitateSuma AS Cantitate, Comision, COALESCE(Pret, 0) AS Pret FROM %1")
                       .arg(LiniiLunii("DetaliiPublicatie", QStringLiteral("Data, CantitateSuma, Comision, Pret"), "FurnizorID", "Data")),
                   furnizorID, de, panaLa);
}

std::vector<Linie> ReturFurnizor(BazaDate &bd, qint64 furnizorID, const QDate &de, const QDate &panaLa)
{
    return Citeste(bd,
                   QStringLiteral("SELECT RI.DataCerere AS Data, RI.CantitateRetur AS Cantitate, RI.Comision AS Comision, "
                                  "COALESCE(%1, %2) AS Pret FROM %3 RI "
                                  "UNION ALL SELECT DataRetur, CantitateReturSuma, Comision, COALESCE(Pret, 0) FROM %4")
                       .arg(UltimaReceptie(QStringLiteral("RI"), QStringLiteral(" AND FurnizorID = RI.FurnizorID")),
                            UltimaReceptie(QStringLiteral("RI")),
                            LiniiLunii("ReturIntrari",
                                       QStringLiteral("PublicatieID, Nr, Nr2, FurnizorID, DataCerere, CantitateRetur, Comision"),
                                       "FurnizorID", "DataCerere"),
                            LiniiLunii("DetaliiPublicatie", QStringLiteral("DataRetur, CantitateReturSuma, Comision, Pret"),
                                       "FurnizorID", "DataRetur",
                                       QStringLiteral(" AND Returnat <> 0 AND COALESCE(CantitateReturSuma, 0) <> 0"))),
                   furnizorID, de, panaLa);
}

} // namespace PretLunar
