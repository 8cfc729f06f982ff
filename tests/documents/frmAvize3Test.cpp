// The text delivery-notes window: opening on a date, the notes shown, kept values,
// show all, the File menu and raw printing from the shipped templates.
#include "FixturaAvize.h"
#include "documents/SablonText.h"
#include "documents/frmAvize3.h"
#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Fisiere.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "platform/ImprimantaText.h"
#include "platform/Tiparire.h"
#include "support/DialoguriScriptate.h"
#include "support/OrdineCasete.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Raw print jobs open with these five bytes. The length is given explicitly, and the tests that
// read a job as text drop the same five with mid(5), so a prefix of another length must be changed
// there too.
const QByteArray Prefix("\x1b\x40\x1b\x0f\x0f", 5);

// Puts the window on a filled data folder and replaces everything it talks to: questions and
// messages, the list of printers and the raw print queue. FixturaAvize is a base class, so its
// database and folder `t` exist before the constructor below uses them. Each test gets a new
// object, so rows changed by one test do not reach the next.
class Avize : public ::testing::Test, public FixturaAvize {
protected:
    Avize()
    {
        // The kept values are static and outlive a window, so they are cleared here and again in
        // the destructor. Otherwise a test would open on the sheet that the test before it used.
        frmAvize3::ReseteazaPastrate();
        // The window reads its templates from the data folder, which is why they are copied there
        // first; tests can then remove one without touching the shipped set.
        CopiazaSabloaneDate(t.Dosar());
        // The order matters: the tests pick a printer by its index, 0 for "Laser" and 1 for
        // "Matriciala".
        tip.ListaImprimante = {QStringLiteral("Laser"), QStringLiteral("Matriciala")};
        // Two more points: a point of sale and an occasional client.
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Listabil, Sters) "
                "VALUES (3, 'PV3', 'Chiosc Trei', 1, 3, 4, 1, 0), (4, 'CO4', 'Client Patru', 1, 4, 6, 1, 0)");
        // Notes 3 and 4 belong to the points of the same number, as the loop below relies on: it
        // uses `p` both as the note and as the point.
        Act(3, 3, 30);
        Act(4, 4, 40);
        for (qint32 p = 1; p <= 4; ++p) {
            Linie(p * 10, p, p, 1, 10, "", p, p == 2 ? 20 : 0);
            Linie(p * 10 + 1, p, p, 2, 7, "A", 1, p == 2 ? 10 : 0);
        }
    }
    ~Avize() override { frmAvize3::ReseteazaPastrate(); }

    // Opens the window on `data` and runs `pasi` while it is open.
    void Deschide(const QDate &data, std::function<void(frmAvize3 &)> pasi)
    {
        // The action is queued before the window opens because Arata returns only after the modal
        // window is done. It holds `pasi` by reference, which is valid only while this call lasts.
        // The cast holds as long as frmAvize3 is the next modal dialog to open, so a test must not
        // leave an older action in the queue.
        d.ActiuniModale.push_back([&](QDialog &w) { pasi(static_cast<frmAvize3 &>(w)); });
        frmAvize3::Arata(nullptr, data);
    }

    // Reads the file in which the window leaves the note it built last. Comparing it with the text
    // box tells a note built singly from the text of "show all", which leaves the file alone.
    static QString TextAct() { return Fisiere::CitesteText(Cai::SubBD(QStringLiteral("acte/act.txt"))); }

    // Answers are queued here before the step that asks for them and are used in order; the
    // messages and questions shown are collected for the checks.
    DialoguriScriptate d;
    TiparireInregistrata tip;
    // Takes the raw jobs in place of a printer, keeping for each its queue, document name and
    // bytes. Jobs add up over a test, so a test that prints in several rounds clears them between
    // rounds.
    ImprimantaTextInregistrata imp;
};

} // namespace

