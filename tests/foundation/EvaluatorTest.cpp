#include "foundation/Evaluator.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

QString L(const char *s) { return QString::fromLatin1(s); }

// Texts compared as standard strings, so that a failure prints them readably.
std::string Std(const QString &s) { return s.toStdString(); }
template <typename T>
T Std(const T &v) { return v; }
#define EXPECT_QEQ(a, b) EXPECT_EQ(Std(a), Std(b))

struct Caz {
    const char *formula;
    const char *rezultat;
};

void Verifica(const Caz *cazuri, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        EXPECT_QEQ(EvalueazaFormula(L(cazuri[i].formula)), L(cazuri[i].rezultat)) << "formula: [" << cazuri[i].formula << "]";
}

} // namespace

TEST(Evaluator, PrecedenceAndGroups)
{
    const Caz cazuri[] = {
        {"1+2", "3"},
        {"2-3*4", "-10"},          // the minus is the sign of 3
        {"2+3*4-6/2", "11"},
        {"2*3+4", "10"},
        {"8/2/2", "2"},            // divisions from the left
        {"2*8/4", "4"},            // every division before any multiplication
        {"1/3*3", "1"},            // one group: 15 significant digits until the end
        {"(1/3)*3", ".9999"},      // a group is rounded to four decimals before use
        {"2*(0-3)", "-6"},
        {"2-(0-3)", "5"},          // two minus signs cancel
        {"2+(0-3)", "-1"},         // "+-" is a minus
        {"((2+3)*(1+1))", "10"},
        {"(2+3)*(4-1)", "15"},
        {"2(3)", "23"},            // the group's text joins the digits before it
        {"(2)(3)", "23"},
        {"()", "0"},
        {"2*()", "0"},
        {"-5", "-5"},
        {"--5", "5"},
        {"4*-3", "-12"},
        {"4*--3", "12"},
        {"-(2+3)", "-5"},
        {"3-(-2)", "5"},
    };
    Verifica(cazuri, std::size(cazuri));
}

TEST(Evaluator, PowersAndMissingOperands)
{
    const Caz cazuri[] = {
        {"2E3", "8"},
        {"2e3", "8"},              // letters count as capitals
        {"2E3E2", "64"},           // powers from the left
        {"-2E2", "4"},             // the sign belongs to the number
        {"2E-1", ".5"},
        {"2*3E2", "18"},           // powers first
        {"2E0", "1"},
        {"0E0", "1"},
        {"5*", "0"},               // a missing operand counts 0
        {"5E", "1"},
        {"5/", "*ERR-DIV"},
        {"1/(2-2)", "*ERR-DIV"},
        {"1/0.0", "*ERR-DIV"},
        {"0/5", "0"},
    };
    Verifica(cazuri, std::size(cazuri));
}

TEST(Evaluator, ResultTexts)
{
    const Caz cazuri[] = {
        {"10/3", "3.3333"},        // four decimals
        {"2/3", ".6667"},          // half to even at the fourth decimal, no zero before the point
        {"2.50+0", "2.5"},         // no trailing zeros
        {"0-.5", "-.5"},
        {"0.5", ".5"},
        {"0", "0"},
        {"0-0", "0"},
        {"0.00001+0.00001", "0"},  // each term is rounded to four decimals before the addition
        {"0.03125", ".0312"},      // an exact tie at the fifth decimal goes to the even neighbour
        {"0.09375", ".0938"},
        {"1.5.5", "1.5"},          // reading stops at a second point
        {".", "0"},
        {"1000000*1000000", "1000000000000"},
        {"  1 2 + 3 ", "15"},      // blanks are removed wherever they stand
    };
    Verifica(cazuri, std::size(cazuri));
}

TEST(Evaluator, ErrorTexts)
{
    const Caz cazuri[] = {
        {"", "*ERR-?"},
        {"    ", "*ERR-?"},
        {"2 + x", "*ERR-TOKEN"},
        {"2+\t3", "*ERR-TOKEN"},   // only blanks are removed
        {"2,5", "*ERR-TOKEN"},     // a comma is no decimal point
        {"(2+3", "*ERR-()"},
        {"2+3)", "*ERR-()"},
        {")(", "*ERR-()"},
        {"(x", "*ERR-TOKEN"},      // the characters are checked before the parentheses
        {"+5", "*ERR-SINAL"},      // a group may start only with "-"
        {"*5", "*ERR-SINAL"},
        {"2*(+5)", "*ERR-SINAL"},
        {"5+", "*ERR-SINAL"},      // a sign followed by nothing
        {"5-", "*ERR-SINAL"},
        {"2-*3", "*ERR-SINAL"},    // a sign followed by an operator
        {"-", "*ERR-SINAL"},
        {"2/(1-1)+x", "*ERR-TOKEN"},
        // Values a four-decimal amount cannot hold, and powers without a real value.
        {"1000000000000000", "*ERR-NUM"},
        {"99999999999*99999999999", "*ERR-NUM"},
        {"10E400", "*ERR-NUM"},
        {"(0-8)E.5", "*ERR-NUM"},
        {"0E-1", "*ERR-NUM"},
    };
    Verifica(cazuri, std::size(cazuri));
}

