/*
 * Creates and deletes return lines and keeps the deliveries' return marks in step with them. A
 * request is a row in Reture; below it ReturIesiri holds a line per issue and point, RetPublic
 * links that line to deliveries, and CerutLaRetur in PunctPublicatie marks those deliveries as
 * requested. Candidati offers the unmarked issues, VerificaDate checks the user's choice, and
 * SalveazaCerere writes it through AdaugaLinieRetur. StergeLinieRetur undoes one line. Only
 * SalveazaCerere opens a transaction here; the other writing functions run their statements under
 * whatever the caller has open.
 */
#include "returns/CerereRetur.h"

#include "foundation/CifreLinie.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "receiving/TextNumar.h"
#include "returns/ValoareRetur.h"

#include <set>
#include <tuple>

namespace CerereRetur {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Nr2 as bound: an issue without a second part is the empty text, never Null.
QString Nr2(const Editie &e) { return e.Nr2.isNull() ? QStringLiteral("") : e.Nr2; }

// A phone setting that is empty or only spaces would leave the sentence without a number, so the
// text then names the setting to fill in.
QString MesajLinieExistenta()
{
    const QString telefon = Globale::TelefonSuport.trimmed();
    if (telefon.isEmpty())
        return QStringLiteral("Eroare: S-a intrat in Edit ReturIesiri. Numarul de telefon pentru asistenta nu este "
                              "completat in setari (setari.ini, sectiunea [Generale], cheia TelefonSuport).");
    return QStringLiteral("Eroare: S-a intrat in Edit ReturIesiri. Sunati la ") + telefon + QLatin1Char('!');
}

// "Gazeta 123 la punctul P1 (10.03.2026)": names an issue and a point for a message.
QString DescriereLinie(BazaDate &bd, const QDate &data, const Editie &e, qint32 punctID)
{
    // Used while reporting an error, so a missing name must not fail: publication 57 without a
    // name reads "publicatia 57", and a point without one is shown by its key.
    QString publicatie = VarText(bd.Scalar(QStringLiteral("SELECT DenPublicatie FROM Publicatii WHERE PublicatieID = ?"),
                                           {e.PublicatieID}));
    if (publicatie.isEmpty()) publicatie = QStringLiteral("publicatia ") + QString::number(e.PublicatieID);
    QString punct = VarText(bd.Scalar(QStringLiteral("SELECT DenPunct FROM PuncteLucru WHERE PunctID = ?"), {punctID}));
    if (punct.isEmpty()) punct = QString::number(punctID);
    return QStringLiteral("Exista deja o linie de retur pentru ") + publicatie + QLatin1Char(' ') +
           TextNumar(e.Nr, e.Nr2) + QStringLiteral(" la punctul ") + punct + QStringLiteral(" din ") +
           data.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('.');
}

} // namespace

// ---- Records ---------------------------------------------------------------------

qint64 UrmatorulIDCerere(BazaDate &bd) { return bd.NextKey(QStringLiteral("Reture"), QStringLiteral("ID")); }

qint64 UrmatorulReturID(BazaDate &bd) { return bd.NextKey(QStringLiteral("ReturIesiri"), QStringLiteral("ReturID")); }

// The issue, the point and the request date together identify a return line here; the same issue
// at the same point on another date does not count. The query yields 1 or no row, so a Null scalar
// means there is none.
bool ExistaLinieRetur(BazaDate &bd, const QDate &dataCerere, const Editie &e, qint32 punctID)
{
    return !bd.Scalar(QStringLiteral("SELECT 1 FROM ReturIesiri WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ? AND "
                                     "PunctID = ? AND DataCerere = ? LIMIT 1"),
                      {e.PublicatieID, e.Nr, Nr2(e), punctID, dataCerere})
                .isNull();
}

