#include "foundation/PretFacturat.h"

#include "foundation/CotaTVA.h"
#include "foundation/CuArhiva.h"

#include <map>

namespace PretFacturat {

QString TextFactura(const Factura &f)
{
    const QString fel = f.Retur ? QStringLiteral("factura de retur") : QStringLiteral("factura");
    // A document marked invoiced whose invoice row is missing still names its kind.
    if (f.Serie.trimmed().isEmpty() && f.Numar.trimmed().isEmpty()) return QStringLiteral("o ") + fel;
    QString t = fel + u' ';
    if (!f.Serie.trimmed().isEmpty()) t += f.Serie.trimmed() + u' ';
    return t + f.Numar.trimmed();
}

QString MotivFactura(const Factura &f) { return TextFactura(f) + QStringLiteral(" isi ia pretul din el."); }

const QString MotivLivrari = QStringLiteral("livrarile catre clienti ale acestui numar isi iau pretul din el.");

const QString MesajDeclansator = QStringLiteral(
    "Linia de receptie da pretul unei facturi salvate: pretul, cota TVA, numarul si data ei nu pot fi schimbate si nu "
    "poate fi stearsa, iar o linie noua nu poate schimba pretul facturat.");

const QString SqlIndexArhiva =
    QStringLiteral("CREATE INDEX IF NOT EXISTS ix_PunctPublicatieArhiva_Editie ON PunctPublicatieArhiva (PublicatieID, Nr, Nr2, Data)");

QString SqlLinieLivrareRetur(const QString &l)
{
    // RetPublic has no key of its own: its rowid is the order the links were added in.
    // CROSS JOIN keeps the links first: the line's few links, then each by its key,
    // rather than every delivery line of the point.
    return QStringLiteral("(SELECT PPL.rowid FROM RetPublic RPL CROSS JOIN PunctPublicatie PPL ON PPL.ID = RPL.ID AND PPL.PunctID = %1.PunctID "
                          "WHERE RPL.ReturID = %1.ReturID ORDER BY RPL.rowid DESC, PPL.rowid LIMIT 1)")
        .arg(l);
}

namespace {

// The receipt lines of the row `pp`'s issue, read by bare column names inside each part
// of the working lines with the archived ones (foundation/CuArhiva.h). A missing Nr2 is
// the empty text, as stored.
QString ConditieEditie(const QString &pp)
{
    return QStringLiteral("PublicatieID = %1.PublicatieID AND Nr = %1.Nr AND Nr2 = COALESCE(%1.Nr2, '')").arg(pp);
}

// Those of its date, with the columns `coloane`.
QString ReceptiiZilei(const QString &pp, const QString &coloane)
{
    return CuArhiva::Randuri(QStringLiteral("DetaliiPublicatie"), coloane,
                             ConditieEditie(pp) + QStringLiteral(" AND Data = %1.Data").arg(pp));
}

// Whether the issue has a receipt line at all.
QString AreReceptie(const QString &pp) { return CuArhiva::Exista(QStringLiteral("DetaliiPublicatie"), ConditieEditie(pp)); }

} // namespace

// Archived receipt lines are read as working ones (an issue moves whole, its keys kept),
// so a line is priced the same after the archiving as before it.
QString SqlReceptiaZilei(const QString &pp, const QString &coloana)
{
    const QString coloane = coloana == QLatin1String("IntrariID") ? coloana : QStringLiteral("IntrariID, ") + coloana;
    return QStringLiteral("(SELECT D.%1 FROM %2 D ORDER BY D.IntrariID LIMIT 1)").arg(coloana, ReceptiiZilei(pp, coloane));
}

QString SqlFelPret(const QString &pp)
{
    return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN 1 WHEN %2 THEN 2 END")
        .arg(SqlReceptiaZilei(pp, QStringLiteral("IntrariID")), AreReceptie(pp));
}

QString SqlTVALivrare(const QString &pp, const QString &faraPret)
{
    // SqlFelPret's rule with the day's receipt line read once, as SqlPretLivrare reads it.
    return QStringLiteral("COALESCE((SELECT %1 FROM %2 D ORDER BY D.IntrariID LIMIT 1), CASE WHEN %3 THEN %4 ELSE %5 END)")
        .arg(SqlCotaTVA(QStringLiteral("D.TVA")), ReceptiiZilei(pp, QStringLiteral("IntrariID, TVA")), AreReceptie(pp),
             SqlCotaTVA(pp + QStringLiteral(".TVA")), faraPret);
}

QString SqlPretLivrare(const QString &pp)
{
    // SqlFelPret's rule with the day's receipt line read once: that line's price when it
    // is there (a Null price 0); else, when the issue has a receipt line at all, the
    // line's own; else Null.
    return QStringLiteral("COALESCE((SELECT COALESCE(D.Pret, 0) FROM %1 D ORDER BY D.IntrariID LIMIT 1), "
                          "CASE WHEN %2 THEN COALESCE(%3.Pret, 0) END)")
        .arg(ReceptiiZilei(pp, QStringLiteral("IntrariID, Pret")), AreReceptie(pp), pp);
}

namespace {

// ---- The rule's SQL, written once for the triggers (OLD, NEW) and the question (rows
// bound as O and N). `PP` is the delivery line looked at.

// A document (ActeIesiri, ActeRetur) put on an invoice.
QString Facturat(const QString &a) { return QStringLiteral("(%1.Facturat <> 0 OR %1.FacturaID IS NOT NULL)").arg(a); }

// The price and rate a receipt or delivery line gives, as the price rule reads them
// (an empty price 0, the rate by foundation/CotaTVA.h).
QString SqlPretCitit(const QString &r)
{
    return QStringLiteral("(COALESCE(%1.Pret, 0), %2)").arg(r, SqlCotaTVA(r + QStringLiteral(".TVA")));
}

// Receipt line `x` of the issue of receipt line `r`.
QString EditieReceptie(const QString &r, const QString &x)
{
    return QStringLiteral("%2.PublicatieID = %1.PublicatieID AND %2.Nr = %1.Nr AND %2.Nr2 = %1.Nr2").arg(r, x);
}

// `r` is the first receipt line (by key) of its issue and date; also over the archived
// lines (as a saved invoice's reprint reads them).
QString PrimaAZilei(const QString &r)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM DetaliiPublicatie X WHERE %1 AND X.Data = %2.Data AND X.IntrariID < %2.IntrariID)")
        .arg(EditieReceptie(r, QStringLiteral("X")), r);
}
QString PrimaInArhiva(const QString &r)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM DetaliiPublicatieArhiva X WHERE %1 AND X.Data = %2.Data AND X.IntrariID < %2.IntrariID)")
        .arg(EditieReceptie(r, QStringLiteral("X")), r);
}
// `r` is the only receipt line of its issue.
QString Singura(const QString &r)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM DetaliiPublicatie X WHERE %1 AND X.IntrariID <> %2.IntrariID)")
        .arg(EditieReceptie(r, QStringLiteral("X")), r);
}

