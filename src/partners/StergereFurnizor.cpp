/*
 * Decides whether a supplier may be deleted and carries out the deletion. The two halves are
 * separate: a window asks MotivRefuz first and calls Sterge only when the list comes back empty,
 * because Sterge doesn't ask again. Sterge opens the transaction and runs StergeDependente inside
 * it before removing the supplier's own row.
 */
#include "partners/StergereFurnizor.h"
#include "foundation/StergereComenzi.h"

#include "foundation/ProtocolDialog.h"
#include "publications/SablonCote.h"

namespace StergereFurnizor {

namespace {
// A table that doesn't exist counts as having no rows, so a database without the archive tables
// can still be checked.
bool AreRanduri(BazaDate &bd, const char *tabela, qint64 furnizorId)
{
    const QString t = QString::fromLatin1(tabela);
    return bd.TableExists(t) && ProtocolDialog::ExistaRand(bd, t, QStringLiteral("FurnizorID"), furnizorId);
}
} // namespace

QStringList MotivRefuz(BazaDate &bd, qint64 furnizorId)
{
    if (AreRanduri(bd, "DetaliiPublicatie", furnizorId) || AreRanduri(bd, "DetaliiPublicatieArhiva", furnizorId))
        return {QStringLiteral("Acest furnizor nu poate fi sters pentru ca exista facturi emise de el.")};
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT DenPublicatie, FurnizorID FROM Publicatii WHERE FurnizorID = ?"),
                                    {furnizorId});
    // This refusal gives two messages, the reason and then the list of publications, so the caller
    // must show every entry and not just the first.
    if (rs.RecordCount() > 0) {
        QString lista = QStringLiteral("Lista publicatiilor de la acest furnizor: \n\n");
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) lista += rs.Text(QStringLiteral("DenPublicatie")) + QStringLiteral("\n");
        return {QStringLiteral("Acest furnizor nu poate fi sters pentru ca este furnizorul implicit al unor publicatii."), lista};
    }
    // Payments, balances and the supplier's documents stay with it: deleting them
    // would lose the accounts, leaving them would hand them to the next supplier.
    for (const char *tabela : {"ActeIntrari", "ActeIntrariArhiva", "ReturIntrari", "ReturIntrariArhiva", "Plati", "SoldFurnizori"}) {
        if (AreRanduri(bd, tabela, furnizorId))
            return {QStringLiteral("Acest furnizor nu poate fi sters pentru ca are documente, plati sau solduri inregistrate.")};
    }
    return {};
}

void StergeDependente(BazaDate &bd, qint64 furnizorId)
{
    // A client's rows carry supplier 0 and stay.
    if (furnizorId == 0) return;
    Comanda::StergeCuFurnizorul(bd, furnizorId);
    SablonCote::StergeCuFurnizorul(bd, furnizorId);
    bd.Execute(QStringLiteral("DELETE FROM ComisioaneFurnizori WHERE FurnizorID = ?"), {furnizorId});
}

bool Sterge(BazaDate &bd, qint64 furnizorId)
{
    Tranzactie t(bd);
    // Returning here leaves the transaction without Confirma and comes before any delete, so the
    // dependants of a missing supplier aren't touched.
    if (!ProtocolDialog::ExistaRand(bd, QStringLiteral("Furnizori"), QStringLiteral("FurnizorID"), furnizorId)) return false;
    StergeDependente(bd, furnizorId);
    bd.Execute(QStringLiteral("DELETE FROM Furnizori WHERE FurnizorID = ?"), {furnizorId});
    t.Confirma();
    return true;
}

} // namespace StergereFurnizor
