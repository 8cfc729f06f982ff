// The text delivery note: line amounts, totals, rows, commission blocks and the
// whole note filled from a template.
#include "FixturaAvize.h"
#include "documents/AvizText.h"
#include "documents/FereastraMesaje.h"
#include "documents/PretLivrare.h"
#include "documents/SablonText.h"
#include "documents/SumeFactura.h"
#include "foundation/CifreLinie.h"
#include "foundation/DepasireSuma.h"
#include "foundation/Rutine.h"
#include "support/DialoguriScriptate.h"
#include "support/NumeLungi.h"
#include "support/TextTiparit.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace AvizText;

namespace {

// Amounts are written as text, so no binary fraction enters a comparison; a text that does not
// parse fails the test here and yields a default-constructed amount.
Currency C(const char *t)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(t), c)) << t;
    return c;
}

// A row block that shows every row field between bars.
const QString kBlocRandAviz = QStringLiteral(
    "|#n#|#T#|#denumirepublicatiexxxxxxx#|#nr_ap#|#TV#|#co#|#Cot#|#ca#|#pret#|#valoar#|#di#|#Baza#|#ValTVA#|#ValPlata#|"
    "#ValComis#|#ValComBaza#|\r");

// Splits a filled row into its fields.
QStringList Campuri(const QString &rand) { return rand.split(u'|').mid(1, 16); }

// The qualified name is needed: inside this namespace an unqualified PunctDin finds this helper,
// which takes an id, and not the function that reads a point from a recordset.
Punct PunctDin(BazaDate &bd, qint32 id)
{
    return AvizText::PunctDin(bd.OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = ?"), {id}));
}

// A short template with the note's parts in printing order. For the padded fields the token's
// length is the printed width, hence the runs of x. The CRLF joins let the tests split the note
// and address its lines by index; the marker lines leave no line of their own in the output.
QString SablonMic()
{
    return QStringList{QStringLiteral("[#nraviz#][#DataAviz#][#Nume Vanzatorxxxxxxxxxxxxxxxxx#][#NRSER#]"),
                       QStringLiteral("[#ContCumparatorxxxxxxxxxxxxxxxx#][#Adresaxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx#]"),
                       QStringLiteral("[#OBSERVATII#][#NUMEINTOCMITORxxxxxxxxxxxxxxxxxxxx#]"),
                       SablonText::InitRanduri,
                       QStringLiteral("R #n# #denumirepublicatiexxxxxxx# #ca# #valoar#"),
                       SablonText::FinRanduri,
                       QStringLiteral("[#Cant1#][#valtotala#][#Comision#][#TVAComis#][#valplata#][#TVAplata#][#n#]"),
                       SablonText::InitComisioane,
                       QStringLiteral("C [#VC#][#ValDefComis#]"),
                       SablonText::FinComisioane,
                       QStringLiteral("[#Cotidiene#][#Saptamana#][#Diferente#][#ValFinala#]"),
                       SablonText::JetonSubsol}
               .join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n");
}

// No price is set, so a line built here can be priced by a receipt line alone; the return quota of
// 100 is what the Cot field prints.
AvizText::Linie LinieNota(qint32 publicatie, qint32 nr, const QString &nr2, QDate data, int cant, double comision)
{
    AvizText::Linie l;
    l.PublicatieID = publicatie;
    l.Nr = nr;
    l.Nr2 = nr2;
    l.Data = data;
    l.Cantitate = cant;
    l.Comision = comision;
    l.CotaRetur = 100;
    return l;
}

} // namespace

