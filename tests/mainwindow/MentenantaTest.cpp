// Maintenance: the commission correction with its report file, and the closing of
// dates on the saved month-end balances.
#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/DateInchise.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/FereastraPrincipala.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/Mentenanta.h"
#include "mainwindow/frmInfo.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/StocVerificat.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Fixture for the maintenance functions and their dialog. Unlike the menu fixture it takes names
// and commissions from the caller, because the report prints both.
class MentenantaTest : public ::testing::Test {
protected:
    MentenantaTest() { Globale::Reseteaza(); }

    // The commission is a QVariant so that a test can pass a null one. The short name is the first
    // three characters, Chi for Chiosc Gara; TraseuID and Tip are always 1.
    void Punct(qint64 id, const QString &nume, const QVariant &comision)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Tip, ComisionGen) "
                                      "VALUES (?,?,?,1,1,?)"),
                       {id, nume.left(3), nume, comision});
    }
    void Publicatie(qint64 id, const QString &nume)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Publicatii (PublicatieID, DenPublicatie, TipID) VALUES (?,?,1)"), {id, nume});
    }
    void Furnizor(qint64 id, const QString &nume, int comision)
    {
        t.bd().Execute(QStringLiteral("INSERT INTO Furnizori (FurnizorID, Denumire, ComisionGen) VALUES (?,?,?)"), {id, nume, comision});
    }
    // Every row of a commission table as "partner/publication/start/stop/commission", in key order.
    QStringList Randuri(const QString &tabela, const QString &partener)
    {
        QStringList l;
        // Both names are filled in by one arg call, and %1 is replaced in the select list and in
        // the sort alike. DataStop comes last in the sort so that several rows of one pair have a
        // fixed order.
        Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT %1, PublicatieID, DataStart, DataStop, Comision FROM %2 "
                                                           "ORDER BY %1, PublicatieID, DataStop")
                                                .arg(partener, tabela));
        // The commission is read as text, so a null one leaves the last part empty, as in
        // 1/10/2005-08-01/2100-01-01/ with nothing after the slash.
        for (; !rs.Eof(); rs.MoveNext())
            l << QStringLiteral("%1/%2/%3/%4/%5")
                     .arg(rs.Long(partener))
                     .arg(rs.Long(QStringLiteral("PublicatieID")))
                     .arg(rs.Date(QStringLiteral("DataStart")).toString(Qt::ISODate),
                          rs.Date(QStringLiteral("DataStop")).toString(Qt::ISODate), rs.Text(QStringLiteral("Comision")));
        return l;
    }
    // Reads the report from the path the program itself gives, so the result of a dialog run and
    // of a direct call are found in the same place.
    QString Raport() const { return Fisiere::CitesteText(Mentenanta::FisierRaportComisioane()); }

    BazaTest t;
    DialoguriScriptate d;
};

} // namespace

