/*
 * Works out what a publication costs on a date and whether it arrives that day, from the two flags
 * of its kind, a weekday string and a Preturi row. The database readers fetch flags and prices
 * apart; the PretLaData overload that takes a connection joins them and hands them to the overload
 * that works on plain values. Weekday numbers start at 1 and the arrays at 0, so a shift by one is
 * needed wherever the two meet. Nothing here opens a transaction, so a caller that needs several
 * writes to stand together must hold one.
 */
#include "publications/RegulaPret.h"

#include "foundation/SumaTastata.h"

#include "foundation/Setari.h"

#include <QLocale>
#include <cmath>

namespace RegulaPret {

int NumarZi(const QDate &data)
{
    // Must come before the formula: Qt answers 0 for the weekday of an invalid date, and 0 % 7 + 1
    // would make it a Sunday. For valid dates Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7.
    if (!data.isValid()) return 0;
    // Qt counts Monday 1 .. Sunday 7.
    return data.dayOfWeek() % 7 + 1;
}

QString StringZile(const std::array<bool, 7> &bife)
{
    QString s;
    s.reserve(7);
    for (bool b : bife) s += b ? u'1' : u'0';
    return s;
}

std::array<bool, 7> BifeZile(const QString &stringZile)
{
    std::array<bool, 7> b{};
    // The length test stands before the character read, so a short text is not read past its end:
    // "011" ticks Monday and Tuesday. Characters after the seventh are ignored.
    for (int i = 0; i < 7; ++i) b[size_t(i)] = i < stringZile.size() && stringZile[i] == u'1';
    return b;
}

bool VineInZiua(bool peZile, const QVariant &stringZile, const QDate &data)
{
    if (!peZile) return true;
    // ZileImplicite is not put in place of a Null here; a kind gets that default through
    // CompleteazaZileTip.
    if (stringZile.isNull() || !stringZile.isValid()) return false;
    const int n = NumarZi(data);
    const QString s = VarText(stringZile);
    // A Wednesday has n = 4 and reads s[3]. The lower bound keeps an invalid date (n = 0) from
    // reading index -1, the upper one a short string from being overrun; both answer false.
    return n >= 1 && n <= s.size() && s[n - 1] == u'1';
}

quint8 ModPretTip(bool peZile, bool cuAdaos)
{
    // PeZile wins when both flags are set, the same precedence that ScriePreturi and PretLaData
    // follow.
    if (peZile) return ModPeZile;
    return cuAdaos ? ModCuAdaos : ModPretUnic;
}

FlaguriTip CitesteFlaguriTip(BazaDate &bd, qint64 tipId)
{
    FlaguriTip f;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PeZile, CuAdaos FROM TipPublicatii WHERE TipID = ?"), {tipId});
    if (rs.Eof()) return f;
    f.Gasit = true;
    f.PeZile = rs.Bool(QStringLiteral("PeZile"));
    f.CuAdaos = rs.Bool(QStringLiteral("CuAdaos"));
    return f;
}

FlaguriTip CitesteFlaguriPublicatie(BazaDate &bd, qint64 publicatieId)
{
    FlaguriTip f;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT T.PeZile, T.CuAdaos FROM Publicatii AS P INNER JOIN "
                                                   "TipPublicatii AS T ON P.TipID = T.TipID WHERE P.PublicatieID = ?"),
                                    {publicatieId});
    // The inner join gives no row for an unknown publication and also for one whose TipID matches
    // no kind. Both flags then stay false, which PretLaData treats as a single price.
    if (rs.Eof()) return f;
    f.Gasit = true;
    f.PeZile = rs.Bool(QStringLiteral("PeZile"));
    f.CuAdaos = rs.Bool(QStringLiteral("CuAdaos"));
    return f;
}

std::optional<RandPreturi> CitestePreturi(BazaDate &bd, qint64 publicatieId)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Pret, PretAchizitie, Pret1, Pret2, Pret3, Pret4, Pret5, Pret6, "
                                                   "Pret7 FROM Preturi WHERE PublicatieID = ? ORDER BY rowid"),
                                    {publicatieId});
    if (rs.Eof()) return std::nullopt;
    RandPreturi r;
    r.Pret = rs.Cur(QStringLiteral("Pret"));
    r.PretAchizitie = rs.Cur(QStringLiteral("PretAchizitie"));
    for (int i = 0; i < 7; ++i) r.PretZi[size_t(i)] = rs.Cur(QStringLiteral("Pret%1").arg(i + 1));
    return r;
}

bool AsiguraRandPreturi(BazaDate &bd, qint64 publicatieId)
{
    if (CitestePreturi(bd, publicatieId)) return false;
    bd.Execute(QStringLiteral("INSERT INTO Preturi (PublicatieID) VALUES (?)"), {publicatieId});
    return true;
}

