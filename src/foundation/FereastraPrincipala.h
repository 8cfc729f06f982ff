#pragma once
// What the working windows and dialogs see of the program's main window.
//
// Windows hand parameters to each other through the main window's public members:
// an opener sets what its target needs (the mode `Creare`, a key, a date) just
// before opening it, and the target reads them in its load step; the chooser of a
// receipt type or route answers through `ESTE_OK`, `TipDesfasurator` and `Traseu`;
// the estimated receipt and the distribution sheet call the refresh procedures
// after they save. No subsystem includes the main window itself: they reach it
// through FereastraPrincipalaCurenta(), and their tests put a FereastraPrincipalaSimpla
// in its place.
//
// The windows registry (RegistruFerestre) is how the main window's commands reach
// windows that other subsystems build: each subsystem registers an opener under
// its window's name (in src/mainwindow/LegareFerestre.cpp), and every menu command
// and panel button that opens that window is enabled from then on.
#include "platform/DialogComun.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class FereastraPrincipala {
public:
    virtual ~FereastraPrincipala();

    // Public members, each a plain value kept until a command sets it again.
    QDate DataDeTransmis;        // working date handed to the next window
    int Traseu = 0;              // route (TraseuID) of the sheet to open
    int TipDesfasurator = 0;     // type (TipDesfID) of the estimated receipt or sheet
    bool ESTE_OK = false;        // the chooser's answer: true when a choice was confirmed
    qint32 DesfasuratorID = 0;   // saved sheet to reopen
    qint32 ReceptieID = 0;       // estimated receipt to reopen, or to build a new sheet from
    quint8 Creare = 0;           // mode of the working window opened next

    // The program's one font, open and save dialog.
    DialogComun cdlFont;

    // The refresh procedures of the three lists. Tip 1 lists every row, Tip 2 the
    // rows dated after today minus NrZile days and not after today plus NrZile days.
    virtual void AfiseazaReceptie(quint8 Tip, qint16 NrZile) = 0;
    virtual void AfiseazaDesf(quint8 Tip, qint16 NrZile) = 0;
    virtual void AfiseazaReture(quint8 Tip, qint16 NrZile) = 0;

    // The caption (the firm's name).
    virtual void SetTitlu(const QString &titlu) = 0;
    virtual QString Titlu() const = 0;

    // The window itself, as parent of dialogs and owner of modeless windows.
    virtual QWidget *Widget() = 0;

    // Working windows exist once each, under their name (`nume`, also their
    // objectName). When the window named is open it is only brought forward and
    // returned; otherwise `creeaza` makes it (its load step reads the members just
    // set) and it is shown maximized inside the main window. Closing it discards it.
    // Returns nullptr when `creeaza` gave nothing.
    virtual QWidget *ArataCopil(const QString &nume, const std::function<QWidget *()> &creeaza) = 0;
    // The open working window of that name, or nullptr.
    virtual QWidget *Copil(const QString &nume) const = 0;
};

// The main window in force (the program's, or a test's stand-in); nullptr before
// one exists.
FereastraPrincipala *FereastraPrincipalaCurenta();
void SetFereastraPrincipala(FereastraPrincipala *f);

// Openers of the windows other subsystems build, by window name ("frmFurnizori",
// "frmRetur", ...). The opener gets the main window (whose members the command has
// already set) and the command's own parameter: `TipForm` for frmNIR and
// frmAvizeRetur, `Tip` for frmListaActe, 0 for every other window. A modal window is
// shown by its opener through Dlg().ArataModal; a working window through
// f.ArataCopil.
namespace RegistruFerestre {
using Deschizator = std::function<void(FereastraPrincipala &f, int parametru)>;

// Registers (or replaces) the opener of a window; listeners are told.
void Inregistreaza(const QString &fereastra, Deschizator deschizator);
// Removes it again (tests).
void Sterge(const QString &fereastra);
bool Exista(const QString &fereastra);
// Runs the opener; false when the window has none.
bool Deschide(const QString &fereastra, FereastraPrincipala &f, int parametru = 0);

// Called after every change of the registry; returns a token for Dezaboneaza.
int Aboneaza(std::function<void()> ascultator);
void Dezaboneaza(int token);
} // namespace RegistruFerestre

// A light stand-in for the main window, for windows tested on their own: it records
// every refresh call and caption, keeps working windows as plain top-level windows
// (one per name) and installs itself as the current main window while it lives.
class FereastraPrincipalaSimpla : public FereastraPrincipala {
public:
    FereastraPrincipalaSimpla();
    ~FereastraPrincipalaSimpla() override;

    struct Apel {
        int Tip;
        int NrZile;
    };
    std::vector<Apel> ApeluriReceptie, ApeluriDesf, ApeluriReture;
    QString TitluCurent;
    int AduseInFata = 0; // how many times an open working window was only brought forward

    void AfiseazaReceptie(quint8 Tip, qint16 NrZile) override { ApeluriReceptie.push_back({Tip, NrZile}); }
    void AfiseazaDesf(quint8 Tip, qint16 NrZile) override { ApeluriDesf.push_back({Tip, NrZile}); }
    void AfiseazaReture(quint8 Tip, qint16 NrZile) override { ApeluriReture.push_back({Tip, NrZile}); }
    void SetTitlu(const QString &titlu) override { TitluCurent = titlu; }
    QString Titlu() const override { return TitluCurent; }
    QWidget *Widget() override { return &m_fereastra; }
    QWidget *ArataCopil(const QString &nume, const std::function<QWidget *()> &creeaza) override;
    QWidget *Copil(const QString &nume) const override;

private:
    QWidget m_fereastra;
    std::map<QString, QPointer<QWidget>> m_copii;
    FereastraPrincipala *m_anterioara = nullptr;
};