// Two points and two publications make four pairs, of which one exists, so three rows are added;
// the same holds for the two suppliers. The larger ids are inserted first, so the expected report
// shows the order by key and not by insertion or name.
TEST_F(MentenantaTest, CorrectionAddsTheMissingPairsAndReportsThem)
{
    Punct(2, QStringLiteral("Chiosc Gara"), 12);
    Punct(1, QStringLiteral("Librarie"), QVariant());   // no default commission
    Publicatie(20, QStringLiteral("Sport"));
    Publicatie(10, QStringLiteral("Ziarul"));
    // Supplier 0 ships with the database; one more.
    Furnizor(3, QStringLiteral("Distribuitor"), 15);
    t.bd().Execute(QStringLiteral("UPDATE Furnizori SET ComisionGen = 5 WHERE FurnizorID = 0"));
    // Read back instead of written out, since the name of the supplied row belongs to the database
    // and not to this test.
    const QString den0 = VarText(t.bd().Scalar(QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = 0")));
    // Pairs that already have a row, of any dates, get none.
    t.bd().Execute(QStringLiteral("INSERT INTO Comisioane (PunctID, PublicatieID, DataStart, DataStop, Comision) "
                                  "VALUES (2, 10, '2010-01-01', '2011-01-01', 9)"));
    t.bd().Execute(QStringLiteral("INSERT INTO ComisioaneFurnizori (FurnizorID, PublicatieID, DataStart, DataStop, Comision) "
                                  "VALUES (3, 20, '2012-05-01', '2100-01-01', 7)"));

    frmInfo f;
    f.cmdComisioane->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Actiune finalizata cu succes")});
    EXPECT_EQ(d.NivelClepsidra, 0);

    // The order is partner id first, then publication id. Librarie has no default commission, so
    // nothing follows the colon. Supplier lines use the same layout as point lines, the word Punct
    // included, and every line ends in CR LF.
    EXPECT_EQ(Raport(), QStringLiteral("Comisioane Puncte:\r\n"
                                       " Publicatie: Ziarul, Punct: Librarie: comision: \r\n"
                                       " Publicatie: Sport, Punct: Librarie: comision: \r\n"
                                       " Publicatie: Sport, Punct: Chiosc Gara: comision: 12\r\n"
                                       "Comisioane Furnizori:\r\n"
                                       " Publicatie: Ziarul, Punct: ") +
                            den0 +
                            QStringLiteral(": comision: 5\r\n"
                                           " Publicatie: Sport, Punct: ") +
                            den0 +
                            QStringLiteral(": comision: 5\r\n"
                                           " Publicatie: Ziarul, Punct: Distribuitor: comision: 15\r\n"));

    // Every row starts on 1 August 2005; old rows keep their end and commission.
    EXPECT_EQ(Randuri(QStringLiteral("Comisioane"), QStringLiteral("PunctID")),
              (QStringList{QStringLiteral("1/10/2005-08-01/2100-01-01/"), QStringLiteral("1/20/2005-08-01/2100-01-01/"),
                           QStringLiteral("2/10/2005-08-01/2011-01-01/9"), QStringLiteral("2/20/2005-08-01/2100-01-01/12")}));
    EXPECT_EQ(Randuri(QStringLiteral("ComisioaneFurnizori"), QStringLiteral("FurnizorID")),
              (QStringList{QStringLiteral("0/10/2005-08-01/2100-01-01/5"), QStringLiteral("0/20/2005-08-01/2100-01-01/5"),
                           QStringLiteral("3/10/2005-08-01/2100-01-01/15"), QStringLiteral("3/20/2005-08-01/2100-01-01/7")}));

    // A second run adds nothing and overwrites the report with the two headings.
    const QStringList puncte = Randuri(QStringLiteral("Comisioane"), QStringLiteral("PunctID"));
    // Called directly this time because the counts of added rows are in the returned result, which
    // the dialog does not show.
    const auto r = Mentenanta::CorecteazaComisioane(t.bd(), Mentenanta::FisierRaportComisioane());
    EXPECT_EQ(r.PuncteAdaugate + r.FurnizoriAdaugati, 0);
    EXPECT_EQ(Raport(), QStringLiteral("Comisioane Puncte:\r\nComisioane Furnizori:\r\n"));
    EXPECT_EQ(Randuri(QStringLiteral("Comisioane"), QStringLiteral("PunctID")), puncte);
}

// The three checks run in the order points, publications, suppliers, and each part of the test
// meets one of them. The supplier check comes after the point rows have been added, so stopping
// there leaves that work in place.
TEST_F(MentenantaTest, CorrectionStopsWithoutPointsPublicationsOrSuppliers)
{
    // No point: nothing written, not even the report.
    Publicatie(10, QStringLiteral("Ziarul"));
    auto r = Mentenanta::CorecteazaComisioane(t.bd(), Mentenanta::FisierRaportComisioane());
    EXPECT_EQ(r.Mesaj, QStringLiteral("Nu exista puncte de lucru"));
    EXPECT_FALSE(QFile::exists(Mentenanta::FisierRaportComisioane()));

    // Now a point exists and the publications are gone, so the run passes the first check and
    // stops at the second.
    t.bd().Execute(QStringLiteral("DELETE FROM Publicatii"));
    Punct(1, QStringLiteral("Librarie"), 4);
    r = Mentenanta::CorecteazaComisioane(t.bd(), Mentenanta::FisierRaportComisioane());
    EXPECT_EQ(r.Mesaj, QStringLiteral("Nu exista publicatii"));
    EXPECT_FALSE(QFile::exists(Mentenanta::FisierRaportComisioane()));

    // No supplier: the point rows are added and reported, no start date is reset.
    Publicatie(10, QStringLiteral("Ziarul"));
    t.bd().Execute(QStringLiteral("DELETE FROM Furnizori"));
    // This row's start date is the probe: a full correction would move it to 1 August 2005.
    t.bd().Execute(QStringLiteral("INSERT INTO ComisioaneFurnizori (FurnizorID, PublicatieID, DataStart, DataStop, Comision) "
                                  "VALUES (3, 10, '2012-05-01', '2100-01-01', 7)"));
    r = Mentenanta::CorecteazaComisioane(t.bd(), Mentenanta::FisierRaportComisioane());
    EXPECT_EQ(r.Mesaj, QStringLiteral("Nu exista Furnizori"));
    EXPECT_EQ(r.PuncteAdaugate, 1);
    // One point and one publication give one row. The suppliers' heading is absent, since the run
    // stopped before that section.
    EXPECT_EQ(Raport(), QStringLiteral("Comisioane Puncte:\r\n Publicatie: Ziarul, Punct: Librarie: comision: 4\r\n"));
    EXPECT_EQ(Randuri(QStringLiteral("ComisioaneFurnizori"), QStringLiteral("FurnizorID")),
              QStringList{QStringLiteral("3/10/2012-05-01/2100-01-01/7")});
}

// The report and the rows go together: when the file cannot be written, the database must look as
// it did before.
TEST_F(MentenantaTest, UnwritableReportAddsNoRow)
{
    Punct(1, QStringLiteral("Librarie"), 4);
    Publicatie(10, QStringLiteral("Ziarul"));
    // An old row with its own start date shows that the resetting of start dates is held back as
    // well, not just the new pairs.
    t.bd().Execute(QStringLiteral("INSERT INTO Comisioane (PunctID, PublicatieID, DataStart, DataStop, Comision) "
                                  "VALUES (9, 9, '2010-01-01', '2011-01-01', 9)"));
    // A folder in the report's place cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(Mentenanta::FisierRaportComisioane()));
    frmInfo f;
    f.cmdComisioane->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("RaportCom.txt")));
    EXPECT_TRUE(d.Mesaje[0].Text.contains(QStringLiteral("nu poate fi scris")));
    EXPECT_EQ(Randuri(QStringLiteral("Comisioane"), QStringLiteral("PunctID")),
              QStringList{QStringLiteral("9/9/2010-01-01/2011-01-01/9")});
    // Point 1 and publication 10 would have given new supplier rows too, for the supplier that
    // ships with the database.
    EXPECT_EQ(VarLong(t.bd().Scalar(QStringLiteral("SELECT COUNT(*) FROM ComisioaneFurnizori"))), 0);
    EXPECT_EQ(d.NivelClepsidra, 0);
    // The failed run must close what it opened; a transaction left behind would take in whatever
    // is written next.
    EXPECT_EQ(t.bd().TransactionDepth(), 0);
}

