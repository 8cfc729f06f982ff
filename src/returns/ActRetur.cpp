/*
 * Builds the text of a return note or return form from a template, working only with values in
 * memory and reading the database as it goes. CompleteazaActRetur drives the rest: it checks the
 * template, gathers the head's values, reads the open lines, cuts the template into parts and
 * fills them. The rows come before the commission blocks and totals, because both are computed
 * from what the rows actually printed. The head's values travel along as `cap`, so its tokens can
 * stand in any part. Missing base rows leave as DbEroare to the caller, while template and price
 * troubles are told through `spune`.
 */
#include "returns/ActRetur.h"

#include "documents/SablonText.h"
#include "foundation/CuArhiva.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "receiving/TextNumar.h"
#include "returns/ValoareRetur.h"

namespace ActRetur {

namespace {

using SablonText::Campuri;
constexpr quint8 St = Aliniere::Stanga;
constexpr quint8 Dr = Aliniere::Dreapta;
const QString Sursa = QStringLiteral("CompleteazaActRetur");

// Stands for "this row must exist": an empty result throws NoCurrentRecord, so callers read fields
// without testing Eof. The recordset comes back on its first row and further rows are ignored,
// which makes the ORDER BY of the query decide which one is used.
Recordset RandUnic(BazaDate &bd, const QString &sql, const QVariantList &param)
{
    Recordset rs = bd.OpenRecordset(sql, param);
    if (rs.Eof()) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), Sursa);
    return rs;
}

QString TextData(const QDate &d)
{
    return FormatDouaCifre(qint16(d.day())) + u'.' + FormatDouaCifre(qint16(d.month())) + u'.' + QString::number(d.year());
}

// Collects the head's values once for the whole note. The firm, the preparer and the message are
// required and throw when absent; the seller is the one lookup here that may find nothing.
void CompleteazaCap(BazaDate &bd, Campuri &cap, const QDate &data, const AvizText::Punct &punct, qint32 mesajID)
{
    {
        Recordset f = RandUnic(bd, QStringLiteral("SELECT * FROM DateFirma"), {});
        AvizText::CampuriFirma(cap, f, QStringLiteral("#CodFiscal#"));
    }
    // The short code in a field of its own, as on the delivery notes: the name keeps
    // its field's whole width.
    cap.Fix(QStringLiteral("#Codxxxx#"), VarText(punct.DenScurta), St);
    cap.Nume(QStringLiteral("#Cumparatorxxxxxxxxxxxxxxx#"), VarText(punct.DenPunct), St);
    // The current seller: the first assignment without an end, in key order. None:
    // both fields blank, so the line keeps its width.
    Recordset v = bd.OpenRecordset(
        QStringLiteral("SELECT V.Nume, V.CNP FROM VanzPL AS L INNER JOIN Vanzatori AS V ON L.VanzID = V.VanzID "
                       "WHERE L.PunctID = ? AND L.DataStop IS NULL ORDER BY L.VanzPLID"),
        {punct.PunctID});
    cap.Nume(QStringLiteral("#Nume Vanzatorxxxxxxxxxxxxxxxxx#"), v.Eof() ? QString() : v.Text(QStringLiteral("Nume")), St);
    cap.Fix(QStringLiteral("#CNPxxxxxxxx#"), v.Eof() ? QString() : v.Text(QStringLiteral("CNP")), St);
    // The client's address whole, as its name: what its field cannot hold goes on under it.
    cap.Nume(QStringLiteral("#Adresa Cumparator#"), VarText(punct.Adresa), St);
    AvizText::CampuriFiscalePunct(cap, punct);
    {
        // Several preparers may carry the Aviz mark; the one with the lowest IntocmitorID is
        // printed.
        Recordset i = RandUnic(bd,
                               QStringLiteral("SELECT Nume, CNP, Adresa FROM Intocmitori WHERE Aviz <> 0 ORDER BY IntocmitorID"), {});
        cap.Nume(QStringLiteral("#NUMEINTOCMITORxxxxxxxxxxxxxxxxxxxx#"), i.Text(QStringLiteral("Nume")), St);
        cap.Fix(QStringLiteral("#CNPINTOCMITOR#"), i.Text(QStringLiteral("CNP")), St);
        cap.Fix(QStringLiteral("#ADRESAINTOCMITORxxxxxxxxxxxxxxxxxxxxxxxxxxxx#"), i.Text(QStringLiteral("Adresa")), St);
    }
    {
        Recordset m = RandUnic(bd, QStringLiteral("SELECT Mesaj FROM Mesaje WHERE MesajID = ?"), {mesajID});
        // The message is free text from a table, so it goes through FaraControl before it enters
        // the note.
        cap.Liber(QStringLiteral("#OBSERVATII#"), SablonText::FaraControl(m.Text(QStringLiteral("Mesaj"))));
    }
    cap.Numar(QStringLiteral("#DataAviz#"), TextData(data), St);
    // The handing-over day is the day after the request by calendar: for a request of 31.12.2025
    // it is 01.01.2026.
    cap.Numar(QStringLiteral("#datapredarii#"), TextData(data.addDays(1)), St);
}

} // namespace

