/*
 * Works out the figures of distribution rows from the database: received copies, previous stock,
 * return date and the quantities proposed per point. A row travels as a SursaRand, filled from a
 * recordset and then handed to the batch reads, which join a list of row keys to the tables and
 * put each answer back at the row's own place. Orders come either from CitesteComenzi, read once
 * for many rows, or from a read for a single row; both end in the same routine, which needs them
 * sorted by client. Nothing is kept between calls, and messages are gathered in lists for the
 * caller to show.
 */
#include "distribution/RandDesfasurator.h"

#include "distribution/Comanda.h"
#include "publications/RegulaPret.h"
#include "foundation/CotaTVA.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <tuple>
#include <limits>
#include <set>

namespace Desfasurator {

namespace {

// The order of the values must match the columns of K after I, as ListaChei binds them by
// position. Nr goes through VarLong so that a Null issue is compared as 0, and a null Nr2 becomes
// the empty text because in SQL a comparison with NULL is never true.
QVariantList Cheie(const SursaRand &s)
{
    return {s.PublicatieID, VarLong(s.Nr), s.Nr2.isNull() ? QStringLiteral("") : s.Nr2, QVariant::fromValue(s.Pret), s.TVA};
}

const QString kCheie = QStringLiteral("PublicatieID = ? AND Nr = ? AND Nr2 = ? AND Pret = ? AND TVA = ?");

// Sums are gathered in 64 bits and narrowed only here, so a total outside the 32-bit range throws
// DbEroare instead of wrapping to a wrong quantity. 2147483647 passes, 2147483648 throws.
qint32 Intreg32(qint64 v)
{
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        throw DbEroare(ErrBd::Depasire, QStringLiteral("Overflow"), QStringLiteral("StocAnterior"));
    return qint32(v);
}

} // namespace

SursaRand SursaDinRecordset(const Recordset &rs)
{
    SursaRand s;
    // Each column looked up once: its value when the recordset has it.
    auto camp = [&](const char *n) -> std::optional<QVariant> {
        const int i = rs.FieldIndex(QString::fromLatin1(n));
        return i >= 0 ? std::optional<QVariant>(rs.Field(i)) : std::nullopt;
    };
    if (const auto v = camp("PublicatieID")) s.PublicatieID = VarLong(*v);
    if (const auto v = camp("DenPublicatie")) s.DenPublicatie = VarText(*v);
    if (const auto v = camp("DenScurta")) s.DenScurta = VarText(*v);
    // This rule and the two fields after it stay QVariant because Null differs from 0 here: Puncte
    // and DataRetur test isNull before they read the number.
    if (const auto v = camp("Preluare")) s.Preluare = *v;
    if (const auto v = camp("TipRetur")) s.TipRetur = *v;
    if (const auto v = camp("NrZiRetur")) s.NrZiRetur = *v;
    if (const auto v = camp("PeZile")) s.PeZile = VarLong(*v) != 0;
    if (const auto v = camp("Nr")) s.Nr = *v;
    if (const auto v = camp("Nr2")) s.Nr2 = VarText(*v);
    // Runs whether or not the column was there, so Nr2 leaves here as a non-null text and can take
    // part in key comparisons.
    if (s.Nr2.isNull()) s.Nr2 = QStringLiteral("");
    if (const auto v = camp("Pret")) s.Pret = VarCurrency(*v);
    if (const auto v = camp("TVA")) s.TVA = CitesteCotaTVA(*v);
    if (const auto v = camp("Data")) s.Data = *v;
    if (const auto v = camp("DesfasuratorID")) s.DesfasuratorID = VarLong(*v);
    return s;
}

namespace {

// The stock keys of rows as a list of values: K(I, PublicatieID, Nr, Nr2, Pret, TVA), I
// being the row's place; the values bound as a single row's read binds them, so that
// each key compares as it did there.
QString ListaChei(const std::vector<SursaRand> &surse, size_t de, size_t pana, QVariantList &p)
{
    // Rows de to pana - 1 are taken, six values each: two rows give two groups of six marks and
    // twelve entries appended to p. The caller adds its own values after these, so p must be empty
    // on entry for the marks and values to line up.
    QString valori;
    for (size_t i = de; i < pana; ++i) {
        valori += valori.isEmpty() ? QStringLiteral("(?,?,?,?,?,?)") : QStringLiteral(",(?,?,?,?,?,?)");
        p << qint64(i) << Cheie(surse[i]);
    }
    return QStringLiteral("WITH K(I, PublicatieID, Nr, Nr2, Pret, TVA) AS (VALUES ") + valori + QStringLiteral(") ");
}

// At six values a row a full batch binds 1800 values, plus the one or two keys its caller adds.
constexpr size_t kRanduriPeInstructiune = 300;

// An empty rate on a line matches 0 (foundation/CotaTVA.h).
const QString kCheieK = QStringLiteral("X.PublicatieID = K.PublicatieID AND X.Nr = K.Nr AND X.Nr2 = K.Nr2 AND X.Pret = K.Pret AND ") +
                        SqlCotaTVAEgala(QStringLiteral("X.TVA"), QStringLiteral("K.TVA"));
// Returns are matched by issue alone, without price and VAT, so rows that differ only in those two
// get the same return sums.
const QString kEmisiuneK = QStringLiteral("X.PublicatieID = K.PublicatieID AND X.Nr = K.Nr AND X.Nr2 = K.Nr2");

} // namespace

std::vector<Receptionat> CantitatiReceptie(BazaDate &bd, const std::vector<SursaRand> &surse, qint64 receptieId)
{
    std::vector<qint64> sume(surse.size(), 0);
    std::vector<QStringList> linii(surse.size());
    for (size_t de = 0; de < surse.size(); de += kRanduriPeInstructiune) {
        QVariantList p;
        const QString cu = ListaChei(surse, de, std::min(surse.size(), de + kRanduriPeInstructiune), p);
        p << receptieId;
        // CROSS JOIN makes SQLite walk K on the outside and look up the lines for each key. The
        // order by IntrariID is what puts the line keys in ascending order in the joined text.
        bd.Parcurge(cu + QStringLiteral("SELECT K.I, X.IntrariID, X.CantitateSuma FROM K CROSS JOIN DetaliiPublicatie X "
                                        "ON ") + kCheieK + QStringLiteral(" AND X.ReceptieID = ? ORDER BY K.I, X.IntrariID"),
                    p, [&](const RandCitit &rs) {
                        const size_t i = size_t(rs.Long(0));
                        sume[i] += rs.Long(2);
                        linii[i] << QString::number(rs.Long(1));
                    });
    }
    std::vector<Receptionat> r;
    r.reserve(surse.size());
    // The 32-bit check is made on the finished sum, so the lines added on the way may pass the
    // limit as long as the total fits.
    for (size_t i = 0; i < surse.size(); ++i) r.push_back({Intreg32(sume[i]), linii[i].join(QLatin1Char(','))});
    return r;
}

// front() is valid because the batch routine returns exactly one entry per source, even when
// nothing matched.
Receptionat CantitateReceptie(BazaDate &bd, const SursaRand &s, qint64 receptieId)
{
    return CantitatiReceptie(bd, {s}, receptieId).front();
}

// With 100 copies on other receipts, 10 returned by points, 70 on other sheets, and 5 and 3
// returned to suppliers, the stock is 100 + 10 - 70 - 5 - 3 = 32. The current receipt and sheet
// are left out of the sums, since the row counts them itself as received and distributed.
std::vector<qint32> StocuriAnterioare(BazaDate &bd, const std::vector<SursaRand> &surse, qint64 receptieId, qint64 desfasuratorId)
{
    std::vector<qint32> r(surse.size(), 0);
    for (size_t de = 0; de < surse.size(); de += kRanduriPeInstructiune) {
        QVariantList p;
        const QString cu = ListaChei(surse, de, std::min(surse.size(), de + kRanduriPeInstructiune), p);
        // The two keys follow the rows' values, numbered after them.
        const qint64 nrValori = p.size();
        p << receptieId << desfasuratorId;
        // The numbers tie each key to its place in p, wherever it stands in the statement: after
        // 300 rows the receipt is ?1801 and the sheet ?1802. Changing the order in which the two
        // are appended above would swap them.
        const QString receptie = QStringLiteral("?%1").arg(nrValori + 1), desfasurator = QStringLiteral("?%1").arg(nrValori + 2);
        // Five sums for each row; an empty sum reads 0.
        const QString sql =
            cu + QStringLiteral("SELECT K.I, (SELECT COALESCE(SUM(CantitateSuma), 0) FROM DetaliiPublicatie X WHERE ") + kCheieK +
            QStringLiteral(" AND X.ReceptieID <> ") + receptie +
            QStringLiteral(") + (SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIesiri X WHERE ") + kEmisiuneK +
            QStringLiteral(") - (SELECT COALESCE(SUM(Cantitate), 0) FROM PunctPublicatie X WHERE ") + kCheieK +
            QStringLiteral(" AND X.DesfasuratorID <> ") + desfasurator +
            QStringLiteral(") - (SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIntrari X WHERE ") + kEmisiuneK +
            QStringLiteral(") - (SELECT COALESCE(SUM(CantitateReturSuma), 0) FROM DetaliiPublicatie X WHERE ") + kEmisiuneK +
            QStringLiteral(" AND X.Returnat <> 0) AS Stoc FROM K ORDER BY K.I");
        bd.Parcurge(sql, p, [&](const RandCitit &rs) { r[size_t(rs.Long(0))] = Intreg32(rs.Long(1)); });
    }
    return r;
}

qint32 StocAnterior(BazaDate &bd, const SursaRand &s, qint64 receptieId, qint64 desfasuratorId)
{
    return StocuriAnterioare(bd, {s}, receptieId, desfasuratorId).front();
}

// The comparison of the two flags is an exclusive or: stock 5 is blue at a positive price and red
// at a negative one, and stock -5 the reverse. Zero is settled first, so the price sign has no
// effect on it.
QColor CuloareStoc(qint64 stoc, bool pretNegativ)
{
    if (stoc == 0) return Alb();
    const bool ramas = stoc > 0;
    return ramas != pretNegativ ? Albastru() : Rosu();
}

// An invalid QColor stands for no colour of its own.
QColor CuloareTextStoc(const QColor &fundal) { return fundal == Albastru() ? Alb() : QColor(); }

// Out-of-range values stop at the nearest limit, so 3000000000 reads 2147483647; they neither wrap
// nor throw.
qint64 CantitateCitita(qint64 cantitate)
{
    return qBound(qint64(INT_MIN), cantitate, qint64(INT_MAX));
}

// A line dated on a Friday with 9 days lands on a Sunday and gives the Monday after it, 10 days in
// all.
std::optional<QDate> DataRetur(const SursaRand &s, QStringList &mesaje)
{
    // Rows under another rule leave here before the date and day count are looked at, so their
    // missing values give no message.
    if (s.TipRetur.isNull() || VarLong(s.TipRetur) != 1) return std::nullopt;
    const QDate data = s.Data.isNull() ? QDate() : VarDate(s.Data);
    if (s.NrZiRetur.isNull() || !data.isValid()) {
        mesaje << QStringLiteral("Exceptie in functia DataRetur: 94 Invalid use of Null");
        return std::nullopt;
    }
    QDate d = data.addDays(VarLong(s.NrZiRetur));
    // Adding days can leave the range QDate can hold; this must be tested before the weekday,
    // which has no meaning for an invalid date.
    if (!d.isValid()) {
        mesaje << QStringLiteral("Exceptie in functia DataRetur: 6 Overflow");
        return std::nullopt;
    }
    if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(1);
    return d;
}

namespace {

// A row's weekday for its orders: the sheet date's for a weekday kind, none otherwise.
int ZiComanda(const SursaRand &s, const QDate &dataLucru) { return s.PeZile ? RegulaPret::NumarZi(dataLucru) : 0; }

// A publication's order rows, sorted by client (empty: none).
using ComenziRand = std::pair<const ComenziCitite::Rand *, const ComenziCitite::Rand *>;
// Both argument orders are needed because std::equal_range compares a row with the key and the key
// with a row. The rows searched must already be ascending by Punct.
struct DupaPunct {
    bool operator()(const ComenziCitite::Rand &a, qint64 punct) const { return a.Punct < punct; }
    bool operator()(qint64 punct, const ComenziCitite::Rand &a) const { return punct < a.Punct; }
};
// Finds a publication's run in the lists of CitesteComenzi, which are sorted by Publicatie first.
struct DupaPublicatie {
    bool operator()(const ComenziCitite::Rand &a, qint64 p) const { return a.Publicatie < p; }
    bool operator()(qint64 p, const ComenziCitite::Rand &a) const { return p < a.Publicatie; }
};

// The rows of the orders read one by one, as CitesteComenzi keeps them.
std::vector<ComenziCitite::Rand> RanduriComenzi(const std::map<qint64, Comanda::Gasite> &comenzi)
{
    // Publicatie and Rowid are left 0 because Puncte looks only at the client and the quantity.
    // The map is walked in ascending key order, which gives the sorting by client that the search
    // needs without a separate sort.
    std::vector<ComenziCitite::Rand> r;
    for (const auto &[punct, gasite] : comenzi)
        for (const QVariant &q : gasite.Cantitati) r.push_back({0, punct, 0, q.isNull(), VarLong(q)});
    return r;
}

// The point figures of a row, one per point of `puncte` (the grid's point columns in
// order), with the sum of their quantities as the grid reads them back. `comenziRand`
// gives the publication's orders, asked once for the row. The fields' texts are left
// to CuTexte.
PuncteRand Puncte(const std::vector<qint64> &puncte, const SursaRand &s, const QDate &dataLucru,
                  const std::function<ComenziRand()> &comenziRand)
{
    const int n = int(puncte.size());
    PuncteRand rezultat;
    // Gives a blank result that still has one entry per point, so the columns keep their places.
    // The messages gathered so far are carried over, while figures and a sum already begun are
    // dropped.
    auto goale = [&] {
        PuncteRand r;
        r.Cantitati.assign(size_t(n), std::nullopt);
        r.Mesaje = rezultat.Mesaje;
        return r;
    };
    // -1 stands for a Null rule and matches none of the values tested below, so such a row gets
    // empty fields without a message.
    const qint64 preluare = s.Preluare.isNull() ? -1 : VarLong(s.Preluare);
    if (preluare != 1) {
        if (n > 0 && preluare == 2) rezultat.Mesaje << QStringLiteral("Asta nu e facuta");
        if (n > 0 && (preluare == 3 || preluare == 4))
            rezultat.Mesaje << QStringLiteral("Extragere incorecta. Trebuie extras din intrari si retur");
        return goale();
    }
    // comenziRand may read the database; a failure there becomes a message and blank fields for
    // this row, and the caller can go on with the next one.
    try {
        // The orders of every client of the publication, read once for the row.
        const ComenziRand comenzi = n > 0 ? comenziRand() : ComenziRand{};
        rezultat.Cantitati.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            std::optional<qint64> cantitate;
            // The client's rows: a run of the publication's rows, sorted by client.
            const auto [de, pana] = std::equal_range(comenzi.first, comenzi.second, puncte[size_t(i)], DupaPunct());
            const qsizetype numar = pana - de;
            if (numar == 1) {
                // An empty or 0 order leaves the field empty. Orders of 5, 0 and none for three
                // points give 5, empty, empty and a sum of 5.
                if (!de->Nula && de->Cantitate != 0) {
                    cantitate = de->Cantitate;
                    // The field keeps the quantity as stored, while the sum takes it as cut to 32
                    // bits, which is how the grid will read the cell back.
                    rezultat.Suma += CantitateCitita(de->Cantitate);
                }
            } else if (numar > 1) {
                rezultat.Mesaje << QStringLiteral("CantitatiPuncte: Exista mai multe inregistrari in Comanda Clienti pt ") +
                                       s.DenPublicatie + QStringLiteral(", data ") +
                                       dataLucru.toString(QStringLiteral("dd.MM.yyyy"));
            }
            // Pushed for every point, also after the message about several orders, so entry i
            // always belongs to point i.
            rezultat.Cantitati.push_back(cantitate);
        }
        return rezultat;
    } catch (const DbEroare &e) {
        rezultat.Mesaje << QStringLiteral("Exceptie in functia CantitatiPuncte ") + e.Text();
        return goale();
    }
}

// The fields' texts of the figures: a number, or empty.
PuncteRand CuTexte(PuncteRand p)
{
    p.Campuri.reserve(qsizetype(p.Cantitati.size()));
    for (const std::optional<qint64> &c : p.Cantitati) p.Campuri << (c ? QString::number(*c) : QString());
    return p;
}

QString CuTaburi(const PuncteRand &p)
{
    // The last field is followed by a tab too: 5, none and 12 give 5, tab, tab, 12, tab. The
    // number of tabs therefore equals the number of points.
    QString t;
    for (const std::optional<qint64> &c : p.Cantitati) t += (c ? QString::number(*c) : QString()) + QLatin1Char('\t');
    return t;
}

} // namespace

