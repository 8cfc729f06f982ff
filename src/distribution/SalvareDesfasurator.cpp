#include "distribution/SalvareDesfasurator.h"

#include "distribution/RandDesfasurator.h"
#include "foundation/Chei.h"
#include "foundation/StocPublicatii.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "publications/SablonCote.h"
#include "receiving/PlajaNrActe.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace Desfasurator {

namespace {

int UltimaColoanaPuncte(const Grid &g) { return g.Coloane() - RightCell - 2; }

qint64 CheieTag(const QString &tag) { return tag.trimmed().toLongLong(); }

bool EsteCantitate(const Grid &g, int r, int c) { return g.ValoareIntreaga(r, c) != 0; }

void ArataEroare(const DbEroare &e)
{
    MsgBox(QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere + QLatin1Char(' ') + e.Sursa, Mesaj::OK | Mesaj::Critical);
}

// The tags the save may write: row 1 and every data cell of the point columns.
using Taguri = std::map<std::pair<int, int>, QString>;
Taguri SalveazaTaguri(const Grid &g)
{
    Taguri t;
    for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) {
        t[{1, c}] = g.Tag(1, c);
        for (int r = TopCell; r < g.Randuri(); ++r) t[{r, c}] = g.Tag(r, c);
    }
    return t;
}
void RefaTaguri(Grid &g, const Taguri &t)
{
    for (const auto &[poz, tag] : t) g.SetTag(poz.first, poz.second, tag);
}

// The stored line of a cell: the one with the tag's ID and the column's point.
struct LinieGasita {
    bool Gasita = false;
    qint64 Numar = 0;  // how many lines match
    qint32 Cantitate = 0;
};
// Every stored row carrying a line key of the grid's point cells, read in a few
// statements instead of one or two per cell. It answers as CautaLinie and
// LinieProtejata would, and follows the save's own deletes, inserts and updates, so
// that it stays the table's picture while the save runs.
class LiniiFoaie {
public:
    struct Rand {
        qint64 RowId = 0;
        qint64 Id = 0;
        qint64 Punct = 0;
        qint64 Desfasurator = 0;
        qint32 Cantitate = 0;
        QVariantList Valori;  // PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA, Comision, CotaRetur
    };

