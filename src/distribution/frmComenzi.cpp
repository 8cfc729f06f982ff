/*
 * Builds, totals and saves the clients' standing orders for one publication. The OK button or
 * Enter runs SchimbaPublicatia, which settles unsaved edits, takes the publication's data from the
 * record set kept in RecPublicatii and calls IncarcaComanda; that method lays out the grid with
 * StilGrid and AntetGrid, then adds a row per client. PeZile fixes the shape, seven day columns or
 * one quantity column, and PrimulRandClient follows it. Typing reaches CelulaSchimbata, which
 * refreshes the totals, and SaveDate reads the grid back by the same positions, so these methods
 * must change together.
 */
#include "distribution/frmComenzi.h"

#include "distribution/Comanda.h"
#include "distribution/frmComenziComun.h"
#include "foundation/Globale.h"
#include "platform/ComboMulti.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"
#include "platform/OrdineTab.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

// 855 twips are 57 pixels at 96 dots per inch, just enough for the second control line, which ends
// at 30 + 24 = 54. Taller controls or a larger y2 need a larger value here.
const int kInaltimeSusComenzi = TwipsLaPixeli(855);
const int kInaltimeJosComenzi = TwipsLaPixeli(615);

QLabel *Eticheta(QWidget *parinte, const QString &nume, const QString &text)
{
    auto *l = new QLabel(text, parinte);
    l->setObjectName(nume);
    return l;
}

QPushButton *ButonNumitComenzi(QWidget *parinte, const QString &nume, const QString &text, const QString &sfat = {})
{
    QPushButton *b = Buton(parinte, nume, text);
    if (!sfat.isEmpty()) b->setToolTip(sfat);
    return b;
}

} // namespace

