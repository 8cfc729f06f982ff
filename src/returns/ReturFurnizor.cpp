#include "returns/ReturFurnizor.h"

#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "foundation/CotaTVA.h"
#include "returns/CerereRetur.h"
#include "returns/CopiiRetur.h"
#include "returns/EditareRetur.h"
#include "returns/ValoareRetur.h"

#include <QStringList>
#include <map>
#include <set>
#include <vector>

namespace ReturFurnizor {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString Numar(qint32 nr, const QString &nr2)
{
    return nr2.isEmpty() ? QString::number(nr) : QString::number(nr) + QLatin1Char('/') + nr2;
}

// An issue of a row.
struct Editie {
    qint32 PublicatieID = 0;
    qint32 Nr = 0;
    QString Nr2;
};

const QString kEditie = QStringLiteral("PublicatieID = ? AND Nr = ? AND COALESCE(Nr2, '') = ?");

int CotaTVA(BazaDate &bd, qint32 publicatie, std::map<qint32, int> &cache)
{
    const auto it = cache.find(publicatie);
    if (it != cache.end()) return it->second;
    const int t = CitesteCotaTVA(bd.Scalar(QStringLiteral("SELECT CotaTVA FROM Publicatii WHERE PublicatieID = ?"), {publicatie}));
    cache[publicatie] = t;
    return t;
}

// An issue named by a row: its key and its number split at the first "/".
Editie EditieRand(const RandTrimis &r)
{
    const QString nr2 = ExtrageNr2(r.Numar, QStringLiteral("/"));
    // Bound as the empty text, never as Null, which would match nothing.
    return {r.PublicatieID, ExtrageNr(r.Numar, QStringLiteral("/")), nr2.isNull() ? QStringLiteral("") : nr2};
}

// A data row ticked in its last column.
bool ExistaRandBifat(const std::vector<RandTrimis> &randuri)
{
    for (const RandTrimis &r : randuri)
        if (EditieRand(r).PublicatieID != 0 && r.Bifat) return true;
    return false;
}

// The one depot, or 0 after its message.
qint32 Depozit(BazaDate &bd, const QString &niciunul, const QString &maiMulte, std::vector<MesajRetur> &mesaje)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PunctID FROM PuncteLucru WHERE Tip = 2"));
    if (rs.RecordCount() == 0) {
        mesaje.push_back({niciunul, Mesaj::OK});
        return 0;
    }
    if (rs.RecordCount() > 1) {
        mesaje.push_back({maiMulte, Mesaj::OK});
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

// After a load: the publications of the rows it added that have no commission of the
// supplier at all, told once, in the rows' order.
void SpuneComisioaneLipsa(BazaDate &bd, Incarcare &inc, qint32 furnizor)
{
    std::vector<qint64> publicatii;
    std::set<qint64> vazute;
    for (const RandAdaugat &r : inc.Randuri) {
        const qint64 publicatie = r.Publicatie;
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
    if (!lipsa.isEmpty()) inc.Mesaje.push_back({MesajComisionLipsa(lipsa), Mesaj::OK | Mesaj::Exclamation});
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

// ---------------------------------------------------------------------------
// Mode 11

Incarcare RanduriFurnizor(BazaDate &bd, StareRetur &s)
{
    Incarcare inc;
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
        const int cota = CitesteCotaTVA(rs.Field(QStringLiteral("CotaTVA")));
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
                            pret.isNull() ? QString() : CifreLinie::TextPret(u),
                            pret.isNull() ? QString() : FormatSuma(v.Valoare)};
        inc.Randuri.push_back({publicatie, campuri.join(QLatin1Char('\t')), {}});
        if (!pret.isNull()) inc.Randuri.back().Taguri.push_back({7, TextSumaSimpla(u)});
        inc.Randuri.back().Taguri.push_back({EditareRetur::ColoanaIntrate, QString::number(retur)});  // the most the row may send
        ++nrCrt;

        s.Sume.Intrate += Currency::FromInt(VarLong(intrate));
        s.Sume.Returnate += Currency::FromInt(retur);
        s.Sume.Valoare += v.Valoare;
        s.Sume.TVA += v.TVA;
        s.Sume.Comision += v.Comision;
        s.Sume.ComisionTVA += v.ComisionTVA;
    }
    s.FaraDate = nrCrt == 1;
    SpuneComisioaneLipsa(bd, inc, s.PunctID);
    return inc;
}

// ---------------------------------------------------------------------------
// Mode 12

Incarcare RanduriVizualizare(BazaDate &bd, StareRetur &s, int furn)
{
    Incarcare inc;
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
        return inc;
    }
    s.FaraDate = false;
    // The last column shows the receipt date, not a tick.
    inc.UltimaText = true;
    int nrCrt = 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 publicatie = qint32(rs.Long(QStringLiteral("PublicatieID")));
        const qint32 nr = qint32(rs.Long(QStringLiteral("Nr")));
        const QString nr2 = rs.Text(QStringLiteral("Nr2")).isNull() ? QStringLiteral("") : rs.Text(QStringLiteral("Nr2"));
        const Currency pret = rs.Cur(QStringLiteral("Pret"));
        const int cota = CitesteCotaTVA(rs.Field(QStringLiteral("CotaTVA")));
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
            inc.Titluri = {{7, QStringLiteral("PretfTVA")}, {8, QStringLiteral("Valoare")}, {9, QStringLiteral("TVA")},
                           {10, QStringLiteral("Data intrarii")}};
            // The row's value and VAT by the one formula a retyped quantity uses too; its
            // unit price without VAT is the row's base / copies, to four decimals.
            const int c = Comision(bd, publicatie, s.PunctID, s.DataLucru);
            const Valori v = ValoriRand(retur, pret, cota, c);
            const Currency pf = CifreLinie::PeBucata(v.Valoare, retur);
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
                                          QLatin1Char(' ') + den + QStringLiteral(" (") + CifreLinie::TextPret(pret) + QLatin1Char(')'),
                                          Numar(nr, nr2),
                                          QString::number(intrate),
                                          QString::number(retur),
                                          // Four decimals, as every unit price without VAT.
                                          pf.ToString(4),
                                          FormatSuma(valoare.ToDouble()),
                                          FormatSuma(tva.ToDouble()),
                                          TextData(l.Date(QStringLiteral("Data")))};
                inc.Randuri.push_back({publicatie, campuri.join(QLatin1Char('\t')), {{7, TextSumaSimpla(pret)}}});
                if (tarziu) inc.Randuri.back().Taguri.push_back({1, kTagReturIntrari});
                // The most the row may hold: what it sent and what is still to send.
                inc.Randuri.back().Taguri.push_back(
                    {EditareRetur::ColoanaIntrate, QString::number(retur + DeTrimis(bd, publicatie, nr, nr2))});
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
                                          QLatin1Char(' ') + den + QLatin1Char('(') + CifreLinie::TextPret(pret) + QLatin1Char(')'),
                                          Numar(nr, nr2), QString::number(intrate), QString::number(retur),
                                          CifreLinie::TextPret(p), TextData(data), QStringLiteral("1")};
                inc.Randuri.push_back({publicatie, campuri.join(QLatin1Char('\t')), {{7, TextSumaSimpla(p)}}});
                ++nrCrt;
                s.Sume.Intrate += p * intrate;
            }
            if (!inOrdine) {
                inc.Mesaje.push_back({QStringLiteral("ATENTIE! Nu puteti genera retur catre furnizori pentru ca nu sunt operate "
                                                     "toate returele de la clienti/puncte de lucru"),
                                      Mesaj::OK});
                // The rows already added stay; no total rows follow.
                s.FaraDate = true;
                return inc;
            }
        }
    }
    SpuneComisioaneLipsa(bd, inc, s.PunctID);
    return inc;
}

