/*
 * Checks the text, number, personal-code, commission and focus helpers against tables of inputs
 * and expected results, most of them limits, ties and refusals. Two small helpers serve the tests:
 * one builds text from literals, the other turns a thrown database error into its number. The
 * commission tests read rows from databases built for them, and the personal-code test reads the
 * messages its scripted dialogs collect. The focus test runs last, on a real window whose event
 * queue has to be worked through before the focus can be relied on.
 */
#include "foundation/Rutine.h"

#include "foundation/BazaDate.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Latin-1 turns each byte into one character, so this suits plain literals; text beyond that range
// has to come from fromUtf8 or QStringLiteral, as in the character-cutting test.
QString LRutine(const char *s) { return QString::fromLatin1(s); }

// Gives 0 when f throws nothing, so a missing error shows up as a mismatch with the expected
// number. An exception of another type is not caught here and fails the test by itself.
long NumarEroareRutine(const std::function<void()> &f)
{
    try { f(); } catch (const DbEroare &e) { return e.Numar; }
    return 0;
}

} // namespace

TEST(Rutine, FormatSumaAlwaysTwoDecimalsWithPoint)
{
    struct Caz { double suma; const char *text; };
    // Two decimals are the least shown, not the most: 12.345 keeps its third and 0.00001 all five.
    // The sum 0.1 + 0.2 is not exactly 0.3 in binary, yet its stray tail must not be printed.
    // Negative zero loses its sign, and 1e15 is written out without an exponent.
    const Caz cazuri[] = {
        {12, "12.00"},      {0, "0.00"},         {12.5, "12.50"},     {0.5, "0.50"},
        {12.25, "12.25"},   {12.345, "12.345"},  {-3.1, "-3.10"},     {1234.5, "1234.50"},
        {0.1 + 0.2, "0.30"}, {0.05, "0.05"},     {-0.5, "-0.50"},     {-0.05, "-0.05"},
        {1234567.89, "1234567.89"}, {100, "100.00"}, {-0.0, "0.00"},  {1e15, "1000000000000000.00"},
        {0.00001, "0.00001"},
    };
    for (const Caz &c : cazuri) EXPECT_EQ(FormatSuma(c.suma), LRutine(c.text)) << c.suma;
}

TEST(Rutine, FormatScadereMinusUnlessItShowsAsZero)
{
    struct Caz { int64_t raw; const char *text; };
    // The raw value counts ten-thousandths, so 300000 is 30.00. Rounding to two decimals sends
    // ties to the even digit: 150 (0.0150) and 250 (0.0250) both show 0.02. The sign is decided
    // after rounding, so 49 (0.0049) shows 0.00 with no minus, while 51 shows -0.01.
    const Caz cazuri[] = {{300000, "-30.00"}, {0, "0.00"}, {49, "0.00"}, {51, "-0.01"}, {150, "-0.02"}, {250, "-0.02"}, {5400, "-0.54"}};
    for (const Caz &c : cazuri) EXPECT_EQ(FormatScadere(Currency::FromRaw(c.raw)), LRutine(c.text)) << c.raw;
}

TEST(Rutine, TheDatabaseErrorHasOneText)
{
    const DbEroare e(3021, QStringLiteral("No current record."), QStringLiteral("frmX"));
    // The separator defaults to one space and stands between all the parts, the source included.
    // what() carries the same text as Text(), without the source.
    EXPECT_EQ(e.Text(), QStringLiteral("3021 No current record."));
    EXPECT_EQ(e.Text(u""), QStringLiteral("3021No current record."));
    EXPECT_EQ(e.TextCuSursa(), QStringLiteral("3021 No current record. frmX"));
    EXPECT_EQ(e.TextCuSursa(u"\r\n"), QStringLiteral("3021\r\nNo current record.\r\nfrmX"));
    EXPECT_STREQ(e.what(), "3021 No current record.");
}