TEST(AvizText, LineFiguresAreEachRoundedOnceAndTotalsAddThem)
{
    // 10 x 2.50 at VAT 5 and commission 20: the commission is on the value with VAT.
    const Valori v = CalculeazaLinie(C("2.50"), 5, 10, 20);
    EXPECT_EQ(v.V, C("25"));
    // The 25.00 splits into 25 / 1.05 = 23.81 and 1.19 of VAT, the commission of 5.00 into 4.76
    // and 0.24, and the 20.00 left to pay has the base 23.81 - 4.76 = 19.05.
    EXPECT_EQ(v.C.Baza, C("23.81"));
    EXPECT_EQ(v.C.Tva, C("1.19"));
    EXPECT_EQ(v.C.DePlata, C("20"));
    EXPECT_EQ(v.C.DePlataBaza, C("19.05"));
    EXPECT_EQ(v.C.ComisionBaza, C("4.76"));
    EXPECT_EQ(v.C.ComisionTva, C("0.24"));
    AvizText::Totaluri t;
    // The second argument is the publication's kind, an index into Tip, where the value without
    // VAT is summed.
    t.Adauga(v, 1);
    t.Incheie();
    // Nota is read by position: 3 and 7 hold base and VAT at the rate of 5, 4 and 8 the
    // commission's base and VAT at that rate, 11 and 12 the whole commission and its VAT, 13 and
    // 14 the payable sum and its VAT, 1.19 - 0.24 = 0.95.
    EXPECT_EQ(t.Nota[3], C("23.81"));
    EXPECT_EQ(t.Nota[4], C("4.76"));
    EXPECT_EQ(t.Nota[7], C("1.19"));
    EXPECT_EQ(t.Nota[8], C("0.24"));
    EXPECT_EQ(t.Nota[11], C("5"));
    EXPECT_EQ(t.Nota[12], C("0.24"));
    EXPECT_EQ(t.Nota[13], C("20"));
    EXPECT_EQ(t.Nota[14], C("0.95"));
    EXPECT_EQ(t.Tip[1], C("23.81"));
    EXPECT_EQ(Suma(t.Nota[11]), QStringLiteral("5.00"));
    EXPECT_EQ(Suma(t.Nota[13]), QStringLiteral("20.00"));
    EXPECT_EQ(Suma(t.Nota[14]), QStringLiteral("0.95"));
}

TEST(AvizText, ALineAtAnotherVatRateKeepsItsOwnSumsAndItsCommission)
{
    // VAT 9: totals 3 to 10 (rates 5 and 19) stay zero, its figures are in its rate's
    // sums, the commission in 11 and 12 and the payable value is the value less it.
    const Valori v = CalculeazaLinie(C("10.90"), 9, 10, 10);
    AvizText::Totaluri t;
    t.Adauga(v, 2);
    t.Incheie();
    for (int i = 3; i <= 10; ++i) EXPECT_TRUE(t.Nota[size_t(i)].IsZero()) << i;
    // 10 x 10.90 = 109.00 holds 9.00 of VAT; the 10 % commission of 10.90 holds 0.90, so 98.10
    // with 8.10 of VAT remains to pay.
    EXPECT_EQ(t.Nota[1], C("109"));
    EXPECT_EQ(t.Nota[2], C("9"));
    EXPECT_EQ(t.Nota[11], C("10.90"));
    EXPECT_EQ(t.Nota[12], C("0.90"));
    EXPECT_EQ(t.Nota[13], C("98.10"));
    EXPECT_EQ(t.Nota[14], C("8.10"));
    ASSERT_EQ(t.PeCota.count(9), 1u);
    EXPECT_EQ(t.PeCota.at(9).Baza, C("100"));
    // A kind outside 1..10 has no total and is no fault.
    t.Adauga(v, 42);
}

