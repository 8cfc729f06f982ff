/*
 * Fills one list from a recordset over the whole catalogue and runs the add, change, delete,
 * search and print commands on it. Rec is the shared state: the fill walks it to its end, the
 * change command moves it to the chosen record before the publication dialog opens, and both child
 * dialogs get this window in their f member, through which Rec can be reached. The zero-width
 * first column carries the PublicatieID that leads from a selected row back to its record. After a
 * write the list is either refilled or loses the deleted row, so the columns must exist before the
 * first fill.
 */
#include "publications/frmPublic.h"

#include "foundation/Denumiri.h"

#include "foundation/Globale.h"
#include "foundation/Incarcare.h"
#include "foundation/ProtocolDialog.h"
#include "platform/ComboMulti.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"
#include "publications/Catalog.h"
#include "publications/RegulaPret.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

namespace {



} // namespace

// Without a parent the window takes the one FereastraParinte() returns. The widgets, the layout
// and most connections come before Form_Load, because the load already writes to the list, the
// buttons and the search box.
frmPublic::frmPublic(QWidget *parent) : QDialog(parent ? parent : FereastraParinte())
{
    setObjectName(QStringLiteral("frmPublic"));
    setWindowTitle(QStringLiteral("Publicatii"));
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    Label1 = new QLabel(QStringLiteral("Cautare"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cboPublicatie = new ComboMulti(this);
    cboPublicatie->setObjectName(QStringLiteral("cboPublicatie"));
    // Sizes are converted at 15 twips to a pixel: 6075 / 15 = 405 here, 555 / 15 = 37 for the
    // button strip.
    cboPublicatie->setMinimumWidth(405); // 6075 twips
    lvw = new ListView(this);
    lvw->setObjectName(QStringLiteral("lvw"));
    lvw->SetSortareLaClic(true);

    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    picJos->setFixedHeight(37); // 555 twips
    // Qt makes the letter after & the button's Alt shortcut, so it has to agree with the <ALT-...>
    // text in the same caption.
    cmdAdd = Buton(picJos, QStringLiteral("cmdAdd"), QStringLiteral("&Adauga Publicatie <ALT-A>"));
    cmdEdit = Buton(picJos, QStringLiteral("cmdEdit"), QStringLiteral("&Modifica Publicatie <ALT-M>"));
    cmdDelete = Buton(picJos, QStringLiteral("cmdDelete"), QStringLiteral("&Sterge Publicatie <ALT-S>"));
    cmdList = Buton(picJos, QStringLiteral("cmdList"), QStringLiteral("Listare"));
    cmdClose = Buton(picJos, QStringLiteral("cmdClose"), QStringLiteral("&Terminare <ALT-T>"));

    // The list fills the window; the close button keeps to the right edge.
    auto *sus = new QHBoxLayout;
    sus->addWidget(Label1);
    sus->addWidget(cboPublicatie);
    sus->addStretch();
    auto *jos = new QHBoxLayout(picJos);
    jos->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete, cmdList}) jos->addWidget(b);
    jos->addStretch();
    jos->addWidget(cmdClose);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(sus);
    lay->addWidget(lvw, 1);
    lay->addWidget(picJos);
    resize(672, 503); // 10080 x 7545 twips

    connect(cmdAdd, &QPushButton::clicked, this, &frmPublic::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmPublic::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPublic::cmdDelete_Click);
    connect(cmdList, &QPushButton::clicked, this, &frmPublic::cmdList_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPublic::cmdClose_Click);
    connect(lvw, &ListView::EnterApasat, this, &frmPublic::cmdEdit_Click);
    connect(lvw, &ListView::DblClick, this, &frmPublic::cmdEdit_Click);
    connect(lvw, &ListView::DeleteApasat, this, &frmPublic::cmdDelete_Click);
    // Enter in the search box changes the row selected in the list, not the text in the box:
    // cmdEdit_Click reads only the selection that the search has left there.
    connect(cboPublicatie, &ComboMulti::EnterApasat, this, &frmPublic::cmdEdit_Click);

    Form_Load();
    // Connected after the load, whose fill of the search box is no search.
    connect(cboPublicatie, &ComboMulti::Change, this, &frmPublic::cboPublicatie_Change);
}

QString frmPublic::CaleSablon()
{
    // The separator is added here: a CaleBD of C:\Date gives C:\Date\Acte\Publicatii.xml.
    return Globale::CaleBD + QStringLiteral("\\Acte\\Publicatii.xml");
}

