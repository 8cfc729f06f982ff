/*
 * Turns the count list into a workbook: the list's texts become cell writes, inserted rows and row
 * heights, which are then applied to a copy of the template named after the point and the day.
 * CompletareExport only prepares these changes and touches no file; Exporta takes them, tests the
 * template, the lock file and the target in that order, and writes last. What the user should be
 * told is returned, not shown.
 */
#include "finance/ExportInventar.h"

#include "finance/Inventar.h"
#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/Globale.h"
#include "foundation/Pornire.h"
#include "platform/Dialoguri.h"  // the buttons and icons of the messages

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Inventar {

namespace {
const QString NumeSablon = QStringLiteral("sablonInventar.xlsx");
}

QString NumeExport(const QDate &zi, const QString &punct)
{
    // The month names are loaded on first need; without them the file name would lack its month.
    // The date must be valid, since month() of an invalid one is 0 and would index outside
    // NumeLuna.
    if (Globale::NumeLuna[0].isEmpty()) IncarcaNumeLuna();
    QString scurt = punct.trimmed();
    for (QChar &c : scurt)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'_';
    return QStringLiteral("Inventar_") + (scurt.isEmpty() ? QString() : scurt + u'_') + QString::number(zi.day()) +
           Globale::NumeLuna[size_t(zi.month() - 1)] + QString::number(zi.year()) + QStringLiteral(".xlsx");
}

QString NumeScurtPunct(qint32 punctID)
{
    return VarText(BazaDate::Curenta().Scalar(QStringLiteral("SELECT DenScurta FROM PuncteLucru WHERE PunctID = ?"), {punctID}));
}

QString IntrebareInlocuire(const QString &cale)
{
    return QStringLiteral("Fisierul ") + QDir::toNativeSeparators(cale) + QStringLiteral(" exista deja. Il inlocuiti?");
}

QString DosarExport()
{
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform can name a documents folder that does not exist, so the path is used only when
    // a folder is really there.
    if (!d.isEmpty() && QFileInfo(d).isDir()) return d;
    return QDir::homePath();
}

QString FormulaValoare(int r)
{
    // The MOD test finds a half cent above an even cent, in ten-thousandths: 2.125 gives 21250,
    // whose remainder by 200 is 50, so ROUND's 2.13 goes back to 2.12. For 2.135 the remainder is
    // 150 and 2.14 stays. The inner ROUND removes binary noise that would make the comparison with
    // 50 fail.
    return QStringLiteral("=ROUND(E%1*G%1,2)-IF(MOD(ROUND(E%1*G%1*10000,0),200)=50,0.01,0)").arg(r);
}

int LiniiNume(const QString &nume)
{
    const int loc = LatimeColoanaPublicatie - 2;
    int linii = 1, pe = 0;
    for (const QString &cuvant : nume.simplified().split(u' ', Qt::SkipEmptyParts)) {
        const int n = int(cuvant.size());
        if (pe > 0 && pe + 1 + n <= loc) {
            pe += 1 + n;
            continue;
        }
        if (pe > 0) ++linii;
        // A word of more than a line runs on over further lines.
        linii += (n - 1) / loc;
        // What is left of the word on its last line, from 1 to 24: a word of 24 letters keeps 24
        // and adds no line, one of 25 adds a line and leaves 1.
        pe = n - (n - 1) / loc * loc;
    }
    return linii;
}

FoaieCalcul::Completare CompletareExport(const ListaExport &lista)
{
    FoaieCalcul::Completare c;
    const int N = int(lista.Randuri.size());
    // With 3 issues n is 9: rows 8 to 10 are inserted, the issues fill 7 to 9, row 10 stays empty
    // and the totals move from row 8 to 11, which is n + 2.
    const int n = PrimulRandDate - 1 + N;
    c.InainteDeRand = PrimulRandDate + 1;
    c.RanduriInserate = N;
    c.RandModel = PrimulRandDate;
    auto scrie = [&](int r, int col, const QString &text) { c.Celule.push_back({r, col, text}); };
    scrie(1, 2, lista.Unitatea);
    scrie(2, 6, lista.Punct);
    scrie(4, 2, lista.Data);
    scrie(4, 6, lista.Gestiunea);
    int k = 0;
    for (int r = PrimulRandDate; r <= n; ++r) {
        scrie(r, 2, QString::number(++k));
        const QStringList &rand = lista.Randuri[r - PrimulRandDate];
        // value() gives an empty text for a column the row does not have, so a short row leaves
        // blank cells.
        for (int col = ColPublicatie; col <= ColInventar; ++col) scrie(r, col, rand.value(col - ColPublicatie));
        if (const int linii = LiniiNume(rand.value(0)); linii > 1) c.InaltimiRanduri[r] = linii * InaltimeLinie;
        scrie(r, 8, FormulaValoare(r));
    }
    scrie(n + 2, 7, QStringLiteral("=SUM(G7:G%1)").arg(n));
    scrie(n + 2, 8, QStringLiteral("=SUM(H7:H%1)").arg(n));
    return c;
}

QString BlocareFoaie(const QString &cale)
{
    const QFileInfo fi(cale);
    return fi.absoluteDir().filePath(QStringLiteral(".~lock.") + fi.fileName() + u'#');
}

RezultatExport Exporta(const FoaieCalcul::Completare &completare, const QString &punct, const QDate &zi, const QString &dosar,
                       const std::function<bool(const QString &)> &inlocuieste)
{
    RezultatExport rez;
    const QString sablon = Cai::SubProgram(NumeSablon);
    if (!QFileInfo(sablon).isFile()) {
        rez.Spus = {QStringLiteral("Nu exista fisierul sablon '") + NumeSablon + QStringLiteral("'.\r\nSunati la ") +
                        Globale::TelefonSuport + u'!',
                    Mesaj::OK, {}};
        return rez;
    }
    const QString tinta = QDir(dosar).filePath(NumeExport(zi, punct));
    // Tested before the question about replacing, so nobody is asked to replace a workbook that
    // cannot be written while it is open.
    if (QFileInfo::exists(BlocareFoaie(tinta))) {
        // The blank title is a title that shows nothing.
        rez.Spus = {QStringLiteral("Inchideti inventarul deschis anterior!"), Mesaj::Information, QStringLiteral(" ")};
        return rez;
    }
    // Counts typed into a workbook are never lost to a silent replacement.
    if (QFileInfo::exists(tinta) && !inlocuieste(IntrebareInlocuire(tinta))) return rez;
    const FoaieCalcul::Rezultat r = FoaieCalcul::CompleteazaSablon(sablon, tinta, completare);
    if (!r.Reusit) {
        rez.Spus = {QString::number(r.Numar) + u' ' + r.Descriere + u' ' + r.Sursa, Mesaj::OK, {}};
        return rez;
    }
    // Set only after the write succeeded; an empty Cale together with an empty Spus therefore
    // means the replacement was declined.
    rez.Cale = tinta;
    return rez;
}

} // namespace Inventar