QString MesajFormatGresit() { return QStringLiteral("Format Act gresit.Sunati la ") + Globale::TelefonSuport; }

// The condition uses the numbered parameters ?1 and ?2, so the two bound values still suffice if
// it is written more than once in the row source. ReturID and Arhivat follow the name in the
// ordering, so lines of one publication print in the same order each time.
std::vector<Linie> LiniiRetur(BazaDate &bd, qint32 punctID, const QDate &data)
{
    std::vector<Linie> linii;
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT L.ReturID, L.PublicatieID, L.Nr, L.Nr2, L.CantitateRetur, L.Comision, L.CotaRetur, L.Arhivat "
                       "FROM Publicatii AS P INNER JOIN %1 AS L ON P.PublicatieID = L.PublicatieID "
                       "ORDER BY P.DenPublicatie, L.ReturID, L.Arhivat")
            .arg(CuArhiva::Randuri(QStringLiteral("ReturIesiri"),
                                   QStringLiteral("ReturID, PublicatieID, Nr, Nr2, CantitateRetur, Comision, CotaRetur"),
                                   QStringLiteral("Inchis = 0 AND DataCerere = ?1 AND PunctID = ?2"))),
        {data, punctID});
    for (; !rs.Eof(); rs.MoveNext()) {
        Linie l;
        l.ReturID = rs.Long(QStringLiteral("ReturID"));
        l.PublicatieID = qint32(rs.Long(QStringLiteral("PublicatieID")));
        l.Nr = qint32(rs.Long(QStringLiteral("Nr")));
        l.Nr2 = rs.Text(QStringLiteral("Nr2"));
        l.CantitateRetur = qint32(rs.Long(QStringLiteral("CantitateRetur")));
        l.Comision = rs.Double(QStringLiteral("Comision"));
        l.CotaRetur = rs.Double(QStringLiteral("CotaRetur"));
        l.Arhivat = rs.Long(QStringLiteral("Arhivat")) != 0;
        // Not read from the row: the query already limits DataCerere to this very date.
        l.DataCerere = data;
        linii.push_back(std::move(l));
    }
    return linii;
}

// Each line gets its own set of fields, is filled into a fresh copy of `blocRand` and is added to
// the text, the totals, the quantity and the listed rows together. These four must stay in step,
// since the commission blocks and the footer are built from them.
AvizText::Randuri CompleteazaRanduriRetur(BazaDate &bd, const QString &blocRand, const std::vector<Linie> &linii,
                                          qint32 punctID, quint8 tipForm, const Campuri &cap)
{
    AvizText::Randuri r;
    r.Total.CotaA = 9;
    r.Total.CotaB = 24;
    // Moves on only after a row is printed, so the printed numbers run 1, 2, 3 without gaps.
    qint64 n = 1;
    for (const Linie &l : linii) {
        Campuri bloc;
        Recordset tip = RandUnic(bd,
                                 QStringLiteral("SELECT T.TipID, T.DenScurta, P.DenPublicatie FROM TipPublicatii AS T "
                                                "INNER JOIN Publicatii AS P ON T.TipID = P.TipID WHERE P.PublicatieID = ?"),
                                 {l.PublicatieID});
        const qint64 tipID = tip.Long(QStringLiteral("TipID"));
        // The kind is handed to Total.Adauga as a number below, so 0 or 11 is refused here, before
        // the line reaches the totals.
        if (tipID < 1 || tipID > 10)
            throw DbEroare(ErrBd::IndiceInafara, QStringLiteral("Subscript out of range (tipul publicatiei ") + QString::number(tipID) +
                                  QStringLiteral(")"),
                           Sursa);
        const auto pret = PretLinieRetur(bd, l.ReturID, l.Arhivat);
        if (!pret) {
            r.Oprit = true;
            break;
        }
        const AvizText::Valori v = AvizText::CalculeazaLinie(pret->Pret.Pret, pret->Pret.TVA, l.CantitateRetur, l.Comision);
        bloc.Numar(QStringLiteral("#n#"), QString::number(n), Dr);
        bloc.Fix(QStringLiteral("#T#"), tip.Text(QStringLiteral("DenScurta")), St);
        // The name whole: what its field cannot hold goes on under it.
        bloc.Nume(QStringLiteral("#denumirepublicatiexxxxxxxxxxxxxxx#"), tip.Text(QStringLiteral("DenPublicatie")), Dr);
        bloc.Numar(QStringLiteral("#nr_apxxxxx#"), TextNumar(l.Nr, l.Nr2, true), St);
        bloc.Numar(QStringLiteral("#TV#"), QString::number(v.T), Dr);
        bloc.Numar(QStringLiteral("#co#"), AvizText::TextSimplu(l.Comision), Dr);
        bloc.Numar(QStringLiteral("#Cot#"), AvizText::TextSimplu(l.CotaRetur), Dr);
        // "#cai#" is given a value on form 3 alone; other forms skip the query for each line.
        if (tipForm == 3) {
            // All the point received of the issue up to the request's day: a delivery of
            // it made later (from stock) is no part of this request, and the form reads
            // the same after it.
            const qint64 primit = VarLong(bd.Scalar(
                QStringLiteral("SELECT SUM(Cantitate) FROM %1")
                    .arg(CuArhiva::Randuri(QStringLiteral("PunctPublicatie"), QStringLiteral("Cantitate"),
                                           QStringLiteral("PublicatieID = ?1 AND Nr = ?2 AND Nr2 = ?3 AND PunctID = ?4 AND "
                                                          "(?5 IS NULL OR date(Data) <= ?5)"))),
                {l.PublicatieID, l.Nr, l.Nr2, punctID, l.DataCerere.isValid() ? ValoareDeLegat(l.DataCerere) : QVariant()}));
            bloc.Numar(QStringLiteral("#cai#"), QString::number(primit), Dr);
        }
        bloc.Numar(QStringLiteral("#car#"), QString::number(l.CantitateRetur), Dr);
        AvizText::CampuriValoriRand(bloc, v);
        // Added after the row's own fields and before Umple, so a head token inside the row block
        // is filled in the same pass and text already put in is not searched again.
        bloc.Adauga(cap);

        r.Total.Adauga(v, int(tipID));
        r.Cantitate += l.CantitateRetur;
        r.Listate.push_back({l.Comision, v.V});
        r.Text += bloc.Umple(blocRand);
        ++n;
    }
    // Runs once after the last row added, also when the loop stopped early, so the totals match
    // the rows kept.
    r.Total.Incheie();
    return r;
}

