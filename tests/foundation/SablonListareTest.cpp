/*
 * Checks the rendering of fixed-width text listings from XML templates and database rows, by
 * comparing the rows produced with expected ones, blank for blank. A test fills a database held by
 * BazaTest, opens a recordset on it, builds a template with E and Sablon, and passes both to
 * SablonListare::GenereazaDinXml. The result carries a success flag, the text, an error and a list
 * of warnings; Linii cuts the text into rows for the comparison. A later group runs
 * SablonListare::Genereaza on the template files of the source tree instead, against tables filled
 * with known data. Expected rows depend on exact column widths, so a change to a width, a default
 * or the rounding shows up here as a shifted or different row.
 */
#include "foundation/SablonListare.h"

#include "foundation/BazaDate.h"
#include "foundation/Currency.h"
#include "support/BazaTest.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace {

// Texts compared as standard strings, so that a failure prints them readably.
std::string StdListare(const QString &s) { return s.toStdString(); }
// Comparing lists as vectors of standard strings lets a failure print the rows as text. As a
// non-template overload it wins over the template below for a QStringList argument.
std::vector<std::string> StdListare(const QStringList &l)
{
    std::vector<std::string> v;
    for (const QString &s : l) v.push_back(s.toStdString());
    return v;
}
// Fallback for values that compare and print as they are, such as numbers and std::string. A
// string literal does not land here, because a function cannot return an array: it converts to
// QString and takes the first overload.
template <typename T>
T StdListare(const T &v) { return v; }
// Both sides go through StdListare before the comparison, and more text can be added with << as
// after EXPECT_EQ. The preprocessor splits arguments at commas outside parentheses, so a
// QStringList with several entries has to be written as (QStringList{a, b}); with one entry the
// parentheses can be left out.
#define EXPECT_QEQ_LISTARE(a, b) EXPECT_EQ(StdListare(a), StdListare(b))


// Reads the literal as UTF-8, whatever the platform's local 8-bit encoding is.
QString LSablonListare(const char *s) { return QString::fromUtf8(s); }

// One item: its properties in the order written.
using Element = std::vector<std::pair<QString, QString>>;
using Linie = std::vector<Element>;

// Values are escaped, so a text may hold < or &; the property names are not and must be valid XML
// element names. The two-argument arg() fills both places in one pass, so a "%1" inside a value
// stays as it is. An element without properties still gives <I></I>, which keeps its place in the
// numbering of the items.
QString Xml(const Element &e)
{
    QString s = QStringLiteral("<I>");
    for (const auto &[k, v] : e) s += QStringLiteral("<%1>%2</%1>").arg(k, v.toHtmlEscaped());
    return s + QStringLiteral("</I>");
}

// An empty Linie still writes <L></L>, which the listing shows as an empty row, while an empty
// vector leaves the section with no rows at all.
QString Xml(const std::vector<Linie> &linii)
{
    QString s;
    for (const Linie &l : linii) {
        s += QStringLiteral("<L>");
        for (const Element &e : l) s += Xml(e);
        s += QStringLiteral("</L>");
    }
    return s;
}

// A template built in the test, section by section.
struct Sablon {
    // Written inside CDATA, so SQL can hold < and & unescaped; it must not hold the sequence that
    // closes a CDATA block. The position in the list is the data source's number, counted from 1,
    // which REC refers to.
    QStringList Selects;
    // Raw XML, inserted unescaped: the tests put whole property elements here. Left empty, the
    // defaults apply, which the tests show to be 40 rows per page and 3 empty rows after it.
    QString Proprietati;
    // Numbered from 1 in this order; FUNCTIA and the F references in header and footer formulas
    // use that number.
    QStringList Functii;
    std::vector<Linie> Head, Body, Foot;

    QByteArray Text() const
    {
        QString s = QStringLiteral("<LISTARE><SELECTS>");
        for (const QString &q : Selects) s += QStringLiteral("<S><![CDATA[") + q + QStringLiteral("]]></S>");
        s += QStringLiteral("</SELECTS><PROPRIETATI>") + Proprietati + QStringLiteral("</PROPRIETATI><FUNCTII>");
        for (const QString &f : Functii) s += QStringLiteral("<F>") + f + QStringLiteral("</F>");
        s += QStringLiteral("</FUNCTII><HEAD>") + Xml(Head) + QStringLiteral("</HEAD><BODY>") + Xml(Body) +
             QStringLiteral("</BODY><FOOT>") + Xml(Foot) + QStringLiteral("</FOOT></LISTARE>");
        return s.toUtf8();
    }
};

// The rows of a listing, without the CR LF of each (the text must end with one).
QStringList Linii(const QString &text)
{
    // A non-fatal check, so the text is still split and the caller's comparison shows the rows
    // too.
    EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n"))) << text.toStdString();
    // Splitting "a\r\n" gives "a" and an empty string after the last CR LF; that one is dropped.
    // Empty text gives an empty list, while a lone "\r\n" gives one empty row, so the two stay
    // apart in the comparisons.
    QStringList l = text.split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
}

// A table Lista(Nume, Valoare) with the given rows, and the recordset an opener holds on it.
Recordset Lista(BazaTest &t, const std::vector<std::pair<QString, QVariant>> &randuri)
{
    // Creating the table only if it is missing and then emptying it lets a test call this several
    // times with new rows. The contents of an earlier call are gone from the table afterwards. The
    // REAL column stores whole numbers as floating point, so the tests also cover that 40000 is
    // printed without a fraction.
    t.bd().Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Lista (ID INTEGER PRIMARY KEY, Nume TEXT, Valoare REAL)"));
    t.bd().Execute(QStringLiteral("DELETE FROM Lista"));
    for (const auto &[n, v] : randuri)
        t.bd().Execute(QStringLiteral("INSERT INTO Lista (Nume, Valoare) VALUES (?, ?)"), {n, v});
    // Ordered by ID, so the rows come back in the order given and the expected listing can rely on
    // it.
    return t.bd().OpenRecordset(QStringLiteral("SELECT * FROM Lista ORDER BY ID"));
}

// Properties stay in the order given, and a name given twice would be written twice, since an
// Element is a list of pairs and not a map.
Element E(std::initializer_list<std::pair<const char *, const char *>> p)
{
    Element e;
    for (const auto &[k, v] : p) e.emplace_back(LSablonListare(k), LSablonListare(v));
    return e;
}

} // namespace

