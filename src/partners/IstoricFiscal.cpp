#include "partners/IstoricFiscal.h"

#include "foundation/ProtocolDialog.h"

#include <functional>

namespace {

const QString kFormatData = QStringLiteral("dd.MM.yyyy");
const QString kObligatorii = QStringLiteral("Toate campurile sunt obligatorii!");

VersiuneFiscala Citeste(const Recordset &rs)
{
    VersiuneFiscala v;
    v.ID = rs.Long(QStringLiteral("ID"));
    v.PunctID = rs.Long(QStringLiteral("PunctID"));
    v.CodFiscal = rs.Text(QStringLiteral("CodFiscal"));
    v.J = rs.Text(QStringLiteral("J"));
    v.Judet = rs.Text(QStringLiteral("Judet"));
    v.Localitate = rs.Text(QStringLiteral("Localitate"));
    v.Adresa = rs.Text(QStringLiteral("Adresa"));
    v.DataStart = rs.Date(QStringLiteral("DataStart"));
    v.DataStop = rs.Date(QStringLiteral("DataStop"));
    return v;
}

// The version of point `punct` valid on day `zi` (SQL expressions), `coloane` of it:
// the one every document reads, the latest start first, then the largest key.
QString SqlVersiuneValabila(const QString &coloane, const QString &punct, const QString &zi)
{
    return QStringLiteral("SELECT %1 FROM PuncteLucru2 V WHERE V.PunctID = %2 AND V.DataStart IS NOT NULL AND "
                          "date(V.DataStart) <= %3 AND (V.DataStop IS NULL OR date(V.DataStop) >= %3) "
                          "ORDER BY date(V.DataStart) DESC, V.ID DESC LIMIT 1")
        .arg(coloane, punct, zi);
}

} // namespace

bool ValabilaLa(const QDate &start, const QDate &stop, const QDate &data)
{
    if (!start.isValid() || !data.isValid()) return false;
    return start <= data && (!stop.isValid() || data <= stop);
}

bool PerioadaInversata(const QDate &start, const QDate &stop)
{
    return start.isValid() && stop.isValid() && start > stop;
}

bool PerioadeSeSuprapun(const QDate &start1, const QDate &stop1, const QDate &start2, const QDate &stop2)
{
    if (!start1.isValid() || !start2.isValid()) return false;
    if (PerioadaInversata(start1, stop1) || PerioadaInversata(start2, stop2)) return false;
    // Each starts no later than the other ends (an open period never ends).
    const bool unuInainteDeSfarsitulCeluilalt = !stop2.isValid() || start1 <= stop2;
    const bool celalaltInainteDeSfarsitulPrimului = !stop1.isValid() || start2 <= stop1;
    return unuInainteDeSfarsitulCeluilalt && celalaltInainteDeSfarsitulPrimului;
}

std::vector<VersiuneFiscala> VersiuniPunct(BazaDate &bd, qint64 punctID)
{
    std::vector<VersiuneFiscala> r;
    Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru2 WHERE PunctID = ?"), {punctID});
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(Citeste(rs));
    return r;
}

std::optional<VersiuneFiscala> VersiuneValabila(BazaDate &bd, qint64 punctID, const QDate &data)
{
    if (!data.isValid()) return std::nullopt;
    // Dates are compared as days, whatever time of day a stored value may carry.
    Recordset rs = bd.OpenRecordset(SqlVersiuneValabila(QStringLiteral("V.*"), QStringLiteral("?"), QStringLiteral("?")),
                                    {punctID, data, data});
    if (rs.Eof()) return std::nullopt;
    return Citeste(rs);
}