TEST_F(Avize, ANewDataFolderPrintsASavedSheetsNotesFromTheShippedTemplates)
{
    // Answers the question of the starting position asked by cmdTiparAll: 1 begins with the first
    // point, so all four notes are expected.
    d.RaspunsuriInput.push_back(QStringLiteral("1"));
    Deschide(Zi, [&](frmAvize3 &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Listare avize/facturi"));
        EXPECT_EQ(w.cboDesfasuratoare->currentText(), QStringLiteral("D1 - Ziare"));
        EXPECT_EQ(w.cboPuncte->currentText(), QStringLiteral("PL1:   Chiosc Unu"));
        EXPECT_EQ(w.cboPrinters->count(), 2);
        // Two printers are offered but none is chosen beforehand; the user has to pick one.
        EXPECT_TRUE(w.cboPrinters->currentText().isEmpty());
        // The note's number, 123, is shown padded with zeros to six digits.
        EXPECT_TRUE(w.txtAct->toPlainText().contains(QStringLiteral("000123")));
        // ZARN_CAPTURI=<folder> keeps a picture of the window with a note, on a 1366 x 768 screen.
        if (const QString capturi = qEnvironmentVariable("ZARN_CAPTURI"); !capturi.isEmpty()) {
            w.showNormal();
            w.resize(1366, 700);
            QDir().mkpath(capturi);
            w.grab().save(QDir(capturi).filePath(QStringLiteral("frmAvize3_aviz.png")));
        }
        w.cboPrinters->setCurrentIndex(1);
        w.cmdTiparAll->click();
    });
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'\n').toStdString();
    // One job a point, in the order of the points; the codes below are matched by position.
    ASSERT_EQ(imp.Lucrari.size(), 4u);
    const char *coduri[] = {"PL1", "CL2", "PV3", "CO4"};
    for (size_t i = 0; i < 4; ++i) {
        const auto &j = imp.Lucrari[i];
        EXPECT_EQ(j.NumeDocument, QStringLiteral("Name document"));
        EXPECT_EQ(j.Coada, QStringLiteral("Matriciala"));
        ASSERT_TRUE(j.Octeti.startsWith(Prefix));
        const QString text = QString::fromLatin1(j.Octeti.mid(5));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Difuzare Presa SRL")));
        EXPECT_TRUE(text.contains(QString::fromLatin1(coduri[i])));
        EXPECT_TRUE(text.contains(SablonText::LinieSubsol));
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n")));
        // Every placeholder of the shipped templates is filled.
        EXPECT_FALSE(text.contains(u'#')) << text.toStdString();
        // An HTML comment left in the bytes would be printed as plain text by a raw printer.
        EXPECT_FALSE(text.contains(QStringLiteral("<!--")));
    }
    // Job 1 is the client's note, which comes from another template than the points of sale and
    // carries this title.
    EXPECT_TRUE(QString::fromLatin1(imp.Lucrari[1].Octeti).contains(QStringLiteral("AVIZ DE INSOTIRE A MARFII")));
    // The last note built stays in acte/act.txt.
    EXPECT_TRUE(TextAct().contains(QStringLiteral("CO4")));
}

TEST_F(Avize, TheShippedNotesFitANarrowCarriageAndHoldAWholeCounty)
{
    // A narrow-carriage dot-matrix printer holds about 137 condensed characters a line.
    constexpr qsizetype Latime = 136;
    // Length of the longest line. The split is on CR LF, the line end of the notes, so no line end
    // is counted in the width.
    auto latime = [](const QString &text) {
        qsizetype m = 0;
        for (const QString &l : text.split(QStringLiteral("\r\n"))) m = std::max(m, l.size());
        return m;
    };
    for (const char *nume : {"aviz_clienti.txt", "aviz_puncte.txt"}) {
        const QString sablon = Fisiere::CitesteText(Cai::SubBD(QStringLiteral("acte/") + QString::fromLatin1(nume)));
        ASSERT_FALSE(sablon.isEmpty()) << nume;
        EXPECT_LE(latime(sablon), Latime) << nume;
        // The county's field: as wide as "Municipiul Bucuresti".
        const qsizetype judet = sablon.indexOf(QStringLiteral("#Judet"));
        ASSERT_GE(judet, 0) << nume;
        // The width counts both # signs: a field opening at position 10 and closing at 29 has 29 -
        // 10 + 1 = 20 characters, just enough for the 20 of "Municipiul Bucuresti". If the closing
        // # were missing, indexOf would give -1 and the result could not reach 20, so the check
        // fails then too.
        EXPECT_GE(sablon.indexOf(u'#', judet + 1) - judet + 1, 20) << nume;
    }
    // Printed: the whole county, no line wider than the template.
    Executa("UPDATE DateFirma SET Judet = 'Municipiul Bucuresti'");
    d.RaspunsuriInput.push_back(QStringLiteral("1"));
    Deschide(Zi, [&](frmAvize3 &w) {
        w.cboPrinters->setCurrentIndex(1);
        w.cmdTiparAll->click();
    });
    ASSERT_EQ(imp.Lucrari.size(), 4u);
    for (const auto &j : imp.Lucrari) {
        // The prefix is cut off first, or its five bytes would count towards the width of the
        // first line.
        const QString text = QString::fromLatin1(j.Octeti.mid(5));
        EXPECT_TRUE(text.contains(QStringLiteral("Judet: Municipiul Bucuresti"))) << text.toStdString();
        EXPECT_LE(latime(text), Latime) << text.toStdString();
    }
}

