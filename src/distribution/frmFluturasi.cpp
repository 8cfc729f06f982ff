/*
 * Shows one distribution sheet in a read-only grid, either as slips (Tip 1 or 2) or as delivery
 * notes (Tip 3), and prints or exports what the grid holds. Arata sets Tip on a new modal window;
 * the first show event then runs Incarca, which arranges the controls for that mode and builds the
 * first content. After that the toggle rebuilds the slips, and "&OK" rebuilds the note of the
 * point chosen in the list. The print commands apply the page setup again before they use the
 * grid. DouaNote carries from the note builder to the batch printing whether a page took two
 * points.
 */
#include "distribution/frmFluturasi.h"

#include "foundation/BazaDate.h"
#include "foundation/Functii.h"
#include "foundation/Globale.h"
#include "platform/OrdineTab.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

// Pixels; both the height of the button bar and the top of the grid, so the two meet.
const int kInaltimeSusFluturasi = 40;

// The callers carry on after the message, so each must leave its own state usable.
void ArataEroareFluturasi(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
}

} // namespace

// Builds and wires the controls but loads no content, because Tip is set only after construction.
frmFluturasi::frmFluturasi(const Fluturasi::VedereDesfasurator &foaie, QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_foaie(foaie)
{
    setObjectName(QStringLiteral("frmFluturasi"));
    setWindowTitle(QStringLiteral("Fluturasi"));
    setModal(true);
    resize(1000, 640);

    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    chkOrientare = new QCheckBox(QStringLiteral("Tipar Portret"), picSus);
    chkOrientare->setObjectName(QStringLiteral("chkOrientare"));
    chkOrientare->setChecked(true);
    cmdFlutur = Buton(picSus, QStringLiteral("cmdFlutur"), QString());
    cmdFlutur->setCheckable(true);
    cmdFlutur->setFixedWidth(28);
    cboPuncte = new QComboBox(picSus);
    cboPuncte->setObjectName(QStringLiteral("cboPuncte"));
    cboPuncte->setMinimumWidth(220);
    cmdOK = Buton(picSus, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdPrintPreview = Buton(picSus, QStringLiteral("cmdPrintPreview"), QStringLiteral("Preview"));
    cmdPrint = Buton(picSus, QStringLiteral("cmdPrint"), QStringLiteral("Tiparire"));
    cmdPrintPag = Buton(picSus, QStringLiteral("cmdPrintPag"), QStringLiteral("Pag"));
    cmdTiparAll = Buton(picSus, QStringLiteral("cmdTiparAll"), QStringLiteral("Tipar Tot"));
    cmdExport = Buton(picSus, QStringLiteral("cmdExport"), QStringLiteral(" Excel"));
    cmdClose = Buton(picSus, QStringLiteral("cmdClose"), QStringLiteral("Iesire din Fluturasi"));

    // Hidden controls take no room: the toggle and the point list share a place, and
    // so do "Pag" and "Tipar Tot".
    auto *sus = new QHBoxLayout(picSus);
    sus->setContentsMargins(6, 6, 6, 6);
    sus->addWidget(chkOrientare);
    sus->addWidget(cmdFlutur);
    sus->addWidget(cboPuncte);
    sus->addWidget(cmdOK);
    sus->addSpacing(12);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdPrintPreview, cmdPrint, cmdPrintPag, cmdTiparAll, cmdExport}) sus->addWidget(w);
    sus->addStretch(1);
    sus->addWidget(cmdClose);

    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetDoarCitire(true);

    OrdineTab({chkOrientare, cmdFlutur, cboPuncte, cmdOK, cmdPrintPreview, cmdPrint, cmdPrintPag, cmdTiparAll, cmdExport, cmdClose,
               Grid});
    for (QPushButton *b : {cmdFlutur, cmdOK, cmdPrintPreview, cmdPrint, cmdPrintPag, cmdTiparAll, cmdExport, cmdClose})
        b->setAutoDefault(true);
    // Enter presses "&OK", the default button, where it is shown (the notes); a focused
    // button answers it itself. The slips have no such button: there Enter presses
    // nothing from the toggle.
    cmdOK->setDefault(true);

    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    // Up gives mode 1, down mode 2. The signal also comes when code changes the state, which
    // Incarca has to block.
    connect(cmdFlutur, &QPushButton::toggled, this, [this](bool jos) {
        Tip = jos ? 2 : 1;
        CreeazaFluturasi(Tip);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintPag, &QPushButton::clicked, this, [this] { cmdPrintPag_Click(); });
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreview_Click(); });
    connect(cmdTiparAll, &QPushButton::clicked, this, [this] { cmdTiparAll_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });

    ModNoteLivrare(false);
}

