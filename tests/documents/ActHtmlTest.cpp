// The day's HTML delivery note or invoice: pages, rows, amounts, header values and
// the refusals of a bad template.
#include "FixturaAvize.h"
#include "documents/ActHtml.h"
#include "documents/FereastraMesaje.h"
#include "documents/PretLivrare.h"
#include "documents/SablonText.h"
#include "support/DialoguriScriptate.h"

#include <gtest/gtest.h>

using namespace ActHtml;

namespace {

const QString Init = SablonText::InitRanduri;
const QString Fin = SablonText::FinRanduri;

// Head, a row block showing every row field between bars, the totals and the footer.
QString Sablon(const QString &cap = QStringLiteral("<h1>#DenumireC#</h1>[#Serie# #Numar# #Data#]"))
{
    return cap + Init + QStringLiteral("|#Cr#|#Produs#|#UM#|#buc#|#Com#|#Cant#|#Pret#|#Valoare#|#Val_TVA#|#Data#|#T_TVA#|\n") + Fin +
           QStringLiteral("[#Total_Valoare#][#T_TVA#][#Total_General#][#DiscountV#][#DiscountTVA#]") + SablonText::JetonSubsol;
}

// Each filled row keeps the opening marker before it, and the closing marker follows the last row
// alone. Splitting at the opening marker therefore gives the head, dropped by mid(1), then one
// piece a row; section returns a piece without a closing marker whole and cuts the last one before
// the tail.
QStringList Randuri(const QString &pagina)
{
    QStringList r;
    for (const QString &bucata : pagina.split(Init).mid(1)) r << bucata.section(Fin, 0, 0).trimmed();
    return r;
}

class ActHtmlTest : public ::testing::Test {
protected:
    FixturaAvize fx;
    DialoguriScriptate d;

    void SetUp() override
    {
        // An invoiced client with a commission of 20 on a publication of VAT 9.
        fx.Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil, Sters, "
                   "Adresa, CodFiscal, J, Localitate, Judet) VALUES (3, 'FC', 'A & B <X>', 1, 3, 3, 1, 0, 'Str. C', 'RO9', "
                   "'J1', 'Arad', 'AR')");
        fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (3, 'Gazeta', 1, 9)");
        fx.Receptie(3, 3, 5, "", "2.50", 9);
        // An invoice needs this row to exist for client 3 and publication 3, even though the
        // percent counted is the one on the delivery line; tests that delete it get a refusal.
        fx.Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0, 3, 3, 20)");
        fx.Executa("INSERT INTO Soferi (SoferID, NumeSofer, Serie, NrBI, CNP, Eliberat, NrMasina, TraseuID) "
                   "VALUES (1, 'POPESCU ION', 'CJ', '123456', '1800101123456', 'SPCLEP', 'CJ-01-ABC', 1)");
        // The type's short name is printed before the title, so a row reads Z Gazeta.
        fx.Executa("UPDATE TipPublicatii SET DenScurta = 'Z' WHERE TipID IN (1, 2)");
    }

    // The bare number 17 lets the tests see the padding to 000017, and the path is what the
    // refusal of a bad template must name.
    Context Ctx(quint8 tip, qint32 punct)
    {
        Context c;
        c.TipAct = tip;
        c.Data = fx.Zi;
        c.Serie = QStringLiteral("AA");
        c.Numar = QStringLiteral("17");
        c.PunctID = punct;
        c.CaleSablon = QStringLiteral("/prog/acte/factura.html");
        c.Spune = SpunePrinDialog;  // as the window tells
        return c;
    }
};

} // namespace