    // `desfasuratorId`: the saved sheet whose lines are read by its key in one statement;
    // the keys of the grid not among them (none, as a rule) are read by key lists.
    LiniiFoaie(BazaDate &bd, const Grid &g, qint32 desfasuratorId = 0) : m_bd(bd)
    {
        std::set<qint64> chei;
        for (int r = TopCell; r < g.Randuri(); ++r)
            for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) {
                const qint64 id = CheieTag(g.Tag(r, c));
                if (id != 0) chei.insert(id);
            }
        if (chei.empty()) return;
        // The protection of a line: requested for return, on an invoiced note or covered by a return.
        const QString coloane = QStringLiteral(
            "SELECT l.rowid AS r_, l.ID, l.PunctID, l.Cantitate, l.PublicatieID, l.Nr, l.Nr2, l.ActID, l.Data, "
            "l.Pret, l.TVA, l.Comision, l.CotaRetur, IFNULL(l.DesfasuratorID, 0), "
            "(IFNULL(l.CerutLaRetur, 0) <> 0 OR IFNULL(a.Facturat, 0) <> 0 "
            "OR EXISTS (SELECT 1 FROM RetPublic r WHERE r.ID = l.ID)) AS p_ "
            "FROM PunctPublicatie l LEFT JOIN ActeIesiri a ON a.ActID = l.ActID WHERE ");
        if (desfasuratorId != 0) {
            Recordset rs = bd.OpenRecordset(coloane + QStringLiteral("l.DesfasuratorID = ?"), {desfasuratorId});
            std::set<qint64> citite;
            for (; !rs.Eof(); rs.MoveNext()) {
                const qint64 id = VarLong(rs.Field(1));
                if (chei.count(id) != 0) AdaugaCitit(rs);
                citite.insert(id);
            }
            for (qint64 id : citite) chei.erase(id);
        }
        std::vector<qint64> lista(chei.begin(), chei.end());
        PeLoturiDeChei(lista, [&](const QString &semne, QVariantList &valori) {
            Recordset rs = bd.OpenRecordset(coloane + QStringLiteral("l.ID IN (") + semne + QStringLiteral(")"), valori);
            for (; !rs.Eof(); rs.MoveNext()) AdaugaCitit(rs);
        });
        for (auto &[id, v] : m_randuri)
            std::sort(v.begin(), v.end(), [](const Rand &a, const Rand &b) { return a.RowId < b.RowId; });
    }

    // A line is the cell's only while it still is the point's line of the row's
    // publication on this sheet (0: any sheet): a tag that names another row finds
    // nothing, so that row is neither rewritten nor deleted. The issue number is not
    // compared: the row's number may be retyped, and the save writes it on its lines.
    struct Celula {
        qint64 Punct = 0;
        qint64 Publicatie = 0;
        qint64 Desfasurator = 0;
    };
    LinieGasita Cauta(qint64 id, const Celula &cel) const
    {
        LinieGasita l;
        if (id == 0) return l;
        const auto it = m_randuri.find(id);
        if (it == m_randuri.end()) return l;
        for (const Rand &r : it->second) {
            if (r.Punct != cel.Punct || !AceeasiEditie(r, cel)) continue;
            if (l.Numar++ == 0) {
                l.Gasita = true;
                l.Cantitate = r.Cantitate;
            }
        }
        return l;
    }
    static bool AceeasiEditie(const Rand &r, const Celula &cel)
    {
        return VarLong(r.Valori[0]) == cel.Publicatie && (cel.Desfasurator == 0 || r.Desfasurator == cel.Desfasurator);
    }
    bool Protejata(qint64 id) const { return id != 0 && m_protejate.count(id) != 0; }

    // The first row by rowid with key `id`, the one an update of that key edits.
    const Rand *Primul(qint64 id) const
    {
        const auto it = m_randuri.find(id);
        return it == m_randuri.end() || it->second.empty() ? nullptr : &it->second.front();
    }
    void Sterge(qint64 id, qint64 punct)
    {
        auto it = m_randuri.find(id);
        if (it == m_randuri.end()) return;
        auto &v = it->second;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Rand &r) { return r.Punct == punct; }), v.end());
    }
    void Adauga(qint64 id, qint64 desfasurator, const QVariantList &valori)
    {
        Rand r;
        r.Desfasurator = desfasurator;
        r.RowId = std::numeric_limits<qint64>::max();  // after every stored row
        r.Id = id;
        r.Punct = VarLong(valori[3]);
        r.Cantitate = static_cast<qint32>(VarLong(valori[6]));
        r.Valori = valori;
        m_randuri[id].push_back(std::move(r));
    }
    void Scrie(qint64 id, const QVariantList &valori)
    {
        auto it = m_randuri.find(id);
        if (it == m_randuri.end() || it->second.empty()) return;
        Rand &r = it->second.front();
        r.Punct = VarLong(valori[3]);
        r.Cantitate = static_cast<qint32>(VarLong(valori[6]));
        r.Valori = valori;
    }

    // The keys of a row's new lines, taken together inside the save's transaction
    // (foundation/Chei.h: never a key a line ever had), then handed out one by one.
    void RezervaChei(qint64 numar)
    {
        if (numar <= 0) return;
        m_urmatoarea = Chei::Ia(m_bd, QStringLiteral("PunctPublicatie"), QStringLiteral("ID"), Chei::FaraMaxim, numar);
        m_ramase = numar;
    }
    qint64 CheieNoua()
    {
        if (m_ramase == 0) RezervaChei(1);
        --m_ramase;
        return m_urmatoarea++;
    }

