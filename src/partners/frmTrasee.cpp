#include "partners/frmTrasee.h"

#include "partners/frmAdTraseu.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RefuzTraseu RefuzStergereTraseu(BazaDate &bd, qint64 traseuID)
{
    using ProtocolDialog::ExistaRand;
    if (ExistaRand(bd, QStringLiteral("PuncteLucru"), QStringLiteral("TraseuID"), traseuID)) return RefuzTraseu::Puncte;
    if (ExistaRand(bd, QStringLiteral("Soferi"), QStringLiteral("TraseuID"), traseuID)) return RefuzTraseu::Soferi;
    if (ExistaRand(bd, QStringLiteral("Desfasuratoare"), QStringLiteral("TraseuID"), traseuID)
        || (bd.TableExists(QStringLiteral("DesfasuratoareArhiva"))
            && ExistaRand(bd, QStringLiteral("DesfasuratoareArhiva"), QStringLiteral("TraseuID"), traseuID)))
        return RefuzTraseu::Desfasuratoare;
    return RefuzTraseu::Niciunul;
}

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
    Setari.ColoanaNume = 1;
    Setari.CampCheie = QStringLiteral("TraseuID");
    Setari.ReumpleDupaOriceModificare = true;
    LeagaLista(lvwTrasee, cmdAdd, cmdEdit, cmdDelete, cmdClose);

    // Load
    Rec = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Traseu ORDER BY Ordine, TraseuID"));
    ColoaneTrasee();
    IncarcaTrasee();
}

void frmTrasee::ColoaneTrasee()
{
    lvwTrasee->ClearColumns();
    lvwTrasee->AddColumn(QStringLiteral("ID"), 0);
    lvwTrasee->AddColumn(QStringLiteral("Denumire traseu"), 2000);
}

void frmTrasee::IncarcaTrasee()
{
    if (Rec.RecordCount() == 0) {
        ActiveazaComenzi(false);
        return;
    }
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