TEST_F(Avize, PrintAllSkipsANoteWhoseNumberItsTemplateCannotHoldAndNamesTheField)
{
    // The second point's issue at ten million: its note is refused, never printed
    // with the price cut; the other points print.
    Executa("UPDATE DetaliiPublicatie SET Pret = 10000000 WHERE PublicatieID = 2");
    // Publication 2 stands on every point's note. Taking it off the others leaves point 2 as the
    // only one that meets the new price.
    Executa("DELETE FROM PunctPublicatie WHERE PublicatieID = 2 AND PunctID <> 2");
    d.RaspunsuriInput.push_back(QStringLiteral("1"));
    Deschide(Zi, [&](frmAvize3 &w) {
        w.cboPrinters->setCurrentIndex(1);
        w.cmdTiparAll->click();
    });
    ASSERT_EQ(imp.Lucrari.size(), 3u);
    for (const auto &j : imp.Lucrari) EXPECT_FALSE(QString::fromLatin1(j.Octeti).contains(QStringLiteral("CL2")));
    // Exactly one message, naming the template, the field and the value. "#pretxxxx#" is 10
    // characters wide and "10000000.00" needs 11, so the price is one character too long.
    EXPECT_EQ(d.TexteMesaje(),
              QStringList{SablonText::MesajCampIngust(Cai::SubBD(QStringLiteral("/acte/aviz_clienti.txt")),
                                                      {QStringLiteral("#pretxxxx#"), QStringLiteral("10000000.00")})});
}

TEST_F(Avize, OpeningShowsTheFirstPointsNoteAndTheValuesAreKeptForTheRun)
{
    Deschide(Zi, [&](frmAvize3 &w) {
        EXPECT_EQ(w.datAviz->Data(), Zi);
        // The text box and acte/act.txt hold the same note right after opening, with no button
        // pressed.
        EXPECT_EQ(w.TextAct(), TextAct());
        EXPECT_TRUE(TextAct().contains(QStringLiteral("PL1")));
        w.cboPuncte->setCurrentIndex(1);
        w.cmdOK->click();
        EXPECT_TRUE(w.txtAct->toPlainText().contains(QStringLiteral("CL2")));
        // A date without sheets: the picker and the text end empty.
        w.datAviz->SetData(Zi.addDays(1));
        EXPECT_EQ(w.cboDesfasuratoare->count(), 0);
        EXPECT_TRUE(w.txtAct->toPlainText().isEmpty());
        // Back to the day that has a sheet, so that the values kept on closing are those of sheet
        // 1 and not of the empty day.
        w.datAviz->SetData(Zi);
    });
    // Read after the window has closed: the kept values do not depend on a live window.
    EXPECT_EQ(frmAvize3::Pastrate().DesfasuratorID, 1);
    EXPECT_EQ(frmAvize3::Pastrate().Data, Zi);
    EXPECT_EQ(frmAvize3::Pastrate().Tiparire, 1);

    // A second sheet of the day: reopening chooses the sheet used last.
    Executa("INSERT INTO Desfasuratoare (DesfasuratorID, Denumire, Data, TraseuID, TipDesfID) VALUES (70000, 'D2', ?, 1, 2)", {Zi});
    // Number 999 sets this note apart from the point's other one, 123. The key 70000 is above
    // 65535; cut to 16 bits it would become 4464 and the sheet would not be found.
    Act(9, 1, 999, 70000);
    Linie(90, 9, 1, 1, 10, "", 3, 0);
    Deschide(Zi, [&](frmAvize3 &w) {
        EXPECT_EQ(w.cboDesfasuratoare->currentText(), QStringLiteral("D1 - Ziare"));
        w.cboDesfasuratoare->setCurrentIndex(1);
        w.cboPuncte->setCurrentIndex(0);
        w.cmdOK->click();
        // A sheet key above 16 bits is kept whole.
        EXPECT_TRUE(w.txtAct->toPlainText().contains(QStringLiteral("000999")));
    });
    EXPECT_EQ(frmAvize3::Pastrate().DesfasuratorID, 70000);
    // The third opening lands on D2, though D1 comes first in the list: the kept key decides, not
    // the position.
    Deschide(Zi, [&](frmAvize3 &w) { EXPECT_EQ(w.cboDesfasuratoare->currentText(), QStringLiteral("D2 - Reviste")); });
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'\n').toStdString();
}