private:
    void AdaugaCitit(const Recordset &rs)
    {
        Rand rd;
        rd.RowId = VarLong(rs.Field(0));
        rd.Id = VarLong(rs.Field(1));
        rd.Punct = VarLong(rs.Field(2));
        rd.Cantitate = static_cast<qint32>(VarLong(rs.Field(3)));
        rd.Valori = {rs.Field(4), rs.Field(5), rs.Field(6), rs.Field(2), rs.Field(7), rs.Field(8), rs.Field(3),
                     rs.Field(9), rs.Field(10), rs.Field(11), rs.Field(12)};
        rd.Desfasurator = VarLong(rs.Field(13));
        if (VarLong(rs.Field(14)) != 0) m_protejate.insert(rd.Id);
        m_randuri[rd.Id].push_back(std::move(rd));
    }

    BazaDate &m_bd;
    std::map<qint64, std::vector<Rand>> m_randuri;
    std::set<qint64> m_protejate;
    qint64 m_urmatoarea = 0;
    qint64 m_ramase = 0;
};

LiniiFoaie::Celula CelulaFoii(const Grid &g, int r, qint64 punct, qint64 desfasurator)
{
    return {punct, g.ValoareIntreaga(r, ColPublicatieID), desfasurator};
}

// Does a stored value already hold what the update would write?
bool LaFel(const QVariant &stocat, const QVariant &nou)
{
    if (stocat.isNull() || !stocat.isValid() || nou.isNull()) return false;
    const int tip = nou.metaType().id();
    if (tip == QMetaType::QString) return stocat.metaType().id() == QMetaType::QString && stocat.toString() == nou.toString();
    if (stocat.metaType().id() == QMetaType::QString) return false;
    if (tip == QMetaType::Double || stocat.metaType().id() == QMetaType::Double) return stocat.toDouble() == nou.toDouble();
    return stocat.toLongLong() == nou.toLongLong();
}

bool RandDeSalvat(const Grid &g, int r)
{
    return g.ValoareIntreaga(r, ColPublicatieID) != 0 && !g.Text(r, ColPublicatie).trimmed().isEmpty();
}

// Receipt price and VAT of a row: its receipt lines, the first giving both.
struct PretReceptie {
    bool Gasit = false;
    Currency Pret;
    qint64 TVA = 0;
    QStringList Mesaje;  // shown at every cell that reads it
};

QVariantList ListaChei(const QString &tag)
{
    QVariantList chei;
    for (const QString &p : tag.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = p.trimmed().toLongLong(&ok);
        if (ok) chei << v;
    }
    return chei;
}

// The price and VAT of receipt lines, by key, as stored.
using LiniiReceptie = std::map<qint64, std::pair<QVariant, QVariant>>;

// The receipt lines named by the column-1 tags of the grid's rows, read in a few
// statements for the whole save.
LiniiReceptie CitesteLiniiReceptie(BazaDate &bd, const Grid &g)
{
    std::set<qint64> chei;
    for (int r = TopCell; r < g.Randuri(); ++r)
        for (const QVariant &k : ListaChei(g.Tag(r, ColPublicatieID))) chei.insert(VarLong(k));
    LiniiReceptie linii;
    const std::vector<qint64> lista(chei.begin(), chei.end());
    PeLoturiDeChei(lista, [&](const QString &semne, QVariantList &valori) {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT IntrariID, Pret, TVA FROM DetaliiPublicatie WHERE IntrariID IN (") + semne +
                                            QLatin1Char(')'),
                                        valori);
        for (; !rs.Eof(); rs.MoveNext()) linii.emplace(VarLong(rs.Field(0)), std::make_pair(rs.Field(1), rs.Field(2)));
    });
    return linii;
}

// A row's receipt price: its lines by key, the first giving both.
PretReceptie PretDinReceptie(const LiniiReceptie &linii, const Grid &g, int r)
{
    PretReceptie p;
    std::set<qint64> chei;
    for (const QVariant &k : ListaChei(g.Tag(r, ColPublicatieID))) chei.insert(VarLong(k));
    const QString mesaj = QStringLiteral("Gresit. Preturi diferite functie de furnizor. Sunati la ") + Globale::TelefonSuport;
    for (qint64 k : chei) {
        const auto it = linii.find(k);
        if (it == linii.end()) continue;
        const Currency pret = VarCurrency(it->second.first);
        const qint64 tva = VarLong(it->second.second);
        if (!p.Gasit) {
            p.Gasit = true;
            p.Pret = pret;
            p.TVA = tva;
            continue;
        }
        if (pret != p.Pret) p.Mesaje << mesaj;
        if (tva != p.TVA) p.Mesaje << mesaj;
    }
    return p;
}