namespace {

// The saved documents of point `?` (bound twice) that print a version of its fiscal
// data, as rows (Fel, Serie, Numar, Data, PunctID, Cheie): its client and return
// invoices, and the notes of a point whose day's document is an invoice.
QString SqlDocumenteTiparite()
{
    static_assert(TipCuFacturaZilei(3) && TipCuFacturaZilei(5) && !TipCuFacturaZilei(1) && !TipCuFacturaZilei(4),
                  "the notes' kinds below are the kinds whose day's document is an invoice");
    return QStringLiteral("SELECT CASE WHEN F.TipActID = 2 THEN %1 ELSE %2 END AS Fel, F.Serie AS Serie, F.Numar AS Numar, "
                          "F.Data AS Data, F.PunctID AS PunctID, F.FacturaID AS Cheie FROM FacturiIesiri F WHERE F.PunctID = ? "
                          "UNION ALL SELECT %3, A.Serie, A.Numar, A.Data, A.PunctID, A.ActID FROM ActeIesiri A "
                          "JOIN PuncteLucru P ON P.PunctID = A.PunctID WHERE A.PunctID = ? AND P.Tip IN (3, 5)")
        .arg(int(DocumentTiparit::FacturaRetur))
        .arg(int(DocumentTiparit::Factura))
        .arg(int(DocumentTiparit::Aviz));
}

// What each of the point's saved documents prints of its fiscal data now, in one order:
// the document and the texts it shows, read as its page reads them. A saved invoice or
// return invoice (documents/FacturaSalvata.h) shows the version valid on its date, or
// none when the point has versions but none then, or the point's own row when it has
// none at all; a note's day's invoice (documents/ActHtml.h) the version valid on its
// date, else the point's own row.
struct FiscalTiparit {
    DocumentTiparit Document;
    QVariant Texte;
};
std::vector<FiscalTiparit> CiteFiscalTiparit(BazaDate &bd, qint64 punctID)
{
    const auto texte = [](const QString &t) {
        return QStringLiteral("IFNULL(%1.CodFiscal, '') || char(1) || IFNULL(%1.J, '') || char(1) || IFNULL(%1.Judet, '') || "
                              "char(1) || IFNULL(%1.Localitate, '') || char(1) || IFNULL(%1.Adresa, '')")
            .arg(t);
    };
    const QString versiune =
        QStringLiteral("(") + SqlVersiuneValabila(texte(QStringLiteral("V")), QStringLiteral("D.PunctID"), QStringLiteral("date(D.Data)")) +
        QStringLiteral(")");
    const QString randPunct =
        QStringLiteral("(SELECT %1 FROM PuncteLucru P WHERE P.PunctID = D.PunctID)").arg(texte(QStringLiteral("P")));
    const QString tiparit = QStringLiteral("CASE WHEN D.Fel = %1 THEN COALESCE(%2, %3) WHEN EXISTS (SELECT 1 FROM PuncteLucru2 W "
                                           "WHERE W.PunctID = D.PunctID) THEN %2 ELSE %3 END")
                                .arg(int(DocumentTiparit::Aviz))
                                .arg(versiune, randPunct);
    std::vector<FiscalTiparit> r;
    bd.Parcurge(QStringLiteral("SELECT D.Fel, D.Serie, D.Numar, D.Data, %1 FROM (%2) D WHERE D.Data IS NOT NULL "
                               "ORDER BY D.Fel = %3, date(D.Data), D.Cheie, D.Fel")
                    .arg(tiparit, SqlDocumenteTiparite())
                    .arg(int(DocumentTiparit::Aviz)),
                {punctID, punctID}, [&](const RandCitit &c) {
                    FiscalTiparit f;
                    f.Document.Tip = DocumentTiparit::Fel(c.Long(0));
                    f.Document.Serie = c.Text(1);
                    f.Document.Numar = c.Text(2);
                    f.Document.Data = c.Date(3);
                    f.Texte = c.IsNull(4) ? QVariant() : QVariant(c.Text(4));
                    r.push_back(std::move(f));
                });
    return r;
}

// The end of a refusal: what the write would change, and where.
QString SchimbaTiparit(const DocumentTiparit &d)
{
    return QStringLiteral("ar schimba datele clientului tiparite pe ") + TextDocument(d) +
           QStringLiteral(", care le arata la fiecare retiparire.");
}

// Runs `scrie` in a transaction of its own and keeps it only when every saved document
// of point `punctID` still prints what it printed; otherwise undoes it and names the
// first document it would change.
std::optional<DocumentTiparit> ScrieFaraSchimbareaTiparitelor(BazaDate &bd, qint64 punctID, const std::function<void()> &scrie)
{
    Tranzactie t(bd);
    const std::vector<FiscalTiparit> inainte = CiteFiscalTiparit(bd, punctID);
    scrie();
    const std::vector<FiscalTiparit> dupa = CiteFiscalTiparit(bd, punctID);
    for (size_t i = 0; i < inainte.size() && i < dupa.size(); ++i)
        if (inainte[i].Texte != dupa[i].Texte) return inainte[i].Document;
    t.Confirma();
    return std::nullopt;
}

} // namespace

