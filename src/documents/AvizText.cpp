#include "documents/AvizText.h"

#include "documents/PretLivrare.h"
#include "documents/SablonText.h"
#include "foundation/Rutine.h"
#include "platform/Dialoguri.h"

#include <algorithm>

namespace AvizText {

namespace {

using SablonText::CampFix;
constexpr quint8 St = Aliniere::Stanga;
constexpr quint8 Dr = Aliniere::Dreapta;
constexpr int64_t Suta = 100 * Currency::Scale; // 100 percent in ten-thousandths

Currency Imparte(__int128 a, int64_t b) { return b == 0 ? Currency() : Currency::FromRaw(DivideHalfEven(a, b)); }

int64_t ProcentRaw(double procent) { return Currency::FromDouble(procent).Raw(); }

Recordset RandUnic(BazaDate &bd, const QString &sql, const QVariantList &param)
{
    Recordset rs = bd.OpenRecordset(sql, param);
    if (rs.Eof()) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("CompleteazaAviz"));
    return rs;
}

} // namespace

Valori CalculeazaLinie(Currency pret, qint32 tva, qint32 cantitate, double comision)
{
    Valori v;
    v.P = pret;
    v.T = tva;
    v.V = pret * cantitate;
    const int64_t numitor = 100 + int64_t(tva);
    v.B = Imparte(__int128(v.V.Raw()) * 100, numitor);
    v.VT = Imparte(__int128(v.V.Raw()) * tva, numitor);
    const int64_t c = ProcentRaw(comision);
    v.VC = Imparte(__int128(v.V.Raw()) * (Suta - c), Suta);
    v.BC = Imparte(__int128(v.B.Raw()) * (Suta - c), Suta);
    v.CB = Imparte(__int128(v.B.Raw()) * c, Suta);
    v.TC = Imparte(__int128(v.CB.Raw()) * tva, 100);
    return v;
}

void Totaluri::Adauga(const Valori &v, int tipID)
{
    Nota[1] += v.V;
    Nota[2] += v.VT;
    if (v.T == CotaA) {
        Nota[3] += v.B;
        Nota[4] += v.CB;
        Nota[7] += v.VT;
        Nota[8] += v.TC;
    } else if (v.T == CotaB) {
        Nota[5] += v.B;
        Nota[6] += v.CB;
        Nota[9] += v.VT;
        Nota[10] += v.TC;
    }
    ComisionTot += v.CB + v.TC;
    TVAComisionTot += v.TC;
    if (tipID >= 1 && tipID <= 10) Tip[size_t(tipID)] += v.B;
}

void Totaluri::Incheie()
{
    Nota[11] = ComisionTot;
    Nota[12] = TVAComisionTot;
    Nota[13] = Nota[1] - Nota[11];
    Nota[14] = Nota[2] - Nota[12];
}

QString Suma(Currency c) { return FormatSuma(c.Rounded(2).ToDouble()); }

QString TextSimplu(double v) { return QString::number(v, 'g', 15); }

QString TextSimplu(Currency c)
{
    QString t = c.ToString(4);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0')) t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    return t;
}

void CampuriValoriRand(QString &bloc, const Valori &v)
{
    CampFix(bloc, QStringLiteral("#pret#"), Suma(v.P), Dr);
    CampFix(bloc, QStringLiteral("#valoar#"), Suma(v.V), Dr);
    CampFix(bloc, QStringLiteral("#di#"), QString(), St);
    CampFix(bloc, QStringLiteral("#Baza#"), TextSimplu(v.B), St);
    CampFix(bloc, QStringLiteral("#ValTVA#"), Suma(v.VT), Dr);
    CampFix(bloc, QStringLiteral("#ValPlata#"), Suma(v.B), St);
    CampFix(bloc, QStringLiteral("#ValComis#"), Suma(v.VC), St);
    CampFix(bloc, QStringLiteral("#ValComBaza#"), Suma(v.BC), St);
}

