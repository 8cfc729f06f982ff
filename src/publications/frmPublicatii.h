#pragma once
// The publications viewer: the whole catalogue, the received lines of the chosen
// publication (newest first) and, for one received line, which points were given
// that issue on its receipt date and what they sent back. Three corrections, each
// written at once: the price of one received line and the name of a publication
// (both through the edit-one-text dialog frmModificare), and the delete of a
// publication that goods were never moved for, with its standing orders, commission
// templates and prices.
//
// Shown modal and maximized by the main window's "Vizualizare Publicatii ...";
// nothing is set before and nothing is read after.
//
// As built here:
//   - a price that is not a number (letters, a comma, a sign, an empty text) is
//     refused with a message and nothing is written;
//   - a rename is trimmed; an empty name, or one longer than 50 characters, is
//     refused with a message;
//   - in the distribution's "Total" what a point sent back is counted once for the
//     point, however many delivery lines of the issue it has on the date;
//   - the delete refuses a publication with any movement of goods (received,
//     delivered or returned lines, archived ones too), as the catalogue does, and
//     removes its price row together with its orders and templates, in one
//     transaction;
//   - the received lines' "Data Retur" and "CantRetur" show the line's return to its
//     supplier (DetaliiPublicatie.DataRetur and CantitateReturSuma) when there is one.
#include "foundation/BazaDate.h"
#include "foundation/frmModificare.h"

#include <QDate>
#include <QDialog>
#include <map>

class ListView;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPublicatii : public QDialog, public ApelantModificare {
    Q_OBJECT
public:
    explicit frmPublicatii(QWidget *parent = nullptr);

    // Every publication (Sters ones too), by name; opened at the load.
    Recordset RecPublicatii;
    // OK and Get_Modif (from ApelantModificare): the edit-one-text dialog's answer.

    QLabel *lblCount;           // "<n> publicatii in catalog"
    QLabel *lblCautare;         // "Cautare"
    QLineEdit *txtPublicatie;   // search by the start of the name while typing
    ListView *lvwPublicatii;    // the publications
    ListView *lvwNumere;        // the received lines of one publication
    QPushButton *cmdEditNr;     // "Modificare numar"
    QPushButton *cmdEditPret;   // "Modificare pret"
    ListView *lvwDetalii;       // where one received line went
    QPushButton *cmdEditPublic; // "Modificare publicatie"
    QPushButton *cmdDelete;     // "Sterge publicatie"
    QLineEdit *txtCautare;      // search on Enter
    QPushButton *cmdSave;       // "&Terminare"

    // --- Routines -----------------------------------------------------------------
    void ColoanePublicatii();
    void ColoaneNumere();
    void ColoaneDetalii();
    void AfiseazaPublicatii();
    void AfiseazaNumere(qint64 publicatieId);
    void AfiseazaDetalii(qint64 publicatieId, qint64 nr, const QString &nr2, const QDate &data);

    // The receipt date kept, hidden, with a line of lvwNumere (by its IntrariID tag).
    QDate DataLinieNumere(int index) const;

    // --- Event handlers -------------------------------------------------------------
    void lvwPublicatii_Click(int index);
    void lvwNumere_Click(int index);
    void txtPublicatie_Change();
    void txtCautare_Enter();
    void cmdEditNr_Click();
    void cmdEditPret_Click();
    void cmdEditPublic_Click();
    void cmdDelete_Click();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    // Shows frmModificare with a title and a text; the answer lands in OK / Get_Modif.
    void Modifica(const QString &titlu, const QString &text);
    void AfiseazaDetaliiLinie(int index);
    void Selecteaza(ListView &lista, int index);

    std::map<qint64, QDate> m_dateNumere; // IntrariID -> receipt date
};