TEST(AvizText, RowFieldsAsTheNotePrintsThem)
{
    FixturaAvize fx;
    DialoguriScriptate d;
    fx.Receptie(3, 1, 11, "", "1.225", 19);
    const AvizText::Randuri r = CompleteazaRanduriAviz(fx.t.bd(), kBlocRandAviz,
                                              {LinieNota(1, 10, QString(), fx.Zi, 10, 20), LinieNota(1, 11, QString(), fx.Zi, 1, 0)});
    const QStringList randuri = r.Text.split(u'\r', Qt::SkipEmptyParts);
    ASSERT_EQ(randuri.size(), 2);
    const QStringList c = Campuri(randuri[0]);
    // Each field here is as wide as its token: counters, copies and prices are pushed to the
    // right, while titles, issues and some of the sums start at the left.
    EXPECT_EQ(c[0], QStringLiteral("  1"));
    EXPECT_EQ(c[1], QStringLiteral("COT"));
    EXPECT_EQ(c[2], QStringLiteral("Ziarul                     "));
    EXPECT_EQ(c[3], QStringLiteral("10     "));
    EXPECT_EQ(c[4], QStringLiteral("   5"));
    EXPECT_EQ(c[5], QStringLiteral("  20"));
    EXPECT_EQ(c[6], QStringLiteral("  100"));
    EXPECT_EQ(c[7], QStringLiteral("  10"));
    EXPECT_EQ(c[8], QStringLiteral("  2.50"));
    EXPECT_EQ(c[9], QStringLiteral("   25.00"));
    EXPECT_EQ(c[10], QStringLiteral("    "));
    EXPECT_EQ(c[11], QStringLiteral("23.81 "));  // money: two decimals
    EXPECT_EQ(c[12], QStringLiteral("    1.19"));
    // Read these last tokens by what they print and not by name: ValPlata gives the value without
    // VAT, ValComis the sum to pay after commission, and ValComBaza that sum without VAT.
    EXPECT_EQ(c[13], QStringLiteral("23.81     "));
    EXPECT_EQ(c[14], QStringLiteral("20.00     "));
    EXPECT_EQ(c[15], QStringLiteral("19.05       "));
    const QStringList c2 = Campuri(randuri[1]);
    EXPECT_EQ(c2[0], QStringLiteral("  2"));
    // The price with its stored decimals; the value 1 x 1.225 to the cent, half to even.
    EXPECT_EQ(c2[8], QStringLiteral(" 1.225"));
    EXPECT_EQ(c2[9], QStringLiteral("    1.22"));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST(AvizText, PricesComeFromTheReceiptLineOfTheDayElseFromTheLineForStockIssues)
{
    FixturaAvize fx;
    BazaDate &bd = fx.t.bd();
    // Nr2 is compared exactly: "A" is not "a", and no pattern characters apply.
    fx.Receptie(3, 2, 8, "%", "9", 19);
    EXPECT_EQ(PretLinieLivrare(bd, 2, 7, QStringLiteral("A"), fx.Zi, {}, {})->Pret, C("100"));
    // The line brings no price of its own in these calls, so a suffix that finds no receipt line
    // gives an empty result.
    EXPECT_FALSE(PretLinieLivrare(bd, 2, 7, QStringLiteral("a"), fx.Zi, {}, {}));
    EXPECT_FALSE(PretLinieLivrare(bd, 2, 8, QStringLiteral("_"), fx.Zi, {}, {}));
    // An issue added from stock: received on another day, priced from the line.
    fx.Receptie(4, 1, 9, "", "3", 5, fx.Zi.addDays(-3));
    // The receipt three days earlier, at 3.00 and VAT 5, is not used: with none on the day itself,
    // the price and rate stored on the line win, and DinLinie marks where they came from.
    const auto p = PretLinieLivrare(bd, 1, 9, QString(), fx.Zi, QStringLiteral("3.10"), 9);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->DinLinie);
    EXPECT_EQ(p->Pret, C("3.10"));
    EXPECT_EQ(p->TVA, 9);
}

TEST(AvizText, AnIssueWithoutAnyReceiptLineStopsTheRows)
{
    FixturaAvize fx;
    DialoguriScriptate d;
    // The middle line asks for issue 99, which has no receipt line and brings no price. The rows
    // stop there for good: the third line could be priced at 100.00 but is neither printed nor
    // totalled, which leaves one row and 25.00.
    const AvizText::Randuri r = CompleteazaRanduriAviz(fx.t.bd(), kBlocRandAviz,
                                              {LinieNota(1, 10, QString(), fx.Zi, 10, 20), LinieNota(1, 99, QString(), fx.Zi, 5, 20),
                                               LinieNota(2, 7, QStringLiteral("A"), fx.Zi, 1, 20)});
    EXPECT_TRUE(r.Oprit);
    EXPECT_EQ(r.Text.count(u'\r'), 1);
    EXPECT_EQ(r.Total.Nota[1], C("25"));
    EXPECT_EQ(r.Listate.size(), 1u);
    EXPECT_TRUE(d.Mesaje.empty());  // the note tells it (CompleteazaAviz)
}