std::optional<DocumentTiparit> DocumentCuVersiunea(BazaDate &bd, qint64 id)
{
    // Each document's date chooses its version as its reprint does; the invoices come
    // before the notes, each kind by date.
    const QString sql = QStringLiteral("SELECT D.Fel, D.Serie, D.Numar, D.Data FROM (%1) D WHERE D.Data IS NOT NULL AND (%2) = ? "
                                       "ORDER BY D.Fel = %3, date(D.Data), D.Cheie LIMIT 1")
                            .arg(SqlDocumenteTiparite(), SqlVersiuneValabila(QStringLiteral("V.ID"), QStringLiteral("D.PunctID"),
                                                                             QStringLiteral("date(D.Data)")))
                            .arg(int(DocumentTiparit::Aviz));
    // The version's point (ID is the history's key); a version without a start prints nowhere.
    const QVariant punct =
        bd.Scalar(QStringLiteral("SELECT PunctID FROM PuncteLucru2 WHERE ID = ? AND DataStart IS NOT NULL"), {id});
    if (punct.isNull()) return std::nullopt;
    Recordset rs = bd.OpenRecordset(sql, {punct, punct, id});
    if (rs.Eof()) return std::nullopt;
    DocumentTiparit d;
    d.Tip = DocumentTiparit::Fel(rs.Long(QStringLiteral("Fel")));
    d.Serie = rs.Text(QStringLiteral("Serie"));
    d.Numar = rs.Text(QStringLiteral("Numar"));
    d.Data = rs.Date(QStringLiteral("Data"));
    return d;
}

QString TextDocument(const DocumentTiparit &d)
{
    QString fel;
    switch (d.Tip) {
    case DocumentTiparit::Factura: fel = QStringLiteral("factura"); break;
    case DocumentTiparit::FacturaRetur: fel = QStringLiteral("factura de retur"); break;
    case DocumentTiparit::Aviz: fel = QStringLiteral("avizul"); break;
    }
    QString nume = fel;
    const QString serie = d.Serie.trimmed(), numar = d.Numar.trimmed();
    if (!serie.isEmpty()) nume += u' ' + serie;
    if (!numar.isEmpty()) nume += u' ' + numar;
    if (d.Data.isValid()) nume += QStringLiteral(" din ") + d.Data.toString(kFormatData);
    return nume;
}

QString MotivNestergereVersiune(BazaDate &bd, qint64 id)
{
    const std::optional<DocumentTiparit> d = DocumentCuVersiunea(bd, id);
    if (!d) return {};
    return QStringLiteral("Datele acestui rand din istoric nu pot fi sterse: sunt tiparite pe ") + TextDocument(*d) +
           QStringLiteral(", care le arata la fiecare retiparire.");
}

std::optional<VersiuneFiscala> VersiuneSuprapusa(BazaDate &bd, qint64 punctID, const QDate &start, const QDate &stop,
                                                 qint64 idExclus)
{
    for (const VersiuneFiscala &v : VersiuniPunct(bd, punctID)) {
        if (v.ID == idExclus) continue;
        if (PerioadeSeSuprapun(start, stop, v.DataStart, v.DataStop)) return v;
    }
    return std::nullopt;
}

bool VersiuneExista(BazaDate &bd, qint64 punctID, const QString &codFiscal, const QString &j, const QString &adresa)
{
    // As the name checks: letter case and blanks around the texts do not count; the
    // texts are bound values, so no character of them acts as a pattern.
    return VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(ID) AS CNT FROM PuncteLucru2 WHERE PunctID = ? AND "
                                            "TRIM(CodFiscal) = ? COLLATE NOCASE AND TRIM(J) = ? COLLATE NOCASE AND "
                                            "TRIM(Adresa) = ? COLLATE NOCASE"),
                             {punctID, codFiscal.trimmed(), j.trimmed(), adresa.trimmed()}))
        > 0;
}

namespace {
QVariantList ValoriVersiune(const VersiuneFiscala &v)
{
    return {v.PunctID, v.CodFiscal, v.J, v.Judet, v.Localitate, v.Adresa, v.DataStart, v.DataStop};
}
} // namespace

