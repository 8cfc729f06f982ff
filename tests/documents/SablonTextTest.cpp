// The text template format: the footer token, fixed and free fields, the cut at the
// four markers and the document put together again.
#include "documents/SablonText.h"
#include "foundation/Rutine.h"

#include <gtest/gtest.h>
#include <ostream>

#include "support/AfisareQString.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString Sablon(const QStringList &linii, const QString &sfarsit = QStringLiteral("\r\n")) { return linii.join(sfarsit) + sfarsit; }

QStringList Standard()
{
    return {QStringLiteral("cap #X#"),       SablonText::InitRanduri,  QStringLiteral("rand #n#"), SablonText::FinRanduri,
            QStringLiteral("subsol"),        SablonText::InitComisioane, QStringLiteral("comis"),  SablonText::FinComisioane,
            QStringLiteral("coada ") + SablonText::JetonSubsol};
}

} // namespace

TEST(SablonText, TheFooterTokenIsFoundInAnyCaseButReplacedOnlyAsWritten)
{
    EXPECT_TRUE(SablonText::AreJeton(QStringLiteral("x ") + SablonText::JetonSubsol.toUpper()));
    EXPECT_FALSE(SablonText::AreJeton(QStringLiteral("nimic")));
    QString coada = SablonText::JetonSubsol + u' ' + SablonText::JetonSubsol.toUpper();
    SablonText::PuneSubsol(coada);
    EXPECT_EQ(coada, SablonText::LinieSubsol + u' ' + SablonText::JetonSubsol.toUpper());
    EXPECT_TRUE(SablonText::MesajFaraJeton(QStringLiteral("/d/a.txt")).startsWith(QStringLiteral("Fisierul /d/a.txt")));
    EXPECT_TRUE(SablonText::MesajFaraJeton(QStringLiteral("/d/a.txt")).endsWith(QStringLiteral("\nCorectati si incercati din nou!")));
    // The words every filler shows: the token named as "textul", then CR LF.
    EXPECT_EQ(SablonText::MesajFaraJeton(QStringLiteral("/d/a.txt")),
              QStringLiteral("Fisierul /d/a.txt nu contine textul <!--subsol Zarn-->.\r\nCorectati si incercati din nou!"));
}

TEST(SablonText, FixedFieldsTakeThePlaceholdersWidthEverywhereAndFreeFieldsTheirOwn)
{
    struct Caz {
        QString Text, Camp, Valoare;
        quint8 Aliniere;
        QString Asteptat;
    } cazuri[] = {
        {QStringLiteral("[#Codxxxx#]"), QStringLiteral("#Codxxxx#"), QStringLiteral("ABCDEFGHIJKL"), Aliniere::Stanga,
         QStringLiteral("[ABCDEFGHI]")},
        {QStringLiteral("[#valoar#]"), QStringLiteral("#valoar#"), QStringLiteral("123456.78"), Aliniere::Dreapta,
         QStringLiteral("[23456.78]")},
        {QStringLiteral("#n#|#n#"), QStringLiteral("#n#"), QStringLiteral("7"), Aliniere::Dreapta, QStringLiteral("  7|  7")},
        // A value holding the placeholder itself is not searched again.
        {QStringLiteral("#AB# #AB#"), QStringLiteral("#AB#"), QStringLiteral("#AB#"), Aliniere::Stanga, QStringLiteral("#AB# #AB#")},
        // Matching is case-sensitive.
        {QStringLiteral("#pret# #PRET#"), QStringLiteral("#pret#"), QStringLiteral("1.00"), Aliniere::Dreapta,
         QStringLiteral("  1.00 #PRET#")},
    };
    for (const Caz &c : cazuri) {
        QString t = c.Text;
        SablonText::CampFix(t, c.Camp, c.Valoare, c.Aliniere);
        EXPECT_EQ(t, c.Asteptat) << c.Text.toStdString();
    }
    QString liber = QStringLiteral("a#OBSERVATII#b");
    SablonText::CampLiber(liber, QStringLiteral("#OBSERVATII#"), QStringLiteral("x\r\ny"));
    EXPECT_EQ(liber, QStringLiteral("ax\r\nyb"));
}

