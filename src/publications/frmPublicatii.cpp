/*
 * Links three lists in a chain: a publication clicked on the left fills its entries from
 * DetaliiPublicatie, and an entry fills its distribution by point, closed by a total row. The
 * zero-width first column of the first two lists holds the PublicatieID, while an entry's own key
 * travels in the row's tag and its date in m_dateNumere. RecPublicatii feeds the left list at
 * load; a rename or a deletion then updates the one row and the recordset instead of filling the
 * list again. Price and name corrections share one small text dialog, which hands its result back
 * through OK and Get_Modif.
 */
#include "publications/frmPublicatii.h"

#include "foundation/Denumiri.h"

#include "foundation/Globale.h"
#include "foundation/Setari.h"
#include "foundation/ProtocolDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"
#include "publications/Catalog.h"
#include "publications/RegulaPret.h"
#include "publications/VizualizarePublicatii.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Form_Load has to stay the last step: it writes to the three lists, the count label and the
// buttons, so they must exist by then.
frmPublicatii::frmPublicatii(QWidget *parent) : QDialog(parent ? parent : FereastraParinte())
{
    setObjectName(QStringLiteral("frmPublicatii"));
    setWindowTitle(QStringLiteral("Publicatii"));
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCautare = new QLabel(QStringLiteral("Cautare"), this);
    lblCautare->setObjectName(QStringLiteral("lblCautare"));
    txtPublicatie = new QLineEdit(this);
    txtPublicatie->setObjectName(QStringLiteral("txtPublicatie"));
    // Qt gives out a widget's font read-only, so a copy is made bold and set back; family and size
    // stay as they were.
    QFont aldin = txtPublicatie->font();
    aldin.setBold(true);
    txtPublicatie->setFont(aldin);

    lvwPublicatii = new ListView(this);
    lvwPublicatii->setObjectName(QStringLiteral("lvwPublicatii"));
    lvwNumere = new ListView(this);
    lvwNumere->setObjectName(QStringLiteral("lvwNumere"));
    lvwDetalii = new ListView(this);
    lvwDetalii->setObjectName(QStringLiteral("lvwDetalii"));

    cmdEditNr = Buton(this, QStringLiteral("cmdEditNr"), QStringLiteral("Modificare numar"));
    cmdEditPret = Buton(this, QStringLiteral("cmdEditPret"), QStringLiteral("Modificare pret"));
    cmdEditPublic = Buton(this, QStringLiteral("cmdEditPublic"), QStringLiteral("Modificare publicatie"));
    cmdDelete = Buton(this, QStringLiteral("cmdDelete"), QStringLiteral("Sterge publicatie"));
    // A second search beside txtPublicatie: it compares several columns, not only the name, and
    // runs on Enter instead of at each key.
    txtCautare = new QLineEdit(this);
    txtCautare->setObjectName(QStringLiteral("txtCautare"));
    txtCautare->setMaximumWidth(200);
    cmdSave = Buton(this, QStringLiteral("cmdSave"), QStringLiteral("&Terminare"));

    auto *cautare = new QHBoxLayout;
    cautare->addWidget(lblCautare);
    cautare->addWidget(txtPublicatie, 1);
    auto *stanga = new QVBoxLayout;
    stanga->addWidget(lblCount);
    stanga->addLayout(cautare);
    stanga->addWidget(lvwPublicatii, 1);

    auto *butoaneNumere = new QHBoxLayout;
    butoaneNumere->addWidget(cmdEditNr);
    butoaneNumere->addWidget(cmdEditPret);
    butoaneNumere->addStretch();
    auto *dreapta = new QVBoxLayout;
    dreapta->addWidget(lvwNumere, 1);
    dreapta->addLayout(butoaneNumere);
    dreapta->addWidget(lvwDetalii, 1);

    // Equal stretch on both sides shares the spare width between the publications and the entry
    // lists; on the right the two lists share the spare height in the same way.
    auto *mijloc = new QHBoxLayout;
    mijloc->addLayout(stanga, 1);
    mijloc->addLayout(dreapta, 1);

    auto *jos = new QHBoxLayout;
    jos->addWidget(cmdEditPublic);
    jos->addWidget(cmdDelete);
    jos->addWidget(txtCautare);
    jos->addStretch();
    jos->addWidget(cmdSave);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(mijloc, 1);
    lay->addLayout(jos);
    resize(900, 600);

    connect(lvwPublicatii, &ListView::ItemClick, this, &frmPublicatii::lvwPublicatii_Click);
    connect(lvwPublicatii, &ListView::DblClick, this, &frmPublicatii::cmdEditPublic_Click);
    // Enter and a double click on a publication both open the rename, as its button does.
    connect(lvwPublicatii, &ListView::EnterApasat, this, &frmPublicatii::cmdEditPublic_Click);
    connect(lvwNumere, &ListView::ItemClick, this, &frmPublicatii::lvwNumere_Click);
    connect(lvwNumere, &ListView::DblClick, this, &frmPublicatii::cmdEditNr_Click);
    connect(lvwNumere, &ListView::EnterApasat, this, &frmPublicatii::cmdEditNr_Click);
    connect(cmdEditNr, &QPushButton::clicked, this, &frmPublicatii::cmdEditNr_Click);
    connect(cmdEditPret, &QPushButton::clicked, this, &frmPublicatii::cmdEditPret_Click);
    connect(cmdEditPublic, &QPushButton::clicked, this, &frmPublicatii::cmdEditPublic_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPublicatii::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmPublicatii::cmdSave_Click);
    connect(txtPublicatie, &QLineEdit::textChanged, this, &frmPublicatii::txtPublicatie_Change);
    // The filter sees the box's keys before the box and the dialog do, which lets eventFilter keep
    // Enter for the search.
    txtCautare->installEventFilter(this);

    Form_Load();
}

