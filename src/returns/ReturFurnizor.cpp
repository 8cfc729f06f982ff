#include "returns/ReturFurnizor.h"

#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "returns/CerereRetur.h"
#include "returns/CopiiRetur.h"
#include "returns/EditareRetur.h"
#include "returns/ValoareRetur.h"
#include "returns/frmRetur.h"

#include <QStringList>
#include <map>
#include <set>
#include <vector>

namespace ReturFurnizor {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
constexpr int kPrimul = frmRetur::PrimulRand;
constexpr int kTotaluri = frmRetur::RanduriTotal;

// Hundredths of a unit as an amount.
Currency DinSutimi(__int128 sutimi) { return Currency::FromRaw(DivideHalfEven(sutimi, 1)) * 100; }

QString Numar(qint32 nr, const QString &nr2)
{
    return nr2.isEmpty() ? QString::number(nr) : QString::number(nr) + QLatin1Char('/') + nr2;
}

// An issue named by a grid row: column 1 and column 4 split at its first "/".
struct Editie {
    qint32 PublicatieID = 0;
    qint32 Nr = 0;
    QString Nr2;
};
Editie EditieRand(const Grid &g, int r)
{
    const QString numar = g.Text(r, 4);
    const QString nr2 = ExtrageNr2(numar, QStringLiteral("/"));
    // Bound as the empty text, never as Null, which would match nothing.
    return {qint32(g.ValoareIntreaga(r, 1)), ExtrageNr(numar, QStringLiteral("/")), nr2.isNull() ? QStringLiteral("") : nr2};
}

const QString kEditie = QStringLiteral("PublicatieID = ? AND Nr = ? AND COALESCE(Nr2, '') = ?");

int CotaTVA(BazaDate &bd, qint32 publicatie, std::map<qint32, int> &cache)
{
    const auto it = cache.find(publicatie);
    if (it != cache.end()) return it->second;
    const int t = int(VarLong(bd.Scalar(QStringLiteral("SELECT CotaTVA FROM Publicatii WHERE PublicatieID = ?"), {publicatie})));
    cache[publicatie] = t;
    return t;
}

// A data row of the grid ticked in its last column.
bool ExistaRandBifat(const Grid &g)
{
    const int bifa = g.Coloane() - 1;
    for (int r = kPrimul; r <= g.Randuri() - kTotaluri - 1; ++r)
        if (EditieRand(g, r).PublicatieID != 0 && g.Text(r, bifa) == QStringLiteral("1")) return true;
    return false;
}

// The one depot, or 0 after its message.
qint32 Depozit(BazaDate &bd, const QString &niciunul, const QString &maiMulte)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PunctID FROM PuncteLucru WHERE Tip = 2"));
    if (rs.RecordCount() == 0) {
        MsgBox(niciunul, Mesaj::OK);
        return 0;
    }
    if (rs.RecordCount() > 1) {
        MsgBox(maiMulte, Mesaj::OK);
        return 0;
    }
    return qint32(rs.Long(QStringLiteral("PunctID")));
}

// The copies of an issue the points returned that no return to a supplier has sent
// back yet, counted in copies (whatever lines they are on).
qint64 DeTrimis(BazaDate &bd, qint32 publicatie, qint32 nr, const QString &nr2)
{
    return CopiiRetur::CopiiEditie(bd, publicatie, nr, nr2).DeTrimis();
}

// The rows of ReturIntrari of an issue sent back to a supplier on a date.
const QString kReturIntrari = QStringLiteral("PublicatieID = ? AND Nr = ? AND IFNULL(Nr2, '') = ? AND FurnizorID = ? AND DataCerere = ?");
// A mode-12 row of copies sent back after every receipt line of its issue had gone:
// its column-1 tag.
const QString kTagReturIntrari = QStringLiteral("RI");

