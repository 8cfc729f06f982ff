// The return notes window: opening from the main window's hidden commands, OK and
// the output file, show all, the missing template, raw printing, "Tipar Tot" from a
// typed position, the page-printer mode and the keyboard order.
#include "FixturaActRetur.h"
#include "documents/SablonText.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/mdiZarn.h"
#include "platform/Calendar.h"
#include "platform/ImprimantaText.h"
#include "platform/Tiparire.h"
#include "returns/frmAvizeRetur.h"
#include "support/OrdineCasete.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A raw job is expected to begin with these five bytes. Coduri() cuts the same five off with
// mid(5), so a prefix of another length has to be changed in both places.
const QByteArray Prefix("\x1b\x40\x1b\x0f\x0f", 5);

// A caller whose DataDeTransmis is the day put in its own Zi. That member starts as a null date,
// so the fixture fills it before a window is given this caller.
struct ApelantZi : ApelantAvize {
    QDate Zi;
    QDate DataDeTransmis() const override { return Zi; }
};

class AvizeRetur : public ::testing::Test, public FixturaActRetur {
protected:
    // The tests pick points by their place in the list, which follows from these rows: P1 is 0, C2
    // 1, D3 2, V4 3 and O5 4, with the deleted X6 absent. A point added in between, or another
    // Ordonare, shifts the indexes used below and the positions typed for "Tipar Tot".
    AvizeRetur()
    {
        CopiazaSabloaneDate();
        tip.ListaImprimante = {QStringLiteral("Laser"), QStringLiteral("Matriciala")};
        // P1 own point, C2 client, D3 the depot (kind not listable), V4 a point of sale
        // and O5 an occasional client without returns.
        Executa("INSERT INTO PuncteLucru (PunctID, DenScurta, DenPunct, TraseuID, Ordonare, Tip, Sters) VALUES "
                "(3, 'D3', 'Depozit', 1, 3, 2, 0), (4, 'V4', 'Chiosc Patru', 1, 4, 4, 0), (5, 'O5', 'Ocazional', 1, 5, 6, 0), "
                "(6, 'X6', 'Sters', 1, 6, 1, 1)");
        Receptie(1, 1, 123, "", "5", 9);
        for (qint32 p : {1, 2, 3, 4}) Retur(p, p, 1, 123, "", p, 20);
        apelant.Zi = Zi;
    }

    // Opens the window modally and runs pasi while it is open. The steps are queued first because
    // ArataModal returns only when the window is done; for the same reason the lambda may hold
    // pasi by reference. The cast is unchecked, so the next modal window has to be this one.
    // tipForm is 2 for the note and 3 for the form.
    void Deschide(quint8 tipForm, std::function<void(frmAvizeRetur &)> pasi)
    {
        dlg.ActiuniModale.push_back([&](QDialog &w) { pasi(static_cast<frmAvizeRetur &>(w)); });
        frmAvizeRetur w;
        w.f = &apelant;
        w.TipForm = tipForm;
        Dlg().ArataModal(w);
    }
    static QString Iesire() { return Fisiere::CitesteText(Cai::SubBD(QStringLiteral("acte/actretur.txt"))); }
    QStringList Coduri() const
    {
        QStringList l;
        // Finds whose document a job holds from the layout of the text: without the prefix, the
        // sixth line (index 5) has the point's short code in the two characters from position 8,
        // such as "P1". Latin-1 gives one character per byte, so the positions hold. A template
        // that moves this line changes what comes back here.
        for (const auto &j : imp.Lucrari) l << QString::fromLatin1(j.Octeti.mid(5)).section(QStringLiteral("\r\n"), 5, 5).mid(8, 2);
        return l;
    }

    ApelantZi apelant;
    TiparireInregistrata tip;
    ImprimantaTextInregistrata imp;
};

} // namespace

