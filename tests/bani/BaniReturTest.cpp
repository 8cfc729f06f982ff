// The money of the returns and of the goods-received note. Seeded random returns of a
// client, filled into the return note (its produced text), valued on the return
// documents and their return invoice (rows and printed totals) and counted by the
// client's monthly sheet and statement: one return's value, VAT and commission the
// same on each, every total the sum of its rows, the running balance chained and a
// month's closing read back as the next month's opening. Seeded random receipt lines on
// a goods-received note (the note's grid as its window builds it): every row adds up,
// the totals are the rows' sums and the total payable is the supplier's sheet for the
// day. Then the cases found with a new firm's data, and the empty VAT rate.
//
// ZARN_BANI_SAMANTA runs the one seed given, ZARN_BANI_SECVENTE sets how many (a failure
// names its seed).
#include "distribution/RandDesfasurator.h"
#include "documents/FereastraMesaje.h"
#include "documents/SumeFactura.h"
#include "finance/FisaLunara.h"
#include "finance/PretLunar.h"
#include "finance/Solduri.h"
#include "finance/SumaRaport.h"
#include "finance/TotaluriLunare.h"
#include "foundation/CifreLinie.h"
#include "foundation/Rutine.h"
#include "receiving/CalculNIR.h"
#include "foundation/CotaTVA.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/ReceptieComun.h"
#include "receiving/frmNIR.h"
#include "returns/ActRetur.h"
#include "returns/FacturaRetur.h"
#include "returns/FixturaActRetur.h"
#include "returns/frmAddAvizeInFactRetur.h"
#include "returns/frmFacturiRetur.h"
#include "platform/ComboMulti.h"
#include "platform/ListView.h"
#include "platform/Grid.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "SeminteBani.h"

#include <map>

namespace {

// The seeds run: 25 fixed ones, or the one ZARN_BANI_SAMANTA names.
std::vector<quint64> Seminte() { return SeminteBani(25, [](int i) { return quint64(i) * 7919u; }); }

Currency Bani(const QString &text)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text.trimmed(), c)) << text.toStdString();
    return c;
}

// A price with two to four decimals, 0.01 .. 5000.
Currency PretAleator(QRandomGenerator &g)
{
    const int zecimale = 2 + int(g.bounded(3));
    qint64 unitati = 1;
    for (int i = 0; i < zecimale; ++i) unitati *= 10;
    const qint64 n = 1 + qint64(g.bounded(quint64(5000 * unitati)));
    return Currency::FromRaw(n * (Currency::Scale / unitati));
}

// VAT 0, 5, 9, 19 or empty (Null).
QVariant CotaAleatoare(QRandomGenerator &g)
{
    static const QVariant cote[] = {0, 5, 9, 19, QVariant()};
    return cote[g.bounded(5)];
}

double ComisionAleator(QRandomGenerator &g)
{
    static const double c[] = {0, 12.5, 22.5};
    return c[g.bounded(3)];
}

// A template whose fields stand between bars, wide enough for any amount.
const QString SablonRetur = QStringLiteral(
    "#DenumireFirmaxxxxxxxxxxxxxxxxxx#|#Cumparatorxxxxxxxxxxxxxxx#\r\n"
    "#OBSERVATII#\r\n"
    "<!--init corp repetitiv -->\r\n"
    "R|#carxxxxxx#|#valoarxxxxxxxxx#|#Bazaxxxxxxxxxxx#|#ValTVAxxxxxxxxx#|#ValComisxxxxxxx#|#ValComBazaxxxxx#|\r\n"
    "<!-- fin corp repetitiv-->\r\n"
    "S|#valtotalaxxxxxx#|#TVAxxxxxxxxxxxx#|#Comisionxxxxxxx#|#TVAComisxxxxxxx#|#valplataxxxxxxx#|#TVAplataxxxxxxx#|\r\n"
    "<!--init corp comis -->\r\n"
    "C|#VCxxxxxxx#|#ValDefComisxxxx#|\r\n"
    "<!--fin corp comis -->\r\n"
    "K|#Cotidienexxxxxx#|\r\n"
    "<!--subsol Zarn-->\r\n");

