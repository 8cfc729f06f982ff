#pragma once
// Fixture of the tests that look at goods moved: received lines, delivery lines and
// the points' returns, written straight into the tables.
#include "PublicatiiComun.h"

#include "foundation/Pornire.h"

#include <QDate>

class MiscariFixture : public PublicatiiFixture {
protected:
    MiscariFixture() { IncarcaNumeLuna(); }

    static QDate Zi(int zi, int luna = 3) { return QDate(2024, luna, zi); }

    // A received line (DetaliiPublicatie).
    void Intrare(qint64 id, qint64 publicatie, const QVariant &nr, const QString &nr2, const QDate &data,
                 const QVariant &furnizor = 1, const QVariant &pret = 2.5, const QVariant &cantitate = 100)
    {
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, "
                                    "CantitateSuma) VALUES (?,?,?,?,?,?,?,?)"),
                     {id, publicatie, nr, nr2, furnizor, data, pret, cantitate});
    }
    // A delivery line (PunctPublicatie).
    void Livrare(qint64 id, qint64 publicatie, const QVariant &nr, const QString &nr2, qint64 punct, const QDate &data,
                 const QVariant &cantitate)
    {
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate) "
                                    "VALUES (?,?,?,?,?,?,?)"),
                     {id, publicatie, nr, nr2, punct, data, cantitate});
    }
    // A return line of a point (ReturIesiri).
    void Retur(qint64 id, qint64 publicatie, const QVariant &nr, const QString &nr2, qint64 punct, int cantitate,
               const QVariant &dataCerere = QVariant(), const QVariant &dataRetur = QVariant())
    {
        bd().Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur, "
                                    "DataCerere, DataRetur) VALUES (?,?,?,?,?,?,?,?)"),
                     {id, publicatie, nr, nr2, punct, cantitate, dataCerere, dataRetur});
    }
    // The issue numbers of a table's rows, "key:Nr", in key order.
    QStringList Numere(const QString &tabela, const QString &cheie)
    {
        QStringList r;
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT %1, Nr FROM %2 ORDER BY %1").arg(cheie, tabela));
        for (; !rs.Eof(); rs.MoveNext()) r << VarText(rs.Field(0)) + u':' + VarText(rs.Field(1));
        return r;
    }
};