// Writes one return line, then marks and links the deliveries it asks back. Take deliveries of 10,
// 5 and 8 copies and earlier returns of 12. The 10 are covered and skipped, leaving 2; the 5
// exceed that, so this delivery and the one of 8 are both marked and linked, and LiniiLivrare is
// 2. The earlier returns are summed before the INSERT, so the new line cannot count itself.
LinieNoua AdaugaLinieRetur(BazaDate &bd, qint64 idCerere, const QDate &dataCerere, const Editie &e, qint32 punctID)
{
    LinieNoua r;
    // Every delivery line of the issue at the point, whatever its date and mark, but
    // those whose copies the point's earlier return lines already cover: their copies
    // are counted against the lines in delivery order.
    qint64 acoperite = VarLong(bd.Scalar(QStringLiteral("SELECT IFNULL(SUM(CantitateRetur), 0) FROM ReturIesiri WHERE "
                                                        "PublicatieID = ? AND Nr = ? AND Nr2 = ? AND PunctID = ?"),
                                         {e.PublicatieID, e.Nr, Nr2(e), punctID}));
    Recordset livrari = bd.OpenRecordset(
        QStringLiteral("SELECT rowid AS Rand, ID, CotaRetur, Comision, IFNULL(Cantitate, 0) AS Cantitate FROM PunctPublicatie "
                       "WHERE PublicatieID = ? AND Nr = ? AND Nr2 = ? AND PunctID = ? ORDER BY ID, rowid"),
        {e.PublicatieID, e.Nr, Nr2(e), punctID});
    // The return quota and commission are those of the first delivery in order, even if the loop
    // later skips it as covered. They must be read before the loop moves the recordset on; without
    // any delivery both are stored as Null.
    QVariant cota, comision;
    if (!livrari.Eof()) {
        cota = livrari.Field(QStringLiteral("CotaRetur"));
        comision = livrari.Field(QStringLiteral("Comision"));
    }
    r.ReturID = UrmatorulReturID(bd);
    // No quantity is given in this INSERT. The line goes in before its links, which carry its
    // ReturID.
    bd.Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, CotaRetur, "
                              "Comision) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {r.ReturID, idCerere, e.PublicatieID, e.Nr, Nr2(e), punctID, dataCerere, cota, comision});
    for (; !livrari.Eof(); livrari.MoveNext()) {
        const qint64 id = livrari.Long(QStringLiteral("ID"));
        const qint64 cantitate = livrari.Long(QStringLiteral("Cantitate"));
        // Only a delivery covered in full is passed over, and an exact match counts: 10 copies
        // against 10 are skipped and leave 0.
        if (acoperite > 0 && cantitate > 0 && cantitate <= acoperite) {
            acoperite -= cantitate;
            continue;
        }
        // A delivery covered only in part is requested as a whole, and the remainder is dropped so
        // that it cannot hide a smaller delivery further on.
        acoperite = 0;
        // Addressed by rowid because ID may be shared by several delivery rows, and just the row
        // under the cursor is meant.
        bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET CerutLaRetur = 1 WHERE rowid = ?"),
                   {livrari.Long(QStringLiteral("Rand"))});
        ++r.LiniiLivrare;
        // Two delivery rows of the same ID would give the same link twice. The second is not
        // inserted but counted, and SalveazaCerere turns the count into messages.
        const bool exista = !bd.Scalar(QStringLiteral("SELECT 1 FROM RetPublic WHERE ReturID = ? AND ID = ? LIMIT 1"),
                                       {r.ReturID, id})
                                 .isNull();
        if (exista) ++r.LegaturiExistente;
        else bd.Execute(QStringLiteral("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)"), {r.ReturID, id});
    }
    return r;
}

// Frees the deliveries first and deletes afterwards, because both the point and the list of
// deliveries are found through the rows about to go. These statements belong together, so a caller
// wanting all or nothing needs a transaction around the call.
void StergeLinieRetur(BazaDate &bd, qint64 returID)
{
    const QVariant punct = bd.Scalar(QStringLiteral("SELECT PunctID FROM ReturIesiri WHERE ReturID = ?"), {returID});
    if (punct.isNull()) {
        // No line: its stray links, if any, still go.
        bd.Execute(QStringLiteral("DELETE FROM RetPublic WHERE ReturID = ?"), {returID});
        return;
    }
    // The keys are copied out and the recordset is closed before the updates and deletes begin.
    std::vector<qint64> livrari;
    {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT ID FROM RetPublic WHERE ReturID = ? ORDER BY rowid"), {returID});
        for (; !rs.Eof(); rs.MoveNext()) livrari.push_back(rs.Long(QStringLiteral("ID")));
    }
    for (qint64 id : livrari) {
        // Links naming this delivery line from return lines of the same point (a depot
        // row may carry the same ID: its links are its own).
        const qint64 legaturi = VarLong(bd.Scalar(
            QStringLiteral("SELECT COUNT(*) FROM RetPublic R JOIN ReturIesiri L ON L.ReturID = R.ReturID "
                           "WHERE R.ID = ? AND L.PunctID = ?"),
            {id, punct}));
        // The count still includes the link of the line being deleted, so 1 means nobody else asks
        // for this delivery. If two return lines of the point link delivery 40, deleting the first
        // finds 2 and keeps the mark; deleting the second finds 1 and clears it.
        if (legaturi <= 1)
            bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET CerutLaRetur = 0 WHERE ID = ? AND PunctID = ?"), {id, punct});
    }
    bd.Execute(QStringLiteral("DELETE FROM RetPublic WHERE ReturID = ?"), {returID});
    bd.Execute(QStringLiteral("DELETE FROM ReturIesiri WHERE ReturID = ?"), {returID});
}