TEST_F(ActHtmlTest, InvoiceRowNetPriceVatCommissionAndPageTotals)
{
    // The arguments are line, note, point, publication, issue, suffix, copies and percent: 10
    // copies of Gazeta 5 at 20 %, on note 0.
    fx.Linie(1, 0, 3, 3, 5, "", 10, 20);
    const auto linii = LiniiAct(fx.t.bd(), 3, fx.Zi, Factura, 9);
    ASSERT_EQ(linii.size(), 1u);
    QString s = Sablon();
    Totaluri t;
    // Two rows are asked for and one line exists, so the second row is filled up with blanks.
    ASSERT_TRUE(CompleteazaAct(fx.t.bd(), s, linii, 0, 2, Ctx(Factura, 3), &t));
    const QStringList r = Randuri(s);
    ASSERT_EQ(r.size(), 2);
    // "#buc#" stays on an invoice row; header values show in every row, totals too.
    // Priced as the note prices 10 x 2.50 at 9 % with the line's 20 %: value 25.00, VAT
    // 2.06, base 22.94 (its unit price 2.2940 only shown); commission 5.00 = 4.59 + 0.41.
    EXPECT_EQ(r[0], QStringLiteral("|1|Z Gazeta (2.50)|5|buc|20 %|10|2.2940|22.94|2.06|05-03-2017|1.65|"));
    // A blank row empties the row's own fields, yet the date and the page's VAT total are not tied
    // to a line and still print.
    EXPECT_EQ(r[1], QStringLiteral("|&nbsp;|&nbsp;|&nbsp;|&nbsp;|&nbsp;|&nbsp;|&nbsp;|&nbsp;|&nbsp;|05-03-2017|1.65|"));
    // The page totals are after commission: 22.94 - 4.59 = 18.35 and 2.06 - 0.41 = 1.65, together
    // the 20.00 to pay; the commission's two parts print with a minus sign.
    EXPECT_TRUE(s.contains(QStringLiteral("[18.35][1.65][20.00][-4.59][-0.41]"))) << s.toStdString();
    // Raw amounts count ten-thousandths, so 45900 is 4.59; Totaluri holds the commission as a
    // positive sum and the minus appears in the text alone.
    EXPECT_EQ(t.Discount, Currency::FromRaw(45900));
    EXPECT_EQ(t.DiscountTVA, Currency::FromRaw(4100));
    // Database values are escaped; the program's footer line is put in as it is.
    EXPECT_TRUE(s.startsWith(QStringLiteral("<h1>A &amp; B &lt;X&gt;</h1>[AA 000017 05-03-2017]"))) << s.toStdString();
    EXPECT_TRUE(s.endsWith(SablonText::LinieSubsol));
    EXPECT_EQ(s.count(Init), 2);
    EXPECT_EQ(s.count(Fin), 1);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(ActHtmlTest, ThePageRowsFillGivesTheRowsAndTotalsCompleteazaActPutsIn)
{
    fx.Linie(1, 0, 3, 3, 5, "", 10, 20);
    const auto linii = LiniiAct(fx.t.bd(), 3, fx.Zi, Factura, 9);
    const QString sablon = Sablon();
    // The caller supplies the header values here. The VAT total is not among them, but the rows
    // show it, so CompleteazaRanduri must fill it from the totals it counts itself.
    const QHash<QString, QString> antet{{QStringLiteral("#Data#"), QStringLiteral("05-03-2017")}};
    QString randuri;
    Totaluri t;
    ASSERT_TRUE(CompleteazaRanduri(fx.t.bd(), sablon, randuri, linii, 0, 2, Ctx(Factura, 3), antet, t));
    EXPECT_EQ(t.Discount, Currency::FromRaw(45900));
    EXPECT_EQ(t.DiscountTVA, Currency::FromRaw(4100));
    // The rows are the page's part between the head and the tail.
    QString pagina = sablon;
    ASSERT_TRUE(CompleteazaAct(fx.t.bd(), pagina, linii, 0, 2, Ctx(Factura, 3)));
    EXPECT_EQ(Randuri(randuri), Randuri(pagina));
    EXPECT_TRUE(pagina.contains(randuri));

    // The line's own percent, as its note counts it, even where the client's template
    // now says another: 12.5 % of 25.00 is 3.12 (half to even), 0.26 of it VAT.
    fx.Executa("UPDATE PunctPublicatie SET Comision = 12.5 WHERE ID = 1");
    // linii was read before the update, so the lines are read again to pick up the new percent;
    // the 3.12 splits into 2.86 and 0.26.
    ASSERT_TRUE(CompleteazaRanduri(fx.t.bd(), sablon, randuri, LiniiAct(fx.t.bd(), 3, fx.Zi, Factura, 9), 0, 2,
                                   Ctx(Factura, 3), antet, t));
    EXPECT_EQ(t.Discount, Currency::FromRaw(28600));
    EXPECT_EQ(t.DiscountTVA, Currency::FromRaw(2600));
    EXPECT_TRUE(randuri.contains(QStringLiteral("|12.5 %|"))) << randuri.toStdString();

    // An invoice line without its client's commission row: told, nothing given.
    fx.Executa("DELETE FROM SablonCote");
    // If this text survives, the output parameter was left alone on refusal and not merely
    // emptied.
    QString ramas = QStringLiteral("neschimbat");
    EXPECT_FALSE(CompleteazaRanduri(fx.t.bd(), sablon, ramas, linii, 0, 2, Ctx(Factura, 3), antet, t));
    EXPECT_EQ(ramas, QStringLiteral("neschimbat"));
    EXPECT_EQ(d.TexteMesaje(), QStringList{MesajFaraComision1 + QStringLiteral("Gazeta") + MesajFaraComision2});

    // The page itself only tells, through the context's callback; nothing is shown.
    d.Mesaje.clear();
    QStringList spuse;
    Context c = Ctx(Factura, 3);
    // Collecting the texts here instead of showing them separates what the page tells from what a
    // window displays; both are checked below.
    c.Spune = [&](const QString &text, int, const QString &) { spuse << text; };
    QString neatinsa = sablon;
    EXPECT_FALSE(CompleteazaAct(fx.t.bd(), neatinsa, linii, 0, 2, c));
    EXPECT_EQ(neatinsa, sablon);
    EXPECT_EQ(spuse, QStringList{MesajFaraComision1 + QStringLiteral("Gazeta") + MesajFaraComision2});
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(ActHtmlTest, DeliveryNoteRowsKeepVatInclusivePriceAndTheFirmAsBuyer)
{
    fx.Linie(1, 1, 1, 1, 10, "", 3, 0);
    fx.Linie(2, 1, 1, 2, 7, "A", 2, 0);
    fx.Linie(3, 1, 1, 2, 7, "A", 0, 0);  // quantity 0: on no document
    const auto linii = LiniiAct(fx.t.bd(), 1, fx.Zi, Aviz, 0);
    ASSERT_EQ(linii.size(), 2u);
    // The NumeD and NumeI fields both print the driver, and the car's number comes from the same
    // Soferi row, the one the fixture adds for route 1.
    QString s = Sablon(QStringLiteral("#DenumireC#|#CodFiscalC#|#AdresaF#|#AdresaC#|#NumeD#|#NumeI#|#Nr_Masina#|#TransportD#"));
    ASSERT_TRUE(CompleteazaAct(fx.t.bd(), s, linii, 0, 2, Ctx(Aviz, 1)));
    EXPECT_TRUE(s.startsWith(QStringLiteral("Chiosc Unu|RO123|Lunga, nr. 7|Lunga|POPESCU ION|POPESCU ION|CJ-01-ABC|AUTO")))
        << s.toStdString();
    const QStringList r = Randuri(s);
    ASSERT_EQ(r.size(), 2);
    // By name: Revista before Ziarul; "#Com#" and "#Val_TVA#" stay on a delivery note's rows.
    EXPECT_EQ(r[0], QStringLiteral("|1|Z Revista|7/A|buc|#Com#|2|100.00|200.00|#Val_TVA#|05-03-2017|0.00|"));
    EXPECT_EQ(r[1], QStringLiteral("|2|Z Ziarul|10|buc|#Com#|3|2.50|7.50|#Val_TVA#|05-03-2017|0.00|"));
    // Prices keep their VAT on a delivery note: 2 x 100.00 + 3 x 2.50 = 207.50 stands both as
    // value and as grand total, with zero VAT and zero commission beside it.
    EXPECT_TRUE(s.contains(QStringLiteral("[207.50][0.00][207.50][0.00][0.00]"))) << s.toStdString();
}

TEST_F(ActHtmlTest, APublicationWithoutIssueNumbersPrintsNoIssue)
{
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (4, 'Almanah', 1, 5)");
    // Number 0 with an empty suffix stands for no issue number, and the delivery line must carry
    // the same pair to find its price.
    fx.Receptie(4, 4, 0, "", "3", 5);
    fx.Linie(1, 1, 1, 4, 0, "", 2, 0);
    fx.Linie(2, 1, 1, 2, 7, "A", 1, 0);
    const auto linii = LiniiAct(fx.t.bd(), 1, fx.Zi, Aviz, 0);
    QString s = Sablon(QString());
    ASSERT_TRUE(CompleteazaAct(fx.t.bd(), s, linii, 0, 2, Ctx(Aviz, 1)));
    const QStringList r = Randuri(s);
    ASSERT_EQ(r.size(), 2);
    // A row starts with a bar, so field 0 is empty and field 1 the counter; fields 2 and 3 are the
    // title and the issue, the latter empty here.
    EXPECT_EQ(r[0].section(u'|', 2, 3), QStringLiteral("Z Almanah|"));
    EXPECT_EQ(r[1].section(u'|', 2, 3), QStringLiteral("Z Revista|7/A"));
}

TEST_F(ActHtmlTest, PagesOfNrRandAvizRowsWithBlankRowsOnTheLastOnly)
{
    EXPECT_EQ(NrPagini(33, 33), 1);
    EXPECT_EQ(NrPagini(34, 33), 2);
    EXPECT_EQ(NrPagini(0, 33), 0);
    // 100000 lines at 33 a page would be 3031 pages; the count stops at 255.
    EXPECT_EQ(NrPagini(100000, 33), 255);
    std::vector<Linie> linii(34);
    for (int i = 0; i < 34; ++i) {
        linii[i].DenPublicatie = QStringLiteral("P%1").arg(i + 1);
        linii[i].Cantitate = 1;
        linii[i].PublicatieID = 1;  // an issue received on the day: priced
        linii[i].Nr = 10;
    }
    for (const auto &[inceput, reale] : {std::pair<size_t, int>{0, 33}, {33, 1}}) {
        QString s = Sablon();
        ASSERT_TRUE(CompleteazaAct(fx.t.bd(), s, linii, inceput, 33, Ctx(Aviz, 1)));
        const QStringList r = Randuri(s);
        ASSERT_EQ(r.size(), 33);
        for (int i = 0; i < 33; ++i) {
            // The counter starts again at 1 on each page while the lines run on, so page two opens
            // with 1 and P34. The space before the title is left by the short type name, empty in
            // these hand-made lines.
            if (i < reale)
                EXPECT_TRUE(r[i].startsWith(QStringLiteral("|%1| P%2|").arg(i + 1).arg(int(inceput) + i + 1))) << r[i].toStdString();
            else
                EXPECT_TRUE(r[i].startsWith(QStringLiteral("|&nbsp;|&nbsp;|"))) << i;
        }
    }
}

TEST_F(ActHtmlTest, NumberDateAndCounterTexts)
{
    EXPECT_EQ(TextData(QDate(2007, 7, 5)), QStringLiteral("05-07-2007"));
    EXPECT_EQ(TextNumarAct(QStringLiteral("17")), QStringLiteral("000017"));
    EXPECT_EQ(TextNumarAct(QStringLiteral("1234567")), QStringLiteral("1234567"));
    // The leading digits count and the rest is dropped before padding to six places, while a
    // longer number such as 1234567 is not cut.
    EXPECT_EQ(TextNumarAct(QStringLiteral("17abc")), QStringLiteral("000017"));
    EXPECT_EQ(NumarSauUnu(QStringLiteral("abc")), QStringLiteral("1"));
    EXPECT_EQ(NumarSauUnu(QString()), QStringLiteral("1"));
    EXPECT_EQ(NumarSauUnu(QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_EQ(NumarSauUnu(QStringLiteral("57")), QStringLiteral("57"));
}

TEST_F(ActHtmlTest, BadTemplatesAndMissingCommissionLeaveTheTextUnchanged)
{
    fx.Linie(1, 0, 3, 3, 5, "", 10, 20);
    const auto linii = LiniiAct(fx.t.bd(), 3, fx.Zi, Factura, 9);
    // The three faults are a missing footer token, the row markers in reverse order and a missing
    // closing marker. Each must be caught before the text is changed, with one message naming the
    // template's path.
    const QString faraJeton = QStringLiteral("x") + Init + QStringLiteral("#Cr#") + Fin;
    const QString inversat = QStringLiteral("x") + Fin + QStringLiteral("#Cr#") + Init + SablonText::JetonSubsol;
    const QString faraFin = QStringLiteral("x") + Init + QStringLiteral("#Cr#") + SablonText::JetonSubsol;
    for (const QString &sablon : {faraJeton, inversat, faraFin}) {
        QString s = sablon;
        d.Mesaje.clear();
        EXPECT_FALSE(CompleteazaAct(fx.t.bd(), s, linii, 0, 3, Ctx(Factura, 3)));
        EXPECT_EQ(s, sablon);
        ASSERT_EQ(d.Mesaje.size(), 1u);
        EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Facturare"));
        EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("/prog/acte/factura.html")));
    }
    // No commission template row for the client: the page is refused.
    fx.Executa("DELETE FROM SablonCote");
    QString s = Sablon();
    const QString inainte = s;
    d.Mesaje.clear();
    EXPECT_FALSE(CompleteazaAct(fx.t.bd(), s, linii, 0, 3, Ctx(Factura, 3)));
    EXPECT_EQ(s, inainte);
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("Datele acestui client nu pot fi afisate pentru ca publicatia Gazeta nu are comisioane.")});
}