TEST_F(Avize, ShowAllSkipsPointsThatAreNotListableAndReportsAFailingPointAndGoesOn)
{
    // The four points now cover three cases: point 1 is skipped silently, points 2 and 4 fail for
    // want of a template, and point 3 alone gives a note.
    Executa("UPDATE PuncteLucru SET Listabil = 0 WHERE PunctID = 1");
    Executa("UPDATE TipActe SET DenFisier = NULL WHERE TipActID = 4");
    Deschide(Zi, [&](frmAvize3 &w) {
        EXPECT_TRUE(w.txtAct->toPlainText().isEmpty());   // the first point is not listable
        // A marker written after the window has opened. It must still be there at the end, which
        // shows that "show all" does not write its notes to this file.
        Fisiere::ScrieText(Cai::SubBD(QStringLiteral("acte/act.txt")), QStringLiteral("vechi"));
        w.cmdAfisTot->click();
        const QString tot = w.txtAct->toPlainText();
        EXPECT_FALSE(tot.contains(QStringLiteral("PL1")));
        EXPECT_FALSE(tot.contains(QStringLiteral("CL2")));
        EXPECT_TRUE(tot.contains(QStringLiteral("PV3")));
        // The footer closes each note, so one footer means one note: nothing of the failing points
        // got into the text.
        EXPECT_EQ(tot.count(SablonText::LinieSubsol), 1);
    });
    // Clients' kind has no template: named twice, once per client point.
    const QString mesaj = QStringLiteral("Nu e setat nici un act in tabela TipActe pt TipActID:4");
    EXPECT_EQ(d.TexteMesaje(), (QStringList{mesaj, mesaj}));
    EXPECT_EQ(TextAct(), QStringLiteral("vechi"));
}

TEST_F(Avize, AMissingTemplateIsNamedAndTheNextPointStillShows)
{
    // This template serves point 1, whose note is built on opening, so the error comes before any
    // button is pressed.
    ASSERT_TRUE(QFile::remove(Cai::SubBD(QStringLiteral("/acte/aviz_puncte.txt"))));
    Deschide(Zi, [&](frmAvize3 &w) {
        w.cboPuncte->setCurrentIndex(1);
        w.cmdOK->click();   // the client's template exists; its note is fine
    });
    // The single message comes from the opening; the client's note that follows adds none.
    ASSERT_EQ(d.Mesaje.size(), 1u);
    EXPECT_EQ(d.Mesaje[0].Titlu, QStringLiteral("Facturare"));
    EXPECT_TRUE(d.Mesaje[0].Text.endsWith(QStringLiteral(" nu a fost gasit. Aplicatia nu poate continua!")));
    EXPECT_TRUE(TextAct().contains(QStringLiteral("CL2")));
}

