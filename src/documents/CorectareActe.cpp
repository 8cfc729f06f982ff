#include "documents/CorectareActe.h"

#include "foundation/CuArhiva.h"
#include "foundation/ProtocolDialog.h"

namespace CorectareActe {

void StergeNIR(BazaDate &bd, qint64 nirID)
{
    Tranzactie t(bd);
    const QVariant actID = bd.Scalar(QStringLiteral("SELECT ActID FROM Niruri WHERE NIRID = ?"), {nirID});
    bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET NIRID = 0, ActID = 0 WHERE NIRID = ?"), {nirID});
    if (!actID.isNull()) bd.Execute(QStringLiteral("DELETE FROM ActeIntrari WHERE ActID = ?"), {actID});
    bd.Execute(QStringLiteral("DELETE FROM Niruri WHERE NIRID = ?"), {nirID});
    t.Confirma();
}

QString RefuzStergereAviz(BazaDate &bd, qint64 actID)
{
    // Archived lines count: the note is still printed, listed and invoiced with them.
    if (VarLong(bd.Scalar(QStringLiteral("SELECT ") + CuArhiva::Exista(QStringLiteral("PunctPublicatie"), QStringLiteral("ActID = ?1")) +
                          QStringLiteral(" OR ") + CuArhiva::Exista(QStringLiteral("ReturIesiri"), QStringLiteral("ActID = ?1")),
                          {actID})) != 0)
        return QStringLiteral("Acest aviz nu poate fi sters pentru ca are randuri valide!");
    return {};
}

void StergeAviz(BazaDate &bd, qint64 actID)
{
    Tranzactie t(bd);
    bd.Execute(QStringLiteral("DELETE FROM ActeIesiri WHERE ActID = ?"), {actID});
    t.Confirma();
}

void ScoateDinNIR(BazaDate &bd, const QList<qint64> &intrari)
{
    Tranzactie t(bd);
    for (qint64 c : intrari)
        bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET NIRID = 0, ActID = 0 WHERE IntrariID = ?"), {c});
    t.Confirma();
}

QString TransferaInNIR(BazaDate &bd, const QList<qint64> &intrari, qint64 nrNIR)
{
    Recordset tinta = bd.OpenRecordset(
        QStringLiteral("SELECT N.NIRID, N.ActID, A.FurnizorID FROM Niruri AS N LEFT JOIN ActeIntrari AS A ON A.ActID = N.ActID "
                       "WHERE N.NrNIR = ? ORDER BY N.NIRID LIMIT 1"),
        {nrNIR});
    if (tinta.Eof()) return QStringLiteral("Nu exista NIR-ul ") + QString::number(nrNIR);
    const QVariant nirID = tinta[QStringLiteral("NIRID")];
    const QVariant actID = tinta[QStringLiteral("ActID")];
    const qint64 furnizor = tinta.Long(QStringLiteral("FurnizorID"));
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
