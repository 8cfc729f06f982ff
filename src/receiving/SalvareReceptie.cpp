#include "receiving/SalvareReceptie.h"

#include "foundation/Chei.h"
#include "foundation/CotaTVA.h"
#include "foundation/StocPublicatii.h"
#include "foundation/ValoareStocata.h"
#include "platform/Dialoguri.h"
#include "foundation/PretFacturat.h"
#include "receiving/RandAnteReceptie.h"

#include <QAnyStringView>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace AnteReceptie {

namespace {

qint32 CheieNouaReceptie(BazaDate &bd, const QString &tabela, const QString &coloana)
{
    const qint64 cheie = Chei::Ia(bd, tabela, coloana, std::numeric_limits<qint32>::max());
    if (cheie < 1) throw DbEroare(ErrBd::Depasire, QStringLiteral("Overflow"), tabela);
    return qint32(cheie);
}

// The duplicate check's key of a row: publication, issue number, price text, supplier
// text and VAT text.
struct CheieDublura {
    qint64 Publicatie;
    qint32 Nr;
    QString Pret, Furnizor, Tva;
    bool operator==(const CheieDublura &o) const
    {
        return Publicatie == o.Publicatie && Nr == o.Nr && Pret == o.Pret && Furnizor == o.Furnizor && Tva == o.Tva;
    }
};
struct HashDublura {
    size_t operator()(const CheieDublura &c) const { return qHashMulti(0, c.Publicatie, c.Nr, c.Pret, c.Furnizor, c.Tva); }
};
CheieDublura CheiaRandului(const RandReceptie &p) { return {p.PublicatieID, p.Nr, p.PretText, p.FurnizorText, p.TvaText}; }

// What the save writes on a line, typed. The return quota: the template's (empty when
// the template's is), or 100 written as a whole number when there is no template.
struct ValoriLinie {
    qint64 Publicatie = 0;
    qint32 Nr = 0;
    QString Nr2;
    qint64 Furnizor = 0;
    Currency Pret, PretAchizitie;  // a purchase price of 0 is written empty
    qint32 Cantitate = 0, Tva = 0, Comision = 0;
    bool FaraSablon = false;
    std::optional<double> Cota;
    bool operator==(const ValoriLinie &o) const
    {
        return Publicatie == o.Publicatie && Nr == o.Nr && Nr2 == o.Nr2 && Furnizor == o.Furnizor && Pret == o.Pret &&
               PretAchizitie == o.PretAchizitie && Cantitate == o.Cantitate && Tva == o.Tva && Comision == o.Comision &&
               CotaLegata() == o.CotaLegata();
    }
    std::optional<double> CotaLegata() const { return FaraSablon ? std::optional<double>(100) : Cota; }
};

// The columns of a receipt line the save writes, in this order.
const QString kColoaneLinie = QStringLiteral(
    "PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, PretAchizitie, CantitateSuma, TVA, Comision, CotaRetur");
// The same columns of the table under the alias D.
const QString kColoaneLinieD = QStringLiteral("D.") + QString(kColoaneLinie).replace(QStringLiteral(", "), QStringLiteral(", D."));

QVariantList Legate(const ValoriLinie &v, const QString &data)
{
    return {v.Publicatie,
            v.Nr,
            v.Nr2,
            v.Furnizor,
            data,
            v.Pret.ToDouble(),
            v.PretAchizitie.IsZero() ? QVariant() : QVariant(v.PretAchizitie.ToDouble()),
            v.Cantitate,
            v.Tva,
            v.Comision,
            v.FaraSablon ? QVariant(100) : (v.Cota ? QVariant(*v.Cota) : QVariant())};
}

// What a stored line's pass reads once of its row, for every row naming the line: its
// publication and supplier when both are stored whole (as a row binds them), and
// whether it holds the save's date.
struct CapLinie {
    bool Chei = false;
    qint64 Publicatie = 0, Furnizor = 0;
    bool Data = false;
};

// By the one rule (foundation/ValoareStocata.h): does a stored line, read as
// `SELECT IntrariID, <kColoaneLinie>, ...`, already hold `v`, its return quota aside
// (the quota comes from a template known only after the lines are read)?
bool LaFelStocat(const RandCitit &r, const CapLinie &c, const ValoriLinie &v)
{
    const bool chei = c.Chei ? c.Publicatie == v.Publicatie && c.Furnizor == v.Furnizor
                             : TineIntreg(r, 1, v.Publicatie) && TineIntreg(r, 4, v.Furnizor);
    if (!(chei && c.Data && TineIntreg(r, 2, v.Nr) && TineText(r, 3, v.Nr2) && TineReal(r, 6, v.Pret.ToDouble()) &&
          TineIntreg(r, 8, v.Cantitate) && TineIntreg(r, 9, v.Tva) && TineIntreg(r, 10, v.Comision)))
        return false;
    return v.PretAchizitie.IsZero() ? TineNull(r, 7) : TineReal(r, 7, v.PretAchizitie.ToDouble());
}

// And its quota, kept as stored.
bool CotaLaFel(const ValoareStocata &cota, const ValoriLinie &v)
{
    if (v.FaraSablon) return TineIntreg(cota, 100);
    return v.Cota ? TineReal(cota, *v.Cota) : TineNull(cota);
}

// A stored line a row names: its return quota as stored and (once this save wrote it)
// the values written, with which a later row naming it is compared.
struct LinieStocata {
    ValoareStocata Cota;
    std::optional<ValoriLinie> Scrise;
    // The line as the price rule reads it, and as the stored stock counts it: its issue
    // and the copies it holds there (less those sent back); read (Valori) only for a line
    // a row changes beyond its return quota, or once this save wrote it.
    bool Valori = false;
    PretFacturat::Linie Pret;
    StocPublicatii::Emisiune Editie;
    qint64 Copii = 0, Trimise = 0;
};

// A supplier and a publication, and the supplier's first template for it.
using Pereche = std::pair<qint64, qint64>;
struct HashPereche {
    size_t operator()(const Pereche &p) const { return qHashMulti(0, p.first, p.second); }
};
struct Sablon {
    bool Gasit = false;
    std::optional<double> Cota;
};

// The suppliers' names as `Denumire = name` finds them: a stored text of the same
// characters (the column's binary rule; a name stored as anything but text names
// none). A firm has few suppliers: their names are read in one pass over the names'
// index, where a look-up of each name would bind and convert every name of the
// receipt. Read only when a row with a quantity names a supplier.
QSet<QString> FurnizoriExistenti(BazaDate &bd, const DescriereReceptie &d)
{
    QSet<QString> existente;
    const bool cauta = std::any_of(d.Randuri.begin(), d.Randuri.end(),
                                   [](const RandReceptie &p) { return p.Cantitate != 0 && !p.FurnizorText.isNull(); });
    if (!cauta) return existente;
    bd.Parcurge(QStringLiteral("SELECT Denumire FROM Furnizori"), {}, [&](const RandCitit &r) {
        if (r.Tip(0) == RandCitit::Fel::Text) existente.insert(r.Text(0));
    });
    return existente;
}

} // namespace

