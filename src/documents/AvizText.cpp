/*
 * Turns one delivery note on a distribution sheet into text, by filling a template cut into parts.
 * CompleteazaAviz drives the work: it gathers the head's values into one Campuri, finds the note
 * and its open lines, then has the rows, the commission blocks and the totals filled in that
 * order, because the later two need what the rows collected. That Campuri is merged into each
 * part, so head fields work anywhere. Figures flow from CalculeazaLinie through Totaluri::Adauga
 * to Incheie, which must run before CompleteazaTotaluri reads Nota. A line without a price cuts
 * the rows short, and a number too wide for its field refuses the whole note.
 */
#include "documents/AvizText.h"

#include "documents/PretLivrare.h"
#include "documents/SablonText.h"
#include "foundation/CuArhiva.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"
#include "receiving/TextNumar.h"

#include <QRegularExpression>
#include <algorithm>

namespace AvizText {

namespace {

using SablonText::Campuri;
// Short names for the two alignments handed to the Campuri calls below: St left, Dr right.
constexpr quint8 St = Aliniere::Stanga;
constexpr quint8 Dr = Aliniere::Dreapta;

// The rates a text carries breakdown fields "#Marfa_R#" for (R digits, maybe widened
// by "x" letters).
std::vector<qint32> CoteScrise(const QString &text)
{
    std::vector<qint32> r;
    // The rate is captured without its padding, so "#Marfa_11xxx#" gives 11. A rate counts as
    // written through its "#Marfa_R#" field alone; finding one of the other four fields, such as
    // "#Comis_11#", does not count.
    static const QRegularExpression re(QStringLiteral("#Marfa_(\\d{1,3})x*#"));
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const qint32 cota = it.next().captured(1).toInt();
        // A rate repeated in the template is kept once, in the order of first appearance.
        if (std::find(r.begin(), r.end(), cota) == r.end()) r.push_back(cota);
    }
    return r;
}

// A breakdown line of its own for a rate no field of the template carries, as the
// template's lines print one: every amount left in a field of twelve.
QString LinieCota(qint32 cota, const CifreLinie::Cifre &c)
{
    // leftJustified pads but does not cut: an amount longer than twelve characters is printed
    // whole and pushes the rest of the line to the right.
    const auto camp = [](Currency v) { return Suma(v).leftJustified(12); };
    // Padding the label to seven characters lines up one-digit and two-digit rates: "TVA 9%" has
    // six characters and gets a space, "TVA 19%" has seven.
    return QStringLiteral("TVA %1%").arg(cota).leftJustified(7) + QStringLiteral(" marfa: ") + camp(c.Valoare) +
           QStringLiteral(" baza: ") + camp(c.Baza) + QStringLiteral(" comision: ") + camp(c.ComisionBaza) +
           QStringLiteral(" TVA: ") + camp(c.Tva) + QStringLiteral(" TVA comision: ") + Suma(c.ComisionTva) +
           QStringLiteral("\r\n");
}

// Opens a query that must give a row and leaves it on the first one. An empty result throws here,
// so callers read fields without testing Eof; further rows are not looked for.
Recordset RandUnic(BazaDate &bd, const QString &sql, const QVariantList &param)
{
    Recordset rs = bd.OpenRecordset(sql, param);
    if (rs.Eof()) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("CompleteazaAviz"));
    return rs;
}

} // namespace

// Prices one line. V repeats C.Valoare, so the value that the commission blocks use later is the
// same rounded figure that the row prints.
Valori CalculeazaLinie(Currency pret, qint32 tva, qint32 cantitate, double comision)
{
    Valori v;
    v.P = pret;
    v.T = tva;
    v.C = CifreLinie::Linie(cantitate, pret, tva, comision);
    v.V = v.C.Valoare;
    return v;
}

// Adds one priced line to the overall sums, to those of its VAT rate and to those of its kind. The
// kind total takes the base, not the value with VAT. The range test also guards the array, which
// has indexes 0 to 10. Nota does not change until Incheie.
void Totaluri::Adauga(const Valori &v, int tipID)
{
    Toate += v.C;
    PeCota[v.T] += v.C;
    if (tipID >= 1 && tipID <= 10) Tip[size_t(tipID)] += v.C.Baza;
}