std::vector<QStringList> Linii(const QString &text, const QString &eticheta)
{
    std::vector<QStringList> r;
    for (const QString &l : text.split(QStringLiteral("\r\n")))
        if (l.startsWith(eticheta + u'|')) r.push_back(l.split(u'|').mid(1));
    return r;
}

// A return note's figures read back from its text.
struct NotaRetur {
    Currency Valoare, Tva, Comision, DePlata;
};

// The receipt line `id` of issue (publicatie, 1) at `pret` and `cota` (Null: empty).
void ReceptieCu(FixturaActRetur &fx, qint32 id, qint32 publicatie, Currency pret, const QVariant &cota)
{
    fx.bd().Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, TVA, "
                                   "CantitateSuma) VALUES (?, 1, ?, 1, '', ?, ?, ?, 5000)"),
                    {id, publicatie, fx.Zi, QVariant::fromValue(pret), cota});
}

// The note of client 2 for the request day `zi`, read back from its text and checked
// row by row: the rows' base and VAT make their value, the totals and the commission
// blocks are the rows' sums, the values those of `valori`.
NotaRetur Nota(FixturaActRetur &fx, const QDate &zi, const std::map<qint64, Currency> &valori)
{
    const AvizText::Rezultat r = ActRetur::CompleteazaActRetur(fx.bd(), SablonRetur, zi, fx.Punct(2), 2, 1, SpunePrinDialog);
    EXPECT_TRUE(r.Produs);
    NotaRetur n;
    for (const QStringList &c : Linii(r.Text, QStringLiteral("R"))) {
        const Currency v = Bani(c[1]), b = Bani(c[2]), t = Bani(c[3]), vc = Bani(c[4]);
        EXPECT_EQ(b + t, v) << c.join(u'|').toStdString();
        n.Valoare += v;
        n.Tva += t;
        n.Comision += v - vc;
        n.DePlata += vc;
    }
    const auto s = Linii(r.Text, QStringLiteral("S"));
    EXPECT_EQ(s.size(), 1u);
    if (s.size() != 1) return n;
    EXPECT_EQ(Bani(s[0][0]), n.Valoare);
    EXPECT_EQ(Bani(s[0][1]), n.Tva);
    EXPECT_EQ(Bani(s[0][2]), n.Comision);
    EXPECT_EQ(Bani(s[0][4]), n.DePlata);
    EXPECT_EQ(Bani(s[0][3]) + Bani(s[0][5]), n.Tva);
    Currency blocuri;
    for (const QStringList &c : Linii(r.Text, QStringLiteral("C"))) blocuri += Bani(c[1]);
    EXPECT_EQ(blocuri, n.Comision);
    Currency asteptat;
    for (const auto &[id, v] : valori) asteptat += v;
    EXPECT_EQ(n.Valoare, asteptat);
    return n;
}

} // namespace

