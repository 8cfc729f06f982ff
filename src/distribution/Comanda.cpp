/*
 * Builds and runs the SQL that reads, sums and writes the rows of table Comanda. Lookups for one
 * owner take their condition and bound values from Selecteaza, and a write first finds the lowest
 * matching rowid, then inserts a row or updates that one alone. ScrieClient and ScrieFurnizor open
 * no transaction, whereas the two batch saves wrap their calls to them in one and confirm it after
 * the last row.
 */
#include "distribution/Comanda.h"

#include <limits>

namespace Comanda {

namespace {

// The rows of one owner column and a publication, optionally of one Zi, first
// stored first.
struct Selectie {
    // Holds one placeholder for each entry of Valori, in the same order; a condition added to one
    // needs its value added to the other.
    QString Conditie;
    QVariantList Valori;
};

// The column name is pasted into the text because SQL cannot bind a name, so it must be a literal
// from the code. For "PunctID", publication 12, key 5 and day 2 the condition is "PublicatieID = ?
// AND PunctID = ? AND Zi = ?" with the values 12, 5, 2.
Selectie Selecteaza(const QString &coloanaProprietar, qint64 publicatieId, qint64 cheie, bool cuZi, int zi)
{
    Selectie s;
    s.Conditie = QStringLiteral("PublicatieID = ? AND %1 = ?").arg(coloanaProprietar);
    s.Valori = {publicatieId, cheie};
    if (cuZi) {
        s.Conditie += QStringLiteral(" AND Zi = ?");
        s.Valori << zi;
    }
    return s;
}

// Ordering by rowid makes Prima() the row that a write with the same selection would change.
Gasite Citeste(BazaDate &bd, const Selectie &s)
{
    Gasite g;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Cantitate FROM Comanda WHERE ") + s.Conditie
                                        + QStringLiteral(" ORDER BY rowid"),
                                    s.Valori);
    for (; !rs.Eof(); rs.MoveNext()) g.Cantitati.push_back(rs.Field(0));
    return g;
}

// The rowid of the first row of the selection; 0 when there is none.
qint64 PrimulRand(BazaDate &bd, const Selectie &s)
{
    return VarLong(bd.Scalar(QStringLiteral("SELECT rowid FROM Comanda WHERE ") + s.Conditie
                                 + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                             s.Valori));
}

// Both writers call this before their lookup, since key 0 would match the other owner's rows and
// the update would then overwrite one of them.
void VerificaCheie(qint64 cheie, const char *proprietar)
{
    if (cheie <= 0)
        throw DbEroare(ArgumentInvalid,
                       QStringLiteral("Comanda fara %1 (cheie %2)").arg(QString::fromLatin1(proprietar)).arg(cheie),
                       QStringLiteral("Comanda"));
}

} // namespace

