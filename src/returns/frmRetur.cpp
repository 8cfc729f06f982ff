/*
 * Runs the returns grid in several modes: Creare decides the title, the columns, the totals and
 * which ModuriRetur functions load, save and follow an edit. The first show leads to Form_Load,
 * which fills the lists and loads the grid; OK reloads it for the chosen point or supplier and
 * date. A load goes style, header, rows, totals, locking, because locking looks at what the rows
 * hold. Salvat records whether something was typed since the last load or save, and Incarcat keeps
 * the opening from counting as typing. Closing, OK and Save all store through SalveazaModul.
 */
#include "returns/frmRetur.h"

#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Functii.h"
#include "foundation/Globale.h"
#include "platform/OrdineTab.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"
#include "platform/Numere.h"
#include "receiving/PlajaNrActe.h"
#include "returns/EditareRetur.h"
#include "returns/ReturGrid.h"
#include "returns/frmAddRetur.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <vector>

namespace {

const int kInaltimeSus = TwipsLaPixeli(765);
const int kInaltimeJos = TwipsLaPixeli(400);
const int k50 = TwipsLaPixeli(50);
const int k100 = TwipsLaPixeli(100);
// The width a column of the grid has when nothing set it.
constexpr int kLatimeImplicita = 64;

// A place given in twips.
QRect Loc(int stanga, int sus, int latime, int inaltime)
{
    return QRect(TwipsLaPixeli(stanga), TwipsLaPixeli(sus), TwipsLaPixeli(latime), TwipsLaPixeli(inaltime));
}

QPushButton *ButonNumit(QWidget *parinte, const QString &nume, const QString &text, const QRect &loc,
                        const QString &sfat = {})
{
    // The width is measured without the "&", which is not drawn as a letter; the button keeps its
    // own text, since text() returns a copy. A caption 70 pixels wide gets a button of at least
    // 82. Growth is to the right only, so the constructor then moves the neighbours.
    QPushButton *b = Buton(parinte, nume, text);
    if (!sfat.isEmpty()) b->setToolTip(sfat);
    b->setGeometry(loc);
    // Never narrower than its caption.
    const int latime = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) + 12;
    if (b->width() < latime) b->resize(latime, b->height());
    return b;
}

QComboBox *ListaCuFundal(QWidget *parinte, const QString &nume, const QRect &loc)
{
    auto *c = new QComboBox(parinte);
    c->setObjectName(nume);
    c->setGeometry(loc);
    c->setStyleSheet(QStringLiteral("QComboBox { background-color: rgb(240,255,255); }"));
    return c;
}

void ArataEroare(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK);
}

bool ModFurnizor(quint8 mod) { return mod == ModRetur::GenerareFurnizor || mod == ModRetur::VizualizareFurnizor; }
// The modes that choose from cboPuncte, which holds points in Operare and suppliers in the two
// supplier modes.
bool ModCuLista(quint8 mod) { return mod == ModRetur::Operare || ModFurnizor(mod); }

// The first of a supplier mode's four total rows, or the row count while the grid has
// none.
int PrimulTotalFurnizor(const ::Grid &g)
{
    // With 20 rows and the caption in the last one, the totals are rows 16 to 19 and the answer is
    // 16; otherwise it is 20, one past the end, so loops and ranges starting there are empty. The
    // caption is compared whole, trailing space included, so the total rows must be written with
    // exactly that text.
    const int n = g.Randuri();
    return n >= frmRetur::PrimulRand + frmRetur::RanduriTotal && g.Text(n - 1, 3) == QStringLiteral("TOTAL DE PLATA: ")
               ? n - frmRetur::RanduriTotal
               : n;
}

} // namespace

