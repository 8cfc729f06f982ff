#pragma once
// Shared fixture of the standing-order window tests: a fresh database with the
// shipped kinds, the name tables, the scripted dialogs, a stand-in main window, a
// home folder of the test's own, and short writers for the rows the windows read.
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "support/AcasaTest.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

class ComenziFixture : public ::testing::Test {
protected:
    AcasaTest m_acasa; // first: the other members live inside the test's home
    ComenziFixture()
    {
        Globale::Reseteaza();
        IncarcaNumeLuna();
        IncarcaNumeZi();
    }

    BazaDate &bd() { return t.bd(); }
    QString Home() const { return m_acasa.Cale(); }

    // Shipped kinds: 1 COT sold by weekday, 2 SAP one quantity (both numbered and
    // taking part in client orders), 6 books (not numbered, no client orders).
    // Client kinds 1, 3, 4, 5 take part in client orders; 2 (depot) and 6 do not.
    void Furnizor(int id, const QString &nume)
    {
        bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (?,?)"), {id, nume});
    }
    void Publicatie(int id, const QString &nume, int tip, QVariant furnizor = 1, QVariant tva = 5)
    {
        bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, "
                                    "StringZile) VALUES (?,?,?,?,?,1,'1111111')"),
                     {id, nume, tip, furnizor, tva});
    }
    void Client(int id, const QString &scurt, const QString &nume, int ordonare, int tip = 5)
    {
        bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) "
                                    "VALUES (?,?,?,1,?,?)"),
                     {id, scurt, nume, ordonare, tip});
    }
    // Prices: the single price and Pret1..Pret7.
    void Pret(int pub, double pret, std::array<double, 7> zile = {})
    {
        bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret, Pret1, Pret2, Pret3, Pret4, Pret5, Pret6, Pret7) "
                                    "VALUES (?,?,?,?,?,?,?,?,?)"),
                     {pub, pret, zile[0], zile[1], zile[2], zile[3], zile[4], zile[5], zile[6]});
    }
    void Comanda(int pub, int punct, int furnizor, int zi, QVariant cantitate)
    {
        bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?,?,?,?,?)"),
                     {pub, punct, furnizor, zi, cantitate});
    }
    // Every Comanda row, in the order stored, as "pub/punct/furnizor/zi/cantitate".
    QStringList Randuri()
    {
        QStringList l;
        Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT * FROM Comanda ORDER BY rowid"));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (const char *n : {"PublicatieID", "PunctID", "FurnizorID", "Zi", "Cantitate"})
                c << (rs.IsNull(QString::fromLatin1(n)) ? QStringLiteral("null") : rs.Text(QString::fromLatin1(n)));
            l << c.join(QLatin1Char('/'));
        }
        return l;
    }
    // A trigger that refuses to store a quantity (inserted or changed).
    void RefuzaCantitatea(int cantitate)
    {
        for (const char *op : {"INSERT", "UPDATE"})
            bd().Execute(QStringLiteral("CREATE TRIGGER refuza_%1 BEFORE %1 ON Comanda WHEN NEW.Cantitate = %2 "
                                        "BEGIN SELECT RAISE(ABORT, 'cantitate refuzata'); END")
                             .arg(QString::fromLatin1(op))
                             .arg(cantitate));
    }

    BazaTest t;
    DialoguriScriptate d;
    FereastraPrincipalaSimpla f;
};
