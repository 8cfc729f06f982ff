#include "distribution/SalvareDesfasurator.h"

#include "distribution/RandDesfasurator.h"
#include "foundation/Chei.h"
#include "foundation/StocPublicatii.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "platform/Numere.h"
#include "publications/SablonCote.h"
#include "receiving/PlajaNrActe.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Desfasurator {

namespace {

qint64 CheieTag(const QString &tag) { return tag.trimmed().toLongLong(); }

void ArataEroare(const DbEroare &e)
{
    MsgBox(QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere + QLatin1Char(' ') + e.Sursa, Mesaj::OK | Mesaj::Critical);
}

bool RandDeSalvat(const RandFoaie &r) { return r.PublicatieID != 0 && !r.Denumire.trimmed().isEmpty(); }

int RandGrid(size_t i) { return TopCell + int(i); }
int ColoanaGrid(size_t k) { return LeftCell + int(k); }

// A stored value of a line, as far as the save compares it with what it would write:
// a whole number is compared as such, a real as a real; Null, a text or a blob is
// never equal to a number.
struct Numar {
    RandCitit::Fel Tip = RandCitit::Fel::Null;
    qint64 I = 0;
    double D = 0;
    bool Egal(qint64 v) const { return Tip == RandCitit::Fel::Intreg ? I == v : Tip == RandCitit::Fel::Real && D == double(v); }
    bool EgalReal(double v) const { return Tip == RandCitit::Fel::Intreg ? double(I) == v : Tip == RandCitit::Fel::Real && D == v; }
    void Pune(qint64 v) { Tip = RandCitit::Fel::Intreg, I = v; }
    void PuneReal(double v) { Tip = RandCitit::Fel::Real, D = v; }
};

// What the save writes on a line.
struct ValoriLinie {
    qint64 Publicatie = 0;
    qint32 Nr = 0;
    QString Nr2;
    qint64 Punct = 0;
    qint64 Act = 0;
    qint32 Cantitate = 0;
    double Pret = 0;
    qint64 TVA = 0;
    double Comision = 0;
    double Cota = 0;
};

// The stored line of a cell: the one with the tag's ID and the column's point.
struct LinieGasita {
    bool Gasita = false;
    qint64 Numar = 0;  // how many lines match
    qint32 Cantitate = 0;
};

// The sheet's stored lines (and those the grid's tags name on other sheets), read in
// one forward pass by the sheet's key with their protection, kept compactly by key.
// It answers as the table would for a cell's tag, and follows the save's own deletes,
// inserts and updates, so that it stays the table's picture while the save runs.
class LiniiFoaie {
public:
    struct Linie {
        qint64 RowId = 0;
        qint64 Id = 0;
        qint64 Punct = 0;
        qint64 Publicatie = 0;
        qint64 Desfasurator = 0;
        qint32 Cantitate = 0;
        int Urmatoarea = -1;  // the next line with the same key, by rowid
        bool Stearsa = false;
        int Valori = -1;      // its stored values (CitesteValori), -1 while not read
    };
    // The stored values compared with what the save would write.
    struct Valori {
        Numar VPublicatie, VNr, VPunct, VAct, VCantitate, VPret, VTVA, VComision, VCota;
        bool Nr2Text = false;
        QString Nr2;
        bool DataLaFel = false;  // text equal to the save's date
    };

    // `desfasuratorId`: the saved sheet whose lines are read by its key in one statement;
    // the keys of the description not among them (none, as a rule) are read by key lists.
    // `data`: the date the save writes (a stored date is compared with it as text).
    LiniiFoaie(BazaDate &bd, const DescriereFoaie &d, qint32 desfasuratorId) : m_bd(bd)
    {
        const QString coloane = QStringLiteral(
            "SELECT l.rowid, l.ID, l.PunctID, l.Cantitate, IFNULL(l.DesfasuratorID, 0), "
            "(IFNULL(l.CerutLaRetur, 0) <> 0 OR IFNULL(a.Facturat, 0) <> 0 OR EXISTS (SELECT 1 FROM RetPublic r WHERE r.ID = l.ID)), "
            "l.PublicatieID FROM PunctPublicatie l LEFT JOIN ActeIesiri a ON a.ActID = l.ActID WHERE ");
        if (desfasuratorId != 0)
            bd.Parcurge(coloane + QStringLiteral("l.DesfasuratorID = ?"), {desfasuratorId}, [&](const RandCitit &r) { AdaugaCitit(r); });
        std::unordered_set<qint64> citite;
        citite.reserve(m_linii.size());
        for (const Linie &l : m_linii) citite.insert(l.Id);
        std::set<qint64> lipsa;
        for (const RandFoaie &r : d.Randuri)
            for (const CelulaFoaie &c : r.Celule) {
                if (c.Tag.isEmpty()) continue;
                const qint64 id = CheieTag(c.Tag);
                if (id != 0 && citite.count(id) == 0) lipsa.insert(id);
            }
        const std::vector<qint64> lista(lipsa.begin(), lipsa.end());
        PeLoturiDeChei(lista, [&](const QString &semne, QVariantList &valori) {
            bd.Parcurge(coloane + QStringLiteral("l.ID IN (") + semne + QStringLiteral(")"), valori,
                        [&](const RandCitit &r) { AdaugaCitit(r); });
        });
        std::sort(m_linii.begin(), m_linii.end(), [](const Linie &a, const Linie &b) {
            return a.Id != b.Id ? a.Id < b.Id : a.RowId < b.RowId;
        });
        m_primul.reserve(m_linii.size());
        for (size_t i = 0; i < m_linii.size(); ++i) {
            if (i > 0 && m_linii[i - 1].Id == m_linii[i].Id) m_linii[i - 1].Urmatoarea = int(i);
            else m_primul.emplace(m_linii[i].Id, int(i));
        }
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
        const auto it = m_primul.find(id);
        if (it == m_primul.end()) return l;
        for (int i = it->second; i >= 0; i = m_linii[size_t(i)].Urmatoarea) {
            const Linie &r = m_linii[size_t(i)];
            if (r.Stearsa || r.Punct != cel.Punct || r.Publicatie != cel.Publicatie) continue;
            if (cel.Desfasurator != 0 && r.Desfasurator != cel.Desfasurator) continue;
            if (l.Numar++ == 0) {
                l.Gasita = true;
                l.Cantitate = r.Cantitate;
            }
        }
        return l;
    }
    bool Protejata(qint64 id) const { return id != 0 && m_protejate.count(id) != 0; }

