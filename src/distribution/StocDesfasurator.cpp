#include "distribution/StocDesfasurator.h"

#include "distribution/RandDesfasurator.h"
#include "foundation/Rutine.h"
#include "platform/Grid.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Desfasurator {

namespace {

using CheieStoc = std::tuple<qint32, qint32, QString>;

// A receipt line's copies received, less those it sent back to its supplier from the
// returns window (counted on returned lines only): both terms in one pass over the lines.
const QString kReceptionatNet = QStringLiteral(
    "COALESCE(CantitateSuma, 0) - CASE WHEN Returnat <> 0 THEN COALESCE(CantitateReturSuma, 0) ELSE 0 END");

void Aduna(BazaDate &bd, const QString &tabel, const QString &coloana, int semn, std::map<CheieStoc, qint64> &stoc)
{
    // Grouped by the stored columns, so that the issue index (with the quantity) gives
    // the groups in order without a sort; an empty Nr joins 0 and an empty Nr2 the empty
    // text here.
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, Nr, Nr2, SUM(") + coloana + QStringLiteral(") AS S FROM ") +
                                    tabel + QStringLiteral(" GROUP BY PublicatieID, Nr, Nr2"));
    for (; !rs.Eof(); rs.MoveNext()) {
        QString nr2 = rs.Text(QStringLiteral("Nr2"));
        if (nr2.isNull()) nr2 = QStringLiteral("");
        const CheieStoc k{qint32(rs.Long(QStringLiteral("PublicatieID"))), qint32(rs.Long(QStringLiteral("Nr"))), nr2};
        auto it = stoc.find(k);
        if (it == stoc.end()) {
            if (semn > 0 && tabel == QStringLiteral("DetaliiPublicatie")) it = stoc.emplace(k, 0).first;
            else continue;  // only issues of the receipt lines are listed
        }
        it->second += semn * rs.Long(QStringLiteral("S"));
    }
}

} // namespace

std::vector<PublicatieStoc> PublicatiiInStoc(BazaDate &bd)
{
    std::map<CheieStoc, qint64> stoc;
    Aduna(bd, QStringLiteral("DetaliiPublicatie"), kReceptionatNet, 1, stoc);
    Aduna(bd, QStringLiteral("ReturIesiri"), QStringLiteral("CantitateRetur"), 1, stoc);
    Aduna(bd, QStringLiteral("PunctPublicatie"), QStringLiteral("Cantitate"), -1, stoc);
    Aduna(bd, QStringLiteral("ReturIntrari"), QStringLiteral("CantitateRetur"), -1, stoc);
    // The names, read once for the list (not once per issue).
    std::map<qint32, QString> nume;
    for (Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, DenPublicatie FROM Publicatii")); !rs.Eof(); rs.MoveNext())
        nume.emplace(qint32(VarLong(rs.Field(0))), VarText(rs.Field(1)));
    std::vector<PublicatieStoc> lista;
    for (const auto &[k, s] : stoc) {
        if (s == 0) continue;
        PublicatieStoc p;
        p.PublicatieID = std::get<0>(k);
        p.Nr = std::get<1>(k);
        p.Nr2 = std::get<2>(k);
        p.Stoc = s;
        const auto n = nume.find(p.PublicatieID);
        p.DenPublicatie = n == nume.end() ? VarText(QVariant()) : n->second;
        lista.push_back(p);
    }
    std::stable_sort(lista.begin(), lista.end(), [](const PublicatieStoc &a, const PublicatieStoc &b) {
        return std::tie(a.DenPublicatie, a.PublicatieID, a.Nr, a.Nr2) < std::tie(b.DenPublicatie, b.PublicatieID, b.Nr, b.Nr2);
    });
    return lista;
}

bool PeFoaie(const Grid &g, qint32 publicatieId, qint32 nr, const QString &nr2)
{
    for (int r = TopCell; r < g.Randuri(); ++r) {
        const QString text = g.Text(r, ColNr);
        QString al2 = ExtrageNr2(text, QStringLiteral("/"));
        if (al2.isNull()) al2 = QStringLiteral("");
        if (g.ValoareIntreaga(r, ColPublicatieID) == publicatieId && ExtrageNr(text, QStringLiteral("/")) == nr && al2 == nr2) return true;
    }
    return false;
}

bool SursaDinStoc(BazaDate &bd, const PublicatieStoc &p, SursaRand &s)
{
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT T.DenScurta, T.Preluare, T.TipRetur, T.NrZiRetur, T.DataRetur, T.CuNr, T.PeZile, "
                       "P.PublicatieID, P.DenPublicatie, D.Nr, COALESCE(D.Nr2, '') AS Nr2, D.Pret, D.TVA, D.Data "
                       "FROM TipPublicatii AS T INNER JOIN (Publicatii AS P INNER JOIN DetaliiPublicatie AS D "
                       "ON P.PublicatieID = D.PublicatieID) ON T.TipID = P.TipID "
                       "WHERE D.PublicatieID = ? AND IFNULL(D.Nr, 0) = ? AND IFNULL(D.Nr2, '') = ? ORDER BY D.IntrariID"),
        {p.PublicatieID, p.Nr, p.Nr2.isNull() ? QStringLiteral("") : p.Nr2});
    if (rs.Eof()) return false;
    s = SursaDinRecordset(rs);
    return true;
}

