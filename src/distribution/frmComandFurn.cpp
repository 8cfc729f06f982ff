/*
 * Builds and saves an editable grid of one supplier's standing orders. Choosing a supplier runs
 * SchimbaFurnizorul, which offers to save pending edits, sets FurnizorCurent and has
 * IncarcaComanda rebuild the grid from the database. SalveazaComanda later reads the same rows
 * back out of the grid, so the column layout and the weekday texts are a contract between the two.
 * Salvat records pending edits, while m_inConstructie and m_alegereDinCod keep the window's own
 * writes from counting as the user's. Layout, printing, export and the closing question are
 * delegated to ComenziComune.
 */
#include "distribution/frmComandFurn.h"

#include "distribution/Comanda.h"
#include "distribution/frmComenziComun.h"
#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "platform/ComboMulti.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"
#include "platform/OrdineTab.h"
#include "publications/RegulaPret.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <optional>
#include <vector>

namespace {

// Computed at program start, normally before main runs, so TwipsLaPixeli must not depend on a
// QApplication. A twip is 1/1440 inch: at 96 dots per inch 975 twips make 65 pixels, enough for
// the second control line, which ends at 34 + 24 = 58.
const int kInaltimeSus = TwipsLaPixeli(975);
const int kInaltimeJos = TwipsLaPixeli(400);

// A price as the rows show it: rounded to two decimals, half to even.
QString TextPretComanda(const Currency &pret)
{
    return FormatSuma(pret);
}

} // namespace

