/*
 * Saves in a fixed order: a new key, the header row under that key, then each document checked and
 * stamped with it, and the number range last. The header goes first because the stamps need its
 * key. Refusals come back as a reason plus a text for the clerk, and the two message builders
 * supply the wording for a document that is missing or already invoiced.
 */
#include "documents/SalvareFactura.h"

#include "foundation/Chei.h"
#include "platform/Numere.h"
#include "receiving/PlajaNrActe.h"

namespace SalvareFactura {

QString MesajDejaFacturat(const QString &serie, const QString &numar)
{
    return QStringLiteral("Avizul ") + serie + u' ' + numar +
           QStringLiteral(" este deja facturat. Factura nu a fost salvata!");
}

QString MesajAvizLipsa(const QString &serie, const QString &numar)
{
    return QStringLiteral("Avizul ") + serie + u' ' + numar + QStringLiteral(" nu mai exista. Factura nu a fost salvata!");
}

Rezultat Salveaza(BazaDate &bd, const Factura &f)
{
    // All or nothing: a refusal leaves the transaction uncommitted.
    Tranzactie t(bd);
    const qint64 cheie = Chei::Ia(bd, QStringLiteral("FacturiIesiri"), QStringLiteral("FacturaID"));
    const qint64 numar = qint64(RotunjestePar(ValoareNumerica(f.NumarCaseta)));
    bd.Execute(QStringLiteral("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data, IntocmitorID, "
                              "Valoare, ValTVA, ValTotala, SoferID) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
               {cheie, f.Serie.trimmed(), QString::number(numar), f.PunctID, f.TipAct, f.Data,
                QVariant::fromValue(f.Valoare), QVariant::fromValue(f.TVA), QVariant::fromValue(f.Total), f.SoferID});
    // Each check sees the stamps made earlier in the same transaction. If one ActID is listed
    // twice, the second pass reads Facturat = 1 and the whole save is refused as already invoiced.
    for (const Document &d : f.Documente) {
        // The table's name is the program's own constant, never typed.
        Recordset act = bd.OpenRecordset(QStringLiteral("SELECT Facturat FROM ") + f.TabelActe + QStringLiteral(" WHERE ActID = ?"),
                                         {d.ActID});
        // Tested before the flag is read, since without a row there is no Facturat value to look
        // at.
        if (act.Eof()) return {0, Refuz::Document, MesajAvizLipsa(d.Serie, d.Numar)};
        if (act.Bool(QStringLiteral("Facturat"))) return {0, Refuz::Document, MesajDejaFacturat(d.Serie, d.Numar)};
        // Read again at the save: a receipt line removed since the note was picked.
        const QString faraPret = f.RefuzPret ? f.RefuzPret(bd, d.ActID) : QString();
        if (!faraPret.isEmpty())
            return {0, Refuz::Document, QStringLiteral("Avizul ") + d.Serie + u' ' + d.Numar + QStringLiteral(": ") + faraPret};
        bd.Execute(QStringLiteral("UPDATE ") + f.TabelActe + QStringLiteral(" SET FacturaID = ?, Facturat = 1 WHERE ActID = ?"),
                   {cheie, d.ActID});
    }
    QString mesaj;
    // mesaj is filled by this call and handed on unchanged. Refuz::Numar lets the window tell a
    // number refusal from a document one.
    if (!PlajaNrActe::IaNumarFactura(bd, f.TipAct, f.NumarCaseta, &mesaj)) return {0, Refuz::Numar, mesaj};
    // Must stay after the last check: every return above leaves before this point.
    t.Confirma();
    return {cheie, Refuz::Niciunul, {}};
}

} // namespace SalvareFactura
