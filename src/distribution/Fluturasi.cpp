/*
 * Turns plain values of the distribution sheet and of the database into the texts printed on slips
 * and delivery notes. A slip is built from a row already read, with no database access; a note
 * takes its header and point names from CitesteNote and each line from LinieNotaLivrare. The
 * functions keep no state, so they can be called in any order, and missing input mostly becomes an
 * empty text or "0" rather than an error.
 */
#include "distribution/Fluturasi.h"

#include "foundation/CifreLinie.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/Numere.h"

#include <QFontMetrics>
#include <cmath>
#include <functional>
#include <vector>

namespace Fluturasi {

namespace {

QString NumeLuna(const QDate &d)
{
    // The check must come before the lookup: an invalid QDate has month 0, which would index far
    // outside the table.
    return d.isValid() ? Globale::NumeLuna[size_t(d.month() - 1)] : QString();
}

QString An(const QDate &d) { return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')); }

} // namespace

bool IntregNenul(const QString &text, qint64 *valoare)
{
    bool ok = false;
    // The whole trimmed text must be a number within 64 bits: "12a", "2.5" and an overflowing
    // figure are refused, while "-3" passes.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n == 0) return false;
    // Written only on success, so on false the caller's variable keeps its earlier value.
    if (valoare) *valoare = n;
    return true;
}

QString TextDataFluturas(const QDate &d)
{
    if (!d.isValid()) return {};
    return QString::number(d.day()) + QLatin1Char(' ') + NumeLuna(d) + QLatin1Char(' ') + An(d);
}

QString TextDataNota(const QDate &d)
{
    if (!d.isValid()) return {};
    return QString::number(d.day()) + QLatin1Char('-') + QString::number(d.month()) + QLatin1Char('-') + An(d);
}

QString NumeExport(const QDate &d)
{
    if (!d.isValid()) return {};
    return QString::number(d.day()) + NumeLuna(d) + An(d);
}

// --- Slips -------------------------------------------------------------------------

int PasPereche(int nrPuncte, int randuriFluturasi) { return qMax(randuriFluturasi / 2, qMax(0, nrPuncte) + 2); }

TexteFluturas Fluturas(const RandFluturas *rand, const QStringList &titluri, const QDate &data)
{
    TexteFluturas t;
    // The row's total: the copies it gives to all the points together.
    qint64 total = 0;
    // The sum uses Numere, the grid's whole-number reading, while the lines below print Cantitati
    // as shown: 3, 4 and 0 give "Total:  7".
    if (rand)
        for (qint64 n : rand->Numere) total += n;
    t.Data = QStringLiteral("Data: ") + (rand ? TextDataFluturas(data) : QString());
    t.Total = QStringLiteral("Total:  ") + (rand ? QString::number(total) : QString());
    t.Denumire = rand ? rand->Denumire : QString();
    t.Nr = QStringLiteral("Nr. ") + (rand ? rand->Nr : QString());
    t.Pret = QStringLiteral("Pr. ") + (rand ? rand->Pret : QString());
    for (int i = 0; i < titluri.size(); ++i) {
        t.Puncte << QStringLiteral("  ") + titluri[i];
        // One entry is added per title, even on a blank slip or when Cantitati is shorter, because
        // ScrieFluturas indexes this list by the number of Puncte.
        t.Cantitati << (rand ? QStringLiteral("  ") + rand->Cantitati.value(i) : QString());
    }
    return t;
}

// --- Delivery notes -------------------------------------------------------------------

FirmaNota CitesteFirma(BazaDate &bd)
{
    FirmaNota f;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Denumire, Oras, CodFiscal FROM DateFirma"));
    if (rs.Eof()) return f;
    f.Denumire = rs.Text(QStringLiteral("Denumire"));
    f.Oras = rs.Text(QStringLiteral("Oras"));
    f.CodFiscal = rs.Text(QStringLiteral("CodFiscal"));
    return f;
}

LinieNota LinieNotaLivrare(int pozitie, const QString &denumire, const QString &nr, const QString &textPret, double pretCitit,
                           const QString &bucati)
{
    LinieNota l;
    l.Nr = QString::number(pozitie);
    l.Denumire = denumire;
    l.NrAparitie = nr;
    // The price as the delivery documents print it: its stored decimals.
    Currency pret;
    l.Pret = Currency::TryParse(textPret.trimmed(), pret) ? CifreLinie::TextPret(pret) : FormatSuma(pretCitit);
    const QString b = bucati.trimmed();
    // The trimmed text itself is printed, not the parsed number: "007" stays "007", while "", "0"
    // and "2.5" become "0".
    l.Bucati = IntregNenul(b) ? b : QStringLiteral("0");
    return l;
}

namespace {
QString DenPunct(BazaDate &bd, qint64 punct)
{
    return bd.Scalar(QStringLiteral("SELECT DenPunct FROM PuncteLucru WHERE PunctID = ?"), {punct}).toString();
}

} // namespace

DateNote CitesteNote(BazaDate &bd, qint64 punct, std::optional<qint64> urmator)
{
    DateNote d;
    d.Firma = CitesteFirma(bd);
    d.Punct = punct;
    d.DenPunct = DenPunct(bd, punct);
    d.Urmator = urmator;
    if (urmator) d.DenUrmator = DenPunct(bd, *urmator);
    return d;
}

std::optional<int> NumarTastat(const QString &raspuns)
{
    const QString t = raspuns.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const double v = ValoareNumerica(t);
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. 2.5 fails the floor test; 255 passes.
    if (!std::isfinite(v) || v != std::floor(v) || v < 1 || v > 255) return std::nullopt;
    return int(v);
}

} // namespace Fluturasi