namespace {

// One returned line of client 2: copies delivered and returned, on request day 0 or 1.
struct LinieRetur {
    Currency Pret;
    QVariant Cota;  // Null: the receipt line's rate left empty
    int Livrat = 0, Inapoi = 0;
    double Comision = 0;
    int Zi = 0;
};

// What the month credits the client: the return invoice's total and its amount to pay.
struct Creditat {
    Currency Total, DePlata;
};

// The lines' two return documents (one per request day) through the return note's
// text, the documents' sums, the return invoice's window, stored row and page, the
// monthly sheet and the clients' statement: one return the same on each. `rezultat`:
// the invoice's figures.
void VerificaReturi(const std::vector<LinieRetur> &linii, Creditat &rezultat)
{
    {
        FixturaActRetur x;
        const QDate Zi = x.Zi;
        x.Executa("INSERT INTO Soferi (SoferID, NumeSofer, TraseuID, DataStart) VALUES (4, 'POPESCU ION', 1, '2000-01-01')");

        // Two request days, each a return document of a few lines.
        const QDate zile[] = {Zi, Zi.addDays(3)};
        std::map<qint64, Currency> valori[2];
        qint32 id = 100;
        for (const LinieRetur &l : linii) {
            const int zi = l.Zi;
            x.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, 1, 5)",
                      {id, QStringLiteral("P%1").arg(id)});
            ReceptieCu(x, id, id, l.Pret, l.Cota);
            x.Retur(id, 2, id, 1, "", l.Inapoi, l.Comision, l.Livrat, Zi, zile[zi]);
            x.Executa("UPDATE ReturIesiri SET ActID = ? WHERE ReturID = ?", {zi + 1, id});
            const CifreLinie::Cifre c = CifreLinie::Linie(l.Inapoi, l.Pret, qint32(VarLong(l.Cota)), l.Comision);
            valori[zi][id] = c.Valoare;
            ++id;
        }

        Currency creditat, creditatBaza, creditatTva, creditatComision;
        for (int zi = 0; zi < 2; ++zi) {
            if (valori[zi].empty()) continue;
            SCOPED_TRACE(zile[zi].toString(Qt::ISODate).toStdString());
            const NotaRetur nota = Nota(x, zile[zi], valori[zi]);
            // The return document: exactly its note's totals.
            x.Executa("INSERT INTO ActeRetur (ActID, Serie, Numar, Data, PunctID, Facturat) VALUES (?, 'R', ?, ?, 2, 0)",
                      {zi + 1, zi + 1, zile[zi]});
            const FacturaRetur::SumeActRetur s = FacturaRetur::SumeAct(x.bd(), zi + 1);
            EXPECT_EQ(s.LiniiFaraPret, 0);
            EXPECT_EQ(s.Sume.Total, nota.Valoare);
            EXPECT_EQ(s.Sume.TVA, nota.Tva);
            EXPECT_EQ(s.Sume.Valoare + s.Sume.TVA, s.Sume.Total);
            EXPECT_EQ(s.Sume.ComTotal, nota.Comision);
            EXPECT_EQ(s.Sume.ComValoare + s.Sume.ComTVA, s.Sume.ComTotal);
            // The list shows and the boxes receive the same cents.
            EXPECT_EQ(SumeFactura::TextAfisat(s.Sume.Total), FormatSuma(nota.Valoare));
            creditat += nota.Valoare;
            creditatBaza += s.Sume.Valoare;
            creditatTva += s.Sume.TVA;
            creditatComision += nota.Comision;
            // The monthly sheet counts the day as its note's amount to pay.
            const FisaLunara::Fisa f = FisaLunara::Calculeaza(x.bd(), false, 2, Zi);
            EXPECT_EQ(f.Zile[size_t(zile[zi].day() - 1)].Retur, nota.DePlata);
        }
        // The return invoice saved through its window: its list, its boxes and its stored
        // row hold the documents' sums.
        qint64 factura = 0;
        {
            frmFacturiRetur w;
            w.Incarca();
            w.cboClienti->SetValue(2);
            x.dlg.ActiuniModale.push_back([](QDialog &dlg) {
                auto &p = static_cast<frmAddAvizeInFactRetur &>(dlg);
                for (int i = 0; i < p.lvw->Count(); ++i) p.lvw->Item(i).SetChecked(true);
                p.cmdAdd_Click();
            });
            w.cmdOK_Click();
            x.dlg.ActiuniModale.clear();
            Currency lista;
            for (int i = 0; i < w.lvw->Count(); ++i) lista += Bani(w.lvw->Item(i).SubItem(6));
            EXPECT_EQ(lista, creditat);
            EXPECT_EQ(w.txtValoare->text(), FormatSuma(creditatBaza));
            EXPECT_EQ(w.txtValTVA->text(), FormatSuma(creditatTva));
            EXPECT_EQ(w.txtValTotala->text(), FormatSuma(creditat));
            w.cmdSave_Click();
            factura = w.UltimaFactura();
        }
        ASSERT_NE(factura, 0) << x.dlg.TexteMesaje().join(u'|').toStdString();
        Recordset stocat = x.bd().OpenRecordset(QStringLiteral("SELECT Valoare, ValTVA, ValTotala FROM FacturiIesiri WHERE FacturaID = ?"),
                                                {factura});
        ASSERT_FALSE(stocat.Eof());
        EXPECT_EQ(stocat.Cur(QStringLiteral("Valoare")), creditatBaza);
        EXPECT_EQ(stocat.Cur(QStringLiteral("ValTVA")), creditatTva);
        EXPECT_EQ(stocat.Cur(QStringLiteral("ValTotala")), creditat);

