#include "mainwindow/Arhivare.h"

#include "foundation/CuArhiva.h"

namespace Arhivare {

namespace {

QString ListaColoane(BazaDate &bd, const QString &tabela)
{
    QStringList l;
    for (const QString &c : bd.Columns(tabela)) l << IdentificatorSql(c);
    return l.join(QStringLiteral(", "));
}

// Copies the rows of `tabela` that `conditie` selects into its archive table, then
// deletes them with the same condition; returns the rows moved.
int Muta(BazaDate &bd, const QString &tabela, const QString &conditie, const QVariantList &param)
{
    const QString coloane = ListaColoane(bd, tabela);
    // In the working table's order: the archive keeps the order rows were added in (the
    // links of a return line are read by it).
    const int copiate = bd.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY rowid")
                                       .arg(IdentificatorSql(CuArhiva::NumeArhiva(tabela)), coloane, IdentificatorSql(tabela), conditie),
                                   param);
    const int sterse = bd.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(IdentificatorSql(tabela), conditie), param);
    if (copiate != sterse)
        throw DbEroare(-1, QStringLiteral("Numarul randurilor copiate in %1 (%2) difera de cel al randurilor sterse din %3 (%4).")
                               .arg(CuArhiva::NumeArhiva(tabela)).arg(copiate).arg(tabela).arg(sterse),
                       QStringLiteral("Arhivare"));
    return sterse;
}

} // namespace

QStringList TabeleArhivate()
{
    return {QStringLiteral("PunctPublicatie"), QStringLiteral("DetaliiPublicatie"), QStringLiteral("ReturIesiri"),
            QStringLiteral("RetPublic"),       QStringLiteral("Receptii"),          QStringLiteral("ActeIesiri"),
            QStringLiteral("ActeIntrari"),     QStringLiteral("Desfasuratoare"),    QStringLiteral("ReturIntrari")};
}

