/*
 * Edits commission and return-quota pairs held per owner (client or supplier) and publication, in
 * a modal window with three tabs. The tab index is the mode, kept in m_mod: 0 picks a client and 1
 * a supplier, with the publications listed in Grid, while 2 picks a publication and lists
 * suppliers in Grid and clients in GridClienti. Form_Load opens three recordsets that the combo
 * box and the grids are filled from; choosing a row sets m_cheie and the general rates, then fills
 * the grids. Typing raises m_schimbat, and a tab change, a new choice or closing must pass
 * IntreabaSalvare before the old grids are replaced. Saving checks the cells, gathers the grid
 * rows for the current m_cheie and hands them over in one call.
 */
#include "publications/frmDefComis.h"

#include "foundation/Globale.h"
#include "foundation/Setari.h"
#include "foundation/SumaTastata.h"
#include "platform/ComboMulti.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "publications/RegulaPret.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using SablonCote::Proprietar;


// ---------------------------------------------------------------- the window

namespace {

const QString kSalvati = QStringLiteral("Salvati datele?");
const QString kTitluSalvare = QStringLiteral("Salvare?");

// The rows of a grid as the checks read them; `colImplicit` 0 when the grid has no
// default-supplier column.
std::vector<DefComis::RandCote> RanduriGrid(const Grid &g, int colImplicit)
{
    // Row 0 holds the captions, so the data starts at row 1 and a grid with captions only gives an
    // empty vector. Columns 3 and 4 are the commission and the quota in both grids, as CapGrid
    // lays them out.
    std::vector<DefComis::RandCote> r;
    for (int i = 1; i < g.Randuri(); ++i)
        r.push_back({DefComis::ValoareCelula(g.Text(i, 3)), DefComis::ValoareCelula(g.Text(i, 4)),
                     colImplicit > 0 && g.Text(i, colImplicit) == u"1"});
    return r;
}

} // namespace

// The flags leave a title bar without the usual close button. Escape is stopped by the empty
// reject(), so closing goes through cmdClose_Click or closeEvent, and both ask about unsaved
// typing first.
frmDefComis::frmDefComis(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDefComis"));
    setWindowTitle(QStringLiteral("Definire comisioane si cote de retur"));
    setModal(true);

    tabComis = new QTabBar(this);
    tabComis->setObjectName(QStringLiteral("tabComis"));
    tabComis->setExpanding(false);

    lblClient = new QLabel(this);
    lblClient->setObjectName(QStringLiteral("lblClient"));
    cboClient = new ComboMulti(this);
    cboClient->setObjectName(QStringLiteral("cboClient"));
    cboClient->setMinimumWidth(240);

    auto *cadru = new QFrame(this);
    cadru->setObjectName(QStringLiteral("fraInfo"));
    cadru->setFrameShape(QFrame::StyledPanel);
    lblInfo = new QLabel(QStringLiteral("Se salveaza numai datele corecte. Daca nu scrieti nimic nu se salveaza nimic"),
                         cadru);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    auto *layCadru = new QVBoxLayout(cadru);
    layCadru->addWidget(lblInfo);
    cadru->setMaximumWidth(320);

    cmdSave = Buton(this, QStringLiteral("cmdSave"), QStringLiteral("Salvare"));
    cmdClose = Buton(this, QStringLiteral("cmdClose"), QStringLiteral("Close"));

    lbl = new QLabel(this);
    lbl->setObjectName(QStringLiteral("lbl"));
    // The member has the same name as its class, so inside this class the type has to be written
    // ::Grid.
    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    lblClienti = new QLabel(QStringLiteral("Clienti:"), this);
    lblClienti->setObjectName(QStringLiteral("lblClienti"));
    GridClienti = new ::Grid(this);
    GridClienti->setObjectName(QStringLiteral("GridClienti"));

    auto *alegere = new QVBoxLayout;
    alegere->addWidget(lblClient);
    alegere->addWidget(cboClient);
    auto *butoane = new QHBoxLayout;
    butoane->addWidget(cmdSave);
    butoane->addWidget(cmdClose);
    alegere->addLayout(butoane);
    alegere->addStretch();
    auto *sus = new QHBoxLayout;
    sus->addLayout(alegere);
    sus->addStretch();
    sus->addWidget(cadru);

    auto *griduri = new QGridLayout;
    griduri->addWidget(lbl, 0, 0);
    griduri->addWidget(lblClienti, 0, 1);
    griduri->addWidget(Grid, 1, 0);
    griduri->addWidget(GridClienti, 1, 1);
    griduri->setColumnStretch(0, 1);
    griduri->setColumnStretch(1, 1);
    griduri->setRowStretch(1, 1);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(tabComis);
    lay->addLayout(sus);
    lay->addLayout(griduri, 1);
    resize(760, 520);

    connect(cmdSave, &QPushButton::clicked, this, &frmDefComis::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDefComis::cmdClose_Click);
    connect(cboClient, &ComboMulti::Click, this, &frmDefComis::cboClient_Click);
    // Enter loads the row the box holds; the key is used up here, so that the box
    // does not also report it as a choice (which would load the row twice).
    cboClient->installEventFilter(this);
    // In an editable combo box the keys go to the inner line edit, not to the box, so the filter
    // has to sit on both.
    if (cboClient->lineEdit()) cboClient->lineEdit()->installEventFilter(this);
    // Any key in a grid, and any change of a cell that is not a fill, is typing.
    for (::Grid *g : {Grid, GridClienti}) {
        connect(g, &Grid::TastaApasata, this, [this](int &, Qt::KeyboardModifiers) { Schimba(); });
        connect(g, &Grid::CelulaSchimbata, this, [this, g](int, int) {
            if (!g->InUmplere()) Schimba();
        });
    }

    // Comes last because it runs tabComis_Click, which uses the combo box, both grids and their
    // labels.
    Form_Load();
}