    // The stored values of the lines with keys `chei`, for the save to compare with;
    // `data`: the date the save writes (a stored date is compared with it as text).
    void CitesteValori(const std::vector<qint64> &chei, const QDate &data)
    {
        const QVariant dataText = ValoareDeLegat(data);
        PeLoturiDeChei(chei, [&](const QString &semne, QVariantList &valori) {
            valori.prepend(dataText);
            m_bd.Parcurge(QStringLiteral("SELECT rowid, ID, PublicatieID, Nr, Nr2, PunctID, ActID, Cantitate, Pret, TVA, Comision, "
                                         "CotaRetur, Data = ? FROM PunctPublicatie WHERE ID IN (") +
                              semne + QLatin1Char(')'),
                          valori, [&](const RandCitit &r) {
                              const auto it = m_primul.find(r.Long(1));
                              if (it == m_primul.end()) return;
                              for (int i = it->second; i >= 0; i = m_linii[size_t(i)].Urmatoarea) {
                                  Linie &l = m_linii[size_t(i)];
                                  if (l.RowId != r.Long(0)) continue;
                                  Valori v;
                                  v.VPublicatie = CitesteNumar(r, 2);
                                  v.VNr = CitesteNumar(r, 3);
                                  v.Nr2Text = r.Tip(4) == RandCitit::Fel::Text;
                                  if (v.Nr2Text) v.Nr2 = r.Text(4);
                                  v.VPunct = CitesteNumar(r, 5);
                                  v.VAct = CitesteNumar(r, 6);
                                  v.VCantitate = CitesteNumar(r, 7);
                                  v.VPret = CitesteNumar(r, 8);
                                  v.VTVA = CitesteNumar(r, 9);
                                  v.VComision = CitesteNumar(r, 10);
                                  v.VCota = CitesteNumar(r, 11);
                                  // A stored date equals the save's only as the same text.
                                  v.DataLaFel = r.Long(12) != 0;
                                  l.Valori = int(m_valori.size());
                                  m_valori.push_back(std::move(v));
                              }
                          });
        });
    }
    const Valori *ValoriLui(const Linie *l) const { return l == nullptr || l->Valori < 0 ? nullptr : &m_valori[size_t(l->Valori)]; }

    // The first line by rowid with key `id`, the one an update of that key edits.
    Linie *Primul(qint64 id)
    {
        const auto it = m_primul.find(id);
        if (it == m_primul.end()) return nullptr;
        for (int i = it->second; i >= 0; i = m_linii[size_t(i)].Urmatoarea)
            if (!m_linii[size_t(i)].Stearsa) return &m_linii[size_t(i)];
        return nullptr;
    }
    void Sterge(qint64 id, qint64 punct)
    {
        const auto it = m_primul.find(id);
        if (it == m_primul.end()) return;
        for (int i = it->second; i >= 0; i = m_linii[size_t(i)].Urmatoarea)
            if (m_linii[size_t(i)].Punct == punct) m_linii[size_t(i)].Stearsa = true;
    }
    void Pune(Linie &l, const ValoriLinie &v)
    {
        l.Punct = v.Punct;
        l.Publicatie = v.Publicatie;
        l.Cantitate = v.Cantitate;
        if (l.Valori < 0) {
            l.Valori = int(m_valori.size());
            m_valori.emplace_back();
        }
        Valori &s = m_valori[size_t(l.Valori)];
        s.VPublicatie.Pune(v.Publicatie);
        s.VNr.Pune(v.Nr);
        s.Nr2Text = true;
        s.Nr2 = v.Nr2;
        s.VPunct.Pune(v.Punct);
        s.VAct.Pune(v.Act);
        s.DataLaFel = true;
        s.VCantitate.Pune(v.Cantitate);
        s.VPret.PuneReal(v.Pret);
        s.VTVA.Pune(v.TVA);
        s.VComision.PuneReal(v.Comision);
        s.VCota.PuneReal(v.Cota);
    }
    void Adauga(qint64 id, qint64 desfasurator, const ValoriLinie &v)
    {
        Linie l;
        l.RowId = std::numeric_limits<qint64>::max();  // after every stored line
        l.Id = id;
        l.Desfasurator = desfasurator;
        Pune(l, v);
        const int nou = int(m_linii.size());
        const auto it = m_primul.find(id);
        if (it == m_primul.end()) {
            m_primul.emplace(id, nou);
        } else {
            int i = it->second;
            while (m_linii[size_t(i)].Urmatoarea >= 0) i = m_linii[size_t(i)].Urmatoarea;
            m_linii[size_t(i)].Urmatoarea = nou;
        }
        m_linii.push_back(std::move(l));
    }

