#include "returns/FacturaRetur.h"

#include "foundation/CifreLinie.h"
#include "foundation/CuArhiva.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "returns/ValoareRetur.h"

#include <algorithm>

namespace FacturaRetur {

SumeActRetur SumeAct(BazaDate &bd, qint64 actID)
{
    SumeActRetur r;
    SumeFactura::SumeAct &s = r.Sume;
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT ReturID, CantitateRetur, Comision, Arhivat FROM %1 ORDER BY ReturID")
            .arg(CuArhiva::Randuri(QStringLiteral("ReturIesiri"), QStringLiteral("ReturID, CantitateRetur, Comision"),
                                   QStringLiteral("ActID = ?1"))),
        {actID});
    for (; !rs.Eof(); rs.MoveNext()) {
        ++s.NrLinii;
        const auto pret = PretLinieRetur(bd, rs.Long(QStringLiteral("ReturID")), rs.Long(QStringLiteral("Arhivat")) != 0);
        if (!pret) {
            ++r.LiniiFaraPret;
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
        for (int i = 0; i < s.LiniiFaraPret; ++i) spune(MesajFaraPret, Mesaj::OK, {});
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
