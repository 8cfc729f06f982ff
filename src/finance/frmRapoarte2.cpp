/*
 * Builds a window with a band of choices above, a band with the closing button below and a grid
 * between them. The constructor creates the controls and connects their signals; Incarca is the
 * separate step that fills the list of reports and sets the dates. A report chosen by the user
 * runs cboRaport_Click, which refills cboPuncte from the database according to the report's
 * position in the list.
 */
#include "finance/frmRapoarte2.h"

#include "foundation/BazaDate.h"
#include "platform/OrdineTab.h"
#include "platform/Calendar.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"

#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace {
// Band heights in twips; the controls placed in a band must end above them. The lowest in the
// upper band, lblValoare, ends at 1320 + 255 = 1575.
constexpr int InaltimeSus = 1725;
constexpr int InaltimeJos = 525;

// A plain child widget paints no background by default, so auto fill is switched on. It paints
// with the Window role, hence Base is copied into that role.
QWidget *Banda(QWidget *parinte, const char *nume)
{
    auto *b = new QWidget(parinte);
    b->setObjectName(QString::fromLatin1(nume));
    b->setAutoFillBackground(true);
    QPalette p = b->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    b->setPalette(p);
    return b;
}
} // namespace

frmRapoarte2::frmRapoarte2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRapoarte2"));
    setWindowTitle(QStringLiteral("Form1"));
    // Closing also destroys the window, so it must be created with new, and pointers to it are
    // invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    picSus = Banda(this, "picSus");
    lblRaport = new QLabel(QStringLiteral("Raport:"), picSus);
    lblRaport->setObjectName(QStringLiteral("lblRaport"));
    lblRaport->setAutoFillBackground(true);
    {
        QPalette p = lblRaport->palette();
        p.setColor(QPalette::Window, QColor(224, 224, 224));
        lblRaport->setPalette(p);
    }
    PlaseazaTwips(lblRaport, 120, 150, 855, 285);
    cboRaport = new QComboBox(picSus);
    cboRaport->setObjectName(QStringLiteral("cboRaport"));
    PlaseazaTwips(cboRaport, 1020, 120, 3615, 315);

    lblDeLa = new QLabel(QStringLiteral("De la data:"), picSus);
    lblDeLa->setObjectName(QStringLiteral("lblDeLa"));
    PlaseazaTwips(lblDeLa, 120, 600, 1500, 255);
    lblLa = new QLabel(QStringLiteral("la data:"), picSus);
    lblLa->setObjectName(QStringLiteral("lblLa"));
    PlaseazaTwips(lblLa, 1800, 600, 1500, 255);
    Data1 = new Calendar(picSus);
    Data1->setObjectName(QStringLiteral("Data1"));
    PlaseazaTwips(Data1, 120, 870, 1560, 330);
    Data2 = new Calendar(picSus);
    Data2->setObjectName(QStringLiteral("Data2"));
    PlaseazaTwips(Data2, 1800, 870, 1560, 330);
    cboPuncte = new QComboBox(picSus);
    cboPuncte->setObjectName(QStringLiteral("cboPuncte"));
    PlaseazaTwips(cboPuncte, 3540, 870, 3000, 315);
    cmdOK = new QPushButton(QStringLiteral("OK"), picSus);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    PlaseazaTwips(cmdOK, 6720, 855, 975, 345);
    lblValoare = new QLabel(QStringLiteral("Valoare marfa pe comisioane:"), picSus);
    lblValoare->setObjectName(QStringLiteral("lblValoare"));
    PlaseazaTwips(lblValoare, 120, 1320, 3600, 255);

    picJos = Banda(this, "picJos");
    cmdExit = new QPushButton(QStringLiteral("Terminare"), picJos);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    PlaseazaTwips(cmdExit, 120, 90, 1215, 345);

    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->AplicaStilComun();
    grid->SetColoane(5);
    grid->SetRanduri(30);

    OrdineTab({cboRaport, Data1, Data2, cboPuncte, cmdOK, grid, cmdExit});
    // Enter presses "OK" from the lists and the dates; Tab moves from field to field.
    for (Calendar *c : {Data1, Data2}) c->SetEnterLaImplicit(true);
    EnterApasa::InFereastra(this, cmdOK);

    // activated fires on the user's choice, not on changes made in code, so Incarca can clear and
    // reset the list without running a query.
    connect(cboRaport, qOverload<int>(&QComboBox::activated), this, [this] { cboRaport_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    resize(TwipsLaPixeli(12000), TwipsLaPixeli(8000));
    // A resize before the window is shown sends its event only on showing, so the first layout is
    // made here.
    Aseaza();
}

void frmRapoarte2::Incarca()
{
    cboRaport->clear();
    cboRaport->addItems({QStringLiteral("Valoare marfa pe comisioane"), QStringLiteral("Lista avizelor"),
                         QStringLiteral("Lista returelor client/tonete"), QStringLiteral("Lista receptiilor"),
                         QStringLiteral("Lista returelor furnizori")});
    // Adding items to an empty combo box selects the first one; this undoes that.
    cboRaport->setCurrentIndex(-1);
    Data1->SetData(QDate::currentDate());
    Data2->SetData(QDate::currentDate());
}

void frmRapoarte2::cboRaport_Click()
{
    cboPuncte->clear();
    const int i = cboRaport->currentIndex();
    // Report 0 takes no partner, so its list stays empty, as with no choice (-1).
    if (i <= 0) return;
    BazaDate &bd = BazaDate::Curenta();
    // These numbers follow the order of addItems in Incarca; a report inserted there shifts them.
    if (i == 1 || i == 2) {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT DenPunct FROM PuncteLucru ORDER BY Ordonare, PunctID"));
        for (; !rs.Eof(); rs.MoveNext()) cboPuncte->addItem(rs.Text(QStringLiteral("DenPunct")));
    } else {
        Recordset rs = bd.OpenRecordset(QStringLiteral(
            "SELECT Denumire FROM Furnizori WHERE FurnizorID <> 0 ORDER BY Denumire, FurnizorID"));
        for (; !rs.Eof(); rs.MoveNext()) cboPuncte->addItem(rs.Text(QStringLiteral("Denumire")));
    }
    // An empty list stays without a choice.
    if (cboPuncte->count() > 0) cboPuncte->setCurrentIndex(0);
}

// The deletion that follows close() is deferred, so the button's click handler can finish first.
void frmRapoarte2::cmdExit_Click() { close(); }

void frmRapoarte2::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Aseaza();
}

// Needs both bands and the grid to exist. At a height of 8000 twips the grid gets about 8000 -
// 1725 - 525 = 5750.
void frmRapoarte2::Aseaza()
{
    const int sus = TwipsLaPixeli(InaltimeSus), jos = TwipsLaPixeli(InaltimeJos);
    picSus->setGeometry(0, 0, width(), sus);
    picJos->setGeometry(0, height() - jos, width(), jos);
    // Too small a window (minimized) leaves the grid where it was.
    const int h = height() - sus - jos;
    if (h > 0 && width() > 0) grid->setGeometry(0, sus, width(), h);
}
