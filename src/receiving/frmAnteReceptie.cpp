/*
 * Runs the window in which an estimated receipt is created or changed. The first show leads
 * through Incarca to Form_Load, which takes mode, kind and date from the main window, and
 * IncarcaReceptie then fills the grid with rows proposed for the day or with the stored lines.
 * From there the grid holds the data, with line and supplier keys in cell tags, and RandDinGrid
 * turns a row back into typed values. A save collects them in Descriere, has them checked, lets
 * the AnteReceptie functions write them and puts new keys back into the tags. Salvat, set false by
 * edits once Incarcat is true, decides whether closing asks.
 */
#include "receiving/frmAnteReceptie.h"
#include "foundation/CifreLinie.h"

#include "foundation/Chei.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Globale.h"
#include "foundation/CifreLinie.h"
#include "foundation/Rutine.h"
#include "foundation/SumaTastata.h"
#include "platform/Calendar.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"
#include "publications/RegulaPret.h"
#include "publications/SablonCote.h"
#include "foundation/CotaTVA.h"
#include "receiving/RandAnteReceptie.h"
#include "receiving/frmAnteReceptieRand.h"
#include "receiving/SalvareReceptie.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

using namespace AnteReceptie;

namespace {

// The title until Form_Load sets one from the mode and the receipt's kind; it stays when the load
// stops before that.
const QString kTitluProiectare = QStringLiteral("Nota de Presa (Estimare Receptie)");

// Heights of the two panels (765 and 1245 twips).
const int kInaltimeSus = TwipsLaPixeli(765);
const int kInaltimeJos = TwipsLaPixeli(1245);
// Distance of the close button from the panel's right edge (100 twips).
const int kMargineDreapta = TwipsLaPixeli(100);

QPushButton *ButonNumit(QWidget *parinte, const QString &nume, const QString &text, const QString &sfat = {})
{
    QPushButton *b = Buton(parinte, nume, text);
    if (!sfat.isEmpty()) b->setToolTip(sfat);
    return b;
}

QLabel *Eticheta(QWidget *parinte, const QString &nume, const QString &text)
{
    auto *l = new QLabel(text, parinte);
    l->setObjectName(nume);
    return l;
}

void ArataEroare(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(),
           Mesaj::OK | Mesaj::Critical);
}

} // namespace

