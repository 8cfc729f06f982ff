#include "distribution/SalvareDesfasurator.h"

#include "distribution/RandDesfasurator.h"
#include "foundation/Chei.h"
#include "foundation/StocPublicatii.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "foundation/ValoareStocata.h"
#include "platform/Dialoguri.h"  // the buttons and icons of the messages
#include "platform/Numere.h"
#include "publications/SablonCote.h"
#include "foundation/CotaTVA.h"
#include "receiving/PlajaNrActe.h"
#include "receiving/TextNumar.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <tuple>
#include <utility>

namespace Desfasurator {

namespace {

// A tag read as a key (0 for none), without copying it. A tag is as a rule a key's
// plain digits, read here at once; anything else goes through the general reading.
qint64 CheieTag(const QString &tag)
{
    const qsizetype n = tag.size();
    if (n > 0 && n <= 18) {
        qint64 v = 0;
        bool cifre = true;
        for (const QChar c : tag) {
            const char16_t u = c.unicode();
            if (u < u'0' || u > u'9') {
                cifre = false;
                break;
            }
            v = v * 10 + (u - u'0');
        }
        if (cifre) return v;
    }
    return QStringView(tag).trimmed().toLongLong();
}

// The error that rolled a save back: number, description, source.
MesajSalvare MesajEroare(const DbEroare &e)
{
    return {e.TextCuSursa(), Mesaj::OK | Mesaj::Critical};
}

bool RandDeSalvat(const RandFoaie &r) { return r.PublicatieID != 0 && !r.Denumire.trimmed().isEmpty(); }

int RandGrid(size_t i) { return TopCell + int(i); }
int ColoanaGrid(size_t k) { return LeftCell + int(k); }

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

// The terms a line's point holds for its publication: whether the point's kind carries
// commission and, when it does, the client's first template (by rowid).
struct TermeniPunct {
    bool CuComision = false;
    bool AreSablon = false;
    std::optional<double> Comision, Cota;
};

// The commission and return quota the save writes for a point's terms: a kind with
// commission takes its template (0 for an empty value), 0 and 0 without one; any other
// kind 0 and 100.
std::pair<double, double> ComisionCota(const TermeniPunct &t)
{
    if (!t.CuComision) return {0.0, 100.0};
    if (!t.AreSablon) return {0.0, 0.0};
    return {t.Comision.value_or(0), t.Cota.value_or(0)};
}

// The sheet's stored lines (and those the grid's tags name on other sheets), read in
// one forward pass by the sheet's key with their protection, every value the save
// writes and the terms of their points, kept compactly by key; and the delivery notes
// the points' tags name. It answers as the table would for a cell's tag, and follows
// the save's own deletes, inserts and updates, so that it stays the table's picture
// while the save runs.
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
        int Valori = -1;      // its stored values
        TermeniPunct Termeni;
        // The stored issue (a whole number and a text, a Null Nr2 as the empty text),
        // when Nr holds a whole number.
        bool AreEmisiune = false;
        qint64 Nr = 0;
        QString Nr2;
    };
    // The stored values compared with what the save would write, by the one rule of
    // foundation/ValoareStocata.h: each kept as stored, its kind with it, since what the
    // save writes is known only after the pass (the VAT of a row from stock, the
    // issue); the date, which the save knows before it, compared as the line is read.
    struct Valori {
        bool DataLaFel = false;  // the line holds the date the save writes
        // The line is dated another day than the sheet ("Transfer intre 2 date" moved it):
        // it keeps its date, which no save writes back.
        bool AltaZi = false;
        ValoareStocata Publicatie, Nr, Nr2, Punct, Act, Cantitate, Pret, TVA, Comision, Cota;
    };
    // A delivery note a point's tag names.
    struct Aviz {
        qint64 Punct = 0;
        bool Facturat = false;
    };