// Only raises the flag. It is lowered in Form_Load, by an answer other than Yes in
// IntreabaSalvare, and by a save that succeeded.
void frmDefComis::Schimba() { m_schimbat = true; }

// Returning true uses up Enter, both the main key and the keypad one, after the row was loaded by
// a direct call to cboClient_Click. Other keys and other objects take the normal path.
bool frmDefComis::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && (o == cboClient || o == cboClient->lineEdit())) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            cboClient_Click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The order of the entries matters: the tab's index becomes m_mod, and the switches here read 0 as
// clients, 1 as suppliers and 2 as publications. A tab added or moved here needs the same change
// in tabComis_Click, cboClient_Click, VerificaSabloane, CeluleNumerice and SalveazaSabloane.
void frmDefComis::CreeazaTaburi()
{
    // Adding, removing and selecting tabs can emit currentChanged; the blocker keeps the rebuild
    // from looking like a user's tab change.
    const QSignalBlocker b(tabComis);
    while (tabComis->count() > 0) tabComis->removeTab(0);
    const struct {
        const char *nume, *text;
    } taburi[] = {{"Client", "Clienti"}, {"Furnizor", "Furnizori"}, {"Public", "Publicatie"}};
    for (const auto &t : taburi) {
        const int i = tabComis->addTab(QString::fromLatin1(t.text));
        tabComis->setTabData(i, QString::fromLatin1(t.nume));
    }
    tabComis->setCurrentIndex(0);
}

void frmDefComis::Form_Load()
{
    CreeazaTaburi();
    // The three queries share one try, so a failure in the first leaves the other two unopened as
    // well. The window still comes up after the message, which is why the fills test IsOpen before
    // they walk a recordset.
    try {
        BazaDate &bd = BazaDate::Curenta();
        m_publicatii = bd.OpenRecordset(
            QStringLiteral("SELECT PublicatieID, DenPublicatie, CotaTVA, FurnizorID FROM Publicatii ORDER BY DenPublicatie"));
        m_furnizori = bd.OpenRecordset(QStringLiteral("SELECT FurnizorID, Denumire, Cod, ComisionGen, CotaRetGen FROM "
                                                      "Furnizori WHERE FurnizorID > 0 ORDER BY Denumire"));
        m_clienti = bd.OpenRecordset(QStringLiteral("SELECT PunctID, DenPunct, DenScurta, ComisionGen, CotaRetGen FROM "
                                                    "PuncteLucru WHERE Tip IN (3, 5) ORDER BY DenPunct"));
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa());
    }
    m_schimbat = false;
    m_mod = -1; // nothing loaded yet: the first tab click loads tab 0
    // Tab 0 is already current, so no currentChanged would come for it and the handler is called
    // by hand. The signal is connected only afterwards, which keeps the first load to a single
    // run.
    tabComis_Click(0);
    connect(tabComis, &QTabBar::currentChanged, this, &frmDefComis::tabComis_Click);
}