// Builds, places and connects the controls. The receipt is not read here but at the first show,
// when Form_Load asks Fereastra() for the main window.
frmAnteReceptie::frmAnteReceptie(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAnteReceptie"));
    setWindowTitle(kTitluProiectare);

    // --- Top panel ------------------------------------------------------------------
    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    picSus->setFixedHeight(kInaltimeSus);

    datData = new Calendar(picSus);
    datData->setObjectName(QStringLiteral("datData"));
    datData->setGeometry(4, 14, 110, 24);
    cmdOK = ButonNumit(picSus, QStringLiteral("cmdOK"), QStringLiteral("&OK"), QStringLiteral("Clic aici pentru a valida Data"));
    cmdOK->setGeometry(118, 2, 44, 23);
    cmdChData = ButonNumit(picSus, QStringLiteral("cmdChData"), QStringLiteral("Sch "),
                           QStringLiteral("Clic aici pentru a valida Data"));
    cmdChData->setGeometry(118, 27, 44, 23);
    lblRecept = Eticheta(picSus, QStringLiteral("lblRecept"), QStringLiteral("Nr Receptie"));
    lblRecept->setGeometry(170, 0, 90, 14);
    txtNrRecept = new QLineEdit(picSus);
    txtNrRecept->setObjectName(QStringLiteral("txtNrRecept"));
    txtNrRecept->setMaxLength(10);
    txtNrRecept->setGeometry(170, 14, 90, 24);
    cmdSave = ButonNumit(picSus, QStringLiteral("cmdSave"), QStringLiteral("Save"), QStringLiteral("Salvare "));
    cmdSave->setGeometry(270, 14, 70, 24);
    cmdRefresh = ButonNumit(picSus, QStringLiteral("cmdRefresh"), QStringLiteral("Ordonare"));
    cmdRefresh->setGeometry(346, 14, 70, 24);
    cmdPrintPreview = ButonNumit(picSus, QStringLiteral("cmdPrintPreview"), QStringLiteral("Preview"), QStringLiteral("PrintPreview"));
    cmdPrintPreview->setGeometry(422, 14, 70, 24);
    cmdPrint = ButonNumit(picSus, QStringLiteral("cmdPrint"), QStringLiteral("Tiparire"));
    cmdPrint->setGeometry(498, 14, 70, 24);
    chkOrientare = new QCheckBox(QStringLiteral("Portret"), picSus);
    chkOrientare->setObjectName(QStringLiteral("chkOrientare"));
    chkOrientare->setGeometry(576, 14, 70, 24);
    cmdExport = ButonNumit(picSus, QStringLiteral("cmdExport"), QStringLiteral(" Excel"), QStringLiteral("PrintPreview"));
    cmdExport->setGeometry(650, 14, 70, 24);
    cmdClose = ButonNumit(picSus, QStringLiteral("cmdClose"), QStringLiteral("Iesire din Estimare Receptie"));
    // Only the size is set here: the place depends on the panel's width, so AsazaSus gives it.
    cmdClose->resize(200, 24);

    // --- Grid -----------------------------------------------------------------------
    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));

    // --- Bottom panel -----------------------------------------------------------------
    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    picJos->setFixedHeight(kInaltimeJos);

    cmdAddItemFlex = ButonNumit(picJos, QStringLiteral("cmdAddItemFlex"), QStringLiteral(" ADD"), QStringLiteral("Adaugare rand la sfarsit"));
    cmdAddItemFlex->setGeometry(4, 6, 60, 24);
    cmdRemoveItemFlex = ButonNumit(picJos, QStringLiteral("cmdRemoveItemFlex"), QStringLiteral("DEL"),
                                   QStringLiteral("Stergerea randurilor selectate"));
    cmdRemoveItemFlex->setGeometry(68, 6, 60, 24);
    cmdInsertItemFlex = ButonNumit(picJos, QStringLiteral("cmdInsertItemFlex"), QStringLiteral(" INS"),
                                   QStringLiteral("Inserare randuri deasupra randurilor selectate"));
    cmdInsertItemFlex->setGeometry(132, 6, 60, 24);
    cmdF[0] = ButonNumit(picJos, QStringLiteral("cmdF0"), QStringLiteral("F2 - Extrage din Comanda"));
    cmdF[0]->setGeometry(4, 36, 160, 24);
    cmdF[1] = ButonNumit(picJos, QStringLiteral("cmdF1"), QStringLiteral("F3 - Trimite in Comanda"));
    cmdF[1]->setGeometry(168, 36, 160, 24);
    optSaveRow = new QRadioButton(QStringLiteral("SR"), picJos);
    optSaveRow->setObjectName(QStringLiteral("optSaveRow"));
    optSaveRow->setToolTip(QStringLiteral("Datele se salveaza automat pentru fiecare rand"));
    optSaveRow->setGeometry(336, 38, 40, 20);
    cmdPublic = ButonNumit(picJos, QStringLiteral("cmdPublic"), QStringLiteral("Publicatii"));
    cmdPublic->setGeometry(200, 6, 80, 24);
    cmdNIR = ButonNumit(picJos, QStringLiteral("cmdNIR"), QStringLiteral("Afisare NIR"));
    cmdNIR->setGeometry(380, 36, 80, 24);
    lblComision = Eticheta(picJos, QStringLiteral("lblComision"), QStringLiteral("Comision"));
    lblComision->setGeometry(470, 8, 70, 20);
    lblRetur = Eticheta(picJos, QStringLiteral("lblRetur"), QStringLiteral("Cota Retur"));
    lblRetur->setGeometry(470, 38, 70, 20);
    // Index 0 stands on the commission's row and index 1 on the return quota's, matching the
    // tooltips Form_Load gives them.
    for (int i = 0; i < 2; ++i) {
        txtComision[size_t(i)] = new QLineEdit(picJos);
        txtComision[size_t(i)]->setObjectName(QStringLiteral("txtComision%1").arg(i));
        txtComision[size_t(i)]->setMaxLength(3); // a commission of 100 is whole too
        txtComision[size_t(i)]->setGeometry(544, i == 0 ? 6 : 36, 44, 24);
        ComportamentDialog::DoarCifre(txtComision[size_t(i)]);
    }

    // The stock of the current row, bottom right.
    auto *picStoc = new QWidget(picJos);
    // AsazaSus finds this panel by its object name to move it to the right edge, so the name has
    // to be the same in both places.
    picStoc->setObjectName(QStringLiteral("picStoc"));
    picStoc->resize(230, kInaltimeJos);
    Eticheta(picStoc, QStringLiteral("lblTextStocAnterior"), QStringLiteral("Stoc anterior:"))->setGeometry(0, 4, 100, 18);
    Eticheta(picStoc, QStringLiteral("lblTextIntrare"), QStringLiteral("Receptionat:"))->setGeometry(0, 26, 100, 18);
    Eticheta(picStoc, QStringLiteral("lblPlus"), QStringLiteral("+"))->setGeometry(196, 26, 16, 18);
    auto *linie = new QFrame(picStoc);
    linie->setObjectName(QStringLiteral("linStoc"));
    linie->setFrameShape(QFrame::HLine);
    linie->setGeometry(0, 47, 190, 3);
    Eticheta(picStoc, QStringLiteral("lblTextTotalIntrare"), QStringLiteral("Stoc curent:"))->setGeometry(0, 54, 100, 18);
    Eticheta(picStoc, QStringLiteral("lblEgal"), QStringLiteral("="))->setGeometry(196, 54, 16, 18);
    lblStocAnterior = Eticheta(picStoc, QStringLiteral("lblStocAnterior"), QString());
    lblStocAnterior->setGeometry(104, 4, 86, 18);
    lblIntrare = Eticheta(picStoc, QStringLiteral("lblIntrare"), QString());
    lblIntrare->setGeometry(104, 26, 86, 18);
    lblTotalIntrare = Eticheta(picStoc, QStringLiteral("lblTotalIntrare"), QString());
    lblTotalIntrare->setGeometry(104, 54, 86, 18);
    for (QLabel *l : {lblStocAnterior, lblIntrare, lblTotalIntrare}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(TwipsLaPixeli(100));
    lay->addWidget(picSus);
    // The panels above and below have fixed heights, so the stretch gives the grid all the height
    // that is left.
    lay->addWidget(Grid, 1);
    lay->addWidget(picJos);

    // Hidden in the design; the load shows what it shows.
    for (QWidget *w : {static_cast<QWidget *>(cmdRefresh), static_cast<QWidget *>(optSaveRow),
                       static_cast<QWidget *>(cmdPublic), static_cast<QWidget *>(cmdNIR)})
        w->hide();
    // Controls without a command of their own.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdNIR, cmdRefresh, optSaveRow}) w->setEnabled(false);

    // Tab follows the controls as they stand on screen.
    const std::vector<QWidget *> ordine = {datData,   cmdOK,        cmdChData,      txtNrRecept,       cmdSave,
                                           cmdRefresh, cmdPrintPreview, cmdPrint,   chkOrientare,      cmdExport,
                                           cmdClose,  Grid,         cmdAddItemFlex, cmdRemoveItemFlex, cmdInsertItemFlex,
                                           cmdPublic, txtComision[0], cmdF[0],      cmdF[1],           txtComision[1]};
    // Each call links one control to the one before it, so a control's place in the list is its
    // place in the Tab order.
    for (size_t i = 1; i < ordine.size(); ++i) setTabOrder(ordine[i - 1], ordine[i]);
    // Enter in the receipt's name goes on to the next control.
    ComportamentDialog::AplicaControl(txtNrRecept, OptiuniComportament::FaraCuloare());

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    // close() goes through closeEvent, so this button asks the same question about unsaved changes
    // as the window's own close box.
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    // Enter in the calendar reloads the window for its date, as OK does.
    connect(datData, &Calendar::EnterApasat, this, [this] {
        // click() would act on a hidden button too, and cmdOK is hidden for a stored receipt,
        // which must not be loaded again for another date.
        if (cmdOK->isEnabled() && cmdOK->isVisible()) cmdOK->click();
    });
    // Filling the grid changes its content as well. Until Form_Load sets Incarcat at its end, such
    // changes do not mark the receipt as unsaved. The type is written ::Grid because inside the
    // class Grid is the member.
    connect(Grid, &::Grid::ContinutSchimbat, this, [this] {
        if (Incarcat) Salvat = false;
    });
    // The receipt's name is saved with it: the clerk's change of it is one to save.
    connect(txtNrRecept, &QLineEdit::textEdited, this, [this] {
        // textEdited is emitted for typing and not for setText, so the name written by Form_Load
        // does not come through here.
        if (Incarcat) Salvat = false;
    });
    LegaEditarea();

    resize(1000, 600);
}

