/*
 * Reads a point's issues, prices and delivered copies from the database and turns them, with the
 * quantities typed later, into the texts of the count list. Articole gathers the issues and
 * RanduriArticole makes their rows; ValoareRand then values a row from its cell texts, and
 * SumeRanduri adds up the texts of the rows. The cells are the link between these steps, so what
 * one function writes the next must be able to read.
 */
#include "finance/Inventar.h"

#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/DepasireSuma.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "publications/RegulaPret.h"

#include <QRegularExpression>

namespace Inventar {

QVector<Punct> Puncte(BazaDate &bd)
{
    QVector<Punct> l;
    // PunctID settles equal values of Ordonare, so the list keeps the same order each time it is
    // read.
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PunctID, DenPunct FROM PuncteLucru ORDER BY Ordonare, PunctID"));
    for (; !rs.Eof(); rs.MoveNext()) l.push_back({qint32(rs.Long(QStringLiteral("PunctID"))), rs.Text(QStringLiteral("DenPunct"))});
    return l;
}

QString TextPublicatie(qint64 afisDenRetur, const QString &denumireTip, const QString &denScurta, const QString &denPublicatie)
{
    // The kind's texts are joined to the name with nothing between them; a blank shows there only
    // if the stored text holds one.
    switch (afisDenRetur) {
    case 0: return u' ' + denPublicatie;
    case 1: return denScurta + denPublicatie;
    case 2: return denumireTip + denPublicatie;
    default: return denPublicatie;
    }
}

QString TextNr(qint32 nr, const QString &nr2)
{
    // A publication without issue numbers shows none, not "0".
    if (nr == 0 && nr2.isEmpty()) return {};
    return nr2.isEmpty() ? QString::number(nr) : QString::number(nr) + u'/' + nr2;
}

// A price or a value on the list as every price shows: two decimals at least ("3.70"),
// the fourth-decimal digits of an amount that has them kept.
QString TextSumaLista(const Currency &suma) { return RegulaPret::TextPret(suma); }

// A value (counted copies x price) and the totals: money, so two decimals, rounded
// half to even once; a total adds the values as shown.
QString TextValoare(const Currency &suma) { return suma.Rounded(2).ToString(2); }

QString TextData(const QDate &zi)
{
    return QStringLiteral("Data: %1-%2-%3").arg(zi.day()).arg(zi.month()).arg(zi.year());
}

// One query finds the distinct issues, then two more per issue fetch its price and its quantity. A
// NULL Nr2 and an empty one count as the same issue; each of the queries has to fold them with
// IFNULL alike, or an issue listed by the first would not be found by the others.
QVector<Articol> Articole(BazaDate &bd, qint32 punctID)
{
    // Second numbers are compared exactly (never as patterns): "%" or "_" in one, or
    // its letter-case twin, is another issue.
    Recordset rs = bd.OpenRecordset(QStringLiteral(
        "SELECT DISTINCT pp.PublicatieID AS PublicatieID, pp.Nr AS Nr, IFNULL(pp.Nr2, '') AS Nr2, "
        "p.TipDesfID AS TipDesfID, p.DenPublicatie AS DenPublicatie, t.Denumire AS DenTip, "
        "t.DenScurta AS DenScurta, t.AfisDenRetur AS AfisDenRetur "
        "FROM PunctPublicatie pp "
        "JOIN Publicatii p ON p.PublicatieID = pp.PublicatieID "
        "JOIN TipPublicatii t ON t.TipID = p.TipID "
        "WHERE pp.PunctID = ? AND pp.CerutLaRetur = 0 AND EXISTS (SELECT 1 FROM DetaliiPublicatie d "
        "WHERE d.PublicatieID = pp.PublicatieID AND d.Nr = pp.Nr AND IFNULL(d.Nr2, '') = IFNULL(pp.Nr2, '')) "
        "ORDER BY p.TipDesfID, p.DenPublicatie, pp.Nr, IFNULL(pp.Nr2, '')"),
        {punctID});
    QVector<Articol> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        Articol a;
        a.PublicatieID = qint32(rs.Long(QStringLiteral("PublicatieID")));
        a.Nr = qint32(rs.Long(QStringLiteral("Nr")));
        a.Nr2 = rs.Text(QStringLiteral("Nr2"));
        a.DenPublicatie = rs.Text(QStringLiteral("DenPublicatie"));
        a.Publicatie = TextPublicatie(rs.Long(QStringLiteral("AfisDenRetur")), rs.Text(QStringLiteral("DenTip")),
                                      rs.Text(QStringLiteral("DenScurta")), a.DenPublicatie);
        const QVariantList cheie{a.PublicatieID, a.Nr, a.Nr2};
        Recordset pret = bd.OpenRecordset(QStringLiteral(
            "SELECT Pret FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? AND IFNULL(Nr2, '') = ? "
            "ORDER BY Data DESC, IntrariID ASC LIMIT 1"), cheie);
        if (!pret.Eof()) {
            a.ArePret = true;
            a.Pret = pret.Cur(QStringLiteral("Pret"));
        }
        // CerutLaRetur is not tested here, unlike in the list query: an issue with an open line of
        // 10 copies and a covered line of 5 shows 15, while an issue with covered lines alone is
        // not listed.
        Recordset cant = bd.OpenRecordset(QStringLiteral(
            "SELECT SUM(Cantitate) AS Cant FROM PunctPublicatie WHERE PunctID = ? AND PublicatieID = ? AND Nr = ? "
            "AND IFNULL(Nr2, '') = ?"), {punctID, a.PublicatieID, a.Nr, a.Nr2});
        a.CantIntrat = cant.Eof() ? 0 : cant.Long(QStringLiteral("Cant"));
        l.push_back(a);
    }
    return l;
}

