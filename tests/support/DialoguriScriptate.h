#pragma once
// Scripted stand-in for the dialog seam: answers come from queues, every question
// is recorded, and nothing ever waits for a person.
#include "platform/Dialoguri.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <optional>

struct MesajInregistrat {
    QString Text;
    int Butoane = 0;
    QString Titlu;
};

class DialoguriScriptate : public Dialoguri {
public:
    DialoguriScriptate() { SetDialoguri(this); }
    ~DialoguriScriptate() override { SetDialoguri(nullptr); }

    // Queues
    std::deque<int> RaspunsuriMsg;           // answers to message boxes (default: OK, Yes)
    std::deque<QString> RaspunsuriInput;     // typed texts; a null QString means Cancel
    std::deque<QString> Dosare;              // folder chooser answers; empty = cancelled
    std::deque<QString> FisiereDeschise;     // open dialog answers; empty = cancelled
    std::deque<QString> FisiereSalvate;      // save dialog answers; empty = cancelled
    std::deque<std::optional<QFont>> Fonturi;// font dialog answers; nullopt = cancelled
    // Actions run on a modal window while it is open, one per step.
    std::deque<std::function<void(QDialog &)>> ActiuniModale;

    // Records
    std::vector<MesajInregistrat> Mesaje;
    QStringList Intrebari;
    std::vector<CerereFisier> CereriSalvare;
    std::vector<CerereFisier> CereriDeschidere;
    QStringList DosareCerute;
    QStringList Deschise;
    QStringList FerestreModale;  // objectName of every modal window shown
    int NivelClepsidra = 0;

    QStringList TexteMesaje() const;

    int MsgBox(const QString &text, int butoane, const QString &titlu) override;
    QString InputBox(const QString &intrebare, const QString &titlu, const QString &implicit, bool *anulat, bool parola) override;
    QString AlegeDosar(const QString &titlu) override;
    QString DeschideFisier(const CerereFisier &c) override;
    QString SalveazaFisier(const CerereFisier &c) override;
    bool AlegeFont(QFont &font) override;
    void Clepsidra(bool pornita) override { NivelClepsidra += pornita ? 1 : -1; }
    bool DeschideCuAplicatia(const QString &cale) override { Deschise << cale; return true; }
    int ArataModal(QDialog &fereastra) override;
};

// The scripted dialogs with an action run once, when the first message box shows: for a
// test that changes the file (on another connection) while a window waits on a message.
class DialoguriCuActiune : public DialoguriScriptate {
public:
    std::function<void()> LaPrimulMesaj;
    bool Rulata = false;
    int MsgBox(const QString &text, int butoane, const QString &titlu) override
    {
        if (!Rulata && LaPrimulMesaj) {
            Rulata = true;
            LaPrimulMesaj();
        }
        return DialoguriScriptate::MsgBox(text, butoane, titlu);
    }
};