// The nine numbers are list positions in three groups of day, month and year: the single date,
// then the start, then the end of a range. Positions count from 0, and -1 means no choice. The
// flag says which option holds, and the groups of the other option are ignored.
TEST(Mentenanta, ClosingRangeFromTheDateLists)
{
    using Mentenanta::IntervalInchidere;
    QDate s, e;
    // Single date: 15 Martie 2006 (day 15 -> index 14, March -> 2, 2006 -> 1).
    ASSERT_TRUE(IntervalInchidere(true, {14, 2, 1, -1, -1, -1, -1, -1, -1}, s, e));
    // The single date has no lower bound of its own, so the range begins at 30 December 1899, day
    // zero of OLE Automation dates.
    EXPECT_EQ(s, QDate(1899, 12, 30));
    EXPECT_EQ(e, QDate(2006, 3, 15));
    // A day past the month's end runs on: 31 February.
    ASSERT_TRUE(IntervalInchidere(true, {30, 1, 1, -1, -1, -1, -1, -1, -1}, s, e));
    // February 2006 has 28 days, so day 31 lies three days past its end: 3 March.
    EXPECT_EQ(e, QDate(2006, 3, 3));
    ASSERT_TRUE(IntervalInchidere(true, {30, 1, 3, -1, -1, -1, -1, -1, -1}, s, e));
    // Year position 3 is 2008, a leap year with 29 days in February, so the same choice gives 2
    // March.
    EXPECT_EQ(e, QDate(2008, 3, 2));
    // Two dates, bounds as chosen.
    ASSERT_TRUE(IntervalInchidere(false, {-1, -1, -1, 0, 0, 0, 30, 11, 25}, s, e));
    // Position 0 is 2005 and position 25 is 2030, the two ends of the year list.
    EXPECT_EQ(s, QDate(2005, 1, 1));
    EXPECT_EQ(e, QDate(2030, 12, 31));
    // Both groups are 5 June 2007. Equal bounds are accepted, because both ends belong to the
    // range.
    ASSERT_TRUE(IntervalInchidere(false, {-1, -1, -1, 4, 5, 2, 4, 5, 2}, s, e)); // one day
    EXPECT_EQ(s, e);
    // Refused: any list of the option without a choice, and a range that ends before it starts.
    const std::array<int, 9> refuzate[] = {
        {-1, 2, 1, 0, 0, 0, 0, 0, 0}, {14, -1, 1, 0, 0, 0, 0, 0, 0}, {14, 2, -1, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &a : refuzate) EXPECT_FALSE(IntervalInchidere(true, a, s, e));
    // The start is a full 1 January 2006, but the end has no day. The filled single date group
    // does not help, as this option does not look at it.
    EXPECT_FALSE(IntervalInchidere(false, {0, 0, 0, 0, 0, 1, -1, 0, 1}, s, e));
    EXPECT_FALSE(IntervalInchidere(false, {0, 0, 0, 1, 0, 1, 0, 0, 1}, s, e)); // 2 Jan .. 1 Jan
}

// Goes through the dialog from the question to the stored flags: refused with No, done with Yes
// for a range, stopped on bad dates, and done again for a single date. Each step builds on the
// flags and list choices the one before has left.
TEST_F(MentenantaTest, ClosingFlagsExactlyTheRowsInTheRange)
{
    // One date before the range, one on each bound, one on the day after, and one well past it, so
    // a bound off by one day would show.
    const char *luni[] = {"2006-02-01", "2006-03-01", "2006-03-15", "2006-03-16", "2006-04-01"};
    for (const char *l : luni) {
        t.bd().Execute(QStringLiteral("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (1, ?, 10)"), {QString::fromLatin1(l)});
        t.bd().Execute(QStringLiteral("INSERT INTO SoldFurnizori (FurnizorID, DataStart, Sold) VALUES (2, ?, 10)"),
                       {QString::fromLatin1(l)});
    }
    // A null date compares as true with no bound, so this row must stay unflagged; otherwise the
    // lists below would have one entry more.
    t.bd().Execute(QStringLiteral("INSERT INTO Solduri (PunctID, DataStart, Sold) VALUES (3, NULL, 1)"));
    // Dates of the flagged rows of a table. Each date is inserted once per table, so the list
    // shows exactly which rows were closed.
    auto inchise = [this](const char *tabela) {
        QStringList l;
        Recordset rs = t.bd().OpenRecordset(QStringLiteral("SELECT DataStart FROM %1 WHERE Inchis <> 0 ORDER BY DataStart")
                                                .arg(QString::fromLatin1(tabela)));
        for (; !rs.Eof(); rs.MoveNext()) l << rs.Text(QStringLiteral("DataStart"));
        return l;
    };

    // Range 1 March .. 15 March 2006, through the dialog; No first changes nothing.
    frmInfo f;
    // Choosing the second option hides the lists of the single date and brings up those of the
    // range.
    f.optZi[1]->setChecked(true);
    EXPECT_TRUE(f.cboData[0]->isHidden());
    EXPECT_FALSE(f.cboData[6]->isHidden());
    // Positions 0, 2, 1 are 1 March 2006 and 14, 2, 1 are 15 March 2006; the first group stays
    // without a choice.
    const int alese[9] = {-1, -1, -1, 0, 2, 1, 14, 2, 1};
    for (int i = 0; i < 9; ++i) f.cboData[size_t(i)]->setCurrentIndex(alese[i]);
    // The answer has to be waiting before the click, since the question is asked while the click
    // is still being handled.
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
    f.cmdZi->click();
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Text, QStringLiteral("Sunteti sigur ca vreti sa efectuati inchiderea?"));
    EXPECT_EQ(d.Mesaje[0].Butoane, Mesaj::YesNo | Mesaj::Critical);
    EXPECT_TRUE(inchise("Solduri").isEmpty());

    d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
    f.cmdZi->click();
    EXPECT_EQ(d.Mesaje.size(), 2u); // no message after a closing
    const QStringList asteptat{QStringLiteral("2006-03-01"), QStringLiteral("2006-03-15")};
    EXPECT_EQ(inchise("Solduri"), asteptat);
    EXPECT_EQ(inchise("SoldFurnizori"), asteptat);
    // The days themselves are closed: their collections take no change (the file refuses).
    EXPECT_TRUE(DateInchise::EsteInchisa(t.bd(), QDate(2006, 3, 15)));
    EXPECT_FALSE(DateInchise::EsteInchisa(t.bd(), QDate(2006, 3, 16)));
    // 10 March has no balance row of its own and is still refused, so the check does more than
    // look for an equal date.
    EXPECT_THROW(t.bd().Execute(QStringLiteral("INSERT INTO Incasari (PunctID, Data, SumaIesita) VALUES (1, '2006-03-10', 5)")),
                 DbEroare);
    // The first open day. Execute throws on a refusal, so getting past this line is the check.
    t.bd().Execute(QStringLiteral("INSERT INTO Incasari (PunctID, Data, SumaIesita) VALUES (1, '2006-03-16', 5)"));

    // End before start: refused before the question.
    f.cboData[3]->setCurrentIndex(20);
    f.cboData[6]->setCurrentIndex(2);
    f.cboData[4]->setCurrentIndex(2);
    f.cboData[7]->setCurrentIndex(2);
    d.Mesaje.clear();
    f.cmdZi->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Datele selectate sunt incorecte. Inchiderea nu poate avea loc")});

    // "Mai mici de data:" 15 Martie 2006 closes everything up to it; an empty list is refused.
    f.optZi[0]->setChecked(true);
    f.cboData[0]->setCurrentIndex(14);
    f.cboData[1]->setCurrentIndex(2);
    d.Mesaje.clear();
    // The year list of the single date is still at -1 from the loop above, so day and month alone
    // are refused.
    f.cmdZi->click();
    EXPECT_EQ(d.TexteMesaje(), QStringList{QStringLiteral("Datele selectate sunt incorecte. Inchiderea nu poate avea loc")});
    // With the year chosen the date is complete. The range now starts in 1899, so the February row
    // is closed too, and the March rows keep the flag they had.
    f.cboData[2]->setCurrentIndex(1);
    d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
    f.cmdZi->click();
    const QStringList toate{QStringLiteral("2006-02-01"), QStringLiteral("2006-03-01"), QStringLiteral("2006-03-15")};
    EXPECT_EQ(inchise("Solduri"), toate);
    EXPECT_EQ(inchise("SoldFurnizori"), toate);
}

