/*
 * Works out the values a row of the estimated receipt proposes and judges the issue numbers typed
 * into it. The caller reads the kind with CitesteTip and passes its rules on: PrelPret, PeZile and
 * CuAdaos to Preturi, CuNr to Numere and ControleazaNr, the whole record to Cantitate. Stock
 * figures take one path, for a single row or many: SqlSumeStoc builds four sums, CalculeazaStocuri
 * binds the rows to them, and CifreDinSume turns the sums into the two figures shown. The
 * proposing routines turn a DbEroare into a line of `mesaje`, while the stock and renumbering
 * routines let it through. No row state is kept here between calls, so results travel through
 * arguments and return values.
 */
#include "receiving/RandAnteReceptie.h"

#include "distribution/Comanda.h"
#include "foundation/CifreLinie.h"
#include "foundation/Rutine.h"
#include "foundation/StocPublicatii.h"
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

// Reports a figure that does not fit as a DbEroare, so that the catch blocks which handle database
// errors also turn it into a message and a fallback value.
[[noreturn]] void Depasire(const char *sursa)
{
    throw DbEroare(ErrBd::Depasire, QStringLiteral("Overflow"), QString::fromLatin1(sursa));
}

// Narrows with a range check: 2147483647 passes, 2147483648 throws. A plain cast would quietly
// give another number.
qint32 Intreg32(qint64 v, const char *sursa)
{
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min()) Depasire(sursa);
    return qint32(v);
}

// A stored price as the grid shows it: its stored decimals, two to four, so that a
// line saved again keeps the price it was given.
QString TextPretRotunjit(const Currency &c) { return CifreLinie::TextPret(c); }

} // namespace

// Three outcomes to keep apart: nothing when no template is found, an empty text when the template
// has no commission, and the number's text otherwise. A caller that tests only for an empty text
// would mix up the first two.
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

// An unknown kind comes back with the defaults and Gasit false, so Gasit must be looked at to tell
// it from a stored kind with empty fields.
TipPublicatie CitesteTip(BazaDate &bd, qint64 tipId)
{
    TipPublicatie t;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM TipPublicatii WHERE TipID = ?"), {tipId});
    if (rs.Eof()) return t;
    t.Gasit = true;
    t.Denumire = rs.Text(QStringLiteral("Denumire"));
    t.DenScurta = rs.Text(QStringLiteral("DenScurta"));
    // Null becomes -1 because 0 is a value the column can hold; for Preluare below, 0 is a rule of
    // its own (PreluareNimic).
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

// The number follows the latest line, not the largest number: with 50 received in March and 12/A
// in April, the proposal is 13/A. The text part is carried over unchanged.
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
                // After a last number of 2147483647 the sum no longer fits. Intreg32 then throws
                // before Nr is assigned, and the caller gets the message, number 0 and an empty
                // text.
                n.Nr = Intreg32(rs.Long(QStringLiteral("Nr")) + 1, "Numere");
                n.Nr2 = rs.Text(QStringLiteral("Nr2"));
            }
        }
        // Number 0 without a text part stays an empty text, which is how a kind without numbers
        // leaves its cell blank.
        if (!n.Nr2.isEmpty()) n.Text = QString::number(n.Nr) + QLatin1Char('/') + n.Nr2;
        else if (n.Nr != 0) n.Text = QString::number(n.Nr);
    } catch (const DbEroare &e) {
        SpuneExceptie(mesaje, "Numere", e);
        n.Text.clear();
    }
    return n;
}

// Rules other than 1 leave before the prices are read. A missing price row proposes "0" with a
// message, while an error leaves the texts filled so far, so an empty price and "0" mean different
// things to the caller.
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
                // NumarZi counts from 1 and the array from 0: day 3 reads PretZi[2]. A result
                // below 1 has to stop here, since zi - 1 turned into size_t would index far
                // outside the array.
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
        // Both branches without a price row also arrive here, so `rand` must be tested again
        // before it is read. A purchase price of zero leaves the text empty instead of showing a
        // zero.
        if (cuAdaos && rand && !rand->PretAchizitie.IsZero()) t.PretAchizitie = TextPretRotunjit(rand->PretAchizitie);
    } catch (const DbEroare &e) {
        SpuneExceptie(mesaje, "Preturi", e);
    }
    return t;
}