// The worked example: three rows, two per page, a running sum and a footer formula.
TEST(SablonListare, WorkedExampleByteForByte)
{
    BazaTest t;
    t.bd().Execute(LSablonListare("CREATE TABLE Exemplu (Denumire TEXT, Sold CURRENCY)"));
    t.bd().Execute(LSablonListare("INSERT INTO Exemplu VALUES ('Alfa', 10), ('Beta SRL Bucuresti', 5), ('Gama', NULL)"));
    Recordset rec = t.bd().OpenRecordset(LSablonListare("SELECT * FROM Exemplu ORDER BY rowid"));
    const QByteArray xml =
        "<?xml version=\"1.0\"?>\n"
        "<LISTA>\n"
        "  <SELECTS><SURSA>Implicit</SURSA></SELECTS>\n"
        "  <PROPRIETATI><NRRANDPERPAG>2</NRRANDPERPAG><NRRANDINTERPAG>1</NRRANDINTERPAG></PROPRIETATI>\n"
        "  <FUNCTII><F1>SUM(2)</F1></FUNCTII>\n"
        "  <HEAD><R><E><TEXT>LISTA</TEXT><LENTEXT>6</LENTEXT></E></R></HEAD>\n"
        "  <BODY><R>\n"
        "    <E><REC>1</REC><CAMP>Denumire</CAMP><LENCAMP>6</LENCAMP></E>\n"
        "    <E><POZITIE>1</POZITIE><CAMP>Sold</CAMP><LENCAMP>4</LENCAMP><ALIGN>2</ALIGN></E>\n"
        "  </R></BODY>\n"
        "  <FOOT><R>\n"
        "    <E><TEXT>TOTAL</TEXT><LENTEXT>6</LENTEXT><ALIGN>2</ALIGN><FUNCTIA>1</FUNCTIA></E>\n"
        "    <E><POZITIE>1</POZITIE><ALIGN>2</ALIGN><FORMULA>F1]*V2;</FORMULA></E>\n"
        "  </R></FOOT>\n"
        "</LISTA>\n";
    // Two rows go on page 1 and the third on page 2. SUM(2) adds the second item, Sold: 10 + 5 =
    // 15, and the NULL of the third row adds 0, so both footers show 15 and the formula shows 15 *
    // 2 = 30. In the row of Beta the name is cut to 6 columns, then come one blank from POZITIE
    // and the 5 right-aligned in 4. A function takes 5 columns and the footer formula 8.
    const auto r = SablonListare::GenereazaDinXml(xml, &rec);
    ASSERT_TRUE(r.Reusit) << r.Eroare.toStdString();
    EXPECT_TRUE(r.Avertismente.isEmpty()) << r.Avertismente.join(u'\n').toStdString();
    EXPECT_QEQ_LISTARE(r.Text.toStdString(),
              "LISTA \r\n"
              "Alfa     10\r\n"
              "Beta S    5\r\n"
              " TOTAL   15       30\r\n"
              "\r\n"
              "LISTA \r\n"
              "Gama       \r\n"
              " TOTAL   15       30\r\n"
              "\r\n");
    // The opener's recordset is left after its last row.
    EXPECT_TRUE(rec.Eof());

    // Rendering again starts every running value afresh.
    const auto r2 = SablonListare::GenereazaDinXml(xml, &rec);
    // The test does not move rec back after the first rendering left it at its end, so equal texts
    // also show that the rendering itself starts from the first row.
    EXPECT_QEQ_LISTARE(r2.Text, r.Text);
}

// Covers widths and alignment alone: with no source and no functions, the text depends only on the
// pieces in HEAD.
TEST(SablonListare, PiecesAreFittedToTheirWidths)
{
    BazaTest t;
    // Paging off and no data source: one HEAD, BODY and FOOT; fields show NOT.
    Sablon s;
    // A TEXT without LENTEXT has no width and prints nothing, so row 1 starts with AB. In row 2
    // ABCDEFG is cut four ways: left-aligned in 3 keeps the start, ABC; right-aligned keeps the
    // end, EFG; centred in 4 drops one letter on the left and two on the right, BCDE; centred in 3
    // drops two on each side, CDE.
    s.Head = {
        {E({{"TEXT", "fara latime"}}), E({{"TEXT", "AB"}, {"LENTEXT", "4"}}), E({{"POZITIE", "2"}, {"TEXT", "CD"}, {"LENTEXT", "4"}, {"ALIGN", "2"}})},
        {E({{"TEXT", "ABCDEFG"}, {"LENTEXT", "3"}}), E({{"TEXT", "ABCDEFG"}, {"LENTEXT", "3"}, {"ALIGN", "2"}}),
         E({{"TEXT", "ABCDEFG"}, {"LENTEXT", "4"}, {"ALIGN", "1"}}), E({{"TEXT", "ABCDEFG"}, {"LENTEXT", "3"}, {"ALIGN", "1"}})},
        // Any other alignment empties the pieces; the POZITIE blanks stay.
        {E({{"POZITIE", "3"}, {"TEXT", "AB"}, {"LENTEXT", "4"}, {"ALIGN", "7"}}), E({{"TEXT", "|"}, {"LENTEXT", "1"}})},
        // An empty CAMP is LENCAMP blanks; a missing REC shows NOT.
        {E({{"TEXT", "["}, {"LENTEXT", "1"}, {"LENCAMP", "3"}}), E({{"TEXT", "]"}, {"LENTEXT", "1"}, {"CAMP", "X"}, {"LENCAMP", "5"}})},
        {},
    };
    const auto r = SablonListare::GenereazaDinXml(s.Text(), nullptr);
    ASSERT_TRUE(r.Reusit) << r.Eroare.toStdString();
    EXPECT_QEQ_LISTARE(Linii(r.Text), (QStringList{LSablonListare("AB      CD"), LSablonListare("ABCEFGBCDECDE"), LSablonListare("   |"), LSablonListare("[   ]NOT  "), LSablonListare("")}));
}

// Items are numbered afresh on each BODY line, so with two lines of one item both are item 1, and
// SUM(1) takes in columns A and B. The second item gives no REC and still reads from the data
// source of the first.
TEST(SablonListare, BodyLinesShareTheirPositionsForFunctions)
{
    BazaTest t;
    t.bd().Execute(LSablonListare("CREATE TABLE Doua (A INTEGER, B INTEGER)"));
    t.bd().Execute(LSablonListare("INSERT INTO Doua VALUES (1, 10), (2, 20), (3, 30)"));
    Recordset rec = t.bd().OpenRecordset(LSablonListare("SELECT * FROM Doua"));
    Sablon s;
    s.Selects = {LSablonListare("Implicit")};
    s.Functii = {LSablonListare("SUM(1)"), LSablonListare("ORI(1)"), LSablonListare("ALTA(1)")};
    // Three rows of two lines take result rows 0 to 5, so the footer is row 6. Its pieces are 5, 8
    // and 5 columns wide and left-aligned; a number that is not negative starts with a blank in
    // the place of the sign, which gives " 66  ", " 36000  " and " 0   ".
    s.Body = {{E({{"REC", "1"}, {"CAMP", "A"}, {"LENCAMP", "2"}})}, {E({{"CAMP", "B"}, {"LENCAMP", "3"}})}};
    s.Foot = {{E({{"FUNCTIA", "1"}}), E({{"FORMULA", "F2];"}}), E({{"FUNCTIA", "3"}})}};
    const auto r = SablonListare::GenereazaDinXml(s.Text(), &rec);
    ASSERT_TRUE(r.Reusit);
    // Each row adds both items: 1+10+2+20+3+30; the product multiplies all six.
    EXPECT_QEQ_LISTARE(Linii(r.Text).mid(6, 1), QStringList{LSablonListare(" 66   36000   0   ")});
    // A function named other than SUM or ORI keeps 0, and the template is told about it.
    ASSERT_EQ(r.Avertismente.size(), 1);
    // Reading entry 0 relies on the size check before it, which has to be an ASSERT: with an
    // EXPECT the test would go on and index an empty list.
    EXPECT_TRUE(r.Avertismente[0].contains(LSablonListare("ALTA"))) << r.Avertismente[0].toStdString();
}