frmRetur::frmRetur(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRetur"));
    setWindowTitle(QStringLiteral("Reture"));

    // --- Upper panel ------------------------------------------------------------------
    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    datData = new Calendar(picSus);
    datData->setObjectName(QStringLiteral("datData"));
    datData->setGeometry(Loc(60, 0, 2685, 660));
    cboPuncte = new ComboMulti(picSus);
    cboPuncte->setObjectName(QStringLiteral("cboPuncte"));
    cboPuncte->setGeometry(Loc(2820, 60, 2805, 315));
    lblTipAct = new QLabel(QStringLiteral("TipAct:"), picSus);
    lblTipAct->setObjectName(QStringLiteral("lblTipAct"));
    lblTipAct->setGeometry(Loc(2850, 450, 585, 195));
    cboTipAct = ListaCuFundal(picSus, QStringLiteral("cboTipAct"), Loc(3450, 390, 1155, 315));
    cboTVA = ListaCuFundal(picSus, QStringLiteral("cboTVA"), Loc(5610, 60, 705, 315));
    cmdOK = ButonNumit(picSus, QStringLiteral("cmdOK"), QStringLiteral("&OK"), Loc(6330, 30, 405, 675),
                       QStringLiteral("Clic aici pentru a schimba Data"));
    txtDenumire = new QLineEdit(picSus);
    txtDenumire->setObjectName(QStringLiteral("txtDenumire"));
    txtDenumire->setGeometry(Loc(6840, 360, 1725, 315));
    // The box has no label of its own: what it takes shows in it while it is empty.
    txtDenumire->setPlaceholderText(QStringLiteral("Denumire retur"));
    txtDenumire->setToolTip(QStringLiteral("Denumirea returului (poate fi data)"));
    cmdSave = ButonNumit(picSus, QStringLiteral("cmdSave"), QStringLiteral("Salvare"), Loc(7080, 30, 915, 345));
    cmdPrintPreview = ButonNumit(picSus, QStringLiteral("cmdPrintPreview"), QStringLiteral("Preview"),
                                 Loc(8100, 30, 945, 345), QStringLiteral("PrintPreview"));
    cmdPrint = ButonNumit(picSus, QStringLiteral("cmdPrint"), QStringLiteral("Tiparire"), Loc(9030, 30, 885, 345));
    cmdPrintAct = ButonNumit(picSus, QStringLiteral("cmdPrintAct"), QStringLiteral("Tiparire act  (fact sau aviz)"),
                             Loc(9060, 360, 2175, 345));
    cmdPrintAll = ButonNumit(picSus, QStringLiteral("cmdPrintAll"), QStringLiteral("TipTot"), Loc(9930, 60, 735, 285));
    cmdExport = ButonNumit(picSus, QStringLiteral("cmdExport"), QStringLiteral("Export Excel"), Loc(10710, 30, 1185, 345),
                           QStringLiteral("PrintPreview"));
    cmdClose = ButonNumit(picSus, QStringLiteral("cmdClose"), QStringLiteral("Iesire din Reture"), Loc(13740, 390, 1575, 315));

    // A caption wider than its place pushes the buttons after it along.
    QWidget *anterior = cmdOK;
    for (QWidget *b : std::initializer_list<QWidget *>{cmdSave, cmdPrintPreview, cmdPrint, cmdPrintAll, cmdExport}) {
        // Each button is measured against the final place of the one before, so shifts add up
        // along the row: after a button whose right edge is 540, the next starts at 542 or later.
        // cmdPrintAct and cmdClose are left out because they stand on the lower line of the panel.
        if (b->x() < anterior->geometry().right() + 2) b->move(anterior->geometry().right() + 2, b->y());
        anterior = b;
    }

    // --- Grid -------------------------------------------------------------------------
    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));

    // --- Lower panel ------------------------------------------------------------------
    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    cmdAddItemFlex = ButonNumit(picJos, QStringLiteral("cmdAddItemFlex"), QStringLiteral("ADD"), Loc(0, 0, 495, 375),
                                QStringLiteral("Adaugare rand la sfarsit"));
    chkAscunde = ButonNumit(picJos, QStringLiteral("chkAscunde"), QStringLiteral("Ascunde Coloane"), Loc(4140, 0, 1575, 375));
    // Checked means the columns are hidden; chkAscunde_Click follows this state.
    chkAscunde->setCheckable(true);

    // Shown by the modes that use them (the load step).
    cmdPrintAll->hide();
    cmdAddItemFlex->hide();
    cboTVA->hide();

    // Tab and Enter follow the controls as they stand on screen.
    OrdineTab({datData, cboPuncte, cboTVA, cmdOK, cmdSave, cmdPrintPreview, cmdPrint, cmdPrintAll, cmdExport, cboTipAct,
               txtDenumire, cmdPrintAct, cmdClose, Grid, cmdAddItemFlex, chkAscunde});
    for (QWidget *w : std::initializer_list<QWidget *>{datData, cboPuncte, cboTVA, cboTipAct, txtDenumire})
        EnterLaUrmatorul::Pe(w);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreview_Click(); });
    connect(cmdPrintAll, &QPushButton::clicked, this, [this] { cmdPrintAll_Click(); });
    connect(cmdPrintAct, &QPushButton::clicked, this, [this] { cmdPrintAct_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdAddItemFlex, &QPushButton::clicked, this, [this] { cmdAddItemFlex_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    connect(chkAscunde, &QPushButton::toggled, this, [this] { chkAscunde_Click(); });
    connect(cboPuncte, &ComboMulti::Change, this, [this] { cboPuncte_Selectie(); });
    // A change of any cell once the window is loaded; loads run with the drawing off.
    connect(Grid, &::Grid::CelulaSchimbata, this, [this](int, int) {
        if (Incarcat && !Grid->InUmplere()) Salvat = false;
    });
    // The return's name is saved with it.
    connect(txtDenumire, &QLineEdit::textEdited, this, [this] {
        if (Incarcat) Salvat = false;
    });
    connect(Grid, &::Grid::DupaEditare, this, [this](int r, int c) { Grid_DupaEditare(r, c); });

    resize(1000, 600);
}

frmRetur::~frmRetur() = default;

// ---------------------------------------------------------------------------
// Opening, layout, closing

void frmRetur::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The controls get their places first, so that a message box raised by the load appears over a
    // window already laid out.
    Aseaza();
    Incarca();
}

void frmRetur::Incarca()
{
    // Show events come again whenever the window is hidden and shown. The flag is set before the
    // load, so a call arriving while the load has a message box open does nothing either.
    if (m_incarcareFacuta) return;
    m_incarcareFacuta = true;
    Form_Load();
}

void frmRetur::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Aseaza();
}