void frmPublicatii::Form_Load()
{
    try {
        // Opened before the columns are made: if this fails, the message is shown and the window
        // opens with lists that have neither columns nor rows.
        RecPublicatii = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Publicatii ORDER BY DenPublicatie"));
        ColoanePublicatii();
        ColoaneNumere();
        ColoaneDetalii();
        AfiseazaPublicatii();
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa());
    }
}

bool frmPublicatii::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtCautare && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            txtCautare_Enter();
            // Passed on, Enter would reach the dialog, and a QDialog presses its default button on
            // Enter if it has one. Stopping it here makes the key search and do nothing else.
            return true; // the box does not keep the key
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- columns

void frmPublicatii::ColoanePublicatii()
{
    // Other methods use these positions as numbers: the name search and the rename work on
    // sub-item 2, and the Enter search compares sub-items 1 to 6. A changed order must be carried
    // through to them and to the fill.
    lvwPublicatii->ClearColumns();
    lvwPublicatii->AddColumn(QStringLiteral("ID"), 0);
    lvwPublicatii->AddColumn(QStringLiteral("NrCrt"), 450);
    lvwPublicatii->AddColumn(QStringLiteral("Denumire"), 2000);
    lvwPublicatii->AddColumn(QStringLiteral("Tip"), 1000);
    lvwPublicatii->AddColumn(QStringLiteral("TVA (%)"), 600);
    lvwPublicatii->AddColumn(QStringLiteral("Comis (%)"), 600);
    lvwPublicatii->AddColumn(QStringLiteral("Furnizor implicit"), 1500);
}

void frmPublicatii::ColoaneNumere()
{
    // Some of these cells are read back, not only shown: 2 and 3 help to find an entry's
    // distribution, and 7 is the starting text of the price correction. Their positions must match
    // the fill and those readers.
    lvwNumere->ClearColumns();
    lvwNumere->AddColumn(QStringLiteral("PublID"), 0);
    lvwNumere->AddColumn(QStringLiteral("NrCrt"), 500);
    lvwNumere->AddColumn(QStringLiteral("Numar"), 700);
    lvwNumere->AddColumn(QStringLiteral("Numar2"), 700);
    lvwNumere->AddColumn(QStringLiteral("Furnizor"), 1500);
    lvwNumere->AddColumn(QStringLiteral("Data Intrare"), 1600);
    lvwNumere->AddColumn(QStringLiteral("Data Retur"), 1600);
    lvwNumere->AddColumn(QStringLiteral("Pret"), 700);
    lvwNumere->AddColumn(QStringLiteral("Cant"), 700);
    lvwNumere->AddColumn(QStringLiteral("CantRetur"), 700);
}

