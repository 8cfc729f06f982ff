/*
 * Runs the program's start-up, PornireProgram, against real temporary folders and checks what it
 * shows, writes and leaves open. A Mediu gives a test a program folder, a data folder with a fresh
 * database and scripted dialogs; the test writes settings or alters the database, calls Porneste,
 * then looks at the recorded messages, the current connection and the bytes on disk. The current
 * connection, the program folder and Globale are shared by the whole process, so Mediu sets them
 * up and closes the database at its end. A test that starts again after a successful start calls
 * InchideBazaDate first. Some tests skip the start-up and check the toolkit translation, the path
 * helper or the password hash directly.
 */
#include "returns/CopiiRetur.h"
#include "foundation/ActualizareBD.h"
#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Parola.h"
#include "foundation/Pornire.h"
#include "foundation/StocPublicatii.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"
#include "support/StocVerificat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder (for setari.ini) and a data folder with a database made from the schema.
struct Mediu {
    // Members are destroyed after the destructor's body and in reverse order, so the folders are
    // removed only when the database has been closed and the scripted dialogs are gone.
    QTemporaryDir program, date;
    DialoguriScriptate dlg;
    // Set by the callback that stands for showing the main window, so it tells whether the start
    // got that far.
    bool aratata = false;
    Mediu()
    {
        // Tests change Globale and the destructor does not put it back, so the reset has to happen
        // here. A test that wants its own sizes must set them after building its Mediu.
        Globale::Reseteaza();
        Cai::SetDosarProgram(program.path());
        // Only the database is made; setari.ini is not written, so a test that adds no setting
        // sees a first run.
        auto bd = BazaDate::CreeazaDinScript(date.filePath(QStringLiteral("Zarn2000.db")), SchemaLivrata());
    }
    ~Mediu()
    {
        // Runs after refused starts and after tests that already closed the database, so
        // InchideBazaDate has to accept that nothing is open.
        InchideBazaDate();
        Cai::SetDosarProgram({});
    }
    QString Setari() const { return program.filePath(QStringLiteral("setari.ini")); }
    void ScrieSetare(const QString &sec, const QString &k, const QString &v) { Fisiere::ScrieIni(Setari(), sec, k, v); }
    // The one-callback form: the callback is the window step. The two-callback form, used further
    // down, first takes work to do while the schema is read.
    bool Porneste() { return PornireProgram([this] { aratata = true; }); }
};

// Makes an action for the password dialog that fills in the field and presses OK. The text is
// captured by value because the action runs later, when the dialog opens. The children are looked
// up by object name, and a renamed widget would give a null pointer here.
std::function<void(QDialog &)> Tasteaza(const QString &text)
{
    return [text](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtParola"))->setText(text);
        d.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    };
}

} // namespace

TEST(Pornire, FirstRunChooserCancelledEndsWithoutTrace)
{
    Mediu m;
    // No folder is queued in Dosare, and the scripted chooser then answers as a cancelled one.
    EXPECT_FALSE(m.Porneste());
    EXPECT_EQ(m.dlg.DosareCerute.size(), 1); // the chooser is the first thing shown
    EXPECT_TRUE(m.dlg.Mesaje.empty());
    EXPECT_FALSE(QFile::exists(m.Setari()));
    EXPECT_FALSE(m.aratata);
}

TEST(Pornire, FirstRunChooserChosenWritesTheFolderAndTheDefaults)
{
    Mediu m;
    m.dlg.Dosare.push_back(m.date.path());
    EXPECT_TRUE(m.Porneste());
    EXPECT_TRUE(m.aratata);
    EXPECT_EQ(Fisiere::CitesteIni(m.Setari(), QStringLiteral("Generale"), QStringLiteral("CaleBD")), m.date.path());
    EXPECT_EQ(Fisiere::CitesteIni(m.Setari(), QStringLiteral("Aviz"), QStringLiteral("NrRandAviz")), QStringLiteral("33"));
    EXPECT_TRUE(BazaDate::AreCurenta());
    // The name tables count from 0: month 11 is December, and the week starts with Sunday at 0, so
    // day 6 is Saturday.
    EXPECT_EQ(Globale::NumeLuna[0], QStringLiteral("Ianuarie"));
    EXPECT_EQ(Globale::NumeLuna[11], QStringLiteral("Decembrie"));
    EXPECT_EQ(Globale::NumeZi[0], QStringLiteral("Duminica"));
    EXPECT_EQ(Globale::NumeZiScurt[6], QStringLiteral("sa"));
    EXPECT_TRUE(m.dlg.FerestreModale.isEmpty()); // no password set, no dialog
}

// A folder just picked in the chooser goes straight to opening, so the failure carries the
// engine's error. A folder read from the settings gets the plainer message about a missing file,
// as the next test shows.
TEST(Pornire, WrongFolderChosenFailsOnOpenWithTheEngineError)
{
    Mediu m;
    QTemporaryDir gol;
    m.dlg.Dosare.push_back(gol.path());
    EXPECT_FALSE(m.Porneste());
    ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
    EXPECT_TRUE(m.dlg.Mesaje[0].Text.contains(QStringLiteral("nu a putut fi deschisa")));
    EXPECT_FALSE(QFile::exists(gol.filePath(QStringLiteral("Zarn2000.db")))); // never created by opening
    // The folder stays written, so the next start names it.
    EXPECT_EQ(Fisiere::CitesteIni(m.Setari(), QStringLiteral("Generale"), QStringLiteral("CaleBD")), gol.path());
}

