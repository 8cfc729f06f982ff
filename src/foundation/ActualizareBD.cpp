#include "foundation/ActualizareBD.h"

#include "foundation/CuArhiva.h"

#include "foundation/BazaDate.h"
#include "foundation/Chei.h"
#include "foundation/PretFacturat.h"
#include "foundation/StocPublicatii.h"
#include "platform/Dialoguri.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <set>

namespace ActualizareBD {

namespace {

// The parts of a CREATE TABLE body: column definitions and table constraints,
// split at top-level commas.
struct Definitie {
    QString inceput; // "CREATE TABLE name ("
    QStringList parti;
    QString sfarsit; // ")" and anything after it
};

Definitie Descompune(const QString &sql)
{
    Definitie d;
    const int open = sql.indexOf(u'(');
    int depth = 0, close = -1;
    for (int i = open; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar end = c == u'[' ? QChar(u']') : c;
            for (++i; i < sql.size() && sql[i] != end; ++i) {}
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            while (i < sql.size() && sql[i] != u'\n') ++i;
            continue;
        }
        if (c == u'(') ++depth;
        else if (c == u')' && --depth == 0) { close = i; break; }
    }
    d.inceput = sql.left(open + 1);
    d.sfarsit = sql.mid(close);
    const QString body = sql.mid(open + 1, close - open - 1);
    QString cur;
    depth = 0;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar end = c == u'[' ? QChar(u']') : c;
            cur += c;
            for (++i; i < body.size(); ++i) { cur += body[i]; if (body[i] == end) break; }
            continue;
        }
        if (c == u'-' && i + 1 < body.size() && body[i + 1] == u'-') {
            while (i < body.size() && body[i] != u'\n') ++i;
            cur += u'\n';
            continue;
        }
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (c == u',' && depth == 0) { d.parti << cur.trimmed(); cur.clear(); continue; }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) d.parti << cur.trimmed();
    return d;
}

