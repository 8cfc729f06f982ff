/*
 * Adds and removes seller assignments in VanzPL, each by its own VanzPLID, so one can be removed
 * without touching the point's others.
 */
#include "partners/VanzatoriPunct.h"

#include "foundation/ProtocolDialog.h"

qint64 AsigneazaVanzator(BazaDate &bd, qint64 vanzID, qint64 punctID, const QDate &start, bool aviz)
{
    const qint64 cheie = ProtocolDialog::CheieNoua(bd, QStringLiteral("VanzPL"), QStringLiteral("VanzPLID"),
                                                   ProtocolDialog::Maxim16);
    // With no key left nothing is inserted, so the caller must test for 0.
    if (cheie == 0) return 0;
    bd.Execute(QStringLiteral("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID, DataStart, DataStop, Aviz) "
                              "VALUES (?,?,?,?,NULL,?)"),
               {cheie, vanzID, punctID, start, aviz});
    return cheie;
}

void EliminaVanzator(BazaDate &bd, qint64 vanzPLID)
{
    bd.Execute(QStringLiteral("DELETE FROM VanzPL WHERE VanzPLID = ?"), {vanzPLID});
}
