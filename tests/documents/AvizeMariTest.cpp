// The shipped text notes as their recipient gets them, from realistic data: a firm
// name of 73 characters, names up to 100, six- and seven-figure amounts, a note of 75
// lines, VAT rates 0, 5, 9 and 19 and one left empty. Each note is read back field by
// field at its template's columns: every number printed is whole and is its value,
// every total is the sum of the figures printed above it, every line fits the
// carriage, the firm's and the client's data print whole.
#include "FixturaAvize.h"
#include "documents/ActHtml.h"
#include "documents/AvizText.h"
#include "documents/FereastraMesaje.h"
#include "documents/SablonText.h"
#include "documents/SumeFactura.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Rutine.h"
#include "returns/ActRetur.h"
#include "support/DialoguriScriptate.h"
#include "support/TextTiparit.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <cmath>
#include <map>

namespace {

constexpr qsizetype Caruta = 136;  // condensed characters of a narrow-carriage line

const char *const SabloaneText[] = {"aviz_puncte.txt", "aviz_clienti.txt", "retur_puncte.txt", "retur_clienti.txt",
                                    "formular_retur.txt"};

QString CaleSablon(const char *nume) { return Cai::SubBD(QStringLiteral("acte/") + QString::fromLatin1(nume)); }

// A placeholder's name without the "x" letters that only widen it.
QString NumeCamp(QString camp)
{
    while (camp.endsWith(u'x')) camp.chop(1);
    return camp;
}

struct Camp {
    QString Nume;
    qsizetype Inceput = 0, Lungime = 0;
};
std::vector<Camp> CampuriLinie(const QString &linie)
{
    static const QRegularExpression re(QStringLiteral("#[A-Za-z0-9._ ]+?#"));
    std::vector<Camp> r;
    for (auto it = re.globalMatch(linie); it.hasNext();) {
        const auto m = it.next();
        r.push_back({NumeCamp(m.captured().mid(1, m.capturedLength() - 2)), m.capturedStart(), m.capturedLength()});
    }
    return r;
}

// A filled note read back at its template's columns: each part's fields by name.
using Valori = std::map<QString, QString>;
struct Document {
    Valori Cap, Subsol, Coada;
    std::vector<Valori> Randuri, Comisioane;
    QStringList Linii;
};

// The fields that print names: a name longer than its field goes on under it, on
// lines of their own right after its line, each piece from the field's first column.
bool EsteNume(const QString &camp)
{
    static const QStringList nume = {QStringLiteral("denumirepublicatie"), QStringLiteral("DenumireFirma"),
                                     QStringLiteral("Cumparator"), QStringLiteral("Nume Vanzator"),
                                     QStringLiteral("NUMEINTOCMITOR"), QStringLiteral("nr_ap"),
                                     QStringLiteral("Adresa Cumparator")};
    return nume.contains(camp);
}

Document Citeste(const QString &sablon, const QString &text, int randuri, int comisioane)
{
    const QStringList t = sablon.split(QStringLiteral("\r\n"));
    Document d;
    d.Linii = text.split(QStringLiteral("\r\n"));
    qsizetype m[4];
    const QString markeri[4] = {SablonText::InitRanduri, SablonText::FinRanduri, SablonText::InitComisioane,
                                SablonText::FinComisioane};
    for (int i = 0; i < 4; ++i) m[i] = t.indexOf(markeri[i]);
    const QStringList cap = t.mid(0, m[0]), rand = t.mid(m[0] + 1, m[1] - m[0] - 1),
                      subsol = t.mid(m[1] + 1, m[2] - m[1] - 1), comis = t.mid(m[2] + 1, m[3] - m[2] - 1),
                      coada = t.mid(m[3] + 1);
    qsizetype poz = 0;
    auto parte = [&](const QStringList &linii) {
        Valori v;
        for (qsizetype j = 0; j < linii.size(); ++j, ++poz) {
            // The line of the other VAT rates' breakdown: one line per such rate (none
            // when every rate of the note has a line of its own).
            if (linii[j] == AvizText::JetonAlteCote) {
                while (poz < d.Linii.size() && d.Linii[poz].startsWith(QStringLiteral("TVA "))) ++poz;
                --poz;
                continue;
            }
            const std::vector<Camp> campuri = CampuriLinie(linii[j]);
            std::vector<Camp> nume;
            std::map<QString, qsizetype> ultima;  // a name's last piece, its length
            for (const Camp &c : campuri)
                if (c.Nume != QStringLiteral("OBSERVATII") && poz < d.Linii.size()) {
                    v[c.Nume] = d.Linii[poz].mid(c.Inceput, c.Lungime);
                    if (EsteNume(c.Nume)) {
                        nume.push_back(c);
                        ultima[c.Nume] = v[c.Nume].trimmed().size();
                    }
                }
            // The lines that go on with the names: blank everywhere but under them.
            while (!nume.empty() && poz + 1 < d.Linii.size()) {
                QString urmatoarea = d.Linii[poz + 1];
                bool continuare = !urmatoarea.trimmed().isEmpty();
                for (const Camp &c : nume) urmatoarea.replace(c.Inceput, c.Lungime, QString(c.Lungime, u' '));
                if (!continuare || !urmatoarea.trimmed().isEmpty()) break;
                ++poz;
                for (const Camp &c : nume) {
                    const QString bucata = d.Linii[poz].mid(c.Inceput, c.Lungime).trimmed();
                    if (bucata.isEmpty()) continue;
                    QString &valoare = v[c.Nume];
                    // A piece as wide as its field is a word cut: the next goes on without a blank.
                    valoare = valoare.trimmed() + (ultima[c.Nume] == c.Lungime ? QString() : QStringLiteral(" ")) + bucata;
                    ultima[c.Nume] = bucata.size();
                }
            }
        }
        return v;
    };
    d.Cap = parte(cap);
    for (int i = 0; i < randuri; ++i) d.Randuri.push_back(parte(rand));
    d.Subsol = parte(subsol);
    for (int i = 0; i < comisioane; ++i) d.Comisioane.push_back(parte(comis));
    d.Coada = parte(coada);
    EXPECT_EQ(poz, d.Linii.size());
    return d;
}

// An amount as printed: two decimals, nothing cut; its value.
Currency Bani(const Valori &v, const char *camp)
{
    const auto it = v.find(QString::fromLatin1(camp));
    if (it == v.end()) {
        ADD_FAILURE() << "no field " << camp;
        return {};
    }
    const QString t = it->second.trimmed();
    static const QRegularExpression suma(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    EXPECT_TRUE(suma.match(t).hasMatch()) << camp << ": [" << it->second.toStdString() << "]";
    Currency c;
    EXPECT_TRUE(Currency::TryParse(t, c)) << camp;
    return c;
}
QString Text(const Valori &v, const char *camp)
{
    const auto it = v.find(QString::fromLatin1(camp));
    return it == v.end() ? QStringLiteral("<none>") : it->second;
}

// Within half a cent (and what a four-decimal step before the cent adds).
void Aproape(Currency tiparit, long double exact, const char *camp, long double toleranta = 0.005L)
{
    EXPECT_LE(std::fabs(static_cast<long double>(tiparit.ToDouble()) - exact), toleranta + 1e-7L)
        << camp << ": printed " << tiparit.ToString(2).toStdString() << " for " << double(exact);
}

// a / b in whole units, half to even (a >= 0, b > 0).
qint64 JumatatePar(qint64 a, qint64 b)
{
    const qint64 q = a / b, r = a % b;
    return 2 * r > b || (2 * r == b && q % 2) ? q + 1 : q;
}

// One delivery line of the big note: what the test knows, not what the program computes.
struct Livrare {
    qint32 PublicatieID = 0;
    QString Nume;
    int Tip = 1;          // publication kind 1..6
    QVariant TVA;         // the receipt line's rate (Null: left empty)
    qint64 PretBani = 0;  // price in cents, VAT included
    qint32 Cantitate = 0;
    double Comision = 0;
    int Cota() const { return TVA.isNull() ? 0 : TVA.toInt(); }
    Currency Pret() const { return Currency::FromRaw(PretBani * 100); }
    long double Valoare() const { return static_cast<long double>(PretBani) * Cantitate / 100.0L; }
};

class AvizeMari : public ::testing::Test {
protected:
    FixturaAvize fx;
    DialoguriScriptate d;
    std::vector<Livrare> linii;
    const QString Firma = QStringLiteral("Societatea de Difuzare a Presei si Servicii Editoriale Transilvania SRL");
    const QString Banca = QStringLiteral("Banca Comerciala Romana Sucursala Cluj Napoca Est");
    const QString NumePunct = QStringLiteral("Libraria Universitara SRL");
    const QString AdresaPunct = QStringLiteral("Str. Mihail Kogalniceanu nr. 12, bl. A3, sc. 2, ap");
    const QString Intocmitor = QStringLiteral("Ana Maria Ionescu Popescu Dumitrescu Vasilescu Lun");

    AvizeMari()
    {
        ::CopiazaSabloaneDate(fx.t.Dosar());
        fx.t.bd().Execute(QStringLiteral("UPDATE DateFirma SET Denumire = ?, Telefon = '021 311 22 33', Fax = '021 311 22 34', "
                                         "Banca = ?, Oras = 'Cluj-Napoca', Str = 'Calea Manastur', nr = '101-103'"),
                          {Firma, Banca});
        fx.t.bd().Execute(QStringLiteral("UPDATE PuncteLucru SET DenPunct = ?, Adresa = ? WHERE PunctID = 1"), {NumePunct, AdresaPunct});
        fx.t.bd().Execute(QStringLiteral("UPDATE Intocmitori SET Nume = ?"), {Intocmitor});
        // 75 publications of every kind, names of 20 to 100 characters in name order;
        // six- and seven-figure values, the largest quantity, every rate and one empty.
        const int cote[] = {0, 5, 9, 19};
        const double comisioane[] = {0, 10, 12.5, 20};
        for (int i = 0; i < 75; ++i) {
            Livrare l;
            l.PublicatieID = 100 + i;
            l.Nume = (QStringLiteral("Publicatia %1 ").arg(i, 3, 10, QLatin1Char('0')) + QString(100, u'z')).left(20 + i);
            l.Tip = 1 + i % 6;
            l.TVA = cote[i % 4];
            l.PretBani = 250 + 1337 * i;
            l.Cantitate = 10 + 7 * i;
            l.Comision = comisioane[i % 4];
            linii.push_back(l);
        }
        linii[0].PretBani = 12550, linii[0].Cantitate = 1000;          // 125500.00
        linii[1].PretBani = 499999, linii[1].Cantitate = 7;            // a price of 4999.99
        linii[2].PretBani = 9999999, linii[2].Cantitate = 99;          // 9899999.01
        linii[3].PretBani = 9999, linii[3].Cantitate = 99999;          // 9998900.01, the largest quantity
        linii[4].PretBani = 1195238, linii[4].Cantitate = 10;          // bases of six figures
        linii[5].TVA = QVariant();                                      // a rate left empty (its publication at 9)
        for (const Livrare &l : linii) {
            fx.t.bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, ?, 9)"),
                              {l.PublicatieID, l.Nume, l.Tip});
            fx.t.bd().Execute(
                QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, TVA, "
                               "CantitateSuma) VALUES (?, 1, ?, 1234567, '', ?, ?, ?, 100000)"),
                {l.PublicatieID, l.PublicatieID, fx.Zi, QVariant::fromValue(l.Pret()), l.TVA});
            fx.t.bd().Execute(
                QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, "
                               "Cantitate, Pret, TVA, Comision, CotaRetur, MagazieID) VALUES (?, 1, ?, 1234567, '', 1, 1, ?, ?, 0, 0, ?, "
                               "100, 1)"),
                {l.PublicatieID, l.PublicatieID, fx.Zi, l.Cantitate, l.Comision});
            // Everything delivered comes back on the day's return request.
            fx.t.bd().Execute(QStringLiteral("INSERT INTO ReturIesiri (ReturID, ID, PublicatieID, Nr, Nr2, PunctID, DataCerere, "
                                             "CotaRetur, Comision, CantitateRetur) VALUES (?, ?, ?, 1234567, '', 1, ?, 100, ?, ?)"),
                              {l.PublicatieID, l.PublicatieID, l.PublicatieID, fx.Zi, l.Comision, l.Cantitate});
            fx.t.bd().Execute(QStringLiteral("INSERT INTO RetPublic (ReturID, ID) VALUES (?, ?)"), {l.PublicatieID, l.PublicatieID});
        }
    }

    AvizText::Punct Punct(qint32 id)
    {
        return AvizText::PunctDin(fx.t.bd().OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = ?"), {id}));
    }

    // The note of `sablon`: a delivery note (tipForm 0) or a return note or form (2, 3).
    AvizText::Rezultat Umple(const char *sablon, quint8 tipForm, const QString &text = {})
    {
        const QString s = text.isNull() ? Fisiere::CitesteText(CaleSablon(sablon)) : text;
        if (tipForm == 0) return AvizText::CompleteazaAviz(fx.t.bd(), s, fx.Zi, Punct(1), 1, 1, CaleSablon(sablon), SpunePrinDialog);
        return ActRetur::CompleteazaActRetur(fx.t.bd(), s, fx.Zi, Punct(1), tipForm, 1, SpunePrinDialog, CaleSablon(sablon));
    }

    // Every check of a filled note of the big delivery.
    void VerificaNota(const char *numeSablon, quint8 tipForm)
    {
        SCOPED_TRACE(numeSablon);
        const QString sablon = Fisiere::CitesteText(CaleSablon(numeSablon));
        const AvizText::Rezultat r = Umple(numeSablon, tipForm);
        ASSERT_TRUE(r.Produs) << d.TexteMesaje().join(u'\n').toStdString();
        const Document doc = Citeste(sablon, r.Text, int(linii.size()), 4);
        for (const QString &l : doc.Linii) EXPECT_LE(l.size(), Caruta) << l.toStdString();
        VerificaFaraControl(r.Text, r.Text);

        // The firm's and the client's data whole.
        EXPECT_EQ(Text(doc.Cap, "DenumireFirma").trimmed(), Firma);
        EXPECT_EQ(Text(doc.Cap, "Banca").trimmed(), Banca);
        EXPECT_EQ(Text(doc.Cap, "Cumparator").trimmed(), NumePunct);
        EXPECT_EQ(Text(doc.Cap, "Cod").trimmed(), QStringLiteral("PL1"));
        EXPECT_EQ(Text(doc.Cap, "Adresa Cumparator").trimmed(), AdresaPunct);
        EXPECT_EQ(Text(doc.Coada, "NUMEINTOCMITOR").trimmed(), Intocmitor);
        if (tipForm == 0) {
            EXPECT_EQ(Text(doc.Cap, "Tel").trimmed(), QStringLiteral("021 311 22 33"));
            EXPECT_EQ(Text(doc.Cap, "Fa").trimmed(), QStringLiteral("021 311 22 34"));
            EXPECT_EQ(Text(doc.Cap, "Adresa").trimmed(), QStringLiteral("Cluj-Napoca, Str. Calea Manastur, nr. 101-103"));
            EXPECT_EQ(Text(doc.Cap, "nraviz").trimmed(), QStringLiteral("000123"));
        }

        // Every row: its numbers whole and true to the line.
        Currency valoare, tva, plata5, tva5, plata19, tva19;
        std::map<int, Currency> peTip;
        std::map<double, Currency> peComision;
        qint64 cantitate = 0;
        for (size_t i = 0; i < linii.size(); ++i) {
            const Livrare &l = linii[i];
            const Valori &v = doc.Randuri[i];
            SCOPED_TRACE(l.Nume.toStdString());
            const long double V = l.Valoare(), T = l.Cota(), C = l.Comision;
            EXPECT_EQ(Text(v, "n").trimmed(), QString::number(i + 1));
            EXPECT_EQ(Text(v, tipForm == 0 ? "ca" : "car").trimmed(), QString::number(l.Cantitate));
            if (tipForm == 3) EXPECT_EQ(Text(v, "cai").trimmed(), QString::number(l.Cantitate));
            EXPECT_EQ(Text(v, "TV").trimmed(), QString::number(l.Cota()));
            EXPECT_EQ(Text(v, "co").trimmed(), AvizText::TextSimplu(l.Comision));
            EXPECT_EQ(Text(v, "nr_ap").trimmed(), QStringLiteral("1234567"));
            EXPECT_EQ(Bani(v, "pret"), l.Pret());
            const Currency val = Bani(v, "valoar");
            EXPECT_EQ(val, Currency::FromRaw(l.PretBani * 100 * l.Cantitate));
            const Currency t = Bani(v, "ValTVA"), b = Bani(v, "ValPlata");
            Aproape(t, V * T / (100 + T), "ValTVA");
            Aproape(b, V * 100 / (100 + T), "ValPlata");
            Aproape(Bani(v, "ValComis"), V * (100 - C) / 100, "ValComis");
            // The commission on the value, its VAT inside it, each to the cent once.
            const qint64 comision = JumatatePar(l.PretBani * l.Cantitate * qint64(C * 10), 1000);
            const qint64 comisionTva = JumatatePar(comision * l.Cota(), 100 + l.Cota());
            EXPECT_EQ(Bani(v, "ValComBaza"), b - Currency::FromRaw((comision - comisionTva) * 100));
            // A name whole, over as many lines as it needs.
            EXPECT_EQ(Text(v, "denumirepublicatie").trimmed(), l.Nume);
            valoare += val;
            tva += t;
            if (l.Cota() == (tipForm == 0 ? 5 : 9)) plata5 += b, tva5 += t;
            if (l.Cota() == (tipForm == 0 ? 19 : 24)) plata19 += b, tva19 += t;
            peTip[l.Tip] += b;
            peComision[l.Comision] += Currency::FromRaw(comision * 100);
            cantitate += l.Cantitate;
        }

        // The totals are the sums of the figures printed above them.
        EXPECT_EQ(Text(doc.Subsol, "Cant1").trimmed(), QString::number(cantitate));
        EXPECT_EQ(Bani(doc.Subsol, "valtotala"), valoare);
        EXPECT_EQ(Bani(doc.Subsol, "TVA"), tva);
        EXPECT_EQ(Bani(doc.Subsol, "MarfaB09"), plata5);
        EXPECT_EQ(Bani(doc.Subsol, "ValTVA09"), tva5);
        EXPECT_EQ(Bani(doc.Subsol, "Marfa09"), plata5 + tva5);
        EXPECT_EQ(Bani(doc.Subsol, "MarfaB19"), plata19);
        EXPECT_EQ(Bani(doc.Subsol, "ValTVA19"), tva19);
        EXPECT_EQ(Bani(doc.Subsol, "Marfa19"), plata19 + tva19);
        Currency comisionTotal;
        for (const auto &[c, v] : peComision) comisionTotal += v;
        EXPECT_EQ(Bani(doc.Subsol, "Comision"), comisionTotal);
        EXPECT_EQ(Bani(doc.Subsol, "valplata"), valoare - Bani(doc.Subsol, "Comision"));
        EXPECT_EQ(Bani(doc.Subsol, "TVAplata"), tva - Bani(doc.Subsol, "TVAComis"));
        const char *tipuri[] = {"Cotidiene", "Saptamana", "Bilunare", "Lunare", "Aleator", "Carte"};
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(Bani(doc.Coada, tipuri[k - 1]), peTip[k]) << tipuri[k - 1];
        EXPECT_EQ(Bani(doc.Coada, "Diferente"), Currency());

        // One commission block per percent, ascending, each keeping its "%".
        ASSERT_EQ(doc.Comisioane.size(), peComision.size());
        size_t i = 0;
        for (const auto &[c, v] : peComision) {
            EXPECT_EQ(Text(doc.Comisioane[i], "VC").trimmed(), AvizText::TextSimplu(c) + QStringLiteral(" %"));
            EXPECT_EQ(Bani(doc.Comisioane[i], "ValDefComis"), v);
            ++i;
        }
        EXPECT_TRUE(r.Text.contains(SablonText::LinieSubsol));

        // The VAT breakdown has a line for every rate on the note, delivery or return.
        std::set<qint32> cote;
        for (const Livrare &l : linii) cote.insert(l.Cota());
        for (qint32 c : cote) {
            const QString inceput = QStringLiteral("TVA %1%").arg(c).leftJustified(7) + QStringLiteral(" marfa:");
            EXPECT_TRUE(std::any_of(doc.Linii.begin(), doc.Linii.end(), [&](const QString &l) { return l.startsWith(inceput); }))
                << "no breakdown line for " << c << " %";
        }
    }
};

} // namespace