// After a load: the publications of the rows added from `primul` on that have no
// commission of the supplier at all, told once, in the rows' order.
void SpuneComisioaneLipsa(BazaDate &bd, const Grid &g, int primul, qint32 furnizor)
{
    std::vector<qint64> publicatii;
    std::set<qint64> vazute;
    for (int r = primul; r < g.Randuri(); ++r) {
        const qint64 publicatie = g.ValoareIntreaga(r, 1);
        if (publicatie != 0 && vazute.insert(publicatie).second) publicatii.push_back(publicatie);
    }
    std::map<qint64, QString> faraComision;
    PeLoturiDeChei(publicatii, [&](const QString &semne, QVariantList &valori) {
        valori << furnizor;
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT P.PublicatieID, P.DenPublicatie FROM Publicatii P WHERE P.PublicatieID IN (") +
                                            semne +
                                            QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM ComisioaneFurnizori C "
                                                           "WHERE C.PublicatieID = P.PublicatieID AND C.FurnizorID = ?)"),
                                        valori);
        for (; !rs.Eof(); rs.MoveNext())
            faraComision[rs.Long(QStringLiteral("PublicatieID"))] = rs.Text(QStringLiteral("DenPublicatie"));
    });
    QStringList lipsa;
    for (qint64 publicatie : publicatii)
        if (const auto it = faraComision.find(publicatie); it != faraComision.end()) lipsa << it->second;
    if (!lipsa.isEmpty()) MsgBox(MesajComisionLipsa(lipsa), Mesaj::OK | Mesaj::Exclamation);
}

QString TextData(const QDate &d) { return d.isValid() ? QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year()) : QString(); }

} // namespace

QString MesajComisionLipsa(const QStringList &publicatii)
{
    return QStringLiteral("Furnizorul nu are comision pentru: ") + publicatii.join(QStringLiteral(", ")) +
           QStringLiteral(".\nReturul le socoteste cu comision 0. Comisioanele lipsa se completeaza din "
                          "\"Mentenanta...\" > \"Corectare comisioane\".");
}

int Comision(BazaDate &bd, qint32 publicatie, qint32 furnizor, const QDate &data)
{
    QVariant c = bd.Scalar(QStringLiteral("SELECT Comision FROM ComisioaneFurnizori WHERE PublicatieID = ? AND FurnizorID = ? "
                                          "AND DataStart <= ? AND DataStop > ? ORDER BY DataStart DESC"),
                           {publicatie, furnizor, data, data});
    if (c.isNull())
        c = bd.Scalar(QStringLiteral("SELECT Comision FROM ComisioaneFurnizori WHERE PublicatieID = ? AND FurnizorID = ? "
                                     "ORDER BY DataStart DESC"),
                      {publicatie, furnizor});
    return int(VarLong(c));
}

Valori ValoriRand(qint64 cantitate, const Currency &pretCuTVA, int cotaTVA, int comision)
{
    Valori v;
    if (cotaTVA <= -100) return v;
    const CifreLinie::Cifre c = CifreLinie::Linie(cantitate, pretCuTVA, cotaTVA, comision);
    v.Valoare = c.Baza;
    v.TVA = c.Tva;
    v.Comision = c.ComisionBaza;
    v.ComisionTVA = c.ComisionTva;
    return v;
}

Currency PretFaraTvaRand(qint64 cantitate, const Valori &v)
{
    CifreLinie::Cifre c;
    c.Baza = v.Valoare;
    return CifreLinie::PretFaraTva(c, cantitate);
}

Currency Procent(const Currency &suma, int procent)
{
    return DinSutimi(DivideHalfEven(__int128(suma.Raw()) * procent, 100 * 100));
}

// ---------------------------------------------------------------------------
// Mode 11