void frmRetur::Aseaza()
{
    // Runs on show and on every resize. The exit button is placed against cmdPrintAct, whose width
    // the constructor has settled by then.
    const int l = width(), h = height();
    picSus->setGeometry(0, 0, l, kInaltimeSus);
    picJos->setGeometry(0, h - kInaltimeJos, l, kInaltimeJos);
    // A window smaller than its two panels keeps the grid where it was.
    if (l > k100 && h > kInaltimeSus + kInaltimeJos + k100)
        Grid->setGeometry(0, kInaltimeSus + k50, l - k100, h - kInaltimeSus - kInaltimeJos - k100);
    // The exit button stays at the right end of the upper panel, never over the button
    // beside it.
    cmdClose->move(qMax(cmdPrintAct->geometry().right() + 6, l - cmdClose->width() - k100), cmdClose->y());
}

void frmRetur::Form_Load()
{
    ClepsidraActiva clepsidra;
    Salvat = true;
    // Stays false until the end of this method, so that filling the controls does not mark the
    // data as changed and the cmdOK_Click below does not offer to save.
    Incarcat = false;
    FereastraPrincipala *f = Principala ? Principala : FereastraPrincipalaCurenta();
    // The main window's mode wins when there is one; otherwise Creare keeps the value it already
    // has.
    if (f) Creare = f->Creare;

    QString text;
    bool liste = false;
    switch (Creare) {
    case ModRetur::Operare:
        text = QStringLiteral("Operare Retur");
        cmdPrintAll->show();
        liste = true;
        break;
    case ModRetur::GenerareFurnizor:
        text = QStringLiteral("Generare Retur catre Furnizori");
        cmdAddItemFlex->show();
        liste = true;
        break;
    case ModRetur::VizualizareFurnizor:
        text = QStringLiteral("Corectare Retur Generat catre Furnizori");
        cmdSave->hide();
        liste = true;
        break;
    default:
        // The modes without a list, and also a value that is none of the known ones, which leaves
        // the title without a suffix.
        text = Creare == ModRetur::Creare     ? QStringLiteral("Creare Retur")
               : Creare == ModRetur::Corectare ? QStringLiteral("Corectare Retur Creat")
                                               : QString();
        for (QWidget *w : std::initializer_list<QWidget *>{cmdPrintAll, cboPuncte, cboTVA, cboTipAct, lblTipAct})
            w->hide();
        break;
    }
    setWindowTitle(QStringLiteral("Retur: ") + text);
    if (liste) {
        // A failed list load is reported and opening goes on; if nothing was read, the empty-list
        // branch below takes over.
        try {
            IncarcaListeRetur();
        } catch (const DbEroare &e) {
            ArataEroare(e);
        }
    }

    // The program's working date comes first, the system date only when that one is not valid.
    const QDate azi = Azi.isValid() ? Azi : QDate::currentDate();
    datData->SetData(azi);
    DataLucru = azi;
    if (liste && cboPuncte->ListCount() == 0) {
        // Nobody to choose: the header alone, for no point or supplier.
        PunctID = 0;
        // Called directly because cmdOK_Click returns at once when no entry is selected, which
        // would leave the grid without its header.
        IncarcaGridRetur(Creare, DataLucru, PunctID);
        AfiseazaButoaneRetur(!FaraDate);
    } else {
        cmdOK_Click();
    }
    Incarcat = true;
}

void frmRetur::closeEvent(QCloseEvent *e)
{
    // Asked only when something differs from what is stored.
    const int raspuns = Salvat ? Mesaj::RaspunsNo : MsgBox(QStringLiteral("Doriti sa salvati datele ?"), Mesaj::YesNoCancel);
    if (raspuns == Mesaj::RaspunsYes) {
        // A save that did not commit keeps the window open with what was typed.
        if (!SalveazaModul()) {
            e->ignore();
            return;
        }
    } else if (raspuns != Mesaj::RaspunsNo) {
        e->ignore();
        return;
    }
    // From here on a late grid signal no longer marks data as changed, and Grid_DupaEditare
    // returns at once.
    Incarcat = false;
    e->accept();
}

// ---------------------------------------------------------------------------
// OK and saving

