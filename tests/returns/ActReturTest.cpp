// The text return note: rows at the return line's one price, totals at 9 and 24 %,
// commission blocks, the header fields, the shipped templates and what bad input gets.
#include "FixturaActRetur.h"
#include "documents/SablonText.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "documents/FereastraMesaje.h"
#include "returns/ActRetur.h"
#include "support/NumeLungi.h"
#include "support/StocVerificat.h"
#include "support/TextTiparit.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A template whose fields stand between bars, one field a line in the totals.
const QString Sablon = QStringLiteral(
    "#DenumireFirmaxxxxxxxxxxxxxxxxxx#|#CodFiscal#|#Cumparatorxxxxxxxxxxxxxxx#|#Codxxxx#\r\n"
    "V|#Nume Vanzatorxxxxxxxxxxxxxxxxx#|#CNPxxxxxxxx#|\r\n"
    "I|#NUMEINTOCMITORxxxxxxxxxxxxxxxxxxxx#|\r\n"
    "D|#DataAviz#|#datapredarii#|\r\n"
    "#OBSERVATII#\r\n"
    "<!--init corp repetitiv -->\r\n"
    "R|#n#|#T#|#denumirepublicatiexxxxxxxxxxxxxxx#|#nr_apxxxxx#|#TV#|#co#|#Cot#|#cai#|#car#|#pret#|#valoar#|#di#|#Baza#|"
    "#ValTVA#|#ValPlata#|#ValComis#|#ValComBaza#|\r\n"
    "<!-- fin corp repetitiv-->\r\n"
    "S|#Cant1#|#valtotala#|#TVAxxx#|#Marfa09#|#Marfa19#|#MarfaB09#|#Comis09#|#MarfaB19#|#Comis19#|#ValTVA09#|#ComTVA09#|"
    "#ValTVA19#|#ComTVA19#|#Comision#|#TVAComis#|#valplata#|#TVAplata#|\r\n"
    "<!--init corp comis -->\r\n"
    "C|#VC#|#ValDefComis#|\r\n"
    "<!--fin corp comis -->\r\n"
    "K|#Cotidiene#|#Saptamana#|#Diferente#|#ValFinala#|\r\n"
    "<!--subsol Zarn-->\r\n");

// Finds the line by its tag and gives what stands after it, so index 0 is the first field behind
// the tag. The count moves only on lines that carry the tag, so care = 1 means the second "R|"
// line, wherever it stands. Without such a line the list is empty; a test checks the size or
// isEmpty() before it indexes where a line may be absent.
QStringList Campuri(const QString &text, const QString &eticheta, int care = 0)
{
    const QStringList linii = text.split(QStringLiteral("\r\n"));
    int gasite = 0;
    for (const QString &l : linii)
        if (l.startsWith(eticheta + u'|') && gasite++ == care) return l.split(u'|').mid(1);
    return {};
}

// GoogleTest builds a new object for every test, so the members taken from FixturaActRetur start
// anew and a test sees no messages left in dlg by another.
class ActReturTest : public ::testing::Test, public FixturaActRetur {
protected:
    // An invalid date, the default, stands for the fixture's day Zi; it cannot be told apart from
    // a caller that passes a bad date by mistake.
    AvizText::Rezultat Umple(qint32 punct = 1, quint8 tipForm = 2, const QString &sablon = Sablon, QDate data = {})
    {
        return ActRetur::CompleteazaActRetur(bd(), sablon, data.isValid() ? data : Zi, Punct(punct), tipForm, 1, SpunePrinDialog);
    }
};

} // namespace