frmAnteReceptie::~frmAnteReceptie() = default;

// ---------------------------------------------------------------------------
// Opening

void frmAnteReceptie::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window is shown again; without this test a second one
    // would place the controls and start the load anew.
    if (m_aratat) return;
    m_aratat = true;
    AsazaSus();
    Incarca();
}

// Loads at most once, however often it is called. The flag is set before Form_Load runs, so a load
// that ended early is not tried again by a later call either.
void frmAnteReceptie::Incarca()
{
    if (m_incarcareFacuta) return;
    m_incarcareFacuta = true;
    Form_Load();
}

// A Principala that is set wins over the current main window. The result can be null, so callers
// test it before use.
FereastraPrincipala *frmAnteReceptie::Fereastra() const
{
    return Principala ? Principala : FereastraPrincipalaCurenta();
}

// Chooses between creating (Mod 1) and changing a stored receipt (Mod 2) from the main window's
// Creare, where anything but 2 counts as creating. Both branches set DataLucru and the first word
// of the title, then share the rest. Incarcat is set last, so it does not become true when the
// load returns early or throws.
void frmAnteReceptie::Form_Load()
{
    FereastraPrincipala *f = Fereastra();
    if (!f) return;
    ClepsidraActiva clepsidra;
    try {
        Salvat = true;
        Mod = f->Creare == 2 ? 2 : 1;
        TipDesf = quint8(f->TipDesfasurator);
        BazaDate &bd = BazaDate::Curenta();
        TranzactieCitire citire(bd);

        QString primulCuvant;
        QString denumireTip;
        if (Mod == 1) {
            Recordset rs = bd.OpenRecordset(
                QStringLiteral("SELECT Denumire, NrZileAvans FROM TipDesfasuratoare WHERE TipDesfID = ?"), {int(TipDesf)});
            denumireTip = rs.Eof() ? QString() : rs.Text(QStringLiteral("Denumire"));
            // Without the days of advance there is no date to create the receipt for, so the load
            // stops before the grid is touched. A kind that is not found is treated the same, with
            // an empty name in the message.
            if (rs.Eof() || rs.IsNull(QStringLiteral("NrZileAvans"))) {
                MsgBox(QStringLiteral("Setati Nr de Zile cu care se avanseaza la Creare Receptie Estimata pentru Tipul de "
                                      "Desfasurator: ")
                       + denumireTip);
                return;
            }
            // The receipt is dated ahead of Azi by the kind's own advance: with Azi on 30 January
            // and an advance of 3, DataLucru is 2 February.
            DataLucru = Azi.addDays(rs.Long(QStringLiteral("NrZileAvans")));
            primulCuvant = QStringLiteral("Creare");
        } else {
            ReceptieID = f->ReceptieID;
            txtNrRecept->setText(VarText(
                bd.Scalar(QStringLiteral("SELECT Denumire FROM Receptii WHERE ReceptieID = ?"), {ReceptieID})));
            // The date of a stored receipt comes from the main window, not from its row in
            // Receptii. It is also the date handed to the save, so the main window has to hold
            // this receipt's date when the window opens.
            DataLucru = f->DataDeTransmis;
            denumireTip = VarText(
                bd.Scalar(QStringLiteral("SELECT Denumire FROM TipDesfasuratoare WHERE TipDesfID = ?"), {int(TipDesf)}));
            primulCuvant = QStringLiteral("Modificare");
        }
        setWindowTitle(primulCuvant + QStringLiteral(" Receptie estimata pentru: ") + denumireTip);

        datData->SetData(DataLucru);
        // Read back from the calendar, so that the rows are loaded for the date the control really
        // holds.
        DataLucru = datData->Data();
        IncarcaReceptie(Mod, DataLucru);

        txtComision[0]->setToolTip(QStringLiteral("Pentru salvarea comisionului tastati valoarea si ENTER."));
        txtComision[1]->setToolTip(QStringLiteral("Pentru salvarea cotei de retur tastati valoarea si ENTER."));
        Incarcat = true;
    } catch (const DbEroare &e) {
        // FormateazaGrid switches drawing off and IncarcaReceptie switches it on again at its end.
        // An error in between skips that, and the grid would stay frozen without this line.
        Grid->SetRedesenare(true);
        ArataEroare(e);
    }
}