Randuri CompleteazaRanduriAviz(BazaDate &bd, const QString &blocRand, const std::vector<Linie> &linii)
{
    Randuri r;
    int n = 1;
    for (const Linie &l : linii) {
        QString bloc = blocRand;
        CampFix(bloc, QStringLiteral("#n#"), QString::number(n), Dr);
        Recordset tip = RandUnic(bd,
                                 QStringLiteral("SELECT T.TipID, T.DenScurta, P.DenPublicatie FROM TipPublicatii AS T "
                                                "INNER JOIN Publicatii AS P ON T.TipID = P.TipID WHERE P.PublicatieID = ?"),
                                 {l.PublicatieID});
        const int tipID = int(tip.Long(QStringLiteral("TipID")));
        CampFix(bloc, QStringLiteral("#T#"), tip.Text(QStringLiteral("DenScurta")), St);
        CampFix(bloc, QStringLiteral("#denumirepublicatiexxxxxxx#"), tip.Text(QStringLiteral("DenPublicatie")), St);
        CampFix(bloc, QStringLiteral("#denumirepublicatiexxxxxxxxxxxxxxxxxxxx#"), tip.Text(QStringLiteral("DenPublicatie")), St);

        const auto pret = PretLinieLivrare(bd, l.PublicatieID, l.Nr, l.Nr2, l.Data, l.PretLinie, l.TVALinie);
        if (!pret) {
            MsgBox(MesajPublicatiiSterse, Mesaj::OK);
            r.Oprit = true;
            break;
        }
        const Valori v = CalculeazaLinie(pret->Pret, pret->TVA, l.Cantitate, l.Comision);
        CampFix(bloc, QStringLiteral("#nr_ap#"), QString::number(l.Nr), St);
        CampFix(bloc, QStringLiteral("#TV#"), QString::number(v.T), Dr);
        CampFix(bloc, QStringLiteral("#co#"), TextSimplu(l.Comision), Dr);
        CampFix(bloc, QStringLiteral("#Cot#"), TextSimplu(l.CotaRetur), Dr);
        CampFix(bloc, QStringLiteral("#ca#"), QString::number(l.Cantitate), Dr);
        CampuriValoriRand(bloc, v);

        r.Total.Adauga(v, tipID);
        r.Listate.push_back({l.Comision, v.V});
        r.Text += bloc;
        ++n;
    }
    r.Total.Incheie();
    return r;
}

QString CompleteazaComisioane(const QString &blocComis, std::vector<double> procente,
                              const std::vector<Randuri::Listata> &listate)
{
    std::sort(procente.begin(), procente.end());
    procente.erase(std::unique(procente.begin(), procente.end()), procente.end());
    QString rezultat;
    for (double c : procente) {
        QString bloc = blocComis;
        CampFix(bloc, QStringLiteral("#VC#"), TextSimplu(c) + QStringLiteral(" %"), St);
        Currency valoare;
        for (const auto &l : listate)
            if (l.Comision == c) valoare += l.Valoare;
        const Currency comision = Imparte(__int128(valoare.Raw()) * ProcentRaw(c), Suta);
        CampFix(bloc, QStringLiteral("#ValDefComis#"), Suma(comision), St);
        rezultat += bloc;
    }
    return rezultat;
}

void CompleteazaTotaluri(QString &subsol, QString &coada, const Totaluri &t, qint64 cantitate)
{
    const auto &n = t.Nota;
    CampFix(subsol, QStringLiteral("#Cant1#"), QString::number(cantitate), Dr);
    CampFix(subsol, QStringLiteral("#valtotala#"), Suma(n[1]), Dr);
    CampFix(subsol, QStringLiteral("#TVAxxx#"), Suma(n[2]), Dr);
    CampFix(subsol, QStringLiteral("#Marfa09#"), Suma(n[3] + n[7]), St);
    CampFix(subsol, QStringLiteral("#Marfa19#"), Suma(n[5] + n[9]), St);
    CampFix(subsol, QStringLiteral("#MarfaB09#"), Suma(n[3]), St);
    CampFix(subsol, QStringLiteral("#Comis09#"), Suma(n[4]), St);
    CampFix(subsol, QStringLiteral("#MarfaB19#"), Suma(n[5]), St);
    CampFix(subsol, QStringLiteral("#Comis19#"), Suma(n[6]), St);
    CampFix(subsol, QStringLiteral("#ValTVA09#"), Suma(n[7]), St);
    CampFix(subsol, QStringLiteral("#ComTVA09#"), Suma(n[8]), St);
    CampFix(subsol, QStringLiteral("#ValTVA19#"), Suma(n[9]), St);
    CampFix(subsol, QStringLiteral("#ComTVA19#"), Suma(n[10]), St);
    CampFix(subsol, QStringLiteral("#Comision#"), Suma(n[11]), St);
    CampFix(subsol, QStringLiteral("#TVAComis#"), Suma(n[12]), St);
    CampFix(subsol, QStringLiteral("#valplata#"), Suma(n[13]), St);
    CampFix(subsol, QStringLiteral("#TVAplata#"), Suma(n[14]), St);

    const auto &k = t.Tip;
    CampFix(coada, QStringLiteral("#Cotidiene#"), Suma(k[1]), St);
    CampFix(coada, QStringLiteral("#Saptamana#"), Suma(k[2]), St);
    CampFix(coada, QStringLiteral("#Bilunarex#"), Suma(k[3]), St);
    CampFix(coada, QStringLiteral("#Lunarexxx#"), Suma(k[4]), St);
    CampFix(coada, QStringLiteral("#Aleatorxx#"), Suma(k[5]), St);
    CampFix(coada, QStringLiteral("#Cartexxxx#"), Suma(k[6]), St);
    CampFix(coada, QStringLiteral("#Diferente#"), FormatSuma(0), St);
    CampFix(coada, QStringLiteral("#ValFinala#"), FormatSuma(0), St);
    SablonText::PuneSubsol(coada);
}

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

