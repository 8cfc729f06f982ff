#pragma once
// Rows of a month of goods, returns and money, inserted as the windows that own them
// write them: receipt lines, delivery lines, return lines with their links, returns to
// suppliers of the older scheme, daily collections and payments.
//
// A mixin: the test that uses it owns the database and gives it through Baza().
#include "foundation/BazaDate.h"

#include <QDate>

class FixturaLunara {
public:
    const QDate Martie{2007, 3, 1};
    const QDate Aprilie{2007, 4, 1};

    virtual ~FixturaLunara() = default;
    virtual BazaDate &Baza() = 0;

    // Two publications, Gazeta (1) and Revista (2).
    void Publicatii()
    {
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (1, 'Gazeta', 1, 9)");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (2, 'Revista', 2, 9)");
    }
    void Executa(const char *sql, const QVariantList &p = {}) { Baza().Execute(QString::fromUtf8(sql), p); }

    void PunctL(qint32 id, const char *nume, int tip, int ordonare, QVariant sold = 0)
    {
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Sold, CodFiscal) "
                "VALUES (?, ?, ?, 1, ?, ?, ?, ?)",
                {id, QString::fromUtf8(nume).left(7), QString::fromUtf8(nume), ordonare, tip, sold,
                 QStringLiteral("RO%1").arg(id)});
    }
    void FurnizorL(qint32 id, const char *nume, QVariant delegat = {})
    {
        Executa("INSERT INTO Furnizori (FurnizorID, Denumire, NumeDelegat, CodFiscal) VALUES (?, ?, ?, ?)",
                {id, QString::fromUtf8(nume), delegat, QStringLiteral("F%1").arg(id)});
    }
    void VanzatorL(qint32 id, const char *nume, qint32 punct)
    {
        Executa("INSERT INTO Vanzatori (VanzID, Nume) VALUES (?, ?)", {id, QString::fromUtf8(nume)});
        Executa("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID) VALUES (?, ?, ?)", {id, id, punct});
    }
    // A receipt line of issue (publicatie, nr, "") from `furnizor`.
    void Receptie(qint32 id, qint32 publicatie, qint32 nr, const QDate &data, QVariant pret, qint32 furnizor = 1,
                  int cantitate = 100, double comision = 0)
    {
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, TVA, "
                "CantitateSuma, Comision) VALUES (?, 1, ?, ?, '', ?, ?, ?, 9, ?, ?)",
                {id, publicatie, nr, furnizor, data, pret, cantitate, comision});
    }
    // A delivery line; `pret` is the line's own price (the sheet's row price).
    void Livrare(qint32 id, qint32 punct, qint32 publicatie, qint32 nr, const QDate &data, int cantitate,
                 double comision = 0, QVariant pret = 0)
    {
        Executa("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, "
                "TVA, Comision, CotaRetur, MagazieID) VALUES (?, 1, ?, ?, '', ?, 1, ?, ?, ?, 9, ?, 100, 1)",
                {id, publicatie, nr, punct, data, cantitate, pret, comision});
    }
    // A return line of the point, linked to the delivery lines `legaturi` in that order.
    void ReturL(qint32 id, qint32 punct, qint32 publicatie, qint32 nr, const QDate &data, int cantitate,
               double comision = 0, std::initializer_list<qint32> legaturi = {})
    {
        Executa("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CotaRetur, Comision, "
                "CantitateRetur, Returnat) VALUES (?, 1, ?, ?, '', ?, ?, 100, ?, ?, 1)",
                {id, publicatie, nr, punct, data, comision, cantitate});
        for (qint32 l : legaturi) Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)", {id, l});
    }
    void ReturFurnizor(qint32 publicatie, qint32 nr, qint32 furnizor, const QDate &data, int cantitate, double comision = 0)
    {
        Executa("INSERT INTO ReturIntrari (PublicatieID, Nr, Nr2, FurnizorID, DataCerere, CantitateRetur, Comision) "
                "VALUES (?, ?, '', ?, ?, ?, ?)",
                {publicatie, nr, furnizor, data, cantitate, comision});
    }
    void IncasareL(qint32 punct, const QDate &data, QVariant si, QVariant sc, QVariant pm)
    {
        Executa("INSERT INTO Incasari (PunctID, Data, NrMonetar, SumaIesita, SumaCartele, PlusMinus) VALUES (?, ?, '', ?, ?, ?)",
                {punct, data, si, sc, pm});
    }
    void Plata(qint32 furnizor, const QDate &data, QVariant si, QVariant sc, QVariant pm)
    {
        Executa("INSERT INTO Plati (FurnizorID, Data, NrMonetar, SumaIesita, SumaCartele, PlusMinus) VALUES (?, ?, '', ?, ?, ?)",
                {furnizor, data, si, sc, pm});
    }
};

inline Currency Lei(const char *text)
{
    Currency c;
    Currency::TryParse(QString::fromUtf8(text), c);
    return c;
}
