#include "receiving/RandAnteReceptie.h"

#include "distribution/Comanda.h"
#include "foundation/CifreLinie.h"
#include "foundation/Rutine.h"
#include "platform/Numere.h"
#include "publications/RegulaPret.h"
#include "publications/SablonCote.h"
#include "foundation/CotaTVA.h"
#include "foundation/PretFacturat.h"
#include "returns/ValoareRetur.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace AnteReceptie {

namespace {

void SpuneExceptie(QStringList &mesaje, const char *functia, const DbEroare &e)
{
    mesaje << QStringLiteral("Exceptie in functia ") + QString::fromLatin1(functia) + QStringLiteral(": ")
                  + e.Text();
}

[[noreturn]] void Depasire(const char *sursa)
{
    throw DbEroare(ErrBd::Depasire, QStringLiteral("Overflow"), QString::fromLatin1(sursa));
}

qint32 Intreg32(qint64 v, const char *sursa)
{
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min()) Depasire(sursa);
    return qint32(v);
}

// A stored price as the grid shows it: its stored decimals, two to four, so that a
// line saved again keeps the price it was given.
QString TextPretRotunjit(const Currency &c) { return CifreLinie::TextPret(c); }

} // namespace

std::optional<QString> TextComisionFurnizor(BazaDate &bd, const Publicatie &p)
{
    const auto cote = SablonCote::GasestePrimul(bd, SablonCote::Proprietar::Furnizor, p.FurnizorID, p.PublicatieID);
    if (!cote) return std::nullopt;
    return cote->Comision ? RegulaPret::TextNumar(*cote->Comision) : QString();
}

QString MesajFaraComision(int rand)
{
    return QStringLiteral("Nu este comision pentru furnizorul din randul ") + QString::number(rand);
}

TipPublicatie CitesteTip(BazaDate &bd, qint64 tipId)
{
    TipPublicatie t;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM TipPublicatii WHERE TipID = ?"), {tipId});
    if (rs.Eof()) return t;
    t.Gasit = true;
    t.Denumire = rs.Text(QStringLiteral("Denumire"));
    t.DenScurta = rs.Text(QStringLiteral("DenScurta"));
    t.PrelPret = rs.IsNull(QStringLiteral("PrelPret")) ? -1 : int(rs.Long(QStringLiteral("PrelPret")));
    t.PeZile = rs.Bool(QStringLiteral("PeZile"));
    t.CuAdaos = rs.Bool(QStringLiteral("CuAdaos"));
    t.CuNr = rs.Bool(QStringLiteral("CuNr"));
    t.Preluare = rs.IsNull(QStringLiteral("Preluare")) ? -1 : int(rs.Long(QStringLiteral("Preluare")));
    t.NrZileNr = int(rs.Long(QStringLiteral("NrZileNr")));
    t.Procent = rs.Double(QStringLiteral("Procent"));
    return t;
}

Publicatie PublicatieDinRand(const Recordset &rs)
{
    Publicatie p;
    p.PublicatieID = rs.Long(QStringLiteral("PublicatieID"));
    p.DenPublicatie = rs.Text(QStringLiteral("DenPublicatie"));
    p.TipID = rs.Long(QStringLiteral("TipID"));
    p.FurnizorID = rs.Long(QStringLiteral("FurnizorID"));
    p.CotaTVA = rs.Field(QStringLiteral("CotaTVA"));
    p.TipDesfID = rs.Long(QStringLiteral("TipDesfID"));
    p.StringZile = rs.Field(QStringLiteral("StringZile"));
    return p;
}

NumarEditie Numere(BazaDate &bd, qint64 publicatieId, bool cuNr, QStringList &mesaje)
{
    NumarEditie n;
    try {
        if (cuNr) {
            Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Nr, Nr2 FROM DetaliiPublicatie WHERE PublicatieID = ? "
                                                           "ORDER BY Data DESC, IntrariID DESC LIMIT 1"),
                                            {publicatieId});
            if (rs.Eof()) {
                n.Nr = 1;
            } else {
                n.Nr = Intreg32(rs.Long(QStringLiteral("Nr")) + 1, "Numere");
                n.Nr2 = rs.Text(QStringLiteral("Nr2"));
            }
        }
        if (!n.Nr2.isEmpty()) n.Text = QString::number(n.Nr) + QLatin1Char('/') + n.Nr2;
        else if (n.Nr != 0) n.Text = QString::number(n.Nr);
    } catch (const DbEroare &e) {
        SpuneExceptie(mesaje, "Numere", e);
        n.Text.clear();
    }
    return n;
}