// Each row is sent with its position as column I, and the answer is stored by that position, so
// the result matches `randuri` whatever order the database returns. An empty list gives an empty
// result.
std::vector<CifreStoc> CalculeazaStocuri(BazaDate &bd, const ReceptieStoc &receptie, const std::vector<RandStoc> &randuri)
{
    std::vector<CifreStoc> r(randuri.size());
    // The rows' issues as a list of values, bound as a single row's read binds them; the
    // four sums in one statement.
    ParcurgeChei(
        bd, randuri.size(), 8, QStringLiteral("WITH K(I, PublicatieID, Nr, Nr2, IntrariID, ReceptieID, Data, TipDesfID) AS (VALUES "),
        QStringLiteral(") SELECT K.I, ") +
            SqlSumeStoc({QStringLiteral("K.PublicatieID"), QStringLiteral("K.Nr"), QStringLiteral("K.Nr2"), QStringLiteral("K.IntrariID"),
                         QStringLiteral("K.ReceptieID"), QStringLiteral("K.Data"), QStringLiteral("K.TipDesfID")}) +
            QStringLiteral(" FROM K"),
        [&](size_t i, QVariantList &p) {
            // The eight values must follow the column order of K above, and their count is the 8
            // passed to ParcurgeChei. A null QString would be bound as NULL, and a comparison with
            // NULL finds no move of the issue, hence the empty text in its place.
            const RandStoc &k = randuri[i];
            p << qint64(i) << k.PublicatieID << k.Nr << (k.Nr2.isNull() ? QStringLiteral("") : k.Nr2) << k.IntrariID
              << receptie.ReceptieID << receptie.Data << receptie.TipDesfID;
        },
        [&](const RandCitit &rs) {
            const size_t i = size_t(rs.Long(0));
            r[i] = CifreDinSume(rs.Long(1), rs.Long(2), rs.Long(3), rs.Long(4), randuri[i].Cantitate);
        });
    return r;
}

// The expressions in `cheie` are taken by position: publication, Nr, Nr2, line, receipt, date,
// type. The four columns come out in the order of the first four parameters of CifreDinSume, so a
// change of order here must be made there and in CalculeazaStocuri too. Texts are filled in with
// the many-argument form of arg(), which does not scan inserted text for further place markers.
QString SqlSumeStoc(const QStringList &cheie)
{
    using StocPublicatii::Sursa;
    const QString p = cheie.value(0), n = cheie.value(1), n2 = cheie.value(2), linie = cheie.value(3), receptie = cheie.value(4),
                  data = cheie.value(5), tip = cheie.value(6);
    // A move of the issue, as the indexes on the issue find it.
    const QString emisiune = QStringLiteral("X.PublicatieID = %1 AND X.Nr = %2 AND X.Nr2 = %3").arg(p, n, n2);
    // A line of this receipt, of the issue as the stored stock keys it.
    const QString aReceptiei = QStringLiteral("%4 <> 0 AND X.ReceptieID = %4 AND IFNULL(X.PublicatieID, 0) = %1 AND IFNULL(X.Nr, 0) = %2 "
                                              "AND IFNULL(X.Nr2, '') = %3")
                                   .arg(p, n, n2, receptie);
    // Another receipt's line that came after this receipt.
    const QString linieDupa =
        QStringLiteral("(X.Data > %1 OR (X.Data = %1 AND %2 <> 0 AND X.ReceptieID > %2))").arg(data, receptie);
    // SUM over no rows is NULL, and one NULL term would make the whole `dupa` addition NULL;
    // COALESCE keeps an absent kind of move at 0.
    auto suma = [](const QString &ce, const QString &tabela, const QString &unde) {
        return QStringLiteral("COALESCE((SELECT SUM(%1) FROM %2 X WHERE %3), 0)").arg(ce, tabela, unde);
    };
    const QString stocat =
        QStringLiteral("COALESCE((SELECT S.Stoc FROM StocPublicatii S WHERE S.PublicatieID = %1 AND S.Nr = %2 AND S.Nr2 = %3), 0)")
            .arg(p, n, n2);
    const QString proprii = suma(StocPublicatii::SqlCopii(Sursa::Receptii, QStringLiteral("X")), QStringLiteral("DetaliiPublicatie"),
                                 aReceptiei);
    // Copies received and copies sent back are judged separately, because an earlier line may have
    // been sent back later: 100 received before this receipt and 20 returned after its date count
    // as -20. The receipt's own lines are left out, as `proprii` already holds them. IS NOT keeps
    // lines whose ReceptieID is NULL, which <> would drop. On the receipt's own day a delivery
    // counts only if its sheet has the receipt's type.
    const QString dupa =
        suma(QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END - CASE WHEN %1 OR X.DataRetur > %3 THEN %4 ELSE 0 END")
                 .arg(linieDupa, StocPublicatii::SqlCopiiPrimite(QStringLiteral("X")), data,
                      StocPublicatii::SqlCopiiTrimise(QStringLiteral("X"))),
             QStringLiteral("DetaliiPublicatie"), emisiune + QStringLiteral(" AND (%1 = 0 OR X.ReceptieID IS NOT %1)").arg(receptie)) +
        QStringLiteral(" + ") +
        suma(StocPublicatii::SqlCopii(Sursa::Livrari, QStringLiteral("X")), QStringLiteral("PunctPublicatie"),
             emisiune + QStringLiteral(" AND X.Data >= %1 AND (X.Data > %1 OR EXISTS (SELECT 1 FROM Desfasuratoare F WHERE "
                                       "F.DesfasuratorID = X.DesfasuratorID AND F.TipDesfID = %2))")
                            .arg(data, tip)) +
        QStringLiteral(" + ") +
        suma(StocPublicatii::SqlCopii(Sursa::ReturPuncte, QStringLiteral("X")), QStringLiteral("ReturIesiri"),
             emisiune + QStringLiteral(" AND X.DataCerere > %1").arg(data)) +
        QStringLiteral(" + ") +
        suma(StocPublicatii::SqlCopii(Sursa::ReturFurnizori, QStringLiteral("X")), QStringLiteral("ReturIntrari"),
             emisiune + QStringLiteral(" AND X.DataCerere > %1").arg(data));
    // Counts the copies received, without those sent back, because the typed quantity replaces
    // just that part. The line must still match the row's issue: once a row is changed from 12 to
    // 13, its stored line belongs to 12 and gives 0 here.
    const QString aLiniei = QStringLiteral("COALESCE((SELECT %1 FROM DetaliiPublicatie X WHERE X.IntrariID = %2 AND %3), 0)")
                                .arg(StocPublicatii::SqlCopiiPrimite(QStringLiteral("X")), linie, aReceptiei);
    return stocat + QStringLiteral(", ") + proprii + QStringLiteral(", ") + dupa + QStringLiteral(", ") + aLiniei;
}