TEST_F(AvizeMari, TheShippedTextTemplatesFitTheCarriageAndGiveEveryNumberAndTheLegalDataRoom)
{
    // Amounts hold 9,999,999.99 (totals more), quantities 99,999; the legal data the
    // widths of their stored columns (the client's IBAN grouped in fours, the firm's
    // longer one too, the firm's address its three columns with their separators).
    const std::map<QString, qsizetype> minim = {
        {QStringLiteral("pret"), 10}, {QStringLiteral("valoar"), 10}, {QStringLiteral("Baza"), 10},
        {QStringLiteral("ValTVA"), 10}, {QStringLiteral("ValPlata"), 10}, {QStringLiteral("ValComis"), 10},
        {QStringLiteral("ValComBaza"), 10}, {QStringLiteral("ca"), 5}, {QStringLiteral("car"), 5}, {QStringLiteral("cai"), 5},
        {QStringLiteral("Cant1"), 7}, {QStringLiteral("valtotala"), 12}, {QStringLiteral("TVA"), 12},
        {QStringLiteral("Marfa09"), 12}, {QStringLiteral("Marfa19"), 12}, {QStringLiteral("MarfaB09"), 12},
        {QStringLiteral("MarfaB19"), 12}, {QStringLiteral("Comis09"), 12}, {QStringLiteral("Comis19"), 12},
        {QStringLiteral("ValTVA09"), 12}, {QStringLiteral("ValTVA19"), 12}, {QStringLiteral("ComTVA09"), 12},
        {QStringLiteral("ComTVA19"), 12}, {QStringLiteral("Comision"), 12}, {QStringLiteral("TVAComis"), 12},
        {QStringLiteral("valplata"), 12}, {QStringLiteral("TVAplata"), 12}, {QStringLiteral("Cotidiene"), 12},
        {QStringLiteral("Saptamana"), 12}, {QStringLiteral("Bilunare"), 12}, {QStringLiteral("Lunare"), 12},
        {QStringLiteral("Aleator"), 12}, {QStringLiteral("Carte"), 12}, {QStringLiteral("Diferente"), 12},
        {QStringLiteral("ValFinala"), 12}, {QStringLiteral("ValDefComis"), 12}, {QStringLiteral("VC"), 7},
        {QStringLiteral("co"), 5}, {QStringLiteral("nr_ap"), 8}, {QStringLiteral("nraviz"), 10}, {QStringLiteral("NRSER"), 8},
        {QStringLiteral("DenumireFirma"), 50}, {QStringLiteral("Nr.Reg.Comert"), 25}, {QStringLiteral("CodFiscal"), 15},
        {QStringLiteral("CapitalSocial"), 20}, {QStringLiteral("Cont"), 42}, {QStringLiteral("Banca"), 50},
        {QStringLiteral("Tel"), 25}, {QStringLiteral("Fa"), 25}, {QStringLiteral("Email"), 50},
        {QStringLiteral("Adresa"), 103}, {QStringLiteral("Judet"), 50}, {QStringLiteral("Cod"), 7},
        {QStringLiteral("Cumparator"), 25}, {QStringLiteral("Adresa Cumparator"), 50}, {QStringLiteral("CodFiscalC"), 15},
        {QStringLiteral("Nr.Reg.ComerC"), 25}, {QStringLiteral("ContCumparator"), 29}, {QStringLiteral("BancaClient"), 50},
        {QStringLiteral("Nume Vanzator"), 25}, {QStringLiteral("CNP"), 13}, {QStringLiteral("NUMEINTOCMITOR"), 50},
        {QStringLiteral("CNPINTOCMITOR"), 13}, {QStringLiteral("ADRESAINTOCMITOR"), 50}};
    for (const char *nume : SabloaneText) {
        SCOPED_TRACE(nume);
        const QString sablon = Fisiere::CitesteText(CaleSablon(nume));
        ASSERT_FALSE(sablon.isEmpty());
        EXPECT_TRUE(SablonText::Taie(sablon).has_value());
        EXPECT_TRUE(sablon.contains(SablonText::JetonSubsol));
        std::map<QString, qsizetype> gasite;
        for (const QString &l : sablon.split(QStringLiteral("\r\n"))) {
            EXPECT_LE(l.size(), Caruta) << l.toStdString();
            for (const Camp &c : CampuriLinie(l)) gasite[c.Nume] = std::max(gasite[c.Nume], c.Lungime);
        }
        for (const auto &[camp, lungime] : gasite)
            if (const auto it = minim.find(camp); it != minim.end()) EXPECT_GE(lungime, it->second) << camp.toStdString();
        // The point's short code and name are fields of their own.
        EXPECT_TRUE(gasite.count(QStringLiteral("Cod")) && gasite.count(QStringLiteral("Cumparator")));
    }
}