// ---- Create mode -------------------------------------------------------------------

QString Candidat::Nume() const { return DenumireRetur(AfisDenRetur, DenScurta, DenumireTip, DenPublicatie); }

QString Candidat::Numar() const { return TextNumar(Nr, Nr2); }

// The empty columns still need their tabs, or the price and the tick would slide to the left. The
// starting tick comes from the publication kind's ReturBifat.
QString Candidat::TextRand(int nrCrt) const
{
    const QChar tab = QLatin1Char('\t');
    // Columns 1 .. 10: key, number, name, issue, -, -, price, -, -, tick.
    return QString::number(PublicatieID) + tab + QString::number(nrCrt) + tab + Nume() + tab + Numar() + tab + tab + tab +
           CifreLinie::TextPret(Pret) + tab + tab + tab + (ReturBifat ? QStringLiteral("1") : QStringLiteral("0"));
}

// DISTINCT works on issue and price, not on points: an issue delivered to five points at one price
// is one row, and an issue with two prices is two. An issue without a row in DetaliiPublicatie is
// not offered, and SalveazaCerere applies the same condition when it looks for points.
std::vector<Candidat> Candidati(BazaDate &bd, const QDate &data)
{
    // Walks the unmarked delivery lines through their own index: "CerutLaRetur = 0" is
    // written out for it, and "+PP.Data" keeps the planner off the index by date, which
    // would read every line ever delivered up to the date.
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT DISTINCT T.Denumire AS DenumireTip, T.DenScurta, T.ReturBifat, T.AfisDenRetur, "
                       "P.PublicatieID, P.DenPublicatie, PP.Nr, PP.Nr2, DP.Pret "
                       "FROM TipPublicatii T JOIN Publicatii P ON T.TipID = P.TipID "
                       "JOIN PunctPublicatie PP ON PP.PublicatieID = P.PublicatieID "
                       "JOIN DetaliiPublicatie DP ON DP.PublicatieID = PP.PublicatieID AND DP.Nr = PP.Nr AND DP.Nr2 = PP.Nr2 "
                       "WHERE PP.CerutLaRetur = 0 AND +PP.Data <= ? AND T.PrelRetur = 1 "
                       "ORDER BY P.DenPublicatie, PP.Nr, PP.Nr2, P.PublicatieID, DP.Pret"),
        {data});
    std::vector<Candidat> v;
    for (; !rs.Eof(); rs.MoveNext()) {
        Candidat c;
        c.PublicatieID = qint32(rs.Long(QStringLiteral("PublicatieID")));
        c.DenPublicatie = rs.Text(QStringLiteral("DenPublicatie"));
        c.AfisDenRetur = rs.Field(QStringLiteral("AfisDenRetur"));
        c.DenScurta = rs.Field(QStringLiteral("DenScurta"));
        c.DenumireTip = rs.Field(QStringLiteral("DenumireTip"));
        c.ReturBifat = rs.Bool(QStringLiteral("ReturBifat"));
        c.Nr = qint32(rs.Long(QStringLiteral("Nr")));
        c.Nr2 = rs.Text(QStringLiteral("Nr2"));
        c.Pret = rs.Cur(QStringLiteral("Pret"));
        v.push_back(std::move(c));
    }
    return v;
}

// The first failed check decides the message: the name, then at least one row with a key, then the
// ticks. Mode 1 needs a ticked row, mode 3 an unticked one, and any other mode skips the tick
// check. The flag in the refusal is true for the missing name only. An empty result means the save
// may go on.
RefuzDateRetur VerificaDate(int mod, const QString &denumire, const std::vector<RandVerificat> &randuri)
{
    if (denumire.trimmed().isEmpty()) return {QStringLiteral("Introduceti denumirea returului (poate fi data)"), true};
    bool cuDate = false;
    for (size_t r = 0; r < randuri.size() && !cuDate; ++r) cuDate = randuri[r].Cheie != 0;
    if (!cuDate) return {QStringLiteral("Nu exista date pentru salvare"), false};
    if (mod == 1) {
        bool bifat = false;
        for (size_t r = 0; r < randuri.size() && !bifat; ++r) bifat = randuri[r].Bifa != 0;
        if (!bifat) return {QStringLiteral("Nu ati bifat nimic"), false};
    } else if (mod == 3) {
        bool debifat = false;
        for (size_t r = 0; r < randuri.size() && !debifat; ++r) debifat = randuri[r].Bifa == 0;
        if (!debifat) return {QStringLiteral("Nu ati debifat nimic, deci nu sunt date pentru salvare"), false};
    }
    return {};
}

