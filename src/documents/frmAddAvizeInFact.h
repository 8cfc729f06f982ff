#pragma once
// The delivery-note picker of the client invoice window: the chosen client's delivery
// notes not yet invoiced (ActeIesiri.Facturat 0), by key, each with its value without
// VAT, its VAT and its value with VAT (documents/SumeFactura.h); a note without lines
// reads "Anulat". "&Add" moves the ticked notes into the invoice window's list
// (`Destinatie`), whose rows are laid out as ColoaneFactura says; the dialog stays
// open until "&Inchidere <ESC>". It writes nothing to the database.
//
// Notes already in the invoice window's list are not offered again, and an "Anulat"
// note is refused here ("Nu puteti factura avize anulate!"), never added. A note with
// a line without a price is listed without amounts and refused when ticked, with the
// deleted-publications message naming the note and the issue: nothing is invoiced at
// 0 in silence.
#include "documents/SumeFactura.h"

#include <QDialog>
#include <QHash>
#include <QSet>

class ListView;
class Recordset;
class QLabel;
class QPushButton;

class frmAddAvizeInFact : public QDialog {
    Q_OBJECT
public:
    explicit frmAddAvizeInFact(QWidget *parent = nullptr);

    // Set by the opener before the dialog is shown.
    qint32 PunctID = 0;              // the client
    ListView *Destinatie = nullptr;  // the invoice window's list

    QLabel *lblAntet;
    ListView *lvw;                   // ticks; tag: ActID
    QPushButton *cmdAdd;             // "&Add"
    QPushButton *cmdClose;           // "&Inchidere <ESC>"

    // Heading and list (done once, when the dialog is first shown).
    void Incarca();
    // Another picker (return documents) lists its own documents in the same layout.
    virtual void UmpleLista();
    void cmdAdd_Click();

    // The invoice window's list: column 0 the note's ActID (hidden), then these; each
    // row's tag holds the note's PunctID. The amounts show with two decimals; the
    // hidden columns from ColExacta on hold the same three amounts exactly (Text),
    // which the invoice window adds.
    static void ColoaneFactura(ListView *lista);
    static constexpr int ColExacta = 8;

    inline static const QString Antet = QStringLiteral("Avizele nefacturate ale clientului:  ");
    inline static const QString MesajAnulat = QStringLiteral("Nu puteti factura avize anulate!");

protected:
    void showEvent(QShowEvent *e) override;
    // The documents the invoice window already lists (they are not offered again).
    QSet<qint64> ActeListate() const;
    // The client's name, shown on every row.
    QString NumeClient() const;
    // One row of the list: series, number, date, the amounts (or "Anulat"), the client.
    void AdaugaRand(const Recordset &rs, qint64 actID, const SumeFactura::SumeAct &s, const QString &client);

private:
    bool m_incarcat = false;
    QHash<qint64, QString> m_faraPret;  // listed notes with a line without a price: their refusal
};
