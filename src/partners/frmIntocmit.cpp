/*
 * Shows the preparers in a list and lets the user edit two message texts below it. The constructor
 * builds the controls, opens the recordset Rec and fills the list from it, then loads both texts.
 * Add and edit go through the inherited list wiring to ArataDialog, while the delete button and
 * the Delete key both end in cmdDelete_Click, which only shows a support message. The texts are
 * written back in cmdClose_Click and nowhere else here, so they live only in the two edit boxes
 * until then.
 */
#include "partners/frmIntocmit.h"

#include "foundation/Globale.h"
#include "partners/frmAddIntocmit.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmIntocmit::frmIntocmit(QWidget *parent) : FereastraLista(parent)
{
    setObjectName(QStringLiteral("frmIntocmit"));
    setWindowTitle(QStringLiteral("Intocmitori"));
    setSizeGripEnabled(true);

    lvwIntocmit = new ListView(this);
    lvwIntocmit->setObjectName(QStringLiteral("lvwIntocmit"));
    lvwIntocmit->SetSortareLaClic(true);
    cmdAdd = Buton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Adaugare  <ALT-A>"));
    cmdEdit = Buton(this, QStringLiteral("cmdEdit"), QStringLiteral("&Modificare  <ALT-M>"));
    cmdDelete = Buton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Stergere  <ALT-S>"));
    txtMesajClienti = new QPlainTextEdit(this);
    txtMesajClienti->setObjectName(QStringLiteral("txtMesajClienti"));
    txtMesajPuncte = new QPlainTextEdit(this);
    txtMesajPuncte->setObjectName(QStringLiteral("txtMesajPuncte"));
    cmdClose = Buton(this, QStringLiteral("cmdClose"), QStringLiteral("&Terminare <ALT-T>"));

    auto *butoane = new QHBoxLayout;
    butoane->addWidget(cmdAdd);
    butoane->addWidget(cmdEdit);
    butoane->addWidget(cmdDelete);
    butoane->addStretch();
    auto *jos = new QHBoxLayout;
    jos->addStretch();
    jos->addWidget(cmdClose);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lvwIntocmit, 2);
    lay->addLayout(butoane);
    auto *l1 = new QLabel(QStringLiteral("Mesaj pentru clienti:"), this);
    l1->setBuddy(txtMesajClienti);
    lay->addWidget(l1);
    lay->addWidget(txtMesajClienti, 1);
    auto *l2 = new QLabel(QStringLiteral("Mesaj pentru puncte de lucru:"), this);
    l2->setBuddy(txtMesajPuncte);
    lay->addWidget(l2);
    lay->addWidget(txtMesajPuncte, 1);
    lay->addLayout(jos);
    resize(820, 560);

    Setari.MesajFaraSelectieModificare = QStringLiteral("Selectati mai intai un intocmitor");
    Setari.ButoaneFaraSelectieModificare = Mesaj::OK;
    Setari.CampCheie = QStringLiteral("IntocmitorID");
    // Add and Edit as every list; Stergere and Terminare are this window's own.
    LeagaLista(lvwIntocmit, cmdAdd, cmdEdit, nullptr, nullptr);
    // LeagaLista was given null for this button, so the inherited member is set by hand, ahead of
    // the first ActiveazaComenzi call made by the fill below.
    m_cmdDelete = cmdDelete;
    // A null slot drops every connection from this signal to this window, including one LeagaLista
    // may have made. It has to stand between LeagaLista and the connect below: earlier it would
    // miss that connection, later it would remove the new one as well.
    disconnect(lvwIntocmit, &ListView::DeleteApasat, this, nullptr);
    connect(lvwIntocmit, &ListView::DeleteApasat, this, &frmIntocmit::cmdDelete_Click);
    // Push buttons in a QDialog are auto-default, so Enter could press them. It is turned off here
    // for the two buttons LeagaLista did not receive.
    for (QPushButton *b : {cmdDelete, cmdClose}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(cmdDelete, &QPushButton::clicked, this, &frmIntocmit::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmIntocmit::cmdClose_Click);

    // Load
    BazaDate &bd = BazaDate::Curenta();
    Rec = bd.OpenRecordset(QStringLiteral("SELECT * FROM Intocmitori"));
    ColoaneIntocmitori();
    IncarcaIntocmitori();
    // The row numbers matter: 1 is the text for points of work and 2 the text for clients.
    // SalveazaMesaje takes them in the same order, points first, so swapping either side would
    // exchange the two messages.
    txtMesajPuncte->setPlainText(CitesteMesaj(bd, 1));
    txtMesajClienti->setPlainText(CitesteMesaj(bd, 2));
}

// The order of the columns fixes the indexes used by IncarcaIntocmitori: column 0 is the key, with
// width 0, and 5 is "Aviz Retur". A column inserted in the middle shifts each SetSubItem number
// after it.
void frmIntocmit::ColoaneIntocmitori()
{
    lvwIntocmit->ClearColumns();
    lvwIntocmit->AddColumn(QStringLiteral("ID"), 0);
    lvwIntocmit->AddColumn(QStringLiteral("Nume, Prenume"), 3000);
    lvwIntocmit->AddColumn(QStringLiteral("CNP"), 1400);
    lvwIntocmit->AddColumn(QStringLiteral("Adresa"), 3000);
    lvwIntocmit->AddColumn(QStringLiteral("Aviz Exped"), 1000);
    lvwIntocmit->AddColumn(QStringLiteral("Aviz Retur"), 1000);
}

void frmIntocmit::IncarcaIntocmitori()
{
    if (Rec.RecordCount() == 0) {
        ActiveazaComenzi(false);
        return;
    }
    lvwIntocmit->Clear();
    // The fill walks Rec itself and leaves it past the last record, so code that needs a certain
    // preparer must position Rec again.
    for (Rec.MoveFirst(); !Rec.Eof(); Rec.MoveNext()) {
        ElementLista e = lvwIntocmit->Add(Rec.Text(QStringLiteral("IntocmitorID")));
        e.SetSubItem(1, Rec.Text(QStringLiteral("Nume")));
        e.SetSubItem(2, Rec.Text(QStringLiteral("CNP")));
        e.SetSubItem(3, Rec.Text(QStringLiteral("Adresa")));
        // Both flags show as "DA" when set and as an empty cell when not.
        e.SetSubItem(4, Rec.Bool(QStringLiteral("Aviz")) ? QStringLiteral("DA") : QString());
        e.SetSubItem(5, Rec.Bool(QStringLiteral("AvizRetur")) ? QStringLiteral("DA") : QString());
    }
    ActiveazaComenzi(true);
}

void frmIntocmit::ArataDialog()
{
    frmAddIntocmit d(this);
    // The dialog reaches this window and its Rec through f, so f is set before the modal call. The
    // dialog lives on the stack and is gone when this method returns.
    d.f = this;
    Dlg().ArataModal(d);
}

void frmIntocmit::cmdDelete_Click()
{
    MsgBox(QStringLiteral("Pentru a sterge intocmitori sunati la ") + Globale::TelefonSuport, Mesaj::OK);
}

void frmIntocmit::cmdClose_Click()
{
    try {
        SalveazaMesaje(BazaDate::Curenta(), txtMesajPuncte->toPlainText(), txtMesajClienti->toPlainText());
    } catch (const DbEroare &e) {
        // Nothing was written: the window stays open with the texts as typed.
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
        return;
    }
    close();
}
