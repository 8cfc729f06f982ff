/*
 * Removes receipts and receipt lines by key; the header delete tests nothing itself, so
 * RefuzStergereReceptie has to be asked first.
 */
#include "receiving/StergereReceptie.h"

#include "foundation/BazaDate.h"

QString RefuzStergereReceptie(BazaDate &bd, qint64 receptieID)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT ReceptieID FROM DetaliiPublicatie WHERE ReceptieID = ?"), {receptieID});
    if (rs.Eof()) return {};
    return QStringLiteral("Aceasta AnteReceptie (Nota de Presa) nu poate fi stearsa pentru ca exista randuri valide. "
                          "Stergeti mai intai randurile din interiorul ei!");
}

void StergeReceptie(BazaDate &bd, qint64 receptieID)
{
    bd.Execute(QStringLiteral("DELETE FROM Receptii WHERE ReceptieID = ?"), {receptieID});
}

void StergeLinieReceptie(BazaDate &bd, qint64 intrariID)
{
    // An error thrown by the delete leaves before Confirma, so the transaction is never confirmed.
    Tranzactie t(bd);
    bd.Execute(QStringLiteral("DELETE FROM DetaliiPublicatie WHERE IntrariID = ?"), {intrariID});
    t.Confirma();
}
