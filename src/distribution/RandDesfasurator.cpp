#include "distribution/RandDesfasurator.h"

#include "distribution/Comanda.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "publications/RegulaPret.h"

#include <limits>

namespace Desfasurator {

namespace {

QVariantList Cheie(const SursaRand &s)
{
    return {s.PublicatieID, VarLong(s.Nr), s.Nr2.isNull() ? QStringLiteral("") : s.Nr2, QVariant::fromValue(s.Pret), s.TVA};
}

const QString kCheie = QStringLiteral("PublicatieID = ? AND Nr = ? AND Nr2 = ? AND Pret = ? AND TVA = ?");

qint32 Intreg32(qint64 v)
{
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        throw DbEroare(6, QStringLiteral("Overflow"), QStringLiteral("StocAnterior"));
    return qint32(v);
}

} // namespace

int NrPuncte(const Grid &g)
{
    return qMax(0, g.Coloane() - LeftCell - 1 - RightCell);
}

SursaRand SursaDinRecordset(const Recordset &rs)
{
    SursaRand s;
    auto are = [&](const char *n) { return rs.FieldIndex(QString::fromLatin1(n)) >= 0; };
    auto camp = [&](const char *n) { return rs.Field(QString::fromLatin1(n)); };
    if (are("PublicatieID")) s.PublicatieID = VarLong(camp("PublicatieID"));
    if (are("DenPublicatie")) s.DenPublicatie = VarText(camp("DenPublicatie"));
    if (are("DenScurta")) s.DenScurta = VarText(camp("DenScurta"));
    if (are("Preluare")) s.Preluare = camp("Preluare");
    if (are("TipRetur")) s.TipRetur = camp("TipRetur");
    if (are("NrZiRetur")) s.NrZiRetur = camp("NrZiRetur");
    if (are("PeZile")) s.PeZile = VarLong(camp("PeZile")) != 0;
    if (are("Nr")) s.Nr = camp("Nr");
    if (are("Nr2")) s.Nr2 = VarText(camp("Nr2"));
    if (s.Nr2.isNull()) s.Nr2 = QStringLiteral("");
    if (are("Pret")) s.Pret = VarCurrency(camp("Pret"));
    if (are("TVA")) s.TVA = VarLong(camp("TVA"));
    if (are("Data")) s.Data = camp("Data");
    if (are("DesfasuratorID")) s.DesfasuratorID = VarLong(camp("DesfasuratorID"));
    return s;
}

Receptionat CantitateReceptie(BazaDate &bd, const SursaRand &s, qint64 receptieId)
{
    QVariantList p = Cheie(s);
    p << receptieId;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT IntrariID, CantitateSuma FROM DetaliiPublicatie WHERE ") + kCheie
                                        + QStringLiteral(" AND ReceptieID = ? ORDER BY IntrariID"),
                                    p);
    qint64 suma = 0;
    QStringList linii;
    for (; !rs.Eof(); rs.MoveNext()) {
        suma += rs.Long(QStringLiteral("CantitateSuma"));
        linii << QString::number(rs.Long(QStringLiteral("IntrariID")));
    }
    return {Intreg32(suma), linii.join(QLatin1Char(','))};
}

qint32 StocAnterior(BazaDate &bd, const SursaRand &s, qint64 receptieId, qint64 desfasuratorId)
{
    const QVariantList k = Cheie(s);
    const QVariantList emisiune = {k[0], k[1], k[2]};
    const QString fara = QStringLiteral("PublicatieID = ? AND Nr = ? AND Nr2 = ?");
    // One statement, five sums; an empty sum reads 0.
    QVariantList p = k;
    p << receptieId << emisiune << k << desfasuratorId << emisiune << emisiune;
    const QString sql =
        QStringLiteral("SELECT (SELECT COALESCE(SUM(CantitateSuma), 0) FROM DetaliiPublicatie WHERE ") + kCheie
        + QStringLiteral(" AND ReceptieID <> ?) AS Receptii, (SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIesiri WHERE ") + fara
        + QStringLiteral(") AS ReturPuncte, (SELECT COALESCE(SUM(Cantitate), 0) FROM PunctPublicatie WHERE ") + kCheie
        + QStringLiteral(" AND DesfasuratorID <> ?) AS AlteDesf, "
                         "(SELECT COALESCE(SUM(CantitateRetur), 0) FROM ReturIntrari WHERE ")
        + fara + QStringLiteral(") + (SELECT COALESCE(SUM(CantitateReturSuma), 0) FROM DetaliiPublicatie WHERE ") + fara
        + QStringLiteral(" AND Returnat <> 0) AS ReturFurnizori");
    Recordset rs = bd.OpenRecordset(sql, p);
    const qint64 total = rs.Long(QStringLiteral("Receptii")) + rs.Long(QStringLiteral("ReturPuncte"))
                         - rs.Long(QStringLiteral("AlteDesf")) - rs.Long(QStringLiteral("ReturFurnizori"));
    return Intreg32(total);
}