// The delivery lines PP of the issue of receipt line `r` as the price rule matches them,
// in two forms that each read the issue index: Nr2 equal, and an empty Nr2 read as ''.
std::vector<QString> EditieLivrare(const QString &r)
{
    return {QStringLiteral("PP.PublicatieID = %1.PublicatieID AND PP.Nr = %1.Nr AND PP.Nr2 = %1.Nr2").arg(r),
            QStringLiteral("%1.Nr2 = '' AND PP.PublicatieID = %1.PublicatieID AND PP.Nr = %1.Nr AND PP.Nr2 IS NULL").arg(r)};
}

// The working delivery line PP is invoiced: on an invoiced note, or the line a return
// line on an invoiced return document takes its price from.
QString Facturata()
{
    // CROSS JOIN keeps the links first: the line's few links, each return line by its key.
    return QStringLiteral("(EXISTS (SELECT 1 FROM ActeIesiri FA WHERE FA.ActID = PP.ActID AND %1) OR EXISTS (SELECT 1 FROM RetPublic FRP "
                          "CROSS JOIN ReturIesiri FR ON FR.ReturID = FRP.ReturID AND FR.PunctID = PP.PunctID CROSS JOIN ActeRetur FAR ON "
                          "FAR.ActID = FR.ActID AND %2 WHERE FRP.ID = PP.ID AND PP.rowid = %3))")
        .arg(Facturat(QStringLiteral("FA")), Facturat(QStringLiteral("FAR")), SqlLinieLivrareRetur(QStringLiteral("FR")));
}
// The archived delivery line PP is invoiced: its note (still a working row), or an
// archived return line of its issue and point linked to it on an invoiced return document.
QString FacturataArhiva()
{
    return QStringLiteral("(EXISTS (SELECT 1 FROM ActeIesiri FA WHERE FA.ActID = PP.ActID AND %1) OR EXISTS (SELECT 1 FROM "
                          "ReturIesiriArhiva FR JOIN ActeRetur FAR ON FAR.ActID = FR.ActID AND %2 WHERE FR.PublicatieID = PP.PublicatieID "
                          "AND FR.Nr = PP.Nr AND FR.PunctID = PP.PunctID AND EXISTS (SELECT 1 FROM RetPublicArhiva FRP WHERE "
                          "FRP.ReturID = FR.ReturID AND FRP.ID = PP.ID)))")
        .arg(Facturat(QStringLiteral("FA")), Facturat(QStringLiteral("FAR")));
}