void ScriePreturi(BazaDate &bd, qint64 publicatieId, bool nou, const FlaguriTip &tip, const RandPreturi &preturi)
{
    // Without this the old row would be found and edited below, and the columns this kind does not
    // write would keep the former publication's prices.
    if (nou) bd.Execute(QStringLiteral("DELETE FROM Preturi WHERE PublicatieID = ?"), {publicatieId});
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM Preturi WHERE PublicatieID = ? ORDER BY rowid"), {publicatieId});
    if (rs.Eof()) {
        rs.AddNew();
        rs.Set(QStringLiteral("PublicatieID"), publicatieId);
    } else {
        rs.Edit();
    }
    // When a kind changes its mode, the columns of the former mode keep their old values. They do
    // no harm to the price on a date, since PretLaData branches on the same flags.
    if (tip.PeZile) {
        for (int i = 0; i < 7; ++i) rs.Set(QStringLiteral("Pret%1").arg(i + 1), QVariant::fromValue(preturi.PretZi[size_t(i)]));
    } else {
        rs.Set(QStringLiteral("Pret"), QVariant::fromValue(preturi.Pret));
        if (tip.CuAdaos) rs.Set(QStringLiteral("PretAchizitie"), QVariant::fromValue(preturi.PretAchizitie));
    }
    rs.Update();
}

PretAplicat PretLaData(const FlaguriTip &tip, const RandPreturi &preturi, const QDate &data)
{
    PretAplicat p;
    if (tip.PeZile) {
        const int n = NumarZi(data);
        // Saturday, n = 7, takes PretZi[6]. An invalid date leaves the price at its default value.
        if (n >= 1) p.Pret = preturi.PretZi[size_t(n - 1)];
        return p;
    }
    p.Pret = preturi.Pret;
    if (tip.CuAdaos) p.PretAchizitie = preturi.PretAchizitie;
    return p;
}

PretAplicat PretLaData(BazaDate &bd, qint64 publicatieId, const QDate &data)
{
    const FlaguriTip tip = CitesteFlaguriPublicatie(bd, publicatieId);
    const std::optional<RandPreturi> preturi = CitestePreturi(bd, publicatieId);
    // A missing row is replaced by default prices so that the rule still runs; a kind with CuAdaos
    // then gets a purchase price of 0, not an empty one. AreRandPreturi has to be set afterwards,
    // because the rule itself leaves it true.
    PretAplicat p = PretLaData(tip, preturi.value_or(RandPreturi{}), data);
    p.AreRandPreturi = preturi.has_value();
    return p;
}

// The count of changed rows is the answer, so a second call finds the string already filled in and
// returns false.
bool CompleteazaZileTip(BazaDate &bd, qint64 tipId)
{
    // One statement: the kind is changed only when it sells by weekday and has no
    // string of its own.
    return bd.Execute(QStringLiteral("UPDATE TipPublicatii SET StringZile = ? WHERE TipID = ? AND PeZile IS NOT NULL "
                                     "AND PeZile <> 0 AND StringZile IS NULL"),
                      {ZileImplicite, tipId})
           > 0;
}

Currency PretDinText(const QString &text, bool *inInterval)
{
    if (inInterval) *inInterval = true;
    // A number as a typed amount is read (decimal comma or point, range checked).
    Currency tastat;
    // Just NuENumar goes on to the scan below; an empty text leaves with 0 and still counts as in
    // range.
    switch (SumaTastata::Citeste(text, tastat)) {
    case SumaTastata::Rezultat::Ok: return tastat;
    case SumaTastata::Rezultat::PreaMare:
        if (inInterval) *inInterval = false;
        return Currency();
    case SumaTastata::Rezultat::Gol: return Currency();
    case SumaTastata::Rezultat::NuENumar: break;
    }
    // Otherwise its leading number, read as ValoareNumerica reads it (a comma too is
    // the decimal point), but kept as decimal text so that the amount is exact.
    QString num;
    bool exponent = false;
    // Start takes a sign, a digit or a decimal mark, Intreg takes digits up to the first mark,
    // Fractie takes digits alone. "12,5 lei" collects "12.5" and stops at the "l"; a second mark
    // ends the number too.
    enum { Start, Intreg, Fractie } st = Start;
    for (QChar c : text) {
        // Blanks are skipped between digits as well, so "1 200 lei" collects "1200".
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        const bool cifra = c >= u'0' && c <= u'9';
        if (st == Start) {
            if (c == u'+' || c == u'-' || cifra) { num += c; st = Intreg; continue; }
            if (c == u'.' || c == u',') { num += u'.'; st = Fractie; continue; }
            break;
        }
        if (cifra) { num += c; continue; }
        if (st == Intreg && (c == u'.' || c == u',')) { num += u'.'; st = Fractie; continue; }
        // The letter alone sets the flag, whatever follows it: "12 euro" also takes the path
        // through a double.
        if (c == u'e' || c == u'E' || c == u'd' || c == u'D') exponent = true;
        break;
    }
    Currency c;
    if (!exponent) {
        bool areCifre = false;
        for (QChar ch : num) if (ch.isDigit()) { areCifre = true; break; }
        // A sign or a decimal mark without digits is no number, so it gives 0 in range. Without
        // this test it could fail TryParse and be reported as too large.
        if (!areCifre) return Currency();
        if (Currency::TryParse(num, c)) return c;
    } else {
        // A number with an exponent ("1e3") is rare enough to go through a double.
        const double v = ValoareNumerica(text);
        // Both signs are checked through the absolute value. A number such as "1e20 lei" fails
        // here and falls to the end, where it is reported as out of range.
        if (std::fabs(v) < 9.0e14) return Currency::FromDouble(v);
    }
    if (inInterval) *inInterval = false;
    return Currency();
}

} // namespace RegulaPret