// VAT of a row without receipt lines (added from stock): the receipt lines
// at the row's price, first by key; else the VAT of the publication's kind; else 0.
qint64 TVAFaraReceptie(BazaDate &bd, qint64 publicatie, qint32 nr, const QString &nr2, const Currency &pret)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Pret, TVA FROM DetaliiPublicatie WHERE PublicatieID = ? AND "
                                                   "IFNULL(Nr, 0) = ? AND IFNULL(Nr2, '') = ? ORDER BY IntrariID"),
                                    {publicatie, nr, nr2});
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Cur(QStringLiteral("Pret")) == pret) return rs.Long(QStringLiteral("TVA"));
    const QVariant t = bd.Scalar(QStringLiteral("SELECT t.CotaTVA FROM Publicatii p JOIN TipPublicatii t ON t.TipID = p.TipID "
                                                "WHERE p.PublicatieID = ?"),
                                 {publicatie});
    return t.isNull() ? 0 : VarLong(t);
}

} // namespace

QString MesajPlajaFaraNumere(qint64 ramase, const QString &denumire) { return PlajaNrActe::MesajAvertisment(ramase, denumire); }

QString MesajLinieProtejata(int rand, qint64 punctId)
{
    return QStringLiteral("Randul ") + QString::number(rand) + QStringLiteral(": linia punctului ") + QString::number(punctId) +
           QStringLiteral(" este facturata sau ceruta la retur si nu mai poate fi modificata!");
}

bool LinieProtejata(BazaDate &bd, qint64 id)
{
    if (id == 0) return false;
    const QVariant v = bd.Scalar(
        QStringLiteral("SELECT 1 FROM PunctPublicatie l WHERE l.ID = ? AND (IFNULL(l.CerutLaRetur, 0) <> 0 "
                       "OR EXISTS (SELECT 1 FROM RetPublic r WHERE r.ID = l.ID) "
                       "OR EXISTS (SELECT 1 FROM ActeIesiri a WHERE a.ActID = l.ActID AND IFNULL(a.Facturat, 0) <> 0))"),
        {id});
    return !v.isNull();
}

bool LinieaCelulei(BazaDate &bd, qint64 id, qint64 punctId, qint64 publicatieId, qint64 desfasuratorId)
{
    return !bd.Scalar(QStringLiteral("SELECT 1 FROM PunctPublicatie WHERE ID = ? AND PunctID = ? AND PublicatieID = ? AND "
                                     "IFNULL(DesfasuratorID, 0) = ?"),
                      {id, punctId, publicatieId, desfasuratorId})
                .isNull();
}

void StergeLinieCelula(BazaDate &bd, qint64 id, qint64 punctId, qint64 publicatieId, qint64 desfasuratorId)
{
    bd.Execute(QStringLiteral("DELETE FROM PunctPublicatie WHERE ID = ? AND PunctID = ? AND PublicatieID = ? AND "
                              "IFNULL(DesfasuratorID, 0) = ?"),
               {id, punctId, publicatieId, desfasuratorId});
}

QString MesajLinieSchimbata(int rand)
{
    return QStringLiteral("Randul ") + QString::number(rand) +
           QStringLiteral(": liniile salvate s-au schimbat intre timp. Desfasuratorul se reincarca; stergeti din nou daca este cazul.");
}

namespace {
// The checks; the sheet's stored lines are read into `linii` (when the checks get that
// far), for the save to go on with.
Verificat Verifica(BazaDate &bd, Grid &g, const QString &denumire, qint32 desfasuratorId, std::optional<LiniiFoaie> &linii);
} // namespace

Verificat VerificaDesfasurator(BazaDate &bd, Grid &g, const QString &denumire)
{
    std::optional<LiniiFoaie> linii;
    return Verifica(bd, g, denumire, 0, linii);
}