    // The keys of the new lines, taken together inside the save's transaction
    // (foundation/Chei.h: never a key a line ever had), then handed out one by one.
    void RezervaChei(qint64 numar)
    {
        if (numar <= 0) return;
        m_urmatoarea = Chei::Ia(m_bd, QStringLiteral("PunctPublicatie"), QStringLiteral("ID"), Chei::FaraMaxim, numar);
        m_ramase = numar;
    }
    qint64 UrmatoareaCheie() const { return m_urmatoarea; }
    qint64 CheieNoua()
    {
        if (m_ramase == 0) RezervaChei(1);
        --m_ramase;
        return m_urmatoarea++;
    }

private:
    static Numar CitesteNumar(const RandCitit &r, int i)
    {
        Numar n;
        n.Tip = r.Tip(i);
        if (n.Tip == RandCitit::Fel::Intreg) n.I = r.Long(i);
        else if (n.Tip == RandCitit::Fel::Real) n.D = r.Double(i);
        return n;
    }
    void AdaugaCitit(const RandCitit &r)
    {
        Linie l;
        l.RowId = r.Long(0);
        l.Id = r.Long(1);
        l.Punct = r.Long(2);
        l.Cantitate = qint32(r.Long(3));
        l.Desfasurator = r.Long(4);
        if (r.Long(5) != 0) m_protejate.insert(l.Id);
        l.Publicatie = r.Long(6);
        m_linii.push_back(std::move(l));
    }

