#include "finance/Inventar.h"

#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/DepasireSuma.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/Grid.h"
#include "publications/RegulaPret.h"

#include <QRegularExpression>

namespace Inventar {

QVector<Punct> Puncte(BazaDate &bd)
{
    QVector<Punct> l;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PunctID, DenPunct FROM PuncteLucru ORDER BY Ordonare, PunctID"));
    for (; !rs.Eof(); rs.MoveNext()) l.push_back({qint32(rs.Long(QStringLiteral("PunctID"))), rs.Text(QStringLiteral("DenPunct"))});
    return l;
}

QString TextPublicatie(qint64 afisDenRetur, const QString &denumireTip, const QString &denScurta, const QString &denPublicatie)
{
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

QStringList Construieste(Grid &g, const Antet &antet, const QVector<Articol> &articole, const QFont &font)
{
    QStringList mesaje;
    const int N = int(articole.size());
    g.SetRedesenare(false);
    {
        UmplereGrid umplere(g);
        if (g.Randuri() > 1) g.StergeRanduri(1, g.Randuri() - 1);
        g.SetFontImplicit(font);
        g.AplicaStilComun();
        g.SetColoane(NrColoane);
        for (int c = 1; c < NrColoane; ++c) g.BlocheazaColoana(c, false);

        // Heading and titles.
        g.SetRanduri(1 + RandTitluri);
        // The firm's name whole: over the four columns before "Punctul", on more lines
        // when it needs them.
        g.Domeniu(1, 2, 1, 5).Uneste().SetIncadrare(true);
        g.SetText(1, 2, QStringLiteral("Unitatea: ") + antet.Firma);
        g.SetText(1, 6, QStringLiteral("Punctul: "));
        g.Domeniu(2, 3, 3, 5).Uneste().SetAldin(true).SetMarimeFont(12);
        g.SetText(2, 3, QStringLiteral("LISTA DE INVENTARIERE"));
        g.Domeniu(2, 6, 2, 7).Uneste();
        g.SetText(2, 6, antet.PunctAles);
        g.SetText(3, 6, QStringLiteral("Gestiunea: "));
        // The date cell spans the columns of both merges asked of row 4 (2-3, 3-4).
        g.Domeniu(4, 2, 4, 4).Uneste();
        g.SetText(4, 2, TextData(antet.Zi));
        g.Domeniu(4, 6, 4, 7).Uneste();
        g.SetText(4, 6, antet.DenPunct);
        static const char *const titluri[] = {"Nr crt", "Publicatie", "Nr", "Pret unitar", "Cant. Intrat", "Cant. Inventar", "Valoare"};
        for (int c = ColNrCrt; c <= ColValoare; ++c) g.SetText(RandTitluri, c, QString::fromLatin1(titluri[c - ColNrCrt]));
        g.Domeniu(RandTitluri, 2, RandTitluri, 8).SetAldin(true);
        static const int latimi[] = {30, 0, 30, 200, 50, 100, 80, 80, 100};
        for (int c = 0; c < NrColoane; ++c) g.SetLatimeColoana(c, latimi[c]);
        // The column titles show whole (after SetAldin: the bold text is measured).
        g.LargesteColoane({RandTitluri});
        for (int m : {Grid::Stanga, Grid::Dreapta, Grid::Sus, Grid::Jos, Grid::InteriorVertical})
            g.Domeniu(RandTitluri, 2, RandTitluri, 8).SetMargine(m, Grid::LinieGroasa);

        // The issues.
        int k = 0;
        for (const Articol &a : articole) {
            ++k;
            const QString pret = a.ArePret ? TextSumaLista(a.Pret) : QString();
            g.AdaugaRand(QStringList{QString::number(a.PublicatieID), QString::number(k), a.Publicatie,
                                     TextNr(a.Nr, a.Nr2), pret, QString::number(a.CantIntrat)}
                             .join(u'\t'));
            if (!a.ArePret)
                mesaje << QStringLiteral("Publicatia ") + a.DenPublicatie + QStringLiteral(", nr: ") + QString::number(a.Nr) +
                              QStringLiteral(" nu are intrare. De verificat");
        }

        // A name wider than its column goes on in the cell, on as many lines as it needs.
        if (N > 0) g.Domeniu(PrimulRandDate, ColPublicatie, PrimulRandDate + N - 1, ColPublicatie).SetIncadrare(true);

        // Footer.
        for (int i = 0; i < 5; ++i) g.AdaugaRand();
        const int ultim = g.Randuri() - 1;
        const int subsol = PrimulRandDate + N;
        g.Domeniu(PrimulRandDate, 2, ultim, 8).SetMargine(Grid::Stanga, Grid::LinieGroasa)
            .SetMargine(Grid::Dreapta, Grid::LinieGroasa)
            .SetMargine(Grid::Jos, Grid::LinieGroasa)
            .SetMargine(Grid::InteriorVertical, Grid::LinieSubtire)
            .SetMargine(Grid::InteriorOrizontal, Grid::LinieSubtire);
        g.Domeniu(subsol, 2, ultim, 8).SetMargine(Grid::Sus, Grid::LinieGroasa);
        g.Domeniu(RandTitluri, 4, ultim, 8).SetAliniere(Grid::Aliniere(10));
        const int total = subsol + 1;
        g.SetText(total, 2, QStringLiteral("Total pagina"));
        g.SetText(total, 3, QStringLiteral(" - "));
        g.SetText(total, 4, QStringLiteral(" - "));
        g.SetText(total + 1, 3, QStringLiteral("Comisia de inventariere"));
        g.SetText(total + 1, 5, QStringLiteral("Gestionar"));
        g.SetText(total + 1, 6, QStringLiteral("Gestionar *)"));
        g.SetText(total + 2, 2, QStringLiteral("Numele si prenumele"));
        g.SetText(total + 3, 2, QStringLiteral("Semnatura"));
        // The footer's texts show whole without widening "Nr crt" beyond its numbers:
        // the two signature labels over "Nr crt" and "Publicatie", "Total pagina" on
        // two lines when its column is narrower.
        g.Domeniu(total + 2, 2, total + 2, 3).Uneste();
        g.Domeniu(total + 3, 2, total + 3, 3).Uneste();
        g.Domeniu(total, 2, total, 2).SetIncadrare(true);
        g.LargesteColoane({total, total + 1, total + 2, total + 3});
        g.SetInaltimeRand(total, qMax(g.InaltimeRand(total), g.InaltimeNecesara(total, 2)));
        g.SetInaltimeRand(1, qMax(g.InaltimeRand(1), g.InaltimeNecesara(1, 2)));
        for (int r = PrimulRandDate; r < subsol; ++r)
            g.SetInaltimeRand(r, qMax(g.InaltimeRand(r), g.InaltimeNecesara(r, ColPublicatie)));

        // Only the issues' counted quantities take typing: whole copies.
        for (int c = 1; c < NrColoane; ++c) g.BlocheazaColoana(c, true);
        g.BlocheazaColoana(ColInventar, false);
        g.SetDoarCifre(ColInventar, true);
        g.SetLungimeMaxima(ColInventar, LungimeCantitate);
        g.Domeniu(1, ColInventar, RandTitluri, ColInventar).Blocheaza(true);
        g.Domeniu(subsol, ColInventar, ultim, ColInventar).Blocheaza(true);

        // On paper every sheet repeats the column captions and ends with its own
        // "Total pagina"; the last adds the whole list's total.
        SetarePaginaGrid &pg = g.Pagina();
        pg.RanduriTitlu = RandTitluri;
        pg.PrimulRandTitlu = RandTitluri;
        pg.RandTotal = total;
        pg.TotalPagina = [&g](const QVector<int> &randuri, bool general) { return TotalTiparit(g, randuri, general); };
    }
    g.SetRedesenare(true);
    g.Redeseneaza();
    return mesaje;
}

qint64 CitesteCantitate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch()) return 0;
    return t.toLongLong();
}

