/*
 * Edits one client or work point together with its route, sellers and balances. Incarca fills the
 * two combo boxes, then either inserts a new row at once or shows the current one, and only then
 * loads the seller and balance lists, which are queried by m_cheie. The fields are gathered and
 * saved by cmdOK_Click, while the seller and route buttons act as soon as they are used. m_randNou
 * marks a row inserted but not yet saved: a written save clears it, and Renunt deletes the row
 * while it is set. Key handling for the whole window goes through eventFilter.
 */
#include "partners/frmAddPLucru.h"

#include "foundation/Globale.h"
#include "foundation/Incarcare.h"
#include "foundation/Setari.h"
#include "foundation/SumaTastata.h"
#include "partners/ValidatoareText.h"
#include "platform/OrdineTab.h"
#include "partners/frmAdTraseu.h"
#include "partners/frmSelVanzator.h"
#include "partners/StergerePunct.h"
#include "partners/frmTrasee.h"
#include "platform/ComboMulti.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

// County names take no digits.
class ValidatorFaraCifre : public QValidator {
public:
    using QValidator::QValidator;
    // A digit anywhere makes the whole text Invalid, so QLineEdit refuses the key or the paste
    // that brought it. Nothing is Intermediate: an empty box is already Acceptable.
    State validate(QString &text, int &) const override
    {
        for (const QChar c : text)
            if (c >= u'0' && c <= u'9') return Invalid;
        return Acceptable;
    }
};

const QString kInfoNormal = QStringLiteral("Traseu \nOrdonare:");
const QString kInfoTraseu = QStringLiteral("Utilizati tastele: \n A - adaugarea unui traseu nou in lista\n"
                                           " M - modificarea traseului curent\n DEL - stergerea traseului curent");

} // namespace

// Gives the typing limit of box i. The position in the table is the box number, not its place on
// the form, so a new box needs its entry at its own index. Box 6 gives 24; an index outside the
// table, such as -1, gives 0.
int frmAddPLucru::LungimeCaseta(int i)
{
    static const int lungimi[NrCasete] = {
        25, // 0 name
        3,  // 1 order on the route
        50, // 2 county
        50, // 3 address
        15, // 4 fiscal code
        25, // 5 trade register
        24, // 6 IBAN
        50, // 7 bank
        2,  // 8 commission
        3,  // 9 column width
        8,  // 10 opening balance
        7,  // 11 code
        3,  // 12 return quota
        30, // 13 locality: what its column holds
    };
    return i >= 0 && i < NrCasete ? lungimi[i] : 0;
}