void IncarcaRanduriFurnizor(BazaDate &bd, Grid &g, StareRetur &s)
{
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT DISTINCT T.Denumire, T.DenScurta, T.AfisDenRetur, P.PublicatieID, P.DenPublicatie, P.CotaTVA, "
                       "R.Nr, COALESCE(R.Nr2, '') AS Nr2, ") +
            CopiiRetur::SqlReturnate(QStringLiteral("P.PublicatieID"), QStringLiteral("R.Nr"), QStringLiteral("COALESCE(R.Nr2, '')")) +
            QStringLiteral(" AS Ret, ") +
            CopiiRetur::SqlTrimise(QStringLiteral("P.PublicatieID"), QStringLiteral("R.Nr"), QStringLiteral("COALESCE(R.Nr2, '')")) +
            QStringLiteral(" AS Dus "
                           "FROM (TipPublicatii T INNER JOIN Publicatii P ON T.TipID = P.TipID) "
                           "INNER JOIN ReturIesiri R ON R.PublicatieID = P.PublicatieID "
                           "WHERE P.FurnizorID = ? GROUP BY P.PublicatieID, R.Nr, COALESCE(R.Nr2, '') "
                           "HAVING MIN(R.CerutLaRetur) = 0 OR Ret > Dus ORDER BY P.DenPublicatie, R.Nr, 8"),
        {s.PunctID});
    int nrCrt = 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 publicatie = qint32(rs.Long(QStringLiteral("PublicatieID")));
        const qint32 nr = qint32(rs.Long(QStringLiteral("Nr")));
        const QString nr2 = rs.Text(QStringLiteral("Nr2")).isNull() ? QStringLiteral("") : rs.Text(QStringLiteral("Nr2"));
        const int cota = int(rs.Long(QStringLiteral("CotaTVA")));
        const QVariantList editie{publicatie, nr, nr2};

        const QVariant intrate = bd.Scalar(QStringLiteral("SELECT SUM(CantitateSuma) FROM DetaliiPublicatie WHERE ") + kEditie, editie);
        // What the points returned and no return to a supplier has sent back yet, read
        // with the issue (the figures its choice compared).
        const qint64 retur = CopiiRetur::Copii{rs.Long(QStringLiteral("Ret")), rs.Long(QStringLiteral("Dus"))}.DeTrimis();
        // The price of the supplier's latest receipt line not yet returned (the lines
        // the save will mark), else of its latest line: copies returned after every line
        // went back are sent at that price.
        const QVariant pret = bd.Scalar(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE ") + kEditie +
                                            QStringLiteral(" AND FurnizorID = ? ORDER BY Returnat <> 0, Data DESC, IntrariID DESC"),
                                        {publicatie, nr, nr2, s.PunctID});
        const Currency u = VarCurrency(pret);
        const int c = Comision(bd, publicatie, s.PunctID, s.DataLucru);
        const Valori v = ValoriRand(retur, u, cota, c);

        QStringList campuri{QString::number(publicatie),
                            QString::number(nrCrt),
                            DenumireRetur(rs.Field(QStringLiteral("AfisDenRetur")), rs.Field(QStringLiteral("DenScurta")),
                                          rs.Field(QStringLiteral("Denumire")), rs.Text(QStringLiteral("DenPublicatie"))),
                            Numar(nr, nr2),
                            intrate.isNull() ? QString() : QString::number(VarLong(intrate)),
                            QString::number(retur),
                            QString(),
                            pret.isNull() ? QString() : TextSumaSimpla(u),
                            pret.isNull() ? QString() : TextSumaSimpla(v.Valoare)};
        const int r = g.AdaugaRand(campuri.join(QLatin1Char('\t')));
        if (!pret.isNull()) g.SetTag(r, 7, TextSumaSimpla(u));
        g.SetTag(r, EditareRetur::ColoanaIntrate, QString::number(retur));  // the most the row may send
        ++nrCrt;

        s.Sume.Intrate += Currency::FromInt(VarLong(intrate));
        s.Sume.Returnate += Currency::FromInt(retur);
        s.Sume.Valoare += v.Valoare;
        s.Sume.TVA += v.TVA;
        s.Sume.Comision += v.Comision;
        s.Sume.ComisionTVA += v.ComisionTVA;
    }
    s.FaraDate = nrCrt == 1;
    SpuneComisioaneLipsa(bd, g, kPrimul, s.PunctID);
}

// ---------------------------------------------------------------------------
// Mode 12

