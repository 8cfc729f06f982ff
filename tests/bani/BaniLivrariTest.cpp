// One delivery, one amount: random deliveries of an invoiced client, each day's notes
// made into every document a delivery is on (the text notes on the shipped template, the
// day's HTML delivery note and invoice pages on the shipped templates, the saved client
// invoice through its window: the picker's rows, the amount boxes, the stored row, the
// invoice list and the page), with every figure read back from the bytes produced and
// the rows stored. The rules checked, with this test's own arithmetic on what is printed:
//   - every row: quantity x printed price gives its value (to the cent, half to even),
//     base + VAT = value, the VAT is the value's at the row's rate, the commission the
//     value's at the row's percent;
//   - every total is the sum of its rows, every rate's line the sum of that rate's rows;
//   - one delivery's value, VAT, base, commission and amount to pay are the same on
//     each document; the client's monthly sheet and its statement ("Situatie Clienti")
//     count the day as its notes' amount to pay;
//   - the saved invoice's sum to pay, typed as the day's collection in the collections
//     window and saved, leaves the client's balance as it was before the delivery.
// The seeds 1..ZARN_BANI_SECVENTE (default 40) run; ZARN_BANI_SAMANTA runs one seed. A
// failure names its seed.
#include "documents/FereastraMesaje.h"
#include "documents/ActHtml.h"
#include "documents/AvizText.h"
#include "documents/FacturaSalvata.h"
#include "documents/FixturaAvize.h"
#include "documents/SablonText.h"
#include "documents/frmAddAvizeInFact.h"
#include "documents/frmFacturiCl.h"
#include "documents/frmListaFacturiCl.h"
#include "SeminteBani.h"
#include "finance/SumaRaport.h"
#include "finance/TotaluriLunare.h"
#include "finance/frmFisa.h"
#include "finance/frmIncasari.h"
#include "finance/frmTotal.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Fisiere.h"
#include "foundation/Pornire.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/Grid.h"
#include "platform/ListView.h"
#include "support/DialoguriScriptate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

// ---- This test's own arithmetic: whole cents and ten-thousandths ----

// a / b rounded half to even (a >= 0, b > 0).
qint64 Par(qint64 a, qint64 b)
{
    const qint64 q = a / b, r = a % b;
    return 2 * r > b || (2 * r == b && q % 2 != 0) ? q + 1 : q;
}

// An amount as printed, in cents: digits, a point and two decimals, a minus sign maybe.
qint64 Bani(const QString &text, const char *ce)
{
    static const QRegularExpression re(QStringLiteral("^(-?)([0-9]+)\\.([0-9]{2})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) {
        ADD_FAILURE() << ce << ": not an amount: [" << text.toStdString() << "]";
        return 0;
    }
    const qint64 v = m.captured(2).toLongLong() * 100 + m.captured(3).toLongLong();
    return m.captured(1).isEmpty() ? v : -v;
}

// A price as printed, in ten-thousandths: two to four decimals.
qint64 Pret(const QString &text, const char *ce)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]+)\\.([0-9]{2,4})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) {
        ADD_FAILURE() << ce << ": not a price: [" << text.toStdString() << "]";
        return 0;
    }
    return m.captured(1).toLongLong() * 10000 + m.captured(2).leftJustified(4, u'0').toLongLong();
}

// A commission percent as printed ("12.5", "0"), in tenths.
qint64 Procent(const QString &text)
{
    bool ok = false;
    const double p = text.trimmed().toDouble(&ok);
    EXPECT_TRUE(ok) << "percent [" << text.toStdString() << "]";
    return qint64(p * 10 + 0.5);
}

QString TextBani(qint64 bani)
{
    return (bani < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(bani) / 100) + u'.' +
           QString::number(std::abs(bani) % 100).rightJustified(2, u'0');
}

// The VAT inside a value at `cota` percent, in cents.
qint64 TvaDin(qint64 bani, qint64 cota) { return Par(bani * cota, 100 + cota); }

// The figures of a delivery (or of its lines at one rate), in cents.
struct Cifre {
    qint64 Valoare = 0, Tva = 0, Baza = 0, Comision = 0, ComisionTva = 0, DePlata = 0;
    Cifre &operator+=(const Cifre &o)
    {
        Valoare += o.Valoare, Tva += o.Tva, Baza += o.Baza, Comision += o.Comision, ComisionTva += o.ComisionTva,
            DePlata += o.DePlata;
        return *this;
    }
};
bool operator==(const Cifre &a, const Cifre &b)
{
    return a.Valoare == b.Valoare && a.Tva == b.Tva && a.Baza == b.Baza && a.Comision == b.Comision &&
           a.ComisionTva == b.ComisionTva && a.DePlata == b.DePlata;
}
std::ostream &operator<<(std::ostream &o, const Cifre &c)
{
    return o << "{value " << TextBani(c.Valoare).toStdString() << ", VAT " << TextBani(c.Tva).toStdString() << ", base "
             << TextBani(c.Baza).toStdString() << ", commission " << TextBani(c.Comision).toStdString() << " (VAT "
             << TextBani(c.ComisionTva).toStdString() << "), to pay " << TextBani(c.DePlata).toStdString() << "}";
}
using PeCota = std::map<qint64, Cifre>;
Cifre Suma(const PeCota &p)
{
    Cifre s;
    for (const auto &[r, c] : p) s += c;
    return s;
}

