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

QString L(const char *s) { return QString::fromUtf8(s); }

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

const char *const TextExemplu =
    "LISTA \r\nAlfa     10\r\nBeta S    5\r\n TOTAL   15       30\r\n\r\n"
    "LISTA \r\nGama       \r\n TOTAL   15       30\r\n\r\n";

// A window that opens the listing, as the suppliers list does.
struct Deschizator : ApelantActe {
    Recordset Rec;
    Recordset *RecActe() override { return &Rec; }
};

// A database with the example's rows, a template folder under it and an opener.
struct Mediu {
    BazaTest t;
    DialoguriScriptate d;
    ImprimantaTextInregistrata imp;
    Deschizator deschizator;

    Mediu()
    {
        t.bd().Execute(L("CREATE TABLE Exemplu (Denumire TEXT, Sold REAL)"));
        t.bd().Execute(L("INSERT INTO Exemplu VALUES ('Alfa', 10), ('Beta SRL Bucuresti', 5), ('Gama', NULL)"));
        deschizator.Rec = t.bd().OpenRecordset(L("SELECT * FROM Exemplu ORDER BY rowid"));
        QDir(t.Dosar()).mkpath(L("Acte"));
        ScrieSablon(SablonExemplu);
    }
    void ScrieSablon(const QByteArray &xml)
    {
        QFile f(t.Dosar() + L("/Acte/lista.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
    }
    // The path as openers build it: the database folder, then "\Acte\" and the name.
    QString NumeFisier() const { return t.Dosar() + L("\\Acte\\lista.xml"); }

    // Opens the window modally and runs `actiuni` on it while it is open.
    void Deschide(std::vector<std::function<void(frmActe &)>> actiuni, const QString &numeFisier = {})
    {
        frmActe w;
        w.f = &deschizator;
        w.NumeFisier = numeFisier.isEmpty() ? NumeFisier() : numeFisier;
        for (auto &a : actiuni) d.ActiuniModale.push_back([a](QDialog &dlg) { a(static_cast<frmActe &>(dlg)); });
        Dlg().ArataModal(w);
    }
};

} // namespace

TEST(frmActe, ControlsAndCaptions)
{
    frmActe w;
    EXPECT_EQ(w.objectName(), L("frmActe"));
    EXPECT_EQ(w.windowTitle(), L("LISTARE"));
    EXPECT_EQ(w.cmdRefresh->text(), L("Refresh"));
    EXPECT_EQ(w.cmdPrint->text(), L("Tiparire"));
    EXPECT_EQ(w.cmdSave->text(), L("Salvare"));
    EXPECT_EQ(w.cmdClose->text(), L("Inchidere"));
    EXPECT_EQ(w.mnuFile->title(), L("&File"));
    QStringList meniu;
    for (QAction *a : w.mnuFile->actions()) meniu << (a->isSeparator() ? L("-") : a->text());
    EXPECT_EQ(meniu, (QStringList{L("Open"), L("Save"), L("Setare imprimanta..."), L("Setare fonturi..."), L("-"), L("Exit")}));
    for (const char *n : {"picSus", "cmdRefresh", "cmdPrint", "cmdSave", "cmdClose", "txtAct", "picJos"})
        EXPECT_NE(w.findChild<QWidget *>(L(n)), nullptr) << n;
    EXPECT_EQ(w.txtAct->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(w.txtAct->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(w.txtAct->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(frmActe, OpeningRendersTheTemplateInAFixedPitchFont)
{
    Mediu m;
    m.Deschide({[&](frmActe &w) {
        EXPECT_EQ(w.TextAct().toStdString(), TextExemplu);
        EXPECT_EQ(w.txtAct->font().family(), L("Arial Monospaced"));
        EXPECT_TRUE(w.txtAct->font().families().contains(L("monospace")));
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        // The text sits between the two strips.
        EXPECT_GE(w.txtAct->geometry().top(), w.picSus->geometry().bottom());
        EXPECT_LE(w.txtAct->geometry().bottom(), w.picJos->geometry().top());
        w.cmdClose->click();
    }});
    EXPECT_TRUE(m.d.Mesaje.empty());
    EXPECT_EQ(m.d.FerestreModale, QStringList{L("frmActe")});
    // The opener's recordset was walked to its end.
    EXPECT_TRUE(m.deschizator.Rec.Eof());
}

TEST(frmActe, RefreshReplacesTheUsersEdits)
{
    Mediu m;
    m.Deschide({[&](frmActe &w) {
        w.txtAct->setPlainText(L("editat"));
        w.cmdRefresh->click();
        EXPECT_EQ(w.TextAct().toStdString(), TextExemplu);
        w.mnuExit->trigger();
        EXPECT_FALSE(w.isVisible());
    }});
}

TEST(frmActe, PrintingSendsTheTextAsShownAsOneRawJob)
{
    Mediu m;
    m.Deschide({[&](frmActe &w) {
        w.txtAct->moveCursor(QTextCursor::End);
        w.txtAct->insertPlainText(L("Semnatura: ______"));
        w.cmdPrint->click();
    }});
    ASSERT_EQ(m.imp.Lucrari.size(), 1u);
    EXPECT_EQ(m.imp.Lucrari[0].NumeDocument, L("Name document"));
    EXPECT_EQ(m.imp.Lucrari[0].Octeti.toStdString(), std::string(TextExemplu) + "Semnatura: ______");
    EXPECT_TRUE(m.d.Mesaje.empty());
}

TEST(frmActe, APrinterThatRefusesTheJobIsReported)
{
    Mediu m;
    m.imp.Refuz = L("Imprimanta este oprita");
    m.Deschide({[&](frmActe &w) { w.cmdPrint->click(); }});
    EXPECT_TRUE(m.imp.Lucrari.empty());
    ASSERT_EQ(m.d.Mesaje.size(), 1u);
    EXPECT_TRUE(m.d.Mesaje[0].Text.startsWith(L("Listarea nu a fost tiparita.")));
    EXPECT_TRUE(m.d.Mesaje[0].Text.contains(L("Imprimanta este oprita")));
}

TEST(frmActe, SavingWritesExactlyTheTextWithCrLf)
{
    Mediu m;
    const QString cale = m.t.Dosar() + L("/listare");   // no extension typed: none added
    m.d.FisiereSalvate.push_back(cale);
    m.Deschide({[&](frmActe &w) {
        w.txtAct->moveCursor(QTextCursor::End);
        w.txtAct->insertPlainText(L("nota"));
        w.cmdSave->click();
    }});
    ASSERT_EQ(m.d.CereriSalvare.size(), 1u);
    EXPECT_EQ(m.d.CereriSalvare[0].Titlu, L("Salvare fisier"));
    EXPECT_EQ(m.d.CereriSalvare[0].Filtru, L("Fisiere text (*.txt)"));
    EXPECT_TRUE(m.d.CereriSalvare[0].NumeFisier.isEmpty());
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), std::string(TextExemplu) + "nota");
    EXPECT_FALSE(QFile::exists(cale + L(".txt")));
    EXPECT_TRUE(m.d.Mesaje.empty());
}

TEST(frmActe, SavingCancelledOrFailed)
{
    Mediu m;
    m.d.FisiereSalvate.push_back(QString());                               // cancelled
    m.d.FisiereSalvate.push_back(m.t.Dosar() + L("/nu/exista/dosarul.txt"));// cannot be written
    m.Deschide({[&](frmActe &w) {
        w.cmdSave->click();
        w.cmdSave->click();
    }});
    ASSERT_EQ(m.d.Mesaje.size(), 2u);
    EXPECT_EQ(m.d.Mesaje[0].Text, L("S-a renuntat la salvare"));
    EXPECT_TRUE(m.d.Mesaje[1].Text.startsWith(L("75 ")));
    EXPECT_TRUE(m.d.Mesaje[1].Text.endsWith(L(" frmActe")));
    EXPECT_TRUE(m.d.Mesaje[1].Text.contains(L("dosarul.txt")));
}

TEST(frmActe, ATemplateThatCannotBeLoaded)
{
    Mediu m;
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
    m.deschizator.Rec.MoveFirst();
    m.Deschide({[&](frmActe &w) {
        m.ScrieSablon("<LISTA><SELECTS/></LISTA>");
        w.cmdRefresh->click();
        EXPECT_EQ(w.TextAct().toStdString(), TextExemplu);
    }});
    ASSERT_EQ(m.d.Mesaje.size(), 1u);
    EXPECT_TRUE(m.d.Mesaje[0].Text.startsWith(SablonListare::MesajIncorect));
    EXPECT_TRUE(m.d.Mesaje[0].Text.contains(L("Lipsesc sectiunile PROPRIETATI")));

    // A template file that does not exist.
    m.d.Mesaje.clear();
    m.Deschide({}, m.t.Dosar() + L("\\Acte\\lipsa.xml"));
    ASSERT_EQ(m.d.Mesaje.size(), 1u);
    EXPECT_TRUE(m.d.Mesaje[0].Text.startsWith(SablonListare::MesajIncorect));
}

TEST(frmActe, TheTemplatesProblemsAreNamedAfterTheListingIsShown)
{
    Mediu m;
    QByteArray xml(SablonExemplu);
    xml.replace("F1]*V2;", "F1]/V0;");
    xml.replace("<LENCAMP>4</LENCAMP>", "<LENCAMP>4</LENCAMP><LATIME>9</LATIME>");
    m.ScrieSablon(xml);
    m.Deschide({[&](frmActe &w) {
        EXPECT_TRUE(w.TextAct().startsWith(L("LISTA \r\nAlfa     10\r\n")));
        EXPECT_TRUE(w.TextAct().contains(L(" TOTAL   15 *ERR-DIV\r\n")));
    }});
    ASSERT_EQ(m.d.Mesaje.size(), 1u);
    const QString t = m.d.Mesaje[0].Text;
    EXPECT_TRUE(t.contains(m.NumeFisier()));
    EXPECT_TRUE(t.contains(L("LATIME")));
    EXPECT_TRUE(t.contains(L("*ERR-DIV")));
}

TEST(frmActe, TheShippedTemplatesOpenFromTheDataFolder)
{
    // The listing of an empty suppliers list: no pages, no message.
    BazaTest t;
    DialoguriScriptate d;
    Deschizator furnizori;
    furnizori.Rec = t.bd().OpenRecordset(L("SELECT * FROM Furnizori WHERE Sters = False AND FurnizorID <> 0 ORDER BY Denumire "));
    frmActe w;
    w.f = &furnizori;
    w.NumeFisier = QStringLiteral(ZARN_SOURCE_DIR) + L("/sabloane/date\\Acte\\furnizor.xml");
    d.ActiuniModale.push_back([](QDialog &dlg) { EXPECT_TRUE(static_cast<frmActe &>(dlg).txtAct->toPlainText().isEmpty()); });
    Dlg().ArataModal(w);
    EXPECT_TRUE(d.Mesaje.empty()) << d.TexteMesaje().join(u'\n').toStdString();
}

TEST(frmActe, RomanianLettersAreSavedInUtf8AndPrintedInTheCodePage)
{
    // A template written in Windows-1250, a name stored with the comma-below s:
    // the window shows both letters; the saved file is UTF-8; the printed job
    // is Windows-1250, with the comma-below s as its cedilla form.
    Mediu m;
    m.t.bd().Execute(L("UPDATE Exemplu SET Denumire = ? WHERE Denumire = 'Alfa'"), {L("Bra\xc8\x99ov")});
    m.deschizator.Rec = m.t.bd().OpenRecordset(L("SELECT * FROM Exemplu ORDER BY rowid"));
    m.ScrieSablon("<LISTA><SELECTS><S>Implicit</S></SELECTS><PROPRIETATI><NRRANDINTERPAG>0</NRRANDINTERPAG></PROPRIETATI>"
                  "<FUNCTII/><HEAD><R><E><TEXT>List\xe3</TEXT><LENTEXT>6</LENTEXT></E></R></HEAD>"
                  "<BODY><R><E><REC>1</REC><CAMP>Denumire</CAMP><LENCAMP>6</LENCAMP></E></R></BODY><FOOT/></LISTA>");
    const QString cale = m.t.Dosar() + L("/listare.txt");
    m.d.FisiereSalvate.push_back(cale);
    QString aratat;
    m.Deschide({[&](frmActe &w) {
        aratat = w.txtAct->toPlainText();
        w.cmdSave->click();
        w.cmdPrint->click();
    }});
    EXPECT_EQ(aratat.toStdString(), "List\xc4\x83 \nBra\xc8\x99ov\nBeta S\nGama  \n");
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), "List\xc4\x83 \r\nBra\xc8\x99ov\r\nBeta S\r\nGama  \r\n");
    ASSERT_EQ(m.imp.Lucrari.size(), 1u);
    EXPECT_EQ(m.imp.Lucrari[0].Octeti.toStdString(), "List\xe3 \r\nBra\xbaov\r\nBeta S\r\nGama  \r\n");
    EXPECT_TRUE(m.d.Mesaje.empty());
}