TEST_F(ActReturTest, ALineAddsUpLikeItsDeliveryNoteAtNineAndAtNineteenPercent)
{
    // The expected texts keep their padding, so one comparison checks the value, the side it is
    // aligned to and the width of its placeholder: "  5.00" fills the six characters of #pret#.
    struct Caz {
        int tva;
        QStringList rand;   // #pret# .. #ValComBaza#
        QStringList sume;   // #valtotala# .. #TVAplata#
    };
    // Both cases return 2 copies at 5.00 with 20 % commission, and the price includes the tax. At
    // 9 %: 10.00 / 1.09 = 9.17 base and 0.83 tax; after commission 8.00 remains, and 7.34 of the
    // base. At 19 %: 10.00 / 1.19 = 8.40 base and 1.60 tax, then 8.00 and 6.72.
    const Caz cazuri[] = {
        {9,
         {QStringLiteral("  5.00"), QStringLiteral("   10.00"), QStringLiteral("    "), QStringLiteral("9.17  "),
          QStringLiteral("    0.83"), QStringLiteral("9.17      "), QStringLiteral("8.00      "), QStringLiteral("7.34        ")},
         {QStringLiteral("      10.00"), QStringLiteral("    0.83"), QStringLiteral("10.00    "), QStringLiteral("0.00     "),
          QStringLiteral("9.17      "), QStringLiteral("1.83     "), QStringLiteral("0.00      "), QStringLiteral("0.00     "),
          QStringLiteral("0.83      "), QStringLiteral("0.17      "), QStringLiteral("0.00      "), QStringLiteral("0.00      "),
          QStringLiteral("2.00      "), QStringLiteral("0.17      "), QStringLiteral("8.00      "), QStringLiteral("0.66      ")}},
        // A rate the note keeps no column for: the commission still counts.
        {19,
         {QStringLiteral("  5.00"), QStringLiteral("   10.00"), QStringLiteral("    "), QStringLiteral("8.40  "),
          QStringLiteral("    1.60"), QStringLiteral("8.40      "), QStringLiteral("8.00      "), QStringLiteral("6.72        ")},
         {QStringLiteral("      10.00"), QStringLiteral("    1.60"), QStringLiteral("0.00     "), QStringLiteral("0.00     "),
          QStringLiteral("0.00      "), QStringLiteral("0.00     "), QStringLiteral("0.00      "), QStringLiteral("0.00     "),
          QStringLiteral("0.00      "), QStringLiteral("0.00      "), QStringLiteral("0.00      "), QStringLiteral("0.00      "),
          QStringLiteral("2.00      "), QStringLiteral("0.32      "), QStringLiteral("8.00      "), QStringLiteral("1.28      ")}},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.tva);
        // Both cases run in one database and use the same ids, so the rows of the first must go
        // before the second is entered; otherwise they would clash or add to its totals.
        Executa("DELETE FROM PunctPublicatie");
        Executa("DELETE FROM ReturIesiri");
        Executa("DELETE FROM RetPublic");
        Executa("DELETE FROM DetaliiPublicatie");
        Receptie(1, 1, 123, "", "5", c.tva);
        Retur(1, 1, 1, 123, "", 2, 20);
        const auto r = Umple();
        ASSERT_TRUE(r.Produs);
        const QStringList rand = Campuri(r.Text, QStringLiteral("R"));
        // Counted after the tag, #pret# is field 9 of the row and #ValComBaza# is field 16, hence
        // eight fields from 9. A field added to the template's row before #pret# moves these
        // numbers.
        EXPECT_EQ(rand.mid(9, 8), c.rand);
        EXPECT_EQ(rand[4], QStringLiteral("%1").arg(c.tva, 4));
        // Field 0, the quantity, is left out. At 9 % the commission is 2.00 on the full value and
        // 1.83 on the base, with 0.17 of tax in it; what remains to pay is 10.00 - 2.00 = 8.00,
        // with 0.83 - 0.17 = 0.66 of tax.
        EXPECT_EQ(Campuri(r.Text, QStringLiteral("S")).mid(1, 16), c.sume);
        EXPECT_EQ(Campuri(r.Text, QStringLiteral("C")).mid(0, 2), (QStringList{QStringLiteral("20 %"), QStringLiteral("2.00         ")}));
        // The kind total is the base; the two open totals are zero.
        EXPECT_EQ(Campuri(r.Text, QStringLiteral("K")).mid(0, 4),
                  (QStringList{c.tva == 9 ? QStringLiteral("9.17       ") : QStringLiteral("8.40       "),
                               QStringLiteral("0.00       "), QStringLiteral("0.00       "), QStringLiteral("0.00       ")}));
        // The template ends in the footer token and a line end, so the footer line must take the
        // token's place and nothing may follow it but that line end.
        EXPECT_TRUE(r.Text.endsWith(SablonText::LinieSubsol + QStringLiteral("\r\n")));
    }
    EXPECT_TRUE(dlg.Mesaje.empty());
}

