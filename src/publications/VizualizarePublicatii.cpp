/*
 * Supplies the publications viewer with its figures and with its two corrections, price and name.
 * CitesteDistributie reads the delivery lines of an issue in one pass and looks up each point's
 * returns the first time that point appears, so lines and totals agree. A price correction takes
 * two calls, RefuzPret to turn the typed text into an amount and SchimbaPret to store it, while
 * Redenumeste checks and writes in one. Refusals come back to the caller as text or inside the
 * answer. Only Redenumeste catches database errors; from the other functions they reach the
 * caller.
 */
#include "publications/VizualizarePublicatii.h"

#include "foundation/Globale.h"
#include "foundation/CotaTVA.h"
#include "foundation/PretFacturat.h"
#include "publications/RegulaPret.h"
#include "foundation/SumaTastata.h"

#include <QRegularExpression>
#include <map>

namespace VizualizarePublicatii {

QString DataInLitere(const QDate &data)
{
    // An invalid QDate has month 0, which would read NumeLuna at -1, so it leaves first. The table
    // starts at 0: March, month 3, reads entry 2.
    if (!data.isValid()) return {};
    return QString::number(data.day()) + QLatin1Char(' ') + Globale::NumeLuna[data.month() - 1] + QLatin1Char(' ') +
           QString::number(data.year());
}

QString DataInLitere(const QVariant &data)
{
    if (data.isNull() || !data.isValid()) return {};
    return DataInLitere(VarDate(data));
}

Distributie CitesteDistributie(BazaDate &bd, qint64 publicatieId, qint64 nr, const QString &nr2Dat, const QDate &data)
{
    // A null text would be bound as Null and match nothing: no second part is "".
    const QString nr2 = nr2Dat.isNull() ? QStringLiteral("") : nr2Dat;
    Distributie d;
    // What each point sent back of the issue, read once per point.
    struct Retur {
        // Kept apart from Suma because return lines may add up to 0 and still count as present.
        bool Are = false;
        qint64 Suma = 0;
        QDate Cerere, Retur;
    };
    // A std::map keeps references to its entries valid while others are added, so returPunct can
    // hand them out.
    std::map<qint64, Retur> retururi;
    auto returPunct = [&](qint64 punct) -> const Retur & {
        auto it = retururi.find(punct);
        if (it != retururi.end()) return it->second;
        Retur r;
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT CantitateRetur, DataCerere, DataRetur FROM ReturIesiri WHERE PublicatieID = ? AND "
                           "IFNULL(Nr, 0) = ? AND IFNULL(Nr2, '') = ? AND PunctID = ? ORDER BY ReturID"),
            {publicatieId, nr, nr2, punct});
        // Rows come by ReturID: quantities 3 and 2 give Suma 5 with the dates of the first row
        // alone.
        for (bool primul = true; !rs.Eof(); rs.MoveNext(), primul = false) {
            r.Are = true;
            r.Suma += rs.Long(QStringLiteral("CantitateRetur"));
            if (primul) {
                r.Cerere = rs.Date(QStringLiteral("DataCerere"));
                r.Retur = rs.Date(QStringLiteral("DataRetur"));
            }
        }
        // A point without returns is stored too, so its further lines do not query again.
        return retururi.emplace(punct, r).first->second;
    };

    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT pp.ID, pp.Cantitate, pl.PunctID, pl.DenPunct FROM PunctPublicatie pp JOIN PuncteLucru pl "
                       "ON pl.PunctID = pp.PunctID WHERE pp.PublicatieID = ? AND IFNULL(pp.Nr, 0) = ? AND "
                       "IFNULL(pp.Nr2, '') = ? AND pp.Data = ? ORDER BY pl.Ordonare, pl.PunctID, pp.Data DESC, pp.ID"),
        {publicatieId, nr, nr2, data});
    qint64 punctAnterior = 0;
    int nrCrt = 0;
    bool primul = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        LinieDistributie l;
        l.ID = rs.Long(QStringLiteral("ID"));
        l.PunctID = rs.Long(QStringLiteral("PunctID"));
        l.Punct = rs.Text(QStringLiteral("DenPunct"));
        l.Intrat = rs.Field(QStringLiteral("Cantitate"));
        // Needs the lines of a point side by side, which ordering by PunctID after Ordonare
        // ensures even when two points share an Ordonare. Points 7, 7, 9 are numbered 1, 2, 1.
        const bool punctNou = primul || l.PunctID != punctAnterior;
        nrCrt = punctNou ? 1 : nrCrt + 1;
        l.NrCrt = nrCrt;
        const Retur &r = returPunct(l.PunctID);
        l.AreRetur = r.Are;
        l.Retur = r.Suma;
        l.DataCerere = r.Cerere;
        l.DataRetur = r.Retur;
        d.TotalIntrat += VarLong(l.Intrat);
        // Two lines of a point that sent back 5 both show 5, but the total takes it once.
        if (punctNou) d.TotalRetur += r.Suma;
        punctAnterior = l.PunctID;
        primul = false;
        d.Linii.push_back(std::move(l));
    }
    return d;
}