// ---------------------------------------------------------------- lists

void frmDefComis::IncarcaClienti()
{
    cboClient->SetColumnCount(3);
    cboClient->SetTextColumn(2);
    cboClient->SetColumnWidths(QStringLiteral("1;130;20"));
    cboClient->Clear();
    if (!m_clienti.IsOpen() || m_clienti.RecordCount() == 0) return;
    for (m_clienti.MoveFirst(); !m_clienti.Eof(); m_clienti.MoveNext()) {
        const int r = cboClient->AddItem(m_clienti.Field(QStringLiteral("PunctID")));
        cboClient->SetList(r, 1, m_clienti.Text(QStringLiteral("DenPunct")));
        cboClient->SetList(r, 2, m_clienti.Text(QStringLiteral("DenScurta")));
    }
}

void frmDefComis::IncarcaFurnizori()
{
    cboClient->SetColumnCount(3);
    cboClient->SetTextColumn(2);
    cboClient->SetColumnWidths(QStringLiteral("1;130;20"));
    cboClient->Clear();
    if (!m_furnizori.IsOpen() || m_furnizori.RecordCount() == 0) return;
    for (m_furnizori.MoveFirst(); !m_furnizori.Eof(); m_furnizori.MoveNext()) {
        const int r = cboClient->AddItem(m_furnizori.Field(QStringLiteral("FurnizorID")));
        cboClient->SetList(r, 1, m_furnizori.Text(QStringLiteral("Denumire")));
        cboClient->SetList(r, 2, m_furnizori.Text(QStringLiteral("Cod")));
    }
}

void frmDefComis::IncarcaPublicatii()
{
    // Two columns here, id and name, since a publication has no short code to show. An empty list
    // is reported to the user in this mode, unlike in the other two fills.
    cboClient->SetColumnCount(2);
    cboClient->SetTextColumn(2);
    cboClient->SetColumnWidths(QStringLiteral("1;130;30"));
    cboClient->Clear();
    if (!m_publicatii.IsOpen() || m_publicatii.RecordCount() == 0) {
        MsgBox(QStringLiteral("Nu exista publicatii in BD"), Mesaj::OK);
        return;
    }
    for (m_publicatii.MoveFirst(); !m_publicatii.Eof(); m_publicatii.MoveNext()) {
        const int r = cboClient->AddItem(m_publicatii.Field(QStringLiteral("PublicatieID")));
        cboClient->SetList(r, 1, m_publicatii.Text(QStringLiteral("DenPublicatie")));
    }
}

// ---------------------------------------------------------------- grids

QString frmDefComis::TextValoare(const std::optional<double> &v)
{
    return v ? RegulaPret::TextNumar(*v) : QString();
}

QString frmDefComis::TextValoare(const QVariant &v) { return RegulaPret::TextNumar(v); }

// Leaves only the caption row. The UmplereGrid held around the change marks it as a fill, so that
// the cell handler set in the constructor does not count it as typing.
void frmDefComis::GolesteGriduri()
{
    for (::Grid *g : {Grid, GridClienti}) {
        UmplereGrid u(*g);
        g->SetRanduri(1);
    }
}

