/*
 * Reads an amount or whole number typed by the user and words the refusal when it cannot be taken.
 * Citeste does the reading and sorts the text into read, empty, not a number or too large; the
 * other entry points start from that result and add their own rule, such as a limit on decimals or
 * a range. Those that fill `out` write it only when they accept, so a refused text leaves the
 * caller's old value in place.
 */
#include "foundation/SumaTastata.h"

#include "platform/Dialoguri.h"

namespace SumaTastata {

Rezultat Citeste(const QString &text, Currency &out)
{
    // Read where it lies: a copy only to turn a decimal comma into a point.
    const QStringView t = QStringView(text).trimmed();
    // Blank input has its own result because callers differ: a cell accepts it, a box takes it as
    // 0 or refuses it.
    if (t.isEmpty()) return Rezultat::Gol;
    // TryParse takes sign, digits and one point; tell "too large" from "not a number".
    qsizetype virgule = 0, puncte = 0;
    // Without a digit, "-" or "," would pass the character checks, fail in TryParse and be
    // reported as too large.
    bool cifre = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u',') ++virgule;
        else if (c == u'.') ++puncte;
        else if (c >= u'0' && c <= u'9') cifre = true;
        else if (!((c == u'-' || c == u'+') && i == 0)) return Rezultat::NuENumar;
    }
    // "1.234,56" has one point and one comma, a sum of 2, so it is refused rather than guessed at.
    if (virgule + puncte > 1 || !cifre) return Rezultat::NuENumar;
    Currency c;
    const bool citit = virgule ? Currency::TryParse(t.toString().replace(u',', u'.'), c) : Currency::TryParse(t, c);
    // The shape is already checked, so a failure here is put down to size.
    if (!citit) return Rezultat::PreaMare;
    out = c;
    return Rezultat::Ok;
}

namespace {
QString TextRefuz(Rezultat r, const QString &caseta)
{
    // Anything but PreaMare reads as not a number, so callers turn Gol into NuENumar before coming
    // here.
    const QString cum = r == Rezultat::PreaMare ? QStringLiteral("este prea mare") : QStringLiteral("nu este un numar");
    return QStringLiteral("Valoarea din caseta '") + caseta + QStringLiteral("' ") + cum + QStringLiteral(". Va rog sa corectati!");
}
void Spune(Rezultat r, const QString &caseta) { MsgBox(TextRefuz(r, caseta), Mesaj::OK | Mesaj::Exclamation); }
} // namespace

QString RefuzCelula(const QString &text, int zecimale)
{
    Currency v;
    const Rezultat r = Citeste(text, v);
    if (r == Rezultat::Gol) return {};
    if (r == Rezultat::NuENumar) return QStringLiteral("nu este un numar");
    if (r == Rezultat::PreaMare) return QStringLiteral("este prea mare");
    // Counted in the text as typed: past the fourth decimal the reading rounds.
    const QStringView t = QStringView(text).trimmed();
    qsizetype separator = t.indexOf(u',');
    if (separator < 0) separator = t.indexOf(u'.');
    if (separator >= 0) {
        // Trailing zeros do not count: with a limit of 2, "12,500" ends at 4 after the loop and
        // has 4 - 2 - 1 = 1 decimal, while "12,505" keeps 3 and is refused.
        qsizetype sfarsit = t.size();
        while (sfarsit > separator + 1 && t[sfarsit - 1] == u'0') --sfarsit;
        if (sfarsit - separator - 1 > zecimale)
            return QStringLiteral("are mai mult de ") + QString::number(zecimale) + QStringLiteral(" zecimale");
    }
    return {};
}

QString RefuzCitire(const QString &text, const QString &caseta, Currency &out, bool golEZero)
{
    Currency c;
    Rezultat r = Citeste(text, c);
    if (r == Rezultat::Gol) {
        if (golEZero) { out = Currency(); return {}; }
        r = Rezultat::NuENumar;
    }
    if (r != Rezultat::Ok) return TextRefuz(r, caseta);
    out = c;
    return {};
}

bool CitesteSauSpune(const QString &text, const QString &caseta, Currency &out, bool golEZero)
{
    const QString refuz = RefuzCitire(text, caseta, out, golEZero);
    // An empty refusal means `out` was written.
    if (refuz.isEmpty()) return true;
    MsgBox(refuz, Mesaj::OK | Mesaj::Exclamation);
    return false;
}

bool IntregSauSpune(const QString &text, const QString &caseta, qint64 minim, qint64 maxim, qint64 &out, bool golEZero)
{
    Currency c;
    Rezultat r = Citeste(text, c);
    if (r == Rezultat::Gol) {
        // An empty box becomes 0 only if 0 lies in the range; with a minimum of 1 it is refused as
        // not a number.
        if (golEZero && minim <= 0 && maxim >= 0) { out = 0; return true; }
        r = Rezultat::NuENumar;
    }
    // Raw counts Scale units to the whole, so "12,5" leaves half of Scale as remainder and "12,0"
    // leaves none.
    if (r == Rezultat::Ok && c.Raw() % Currency::Scale != 0) r = Rezultat::NuENumar;
    if (r == Rezultat::Ok) {
        const qint64 v = c.Raw() / Currency::Scale;
        if (v >= minim && v <= maxim) { out = v; return true; }
        MsgBox(QStringLiteral("Valoarea din caseta '") + caseta + QStringLiteral("' trebuie sa fie intre ") +
                   QString::number(minim) + QStringLiteral(" si ") + QString::number(maxim) +
                   QStringLiteral(". Va rog sa corectati!"),
               Mesaj::OK | Mesaj::Exclamation);
        return false;
    }
    Spune(r, caseta);
    return false;
}

} // namespace SumaTastata
