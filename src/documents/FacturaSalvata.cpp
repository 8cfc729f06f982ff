/*
 * Builds the HTML page of a saved invoice from its template. CompleteazaFactura checks the
 * template, reads the invoice, client, preparer and driver, and asks a row supplier (RanduriAvize
 * unless told otherwise) for the rows. The rows are then added up, the header and total values are
 * collected in one table, and the template is filled in three pieces: before the rows, the rows,
 * after them. Whatever the user has to be told goes through `spune` during the work, and most gaps
 * in the data still let the page be made.
 */
#include "documents/FacturaSalvata.h"

#include "documents/ActHtml.h"
#include "documents/SablonText.h"
#include "foundation/Rutine.h"
#include "partners/IstoricFiscal.h"
#include "partners/SoferiActivi.h"
#include "platform/Dialoguri.h"

#include <QHash>
#include <algorithm>

namespace FacturaSalvata {

namespace {

const QString Spatiu = QStringLiteral("&nbsp;");

// Accepts a null record, so a caller can pass the result of a lookup that found no row and get an
// empty text.
QString Camp(const Recordset *rs, const char *nume)
{
    if (!rs) return {};
    return ActHtml::Html(rs->Field(QString::fromLatin1(nume)));
}

// An amount as shown: rounded half to even to two decimals, at least two decimals.
QString Suma(Currency c) { return FormatSuma(c); }


// 15 November 2024 gives 15.11.2024; an invalid date gives an empty text, and a year under 1000 is
// padded with zeros to four digits.
QString DataCuPuncte(const QDate &d)
{
    if (!d.isValid()) return {};
    return FormatDouaCifre(qint16(d.day())) + u'.' + FormatDouaCifre(qint16(d.month())) + u'.' +
           QString::number(d.year()).rightJustified(4, u'0');
}

} // namespace

std::optional<Factura> CitesteFactura(BazaDate &bd, qint64 facturaID)
{
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT FacturaID, Serie, Numar, Data, PunctID FROM FacturiIesiri WHERE FacturaID = ?"), {facturaID});
    if (rs.Eof()) return std::nullopt;
    Factura f;
    f.FacturaID = rs.Long(QStringLiteral("FacturaID"));
    f.Serie = rs.Text(QStringLiteral("Serie"));
    f.Numar = rs.Text(QStringLiteral("Numar"));
    f.Data = rs.Date(QStringLiteral("Data"));
    f.PunctID = qint32(rs.Long(QStringLiteral("PunctID")));
    return f;
}

QString TextCote(const std::vector<qint32> &cote)
{
    // Works on a sorted copy because std::unique removes only neighbouring duplicates: 19, 9, 19
    // becomes 9, 19, 19 and then "9/19". Without the sort the 19 would show twice.
    std::vector<qint32> c = cote;
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
    QStringList t;
    for (qint32 v : c) t << QString::number(v);
    return t.join(u'/');
}

Totaluri TotaluriTiparite(const std::vector<Rand> &randuri)
{
    // Values and VAT are rounded row by row, the commission only after adding. Two rows of value
    // 1.004 give N = 2.00, matching the two printed 1.00; two commissions of 1.004 add up to 2.008
    // and give DN = 2.01. Moving a Rounded call changes the printed totals.
    Totaluri t;
    Currency dn, dv;
    for (const Rand &r : randuri) {
        t.N += r.Sume.Valoare.Rounded(2);
        t.V += r.Sume.TVA.Rounded(2);
        dn += r.Sume.ComValoare;
        dv += r.Sume.ComTVA;
    }
    t.DN = dn.Rounded(2);
    t.DV = dv.Rounded(2);
    t.G = t.N + t.V;
    t.DG = t.DN + t.DV;
    return t;
}

std::vector<Rand> RanduriAvize(BazaDate &bd, const Factura &f, const SpuneDocument &spune)
{
    std::vector<Rand> r;
    Recordset acte = bd.OpenRecordset(
        QStringLiteral("SELECT ActID, Serie, Numar, Data, DesfasuratorID FROM ActeIesiri WHERE FacturaID = ? "
                       "ORDER BY Data, ActID"),
        {f.FacturaID});
    for (; !acte.Eof(); acte.MoveNext()) {
        Rand rand;
        rand.Sume =
            SumeFactura::SumeAviz(bd, acte.Long(QStringLiteral("ActID")), acte.Field(QStringLiteral("DesfasuratorID")));
        // The message carries no line detail, so it is repeated as many times as there are such
        // lines.
        for (int i = 0; i < rand.Sume.LiniiAltDesfasurator; ++i) spune(SumeFactura::MesajAltDesfasurator, Mesaj::OK, {});
        // A line without a price (its issue lost every receipt line) counts 0: said, never
        // printed so in silence.
        if (!rand.Sume.FaraPret.isEmpty()) spune(rand.Sume.FaraPret, Mesaj::OK, {});
        rand.Produs = QStringLiteral("Avizul ") + acte.Text(QStringLiteral("Serie")) + u' ' + acte.Text(QStringLiteral("Numar")) +
                      QStringLiteral(" / ") + DataCuPuncte(acte.Date(QStringLiteral("Data"))) + QStringLiteral(" (") +
                      Suma(rand.Sume.Total) + QStringLiteral(" lei)");
        r.push_back(std::move(rand));
    }
    return r;
}

// Works in a fixed order: template checks, invoice, header values, rows, totals, filling. `sablon`
// is assigned only at the very end, which keeps the template intact on every early return. The
// header values sit in `h`, keyed by placeholder, and are later copied into `toate`, which serves
// the page outside the rows as well as each row.
bool CompleteazaFactura(BazaDate &bd, QString &sablon, qint64 facturaID, const QString &caleSablon, const SpuneDocument &spune,
                        Totaluri *totaluri, const Randuri &randuri, Forma forma)
{
    const bool retur = forma == Forma::Retur;
    // A return invoice's amounts with their sign turned (a negative sum prints positive,
    // never "--"; a zero reads 0.00); the commission as a client invoice's discount
    // shows it with a minus sign in front, a return invoice's as it is.
    const auto semnat = [retur](Currency c) {
        if (c.Rounded(2).IsZero()) return Suma(Currency());  // zero reads 0.00, never "-0.00"
        return retur ? Suma(-c) : Suma(c);
    };
    const auto comision = [retur](Currency c) { return retur ? Suma(c) : FormatScadere(c); };
    const QString titlu = QStringLiteral("Facturare");
    if (!SablonText::AreJeton(sablon)) {
        spune(SablonText::MesajFaraJeton(caleSablon), Mesaj::OK, titlu);
        return false;
    }
    {
        // This first extraction only tests that the markers are there, before any database work;
        // its text is dropped and the block is taken again when the rows are built.
        QString bloc;
        if (!ActHtml::BlocRand(sablon, bloc)) {
            spune(ActHtml::MesajFaraMarcaje(caleSablon), Mesaj::OK, titlu);
            return false;
        }
    }
    const std::optional<Factura> fact = CitesteFactura(bd, facturaID);
    if (!fact) return false;
    const Factura &f = *fact;
    const QDate d = f.Data;

    QHash<QString, QString> h;
    ActHtml::CampuriFirma(bd, h);
    h.insert(QStringLiteral("#Serie#"), f.Serie.toHtmlEscaped());
    h.insert(QStringLiteral("#Numar#"), ActHtml::TextNumarAct(f.Numar));
    h.insert(QStringLiteral("#Data#"), DataCuPuncte(d));
    // An empty value makes the placeholder print as nothing.
    h.insert(QStringLiteral("#NrAviz#"), QString());
    h.insert(QStringLiteral("#Discount#"), QString());

    // The client: its name, bank and account always from its row; its fiscal identity
    // from the version valid on the invoice date, from its row when it has no versions.
    Recordset punct = bd.OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = ?"), {f.PunctID});
    // `pl` points at `punct`, so that recordset must stay alive and on its row as long as `pl` is
    // used. Null means the client has no row, which Camp turns into empty texts.
    const Recordset *pl = punct.Eof() ? nullptr : &punct;
    h.insert(QStringLiteral("#DenumireC#"), Camp(pl, "DenPunct"));
    // Having versions and having one valid on the date are separate questions. Without versions
    // the client's own row is used; with versions, only one valid on the invoice date will do, and
    // the row is not a fallback, so the user is told instead.
    const bool areVersiuni = !VersiuniPunct(bd, f.PunctID).empty();
    if (!areVersiuni) {
        h.insert(QStringLiteral("#NrRegC#"), Camp(pl, "J"));
        h.insert(QStringLiteral("#CodFiscalC#"), Camp(pl, "CodFiscal"));
        h.insert(QStringLiteral("#AdresaC#"), Camp(pl, "Adresa"));
        h.insert(QStringLiteral("#LocalitateC#"), Camp(pl, "Localitate"));
        h.insert(QStringLiteral("#JudetC#"), Camp(pl, "Judet"));
    } else if (const auto v = VersiuneValabila(bd, f.PunctID, d)) {
        // The version's fields are plain strings, so they are escaped here; the fields read
        // through Camp go through ActHtml::Html.
        h.insert(QStringLiteral("#NrRegC#"), v->J.toHtmlEscaped());
        h.insert(QStringLiteral("#CodFiscalC#"), v->CodFiscal.toHtmlEscaped());
        h.insert(QStringLiteral("#AdresaC#"), v->Adresa.toHtmlEscaped());
        h.insert(QStringLiteral("#LocalitateC#"), v->Localitate.toHtmlEscaped());
        h.insert(QStringLiteral("#JudetC#"), v->Judet.toHtmlEscaped());
    } else {
        // The client may have no row at all, hence the test of `pl` before its name is read. The
        // page is still made after this message.
        spune(MesajFaraDateActive1 + (pl ? pl->Text(QStringLiteral("DenPunct")) : QString()) + MesajFaraDateActive2,
              Mesaj::Information, QString());
    }
    h.insert(QStringLiteral("#ContC#"), Camp(pl, "IBAN"));
    h.insert(QStringLiteral("#BancaC#"), Camp(pl, "Banca"));

    Recordset intocmitor = bd.OpenRecordset(QStringLiteral("SELECT * FROM Intocmitori WHERE IntocmitorID = 1"));
    const Recordset *in = intocmitor.Eof() ? nullptr : &intocmitor;
    h.insert(QStringLiteral("#NumeI#"), Camp(in, "Nume"));
    h.insert(QStringLiteral("#SerieI#"), Camp(in, "Serie"));
    h.insert(QStringLiteral("#NrI#"), Camp(in, "NrBI"));
    h.insert(QStringLiteral("#CNPI#"), Camp(in, "CNP"));

    // The driver: the first active on the invoice date, whatever its route.
    const std::vector<qint64> activi = SoferiActivi(bd, d);
    if (activi.empty()) {
        spune(MesajFaraSofer, Mesaj::OK, {});
    } else {
        // front() is allowed here because this branch runs only when the list has at least one
        // driver.
        Recordset sofer = bd.OpenRecordset(QStringLiteral("SELECT * FROM Soferi WHERE SoferID = ?"), {activi.front()});
        const Recordset *s = sofer.Eof() ? nullptr : &sofer;
        h.insert(QStringLiteral("#NumeD#"), Camp(s, "NumeSofer"));
        h.insert(QStringLiteral("#SerieD#"), Camp(s, "Serie"));
        h.insert(QStringLiteral("#NrD#"), Camp(s, "NrBI"));
        h.insert(QStringLiteral("#EliberatD#"), Camp(s, "Eliberat"));
        h.insert(QStringLiteral("#TransportD#"), QStringLiteral("AUTO"));
        h.insert(QStringLiteral("#Nr_Masina#"), Camp(s, "NrMasina"));
        h.insert(QStringLiteral("#Data_expediere#"), QString());
        h.insert(QStringLiteral("#Ora_expediere#"), QString());
    }

    // The rows' sums first: "#CotaTVA#" shows their rates.
    const std::vector<Rand> rows = randuri ? randuri(bd, f, spune) : std::vector<Rand>{};
    const Totaluri t = TotaluriTiparite(rows);
    // Rates are gathered with their repeats, row after row; TextCote sorts them and drops the
    // duplicates.
    std::vector<qint32> cote;
    for (const Rand &r : rows) cote.insert(cote.end(), r.Sume.Cote.begin(), r.Sume.Cote.end());
    h.insert(QStringLiteral("#CotaTVA#"), TextCote(cote));

    // Header, totals and footer go everywhere, each row's values into its own copy of
    // the row block; every part is filled in one pass (SablonText::Campuri), so no value
    // put in is read again as a placeholder.
    h.insert(QStringLiteral("#TotalT#"), semnat(t.G));
    h.insert(QStringLiteral("#TotalV#"), semnat(t.N));
    h.insert(QStringLiteral("#TotalTVA#"), semnat(t.V));
    h.insert(QStringLiteral("#DiscountT#"), comision(t.DG));
    h.insert(QStringLiteral("#DiscountV#"), comision(t.DN));
    h.insert(QStringLiteral("#DiscountTVA#"), comision(t.DV));
    // The discount is taken off each part separately. With N = 100.00, V = 19.00, DN = 10.00 and
    // DV = 1.90 the page shows 90.00, 17.10 and 119.00 - 11.90 = 107.10, which is also 90.00 +
    // 17.10.
    h.insert(QStringLiteral("#Total_Valoare#"), semnat(t.N - t.DN));
    h.insert(QStringLiteral("#T_TVA#"), semnat(t.V - t.DV));
    h.insert(QStringLiteral("#Total_General#"), semnat(t.G - t.DG));
    h.insert(QStringLiteral("#Observatii#"), QString());
    h.insert(SablonText::JetonSubsol, SablonText::LinieSubsol);
    SablonText::Campuri toate;
    for (auto it = h.constBegin(); it != h.constEnd(); ++it) toate.Liber(it.key(), it.value());

    QString bloc;
    ActHtml::BlocRand(sablon, bloc);
    QString joined;
    const int nrRanduri = ActHtml::RanduriPePagina();
    int i = 0;
    for (const Rand &r : rows) {
        ++i;
        SablonText::Campuri v;
        v.Liber(QStringLiteral("#Cr#"), QString::number(i));
        v.Liber(QStringLiteral("#Produs#"), r.Produs.toHtmlEscaped());
        v.Liber(QStringLiteral("#UM#"), Spatiu);
        v.Liber(QStringLiteral("#buc#"), Spatiu);
        v.Liber(QStringLiteral("#Com#"), Spatiu);
        v.Liber(QStringLiteral("#Cant#"), retur ? QStringLiteral("-1") : QStringLiteral("1"));
        // The price keeps its own sign while the value goes through `semnat`. On a return invoice
        // a row of value -50.00 thus has quantity -1, price -50.00 and value 50.00, so quantity
        // times price still gives the value.
        v.Liber(QStringLiteral("#Pret#"), Suma(r.Sume.Valoare));
        v.Liber(QStringLiteral("#Valoare#"), semnat(r.Sume.Valoare));
        v.Liber(QStringLiteral("#Val_TVA#"), semnat(r.Sume.TVA));
        // The general values are added to the row's own, so a header placeholder inside the row
        // block is filled in the same pass.
        v.Adauga(toate);
        joined += v.Umple(bloc);
    }
    // Here `i` is the number of real rows. With 3 rows and a page of 10, the loop adds 7 blank
    // copies; with 10 rows or more it adds none. A blank row has no number, so one filled copy
    // serves for all of them.
    if (i < nrRanduri) {
        SablonText::Campuri g;
        for (const char *camp : {"#Cr#", "#Produs#", "#UM#", "#buc#", "#Com#", "#Cant#", "#Pret#", "#Valoare#", "#Val_TVA#"})
            g.Liber(QString::fromLatin1(camp), Spatiu);
        g.Adauga(toate);
        const QString gol = g.Umple(bloc);
        for (; i < nrRanduri; ++i) joined += gol;
    }

    // The text kept before the rows ends just ahead of the start marker, and the text after them
    // begins with the end marker itself. `joined` goes between the two without another filling,
    // since its values are already in place.
    const qsizetype a = sablon.indexOf(SablonText::InitRanduri);
    const qsizetype b = sablon.indexOf(SablonText::FinRanduri);
    sablon = toate.Umple(sablon.left(a)) + joined + toate.Umple(sablon.mid(b));
    // Written only on success; after a false return the caller's totals are as they were.
    if (totaluri) *totaluri = t;
    return true;
}

} // namespace FacturaSalvata