namespace {
Verificat Verifica(BazaDate &bd, Grid &g, const QString &denumire, qint32 desfasuratorId, std::optional<LiniiFoaie> &liniiCitite)
{
    if (denumire.isEmpty()) {
        MsgBox(QStringLiteral("Introduceti nr. sau denumire desfasurator!"), Mesaj::OK);
        return Verificat::FaraDenumire;
    }
    const int stoc = ColStocCurent(g.Coloane());
    bool albastru = false;
    for (int r = TopCell; r < g.Randuri(); ++r) {
        CalculeazaStocRand(g, r);
        const QColor c = g.CuloareFundal(r, stoc);
        if (c == Rosu()) {
            MsgBox(QStringLiteral("Corectati mai intai Stocurile negative (colorate cu rosu)!"), Mesaj::OK | Mesaj::Critical);
            return Verificat::Refuzat;
        }
        if (c == Albastru()) albastru = true;
    }
    if (albastru && MsgBox(QStringLiteral("A ramas marfa in depozit. Corectati?"), Mesaj::YesNo | Mesaj::Question) == Mesaj::RaspunsYes)
        return Verificat::Refuzat;
    bool date = false;
    for (int r = TopCell; r < g.Randuri() && !date; ++r) date = g.ValoareIntreaga(r, ColPublicatieID) != 0;
    if (!date) {
        MsgBox(QStringLiteral("Nu exista date in Desfasurator, deci nu aveti ce salva!'"), Mesaj::OK);
        return Verificat::Refuzat;
    }
    const PlajaNrActe::Verificare v = PlajaNrActe::VerificaAvize(bd);
    for (const QString &a : v.Avertismente) MsgBox(a, Mesaj::OK);
    if (!v.Ok) {
        MsgBox(v.Eroare, Mesaj::OK);
        return Verificat::Refuzat;
    }
    const qint64 intocmitori = VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM Intocmitori WHERE IFNULL(Aviz, 0) <> 0")));
    if (intocmitori == 0) {
        MsgBox(MesajFaraIntocmitor, Mesaj::OK);
        return Verificat::Refuzat;
    }
    if (intocmitori > 1) {
        MsgBox(MesajMaiMultiIntocmitori, Mesaj::OK);
        return Verificat::Refuzat;
    }
    // Lines already invoiced or covered by a return keep their quantity.
    liniiCitite.emplace(bd, g, desfasuratorId);
    const LiniiFoaie &linii = *liniiCitite;
    for (int r = TopCell; r < g.Randuri(); ++r) {
        if (!RandDeSalvat(g, r)) continue;
        for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) {
            const qint64 id = CheieTag(g.Tag(r, c));
            if (id == 0 || !linii.Protejata(id)) continue;
            const qint64 punct = g.Text(1, c).trimmed().toLongLong();
            const LinieGasita l = linii.Cauta(id, CelulaFoii(g, r, punct, 0));
            if (l.Gasita && l.Cantitate != g.ValoareIntreaga(r, c)) {
                MsgBox(MesajLinieProtejata(r, punct), Mesaj::OK | Mesaj::Critical);
                return Verificat::Refuzat;
            }
        }
    }
    return Verificat::Ok;
}
} // namespace

void CreeazaAvize(BazaDate &bd, Grid &g, qint32 desfasuratorId, const QDate &data)
{
    for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) {
        const QString tag = g.Tag(1, c).trimmed();
        if (!tag.isEmpty() && tag != QStringLiteral("0")) continue;
        bool cantitate = false;
        for (int r = TopCell; r < g.Randuri() && !cantitate; ++r) cantitate = EsteCantitate(g, r, c);
        if (!cantitate) continue;
        const qint64 punct = g.Text(1, c).trimmed().toLongLong();
        const qint64 actId = bd.NextKey(QStringLiteral("ActeIesiri"), QStringLiteral("ActID"));
        g.SetTag(1, c, QString::number(actId));
        const QVariant tip = bd.Scalar(QStringLiteral("SELECT t.TipActID FROM PuncteLucru p JOIN TipPuncte t ON t.TipPunctID = p.Tip "
                                                      "WHERE p.PunctID = ?"),
                                       {punct});
        if (tip.isNull())
            throw DbEroare(3021, QStringLiteral("No current record: tipul actului punctului ") + QString::number(punct),
                           QStringLiteral("CreeazaAvize"));
        const qint32 tipAct = static_cast<qint32>(VarLong(tip));
        const std::vector<PlajaNrActe::Plaja> plaje = PlajaNrActe::PlajeDeschise(bd, tipAct);
        const QString serie = plaje.empty() ? QString() : plaje.front().Serie;
        const qint64 numar = PlajaNrActe::IaNumar(bd, tipAct);
        const QVariant intocmitor = bd.Scalar(QStringLiteral("SELECT IntocmitorID FROM Intocmitori WHERE IFNULL(Aviz, 0) <> 0"));
        bd.Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, Serie, Numar, DesfasuratorID, PunctID, Data, TipActID, IntocmitorID) "
                                  "VALUES (?,?,?,?,?,?,?,?)"),
                   {actId, serie, numar, desfasuratorId, punct, data, tipAct, intocmitor});
    }
}

