/*
 * Checks, offers and takes document numbers from the open ranges in PlajaNrActe, and reads the
 * kinds and templates in TipActe. Each numbering path starts from PlajeDeschise, read afresh from
 * the database, so no state is kept between calls. VerificaNIR and VerificaAvize run before a save
 * and write nothing; IaNumar then advances the range inside the caller's transaction. Invoices go
 * through OferaNumarFactura, which reserves nothing, and later IaNumarFactura, which advances the
 * range if the typed number still matches.
 */
#include "receiving/PlajaNrActe.h"

#include "foundation/Globale.h"

namespace PlajaNrActe {

namespace {

// Reads just the row the recordset stands on, so when several rows match, the query's ORDER BY
// decides which template is used. An empty recordset gives Gasit false.
Sablon CitesteSablon(Recordset &rs)
{
    Sablon s;
    if (rs.Eof()) return s;
    s.Gasit = true;
    s.Tiparire = int(rs.Long(QStringLiteral("Tiparire")));
    s.DenFisier = rs.Text(QStringLiteral("DenFisier"));
    return s;
}

// The checks of one kind's open ranges, shared by the note and the sheet.
bool VerificaTip(BazaDate &bd, const TipAct &tip, const QString &faraPlaja, Verificare &v)
{
    // Exactly one open range is required: two open ranges are refused with the same text as none.
    // IaNumar doesn't repeat this test and simply uses the first.
    const std::vector<Plaja> plaje = PlajeDeschise(bd, tip.TipActID);
    if (plaje.size() != 1) {
        v.Eroare = faraPlaja;
        return false;
    }
    const Plaja &p = plaje.front();
    // An empty NrCurent cannot number anything: it is refused like one below the start.
    if (!p.NrCurent || *p.NrCurent < p.NrStart) {
        v.Eroare = MesajSubStart(tip.Denumire);
        return false;
    }
    // NumarMaxim itself can still be given; the first refused value is 10000000000.
    if (*p.NrCurent > NumarMaxim) {
        v.Eroare = MesajPesteMaxim(tip.Denumire);
        return false;
    }
    // With NrStop 10000, NrCurent 5000 warns with 5000 left and 4999 does not. The check still
    // succeeds, since a warning doesn't block the document.
    if (p.NrStop && *p.NrCurent + 5000 >= *p.NrStop)
        v.Avertismente << MesajAvertisment(*p.NrStop - *p.NrCurent, tip.Denumire);
    v.NrCurent = *p.NrCurent;
    return true;
}

QString LiniaSuport() { return QStringLiteral("\r\nSunati la ") + Globale::TelefonSuport + QLatin1Char('!'); }

// A whole number typed in a box; false for anything else.
bool NumarIntreg(const QString &text, qint64 &out)
{
    // On failure `out` is left untouched, so the caller must test the result before using it.
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (ok) out = v;
    return ok;
}

} // namespace

std::vector<TipAct> TipuriGrup(BazaDate &bd, int legat)
{
    std::vector<TipAct> r;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TipActID, Denumire FROM TipActe WHERE Legat = ? ORDER BY TipActID"),
                                    {legat});
    for (; !rs.Eof(); rs.MoveNext()) r.push_back({qint32(rs.Long(QStringLiteral("TipActID"))), rs.Text(QStringLiteral("Denumire"))});
    return r;
}

std::optional<TipAct> PrimulTip(BazaDate &bd, int legat)
{
    const std::vector<TipAct> t = TipuriGrup(bd, legat);
    if (t.empty()) return std::nullopt;
    return t.front();
}

QString DenumireTip(BazaDate &bd, qint32 tipActID)
{
    return VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM TipActe WHERE TipActID = ?"), {tipActID}));
}

std::optional<int> TipDeducere(BazaDate &bd, qint32 tipActID)
{
    const QVariant v = bd.Scalar(QStringLiteral("SELECT Tip FROM TipActe WHERE TipActID = ?"), {tipActID});
    if (v.isNull()) return std::nullopt;
    return int(VarLong(v));
}

Sablon SablonTip(BazaDate &bd, qint32 tipActID)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Tiparire, DenFisier FROM TipActe WHERE TipActID = ?"), {tipActID});
    return CitesteSablon(rs);
}