bool frmRetur::cmdOK_Click()
{
    // False means the grid was not reloaded: nothing is chosen, a wanted save failed, or the
    // point's kind could not be read. cmdPrintAll_Click ends its run on it. An error inside the
    // load itself is reported by IncarcaGridRetur and still gives true, with FaraDate set.
    ClepsidraActiva clepsidra;
    if (ModCuLista(Creare) && cboPuncte->ListIndex() < 0) return false;

    // What changed is offered for saving under the point, supplier and date it was
    // loaded for, before the new choice is taken.
    if (Incarcat && !Salvat && Grid->Randuri() > PrimulRand) {
        // The controls may already show the new choice while PunctID and DataLucru still hold the
        // old one, so a save must go by those members. Answering No goes on, and the reload below
        // drops what was typed.
        if (IntreabaSiSalveaza() == Oferta::Esuat) return false;
    }

    if (ModCuLista(Creare)) {
        const qint32 cheie = qint32(VarLong(cboPuncte->Column(0)));
        if (Creare == ModRetur::Operare) {
            try {
                const QVariant tip = BazaDate::Curenta().Scalar(
                    QStringLiteral("SELECT T.TipPunctID FROM PuncteLucru L INNER JOIN TipPuncte T "
                                   "ON T.TipPunctID = L.Tip WHERE L.PunctID = ?"),
                    {cheie});
                // Kinds 1, 2 and 4 form group 1, kinds 3, 5 and 6 group 2, so kind 5 gives 2. It
                // has to be settled before the load, because AscundeColoane runs inside it and
                // closes Valoare and Data intrarii only for these two groups.
                switch (VarLong(tip)) {
                case 1: case 2: case 4: GrupPunct = 1; break;
                case 3: case 5: case 6: GrupPunct = 2; break;
                default: GrupPunct = 0; break;
                }
            } catch (const DbEroare &e) {
                ArataEroare(e);
                // PunctID has not been touched yet, so the rows still on the screen keep the key
                // they were loaded for.
                return false;
            }
        }
        PunctID = cheie;
    }
    DataLucru = datData->Data();
    IncarcaGridRetur(Creare, DataLucru, PunctID);
    AfiseazaButoaneRetur(!FaraDate);
    // Loaded afresh: nothing differs from what is stored.
    Salvat = true;
    return true;
}

frmRetur::Oferta frmRetur::IntreabaSiSalveaza()
{
    // No and a failed save are different answers: OK carries on after the first and stops after
    // the second.
    if (MsgBox(QStringLiteral("Sigur vreti sa salvati aceste date?"), Mesaj::YesNo) != Mesaj::RaspunsYes)
        return Oferta::Nesalvat;
    return SalveazaModul() ? Oferta::Salvat : Oferta::Esuat;
}

void frmRetur::cmdSave_Click()
{
    if (IntreabaSiSalveaza() != Oferta::Salvat) return;
    // Reads back what was stored. The save has already set Salvat, so OK does not ask a second
    // time.
    if (Creare == ModRetur::Creare || Creare == ModRetur::Corectare) cmdOK_Click();
}

bool frmRetur::SalveazaModul()
{
    const ModuriRetur::SalvareRetur salveaza = ModuriRetur::Salvare(Creare);
    // A mode without a save function counts as saved, so closing and OK are not held up by it. An
    // exception is reported and counts as a failure, which leaves Salvat as it was.
    bool reusit = true;
    if (salveaza) {
        try {
            reusit = salveaza(*this);
        } catch (const DbEroare &e) {
            ArataEroare(e);
            reusit = false;
        }
    }
    if (reusit) Salvat = true;
    return reusit;
}

void frmRetur::Grid_DupaEditare(int rand, int col)
{
    if (!Incarcat) return;
    // The quantity is limited before the mode's own function runs, so anything that function works
    // out from the row uses the limited value.
    if (col == EditareRetur::ColoanaRetur) EditareRetur::LimitaCantitate(*Grid, rand);
    if (const ModuriRetur::DupaEditareRetur dupa = ModuriRetur::DupaEditare(Creare)) {
        try {
            dupa(*this, rand, col);
        } catch (const DbEroare &e) {
            ArataEroare(e);
        }
    }
}

// ---------------------------------------------------------------------------
// The grid

void frmRetur::IncarcaGridRetur(quint8 mod, const QDate &data, qint32 punct)
{
    ::Grid &g = *Grid;
    // The destructor turns the drawing on again on every way out, the early return for an empty
    // supplier view included; StilGridRetur is what turns it off.
    struct RedesenarePornita {
        ::Grid &g;
        ~RedesenarePornita()
        {
            g.SetRedesenare(true);
            g.Redeseneaza();
        }
    } redesenare{g};
    DataLucru = data;
    PunctID = punct;
    // Nothing counts as found until the mode's loader, which is handed this window, says
    // otherwise; the callers show or hide the buttons by it afterwards.
    FaraDate = true;
    try {
        StilGridRetur(g);
        AntetGridRetur(g, mod);
        // Cleared before the loader runs, so that sums of an earlier load do not carry into the
        // total rows.
        Sume = SumeRetur{};
        if (const ModuriRetur::IncarcatorRanduri incarca = ModuriRetur::Incarcare(mod)) incarca(g, *this);
        // The supplier view that found nothing, or stopped, shows its header alone.
        if (mod == ModRetur::VizualizareFurnizor && FaraDate) return;
        if (ModFurnizor(mod)) {
            // Column 0 is left out: with 12 columns the fields 1 to 11 are joined by tabs, so each
            // total row must hold at least as many entries as the grid has columns.
            // GenerareFurnizor gets these rows even when its loader found nothing.
            for (const RandTotalRetur &rand : RanduriTotalRetur(Sume)) {
                QStringList campuri;
                for (int c = 1; c < g.Coloane(); ++c) campuri << rand[size_t(c)];
                g.AdaugaRand(campuri.join(QLatin1Char('\t')));
            }
        }
        // Has to follow the total rows, because it finds them by their caption in order to lock
        // their quantities.
        Blocheaza(g);
        AscundeColoane(!chkAscunde->isChecked());
        // The publications' names whole on the screen (on paper they wrap).
        QList<int> randuri;
        for (int r = PrimulRand; r < g.Randuri(); ++r) randuri << r;
        g.LargestePeEcran(3, randuri);
    } catch (const DbEroare &e) {
        FaraDate = true;
        // The guard above acts only when the method ends, which is after the message box; drawing
        // is turned on here so the grid can paint while the box is open.
        g.SetRedesenare(true);
        ArataEroare(e);
    }
}