Antet CitesteAntet(BazaDate &bd, qint32 punctID, const QString &punctAles, const QDate &zi)
{
    Antet a;
    a.Firma = VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM DateFirma LIMIT 1")));
    a.PunctAles = punctAles;
    a.DenPunct = VarText(bd.Scalar(QStringLiteral("SELECT DenPunct FROM PuncteLucru WHERE PunctID = ?"), {punctID}));
    a.Zi = zi;
    return a;
}

RanduriLista RanduriArticole(const QVector<Articol> &articole)
{
    RanduriLista l;
    int k = 0;
    for (const Articol &a : articole) {
        // Counted before the price is looked at, so an issue without one keeps its number and the
        // numbering has no gaps.
        ++k;
        const QString pret = a.ArePret ? TextSumaLista(a.Pret) : QString();
        l.Randuri << QStringList{QString::number(a.PublicatieID), QString::number(k), a.Publicatie, TextNr(a.Nr, a.Nr2), pret,
                                 QString::number(a.CantIntrat)}
                         .join(u'\t');
        if (!a.ArePret)
            l.Mesaje << QStringLiteral("Publicatia ") + a.DenPublicatie + QStringLiteral(", nr: ") + QString::number(a.Nr) +
                            QStringLiteral(" nu are intrare. De verificat");
    }
    return l;
}

qint64 CitesteCantitate(const QString &text)
{
    // At most 18 digits, so the conversion below cannot overflow a qint64. A leading minus is
    // read, but "+3", "12.5" and "1 000" do not match and count as 0.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return 0;
    return t.toLongLong();
}

namespace {
// Written by ValoareRand and recognised by SumeRanduri, so both must use this one text; a
// different spelling would be skipped as an unreadable value and the total would look complete.
const QString TextDepasire = QStringLiteral("Depasire");

bool InCurrency(__int128 raw) { return raw >= __int128(Currency::Min().Raw()) && raw <= __int128(Currency::Max().Raw()); }
} // namespace

Sume SumeRanduri(const QVector<RandNumarat> &randuri)
{
    // Summed in 128 bits so that many large values cannot wrap around before the range is checked.
    __int128 cantitati = 0, valori = 0;
    bool depasire = false;
    for (const RandNumarat &r : randuri) {
        cantitati += CitesteCantitate(r.Cantitate);
        const QString t = r.Valoare.trimmed();
        Currency v;
        if (t == TextDepasire) depasire = true;
        else if (Currency::TryParse(t, v)) valori += v.Raw();
    }
    // The range test has to precede the narrowing to qint64, which would otherwise cut an
    // oversized sum to a wrong but plausible amount. Values that do not parse, such as an empty
    // cell, added nothing.
    return {QString::number(qint64(cantitati)),
            depasire || !InCurrency(valori) ? TextDepasire : TextValoare(Currency::FromRaw(qint64(valori)))};
}

QString ValoareRand(const QString &textPret, const QString &cantitate)
{
    Currency pret;
    // The reset makes the result independent of whatever a failed parse left in `pret`.
    if (!Currency::TryParse(textPret.trimmed(), pret)) pret = Currency();
    // Copies times price rounded once to the cent, as every document values a line.
    try {
        // The price enters with all its decimals: 3 x 2.3333 is 6.9999 and shows "7.00", where a
        // price rounded first would give 6.99. An overflow is caught here and becomes a text, so
        // one impossible row does not stop the rest of the list.
        return TextValoare(CifreLinie::Valoare(CitesteCantitate(cantitate), pret));
    } catch (const DepasireSuma &) {
        return TextDepasire;
    }
}

} // namespace Inventar