// Fills the window for one date. The order matters: FormateazaGrid empties the grid and stops its
// drawing, AntetGrid cuts it down to the header rows, the lists are filled, and the receipt's rows
// are then added below the header. With `mod` 2 they are the stored lines, otherwise the
// publications due that day.
void frmAnteReceptie::IncarcaReceptie(quint8 mod, const QDate &data)
{
    TranzactieCitire citire(BazaDate::Curenta());
    // Holds for a stored receipt, whose grid matches the database after the load. For a new one it
    // is decided again below, once the proposed rows are in.
    Salvat = true;
    FormateazaGrid();
    // A new receipt is not started when its kind already has one on that date. ExistaReceptie has
    // told the clerk by then; the calendar and cmdOK are not among the hidden controls, so another
    // date can be chosen, and FormateazaGrid shows the others again at the next load.
    if (mod != 2 && ExistaReceptie(data)) {
        Grid->SetRedesenare(true);
        AscundeControale(true);
        return;
    }
    AntetGrid();
    IncarcaPublicatii();
    IncarcaListaFurnizori();
    if (mod != 2) {
        CompleteazaReceptie(data, TipDesf);
        // The rows proposed for the day are not stored yet: closing asks about them.
        Salvat = Grid->Randuri() <= TopCell;
    } else {
        IncarcaLinii();
        // A saved receipt is not reloaded for another date.
        cmdOK->hide();
        datData->hide();
    }
    // The kind's short name and the supplier's name show whole (the supplier column
    // when the settings show it), the publication's on the screen (on paper it wraps).
    // Every line row has the grid's own font, so each distinct name is measured once.
    for (int c : {ColTip, ColFurnizor, ColPublicatie}) {
        QList<int> randuri;
        QSet<QString> nume;
        for (int r = TopCell; r < Grid->Randuri(); ++r)
            if (!nume.contains(Grid->Text(r, c))) {
                nume.insert(Grid->Text(r, c));
                randuri << r;
            }
        if (c == ColPublicatie) Grid->LargestePeEcran(c, randuri);
        else Grid->LargesteColoane(randuri, {c});
    }
    Grid->SetRedesenare(true);
}

// Shows the controls, empties the grid and gives it the report font. It returns with drawing
// switched off: the caller has to switch it on again on every way out, errors included.
void frmAnteReceptie::FormateazaGrid()
{
    AscundeControale(false);
    // Row 0 and column 0 are left alone. With a single row the range would run from 1 to 0, hence
    // the test.
    if (Grid->Randuri() > 1) Grid->Domeniu(1, 1, Grid->Randuri() - 1, Grid->Coloane() - 1).Goleste();
    Grid->SetRedesenare(false);
    QFont font = Grid->FontImplicit();
    const auto &fr = Globale::FontRaport;
    // A size of 0 means none is set, and Qt takes only point sizes above 0, so the grid's own size
    // stays.
    if (fr.FontSize[0] > 0) font.setPointSize(fr.FontSize[0]);
    font.setBold(fr.FontB[0] != 0);
    font.setItalic(fr.FontI[0] != 0);
    font.setUnderline(fr.FontU[0] != 0);
    Grid->SetFontImplicit(font);
    Grid->AplicaStilComun();
}

// Tells whether the window's kind already has a receipt on `data`, and shows the message itself,
// so callers only act on the answer. `afaraDe` is the key of a receipt to leave out, so that one
// is not found as its own duplicate. With several matches the lowest key is named. The message
// takes its date text from the calendar, so `data` should be the calendar's date.
bool frmAnteReceptie::ExistaReceptie(const QDate &data, qint32 afaraDe)
{
    BazaDate &bd = BazaDate::Curenta();
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT Denumire FROM Receptii WHERE TipDesfID = ? AND Data = ? AND ReceptieID <> ? ORDER BY ReceptieID"),
        {int(TipDesf), data, afaraDe});
    if (rs.Eof()) return false;
    const QString tip =
        VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM TipDesfasuratoare WHERE TipDesfID = ?"), {int(TipDesf)}));
    MsgBox(QStringLiteral("In data ") + datData->Text() + QStringLiteral(", pentru tipul ") + tip
           + QStringLiteral(" exista Receptia ") + rs.Text(QStringLiteral("Denumire")));
    return true;
}

