/*
 * Fills an HTML template with one page of an invoice or other delivery document of a point on a
 * day. CoteTVA lists the day's rates, LiniiAct reads the lines (for an invoice, those of one rate)
 * and NrPagini gives the page count; CompleteazaAct then fills a copy of the template from a given
 * line on. It checks the template and the prices first, gathers the header values, has
 * CompleteazaRanduri repeat the row block, and joins the parts at the end. The template text is
 * overwritten with the finished page, so each page needs a fresh copy; after a refusal it is
 * unchanged.
 */
#include "documents/ActHtml.h"

#include "documents/PretLivrare.h"
#include "documents/SablonText.h"
#include "foundation/CifreLinie.h"
#include "foundation/CuArhiva.h"
#include "foundation/Rutine.h"
#include "foundation/Globale.h"
#include "partners/IstoricFiscal.h"
#include "partners/SoferiActivi.h"
#include "platform/Dialoguri.h"
#include "platform/Numere.h"
#include "foundation/CotaTVA.h"
#include "receiving/TextNumar.h"

#include <QHash>
#include <algorithm>

namespace ActHtml {

namespace {

const QString Spatiu = QStringLiteral("&nbsp;");
// Shared by RandGol and the blank rows of ValoriRanduri. A new row placeholder has to be added
// here as well as to the filled rows, or blank rows will have no value for it.
const QStringList CampuriRand{QStringLiteral("#Cr#"),  QStringLiteral("#Produs#"), QStringLiteral("#UM#"),
                              QStringLiteral("#buc#"), QStringLiteral("#Com#"),    QStringLiteral("#Cant#"),
                              QStringLiteral("#Pret#"), QStringLiteral("#Valoare#"), QStringLiteral("#Val_TVA#")};

// Money on paper: at least two decimals ("280100.80"; a price of more keeps them).
QString TextSuma(Currency c) { return FormatSuma(c.ToDouble()); }

// A null `rs` stands for a record that was not found and gives empty text, so a missing firm,
// point or driver leaves blanks on the page. The result is already escaped and must not go through
// Html again.
QString Camp(const Recordset *rs, const char *nume)
{
    if (!rs) return {};
    return Html(rs->Field(QString::fromLatin1(nume)));
}

} // namespace

// Escapes the characters HTML gives a meaning to, so a name such as "A & B" or one with angle
// brackets shows as typed and cannot alter the page's markup. Null gives empty text.
QString Html(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    return v.toString().toHtmlEscaped();
}

// Looks up the text from one '#' to the next, both included. On a match the value is written and
// the scan goes on after the closing '#', so a value is never searched for placeholders. With #Cr#
// = 5, "a#x#Cr#" gives "a#x5": "#x#" is unknown, then its second '#' opens "#Cr#".
QString Inlocuieste(const QString &text, const QHash<QString, QString> &valori)
{
    QString r;
    r.reserve(text.size() + text.size() / 4);
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype a = text.indexOf(u'#', i);
        if (a < 0) break;
        r.append(QStringView(text).mid(i, a - i));
        const qsizetype b = text.indexOf(u'#', a + 1);
        if (b < 0) {
            // A last '#' with no partner: the text before it is already copied, so `i` moves up to
            // it and the append after the loop adds just the rest. Left where it was, that text
            // would appear twice.
            i = a;
            break;
        }
        const auto it = valori.constFind(text.mid(a, b - a + 1));
        if (it != valori.constEnd()) {
            r.append(*it);
            i = b + 1;
        } else {
            // Copies only the opening '#' and steps one character on, because the closing one may
            // open a real placeholder.
            r.append(u'#');
            i = a + 1;
        }
    }
    r.append(QStringView(text).mid(i));
    return r;
}

// Placeholders outside the row list stay in the text, since Inlocuieste leaves unknown ones as
// they are.
QString RandGol(const QString &bloc)
{
    QHash<QString, QString> gol;
    for (const QString &k : CampuriRand) gol.insert(k, Spatiu);
    return Inlocuieste(bloc, gol);
}