// The receipt line `n`, come onto its issue and date as their first line, gives the
// delivery PP of that day the price and rate PP reads now: that of the day's present
// first line; else, while the issue has a receipt line, PP's own; else (no price now) any.
QString AcelasiPret(const QString &n)
{
    return QStringLiteral("COALESCE(%1 = (SELECT COALESCE(X.Pret, 0), %2 FROM DetaliiPublicatie X WHERE %3 AND X.Data = %4.Data ORDER BY "
                          "X.IntrariID LIMIT 1), CASE WHEN EXISTS (SELECT 1 FROM DetaliiPublicatie X WHERE %3) THEN %1 = %5 ELSE 1 END)")
        .arg(SqlPretCitit(n), SqlCotaTVA(QStringLiteral("X.TVA")), EditieReceptie(n, QStringLiteral("X")), n, SqlPretCitit(QStringLiteral("PP")));
}

// Receipt line `o`, deleted, leaves the day's deliveries it priced the same price and
// rate: the next line of its issue and date gives the same.
QString UrmatoareaLaFel(const QString &o)
{
    return QStringLiteral("COALESCE(%1 = (SELECT COALESCE(X.Pret, 0), %2 FROM DetaliiPublicatie X WHERE %3 AND X.Data = %4.Data AND "
                          "X.IntrariID <> %4.IntrariID ORDER BY X.IntrariID LIMIT 1), 0)")
        .arg(SqlPretCitit(o), SqlCotaTVA(QStringLiteral("X.TVA")), EditieReceptie(o, QStringLiteral("X")), o);
}

QString AltaPozitie(const QString &o, const QString &n)
{
    return QStringLiteral("(%1.IntrariID IS NOT %2.IntrariID OR %1.PublicatieID IS NOT %2.PublicatieID OR %1.Nr IS NOT %2.Nr OR "
                          "%1.Nr2 IS NOT %2.Nr2 OR %1.Data IS NOT %2.Data)")
        .arg(o, n);
}
QString AltaEditie(const QString &o, const QString &n)
{
    return QStringLiteral("(%1.PublicatieID IS NOT %2.PublicatieID OR %1.Nr IS NOT %2.Nr OR %1.Nr2 IS NOT %2.Nr2)").arg(o, n);
}
QString AltPret(const QString &o, const QString &n) { return SqlPretCitit(o) + QStringLiteral(" <> ") + SqlPretCitit(n); }

