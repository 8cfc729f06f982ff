/*
 * Shows the drivers with their papers, car, route and dates, and offers add, edit and delete. The
 * constructor takes its buttons and layout from the shared list window, sets the messages in
 * Setari, and loads RecSoferi, from which IncarcaSoferi builds the rows. Before a deletion
 * StergerePermisa asks SoferPeFacturi whether the driver appears on an invoice, and refuses if so.
 */
#include "partners/frmSoferi.h"

#include "foundation/Denumiri.h"

#include "partners/IstoricFiscal.h"
#include "partners/frmAddSoferi.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

namespace {

// One list column: its heading and its width.
struct ColoanaSoferi {
    const char *Antet;
    int Latime; // twips
};
// The order gives the subitem numbers used in IncarcaSoferi, from 0 for the hidden "ID" to 9 for
// "Data stop". Change both places together.
const ColoanaSoferi kColoaneSoferi[] = {{"ID", 0},          {"Nume, Prenume", 2000}, {"Serie BI", 800},  {"Nr BI", 1000},
                            {"CNP", 1500},      {"Eliberat", 1500},      {"Nr masina", 1500}, {"Traseu", 1500},
                            {"Data start", 1200}, {"Data stop", 1200}};

// Gives an empty cell for a missing or invalid date; 5 March 2024 becomes "05.03.2024".
QString TextData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

} // namespace

// True when at least one row of FacturiIesiri carries this driver's key.
bool SoferPeFacturi(BazaDate &bd, qint64 soferID)
{
    return ProtocolDialog::ExistaRand(bd, QStringLiteral("FacturiIesiri"), QStringLiteral("SoferID"), soferID);
}

frmSoferi::frmSoferi(QWidget *parent) : FereastraLista(parent)
{
    setObjectName(QStringLiteral("frmSoferi"));
    setWindowTitle(QStringLiteral("Delegati (conducatori auto)"));
    setSizeGripEnabled(true);

    lvwSoferi = new ListView(this);
    lvwSoferi->setObjectName(QStringLiteral("lvwSoferi"));
    lvwSoferi->SetSortareLaClic(true);
    const ButoaneLista butoane = ButoaneStandard();
    cmdAdd = butoane.Add;
    cmdEdit = butoane.Edit;
    cmdDelete = butoane.Delete;
    cmdClose = butoane.Close;
    cmdDelete->setToolTip(QStringLiteral("Stergere sofer se poate efectua si cu tasta DELETE"));
    AsazaStandard(lvwSoferi, butoane);
    resize(900, 420);

    Setari.MesajFaraSelectieModificare = QStringLiteral("Selectati mai intai un sofer");
    Setari.ButoaneFaraSelectieModificare = Mesaj::OK;
    Setari.MesajFaraSelectieStergere = Setari.MesajFaraSelectieModificare;
    Setari.ButoaneFaraSelectieStergere = Mesaj::OK;
    Setari.IntrebareStergere = QStringLiteral("Sigur doriti sa stergeti datele soferului ");
    // Yes is the default answer here, so Enter confirms the deletion.
    Setari.ButoaneIntrebare = Mesaj::YesNo | Mesaj::DefaultButton1;
    // Column 1 is the driver's name, from NumeSofer; column 0 is the key, with width 0.
    Setari.ColoanaNume = 1;
    Setari.CampCheie = QStringLiteral("SoferID");
    Setari.ReumpleDupaOriceModificare = false;
    LeagaLista(lvwSoferi, cmdAdd, cmdEdit, cmdDelete, cmdClose);

    // Load; the drivers in key order.
    RecSoferi = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Soferi ORDER BY SoferID"));
    ColoaneSoferi();
    IncarcaSoferi();
}

void frmSoferi::ColoaneSoferi()
{
    lvwSoferi->ClearColumns();
    for (const ColoanaSoferi &c : kColoaneSoferi) lvwSoferi->AddColumn(QString::fromLatin1(c.Antet), c.Latime);
}

void frmSoferi::IncarcaSoferi()
{
    if (RecSoferi.RecordCount() == 0) {
        ActiveazaComenzi(false);
        return;
    }
    // The route names are read once per fill, not once per driver, and are looked up by TraseuID
    // in the loop.
    const Denumiri trasee(BazaDate::Curenta(), QStringLiteral("SELECT TraseuID, DenTraseu FROM Traseu"));

    lvwSoferi->Clear();
    for (RecSoferi.MoveFirst(); !RecSoferi.Eof(); RecSoferi.MoveNext()) {
        ElementLista e = lvwSoferi->Add(RecSoferi.Text(QStringLiteral("SoferID")));
        e.SetSubItem(1, RecSoferi.Text(QStringLiteral("NumeSofer")));
        e.SetSubItem(2, RecSoferi.Text(QStringLiteral("Serie")));
        e.SetSubItem(3, RecSoferi.Text(QStringLiteral("NrBI")));
        e.SetSubItem(4, RecSoferi.Text(QStringLiteral("CNP")));
        e.SetSubItem(5, RecSoferi.Text(QStringLiteral("Eliberat")));
        e.SetSubItem(6, RecSoferi.Text(QStringLiteral("NrMasina")));
        e.SetSubItem(7, trasee(RecSoferi.Field(QStringLiteral("TraseuID"))));
        // Either date may be absent; TextData then leaves the cell empty.
        e.SetSubItem(8, TextData(RecSoferi.Date(QStringLiteral("DataStart"))));
        e.SetSubItem(9, TextData(RecSoferi.Date(QStringLiteral("DataStop"))));
    }
    ActiveazaComenzi(true);
}

void frmSoferi::ArataDialog()
{
    frmAddSoferi d(this);
    // The dialog finds its opener through f, so f is set before it is shown.
    d.f = this;
    Dlg().ArataModal(d);
}

// A driver named on invoices is kept, because those rows still refer to the key. The reason is
// shown here, so the caller only needs the false result.
bool frmSoferi::StergerePermisa(qint64 cheie, const ElementLista &)
{
    if (!SoferPeFacturi(BazaDate::Curenta(), cheie)) return true;
    MsgBox(QStringLiteral("Acest sofer nu poate fi sters pentru ca apare ca delegat pe facturi."), Mesaj::OK);
    return false;
}

// Shows the database's own error text and does nothing more; the error is not thrown again.
void frmSoferi::EroareStergere(const DbEroare &e)
{
    MsgBox(e.Text(), Mesaj::OK);
}