// Tip must be set before the modal show, since the first show event already reads it. The window
// lives on the stack and ends with this call.
void frmFluturasi::Arata(QWidget *parent, const Fluturasi::VedereDesfasurator &foaie, quint8 tip)
{
    frmFluturasi w(foaie, parent);
    w.Tip = tip;
    w.setWindowState(Qt::WindowMaximized);
    Dlg().ArataModal(w);
}

void frmFluturasi::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Incarca();
    Aseaza();
}

void frmFluturasi::Incarca()
{
    // A window can be shown more than once; a second load would reset the chosen point and rebuild
    // the grid. The flag is set before the work, so a show arriving while an error message is open
    // starts nothing either.
    if (m_incarcat) return;
    m_incarcat = true;
    SetarePagina();
    if (Tip == 3) {
        setWindowTitle(QStringLiteral("Note de livrare"));
        ModNoteLivrare(true);
        DataNote = m_foaie.DataDeTransmis;
        IncarcaPuncte();
        DouaNote = false;
        // With no points in the list the grid only gets the layout of the notes.
        if (cboPuncte->currentIndex() >= 0) CreeazaNoteLivrare(cboPuncte->currentData().toLongLong());
        else Fluturasi::FormateazaNote(*Grid);
        return;
    }
    setWindowTitle(QStringLiteral("Fluturasi"));
    ModNoteLivrare(false);
    RanduriFluturasi = Fluturasi::RanduriFluturasi;
    {
        // Without the blocker, opening with Tip 2 would build the slips twice: once through the
        // toggle's handler and once by the call below.
        const QSignalBlocker b(cmdFlutur);
        cmdFlutur->setChecked(Tip == 2);
    }
    CreeazaFluturasi(Tip);
}

// Switches the bar between slips and notes. The caption of the close button changes only towards
// notes, which suffices because the mode is settled once per window.
void frmFluturasi::ModNoteLivrare(bool note)
{
    cmdFlutur->setVisible(!note);
    cmdPrintPag->setVisible(!note);
    cmdTiparAll->setVisible(note);
    cboPuncte->setVisible(note);
    cmdOK->setVisible(note);
    if (note) cmdClose->setText(QStringLiteral("Iesire din Note de Livrare"));
}

// The order of the query matters beyond display: the position in the list decides which two points
// share a page and where the batch starts. PunctID settles equal Ordonare values. Points read
// before a database error stay in the list.
void frmFluturasi::IncarcaPuncte()
{
    cboPuncte->clear();
    try {
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT PunctID, DenPunct FROM PuncteLucru WHERE Tip = 1 OR Tip = 3 ORDER BY Ordonare, PunctID"));
        for (; !rs.Eof(); rs.MoveNext())
            cboPuncte->addItem(rs.Text(QStringLiteral("DenPunct")), QVariant::fromValue<qint64>(rs.Long(QStringLiteral("PunctID"))));
    } catch (const DbEroare &e) {
        ArataEroareFluturasi(e);
    }
    if (cboPuncte->count() > 0) cboPuncte->setCurrentIndex(0);
}

// The orientation box has no handler of its own; its state takes effect when this runs, hence the
// call before each printout and preview.
void frmFluturasi::SetarePagina() { Fluturasi::SetarePagina(*Grid, Tip == 3, chkOrientare->isChecked()); }

// A row count of zero or less falls back to the default constant of the same name.
void frmFluturasi::CreeazaFluturasi(quint8 mod)
{
    Fluturasi::CreeazaFluturasi(*Grid, m_foaie, mod, RanduriFluturasi > 0 ? RanduriFluturasi : Fluturasi::RanduriFluturasi);
}