frmAddPLucru::frmAddPLucru(QWidget *parent) : DialogProtocol(parent)
{
    setObjectName(QStringLiteral("frmAddPLucru"));
    setWindowTitle(QStringLiteral("Adaugare date clienti si puncte de lucru"));

    for (int i = 0; i < NrCasete; ++i) {
        txtText[size_t(i)] = new QLineEdit(this);
        txtText[size_t(i)]->setObjectName(QStringLiteral("txtText_%1").arg(i));
        txtText[size_t(i)]->setMaxLength(LungimeCaseta(i));
    }
    // Box 0 holds the routes and box 1 the kinds of point, although the kind stands first on the
    // form. Incarca, AfiseazaPunct, cmdOK_Click and eventFilter all rely on these two indexes.
    for (int i = 0; i < 2; ++i) {
        cboCombo[size_t(i)] = new ComboMulti(this);
        cboCombo[size_t(i)]->setObjectName(QStringLiteral("cboCombo_%1").arg(i));
        cboCombo[size_t(i)]->SetStil(ComboMulti::Stil::Lista);
        cboCombo[size_t(i)]->setMinimumWidth(200);
    }
    txtText[9]->setAlignment(Qt::AlignCenter);
    // 38 is the width shown when none is stored. Incarca sets it again after clearing the boxes
    // and AfiseazaPunct uses it for a null Width, so the three places must change together.
    txtText[9]->setText(QStringLiteral("38"));
    chkList = new QCheckBox(QStringLiteral("Listabil in acte automat:"), this);
    chkList->setObjectName(QStringLiteral("chkList"));
    chkList->setLayoutDirection(Qt::RightToLeft);
    cmdAdd = Buton(this, QStringLiteral("cmdAdd"), QStringLiteral("+"));
    cmdEdit = Buton(this, QStringLiteral("cmdEdit"), QStringLiteral("..."));
    cmdRemove = Buton(this, QStringLiteral("cmdRemove"), QStringLiteral("x"));
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdRemove}) {
        // Without a focus policy these buttons leave the focus where it was when clicked. From the
        // route box, that keeps the key hints on lblInfo, which would otherwise go at FocusOut.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(28);
    }

    lblInfo = new QLabel(kInfoNormal, this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFrameShape(QFrame::StyledPanel);
    lblInfo->setMinimumSize(260, 80);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lvwVanzatori = new ListView(this);
    lvwVanzatori->setObjectName(QStringLiteral("lvwVanzatori"));
    cmdAddVanz = Buton(this, QStringLiteral("cmdAddVanz"), QStringLiteral("+"));
    cmdDelVanz = Buton(this, QStringLiteral("cmdDelVanz"), QStringLiteral("x"));
    lvwSold = new ListView(this);
    lvwSold->setObjectName(QStringLiteral("lvwSold"));
    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ESC>"));

    // Fields, top to bottom.
    auto *campuri = new QGridLayout;
    int rand = 0;
    // Puts a label and its control on the current grid line and moves rand on, so the order of the
    // calls is the order on the form. The unit gets a third column only when given. The label is
    // returned for a caller that wants to name it.
    auto linie = [&](const QString &eticheta, QWidget *control, const QString &unitate = {}) {
        auto *l = new QLabel(eticheta, this);
        l->setBuddy(control);
        campuri->addWidget(l, rand, 0);
        campuri->addWidget(control, rand, 1);
        if (!unitate.isEmpty()) campuri->addWidget(new QLabel(unitate, this), rand, 2);
        ++rand;
        return l;
    };
    linie(QStringLiteral("Tip:"), cboCombo[1]);
    linie(QStringLiteral("Cod:"), txtText[11]);
    // The label stays as it is whatever the kind: the same fields serve every kind.
    lblDenumire = linie(QStringLiteral("Denumire punct de lucru/client:"), txtText[0]);
    lblDenumire->setObjectName(QStringLiteral("lblDenumire"));
    {
        auto *l = new QLabel(QStringLiteral("Traseu:"), this);
        l->setBuddy(cboCombo[0]);
        auto *h = new QHBoxLayout;
        h->addWidget(cboCombo[0], 1);
        h->addWidget(cmdAdd);
        h->addWidget(cmdEdit);
        h->addWidget(cmdRemove);
        // This line is placed by hand because the combo box and three buttons share one cell. It
        // must advance rand itself, or the next call of linie would land on the same line.
        campuri->addWidget(l, rand, 0);
        campuri->addLayout(h, rand, 1);
        ++rand;
    }
    linie(QStringLiteral("Ordine in traseu:"), txtText[1]);
    linie(QStringLiteral("Judet:"), txtText[2]);
    linie(QStringLiteral("Localitate:"), txtText[13]);
    linie(QStringLiteral("Adresa:"), txtText[3]);
    linie(QStringLiteral("Cod fiscal (R):"), txtText[4]);
    linie(QStringLiteral("Nr reg. comert (J):"), txtText[5]);
    linie(QStringLiteral("Cont IBAN:"), txtText[6]);
    linie(QStringLiteral("Banca:"), txtText[7]);
    linie(QStringLiteral("Comision general:"), txtText[8], QStringLiteral("%"));
    linie(QStringLiteral("Cota retur general:"), txtText[12], QStringLiteral("%"));
    linie(QStringLiteral("Latimea coloanei in Desfasurator:"), txtText[9], QStringLiteral("pixeli"));
    campuri->addWidget(chkList, rand++, 0, 1, 2, Qt::AlignLeft);

    // The right column: the information panel at the top and the opening balance at
    // the bottom, on the line of the last field at the left, so that it comes last
    // in reading order as in the keyboard's.
    auto *dreapta = new QVBoxLayout;
    dreapta->addWidget(lblInfo);
    dreapta->addStretch();
    {
        auto *h = new QHBoxLayout;
        auto *l = new QLabel(QStringLiteral("Sold initial:"), this);
        l->setBuddy(txtText[10]);
        h->addWidget(l);
        h->addWidget(txtText[10]);
        dreapta->addLayout(h);
    }

    auto *sus = new QHBoxLayout;
    sus->addLayout(campuri, 3);
    sus->addLayout(dreapta, 2);

    // The two lists side by side, their tops on one line.
    auto *liste = new QGridLayout;
    {
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Lista vanzatorilor :"), this));
        h->addStretch();
        h->addWidget(cmdAddVanz);
        h->addWidget(cmdDelVanz);
        liste->addLayout(h, 0, 0);
        liste->addWidget(lvwVanzatori, 1, 0);
    }
    liste->addWidget(new QLabel(QStringLiteral("Lista soldurilor  (RON) :"), this), 0, 1, Qt::AlignBottom | Qt::AlignLeft);
    liste->addWidget(lvwSold, 1, 1);
    liste->setColumnStretch(0, 3);
    liste->setColumnStretch(1, 1);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(sus);
    lay->addLayout(liste);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    lvwVanzatori->setMinimumHeight(110);
    lvwSold->setMinimumHeight(110);
    // Within a 768-pixel screen with the title bar and a desktop panel.
    lvwVanzatori->setMaximumHeight(140);
    lvwSold->setMaximumHeight(140);
    campuri->setVerticalSpacing(3);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddPLucru::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddPLucru::reject);
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddPLucru::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmAddPLucru::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmAddPLucru::cmdRemove_Click);
    connect(cmdAddVanz, &QPushButton::clicked, this, &frmAddPLucru::cmdAddVanz_Click);
    connect(cmdDelVanz, &QPushButton::clicked, this, &frmAddPLucru::cmdDelVanz_Click);

    // Tab and Enter follow the fields as they stand, top to bottom: the left column,
    // then the opening balance at the right, then the lists and the buttons.
    OrdineTab({cboCombo[1], txtText[11], txtText[0], cboCombo[0], txtText[1], txtText[2], txtText[13], txtText[3],
               txtText[4], txtText[5], txtText[6], txtText[7], txtText[8], txtText[12], txtText[9], chkList, txtText[10],
               cmdAddVanz, cmdDelVanz, lvwVanzatori, lvwSold, cmdOK, cmdCancel});

    // Focus colour, select-all and Enter to the next field; the key filters.
    ComportamentDialog::Aplica(this);
    for (int i : {1, 8, 9}) ComportamentDialog::DoarCifre(txtText[size_t(i)]);
    // The opening balance takes a decimal comma or point as well as digits.
    txtText[10]->setValidator(new ValidatorSuma(txtText[10]));
    txtText[2]->setValidator(new ValidatorFaraCifre(txtText[2]));
    // The window sees every key before its controls.
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
}

