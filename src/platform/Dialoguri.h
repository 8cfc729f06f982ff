#pragma once
// The one way the program talks to the user through standard dialogs: message
// boxes, input boxes, the folder chooser, open/save/font dialogs and the hourglass.
// The program uses the desktop's dialogs; tests install a scripted stand-in that
// answers from a queue and records what was asked.
#include <QFont>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Buttons and answers of a message box, with the values the program has always used.
namespace Mesaj {
enum Butoane : int {
    OK = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    // Icons
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    // Default button
    DefaultButton1 = 0,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Raspuns : int { RaspunsOK = 1, RaspunsCancel = 2, RaspunsAbort = 3, RaspunsRetry = 4, RaspunsIgnore = 5, RaspunsYes = 6, RaspunsNo = 7 };
}

struct CerereFisier {
    QString Titlu;
    QString Dosar;       // starting folder
    QString NumeFisier;  // proposed file name
    QString Filtru;      // e.g. "Fisiere text (*.txt)"
};

class Dialoguri {
public:
    virtual ~Dialoguri() = default;
    // Returns one of Mesaj::Raspuns.
    virtual int MsgBox(const QString &text, int butoane = Mesaj::OK, const QString &titlu = {}) = 0;
    // Returns the typed text; `anulat` is set when the user cancelled (the text is then empty).
    virtual QString InputBox(const QString &intrebare, const QString &titlu = {}, const QString &implicit = {},
                             bool *anulat = nullptr, bool parola = false) = 0;
    // Empty when cancelled.
    virtual QString AlegeDosar(const QString &titlu = {}) = 0;
    virtual QString DeschideFisier(const CerereFisier &c) = 0;
    virtual QString SalveazaFisier(const CerereFisier &c) = 0;
    // False when cancelled; `font` holds the start font and receives the choice.
    virtual bool AlegeFont(QFont &font) = 0;
    // The hourglass pointer during long operations.
    virtual void Clepsidra(bool pornita) = 0;
    // A long operation's progress: `pas` of `pasi` steps done (0 when it starts); the
    // window goes when `pas` reaches `pasi`. Nothing by default.
    virtual void Progres(const QString &text, int pas, int pasi) { (void)text, (void)pas, (void)pasi; }
    // Opens a file with the desktop's program for it (a text file in the text editor).
    virtual bool DeschideCuAplicatia(const QString &cale) = 0;
    // Shows one of the program's own modal windows and waits until it closes;
    // returns its result (QDialog::Accepted or Rejected).
    virtual int ArataModal(QDialog &fereastra) = 0;
};

// The dialogs in force; the desktop's unless a test installed its own.
Dialoguri &Dlg();
// Installs `d` (not owned) or, with nullptr, the desktop's dialogs again.
void SetDialoguri(Dialoguri *d);
// Parent for dialogs: the program's main window once it is shown.
void SetFereastraParinte(QWidget *w);
QWidget *FereastraParinte();

// Shorthand for the common message box.
inline int MsgBox(const QString &text, int butoane = Mesaj::OK, const QString &titlu = {})
{
    return Dlg().MsgBox(text, butoane, titlu);
}

// Keeps the hourglass on for a scope.
class ClepsidraActiva {
public:
    ClepsidraActiva() { Dlg().Clepsidra(true); }
    ~ClepsidraActiva() { Dlg().Clepsidra(false); }
    ClepsidraActiva(const ClepsidraActiva &) = delete;
    ClepsidraActiva &operator=(const ClepsidraActiva &) = delete;
};