// Without a DateFirma row each key is still inserted, with empty text.
void CampuriFirma(BazaDate &bd, QHash<QString, QString> &h)
{
    Recordset firma = bd.OpenRecordset(QStringLiteral("SELECT * FROM DateFirma"));
    const Recordset *f = firma.Eof() ? nullptr : &firma;
    h.insert(QStringLiteral("#DenumireF#"), Camp(f, "Denumire"));
    h.insert(QStringLiteral("#NrRegF#"), Camp(f, "J"));
    h.insert(QStringLiteral("#CodFiscalF#"), Camp(f, "CodFiscal"));
    h.insert(QStringLiteral("#CapitalSocialVarsatF#"), QString());
    h.insert(QStringLiteral("#CapitalSocialSubscrisF#"), Camp(f, "Capital"));
    h.insert(QStringLiteral("#JudetF#"), Camp(f, "Judet"));
    h.insert(QStringLiteral("#LocalitateF#"), Camp(f, "Oras"));
    QString adresa = Camp(f, "Str");
    // The number is added only when it is not blank, so that an address without one does not end
    // in ", nr. ".
    if (f && !f->Text(QStringLiteral("nr")).trimmed().isEmpty()) adresa += QStringLiteral(", nr. ") + Camp(f, "nr");
    h.insert(QStringLiteral("#AdresaF#"), adresa);
    h.insert(QStringLiteral("#ContF#"), Camp(f, "CodIBAN"));
    h.insert(QStringLiteral("#BancaF#"), Camp(f, "Banca"));
}

namespace {
// The VAT rate the invoice pages are chosen by: the line's rate as it is priced (the
// receipt line's, an empty rate 0; documents/PretLivrare.h), the rate the saved invoice
// and the text notes count it at. The rate list and the lines of a rate's page use this
// one expression, so that every line is on one page. A line without a price (refused
// with every page of its document) stays on the page of its publication's rate.
const QString kCotaPagina = SqlTVALivrare(QStringLiteral("PunctPublicatie"), SqlCotaTVA(QStringLiteral("Publicatii.CotaTVA")));

// The point's delivery lines of the day (?1 the day, ?2 the point), the archived ones
// read as working ones (foundation/CuArhiva.h): a reprint after the archiving shows
// what it showed before it.
QString LiniiZileiActHtml()
{
    // Lines of quantity 0 are left out here, for the rate list and the lines alike, so a rate with
    // nothing delivered gets no page. The column list must hold each PunctPublicatie column the
    // queries below name. The numbered parameters let LiniiAct add the rate as ?3.
    return CuArhiva::Randuri(QStringLiteral("PunctPublicatie"),
                             QStringLiteral("ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate, Comision, Pret, TVA"),
                             QStringLiteral("Data = ?1 AND PunctID = ?2 AND Cantitate <> 0"));
}
} // namespace

std::vector<Linie> LiniiAct(BazaDate &bd, qint32 punctID, const QDate &data, quint8 tipAct, qint32 cota)
{
    // The derived rows take the alias PunctPublicatie because kCotaPagina and the column list
    // refer to them by that name. `cota` counts only for an invoice; other documents take the
    // lines of all rates together.
    QString sql = QStringLiteral(
        "SELECT Publicatii.PublicatieID, Publicatii.DenPublicatie, Publicatii.TipID, ") + kCotaPagina + QStringLiteral(" AS CotaTVA, "
        "PunctPublicatie.Nr, PunctPublicatie.Nr2, PunctPublicatie.PunctID, PunctPublicatie.Cantitate, "
        "PunctPublicatie.Comision, PunctPublicatie.Pret, PunctPublicatie.TVA FROM Publicatii INNER JOIN ") +
        LiniiZileiActHtml() + QStringLiteral(" AS PunctPublicatie ON Publicatii.PublicatieID = PunctPublicatie.PublicatieID");
    QVariantList p{data, punctID};
    if (tipAct == Factura) {
        sql += QStringLiteral(" WHERE ") + kCotaPagina + QStringLiteral(" = ?3");
        p << cota;
    }
    // Pages are cut by position in this list, so the order must be the same at each read. The ID
    // settles it between lines of the same publication name.
    sql += QStringLiteral(" ORDER BY Publicatii.DenPublicatie, PunctPublicatie.ID");
    std::vector<Linie> r;
    for (Recordset rs = bd.OpenRecordset(sql, p); !rs.Eof(); rs.MoveNext()) {
        Linie l;
        l.PublicatieID = qint32(rs.Long(QStringLiteral("PublicatieID")));
        l.DenPublicatie = rs.Text(QStringLiteral("DenPublicatie"));
        l.TipID = qint32(rs.Long(QStringLiteral("TipID")));
        l.CotaTVA = CitesteCotaTVA(rs.Field(QStringLiteral("CotaTVA")));
        l.Nr = qint32(rs.Long(QStringLiteral("Nr")));
        l.Nr2 = rs.Text(QStringLiteral("Nr2"));
        l.PunctID = qint32(rs.Long(QStringLiteral("PunctID")));
        l.Cantitate = qint32(rs.Long(QStringLiteral("Cantitate")));
        l.Comision = rs.Double(QStringLiteral("Comision"));
        // Price and rate are kept as the raw fields, so that PretLinieLivrare can still tell an
        // empty one from 0.
        l.PretLinie = rs.Field(QStringLiteral("Pret"));
        l.TVALinie = rs.Field(QStringLiteral("TVA"));
        r.push_back(std::move(l));
    }
    return r;
}