QString PrimulNume(const QString &parte)
{
    static const QRegularExpression re(QStringLiteral(R"re(^\s*(?:"([^"]+)"|\[([^\]]+)\]|`([^`]+)`|([A-Za-z_][A-Za-z0-9_]*)))re"));
    const auto m = re.match(parte);
    if (!m.hasMatch()) return {};
    for (int i = 1; i <= 4; ++i) if (!m.captured(i).isEmpty()) return m.captured(i);
    return {};
}

bool EsteConstrangere(const QString &parte)
{
    static const QRegularExpression re(QStringLiteral(R"re(^\s*(CONSTRAINT|PRIMARY|UNIQUE|CHECK|FOREIGN)\b)re"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(parte).hasMatch();
}

// The relation's refusal when rows of `tabela` (the many side) break it, found by a
// read before anything is rebuilt: a start on such a file copies no table only to undo
// the copy. `rand` names the first such row.
[[noreturn]] void RanduriFaraLegatura(const QString &tabela, const QString &rand)
{
    throw DbEroare(3201, QStringLiteral("Exista inregistrari in ") + tabela +
                             QStringLiteral(" care nu au inregistrarea corespunzatoare in tabela legata") +
                             (rand.isEmpty() ? QString() : QStringLiteral(" (") + rand + u')') + u'.');
}

// Rebuilds a table from a changed definition, keeping its rows and indexes.
// `verificaFk`: the rebuilt table must satisfy its foreign keys, else nothing changes.
void Reconstruieste(BazaDate &bd, const QString &tabela, const Definitie &d, bool verificaFk)
{
    const QString nou = tabela + QStringLiteral("_zarn_nou");
    QString create = d.inceput;
    {
        static const QRegularExpression re(QStringLiteral(R"re(^\s*CREATE\s+TABLE\s+(?:"[^"]+"|\S+)\s*\()re"),
                                           QRegularExpression::CaseInsensitiveOption);
        create.replace(re, QStringLiteral("CREATE TABLE ") + IdentificatorSql(nou) + QStringLiteral(" ("));
    }
    create += QStringLiteral("\n  ") + d.parti.join(QStringLiteral(",\n  ")) + u'\n' + d.sfarsit;

    QStringList indecsi;
    {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE AND sql IS NOT NULL"), {tabela});
        while (!rs.Eof()) { indecsi << rs.Text(QStringLiteral("sql")); rs.MoveNext(); }
    }
    const QStringList vechi = bd.Columns(tabela);
    QStringList coloane;
    for (const QString &c : vechi) coloane << IdentificatorSql(c);

    // Foreign keys must be off while a table is swapped (and cannot change inside a transaction).
    if (bd.TransactionDepth() != 0) throw DbEroare(-1, QStringLiteral("Structura nu se poate schimba in timpul unei tranzactii."));
    bd.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        Tranzactie t(bd);
        bd.Execute(create);
        bd.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(IdentificatorSql(nou), coloane.join(u','), IdentificatorSql(tabela)));
        bd.Execute(QStringLiteral("DROP TABLE %1").arg(IdentificatorSql(tabela)));
        bd.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(IdentificatorSql(nou), IdentificatorSql(tabela)));
        for (const QString &ix : indecsi) bd.Execute(ix);
        if (verificaFk) {
            Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM pragma_foreign_key_check(?)"), {tabela});
            if (!rs.Eof()) RanduriFaraLegatura(tabela, {});
        }
        t.Confirma();
    } catch (...) {
        bd.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
    bd.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

QString SqlTabela(BazaDate &bd, const QString &tabela)
{
    return VarText(bd.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {tabela}));
}

QString NumeReal(BazaDate &bd, const QString &tabela)
{
    return VarText(bd.Scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {tabela}));
}

} // namespace

QString TipSql(TipCamp tip, int marime)
{
    if (tip == TipCamp::Text && marime > 0) return QStringLiteral("TEXT(%1)").arg(marime);
    switch (tip) {
    case TipCamp::Long:
    case TipCamp::Integer:
    case TipCamp::Byte: return QStringLiteral("INTEGER");
    case TipCamp::Date: return QStringLiteral("DATE");
    case TipCamp::Currency: return QStringLiteral("CURRENCY");
    case TipCamp::Text: return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

bool TabelaExista(BazaDate &bd, const QString &tabela) { return bd.TableExists(tabela); }

bool CampExista(BazaDate &bd, const QString &tabela, const QString &camp)
{
    for (const QString &c : bd.Columns(tabela))
        if (c.compare(camp, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool RelatieExista(BazaDate &bd, const QString &relatie)
{
    // A relation is a named foreign-key constraint in some table's definition.
    const QRegularExpression re(QStringLiteral(R"re(\bCONSTRAINT\s+["\[`]?%1["\]`]?\s)re").arg(QRegularExpression::escape(relatie)),
                                QRegularExpression::CaseInsensitiveOption);
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND sql IS NOT NULL"));
    while (!rs.Eof()) {
        if (re.match(rs.Text(QStringLiteral("sql"))).hasMatch()) return true;
        rs.MoveNext();
    }
    return false;
}

void CreeazaTabela(BazaDate &bd, const QString &tabela, const QString &camp, TipCamp tip, int marime, bool)
{
    // The first field is the table's key, so a relation can stand on it.
    bd.Execute(QStringLiteral("CREATE TABLE %1 (%2 %3 PRIMARY KEY)").arg(IdentificatorSql(tabela), IdentificatorSql(camp), TipSql(tip, marime)));
}