// Relies on the default paging, as Proprietati is left empty. The 81 rows make two full pages and
// a third with a single row, which covers both a footer with a next page and a footer without one.
TEST(SablonListare, PagingWalksDataSourceOnePageByPage)
{
    BazaTest t;
    std::vector<std::pair<QString, QVariant>> randuri;
    for (int i = 1; i <= 81; ++i) randuri.emplace_back(QStringLiteral("R%1").arg(i), i);
    Recordset rec = Lista(t, randuri);
    Sablon s;
    s.Selects = {LSablonListare("Implicit")};
    s.Functii = {LSablonListare("SUM(1)"), LSablonListare("ORI(1)")};
    s.Head = {{E({{"TEXT", "CAP"}, {"LENTEXT", "3"}, {"FUNCTIA", "1"}, {"ALIGN", "2"}}), E({{"FUNCTIA", "2"}, {"ALIGN", "2"}})}};
    // Valoare has no LENCAMP and so takes no room in the row, yet it is item 1 and feeds both
    // functions. That is why a row reads just "R1 " while the sums run over the values.
    s.Body = {{E({{"REC", "1"}, {"CAMP", "Valoare"}}), E({{"CAMP", "Nume"}, {"LENCAMP", "3"}})}};
    // A FOOT field of data source 1 shows the first row of the next page, and NOT on the last page.
    s.Foot = {{E({{"TEXT", "SUBSOL"}, {"LENTEXT", "6"}, {"REC", "1"}, {"CAMP", "Nume"}, {"LENCAMP", "4"}})}};
    // Page 1 takes rows 0 to 44: the header, 40 data rows, the footer at 41 and three empty ones.
    // Page 2 starts at 45 and has its footer at 86; page 3 starts at 90, with its one data row at
    // 91 and its footer at 92.
    const auto r = SablonListare::GenereazaDinXml(s.Text(), &rec);
    ASSERT_TRUE(r.Reusit);
    const QStringList l = Linii(r.Text);
    // 3 pages (40 + 40 + 1 rows), each HEAD + rows + FOOT + 3 empty lines.
    ASSERT_EQ(l.size(), 3 * (1 + 1 + 3) + 81);
    // A HEAD shows the values of the pages before it: on page 1 the start values.
    EXPECT_QEQ_LISTARE(l[0], LSablonListare("CAP    0    1"));
    EXPECT_QEQ_LISTARE(l[1], LSablonListare("R1 "));
    EXPECT_QEQ_LISTARE(l[40], LSablonListare("R40"));
    EXPECT_QEQ_LISTARE(l[41], LSablonListare("SUBSOLR41 "));
    EXPECT_QEQ_LISTARE(l.mid(42, 3), (QStringList{LSablonListare(""), LSablonListare(""), LSablonListare("")}));
    EXPECT_QEQ_LISTARE(l[45], LSablonListare("CAP  820*****"));   // 1+..+40; the product does not fit its five columns
    EXPECT_QEQ_LISTARE(l[86], LSablonListare("SUBSOLR81 "));
    // 3240 is 1 + ... + 80, the pages before this one; value 81 is not in it yet, because the
    // header is written before the rows of its page.
    EXPECT_QEQ_LISTARE(l[90], LSablonListare("CAP 3240*****"));
    EXPECT_QEQ_LISTARE(l[91], LSablonListare("R81"));
    EXPECT_QEQ_LISTARE(l[92], LSablonListare("SUBSOLNOT "));
    EXPECT_QEQ_LISTARE(l.mid(93), (QStringList{LSablonListare(""), LSablonListare(""), LSablonListare("")}));
    EXPECT_TRUE(r.Avertismente.join(u' ').contains(LSablonListare("ORI")));   // the product left the whole numbers
}

// Covers the page counts at the edges: no rows, exactly one full page, no page limit, and limits
// that are not accepted. The same template is used throughout, and only Proprietati and the rows
// change.
TEST(SablonListare, PagingEdgeCases)
{
    BazaTest t;
    Sablon s;
    s.Selects = {LSablonListare("Implicit")};
    s.Head = {{E({{"TEXT", "CAP"}, {"LENTEXT", "3"}})}};
    s.Body = {{E({{"REC", "1"}, {"CAMP", "Nume"}, {"LENCAMP", "3"}})}};
    s.Foot = {{E({{"TEXT", "SUB"}, {"LENTEXT", "3"}})}};

    // An empty data source 1 gives no pages at all.
    Recordset gol = Lista(t, {});
    auto r = SablonListare::GenereazaDinXml(s.Text(), &gol);
    ASSERT_TRUE(r.Reusit);
    // Neither CAP nor SUB appears: without a row there is no page, so its header and footer are
    // not written either.
    EXPECT_QEQ_LISTARE(r.Text, QString());

    // Exactly a full page: one page, no empty page after it.
    Recordset doua = Lista(t, {{LSablonListare("A"), 1}, {LSablonListare("B"), 2}});
    // With 0 as NRRANDINTERPAG nothing follows the footer, so the expected rows end with SUB.
    // FORMATPAGINA and ORIENTARE are accepted without a warning and leave the text as it is.
    s.Proprietati = LSablonListare("<NRRANDPERPAG>2</NRRANDPERPAG><NRRANDINTERPAG>0</NRRANDINTERPAG><FORMATPAGINA>9</FORMATPAGINA><ORIENTARE>1</ORIENTARE>");
    r = SablonListare::GenereazaDinXml(s.Text(), &doua);
    EXPECT_QEQ_LISTARE(Linii(r.Text), (QStringList{LSablonListare("CAP"), LSablonListare("A  "), LSablonListare("B  "), LSablonListare("SUB")}));
    EXPECT_TRUE(r.Avertismente.isEmpty());

    // 0 rows per page puts every row on one page.
    Recordset trei = Lista(t, {{LSablonListare("A"), 1}, {LSablonListare("B"), 2}, {LSablonListare("C"), 3}});
    s.Proprietati = LSablonListare("<NRRANDPERPAG>0</NRRANDPERPAG><NRRANDINTERPAG>1</NRRANDINTERPAG>");
    r = SablonListare::GenereazaDinXml(s.Text(), &trei);
    EXPECT_QEQ_LISTARE(Linii(r.Text), (QStringList{LSablonListare("CAP"), LSablonListare("A  "), LSablonListare("B  "), LSablonListare("C  "), LSablonListare("SUB"), LSablonListare("")}));

    // A value outside 0..255 keeps the default and is reported.
    trei.MoveFirst();
    s.Proprietati = LSablonListare("<NRRANDPERPAG>300</NRRANDPERPAG><NRRANDINTERPAG>-1</NRRANDINTERPAG><CULOARE>rosu</CULOARE>");
    r = SablonListare::GenereazaDinXml(s.Text(), &trei);
    // Header, three data rows, footer and the default three empty rows: neither 300 nor -1 was
    // taken over. Each of the three properties gives its own warning.
    EXPECT_QEQ_LISTARE(Linii(r.Text).size(), 1 + 3 + 1 + 3);
    EXPECT_QEQ_LISTARE(r.Avertismente.size(), 3);
}

// Paging depends on "Implicit" being among the sources. The first half has none, so it gets one
// BODY with each source on its first row; the second half has it, and source 1 is walked while
// source 2 stands still.
TEST(SablonListare, WithoutImplicitEachSourceStaysOnItsFirstRow)
{
    BazaTest t;
    Lista(t, {{LSablonListare("Primul"), 1}, {LSablonListare("Al doilea"), 2}});
    Sablon s;
    // "Implicit" as the second entry still turns paging on and walks data source 1.
    s.Selects = {LSablonListare("SELECT Nume FROM Lista ORDER BY ID"), LSablonListare("SELECT Nume FROM Lista WHERE 0")};
    s.Body = {{E({{"REC", "1"}, {"CAMP", "Nume"}, {"LENCAMP", "9"}}), E({{"POZITIE", "1"}, {"REC", "2"}, {"CAMP", "Nume"}, {"LENCAMP", "3"}})}};
    auto r = SablonListare::GenereazaDinXml(s.Text(), nullptr);
    ASSERT_TRUE(r.Reusit);
    // Source 1 has two rows, but just "Primul" is printed, and source 2, which is empty, shows
    // NOT. No empty rows follow although NRRANDINTERPAG is not set: they belong to paging, which
    // is off here.
    EXPECT_QEQ_LISTARE(Linii(r.Text), (QStringList{LSablonListare("Primul    NOT")}));

    Recordset alt = Lista(t, {{LSablonListare("x"), 1}});
    t.bd().Execute(LSablonListare("CREATE TABLE Nume2 (Nume TEXT)"));
    t.bd().Execute(LSablonListare("INSERT INTO Nume2 VALUES ('Unu'), ('Doi'), ('Trei')"));
    // The opener's recordset is now source 2, and its single row "x" repeats beside each of the
    // three rows of Nume2. What is walked is the first entry of the list, whether or not it is the
    // opener's recordset.
    s.Selects = {LSablonListare("SELECT Nume FROM Nume2 ORDER BY rowid"), LSablonListare("Implicit")};
    s.Proprietati = LSablonListare("<NRRANDINTERPAG>0</NRRANDINTERPAG>");
    r = SablonListare::GenereazaDinXml(s.Text(), &alt);
    ASSERT_TRUE(r.Reusit);
    EXPECT_QEQ_LISTARE(Linii(r.Text), (QStringList{LSablonListare("Unu       x  "), LSablonListare("Doi       x  "), LSablonListare("Trei      x  ")}));
}

