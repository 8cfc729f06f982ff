#pragma once
// The rows the window tests of this folder start from: the firm, route 1 "Nord",
// supplier 1 "Distrib", the daily "Ziar" (publication 1: kind 2, VAT 5, on the
// "Ziare" sheet every day) and an estimated receipt 9 of the day `zi` holding issue 125
// of it, `copii` copies from Distrib at 2.5, on no goods-received note yet.
#include "foundation/FereastraPrincipala.h"
#include "support/BazaTest.h"

#include <QDate>

inline void ScrieZiarPrimit(BazaTest &t, const QDate &zi, int copii)
{
    for (const char *sql : {
             "INSERT INTO DateFirma (Denumire) VALUES ('Firma Test SRL')",
             "INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Nord', 1)",
             "INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (1, 'Distrib')",
             "INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, TipDesfID, StringZile) "
             "VALUES (1, 'Ziar', 2, 1, 5, 1, '1111111')",
         })
        t.bd().Execute(QString::fromLatin1(sql));
    t.bd().Execute(QStringLiteral("INSERT INTO Receptii (ReceptieID, Denumire, Data, TipDesfID) VALUES (9, 'N9', ?, 1)"), {zi});
    t.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, MagazieID, PublicatieID, Nr, Nr2, "
                                  "FurnizorID, Data, Pret, CantitateSuma, TVA, Comision, CotaRetur) "
                                  "VALUES (1, 9, 1, 1, 125, '', 1, ?, 2.5, ?, 5, 10, 100)"),
                   {zi, copii});
}

// The main window's context in which the next command opens its window on that receipt:
// creation mode `creare`, the day `zi`, receipt 9, the sheets of kind 1.
inline void ContextZiarPrimit(FereastraPrincipalaSimpla &f, int creare, const QDate &zi)
{
    f.Creare = quint8(creare);
    f.TipDesfasurator = 1;
    f.ReceptieID = 9;
    f.DataDeTransmis = zi;
}