std::vector<std::pair<bool, SursaRand>> SurseDinStoc(BazaDate &bd, const std::vector<PublicatieStoc> &alese)
{
    std::vector<std::pair<bool, SursaRand>> surse(alese.size());
    // The chosen issues as a list of values; the first by key of each one's receipt lines
    // found through the issue index (an empty Nr matches 0 and an empty Nr2 the empty
    // text, as above). An issue's lines share its publication, so the first line is also
    // the first one joined with its publication and kind.
    constexpr size_t kPas = 400;
    for (size_t start = 0; start < alese.size(); start += kPas) {
        const size_t stop = std::min(alese.size(), start + kPas);
        QString valori;
        QVariantList p;
        for (size_t i = start; i < stop; ++i) {
            valori += valori.isEmpty() ? QStringLiteral("(?,?,?,?)") : QStringLiteral(",(?,?,?,?)");
            p << qint64(i) << alese[i].PublicatieID << alese[i].Nr << (alese[i].Nr2.isNull() ? QStringLiteral("") : alese[i].Nr2);
        }
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("WITH A(I, PublicatieID, Nr, Nr2) AS (VALUES ") + valori +
                QStringLiteral(") SELECT A.I, D.IntrariID, T.DenScurta, T.Preluare, T.TipRetur, T.NrZiRetur, T.DataRetur, T.CuNr, T.PeZile, "
                               "P.PublicatieID, P.DenPublicatie, D.Nr, COALESCE(D.Nr2, '') AS Nr2, D.Pret, D.TVA, D.Data "
                               "FROM A CROSS JOIN DetaliiPublicatie AS D ON D.IntrariID = (SELECT MIN(K) FROM ("
                               "SELECT X.IntrariID AS K FROM DetaliiPublicatie X WHERE X.PublicatieID = A.PublicatieID AND X.Nr = A.Nr "
                               "AND (X.Nr2 = A.Nr2 OR (A.Nr2 = '' AND X.Nr2 IS NULL)) UNION ALL "
                               "SELECT X.IntrariID FROM DetaliiPublicatie X WHERE A.Nr = 0 AND X.PublicatieID = A.PublicatieID AND "
                               "X.Nr IS NULL AND (X.Nr2 = A.Nr2 OR (A.Nr2 = '' AND X.Nr2 IS NULL)))) "
                               "INNER JOIN Publicatii AS P ON P.PublicatieID = D.PublicatieID INNER JOIN TipPublicatii AS T ON "
                               "T.TipID = P.TipID ORDER BY A.I"),
            p);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto &s = surse[size_t(VarLong(rs.Field(0)))];
            if (s.first) continue;
            s.first = true;
            s.second = SursaDinRecordset(rs);
        }
    }
    return surse;
}

} // namespace Desfasurator