// The two lists run in parallel, so `latimi` needs at least as many entries as `capete`. Column 0
// is an extra narrow one: four captions make five columns, with the first caption in column 1. The
// checks and the save rely on this layout: 1 is the row's key, 2 its name, 3 the commission, 4 the
// quota.
void frmDefComis::CapGrid(::Grid &g, const QStringList &capete, const QList<int> &latimi)
{
    // Drops the rows of the previous choice, since the fills only append.
    g.SetRanduri(1);
    g.SetColoane(int(capete.size()) + 1);
    g.SetLatimeColoana(0, 12);
    for (int c = 1; c <= capete.size(); ++c) {
        g.SetText(0, c, capete[c - 1]);
        g.SetLatimeColoana(c, latimi[c - 1]);
        g.SetTip(c, ::Grid::TipText);
        // The key and the name are locked; the save reads the key back from column 1, so a changed
        // key would send the row's values to another record.
        g.BlocheazaColoana(c, c <= 2);
        // Commissions and quotas may have decimals ("12,5" or "12.5"): the cells take
        // what is typed and the save reads them as typed amounts; a text that is no
        // number is refused where it was typed, never saved as its leading figures.
        g.SetDoarCifre(c, false);
        g.SetVerificare(c, c == 3 || c == 4 ? ::Grid::VerificareIntrare(SumaTastata::RefuzCelulaPret)
                                            : ::Grid::VerificareIntrare());
    }
    // A refusal names the row's publication, supplier or client.
    g.SetNumeCelula(0, 2);
}

// Called when more than one stored pair matches a row. The fills then pick none of them and leave
// the row's commission and quota cells empty.
void frmDefComis::Avertizeaza(const QString &publicatie, bool client, const QString &proprietar)
{
    MsgBox(QStringLiteral("Ati comis o Eroare in trecut: \n") + QStringLiteral("Publicatia ") + publicatie +
               (client ? QStringLiteral(" are mai multe comisioane pentru clientul ")
                       : QStringLiteral(" are mai multe comisioane pentru furnizorul ")) +
               proprietar + QStringLiteral("\nContactati VELANTRA : ") + Globale::TelefonSuport,
           Mesaj::OK);
}

// Expects m_cheie, m_nume and the two general rates to be set already by cboClient_Click. A
// `tipProprietar` of 1 means a client, any other value a supplier.
void frmDefComis::UmpleGridPublicatii(quint8 tipProprietar)
{
    BazaDate &bd = BazaDate::Curenta();
    const bool client = tipProprietar == 1;
    const Proprietar tip = client ? Proprietar::Client : Proprietar::Furnizor;
    UmplereGrid u(*Grid);
    Grid->SetRedesenare(false);
    CapGrid(*Grid, {QStringLiteral("PublicatieID"), QStringLiteral("Publicatie"), QStringLiteral("Comision"),
                    QStringLiteral("Cota de retur")},
            {1, 150, 100, 100});
    if (m_publicatii.IsOpen() && m_publicatii.RecordCount() > 0) {
        for (m_publicatii.MoveFirst(); !m_publicatii.Eof(); m_publicatii.MoveNext()) {
            const qint64 pub = m_publicatii.Long(QStringLiteral("PublicatieID"));
            const QString den = m_publicatii.Text(QStringLiteral("DenPublicatie"));
            const int r = Grid->AdaugaRand();
            Grid->SetText(r, 1, QString::number(pub));
            Grid->SetText(r, 2, den);
            // The owner is fixed and the publication changes with the row. With no stored pair the
            // owner's general rates are shown: for a general commission of 20, a publication
            // without a pair shows 20, and one with a stored 15 shows 15. The save gathers such
            // prefilled rows too, not only those that were typed in.
            const std::vector<SablonCote::Cote> gasite = SablonCote::Gaseste(bd, tip, m_cheie, pub);
            if (gasite.empty()) {
                Grid->SetText(r, 3, TextValoare(m_comisionGen));
                Grid->SetText(r, 4, TextValoare(m_cotaGen));
            } else if (gasite.size() == 1) {
                Grid->SetText(r, 3, TextValoare(gasite.front().Comision));
                Grid->SetText(r, 4, TextValoare(gasite.front().CotaRetur));
            } else {
                Avertizeaza(den, client, m_nume);
            }
        }
    }
    Grid->SetRedesenare(true);
}

