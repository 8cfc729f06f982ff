#include "foundation/StocPublicatii.h"

namespace StocPublicatii {

namespace {

struct Definitie {
    const char *tabela;
    const char *intrari; // receipt lines the row counts
    const char *stoc;    // copies the row adds to the stock (negative: takes away)
};

Definitie Despre(Sursa s)
{
    switch (s) {
    case Sursa::Receptii:
        return {"DetaliiPublicatie", "COUNT(*)",
                "SUM(COALESCE(CantitateSuma, 0) - CASE WHEN Returnat <> 0 THEN COALESCE(CantitateReturSuma, 0) ELSE 0 END)"};
    case Sursa::Livrari: return {"PunctPublicatie", "0", "-SUM(COALESCE(Cantitate, 0))"};
    case Sursa::ReturPuncte: return {"ReturIesiri", "0", "SUM(COALESCE(CantitateRetur, 0))"};
    case Sursa::ReturFurnizori: return {"ReturIntrari", "0", "-SUM(COALESCE(CantitateRetur, 0))"};
    }
    return {"DetaliiPublicatie", "0", "0"};
}

bool AreColoanele(BazaDate &bd, Sursa s)
{
    const QString tabela = QLatin1String(Despre(s).tabela);
    if (!bd.TableExists(tabela)) return false;
    QStringList necesare{QStringLiteral("PublicatieID"), QStringLiteral("Nr"), QStringLiteral("Nr2")};
    switch (s) {
    case Sursa::Receptii:
        necesare << QStringLiteral("CantitateSuma") << QStringLiteral("Returnat") << QStringLiteral("CantitateReturSuma");
        break;
    case Sursa::Livrari: necesare << QStringLiteral("Cantitate"); break;
    case Sursa::ReturPuncte:
    case Sursa::ReturFurnizori: necesare << QStringLiteral("CantitateRetur"); break;
    }
    const QStringList are = bd.Columns(tabela);
    for (const QString &c : necesare)
        if (!are.contains(c, Qt::CaseInsensitive)) return false;
    return true;
}

constexpr int kEmisiuniPeInstructiune = 500;

void Adauga(Miscari &m, const Emisiune &e, qint64 intrari, qint64 stoc, int semn)
{
    Cifre &c = m[e];
    c.Intrari += semn * intrari;
    c.Stoc += semn * stoc;
}

// Every row of one table, grouped by the stored issue columns so that the issue
// index gives the groups in order.
void CitesteTot(BazaDate &bd, Sursa s, Miscari &m) { Citeste(bd, Randuri{s, QStringLiteral("1"), {}}, 1, m); }

void Scrie(BazaDate &bd, const std::vector<std::pair<Emisiune, Cifre>> &v, bool adauga)
{
    for (size_t i = 0; i < v.size(); i += kEmisiuniPeInstructiune) {
        const size_t n = std::min(v.size() - i, size_t(kEmisiuniPeInstructiune));
        QString sql = QStringLiteral("INSERT INTO StocPublicatii (PublicatieID, Nr, Nr2, NrIntrari, Stoc) VALUES ");
        QVariantList p;
        p.reserve(int(n) * 5);
        for (size_t j = 0; j < n; ++j) {
            const auto &[e, c] = v[i + j];
            sql += j == 0 ? QStringLiteral("(?,?,?,?,?)") : QStringLiteral(",(?,?,?,?,?)");
            p << std::get<0>(e) << std::get<1>(e) << (std::get<2>(e).isNull() ? QStringLiteral("") : std::get<2>(e)) << c.Intrari
              << c.Stoc;
        }
        if (adauga)
            sql += QStringLiteral(" ON CONFLICT (PublicatieID, Nr, Nr2) DO UPDATE SET NrIntrari = NrIntrari + excluded.NrIntrari, "
                                  "Stoc = Stoc + excluded.Stoc");
        bd.Execute(sql, p);
    }
}

} // namespace

std::vector<Randuri> DupaChei(Sursa tabela, const QString &coloana, const std::vector<qint64> &chei)
{
    std::vector<Randuri> v;
    PeLoturiDeChei(chei, [&](const QString &semne, QVariantList &valori) {
        v.push_back(Randuri{tabela, coloana + QStringLiteral(" IN (") + semne + u')', valori});
    });
    return v;
}

void Citeste(BazaDate &bd, const Randuri &r, int semn, Miscari &m)
{
    const Definitie d = Despre(r.Tabela);
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, Nr, Nr2, %1, %2 FROM %3 WHERE %4 GROUP BY PublicatieID, Nr, Nr2")
                                        .arg(QLatin1String(d.intrari), QLatin1String(d.stoc), QLatin1String(d.tabela), r.Conditie),
                                    r.Parametri);
    for (; !rs.Eof(); rs.MoveNext()) {
        QString nr2 = VarText(rs.Field(2));
        if (nr2.isNull()) nr2 = QStringLiteral("");
        Adauga(m, Emisiune{VarLong(rs.Field(0)), VarLong(rs.Field(1)), nr2}, VarLong(rs.Field(3)), VarLong(rs.Field(4)), semn);
    }
}