void frmRetur::StilGridRetur(::Grid &g)
{
    if (g.Randuri() > 1) g.Domeniu(1, 1, g.Randuri() - 1, g.Coloane() - 1).Goleste();
    // Left off on purpose for the header and the rows that follow; IncarcaGridRetur turns it on
    // again.
    g.SetRedesenare(false);
    // 0 (not set) keeps the grid's own row height.
    if (Globale::HeightRowRetur > 0) g.SetInaltimeImplicita(Globale::HeightRowRetur);
    g.SetFontImplicit(Globale::FontRaport.Font(5));
    g.AplicaStilComun();
}

void frmRetur::AntetGridRetur(::Grid &g, quint8 mod)
{
    const bool furnizor = ModFurnizor(mod);
    // GenerareFurnizor has one column more: Retur teoretic is 6 and Retur real 7, which moves Pret
    // to 8, Valoare to 9, Data intrarii to 10 and the tick column to 11. In the other modes Retur
    // is 6, Pret 7, Valoare 8, Data intrarii 9 and the tick column 10.
    g.SetColoane(mod == ModRetur::GenerareFurnizor ? 12 : 11);
    // Cuts the grid down to its header, so the rows of an earlier load are gone before a loader
    // adds its own.
    g.SetRanduri(PrimulRand);
    const int ultima = g.Coloane() - 1;

    g.Domeniu(2, 2, 2, 5).Uneste();
    g.SetAldin(2, 2, true);
    g.SetAliniere(2, 2, ::Grid::CentruCentru);
    g.SetText(2, 2, mod == ModRetur::Creare || mod == ModRetur::Corectare ? QStringLiteral("RETUR")
                                                                          : QStringLiteral("FORMULAR DE RETUR Nr. "));
    g.Domeniu(3, 2, 3, 3).Uneste();
    g.SetText(3, 2, QStringLiteral("Data:  ") + datData->Text());

    if (mod == ModRetur::Operare) {
        g.Domeniu(4, 2, 4, 3).Uneste();
        g.SetText(4, 2, QStringLiteral("Punctul: ") + cboPuncte->Text());
        g.Domeniu(5, 2, 5, 3).Uneste();
        QString vanzator;
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT V.Nume FROM Vanzatori V INNER JOIN VanzPL P ON V.VanzID = P.VanzID "
                           "WHERE P.PunctID = ? AND P.DataStop IS NULL"),
            {PunctID});
        // Only VanzPL rows without a DataStop are counted. None leaves the caption with no name
        // after it, and two or more give "Mai multi" instead of picking one.
        const int cati = rs.RecordCount();
        if (cati > 1)
            vanzator = QStringLiteral("Mai multi");
        else if (cati == 1)
            vanzator = rs.Text(QStringLiteral("Nume"));
        g.SetText(5, 2, QStringLiteral("Vanzator: ") + vanzator);
    } else if (furnizor) {
        g.Domeniu(4, 2, 4, 6).Uneste();
        g.SetText(4, 2, QStringLiteral("Furnizorul: ") + cboPuncte->Text());
        g.Domeniu(5, 2, 5, 3).Uneste();
    }

    struct Coloana {
        const char *titlu;
        int latime;
    };
    static const Coloana obisnuite[] = {{"", 30},      {"", 0},        {"Nr crt", 30}, {"Publicatie", 250},
                                        {"Nr", 65},    {"Intrate", 40}, {"Retur", 40},  {"Pret", 50},
                                        {"Valoare", 70}, {"Data intrarii", 80}, {"", kLatimeImplicita}};
    static const Coloana generare[] = {{"", 30},          {"", 0},          {"Nr crt", 30},   {"Publicatie", 250},
                                       {"Nr", 65},        {"Intrate", 40},  {"Retur teoretic", 40},
                                       {"Retur real", kLatimeImplicita},    {"Pret", 50},     {"Valoare", 50},
                                       {"Data intrarii", 70}, {"", 80}};
    // Both tables are indexed by column number and must match the counts set above: 11 entries for
    // the usual modes, 12 for GenerareFurnizor. A width of 0, as for column 1, keeps the column in
    // the grid but out of sight.
    const Coloana *coloane = mod == ModRetur::GenerareFurnizor ? generare : obisnuite;
    for (int c = 0; c <= ultima; ++c) {
        if (c > 0) g.SetText(6, c, QString::fromLatin1(coloane[c].titlu));
        g.SetLatimeColoana(c, coloane[c].latime);
    }
    // The designed widths, widened where a title would be cut.
    g.LargesteColoane({RandTitluri});

    g.SetTip(ultima, ::Grid::TipBifa);
    // Ticks begin right below the titles, which are in row 6.
    g.SetPrimulRandBifa(7);
    g.SetLungimeMaxima(3, 50);
    g.SetLungimeMaxima(4, 5);
    g.SetLungimeMaxima(5, 5);
    // The returned quantity: a whole number of 0 to 99999 copies.
    g.SetDoarCifre(EditareRetur::ColoanaRetur, true, false);
    g.SetLungimeMaxima(EditareRetur::ColoanaRetur, 5);
    // A quantity that is not one is told naming the row's publication and the column.
    g.SetNumeCelula(RandTitluri, 3);
    // Quantities are typed down the column: Enter goes to the next cell below that
    // takes typing, never into the read-only price beside it.
    g.SetEnterInJos(true);
    for (int c = 4; c <= 9; ++c) g.SetAliniereColoana(c, ::Grid::DreaptaCentru);
    // Comes after the column alignments because it overrides them for the titles. The grid holds
    // only its header now, so the range reaches no data row.
    g.Domeniu(6, 4, g.Randuri() - 1, ultima).SetAliniere(::Grid::CentruCentru);
}