// Looks up with find rather than operator[], which would add an empty entry for a rate the note
// does not have; CompleteazaTotaluri walks PeCota and would print a line for it.
CifreLinie::Cifre Totaluri::LaCota(qint32 cota) const
{
    const auto it = PeCota.find(cota);
    return it == PeCota.end() ? CifreLinie::Cifre{} : it->second;
}

// Rebuilds Nota from the running sums, so it may be called again after more lines are added. CotaA
// and CotaB must be set before the call. A line at any other rate, say 11, counts in totals 1, 2
// and 11 to 14 but not in 3 to 10, and is found through PeCota.
void Totaluri::Incheie()
{
    Nota = {};
    Nota[1] = Toate.Valoare;
    Nota[2] = Toate.Tva;
    const CifreLinie::Cifre a = LaCota(CotaA), b = LaCota(CotaB);
    Nota[3] = a.Baza;
    Nota[4] = a.ComisionBaza;
    Nota[7] = a.Tva;
    Nota[8] = a.ComisionTva;
    Nota[5] = b.Baza;
    Nota[6] = b.ComisionBaza;
    Nota[9] = b.Tva;
    Nota[10] = b.ComisionTva;
    Nota[11] = Toate.Comision;
    Nota[12] = Toate.ComisionTva;
    Nota[13] = Toate.DePlata;
    Nota[14] = Toate.DePlataTva;
}

QString Suma(Currency c) { return FormatSuma(c); }

QString TextSimplu(double v) { return QString::number(v, 'g', 15); }

QString TextSimplu(Currency c)
{
    QString t = c.ToString(4);
    // Zeros are dropped only after a decimal point; without this test a whole "20" would shrink to
    // "2".
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        // The loop stops at the point, so 20.0000 has become "20." and loses the point here, while
        // 12.5000 has already ended as "12.5".
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t;
}

void CampuriValoriRand(Campuri &c, const Valori &v)
{
    // The price does not go through Suma, since two decimals could contradict the value beside it:
    // 100 copies at 1.2345 make 123.45, but a printed 1.23 would suggest 123.00.
    c.Numar(QStringLiteral("#pret#"), CifreLinie::TextPret(v.P), Dr);
    c.Numar(QStringLiteral("#valoar#"), Suma(v.C.Valoare), Dr);
    // Filled with empty text, so the token itself does not appear in the printed row.
    c.Fix(QStringLiteral("#di#"), QString(), St);
    c.Numar(QStringLiteral("#Baza#"), Suma(v.C.Baza), St);
    c.Numar(QStringLiteral("#ValTVA#"), Suma(v.C.Tva), Dr);
    c.Numar(QStringLiteral("#ValPlata#"), Suma(v.C.Baza), St);
    c.Numar(QStringLiteral("#ValComis#"), Suma(v.C.DePlata), St);
    c.Numar(QStringLiteral("#ValComBaza#"), Suma(v.C.DePlataBaza), St);
}