TEST(AvizText, OneCommissionBlockPerPercentAscendingWithExactPercents)
{
    const QString bloc = QStringLiteral("[#VC#][#ValDefComis#]");
    using L = AvizText::Randuri::Listata;
    // Procente lists the percents of the lines, repeats included, and Listate the printed lines
    // with percent and value; a block comes out once for each distinct percent.
    struct Caz {
        std::vector<double> Procente;
        std::vector<L> Listate;
        QString Asteptat;
    } cazuri[] = {
        {{12, 12}, {L{12, C("100")}, L{12, C("33.33")}}, QStringLiteral("[12 %][16.00        ]")},
        {{0}, {L{0, C("50")}}, QStringLiteral("[0 % ][0.00         ]")},
        {{15, 10, 15}, {L{15, C("10")}, L{10, C("100")}, L{15, C("30")}},
         QStringLiteral("[10 %][10.00        ][15 %][6.00         ]")},

        // The same issue twice at one price is two lines, each counted.
        {{10}, {L{10, C("20")}, L{10, C("20")}}, QStringLiteral("[10 %][4.00         ]")},
    };
    // In the first case 12 % of 133.33 is 15.9996, printed as 16.00; in the third the two lines at
    // 15 % add up to 40 and give 6.00, after the block for 10 %.
    for (const Caz &c : cazuri) EXPECT_EQ(CompleteazaComisioane(bloc, c.Procente, c.Listate), c.Asteptat);
    // Fractional percents count as they are and keep their "%" in a field wide enough;
    // a field too narrow for the label refuses it rather than cut it.
    EXPECT_EQ(CompleteazaComisioane(QStringLiteral("[#VCxxxx#][#ValDefComis#]"), {12.5}, {L{12.5, C("100")}}),
              QStringLiteral("[12.5 %  ][12.50        ]"));
    EXPECT_THROW(CompleteazaComisioane(bloc, {12.5}, {L{12.5, C("100")}}), SablonText::CampIngust);
    // Without a commission block in the template there is nothing to fill, whatever the percents.
    EXPECT_TRUE(CompleteazaComisioane(QString(), {5, 10}, {L{5, C("1")}}).isEmpty());
}

