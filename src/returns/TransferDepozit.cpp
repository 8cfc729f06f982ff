#include "returns/TransferDepozit.h"

#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "platform/Dialoguri.h"

namespace TransferDepozit {

bool Transfera(BazaDate &bd, const QDate &data, int furn)
{
    if (furn != 1) {
        MsgBox(QStringLiteral("Transferul functioneaza numai daca este setat in Optiuni"), Mesaj::OK);
        return false;
    }
    try {
        ClepsidraActiva clepsidra;
        if (VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE DataCerere = ?"), {data})) == 0) {
            MsgBox(QStringLiteral("In data ") + QString::number(data.day()) + QLatin1Char(' ') +
                       Globale::NumeLuna[size_t(data.month() - 1)] + QLatin1Char(' ') + QString::number(data.year()) +
                       QStringLiteral(" nu exista retur"),
                   Mesaj::OK);
            return false;
        }
        Recordset depozite = bd.OpenRecordset(QStringLiteral("SELECT PunctID FROM PuncteLucru WHERE Tip = 2"));
        if (depozite.RecordCount() == 0) {
            MsgBox(QStringLiteral("Nu puteti efectua transfer pentru ca nu aveti un Punct de Lucru de tip Depozit"), Mesaj::OK);
            return false;
        }
        if (depozite.RecordCount() > 1) {
            MsgBox(QStringLiteral("Transferul nu poate fi efectuat pt ca aveti mai multe Puncte de lucru de tip Depozit"), Mesaj::OK);
            return false;
        }
        const qint64 depozit = depozite.Long(QStringLiteral("PunctID"));

        int sarite = 0;
        Tranzactie t(bd);
        Recordset intrari = bd.OpenRecordset(
            QStringLiteral("SELECT ID, PublicatieID, Nr, COALESCE(Nr2, '') AS Nr2 FROM DetaliiPublicatie "
                           "WHERE DataCerere = ? AND Returnat = 0 AND ID IS NOT NULL ORDER BY IntrariID"),
            {data});
        for (; !intrari.Eof(); intrari.MoveNext()) {
            const QVariant id = intrari.Field(QStringLiteral("ID"));
            const qint64 suma = VarLong(bd.Scalar(
                QStringLiteral("SELECT SUM(CantitateRetur) FROM PunctPublicatie WHERE ID = ? AND PunctID <> ?"), {id, depozit}));
            const qint64 randuri = VarLong(bd.Scalar(
                QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE ID = ? AND PunctID = ?"), {id, depozit}));
            if (randuri > 1) {
                MsgBox(QStringLiteral("Eroare: Sunt mai multe ID-uri pentru depozit"), Mesaj::OK);
                ++sarite;
            } else if (randuri == 1) {
                // An entry whose points now total 0 gets 0, not what an earlier run left.
                bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET CantitateRetur = ? WHERE ID = ? AND PunctID = ?"),
                           {-suma, id, depozit});
            } else if (suma != 0) {
                bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {id, intrari.Field(QStringLiteral("PublicatieID")), intrari.Field(QStringLiteral("Nr")),
                            intrari.Text(QStringLiteral("Nr2")), depozit, -suma});
            }
        }
        t.Confirma();
        if (sarite > 0)
            MsgBox(QStringLiteral("Transfer incheiat, dar ") + QString::number(sarite) +
                       QStringLiteral(" intrari nu au fost transferate."),
                   Mesaj::OK);
        else
            MsgBox(QStringLiteral("Transfer incheiat cu succes!"), Mesaj::OK);
        return true;
    } catch (const DbEroare &err) {
        // Rolled back when the transaction's scope was left.
        MsgBox(QString::number(err.Numar) + QStringLiteral("\r\n") + err.Descriere + QStringLiteral("\r\n") + err.Sursa, Mesaj::OK);
        return false;
    }
}

} // namespace TransferDepozit
