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
#include "documents/FereastraActeText.h"

#include <QDate>

// What an opener offers the window: the date to open on.
class ApelantAvize {
public:
    virtual ~ApelantAvize() = default;
    virtual QDate DataDeTransmis() const = 0;
};

class frmAvize3 : public FereastraActeText {
    Q_OBJECT
public:
    explicit frmAvize3(QWidget *parent = nullptr);

    // Opens the window modally on `data`.
    static void Arata(QWidget *parent, const QDate &data);

    ApelantAvize *f = nullptr;

    QComboBox *cboDesfasuratoare;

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
    void cmdTiparAll_Click();

protected:
    quint8 ModTiparire() const override;
    void Form_Load() override;

private:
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
};