TEST(AvizText, TheWholeNote)
{
    FixturaAvize fx;
    DialoguriScriptate d;
    BazaDate &bd = fx.t.bd();
    fx.Linie(1, 1, 1, 1, 10, "", 10, 20);
    fx.Linie(2, 1, 1, 2, 7, "A", 2, 10);
    const Rezultat r = CompleteazaAviz(bd, SablonMic(), fx.Zi, PunctDin(bd, 1), 1, 1, QStringLiteral("/x/aviz.txt"), SpunePrinDialog);
    ASSERT_TRUE(r.Produs);
    const QStringList l = r.Text.split(QStringLiteral("\r\n"));
    // The note number is padded to six digits, then number and series are filled up to the width
    // of their tokens; with no seller for the point, the name is 32 blanks.
    EXPECT_EQ(l[0], QStringLiteral("[000123  ][05.03.2017][") + QString(32, u' ') + QStringLiteral("][AE     ]"));
    EXPECT_EQ(l[1], QStringLiteral("[                                ][Cluj, Str. Lunga, nr. 7                   ]"));
    EXPECT_EQ(l[2], QStringLiteral("[Exemplarele nevandute se returneaza la data de retur stabilita.][Ana Ionescu                         ]"));
    // Rows by publication name: Revista before Ziarul.
    EXPECT_EQ(l[3], QStringLiteral("R   1 Revista                        2   200.00"));
    EXPECT_EQ(l[4], QStringLiteral("R   2 Ziarul                        10    25.00"));
    // 225.00 in all; commission on the value: 200 x 10% + 25 x 20%, its VAT 0.95 + 0.24.
    EXPECT_EQ(l[5], QStringLiteral("[     12][     225.00][25.00     ][1.19      ][200.00    ][9.52      ][#n#]"));
    EXPECT_EQ(l[6], QStringLiteral("C [10 %][20.00        ]"));
    EXPECT_EQ(l[7], QStringLiteral("C [20 %][5.00         ]"));
    // These are values without VAT by kind of publication: 25.00 / 1.05 = 23.81 for Ziarul and
    // 200.00 / 1.05 = 190.48 for Revista.
    EXPECT_EQ(l[8], QStringLiteral("[23.81      ][190.48     ][0.00       ][0.00       ]"));
    EXPECT_EQ(l[9], SablonText::LinieSubsol);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST(AvizText, ValuesPutInAreNeverReadAgainAsPlaceholdersOrMarkers)
{
    FixturaAvize fx;
    DialoguriScriptate d;
    BazaDate &bd = fx.t.bd();
    // The message holds placeholders and a block marker; a publication is named like
    // two row placeholders.
    fx.Executa("UPDATE Mesaje SET Mesaj = '#DataAviz# <!--init corp repetitiv --> #valtotala#' WHERE MesajID = 1");
    fx.Executa("UPDATE Publicatii SET DenPublicatie = '#ca##pret#' WHERE PublicatieID = 2");
    fx.Linie(1, 1, 1, 1, 10, "", 10, 20);
    fx.Linie(2, 1, 1, 2, 7, "A", 2, 10);
    const Rezultat r = CompleteazaAviz(bd, SablonMic(), fx.Zi, PunctDin(bd, 1), 1, 1, {}, SpunePrinDialog);
    ASSERT_TRUE(r.Produs);
    const QStringList l = r.Text.split(QStringLiteral("\r\n"));
    // The message is longer than its token and prints whole; read again, it would gain the date
    // and the total and open a second row block.
    EXPECT_EQ(l[2], QStringLiteral("[#DataAviz# <!--init corp repetitiv --> #valtotala#][Ana Ionescu                         ]"));
    EXPECT_EQ(l[3], QStringLiteral("R   1 ") + AliniazaText(0, QStringLiteral("#ca##pret#"), 27) + QStringLiteral("    2   200.00"));
    EXPECT_EQ(l[4], QStringLiteral("R   2 Ziarul                        10    25.00"));
    EXPECT_TRUE(l[5].startsWith(QStringLiteral("[     12][     225.00]"))) << l[5].toStdString();
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST(AvizText, ControlCharactersInStoredTextArePrintedAsBlanks)
{
    FixturaAvize fx;
    DialoguriScriptate d;
    BazaDate &bd = fx.t.bd();
    fx.Linie(1, 1, 1, 1, 10, "", 10, 20);
    fx.Linie(2, 1, 1, 2, 7, "A", 2, 10);
    const Rezultat curat = CompleteazaAviz(bd, SablonMic(), fx.Zi, PunctDin(bd, 1), 1, 1, {}, SpunePrinDialog);
    ASSERT_TRUE(curat.Produs);
    // Line breaks, a form feed, a tab and printer escapes typed or brought into names.
    const QString rau = TextCuControl();
    bd.Execute(QStringLiteral("UPDATE Publicatii SET DenPublicatie = ? WHERE PublicatieID = 1"), {rau});
    bd.Execute(QStringLiteral("UPDATE PuncteLucru SET Adresa = ? WHERE PunctID = 1"), {rau});
    bd.Execute(QStringLiteral("UPDATE Intocmitori SET Nume = ?"), {rau});
    bd.Execute(QStringLiteral("UPDATE Mesaje SET Mesaj = ?"), {rau});
    const Rezultat r = CompleteazaAviz(bd, SablonMic(), fx.Zi, PunctDin(bd, 1), 1, 1, {}, SpunePrinDialog);
    ASSERT_TRUE(r.Produs);
    VerificaFaraControl(r.Text, curat.Text);
    const QStringList l = r.Text.split(QStringLiteral("\r\n"));
    // The replaced title still fills exactly 27 places, so the columns after it do not shift.
    EXPECT_EQ(l[4], QStringLiteral("R   2 ") + TextCuControlTiparit().leftJustified(27) + QStringLiteral("   10    25.00"));
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST(AvizText, NotesThatCannotBeMadeAndTheirMessages)
{
    FixturaAvize fx;
    DialoguriScriptate d;
    BazaDate &bd = fx.t.bd();
    const Punct p1 = PunctDin(bd, 1);

    // No token: the message naming the file, no note.
    QString fara = SablonMic();
    fara.replace(SablonText::JetonSubsol, QStringLiteral("x"));
    EXPECT_FALSE(CompleteazaAviz(bd, fara, fx.Zi, p1, 1, 1, QStringLiteral("/x/aviz.txt"), SpunePrinDialog).Produs);
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Facturare"));
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("/x/aviz.txt")));

    // A note without lines, a point without a note on the sheet: nothing, silently.
    EXPECT_FALSE(CompleteazaAviz(bd, SablonMic(), fx.Zi, p1, 1, 1, {}, SpunePrinDialog).Produs);
    EXPECT_FALSE(CompleteazaAviz(bd, SablonMic(), fx.Zi, p1, 2, 1, {}, SpunePrinDialog).Produs);
    EXPECT_EQ(d.Mesaje.size(), 1u);

    // Duplicate notes: the message, and the note of the last one.
    fx.Linie(1, 1, 1, 1, 10, "", 10, 20);
    // This is a second note for the same point, number 456. Each of the two notes has a line, and
    // the output must carry this number and not 123.
    fx.Act(3, 1, 456);
    fx.Linie(2, 3, 1, 1, 10, "", 4, 20);
    const Rezultat r = CompleteazaAviz(bd, SablonMic(), fx.Zi, p1, 1, 1, {}, SpunePrinDialog);
    ASSERT_TRUE(r.Produs);
    EXPECT_EQ(d.Mesaje.back().Text, MesajAvizDublat);
    EXPECT_TRUE(r.Text.startsWith(QStringLiteral("[000456  ]")));

    // The note only tells, in the order met: the duplicate, then a line without a price
    // (its rows stop before it); nothing is shown from it.
    fx.Linie(3, 3, 1, 1, 99, "", 1, 20);
    d.Mesaje.clear();
    QStringList spuse;
    const Rezultat oprit = CompleteazaAviz(bd, SablonMic(), fx.Zi, p1, 1, 1, {},
                                           [&](const QString &text, int, const QString &) { spuse << text; });
    // A stopped note still counts as produced, with the rows printed up to the unpriced line; the
    // caller learns of the gap through the second text.
    EXPECT_TRUE(oprit.Produs);
    EXPECT_EQ(spuse, (QStringList{MesajAvizDublat, MesajPublicatiiSterse}));
    EXPECT_TRUE(d.Mesaje.empty());

    // A malformed template is one error; so is an empty firm table.
    QString stricat = SablonMic();
    // The commission block is left open, which is reported by an exception and not through the
    // callback, unlike the lost footer token above.
    stricat.replace(SablonText::FinComisioane, QStringLiteral("x"));
    EXPECT_THROW(CompleteazaAviz(bd, stricat, fx.Zi, p1, 1, 1, {}, SpunePrinDialog), DbEroare);
    bd.Execute(QStringLiteral("DELETE FROM DateFirma"));
    // EXPECT_THROW would not give access to the error's number, which matters here; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        CompleteazaAviz(bd, SablonMic(), fx.Zi, p1, 1, 1, {}, SpunePrinDialog);
        ADD_FAILURE();
    } catch (const DbEroare &e) {
        EXPECT_EQ(e.Numar, ErrBd::NoCurrentRecord);
    }
}