TEST(Pornire, MissingDatabaseIsNamedWithItsFolder)
{
    Mediu m;
    QTemporaryDir gol;
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), gol.path());
    EXPECT_FALSE(m.Porneste());
    ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
    EXPECT_EQ(m.dlg.Mesaje[0].Text, QStringLiteral("Baza de date Zarn2000.db nu a fost gasita in locatia ") + gol.path());
    // A folder that is set but wrong does not bring the chooser back; only a missing setting does.
    EXPECT_TRUE(m.dlg.DosareCerute.isEmpty());
}

TEST(Pornire, FolderMatchedWithoutRegardToCase)
{
    Mediu m;
    // Only the case of the file's name changes. On a file system that tells case apart, an exact
    // lookup of Zarn2000.db would find nothing here.
    QFile::rename(m.date.filePath(QStringLiteral("Zarn2000.db")), m.date.filePath(QStringLiteral("ZARN2000.DB")));
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    EXPECT_TRUE(m.Porneste());
}

TEST(Pornire, DamagedDatabaseEndsWithItsErrorNumber)
{
    Mediu m;
    {
        QFile f(m.date.filePath(QStringLiteral("Zarn2000.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The bytes cannot be taken for a SQLite header, and the file is not empty, which is a
        // case of its own with another message.
        f.write(QByteArray(2048, '\x07'));
    }
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    EXPECT_FALSE(m.Porneste());
    ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
    // 26 is SQLite's SQLITE_NOTADB. The engine reads the header at the first access rather than at
    // the open, so the error may surface later than the open call.
    EXPECT_TRUE(m.dlg.Mesaje[0].Text.contains(QStringLiteral("Eroare 26"))) << m.dlg.Mesaje[0].Text.toStdString();

    // The program's own start reads the schema on another thread: the same message;
    // what it builds meanwhile is built, and nothing is shown.
    int inTimp = 0;
    // The first callback runs even though this start fails, so work passed there must not count on
    // a usable database. The second, the window, must not run.
    EXPECT_FALSE(PornireProgram([&] { ++inTimp; }, [&] { m.aratata = true; }));
    EXPECT_EQ(inTimp, 1);
    EXPECT_FALSE(m.aratata);
    ASSERT_EQ(m.dlg.Mesaje.size(), 2u);
    EXPECT_EQ(m.dlg.Mesaje[1].Text, m.dlg.Mesaje[0].Text);
    EXPECT_FALSE(BazaDate::AreCurenta());
}

TEST(Pornire, WhatIsBuiltWhileTheSchemaIsReadComesBeforeTheWindowAndTheSizesGivenHold)
{
    Mediu m;
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    // Set after Mediu, whose constructor resets Globale. The start has to use these values and not
    // put the defaults back over them.
    Globale::CacheBD = 24;
    Globale::MapareBD = 8;
    QStringList pasi;
    EXPECT_TRUE(PornireProgram([&] { pasi << QStringLiteral("in timp"); }, [&] { pasi << QStringLiteral("fereastra"); }));
    EXPECT_EQ(pasi, (QStringList{QStringLiteral("in timp"), QStringLiteral("fereastra")}));
    ASSERT_TRUE(BazaDate::AreCurenta());
    // SQLite reads a negative cache_size as KiB and a positive one as pages, so 24 MB shows as
    // -24576. The map is given in bytes, so 8 MB shows as 8388608.
    EXPECT_EQ(VarLong(BazaDate::Curenta().Scalar(QStringLiteral("PRAGMA cache_size"))), -24 * 1024);
    EXPECT_EQ(VarLong(BazaDate::Curenta().Scalar(QStringLiteral("PRAGMA mmap_size"))), 8 * 1024 * 1024);
}

TEST(Pornire, PasswordRightWrongAndCancelled)
{
    {
        Mediu m;
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("Pasword"), QStringLiteral("Zarn"));
        // Case and blanks count; tries are not limited.
        m.dlg.ActiuniModale = {Tasteaza(QStringLiteral("zarn")), Tasteaza(QStringLiteral("Zarn ")), Tasteaza(QStringLiteral("Zarn"))};
        // The three actions are used up in order, one for each dialog. The first two attempts each
        // add a message and the dialog is asked again; the third lets the start go on.
        EXPECT_TRUE(m.Porneste());
        EXPECT_EQ(m.dlg.TexteMesaje(), QStringList({QStringLiteral("Parola incorecta"), QStringLiteral("Parola incorecta")}));
        // The plain password is now kept as its hash, and it still opens.
        const QString stocat = Fisiere::CitesteIni(m.Setari(), QStringLiteral("Generale"), QStringLiteral("Pasword"));
        EXPECT_TRUE(Parola::EsteHash(stocat));
        EXPECT_FALSE(stocat.contains(QStringLiteral("Zarn")));
        EXPECT_TRUE(Parola::Verifica(QStringLiteral("Zarn"), stocat));
        EXPECT_FALSE(Parola::Verifica(QStringLiteral("zarn"), stocat));
    }
    {
        Mediu m;
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("Pasword"), Parola::Hash(QStringLiteral("x")));
        // Cancelling is not an error: the start ends without a message, shows no window and leaves
        // no current connection.
        m.dlg.ActiuniModale = {[](QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); }};
        EXPECT_FALSE(m.Porneste());
        EXPECT_FALSE(m.aratata);
        EXPECT_FALSE(BazaDate::AreCurenta());
        EXPECT_TRUE(m.dlg.Mesaje.empty());
    }
}