namespace {

// The issues closed up to the date, each once, in the temporary table the moves read:
// every receipt line and delivery line dated on or before it, every delivery line on a
// note that is invoiced or not to be invoiced (the point's kind is not invoiced), every
// delivery line of a publication taking part in returns already called back by a
// request, every return line operated on or before the date and on no return document
// still to be invoiced, every copy the points returned sent back to the supplier
// (archived rows counted with the working ones), and no copy left in the depot: what
// was received less what was given out, plus what the points returned, less what went
// back to the supplier (the stored stock's sum over the working rows) is not above 0,
// unless every receipt line of the issue is marked sent back (Returnat): such a line
// closes the copies left on it, which no supplier return reads any more.
// With `returnate` false only issues without return lines close. An empty Nr reads 0
// and an empty Nr2 the empty text.
void AlegeEditiiInchise(BazaDate &bd, const QDate &pana, bool returnate)
{
    bd.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ArhivareEditii "
                              "(PublicatieID INTEGER, Nr INTEGER, Nr2 TEXT, PRIMARY KEY (PublicatieID, Nr, Nr2))"));
    bd.Execute(QStringLiteral("DELETE FROM temp.ArhivareEditii"));
    static const QString sql = QStringLiteral(
        "INSERT INTO temp.ArhivareEditii (PublicatieID, Nr, Nr2) "
        "WITH "
        // Receipt lines: one dated after the date keeps the issue; the copies sent back.
        "DI AS (SELECT PublicatieID AS P, IFNULL(Nr, 0) AS N, IFNULL(Nr2, '') AS N2, "
        "  MAX(CASE WHEN Data <= ?1 THEN 0 ELSE 1 END) AS Deschis, "
        "  SUM(IFNULL(CantitateSuma, 0)) AS Primit, "
        "  SUM(CASE WHEN Returnat <> 0 THEN IFNULL(CantitateReturSuma, 0) ELSE 0 END) AS Trimis, "
        "  SUM(CASE WHEN IFNULL(Returnat, 0) = 0 THEN 1 ELSE 0 END) AS Netrimise "
        "  FROM DetaliiPublicatie GROUP BY 1, 2, 3), "
        "DA AS (SELECT PublicatieID AS P, IFNULL(Nr, 0) AS N, IFNULL(Nr2, '') AS N2, "
        "  SUM(CASE WHEN Returnat <> 0 THEN IFNULL(CantitateReturSuma, 0) ELSE 0 END) AS Trimis "
        "  FROM DetaliiPublicatieArhiva GROUP BY 1, 2, 3), "
        "RF AS (SELECT PublicatieID AS P, IFNULL(Nr, 0) AS N, IFNULL(Nr2, '') AS N2, SUM(IFNULL(CantitateRetur, 0)) AS Trimis "
        "  FROM ReturIntrari GROUP BY 1, 2, 3), "
        "RFA AS (SELECT PublicatieID AS P, IFNULL(Nr, 0) AS N, IFNULL(Nr2, '') AS N2, SUM(IFNULL(CantitateRetur, 0)) AS Trimis "
        "  FROM ReturIntrariArhiva GROUP BY 1, 2, 3), "
        // Delivery lines, per point: dated after the date or on a note still to be
        // invoiced; or not yet called back while their publication takes part in
        // returns and the point has not returned every copy it got.
        "LP AS (SELECT L.PublicatieID AS P, IFNULL(L.Nr, 0) AS N, IFNULL(L.Nr2, '') AS N2, L.PunctID AS Pc, "
        "  MAX(CASE WHEN IFNULL(L.Data <= ?1, 0) = 0 THEN 1 "
        "           WHEN IFNULL(T.CuTVA, 0) <> 0 AND IFNULL(A.Facturat, 0) = 0 THEN 1 ELSE 0 END) AS Deschis, "
        "  MAX(CASE WHEN L.CerutLaRetur = 0 AND IFNULL(TP.PrelRetur, 0) <> 0 THEN 1 ELSE 0 END) AS Nechemat, "
        "  SUM(IFNULL(L.Cantitate, 0)) AS Livrat "
        "  FROM PunctPublicatie L LEFT JOIN PuncteLucru PL ON PL.PunctID = L.PunctID "
        "  LEFT JOIN TipPuncte T ON T.TipPunctID = PL.Tip LEFT JOIN ActeIesiri A ON A.ActID = L.ActID "
        "  LEFT JOIN Publicatii PB ON PB.PublicatieID = L.PublicatieID LEFT JOIN TipPublicatii TP ON TP.TipID = PB.TipID "
        "  GROUP BY 1, 2, 3, 4), "
        "RP AS (SELECT PublicatieID AS P, IFNULL(Nr, 0) AS N, IFNULL(Nr2, '') AS N2, PunctID AS Pc, "
        "  SUM(IFNULL(CantitateRetur, 0)) AS Returnat FROM ReturIesiri GROUP BY 1, 2, 3, 4), "
        "LI AS (SELECT LP.P, LP.N, LP.N2, "
        "  MAX(CASE WHEN LP.Deschis <> 0 THEN 1 WHEN LP.Nechemat <> 0 AND IFNULL(RP.Returnat, 0) < LP.Livrat THEN 1 ELSE 0 END) "
        "  AS Deschis, SUM(LP.Livrat) AS Livrat FROM LP LEFT JOIN RP ON RP.P = LP.P AND RP.N = LP.N AND RP.N2 = LP.N2 AND RP.Pc IS LP.Pc "
        "  GROUP BY 1, 2, 3), "
        // Return lines: not operated, operated after the date, or on a return document
        // still to be invoiced; the copies returned.
        "RI AS (SELECT R.PublicatieID AS P, IFNULL(R.Nr, 0) AS N, IFNULL(R.Nr2, '') AS N2, "
        "  MAX(CASE WHEN R.Returnat = 0 OR IFNULL(R.DataRetur <= ?1, 0) = 0 THEN 1 "
        "           WHEN IFNULL(R.ActID, 0) <> 0 AND IFNULL(T.CuTVA, 0) <> 0 AND IFNULL(A.Facturat, 0) = 0 THEN 1 ELSE 0 END) AS Deschis, "
        "  SUM(IFNULL(R.CantitateRetur, 0)) AS Returnat "
        "  FROM ReturIesiri R LEFT JOIN PuncteLucru PL ON PL.PunctID = R.PunctID "
        "  LEFT JOIN TipPuncte T ON T.TipPunctID = PL.Tip LEFT JOIN ActeRetur A ON A.ActID = R.ActID "
        "  GROUP BY 1, 2, 3), "
        "RA AS (SELECT PublicatieID AS P, IFNULL(Nr, 0) AS N, IFNULL(Nr2, '') AS N2, SUM(IFNULL(CantitateRetur, 0)) AS Returnat "
        "  FROM ReturIesiriArhiva GROUP BY 1, 2, 3), "
        "E AS (SELECT P, N, N2 FROM DI UNION SELECT P, N, N2 FROM LI UNION SELECT P, N, N2 FROM RI) "
        "SELECT E.P, E.N, E.N2 FROM E "
        "LEFT JOIN DI ON DI.P = E.P AND DI.N = E.N AND DI.N2 = E.N2 "
        "LEFT JOIN DA ON DA.P = E.P AND DA.N = E.N AND DA.N2 = E.N2 "
        "LEFT JOIN RF ON RF.P = E.P AND RF.N = E.N AND RF.N2 = E.N2 "
        "LEFT JOIN RFA ON RFA.P = E.P AND RFA.N = E.N AND RFA.N2 = E.N2 "
        "LEFT JOIN LI ON LI.P = E.P AND LI.N = E.N AND LI.N2 = E.N2 "
        "LEFT JOIN RI ON RI.P = E.P AND RI.N = E.N AND RI.N2 = E.N2 "
        "LEFT JOIN RA ON RA.P = E.P AND RA.N = E.N AND RA.N2 = E.N2 "
        "WHERE E.P IS NOT NULL AND IFNULL(DI.Deschis, 0) = 0 AND IFNULL(LI.Deschis, 0) = 0 AND IFNULL(RI.Deschis, 0) = 0 "
        "AND (?2 <> 0 OR RI.P IS NULL) "
        "AND IFNULL(RI.Returnat, 0) + IFNULL(RA.Returnat, 0) <= "
        "  IFNULL(DI.Trimis, 0) + IFNULL(DA.Trimis, 0) + IFNULL(RF.Trimis, 0) + IFNULL(RFA.Trimis, 0) "
        // No copy left to give out or send back: a receipt line sent back closes what
        // is left of it in the depot (no later supplier return reads it), so only an
        // issue with a line not yet sent back keeps its copies left.
        "AND ((DI.P IS NOT NULL AND DI.Netrimise = 0) OR "
        "  IFNULL(DI.Primit, 0) - IFNULL(LI.Livrat, 0) + IFNULL(RI.Returnat, 0) - IFNULL(DI.Trimis, 0) - IFNULL(RF.Trimis, 0) <= 0)");
    bd.Execute(sql, {pana, returnate ? 1 : 0});
}

