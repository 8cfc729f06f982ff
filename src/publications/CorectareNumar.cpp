#include "publications/CorectareNumar.h"

#include "foundation/PretFacturat.h"
#include "foundation/StocPublicatii.h"

#include <limits>

namespace CorectareNumar {

bool NumarIntreg(const QString &text, qint32 *valoare)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 10) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v > std::numeric_limits<qint32>::max()) return false;
    if (valoare) *valoare = qint32(v);
    return true;
}

QStringList Sugestii(BazaDate &bd, const QString &inceput)
{
    const QString t = inceput.trimmed().isNull() ? QStringLiteral("") : inceput.trimmed();
    QStringList r;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT DenPublicatie FROM Publicatii WHERE substr(DenPublicatie, 1, ?) "
                                                   "= ? COLLATE NOCASE ORDER BY DenPublicatie"),
                                    {qint64(t.size()), t});
    for (; !rs.Eof(); rs.MoveNext()) r << VarText(rs.Field(0));
    return r;
}

Exemplar Cauta(BazaDate &bd, const QString &denumire, const QDate &data)
{
    Exemplar e;
    e.Data = data;
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT d.IntrariID, d.PublicatieID, p.DenPublicatie, d.Nr, d.Nr2, d.Pret, d.Data, d.CantitateSuma "
                       "FROM DetaliiPublicatie d JOIN Publicatii p ON p.PublicatieID = d.PublicatieID "
                       "WHERE p.DenPublicatie = ? AND d.Data = ? ORDER BY d.IntrariID"),
        {denumire, data});
    if (rs.Eof()) return e;
    e.Gasit = true;
    e.IntrariID = rs.Long(QStringLiteral("IntrariID"));
    e.PublicatieID = rs.Long(QStringLiteral("PublicatieID"));
    e.DenPublicatie = rs.Text(QStringLiteral("DenPublicatie"));
    e.Nr = qint32(rs.Long(QStringLiteral("Nr")));
    // No second part is the empty text (a null one would be bound as Null).
    e.Nr2 = rs.IsNull(QStringLiteral("Nr2")) ? QStringLiteral("") : rs.Text(QStringLiteral("Nr2"));
    e.Pret = rs.Field(QStringLiteral("Pret"));
    e.CantitateSuma = rs.Field(QStringLiteral("CantitateSuma"));
    return e;
}

std::vector<LinieLivrare> Livrari(BazaDate &bd, qint64 publicatieId, const QDate &data)
{
    std::vector<LinieLivrare> r;
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT pl.DenPunct, pp.Nr, pp.Data FROM PunctPublicatie pp JOIN PuncteLucru pl ON pl.PunctID = "
                       "pp.PunctID WHERE pp.PublicatieID = ? AND pp.Data = ? ORDER BY pl.Ordonare, pl.PunctID, pp.ID"),
        {publicatieId, data});
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.Text(QStringLiteral("DenPunct")), rs.Field(QStringLiteral("Nr")), rs.Date(QStringLiteral("Data"))});
    return r;
}

namespace {
QString Nenul(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }

const QString kConditieLivrari = QStringLiteral(
    "PublicatieID = ? AND IFNULL(Nr, 0) = ? AND IFNULL(Nr2, '') = ? AND Data = ?");
}

int NumarLivrari(BazaDate &bd, const Exemplar &e)
{
    if (!e.Gasit) return 0;
    return int(VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE ") + kConditieLivrari,
                                 {e.PublicatieID, e.Nr, Nenul(e.Nr2), e.Data})));
}