// Several kinds can share a form kind and point kind; the order by key makes the choice stable.
Sablon SablonRetur(BazaDate &bd, int tipMeniu, int tipPunctID)
{
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Tiparire, DenFisier FROM TipActe WHERE TipMeniu = ? AND "
                                                   "TipPunctID = ? ORDER BY TipActID"),
                                    {tipMeniu, tipPunctID});
    return CitesteSablon(rs);
}

std::vector<Plaja> PlajeDeschise(BazaDate &bd, qint32 tipActID)
{
    std::vector<Plaja> r;
    // The rowid is read along with the range because the later UPDATE addresses the row by it. The
    // same order makes front() the same range in the offer and in the taking.
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT rowid AS Rand, TipActID, Serie, NrStart, NrCurent, NrStop FROM "
                                                   "PlajaNrActe WHERE TipActID = ? AND Inchis = 0 ORDER BY rowid"),
                                    {tipActID});
    for (; !rs.Eof(); rs.MoveNext()) {
        Plaja p;
        p.Rand = rs.Long(QStringLiteral("Rand"));
        p.TipActID = qint32(rs.Long(QStringLiteral("TipActID")));
        p.Serie = rs.Text(QStringLiteral("Serie"));
        p.NrStart = rs.Long(QStringLiteral("NrStart"));
        // NrCurent and NrStop stay nullopt when empty, because the checks treat a missing value
        // differently from a stored 0.
        if (!rs.IsNull(QStringLiteral("NrCurent"))) p.NrCurent = rs.Long(QStringLiteral("NrCurent"));
        if (!rs.IsNull(QStringLiteral("NrStop"))) p.NrStop = rs.Long(QStringLiteral("NrStop"));
        r.push_back(p);
    }
    return r;
}

Verificare VerificaNIR(BazaDate &bd)
{
    Verificare v;
    // A default TipAct, with key 0, stands for a group without kinds and is caught below before
    // any range is read.
    const TipAct tip = PrimulTip(bd, Grup::NIR).value_or(TipAct{});
    v.TipActID = tip.TipActID;
    v.Denumire = tip.Denumire;
    if (tip.TipActID == 0) {
        v.Eroare = MesajFaraPlajaNIR(QString());
        return v;
    }
    v.Ok = VerificaTip(bd, tip, MesajFaraPlajaNIR(tip.Denumire), v);
    return v;
}

Verificare VerificaAvize(BazaDate &bd)
{
    Verificare v;
    // The same `v` passes through all the kinds, so warnings add up, while the kind and its name
    // are overwritten and on failure name the one that failed. A group without kinds passes.
    for (const TipAct &tip : TipuriGrup(bd, Grup::Avize)) {
        v.TipActID = tip.TipActID;
        v.Denumire = tip.Denumire;
        if (!VerificaTip(bd, tip, MesajFaraPlajaAvize(tip.Denumire), v)) return v;
    }
    // VerificaTip left the last kind's number here; it is cleared because one number can't stand
    // for several kinds.
    v.NrCurent = 0;
    v.Ok = true;
    return v;
}

qint64 IaNumar(BazaDate &bd, qint32 tipActID)
{
    const std::vector<Plaja> plaje = PlajeDeschise(bd, tipActID);
    // The emptiness test must come first, as front() on an empty vector is undefined.
    if (plaje.empty() || !plaje.front().NrCurent)
        throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("PlajaNrActe"));
    const Plaja &p = plaje.front();
    if (*p.NrCurent > NumarMaxim) throw DbEroare(ErrBd::NoCurrentRecord, MesajPesteMaxim(DenumireTip(bd, tipActID)), QStringLiteral("PlajaNrActe"));
    bd.Execute(QStringLiteral("UPDATE PlajaNrActe SET NrCurent = ? WHERE rowid = ?"), {*p.NrCurent + 1, p.Rand});
    // `p` belongs to the list read before the UPDATE, so this is still the number taken: with 41
    // stored, the row now holds 42 and 41 is returned.
    return *p.NrCurent;
}