void IncarcaRanduriVizualizare(BazaDate &bd, Grid &g, StareRetur &s, int furn)
{
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT DISTINCT P.PublicatieID, P.DenPublicatie, P.Tip, P.CotaTVA, D.Nr, COALESCE(D.Nr2, '') AS Nr2, D.Pret, "
                       "0 AS Tarziu "
                       "FROM Publicatii P INNER JOIN DetaliiPublicatie D ON P.PublicatieID = D.PublicatieID "
                       "WHERE D.Returnat = 1 AND D.DataRetur = ? AND D.FurnizorID = ? "
                       // Copies sent back after every receipt line of their issue had gone
                       // (from the depot), at the price of the supplier's latest line.
                       "UNION SELECT DISTINCT P.PublicatieID, P.DenPublicatie, P.Tip, P.CotaTVA, R.Nr, COALESCE(R.Nr2, ''), "
                       "(SELECT X.Pret FROM DetaliiPublicatie X WHERE X.PublicatieID = R.PublicatieID AND X.Nr = R.Nr "
                       "AND COALESCE(X.Nr2, '') = COALESCE(R.Nr2, '') AND X.FurnizorID = R.FurnizorID "
                       "ORDER BY X.Data DESC, X.IntrariID DESC LIMIT 1), 1 "
                       "FROM Publicatii P INNER JOIN ReturIntrari R ON P.PublicatieID = R.PublicatieID "
                       "WHERE R.DataCerere = ? AND R.FurnizorID = ? AND ? = 1 "
                       "ORDER BY 2, 5, 6, 8, 7"),
        {s.DataLucru, s.PunctID, s.DataLucru, s.PunctID, furn});
    if (rs.Eof()) {
        s.FaraDate = true;
        return;
    }
    s.FaraDate = false;
    // The last column shows the receipt date, not a tick.
    g.SetTip(g.Coloane() - 1, Grid::TipText);
    int nrCrt = 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 publicatie = qint32(rs.Long(QStringLiteral("PublicatieID")));
        const qint32 nr = qint32(rs.Long(QStringLiteral("Nr")));
        const QString nr2 = rs.Text(QStringLiteral("Nr2")).isNull() ? QStringLiteral("") : rs.Text(QStringLiteral("Nr2"));
        const Currency pret = rs.Cur(QStringLiteral("Pret"));
        const int cota = int(rs.Long(QStringLiteral("CotaTVA")));
        const QString den = rs.Text(QStringLiteral("DenPublicatie"));

        const bool tarziu = rs.Long(QStringLiteral("Tarziu")) != 0;
        if (furn == 1) {
            // The supplier's lines of the issue at this price returned on the date; or,
            // for copies sent after every line had gone, the supplier's lines of the
            // issue and the copies of that return.
            Recordset l = tarziu
                              ? bd.OpenRecordset(QStringLiteral("SELECT MIN(Data) AS Data, SUM(CantitateSuma) AS Intrate, "
                                                                "(SELECT SUM(CantitateRetur) FROM ReturIntrari WHERE ") +
                                                     kReturIntrari + QStringLiteral(") AS Retur FROM DetaliiPublicatie WHERE ") + kEditie +
                                                     QStringLiteral(" AND FurnizorID = ?"),
                                                 {publicatie, nr, nr2, s.PunctID, s.DataLucru, publicatie, nr, nr2, s.PunctID})
                              : bd.OpenRecordset(
                                    QStringLiteral("SELECT MIN(Data) AS Data, SUM(CantitateSuma) AS Intrate, SUM(CantitateReturSuma) AS Retur "
                                                   "FROM DetaliiPublicatie WHERE ") + kEditie +
                                        QStringLiteral(" AND Pret = ? AND FurnizorID = ? AND Returnat = 1 AND DataRetur = ?"),
                                    {publicatie, nr, nr2, QVariant::fromValue(pret), s.PunctID, s.DataLucru});
            const qint64 intrate = l.Long(QStringLiteral("Intrate"));
            const qint64 retur = l.Long(QStringLiteral("Retur"));
            g.SetText(6, 7, QStringLiteral("PretfTVA"));
            g.SetText(6, 8, QStringLiteral("Valoare"));
            g.SetText(6, 9, QStringLiteral("TVA"));
            g.SetText(6, 10, QStringLiteral("Data intrarii"));
            // The row's value and VAT by the one formula a retyped quantity uses too; its
            // unit price without VAT is the row's base / copies, to four decimals.
            const int c = Comision(bd, publicatie, s.PunctID, s.DataLucru);
            const Valori v = ValoriRand(retur, pret, cota, c);
            const Currency pf = PretFaraTvaRand(retur, v);
            const Currency valoare = v.Valoare;
            const Currency tva = v.TVA;
            s.Sume.Comision += v.Comision;
            s.Sume.ComisionTVA += v.ComisionTVA;
            s.Sume.Valoare += valoare;
            s.Sume.TVA += tva;
            s.Sume.Returnate += Currency::FromInt(retur);
            s.Sume.Intrate += Currency::FromInt(intrate);
            if (retur != 0) {
                const QStringList campuri{QString::number(publicatie),
                                          QString::number(nrCrt),
                                          QLatin1Char(' ') + den + QStringLiteral(" (") + TextSumaSimpla(pret) + QLatin1Char(')'),
                                          Numar(nr, nr2),
                                          QString::number(intrate),
                                          QString::number(retur),
                                          CifreLinie::TextPret(pf),
                                          FormatSuma(valoare.ToDouble()),
                                          FormatSuma(tva.ToDouble()),
                                          TextData(l.Date(QStringLiteral("Data")))};
                const int r = g.AdaugaRand(campuri.join(QLatin1Char('\t')));
                g.SetTag(r, 7, TextSumaSimpla(pret));
                if (tarziu) g.SetTag(r, 1, kTagReturIntrari);
                // The most the row may hold: what it sent and what is still to send.
                g.SetTag(r, EditareRetur::ColoanaIntrate, QString::number(retur + DeTrimis(bd, publicatie, nr, nr2)));
                ++nrCrt;
            }
        } else if (furn == 2) {
            Recordset perechi = bd.OpenRecordset(
                QStringLiteral("SELECT DISTINCT CerutLaRetur, Returnat FROM DetaliiPublicatie WHERE ") + kEditie,
                {publicatie, nr, nr2});
            bool inOrdine = perechi.RecordCount() <= 1;
            bool cerut = false;
            if (perechi.RecordCount() > 0) {
                perechi.MoveLast();
                cerut = perechi.Bool(QStringLiteral("CerutLaRetur"));
                if (cerut && !perechi.Bool(QStringLiteral("Returnat"))) inOrdine = false;
            }
            if (cerut) {
                Recordset l = bd.OpenRecordset(QStringLiteral("SELECT Pret, Data FROM DetaliiPublicatie WHERE ") + kEditie +
                                                   QStringLiteral(" AND FurnizorID = ? ORDER BY IntrariID"),
                                               {publicatie, nr, nr2, s.PunctID});
                const Currency p = l.Eof() ? Currency() : l.Cur(QStringLiteral("Pret"));
                const QDate data = l.Eof() ? QDate() : l.Date(QStringLiteral("Data"));
                const qint64 intrate = VarLong(bd.Scalar(
                    QStringLiteral("SELECT SUM(CantitateSuma) FROM DetaliiPublicatie WHERE ") + kEditie + QStringLiteral(" AND FurnizorID = ?"),
                    {publicatie, nr, nr2, s.PunctID}));
                const qint64 retur = VarLong(bd.Scalar(
                    QStringLiteral("SELECT SUM(CantitateRetur) FROM PunctPublicatie WHERE ") + kEditie, {publicatie, nr, nr2}));
                const QStringList campuri{QString::number(publicatie), QString::number(nrCrt),
                                          QLatin1Char(' ') + den + QLatin1Char('(') + TextSumaSimpla(pret) + QLatin1Char(')'),
                                          Numar(nr, nr2), QString::number(intrate), QString::number(retur),
                                          TextSumaSimpla(p), TextData(data), QStringLiteral("1")};
                const int r = g.AdaugaRand(campuri.join(QLatin1Char('\t')));
                g.SetTag(r, 7, TextSumaSimpla(p));
                ++nrCrt;
                s.Sume.Intrate += p * intrate;
            }
            if (!inOrdine) {
                MsgBox(QStringLiteral("ATENTIE! Nu puteti genera retur catre furnizori pentru ca nu sunt operate toate "
                                      "returele de la clienti/puncte de lucru"),
                       Mesaj::OK);
                // The rows already added stay; no total rows follow.
                s.FaraDate = true;
                return;
            }
        }
    }
    SpuneComisioaneLipsa(bd, g, kPrimul, s.PunctID);
}

