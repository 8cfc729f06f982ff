/*
 * Takes whole issues out of the returns requested on one date. RanduriCorectare gives one ticked
 * row per issue, and SalveazaCorectare works on the rows handed back unticked: MotivPastrare is
 * asked first, then StergeEditie removes the lines. The issue travels between the two as the text
 * of column 4, so what TextNumar writes has to split back into the same Nr and Nr2.
 */
#include "returns/CorectareRetur.h"

#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "receiving/TextNumar.h"
#include "returns/CerereRetur.h"
#include "returns/CopiiRetur.h"
#include "returns/ValoareRetur.h"

#include <vector>

namespace CorectareRetur {

namespace {
const QString kCRLF = QStringLiteral("\r\n");
}

QStringList RanduriCorectare(BazaDate &bd, const QDate &dataCerere)
{
    // DISTINCT folds the lines of several points into one row, and a Null and an empty Nr2 into
    // one issue. The left join keeps publications whose type is not found.
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT DISTINCT P.TipID, P.DenPublicatie, R.PublicatieID, R.Nr, IFNULL(R.Nr2, '') AS Nr2, "
                       "T.Denumire AS DenumireTip, T.DenScurta, T.AfisDenRetur "
                       "FROM ReturIesiri R JOIN Publicatii P ON P.PublicatieID = R.PublicatieID "
                       "LEFT JOIN TipPublicatii T ON T.TipID = P.TipID "
                       "WHERE R.DataCerere = ? ORDER BY P.DenPublicatie, R.Nr, IFNULL(R.Nr2, ''), R.PublicatieID"),
        {dataCerere});
    QStringList randuri;
    const QChar tab = QLatin1Char('\t');
    // The running number is taken before the row is appended, so the first row reads 1. Six tabs
    // after the issue leave columns 5 to 9 empty and put the tick in column 10.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nume = DenumireRetur(rs.Field(QStringLiteral("AfisDenRetur")), rs.Field(QStringLiteral("DenScurta")),
                                           rs.Field(QStringLiteral("DenumireTip")), rs.Text(QStringLiteral("DenPublicatie")));
        // Columns 1 .. 10: key, number, name, issue, five empty, the tick.
        randuri << QString::number(rs.Long(QStringLiteral("PublicatieID"))) + tab + QString::number(randuri.size() + 1) +
                       tab + nume + tab + TextNumar(rs.Field(QStringLiteral("Nr")), rs.Field(QStringLiteral("Nr2"))) +
                       QString(6, tab) + QStringLiteral("1");
    }
    return randuri;
}

int StergeEditie(BazaDate &bd, const QDate &dataCerere, qint32 publicatieID, qint32 nr, const QString &nr2)
{
    // The keys are collected and the recordset closed before the first deletion, so the loop does
    // not delete from the rows it is still reading.
    std::vector<qint64> linii;
    {
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT ReturID FROM ReturIesiri WHERE PublicatieID = ? AND Nr = ? AND IFNULL(Nr2, '') = ? "
                           "AND DataCerere = ? ORDER BY ReturID"),
            {publicatieID, nr, nr2.isNull() ? QStringLiteral("") : nr2, dataCerere});
        for (; !rs.Eof(); rs.MoveNext()) linii.push_back(rs.Long(QStringLiteral("ReturID")));
    }
    for (qint64 id : linii) CerereRetur::StergeLinieRetur(bd, id);
    return int(linii.size());
}

QString MotivPastrare(BazaDate &bd, const QDate &dataCerere, qint32 publicatieID, qint32 nr, const QString &nr2,
                      const QString &publicatie, const QString &numar)
{
    const QString n2 = nr2.isNull() ? QStringLiteral("") : nr2;
    // Summed over every point, because the removal takes the issue out at all of them together.
    qint64 deScos = 0;
    bool facturata = false;
    {
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT ReturID, CantitateRetur FROM ReturIesiri WHERE PublicatieID = ? AND Nr = ? "
                           "AND IFNULL(Nr2, '') = ? AND DataCerere = ? ORDER BY ReturID"),
            {publicatieID, nr, n2, dataCerere});
        for (; !rs.Eof(); rs.MoveNext()) {
            deScos += rs.Long(QStringLiteral("CantitateRetur"));
            facturata = facturata || CopiiRetur::LinieFacturata(bd, rs.Long(QStringLiteral("ReturID")));
        }
    }
    const QString cine = QStringLiteral("Publicatia ") + publicatie + QStringLiteral(" nr. ") + numar +
                         QStringLiteral(" nu poate fi scoasa din retur: ");
    if (facturata) return cine + QStringLiteral("returul ei este pe un act de retur facturat.");
    const CopiiRetur::Copii c = CopiiRetur::CopiiEditie(bd, publicatieID, nr, n2);
    // With 30 returned and 25 sent, taking out 10 would leave 20, so the issue stays; taking out 5
    // leaves exactly 25 and is allowed. Lines holding no copies can go whatever the figures are,
    // since removing them changes neither.
    if (deScos > 0 && c.Returnate - deScos < c.Trimise)
        return cine + QStringLiteral("furnizorului i s-au trimis deja ") + QString::number(c.Trimise) +
               QStringLiteral(" buc. din returul punctelor.");
    return QString();
}

RezultatRetur SalveazaCorectare(BazaDate &bd, const QDate &dataCerere, const std::vector<RandCorectat> &randuri)
{
    RezultatRetur rez;
    try {
        ClepsidraActiva clepsidra;
        Tranzactie t(bd);
        for (const RandCorectat &r : randuri) {
            const qint32 cheie = r.Cheie;
            // Ticked rows stay in the request, and a row with key 0 names no publication.
            if (cheie == 0 || r.Bifat) continue;
            const QString numar = r.Numar;
            const qint32 nr = ExtrageNr(numar, QStringLiteral("/"));
            const QString nr2 = ExtrageNr2(numar, QStringLiteral("/"));
            // Asked inside the transaction, after the deletions for earlier rows. A second
            // unticked row of the same issue therefore finds no lines, gets no reason to stay and
            // removes nothing.
            const QString motiv = MotivPastrare(bd, dataCerere, cheie, nr, nr2, r.Publicatie, numar);
            if (!motiv.isEmpty()) {
                rez.Mesaje.push_back({motiv, Mesaj::OK | Mesaj::Critical});
                return rez;  // rolled back: no issue is taken out
            }
            StergeEditie(bd, dataCerere, cheie, nr, nr2);
        }
        t.Confirma();
        rez.Salvat = true;
    } catch (const DbEroare &err) {
        // The transaction was rolled back when the scope above was left.
        rez.Mesaje.push_back({err.TextCuSursa(u"\r\n"), Mesaj::OK});
    }
    return rez;
}

} // namespace CorectareRetur