OfertaFactura OferaNumarFactura(BazaDate &bd, qint32 tipActID)
{
    OfertaFactura o;
    const std::vector<Plaja> plaje = PlajeDeschise(bd, tipActID);
    if (plaje.empty()) {
        o.Stare = OfertaFactura::Stare::FaraPlaja;
        o.Mesaj = QStringLiteral("Nu exista plaja de numere pentru factura clienti.") + LiniaSuport();
        return o;
    }
    const Plaja &p = plaje.front();
    if (!p.NrCurent) {
        o.Stare = OfertaFactura::Stare::FaraNrCurent;
        o.Mesaj = QStringLiteral("Nu exista setat numarul curent pentru factura clienti.") + LiniaSuport();
        return o;
    }
    // Tested before NrStop, so that a range without an end is stopped too.
    if (*p.NrCurent > NumarMaxim) {
        o.Stare = OfertaFactura::Stare::PutineNumere;
        o.Mesaj = MesajPesteMaxim(QStringLiteral("factura")) + LiniaSuport();
        o.GolesteCasete = true;
        return o;
    }
    // A range without an end (NrStop empty) has no such limit.
    if (p.NrStop && *p.NrCurent > *p.NrStop - 100) {
        o.Stare = OfertaFactura::Stare::PutineNumere;
        o.Mesaj = QStringLiteral("Atentie: mai sunt 100 de numere pana la expirarea plajei de numere factura") + LiniaSuport();
        o.GolesteCasete = true;
        return o;
    }
    o.Stare = OfertaFactura::Stare::Ok;
    o.Serie = p.Serie;
    o.Numar = *p.NrCurent;
    return o;
}

bool IaNumarFactura(BazaDate &bd, qint32 tipActID, const QString &numarCaseta, QString *mesaj)
{
    const std::vector<Plaja> plaje = PlajeDeschise(bd, tipActID);
    qint64 tastat = 0;
    // The order of the conditions matters: the range and its NrCurent are confirmed before being
    // read, and NumarIntreg fills `tastat` before it is compared. The comparison is numeric, so
    // "0041" matches 41.
    const bool potrivit = !plaje.empty() && plaje.front().NrCurent && NumarIntreg(numarCaseta, tastat) &&
                          tastat == *plaje.front().NrCurent && tastat <= NumarMaxim;
    if (!potrivit) {
        if (mesaj) *mesaj = MesajNepotrivireFactura();
        return false;
    }
    // Reached only when the typed number equals the stored one, so this moves the range on by
    // exactly one.
    bd.Execute(QStringLiteral("UPDATE PlajaNrActe SET NrCurent = ? WHERE rowid = ?"), {tastat + 1, plaje.front().Rand});
    if (mesaj) mesaj->clear();
    return true;
}

QString MesajPesteMaxim(const QString &denumire)
{
    return QStringLiteral("Plaja de numere pentru ") + denumire + QStringLiteral(" a trecut de ") + QString::number(NumarMaxim) +
           QStringLiteral(", cel mai mare numar al unui act. Setati din meniul 'Date initiale -> Definire Plaja acte'!");
}

QString MesajFaraPlajaNIR(const QString &denumire)
{
    return QStringLiteral("Nu exista Plaja de Numere pentru ") + denumire +
           QStringLiteral(". Setati din meniul 'Date initiale -> Definire Plaja acte'!");
}

QString MesajFaraPlajaAvize(const QString &denumire)
{
    return QStringLiteral("Nu exista Plaja de Serii pentru ") + denumire +
           QStringLiteral(". Setati din meniul 'Date initiale -> Definire Plaja acte'!");
}

QString MesajSubStart(const QString &denumire)
{
    return QStringLiteral("Nr Curent este mai mic decat Nr Start pentru ") + denumire +
           QStringLiteral(". Corectati din meniul 'Date initiale -> Definire Plaja acte'!");
}

QString MesajAvertisment(qint64 ramase, const QString &denumire)
{
    return QStringLiteral("Atentie! Au mai ramas in Plaja de Serii ") + QString::number(ramase) + QStringLiteral(" numere pentru ") +
           denumire + QLatin1Char('!');
}

// One text serves every refusal of IaNumarFactura, so the caller can't tell a missing range from a
// wrong number by it.
QString MesajNepotrivireFactura()
{
    return QStringLiteral("Exceptie Velantra. Numarul actului din textbox nu coincide cu nr actului din tabela PlajaNrActe.");
}

} // namespace PlajaNrActe
