#include "foundation/StocPublicatii.h"

namespace StocPublicatii {

NrStocat NrStocat::Citit(const RandCitit &r, int i)
{
    NrStocat n;
    switch (r.Tip(i)) {
    case RandCitit::Fel::Null: break;
    case RandCitit::Fel::Intreg: n.Intreg = r.Long(i); break;
    case RandCitit::Fel::Real:
        n.Fel = RandCitit::Fel::Real;
        n.Real = r.Double(i);
        break;
    default:
        n.Fel = RandCitit::Fel::Text;
        n.Text = r.Text(i);
        if (n.Text.isNull()) n.Text = QStringLiteral("");
        break;
    }
    return n;
}

QVariant NrStocat::Valoare() const
{
    switch (Fel) {
    case RandCitit::Fel::Real: return Real;
    case RandCitit::Fel::Text: return Text;
    default: return Intreg;
    }
}

QString NrStocat::Afisat() const { return Valoare().toString(); }

bool NrStocat::operator<(const NrStocat &o) const
{
    if (Fel != o.Fel) return Fel < o.Fel;
    switch (Fel) {
    case RandCitit::Fel::Real: return Real < o.Real;
    case RandCitit::Fel::Text: return Text < o.Text;
    default: return Intreg < o.Intreg;
    }
}

bool NrStocat::operator==(const NrStocat &o) const { return !(*this < o) && !(o < *this); }

namespace {

// What each of the four tables gives the stock: read whole (`CitesteTot`, `SqlUmplere`)
// and kept row by row (`SqlDeclansatoare`).
struct Definitie {
    const char *tabela;
    const char *coloane; // the issue and the quantities: what the stock needs of the table
    bool numara;         // a row is a receipt line (NrIntrari, PrimaIntrare)
    const char *stoc;    // the row's copies (negative: taken away), `R` standing for the row
};

// A receipt line's own key as the first line of its issue: only a line that names a
// publication counts (one without is nobody's source).
const QString kPrimaLinie = QStringLiteral("CASE WHEN R.PublicatieID IS NOT NULL THEN R.IntrariID END");

// A receipt line's two terms: the copies it brought and those its return sent back.
#define ZARN_PRIMITE_LINIE "COALESCE(R.CantitateSuma, 0)"
#define ZARN_TRIMISE_LINIE "CASE WHEN R.Returnat <> 0 THEN COALESCE(R.CantitateReturSuma, 0) ELSE 0 END"

Definitie Despre(Sursa s)
{
    switch (s) {
    case Sursa::Receptii:
        return {"DetaliiPublicatie", "PublicatieID, Nr, Nr2, CantitateSuma, Returnat, CantitateReturSuma", true,
                ZARN_PRIMITE_LINIE " - " ZARN_TRIMISE_LINIE};
    case Sursa::Livrari: return {"PunctPublicatie", "PublicatieID, Nr, Nr2, Cantitate", false, "-COALESCE(R.Cantitate, 0)"};
    case Sursa::ReturPuncte: return {"ReturIesiri", "PublicatieID, Nr, Nr2, CantitateRetur", false, "COALESCE(R.CantitateRetur, 0)"};
    case Sursa::ReturFurnizori:
        return {"ReturIntrari", "PublicatieID, Nr, Nr2, CantitateRetur", false, "-COALESCE(R.CantitateRetur, 0)"};
    }
    return {"DetaliiPublicatie", "", false, "0"};
}

// A group's figures, in a query of the table grouped by issue.
QString IntrariGrup(const Definitie &d) { return QLatin1String(d.numara ? "COUNT(*)" : "0"); }
QString PrimaGrup(const Definitie &d)
{
    return d.numara ? QStringLiteral("MIN(") + QString(kPrimaLinie).remove(QStringLiteral("R.")) + u')' : QStringLiteral("NULL");
}
QString StocGrup(const Definitie &d)
{
    return QStringLiteral("SUM(") + QString::fromLatin1(d.stoc).remove(QStringLiteral("R.")) + u')';
}

bool AreColoanele(BazaDate &bd, Sursa s)
{
    const Definitie d = Despre(s);
    const QString tabela = QLatin1String(d.tabela);
    if (!bd.TableExists(tabela)) return false;
    const QStringList are = bd.Columns(tabela);
    for (const QString &c : QString::fromLatin1(d.coloane).split(QStringLiteral(", ")))
        if (!are.contains(c, Qt::CaseInsensitive)) return false;
    return true;
}

constexpr int kEmisiuniPeInstructiune = 500;

void Adauga(Miscari &m, const Emisiune &e, qint64 intrari, qint64 stoc, std::optional<qint64> prima)
{
    Cifre &c = m[e];
    c.Intrari += intrari;
    c.Stoc += stoc;
    if (prima && (!c.PrimaIntrare || *prima < *c.PrimaIntrare)) c.PrimaIntrare = prima;
}

std::optional<qint64> Prima(const RandCitit &r, int i)
{
    return r.IsNull(i) ? std::nullopt : std::optional<qint64>(r.Long(i));
}

void Scrie(BazaDate &bd, const std::vector<std::pair<Emisiune, Cifre>> &v)
{
    for (size_t i = 0; i < v.size(); i += kEmisiuniPeInstructiune) {
        const size_t n = std::min(v.size() - i, size_t(kEmisiuniPeInstructiune));
        QString sql = QStringLiteral("INSERT INTO StocPublicatii (PublicatieID, Nr, Nr2, NrIntrari, Stoc, PrimaIntrare) VALUES ");
        QVariantList p;
        p.reserve(int(n) * 6);
        for (size_t j = 0; j < n; ++j) {
            const auto &[e, c] = v[i + j];
            sql += j == 0 ? QStringLiteral("(?,?,?,?,?,?)") : QStringLiteral(",(?,?,?,?,?,?)");
            p << std::get<0>(e) << std::get<1>(e).Valoare() << (std::get<2>(e).isNull() ? QStringLiteral("") : std::get<2>(e)) << c.Intrari
              << c.Stoc << (c.PrimaIntrare ? QVariant(*c.PrimaIntrare) : QVariant());
        }
        bd.Execute(sql, p);
    }
}

// Every row of one table, grouped by the stored issue columns so that the issue
// index gives the groups in order.
void CitesteTot(BazaDate &bd, Sursa s, Miscari &m)
{
    const Definitie d = Despre(s);
    bd.Parcurge(QStringLiteral("SELECT PublicatieID, Nr, Nr2, %1, %2, %3 FROM %4 GROUP BY PublicatieID, Nr, Nr2")
                    .arg(IntrariGrup(d), StocGrup(d), PrimaGrup(d), QLatin1String(d.tabela)),
                {}, [&](const RandCitit &r) {
                    QString nr2 = r.Text(2);
                    if (nr2.isNull()) nr2 = QStringLiteral("");
                    Adauga(m, Emisiune{r.Long(0), NrStocat::Citit(r, 1), nr2}, r.Long(3), r.Long(4), Prima(r, 5));
                });
}

// A table row's figure as the triggers count it, the row named `rand` in place of `R`.
QString PeRandStoc(const char *expresie, const QString &rand)
{
    return u'(' + QString::fromLatin1(expresie).replace(QStringLiteral("R."), rand + u'.') + u')';
}

} // namespace

QString SqlCopii(Sursa s, const QString &rand) { return PeRandStoc(Despre(s).stoc, rand); }
QString SqlCopiiPrimite(const QString &rand) { return PeRandStoc(ZARN_PRIMITE_LINIE, rand); }
QString SqlCopiiTrimise(const QString &rand) { return PeRandStoc(ZARN_TRIMISE_LINIE, rand); }

#undef ZARN_PRIMITE_LINIE
#undef ZARN_TRIMISE_LINIE

Miscari CalculeazaDinRanduri(BazaDate &bd, const std::function<void(int, int)> &progres)
{
    Miscari m;
    int pas = 0;
    for (Sursa s : {Sursa::Receptii, Sursa::ReturPuncte, Sursa::Livrari, Sursa::ReturFurnizori}) {
        // A table an older database never had (or had without these columns) holds no copies.
        if (AreColoanele(bd, s)) CitesteTot(bd, s, m);
        if (progres) progres(++pas, 5);
    }
    return m;
}

Miscari CitesteStocat(BazaDate &bd)
{
    Miscari m;
    bd.Parcurge(QStringLiteral("SELECT PublicatieID, Nr, Nr2, NrIntrari, Stoc, PrimaIntrare FROM StocPublicatii"), {}, [&](const RandCitit &r) {
        Adauga(m, Emisiune{r.Long(0), NrStocat::Citit(r, 1), r.Text(2)}, r.Long(3), r.Long(4), Prima(r, 5));
    });
    return m;
}

int Diferente(const Miscari &stocat, const Miscari &calculat)
{
    int n = 0;
    auto zero = [](const Cifre &c) { return c.Intrari == 0 && c.Stoc == 0 && !c.PrimaIntrare; };
    for (const auto &[e, c] : stocat) {
        const auto it = calculat.find(e);
        if (it == calculat.end() ? !zero(c) : !(it->second == c)) ++n;
    }
    for (const auto &[e, c] : calculat)
        if (!stocat.count(e) && !zero(c)) ++n;
    return n;
}

namespace {

const QString kPrefixDeclansator = QStringLiteral("StocPublicatii_");

} // namespace

std::vector<std::pair<QString, QString>> SqlDeclansatoare()
{
    std::vector<std::pair<QString, QString>> v;
    const QString insereaza = QStringLiteral("INSERT INTO StocPublicatii (PublicatieID, Nr, Nr2, NrIntrari, Stoc) ");
    const QString adauga = QStringLiteral(
        " ON CONFLICT (PublicatieID, Nr, Nr2) DO UPDATE SET NrIntrari = NrIntrari + excluded.NrIntrari, Stoc = Stoc + excluded.Stoc;");
    // A receipt line also keeps its issue's first line: one that comes takes the place
    // when its key is smaller; when the first one leaves (deleted or moved to another
    // issue) the next is looked up through the issue index, an empty Nr as 0 and an
    // empty Nr2 as the empty text (the row itself is gone from the issue by then).
    const QString insereazaLinie = QStringLiteral("INSERT INTO StocPublicatii (PublicatieID, Nr, Nr2, NrIntrari, Stoc, PrimaIntrare) ");
    const QString adaugaLinie = QStringLiteral(
        " ON CONFLICT (PublicatieID, Nr, Nr2) DO UPDATE SET NrIntrari = NrIntrari + excluded.NrIntrari, Stoc = Stoc + excluded.Stoc, "
        "PrimaIntrare = COALESCE(MIN(PrimaIntrare, excluded.PrimaIntrare), PrimaIntrare, excluded.PrimaIntrare);");
    auto scoateLinie = [](const char *r) {
        const QString p = QStringLiteral("IFNULL(%1.PublicatieID, 0)").arg(QLatin1String(r)),
                      n = QStringLiteral("IFNULL(%1.Nr, 0)").arg(QLatin1String(r)),
                      n2 = QStringLiteral("IFNULL(%1.Nr2, '')").arg(QLatin1String(r));
        const QString nr2 = QStringLiteral("(X.Nr2 = %1 OR (%1 = '' AND X.Nr2 IS NULL))").arg(n2);
        return QStringLiteral(" ON CONFLICT (PublicatieID, Nr, Nr2) DO UPDATE SET NrIntrari = NrIntrari + excluded.NrIntrari, "
                              "Stoc = Stoc + excluded.Stoc, PrimaIntrare = CASE WHEN PrimaIntrare = %1.IntrariID THEN (SELECT MIN(K) FROM "
                              "(SELECT X.IntrariID AS K FROM DetaliiPublicatie X WHERE X.PublicatieID = %2 AND X.Nr = %3 AND %4 UNION ALL "
                              "SELECT X.IntrariID FROM DetaliiPublicatie X WHERE %3 = 0 AND X.PublicatieID = %2 AND X.Nr IS NULL AND %4)) "
                              "ELSE PrimaIntrare END;")
            .arg(QLatin1String(r), p, n, nr2);
    };
    for (Sursa s : {Sursa::Receptii, Sursa::Livrari, Sursa::ReturPuncte, Sursa::ReturFurnizori}) {
        const Definitie d = Despre(s);
        const QString tabela = QLatin1String(d.tabela);
        auto cheie = [](const char *r) {
            return QStringLiteral("IFNULL(%1.PublicatieID, 0), IFNULL(%1.Nr, 0), IFNULL(%1.Nr2, '')").arg(QLatin1String(r));
        };
        auto stoc = [&](const char *r) { return PeRandStoc(d.stoc, QLatin1String(r)); };
        const QString aceeasi = QStringLiteral("IFNULL(OLD.PublicatieID, 0) = IFNULL(NEW.PublicatieID, 0) AND IFNULL(OLD.Nr, 0) = "
                                               "IFNULL(NEW.Nr, 0) AND IFNULL(OLD.Nr2, '') = IFNULL(NEW.Nr2, '')");
        // A row that moves no copy and counts no line changes nothing.
        auto cand = [&](const char *r) { return d.numara ? QString() : QStringLiteral(" WHEN %1 <> 0").arg(stoc(r)); };
        auto unde = [&](const char *r) { return d.numara ? QStringLiteral("1") : stoc(r) + QStringLiteral(" <> 0"); };
        const QString linie = QLatin1String(d.numara ? "1" : "0"), minusLinie = QLatin1String(d.numara ? "-1" : "0");
        auto nume = [&](const char *fel) { return kPrefixDeclansator + tabela + u'_' + QLatin1String(fel); };
        auto face = [&](const QString &n, const QString &cand, const QString &corp) {
            v.emplace_back(n, QStringLiteral("CREATE TRIGGER %1 %2 BEGIN %3 END").arg(n, cand, corp));
        };
        auto prima = [&](const char *r) { return QString(kPrimaLinie).replace(QStringLiteral("R."), QLatin1String(r) + u'.'); };
        if (d.numara) {
            face(nume("Adaugare"), QStringLiteral("AFTER INSERT ON ") + tabela,
                 insereazaLinie + QStringLiteral("VALUES (%1, 1, %2, %3)").arg(cheie("NEW"), stoc("NEW"), prima("NEW")) + adaugaLinie);
            face(nume("Stergere"), QStringLiteral("AFTER DELETE ON ") + tabela,
                 insereaza + QStringLiteral("VALUES (%1, -1, -%2)").arg(cheie("OLD"), stoc("OLD")) + scoateLinie("OLD"));
        } else {
            face(nume("Adaugare"), QStringLiteral("AFTER INSERT ON ") + tabela + cand("NEW"),
                 insereaza + QStringLiteral("VALUES (%1, %2, %3)").arg(cheie("NEW"), linie, stoc("NEW")) + adauga);
            face(nume("Stergere"), QStringLiteral("AFTER DELETE ON ") + tabela + cand("OLD"),
                 insereaza + QStringLiteral("VALUES (%1, %2, -%3)").arg(cheie("OLD"), minusLinie, stoc("OLD")) + adauga);
        }
        face(nume("Cantitate"),
             QStringLiteral("AFTER UPDATE OF %1 ON %2 WHEN %3 AND %4 <> %5")
                 .arg(QLatin1String(d.coloane), tabela, aceeasi, stoc("NEW"), stoc("OLD")),
             insereaza + QStringLiteral("VALUES (%1, 0, %2 - %3)").arg(cheie("NEW"), stoc("NEW"), stoc("OLD")) + adauga);
        if (d.numara)
            face(nume("Editie"),
                 QStringLiteral("AFTER UPDATE OF %1 ON %2 WHEN NOT (%3)").arg(QLatin1String(d.coloane), tabela, aceeasi),
                 insereaza + QStringLiteral("SELECT %1, -1, -%2 WHERE 1").arg(cheie("OLD"), stoc("OLD")) + scoateLinie("OLD") + u' ' +
                     insereazaLinie + QStringLiteral("SELECT %1, 1, %2, %3 WHERE 1").arg(cheie("NEW"), stoc("NEW"), prima("NEW")) +
                     adaugaLinie);
        else
            face(nume("Editie"),
                 QStringLiteral("AFTER UPDATE OF %1 ON %2 WHEN NOT (%3)").arg(QLatin1String(d.coloane), tabela, aceeasi),
                 insereaza + QStringLiteral("SELECT %1, %2, -%3 WHERE %4").arg(cheie("OLD"), minusLinie, stoc("OLD"), unde("OLD")) +
                     adauga + u' ' + insereaza +
                     QStringLiteral("SELECT %1, %2, %3 WHERE %4").arg(cheie("NEW"), linie, stoc("NEW"), unde("NEW")) + adauga);
    }
    // No write leaves an issue's stock below zero, nor one held below zero lower than it
    // stood: a stock row that goes below (or moves while below) notes its issue in
    // StocNegativ with the stock it had at its first move, and whether it now lacks
    // copies (Lipsa 1, else Null). Lipsa names a row of FaraStocNegativ, which never
    // holds one: a deferred relation, so a transaction may pass through a negative
    // stock (copies moved between two lines of an issue) and the engine refuses its
    // commit only while a row still lacks copies. The data layer refuses first, naming
    // the issues (foundation/BazaDate.h), and empties the table at every transaction's
    // end and start.
    const QString noteaza = QStringLiteral(
        "INSERT INTO StocNegativ (PublicatieID, Nr, Nr2, StocInainte) VALUES (NEW.PublicatieID, NEW.Nr, NEW.Nr2, %1) "
        "ON CONFLICT (PublicatieID, Nr, Nr2) DO NOTHING; UPDATE StocNegativ SET Lipsa = CASE WHEN NEW.Stoc < MIN(StocInainte, 0) "
        "THEN 1 END WHERE PublicatieID = NEW.PublicatieID AND Nr = NEW.Nr AND Nr2 = NEW.Nr2;");
    v.emplace_back(kPrefixDeclansator + QStringLiteral("StocNegativ_Adaugare"),
                   QStringLiteral("CREATE TRIGGER %1StocNegativ_Adaugare AFTER INSERT ON StocPublicatii WHEN NEW.Stoc < 0 BEGIN %2 END")
                       .arg(kPrefixDeclansator, noteaza.arg(QStringLiteral("0"))));
    v.emplace_back(kPrefixDeclansator + QStringLiteral("StocNegativ_Modificare"),
                   QStringLiteral("CREATE TRIGGER %1StocNegativ_Modificare AFTER UPDATE OF Stoc ON StocPublicatii WHEN NEW.Stoc < 0 OR "
                                  "OLD.Stoc < 0 BEGIN %2 END")
                       .arg(kPrefixDeclansator, noteaza.arg(QStringLiteral("OLD.Stoc"))));
    return v;
}

QString MesajStocNegativ(const QString &publicatie, const QVariant &nr, const QVariant &nr2, qint64 lipsa)
{
    QString numar = VarText(nr);
    if (!VarText(nr2).isEmpty()) numar += u'/' + VarText(nr2);
    const QString lipsesc = lipsa == 1 ? QStringLiteral("lipseste 1 exemplar") : QStringLiteral("lipsesc %1 exemplare").arg(lipsa);
    return QStringLiteral("Stocul publicatiei %1 nr. %2 ar ramane negativ: %3.").arg(publicatie, numar, lipsesc);
}

QStringList Lipsuri(BazaDate &bd, const std::map<Emisiune, qint64> &schimbari)
{
    QStringList l;
    for (const Lipsa &x : LipsuriCopii(bd, schimbari))
        l << MesajStocNegativ(x.Publicatie, std::get<1>(x.E).Valoare(), std::get<2>(x.E), x.Copii);
    return l;
}

std::vector<Lipsa> LipsuriCopii(BazaDate &bd, const std::map<Emisiune, qint64> &schimbari)
{
    std::vector<std::pair<Emisiune, qint64>> scad;
    for (const auto &[e, n] : schimbari)
        if (n < 0) scad.emplace_back(e, n);
    std::vector<Lipsa> l;
    ParcurgeChei(
        bd, scad.size(), 4, QStringLiteral("WITH K(I, P, N, N2) AS (VALUES "),
        QStringLiteral(") SELECT K.I, COALESCE(S.Stoc, 0), P.DenPublicatie FROM K LEFT JOIN StocPublicatii S ON S.PublicatieID = K.P "
                       "AND S.Nr = K.N AND S.Nr2 = K.N2 LEFT JOIN Publicatii P ON P.PublicatieID = K.P ORDER BY K.I"),
        [&](size_t i, QVariantList &p) {
            const Emisiune &e = scad[i].first;
            p << qint64(i) << std::get<0>(e) << std::get<1>(e).Valoare()
              << (std::get<2>(e).isNull() ? QStringLiteral("") : std::get<2>(e));
        },
        [&](const RandCitit &r) {
            const auto &[e, n] = scad[size_t(r.Long(0))];
            const qint64 stoc = r.Long(1), dupa = stoc + n;
            if (dupa < 0 && dupa < stoc) l.push_back({e, r.Text(2), std::min<qint64>(stoc, 0) - dupa});
        });
    return l;
}

const QString SqlTabelaStocNegativ = QStringLiteral(
    "CREATE TABLE StocNegativ (PublicatieID INTEGER NOT NULL, Nr INTEGER NOT NULL, Nr2 TEXT NOT NULL, StocInainte INTEGER NOT NULL, "
    "Lipsa INTEGER REFERENCES FaraStocNegativ (ID) DEFERRABLE INITIALLY DEFERRED, PRIMARY KEY (PublicatieID, Nr, Nr2))");
const QString SqlTabelaFaraStocNegativ = QStringLiteral("CREATE TABLE FaraStocNegativ (ID INTEGER PRIMARY KEY)");

namespace {

bool AuToateColoanele(BazaDate &bd)
{
    for (Sursa s : {Sursa::Receptii, Sursa::Livrari, Sursa::ReturPuncte, Sursa::ReturFurnizori})
        if (!AreColoanele(bd, s)) return false;
    return true;
}

} // namespace

bool AreDeclansatoarele(BazaDate &bd)
{
    return bd.AreDeclansatoarele(kPrefixDeclansator, SqlDeclansatoare());
}

namespace {

void Umple(BazaDate &bd, const Miscari &calculat, const std::function<void(int, int)> &progres)
{
    std::vector<std::pair<Emisiune, Cifre>> v;
    v.reserve(calculat.size());
    for (const auto &[e, c] : calculat)
        if (c.Intrari != 0 || c.Stoc != 0) v.emplace_back(e, c);
    bd.Execute(QStringLiteral("DELETE FROM StocPublicatii"));
    Scrie(bd, v);
    // The stock made from the rows is the file's as it is: an issue it holds below zero
    // is no write's doing.
    if (bd.TableExists(QStringLiteral("StocNegativ"))) bd.Execute(QStringLiteral("DELETE FROM StocNegativ"));
    if (progres) progres(5, 5);
}

} // namespace

int Reconstruieste(BazaDate &bd, const std::function<void(int, int)> &progres)
{
    Tranzactie t(bd);
    // Triggers dropped by hand (or of another build) are put back first, with the note
    // of issues below zero they write.
    if (!bd.TableExists(QStringLiteral("FaraStocNegativ"))) bd.Execute(SqlTabelaFaraStocNegativ);
    if (!bd.TableExists(QStringLiteral("StocNegativ"))) bd.Execute(SqlTabelaStocNegativ);
    if (AuToateColoanele(bd) && !AreDeclansatoarele(bd)) bd.PuneDeclansatoarele(kPrefixDeclansator, SqlDeclansatoare());
    const Miscari calculat = CalculeazaDinRanduri(bd, progres);
    const int n = Diferente(CitesteStocat(bd), calculat);
    Umple(bd, calculat, progres);
    t.Confirma();
    return n;
}

bool Pregateste(BazaDate &bd, bool refa, const std::function<void(int, int)> &progres)
{
    const bool tabela = !bd.TableExists(QStringLiteral("StocPublicatii"));
    // A table made by an earlier build lacks the first receipt line's key: it is added,
    // the stock list's index made again to hold it, and the table filled again.
    const bool coloana = !tabela && !bd.Columns(QStringLiteral("StocPublicatii")).contains(QStringLiteral("PrimaIntrare"), Qt::CaseInsensitive);
    // A file whose tables lack a column the triggers name gets none: its writes would
    // fail. The stock list reads such a file's stock as made at the start.
    // (The triggers in place, as at nearly every start, are one read of the schema.)
    const bool declansatoare = !AreDeclansatoarele(bd) && AuToateColoanele(bd);
    const bool negativ = !bd.TableExists(QStringLiteral("StocNegativ")), fara = !bd.TableExists(QStringLiteral("FaraStocNegativ"));
    if (!tabela && !coloana && !declansatoare && !refa && !negativ && !fara) return false;
    if (progres) progres(0, 5);
    Tranzactie t(bd);
    if (fara) bd.Execute(SqlTabelaFaraStocNegativ);
    if (negativ) bd.Execute(SqlTabelaStocNegativ);
    if (tabela) {
        bd.Execute(QStringLiteral("CREATE TABLE StocPublicatii (PublicatieID INTEGER NOT NULL, Nr INTEGER NOT NULL, "
                                  "Nr2 TEXT NOT NULL DEFAULT '', NrIntrari INTEGER NOT NULL DEFAULT 0, Stoc INTEGER NOT NULL DEFAULT 0, "
                                  "PrimaIntrare INTEGER, PRIMARY KEY (PublicatieID, Nr, Nr2))"));
    }
    if (coloana) {
        bd.Execute(QStringLiteral("ALTER TABLE StocPublicatii ADD COLUMN PrimaIntrare INTEGER"));
        bd.Execute(QStringLiteral("DROP INDEX IF EXISTS ix_StocPublicatii_Nenul"));
    }
    if (tabela || coloana)
        bd.Execute(QStringLiteral("CREATE INDEX ix_StocPublicatii_Nenul ON StocPublicatii (PublicatieID, Nr, Nr2, Stoc, PrimaIntrare) "
                                  "WHERE Stoc <> 0 AND NrIntrari > 0"));
    if (declansatoare) bd.PuneDeclansatoarele(kPrefixDeclansator, SqlDeclansatoare());
    Umple(bd, CalculeazaDinRanduri(bd, progres), progres);
    t.Confirma();
    return true;
}

QString SqlUmplere()
{
    QStringList parti;
    for (Sursa s : {Sursa::Receptii, Sursa::ReturPuncte, Sursa::Livrari, Sursa::ReturFurnizori}) {
        const Definitie d = Despre(s);
        parti << QStringLiteral("SELECT IFNULL(PublicatieID, 0) AS P, IFNULL(Nr, 0) AS N, IFNULL(Nr2, '') AS N2, %1 AS I, %2 AS S, "
                                "%3 AS K FROM %4 GROUP BY PublicatieID, Nr, Nr2")
                     .arg(IntrariGrup(d), StocGrup(d), PrimaGrup(d), QLatin1String(d.tabela));
    }
    return QStringLiteral("INSERT INTO StocPublicatii (PublicatieID, Nr, Nr2, NrIntrari, Stoc, PrimaIntrare) SELECT P, N, N2, SUM(I), SUM(S), "
                          "MIN(K) FROM (") +
           parti.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") GROUP BY P, N, N2 HAVING SUM(I) <> 0 OR SUM(S) <> 0");
}

} // namespace StocPublicatii