// ---------------------------------------------------------------------------
// Editing a quantity

void Recalculeaza(BazaDate &bd, Grid &g, quint8 mod, int r, qint32 furnizor, const QDate &data)
{
    const int n = g.Randuri();
    const int ultimulRand = n - kTotaluri - 1;
    if (r < kPrimul || r > ultimulRand) return;
    // A view stopped before its total rows has nothing to rewrite.
    if (g.Text(n - 4, 3) != QStringLiteral("TOTAL") || g.Text(n - 1, 3) != QStringLiteral("TOTAL DE PLATA: ")) return;
    const int colValoare = mod == ModRetur::GenerareFurnizor ? 9 : 8;
    std::map<qint32, int> cote;
    auto valori = [&](int i) {
        const qint32 publicatie = qint32(g.ValoareIntreaga(i, 1));
        if (publicatie == 0) return Valori{};
        Currency u;
        Currency::TryParse(g.Tag(i, 7).trimmed(), u);
        return ValoriRand(g.ValoareIntreaga(i, 6), u, CotaTVA(bd, publicatie, cote), Comision(bd, publicatie, furnizor, data));
    };

    const Valori vr = valori(r);
    g.SetText(r, colValoare, TextSumaSimpla(vr.Valoare));
    if (mod == ModRetur::VizualizareFurnizor) {
        g.SetText(r, 7, CifreLinie::TextPret(PretFaraTvaRand(g.ValoareIntreaga(r, 6), vr)));
        g.SetText(r, 9, TextSumaSimpla(vr.TVA));
    }

    qint64 cantitate = 0;
    Currency N, V, CN, CV;
    for (int i = kPrimul; i <= ultimulRand; ++i) {
        cantitate += g.ValoareIntreaga(i, 6);
        const qint32 publicatie = qint32(g.ValoareIntreaga(i, 1));
        if (publicatie == 0) continue;
        const Valori v = valori(i);
        N += v.Valoare;
        V += v.TVA;
        CN += v.Comision;
        CV += v.ComisionTVA;
    }
    const int t1 = n - 4, c1 = n - 3, t2 = n - 2, plata = n - 1;
    g.SetText(t1, 8, FormatSuma(N));
    g.SetText(t1, 9, FormatSuma(V));
    g.SetText(t1, 10, QStringLiteral(" = ") + FormatSuma(N + V));
    g.SetText(c1, 8, SumaScazuta(CN));
    g.SetText(c1, 9, SumaScazuta(CV));
    g.SetText(c1, 10, QStringLiteral(" = ") + FormatSuma(CN + CV));
    g.SetText(t2, 6, QString::number(cantitate));
    g.SetText(t2, 8, FormatSuma(N - CN));
    g.SetText(t2, 9, FormatSuma(V - CV));
    g.SetText(plata, 8, FormatSuma(N - CN + V - CV));
    // The sums grown with the quantity show whole.
    g.LargesteColoane({t1, c1, t2, plata});
}