TEST(Rutine, FormatDouaCifreAndCompleteazaZerouri)
{
    EXPECT_EQ(FormatDouaCifre(5), LRutine("05"));
    EXPECT_EQ(FormatDouaCifre(0), LRutine("00"));
    EXPECT_EQ(FormatDouaCifre(12), LRutine("12"));
    // A number of three digits does not fit and gives empty text, not a cut one.
    EXPECT_EQ(FormatDouaCifre(100), QString());
    EXPECT_TRUE(FormatDouaCifre(100).isEmpty());

    EXPECT_EQ(CompleteazaZerouri(7, 3), LRutine("007"));
    EXPECT_EQ(CompleteazaZerouri(42, 6), LRutine("000042"));
    // The width is a minimum: a number already longer than it comes back whole, never cut.
    EXPECT_EQ(CompleteazaZerouri(1234567, 6), LRutine("1234567"));
    EXPECT_EQ(CompleteazaZerouri(123, 3), LRutine("123"));
    EXPECT_EQ(CompleteazaZerouri(5, 0), LRutine("5"));
}

TEST(Rutine, ExtrageNrReadsTheIssueNumberHalfToEven)
{
    struct Caz { const char *text; const char *sep; qint32 nr; const char *rest; };
    // The number is what can be read at the start of the text before the first separator, and 0
    // when nothing can: "2,5" stops at the comma and gives 2. Halves go to the even neighbour, so
    // 12.5 and 11.5 both give 12, 13.5 gives 14 and -3.5 gives -4. The rest is everything after
    // the first separator, with later separators and blanks kept, and it is empty when there is no
    // separator.
    const Caz cazuri[] = {
        {"12/B", "/", 12, "B"},          {"/B", "/", 0, "B"},
        {"12.5/B", "/", 12, "B"},        {"13.5", "/", 14, ""},
        {"11.5/B", "/", 12, "B"},        {"12/B/C", "/", 12, "B/C"},
        {"12/", "/", 12, ""},            {"12", "/", 12, ""},
        {"  7 / x ", "/", 7, " x "},     {"abc/1", "/", 0, "1"},
        {"", "/", 0, ""},                {"2,5/1", "/", 2, "1"},
        {"-3.5/A", "/", -4, "A"},        {"12-B", "-", 12, "B"},
        // A separator of two characters never matches: the whole text is read.
        {"12//B", "//", 12, ""},
        // Letter case counts.
        {"12/b", "B", 12, ""},
    };
    for (const Caz &c : cazuri) {
        EXPECT_EQ(ExtrageNr(LRutine(c.text), LRutine(c.sep)), c.nr) << c.text;
        EXPECT_EQ(ExtrageNr2(LRutine(c.text), LRutine(c.sep)), LRutine(c.rest)) << c.text;
    }
    // The range is tested after rounding: 2147483647 still fits in 32 bits, but 2147483647.5 goes
    // to the even 2147483648 and overflows. An overflow raises an error instead of wrapping round.
    EXPECT_EQ(ExtrageNr(LRutine("2147483647/A"), LRutine("/")), 2147483647);
    EXPECT_EQ(NumarEroareRutine([] { ExtrageNr(LRutine("2147483647.5/A"), LRutine("/")); }), ErrBd::Depasire);
    EXPECT_EQ(NumarEroareRutine([] { ExtrageNr(LRutine("3000000000"), LRutine("/")); }), ErrBd::Depasire);
    EXPECT_EQ(NumarEroareRutine([] { ExtrageNr(LRutine("-2147483649"), LRutine("/")); }), ErrBd::Depasire);
}