TEST_F(Avize, PrintingTheNoteShown)
{
    Deschide(Zi, [&](frmAvize3 &w) {
        w.cmdPrint->click();                         // no printer chosen
        EXPECT_EQ(d.TexteMesaje(), QStringList{frmAvize3::MesajFaraImprimanta});
        w.cboPrinters->setCurrentIndex(0);
        // The first confirmation is refused and the second accepted, so of the three presses of
        // cmdPrint only the last sends a job.
        d.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
        w.cmdPrint->click();
        EXPECT_TRUE(imp.Lucrari.empty());
        // What goes out is the text as edited in the box, not the note as it was built. The box
        // separates lines with LF, and the job must have CR LF.
        w.txtAct->setPlainText(QStringLiteral("Aviz corectat\nrand 2"));
        d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
        w.cmdPrint->click();
        w.cmdPrintPag->click();
    });
    ASSERT_EQ(imp.Lucrari.size(), 1u);
    EXPECT_EQ(imp.Lucrari[0].Octeti, Prefix + QByteArray("Aviz corectat\r\nrand 2"));
    EXPECT_EQ(imp.Lucrari[0].Coada, QStringLiteral("Laser"));
    EXPECT_EQ(d.Mesaje.back().Text,
              QStringLiteral("Tiparirea pe pagina are efect numai in cazul imprimantelor cu laser sau cu jet de cerneala"));

    // A kind printed on a page printer: nothing goes out raw, and the text box hides.
    Executa("UPDATE TipActe SET Tiparire = 2");
    imp.Lucrari.clear();
    Deschide(Zi, [&](frmAvize3 &w) {
        EXPECT_FALSE(w.txtAct->isVisible());
        w.cboPrinters->setCurrentIndex(0);
        // The confirmation and the starting position are both answered in favour of printing, so
        // an empty job list cannot be blamed on a refusal.
        d.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
        w.cmdPrint->click();
        d.RaspunsuriInput.push_back(QStringLiteral("1"));
        w.cmdTiparAll->click();
        w.cmdPrintPag->click();
    });
    EXPECT_TRUE(imp.Lucrari.empty());
}

TEST_F(Avize, PrintAllStartsAtTheTypedPositionRoundedHalfToEven)
{
    // Answers that give no position from 1 to 4 print nothing. Halves go to the even neighbour:
    // 2.5 becomes 2 and prints three notes, 3.5 becomes 4 and prints only the last. Rounding
    // halves up would start 2.5 at PV3, and cutting the decimals would start 3.5 there.
    struct Caz {
        QString Raspuns;
        QStringList Coduri;
    } cazuri[] = {
        {QStringLiteral("0"), {}},
        {QStringLiteral(""), {}},
        {QString(), {}},   // Cancel
        {QStringLiteral("abc"), {}},
        {QStringLiteral("-2"), {}},
        {QStringLiteral("9"), {}},
        {QStringLiteral("2.5"), {QStringLiteral("CL2"), QStringLiteral("PV3"), QStringLiteral("CO4")}},
        {QStringLiteral("3.5"), {QStringLiteral("CO4")}},
    };
    for (const Caz &c : cazuri) {
        // The cases share one fixture, so the jobs of the case before are dropped first.
        imp.Lucrari.clear();
        d.RaspunsuriInput.push_back(c.Raspuns);
        Deschide(Zi, [&](frmAvize3 &w) { w.cmdTiparAll->click(); });
        QStringList coduri;
        for (const auto &j : imp.Lucrari) {
            EXPECT_TRUE(j.Octeti.startsWith(Prefix));
            EXPECT_TRUE(j.Coada.isEmpty());   // no printer chosen: the default queue
            for (const char *cod : {"PL1", "CL2", "PV3", "CO4"})
                if (j.Octeti.contains(cod)) coduri << QString::fromLatin1(cod);
        }
        EXPECT_EQ(coduri, c.Coduri) << c.Raspuns.toStdString();
    }
    EXPECT_EQ(d.Intrebari.first(), QStringLiteral("Incep tiparirea cu Numar Punct:"));
}