void AdaugaCamp(BazaDate &bd, const QString &tabela, const QString &camp, TipCamp tip, int marime, bool,
                const QString &pozitie)
{
    if (pozitie.isEmpty() || !CampExista(bd, tabela, pozitie)) {
        bd.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(IdentificatorSql(tabela), IdentificatorSql(camp), TipSql(tip, marime)));
        return;
    }
    Definitie d = Descompune(SqlTabela(bd, tabela));
    for (int i = 0; i < d.parti.size(); ++i) {
        if (!EsteConstrangere(d.parti[i]) && PrimulNume(d.parti[i]).compare(pozitie, Qt::CaseInsensitive) == 0) {
            d.parti.insert(i, IdentificatorSql(camp) + u' ' + TipSql(tip, marime));
            break;
        }
    }
    Reconstruieste(bd, NumeReal(bd, tabela), d, false);
}

void CreeazaRelatie(BazaDate &bd, const QString &relatie, const QString &tabela, const QString &camp,
                    const QString &tabelaStraina, const QString &campStrain)
{
    // A value of the many side that names no row of the one side keeps the relation
    // from being made: looked for first, by a read, so that nothing is written for it.
    {
        const QString cs = IdentificatorSql(campStrain);
        Recordset orfan = bd.OpenRecordset(
            QStringLiteral("SELECT S.rowid AS Rand, S.%1 AS Valoare FROM %2 S WHERE S.%1 IS NOT NULL AND NOT EXISTS "
                           "(SELECT 1 FROM %3 U WHERE U.%4 = S.%1) LIMIT 1")
                .arg(cs, IdentificatorSql(tabelaStraina), IdentificatorSql(tabela), IdentificatorSql(camp)));
        if (!orfan.Eof())
            RanduriFaraLegatura(tabelaStraina, QStringLiteral("randul %1: %2 = %3, care nu exista in %4")
                                                   .arg(orfan.Text(QStringLiteral("Rand")), campStrain,
                                                        orfan.Text(QStringLiteral("Valoare")), tabela));
    }
    // The one side must be unique for the relation to be enforced.
    bool unic = false;
    {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT name, pk FROM pragma_table_info(?)"), {tabela});
        int pk = 0;
        bool campPk = false;
        while (!rs.Eof()) {
            if (rs.Long(QStringLiteral("pk")) > 0) {
                ++pk;
                if (rs.Text(QStringLiteral("name")).compare(camp, Qt::CaseInsensitive) == 0) campPk = true;
            }
            rs.MoveNext();
        }
        unic = campPk && pk == 1;
    }
    if (!unic) {
        bd.Execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(IdentificatorSql(QStringLiteral("ux_") + tabela + u'_' + camp), IdentificatorSql(tabela), IdentificatorSql(camp)));
    }
    Definitie d = Descompune(SqlTabela(bd, tabelaStraina));
    // Checked at the commit, as in the shipped schema: a save may mark its notes with
    // the new invoice's key before it writes the invoice row, in one transaction.
    d.parti << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) ON UPDATE CASCADE ON DELETE CASCADE "
                              "DEFERRABLE INITIALLY DEFERRED")
                   .arg(IdentificatorSql(relatie), IdentificatorSql(campStrain), IdentificatorSql(tabela), IdentificatorSql(camp));
    Reconstruieste(bd, NumeReal(bd, tabelaStraina), d, true);
}

