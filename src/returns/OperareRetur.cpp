/*
 * Reads the return lines of one point and date with their prices and limits, turns them into grid
 * text, recomputes row values and totals after an edit, and writes the returned quantities back.
 * LiniiPunct gathers the lines and TextRand lays each out as a row; ValoareRand and Totaluri then
 * work on plain values taken from the grid, without the database. SalveazaOperare does not rely on
 * the limits computed at load: it asks LimitaLinie and CopiiRetur again for each line inside its
 * transaction. A refused quantity undoes the whole save, while a line that no longer exists is
 * only reported and skipped.
 */
#include "returns/OperareRetur.h"

#include "foundation/CifreLinie.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "receiving/TextNumar.h"
#include "returns/CopiiRetur.h"
#include "returns/EditareRetur.h"
#include "returns/ValoareRetur.h"

#include <algorithm>

namespace OperareRetur {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Pads day and month to two digits and the year to four, e.g. 5 March 2024 gives 05-03-2024; an
// invalid date gives an empty cell.
QString TextData(const QDate &d)
{
    if (!d.isValid()) return QString();
    return FormatDouaCifre(qint16(d.day())) + QLatin1Char('-') + FormatDouaCifre(qint16(d.month())) + QLatin1Char('-') +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}


} // namespace

// No delivered copies count as 0. With 10 delivered and 4 on other lines the limit is 6; with 12
// on other lines it is 0, not -2.
qint64 LinieOperare::Limita() const { return std::max<qint64>(0, Intrate.value_or(0) - Luate); }

Currency LinieOperare::Valoare() const { return Pret ? CifreLinie::Valoare(CantitateRetur, *Pret) : Currency(); }

QString LinieOperare::TextRand(int nrCrt) const
{
    const QChar tab = QLatin1Char('\t');
    const Currency valoare = Valoare();
    QStringList c;
    // The fields follow the order of Coloana from column 1, so a field added or moved here must be
    // changed there too. A missing Intrate is left empty while a stored 0 shows as "0"; a returned
    // quantity of 0 is left empty. The last, empty field fills column 10.
    c << QString::number(PublicatieID) << QString::number(nrCrt) << Nume << TextNumar(Nr, Nr2)
      << (Intrate ? QString::number(*Intrate) : QString())
      << (CantitateRetur == 0 ? QString() : QString::number(CantitateRetur)) << (Pret ? CifreLinie::TextPret(*Pret) : QString())
      << (valoare.IsZero() ? QString() : FormatSuma(valoare)) << TextData(DataIntrare) << QString();
    return c.join(tab);
}