// In a BODY formula a bare number refers to an item of the row by its position. The items are
// evaluated from left to right, and an item's field counts as a whole number before its formula is
// worked out.
TEST(SablonListare, RowFormulas)
{
    BazaTest t;
    // Twelve items, so that the reference 1 must not touch 12.
    t.bd().Execute(LSablonListare("CREATE TABLE R (A INTEGER, B INTEGER, C REAL, D TEXT)"));
    t.bd().Execute(LSablonListare("INSERT INTO R VALUES (3, 4, 2.5, '7'), (-2, 0, 3.5, 'x')"));
    Recordset rec = t.bd().OpenRecordset(LSablonListare("SELECT * FROM R ORDER BY rowid"));
    Linie l;
    l.push_back(E({{"REC", "1"}, {"CAMP", "A"}, {"LENCAMP", "3"}, {"ALIGN", "2"}}));                 // 1
    for (int i = 2; i <= 11; ++i) l.push_back(E({}));                                                // 2..11 give 0
    l.push_back(E({{"CAMP", "B"}, {"LENCAMP", "3"}, {"ALIGN", "2"}}));                                // 12
    // The item refers to its own field as 13, so the formula uses the rounded field value: 2.5
    // counts as 2 and 4 * 3 + 2 gives 14. The field itself is still printed as 2.5.
    l.push_back(E({{"CAMP", "C"}, {"LENCAMP", "4"}, {"ALIGN", "2"}, {"FORMULA", "12 * 1 + 13"}, {"LENFORMULA", "5"}})); // 13
    l.push_back(E({{"CAMP", "D"}, {"LENCAMP", "2"}, {"ALIGN", "2"}, {"FORMULA", "1/12;"}, {"LENFORMULA", "9"}}));      // 14
    // Item 15 has no field, so its reference to itself counts 0 and the formula gives 3 - 0 = 3 in
    // the first row. A row formula works with or without a closing ";", unlike the header and
    // footer formulas.
    l.push_back(E({{"FORMULA", "1-15"}, {"LENFORMULA", "4"}, {"ALIGN", "2"}}));                      // 15, names itself
    Sablon s;
    s.Selects = {LSablonListare("Implicit")};
    s.Functii = {LSablonListare("SUM(13)"), LSablonListare("SUM(14)")};
    s.Proprietati = LSablonListare("<NRRANDINTERPAG>0</NRRANDINTERPAG>");
    s.Body = {l};
    s.Foot = {{E({{"FUNCTIA", "1"}}), E({{"FUNCTIA", "2"}})}};
    const auto r = SablonListare::GenereazaDinXml(s.Text(), &rec);
    ASSERT_TRUE(r.Reusit);
    const QStringList linii = Linii(r.Text);
    ASSERT_EQ(linii.size(), 3);
    // Row 1: C = 2.5 counts 2 (half to even); 4*3+2 = 14; 3/4 = .75 rounds to 1; D = '7' counts 7.
    EXPECT_QEQ_LISTARE(linii[0], LSablonListare("  3  4 2.5   14 7        1   3"));
    // Row 2: C = 3.5 counts 4; 0*-2+4 = 4; -2/0 is a division by zero: the piece shows it, 0 is added.
    EXPECT_QEQ_LISTARE(linii[1], LSablonListare(" -2  0 3.5    4 x *ERR-DIV  -2"));
    // Function 1: 2 + 14 + 4 + 4 (field numbers and formula values); function 2: 7 + 1 + 0 + 0.
    EXPECT_QEQ_LISTARE(linii[2], LSablonListare(" 24   8   "));
    const QString av = r.Avertismente.join(u'\n');
    EXPECT_TRUE(av.contains(LSablonListare("*ERR-DIV"))) << av.toStdString();
}

// Header and footer formulas have their own notation: F with a number and "]" stands for a
// function's value, while V and C stand before plain numbers. Both functions reach 7 + 3 = 10
// here. Without a width given, each result takes 8 columns.
TEST(SablonListare, HeaderAndFooterFormulas)
{
    BazaTest t;
    Recordset rec = Lista(t, {{LSablonListare("a"), 7}, {LSablonListare("b"), 3}});
    Sablon s;
    s.Selects = {LSablonListare("Implicit")};
    s.Functii = {LSablonListare("SUM(1)"), LSablonListare("SUM(2)")};
    s.Proprietati = LSablonListare("<NRRANDINTERPAG>0</NRRANDINTERPAG>");
    s.Body = {{E({{"REC", "1"}, {"CAMP", "Valoare"}}), E({{"CAMP", "Valoare"}})}};
    s.Foot = {
        {E({{"FORMULA", "F1]+F2]*V100;"}, {"ALIGN", "2"}})},  // multiplication before addition: 10 + 1000
        {E({{"FORMULA", "F1]/C4;"}, {"ALIGN", "0"}})},// 2.5, written with its leading blank
        {E({{"FORMULA", "F1]-V20;"}, {"ALIGN", "1"}})},
        {E({{"FORMULA", "F1]+V1"}})},               // no closing ";": the value is 0
        {E({{"FORMULA", "F1]/(F2]-V10);"}})},       // division by zero: the piece shows the error
        {E({{"FORMULA", "F9]+V1;"}})},              // no function 9: counts 0
        {E({{"FORMULA", "F1]*V1000000;"}})},        // 10000000 fits once its blank is dropped
        {E({{"FORMULA", "F1]*V10000000;"}})},       // 100000000 does not: stars, not a cut number
    };
    const auto r = SablonListare::GenereazaDinXml(s.Text(), &rec);
    ASSERT_TRUE(r.Reusit);
    // The first two rows are skipped because they belong to BODY: its fields have no width, so
    // each data row prints as an empty row. The centred -10 leaves 5 spare columns, 2 to the left
    // and 3 to the right.
    EXPECT_QEQ_LISTARE(Linii(r.Text).mid(2),
              (QStringList{LSablonListare("    1010"), LSablonListare(" 2.5    "), LSablonListare("  -10   "), LSablonListare(" 0      "), LSablonListare("*ERR-DIV"), LSablonListare(" 1      "), LSablonListare("10000000"), LSablonListare("********")}));
    EXPECT_QEQ_LISTARE(r.Avertismente.size(), 3) << r.Avertismente.join(u'\n').toStdString();
}

// The values are picked around the limits of small integers: 40000 is above 32767, and 1e12 does
// not fit 32 bits.
TEST(SablonListare, WholeNumbersBeyondSixteenBits)
{
    BazaTest t;
    // Opening balances and phone numbers in the thousands and beyond are summed
    // without overflow.
    Recordset rec = Lista(t, {{LSablonListare("a"), 40000}, {LSablonListare("b"), 40000.5}, {LSablonListare("c"), 1e12}});
    Sablon s;
    s.Selects = {LSablonListare("Implicit")};
    s.Functii = {LSablonListare("SUM(1)")};
    s.Proprietati = LSablonListare("<NRRANDINTERPAG>0</NRRANDINTERPAG>");
    s.Body = {{E({{"REC", "1"}, {"CAMP", "Valoare"}, {"LENCAMP", "13"}, {"ALIGN", "2"}})}};
    // Each row is rounded before it is added: 40000.5 counts as 40000, half to even. The sum is
    // 1000000080000, and taking 1000000000000 away leaves 80000, short enough for the 8 columns of
    // the formula.
    s.Foot = {{E({{"FORMULA", "F1]-V1000000000000;"}})}};
    const auto r = SablonListare::GenereazaDinXml(s.Text(), &rec);
    ASSERT_TRUE(r.Reusit);
    EXPECT_QEQ_LISTARE(Linii(r.Text), (QStringList{LSablonListare("        40000"), LSablonListare("      40000.5"), LSablonListare("1000000000000"), LSablonListare(" 80000  ")}));
}