QString CantitatiPuncte(BazaDate &bd, const std::vector<qint64> &puncte, const SursaRand &s, const QDate &dataLucru,
                        QStringList &mesaje)
{
    // Declared outside the lambda because the returned pointers lead into this vector, which has
    // to live until Puncte is done. The read takes place only if Puncte asks for the orders, that
    // is for rule 1 with at least one point.
    std::vector<ComenziCitite::Rand> comenzi;
    const PuncteRand p = Puncte(puncte, s, dataLucru, [&] {
        comenzi = RanduriComenzi(Comanda::CitesteClienti(bd, s.PublicatieID, s.PeZile, ZiComanda(s, dataLucru)));
        return ComenziRand(comenzi.data(), comenzi.data() + comenzi.size());
    });
    mesaje << p.Mesaje;
    return CuTaburi(p);
}

ComenziCitite CitesteComenzi(BazaDate &bd, const std::vector<SursaRand> &surse, const QDate &dataLucru)
{
    ComenziCitite c;
    // Sets, so that a publication found on many rows is asked for once; a second read of it would
    // double its orders, and Puncte would take them for several orders of one client.
    std::set<qint64> peZile, toate;
    for (const SursaRand &s : surse) {
        // The same condition as in Puncte: rows under other rules never look at the orders, so
        // theirs are not read.
        if (s.Preluare.isNull() || VarLong(s.Preluare) != 1) continue;
        (s.PeZile ? peZile : toate).insert(s.PublicatieID);
    }
    const int zi = RegulaPret::NumarZi(dataLucru);
    // Weekday kinds read only the day's rows, the others every row.
    using Rand = ComenziCitite::Rand;
    auto citeste = [&](const std::set<qint64> &publicatii, bool cuZi, std::vector<Rand> &randuri) {
        const std::vector<qint64> lista(publicatii.begin(), publicatii.end());
        PeLoturiDeChei(lista, [&](const QString &semne, QVariantList &p) {
            // Client keys are above 0. The rows come in the index's order; each
            // client's are put back in the order they were stored below.
            const auto rand = [&](const RandCitit &rs) { randuri.push_back({rs.Long(0), rs.Long(1), rs.Long(3), rs.IsNull(2), rs.Long(2)}); };
            const QString coloane = QStringLiteral("SELECT PublicatieID, PunctID, Cantitate, rowid FROM Comanda WHERE PublicatieID IN (");
            if (!cuZi) {
                bd.Parcurge(coloane + semne + QStringLiteral(") AND PunctID > 0"), p, rand);
                return;
            }
            // The day's rows of every client: PunctID > 0 AND Zi = the day, whatever
            // FurnizorID holds. Read as four disjoint parts by FurnizorID (0, above,
            // below, empty) so that each seeks its rows through the (PublicatieID,
            // FurnizorID, Zi) index rather than walking every day of every client.
            QString numerotate;
            // The key list is repeated in all four parts but its values are bound once, hence
            // numbered marks: three keys give ?1,?2,?3 and the day becomes ?4.
            for (qsizetype i = 1; i <= p.size(); ++i) numerotate += (i > 1 ? QStringLiteral(",?") : QStringLiteral("?")) + QString::number(i);
            const QString semnZi = QStringLiteral("?") + QString::number(p.size() + 1);
            p << zi;
            // The unary plus keeps SQLite from using that term for an index. Zi can narrow the
            // seek only where FurnizorID is fixed to one value or NULL; in the two range parts it
            // merely filters the rows found.
            auto parte = [&](const QString &furnizor, bool ziInIndex) {
                return coloane + numerotate + QStringLiteral(") AND ") + furnizor + (ziInIndex ? QStringLiteral(" AND Zi = ") : QStringLiteral(" AND +Zi = ")) +
                       semnZi + QStringLiteral(" AND +PunctID > 0");
            };
            // UNION ALL keeps every row it is given, which is right only while the four conditions
            // do not overlap. A row matched by two parts would appear as a second order of its
            // client.
            bd.Parcurge(parte(QStringLiteral("FurnizorID = 0"), true) + QStringLiteral(" UNION ALL ") + parte(QStringLiteral("FurnizorID > 0"), false) +
                            QStringLiteral(" UNION ALL ") + parte(QStringLiteral("FurnizorID < 0"), false) + QStringLiteral(" UNION ALL ") +
                            parte(QStringLiteral("FurnizorID IS NULL"), true),
                        p, rand);
        });
        // Done once all batches are in, as each batch brings its rows in its own order. Both later
        // searches rely on this order: by publication over the list, then by client within the
        // publication's run.
        std::sort(randuri.begin(), randuri.end(), [](const Rand &a, const Rand &b) {
            return std::tie(a.Publicatie, a.Punct, a.Rowid) < std::tie(b.Publicatie, b.Punct, b.Rowid);
        });
    };
    citeste(peZile, true, c.PeZile);
    citeste(toate, false, c.Toate);
    return c;
}