// With a stored stock of 80, 100 copies from this receipt, -20 after it, a stored line of 100 and
// 120 typed, Anterior is 80 - 100 + 20 = 0 and Curent is 80 - 100 + 120 = 100.
CifreStoc CifreDinSume(qint64 stocat, qint64 receptie, qint64 dupa, qint64 linie, qint64 cantitate)
{
    return {stocat - receptie - dupa, stocat - linie + cantitate};
}

// One row in gives one result out, so front() has an element to return.
CifreStoc CalculeazaStoc(BazaDate &bd, const ReceptieStoc &receptie, const RandStoc &rand)
{
    return CalculeazaStocuri(bd, receptie, {rand}).front();
}

qint32 CantitateComanda(BazaDate &bd, bool peZile, qint64 publicatieId, qint64 furnizorId, const QDate &data,
                        QStringList &mesaje)
{
    try {
        const int zi = peZile ? RegulaPret::NumarZi(data) : 0;
        const Comanda::Gasite g = Comanda::CitesteFurnizor(bd, publicatieId, furnizorId, peZile, zi);
        // An order of 0 counts as no order: with 0 from the supplier and 40 from the clients, the
        // result is 40. Exista is asked first because Prima needs an order to read.
        if (g.Exista() && VarLong(g.Prima()) != 0) return Intreg32(VarLong(g.Prima()), "CantitateComanda");
        return Comanda::SumaClienti(bd, publicatieId, peZile, zi);
    } catch (const DbEroare &e) {
        SpuneExceptie(mesaje, "CantitateComanda", e);
        return 0;
    }
}