bool AcelasiRand(const RandReceptie &a, const RandReceptie &b)
{
    return !a.FurnizorText.isEmpty() && !b.FurnizorText.isEmpty() && CheiaRandului(a) == CheiaRandului(b);
}

QString MesajDublura(int rand, int altul, bool laSalvare)
{
    QString mesaj = QStringLiteral("ATENTIE: Randul ") + QString::number(rand) +
                    QStringLiteral(" stocheaza aceeasi publicatie, acelasi numar, acelasi pret, acelasi furnizor si "
                                   "aceeasi CotaTVA ca si randul ") +
                    QString::number(altul) + QLatin1Char('.');
    if (laSalvare) mesaj += QStringLiteral("\r\nStergeti unul din randuri si salvati din nou!");
    return mesaj;
}

QString MotivPretInceput(int rand)
{
    return QStringLiteral("Pretul din randul ") + QString::number(rand) + QStringLiteral(" nu poate fi schimbat: ");
}

QString MesajEroareSalvare(const DbEroare &e)
{
    return QStringLiteral("Receptia nu a fost salvata. Eroare ") + e.Text(u": ") +
           QStringLiteral(" (") + e.Sursa + QLatin1Char(')');
}

VerificareReceptie VerificaReceptie(BazaDate &bd, const DescriereReceptie &d, const Intrebare &corecteaza)
{
    VerificareReceptie v;
    auto refuza = [&v](const QString &mesaj, int butoane) {
        v.Mesaj = mesaj;
        v.Butoane = butoane;
        return v;
    };
    if (d.Denumire.isEmpty()) {
        v.FaraDenumire = true;
        return refuza(QStringLiteral("Introduceti nr. sau denumire Receptie!"), Mesaj::OK);
    }

    // Rows holding the same publication, number, price, supplier and VAT, by that key:
    // the first three rows of each key in grid order (a row is never compared with
    // itself nor with the current row, so the first match is always among them). A row
    // without supplier text is never anybody's duplicate.
    const bool verificaDubluri = !d.CurentFaraPublicatie;
    std::unordered_map<CheieDublura, std::vector<int>, HashDublura> dupaCheie;
    if (verificaDubluri) {
        dupaCheie.reserve(d.Randuri.size());
        for (const RandReceptie &p : d.Randuri) {
            if (p.FurnizorText.isEmpty()) continue;
            std::vector<int> &l = dupaCheie[CheiaRandului(p)];
            if (l.size() < 3) l.push_back(p.NrRand);
        }
    }
    // The suppliers' names, read in one statement, for the rows with a quantity (a
    // Null name names none).
    const QSet<QString> furnizori = FurnizoriExistenti(bd, d);

    const QString randul = QStringLiteral("Randul ");
    for (const RandReceptie &p : d.Randuri) {
        const int r = p.NrRand;
        auto nr = [r] { return QString::number(r); };  // for a message only
        if (p.Publicatie.isEmpty() || p.PublicatieID == 0)
            return refuza(randul + nr() + QStringLiteral(" contine date incomplete. Corectati sau stergeti randul!"),
                          Mesaj::OK | Mesaj::Critical);
        if (p.Pret.IsZero())
            return refuza(randul + nr() + QStringLiteral(" contine o publicatie fara pret sau pretul este incorect scris. Corectati!"),
                          Mesaj::OK | Mesaj::Critical);
        if (p.Cantitate == 0) {
            // Yes: the user corrects the row first; the question was the last word.
            if (corecteaza(randul + nr() + QStringLiteral(" contine o publicatie fara cantitate. Corectati?"))) return v;
        } else {
            if (p.FurnizorText.isNull() || !furnizori.contains(p.FurnizorText))
                return refuza(QStringLiteral(" In randul ") + nr() +
                                  QStringLiteral(" furnizorul selectat nu este din Baza de date\r\nCorectati si salvati din nou!"),
                              Mesaj::OK);
        }
        if (verificaDubluri) {
            const auto gasit = dupaCheie.find(CheiaRandului(p));
            if (gasit != dupaCheie.end())
                for (int i : gasit->second) {
                    if (i == r || i == d.RandCurent) continue;
                    return refuza(MesajDublura(r, i, true), Mesaj::OK);
                }
        }
    }
    if (d.Randuri.empty()) return refuza(QStringLiteral("Nu exista date in Ante Receptie, deci nu aveti ce salva!'"), Mesaj::OK);
    v.Ok = true;
    return v;
}

