#pragma once
// The commission template editor: the commission and return-quota templates
// (SablonCote) edited in bulk, from three angles, one per tab:
//   "Clienti"    one client point (kinds 3 and 5) with every publication;
//   "Furnizori"  one supplier with every publication;
//   "Publicatie" one publication with every supplier (left grid) and every client
//                point (right grid).
// Each grid row shows the owner's template for the publication or, when there is
// none, the owner's general terms (ComisionGen, CotaRetGen). The save checks the
// values and writes one template row for every grid row whose commission or quota is
// not 0; it never deletes a row and leaves alone the rows it does not write.
//
// Shown modal by the main window's "Definire Comisioane si Cote de retur..."; nothing
// is set before and nothing is read after. "Close" is the only way out (Esc does
// nothing): with unsaved typing it asks "Salvati datele?" first.
//
// As built here:
//   - typing in either grid marks the editor changed (any key in a grid, any change
//     of a cell's text), so a tab click, a new choice or the closing asks before the
//     typing is lost;
//   - each save writes all its rows in one transaction: all of them or none;
//   - cells are read as numbers (an empty cell is 0): a fraction that the
//     publication dialog stored in a template is written back as it is, not
//     rounded to a whole number.
#include "foundation/BazaDate.h"
#include "publications/DefinireComisioane.h"
#include "publications/SablonCote.h"

#include <QDialog>
#include <QVariant>
#include <optional>
#include <vector>

class ComboMulti;
class Grid;
class QLabel;
class QPushButton;
class QTabBar;


class frmDefComis : public QDialog {
    Q_OBJECT
public:
    explicit frmDefComis(QWidget *parent = nullptr);

    QTabBar *tabComis;        // "Clienti", "Furnizori", "Publicatie"
    QLabel *lblClient;        // "Selectati clientul:" / "furnizorul:" / "publicatia:"
    ComboMulti *cboClient;    // clients, suppliers or publications of the tab
    QLabel *lblInfo;
    QPushButton *cmdSave;     // "Salvare"
    QPushButton *cmdClose;    // "Close"
    QLabel *lbl;              // "Publicatii:" / "Furnizori:"
    ::Grid *Grid;             // left grid
    QLabel *lblClienti;       // "Clienti:" (publication tab)
    ::Grid *GridClienti;      // right grid (publication tab)

    // 0 client, 1 supplier, 2 publication: the tab last loaded.
    int Mod() const { return m_mod; }
    // The grids may hold unsaved typing.
    bool Schimbat() const { return m_schimbat; }

    // --- Routines -----------------------------------------------------------------
    void CreeazaTaburi();
    void IncarcaClienti();
    void IncarcaFurnizori();
    void IncarcaPublicatii();
    // Left grid for the current client (1) or supplier (2).
    void UmpleGridPublicatii(quint8 tipProprietar);
    // Left grid for the current publication.
    void UmpleGridFurnizori();
    // Right grid for the current publication.
    void UmpleGridClienti();
    bool VerificaSabloane(int mod);
    bool CeluleNumerice(int mod);
    bool SalveazaSabloane(int mod);

    // --- Event handlers -------------------------------------------------------------
    void tabComis_Click(int index);
    // A row chosen in cboClient (also Enter in the box).
    void cboClient_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    // Esc: the window has no cancel button; "Close" is its way out.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    // The closing step: true when the window may close.
    bool PoateInchide();
    // "Salvati datele?" before the grids are left: true to go on.
    bool IntreabaSalvare();
    void Schimba();
    void GolesteGriduri();
    void CapGrid(::Grid &g, const QStringList &capete, const QList<int> &latimi);
    void Avertizeaza(const QString &publicatie, bool client, const QString &proprietar);
    static QString TextValoare(const std::optional<double> &v);
    static QString TextValoare(const QVariant &v);

    Recordset m_publicatii;
    Recordset m_furnizori;
    Recordset m_clienti;

    int m_mod = 0;
    bool m_schimbat = false;
    int m_pozitieIncarcata = -1;
    bool m_garda = false;
    bool m_inchis = false;

    // The owner (tabs 0, 1) or publication (tab 2) whose grids are shown.
    qint64 m_cheie = 0;
    QString m_nume;
    QVariant m_comisionGen, m_cotaGen; // the owner's general terms
    qint64 m_furnizorImplicit = 0;     // the publication's default supplier
};