// Cuts the grid down to its header rows and sets up the columns. Row 0 holds the titles for the
// screen and row 5 those for paper, while rows 2 and 3 carry the weekday and the date. Receipt
// rows begin at TopCell, and cutting to that count is what drops the rows of an earlier load, so
// this has to run before any row is added.
void frmAnteReceptie::AntetGrid()
{
    ::Grid &g = *Grid;
    g.SetRanduri(TopCell);
    g.SetColoane(NrColoane);

    struct Titlu {
        int coloana;
        const char *ecran;
        const char *tiparit;
    };
    static const Titlu titluri[] = {
        {ColPublicatie, "Publicatie", "PUBLICATIE"}, {ColTip, "Tip", "TIP"},
        {ColNr, "Nr", "NR"},                         {ColPret, "Pret", "PRET"},
        {ColPretAchizitie, "Pret Achiz", "PRET ACHIZ"}, {ColStocAnterior, "Stoc Anterior", "STOC ANT."},
        {ColCantitate, "Cant", "BUC"},               {ColFurnizor, "Furnizor", "FURNIZOR"},
        {ColStocCurent, "Stoc Curent", "STOC CURENT"}, {ColCotaTVA, "Cota TVA", "COTA TVA"},
        {ColComision, "Comision", "COMISION"},
    };
    for (const Titlu &t : titluri) {
        g.SetText(0, t.coloana, QString::fromLatin1(t.ecran));
        g.SetText(5, t.coloana, QString::fromLatin1(t.tiparit));
    }
    g.SetText(2, ColPublicatie, QStringLiteral("ZIUA: ") + datData->NumeZi());
    g.SetText(3, ColPublicatie, QStringLiteral("DATA: ") + datData->Text());

    g.Domeniu(4, ColPretAchizitie, 5, ColPretAchizitie).Uneste();
    g.Domeniu(4, ColStocAnterior, 5, ColStocAnterior).Uneste();
    for (int c : {ColStocCurent, ColCotaTVA, ColComision}) g.Domeniu(3, c, 5, c).Uneste();

    // The publication's key and the two stock figures are filled in by the code, so their cells
    // are closed to typing.
    for (int c : {ColPublicatieID, ColStocAnterior, ColStocCurent}) g.BlocheazaColoana(c);
    g.Domeniu(1, 1, TopCell - 1, NrColoane - 1).Blocheaza();
    // The prices take amounts of up to four decimals only: another text is told, naming
    // the row's publication, and kept for correction.
    for (int c : {ColPret, ColPretAchizitie}) g.SetVerificare(c, SumaTastata::RefuzCelulaPret);
    g.SetNumeCelula(0, ColPublicatie);
    g.Domeniu(2, ColTip, TopCell - 1, NrColoane - 1).SetAliniere(::Grid::CentruCentru);

    // One width for each column, in column order. Column 1 has width 0: it is out of sight but
    // holds the publication's key and, in its tag, the stored line's key. A column added without a
    // width here would get 0 as well.
    const int latimi[NrColoane] = {30, 0, 200, 25, 60, 45, Globale::LatPret, 45, 35, Globale::LatNrAct, 55, 55, 55};
    for (int c = 0; c < NrColoane; ++c) g.SetLatimeColoana(c, latimi[c]);
    // A column is at least as wide as its titles on the screen and on the page.
    g.LargesteColoane({0, 5});
    for (int c : {ColPublicatie, ColNr, ColFurnizor}) g.SetTip(c, ::Grid::TipLista);
    g.SetLungimeMaxima(ColPublicatie, 50);
    g.SetLungimeMaxima(ColNr, 10);
    g.SetLungimeMaxima(ColPret, 10);
    g.SetLungimeMaxima(ColCantitate, 5);
    g.SetFormat(ColCantitate, QStringLiteral("#"));
    // Whole numbers are typed as whole numbers: nothing typed there is ever cut on
    // saving, and a VAT or commission percent fits its stored width.
    for (int c : {ColCantitate, ColCotaTVA, ColComision}) g.SetDoarCifre(c, true);
    g.SetLungimeMaxima(ColCotaTVA, 3);
    g.SetLungimeMaxima(ColComision, 3);
}

// Refills the publication list with those not marked deleted, each name carrying its key. Closing
// Rec makes the next Catalog() read the catalogue again, so a reload does not mix a fresh list
// with older details, and emptying the list first keeps the names from appearing twice.
void frmAnteReceptie::IncarcaPublicatii()
{
    // The list needs only names and keys; the whole catalogue is read when first used.
    Rec.Close();
    Grid->GolesteLista(ColPublicatie);
    BazaDate::Curenta().Parcurge(
        QStringLiteral("SELECT DenPublicatie, PublicatieID FROM Publicatii WHERE Sters = 0 ORDER BY DenPublicatie, PublicatieID"), {},
        [this](const RandCitit &r) { Grid->AdaugaInLista(ColPublicatie, r.Text(0), r.Long(1)); });
}

// Opens the full catalogue on first use and hands out the same recordset until IncarcaPublicatii
// closes it. Its position is shared too, so a caller has to move to the row it wants before
// reading.
Recordset &frmAnteReceptie::Catalog()
{
    if (!Rec.IsOpen())
        Rec = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT * FROM Publicatii WHERE Sters = 0 ORDER BY DenPublicatie, PublicatieID"));
    return Rec;
}

// Key 0 and deleted suppliers cannot be chosen from the list. A stored line that has a deleted one
// still shows its name, because IncarcaLinii joins Furnizori without that filter.
void frmAnteReceptie::IncarcaListaFurnizori()
{
    Grid->GolesteLista(ColFurnizor);
    BazaDate::Curenta().Parcurge(
        QStringLiteral("SELECT Denumire, FurnizorID FROM Furnizori WHERE FurnizorID > 0 AND Sters = 0 ORDER BY Denumire"), {},
        [this](const RandCitit &r) { Grid->AdaugaInLista(ColFurnizor, r.Text(0), r.Long(1)); });
}

// Proposes a row for each publication of kind `tip` that RegulaPret::VineInZiua finds due on
// `data`. The rows exist only in the grid until the receipt is saved. When none is due the grid
// stays without rows and nothing is said.
void frmAnteReceptie::CompleteazaReceptie(const QDate &data, quint8 tip)
{
    BazaDate &bd = BazaDate::Curenta();
    Recordset &catalog = Catalog();
    if (catalog.RecordCount() == 0) {
        const QString denumire =
            VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM TipDesfasuratoare WHERE TipDesfID = ?"), {int(tip)}));
        MsgBox(QStringLiteral("Inca nu exista nici o publicatie in BD pentru Receptia de tip ") + denumire
               + QStringLiteral("."));
        return;
    }
    // Many publications share a type, so each type is read from the database once and then found
    // here by its key.
    std::map<qint64, TipPublicatie> tipuri;
    for (catalog.MoveFirst(); !catalog.Eof(); catalog.MoveNext()) {
        const Publicatie p = PublicatieDinRand(catalog);
        if (p.TipDesfID != tip) continue;
        auto it = tipuri.find(p.TipID);
        if (it == tipuri.end()) it = tipuri.emplace(p.TipID, CitesteTip(bd, p.TipID)).first;
        const TipPublicatie &t = it->second;
        if (!RegulaPret::VineInZiua(t.PeZile, p.StringZile, data)) continue;
        AdaugaRandPublicatie(bd, t.Preluare, *Grid, p, t, ReceptieStoc{ReceptieID, data, TipDesf});
    }
}