TEST(AvizText, TheCurrentSellerAndTheFirmsFieldsOnTheNote)
{
    FixturaAvize fx;
    DialoguriScriptate d;
    BazaDate &bd = fx.t.bd();
    fx.Executa("INSERT INTO Vanzatori (VanzID, Nume) VALUES (1, 'Ion Pop'), (2, 'Vechi')");
    // The first assignment ended in 2016 and the second has no end date, so the seller of the
    // second is the one in force.
    fx.Executa("INSERT INTO VanzPL (VanzPLID, VanzID, PunctID, DataStop) VALUES (1, 2, 2, '2016-01-01'), (2, 1, 2, NULL)");
    fx.Executa("UPDATE DateFirma SET Oras = NULL");
    fx.Executa("UPDATE Mesaje SET Mesaj = NULL WHERE MesajID = 2");
    fx.Linie(1, 2, 2, 1, 10, "", 10, 20);
    // The closing 2 selects the message blanked above, so its field prints as nothing between the
    // brackets.
    const Rezultat r = CompleteazaAviz(bd, SablonMic(), fx.Zi, PunctDin(bd, 2), 1, 2, {}, SpunePrinDialog);
    ASSERT_TRUE(r.Produs);
    const QStringList l = r.Text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(l[0], QStringLiteral("[000007  ][05.03.2017][Ion Pop                         ][AE     ]"));
    EXPECT_EQ(l[1], QStringLiteral("[RO49.AAAA.1B31.0075.9384.0000   ][, Str. Lunga, nr. 7                       ]"));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("[][Ana")));
}

