#pragma once
// "Aviz de retur" (TipForm 2) and "Formular de retur" (TipForm 3): the text return
// documents of one request date, one per point. OK shows the selected point's
// document (also written to acte/actretur.txt under the database folder), "Afiseaza
// toate avizele" every point's one after another, "Tiparire" prints the text shown
// raw and "Tipar Tot" builds and prints every listable point's document from a typed
// position in the point list on. The template of a point is its return-act row
// (TipActe by TipMeniu = TipForm and the point's kind); the fill is
// returns/ActRetur.h. The File menu, the lists, the layout and the printing are those
// of every text-document window (documents/FereastraActeText.h).
//
// Opening: set `f` (it gives the date) and `TipForm`, then show the window modally;
// or frmAvizeRetur::Arata(parent, date, tipForm).
#include "documents/AvizText.h"
#include "documents/FereastraActeText.h"
#include "documents/frmAvize3.h"

#include <QDate>
#include <optional>

class frmAvizeRetur : public FereastraActeText {
    Q_OBJECT
public:
    explicit frmAvizeRetur(QWidget *parent = nullptr);

    static void Arata(QWidget *parent, const QDate &data, quint8 tipForm);

    ApelantAvize *f = nullptr;
    quint8 TipForm = 0;             // 2 return note, 3 return form

    // The window's state, kept while it is open.
    QDate DataAct;                  // the request date of the documents built
    quint8 Tiparire = 0;            // print mode of the template last looked up
    qint32 MesajID = 0;             // message of the kind of the point last built
    bool ActGol = true;             // no document was made for the point last built

    void cmdOK_Click();
    void cmdAfisTot_Click();
    void cmdTiparAll_Click();

protected:
    quint8 ModTiparire() const override { return Tiparire; }
    void Form_Load() override;

private:
    struct PunctAles {
        AvizText::Punct Punct;
        int Tip = 0;
        bool Listabil = false;      // its kind's documents are printed by "Tipar Tot"
    };
    // The point of list entry `index`; false when it is gone.
    bool CitestePunct(int index, PunctAles &p);
    // The template path of the point's kind; sets the print mode and the message.
    QString SablonPunct(int tipPunct);
    // Fills the point's document; nullopt when its template file is missing (after
    // saying so). Database errors are thrown.
    std::optional<AvizText::Rezultat> ConstruiesteAct(const PunctAles &p);
    void AfiseazaActRetur(const PunctAles &p);
};