    // `desfasuratorId`: the saved sheet whose lines are read by its key in one statement;
    // the keys of the description not among them (none, as a rule) are read by key lists.
    // `data`: the date the save writes, compared with each line's as it is read.
    LiniiFoaie(BazaDate &bd, const DescriereFoaie &d, qint32 desfasuratorId, const QDate &data)
        : m_bd(bd), m_data(ValoareDeLegat(data).toString())
    {
        // The terms of a line's point: its kind and, for a kind with commission, the
        // client's template, the first by rowid of its point and publication (as
        // SablonCote::PrimeleClientilor gives it); what the save writes for them is
        // ComisionCota's rule. Column 6 packs three marks: 1 protected, 2 a kind with
        // commission, 4 a template found. The values the save compares follow, as stored.
        const QString cu = QStringLiteral("IFNULL(t.CuComision, 0) <> 0");
        const QString coloane =
            QStringLiteral("SELECT l.rowid, l.ID, l.PunctID, l.Cantitate, l.PublicatieID, IFNULL(l.DesfasuratorID, 0), "
                           "(IFNULL(l.CerutLaRetur, 0) <> 0 OR IFNULL(a.Facturat, 0) <> 0 OR EXISTS (SELECT 1 FROM RetPublic r WHERE "
                           "r.ID = l.ID)) + 2 * (") +
            cu + QStringLiteral(") + 4 * (s.rowid IS NOT NULL), l.Nr, l.Nr2, l.ActID, l.Pret, l.TVA, s.Comision, s.CotaRetur, "
                                "l.Data, l.Comision, l.CotaRetur, (SELECT date(x.Data) FROM Desfasuratoare x WHERE x.DesfasuratorID = "
                                "l.DesfasuratorID) FROM PunctPublicatie l LEFT JOIN ActeIesiri a ON a.ActID = l.ActID "
                                "LEFT JOIN PuncteLucru p ON p.PunctID = l.PunctID LEFT JOIN TipPuncte t ON t.TipPunctID = p.Tip "
                                "LEFT JOIN SablonCote s ON s.rowid = (CASE WHEN ") +
            cu + QStringLiteral(" AND l.PunctID > 0 THEN (SELECT x.rowid FROM SablonCote x WHERE x.PunctID = l.PunctID AND "
                                "x.PublicatieID = l.PublicatieID ORDER BY x.rowid LIMIT 1) END) WHERE ");
        // As a rule one stored line a filled cell.
        size_t taguri = 0;
        for (const RandFoaie &r : d.Randuri)
            for (const CelulaFoaie &c : r.Celule) taguri += c.Tag.isEmpty() ? 0 : 1;
        m_linii.reserve(taguri);
        m_valori.reserve(taguri);
        if (desfasuratorId != 0)
            bd.Parcurge(coloane + QStringLiteral("l.DesfasuratorID = ?"), {desfasuratorId},
                        [&](const RandCitit &r) { AdaugaCitit(r); });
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
        // The notes the points' tags name, whether they still stand and are invoiced.
        std::set<qint64> avize;
        for (const PunctFoaie &p : d.Puncte) {
            const qint64 act = CheieTag(p.Aviz);
            if (act != 0) avize.insert(act);
        }
        PeLoturiDeChei(std::vector<qint64>(avize.begin(), avize.end()), [&](const QString &semne, QVariantList &valori) {
            bd.Parcurge(QStringLiteral("SELECT ActID, PunctID, IFNULL(Facturat, 0) <> 0 FROM ActeIesiri WHERE ActID IN (") + semne +
                            QLatin1Char(')'),
                        valori, [&](const RandCitit &r) { m_avize.emplace(r.Long(0), Aviz{r.Long(1), r.Long(2) != 0}); });
        });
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
    // The point's line of key `id` is invoiced or covered by a return (older files hold
    // one key on several points' lines: each keeps its own marks).
    bool Protejata(qint64 id, qint64 punct) const { return id != 0 && m_protejate.count({id, punct}) != 0; }

    // The first line the cell's tag finds (as Cauta), or none.
    const Linie *Prima(qint64 id, const Celula &cel) const
    {
        if (id == 0) return nullptr;
        const auto it = m_primul.find(id);
        if (it == m_primul.end()) return nullptr;
        for (int i = it->second; i >= 0; i = m_linii[size_t(i)].Urmatoarea) {
            const Linie &r = m_linii[size_t(i)];
            if (r.Stearsa || r.Punct != cel.Punct || r.Publicatie != cel.Publicatie) continue;
            if (cel.Desfasurator != 0 && r.Desfasurator != cel.Desfasurator) continue;
            return &r;
        }
        return nullptr;
    }

    // The note `actId` of point `punct`, when it still stands.
    const Aviz *AvizulPunctului(qint64 actId, qint64 punct) const
    {
        const auto it = m_avize.find(actId);
        return it == m_avize.end() || it->second.Punct != punct ? nullptr : &it->second;
    }

    const Valori *ValoriLui(const Linie *l) const { return l == nullptr || l->Valori < 0 ? nullptr : &m_valori[size_t(l->Valori)]; }

    // The first line by rowid with key `id` and point `punct`, the one an update of the
    // cell edits.
    Linie *Primul(qint64 id, qint64 punct) { return const_cast<Linie *>(std::as_const(*this).Primul(id, punct)); }
    const Linie *Primul(qint64 id, qint64 punct) const
    {
        const auto it = m_primul.find(id);
        if (it == m_primul.end()) return nullptr;
        for (int i = it->second; i >= 0; i = m_linii[size_t(i)].Urmatoarea)
            if (!m_linii[size_t(i)].Stearsa && m_linii[size_t(i)].Punct == punct) return &m_linii[size_t(i)];
        return nullptr;
    }
    void Sterge(qint64 id, qint64 punct)
    {
        const auto it = m_primul.find(id);
        if (it == m_primul.end()) return;
        for (int i = it->second; i >= 0; i = m_linii[size_t(i)].Urmatoarea)
            if (m_linii[size_t(i)].Punct == punct) m_linii[size_t(i)].Stearsa = true;
    }
    void Pune(Linie &l, const ValoriLinie &v, bool pretPastrat = false)
    {
        l.Punct = v.Punct;
        l.Publicatie = v.Publicatie;
        l.Cantitate = v.Cantitate;
        l.AreEmisiune = true;
        l.Nr = v.Nr;
        l.Nr2 = v.Nr2;
        if (l.Valori < 0) {
            l.Valori = int(m_valori.size());
            m_valori.emplace_back();
        }
        // What the save wrote, as it binds it.
        Valori &s = m_valori[size_t(l.Valori)];
        s.DataLaFel = !s.AltaZi;
        s.Publicatie = ValoareStocata::Intreg(v.Publicatie);
        s.Nr = ValoareStocata::Intreg(v.Nr);
        s.Nr2 = ValoareStocata::Text(v.Nr2);
        s.Punct = ValoareStocata::Intreg(v.Punct);
        s.Act = ValoareStocata::Intreg(v.Act);
        s.Cantitate = ValoareStocata::Intreg(v.Cantitate);
        if (!pretPastrat) s.Pret = ValoareStocata::Real(v.Pret);
        s.TVA = ValoareStocata::Intreg(v.TVA);
        s.Comision = ValoareStocata::Real(v.Comision);
        s.Cota = ValoareStocata::Real(v.Cota);
    }
    void Adauga(qint64 id, qint64 desfasurator, const ValoriLinie &v, const TermeniPunct &termeni)
    {
        Linie l;
        l.RowId = std::numeric_limits<qint64>::max();  // after every stored line
        l.Id = id;
        l.Desfasurator = desfasurator;
        l.Termeni = termeni;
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
    void AdaugaCitit(const RandCitit &r)
    {
        Linie l;
        Valori v;
        v.Punct = ValoareStocata::Citita(r, 2);
        v.Cantitate = ValoareStocata::Citita(r, 3);
        v.Publicatie = ValoareStocata::Citita(r, 4);
        l.RowId = r.Long(0);
        l.Id = r.Long(1);
        l.Punct = v.Punct.Long();
        l.Cantitate = qint32(v.Cantitate.Long());
        l.Publicatie = v.Publicatie.Long();
        l.Desfasurator = r.Long(5);
        const qint64 semne = r.Long(6);
        if ((semne & 1) != 0) m_protejate.insert({l.Id, l.Punct});
        v.Nr = ValoareStocata::Citita(r, 7);
        v.Nr2 = ValoareStocata::Citita(r, 8);
        if (v.Nr.Fel() == RandCitit::Fel::Intreg) {
            l.AreEmisiune = true;
            l.Nr = v.Nr.Long();
            l.Nr2 = v.Nr2.Fel() == RandCitit::Fel::Text ? v.Nr2.TextTinut() : r.IsNull(8) ? QStringLiteral("") : r.Text(8);
        }
        l.Termeni.CuComision = (semne & 2) != 0;
        l.Termeni.AreSablon = (semne & 4) != 0;
        if (l.Termeni.AreSablon) {
            l.Termeni.Comision = r.Double(12);
            l.Termeni.Cota = r.Double(13);
        }
        v.Act = ValoareStocata::Citita(r, 9);
        v.Pret = ValoareStocata::Citita(r, 10);
        v.TVA = ValoareStocata::Citita(r, 11);
        v.DataLaFel = TineText(r, 14, m_data);
        // Dated neither the day the save writes nor the day its sheet was saved with.
        v.AltaZi = !v.DataLaFel && r.Date(14).isValid() && r.Date(14) != QDate::fromString(m_data, Qt::ISODate) &&
                   r.Date(17).isValid() && r.Date(14) != r.Date(17);
        v.Comision = ValoareStocata::Citita(r, 15);
        v.Cota = ValoareStocata::Citita(r, 16);
        l.Valori = int(m_valori.size());
        m_valori.push_back(std::move(v));
        m_linii.push_back(std::move(l));
    }

    BazaDate &m_bd;
    QString m_data;  // the date the save writes, as bound
    std::vector<Linie> m_linii;
    std::vector<Valori> m_valori;
    std::unordered_map<qint64, int> m_primul;
    std::set<std::pair<qint64, qint64>> m_protejate;  // key, point
    std::unordered_map<qint64, Aviz> m_avize;
    qint64 m_urmatoarea = 0;
    qint64 m_ramase = 0;
};

// Every field of a stored line but its quantity already holds what the save would
// write, by the one rule (foundation/ValoareStocata.h: a Null or a text where a number
// is written never does). `pretPastrat`: the line keeps its price (PretPastrat), which
// is then not compared.
bool LaFelAfaraDeCantitate(const LiniiFoaie::Valori &l, const ValoriLinie &v, bool pretPastrat = false)
{
    return (l.DataLaFel || l.AltaZi) && TineIntreg(l.Publicatie, v.Publicatie) && TineIntreg(l.Nr, v.Nr) && TineText(l.Nr2, v.Nr2) &&
           TineIntreg(l.Punct, v.Punct) && TineIntreg(l.Act, v.Act) && (pretPastrat || TineReal(l.Pret, v.Pret)) &&
           TineIntreg(l.TVA, v.TVA) && TineReal(l.Comision, v.Comision) && TineReal(l.Cota, v.Cota);
}

// Every field does.
bool LaFel(const LiniiFoaie::Valori &l, const ValoriLinie &v, bool pretPastrat = false)
{
    return TineIntreg(l.Cantitate, v.Cantitate) && LaFelAfaraDeCantitate(l, v, pretPastrat);
}

// Only the quantity differs, and the stored one is a whole number (the stored stock's
// triggers move the difference).
bool DoarCantitatea(const LiniiFoaie::Valori &l, const ValoriLinie &v)
{
    return l.Cantitate.Fel() == RandCitit::Fel::Intreg && LaFelAfaraDeCantitate(l, v);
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
        bd.Parcurge(QStringLiteral("SELECT IntrariID, Pret, TVA FROM DetaliiPublicatie WHERE IntrariID IN (") + semne + QLatin1Char(')'),
                    valori, [&](const RandCitit &r) { linii.emplace(r.Long(0), std::make_pair(r.Field(1), r.Field(2))); });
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
        const qint64 tva = CitesteCotaTVA(it->second.second);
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

// What the save needs of a row beyond the description: its issue and price read once,
// its receipt terms and the VAT its lines take at the first need.
struct RandDeScris {
    size_t Index = 0;
    qint32 Nr = 0;
    QString Nr2;
    Currency Pret;
    std::optional<PretReceptie> Receptie;
    std::optional<qint64> TVA;
    bool Scrie = false;  // some line of the row is to be written or deleted
    bool NrPreluat = false;  // the issue taken from the stored lines (corrected elsewhere)
    bool PretRetiparit = false;  // the row's price is not the one it was loaded or last saved with
};

// A price cell's text as the save reads it.
Currency PretCelula(const QString &text)
{
    Currency pret;
    if (!Currency::TryParse(text, pret)) pret = Currency::FromDouble(ValoareNumerica(text));
    return pret;
}

// Was the row's price retyped since it was loaded or last saved? A price as loaded
// that reads the same ("2.50", "2.5") was not; a price where none was known was.
bool PretulRetiparit(const RandFoaie &rand)
{
    const QString acum = rand.Pret.trimmed(), inainte = rand.PretIncarcat.trimmed();
    if (acum == inainte) return false;
    if (acum.isEmpty() || inainte.isEmpty()) return true;
    return PretCelula(acum) != PretCelula(inainte);
}

// A stored line keeps the price it holds unless the clerk touched it: the row's price
// retyped, or the cell's quantity not the line's. Every other value of the line is
// brought to what the save would write for it now (the terms of its point and receipt,
// its note, the sheet's date), touched or not: those are set elsewhere, the price on
// the sheet. So the price a row shows reaches only the lines typed under it, and a
// line is never repriced, nor moved to another price's row, by a save that left it alone.
bool PretPastrat(const RandDeScris &rs, const LiniiFoaie::Valori *stocat, qint32 cantitate)
{
    return !rs.PretRetiparit && stocat != nullptr && TineIntreg(stocat->Cantitate, cantitate);
}

std::pair<qint32, QString> EmisiuneText(const QString &text)
{
    QString nr2 = ExtrageNr2(text, QStringLiteral("/"));
    if (nr2.isNull()) nr2 = QStringLiteral("");  // stored as the empty text, never Null
    return {ExtrageNr(text, QStringLiteral("/")), nr2};
}

// A row's issue, price and (for a saved sheet) the issue its stored lines hold: when
// the row shows the issue it was loaded or last saved with (its issue not changed in
// this sheet) and every stored line its cells find holds one other issue, the number
// was corrected elsewhere since ("Corectare numar"): the row takes that issue, so the
// save never writes the old number back.
RandDeScris CitesteRand(const DescriereFoaie &d, size_t i, const LiniiFoaie &linii, qint32 desfasuratorId)
{
    const RandFoaie &rand = d.Randuri[i];
    RandDeScris r;
    r.Index = i;
    std::tie(r.Nr, r.Nr2) = EmisiuneText(rand.Nr);
    r.Pret = PretCelula(rand.Pret);
    r.PretRetiparit = PretulRetiparit(rand);
    if (desfasuratorId == 0 || rand.NrIncarcat.isEmpty() || EmisiuneText(rand.NrIncarcat) != std::make_pair(r.Nr, r.Nr2))
        return r;
    std::optional<std::pair<qint64, QString>> stocata;
    for (size_t k = 0; k < rand.Celule.size() && k < d.Puncte.size(); ++k) {
        const QString &tag = rand.Celule[k].Tag;
        if (tag.isEmpty()) continue;
        const LiniiFoaie::Linie *l = linii.Prima(CheieTag(tag), {d.Puncte[k].PunctID, rand.PublicatieID, desfasuratorId});
        if (l == nullptr) continue;
        if (!l->AreEmisiune) return r;
        const std::pair<qint64, QString> e{l->Nr, l->Nr2};
        if (stocata && *stocata != e) return r;  // the lines disagree: the row's issue stands
        stocata = e;
    }
    if (!stocata || (stocata->first == qint64(r.Nr) && stocata->second == r.Nr2)) return r;
    if (stocata->first < std::numeric_limits<qint32>::min() || stocata->first > std::numeric_limits<qint32>::max()) return r;
    r.Nr = qint32(stocata->first);
    r.Nr2 = stocata->second;
    r.NrPreluat = true;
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

// What a save reads once for all its rows: the stored lines with their points' terms,
// the receipt lines of every row saved; for the new lines, the points' kinds and the
// templates of the publications of the rows that write.
struct ContextSalvare {
    ContextSalvare(BazaDate &bd, const DescriereFoaie &d, LiniiFoaie &linii, const std::vector<size_t> &randuri)
        : Linii(linii), Receptie(CitesteLiniiReceptie(bd, d, randuri))
    {
    }
    LiniiFoaie &Linii;
    LiniiReceptie Receptie;
    // The new lines not written yet, in the order their keys were taken: each with
    // its bound values and the count of the save's messages given up to its write.
    struct LinieNoua {
        QVariantList Valori;
        size_t Mesaje = 0;
    };
    std::vector<LinieNoua> Noi;
    // The quantity-only changes of stored lines not written yet, by rowid, in the order
    // the save made them, each with the count of the save's messages given up to it.
    struct CantitateNoua {
        qint64 RowId = 0;
        qint32 Cantitate = 0;
        size_t Mesaje = 0;
    };
    std::vector<CantitateNoua> Cantitati;
    std::unordered_set<qint64> RowIdCantitati;
    const std::vector<RandDeScris> *Toate = nullptr;  // every row saved
    std::vector<size_t> Scrise;  // the rows that write
    // The VAT of the rows saved that have no receipt line (added from stock): the
    // issue's receipt lines at the row's price, first by key; else the VAT of the
    // publication's kind; else 0. Read for all of them at the first need, by row index.
    std::optional<std::map<size_t, qint64>> TVAStoc;
    qint64 TVAFaraReceptie(BazaDate &bd, const DescriereFoaie &d, size_t index)
    {
        if (!TVAStoc) {
            TVAStoc.emplace();
            std::vector<const RandDeScris *> fara;
            for (const RandDeScris &rs : *Toate)
                if (!PretDinReceptie(Receptie, d.Randuri[rs.Index]).Gasit) fara.push_back(&rs);
            ParcurgeChei(
                bd, fara.size(), 5, QStringLiteral("WITH K(I, PublicatieID, Nr, Nr2, Pret) AS (VALUES "),
                // A receipt line with an empty rate gives 0, never the kind's rate.
                QStringLiteral(") SELECT K.I, IFNULL((SELECT %1 FROM DetaliiPublicatie X WHERE X.PublicatieID = "
                               "K.PublicatieID AND IFNULL(X.Nr, 0) = K.Nr AND IFNULL(X.Nr2, '') = K.Nr2 AND X.Pret = "
                               "K.Pret ORDER BY X.IntrariID LIMIT 1), (SELECT t.CotaTVA FROM Publicatii p JOIN "
                               "TipPublicatii t ON t.TipID = p.TipID WHERE p.PublicatieID = K.PublicatieID)) FROM K")
                    .arg(SqlCotaTVA(QStringLiteral("X.TVA"))),
                [&](size_t i, QVariantList &valori) {
                    const RandDeScris &rs = *fara[i];
                    valori << qint64(rs.Index) << d.Randuri[rs.Index].PublicatieID << rs.Nr << rs.Nr2 << QVariant::fromValue(rs.Pret);
                },
                [&](const RandCitit &r) { TVAStoc->emplace(size_t(r.Long(0)), CitesteCotaTVA(r.Field(1))); });
        }
        const auto it = TVAStoc->find(index);
        return it == TVAStoc->end() ? 0 : it->second;
    }
    // Whether each point's kind carries commission, read at the first need for every point.
    std::optional<std::map<qint64, bool>> CuComision;
    bool CuComisionPunct(BazaDate &bd, qint64 punct)
    {
        if (!CuComision) {
            CuComision.emplace();
            bd.Parcurge(QStringLiteral("SELECT p.PunctID, IFNULL(t.CuComision, 0) <> 0 FROM TipPuncte t JOIN PuncteLucru p ON "
                                       "t.TipPunctID = p.Tip"),
                        {}, [&](const RandCitit &r) { CuComision->emplace(r.Long(0), r.Long(1) != 0); });
        }
        const auto it = CuComision->find(punct);
        return it != CuComision->end() && it->second;
    }
    // The clients' templates of the publications of the rows that write, read at the first need.
    std::optional<std::map<qint64, std::map<qint64, SablonCote::Cote>>> Sabloane;
    const std::map<qint64, SablonCote::Cote> &SabloanePublicatie(BazaDate &bd, const DescriereFoaie &d, qint64 publicatie)
    {
        if (!Sabloane) {
            std::set<qint64> publicatii;
            for (size_t i : Scrise) publicatii.insert(d.Randuri[i].PublicatieID);
            publicatii.insert(publicatie);
            Sabloane = SablonCote::PrimeleClientilor(bd, std::vector<qint64>(publicatii.begin(), publicatii.end()));
        }
        static const std::map<qint64, SablonCote::Cote> niciunul;
        const auto it = Sabloane->find(publicatie);
        return it == Sabloane->end() ? niciunul : it->second;
    }
};

// The row's receipt price and VAT (its receipt lines, the first giving both).
const PretReceptie &ReceptieRand(const ContextSalvare &ctx, const DescriereFoaie &d, RandDeScris &rs)
{
    if (!rs.Receptie) rs.Receptie = PretDinReceptie(ctx.Receptie, d.Randuri[rs.Index]);
    return *rs.Receptie;
}

// The VAT every line of the row takes: its receipt lines', else (a row from stock) the
// issue's at its price.
qint64 TVARand(BazaDate &bd, ContextSalvare &ctx, const DescriereFoaie &d, RandDeScris &rs)
{
    if (!rs.TVA) {
        const PretReceptie &pr = ReceptieRand(ctx, d, rs);
        rs.TVA = pr.Gasit ? pr.TVA : ctx.TVAFaraReceptie(bd, d, rs.Index);
    }
    return *rs.TVA;
}

// The terms of a new line's point for the row's publication.
TermeniPunct TermeniNoi(BazaDate &bd, ContextSalvare &ctx, const DescriereFoaie &d, qint64 punct, qint64 publicatie)
{
    TermeniPunct t;
    t.CuComision = ctx.CuComisionPunct(bd, punct);
    if (!t.CuComision) return t;
    const std::map<qint64, SablonCote::Cote> &sabloane = ctx.SabloanePublicatie(bd, d, publicatie);
    const auto s = sabloane.find(punct);
    if (s != sabloane.end()) {
        t.AreSablon = true;
        t.Comision = s->second.Comision;
        t.Cota = s->second.CotaRetur;
    }
    return t;
}

// What the save writes on the line of cell `k` of the row: the row's issue and price,
// the VAT of its receipt, the point's note, the cell's quantity, and the commission and
// return quota of the point's terms (a kind with commission: its template, 0 and 0
// without one; any other kind 0 and 100).
ValoriLinie ValoriDeScris(const DescriereFoaie &d, const RandDeScris &rs, size_t k, qint64 tva, const TermeniPunct &termeni)
{
    const RandFoaie &rand = d.Randuri[rs.Index];
    ValoriLinie v;
    v.Publicatie = rand.PublicatieID;
    v.Nr = rs.Nr;
    v.Nr2 = rs.Nr2;
    v.Punct = d.Puncte[k].PunctID;
    v.Act = CheieTag(d.Puncte[k].Aviz);
    v.Cantitate = rand.Celule[k].Cantitate;
    v.Pret = rs.Pret.ToDouble();
    v.TVA = tva;
    std::tie(v.Comision, v.Cota) = ComisionCota(termeni);
    return v;
}

// Does the row go through the row save: a line to insert or delete, or a stored line
// that does not hold what the save would write for it now (its quantity, issue, price,
// VAT, note, date, commission or quota), whether or not its cell changed since the
// last save? Also gives the count of its new lines.
bool RandulScrie(BazaDate &bd, const DescriereFoaie &d, RandDeScris &rs, ContextSalvare &ctx, qint32 desfasuratorId,
                 qint64 &noi)
{
    const RandFoaie &rand = d.Randuri[rs.Index];
    LiniiFoaie &linii = ctx.Linii;
    bool scrie = false;
    for (size_t k = 0; k < rand.Celule.size() && k < d.Puncte.size(); ++k) {
        const CelulaFoaie &cel = rand.Celule[k];
        const qint64 punct = d.Puncte[k].PunctID;
        const qint64 tagId = cel.Tag.isEmpty() ? 0 : CheieTag(cel.Tag);
        const LinieGasita l = linii.Cauta(tagId, {punct, rand.PublicatieID, desfasuratorId});
        if (l.Gasita && linii.Protejata(tagId, punct)) continue;
        if (cel.Cantitate == 0) {
            if (l.Gasita) scrie = true;
            continue;
        }
        if (!l.Gasita) {
            ++noi;
            scrie = true;
            continue;
        }
        // The line an update edits (the first by rowid; several are reported by the row save).
        const LiniiFoaie::Linie *primul = linii.Primul(tagId, punct);
        const LiniiFoaie::Valori *stocat = linii.ValoriLui(primul);
        if (stocat != nullptr && LaFel(*stocat, ValoriDeScris(d, rs, k, TVARand(bd, ctx, d, rs), primul->Termeni),
                                       PretPastrat(rs, stocat, cel.Cantitate)))
            continue;
        scrie = true;
    }
    return scrie;
}

// The columns of a new line, bound in this order.
constexpr int kColoaneLinie = 13;
// New lines written by one statement: in chunks of these sizes, the largest first, so
// that few statement texts are prepared.
constexpr size_t kLiniiPeInstructiune[] = {100, 10, 1};

QString InsereazaLinii(size_t n)
{
    QString sql = QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, MagazieID, PublicatieID, Nr, Nr2, PunctID, "
                                 "ActID, Data, Cantitate, Pret, TVA, Comision, CotaRetur) VALUES ");
    for (size_t i = 0; i < n; ++i) sql += i == 0 ? QStringLiteral("(?,?,1,?,?,?,?,?,?,?,?,?,?,?)") : QStringLiteral(",(?,?,1,?,?,?,?,?,?,?,?,?,?,?)");
    return sql;
}

QString ScrieCantitatiSql(size_t n)
{
    QString sql = QStringLiteral("WITH K(R, C) AS (VALUES ");
    for (size_t i = 0; i < n; ++i) sql += i == 0 ? QStringLiteral("(?,?)") : QStringLiteral(",(?,?)");
    return sql + QStringLiteral(") UPDATE PunctPublicatie SET Cantitate = K.C FROM K WHERE PunctPublicatie.rowid = K.R");
}

// A statement writing the items [de, pana) failed with `e`: they are written again one by
// one (`unul`) inside savepoint `punct`, undone at once, to find the item the error
// belongs to; the messages given after that item's own (`mesajeLa`: the count given up
// to an item) are dropped, and its error is thrown, as when every item had its own
// statement.
[[noreturn]] void GasesteVinovatul(BazaDate &bd, const DbEroare &e, const QString &punct, size_t de, size_t pana,
                                   std::vector<MesajSalvare> &mesaje, const std::function<void(size_t)> &unul,
                                   const std::function<size_t(size_t)> &mesajeLa)
{
    std::optional<DbEroare> eroare;
    size_t mesajePana = mesajeLa(de);
    if (pana - de > 1) {
        bd.Execute(QStringLiteral("SAVEPOINT ") + punct);
        for (size_t i = de; i < pana && !eroare; ++i) {
            try {
                unul(i);
            } catch (const DbEroare &x) {
                eroare = x;
                mesajePana = mesajeLa(i);
            }
        }
        bd.Execute(QStringLiteral("ROLLBACK TO ") + punct);
        bd.Execute(QStringLiteral("RELEASE ") + punct);
    }
    if (mesaje.size() > mesajePana) mesaje.resize(mesajePana);
    throw eroare ? *eroare : e;
}

// Writes the quantity-only changes waiting in `ctx.Cantitati`, in statements of many
// lines (each statement with the stored stock's triggers costs far more than a row in
// it): a hundred at a time, the rest in one statement of ten or a hundred whose unused
// pairs are Null (a Null rowid names no line), so that a few statement texts serve. A
// failed statement is found out as a failed insert is (ScrieLiniiNoi): its changes
// again one by one inside a savepoint undone at once, the messages after the failing
// line's own dropped, its error thrown.
void ScrieCantitati(BazaDate &bd, ContextSalvare &ctx, std::vector<MesajSalvare> &mesaje)
{
    std::vector<ContextSalvare::CantitateNoua> &cant = ctx.Cantitati;
    for (size_t de = 0; de < cant.size();) {
        const size_t ramase = cant.size() - de;
        const size_t n = ramase == 1 ? 1 : ramase <= 10 ? 10 : 100;
        const size_t pana = std::min(cant.size(), de + n);
        QVariantList valori;
        valori.reserve(qsizetype(n) * 2);
        for (size_t i = de; i < pana; ++i) valori << cant[i].RowId << cant[i].Cantitate;
        while (valori.size() < qsizetype(n) * 2) valori << QVariant() << QVariant();
        try {
            bd.Execute(ScrieCantitatiSql(n), valori);
        } catch (const DbEroare &e) {
            GasesteVinovatul(bd, e, QStringLiteral("Cantitati"), de, pana, mesaje,
                             [&](size_t i) { bd.Execute(ScrieCantitatiSql(1), {cant[i].RowId, cant[i].Cantitate}); },
                             [&](size_t i) { return cant[i].Mesaje; });
        }
        de = pana;
    }
    cant.clear();
    ctx.RowIdCantitati.clear();
}

// Writes the new lines waiting in `ctx.Noi`, in their order, in statements of many rows
// (each line triggering the stored stock costs far less so); with `toate` false only
// full chunks of the largest size. When a statement fails, its lines are written again
// one by one inside a savepoint undone at once, to find the line the error belongs
// to: the messages given after that line's own are dropped, and its error is thrown,
// as when every line had its own statement.
void ScrieLiniiNoi(BazaDate &bd, ContextSalvare &ctx, std::vector<MesajSalvare> &mesaje, bool toate)
{
    std::vector<ContextSalvare::LinieNoua> &noi = ctx.Noi;
    // The quantities changed before these lines were made go first: the writes keep the
    // order the save made them in.
    if (toate || noi.size() >= kLiniiPeInstructiune[0]) ScrieCantitati(bd, ctx, mesaje);
    size_t de = 0;
    for (const size_t n : kLiniiPeInstructiune) {
        if (!toate && n != kLiniiPeInstructiune[0]) break;
        for (; noi.size() - de >= n; de += n) {
            QVariantList valori;
            valori.reserve(qsizetype(n) * kColoaneLinie);
            for (size_t i = de; i < de + n; ++i) valori += noi[i].Valori;
            try {
                bd.Execute(InsereazaLinii(n), valori);
            } catch (const DbEroare &e) {
                GasesteVinovatul(bd, e, QStringLiteral("LiniiNoi"), de, de + n, mesaje,
                                 [&](size_t i) { bd.Execute(InsereazaLinii(1), noi[i].Valori); },
                                 [&](size_t i) { return noi[i].Mesaje; });
            }
        }
    }
    noi.erase(noi.begin(), noi.begin() + std::ptrdiff_t(de));
}

// The date a save writes on a stored line (two values bound: whether the line keeps its
// own, then the sheet's date): the sheet's, in the form the program stores dates (also
// when the sheet itself was given another date), unless the line is dated another day
// than its sheet ("Transfer intre 2 date" moved it; the sheet keeps its own date).
const QString kDataPastrata = QStringLiteral("CASE WHEN ? <> 0 THEN Data ELSE ? END");

void SaveRand(BazaDate &bd, DescriereFoaie &d, RandDeScris &rs, qint32 desfasuratorId, const QVariant &data, ContextSalvare &ctx,
              TaguriScrise &scrise, std::vector<MesajSalvare> &mesaje)
{
    RandFoaie &rand = d.Randuri[rs.Index];
    const qint64 publicatie = rand.PublicatieID;
    LiniiFoaie &linii = ctx.Linii;
    for (size_t k = 0; k < rand.Celule.size() && k < d.Puncte.size(); ++k) {
        const qint64 punct = d.Puncte[k].PunctID;
        const qint64 tagId = rand.Celule[k].Tag.isEmpty() ? 0 : CheieTag(rand.Celule[k].Tag);
        const LinieGasita l = linii.Cauta(tagId, {punct, publicatie, desfasuratorId});
        const qint32 cantitate = rand.Celule[k].Cantitate;
        if (l.Gasita && linii.Protejata(tagId, punct)) continue;  // invoiced or returned: left as it is
        if (cantitate == 0) {
            if (l.Gasita) {
                ScrieLiniiNoi(bd, ctx, mesaje, true);
                bd.Execute(QStringLiteral("DELETE FROM PunctPublicatie WHERE ID = ? AND PunctID = ?"), {tagId, punct});
                linii.Sterge(tagId, punct);
            }
            // The cell holds no line now: its tag names none.
            if (tagId != 0) ScrieTag(d, scrise, int(rs.Index), k, QString());
            continue;
        }
        qint64 id = tagId;
        const bool nou = !l.Gasita;
        if (nou) {
            id = linii.CheieNoua();
            ScrieTag(d, scrise, int(rs.Index), k, QString::number(id));
        } else if (l.Numar > 1) {
            mesaje.push_back({QStringLiteral("Pentru punctul ") + NumePunct(d.Puncte[k]) + QStringLiteral(" si publicatia ") +
                                  QString::number(publicatie) + QStringLiteral(" exista ") + QString::number(l.Numar) +
                                  QStringLiteral(" inregistrari. Contactati Velantra: ") + Globale::TelefonSuport,
                              Mesaj::OK});
        }
        const PretReceptie &pr = ReceptieRand(ctx, d, rs);
        for (const QString &m : pr.Mesaje) mesaje.push_back({m, Mesaj::OK});
        if (pr.Gasit && pr.Pret != rs.Pret)
            mesaje.push_back({QStringLiteral("Gresit. Pretul din Desfasurator difera de pretul din DetaliiPublicatie. Sunati la ") +
                                  Globale::TelefonSuport,
                              Mesaj::OK});
        const qint64 tva = TVARand(bd, ctx, d, rs);
        LiniiFoaie::Linie *primul = nou ? nullptr : linii.Primul(id, punct);
        const TermeniPunct termeni = primul != nullptr ? primul->Termeni : TermeniNoi(bd, ctx, d, punct, publicatie);
        if (termeni.CuComision && !termeni.AreSablon)
            mesaje.push_back({QStringLiteral("Publicatia cu ID = ") + QString::number(publicatie) +
                                  QStringLiteral(" nu are comision si cota de retur pt Punctul: ") + NumePunct(d.Puncte[k]) +
                                  QStringLiteral("\r\nDatele vor fi salvate cu comision si cota de retur egale cu 0"),
                              Mesaj::OK});
        const ValoriLinie v = ValoriDeScris(d, rs, k, tva, termeni);
        if (nou) {
            // A new key: the line is written whole, with the new lines next to it (before
            // any other change of the lines, so they are written in the same order).
            ctx.Noi.push_back({{id, desfasuratorId, v.Publicatie, v.Nr, v.Nr2, v.Punct, v.Act, data, v.Cantitate, v.Pret, v.TVA,
                                v.Comision, v.Cota},
                               mesaje.size()});
            ScrieLiniiNoi(bd, ctx, mesaje, false);
            linii.Adauga(id, desfasuratorId, v, termeni);
            continue;
        }
        // The first line found is the one edited (several are reported above); a line
        // that holds all of it already is left alone, its price too unless the clerk
        // touched it (PretPastrat).
        const LiniiFoaie::Valori *stocat = linii.ValoriLui(primul);
        const bool pretPastrat = PretPastrat(rs, stocat, cantitate);
        if (stocat != nullptr && LaFel(*stocat, v, pretPastrat)) continue;
        if (pretPastrat) {
            ScrieLiniiNoi(bd, ctx, mesaje, true);
            bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET PublicatieID = ?, Nr = ?, Nr2 = ?, PunctID = ?, ActID = ?, Data = ") +
                           kDataPastrata +
                           QStringLiteral(", Cantitate = ?, TVA = ?, Comision = ?, CotaRetur = ? WHERE rowid = (SELECT rowid FROM "
                                          "PunctPublicatie WHERE ID = ? AND PunctID = ? ORDER BY rowid LIMIT 1)"),
                       {v.Publicatie, v.Nr, v.Nr2, v.Punct, v.Act, stocat != nullptr && stocat->AltaZi ? 1 : 0, data, v.Cantitate,
                        v.TVA, v.Comision, v.Cota, id, punct});
            linii.Pune(*primul, v, true);
            continue;
        }
        if (stocat != nullptr && DoarCantitatea(*stocat, v) && primul->RowId != std::numeric_limits<qint64>::max()) {
            // Only the quantity of a stored line differs (a clerk's usual change): the
            // line's other columns, and the indexes on them, are left as they are; the
            // change waits to be written with the others, after the new lines made
            // before it (a line changed twice is written in between).
            if (!ctx.Noi.empty() || ctx.RowIdCantitati.count(primul->RowId) != 0) ScrieLiniiNoi(bd, ctx, mesaje, true);
            ctx.Cantitati.push_back({primul->RowId, v.Cantitate, mesaje.size()});
            ctx.RowIdCantitati.insert(primul->RowId);
            if (ctx.Cantitati.size() == kLiniiPeInstructiune[0]) ScrieCantitati(bd, ctx, mesaje);
            linii.Pune(*primul, v);
            continue;
        }
        ScrieLiniiNoi(bd, ctx, mesaje, true);
        if (stocat != nullptr && DoarCantitatea(*stocat, v)) {
            // The same, on a line this save added: found by its key and point.
            bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET Cantitate = ? WHERE rowid = (SELECT rowid FROM PunctPublicatie "
                                      "WHERE ID = ? AND PunctID = ? ORDER BY rowid LIMIT 1)"),
                       {v.Cantitate, id, punct});
            linii.Pune(*primul, v);
            continue;
        }
        bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET PublicatieID = ?, Nr = ?, Nr2 = ?, PunctID = ?, ActID = ?, Data = ") +
                       kDataPastrata +
                       QStringLiteral(", Cantitate = ?, Pret = ?, TVA = ?, Comision = ?, CotaRetur = ? "
                                      "WHERE rowid = (SELECT rowid FROM PunctPublicatie WHERE ID = ? AND PunctID = ? ORDER BY rowid LIMIT 1)"),
                   {v.Publicatie, v.Nr, v.Nr2, v.Punct, v.Act, stocat != nullptr && stocat->AltaZi ? 1 : 0, data, v.Cantitate, v.Pret,
                    v.TVA, v.Comision, v.Cota, id, punct});
        if (primul != nullptr) linii.Pune(*primul, v);
    }
}