// The state of a freshly built dialog, and the buttons that show no message. It is never shown, so
// the checks ask isHidden, which reports an explicit hide.
TEST_F(MentenantaTest, DialogPagesAndInertCommands)
{
    frmInfo f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Mentenanta ( Intretinere program)"));
    ASSERT_EQ(f.SSTab1->count(), 4);
    EXPECT_EQ(f.SSTab1->currentIndex(), 0);
    EXPECT_TRUE(f.cmdBD->isHidden());
    EXPECT_TRUE(f.picDelete->isHidden());
    EXPECT_TRUE(f.optZi[0]->isChecked());
    // Nothing is chosen in advance, so a closing cannot be started before somebody has picked a
    // date.
    for (auto *c : f.cboData) EXPECT_EQ(c->currentIndex(), -1);
    EXPECT_EQ(f.cboData[1]->itemText(0), QStringLiteral("Ianuarie"));
    // One entry for each year from 2005 to 2030.
    EXPECT_EQ(f.cboData[2]->count(), 26);
    // The button changes the page only: the picDelete panel comes up and the text gives way to it.
    f.cmdGolireBD->click();
    EXPECT_FALSE(f.picDelete->isHidden());
    EXPECT_TRUE(f.txtInfo->isHidden());
    f.cmdAn->click();
    f.cmdCompactare->click();
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(MentenantaTest, TheMenuCommandsOpenTheThreeDialogsModally)
{
    // The openers have to be in the registry before Deschide can find them by name.
    InregistreazaFerestrele();
    FereastraPrincipalaSimpla f;
    for (const char *nume : {"frmOptiuni", "frmInfo", "frmArhivare"}) {
        ASSERT_TRUE(RegistruFerestre::Deschide(QString::fromLatin1(nume), f)) << nume;
    }
    // Names are recorded in the order of opening, so one comparison shows that each dialog was
    // opened once, modally, and in turn.
    EXPECT_EQ(d.FerestreModale, (QStringList{"frmOptiuni", "frmInfo", "frmArhivare"}));
}

TEST_F(MentenantaTest, TheReportIsWrittenInUtf8)
{
    // Names whose letters all have a Latin-1 byte are written in UTF-8 as well,
    // like every text file of the program.
    Punct(1, QString::fromUtf8("T\xc3\xa2rgu Jiu"), 5);
    // In Latin-1 each accented letter would take one byte; in UTF-8 it takes two, so the bytes
    // tell the encodings apart.
    Publicatie(10, QString::fromUtf8("Gazeta Rom\xc3\xa2neasc\xc3\xa3"));   // a-tilde: a Latin-1 letter
    const auto r = Mentenanta::CorecteazaComisioane(t.bd(), Mentenanta::FisierRaportComisioane());
    ASSERT_TRUE(r.RaportScris) << r.Mesaj.toStdString();
    // Read as raw bytes and not through Raport(), which returns text already decoded and would
    // hide the encoding.
    QFile f(Mentenanta::FisierRaportComisioane());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octeti = f.readAll();
    // Only the beginning is compared: the supplier section after it depends on the supplier that
    // ships with the database.
    EXPECT_TRUE(octeti.startsWith("Comisioane Puncte:\r\n Publicatie: Gazeta Rom\xc3\xa2neasc\xc3\xa3, Punct: T\xc3\xa2rgu Jiu: comision: 5\r\n"))
        << octeti.toStdString();
}

// Runs the command twice: once on a stored stock that is out of date, then on the stock the first
// run has just made.
TEST_F(MentenantaTest, TheStockCommandMakesTheStoredStockAgainAndSaysWhetherItDiffered)
{
    BazaDate &bd = BazaDate::Curenta();
    // Rows written while nothing kept the stock (the triggers dropped by hand).
    FaraDeclansatoareStoc(bd);
    // With the triggers gone these receipts do not reach StocPublicatii. They concern two
    // different publications, 12 pieces of one and 3 of the other, hence the 2 in the message.
    bd.Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 4, 7, '', 12), "
                              "(2, 5, 1, 'b', 3)"));
    frmInfo f;
    ASSERT_EQ(f.cmdStoc->text(), QStringLiteral("Refacere stoc"));
    f.cmdStoc->click();
    // value(0) gives an empty text when no message came, so the comparison fails instead of
    // reading past the list.
    EXPECT_EQ(d.TexteMesaje().value(0), QStringLiteral("Stocul pastrat diferea de cel calculat din receptii, desfasuratoare si "
                                                       "retururi la 2 publicatii (numere). A fost refacut."));
    // There are no sheets or returns in the database, so the stock equals the quantity received,
    // 3.
    EXPECT_EQ(VarLong(bd.Scalar(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = 5 AND Nr2 = 'b'"))), 3);
    // Cleared so that the second run's message stands alone in the list.
    d.Mesaje.clear();
    f.cmdStoc->click();
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{QStringLiteral("Stocul pastrat era la fel cu cel calculat din receptii, desfasuratoare si retururi.")});
}
