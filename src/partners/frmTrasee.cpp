/*
 * Shows the routes in a list window and runs their add, edit and delete, from that window and from
 * the route buttons of other editors. The constructor fills Setari, binds the list and opens Rec;
 * IncarcaTrasee then copies the recordset into the list. The free functions do the same work for
 * an editor, and their result tells it whether to refill its box. Both delete paths consult
 * RefuzStergereTraseu first.
 */
#include "partners/frmTrasee.h"
#include "platform/ComboMulti.h"

#include "partners/frmAdTraseu.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmTrasee::frmTrasee(QWidget *parent) : FereastraLista(parent)
{
    setObjectName(QStringLiteral("frmTrasee"));
    setWindowTitle(QStringLiteral("Trasee"));
    setSizeGripEnabled(true);

    lvwTrasee = new ListView(this);
    lvwTrasee->setObjectName(QStringLiteral("lvwTrasee"));
    const ButoaneLista butoane = ButoaneStandard();
    cmdAdd = butoane.Add;
    cmdEdit = butoane.Edit;
    cmdDelete = butoane.Delete;
    cmdClose = butoane.Close;
    AsazaStandard(lvwTrasee, butoane);
    resize(420, 380);

    Setari.MesajFaraSelectieModificare = QStringLiteral("Selectati mai intai un traseu");
    Setari.ButoaneFaraSelectieModificare = Mesaj::OK;
    Setari.MesajFaraSelectieStergere = Setari.MesajFaraSelectieModificare;
    Setari.ButoaneFaraSelectieStergere = Mesaj::OK;
    Setari.IntrebareStergere = QStringLiteral("Sigur doriti sa stergeti datele traseului ");
    Setari.ButoaneIntrebare = Mesaj::YesNo | Mesaj::DefaultButton1;
    // Index of the "Denumire traseu" column, the one IncarcaTrasee fills with SetSubItem(1, ...);
    // change it if the columns are reordered.
    Setari.ColoanaNume = 1;
    Setari.CampCheie = QStringLiteral("TraseuID");
    Setari.ReumpleDupaOriceModificare = true;
    LeagaLista(lvwTrasee, cmdAdd, cmdEdit, cmdDelete, cmdClose);

    // Load
    Rec = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Traseu ORDER BY Ordine, TraseuID"));
    // The columns come before the rows, and both after Rec is opened, since IncarcaTrasee reads
    // from it.
    ColoaneTrasee();
    IncarcaTrasee();
}

void frmTrasee::ColoaneTrasee()
{
    lvwTrasee->ClearColumns();
    // Width 0 keeps the key out of sight while the row still carries it.
    lvwTrasee->AddColumn(QStringLiteral("ID"), 0);
    lvwTrasee->AddColumn(QStringLiteral("Denumire traseu"), 2000);
}

void frmTrasee::IncarcaTrasee()
{
    if (Rec.RecordCount() == 0) {
        ActiveazaComenzi(false);
        return;
    }
    // The recordset stays open between fills and the loop below leaves it past its last row, so a
    // refill has to go back to the start.
    Rec.MoveFirst();
    lvwTrasee->Clear();
    while (!Rec.Eof()) {
        ElementLista e = lvwTrasee->Add(Rec.Text(QStringLiteral("TraseuID")));
        e.SetSubItem(1, Rec.Text(QStringLiteral("DenTraseu")));
        Rec.MoveNext();
    }
    ActiveazaComenzi(true);
}

void frmTrasee::ArataDialog()
{
    frmAdTraseu d(this);
    d.f = this;
    Dlg().ArataModal(d);
}

// One reason is reported at a time. Niciunul is the value that lets the delete go on; a new
// RefuzTraseu value without a case here would also end in true.
bool frmTrasee::StergerePermisa(qint64 cheie, const ElementLista &)
{
    switch (RefuzStergereTraseu(BazaDate::Curenta(), cheie)) {
    case RefuzTraseu::Puncte:
        MsgBox(QStringLiteral("Acest Traseu nu poate fi sters pentru ca are asociate puncte de lucru."), Mesaj::OK);
        return false;
    case RefuzTraseu::Soferi:
        MsgBox(QStringLiteral("Acest Traseu nu poate fi sters pentru ca exista soferi asociati."), Mesaj::OK);
        return false;
    case RefuzTraseu::Desfasuratoare:
        MsgBox(QStringLiteral("Acest Traseu nu poate fi sters pentru ca exista desfasuratoare asociate."), Mesaj::OK);
        return false;
    case RefuzTraseu::Niciunul: break;
    }
    return true;
}

bool AdaugaTraseuDinEditor(ApelantDialog &editor, QWidget *parinte)
{
    // Adaug tells the dialog its mode: 1 adds, 2 (in ModificaTraseuDinEditor) edits.
    editor.Adaug = 1;
    frmAdTraseu d(parinte);
    d.f = &editor;
    Dlg().ArataModal(d);
    return editor.ESTE_OK;
}

bool ModificaTraseuDinEditor(ApelantDialog &editor, Recordset &rec, ComboMulti *caseta, QWidget *parinte)
{
    if (caseta->ListIndex() < 0) {
        MsgBox(QStringLiteral("Selectati un traseu valid!"), Mesaj::OK);
        return false;
    }
    // Makes the chosen route the current row of the box's recordset before the dialog opens. A key
    // that is not found ends the edit without a message.
    if (!rec.FindFirst(QStringLiteral("TraseuID"), caseta->Value())) return false;
    editor.Adaug = 2;
    frmAdTraseu d(parinte);
    d.f = &editor;
    Dlg().ArataModal(d);
    return editor.ESTE_OK;
}

bool StergeTraseuDinEditor(ComboMulti *caseta)
{
    if (caseta->ListIndex() < 0) {
        MsgBox(QStringLiteral("Selectati un traseu valid!"), Mesaj::OK);
        return false;
    }
    const QVariant cheie = caseta->Value();
    const QString nume = VarText(caseta->Column(1));
    BazaDate &bd = BazaDate::Curenta();
    // The try covers the check as well as the delete, so a database error in either is shown and
    // gives false.
    try {
        QString refuz;
        switch (RefuzStergereTraseu(bd, VarLong(cheie))) {
        // The refusal texts begin with the closing quote: for a route named Nord the message reads
        // "Traseul 'Nord' nu poate fi sters...".
        case RefuzTraseu::Puncte: refuz = QStringLiteral("' nu poate fi sters pentru ca este asociat cu puncte de lucru si clienti"); break;
        case RefuzTraseu::Soferi: refuz = QStringLiteral("' nu poate fi sters pentru ca este asociat cu delegati (soferi)"); break;
        case RefuzTraseu::Desfasuratoare: refuz = QStringLiteral("' nu poate fi sters pentru ca este asociat cu desfasuratoare"); break;
        case RefuzTraseu::Niciunul: break;
        }
        if (!refuz.isEmpty()) {
            MsgBox(QStringLiteral("Traseul '") + nume + refuz, Mesaj::OK | Mesaj::Information);
            return false;
        }
        // No is the preselected button, and any answer but Yes keeps the route.
        if (MsgBox(QStringLiteral("Sigur stergeti '") + nume + QStringLiteral("'?"),
                   Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2)
            != Mesaj::RaspunsYes)
            return false;
        StergeTraseu(bd, cheie);
    } catch (const DbEroare &e) {
        // Number, description and source, separated by blanks.
        MsgBox(e.TextCuSursa(),
               Mesaj::OK | Mesaj::Critical);
        return false;
    }
    return true;
}