// Calls the static helpers directly: the text of a field, its numeric value, the parsing of a
// function, rounding up, and the fitting of a number to its columns.
TEST(SablonListare, FieldTextsAndNumbers)
{
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(QVariant()), QString());
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(QVariant(QMetaType(QMetaType::Double))), QString());
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(12.5), LSablonListare("12.5"));
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(10.0), LSablonListare("10"));
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(qlonglong(42)), LSablonListare("42"));
    // The raw value of Currency counts ten-thousandths, so 125000 is 12.5.
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(QVariant::fromValue(Currency::FromRaw(125000))), LSablonListare("12.5"));
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(QVariant::fromValue(Currency::FromRaw(-5000))), LSablonListare("-0.5"));
    // A text in ISO date form is shown as day, month, year, the same as a real date. With month 13
    // it is no date and passes through unchanged.
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(LSablonListare("2024-03-05")), LSablonListare("05.03.2024"));
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(QDate(2024, 3, 5)), LSablonListare("05.03.2024"));
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(LSablonListare("2024-13-05")), LSablonListare("2024-13-05"));
    // CR, LF and tab each turn into one blank, hence two blanks for the line break. A field can
    // therefore not break its row in the listing, and no character is lost from the count.
    EXPECT_QEQ_LISTARE(SablonListare::TextCamp(LSablonListare("Str. Mare\r\nnr. 5\t")), LSablonListare("Str. Mare  nr. 5 "));

    struct Caz { QVariant v; qint64 n; };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and .5 gives 0. Blanks inside a
    // text are skipped, so "1 2" reads 12, while a comma ends the number, so "2,5" reads 2. A
    // value outside the 64-bit range, such as 1e30, counts 0.
    const Caz cazuri[] = {
        {QVariant(), 0}, {LSablonListare(""), 0}, {LSablonListare("abc"), 0}, {LSablonListare("12abc"), 12}, {LSablonListare(" 12 "), 12}, {LSablonListare("2.5"), 2}, {LSablonListare("3.5"), 4},
        {LSablonListare("-7"), -7}, {LSablonListare("1e3"), 1000}, {LSablonListare("0721123456"), 721123456}, {LSablonListare("1e30"), 0}, {2.5, 2}, {-0.5, 0},
        {qlonglong(123456789012LL), 123456789012LL}, {QVariant::fromValue(Currency::FromRaw(25000)), 2},
        // A text counts by its numeric value: the number it begins with.
        {LSablonListare("2024-03-05"), 2024}, {LSablonListare("7 buc"), 7}, {LSablonListare("1 2"), 12}, {LSablonListare("2,5"), 2}, {LSablonListare(".5x"), 0}, {LSablonListare("-3.5kg"), -4},
    };
    for (const Caz &c : cazuri) EXPECT_QEQ_LISTARE(SablonListare::NumarCamp(c.v), c.n) << c.v.toString().toStdString();

    QString nume;
    // Starts at -1 so that a position left unwritten would be noticed. The failed call further
    // down has to set it back to 0 and not leave the 12 of the call before.
    int poz = -1;
    EXPECT_TRUE(SablonListare::DescompuneFunctie(LSablonListare("SUM(12)"), nume, poz));
    EXPECT_QEQ_LISTARE(nume, LSablonListare("SUM"));
    EXPECT_QEQ_LISTARE(poz, 12);
    EXPECT_FALSE(SablonListare::DescompuneFunctie(LSablonListare("SUM"), nume, poz));
    EXPECT_QEQ_LISTARE(poz, 0);

    // 81 rows at 40 per page are 2.025 pages, so 3 are needed; a whole result stays as it is.
    EXPECT_QEQ_LISTARE(SablonListare::RotunjesteInSus(81.0 / 40), 3);
    EXPECT_QEQ_LISTARE(SablonListare::RotunjesteInSus(2.0), 2);
    EXPECT_QEQ_LISTARE(SablonListare::RotunjesteInSus(0), 0);

    // The arguments are the text, the alignment and the width. A number is never cut, since a cut
    // one would read as a different number: it gives up the blank in the place of its sign, and if
    // it is still too long it becomes stars. An alignment other than 0, 1 or 2 gives an empty
    // piece.
    EXPECT_QEQ_LISTARE(SablonListare::PiesaNumar(LSablonListare(" 15"), 2, 5), LSablonListare("   15"));
    EXPECT_QEQ_LISTARE(SablonListare::PiesaNumar(LSablonListare(" 12345"), 0, 5), LSablonListare("12345"));   // the blank goes first
    EXPECT_QEQ_LISTARE(SablonListare::PiesaNumar(LSablonListare(" 123456"), 2, 5), LSablonListare("*****"));
    EXPECT_QEQ_LISTARE(SablonListare::PiesaNumar(LSablonListare("-123456"), 1, 5), LSablonListare("*****"));
    EXPECT_QEQ_LISTARE(SablonListare::PiesaNumar(LSablonListare(" 15"), 5, 5), QString());
}

// Each case must fail as a whole: no success, no text, and an error that holds the expected words.
// Refused are text that is not well-formed, missing sections, a query that fails and a source that
// is not a single SELECT.
TEST(SablonListare, TemplatesThatCannotBeUsedGiveNoText)
{
    BazaTest t;
    Recordset rec = Lista(t, {{LSablonListare("a"), 1}});
    struct Caz { QByteArray xml; const char *motiv; };
    // The base for the SQL cases; each copy replaces just the source, so the refusal can come from
    // nothing else.
    Sablon bun;
    bun.Selects = {LSablonListare("Implicit")};
    Sablon sqlRau = bun;
    sqlRau.Selects = {LSablonListare("SELECT Nimic FROM TabelaCareNuExista")};
    Sablon scrie = bun;
    scrie.Selects = {LSablonListare("DELETE FROM Lista")};
    Sablon doua = bun;
    doua.Selects = {LSablonListare("SELECT 1; DELETE FROM Lista")};
    // The motiv texts are parts of the error message, so rewording a message in the renderer needs
    // a change here too. Where several sections are missing, the message names them in template
    // order.
    const Caz cazuri[] = {
        {"", "nu este XML"},
        {"<LISTARE><SELECTS></LISTARE>", "nu este XML"},
        {"nu e xml", "nu este XML"},
        {"<LISTARE><SELECTS/><PROPRIETATI/><FUNCTII/><HEAD/><BODY/></LISTARE>", "Lipseste sectiunea FOOT"},
        {"<LISTARE><selects/><PROPRIETATI/><FUNCTII/><HEAD/><BODY/><FOOT/></LISTARE>", "Lipseste sectiunea SELECTS"},
        {"<LISTARE/>", "Lipsesc sectiunile SELECTS, PROPRIETATI, FUNCTII, HEAD, BODY, FOOT"},
        {sqlRau.Text(), "TabelaCareNuExista"},
        {scrie.Text(), "SELECT"},
        {doua.Text(), "SELECT"},
    };
    for (const Caz &c : cazuri) {
        const auto r = SablonListare::GenereazaDinXml(c.xml, &rec);
        EXPECT_FALSE(r.Reusit) << c.xml.toStdString();
        EXPECT_TRUE(r.Text.isEmpty());
        EXPECT_TRUE(r.Eroare.contains(LSablonListare(c.motiv))) << r.Eroare.toStdString();
    }
    // Nothing a template asked for was written.
    EXPECT_QEQ_LISTARE(t.bd().Scalar(LSablonListare("SELECT COUNT(*) FROM Lista")).toInt(), 1);

    // "Implicit" without the opener's recordset.
    const auto r = SablonListare::GenereazaDinXml(bun.Text(), nullptr);
    EXPECT_FALSE(r.Reusit);
    EXPECT_TRUE(r.Eroare.contains(LSablonListare("Implicit")));

    // A missing file.
    const auto lipsa = SablonListare::Genereaza(t.Dosar() + LSablonListare("\\Acte\\nuexista.xml"), &rec);
    EXPECT_FALSE(lipsa.Reusit);
    EXPECT_TRUE(lipsa.Eroare.contains(LSablonListare("nu exista")));
}

