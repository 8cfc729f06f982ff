/*
 * Asks for a file name in the save dialog and has the grid write itself there as a workbook.
 * DosarImplicit chooses the folder the dialog opens in, and ExportExcel reports failures in a
 * message box whether they come back as a result or as an exception.
 */
#include "foundation/Functii.h"

#include "foundation/Cai.h"
#include "platform/Dialoguri.h"
#include "platform/Grid.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

QString Functii::DosarImplicit(const QString &CALE)
{
    static const QRegularExpression unitate(QStringLiteral("^[A-Za-z]:[\\\\/]*"));
    const auto m = unitate.match(CALE);
    if (m.hasMatch()) {
        // "C:\DocZarna\Comenzi\" becomes "DocZarna/Comenzi", and a bare "C:\" leaves an empty
        // name. Paths without a drive letter are returned unchanged below.
        const QString rest = CALE.mid(m.capturedLength());
        QString nume = rest;
        nume.replace(u'\\', u'/');
        while (nume.endsWith(u'/')) nume.chop(1);
        return Cai::DosarUtilizator(nume);
    }
    if (CALE.isEmpty()) return Cai::DosarUtilizator();
    return CALE;
}

void Functii::ExportExcel(Grid &obj, const QString &CALE, const QString &NumeFis)
{
    try {
        CerereFisier cerere;
        cerere.Titlu = QStringLiteral("Salvare");
        cerere.Dosar = DosarImplicit(CALE);
        cerere.NumeFisier = NumeFis + QStringLiteral(".xlsx");
        cerere.Filtru = QStringLiteral("Fisier Excel (*.xlsx)");
        QString cale = Dlg().SalveazaFisier(cerere);
        if (cale.isEmpty()) return;  // cancelled

        // The dialog may have moved the current folder; the program's own folder is
        // the current one again whatever happens next.
        struct InapoiLaProgram {
            // As a destructor this also runs on the early return and when an exception leaves the
            // try block, before the handler shows its message.
            ~InapoiLaProgram() { QDir::setCurrent(Cai::DosarProgram()); }
        } inapoi;

        const QString nume = QFileInfo(cale).fileName().trimmed();
        // Checked before the extension is added, since afterwards a blank name would pass as a
        // real one.
        if (nume.isEmpty() || nume.compare(QStringLiteral(".xlsx"), Qt::CaseInsensitive) == 0) {
            MsgBox(QStringLiteral("Nume fisier incorect"), Mesaj::OK);
            return;
        }
        if (!cale.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) cale += QStringLiteral(".xlsx");

        const FoaieCalcul::Rezultat r = obj.ExportaFoaieCalcul(cale);
        if (!r.Reusit)
            MsgBox(QString::number(r.Numar) + u' ' + r.Descriere + u' ' + r.Sursa, Mesaj::OK);
    } catch (const std::exception &e) {
        MsgBox(QStringLiteral("0 ") + QString::fromLocal8Bit(e.what()) + QStringLiteral(" Functii.ExportExcel"), Mesaj::OK);
    }
}