void DupaEditare(frmRetur &w, int r, int c)
{
    // The window has already held column 6 to the copies received.
    if (c != 6) return;
    try {
        Recalculeaza(BazaDate::Curenta(), *w.Grid, w.Creare, r, w.PunctID, w.DataLucru);
    } catch (const DbEroare &e) {
        MsgBox(QString::number(e.Numar) + kCRLF + e.Descriere + kCRLF + e.Sursa, Mesaj::OK);
    }
}

// ---------------------------------------------------------------------------
// Saving

namespace {

// The copies of an issue a return to the supplier sent on `data` after every receipt
// line of the issue had gone (its ReturIntrari rows).
qint64 ReturIntrariTrimise(BazaDate &bd, const Editie &e, qint32 furnizor, const QDate &data)
{
    return VarLong(bd.Scalar(QStringLiteral("SELECT IFNULL(SUM(CantitateRetur), 0) FROM ReturIntrari WHERE ") + kReturIntrari,
                             {e.PublicatieID, e.Nr, e.Nr2, furnizor, data}));
}

// Those copies become `cantitate`, in one row, at the supplier's commission of the date.
void ScrieReturIntrari(BazaDate &bd, const Editie &e, qint32 furnizor, const QDate &data, qint64 cantitate)
{
    bd.Execute(QStringLiteral("DELETE FROM ReturIntrari WHERE ") + kReturIntrari, {e.PublicatieID, e.Nr, e.Nr2, furnizor, data});
    bd.Execute(QStringLiteral("INSERT INTO ReturIntrari (PublicatieID, Nr, Nr2, FurnizorID, DataCerere, "
                              "CantitateRetur, Comision) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {e.PublicatieID, e.Nr, e.Nr2, furnizor, data, cantitate, Comision(bd, e.PublicatieID, furnizor, data)});
}

} // namespace

bool SalveazaReturFurnizor(BazaDate &bd, const Grid &g, quint8 mod, const QString &denumire, qint32 furnizor,
                           const QDate &data, int furn, const std::function<void()> &laDenumire)
{
    if (!CerereRetur::VerificaDateRetur(mod, denumire, g, laDenumire)) return false;
    // Only ticked rows go back to the supplier: with none ticked there is nothing to
    // save, and the clerk is told so instead of a save that did nothing.
    if (mod == ModRetur::GenerareFurnizor && !ExistaRandBifat(g)) {
        MsgBox(MesajNiciunRandBifat, Mesaj::OK);
        return false;
    }
    try {
        ClepsidraActiva clepsidra;
        const qint32 depozit = Depozit(bd, QStringLiteral("Nu puteti opera returul pana cand nu creati un Punct de Lucru de tip Depozit"),
                                       QStringLiteral("Returul nu poate fi operat pt ca aveti mai multe Puncte de lucru de tip Depozit"));
        if (depozit == 0) return false;
        const int ultimulRand = g.Randuri() - kTotaluri - 1;
        const int bifa = g.Coloane() - 1;
        Tranzactie t(bd);
        for (int r = kPrimul; r <= ultimulRand; ++r) {
            const Editie e = EditieRand(g, r);
            if (e.PublicatieID == 0) continue;
            const int cantitate = g.ValoareIntreaga(r, 6);
            std::vector<qint64> linii;
            std::vector<QVariant> iduri;
            bool tarziu = false;  // copies returned after every receipt line went back
            if (mod == ModRetur::GenerareFurnizor) {
                // Only a ticked row is sent back, and only what the points returned and
                // no earlier return to a supplier sent.
                if (g.Text(r, bifa) != QStringLiteral("1")) continue;
                const qint64 deTrimis = DeTrimis(bd, e.PublicatieID, e.Nr, e.Nr2);
                if (deTrimis == 0) {
                    MsgBox(QStringLiteral("Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"), Mesaj::OK);
                    continue;
                }
                if (cantitate > deTrimis) {
                    MsgBox(EditareRetur::MesajCantitateDepasita(g.Text(r, 3), g.Text(r, 4), g.ValoareIntreaga(r, 5), deTrimis),
                           Mesaj::OK | Mesaj::Critical);
                    return false;  // rolled back: nothing of the return is written
                }
                Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT IntrariID, ID FROM DetaliiPublicatie WHERE ") + kEditie +
                                                    QStringLiteral(" AND FurnizorID = ? AND Returnat = 0 ORDER BY Data DESC, IntrariID DESC"),
                                                {e.PublicatieID, e.Nr, e.Nr2, furnizor});
                for (; !rs.Eof(); rs.MoveNext()) {
                    linii.push_back(rs.Long(QStringLiteral("IntrariID")));
                    iduri.push_back(rs.Field(QStringLiteral("ID")));
                }
                if (linii.empty()) {
                    // Every receipt line of the issue from this supplier went back
                    // already, each with the return of its own date: copies the points
                    // returned since go back as a return of their own on this date.
                    tarziu = !bd.Scalar(QStringLiteral("SELECT 1 FROM DetaliiPublicatie WHERE ") + kEditie +
                                            QStringLiteral(" AND FurnizorID = ? AND Returnat <> 0"),
                                        {e.PublicatieID, e.Nr, e.Nr2, furnizor})
                                 .isNull();
                    if (tarziu)
                        ScrieReturIntrari(bd, e, furnizor, data, ReturIntrariTrimise(bd, e, furnizor, data) + cantitate);
                }
            } else {
                // What the row held, and what the points returned that no return sent
                // yet: together the most it may send now.
                qint64 trimis = 0;
                const qint64 deTrimis = DeTrimis(bd, e.PublicatieID, e.Nr, e.Nr2);
                if (g.Tag(r, 1) == kTagReturIntrari) {
                    trimis = ReturIntrariTrimise(bd, e, furnizor, data);
                    if (cantitate > trimis + deTrimis) {
                        MsgBox(EditareRetur::MesajCantitateDepasita(g.Text(r, 3), g.Text(r, 4), g.ValoareIntreaga(r, 5),
                                                                    trimis + deTrimis),
                               Mesaj::OK | Mesaj::Critical);
                        return false;  // rolled back: nothing of the return is written
                    }
                    ScrieReturIntrari(bd, e, furnizor, data, cantitate);
                    continue;
                }
                Currency u;
                Currency::TryParse(g.Tag(r, 7).trimmed(), u);
                Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT IntrariID, IFNULL(CantitateReturSuma, 0) AS Dus FROM DetaliiPublicatie WHERE ") + kEditie +
                                                    QStringLiteral(" AND Pret = ? AND FurnizorID = ? AND Returnat = 1 AND DataRetur = ? "
                                                                   "ORDER BY Data DESC, IntrariID DESC"),
                                                {e.PublicatieID, e.Nr, e.Nr2, QVariant::fromValue(u), furnizor, data});
                for (; !rs.Eof(); rs.MoveNext()) {
                    linii.push_back(rs.Long(QStringLiteral("IntrariID")));
                    trimis += rs.Long(QStringLiteral("Dus"));
                }
                if (!linii.empty() && cantitate > trimis + deTrimis) {
                    MsgBox(EditareRetur::MesajCantitateDepasita(g.Text(r, 3), g.Text(r, 4), g.ValoareIntreaga(r, 5), trimis + deTrimis),
                           Mesaj::OK | Mesaj::Critical);
                    return false;
                }
            }
            if (linii.empty() && !tarziu) {
                MsgBox(QStringLiteral("Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"), Mesaj::OK);
                continue;
            }
            for (size_t i = 0; i < linii.size(); ++i) {
                if (mod == ModRetur::GenerareFurnizor) {
                    if (i == 0)
                        bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = ?, CantitateReturSuma = ? "
                                                  "WHERE IntrariID = ?"),
                                   {data, cantitate, linii[i]});
                    else
                        bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Returnat = 1, DataRetur = ? WHERE IntrariID = ?"),
                                   {data, linii[i]});
                    if (furn == 1 && !iduri[i].isNull()) {
                        const qint64 cate = VarLong(bd.Scalar(
                            QStringLiteral("SELECT COUNT(*) FROM PunctPublicatie WHERE ID = ? AND PunctID = ?"), {iduri[i], depozit}));
                        if (cate > 1) MsgBox(QStringLiteral("Eroare: La acelasi ID Exista mai multe randuri in BD pr Magazie"), Mesaj::OK);
                        bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET Returnat = 1, DataRetur = ? WHERE ID = ? AND PunctID = ?"),
                                   {data, iduri[i], depozit});
                    }
                } else {
                    bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET CantitateReturSuma = ? WHERE IntrariID = ?"),
                               {i == 0 ? cantitate : 0, linii[i]});
                }
            }
            // The points' return lines whose copies went with this return: a later
            // return to the supplier no longer offers them.
            if (mod == ModRetur::GenerareFurnizor)
                bd.Execute(QStringLiteral("UPDATE ReturIesiri SET CerutLaRetur = 1 WHERE ") + kEditie +
                               QStringLiteral(" AND CerutLaRetur = 0 AND CantitateRetur > 0"),
                           {e.PublicatieID, e.Nr, e.Nr2});
        }
        t.Confirma();
        return true;
    } catch (const DbEroare &err) {
        // The transaction was rolled back when its scope was left.
        MsgBox(QString::number(err.Numar) + kCRLF + err.Descriere + kCRLF + err.Sursa, Mesaj::OK);
        return false;
    }
}

} // namespace ReturFurnizor
