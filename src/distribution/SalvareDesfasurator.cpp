#include "distribution/SalvareDesfasurator.h"

#include "distribution/RandDesfasurator.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "publications/SablonCote.h"
#include "receiving/PlajaNrActe.h"

#include <map>
#include <utility>

namespace Desfasurator {

namespace {

int UltimaColoanaPuncte(const Grid &g) { return g.Coloane() - RightCell - 2; }

qint64 CheieTag(const QString &tag) { return tag.trimmed().toLongLong(); }

bool EsteCantitate(const Grid &g, int r, int c) { return g.ValoareIntreaga(r, c) != 0; }

void ArataEroare(const DbEroare &e)
{
    MsgBox(QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere + QLatin1Char(' ') + e.Sursa, Mesaj::OK | Mesaj::Critical);
}

// The tags the save may write: row 1 and every data cell of the point columns.
using Taguri = std::map<std::pair<int, int>, QString>;
Taguri SalveazaTaguri(const Grid &g)
{
    Taguri t;
    for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) {
        t[{1, c}] = g.Tag(1, c);
        for (int r = TopCell; r < g.Randuri(); ++r) t[{r, c}] = g.Tag(r, c);
    }
    return t;
}
void RefaTaguri(Grid &g, const Taguri &t)
{
    for (const auto &[poz, tag] : t) g.SetTag(poz.first, poz.second, tag);
}

// The stored line of a cell: the one with the tag's ID and the column's point.
struct LinieGasita {
    bool Gasita = false;
    qint64 Numar = 0;  // how many lines match
    qint32 Cantitate = 0;
};
LinieGasita CautaLinie(BazaDate &bd, qint64 id, qint64 punct)
{
    LinieGasita l;
    if (id == 0) return l;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Cantitate FROM PunctPublicatie WHERE ID = ? AND PunctID = ?"), {id, punct});
    l.Numar = rs.RecordCount();
    if (!rs.Eof()) {
        l.Gasita = true;
        l.Cantitate = static_cast<qint32>(rs.Long(QStringLiteral("Cantitate")));
    }
    return l;
}

bool RandDeSalvat(const Grid &g, int r)
{
    return g.ValoareIntreaga(r, ColPublicatieID) != 0 && !g.Text(r, ColPublicatie).trimmed().isEmpty();
}

// Receipt price and VAT of a row: its receipt lines, the first giving both.
struct PretReceptie {
    bool Gasit = false;
    Currency Pret;
    qint64 TVA = 0;
};

QVariantList ListaChei(const QString &tag)
{
    QVariantList chei;
    for (const QString &p : tag.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = p.trimmed().toLongLong(&ok);
        if (ok) chei << v;
    }
    return chei;
}

PretReceptie PretDinReceptie(BazaDate &bd, const Grid &g, int r)
{
    PretReceptie p;
    const QVariantList chei = ListaChei(g.Tag(r, ColPublicatieID));
    if (chei.isEmpty()) return p;
    QString semne;
    for (int i = 0; i < chei.size(); ++i) semne += (i ? QStringLiteral(",?") : QStringLiteral("?"));
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Pret, TVA FROM DetaliiPublicatie WHERE IntrariID IN (") + semne +
                                        QLatin1Char(')'),
                                    chei);
    if (rs.Eof()) return p;
    p.Gasit = true;
    p.Pret = rs.Cur(QStringLiteral("Pret"));
    p.TVA = rs.Long(QStringLiteral("TVA"));
    const QString mesaj = QStringLiteral("Gresit. Preturi diferite functie de furnizor. Sunati la ") + Globale::TelefonSuport;
    for (rs.MoveNext(); !rs.Eof(); rs.MoveNext()) {
        if (rs.Cur(QStringLiteral("Pret")) != p.Pret) MsgBox(mesaj, Mesaj::OK);
        if (rs.Long(QStringLiteral("TVA")) != p.TVA) MsgBox(mesaj, Mesaj::OK);
    }
    return p;
}

// VAT of a row without receipt lines (added from stock): the receipt lines
// at the row's price, first by key; else the VAT of the publication's kind; else 0.
qint64 TVAFaraReceptie(BazaDate &bd, qint64 publicatie, qint32 nr, const QString &nr2, const Currency &pret)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Pret, TVA FROM DetaliiPublicatie WHERE PublicatieID = ? AND "
                                                   "IFNULL(Nr, 0) = ? AND IFNULL(Nr2, '') = ? ORDER BY IntrariID"),
                                    {publicatie, nr, nr2});
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Cur(QStringLiteral("Pret")) == pret) return rs.Long(QStringLiteral("TVA"));
    const QVariant t = bd.Scalar(QStringLiteral("SELECT t.CotaTVA FROM Publicatii p JOIN TipPublicatii t ON t.TipID = p.TipID "
                                                "WHERE p.PublicatieID = ?"),
                                 {publicatie});
    return t.isNull() ? 0 : VarLong(t);
}

} // namespace