TEST_F(ActReturTest, ALineIsValuedOnceAtItsRowPriceAndBlocksComeInPercentOrder)
{
    // Received twice, at 5.00 on the day and 6.00 the day after; delivered on the day.
    Receptie(1, 1, 123, "", "5", 9);
    // The same issue now has two receptions at different prices. If the return were matched with
    // both, its row would appear twice and the 20 % block would read 4.40 (20 % of 10.00 + 12.00)
    // instead of 2.00.
    Receptie(2, 1, 123, "", "6", 9, Zi.addDays(1));
    // The returns are entered as 20, 5, 15 and 12.5 %, so neither the order of entry nor an order
    // by text, where "12.5" comes before "5", gives the expected one.
    Retur(1, 1, 1, 123, "", 2, 20);
    Receptie(3, 2, 7, "A", "10", 9);
    Retur(2, 1, 2, 7, "A", 1, 5);
    Receptie(4, 2, 8, "", "4", 9);
    Retur(3, 1, 2, 8, "", 1, 15);
    Receptie(5, 2, 9, "", "8", 9);
    Retur(4, 1, 2, 9, "", 1, 12.5);
    // The percent's field wide enough for "12.5 %".
    const auto r = Umple(1, 2, QString(Sablon).replace(QStringLiteral("#VC#"), QStringLiteral("#VCxxxx#")));
    ASSERT_TRUE(r.Produs);
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("R"), 0)[9], QStringLiteral("  5.00"));
    QStringList blocuri;
    for (int i = 0; i < 4; ++i) {
        // The padding is trimmed because this test is about order and amounts. A missing block
        // gives an empty list, and the size check stops the test before c[1] is read.
        const QStringList c = Campuri(r.Text, QStringLiteral("C"), i);
        ASSERT_GE(c.size(), 2);
        blocuri << c[0].trimmed() + u'=' + c[1].trimmed();
    }
    // 12.5 % of 8.00 is exactly 1.00; 5 % of 10.00, 15 % of 4.00, 20 % of 2 x 5.00.
    EXPECT_EQ(blocuri, (QStringList{QStringLiteral("5 %=0.50"), QStringLiteral("12.5 %=1.00"), QStringLiteral("15 %=0.60"),
                                    QStringLiteral("20 %=2.00")}));
}