        // Its page: one row per document, its printed totals their sums.
        const auto facturaOpt = FacturaSalvata::CitesteFactura(x.bd(), factura);
        ASSERT_TRUE(facturaOpt.has_value());
        const auto randuri = FacturaRetur::RanduriRetur(x.bd(), *facturaOpt, SpunePrinDialog);
        Currency dinRanduri;
        for (const auto &r : randuri) {
            const auto m = QRegularExpression(QStringLiteral("\\((-?[0-9.]+) lei\\)")).match(r.Produs);
            ASSERT_TRUE(m.hasMatch()) << r.Produs.toStdString();
            dinRanduri += Bani(m.captured(1));
        }
        EXPECT_EQ(dinRanduri, creditat);
        const FacturaSalvata::Totaluri t = FacturaSalvata::TotaluriTiparite(randuri);
        EXPECT_EQ(t.G, creditat);
        EXPECT_EQ(t.DG, creditatComision);

        // The month: the sheet's days chain, its totals are its days' sums; the
        // statement of the clients counts what the sheet counts.
        x.Executa("INSERT INTO Incasari (PunctID, Data, SumaIesita, SumaCartele, PlusMinus) VALUES (2, ?, ?, 0, 0)",
                  {zile[1].addDays(2), QVariant::fromValue(t.G - t.DG)});
        const FisaLunara::Fisa f = FisaLunara::Calculeaza(x.bd(), false, 2, Zi);
        Currency sold, marfa, retur;
        for (const FisaLunara::Zi &z : f.Zile) {
            sold = sold + z.Marfa - z.Retur - z.SumaIesita - z.SumaCartele + z.PlusMinus;
            EXPECT_EQ(z.Sold, sold);
            marfa += z.Marfa;
            retur += z.Retur;
        }
        EXPECT_EQ(f.Marfa, marfa);
        EXPECT_EQ(f.Retur, retur);
        EXPECT_EQ(f.Retur, t.G - t.DG) << "the credit paid out equals the returns counted";
        Currency livrari;
        Recordset pp = x.bd().OpenRecordset(QStringLiteral("SELECT ID, Cantitate, Comision FROM PunctPublicatie"));
        for (; !pp.Eof(); pp.MoveNext()) {
            const qint64 id = pp.Long(QStringLiteral("ID"));
            const Currency pret = VarCurrency(x.bd().Scalar(QStringLiteral("SELECT Pret FROM DetaliiPublicatie WHERE IntrariID = ?"), {id}));
            livrari += CifreLinie::Linie(pp.Long(QStringLiteral("Cantitate")), pret, 0, pp.Double(QStringLiteral("Comision"))).DePlata;
        }
        EXPECT_EQ(f.Marfa, livrari);

