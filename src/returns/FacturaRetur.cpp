#include "returns/FacturaRetur.h"

#include "foundation/CifreLinie.h"
#include "foundation/CuArhiva.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "returns/ValoareRetur.h"

#include <algorithm>

namespace FacturaRetur {

namespace {

// The return line `returID` has a link to a delivery line of its point (working; or,
// archived, among the archived and the working ones as PretLinieRetur looks).
bool LegataLucru(BazaDate &bd, qint64 returID)
{
    return !bd.Scalar(QStringLiteral("SELECT %1 FROM ReturIesiri L WHERE L.ReturID = ?").arg(SqlLinieLivrareRetur(QStringLiteral("L"))),
                      {returID})
                .isNull();
}
bool LegataArhivat(BazaDate &bd, qint64 returID, const QVariant &punct)
{
    return !bd.Scalar(QStringLiteral("SELECT 1 FROM RetPublicArhiva RPL WHERE RPL.ReturID = ?1 AND %1 LIMIT 1")
                          .arg(CuArhiva::Exista(QStringLiteral("PunctPublicatie"), QStringLiteral("ID = RPL.ID AND PunctID = ?2"))),
                      {returID, punct})
                .isNull();
}

} // namespace

SumeActRetur SumeAct(BazaDate &bd, qint64 actID)
{
    SumeActRetur r;
    SumeFactura::SumeAct &s = r.Sume;
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT L.*, P.DenPublicatie FROM %1 L LEFT JOIN Publicatii P ON P.PublicatieID = L.PublicatieID "
                       "ORDER BY L.ReturID")
            .arg(CuArhiva::Randuri(QStringLiteral("ReturIesiri"),
                                   QStringLiteral("ReturID, PunctID, PublicatieID, Nr, Nr2, CantitateRetur, Comision"),
                                   QStringLiteral("ActID = ?1"))),
        {actID});
    for (; !rs.Eof(); rs.MoveNext()) {
        ++s.NrLinii;
        const bool arhivat = rs.Long(QStringLiteral("Arhivat")) != 0;
        const auto pret = PretLinieRetur(bd, rs.Long(QStringLiteral("ReturID")), arhivat);
        if (!pret) {
            ++r.LiniiFaraPret;
            // A link to a delivery line whose issue has no receipt line left: the issue is
            // named, as every document names a delivery without a price; no link at all
            // leaves no delivery to name.
            const bool legata = arhivat ? LegataArhivat(bd, rs.Long(QStringLiteral("ReturID")), rs.Field(QStringLiteral("PunctID")))
                                        : LegataLucru(bd, rs.Long(QStringLiteral("ReturID")));
            r.MesajeFaraPret << (legata ? ::MesajFaraPret(rs.Text(QStringLiteral("DenPublicatie")), rs.Field(QStringLiteral("Nr")),
                                                          rs.Field(QStringLiteral("Nr2")))
                                        : MesajFaraPret);
            continue;
        }
        // Each line's figures as its return note prints them, rounded once to the cent:
        // the document's sums are then the note's own totals.
        const CifreLinie::Cifre l = CifreLinie::Linie(rs.Long(QStringLiteral("CantitateRetur")), pret->Pret.Pret, pret->Pret.TVA,
                                                      rs.Double(QStringLiteral("Comision")));
        s.Adauga(l, pret->Pret.TVA);
    }
    return r;
}

std::vector<FacturaSalvata::Rand> RanduriRetur(BazaDate &bd, const FacturaSalvata::Factura &f, const SpuneDocument &spune)
{
    std::vector<FacturaSalvata::Rand> randuri;
    Recordset acte = bd.OpenRecordset(
        QStringLiteral("SELECT ActID, Serie, Numar, Data FROM ActeRetur WHERE FacturaID = ? ORDER BY Data, ActID"), {f.FacturaID});
    for (; !acte.Eof(); acte.MoveNext()) {
        const SumeActRetur s = SumeAct(bd, acte.Long(QStringLiteral("ActID")));
        for (const QString &m : s.MesajeFaraPret) spune(m, Mesaj::OK, {});
        FacturaSalvata::Rand r;
        r.Sume = s.Sume;
        const QDate d = acte.Date(QStringLiteral("Data"));
        const QString data = d.isValid() ? FormatDouaCifre(qint16(d.day())) + u'.' + FormatDouaCifre(qint16(d.month())) + u'.' +
                                               QString::number(d.year()).rightJustified(4, u'0')
                                         : QString();
        r.Produs = QStringLiteral("Formularul ") + acte.Text(QStringLiteral("Serie")) + u' ' + acte.Text(QStringLiteral("Numar")) +
                   QStringLiteral(" / ") + data + QStringLiteral(" (") +
                   FormatSuma(r.Sume.Total) + QStringLiteral(" lei)");
        randuri.push_back(std::move(r));
    }
    return randuri;
}

bool CompleteazaFacturaRetur(BazaDate &bd, QString &sablon, qint64 facturaID, const QString &caleSablon,
                             const SpuneDocument &spune, FacturaSalvata::Totaluri *totaluri)
{
    return FacturaSalvata::CompleteazaFactura(bd, sablon, facturaID, caleSablon, spune, totaluri, RanduriRetur,
                                              FacturaSalvata::Forma::Retur);
}

} // namespace FacturaRetur