namespace {

// What a save reads once and uses for every row: the stored lines of the grid's cells,
// the points' kinds.
struct ContextSalvare {
    ContextSalvare(BazaDate &bd, const Grid &g, LiniiFoaie &linii) : Linii(linii), Receptie(CitesteLiniiReceptie(bd, g)) {}
    LiniiFoaie &Linii;
    LiniiReceptie Receptie;
    // Whether each point's kind carries commission, read at the first need for every point.
    std::optional<std::map<qint64, QVariant>> CuComision;
    const QVariant &CuComisionPunct(BazaDate &bd, qint64 punct)
    {
        if (!CuComision) {
            CuComision.emplace();
            Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT p.PunctID, t.CuComision FROM TipPuncte t JOIN PuncteLucru p ON "
                                                           "t.TipPunctID = p.Tip"));
            for (; !rs.Eof(); rs.MoveNext()) CuComision->emplace(VarLong(rs.Field(0)), rs.Field(1));
        }
        static const QVariant niciunul;
        const auto it = CuComision->find(punct);
        return it == CuComision->end() ? niciunul : it->second;
    }
    // The clients' templates of every publication on the sheet, read at the first need.
    std::optional<std::map<qint64, std::map<qint64, SablonCote::Cote>>> Sabloane;
    const std::map<qint64, SablonCote::Cote> &SabloanePublicatie(BazaDate &bd, const Grid &g, qint64 publicatie)
    {
        if (!Sabloane) {
            std::set<qint64> publicatii;
            for (int r = TopCell; r < g.Randuri(); ++r)
                if (RandDeSalvat(g, r)) publicatii.insert(g.ValoareIntreaga(r, ColPublicatieID));
            publicatii.insert(publicatie);
            Sabloane = SablonCote::PrimeleClientilor(bd, std::vector<qint64>(publicatii.begin(), publicatii.end()));
        }
        static const std::map<qint64, SablonCote::Cote> niciunul;
        const auto it = Sabloane->find(publicatie);
        return it == Sabloane->end() ? niciunul : it->second;
    }
};