TEST(Rutine, AliniazaTextPadsAndCuts)
{
    struct Caz { quint8 al; const char *text; qint16 lat; const char *rez; };
    // Alignment 0 keeps the text at the left, 1 centres it and 2 keeps it at the right. When
    // centring leaves an odd count, the extra unit falls on the right, for blanks and for cuts
    // alike: "AB" in 5 gets one blank before and two after, and "ABCDE" in 2 loses one letter
    // before and two after. Another alignment or a negative width gives empty text.
    const Caz cazuri[] = {
        {0, "AB", 5, "AB   "},   {1, "AB", 5, " AB  "},   {2, "AB", 5, "   AB"},
        {0, "ABCDE", 2, "AB"},    {1, "ABCDE", 2, "BC"},   {2, "ABCDE", 2, "DE"},
        {1, "ABCDEF", 2, "CD"},   {1, "ABCDEF", 3, "BCD"}, {1, "ABC", 4, "ABC "},
        {0, "", 3, "   "},        {1, "", 3, "   "},      {2, "", 3, "   "},
        {0, "ABC", 3, "ABC"},     {1, "ABC", 0, ""},       {2, "ABC", 0, ""},
        {3, "ABC", 5, ""},        {255, "ABC", 5, ""},     {0, "ABC", -1, ""},
    };
    for (const Caz &c : cazuri) {
        const QString r = AliniazaText(c.al, LRutine(c.text), c.lat);
        EXPECT_EQ(r, LRutine(c.rez)) << int(c.al) << " '" << c.text << "' " << c.lat;
        // The width is exact just for the known alignments; the refused inputs give empty text
        // whatever width was asked.
        if (c.al <= 2 && c.lat >= 0) EXPECT_EQ(r.size(), c.lat);
    }
}

TEST(Rutine, AliniazaTextNeverCutsACharacterInTwo)
{
    // A character beyond the basic plane is two units; a letter with a combining
    // mark is two characters. A cut falls before or after them, never inside, and
    // blanks fill the width on the cut side.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    // An e followed by a combining acute: two units in the string, one letter on paper.
    const QString eAcut = QStringLiteral("e\u0301");
    struct Caz { quint8 al; QString text; qint16 lat; QString rez; };
    // In the centred case of width 5 the text has 9 units, so two go from each side. Both cuts
    // would land inside an emoji, so both emoji are dropped whole, "abc" remains and the two
    // missing units become blanks on the right.
    const Caz cazuri[] = {
        {0, LRutine("ab") + emoji, 3, LRutine("ab ")},
        {0, LRutine("ab") + emoji, 4, LRutine("ab") + emoji},
        {2, emoji + LRutine("ab"), 3, LRutine(" ab")},
        {0, LRutine("ab") + eAcut + LRutine("x"), 3, LRutine("ab ")},
        {0, LRutine("ab") + eAcut + LRutine("x"), 4, LRutine("ab") + eAcut},
        {2, LRutine("x") + eAcut + LRutine("ab"), 3, LRutine(" ab")},
        {1, LRutine("x") + emoji + LRutine("abc") + emoji + LRutine("y"), 5, LRutine("abc  ")},
        {1, LRutine("xy") + emoji + LRutine("ab"), 4, LRutine("y") + emoji + LRutine("a")},
    };
    for (const Caz &c : cazuri) {
        const QString r = AliniazaText(c.al, c.text, c.lat);
        EXPECT_EQ(r, c.rez) << int(c.al) << " '" << c.text.toStdString() << "' " << c.lat;
        EXPECT_EQ(r.size(), c.lat);
        // Each half of a surrogate pair must stand next to its other half; a lone one would be
        // broken text even if the length were right.
        for (qsizetype i = 0; i < r.size(); ++i) {
            if (r[i].isHighSurrogate()) EXPECT_TRUE(i + 1 < r.size() && r[i + 1].isLowSurrogate());
            if (r[i].isLowSurrogate()) EXPECT_TRUE(i > 0 && r[i - 1].isHighSurrogate());
        }
    }
}

TEST(Rutine, GrupeazaTextJoinsGroupsWithTheSeparator)
{
    // Groups are counted from the left, so the last may be shorter. No separator follows a last
    // group that is full, as the twelve-letter case shows.
    EXPECT_EQ(GrupeazaText(LRutine("ABCDEFG"), LRutine("-"), 3), LRutine("ABC-DEF-G"));
    EXPECT_EQ(GrupeazaText(LRutine("RO49AAAA1B31007593840000"), LRutine("."), 4), LRutine("RO49.AAAA.1B31.0075.9384.0000"));
    EXPECT_EQ(GrupeazaText(LRutine("ABCDEFGHIJKL"), LRutine("."), 4), LRutine("ABCD.EFGH.IJKL"));
    EXPECT_EQ(GrupeazaText(LRutine("ABC"), LRutine("."), 4), LRutine("ABC"));
    EXPECT_EQ(GrupeazaText(LRutine("A"), LRutine("."), 1), LRutine("A"));
    // An invalid variant, a null string and an empty one all give empty text, so a Null field can
    // be passed straight in. A number is grouped by its digits.
    EXPECT_EQ(GrupeazaText(QVariant(), LRutine("."), 4), QString());
    EXPECT_EQ(GrupeazaText(QVariant(QMetaType::fromType<QString>()), LRutine("."), 4), QString());
    EXPECT_EQ(GrupeazaText(LRutine(""), LRutine("."), 4), QString());
    EXPECT_EQ(GrupeazaText(QVariant(12345678), LRutine(" "), 4), LRutine("1234 5678"));
    // Separators of another length than one: only what stands between groups.
    EXPECT_EQ(GrupeazaText(LRutine("ABCDEF"), LRutine(" - "), 2), LRutine("AB - CD - EF"));
    EXPECT_EQ(GrupeazaText(LRutine("ABCDEF"), LRutine(""), 2), LRutine("ABCDEF"));
}