QString RefuzPret(const QString &text, Currency *pret)
{
    const QString caseta = QStringLiteral("Pret");
    // Read into a local first, so that `pret` changes only after both checks have passed.
    Currency c;
    const QString refuz = SumaTastata::RefuzCitire(text, caseta, c, false);
    if (!refuz.isEmpty()) return refuz;
    if (c.Raw() < 0) return QStringLiteral("Valoarea din caseta '") + caseta + QStringLiteral("' nu poate fi negativa. Va rog sa corectati!");
    if (pret) *pret = c;
    return {};
}

QString SchimbaPret(BazaDate &bd, qint64 intrariID, const Currency &pret)
{
    Tranzactie t(bd);
    const std::optional<PretFacturat::Linie> l = PretFacturat::LinieStocata(bd, intrariID);
    if (!l) return {};
    PretFacturat::Linie noua = *l;
    noua.Pret = QVariant::fromValue(pret);
    if (const auto f = PretFacturat::FacturaAtinsa(bd, l, noua))
        return QStringLiteral("Pretul nu poate fi schimbat: ") + PretFacturat::MotivFactura(*f);
    // The line's own rate kept; the deliveries it prices follow it to the new price.
    PretFacturat::Repretuieste(bd, *l, pret, CitesteCotaTVA(l->TVA));
    t.Confirma();
    return {};
}

ProtocolDialog::Salvare Redenumeste(BazaDate &bd, qint64 publicatieId, const QString &numeTastat)
{
    ProtocolDialog::Salvare s;
    auto refuz = [&s](const QString &mesaj, int butoane, int camp) {
        s.Refuza(mesaj, butoane, camp);
        return s;
    };
    const QString nume = numeTastat.trimmed();
    if (nume.isEmpty())
        return refuz(QStringLiteral("Denumirea publicatiei nu poate fi goala."), Mesaj::OK | Mesaj::Exclamation, 0);
    if (nume.size() > LungimeDenumire)
        return refuz(QStringLiteral("Denumirea publicatiei poate avea cel mult %1 de caractere.").arg(LungimeDenumire),
                     Mesaj::OK | Mesaj::Exclamation, 0);
    try {
        // The -1 in place of publicatieId is what makes the publication's own name count as taken.
        if (ProtocolDialog::NumeExista(bd, QStringLiteral("Publicatii"), QStringLiteral("DenPublicatie"),
                                       QStringLiteral("PublicatieID"), nume, -1))
            return refuz(QStringLiteral("Denumirea ") + nume + QStringLiteral(" exista. Trebuie sa-i modificati numele."),
                         Mesaj::OK, 0);
        Tranzactie t(bd);
        // No row updated means that the publication is gone; Scris is set only after the commit.
        if (bd.Execute(QStringLiteral("UPDATE Publicatii SET DenPublicatie = ? WHERE PublicatieID = ?"), {nume, publicatieId}) == 0)
            return refuz(QStringLiteral("EROARE: Nu gasesc PublicatieID"), Mesaj::OK, -1);
        t.Confirma();
        s.Cheie = publicatieId;
        s.Scris = true;
    } catch (const DbEroare &e) {
        s.Eroare = e;
    }
    return s;
}

} // namespace VizualizarePublicatii