TEST_F(Avize, PrintAllSkipsKindsNotListableAndPointsNotListableWithoutRepeatingANote)
{
    Executa("UPDATE TipPuncte SET Listabil = 0 WHERE TipPunctID = 1");
    Executa("UPDATE PuncteLucru SET Listabil = 0 WHERE PunctID = 3");
    d.RaspunsuriInput.push_back(QStringLiteral("1"));
    Deschide(Zi, [&](frmAvize3 &w) { w.cmdTiparAll->click(); });
    // Points 1 and 3 fall out, the first through its kind and the third by its own flag. Two jobs
    // in all also shows that a skipped point does not send the preceding note again.
    ASSERT_EQ(imp.Lucrari.size(), 2u);
    EXPECT_TRUE(QString::fromLatin1(imp.Lucrari[0].Octeti).contains(QStringLiteral("CL2")));
    EXPECT_TRUE(QString::fromLatin1(imp.Lucrari[1].Octeti).contains(QStringLiteral("CO4")));
}

TEST_F(Avize, TheFileMenuSavesAndOpensTextNotesThroughTheCommonDialog)
{
    FereastraPrincipalaSimpla principala;
    const QString cale = t.Dosar() + QStringLiteral("/salvat.txt");
    // The answers are taken in order: the first save gets the path, the second the empty name that
    // stands for Cancel.
    d.FisiereSalvate.push_back(cale);
    d.FisiereDeschise.push_back(cale);
    d.FisiereSalvate.push_back(QString());   // Cancel
    Deschide(Zi, [&](frmAvize3 &w) {
        w.txtAct->setPlainText(QStringLiteral("a\nb"));
        w.mnuSave->trigger();
        w.txtAct->clear();
        w.mnuOpen->trigger();
        EXPECT_EQ(w.txtAct->toPlainText(), QStringLiteral("a\nb"));
        w.mnuSave->trigger();
    });
    // The file has CR LF where the box has LF, and loading it gave LF back, so a note survives
    // saving and opening unchanged.
    EXPECT_EQ(Fisiere::CitesteText(cale), QStringLiteral("a\r\nb"));
    ASSERT_EQ(d.CereriSalvare.size(), 2u);
    EXPECT_EQ(d.CereriSalvare[0].Titlu, QStringLiteral("Salveaza aviz..."));
    EXPECT_EQ(d.CereriDeschidere[0].Titlu, QStringLiteral("Incarca aviz salvat in sesiunile anterioare..."));
    // The cancelled second save leaves the name chosen before in the main window's dialog.
    EXPECT_EQ(principala.cdlFont.FileName, cale);
    EXPECT_TRUE(d.Mesaje.empty());
}

TEST_F(Avize, BeforeAnyNoteTheFileMenuNeitherLoadsNorWrites)
{
    // With no points, opening builds no note, which is the state this test needs.
    Executa("DELETE FROM PuncteLucru");
    const QString cale = t.Dosar() + QStringLiteral("/nimic.txt");
    // A name is ready in case the dialog is reached, so a missing file means that the command held
    // back and not that the user cancelled.
    d.FisiereSalvate.push_back(cale);
    Deschide(Zi, [&](frmAvize3 &w) {
        w.txtAct->setPlainText(QStringLiteral("x"));
        w.mnuSave->trigger();
    });
    EXPECT_FALSE(QFile::exists(cale));
}

TEST_F(Avize, TheMenuCommandOpensOnTodayAndTheSheetsOpenerOnItsDate)
{
    FereastraPrincipalaSimpla principala;
    InregistreazaFerestrele();
    ASSERT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmAvize3")));
    QDate vazuta;
    d.ActiuniModale.push_back([&](QDialog &w) { vazuta = static_cast<frmAvize3 &>(w).datAviz->Data(); });
    principala.DataDeTransmis = QDate::currentDate();
    RegistruFerestre::Deschide(QStringLiteral("frmAvize3"), principala);
    EXPECT_EQ(vazuta, QDate::currentDate());
    d.ActiuniModale.push_back([&](QDialog &w) {
        auto &a = static_cast<frmAvize3 &>(w);
        vazuta = a.datAviz->Data();
        EXPECT_TRUE(a.txtAct->toPlainText().contains(QStringLiteral("000123")));
        EXPECT_TRUE(a.isMaximized());
    });
    // The third argument carries the sheet's date as a Julian day number; without it, as above,
    // the window opens on the main window's DataDeTransmis.
    RegistruFerestre::Deschide(QStringLiteral("frmAvize3"), principala, int(Zi.toJulianDay()));
    EXPECT_EQ(vazuta, Zi);
    EXPECT_EQ(d.FerestreModale, (QStringList{QStringLiteral("frmAvize3"), QStringLiteral("frmAvize3")}));
}