TEST(AvizText, ALineValuePastTheLargestAmountIsRefusedNotWrapped)
{
    // A large price by a large quantity: the note's line and the invoice's line refuse
    // it (the windows show the error and print nothing), at the edge they are exact.
    const Currency pret = C("100000000000");
    // 100000 times the price is 10 to the 16th and does not fit; 9000 times the price, 9 x 10 to
    // the 14th, still does. A negative quantity must meet the same limit from below.
    EXPECT_THROW(CalculeazaLinie(pret, 9, 100000, 0), DepasireSuma);
    EXPECT_THROW(CifreLinie::Linie(100000, pret, 9), DepasireSuma);
    EXPECT_THROW(CifreLinie::Linie(-100000, pret, 9), DepasireSuma);
    EXPECT_EQ(CalculeazaLinie(pret, 9, 9000, 0).V, C("900000000000000"));
    EXPECT_EQ(CifreLinie::Linie(9000, pret, 9).Valoare, C("900000000000000"));
    AvizText::Totaluri t;
    const Valori v = CalculeazaLinie(pret, 9, 9000, 0);
    t.Adauga(v, 1);
    // Each value fits on its own, but their sum of 1,800,000,000,000,000 does not, so adding to
    // the totals needs its own check.
    EXPECT_THROW(t.Adauga(v, 1), DepasireSuma);
}