bool AmanaRelatia(BazaDate &bd, const QString &relatie, const QString &tabelaStraina)
{
    const QRegularExpression re(QStringLiteral(R"re(^CONSTRAINT\s+["\[`]?%1["\]`]?\s)re").arg(QRegularExpression::escape(relatie)),
                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression amanata(QStringLiteral(R"re(\bDEFERRABLE\s+INITIALLY\s+DEFERRED\b)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    Definitie d = Descompune(SqlTabela(bd, tabelaStraina));
    for (QString &parte : d.parti) {
        if (!re.match(parte).hasMatch()) continue;
        if (amanata.match(parte).hasMatch()) return false;
        // Rows that break it already (written while the engine did not check) keep it
        // from being made again: found by the engine's own check, a read.
        {
            Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM pragma_foreign_key_check(?) LIMIT 1"),
                                            {NumeReal(bd, tabelaStraina)});
            if (!rs.Eof()) RanduriFaraLegatura(tabelaStraina, QStringLiteral("randul ") + VarText(rs.Field(1)));
        }
        parte += QStringLiteral(" DEFERRABLE INITIALLY DEFERRED");
        Reconstruieste(bd, NumeReal(bd, tabelaStraina), d, true);
        return true;
    }
    return false;
}

} // namespace ActualizareBD

namespace {

using namespace ActualizareBD;

QString TextEroare(const DbEroare &e) { return e.TextCuSursa(u""); }

struct Pas {
    enum { Tabela, Camp, Relatie } fel;
    QString tabela, camp;
    TipCamp tip = TipCamp::Long;
    int marime = 0;
    QString pozitie;
    // relation only
    QString tabelaStraina, campStrain;
};

std::vector<Pas> Pasi()
{
    using T = TipCamp;
    const QString FI = QStringLiteral("FacturiIesiri"), AI = QStringLiteral("ActeIesiri"), S = QStringLiteral("Soferi"),
                  PL = QStringLiteral("PuncteLucru"), PL2 = QStringLiteral("PuncteLucru2");
    auto tab = [](QString t, QString c, T tip) { return Pas{Pas::Tabela, t, c, tip, 0, {}, {}, {}}; };
    auto camp = [](QString t, QString c, T tip, int m = 0, QString poz = {}) { return Pas{Pas::Camp, t, c, tip, m, poz, {}, {}}; };
    return {
        tab(FI, QStringLiteral("FacturaID"), T::Long),
        camp(FI, QStringLiteral("Serie"), T::Text, 8),
        camp(FI, QStringLiteral("Numar"), T::Text, 10),
        camp(FI, QStringLiteral("PunctID"), T::Integer),
        camp(FI, QStringLiteral("TipActID"), T::Byte),
        camp(FI, QStringLiteral("Data"), T::Date),
        camp(FI, QStringLiteral("IntocmitorID"), T::Byte),
        camp(FI, QStringLiteral("Valoare"), T::Currency),
        camp(FI, QStringLiteral("ValTVA"), T::Currency),
        camp(FI, QStringLiteral("ValTotala"), T::Currency),
        camp(FI, QStringLiteral("SoferID"), T::Byte),
        camp(S, QStringLiteral("DataStart"), T::Date),
        camp(S, QStringLiteral("DataStop"), T::Date),
        camp(AI, QStringLiteral("FacturaID"), T::Long),
        Pas{Pas::Relatie, FI, QStringLiteral("FacturaID"), T::Long, 0, {}, AI, QStringLiteral("FacturaID")},
        camp(PL, QStringLiteral("Localitate"), T::Text, 30, QStringLiteral("Sold")),
        tab(PL2, QStringLiteral("ID"), T::Integer),
        camp(PL2, QStringLiteral("PunctID"), T::Integer),
        camp(PL2, QStringLiteral("J"), T::Text, 25),
        camp(PL2, QStringLiteral("Codfiscal"), T::Text, 15),
        camp(PL2, QStringLiteral("Judet"), T::Text, 50),
        camp(PL2, QStringLiteral("Localitate"), T::Text, 30),
        camp(PL2, QStringLiteral("Adresa"), T::Text, 50),
        camp(PL2, QStringLiteral("DataStart"), T::Date),
        camp(PL2, QStringLiteral("DataStop"), T::Date),
    };
}

// Indexes later builds added for speed (made by every start that finds one missing).
struct Index {
    const char *nume, *tabela;
    QStringList coloane;
};
const std::vector<Index> &IndecsiAmanabili()
{
    static const std::vector<Index> indecsi{
        {"ix_PunctPublicatie_Stoc", "PunctPublicatie", {"PublicatieID", "Nr", "Nr2", "Cantitate"}},
        {"ix_ReturIesiri_Stoc", "ReturIesiri", {"PublicatieID", "Nr", "Nr2", "CantitateRetur"}},
        // What of an issue went back, archived rows counted (returns/CopiiRetur.h).
        {"ix_ReturIesiriArhiva_Editie", "ReturIesiriArhiva", {"PublicatieID", "Nr", "Nr2"}},
        {"ix_DetaliiPublicatieArhiva_Editie", "DetaliiPublicatieArhiva", {"PublicatieID", "Nr", "Nr2"}},
        {"ix_ReturIntrariArhiva_Editie", "ReturIntrariArhiva", {"PublicatieID", "Nr", "Nr2"}},
        // A saved invoice's archived lines (documents/FacturaSalvata.h, returns/FacturaRetur.h).
        {"ix_PunctPublicatieArhiva_ActID", "PunctPublicatieArhiva", {"ActID"}},
        {"ix_PunctPublicatieArhiva_ID", "PunctPublicatieArhiva", {"ID", "PunctID"}},
        {"ix_ReturIesiriArhiva_ActID", "ReturIesiriArhiva", {"ActID"}},
        {"ix_RetPublicArhiva_ReturID", "RetPublicArhiva", {"ReturID"}},
        // The archived lines the statements, notes and lists read beside the working ones.
        {"ix_PunctPublicatieArhiva_PunctID_Data", "PunctPublicatieArhiva", {"PunctID", "Data"}},
        {"ix_DetaliiPublicatieArhiva_FurnizorID_Data", "DetaliiPublicatieArhiva", {"FurnizorID", "Data"}},
        {"ix_DetaliiPublicatieArhiva_FurnizorID_DataRetur", "DetaliiPublicatieArhiva", {"FurnizorID", "DataRetur"}},
        {"ix_DetaliiPublicatieArhiva_NIRID", "DetaliiPublicatieArhiva", {"NIRID"}},
        {"ix_ReturIesiriArhiva_PunctID_DataCerere", "ReturIesiriArhiva", {"PunctID", "DataCerere"}},
        {"ix_ReturIntrariArhiva_FurnizorID_DataCerere", "ReturIntrariArhiva", {"FurnizorID", "DataCerere"}},
    };
    return indecsi;
}

const QString &SqlArhivaReturIntrari()
{
    static const QString sql = QStringLiteral("CREATE TABLE ReturIntrariArhiva (PublicatieID INTEGER, Nr INTEGER, Nr2 TEXT, FurnizorID INTEGER, "
                                              "DataCerere DATE, CantitateRetur INTEGER, Comision REAL)");
    return sql;
}

} // namespace

bool ActualizeazaStructuraBD(BazaDate &bd, qint32 versiuneSchema, bool *complet)
{
    using T = TipCamp;
    const std::vector<Pas> pasi = Pasi();

    for (const Pas &p : pasi) {
        // The relation may be passed over: made with the indexes below.
        if (p.fel == Pas::Relatie) continue;
        bool exista = false;
        try {
            switch (p.fel) {
            case Pas::Tabela: exista = TabelaExista(bd, p.tabela); break;
            case Pas::Camp: exista = CampExista(bd, p.tabela, p.camp); break;
            case Pas::Relatie: break;
            }
        } catch (const DbEroare &e) {
            MsgBox(TextEroare(e), Mesaj::OK);
            exista = false;
        }
        if (exista) continue;
        try {
            switch (p.fel) {
            case Pas::Tabela: CreeazaTabela(bd, p.tabela, p.camp, p.tip, p.marime, true); break;
            case Pas::Camp: AdaugaCamp(bd, p.tabela, p.camp, p.tip, p.marime, p.tip == T::Text, p.pozitie); break;
            case Pas::Relatie: break;
            }
        } catch (const DbEroare &e) {
            MsgBox(e.Text(), Mesaj::Critical);
            return false;
        }
    }

    // The table of last keys, marked from the keys the tables hold now, so that a key
    // freed before the upgrade is not given again either.
    try {
        Chei::CreeazaUltimeleChei(bd);
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::Critical);
        return false;
    }

    // Named when they cannot be made, and tried again by every start while they are missing.
    AsiguraPasiiAmanabili(bd);

    // The stored stock of every issue and the triggers that keep it: made from the rows
    // (seconds on a large file) when the file lacks either, or when it was last opened
    // by another build (one that kept the stock its own way).
    bool altaVersiune = false;
    try {
        altaVersiune = versiuneSchema != 0 && VersiuneVerificata(bd) != versiuneSchema;
    } catch (const DbEroare &) {
        altaVersiune = versiuneSchema != 0;
    }
    const bool stoc = PregatesteStoculPublicatiilor(bd, altaVersiune);
    if (complet) *complet = stoc;
    return true;
}