TEST(Rutine, EsteCifraAndInInterval)
{
    EXPECT_TRUE(EsteCifra(LRutine("0")));
    EXPECT_TRUE(EsteCifra(LRutine("9")));
    EXPECT_FALSE(EsteCifra(LRutine("12")));
    EXPECT_FALSE(EsteCifra(LRutine("")));
    EXPECT_FALSE(EsteCifra(LRutine("a")));
    EXPECT_FALSE(EsteCifra(LRutine(" ")));
    EXPECT_FALSE(EsteCifra(QString(QChar(0x0661)))); // an Arabic-Indic one is not a digit here

    // Both bounds belong to the interval. The text is read as a number from its start, so a
    // leading zero or blank and trailing letters do not matter.
    EXPECT_TRUE(InInterval(LRutine("01"), 1, 12));
    EXPECT_TRUE(InInterval(LRutine("12"), 1, 12));
    EXPECT_FALSE(InInterval(LRutine("13"), 1, 12));
    EXPECT_FALSE(InInterval(LRutine("00"), 1, 12));
    EXPECT_TRUE(InInterval(LRutine(" 5x"), 5, 5));
}

TEST(Rutine, VerificaCNPStopsAtTheFirstFailedStep)
{
    const QString lungime = LRutine("Eroare la controlul codului numeric personal");
    const QString numar = LRutine("Codul numeric personal nu este un numar");
    const QString luna = LRutine("LUNA nasterii din CNP nu este una valida.");
    const QString zi = LRutine("ZIUA nasterii din CNP nu este una valida.");
    const QString judet = LRutine("CNP-ul e posibil sa aiba codul judetului incorect.");
    struct Caz { const char *cod; QString motiv; }; // empty reason: valid
    // The standard weights 2 7 9 1 4 6 3 5 8 2 7 9 over the first twelve digits give 195 for the
    // first code; 195 modulo 11 is 8, its last digit. A remainder of 10 is written as 1. The codes
    // with a bad month, day or county carry a matching control digit, so that one step alone
    // explains their refusal; keep this when adding cases. A wrong control digit is reported with
    // the county message.
    const Caz cazuri[] = {
        {"1980215400018", {}},            // 15 February, county 40
        {"5000101991231", {}},            // county 99
        {"2981231512341", {}},            // county 51; weighted sum leaves 10, control 1
        {"6020229523451", {}},            // 29 February, county 52, remainder 10
        {"1990229400012", {}},            // 29 February of a year that has none: passes
        {"1990430400010", {}},            // 30 April
        {"1990131470013", {}},            // county 47
        {"1990131010011", {}},            // county 01
        {"198021540001", lungime},        // 12 digits
        {"19802154000188", lungime},      // 14 digits
        {"", lungime},
        {"198021540001A", numar},         // letter in position 13
        {"A980215400018", numar},
        {"1980215 00018", numar},
        {"1990015400019", luna},          // month 00
        {"1991315400010", luna},          // month 13
        {"1990100400013", zi},            // day 00
        {"1990132400015", zi},            // 32 January
        {"1990431400013", zi},            // 31 April
        {"1990230400013", zi},            // 30 February
        {"1990131000014", judet},         // county 00
        {"1990131480010", judet},         // county 48
        {"1990131500017", judet},         // county 50
        {"2981231512340", judet},         // remainder 10 with 0 in position 13
        {"2981231512349", judet},         // wrong control digit
        {"1980215400017", judet},
    };
    for (const Caz &c : cazuri) {
        // A new collector for each code, so the count below covers the messages of this code
        // alone.
        DialoguriScriptate d;
        const bool valid = VerificaCNP(LRutine(c.cod), true);
        EXPECT_EQ(valid, c.motiv.isEmpty()) << c.cod;
        if (c.motiv.isEmpty()) {
            EXPECT_TRUE(d.Mesaje.empty()) << c.cod;
        } else {
            // Stops the test here when the count is wrong, since the lines below read the first
            // message.
            ASSERT_EQ(d.Mesaje.size(), 1u) << c.cod;
            EXPECT_EQ(d.Mesaje[0].Text, LRutine("CNP invalid.\n") + c.motiv) << c.cod;
            EXPECT_EQ(d.Mesaje[0].Titlu, LRutine("CNP"));
        }
        // Without messages the answer is the same and nothing is shown.
        DialoguriScriptate tacut;
        EXPECT_EQ(VerificaCNP(LRutine(c.cod), false), valid) << c.cod;
        EXPECT_TRUE(tacut.Mesaje.empty());
    }
}