void CampuriFirma(QString &text, const Recordset &f, const QString &campCodFiscal)
{
    auto t = [&f](const char *c) { return f.Text(QString::fromLatin1(c)); };
    CampFix(text, QStringLiteral("#DenumireFirmaxxxxxxxxxxxxxxxxxx#"), t("Denumire"), St);
    CampFix(text, QStringLiteral("#Nr.Reg.Comert#"), t("J"), St);
    CampFix(text, campCodFiscal, t("CodFiscal"), St);
    CampFix(text, QStringLiteral("#CapitalSocial#"), t("Capital"), St);
    CampFix(text, QStringLiteral("#Contxxxxxxxxxxxxxxxxxxxxxxxxxx#"),
            GrupeazaText(f.Field(QStringLiteral("CodIBAN")), QStringLiteral("."), 4), St);
    CampFix(text, QStringLiteral("#Bancaxxxxxxxxxxxxxxxxxxxx#"), t("Banca"), St);
}

void CampuriFiscalePunct(QString &text, const Punct &punct)
{
    CampFix(text, QStringLiteral("#CodFiscalC#"), VarText(punct.CodFiscal), St);
    CampFix(text, QStringLiteral("#Nr.Reg.ComerC#"), VarText(punct.J), St);
    CampFix(text, QStringLiteral("#ContCumparatorxxxxxxxxxxxxxxxx#"), GrupeazaText(punct.IBAN, QStringLiteral("."), 4), St);
    CampFix(text, QStringLiteral("#BancaClientxxxxxxxxxxx#"), VarText(punct.Banca), St);
}