TEST_F(AvizeMari, ALongNoteOfLargeAmountsPrintsEveryNumberWholeAndTotalsThatAddUp)
{
    VerificaNota("aviz_puncte.txt", 0);
    VerificaNota("aviz_clienti.txt", 0);
    VerificaNota("retur_puncte.txt", 2);
    VerificaNota("retur_clienti.txt", 2);
    VerificaNota("formular_retur.txt", 3);
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'\n').toStdString();
}

TEST_F(AvizeMari, ANumberWiderThanItsFieldRefusesTheNoteNamingTemplateFieldAndValue)
{
    // Ten million with VAT: wider than the shipped price field.
    fx.t.bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = ? WHERE PublicatieID = 110"),
                      {QVariant::fromValue(Currency::FromRaw(qint64(1000000000) * 100))});
    for (const auto &[sablon, tipForm] : {std::pair{"aviz_puncte.txt", quint8(0)}, std::pair{"formular_retur.txt", quint8(3)}}) {
        SCOPED_TRACE(sablon);
        d.Mesaje.clear();
        EXPECT_FALSE(Umple(sablon, tipForm).Produs);
        ASSERT_EQ(d.Mesaje.size(), 1u);
        EXPECT_EQ(d.Mesaje[0].Text,
                  SablonText::MesajCampIngust(CaleSablon(sablon), {QStringLiteral("#pretxxxx#"), QStringLiteral("10000000.00")}));
        EXPECT_TRUE(d.Mesaje[0].Text.contains(CaleSablon(sablon)));
    }
    // A template of narrow fields: a six-figure value is refused, never printed cut; a
    // name too long for its field goes on under it and the note is made.
    fx.t.bd().Execute(QStringLiteral("DELETE FROM PunctPublicatie WHERE PublicatieID <> 100"));
    const QString ingust = QStringList{QStringLiteral("[#DenumireFirmaxxxxxxxxxxxxxxxxxx#]"), SablonText::InitRanduri,
                                       QStringLiteral("[#denumirepublicatiexxxxxxx#][#valoar#]"), SablonText::FinRanduri,
                                       SablonText::InitComisioane, SablonText::FinComisioane, SablonText::JetonSubsol}
                               .join(QStringLiteral("\r\n"));
    d.Mesaje.clear();
    EXPECT_FALSE(Umple("aviz_puncte.txt", 0, ingust).Produs);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral(" campul #valoar# are 8 caractere si nu cuprinde valoarea 125500.00.")))
        << d.Mesaje[0].Text.toStdString();
    fx.t.bd().Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 1.25 WHERE PublicatieID = 100"));
    d.Mesaje.clear();
    const AvizText::Rezultat r = Umple("aviz_puncte.txt", 0, ingust);
    ASSERT_TRUE(r.Produs);
    const QStringList tiparit = r.Text.split(QStringLiteral("\r\n"));
    EXPECT_TRUE(NumeIntregPeColoana(tiparit, Firma)) << r.Text.toStdString();
    EXPECT_TRUE(tiparit.contains(QStringLiteral("[") + linii[0].Nume.leftJustified(27) + QStringLiteral("][ 1250.00]")))
        << r.Text.toStdString();
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(AvizeMari, AnEmptyVatRateIsZeroOnEveryDocumentOfTheDelivery)
{
    // The client's day: one issue at 9 % and one whose receipt line left its rate
    // empty, both of publications the catalogue puts at 9 %.
    BazaDate &bd = fx.t.bd();
    for (qint32 p : {101, 102, 103, 104, 105}) bd.Execute(QStringLiteral("UPDATE DetaliiPublicatie SET Pret = 10.90 WHERE PublicatieID = ?"), {p});
    for (qint32 p : {102, 105}) {
        bd.Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, DesfasuratorID, PublicatieID, Nr, Nr2, PunctID, ActID, Data, "
                                  "Cantitate, Pret, TVA, Comision, CotaRetur, MagazieID) VALUES (?, 1, ?, 1234567, '', 2, 2, ?, 10, 0, 0, "
                                  "0, 100, 1)"),
                   {1000 + p, p, fx.Zi});
        bd.Execute(QStringLiteral("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0, 2, ?, 0)"), {p});
    }
    const QString cu9 = linii[2].Nume, gol = linii[5].Nume;

    // The day's invoice: one page per rate, the empty one on the 0 % page.
    EXPECT_EQ(ActHtml::CoteTVA(bd, 2, fx.Zi), (std::vector<qint32>{0, 9}));
    ActHtml::Context c;
    c.TipAct = ActHtml::Factura;
    c.Data = fx.Zi;
    c.PunctID = 2;
    c.Spune = SpunePrinDialog;
    Currency tvaZi;
    for (qint32 cota : {0, 9}) {
        const auto l = ActHtml::LiniiAct(bd, 2, fx.Zi, ActHtml::Factura, cota);
        ASSERT_EQ(l.size(), 1u) << cota;
        EXPECT_EQ(l[0].DenPublicatie, cota == 0 ? gol : cu9);
        QString s = QStringLiteral("#Cr#") + SablonText::InitRanduri + QStringLiteral("#Val_TVA#") + SablonText::FinRanduri +
                    SablonText::JetonSubsol;
        ActHtml::Totaluri t;
        ASSERT_TRUE(ActHtml::CompleteazaAct(bd, s, l, 0, 1, c, &t));
        tvaZi += t.TVA;
    }
    EXPECT_EQ(tvaZi, Currency::FromRaw(90000));  // 9 % of 100.00

    // The invoice saved from the note counts and lists the same.
    const SumeFactura::SumeAct sume = SumeFactura::SumeAviz(bd, 2, 1);
    EXPECT_EQ(sume.TVA, tvaZi);
    EXPECT_EQ(sume.Cote, (std::vector<qint32>{0, 9}));

    // The client's text note prints the empty rate as 0 and no VAT for it.
    const AvizText::Rezultat r = AvizText::CompleteazaAviz(bd, Fisiere::CitesteText(CaleSablon("aviz_clienti.txt")), fx.Zi,
                                                           Punct(2), 1, 1, CaleSablon("aviz_clienti.txt"), SpunePrinDialog);
    ASSERT_TRUE(r.Produs);
    const Document doc = Citeste(Fisiere::CitesteText(CaleSablon("aviz_clienti.txt")), r.Text, 2, 1);
    ASSERT_EQ(doc.Randuri.size(), 2u);
    EXPECT_EQ(Text(doc.Randuri[1], "TV").trimmed(), QStringLiteral("0"));
    EXPECT_EQ(Bani(doc.Randuri[1], "ValTVA"), Currency());
    EXPECT_EQ(Bani(doc.Subsol, "TVA"), tvaZi);
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'\n').toStdString();
}
