/*
 * Drives the listing window frmActe from template to paper: an XML template and the opener's
 * recordset become text, which the user may edit, refresh, save or print. Most tests go through
 * MediuActe, which holds a test database, scripted dialogs, a recording printer and the opener.
 * Answers and actions are queued first, because Deschide returns only after the window has been
 * shown and its actions have run. What the window did is then read from the recorded messages,
 * print jobs and files.
 */
#include "foundation/frmActe.h"

#include "foundation/BazaDate.h"
#include "foundation/Fisiere.h"
#include "foundation/SablonListare.h"
#include "platform/ImprimantaText.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// Literals are read as UTF-8, so a letter beyond ASCII is written as its UTF-8 bytes in escapes.
QString LfrmActe(const char *s) { return QString::fromUtf8(s); }

// The worked listing: two rows per page, a running sum and a footer formula.
const char *const SablonExemplu =
    "<LISTA>"
    "<SELECTS><S>Implicit</S></SELECTS>"
    "<PROPRIETATI><NRRANDPERPAG>2</NRRANDPERPAG><NRRANDINTERPAG>1</NRRANDINTERPAG></PROPRIETATI>"
    "<FUNCTII><F>SUM(2)</F></FUNCTII>"
    "<HEAD><R><E><TEXT>LISTA</TEXT><LENTEXT>6</LENTEXT></E></R></HEAD>"
    "<BODY><R><E><REC>1</REC><CAMP>Denumire</CAMP><LENCAMP>6</LENCAMP></E>"
    "<E><POZITIE>1</POZITIE><CAMP>Sold</CAMP><LENCAMP>4</LENCAMP><ALIGN>2</ALIGN></E></R></BODY>"
    "<FOOT><R><E><TEXT>TOTAL</TEXT><LENTEXT>6</LENTEXT><ALIGN>2</ALIGN><FUNCTIA>1</FUNCTIA></E>"
    "<E><POZITIE>1</POZITIE><ALIGN>2</ALIGN><FORMULA>F1]*V2;</FORMULA></E></R></FOOT>"
    "</LISTA>";

// What SablonExemplu gives for the three rows of MediuActe. A name is cut or padded to 6, then
// come one space and the amount, right-aligned on 4: Beta SRL Bucuresti becomes "Beta S". The sum
// runs on across pages: 10 + 5 = 15 on the first, and still 15 on the second, where Gama's amount
// is Null and prints as blanks. The formula doubles it to 30. A blank line follows each page.
const char *const TextExemplu =
    "LISTA \r\nAlfa     10\r\nBeta S    5\r\n TOTAL   15       30\r\n\r\n"
    "LISTA \r\nGama       \r\n TOTAL   15       30\r\n\r\n";

// A window that opens the listing, as the suppliers list does.
struct Deschizator : ApelantActe {
    // The window gets a pointer to this very recordset, so reading the listing moves its position
    // here, and the opener must outlive the window.
    Recordset Rec;
    Recordset *RecActe() override { return &Rec; }
};

// A database with the example's rows, a template folder under it and an opener.
struct MediuActe {
    // Declared first, so destroyed last: the recordset in deschizator comes from this database and
    // goes before it.
    BazaTest t;
    DialoguriScriptate d;
    ImprimantaTextInregistrata imp;
    Deschizator deschizator;

