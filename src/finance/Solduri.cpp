/*
 * Reads a partner's opening balance and saves the month-end balances of a whole summary. Both
 * sides reduce their date to the first day of the month, so a row saved for one month is found
 * when the next one is opened. Saving first counts the closed months and asks about them, then
 * writes all rows in one transaction.
 */
#include "finance/Solduri.h"

#include "finance/SumaRaport.h"
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"

namespace Solduri {

namespace {

// The form DataStart is compared in: 17 November 2006 becomes 1 November 2006.
QDate PrimaZi(const QDate &d) { return QDate(d.year(), d.month(), 1); }

} // namespace

Currency CitesteSoldInitial(BazaDate &bd, Fel fel, qint64 cheie, const QDate &luna, QStringList &mesaje)
{
    const bool punct = fel == Fel::Punct;
    const QString baza = punct ? QStringLiteral("SELECT Sold FROM Solduri WHERE PunctID = ?")
                               : QStringLiteral("SELECT Sold FROM SoldFurnizori WHERE FurnizorID = ?");
    // For any day of January 2007 this is 1 December 2006. Going to the first day before stepping
    // back keeps the key exact.
    const QDate precedenta = PrimaZi(luna).addMonths(-1);

    // A balance saved for `luna` itself or later is never used: this query wants exactly the month
    // before, the next one only earlier months.
    Recordset rs = bd.OpenRecordset(baza + QStringLiteral(" AND DataStart = ?"), {cheie, precedenta});
    if (!rs.Eof()) return rs.Cur(QStringLiteral("Sold"));

    // Older months only: the latest of them, after the warning.
    rs = bd.OpenRecordset(baza + QStringLiteral(" AND DataStart < ? ORDER BY DataStart DESC"), {cheie, precedenta});
    if (!rs.Eof()) {
        mesaje << QStringLiteral("Salvati mai intai soldurile din luna trecuta");
        return rs.Cur(QStringLiteral("Sold"));
    }

    // Nothing saved before `luna`: the partner's own initial balance is used, without a warning.
    return VarCurrency(bd.Scalar(punct ? QStringLiteral("SELECT Sold FROM PuncteLucru WHERE PunctID = ?")
                                       : QStringLiteral("SELECT Sold FROM Furnizori WHERE FurnizorID = ?"),
                                 {cheie}));
}

RezultatSolduri SalveazaSolduri(BazaDate &bd, int tipRaport, const QDate &luna, const std::vector<RandSold> &randuri,
                                const std::function<bool(const QString &)> &intreaba)
{
    // Any other kind counts as success and does not touch the database.
    if (tipRaport < 3 || tipRaport > 5) return {true, std::nullopt};
    const bool furnizori = tipRaport == 5;
    const QString tabel = furnizori ? QStringLiteral("SoldFurnizori") : QStringLiteral("Solduri");
    const QString camp = furnizori ? QStringLiteral("FurnizorID") : QStringLiteral("PunctID");
    const QDate m = PrimaZi(luna);
    try {
        // A month closed by the closing of dates is rewritten only when the user says so
        // (asked before anything is written, No the default).
        int inchise = 0;
        // Rows are picked by the same key test as in the writing loop below, so the question
        // counts just rows that would be written. A partner with no row for the month counts as
        // open.
        for (const RandSold &r : randuri) {
            const qint64 cheie = VarLong(r.Cheie.trimmed());
            if (cheie == 0) continue;
            if (VarLong(bd.Scalar(QStringLiteral("SELECT Inchis FROM ") + tabel + QStringLiteral(" WHERE ") + camp +
                                      QStringLiteral(" = ? AND DataStart = ?"),
                                  {cheie, m})) != 0)
                ++inchise;
        }
        // A refusal comes back as Salvat false with no Eroare, which lets the caller tell it from
        // a failure.
        if (inchise > 0 && !intreaba(IntrebareSoldInchis(m, inchise))) return {false, std::nullopt};
        Tranzactie t(bd);
        for (const RandSold &r : randuri) {
            const qint64 cheie = VarLong(r.Cheie.trimmed());
            if (cheie == 0) continue;
            Currency sold;
            // Thrown inside the `try`, so a bad amount in a later row also undoes the rows already
            // written and reaches the caller like a database error.
            if (!CitesteSumaCelula(r.SoldFinal, sold))
                throw DbEroare(ErrBd::TipNepotrivit, QStringLiteral("Sold final nu este un numar (randul ") + QString::number(r.Rand)
                                       + QLatin1Char(')'),
                               QStringLiteral("SalveazaSolduri"));
            // Update first, insert only when no row was changed. The update sets Sold alone, so
            // Inchis keeps its value; if a key appears twice, the later row's amount stays.
            const int schimbate = bd.Execute(QStringLiteral("UPDATE ") + tabel + QStringLiteral(" SET Sold = ? WHERE ")
                                                 + camp + QStringLiteral(" = ? AND DataStart = ?"),
                                             {QVariant::fromValue(sold), cheie, m});
            if (schimbate == 0)
                bd.Execute(QStringLiteral("INSERT INTO ") + tabel + QStringLiteral(" (") + camp
                               + QStringLiteral(", DataStart, Sold) VALUES (?,?,?)"),
                           {cheie, m, QVariant::fromValue(sold)});
        }
        // Must stay after the loop: leaving the block before this point discards every row.
        t.Confirma();
    } catch (const DbEroare &e) {
        return {false, e};
    }
    return {true, std::nullopt};
}

QString IntrebareSoldInchis(const QDate &luna, int parteneri)
{
    // The month names are loaded on first need; an empty first name means they are not there yet.
    if (Globale::NumeLuna[0].isEmpty()) IncarcaNumeLuna();
    // Names are indexed from 0, so November, month 11, reads entry 10; `luna` must be a valid
    // date.
    return QStringLiteral("Soldurile lunii ") + Globale::NumeLuna[size_t(luna.month() - 1)] + u' ' + QString::number(luna.year()) +
           QStringLiteral(" sunt inchise (") + QString::number(parteneri) +
           (parteneri == 1 ? QStringLiteral(" partener). Le rescrieti?") : QStringLiteral(" parteneri). Le rescrieti?"));
}

} // namespace Solduri