void frmPublicatii::ColoaneDetalii()
{
    lvwDetalii->ClearColumns();
    lvwDetalii->AddColumn(QStringLiteral("ID"), 0);
    lvwDetalii->AddColumn(QStringLiteral("NrCrt"), 500);
    lvwDetalii->AddColumn(QStringLiteral("Punct"), 1500);
    lvwDetalii->AddColumn(QStringLiteral("Intrat"), 800);
    lvwDetalii->AddColumn(QStringLiteral("Retur"), 1500);
    lvwDetalii->AddColumn(QStringLiteral("Data Cerere Retur"), 1600);
    lvwDetalii->AddColumn(QStringLiteral("Data Retur"), 1600);
}

// ---------------------------------------------------------------- fills

void frmPublicatii::Selecteaza(ListView &lista, int index)
{
    // Out-of-range positions are ignored, so the delete command can pass on the row it was given
    // even when the list has just become empty.
    if (index < 0 || index >= lista.Count()) return;
    lista.EnsureVisible(index);
    lista.Select(index);
}

void frmPublicatii::AfiseazaPublicatii()
{
    // A recordset that is not open counts as an empty catalogue, so the label below still gets its
    // text, with 0.
    const int n = RecPublicatii.IsOpen() ? RecPublicatii.RecordCount() : 0;
    if (n == 0) {
        cmdEditPublic->setEnabled(false);
        cmdEditPret->setEnabled(false);
    } else {
        BazaDate &bd = BazaDate::Curenta();
        const Denumiri tipuri(bd, QStringLiteral("SELECT TipID, Denumire FROM TipPublicatii"));
        const Denumiri furnizori(bd, QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori"));
        lvwPublicatii->Clear();
        int nrCrt = 0;
        for (RecPublicatii.MoveFirst(); !RecPublicatii.Eof(); RecPublicatii.MoveNext()) {
            ElementLista it = lvwPublicatii->Add(RecPublicatii.Text(QStringLiteral("PublicatieID")));
            // The number is fixed at fill time, in name order. It stays with its row when the list
            // is sorted, and a deletion leaves a gap: nothing here numbers the rows again.
            it.SetSubItem(1, QString::number(++nrCrt));
            it.SetSubItem(2, RecPublicatii.Text(QStringLiteral("DenPublicatie")));
            it.SetSubItem(3, tipuri(RecPublicatii.Field(QStringLiteral("TipID"))));
            it.SetSubItem(4, RecPublicatii.Text(QStringLiteral("CotaTVA")));
            it.SetSubItem(5, RecPublicatii.Text(QStringLiteral("ComisVanzatori")));
            const QVariant furnizor = RecPublicatii.Field(QStringLiteral("FurnizorID"));
            // No default supplier (0 or empty): an empty cell.
            it.SetSubItem(6, VarLong(furnizor) == 0 ? QString() : furnizori(furnizor));
        }
        cmdEditPublic->setEnabled(true);
        cmdEditPret->setEnabled(true);
        // The loop has ended past the last record, so Rec must go back before a key is read. The
        // first record is also row 0 of the list just filled, so the entries loaded next belong to
        // the row that gets selected.
        RecPublicatii.MoveFirst();
        AfiseazaNumere(RecPublicatii.Long(QStringLiteral("PublicatieID")));
        Selecteaza(*lvwPublicatii, 0);
    }
    lblCount->setText(QString::number(n) + QStringLiteral(" publicatii in catalog"));
}

// Shows the entries of one publication and then the distribution of the first. Database errors
// from its own reads go to the caller, so a new caller needs a try around it.
void frmPublicatii::AfiseazaNumere(qint64 publicatieId)
{
    BazaDate &bd = BazaDate::Curenta();
    // Newest date first, and for equal dates the higher IntrariID first, so row 0, the one
    // selected below, is the latest entry.
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT IntrariID, PublicatieID, Nr, Nr2, FurnizorID, Data, Pret, CantitateSuma, DataRetur, "
                       "CantitateReturSuma FROM DetaliiPublicatie WHERE PublicatieID = ? ORDER BY Data DESC, IntrariID DESC"),
        {publicatieId});
    lvwNumere->Clear();
    // The dates belong to the rows just cleared and are keyed by IntrariID, so the map is emptied
    // and filled together with the list.
    m_dateNumere.clear();
    if (rs.Eof()) {
        // With no entry, no distribution is loaded further down, so the lower list is emptied
        // here. Otherwise it would go on showing lines of the publication viewed before.
        lvwDetalii->Clear();
        cmdEditNr->setEnabled(false);
        return;
    }
    const Denumiri furnizori(bd, QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori"));
    int nrCrt = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 intrare = rs.Long(QStringLiteral("IntrariID"));
        ElementLista it = lvwNumere->Add(rs.Text(QStringLiteral("PublicatieID")));
        // The row's text is the PublicatieID, the same on every row of this list, so only the tag
        // tells one entry from another. The price correction and the date lookup both depend on
        // it.
        it.SetTag(intrare);
        // The date is kept as a date because the cell holds only the text made by DataInLitere,
        // and the distribution is looked up with a real QDate.
        m_dateNumere[intrare] = rs.Date(QStringLiteral("Data"));
        it.SetSubItem(1, QString::number(++nrCrt));
        it.SetSubItem(2, rs.Text(QStringLiteral("Nr")));
        it.SetSubItem(3, rs.Text(QStringLiteral("Nr2")));
        const QVariant furnizor = rs.Field(QStringLiteral("FurnizorID"));
        QString numeFurnizor;
        // Three cases: a null supplier gives an empty cell, 0 gives "Redistribuire", and another
        // value gives the supplier's name. In the publications list, by contrast, 0 and null both
        // show as empty.
        if (!furnizor.isNull() && furnizor.isValid())
            numeFurnizor = VarLong(furnizor) == 0 ? QStringLiteral("Redistribuire") : furnizori(furnizor);
        it.SetSubItem(4, numeFurnizor);
        it.SetSubItem(5, VizualizarePublicatii::DataInLitere(rs.Field(QStringLiteral("Data"))));
        it.SetSubItem(6, VizualizarePublicatii::DataInLitere(rs.Field(QStringLiteral("DataRetur"))));
        it.SetSubItem(7, RegulaPret::TextNumar(rs.Field(QStringLiteral("Pret"))));
        it.SetSubItem(8, rs.Text(QStringLiteral("CantitateSuma")));
        it.SetSubItem(9, rs.Text(QStringLiteral("CantitateReturSuma")));
    }
    cmdEditNr->setEnabled(true);
    // Selecting a row from code doesn't load its details, so the call that follows asks for them.
    Selecteaza(*lvwNumere, 0);
    AfiseazaDetaliiLinie(0);
}

