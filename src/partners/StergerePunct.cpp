/*
 * Deletes the rows tied to a point's key. StergeDependentePunct leaves both the transaction and
 * the PuncteLucru row to its caller, while StergePunctNou opens its own transaction and removes
 * that row too.
 */
#include "partners/StergerePunct.h"

#include "foundation/StergereComenzi.h"

void StergeDependentePunct(BazaDate &bd, qint64 punctID)
{
    Comanda::StergeCuPunctul(bd, punctID);
    bd.Execute(QStringLiteral("DELETE FROM SablonCote WHERE PunctID = ?"), {punctID});
    bd.Execute(QStringLiteral("DELETE FROM VanzPL WHERE PunctID = ?"), {punctID});
    bd.Execute(QStringLiteral("DELETE FROM Comisioane WHERE PunctID = ?"), {punctID});
    bd.Execute(QStringLiteral("DELETE FROM Sablon WHERE PunctID = ?"), {punctID});
}

void StergePunctNou(BazaDate &bd, qint64 punctID)
{
    Tranzactie t(bd);
    bd.Execute(QStringLiteral("DELETE FROM VanzPL WHERE PunctID = ?"), {punctID});
    bd.Execute(QStringLiteral("DELETE FROM PuncteLucru2 WHERE PunctID = ?"), {punctID});
    bd.Execute(QStringLiteral("DELETE FROM PuncteLucru WHERE PunctID = ?"), {punctID});
    // The three deletes are confirmed together, after the last one has succeeded.
    t.Confirma();
}