void SaveRand(BazaDate &bd, Grid &g, qint32 desfasuratorId, int r, const QDate &data, ContextSalvare &ctx)
{
    const qint64 publicatie = g.ValoareIntreaga(r, ColPublicatieID);
    const QString textNr = g.Text(r, ColNr);
    const qint32 nr = ExtrageNr(textNr, QStringLiteral("/"));
    QString nr2 = ExtrageNr2(textNr, QStringLiteral("/"));
    if (nr2.isNull()) nr2 = QStringLiteral("");  // stored as the empty text, never Null
    Currency pret;
    if (!Currency::TryParse(g.Text(r, ColPret), pret)) pret = Currency::FromDouble(g.Valoare(r, ColPret));
    // Read at the row's first written cell, then the same for every other cell.
    std::optional<PretReceptie> pretRand;
    std::optional<qint64> tvaFaraReceptie;
    const std::map<qint64, SablonCote::Cote> *sabloane = nullptr;
    LiniiFoaie &linii = ctx.Linii;
    auto celula = [&](int c) { return CelulaFoii(g, r, g.Text(1, c).trimmed().toLongLong(), desfasuratorId); };
    {
        qint64 noi = 0;
        for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c)
            if (g.ValoareIntreaga(r, c) != 0 && !linii.Cauta(CheieTag(g.Tag(r, c)), celula(c)).Gasita) ++noi;
        linii.RezervaChei(noi);
    }
    for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) {
        const qint64 punct = g.Text(1, c).trimmed().toLongLong();
        const qint64 tagId = CheieTag(g.Tag(r, c));
        const LinieGasita l = linii.Cauta(tagId, celula(c));
        const qint32 cantitate = g.ValoareIntreaga(r, c);
        if (l.Gasita && linii.Protejata(tagId)) continue;  // invoiced or returned: left as it is
        if (cantitate == 0) {
            if (l.Gasita) {
                bd.Execute(QStringLiteral("DELETE FROM PunctPublicatie WHERE ID = ? AND PunctID = ?"), {tagId, punct});
                linii.Sterge(tagId, punct);
            }
            // The cell holds no line now: its tag names none.
            if (tagId != 0) g.SetTag(r, c, QString());
            continue;
        }
        qint64 id = tagId;
        const bool nou = !l.Gasita;
        if (nou) {
            id = linii.CheieNoua();
            g.SetTag(r, c, QString::number(id));
        } else if (l.Numar > 1) {
            MsgBox(QStringLiteral("Pentru punctul ") + QString::number(punct) + QStringLiteral(" si publicatia ") + QString::number(publicatie) +
                       QStringLiteral(" exista ") + QString::number(l.Numar) + QStringLiteral(" inregistrari. Contactati Velantra: ") +
                       Globale::TelefonSuport,
                   Mesaj::OK);
        }
        if (!pretRand) pretRand = PretDinReceptie(ctx.Receptie, g, r);
        for (const QString &m : pretRand->Mesaje) MsgBox(m, Mesaj::OK);
        const PretReceptie &pr = *pretRand;
        qint64 tva = pr.TVA;
        if (pr.Gasit) {
            if (pr.Pret != pret)
                MsgBox(QStringLiteral("Gresit. Pretul din Desfasurator difera de pretul din DetaliiPublicatie. Sunati la ") +
                           Globale::TelefonSuport,
                       Mesaj::OK);
        } else {
            if (!tvaFaraReceptie) tvaFaraReceptie = TVAFaraReceptie(bd, publicatie, nr, nr2, pret);
            tva = *tvaFaraReceptie;
        }
        double comision = 0, cota = 100;
        const QVariant &cu = ctx.CuComisionPunct(bd, punct);
        if (!cu.isNull() && VarBool(cu)) {
            if (!sabloane) sabloane = &ctx.SabloanePublicatie(bd, g, publicatie);
            const auto s = sabloane->find(punct);
            if (s != sabloane->end()) {
                comision = s->second.Comision.value_or(0);
                cota = s->second.CotaRetur.value_or(0);
            } else {
                MsgBox(QStringLiteral("Publicatia cu ID = ") + QString::number(publicatie) +
                           QStringLiteral(" nu are comision si cota de retur pt Punctul: ") + QString::number(punct) +
                           QStringLiteral("\r\nDatele vor fi salvate cu comision si cota de retur egale cu 0"),
                       Mesaj::OK);
                comision = 0;
                cota = 0;
            }
        }
        const QVariantList valori = {publicatie, nr, nr2, punct, CheieTag(g.Tag(1, c)), ValoareDeLegat(data), cantitate,
                                     ValoareDeLegat(QVariant::fromValue(pret)), tva, comision, cota};
        if (nou) {
            // A new key: the line is written whole at once.
            QVariantList v = {id, desfasuratorId};
            v << valori;
            bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, MagazieID, PublicatieID, Nr, Nr2, PunctID, "
                                      "ActID, Data, Cantitate, Pret, TVA, Comision, CotaRetur) VALUES (?,?,1,?,?,?,?,?,?,?,?,?,?,?)"),
                       v);
            linii.Adauga(id, desfasuratorId, valori);
            continue;
        }
        // The first line found is the one edited (several are reported above); a line
        // that holds all of it already is left alone.
        const LiniiFoaie::Rand *primul = linii.Primul(id);
        bool laFel = primul != nullptr;
        for (int i = 0; laFel && i < valori.size(); ++i) laFel = LaFel(primul->Valori[i], valori[i]);
        if (laFel) continue;
        QVariantList v = valori;
        v << id;
        bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET PublicatieID = ?, Nr = ?, Nr2 = ?, PunctID = ?, ActID = ?, Data = ?, "
                                  "Cantitate = ?, Pret = ?, TVA = ?, Comision = ?, CotaRetur = ? "
                                  "WHERE rowid = (SELECT rowid FROM PunctPublicatie WHERE ID = ? ORDER BY rowid LIMIT 1)"),
                   v);
        linii.Scrie(id, valori);
    }
}

} // namespace