// Builds the rows one by one and, beside the text, collects what the rest of the note needs:
// totals, quantity, and each line's percent and value. The row number, kind, price and amounts are
// worked out afresh for each line, with two lookups per line.
Randuri CompleteazaRanduriAviz(BazaDate &bd, const QString &blocRand, const std::vector<Linie> &linii, const Campuri &cap)
{
    Randuri r;
    int n = 1;
    for (const Linie &l : linii) {
        Campuri bloc;
        bloc.Numar(QStringLiteral("#n#"), QString::number(n), Dr);
        // The inner join needs both the publication and its kind; if either is missing, RandUnic
        // throws and the whole fill ends, unlike a missing price, which just stops the rows.
        Recordset tip = RandUnic(bd,
                                 QStringLiteral("SELECT T.TipID, T.DenScurta, P.DenPublicatie FROM TipPublicatii AS T "
                                                "INNER JOIN Publicatii AS P ON T.TipID = P.TipID WHERE P.PublicatieID = ?"),
                                 {l.PublicatieID});
        const int tipID = int(tip.Long(QStringLiteral("TipID")));
        bloc.Fix(QStringLiteral("#T#"), tip.Text(QStringLiteral("DenScurta")), St);
        // The name whole: what its field cannot hold goes on under it.
        bloc.Nume(QStringLiteral("#denumirepublicatiexxxxxxx#"), tip.Text(QStringLiteral("DenPublicatie")), St);
        // The same name is offered under a shorter and a longer field, so a template can use
        // either.
        bloc.Nume(QStringLiteral("#denumirepublicatiexxxxxxxxxxxxxxxxxxxx#"), tip.Text(QStringLiteral("DenPublicatie")), St);

        const auto pret = PretLinieLivrare(bd, l.PublicatieID, l.Nr, l.Nr2, l.Data, l.PretLinie, l.TVALinie);
        // The test comes before anything is added to the result, so the stopped line leaves no
        // trace. If the second of three lines has no price, the text, totals and quantity cover
        // the first line, and the third is not tried.
        if (!pret) {
            r.Oprit = true;
            break;
        }
        // The VAT rate comes with the price that was found, not straight from the line's own TVA
        // column.
        const Valori v = CalculeazaLinie(pret->Pret, pret->TVA, l.Cantitate, l.Comision);
        // The issue as stored ("45/B"); none ("0" alone) prints blank. One longer than
        // its field goes on under it, as a name does: the note is still made.
        bloc.Nume(QStringLiteral("#nr_ap#"), TextNumar(l.Nr, l.Nr2, true), St);
        bloc.Numar(QStringLiteral("#TV#"), QString::number(v.T), Dr);
        bloc.Numar(QStringLiteral("#co#"), TextSimplu(l.Comision), Dr);
        bloc.Numar(QStringLiteral("#Cot#"), TextSimplu(l.CotaRetur), Dr);
        bloc.Numar(QStringLiteral("#ca#"), QString::number(l.Cantitate), Dr);
        CampuriValoriRand(bloc, v);
        bloc.Adauga(cap);

        // These four results grow together, once per printed row. Keep them in step: the totals
        // and commission blocks must describe exactly the rows in the text.
        r.Total.Adauga(v, tipID);
        r.Cantitate += l.Cantitate;
        r.Listate.push_back({l.Comision, v.V});
        r.Text += bloc.Umple(blocRand);
        ++n;
    }
    // Runs after an early stop too, so the totals are those of the rows kept.
    r.Total.Incheie();
    return r;
}

QString CompleteazaComisioane(const QString &blocComis, std::vector<double> procente,
                              const std::vector<Randuri::Listata> &listate, const Campuri &cap)
{
    // std::unique drops only neighbouring equals, so the sort must come first: 25, 20, 25 becomes
    // 20, 25, 25 and then 20, 25.
    std::sort(procente.begin(), procente.end());
    procente.erase(std::unique(procente.begin(), procente.end()), procente.end());
    QString rezultat;
    for (double c : procente) {
        Campuri bloc;
        bloc.Numar(QStringLiteral("#VC#"), TextSimplu(c) + QStringLiteral(" %"), St);
        // Each line's commission as the line counts it, so that the blocks add up to the
        // note's commission.
        Currency comision;
        // Rounding per line matters: two lines of 1.03 at 20% give 0.21 each, so 0.42, while 20%
        // of their sum 2.06 would give 0.41. The exact comparison of doubles holds because both
        // sides are copies of the same stored percent, with no arithmetic between. A percent whose
        // lines all come after a stopped row still gets a block, with a zero amount.
        for (const auto &l : listate)
            if (l.Comision == c) comision += CifreLinie::ProcentLaBan(l.Valoare, c);
        bloc.Numar(QStringLiteral("#ValDefComis#"), Suma(comision), St);
        bloc.Adauga(cap);
        rezultat += bloc.Umple(blocComis);
    }
    return rezultat;
}