int UltimulRandDate(const Grid &g) { return g.Randuri() - 6; }
int RandTotal(const Grid &g) { return g.Randuri() - 4; }

namespace {
const QString TextDepasire = QStringLiteral("Depasire");

bool InCurrency(__int128 raw) { return raw >= __int128(Currency::Min().Raw()) && raw <= __int128(Currency::Max().Raw()); }
} // namespace

namespace {
// The counted copies and the values of rows `randuri`, as their cells show them.
struct Sume {
    QString Cantitati;
    QString Valori;
};
Sume SumeRanduri(const Grid &g, const QVector<int> &randuri)
{
    __int128 cantitati = 0, valori = 0;
    bool depasire = false;
    for (int i : randuri) {
        cantitati += CitesteCantitate(g.Text(i, ColInventar));
        const QString t = g.Text(i, ColValoare).trimmed();
        Currency v;
        if (t == TextDepasire) depasire = true;
        else if (Currency::TryParse(t, v)) valori += v.Raw();
    }
    return {QString::number(qint64(cantitati)),
            depasire || !InCurrency(valori) ? TextDepasire : TextValoare(Currency::FromRaw(qint64(valori)))};
}
} // namespace

QStringList TotalTiparit(const Grid &g, const QVector<int> &randuri, bool general)
{
    QVector<int> date;
    const int ultim = UltimulRandDate(g);
    for (int r : randuri)
        if (r >= PrimulRandDate && r <= ultim) date << r;
    const Sume s = SumeRanduri(g, date);
    QStringList t(NrColoane);
    t[ColNrCrt] = general ? QStringLiteral("Total general") : QStringLiteral("Total pagina");
    t[ColPublicatie] = QStringLiteral(" - ");
    t[ColNr] = QStringLiteral(" - ");
    t[ColInventar] = s.Cantitati;
    t[ColValoare] = s.Valori;
    return t;
}

void Recalculeaza(Grid &g, int r, int c)
{
    const int ultim = UltimulRandDate(g);
    if (r < PrimulRandDate || r > ultim || (c != ColPret && c != ColInventar)) return;

    Currency pret;
    if (!Currency::TryParse(g.Text(r, ColPret).trimmed(), pret)) pret = Currency();
    // Copies times price rounded once to the cent, as every document values a line.
    QString valoare = TextDepasire;
    try {
        valoare = TextValoare(CifreLinie::Valoare(CitesteCantitate(g.Text(r, ColInventar)), pret));
    } catch (const DepasireSuma &) {
    }
    g.SetText(r, ColValoare, valoare);

    QVector<int> toate;
    for (int i = PrimulRandDate; i <= ultim; ++i) toate << i;
    const Sume t = SumeRanduri(g, toate);
    const int total = RandTotal(g);
    g.SetText(total, ColInventar, t.Cantitati);
    g.SetText(total, ColValoare, t.Valori);
}

} // namespace Inventar
