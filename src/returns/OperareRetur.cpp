#include "returns/OperareRetur.h"

#include "foundation/CifreLinie.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "receiving/TextNumar.h"
#include "returns/CopiiRetur.h"
#include "returns/EditareRetur.h"
#include "returns/ValoareRetur.h"

#include <algorithm>

namespace OperareRetur {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
constexpr int kPrimulRand = 7; // the first data row of the returns grid

QString TextData(const QDate &d)
{
    if (!d.isValid()) return QString();
    return FormatDouaCifre(qint16(d.day())) + QLatin1Char('-') + FormatDouaCifre(qint16(d.month())) + QLatin1Char('-') +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

// The last row of the grid is the total row; line rows run from row 7 to the one before.
int UltimulRandLinie(const Grid &g) { return g.Randuri() - 2; }

} // namespace

qint64 LinieOperare::Limita() const { return std::max<qint64>(0, Intrate.value_or(0) - Luate); }

Currency LinieOperare::ValoareNeRotunjita() const { return Pret ? *Pret * qint64(CantitateRetur) : Currency(); }

QString LinieOperare::TextRand(int nrCrt) const
{
    const QChar tab = QLatin1Char('\t');
    const Currency valoare = ValoareNeRotunjita();
    QStringList c;
    c << QString::number(PublicatieID) << QString::number(nrCrt) << Nume << TextNumar(Nr, Nr2)
      << (Intrate ? QString::number(*Intrate) : QString())
      << (CantitateRetur == 0 ? QString() : QString::number(CantitateRetur)) << (Pret ? CifreLinie::TextPret(*Pret) : QString())
      << (valoare.IsZero() ? QString() : FormatSuma(valoare)) << TextData(DataIntrare) << QString();
    return c.join(tab);
}

std::vector<LinieOperare> LiniiPunct(BazaDate &bd, qint32 punctID, const QDate &dataCerere)
{
    std::vector<LinieOperare> v;
    {
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT R.ReturID, R.PublicatieID, R.Nr, IFNULL(R.Nr2, '') AS Nr2, R.CantitateRetur, "
                           "P.DenPublicatie, T.Denumire AS DenumireTip, T.DenScurta, T.AfisDenRetur "
                           "FROM ReturIesiri R JOIN Publicatii P ON P.PublicatieID = R.PublicatieID "
                           "LEFT JOIN TipPublicatii T ON T.TipID = P.TipID "
                           "WHERE R.DataCerere = ? AND R.PunctID = ? ORDER BY P.DenPublicatie, R.Nr, R.ReturID"),
            {dataCerere, punctID});
        for (; !rs.Eof(); rs.MoveNext()) {
            LinieOperare l;
            l.ReturID = rs.Long(QStringLiteral("ReturID"));
            l.PublicatieID = qint32(rs.Long(QStringLiteral("PublicatieID")));
            l.Nume = DenumireRetur(rs.Field(QStringLiteral("AfisDenRetur")), rs.Field(QStringLiteral("DenScurta")),
                                   rs.Field(QStringLiteral("DenumireTip")), rs.Text(QStringLiteral("DenPublicatie")));
            l.Nr = qint32(rs.Long(QStringLiteral("Nr")));
            l.Nr2 = rs.Text(QStringLiteral("Nr2"));
            l.CantitateRetur = qint32(rs.Long(QStringLiteral("CantitateRetur")));
            v.push_back(std::move(l));
        }
    }
    for (LinieOperare &l : v) {
        Recordset r = bd.OpenRecordset(
            QStringLiteral("SELECT Pret, Data FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ? "
                           "AND IFNULL(Nr2, '') = ? ORDER BY IntrariID LIMIT 1"),
            {l.PublicatieID, l.Nr, l.Nr2});
        if (!r.Eof()) {
            l.Pret = r.Cur(QStringLiteral("Pret"));
            l.DataIntrare = r.Date(QStringLiteral("Data"));
        }
        // The price every return document gives the line; a line linked with no
        // delivery line keeps the first receipt line's.
        if (const std::optional<PretRetur> p = PretLinieRetur(bd, l.ReturID)) l.Pret = p->Pret.Pret;
        const QVariant suma = bd.Scalar(QStringLiteral("SELECT SUM(Cantitate) FROM PunctPublicatie WHERE PublicatieID = ? "
                                                       "AND Nr = ? AND IFNULL(Nr2, '') = ? AND PunctID = ?"),
                                        {l.PublicatieID, l.Nr, l.Nr2, punctID});
        if (!suma.isNull()) l.Intrate = VarLong(suma);
        l.Minim = CopiiRetur::MinimLinie(bd, l.ReturID);
        l.Facturata = CopiiRetur::LinieFacturata(bd, l.ReturID);
        l.Luate = VarLong(bd.Scalar(QStringLiteral("SELECT IFNULL(SUM(CantitateRetur), 0) FROM ReturIesiri WHERE PublicatieID = ? "
                                                   "AND Nr = ? AND IFNULL(Nr2, '') = ? AND PunctID = ? AND ReturID <> ?"),
                                    {l.PublicatieID, l.Nr, l.Nr2, punctID, l.ReturID}));
    }
    return v;
}