frmComandFurn::frmComandFurn(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmComandFurn"));
    setWindowTitle(QStringLiteral("Comanda furnizori"));

    // --- Top panel ----------------------------------------------------------------------
    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    const int y1 = 4, y2 = 34, h = 24;
    cmdPrintPreview = Buton(picSus, QStringLiteral("cmdPrintPreview"), QStringLiteral("Preview"));
    cmdPrintPreview->setGeometry(4, y1, 70, h);
    cmdPrint = Buton(picSus, QStringLiteral("cmdPrint"), QStringLiteral("Tiparire"));
    cmdPrint->setGeometry(78, y1, 70, h);
    cmdPagini = Buton(picSus, QStringLiteral("cmdPagini"), QStringLiteral("Pagina"));
    cmdPagini->setGeometry(152, y1, 70, h);
    chkOrientare = new QCheckBox(QStringLiteral("Portret"), picSus);
    chkOrientare->setObjectName(QStringLiteral("chkOrientare"));
    chkOrientare->setChecked(true);
    chkOrientare->setGeometry(230, y1, 80, h);
    cmdSave = Buton(picSus, QStringLiteral("cmdSave"), QStringLiteral("Salvare"));
    cmdSave->setGeometry(314, y1, 70, h);
    cmdExport = Buton(picSus, QStringLiteral("cmdExport"), QStringLiteral("Export Excel"));
    cmdExport->setGeometry(388, y1, 90, h);
    cmdClose = Buton(picSus, QStringLiteral("cmdClose"), QStringLiteral("Iesire din Comanda"));
    cmdClose->resize(140, h);

    lblFurnizori = new QLabel(QStringLiteral("Furnizori"), picSus);
    lblFurnizori->setObjectName(QStringLiteral("lblFurnizori"));
    lblFurnizori->setGeometry(4, y2, 60, h);
    cmbFurnizori = new ComboMulti(picSus);
    cmbFurnizori->setObjectName(QStringLiteral("cmbFurnizori"));
    cmbFurnizori->setGeometry(66, y2, TwipsLaPixeli(3975), h);
    cmbFurnizori->installEventFilter(this);
    chkToate = new QCheckBox(QStringLiteral("Toate publicatiile"), picSus);
    chkToate->setObjectName(QStringLiteral("chkToate"));
    chkToate->setGeometry(cmbFurnizori->geometry().right() + 12, y2, 140, h);

    // --- Grid ---------------------------------------------------------------------------
    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));

    // --- Bottom panel -------------------------------------------------------------------
    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    lblInfo = new QLabel(picJos);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(4, 4, 300, 18);

    // Tab follows the controls as they stand on screen.
    OrdineTab({cmdPrintPreview, cmdPrint, cmdPagini, chkOrientare, cmdSave, cmdExport, cmdClose, cmbFurnizori, chkToate,
               Grid});
    // The window opens on the supplier to choose, not on a print button.
    cmbFurnizori->setFocus();

    connect(cmbFurnizori, &ComboMulti::Click, this, [this] { SchimbaFurnizorul(); });
    connect(cmbFurnizori, &ComboMulti::EnterApasat, this, [this] { SchimbaFurnizorul(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { SalveazaComanda(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Tipareste(); });
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { Previzualizeaza(); });
    connect(cmdPagini, &QPushButton::clicked, this, [this] { TiparestePagina(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { Exporta(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    // Changes made while IncarcaComanda builds the grid, or during a fill by code, are not edits
    // and leave Salvat alone. The leading :: is needed because the member Grid hides the class of
    // the same name.
    connect(Grid, &::Grid::ContinutSchimbat, this, [this] {
        if (!m_inConstructie && !Grid->InUmplere()) Salvat = false;
    });

    resize(1000, 600);
}

frmComandFurn::~frmComandFurn() = default;

// ---------------------------------------------------------------------------
// Opening and layout

void frmComandFurn::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window can be shown many times: Aseaza runs on each show, while Incarca does its work on
    // the first call alone.
    Aseaza();
    Incarca();
}

void frmComandFurn::Incarca()
{
    if (m_incarcareFacuta) return;
    // Set before Form_Load, not after: the load can open message boxes, which process events, and
    // a second call arriving meanwhile must return at once. A load that ends in an error message
    // is therefore not repeated on the next show.
    m_incarcareFacuta = true;
    Form_Load();
}

void frmComandFurn::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Aseaza();
}

void frmComandFurn::Aseaza()
{
    ComenziComune::Aseaza(*this, kInaltimeSus, kInaltimeJos, picSus, picJos, Grid, cmdClose, cmdExport, cmdPrint);
}

bool frmComandFurn::eventFilter(QObject *o, QEvent *e)
{
    // Only notes the event and passes it on, so the box behaves as usual. Nothing in this class
    // sets FocusPrimit back to false, so one visit to the box is enough for SchimbaFurnizorul to
    // ask about unsaved edits.
    if (o == cmbFurnizori && e->type() == QEvent::FocusIn) FocusPrimit = true;
    return QWidget::eventFilter(o, e);
}

void frmComandFurn::Form_Load()
{
    ClepsidraActiva clepsidra;
    Salvat = true;
    FereastraPrincipala *f = Principala ? Principala : FereastraPrincipalaCurenta();
    Mod = f ? f->Creare : 0;
    if (Mod == 3) {
        cmdSave->setText(QStringLiteral("Salvare"));
        setWindowTitle(QStringLiteral("Comanda furnizori"));
    }
    IncarcaFurnizori();
}

// ---------------------------------------------------------------------------
// The suppliers and the change of supplier

void frmComandFurn::IncarcaFurnizori()
{
    try {
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori WHERE FurnizorID <> 0 ORDER BY Denumire, FurnizorID"));
        cmbFurnizori->SetColumnCount(2);
        cmbFurnizori->SetColumnWidths(QStringLiteral("20;20"));
        // The text column is counted from 1 and the list columns from 0, so 2 here is the name
        // that SetList stores in column 1.
        cmbFurnizori->SetTextColumn(2);
        // Clearing and filling the box may raise Click; with the flag up SchimbaFurnizorul ignores
        // it. The flag must be down again before SetListIndex(0) below, whose Click is what builds
        // the first grid.
        m_alegereDinCod = true;
        cmbFurnizori->Clear();
        for (; !rs.Eof(); rs.MoveNext()) {
            const int r = cmbFurnizori->AddItem(rs.Field(QStringLiteral("FurnizorID")));
            cmbFurnizori->SetList(r, 1, rs.Text(QStringLiteral("Denumire")));
        }
        m_alegereDinCod = false;
    } catch (const DbEroare &e) {
        m_alegereDinCod = false;
        ComenziComune::ArataEroare(e);
        return;
    }
    // With no supplier to select, IncarcaComanda is called directly: it shows the message about
    // the empty list and hides the buttons.
    if (cmbFurnizori->ListCount() > 0)
        cmbFurnizori->SetListIndex(0); // builds the first supplier's grid, without a question
    else
        IncarcaComanda();
    cmbFurnizori->setToolTip(QStringLiteral("Selectati si dati clic pe OK"));
}

void frmComandFurn::AlegeInCutie(qint32 furnizor)
{
    m_alegereDinCod = true;
    cmbFurnizori->SetValue(furnizor);
    m_alegereDinCod = false;
}

void frmComandFurn::SchimbaFurnizorul()
{
    if (m_alegereDinCod) return;
    if (cmbFurnizori->ListIndex() < 0) return;
    // Answering No goes on and drops the edits, since IncarcaComanda rebuilds the grid and sets
    // Salvat. Answering Yes saves while FurnizorCurent still names the old supplier, which is why
    // it is assigned only further down.
    if (FocusPrimit && !Salvat) {
        if (MsgBox(QStringLiteral("Doriti sa salvati datele?"), Mesaj::YesNo | Mesaj::Question) == Mesaj::RaspunsYes) {
            // Saved under the supplier the grid was built for; a failed save stays on it.
            if (!SalveazaComanda()) {
                AlegeInCutie(FurnizorCurent);
                return;
            }
        }
    }
    FurnizorCurent = qint32(VarLong(cmbFurnizori->Column(0)));
    IncarcaComanda();
}

// ---------------------------------------------------------------------------
// The grid

void frmComandFurn::AscundeButoane(bool ascunde)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmdSave, cmdPrint, cmdPrintPreview, cmdPagini, chkOrientare})
        w->setVisible(!ascunde);
}

void frmComandFurn::IncarcaComanda()
{
    Salvat = true;
    ComenziComune::RedesenareLaSfarsit redesenare(*Grid);
    // The guard below lowers the flag on every way out, the early return and exceptions included;
    // left up, it would hide the user's edits from Salvat.
    m_inConstructie = true;
    struct Sfarsit {
        bool &inConstructie;
        ~Sfarsit() { inConstructie = false; }
    } sfarsit{m_inConstructie};
    ::Grid &g = *Grid;
    // The old rows are emptied first, so the early return for a missing supplier list does not
    // leave the previous orders on screen.
    if (g.Randuri() > 1) {
        UmplereGrid umplere(g);
        g.Domeniu(1, 1, g.Randuri() - 1, g.Coloane() - 1).Goleste();
    }
    AscundeButoane(false);
    try {
        BazaDate &bd = BazaDate::Curenta();
        if (VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM Furnizori WHERE FurnizorID <> 0"))) == 0) {
            MsgBox(QStringLiteral("Nu puteti creea Comanda inainte de a introduce lista furnizorilor.") + QLatin1Char('\n')
                       + QStringLiteral("Din meniul 'Date initiale' selectati 'Furnizori' si adaugati cel putin unul."),
                   Mesaj::OK);
            AscundeButoane(true);
            return;
        }

        g.SetRedesenare(false);
        ComenziComune::StilGrid(g);
        // 5 + 2 - 1 gives 6 columns, numbered 0 to 5. Cutting the grid to PrimulRand rows drops
        // the former order rows and keeps the heading and title rows, 0 to 3.
        g.SetColoane(int(LeftCell + RightCell - 1));
        g.SetRanduri(PrimulRand);
        const char *titluri[] = {"Tip", "Publicatie", "Zi", "Cantitate"};
        for (int c = 2; c <= 5; ++c) {
            g.SetText(0, c, QString::fromLatin1(titluri[c - 2]));
            g.SetText(2, c, QString::fromLatin1(titluri[c - 2]));
        }
        g.SetTip(5, ::Grid::TipText);
        // Enter takes the clerk down the column, from one quantity to the next.
        ComenziComune::ColoanaCantitate(g, 5);
        // A quantity refused names the publication and the column.
        g.SetNumeCelula(0, 3);
        g.Domeniu(0, 5, PrimulRand - 1, 5).SetAliniere(::Grid::CentruCentru);
        // 5 - 2 + 1 = 4, so columns 0 to 4 are locked and the quantity column 5 is then opened
        // explicitly. Rows 1 to 3 are locked afterwards, otherwise their cells in column 5 would
        // take input.
        for (int c = 0; c <= LeftCell - RightCell + 1; ++c) g.BlocheazaColoana(c);
        g.BlocheazaColoana(5, false);
        g.Domeniu(1, 1, PrimulRand - 1, g.Coloane() - 1).Blocheaza();
        // The kind's column is wide enough for a three-letter short name at the grid's
        // font size.
        const int latimi[] = {30, 0, 40, 200, 30, 70};
        for (int c = 0; c < 6; ++c) g.SetLatimeColoana(c, latimi[c]);

        Recordset pub = chkToate->isChecked()
                            ? bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, DenPublicatie, TipID FROM Publicatii "
                                                              "ORDER BY DenPublicatie, PublicatieID"))
                            : bd.OpenRecordset(QStringLiteral("SELECT PublicatieID, DenPublicatie, TipID FROM Publicatii "
                                                              "WHERE FurnizorID = ? ORDER BY DenPublicatie, PublicatieID"),
                                               {FurnizorCurent});
        // Counts publications, not grid rows, and before the CuNr test below: a weekday
        // publication counts once though it adds seven rows.
        const int numar = pub.RecordCount();
        if (numar == 0) MsgBox(QStringLiteral("Inca nu exista nici o publicatie in BD."), Mesaj::OK);
        const QString duplicat = QStringLiteral("EROARE Quor: Exista mai multe comenzi pt o publicatie si un furnizor");
        for (; !pub.Eof(); pub.MoveNext()) {
            const qint64 publicatie = pub.Long(QStringLiteral("PublicatieID"));
            Recordset tip = bd.OpenRecordset(
                QStringLiteral("SELECT DenScurta, CuNr, PeZile FROM TipPublicatii WHERE TipID = ?"),
                {pub.Field(QStringLiteral("TipID"))});
            // A publication whose kind is missing or has CuNr off gets no row.
            if (tip.Eof() || !tip.Bool(QStringLiteral("CuNr"))) continue;
            const QString denScurta = tip.Text(QStringLiteral("DenScurta"));
            const bool peZile = tip.Bool(QStringLiteral("PeZile"));
            const QString den = pub.Text(QStringLiteral("DenPublicatie"));
            const std::optional<RegulaPret::RandPreturi> preturi = RegulaPret::CitestePreturi(bd, publicatie);
            // The tab-separated fields fill columns 1 to 5 in order, and SalveazaComanda reads
            // columns 1, 4 and 5 back. When several orders are stored for one key the user is
            // told, and Ultima gives the one shown.
            auto rand = [&](const QString &pret, const QString &zi, const Comanda::Gasite &gasite) {
                if (gasite.Numar() > 1) MsgBox(duplicat, Mesaj::OK);
                g.AdaugaRand(QStringList{QString::number(publicatie), denScurta,
                                         den + QStringLiteral(" (") + pret + QLatin1Char(')'), zi,
                                         ComenziComune::TextCantitate(gasite.Ultima())}
                                 .join(QLatin1Char('\t')));
            };
            if (peZile) {
                // Days run from 1 while the arrays start at 0: d = 3 takes PretZi[2] and
                // NumeZiScurt[2] and looks up the order stored for day 3. A publication without a
                // price record shows 0.
                for (int d = 1; d <= 7; ++d)
                    rand(preturi ? TextPretComanda(preturi->PretZi[size_t(d - 1)]) : QStringLiteral("0"),
                         Globale::NumeZiScurt[size_t(d - 1)],
                         Comanda::CitesteFurnizor(bd, publicatie, FurnizorCurent, true, d));
            } else {
                // Day 0 and an empty day text mark a kind not sold by weekday; loading and saving
                // must agree on this for the row to be found again.
                rand(preturi ? TextPretComanda(preturi->Pret) : QStringLiteral("0"), QString(),
                     Comanda::CitesteFurnizor(bd, publicatie, FurnizorCurent, false, 0));
            }
        }
        lblInfo->setText(QString::number(numar) + QStringLiteral(" publicatii"));
    } catch (const DbEroare &e) {
        // Painting is turned on again before the error box opens, so the grid is not left frozen
        // behind it.
        Grid->SetRedesenare(true);
        ComenziComune::ArataEroare(e);
    }
}