void frmAnteReceptie::IncarcaLinii()
{
    // The lines with their publication, kind, supplier and stock in one statement, all
    // read before the first row is written.
    static const QString sql =
        QStringLiteral("SELECT D.IntrariID, D.PublicatieID, D.Nr, D.Nr2, D.Pret, D.PretAchizitie, D.CantitateSuma, D.FurnizorID, "
                       "D.TVA, D.Comision, P.DenPublicatie, T.DenScurta, F.Denumire, F.FurnizorID IS NOT NULL, ") +
            // The issue's stock before this receipt and as it stands, the line's own
            // copies being the row's.
            SqlSumeStoc({QStringLiteral("D.PublicatieID"), QStringLiteral("COALESCE(D.Nr, 0)"), QStringLiteral("COALESCE(D.Nr2, '')"),
                         QStringLiteral("D.IntrariID"), QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("?3")}) +
            QStringLiteral(" FROM DetaliiPublicatie D INNER JOIN Publicatii P ON D.PublicatieID = P.PublicatieID "
                       "LEFT JOIN TipPublicatii T ON T.TipID = COALESCE(P.TipID, 0) "
                       "LEFT JOIN Furnizori F ON F.FurnizorID = COALESCE(D.FurnizorID, 0) "
                       "WHERE D.ReceptieID = ?1 ORDER BY P.DenPublicatie, D.IntrariID");
    // Gathered first so that the grid grows once, and so that ScrieLinie, which may look up a
    // supplier and show a message, does not run in the middle of reading the statement.
    std::vector<LinieIncarcata> linii;
    // The values fill ?1, ?2 and ?3 by number: receipt, date and kind. The receipt's key serves
    // both the stock sums and the WHERE, so their order here must not change.
    BazaDate::Curenta().Parcurge(
        sql,
        {ReceptieID, DataLucru, int(TipDesf)}, [&linii](const RandCitit &r) {
            LinieIncarcata l;
            l.IntrariID = r.Long(0);
            l.PublicatieID = r.Long(1);
            l.Nr = qint32(r.Long(2));
            l.Nr2 = r.Text(3);
            l.Pret = r.Cur(4);
            l.PretAchizitie = r.Cur(5);
            l.Cantitate = r.Long(6);
            l.FurnizorID = r.Long(7);
            l.TVA = r.Field(8);
            // A rate past a rate's range refuses the load: never shown, and saved back, cut.
            CitesteCotaTVA(l.TVA);
            l.Comision = r.Field(9);
            l.DenPublicatie = r.Text(10);
            l.DenScurta = r.Text(11);
            // Asks whether the supplier's row was found, not whether it has a name, so that a
            // supplier with an empty name is not taken for a missing one.
            l.AreFurnizor = r.Bool(13);
            if (l.AreFurnizor) l.DenFurnizor = r.Text(12);
            // Columns 14 to 17 are the sums SqlSumeStoc adds at the end of the select list. A
            // column put in before them shifts these indexes.
            l.Stoc = CifreDinSume(r.Long(14), r.Long(15), r.Long(16), r.Long(17), l.Cantitate);
            linii.push_back(std::move(l));
        });
    // After AntetGrid this is the first row below the header. If the header took 6 rows, 3 lines
    // would make the grid 9 rows long and fill rows 6 to 8.
    const int primul = Grid->Randuri();
    Grid->SetRanduri(primul + int(linii.size()));
    for (size_t i = 0; i < linii.size(); ++i) ScrieLinie(linii[i], primul + int(i));
}

void frmAnteReceptie::ScrieLinie(const LinieIncarcata &l, int r)
{
    ::Grid &g = *Grid;
    g.SetNumar(r, ColPublicatieID, l.PublicatieID);
    g.SetText(r, ColPublicatie, l.DenPublicatie);
    g.SetText(r, ColTip, l.DenScurta);
    // An issue with a text part keeps its zero, as in 0/X. Without one, 12 is written as 12 and 0
    // leaves the cell blank.
    if (!l.Nr2.isEmpty()) g.SetText(r, ColNr, QString::number(l.Nr) + QLatin1Char('/') + l.Nr2);
    else if (l.Nr != 0) g.SetText(r, ColNr, QString::number(l.Nr));
    // The prices with their stored decimals: the save reads them back from the cells, and
    // a price cut to the cent would reprice the line.
    g.SetText(r, ColPret, CifreLinie::TextPret(l.Pret));
    // A purchase price of 0 stands for none and leaves its cell blank, as the save stores it
    // empty.
    if (!l.PretAchizitie.IsZero()) g.SetText(r, ColPretAchizitie, CifreLinie::TextPret(l.PretAchizitie));
    g.SetNumar(r, ColStocAnterior, l.Stoc.Anterior);
    g.SetNumar(r, ColCantitate, l.Cantitate);
    // A supplier that does not exist is named as the supplier look-up names it.
    if (l.AreFurnizor) g.SetText(r, ColFurnizor, l.DenFurnizor);
    else {
        QStringList mesaje;
        g.SetText(r, ColFurnizor, Furnizori(BazaDate::Curenta(), l.FurnizorID, mesaje));
        for (const QString &m : mesaje) MsgBox(m);
    }
    g.SetNumar(r, ColStocCurent, l.Stoc.Curent);
    g.SetText(r, ColCotaTVA, RegulaPret::TextNumar(l.TVA));
    g.SetText(r, ColComision, RegulaPret::TextNumar(l.Comision));
    // The save goes by these two tags. The first holds the stored line's key, without which the
    // row would be saved as a new line; the second holds the supplier's key, which RandDinGrid
    // reads in place of the name.
    g.SetTag(r, ColPublicatieID, QString::number(l.IntrariID));
    g.SetTag(r, ColFurnizor, QString::number(l.FurnizorID));
}