// Gives 0 both when there is no history and after an error; only a message in `mesaje` tells the
// two apart. With Q 100, R 20 and Procent 0.1, rule 3 gives 110 and rule 4 gives 80 + 8 = 88.
qint32 Cantitate(BazaDate &bd, const TipPublicatie &tip, qint64 publicatieId, const QDate &data, QStringList &mesaje)
{
    try {
        if (!tip.PeZile) return 0;
        const QDate ziua = data.addDays(-tip.NrZileNr);
        // Several issues may carry that date, and the largest number is taken. MAX over no rows
        // gives NULL, which means nothing was received that day.
        const QVariant n = bd.Scalar(
            QStringLiteral("SELECT MAX(Nr) FROM DetaliiPublicatie WHERE PublicatieID = ? AND Data = ?"), {publicatieId, ziua});
        if (n.isNull()) return 0;
        const qint64 nr = VarLong(n);
        // The date serves only to find the number. The sum takes in the publication's lines with
        // that number on other dates and with other text parts as well, and the returns below are
        // summed the same way.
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
        // The test must come before the cast, since converting a double outside the range of
        // qint32 is undefined. NaN would pass both comparisons, so isfinite is needed too.
        if (!std::isfinite(v) || v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
            Depasire("Cantitate");
        return qint32(v);
    } catch (const DbEroare &e) {
        SpuneExceptie(mesaje, "Cantitate", e);
        return 0;
    }
}

// A single point or comma is read as the decimal sign, so "1,234" becomes "1.234" and "3," becomes
// "3.00". A text with two signs, such as "1.234,5", does not match and is returned as typed,
// blanks included.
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

// Goleste and Refuza differ for the caller: the first goes with a kind that may hold no number,
// the second with a number that is missing or malformed. "3452/2005 (lu)" is accepted; "/5", "12A"
// and "0/A" are refused.
RezultatNr ControleazaNr(bool cuNr, const QString &text)
{
    if (!cuNr) {
        if (text.isEmpty()) return {};
        return {RezultatNr::Goleste, QStringLiteral("Cartelele si alte produse nu pot avea numar!")};
    }
    if (text.isEmpty()) return {RezultatNr::Refuza, QStringLiteral("Completati numarul publicatiei!")};
    // The part before the "/" is stored as the number and the rest as its
    // text: a part that is not a whole number would lose what was typed.
    const qsizetype p = text.indexOf(QLatin1Char('/'));
    const QString numar = (p < 0 ? text : text.left(p)).trimmed();
    bool cifre = !numar.isEmpty();
    // Digits are checked one by one because toLongLong would also accept a sign, as in "+12". A
    // run of digits too long for 64 bits leaves `ok` false and is refused below.
    for (QChar ch : numar) cifre = cifre && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    bool ok = false;
    const qlonglong v = cifre ? numar.toLongLong(&ok) : 0;
    if (!ok || v < 1 || v > std::numeric_limits<qint32>::max()) return {RezultatNr::Refuza, MesajNrIncorect()};
    return {};
}

QStringList NumerePrimite(BazaDate &bd, qint64 publicatieId)
{
    QStringList l;
    // Data is part of DISTINCT, so an issue received on two dates is listed twice with the same
    // text.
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

// The first reason that applies is returned: sent back, then invoice, then deliveries. Key 0 is a
// row not yet stored, which has nothing to protect.
QString MotivNerenumerotare(BazaDate &bd, qint64 intrariId, int rand, qint32 nr, const QString &nr2, qint64 publicatieId)
{
    if (intrariId == 0) return {};
    const std::optional<PretFacturat::Linie> l = PretFacturat::LinieStocata(bd, intrariId);
    if (!l) return {};
    const qint64 publicatie = publicatieId != 0 ? publicatieId : VarLong(l->PublicatieID);
    const QString doi = nr2.isNull() ? QStringLiteral("") : nr2;
    // This comparison comes before the refusals, so a line that keeps its issue gets no reason,
    // even one already sent back or invoiced. The missing text part was made an empty text above
    // to compare equal with a stored empty one.
    if (publicatie == VarLong(l->PublicatieID) && VarLong(l->Nr) == nr && VarText(l->Nr2) == doi) return {};
    const QString randul = QStringLiteral("Numarul din randul ") + QString::number(rand) + QStringLiteral(" nu poate fi schimbat: ");
    if (VarLong(bd.Scalar(QStringLiteral("SELECT Returnat FROM DetaliiPublicatie WHERE IntrariID = ?"), {intrariId})) != 0)
        return randul + QStringLiteral("a fost returnat furnizorului.");
    // An invoice whose lines take their price from it, on its issue or on the new one.
    PretFacturat::Linie noua = *l;
    // `noua` starts as a copy of the stored line and only its issue is replaced, so FacturaAtinsa
    // compares two states that differ in nothing but the renumbering.
    noua.PublicatieID = publicatie;
    noua.Nr = nr;
    noua.Nr2 = doi;
    if (const auto f = PretFacturat::FacturaAtinsa(bd, l, noua)) return randul + PretFacturat::MotivFactura(*f);
    // The deliveries of its issue take their price from it, as "DEL" says.
    if (PretFacturat::PretuiesteLivrari(bd, intrariId)) return randul + PretFacturat::MotivLivrari;
    return {};
}

} // namespace AnteReceptie