TEST_F(AvizeRetur, TheHiddenCommandsAreEnabledAndOpenTheWindowOnTodayInTheirForm)
{
    mdiZarn m;
    InregistreazaFerestrele();
    ASSERT_TRUE(RegistruFerestre::Exista(QStringLiteral("frmAvizeRetur")));
    struct {
        QAction *comanda;
        QString titlu;
    } cazuri[] = {{m.mnuFacturiRetur, QStringLiteral("Aviz de retur")}, {m.mnuFormRetur, QStringLiteral("Formular de retur")}};
    for (const auto &c : cazuri) {
        // Qt reports a hidden action as disabled: the registration's enabling shows
        // once the command is made visible.
        EXPECT_FALSE(c.comanda->isVisible());
        c.comanda->setVisible(true);
        EXPECT_TRUE(c.comanda->isEnabled());
        c.comanda->setVisible(false);
        QString titlu;
        QDate data;
        // Runs inside trigger(), while the window is open, and copies what it shows into the
        // locals, since the window cannot be asked once the command has returned.
        dlg.ActiuniModale.push_back([&](QDialog &w) {
            titlu = w.windowTitle();
            data = static_cast<frmAvizeRetur &>(w).datAviz->Data();
            EXPECT_TRUE(static_cast<frmAvizeRetur &>(w).txtAct->toPlainText().isEmpty());
        });
        // The main window holds Zi, yet the date box is expected on the current day: these two
        // commands do not open on DataDeTransmis.
        m.DataDeTransmis = Zi;
        c.comanda->trigger();
        EXPECT_EQ(titlu, c.titlu);
        EXPECT_EQ(data, QDate::currentDate());
        EXPECT_FALSE(c.comanda->isVisible());
    }
    EXPECT_EQ(dlg.FerestreModale, (QStringList{QStringLiteral("frmAvizeRetur"), QStringLiteral("frmAvizeRetur")}));
}

TEST_F(AvizeRetur, OkShowsThePointsNoteAndKeepsItInActRetur)
{
    Deschide(2, [&](frmAvizeRetur &w) {
        EXPECT_EQ(w.cboPuncte->count(), 5);   // the deleted point is left out
        EXPECT_EQ(w.cboPuncte->currentText(), QStringLiteral("P1:   Chiosc Unu"));
        EXPECT_TRUE(w.cboPrinters->currentText().isEmpty());
        w.cmdOK->click();
        EXPECT_FALSE(w.ActGol);
        EXPECT_EQ(w.Tiparire, 1);
        EXPECT_TRUE(w.txtAct->toPlainText().startsWith(QStringLiteral("Difuzare Presa SRL")));
        EXPECT_TRUE(w.txtAct->toPlainText().contains(QStringLiteral("AVIZ DE RETUR")));
        // Compared through TextAct() because a QPlainTextEdit gives its lines back with a bare \n,
        // while the file's text has \r\n.
        EXPECT_EQ(w.TextAct(), Iesire());
        // Saves a picture of the window only when ZARN_CAPTURI names a folder; otherwise the test
        // leaves no image behind.
        if (const QString capturi = qEnvironmentVariable("ZARN_CAPTURI"); !capturi.isEmpty()) {
            w.showNormal();
            w.resize(1366, 700);
            QDir().mkpath(capturi);
            w.grab().save(QDir(capturi).filePath(QStringLiteral("frmAvizeRetur_aviz.png")));
        }
        // A point without returns on the date empties the box and keeps the file.
        w.cboPuncte->setCurrentIndex(4);
        w.cmdOK->click();
        // Index 4 is O5. ActGol goes from false to true with the emptied box, while the file on
        // disk still holds P1's note from the first OK.
        EXPECT_TRUE(w.ActGol);
        EXPECT_TRUE(w.txtAct->toPlainText().isEmpty());
        EXPECT_TRUE(Iesire().contains(QRegularExpression(QStringLiteral("P1 +Chiosc Unu"))));
        // Another date: nothing for the first point either.
        w.cboPuncte->setCurrentIndex(0);
        w.datAviz->SetData(Zi.addDays(1));
        w.cmdOK->click();
        EXPECT_TRUE(w.txtAct->toPlainText().isEmpty());
    });
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'\n').toStdString();
    EXPECT_EQ(dlg.NivelClepsidra, 0);

    // The form reads the form-3 template.
    Deschide(3, [&](frmAvizeRetur &w) {
        w.cmdOK->click();
        EXPECT_TRUE(w.txtAct->toPlainText().contains(QStringLiteral("FORMULAR DE RETUR")));
    });
}