bool IncarcaRanduriOperare(BazaDate &bd, Grid &grid, qint32 punctID, const QDate &dataCerere)
{
    const std::vector<LinieOperare> linii = LiniiPunct(bd, punctID, dataCerere);
    UmplereGrid umplere(grid); // rows added by a load are no edit
    int nr = 0;
    qint64 cantitate = 0;
    Currency valoare;
    for (const LinieOperare &l : linii) {
        const int r = grid.AdaugaRand(l.TextRand(++nr));
        grid.SetTag(r, Coloana::Cheie, QString::number(l.ReturID));
        grid.SetTag(r, Coloana::Intrate, QString::number(l.Limita()));
        if (l.Minim > 0) grid.SetTag(r, Coloana::Retur, QString::number(l.Minim));
        // A line on an invoiced return document keeps its copies.
        if (l.Facturata) grid.BlocheazaCelula(r, Coloana::Retur);
        if (l.Pret) grid.SetTag(r, Coloana::Pret, TextSumaSimpla(*l.Pret));
        cantitate += l.CantitateRetur;
        valoare += l.ValoareNeRotunjita();
    }
    const QChar tab = QLatin1Char('\t');
    grid.AdaugaRand(QString(tab) + tab + QStringLiteral("TOTAL") + tab + tab + tab +
                    (linii.empty() ? QString() : QString::number(cantitate)) + tab + tab + FormatSuma(valoare) + tab + tab);
    return linii.empty();
}

void Recalculeaza(Grid &grid, int rand)
{
    const int ultima = UltimulRandLinie(grid);
    if (rand < kPrimulRand || rand > ultima) return;
    auto pret = [&grid](int r) {
        Currency p;
        if (!Currency::TryParse(grid.Tag(r, Coloana::Pret), p)) p = Currency();
        return p;
    };
    grid.SetText(rand, Coloana::Valoare, FormatSuma(pret(rand) * qint64(grid.ValoareIntreaga(rand, Coloana::Retur))));
    qint64 cantitate = 0;
    Currency valoare;
    for (int r = kPrimulRand; r <= ultima; ++r) {
        const qint64 q = grid.ValoareIntreaga(r, Coloana::Retur);
        cantitate += q;
        valoare += pret(r) * q;
    }
    grid.SetText(grid.Randuri() - 1, Coloana::Retur, QString::number(cantitate));
    grid.SetText(grid.Randuri() - 1, Coloana::Valoare, FormatSuma(valoare));
}

qint64 LimitaRetur::Limita() const { return std::max<qint64>(0, Intrate - Luate); }

