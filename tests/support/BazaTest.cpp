/*
 * Sets up a throwaway database in a temporary folder and points process-wide state at it: the
 * current connection, the database path and name, and the program folder. The constructor creates
 * the database before publishing it, then copies in the template files. The destructor withdraws
 * the connection before freeing it. As that state is shared, the object should live as long as the
 * code that relies on it.
 */
#include "support/BazaTest.h"

#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString SchemaLivrata()
{
    return Fisiere::CitesteText(QStringLiteral(ZARN_SOURCE_DIR "/db/schema.sql"));
}

namespace {

// Copies the files under sabloane/<sub> into `dosar`, keeping what is there already.
void CopiazaSabloane(const QString &sub, const QString &dosar)
{
    const QString sursa = QStringLiteral(ZARN_SOURCE_DIR "/sabloane/") + sub;
    QDirIterator it(sursa, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString tinta = QDir(dosar).filePath(QDir(sursa).relativeFilePath(f));
        // QFile::copy does not create missing folders, so a template in a subfolder needs its
        // parent made first.
        QDir().mkpath(QFileInfo(tinta).absolutePath());
        if (!QFileInfo::exists(tinta)) QFile::copy(f, tinta);
    }
}

} // namespace

void CopiazaSabloaneProgram(const QString &dosar) { CopiazaSabloane(QStringLiteral("program"), dosar); }

void CopiazaSabloaneDate(const QString &dosar) { CopiazaSabloane(QStringLiteral("date"), dosar); }

BazaTest::BazaTest(const QString &script)
{
    // Tests for null, not empty: an empty but non-null script is used as given.
    m_bd = BazaDate::CreeazaDinScript(CaleFisier(), script.isNull() ? SchemaLivrata() : script);
    BazaDate::SetCurenta(m_bd.get());
    Globale::CaleBD = m_dir.path();
    Globale::NumeBD = QStringLiteral("Zarn2000.db");
    Cai::SetDosarProgram(m_dir.path());
    CopiazaSabloaneProgram(m_dir.path());
}

BazaTest::~BazaTest()
{
    // Detaches only its own connection, leaving alone one that was made current later.
    if (BazaDate::AreCurenta() && &BazaDate::Curenta() == m_bd.get()) BazaDate::SetCurenta(nullptr);
    m_bd.reset();
    Cai::SetDosarProgram({});
}

QString BazaTest::CaleFisier() const { return m_dir.filePath(QStringLiteral("Zarn2000.db")); }