TEST_F(ActReturTest, HeaderAndRowFieldsKeepTheirWidths)
{
    const QString nume40 = QStringLiteral("ABCDE") + QString(35, u'z');
    Executa("UPDATE Publicatii SET DenPublicatie = ? WHERE PublicatieID = 2", {nume40});
    // The last day of the year, so that the hand-over date, one day later, has to change day,
    // month and year: 31.12.2015 gives 01.01.2016.
    const QDate anNou(2015, 12, 31);
    Receptie(1, 2, 12, "A", "1", 9, anNou);
    Retur(1, 1, 2, 12, "A", 7, 0, 20, anNou, anNou);
    Retur(2, 1, 2, 12, "A", 5, 0, 20, anNou, anNou);
    Executa("UPDATE ReturIesiri SET Inchis = 1 WHERE ReturID = 2"); // closed: neither a row nor in the quantity
    const auto r = Umple(1, 3, Sablon, anNou);
    ASSERT_TRUE(r.Produs);
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("D")).mid(0, 2), (QStringList{QStringLiteral("31.12.2015"), QStringLiteral("01.01.2016    ")}));
    const QStringList rand = Campuri(r.Text, QStringLiteral("R"));
    EXPECT_EQ(rand[0], QStringLiteral("  1"));
    EXPECT_EQ(rand[1], QStringLiteral("SAP"));
    // A 40-character word: its field's width, the rest on the next line under it.
    EXPECT_EQ(rand[2], nume40.left(35));
    const QStringList linii = r.Text.split(QStringLiteral("\r\n"));
    const qsizetype randR = linii.indexOf(QRegularExpression(QStringLiteral("R\\|.*")));
    ASSERT_GE(randR, 0);
    // The rest of the name starts under its own column: "R|", three characters of #n#, a bar,
    // three of #T# and a bar make 10.
    EXPECT_EQ(linii[randR + 1], QString(10, u' ') + QString(5, u'z'));
    EXPECT_EQ(rand[3], QStringLiteral("12/A") + QString(8, u' '));
    EXPECT_EQ(rand[7], QStringLiteral("   40"));       // form 3: all the point received of the issue
    {
        // A delivery of the issue after the request's day (from stock) is no part of it:
        // the form reads as it did.
        FisierVechiStocNegativ vechi(t.bd());
        // Six more copies of the same issue for the same point, dated three days after the
        // request. If the date were not looked at, the next form would show 46 instead of 40.
        Executa("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Data, Cantitate) VALUES (90, 2, 12, 'A', 1, ?, 6)",
                {anNou.addDays(3)});
    }
    EXPECT_EQ(Campuri(Umple(1, 3, Sablon, anNou).Text, QStringLiteral("R"))[7], QStringLiteral("   40"));
    EXPECT_EQ(rand[8], QStringLiteral("    7"));
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("S"))[0], QStringLiteral("      7"));  // the rows printed
    // The second return is closed, so it gives no row, although the 20 copies delivered with it
    // are still part of the 40 above.
    EXPECT_TRUE(Campuri(r.Text, QStringLiteral("R"), 1).isEmpty());
    // The header line has no tag for Campuri to find, so it is split here whole and index 0 is the
    // firm's name, not the first field after a tag.
    const QStringList antet = r.Text.split(QStringLiteral("\r\n"))[0].split(u'|');
    EXPECT_EQ(antet[1], QStringLiteral("RO123      "));
    // The name has its whole field; the short code its own.
    EXPECT_EQ(antet[2], QStringLiteral("Chiosc Unu") + QString(17, u' '));
    EXPECT_EQ(antet[3], QStringLiteral("P1       "));
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("V")).mid(0, 2),
              (QStringList{QStringLiteral("Ion Pop") + QString(25, u' '), QStringLiteral("1800101123456")}));
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("I"))[0], QStringLiteral("Ana Ionescu").leftJustified(36));
    // The remarks are the fifth line of the template. Index 4 holds only while no field in the
    // four lines above runs over onto a line of its own.
    EXPECT_EQ(r.Text.split(QStringLiteral("\r\n"))[4], QStringLiteral("Exemplarele nevandute se returneaza la data de retur stabilita."));

    // Form 2 leaves "#cai#"; a point without a current seller gets blanks of the same width.
    Executa("UPDATE VanzPL SET DataStop = ?", {Zi});
    const auto f2 = Umple(1, 2, Sablon, anNou);
    EXPECT_EQ(Campuri(f2.Text, QStringLiteral("R"))[7], QStringLiteral("#cai#"));
    EXPECT_EQ(Campuri(f2.Text, QStringLiteral("V")).mid(0, 2), (QStringList{QString(32, u' '), QString(13, u' ')}));
}

