#pragma once
// Return notes of 10 March 2026: the firm, the delivery-notes preparer, a seller of
// P1, two points (P1 an own point of sale, C2 a client with commission), two
// publications, and helpers that write a receipt line, a delivery line and a return
// line linked to it, as the receipt, the sheet and the return request write them.
#include "documents/AvizText.h"
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "support/BazaTest.h"
#include "support/StocVerificat.h"
#include "support/DialoguriScriptate.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <ostream>

#include "support/AfisareQString.h"

class FixturaActRetur {
public:
    BazaTest t;
    DialoguriScriptate dlg;
    const QDate Zi{2026, 3, 10};

    FixturaActRetur()
    {
        Globale::TelefonSuport = QStringLiteral("0722000000");
        Executa("INSERT INTO DateFirma (Denumire, J, CodFiscal, Capital, CodIBAN, Banca) VALUES ('Difuzare Presa SRL', "
                "'J40/1/2000', 'RO123', '200 RON', 'RO49AAAA1B31007593840000', 'Banca Unu')");
        Executa("INSERT INTO Intocmitori (IntocmitorID, Nume, CNP, Adresa, Aviz) VALUES (1, 'Alt Om', '1', 'X', 0), "
                "(2, 'Ana Ionescu', '2800101123456', 'Str. Mica 1', 1)");
        Executa("INSERT INTO Vanzatori (VanzID, Nume, CNP) VALUES (1, 'Ion Pop', '1800101123456')");
        Executa("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID, DataStop) VALUES (1, 1, 1, NULL)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Sters, Adresa) "
                "VALUES (1, 'P1', 'Chiosc Unu', 1, 1, 1, 0, 'Str. A 1'), (2, 'C2', 'Client Doi', 1, 2, 5, 0, 'Str. B 2')");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (1, 'Gazeta', 1, 9), "
                "(2, 'Revista', 2, 9)");
        Executa("INSERT INTO Receptii (ReceptieID, Data, TipDesfID, Denumire) VALUES (1, ?, 1, 'R1')", {Zi});
    }
    ~FixturaActRetur() { Globale::TelefonSuport.clear(); }

    BazaDate &bd() { return t.bd(); }
    void Executa(const char *sql, const QVariantList &p = {}) { t.bd().Execute(QString::fromUtf8(sql), p); }

    void Receptie(qint32 id, qint32 publicatie, qint32 nr, const char *nr2, const char *pret, int tva, QDate data = {})
    {
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) "
                "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 100)",
                {id, publicatie, nr, QString::fromUtf8(nr2), data.isValid() ? data : Zi, QString::fromUtf8(pret), tva});
    }
    // A delivery line `id` and the return line `id` linked to it.
    void Retur(qint32 id, qint32 punct, qint32 publicatie, qint32 nr, const char *nr2, int inapoi, double comision,
               int livrat = 10, QDate data = {}, QDate cerere = {})
    {
        // Given out whatever the stock (a return is priced by what was given,
        // also an issue never received, as an older file holds it).
        FisierVechiStocNegativ vechi(t.bd());
        const QDate zi = data.isValid() ? data : Zi;
        Executa("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, "
                "TVA, Comision, CotaRetur, MagazieID) VALUES (?, 1, ?, ?, ?, ?, 1, ?, ?, 0, 0, ?, 100, 1)",
                {id, publicatie, nr, QString::fromUtf8(nr2), punct, zi, livrat, comision});
        Executa("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CotaRetur, Comision, "
                "CantitateRetur) VALUES (?, 1, ?, ?, ?, ?, ?, 100, ?, ?)",
                {id, publicatie, nr, QString::fromUtf8(nr2), punct, cerere.isValid() ? cerere : Zi, comision, inapoi});
        Executa("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)", {id, id});
    }

    AvizText::Punct Punct(qint32 id)
    {
        return AvizText::PunctDin(t.bd().OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = ?"), {id}));
    }

    // The shipped files of sabloane/date copied into the data folder, as the run script does.
    void CopiazaSabloaneDate() { ::CopiazaSabloaneDate(t.Dosar()); }
};