void frmAddPLucru::InfoTraseu(bool tasteTraseu) { lblInfo->setText(tasteTraseu ? kInfoTraseu : kInfoNormal); }

void frmAddPLucru::IncarcaTipuri()
{
    Recordset rs = BazaDate::Curenta().OpenRecordset(
        QStringLiteral("SELECT TipPunctID, DenDate FROM TipPuncte WHERE Sters = 0 ORDER BY TipPunctID"));
    cboCombo[1]->Clear();
    IncarcaCombo(rs, *cboCombo[1], 50);
    // No kind is chosen until the user or AfiseazaPunct picks one; cmdOK_Click passes an unchosen
    // kind on as 0.
    cboCombo[1]->SetListIndex(-1);
}

// Runs at loading and again after each route action that reports a change. The rows stay open in
// Rec because cmdEdit_Click hands that recordset on. It ends with no route chosen, so at loading
// it has to run before AfiseazaPunct sets the stored one.
void frmAddPLucru::ReincarcaTrasee()
{
    Rec = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Traseu ORDER BY DenTraseu COLLATE NOCASE, TraseuID"));
    cboCombo[0]->Clear();
    const bool are = Rec.RecordCount() > 0;
    // With an empty route table there is nothing to change or delete, so only the add button stays
    // visible.
    cmdEdit->setVisible(are);
    cmdRemove->setVisible(are);
    if (are) IncarcaCombo(Rec, *cboCombo[0], 30);
    cboCombo[0]->SetListIndex(-1);
}

