/*
 * Shows the points of work and clients in a list, with the fiscal history of the chosen one
 * beneath it. The constructor builds the controls, describes the messages and key field of the
 * list in Setari, wires the buttons through LeagaLista, then opens Rec and fills the list from it.
 * Edits go through ArataDialog. A deletion is first judged by StergerePermisa, which refuses
 * points with recorded deliveries, returns or money, and StergeDependente removes what hangs on
 * the point. The listing window opened by cmdList_Click works on the same Rec.
 */
#include "partners/frmPLucru.h"

#include "foundation/Denumiri.h"

#include "foundation/Globale.h"
#include "partners/FereastraIstoricFiscal.h"
#include "partners/StergerePunct.h"
#include "partners/frmAddPLucru.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

namespace {

// One list column: its heading and its width in twips, 1440 to the inch, so 600 is 40 pixels at 96
// dpi.
struct ColoanaPLucru {
    const char *Antet;
    int Latime; // twips
};

// The position in this table is the subitem number used in IncarcaPuncte: "PunctID" is 0, "Traseu"
// 11 and "Activ" 16. Move or insert an entry only together with those numbers. The headings are
// read as Latin-1, so keep them to that character set.
const ColoanaPLucru kColoanePLucru[] = {
    {"PunctID", 0},      {"Cod", 600},       {"Denumire", 2000}, {"Tip", 1000},   {"Cod Fiscal", 1300},
    {"Nr Reg Com(J)", 1300}, {"Cont IBAN", 1000}, {"Banca", 1100},  {"Judet", 700},  {"Localitate", 1000},
    {"Adresa", 1500},    {"Traseu", 600},    {"Ord", 450},       {"CG", 450},     {"Lat", 450},
    {"Listabil", 500},   {"Activ", 500},
};


} // namespace

frmPLucru::frmPLucru(QWidget *parent) : FereastraLista(parent)
{
    setObjectName(QStringLiteral("frmPLucru"));
    setWindowTitle(QStringLiteral("Gestionare puncte de lucru si clienti"));

    lvwPLucru = new ListView(this);
    lvwPLucru->setObjectName(QStringLiteral("lvwPLucru"));
    lvwPLucru->SetSortareLaClic(true);
    cmdAdd = Buton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Adauga P. Lucru/Client <ALT-A>"));
    cmdEdit = Buton(this, QStringLiteral("cmdEdit"), QStringLiteral("&Modifica P. Lucru/Client <ALT-M>"));
    cmdDelete = Buton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Sterge P. Lucru/Client <ALT-S>"));
    cmdList = Buton(this, QStringLiteral("cmdList"), QStringLiteral("Listare"));
    cmdClose = Buton(this, QStringLiteral("cmdClose"), QStringLiteral("&Terminare <ALT-T>"));
    fraIstoric = new QGroupBox(QStringLiteral("Istoric date"), this);
    fraIstoric->setObjectName(QStringLiteral("fraIstoric"));
    // The history panel takes the list as its source, so lvwPLucru must exist by now. It is
    // created ahead of the first fill and then placed in the frame's own layout.
    Istoric = new IstoricFiscal(lvwPLucru, fraIstoric);
    (new QVBoxLayout(fraIstoric))->addWidget(Istoric);

    auto *bara = new QHBoxLayout;
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdDelete, cmdList}) bara->addWidget(b);
    bara->addStretch();
    bara->addWidget(cmdClose);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lvwPLucru, 3);
    lay->addLayout(bara);
    lay->addWidget(fraIstoric, 2);

    // A fixed border, no minimize or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(1150, 640); // within a 768-pixel screen with its title bar and a desktop panel

    Setari.MesajFaraSelectieModificare = QStringLiteral("Selectati un client sau punct de lucru");
    Setari.ButoaneFaraSelectieModificare = Mesaj::OK;
    Setari.MesajFaraSelectieStergere = Setari.MesajFaraSelectieModificare;
    Setari.ButoaneFaraSelectieStergere = Mesaj::OK;
    Setari.IntrebareStergere = QStringLiteral("Sigur doriti sa stergeti datele punctului ");
    Setari.ButoaneIntrebare = Mesaj::YesNo;
    // Column 1 is filled from DenScurta, so the short name is what identifies the point to the
    // user; column 0 holds the key and has width 0.
    Setari.ColoanaNume = 1; // "Cod"
    Setari.CampCheie = QStringLiteral("PunctID");
    LeagaLista(lvwPLucru, cmdAdd, cmdEdit, cmdDelete, cmdClose);
    cmdList->setAutoDefault(false);
    connect(cmdList, &QPushButton::clicked, this, &frmPLucru::cmdList_Click);

    // Load
    Rec = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru ORDER BY PunctID"));
    ColoanePuncte();
    IncarcaPuncte();
}

void frmPLucru::ColoanePuncte()
{
    lvwPLucru->ClearColumns();
    for (const ColoanaPLucru &c : kColoanePLucru) lvwPLucru->AddColumn(QString::fromLatin1(c.Antet), c.Latime);
}