// ---------------------------------------------------------------------------
// Saving

bool frmComandFurn::SalveazaComanda()
{
    if (FurnizorCurent <= 0) return false;
    ClepsidraActiva clepsidra;
    ::Grid &g = *Grid;
    // Every quantity is a whole number the cell can hold, before anything is written.
    std::vector<qint64> cantitati;
    if (!ComenziComune::CitesteCantitati(g, PrimulRand, g.Randuri() - 1, 5, 5, cantitati)) {
        Salvat = false;
        return false;
    }
    std::vector<Comanda::RandFurnizor> randuri;
    // cantitati holds one entry per order row, so row 4 is entry 0 and row 11 is entry 7. A grid
    // without order rows has 4 rows, and both the range read above and this loop are then empty.
    for (int r = PrimulRand; r < g.Randuri(); ++r) {
        // The day of the row: 1 to 7 on the rows of a kind sold by weekday, 0 on the
        // single row of any other kind; the row is looked up by exactly that day.
        randuri.push_back({VarLong(g.Text(r, 1)), Comanda::ZiDinText(g.Text(r, 4)), cantitati[size_t(r - PrimulRand)]});
    }
    try {
        Comanda::SalveazaFurnizor(BazaDate::Curenta(), FurnizorCurent, randuri);
    } catch (const DbEroare &e) {
        ComenziComune::ArataEroareSalvare(QStringLiteral("SalveazaComanda"), e);
        Salvat = false;
        return false;
    }
    Salvat = true;
    return true;
}

