/*
 * Lets the user pick a point and shows its stock-count list, leaving the reading, building and
 * recalculating to the Inventar functions. Incarca fills the points box, which also arranges the
 * band, and then builds the list of the first point; OK builds it again for the selected one.
 * GenereazaInventar records the listed point in m_punctLista, and the export takes its name from
 * there. Zi gives the same day to the heading, the report frame and the workbook.
 */
#include "finance/frmInventar.h"

#include "finance/CadruRaport.h"
#include "finance/InventarGrid.h"
#include "finance/Inventar.h"
#include "foundation/BazaDate.h"
#include "foundation/Globale.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

namespace {

void ArataEroareInventar(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK);
}

} // namespace

frmInventar::frmInventar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInventar"));
    setWindowTitle(QStringLiteral("Inventar"));

    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Cadru = new CadruRaport(*this, *Grid, CadruRaport::Fel::Inventar);
    Cadru->DataRaport = [this] { return Zi(); };
    // The frame's export button runs this window's own export; the returned path is dropped here
    // and serves direct callers.
    Cadru->ExportPropriu = [this] { ExportaInventar(); };
    Picture2 = Cadru->Banda;
    cmdPrintPreview = Cadru->cmdPrintPreview;
    cmdPrint = Cadru->cmdPrint;
    cmdExport = Cadru->cmdExport;
    cmdClose = Cadru->cmdClose;

    // Month and year are shown only: nothing reads them back.
    txtLuna = new QLineEdit(Picture2);
    txtLuna->setObjectName(QStringLiteral("txtLuna"));
    PlaseazaTwips(txtLuna, 120, 60, 1095, 285);
    txtAn = new QLineEdit(Picture2);
    txtAn->setObjectName(QStringLiteral("txtAn"));
    PlaseazaTwips(txtAn, 1200, 60, 735, 285);
    Label1 = new QLabel(QStringLiteral("Denumire Puncte"), Picture2);
    Label1->setObjectName(QStringLiteral("Label1"));
    PlaseazaTwips(Label1, 2460, 60, 735, 375);
    cboPuncte = new QComboBox(Picture2);
    cboPuncte->setObjectName(QStringLiteral("cboPuncte"));
    cboPuncte->setEditable(false);
    PlaseazaTwips(cboPuncte, 3240, 60, 2145, 315);
    cmdOK = Buton(Picture2, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a schimba Data"));
    PlaseazaTwips(cmdOK, 5370, 60, 405, 285);

    // Tab follows the band from left to right, then the grid.
    QWidget *const ordine[] = {txtLuna, txtAn, cboPuncte, cmdOK, cmdPrintPreview, cmdPrint, cmdExport, cmdClose, Grid};
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // An edit recalculates straight in the grid. No unsaved state is kept, as nothing is stored.
    connect(Grid, &::Grid::DupaEditare, this, [this](int r, int c) { Inventar::Recalculeaza(*Grid, r, c); });

    resize(1000, 600);
}

frmInventar::~frmInventar() = default;

void frmInventar::Incarca()
{
    if (m_incarcat) return;
    m_incarcat = true;
    // The points must be loaded first, because the selection they leave decides which list is
    // built.
    IncarcaPuncte();
    // No point to choose: the grid stays empty.
    if (cboPuncte->currentIndex() >= 0) GenereazaInventar(qint32(cboPuncte->currentData().toLongLong()));
}

void frmInventar::IncarcaPuncte()
{
    const QDate azi = Zi();
    txtAn->setText(QString::number(azi.year()));
    txtLuna->setText(Globale::NumeLuna[size_t(azi.month() - 1)]);
    cboPuncte->clear();
    try {
        // The points are read in full before the first one is added, so a failed read leaves the
        // box empty and Incarca then builds no list.
        for (const Inventar::Punct &p : Inventar::Puncte(BazaDate::Curenta())) cboPuncte->addItem(p.DenPunct, p.PunctID);
    } catch (const DbEroare &e) {
        ArataEroareInventar(e);
    }
    if (cboPuncte->count() > 0) cboPuncte->setCurrentIndex(0);
    cboPuncte->setToolTip(QStringLiteral("Selectati si dati clic pe OK"));
    // Must follow the filling, since the box's width is measured from its entries.
    AsezareBanda();
}

