#pragma once
// "Fluturasi" / "Note de livrare": a modal window opened from the distribution
// sheet that lays out, in a grid of its own, the sheet's slips (Tip 1 filled, Tip 2
// blank; the toggle switches between them) or the delivery note of one point (Tip 3,
// with the next point's note below it when the sheet is short), and prints, previews
// and exports that grid. It reads the sheet through a read-only view and writes
// nothing. The layouts themselves are distribution/FluturasiGrid.h.
//
// Printing: "Tiparire" the whole grid, "Pag" one page asked for, "Preview" at 100 %,
// "Tipar Tot" (notes) every listed point from a typed position on, one page per point
// or per two points when their notes share a page. A typed page or position is a
// whole number from 1 to 255; anything else prints nothing.
#include "distribution/FluturasiGrid.h"

#include <QDate>
#include <QDialog>

class Grid;
class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;

class frmFluturasi : public QDialog {
    Q_OBJECT
public:
    explicit frmFluturasi(const Fluturasi::VedereDesfasurator &foaie, QWidget *parent = nullptr);

    // Opens the window modally and maximized in mode `tip` over the sheet `foaie`.
    static void Arata(QWidget *parent, const Fluturasi::VedereDesfasurator &foaie, quint8 tip);

    // --- Public members (set before the window is shown) --------------------------
    quint8 Tip = 1;  // 1 slips, 2 blank slips, 3 delivery notes

    // --- State ---------------------------------------------------------------------
    QDate DataNote;             // the notes' date: the sheet's DataDeTransmis
    bool DouaNote = false;      // the last build put the next point's note on the page
    int RanduriFluturasi = 0;   // the slips' pitch constant (pairs half of it apart)

    // --- Controls --------------------------------------------------------------------
    QWidget *picSus;
    QCheckBox *chkOrientare;     // "Tipar Portret"
    QPushButton *cmdFlutur;      // toggle: blank slips while down
    QComboBox *cboPuncte;        // item data: PunctID
    QPushButton *cmdOK;
    QPushButton *cmdPrintPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdPrintPag;    // "Pag"
    QPushButton *cmdTiparAll;    // "Tipar Tot"
    QPushButton *cmdExport;
    QPushButton *cmdClose;
    ::Grid *Grid;

    // The load (once; also run by the first show).
    void Incarca();
    void SetarePagina();
    void ModNoteLivrare(bool note);
    void IncarcaPuncte();
    void CreeazaFluturasi(quint8 mod);
    // The notes of `punct` and, when they fit, of the point listed after the chosen one.
    void CreeazaNoteLivrare(qint64 punct);

    void cmdOK_Click();
    void cmdPrint_Click();
    void cmdPrintPag_Click();
    void cmdPrintPreview_Click();
    void cmdTiparAll_Click();
    void cmdExport_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Aseaza();
    Fluturasi::VedereDesfasurator m_foaie;
    bool m_incarcat = false;
    bool m_tiparire = false;    // a print-all run is going on
};