void Aplica(BazaDate &bd, const Miscari &m)
{
    std::vector<std::pair<Emisiune, Cifre>> v;
    for (const auto &[e, c] : m)
        if (c.Intrari != 0 || c.Stoc != 0) v.emplace_back(e, c);
    Scrie(bd, v, true);
}

PastrareStoc::PastrareStoc(BazaDate &bd, std::vector<Randuri> randuri) : m_bd(bd)
{
    for (const Randuri &r : randuri) Adauga(r);
}

void PastrareStoc::Adauga(const Randuri &r)
{
    Citeste(m_bd, r, -1, m_miscari);
    m_randuri.push_back(r);
}

void PastrareStoc::AdaugaChei(Sursa tabela, const QString &coloana, const std::vector<qint64> &chei)
{
    std::set<qint64> &vazute = m_chei[{int(tabela), coloana}];
    std::vector<qint64> noi;
    for (qint64 c : chei)
        if (vazute.insert(c).second) noi.push_back(c);
    for (const Randuri &r : DupaChei(tabela, coloana, noi)) Adauga(r);
}

void PastrareStoc::Aplica()
{
    for (const Randuri &r : m_randuri) Citeste(m_bd, r, 1, m_miscari);
    StocPublicatii::Aplica(m_bd, m_miscari);
    m_miscari.clear();
    m_randuri.clear();
    m_chei.clear();
}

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
    for (Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, Nr, Nr2, NrIntrari, Stoc FROM StocPublicatii"));
         !rs.Eof(); rs.MoveNext())
        Adauga(m, Emisiune{VarLong(rs.Field(0)), VarLong(rs.Field(1)), VarText(rs.Field(2))}, VarLong(rs.Field(3)),
               VarLong(rs.Field(4)), 1);
    return m;
}

int Diferente(const Miscari &stocat, const Miscari &calculat)
{
    int n = 0;
    auto zero = [](const Cifre &c) { return c.Intrari == 0 && c.Stoc == 0; };
    for (const auto &[e, c] : stocat) {
        const auto it = calculat.find(e);
        if (it == calculat.end() ? !zero(c) : !(it->second == c)) ++n;
    }
    for (const auto &[e, c] : calculat)
        if (!stocat.count(e) && !zero(c)) ++n;
    return n;
}

namespace {

void Umple(BazaDate &bd, const Miscari &calculat, const std::function<void(int, int)> &progres)
{
    std::vector<std::pair<Emisiune, Cifre>> v;
    v.reserve(calculat.size());
    for (const auto &[e, c] : calculat)
        if (c.Intrari != 0 || c.Stoc != 0) v.emplace_back(e, c);
    bd.Execute(QStringLiteral("DELETE FROM StocPublicatii"));
    Scrie(bd, v, false);
    if (progres) progres(5, 5);
}

} // namespace

int Reconstruieste(BazaDate &bd, const std::function<void(int, int)> &progres)
{
    Tranzactie t(bd);
    const Miscari calculat = CalculeazaDinRanduri(bd, progres);
    const int n = Diferente(CitesteStocat(bd), calculat);
    Umple(bd, calculat, progres);
    t.Confirma();
    return n;
}

bool CreeazaDacaLipseste(BazaDate &bd, const std::function<void(int, int)> &progres)
{
    if (bd.TableExists(QStringLiteral("StocPublicatii"))) return false;
    Tranzactie t(bd);
    bd.Execute(QStringLiteral("CREATE TABLE StocPublicatii (PublicatieID INTEGER NOT NULL, Nr INTEGER NOT NULL, "
                              "Nr2 TEXT NOT NULL DEFAULT '', NrIntrari INTEGER NOT NULL DEFAULT 0, Stoc INTEGER NOT NULL DEFAULT 0, "
                              "PRIMARY KEY (PublicatieID, Nr, Nr2))"));
    bd.Execute(QStringLiteral("CREATE INDEX ix_StocPublicatii_Nenul ON StocPublicatii (PublicatieID, Nr, Nr2, Stoc) "
                              "WHERE Stoc <> 0 AND NrIntrari > 0"));
    Umple(bd, CalculeazaDinRanduri(bd, progres), progres);
    t.Confirma();
    return true;
}

QString SqlUmplere()
{
    QStringList parti;
    for (Sursa s : {Sursa::Receptii, Sursa::ReturPuncte, Sursa::Livrari, Sursa::ReturFurnizori}) {
        const Definitie d = Despre(s);
        parti << QStringLiteral("SELECT IFNULL(PublicatieID, 0) AS P, IFNULL(Nr, 0) AS N, IFNULL(Nr2, '') AS N2, %1 AS I, %2 AS S "
                                "FROM %3 GROUP BY PublicatieID, Nr, Nr2")
                     .arg(QLatin1String(d.intrari), QLatin1String(d.stoc), QLatin1String(d.tabela));
    }
    return QStringLiteral("INSERT INTO StocPublicatii (PublicatieID, Nr, Nr2, NrIntrari, Stoc) SELECT P, N, N2, SUM(I), SUM(S) FROM (") +
           parti.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") GROUP BY P, N, N2 HAVING SUM(I) <> 0 OR SUM(S) <> 0");
}

} // namespace StocPublicatii