TEST_F(ActHtmlTest, FooterTokenInAnotherCaseStaysAndNoFirmOrDriverGivesEmptyValues)
{
    fx.Executa("DELETE FROM DateFirma");
    fx.Executa("DELETE FROM Soferi");
    QString s = QStringLiteral("[#DenumireF#][#NumeD#][#Necunoscut#]") + Init + Fin + SablonText::JetonSubsol.toUpper();
    // With no lines and no rows asked for, the opening marker goes with the rows it would have
    // introduced and the closing one stays. Known fields without data become empty, an unknown
    // field is left as typed, and the upper-case footer token is not replaced but does not refuse
    // the page either.
    ASSERT_TRUE(CompleteazaAct(fx.t.bd(), s, {}, 0, 0, Ctx(Aviz, 1)));
    EXPECT_EQ(s, QStringLiteral("[][][#Necunoscut#]") + Fin + SablonText::JetonSubsol.toUpper());
}

TEST_F(ActHtmlTest, ValuesPutInAreNeverReadAgainAsPlaceholders)
{
    // A client and a publication named like placeholders, a driver like the footer token.
    fx.Executa("UPDATE PuncteLucru SET DenPunct = '#Total_General#' WHERE PunctID = 3");
    fx.Executa("UPDATE Publicatii SET DenPublicatie = '#T_TVA#' WHERE PublicatieID = 3");
    // A second pass over the filled text would turn this name into the day's date, and the two
    // names above into totals.
    fx.Executa("UPDATE Soferi SET NumeSofer = '#Data#'");
    fx.Linie(1, 0, 3, 3, 5, "", 10, 20);
    const auto linii = LiniiAct(fx.t.bd(), 3, fx.Zi, Factura, 9);
    QString s = Sablon(QStringLiteral("<h1>#DenumireC#</h1>[#NumeD#]"));
    ASSERT_TRUE(CompleteazaAct(fx.t.bd(), s, linii, 0, 1, Ctx(Factura, 3)));
    EXPECT_TRUE(s.startsWith(QStringLiteral("<h1>#Total_General#</h1>[#Data#]"))) << s.toStdString();
    EXPECT_EQ(Randuri(s), QStringList{QStringLiteral("|1|Z #T_TVA# (2.50)|5|buc|20 %|10|2.2940|22.94|2.06|05-03-2017|1.65|")});
    EXPECT_TRUE(s.contains(QStringLiteral("[18.35][1.65][20.00][-4.59][-0.41]"))) << s.toStdString();
}