TEST(Rutine, SumaComisionSumsFromTheCurrentRowToTheEnd)
{
    BazaTest t(LRutine("CREATE TABLE R (ID INTEGER, Cant INTEGER, Pret CURRENCY, Val REAL, Gol REAL);"
                 "INSERT INTO R VALUES (1, 3, 1.25, 3.75, 1);"
                 "INSERT INTO R VALUES (2, 2, 0.3333, 0.6666, NULL);"
                 "INSERT INTO R VALUES (3, 1, 10.1, 10.1, 2);"));
    {
        Recordset rs = t.bd().OpenRecordset(LRutine("SELECT ID, Cant * Pret AS Suma FROM R ORDER BY ID"));
        // 3.75 + 0.6666 + 10.1 = 14.5166; 15 % of it = 2.17749 -> 2.1775
        EXPECT_EQ(SumaComision(rs, LRutine("Suma"), 15).ToString(4), LRutine("2.1775"));
        // The sum uses up the recordset and leaves it past the last row; a caller that needs the
        // rows again has to move back first.
        EXPECT_TRUE(rs.Eof());
    }
    {
        Recordset rs = t.bd().OpenRecordset(LRutine("SELECT ID, Val FROM R ORDER BY ID"));
        rs.MoveNext(); // from the second row on: 0.6666 + 10.1 = 10.7666
        // Ten percent of 10.7666 is 1.07666, rounded to four decimals. The first row's 3.75 must
        // not be in it.
        EXPECT_EQ(SumaComision(rs, LRutine("Val"), 10).ToString(4), LRutine("1.0767"));
        EXPECT_TRUE(rs.Eof());
        // Already at the end: nothing to add.
        EXPECT_TRUE(SumaComision(rs, LRutine("Val"), 10).IsZero());
    }
    {
        // A tie at the fifth decimal goes to the even neighbour: 0.0005 * 50 / 100 = 0.00025.
        BazaTest t2(LRutine("CREATE TABLE S (V CURRENCY); INSERT INTO S VALUES (0.0005); "
                      "CREATE TABLE U (V CURRENCY); INSERT INTO U VALUES (0.0007);"));
        Recordset a = t2.bd().OpenRecordset(LRutine("SELECT V FROM S"));
        // Raw units are ten-thousandths: half of 5 is 2.5, which goes to 2, while half of 7 below
        // is 3.5, which goes to 4.
        EXPECT_EQ(SumaComision(a, LRutine("V"), 50).Raw(), 2);
        Recordset b = t2.bd().OpenRecordset(LRutine("SELECT V FROM U"));
        EXPECT_EQ(SumaComision(b, LRutine("V"), 50).Raw(), 4); // 0.00035 -> 0.0004
        // Opened anew because the sum has left b at its end, where a further sum would be zero. A
        // negative percentage turns the sign of the result.
        Recordset c = t2.bd().OpenRecordset(LRutine("SELECT V FROM U"));
        EXPECT_EQ(SumaComision(c, LRutine("V"), -100).Raw(), -7);
    }
    {
        BazaTest t3(LRutine("CREATE TABLE R (ID INTEGER, Gol REAL);"
                      "INSERT INTO R VALUES (1, 1); INSERT INTO R VALUES (2, NULL);"));
        Recordset rs = t3.bd().OpenRecordset(LRutine("SELECT ID, Gol FROM R ORDER BY ID"));
        // A Null amount stops the sum with an error; it is not counted as zero.
        EXPECT_EQ(NumarEroareRutine([&] { SumaComision(rs, LRutine("Gol"), 10); }), ErrBd::NullInvalid);
        // Back to a row that exists, so that the next error comes from the missing field and not
        // from where the failed sum stopped.
        rs.MoveFirst();
        EXPECT_EQ(NumarEroareRutine([&] { SumaComision(rs, LRutine("NuExista"), 10); }), ErrBd::ItemNotFound);
    }
}