// Replaces both parts in place with their filled text. It reads t.Nota, so Incheie must have run
// on `t` first.
void CompleteazaTotaluri(QString &subsol, QString &coada, const Totaluri &t, qint64 cantitate, const Campuri &cap)
{
    const auto &n = t.Nota;
    Campuri s;
    s.Numar(QStringLiteral("#Cant1#"), QString::number(cantitate), Dr);
    s.Numar(QStringLiteral("#valtotala#"), Suma(n[1]), Dr);
    s.Numar(QStringLiteral("#TVAxxx#"), Suma(n[2]), Dr);
    // Base plus VAT at CotaA: a base of 100.00 with VAT of 5.00 prints 105.00. The "09" in the
    // name is just a label, as the rate is whatever CotaA holds.
    s.Numar(QStringLiteral("#Marfa09#"), Suma(n[3] + n[7]), St);
    s.Numar(QStringLiteral("#Marfa19#"), Suma(n[5] + n[9]), St);
    s.Numar(QStringLiteral("#MarfaB09#"), Suma(n[3]), St);
    s.Numar(QStringLiteral("#Comis09#"), Suma(n[4]), St);
    s.Numar(QStringLiteral("#MarfaB19#"), Suma(n[5]), St);
    s.Numar(QStringLiteral("#Comis19#"), Suma(n[6]), St);
    s.Numar(QStringLiteral("#ValTVA09#"), Suma(n[7]), St);
    s.Numar(QStringLiteral("#ComTVA09#"), Suma(n[8]), St);
    s.Numar(QStringLiteral("#ValTVA19#"), Suma(n[9]), St);
    s.Numar(QStringLiteral("#ComTVA19#"), Suma(n[10]), St);
    // Every other rate: its fields where the template writes them, else a line of its own.
    QString alte;
    // The template's rates must be read before the fill below, which replaces the very fields
    // searched for.
    const std::vector<qint32> scrise = CoteScrise(subsol);
    // The closing "#" is left out of the search, so a widened "#Marfa09xxx#" is found too.
    // "#MarfaB09#" does not match: a template with that field alone gets a separate line for CotaA
    // as well.
    const bool cuA = subsol.contains(QStringLiteral("#Marfa09")), cuB = subsol.contains(QStringLiteral("#Marfa19"));
    for (qint32 r : scrise) {
        // For a rate the template writes but the note lacks, LaCota gives zeros, so the fields are
        // still filled.
        const CifreLinie::Cifre c = t.LaCota(r);
        const QString sufix = u'_' + QString::number(r) + u'#';
        s.Numar(QStringLiteral("#Marfa") + sufix, Suma(c.Valoare), St);
        s.Numar(QStringLiteral("#MarfaB") + sufix, Suma(c.Baza), St);
        s.Numar(QStringLiteral("#Comis") + sufix, Suma(c.ComisionBaza), St);
        s.Numar(QStringLiteral("#ValTVA") + sufix, Suma(c.Tva), St);
        s.Numar(QStringLiteral("#ComTVA") + sufix, Suma(c.ComisionTva), St);
    }
    // The map runs in ascending rate order, and so do the added lines. With rates 5, 11 and 19 on
    // the note, default CotaA and CotaB, and a template holding "#Marfa09#" and "#Marfa19#", only
    // 11 gets a line here.
    for (const auto &[r, c] : t.PeCota) {
        if (std::find(scrise.begin(), scrise.end(), r) != scrise.end()) continue;
        if ((r == t.CotaA && cuA) || (r == t.CotaB && cuB)) continue;
        alte += LinieCota(r, c);
    }
    s.Numar(QStringLiteral("#Comision#"), Suma(n[11]), St);
    s.Numar(QStringLiteral("#TVAComis#"), Suma(n[12]), St);
    s.Numar(QStringLiteral("#valplata#"), Suma(n[13]), St);
    s.Numar(QStringLiteral("#TVAplata#"), Suma(n[14]), St);

    s.Adauga(cap);
    subsol = s.Umple(subsol);
    // The other rates' lines take the token's whole line (none: the line goes); the
    // fill works line by line, so the token and its line end are replaced after it.
    subsol.replace(JetonAlteCote + QStringLiteral("\r\n"), alte);
    // Handles a token with no line end right after it, such as one closing the part. The longer
    // form has to be replaced first; otherwise the token's own line end would stay behind as an
    // empty line.
    subsol.replace(JetonAlteCote, alte);

    // Fields exist here for kinds 1 to 6; Adauga also sums kinds 7 to 10, which this part does not
    // print. The amounts are bases, without VAT.
    const auto &k = t.Tip;
    Campuri c;
    c.Numar(QStringLiteral("#Cotidiene#"), Suma(k[1]), St);
    c.Numar(QStringLiteral("#Saptamana#"), Suma(k[2]), St);
    c.Numar(QStringLiteral("#Bilunarex#"), Suma(k[3]), St);
    c.Numar(QStringLiteral("#Lunarexxx#"), Suma(k[4]), St);
    c.Numar(QStringLiteral("#Aleatorxx#"), Suma(k[5]), St);
    c.Numar(QStringLiteral("#Cartexxxx#"), Suma(k[6]), St);
    // This field and the next one do not depend on the note: they are filled with zero.
    c.Numar(QStringLiteral("#Diferente#"), FormatSuma(0), St);
    c.Numar(QStringLiteral("#ValFinala#"), FormatSuma(0), St);
    c.Liber(SablonText::JetonSubsol, SablonText::LinieSubsol);
    c.Adauga(cap);
    coada = c.Umple(coada);
}

