/*
 * Lets queries see a working table and its archive twin as one set of rows, and keeps the twin's
 * columns in step. Randuri and Exista only build SQL text, naming the same columns in both tables,
 * so AsiguraArhivele or PregatesteArhiva must have run before that text is executed. The pairing
 * rests on the name alone: the table's name plus "Arhiva".
 */
#include "foundation/CuArhiva.h"

#include "foundation/BazaDate.h"

#include <vector>

namespace CuArhiva {

QStringList TabeleCuArhiva()
{
    return {QStringLiteral("PunctPublicatie"), QStringLiteral("DetaliiPublicatie"), QStringLiteral("ReturIesiri"),
            QStringLiteral("RetPublic"), QStringLiteral("ReturIntrari")};
}

QString NumeArhiva(const QString &tabela) { return tabela + QStringLiteral("Arhiva"); }

namespace {

// Builds one half of the union. `aceeasiParte` is an SQL expression telling which half a row
// belongs with: the working half keeps rows where it is 0, the archive half those where it is not.
// A Null there satisfies neither test, so the row drops out of both.
QString ParteCuArhiva(const QString &tabela, const QString &coloane, const QString &conditie, const QString &aceeasiParte,
                      bool arhivat)
{
    QStringList filtre;
    // The brackets keep an OR inside `conditie` from escaping the AND that joins the filters.
    if (!conditie.isEmpty()) filtre << QLatin1Char('(') + conditie + QLatin1Char(')');
    if (!aceeasiParte.isEmpty()) filtre << aceeasiParte + (arhivat ? QStringLiteral(" <> 0") : QStringLiteral(" = 0"));
    // The constant Arhivat column tells the reader which table a row came from, 0 for working and
    // 1 for archive.
    return QStringLiteral("SELECT %1, %2 AS Arhivat FROM %3%4")
        .arg(coloane, arhivat ? QStringLiteral("1") : QStringLiteral("0"), arhivat ? NumeArhiva(tabela) : tabela,
             filtre.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtre.join(QStringLiteral(" AND ")));
}

struct ColoanaArhiva {
    QString Nume, Tip;
};

std::vector<ColoanaArhiva> ColoaneTabela(BazaDate &bd, const QString &tabela)
{
    QStringList nume;
    std::vector<std::vector<QVariant>> randuri;
    // A missing table yields no rows here rather than an error, which PregatesteArhiva uses as its
    // existence test.
    bd.Query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {tabela}, nume, randuri);
    std::vector<ColoanaArhiva> v;
    for (const auto &r : randuri) v.push_back({r[0].toString(), r[1].toString()});
    return v;
}

} // namespace

QString Randuri(const QString &tabela, const QString &coloane, const QString &conditie, const QString &aceeasiParte)
{
    // UNION ALL keeps equal rows from both tables, which a plain UNION would merge and so distort
    // sums. The outer brackets let the text stand as a subquery in a FROM.
    return QLatin1Char('(') + ParteCuArhiva(tabela, coloane, conditie, aceeasiParte, false) + QStringLiteral(" UNION ALL ") +
           ParteCuArhiva(tabela, coloane, conditie, aceeasiParte, true) + QLatin1Char(')');
}

QString Exista(const QString &tabela, const QString &conditie)
{
    // `conditie` is placed in both subqueries, so its column names must resolve in either table,
    // and it may not be empty: WHERE would have nothing after it.
    return QStringLiteral("(EXISTS (SELECT 1 FROM %1 WHERE %3) OR EXISTS (SELECT 1 FROM %2 WHERE %3))")
        .arg(tabela, NumeArhiva(tabela), conditie);
}

// True only when the archive was created by this call; false covers a missing working table and an
// archive that already existed, even if columns were added. `exista`, when given, replaces the
// database lookup for the archive.
bool PregatesteArhiva(BazaDate &bd, const QString &tabela, const std::function<bool(const QString &)> &exista)
{
    const QString arhiva = NumeArhiva(tabela);
    const std::vector<ColoanaArhiva> coloane = ColoaneTabela(bd, tabela);
    if (coloane.empty()) return false; // no working table: nothing to keep
    const bool areArhiva = exista ? exista(arhiva) : bd.TableExists(arhiva);
    if (!areArhiva) {
        QStringList def;
        // Only names and types are copied, so the archive gets no primary key, NOT NULL or default
        // from the working table.
        for (const ColoanaArhiva &c : coloane)
            def << (IdentificatorSql(c.Nume) + (c.Tip.isEmpty() ? QString() : u' ' + c.Tip));
        bd.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(IdentificatorSql(arhiva), def.join(QStringLiteral(", "))));
        return true;
    }
    QStringList existente;
    // SQLite column names ignore case, so both sides are lowered; adding "id" beside "ID" would
    // fail as a duplicate.
    for (const ColoanaArhiva &c : ColoaneTabela(bd, arhiva)) existente << c.Nume.toLower();
    for (const ColoanaArhiva &c : coloane) {
        if (existente.contains(c.Nume.toLower())) continue;
        // Rows already archived read Null in the new column. Columns found only in the archive are
        // left alone.
        bd.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3")
                       .arg(IdentificatorSql(arhiva), IdentificatorSql(c.Nume), c.Tip.isEmpty() ? QString() : u' ' + c.Tip));
    }
    return false;
}

void AsiguraArhivele(BazaDate &bd)
{
    for (const QString &t : TabeleCuArhiva()) PregatesteArhiva(bd, t);
}

} // namespace CuArhiva