// Hides or shows the controls that need a receipt in the grid. The calendar, cmdOK and the close
// button are not among them, so they stay usable while the rest is hidden.
void frmAnteReceptie::AscundeControale(bool ascunde)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             cmdSave, cmdPrint, cmdPrintPreview, cmdExport, cmdF[0], cmdF[1], lblComision, lblRetur, txtComision[0],
             txtComision[1], lblRecept, txtNrRecept, cmdAddItemFlex, cmdRemoveItemFlex, cmdInsertItemFlex, cmdPublic,
             chkOrientare})
        w->setHidden(ascunde);
    // Shown only for a stored receipt: with Mod 1 it stays hidden even when the others are shown.
    cmdRefresh->setHidden(Mod != 2 || ascunde);
}

// ---------------------------------------------------------------------------
// Layout and closing

void frmAnteReceptie::AsazaSus()
{
    // Both pieces are measured from the right edge of their panel, so this has to run after each
    // change of width.
    cmdClose->move(picSus->width() - cmdClose->width() - kMargineDreapta, 14);
    if (QWidget *stoc = picJos->findChild<QWidget *>(QStringLiteral("picStoc")))
        stoc->move(picJos->width() - stoc->width() - kMargineDreapta, 0);
}

void frmAnteReceptie::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Applies the layout at once. Otherwise the panels could still have their old widths when
    // AsazaSus measures them.
    if (QLayout *l = layout()) l->activate();
    AsazaSus();
}

void frmAnteReceptie::closeEvent(QCloseEvent *e)
{
    // Asked only when something differs from what is stored.
    const int raspuns =
        Salvat ? Mesaj::RaspunsNo : MsgBox(QStringLiteral("Doriti sa salvati datele ?"), Mesaj::YesNoCancel | Mesaj::Question);
    // A Yes here does not yet mean saved: cmdSave_Click asks for confirmation, and the checks or
    // the save itself may refuse. Salvat still being false shows that, and the window then stays
    // open with the changes in it.
    if (raspuns == Mesaj::RaspunsYes) {
        cmdSave_Click();
        if (!Salvat) {
            e->ignore();
            return;
        }
    } else if (raspuns != Mesaj::RaspunsNo) {
        // Cancel, or any answer other than Yes and No, keeps the window open. No goes on below and
        // drops the changes.
        e->ignore();
        return;
    }
    ReceptieID = 0;
    Incarcat = false;
    e->accept();
}

// ---------------------------------------------------------------------------
// Saving

void frmAnteReceptie::cmdSave_Click()
{
    // The result is not passed on: SalveazaReceptie shows its own messages, and closeEvent learns
    // the outcome from Salvat.
    if (MsgBox(QStringLiteral("Sigur doriti sa salvati?"), Mesaj::YesNo | Mesaj::Question) == Mesaj::RaspunsYes)
        SalveazaReceptie(DataLucru);
}

// Reads one grid row into the typed form that the checks and the save work on. Publication, line
// and supplier are identified by the keys in cell value and tags, while the texts serve the
// messages and the duplicate check. The new object has Schimbat true, so a row read here counts as
// changed for the next save.
RandReceptie frmAnteReceptie::RandDinGrid(int r) const
{
    const ::Grid &g = *Grid;
    RandReceptie p;
    p.NrRand = r;
    p.PublicatieID = qint64(g.Valoare(r, ColPublicatieID));
    p.Linie = qint64(g.ValoareTag(r, ColPublicatieID));
    p.Publicatie = g.Text(r, ColPublicatie);
    const QString nr = g.Text(r, ColNr);
    p.PretText = g.Text(r, ColPret);
    p.FurnizorText = g.Text(r, ColFurnizor);
    p.TvaText = g.Text(r, ColCotaTVA);
    // The cell's text is split at the slash: 12/A gives the number 12 and the text part A.
    p.Nr = ExtrageNr(nr, QStringLiteral("/"));
    p.Nr2 = ExtrageNr2(nr, QStringLiteral("/"));
    // The description promises an empty text and not Null, which in SQL would match nothing when
    // issues are compared.
    if (p.Nr2.isNull()) p.Nr2 = QStringLiteral("");
    p.Pret = RegulaPret::PretDinText(p.PretText);
    p.PretAchizitie = RegulaPret::PretDinText(g.Text(r, ColPretAchizitie));
    p.Cantitate = g.ValoareIntreaga(r, ColCantitate);
    p.Tva = g.ValoareIntreaga(r, ColCotaTVA);
    p.Comision = g.ValoareIntreaga(r, ColComision);
    p.FurnizorID = qint64(g.ValoareTag(r, ColFurnizor));
    return p;
}