// The recordset must stand on a row. The text columns stay QVariant and become text where they are
// put into fields.
Punct PunctDin(const Recordset &rs)
{
    Punct p;
    p.PunctID = qint32(rs.Long(QStringLiteral("PunctID")));
    p.DenScurta = rs.Field(QStringLiteral("DenScurta"));
    p.DenPunct = rs.Field(QStringLiteral("DenPunct"));
    p.Adresa = rs.Field(QStringLiteral("Adresa"));
    p.CodFiscal = rs.Field(QStringLiteral("CodFiscal"));
    p.J = rs.Field(QStringLiteral("J"));
    p.IBAN = rs.Field(QStringLiteral("IBAN"));
    p.Banca = rs.Field(QStringLiteral("Banca"));
    return p;
}

// The caller names the fiscal code field, as it can differ between templates; CompleteazaAviz
// passes "#CodFiscalx#". Inside the lambda, `c` is a column name and hides the Campuri parameter.
void CampuriFirma(Campuri &c, const Recordset &f, const QString &campCodFiscal)
{
    auto t = [&f](const char *c) { return f.Text(QString::fromLatin1(c)); };
    c.Nume(QStringLiteral("#DenumireFirmaxxxxxxxxxxxxxxxxxx#"), t("Denumire"), St);
    c.Fix(QStringLiteral("#Nr.Reg.Comert#"), t("J"), St);
    c.Fix(campCodFiscal, t("CodFiscal"), St);
    c.Fix(QStringLiteral("#CapitalSocial#"), t("Capital"), St);
    c.Fix(QStringLiteral("#Contxxxxxxxxxxxxxxxxxxxxxxxxxx#"),
            GrupeazaText(f.Field(QStringLiteral("CodIBAN")), QStringLiteral("."), 4), St);
    c.Fix(QStringLiteral("#Bancaxxxxxxxxxxxxxxxxxxxx#"), t("Banca"), St);
}

void CampuriFiscalePunct(Campuri &c, const Punct &punct)
{
    c.Fix(QStringLiteral("#CodFiscalC#"), VarText(punct.CodFiscal), St);
    c.Fix(QStringLiteral("#Nr.Reg.ComerC#"), VarText(punct.J), St);
    c.Fix(QStringLiteral("#ContCumparatorxxxxxxxxxxxxxxxx#"), GrupeazaText(punct.IBAN, QStringLiteral("."), 4), St);
    c.Fix(QStringLiteral("#BancaClientxxxxxxxxxxx#"), VarText(punct.Banca), St);
}

