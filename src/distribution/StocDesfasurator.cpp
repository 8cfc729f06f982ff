#include "distribution/StocDesfasurator.h"

#include "distribution/RandDesfasurator.h"
#include "foundation/Rutine.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <unordered_map>

namespace Desfasurator {

namespace {

std::vector<PublicatieStoc> CitesteStocul(BazaDate &bd, bool cuPret)
{
    // The stored stock of every issue (kept by the file), its received issues whose
    // stock is not 0, in the order of the stock's index: by publication, then Nr and
    // Nr2. With the price: the first receipt line by key, the one SurseDinStoc
    // finds (an empty Nr matches 0 and an empty Nr2 the empty text), kept with the stock
    // (PrimaIntrare), when its publication and kind exist. An issue kept under a number that is no whole number
    // (an older file's "12a") is not one a sheet row can hold: its deliveries would go
    // to another issue, so it is not offered.
    // The publications' names (and whether their kind exists) are read once, a few
    // hundred rows, rather than looked up again for each of the thousands of issues.
    struct Nume {
        QString Den;
        bool AreTip = false;
    };
    std::unordered_map<qint32, Nume> nume;
    bd.Parcurge(QStringLiteral("SELECT P.PublicatieID, P.DenPublicatie, T.TipID IS NOT NULL FROM Publicatii AS P "
                               "LEFT JOIN TipPublicatii AS T ON T.TipID = P.TipID"),
                {}, [&](const RandCitit &r) { nume[qint32(r.Long(0))] = Nume{r.Text(1), r.Long(2) != 0}; });
    std::vector<PublicatieStoc> lista;
    const QString sql =
        cuPret ? QStringLiteral("SELECT S.PublicatieID, S.Nr, S.Nr2, S.Stoc, D.IntrariID, D.Pret FROM StocPublicatii AS S "
                                "LEFT JOIN DetaliiPublicatie AS D ON D.IntrariID = S.PrimaIntrare "
                                "WHERE S.Stoc <> 0 AND S.NrIntrari > 0 AND typeof(S.Nr) = 'integer' "
                                "ORDER BY S.PublicatieID, S.Nr, S.Nr2")
               : QStringLiteral("SELECT S.PublicatieID, S.Nr, S.Nr2, S.Stoc FROM StocPublicatii AS S "
                                "WHERE S.Stoc <> 0 AND S.NrIntrari > 0 AND typeof(S.Nr) = 'integer' "
                                "ORDER BY S.PublicatieID, S.Nr, S.Nr2");
    const Nume *pub = nullptr;
    bd.Parcurge(sql, {}, [&](const RandCitit &r) {
                    PublicatieStoc p;
                    p.PublicatieID = qint32(r.Long(0));
                    // One publication's issues follow each other.
                    if (lista.empty() || lista.back().PublicatieID != p.PublicatieID) {
                        const auto n = nume.find(p.PublicatieID);
                        pub = n == nume.end() ? nullptr : &n->second;
                    }
                    if (pub) p.DenPublicatie = pub->Den;
                    p.Nr = qint32(r.Long(1));
                    p.Nr2 = r.Text(2);
                    if (p.Nr2.isNull()) p.Nr2 = QStringLiteral("");
                    p.Stoc = r.Long(3);
                    if (cuPret && pub && pub->AreTip && !r.IsNull(4)) {
                        p.ArePret = true;
                        p.Pret = r.Cur(5);
                    }
                    lista.push_back(std::move(p));
                });
    // By name, key, Nr and Nr2: the runs of one publication are put in the order of
    // their names (and keys), each run kept in its order when that is already the
    // one wanted (the engine's order of Nr2 is that of its bytes).
    auto maiMic = [](const PublicatieStoc &a, const PublicatieStoc &b) {
        return std::tie(a.DenPublicatie, a.PublicatieID, a.Nr, a.Nr2) < std::tie(b.DenPublicatie, b.PublicatieID, b.Nr, b.Nr2);
    };
    std::vector<std::pair<size_t, size_t>> grupuri;  // start, end of each publication's run
    for (size_t i = 0; i < lista.size(); ++i) {
        if (grupuri.empty() || lista[grupuri.back().first].PublicatieID != lista[i].PublicatieID) grupuri.emplace_back(i, i);
        grupuri.back().second = i + 1;
    }
    std::stable_sort(grupuri.begin(), grupuri.end(), [&](const auto &a, const auto &b) {
        const PublicatieStoc &x = lista[a.first], &y = lista[b.first];
        return std::tie(x.DenPublicatie, x.PublicatieID) < std::tie(y.DenPublicatie, y.PublicatieID);
    });
    std::vector<PublicatieStoc> ordonata;
    ordonata.reserve(lista.size());
    for (const auto &[inceput, sfarsit] : grupuri) {
        const auto a = lista.begin() + qsizetype(inceput), b = lista.begin() + qsizetype(sfarsit);
        if (!std::is_sorted(a, b, maiMic)) std::stable_sort(a, b, maiMic);
        std::move(a, b, std::back_inserter(ordonata));
    }
    return ordonata;
}

} // namespace

std::vector<PublicatieStoc> PublicatiiInStoc(BazaDate &bd) { return CitesteStocul(bd, false); }

std::vector<PublicatieStoc> PublicatiiInStocCuPret(BazaDate &bd) { return CitesteStocul(bd, true); }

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
    // is the one its stored stock keeps (an empty Nr matching 0 and an empty Nr2 the
    // empty text, as the list above). An issue's lines share its publication, so the
    // first line is also the first one joined with its publication and kind.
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
                               "FROM A CROSS JOIN StocPublicatii AS S ON S.PublicatieID = A.PublicatieID AND S.Nr = A.Nr AND "
                               "S.Nr2 = A.Nr2 INNER JOIN DetaliiPublicatie AS D ON D.IntrariID = S.PrimaIntrare "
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