void frmRetur::Blocheaza(::Grid &g)
{
    // The order matters: the loader's own locks are collected first, since the broad lock below
    // would make them look like all the others. Then column 6 is opened for the data rows, and the
    // collected cells are locked again.
    const int ultimul = g.Randuri() - 1;
    const int ultima = g.Coloane() - 1;
    // A quantity cell the mode's loader locked (a line that may no longer change)
    // stays locked.
    std::vector<int> blocate;
    for (int r = PrimulRand; r <= ultimul; ++r)
        if (g.EsteBlocata(r, EditareRetur::ColoanaRetur)) blocate.push_back(r);
    // The last two columns are left as they are: with 11 columns this locks 1 to 8, with 12
    // columns 1 to 9.
    g.Domeniu(1, 1, ultimul, ultima - 2).Blocheaza();
    // Without rows below the header these ranges are empty and nothing changes.
    g.Domeniu(PrimulRand, 6, ultimul, 6).Blocheaza(false);
    for (int r : blocate) g.BlocheazaCelula(r, EditareRetur::ColoanaRetur);
    // The tick column takes no input in the header rows; below them it is not touched here.
    g.Domeniu(1, ultima, PrimulRand - 1, ultima).Blocheaza();
    // The total rows' quantity is the window's sum and takes no typing: a quantity
    // typed down the column with Enter stops at the last line, never over a total.
    int primulTotal = ultimul + 1;
    if (ModFurnizor(Creare)) {
        primulTotal = PrimulTotalFurnizor(g);
    } else if (ultimul >= PrimulRand && g.Text(ultimul, 3) == QStringLiteral("TOTAL")) {
        primulTotal = ultimul;
    }
    if (primulTotal <= ultimul) g.Domeniu(primulTotal, EditareRetur::ColoanaRetur, ultimul, EditareRetur::ColoanaRetur).Blocheaza();
}

void frmRetur::AdaugaRandGolRetur()
{
    ::Grid &g = *Grid;
    // Above the four total rows, which the recalculation takes as the last four.
    const bool totaluri = ModFurnizor(Creare) && g.Randuri() >= PrimulRand + RanduriTotal;
    int rand;
    if (totaluri) {
        // With 20 rows the totals are 16 to 19; the new row takes 16 and they move to 17 to 20.
        rand = g.Randuri() - RanduriTotal;
        g.InsereazaRanduri(rand);
    } else {
        rand = g.AdaugaRand();
    }
    const int ultima = g.Coloane() - 1;
    // The same rule as in Blocheaza, applied to the new row alone: everything but the last two
    // columns is locked, then column 6 is opened for typing.
    g.Domeniu(rand, 1, rand, ultima - 2).Blocheaza();
    g.Domeniu(rand, 6, rand, 6).Blocheaza(false);
}

// ---------------------------------------------------------------------------
// Lists and columns