TEST_F(AvizeRetur, ShowAllJoinsTheDocumentsAndReportsAFailingPointAndGoesOn)
{
    // Without this row the lookup for V4 finds no record, which gives the one 3021 message
    // expected below.
    Executa("DELETE FROM TipActe WHERE TipMeniu = 2 AND TipPunctID = 4");   // V4's kind has no template row
    Deschide(2, [&](frmAvizeRetur &w) {
        w.cmdAfisTot->click();
        const QString tot = w.TextAct();
        // One footer for each document joined: P1, C2 and D3. V4 fails and O5 has no returns. D3
        // counts here although "Tipar Tot" passes over it.
        EXPECT_EQ(tot.count(SablonText::LinieSubsol), 3);
        // Each point's short code, then its name.
        const qsizetype p1 = tot.indexOf(QRegularExpression(QStringLiteral("P1 +Chiosc Unu"))),
                        c2 = tot.indexOf(QRegularExpression(QStringLiteral("C2 +Client Doi"))),
                        d3 = tot.indexOf(QRegularExpression(QStringLiteral("D3 +Depozit")));
        EXPECT_TRUE(p1 >= 0 && p1 < c2 && c2 < d3);
        EXPECT_TRUE(tot.contains(SablonText::LinieSubsol + QStringLiteral("\r\nDifuzare Presa SRL")));
    });
    EXPECT_EQ(dlg.TexteMesaje(), QStringList{QStringLiteral("3021 No current record. frmAvizeRetur")});
    // Showing all leaves the output file alone: no OK was pressed in this test, so it must not
    // exist.
    EXPECT_FALSE(Fisiere::Exista(Cai::SubBD(QStringLiteral("acte/actretur.txt"))));
}

TEST_F(AvizeRetur, AMissingTemplateIsNamedAndThePreviousDocumentStays)
{
    ASSERT_TRUE(QFile::remove(Cai::SubBD(QStringLiteral("/acte/retur_clienti.txt"))));
    Deschide(2, [&](frmAvizeRetur &w) {
        w.cmdOK->click();
        const QString inainte = w.txtAct->toPlainText();
        w.cboPuncte->setCurrentIndex(1);
        w.cmdOK->click();
        EXPECT_EQ(w.txtAct->toPlainText(), inainte);
        // The box still shows P1's note, but ActGol is true: after a failed OK the flag, not the
        // text in the box, tells that the chosen point has no document.
        EXPECT_TRUE(w.ActGol);
    });
    ASSERT_EQ(dlg.Mesaje.size(), 1u);
    EXPECT_EQ(dlg.Mesaje[0].Titlu, QStringLiteral("Facturare"));
    EXPECT_EQ(dlg.Mesaje[0].Text, QStringLiteral("Fisierul ") + Cai::SubBD(QStringLiteral("/acte/retur_clienti.txt")) +
                                      QStringLiteral(" nu a fost gasit. Aplicatia nu poate continua!"));
}

TEST_F(AvizeRetur, PrintingTheTextShownOnTheChosenQueue)
{
    Deschide(2, [&](frmAvizeRetur &w) {
        w.cmdOK->click();
        w.cmdPrint->click();                         // no printer chosen
        EXPECT_EQ(dlg.TexteMesaje(), QStringList{QStringLiteral("Selectati o imprimanta din lista!")});
        w.cboPrinters->setCurrentIndex(1);
        // With a printer chosen the print asks first. No must leave the recorder empty; the Yes
        // queued next sends exactly one job.
        dlg.RaspunsuriMsg.push_back(Mesaj::RaspunsNo);
        w.cmdPrint->click();
        EXPECT_TRUE(imp.Lucrari.empty());
        dlg.RaspunsuriMsg.push_back(Mesaj::RaspunsYes);
        w.cmdPrint->click();
        ASSERT_EQ(imp.Lucrari.size(), 1u);
        EXPECT_EQ(imp.Lucrari[0].NumeDocument, QStringLiteral("Name document"));
        EXPECT_EQ(imp.Lucrari[0].Coada, QStringLiteral("Matriciala"));
        // The job is the prefix followed by the output file's text as Latin-1, with nothing added
        // at the end.
        EXPECT_EQ(imp.Lucrari[0].Octeti, Prefix + Iesire().toLatin1());
    });
}