// ---- The deliveries ----

// One delivery line: what the test wrote, not what the program computes.
struct Linie {
    qint64 Pret = 0;        // ten-thousandths, VAT included
    QString TextPret;       // with its decimals
    QVariant Tva;           // the receipt line's rate; Null: left empty (counts 0)
    qint32 Cantitate = 0;
    double Comision = 0;
    int Nota = 0;           // 0.. the notes of the day
};
struct Zi {
    std::vector<Linie> Linii;
    int Note = 1;
};

Linie LinieDin(const char *pret, QVariant tva, qint32 cantitate, double comision = 0, int nota = 0)
{
    Linie l;
    l.TextPret = QString::fromLatin1(pret);
    l.Pret = Pret(l.TextPret, "example price");
    l.Tva = std::move(tva);
    l.Cantitate = cantitate;
    l.Comision = comision;
    l.Nota = nota;
    return l;
}

Zi ZiAleatoare(quint64 samanta)
{
    std::mt19937_64 a(samanta);
    const auto intre = [&a](qint64 de, qint64 la) { return std::uniform_int_distribution<qint64>(de, la)(a); };
    Zi z;
    z.Note = int(intre(1, 3));
    // Now and then a long note, of the 70 lines that showed the faults.
    const int n = int(intre(0, 7) == 0 ? intre(40, 70) : intre(1, 12));
    const QVariant cote[] = {0, 5, 9, 19, QVariant()};
    const double comisioane[] = {0, 12.5, 22.5};
    for (int i = 0; i < n; ++i) {
        Linie l;
        const int zecimale = int(intre(2, 4));
        qint64 unitati = intre(1, 1999 * qint64(std::pow(10, zecimale)) + 99);
        if (zecimale > 2 && unitati % 10 == 0) ++unitati;  // the last decimal written
        l.Pret = unitati * qint64(std::pow(10, 4 - zecimale));
        l.TextPret = QString::number(unitati / qint64(std::pow(10, zecimale))) + u'.' +
                     QString::number(unitati % qint64(std::pow(10, zecimale))).rightJustified(zecimale, u'0');
        l.Tva = cote[intre(0, 4)];
        l.Cantitate = qint32(intre(0, 1) ? intre(1, 5000) : intre(1, 30));
        l.Comision = comisioane[intre(0, 2)];
        l.Nota = int(intre(0, z.Note - 1));
        z.Linii.push_back(l);
    }
    // Every note has a line.
    for (int k = 0; k < z.Note; ++k) {
        bool are = false;
        for (const Linie &l : z.Linii) are = are || l.Nota == k;
        if (!are) z.Linii[size_t(k) % z.Linii.size()].Nota = k;
    }
    // A note whose only line moved away keeps none: fewer notes then.
    int note = 0;
    std::map<int, int> renumerotare;
    for (Linie &l : z.Linii) {
        if (!renumerotare.count(l.Nota)) renumerotare[l.Nota] = note++;
    }
    for (Linie &l : z.Linii) l.Nota = renumerotare[l.Nota];
    z.Note = note;
    return z;
}

// ---- Reading back ----