// The reverse of UmpleGridPublicatii: m_cheie is the publication and each row is another supplier,
// so the fallback rates come from the row's own record and not from m_comisionGen and m_cotaGen.
void frmDefComis::UmpleGridFurnizori()
{
    BazaDate &bd = BazaDate::Curenta();
    UmplereGrid u(*Grid);
    Grid->SetRedesenare(false);
    CapGrid(*Grid, {QStringLiteral("FurnID"), QStringLiteral("Furnizor"), QStringLiteral("Comision"),
                    QStringLiteral("Cota de retur"), QStringLiteral("Implicit")},
            {1, 150, 55, 85, 60});
    Grid->SetTip(5, ::Grid::TipBifa);
    // CapGrid leaves columns after the second open to typing, so the tick column is locked here.
    // It only shows which supplier the publication has; the save does not read it, though
    // VerificaSabloane does.
    Grid->BlocheazaColoana(5, true);
    if (m_furnizori.IsOpen() && m_furnizori.RecordCount() > 0) {
        for (m_furnizori.MoveFirst(); !m_furnizori.Eof(); m_furnizori.MoveNext()) {
            const qint64 furn = m_furnizori.Long(QStringLiteral("FurnizorID"));
            const QString den = m_furnizori.Text(QStringLiteral("Denumire"));
            const int r = Grid->AdaugaRand();
            Grid->SetText(r, 1, QString::number(furn));
            Grid->SetText(r, 2, den);
            const std::vector<SablonCote::Cote> gasite = SablonCote::Gaseste(bd, Proprietar::Furnizor, furn, m_cheie);
            if (gasite.empty()) {
                Grid->SetText(r, 3, TextValoare(m_furnizori.Field(QStringLiteral("ComisionGen"))));
                Grid->SetText(r, 4, TextValoare(m_furnizori.Field(QStringLiteral("CotaRetGen"))));
            } else if (gasite.size() == 1) {
                Grid->SetText(r, 3, TextValoare(gasite.front().Comision));
                Grid->SetText(r, 4, TextValoare(gasite.front().CotaRetur));
            } else {
                Avertizeaza(m_nume, false, den);
            }
            // The supplier query takes only ids above 0, so an m_furnizorImplicit of 0 marks no
            // row.
            if (furn == m_furnizorImplicit) Grid->SetText(r, 5, QStringLiteral("1"));
        }
    }
    Grid->SetRedesenare(true);
}

// Fills the second grid of the publication tab in the same way as UmpleGridFurnizori, with clients
// as owners and without a tick column.
void frmDefComis::UmpleGridClienti()
{
    BazaDate &bd = BazaDate::Curenta();
    UmplereGrid u(*GridClienti);
    GridClienti->SetRedesenare(false);
    CapGrid(*GridClienti, {QStringLiteral("ClientID"), QStringLiteral("Client"), QStringLiteral("Comision"),
                           QStringLiteral("Cota de retur")},
            {1, 150, 100, 100});
    if (m_clienti.IsOpen() && m_clienti.RecordCount() > 0) {
        for (m_clienti.MoveFirst(); !m_clienti.Eof(); m_clienti.MoveNext()) {
            const qint64 punct = m_clienti.Long(QStringLiteral("PunctID"));
            const QString den = m_clienti.Text(QStringLiteral("DenPunct"));
            const int r = GridClienti->AdaugaRand();
            GridClienti->SetText(r, 1, QString::number(punct));
            GridClienti->SetText(r, 2, den);
            const std::vector<SablonCote::Cote> gasite = SablonCote::Gaseste(bd, Proprietar::Client, punct, m_cheie);
            if (gasite.empty()) {
                GridClienti->SetText(r, 3, TextValoare(m_clienti.Field(QStringLiteral("ComisionGen"))));
                GridClienti->SetText(r, 4, TextValoare(m_clienti.Field(QStringLiteral("CotaRetGen"))));
            } else if (gasite.size() == 1) {
                GridClienti->SetText(r, 3, TextValoare(gasite.front().Comision));
                GridClienti->SetText(r, 4, TextValoare(gasite.front().CotaRetur));
            } else {
                Avertizeaza(m_nume, true, den);
            }
        }
    }
    GridClienti->SetRedesenare(true);
}

// ---------------------------------------------------------------- tabs and choices

bool frmDefComis::IntreabaSalvare()
{
    if (!m_schimbat) return true;
    if (MsgBox(kSalvati, Mesaj::YesNo, kTitluSalvare) != Mesaj::RaspunsYes) {
        m_schimbat = false;
        return true;
    }
    return SalveazaSabloane(m_mod);
}