// The columns match the sub-item numbers 1 to 8 filled by IncarcaVanzatori, so both must keep the
// same order. The key column has width 0: it is not meant to be seen, but its text is what
// cmdDelVanz_Click deletes by. The delete button stays hidden until rows are found.
void frmAddPLucru::ColoaneVanzatori()
{
    lvwVanzatori->ClearColumns();
    lvwVanzatori->AddColumn(QStringLiteral("ID"), 0);
    lvwVanzatori->AddColumn(QStringLiteral("Nume vanzator"), 1500);
    lvwVanzatori->AddColumn(QStringLiteral("Data Start"), 1200);
    lvwVanzatori->AddColumn(QStringLiteral("Data Stop"), 1200);
    lvwVanzatori->AddColumn(QStringLiteral("Serie"), 500);
    lvwVanzatori->AddColumn(QStringLiteral("Numar"), 700);
    lvwVanzatori->AddColumn(QStringLiteral("CNP"), 900);
    lvwVanzatori->AddColumn(QStringLiteral("Eliberat"), 900);
    lvwVanzatori->AddColumn(QStringLiteral("Activ"), 400);
    cmdDelVanz->setVisible(false);
}

// Writes a date as day, month name and year, with no leading zero; an invalid date, such as an
// assignment not yet closed, gives an empty text. NumeLuna counts from 0, hence the minus one: 5
// March 2024 takes NumeLuna[2] between "5" and "2024".
QString DataVanzator(const QDate &data)
{
    if (!data.isValid()) return {};
    return QString::number(data.day()) + QLatin1Char(' ') + Globale::NumeLuna[size_t(data.month() - 1)] + QLatin1Char(' ')
        + QString::number(data.year());
}

void frmAddPLucru::IncarcaVanzatori()
{
    // The point's assignments whose seller exists, the newest start first.
    Recordset rs = BazaDate::Curenta().OpenRecordset(
        QStringLiteral("SELECT VanzPL.VanzPLID, VanzPL.DataStart, VanzPL.DataStop, Vanzatori.Nume, Vanzatori.Serie, "
                       "Vanzatori.NrBI, Vanzatori.CNP, Vanzatori.Eliberat, Vanzatori.Inactiv "
                       "FROM VanzPL INNER JOIN Vanzatori ON VanzPL.VanzID = Vanzatori.VanzID "
                       "WHERE VanzPL.PunctID = ? ORDER BY VanzPL.DataStart DESC, VanzPL.VanzPLID DESC"),
        {m_cheie});
    if (rs.RecordCount() == 0) {
        cmdDelVanz->setVisible(false);
        return;
    }
    cmdDelVanz->setVisible(true);
    lvwVanzatori->Clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nume = rs.Text(QStringLiteral("Nume"));
        ElementLista e = lvwVanzatori->Add(rs.Text(QStringLiteral("VanzPLID")));
        e.SetSubItem(1, nume);
        const QDate start = rs.Date(QStringLiteral("DataStart"));
        // A missing start date is reported once for each such row, while the list is being filled;
        // the row is still added, with its date left empty.
        if (!start.isValid())
            MsgBox(QStringLiteral("Vanzatorul ") + nume
                       + QStringLiteral(" nu are Data de Start pentru acest punct. Va rog sa corectati!"),
                   Mesaj::OK);
        e.SetSubItem(2, DataVanzator(start));
        const QDate stop = rs.Date(QStringLiteral("DataStop"));
        e.SetSubItem(3, DataVanzator(stop));
        e.SetSubItem(4, rs.Text(QStringLiteral("Serie")));
        e.SetSubItem(5, rs.Text(QStringLiteral("NrBI")));
        e.SetSubItem(6, rs.Text(QStringLiteral("CNP")));
        e.SetSubItem(7, rs.Text(QStringLiteral("Eliberat")));
        const bool inactiv = rs.Bool(QStringLiteral("Inactiv"));
        // cmdDelVanz_Click compares this column with the exact text "NU", so the wording here is
        // part of its test and not only display.
        e.SetSubItem(8, inactiv ? QStringLiteral("NU") : QStringLiteral("DA"));
        // Red for a seller who left the firm wins over blue for a closed assignment.
        if (inactiv) e.SetForeColor(QColor(255, 0, 0));
        else if (stop.isValid()) e.SetForeColor(QColor(0, 0, 255));
    }
}