TEST_F(ActHtmlTest, ALineWithoutAPriceRefusesEveryPageOfTheDocumentNamingTheIssue)
{
    // 3 x 10 priced, and 4 copies of an issue no receipt line holds.
    fx.Executa("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (4, 'Almanah', 1, 9)");
    // With its commission row present, the missing price is the one thing left to refuse
    // publication 4.
    fx.Executa("INSERT INTO SablonCote (FurnizorID, PunctID, PublicatieID, Comision) VALUES (0, 3, 4, 20)");
    fx.Linie(1, 0, 3, 3, 5, "", 3, 0);
    fx.Linie(2, 0, 3, 4, 12, "B", 4, 0);
    for (quint8 tip : {Factura, Aviz}) {
        const auto linii = LiniiAct(fx.t.bd(), 3, fx.Zi, tip, 9);
        ASSERT_EQ(linii.size(), 2u);
        // RefuzPret looks at the whole list and returns the text for the line without a price; an
        // empty text means the document can be priced, as checked after the receipt line is added.
        EXPECT_EQ(RefuzPret(fx.t.bd(), linii, fx.Zi), MesajFaraPret(QStringLiteral("Almanah"), 12, QStringLiteral("B")));
        // The page of the priced line (one row a page) is refused as well as the other.
        for (size_t inceput : {size_t(0), size_t(1)}) {
            QString s = Sablon();
            const QString inainte = s;
            d.Mesaje.clear();
            EXPECT_FALSE(CompleteazaAct(fx.t.bd(), s, linii, inceput, 1, Ctx(tip, 3)));
            EXPECT_EQ(s, inainte);
            EXPECT_EQ(d.TexteMesaje(),
                      QStringList{MesajPublicatiiSterse + QStringLiteral("\r\nPublicatia Almanah nr. 12/B")});
        }
    }
    // Received on the day: the document is priced and filled.
    fx.Receptie(4, 4, 12, "B", "5", 9);
    const auto linii = LiniiAct(fx.t.bd(), 3, fx.Zi, Factura, 9);
    EXPECT_TRUE(RefuzPret(fx.t.bd(), linii, fx.Zi).isEmpty());
    QString s = Sablon();
    d.Mesaje.clear();
    EXPECT_TRUE(CompleteazaAct(fx.t.bd(), s, linii, 0, 2, Ctx(Factura, 3)));
    EXPECT_TRUE(d.Mesaje.empty());
}
