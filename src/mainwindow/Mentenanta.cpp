/*
 * Carries out the maintenance actions on the database it is handed: rebuilding the stored stock,
 * adding missing commission rows with a report, and closing a range of dates. The two actions that
 * write here, commissions and closing, hold a transaction open until Confirma, so leaving early
 * discards their rows. Stock and commission actions turn a DbEroare into text for the user, while
 * closing lets it through to the caller. For closing, IntervalInchidere first turns list positions
 * into two dates by way of ComponeData, and InchideDate then applies them.
 */
#include "mainwindow/Mentenanta.h"

#include "foundation/DateInchise.h"

#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/StocPublicatii.h"
#include "platform/Dialoguri.h"

#include <QDir>
#include <set>
#include <utility>
#include <vector>

namespace Mentenanta {

// Progress starts at 0 of 5, then follows the step and total the rebuild passes to the callback.
// The error path reports 1 of 1, so progress ends at its full value on failure as well.
QString RefaStocul(BazaDate &bd)
{
    const QString text = QStringLiteral("Se reface stocul publicatiilor...");
    try {
        ClepsidraActiva clepsidra;
        Dlg().Progres(text, 0, 5);
        const int diferite = StocPublicatii::Reconstruieste(bd, [&](int pas, int pasi) { Dlg().Progres(text, pas, pasi); });
        Dlg().Progres(text, 5, 5);
        if (diferite == 0) return QStringLiteral("Stocul pastrat era la fel cu cel calculat din receptii, desfasuratoare si retururi.");
        return QStringLiteral("Stocul pastrat diferea de cel calculat din receptii, desfasuratoare si retururi la %1 publicatii "
                              "(numere). A fost refacut.")
            .arg(diferite);
    } catch (const DbEroare &e) {
        Dlg().Progres(text, 1, 1);
        return QStringLiteral("Stocul nu a putut fi refacut. Eroare ") + e.Text(u": ");
    }
}

namespace {

struct Partener {
    qint64 Id;
    QString Nume;
    // Kept as the variant read from ComisionGen and bound unchanged to the insert, with no
    // conversion to a number on the way.
    QVariant Comision;
};

struct Publicatie {
    qint64 Id;
    QString Nume;
};

const QString kCrLf = QStringLiteral("\r\n");

// Serves points and suppliers alike: the caller names the id and name columns, but the query must
// also return one called ComisionGen.
std::vector<Partener> Parteneri(BazaDate &bd, const QString &sql, const QString &id, const QString &nume)
{
    std::vector<Partener> v;
    Recordset rs = bd.OpenRecordset(sql);
    for (; !rs.Eof(); rs.MoveNext()) v.push_back({rs.Long(id), rs.Text(nume), rs.Field(QStringLiteral("ComisionGen"))});
    return v;
}

std::set<std::pair<qint64, qint64>> PerechiExistente(BazaDate &bd, const QString &tabela, const QString &coloana)
{
    // Any row of the pair counts, whatever its dates.
    std::set<std::pair<qint64, qint64>> s;
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // callers here pass only literals.
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT DISTINCT %1, PublicatieID FROM %2 "
                                                   "WHERE %1 IS NOT NULL AND PublicatieID IS NOT NULL")
                                        .arg(coloana, tabela));
    for (; !rs.Eof(); rs.MoveNext()) s.insert({rs.Long(coloana), rs.Long(QStringLiteral("PublicatieID"))});
    return s;
}