// ---------------------------------------------------------------------------
// Printing, export, closing

void frmComandFurn::PregatestePagina()
{
    // The box reads "Portret": ticked prints portrait, clear prints landscape.
    ComenziComune::PregatestePagina(*Grid, PrimulRand - 1, !chkOrientare->isChecked());
}

void frmComandFurn::ChenareTiparire(bool deseneaza)
{
    ComenziComune::ChenareTiparire(*Grid, PrimulRand - 1, true, deseneaza);
}

void frmComandFurn::Tipareste()
{
    // The box reads "Portret": ticked prints portrait, clear prints landscape.
    ComenziComune::Tipareste(*Grid, PrimulRand - 1, true, !chkOrientare->isChecked(), false);
}

void frmComandFurn::Previzualizeaza()
{
    // The last argument is what separates the preview (true) from printing (false).
    ComenziComune::Tipareste(*Grid, PrimulRand - 1, true, !chkOrientare->isChecked(), true);
}

void frmComandFurn::TiparestePagina()
{
    // The page set-up is passed as a function, so the shared code decides when to run it.
    ComenziComune::TiparestePagina(*Grid, [this] { PregatestePagina(); });
}

void frmComandFurn::Exporta()
{
    ComenziComune::Exporta(*Grid, Azi);
}

void frmComandFurn::closeEvent(QCloseEvent *e)
{
    // The callback's result matters: a save that returns false must keep the window open, or the
    // typed quantities would be lost.
    if (ComenziComune::PoateInchide(Salvat, [this] { return SalveazaComanda(); }))
        e->accept();
    else
        e->ignore();
}