// Guards the way the fields are filled: a fill that searched its own output again would print a
// date in place of the seller's name and the number 2 in place of the title.
TEST_F(ActReturTest, ValuesPutInAreNeverReadAgainAsPlaceholders)
{
    // A seller named like the hand-over date, a publication like the returned copies.
    Executa("UPDATE Vanzatori SET Nume = '#datapredarii#'");
    Executa("UPDATE Publicatii SET DenPublicatie = '#car#' WHERE PublicatieID = 1");
    Receptie(1, 1, 123, "", "5", 9);
    Retur(1, 1, 1, 123, "", 2, 20);
    const auto r = Umple();
    ASSERT_TRUE(r.Produs);
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("V"))[0], QStringLiteral("#datapredarii#").leftJustified(32));
    // A short title is set against the right edge of its 35 characters, unlike the seller's name
    // above, which is padded on the right.
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("R"))[2], QStringLiteral("#car#").rightJustified(35));
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("R"))[8], QStringLiteral("    2"));
}

TEST_F(ActReturTest, ControlCharactersInStoredTextArePrintedAsBlanks)
{
    Receptie(1, 2, 12, "A", "1", 9);
    Retur(1, 1, 2, 12, "A", 7, 0);
    // The note with ordinary names is made first, from the same receptions and returns, so that
    // the one with control characters can be held against it.
    const auto curat = Umple();
    ASSERT_TRUE(curat.Produs);
    // Line breaks, a form feed, a tab and printer escapes typed or brought into names.
    const QString rau = TextCuControl();
    // The same text goes into the title, the point, the seller, the preparer and the message,
    // since each reaches the note through a different field.
    Executa("UPDATE Publicatii SET DenPublicatie = ? WHERE PublicatieID = 2", {rau});
    Executa("UPDATE PuncteLucru SET DenPunct = ? WHERE PunctID = 1", {rau});
    Executa("UPDATE Vanzatori SET Nume = ?", {rau});
    Executa("UPDATE Intocmitori SET Nume = ?", {rau});
    Executa("UPDATE Mesaje SET Mesaj = ?", {rau});
    const auto r = Umple();
    ASSERT_TRUE(r.Produs);
    VerificaFaraControl(r.Text, curat.Text);
    // The blanks that replace control characters count towards the width, so the field still has
    // its 36 characters and what follows on the line stays in place.
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("I"))[0], TextCuControlTiparit().leftJustified(36));
}

TEST_F(ActReturTest, BadTemplatesAndMissingRowsMakeNoNote)
{
    Receptie(1, 1, 123, "", "5", 9);
    Retur(1, 1, 1, 123, "", 2, 20);
    const QString caleBD = Globale::CaleBD;
    // A fixed folder, so that the path expected in the message can be written out in full.
    Globale::CaleBD = QStringLiteral("/date");
    // No footer token: the message names /acte/aaa.txt under the database folder.
    QString faraJeton = Sablon;
    faraJeton.remove(SablonText::JetonSubsol);
    EXPECT_FALSE(Umple(1, 2, faraJeton).Produs);
    ASSERT_EQ(dlg.Mesaje.size(), 1u);
    EXPECT_TRUE(dlg.Mesaje[0].Text.startsWith(QStringLiteral("Fisierul /date/acte/aaa.txt ")));
    EXPECT_EQ(dlg.Mesaje[0].Titlu, QStringLiteral("Facturare"));
    dlg.Mesaje.clear();
    // A marker missing, out of order, or at the very start.
    QString faraMarcaj = Sablon;
    faraMarcaj.remove(SablonText::FinComisioane);
    QString inversat = Sablon;
    // The two markers are exchanged through "@@". Replacing one directly by the other would leave
    // two equal markers, and the next replacement would change both.
    inversat.replace(SablonText::InitComisioane, QStringLiteral("@@")).replace(SablonText::FinComisioane, SablonText::InitComisioane);
    inversat.replace(QStringLiteral("@@"), SablonText::FinComisioane);
    const QString laInceput = SablonText::InitRanduri + Sablon;
    for (const QString &s : {faraMarcaj, inversat, laInceput}) {
        EXPECT_FALSE(Umple(1, 2, s).Produs);
        // One message for each refused template; the list is cleared at the end of the pass so
        // that the count starts from zero again.
        ASSERT_EQ(dlg.Mesaje.size(), 1u);
        EXPECT_EQ(dlg.Mesaje[0].Text, QStringLiteral("Format Act gresit.Sunati la 0722000000"));
        dlg.Mesaje.clear();
    }
    // A point without lines on the date: nothing, silently.
    EXPECT_FALSE(Umple(2).Produs);
    EXPECT_FALSE(Umple(1, 2, Sablon, Zi.addDays(1)).Produs);
    EXPECT_TRUE(dlg.Mesaje.empty());
    Globale::CaleBD = caleBD;
}