// The percents come from all lines read, the sums only from the rows printed. After an early stop
// a percent may therefore appear in `procente` with no row in `listate`.
QString CompleteazaComisioaneRetur(const QString &blocComis, const std::vector<Linie> &linii,
                                   const std::vector<AvizText::Randuri::Listata> &listate, const Campuri &cap)
{
    std::vector<double> procente;
    for (const Linie &l : linii) procente.push_back(l.Comision);
    return AvizText::CompleteazaComisioane(blocComis, procente, listate, cap);
}

AvizText::Rezultat CompleteazaActRetur(BazaDate &bd, const QString &sablon, const QDate &data,
                                       const AvizText::Punct &punct, quint8 tipForm, qint32 mesajID,
                                       const SpuneDocument &spune, const QString &caleSablon)
{
    AvizText::Rezultat rez;
    // Tested before any database read, so an unusable template costs no queries.
    if (!SablonText::AreJeton(sablon)) {
        spune(SablonText::MesajFaraJeton(Globale::CaleBD + QStringLiteral("/acte/aaa.txt")), Mesaj::OK,
              SablonText::TitluFaraJeton);
        return rez;
    }
    // The head's values, which every part shows; each part is filled in one pass.
    Campuri cap;
    // Comes before the lines are read, so a missing firm, preparer or message row throws even for
    // a point with nothing to return.
    CompleteazaCap(bd, cap, data, punct, mesajID);

    const std::vector<Linie> linii = LiniiRetur(bd, punct.PunctID, data);
    if (linii.empty()) return rez;

    // Taie gives no value when the template cannot be cut into its parts; the parts are then
    // copied, because the head, footer and tail are filled in place.
    const auto parti = SablonText::Taie(sablon);
    if (!parti) {
        spune(MesajFormatGresit(), Mesaj::OK, {});
        return rez;
    }
    SablonText::Parti p = *parti;
    try {
        p.Cap = cap.Umple(p.Cap);
        const AvizText::Randuri randuri = CompleteazaRanduriRetur(bd, p.Randuri, linii, punct.PunctID, tipForm, cap);
        // The stop is told but does not cancel the note: the rows before it are still assembled
        // and Produs becomes true.
        if (randuri.Oprit) spune(AvizText::MesajPublicatiiSterse, Mesaj::OK, {});
        const QString comisioane = CompleteazaComisioaneRetur(p.Comisioane, linii, randuri.Listate, cap);
        // The quantities of the rows printed.
        AvizText::CompleteazaTotaluri(p.Subsol, p.Coada, randuri.Total, randuri.Cantitate, cap);
        // The text is set as the last step of the try block, so a field too narrow in any part
        // leaves it unset.
        rez.Text = SablonText::Asambleaza(p, randuri.Text, comisioane);
    } catch (const SablonText::CampIngust &e) {
        // A number is never printed cut: no note, and the field named.
        spune(SablonText::MesajCampIngust(caleSablon, e), Mesaj::OK, {});
        return rez;
    }
    rez.Produs = true;
    return rez;
}

} // namespace ActRetur
