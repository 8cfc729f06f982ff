/*
 * Drives a list window's add, edit and delete, matching the selected row to a record of
 * RecDialog() through the key read from the row's text. LeagaLista has to run first, because the
 * commands use m_lista unchecked. Add and edit set the mode, run the derived window's dialog and
 * then, going by ESTE_OK, refill through Umple and select a row again. Delete changes the table in
 * a transaction and takes the single row out of the list, refilling only when the record turns out
 * to be gone.
 */
#include "foundation/FereastraLista.h"

#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QBoxLayout>
#include <QPushButton>

FereastraLista::FereastraLista(QWidget *parent) : QDialog(parent ? parent : FereastraParinte())
{
    setModal(true);
}

void FereastraLista::LeagaLista(ListView *lista, QPushButton *cmdAdd, QPushButton *cmdEdit, QPushButton *cmdDelete,
                                QPushButton *cmdClose)
{
    // Add and Close are not kept, since ActiveazaComenzi never switches them: both stay usable on
    // an empty list.
    m_lista = lista;
    m_cmdEdit = cmdEdit;
    m_cmdDelete = cmdDelete;
    // No button is pressed by Enter: in the list Enter means Edit.
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete, cmdClose}) {
        if (!b) continue;
        // Both flags have to go, because QDialog lets an auto-default button take Enter even when
        // none was made the default.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    if (cmdAdd) connect(cmdAdd, &QPushButton::clicked, this, [this] { Adauga(); });
    if (cmdEdit) connect(cmdEdit, &QPushButton::clicked, this, [this] { Modifica(); });
    if (cmdDelete) connect(cmdDelete, &QPushButton::clicked, this, [this] { Sterge(); });
    if (cmdClose) connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    connect(lista, &ListView::EnterApasat, this, [this] { Modifica(); });
    connect(lista, &ListView::DblClick, this, [this] { Modifica(); });
    connect(lista, &ListView::DeleteApasat, this, [this] { Sterge(); });
}

void FereastraLista::ActiveazaComenzi(bool activ)
{
    if (m_cmdEdit) m_cmdEdit->setEnabled(activ);
    if (m_cmdDelete) m_cmdDelete->setEnabled(activ);
}

void FereastraLista::SelecteazaSiArata(int index)
{
    // An index outside the list only moves the focus: after a refill that leaves no rows, Adauga
    // passes 0 - 1 = -1.
    if (index >= 0 && index < m_lista->Count()) {
        m_lista->Select(index);
        m_lista->EnsureVisible(index);
    }
    m_lista->setFocus();
}

void FereastraLista::Adauga()
{
    Adaug = 1;
    ArataDialog();
    if (!ESTE_OK) return;
    Umple();
    SelecteazaSiArata(m_lista->Count() - 1);
}

void FereastraLista::Modifica()
{
    if (m_lista->Count() == 0) return;
    const int pozitie = m_lista->SelectedIndex();
    if (pozitie < 0) {
        MsgBox(Setari.MesajFaraSelectieModificare, Setari.ButoaneFaraSelectieModificare);
        return;
    }
    const qint64 cheie = ProtocolDialog::CheieDinText(m_lista->Item(pozitie).Text());
    // A row the recordset no longer holds cannot be edited: the list is shown afresh.
    if (!RecDialog().FindFirst(Setari.CampCheie, cheie)) {
        Umple();
        return;
    }
    Adaug = 2;
    ArataDialog();
    if (!ESTE_OK && !Setari.ReumpleDupaOriceModificare) return;
    Umple();
    SelecteazaSiArata(pozitie);
}

// An override may query the database: Sterge hands a DbEroare thrown here to EroareStergere and
// stops before asking.
bool FereastraLista::StergerePermisa(qint64, const ElementLista &) { return true; }

// An override must let its DbEroare out, since that is what keeps Sterge from reaching Confirma.
void FereastraLista::StergeDependente(BazaDate &, qint64) {}

void FereastraLista::EroareStergere(const DbEroare &) {}

void FereastraLista::Sterge()
{
    if (m_lista->Count() == 0) return;
    const int pozitie = m_lista->SelectedIndex();
    if (pozitie < 0) {
        MsgBox(Setari.MesajFaraSelectieStergere, Setari.ButoaneFaraSelectieStergere);
        return;
    }
    const ElementLista rand = m_lista->Item(pozitie);
    const qint64 cheie = ProtocolDialog::CheieDinText(rand.Text());
    try {
        if (!StergerePermisa(cheie, rand)) return;
    } catch (const DbEroare &e) {
        EroareStergere(e);
        return;
    }
    if (MsgBox(Setari.IntrebareStergere + rand.SubItem(Setari.ColoanaNume) + QStringLiteral(" ?"), Setari.ButoaneIntrebare)
        != Mesaj::RaspunsYes)
        return;

    Recordset &rec = RecDialog();
    try {
        BazaDate &bd = BazaDate::Curenta();
        // Declared inside the try, so it is already destroyed when the handler below reads the
        // recordset again.
        Tranzactie t(bd);
        // A record already gone leaves by the same path as a database failure; the handler knows
        // it by its number and refills the list.
        if (!rec.FindFirst(Setari.CampCheie, cheie))
            throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."));
        StergeDependente(bd, cheie);
        ProtocolDialog::StergeRand(bd, rec.TableName(), Setari.CampCheie, cheie);
        t.Confirma();
        // Told only after Confirma, so a rollback cannot leave the recordset without a row the
        // table still has.
        rec.RandSters(Setari.CampCheie, cheie);
    } catch (const DbEroare &e) {
        // The transaction was rolled back: the recordset is read again so that it
        // shows the rows as they are.
        try {
            // A second failure here is swallowed so that the first one, e, still decides what
            // follows.
            rec.Requery();
        } catch (const DbEroare &) {
        }
        if (e.Numar == ErrBd::NoCurrentRecord) {
            Umple();
            if (rec.RecordCount() == 0) ActiveazaComenzi(false);
        } else {
            EroareStergere(e);
        }
        return;
    }

    m_lista->Remove(pozitie);
    if (m_lista->Count() == 0) {
        try {
            rec.Requery();
        } catch (const DbEroare &) {
        }
        ActiveazaComenzi(false);
        m_lista->setFocus();
        return;
    }
    // With 5 rows, deleting index 4 leaves 4 and selects index 3; deleting index 1 selects index 1
    // again.
    SelecteazaSiArata(ProtocolDialog::RandDupaStergere(pozitie, m_lista->Count()));
}

FereastraLista::ButoaneLista FereastraLista::ButoaneStandard()
{
    // Filled by position, so the order must follow the fields of ButoaneLista. The letter after
    // "&" is the Alt key and has to agree with the one named in the caption.
    return {Buton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Adaugare  <ALT-A>")),
            Buton(this, QStringLiteral("cmdEdit"), QStringLiteral("&Modificare  <ALT-M>")),
            Buton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Stergere  <ALT-S>")),
            Buton(this, QStringLiteral("cmdClose"), QStringLiteral("&Terminare <ALT-T>"))};
}

void FereastraLista::AsazaStandard(ListView *lista, const ButoaneLista &b)
{
    auto *jos = new QHBoxLayout;
    jos->addWidget(b.Add);
    jos->addWidget(b.Edit);
    jos->addWidget(b.Delete);
    jos->addStretch();
    jos->addWidget(b.Close);
    auto *lay = new QVBoxLayout(this);
    // The stretch of 1 gives the list the spare height when the window grows.
    lay->addWidget(lista, 1);
    lay->addLayout(jos);
}