        const QDate martie(Zi.year(), Zi.month(), 1);
        QStringList mesaje;  // what the opening balances told
        const auto parteneri = TotaluriLunare::Randuri(x.bd(), 4, martie, martie.addMonths(1),
                                                       [&](bool furnizor, qint64 cheie, const QDate &luna) {
                                                           return Solduri::CitesteSoldInitial(
                                                               x.bd(), furnizor ? Solduri::Fel::Furnizor : Solduri::Fel::Punct,
                                                               cheie, luna, mesaje);
                                                       });
        ASSERT_EQ(parteneri.size(), 1u);
        const auto &v = parteneri[0].Valori;
        EXPECT_EQ(v[TotaluriLunare::Marfa], f.Marfa);
        EXPECT_EQ(v[TotaluriLunare::Retur], f.Retur);
        EXPECT_EQ(v[TotaluriLunare::Final], f.Sold);
        // The closing as the statement shows it is the amount saved as April's opening.
        Currency citit;
        ASSERT_TRUE(CitesteSumaCelula(TextSumaRaport(v[TotaluriLunare::Final], true), citit));
        EXPECT_EQ(citit, v[TotaluriLunare::Final]);
        x.Executa("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (2, ?, ?)", {martie, QVariant::fromValue(citit)});
        EXPECT_EQ(Solduri::CitesteSoldInitial(x.bd(), Solduri::Fel::Punct, 2, martie.addMonths(1), mesaje), f.Sold);
        rezultat = {t.G, t.G - t.DG};
    }
}

} // namespace

TEST(BaniRetur, OneReturnIsWorthTheSameOnItsNoteInvoiceSheetAndStatement)
{
    for (const quint64 samanta : Seminte()) {
        SCOPED_TRACE(testing::Message() << "samanta " << samanta);
        QRandomGenerator g{quint32(samanta)};
        std::vector<LinieRetur> linii(1 + size_t(g.bounded(10)));
        for (LinieRetur &l : linii) {
            l.Zi = int(g.bounded(2));
            l.Pret = PretAleator(g);
            l.Cota = CotaAleatoare(g);
            l.Livrat = 1 + int(g.bounded(5000));
            l.Inapoi = 1 + int(g.bounded(quint32(l.Livrat)));
            l.Comision = ComisionAleator(g);
        }
        Creditat r;
        VerificaReturi(linii, r);
        if (::testing::Test::HasFailure()) return;
    }
}

// The returns that showed the faults, each on its note, invoice, sheet and statement.
TEST(BaniRetur, TheCasesFoundWithANewFirmsData)
{
    const auto L = [](const char *pret, QVariant cota, int inapoi, double comision = 0, int zi = 0) {
        return LinieRetur{Bani(QString::fromLatin1(pret)), std::move(cota), 5000, inapoi, comision, zi};
    };
    const struct Caz {
        const char *nume;
        std::vector<LinieRetur> linii;
        const char *total, *dePlata;
    } cazuri[] = {
        {"one return of many copies with commission: one amount everywhere",
         {L("10.3333", 9, 943, 12.5)}, "9744.30", "8526.26"},
        {"two return notes of 1.03 and 7.50 on one invoice: 8.53", {L("1.03", 9, 1), L("7.50", 9, 1, 0, 1)}, "8.53", "8.53"},
        {"an empty rate and a price of four decimals",
         {L("3.3333", QVariant(), 3000, 22.5), L("4999.99", 19, 2, 12.5, 1), L("0.13", 5, 4999, 0, 1)},
         "20649.75", "17149.77"},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.nume);
        Creditat r;
        VerificaReturi(c.linii, r);
        EXPECT_EQ(r.Total, Bani(QString::fromLatin1(c.total)));
        EXPECT_EQ(r.DePlata, Bani(QString::fromLatin1(c.dePlata)));
    }
}

