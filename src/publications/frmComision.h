#pragma once
// The missing-commission prompt: asks for the commission and the return quota of one
// owner (a client point or a supplier) for one publication and has that one template
// row (SablonCote) written by SablonCote::SalveazaTermeni, added or, when one exists
// already, the first one found updated.
//
// The estimated receipt (for the supplier of a line) and the distribution sheet (for
// a client point whose kind works with commission) open it when their own lookup
// found no template row. Protocol, in this order:
//
//     frmComision p(this);
//     p.f = this;                      // the opener, an ApelantComision
//     p.Tip = 2;                       // 1 client point, 2 supplier
//     p.PunctID = furnizorId;          // the owner's key (FurnizorID when Tip is 2)
//     p.PublicatieID = publicatieId;
//     p.lblClient->setText(frmComision::TextProprietar(2, numeFurnizor));
//     p.lblPublicatie->setText(frmComision::TextPublicatie(BazaDate::Curenta(), publicatieId));
//     Dlg().ArataModal(p);
//     if (OK) ...the row exists now...
//
// or, in one call, frmComision::Cere(...), which does the same and returns OK.
//
// Afterwards the opener's OK is true only when the row was written and committed;
// false after Cancel (Esc), and nothing was written. The prompt writes OK exactly
// once, when it closes; it never reads it. When the write fails, the error is shown
// and the prompt stays open (the user may try again or cancel).
//
// Typing: both boxes take digits and Backspace only (the commission at most 2
// characters, the quota 3); a box that gets the focus has its text selected; Down and
// Up move to the next and previous control; Enter is the OK button. OK checks, in
// order: commission empty ("Completati comisionul!"), quota empty ("Completati cota
// de retur!"), commission outside 0..100, quota outside 0..100; the first failure is
// shown, its box gets the focus, and nothing is written.
#include "foundation/BazaDate.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// What a window that opens the prompt offers it.
struct ApelantComision {
    bool OK = false; // true after the template row was written
};

class frmComision : public QDialog {
    Q_OBJECT
public:
    explicit frmComision(QWidget *parent = nullptr);

    // --- Set by the opener before the prompt is shown ------------------------------
    quint8 Tip = 0;            // 1 client point (SablonCote.PunctID), 2 supplier (SablonCote.FurnizorID)
    qint16 PunctID = 0;        // the owner's key: PunctID for Tip 1, FurnizorID for Tip 2
    qint16 PublicatieID = 0;   // the publication of the row
    ApelantComision *f = nullptr;

    // --- Controls --------------------------------------------------------------------
    QLabel *lblTitlu;          // heading "Titlu"
    QLabel *lblClient;         // the owner line, set by the opener
    QLabel *lblPublicatie;     // the publication line, set by the opener
    std::array<QLineEdit *, 2> txtComision{}; // [0] commission %, [1] return quota %
    QPushButton *cmdOK;        // "OK", default button
    QPushButton *cmdCancel;    // "Cancel", Esc

    // The owner line: "Client: " (Tip 1) or "Furnizor: " (Tip 2) and the name.
    static QString TextProprietar(quint8 tip, const QString &nume);
    // The publication line: "Publicatie: " + name + " Tip: " + the kind's name.
    static QString TextPublicatie(const QString &denumire, const QString &tipPublicatie);
    // The same, with the name and the kind's name read from the database.
    static QString TextPublicatie(BazaDate &bd, qint64 publicatieId);

    // The whole protocol in one call: shows the prompt for the owner and publication
    // and returns the opener's OK.
    static bool Cere(ApelantComision &apelant, quint8 tip, qint16 cheieProprietar, qint16 publicatieId,
                     const QString &numeProprietar, const QString &textPublicatie, QWidget *parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();
    // Esc: the same as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Refuza(const QString &mesaj, int caseta);
    bool m_raspuns = false; // OK already written
};