// The bar already shows the new tab when this runs, but m_mod still holds the old one, and the
// question and the save need the old one. When the save does not go through, the bar is set back
// to m_mod; m_garda stops that change from entering here again.
void frmDefComis::tabComis_Click(int index)
{
    if (m_garda) return;
    if (!IntreabaSalvare()) {
        m_garda = true;
        tabComis->setCurrentIndex(m_mod);
        m_garda = false;
        return;
    }
    GolesteGriduri();
    // Until a row is chosen no owner or publication is shown.
    m_cheie = 0;
    m_nume.clear();
    m_comisionGen = m_cotaGen = QVariant();
    m_furnizorImplicit = 0;
    // No row is loaded, so a choice that is refused puts the box back to no selection.
    m_pozitieIncarcata = -1;
    m_garda = true; // the list's own fill chooses nothing
    switch (index) {
    case 0:
        IncarcaClienti();
        lblClient->setText(QStringLiteral("Selectati clientul:"));
        lbl->setText(QStringLiteral("Publicatii:"));
        break;
    case 1:
        IncarcaFurnizori();
        lblClient->setText(QStringLiteral("Selectati furnizorul:"));
        lbl->setText(QStringLiteral("Publicatii:"));
        break;
    default:
        IncarcaPublicatii();
        lblClient->setText(QStringLiteral("Selectati publicatia:"));
        lbl->setText(QStringLiteral("Furnizori:"));
        break;
    }
    // Only a publication has both clients and suppliers as owners, so the second grid and its
    // label show on that tab alone.
    const bool publicatie = index == 2;
    GridClienti->setVisible(publicatie);
    lblClienti->setVisible(publicatie);
    // Still under m_garda, so that clearing the selection does not run cboClient_Click.
    cboClient->SetListIndex(-1);
    // Set last: until this point m_mod names the mode whose grids could still have to be saved.
    m_mod = index;
    m_garda = false;
}

// The box already stands on the new row, while m_cheie and the grids still belong to the old one.
// The question must therefore come before m_cheie changes, or the old values would be saved under
// the new key. When the save does not go through, the box returns to m_pozitieIncarcata under
// m_garda.
void frmDefComis::cboClient_Click()
{
    if (m_garda) return;
    ClepsidraActiva clepsidra;
    if (!IntreabaSalvare()) {
        m_garda = true;
        cboClient->SetListIndex(m_pozitieIncarcata);
        m_garda = false;
        return;
    }
    const int index = cboClient->ListIndex();
    // The box holds no row of the list, so the grids stay as they are.
    if (index < 0) return;
    const QVariant cheie = cboClient->List(index, 0);
    try {
        switch (m_mod) {
        case 0:
            // FindFirst also places the recordset on the record found, and the reads below take
            // their values from there.
            if (!m_clienti.FindFirst(QStringLiteral("PunctID"), cheie)) return;
            m_cheie = m_clienti.Long(QStringLiteral("PunctID"));
            m_nume = m_clienti.Text(QStringLiteral("DenPunct"));
            m_comisionGen = m_clienti.Field(QStringLiteral("ComisionGen"));
            m_cotaGen = m_clienti.Field(QStringLiteral("CotaRetGen"));
            UmpleGridPublicatii(1);
            break;
        case 1:
            if (!m_furnizori.FindFirst(QStringLiteral("FurnizorID"), cheie)) return;
            m_cheie = m_furnizori.Long(QStringLiteral("FurnizorID"));
            m_nume = m_furnizori.Text(QStringLiteral("Denumire"));
            m_comisionGen = m_furnizori.Field(QStringLiteral("ComisionGen"));
            m_cotaGen = m_furnizori.Field(QStringLiteral("CotaRetGen"));
            UmpleGridPublicatii(2);
            break;
        case 2:
            if (!m_publicatii.FindFirst(QStringLiteral("PublicatieID"), cheie)) return;
            m_cheie = m_publicatii.Long(QStringLiteral("PublicatieID"));
            m_nume = m_publicatii.Text(QStringLiteral("DenPublicatie"));
            // Must be set before UmpleGridFurnizori, which compares each supplier with it to place
            // the tick.
            m_furnizorImplicit = m_publicatii.Long(QStringLiteral("FurnizorID"));
            UmpleGridClienti();
            UmpleGridFurnizori();
            break;
        default: return;
        }
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa());
        return;
    }
    // Reached only after the grids were filled without an error, so a search or a fill that fails
    // does not change the position to return to.
    m_pozitieIncarcata = index;
}