TextePret Preturi(BazaDate &bd, int prelPret, bool peZile, qint64 publicatieId, const QDate &data, bool cuAdaos,
                  QStringList &mesaje)
{
    TextePret t;
    try {
        if (prelPret == 2) {
            mesaje << QStringLiteral("Se preia pretul din DetaliiPublicatie. Functia Preturi: nefacuta inca");
            return t;
        }
        if (prelPret != 1) return t;
        const std::optional<RegulaPret::RandPreturi> rand = RegulaPret::CitestePreturi(bd, publicatieId);
        if (peZile) {
            if (!rand) {
                const QString nume = VarText(
                    bd.Scalar(QStringLiteral("SELECT DenPublicatie FROM Publicatii WHERE PublicatieID = ?"), {publicatieId}));
                mesaje << QStringLiteral("Publicatia ") + nume + QStringLiteral(" nu are pret. Introduceti pretul !");
                t.Pret = QStringLiteral("0");
            } else {
                const int zi = RegulaPret::NumarZi(data);
                if (zi < 1) throw DbEroare(ErrBd::ArgumentInvalid, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("Preturi"));
                t.Pret = TextPretRotunjit(rand->PretZi[size_t(zi - 1)]);
            }
        } else if (!rand) {
            mesaje << QStringLiteral("Aceasta publicatie nu are definit pretul.Va rog introduceti pretul din Date generale -> "
                                     "Publicatii!");
            t.Pret = QStringLiteral("0");
        } else {
            t.Pret = TextPretRotunjit(rand->Pret);
        }
        if (cuAdaos && rand && !rand->PretAchizitie.IsZero()) t.PretAchizitie = TextPretRotunjit(rand->PretAchizitie);
    } catch (const DbEroare &e) {
        SpuneExceptie(mesaje, "Preturi", e);
    }
    return t;
}

std::vector<qint32> CalculeazaStocuri(BazaDate &bd, const std::vector<CheieStoc> &chei, qint64 receptieId)
{
    std::vector<qint32> r(chei.size(), 0);
    // The keys as a list of values, bound as a single issue's read binds them; both sums
    // in one statement (an empty sum reads 0).
    ParcurgeChei(
        bd, chei.size(), 7, QStringLiteral("WITH K(I, PublicatieID, Nr, Nr2, Pret, TVA, R) AS (VALUES "),
        QStringLiteral(") SELECT K.I, ") +
            SqlSumeStoc({QStringLiteral("K.PublicatieID"), QStringLiteral("K.Nr"), QStringLiteral("K.Nr2"), QStringLiteral("K.Pret"),
                         QStringLiteral("K.TVA"), QStringLiteral("K.R")}) +
            QStringLiteral(" FROM K"),
        [&](size_t i, QVariantList &p) {
            const CheieStoc &k = chei[i];
            p << qint64(i) << k.PublicatieID << k.Nr << (k.Nr2.isNull() ? QStringLiteral("") : k.Nr2) << QVariant::fromValue(k.Pret)
              << k.TVA << receptieId;
        },
        [&](const RandCitit &rs) { r[size_t(rs.Long(0))] = StocDinSume(rs.Long(1), rs.Long(2)); });
    return r;
}

