/*
 * Keeps the commission and return quota templates, rows of SablonCote that tie a publication to
 * one owner, a supplier or a client point. Readers allow for several rows of the same pair and
 * take the lowest rowid as the first; Scrie edits that same row, so what it saves is what
 * GasestePrimul then finds. A Null value travels as an empty optional, distinct from 0.
 * Inlocuieste and SalveazaTermeni open a transaction themselves, while Scrie and the deletions
 * leave that to their caller.
 */
#include "publications/SablonCote.h"

#include "platform/Dialoguri.h"
#include "platform/Numere.h"

#include <algorithm>

#include <set>

namespace SablonCote {

namespace {

QString ColoanaProprietar(Proprietar tip)
{
    // A column name cannot be a bound parameter, so it is put into the SQL text; it comes from
    // these two literals, not from input.
    return tip == Proprietar::Furnizor ? QStringLiteral("FurnizorID") : QStringLiteral("PunctID");
}

std::optional<double> Valoare(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return VarDouble(v);
}

// The same for a value of a forward pass.
std::optional<double> Valoare(const RandCitit &r, int i)
{
    if (r.IsNull(i)) return std::nullopt;
    return r.Double(i);
}

} // namespace

std::vector<Cote> Gaseste(BazaDate &bd, Proprietar tip, qint64 cheieProprietar, qint64 publicatieId)
{
    std::vector<Cote> r;
    // Inlocuieste stores 0 in the column of the owner a row does not have. A search for client 0
    // would therefore match the suppliers' rows.
    if (cheieProprietar <= 0) return r;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Comision, CotaRetur FROM SablonCote WHERE %1 = ? AND "
                                                   "PublicatieID = ? ORDER BY rowid")
                                        .arg(ColoanaProprietar(tip)),
                                    {cheieProprietar, publicatieId});
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({Valoare(rs.Field(QStringLiteral("Comision"))), Valoare(rs.Field(QStringLiteral("CotaRetur")))});
    return r;
}

std::optional<Cote> GasestePrimul(BazaDate &bd, Proprietar tip, qint64 cheieProprietar, qint64 publicatieId)
{
    std::vector<Cote> r = Gaseste(bd, tip, cheieProprietar, publicatieId);
    if (r.empty()) return std::nullopt;
    return r.front();
}

std::map<qint64, Cote> PrimeleClientilor(BazaDate &bd, qint64 publicatieId)
{
    std::map<qint64, Cote> r;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT PunctID, Comision, CotaRetur FROM SablonCote WHERE PublicatieID = ? "
                                                   "AND PunctID > 0 ORDER BY rowid"),
                                    {publicatieId});
    for (; !rs.Eof(); rs.MoveNext())
        r.emplace(VarLong(rs.Field(0)), Cote{Valoare(rs.Field(1)), Valoare(rs.Field(2))});  // the first row stays
    return r;
}

std::map<qint64, std::map<qint64, Cote>> PrimeleClientilor(BazaDate &bd, const std::vector<qint64> &publicatii)
{
    std::map<qint64, std::map<qint64, Cote>> r;
    // The outer map gets an entry when a row is read, so a publication without client templates is
    // absent from the result. Look it up with find, not at.
    PeLoturiDeChei(publicatii, [&](const QString &semne, QVariantList &chei) {
        bd.Parcurge(QStringLiteral("SELECT PublicatieID, PunctID, Comision, CotaRetur FROM SablonCote WHERE PublicatieID IN (") + semne +
                        QStringLiteral(") AND PunctID > 0 ORDER BY rowid"),
                    chei, [&](const RandCitit &rd) {
                        // the first row of a client stays
                        r[rd.Long(0)].emplace(rd.Long(1), Cote{Valoare(rd, 2), Valoare(rd, 3)});
                    });
    });
    return r;
}

int Numara(BazaDate &bd, Proprietar tip, qint64 cheieProprietar, qint64 publicatieId)
{
    if (cheieProprietar <= 0) return 0;
    return int(VarLong(bd.Scalar(
        QStringLiteral("SELECT COUNT(*) FROM SablonCote WHERE %1 = ? AND PublicatieID = ?").arg(ColoanaProprietar(tip)),
        {cheieProprietar, publicatieId})));
}

void Scrie(BazaDate &bd, Proprietar tip, qint64 cheieProprietar, qint64 publicatieId, std::optional<double> comision,
           std::optional<double> cotaRetur)
{
    // A read with no owner quietly finds nothing, but a write must fail: the row would belong to
    // nobody.
    if (cheieProprietar <= 0)
        throw DbEroare(ArgumentInvalid, QStringLiteral("Sablon de comision fara furnizor sau client."),
                       QStringLiteral("SablonCote"));
    const QString col = ColoanaProprietar(tip);
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT * FROM SablonCote WHERE %1 = ? AND PublicatieID = ? ORDER BY rowid").arg(col),
        {cheieProprietar, publicatieId});
    // With several rows for the pair, the first is edited and the others stay as they are.
    if (rs.Eof()) rs.AddNew();
    else rs.Edit();
    try {
        rs.Set(col, cheieProprietar);
        rs.Set(QStringLiteral("PublicatieID"), publicatieId);
        // An empty optional leaves the stored value alone, so this function cannot set a value
        // back to Null. A 0 is written like other numbers.
        if (comision) rs.Set(QStringLiteral("Comision"), *comision);
        if (cotaRetur) rs.Set(QStringLiteral("CotaRetur"), *cotaRetur);
        rs.Update();
    } catch (...) {
        // The pending edit is dropped before the error goes on. Editing is asked first because the
        // failure may come when the edit has already ended.
        if (rs.Editing()) rs.CancelUpdate();
        throw;
    }
}