// Returns the receipt as the window now holds it, kept in m_descriere between calls. Everything is
// read again the first time, after a change of the grid's structure or when the row count differs;
// otherwise only rows changed since the last mark are. Rows not read again keep the unchanged flag
// a successful save gave them. The reference is to the member itself, so a later call alters what
// it shows.
DescriereReceptie &frmAnteReceptie::Descriere()
{
    const ::Grid &g = *Grid;
    DescriereReceptie &d = m_descriere;
    const int n = std::max(0, g.Randuri() - TopCell);
    if (!m_areDescriere || g.StructuraSchimbataDupa(m_semnDescriere) || int(d.Randuri.size()) != n) {
        d.Randuri.clear();
        d.Randuri.reserve(size_t(n));
        for (int r = TopCell; r < g.Randuri(); ++r) d.Randuri.push_back(RandDinGrid(r));
        m_areDescriere = true;
    } else {
        // Entry 0 belongs to row TopCell. Changes in the header rows are skipped, as their index
        // would be negative and turn into a huge size_t.
        for (int r : g.RanduriSchimbateDupa(m_semnDescriere))
            if (r >= TopCell) d.Randuri[size_t(r - TopCell)] = RandDinGrid(r);
    }
    m_semnDescriere = g.Semn();
    // These values lie outside what the grid's change mark covers, so they are taken afresh on
    // every call.
    d.ReceptieID = ReceptieID;
    d.Denumire = txtNrRecept->text();
    d.Data = DataLucru;
    d.TipDesfID = TipDesf;
    d.RandCurent = g.SelectieCurenta().PrimulRand;
    d.CurentFaraPublicatie = g.Text(d.RandCurent, ColPublicatie).trimmed().isEmpty();
    return d;
}

bool frmAnteReceptie::VerificaReceptie()
{
    return Verifica(Descriere());
}

// Runs the checks and plays the user's part for them: their questions become Yes/No boxes, with
// Yes returned as true. A refusal without text shows nothing, and a missing name puts the focus in
// its box once the message is closed.
bool frmAnteReceptie::Verifica(const DescriereReceptie &d)
{
    const VerificareReceptie v = AnteReceptie::VerificaReceptie(BazaDate::Curenta(), d, [](const QString &intrebare) {
        return MsgBox(intrebare, Mesaj::YesNo) == Mesaj::RaspunsYes;
    });
    if (v.Ok) return true;
    if (!v.Mesaj.isEmpty()) MsgBox(v.Mesaj, v.Butoane);
    if (v.FaraDenumire) txtNrRecept->setFocus();
    return false;
}

// Looks in the grid for a twin of row `rand` and returns true when there is none to report. The
// first twin reported ends the search. With `mod` 1 the row is also emptied and the cursor set on
// the current row's publication; with 2 the message uses its wording for a save and the row is
// kept.
bool frmAnteReceptie::VerificaRandDublat(int rand, int mod)
{
    ::Grid &g = *Grid;
    if (g.Text(rand, ColPublicatie).isEmpty()) return true;
    const int curent = g.SelectieCurenta().PrimulRand;
    const RandReceptie acesta = RandDinGrid(rand);
    for (int i = TopCell; i < g.Randuri(); ++i) {
        if (i == rand || g.Text(i, ColFurnizor).isEmpty() || !AcelasiRand(RandDinGrid(i), acesta)) continue;
        // A twin that is the current row is passed over, and so is every twin while the current
        // row has a blank publication: that row may still be being filled in.
        if (curent == i || g.Text(curent, ColPublicatie).trimmed().isEmpty()) continue;
        MsgBox(MesajDublura(rand, i, mod == 2));
        if (mod == 1) {
            GolesteRand(rand);
            g.SetCelulaCurenta(curent, ColPublicatie);
        }
        return false;
    }
    return true;
}

// Empties a row but keeps the tag of ColPublicatieID, since the loop starts one column after it. A
// row loaded from the database thus stays tied to its stored line, and what is typed into it next
// is saved to that line and not as a new one.
void frmAnteReceptie::GolesteRand(int rand)
{
    Grid->Domeniu(rand, 1, rand, Grid->Coloane() - 1).GolesteText();
    for (int c = ColPublicatieID + 1; c < Grid->Coloane(); ++c) Grid->SetTag(rand, c, QString());
}

// Checks the receipt, writes it and shows what came of it; true only when it was stored. Errors
// met while checking are thrown and caught here, whereas those of the save come back in its
// result. Salvat is left as it was on each way out that returns false.
bool frmAnteReceptie::SalveazaReceptie(const QDate &data)
{
    DescriereReceptie *d = nullptr;
    try {
        d = &Descriere();
        // Descriere fills in DataLucru; the date asked for by the caller replaces it before the
        // checks see it.
        d->Data = data;
        if (!Verifica(*d)) return false;
    } catch (const DbEroare &e) {
        ArataEroare(e);
        return false;
    }

    RezultatSalvareReceptie rez;
    {
        // The inner block ends the hourglass before any of the messages below is shown.
        ClepsidraActiva clepsidra;
        // The namespace has to be written out: inside the class the plain name finds the member
        // function of the same name.
        rez = AnteReceptie::SalveazaReceptie(BazaDate::Curenta(), *d);
    }
    for (const QString &m : rez.Mesaje) MsgBox(m);
    // Tested before Salvat, because a refusal also leaves Salvat false but has its text in Refuz
    // and not in Eroare.
    if (!rez.Refuz.isEmpty()) {
        MsgBox(rez.Refuz);
        return false;
    }
    if (!rez.Salvat) {
        MsgBox(rez.Eroare, Mesaj::OK | Mesaj::Critical);
        return false;
    }
    // The window takes over the receipt's key, so that the next save updates this receipt and does
    // not add another.
    ReceptieID = d->ReceptieID;
    // The rows given new keys are read again at the next save, as any row changed since.
    for (const LinieNoua &l : rez.LiniiNoi) Grid->SetTag(l.NrRand, ColPublicatieID, QString::number(l.IntrariID));
    // Saved, the window holds what is stored (also a receipt without lines).
    Salvat = true;
    // Without a main window only the refresh of its list is left out; the receipt is already
    // stored.
    if (FereastraPrincipala *f = Fereastra()) f->AfiseazaReceptie(2, 15);
    return true;
}
