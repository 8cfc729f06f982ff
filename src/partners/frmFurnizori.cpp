/*
 * Shows the suppliers in a list and starts the work done on them: adding, editing, deleting,
 * printing, and a text file with one supplier's publications. The constructor hands its messages
 * and key column to the base FereastraLista through Setari, ties the buttons with LeagaLista, then
 * fills the list. The overridden methods supply the supplier-specific steps: which dialog to show,
 * whether a delete is allowed and what goes with it. Each row carries its supplier's key as the
 * item text, and later steps read it back from there.
 */
#include "partners/frmFurnizori.h"

#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "partners/StergereFurnizor.h"
#include "partners/frmAddFurnizori.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct ColoanaFurnizori {
    const char *Antet;
    // There are 1440 twips to an inch, so 2000 is about 1.4 inches.
    int Latime; // twips
};

// The order must follow the columns of table Furnizori, because IncarcaFurnizori writes field i
// into sub-item i under heading i. Heading 0 is the key, held as the item's own text.
const ColoanaFurnizori kColoaneFurnizori[] = {
    {"ID", 0},          {"Furnizor", 2000},     {"Cod", 2000},         {"Cod Fiscal", 1000}, {"Nr Reg Com", 1400},
    {"Banca", 2000},    {"IBAN", 2000},         {"Banca2", 2000},      {"IBAN2", 2000},      {"Comis. Gen", 600},
    {"Cota. Ret. Gen", 600}, {"Sold Init.", 600}, {"Judet", 600},       {"Localitate", 600},  {"Adresa", 2000},
    {"Telefon", 2000},  {"Fax", 2000},          {"Site", 2000},        {"Email", 2000},      {"Nume delegat", 2000},
    {"Serie", 500},     {"Nr BI", 800},         {"CNP", 1300},         {"Adresa delegat", 2000},
};

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// Gives the supplier line, an empty line, the tabbed headings, then for each title the title
// itself, a blank and 32 dots. Lines end in CR LF, as Windows text files do.
QString TextListaPublicatii(const QString &numeFurnizor, const QStringList &publicatii)
{
    QString t = QStringLiteral("Lista publicatiilor de la ") + numeFurnizor + kCrLf;
    t += kCrLf;
    t += QStringLiteral("\t\t\tSTOC \tCOMANDA") + kCrLf;
    for (const QString &p : publicatii) t += p + QStringLiteral(" ") + QString(32, u'.') + kCrLf;
    return t;
}

QString CaleListaPublicatii()
{
    // The name is fixed, so each new list goes to the same file in the user's folder.
    return QDir(Cai::DosarUtilizator()).filePath(QStringLiteral("filerep.txt"));
}

frmFurnizori::frmFurnizori(QWidget *parent) : FereastraLista(parent)
{
    setObjectName(QStringLiteral("frmFurnizori"));
    setWindowTitle(QStringLiteral("Gestionare Furnizori"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    lvwFurnizori = new ListView(this);
    lvwFurnizori->setObjectName(QStringLiteral("lvwFurnizori"));
    lvwFurnizori->SetSortareLaClic(true);
    cmdAdd = Buton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Adauga Furnizor <ALT-A>"));
    cmdEdit = Buton(this, QStringLiteral("cmdEdit"), QStringLiteral("&Modifica Furnizor <ALT-M>"));
    cmdDelete = Buton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Sterge Furnizor <ALT-S>"));
    cmdListare = Buton(this, QStringLiteral("cmdListare"), QStringLiteral("Listare Furnizori"));
    cmdListaPublicatii = Buton(this, QStringLiteral("cmdListaPublicatii"), QStringLiteral("Lista publicatii"));
    cmdClose = Buton(this, QStringLiteral("cmdClose"), QStringLiteral("&Terminare <ALT-T>"));

    auto *jos = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete, cmdListare, cmdListaPublicatii}) jos->addWidget(b);
    jos->addStretch();
    jos->addWidget(cmdClose);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lvwFurnizori, 1);
    lay->addLayout(jos);
    // This size applies once the user restores the window, which opens maximized.
    resize(1000, 600);
    setWindowState(Qt::WindowMaximized);

    Setari.MesajFaraSelectieModificare = QStringLiteral("Selectati un furnizor");
    Setari.ButoaneFaraSelectieModificare = Mesaj::OK | Mesaj::Information;
    Setari.MesajFaraSelectieStergere = Setari.MesajFaraSelectieModificare;
    Setari.ButoaneFaraSelectieStergere = Mesaj::OK;
    Setari.IntrebareStergere = QStringLiteral("Sigur doriti sa stergeti datele furnizorului ");
    // The second button, No, is the default, so a stray Enter does not delete a supplier.
    Setari.ButoaneIntrebare = Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2;
    Setari.ColoanaNume = 1;
    Setari.CampCheie = QStringLiteral("FurnizorID");
    LeagaLista(lvwFurnizori, cmdAdd, cmdEdit, cmdDelete, cmdClose);
    // Push buttons in a QDialog are auto-default, so Enter could press them; this turns it off for
    // the two list commands.
    for (QPushButton *b : {cmdListare, cmdListaPublicatii}) b->setAutoDefault(false);
    connect(cmdListare, &QPushButton::clicked, this, &frmFurnizori::cmdListare_Click);
    connect(cmdListaPublicatii, &QPushButton::clicked, this, &frmFurnizori::cmdListaPublicatii_Click);

    // Load
    ColoaneFurnizori();
    // The columns come first because the rows write their sub-items into them.
    IncarcaFurnizori();
}

