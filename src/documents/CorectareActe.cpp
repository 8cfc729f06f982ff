/*
 * Corrects saved notes straight in the database: received lines are tied to a note or freed from
 * it by rewriting NIRID and ActID in DetaliiPublicatie, and a note goes by deleting its header
 * row. A function that can refuse returns the refusal text, with an empty string for "allowed" or
 * "done", so the caller must test the result. Refusals are decided before the first write, and
 * Confirma comes after the last one.
 */
#include "documents/CorectareActe.h"

#include "foundation/CuArhiva.h"
#include "foundation/ProtocolDialog.h"

namespace CorectareActe {

namespace {

// A goods-received note with archived lines keeps them: the archive is never rewritten,
// and an archived line can go on no other note.
const QString kNirArhivat = QStringLiteral("Randurile arhivate raman pe NIR-ul lor: nu pot fi scoase, mutate sau sterse.");

// SELECT 1 gives a value only when some row matches, so a non-null scalar means at least one
// archived line. `conditie` is pasted into the SQL as it stands and must be fixed text; the values
// go through `valori`, one for each "?".
bool AreArhivate(BazaDate &bd, const QString &conditie, const QVariantList &valori)
{
    return !bd.Scalar(QStringLiteral("SELECT 1 FROM DetaliiPublicatieArhiva WHERE ") + conditie + QStringLiteral(" LIMIT 1"),
                      valori)
                .isNull();
}

// Stops at the first archived line; an empty list gives false.
bool SuntArhivate(BazaDate &bd, const QList<qint64> &intrari)
{
    for (qint64 c : intrari)
        if (AreArhivate(bd, QStringLiteral("IntrariID = ?"), {c})) return true;
    return false;
}

} // namespace

QString RefuzStergereNIR(BazaDate &bd, qint64 nirID)
{
    if (AreArhivate(bd, QStringLiteral("NIRID = ?"), {nirID}))
        return QStringLiteral("Acest NIR nu poate fi sters: are randuri arhivate. ") + kNirArhivat;
    return {};
}

QString StergeNIR(BazaDate &bd, qint64 nirID)
{
    Tranzactie t(bd);
    if (QString refuz = RefuzStergereNIR(bd, nirID); !refuz.isEmpty()) return refuz;
    // Read before the deletes, because the Niruri row that holds the ActID goes too. A null means
    // there is no supplier's document to delete.
    const QVariant actID = bd.Scalar(QStringLiteral("SELECT ActID FROM Niruri WHERE NIRID = ?"), {nirID});
    // The lines are freed before their note is deleted, so none is left naming it.
    bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET NIRID = 0, ActID = 0 WHERE NIRID = ?"), {nirID});
    if (!actID.isNull()) bd.Execute(QStringLiteral("DELETE FROM ActeIntrari WHERE ActID = ?"), {actID});
    bd.Execute(QStringLiteral("DELETE FROM Niruri WHERE NIRID = ?"), {nirID});
    t.Confirma();
    return {};
}

// Both halves of the OR use the numbered parameter ?1, so the one bound value serves delivery
// lines and return lines alike.
QString RefuzStergereAviz(BazaDate &bd, qint64 actID)
{
    // Archived lines count: the note is still printed, listed and invoiced with them.
    if (VarLong(bd.Scalar(QStringLiteral("SELECT ") + CuArhiva::Exista(QStringLiteral("PunctPublicatie"), QStringLiteral("ActID = ?1")) +
                          QStringLiteral(" OR ") + CuArhiva::Exista(QStringLiteral("ReturIesiri"), QStringLiteral("ActID = ?1")),
                          {actID})) != 0)
        return QStringLiteral("Acest aviz nu poate fi sters pentru ca are randuri valide!");
    return {};
}

// Removes only the ActeIesiri row and leaves the line tables alone, so ask RefuzStergereAviz
// first.
void StergeAviz(BazaDate &bd, qint64 actID)
{
    Tranzactie t(bd);
    bd.Execute(QStringLiteral("DELETE FROM ActeIesiri WHERE ActID = ?"), {actID});
    t.Confirma();
}

QString ScoateDinNIR(BazaDate &bd, const QList<qint64> &intrari)
{
    Tranzactie t(bd);
    if (SuntArhivate(bd, intrari)) return kNirArhivat;
    for (qint64 c : intrari)
        bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET NIRID = 0, ActID = 0 WHERE IntrariID = ?"), {c});
    t.Confirma();
    return {};
}

QString TransferaInNIR(BazaDate &bd, const QList<qint64> &intrari, qint64 nrNIR)
{
    // The left join finds the note even when its ActeIntrari row is missing, so "Nu exista"
    // depends on Niruri alone.
    Recordset tinta = bd.OpenRecordset(
        QStringLiteral("SELECT N.NIRID, N.ActID, A.FurnizorID FROM Niruri AS N LEFT JOIN ActeIntrari AS A ON A.ActID = N.ActID "
                       "WHERE N.NrNIR = ? ORDER BY N.NIRID LIMIT 1"),
        {nrNIR});
    if (tinta.Eof()) return QStringLiteral("Nu exista NIR-ul ") + QString::number(nrNIR);
    const QVariant nirID = tinta[QStringLiteral("NIRID")];
    const QVariant actID = tinta[QStringLiteral("ActID")];
    const qint64 furnizor = tinta.Long(QStringLiteral("FurnizorID"));
    if (SuntArhivate(bd, intrari)) return kNirArhivat;
    // All lines are compared before any is written: with suppliers 7, 7 and 9 for a note of
    // supplier 7, the third line refuses the whole move.
    for (qint64 c : intrari) {
        const QVariant f = bd.Scalar(QStringLiteral("SELECT FurnizorID FROM DetaliiPublicatie WHERE IntrariID = ?"), {c});
        if (VarLong(f) != furnizor)
            return QStringLiteral("Randurile selectate nu sunt de la furnizorul NIR-ului ") + QString::number(nrNIR) +
                   QStringLiteral(". Transferul nu s-a facut.");
    }
    Tranzactie t(bd);
    for (qint64 c : intrari)
        bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET NIRID = ?, ActID = ? WHERE IntrariID = ?"), {nirID, actID, c});
    t.Confirma();
    return {};
}

} // namespace CorectareActe