// Opens the seller dialog for this point, giving it the form through f after setting Adaug and
// PunctID. Unless ESTE_OK is set on return, the list is not read again and keeps its rows and
// selection.
void frmAddPLucru::cmdAddVanz_Click()
{
    Adaug = 1;
    PunctID = qint16(m_cheie);
    frmSelVanzator d(this);
    d.f = this;
    Dlg().ArataModal(d);
    if (!ESTE_OK) return;
    try {
        IncarcaVanzatori();
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
        return;
    }
    const int ultim = lvwVanzatori->Count() - 1;
    if (ultim >= 0) {
        lvwVanzatori->Select(ultim);
        lvwVanzatori->EnsureVisible(ultim);
    }
    lvwVanzatori->setFocus();
}

void frmAddPLucru::cmdDelVanz_Click()
{
    if (lvwVanzatori->Count() == 0) return;
    const int pozitie = lvwVanzatori->SelectedIndex();
    if (pozitie < 0) {
        MsgBox(QStringLiteral("Selectati un vanzator"), Mesaj::OK);
        return;
    }
    const ElementLista rand = lvwVanzatori->Item(pozitie);
    if (rand.SubItem(8) == QStringLiteral("NU")) {
        MsgBox(QStringLiteral("Vanzatorii pot fi elminati numai in ordine invers cronologica."), Mesaj::OK);
        return;
    }
    // The second button, No, is the default, so Enter pressed without reading does not remove the
    // seller.
    if (MsgBox(QStringLiteral("Sigur doriti sa eliminati vanzatorul ") + rand.SubItem(1) + QStringLiteral(" din lista?"),
               Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2)
        != Mesaj::RaspunsYes)
        return;
    try {
        // Written at once: the editor's Renunt does not bring it back.
        EliminaVanzator(BazaDate::Curenta(), ProtocolDialog::CheieDinText(rand.Text()));
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK);
        return;
    }
    // The row leaves the screen only after the database deletion went through; on an error the
    // return above keeps it listed. The list is not queried again, so the remaining rows keep
    // their order.
    lvwVanzatori->Remove(pozitie);
    const int ramase = lvwVanzatori->Count();
    if (ramase == 0) {
        cmdDelVanz->setVisible(false);
        return;
    }
    // An empty list has already returned above, so there is at least one row left to choose from
    // when the removed position and the remaining count are passed on.
    const int alege = ProtocolDialog::RandDupaStergere(pozitie, ramase);
    lvwVanzatori->Select(alege);
    lvwVanzatori->EnsureVisible(alege);
    lvwVanzatori->setFocus();
}