TEST_F(AvizeRetur, PrintAllStartsAtTheTypedPositionAndPrintsListablePointsWithADocument)
{
    struct Caz {
        QString raspuns;   // null: Cancel
        QStringList coduri;
    };
    // The typed position counts from 1 over the window's list of five, and the run goes from there
    // to its end. "3" starts at D3, which is passed over, so V4 is the first job. "2.5" must still
    // include C2, so it starts at 2; "3.5" gives V4 whether it is taken as 3 or 4. 9 and 0 lie
    // outside the list and, like text and Cancel, print nothing and show no message.
    const Caz cazuri[] = {
        {QStringLiteral("1"), {QStringLiteral("P1"), QStringLiteral("C2"), QStringLiteral("V4")}},
        {QStringLiteral("3"), {QStringLiteral("V4")}},      // D3 is not listable, O5 has no returns
        {QStringLiteral("2.5"), {QStringLiteral("C2"), QStringLiteral("V4")}},
        {QStringLiteral("3.5"), {QStringLiteral("V4")}},
        {QStringLiteral("9"), {}},
        {QStringLiteral("0"), {}},
        {QStringLiteral("abc"), {}},
        {QString(), {}},
    };
    for (const Caz &c : cazuri) {
        SCOPED_TRACE(c.raspuns.toStdString());
        // The recorder belongs to the fixture and gathers jobs over several windows, so it is
        // emptied before each case.
        imp.Lucrari.clear();
        dlg.RaspunsuriInput.push_back(c.raspuns);
        Deschide(2, [&](frmAvizeRetur &w) { w.cmdTiparAll->click(); });   // no printer chosen: the default queue
        EXPECT_EQ(Coduri(), c.coduri);
        for (const auto &j : imp.Lucrari) {
            EXPECT_TRUE(j.Octeti.startsWith(Prefix));
            EXPECT_TRUE(j.Coada.isEmpty());
        }
    }
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'\n').toStdString();

    // A refused job is reported and ends the run.
    imp.Refuz = QStringLiteral("coada oprita");
    dlg.RaspunsuriInput.push_back(QStringLiteral("1"));
    Deschide(2, [&](frmAvizeRetur &w) {
        w.cboPrinters->setCurrentIndex(0);
        w.cmdTiparAll->click();
        // P1's job is the one refused. The list still standing on P1 and the single message show
        // that the run did not go on to C2.
        EXPECT_EQ(w.cboPuncte->currentIndex(), 0);
    });
    ASSERT_EQ(dlg.Mesaje.size(), 1u);
    EXPECT_TRUE(dlg.Mesaje[0].Text.contains(QStringLiteral("coada oprita")));
}

TEST_F(AvizeRetur, APagePrinterTemplateShowsTheBlankPageAndPrintsNothing)
{
    Executa("UPDATE TipActe SET Tiparire = 2 WHERE TipMeniu = 2");
    Deschide(2, [&](frmAvizeRetur &w) {
        w.cmdOK->click();
        EXPECT_EQ(w.Tiparire, 2);
        EXPECT_FALSE(w.txtAct->isVisible());
        EXPECT_TRUE(w.Web->isVisible());
        w.cboPrinters->setCurrentIndex(0);
        w.cmdPrint->click();
        // Two print buttons pressed, yet one question is expected in total and no raw job, even
        // though a printer is chosen.
        w.cmdPrintPag->click();
        dlg.FisiereDeschise.push_back(Cai::SubBD(QStringLiteral("acte/actretur.txt")));
        const QString inainte = w.txtAct->toPlainText();
        // A file is ready for the open dialog, but in this mode opening it must leave the hidden
        // text box unchanged.
        w.mnuOpen->trigger();
        EXPECT_EQ(w.txtAct->toPlainText(), inainte);
    });
    EXPECT_TRUE(imp.Lucrari.empty());
    EXPECT_EQ(dlg.TexteMesaje(), QStringList{QStringLiteral("Sigur vreti sa tipariti?")});
}

TEST_F(AvizeRetur, TabFollowsTheScreenAndEnterPressesOK)
{
    Deschide(2, [&](frmAvizeRetur &w) {
        const QStringList ecran = OrdinePeEcran(&w);
        const QStringList sir = Intre(ecran, QStringLiteral("datAviz"), QStringLiteral("cmdClose"));
        EXPECT_EQ(sir, (QStringList{QStringLiteral("datAviz"), QStringLiteral("cboPuncte"), QStringLiteral("cmdOK"),
                                    QStringLiteral("cmdAfisTot"), QStringLiteral("cboPrinters"), QStringLiteral("cmdPrint"),
                                    QStringLiteral("cmdTiparAll"), QStringLiteral("cmdPrintPag"), QStringLiteral("cmdClose")}));
        // Starting on cboPuncte, the second of the nine names, 9 - 2 = 7 presses of Tab reach the
        // seven that follow, from cmdOK to cmdClose.
        EXPECT_EQ(DrumCuTasta(&w, w.cboPuncte, int(sir.size()) - 2, Qt::Key_Tab), sir.mid(2));
        // Enter presses "&OK", the default button, from the date and the lists; the focus stays.
        int apasari = 0;
        QObject::connect(w.cmdOK, &QPushButton::clicked, &w, [&apasari] { ++apasari; });
        for (QWidget *c : std::initializer_list<QWidget *>{w.datAviz, w.cboPuncte, w.cboPrinters}) {
            SCOPED_TRACE(c->objectName().toStdString());
            // Counted from the value before the key, so each of the three boxes has to press OK
            // exactly once.
            const int inainte = apasari;
            EXPECT_EQ(DrumCuTasta(&w, c, 1, Qt::Key_Return), QStringList{c->objectName()});
            EXPECT_EQ(apasari, inainte + 1);
        }
    });
}