void frmFurnizori::ColoaneFurnizori()
{
    lvwFurnizori->ClearColumns();
    for (const ColoanaFurnizori &c : kColoaneFurnizori) lvwFurnizori->AddColumn(QString::fromLatin1(c.Antet), c.Latime);
}

// Loads the suppliers not marked Sters, leaving out key 0. The query runs before the list is
// cleared, so if it throws, the old rows stay.
void frmFurnizori::IncarcaFurnizori()
{
    // Names in alphabetical order whatever their letter case.
    Rec = BazaDate::Curenta().OpenRecordset(
        QStringLiteral("SELECT * FROM Furnizori WHERE Sters = 0 AND FurnizorID <> 0 ORDER BY Denumire COLLATE NOCASE, FurnizorID"));
    lvwFurnizori->Clear();
    // Names and headings show whole.
    struct Largeste {
        // Widening in a destructor covers both ways out, the early return for an empty list and
        // the normal end, and happens after the last row is in.
        ListView *l;
        ~Largeste() { l->LargesteColoane(); }
    } largeste{lvwFurnizori};
    if (Rec.RecordCount() == 0) {
        ActiveazaComenzi(false);
        return;
    }
    ActiveazaComenzi(true);
    // The last field index is FieldCount() - 1, so minus 2 stops one short of Sters, which must
    // stay the last column. With 25 fields this is 23, matching headings 0 to 23.
    const int ultima = Rec.FieldCount() - 2; // the data columns, Sters left out
    Rec.MoveFirst();
    while (!Rec.Eof()) {
        ElementLista e = lvwFurnizori->Add(Rec.Text(QStringLiteral("FurnizorID")));
        for (int i = 1; i <= ultima; ++i) {
            // The opening balance is an amount: two decimals, as every amount shows.
            const QVariant v = Rec.Field(i);
            // The null test comes first so that a missing balance goes through VarText instead of
            // being formatted as an amount.
            const bool suma = !v.isNull() && Rec.FieldName(i).compare(u"Sold", Qt::CaseInsensitive) == 0;
            e.SetSubItem(i, suma ? FormatSuma(VarCurrency(v)) : VarText(v));
        }
        Rec.MoveNext();
    }
}

void frmFurnizori::ArataDialog()
{
    frmAddFurnizori d(this);
    d.f = this;
    Dlg().ArataModal(d);
}

// Each reason for refusal gets its own message box, and only an empty list of reasons allows the
// delete. Two reasons mean two messages and a false result.
bool frmFurnizori::StergerePermisa(qint64 cheie, const ElementLista &)
{
    const QStringList refuz = StergereFurnizor::MotivRefuz(BazaDate::Curenta(), cheie);
    for (const QString &m : refuz) MsgBox(m, Mesaj::OK);
    return refuz.isEmpty();
}

void frmFurnizori::StergeDependente(BazaDate &bd, qint64 cheie) { StergereFurnizor::StergeDependente(bd, cheie); }

void frmFurnizori::EroareStergere(const DbEroare &e)
{
    MsgBox(QStringLiteral("Exceptie Velantra din \"Delete Furnizori\" ") + e.Text());
}

void frmFurnizori::cmdListare_Click()
{
    frmActe w(this);
    // The opener and the file name have to be set before ArataModal shows the window.
    w.f = this;
    w.NumeFisier = Globale::CaleBD + QStringLiteral("\\Acte\\furnizor.xml");
    Dlg().ArataModal(w);
}

void frmFurnizori::cmdListaPublicatii_Click()
{
    if (lvwFurnizori->Count() == 0) return;
    // The selected row, or the one that has the list's focus.
    int rand = lvwFurnizori->SelectedIndex();
    if (rand < 0 && lvwFurnizori->currentIndex().isValid()) rand = lvwFurnizori->currentIndex().row();
    if (rand < 0) return;
    const ElementLista e = lvwFurnizori->Item(rand);
    // The key and the name come from the list row and not from Rec, because a click on a heading
    // can sort the rows into another order than the recordset's.
    const qint64 cheie = ProtocolDialog::CheieDinText(e.Text());
    QStringList publicatii;
    try {
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT DenPublicatie, FurnizorID FROM Publicatii WHERE FurnizorID = ? ORDER BY DenPublicatie"),
            {cheie});
        // All titles are read before the file is touched, so a failed query leaves an earlier list
        // as it was.
        for (; !rs.Eof(); rs.MoveNext()) publicatii << rs.Text(QStringLiteral("DenPublicatie"));
    } catch (const DbEroare &ex) {
        MsgBox(ex.Text(), Mesaj::OK | Mesaj::Critical);
        return;
    }
    // A supplier without publications produces no file and no message.
    if (publicatii.isEmpty()) return;

    const QString cale = CaleListaPublicatii();
    // A failed write must stop here, or an older list under the same name would be opened as if it
    // were the new one.
    if (!Fisiere::ScrieText(cale, TextListaPublicatii(e.SubItem(1), publicatii))) {
        MsgBox(QStringLiteral("Fisierul ") + cale + QStringLiteral(" nu a putut fi scris."), Mesaj::OK | Mesaj::Exclamation);
        return;
    }
    if (!Dlg().DeschideCuAplicatia(cale))
        MsgBox(QStringLiteral("Fisierul ") + cale + QStringLiteral(" nu a putut fi deschis."), Mesaj::OK | Mesaj::Exclamation);
}