void frmRetur::IncarcaListeRetur()
{
    BazaDate &bd = BazaDate::Curenta();
    cboPuncte->SetColumnCount(2);
    // Counted from 1, unlike the indexes of Column, List and SetList: column 0 holds the id and
    // column 1 the name that shows.
    cboPuncte->SetTextColumn(2);
    cboPuncte->SetColumnWidths(QStringLiteral("1;30"));
    cboPuncte->Clear();
    // Id 0 is kept out of both lists because PunctID 0 stands for no point or supplier, as in
    // Form_Load. Rows marked Sters are left out too, and the id as second sort key keeps equal
    // names in a fixed order.
    Recordset rs = ModFurnizor(Creare)
                       ? bd.OpenRecordset(QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori "
                                                         "WHERE FurnizorID <> 0 AND Sters = 0 ORDER BY Denumire, FurnizorID"))
                       : bd.OpenRecordset(QStringLiteral("SELECT PunctID, DenPunct FROM PuncteLucru "
                                                         "WHERE PunctID <> 0 AND Sters = 0 ORDER BY Ordonare, PunctID"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const int r = cboPuncte->AddItem(rs.Field(0));
        cboPuncte->SetList(r, 1, rs.Field(1));
    }
    if (cboPuncte->ListCount() > 0) {
        cboPuncte->SetListIndex(0);
        PunctID = qint32(VarLong(cboPuncte->List(0, 0)));
    } else {
        PunctID = 0;
    }

    cboTVA->clear();
    cboTVA->addItems({QStringLiteral("9"), QStringLiteral("19")});
    cboTVA->setCurrentIndex(0);

    if (Creare == ModRetur::Operare) {
        cboTipAct->clear();
        for (const PlajaNrActe::TipAct &t : PlajaNrActe::TipuriGrup(bd, PlajaNrActe::Grup::Retur))
            cboTipAct->addItem(t.Denumire, t.TipActID);
        cboTipAct->setCurrentIndex(-1);
        // The kind chosen shows whole, as far as the name box to its right allows.
        const int latime = qMin(qMax(cboTipAct->width(), cboTipAct->sizeHint().width()), txtDenumire->x() - cboTipAct->x() - 4);
        // A box 77 wide with a size hint of 130 becomes 130 if there is room, or 100 if only 100
        // is free before the name box. The outer maximum keeps it from shrinking when even its
        // present width does not fit.
        cboTipAct->resize(qMax(cboTipAct->width(), latime), cboTipAct->height());
    }
}

void frmRetur::cboPuncte_Selectie()
{
    // Stays false in the other modes, with no entry selected and after a failed query, so the VAT
    // list is hidden in all these cases.
    bool cuTVA = false;
    if (Creare == ModRetur::Operare && cboPuncte->ListIndex() >= 0) {
        try {
            cuTVA = VarBool(BazaDate::Curenta().Scalar(
                QStringLiteral("SELECT T.CuTVA FROM PuncteLucru L INNER JOIN TipPuncte T ON T.TipPunctID = L.Tip "
                               "WHERE L.PunctID = ?"),
                {cboPuncte->Column(0)}));
        } catch (const DbEroare &e) {
            ArataEroare(e);
        }
    }
    cboTVA->setVisible(cuTVA);
}

void frmRetur::AscundeColoane(bool Arata)
{
    ::Grid &g = *Grid;
    // Widths are set by hand for each mode because the same column number means different things
    // in them; 0 closes a column. It relies on Creare and GrupPunct being set already.
    switch (Creare) {
    case ModRetur::Creare:
    case ModRetur::Corectare:
        // Valoare and Data intrarii are closed in these modes whatever the button says; the tick
        // column, 10, follows it.
        g.SetLatimeColoana(8, 0);
        g.SetLatimeColoana(9, 0);
        g.SetLatimeColoana(10, Arata ? 80 : 0);
        break;
    case ModRetur::Operare:
        if (!Arata) {
            if (GrupPunct == 1 || GrupPunct == 2) {
                g.SetLatimeColoana(8, 0);
                g.SetLatimeColoana(9, 0);
            }
        } else {
            g.SetLatimeColoana(10, 0);
        }
        break;
    case ModRetur::GenerareFurnizor:
    case ModRetur::VizualizareFurnizor:
        // Column 10 is Data intrarii in GenerareFurnizor, which has 12 columns, but the tick
        // column in VizualizareFurnizor, which has 11.
        g.SetLatimeColoana(10, Arata ? 70 : 0);
        break;
    default:
        break;
    }
    // Intrate is column 5 in both column tables, so one line serves every mode.
    g.SetLatimeColoana(5, Arata ? 40 : 0);
    // A column shown again keeps its title whole, and the supplier modes' total rows
    // (" = " and the sum) show whole too.
    QList<int> randuri{RandTitluri};
    if (ModFurnizor(Creare))
        for (int r = PrimulTotalFurnizor(g); r < g.Randuri(); ++r) randuri << r;
    g.LargesteColoane(randuri);
}

void frmRetur::chkAscunde_Click()
{
    const bool bifat = chkAscunde->isChecked();
    chkAscunde->setText(bifat ? QStringLiteral("Arata Coloane") : QStringLiteral("Ascunde Coloane"));
    // The argument asks whether to show, the opposite of the button's state; the caption set above
    // names what the next click will do.
    AscundeColoane(!bifat);
}

void frmRetur::IncarcaPublicatii()
{
    // Emptied first, so a repeated call does not list each publication twice. The name is what
    // shows, and the id goes with the entry.
    Grid->GolesteLista(3);
    Recordset rs = BazaDate::Curenta().OpenRecordset(
        QStringLiteral("SELECT PublicatieID, DenPublicatie FROM Publicatii WHERE Sters = 0 "
                       "ORDER BY DenPublicatie, PublicatieID"));
    for (; !rs.Eof(); rs.MoveNext())
        Grid->AdaugaInLista(3, rs.Text(QStringLiteral("DenPublicatie")), rs.Field(QStringLiteral("PublicatieID")));
}

void frmRetur::AfiseazaButoaneRetur(bool arata)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmdSave, cmdPrint, cmdPrintPreview, cmdExport})
        w->setVisible(arata);
}

// ---------------------------------------------------------------------------
// Printing and export