// Finds the date through the row's tag and not through its position, so the answer doesn't depend
// on the order of the rows. A row that doesn't exist or an entry missing from the map gives a null
// QDate.
QDate frmPublicatii::DataLinieNumere(int index) const
{
    const ElementLista it = lvwNumere->Item(index);
    if (!it.Valid()) return {};
    const auto g = m_dateNumere.find(VarLong(it.Tag()));
    return g == m_dateNumere.end() ? QDate() : g->second;
}

// The distribution is not found by IntrariID but by four values together: publication, number,
// second number and date. They are gathered here from the row's text, two of its cells and
// m_dateNumere; the number is turned from cell text back into a whole number.
void frmPublicatii::AfiseazaDetaliiLinie(int index)
{
    const ElementLista it = lvwNumere->Item(index);
    if (!it.Valid()) return;
    // The line's own publication: the list on the left may have moved on (the name
    // search selects without refreshing these lists).
    AfiseazaDetalii(ProtocolDialog::CheieDinText(it.Text()), qint64(RotunjestePar(ValoareNumerica(it.SubItem(2)))),
                    it.SubItem(3), DataLinieNumere(index));
}

void frmPublicatii::AfiseazaDetalii(qint64 publicatieId, qint64 nr, const QString &nr2, const QDate &data)
{
    // Cleared before the read, so that a failed read leaves an empty list and not the lines of
    // another entry. The error is reported here and goes no further, which lets AfiseazaNumere
    // finish normally.
    lvwDetalii->Clear();
    try {
        const VizualizarePublicatii::Distributie d =
            VizualizarePublicatii::CitesteDistributie(BazaDate::Curenta(), publicatieId, nr, nr2, data);
        for (const VizualizarePublicatii::LinieDistributie &l : d.Linii) {
            ElementLista it = lvwDetalii->Add(QString::number(l.ID));
            it.SetSubItem(1, QString::number(l.NrCrt));
            it.SetSubItem(2, l.Punct);
            it.SetSubItem(3, RegulaPret::TextNumar(l.Intrat));
            // A point without a return shows an empty cell, while a recorded return of 0 shows
            // "0".
            it.SetSubItem(4, l.AreRetur ? QString::number(l.Retur) : QString());
            it.SetSubItem(5, VizualizarePublicatii::DataInLitere(l.DataCerere));
            it.SetSubItem(6, VizualizarePublicatii::DataInLitere(l.DataRetur));
        }
        // The total row has no key and no running number, and it is added even when there are no
        // lines. Its sums come ready from the distribution that was read, not from the cells.
        ElementLista total = lvwDetalii->Add(QString());
        total.SetSubItem(2, QStringLiteral("Total"));
        total.SetSubItem(3, QString::number(d.TotalIntrat));
        total.SetSubItem(4, QString::number(d.TotalRetur));
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa());
    }
}