// Lists the point's balances in rowid order, the amount as the row's text and the month as
// sub-item 1. Columns and rows are cleared first, so a repeated call does not double them.
void frmAddPLucru::IncarcaSolduri()
{
    lvwSold->ClearColumns();
    lvwSold->AddColumn(QStringLiteral("Sold"), 1000);
    lvwSold->AddColumn(QStringLiteral("Data"), 1500);
    lvwSold->Clear();
    Recordset rs = BazaDate::Curenta().OpenRecordset(
        QStringLiteral("SELECT Sold, DataStart FROM Solduri WHERE PunctID = ? ORDER BY rowid"), {m_cheie});
    if (rs.RecordCount() == 0) {
        // A point without balances gets one blank row instead of an empty list.
        lvwSold->Add(QString());
        return;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        ElementLista e = lvwSold->Add(rs.Text(QStringLiteral("Sold")));
        const QDate data = rs.Date(QStringLiteral("DataStart"));
        QString luna;
        // Only month and year are shown, the day being dropped: any date in March 2024 gives
        // NumeLuna[2] followed by "2024". An invalid date leaves the text empty.
        if (data.isValid()) luna = Globale::NumeLuna[size_t(data.month() - 1)] + QLatin1Char(' ') + QString::number(data.year());
        e.SetSubItem(1, luna);
    }
}

// Inserts the point's row before anything is typed, because sellers are attached by PunctID and
// need a key to refer to. The price is that cancelling has to delete the row again, which Renunt
// does.
void frmAddPLucru::AdaugaRandNou()
{
    const qint64 cheie = IncepePunct(BazaDate::Curenta());
    m_cheie = cheie;
    // Set right after the insertion and before PreiaRand, so that if taking the row into the
    // recordset fails, Renunt still knows there is a row to delete.
    m_randNou = true;
    // The opener's recordset shows the new row last, current, as an addition through it would.
    m_puncte->PreiaRand(QStringLiteral("PunctID"), cheie);
}

void frmAddPLucru::AfiseazaPunct()
{
    const Recordset &r = *m_puncte;
    // Stored values are shown whole, also where they are longer than a box takes
    // when typed (a balance with decimals), so that saving writes them back uncut.
    auto arata = [&](int caseta, const char *camp) { ArataIntreg(txtText[size_t(caseta)], r.Text(QString::fromLatin1(camp))); };
    arata(11, "DenScurta");
    arata(0, "DenPunct");
    arata(1, "Ordonare");
    arata(2, "Judet");
    arata(13, "Localitate");
    arata(3, "Adresa");
    arata(4, "CodFiscal");
    arata(5, "J");
    arata(6, "IBAN");
    arata(7, "Banca");
    arata(8, "ComisionGen");
    arata(12, "CotaRetGen");
    if (r.IsNull(QStringLiteral("Width"))) txtText[9]->setText(QStringLiteral("38"));
    else arata(9, "Width");
    arata(10, "Sold");
    chkList->setChecked(r.Bool(QStringLiteral("Listabil")));
    // With no routes loaded, or with a null kind, the selection stays at none, as the two loading
    // methods left it.
    if (cboCombo[0]->ListCount() > 0) cboCombo[0]->SetValue(r.Field(QStringLiteral("TraseuID")));
    if (!r.IsNull(QStringLiteral("Tip"))) cboCombo[1]->SetValue(r.Field(QStringLiteral("Tip")));
}