TEST_F(ActReturTest, MissingRowsOfTheDatabaseStopTheNoteOrItsRows)
{
    Receptie(1, 1, 123, "", "5", 9);
    Retur(1, 1, 1, 123, "", 2, 20);
    Retur(2, 1, 2, 7, "", 1, 20);        // "Revista" 7 was never received
    const auto r = Umple();
    ASSERT_TRUE(r.Produs);
    // The return without a reception is left out and reported once, while the note is still made
    // from the other one; the total below stays at 10.00.
    EXPECT_EQ(dlg.TexteMesaje(), QStringList{AvizText::MesajPublicatiiSterse});
    EXPECT_FALSE(Campuri(r.Text, QStringLiteral("R"), 0).isEmpty());
    EXPECT_TRUE(Campuri(r.Text, QStringLiteral("R"), 1).isEmpty());
    EXPECT_EQ(Campuri(r.Text, QStringLiteral("S"))[1], QStringLiteral("      10.00"));

    // Gives the number of the database error raised by the note, or 0 if none came. The
    // preparation runs outside the try, so an error in its own SQL leaves the helper and fails the
    // test instead of passing for the expected one.
    auto numarEroare = [&](auto pregatire) -> qint64 {
        pregatire();
        try {
            Umple();
        } catch (const DbEroare &e) {
            return e.Numar;
        }
        return 0;
    };
    // Kind 11 is entered in TipPublicatii first, so the error below comes from a kind the note has
    // no place for, not from a missing row.
    Executa("INSERT INTO TipPublicatii (TipID, Denumire, DenScurta) VALUES (11, 'Alte', 'ALT')");
    EXPECT_EQ(numarEroare([&] { Executa("UPDATE Publicatii SET TipID = 11 WHERE PublicatieID = 1"); }), ErrBd::IndiceInafara);
    // Back to a kind the note accepts; otherwise the index error would come again and hide the
    // missing rows tested next.
    Executa("UPDATE Publicatii SET TipID = 1");
    EXPECT_EQ(numarEroare([&] { Executa("DELETE FROM Mesaje WHERE MesajID = 1"); }), 3021);
    EXPECT_EQ(numarEroare([&] { Executa("UPDATE Intocmitori SET Aviz = 0"); }), 3021);
    EXPECT_EQ(numarEroare([&] { Executa("DELETE FROM DateFirma"); }), 3021);
}