// One look-up of the rule: when it applies (`cand`, on the rows alone; empty: always),
// the delivery lines it looks at (`tabela` PP meeting `conditie`) and what must hold of
// the rows besides (`si`).
struct Verificare {
    QString cand;
    bool arhiva = false;
    QString conditie;
    QString si;
};

enum class Scriere { Adaugare, Stergere, Modificare };

std::vector<Verificare> Verificari(Scriere fel, const QString &o, const QString &n)
{
    std::vector<Verificare> v;
    const bool pleaca = fel != Scriere::Adaugare, vine = fel != Scriere::Stergere, ambele = fel == Scriere::Modificare;
    if (pleaca) {
        // The line leaves the deliveries of its date that it prices (or changes their
        // price); deleted, it may go when the day's next line gives them the same.
        for (const QString &e : EditieLivrare(o))
            v.push_back({ambele ? u'(' + AltaPozitie(o, n) + QStringLiteral(" OR ") + AltPret(o, n) + u')' : QString(), false,
                         e + QStringLiteral(" AND PP.Data = %1.Data AND ").arg(o) + Facturata(),
                         ambele ? PrimaAZilei(o) : PrimaAZilei(o) + QStringLiteral(" AND NOT ") + UrmatoareaLaFel(o)});
        // The only line leaves its issue: the deliveries from stock lose their price.
        for (const QString &e : EditieLivrare(o))
            v.push_back({ambele ? AltaEditie(o, n) : QString(), false, e + QStringLiteral(" AND ") + Facturata(), Singura(o)});
    }
    if (vine) {
        const QString cand = ambele ? AltaPozitie(o, n) : QString();
        // It comes as the first line of an issue and date whose invoiced deliveries read another price now.
        for (const QString &e : EditieLivrare(n))
            v.push_back({cand, false,
                         e + QStringLiteral(" AND PP.Data = %1.Data AND ").arg(n) + Facturata() + QStringLiteral(" AND NOT ") + AcelasiPret(n),
                         PrimaAZilei(n)});
        // Or of archived invoiced deliveries, whatever its price.
        for (const QString &e : EditieLivrare(n))
            v.push_back({cand, true, e + QStringLiteral(" AND PP.Data = %1.Data AND ").arg(n) + FacturataArhiva(),
                         PrimaAZilei(n) + QStringLiteral(" AND ") + PrimaInArhiva(n)});
    }
    return v;
}

// The invoices of the delivery lines L(R, Arhivat) (rowids of working lines, 0, or of
// archived ones, 1): their notes', then the return documents', the first by key.
QString FacturileLiniilor()
{
    return QStringLiteral(
               "SELECT F.Serie, F.Numar, 0 AS Retur, A.FacturaID AS Cheie FROM L JOIN PunctPublicatie PP ON L.Arhivat = 0 "
               "AND PP.rowid = L.R JOIN ActeIesiri A ON A.ActID = PP.ActID AND %1 LEFT JOIN FacturiIesiri F ON "
               "F.FacturaID = A.FacturaID "
               "UNION ALL SELECT F.Serie, F.Numar, 1, A.FacturaID FROM L CROSS JOIN PunctPublicatie PP ON L.Arhivat = 0 AND "
               "PP.rowid = L.R CROSS JOIN RetPublic RP ON RP.ID = PP.ID CROSS JOIN ReturIesiri R ON R.ReturID = RP.ReturID AND "
               "R.PunctID = PP.PunctID AND PP.rowid = %2 CROSS JOIN ActeRetur A ON A.ActID = R.ActID AND %1 LEFT JOIN "
               "FacturiIesiri F ON F.FacturaID = A.FacturaID "
               "UNION ALL SELECT F.Serie, F.Numar, 0, A.FacturaID FROM L JOIN PunctPublicatieArhiva PP ON L.Arhivat = 1 "
               "AND PP.rowid = L.R JOIN ActeIesiri A ON A.ActID = PP.ActID AND %1 LEFT JOIN FacturiIesiri F ON "
               "F.FacturaID = A.FacturaID "
               "UNION ALL SELECT F.Serie, F.Numar, 1, A.FacturaID FROM L JOIN PunctPublicatieArhiva PP ON L.Arhivat = 1 "
               "AND PP.rowid = L.R JOIN ReturIesiriArhiva R ON R.PublicatieID = PP.PublicatieID AND R.Nr = PP.Nr AND "
               "R.PunctID = PP.PunctID JOIN RetPublicArhiva RP ON RP.ReturID = R.ReturID AND RP.ID = PP.ID JOIN "
               "ActeRetur A ON A.ActID = R.ActID AND %1 LEFT JOIN FacturiIesiri F ON F.FacturaID = A.FacturaID "
               "ORDER BY Retur, Cheie LIMIT 1")
        .arg(Facturat(QStringLiteral("A")), SqlLinieLivrareRetur(QStringLiteral("R")));
}