QString SqlSumeStoc(const QStringList &cheie)
{
    const QString conditie =
        QStringLiteral(" X WHERE X.PublicatieID = %1 AND X.Nr = %2 AND X.Nr2 = %3 AND X.Pret = %4 AND %5")
            .arg(cheie.value(0), cheie.value(1), cheie.value(2), cheie.value(3),
                 SqlCotaTVAEgala(QStringLiteral("X.TVA"), cheie.value(4)));
    // The receipt's own lines left out (0: none; a line without a receipt is never one of them).
    const QString faraReceptie =
        cheie.size() > 5 ? QStringLiteral(" AND (%1 = 0 OR X.ReceptieID IS NOT %1)").arg(cheie.value(5)) : QString();
    return QStringLiteral("(SELECT SUM(CantitateSuma) FROM DetaliiPublicatie") + conditie + faraReceptie +
           QStringLiteral("), (SELECT SUM(Cantitate) FROM PunctPublicatie") + conditie + QLatin1Char(')');
}

qint32 StocDinSume(qint64 primit, qint64 livrat) { return Intreg32(primit - livrat, "CalculeazaStoc"); }

qint32 CalculeazaStoc(BazaDate &bd, qint64 publicatieId, qint32 nr, const QString &nr2, Currency pret, qint64 tva, qint64 receptieId)
{
    return CalculeazaStocuri(bd, {CheieStoc{publicatieId, nr, nr2, pret, tva}}, receptieId).front();
}

qint32 CantitateComanda(BazaDate &bd, bool peZile, qint64 publicatieId, qint64 furnizorId, const QDate &data,
                        QStringList &mesaje)
{
    try {
        const int zi = peZile ? RegulaPret::NumarZi(data) : 0;
        const Comanda::Gasite g = Comanda::CitesteFurnizor(bd, publicatieId, furnizorId, peZile, zi);
        if (g.Exista() && VarLong(g.Prima()) != 0) return Intreg32(VarLong(g.Prima()), "CantitateComanda");
        return Comanda::SumaClienti(bd, publicatieId, peZile, zi);
    } catch (const DbEroare &e) {
        SpuneExceptie(mesaje, "CantitateComanda", e);
        return 0;
    }
}