QString MesajPlajaFaraNumere(qint64 ramase, const QString &denumire) { return PlajaNrActe::MesajAvertisment(ramase, denumire); }

QString MesajLinieProtejata(int rand, qint64 punctId)
{
    return QStringLiteral("Randul ") + QString::number(rand) + QStringLiteral(": linia punctului ") + QString::number(punctId) +
           QStringLiteral(" este facturata sau ceruta la retur si nu mai poate fi modificata!");
}

bool LinieProtejata(BazaDate &bd, qint64 id)
{
    if (id == 0) return false;
    const QVariant v = bd.Scalar(
        QStringLiteral("SELECT 1 FROM PunctPublicatie l WHERE l.ID = ? AND (IFNULL(l.CerutLaRetur, 0) <> 0 "
                       "OR EXISTS (SELECT 1 FROM RetPublic r WHERE r.ID = l.ID) "
                       "OR EXISTS (SELECT 1 FROM ActeIesiri a WHERE a.ActID = l.ActID AND IFNULL(a.Facturat, 0) <> 0))"),
        {id});
    return !v.isNull();
}

Verificat VerificaDesfasurator(BazaDate &bd, Grid &g, const QString &denumire)
{
    if (denumire.isEmpty()) {
        MsgBox(QStringLiteral("Introduceti nr. sau denumire desfasurator!"), Mesaj::OK);
        return Verificat::FaraDenumire;
    }
    const int stoc = ColStocCurent(g.Coloane());
    bool albastru = false;
    for (int r = TopCell; r < g.Randuri(); ++r) {
        CalculeazaStocRand(g, r);
        const QColor c = g.CuloareFundal(r, stoc);
        if (c == Rosu()) {
            MsgBox(QStringLiteral("Corectati mai intai Stocurile negative (colorate cu rosu)!"), Mesaj::OK | Mesaj::Critical);
            return Verificat::Refuzat;
        }
        if (c == Albastru()) albastru = true;
    }
    if (albastru && MsgBox(QStringLiteral("A ramas marfa in depozit. Corectati?"), Mesaj::YesNo | Mesaj::Question) == Mesaj::RaspunsYes)
        return Verificat::Refuzat;
    bool date = false;
    for (int r = TopCell; r < g.Randuri() && !date; ++r) date = g.ValoareIntreaga(r, ColPublicatieID) != 0;
    if (!date) {
        MsgBox(QStringLiteral("Nu exista date in Desfasurator, deci nu aveti ce salva!'"), Mesaj::OK);
        return Verificat::Refuzat;
    }
    const PlajaNrActe::Verificare v = PlajaNrActe::VerificaAvize(bd);
    for (const QString &a : v.Avertismente) MsgBox(a, Mesaj::OK);
    if (!v.Ok) {
        MsgBox(v.Eroare, Mesaj::OK);
        return Verificat::Refuzat;
    }
    const qint64 intocmitori = VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM Intocmitori WHERE IFNULL(Aviz, 0) <> 0")));
    if (intocmitori == 0) {
        MsgBox(QStringLiteral("Nu e setat nici un intocmitor pentru avize. Introduceti cel putin unul din meniul 'Date initiale -> "
                              "Intocmitori si date pe avize'!"),
               Mesaj::OK);
        return Verificat::Refuzat;
    }
    if (intocmitori > 1) {
        MsgBox(QStringLiteral("Este setat mai mult de un intocmitor pentru avize. Corectati din meniul 'Date initiale -> "
                              "Intocmitori si date pe avize'!"),
               Mesaj::OK);
        return Verificat::Refuzat;
    }
    // Lines already invoiced or covered by a return keep their quantity.
    for (int r = TopCell; r < g.Randuri(); ++r) {
        if (!RandDeSalvat(g, r)) continue;
        for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) {
            const qint64 id = CheieTag(g.Tag(r, c));
            if (id == 0 || !LinieProtejata(bd, id)) continue;
            const qint64 punct = g.Text(1, c).trimmed().toLongLong();
            const LinieGasita l = CautaLinie(bd, id, punct);
            if (l.Gasita && l.Cantitate != g.ValoareIntreaga(r, c)) {
                MsgBox(MesajLinieProtejata(r, punct), Mesaj::OK | Mesaj::Critical);
                return Verificat::Refuzat;
            }
        }
    }
    return Verificat::Ok;
}