void frmFluturasi::CreeazaNoteLivrare(qint64 punct)
{
    // The point listed after the chosen one fills the second place of the page.
    std::optional<qint64> urmator;
    // With five points, index 1 is paired with index 2, while index 4, the last, has no partner
    // and leaves the second place empty.
    const int ales = cboPuncte->currentIndex();
    if (ales >= 0 && ales + 1 < cboPuncte->count()) urmator = cboPuncte->itemData(ales + 1).toLongLong();
    try {
        DouaNote = Fluturasi::CreeazaNoteLivrare(*Grid, m_foaie, Fluturasi::CitesteNote(BazaDate::Curenta(), punct, urmator), DataNote,
                                                   Globale::NrRandNLivrare);
    } catch (const DbEroare &e) {
        // No second note can be counted on after a failure, so the batch must not skip the next
        // point.
        DouaNote = false;
        ArataEroareFluturasi(e);
    }
}

// Choosing a point in the list does not change the grid; this does. The batch printing calls it
// for each page too.
void frmFluturasi::cmdOK_Click()
{
    ClepsidraActiva clepsidra;
    if (cboPuncte->currentIndex() >= 0) CreeazaNoteLivrare(cboPuncte->currentData().toLongLong());
}

void frmFluturasi::cmdPrint_Click()
{
    SetarePagina();
    Grid->Tipareste();
}

void frmFluturasi::cmdPrintPag_Click()
{
    bool anulat = false;
    const QString raspuns =
        Dlg().InputBox(QStringLiteral("Scrieti numarul paginii pe care vreti sa o tipariti:"), QString(), QString(), &anulat);
    if (anulat) return;
    // An answer that yields no number ends the command without printing, as cancelling does.
    const std::optional<int> pagina = Fluturasi::NumarTastat(raspuns);
    if (!pagina) return;
    SetarePagina();
    Grid->TiparestePagina(*pagina);
}

void frmFluturasi::cmdPrintPreview_Click()
{
    SetarePagina();
    Grid->Previzualizeaza(100);
}

void frmFluturasi::cmdTiparAll_Click()
{
    // The loop below lets events through, so the button can be pressed again during a batch; the
    // flag turns that press away.
    if (m_tiparire || cboPuncte->count() == 0) return;
    bool anulat = false;
    const QString raspuns = Dlg().InputBox(QStringLiteral("Incep tiparire cu Numar Punct:"), QString(), QStringLiteral("1"), &anulat);
    if (anulat) return;
    const std::optional<int> inceput = Fluturasi::NumarTastat(raspuns);
    if (!inceput) return;
    m_tiparire = true;
    // The number typed is a position in the list counted from 1, not a PunctID. With five points,
    // start 1 and two notes on each page that can hold them, the pages take indexes 0 and 1, 2 and
    // 3, then 4 alone. A start beyond the list prints nothing.
    for (int p = *inceput - 1; p < cboPuncte->count(); ++p) {
        // The note builder finds the second point from the list's current index, so the selection
        // must move before the rebuild.
        cboPuncte->setCurrentIndex(p);
        cmdOK_Click();
        // The next point's note is on this page already.
        if (DouaNote) ++p;
        SetarePagina();
        Grid->Tipareste();
        // Keeps the window responding between pages.
        QCoreApplication::processEvents();
    }
    m_tiparire = false;
}

void frmFluturasi::cmdExport_Click()
{
    // The file name comes from DataLucru, whereas the notes carry DataDeTransmis.
    Functii().ExportExcel(*Grid, QStringLiteral("C:\\"), Fluturasi::NumeExport(m_foaie.DataLucru));
}

void frmFluturasi::Aseaza()
{
    picSus->setGeometry(0, 0, width(), kInaltimeSusFluturasi);
    // The height taken off must cover the bar as well, because the grid starts below it: at 15
    // twips to a pixel, 1000 twips are about 66 pixels, of which the bar uses 40. The lower bound
    // of 0 keeps a very small window from giving negative sizes.
    Grid->setGeometry(0, kInaltimeSusFluturasi, qMax(0, width() - TwipsLaPixeli(100)), qMax(0, height() - TwipsLaPixeli(1000)));
}

void frmFluturasi::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // A minimized window keeps its last layout.
    if (isMinimized()) return;
    Aseaza();
}
