/*
 * Gives each test its own database and turns short argument lists into single INSERT statements,
 * run through bd(). The writers are independent: none creates the rows that its ids refer to, so a
 * test adds the kind, supplier, publication and lines it needs under matching numbers. Numar and
 * Valoare then read back what the tested code left behind.
 */
#pragma once
// Shared fixture of the estimated receipt tests: a fresh database with the shipped
// reference rows, the scripted dialogs, and short writers for the rows the receipt
// reads.
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QDate>
#include <QVariant>
#include <gtest/gtest.h>

class AnteReceptieFixture : public ::testing::Test {
protected:
    // The members are built before this body runs, so the globals are reset once the database and
    // the scripted dialogs already exist.
    AnteReceptieFixture() { Globale::Reseteaza(); }

    BazaDate &bd() { return t.bd(); }
    // An issue's text part is stored as the empty text, never Null.
    static QString Text(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
    // Converts the scalar to a whole number; use Valoare when the raw value matters, since it
    // returns the variant unconverted.
    qint64 Numar(const QString &sql, const QVariantList &p = {}) { return VarLong(bd().Scalar(sql, p)); }
    QVariant Valoare(const QString &sql, const QVariantList &p = {}) { return bd().Scalar(sql, p); }

    // A kind of publication of our own (keys from 20), all rules given.
    void Tip(int id, const QString &scurt, bool peZile, int preluare, int prelPret = 1, bool cuNr = true,
             bool cuAdaos = false, QVariant nrZileNr = 0, QVariant procent = 0.0)
    {
        // The bound values follow the column order, so cuAdaos goes before cuNr although the
        // signature has them the other way round. CotaTVA is fixed at 5 and PrelComanda at 1.
        bd().Execute(QStringLiteral("INSERT INTO TipPublicatii (TipID, Denumire, DenScurta, CotaTVA, PeZile, CuAdaos, CuNr, "
                                    "PrelComanda, Preluare, PrelPret, NrZileNr, Procent) VALUES (?,?,?,5,?,?,?,1,?,?,?,?)"),
                     {id, QStringLiteral("Tip ") + scurt, scurt, int(peZile), int(cuAdaos), int(cuNr), preluare, prelPret,
                      nrZileNr, procent});
    }
    void Furnizor(int id, const QString &nume, int sters = 0)
    {
        bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire, Sters) VALUES (?,?,?)"), {id, nume, sters});
    }
    void Publicatie(int id, const QString &nume, int tip, QVariant furnizor = 1, int tipDesf = 1,
                    const QString &zile = QStringLiteral("1111111"), QVariant tva = 5, int sters = 0)
    {
        // Here tva is bound before tipDesf and zile, unlike in the parameter list; keep values and
        // columns in step when adding one.
        bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, "
                                    "StringZile, Sters) VALUES (?,?,?,?,?,?,?,?)"),
                     {id, nume, tip, furnizor, tva, tipDesf, zile, sters});
    }
    // Prices: the single price, the purchase price and Pret1..Pret7 as d1 + i.
    void Pret(int pub, double pret, double achizitie = 0, double zi1 = 0)
    {
        // With zi1 = 3 the row gets Pret1 = 3 up to Pret7 = 9. Leaving zi1 at 0 still stores 1 to
        // 6 in Pret2 to Pret7, so the day prices are not all zero.
        bd().Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID, Pret, PretAchizitie, Pret1, Pret2, Pret3, Pret4, Pret5, "
                                    "Pret6, Pret7) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                     {pub, pret, achizitie, zi1, zi1 + 1, zi1 + 2, zi1 + 3, zi1 + 4, zi1 + 5, zi1 + 6});
    }
    void Linie(qint64 id, int pub, int nr, const QString &nr2, const QDate &data, int cantitate, double pret = 2.5,
               int tva = 5, int furnizor = 1, qint64 receptie = 0, QVariant achizitie = {})
    {
        // MagazieID 1, Comision 10 and CotaRetur 100 are the same for every line. An omitted
        // achizitie is passed on as an invalid variant, not as 0.
        bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, "
                                    "FurnizorID, Data, Pret, PretAchizitie, CantitateSuma, TVA, Comision, CotaRetur) "
                                    "VALUES (?,?,1,?,?,?,?,?,?,?,?,?,10,100)"),
                     {id, receptie, pub, nr, Text(nr2), furnizor, data, pret, achizitie, cantitate, tva});
    }
    // Price and TVA default to the same values as in Linie, so the two rows agree unless a test
    // overrides one.
    void Distribuit(qint64 id, int pub, int nr, const QString &nr2, int cantitate, double pret = 2.5, int tva = 5)
    {
        bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate, Pret, TVA) "
                                    "VALUES (?,?,?,?,1,?,?,?)"),
                     {id, pub, nr, Text(nr2), cantitate, pret, tva});
    }
    void Comanda(int pub, int punct, int furnizor, int zi, QVariant cantitate)
    {
        bd().Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) VALUES (?,?,?,?,?)"),
                     {pub, punct, furnizor, zi, cantitate});
    }
    void Sablon(int furnizor, int pub, double comision, double cota)
    {
        // PunctID is fixed at 0, whereas Comanda lets the test choose it.
        bd().Execute(QStringLiteral("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) "
                                    "VALUES (?,0,?,?,?)"),
                     {furnizor, pub, comision, cota});
    }

    // Declared before d, so it is built first and destroyed last.
    BazaTest t;
    DialoguriScriptate d;
};