TEST(AvizText, TheShippedNotePrintsEveryNameWholeAndTheIssueAsStored)
{
    FixturaAvize fx;
    DialoguriScriptate d;
    BazaDate &bd = fx.t.bd();
    const QStringList nume = NumeLungiPublicatii();
    const QString punct = QStringLiteral("Chioscul de Ziare si Reviste din Gara de Nord, Peronul Trei, Iesirea Est");
    bd.Execute(QStringLiteral("UPDATE DateFirma SET Denumire = ?"), {NumeLungFirma()});
    const QString adresa = QStringLiteral("Str. Mihail Kogalniceanu nr. 12, bl. A3, sc. 2, ap. 41, Cluj-Napoca, cod 400084");
    bd.Execute(QStringLiteral("UPDATE PuncteLucru SET DenPunct = ?, Adresa = ? WHERE PunctID = 1"), {punct, adresa});
    for (int i = 0; i < nume.size(); ++i) {
        const qint32 id = i + 1;
        // Publications 1 and 2 come with the fixture and their receipt lines, so they are renamed;
        // the others are inserted and received as issue 45/B. Ids 7 and 8 stay free for the two
        // cases below.
        if (id > 2) bd.Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, 1, 5)"),
                               {id, nume[i]});
        else bd.Execute(QStringLiteral("UPDATE Publicatii SET DenPublicatie = ? WHERE PublicatieID = ?"), {nume[i], id});
        if (id > 2) fx.Receptie(id, id, 45, "B", "3", 5);
        // Publication 1 keeps issue 10 and publication 2 issue 7/A, the ones the fixture has
        // received, as an issue without a receipt line would stop the rows.
        fx.Linie(id, 1, 1, id, id > 2 ? 45 : (id == 1 ? 10 : 7), id > 2 ? "B" : (id == 1 ? "" : "A"), 1999, 10);
    }
    // An issue longer than its field goes on under it.
    bd.Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (8, 'Zodiac', 1, 5)"));
    fx.Receptie(8, 8, 1234567, "AB", "3", 5);
    fx.Linie(8, 1, 1, 8, 1234567, "AB", 1, 10);
    // A publication without issue numbers: no "0" for its issue.
    bd.Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (7, 'Almanah', 1, 5)"));
    fx.Receptie(7, 7, 0, "", "3", 5);
    fx.Linie(7, 1, 1, 7, 0, "", 1, 10);

    // The template shipped with the program is read from the source tree, so its real column
    // widths are tested; a change of its columns also moves the offsets 8 and 37 used below.
    QFile f(QStringLiteral(ZARN_SOURCE_DIR "/sabloane/date/Acte/aviz_clienti.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Rezultat r = CompleteazaAviz(bd, QString::fromLatin1(f.readAll()), fx.Zi, PunctDin(bd, 1), 1, 1, {}, SpunePrinDialog);
    ASSERT_TRUE(r.Produs);
    const QStringList linii = r.Text.split(QStringLiteral("\r\n"));
    for (const QString &n : nume + QStringList{NumeLungFirma(), punct, adresa})
        EXPECT_TRUE(NumeIntregPeColoana(linii, n)) << n.toStdString() << "\n" << r.Text.toStdString();
    // Six rows whose names continue under them, each line as wide as the rule above it;
    // the issue as stored, never a "0" for none.
    const qsizetype regula = linii.indexOf(QRegularExpression(QStringLiteral("^-+$")));
    ASSERT_GE(regula, 0);
    const qsizetype latime = linii[regula].size();
    for (const QString &l : linii) EXPECT_LE(l.size(), latime) << l.toStdString();
    QStringList numere;
    // The title starts at column 8 and the issue fills the 8 columns from 37. The continuation
    // lines of a long title do not start with these words, so each of the six publications is
    // counted once.
    for (const QString &l : linii)
        if (l.mid(8).startsWith(QStringLiteral("Biblioteca Practica"))) numere << l.mid(37, 8).trimmed();
    numere.sort();
    EXPECT_EQ(numere, (QStringList{QStringLiteral("10"), QStringLiteral("45/B"), QStringLiteral("45/B"), QStringLiteral("45/B"),
                                   QStringLiteral("45/B"), QStringLiteral("7/A")}));
    const qsizetype almanah = linii.indexOf(QRegularExpression(QStringLiteral(".*Almanah.*")));
    ASSERT_GE(almanah, 0);
    EXPECT_EQ(linii[almanah].mid(37, 8), QString(8, u' ')) << linii[almanah].toStdString();
    const qsizetype zodiac = linii.indexOf(QRegularExpression(QStringLiteral(".*Zodiac.*")));
    ASSERT_GE(zodiac, 0);
    // 1234567/AB has ten characters: the first eight, slash included, stand on the row, and AB on
    // the line under it.
    EXPECT_EQ(linii[zodiac].mid(37, 8) + linii[zodiac + 1].mid(37, 8).trimmed(), QStringLiteral("1234567/AB"));
    VerificaFaraControl(r.Text, r.Text);
    EXPECT_TRUE(d.Mesaje.empty());
}
