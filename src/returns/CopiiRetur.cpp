/*
 * Weighs, issue by issue, the copies the points returned against the copies already sent to the
 * suppliers. One helper writes the subquery that sums a column over a table and its archive, and
 * the two Sql functions build the returned and sent figures from it. CopiiEditie reads both
 * figures in one query, and MinimLinie derives from them how far a single return line can be
 * lowered. Nothing is written to the database.
 */
#include "returns/CopiiRetur.h"

#include "foundation/CuArhiva.h"

#include <algorithm>

namespace CopiiRetur {

namespace {

// The sum of `coloana` over the rows of `tabela` and its archive (foundation/CuArhiva.h)
// of the issue that `conditie` keeps.
QString SumaEditie(const char *tabela, const char *coloana, const char *conditie, const QString &publicatie, const QString &nr,
                   const QString &nr2)
{
    // SUM over no rows gives Null, and Null plus a number is Null, so each part falls back to 0
    // before SqlTrimise adds two of them. The issue arguments go into the statement as SQL text:
    // pass column names or expressions, not values.
    return QStringLiteral("IFNULL((SELECT SUM(%1) FROM %2), 0)")
        .arg(QLatin1String(coloana),
             CuArhiva::Randuri(QLatin1String(tabela), QLatin1String(coloana),
                               QStringLiteral("PublicatieID = %1 AND Nr = %2 AND IFNULL(Nr2, '') = %3%4")
                                   .arg(publicatie, nr, nr2, conditie ? QStringLiteral(" AND ") + QLatin1String(conditie) : QString())));
}

} // namespace

QString SqlReturnate(const QString &publicatie, const QString &nr, const QString &nr2)
{
    return SumaEditie("ReturIesiri", "CantitateRetur", nullptr, publicatie, nr, nr2);
}

QString SqlTrimise(const QString &publicatie, const QString &nr, const QString &nr2)
{
    // The brackets keep the sum whole inside a larger expression, such as returned - (4 + 3).
    return QLatin1Char('(') + SumaEditie("DetaliiPublicatie", "CantitateReturSuma", "Returnat <> 0", publicatie, nr, nr2) +
           QStringLiteral(" + ") + SumaEditie("ReturIntrari", "CantitateRetur", nullptr, publicatie, nr, nr2) + QLatin1Char(')');
}

Copii CopiiEditie(BazaDate &bd, qint32 publicatie, qint32 nr, const QString &nr2)
{
    // K binds the issue once, while the three subqueries name it three times over.
    const QString p = QStringLiteral("K.P"), n = QStringLiteral("K.N"), n2 = QStringLiteral("K.N2");
    Recordset rs = bd.OpenRecordset(QStringLiteral("WITH K(P, N, N2) AS (VALUES (?, ?, ?)) SELECT ") + SqlReturnate(p, n, n2) +
                                        QStringLiteral(" AS Ret, ") + SqlTrimise(p, n, n2) + QStringLiteral(" AS Dus FROM K"),
                                    {publicatie, nr, nr2.isNull() ? QStringLiteral("") : nr2});
    Copii c;
    if (!rs.Eof()) {
        c.Returnate = rs.Long(QStringLiteral("Ret"));
        c.Trimise = rs.Long(QStringLiteral("Dus"));
    }
    return c;
}

qint64 MinimLinie(BazaDate &bd, qint64 returID)
{
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT PublicatieID, Nr, IFNULL(Nr2, '') AS Nr2, CantitateRetur FROM ReturIesiri WHERE ReturID = ?"), {returID});
    if (rs.Eof()) return 0;
    const Copii c = CopiiEditie(bd, qint32(rs.Long(QStringLiteral("PublicatieID"))), qint32(rs.Long(QStringLiteral("Nr"))),
                                rs.Text(QStringLiteral("Nr2")));
    // With 30 copies returned, 10 of them on this line, the others hold 20. If 25 were sent, this
    // line must keep 5; if 18 were sent, the difference is -2 and the minimum is 0.
    const qint64 altele = c.Returnate - rs.Long(QStringLiteral("CantitateRetur"));
    return std::max<qint64>(0, c.Trimise - altele);
}

bool LinieFacturata(BazaDate &bd, qint64 returID)
{
    // A line on no return document drops out of the join, so the answer is false. Either the flag
    // or an invoice key is enough.
    return !bd.Scalar(QStringLiteral("SELECT 1 FROM ReturIesiri R JOIN ActeRetur A ON A.ActID = R.ActID WHERE R.ReturID = ? "
                                     "AND (IFNULL(A.Facturat, 0) <> 0 OR A.FacturaID IS NOT NULL)"),
                      {returID})
                .isNull();
}

QString MesajSubTrimis(const QString &publicatie, const QString &numar, qint64 minim)
{
    return QStringLiteral("ATENTIE: Retur trimis furnizorului\nDin returul publicatiei ") + publicatie + QStringLiteral(" nr. ") +
           numar + QStringLiteral(" s-au trimis deja furnizorului ") + QString::number(minim) +
           QStringLiteral(" buc.\nReturul nu poate fi mai mic de ") + QString::number(minim) + QStringLiteral(" buc.");
}

QString MesajLinieFacturata(const QString &publicatie, const QString &numar)
{
    return QStringLiteral("Returul publicatiei ") + publicatie + QStringLiteral(" nr. ") + numar +
           QStringLiteral(" este pe un act de retur facturat si nu mai poate fi modificat!");
}

} // namespace CopiiRetur
