#pragma once
// The issue-number correction, a modeless window: find the publication received on a
// date (by its exact name, with suggestions while typing), see its receipt line and
// the points that were given the publication that day, type the right issue number
// and save it into the receipt line and the deliveries of that issue, in one
// transaction (see CorectareNumar.h).
//
// Opened by the main window's "Corectare numere inainte de reture" through Arata():
// one window at a time, owned by the main window; when it is open the command only
// brings it forward. "Renunta" closes it and the next opening starts afresh.
//
// As built here:
//   - the save rewrites the found issue only: the receipt line shown (by its key) and
//     the delivery lines with its publication, old Nr and Nr2 on the date of the
//     search; a date or a name changed after the search does not count, and the
//     window then shows the saved state of that search again;
//   - the number box takes only whole numbers (digits; a sign, a fraction or an
//     exponent empties it), up to the 32-bit range of the Nr columns;
//   - the suggestions match the typed start of the name literally.
#include "publications/CorectareNumar.h"

#include <QDialog>

class DTPicker;
class ListView;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmCorectNr : public QDialog {
    Q_OBJECT
public:
    explicit frmCorectNr(QWidget *parent = nullptr);
    ~frmCorectNr() override;

    // Shows the one window (made when none is open, else brought forward) and returns it.
    static frmCorectNr *Arata(QWidget *proprietar);
    // The open window, or nullptr.
    static frmCorectNr *Deschisa();

    QLineEdit *txtCauta;      // the publication's name
    DTPicker *dtp;            // the date
    QPushButton *cmdCauta;    // "Cauta"
    QListWidget *sugest;      // name suggestions
    QLabel *lblDenumire;
    QLabel *lblCant;
    QLabel *lblNimic;         // "Nici un rezultat."
    QLineEdit *txtNr;         // the new issue number
    QLabel *lblPret;
    QLabel *lblData;
    ListView *lstV;           // the deliveries of the publication on the date
    QPushButton *cmdSave;     // "Salveaza"
    QPushButton *cmdCancel;   // "Renunta"

    // What the last search found (Gasit false before a search and when nothing was found).
    const CorectareNumar::Exemplar &Gasit() const { return m_gasit; }

    // --- Event handlers -------------------------------------------------------------
    void txtCauta_Change();
    void txtCauta_KeyUp();
    void sugest_Click();
    void cmdCauta_Click();
    void txtNr_Change();
    void cmdSave_Click();
    void cmdCancel_Click();

    void reject() override;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void Form_Load();
    void Cauta(const QString &denumire, const QDate &data);
    void AfiseazaEticheta(QLabel *eticheta, const QString &text);

    CorectareNumar::Exemplar m_gasit;
    QString m_textCautat; // the name of the last search
    bool m_inchidere = false;
};