void frmRetur::SetarePaginaRetur()
{
    // A reference to the grid's own page setup, so one call serves a whole run of prints, as in
    // cmdPrintAll_Click.
    SetarePaginaGrid &p = Grid->Pagina();
    p.Hartie = 9;
    p.Orientare = 1;
    p.MargineSus = 1.0;
    p.MargineStanga = 0.5;
    p.MargineDreapta = 0.5;
    p.MargineJos = 0.5;
    p.MargineAntet = 0.5;
    p.MargineSubsol = 0.5;
    // A publication's name prints whole, on as many lines as its cell needs.
    p.ColoaneIncadrate = {3};
}

void frmRetur::ChenarTiparireRetur(bool deseneaza)
{
    ::Grid &g = *Grid;
    // A grid that does not reach the title row has nothing to frame. Each call with true needs a
    // later one with false over the same range, or the printed frame stays on the screen.
    if (g.Randuri() <= 6) return;
    DomeniuGrid d = g.Domeniu(6, 2, g.Randuri() - 1, g.Coloane() - 1);
    for (int m : {::Grid::Stanga, ::Grid::Dreapta, ::Grid::Sus, ::Grid::Jos})
        d.SetMargine(m, deseneaza ? ::Grid::LinieGroasa : ::Grid::FaraLinie);
    for (int m : {::Grid::InteriorVertical, ::Grid::InteriorOrizontal})
        d.SetMargine(m, deseneaza ? ::Grid::LinieSubtire : ::Grid::FaraLinie);
}

void frmRetur::cmdPrint_Click()
{
    ChenarTiparireRetur(true);
    SetarePaginaRetur();
    Grid->Tipareste();
    ChenarTiparireRetur(false);
}

void frmRetur::cmdPrintPreview_Click()
{
    ChenarTiparireRetur(true);
    SetarePaginaRetur();
    Grid->Previzualizeaza(100);
    ChenarTiparireRetur(false);
}

void frmRetur::cmdPrintAll_Click()
{
    if (Creare != ModRetur::Operare) return;
    bool anulat = false;
    const QString raspuns =
        Dlg().InputBox(QStringLiteral("Incep tiparire cu Numar Punct:"), QString(), QStringLiteral("1"), &anulat);
    if (anulat) return;
    // The number typed is a position in the list counted from 1, not a PunctID: 3 starts at index
    // 2.
    const double valoare = RotunjestePar(ValoareNumerica(raspuns.trimmed()));
    // 0, a negative number, a text and a position past the last point print nothing.
    if (!std::isfinite(valoare) || valoare < 1 || valoare > cboPuncte->ListCount()) return;
    SetarePaginaRetur();
    // Events handled between two points may close and destroy this window. The pointer then turns
    // null, and the loop leaves without touching a member.
    QPointer<frmRetur> fereastra(this);
    for (int i = int(valoare) - 1; i < cboPuncte->ListCount(); ++i) {
        // Only selects the entry; cmdOK_Click loads it, offering first to save what was typed in
        // the grid shown so far.
        cboPuncte->SetListIndex(i);
        // A save that did not commit ends the run here, with its grid kept.
        if (!cmdOK_Click()) return;
        bool tipareste = false;
        try {
            Recordset s = BazaDate::Curenta().OpenRecordset(
                QStringLiteral("SELECT RefTabele, CuTVA FROM Sablon WHERE PunctID = ?"), {PunctID});
            // Only a point whose Sablon row has RefTabele 2 is printed. One with no row or another
            // value is still loaded into the grid, then passed over.
            tipareste = !s.Eof() && VarLong(s.Field(QStringLiteral("RefTabele"))) == 2;
        } catch (const DbEroare &e) {
            ArataEroare(e);
            return;
        }
        if (tipareste && !FaraDate) {
            ChenarTiparireRetur(true);
            Grid->Tipareste();
            ChenarTiparireRetur(false);
        }
        // Lets the window repaint and take input between two points, as the loop would otherwise
        // hold it frozen until the end.
        QApplication::processEvents();
        if (!fereastra) return;
    }
}

void frmRetur::cmdPrintAct_Click() { MsgBox(QString(), Mesaj::OK); }

void frmRetur::cmdAddItemFlex_Click()
{
    // Set before the dialog opens, since the dialog reads it through `f`.
    Adaug = 1;
    frmAddRetur dialog(this);
    dialog.f = this;
    Dlg().ArataModal(dialog);
    // The dialog's answer arrives in this member, not as a result of the modal call; the row is
    // added only after the dialog has closed.
    if (ESTE_OK) AdaugaRandGolRetur();
}

QString frmRetur::NumeExport(const QDate &data)
{
    // An invalid date has month 0, which would index the month names at -1.
    if (!data.isValid()) return QString();
    // 5 March 2024 gives "5", the month name at index 2, then "2024". The day is not padded, while
    // the year is filled to four digits.
    return QString::number(data.day()) + Globale::NumeLuna[size_t(data.month() - 1)]
           + QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
}

void frmRetur::cmdExport_Click()
{
    // Named after the date the grid was loaded for, which may differ from the one the calendar
    // shows if OK has not been pressed since.
    Functii().ExportExcel(*Grid, QStringLiteral("C:\\"), NumeExport(DataLucru));
}