bool AsiguraPasiiAmanabili(BazaDate &bd)
{
    bool tot = true;
    const QString relatie = QStringLiteral("FacturiIesiriActeIesiri");
    for (const Pas &p : Pasi()) {
        if (p.fel != Pas::Relatie) continue;
        try {
            if (RelatieExista(bd, relatie)) {
                // A relation made by an earlier build, checked at each statement: made
                // deferred like the shipped schema's, or an invoice save would fail here.
                try {
                    AmanaRelatia(bd, relatie, p.tabelaStraina);
                } catch (const DbEroare &e) {
                    MsgBox(QStringLiteral("Relatia ") + relatie + QStringLiteral(" nu a putut fi amanata la confirmare. ") + u'\n' +
                               TextEroare(e),
                           Mesaj::OK);
                    tot = false;
                }
                continue;
            }
            // Only where both of its columns are (an upgrade that could not add them ended the program).
            if (!CampExista(bd, p.tabela, p.camp) || !CampExista(bd, p.tabelaStraina, p.campStrain)) continue;
            CreeazaRelatie(bd, relatie, p.tabela, p.camp, p.tabelaStraina, p.campStrain);
        } catch (const DbEroare &e) {
            MsgBox(QStringLiteral("Relatia ") + relatie + QStringLiteral(" nu a putut fi creata. ") + u'\n' + TextEroare(e), Mesaj::OK);
            tot = false;
        }
    }

    // The archive twin of ReturIntrari, which the archiving fills and every count of the
    // copies sent back reads (returns/CopiiRetur.h): made empty on a file that lacks it.
    try {
        if (!TabelaExista(bd, QStringLiteral("ReturIntrariArhiva")) && TabelaExista(bd, QStringLiteral("ReturIntrari")))
            bd.Execute(SqlArhivaReturIntrari());
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Tabela ReturIntrariArhiva nu a putut fi creata. ") + u'\n' + TextEroare(e), Mesaj::OK);
        tot = false;
    }

    // Every archive twin with every column of its table: the documents and statements
    // read the archived lines alongside the working ones (foundation/CuArhiva.h).
    try {
        CuArhiva::AsiguraArhivele(bd);
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Tabelele de arhiva nu au putut fi pregatite. ") + u'\n' + TextEroare(e), Mesaj::OK);
        tot = false;
    }

    // Indexes later builds added for speed, made once on a database that lacks them (on
    // a large file the first start takes longer). Only a table that has every column
    // gets one; a failure is named and the program goes on, only slower.
    for (const Index &ix : IndecsiAmanabili()) {
        const QString nume = QString::fromLatin1(ix.nume), tabela = QString::fromLatin1(ix.tabela);
        try {
            if (!VarText(bd.Scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?"), {nume})).isEmpty())
                continue;
            if (!TabelaExista(bd, tabela)) continue;
            bool complet = true;
            for (const QString &c : ix.coloane) complet = complet && CampExista(bd, tabela, c);
            if (!complet) continue;
            bd.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(nume, tabela, ix.coloane.join(QStringLiteral(", "))));
        } catch (const DbEroare &e) {
            MsgBox(QStringLiteral("Indexul ") + nume + QStringLiteral(" nu a putut fi creat. ") + u'\n' + TextEroare(e), Mesaj::OK);
            tot = false;
        }
    }

    return tot;
}

bool PregatesteStoculPublicatiilor(BazaDate &bd, bool refa)
{
    try {
        const QString text = QStringLiteral("Se calculeaza stocul publicatiilor...");
        StocPublicatii::Pregateste(bd, refa, [&](int pas, int pasi) { Dlg().Progres(text, pas, pasi); });
    } catch (const DbEroare &e) {
        // Named, and the program goes on: the stock list then says it cannot be read.
        Dlg().Progres({}, 1, 1);
        MsgBox(QStringLiteral("Stocul publicatiilor nu a putut fi calculat. ") + u'\n' + TextEroare(e), Mesaj::OK);
        return false;
    }
    // The invoiced prices kept by the file (foundation/PretFacturat.h).
    try {
        PretFacturat::Pregateste(bd);
        return true;
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Pretul facturilor salvate nu a putut fi pus sub paza bazei de date. ") + u'\n' + TextEroare(e),
               Mesaj::OK);
        return false;
    }
}

