/*
 * Turns the changed positions into two parallel lists, quoted column names and bound values, which
 * feed either an INSERT or an UPDATE.
 */
#include "mainwindow/DateFirma.h"

SalvareFirma SalveazaDateFirma(BazaDate &bd, const std::vector<SchimbareFirma> &schimbari)
{
    SalvareFirma r;
    if (schimbari.empty()) return r;
    const QStringList coloane = bd.Columns(QStringLiteral("DateFirma"));
    QStringList campuri;
    QVariantList valori;
    for (const SchimbareFirma &s : schimbari) {
        // Checked before the transaction opens: with 5 columns, 4 is the last valid position and 5
        // throws.
        if (s.Pozitie < 0 || s.Pozitie >= coloane.size())
            throw DbEroare(ErrBd::ItemNotFound, QStringLiteral("Item not found in this collection."), QStringLiteral("DateFirma"));
        campuri << IdentificatorSql(coloane[s.Pozitie]);
        // A null QString would be bound as SQL NULL, so it is swapped for an empty one.
        valori << (s.Text.isNull() ? QStringLiteral("") : s.Text);
    }
    Tranzactie t(bd);
    const QVariant primul = bd.Scalar(QStringLiteral("SELECT rowid FROM DateFirma ORDER BY rowid LIMIT 1"));
    qint64 rowid = 0;
    if (primul.isNull()) {
        bd.Execute(QStringLiteral("INSERT INTO DateFirma (%1) VALUES (%2)")
                       .arg(campuri.join(u','), QStringList(campuri.size(), QStringLiteral("?")).join(u',')),
                   valori);
        rowid = VarLong(bd.Scalar(QStringLiteral("SELECT last_insert_rowid()")));
    } else {
        rowid = VarLong(primul);
        for (QString &c : campuri) c += QStringLiteral(" = ?");
        // The rowid goes last because its placeholder, in the WHERE, follows those of the SET
        // list.
        valori << rowid;
        bd.Execute(QStringLiteral("UPDATE DateFirma SET %1 WHERE rowid = ?").arg(campuri.join(u',')), valori);
    }
    r.Denumire = bd.Scalar(QStringLiteral("SELECT Denumire FROM DateFirma WHERE rowid = ?"), {rowid});
    t.Confirma();
    // Reached only after the commit, since a database error throws first.
    r.Scris = true;
    return r;
}