// Each mistake in this template is one the rendering can go past, with one warning for each. The
// eight are the unknown section, two functions that cannot be used, REC 5, FUNCTIA 7, POZITIE,
// LENTEXT and the misspelt LENCAMPP.
TEST(SablonListare, ProblemsTheRenderingGoesPastAreReported)
{
    BazaTest t;
    Recordset rec = Lista(t, {{LSablonListare("a"), 1}});
    Sablon s;
    s.Selects = {LSablonListare("Implicit")};
    s.Proprietati = LSablonListare("<NRRANDINTERPAG>0</NRRANDINTERPAG>");
    s.Functii = {LSablonListare("SUM 1"), LSablonListare("SUM(300)")};
    s.Head = {{E({{"REC", "5"}, {"CAMP", "Nume"}, {"LENCAMP", "3"}}),             // no data source 5
               E({{"FUNCTIA", "7"}}),                                            // no function 7
               E({{"POZITIE", "-4"}, {"TEXT", "x"}, {"LENTEXT", "2000"}})}};       // widths kept in range
    s.Body = {{E({{"REC", "1"}, {"CAMP", "Nume"}, {"LENCAMP", "2"}, {"LENCAMPP", "9"}})}};  // a misspelt property
    // Sablon writes only the known sections, so the extra one is put into the finished bytes just
    // before the root's end tag.
    QByteArray xml = s.Text();
    xml.replace("</LISTARE>", "<ALTCEVA/></LISTARE>");
    const auto r = SablonListare::GenereazaDinXml(xml, &rec);
    ASSERT_TRUE(r.Reusit) << r.Eroare.toStdString();
    const QStringList l = Linii(r.Text);
    ASSERT_EQ(l.size(), 2);
    // The missing source shows NOT in its 3 columns and the missing function shows 0 in its 5.
    // POZITIE -4 counts as 0, so x follows at once, and LENTEXT 2000 is held to LatimeMaxima: x
    // and LatimeMaxima - 1 blanks.
    EXPECT_QEQ_LISTARE(l[0], LSablonListare("NOT 0   x") + QString(SablonListare::LatimeMaxima - 1, u' '));
    EXPECT_QEQ_LISTARE(l[1], LSablonListare("a "));
    const QString av = r.Avertismente.join(u'\n');
    for (const char *cuvant : {"ALTCEVA", "SUM 1", "SUM(300)", "REC 5", "FUNCTIA 7", "POZITIE", "LENTEXT", "LENCAMPP"})
        EXPECT_TRUE(av.contains(LSablonListare(cuvant))) << cuvant << "\n" << av.toStdString();
    // The exact count matters beside the search for words: it fails if a mistake is reported twice
    // or if something correct is reported as well.
    EXPECT_QEQ_LISTARE(r.Avertismente.size(), 8) << av.toStdString();
}

TEST(SablonListare, ADocumentNestedTooDeeplyIsRefused)
{
    // Found by fuzzing: a deeply nested document took minutes to read.
    const int n = 200000;
    // Every tag is closed and all six sections are there, so the depth is the one reason left for
    // a refusal. The error has to speak of levels, which tells this case from a syntax error.
    QByteArray xml = "<X><SELECTS/><PROPRIETATI/><FUNCTII/><HEAD><L><I>";
    xml += QByteArray("<a>").repeated(n) + QByteArray("</a>").repeated(n);
    xml += "</I></L></HEAD><BODY/><FOOT/></X>";
    const auto r = SablonListare::GenereazaDinXml(xml, nullptr);
    EXPECT_FALSE(r.Reusit);
    EXPECT_TRUE(r.Eroare.contains(LSablonListare("niveluri"))) << r.Eroare.toStdString();
}

// The row asks for ElementeMaxime items of 1000 blanks each, and 80 rows repeat it: 80000 *
// ElementeMaxime characters in all, from a small template and few rows. The refusal must leave the
// text empty and not hand back a part of it.
TEST(SablonListare, AListingTooLargeIsRefused)
{
    BazaTest t;
    std::vector<std::pair<QString, QVariant>> randuri;
    for (int i = 0; i < 80; ++i) randuri.emplace_back(LSablonListare("a"), i);
    Recordset rec = Lista(t, randuri);
    Sablon s;
    s.Selects = {LSablonListare("Implicit")};
    Linie lata;
    for (int i = 0; i < SablonListare::ElementeMaxime; ++i) lata.push_back(E({{"POZITIE", "1000"}}));
    s.Body = {lata};
    const auto r = SablonListare::GenereazaDinXml(s.Text(), &rec);
    EXPECT_FALSE(r.Reusit);
    EXPECT_TRUE(r.Text.isEmpty());
}

// ------------------------------------------------------------------ shipped templates

namespace {

// ZARN_SOURCE_DIR is a string literal given to the build, joined to the path when compiling. The
// tests read the templates straight from the source tree, so an edit to one of them can change the
// rows expected below.
QString SablonLivrat(const char *nume)
{
    return QStringLiteral(ZARN_SOURCE_DIR "/sabloane/date/Acte/") + LSablonListare(nume);
}

// Gives the listings a company name to print; the supplier test looks for it at the start of the
// first row. The table is not created here, so the database of BazaTest has to come with it.
void DateFirma(BazaTest &t)
{
    t.bd().Execute(LSablonListare("INSERT INTO DateFirma (Denumire) VALUES ('Difuzarea Presei SRL')"));
}

// Every line of a shipped listing fits an 80-column printer.
void VerificaLatime(const QStringList &l)
{
    // An EXPECT for each row, so one run shows all the rows that are too wide.
    for (const QString &x : l) EXPECT_LE(x.size(), 80) << x.toStdString();
}

// Worked out when the check runs, so the listing and the check have to fall on the same day.
QString Azi() { return QDate::currentDate().toString(LSablonListare("dd.MM.yyyy")); }

} // namespace

