#include "finance/Solduri.h"

#include "finance/SumaRaport.h"
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"

namespace Solduri {

namespace {

QDate PrimaZi(const QDate &d) { return QDate(d.year(), d.month(), 1); }

} // namespace

Currency CitesteSoldInitial(BazaDate &bd, Fel fel, qint64 cheie, const QDate &luna)
{
    const bool punct = fel == Fel::Punct;
    const QString baza = punct ? QStringLiteral("SELECT Sold FROM Solduri WHERE PunctID = ?")
                               : QStringLiteral("SELECT Sold FROM SoldFurnizori WHERE FurnizorID = ?");
    const QDate precedenta = PrimaZi(luna).addMonths(-1);

    Recordset rs = bd.OpenRecordset(baza + QStringLiteral(" AND DataStart = ?"), {cheie, precedenta});
    if (!rs.Eof()) return rs.Cur(QStringLiteral("Sold"));

    // Older months only: the latest of them, after the warning.
    rs = bd.OpenRecordset(baza + QStringLiteral(" AND DataStart < ? ORDER BY DataStart DESC"), {cheie, precedenta});
    if (!rs.Eof()) {
        MsgBox(QStringLiteral("Salvati mai intai soldurile din luna trecuta"), Mesaj::OK);
        return rs.Cur(QStringLiteral("Sold"));
    }

    return VarCurrency(bd.Scalar(punct ? QStringLiteral("SELECT Sold FROM PuncteLucru WHERE PunctID = ?")
                                       : QStringLiteral("SELECT Sold FROM Furnizori WHERE FurnizorID = ?"),
                                 {cheie}));
}

bool SalveazaSolduri(BazaDate &bd, int tipRaport, const QDate &luna, const Grid &g)
{
    if (tipRaport < 3 || tipRaport > 5) return true;
    const bool furnizori = tipRaport == 5;
    const QString tabel = furnizori ? QStringLiteral("SoldFurnizori") : QStringLiteral("Solduri");
    const QString camp = furnizori ? QStringLiteral("FurnizorID") : QStringLiteral("PunctID");
    const QDate m = PrimaZi(luna);
    try {
        // A month closed by the closing of dates is rewritten only when the user says so
        // (asked before anything is written, No the default).
        int inchise = 0;
        for (int r = 1; r < g.Randuri(); ++r) {
            const qint64 cheie = VarLong(g.Text(r, ColoanaCheie).trimmed());
            if (cheie == 0) continue;
            if (VarLong(bd.Scalar(QStringLiteral("SELECT Inchis FROM ") + tabel + QStringLiteral(" WHERE ") + camp +
                                      QStringLiteral(" = ? AND DataStart = ?"),
                                  {cheie, m})) != 0)
                ++inchise;
        }
        if (inchise > 0 &&
            MsgBox(IntrebareSoldInchis(m, inchise), Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2) != Mesaj::RaspunsYes)
            return false;
        Tranzactie t(bd);
        for (int r = 1; r < g.Randuri(); ++r) {
            const qint64 cheie = VarLong(g.Text(r, ColoanaCheie).trimmed());
            if (cheie == 0) continue;
            Currency sold;
            if (!CitesteSumaCelula(g.Text(r, ColoanaSoldFinal), sold))
                throw DbEroare(ErrBd::TipNepotrivit, QStringLiteral("Sold final nu este un numar (randul ") + QString::number(r)
                                       + QLatin1Char(')'),
                               QStringLiteral("SalveazaSolduri"));
            const int schimbate = bd.Execute(QStringLiteral("UPDATE ") + tabel + QStringLiteral(" SET Sold = ? WHERE ")
                                                 + camp + QStringLiteral(" = ? AND DataStart = ?"),
                                             {QVariant::fromValue(sold), cheie, m});
            if (schimbate == 0)
                bd.Execute(QStringLiteral("INSERT INTO ") + tabel + QStringLiteral(" (") + camp
                               + QStringLiteral(", DataStart, Sold) VALUES (?,?,?)"),
                           {cheie, m, QVariant::fromValue(sold)});
        }
        t.Confirma();
    } catch (const DbEroare &e) {
        MsgBox(QString::number(e.Numar) + QLatin1Char(' ') + e.Descriere + QLatin1Char(' ') + e.Sursa, Mesaj::OK);
        return false;
    }
    return true;
}

QString IntrebareSoldInchis(const QDate &luna, int parteneri)
{
    if (Globale::NumeLuna[0].isEmpty()) IncarcaNumeLuna();
    return QStringLiteral("Soldurile lunii ") + Globale::NumeLuna[size_t(luna.month() - 1)] + u' ' + QString::number(luna.year()) +
           QStringLiteral(" sunt inchise (") + QString::number(parteneri) +
           (parteneri == 1 ? QStringLiteral(" partener). Le rescrieti?") : QStringLiteral(" parteneri). Le rescrieti?"));
}

} // namespace Solduri