RezultatSalvareReceptie SalveazaReceptie(BazaDate &bd, DescriereReceptie &d)
{
    RezultatSalvareReceptie rez;
    const QString data = ValoareDeLegat(d.Data).toString();
    bool laVerificare = false;
    try {
        Tranzactie t(bd);

        // The header as stored.
        bool antetGasit = false, antetLaFel = false;
        if (d.ReceptieID != 0)
            bd.Parcurge(QStringLiteral("SELECT Denumire, Data, TipDesfID FROM Receptii WHERE ReceptieID = ?"), {d.ReceptieID},
                        [&](const RandCitit &r) {
                            if (antetGasit) return;
                            antetGasit = true;
                            antetLaFel = TineText(r, 0, d.Denumire) && TineText(r, 1, data) && TineIntreg(r, 2, d.TipDesfID);
                        });

        // The stored lines the rows name, read once (the receipt's by its key, any other
        // by key lists) and compared with the rows naming them as they are read; with
        // each, whether its publication exists and its supplier's first template (in
        // stored order) for its publication, as a single look-up of that pair finds it:
        // for a receipt saved again, its rows' pairs.
        std::unordered_set<qint64> publicatii;
        std::unordered_map<Pereche, Sablon, HashPereche> perechi;  // supplier, publication: its template
        publicatii.reserve(d.Randuri.size());
        perechi.reserve(d.Randuri.size());
        auto sablon = [&](qint64 furnizor, qint64 publicatie, const RandCitit &r, int exista, int gasit, int cota) {
            const auto [it, nou] = perechi.try_emplace({furnizor, publicatie});
            if (!nou) return;
            if (r.Long(exista) != 0) publicatii.insert(it->first.second);
            if (r.Long(gasit) != 0) it->second = {true, r.IsNull(cota) ? std::nullopt : std::optional<double>(r.Double(cota))};
        };
        // What each row would write, its return quota aside.
        std::vector<ValoriLinie> valori(d.Randuri.size());
        for (size_t i = 0; i < d.Randuri.size(); ++i) {
            const RandReceptie &p = d.Randuri[i];
            ValoriLinie &v = valori[i];
            v.Publicatie = p.PublicatieID;
            v.Nr = p.Nr;
            v.Nr2 = p.Nr2.isNull() ? QStringLiteral("") : p.Nr2;
            v.Furnizor = p.FurnizorID;
            v.Pret = p.Pret;
            v.PretAchizitie = p.PretAchizitie;
            v.Cantitate = p.Cantitate;
            v.Tva = p.Tva;
            v.Comision = p.Comision;
        }
        // The rows naming a stored line, by its key (a key's rows in grid order).
        std::vector<std::pair<qint64, size_t>> randuriLiniei;
        randuriLiniei.reserve(d.Randuri.size());
        for (size_t i = 0; i < d.Randuri.size(); ++i)
            if (d.Randuri[i].Linie != 0) randuriLiniei.push_back({d.Randuri[i].Linie, i});
        std::sort(randuriLiniei.begin(), randuriLiniei.end());
        auto randurileLiniei = [&](qint64 id) {
            return std::equal_range(randuriLiniei.begin(), randuriLiniei.end(), std::pair<qint64, size_t>{id, 0},
                                    [](const auto &a, const auto &b) { return a.first < b.first; });
        };
        std::unordered_map<qint64, LinieStocata> linii;
        linii.reserve(randuriLiniei.size());
        // Per row: the line it names holds its values (the quota aside); a line of the
        // receipt holds another issue than the row's.
        std::vector<char> laFel(d.Randuri.size(), 0), altNumar(d.Randuri.size(), 0), altaData(d.Randuri.size(), 0);
        auto citeste = [&](bool aReceptiei) {
            return [&, aReceptiei](const RandCitit &r) {
                const qint64 id = r.Long(0);
                // The pair as the line stores it, when both are whole numbers (as a row binds them).
                CapLinie cap;
                cap.Chei = r.Tip(1) == RandCitit::Fel::Intreg && r.Tip(4) == RandCitit::Fel::Intreg;
                if (cap.Chei) {
                    cap.Publicatie = r.Intreg(1);
                    cap.Furnizor = r.Intreg(4);
                    sablon(cap.Furnizor, cap.Publicatie, r, 12, 13, 14);
                }
                const auto [linie, nou] = linii.try_emplace(id);
                if (!nou) return;
                linie->second.Cota = ValoareStocata::Citita(r, 11);
                const auto [primul, ultimul] = randurileLiniei(id);
                if (primul == ultimul) return;
                cap.Data = TineText(r, 5, data);
                const qint64 nr = aReceptiei ? r.Long(2) : 0;
                const qint64 publicatia = !aReceptiei ? 0 : cap.Chei ? cap.Publicatie : r.Long(1);
                const RandCitit::Fel tipNr2 = r.Tip(3);
                const bool nr2Text = tipNr2 == RandCitit::Fel::Text || tipNr2 == RandCitit::Fel::Null;
                bool toateLaFel = true;
                for (auto k = primul; k != ultimul; ++k) {
                    const size_t i = k->second;
                    laFel[i] = LaFelStocat(r, cap, valori[i]);
                    toateLaFel = toateLaFel && laFel[i];
                    const RandReceptie &p = d.Randuri[i];
                    if (aReceptiei) {
                        altNumar[i] = publicatia != p.PublicatieID || nr != p.Nr ||
                                      !(nr2Text ? QAnyStringView::equal(r.VedereText(3), p.Nr2) : r.Text(3) == p.Nr2);
                        altaData[i] = !cap.Data;
                    }
                }
                // A line a row changes (beyond its quota): kept as the price rule and the
                // stored stock read it.
                if (toateLaFel) return;
                LinieStocata &l = linie->second;
                l.Valori = true;
                l.Pret = PretFacturat::Linie{id, r.Field(1), r.Field(2), r.Field(3), r.Field(5), r.Field(6), r.Field(9)};
                QString nr2Stoc = r.Text(3);
                if (nr2Stoc.isNull()) nr2Stoc = QStringLiteral("");
                l.Editie = StocPublicatii::Emisiune{r.Long(1), StocPublicatii::NrStocat::Citit(r, 2), nr2Stoc};
                l.Trimise = r.Long(15) != 0 ? r.Long(16) : 0;
                l.Copii = r.Long(8) - l.Trimise;
            };
        };
        const QString citire = QStringLiteral("SELECT D.IntrariID, ") + kColoaneLinieD +
                               QStringLiteral(", EXISTS (SELECT 1 FROM Publicatii X WHERE X.PublicatieID = D.PublicatieID), "
                                              "S.rowid IS NOT NULL, S.CotaRetur, D.Returnat, D.CantitateReturSuma FROM DetaliiPublicatie D "
                                              "LEFT JOIN SablonCote S ON "
                                              "S.rowid = (CASE WHEN D.FurnizorID > 0 THEN (SELECT x.rowid FROM SablonCote x WHERE "
                                              "x.FurnizorID = D.FurnizorID AND x.PublicatieID = D.PublicatieID ORDER BY x.rowid "
                                              "LIMIT 1) END) WHERE ");
        if (d.ReceptieID != 0) bd.Parcurge(citire + QStringLiteral("D.ReceptieID = ?"), {d.ReceptieID}, citeste(true));
        {
            std::vector<qint64> altele;  // in key order, each once
            for (const auto &[id, rand] : randuriLiniei)
                if (!linii.count(id) && (altele.empty() || altele.back() != id)) altele.push_back(id);
            PeLoturiDeChei(altele, [&](const QString &semne, const QVariantList &chei) {
                bd.Parcurge(citire + QStringLiteral("D.IntrariID IN (") + semne + QLatin1Char(')'), chei, citeste(false));
            });
        }

        // The pairs of rows that no stored line holds (new rows, a supplier or publication
        // changed): one statement for their distinct pairs (a few hundred a statement).
        {
            std::set<Pereche> necitite;
            for (const RandReceptie &p : d.Randuri)
                if (!perechi.count({p.FurnizorID, p.PublicatieID})) necitite.insert({p.FurnizorID, p.PublicatieID});
            const std::vector<Pereche> lista(necitite.begin(), necitite.end());
            ParcurgeChei(
                bd, lista.size(), 2, QStringLiteral("WITH K(F, P) AS (VALUES "),
                QStringLiteral(") SELECT K.F, K.P, EXISTS (SELECT 1 FROM Publicatii X WHERE X.PublicatieID = K.P), "
                               "S.rowid IS NOT NULL, S.CotaRetur FROM K LEFT JOIN SablonCote S ON S.rowid = "
                               "(CASE WHEN K.F > 0 THEN (SELECT x.rowid FROM SablonCote x WHERE x.FurnizorID = K.F "
                               "AND x.PublicatieID = K.P ORDER BY x.rowid LIMIT 1) END)"),
                [&](size_t i, QVariantList &p) { p << lista[i].first << lista[i].second; },
                [&](const RandCitit &r) { sablon(r.Long(0), r.Long(1), r, 2, 3, 4); });
        }

        // Each row's return quota, and whether the line it names holds it already.
        for (size_t i = 0; i < d.Randuri.size(); ++i) {
            const RandReceptie &p = d.Randuri[i];
            ValoriLinie &v = valori[i];
            const auto s = p.FurnizorID > 0 ? perechi.find({p.FurnizorID, p.PublicatieID}) : perechi.end();
            if (s == perechi.end() || !s->second.Gasit) v.FaraSablon = true;
            else v.Cota = s->second.Cota;
            if (!laFel[i]) continue;
            const auto l = linii.find(p.Linie);
            laFel[i] = l != linii.end() && CotaLaFel(l->second.Cota, v);
        }

        // A stored line sent back or pricing deliveries keeps its number: asked only of a
        // line whose number changed. (An invoice's price is asked of each line as it is
        // written, below: the lines written before it count.)
        laVerificare = true;
        for (size_t i = 0; i < d.Randuri.size(); ++i) {
            const RandReceptie &p = d.Randuri[i];
            if (p.Linie == 0 || laFel[i] || !altNumar[i]) continue;
            const QString motiv = MotivNerenumerotare(bd, p.Linie, p.NrRand, p.Nr, p.Nr2, p.PublicatieID);
            if (!motiv.isEmpty()) {
                rez.Refuz = motiv;
                return rez;
            }
        }

        // No issue's stock left below zero, as the sheet keeps it: the copies each written
        // row adds to its issue, less what its stored line held there (a line named by
        // several rows takes the last one's values), the issue counted whole.
        auto editia = [](const RandReceptie &p) {
            return StocPublicatii::Emisiune{p.PublicatieID, StocPublicatii::NrStocat(p.Nr), p.Nr2.isNull() ? QStringLiteral("") : p.Nr2};
        };
        // (Saved again unchanged, no row moves a copy: nothing to count.)
        if (!std::all_of(laFel.begin(), laFel.end(), [](char c) { return c != 0; })) {
            std::map<StocPublicatii::Emisiune, qint64> schimbari;
            std::map<qint64, size_t> ultimul;
            for (size_t i = 0; i < d.Randuri.size(); ++i) {
                const RandReceptie &p = d.Randuri[i];
                if (p.PublicatieID == 0 || p.Publicatie.trimmed().isEmpty()) continue;
                if (p.Linie != 0 && linii.count(p.Linie)) ultimul[p.Linie] = i;
                else schimbari[editia(p)] += p.Cantitate;
            }
            for (const auto &[id, i] : ultimul) {
                const LinieStocata &l = linii.at(id);
                // Unchanged, or its quota alone changed: no copy moves.
                if (laFel[i] || !l.Valori) continue;
                schimbari[l.Editie] -= l.Copii;
                schimbari[editia(d.Randuri[i])] += d.Randuri[i].Cantitate - l.Trimise;
            }
            const QStringList lipsuri = StocPublicatii::Lipsuri(bd, schimbari);
            if (!lipsuri.isEmpty()) {
                rez.Refuz = lipsuri.join(QStringLiteral("\r\n"));
                return rez;
            }
        }

        // The new lines whose issue was given out on the save's date (also by an archived
        // delivery): only such a line can take over the price of an invoiced delivery.
        std::vector<char> livrata(d.Randuri.size(), 0);
        {
            std::vector<size_t> noi;
            for (size_t i = 0; i < d.Randuri.size(); ++i)
                if (d.Randuri[i].PublicatieID != 0 && (d.Randuri[i].Linie == 0 || !linii.count(d.Randuri[i].Linie))) noi.push_back(i);
            if (!noi.empty()) {
                const bool arhiva = bd.TableExists(QStringLiteral("PunctPublicatieArhiva"));
                QString coada = QStringLiteral(
                    ") SELECT K.I FROM K WHERE EXISTS (SELECT 1 FROM PunctPublicatie PP WHERE PP.PublicatieID = K.P AND PP.Nr = K.N "
                    "AND PP.Nr2 = K.N2 AND PP.Data = K.D) OR (K.N2 = '' AND EXISTS (SELECT 1 FROM PunctPublicatie PP WHERE "
                    "PP.PublicatieID = K.P AND PP.Nr = K.N AND PP.Nr2 IS NULL AND PP.Data = K.D))");
                if (arhiva)
                    coada += QStringLiteral(
                        " OR EXISTS (SELECT 1 FROM PunctPublicatieArhiva PP WHERE PP.PublicatieID = K.P AND PP.Nr = K.N AND "
                        "PP.Nr2 = K.N2 AND PP.Data = K.D) OR (K.N2 = '' AND EXISTS (SELECT 1 FROM PunctPublicatieArhiva PP WHERE "
                        "PP.PublicatieID = K.P AND PP.Nr = K.N AND PP.Nr2 IS NULL AND PP.Data = K.D))");
                ParcurgeChei(
                    bd, noi.size(), 5, QStringLiteral("WITH K(I, P, N, N2, D) AS (VALUES "), coada,
                    [&](size_t k, QVariantList &l) {
                        const ValoriLinie &v = valori[noi[k]];
                        l << qint64(noi[k]) << v.Publicatie << v.Nr << v.Nr2 << data;
                    },
                    [&](const RandCitit &r) { livrata[size_t(r.Long(0))] = 1; });
            }
        }
        laVerificare = false;

        // The header: added, or written when it changed.
        qint32 receptieId = d.ReceptieID;
        if (!antetGasit) {
            receptieId = CheieNouaReceptie(bd, QStringLiteral("Receptii"), QStringLiteral("ReceptieID"));
            bd.Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (?,?,?,?)"),
                       {receptieId, d.Denumire, data, d.TipDesfID});
            rez.AntetScris = true;
        } else if (!antetLaFel) {
            bd.Execute(QStringLiteral("UPDATE Receptii SET Denumire = ?, Data = ?, TipDesfID = ? WHERE ReceptieID = ?"),
                       {d.Denumire, data, d.TipDesfID, receptieId});
            rez.AntetScris = true;
        }

        // A refusal met while writing: nothing of the save stays.
        auto refuza = [&rez](const QString &motiv) {
            rez.Refuz = motiv;
            rez.LiniiScrise = 0;
            rez.AntetScris = false;
            rez.RanduriSalvate = false;
            rez.Mesaje.clear();
            return rez;
        };
        std::vector<LinieNoua> noi;
        for (size_t i = 0; i < d.Randuri.size(); ++i) {
            const RandReceptie &p = d.Randuri[i];
            if (p.PublicatieID == 0) continue;
            if (p.Publicatie.trimmed().isEmpty()) {
                rez.Mesaje << QStringLiteral("Randul ") + QString::number(p.NrRand) +
                                  QStringLiteral(" contine PublicatieID dar nu exista Denumire publicatie");
                continue;
            }
            if (!publicatii.count(p.PublicatieID))
                throw DbEroare(ErrBd::NoCurrentRecord,
                               QStringLiteral("Publicatia din randul %1 nu mai exista in baza de date").arg(p.NrRand),
                               QStringLiteral("SalveazaLinie"));
            const ValoriLinie &v = valori[i];
            if (v.FaraSablon) rez.Mesaje << MesajFaraComision(p.NrRand);

            // Keys are never 0, so a row without one is a new line.
            const auto linie = p.Linie != 0 ? linii.find(p.Linie) : linii.end();
            // The line as the price rule will read it once written.
            const PretFacturat::Linie scrisa{p.Linie, v.Publicatie, v.Nr, v.Nr2, data, v.Pret.ToDouble(), v.Tva};
            if (linie == linii.end()) {
                const qint32 cheie = CheieNouaReceptie(bd, QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID"));
                if (livrata[i]) {
                    PretFacturat::Linie noua = scrisa;
                    noua.IntrariID = cheie;
                    if (const auto f = PretFacturat::FacturaAtinsa(bd, std::nullopt, noua))
                        return refuza(QStringLiteral("Randul ") + QString::number(p.NrRand) +
                                      QStringLiteral(" nu poate fi adaugat: ar schimba pretul din ") + PretFacturat::TextFactura(*f) +
                                      QLatin1Char('.'));
                }
                QVariantList legate = {cheie, receptieId, 1};
                legate << Legate(v, data);
                bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, ") + kColoaneLinie +
                               QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                           legate);
                noi.push_back({p.NrRand, cheie});
                LinieStocata scrisaNoua{{}, v};
                scrisaNoua.Valori = true;
                scrisaNoua.Pret = scrisa;
                scrisaNoua.Pret.IntrariID = cheie;
                linii.emplace(cheie, std::move(scrisaNoua));
                ++rez.LiniiScrise;
            } else {
                // Only a line that differs from what is stored (or from what an earlier row
                // of this save wrote on it) is written.
                const bool schimbat = linie->second.Scrise ? !(*linie->second.Scrise == v) : !laFel[i];
                if (schimbat) {
                    // Its issue, date, price or rate as the price rule reads them changed: no
                    // invoice may read another price, and a new price or rate carries the
                    // deliveries it gives them to.
                    // (A line whose values were not kept changed only its quota.)
                    const bool cunoscuta = linie->second.Valori;
                    const PretFacturat::Linie &inainte = linie->second.Pret;
                    const bool altaEditie = cunoscuta && (!AcelasiStocat(inainte.PublicatieID, scrisa.PublicatieID) ||
                                                          !AcelasiStocat(inainte.Nr, scrisa.Nr) || !AcelasiStocat(inainte.Nr2, scrisa.Nr2));
                    const bool altaZi = cunoscuta && !AcelasiStocat(inainte.Data, scrisa.Data);
                    const bool altPret = cunoscuta && (VarCurrency(inainte.Pret) != v.Pret || CitesteCotaTVA(inainte.TVA) != v.Tva);
                    if (altaEditie || altaZi || altPret) {
                        if (const auto f = PretFacturat::FacturaAtinsa(bd, inainte, scrisa)) {
                            const QString motiv = PretFacturat::MotivFactura(*f);
                            if (altaEditie)
                                return refuza(QStringLiteral("Numarul din randul ") + QString::number(p.NrRand) +
                                              QStringLiteral(" nu poate fi schimbat: ") + motiv);
                            if (altaZi)
                                return refuza(QStringLiteral("Randul ") + QString::number(p.NrRand) + QStringLiteral(" nu poate trece la data ") +
                                              d.Data.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(": ") + motiv);
                            return refuza(MotivPretInceput(p.NrRand) + motiv);
                        }
                    }
                    if (altPret) PretFacturat::Repretuieste(bd, inainte, v.Pret, v.Tva);
                    QVariantList legate = Legate(v, data);
                    legate << p.Linie;
                    bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET PublicatieID = ?, Nr = ?, Nr2 = ?, FurnizorID = ?, "
                                              "Data = ?, Pret = ?, PretAchizitie = ?, CantitateSuma = ?, TVA = ?, Comision = ?, "
                                              "CotaRetur = ? WHERE IntrariID = ?"),
                               legate);
                    linie->second.Scrise = v;
                    linie->second.Valori = true;
                    linie->second.Pret = scrisa;
                    ++rez.LiniiScrise;
                }
            }
            rez.RanduriSalvate = true;
        }
        t.Confirma();

        d.ReceptieID = receptieId;
        size_t k = 0;
        for (RandReceptie &p : d.Randuri) {
            if (k < noi.size() && noi[k].NrRand == p.NrRand) p.Linie = noi[k++].IntrariID;
            p.Schimbat = false;
        }
        rez.LiniiNoi = std::move(noi);
        rez.Salvat = true;
    } catch (const DbEroare &e) {
        rez.Eroare = laVerificare ? e.TextCuSursa()
                                  : MesajEroareSalvare(e);
        rez.RanduriSalvate = false;
        rez.LiniiNoi.clear();
        rez.LiniiScrise = 0;
        rez.AntetScris = false;
    }
    return rez;
}