// The cells of an HTML row, their bold marks taken off.
QStringList Celule(const QString &html)
{
    static const QRegularExpression td(QStringLiteral("<td[^>]*>(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
    QStringList r;
    for (auto it = td.globalMatch(html); it.hasNext();)
        r << it.next().captured(1).remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")).trimmed();
    return r;
}
// A filled page's rows with a line (blank rows left out) and the cells after them.
struct PaginaHtml {
    std::vector<QStringList> Randuri;
    QStringList Coada;
    QString Text;
};
PaginaHtml CitestePagina(const QString &p)
{
    PaginaHtml r;
    r.Text = p;
    const qsizetype fin = p.indexOf(SablonText::FinRanduri);
    EXPECT_GE(fin, 0);
    for (const QString &bloc : p.left(fin).split(SablonText::InitRanduri).mid(1)) {
        const QStringList c = Celule(bloc);
        if (!c.isEmpty() && c[0] != QStringLiteral("&nbsp;")) r.Randuri.push_back(c);
    }
    r.Coada = Celule(p.mid(fin));
    return r;
}

class BaniLivrari {
public:
    FixturaAvize fx;
    DialoguriScriptate d;
    std::vector<qint64> acte, numere;  // the notes' keys and numbers, in order
    const QString SablonAviz =
        Fisiere::CitesteText(QStringLiteral(ZARN_SOURCE_DIR "/sabloane/date/Acte/aviz_clienti.txt"));
    const QString SablonAvizHtml = Fisiere::CitesteText(QStringLiteral(ZARN_SOURCE_DIR "/sabloane/program/Acte/aviz.html"));
    const QString SablonFactura = Fisiere::CitesteText(QStringLiteral(ZARN_SOURCE_DIR "/sabloane/program/Acte/factura.html"));
    int randuriVechi = Globale::NrRandAviz;

    BaniLivrari()
    {
        IncarcaNumeLuna();
        fx.Executa("INSERT INTO Soferi (SoferID, NumeSofer, Serie, NrBI, Eliberat, NrMasina, TraseuID, DataStart) "
                   "VALUES (1, 'POPESCU ION', 'CJ', '123456', 'SPCEP', 'CJ-01-ABC', 1, '2000-01-01')");
    }
    ~BaniLivrari() { Globale::NrRandAviz = randuriVechi; }

    // The day's deliveries to client 2: note k on sheet k + 1.
    void Scrie(const Zi &z)
    {
        for (int k = 0; k < z.Note; ++k) {
            const qint64 act = k == 0 ? 2 : 100 + k;
            if (k > 0) {
                fx.Executa("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (?, 'D', ?, 1, 1)",
                           {k + 1, fx.Zi});
                fx.Act(qint32(act), 2, qint32(act), k + 1);
            }
            acte.push_back(act);
            numere.push_back(k == 0 ? 7 : act);
        }
        int i = 0;
        for (const Linie &l : z.Linii) {
            const int pub = 100 + i++;
            fx.t.bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, ?, 5)"),
                              {pub, QStringLiteral("Publicatia %1").arg(pub), 1 + pub % 6});
            fx.t.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, "
                                             "TVA, CantitateSuma) VALUES (?, 1, ?, 7, '', ?, ?, ?, 100000)"),
                              {pub, pub, fx.Zi, QVariant::fromValue(Currency::FromRaw(l.Pret)), l.Tva});
            fx.t.bd().Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, "
                                             "Data, Cantitate, Pret, TVA, Comision, CotaRetur, MagazieID) "
                                             "VALUES (?, ?, ?, 7, '', 2, ?, ?, ?, 0, 0, ?, 100, 1)"),
                              {pub, l.Nota + 1, pub, acte[size_t(l.Nota)], fx.Zi, l.Cantitate, l.Comision});
            fx.t.bd().Execute(QStringLiteral("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision, CotaRetur) "
                                             "VALUES (0, 2, ?, ?, 100)"),
                              {pub, l.Comision});
        }
    }

    // The text note of sheet `desf`: every row and total checked; its figures by rate.
    PeCota NotaText(qint32 desf)
    {
        SCOPED_TRACE("text note of sheet " + std::to_string(desf));
        const AvizText::Punct punct =
            AvizText::PunctDin(fx.t.bd().OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = 2")));
        const AvizText::Rezultat r =
            AvizText::CompleteazaAviz(fx.t.bd(), SablonAviz, fx.Zi, punct, desf, 1, QStringLiteral("aviz_clienti.txt"), SpunePrinDialog);
        EXPECT_TRUE(r.Produs) << d.TexteMesaje().join(u'\n').toStdString();
        const QStringList linii = r.Text.split(QStringLiteral("\r\n"));

        // The rows: between the second and the third rule.
        int reguli = 0;
        PeCota rows;
        std::map<qint64, qint64> comisionPeProcent;
        qint64 cantitate = 0, deplata = 0;
        static const QRegularExpression spatii(QStringLiteral("\\s+"));
        for (const QString &l : linii) {
            if (l.startsWith(QStringLiteral("-----"))) {
                ++reguli;
                continue;
            }
            if (reguli != 2) continue;
            const QStringList t = l.split(spatii, Qt::SkipEmptyParts);
            EXPECT_GE(t.size(), 14) << l.toStdString();
            if (t.size() < 14) continue;
            const auto camp = [&t](int dinDreapta) { return t[t.size() - dinDreapta]; };
            const qint64 cota = camp(10).toLongLong(), procent = Procent(camp(9)), q = camp(7).toLongLong();
            const qint64 pret = Pret(camp(6), "#pret#");
            Cifre c;
            c.Valoare = Bani(camp(5), "#valoar#");
            c.Tva = Bani(camp(4), "#ValTVA#");
            c.Baza = Bani(camp(3), "#ValPlata#");
            c.DePlata = Bani(camp(2), "#ValComis#");
            const qint64 bazaDePlata = Bani(camp(1), "#ValComBaza#");
            c.Comision = c.Valoare - c.DePlata;
            c.ComisionTva = TvaDin(c.Comision, cota);
            SCOPED_TRACE(l.toStdString());
            EXPECT_EQ(Par(q * pret, 100), c.Valoare) << "quantity x printed price";
            EXPECT_EQ(c.Baza + c.Tva, c.Valoare) << "base + VAT";
            EXPECT_EQ(TvaDin(c.Valoare, cota), c.Tva) << "VAT at the row's rate";
            EXPECT_EQ(Par(c.Valoare * procent, 1000), c.Comision) << "commission at the row's percent";
            EXPECT_EQ(c.Baza - (c.Comision - c.ComisionTva), bazaDePlata) << "base less the commission's base";
            rows[cota] += c;
            comisionPeProcent[procent] += c.Comision;
            cantitate += q;
            deplata += c.DePlata;
        }
        EXPECT_EQ(reguli, 3);

        // The totals and the breakdown, each line read by its words.
        static const QRegularExpression total(QStringLiteral("^Total cantitate: +(\\S+) +Valoare: +(\\S+) +TVA: +(\\S+)")),
            cotaRe(QStringLiteral("^TVA (\\d+)% +marfa: +(\\S+) +baza: +(\\S+) +comision: +(\\S+) +TVA: +(\\S+) +TVA comision: +(\\S+)")),
            comisionRe(QStringLiteral("^Comision: +(\\S+) +TVA comision: +(\\S+) +De plata: +(\\S+) +TVA de plata: +(\\S+)")),
            blocRe(QStringLiteral("^ +Comision (\\S+) % *: +(\\S+)"));
        const Cifre toate = Suma(rows);
        PeCota scrise;
        int totaluri = 0, comisioane = 0;
        qint64 blocuri = 0;
        std::map<qint64, qint64> blocPeProcent;
        Cifre nota;
        for (const QString &l : linii) {
            if (const auto m = total.match(l); m.hasMatch()) {
                ++totaluri;
                EXPECT_EQ(m.captured(1).toLongLong(), cantitate);
                EXPECT_EQ(Bani(m.captured(2), "#valtotala#"), toate.Valoare);
                EXPECT_EQ(Bani(m.captured(3), "#TVA#"), toate.Tva);
            } else if (const auto m = cotaRe.match(l); m.hasMatch()) {
                const qint64 cota = m.captured(1).toLongLong();
                EXPECT_FALSE(scrise.count(cota)) << "rate " << cota << " on two lines";
                Cifre c;
                c.Valoare = Bani(m.captured(2), "marfa");
                c.Baza = Bani(m.captured(3), "baza");
                c.ComisionTva = Bani(m.captured(6), "TVA comision");
                c.Comision = Bani(m.captured(4), "comision") + c.ComisionTva;
                c.Tva = Bani(m.captured(5), "TVA");
                c.DePlata = c.Valoare - c.Comision;
                scrise[cota] = c;
            } else if (const auto m = comisionRe.match(l); m.hasMatch()) {
                ++comisioane;
                nota.Comision = Bani(m.captured(1), "#Comision#");
                nota.ComisionTva = Bani(m.captured(2), "#TVAComis#");
                nota.DePlata = Bani(m.captured(3), "#valplata#");
                EXPECT_EQ(Bani(m.captured(4), "#TVAplata#"), toate.Tva - nota.ComisionTva) << "VAT to pay";
            } else if (const auto m = blocRe.match(l); m.hasMatch()) {
                const qint64 v = Bani(m.captured(2), "#ValDefComis#");
                blocPeProcent[Procent(m.captured(1))] += v;
                blocuri += v;
            }
        }
        EXPECT_EQ(totaluri, 1);
        EXPECT_EQ(comisioane, 1);
        // Every rate of the rows on its line, which is the sum of that rate's rows; a
        // line of a rate without rows reads 0.00.
        for (const auto &[cota, c] : rows) {
            EXPECT_TRUE(scrise.count(cota)) << "rate " << cota << " has no breakdown line";
            if (scrise.count(cota)) {
                // The commission's VAT of a rate is the sum of its rows' own.
                EXPECT_EQ(scrise[cota], c) << "rate " << cota;
            }
        }
        for (const auto &[cota, c] : scrise)
            if (!rows.count(cota)) EXPECT_EQ(c, Cifre{}) << "rate " << cota << " has no row";
        EXPECT_EQ(nota.Comision, toate.Comision) << "the note's commission";
        EXPECT_EQ(nota.ComisionTva, toate.ComisionTva);
        EXPECT_EQ(nota.DePlata, deplata) << "to pay: the Val-comis column's sum";
        EXPECT_EQ(nota.DePlata, toate.Valoare - toate.Comision);
        EXPECT_EQ(blocuri, nota.Comision) << "the commission blocks add up to the note's commission";
        EXPECT_EQ(blocPeProcent, comisionPeProcent);
        return rows;
    }

    // The day's page of client 2, number 1 of series `serie`, from template `cale`.
    ActHtml::Context ContextHtml(quint8 tip, const QString &serie, const QString &cale) const
    {
        ActHtml::Context c;
        c.TipAct = tip;
        c.Data = fx.Zi;
        c.Serie = serie;
        c.Numar = QStringLiteral("1");
        c.PunctID = 2;
        c.CaleSablon = cale;
        return c;
    }

    // The day's HTML delivery note in pages of `nrRanduri` rows: its value.
    qint64 AvizHtml(int nrRanduri)
    {
        SCOPED_TRACE("the day's HTML delivery note");
        const auto linii = ActHtml::LiniiAct(fx.t.bd(), 2, fx.Zi, ActHtml::Aviz, 0);
        qint64 valoare = 0;
        for (size_t inceput = 0; inceput < linii.size(); inceput += size_t(nrRanduri)) {
            QString s = SablonAvizHtml;
            const ActHtml::Context c = ContextHtml(ActHtml::Aviz, QStringLiteral("AH"), QStringLiteral("aviz.html"));
            EXPECT_TRUE(ActHtml::CompleteazaAct(fx.t.bd(), s, linii, inceput, nrRanduri, c));
            const PaginaHtml p = CitestePagina(s);
            EXPECT_EQ(p.Randuri.size(), std::min(linii.size() - inceput, size_t(nrRanduri)));
            qint64 pagina = 0;
            for (const QStringList &r : p.Randuri) {
                if (r.size() < 7) {
                    ADD_FAILURE() << "row " << r.join(u'|').toStdString();
                    continue;
                }
                const qint64 v = Bani(r[6], "#Valoare#");
                EXPECT_EQ(Par(r[4].toLongLong() * Pret(r[5], "#Pret#"), 100), v) << r.join(u'|').toStdString();
                pagina += v;
            }
            EXPECT_EQ(p.Coada.value(1).isEmpty() ? 0 : Bani(p.Coada.value(1), "#Total_General#"), pagina) << "page total";
            valoare += pagina;
        }
        return valoare;
    }

    // The day's HTML invoice, one set of pages per VAT rate: its figures by rate.
    PeCota FacturaHtml(int nrRanduri)
    {
        SCOPED_TRACE("the day's HTML invoice");
        PeCota r;
        for (const qint32 cota : ActHtml::CoteTVA(fx.t.bd(), 2, fx.Zi)) {
            const auto linii = ActHtml::LiniiAct(fx.t.bd(), 2, fx.Zi, ActHtml::Factura, cota);
            for (size_t inceput = 0; inceput < linii.size(); inceput += size_t(nrRanduri)) {
                QString s = SablonFactura;
                const ActHtml::Context c = ContextHtml(ActHtml::Factura, QStringLiteral("FH"), QStringLiteral("factura.html"));
                EXPECT_TRUE(ActHtml::CompleteazaAct(fx.t.bd(), s, linii, inceput, nrRanduri, c));
                const PaginaHtml p = CitestePagina(s);
                EXPECT_EQ(p.Randuri.size(), std::min(linii.size() - inceput, size_t(nrRanduri)));
                Cifre pagina;
                for (const QStringList &rand : p.Randuri) {
                    SCOPED_TRACE(rand.join(u'|').toStdString());
                    if (rand.size() < 9) {
                        ADD_FAILURE() << "short row";
                        continue;
                    }
                    const qint64 q = rand[5].toLongLong();
                    static const QRegularExpression pretRe(QStringLiteral("\\(([0-9.]+)\\)$"));
                    const qint64 pret = Pret(pretRe.match(rand[1]).captured(1), "price in #Produs#");
                    Cifre l;
                    l.Baza = Bani(rand[7], "#Valoare#");
                    l.Tva = Bani(rand[8], "#Val_TVA#");
                    l.Valoare = l.Baza + l.Tva;
                    EXPECT_EQ(Par(q * pret, 100), l.Valoare) << "quantity x price gives base + VAT";
                    EXPECT_EQ(TvaDin(l.Valoare, cota), l.Tva);
                    // The unit price without VAT: the base / Q to four decimals, shown only.
                    EXPECT_EQ(Pret(rand[6], "#Pret#"), Par(l.Baza * 100, q));
                    l.Comision = Par(l.Valoare * Procent(rand[4].section(u' ', 0, 0)), 1000);
                    l.ComisionTva = TvaDin(l.Comision, cota);
                    l.DePlata = l.Valoare - l.Comision;
                    pagina += l;
                }
                // Discount, its VAT, the totals and the sum to pay: sums of the rows.
                EXPECT_EQ(p.Coada.value(0), QStringLiteral("Discount"));
                EXPECT_EQ(-Bani(p.Coada.value(1), "#DiscountV#"), pagina.Comision - pagina.ComisionTva);
                EXPECT_EQ(-Bani(p.Coada.value(2), "#DiscountTVA#"), pagina.ComisionTva);
                EXPECT_EQ(Bani(p.Coada.value(4), "#Total_Valoare#"), pagina.Baza - (pagina.Comision - pagina.ComisionTva));
                EXPECT_EQ(Bani(p.Coada.value(5), "#T_TVA#"), pagina.Tva - pagina.ComisionTva);
                EXPECT_EQ(Bani(p.Coada.value(7), "#Total_General#"), pagina.DePlata);
                r[cota] += pagina;
            }
        }
        return r;
    }

    // Opens the invoice window for client 2, takes every note through its picker, checks
    // the picker's rows and the boxes, saves, and reads the stored row, the list and the
    // page back. `note`: each note's figures, in key order. Gives the page's sum to pay.
    qint64 FacturaSalvata(const std::vector<Cifre> &note)
    {
        qint64 deplata = 0;
        FacturaSalvata(note, deplata);
        return deplata;
    }
    void FacturaSalvata(const std::vector<Cifre> &note, qint64 &deplata)
    {
        SCOPED_TRACE("the saved client invoice");
        Cifre toate;
        for (const Cifre &c : note) toate += c;
        auto w = std::make_unique<frmFacturiCl>();
        w->Incarca();
        w->cboClienti->SetValue(2);
        d.ActiuniModale.push_back([](QDialog &dlg) {
            auto &p = static_cast<frmAddAvizeInFact &>(dlg);
            for (int i = 0; i < p.lvw->Count(); ++i) p.lvw->Item(i).SetChecked(true);
            p.cmdAdd_Click();
        });
        w->cmdOK_Click();
        d.ActiuniModale.clear();
        ASSERT_EQ(w->lvw->Count(), int(note.size()));
        for (int i = 0; i < w->lvw->Count(); ++i) {
            const ElementLista e = w->lvw->Item(i);
            const auto k = std::find(acte.begin(), acte.end(), e.Text().toLongLong()) - acte.begin();
            ASSERT_LT(size_t(k), note.size());
            const Cifre &c = note[size_t(k)];
            EXPECT_EQ(Bani(e.SubItem(4), "picker value"), c.Baza) << "note " << e.Text().toStdString();
            EXPECT_EQ(Bani(e.SubItem(5), "picker VAT"), c.Tva);
            EXPECT_EQ(Bani(e.SubItem(6), "picker total"), c.Valoare);
        }
        EXPECT_EQ(Bani(w->txtValoare->text(), "box Valoare"), toate.Baza);
        EXPECT_EQ(Bani(w->txtValTVA->text(), "box TVA"), toate.Tva);
        EXPECT_EQ(Bani(w->txtValTotala->text(), "box Valoare totala"), toate.Valoare);
        w->datFactura->SetData(fx.Zi);
        d.Mesaje.clear();
        w->cmdSave_Click();
        ASSERT_EQ(d.TexteMesaje(), (QStringList{frmFacturiCl::IntrebareSalvare, frmFacturiCl::MesajSalvata}));
        const qint64 id = w->UltimaFactura();

        Recordset rs = fx.t.bd().OpenRecordset(QStringLiteral("SELECT Valoare, ValTVA, ValTotala FROM FacturiIesiri WHERE FacturaID = ?"),
                                               {id});
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Cur(QStringLiteral("Valoare")), Currency::FromRaw(toate.Baza * 100)) << "stored Valoare";
        EXPECT_EQ(rs.Cur(QStringLiteral("ValTVA")), Currency::FromRaw(toate.Tva * 100)) << "stored ValTVA";
        EXPECT_EQ(rs.Cur(QStringLiteral("ValTotala")), Currency::FromRaw(toate.Valoare * 100)) << "stored ValTotala";

        frmListaFacturiCl lista;
        lista.Incarca();
        bool listata = false;
        for (int i = 0; i < lista.lvw->Count(); ++i) {
            const ElementLista e = lista.lvw->Item(i);
            if (e.Text().toLongLong() != id) continue;
            listata = true;
            EXPECT_EQ(Bani(e.SubItem(4), "list value"), toate.Baza);
            EXPECT_EQ(Bani(e.SubItem(5), "list VAT"), toate.Tva);
            EXPECT_EQ(Bani(e.SubItem(6), "list total"), toate.Valoare);
        }
        EXPECT_TRUE(listata);

        QString s = SablonFactura;
        ASSERT_TRUE(FacturaSalvata::CompleteazaFactura(fx.t.bd(), s, id, QStringLiteral("factura.html"), SpunePrinDialog));
        const PaginaHtml p = CitestePagina(s);
        ASSERT_EQ(p.Randuri.size(), note.size());
        static const QRegularExpression avizRe(QStringLiteral("^Avizul AE (\\d+) / .* \\(([0-9.]+) lei\\)$"));
        for (const QStringList &r : p.Randuri) {
            SCOPED_TRACE(r.join(u'|').toStdString());
            const auto m = avizRe.match(r.value(1));
            ASSERT_TRUE(m.hasMatch());
            const auto k = std::find(numere.begin(), numere.end(), m.captured(1).toLongLong()) - numere.begin();
            ASSERT_LT(size_t(k), note.size());
            const Cifre &c = note[size_t(k)];
            EXPECT_EQ(Bani(m.captured(2), "the note's total on its row"), c.Valoare);
            EXPECT_EQ(Bani(r.value(7), "#Valoare#"), c.Baza);
            EXPECT_EQ(Bani(r.value(8), "#Val_TVA#"), c.Tva);
        }
        EXPECT_EQ(-Bani(p.Coada.value(1), "#DiscountV#"), toate.Comision - toate.ComisionTva);
        EXPECT_EQ(-Bani(p.Coada.value(2), "#DiscountTVA#"), toate.ComisionTva);
        EXPECT_EQ(Bani(p.Coada.value(4), "#Total_Valoare#"), toate.Baza - (toate.Comision - toate.ComisionTva));
        EXPECT_EQ(Bani(p.Coada.value(5), "#T_TVA#"), toate.Tva - toate.ComisionTva);
        deplata = Bani(p.Coada.value(7), "#Total_General#");
        EXPECT_EQ(deplata, toate.DePlata) << "the sum to pay: the notes' De plata";
        static const QRegularExpression salvate(QStringLiteral("facturii salvate: (\\S+) (\\S+) (\\S+) (\\S+) -->"));
        const auto m = salvate.match(s);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(Bani(m.captured(1), "#TotalV#"), toate.Baza);
        EXPECT_EQ(Bani(m.captured(2), "#TotalTVA#"), toate.Tva);
        EXPECT_EQ(Bani(m.captured(3), "#TotalT#"), toate.Valoare);
        EXPECT_EQ(-Bani(m.captured(4), "#DiscountT#"), toate.Comision) << "the discount: the notes' commission";
    }

    // Every document of the day, and one delivery's figures the same on each: the day's
    // figures by rate, as the text notes print them.
    PeCota Verifica(const Zi &z, int nrRanduri)
    {
        Scrie(z);
        std::vector<Cifre> note;
        PeCota ziua;
        for (int k = 0; k < z.Note; ++k) {
            const PeCota n = NotaText(k + 1);
            note.push_back(Suma(n));
            for (const auto &[r, c] : n) ziua[r] += c;
        }
        const Cifre toate = Suma(ziua);
        EXPECT_EQ(AvizHtml(nrRanduri), toate.Valoare) << "the day's HTML note against the text notes";
        const PeCota factura = FacturaHtml(nrRanduri);
        EXPECT_EQ(factura, ziua) << "the day's HTML invoice against the text notes, rate by rate";
        Luna(toate, FacturaSalvata(note));
        return ziua;
    }

    // An amount cell as the program reads it back.
    static Currency Celula(const Grid &g, int r, int c)
    {
        Currency v;
        EXPECT_TRUE(CitesteSumaCelula(g.Text(r, c), v)) << "cell " << r << "," << c << ": [" << g.Text(r, c).toStdString() << "]";
        return v;
    }

    // The client's monthly sheet ("Fisa") of the delivery's month, as its window shows
    // it: the days' goods and running balance checked against the TOTAL row; gives the
    // delivery day's goods and the month's closing.
    std::pair<Currency, Currency> Fisa()
    {
        FereastraPrincipalaSimpla f;
        f.Creare = 1;
        frmFisa w;
        w.Principala = &f;
        w.Azi = fx.Zi;
        w.Incarca();
        const int index = w.cboPuncte->findData(2);
        EXPECT_GE(index, 0) << "the client has no sheet";
        w.cboPuncte->setCurrentIndex(index);
        w.cmdOK->click();
        const Grid &g = *w.Grid;
        Currency marfa, sold;
        for (int zi = 1; zi <= fx.Zi.daysInMonth(); ++zi) {
            const int r = 7 + zi;
            const Currency z = Celula(g, r, 2);
            // A running "Sold": the previous one plus the day.
            sold = sold + z - Celula(g, r, 3) - Celula(g, r, 4) - Celula(g, r, 5) + Celula(g, r, 6);
            EXPECT_EQ(Celula(g, r, 7), sold) << "day " << zi;
            marfa += z;
        }
        EXPECT_EQ(Celula(g, w.RandTotal(), 2), marfa) << "the TOTAL row's goods: its days' sum";
        EXPECT_EQ(Celula(g, w.RandTotal(), 7), sold);
        return {Celula(g, 7 + fx.Zi.day(), 2), sold};
    }

    // The clients' statement ("Situatie Clienti") of the month starting `luna`, as its
    // window shows it: the client's row (opening, goods, money, returns, corrections,
    // closing) chained and the TOTAL row its rows' sum. `salveaza`: "Salveaza soldul"
    // then, so that the closing opens the next month.
    TotaluriLunare::Sume Situatie(const QDate &luna, bool salveaza = false)
    {
        FereastraPrincipalaSimpla f;
        f.Creare = 4;
        frmTotal w;
        w.Principala = &f;
        w.Azi = luna;
        w.Incarca();
        const Grid &g = *w.Grid;
        TotaluriLunare::Sume client{}, total{};
        bool gasit = false;
        for (int i = 0; i < w.NrParteneri; ++i) {
            TotaluriLunare::Sume s{};
            for (int c = 0; c < TotaluriLunare::NrSume; ++c) {
                s[size_t(c)] = Celula(g, 7 + i, 4 + c);
                total[size_t(c)] += s[size_t(c)];
            }
            if (g.Text(7 + i, 1) == QStringLiteral("2")) gasit = true, client = s;
        }
        EXPECT_TRUE(gasit) << "the client is not on the statement";
        for (int c = 0; c < TotaluriLunare::NrSume; ++c)
            EXPECT_EQ(Celula(g, w.RandTotal(), 4 + c), total[size_t(c)]) << "the TOTAL row, column " << 4 + c;
        using namespace TotaluriLunare;
        EXPECT_EQ(client[Final], client[SoldInitial] + client[Marfa] - client[Retur] - client[SumaIesita] -
                                     client[SumaCartele] + client[PlusMinus]);
        if (salveaza) {
            d.Mesaje.clear();
            w.cmdSaveSold->click();
            EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'\n').toStdString();
        }
        return client;
    }

    // The month of the client: the sheet and the statement count the day's goods as the
    // notes' amount to pay; then `platit` (the invoice's sum to pay, as printed) is typed
    // as the next day's collection in the collections window and saved, and the balance
    // is what it was before the delivery, on the sheet, the statement and April's opening.
    void Luna(const Cifre &zi, qint64 platit)
    {
        SCOPED_TRACE("the client's month");
        const QDate luna(fx.Zi.year(), fx.Zi.month(), 1);
        const Currency deschidere = Currency::FromRaw(2500000);  // 250.00 owed from February
        fx.Executa("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (2, ?, ?)",
                   {luna.addMonths(-1), QVariant::fromValue(deschidere)});
        const Currency dePlata = Currency::FromRaw(zi.DePlata * 100);
        {
            const auto [ziua, sold] = Fisa();
            EXPECT_EQ(ziua, dePlata) << "the sheet's day: the notes' amount to pay";
            EXPECT_EQ(sold, dePlata);
            const TotaluriLunare::Sume s = Situatie(luna);
            EXPECT_EQ(s[TotaluriLunare::Marfa], dePlata) << "the statement's goods: the notes' amount to pay";
            EXPECT_EQ(s[TotaluriLunare::Final], deschidere + dePlata);
        }

        FereastraPrincipalaSimpla f;
        f.Creare = quint8(ZiIncasari::Incasari);
        auto w = std::make_unique<frmIncasari>();
        w->Principala = &f;
        w->Azi = fx.Zi.addDays(1);
        w->Incarca();
        int rand = -1;
        for (int r = ZiIncasari::PrimulRand; r < ZiIncasari::PrimulRand + w->NrEntitati; ++r)
            if (w->Grid->Text(r, 1) == QStringLiteral("2")) rand = r;
        ASSERT_GE(rand, 0) << "the client has no row to collect on";
        ASSERT_TRUE(w->Grid->SimuleazaScriere(rand, 4, QStringLiteral("FC 1")));
        ASSERT_TRUE(w->Grid->SimuleazaScriere(rand, 5, TextBani(platit)));
        d.Mesaje.clear();
        w->cmdSave->click();
        ASSERT_TRUE(w->Salvat) << d.TexteMesaje().join(u'\n').toStdString();

        EXPECT_EQ(Fisa().second, Currency{}) << "the sheet's balance after the invoice is paid in full";
        const TotaluriLunare::Sume s = Situatie(luna, true);
        EXPECT_EQ(s[TotaluriLunare::SumaIesita], Currency::FromRaw(platit * 100));
        EXPECT_EQ(s[TotaluriLunare::Final], deschidere) << "the statement's balance after the invoice is paid in full";
        EXPECT_EQ(Situatie(luna.addMonths(1))[TotaluriLunare::SoldInitial], deschidere) << "March's closing opens April";
    }
};

} // namespace

