#pragma once
// What the windows of text documents share (the delivery notes of frmAvize3, the
// return notes of frmAvizeRetur): the "&File" menu (Open..., Save..., two hidden
// settings items, E&xit), the top panel with the date, the points list, the printer
// list and the buttons, the document box in a fixed-pitch font, the layout by print
// mode, and the raw printing: every job is the five bytes ESC @ ESC SI SI and the
// text, named "Name document", sent to the queue chosen in the printer list (the
// default queue when none is chosen); the system's default printer is never changed.
//
// A derived window adds its own choosers to `Alegere` (between the date and the
// points), connects the buttons it implements, and calls Aseaza() at the end of its
// constructor. The print mode (1 raw text, 2 page printer, 0 nothing looked up yet)
// comes from ModTiparire().
#include "foundation/BazaDate.h"

#include <QDialog>
#include <functional>

class Calendar;
class QAction;
class QComboBox;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

class FereastraActeText : public QDialog {
    Q_OBJECT
public:
    FereastraActeText(QWidget *parent, const QString &nume, const QString &titlu);

    QMenuBar *mnuBar;
    QMenu *mnuFile;                 // "&File"
    QAction *mnuOpen, *mnuSave, *mnuSetareImprimanta, *mnuSetareFonturi, *mnuExit;
    QWidget *picSus;
    Calendar *datAviz;
    QComboBox *cboPuncte;
    QComboBox *cboPrinters;
    QPushButton *cmdOK;
    QPushButton *cmdAfisTot;        // "Afiseaza toate avizele"
    QPushButton *cmdPrint;          // "Tiparire"
    QPushButton *cmdTiparAll;       // "Tipar Tot"
    QPushButton *cmdPrintPag;       // "Pag"
    QPushButton *cmdClose;          // "Iesire din Avize"
    QPlainTextEdit *txtAct;
    QWidget *Web = nullptr;         // page area of print mode 2, when the window has one

    // "Tiparire": no printer chosen -> MesajFaraImprimanta; "Sigur vreti sa tipariti?";
    // the text shown as one raw job in print mode 1.
    void cmdPrint_Click();
    // "Pag": print mode 1 explains that page printing is for laser and ink-jet printers.
    void cmdPrintPag_Click();
    void mnuOpen_Click();
    void mnuSave_Click();

    // The text of the box, lines ending in CR LF.
    QString TextAct() const;
    // The five bytes every raw job begins with: ESC @, ESC SI, SI.
    static QByteArray CoduriImprimanta();
    static const QString NumeDocument;   // "Name document"
    static const QString MesajFaraImprimanta;
    // "Fisierul <cale> nu a fost gasit. Aplicatia nu poate continua!" (title "Facturare").
    static QString MesajSablonLipsa(const QString &cale);

protected:
    virtual quint8 ModTiparire() const = 0;
    virtual void Form_Load() = 0;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

    // The document box (or, in print mode 2, the page area `Web` when there is one)
    // fills the window below the top panel.
    void Aseaza();
    // The points (PuncteLucru not deleted, by Ordonare) with "DenScurta:   DenPunct",
    // the first selected, and the installed printers, none chosen.
    void IncarcaPuncteImprimante();
    // Shows a text read from a file or built (CR LF or LF).
    void ArataText(const QString &text);
    // One raw job of the text shown; false (after saying why) when it was refused.
    bool TiparesteAct();
    // "Tipar Tot": asks the 1-based start position ("Incep tiparirea cu Numar Punct:",
    // rounded half to even; below 1, Cancel or text stop); then, for each entry of the
    // points list from there on, selects it and runs `construieste`, which builds the
    // entry's document and says whether it is to be printed; in print mode 1 the text
    // shown goes out as one raw job. A refused job is reported and ends the run.
    void TiparesteTot(const std::function<bool()> &construieste);
    // "<number> <description> <source>", OK button.
    static void ArataEroare(const DbEroare &e);

    QHBoxLayout *Alegere;           // derived windows' choosers, after the date

private:
    bool m_incarcat = false;
};