int ZiDinText(const QString &zi)
{
    static const char *const forme[] = {"du", "lu", "ma", "mi", "jo", "vi", "sa"};
    const QString t = zi.trimmed();
    // The day is the position plus one: " MA " is trimmed, matches index 2 and gives 3.
    for (int i = 0; i < 7; ++i)
        if (t.compare(QLatin1String(forme[i]), Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

Gasite CitesteClient(BazaDate &bd, qint64 publicatieId, qint64 punctId, bool peZile, int zi)
{
    if (punctId <= 0) return {};
    return Citeste(bd, Selecteaza(QStringLiteral("PunctID"), publicatieId, punctId, peZile, zi));
}

std::map<qint64, Gasite> CitesteClienti(BazaDate &bd, qint64 publicatieId, bool peZile, int zi)
{
    // Client keys are above 0 (a read with key 0 or below finds nothing).
    QString sql = QStringLiteral("SELECT PunctID, Cantitate FROM Comanda WHERE PublicatieID = ? AND PunctID > 0");
    QVariantList valori = {publicatieId};
    if (peZile) {
        sql += QStringLiteral(" AND Zi = ?");
        valori << zi;
    }
    std::map<qint64, Gasite> r;
    Recordset rs = bd.OpenRecordset(sql + QStringLiteral(" ORDER BY rowid"), valori);
    // The entry is created at a client's first row, so a client without orders is absent from the
    // map rather than present with an empty list.
    for (; !rs.Eof(); rs.MoveNext()) r[VarLong(rs.Field(0))].Cantitati.push_back(rs.Field(1));
    return r;
}

Gasite CitesteFurnizor(BazaDate &bd, qint64 publicatieId, qint64 furnizorId, bool peZile, int zi)
{
    if (furnizorId <= 0) return {};
    return Citeste(bd, Selecteaza(QStringLiteral("FurnizorID"), publicatieId, furnizorId, peZile, zi));
}

qint32 SumaClienti(BazaDate &bd, qint64 publicatieId, bool peZile, int zi)
{
    // Key 0 in FurnizorID is used on purpose here: it selects the client rows, which is why the
    // supplier read turns that key away.
    Selectie s = Selecteaza(QStringLiteral("FurnizorID"), publicatieId, 0, peZile, zi);
    const qint64 suma =
        VarLong(bd.Scalar(QStringLiteral("SELECT SUM(Cantitate) FROM Comanda WHERE ") + s.Conditie, s.Valori));
    // The total is held in 64 bits so that the range can be tested before narrowing: 2147483648
    // throws instead of wrapping to a negative sum.
    if (suma > std::numeric_limits<qint32>::max() || suma < std::numeric_limits<qint32>::min())
        throw DbEroare(ErrBd::Depasire, QStringLiteral("Overflow"), QStringLiteral("Comanda"));
    return qint32(suma);
}

void ScrieClient(BazaDate &bd, ModClient mod, qint64 publicatieId, qint64 punctId, bool peZile, int zi,
                 const QVariant &cantitate)
{
    VerificaCheie(punctId, "client");
    const int ziScrisa = peZile ? zi : 0;
    const qint64 rand = PrimulRand(bd, Selecteaza(QStringLiteral("PunctID"), publicatieId, punctId, peZile, zi));
    if (rand == 0) {
        bd.Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, Zi, Cantitate) VALUES (?, ?, ?, ?)"),
                   {publicatieId, punctId, ziScrisa, cantitate});
        return;
    }
    // Without peZile the lookup ignores Zi and may find a row still holding day 3. The window's
    // mode resets that to 0; the sheet's mode leaves the 3 and changes the quantity alone.
    if (mod == ModClient::Fereastra)
        bd.Execute(QStringLiteral("UPDATE Comanda SET Zi = ?, Cantitate = ? WHERE rowid = ?"), {ziScrisa, cantitate, rand});
    else
        bd.Execute(QStringLiteral("UPDATE Comanda SET Cantitate = ? WHERE rowid = ?"), {cantitate, rand});
}

void ScrieFurnizor(BazaDate &bd, ModFurnizor mod, qint64 publicatieId, qint64 furnizorId, bool peZile, int zi,
                   const QVariant &cantitate)
{
    VerificaCheie(furnizorId, "furnizor");
    const int ziScrisa = peZile ? zi : 0;
    if (mod == ModFurnizor::Fereastra) {
        // Zi always takes part in this lookup. With peZile false it looks for day 0, so a row
        // holding day 4 is not matched and a new one is added.
        const qint64 rand = PrimulRand(bd, Selecteaza(QStringLiteral("FurnizorID"), publicatieId, furnizorId, true, ziScrisa));
        if (rand == 0)
            bd.Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, PunctID, FurnizorID, Zi, Cantitate) "
                                      "VALUES (?, 0, ?, ?, ?)"),
                       {publicatieId, furnizorId, ziScrisa, cantitate});
        else
            bd.Execute(QStringLiteral("UPDATE Comanda SET PublicatieID = ?, PunctID = 0, FurnizorID = ?, Zi = ?, "
                                      "Cantitate = ? WHERE rowid = ?"),
                       {publicatieId, furnizorId, ziScrisa, cantitate, rand});
        return;
    }
    // Here Zi counts only for a weekday kind; otherwise a row holding day 4 is matched and keeps
    // its day.
    const qint64 rand = PrimulRand(bd, Selecteaza(QStringLiteral("FurnizorID"), publicatieId, furnizorId, peZile, zi));
    if (rand == 0)
        bd.Execute(QStringLiteral("INSERT INTO Comanda (PublicatieID, FurnizorID, Zi, Cantitate) VALUES (?, ?, ?, ?)"),
                   {publicatieId, furnizorId, ziScrisa, cantitate});
    else
        bd.Execute(QStringLiteral("UPDATE Comanda SET Cantitate = ? WHERE rowid = ?"), {cantitate, rand});
}

void SalveazaFurnizor(BazaDate &bd, qint64 furnizorId, const std::vector<RandFurnizor> &randuri)
{
    Tranzactie t(bd);
    // Passing true for peZile makes each row's own Zi be searched and written as given, 0
    // included.
    for (const RandFurnizor &r : randuri)
        ScrieFurnizor(bd, ModFurnizor::Fereastra, r.Publicatie, furnizorId, true, r.Zi,
                      r.Cantitate == 0 ? QVariant() : QVariant(r.Cantitate));
    t.Confirma();
}

int SalveazaClienti(BazaDate &bd, qint64 publicatieId, bool peZile, const std::vector<RandClient> &randuri)
{
    int faraClient = 0;
    Tranzactie t(bd);
    for (const RandClient &r : randuri) {
        // Such a row must be skipped before ScrieClient, whose key check would throw and abandon
        // the whole save.
        if (r.Punct <= 0) {
            ++faraClient;
            continue;
        }
        // With peZile false each write finds the same row whatever c.Zi is, so a second entry for
        // the client would replace the quantity of the first.
        for (const CantitateZi &c : r.Cantitati)
            ScrieClient(bd, ModClient::Fereastra, publicatieId, r.Punct, peZile, c.Zi, c.Cantitate);
    }
    t.Confirma();
    return faraClient;
}

} // namespace Comanda