QString Tabela(const Verificare &v) { return v.arhiva ? QStringLiteral("PunctPublicatieArhiva") : QStringLiteral("PunctPublicatie"); }

// The triggers' condition: any of the look-ups finds a line. What holds of the rows
// (a look-up of the receipt lines' index) is asked before the delivery lines are walked.
QString Cand(Scriere fel)
{
    QStringList parti;
    for (const Verificare &v : Verificari(fel, QStringLiteral("OLD"), QStringLiteral("NEW"))) {
        QString p = QStringLiteral("(");
        if (!v.cand.isEmpty()) p += v.cand + QStringLiteral(" AND ");
        p += QStringLiteral("%3 AND EXISTS (SELECT 1 FROM %1 PP WHERE %2))").arg(Tabela(v), v.conditie, v.si);
        parti << p;
    }
    return parti.join(QStringLiteral(" OR "));
}

const QString kPrefix = QStringLiteral("PretFacturat_");
const QString kColoaneLinie = QStringLiteral("IntrariID, PublicatieID, Nr, Nr2, Data, Pret, TVA");

QString Ridica() { return QStringLiteral("BEGIN SELECT RAISE(ABORT, '%1'); END").arg(MesajDeclansator); }

} // namespace

std::vector<std::pair<QString, QString>> SqlDeclansatoare()
{
    std::vector<std::pair<QString, QString>> v;
    auto face = [&](const char *fel, const QString &cand, Scriere s) {
        const QString n = kPrefix + QStringLiteral("DetaliiPublicatie_") + QLatin1String(fel);
        v.emplace_back(n, QStringLiteral("CREATE TRIGGER %1 %2 WHEN %3 %4").arg(n, cand, Cand(s), Ridica()));
    };
    face("Adaugare", QStringLiteral("BEFORE INSERT ON DetaliiPublicatie"), Scriere::Adaugare);
    face("Stergere", QStringLiteral("BEFORE DELETE ON DetaliiPublicatie"), Scriere::Stergere);
    face("Modificare", QStringLiteral("BEFORE UPDATE OF %1 ON DetaliiPublicatie").arg(kColoaneLinie), Scriere::Modificare);
    return v;
}