// ---------------------------------------------------------------- lists

void frmPublicatii::lvwPublicatii_Click(int index)
{
    const ElementLista it = lvwPublicatii->Item(index);
    // A position that names no row changes nothing: the entries already shown stay.
    if (!it.Valid()) return;
    try {
        AfiseazaNumere(ProtocolDialog::CheieDinText(it.Text()));
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa());
    }
}

void frmPublicatii::lvwNumere_Click(int index) { AfiseazaDetaliiLinie(index); }

void frmPublicatii::txtPublicatie_Change()
{
    // The first match is meant in name order, so the list is sorted by name first, but only when
    // it isn't already, not at each key.
    if (!lvwPublicatii->Sorted() || lvwPublicatii->SortKey() != 2) lvwPublicatii->SortBy(2);
    const QString cautat = txtPublicatie->text().trimmed();
    for (int i = 0; i < lvwPublicatii->Count(); ++i) {
        // Case is ignored, so "ro" finds the first name that begins with "Ro". An emptied box
        // matches every name and selects the first row; with no match the selection stays.
        if (lvwPublicatii->Item(i).SubItem(2).startsWith(cautat, Qt::CaseInsensitive)) {
            Selecteaza(*lvwPublicatii, i);
            return;
        }
    }
}

// Goes row by row in the order shown and, within a row, from NrCrt to the default supplier; the
// first cell that starts with the text wins. In load order, typing 1 stops at the first row, whose
// NrCrt is 1, before a VAT rate is compared. Blanks in the text count, and an empty text matches
// the first row. Unlike the name search it also loads the entries of the row it finds.
void frmPublicatii::txtCautare_Enter()
{
    const QString cautat = txtCautare->text();
    try {
        for (int i = 0; i < lvwPublicatii->Count(); ++i) {
            const ElementLista it = lvwPublicatii->Item(i);
            for (int c = 1; c <= 6; ++c) {
                if (!it.SubItem(c).startsWith(cautat, Qt::CaseInsensitive)) continue;
                Selecteaza(*lvwPublicatii, i);
                AfiseazaNumere(ProtocolDialog::CheieDinText(it.Text()));
                return;
            }
        }
        // Reached only when no cell matched; the selection and the lists on the right are left as
        // they were.
        MsgBox(QStringLiteral("Publicatia ") + cautat + QStringLiteral(" nu a fost gasita"));
    } catch (const DbEroare &e) {
        MsgBox(e.Text());
    }
}

// ---------------------------------------------------------------- corrections

void frmPublicatii::Modifica(const QString &titlu, const QString &text)
{
    // Reset before each use, so that a dialog closed without confirming counts as a cancel and not
    // as the answer of an earlier correction. The callers read OK first and take Get_Modif only
    // when it is true.
    OK = false;
    frmModificare d(this);
    d.lblAfisare->setText(titlu);
    d.RetineText = text;
    d.txtAfisare->setText(text);
    d.f = this;
    Dlg().ArataModal(d);
}

void frmPublicatii::cmdEditNr_Click()
{
    MsgBox(QStringLiteral("Sunati la ") + Globale::TelefonSuport +
               QStringLiteral(" pt ca sectiunea asta nu functioneaza deocamdata!"),
           Mesaj::OK);
}

void frmPublicatii::cmdEditPret_Click()
{
    if (lvwNumere->Count() == 0) return;
    const int index = lvwNumere->SelectedIndex();
    if (index < 0) return;
    const ElementLista it = lvwNumere->Item(index);
    // Both keys are taken from the entry's row before the dialog opens. The publication comes from
    // here and not from the left list, whose selection may be on another one.
    const qint64 intrare = VarLong(it.Tag());
    const qint64 publicatie = ProtocolDialog::CheieDinText(it.Text());
    Modifica(QStringLiteral("Modificare Pret"), it.SubItem(7));
    if (!OK) return;
    Currency pret;
    // The first check works on the typed text alone, without the database, and hands the price
    // over in pret. Only a price that passes goes on to the write, which can still refuse with a
    // text of its own.
    const QString refuz = VizualizarePublicatii::RefuzPret(Get_Modif, &pret);
    if (!refuz.isEmpty()) {
        MsgBox(refuz, Mesaj::OK | Mesaj::Exclamation);
        return;
    }
    try {
        const QString refuz = VizualizarePublicatii::SchimbaPret(BazaDate::Curenta(), intrare, pret);
        if (!refuz.isEmpty()) {
            MsgBox(refuz);
            return;
        }
        // Filled again to show the stored price. This selects the first line and its distribution,
        // whichever line was corrected.
        AfiseazaNumere(publicatie);
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa());
    }
}