TEST_F(ActReturTest, TheShippedTemplatesFillEveryPlaceholder)
{
    CopiazaSabloaneDate();
    Receptie(1, 1, 123, "", "5", 9);
    Retur(1, 1, 1, 123, "", 2, 20);
    // The client template is filled for point 2, which needs a return of its own: a point without
    // lines gets no note.
    Retur(2, 2, 1, 123, "", 1, 10);
    const struct {
        const char *fisier;
        quint8 tipForm;
        qint32 punct;
    } cazuri[] = {{"/acte/retur_puncte.txt", 2, 1}, {"/acte/retur_clienti.txt", 2, 2}, {"/acte/formular_retur.txt", 3, 1}};
    for (const auto &c : cazuri) {
        SCOPED_TRACE(c.fisier);
        QByteArray octeti;
        {
            QFile f(Cai::SubBD(QString::fromLatin1(c.fisier)));
            // Opened without QIODevice::Text, since on Windows that flag would turn CR LF into LF
            // and the counts below would no longer describe the file.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            octeti = f.readAll();
        }
        // CR LF line ends only.
        EXPECT_EQ(octeti.count("\r\n"), octeti.count('\n'));
        EXPECT_EQ(octeti.count("\r\n"), octeti.count('\r'));
        const QString sablon = QString::fromLatin1(octeti);
        EXPECT_TRUE(SablonText::Taie(sablon).has_value());
        EXPECT_TRUE(sablon.contains(SablonText::JetonSubsol));
        const auto r = Umple(c.punct, c.tipForm, sablon);
        ASSERT_TRUE(r.Produs);
        // A "#" followed by a letter is a placeholder left unfilled. Form 2 leaves #cai# as it is,
        // so a template used with form 2 passes only if it does not contain that field.
        EXPECT_FALSE(r.Text.contains(QRegularExpression(QStringLiteral("#[A-Za-z]")))) << r.Text.toStdString();
        EXPECT_FALSE(r.Text.contains(QStringLiteral("<!--")));
        EXPECT_TRUE(r.Text.contains(SablonText::LinieSubsol));
    }
    // The shipped rows point at these files.
    Recordset rs = bd().OpenRecordset(QStringLiteral("SELECT DenFisier FROM TipActe WHERE TipMeniu IN (2, 3)"));
    int randuri = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++randuri) EXPECT_TRUE(Fisiere::Exista(Cai::SubBD(rs.Text(QStringLiteral("DenFisier")))));
    // The count also proves that the loop ran: with no rows selected, the checks inside it would
    // pass without testing anything.
    EXPECT_EQ(randuri, 12);
}

TEST_F(ActReturTest, TheShippedNotePrintsEveryNameWholeUnderItsField)
{
    CopiazaSabloaneDate();
    const QStringList nume = NumeLungiPublicatii();
    const QString client = QStringLiteral("Librariile Reunite ale Judetului Cluj, Magazinul Central de Carte si Presa");
    bd().Execute(QStringLiteral("UPDATE DateFirma SET Denumire = ?"), {NumeLungFirma()});
    const QString adresa = QStringLiteral("Str. Mihail Kogalniceanu nr. 12, bl. A3, sc. 2, ap. 41, Cluj-Napoca, cod 400084");
    bd().Execute(QStringLiteral("UPDATE PuncteLucru SET DenPunct = ?, Adresa = ? WHERE PunctID = 2"), {client, adresa});
    // The fixture's publications go first, so that the long names can take the ids from 1 up.
    bd().Execute(QStringLiteral("DELETE FROM Publicatii"));
    for (int i = 0; i < nume.size(); ++i) {
        // One id serves the publication, its reception and its return, so each name gives exactly
        // one row on the note of point 2.
        const qint32 id = i + 1;
        bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID, CotaTVA) VALUES (?, ?, 1, 9)"),
                     {id, nume[i]});
        Receptie(id, id, 45, "B", "5", 9);
        Retur(id, 2, id, 45, "B", 2, 20);
    }
    QFile f(Cai::SubBD(QStringLiteral("/acte/retur_clienti.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto r = Umple(2, 2, QString::fromLatin1(f.readAll()));
    ASSERT_TRUE(r.Produs);
    const QStringList linii = r.Text.split(QStringLiteral("\r\n"));
    for (const QString &n : nume + QStringList{NumeLungFirma(), client, adresa})
        EXPECT_TRUE(NumeIntregPeColoana(linii, n)) << n.toStdString() << "\n" << r.Text.toStdString();
    // The first line made only of dashes gives the width of the page; no line of the note may be
    // longer, even with the long names in it.
    const qsizetype regula = linii.indexOf(QRegularExpression(QStringLiteral("^-+$")));
    ASSERT_GE(regula, 0);
    for (const QString &l : linii) EXPECT_LE(l.size(), linii[regula].size()) << l.toStdString();
    // A name that runs over several lines must still have its issue printed once: a repeated or
    // lost row would change this count.
    EXPECT_EQ(r.Text.count(QStringLiteral(" 45/B ")), nume.size());
    VerificaFaraControl(r.Text, r.Text);
}