TEST(BaniLivrari, RandomDeliveriesAreWorthTheSameOnEveryDocument)
{
    const std::vector<quint64> seminte = SeminteBani(40, [](int i) { return quint64(i); });
    for (const quint64 s : seminte) {
        SCOPED_TRACE("replay with ZARN_BANI_SAMANTA=" + std::to_string(s));
        const Zi z = ZiAleatoare(s);
        BaniLivrari b;
        b.Verifica(z, int(std::mt19937_64(s ^ 0x9e3779b9u)() % z.Linii.size()) + 1);
        if (::testing::Test::HasFailure()) break;  // one seed's failures are enough to read
    }
}

// The deliveries that showed the faults, each on every document.
TEST(BaniLivrari, TheCasesFoundWithANewFirmsData)
{
    struct Caz {
        const char *nume;
        std::vector<Linie> linii;
        std::vector<qint64> cote;  // the rates on the note's breakdown
        Cifre zi;                  // the day's figures, every document
    };
    const std::vector<Caz> cazuri = {
        {"1 x 1.03 at 9 %: 0.94 + 0.09, not 1.02", {LinieDin("1.03", 9, 1)}, {9}, {103, 9, 94, 0, 0, 103}},
        {"1 x 1.15 at 9 %: 1.15, not 1.16", {LinieDin("1.15", 9, 1)}, {9}, {115, 9, 106, 0, 0, 115}},
        {"3000 x 3.3333 at 0 %: 9999.90, the unit price never cut to the cent",
         {LinieDin("3.3333", 0, 3000)}, {0}, {999990, 0, 999990, 0, 0, 999990}},
        {"1000 x 2.50 at 9 %: 2500.00 on the day's invoice too", {LinieDin("2.50", 9, 1000)}, {9},
         {250000, 20642, 229358, 0, 0, 250000}},
        {"3000 x 10.3333 at 5 %, commission 12.5: its price printed whole",
         {LinieDin("10.3333", 5, 3000, 12.5)}, {5}, {3099990, 147619, 2952371, 387499, 18452, 2712491}},
        {"an empty rate counts 0, and 0 and 9 have their lines",
         {LinieDin("4999.99", QVariant(), 2, 22.5), LinieDin("0.13", 9, 5000, 12.5), LinieDin("2.50", 19, 3)},
         {0, 9, 19},
         {1065748, 5367 + 120, 1065748 - 5487, 225000 + 8125, 671, 1065748 - 233125}},
        {"a rate the template has no line for gets its own", {LinieDin("1.24", 24, 10, 12.5), LinieDin("1.00", 5, 3)},
         {5, 24}, {1540, 240 + 14, 1540 - 254, 155, 30, 1385}},
        {"two notes on one invoice", {LinieDin("1.03", 9, 1, 0, 0), LinieDin("7.50", 9, 1, 0, 1)}, {9},
         {853, 9 + 62, 853 - 71, 0, 0, 853}},
        {"1 x 578.66 at 9 %: base 530.88 + VAT 47.78 make the value", {LinieDin("578.66", 9, 1)}, {9},
         {57866, 4778, 53088, 0, 0, 57866}},
        {"the commission is its rows' sum (0.03), not the percent of the note's value (0.04)",
         {LinieDin("0.10", 5, 1, 12.5), LinieDin("0.10", 5, 1, 12.5), LinieDin("0.10", 5, 1, 12.5)}, {5},
         {30, 0, 30, 3, 0, 27}},
        {"the commission's VAT is its rows' sum (0.12), not the VAT of the note's commission (0.11)",
         {LinieDin("1.00", 19, 1, 22.5), LinieDin("1.00", 19, 1, 22.5), LinieDin("1.00", 19, 1, 22.5)}, {19},
         {300, 48, 252, 66, 12, 234}},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        BaniLivrari b;
        Zi z;
        z.Linii = c.linii;
        z.Note = 0;
        for (const Linie &l : c.linii) z.Note = std::max(z.Note, l.Nota + 1);
        const PeCota zi = b.Verifica(z, 33);
        std::vector<qint64> cote;
        for (const auto &[r, x] : zi) cote.push_back(r);
        EXPECT_EQ(cote, c.cote);
        EXPECT_EQ(Suma(zi), c.zi);
    }
}
