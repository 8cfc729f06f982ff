/*
 * Books the returned copies of one request date on the single depot, as a negated total per stock
 * entry. The preconditions are checked first, and a refusal returns before a transaction is
 * opened; after that one loop sums the returns of an entry and updates or inserts the depot's row.
 * Messages gather in the result, in order, and nothing is shown from here.
 */
#include "returns/TransferDepozit.h"

#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "platform/Dialoguri.h"

namespace TransferDepozit {

RezultatRetur Transfera(BazaDate &bd, const QDate &data, int furn)
{
    RezultatRetur rez;
    const auto spune = [&rez](const QString &text) { rez.Mesaje.push_back({text, Mesaj::OK}); };
    if (furn != 1) {
        spune(QStringLiteral("Transferul functioneaza numai daca este setat in Optiuni"));
        return rez;
    }
    try {
        ClepsidraActiva clepsidra;
        // month() counts from 1 and the name table from 0, hence the minus one: March, month 3,
        // reads element 2.
        if (VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE DataCerere = ?"), {data})) == 0) {
            spune(QStringLiteral("In data ") + QString::number(data.day()) + QLatin1Char(' ') +
                  Globale::NumeLuna[size_t(data.month() - 1)] + QLatin1Char(' ') + QString::number(data.year()) +
                  QStringLiteral(" nu exista retur"));
            return rez;
        }
        Recordset depozite = bd.OpenRecordset(QStringLiteral("SELECT PunctID FROM PuncteLucru WHERE Tip = 2"));
        if (depozite.RecordCount() == 0) {
            spune(QStringLiteral("Nu puteti efectua transfer pentru ca nu aveti un Punct de Lucru de tip Depozit"));
            return rez;
        }
        // Exactly one depot is required, because with two the PunctID read below would be that of
        // whichever row came first.
        if (depozite.RecordCount() > 1) {
            spune(QStringLiteral("Transferul nu poate fi efectuat pt ca aveti mai multe Puncte de lucru de tip Depozit"));
            return rez;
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
            // The depot's own row stays out of the sum so that the transfer can be repeated.
            // Points that returned 3 and 4 give 7, and the depot gets -7; with that row included,
            // a second run would find 3 + 4 - 7 = 0 and wipe the booking.
            const qint64 suma = VarLong(bd.Scalar(
                QStringLiteral("SELECT SUM(CantitateRetur) FROM PunctPublicatie WHERE ID = ? AND PunctID <> ?"), {id, depozit}));
            const qint64 randuri = VarLong(bd.Scalar(
                QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE ID = ? AND PunctID = ?"), {id, depozit}));
            // With several depot rows nothing tells which one holds the booking, so the entry is
            // skipped with its own message and counted, while the rest are still transferred.
            if (randuri > 1) {
                spune(QStringLiteral("Eroare: Sunt mai multe ID-uri pentru depozit"));
                ++sarite;
            } else if (randuri == 1) {
                // An entry whose points now total 0 gets 0, not what an earlier run left.
                bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET CantitateRetur = ? WHERE ID = ? AND PunctID = ?"),
                           {-suma, id, depozit});
            } else if (suma != 0) {
                // A depot row is added only for a total other than 0, so an entry without returns
                // gets no empty row.
                bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, CantitateRetur) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {id, intrari.Field(QStringLiteral("PublicatieID")), intrari.Field(QStringLiteral("Nr")),
                            intrari.Text(QStringLiteral("Nr2")), depozit, -suma});
            }
        }
        t.Confirma();
        // Set after the commit, so a commit that throws reaches the catch with Salvat still false.
        rez.Salvat = true;
        if (sarite > 0)
            spune(QStringLiteral("Transfer incheiat, dar ") + QString::number(sarite) +
                  QStringLiteral(" intrari nu au fost transferate."));
        else
            spune(QStringLiteral("Transfer incheiat cu succes!"));
        return rez;
    } catch (const DbEroare &err) {
        // Rolled back when the transaction's scope was left.
        spune(err.TextCuSursa(u"\r\n"));
        return rez;
    }
}

} // namespace TransferDepozit