void SaveRand(BazaDate &bd, Grid &g, qint32 desfasuratorId, int r, const QDate &data)
{
    LiniiFoaie linii(bd, g, desfasuratorId);
    ContextSalvare ctx(bd, g, linii);
    SaveRand(bd, g, desfasuratorId, r, data, ctx);
}

RezultatSalvare SalveazaDesfasurator(BazaDate &bd, Grid &g, Foaie &f)
{
    RezultatSalvare rez;
    std::optional<LiniiFoaie> linii;
    if (Verifica(bd, g, f.Denumire, f.DesfasuratorID, linii) != Verificat::Ok) return rez;
    const Taguri taguri = SalveazaTaguri(g);
    const qint32 cheieVeche = f.DesfasuratorID;
    try {
        Tranzactie tr(bd);
        const bool exista = f.DesfasuratorID != 0 &&
                            !bd.Scalar(QStringLiteral("SELECT 1 FROM Desfasuratoare WHERE DesfasuratorID = ?"), {f.DesfasuratorID}).isNull();
        if (!exista) {
            f.DesfasuratorID = static_cast<qint32>(bd.NextKey(QStringLiteral("Desfasuratoare"), QStringLiteral("DesfasuratorID")));
            const QVariant tipDesf = bd.Scalar(QStringLiteral("SELECT TipDesfID FROM Receptii WHERE ReceptieID = ?"), {f.ReceptieID});
            bd.Execute(QStringLiteral("INSERT INTO Desfasuratoare (DesfasuratorID, TipDesfID) VALUES (?, ?)"), {f.DesfasuratorID, tipDesf});
        }
        // The sheet's row is written at every save (its date and name may have changed).
        bd.Execute(QStringLiteral("UPDATE Desfasuratoare SET Denumire = ?, Data = ?, TraseuID = ? WHERE DesfasuratorID = ?"),
                   {f.Denumire, f.Data, f.TraseuID, f.DesfasuratorID});
        // The stored stock follows the sheet's delivery lines.
        StocPublicatii::PastrareStoc stoc(bd, {{StocPublicatii::Sursa::Livrari, QStringLiteral("DesfasuratorID = ?"), {f.DesfasuratorID}}});
        CreeazaAvize(bd, g, f.DesfasuratorID, f.Data);
        if (!linii) linii.emplace(bd, g, f.DesfasuratorID);
        ContextSalvare ctx(bd, g, *linii);
        for (int r = TopCell; r < g.Randuri(); ++r) {
            if (g.ValoareIntreaga(r, ColPublicatieID) == 0) continue;
            if (g.Text(r, ColPublicatie).trimmed().isEmpty()) {
                MsgBox(QStringLiteral("Randul ") + QString::number(r) + QStringLiteral(" contine PublicatieID dar nu exista Denumire publicatie"),
                       Mesaj::OK);
                continue;
            }
            SaveRand(bd, g, f.DesfasuratorID, r, f.Data, ctx);
            rez.RanduriScrise = true;
        }
        stoc.Aplica();
        tr.Confirma();
    } catch (const DbEroare &e) {
        RefaTaguri(g, taguri);
        f.DesfasuratorID = cheieVeche;
        ArataEroare(e);
        return RezultatSalvare{};
    }
    rez.Reusita = true;
    return rez;
}

} // namespace Desfasurator