namespace {

// Every table of the schema with its columns, as the engine itself reads the script.
std::vector<std::pair<QString, QStringList>> StructuraSchemei(const QString &schema)
{
    static QAtomicInt nr = 0;
    const QString nume = QStringLiteral("zarn_schema_%1").arg(nr.fetchAndAddRelaxed(1));
    std::vector<std::pair<QString, QStringList>> tabele;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nume);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open()) {
            QSqlQuery q(db);
            for (const QString &s : ImparteScriptSql(schema)) q.exec(s);
            QSqlQuery t(db);
            t.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
            while (t.next()) {
                const QString tabela = t.value(0).toString();
                QStringList coloane;
                QSqlQuery c(db);
                c.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
                c.addBindValue(tabela);
                c.exec();
                while (c.next()) coloane << c.value(0).toString();
                tabele.emplace_back(tabela, coloane);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nume);
    return tabele;
}

} // namespace

QStringList TabeleDeBaza()
{
    return {QStringLiteral("Publicatii"), QStringLiteral("PuncteLucru"), QStringLiteral("Furnizori"),
            QStringLiteral("Traseu"), QStringLiteral("Desfasuratoare")};
}

QString VerificaBazaProgramului(BazaDate &bd, const QString &schema)
{
    return VerificaBazaProgramului(bd, VersiuneSchema(schema), [&schema] { return schema; });
}

