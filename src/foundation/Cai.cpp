/*
 * Builds the paths of the program's files under three roots: the program folder, the database
 * folder and the user's home. Relative names go through Rezolva, which walks them part by part
 * against the disk. The folder set by SetDosarProgram is shared state: FisierSetari and SubProgram
 * read it at each call, so a change affects only paths asked for afterwards.
 */
#include "foundation/Cai.h"

#include "foundation/Globale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Cai {

namespace {
QString g_dosarProgram;
}

QString DosarProgram()
{
    // An empty override counts as none, so setting an empty string brings back the executable's
    // folder.
    if (!g_dosarProgram.isEmpty()) return g_dosarProgram;
    return QCoreApplication::applicationDirPath();
}

void SetDosarProgram(const QString &dosar) { g_dosarProgram = dosar; }

QString FisierSetari() { return Rezolva(DosarProgram(), QStringLiteral("setari.ini")); }

QString Rezolva(const QString &baza, const QString &relativ)
{
    QString rel = relativ;
    rel.replace(u'\\', u'/');
    const QStringList parti = rel.split(u'/', Qt::SkipEmptyParts);
    QString cale = baza;
    while (cale.endsWith(u'/') && cale.size() > 1) cale.chop(1);
    // Splitting dropped any leading slash of `relativ`, so "/Acte" also stays under `baza`.
    if (cale.isEmpty()) cale = QStringLiteral("/");
    for (const QString &p : parti) {
        QString gasit = p;
        QDir d(cale);
        // The exact spelling wins when "Acte" and "acte" both exist; otherwise the first entry
        // listed that matches is taken. Below a missing folder nothing is listed, so the remaining
        // parts keep their spelling.
        if (!QFileInfo::exists(d.filePath(p))) {
            const QStringList intrari = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &e : intrari)
                if (e.compare(p, Qt::CaseInsensitive) == 0) { gasit = e; break; }
        }
        cale = cale.endsWith(u'/') ? cale + gasit : cale + u'/' + gasit;
    }
    return cale;
}

QString SubBD(const QString &relativ) { return Rezolva(Globale::CaleBD, relativ); }
QString SubProgram(const QString &relativ) { return Rezolva(DosarProgram(), relativ); }

QString DosarUtilizator(const QString &nume)
{
    const QString home = QDir::homePath();
    if (nume.isEmpty()) return home;
    const QString d = Rezolva(home, nume);
    QDir().mkpath(d);
    return d;
}

} // namespace Cai