QColor CuloareStoc(qint64 stoc, bool pretNegativ)
{
    if (stoc == 0) return Alb();
    const bool ramas = stoc > 0;
    return ramas != pretNegativ ? Albastru() : Rosu();
}

StocRand CalculeazaStocRand(Grid &g, int r)
{
    const int c = g.Coloane();
    StocRand s;
    s.Receptionat = g.ValoareIntreaga(r, ColCant);
    s.Anterior = g.ValoareIntreaga(r, ColStocAnterior(c));
    for (int col = LeftCell; col <= c - RightCell - 2; ++col) s.Distribuit += g.ValoareIntreaga(r, col);
    s.Curent = s.Receptionat + s.Anterior - s.Distribuit;
    g.SetText(r, ColTotal(c), QString::number(s.Distribuit));
    g.SetText(r, ColStocCurent(c), QString::number(s.Curent));
    g.SetCuloareFundal(r, ColStocCurent(c), CuloareStoc(s.Curent, g.Valoare(r, ColPret) < 0));
    return s;
}

std::optional<QDate> DataRetur(const SursaRand &s)
{
    if (s.TipRetur.isNull() || VarLong(s.TipRetur) != 1) return std::nullopt;
    const QDate data = s.Data.isNull() ? QDate() : VarDate(s.Data);
    if (s.NrZiRetur.isNull() || !data.isValid()) {
        MsgBox(QStringLiteral("Exceptie in functia DataRetur: 94 Invalid use of Null"), Mesaj::OK);
        return std::nullopt;
    }
    QDate d = data.addDays(VarLong(s.NrZiRetur));
    if (!d.isValid()) {
        MsgBox(QStringLiteral("Exceptie in functia DataRetur: 6 Overflow"), Mesaj::OK);
        return std::nullopt;
    }
    if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(1);
    return d;
}

QString CantitatiPuncte(BazaDate &bd, const Grid &g, const SursaRand &s, const QDate &dataLucru)
{
    const int n = NrPuncte(g);
    const QString goale = QString(n, QLatin1Char('\t'));
    const qint64 preluare = s.Preluare.isNull() ? -1 : VarLong(s.Preluare);
    if (preluare != 1) {
        if (n > 0 && preluare == 2) MsgBox(QStringLiteral("Asta nu e facuta"), Mesaj::OK);
        if (n > 0 && (preluare == 3 || preluare == 4))
            MsgBox(QStringLiteral("Extragere incorecta. Trebuie extras din intrari si retur"), Mesaj::OK);
        return goale;
    }
    try {
        const int zi = s.PeZile ? RegulaPret::NumarZi(dataLucru) : 0;
        // The orders of every client of the publication, read once for the row.
        const std::map<qint64, Comanda::Gasite> comenzi = n > 0 ? Comanda::CitesteClienti(bd, s.PublicatieID, s.PeZile, zi)
                                                               : std::map<qint64, Comanda::Gasite>{};
        QString rezultat;
        for (int c = LeftCell; c < LeftCell + n; ++c) {
            const qint64 punct = g.Text(1, c).trimmed().toLongLong();
            QString camp;
            const auto gasit = comenzi.find(punct);
            const Comanda::Gasite gasite = gasit == comenzi.end() ? Comanda::Gasite{} : gasit->second;
            if (gasite.Numar() == 1) {
                const QVariant q = gasite.Prima();
                if (!q.isNull() && VarLong(q) != 0) camp = QString::number(VarLong(q));
            } else if (gasite.Numar() > 1) {
                MsgBox(QStringLiteral("CantitatiPuncte: Exista mai multe inregistrari in Comanda Clienti pt ") + s.DenPublicatie
                           + QStringLiteral(", data ") + dataLucru.toString(QStringLiteral("dd.MM.yyyy")),
                       Mesaj::OK);
            }
            rezultat += camp + QLatin1Char('\t');
        }
        return rezultat;
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Exceptie in functia CantitatiPuncte ") + QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere,
               Mesaj::OK);
        return goale;
    }
}

QString TextPret(Currency pret)
{
    QString t = pret.ToString(4);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    if (t == QStringLiteral("-0")) t = QStringLiteral("0");
    return t;
}

} // namespace Desfasurator