namespace {

class BaniNIR : public ReceptieFixture {
protected:
    // The note `nir` (of a supplier invoice, kind 2 when `factura`) as its window builds it.
    void Nota(qint64 nir, const QDate &zi, bool factura = true)
    {
        bd().Execute(QStringLiteral("INSERT INTO ActeIntrari (ActID, Serie, Numar, FurnizorID, TipActID, Data) VALUES (?, 'FX', 1, 1, ?, ?)"),
                     {nir, factura ? 8 : 9, zi});
        bd().Execute(QStringLiteral("INSERT INTO Niruri (NIRID, NrNIR, DataNIR, ActID, GestiuneID) VALUES (?, ?, ?, ?, 1)"),
                     {nir, nir, zi, nir});
    }
    struct Tiparit {
        std::vector<QStringList> Randuri;  // columns 1..14 of each row
        QStringList Total;                 // columns 1..14 of the totals row
    };
    Tiparit Deschide(qint64 nir)
    {
        frmNIR w;
        w.TipForm = 1;
        w.NirID = qint32(nir);
        w.Form_Load();
        Tiparit t;
        for (int r = 8; r < w.Grid->Randuri(); ++r) {
            QStringList l;
            for (int c = 1; c <= 14; ++c) l << w.Grid->Text(r, c);
            if (l[0].startsWith(QStringLiteral("TOTAL DE PLATA"))) {
                t.Total = l;
                break;
            }
            t.Randuri.push_back(l);
        }
        return t;
    }
};

// A row's figures: cost + mark-up + VAT = sale value; the sale value is the quantity x
// the printed sale price, rounded once; the totals are the rows' sums.
Currency VerificaNota(const std::vector<QStringList> &randuri, const QStringList &total)
{
    Currency cost, tvaDeductibil, vanzare, tva, adaos;
    for (const QStringList &r : randuri) {
        SCOPED_TRACE(r.join(u'|').toStdString());
        const qint64 q = r[4].trimmed().toLongLong();
        EXPECT_EQ(Bani(r[10]), CifreLinie::Valoare(q, Bani(r[9])));
        EXPECT_EQ(Bani(r[6]) + Bani(r[13]) + Bani(r[11]), Bani(r[10]));
        cost += Bani(r[6]);
        tvaDeductibil += Bani(r[7]);
        vanzare += Bani(r[10]);
        tva += Bani(r[11]);
        adaos += Bani(r[13]);
    }
    EXPECT_EQ(Bani(total[6]), cost);
    EXPECT_EQ(Bani(total[7]), tvaDeductibil);
    EXPECT_EQ(Bani(total[10]), vanzare);
    EXPECT_EQ(Bani(total[11]), tva);
    EXPECT_EQ(Bani(total[13]), adaos);
    EXPECT_EQ(Bani(total[0].mid(total[0].indexOf(u':') + 1)), cost + tvaDeductibil);
    return cost + tvaDeductibil;
}

} // namespace