QString MotivRefuz(BazaDate &bd, const Exemplar &e)
{
    if (!e.Gasit) return {};
    const QVariantList editie{e.PublicatieID, e.Nr, Nenul(e.Nr2)};
    // A row of the issue in `tabela` (meeting `si` too); a table the database lacks has none.
    auto exista = [&](const QString &tabela, const QString &si = {}) {
        if (!bd.TableExists(tabela)) return false;
        return !bd.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE PublicatieID = ? AND IFNULL(Nr, 0) = ? AND IFNULL(Nr2, '') = ?%2 "
                                         "LIMIT 1")
                              .arg(IdentificatorSql(tabela), si),
                          editie)
                    .isNull();
    };
    const QString trimis = QStringLiteral(" AND (Returnat <> 0 OR IFNULL(CantitateReturSuma, 0) <> 0)");
    if (exista(QStringLiteral("ReturIesiri")) || exista(QStringLiteral("ReturIesiriArhiva")) ||
        exista(QStringLiteral("ReturIntrari")) || exista(QStringLiteral("ReturIntrariArhiva")) || exista(QStringLiteral("DetaliiPublicatie"), trimis) ||
        exista(QStringLiteral("DetaliiPublicatieArhiva"), trimis))
        return MesajDupaRetur;
    return {};
}

bool Rescrie(BazaDate &bd, const Exemplar &e, qint32 nrNou, QString *refuz)
{
    if (!e.Gasit) return false;
    Tranzactie t(bd);
    const std::optional<PretFacturat::Linie> linie = PretFacturat::LinieStocata(bd, e.IntrariID);
    if (!linie || NumarLivrari(bd, e) == 0) return false; // rolled back: nothing changes
    if (!MotivRefuz(bd, e).isEmpty()) return false;
    auto refuza = [&](const QString &motiv) {
        if (refuz) *refuz = motiv;
        return false;
    };
    // The stock of both issues as the issue counts it whole: the receipt line's copies
    // move to the new number, the delivery lines' of its date with them.
    const qint64 livrate = VarLong(bd.Scalar(QStringLiteral("SELECT SUM(Cantitate) FROM PunctPublicatie WHERE ") + kConditieLivrari,
                                             {e.PublicatieID, e.Nr, Nenul(e.Nr2), e.Data}));
    const qint64 primite = VarLong(bd.Scalar(QStringLiteral("SELECT %1 FROM DetaliiPublicatie R WHERE R.IntrariID = ?")
                                                 .arg(StocPublicatii::SqlCopii(StocPublicatii::Sursa::Receptii, QStringLiteral("R"))),
                                             {e.IntrariID}));
    const QStringList lipsuri = StocPublicatii::Lipsuri(
        bd, {{StocPublicatii::Emisiune{e.PublicatieID, StocPublicatii::NrStocat(e.Nr), Nenul(e.Nr2)}, livrate - primite},
             {StocPublicatii::Emisiune{e.PublicatieID, StocPublicatii::NrStocat(nrNou), Nenul(e.Nr2)}, primite - livrate}});
    // No invoice of either number may read another price (asked first: it names the
    // invoice, where the stock of the old number would go short as well): the delivery lines move first,
    // then the receipt line, asked as the file's rule asks it; what the moved lines read
    // at the end is compared with what they read before.
    const PretFacturat::PreturiCitite inainte =
        PretFacturat::PreturiFacturate(bd, QStringLiteral("PP.PublicatieID = ? AND PP.Nr IN (?, ?)"), {e.PublicatieID, e.Nr, nrNou});
    // The stored stock moves from the old issue number to the new one with the lines
    // (the file's triggers).
    bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET Nr = ? WHERE ") + kConditieLivrari,
               {nrNou, e.PublicatieID, e.Nr, Nenul(e.Nr2), e.Data});
    PretFacturat::Linie noua = *linie;
    noua.Nr = nrNou;
    if (const auto f = PretFacturat::FacturaAtinsa(bd, linie, noua)) return refuza(MesajNeCorectat + PretFacturat::MotivFactura(*f));
    bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Nr = ? WHERE IntrariID = ?"), {nrNou, e.IntrariID});
    if (const auto f = PretFacturat::FacturaSchimbata(bd, inainte)) return refuza(MesajNeCorectat + PretFacturat::MotivFactura(*f));
    // The delivery lines of other dates stay with the old number, the copies of the
    // receipt line go: neither number may be left short.
    if (!lipsuri.isEmpty()) return refuza(QStringLiteral("Numarul nu poate fi corectat.\r\n") + lipsuri.join(QStringLiteral("\r\n")));
    t.Confirma();
    return true;
}

} // namespace CorectareNumar