frmComenzi::frmComenzi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmComenzi"));
    setWindowTitle(QStringLiteral("Comanda clienti"));

    // --- Top panel ----------------------------------------------------------------------
    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    const int y1 = 3, y2 = 30, h = 24;
    cmdPrintPreview = ButonNumitComenzi(picSus, QStringLiteral("cmdPrintPreview"), QStringLiteral("Preview"));
    cmdPrintPreview->setGeometry(4, y1, 70, h);
    cmdPrint = ButonNumitComenzi(picSus, QStringLiteral("cmdPrint"), QStringLiteral("Tiparire"));
    cmdPrint->setGeometry(78, y1, 70, h);
    cmdPagini = ButonNumitComenzi(picSus, QStringLiteral("cmdPagini"), QStringLiteral("Pagina"));
    cmdPagini->setGeometry(152, y1, 70, h);
    chkOrientare = new QCheckBox(QStringLiteral("Landscape (Peisaj)"), picSus);
    chkOrientare->setObjectName(QStringLiteral("chkOrientare"));
    chkOrientare->setGeometry(230, y1, 140, h);
    cmdSave = ButonNumitComenzi(picSus, QStringLiteral("cmdSave"), QStringLiteral("Save"), QStringLiteral("Salvare "));
    cmdSave->setGeometry(374, y1, 70, h);
    cmdCopy = ButonNumitComenzi(picSus, QStringLiteral("cmdCopy"), QStringLiteral("Copy"), QStringLiteral(" Copiere"));
    cmdCopy->setGeometry(448, y1, 70, h);
    cmdPaste = ButonNumitComenzi(picSus, QStringLiteral("cmdPaste"), QStringLiteral("Paste"), QStringLiteral("Lipire "));
    cmdPaste->setGeometry(522, y1, 70, h);
    cmdExport = ButonNumitComenzi(picSus, QStringLiteral("cmdExport"), QStringLiteral("Export Excel"));
    cmdExport->setGeometry(596, y1, 90, h);
    cmdClose = ButonNumitComenzi(picSus, QStringLiteral("cmdClose"), QStringLiteral("Iesire din Comanda"));
    cmdClose->resize(140, h);

    lblPublicatia = Eticheta(picSus, QStringLiteral("lblPublicatia"), QStringLiteral("Publicatia:"));
    lblPublicatia->setGeometry(4, y2, 66, h);
    cboPublicatii = new ComboMulti(picSus);
    cboPublicatii->setObjectName(QStringLiteral("cboPublicatii"));
    cboPublicatii->setGeometry(72, y2, TwipsLaPixeli(3375), h);
    cmdOK = ButonNumitComenzi(picSus, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    // QRect::right() is x + width - 1, so adding 5 leaves a gap of 4 pixels. The controls after
    // the box are chained this way, and a wider box pushes the rest along.
    cmdOK->setGeometry(cboPublicatii->geometry().right() + 5, y2, 44, h);
    lblTip = Eticheta(picSus, QStringLiteral("lblTip"), QString());
    lblTip->setGeometry(cmdOK->geometry().right() + 8, y2, TwipsLaPixeli(2115), h);
    lblFurnizor = Eticheta(picSus, QStringLiteral("lblFurnizor"), QString());
    lblFurnizor->setGeometry(lblTip->geometry().right() + 6, y2, TwipsLaPixeli(4335), h);
    for (QLabel *l : {lblTip, lblFurnizor}) {
        // A label does not fill its background by default; without this flag the white set in the
        // palette would not show.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }

    // --- Grid ---------------------------------------------------------------------------
    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));

    // --- Bottom panel: the totals ----------------------------------------------------------
    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    Label2 = Eticheta(picJos, QStringLiteral("Label2"), QStringLiteral("Total:"));
    QFont aldin = Label2->font();
    aldin.setBold(true);
    aldin.setPointSize(12);
    Label2->setFont(aldin);
    Label2->setFrameShape(QFrame::Box);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(4, 14, 64, 24);
    // The labels are 70 wide at a step of 76: i = 0 starts at 76 and i = 6 at 532. lblT2 holds the
    // day's name and lblT the total beneath it.
    for (int i = 0; i < 7; ++i) {
        const int x = 76 + i * 76;
        lblT2[size_t(i)] = Eticheta(picJos, QStringLiteral("lblT2_%1").arg(i), QString());
        lblT2[size_t(i)]->setGeometry(x, 0, 70, 14);
        lblT2[size_t(i)]->setAlignment(Qt::AlignCenter);
        lblT[size_t(i)] = Eticheta(picJos, QStringLiteral("lblT_%1").arg(i), QString());
        lblT[size_t(i)]->setGeometry(x, 15, 70, 23);
        lblT[size_t(i)]->setFrameShape(QFrame::Box);
        lblT[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Shows seven totals until a publication is loaded; IncarcaComanda then calls it with the real
    // PeZile.
    AfiseazaZile(true);

    // Tab follows the controls as they stand on screen.
    OrdineTab({cmdPrintPreview, cmdPrint, cmdPagini, chkOrientare, cmdSave, cmdCopy, cmdPaste, cmdExport, cmdClose,
               cboPublicatii, cmdOK, Grid});
    // The window opens on the publication to choose, not on a print button.
    cboPublicatii->setFocus();

    // Picking from the list alone loads nothing: the change waits for OK or Enter, so the list can
    // be browsed while edits are pending.
    connect(cmdOK, &QPushButton::clicked, this, [this] { SchimbaPublicatia(); });
    connect(cboPublicatii, &ComboMulti::EnterApasat, this, [this] { SchimbaPublicatia(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { SaveDate(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Tipareste(); });
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { Previzualizeaza(); });
    connect(cmdPagini, &QPushButton::clicked, this, [this] { TiparestePagina(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { Grid->Copiaza(); });
    connect(cmdPaste, &QPushButton::clicked, this, [this] { Grid->Lipeste(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { Exporta(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    connect(Grid, &::Grid::CelulaSchimbata, this, [this](int r, int c) { CelulaSchimbata(r, c); });

    resize(1000, 600);
}

frmComenzi::~frmComenzi() = default;

// ---------------------------------------------------------------------------
// Opening and layout

void frmComenzi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Aseaza();
    Incarca();
}

void frmComenzi::Incarca()
{
    if (m_incarcareFacuta) return;
    // The flag goes up first, so a show event that arrives while Form_Load has a message box open
    // does not start a second load.
    m_incarcareFacuta = true;
    Form_Load();
}

void frmComenzi::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Aseaza();
}

void frmComenzi::Aseaza()
{
    ComenziComune::Aseaza(*this, kInaltimeSusComenzi, kInaltimeJosComenzi, picSus, picJos, Grid, cmdClose, cmdExport, cmdPrint);
}

void frmComenzi::Form_Load()
{
    ClepsidraActiva clepsidra;
    Salvat = true;
    cmdSave->setText(QStringLiteral("Salvare"));
    setWindowTitle(QStringLiteral("Comanda clienti"));
    try {
        IncarcaPublicatii();
    } catch (const DbEroare &e) {
        ComenziComune::ArataEroare(e);
        return;
    }
    // Selecting an item by code loads nothing here, so this call builds the grid for the first
    // publication. With an empty list it ends in the message asking for a choice.
    SchimbaPublicatia();
}

// ---------------------------------------------------------------------------
// The publications and the change of publication

void frmComenzi::IncarcaPublicatii()
{
    BazaDate &bd = BazaDate::Curenta();
    // A kind takes part in standing orders when its PrelComanda holds any value but 0.
    RecPublicatii = bd.OpenRecordset(
        QStringLiteral("SELECT P.PublicatieID, P.DenPublicatie, P.CotaTVA, P.FurnizorID, T.DenScurta, T.PeZile "
                       "FROM Publicatii P INNER JOIN TipPublicatii T ON P.TipID = T.TipID "
                       "WHERE T.PrelComanda <> 0 ORDER BY P.DenPublicatie, P.PublicatieID"));
    if (RecPublicatii.RecordCount() == 0) return;
    cboPublicatii->SetColumnCount(2);
    cboPublicatii->SetColumnWidths(QStringLiteral("1;30"));
    cboPublicatii->SetTextColumn(2);
    cboPublicatii->Clear();
    // The records that fill the box also stay in RecPublicatii, where SchimbaPublicatia finds the
    // chosen one by its key.
    for (RecPublicatii.MoveFirst(); !RecPublicatii.Eof(); RecPublicatii.MoveNext()) {
        const int r = cboPublicatii->AddItem(RecPublicatii.Field(QStringLiteral("PublicatieID")));
        cboPublicatii->SetList(r, 1, RecPublicatii.Text(QStringLiteral("DenPublicatie")));
    }
    RecPublicatii.MoveFirst();
    cboPublicatii->SetListIndex(0);
}

void frmComenzi::SchimbaPublicatia()
{
    if (cboPublicatii->ListIndex() < 0) {
        MsgBox(QStringLiteral("Selectati o publicatie existenta din lista!"), Mesaj::OK);
        cboPublicatii->setFocus();
        return;
    }
    // SaveDate runs while PublicatieID still names the publication on the grid, so the quantities
    // go to the right key. A failed save or Cancel stops the change and keeps the edits; No drops
    // them by marking the grid as saved.
    if (!Salvat) {
        const int raspuns = MsgBox(QStringLiteral("Salvati datele?"), Mesaj::YesNoCancel | Mesaj::Question,
                                   QStringLiteral("Salvare?"));
        if (raspuns == Mesaj::RaspunsYes) {
            if (!SaveDate()) return;
        } else if (raspuns == Mesaj::RaspunsNo) {
            Salvat = true;
        } else {
            return;
        }
    }
    const qint64 cheie = VarLong(cboPublicatii->Column(0));
    const QString nume = VarText(cboPublicatii->Column(1));
    // FindFirst also moves RecPublicatii to the record found, and the Field, Text and Bool reads
    // below depend on that position.
    if (!RecPublicatii.IsOpen() || !RecPublicatii.FindFirst(QStringLiteral("PublicatieID"), cheie)) {
        MsgBox(QStringLiteral("Exceptie: Nu exista in BD publicatia ") + nume, Mesaj::OK);
        return;
    }
    ClepsidraActiva clepsidra;
    try {
        BazaDate &bd = BazaDate::Curenta();
        // A default supplier missing from Furnizori (or none) leaves its name empty.
        const QString furnizor =
            VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM Furnizori WHERE FurnizorID = ?"),
                              {RecPublicatii.Field(QStringLiteral("FurnizorID"))}));
        const QString tip = RecPublicatii.Text(QStringLiteral("DenScurta"));
        const QString tva = RecPublicatii.Text(QStringLiteral("CotaTVA"));
        lblTip->setText(QStringLiteral("Tip: ") + tip + QStringLiteral(", Cota TVA: ") + tva);
        lblFurnizor->setText(QStringLiteral(" Furnizor implicit: ") + furnizor);

        // Assigned after the supplier query: if that throws, PublicatieID still matches the grid
        // on screen. These fields must be set before IncarcaComanda, which takes its key, title
        // and shape from them.
        PublicatieID = qint32(cheie);
        DenPublicatie = RecPublicatii.Text(QStringLiteral("DenPublicatie"));
        PeZile = RecPublicatii.Bool(QStringLiteral("PeZile"));
        m_descriere = QStringLiteral("Tip: ") + tip + QStringLiteral("; TVA: ") + tva
                      + QStringLiteral("; Furnizor implicit: ") + furnizor;
        IncarcaComanda();
    } catch (const DbEroare &e) {
        // StilGrid switches the grid's painting off; an error must not leave it that way while the
        // message is shown.
        Grid->SetRedesenare(true);
        ComenziComune::ArataEroare(e);
    }
}

// ---------------------------------------------------------------------------
// The grid

void frmComenzi::StilGrid()
{
    Grid->SetRedesenare(false);
    // Keeps only row 0, the screen headings. AntetGrid relies on this: the rows it appends must
    // come out as 1, 2, 3 and, for weekday kinds, 4.
    if (Grid->Randuri() > 1) Grid->StergeRanduri(1, Grid->Randuri() - 1);
    ComenziComune::StilGrid(*Grid);
}

void frmComenzi::AntetGrid()
{
    ::Grid &g = *Grid;
    // Column 0 and the four client columns come first, so seven days make 12 columns and a single
    // quantity makes 6. The day-name row exists only for weekday kinds, which moves the first
    // client from row 4 to row 5.
    const int coloane = PeZile ? 12 : 6;
    PrimulRandClient = PeZile ? 5 : 4;
    g.SetColoane(coloane);
    const int ultima = coloane - 1;
    const char *titluri[] = {"ID", "NR", "CLIENT", "TIP"};
    for (int c = 1; c <= 4; ++c) g.SetText(0, c, QString::fromLatin1(titluri[c - 1]));

    int r = g.AdaugaRand();
    g.SetText(r, 2, QStringLiteral("Comenzi pt publicatia: ") + DenPublicatie);
    g.Domeniu(r, 2, r, ultima).Uneste();
    r = g.AdaugaRand();
    g.SetText(r, 2, m_descriere);
    g.Domeniu(r, 2, r, ultima).Uneste();
    g.AdaugaRand(QStringLiteral("ID\tNr\tClient\tTip\tCantitate"));
    if (PeZile) {
        g.AdaugaRand();
        for (int c = PrimaColoanaCantitate; c <= 11; ++c) {
            // With quantities starting at column 5, c = 5 takes NumeZiScurt[0] and c = 11 takes
            // NumeZiScurt[6]. The name put in row 4 is more than a heading: SaveDate turns it back
            // into the day number of the column.
            const QString zi = Globale::NumeZiScurt[size_t(c - PrimaColoanaCantitate)];
            g.SetText(0, c, zi);
            g.SetText(4, c, zi);
            g.SetLatimeColoana(c, 30);
        }
        // Row 3 has its quantity heading in the first quantity column only; the merge spreads it
        // over the seven days.
        g.Domeniu(3, PrimaColoanaCantitate, 3, 11).Uneste();
    } else {
        g.SetText(0, PrimaColoanaCantitate, QStringLiteral("Cantitate"));
        // Wide enough for its heading at the grid's font size.
        g.SetLatimeColoana(PrimaColoanaCantitate, 70);
    }
    // Enter takes the clerk down the column, from one client's quantity to the next.
    for (int c = PrimaColoanaCantitate; c <= ultima; ++c) ComenziComune::ColoanaCantitate(g, c);
    // A quantity refused names the client and the column.
    g.SetNumeCelula(0, 3);
    g.Domeniu(0, PrimaColoanaCantitate, 0, ultima).SetAliniere(::Grid::CentruCentru);
    g.Domeniu(1, 1, PrimulRandClient - 1, ultima).SetAliniere(::Grid::CentruCentru);
    const int latimi[] = {0, 40, 170, 40};
    // Width 0 hides the ID column, but it must stay: SaveDate takes the client from it. Locking
    // these four columns leaves the quantities as the input.
    for (int c = 1; c <= 4; ++c) {
        g.SetLatimeColoana(c, latimi[c - 1]);
        g.BlocheazaColoana(c);
    }
    g.Domeniu(1, 1, PrimulRandClient - 1, ultima).Blocheaza();
}

void frmComenzi::AfiseazaZile(bool peZile)
{
    for (int i = 0; i < 7; ++i) {
        // A kind without weekdays uses index 0 alone; the other six pairs of labels are hidden.
        const bool arata = peZile || i == 0;
        lblT[size_t(i)]->setVisible(arata);
        lblT2[size_t(i)]->setVisible(arata);
        lblT2[size_t(i)]->setText(peZile ? Globale::NumeZiScurt[size_t(i)]
                                         : (i == 0 ? QStringLiteral("Tot") : QString()));
    }
}

void frmComenzi::IncarcaComanda()
{
    ComenziComune::RedesenareLaSfarsit redesenare(*Grid);
    StilGrid();
    AntetGrid();
    // Reset here because the client loop below adds to the totals row by row.
    Totaluri.fill(0);

    BazaDate &bd = BazaDate::Curenta();
    Recordset clienti = bd.OpenRecordset(
        QStringLiteral("SELECT L.PunctID, L.DenPunct, L.DenScurta, L.Tip, T.Abreviere FROM PuncteLucru L "
                       "INNER JOIN TipPuncte T ON L.Tip = T.TipPunctID WHERE T.PrelComanda <> 0 "
                       "ORDER BY L.Ordonare, L.PunctID"));
    AfiseazaZile(PeZile);
    const bool numeComplet = Globale::DenPunctComanda == 1;
    // Every client's orders of the publication, read once per day (not once per cell).
    const int zileCitite = PeZile ? 7 : 1;
    std::vector<std::map<qint64, Comanda::Gasite>> comenzi;
    // Entry d - 1 holds day d, keyed by client; without weekdays there is one entry, at index 0.
    for (int d = 1; d <= zileCitite; ++d) comenzi.push_back(Comanda::CitesteClienti(bd, PublicatieID, PeZile, d));
    int numar = 0;
    for (; !clienti.Eof(); clienti.MoveNext()) {
        const qint64 punct = clienti.Long(QStringLiteral("PunctID"));
        const QString denPunct = clienti.Text(QStringLiteral("DenPunct"));
        QStringList campuri = {QString::number(punct), QString::number(++numar),
                               numeComplet ? denPunct : clienti.Text(QStringLiteral("DenScurta")),
                               clienti.Text(QStringLiteral("Abreviere"))};
        const int zile = PeZile ? 7 : 1;
        for (int d = 1; d <= zile; ++d) {
            const auto gasit = comenzi[size_t(d - 1)].find(punct);
            const Comanda::Gasite g = gasit == comenzi[size_t(d - 1)].end() ? Comanda::Gasite{} : gasit->second;
            if (g.Numar() > 1) {
                MsgBox(PeZile ? QStringLiteral("Exceptie : Exista mai multe comenzi pt publicatia: ") + DenPublicatie
                                    + QStringLiteral(", clientul: ") + denPunct + QStringLiteral(" si ziua de ")
                                    + Globale::NumeZi[size_t(d - 1)]
                              : QStringLiteral("Exceptie: Exista mai multe comenzi pt publicatia: ") + DenPublicatie
                                    + QStringLiteral(" si clientul: ") + denPunct,
                       Mesaj::OK);
            }
            campuri << ComenziComune::TextCantitate(g.Ultima());
            // When several orders exist, the one shown is also the one added, so the total agrees
            // with the visible column.
            if (g.Exista()) Totaluri[size_t(d - 1)] += qint32(VarLong(g.Ultima()));
        }
        Grid->AdaugaRand(campuri.join(QLatin1Char('\t')));
    }
    // The blank row and the total row follow the clients; UltimulRandClient subtracts them through
    // RanduriDupa, so a row added here must be counted there.
    Grid->AdaugaRand();
    QStringList total = {QString(), QString(), QStringLiteral("TOTAL:"), QString()};
    for (int d = 0; d < 7; ++d) total << QString::number(Totaluri[size_t(d)]);
    const int randTotal = Grid->AdaugaRand(total.join(QLatin1Char('\t')));
    for (int d = 0; d < 7; ++d) lblT[size_t(d)]->setText(QString::number(Totaluri[size_t(d)]));
    Grid->Domeniu(randTotal - 1, 1, randTotal, Grid->Coloane() - 1).Blocheaza();
    // The clients' names whole, then the two title rows over the grid's width: the
    // client column takes what they lack.
    QList<int> randuri;
    // Rows 1 and 2 are left out here: their long merged titles would otherwise count against the
    // client column alone, although they spread over the other merged columns too.
    for (int r = 3; r < Grid->Randuri(); ++r) randuri << r;
    Grid->LargesteColoane(randuri, {3});
    for (int r : {1, 2}) Grid->LargesteDomeniu(r, 2, 3);
}

int frmComenzi::UltimulRandClient() const
{
    // With 10 clients on a weekday sheet there are 5 + 10 + 2 = 17 rows, and the last client is
    // row 17 - 1 - 2 = 14. Without clients the result is one less than PrimulRandClient, so loops
    // over the range do nothing.
    return Grid->Randuri() - 1 - RanduriDupa;
}

void frmComenzi::CelulaSchimbata(int r, int c)
{
    // The total written below changes a cell too; the UmplereGrid around it makes InUmplere true,
    // so that write returns here and neither recurses nor counts as an edit.
    if (Grid->InUmplere()) return;
    if (r < PrimulRandClient || r > UltimulRandClient()) return;
    if (c >= PrimaColoanaCantitate && c < Grid->Coloane()) {
        qint64 suma = 0;
        // The column is summed anew rather than adjusted, so the old cell value is not needed. The
        // sum is kept in 64 bits and clamped: 4,000,000,000 would show as 2,147,483,647 instead of
        // wrapping.
        for (int i = PrimulRandClient; i <= UltimulRandClient(); ++i) suma += Grid->ValoareIntreaga(i, c);
        const int zi = c - PrimaColoanaCantitate;
        Totaluri[size_t(zi)] = qint32(std::clamp<qint64>(suma, std::numeric_limits<qint32>::min(),
                                                            std::numeric_limits<qint32>::max()));
        UmplereGrid umplere(*Grid);
        Grid->SetText(Grid->Randuri() - 1, c, QString::number(Totaluri[size_t(zi)]));
        lblT[size_t(zi)]->setText(QString::number(Totaluri[size_t(zi)]));
    }
    Salvat = false;
}

// ---------------------------------------------------------------------------
// Saving

bool frmComenzi::SaveDate()
{
    // PublicatieID 0 means no publication has been loaded, so there is no key to save under.
    if (PublicatieID == 0) return false;
    ClepsidraActiva clepsidra;
    const int ultima = Grid->Coloane() - 1;
    // Every quantity is a whole number the cell can hold, before anything is written.
    std::vector<qint64> cantitati;
    if (!ComenziComune::CitesteCantitati(*Grid, PrimulRandClient, UltimulRandClient(), PrimaColoanaCantitate, ultima,
                                         cantitati)) {
        Salvat = false;
        return false;
    }
    std::vector<Comanda::RandClient> randuri;
    // Walks cantitati in step with the two loops, row by row: with seven days the second client's
    // first quantity is entry 7. The loops must cover the same rows and columns as
    // CitesteCantitati above.
    size_t i = 0;
    for (int r = PrimulRandClient; r <= UltimulRandClient(); ++r) {
        Comanda::RandClient rand;
        rand.Punct = VarLong(Grid->Text(r, 1));
        for (int c = PrimaColoanaCantitate; c <= ultima; ++c) {
            const int zi = PeZile ? Comanda::ZiDinText(Grid->Text(PrimulRandClient - 1, c)) : 0;
            rand.Cantitati.push_back({zi, cantitati[i++]});
        }
        randuri.push_back(std::move(rand));
    }
    int faraClient = 0;
    try {
        faraClient = Comanda::SalveazaClienti(BazaDate::Curenta(), PublicatieID, PeZile, randuri);
    } catch (const DbEroare &e) {
        ComenziComune::ArataEroareSalvare(QStringLiteral("SaveDate"), e);
        Salvat = false;
        return false;
    }
    // SalveazaClienti returns how many rows had no client; the user is told once for each, after
    // the save has gone through.
    for (int k = 0; k < faraClient; ++k)
        MsgBox(QStringLiteral("Exceptie: Exista un rand care nu are nici un client!"), Mesaj::OK);
    Salvat = true;
    return true;
}

// ---------------------------------------------------------------------------
// Printing, export, closing

void frmComenzi::PregatestePagina()
{
    // The box reads "Landscape", so its state is passed as it is; the supplier window has a
    // "Portret" box and negates it.
    ComenziComune::PregatestePagina(*Grid, PrimulRandClient - 1, chkOrientare->isChecked());
}

void frmComenzi::ChenareTiparire(bool deseneaza)
{
    ComenziComune::ChenareTiparire(*Grid, PrimulRandClient - 1, false, deseneaza);
}

void frmComenzi::Tipareste()
{
    ComenziComune::Tipareste(*Grid, PrimulRandClient - 1, false, chkOrientare->isChecked(), false);
}

void frmComenzi::Previzualizeaza()
{
    ComenziComune::Tipareste(*Grid, PrimulRandClient - 1, false, chkOrientare->isChecked(), true);
}

void frmComenzi::TiparestePagina()
{
    // PregatestePagina goes along as a callback for the shared code to run.
    ComenziComune::TiparestePagina(*Grid, [this] { PregatestePagina(); });
}

void frmComenzi::Exporta()
{
    ComenziComune::Exporta(*Grid, Azi);
}

void frmComenzi::closeEvent(QCloseEvent *e)
{
    // SaveDate is handed over with Salvat, so closing can save first; its false result must keep
    // the window open.
    if (ComenziComune::PoateInchide(Salvat, [this] { return SaveDate(); }))
        e->accept();
    else
        e->ignore();
}