    MediuActe()
    {
        t.bd().Execute(LfrmActe("CREATE TABLE Exemplu (Denumire TEXT, Sold REAL)"));
        t.bd().Execute(LfrmActe("INSERT INTO Exemplu VALUES ('Alfa', 10), ('Beta SRL Bucuresti', 5), ('Gama', NULL)"));
        // Ordered by rowid because TextExemplu depends on the order in which the rows were
        // inserted.
        deschizator.Rec = t.bd().OpenRecordset(LfrmActe("SELECT * FROM Exemplu ORDER BY rowid"));
        // The folder must exist before ScrieSablon runs, since opening a file for writing does not
        // create it.
        QDir(t.Dosar()).mkpath(LfrmActe("Acte"));
        ScrieSablon(SablonExemplu);
    }
    // Replaces the template on disk, also while a window is open. The file is closed when f goes
    // out of scope, so the whole text is there on return.
    void ScrieSablon(const QByteArray &xml)
    {
        // Written with forward slashes, while NumeFisier hands the window backslashes; the tests
        // rely on both reaching the same file.
        QFile f(t.Dosar() + LfrmActe("/Acte/lista.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
    }
    // The path as openers build it: the database folder, then "\Acte\" and the name.
    QString NumeFisier() const { return t.Dosar() + LfrmActe("\\Acte\\lista.xml"); }

    // Opens the window modally and runs `actiuni` on it while it is open.
    void Deschide(std::vector<std::function<void(frmActe &)>> actiuni, const QString &numeFisier = {})
    {
        // The window lives only for this call, so the actions have to check it or copy out what a
        // test needs later.
        frmActe w;
        // The opener and the path are set before showing, because the listing is built as the
        // window opens.
        w.f = &deschizator;
        w.NumeFisier = numeFisier.isEmpty() ? NumeFisier() : numeFisier;
        // The cast relies on the modal dialog being the frmActe created above; an action run on
        // another dialog would break it.
        for (auto &a : actiuni) d.ActiuniModale.push_back([a](QDialog &dlg) { a(static_cast<frmActe &>(dlg)); });
        Dlg().ArataModal(w);
    }
};

} // namespace

TEST(frmActe, ControlsAndCaptions)
{
    // Shown to nobody and given neither opener nor template: the controls and captions have to be
    // there from construction.
    frmActe w;
    EXPECT_EQ(w.objectName(), LfrmActe("frmActe"));
    EXPECT_EQ(w.windowTitle(), LfrmActe("LISTARE"));
    EXPECT_EQ(w.cmdRefresh->text(), LfrmActe("Refresh"));
    EXPECT_EQ(w.cmdPrint->text(), LfrmActe("Tiparire"));
    EXPECT_EQ(w.cmdSave->text(), LfrmActe("Salvare"));
    EXPECT_EQ(w.cmdClose->text(), LfrmActe("Inchidere"));
    EXPECT_EQ(w.mnuFile->title(), LfrmActe("&File"));
    QStringList meniu;
    // A separator has no caption, so it is written as a dash to keep its place in the compared
    // order.
    for (QAction *a : w.mnuFile->actions()) meniu << (a->isSeparator() ? LfrmActe("-") : a->text());
    EXPECT_EQ(meniu, (QStringList{LfrmActe("Open"), LfrmActe("Save"), LfrmActe("Setare imprimanta..."), LfrmActe("Setare fonturi..."), LfrmActe("-"), LfrmActe("Exit")}));
    for (const char *n : {"picSus", "cmdRefresh", "cmdPrint", "cmdSave", "cmdClose", "txtAct", "picJos"})
        EXPECT_NE(w.findChild<QWidget *>(LfrmActe(n)), nullptr) << n;
    EXPECT_EQ(w.txtAct->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(w.txtAct->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(w.txtAct->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(frmActe, OpeningRendersTheTemplateInAFixedPitchFont)
{
    MediuActe m;
    m.Deschide({[&](frmActe &w) {
        // TextAct ends its lines with CR LF, whereas toPlainText on the control gives a bare line
        // feed.
        EXPECT_EQ(w.TextAct().toStdString(), TextExemplu);
        EXPECT_EQ(w.txtAct->font().family(), LfrmActe("Arial Monospaced"));
        EXPECT_TRUE(w.txtAct->font().families().contains(LfrmActe("monospace")));
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        // The text sits between the two strips.
        EXPECT_GE(w.txtAct->geometry().top(), w.picSus->geometry().bottom());
        EXPECT_LE(w.txtAct->geometry().bottom(), w.picJos->geometry().top());
        w.cmdClose->click();
    }});
    EXPECT_TRUE(m.d.Mesaje.empty());
    EXPECT_EQ(m.d.FerestreModale, QStringList{LfrmActe("frmActe")});
    // The opener's recordset was walked to its end.
    EXPECT_TRUE(m.deschizator.Rec.Eof());
}

TEST(frmActe, RefreshReplacesTheUsersEdits)
{
    MediuActe m;
    m.Deschide({[&](frmActe &w) {
        w.txtAct->setPlainText(LfrmActe("editat"));
        // Opening left the recordset at its end, so getting the full listing again shows that a
        // refresh reads the rows anew from the first.
        w.cmdRefresh->click();
        EXPECT_EQ(w.TextAct().toStdString(), TextExemplu);
        w.mnuExit->trigger();
        EXPECT_FALSE(w.isVisible());
    }});
}

TEST(frmActe, PrintingSendsTheTextAsShownAsOneRawJob)
{
    MediuActe m;
    m.Deschide({[&](frmActe &w) {
        // The cursor is moved first so that the addition lands after the listing, where the
        // expected bytes have it.
        w.txtAct->moveCursor(QTextCursor::End);
        w.txtAct->insertPlainText(LfrmActe("Semnatura: ______"));
        w.cmdPrint->click();
    }});
    ASSERT_EQ(m.imp.Lucrari.size(), 1u);
    EXPECT_EQ(m.imp.Lucrari[0].NumeDocument, LfrmActe("Name document"));
    EXPECT_EQ(m.imp.Lucrari[0].Octeti.toStdString(), std::string(TextExemplu) + "Semnatura: ______");
    EXPECT_TRUE(m.d.Mesaje.empty());
}

TEST(frmActe, APrinterThatRefusesTheJobIsReported)
{
    MediuActe m;
    // Set before opening; the print then fails with this reason, the job is not recorded, and the
    // message must carry the reason to the user.
    m.imp.Refuz = LfrmActe("Imprimanta este oprita");
    m.Deschide({[&](frmActe &w) { w.cmdPrint->click(); }});
    EXPECT_TRUE(m.imp.Lucrari.empty());
    ASSERT_EQ(m.d.Mesaje.size(), 1u);
    EXPECT_TRUE(m.d.Mesaje[0].Text.startsWith(LfrmActe("Listarea nu a fost tiparita.")));
    EXPECT_TRUE(m.d.Mesaje[0].Text.contains(LfrmActe("Imprimanta este oprita")));
}

TEST(frmActe, SavingWritesExactlyTheTextWithCrLf)
{
    MediuActe m;
    const QString cale = m.t.Dosar() + LfrmActe("/listare");   // no extension typed: none added
    // The answer to the save dialog, queued before the click that asks for it.
    m.d.FisiereSalvate.push_back(cale);
    m.Deschide({[&](frmActe &w) {
        w.txtAct->moveCursor(QTextCursor::End);
        w.txtAct->insertPlainText(LfrmActe("nota"));
        w.cmdSave->click();
    }});
    ASSERT_EQ(m.d.CereriSalvare.size(), 1u);
    EXPECT_EQ(m.d.CereriSalvare[0].Titlu, LfrmActe("Salvare fisier"));
    EXPECT_EQ(m.d.CereriSalvare[0].Filtru, LfrmActe("Fisiere text (*.txt)"));
    EXPECT_TRUE(m.d.CereriSalvare[0].NumeFisier.isEmpty());
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so the CR LF pairs are compared as they are on
    // disk.
    EXPECT_EQ(f.readAll().toStdString(), std::string(TextExemplu) + "nota");
    EXPECT_FALSE(QFile::exists(cale + LfrmActe(".txt")));
    EXPECT_TRUE(m.d.Mesaje.empty());
}

TEST(frmActe, SavingCancelledOrFailed)
{
    MediuActe m;
    // Answers are used in the order queued, one for each click below; an empty path means that the
    // user gave up.
    m.d.FisiereSalvate.push_back(QString());                               // cancelled
    m.d.FisiereSalvate.push_back(m.t.Dosar() + LfrmActe("/nu/exista/dosarul.txt"));// cannot be written
    m.Deschide({[&](frmActe &w) {
        w.cmdSave->click();
        w.cmdSave->click();
    }});
    ASSERT_EQ(m.d.Mesaje.size(), 2u);
    EXPECT_EQ(m.d.Mesaje[0].Text, LfrmActe("S-a renuntat la salvare"));
    // The failure message opens with a number and closes with the window's name, with the file
    // that could not be written between them.
    EXPECT_TRUE(m.d.Mesaje[1].Text.startsWith(LfrmActe("75 ")));
    EXPECT_TRUE(m.d.Mesaje[1].Text.endsWith(LfrmActe(" frmActe")));
    EXPECT_TRUE(m.d.Mesaje[1].Text.contains(LfrmActe("dosarul.txt")));
}

TEST(frmActe, ATemplateThatCannotBeLoaded)
{
    MediuActe m;
    // On opening: the message, and the window stays open with an empty text.
    m.ScrieSablon("<LISTA><SELECTS>");
    m.Deschide({[&](frmActe &w) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.txtAct->toPlainText().isEmpty());
    }});
    ASSERT_EQ(m.d.Mesaje.size(), 1u);
    EXPECT_TRUE(m.d.Mesaje[0].Text.startsWith(SablonListare::MesajIncorect + u'\n')) << m.d.Mesaje[0].Text.toStdString();
    EXPECT_TRUE(m.d.Mesaje[0].Text.contains(m.NumeFisier()));

    // On refresh: the previous text stays.
    m.d.Mesaje.clear();
    m.ScrieSablon(SablonExemplu);
    // Puts the shared recordset back on its first row, so that the second opening starts from a
    // known place and gives the whole listing.
    m.deschizator.Rec.MoveFirst();
    m.Deschide({[&](frmActe &w) {
        // Swapped while the window is open: this template is well-formed but lacks sections, so it
        // is refused for another reason than the truncated one above.
        m.ScrieSablon("<LISTA><SELECTS/></LISTA>");
        w.cmdRefresh->click();
        EXPECT_EQ(w.TextAct().toStdString(), TextExemplu);
    }});
    ASSERT_EQ(m.d.Mesaje.size(), 1u);
    EXPECT_TRUE(m.d.Mesaje[0].Text.startsWith(SablonListare::MesajIncorect));
    EXPECT_TRUE(m.d.Mesaje[0].Text.contains(LfrmActe("Lipsesc sectiunile PROPRIETATI")));

    // A template file that does not exist.
    m.d.Mesaje.clear();
    // No action is queued; the failed load alone has to give the message.
    m.Deschide({}, m.t.Dosar() + LfrmActe("\\Acte\\lipsa.xml"));
    ASSERT_EQ(m.d.Mesaje.size(), 1u);
    EXPECT_TRUE(m.d.Mesaje[0].Text.startsWith(SablonListare::MesajIncorect));
}

TEST(frmActe, TheTemplatesProblemsAreNamedAfterTheListingIsShown)
{
    MediuActe m;
    QByteArray xml(SablonExemplu);
    // The replaced texts must match SablonExemplu to the letter, as replace changes nothing when
    // it finds no match. The new formula divides the sum by zero, and its field shows *ERR-DIV
    // instead of 30.
    xml.replace("F1]*V2;", "F1]/V0;");
    // An added element that leaves the layout alone: Alfa's row prints as before, and LATIME is
    // merely named in the message.
    xml.replace("<LENCAMP>4</LENCAMP>", "<LENCAMP>4</LENCAMP><LATIME>9</LATIME>");
    m.ScrieSablon(xml);
    m.Deschide({[&](frmActe &w) {
        EXPECT_TRUE(w.TextAct().startsWith(LfrmActe("LISTA \r\nAlfa     10\r\n")));
        EXPECT_TRUE(w.TextAct().contains(LfrmActe(" TOTAL   15 *ERR-DIV\r\n")));
    }});
    // Both problems share one message, rather than one for each.
    ASSERT_EQ(m.d.Mesaje.size(), 1u);
    const QString t = m.d.Mesaje[0].Text;
    EXPECT_TRUE(t.contains(m.NumeFisier()));
    EXPECT_TRUE(t.contains(LfrmActe("LATIME")));
    EXPECT_TRUE(t.contains(LfrmActe("*ERR-DIV")));
}

TEST(frmActe, TheShippedTemplatesOpenFromTheDataFolder)
{
    // The listing of an empty suppliers list: no pages, no message.
    BazaTest t;
    DialoguriScriptate d;
    Deschizator furnizori;
    // Furnizori is already part of the test database, and the listing coming out empty depends on
    // this query finding no rows in it.
    furnizori.Rec = t.bd().OpenRecordset(LfrmActe("SELECT * FROM Furnizori WHERE Sters = False AND FurnizorID <> 0 ORDER BY Denumire "));
    frmActe w;
    w.f = &furnizori;
    // The template is read from the source tree, so editing furnizor.xml can change the outcome of
    // this test.
    w.NumeFisier = QStringLiteral(ZARN_SOURCE_DIR) + LfrmActe("/sabloane/date\\Acte\\furnizor.xml");
    d.ActiuniModale.push_back([](QDialog &dlg) { EXPECT_TRUE(static_cast<frmActe &>(dlg).txtAct->toPlainText().isEmpty()); });
    Dlg().ArataModal(w);
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'\n').toStdString();
}

TEST(frmActe, RomanianLettersAreSavedInUtf8AndPrintedInTheCodePage)
{
    // A template written in Windows-1250, a name stored with the comma-below s:
    // the window shows both letters; the saved file is UTF-8; the printed job
    // is Windows-1250, with the comma-below s as its cedilla form.
    MediuActe m;
    m.t.bd().Execute(LfrmActe("UPDATE Exemplu SET Denumire = ? WHERE Denumire = 'Alfa'"), {LfrmActe("Bra\xc8\x99ov")});
    // Opened again after the update, so that the listing reads the changed name.
    m.deschizator.Rec = m.t.bd().OpenRecordset(LfrmActe("SELECT * FROM Exemplu ORDER BY rowid"));
    // The E3 byte is one letter in Windows-1250 and would not be valid UTF-8 here. With no
    // rows-per-page value the three rows stay under one heading, and the empty FOOT adds no line.
    m.ScrieSablon("<LISTA><SELECTS><S>Implicit</S></SELECTS><PROPRIETATI><NRRANDINTERPAG>0</NRRANDINTERPAG></PROPRIETATI>"
                  "<FUNCTII/><HEAD><R><E><TEXT>List\xe3</TEXT><LENTEXT>6</LENTEXT></E></R></HEAD>"
                  "<BODY><R><E><REC>1</REC><CAMP>Denumire</CAMP><LENCAMP>6</LENCAMP></E></R></BODY><FOOT/></LISTA>");
    const QString cale = m.t.Dosar() + LfrmActe("/listare.txt");
    m.d.FisiereSalvate.push_back(cale);
    QString aratat;
    m.Deschide({[&](frmActe &w) {
        // Copied out because the window is gone once Deschide returns.
        aratat = w.txtAct->toPlainText();
        w.cmdSave->click();
        w.cmdPrint->click();
    }});
    // Widths count characters, not bytes: the changed name has 6 characters in 7 bytes and fills
    // its field exactly, while the heading has 5 and gets one space.
    EXPECT_EQ(aratat.toStdString(), "List\xc4\x83 \nBra\xc8\x99ov\nBeta S\nGama  \n");
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), "List\xc4\x83 \r\nBra\xc8\x99ov\r\nBeta S\r\nGama  \r\n");
    ASSERT_EQ(m.imp.Lucrari.size(), 1u);
    EXPECT_EQ(m.imp.Lucrari[0].Octeti.toStdString(), "List\xe3 \r\nBra\xbaov\r\nBeta S\r\nGama  \r\n");
    EXPECT_TRUE(m.d.Mesaje.empty());
}