// Adds the missing rows of one table and their report lines; returns how many.
int Completeaza(BazaDate &bd, const QString &tabela, const QString &coloana, const std::vector<Partener> &parteneri,
                const std::vector<Publicatie> &publicatii, QString &raport)
{
    // Read once, before the first insert, and not updated in the loops, which rely on each id
    // standing once in its list.
    const auto existente = PerechiExistente(bd, tabela, coloana);
    const QString insert = QStringLiteral("INSERT INTO %1 (PublicatieID, %2, DataStart, DataStop, Comision) VALUES (?,?,?,?,?)")
                               .arg(tabela, coloana);
    int adaugate = 0;
    for (const Partener &p : parteneri) {
        for (const Publicatie &pub : publicatii) {
            if (existente.count({p.Id, pub.Id})) continue;
            // The values go publication first, then partner, the reverse of the order in the pairs
            // looked up above.
            bd.Execute(insert, {pub.Id, p.Id, DataStartComisioane(), DataStopComisioane(), p.Comision});
            // Suppliers get the "Punct" label too; the heading written before each call tells the
            // two sections apart.
            raport += QStringLiteral(" Publicatie: ") + pub.Nume + QStringLiteral(", Punct: ") + p.Nume +
                      QStringLiteral(": comision: ") + VarText(p.Comision) + kCrLf;
            ++adaugate;
        }
    }
    return adaugate;
}

} // namespace

QString FisierRaportComisioane() { return QDir(Cai::DosarProgram()).filePath(QStringLiteral("RaportCom.txt")); }
QDate DataStartComisioane() { return QDate(2005, 8, 1); }
QDate DataStopComisioane() { return QDate(2100, 1, 1); }
QDate ZiuaZero() { return QDate(1899, 12, 30); }

RezultatComisioane CorecteazaComisioane(BazaDate &bd, const QString &fisierRaport)
{
    RezultatComisioane r;
    try {
        ClepsidraActiva clepsidra;
        const std::vector<Partener> puncte =
            Parteneri(bd, QStringLiteral("SELECT PunctID, DenPunct, ComisionGen FROM PuncteLucru ORDER By PunctID"),
                      QStringLiteral("PunctID"), QStringLiteral("DenPunct"));
        std::vector<Publicatie> publicatii;
        {
            Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, DenPublicatie FROM Publicatii ORDER BY PublicatieID"));
            for (; !rs.Eof(); rs.MoveNext())
                publicatii.push_back({rs.Long(QStringLiteral("PublicatieID")), rs.Text(QStringLiteral("DenPublicatie"))});
        }
        // Both empty-list exits come before the transaction and the report, so neither the tables
        // nor the file are touched.
        if (puncte.empty()) {
            r.Mesaj = QStringLiteral("Nu exista puncte de lucru");
            return r;
        }
        if (publicatii.empty()) {
            r.Mesaj = QStringLiteral("Nu exista publicatii");
            return r;
        }

        Tranzactie t(bd);
        QString raport = QStringLiteral("Comisioane Puncte:") + kCrLf;
        const int puncteAdaugate = Completeaza(bd, QStringLiteral("Comisioane"), QStringLiteral("PunctID"), puncte, publicatii, raport);

        const std::vector<Partener> furnizori =
            Parteneri(bd, QStringLiteral("SELECT FurnizorID, Denumire, ComisionGen FROM Furnizori Order By FurnizorID"),
                      QStringLiteral("FurnizorID"), QStringLiteral("Denumire"));
        int furnizoriAdaugati = 0;
        if (!furnizori.empty()) {
            raport += QStringLiteral("Comisioane Furnizori:") + kCrLf;
            furnizoriAdaugati = Completeaza(bd, QStringLiteral("ComisioaneFurnizori"), QStringLiteral("FurnizorID"), furnizori,
                                            publicatii, raport);
            // Every row, old ones too, starts on the same day.
            bd.Execute(QStringLiteral("UPDATE Comisioane SET DataStart = ?"), {DataStartComisioane()});
            bd.Execute(QStringLiteral("UPDATE ComisioaneFurnizori SET DataStart = ?"), {DataStartComisioane()});
        }

        // The report goes with the rows it lists: when it cannot be written the
        // rows are not added either.
        if (!Fisiere::ScrieText(fisierRaport, raport)) {
            r.Mesaj = QStringLiteral("Fisierul ") + QDir::toNativeSeparators(fisierRaport) +
                      QStringLiteral(" nu poate fi scris. Comisioanele nu au fost corectate.");
            return r; // the transaction rolls back
        }
        t.Confirma();
        r.RaportScris = true;
        r.PuncteAdaugate = puncteAdaugate;
        r.FurnizoriAdaugati = furnizoriAdaugati;
        // Having no suppliers is not a failure: the rows added for points are already committed
        // and the report written, and only the message differs.
        r.Mesaj = furnizori.empty() ? QStringLiteral("Nu exista Furnizori") : QStringLiteral("Actiune finalizata cu succes");
    } catch (const DbEroare &e) {
        r = RezultatComisioane();
        r.Mesaj = e.Text();
    }
    return r;
}