// Rates come in ascending order, each meant to be passed to LiniiAct as `cota`. A day without
// lines gives an empty list.
std::vector<qint32> CoteTVA(BazaDate &bd, qint32 punctID, const QDate &data)
{
    std::vector<qint32> r;
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT DISTINCT ") + kCotaPagina + QStringLiteral(" AS CotaTVA FROM Publicatii INNER JOIN ") + LiniiZileiActHtml() +
            QStringLiteral(" AS PunctPublicatie ON Publicatii.PublicatieID = PunctPublicatie.PublicatieID ORDER BY 1"),
        {data, punctID});
    for (; !rs.Eof(); rs.MoveNext()) r.push_back(CitesteCotaTVA(rs.Field(QStringLiteral("CotaTVA"))));
    return r;
}

// Rounds up: 70 lines at 33 a page are 2 full pages and a rest of 4, so 3 pages, while 66 lines
// are exactly 2. No lines, or a row count of zero or less, gives 0; the result stops at 255.
int NrPagini(int nLinii, int nrRanduri)
{
    if (nLinii <= 0 || nrRanduri <= 0) return 0;
    return std::min(255, nLinii / nrRanduri + (nLinii % nrRanduri ? 1 : 0));
}

// A setting of zero or less falls back on 33, so the row count is always positive.
int RanduriPePagina() { return Globale::NrRandAviz > 0 ? Globale::NrRandAviz : 33; }

QString TextData(const QDate &d)
{
    return FormatDouaCifre(qint16(d.day())) + u'-' + FormatDouaCifre(qint16(d.month())) + u'-' +
           QString::number(d.year()).rightJustified(4, u'0');
}

QString TextNumarAct(const QString &numar)
{
    // The value is limited before the cast, because converting a double outside the range of
    // qint32 is undefined in C++. 3000000000 becomes 2147483647; the lower limit is its exact
    // opposite, so the sign can be changed without overflow.
    const double v = RotunjestePar(ValoareNumerica(numar.trimmed()));
    const qint32 n = v > 2147483647.0 ? 2147483647 : v < -2147483647.0 ? -2147483647 : qint32(v);
    return CompleteazaZerouri(n, 6);
}

// Tests the value, not the text: a number that reads as 0 becomes "1", and any other is returned
// just as passed, spaces included.
QString NumarSauUnu(const QString &numar)
{
    return ValoareNumerica(numar.trimmed()) == 0 ? QStringLiteral("1") : numar;
}

QString MesajFaraMarcaje(const QString &caleSablon)
{
    return QStringLiteral("Fisierul ") + caleSablon + QStringLiteral(" nu contine randul repetitiv intre ") +
           SablonText::InitRanduri + QStringLiteral(" si ") + SablonText::FinRanduri +
           QStringLiteral(".\r\nCorectati si incercati din nou!");
}