void frmAddPLucru::Incarca()
{
    InfoTraseu(false);
    m_puncte = RecDeschidere();
    try {
        // Both combo boxes must be filled before AfiseazaPunct runs, since it chooses their
        // entries by value.
        IncarcaTipuri();
        ReincarcaTrasee();
        if (m_puncte) {
            if (EsteAdaugare()) {
                setWindowTitle(QStringLiteral("Adaugare date Clienti si Puncte de lucru"));
                // Clearing also wipes the width put in by the constructor, so the starting values
                // have to be set after this loop.
                for (QLineEdit *t : txtText) t->clear();
                txtText[12]->setText(QStringLiteral("100"));
                txtText[9]->setText(QStringLiteral("38"));
                chkList->setChecked(true);
                AdaugaRandNou();
            } else {
                setWindowTitle(QStringLiteral("Modificare date Clienti si Puncte de lucru"));
                m_cheie = m_puncte->Long(QStringLiteral("PunctID"));
                AfiseazaPunct();
            }
        }
        PunctID = qint16(m_cheie);
        ColoaneVanzatori();
        IncarcaVanzatori();
        IncarcaSolduri();
    } catch (const DbEroare &e) {
        // If an addition fails before its row exists, the dialog closes itself. That reject is
        // queued, so it runs from the event loop after Incarca has returned, not in the middle of
        // loading. Other failures leave the dialog open.
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
        // Without its row the editor has nothing to work on.
        if (EsteAdaugare() && !m_randNou) QMetaObject::invokeMethod(this, &frmAddPLucru::reject, Qt::QueuedConnection);
    }
    cmdAdd->setToolTip(QStringLiteral("Adauga un traseu nou"));
    cmdEdit->setToolTip(QStringLiteral("Modifica traseul selectat"));
    cmdRemove->setToolTip(QStringLiteral("Sterge traseul selectat"));
    cmdAddVanz->setToolTip(QStringLiteral("Adauga un vanzator nou"));
    cmdDelVanz->setToolTip(QStringLiteral("Sterge vanzatorul selectat"));
    cboCombo[1]->setFocus();
}

// Turns the field named by a save result into the control to focus. Niciunul, like a number
// outside the list, gives nullptr, which cmdOK_Click tests before using the result.
QWidget *frmAddPLucru::ControlCamp(CampPunct c) const
{
    switch (c) {
    case CampPunct::Tip: return cboCombo[1];
    case CampPunct::Denumire: return txtText[0];
    case CampPunct::Cod: return txtText[11];
    case CampPunct::Traseu: return cboCombo[0];
    case CampPunct::Ordine: return txtText[1];
    case CampPunct::Comision: return txtText[8];
    case CampPunct::CotaRetur: return txtText[12];
    case CampPunct::Latime: return txtText[9];
    case CampPunct::Sold: return txtText[10];
    case CampPunct::Niciunul: break;
    }
    return nullptr;
}

void frmAddPLucru::cmdOK_Click()
{
    if (!m_puncte) return;
    RandPunct r;
    DatePunct &d = r.Date;
    // The index is tested first because without a selection there is no value to convert; 0 then
    // stands for no kind. The number boxes are passed on as typed text, without conversion here.
    d.Tip = cboCombo[1]->ListIndex() < 0 ? 0 : int(VarLong(cboCombo[1]->Value()));
    d.Denumire = txtText[0]->text();
    d.Cod = txtText[11]->text();
    // Whether a route is chosen is recorded apart from its value, which goes separately into
    // r.Traseu.
    d.AreTraseu = cboCombo[0]->ListIndex() >= 0;
    d.Ordine = txtText[1]->text();
    d.Comision = txtText[8]->text();
    d.CotaRetur = txtText[12]->text();
    d.Latime = txtText[9]->text();
    d.Sold = txtText[10]->text();
    r.Judet = txtText[2]->text();
    r.Localitate = txtText[13]->text();
    r.Adresa = txtText[3]->text();
    r.CodFiscal = txtText[4]->text();
    r.J = txtText[5]->text();
    r.IBAN = txtText[6]->text();
    r.Banca = txtText[7]->text();
    r.Traseu = cboCombo[0]->Value();
    r.Listabil = chkList->isChecked();
    // m_cheie is a real key in both modes, since an addition already has its row from
    // AdaugaRandNou; the mode is passed along separately.
    const ProtocolDialog::Salvare s = SalveazaPunct(BazaDate::Curenta(), ModDeschidere(), m_cheie, r);
    // Cleared as soon as the row is written and before Incheie, so that a later Renunt cannot
    // delete a saved point.
    if (s.Scris) m_randNou = false;
    if (Incheie(s, QStringLiteral("PunctID"))) return;
    if (QWidget *w = ControlCamp(CampPunct(s.Camp))) w->setFocus();
}