namespace {

// The columns the triggers name, per table (the archives' are those of their working tables).
const std::vector<std::pair<QString, QStringList>> &ColoaneCitite()
{
    static const std::vector<std::pair<QString, QStringList>> c{
        {QStringLiteral("DetaliiPublicatie"), kColoaneLinie.split(QStringLiteral(", "))},
        {QStringLiteral("PunctPublicatie"),
         {QStringLiteral("ID"), QStringLiteral("PublicatieID"), QStringLiteral("Nr"), QStringLiteral("Nr2"), QStringLiteral("Data"),
          QStringLiteral("PunctID"), QStringLiteral("ActID"), QStringLiteral("Pret"), QStringLiteral("TVA")}},
        {QStringLiteral("ActeIesiri"), {QStringLiteral("ActID"), QStringLiteral("Facturat"), QStringLiteral("FacturaID")}},
        {QStringLiteral("ActeRetur"), {QStringLiteral("ActID"), QStringLiteral("Facturat"), QStringLiteral("FacturaID")}},
        {QStringLiteral("ReturIesiri"), {QStringLiteral("ReturID"), QStringLiteral("PublicatieID"), QStringLiteral("Nr"),
                                         QStringLiteral("PunctID"), QStringLiteral("ActID")}},
        {QStringLiteral("RetPublic"), {QStringLiteral("ReturID"), QStringLiteral("ID")}},
    };
    return c;
}
// The archive tables the triggers read, of their working tables.
const QStringList kArhivate{QStringLiteral("DetaliiPublicatie"), QStringLiteral("PunctPublicatie"), QStringLiteral("ReturIesiri"),
                            QStringLiteral("RetPublic")};

bool AuColoanele(BazaDate &bd)
{
    for (const auto &[tabela, coloane] : ColoaneCitite()) {
        if (!bd.TableExists(tabela)) return false;
        const QStringList are = bd.Columns(tabela);
        for (const QString &c : coloane)
            if (!are.contains(c, Qt::CaseInsensitive)) return false;
    }
    return true;
}

bool ArhiveComplete(BazaDate &bd)
{
    for (const QString &t : kArhivate) {
        const QString arhiva = t + QStringLiteral("Arhiva");
        if (!bd.TableExists(arhiva)) return false;
        const QStringList are = bd.Columns(arhiva);
        for (const QString &c : bd.Columns(t))
            if (!are.contains(c, Qt::CaseInsensitive)) return false;
    }
    return !bd.Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'ix_PunctPublicatieArhiva_Editie'"))
                .isNull();
}

} // namespace

bool AreDeclansatoarele(BazaDate &bd)
{
    return bd.AreDeclansatoarele(kPrefix, SqlDeclansatoare());
}

bool Pregateste(BazaDate &bd)
{
    if (AreDeclansatoarele(bd) && ArhiveComplete(bd)) return false;
    // A file whose tables lack a column the triggers name gets none: every write of a
    // receipt line would fail.
    if (!AuColoanele(bd)) return false;
    Tranzactie t(bd);
    for (const QString &tabela : kArhivate) CuArhiva::PregatesteArhiva(bd, tabela);
    bd.Execute(SqlIndexArhiva);
    bd.PuneDeclansatoarele(kPrefix, SqlDeclansatoare());
    t.Confirma();
    return true;
}

std::optional<Linie> LinieStocata(BazaDate &bd, qint64 intrariId)
{
    std::optional<Linie> l;
    bd.Parcurge(QStringLiteral("SELECT ") + kColoaneLinie + QStringLiteral(" FROM DetaliiPublicatie WHERE IntrariID = ?"), {intrariId},
                [&](const RandCitit &r) {
                    if (l) return;
                    l = Linie{r.Long(0), r.Field(1), r.Field(2), r.Field(3), r.Field(4), r.Field(5), r.Field(6)};
                });
    return l;
}

