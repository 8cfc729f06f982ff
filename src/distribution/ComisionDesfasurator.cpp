#include "distribution/ComisionDesfasurator.h"

#include "distribution/RandDesfasurator.h"
#include "foundation/SumaTastata.h"
#include "platform/Numere.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"
#include "publications/SablonCote.h"
#include "publications/frmComision.h"

#include <cmath>

namespace Desfasurator {

namespace {

const QString kMaiMulte = QStringLiteral("EROARE QUOR. Nu este permisa existenta mai multor comisioane");

bool ColoanaPunct(const Grid &g, int c) { return c >= LeftCell && c <= g.Coloane() - RightCell - 2; }
qint64 Punct(const Grid &g, int c) { return g.Text(1, c).trimmed().toLongLong(); }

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
    double r = RotunjestePar(*v * 100.0) / 100.0;
    if (r == 0) r = 0;  // never "-0"
    QString t = QString::number(r, 'f', 2);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t.replace(u'.', u',');
}

} // namespace

std::optional<TexteComision> AfiseazaComision(BazaDate &bd, const Grid &g, int r, int c)
{
    const qint64 punct = Punct(g, c);
    if (!CuComision(bd, punct)) return std::nullopt;
    const auto randuri =
        SablonCote::Gaseste(bd, SablonCote::Proprietar::Client, punct, g.ValoareIntreaga(r, ColPublicatieID));
    if (randuri.empty()) return std::nullopt;
    if (randuri.size() > 1) MsgBox(kMaiMulte, Mesaj::OK);
    return TexteComision{TextProcent(randuri.back().Comision), TextProcent(randuri.back().CotaRetur)};
}

bool VerificaComision(BazaDate &bd, const Grid &g, int r, int c, bool &ok, QWidget *parinte)
{
    const qint64 punct = Punct(g, c);
    if (!CuComision(bd, punct)) return true;
    const qint64 publicatie = g.ValoareIntreaga(r, ColPublicatieID);
    const int n = SablonCote::Numara(bd, SablonCote::Proprietar::Client, punct, publicatie);
    if (n == 1) return true;
    if (n > 1) {
        MsgBox(kMaiMulte, Mesaj::OK);
        return false;
    }
    MsgBox(QStringLiteral("Clientul ") + g.Text(2, c) + QStringLiteral(" nu are definit comisionul pentru publicatia ") +
               g.Text(r, ColPublicatie) + QLatin1Char('.'),
           Mesaj::OK);
    ApelantComision apelant;
    ok = frmComision::Cere(apelant, 1, qint16(punct), qint16(publicatie), g.Text(2, c),
                           frmComision::TextPublicatie(bd, publicatie), parinte);
    return ok;
}

bool SalveazaComision(BazaDate &bd, const Grid &g, int r, int c, int caseta, const QString &text)
{
    const qint64 publicatie = r >= TopCell && r < g.Randuri() ? g.ValoareIntreaga(r, ColPublicatieID) : 0;
    if (publicatie == 0) {
        MsgBox(QStringLiteral("Pentru salvare comisioane si cote de retur trebuie sa fie selectat un rand valid, care sa contina o "
                              "publicatie!"),
               Mesaj::OK);
        return false;
    }
    if (!ColoanaPunct(g, c)) {
        MsgBox(QStringLiteral("Pentru salvare comisioane si cote de retur trebuie sa fie selectata o coloana valida, care sa contina "
                              "furnizorul sau un client!\""),
               Mesaj::OK);
        return false;
    }
    const qint64 punct = Punct(g, c);
    const QVariant tip = bd.Scalar(QStringLiteral("SELECT Tip FROM PuncteLucru WHERE PunctID = ?"), {punct});
    if (tip.isNull() || VarLong(tip) != 3) {
        MsgBox(g.Text(2, c) + QStringLiteral(" nu este client, deci nu are comision"), Mesaj::OK);
        return false;
    }
    // What the box shows ("12,5") is read back as it stands: a decimal comma or point.
    Currency suma;
    const SumaTastata::Rezultat citit = SumaTastata::Citeste(text, suma);
    const double v = citit == SumaTastata::Rezultat::Gol ? 0.0 : suma.ToDouble();
    if ((citit != SumaTastata::Rezultat::Ok && citit != SumaTastata::Rezultat::Gol) || v < 0 || v > 100) {
        MsgBox(QStringLiteral("Valoarea comisionului si a cotei de retur trebuie sa fie cuprinsa intre 0 si 100"), Mesaj::OK);
        return false;
    }
    SablonCote::Scrie(bd, SablonCote::Proprietar::Client, punct, publicatie, caseta == 0 ? std::optional<double>(v) : std::nullopt,
                      caseta == 1 ? std::optional<double>(v) : std::nullopt);
    return true;
}

} // namespace Desfasurator
