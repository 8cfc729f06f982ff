/*
 * Shows Qt's standard dialogs behind the Dialoguri interface and turns their results into the
 * program's own answer codes. Dlg() picks the object in force: the installed one, or g_desktop
 * when there is none. The standard dialogs take their parent from FereastraParinte(), and the
 * progress window is the one dialog kept alive between calls.
 */
#include "platform/Dialoguri.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>
#include <memory>

namespace {

// The pointer becomes null by itself when the window is destroyed, and FereastraParinte() then
// falls back to the active window.
QPointer<QWidget> g_parinte;

QString TitluImplicit()
{
    const QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Zarn") : t;
}

class DialoguriDesktop final : public Dialoguri {
public:
    int MsgBox(const QString &text, int butoane, const QString &titlu) override
    {
        QMessageBox box(FereastraParinte());
        box.setWindowTitle(titlu.isEmpty() ? TitluImplicit() : titlu);
        box.setText(text);
        // The style is a sum: the low four bits choose the buttons, the next four the icon, and
        // 256 or 512 the default button. YesNo + Question + DefaultButton2 is 4 + 32 + 256 = 292;
        // 292 & 0xF0 gives 32 and 292 & 0x0F gives 4.
        switch (butoane & 0xF0) {
        case Mesaj::Critical: box.setIcon(QMessageBox::Critical); break;
        case Mesaj::Question: box.setIcon(QMessageBox::Question); break;
        case Mesaj::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Mesaj::Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        // The order of the list matters: the default button is an index into it, and its last
        // answer is the final fallback.
        struct B { QMessageBox::StandardButton b; int r; };
        std::vector<B> list;
        switch (butoane & 0x0F) {
        case Mesaj::OKCancel: list = {{QMessageBox::Ok, Mesaj::RaspunsOK}, {QMessageBox::Cancel, Mesaj::RaspunsCancel}}; break;
        case Mesaj::AbortRetryIgnore: list = {{QMessageBox::Abort, Mesaj::RaspunsAbort}, {QMessageBox::Retry, Mesaj::RaspunsRetry}, {QMessageBox::Ignore, Mesaj::RaspunsIgnore}}; break;
        case Mesaj::YesNoCancel: list = {{QMessageBox::Yes, Mesaj::RaspunsYes}, {QMessageBox::No, Mesaj::RaspunsNo}, {QMessageBox::Cancel, Mesaj::RaspunsCancel}}; break;
        case Mesaj::YesNo: list = {{QMessageBox::Yes, Mesaj::RaspunsYes}, {QMessageBox::No, Mesaj::RaspunsNo}}; break;
        case Mesaj::RetryCancel: list = {{QMessageBox::Retry, Mesaj::RaspunsRetry}, {QMessageBox::Cancel, Mesaj::RaspunsCancel}}; break;
        default: list = {{QMessageBox::Ok, Mesaj::RaspunsOK}}; break;
        }
        QMessageBox::StandardButtons all;
        for (const B &b : list) all |= b.b;
        box.setStandardButtons(all);
        size_t def = 0;
        if (butoane & Mesaj::DefaultButton3) def = 2;
        else if (butoane & Mesaj::DefaultButton2) def = 1;
        // DefaultButton3 on a box with two buttons gives index 2, past the list; Qt then picks the
        // default itself.
        if (def < list.size()) box.setDefaultButton(list[def].b);
        if (list.size() == 1) box.setEscapeButton(list[0].b);
        const auto clicked = QMessageBox::StandardButton(box.exec());
        for (const B &b : list) if (b.b == clicked) return b.r;
        // Closed with Esc or the title bar: the cancel-like answer.
        for (const B &b : list) if (b.r == Mesaj::RaspunsCancel) return b.r;
        // Yes/No has no cancel answer, so No stands in for it.
        for (const B &b : list) if (b.r == Mesaj::RaspunsNo) return b.r;
        // Plain OK and Abort/Retry/Ignore have neither Cancel nor No; their last answers are OK
        // and Ignore.
        return list.back().r;
    }

    QString InputBox(const QString &intrebare, const QString &titlu, const QString &implicit, bool *anulat, bool parola) override
    {
        bool ok = false;
        const QString t = QInputDialog::getText(FereastraParinte(), titlu.isEmpty() ? TitluImplicit() : titlu, intrebare,
                                                parola ? QLineEdit::Password : QLineEdit::Normal, implicit, &ok);
        if (anulat) *anulat = !ok;
        // An accepted empty box also returns an empty text; `anulat` alone tells the two apart.
        return ok ? t : QString();
    }

    QString AlegeDosar(const QString &titlu) override
    {
        return QFileDialog::getExistingDirectory(FereastraParinte(), titlu.isEmpty() ? QStringLiteral("Alegeti dosarul bazei de date") : titlu);
    }

    QString DeschideFisier(const CerereFisier &c) override
    {
        QString start = c.Dosar;
        // Folder "/date" and name "a.txt" give "/date/a.txt"; without a folder the name is passed
        // alone.
        if (!c.NumeFisier.isEmpty()) start = c.Dosar.isEmpty() ? c.NumeFisier : c.Dosar + u'/' + c.NumeFisier;
        return QFileDialog::getOpenFileName(FereastraParinte(), c.Titlu, start, c.Filtru);
    }

    QString SalveazaFisier(const CerereFisier &c) override
    {
        QString start = c.Dosar;
        if (!c.NumeFisier.isEmpty()) start = c.Dosar.isEmpty() ? c.NumeFisier : c.Dosar + u'/' + c.NumeFisier;
        return QFileDialog::getSaveFileName(FereastraParinte(), c.Titlu, start, c.Filtru);
    }

    bool AlegeFont(QFont &font) override
    {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, font, FereastraParinte());
        if (ok) font = f;
        return ok;
    }

    void Clepsidra(bool pornita) override
    {
        // Qt stacks override cursors, so nested ClepsidraActiva scopes keep the hourglass until
        // the outermost one ends. An extra switch-off finds no cursor and does nothing.
        if (pornita) QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }

    void Progres(const QString &text, int pas, int pasi) override
    {
        // The last step destroys the window, and the next operation builds a new one. With 0 of 0
        // steps no window appears.
        if (pas >= pasi) {
            m_progres.reset();
            return;
        }
        if (!m_progres) {
            // The null button text leaves the cancel button out.
            m_progres = std::make_unique<QProgressDialog>(text, QString(), 0, pasi, FereastraParinte());
            m_progres->setWindowTitle(TitluImplicit());
            // Shows the window at once instead of after Qt's own delay.
            m_progres->setMinimumDuration(0);
            m_progres->setWindowModality(Qt::ApplicationModal);
        }
        m_progres->setLabelText(text);
        m_progres->setMaximum(pasi);
        m_progres->setValue(pas);
        // Lets the window repaint while the caller is busy; user input stays out, so a click
        // cannot start other work in the middle of the operation.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    bool DeschideCuAplicatia(const QString &cale) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(cale));
    }

    int ArataModal(QDialog &fereastra) override { return fereastra.exec(); }

private:
    std::unique_ptr<QProgressDialog> m_progres;
};

DialoguriDesktop g_desktop;
Dialoguri *g_curente = nullptr;

} // namespace

Dialoguri &Dlg() { return g_curente ? *g_curente : g_desktop; }
void SetDialoguri(Dialoguri *d) { g_curente = d; }
void SetFereastraParinte(QWidget *w) { g_parinte = w; }
QWidget *FereastraParinte()
{
    if (g_parinte) return g_parinte;
    return QApplication::activeWindow();
}