qint32 Cantitate(BazaDate &bd, const TipPublicatie &tip, qint64 publicatieId, const QDate &data, QStringList &mesaje)
{
    try {
        if (!tip.PeZile) return 0;
        const QDate ziua = data.addDays(-tip.NrZileNr);
        const QVariant n = bd.Scalar(
            QStringLiteral("SELECT MAX(Nr) FROM DetaliiPublicatie WHERE PublicatieID = ? AND Data = ?"), {publicatieId, ziua});
        if (n.isNull()) return 0;
        const qint64 nr = VarLong(n);
        const qint64 q = VarLong(bd.Scalar(
            QStringLiteral("SELECT SUM(CantitateSuma) FROM DetaliiPublicatie WHERE PublicatieID = ? AND Nr = ?"),
            {publicatieId, nr}));
        if (q == 0) return 0;
        const qint64 r = VarLong(
            bd.Scalar(QStringLiteral("SELECT SUM(CantitateRetur) FROM ReturIntrari WHERE PublicatieID = ? AND Nr = ?"),
                      {publicatieId, nr}));
        qint64 baza = 0;
        if (tip.Preluare == PreluareIstoric) baza = q;
        else if (tip.Preluare == PreluareIstoricRetur) baza = Intreg32(q - r, "Cantitate");
        else return 0;
        const double v = RotunjestePar(double(baza) + double(baza) * tip.Procent);
        if (!std::isfinite(v) || v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
            Depasire("Cantitate");
        return qint32(v);
    } catch (const DbEroare &e) {
        SpuneExceptie(mesaje, "Cantitate", e);
        return 0;
    }
}

QString TextPretTastat(const QString &text)
{
    static const QRegularExpression numar(QStringLiteral("^(-?\\d+)(?:([.,])(\\d*))?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = numar.match(t);
    if (!m.hasMatch()) return text;
    QString zecimale = m.captured(3);
    while (zecimale.size() < 2) zecimale += u'0';
    return m.captured(1) + u'.' + zecimale;
}

QString Furnizori(BazaDate &bd, qint64 furnizorId, QStringList &mesaje)
{
    try {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = ?"), {furnizorId});
        if (rs.Eof()) {
            mesaje << QStringLiteral("Eroare: Nu exista furnizorul cu ID: ") + QString::number(furnizorId);
            return {};
        }
        return rs.Text(QStringLiteral("Denumire"));
    } catch (const DbEroare &e) {
        SpuneExceptie(mesaje, "Furnizori", e);
        return {};
    }
}

QString DenScurtaTip(BazaDate &bd, qint64 tipId)
{
    return VarText(bd.Scalar(QStringLiteral("SELECT DenScurta FROM TipPublicatii WHERE TipID = ?"), {tipId}));
}

QString MesajNrIncorect()
{
    return QStringList{QStringLiteral("Nr revista incorect."), QStringLiteral("Exemplu corect: 3452/2005 (lu)."),
                       QStringLiteral("Partea dinaintea semnului '/' trebuie sa fie obligatoriu un numar."),
                       QStringLiteral("Partea de dupa semnul '/' poate contine orice caracter."),
                       QStringLiteral("Semnul '/' si partea din dreapta lui nu este obligatorie.")}
        .join(QStringLiteral("\r\n"));
}

RezultatNr ControleazaNr(bool cuNr, const QString &text)
{
    if (!cuNr) {
        if (text.isEmpty()) return {};
        return {RezultatNr::Goleste, QStringLiteral("Cartelele si alte produse nu pot avea numar!")};
    }
    if (text.isEmpty()) return {RezultatNr::Refuza, QStringLiteral("Completati numarul publicatiei!")};
    // The part before the "/" is stored as the issue's number and the rest as its
    // text: a part that is not a whole number would lose what was typed.
    const qsizetype p = text.indexOf(QLatin1Char('/'));
    const QString numar = (p < 0 ? text : text.left(p)).trimmed();
    bool cifre = !numar.isEmpty();
    for (QChar ch : numar) cifre = cifre && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    bool ok = false;
    const qlonglong v = cifre ? numar.toLongLong(&ok) : 0;
    if (!ok || v < 1 || v > std::numeric_limits<qint32>::max()) return {RezultatNr::Refuza, MesajNrIncorect()};
    return {};
}

QStringList NumerePrimite(BazaDate &bd, qint64 publicatieId)
{
    QStringList l;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT DISTINCT Nr, Nr2, Data FROM DetaliiPublicatie WHERE PublicatieID = ? "
                                                   "ORDER BY Data DESC, Nr DESC, Nr2"),
                                    {publicatieId});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nr2 = rs.Text(QStringLiteral("Nr2"));
        const QString nr = QString::number(rs.Long(QStringLiteral("Nr")));
        l << (nr2.isEmpty() ? nr : nr + QLatin1Char('/') + nr2);
    }
    return l;
}

QString MotivNerenumerotare(BazaDate &bd, qint64 intrariId, int rand, qint32 nr, const QString &nr2, qint64 publicatieId)
{
    if (intrariId == 0) return {};
    const std::optional<PretFacturat::Linie> l = PretFacturat::LinieStocata(bd, intrariId);
    if (!l) return {};
    const qint64 publicatie = publicatieId != 0 ? publicatieId : VarLong(l->PublicatieID);
    const QString doi = nr2.isNull() ? QStringLiteral("") : nr2;
    if (publicatie == VarLong(l->PublicatieID) && VarLong(l->Nr) == nr && VarText(l->Nr2) == doi) return {};
    const QString randul = QStringLiteral("Numarul din randul ") + QString::number(rand) + QStringLiteral(" nu poate fi schimbat: ");
    if (VarLong(bd.Scalar(QStringLiteral("SELECT Returnat FROM DetaliiPublicatie WHERE IntrariID = ?"), {intrariId})) != 0)
        return randul + QStringLiteral("a fost returnat furnizorului.");
    // An invoice whose lines take their price from it, on its issue or on the new one.
    PretFacturat::Linie noua = *l;
    noua.PublicatieID = publicatie;
    noua.Nr = nr;
    noua.Nr2 = doi;
    if (const auto f = PretFacturat::FacturaAtinsa(bd, l, noua)) return randul + PretFacturat::MotivFactura(*f);
    // The deliveries of its issue take their price from it, as "DEL" says.
    if (PretFacturat::PretuiesteLivrari(bd, intrariId)) return randul + PretFacturat::MotivLivrari;
    return {};
}

} // namespace AnteReceptie