QString VerificaBazaProgramului(BazaDate &bd, qint32 versiune, const std::function<QString()> &textSchema)
{
    const QString fisier = bd.Cale();
    if (QFileInfo(fisier).size() == 0)
        return QStringLiteral("Fisierul %1 este gol: nu este o baza de date a programului.").arg(fisier);
    bool vreunaDeBaza = false;
    for (const QString &t : TabeleDeBaza()) vreunaDeBaza = vreunaDeBaza || bd.TableExists(t);
    if (!vreunaDeBaza)
        return QStringLiteral("Fisierul %1 nu este o baza de date a programului: nu are tabelele %2.")
            .arg(fisier, TabeleDeBaza().join(QStringLiteral(", ")));

    // Compared once per schema version: a start that checked and upgraded the file
    // records the version it checked.
    if (VersiuneVerificata(bd) == versiune) return {};
    const QString schema = textSchema();

    // What the upgrade makes sure of is not asked for here (the stored stock with the
    // note of issues below zero, and the first receipt line's key an earlier build's
    // stock lacks: StocPublicatii::Pregateste);
    // archive tables are made (and completed) by the archiving itself.
    std::set<QString> tabeleActualizare{QStringLiteral("stocpublicatii"), QStringLiteral("stocnegativ"),
                                        QStringLiteral("farastocnegativ")},
        campuriActualizare{QStringLiteral("stocpublicatii.primaintrare")};
    for (const Pas &p : Pasi()) {
        if (p.fel == Pas::Tabela) tabeleActualizare.insert(p.tabela.toLower());
        if (p.fel != Pas::Relatie) campuriActualizare.insert(p.tabela.toLower() + u'.' + p.camp.toLower());
    }
    tabeleActualizare.insert(Chei::TabelaChei().toLower());
    for (const auto &[tabela, coloane] : StructuraSchemei(schema)) {
        if (tabela.endsWith(QStringLiteral("Arhiva"), Qt::CaseInsensitive)) continue;
        if (!bd.TableExists(tabela)) {
            if (tabeleActualizare.count(tabela.toLower())) continue;
            return QStringLiteral("Baza de date %1 nu are tabela %2, de care programul are nevoie.").arg(fisier, tabela);
        }
        const QStringList existente = bd.Columns(tabela);
        for (const QString &c : coloane) {
            if (existente.contains(c, Qt::CaseInsensitive)) continue;
            if (campuriActualizare.count(tabela.toLower() + u'.' + c.toLower())) continue;
            return QStringLiteral("Baza de date %1 nu are coloana %2.%3, de care programul are nevoie.").arg(fisier, tabela, c);
        }
    }
    return {};
}