TEST_F(BaniNIR, ANoteAddsUpAndPaysWhatTheSuppliersSheetCountsForTheDay)
{
    Furnizor(1, QStringLiteral("Distrib"));
    for (const quint64 samanta : Seminte()) {
        SCOPED_TRACE(testing::Message() << "samanta " << samanta);
        bd().Execute(QStringLiteral("DELETE FROM DetaliiPublicatie"));
        bd().Execute(QStringLiteral("DELETE FROM Niruri"));
        bd().Execute(QStringLiteral("DELETE FROM ActeIntrari"));
        bd().Execute(QStringLiteral("DELETE FROM Publicatii"));
        QRandomGenerator g{quint32(samanta)};
        // The 5th: lines priced by their sale price less commission, on a supplier
        // invoice's note. The 6th: lines with a purchase price of their own.
        Nota(1, Zi(5));
        Nota(2, Zi(6), g.bounded(2) == 0);
        const int n = 1 + int(g.bounded(12));
        for (int i = 0; i < n; ++i) {
            const qint64 id = 100 + i;
            const bool cuAchizitie = g.bounded(3) == 0;
            Publicatie(id, QStringLiteral("P%1").arg(id));
            const Currency pret = PretAleator(g);
            QVariant achizitie;
            if (cuAchizitie) achizitie = QVariant::fromValue(Currency::FromRaw(1 + qint64(g.bounded(quint64(pret.Raw())))));
            // A commission of 0 on the 5th is refused a message: kept to 12.5 and 22.5 there.
            const double comision = cuAchizitie ? ComisionAleator(g) : (g.bounded(2) == 0 ? 12.5 : 22.5);
            const QDate zi = cuAchizitie ? Zi(6) : Zi(5);
            Linie(id, id, 1, QString(), zi, 1, QVariant::fromValue(pret), 1 + qint64(g.bounded(5000)), CotaAleatoare(g), comision,
                  achizitie, cuAchizitie ? 2 : 1, cuAchizitie ? 2 : 1);
        }
        const FisaLunara::Fisa fisa = FisaLunara::Calculeaza(bd(), true, 1, Zi(5));
        for (qint64 nir : {1, 2}) {
            SCOPED_TRACE(nir);
            const Tiparit t = Deschide(nir);
            if (t.Randuri.empty()) continue;
            const Currency dePlata = VerificaNota(t.Randuri, t.Total);
            if (nir == 1) EXPECT_EQ(dePlata, fisa.Zile[4].Marfa) << "the supplier's sheet counts the day as its note";
        }
        EXPECT_TRUE(d.Mesaje.empty());
        if (::testing::Test::HasFailure()) return;
    }
}

// The cases found with a new firm's data.
TEST_F(BaniNIR, RowsAsPrinted)
{
    Furnizor(1, QStringLiteral("Distrib"));
    const struct Caz {
        const char *pret, *achizitie;
        qint64 cant;
        QVariant cota;
        double comision;
        QStringList rand;  // Cant., purchase price, cost, deductible VAT, rate, sale price, sale value, VAT, Com %, mark-up
    } cazuri[] = {
        // A unit price with its stored decimals: 1999 x 0.104 = 207.90, never 1999 x "0.10".
        {"0.104", nullptr, 1999, 0, 12.5,
         {"1999 ", "0.091 ", "181.91 ", "0.00 ", "0 ", "0.104 ", "207.90 ", "0.00 ", "12.5 ", "25.99 "}},
        // Cost + mark-up + VAT make the sale value: 541.67 + 77.38 + 30.95 = 650.00.
        {"6.50", nullptr, 100, 5, 12.5,
         {"100 ", "5.4167 ", "541.67 ", "27.08 ", "5 ", "6.50 ", "650.00 ", "30.95 ", "12.5 ", "77.38 "}},
        // An empty rate is 0.
        {"10.3333", nullptr, 3000, QVariant(), 22.5,
         {"3000 ", "8.0083 ", "24024.92 ", "0.00 ", "0 ", "10.3333 ", "30999.90 ", "0.00 ", "22.5 ", "6974.98 "}},
        // A purchase price of its own: its value rounded once, its VAT on it.
        {"4999.99", "3333.3333", 3, 19, 0,
         {"3 ", "3333.3333 ", "10000.00 ", "1900.00 ", "19 ", "4999.99 ", "14999.97 ", "2394.95 ", "20.67 ", "2605.02 "}},
    };
    qint64 nir = 0;
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.pret);
        ++nir;
        Nota(nir, Zi(int(nir)));
        Publicatie(nir, QStringLiteral("P%1").arg(nir));
        Linie(nir, nir, 1, QString(), Zi(int(nir)), 1, QString::fromLatin1(c.pret), c.cant, c.cota, c.comision,
              c.achizitie ? QVariant(QString::fromLatin1(c.achizitie)) : QVariant(), nir, nir);
        const Tiparit t = Deschide(nir);
        ASSERT_EQ(t.Randuri.size(), 1u);
        EXPECT_EQ(t.Randuri[0].mid(4), c.rand);
        VerificaNota(t.Randuri, t.Total);
    }
}