// A database error in any step is shown and ends the load, but the window still opens with
// whatever was filled by then.
void frmPublic::Form_Load()
{
    try {
        ColoaneCatalog();
        AfiseazaCatalog();
        // The list fill has left Rec at its end, so it goes back to the first record for the
        // combo. Eof and Bof together mean no records, and then there is no first one to move to.
        if (!Rec.Eof() || !Rec.Bof()) Rec.MoveFirst();
        IncarcaCombo(Rec, *cboPublicatie, 30);
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

void frmPublic::ColoaneCatalog()
{
    // The column positions are used as plain numbers elsewhere: AfiseazaCatalog writes sub-items 1
    // to 7 and the search sorts and compares on 1. A column moved here must be moved there too.
    lvw->ClearColumns();
    lvw->AddColumn(QStringLiteral("ID"), 0);
    lvw->AddColumn(QStringLiteral("Denumire publicatie"), 2000);
    lvw->AddColumn(QStringLiteral("Tip"), 1500);
    lvw->AddColumn(QStringLiteral("TVA"), 600);
    lvw->AddColumn(QStringLiteral("Tip Nota Presa"), 1500);
    lvw->AddColumn(QStringLiteral("Zile"), 2000);
    lvw->AddColumn(QStringLiteral("Comis. Vanzatori"), 2000);
    lvw->AddColumn(QStringLiteral("Furnizor implicit"), 2000);
}

// Lets DbEroare through, so callers need their own try. The list is cleared and Rec reopened, so a
// caller that wants a row selected must select it again afterwards.
void frmPublic::AfiseazaCatalog()
{
    BazaDate &bd = BazaDate::Curenta();
    Rec = bd.OpenRecordset(QStringLiteral("SELECT * FROM Publicatii ORDER BY DenPublicatie"));
    lvw->Clear();
    // Names and headings show whole.
    struct Largeste {
        ListView *l;
        // Runs on each way out of the fill, the early return for an empty catalogue and an
        // exception included, and so after the last row was added.
        ~Largeste() { l->LargesteColoane(); }
    } largeste{lvw};
    if (Rec.Eof() && Rec.Bof()) {
        cmdDelete->setEnabled(false);
        cmdEdit->setEnabled(false);
        return;
    }
    cmdDelete->setEnabled(true);
    cmdEdit->setEnabled(true);
    // A reference that names no row shows as an empty cell.
    const Denumiri tipuri(bd, QStringLiteral("SELECT TipID, Denumire FROM TipPublicatii"));
    // Each lookup is built once per fill, outside the loop, and then asked by ID for each row.
    const Denumiri tipuriDesf(bd, QStringLiteral("SELECT TipDesfID, Denumire FROM TipDesfasuratoare"));
    const Denumiri furnizori(bd, QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori"));
    for (; !Rec.Eof(); Rec.MoveNext()) {
        const qint64 id = Rec.Long(QStringLiteral("PublicatieID"));
        // A record whose key reads as 0 gets no row, so change and delete can't pick it.
        if (id == 0) continue;
        ElementLista it = lvw->Add(QString::number(id));
        it.SetSubItem(1, Rec.Text(QStringLiteral("DenPublicatie")));
        it.SetSubItem(2, tipuri(Rec.Field(QStringLiteral("TipID"))));
        it.SetSubItem(3, Rec.Text(QStringLiteral("CotaTVA")));
        it.SetSubItem(4, tipuriDesf(Rec.Field(QStringLiteral("TipDesfID"))));
        it.SetSubItem(5, QString());
        it.SetSubItem(6, Rec.Text(QStringLiteral("ComisVanzatori")));
        it.SetSubItem(7, furnizori(Rec.Field(QStringLiteral("FurnizorID"))));
    }
}

void frmPublic::SelecteazaRand(int index)
{
    // An index outside the list is ignored, so callers may pass Count() - 1 of an empty list,
    // which is -1, or a position from before a refill.
    if (index < 0 || index >= lvw->Count()) return;
    lvw->EnsureVisible(index);
    lvw->Select(index);
}

// The dialog object lives only for this call, so its outcome must come back through this window:
// the callers read ESTE_OK as soon as this returns.
void frmPublic::ArataDialog()
{
    frmAdPublicatii d(this);
    d.f = this;
    Dlg().ArataModal(d);
}

void frmPublic::cmdAdd_Click()
{
    try {
        // Adaug is 1 for a new publication and 2 for a change, and must be set before the dialog
        // is shown.
        Adaug = 1;
        ArataDialog();
        if (!ESTE_OK) return;
        AfiseazaCatalog();
        SelecteazaRand(lvw->Count() - 1);
        lvw->setFocus();
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

void frmPublic::cmdEdit_Click()
{
    try {
        if (lvw->Count() == 0) return;
        const int poz = lvw->SelectedIndex();
        if (poz < 0) {
            MsgBox(QStringLiteral("Selectati o publicatie"), Mesaj::OK | Mesaj::Information);
            return;
        }
        const qint64 id = ProtocolDialog::CheieDinText(lvw->Item(poz).Text());
        // A successful search also leaves Rec on the chosen record, which is where it must stand
        // when the dialog opens.
        if (!Rec.FindFirst(QStringLiteral("PublicatieID"), id)) {
            // Gone since the list was filled: show the catalogue as it is now.
            AfiseazaCatalog();
            SelecteazaRand(ProtocolDialog::RandDupaStergere(poz, lvw->Count()));
            return;
        }
        Adaug = 2;
        ArataDialog();
        if (!ESTE_OK) return;
        AfiseazaCatalog();
        lvw->setFocus();
        SelecteazaRand(poz);
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

void frmPublic::ListaGoala()
{
    // Both buttons come back with the next fill that finds a record, for instance after an add.
    Rec.Requery();
    cmdDelete->setEnabled(false);
    cmdEdit->setEnabled(false);
}

void frmPublic::cmdDelete_Click()
{
    if (lvw->Count() == 0) return;
    const int poz = lvw->SelectedIndex();
    if (poz < 0) {
        MsgBox(QStringLiteral("Selectati o publicatie"));
        return;
    }
    const ElementLista rand = lvw->Item(poz);
    const qint64 id = ProtocolDialog::CheieDinText(rand.Text());
    const QString nume = rand.SubItem(1);
    try {
        BazaDate &bd = BazaDate::Curenta();
        // Checked before the question, so a publication that has movements is refused without
        // asking for a confirmation first.
        if (Catalog::AreMiscari(bd, id)) {
            MsgBox(QStringLiteral("Aceasta publicatie nu poate fi stearsa pentru ca a fost introdusa in Desfasuratoare."));
            return;
        }
        if (MsgBox(QStringLiteral("Sigur doriti sa stergeti datele publicatiei ") + nume + QStringLiteral(" ?"),
                   Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2)
            != Mesaj::RaspunsYes)
            return;
        // The standing orders, the templates, the prices and the publication go
        // together or not at all.
        Catalog::Sterge(bd, id, &Rec);
        // Only this row is taken out, with no refill, so the other rows keep the order they are
        // shown in.
        lvw->Remove(poz);
        if (lvw->Count() > 0) {
            SelecteazaRand(ProtocolDialog::RandDupaStergere(poz, lvw->Count()));
            lvw->setFocus();
        } else {
            ListaGoala();
        }
    } catch (const DbEroare &e) {
        // This one error number is taken as a sign that no record is left: the buttons go off
        // without a message. Other errors are reported below.
        if (e.Numar == ErrBd::NoCurrentRecord) {
            ListaGoala();
            return;
        }
        MsgBox(QStringLiteral("Exceptie Velantra din \"Delete Publicatii\" ") + e.Text());
        // Nothing was deleted: the list and Rec show the catalogue again as stored.
        try {
            // The failure has already been reported, so a second error from this refill is
            // dropped.
            AfiseazaCatalog();
            SelecteazaRand(poz);
        } catch (const DbEroare &) {
        }
    }
}

void frmPublic::cmdList_Click()
{
    frmActe a(this);
    a.f = this;
    a.NumeFisier = CaleSablon();
    Dlg().ArataModal(a);
}

void frmPublic::cmdClose_Click() { accept(); }

void frmPublic::cboPublicatie_Change()
{
    // Sorted only when the list is not already in name order, so that typing doesn't sort it again
    // at each key.
    if (!lvw->Sorted() || lvw->SortKey() != 1) lvw->SortBy(1);
    const QString cautat = cboPublicatie->Text().trimmed();
    for (int i = 0; i < lvw->Count(); ++i) {
        const QString nume = lvw->Item(i).SubItem(1);
        // Compares as many letters as were typed, ignoring case: "ga" is held against the first
        // two letters of "Gazeta" and matches. An empty box matches the first row; with no match
        // the selection stays where it was.
        if (nume.left(cautat.size()).compare(cautat, Qt::CaseInsensitive) == 0) {
            SelecteazaRand(i);
            return;
        }
    }
}