    BazaDate &m_bd;
    std::vector<Linie> m_linii;
    std::vector<Valori> m_valori;
    std::unordered_map<qint64, int> m_primul;
    std::unordered_set<qint64> m_protejate;
    qint64 m_urmatoarea = 0;
    qint64 m_ramase = 0;
};

// Every field of a stored line already holds what the save would write (a Null or a
// text where a number is written never does).
bool LaFel(const LiniiFoaie::Valori &l, const ValoriLinie &v)
{
    return l.VPublicatie.Egal(v.Publicatie) && l.VNr.Egal(v.Nr) && l.Nr2Text && l.Nr2 == v.Nr2 && l.VPunct.Egal(v.Punct) &&
           l.VAct.Egal(v.Act) && l.DataLaFel && l.VCantitate.Egal(v.Cantitate) && l.VPret.EgalReal(v.Pret) && l.VTVA.Egal(v.TVA) &&
           l.VComision.EgalReal(v.Comision) && l.VCota.EgalReal(v.Cota);
}

// Every field but the quantity does.
bool DoarCantitatea(const LiniiFoaie::Valori &l, const ValoriLinie &v)
{
    if (l.VCantitate.Tip != RandCitit::Fel::Intreg) return false;
    ValoriLinie w = v;
    w.Cantitate = qint32(l.VCantitate.I);
    return qint64(w.Cantitate) == l.VCantitate.I && LaFel(l, w);
}

// Receipt price and VAT of a row: its receipt lines, the first giving both.
struct PretReceptie {
    bool Gasit = false;
    Currency Pret;
    qint64 TVA = 0;
    QStringList Mesaje;  // shown at every cell that reads it
};

std::set<qint64> ListaChei(const QString &tag)
{
    std::set<qint64> chei;
    for (const QString &p : tag.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = p.trimmed().toLongLong(&ok);
        if (ok) chei.insert(v);
    }
    return chei;
}

// The price and VAT of receipt lines, by key, as stored.
using LiniiReceptie = std::map<qint64, std::pair<QVariant, QVariant>>;

// The receipt lines named by the column-1 tags of the rows given, read in a few
// statements for the whole save.
LiniiReceptie CitesteLiniiReceptie(BazaDate &bd, const DescriereFoaie &d, const std::vector<size_t> &randuri)
{
    std::set<qint64> chei;
    for (size_t i : randuri) chei.merge(ListaChei(d.Randuri[i].LiniiReceptie));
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
PretReceptie PretDinReceptie(const LiniiReceptie &linii, const RandFoaie &rand)
{
    PretReceptie p;
    const QString mesaj = QStringLiteral("Gresit. Preturi diferite functie de furnizor. Sunati la ") + Globale::TelefonSuport;
    for (qint64 k : ListaChei(rand.LiniiReceptie)) {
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

// What the save needs of a row beyond the description: its issue and price read once.
struct RandDeScris {
    size_t Index = 0;
    qint32 Nr = 0;
    QString Nr2;
    Currency Pret;
    bool Toate = false;  // every cell is compared with its line, not only those changed
    bool Scrie = false;  // some line of the row is to be written or deleted
};

RandDeScris CitesteRand(const DescriereFoaie &d, size_t i)
{
    const RandFoaie &rand = d.Randuri[i];
    RandDeScris r;
    r.Index = i;
    r.Nr = ExtrageNr(rand.Nr, QStringLiteral("/"));
    r.Nr2 = ExtrageNr2(rand.Nr, QStringLiteral("/"));
    if (r.Nr2.isNull()) r.Nr2 = QStringLiteral("");  // stored as the empty text, never Null
    if (!Currency::TryParse(rand.Pret, r.Pret)) r.Pret = Currency::FromDouble(ValoareNumerica(rand.Pret));
    return r;
}

// The tags a save wrote into the description, with what they held before.
struct TagVechi {
    int Rand;     // index of the row, -1 for the points' row
    size_t Coloana;
    QString Tag;
};
using TaguriScrise = std::vector<TagVechi>;

void ScrieTag(DescriereFoaie &d, TaguriScrise &scrise, int rand, size_t k, const QString &tag)
{
    QString &t = rand < 0 ? d.Puncte[k].Aviz : d.Randuri[size_t(rand)].Celule[k].Tag;
    scrise.push_back({rand, k, t});
    t = tag;
}

// What a save reads once and uses for every row that writes: the stored lines, the
// receipt lines of those rows, the points' kinds, the templates of their publications.
struct ContextSalvare {
    ContextSalvare(BazaDate &bd, const DescriereFoaie &d, LiniiFoaie &linii, StocPublicatii::PastrareStoc &stoc,
                   const std::vector<size_t> &randuri)
        : Linii(linii), Stoc(stoc), Receptie(CitesteLiniiReceptie(bd, d, randuri)), Randuri(randuri)
    {
    }
    LiniiFoaie &Linii;
    StocPublicatii::PastrareStoc &Stoc;
    bool StocPeFoaie = false;  // the stock follows every line of the sheet (a new sheet)
    LiniiReceptie Receptie;
    const std::vector<size_t> &Randuri;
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
    // The clients' templates of the publications of the rows written, read at the first need.
    std::optional<std::map<qint64, std::map<qint64, SablonCote::Cote>>> Sabloane;
    const std::map<qint64, SablonCote::Cote> &SabloanePublicatie(BazaDate &bd, const DescriereFoaie &d, qint64 publicatie)
    {
        if (!Sabloane) {
            std::set<qint64> publicatii;
            for (size_t i : Randuri) publicatii.insert(d.Randuri[i].PublicatieID);
            publicatii.insert(publicatie);
            Sabloane = SablonCote::PrimeleClientilor(bd, std::vector<qint64>(publicatii.begin(), publicatii.end()));
        }
        static const std::map<qint64, SablonCote::Cote> niciunul;
        const auto it = Sabloane->find(publicatie);
        return it == Sabloane->end() ? niciunul : it->second;
    }
};

// Is cell `k` of the row compared with its stored line? Those changed since the last
// save are (every cell of a row whose issue, price or receipt lines changed, every
// cell after the date, the sheet or a note changed); the others hold what that save
// wrote.
bool DeComparat(const RandFoaie &rand, const RandDeScris &rs, size_t k) { return rs.Toate || rand.Celule[k].Schimbata; }

// The keys of the stored lines the compared cells of the row find (their values are
// read once for all rows).
void CheiDeComparat(const DescriereFoaie &d, const RandDeScris &rs, const LiniiFoaie &linii, qint32 desfasuratorId,
                    std::vector<qint64> &chei)
{
    const RandFoaie &rand = d.Randuri[rs.Index];
    for (size_t k = 0; k < rand.Celule.size() && k < d.Puncte.size(); ++k) {
        if (!DeComparat(rand, rs, k) || rand.Celule[k].Cantitate == 0 || rand.Celule[k].Tag.isEmpty()) continue;
        const qint64 tagId = CheieTag(rand.Celule[k].Tag);
        if (tagId != 0 && linii.Cauta(tagId, {d.Puncte[k].PunctID, rand.PublicatieID, desfasuratorId}).Gasita) chei.push_back(tagId);
    }
}

// Does the row go through the row save: has it a compared cell with a line to insert,
// delete or compare whole? Also gives the keys of the stored lines the row may touch
// and the count of its new lines.
bool RandulScrie(const DescriereFoaie &d, const RandDeScris &rs, LiniiFoaie &linii, qint32 desfasuratorId, std::vector<qint64> &chei,
                 qint64 &noi)
{
    const RandFoaie &rand = d.Randuri[rs.Index];
    bool scrie = false;
    for (size_t k = 0; k < rand.Celule.size() && k < d.Puncte.size(); ++k) {
        if (!DeComparat(rand, rs, k)) continue;
        const CelulaFoaie &cel = rand.Celule[k];
        const qint64 punct = d.Puncte[k].PunctID;
        const qint64 tagId = cel.Tag.isEmpty() ? 0 : CheieTag(cel.Tag);
        const LinieGasita l = linii.Cauta(tagId, {punct, rand.PublicatieID, desfasuratorId});
        if (l.Gasita && linii.Protejata(tagId)) continue;
        if (cel.Cantitate == 0) {
            if (l.Gasita) {
                scrie = true;
                chei.push_back(tagId);
            }
            continue;
        }
        if (!l.Gasita) {
            ++noi;
            scrie = true;
            continue;
        }
        // A line found: its VAT, commission and return quota come from the receipt and
        // the client's terms, read only for the rows that go through the row save, so a
        // compared line goes there (several lines with its key are reported there); the
        // row save leaves alone a line that holds all of it already.
        scrie = true;
        chei.push_back(tagId);
    }
    return scrie;
}

void SaveRand(BazaDate &bd, DescriereFoaie &d, const RandDeScris &rs, qint32 desfasuratorId, const QVariant &data,
              ContextSalvare &ctx, TaguriScrise &scrise)
{
    RandFoaie &rand = d.Randuri[rs.Index];
    const qint64 publicatie = rand.PublicatieID;
    const qint32 nr = rs.Nr;
    const QString &nr2 = rs.Nr2;
    const Currency pret = rs.Pret;
    // Read at the row's first written cell, then the same for every other cell.
    std::optional<PretReceptie> pretRand;
    std::optional<qint64> tvaFaraReceptie;
    const std::map<qint64, SablonCote::Cote> *sabloane = nullptr;
    LiniiFoaie &linii = ctx.Linii;
    // A line this save touches that was not foreseen (a key two cells carry) is added
    // to the stock's keeping before it is written.
    auto pastreaza = [&](qint64 id) {
        if (!ctx.StocPeFoaie) ctx.Stoc.AdaugaChei(StocPublicatii::Sursa::Livrari, QStringLiteral("ID"), {id});
    };
    for (size_t k = 0; k < rand.Celule.size() && k < d.Puncte.size(); ++k) {
        const qint64 punct = d.Puncte[k].PunctID;
        const qint64 tagId = rand.Celule[k].Tag.isEmpty() ? 0 : CheieTag(rand.Celule[k].Tag);
        const LinieGasita l = linii.Cauta(tagId, {punct, publicatie, desfasuratorId});
        const qint32 cantitate = rand.Celule[k].Cantitate;
        if (l.Gasita && linii.Protejata(tagId)) continue;  // invoiced or returned: left as it is
        const bool compara = DeComparat(rand, rs, k);
        if (cantitate == 0) {
            if (!compara) continue;
            if (l.Gasita) {
                pastreaza(tagId);
                bd.Execute(QStringLiteral("DELETE FROM PunctPublicatie WHERE ID = ? AND PunctID = ?"), {tagId, punct});
                linii.Sterge(tagId, punct);
            }
            // The cell holds no line now: its tag names none.
            if (tagId != 0) ScrieTag(d, scrise, int(rs.Index), k, QString());
            continue;
        }
        qint64 id = tagId;
        const bool nou = !l.Gasita;
        if (nou && compara) {
            id = linii.CheieNoua();
            ScrieTag(d, scrise, int(rs.Index), k, QString::number(id));
        } else if (l.Numar > 1) {
            MsgBox(QStringLiteral("Pentru punctul ") + QString::number(punct) + QStringLiteral(" si publicatia ") + QString::number(publicatie) +
                       QStringLiteral(" exista ") + QString::number(l.Numar) + QStringLiteral(" inregistrari. Contactati Velantra: ") +
                       Globale::TelefonSuport,
                   Mesaj::OK);
        }
        if (!pretRand) pretRand = PretDinReceptie(ctx.Receptie, rand);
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
            if (!sabloane) sabloane = &ctx.SabloanePublicatie(bd, d, publicatie);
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
        if (!compara) continue;  // its line holds what the last save wrote
        ValoriLinie v;
        v.Publicatie = publicatie;
        v.Nr = nr;
        v.Nr2 = nr2;
        v.Punct = punct;
        v.Act = CheieTag(d.Puncte[k].Aviz);
        v.Cantitate = cantitate;
        v.Pret = pret.ToDouble();
        v.TVA = tva;
        v.Comision = comision;
        v.Cota = cota;
        if (nou) {
            // A new key: the line is written whole at once.
            pastreaza(id);
            bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, MagazieID, PublicatieID, Nr, Nr2, PunctID, "
                                      "ActID, Data, Cantitate, Pret, TVA, Comision, CotaRetur) VALUES (?,?,1,?,?,?,?,?,?,?,?,?,?,?)"),
                       {id, desfasuratorId, v.Publicatie, v.Nr, v.Nr2, v.Punct, v.Act, data, v.Cantitate, v.Pret, v.TVA,
                        v.Comision, v.Cota});
            linii.Adauga(id, desfasuratorId, v);
            continue;
        }
        // The first line found is the one edited (several are reported above); a line
        // that holds all of it already is left alone.
        LiniiFoaie::Linie *primul = linii.Primul(id);
        const LiniiFoaie::Valori *stocat = linii.ValoriLui(primul);
        if (stocat != nullptr && LaFel(*stocat, v)) continue;
        pastreaza(id);
        if (stocat != nullptr && DoarCantitatea(*stocat, v)) {
            // Only the quantity differs (a clerk's usual change): the line's other
            // columns, and the indexes on them, are left as they are.
            if (primul->RowId != std::numeric_limits<qint64>::max())
                bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET Cantitate = ? WHERE rowid = ?"), {v.Cantitate, primul->RowId});
            else
                bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET Cantitate = ? "
                                          "WHERE rowid = (SELECT rowid FROM PunctPublicatie WHERE ID = ? ORDER BY rowid LIMIT 1)"),
                           {v.Cantitate, id});
            linii.Pune(*primul, v);
            continue;
        }
        bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET PublicatieID = ?, Nr = ?, Nr2 = ?, PunctID = ?, ActID = ?, Data = ?, "
                                  "Cantitate = ?, Pret = ?, TVA = ?, Comision = ?, CotaRetur = ? "
                                  "WHERE rowid = (SELECT rowid FROM PunctPublicatie WHERE ID = ? ORDER BY rowid LIMIT 1)"),
                   {v.Publicatie, v.Nr, v.Nr2, v.Punct, v.Act, data, v.Cantitate, v.Pret, v.TVA, v.Comision, v.Cota, id});
        if (primul != nullptr) linii.Pune(*primul, v);
    }
}