// Every way out before the last lines returns Produs false with an empty text. A note that does
// not exist, or has no open line, ends silently; a missing footer token or a number too wide is
// told through `spune`; missing rows and a malformed template are thrown.
Rezultat CompleteazaAviz(BazaDate &bd, const QString &sablon, const QDate &data, const Punct &punct,
                         qint32 desfasuratorID, qint32 mesajID, const QString &caleSablon, const SpuneDocument &spune)
{
    Rezultat rez;
    // Checked before any database read, so a template without the footer token is refused whatever
    // the data holds.
    if (!SablonText::AreJeton(sablon)) {
        spune(SablonText::MesajFaraJeton(caleSablon), Mesaj::OK, SablonText::TitluFaraJeton);
        return rez;
    }
    // The head's values, which every part of the note shows; each part is filled in
    // one pass, so no value put in is read again as a placeholder or a marker.
    Campuri cap;

    // The firm.
    {
        Recordset f = RandUnic(bd, QStringLiteral("SELECT * FROM DateFirma"), {});
        auto t = [&f](const char *c) { return f.Text(QString::fromLatin1(c)); };
        CampuriFirma(cap, f, QStringLiteral("#CodFiscalx#"));
        cap.Fix(QStringLiteral("#Telxxxxx#"), t("Telefon"), St);
        cap.Fix(QStringLiteral("#Faxxxxxx#"), t("Fax"), St);
        cap.Fix(QStringLiteral("#Judet#"), t("Judet"), St);
        // Each piece brings its own separator, so an empty one leaves no stray comma: a town with
        // number 5 but no street gives the town followed by ", nr. 5".
        QString adresa = t("Oras");
        if (!t("Str").isEmpty()) adresa += QStringLiteral(", Str. ") + t("Str");
        if (!t("nr").isEmpty()) adresa += QStringLiteral(", nr. ") + t("nr");
        cap.Fix(QStringLiteral("#Adresaxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#"), adresa, St);
        cap.Fix(QStringLiteral("#Emailxxxxxxxxxxxxxxxxxxxxxxxxx#"), t("Email"), St);
    }

    // The point, its current seller (the first assignment in key order; none: blanks).
    cap.Fix(QStringLiteral("#Codxxxx#"), VarText(punct.DenScurta), St);
    cap.Nume(QStringLiteral("#Cumparatorxxxxxxxxxxxxxxx#"), VarText(punct.DenPunct), St);
    const QVariant vanzator = bd.Scalar(
        QStringLiteral("SELECT V.Nume FROM VanzPL AS L INNER JOIN Vanzatori AS V ON L.VanzID = V.VanzID "
                       "WHERE L.PunctID = ? AND L.DataStop IS NULL ORDER BY L.VanzPLID"),
        {punct.PunctID});
    cap.Nume(QStringLiteral("#Nume Vanzatorxxxxxxxxxxxxxxxxx#"), VarText(vanzator), St);
    // The client's address whole, as its name: what its field cannot hold goes on under it.
    cap.Nume(QStringLiteral("#Adresa Cumparatorxxxxx#"), VarText(punct.Adresa), St);
    CampuriFiscalePunct(cap, punct);

    // The note: the last of duplicates, after saying so.
    Recordset act = bd.OpenRecordset(
        QStringLiteral("SELECT ActID, Serie, Numar, IntocmitorID FROM ActeIesiri "
                       "WHERE DesfasuratorID = ? AND PunctID = ? AND Data = ? ORDER BY ActID"),
        {desfasuratorID, punct.PunctID, data});
    if (act.Eof()) return rez;
    // Duplicates do not stop the note. With ActID 7 and 9 for the same point, sheet and date, the
    // message is shown and 9 is used, because the rows are ordered by ActID.
    if (act.RecordCount() > 1) spune(MesajAvizDublat, Mesaj::OK, {});
    act.MoveLast();
    const qint32 actID = qint32(act.Long(QStringLiteral("ActID")));

    {
        // The preparer is required: an IntocmitorID with no matching row, or a Null one, which
        // equals nothing in SQL, ends in RandUnic's exception.
        Recordset intocmitor = RandUnic(bd, QStringLiteral("SELECT Nume, CNP, Adresa FROM Intocmitori WHERE IntocmitorID = ?"),
                                        {act.Field(QStringLiteral("IntocmitorID"))});
        cap.Nume(QStringLiteral("#NUMEINTOCMITORxxxxxxxxxxxxxxxxxxxx#"), intocmitor.Text(QStringLiteral("Nume")), St);
        cap.Fix(QStringLiteral("#CNPINTOCMITOR#"), intocmitor.Text(QStringLiteral("CNP")), St);
        cap.Fix(QStringLiteral("#ADRESAINTOCMITORxxxxxxxxxxxxxxxxxxxxxxxxxxxx#"), intocmitor.Text(QStringLiteral("Adresa")),
                St);
    }
    {
        Recordset mesaj = RandUnic(bd, QStringLiteral("SELECT Mesaj FROM Mesaje WHERE MesajID = ?"), {mesajID});
        cap.Liber(QStringLiteral("#OBSERVATII#"), SablonText::FaraControl(mesaj.Text(QStringLiteral("Mesaj"))));
    }
    cap.Fix(QStringLiteral("#NRSER#"), act.Text(QStringLiteral("Serie")), St);
    cap.Numar(QStringLiteral("#nraviz#"), CompleteazaZerouri(qint32(act.Long(QStringLiteral("Numar"))), 6), St);
    // Put in as a number, so a field too narrow refuses the note instead of cutting the year. 5
    // July 2007 prints as 05.07.2007.
    cap.Numar(QStringLiteral("#DataAviz#"),
            FormatDouaCifre(qint16(data.day())) + u'.' + FormatDouaCifre(qint16(data.month())) + u'.' +
                QString::number(data.year()),
            St);
    cap.Fix(QStringLiteral("#nr anexa#"), QString(), St);

    // The open lines, by publication name, the archived ones read as working ones.
    std::vector<Linie> linii;
    // Takes the percent of each line read, repeats included; CompleteazaComisioane sorts them and
    // removes the repeats.
    std::vector<double> procente;
    {
        // The order fixes the row numbers and also which rows survive a stop at a line without a
        // price; L.ID keeps lines of the same name in a steady order.
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT L.PublicatieID, P.DenPublicatie, L.ID, L.Nr, L.Nr2, L.Data, L.Cantitate, L.Comision, "
                           "L.CotaRetur, L.Pret, L.TVA FROM Publicatii AS P INNER JOIN %1 AS L "
                           "ON P.PublicatieID = L.PublicatieID ORDER BY P.DenPublicatie, L.ID")
                .arg(CuArhiva::Randuri(QStringLiteral("PunctPublicatie"),
                                       QStringLiteral("PublicatieID, ID, Nr, Nr2, Data, Cantitate, Comision, CotaRetur, Pret, TVA"),
                                       QStringLiteral("ActID = ?1 AND Inchis = 0"))),
            {actID});
        for (; !rs.Eof(); rs.MoveNext()) {
            Linie l;
            l.PublicatieID = qint32(rs.Long(QStringLiteral("PublicatieID")));
            l.DenPublicatie = rs.Text(QStringLiteral("DenPublicatie"));
            l.ID = qint32(rs.Long(QStringLiteral("ID")));
            l.Nr = qint32(rs.Long(QStringLiteral("Nr")));
            l.Nr2 = rs.Text(QStringLiteral("Nr2"));
            l.Data = rs.Date(QStringLiteral("Data"));
            l.Cantitate = qint32(rs.Long(QStringLiteral("Cantitate")));
            l.Comision = rs.Double(QStringLiteral("Comision"));
            l.CotaRetur = rs.Double(QStringLiteral("CotaRetur"));
            // Price and VAT are kept as QVariant, so a Null stays distinct from a stored 0 when
            // they reach PretLinieLivrare.
            l.PretLinie = rs.Field(QStringLiteral("Pret"));
            l.TVALinie = rs.Field(QStringLiteral("TVA"));
            procente.push_back(l.Comision);
            linii.push_back(std::move(l));
        }
    }
    if (linii.empty()) return rez;

    QString eroare;
    const auto parti = SablonText::Taie(sablon, &eroare);
    // A malformed template is thrown rather than told, and is noticed only for a note that has
    // open lines, as the cutting comes after the checks above.
    if (!parti)
        throw DbEroare(ErrBd::ArgumentInvalid, QStringLiteral("Sablonul ") + caleSablon + QStringLiteral(" este incorect: ") + eroare,
                       QStringLiteral("CompleteazaAviz"));
    // A working copy: the head, totals and tail are overwritten by their filled text, while the
    // row and commission blocks stay as patterns for repeated filling.
    SablonText::Parti p = *parti;
    try {
        p.Cap = cap.Umple(p.Cap);
        const Randuri randuri = CompleteazaRanduriAviz(bd, p.Randuri, linii, cap);
        // The note goes on after this message with the rows before the stop. When the very first
        // line has no price, it has no rows and its totals are zero.
        if (randuri.Oprit) spune(MesajPublicatiiSterse, Mesaj::OK, {});
        const QString comisioane = CompleteazaComisioane(p.Comisioane, procente, randuri.Listate, cap);
        // The quantities of the rows printed.
        CompleteazaTotaluri(p.Subsol, p.Coada, randuri.Total, randuri.Cantitate, cap);
        rez.Text = SablonText::Asambleaza(p, randuri.Text, comisioane);
    } catch (const SablonText::CampIngust &e) {
        // A number is never printed cut: no note, and the field named.
        spune(SablonText::MesajCampIngust(caleSablon, e), Mesaj::OK, {});
        // `rez` has not been touched yet, because the text is assigned after all the fills
        // succeed, so no half-filled note gets out. Database errors are not caught here and pass
        // to the caller.
        return rez;
    }
    rez.Produs = true;
    return rez;
}

} // namespace AvizText
