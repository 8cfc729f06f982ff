#pragma once
// The listing window "LISTARE": shows the text that an XML listing template gives
// (SablonListare), renders it again on demand, prints it as one raw text job and
// saves it as a text file. The user may edit the text before printing or saving.
//
// Opening: set `f` to the opener and `NumeFisier` to the template's full path, then
// show the window modally through Dlg().ArataModal.
#include <QDialog>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class Recordset;

// What a window that opens the listing offers it: its recordset Rec, which a
// template's "Implicit" data source stands for.
class ApelantActe {
public:
    virtual ~ApelantActe() = default;
    // The opener's Rec; nullptr when it has none.
    virtual Recordset *RecActe() = 0;
};

class frmActe : public QDialog {
    Q_OBJECT
public:
    explicit frmActe(QWidget *parent = nullptr);

    // Set by the opener before the window is shown.
    ApelantActe *f = nullptr;
    QString NumeFisier;

    QMenuBar *mnuBar;
    QMenu *mnuFile;              // "&File"
    QAction *mnuOpen;            // "Open": nothing
    QAction *mnuSave;            // "Save": nothing
    QAction *mnuSetareImprimanta;// "Setare imprimanta...": nothing
    QAction *mnuSetareFonturi;   // "Setare fonturi...": nothing
    QAction *mnuExit;            // "Exit": closes
    QWidget *picSus;             // the button strip at the top
    QPushButton *cmdRefresh;     // "Refresh"
    QPushButton *cmdPrint;       // "Tiparire"
    QPushButton *cmdSave;        // "Salvare"
    QPushButton *cmdClose;       // "Inchidere"
    QPlainTextEdit *txtAct;      // the listing
    QWidget *picJos;             // the strip at the bottom

    // Renders the template into txtAct. A template that cannot be used leaves the
    // text as it was and says why.
    void GenereazaListare();
    // The text as the box shows it, every line ending with CR LF.
    QString TextAct() const;

    void cmdRefresh_Click();
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    // The document name of the printed job.
    static const QString NumeDocument;   // "Name document"

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Form_Load();
    void Aseaza();
    bool m_incarcat = false;
};