TEST(BaniRetur, TwoReturnNotesOfOneInvoiceAreCreditedAtTheirSum)
{
    // 1 x 1.03 at 9 % and 1 x 7.50: 1.03 + 7.50 = 8.53 on the rows, the totals and the sheet.
    FixturaActRetur x;
    ReceptieCu(x, 1, 1, Bani(QStringLiteral("1.03")), 9);
    ReceptieCu(x, 2, 2, Bani(QStringLiteral("7.50")), 9);
    x.Retur(1, 2, 1, 1, "", 1, 0);
    x.Retur(2, 2, 2, 1, "", 1, 0, 10, x.Zi, x.Zi.addDays(1));
    x.Executa("INSERT INTO FacturiIesiri (FacturaID, Serie, Numar, PunctID, TipActID, Data) VALUES (1, 'FR', '1', 2, 2, ?)", {x.Zi});
    for (int act : {1, 2}) {
        x.Executa("INSERT INTO ActeRetur (ActID, Serie, Numar, Data, PunctID, Facturat, FacturaID) VALUES (?, 'R', ?, ?, 2, 1, 1)",
                  {act, act, x.Zi.addDays(act - 1)});
        x.Executa("UPDATE ReturIesiri SET ActID = ? WHERE ReturID = ?", {act, act});
    }
    const auto randuri = FacturaRetur::RanduriRetur(x.bd(), *FacturaSalvata::CitesteFactura(x.bd(), 1), SpunePrinDialog);
    ASSERT_EQ(randuri.size(), 2u);
    EXPECT_TRUE(randuri[0].Produs.endsWith(QStringLiteral("(1.03 lei)"))) << randuri[0].Produs.toStdString();
    EXPECT_TRUE(randuri[1].Produs.endsWith(QStringLiteral("(7.50 lei)"))) << randuri[1].Produs.toStdString();
    // 0.94 + 0.09 and 6.88 + 0.62.
    EXPECT_EQ(randuri[0].Sume.Valoare, Bani(QStringLiteral("0.94")));
    EXPECT_EQ(randuri[0].Sume.TVA, Bani(QStringLiteral("0.09")));
    const FacturaSalvata::Totaluri t = FacturaSalvata::TotaluriTiparite(randuri);
    EXPECT_EQ(t.G, Bani(QStringLiteral("8.53")));
    EXPECT_EQ(t.N + t.V, t.G);
    EXPECT_EQ(FisaLunara::Calculeaza(x.bd(), false, 2, x.Zi).Retur, Bani(QStringLiteral("8.53")));
}

TEST(BaniRetur, AnEmptyRateOnAReceiptLineIsZeroOnTheSheet)
{
    // A receipt line with an empty rate: the sheet's row of it (rate 0) counts its
    // copies received and its stock.
    FixturaActRetur x;
    x.Executa("INSERT INTO DetaliiPublicatie (IntrariID, ReceptieID, PublicatieID, Nr, Nr2, Data, Pret, TVA, CantitateSuma) "
              "VALUES (1, 1, 1, 5, '', ?, 2.5, NULL, 40)",
              {x.Zi});
    Desfasurator::SursaRand s;
    s.PublicatieID = 1;
    s.Nr = 5;
    s.Nr2 = QStringLiteral("");
    s.Pret = Bani(QStringLiteral("2.5"));
    s.TVA = CitesteCotaTVA(QVariant());
    EXPECT_EQ(s.TVA, 0);
    EXPECT_EQ(Desfasurator::CantitateReceptie(x.bd(), s, 1).Cantitate, 40);
    EXPECT_EQ(Desfasurator::StocAnterior(x.bd(), s, 2, 1), 40);
    // The receipt counts the issue whatever its rate.
    EXPECT_EQ(AnteReceptie::CalculeazaStoc(x.bd(), {0, x.Zi, 1}, {1, 5, QStringLiteral(""), 0, 0}).Anterior, 40);
}