TEST(Evaluator, LargeValuesNearTheLimit)
{
    EXPECT_QEQ(EvalueazaFormula(L("922337203685476")), L("922337203685476"));
    EXPECT_QEQ(EvalueazaFormula(L("0-922337203685476")), L("-922337203685476"));
    // Two terms that fit but whose sum does not.
    EXPECT_QEQ(EvalueazaFormula(L("900000000000000+900000000000000")), L("*ERR-NUM"));
    // A number too long for any floating value.
    EXPECT_QEQ(EvalueazaFormula(QString(400, u'9')), L("*ERR-NUM"));
}

TEST(Evaluator, DeeplyNestedGroups)
{
    // Found by fuzzing: tens of thousands of nested groups took seconds each.
    const int n = 100000;
    EXPECT_QEQ(EvalueazaFormula(QString(n, u'(') + L("1") + QString(n, u')')), L("1"));
    EXPECT_QEQ(EvalueazaFormula(QString(n, u'(') + L("2-3") + QString(n, u')') + L("*(0-1)")), L("1"));
    // Each group's value is put in its place before the next is read.
    EXPECT_QEQ(EvalueazaFormula(L("((1)(2))(3)")), L("123"));
    EXPECT_QEQ(EvalueazaFormula(L("(1/3)*(2/3)*3")), L(".6666"));   // .3333 * .6667 * 3
    EXPECT_QEQ(EvalueazaFormula(L("((0-2)E2)-((1)-(2))")), L("5"));
}

TEST(Evaluator, EachCallStartsAfresh)
{
    EvalFunc e;
    EXPECT_QEQ(e.EvalueazaFormula(L("1/0")), L("*ERR-DIV"));
    EXPECT_QEQ(e.EvalueazaFormula(L("1+1")), L("2"));
    EXPECT_QEQ(e.EvalueazaFormula(L("(1")), L("*ERR-()"));
    EXPECT_QEQ(e.EvalueazaFormula(L("(2)*3")), L("6"));
}

TEST(Evaluator, TextForms)
{
    EXPECT_QEQ(EvalFunc::EliminaSpatii(L("  1 + 2 ")), L("1+2"));
    EXPECT_QEQ(EvalFunc::EliminaSpatii(L("1\t2")), L("1\t2"));

    EXPECT_QEQ(EvalFunc::TextRezultat(0), L("0"));
    EXPECT_QEQ(EvalFunc::TextRezultat(5000), L(".5"));
    EXPECT_QEQ(EvalFunc::TextRezultat(-2500), L("-.25"));
    EXPECT_QEQ(EvalFunc::TextRezultat(123450000), L("12345"));
    EXPECT_QEQ(EvalFunc::TextRezultat(-123456789), L("-12345.6789"));
    EXPECT_QEQ(EvalFunc::TextRezultat(std::numeric_limits<qint64>::min() + 1), L("-922337203685477.5807"));

    // The listing's number form: a blank or "-" in front, no zero before the point.
    EXPECT_QEQ(EvalFunc::TextCuSemn(qint64(15)), L(" 15"));
    EXPECT_QEQ(EvalFunc::TextCuSemn(qint64(0)), L(" 0"));
    EXPECT_QEQ(EvalFunc::TextCuSemn(qint64(-7)), L("-7"));
    EXPECT_QEQ(EvalFunc::TextCuSemn(30.0), L(" 30"));
    EXPECT_QEQ(EvalFunc::TextCuSemn(0.5), L(" .5"));
    EXPECT_QEQ(EvalFunc::TextCuSemn(-0.5), L("-.5"));
    EXPECT_QEQ(EvalFunc::TextCuSemn(-2.5), L("-2.5"));
    EXPECT_QEQ(EvalFunc::TextCuSemn(-0.0), L(" 0"));
    EXPECT_QEQ(EvalFunc::TextCuSemn(3.3333), L(" 3.3333"));
    EXPECT_QEQ(EvalFunc::TextCuSemn(123456789012.3456), L(" 123456789012.346"));  // 15 significant digits

    EXPECT_TRUE(EvalFunc::EsteEroare(L("*ERR-DIV")));
    EXPECT_FALSE(EvalFunc::EsteEroare(L("-5")));
}