std::optional<Factura> FacturaAtinsa(BazaDate &bd, const std::optional<Linie> &inainte, const std::optional<Linie> &dupa)
{
    if (!inainte && !dupa) return std::nullopt;
    const Scriere fel = !inainte ? Scriere::Adaugare : !dupa ? Scriere::Stergere : Scriere::Modificare;
    // The look-ups of the triggers over the rows bound as O and N, each giving the
    // delivery lines it finds (working or archived).
    static const std::map<Scriere, QString> texte = [] {
        std::map<Scriere, QString> m;
        for (Scriere s : {Scriere::Adaugare, Scriere::Stergere, Scriere::Modificare}) {
            QStringList parti;
            for (const Verificare &v : Verificari(s, QStringLiteral("O"), QStringLiteral("N")))
                parti << QStringLiteral("SELECT PP.rowid AS R, %1 AS Arhivat FROM O CROSS JOIN N CROSS JOIN %2 PP WHERE %3%4 AND %5")
                             .arg(v.arhiva ? 1 : 0)
                             .arg(Tabela(v), v.cand.isEmpty() ? QString() : v.cand + QStringLiteral(" AND "), v.conditie, v.si);
            const QString cap = QStringLiteral("(IntrariID, PublicatieID, Nr, Nr2, Data, Pret, TVA) AS (VALUES (?,?,?,?,?,?,?))");
            m[s] = QStringLiteral("WITH O%1, N%1, L(R, Arhivat) AS (%2) ").arg(cap, parti.join(QStringLiteral(" UNION ALL "))) +
                   FacturileLiniilor();
        }
        return m;
    }();
    QVariantList legate;
    for (const std::optional<Linie> &l : {inainte, dupa}) {
        if (!l) {
            for (int i = 0; i < 7; ++i) legate << QVariant();
            continue;
        }
        legate << l->IntrariID << ValoareDeLegat(l->PublicatieID) << ValoareDeLegat(l->Nr) << ValoareDeLegat(l->Nr2)
               << ValoareDeLegat(l->Data) << ValoareDeLegat(l->Pret) << ValoareDeLegat(l->TVA);
    }
    std::optional<Factura> f;
    bd.Parcurge(texte.at(fel), legate, [&](const RandCitit &r) {
        if (!f) f = Factura{r.Text(0), r.Text(1), r.Long(2) != 0};
    });
    return f;
}

PreturiCitite PreturiFacturate(BazaDate &bd, const QString &conditie, const QVariantList &legate)
{
    PreturiCitite p;
    bd.Parcurge(QStringLiteral("SELECT PP.rowid, %1, %2 FROM PunctPublicatie PP WHERE (%3) AND %4")
                    .arg(SqlPretLivrare(QStringLiteral("PP")), SqlTVALivrare(QStringLiteral("PP")), conditie, Facturata()),
                legate, [&](const RandCitit &r) { p[r.Long(0)] = PretCitit{!r.IsNull(1), r.Double(1), r.Long(2)}; });
    return p;
}

std::optional<Factura> FacturaSchimbata(BazaDate &bd, const PreturiCitite &inainte)
{
    std::vector<qint64> randuri;
    for (const auto &[rand, pret] : inainte)
        if (pret.Are) randuri.push_back(rand);
    std::vector<qint64> schimbate;
    PeLoturiDeChei(randuri, [&](const QString &semne, QVariantList &chei) {
        bd.Parcurge(QStringLiteral("SELECT PP.rowid, %1, %2 FROM PunctPublicatie PP WHERE PP.rowid IN (%3)")
                        .arg(SqlPretLivrare(QStringLiteral("PP")), SqlTVALivrare(QStringLiteral("PP")), semne),
                    chei, [&](const RandCitit &r) {
                        const PretCitit &a = inainte.at(r.Long(0));
                        if (r.IsNull(1) || r.Double(1) != a.Pret || r.Long(2) != a.Tva) schimbate.push_back(r.Long(0));
                    });
    });
    // A line gone meanwhile (deleted) is no concern of these writers.
    std::optional<Factura> f;
    PeLoturiDeChei(schimbate, [&](const QString &semne, QVariantList &chei) {
        if (f) return;
        bd.Parcurge(QStringLiteral("WITH L(R, Arhivat) AS (SELECT rowid, 0 FROM PunctPublicatie WHERE rowid IN (%1)) ").arg(semne) +
                        FacturileLiniilor(),
                    chei, [&](const RandCitit &r) {
                        if (!f) f = Factura{r.Text(0), r.Text(1), r.Long(2) != 0};
                    });
    });
    return f;
}