TEST(Pornire, EmptyFolderInSettingsLooksAtTheRoot)
{
    Mediu m;
    // An empty value is not the same as a missing key: a missing key opens the chooser, while an
    // empty one is used as the folder, and the path becomes /Zarn2000.db. The message then ends in
    // a blank, with no folder after it.
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), QString());
    if (QFile::exists(QStringLiteral("/Zarn2000.db"))) GTEST_SKIP() << "a database lies at the root of this machine";
    EXPECT_FALSE(m.Porneste());
    ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
    EXPECT_EQ(m.dlg.Mesaje[0].Text, QStringLiteral("Baza de date Zarn2000.db nu a fost gasita in locatia "));
    EXPECT_TRUE(m.dlg.DosareCerute.isEmpty());
}

namespace {

// Reads a file whole, for comparisons before and after a start. A file that cannot be opened gives
// the same empty array as an empty file, so whether a file exists is asked separately with
// QFile::exists.
QByteArray Octeti(const QString &cale)
{
    QFile f(cale);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Puts the mode back, so the temporary folders can go.
struct ModRestaurat {
    QString cale;
    QFileDevice::Permissions mod;
    // Records the mode at construction, so it has to be built before the permissions are changed.
    // Declared after the Mediu, it is destroyed first, and the mode is back before the temporary
    // folders are removed.
    explicit ModRestaurat(const QString &c) : cale(c), mod(QFile::permissions(c)) {}
    ~ModRestaurat() { QFile::setPermissions(cale, mod); }
};

} // namespace

TEST(Pornire, SettingsFileWithAByteOrderMarkReadsNormally)
{
    Mediu m;
    {
        QFile f(m.Setari());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The mark is the three UTF-8 bytes EF BB BF. The \xBF escape ends where it should because
        // '[' is not a hex digit; a letter from a to f there would be read into it.
        f.write("\xEF\xBB\xBF[Generale]\r\nCaleBD=" + m.date.path().toUtf8() + "\r\n");
    }
    EXPECT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(m.dlg.DosareCerute.isEmpty());
    // The defaults went into the same section, the mark stayed first.
    const QByteArray c = Octeti(m.Setari());
    EXPECT_TRUE(c.startsWith("\xEF\xBB\xBF[Generale]\r\nCaleBD="));
    // A reader that took the mark as part of the section's name would not find Generale and would
    // add a second section for the defaults.
    EXPECT_EQ(c.count("[Generale]"), 1);
    EXPECT_EQ(Fisiere::CitesteIni(m.Setari(), QStringLiteral("Generale"), QStringLiteral("TipFirma")), QStringLiteral("1"));
}

TEST(Pornire, UnreadableSettingsFileIsNamed)
{
    Mediu m;
    // There, but not a file that can be read (whoever runs the test).
    ASSERT_TRUE(QDir().mkdir(m.Setari()));
    EXPECT_FALSE(m.Porneste());
    ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
    EXPECT_EQ(m.dlg.Mesaje[0].Text, QStringLiteral("Fisierul de setari ") + m.Setari() + QStringLiteral(" nu poate fi citit."));
    // The chooser belongs to a first run, when no folder is recorded. A settings file that exists
    // but cannot be read has to stop the start, or the choice would be asked for over settings
    // that may still be good.
    EXPECT_TRUE(m.dlg.DosareCerute.isEmpty());
    EXPECT_FALSE(BazaDate::AreCurenta());
}

TEST(Pornire, NotTheProgramsDatabaseIsRefusedUntouched)
{
    struct Caz {
        const char *nume;
        QString script; // empty: a 0-byte file
        QString mesaj;
    };
    // In each message %1 stands for the database's full path, filled in where the text is
    // compared.
    const Caz cazuri[] = {
        {"gol", QString(), QStringLiteral("Fisierul %1 este gol: nu este o baza de date a programului.")},
        {"alt program", QStringLiteral("CREATE TABLE Clienti (ID INTEGER PRIMARY KEY, Nume TEXT);"),
         QStringLiteral("Fisierul %1 nu este o baza de date a programului: nu are tabelele Publicatii, PuncteLucru, "
                        "Furnizori, Traseu, Desfasuratoare.")},
    };
    for (const Caz &c : cazuri) {
        Mediu m;
        const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
        QFile::remove(db);
        // SQLite opens a 0-byte file as a valid empty database without any error, so the start has
        // to recognise this case itself.
        if (c.script.isEmpty()) {
            QFile f(db);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            BazaDate::CreeazaDinScript(db, c.script);
        }
        const QByteArray inainte = Octeti(db);
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
        EXPECT_FALSE(m.Porneste()) << c.nume;
        ASSERT_EQ(m.dlg.Mesaje.size(), 1u) << c.nume;
        EXPECT_EQ(m.dlg.Mesaje[0].Text, c.mesaj.arg(db)) << c.nume;
        EXPECT_EQ(Octeti(db), inainte) << c.nume; // nothing written, no stray table
        EXPECT_FALSE(m.aratata);
        // A refused start must not leave its lock file behind in a folder whose database it did
        // not take.
        EXPECT_FALSE(QFile::exists(FisierBlocare(db))) << c.nume;
    }
}

TEST(Pornire, ATableOrColumnTheUpgradeDoesNotMakeEndsTheProgramNamingIt)
{
    struct Caz {
        const char *schimbare;
        const char *lipsa;
    };
    // A missing table is named alone, a missing column together with its table; the text goes into
    // the message as %2.
    const Caz cazuri[] = {
        {"DROP TABLE Mesaje", "tabela Mesaje"},
        {"ALTER TABLE DateFirma DROP COLUMN Banca", "coloana DateFirma.Banca"},
    };
    for (const Caz &c : cazuri) {
        Mediu m;
        const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
        BazaDate::Deschide(db)->Execute(QString::fromLatin1(c.schimbare));
        // Read after the temporary connection above has closed. With a write-ahead journal a
        // change may reach the main file only at a checkpoint, which the last connection's close
        // performs, so an earlier reading could differ for that reason alone.
        const QByteArray inainte = Octeti(db);
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
        EXPECT_FALSE(m.Porneste()) << c.schimbare;
        ASSERT_EQ(m.dlg.Mesaje.size(), 1u) << c.schimbare;
        // The two-string form of arg fills both places in one pass, so a path that happens to
        // contain %2 is left as it is.
        EXPECT_EQ(m.dlg.Mesaje[0].Text, QStringLiteral("Baza de date %1 nu are %2, de care programul are nevoie.")
                                            .arg(db, QString::fromLatin1(c.lipsa)))
            << c.schimbare;
        EXPECT_EQ(Octeti(db), inainte) << c.schimbare;
    }
    // What the upgrade makes is not asked for: it is made.
    Mediu m;
    {
        // The same two kinds of gap as above, a table and a column, but in places the upgrade
        // fills, so the start succeeds and both are there afterwards.
        auto bd = BazaDate::Deschide(m.date.filePath(QStringLiteral("Zarn2000.db")));
        bd->Execute(QStringLiteral("DROP TABLE PuncteLucru2"));
        bd->Execute(QStringLiteral("ALTER TABLE Soferi DROP COLUMN DataStop"));
    }
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    EXPECT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(BazaDate::Curenta().TableExists(QStringLiteral("PuncteLucru2")));
    EXPECT_TRUE(BazaDate::Curenta().Columns(QStringLiteral("Soferi")).contains(QStringLiteral("DataStop")));
}

TEST(Pornire, TheSchemaIsComparedOncePerVersionAndTheStockIsMadeForAnOlderFile)
{
    Mediu m;
    const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
    {
        // A file of an earlier build: no stored stock, rows already there.
        auto bd = BazaDate::Deschide(db);
        // The triggers go before the table. Left in place, they would try to write to the dropped
        // StocPublicatii when the rows below are inserted, and the inserts would fail.
        FaraDeclansatoareStoc(*bd);
        bd->Execute(QStringLiteral("DROP TABLE StocPublicatii"));
        bd->Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 4, 7, '', 12)"));
        bd->Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (1, 4, 7, '', 2, 5)"));
    }
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    ASSERT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    // The stock is 12 from DetaliiPublicatie less 5 in PunctPublicatie, which is 7. The 7 in the
    // condition is the Nr column and only happens to be the same number.
    EXPECT_EQ(VarLong(BazaDate::Curenta().Scalar(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = 4 AND Nr = 7"))), 7);
    EXPECT_EQ(VersiuneVerificata(BazaDate::Curenta()), VersiuneSchema(SchemaLivrata()));
    InchideBazaDate();

    // Checked once for this schema: a table gone since is not looked for again...
    BazaDate::Deschide(db)->Execute(QStringLiteral("DROP TABLE Mesaje"));
    {
        auto bd = BazaDate::Deschide(db);
        // An empty text means the file is accepted. The recorded version equals that of the schema
        // passed in, so the missing Mesaje goes unnoticed.
        EXPECT_TRUE(VerificaBazaProgramului(*bd, SchemaLivrata()).isEmpty());
        // ...until the schema changes.
        EXPECT_EQ(VerificaBazaProgramului(*bd, SchemaLivrata() + QStringLiteral("\n-- alta versiune\n")),
                  QStringLiteral("Baza de date %1 nu are tabela Mesaje, de care programul are nevoie.").arg(db));
        // 0 is not the shipped schema's version, so the next start compares the file in full,
        // finds Mesaje missing and refuses it.
        InregistreazaVersiunea(*bd, 0);
    }
    EXPECT_FALSE(m.Porneste());
}

TEST(Pornire, TheBuildKnowsTheVersionOfTheSchemaItShips)
{
    // The version the start-up compares without reading the schema is the shipped text's.
    EXPECT_EQ(VersiuneSchemaProgramului(), VersiuneSchema(SchemaLivrata()));
    // Read straight from the resource, so the version built into the program is tied to the
    // embedded text and not only to what the test helper returns. The version follows the text
    // itself: in the test above, an added SQL comment was enough to change it.
    QFile f(QStringLiteral(":/zarn/schema.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(VersiuneSchemaProgramului(), VersiuneSchema(QString::fromUtf8(f.readAll())));
}

// The connection's page cache and map are the program's, never the settings file's:
// a start writes no such key, and keys an older build read change nothing.
TEST(Pornire, TheConnectionTakesTheProgramsPageCacheAndMapWhateverTheSettingsFileHolds)
{
    Mediu m;
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    // Asks the current connection each time it is called, so it is usable only between a
    // successful start and the next InchideBazaDate.
    auto marimi = [] {
        return std::pair(VarLong(BazaDate::Curenta().Scalar(QStringLiteral("PRAGMA cache_size"))),
                         VarLong(BazaDate::Curenta().Scalar(QStringLiteral("PRAGMA mmap_size"))));
    };
    // The cache is in MB turned into negative KiB, the map in MB turned into bytes. Widening to
    // qint64 comes before the shift, because 2048 << 20 would already overflow a 32-bit int.
    const std::pair<qint64, qint64> aleProgramului(-qint64(Globale::CacheBDImplicit) * 1024, qint64(Globale::MapareBDImplicit) << 20);
    ASSERT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(marimi(), aleProgramului);
    QFile f(m.Setari());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray scris = f.readAll();
    f.close();
    EXPECT_FALSE(scris.contains("CacheBD") || scris.contains("MapareBD")) << scris.toStdString();
    InchideBazaDate();

    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CacheBD"), QStringLiteral("16"));
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("MapareBD"), QStringLiteral("8"));
    ASSERT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(marimi(), aleProgramului);
    // The globals are checked besides the connection because every connection opened later takes
    // its sizes from them.
    EXPECT_EQ(Globale::CacheBD, Globale::CacheBDImplicit);
    EXPECT_EQ(Globale::MapareBD, Globale::MapareBDImplicit);
}

TEST(Pornire, AFileThisBuildUpgradedIsNotComparedOrUpgradedAgainSaveForItsStockTriggers)
{
    Mediu m;
    const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    ASSERT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    InchideBazaDate();
    // A table the upgrade makes, gone since: the file says this build upgraded it.
    BazaDate::Deschide(db)->Execute(QStringLiteral("DROP TABLE PuncteLucru2"));
    ASSERT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    // The table still being absent is the proof that the upgrade was skipped: had it run, it would
    // have made PuncteLucru2 again.
    EXPECT_FALSE(BazaDate::Curenta().TableExists(QStringLiteral("PuncteLucru2")));
    InchideBazaDate();
    // The stock's triggers are made sure of at every start, the stock made again.
    {
        auto bd = BazaDate::Deschide(db);
        bd->Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 4, 7, '', 12)"));
        // The first insert is counted by the triggers, giving 12; the second, made without them,
        // is not. Only a stock made again from the rows gives 12 - 5 = 7, so the figure checked
        // below cannot be the old one.
        FaraDeclansatoareStoc(*bd);
        bd->Execute(QStringLiteral("INSERT INTO PunctPublicatie (ID, PublicatieID, Nr, Nr2, PunctID, Cantitate) VALUES (1, 4, 7, '', 2, 5)"));
    }
    ASSERT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(StocPublicatii::AreDeclansatoarele(BazaDate::Curenta()));
    EXPECT_EQ(VarLong(BazaDate::Curenta().Scalar(QStringLiteral("SELECT Stoc FROM StocPublicatii WHERE PublicatieID = 4 AND Nr = 7"))), 7);
    InchideBazaDate();
    // Recorded by another build: compared and upgraded.
    {
        auto bd = BazaDate::Deschide(db);
        // Flipping the lowest bit gives a number sure to differ from this build's version,
        // whatever that version is.
        InregistreazaVersiunea(*bd, VersiuneSchemaProgramului() ^ 1);
    }
    ASSERT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(BazaDate::Curenta().TableExists(QStringLiteral("PuncteLucru2")));
    EXPECT_EQ(VersiuneVerificata(BazaDate::Curenta()), VersiuneSchemaProgramului());
    EXPECT_TRUE(m.dlg.Mesaje.empty()) << m.dlg.TexteMesaje().join(u'|').toStdString();

    // The schema's text is asked for only when the file records another version.
    auto bd = BazaDate::Deschide(db);
    const auto schemaCuTabelaNoua = [] { return SchemaLivrata() + QStringLiteral("CREATE TABLE Noua (ID INTEGER);"); };
    // The file has no table Noua, so an empty answer shows that the schema function had no effect
    // while the versions match. With the other version on the next line, the same function leads
    // to the missing table being named.
    EXPECT_TRUE(VerificaBazaProgramului(*bd, VersiuneSchemaProgramului(), schemaCuTabelaNoua).isEmpty());
    EXPECT_EQ(VerificaBazaProgramului(*bd, VersiuneSchemaProgramului() ^ 1, schemaCuTabelaNoua),
              QStringLiteral("Baza de date %1 nu are tabela Noua, de care programul are nevoie.").arg(db));
}

TEST(Pornire, AnUpgradeStepNamedAndPassedOverIsTriedAgainAtTheNextStartWithoutRedoingTheRest)
{
    Mediu m;
    const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
    {
        // The index's name taken by a table: the index cannot be made.
        auto bd = BazaDate::Deschide(db);
        // The index goes first, since SQLite keeps tables and indexes in one set of names. The
        // table made next then blocks the index until it is dropped near the end of the test.
        bd->Execute(QStringLiteral("DROP INDEX ix_PunctPublicatie_Stoc"));
        bd->Execute(QStringLiteral("CREATE TABLE ix_PunctPublicatie_Stoc (X INTEGER)"));
        bd->Execute(QStringLiteral("INSERT INTO DetaliiPublicatie (IntrariID, PublicatieID, Nr, Nr2, CantitateSuma) VALUES (1, 4, 7, '', 12)"));
        // Recording another version makes the first start run the whole upgrade. Without it, the
        // start would take the file as already upgraded by this build.
        InregistreazaVersiunea(*bd, VersiuneSchemaProgramului() ^ 1);
    }
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    const QString mesaj = QStringLiteral("Indexul ix_PunctPublicatie_Stoc nu a putut fi creat. \n");
    // A step that fails is reported, but the program still starts. The message goes on after the
    // line break, hence the comparison of its beginning only.
    ASSERT_TRUE(m.Porneste());
    ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
    EXPECT_TRUE(m.dlg.Mesaje[0].Text.startsWith(mesaj)) << m.dlg.Mesaje[0].Text.toStdString();
    // What succeeded is recorded: the stock was made from the rows once, for this build.
    EXPECT_EQ(VersiuneVerificata(BazaDate::Curenta()), VersiuneSchemaProgramului());
    EXPECT_EQ(StocPastrat(BazaDate::Curenta(), 4, 7), 12);
    InchideBazaDate();

    // A figure that only a remake of the stock would put back: the next starts name the
    // step that still fails, once each, and leave the stock as it is.
    BazaDate::Deschide(db)->Execute(QStringLiteral("UPDATE StocPublicatii SET Stoc = 99"));
    // Two rounds, because the failure must not be recorded as settled after being named once. The
    // messages are cleared each time, so each start has to give exactly one.
    for (int pornire = 0; pornire < 2; ++pornire) {
        m.dlg.Mesaje.clear();
        ASSERT_TRUE(m.Porneste());
        ASSERT_EQ(m.dlg.Mesaje.size(), 1u) << m.dlg.TexteMesaje().join(u'|').toStdString();
        EXPECT_TRUE(m.dlg.Mesaje[0].Text.startsWith(mesaj));
        EXPECT_EQ(StocPastrat(BazaDate::Curenta(), 4, 7), 99);
        // The schema does not count as assured while a step fails, and so the next start tries
        // that step again.
        EXPECT_FALSE(SchemaAsigurata(BazaDate::Curenta()));
        InchideBazaDate();
    }

    BazaDate::Deschide(db)->Execute(QStringLiteral("DROP TABLE ix_PunctPublicatie_Stoc"));
    m.dlg.Mesaje.clear();
    ASSERT_TRUE(m.Porneste());
    EXPECT_TRUE(m.dlg.Mesaje.empty()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(VarText(BazaDate::Curenta().Scalar(
                  QStringLiteral("SELECT type FROM sqlite_master WHERE name = 'ix_PunctPublicatie_Stoc'"))),
              QStringLiteral("index"));
    // The rows still add up to 12, so 99 shows that making the index at last did not set off a
    // remake of the stock.
    EXPECT_EQ(StocPastrat(BazaDate::Curenta(), 4, 7), 99);
}

// What every start makes sure of is checked once for the schema as it is: a change to
// the schema by any program, or a record made by another build, has it checked again.
TEST(Pornire, WhatAStartMakesSureOfIsCheckedAgainOnlyWhenTheSchemaChanged)
{
    Mediu m;
    const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    auto indexul = [] {
        return VarText(BazaDate::Curenta().Scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE name = 'ix_ReturIesiri_Stoc'")));
    };
    for (int pornire = 0; pornire < 2; ++pornire) {
        ASSERT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
        InchideBazaDate();
    }
    // Asked through a new connection after the program's own was closed, so the record has to be
    // in the file and not in memory.
    EXPECT_TRUE(SchemaAsigurata(*BazaDate::Deschide(db)));

    // Another program drops an index and the stock's triggers: the next start puts them back.
    {
        auto bd = BazaDate::Deschide(db);
        bd->Execute(QStringLiteral("DROP INDEX ix_ReturIesiri_Stoc"));
        FaraDeclansatoareStoc(*bd);
        // The record stops holding as soon as the schema is altered, before any start looks at it,
        // because it is compared with the schema the file has now.
        EXPECT_FALSE(SchemaAsigurata(*bd));
    }
    ASSERT_TRUE(m.Porneste());
    EXPECT_EQ(indexul(), QStringLiteral("index"));
    EXPECT_TRUE(StocPublicatii::AreDeclansatoarele(BazaDate::Curenta()));
    EXPECT_TRUE(SchemaAsigurata(BazaDate::Curenta()));
    InchideBazaDate();

    // Recorded by another build (which makes sure of other things): checked again.
    BazaDate::Deschide(db)->Execute(QStringLiteral("PRAGMA application_id = 7"));
    // application_id is a number in the file's header that SQLite leaves to applications. Changing
    // it alone voids the record, with the tables and indexes untouched, so the record depends on
    // it.
    EXPECT_FALSE(SchemaAsigurata(*BazaDate::Deschide(db)));
    ASSERT_TRUE(m.Porneste());
    EXPECT_TRUE(SchemaAsigurata(BazaDate::Curenta()));
    EXPECT_TRUE(m.dlg.Mesaje.empty()) << m.dlg.TexteMesaje().join(u'|').toStdString();
}

// A file made before the older scheme's supplier returns had an archive gets it at
// start-up, so that the counts of the copies sent back can read it.
TEST(Pornire, AFileWithoutTheSupplierReturnsArchiveGetsIt)
{
    Mediu m;
    const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
    BazaDate::Deschide(db)->Execute(QStringLiteral("DROP TABLE ReturIntrariArhiva"));
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    ASSERT_TRUE(m.Porneste());
    EXPECT_TRUE(m.dlg.Mesaje.empty()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    // The archive has to match the columns of ReturIntrari; a column added to one table and not to
    // the other fails here.
    EXPECT_EQ(BazaDate::Curenta().Columns(QStringLiteral("ReturIntrariArhiva")),
              BazaDate::Curenta().Columns(QStringLiteral("ReturIntrari")));
    // The call matters more than the 0: it has to read the new archive, which is still empty,
    // without an error.
    EXPECT_EQ(CopiiRetur::CopiiEditie(BazaDate::Curenta(), 1, 1, QString()).Trimise, 0);
}

TEST(Pornire, ReadOnlyDatabaseOrFolderIsSaidAtStartUp)
{
    {
        Mediu m;
        const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
        // Built before the mode is changed, so it records the writable mode and can give it back.
        ModRestaurat r(db);
        ASSERT_TRUE(QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
        EXPECT_FALSE(m.Porneste());
        ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
        EXPECT_EQ(m.dlg.Mesaje[0].Text, QStringLiteral("Baza de date ") + db +
                                            QStringLiteral(" este doar pentru citire: programul nu poate salva nimic in ea."));
        EXPECT_FALSE(BazaDate::AreCurenta());
        EXPECT_FALSE(QFile::exists(FisierBlocare(db)));
    }
    {
        Mediu m;
        ModRestaurat r(m.date.path());
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
        // The execute permission stays: without it the folder could not be entered, and the file
        // would seem missing rather than the folder read-only. The database itself is still
        // writable, but the lock file and the journal have to be created beside it.
        ASSERT_TRUE(QFile::setPermissions(m.date.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                             QFileDevice::ReadGroup | QFileDevice::ExeGroup));
        EXPECT_FALSE(m.Porneste());
        ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
        EXPECT_EQ(m.dlg.Mesaje[0].Text, QStringLiteral("Dosarul ") + m.date.path() +
                                            QStringLiteral(" al bazei de date este doar pentru citire: programul nu poate "
                                                           "salva nimic in el."));
    }
}

TEST(Pornire, ASecondCopyOnTheSameDataFolderEnds)
{
    Mediu m;
    const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    // The first copy holds the lock (a live process: this one).
    QLockFile prima(FisierBlocare(db));
    // 0 means no waiting: the lock is either free now or the test stops. It is held until the end
    // of the test, through the whole refused start.
    ASSERT_TRUE(prima.tryLock(0));
    const QByteArray blocare = Octeti(FisierBlocare(db));
    const QByteArray bazaInainte = Octeti(db);
    // A normal start adds defaults to the settings file, so the settings are compared too: the
    // second copy has to stop before writing them.
    const QByteArray setariInainte = Octeti(m.Setari());

    EXPECT_FALSE(m.Porneste());
    ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
    EXPECT_TRUE(m.dlg.Mesaje[0].Text.startsWith(QStringLiteral("Baza de date ") + db +
                                                QStringLiteral(" este deja folosita de o alta copie a programului.")))
        << m.dlg.Mesaje[0].Text.toStdString();
    EXPECT_FALSE(m.aratata);
    EXPECT_FALSE(BazaDate::AreCurenta());
    // The first copy keeps its lock, its database and its settings as they were.
    EXPECT_TRUE(prima.isLocked());
    EXPECT_EQ(Octeti(FisierBlocare(db)), blocare);
    EXPECT_EQ(Octeti(db), bazaInainte);
    EXPECT_EQ(Octeti(m.Setari()), setariInainte);
}

TEST(Pornire, ALockLeftByACopyThatNoLongerRunsIsTakenOver)
{
    Mediu m;
    const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    // A lock as a copy that ended without cleaning up left it: its process is gone.
    QProcess p;
    // A process that ends at once gives a process number that was real and is no longer in use.
    // The path ties the test to Unix-like systems.
    p.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(p.waitForStarted());
    // Taken between the two waits: QProcess has the number once the process has started and gives
    // 0 after it has finished.
    const qint64 mort = p.processId();
    ASSERT_TRUE(p.waitForFinished());
    QByteArray continut;
    {
        // QLockFile writes a real lock file, which is copied and then removed when the lock goes
        // out of scope. The layout and the host name are therefore right without being spelled out
        // here.
        QLockFile l(FisierBlocare(db));
        ASSERT_TRUE(l.tryLock(0));
        continut = Octeti(FisierBlocare(db));
    }
    // Only the first line, the process number, is replaced; the rest stays from the line break on.
    // QLockFile looks for the process only if the host name in the file is this machine's, so that
    // line has to be kept.
    continut = QByteArray::number(mort) + continut.mid(continut.indexOf('\n'));
    {
        QFile f(FisierBlocare(db));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(continut);
    }
    EXPECT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_TRUE(m.dlg.Mesaje.empty());
    // The lock is this run's now, and lives as long as the run.
    EXPECT_TRUE(Octeti(FisierBlocare(db)).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    // The lock is the program's own: a second connection (the ad-hoc query window's,
    // read-only) still reads the database while the run holds it.
    {
        auto doua = BazaDate::Deschide(db);
        EXPECT_GT(VarLong(doua->Scalar(QStringLiteral("SELECT count(*) FROM Mesaje"))), 0);
    }
    InchideBazaDate();
    // Closing the database also gives up the lock and removes its file, so the next start finds
    // nothing to take over.
    EXPECT_FALSE(QFile::exists(FisierBlocare(db)));
}

TEST(Pornire, AnOlderDatabaseIsPutInTheWriteAheadJournal)
{
    Mediu m;
    const QString db = m.date.filePath(QStringLiteral("Zarn2000.db"));
    {
        // As an older program, or the sqlite3 tool, left it.
        auto vechi = BazaDate::Deschide(db);
        ASSERT_EQ(VarText(vechi->Scalar(QStringLiteral("PRAGMA journal_mode = DELETE"))), QStringLiteral("delete"));
    }
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    ASSERT_TRUE(m.Porneste()) << m.dlg.TexteMesaje().join(u'|').toStdString();
    EXPECT_EQ(VarText(BazaDate::Curenta().Scalar(QStringLiteral("PRAGMA journal_mode"))), QStringLiteral("wal"));
    InchideBazaDate();
    // The file keeps it; closing left no journal files beside it.
    EXPECT_EQ(VarText(BazaDate::Deschide(db)->Scalar(QStringLiteral("PRAGMA journal_mode"))), QStringLiteral("wal"));
    // SQLite deletes both files when the last connection closes, so one of them still being here
    // would mean that a connection was left open.
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-shm")));
}

TEST(Pornire, StoredPasswordHashOutOfBoundsEndsWithoutAsking)
{
    const QString bun = Parola::Hash(QStringLiteral("x"));
    // A stored hash has four parts divided by $: the method, the number of rounds, the salt and
    // the result. Only the second is replaced below, so the refusal can come from nothing else.
    const QStringList parti = bun.split(u'$');
    // The values lie beyond both ends: a number of rounds that would keep the start busy for very
    // long, one of twenty digits that does not fit in 64 bits, then one too low, zero and a
    // negative one.
    for (const char *it : {"2000000000", "99999999999999999999", "1", "0", "-5"}) {
        Mediu m;
        const QString stocat = parti[0] + u'$' + QString::fromLatin1(it) + u'$' + parti[2] + u'$' + parti[3];
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("Pasword"), stocat);
        EXPECT_FALSE(m.Porneste()) << it;
        EXPECT_TRUE(m.dlg.FerestreModale.isEmpty()) << it; // never computed, never asked
        ASSERT_EQ(m.dlg.Mesaje.size(), 1u) << it;
        EXPECT_EQ(m.dlg.Mesaje[0].Text, QStringLiteral("Parola pastrata in fisierul de setari ") + m.Setari() +
                                            QStringLiteral(" nu este valida. Programul se inchide."));
        EXPECT_FALSE(BazaDate::AreCurenta());
    }
}

TEST(Pornire, ToolkitTextsInRomanian)
{
    // The translation holds for the whole application, so it has to be taken out again for the
    // tests that follow. Buttons get their texts when they are made, which is why a new box is
    // built after the removal.
    IncarcaTraducereaQt();
    {
        QMessageBox b;
        b.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(b.button(QMessageBox::Yes)->text(), QStringLiteral("&Da"));
        EXPECT_EQ(b.button(QMessageBox::No)->text(), QStringLiteral("&Nu"));
        EXPECT_EQ(b.button(QMessageBox::Cancel)->text(), QStringLiteral("Renunta"));
        QFileDialog f;
        // A native dialog has no Qt widgets inside, so the label could not be found. lookInLabel
        // is the object name Qt gives it in its own dialog.
        f.setOption(QFileDialog::DontUseNativeDialog);
        const QLabel *cauta = f.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        ASSERT_NE(cauta, nullptr);
        EXPECT_EQ(cauta->text(), QStringLiteral("Cauta in:"));
    }
    ScoateTraducereaQt();
    QMessageBox b;
    b.setStandardButtons(QMessageBox::Yes);
    EXPECT_EQ(b.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

// The print preview's toolbar: its tooltips (the actions' texts) in Romanian.
TEST(Pornire, ThePrintPreviewsToolbarInRomanian)
{
    IncarcaTraducereaQt();
    {
        // The dialog keeps a pointer to the printer, so the printer is declared first and
        // destroyed last.
        QPrinter imp;
        QPrintPreviewDialog previzualizare(&imp);
        QStringList indicii;
        // Actions without a text and the zoom percentages, such as 100%, have nothing to translate
        // and are left out.
        for (QAction *a : previzualizare.findChildren<QAction *>())
            if (!a->text().isEmpty() && !a->text().contains(u'%')) indicii << a->toolTip();
        for (const char *ro : {"Pagina urmatoare", "Pagina anterioara", "Prima pagina", "Ultima pagina",
                               "Potrivire la latime", "Pagina intreaga", "Marire", "Micsorare", "Portret", "Peisaj",
                               "O singura pagina", "Doua pagini alaturate", "Toate paginile", "Tiparire", "Setare pagina"})
            EXPECT_TRUE(indicii.contains(QString::fromLatin1(ro))) << ro << ": " << indicii.join(u'|').toStdString();
        // The list above has 15 names, so an equal count means that no other action is left, for
        // example one still in English.
        EXPECT_EQ(indicii.size(), 15) << indicii.join(u'|').toStdString();
    }
    ScoateTraducereaQt();
}

TEST(Pornire, FilesBesideTheProgramAreFoundInTests)
{
    BazaTest t;
    // sabloane/program/ is there, found through the same path helper as beside the executable.
    const QString readme = Cai::SubProgram(QStringLiteral("readme.TXT"));
    EXPECT_TRUE(QFileInfo(readme).isFile()) << readme.toStdString();
    // Both sides are made absolute, so the comparison does not depend on whether the test's folder
    // is given as a relative path.
    EXPECT_EQ(QFileInfo(readme).absolutePath(), QFileInfo(t.Dosar()).absoluteFilePath());
}

TEST(Pornire, AHashWrittenByAnyPbkdf2ImplementationStillOpens)
{
    // Made apart (PBKDF2-HMAC-SHA256, 1000 rounds, 32 bytes): the settings files in
    // use keep working whatever computes the hash.
    const QString stocat = QStringLiteral("pbkdf2-sha256$1000$") + QString::fromLatin1(QByteArray("sare-fixa-16oct.").toBase64()) +
                           QStringLiteral("$cYyCFx1nin23jZtb2bn1rKSbINImD0k0CZCkcL7mDpo=");
    // A hash with 1000 rounds has to stay within the accepted bounds, while 1 round is refused in
    // the test above. A lower limit raised past 1000 would shut out settings files that hold such
    // a hash.
    EXPECT_TRUE(Parola::HashValid(stocat));
    EXPECT_TRUE(Parola::Verifica(QStringLiteral("parola"), stocat));
    EXPECT_FALSE(Parola::Verifica(QStringLiteral("Parola"), stocat));
}