// Creates the missing delivery notes of the sheet (inside the caller's transaction).
void CreeazaAvize(BazaDate &bd, DescriereFoaie &d, qint32 desfasuratorId, const QDate &data, TaguriScrise &scrise)
{
    for (size_t k = 0; k < d.Puncte.size(); ++k) {
        const QString tag = d.Puncte[k].Aviz.trimmed();
        if (!tag.isEmpty() && tag != QStringLiteral("0")) continue;
        bool cantitate = false;
        for (size_t i = 0; i < d.Randuri.size() && !cantitate; ++i)
            cantitate = k < d.Randuri[i].Celule.size() && d.Randuri[i].Celule[k].Cantitate != 0;
        if (!cantitate) continue;
        const qint64 punct = d.Puncte[k].PunctID;
        const qint64 actId = bd.NextKey(QStringLiteral("ActeIesiri"), QStringLiteral("ActID"));
        ScrieTag(d, scrise, -1, k, QString::number(actId));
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

// The checks; the sheet's stored lines are read into `linii` (when the checks get that
// far), for the save to go on with.
Verificat Verifica(BazaDate &bd, const DescriereFoaie &d, const QString &denumire, qint32 desfasuratorId,
                   std::optional<LiniiFoaie> &liniiCitite)
{
    if (denumire.isEmpty()) {
        MsgBox(QStringLiteral("Introduceti nr. sau denumire desfasurator!"), Mesaj::OK);
        return Verificat::FaraDenumire;
    }
    bool albastru = false;
    for (const RandFoaie &r : d.Randuri) {
        qint64 distribuit = 0;
        for (const CelulaFoaie &c : r.Celule) distribuit += c.Cantitate;
        const QColor c = CuloareStoc(qint64(r.Receptionat) + r.Anterior - distribuit, ValoareNumerica(r.Pret) < 0);
        if (c == Rosu()) {
            MsgBox(QStringLiteral("Corectati mai intai Stocurile negative (colorate cu rosu)!"), Mesaj::OK | Mesaj::Critical);
            return Verificat::Refuzat;
        }
        if (c == Albastru()) albastru = true;
    }
    if (albastru && MsgBox(QStringLiteral("A ramas marfa in depozit. Corectati?"), Mesaj::YesNo | Mesaj::Question) == Mesaj::RaspunsYes)
        return Verificat::Refuzat;
    bool date = false;
    for (size_t i = 0; i < d.Randuri.size() && !date; ++i) date = d.Randuri[i].PublicatieID != 0;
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
    liniiCitite.emplace(bd, d, desfasuratorId);
    const LiniiFoaie &linii = *liniiCitite;
    for (size_t i = 0; i < d.Randuri.size(); ++i) {
        const RandFoaie &r = d.Randuri[i];
        if (!RandDeSalvat(r)) continue;
        for (size_t k = 0; k < r.Celule.size() && k < d.Puncte.size(); ++k) {
            if (r.Celule[k].Tag.isEmpty()) continue;
            const qint64 id = CheieTag(r.Celule[k].Tag);
            if (id == 0 || !linii.Protejata(id)) continue;
            const qint64 punct = d.Puncte[k].PunctID;
            const LinieGasita l = linii.Cauta(id, {punct, r.PublicatieID, 0});
            if (l.Gasita && l.Cantitate != r.Celule[k].Cantitate) {
                MsgBox(MesajLinieProtejata(RandGrid(i), punct), Mesaj::OK | Mesaj::Critical);
                return Verificat::Refuzat;
            }
        }
    }
    return Verificat::Ok;
}

int UltimaColoanaPuncte(const Grid &g) { return LeftCell + NrPuncte(g) - 1; }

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

std::vector<PunctFoaie> PuncteDinGrid(const Grid &g)
{
    std::vector<PunctFoaie> p;
    for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) p.push_back({g.Text(1, c).trimmed().toLongLong(), g.Tag(1, c)});
    return p;
}

RandFoaie RandDinGrid(const Grid &g, int r)
{
    RandFoaie rand;
    rand.PublicatieID = g.ValoareIntreaga(r, ColPublicatieID);
    rand.Denumire = g.Text(r, ColPublicatie);
    rand.Nr = g.Text(r, ColNr);
    rand.Pret = g.Text(r, ColPret);
    rand.LiniiReceptie = g.Tag(r, ColPublicatieID);
    rand.Receptionat = g.ValoareIntreaga(r, ColCant);
    rand.Anterior = g.ValoareIntreaga(r, ColStocAnterior(g.Coloane()));
    const int ultima = UltimaColoanaPuncte(g);
    rand.Celule.reserve(size_t(std::max(0, ultima - LeftCell + 1)));
    for (int c = LeftCell; c <= ultima; ++c) rand.Celule.push_back({g.ValoareIntreaga(r, c), g.Tag(r, c)});
    return rand;
}

void ActualizeazaDinGrid(DescriereFoaie &d, const Grid &g, const std::vector<int> &randuri)
{
    for (int r : randuri) {
        if (r == 1) {
            std::vector<PunctFoaie> p = PuncteDinGrid(g);
            bool altele = p.size() != d.Puncte.size();
            for (size_t k = 0; k < p.size() && !altele; ++k) altele = p[k].PunctID != d.Puncte[k].PunctID || p[k].Aviz != d.Puncte[k].Aviz;
            if (altele)
                for (RandFoaie &rand : d.Randuri) rand.Schimbat = true;
            d.Puncte = std::move(p);
            continue;
        }
        if (r < TopCell || size_t(r - TopCell) >= d.Randuri.size()) continue;
        RandFoaie &vechi = d.Randuri[size_t(r - TopCell)];
        RandFoaie nou = RandDinGrid(g, r);
        nou.Schimbat = vechi.Schimbat || nou.PublicatieID != vechi.PublicatieID || nou.Denumire != vechi.Denumire ||
                       nou.Nr != vechi.Nr || nou.Pret != vechi.Pret || nou.LiniiReceptie != vechi.LiniiReceptie ||
                       nou.Celule.size() != vechi.Celule.size();
        for (size_t k = 0; k < nou.Celule.size() && k < vechi.Celule.size(); ++k)
            nou.Celule[k].Schimbata = vechi.Celule[k].Schimbata || nou.Celule[k].Cantitate != vechi.Celule[k].Cantitate ||
                                      nou.Celule[k].Tag != vechi.Celule[k].Tag;
        vechi = std::move(nou);
    }
}

DescriereFoaie DescriereDinGrid(const Grid &g)
{
    DescriereFoaie d;
    d.Puncte = PuncteDinGrid(g);
    d.Randuri.reserve(size_t(std::max(0, g.Randuri() - TopCell)));
    for (int r = TopCell; r < g.Randuri(); ++r) d.Randuri.push_back(RandDinGrid(g, r));
    return d;
}

Verificat VerificaDesfasurator(BazaDate &bd, const DescriereFoaie &d, const QString &denumire)
{
    std::optional<LiniiFoaie> linii;
    return Verifica(bd, d, denumire, 0, linii);
}

Verificat VerificaDesfasurator(BazaDate &bd, Grid &g, const QString &denumire)
{
    if (!denumire.isEmpty())
        for (int r = TopCell; r < g.Randuri(); ++r) CalculeazaStocRand(g, r);
    return VerificaDesfasurator(bd, DescriereDinGrid(g), denumire);
}

RezultatSalvare SalveazaDesfasurator(BazaDate &bd, DescriereFoaie &d, Foaie &f)
{
    RezultatSalvare rez;
    std::optional<LiniiFoaie> linii;
    if (Verifica(bd, d, f.Denumire, f.DesfasuratorID, linii) != Verificat::Ok) return rez;
    TaguriScrise scrise;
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
        CreeazaAvize(bd, d, f.DesfasuratorID, f.Data, scrise);
        // A new note, another date or another sheet than the last save's: every cell is
        // compared with its line.
        const bool toate = !scrise.empty() || !exista || d.DataSalvata != f.Data || d.DesfasuratorSalvat != f.DesfasuratorID;
        if (!linii) linii.emplace(bd, d, f.DesfasuratorID);
        // A cell holding copies whose line is gone (removed elsewhere since the last
        // save) is written again as the sheet shows it.
        if (!toate)
            for (RandFoaie &rand : d.Randuri) {
                if (rand.PublicatieID == 0) continue;
                for (size_t k = 0; k < rand.Celule.size() && k < d.Puncte.size(); ++k) {
                    CelulaFoaie &cel = rand.Celule[k];
                    if (cel.Schimbata || cel.Cantitate == 0) continue;
                    const qint64 id = cel.Tag.isEmpty() ? 0 : CheieTag(cel.Tag);
                    if (id == 0 || !linii->Cauta(id, {d.Puncte[k].PunctID, rand.PublicatieID, f.DesfasuratorID}).Gasita)
                        cel.Schimbata = true;
                }
            }
        const QVariant data = ValoareDeLegat(f.Data);
        // Which rows write anything, with the keys of the lines they may touch; the
        // others are left as they are (their tags of emptied cells aside).
        std::vector<RandDeScris> randuri;
        std::vector<size_t> deScris;
        std::vector<qint64> chei;
        qint64 noi = 0;
        for (size_t i = 0; i < d.Randuri.size(); ++i) {
            const RandFoaie &rand = d.Randuri[i];
            if (rand.PublicatieID == 0 || rand.Denumire.trimmed().isEmpty()) continue;
            RandDeScris rs = CitesteRand(d, i);
            rs.Toate = toate || rand.Schimbat;
            CheiDeComparat(d, rs, *linii, f.DesfasuratorID, chei);
            randuri.push_back(std::move(rs));
        }
        std::sort(chei.begin(), chei.end());
        chei.erase(std::unique(chei.begin(), chei.end()), chei.end());
        linii->CitesteValori(chei, f.Data);
        chei.clear();
        for (RandDeScris &rs : randuri) {
            rs.Scrie = RandulScrie(d, rs, *linii, f.DesfasuratorID, chei, noi);
            if (rs.Scrie) deScris.push_back(rs.Index);
        }
        // The stored stock follows the lines written: those the rows may touch (and
        // their new keys) are read now, and again after the writes.
        // A new sheet's lines are all new: they are read by the sheet's key.
        StocPublicatii::PastrareStoc stoc(bd, {});
        if (!deScris.empty()) {
            linii->RezervaChei(noi);
            if (!exista) {
                stoc.Adauga({StocPublicatii::Sursa::Livrari, QStringLiteral("DesfasuratorID = ?"), {f.DesfasuratorID}});
            } else {
                for (qint64 k = 0; k < noi; ++k) chei.push_back(linii->UrmatoareaCheie() + k);
                stoc.AdaugaChei(StocPublicatii::Sursa::Livrari, QStringLiteral("ID"), chei);
            }
        }
        ContextSalvare ctx(bd, d, *linii, stoc, deScris);
        ctx.StocPeFoaie = !exista;
        size_t urm = 0;
        for (size_t i = 0; i < d.Randuri.size(); ++i) {
            RandFoaie &rand = d.Randuri[i];
            if (rand.PublicatieID == 0) continue;
            if (rand.Denumire.trimmed().isEmpty()) {
                MsgBox(QStringLiteral("Randul ") + QString::number(RandGrid(i)) +
                           QStringLiteral(" contine PublicatieID dar nu exista Denumire publicatie"),
                       Mesaj::OK);
                continue;
            }
            const RandDeScris &rs = randuri[urm++];
            rez.RanduriScrise = true;
            if (rs.Scrie) {
                SaveRand(bd, d, rs, f.DesfasuratorID, data, ctx, scrise);
                continue;
            }
            // Nothing to write: an empty cell whose tag names no line of its own (or
            // an unprotected one) names none any more, as in the row save.
            for (size_t k = 0; k < rand.Celule.size() && k < d.Puncte.size(); ++k) {
                const CelulaFoaie &cel = rand.Celule[k];
                if (!DeComparat(rand, rs, k) || cel.Cantitate != 0 || cel.Tag.isEmpty()) continue;
                const qint64 id = CheieTag(cel.Tag);
                if (id == 0) continue;
                if (linii->Protejata(id) && linii->Cauta(id, {d.Puncte[k].PunctID, rand.PublicatieID, f.DesfasuratorID}).Gasita)
                    continue;
                ScrieTag(d, scrise, int(i), k, QString());
            }
        }
        if (!deScris.empty()) stoc.Aplica();
        tr.Confirma();
    } catch (const DbEroare &e) {
        for (auto it = scrise.rbegin(); it != scrise.rend(); ++it)
            (it->Rand < 0 ? d.Puncte[it->Coloana].Aviz : d.Randuri[size_t(it->Rand)].Celule[it->Coloana].Tag) = it->Tag;
        f.DesfasuratorID = cheieVeche;
        ArataEroare(e);
        return RezultatSalvare{};
    }
    rez.Reusita = true;
    // What is saved is no longer a change.
    d.DataSalvata = f.Data;
    d.DesfasuratorSalvat = f.DesfasuratorID;
    for (RandFoaie &r : d.Randuri) {
        r.Schimbat = false;
        for (CelulaFoaie &c : r.Celule) c.Schimbata = false;
    }
    std::set<std::pair<int, size_t>> vazute;
    for (const TagVechi &t : scrise) {
        if (!vazute.insert({t.Rand, t.Coloana}).second) continue;
        if (t.Rand < 0) rez.Taguri.push_back({1, ColoanaGrid(t.Coloana), d.Puncte[t.Coloana].Aviz});
        else rez.Taguri.push_back({RandGrid(size_t(t.Rand)), ColoanaGrid(t.Coloana), d.Randuri[size_t(t.Rand)].Celule[t.Coloana].Tag});
    }
    return rez;
}

RezultatSalvare SalveazaDesfasurator(BazaDate &bd, Grid &g, Foaie &f)
{
    if (!f.Denumire.isEmpty())
        for (int r = TopCell; r < g.Randuri(); ++r) CalculeazaStocRand(g, r);
    DescriereFoaie d = DescriereDinGrid(g);
    RezultatSalvare rez = SalveazaDesfasurator(bd, d, f);
    for (const TagScris &t : rez.Taguri) g.SetTag(t.Rand, t.Coloana, t.Tag);
    return rez;
}

} // namespace Desfasurator