qint64 AdaugaVersiune(BazaDate &bd, const VersiuneFiscala &v, QString *refuz)
{
    qint64 id = 0;
    const std::optional<DocumentTiparit> d = ScrieFaraSchimbareaTiparitelor(bd, v.PunctID, [&] {
        id = ProtocolDialog::CheieNoua(bd, QStringLiteral("PuncteLucru2"), QStringLiteral("ID"), ProtocolDialog::Maxim16);
        if (id == 0) return;
        bd.Execute(QStringLiteral("INSERT INTO PuncteLucru2 (ID, PunctID, CodFiscal, J, Judet, Localitate, Adresa, "
                                  "DataStart, DataStop) VALUES (?,?,?,?,?,?,?,?,?)"),
                   QVariantList{id} + ValoriVersiune(v));
    });
    if (!d) return id;
    if (refuz)
        *refuz = QStringLiteral("Randul nu poate fi adaugat in istoric: ") + SchimbaTiparit(*d);
    return 0;
}

QString ModificaVersiune(BazaDate &bd, const VersiuneFiscala &v, qint64 idEditat, qint64 punctID)
{
    const std::optional<DocumentTiparit> d = ScrieFaraSchimbareaTiparitelor(bd, punctID, [&] {
        bd.Execute(QStringLiteral("UPDATE PuncteLucru2 SET PunctID = ?, CodFiscal = ?, J = ?, Judet = ?, Localitate = ?, "
                                  "Adresa = ?, DataStart = ?, DataStop = ? WHERE ID = ? AND PunctID = ?"),
                   ValoriVersiune(v) + QVariantList{idEditat, punctID});
    });
    if (!d) return {};
    return QStringLiteral("Datele acestui rand din istoric nu pot fi schimbate: sunt tiparite pe ") + TextDocument(*d) +
           QStringLiteral(", care le arata la fiecare retiparire.");
}

QString StergeVersiune(BazaDate &bd, qint64 id)
{
    Tranzactie t(bd);
    const QString motiv = MotivNestergereVersiune(bd, id);
    if (!motiv.isEmpty()) return motiv;
    // A version no document prints may still be what keeps another document's page as
    // it is (the last version of a point whose invoice found none valid on its date).
    const qint64 punct = VarLong(bd.Scalar(QStringLiteral("SELECT PunctID FROM PuncteLucru2 WHERE ID = ?"), {id}));
    const std::optional<DocumentTiparit> d = ScrieFaraSchimbareaTiparitelor(
        bd, punct, [&] { bd.Execute(QStringLiteral("DELETE FROM PuncteLucru2 WHERE ID = ?"), {id}); });
    if (d) return QStringLiteral("Randul nu poate fi sters din istoric: ") + SchimbaTiparit(*d);
    t.Confirma();
    return {};
}

QString TextPerioada(const QDate &start, const QDate &stop)
{
    const QString s = start.isValid() ? start.toString(kFormatData) : QStringLiteral("(fara data de start)");
    return s + QStringLiteral(" - ") + (stop.isValid() ? stop.toString(kFormatData) : QStringLiteral("(fara data de stop)"));
}

ValidareVersiune ValideazaVersiune(BazaDate &bd, const VersiuneFiscala &v, bool adaugare, qint64 idEditat)
{
    const QString texte[5] = {v.CodFiscal, v.J, v.Judet, v.Localitate, v.Adresa};
    for (int i = 0; i < 5; ++i)
        if (texte[i].trimmed().isEmpty()) return {kObligatorii, i};
    if (adaugare && VersiuneExista(bd, v.PunctID, v.CodFiscal, v.J, v.Adresa))
        return {QStringLiteral("Datele introduse exista"), ValidareVersiune::Niciunul};
    if (PerioadaInversata(v.DataStart, v.DataStop))
        return {QStringLiteral("Data de start nu poate fi dupa data de stop!"), ValidareVersiune::DataStop};
    if (const auto alta = VersiuneSuprapusa(bd, v.PunctID, v.DataStart, v.DataStop, adaugare ? -1 : idEditat))
        return {QStringLiteral("Perioada introdusa se suprapune cu perioada ") + TextPerioada(alta->DataStart, alta->DataStop)
                    + QStringLiteral(" a aceluiasi punct!"),
                ValidareVersiune::DataStart};
    return {};
}
