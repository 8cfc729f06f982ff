/*
 * Turns one delivery note's lines into totals, and amounts and dates into the texts the invoice
 * lists use. SumeAviz walks the lines, asks the pricing code for each line's price and VAT rate,
 * and hands the computed figures to Adauga, which keeps the running sums and the rate list. The
 * text helpers stand apart from the sums; only the date one touches shared state, the table of
 * month names.
 */
#include "documents/SumeFactura.h"

#include "documents/PretLivrare.h"
#include "foundation/CifreLinie.h"
#include "foundation/CuArhiva.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "foundation/Rutine.h"

#include <algorithm>

namespace SumeFactura {

SumeAct SumeAviz(BazaDate &bd, qint64 actID, const QVariant &desfasuratorID)
{
    SumeAct s;
    // The note's lines with the archived ones, priced from the receipt lines archived
    // with them: a note sums the same after the archiving as before it.
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT L.PublicatieID, L.Nr, L.Nr2, L.Data, L.DesfasuratorID, L.Cantitate, L.Comision, L.Pret, L.TVA, "
                       "P.DenPublicatie FROM %1 AS L LEFT JOIN Publicatii AS P ON P.PublicatieID = L.PublicatieID "
                       "ORDER BY L.ID")
            .arg(CuArhiva::Randuri(QStringLiteral("PunctPublicatie"),
                                   QStringLiteral("ID, PublicatieID, Nr, Nr2, Data, DesfasuratorID, Cantitate, Comision, Pret, TVA"),
                                   QStringLiteral("ActID = ?1"))),
        {actID});
    for (; !rs.Eof(); rs.MoveNext()) {
        // Counted before pricing, so a note whose lines all lack a price has NrLinii above 0 and
        // is reported through FaraPret, not as Anulat.
        ++s.NrLinii;
        const QVariant desf = rs.Field(QStringLiteral("DesfasuratorID"));
        // Two nulls count as the same sheet and a null against a value as different; the numbers
        // are compared only when both are set. With the note on sheet 12, a line on 12 passes,
        // while a line on 13 or on none is counted.
        if (desf.isNull() != desfasuratorID.isNull() || (!desf.isNull() && VarLong(desf) != VarLong(desfasuratorID)))
            ++s.LiniiAltDesfasurator;
        const auto pret = PretLinieLivrare(bd, qint32(rs.Long(QStringLiteral("PublicatieID"))),
                                           qint32(rs.Long(QStringLiteral("Nr"))), rs.Text(QStringLiteral("Nr2")),
                                           rs.Date(QStringLiteral("Data")), rs.Field(QStringLiteral("Pret")),
                                           rs.Field(QStringLiteral("TVA")));
        if (!pret) {
            // Only the first line without a price is named; later ones are skipped without
            // replacing the message.
            if (s.FaraPret.isEmpty())
                s.FaraPret = MesajFaraPret(rs.Text(QStringLiteral("DenPublicatie")), rs.Field(QStringLiteral("Nr")),
                                           rs.Field(QStringLiteral("Nr2")));
            continue;
        }
        // The note's own figures: the sums of its lines' figures, each to the cent.
        const CifreLinie::Cifre c = CifreLinie::Linie(rs.Long(QStringLiteral("Cantitate")), pret->Pret, pret->TVA,
                                                      rs.Double(QStringLiteral("Comision")));
        s.Adauga(c, pret->TVA);
    }
    return s;
}

void SumeAct::Adauga(const CifreLinie::Cifre &c, qint32 cota)
{
    Total += c.Valoare;
    Valoare += c.Baza;
    TVA += c.Tva;
    ComTotal += c.Comision;
    ComValoare += c.ComisionBaza;
    ComTVA += c.ComisionTva;
    // Finds the first rate not below cota, which is both where a duplicate would be and where a
    // new rate belongs. With {9, 19}, adding 9 changes nothing and adding 11 gives {9, 11, 19}.
    // The end test comes first so that the end position is never dereferenced.
    const auto loc = std::lower_bound(Cote.begin(), Cote.end(), cota);
    if (loc == Cote.end() || *loc != cota) Cote.insert(loc, cota);
}

QString Text(Currency suma) { return TextSumaSimpla(suma); }

QString TextAfisat(Currency suma) { return FormatSuma(suma); }

bool Citeste(const QString &text, Currency &suma)
{
    const QString t = text.trimmed();
    // An empty box is a refusal, not a zero, and suma keeps its earlier value here.
    if (t.isEmpty()) return false;
    return Currency::TryParse(t, suma);
}

QString TextData(const QDate &data)
{
    if (!data.isValid() || data.month() < 1) return {};
    // The month names are loaded on first need, judged by the first entry alone. The table counts
    // from 0, so March, month 3, is read at index 2.
    if (Globale::NumeLuna[0].isEmpty()) IncarcaNumeLuna();
    return QString::number(data.day()) + u' ' + Globale::NumeLuna[size_t(data.month() - 1)] + u' ' +
           QString::number(data.year());
}

} // namespace SumeFactura