Rezultat CompleteazaAviz(BazaDate &bd, const QString &sablon, const QDate &data, const Punct &punct,
                         qint32 desfasuratorID, qint32 mesajID, const QString &caleSablon)
{
    Rezultat rez;
    if (!SablonText::AreJeton(sablon)) {
        MsgBox(SablonText::MesajFaraJeton(caleSablon), Mesaj::OK, SablonText::TitluFaraJeton);
        return rez;
    }
    QString text = sablon;

    // The firm.
    {
        Recordset f = RandUnic(bd, QStringLiteral("SELECT * FROM DateFirma"), {});
        auto t = [&f](const char *c) { return f.Text(QString::fromLatin1(c)); };
        CampuriFirma(text, f, QStringLiteral("#CodFiscalx#"));
        CampFix(text, QStringLiteral("#Telxxxxx#"), t("Telefon"), St);
        CampFix(text, QStringLiteral("#Faxxxxxx#"), t("Fax"), St);
        CampFix(text, QStringLiteral("#Judet#"), t("Judet"), St);
        QString adresa = t("Oras");
        if (!t("Str").isEmpty()) adresa += QStringLiteral(", Str. ") + t("Str");
        if (!t("nr").isEmpty()) adresa += QStringLiteral(", nr. ") + t("nr");
        CampFix(text, QStringLiteral("#Adresaxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#"), adresa, St);
        CampFix(text, QStringLiteral("#Emailxxxxxxxxxxxxxxxxxxxxxxxxx#"), t("Email"), St);
    }

    // The point, its current seller (the first assignment in key order; none: blanks).
    CampFix(text, QStringLiteral("#Codxxxx#"), VarText(punct.DenScurta), St);
    CampFix(text, QStringLiteral("#Cumparatorxxxxxxxxxxxxxxx#"), VarText(punct.DenPunct), St);
    const QVariant vanzator = bd.Scalar(
        QStringLiteral("SELECT V.Nume FROM VanzPL AS L INNER JOIN Vanzatori AS V ON L.VanzID = V.VanzID "
                       "WHERE L.PunctID = ? AND L.DataStop IS NULL ORDER BY L.VanzPLID"),
        {punct.PunctID});
    CampFix(text, QStringLiteral("#Nume Vanzatorxxxxxxxxxxxxxxxxx#"), VarText(vanzator), St);
    CampFix(text, QStringLiteral("#Adresa Cumparatorxxxxx#"), VarText(punct.Adresa), St);
    CampuriFiscalePunct(text, punct);

    // The note: the last of duplicates, after saying so.
    Recordset act = bd.OpenRecordset(
        QStringLiteral("SELECT ActID, Serie, Numar, IntocmitorID FROM ActeIesiri "
                       "WHERE DesfasuratorID = ? AND PunctID = ? AND Data = ? ORDER BY ActID"),
        {desfasuratorID, punct.PunctID, data});
    if (act.Eof()) return rez;
    if (act.RecordCount() > 1) MsgBox(MesajAvizDublat, Mesaj::OK);
    act.MoveLast();
    const qint32 actID = qint32(act.Long(QStringLiteral("ActID")));

    {
        Recordset intocmitor = RandUnic(bd, QStringLiteral("SELECT Nume, CNP, Adresa FROM Intocmitori WHERE IntocmitorID = ?"),
                                        {act.Field(QStringLiteral("IntocmitorID"))});
        CampFix(text, QStringLiteral("#NUMEINTOCMITORxxxxxxxxxxxxxxxxxxxx#"), intocmitor.Text(QStringLiteral("Nume")), St);
        CampFix(text, QStringLiteral("#CNPINTOCMITOR#"), intocmitor.Text(QStringLiteral("CNP")), St);
        CampFix(text, QStringLiteral("#ADRESAINTOCMITORxxxxxxxxxxxxxxxxxxxxxxxxxxxx#"), intocmitor.Text(QStringLiteral("Adresa")),
                St);
    }
    {
        Recordset mesaj = RandUnic(bd, QStringLiteral("SELECT Mesaj FROM Mesaje WHERE MesajID = ?"), {mesajID});
        SablonText::CampLiber(text, QStringLiteral("#OBSERVATII#"), SablonText::FaraControl(mesaj.Text(QStringLiteral("Mesaj"))));
    }
    CampFix(text, QStringLiteral("#NRSER#"), act.Text(QStringLiteral("Serie")), St);
    CampFix(text, QStringLiteral("#nraviz#"), CompleteazaZerouri(qint32(act.Long(QStringLiteral("Numar"))), 6), St);
    CampFix(text, QStringLiteral("#DataAviz#"),
            FormatDouaCifre(qint16(data.day())) + u'.' + FormatDouaCifre(qint16(data.month())) + u'.' +
                QString::number(data.year()),
            St);
    CampFix(text, QStringLiteral("#nr anexa#"), QString(), St);

    // The open lines, by publication name.
    std::vector<Linie> linii;
    std::vector<double> procente;
    {
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT L.PublicatieID, P.DenPublicatie, L.ID, L.Nr, L.Nr2, L.Data, L.Cantitate, L.Comision, "
                           "L.CotaRetur, L.Pret, L.TVA FROM Publicatii AS P INNER JOIN PunctPublicatie AS L "
                           "ON P.PublicatieID = L.PublicatieID WHERE L.ActID = ? AND L.Inchis = 0 "
                           "ORDER BY P.DenPublicatie, L.ID"),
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
            l.PretLinie = rs.Field(QStringLiteral("Pret"));
            l.TVALinie = rs.Field(QStringLiteral("TVA"));
            procente.push_back(l.Comision);
            linii.push_back(std::move(l));
        }
    }
    if (linii.empty()) return rez;

    QString eroare;
    const auto parti = SablonText::Taie(text, &eroare);
    if (!parti)
        throw DbEroare(5, QStringLiteral("Sablonul ") + caleSablon + QStringLiteral(" este incorect: ") + eroare,
                       QStringLiteral("CompleteazaAviz"));
    SablonText::Parti p = *parti;
    const Randuri randuri = CompleteazaRanduriAviz(bd, p.Randuri, linii);
    const QString comisioane = CompleteazaComisioane(p.Comisioane, procente, randuri.Listate);

    const qint64 cantitate = VarLong(bd.Scalar(QStringLiteral("SELECT SUM(Cantitate) FROM PunctPublicatie WHERE ActID = ?"), {actID}));
    CompleteazaTotaluri(p.Subsol, p.Coada, randuri.Total, cantitate);

    rez.Text = SablonText::Asambleaza(p, randuri.Text, comisioane);
    rez.Produs = true;
    return rez;
}

} // namespace AvizText