TEST(Evaluator, TypedDecimalsRoundFromTheirDigits)
{
    // A tie at the fifth decimal goes to the even neighbour as the digits were
    // typed, not as a binary floating value happens to hold them.
    const Caz cazuri[] = {
        {"1.00005", "1"},
        {"1.00015", "1.0002"},
        {"0.00015", ".0002"},
        {"0.00025", ".0002"},
        {"2.00035", "2.0004"},
        {"0-0.00015", "-.0002"},
        {"0-1.00005", "-1"},
        {"1.000050000000000000001", "1.0001"},   // just above the tie, beyond a double's digits
        {"1.00004999999999999999", "1"},         // just below it
        {"0.00005+0.00005", "0"},                // each term rounded before the addition
        {"0.00015+0.00015", ".0004"},
        {"123456789.00005", "123456789"},
        {"922337203685475.99995", "922337203685476"},
        // Intermediate results keep 15 significant decimal digits and round from them.
        {"0.5*0.0003", ".0002"},                 // 0.00015
        {"0.3*0.0005", ".0002"},
        {"1.0001*1.5", "1.5002"},                // 1.50015
        {"0.00003/0.2", ".0002"},                // 0.00015
        {"(0.00015)*1", ".0002"},
        {"(1.00005)+0", "1"},
    };
    Verifica(cazuri, std::size(cazuri));
}

TEST(Evaluator, ResultsAreReadBackFromTheirDigits)
{
    struct CazIntreg { const char *text; qint64 valoare; };
    const CazIntreg intregi[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {".5", 0}, {"-.5", 0}, {"1.4999", 1}, {"0", 0},
        {"12", 12}, {"900000000000001.4999", 900000000000001}, {"900000000000001.5", 900000000000002},
    };
    for (const CazIntreg &c : intregi) {
        qint64 v = -99;
        EXPECT_TRUE(EvalFunc::RezultatIntreg(L(c.text), v)) << c.text;
        EXPECT_EQ(v, c.valoare) << c.text;
    }
    qint64 v = 0;
    EXPECT_FALSE(EvalFunc::RezultatIntreg(L("*ERR-DIV"), v));
    EXPECT_FALSE(EvalFunc::RezultatIntreg(QString(), v));

    EXPECT_QEQ(EvalFunc::RezultatCuSemn(L("123456789012.3456")), L(" 123456789012.3456"));
    EXPECT_QEQ(EvalFunc::RezultatCuSemn(L(".5")), L(" .5"));
    EXPECT_QEQ(EvalFunc::RezultatCuSemn(L("-.25")), L("-.25"));
}

TEST(Evaluator, WorkGrowsLinearlyWithTheFormula)
{
    // Steps counted, not time: doubling the formula at most doubles the work, for
    // every shape that once made the evaluator slow.
    struct Forma { const char *nume; QString inceput, pas, sfarsit; };
    const Forma forme[] = {
        {"sums", L("1"), L("+1"), {}},
        {"products", L("1"), L("*1"), {}},
        {"divisions", L("1"), L("/1"), {}},
        {"powers", L("1"), L("E1"), {}},
        {"mixed", L("1"), L("+2*3/4E1-0.5"), {}},
        {"groups", L("(1+1)"), L("*(2-1)"), {}},
    };
    auto pasi = [](const Forma &f, int n) {
        QString s = f.inceput;
        for (int i = 0; i < n; ++i) s += f.pas;
        EvalFunc e;
        const QString r = e.EvalueazaFormula(s + f.sfarsit);
        EXPECT_FALSE(EvalFunc::EsteEroare(r)) << f.nume << ": " << r.toStdString();
        return e.Pasi();
    };
    for (const Forma &f : forme) {
        const qint64 mic = pasi(f, 2000);
        const qint64 mare = pasi(f, 16000);
        EXPECT_GT(mic, 0) << f.nume;
        EXPECT_LE(mare, 8 * mic + 100) << f.nume << ": " << mic << " steps, then " << mare;
    }
    // Nested groups likewise.
    auto imbricat = [](int n) {
        EvalFunc e;
        e.EvalueazaFormula(QString(n, u'(') + L("1") + QString(n, u'+').replace(L("+"), L("+0)")));
        return e.Pasi();
    };
    EXPECT_LE(imbricat(16000), 8 * imbricat(2000) + 100);
}