QDate ComponeData(int an, int luna, int zi)
{
    // Months past December or before January carry into the year, days past the
    // month's end into the next month, as date arithmetic does.
    const int luni = an * 12 + (luna - 1);
    // Integer division rounds toward zero, so negative month counts are shifted by 11 to round
    // down. For year 0, month 0, luni is -1, and (-1 - 11) / 12 gives year -1, with December as
    // the month.
    const int anReal = luni >= 0 ? luni / 12 : (luni - 11) / 12;
    // Always 1 to 12. Year 2005, month 14 gives luni 24073, so year 2006 and month 24073 - 24072 +
    // 1 = 2.
    const int lunaReala = luni - anReal * 12 + 1;
    const QDate prima(anReal, lunaReala, 1);
    // Day 0 gives the last day of the month before.
    return prima.addDays(zi - 1);
}

// On false the output dates may already have been set, so callers must use them only after true.
bool IntervalInchidere(bool panaLa, const std::array<int, 9> &alese, QDate &start, QDate &sfarsit)
{
    // Reads three neighbouring positions, day, month, year, starting at `primul`: 0 for the single
    // date, 3 and 6 for the ends of the range.
    auto data = [&alese](int primul, QDate &d) {
        const int zi = alese[size_t(primul)];
        const int luna = alese[size_t(primul + 1)];
        const int an = alese[size_t(primul + 2)];
        // Refuses -1, meaning no choice, and positions past the list's end; the last year position
        // is 25, for 2030.
        if (zi < 0 || zi > 30 || luna < 0 || luna > 11 || an < 0 || an > 2030 - 2005) return false;
        // Positions count from 0, so 30, 1, 0 means 31 February 2005 and becomes 3 March 2005.
        d = ComponeData(2005 + an, luna + 1, zi + 1);
        return d.isValid();
    };
    if (panaLa) {
        start = ZiuaZero();
        // No order check is needed: the earliest date the lists can give is 1 January 2005, well
        // after the start.
        return data(0, sfarsit);
    }
    if (!data(3, start) || !data(6, sfarsit)) return false;
    // Equal dates pass and close a single day.
    return start <= sfarsit;
}

int InchideDate(BazaDate &bd, const QDate &start, const QDate &sfarsit)
{
    Tranzactie t(bd);
    // The condition does not look at Inchis, so rows closed earlier are matched again. A start
    // after the end matches nothing.
    int n = bd.Execute(QStringLiteral("UPDATE SoldFurnizori SET Inchis = 1 WHERE DataStart >= ? AND DataStart <= ?"), {start, sfarsit});
    n += bd.Execute(QStringLiteral("UPDATE Solduri SET Inchis = 1 WHERE DataStart >= ? AND DataStart <= ?"), {start, sfarsit});
    // The closed days themselves, which no later write may change (foundation/DateInchise.h).
    DateInchise::Inchide(bd, start, sfarsit);
    // Confirmed only after both balance tables and the closed days are written, so an error in any
    // of them keeps all three unchanged.
    t.Confirma();
    return n;
}

} // namespace Mentenanta
