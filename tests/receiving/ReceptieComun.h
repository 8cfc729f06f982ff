#pragma once
// Fixture of the goods-received note tests: suppliers, publications, received lines
// with every column the note reads, and the goods-received note's number range.
#include "publications/MiscariComun.h"

class ReceptieFixture : public MiscariFixture {
protected:
    // A received line with its amounts (DetaliiPublicatie).
    void Linie(qint64 id, qint64 publicatie, const QVariant &nr, const QVariant &nr2, const QDate &data, qint64 furnizor,
               const QVariant &pret, const QVariant &cantitate, const QVariant &tva = 9, const QVariant &comision = 20,
               const QVariant &pretAchizitie = QVariant(), qint64 nirID = 0, qint64 actID = 0)
    {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, "
                                    "CantitateSuma, TVA, Comision, PretAchizitie, NIRID, ActID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {id, publicatie, nr, nr2, furnizor, data, pret, cantitate, tva, comision, pretAchizitie, nirID, actID});
    }
    // The goods-received note's range (kind 7).
    void PlajaNIR(const QVariant &start, const QVariant &curent, const QVariant &stop)
    {
        bd().Execute(QStringLiteral("UPDATE PlajaNrActe SET NrStart = ?, NrCurent = ?, NrStop = ? WHERE TipActID = 7"),
                     {start, curent, stop});
    }
    qint64 NrCurent(qint32 tip = 7)
    {
        return Numar(QStringLiteral("SELECT NrCurent FROM PlajaNrActe WHERE TipActID = ? AND Inchis = 0"), {tip});
    }
    // "IntrariID:NIRID/ActID" of every line, in key order.
    QStringList Legaturi()
    {
        QStringList r;
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT IntrariID, NIRID, ActID FROM DetaliiPublicatie ORDER BY IntrariID"));
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringLiteral("%1:%2/%3").arg(VarText(rs.Field(0)), VarText(rs.Field(1)), VarText(rs.Field(2)));
        return r;
    }
};