// Writes the whole request or nothing. Messages are gathered in the order met instead of being
// shown, so no dialog holds the transaction open; the caller reads them together with Salvat.
RezultatRetur SalveazaCerere(BazaDate &bd, const QDate &data, const QString &denumire, const std::vector<RandCerere> &randuri)
{
    RezultatRetur rez;
    try {
        // Declared ahead of the transaction and so destroyed after it: the hourglass stays until a
        // rollback is done.
        ClepsidraActiva clepsidra;
        Tranzactie t(bd);
        const qint64 id = UrmatorulIDCerere(bd);
        // The request row is written before any grid row is examined. Nothing below demands that a
        // row was ticked; that check is VerificaDate's.
        bd.Execute(QStringLiteral("INSERT INTO Reture (ID, Denumire, Data) VALUES (?, ?, ?)"), {id, denumire.trimmed(), data});

        std::set<std::tuple<qint32, qint32, QString>> cerute;
        for (const RandCerere &rand : randuri) {
            // Comes before the tick test, so a row without a key is reported even when unticked.
            // It is left out and the save goes on.
            if (rand.PublicatieID == 0) {
                rez.Mesaje.push_back({QStringLiteral("Eroare. Randul ") + QString::number(rand.Rand) +
                                          QStringLiteral(" are ID = 0, ceea ce nu e corect."),
                                      Mesaj::OK});
                continue;
            }
            if (!rand.Bifat) continue;
            // The issue is read back from the row's text with "/" as the separator, so whatever
            // fills Numar must write it in that form.
            const Editie e{rand.PublicatieID, ExtrageNr(rand.Numar, QStringLiteral("/")),
                           ExtrageNr2(rand.Numar, QStringLiteral("/"))};
            // An issue received at several prices has a row per price: its points are
            // requested once.
            if (!cerute.insert({e.PublicatieID, e.Nr, Nr2(e)}).second) continue;

            // The points are collected in full first, because AdaugaLinieRetur sets CerutLaRetur,
            // the column this query filters on.
            std::vector<qint32> puncte;
            {
                Recordset rs = bd.OpenRecordset(
                    QStringLiteral("SELECT DISTINCT PP.PunctID FROM PunctPublicatie PP "
                                   "WHERE PP.PublicatieID = ? AND PP.Nr = ? AND PP.Nr2 = ? AND PP.CerutLaRetur = 0 "
                                   "AND EXISTS (SELECT 1 FROM DetaliiPublicatie DP WHERE DP.PublicatieID = PP.PublicatieID "
                                   "AND DP.Nr = PP.Nr AND DP.Nr2 = PP.Nr2) ORDER BY PP.PunctID"),
                    {e.PublicatieID, e.Nr, Nr2(e)});
                for (; !rs.Eof(); rs.MoveNext()) puncte.push_back(qint32(rs.Long(QStringLiteral("PunctID"))));
            }
            // A ticked issue whose deliveries have all been marked meanwhile ends here: it gets a
            // message, and the other issues are still saved.
            if (puncte.empty()) {
                rez.Mesaje.push_back({QStringLiteral("Eroare: Trebuie sa fie date in PunctPublicatie pt Reture"), Mesaj::OK});
                continue;
            }
            for (qint32 punct : puncte) {
                // One line already present stops the whole request, including the issues written
                // before it. The user gets two messages: this general one, and the one from the
                // catch below naming the issue, point and date.
                if (ExistaLinieRetur(bd, data, e, punct)) {
                    rez.Mesaje.push_back({MesajLinieExistenta(), Mesaj::OK});
                    throw DbEroare(EroareLinieExistenta, DescriereLinie(bd, data, e, punct), QStringLiteral("SalveazaCerereRetur"));
                }
                const LinieNoua linie = AdaugaLinieRetur(bd, id, data, e, punct);
                // A link already there is reported once per occurrence but does not stop the save.
                for (int i = 0; i < linie.LegaturiExistente; ++i)
                    rez.Mesaje.push_back({QStringLiteral("Eroare: S-a intrat in Edit RetPublic"), Mesaj::OK});
            }
        }
        t.Confirma();
        // Set only after the commit, so a failure in Confirma itself leaves it false.
        rez.Salvat = true;
    } catch (const DbEroare &err) {
        // The transaction was rolled back and the hourglass put away when the scope above was left.
        rez.Mesaje.push_back({err.TextCuSursa(u"\r\n"), Mesaj::OK});
    }
    return rez;
}

// Has no WHERE, so it touches every delivery row, of all points and dates. Return lines and their
// links stay, which means Candidati can offer these issues again while AdaugaLinieRetur still
// deducts the copies already returned.
void DebifeazaToate(BazaDate &bd)
{
    bd.Execute(QStringLiteral("UPDATE PunctPublicatie SET CerutLaRetur = 0, DataCerere = NULL"));
}

} // namespace CerereRetur
