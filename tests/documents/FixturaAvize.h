#pragma once
// A small day of deliveries: the firm, a preparer, two points (an own point of sale
// and a client with commission), publications with receipt lines, one saved sheet
// with a delivery note per point. The sheet that writes these rows lives elsewhere;
// here they are inserted as it writes them.
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "support/BazaTest.h"
#include "support/StocVerificat.h"

#include <QDate>
#include <ostream>

#include "support/AfisareQString.h"

class FixturaAvize {
public:
    BazaTest t;
    const QDate Zi{2017, 3, 5};

    FixturaAvize()
    {
        Executa("INSERT INTO DateFirma (Denumire, J, CodFiscal, Capital, CodIBAN, Banca, Telefon, Fax, Email, Oras, Str, nr, Judet) "
                "VALUES ('Difuzare Presa SRL', 'J40/1/2000', 'RO123', '200 RON', 'RO49AAAA1B31007593840000', 'Banca Unu', "
                "'021111', '021222', 'a@b.ro', 'Cluj', 'Lunga', '7', 'CJ')");
        Executa("INSERT INTO Intocmitori (IntocmitorID, Nume, CNP, Adresa, Aviz) VALUES (1, 'Ana Ionescu', '2800101123456', 'Str. Mica 1', 1)");
        Executa("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Nord', 1)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil, Sters, Adresa, IBAN) "
                "VALUES (1, 'PL1', 'Chiosc Unu', 1, 1, 1, 1, 0, 'Str. A 1', NULL)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil, Sters, Adresa, IBAN) "
                "VALUES (2, 'CL2', 'Client Doi', 1, 2, 5, 1, 0, 'Str. B 2', 'RO49AAAA1B31007593840000')");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (1, 'Ziarul', 1, 5)");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (2, 'Revista', 2, 5)");
        Executa("INSERT INTO Receptii (ReceptieID, Data, TipDesfID, Denumire) VALUES (1, ?, 1, 'R1')", {Zi});
        Receptie(1, 1, 10, "", "2.5", 5);
        Receptie(2, 2, 7, "A", "100", 5);
        Executa("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (1, 'D1', ?, 1, 1)", {Zi});
        Act(1, 1, 123);
        Act(2, 2, 7);
    }

    void Executa(const char *sql, const QVariantList &p = {}) { t.bd().Execute(QString::fromUtf8(sql), p); }

    void Receptie(qint32 id, qint32 publicatie, qint32 nr, const char *nr2, const char *pret, int tva, QDate data = {},
                  qint32 cantitate = 100)
    {
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) "
                "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)",
                {id, publicatie, nr, QString::fromUtf8(nr2), data.isValid() ? data : Zi, QString::fromUtf8(pret), tva, cantitate});
    }
    void Act(qint32 actID, qint32 punct, qint32 numar, qint32 desf = 1)
    {
        Executa("INSERT INTO ActeIesiri (ActID, Serie, Numar, DesfasuratorID, PunctID, Data, TipActID, IntocmitorID) "
                "VALUES (?, 'AE', ?, ?, ?, ?, 3, 1)",
                {actID, numar, desf, punct, Zi});
    }
    // A delivery line, whatever its issue's stock: the documents price what was given,
    // also an issue given out without its receipt line (no price), as an older file holds it.
    void Linie(qint32 id, qint32 act, qint32 punct, qint32 publicatie, qint32 nr, const char *nr2, int cant, double comision,
               const char *pret = "0", int tva = 0)
    {
        FisierVechiStocNegativ vechi(t.bd());
        Executa("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, TVA, "
                "Comision, CotaRetur, MagazieID) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, 1)",
                {id, publicatie, nr, QString::fromUtf8(nr2), punct, act, Zi, cant, QString::fromUtf8(pret), tva, comision});
    }
};