void CreeazaAvize(BazaDate &bd, Grid &g, qint32 desfasuratorId, const QDate &data)
{
    for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) {
        const QString tag = g.Tag(1, c).trimmed();
        if (!tag.isEmpty() && tag != QStringLiteral("0")) continue;
        bool cantitate = false;
        for (int r = TopCell; r < g.Randuri() && !cantitate; ++r) cantitate = EsteCantitate(g, r, c);
        if (!cantitate) continue;
        const qint64 punct = g.Text(1, c).trimmed().toLongLong();
        const qint64 actId = bd.NextKey(QStringLiteral("ActeIesiri"), QStringLiteral("ActID"));
        g.SetTag(1, c, QString::number(actId));
        const QVariant tip = bd.Scalar(QStringLiteral("SELECT t.TipActID FROM PuncteLucru p JOIN TipPuncte t ON t.TipPunctID = p.Tip "
                                                      "WHERE p.PunctID = ?"),
                                       {punct});
        if (tip.isNull())
            throw DbEroare(3021, QStringLiteral("No current record: tipul actului punctului ") + QString::number(punct),
                           QStringLiteral("CreeazaAvize"));
        const qint32 tipAct = static_cast<qint32>(VarLong(tip));
        const std::vector<PlajaNrActe::Plaja> plaje = PlajaNrActe::PlajeDeschise(bd, tipAct);
        const QString serie = plaje.empty() ? QString() : plaje.front().Serie;
        const qint64 numar = PlajaNrActe::IaNumar(bd, tipAct);
        const QVariant intocmitor = bd.Scalar(QStringLiteral("SELECT IntocmitorID FROM Intocmitori WHERE IFNULL(Aviz, 0) <> 0"));
        bd.Execute(QStringLiteral("INSERT INTO ActeIesiri (ActID, Serie, Numar, DesfasuratorID, PunctID, Data, TipActID, IntocmitorID) "
                                  "VALUES (?,?,?,?,?,?,?,?)"),
                   {actId, serie, numar, desfasuratorId, punct, data, tipAct, intocmitor});
    }
}

void SaveRand(BazaDate &bd, Grid &g, qint32 desfasuratorId, int r, const QDate &data)
{
    const qint64 publicatie = g.ValoareIntreaga(r, ColPublicatieID);
    const QString textNr = g.Text(r, ColNr);
    const qint32 nr = ExtrageNr(textNr, QStringLiteral("/"));
    QString nr2 = ExtrageNr2(textNr, QStringLiteral("/"));
    if (nr2.isNull()) nr2 = QStringLiteral("");  // stored as the empty text, never Null
    Currency pret;
    if (!Currency::TryParse(g.Text(r, ColPret), pret)) pret = Currency::FromDouble(g.Valoare(r, ColPret));
    for (int c = LeftCell; c <= UltimaColoanaPuncte(g); ++c) {
        const qint64 punct = g.Text(1, c).trimmed().toLongLong();
        const qint64 tagId = CheieTag(g.Tag(r, c));
        const LinieGasita l = CautaLinie(bd, tagId, punct);
        const qint32 cantitate = g.ValoareIntreaga(r, c);
        if (l.Gasita && LinieProtejata(bd, tagId)) continue;  // invoiced or returned: left as it is
        if (cantitate == 0) {
            if (l.Gasita) bd.Execute(QStringLiteral("DELETE FROM PunctPublicatie WHERE ID = ? AND PunctID = ?"), {tagId, punct});
            continue;
        }
        qint64 id = tagId;
        if (!l.Gasita) {
            id = bd.NextKey(QStringLiteral("PunctPublicatie"), QStringLiteral("ID"));
            g.SetTag(r, c, QString::number(id));
            bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, MagazieID) VALUES (?,?,1)"), {id, desfasuratorId});
        } else if (l.Numar > 1) {
            MsgBox(QStringLiteral("Pentru punctul ") + QString::number(punct) + QStringLiteral(" si publicatia ") + QString::number(publicatie) +
                       QStringLiteral(" exista ") + QString::number(l.Numar) + QStringLiteral(" inregistrari. Contactati Velantra: ") +
                       Globale::TelefonSuport,
                   Mesaj::OK);
        }
        const PretReceptie pr = PretDinReceptie(bd, g, r);
        qint64 tva = pr.TVA;
        if (pr.Gasit) {
            if (pr.Pret != pret)
                MsgBox(QStringLiteral("Gresit. Pretul din Desfasurator difera de pretul din DetaliiPublicatie. Sunati la ") +
                           Globale::TelefonSuport,
                       Mesaj::OK);
        } else {
            tva = TVAFaraReceptie(bd, publicatie, nr, nr2, pret);
        }
        double comision = 0, cota = 100;
        const QVariant cu = bd.Scalar(QStringLiteral("SELECT t.CuComision FROM TipPuncte t JOIN PuncteLucru p ON t.TipPunctID = p.Tip "
                                                     "WHERE p.PunctID = ?"),
                                      {punct});
        if (!cu.isNull() && VarBool(cu)) {
            const auto s = SablonCote::GasestePrimul(bd, SablonCote::Proprietar::Client, punct, publicatie);
            if (s) {
                comision = s->Comision.value_or(0);
                cota = s->CotaRetur.value_or(0);
            } else {
                MsgBox(QStringLiteral("Publicatia cu ID = ") + QString::number(publicatie) +
                           QStringLiteral(" nu are comision si cota de retur pt Punctul: ") + QString::number(punct) +
                           QStringLiteral("\r\nDatele vor fi salvate cu comision si cota de retur egale cu 0"),
                       Mesaj::OK);
                comision = 0;
                cota = 0;
            }
        }
        // The first line found is the one edited (several are reported above).
        bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET PublicatieID = ?, Nr = ?, Nr2 = ?, PunctID = ?, ActID = ?, Data = ?, "
                                  "Cantitate = ?, Pret = ?, TVA = ?, Comision = ?, CotaRetur = ? "
                                  "WHERE rowid = (SELECT rowid FROM PunctPublicatie WHERE ID = ? ORDER BY rowid LIMIT 1)"),
                   {publicatie, nr, nr2, punct, CheieTag(g.Tag(1, c)), data, cantitate, QVariant::fromValue(pret), tva, comision, cota, id});
    }
}