void frmPublicatii::cmdEditPublic_Click()
{
    if (lvwPublicatii->Count() == 0) return;
    const int index = lvwPublicatii->SelectedIndex();
    if (index < 0) return;
    ElementLista it = lvwPublicatii->Item(index);
    const qint64 id = ProtocolDialog::CheieDinText(it.Text());
    Modifica(QStringLiteral("Modificare Denumire Publicatie"), it.SubItem(2));
    if (!OK) return;
    // Three outcomes, tested in this order: a database error in Eroare, a refusal (Scris false)
    // with its text and buttons, or a stored name. The cell and the recordset are touched only in
    // the last case.
    const ProtocolDialog::Salvare s = VizualizarePublicatii::Redenumeste(BazaDate::Curenta(), id, Get_Modif);
    if (s.Eroare) {
        MsgBox(s.Eroare->TextCuSursa());
        return;
    }
    if (!s.Scris) {
        MsgBox(s.Refuz, s.Butoane);
        if (s.Camp >= 0) lvwPublicatii->setFocus();
        return;
    }
    // The new name is already stored at this point, so an error while the recordset takes over the
    // row is dropped and the cell below is still updated.
    try {
        // The list's recordset shows the row as stored.
        RecPublicatii.PreiaRand(QStringLiteral("PublicatieID"), id);
    } catch (const DbEroare &) {
    }
    // Only the cell changes: the row keeps its place and its selection, even when the new name
    // belongs elsewhere in the alphabet, until the list is next sorted.
    it.SetSubItem(2, Get_Modif.trimmed());
}

void frmPublicatii::cmdDelete_Click()
{
    if (lvwPublicatii->Count() == 0) return;
    const int index = lvwPublicatii->SelectedIndex();
    if (index < 0) {
        MsgBox(QStringLiteral("Selectati o publicatie"));
        return;
    }
    const ElementLista it = lvwPublicatii->Item(index);
    const qint64 id = ProtocolDialog::CheieDinText(it.Text());
    BazaDate &bd = BazaDate::Curenta();
    try {
        // Comes before the question, so nobody is asked to confirm a deletion that would then be
        // refused.
        if (Catalog::AreMiscari(bd, id)) {
            MsgBox(QStringLiteral("Aceasta publicatie nu poate fi stearsa pentru ca exista in Desfasuratoare."));
            return;
        }
        if (MsgBox(QStringLiteral("Sigur stergeti publicatia ") + it.SubItem(1) + QStringLiteral("?"),
                   Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2)
            != Mesaj::RaspunsYes)
            return;
        // Orders, templates, prices and the publication: all or nothing.
        Catalog::Sterge(bd, id, &RecPublicatii);
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Eroare Velantra din \"Delete Publicatii\" ") + e.Text());
        // Nothing was deleted: the recordset shows the table as stored again.
        try {
            RecPublicatii.Requery();
        } catch (const DbEroare &) {
        }
        return;
    }
    // Reached only after the deletion went through, since both refusals and the error path return
    // earlier. The row can therefore leave the list without a new fill.
    lvwPublicatii->Remove(index);
    // The neighbour to select is worked out from the old position and the new count; with no rows
    // left, Selecteaza ignores the result.
    Selecteaza(*lvwPublicatii, ProtocolDialog::RandDupaStergere(index, lvwPublicatii->Count()));
    lvwPublicatii->setFocus();
    if (RecPublicatii.RecordCount() == 0) {
        RecPublicatii.Requery();
        cmdDelete->setEnabled(false);
        cmdEditPublic->setEnabled(false);
    }
}

// Nothing is waiting to be saved: the price, rename and delete handlers write at once, so this
// only closes the window.
void frmPublicatii::cmdSave_Click() { accept(); }