TEST_F(Avize, TheMainWindowsAvizeCommandIsEnabledAndOpensTheWindowOnToday)
{
    mdiZarn m;
    InregistreazaFerestrele();
    ASSERT_TRUE(m.mnuAvize->isEnabled());
    QDate vazuta;
    d.ActiuniModale.push_back([&](QDialog &w) { vazuta = static_cast<frmAvize3 &>(w).datAviz->Data(); });
    // Another date is left here on purpose: the command has to put today in its place before it
    // opens the window.
    m.DataDeTransmis = Zi;
    m.mnuAvize->trigger();
    EXPECT_EQ(vazuta, QDate::currentDate());
    EXPECT_EQ(d.FerestreModale, QStringList{QStringLiteral("frmAvize3")});
}

TEST_F(Avize, TabFollowsTheScreenAndEnterPressesOK)
{
    Deschide(Zi, [&](frmAvize3 &w) {
        const QStringList ecran = OrdinePeEcran(&w);
        const QStringList sir = Intre(ecran, QStringLiteral("datAviz"), QStringLiteral("cmdClose"));
        EXPECT_EQ(sir, (QStringList{QStringLiteral("datAviz"), QStringLiteral("cboDesfasuratoare"), QStringLiteral("cboPuncte"),
                                    QStringLiteral("cmdOK"), QStringLiteral("cmdAfisTot"), QStringLiteral("cboPrinters"),
                                    QStringLiteral("cmdPrint"), QStringLiteral("cmdTiparAll"), QStringLiteral("cmdPrintPag"),
                                    QStringLiteral("cmdClose")}));
        // Starts on the second control and presses Tab 10 - 2 = 8 times, so the names collected
        // are those from cboPuncte to cmdClose, the same as sir.mid(2).
        QStringList tab = DrumCuTasta(&w, w.cboDesfasuratoare, int(sir.size()) - 2, Qt::Key_Tab);
        EXPECT_EQ(tab, sir.mid(2));
        // Enter presses "&OK", the default button, from the date and the lists; the focus stays.
        int apasari = 0;
        QObject::connect(w.cmdOK, &QPushButton::clicked, &w, [&apasari] { ++apasari; });
        for (QWidget *c : std::initializer_list<QWidget *>{w.datAviz, w.cboDesfasuratoare, w.cboPuncte, w.cboPrinters}) {
            SCOPED_TRACE(c->objectName().toStdString());
            // The count is compared with its value before each key, so that every control must
            // press OK exactly once by itself.
            const int inainte = apasari;
            EXPECT_EQ(DrumCuTasta(&w, c, 1, Qt::Key_Return), QStringList{c->objectName()});
            EXPECT_EQ(apasari, inainte + 1);
        }
    });
}

TEST_F(Avize, AFailedNoteIsReportedWithItsNumberAndTheWindowGoesOn)
{
    // Without the firm's row no note can be completed, whichever the point.
    Executa("DELETE FROM DateFirma");
    Deschide(Zi, [&](frmAvize3 &w) {
        EXPECT_TRUE(w.txtAct->toPlainText().isEmpty());
        w.cmdAfisTot->click();   // every listable point reports, none stops the others
        EXPECT_TRUE(w.txtAct->toPlainText().isEmpty());
    });
    const QString mesaj = QStringLiteral("3021 No current record. CompleteazaAviz");
    // Five messages: one from the note built on opening and four from "show all", one for each
    // point.
    EXPECT_EQ(d.TexteMesaje(), (QStringList{mesaj, mesaj, mesaj, mesaj, mesaj}));
    // The hourglass level is back at zero, so each failure also undid the wait cursor it had set.
    EXPECT_EQ(d.NivelClepsidra, 0);
}
