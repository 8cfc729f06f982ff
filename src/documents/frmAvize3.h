#pragma once
// "Listare avize/facturi": the text delivery notes of a day. The user picks a date,
// one of its distribution sheets and a point; OK shows that point's note (also
// written to acte/act.txt under the database folder), "Afiseaza toate avizele" the
// notes of every point one after another. The text may be edited, saved and opened
// through the File menu and printed raw on a dot-matrix printer chosen in the
// printer list: "Tiparire" the text shown, "Tipar Tot" every point's note from a
// typed position in the point list on.
//
// Opening: set `f` to the opener (it gives the date) and show the window modally
// (Dlg().ArataModal); or frmAvize3::Arata(parent, date). The window's values (date,
// sheet, print mode, flags) are kept for the whole run, from one opening to the next.
#include "documents/AvizText.h"

#include <QDate>
#include <QDialog>

class Calendar;
class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// What an opener offers the window: the date to open on.
class ApelantAvize {
public:
    virtual ~ApelantAvize() = default;
    virtual QDate DataDeTransmis() const = 0;
};

class frmAvize3 : public QDialog {
    Q_OBJECT
public:
    explicit frmAvize3(QWidget *parent = nullptr);

    // Opens the window modally on `data`.
    static void Arata(QWidget *parent, const QDate &data);

    ApelantAvize *f = nullptr;

    QMenuBar *mnuBar;
    QMenu *mnuFile;                 // "&File"
    QAction *mnuOpen, *mnuSave, *mnuSetareImprimanta, *mnuSetareFonturi, *mnuExit;
    QWidget *picSus;
    Calendar *datAviz;
    QComboBox *cboDesfasuratoare;
    QComboBox *cboPuncte;
    QComboBox *cboPrinters;
    QPushButton *cmdOK;
    QPushButton *cmdAfisTot;
    QPushButton *cmdPrint;          // "Tiparire"
    QPushButton *cmdTiparAll;       // "Tipar Tot"
    QPushButton *cmdPrintPag;       // "Pag"
    QPushButton *cmdClose;          // "Iesire din Avize"
    QPlainTextEdit *txtAct;

    // Values kept for the run.
    struct Valori {
        QDate Data;                 // the window's date
        qint32 DesfasuratorID = 0;  // the sheet of the last OK step
        quint8 Tiparire = 0;        // print mode of the last document kind looked up
        bool TipListabil = false;   // the kind of the last point looked up is listable
        qint32 MesajID = 0;         // its message
        bool FaraAct = false;       // the last fill produced no note
    };
    static Valori &Pastrate();
    // Forgets the kept values (a new run; tests).
    static void ReseteazaPastrate();

    void datAviz_Change();
    void cmdOK_Click();
    void cmdAfisTot_Click();
    void cmdPrint_Click();
    void cmdPrintPag_Click();
    void cmdTiparAll_Click();
    void mnuOpen_Click();
    void mnuSave_Click();

    // The text of the box, lines ending in CR LF.
    QString TextAct() const;
    // The five bytes every raw job begins with: ESC @, ESC SI, SI.
    static QByteArray CoduriImprimanta();
    static const QString NumeDocument;   // "Name document"
    static const QString MesajFaraImprimanta;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void Form_Load();
    void Aseaza();
    void IncarcaListe();
    void IncarcaDesfasuratoare(Recordset &rs);
    // The point of the list entry; false when the point is gone.
    bool CitestePunct(int index, AvizText::Punct &p, bool &listabil, int &tip);
    struct Sablon {
        bool AreFisier = false;     // DenFisier set
        QString Cale;
        qint32 TipActID = 0;
    };
    Sablon CitesteTipul(int tipPunct);
    void AfiseazaAviz(const AvizText::Punct &p, int tipPunct);
    // One raw job of the text shown; false (after saying why) when it was refused.
    bool TiparesteAct(const QByteArray &prefix);
    void ArataEroare(const DbEroare &e);

    bool m_incarcat = false;
};