// The rows of a closed issue (a table with PublicatieID, Nr and Nr2).
const QString kEditieInchisa = QStringLiteral(
    "(PublicatieID, IFNULL(Nr, 0), IFNULL(Nr2, '')) IN (SELECT PublicatieID, Nr, Nr2 FROM temp.ArhivareEditii)");

} // namespace

Rezultat Arhiveaza(BazaDate &bd, const QDate &pana, bool returnate, const std::function<bool(const QString &)> &exista,
                   const std::function<void(const QString &)> &pas)
{
    Rezultat r;
    Tranzactie t(bd);
    for (const QString &tabela : TabeleArhivate())
        if (CuArhiva::PregatesteArhiva(bd, tabela, exista)) r.TabeleCreate << CuArhiva::NumeArhiva(tabela);

    // Only what is closed moves, and an issue moves whole: its return lines with their
    // links, its delivery lines and its receipt lines. What is still open (a request not
    // yet operated, copies not yet sent back, a note still to be invoiced) keeps its
    // issue in the working tables, where every limit, price and total reads it.
    AlegeEditiiInchise(bd, pana, returnate);

    // The stored stock loses what the moved rows held: the file's triggers take each
    // deleted row's copies off its issue.
    // The links first, while the return lines that choose them are still there.
    r.RetPublic = Muta(bd, QStringLiteral("RetPublic"),
                       QStringLiteral("ReturID IN (SELECT ReturID FROM ReturIesiri WHERE %1)").arg(kEditieInchisa), {});
    if (pas) pas(QStringLiteral("RetPublic"));

    r.ReturIesiri = Muta(bd, QStringLiteral("ReturIesiri"), kEditieInchisa, {});
    if (pas) pas(QStringLiteral("ReturIesiri"));

    r.PunctPublicatie = Muta(bd, QStringLiteral("PunctPublicatie"), kEditieInchisa, {});
    if (pas) pas(QStringLiteral("PunctPublicatie"));

    // The copies sent back under the older scheme go with their issue: the stored stock
    // keeps nothing of an issue that moved.
    r.ReturIntrari = Muta(bd, QStringLiteral("ReturIntrari"), kEditieInchisa, {});
    r.DetaliiPublicatie = Muta(bd, QStringLiteral("DetaliiPublicatie"), kEditieInchisa, {});
    if (pas) pas(QStringLiteral("DetaliiPublicatie"));

    bd.Execute(QStringLiteral("DROP TABLE temp.ArhivareEditii"));
    t.Confirma();
    return r;
}

} // namespace Arhivare