QString CantitatiPuncte(const std::vector<qint64> &puncte, const SursaRand &s, const QDate &dataLucru, const ComenziCitite &citite,
                        QStringList &mesaje)
{
    const PuncteRand p = CantitatiPuncteNumere(puncte, s, dataLucru, citite);
    mesaje << p.Mesaje;
    return CuTaburi(p);
}

PuncteRand CantitatiPuncteRand(const std::vector<qint64> &puncte, const SursaRand &s, const QDate &dataLucru,
                               const ComenziCitite &citite)
{
    return CuTexte(CantitatiPuncteNumere(puncte, s, dataLucru, citite));
}

// No database access: citite must have been read for the same sheet date and with this row's
// publication and weekday kind among its sources. A publication absent from the list gives an
// empty run, so its fields are empty without any message.
PuncteRand CantitatiPuncteNumere(const std::vector<qint64> &puncte, const SursaRand &s, const QDate &dataLucru,
                               const ComenziCitite &citite)
{
    return Puncte(puncte, s, dataLucru, [&] {
        // Must follow the same split by PeZile as CitesteComenzi, or the row would be searched in
        // a list that may not hold its publication.
        const std::vector<ComenziCitite::Rand> &toate = s.PeZile ? citite.PeZile : citite.Toate;
        const auto [de, pana] = std::equal_range(toate.begin(), toate.end(), s.PublicatieID, DupaPublicatie());
        // The iterators are turned into pointers into citite, which the caller keeps alive through
        // the call; no rows are copied.
        return ComenziRand(toate.data() + (de - toate.begin()), toate.data() + (pana - toate.begin()));
    });
}

QString TextPret(Currency pret) { return RegulaPret::TextPret(pret); }

} // namespace Desfasurator