namespace {

// Three boxes in a shown, active window, for the key navigation.
struct TreiCasete {
    QDialog dlg;
    // Children of dlg, which deletes them.
    QLineEdit *a, *b, *c;
    TreiCasete()
    {
        auto *lay = new QVBoxLayout(&dlg);
        // The order of creation is the tab order in Qt, so forward from b is c and back is a.
        a = new QLineEdit(&dlg);
        b = new QLineEdit(&dlg);
        c = new QLineEdit(&dlg);
        lay->addWidget(a);
        lay->addWidget(b);
        lay->addWidget(c);
        dlg.show();
        dlg.activateWindow();
        // The window has to be shown and active before a box can take the focus, so the pending
        // events are worked through first, and again after setFocus.
        QApplication::processEvents();
        b->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

TEST(Rutine, TasteNavigareMovesTheFocusByKeyCode)
{
    TreiCasete w;
    // Every step below counts from the middle box, so the test ends here if the focus never
    // reached it.
    ASSERT_EQ(w.dlg.focusWidget(), w.b);
    // Codes 40 and 13 step forward and 38 steps back; the codes in the loop below leave the focus
    // where it is.
    TasteNavigare(40, &w.dlg);
    EXPECT_EQ(w.dlg.focusWidget(), w.c);
    TasteNavigare(38, &w.dlg);
    EXPECT_EQ(w.dlg.focusWidget(), w.b);
    TasteNavigare(13, w.b); // a control of the window names the window too
    EXPECT_EQ(w.dlg.focusWidget(), w.c);
    for (int cod : {0, 9, 27, 37, 39, 65})
        TasteNavigare(cod, &w.dlg);
    EXPECT_EQ(w.dlg.focusWidget(), w.c);
    EXPECT_TRUE(w.c->text().isEmpty()); // the Tab keystroke typed nothing

    // From key events: Return and Enter and Down forward, Up back; '(' and '&'
    // share their codes with Down and Up on some keyboards but are not arrows.
    QKeyEvent sus(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    TasteNavigare(&sus, &w.dlg);
    EXPECT_EQ(w.dlg.focusWidget(), w.b);
    // Qt's own key values for these two are 40 and 38, the very codes that mean Down and Up above,
    // so handing key() on unchanged would move the focus.
    QKeyEvent paranteza(QEvent::KeyPress, Qt::Key_ParenLeft, Qt::NoModifier, LRutine("("));
    QKeyEvent ampersand(QEvent::KeyPress, Qt::Key_Ampersand, Qt::NoModifier, LRutine("&"));
    TasteNavigare(&paranteza, &w.dlg);
    TasteNavigare(&ampersand, &w.dlg);
    EXPECT_EQ(w.dlg.focusWidget(), w.b);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    TasteNavigare(&enter, &w.dlg);
    EXPECT_EQ(w.dlg.focusWidget(), w.c);

    EXPECT_EQ(CodTasta(&sus), 38);
    EXPECT_EQ(CodTasta(&enter), 13);
    // A key with no navigation code maps to 0, which was shown above to move nothing.
    EXPECT_EQ(CodTasta(&paranteza), 0);
}