TEST(SablonText, OneFillPutsEveryValueInOnePassAndNeverReadsItAgain)
{
    SablonText::Campuri c;
    c.Fix(QStringLiteral("#Judet#"), QStringLiteral("Bucuresti"), Aliniere::Stanga);
    c.Fix(QStringLiteral("#ca#"), QStringLiteral("7"), Aliniere::Dreapta);
    c.Fix(QStringLiteral("#denx#"), QStringLiteral("#ca#"), Aliniere::Stanga);  // a value like a placeholder
    c.Fix(QStringLiteral("#denxxxxxx#"), QStringLiteral("lung"), Aliniere::Stanga);
    c.Liber(QStringLiteral("#OBS#"), QStringLiteral("#Judet# <!--subsol Zarn-->"));
    c.Liber(SablonText::JetonSubsol, SablonText::LinieSubsol);
    c.Liber(QStringLiteral("#OBS#"), QStringLiteral("al doilea"));  // the first value stays
    struct Caz {
        QString Text, Asteptat;
    } cazuri[] = {
        // The field's own width; widened by more "x" letters, as wide as written.
        {QStringLiteral("[#Judet#]"), QStringLiteral("[Bucures]")},
        {QStringLiteral("[#Judetxxxxxxxxxxxxxx#]"), QStringLiteral("[%1]").arg(QStringLiteral("Bucuresti"), -21)},
        {QStringLiteral("[#ca#][#caxx#]"), QStringLiteral("[   7][     7]")},
        // A value holding a placeholder or the footer token is not searched again.
        {QStringLiteral("#denx#|#ca#"), QStringLiteral("#ca#  |   7")},
        {QStringLiteral("#OBS#|") + SablonText::JetonSubsol, QStringLiteral("#Judet# <!--subsol Zarn-->|") + SablonText::LinieSubsol},
        // The longer placeholder first; a widened shorter one where the longer does not fit.
        {QStringLiteral("#denxxxxxx#|#denxxx#"), QStringLiteral("lung       |#ca#    ")},
        // Not placeholders: other names, "x" not closed by "#", other letter case.
        {QStringLiteral("#Judetx #CA# #Necunoscut# ##"), QStringLiteral("#Judetx #CA# #Necunoscut# ##")},
        {QStringLiteral("#ca##ca#"), QStringLiteral("   7   7")},
    };
    for (const Caz &k : cazuri) EXPECT_EQ(c.Umple(k.Text), k.Asteptat) << k.Text.toStdString();
    EXPECT_EQ(SablonText::Campuri().Umple(QStringLiteral("#ca#")), QStringLiteral("#ca#"));
}

TEST(SablonText, MarkersAloneOnTheirLinesVanishWithTheirLines)
{
    const auto p = SablonText::Taie(Sablon(Standard()));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Cap, QStringLiteral("cap #X#\r"));
    EXPECT_EQ(p->Randuri, QStringLiteral("\nrand #n#\r"));
    EXPECT_EQ(p->Subsol, QStringLiteral("\nsubsol\r"));
    EXPECT_EQ(p->Comisioane, QStringLiteral("\ncomis\r"));
    EXPECT_EQ(p->Coada, QStringLiteral("\ncoada ") + SablonText::JetonSubsol + CRLF);
    EXPECT_EQ(SablonText::Asambleaza(*p, p->Randuri + p->Randuri, QString()),
              QStringLiteral("cap #X#\r\nrand #n#\r\nrand #n#\r\nsubsol\r\ncoada ") + SablonText::JetonSubsol + CRLF);
}

TEST(SablonText, EdgesOfTheCut)
{
    // Consecutive markers give empty blocks.
    QStringList l = Standard();
    l.removeAt(6);  // the commission line
    l.removeAt(2);  // the row line
    auto p = SablonText::Taie(Sablon(l));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Randuri.isEmpty());
    EXPECT_TRUE(p->Comisioane.isEmpty());

    // An empty first line: the document begins with an empty line.
    l = Standard();
    l[0] = QString();
    p = SablonText::Taie(Sablon(l));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Cap, QStringLiteral("\r"));
    EXPECT_TRUE(SablonText::Asambleaza(*p, p->Randuri, p->Comisioane).startsWith(QStringLiteral("\r\nrand")));

    // LF-only line ends lose the breaks around the markers.
    p = SablonText::Taie(Sablon(Standard(), QStringLiteral("\n")));
    ASSERT_TRUE(p);
    EXPECT_EQ(SablonText::Asambleaza(*p, p->Randuri, p->Comisioane),
              QStringLiteral("cap #X#rand #n#subsolcomiscoada ") + SablonText::JetonSubsol + u'\n');

    // A blank after a marker is dropped in place of the line break's CR: a stray LF stays.
    l = Standard();
    l[1] += u' ';
    p = SablonText::Taie(Sablon(l));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Randuri, QStringLiteral("\r\nrand #n#\r"));
}

TEST(SablonText, AMalformedTemplateIsRefusedWithOneReason)
{
    QStringList incepe = Standard();
    incepe.removeFirst();
    QStringList lipsa = Standard();
    lipsa.removeAt(7);
    QStringList inversat = Standard();
    std::swap(inversat[1], inversat[3]);
    QStringList lipite = Standard();
    lipite[3] = SablonText::InitRanduri + SablonText::FinRanduri;
    lipite.removeAt(1);
    for (const QStringList &s : {incepe, lipsa, inversat, lipite}) {
        QString eroare;
        EXPECT_FALSE(SablonText::Taie(Sablon(s), &eroare)) << s.join(u'|').toStdString();
        EXPECT_FALSE(eroare.isEmpty());
    }
}
