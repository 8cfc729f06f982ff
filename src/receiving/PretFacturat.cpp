#include "receiving/PretFacturat.h"

#include "receiving/CotaTVA.h"
#include "returns/ValoareRetur.h"

namespace PretFacturat {

QString TextFactura(const Factura &f)
{
    const QString fel = f.Retur ? QStringLiteral("factura de retur") : QStringLiteral("factura");
    // A document marked invoiced whose invoice row is missing still names its kind.
    if (f.Serie.trimmed().isEmpty() && f.Numar.trimmed().isEmpty()) return QStringLiteral("o ") + fel;
    QString t = fel + u' ';
    if (!f.Serie.trimmed().isEmpty()) t += f.Serie.trimmed() + u' ';
    return t + f.Numar.trimmed();
}

const QString MotivLivrari = QStringLiteral("livrarile catre clienti ale acestui numar isi iau pretul din el.");

bool PretuiesteLivrari(BazaDate &bd, qint64 intrariId)
{
    return VarLong(bd.Scalar(
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM PunctPublicatie PP WHERE PP.PublicatieID = D.PublicatieID "
                              "AND PP.Nr = D.Nr AND PP.Nr2 = D.Nr2 AND PP.Data = D.Data) AND NOT EXISTS (SELECT 1 FROM "
                              "DetaliiPublicatie X WHERE X.PublicatieID = D.PublicatieID AND X.Nr = D.Nr AND X.Nr2 = D.Nr2 "
                              "AND X.Data = D.Data AND X.IntrariID <> D.IntrariID) FROM DetaliiPublicatie D WHERE D.IntrariID = ?"),
               {intrariId})) != 0;
}

QString MotivFactura(const Factura &f) { return TextFactura(f) + QStringLiteral(" isi ia pretul din el."); }

namespace {

// The delivery lines PP (of publication, issue and date as the conditions say) priced by
// the receipt line D, put on an invoice: by their notes, or by the return lines that
// take their price from them. `editie` and `pretuieste` are conditions on D and PP.
QString Cautare(const QString &editie, const QString &pretuieste)
{
    return QStringLiteral(
               "SELECT F.Serie, F.Numar, 0 AS Retur, F.FacturaID FROM DetaliiPublicatie D JOIN PunctPublicatie PP ON %1 "
               "JOIN ActeIesiri A ON A.ActID = PP.ActID AND (A.Facturat <> 0 OR A.FacturaID IS NOT NULL) "
               "LEFT JOIN FacturiIesiri F ON F.FacturaID = A.FacturaID "
               "WHERE D.IntrariID = ?1 AND (%2) "
               "UNION ALL "
               "SELECT F.Serie, F.Numar, 1, F.FacturaID FROM DetaliiPublicatie D JOIN PunctPublicatie PP ON %1 "
               "JOIN RetPublic RP ON RP.ID = PP.ID JOIN ReturIesiri R ON R.ReturID = RP.ReturID AND R.PunctID = PP.PunctID "
               "AND PP.rowid = %3 "
               "JOIN ActeRetur A ON A.ActID = R.ActID AND (A.Facturat <> 0 OR A.FacturaID IS NOT NULL) "
               "LEFT JOIN FacturiIesiri F ON F.FacturaID = A.FacturaID "
               "WHERE D.IntrariID = ?1 AND (%2)")
        .arg(editie, pretuieste, SqlLinieLivrareRetur(QStringLiteral("R")));
}

} // namespace

std::optional<Factura> FacturaPretuita(BazaDate &bd, qint64 intrariId, bool pleaca, const std::optional<Editie> &editieNoua)
{
    if (intrariId == 0) return std::nullopt;
    // Its own issue: the delivery lines of its date of which it is the first receipt line
    // (documents/PretLivrare.h); renumbered, also those priced from their own price
    // because it is the issue's one receipt line (without it they would have no price).
    const QString aceeasiEditie =
        QStringLiteral("PP.PublicatieID = D.PublicatieID AND PP.Nr = D.Nr AND D.Nr2 = COALESCE(PP.Nr2, '')");
    const QString primaAZilei = QStringLiteral(
        "PP.Data = D.Data AND NOT EXISTS (SELECT 1 FROM DetaliiPublicatie X WHERE X.PublicatieID = D.PublicatieID "
        "AND X.Nr = D.Nr AND X.Nr2 = D.Nr2 AND X.Data = D.Data AND X.IntrariID < D.IntrariID)");
    const QString singura = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM DetaliiPublicatie X WHERE X.PublicatieID = D.PublicatieID AND X.Nr = D.Nr "
        "AND X.Nr2 = D.Nr2 AND X.IntrariID <> D.IntrariID)");
    QString sql = Cautare(aceeasiEditie, pleaca ? QStringLiteral("(") + primaAZilei + QStringLiteral(") OR (") + singura + QStringLiteral(")")
                                                   : primaAZilei);
    QVariantList legate = {intrariId};
    if (editieNoua) {
        // The new issue: the delivery lines of the line's date that would take their price
        // from it, being the first receipt line of that issue and date.
        const QString nouaEditie =
            QStringLiteral("PP.PublicatieID = ?2 AND PP.Nr = ?3 AND COALESCE(PP.Nr2, '') = ?4 AND PP.Data = COALESCE(?5, D.Data)");
        const QString primaNoua = QStringLiteral(
            "NOT EXISTS (SELECT 1 FROM DetaliiPublicatie X WHERE X.PublicatieID = ?2 AND X.Nr = ?3 AND X.Nr2 = ?4 "
            "AND X.Data = COALESCE(?5, D.Data) AND X.IntrariID < D.IntrariID)");
        sql += QStringLiteral(" UNION ALL ") + Cautare(nouaEditie, primaNoua);
        legate << editieNoua->PublicatieID << editieNoua->Nr
               << (editieNoua->Nr2.isNull() ? QStringLiteral("") : editieNoua->Nr2)
               << (editieNoua->Data.isValid() ? ValoareDeLegat(editieNoua->Data) : QVariant());
    }
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Serie, Numar, Retur FROM (") + sql +
                                        QStringLiteral(") ORDER BY Retur, FacturaID LIMIT 1"),
                                    legate);
    if (rs.Eof()) return std::nullopt;
    return Factura{rs.Text(QStringLiteral("Serie")), rs.Text(QStringLiteral("Numar")), rs.Long(QStringLiteral("Retur")) != 0};
}

std::optional<PretStocat> PretLinie(BazaDate &bd, qint64 intrariId)
{
    Recordset l = bd.OpenRecordset(QStringLiteral("SELECT Pret, TVA FROM DetaliiPublicatie WHERE IntrariID = ?"), {intrariId});
    if (l.Eof()) return std::nullopt;
    return PretStocat{l.Cur(QStringLiteral("Pret")), l.Field(QStringLiteral("TVA"))};
}

QString MotivNereevaluare(BazaDate &bd, qint64 intrariId, const QString &inceput, const Currency &pret,
                          std::optional<qint32> tva)
{
    if (intrariId == 0) return {};
    const std::optional<PretStocat> l = PretLinie(bd, intrariId);
    if (!l) return {};
    // The price as every document reads it: an empty price is 0, the rate as CotaTVA reads it.
    const bool acelasiPret = l->Pret == pret;
    const bool aceeasiCota = !tva || CitesteCotaTVA(l->TVA) == *tva;
    if (acelasiPret && aceeasiCota) return {};
    const std::optional<Factura> f = FacturaPretuita(bd, intrariId);
    if (!f) return {};
    return inceput + MotivFactura(*f);
}

} // namespace PretFacturat
