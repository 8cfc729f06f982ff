#pragma once
// "Lista Receptiilor" / "Lista Livrarilor" / "Lista Returelor": the document list.
// The user finds goods-received notes (Tip 1) or delivery notes (Tip 2) by number,
// series or a date range, sees the lines of the note selected in the upper list in the
// lower one and deletes a note; in the goods-received kind lines can also be detached
// from their note or moved to another note. Tip 3 (returns) lists nothing.
//
// Opening: a new window, `Tip` set before it loads, shown modally; the load step
// (Form_Load) runs at the first showing, or when called.
//
// As built here:
//   - the search binds every value: a box's number (the number its text begins with)
//     is compared with "=", the series is a pattern in which only "*" and "?" are
//     wildcards, dates include both ends;
//   - every delete, "Eliminare" and "Transfer" writes all or nothing (one transaction);
//   - "Transfer" refuses lines of another supplier than the target note's document;
//   - a delivery line is priced from its issue's receipt line of its date, else from
//     its own price (PretLivrare.h); an issue with no receipt line at all shows "0";
//   - a database error in a search or refresh is reported with number, description
//     and source;
//   - a search that finds notes enables the delete button in every kind.
#include <QDialog>
#include <QList>
#include <QVariant>

class Calendar;
class ListView;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Recordset;

class frmListaActe : public QDialog {
    Q_OBJECT
public:
    explicit frmListaActe(QWidget *parent = nullptr);

    // 1 goods-received notes, 2 delivery notes, 3 returns. Set before the load.
    quint8 Tip = 1;

    QWidget *picSus;
    Calendar *datInit;
    Calendar *datEnd;
    QLineEdit *txtSerie;
    QLineEdit *txtNr;
    QLabel *lblNrNIR;
    QLineEdit *txtNrNIR;
    QPushButton *cmdCauta;
    QPushButton *cmdExit;
    QWidget *picCentru;
    ListView *lvwActe;
    QLabel *lblNrActe;
    QWidget *picNIR;
    QPushButton *cmdNIR;
    QPushButton *cmdEdit;
    QPushButton *cmdDelete;
    ListView *lvwDetalii;
    QLabel *lblNrDetalii;
    QWidget *picDetalii;
    QPushButton *cmdTransfer;
    QPushButton *cmdEliminare;
    QWidget *picJos;

    void Form_Load();
    void cmdCauta_Click();
    // The lines of the note selected in the upper list.
    void ReimprospateazaDetalii();
    void cmdDelete_Click();
    void cmdNIR_Click();
    void cmdEliminare_Click();
    void cmdTransfer_Click();

    // The series as a LIKE pattern (ESCAPE '\'): "*" and "?" are wildcards, "%", "_"
    // and "\" plain text.
    static QString TiparSerie(const QString &serie);
    // The date text of the lists: 05-07-2007; empty when there is no date.
    static QString TextData(const QVariant &v);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ColoaneNIR();
    void ColoaneDetaliiNIR();
    void ColoaneAvize();
    void ColoaneDetaliiAvize();
    void AfiseazaListaNIR(Recordset &rs);
    void AfiseazaDetaliiNIR();
    void AfiseazaListaAvize(Recordset &rs);
    void AfiseazaDetaliiAvize();
    void GolesteListe();
    void Reselecteaza(int index);
    qint64 CheieSelectata() const;
    bool SelectieDetalii(QList<qint64> &chei);

    bool m_incarcat = false;
    qint64 m_cheieDetalii = -1;
};