void Inlocuieste(BazaDate &bd, qint64 publicatieId, const std::vector<Rand> &randuri)
{
    // The whole list is checked before the transaction starts, so a bad row is refused before the
    // old templates are deleted. There are two sets because supplier 5 and client 5 are different
    // owners.
    std::set<qint64> furnizori, puncte;
    for (const Rand &r : randuri) {
        const bool furnizor = r.FurnizorID > 0 && r.PunctID == 0;
        const bool client = r.PunctID > 0 && r.FurnizorID == 0;
        if (!furnizor && !client)
            throw DbEroare(ArgumentInvalid, QStringLiteral("Sablon de comision fara furnizor sau client."),
                           QStringLiteral("SablonCote"));
        const bool nou = furnizor ? furnizori.insert(r.FurnizorID).second : puncte.insert(r.PunctID).second;
        if (!nou)
            throw DbEroare(ArgumentInvalid, QStringLiteral("Acelasi furnizor sau client apare de doua ori la o publicatie."),
                           QStringLiteral("SablonCote"));
    }
    Tranzactie t(bd);
    // Runs inside the transaction opened above, so a failed insert brings the old rows back. An
    // empty list leaves the publication without templates.
    StergeCuPublicatia(bd, publicatieId);
    for (const Rand &r : randuri)
        bd.Execute(QStringLiteral("INSERT INTO SablonCote VALUES (?, ?, ?, ?, ?)"),
                   {r.FurnizorID, r.PunctID, publicatieId, r.Comision, r.CotaRetur});
    t.Confirma();
}

int StergeCuFurnizorul(BazaDate &bd, qint64 furnizorId)
{
    // Client rows hold 0 in FurnizorID, so a delete with key 0 would remove the clients' templates
    // of all publications.
    if (furnizorId <= 0) return 0;
    return bd.Execute(QStringLiteral("DELETE FROM SablonCote WHERE FurnizorID = ?"), {furnizorId});
}

int StergeCuPunctul(BazaDate &bd, qint64 punctId)
{
    // The same guard for the other side: supplier rows hold 0 in PunctID.
    if (punctId <= 0) return 0;
    return bd.Execute(QStringLiteral("DELETE FROM SablonCote WHERE PunctID = ?"), {punctId});
}

int StergeCuPublicatia(BazaDate &bd, qint64 publicatieId)
{
    return bd.Execute(QStringLiteral("DELETE FROM SablonCote WHERE PublicatieID = ?"), {publicatieId});
}

ProtocolDialog::Salvare SalveazaTermeni(BazaDate &bd, quint8 tip, qint64 cheieProprietar, qint64 publicatieId,
                                        const QString &textComision, const QString &textCota)
{
    ProtocolDialog::Salvare s;
    // The last argument tells which text is refused: 0 the commission, 1 the quota. The commission
    // is tested first at both stages, so one message comes back even when both are wrong.
    auto refuz = [&s](const QString &mesaj, int caseta) {
        s.Refuza(mesaj, Mesaj::OK, caseta);
        return s;
    };
    if (textComision.isEmpty()) return refuz(QStringLiteral("Completati comisionul!"), 0);
    if (textCota.isEmpty()) return refuz(QStringLiteral("Completati cota de retur!"), 1);
    const double comision = ValoareNumerica(textComision);
    const double cota = ValoareNumerica(textCota);
    // Both ends are accepted: 0 and 100 pass, 100.5 is refused.
    if (comision < 0 || comision > 100)
        return refuz(QStringLiteral("Valoarea comisionului trebuie sa fie cuprinsa intre 0 si 100"), 0);
    if (cota < 0 || cota > 100)
        return refuz(QStringLiteral("Valoarea cotei de retur trebuie sa fie cuprinsa intre 0 si 100"), 1);
    // A DbEroare from the owner type, from Scrie or from the commit ends up in s.Eroare instead of
    // reaching the caller; other exceptions pass through. Leaving the block before Confirma rolls
    // the write back.
    try {
        if (tip != 1 && tip != 2)
            throw DbEroare(ArgumentInvalid,
                           QStringLiteral("Tipul proprietarului sablonului trebuie sa fie 1 (client) sau 2 (furnizor)."),
                           QStringLiteral("frmComision"));
        Tranzactie t(bd);
        Scrie(bd, tip == 1 ? Proprietar::Client : Proprietar::Furnizor, cheieProprietar, publicatieId, comision, cota);
        t.Confirma();
        // Set after the commit, so Scris is true just when the template is really stored.
        s.Cheie = cheieProprietar;
        s.Scris = true;
    } catch (const DbEroare &e) {
        s.Eroare = e;
    }
    return s;
}

} // namespace SablonCote
