/*
 * Shows the sellers in a sortable list window with add, edit and delete. The constructor fills
 * Setari, binds the list and opens RecVanz, from which IncarcaVanzatori builds the rows. The
 * overrides supply the seller dialog, the check that refuses deleting an assigned seller, and the
 * message for a failed delete.
 */
#include "partners/frmVanzator.h"

#include "partners/frmAddVanzator.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

bool VanzatorAsociat(BazaDate &bd, qint64 vanzID)
{
    // The test is made on the assignment table VanzPL, not on Vanzatori, so a seller without
    // assignments gives false.
    return ProtocolDialog::ExistaRand(bd, QStringLiteral("VanzPL"), QStringLiteral("VanzID"), vanzID);
}

frmVanzator::frmVanzator(QWidget *parent) : FereastraLista(parent)
{
    setObjectName(QStringLiteral("frmVanzator"));
    setWindowTitle(QStringLiteral("Vanzatori"));
    setSizeGripEnabled(true);

    lvwVanzator = new ListView(this);
    lvwVanzator->setObjectName(QStringLiteral("lvwVanzator"));
    lvwVanzator->SetSortareLaClic(true);
    const ButoaneLista butoane = ButoaneStandard();
    cmdAdd = butoane.Add;
    cmdEdit = butoane.Edit;
    cmdDelete = butoane.Delete;
    cmdClose = butoane.Close;
    AsazaStandard(lvwVanzator, butoane);
    resize(620, 420);

    Setari.MesajFaraSelectieModificare = QStringLiteral("Selectati un vanzator");
    Setari.ButoaneFaraSelectieModificare = Mesaj::OK;
    Setari.MesajFaraSelectieStergere = QStringLiteral("Selectati mai intai un vanzator");
    Setari.ButoaneFaraSelectieStergere = Mesaj::OK;
    Setari.IntrebareStergere = QStringLiteral("Sigur doriti sa stergeti datele vanzatorului ");
    Setari.ButoaneIntrebare = Mesaj::YesNo | Mesaj::DefaultButton1;
    // Column 1 is "Nume, Prenume"; StergerePermisa reads the same column through rand.SubItem(1),
    // so the two change together.
    Setari.ColoanaNume = 1;
    Setari.CampCheie = QStringLiteral("VanzID");
    Setari.ReumpleDupaOriceModificare = true;
    LeagaLista(lvwVanzator, cmdAdd, cmdEdit, cmdDelete, cmdClose);

    // Load. Inactiv holds 0 or 1, so the active sellers (0) come first in ascending
    // order.
    RecVanz = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Vanzatori ORDER BY Inactiv ASC, VanzID ASC"));
    // The column order set here fixes the SetSubItem numbers used by the fill that follows.
    ColoaneVanzatori();
    IncarcaVanzatori();
}

void frmVanzator::ColoaneVanzatori()
{
    lvwVanzator->ClearColumns();
    lvwVanzator->AddColumn(QStringLiteral("ID"), 0);
    lvwVanzator->AddColumn(QStringLiteral("Nume, Prenume"), 3000);
    lvwVanzator->AddColumn(QStringLiteral("Serie"), 600);
    lvwVanzator->AddColumn(QStringLiteral("Nr"), 800);
    lvwVanzator->AddColumn(QStringLiteral("CNP"), 1400);
    lvwVanzator->AddColumn(QStringLiteral("Eliberat"), 1500);
    lvwVanzator->AddColumn(QStringLiteral("Activ"), 600);
}

void frmVanzator::IncarcaVanzatori()
{
    if (RecVanz.RecordCount() == 0) {
        ActiveazaComenzi(false);
        return;
    }
    lvwVanzator->Clear();
    // Rows take the recordset's order: with sellers 3 and 5 active and 2 inactive, the list shows
    // 3, 5, 2.
    for (RecVanz.MoveFirst(); !RecVanz.Eof(); RecVanz.MoveNext()) {
        ElementLista e = lvwVanzator->Add(RecVanz.Text(QStringLiteral("VanzID")));
        e.SetSubItem(1, RecVanz.Text(QStringLiteral("Nume")));
        e.SetSubItem(2, RecVanz.Text(QStringLiteral("Serie")));
        e.SetSubItem(3, RecVanz.Text(QStringLiteral("NrBI")));
        e.SetSubItem(4, RecVanz.Text(QStringLiteral("CNP")));
        e.SetSubItem(5, RecVanz.Text(QStringLiteral("Eliberat")));
        const bool inactiv = RecVanz.Bool(QStringLiteral("Inactiv"));
        // The column is headed "Activ" while the field says the opposite, so the value is turned
        // round: Inactiv = 1 shows "NU".
        e.SetSubItem(6, inactiv ? QStringLiteral("NU") : QStringLiteral("DA"));
        if (inactiv) e.SetForeColor(QColor(255, 0, 0));
    }
    ActiveazaComenzi(true);
}

void frmVanzator::ArataDialog()
{
    frmAddVanzator d(this);
    // Set before the dialog is shown, since ArataModal runs it and the dialog reaches this window
    // through f.
    d.f = this;
    Dlg().ArataModal(d);
}

bool frmVanzator::StergerePermisa(qint64 cheie, const ElementLista &rand)
{
    // The cheap way out comes first: a seller without assignments is allowed with no message.
    // Otherwise the refusal names the seller from the list row, so no further query is needed.
    if (!VanzatorAsociat(BazaDate::Curenta(), cheie)) return true;
    MsgBox(QStringLiteral("Vanzatorul '") + rand.SubItem(1)
               + QStringLiteral("' nu poate fi sters pentru ca este asociat cu puncte de lucru si clienti"),
           Mesaj::OK | Mesaj::Information);
    return false;
}

void frmVanzator::EroareStergere(const DbEroare &e)
{
    // Shows the error's text alone, without the source that the route editor's delete adds through
    // TextCuSursa.
    MsgBox(e.Text(), Mesaj::OK);
}
