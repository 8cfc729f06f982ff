/*
 * Answers dialog requests without waiting for a person. A request takes the front of its own
 * queue; with the queue empty it gets a default or counts as cancelled. Modal windows are really
 * shown, then driven by the queued actions until they close.
 */
#include "support/DialoguriScriptate.h"

#include <QApplication>

QStringList DialoguriScriptate::TexteMesaje() const
{
    QStringList l;
    for (const auto &m : Mesaje) l << m.Text;
    return l;
}

int DialoguriScriptate::MsgBox(const QString &text, int butoane, const QString &titlu)
{
    Mesaje.push_back({text, butoane, titlu});
    if (!RaspunsuriMsg.empty()) {
        const int r = RaspunsuriMsg.front();
        RaspunsuriMsg.pop_front();
        return r;
    }
    // Only the low four bits choose the default, so flags added above them do not change it.
    switch (butoane & 0x0F) {
    case Mesaj::YesNo:
    case Mesaj::YesNoCancel: return Mesaj::RaspunsYes;
    case Mesaj::RetryCancel: return Mesaj::RaspunsCancel;
    case Mesaj::AbortRetryIgnore: return Mesaj::RaspunsAbort;
    default: return Mesaj::RaspunsOK;
    }
}

QString DialoguriScriptate::InputBox(const QString &intrebare, const QString &, const QString &implicit, bool *anulat, bool)
{
    Intrebari << intrebare;
    QString r = implicit;
    if (!RaspunsuriInput.empty()) {
        r = RaspunsuriInput.front();
        RaspunsuriInput.pop_front();
    }
    // Null, not empty, means Cancel: a queued "" is an entered empty text, while a null `implicit`
    // with no queued answer also reports Cancel.
    if (anulat) *anulat = r.isNull();
    return r.isNull() ? QString() : r;
}

QString DialoguriScriptate::AlegeDosar(const QString &titlu)
{
    DosareCerute << titlu;
    if (Dosare.empty()) return {};
    QString r = Dosare.front();
    Dosare.pop_front();
    return r;
}

QString DialoguriScriptate::DeschideFisier(const CerereFisier &c)
{
    CereriDeschidere.push_back(c);
    if (FisiereDeschise.empty()) return {};
    QString r = FisiereDeschise.front();
    FisiereDeschise.pop_front();
    return r;
}

QString DialoguriScriptate::SalveazaFisier(const CerereFisier &c)
{
    CereriSalvare.push_back(c);
    if (FisiereSalvate.empty()) return {};
    QString r = FisiereSalvate.front();
    FisiereSalvate.pop_front();
    return r;
}

bool DialoguriScriptate::AlegeFont(QFont &font)
{
    // A queued nullopt is used up by the cancel it stands for, and `font` stays untouched.
    if (Fonturi.empty() || !Fonturi.front()) {
        if (!Fonturi.empty()) Fonturi.pop_front();
        return false;
    }
    font = *Fonturi.front();
    Fonturi.pop_front();
    return true;
}

int DialoguriScriptate::ArataModal(QDialog &fereastra)
{
    FerestreModale << fereastra.objectName();
    fereastra.setResult(QDialog::Rejected);
    fereastra.show();
    QApplication::processEvents();
    // Each action leaves the queue before it runs, so one that opens another modal window hands
    // that window the next action. If the second of three closes this window, the third stays
    // queued for a later one.
    while (fereastra.isVisible() && !ActiuniModale.empty()) {
        auto act = std::move(ActiuniModale.front());
        ActiuniModale.pop_front();
        act(fereastra);
        QApplication::processEvents();
    }
    // Rejects only a window still open; a closed one keeps the result it closed with.
    if (fereastra.isVisible()) fereastra.reject();
    return fereastra.result();
}
