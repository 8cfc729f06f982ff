#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Parola.h"
#include "foundation/Pornire.h"
#include "support/BazaTest.h"
#include "support/DialoguriScriptate.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A program folder (for setari.ini) and a data folder with a database made from the schema.
struct Mediu {
    QTemporaryDir program, date;
    DialoguriScriptate dlg;
    bool aratata = false;
    Mediu()
    {
        Globale::Reseteaza();
        Cai::SetDosarProgram(program.path());
        auto bd = BazaDate::CreeazaDinScript(date.filePath(QStringLiteral("Zarn2000.db")), SchemaLivrata());
    }
    ~Mediu()
    {
        InchideBazaDate();
        Cai::SetDosarProgram({});
    }
    QString Setari() const { return program.filePath(QStringLiteral("setari.ini")); }
    void ScrieSetare(const QString &sec, const QString &k, const QString &v) { Fisiere::ScrieIni(Setari(), sec, k, v); }
    bool Porneste() { return PornireProgram([this] { aratata = true; }); }
};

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
    EXPECT_EQ(Globale::NumeLuna[0], QStringLiteral("Ianuarie"));
    EXPECT_EQ(Globale::NumeLuna[11], QStringLiteral("Decembrie"));
    EXPECT_EQ(Globale::NumeZi[0], QStringLiteral("Duminica"));
    EXPECT_EQ(Globale::NumeZiScurt[6], QStringLiteral("sa"));
    EXPECT_TRUE(m.dlg.FerestreModale.isEmpty()); // no password set, no dialog
}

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
    EXPECT_TRUE(m.dlg.DosareCerute.isEmpty());
}

TEST(Pornire, FolderMatchedWithoutRegardToCase)
{
    Mediu m;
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
        f.write(QByteArray(2048, '\x07'));
    }
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
    EXPECT_FALSE(m.Porneste());
    ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
    EXPECT_TRUE(m.dlg.Mesaje[0].Text.contains(QStringLiteral("Eroare 26"))) << m.dlg.Mesaje[0].Text.toStdString();
}

TEST(Pornire, PasswordRightWrongAndCancelled)
{
    {
        Mediu m;
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), m.date.path());
        m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("Pasword"), QStringLiteral("Zarn"));
        // Case and blanks count; tries are not limited.
        m.dlg.ActiuniModale = {Tasteaza(QStringLiteral("zarn")), Tasteaza(QStringLiteral("Zarn ")), Tasteaza(QStringLiteral("Zarn"))};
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
    m.ScrieSetare(QStringLiteral("Generale"), QStringLiteral("CaleBD"), QString());
    if (QFile::exists(QStringLiteral("/Zarn2000.db"))) GTEST_SKIP() << "a database lies at the root of this machine";
    EXPECT_FALSE(m.Porneste());
    ASSERT_EQ(m.dlg.Mesaje.size(), 1u);
    EXPECT_EQ(m.dlg.Mesaje[0].Text, QStringLiteral("Baza de date Zarn2000.db nu a fost gasita in locatia "));
    EXPECT_TRUE(m.dlg.DosareCerute.isEmpty());
}