// ---------------------------------------------------------------- checks and save

bool frmDefComis::VerificaSabloane(int mod)
{
    auto intreaba = [](const QString &text) {
        return MsgBox(text, Mesaj::YesNo | Mesaj::Question) == Mesaj::RaspunsYes;
    };
    // Only the publication tab has the tick column, number 5; with 0 RanduriGrid marks no row as
    // the default supplier.
    const DefComis::Constatari s = DefComis::Constata(RanduriGrid(*Grid, mod == 2 ? 5 : 0));
    if (s.ComisionInAfara) {
        MsgBox(QStringLiteral("Corectati Comisioanele care depasesc intervalul 0-100!"), Mesaj::OK);
        Grid->setFocus();
        return false;
    }
    if (s.CotaInAfara) {
        MsgBox(QStringLiteral("Corectati Cotele de retur care depasesc intervalul 0 - 100!"), Mesaj::OK);
        Grid->setFocus();
        return false;
    }
    const struct {
        bool conditie;
        const char *intrebare;
    } intrebari[] = {
        {s.ComisionZero, "Nu ati completat toate comisioanele. Corectati?"},
        {s.CotaZero, "Nu ati completat toate Cotele de retur. Corectati?"},
        {mod == 2 && s.ImplicitFaraComision, "Furnizorul implicit nu are comision. Corectati?"},
        {mod == 2 && s.ImplicitFaraCota, "Furnizorul implicit nu are Cota de retur. Corectati?"},
    };
    // Asked in the order of the table, and the first Yes ends the round. A condition that does not
    // hold is skipped without a question.
    for (const auto &q : intrebari) {
        if (q.conditie && intreaba(QString::fromLatin1(q.intrebare))) {
            Grid->setFocus();
            return false;
        }
    }
    if (mod != 2) return true;

    // The clients are checked only once the suppliers in Grid have passed.
    const DefComis::Constatari c = DefComis::Constata(RanduriGrid(*GridClienti, 0));
    if (c.ComisionInAfara || c.CotaInAfara) {
        // One message at a time: when both a commission and a quota are out of range, the
        // commission is named first.
        MsgBox(c.ComisionInAfara ? QStringLiteral("Corectati Comisioanele care depasesc intervalul 0-100!")
                                 : QStringLiteral("Corectati Cotele de retur care depasesc intervalul 0 - 100!"),
               Mesaj::OK);
        GridClienti->setFocus();
        return false;
    }
    // The second question comes only if the first did not apply or was answered with No.
    if ((c.ComisionZero && intreaba(QStringLiteral("Exista clienti fara comision. Corectati?")))
        || (c.CotaZero && intreaba(QStringLiteral("Exista clienti fara Cota de retur. Corectati?")))) {
        GridClienti->setFocus();
        return false;
    }
    return true;
}

// Every commission and quota cell of the grids saved in this mode reads as a number
// (decimal comma or point); the first that does not is named and gets the cursor.
bool frmDefComis::CeluleNumerice(int mod)
{
    std::vector<::Grid *> griduri;
    if (mod == 0 || mod == 1) griduri = {Grid};
    else if (mod == 2) griduri = {GridClienti, Grid};
    // Stops at the first cell that cannot be read, going row by row, commission before quota; on
    // the publication tab the clients come before the suppliers.
    for (::Grid *g : griduri)
        for (int r = 1; r < g->Randuri(); ++r)
            for (int c : {3, 4}) {
                Currency valoare;
                // Names the cell by caption, row number and row name, for instance "Comision,
                // randul 3 (X)" for column 3 of the third data row when its name is X.
                const QString caseta = g->Text(0, c) + QStringLiteral(", randul ") + QString::number(r) + QStringLiteral(" (")
                                       + g->Text(r, 2) + QLatin1Char(')');
                // Only the yes or no counts here; the number itself is dropped, and the save reads
                // the cell again through ValoareCelula.
                if (SumaTastata::CitesteSauSpune(g->Text(r, c), caseta, valoare)) continue;
                g->SetCelulaCurenta(r, c);
                g->setFocus();
                return false;
            }
    return true;
}

