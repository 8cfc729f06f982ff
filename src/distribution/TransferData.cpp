#include "distribution/TransferData.h"

void TransferaData(BazaDate &bd, const QDate &din, const QDate &in)
{
    Tranzactie t(bd);
    bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Data = ? WHERE Data = ?"), {in, din});
    bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET Data = ? WHERE Data = ?"), {in, din});
    t.Confirma();
}