RezultatSalvare SalveazaDesfasurator(BazaDate &bd, Grid &g, Foaie &f)
{
    RezultatSalvare rez;
    if (VerificaDesfasurator(bd, g, f.Denumire) != Verificat::Ok) return rez;
    const Taguri taguri = SalveazaTaguri(g);
    const qint32 cheieVeche = f.DesfasuratorID;
    try {
        Tranzactie tr(bd);
        const bool exista = f.DesfasuratorID != 0 &&
                            !bd.Scalar(QStringLiteral("SELECT 1 FROM Desfasuratoare WHERE DesfasuratorID = ?"), {f.DesfasuratorID}).isNull();
        if (!exista) {
            f.DesfasuratorID = static_cast<qint32>(bd.NextKey(QStringLiteral("Desfasuratoare"), QStringLiteral("DesfasuratorID")));
            const QVariant tipDesf = bd.Scalar(QStringLiteral("SELECT TipDesfID FROM Receptii WHERE ReceptieID = ?"), {f.ReceptieID});
            bd.Execute(QStringLiteral("INSERT INTO Desfasuratoare (DesfasuratorID, TipDesfID) VALUES (?, ?)"), {f.DesfasuratorID, tipDesf});
        }
        bd.Execute(QStringLiteral("UPDATE Desfasuratoare SET Denumire = ?, Data = ?, TraseuID = ? WHERE DesfasuratorID = ?"),
                   {f.Denumire, f.Data, f.TraseuID, f.DesfasuratorID});
        CreeazaAvize(bd, g, f.DesfasuratorID, f.Data);
        for (int r = TopCell; r < g.Randuri(); ++r) {
            if (g.ValoareIntreaga(r, ColPublicatieID) == 0) continue;
            if (g.Text(r, ColPublicatie).trimmed().isEmpty()) {
                MsgBox(QStringLiteral("Randul ") + QString::number(r) + QStringLiteral(" contine PublicatieID dar nu exista Denumire publicatie"),
                       Mesaj::OK);
                continue;
            }
            SaveRand(bd, g, f.DesfasuratorID, r, f.Data);
            rez.RanduriScrise = true;
        }
        tr.Confirma();
    } catch (const DbEroare &e) {
        RefaTaguri(g, taguri);
        f.DesfasuratorID = cheieVeche;
        ArataEroare(e);
        return RezultatSalvare{};
    }
    rez.Reusita = true;
    return rez;
}

} // namespace Desfasurator