// The order of the two checks matters: the range check works on numbers, so the text must be known
// to be one first. The `||` skips the second check, with its questions, when the first has
// refused.
bool frmDefComis::SalveazaSabloane(int mod)
{
    if (!CeluleNumerice(mod) || !VerificaSabloane(mod)) return false;
    std::vector<DefComis::Scriere> scrieri;
    // A fixed argument of 0 means "take it from the row's key". In mode 0 with client 7 chosen,
    // the row of publication 42 gives owner 7 and publication 42. In mode 2 with publication 42
    // chosen, the row of client 7 gives the same pair.
    auto adauga = [&scrieri](const ::Grid &g, Proprietar tip, qint64 proprietarFix, qint64 publicatieFixa) {
        for (int r = 1; r < g.Randuri(); ++r) {
            const qint64 cheieRand = qint64(ValoareNumerica(g.Text(r, 1)));
            DefComis::Scriere s;
            s.Tip = tip;
            s.Proprietar = proprietarFix ? proprietarFix : cheieRand;
            s.PublicatieID = publicatieFixa ? publicatieFixa : cheieRand;
            s.Comision = DefComis::ValoareCelula(g.Text(r, 3));
            s.Cota = DefComis::ValoareCelula(g.Text(r, 4));
            scrieri.push_back(s);
        }
    };
    // With nothing chosen the list stays empty, yet the call below is still made and its success
    // lowers m_schimbat.
    if (m_cheie > 0) {
        switch (mod) {
        case 0: adauga(*Grid, Proprietar::Client, m_cheie, 0); break;
        case 1: adauga(*Grid, Proprietar::Furnizor, m_cheie, 0); break;
        case 2:
            // Both grids go into the same list, so clients and suppliers of the publication are
            // handed over in one call.
            adauga(*GridClienti, Proprietar::Client, 0, m_cheie);
            adauga(*Grid, Proprietar::Furnizor, 0, m_cheie);
            break;
        default: break;
        }
    }
    try {
        DefComis::ScrieSabloane(BazaDate::Curenta(), scrieri);
    } catch (const DbEroare &e) {
        // Nothing was written: the typing stays in the grids and counts as unsaved.
        MsgBox(e.TextCuSursa(), Mesaj::OK);
        return false;
    }
    // Lowered only after the write came back without an error, so a failed save will be asked
    // about again.
    m_schimbat = false;
    return true;
}

// ---------------------------------------------------------------- buttons and closing

void frmDefComis::cmdSave_Click()
{
    // Asks and saves whether or not anything was typed, so the prefilled general rates can be
    // stored as they stand. The result is not needed: a refusal has already shown its message, and
    // the window stays open either way.
    if (MsgBox(QStringLiteral("Sigur salvati?"), Mesaj::YesNo, kTitluSalvare) != Mesaj::RaspunsYes) return;
    SalveazaSabloane(m_mod);
}

bool frmDefComis::PoateInchide() { return IntreabaSalvare(); }

void frmDefComis::cmdClose_Click()
{
    if (!PoateInchide()) return;
    // Set before accept(), so that a close event arriving while the dialog closes is let through
    // without a second question.
    m_inchis = true;
    accept();
}

// Empty on purpose of the closing rules here: QDialog calls it on Escape, which would otherwise
// hide the window without passing through IntreabaSalvare.
void frmDefComis::reject() {}

// Handles the event itself because QDialog's own version closes through reject(), which does
// nothing in this class. A window already closed or hidden is let go without a question.
void frmDefComis::closeEvent(QCloseEvent *e)
{
    if (m_inchis || !isVisible()) {
        e->accept();
        return;
    }
    if (!PoateInchide()) {
        e->ignore();
        return;
    }
    m_inchis = true;
    e->accept();
    // Ends the dialog with the Rejected result directly, since reject() cannot do it;
    // cmdClose_Click ends with Accepted instead.
    QDialog::done(QDialog::Rejected);
}