// ---------------------------------------------------------------------------
// Editing a quantity

Recalculare RecalculeazaRanduri(BazaDate &bd, const std::vector<RandCalcul> &randuri, size_t rand, qint32 furnizor,
                                const QDate &data)
{
    std::map<qint32, int> cote;
    auto valori = [&](const RandCalcul &x) {
        const qint32 publicatie = x.Publicatie;
        if (publicatie == 0) return Valori{};
        Currency u;
        Currency::TryParse(x.TagPret.trimmed(), u);
        return ValoriRand(x.Cantitate, u, CotaTVA(bd, publicatie, cote), Comision(bd, publicatie, furnizor, data));
    };

    Recalculare rez;
    if (rand < randuri.size()) rez.Rand = valori(randuri[rand]);
    for (const RandCalcul &x : randuri) {
        rez.Cantitate += x.Cantitate;
        const qint32 publicatie = x.Publicatie;
        if (publicatie == 0) continue;
        const Valori v = valori(x);
        rez.N += v.Valoare;
        rez.V += v.TVA;
        rez.CN += v.Comision;
        rez.CV += v.ComisionTVA;
    }
    return rez;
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

RezultatRetur SalveazaRetur(BazaDate &bd, quint8 mod, qint32 furnizor, const QDate &data, int furn,
                            const std::vector<RandTrimis> &randuri)
{
    RezultatRetur rez;
    // Only ticked rows go back to the supplier: with none ticked there is nothing to
    // save, and the clerk is told so instead of a save that did nothing.
    if (mod == ModRetur::GenerareFurnizor && !ExistaRandBifat(randuri)) {
        rez.Mesaje.push_back({MesajNiciunRandBifat, Mesaj::OK});
        return rez;
    }
    try {
        ClepsidraActiva clepsidra;
        const qint32 depozit = Depozit(bd, QStringLiteral("Nu puteti opera returul pana cand nu creati un Punct de Lucru de tip Depozit"),
                                       QStringLiteral("Returul nu poate fi operat pt ca aveti mai multe Puncte de lucru de tip Depozit"),
                                       rez.Mesaje);
        if (depozit == 0) return rez;
        Tranzactie t(bd);
        for (const RandTrimis &rand : randuri) {
            const Editie e = EditieRand(rand);
            if (e.PublicatieID == 0) continue;
            const int cantitate = rand.Cantitate;
            std::vector<qint64> linii;
            std::vector<QVariant> iduri;
            bool tarziu = false;  // copies returned after every receipt line went back
            if (mod == ModRetur::GenerareFurnizor) {
                // Only a ticked row is sent back, and only what the points returned and
                // no earlier return to a supplier sent.
                if (!rand.Bifat) continue;
                const qint64 deTrimis = DeTrimis(bd, e.PublicatieID, e.Nr, e.Nr2);
                if (deTrimis == 0) {
                    rez.Mesaje.push_back({QStringLiteral("Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"), Mesaj::OK});
                    continue;
                }
                if (cantitate > deTrimis) {
                    rez.Mesaje.push_back({EditareRetur::MesajCantitateDepasita(rand.Publicatie, rand.NumarAfisat, rand.Intrate, deTrimis),
                                          Mesaj::OK | Mesaj::Critical});
                    return rez;  // rolled back: nothing of the return is written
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
                if (rand.TagCheie == kTagReturIntrari) {
                    trimis = ReturIntrariTrimise(bd, e, furnizor, data);
                    if (cantitate > trimis + deTrimis) {
                        rez.Mesaje.push_back({EditareRetur::MesajCantitateDepasita(rand.Publicatie, rand.NumarAfisat, rand.Intrate,
                                                                                   trimis + deTrimis),
                                              Mesaj::OK | Mesaj::Critical});
                        return rez;  // rolled back: nothing of the return is written
                    }
                    ScrieReturIntrari(bd, e, furnizor, data, cantitate);
                    continue;
                }
                Currency u;
                Currency::TryParse(rand.TagPret.trimmed(), u);
                Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT IntrariID, IFNULL(CantitateReturSuma, 0) AS Dus FROM DetaliiPublicatie WHERE ") + kEditie +
                                                    QStringLiteral(" AND Pret = ? AND FurnizorID = ? AND Returnat = 1 AND DataRetur = ? "
                                                                   "ORDER BY Data DESC, IntrariID DESC"),
                                                {e.PublicatieID, e.Nr, e.Nr2, QVariant::fromValue(u), furnizor, data});
                for (; !rs.Eof(); rs.MoveNext()) {
                    linii.push_back(rs.Long(QStringLiteral("IntrariID")));
                    trimis += rs.Long(QStringLiteral("Dus"));
                }
                if (!linii.empty() && cantitate > trimis + deTrimis) {
                    rez.Mesaje.push_back({EditareRetur::MesajCantitateDepasita(rand.Publicatie, rand.NumarAfisat, rand.Intrate,
                                                                               trimis + deTrimis),
                                          Mesaj::OK | Mesaj::Critical});
                    return rez;
                }
            }
            if (linii.empty() && !tarziu) {
                rez.Mesaje.push_back({QStringLiteral("Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"), Mesaj::OK});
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
                        if (cate > 1)
                            rez.Mesaje.push_back(
                                {QStringLiteral("Eroare: La acelasi ID Exista mai multe randuri in BD pr Magazie"), Mesaj::OK});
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
        rez.Salvat = true;
    } catch (const DbEroare &err) {
        // The transaction was rolled back when its scope was left.
        rez.Mesaje.push_back({err.TextCuSursa(u"\r\n"), Mesaj::OK});
    }
    return rez;
}

} // namespace ReturFurnizor