// Fourteen suppliers are one more than fits on a page, which makes the second page and the running
// total across pages visible.
TEST(SablonListare, ShippedSupplierListing)
{
    BazaTest t;
    DateFirma(t);
    auto &bd = t.bd();
    for (int i = 1; i <= 14; ++i)
        bd.Execute(LSablonListare("INSERT INTO Furnizori (FurnizorID, Denumire, CodFiscal, J, Telefon, Localitate, Adresa, ComisionGen, CotaRetGen, Sold, Banca, IBAN, Email) "
                     "VALUES (?, ?, ?, 'J40/1/2000', '021 000 00 00', 'Bucuresti', 'Str. Presei nr. 1', 20, 100, ?, 'BCR', 'RO49AAAA1B31007593840000', 'a@b.ro')"),
                   {i, QStringLiteral("Furnizor %1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("RO%1").arg(1000 + i), i * 100.5});
    // Marked as deleted, and therefore left out by the recordset's WHERE; its name must not turn
    // up in the text.
    bd.Execute(LSablonListare("INSERT INTO Furnizori (FurnizorID, Denumire, Sters) VALUES (20, 'Sters', 1)"));
    // The suppliers list's recordset.
    Recordset rec = bd.OpenRecordset(LSablonListare("SELECT * FROM Furnizori WHERE Sters = False AND FurnizorID <> 0 ORDER BY Denumire "));
    const auto r = SablonListare::Genereaza(SablonLivrat("furnizor.xml"), &rec);
    ASSERT_TRUE(r.Reusit) << r.Eroare.toStdString();
    EXPECT_TRUE(r.Avertismente.isEmpty()) << r.Avertismente.join(u'\n').toStdString();
    const QStringList l = Linii(r.Text);
    VerificaLatime(l);
    // Two pages of 66 lines: 13 suppliers on the first, 1 on the second.
    EXPECT_QEQ_LISTARE(l.size(), 66 + 8 + 4 + 3 + 3);
    EXPECT_TRUE(l[0].startsWith(LSablonListare("Difuzarea Presei SRL")));
    EXPECT_TRUE(l[0].endsWith(LSablonListare("Data: ") + Azi())) << l[0].toStdString();
    EXPECT_QEQ_LISTARE(l[2].trimmed(), LSablonListare("LISTA FURNIZORILOR"));
    EXPECT_TRUE(l[8].startsWith(LSablonListare("Furnizor 01                    RO1001        J40/1/2000       021 000 00 00")));
    EXPECT_QEQ_LISTARE(l[9], LSablonListare("  Bucuresti        Str. Presei nr. 1                20  100                100.5"));
    EXPECT_TRUE(l[10].startsWith(LSablonListare("  BCR                  RO49AAAA1B31007593840000")));
    EXPECT_FALSE(r.Text.contains(LSablonListare("Redistribuire")));
    EXPECT_FALSE(r.Text.contains(LSablonListare("Sters")));
    // Running total of the opening balances, each rounded to whole lei: 100 + 201 + 302 + ... (13 rows).
    qint64 pag1 = 0, tot = 0;
    for (int i = 1; i <= 14; ++i) {
        // nearbyint rounds halves to even in the default rounding mode, as the renderer does:
        // 100.5 gives 100 and 301.5 gives 302. With std::round the totals would differ. Here pag1
        // comes to 9145 and tot to 10552.
        const qint64 v = qint64(std::nearbyint(i * 100.5));
        tot += v;
        if (i <= 13) pag1 += v;
    }
    // The footer starts at row 60, so the totals stand at 61. The number of suppliers is already
    // 14 on page 1, while the balance covers just the 13 rows printed so far.
    EXPECT_QEQ_LISTARE(l[61], LSablonListare("Furnizori in lista: 14                             Sold initial cumulat:") + QStringLiteral("%1").arg(pag1, 8));
    EXPECT_QEQ_LISTARE(l[66 + 8], LSablonListare("Furnizor 14                    RO1014        J40/1/2000       021 000 00 00     "));
    EXPECT_QEQ_LISTARE(l[l.size() - 5], LSablonListare("Furnizori in lista: 14                             Sold initial cumulat:") + QStringLiteral("%1").arg(tot, 8));
}

// The opener's recordset comes in PunctID order, but the rows are expected by route, so the order
// has to come from the template's side.
TEST(SablonListare, ShippedPointsAndClientsListing)
{
    BazaTest t;
    DateFirma(t);
    auto &bd = t.bd();
    // The route orders are the reverse of the IDs: Sud has 1 and Nord has 2, so sorting by
    // TraseuID instead would be noticed.
    bd.Execute(LSablonListare("INSERT INTO Traseu (TraseuID, DenTraseu, Ordine) VALUES (1, 'Nord', 2), (2, 'Sud', 1)"));
    // Point 4 names route 9, which does not exist; it must still be listed, with a text in place
    // of the route. Point 3 has Listabil 0 and is printed too, with a blank where the others show
    // DA.
    bd.Execute(LSablonListare("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Localitate, Adresa, CodFiscal, J, Judet, Banca, IBAN, ComisionGen, CotaRetGen, Listabil) VALUES "
                 "(1, 'PL1', 'Chiosc Gara', 1, 5, 1, 'Brasov', 'Gara', '', '', 'Brasov', '', '', 0, 100, 1), "
                 "(2, 'CL1', 'Librarie Centru SRL', 2, 3, 3, 'Brasov', 'Str. Lunga 3', 'RO555', 'J08/5/2001', 'Brasov', 'BRD', 'RO12BRDE', 15, 80, 1), "
                 "(3, 'DEP', 'Depozit', 2, 1, 2, 'Brasov', 'Str. Depozitului', '', '', 'Brasov', '', '', 0, 100, 0), "
                 "(4, 'X', 'Fara traseu', 9, 7, 4, '', '', '', '', '', '', '', 0, 100, 1)"));
    Recordset rec = bd.OpenRecordset(LSablonListare("SELECT * FROM PuncteLucru ORDER BY PunctID"));
    const auto r = SablonListare::Genereaza(SablonLivrat("clienti.xml"), &rec);
    ASSERT_TRUE(r.Reusit) << r.Eroare.toStdString();
    EXPECT_TRUE(r.Avertismente.isEmpty()) << r.Avertismente.join(u'\n').toStdString();
    const QStringList l = Linii(r.Text);
    VerificaLatime(l);
    // After 8 header rows each point takes 4, so the points start at rows 8, 12, 16 and 20, and
    // the footer holds rows 24 to 26.
    EXPECT_QEQ_LISTARE(l.size(), 8 + 4 * 4 + 3 + 3);
    EXPECT_QEQ_LISTARE(l[2].trimmed(), LSablonListare("LISTA PUNCTELOR DE LUCRU SI A CLIENTILOR"));
    // By route order, then the order on the route; a point without a route comes first.
    EXPECT_QEQ_LISTARE(l[8], LSablonListare("   1 X       Fara traseu               Punct de vanzare    Traseu inexist   7 DA"));
    EXPECT_QEQ_LISTARE(l[12], LSablonListare("   2 DEP     Depozit                   Depozit             Sud              1   "));
    EXPECT_QEQ_LISTARE(l[16], LSablonListare("   3 CL1     Librarie Centru SRL       Client facturat     Sud              3 DA"));
    EXPECT_QEQ_LISTARE(l[17], LSablonListare("     Brasov           Str. Lunga 3                       RO555          15    80"));
    EXPECT_QEQ_LISTARE(l[18], LSablonListare("     Brasov           J08/5/2001       BRD              RO12BRDE                "));
    EXPECT_QEQ_LISTARE(l[20], LSablonListare("   4 PL1     Chiosc Gara               Punct de lucru prop Nord             5 DA"));
    EXPECT_QEQ_LISTARE(l[25], LSablonListare("Puncte si clienti listati:    4 din     4"));
}

// The data covers the gaps a catalogue can have: a supplier of 0 or NULL, no price at all, and two
// price records for one publication.
TEST(SablonListare, ShippedPublicationsListing)
{
    BazaTest t;
    DateFirma(t);
    auto &bd = t.bd();
    bd.Execute(LSablonListare("INSERT INTO Furnizori (FurnizorID, Denumire) VALUES (1, 'Editura Ziarelor')"));
    bd.Execute(LSablonListare("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, FurnizorID, CotaTVA, StringZile) VALUES "
                 "(1, 'Ziarul de Zi', 1, 1, 5, '0111111'), (2, 'Revista Lunara', 4, 1, 5, ''), (3, 'Carte de Bucate', 6, 0, 9, ''), "
                 "(4, 'Fara Pret', 2, NULL, 5, '')"));
    // Publication 1 has prices by day, shown as the range of those that are not 0: 2.50-4.00.
    // Publication 3 has two records and shows the 45.90 of the first, while publication 4 has none
    // and shows blanks.
    bd.Execute(LSablonListare("INSERT INTO Preturi (PublicatieID, Pret, Pret1, Pret2, Pret3, Pret4, Pret5, Pret6, Pret7) VALUES "
                 "(1, 0, 0, 2.5, 2.5, 2.5, 2.5, 2.5, 4), (2, 12, 0, 0, 0, 0, 0, 0, 0), (3, 45.9, 0, 0, 0, 0, 0, 0, 0), (3, 99, 0, 0, 0, 0, 0, 0, 0)"));
    // The catalogue's recordset.
    Recordset rec = bd.OpenRecordset(LSablonListare("SELECT * FROM Publicatii ORDER BY DenPublicatie"));
    const auto r = SablonListare::Genereaza(SablonLivrat("Publicatii.xml"), &rec);
    ASSERT_TRUE(r.Reusit) << r.Eroare.toStdString();
    EXPECT_TRUE(r.Avertismente.isEmpty()) << r.Avertismente.join(u'\n').toStdString();
    const QStringList l = Linii(r.Text);
    VerificaLatime(l);
    // 6 header rows, one row per publication, 3 footer rows and 3 empty ones. The exact size also
    // shows that the second price record of publication 3 does not list it twice.
    ASSERT_EQ(l.size(), 6 + 4 + 3 + 3);
    EXPECT_QEQ_LISTARE(l[2].trimmed(), LSablonListare("CATALOGUL PUBLICATIILOR"));
    EXPECT_QEQ_LISTARE(l[6], LSablonListare("   1 Carte de Bucate                CAR                    9       45.90        "));
    EXPECT_QEQ_LISTARE(l[7], LSablonListare("   2 Fara Pret                      SAP                    5                    "));
    EXPECT_QEQ_LISTARE(l[8], LSablonListare("   3 Revista Lunara                 LUN Editura Ziarelor   5       12.00        "));
    // The days come from StringZile, '0111111': a 0 prints as a dash and a 1 as the letter of its
    // day.
    EXPECT_QEQ_LISTARE(l[9], LSablonListare("   4 Ziarul de Zi                   COT Editura Ziarelor   5   2.50-4.00 -LMMJVS"));
    EXPECT_QEQ_LISTARE(l[11], LSablonListare("Publicatii listate:    4 din     4"));
}

// The file is written as Acte/furnizor.xml and asked for with backslashes and other letter case.
// On a file system that tells case apart, the name has to be looked up and not just opened.
TEST(SablonListare, TemplatePathsUseEitherSeparatorAndAnyCase)
{
    QTemporaryDir d;
    QDir(d.path()).mkpath(LSablonListare("Acte"));
    QFile f(d.path() + LSablonListare("/Acte/furnizor.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<X><SELECTS/><PROPRIETATI/><FUNCTII/><HEAD><L><I><TEXT>gasit</TEXT><LENTEXT>5</LENTEXT></I></L></HEAD><BODY/><FOOT/></X>");
    // Closing writes the buffered bytes to disk, so the rendering that opens the file by its path
    // reads the whole template.
    f.close();
    const auto r = SablonListare::Genereaza(d.path() + LSablonListare("\\ACTE\\Furnizor.XML"), nullptr);
    ASSERT_TRUE(r.Reusit) << r.Eroare.toStdString();
    EXPECT_QEQ_LISTARE(r.Text, LSablonListare("gasit\r\n"));
}

TEST(SablonListare, BodyNumbersAreTheNumericValueOfTheirTexts)
{
    // Quantities typed with their unit: each counts the number it begins with.
    BazaTest t;
    t.bd().Execute(LSablonListare("CREATE TABLE Cant (Nume TEXT, Cantitate TEXT)"));
    t.bd().Execute(LSablonListare("INSERT INTO Cant VALUES ('a', '12abc'), ('b', ' 7 buc'), ('c', 'fara'), ('d', '2.5'), ('e', NULL)"));
    Recordset rec = t.bd().OpenRecordset(LSablonListare("SELECT * FROM Cant ORDER BY rowid"));
    Sablon s;
    s.Selects = {LSablonListare("Implicit")};
    s.Functii = {LSablonListare("SUM(1)")};
    s.Proprietati = LSablonListare("<NRRANDINTERPAG>0</NRRANDINTERPAG>");
    // Both numbers in "1+1" are references to item 1, not the number one, so the first row gives
    // 12 + 12 = 24.
    s.Body = {{E({{"REC", "1"}, {"CAMP", "Cantitate"}, {"LENCAMP", "6"}}),
               E({{"POZITIE", "1"}, {"FORMULA", "1+1"}, {"LENFORMULA", "4"}, {"ALIGN", "2"}})}};
    s.Foot = {{E({{"FUNCTIA", "1"}})}};
    const auto r = SablonListare::GenereazaDinXml(s.Text(), &rec);
    ASSERT_TRUE(r.Reusit) << r.Eroare.toStdString();
    // 12 + 7 + 0 + 2 (2.5 half to even) + 0; each row's formula doubles its number.
    EXPECT_QEQ_LISTARE(Linii(r.Text), (QStringList{LSablonListare("12abc    24"), LSablonListare(" 7 buc   14"), LSablonListare("fara      0"), LSablonListare("2.5       4"),
                                           LSablonListare("          0"), LSablonListare(" 21  ")}));
}

// The same heading and the same row must come out whichever of the two encodings the template's
// bytes are in. The rows come from the database, so just the heading depends on the decoding.
TEST(SablonListare, TemplatesAreUtf8OrWindows1250)
{
    BazaTest t;
    Recordset rec = Lista(t, {{QString::fromUtf8("Bra\xc8\x99ov"), 1}});
    // The template in two halves, plain ASCII, so that the bytes of the heading between them are
    // all that differs in encoding.
    const QByteArray inceput = "<LISTARE><SELECTS><S>Implicit</S></SELECTS><PROPRIETATI><NRRANDINTERPAG>0</NRRANDINTERPAG>"
                               "</PROPRIETATI><FUNCTII/><HEAD><L><I><TEXT>";
    const QByteArray sfarsit = "</TEXT><LENTEXT>12</LENTEXT></I></L></HEAD><BODY><L><I><REC>1</REC><CAMP>Nume</CAMP>"
                               "<LENCAMP>8</LENCAMP></I></L></BODY><FOOT/></LISTARE>";
    // Ten characters but 13 bytes in UTF-8; with LENTEXT 12 two blanks are expected after it, so
    // widths count characters and not bytes. A hex escape in a literal takes in every hex digit
    // that follows, so a letter from a to f right after one would need the literal split.
    const QString antet = QString::fromUtf8("List\xc4\x83 \xc5\x9ei \xc3\x8e");   // "Lista Si I" with a breve, a cedilla, a circumflex
    const QStringList asteptat{antet + QStringLiteral("  "), QString::fromUtf8("Bra\xc8\x99ov  ")};
    struct Caz {
        const char *descriere;
        QByteArray xml;
    };
    // Which encoding applies has to follow from the bytes: 0xE3 followed by a blank is not valid
    // UTF-8, while the heading in UTF-8 is. The last case shows that the declaration does not
    // override this.
    const Caz cazuri[] = {
        {"UTF-8", inceput + antet.toUtf8() + sfarsit},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + inceput + antet.toUtf8() + sfarsit},
        // Windows-1250 bytes, with no declaration or with one that names it.
        {"Windows-1250", inceput + "List\xe3 \xaai \xce" + sfarsit},
        {"Windows-1250 declared", "<?xml version=\"1.0\" encoding=\"windows-1250\"?>" + inceput + "List\xe3 \xaai \xce" + sfarsit},
        // A file turned to UTF-8 that still names Windows-1250 reads as what it is.
        {"UTF-8 declared as Windows-1250", "<?xml version=\"1.0\" encoding=\"windows-1250\"?>" + inceput + antet.toUtf8() + sfarsit},
    };
    for (const Caz &c : cazuri) {
        rec.MoveFirst();
        const auto r = SablonListare::GenereazaDinXml(c.xml, &rec);
        ASSERT_TRUE(r.Reusit) << c.descriere << ": " << r.Eroare.toStdString();
        EXPECT_QEQ_LISTARE(Linii(r.Text), asteptat) << c.descriere;
    }
    // The same from a file.
    QTemporaryDir d;
    const QString cale = d.filePath(LSablonListare("sablon.xml"));
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Entry 2 is the undeclared Windows-1250 template, the one where nothing but the bytes tells
    // the encoding. Reordering the table would change what this part covers.
    f.write(cazuri[2].xml);
    f.close();
    rec.MoveFirst();
    const auto r = SablonListare::Genereaza(cale, &rec);
    ASSERT_TRUE(r.Reusit) << r.Eroare.toStdString();
    EXPECT_QEQ_LISTARE(Linii(r.Text), asteptat);
}