QString MotivNestergere(BazaDate &bd, qint64 intrariId, int rand)
{
    std::optional<PretFacturat::Linie> linie;
    bool peNIR = false, returnat = false;
    StocPublicatii::Emisiune editie;
    qint64 copii = 0;
    bd.Parcurge(QStringLiteral("SELECT NIRID, Returnat, PublicatieID, Nr, Nr2, CantitateSuma, CantitateReturSuma, IntrariID, Data, Pret, "
                               "TVA FROM DetaliiPublicatie WHERE IntrariID = ?"),
                {intrariId}, [&](const RandCitit &r) {
                    peNIR = r.Long(0) != 0;
                    returnat = r.Long(1) != 0;
                    QString nr2 = r.Text(4);
                    if (nr2.isNull()) nr2 = QStringLiteral("");
                    editie = StocPublicatii::Emisiune{r.Long(2), StocPublicatii::NrStocat::Citit(r, 3), nr2};
                    copii = r.Long(5) - (returnat ? r.Long(6) : 0);
                    linie = PretFacturat::Linie{r.Long(7), r.Field(2), r.Field(3), r.Field(4), r.Field(8), r.Field(9), r.Field(10)};
                });
    if (!linie) return {};
    const QString randul = QStringLiteral("Randul ") + QString::number(rand);
    const QString inLoc = QStringLiteral("\r\nSalvati randul cu cantitatea 0 in loc sa il stergeti.");
    if (peNIR) return randul + QStringLiteral(" nu poate fi sters: este inclus intr-un NIR.") + inLoc;
    if (returnat) return randul + QStringLiteral(" nu poate fi sters: a fost returnat furnizorului.") + inLoc;
    const QString nuPoate = randul + QStringLiteral(" nu poate fi sters: ");
    // Deliveries to clients take their price from it (of its date, or from stock).
    if (PretFacturat::PretuiesteLivrari(bd, intrariId)) return nuPoate + PretFacturat::MotivLivrari + inLoc;
    // Gone, it would leave an invoice's lines to another price, or none.
    if (const auto f = PretFacturat::FacturaAtinsa(bd, linie, std::nullopt)) return nuPoate + PretFacturat::MotivFactura(*f);
    // Its copies already given out: the stock would go below zero.
    const QStringList lipsuri = StocPublicatii::Lipsuri(bd, {{editie, -copii}});
    if (!lipsuri.isEmpty())
        return nuPoate + QStringLiteral("exemplarele lui au fost date la puncte.\r\n") + lipsuri.join(QStringLiteral("\r\n"));
    return {};
}

} // namespace AnteReceptie