// Creates the missing delivery notes of the sheet (inside the caller's transaction): a
// point whose tag names no note, or a note that no longer stands (deleted from the
// notes list since it was made), gets a new one when its column holds a quantity.
void CreeazaAvize(BazaDate &bd, DescriereFoaie &d, const LiniiFoaie &linii, qint32 desfasuratorId, const QDate &data,
                  TaguriScrise &scrise)
{
    for (size_t k = 0; k < d.Puncte.size(); ++k) {
        const qint64 punct = d.Puncte[k].PunctID;
        const QString tag = d.Puncte[k].Aviz.trimmed();
        if (!tag.isEmpty() && tag != QStringLiteral("0")) {
            if (linii.AvizulPunctului(CheieTag(tag), punct) != nullptr) continue;
            ScrieTag(d, scrise, -1, k, QString());
        }
        bool cantitate = false;
        for (size_t i = 0; i < d.Randuri.size() && !cantitate; ++i)
            cantitate = k < d.Randuri[i].Celule.size() && d.Randuri[i].Celule[k].Cantitate != 0;
        if (!cantitate) continue;
        const qint64 actId = bd.NextKey(QStringLiteral("ActeIesiri"), QStringLiteral("ActID"));
        ScrieTag(d, scrise, -1, k, QString::number(actId));
        const QVariant tip = bd.Scalar(QStringLiteral("SELECT t.TipActID FROM PuncteLucru p JOIN TipPuncte t ON t.TipPunctID = p.Tip "
                                                      "WHERE p.PunctID = ?"),
                                       {punct});
        if (tip.isNull())
            throw DbEroare(3021, QStringLiteral("No current record: tipul actului punctului ") + NumePunct(d.Puncte[k]),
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

// A change of a point's deliveries of one issue: `Delta` copies (below 0: fewer), made
// by grid row `Rand`.
struct Emisiune {
    qint64 Punct = 0;
    qint64 Publicatie = 0;
    qint64 Nr = 0;
    QString Nr2;
    bool operator<(const Emisiune &o) const
    {
        return std::tie(Punct, Publicatie, Nr, Nr2) < std::tie(o.Punct, o.Publicatie, o.Nr, o.Nr2);
    }
};
struct SchimbareLivrari {
    Emisiune E;
    qint64 Delta = 0;
    int Rand = 0;
};

// The name of point `punct` as the sheet's column of it names it.
QString NumePunctului(const std::vector<PunctFoaie> &puncte, qint64 punct)
{
    for (const PunctFoaie &p : puncte)
        if (p.PunctID == punct) return NumePunct(p);
    return QString::number(punct);
}

// A point's deliveries of an issue never go below what it returned of it: of the
// changes given, the issues whose deliveries drop are read with what their points
// returned (operated return lines), and the first that would go below is refused by
// its message, naming the point as `puncte` does. Empty when none would.
QString RefuzSubRetur(BazaDate &bd, const std::vector<SchimbareLivrari> &schimbari, const std::vector<PunctFoaie> &puncte)
{
    std::map<Emisiune, std::pair<qint64, int>> total;  // the change and the first row that lowers
    for (const SchimbareLivrari &s : schimbari) {
        auto &t = total[s.E];
        t.first += s.Delta;
        if (s.Delta < 0 && t.second == 0) t.second = s.Rand;
    }
    std::vector<std::pair<Emisiune, std::pair<qint64, int>>> scad;
    for (const auto &t : total)
        if (t.second.first < 0) scad.push_back(t);
    int rand = 0;
    qint64 punct = 0, returnat = 0;
    // Only the issues a point returned something of read its deliveries.
    ParcurgeChei(
        bd, scad.size(), 5, QStringLiteral("WITH K(I, PunctID, PublicatieID, Nr, Nr2) AS (VALUES "),
        QStringLiteral("), R AS (SELECT K.*, (SELECT IFNULL(SUM(X.CantitateRetur), 0) FROM ReturIesiri X WHERE "
                       "X.PublicatieID = K.PublicatieID AND X.Nr = K.Nr AND X.Nr2 = K.Nr2 AND X.PunctID = K.PunctID) "
                       "AS Returnat FROM K) SELECT R.I, R.Returnat, (SELECT IFNULL(SUM(X.Cantitate), 0) FROM "
                       "PunctPublicatie X WHERE X.PublicatieID = R.PublicatieID AND X.Nr = R.Nr AND X.Nr2 = R.Nr2 "
                       "AND X.PunctID = R.PunctID) FROM R WHERE R.Returnat > 0"),
        [&](size_t i, QVariantList &valori) {
            const Emisiune &e = scad[i].first;
            valori << qint64(i) << e.Punct << e.Publicatie << e.Nr << e.Nr2;
        },
        [&](const RandCitit &r) {
            const auto &s = scad[size_t(r.Long(0))];
            if (r.Long(2) + s.second.first >= r.Long(1)) return;
            if (rand == 0 || s.second.second < rand) {
                rand = s.second.second;
                punct = s.first.Punct;
                returnat = r.Long(1);
            }
        });
    return rand == 0 ? QString() : MesajSubRetur(rand, NumePunctului(puncte, punct), returnat);
}

// The issues the changes would leave short of copies. An issue is counted whole, every
// price and point of it together, from its stored stock (foundation/StocPublicatii.h:
// every receipt, delivery and return of it, whatever the date), which the save's own
// writes move by the changes: those whose deliveries grow are read, and one that would
// end below zero, or lower than it stood when it is below zero already (an older
// file's), is short of what the save adds past zero. In the order of the grid's rows.
std::vector<LipsaStoc> LipsuriStoc(BazaDate &bd, const DescriereFoaie &d, const std::vector<SchimbareLivrari> &schimbari)
{
    struct Total {
        qint64 Delta = 0;
        int Rand = 0;  // the first row that gives more of it
    };
    std::map<StocPublicatii::Emisiune, Total> total;
    for (const SchimbareLivrari &s : schimbari) {
        Total &t = total[{s.E.Publicatie, StocPublicatii::NrStocat(s.E.Nr), s.E.Nr2}];
        t.Delta += s.Delta;
        if (s.Delta > 0 && (t.Rand == 0 || s.Rand < t.Rand)) t.Rand = s.Rand;
    }
    // Asked as the file's rule asks it (foundation/StocPublicatii.h), for the issues
    // whose deliveries grow: each short one named by its first row that gives more.
    std::map<StocPublicatii::Emisiune, qint64> scad;
    for (const auto &[e, t] : total)
        if (t.Delta > 0) scad[e] = -t.Delta;
    std::vector<LipsaStoc> lipsuri;
    for (const StocPublicatii::Lipsa &x : StocPublicatii::LipsuriCopii(bd, scad)) {
        LipsaStoc l;
        l.Rand = total[x.E].Rand;
        const size_t i = size_t(l.Rand - TopCell);
        if (i < d.Randuri.size()) l.Publicatie = d.Randuri[i].Denumire.trimmed();
        l.Nr = TextNumar(std::get<1>(x.E).Valoare(), std::get<2>(x.E));
        l.Lipsa = x.Copii;
        lipsuri.push_back(l);
    }
    std::sort(lipsuri.begin(), lipsuri.end(), [](const LipsaStoc &a, const LipsaStoc &b) { return a.Rand < b.Rand; });
    return lipsuri;
}

// The checks; the sheet's stored lines are read into `linii` (when the sheet has rows
// to save), for the save to go on with: nothing runs between them and the save's
// transaction.
Verificat Verifica(BazaDate &bd, const DescriereFoaie &d, const QString &denumire, qint32 desfasuratorId, const QDate &data,
                   std::optional<LiniiFoaie> &liniiCitite, std::vector<MesajSalvare> &mesaje, const Intrebare &corecteaza)
{
    if (denumire.isEmpty()) {
        mesaje.push_back({QStringLiteral("Introduceti nr. sau denumire desfasurator!"), Mesaj::OK});
        return Verificat::FaraDenumire;
    }
    // The rows' colours: copies left over (blue) are asked about below. A row of a
    // negative price counts the other way: its red, copies not given out, refuses as
    // ever; copies missing are the issue's, counted whole below.
    bool albastru = false;
    for (const RandFoaie &r : d.Randuri) {
        qint64 distribuit = 0;
        for (const CelulaFoaie &c : r.Celule) distribuit += c.Cantitate;
        const bool negativ = ValoareNumerica(r.Pret) < 0;
        const QColor c = CuloareStoc(qint64(r.Receptionat) + r.Anterior - distribuit, negativ);
        if (c == Rosu() && negativ) {
            mesaje.push_back({QStringLiteral("Corectati mai intai Stocurile negative (colorate cu rosu)!"), Mesaj::OK | Mesaj::Critical});
            return Verificat::Refuzat;
        }
        if (c == Albastru()) albastru = true;
    }
    bool date = false;
    for (size_t i = 0; i < d.Randuri.size() && !date; ++i) date = d.Randuri[i].PublicatieID != 0;
    // What the save would change of the points' deliveries, cell by cell, as it writes
    // the cells (a line invoiced or covered by a return is left as it is); the first
    // cell it must refuse, told after the checks of the ranges and the preparer.
    std::vector<SchimbareLivrari> schimbari;
    std::optional<MesajSalvare> refuzCelula;
    if (date) {
        liniiCitite.emplace(bd, d, desfasuratorId, data);
        const LiniiFoaie &linii = *liniiCitite;
        // The points whose note on this sheet is invoiced: it takes no line more.
        std::vector<bool> facturat(d.Puncte.size(), false);
        for (size_t k = 0; k < d.Puncte.size(); ++k) {
            const LiniiFoaie::Aviz *a = linii.AvizulPunctului(CheieTag(d.Puncte[k].Aviz), d.Puncte[k].PunctID);
            facturat[k] = a != nullptr && a->Facturat;
        }
        for (size_t i = 0; i < d.Randuri.size(); ++i) {
            const RandFoaie &r = d.Randuri[i];
            if (!RandDeSalvat(r)) continue;
            const RandDeScris rs = CitesteRand(d, i, linii, desfasuratorId);
            for (size_t k = 0; k < r.Celule.size() && k < d.Puncte.size(); ++k) {
                const CelulaFoaie &cel = r.Celule[k];
                const qint64 punct = d.Puncte[k].PunctID;
                const qint64 id = cel.Tag.isEmpty() ? 0 : CheieTag(cel.Tag);
                // Lines already invoiced or covered by a return keep their quantity.
                if (id != 0 && linii.Protejata(id, punct)) {
                    const LinieGasita l = linii.Cauta(id, {punct, r.PublicatieID, 0});
                    if (l.Gasita && l.Cantitate != cel.Cantitate) {
                        if (!refuzCelula)
                            refuzCelula = MesajSalvare{MesajLinieProtejata(RandGrid(i), NumePunct(d.Puncte[k])), Mesaj::OK | Mesaj::Critical};
                        continue;
                    }
                }
                // The cell's line as the save finds it (a new sheet's lines are all new).
                const LinieGasita l =
                    desfasuratorId != 0 ? linii.Cauta(id, {punct, r.PublicatieID, desfasuratorId}) : LinieGasita{};
                if (l.Gasita && linii.Protejata(id, punct)) continue;
                if (facturat[k] && cel.Cantitate != 0 && !refuzCelula)
                    refuzCelula = MesajSalvare{MesajAvizFacturat(RandGrid(i), NumePunct(d.Puncte[k])), Mesaj::OK | Mesaj::Critical};
                const Emisiune noua{punct, r.PublicatieID, rs.Nr, rs.Nr2};
                if (l.Gasita) {
                    // The copies leave the issue the line holds (a whole number and a text).
                    const LiniiFoaie::Valori *stocat = linii.ValoriLui(linii.Primul(id, punct));
                    Emisiune e = noua;
                    if (stocat != nullptr && stocat->Nr.Fel() == RandCitit::Fel::Intreg &&
                        stocat->Nr2.Fel() == RandCitit::Fel::Text) {
                        e.Nr = stocat->Nr.Long();
                        e.Nr2 = stocat->Nr2.TextTinut();
                    }
                    // The same copies of the same issue: nothing changes.
                    if (l.Cantitate == cel.Cantitate && e.Nr == noua.Nr && e.Nr2 == noua.Nr2) continue;
                    schimbari.push_back({e, -qint64(l.Cantitate), RandGrid(i)});
                }
                if (cel.Cantitate != 0) schimbari.push_back({noua, cel.Cantitate, RandGrid(i)});
            }
        }
        const std::vector<LipsaStoc> lipsuri = LipsuriStoc(bd, d, schimbari);
        if (!lipsuri.empty()) {
            mesaje.push_back({MesajStocInsuficient(lipsuri), Mesaj::OK | Mesaj::Critical});
            return Verificat::Refuzat;
        }
    }
    if (albastru && corecteaza(QStringLiteral("A ramas marfa in depozit. Corectati?")))
        return Verificat::Refuzat;
    if (!date) {
        mesaje.push_back({QStringLiteral("Nu exista date in Desfasurator, deci nu aveti ce salva!'"), Mesaj::OK});
        return Verificat::Refuzat;
    }
    const PlajaNrActe::Verificare v = PlajaNrActe::VerificaAvize(bd);
    for (const QString &a : v.Avertismente) mesaje.push_back({a, Mesaj::OK});
    if (!v.Ok) {
        mesaje.push_back({v.Eroare, Mesaj::OK});
        return Verificat::Refuzat;
    }
    const qint64 intocmitori = VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM Intocmitori WHERE IFNULL(Aviz, 0) <> 0")));
    if (intocmitori == 0) {
        mesaje.push_back({MesajFaraIntocmitor, Mesaj::OK});
        return Verificat::Refuzat;
    }
    if (intocmitori > 1) {
        mesaje.push_back({MesajMaiMultiIntocmitori, Mesaj::OK});
        return Verificat::Refuzat;
    }
    if (refuzCelula) {
        mesaje.push_back(*refuzCelula);
        return Verificat::Refuzat;
    }
    const QString sub = RefuzSubRetur(bd, schimbari, d.Puncte);
    if (!sub.isEmpty()) {
        mesaje.push_back({sub, Mesaj::OK | Mesaj::Critical});
        return Verificat::Refuzat;
    }
    return Verificat::Ok;
}

} // namespace

QString MesajPlajaFaraNumere(qint64 ramase, const QString &denumire) { return PlajaNrActe::MesajAvertisment(ramase, denumire); }

QString MesajNumarCorectat(int rand, const QString &nr)
{
    return QStringLiteral("Randul ") + QString::number(rand) + QStringLiteral(": numarul aparitiei a fost corectat intre timp in ") + nr +
           QStringLiteral("; desfasuratorul a preluat numarul corectat.");
}

QString NumePunct(const PunctFoaie &p)
{
    const QString nume = p.Denumire.trimmed();
    return nume.isEmpty() ? QString::number(p.PunctID) : nume;
}

QString MesajLinieProtejata(int rand, const QString &punct)
{
    return QStringLiteral("Randul ") + QString::number(rand) + QStringLiteral(": linia punctului ") + punct +
           QStringLiteral(" este facturata sau ceruta la retur si nu mai poate fi modificata!");
}

QString MesajAvizFacturat(int rand, const QString &punct)
{
    return QStringLiteral("Randul ") + QString::number(rand) + QStringLiteral(": avizul punctului ") + punct +
           QStringLiteral(" este facturat si nu mai primeste linii noi!");
}

QString MesajSubRetur(int rand, const QString &punct, qint64 returnat)
{
    return QStringLiteral("Randul ") + QString::number(rand) + QStringLiteral(": punctul ") + punct +
           QStringLiteral(" a returnat ") + QString::number(returnat) +
           QStringLiteral(" buc. din aceasta editie; livrarile catre el nu pot scadea sub atat!");
}

QString MesajStocInsuficient(const std::vector<LipsaStoc> &lipsuri)
{
    QString text = QStringLiteral("Stoc insuficient! Corectati cantitatile:");
    for (const LipsaStoc &l : lipsuri)
        text += QStringLiteral("\r\nRandul ") + QString::number(l.Rand) + QStringLiteral(": ") + l.Publicatie + QStringLiteral(" nr. ") +
                l.Nr + QStringLiteral(", lipsesc ") + QString::number(l.Lipsa) + QStringLiteral(" buc.");
    return text;
}

QString RefuzStergereRand(BazaDate &bd, int rand, const std::vector<std::pair<qint64, qint64>> &linii, qint64 publicatieId,
                          qint64 desfasuratorId, const std::vector<PunctFoaie> &puncte)
{
    std::vector<SchimbareLivrari> schimbari;
    for (const auto &[id, punct] : linii)
        bd.Parcurge(QStringLiteral("SELECT Nr, IFNULL(Nr2, ''), Cantitate FROM PunctPublicatie WHERE ID = ? AND PunctID = ? AND "
                                   "PublicatieID = ? AND IFNULL(DesfasuratorID, 0) = ?"),
                    {id, punct, publicatieId, desfasuratorId}, [&](const RandCitit &r) {
                        schimbari.push_back({{punct, publicatieId, r.Long(0), r.Text(1)}, -r.Long(2), rand});
                    });
    return RefuzSubRetur(bd, schimbari, puncte);
}

RezultatStergere StergeRand(BazaDate &bd, const RandFoaie &rand, const std::vector<PunctFoaie> &puncte, int randGrid,
                            qint64 desfasuratorId)
{
    RezultatStergere rez;
    const qint64 publicatieId = rand.PublicatieID;
    if (bd.Scalar(QStringLiteral("SELECT 1 FROM Publicatii WHERE PublicatieID = ?"), {publicatieId}).isNull()) {
        rez.Stare = RezultatStergere::Urmare::Sters;
        return rez;
    }
    const size_t n = std::min(rand.Celule.size(), puncte.size());
    // Lines of an invoiced note or covered by a return stay, and so does the row.
    for (size_t k = 0; k < n; ++k) {
        const qint64 id = CheieTag(rand.Celule[k].Tag);
        if (id != 0 && LinieProtejata(bd, id, puncte[k].PunctID)) {
            rez.Mesaj = MesajLinieProtejata(randGrid, NumePunct(puncte[k]));
            rez.Butoane = Mesaj::OK | Mesaj::Critical;
            return rez;
        }
    }
    // Each tag must still name the line the window loaded for its cell: a key now
    // carried by another point's or sheet's line is refused, and the sheet is read
    // again so that its tags are current.
    std::vector<std::pair<qint64, qint64>> linii;  // key, point
    for (size_t k = 0; k < n; ++k) {
        const qint64 id = CheieTag(rand.Celule[k].Tag);
        if (id == 0) continue;
        const qint64 punct = puncte[k].PunctID;
        if (bd.Scalar(QStringLiteral("SELECT 1 FROM PunctPublicatie WHERE ID = ?"), {id}).isNull()) continue;
        if (!LinieaCelulei(bd, id, punct, publicatieId, desfasuratorId)) {
            rez.Stare = RezultatStergere::Urmare::Reincarca;
            rez.Mesaj = MesajLinieSchimbata(randGrid);
            rez.Butoane = Mesaj::OK | Mesaj::Exclamation;
            return rez;
        }
        linii.emplace_back(id, punct);
    }
    // A point keeps at least the copies it returned of the issue.
    const QString refuz = RefuzStergereRand(bd, randGrid, linii, publicatieId, desfasuratorId, puncte);
    if (!refuz.isEmpty()) {
        rez.Mesaj = refuz;
        rez.Butoane = Mesaj::OK | Mesaj::Critical;
        return rez;
    }
    Tranzactie tr(bd);
    for (const auto &[id, punct] : linii) StergeLinieCelula(bd, id, punct, publicatieId, desfasuratorId);
    tr.Confirma();
    rez.Stare = RezultatStergere::Urmare::Sters;
    return rez;
}

QString RefuzCelula(BazaDate &bd, int rand, const PunctFoaie &punct, const QString &tagCelula)
{
    const qint64 punctId = punct.PunctID;
    const qint64 id = CheieTag(tagCelula), actId = CheieTag(punct.Aviz);
    if (id != 0 && LinieProtejata(bd, id, punctId)) return MesajLinieProtejata(rand, NumePunct(punct));
    if (actId == 0) return {};
    const bool areLinie =
        id != 0 && !bd.Scalar(QStringLiteral("SELECT 1 FROM PunctPublicatie WHERE ID = ? AND PunctID = ?"), {id, punctId}).isNull();
    if (!areLinie && !bd.Scalar(QStringLiteral("SELECT 1 FROM ActeIesiri WHERE ActID = ? AND PunctID = ? AND IFNULL(Facturat, 0) <> 0"),
                                {actId, punctId})
                          .isNull())
        return MesajAvizFacturat(rand, NumePunct(punct));
    return {};
}

bool LinieProtejata(BazaDate &bd, qint64 id, qint64 punctId)
{
    if (id == 0) return false;
    const QVariant v = bd.Scalar(
        QStringLiteral("SELECT 1 FROM PunctPublicatie l WHERE l.ID = ? AND l.PunctID = ? AND (IFNULL(l.CerutLaRetur, 0) <> 0 "
                       "OR EXISTS (SELECT 1 FROM RetPublic r WHERE r.ID = l.ID) "
                       "OR EXISTS (SELECT 1 FROM ActeIesiri a WHERE a.ActID = l.ActID AND IFNULL(a.Facturat, 0) <> 0))"),
        {id, punctId});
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

Verificat VerificaDesfasurator(BazaDate &bd, const DescriereFoaie &d, const QString &denumire, std::vector<MesajSalvare> &mesaje,
                               const Intrebare &corecteaza)
{
    std::optional<LiniiFoaie> linii;
    return Verifica(bd, d, denumire, 0, QDate(), linii, mesaje, corecteaza);
}

RezultatSalvare SalveazaDesfasurator(BazaDate &bd, DescriereFoaie &d, Foaie &f, const Intrebare &corecteaza)
{
    RezultatSalvare rez;
    std::optional<LiniiFoaie> linii;
    if (Verifica(bd, d, f.Denumire, f.DesfasuratorID, f.Data, linii, rez.Mesaje, corecteaza) != Verificat::Ok) return rez;
    TaguriScrise scrise;
    std::vector<RandDeScris> randuri;  // the rows saved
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
        CreeazaAvize(bd, d, *linii, f.DesfasuratorID, f.Data, scrise);
        const QVariant data = ValoareDeLegat(f.Data);
        // Every row's lines are compared with what the save would write for them now:
        // the rows that write anything, with the keys of the lines they may touch; the
        // others are left as they are (their tags of emptied cells aside).
        std::vector<size_t> deSalvat;
        for (size_t i = 0; i < d.Randuri.size(); ++i) {
            if (!RandDeSalvat(d.Randuri[i])) continue;
            randuri.push_back(CitesteRand(d, i, *linii, f.DesfasuratorID));
            deSalvat.push_back(i);
        }
        ContextSalvare ctx(bd, d, *linii, deSalvat);
        ctx.Toate = &randuri;
        qint64 noi = 0;
        for (RandDeScris &rs : randuri) {
            rs.Scrie = RandulScrie(bd, d, rs, ctx, f.DesfasuratorID, noi);
            if (rs.Scrie) ctx.Scrise.push_back(rs.Index);
        }
        // The new lines' keys are taken at once (the stored stock follows every line
        // written by the file's own triggers).
        if (!ctx.Scrise.empty()) linii->RezervaChei(noi);
        size_t urm = 0;
        for (size_t i = 0; i < d.Randuri.size(); ++i) {
            RandFoaie &rand = d.Randuri[i];
            if (rand.PublicatieID == 0) continue;
            if (rand.Denumire.trimmed().isEmpty()) {
                rez.Mesaje.push_back({QStringLiteral("Randul ") + QString::number(RandGrid(i)) +
                                          QStringLiteral(" contine PublicatieID dar nu exista Denumire publicatie"),
                                      Mesaj::OK});
                continue;
            }
            RandDeScris &rs = randuri[urm++];
            rez.RanduriScrise = true;
            if (rs.Scrie) {
                SaveRand(bd, d, rs, f.DesfasuratorID, data, ctx, scrise, rez.Mesaje);
                continue;
            }
            // Nothing to write: an empty cell whose tag names no line of its own names
            // none any more, as in the row save.
            for (size_t k = 0; k < rand.Celule.size() && k < d.Puncte.size(); ++k) {
                const CelulaFoaie &cel = rand.Celule[k];
                if (cel.Cantitate != 0 || cel.Tag.isEmpty()) continue;
                const qint64 id = CheieTag(cel.Tag);
                if (id == 0) continue;
                const qint64 punct = d.Puncte[k].PunctID;
                if (linii->Protejata(id, punct) && linii->Cauta(id, {punct, rand.PublicatieID, f.DesfasuratorID}).Gasita) continue;
                ScrieTag(d, scrise, int(i), k, QString());
            }
        }
        ScrieLiniiNoi(bd, ctx, rez.Mesaje, true);
        tr.Confirma();
    } catch (const DbEroare &e) {
        for (auto it = scrise.rbegin(); it != scrise.rend(); ++it)
            (it->Rand < 0 ? d.Puncte[it->Coloana].Aviz : d.Randuri[size_t(it->Rand)].Celule[it->Coloana].Tag) = it->Tag;
        f.DesfasuratorID = cheieVeche;
        // Only what the clerk is told stays: the warnings given before the error, then the error.
        RezultatSalvare esuat;
        esuat.Mesaje = std::move(rez.Mesaje);
        esuat.Mesaje.push_back(MesajEroare(e));
        return esuat;
    }
    rez.Reusita = true;
    // A row whose issue was corrected elsewhere shows it now; a saved row whose issue is
    // known remembers the one its lines hold now (the tag of its issue cell).
    for (const RandDeScris &rs : randuri) {
        RandFoaie &rand = d.Randuri[rs.Index];
        if (rs.NrPreluat) {
            rand.Nr = TextNumar(rs.Nr, rs.Nr2, true);
            rez.Texte.push_back({RandGrid(rs.Index), ColNr, rand.Nr});
            rez.Mesaje.push_back({MesajNumarCorectat(RandGrid(rs.Index), rand.Nr), Mesaj::OK | Mesaj::Information});
        }
        if (!rand.NrIncarcat.isEmpty() && rand.NrIncarcat != rand.Nr) {
            rand.NrIncarcat = rand.Nr;
            rez.Taguri.push_back({RandGrid(rs.Index), ColNr, rand.Nr});
        }
        // Its price, when known, is now the one its lines were last given.
        if (!rand.PretIncarcat.isEmpty() && rand.PretIncarcat != rand.Pret) {
            rand.PretIncarcat = rand.Pret;
            rez.Taguri.push_back({RandGrid(rs.Index), ColPret, rand.Pret});
        }
    }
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

} // namespace Desfasurator