void frmInventar::AsezareBanda()
{
    // The label whole on one line, centred on the band's row of boxes.
    const int latimeEticheta = qMax(Label1->width(), Label1->sizeHint().width());
    // The label takes the box's top and height, which puts its text level with the box.
    Label1->setGeometry(Label1->x(), cboPuncte->y(), latimeEticheta, cboPuncte->height());
    const int spatiu = TwipsLaPixeli(45);
    const int stangaCaseta = Label1->x() + latimeEticheta + spatiu;
    // The box shows its longest point name whole.
    cboPuncte->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The designed width of 2145 twips is the minimum; longer names widen the box. The size hint
    // follows the entries because of the policy set just above.
    const int latimeCaseta = qMax(TwipsLaPixeli(2145), cboPuncte->sizeHint().width());
    cboPuncte->setGeometry(stangaCaseta, cboPuncte->y(), latimeCaseta, cboPuncte->height());
    cmdOK->move(stangaCaseta + latimeCaseta + spatiu, cmdOK->y());
    // The frame's buttons stay clear of OK.
    const int spor = cmdOK->x() + cmdOK->width() + 2 * spatiu - cmdPrintPreview->x();
    // The three buttons shift by the same amount, so their spacing holds. If OK ends at 520 and
    // spatiu is 3, the first must start at 526; from 500 it moves by 26. With room to spare the
    // value is zero or negative and nothing moves, so repeating the call with the same names
    // changes nothing.
    if (spor > 0)
        for (QWidget *b : {static_cast<QWidget *>(cmdPrintPreview), static_cast<QWidget *>(cmdPrint),
                           static_cast<QWidget *>(cmdExport)})
            b->move(b->x() + spor, b->y());
}

void frmInventar::GenereazaInventar(qint32 punctID)
{
    // Set before the reading, so after a failed build the export still goes by the point last
    // asked for.
    m_punctLista = punctID;
    try {
        BazaDate &bd = BazaDate::Curenta();
        // The heading takes its name from the box while the articles come from punctID, so callers
        // must pass the id of the selected entry, as both do here.
        const Inventar::Antet antet = Inventar::CitesteAntet(bd, punctID, cboPuncte->currentText(), Zi());
        const QVector<Inventar::Articol> articole = Inventar::Articole(bd, punctID);
        // The list is already built when its messages appear, one box for each.
        for (const QString &m : Inventar::Construieste(*Grid, antet, articole, Globale::FontRaport.Font(11))) MsgBox(m, Mesaj::OK);
    } catch (const DbEroare &e) {
        // The window stays usable; whatever was built so far is shown.
        Grid->SetRedesenare(true);
        Grid->Redeseneaza();
        ArataEroareInventar(e);
    }
}

void frmInventar::cmdOK_Click()
{
    if (cboPuncte->currentIndex() < 0) return;
    ClepsidraActiva clepsidra;
    GenereazaInventar(qint32(cboPuncte->currentData().toLongLong()));
}

QString frmInventar::ExportaInventar()
{
    QString punct;
    try {
        // Uses the listed point and not the box, where another point may have been chosen without
        // pressing OK.
        punct = Inventar::NumeScurtPunct(m_punctLista);
    } catch (const DbEroare &e) {
        ArataEroareInventar(e);
        return {};
    }
    return DosarExport.isEmpty() ? Inventar::ExportaInventar(*Grid, punct, Zi())
                                 : Inventar::ExportaInventar(*Grid, punct, Zi(), DosarExport);
}