qint32 VersiuneSchema(const QString &schema)
{
    const QByteArray h = QCryptographicHash::hash(schema.toUtf8(), QCryptographicHash::Sha1);
    qint32 v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | quint8(h[i]);
    v &= 0x7fffffff;
    return v == 0 ? 1 : v;
}

qint32 VersiuneVerificata(BazaDate &bd) { return qint32(VarLong(bd.Scalar(QStringLiteral("PRAGMA user_version")))); }

void InregistreazaVersiunea(BazaDate &bd, qint32 versiune)
{
    if (VersiuneVerificata(bd) != versiune) bd.Execute(QStringLiteral("PRAGMA user_version = %1").arg(versiune));
}

namespace {

// What every start makes sure of in the schema, as this build does it: the relation,
// the archive table, the indexes and the stock's triggers. A file recorded by a build
// that makes sure of something else is checked again.
const QByteArray &CeAsiguraStartul()
{
    static const QByteArray text = [] {
        QStringList l{QStringLiteral("FacturiIesiriActeIesiri DEFERRABLE INITIALLY DEFERRED"), SqlArhivaReturIntrari()};
        for (const Index &ix : IndecsiAmanabili())
            l << QString::fromLatin1(ix.nume) + u' ' + QString::fromLatin1(ix.tabela) + u' ' + ix.coloane.join(u',');
        for (const auto &[n, sql] : StocPublicatii::SqlDeclansatoare()) l << n + u' ' + sql;
        l << StocPublicatii::SqlTabelaStocNegativ << StocPublicatii::SqlTabelaFaraStocNegativ << PretFacturat::SqlIndexArhiva;
        for (const auto &[n, sql] : PretFacturat::SqlDeclansatoare()) l << n + u' ' + sql;
        return l.join(u'\n').toUtf8();
    }();
    return text;
}

// The record for the file's schema as it is now: the engine changes its schema's
// counter with every table, index or trigger made or dropped, by any program.
qint32 SemnulSchemei(qint64 contorSchema)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(CeAsiguraStartul());
    h.addData(QByteArray::number(contorSchema));
    const QByteArray d = h.result();
    qint32 v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | quint8(d[i]);
    v &= 0x7fffffff;
    return v == 0 ? 1 : v;
}

} // namespace

bool SchemaAsigurata(BazaDate &bd)
{
    bool asigurata = false;
    bd.Parcurge(QStringLiteral("SELECT schema_version, application_id FROM pragma_schema_version, pragma_application_id"), {},
                [&](const RandCitit &r) { asigurata = r.Long(1) == SemnulSchemei(r.Long(0)); });
    return asigurata;
}

void InregistreazaSchemaAsigurata(BazaDate &bd)
{
    const qint64 contor = VarLong(bd.Scalar(QStringLiteral("PRAGMA schema_version")));
    bd.Execute(QStringLiteral("PRAGMA application_id = %1").arg(SemnulSchemei(contor)));
}