QString MotivNereevaluare(BazaDate &bd, qint64 intrariId, const QString &inceput, const Currency &pret, std::optional<qint32> tva)
{
    if (intrariId == 0) return {};
    const std::optional<Linie> l = LinieStocata(bd, intrariId);
    if (!l) return {};
    Linie noua = *l;
    noua.Pret = QVariant::fromValue(pret);
    if (tva) noua.TVA = *tva;
    const std::optional<Factura> f = FacturaAtinsa(bd, l, noua);
    if (!f) return {};
    return inceput + MotivFactura(*f);
}

int Repretuieste(BazaDate &bd, const Linie &stocata, const Currency &pret, qint32 tva)
{
    static const QString sql = [] {
        const std::vector<QString> e = EditieLivrare(QStringLiteral("O"));
        return QStringLiteral(
                   "WITH O(IntrariID, PublicatieID, Nr, Nr2, Data, Pret, TVA) AS (VALUES (?,?,?,?,?,?,?)) "
                   "UPDATE PunctPublicatie AS PP SET Pret = ?, TVA = ? FROM O WHERE ((%1) OR (%2)) AND PP.Data = O.Data AND %3 = %4 "
                   "AND NOT %5 AND NOT EXISTS (SELECT 1 FROM DetaliiPublicatie X WHERE %6 AND X.Data = O.Data AND "
                   "X.IntrariID <> O.IntrariID AND %7 = %4)")
            .arg(e[0], e[1], SqlPretCitit(QStringLiteral("PP")), SqlPretCitit(QStringLiteral("O")), Facturata(),
                 EditieReceptie(QStringLiteral("O"), QStringLiteral("X")), SqlPretCitit(QStringLiteral("X")));
    }();
    Tranzactie t(bd);
    const QVariant pretLegat = ValoareDeLegat(QVariant::fromValue(pret));
    bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = ?, TVA = ? WHERE IntrariID = ?"), {pretLegat, tva, stocata.IntrariID});
    const int purtate = bd.Execute(sql, {stocata.IntrariID, ValoareDeLegat(stocata.PublicatieID), ValoareDeLegat(stocata.Nr),
                                         ValoareDeLegat(stocata.Nr2), ValoareDeLegat(stocata.Data), ValoareDeLegat(stocata.Pret),
                                         ValoareDeLegat(stocata.TVA), pretLegat, tva});
    t.Confirma();
    return purtate;
}

bool PretuiesteLivrari(BazaDate &bd, qint64 intrariId)
{
    // The line's issue delivered on its date with no other line of that date, or
    // delivered at all with no other line of the issue; deliveries matched as the price
    // rule matches them.
    static const QString sql = [] {
        const std::vector<QString> e = EditieLivrare(QStringLiteral("D"));
        const QString livrata = QStringLiteral("(EXISTS (SELECT 1 FROM PunctPublicatie PP WHERE %1%3) OR EXISTS (SELECT 1 FROM "
                                               "PunctPublicatie PP WHERE %2%3))");
        return QStringLiteral("SELECT 1 FROM DetaliiPublicatie D WHERE D.IntrariID = ? AND ((NOT EXISTS (SELECT 1 FROM DetaliiPublicatie "
                              "X WHERE %1 AND X.Data = D.Data AND X.IntrariID <> D.IntrariID) AND %2) OR (%3 AND %4))")
            .arg(EditieReceptie(QStringLiteral("D"), QStringLiteral("X")), livrata.arg(e[0], e[1], QStringLiteral(" AND PP.Data = D.Data")),
                 Singura(QStringLiteral("D")), livrata.arg(e[0], e[1], QString()));
    }();
    return !bd.Scalar(sql, {intrariId}).isNull();
}

} // namespace PretFacturat
