#pragma once
// 10 March 2026: "Gazeta" (a daily kind shown with its short name "COT", ticked for
// returns) issue 123 received at 2.5 and delivered to P1 on lines 5 and 6 and to P2
// on line 7; "Revista" (a weekly, shown with a blank before its name, not ticked)
// issue 7/A received at 4 and delivered to P1 on line 8. The sheet and receipt that
// write these rows live elsewhere; here the rows are inserted as they write them.
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "platform/Grid.h"
#include "returns/CerereRetur.h"
#include "returns/ReturGrid.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QDate>
#include <ostream>

// Internal to each test file that includes it.
#include "support/AfisareQString.h"

class FixturaCereri {
public:
    BazaTest t;
    DialoguriScriptate dlg;
    const QDate Zi{2026, 3, 10};
    Grid grid;

    FixturaCereri()
    {
        Globale::TelefonSuport = QStringLiteral("0722000000");
        Executa("UPDATE TipPublicatii SET AfisDenRetur = 1, ReturBifat = 1, PrelRetur = 1 WHERE TipID = 1");
        Executa("UPDATE TipPublicatii SET AfisDenRetur = 0, ReturBifat = 0, PrelRetur = 1 WHERE TipID = 2");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES (1, 'P1', 'P1', 1, 1, 1)");
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip) VALUES (2, 'P2', 'P2', 1, 2, 1)");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (1, 'Gazeta', 1, 5)");
        Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (2, 'Revista', 2, 5)");
        Receptie(1, 1, 123, "", "2.5");
        Receptie(2, 2, 7, "A", "4");
        Linie(5, 1, 1, 123, "", 80, 10);
        Linie(6, 1, 1, 123, "", 90, 12.5);
        Linie(7, 2, 1, 123, "", 70, 15);
        Linie(8, 1, 2, 7, "A", 60, 20);
    }
    ~FixturaCereri() { Globale::TelefonSuport.clear(); }

    BazaDate &bd() { return t.bd(); }
    void Executa(const char *sql, const QVariantList &p = {}) { t.bd().Execute(QString::fromUtf8(sql), p); }
    qint64 Numar(const char *sql, const QVariantList &p = {}) { return VarLong(t.bd().Scalar(QString::fromUtf8(sql), p)); }

    void Receptie(qint32 id, qint32 publicatie, qint32 nr, const char *nr2, const char *pret, QDate data = {}, int tva = 5)
    {
        Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) "
                "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 100)",
                {id, publicatie, nr, QString::fromUtf8(nr2), data.isValid() ? data : Zi, QString::fromUtf8(pret), tva});
    }
    void Linie(qint32 id, qint32 punct, qint32 publicatie, qint32 nr, const char *nr2, double cota, double comision,
               QDate data = {})
    {
        Executa("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, Cantitate, Pret, "
                "TVA, Comision, CotaRetur, MagazieID) VALUES (?, 1, ?, ?, ?, ?, 1, ?, 10, 2.5, 5, ?, ?, 1)",
                {id, publicatie, nr, QString::fromUtf8(nr2), punct, data.isValid() ? data : Zi, comision, cota});
    }

    // The returns grid as the window lays it out before the rows: 7 header rows, 11
    // columns, the last a tick column; then the create-mode rows of `data`.
    bool Incarca(QDate data = {})
    {
        grid.SetRanduri(1);
        grid.SetColoane(11);
        grid.SetRanduri(7);
        grid.SetTip(CerereRetur::Coloana::Bifa, Grid::TipBifa);
        return CerereRetur::IncarcaRanduriCreare(bd(), grid, data.isValid() ? data : Zi);
    }
    QStringList Rand(int r) const
    {
        QStringList l;
        for (int c = 1; c < grid.Coloane(); ++c) l << grid.Text(r, c);
        return l;
    }
    QStringList Marcate()
    {
        QStringList l;
        Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT ID FROM PunctPublicatie WHERE CerutLaRetur <> 0 ORDER BY ID"));
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Text(QStringLiteral("ID"));
        return l;
    }
    QStringList Legaturi()
    {
        QStringList l;
        Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT ReturID, ID FROM RetPublic ORDER BY ReturID, ID"));
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("(%1,%2)").arg(rs.Text(QStringLiteral("ReturID")), rs.Text(QStringLiteral("ID")));
        return l;
    }
    bool Salveaza(const QString &nume, QDate data = {})
    {
        return CerereRetur::SalveazaCerereRetur(bd(), grid, nume, data.isValid() ? data : Zi);
    }
};
