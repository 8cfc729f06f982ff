/*
 * Applies the commission rules to a cell already read from the sheet: what its two boxes show,
 * whether it may be left, and whether a typed value is stored. All three work on the client
 * templates kept by SablonCote for the cell's point and publication. Showing and checking first
 * ask whether the point's type carries commission, while saving tests the point's Tip directly.
 * Messages are returned to the caller, not displayed here.
 */
#include "distribution/ComisionDesfasurator.h"

#include "foundation/SumaTastata.h"
#include "platform/Numere.h"
#include "publications/SablonCote.h"

#include <cmath>

namespace Desfasurator {

namespace {

const QString kMaiMulte = QStringLiteral("EROARE QUOR. Nu este permisa existenta mai multor comisioane");

// The inner join yields no row for an unknown point or type, which reads as Null and so as no
// commission.
bool CuComision(BazaDate &bd, qint64 punct)
{
    const QVariant v = bd.Scalar(QStringLiteral("SELECT t.CuComision FROM PuncteLucru p JOIN TipPuncte t ON t.TipPunctID = p.Tip "
                                                "WHERE p.PunctID = ?"),
                                 {punct});
    return !v.isNull() && VarBool(v);
}

// A stored percent as the box shows it: with a decimal comma and up to two decimals,
// no trailing zeros ("12,5", "10"), rounded half to even past the second decimal.
QString TextProcent(const std::optional<double> &v)
{
    if (!v || !std::isfinite(*v)) return {};
    // Scaling by 100 rounds at the second decimal: 12.125 becomes 1212.5, then the even 1212, and
    // shows as "12,12".
    double r = RotunjestePar(*v * 100.0) / 100.0;
    if (r == 0) r = 0;  // never "-0"
    // Two decimals are always printed so that the zeros removed lie behind the point: "10.00"
    // shrinks to "10." and then "10", never to "1".
    QString t = QString::number(r, 'f', 2);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t.replace(u'.', u',');
}

} // namespace

AfisareComision AfiseazaComision(BazaDate &bd, const CelulaComision &celula)
{
    const qint64 punct = celula.Punct;
    if (!CuComision(bd, punct)) return {};
    const auto randuri = SablonCote::Gaseste(bd, SablonCote::Proprietar::Client, punct, celula.Publicatie);
    if (randuri.empty()) return {};
    AfisareComision a;
    if (randuri.size() > 1) a.Mesaj = kMaiMulte;
    // With several templates the last one found fills the boxes, alongside the message.
    a.Texte = TexteComision{TextProcent(randuri.back().Comision), TextProcent(randuri.back().CotaRetur)};
    return a;
}

VerificareComision VerificaComision(BazaDate &bd, const CelulaComision &celula)
{
    const qint64 punct = celula.Punct;
    if (!CuComision(bd, punct)) return {};
    const qint64 publicatie = celula.Publicatie;
    const int n = SablonCote::Numara(bd, SablonCote::Proprietar::Client, punct, publicatie);
    if (n == 1) return {};
    if (n > 1) return {false, kMaiMulte, false};
    // Only a missing template asks for a new one; where several exist, adding another could not
    // settle the conflict.
    return {false,
            QStringLiteral("Clientul ") + celula.DenPunct + QStringLiteral(" nu are definit comisionul pentru publicatia ") +
                celula.DenPublicatie + QLatin1Char('.'),
            true};
}

// The checks run from publication to column, point and value, and nothing is written until all
// have passed.
SalvareComision SalveazaComision(BazaDate &bd, const CelulaComision &celula, int caseta, const QString &text)
{
    const qint64 publicatie = celula.Publicatie;
    if (publicatie == 0)
        return {false, QStringLiteral("Pentru salvare comisioane si cote de retur trebuie sa fie selectat un rand valid, care sa "
                                      "contina o publicatie!")};
    if (!celula.ColoanaPunct)
        return {false, QStringLiteral("Pentru salvare comisioane si cote de retur trebuie sa fie selectata o coloana valida, care "
                                      "sa contina furnizorul sau un client!\"")};
    const qint64 punct = celula.Punct;
    const QVariant tip = bd.Scalar(QStringLiteral("SELECT Tip FROM PuncteLucru WHERE PunctID = ?"), {punct});
    if (tip.isNull() || VarLong(tip) != 3) return {false, celula.DenPunct + QStringLiteral(" nu este client, deci nu are comision")};
    // What the box shows ("12,5") is read back as it stands: a decimal comma or point.
    Currency suma;
    const SumaTastata::Rezultat citit = SumaTastata::Citeste(text, suma);
    // An empty box counts as 0 and is stored as such.
    const double v = citit == SumaTastata::Rezultat::Gol ? 0.0 : suma.ToDouble();
    if ((citit != SumaTastata::Rezultat::Ok && citit != SumaTastata::Rezultat::Gol) || v < 0 || v > 100)
        return {false, QStringLiteral("Valoarea comisionului si a cotei de retur trebuie sa fie cuprinsa intre 0 si 100")};
    // Only the edited box carries a value, box 0 in the first place and box 1 in the second; the
    // other is passed as nullopt.
    SablonCote::Scrie(bd, SablonCote::Proprietar::Client, punct, publicatie, caseta == 0 ? std::optional<double>(v) : std::nullopt,
                      caseta == 1 ? std::optional<double>(v) : std::nullopt);
    return {true, {}};
}

} // namespace Desfasurator