// Works in two passes: the lines are read into the vector and their recordset is closed, then each
// line is completed by queries of its own.
std::vector<LinieOperare> LiniiPunct(BazaDate &bd, qint32 punctID, const QDate &dataCerere)
{
    std::vector<LinieOperare> v;
    {
        // The LEFT JOIN keeps lines whose publication has no type. ReturID ends the sort so that
        // lines of the same issue keep a fixed order between loads.
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT R.ReturID, R.PublicatieID, R.Nr, IFNULL(R.Nr2, '') AS Nr2, R.CantitateRetur, "
                           "P.DenPublicatie, T.Denumire AS DenumireTip, T.DenScurta, T.AfisDenRetur "
                           "FROM ReturIesiri R JOIN Publicatii P ON P.PublicatieID = R.PublicatieID "
                           "LEFT JOIN TipPublicatii T ON T.TipID = P.TipID "
                           "WHERE R.DataCerere = ? AND R.PunctID = ? ORDER BY P.DenPublicatie, R.Nr, R.ReturID"),
            {dataCerere, punctID});
        for (; !rs.Eof(); rs.MoveNext()) {
            LinieOperare l;
            l.ReturID = rs.Long(QStringLiteral("ReturID"));
            l.PublicatieID = qint32(rs.Long(QStringLiteral("PublicatieID")));
            l.Nume = DenumireRetur(rs.Field(QStringLiteral("AfisDenRetur")), rs.Field(QStringLiteral("DenScurta")),
                                   rs.Field(QStringLiteral("DenumireTip")), rs.Text(QStringLiteral("DenPublicatie")));
            l.Nr = qint32(rs.Long(QStringLiteral("Nr")));
            l.Nr2 = rs.Text(QStringLiteral("Nr2"));
            l.CantitateRetur = qint32(rs.Long(QStringLiteral("CantitateRetur")));
            v.push_back(std::move(l));
        }
    }
    for (LinieOperare &l : v) {
        // Nr2 is compared through IFNULL because a Null equals nothing in SQL, and an issue
        // without Nr2 would otherwise find no receipt line.
        Recordset r = bd.OpenRecordset(
            QStringLiteral("SELECT Pret, Data FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? "
                           "AND IFNULL(Nr2, '') = ? ORDER BY IntrariID LIMIT 1"),
            {l.PublicatieID, l.Nr, l.Nr2});
        // Without a receipt line DataIntrare stays invalid and its cell empty; the price may still
        // come from PretLinieRetur below.
        if (!r.Eof()) {
            l.Pret = r.Cur(QStringLiteral("Pret"));
            l.DataIntrare = r.Date(QStringLiteral("Data"));
        }
        // The price every return document gives the line; a line linked with no
        // delivery line keeps the first receipt line's.
        if (const std::optional<PretRetur> p = PretLinieRetur(bd, l.ReturID)) l.Pret = p->Pret.Pret;
        // SUM over no rows gives Null, which leaves Intrate without a value; this keeps "never
        // delivered" apart from a delivered total of 0.
        const QVariant suma = bd.Scalar(QStringLiteral("SELECT SUM(Cantitate) FROM PunctPublicatie WHERE PublicatieID = ? "
                                                       "AND Nr = ? AND IFNULL(Nr2, '') = ? AND PunctID = ?"),
                                        {l.PublicatieID, l.Nr, l.Nr2, punctID});
        if (!suma.isNull()) l.Intrate = VarLong(suma);
        l.Minim = CopiiRetur::MinimLinie(bd, l.ReturID);
        l.Facturata = CopiiRetur::LinieFacturata(bd, l.ReturID);
        // Counts the point's other lines of the issue on all request dates, operated or not. The
        // line itself is excluded, otherwise its own quantity would lower its own limit.
        l.Luate = VarLong(bd.Scalar(QStringLiteral("SELECT IFNULL(SUM(CantitateRetur), 0) FROM ReturIesiri WHERE PublicatieID = ? "
                                                   "AND Nr = ? AND IFNULL(Nr2, '') = ? AND PunctID = ? AND ReturID <> ?"),
                                    {l.PublicatieID, l.Nr, l.Nr2, punctID, l.ReturID}));
    }
    return v;
}

// A tag that cannot be read as an amount counts as price 0, so the row still adds its copies to
// the total but no value.
Currency ValoareRand(const RandValoare &r)
{
    Currency p;
    if (!Currency::TryParse(r.TagPret, p)) p = Currency();
    // Each row's value rounded once to the cent, the total their sum, as the return note counts them.
    return CifreLinie::Valoare(r.Cantitate, p);
}

// Adds values already rounded per row: three rows worth 1.004 each total 3.00, where rounding only
// the sum would give 3.01.
TotalOperare Totaluri(const std::vector<RandValoare> &randuri)
{
    TotalOperare t;
    for (const RandValoare &r : randuri) {
        t.Cantitate += r.Cantitate;
        t.Valoare += ValoareRand(r);
    }
    return t;
}

qint64 LimitaRetur::Limita() const { return std::max<qint64>(0, Intrate - Luate); }