// The block starts with the opening mark and stops before the closing one, so each copy of it
// repeats the opening mark. The first occurrence of each mark counts. When one is missing, or the
// closing one comes before the end of the opening one, the result is false and `bloc` is left
// alone.
bool BlocRand(const QString &text, QString &bloc)
{
    const qsizetype a = text.indexOf(SablonText::InitRanduri);
    const qsizetype b = text.indexOf(SablonText::FinRanduri);
    if (a < 0 || b < 0 || b < a + SablonText::InitRanduri.size()) return false;
    bloc = text.mid(a, b - a);
    return true;
}

namespace {

// The values of the page's `nrRanduri` rows (a blank row's nine placeholders "&nbsp;")
// and the page totals. False (after its message) when the rows cannot be filled.
bool ValoriRanduri(BazaDate &bd, std::vector<QHash<QString, QString>> &randuri, const std::vector<Linie> &linii,
                   size_t inceput, int nrRanduri, const Context &c, Totaluri &t)
{
    // The totals start from zero on each call, so they are those of one page and not of the whole
    // document.
    t = {};
    randuri.clear();
    QHash<QString, QString> gol;
    for (const QString &k : CampuriRand) gol.insert(k, Spatiu);

    QHash<QString, QString> scurte;  // kind short names, read once
    for (Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TipID, DenScurta FROM TipPublicatii")); !rs.Eof(); rs.MoveNext())
        scurte.insert(QString::number(rs.Long(QStringLiteral("TipID"))), rs.Text(QStringLiteral("DenScurta")));

    size_t poz = inceput;
    // Always makes `nrRanduri` rows, so that a short page is as tall as a full one. With 70 lines,
    // 33 rows and `inceput` 66, rows 1 to 4 are filled and 29 are blank. #Cr# is the row on the
    // page and starts again at 1.
    for (int i = 1; i <= nrRanduri; ++i) {
        if (poz >= linii.size()) {
            randuri.push_back(gol);
            continue;
        }
        const Linie &l = linii[poz++];
        QHash<QString, QString> v;
        v.insert(QStringLiteral("#Cr#"), QString::number(i));
        const QString tip = scurte.value(QString::number(l.TipID));
        // CompleteazaAct has already run RefuzPret with the same arguments, so on that path a
        // price is found here; the zero price and the line's own rate are the fallback for a
        // direct call of CompleteazaRanduri.
        const auto pret = PretLinieLivrare(bd, l.PublicatieID, l.Nr, l.Nr2, c.Data, l.PretLinie, l.TVALinie);
        const Currency p = pret ? pret->Pret : Currency{};
        const qint32 cota = pret ? pret->TVA : l.CotaTVA;
        const QString um = Html(TextNumar(l.Nr, l.Nr2, true));  // no issue numbers: blank, never "0"
        const qint64 q = l.Cantitate;
        if (c.TipAct == Factura) {
            // The SablonCote row only has to exist: its value is not used, as the commission
            // printed and counted is the line's own.
            Recordset com = bd.OpenRecordset(
                QStringLiteral("SELECT Comision FROM SablonCote WHERE PublicatieID = ? AND PunctID = ? AND FurnizorID = 0"),
                {l.PublicatieID, l.PunctID});
            if (com.Eof()) {
                // Rows and totals may be half filled at this point. The caller holds them in local
                // variables and drops them.
                c.Spune(MesajFaraComision1 + l.DenPublicatie + MesajFaraComision2, Mesaj::OK, {});
                return false;
            }
            // Priced as the line's delivery note prices it: its own commission, every
            // figure of CifreLinie; the unit price without VAT is only shown.
            const CifreLinie::Cifre cf = CifreLinie::Linie(q, p, cota, l.Comision);
            v.insert(QStringLiteral("#Produs#"),
                     Html(tip + u' ' + l.DenPublicatie + QStringLiteral(" (") + CifreLinie::TextPret(p) + u')'));
            v.insert(QStringLiteral("#UM#"), um);
            v.insert(QStringLiteral("#Com#"), TextNumarSimplu(l.Comision) + QStringLiteral(" %"));
            // The quantity divided by is not 0 for lines read by LiniiAct, which leaves such lines
            // out.
            v.insert(QStringLiteral("#Pret#"), CifreLinie::PeBucata(cf.Baza, q).ToString(4));
            v.insert(QStringLiteral("#Valoare#"), TextSuma(cf.Baza));
            v.insert(QStringLiteral("#Val_TVA#"), TextSuma(cf.Tva));
            // Value and commission are summed apart and before any deduction; CampuriTotaluri does
            // the subtraction. Adding net figures here would take the commission off twice.
            t.Valoare += cf.Baza;
            t.TVA += cf.Tva;
            t.Discount += cf.ComisionBaza;
            t.DiscountTVA += cf.ComisionTva;
        } else {
            const CifreLinie::Cifre cf = CifreLinie::Linie(q, p, cota);
            v.insert(QStringLiteral("#Produs#"), Html(tip + u' ' + l.DenPublicatie));
            v.insert(QStringLiteral("#UM#"), um);
            v.insert(QStringLiteral("#Pret#"), CifreLinie::TextPret(p));
            v.insert(QStringLiteral("#Valoare#"), TextSuma(cf.Valoare));
            // Only the value is summed here; VAT and discounts stay 0, so #Total_Valoare# and
            // #Total_General# come out equal on such a page.
            t.Valoare += cf.Valoare;
        }
        // A line's unit; a blank row has none.
        v.insert(QStringLiteral("#buc#"), QStringLiteral("buc"));
        v.insert(QStringLiteral("#Cant#"), QString::number(l.Cantitate));
        randuri.push_back(std::move(v));
    }
    return true;
}

// `text` with the values of `valori` and then of `alte` (a placeholder in both keeps
// the first), in one pass.
QString UmpleHtml(const QString &text, const QHash<QString, QString> &valori, const QHash<QString, QString> &alte = {})
{
    SablonText::Campuri c;
    // `valori` has to go in before `alte`, since the first value given for a placeholder is the
    // one kept.
    for (auto it = valori.constBegin(); it != valori.constEnd(); ++it) c.Liber(it.key(), it.value());
    for (auto it = alte.constBegin(); it != alte.constEnd(); ++it) c.Liber(it.key(), it.value());
    return c.Umple(text);
}

// The totals' placeholders of a page.
void CampuriTotaluri(const Totaluri &t, QHash<QString, QString> &h)
{
    // With a value of 100, VAT 5, discount 20 and discount VAT 1, the page shows 80 as
    // #Total_Valoare#, 4 as #T_TVA# and 84 as #Total_General#.
    h.insert(QStringLiteral("#DiscountV#"), FormatScadere(t.Discount));
    h.insert(QStringLiteral("#DiscountTVA#"), FormatScadere(t.DiscountTVA));
    h.insert(QStringLiteral("#Total_Valoare#"), TextSuma(t.Valoare - t.Discount));
    h.insert(QStringLiteral("#T_TVA#"), TextSuma(t.TVA - t.DiscountTVA));
    h.insert(QStringLiteral("#Total_General#"), TextSuma(t.Valoare + t.TVA - t.Discount - t.DiscountTVA));
}

} // namespace

// Works on local copies and sets `randuri` and `totaluri` only at the end, so after false the
// caller's variables are as before. A missing row block gives false without a message; a refusal
// from ValoriRanduri has already shown its own.
bool CompleteazaRanduri(BazaDate &bd, const QString &sablon, QString &randuri, const std::vector<Linie> &linii,
                        size_t inceput, int nrRanduri, const Context &c, const QHash<QString, QString> &antet,
                        Totaluri &totaluri)
{
    QString bloc;
    if (!BlocRand(sablon, bloc)) return false;
    std::vector<QHash<QString, QString>> valoriRanduri;
    Totaluri t;
    if (!ValoriRanduri(bd, valoriRanduri, linii, inceput, nrRanduri, c, t)) return false;
    // The header and the page totals show inside the row block too; each copy is
    // filled in one pass with them and its row's values.
    QHash<QString, QString> h = antet;
    CampuriTotaluri(t, h);
    QString text;
    for (const auto &v : valoriRanduri) text += UmpleHtml(bloc, h, v);
    randuri = text;
    totaluri = t;
    return true;
}

// Gives the message for the first line without a price, or empty text when all have one. It must
// price a line with the same arguments as ValoriRanduri, or a line could pass here and be printed
// at 0.
QString RefuzPret(BazaDate &bd, const std::vector<Linie> &linii, const QDate &data)
{
    for (const Linie &l : linii)
        if (!PretLinieLivrare(bd, l.PublicatieID, l.Nr, l.Nr2, data, l.PretLinie, l.TVALinie))
            return MesajFaraPret(l.DenPublicatie, l.Nr, l.Nr2);
    return {};
}

// `linii` is the whole document and `inceput` the index of this page's first line, so page 3 of 33
// rows starts at 66. `totaluri` may be null and is set only on success.
bool CompleteazaAct(BazaDate &bd, QString &sablon, const std::vector<Linie> &linii, size_t inceput, int nrRanduri,
                    const Context &c, Totaluri *totaluri)
{
    const QString titlu = QStringLiteral("Facturare");
    if (!SablonText::AreJeton(sablon)) {
        c.Spune(SablonText::MesajFaraJeton(c.CaleSablon), Mesaj::OK, titlu);
        return false;
    }
    {
        // CompleteazaRanduri makes the same test but says nothing; made here, it tells the user
        // which template is wrong before any record is read.
        QString bloc;
        if (!BlocRand(sablon, bloc)) {
            c.Spune(MesajFaraMarcaje(c.CaleSablon), Mesaj::OK, titlu);
            return false;
        }
    }

    // The whole document, not only this page: a page of it is never printed alone.
    if (const QString faraPret = RefuzPret(bd, linii, c.Data); !faraPret.isEmpty()) {
        c.Spune(faraPret, Mesaj::OK, {});
        return false;
    }

    // Needed besides CampuriFirma, because on a document other than an invoice most of the
    // client's fields are filled from the firm's row.
    Recordset firma = bd.OpenRecordset(QStringLiteral("SELECT * FROM DateFirma"));
    const Recordset *f = firma.Eof() ? nullptr : &firma;
    Recordset punct = bd.OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = ?"), {c.PunctID});
    const Recordset *pl = punct.Eof() ? nullptr : &punct;

    // The driver of the point's route: one active on the date first, else the route's first.
    Recordset sofer;
    // `s` points into `sofer`, which is declared outside the block below so that it lives until
    // the driver's fields are read. A point without a route, or a route without drivers, leaves
    // `s` null and those fields blank.
    const Recordset *s = nullptr;
    if (pl && !pl->Field(QStringLiteral("TraseuID")).isNull()) {
        const qint64 traseu = pl->Long(QStringLiteral("TraseuID"));
        const std::vector<qint64> activi = SoferiActivi(bd, c.Data);
        sofer = bd.OpenRecordset(QStringLiteral("SELECT * FROM Soferi WHERE TraseuID = ? ORDER BY SoferID"), {traseu});
        if (!sofer.Eof()) {
            s = &sofer;
            // Camp reads the current record, so the cursor's position is what chooses the driver.
            // When no active one is found the cursor goes back to the first.
            if (!sofer.FindFirst([&](const Recordset &r) {
                    return std::find(activi.begin(), activi.end(), r.Long(QStringLiteral("SoferID"))) != activi.end();
                }))
                sofer.MoveFirst();
        }
    }

    QHash<QString, QString> h;
    CampuriFirma(bd, h);
    // The rate of the page's first line, which on an invoice is that of all its lines. Empty when
    // `inceput` is past the end.
    h.insert(QStringLiteral("#CotaTVA#"), inceput < linii.size() ? QString::number(linii[inceput].CotaTVA) : QString());
    h.insert(QStringLiteral("#Serie#"), c.Serie.toHtmlEscaped());
    h.insert(QStringLiteral("#Numar#"), TextNumarAct(c.Numar));
    const QString data = TextData(c.Data);
    h.insert(QStringLiteral("#Data#"), data);
    h.insert(QStringLiteral("#NrAviz#"), QString());
    h.insert(QStringLiteral("#Discount#"), QString());
    h.insert(QStringLiteral("#DenumireC#"), Camp(pl, "DenPunct"));
    const bool factura = c.TipAct == Factura;
    // An invoiced client's fiscal identity: the version valid on the date, else its row.
    const auto versiune = factura ? VersiuneValabila(bd, c.PunctID, c.Data) : std::nullopt;
    // When a version exists, its text is used even if empty, so one identity is never pieced
    // together from the version and the point's row.
    auto fiscal = [&](const char *camp, const QString &dinVersiune) {
        return versiune ? dinVersiune.toHtmlEscaped() : Camp(pl, camp);
    };
    // The argument is evaluated before `fiscal` runs, so `versiune` has to be tested here too
    // before it is read. On other documents these fields carry the firm's own data, while
    // #DenumireC# still names the point.
    h.insert(QStringLiteral("#NrRegC#"), factura ? fiscal("J", versiune ? versiune->J : QString()) : Camp(f, "J"));
    h.insert(QStringLiteral("#CodFiscalC#"),
             factura ? fiscal("CodFiscal", versiune ? versiune->CodFiscal : QString()) : Camp(f, "CodFiscal"));
    h.insert(QStringLiteral("#LocalitateC#"),
             factura ? fiscal("Localitate", versiune ? versiune->Localitate : QString()) : Camp(f, "Oras"));
    h.insert(QStringLiteral("#AdresaC#"), factura ? fiscal("Adresa", versiune ? versiune->Adresa : QString()) : Camp(f, "Str"));
    h.insert(QStringLiteral("#JudetC#"), factura ? fiscal("Judet", versiune ? versiune->Judet : QString()) : Camp(f, "Judet"));
    // Account and bank do not follow the version: an invoice takes them from the point's row in
    // either case.
    h.insert(QStringLiteral("#ContC#"), factura ? Camp(pl, "IBAN") : Camp(f, "CodIBAN"));
    h.insert(QStringLiteral("#BancaC#"), factura ? Camp(pl, "Banca") : Camp(f, "Banca"));
    // The same driver is written under both suffixes.
    for (const char *suf : {"I", "D"}) {
        h.insert(QStringLiteral("#Nume%1#").arg(QLatin1String(suf)), Camp(s, "NumeSofer"));
        h.insert(QStringLiteral("#Serie%1#").arg(QLatin1String(suf)), Camp(s, "Serie"));
        h.insert(QStringLiteral("#Nr%1#").arg(QLatin1String(suf)), Camp(s, "NrBI"));
    }
    h.insert(QStringLiteral("#CNPI#"), Camp(s, "CNP"));
    h.insert(QStringLiteral("#EliberatD#"), Camp(s, "Eliberat"));
    h.insert(QStringLiteral("#TransportD#"), QStringLiteral("AUTO"));
    h.insert(QStringLiteral("#Nr_Masina#"), Camp(s, "NrMasina"));
    h.insert(QStringLiteral("#Data_expediere#"), data);
    h.insert(QStringLiteral("#Ora_expediere#"), QString());

    h.insert(QStringLiteral("#Observatii#"), QString());
    h.insert(SablonText::JetonSubsol, SablonText::LinieSubsol);

    QString randuri;
    Totaluri t;
    // Runs while `h` has no totals yet: CompleteazaRanduri adds them to its own copy, so they are
    // put into this one afterwards.
    if (!CompleteazaRanduri(bd, sablon, randuri, linii, inceput, nrRanduri, c, h, t)) return false;

    // Header, totals and footer go everywhere, the rows' values into their own copy of
    // the row block; each part of the template is filled in one pass, so a value put in
    // (a client named "#Total_General#") is never read again as a placeholder.
    CampuriTotaluri(t, h);
    // The template has not changed since BlocRand accepted it, so both marks are found. The text
    // before the opening mark and from the closing mark on is kept around the rows; the opening
    // mark itself comes back with each row copy.
    const qsizetype a = sablon.indexOf(SablonText::InitRanduri);
    const qsizetype b = sablon.indexOf(SablonText::FinRanduri);
    sablon = UmpleHtml(sablon.left(a), h) + randuri + UmpleHtml(sablon.mid(b), h);
    if (totaluri) *totaluri = t;
    return true;
}

} // namespace ActHtml
