// The spreadsheet export of a grid through the save dialog.
#include "foundation/Cai.h"
#include "foundation/Functii.h"
#include "platform/FoaieCalcul.h"
#include "platform/Grid.h"
#include "support/DialoguriScriptate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A home folder, a program folder and a current folder of the test's own.
class FunctiiExportTest : public ::testing::Test {
protected:
    QTemporaryDir acasa, program, altundeva;
    QByteArray homeVechi;
    QString curentVechi;
    // The script for the dialogs: a path queued in FisiereSalvate is what the save dialog returns,
    // and with none queued the dialog counts as cancelled. Requests and messages are recorded here
    // for the checks.
    DialoguriScriptate dlg;
    Grid g;

    // HOME, the current folder and the program folder belong to the whole process, so the first
    // two are saved before they change. Three separate folders let a test tell which one the
    // export used.
    void SetUp() override
    {
        homeVechi = qgetenv("HOME");
        curentVechi = QDir::currentPath();
        qputenv("HOME", QFile::encodeName(acasa.path()));
        Cai::SetDosarProgram(program.path());
        QDir::setCurrent(altundeva.path());
        g.SetRanduri(2);
        g.SetColoane(4);
        // Column 0 of the grid stays empty: the export leaves it out, so grid column 1 becomes
        // column 0 of the sheet.
        g.SetText(0, 1, QStringLiteral("Publicatie"));
        g.SetText(1, 1, QStringLiteral("Ziarul A"));
        g.SetText(1, 2, QStringLiteral("12"));
        g.SetText(1, 3, QStringLiteral("2.50"));
    }
    void TearDown() override
    {
        // The current folder moves back first, because the temporary folders are removed when the
        // fixture's members are destroyed, after this method.
        QDir::setCurrent(curentVechi);
        qputenv("HOME", homeVechi);
        Cai::SetDosarProgram(QString());
    }
    // Resolves symbolic links and trailing slashes, so that two spellings of one folder compare
    // equal. A folder that does not exist gives an empty string and so cannot match an existing
    // one.
    static QString Canonic(const QString &d) { return QDir(d).canonicalPath(); }
};

TEST_F(FunctiiExportTest, DosareleDePeUnitateaCDevinDosareAleUtilizatorului)
{
    const QString radacina = Functii::DosarImplicit(QStringLiteral("C:\\"));
    const QString desf = Functii::DosarImplicit(QStringLiteral("C:\\Desfasurator\\"));
    const QString comenzi = Functii::DosarImplicit(QStringLiteral("C:\\DocZarna\\Comenzi\\"));
    EXPECT_EQ(Canonic(radacina), Canonic(acasa.path()));
    EXPECT_EQ(Canonic(desf), Canonic(acasa.filePath(QStringLiteral("Desfasurator"))));
    EXPECT_EQ(Canonic(comenzi), Canonic(acasa.filePath(QStringLiteral("DocZarna/Comenzi"))));
    // The test makes no folder itself: the call creates both levels.
    EXPECT_TRUE(QDir(acasa.filePath(QStringLiteral("DocZarna/Comenzi"))).exists());
    // A path that is not on C: comes back unchanged, final slash included.
    EXPECT_EQ(Functii::DosarImplicit(program.path() + u'/'), program.path() + u'/');
}

TEST_F(FunctiiExportTest, RenuntareaNuFaceNimic)
{
    Functii().ExportExcel(g, QStringLiteral("C:\\Desfasurator\\"), QStringLiteral("5Martie2007"));
    ASSERT_EQ(dlg.CereriSalvare.size(), 1u);
    const CerereFisier &c = dlg.CereriSalvare[0];
    EXPECT_EQ(c.Titlu, "Salvare");
    EXPECT_EQ(c.Filtru, "Fisier Excel (*.xlsx)");
    EXPECT_EQ(c.NumeFisier, "5Martie2007.xlsx");
    EXPECT_EQ(Canonic(c.Dosar), Canonic(acasa.filePath(QStringLiteral("Desfasurator"))));
    EXPECT_TRUE(dlg.Mesaje.empty());
    // Cancelling leaves the current folder alone, while a successful save moves it to the program
    // folder.
    EXPECT_EQ(Canonic(QDir::currentPath()), Canonic(altundeva.path()));
    EXPECT_TRUE(QDir(acasa.filePath(QStringLiteral("Desfasurator"))).entryList(QDir::Files).isEmpty());
}

TEST_F(FunctiiExportTest, NumeFaraFisier)
{
    // The final slash leaves a folder with no file name, which is refused before anything is
    // written.
    dlg.FisiereSalvate.push_back(acasa.path() + u'/');
    Functii().ExportExcel(g, QStringLiteral("C:\\"), QStringLiteral("1Decembrie2006"));
    EXPECT_EQ(dlg.TexteMesaje(), QStringList{QStringLiteral("Nume fisier incorect")});
    EXPECT_TRUE(QDir(acasa.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FunctiiExportTest, DosarInCareNuSePoateScrie)
{
    // A plain file stands where the path needs a folder, so the save fails whatever rights the
    // user running the test has.
    QFile fisier(acasa.filePath(QStringLiteral("fisier")));
    ASSERT_TRUE(fisier.open(QIODevice::WriteOnly));
    fisier.close();
    const QString cale = acasa.filePath(QStringLiteral("fisier/raport.xlsx"));
    dlg.FisiereSalvate.push_back(cale);
    Functii().ExportExcel(g, QStringLiteral("C:\\"), QStringLiteral("raport"));
    ASSERT_EQ(dlg.Mesaje.size(), 1u);
    const QString m = dlg.Mesaje[0].Text;
    // The message is an error number, a description and a source; only the two ends are compared.
    EXPECT_TRUE(m.startsWith(QStringLiteral("75 "))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral(" FoaieCalcul"))) << m.toStdString();
    // Hidden files are listed too, so a partial file left behind in the home folder would show.
    EXPECT_EQ(QDir(acasa.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("fisier")});
}

TEST_F(FunctiiExportTest, SalvareaScrieRegistrulSiRevineInDosarulProgramului)
{
    // A name typed without the extension gets it.
    const QString cale = acasa.filePath(QStringLiteral("Desfasurator/5Martie2007"));
    dlg.FisiereSalvate.push_back(cale);
    Functii().ExportExcel(g, QStringLiteral("C:\\Desfasurator\\"), QStringLiteral("5Martie2007"));
    EXPECT_TRUE(dlg.Mesaje.empty()) << dlg.TexteMesaje().join(u'|').toStdString();
    const auto foaie = FoaieCalcul::Citeste(cale + QStringLiteral(".xlsx"));
    ASSERT_TRUE(foaie);
    EXPECT_EQ(foaie->Text(0, 0), "Publicatie");
    EXPECT_EQ(foaie->Text(1, 0), "Ziarul A");
    // The grid's texts "12" and "2.50" arrive in the sheet as the numbers 12 and 2.5.
    EXPECT_DOUBLE_EQ(foaie->Valoare(1, 1).toDouble(), 12);
    EXPECT_DOUBLE_EQ(foaie->Valoare(1, 2).toDouble(), 2.5);
    EXPECT_EQ(Canonic(QDir::currentPath()), Canonic(program.path()));
}

} // namespace