// Takes point and issue from the stored line itself, so the key alone is enough. If the line is
// gone both figures stay 0 and so does the limit.
LimitaRetur LimitaLinie(BazaDate &bd, qint64 returID)
{
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT IFNULL((SELECT SUM(P.Cantitate) FROM PunctPublicatie P WHERE P.PublicatieID = R.PublicatieID "
                       "AND P.Nr = R.Nr AND IFNULL(P.Nr2, '') = IFNULL(R.Nr2, '') AND P.PunctID = R.PunctID), 0) AS Intrate, "
                       "IFNULL((SELECT SUM(A.CantitateRetur) FROM ReturIesiri A WHERE A.PublicatieID = R.PublicatieID "
                       "AND A.Nr = R.Nr AND IFNULL(A.Nr2, '') = IFNULL(R.Nr2, '') AND A.PunctID = R.PunctID "
                       "AND A.ReturID <> R.ReturID), 0) AS Luate FROM ReturIesiri R WHERE R.ReturID = ?"),
        {returID});
    LimitaRetur l;
    if (!rs.Eof()) {
        l.Intrate = rs.Long(QStringLiteral("Intrate"));
        l.Luate = rs.Long(QStringLiteral("Luate"));
    }
    return l;
}

// Checks and writes row by row in the order given. Each early return leaves the scope without
// Confirma, which also undoes the rows already updated, and Salvat stays false.
RezultatRetur SalveazaOperare(BazaDate &bd, const QDate &dataCerere, const std::vector<RandOperat> &randuri)
{
    RezultatRetur rez;
    try {
        ClepsidraActiva clepsidra;
        Tranzactie t(bd);
        for (const RandOperat &r : randuri) {
            // Rows without a key, such as empty ones, carry no return line to update.
            if (r.Cheie == 0) continue;
            const qint64 returID = r.ReturID;
            const bool exista =
                !bd.Scalar(QStringLiteral("SELECT 1 FROM ReturIesiri WHERE ReturID = ?"), {returID}).isNull();
            if (!exista) {
                // The other rows are still saved, so the result can hold this message and Salvat
                // true together.
                rez.Mesaje.push_back({QStringLiteral("Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"), Mesaj::OK});
                continue;
            }
            const qint64 cantitate = r.Cantitate;
            // A line on an invoiced return document is part of the invoice's amounts.
            if (CopiiRetur::LinieFacturata(bd, returID)) {
                const qint64 stocata =
                    VarLong(bd.Scalar(QStringLiteral("SELECT CantitateRetur FROM ReturIesiri WHERE ReturID = ?"), {returID}));
                // An unchanged quantity lets the rest of the return be saved. The line is skipped
                // before the UPDATE, so its Returnat and DataRetur also stay as they were.
                if (cantitate == stocata) continue;
                rez.Mesaje.push_back({CopiiRetur::MesajLinieFacturata(r.Publicatie, r.Numar), Mesaj::OK | Mesaj::Critical});
                return rez;  // rolled back: nothing of the return is written
            }
            // What of the line already went back to a supplier stays returned.
            const qint64 minim = CopiiRetur::MinimLinie(bd, returID);
            // With 3 copies already sent back to a supplier, 3 is accepted and 2 is refused.
            if (cantitate < minim) {
                rez.Mesaje.push_back({CopiiRetur::MesajSubTrimis(r.Publicatie, r.Numar, minim), Mesaj::OK | Mesaj::Critical});
                return rez;
            }
            // What the point may still return, read again from the stored lines.
            const LimitaRetur limita = LimitaLinie(bd, returID);
            // The limit sees the updates made earlier in this transaction. With 10 delivered and
            // two lines of 4 each, raising the first to 6 is accepted, and the second is then held
            // to 4.
            if (cantitate > limita.Limita()) {
                rez.Mesaje.push_back({EditareRetur::MesajCantitateDepasita(r.Publicatie, r.Numar, limita.Intrate, limita.Limita()),
                                      Mesaj::OK | Mesaj::Critical});
                return rez;  // rolled back: nothing of the return is written
            }
            // A quantity of 0 is written too and marks the line as operated.
            bd.Execute(QStringLiteral("UPDATE ReturIesiri SET CantitateRetur = ?, Returnat = 1, DataRetur = ? "
                                      "WHERE ReturID = ?"),
                       {cantitate, dataCerere, returID});
        }
        t.Confirma();
        // Set after Confirma, so a commit that throws DbEroare leaves it false.
        rez.Salvat = true;
    } catch (const DbEroare &err) {
        // The transaction was rolled back when the scope above was left.
        rez.Mesaje.push_back({err.TextCuSursa(u"\r\n"), Mesaj::OK});
    }
    return rez;
}

} // namespace OperareRetur