LimitaRetur LimitaLinie(BazaDate &bd, qint64 returID)
{
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT IFNULL((SELECT SUM(P.Cantitate) FROM PunctPublicatie P WHERE P.PublicatieID = R.PublicatieID "
                       "AND P.Nr = R.Nr AND IFNULL(P.Nr2, '') = IFNULL(R.Nr2, '') AND P.PunctID = R.PunctID), 0) AS Intrate, "
                       "IFNULL((SELECT SUM(A.CantitateRetur) FROM ReturIesiri A WHERE A.PublicatieID = R.PublicatieID "
                       "AND A.Nr = R.Nr AND IFNULL(A.Nr2, '') = IFNULL(R.Nr2, '') AND A.PunctID = R.PunctID "
                       "AND A.ReturID <> R.ReturID), 0) AS Luate FROM ReturIesiri R WHERE R.ReturID = ?"),
        {returID});
    LimitaRetur l;
    if (!rs.Eof()) {
        l.Intrate = rs.Long(QStringLiteral("Intrate"));
        l.Luate = rs.Long(QStringLiteral("Luate"));
    }
    return l;
}

bool SalveazaReturPunct(BazaDate &bd, const Grid &grid, bool tipActAles, const QDate &dataCerere,
                        const std::function<void()> &laTipAct)
{
    if (!tipActAles) {
        MsgBox(QStringLiteral("Selectati un tip de act!"), Mesaj::OK);
        if (laTipAct) laTipAct();
        return false;
    }
    try {
        ClepsidraActiva clepsidra;
        Tranzactie t(bd);
        for (int r = kPrimulRand; r < grid.Randuri(); ++r) {
            if (grid.ValoareIntreaga(r, Coloana::Cheie) == 0) continue;
            const qint64 returID = grid.Tag(r, Coloana::Cheie).trimmed().toLongLong();
            const bool exista =
                !bd.Scalar(QStringLiteral("SELECT 1 FROM ReturIesiri WHERE ReturID = ?"), {returID}).isNull();
            if (!exista) {
                MsgBox(QStringLiteral("Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"), Mesaj::OK);
                continue;
            }
            const qint64 cantitate = grid.ValoareIntreaga(r, Coloana::Retur);
            // A line on an invoiced return document is part of the invoice's amounts.
            if (CopiiRetur::LinieFacturata(bd, returID)) {
                const qint64 stocata =
                    VarLong(bd.Scalar(QStringLiteral("SELECT CantitateRetur FROM ReturIesiri WHERE ReturID = ?"), {returID}));
                if (cantitate == stocata) continue;
                MsgBox(CopiiRetur::MesajLinieFacturata(grid.Text(r, Coloana::Publicatie), grid.Text(r, Coloana::Numar)),
                       Mesaj::OK | Mesaj::Critical);
                return false;  // rolled back: nothing of the return is written
            }
            // What of the line already went back to a supplier stays returned.
            const qint64 minim = CopiiRetur::MinimLinie(bd, returID);
            if (cantitate < minim) {
                MsgBox(CopiiRetur::MesajSubTrimis(grid.Text(r, Coloana::Publicatie), grid.Text(r, Coloana::Numar), minim),
                       Mesaj::OK | Mesaj::Critical);
                return false;
            }
            // What the point may still return, read again from the stored lines.
            const LimitaRetur limita = LimitaLinie(bd, returID);
            if (cantitate > limita.Limita()) {
                MsgBox(EditareRetur::MesajCantitateDepasita(grid.Text(r, Coloana::Publicatie), grid.Text(r, Coloana::Numar),
                                                            limita.Intrate, limita.Limita()),
                       Mesaj::OK | Mesaj::Critical);
                return false;  // rolled back: nothing of the return is written
            }
            bd.Execute(QStringLiteral("UPDATE ReturIesiri SET CantitateRetur = ?, Returnat = 1, DataRetur = ? "
                                      "WHERE ReturID = ?"),
                       {cantitate, dataCerere, returID});
        }
        t.Confirma();
        return true;
    } catch (const DbEroare &err) {
        // The transaction was rolled back when the scope above was left.
        MsgBox(QString::number(err.Numar) + kCRLF + err.Descriere + kCRLF + err.Sursa, Mesaj::OK);
        return false;
    }
}

} // namespace OperareRetur