// Undoes the early insertion made by AdaugaRandNou. For an edited point, or once a save was
// written, m_randNou is false and nothing is touched.
void frmAddPLucru::Renunt()
{
    // The opener's ESTE_OK is left as it is.
    if (!m_randNou || !m_puncte) return;
    BazaDate &bd = BazaDate::Curenta();
    try {
        // The inserted row goes, and with it whatever was attached to its key
        // meanwhile, so that the next point, which gets the same key, starts clean.
        StergePunctNou(bd, m_cheie);
        // Reached only when the deletion succeeded; after an error the flag stays set, since the
        // row may still be there.
        m_randNou = false;
    } catch (const DbEroare &e) {
        MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
    }
    // A separate try, so the opener's recordset is read again whether or not the deletion went
    // through. It took in the new row in AdaugaRandNou and would otherwise go on showing it.
    try {
        m_puncte->Requery();
    } catch (const DbEroare &) {
    }
}

// Serves both the "+" button and the A key in the route box. Reloading clears the chosen route, so
// it is done only when the helper returns true; the two methods below follow the same pattern.
void frmAddPLucru::cmdAdd_Click()
{
    if (AdaugaTraseuDinEditor(*this, this)) ReincarcaTrasee();
}

void frmAddPLucru::cmdEdit_Click()
{
    if (ModificaTraseuDinEditor(*this, Rec, cboCombo[0], this)) ReincarcaTrasee();
}

void frmAddPLucru::cmdRemove_Click()
{
    if (StergeTraseuDinEditor(cboCombo[0])) ReincarcaTrasee();
}

bool frmAddPLucru::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    // A child widget can belong to another window, as the list of an open combo box does. Its
    // events go to the base filter; handled here, Escape in such a list would close the whole
    // dialog.
    if (!w || w->window() != this) return DialogProtocol::eventFilter(o, e);
    // The key hints show only while the route box has the focus, the one place where those keys
    // work. Returning false lets the box receive its focus event as usual.
    if (w == cboCombo[0] && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        InfoTraseu(e->type() == QEvent::FocusIn);
        return false;
    }
    if (e->type() != QEvent::KeyPress) return DialogProtocol::eventFilter(o, e);

    auto *k = static_cast<QKeyEvent *>(e);
    // Shift is left out of the test, so A and M work in either case, while combinations with Ctrl
    // or Alt are not taken for route commands.
    const bool faraModificatori = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (k->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    // This holds for every control the filter sees in this window, so in the combo boxes and lists
    // too these arrows move the focus and do not change the row.
    case Qt::Key_Down:
    // The Up arrow goes forward too: it has always sent Ctrl+Tab, which moves to
    // the next field as Tab does.
    case Qt::Key_Up:
        focusNextChild();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (qobject_cast<QLineEdit *>(w)) return false; // the box moves on by itself
        // The route box and the kind box move to the next field as the boxes do.
        if (w == cboCombo[0] || w == cboCombo[1]) {
            focusNextChild();
            return true;
        }
        // On the controls not handled above, such as the tick box and the two lists, Enter saves.
        cmdOK_Click();
        return true;
    default: break;
    }
    // Returning true keeps these keys from the combo box, which could otherwise take a letter as a
    // search for an entry. The keys must agree with the text in kInfoTraseu.
    if (w == cboCombo[0] && faraModificatori) {
        switch (k->key()) {
        case Qt::Key_A: cmdAdd_Click(); return true;
        case Qt::Key_M: cmdEdit_Click(); return true;
        case Qt::Key_Delete: cmdRemove_Click(); return true;
        default: break;
        }
    }
    return DialogProtocol::eventFilter(o, e);
}
