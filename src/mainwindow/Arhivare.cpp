#include "mainwindow/Arhivare.h"
#include "foundation/StocPublicatii.h"

#include <vector>

namespace Arhivare {

namespace {

struct Coloana {
    QString Nume;
    QString Tip;
};

std::vector<Coloana> Coloane(BazaDate &bd, const QString &tabela)
{
    QStringList nume;
    std::vector<std::vector<QVariant>> randuri;
    bd.Query(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {tabela}, nume, randuri);
    std::vector<Coloana> v;
    for (const auto &r : randuri) v.push_back({r[0].toString(), r[1].toString()});
    return v;
}

QString ListaColoane(BazaDate &bd, const QString &tabela)
{
    QStringList l;
    for (const Coloana &c : Coloane(bd, tabela)) l << IdentificatorSql(c.Nume);
    return l.join(QStringLiteral(", "));
}

// Copies the rows of `tabela` that `conditie` selects into its archive table, then
// deletes them with the same condition; returns the rows moved.
int Muta(BazaDate &bd, const QString &tabela, const QString &conditie, const QVariantList &param)
{
    const QString coloane = ListaColoane(bd, tabela);
    const int copiate = bd.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4")
                                       .arg(IdentificatorSql(NumeArhiva(tabela)), coloane, IdentificatorSql(tabela), conditie),
                                   param);
    const int sterse = bd.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(IdentificatorSql(tabela), conditie), param);
    if (copiate != sterse)
        throw DbEroare(-1, QStringLiteral("Numarul randurilor copiate in %1 (%2) difera de cel al randurilor sterse din %3 (%4).")
                               .arg(NumeArhiva(tabela)).arg(copiate).arg(tabela).arg(sterse),
                       QStringLiteral("Arhivare"));
    return sterse;
}

} // namespace

QStringList TabeleArhivate()
{
    return {QStringLiteral("PunctPublicatie"), QStringLiteral("DetaliiPublicatie"), QStringLiteral("ReturIesiri"),
            QStringLiteral("RetPublic"),       QStringLiteral("Receptii"),          QStringLiteral("ActeIesiri"),
            QStringLiteral("ActeIntrari"),     QStringLiteral("Desfasuratoare")};
}

QString NumeArhiva(const QString &tabela) { return tabela + QStringLiteral("Arhiva"); }

bool PregatesteArhiva(BazaDate &bd, const QString &tabela, const std::function<bool(const QString &)> &exista)
{
    const QString arhiva = NumeArhiva(tabela);
    const std::vector<Coloana> coloane = Coloane(bd, tabela);
    const bool areArhiva = exista ? exista(arhiva) : bd.TableExists(arhiva);
    if (!areArhiva) {
        // Same names and declared types, nothing else: archived rows may repeat keys.
        QStringList def;
        for (const Coloana &c : coloane) def << (IdentificatorSql(c.Nume) + (c.Tip.isEmpty() ? QString() : u' ' + c.Tip));
        bd.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(IdentificatorSql(arhiva), def.join(QStringLiteral(", "))));
        return true;
    }
    // An archive made before the working table gained a column gets that column, so
    // that every value of an archived row is kept.
    QStringList existente;
    for (const Coloana &c : Coloane(bd, arhiva)) existente << c.Nume.toLower();
    for (const Coloana &c : coloane) {
        if (existente.contains(c.Nume.toLower())) continue;
        bd.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2%3")
                       .arg(IdentificatorSql(arhiva), IdentificatorSql(c.Nume), c.Tip.isEmpty() ? QString() : u' ' + c.Tip));
    }
    return false;
}

Rezultat Arhiveaza(BazaDate &bd, const QDate &pana, bool returnate, const std::function<bool(const QString &)> &exista,
                   const std::function<void(const QString &)> &pas)
{
    Rezultat r;
    Tranzactie t(bd);
    for (const QString &tabela : TabeleArhivate())
        if (PregatesteArhiva(bd, tabela, exista)) r.TabeleCreate << NumeArhiva(tabela);

    // Return lines marked as returned, or not, and operated on or before the date;
    // a line without a return date is never chosen.
    const QString retur = QStringLiteral("%1 AND DataRetur <= ?")
                              .arg(returnate ? QStringLiteral("Returnat <> 0") : QStringLiteral("Returnat = 0"));
    const QVariantList p{pana};
    // The stored stock loses what the moved rows held: read just before each move.
    StocPublicatii::Miscari stoc;
    auto scade = [&](StocPublicatii::Sursa s, const QString &conditie, const QVariantList &param) {
        StocPublicatii::Citeste(bd, {s, conditie, param}, -1, stoc);
    };

    // The links first, while the return lines that choose them are still there.
    // The archive's last row before this run marks which links this run moved.
    const qint64 ultimaLegatura = VarLong(bd.Scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1")
                                                        .arg(IdentificatorSql(NumeArhiva(QStringLiteral("RetPublic"))))));
    r.RetPublic = Muta(bd, QStringLiteral("RetPublic"),
                       QStringLiteral("ReturID IN (SELECT ReturID FROM ReturIesiri WHERE %1)").arg(retur), p);
    if (pas) pas(QStringLiteral("RetPublic"));

    scade(StocPublicatii::Sursa::ReturPuncte, retur, p);
    r.ReturIesiri = Muta(bd, QStringLiteral("ReturIesiri"), retur, p);
    if (pas) pas(QStringLiteral("ReturIesiri"));

    // The distribution lines that the links moved by this run point at. Line keys
    // are reused once the highest lines have left, so links archived by earlier
    // runs may name lines that are new and must stay.
    const QString livrari =
        QStringLiteral("ID IN (SELECT ID FROM %1 WHERE rowid > ?)").arg(IdentificatorSql(NumeArhiva(QStringLiteral("RetPublic"))));
    scade(StocPublicatii::Sursa::Livrari, livrari, {ultimaLegatura});
    r.PunctPublicatie = Muta(bd, QStringLiteral("PunctPublicatie"), livrari, {ultimaLegatura});
    if (pas) pas(QStringLiteral("PunctPublicatie"));

    // Stock entries by their date alone.
    scade(StocPublicatii::Sursa::Receptii, QStringLiteral("Data <= ?"), p);
    r.DetaliiPublicatie = Muta(bd, QStringLiteral("DetaliiPublicatie"), QStringLiteral("Data <= ?"), p);
    if (pas) pas(QStringLiteral("DetaliiPublicatie"));
    StocPublicatii::Aplica(bd, stoc);

    t.Confirma();
    return r;
}

} // namespace Arhivare