void frmPLucru::IncarcaPuncte()
{
    // Clearing comes before the test for an empty table, so after the last point is gone the list
    // shows no leftover rows.
    lvwPLucru->Clear();
    // Names and headings show whole.
    struct Largeste {
        ListView *l;
        // The destructor does the widening, so it runs on every way out: after the last row is
        // added, on the early return for an empty table, and if a database error is thrown midway.
        ~Largeste() { l->LargesteColoane(); }
    } largeste{lvwPLucru};
    if (Rec.RecordCount() == 0) {
        ActiveazaComenzi(false);
        return;
    }
    ActiveazaComenzi(true);
    // The names of the kinds and of the routes, read once per fill.
    const Denumiri tipuri(BazaDate::Curenta(), QStringLiteral("SELECT TipPunctID, DenDate FROM TipPuncte"));
    const Denumiri trasee(BazaDate::Curenta(), QStringLiteral("SELECT TraseuID, DenTraseu FROM Traseu"));
    for (Rec.MoveFirst(); !Rec.Eof(); Rec.MoveNext()) {
        ElementLista e = lvwPLucru->Add(Rec.Text(QStringLiteral("PunctID")));
        e.SetSubItem(1, Rec.Text(QStringLiteral("DenScurta")));
        e.SetSubItem(2, Rec.Text(QStringLiteral("DenPunct")));
        // Tip holds the number of the kind; the cell shows the matching DenDate read above.
        e.SetSubItem(3, tipuri(Rec.Field(QStringLiteral("Tip"))));
        e.SetSubItem(4, Rec.Text(QStringLiteral("CodFiscal")));
        e.SetSubItem(5, Rec.Text(QStringLiteral("J")));
        e.SetSubItem(6, Rec.Text(QStringLiteral("IBAN")));
        e.SetSubItem(7, Rec.Text(QStringLiteral("Banca")));
        e.SetSubItem(8, Rec.Text(QStringLiteral("Judet")));
        e.SetSubItem(9, Rec.Text(QStringLiteral("Localitate")));
        e.SetSubItem(10, Rec.Text(QStringLiteral("Adresa")));
        const QVariant traseu = Rec.Field(QStringLiteral("TraseuID"));
        // A point can carry a route number with no row in Traseu. If TraseuID is 7 and Traseu has
        // no 7, the cell reads "Traseu inexistent" instead of a name.
        e.SetSubItem(11, trasee.Are(traseu) ? trasee(traseu) : QStringLiteral("Traseu inexistent"));
        e.SetSubItem(12, Rec.Text(QStringLiteral("Ordonare")));
        e.SetSubItem(13, Rec.Text(QStringLiteral("ComisionGen")));
        // The "Lat" column shows the field Width.
        e.SetSubItem(14, Rec.Text(QStringLiteral("Width")));
        e.SetSubItem(15, Rec.Bool(QStringLiteral("Listabil")) ? QStringLiteral("DA") : QString());
        // "Activ" stays empty.
    }
}

void frmPLucru::ArataDialog()
{
    frmAddPLucru d(this);
    d.f = this;
    Dlg().ArataModal(d);
}

// Answers whether the point may go, and tells the user the reason itself before returning false.
// The checks only read; the first table with a matching row ends them. Database errors are not
// caught here and pass to the caller.
bool frmPLucru::StergerePermisa(qint64 cheie, const ElementLista &)
{
    BazaDate &bd = BazaDate::Curenta();
    // Delivery lines, archived ones too (a later point would inherit the key).
    if (ProtocolDialog::ExistaRand(bd, QStringLiteral("PunctPublicatie"), QStringLiteral("PunctID"), cheie)
        || (bd.TableExists(QStringLiteral("PunctPublicatieArhiva"))
            && ProtocolDialog::ExistaRand(bd, QStringLiteral("PunctPublicatieArhiva"), QStringLiteral("PunctID"), cheie))) {
        MsgBox(QStringLiteral("Acest PLucru/Client nu poate fi sters pentru ca exista marfa livrata."), Mesaj::OK);
        return false;
    }
    // Money and returns stay with the point they belong to: a later point would
    // inherit them with the key, and deleting them would lose the accounts.
    for (const char *tabela : {"ReturIesiri", "Incasari", "Solduri"}) {
        // The same test runs for three tables, so another table that must block deletion needs
        // only its name in the list above, provided it has a PunctID column.
        if (ProtocolDialog::ExistaRand(bd, QString::fromLatin1(tabela), QStringLiteral("PunctID"), cheie)) {
            MsgBox(QStringLiteral("Acest PLucru/Client nu poate fi sters pentru ca are reture, incasari sau solduri inregistrate."),
                   Mesaj::OK);
            return false;
        }
    }
    return true;
}

// Works on the database handed in by the caller rather than asking for the current one, so the
// dependent rows are removed through the caller's own connection.
void frmPLucru::StergeDependente(BazaDate &bd, qint64 cheie)
{
    StergeDependentePunct(bd, cheie);
}

void frmPLucru::cmdList_Click()
{
    frmActe w(this);
    // The listing window gets its opener and its file name before it is shown, because ArataModal
    // returns only after the window has closed. Through f it can reach RecActe, which hands out
    // the Rec of this list.
    w.f = this;
    w.NumeFisier = Globale::CaleBD + QStringLiteral("\\Acte\\clienti.xml");
    Dlg().ArataModal(w);
}
