/*
 * Runs the main window: its menus, the left panel with three lists, and the area in which working
 * windows open. It is built in two steps, the menus first and the rest in Completeaza, so that the
 * program's start can do other work in between. A command first sets shared values such as Creare,
 * DataDeTransmis or ReceptieID and then opens a window by its registered name, so the order of
 * those two steps matters. The panel reads rows completely before touching a list, except for the
 * full list of returns, which is read in batches on demand. Database errors from menu commands end
 * in Ruleaza, and closing goes through each working window before the program ends.
 */
#include "mainwindow/mdiZarn.h"

#include "distribution/frmDesfas.h"
#include "foundation/Aplicatie.h"
#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "foundation/Globale.h"
#include "foundation/Parola.h"
#include "foundation/Pornire.h"
#include "mainwindow/LegareFerestre.h"
#include "mainwindow/VerificariInitiale.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmDateFirma.h"
#include "platform/Dialoguri.h"
#include "platform/Iesire.h"
#include "platform/ListView.h"
#include "platform/Masuri.h"
#include "receiving/StergereReceptie.h"
#include "returns/CerereRetur.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <optional>

namespace {
// Shared by Terminare and closeEvent, so both ways out ask the same question.
const QString kIntrebareInchidere =
    QStringLiteral("Pot exista date nesalvate. Sunteti sigur ca vreti sa inchideti programul?");
// The caption used when no firm name can be shown: the read failed, the name is null, or the user
// declined to enter the company data.
const QString kFaraNume = QStringLiteral("Zarn -");

// Places and sizes in the layout code are written in twips; passing them through this one function
// keeps them all on the same scale.
int Px(int twips)
{
    return TwipsLaPixeli(twips);
}

// Set on a working window whose own closing went through, until its frame follows.
constexpr const char *kInchisDeSine = "zarnInchisDeSine";

// The plain error box, used where the text is read outside a command, as for the firm's name at
// the start.
void ArataEroare(const DbEroare &e)
{
    MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
}

// The panel's small buttons: the caption is placed, and the focus drawn, over the
// whole button rather than within the frame's margins, so that it shows whole in a
// button of the panel's fixed size. Everything else is the application's style.
class StilButonPanou : public QProxyStyle {
public:
    // The rectangle of the option is the whole button. The option is tested first because it is
    // dereferenced for these two elements only; the rest goes to the base style.
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if (option && (element == SE_PushButtonContents || element == SE_PushButtonFocusRect)) return option->rect;
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

// The window of days around today: after today minus NrZile, up to today plus NrZile.
QVariantList IntervalZile(qint16 nrZile)
{
    // The queries compare with > for the first date and <= for the second. With 15 on 20 March the
    // pair is 5 March and 4 April, so the rows run from 6 March to 4 April, which is 30 days.
    const QDate azi = QDate::currentDate();
    return {azi.addDays(-nrZile), azi.addDays(nrZile)};
}
} // namespace

// The outcome of a read, kept apart from any list: rows, or an error with no rows. This lets
// Completeaza read before the panel exists and report a failure once there is a list to fill.
struct mdiZarn::RanduriCitite {
    std::vector<QStringList> Randuri;
    std::optional<DbEroare> Eroare;
};

// Does both steps at once, for a caller that has no use for the split start. The database must
// already be open, since Completeaza reads from it.
mdiZarn::mdiZarn(QWidget *parent) : mdiZarn(DoarMeniurile::Da, parent)
{
    Completeaza();
}

// The first step alone. The parameter has no name and only selects this constructor. The window is
// registered as the current main window at once, but its panel and working area do not exist until
// Completeaza has run.
mdiZarn::mdiZarn(DoarMeniurile, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdiZarn"));
    SetFereastraPrincipala(this);
    // The menus read no data and measure no text: the program's start builds them
    // while the engine reads the file's schema and the system's fonts are listed.
    ConstruiesteMeniuri();
}

// The second step of the construction, meant to run once: it creates the panel, the window
// registrations and the subscription, then fills the caption and the lists.
void mdiZarn::Completeaza()
{
    // The front tab's rows are read first: the panel's lists and tabs measure their
    // texts, so they wait for the system's fonts if these are still being listed
    // (main.cpp).
    RanduriCitite receptii = CitesteReceptii(2, 15);
    // Type 2 with 15 days is the same choice that chkDesfAll_Click makes for an unticked box, so
    // the lists match the box as it first appears.
    RanduriCitite desf = CitesteDesf(2, 15);
    ConstruiestePanou();
    // Design size 12900 x 7965 twips; shown maximized.
    resize(Px(12900), Px(7965));

    // The windows are registered before availability is worked out; in the opposite order the menu
    // entries would start disabled for windows that are about to exist.
    InregistreazaFerestrele();
    // The callback captures this window, so the subscription's handle is kept for the destructor
    // to cancel it.
    m_abonare = RegistruFerestre::Aboneaza([this] { ActualizeazaDisponibile(); });
    ActualizeazaDisponibile();

    // Load
    IncarcaDenumireFirma();
    staMain->setCurrentIndex(0);
    // Columns are defined before the rows go in, here and for the other two lists, because a row's
    // texts are matched to columns by position.
    ColoaneReceptie();
    Umple(lvwReceptii, std::move(receptii));
    ColoaneDesf();
    Umple(lvwDesfasuratoare, std::move(desf));
    ColoaneReture();
    // Type 1 takes the batch reader, so the number of days is not used and 0 is only a filler.
    AfiseazaReture(1, 0);
}

// Gives PornireProgram two callbacks: the first creates the window with its menus, the second
// completes it. The second dereferences the pointer filled by the first, so it relies on running
// later. The caller owns the window, and the optional `dupa` runs once the lists are filled.
bool PornesteCuFereastraPrincipala(std::unique_ptr<mdiZarn> &principala, const std::function<void()> &dupa)
{
    // The window is shown only after the database opened, so its menus were built.
    return PornireProgram([&] { principala = std::make_unique<mdiZarn>(mdiZarn::DoarMeniurile::Da); },
                          [&] {
                              principala->Completeaza();
                              if (dupa) dupa();
                          });
}

mdiZarn::~mdiZarn()
{
    // Cancelled first, because a registry change after this point would call
    // ActualizeazaDisponibile on a window that is being destroyed.
    RegistruFerestre::Dezaboneaza(m_abonare);
    // Cleared only if it still points here, so a main window registered in the meantime keeps its
    // place.
    if (FereastraPrincipalaCurenta() == this) SetFereastraPrincipala(nullptr);
}

// ---------------------------------------------------------------------------
// Layout

void mdiZarn::ConstruiestePanou()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto *h = new QHBoxLayout(central);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    // The left panel: fixed places and sizes; resizing the window moves nothing.
    picLeft = new QWidget(central);
    picLeft->setObjectName(QStringLiteral("picLeft"));
    picLeft->setFixedWidth(Px(2330));
    picLeft->setAutoFillBackground(true);
    picLeft->setBackgroundRole(QPalette::Window);
    // The panel's places are measured for a small dialog font.
    QFont mic = picLeft->font();
    mic.setPixelSize(11);
    picLeft->setFont(mic);

    staMain = new QTabWidget(picLeft);
    staMain->setObjectName(QStringLiteral("staMain"));
    staMain->setGeometry(0, 0, Px(2205), Px(4785));
    auto *pagDesfas = new QWidget;
    pagDesfas->setObjectName(QStringLiteral("pagDesfas"));
    auto *pagNIR = new QWidget;
    pagNIR->setObjectName(QStringLiteral("pagNIR"));
    auto *pagRetur = new QWidget;
    pagRetur->setObjectName(QStringLiteral("pagRetur"));
    staMain->addTab(pagDesfas, QStringLiteral("Desfas"));
    staMain->addTab(pagNIR, QStringLiteral("NIR"));
    staMain->addTab(pagRetur, QStringLiteral("Retur"));
    staMain->setUsesScrollButtons(false);
    staMain->tabBar()->setExpanding(true);
    // Compact tabs, so that the three captions fit the panel's width.
    staMain->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 9px; border: 1px solid palette(mid); border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; background: palette(button); margin-top: 2px; }"
        "QTabBar::tab:selected { background: palette(window); margin-top: 0px; }"));
    // Applies the style sheet now. The height read just below must be that of the compact tabs, or
    // every control on the pages would be placed too high or too low.
    staMain->tabBar()->ensurePolished();

    // Places on a tab are given from the tab control's corner, tabs included.
    const int susTab = staMain->tabBar()->sizeHint().height() + 1;
    // A page's own origin lies below the tab bar, so the bar's height is taken off y to reach the
    // same spot on the panel.
    auto peTab = [susTab](QWidget *w, int x, int y, int l, int i) {
        w->setGeometry(Px(x) - 1, Px(y) - susTab, Px(l), Px(i));
    };
    // For controls that sit directly on the panel, where no correction for the tabs is needed.
    auto peFata = [](QWidget *w, int x, int y, int l, int i) { w->setGeometry(Px(x), Px(y), Px(l), Px(i)); };

    lvwReceptii = new ListView(pagDesfas);
    lvwReceptii->setObjectName(QStringLiteral("lvwReceptii"));
    peTab(lvwReceptii, 30, 330, 2115, 1965);
    cmdEditRecept = new QPushButton(QStringLiteral("Edit"), pagDesfas);
    cmdEditRecept->setObjectName(QStringLiteral("cmdEditRecept"));
    peTab(cmdEditRecept, 60, 2310, 705, 255);
    cmdDeleteRecept = new QPushButton(QStringLiteral("Delete"), pagDesfas);
    cmdDeleteRecept->setObjectName(QStringLiteral("cmdDeleteRecept"));
    peTab(cmdDeleteRecept, 810, 2310, 735, 255);
    lvwDesfasuratoare = new ListView(pagDesfas);
    lvwDesfasuratoare->setObjectName(QStringLiteral("lvwDesfasuratoare"));
    peTab(lvwDesfasuratoare, 60, 2610, 2115, 2115);
    lvwReture = new ListView(pagRetur);
    lvwReture->setObjectName(QStringLiteral("lvwReture"));
    peTab(lvwReture, 30, 330, 2115, 4395);

    cmdAdd = new QPushButton(QStringLiteral("Add"), picLeft);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    peFata(cmdAdd, 30, 4830, 705, 255);
    cmdAddNou = new QPushButton(QStringLiteral("Add desf Nou"), picLeft);
    cmdAddNou->setObjectName(QStringLiteral("cmdAddNou"));
    peFata(cmdAddNou, 750, 4830, 1185, 255);
    // Hidden but still connected to its handler and listed in m_legaturi, so its enabled state is
    // kept up to date like that of the visible buttons.
    cmdAddNou->hide();
    cmdEdit = new QPushButton(QStringLiteral("Edit"), picLeft);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    peFata(cmdEdit, 30, 5100, 705, 255);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), picLeft);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    peFata(cmdDelete, 750, 5100, 735, 255);
    cmdDelete->hide();
    chkDesfAll = new QCheckBox(QStringLiteral("Toate Desfasuratoarele"), picLeft);
    chkDesfAll->setObjectName(QStringLiteral("chkDesfAll"));
    // As wide as the panel allows, so that the whole caption shows in this font.
    peFata(chkDesfAll, 60, 5460, 2330 - 60, 345);
    lblFlag = new QLabel(QStringLiteral("<"), picLeft);
    lblFlag->setObjectName(QStringLiteral("lblFlag"));
    lblFlag->setFrameShape(QFrame::Box);
    lblFlag->setAlignment(Qt::AlignCenter);
    peFata(lblFlag, 2190, 2280, 135, 1005);
    // A label has no clicked signal; eventFilter watches its mouse release and calls
    // lblFlag_Click.
    lblFlag->installEventFilter(this);

    // The buttons' captions take the whole button (no padding): one style for the six.
    auto *stilButoane = new StilButonPanou;
    // QWidget::setStyle does not take ownership, so the panel is made the parent of the one style
    // that its buttons share.
    stilButoane->setParent(picLeft);
    for (QPushButton *b : {cmdEditRecept, cmdDeleteRecept, cmdAdd, cmdAddNou, cmdEdit, cmdDelete}) {
        b->setAutoDefault(false);
        b->setStyle(stilButoane);
    }

    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark)); // the application workspace

    h->addWidget(picLeft);
    // Only the working area has a stretch factor, so it receives all the width gained when the
    // window grows or when lblFlag_Click folds the panel.
    h->addWidget(mdiArea, 1);
    setCentralWidget(central);

    connect(cmdEditRecept, &QPushButton::clicked, this, [this] { cmdEditRecept_Click(); });
    // A double click does not pass through the button, so its enabled state is tested here.
    // Otherwise the command would run even when frmAnteReceptie is not registered.
    connect(lvwReceptii, &ListView::DblClick, this, [this] {
        if (cmdEditRecept->isEnabled()) cmdEditRecept_Click();
    });
    connect(cmdDeleteRecept, &QPushButton::clicked, this, [this] { cmdDeleteRecept_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(lvwDesfasuratoare, &ListView::DblClick, this, [this] {
        if (cmdEdit->isEnabled()) cmdEdit_Click();
    });
    connect(lvwDesfasuratoare, &ListView::EnterApasat, this, [this] {
        if (cmdEdit->isEnabled()) cmdEdit_Click();
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdAddNou, &QPushButton::clicked, this, [this] { cmdAddNou_Click(); });
    // cmdDelete has no action.
    connect(chkDesfAll, &QCheckBox::clicked, this, [this] { chkDesfAll_Click(); });

    // Panel buttons that open windows of other subsystems.
    m_legaturi.emplace_back(cmdEditRecept, QStringLiteral("frmAnteReceptie"));
    // m_legaturi pairs a control with the name of the window it leads to, and
    // ActualizeazaDisponibile enables the control from that name. A button that opens no window,
    // such as cmdDeleteRecept, has no entry here.
    m_legaturi.emplace_back(cmdAdd, QStringLiteral("frmDesfasurator"));
    m_legaturi.emplace_back(cmdAddNou, QStringLiteral("frmDesfasurator"));
    m_legaturi.emplace_back(cmdEdit, QStringLiteral("frmDesfasurator"));
}

// Creates a menu entry owned by this window. An empty action leaves the entry unconnected; any
// other runs inside Ruleaza, so a database error in it becomes a message. With a null menu the
// action is only created, and the caller decides where to put it, as for mnuExit2.
QAction *mdiZarn::Element(QMenu *meniu, const char *nume, const QString &text, std::function<void()> actiune, bool ascuns)
{
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(nume));
    a->setVisible(!ascuns);
    if (actiune) connect(a, &QAction::triggered, this, [this, actiune] { Ruleaza(actiune); });
    if (meniu) meniu->addAction(a);
    return a;
}

QAction *mdiZarn::Separator(QMenu *meniu, const char *nume)
{
    QAction *a = meniu->addSeparator();
    a->setObjectName(QString::fromLatin1(nume));
    return a;
}

// An entry that opens a registered window. On a click `inainte` runs first, because the window is
// opened right afterwards and the shared values must already be set: mnuPlatiGen sets Creare to 2
// and then opens frmTotal. The link to the window's name also keeps the entry disabled while that
// name is not registered.
QAction *mdiZarn::Fereastra(QMenu *meniu, const char *nume, const QString &text, const QString &fereastra,
                            std::function<void()> inainte, int parametru, bool ascuns)
{
    QAction *a = Element(
        meniu, nume, text,
        [this, fereastra, inainte, parametru] {
            if (inainte) inainte();
            Deschide(fereastra, parametru);
        },
        ascuns);
    m_legaturi.emplace_back(a, fereastra);
    return a;
}

void mdiZarn::ConstruiesteMeniuri()
{
    QMenuBar *bara = menuBar();
    // A menu and the action that represents it on the bar are two objects, so the action's name
    // gets the suffix "_meniu" to keep them apart in a search by name.
    auto meniu = [this, bara](const char *nume, const QString &text) {
        QMenu *m = bara->addMenu(text);
        m->setObjectName(QString::fromLatin1(nume));
        m->menuAction()->setObjectName(QString::fromLatin1(nume) + QStringLiteral("_meniu"));
        return m;
    };
    // Returns a function that sets Creare when the entry is clicked, not while the menus are
    // built. Entries that share a window are told apart by it: frmTotal is opened with 1 by
    // mnuIncasGen, 2 by mnuPlatiGen, 3 by mnuIncPL, 4 by mnuIncClienti and 5 by mnuPlatiFurn.
    auto creare = [this](quint8 c) { return [this, c] { Creare = c; }; };
    // The date is taken at the moment of the click, so a program left open past midnight passes on
    // the new day.
    auto azi = [this] { DataDeTransmis = QDate::currentDate(); };

    mnuMeniu = meniu("mnuMeniu", QStringLiteral("Date &initiale"));
    mnuDateFirma = Element(mnuMeniu, "mnuDateFirma", QStringLiteral("Datele firmei..."), [this] {
        frmDateFirma d(this);
        Dlg().ArataModal(d);
    });
    mnuFurnizori = Fereastra(mnuMeniu, "mnuFurnizori", QStringLiteral("Furnizori..."), QStringLiteral("frmFurnizori"));
    mnuTipPublicatie = Element(mnuMeniu, "mnuTipPublicatie", QStringLiteral("Tipuri de publicatii"), {}, true);
    mnuPublic = Fereastra(mnuMeniu, "mnuPublic", QStringLiteral("Publicatii..."), QStringLiteral("frmPublic"));
    mnuTrasee = Fereastra(mnuMeniu, "mnuTrasee", QStringLiteral("Trasee..."), QStringLiteral("frmTrasee"));
    mnuSoferi = Fereastra(mnuMeniu, "mnuSoferi", QStringLiteral("Conducatori auto (delegati) ..."), QStringLiteral("frmSoferi"));
    mnuIntocmit = Fereastra(mnuMeniu, "mnuIntocmit", QStringLiteral("Intocmitori si mesaje pe avize ..."),
                            QStringLiteral("frmIntocmit"));
    mnuVanzatori = Fereastra(mnuMeniu, "mnuVanzatori", QStringLiteral("Vanzatori..."), QStringLiteral("frmVanzator"));
    mnuPLucru = Fereastra(mnuMeniu, "mnuPLucru", QStringLiteral("Puncte de lucru / Clienti..."), QStringLiteral("frmPLucru"));
    mnuCorectNr = Fereastra(mnuMeniu, "mnuCorectNr", QStringLiteral("Corectare numere inainte de reture"),
                            QStringLiteral("frmCorectNr"));
    mnuComision = Fereastra(mnuMeniu, "mnuComision", QStringLiteral("Definire Comisioane si Cote de retur..."),
                            QStringLiteral("frmDefComis"));
    mnuPublicatii = Fereastra(mnuMeniu, "mnuPublicatii", QStringLiteral("Vizualizare Publicatii ..."),
                              QStringLiteral("frmPublicatii"));
    mnuPlajaActe = Element(mnuMeniu, "mnuPlajaActe", QStringLiteral("Definire plaja acte..."), {}, true);
    mnuOptiuni = Fereastra(mnuMeniu, "mnuOptiuni", QStringLiteral("Optiuni..."), QStringLiteral("frmOptiuni"));
    mnuMeniu2 = Separator(mnuMeniu, "mnuMeniu2");
    mnuArhivare = Fereastra(mnuMeniu, "mnuArhivare", QStringLiteral("Arhivare"), QStringLiteral("frmArhivare"));
    mnuExit = Element(mnuMeniu, "mnuExit", QStringLiteral("&Terminare"), [this] { TerminareFaraIntrebare(); });

    mnuDesfasuratoare = meniu("mnuDesfasuratoare", QStringLiteral("&Desfasuratoare"));
    mnuAnteReceptie = Element(mnuDesfasuratoare, "mnuAnteReceptie", QStringLiteral("Creare Nota de Presa (AnteReceptie)..."),
                              [this] {
                                  Creare = 1;
                                  AnteReceptieNoua();
                              });
    // The entry was made with Element, because AnteReceptieNoua has checks and a choice to go
    // through before it opens anything. Its link to the window is therefore added by hand.
    m_legaturi.emplace_back(mnuAnteReceptie, QStringLiteral("frmAnteReceptie"));
    mnuCreare = Element(mnuDesfasuratoare, "mnuCreare", QStringLiteral("Creare Desfasurator..."), [this] {
        Creare = 1;
        DesfasuratorNou();
    });
    mnuCorectare = Element(
        mnuDesfasuratoare, "mnuCorectare", QStringLiteral("Corectare..."),
        [this] {
            Creare = 2;
            DesfasuratorNou();
        },
        true);
    mnuDesfNou = Element(
        mnuDesfasuratoare, "mnuDesfNou", QStringLiteral("Desfasurator gol..."),
        [this] {
            Creare = 3;
            DesfasuratorNou();
        },
        true);
    // The three entries share DesfasuratorNou and differ only in Creare (1, 2 or 3). They lead to
    // the same window, so they are enabled and disabled together.
    for (QAction *a : {mnuCreare, mnuCorectare, mnuDesfNou}) m_legaturi.emplace_back(a, QStringLiteral("frmDesfasurator"));
    mnuTransfDate = Fereastra(mnuDesfasuratoare, "mnuTransfDate", QStringLiteral("Transfer intre 2 date..."),
                              QStringLiteral("frmTransferData"), {}, 0, true);
    mnuDelDesfas = Element(mnuDesfasuratoare, "mnuDelDesfas", QStringLiteral("Stergere Desfasurator ..."), {}, true);

    mnuReceptii = meniu("mnuReceptii", QStringLiteral("R&eceptii"));
    mnuReceptie = Fereastra(mnuReceptii, "mnuReceptie", QStringLiteral("Creare Receptii..."), QStringLiteral("frmNIR"), {}, 2);
    mnuReceptCorect = Fereastra(mnuReceptii, "mnuReceptCorect", QStringLiteral("Corectare receptii..."),
                                QStringLiteral("frmNIR"), {}, 3);
    mnuNIR = Fereastra(mnuReceptii, "mnuNIR", QStringLiteral("Vizualizare NIR..."), QStringLiteral("frmNIR"), {}, 1);
    mnuNIR1 = Separator(mnuReceptii, "mnuNIR1");
    mnuListaNIR = Fereastra(mnuReceptii, "mnuListaNIR", QStringLiteral("Lista NIR-uri..."), QStringLiteral("frmListaActe"), {}, 1);

    mnuIntrari = meniu("mnuIntrari", QStringLiteral("&Comenzi"));
    mnuCommandFurn = Fereastra(mnuIntrari, "mnuCommandFurn", QStringLiteral("Comanda furnizori..."),
                               QStringLiteral("frmComandFurn"), creare(3));
    mnuComanda = Fereastra(mnuIntrari, "mnuComanda", QStringLiteral("Comanda clienti..."), QStringLiteral("frmComenzi"), creare(1));
    mnuComanda2 = Element(mnuIntrari, "mnuComanda2", QStringLiteral("Comanda2..."), {});
    mnuFacturiClienti = Element(mnuIntrari, "mnuFacturiClienti", QStringLiteral("Facturi de la clienti..."), {}, true);
    mnuAdFactura = Element(mnuIntrari, "mnuAdFactura", QStringLiteral("Adaugare factura de la furnizor..."), {}, true);
    mnuEditFactura = Element(mnuIntrari, "mnuEditFactura", QStringLiteral("Modificare factura de la furnizor..."), {}, true);

    mnuActe = meniu("mnuActe", QStringLiteral("&Livrari"));
    mnuAvize = Fereastra(mnuActe, "mnuAvize", QStringLiteral("Avize..."), QStringLiteral("frmAvize3"), azi);
    mnuListaLivrari = Fereastra(mnuActe, "mnuListaLivrari", QStringLiteral("Lista livrari..."), QStringLiteral("frmListaActe"), {}, 2);
    mnuGenFacturi = Fereastra(mnuActe, "mnuGenFacturi", QStringLiteral("Generare facturi..."), QStringLiteral("frmFacturiCl"));
    mnuFacturi = Fereastra(mnuActe, "mnuFacturi", QStringLiteral("Facturi Clienti..."), QStringLiteral("frmListaFacturiCl"));

    mnuIncasari = meniu("mnuIncasari", QStringLiteral("I&ncasari"));
    mnuAdIncasari = Fereastra(mnuIncasari, "mnuAdIncasari", QStringLiteral("Incasari zilnice..."), QStringLiteral("frmIncasari"), creare(1));
    mnuFisa = Fereastra(mnuIncasari, "mnuFisa", QStringLiteral("Raport de gestiune lunara..."), QStringLiteral("frmFisa"), creare(1));
    mnuIncasGen = Fereastra(mnuIncasari, "mnuIncasGen", QStringLiteral("Centralizator incasari..."), QStringLiteral("frmTotal"), creare(1));
    mnuIncPL = Fereastra(mnuIncasari, "mnuIncPL", QStringLiteral("Situatie Puncte de Lucru..."), QStringLiteral("frmTotal"), creare(3));
    mnuIncClienti = Fereastra(mnuIncasari, "mnuIncClienti", QStringLiteral("Situatie Clienti..."), QStringLiteral("frmTotal"), creare(4));

    mnuRetur = meniu("mnuRetur", QStringLiteral("&Retur"));
    mnuCreareRetur = Fereastra(mnuRetur, "mnuCreareRetur", QStringLiteral("Creare Retur..."), QStringLiteral("frmRetur"), creare(1));
    mnuModifCreat = Element(mnuRetur, "mnuModifCreat", QStringLiteral("Corectare Retur Creat..."), [this] { CorectareReturCreat(); });
    mnuModifRetur = Fereastra(mnuRetur, "mnuModifRetur", QStringLiteral("Operare Retur..."), QStringLiteral("frmReturOperare"), creare(2));
    mnuListaRetur = Fereastra(mnuRetur, "mnuListaRetur", QStringLiteral("Lista Reture..."), QStringLiteral("frmListaActe"), {}, 3, true);
    mnuFacturiRetur = Fereastra(mnuRetur, "mnuFacturiRetur", QStringLiteral("Facturi/Avize de retur..."),
                                QStringLiteral("frmAvizeRetur"), azi, 2, true);
    mnuFormRetur = Fereastra(mnuRetur, "mnuFormRetur", QStringLiteral("Formular de retur - matricial..."),
                             QStringLiteral("frmAvizeRetur"), azi, 3, true);
    mnuGenFacturiRetur = Fereastra(mnuRetur, "mnuGenFacturiRetur", QStringLiteral("Generare Facturi..."), QStringLiteral("frmFacturiRetur"));
    mnuListaFacturiRetur = Fereastra(mnuRetur, "mnuListaFacturiRetur", QStringLiteral("Lista Facturi"),
                                     QStringLiteral("frmListaFacturiRetur"));
    mnuRetur2 = Separator(mnuRetur, "mnuRetur2");
    mnuTransfer = Fereastra(mnuRetur, "mnuTransfer", QStringLiteral("Transfer in Depozit..."), QStringLiteral("frmTransfer"));
    mnuDebifRetur = Element(mnuRetur, "mnuDebifRetur", QStringLiteral("DebifeazaReture..."), [this] { DebifeazaReture(); });
    mnuRetur1 = Separator(mnuRetur, "mnuRetur1");
    mnuReturFurn = Fereastra(mnuRetur, "mnuReturFurn", QStringLiteral("Generare retur furnizori..."), QStringLiteral("frmReturGenerare"), creare(11));
    mnuCorectReturFurn = Fereastra(mnuRetur, "mnuCorectReturFurn", QStringLiteral("Vizualizare retur furnizori..."),
                                   QStringLiteral("frmReturVizualizare"), creare(12));
    mnuListaReturFurn = Element(mnuRetur, "mnuListaReturFurn", QStringLiteral("Lista reture furnizori..."), {});
    mnuFactFurn = Element(mnuRetur, "mnuFactFurn", QStringLiteral("Facturi furnizori..."), {});

    mnuPlati = meniu("mnuPlati", QStringLiteral("&Plati"));
    mnuPlatiFurnizori = Fereastra(mnuPlati, "mnuPlatiFurnizori", QStringLiteral("Plati zilnice..."), QStringLiteral("frmIncasari"), creare(2));
    mnuFisaFurnizor = Fereastra(mnuPlati, "mnuFisaFurnizor", QStringLiteral("Fisa Furnizori..."), QStringLiteral("frmFisa"), creare(2));
    mnuPlatiGen = Fereastra(mnuPlati, "mnuPlatiGen", QStringLiteral("Centralizator plati..."), QStringLiteral("frmTotal"), creare(2));
    mnuPlatiFurn = Fereastra(mnuPlati, "mnuPlatiFurn", QStringLiteral("Situatie Furnizori..."), QStringLiteral("frmTotal"), creare(5));

    mnuInventare = meniu("mnuInventare", QStringLiteral("Inventar"));
    mnuInventar = Fereastra(mnuInventare, "mnuInventar", QStringLiteral("Genereaza Inventar..."), QStringLiteral("frmInventar"));

    mnuRaport2 = meniu("mnuRaport2", QStringLiteral("Rapoarte"));
    mnuRapoarte = Fereastra(mnuRaport2, "mnuRapoarte", QStringLiteral("Rapoarte..."), QStringLiteral("frmRapoarte2"));
    mnuRaport = Fereastra(mnuRaport2, "mnuRaport", QStringLiteral("Raport1..."), QStringLiteral("frmRapoarte"), {}, 0, true);
    mnuMentenanta = Fereastra(mnuRaport2, "mnuMentenanta", QStringLiteral("Mentenanta..."), QStringLiteral("frmInfo"));

    mnuWindow = meniu("mnuWindow", QStringLiteral("Ferestre"));
    mnuTile = Element(mnuWindow, "mnuTile", QStringLiteral("Cascada"), [this] { Cascada(); });
    mnuHorizontal = Element(mnuWindow, "mnuHorizontal", QStringLiteral("Orizontal"), [this] { Orizontal(); });
    mnuVertical = Element(mnuWindow, "mnuVertical", QStringLiteral("Vertical"), [this] { Vertical(); });
    // The open windows are listed afresh each time the menu is about to appear, so nothing has to
    // follow windows being opened, closed or renamed.
    connect(mnuWindow, &QMenu::aboutToShow, this, &mdiZarn::ListaFerestre);

    mnuHelp = meniu("mnuHelp", QStringLiteral("Ajutor"));
    mnuContent = Element(mnuHelp, "mnuContent", QStringLiteral("Continut..."), {});
    mnuIndex = Element(mnuHelp, "mnuIndex", QStringLiteral("Index..."), {});
    mnuH1 = Separator(mnuHelp, "mnuH1");
    mnuAbout = Element(mnuHelp, "mnuAbout", QStringLiteral("Despre..."), [this] {
        frmAbout d(this);
        Dlg().ArataModal(d);
    });
    mnuHelp->menuAction()->setVisible(false); // the whole menu is hidden

    // This entry stands directly on the menu bar, outside any menu, and asks before ending the
    // program, while mnuExit in the first menu ends it without a question.
    mnuExit2 = Element(nullptr, "mnuExit2", QStringLiteral("&Terminare"), [this] { Terminare(); });
    bara->addAction(mnuExit2);
}

// Runs at the start and again on each change in the registry. Actions and widgets have no common
// base with setEnabled, hence the two casts. The stored pointers are not checked for deletion, so
// whatever is put in m_legaturi has to live as long as this window.
void mdiZarn::ActualizeazaDisponibile()
{
    for (const auto &[obiect, fereastra] : m_legaturi) {
        const bool da = RegistruFerestre::Exista(fereastra);
        if (auto *a = qobject_cast<QAction *>(obiect))
            a->setEnabled(da);
        else if (auto *w = qobject_cast<QWidget *>(obiect))
            w->setEnabled(da);
    }
}

// The common guard around commands. Only DbEroare is turned into a message; other exceptions pass
// through. A command that stops halfway is not undone here: a value such as Creare keeps what it
// was given.
void mdiZarn::Ruleaza(const std::function<void()> &comanda)
{
    try {
        comanda();
    } catch (const DbEroare &e) {
        ArataEroareComanda(e);
    }
}

// Passes this window along by reference, so whatever is registered under the name can work with
// the main window that asked for it.
void mdiZarn::Deschide(const QString &fereastra, int parametru)
{
    RegistruFerestre::Deschide(fereastra, *this, parametru);
}

// ---------------------------------------------------------------------------
// Caption and lists

// The frame shows " - [child]" after the name while a working window is maximized;
// the name itself is kept here.
void mdiZarn::SetTitlu(const QString &titlu)
{
    m_titlu = titlu;
    setWindowTitle(titlu);
}

QString mdiZarn::Titlu() const
{
    return m_titlu;
}

// Repeats until the caption is settled: a row gives the name, an error or a "No" gives the
// fallback. A separate flag records whether a row came at all, since a null name alone could mean
// either an empty table or a firm without a name.
void mdiZarn::IncarcaDenumireFirma()
{
    for (;;) {
        QVariant denumire;
        bool areRand = false;
        try {
            // The first row, read once (no recordset kept for writing back).
            BazaDate::Curenta().Parcurge(QStringLiteral("SELECT Denumire FROM DateFirma LIMIT 1"), {}, [&](const RandCitit &r) {
                areRand = true;
                denumire = r.Field(0);
            });
        } catch (const DbEroare &e) {
            // A failed read is not tried again; the loop would otherwise show the same error
            // without end.
            ArataEroare(e);
            SetTitlu(kFaraNume);
            return;
        }
        if (areRand) {
            // A firm without a name keeps the caption of missing company data.
            SetTitlu(denumire.isNull() ? kFaraNume : VarText(denumire));
            return;
        }
        if (MsgBox(QStringLiteral("Nu sunt introduse datele societatii dvs.\nDoriti sa le introduceti acum?"), Mesaj::YesNo,
                   QStringLiteral("Date societate")) != Mesaj::RaspunsYes) {
            SetTitlu(kFaraNume);
            return;
        }
        // After the dialog closes, the loop reads the table once more. If the user left without
        // storing anything, there is still no row and the question comes back.
        frmDateFirma d(this);
        Dlg().ArataModal(d);
    }
}

// Column 0 has width 0: it holds the record's key, which the panel's commands read back through
// the item's text. The other columns follow the field order of the query in CitesteReceptii.
void mdiZarn::ColoaneReceptie()
{
    lvwReceptii->ClearColumns();
    lvwReceptii->AddColumn(QStringLiteral("ID"), 0);
    lvwReceptii->AddColumn(QStringLiteral("NrRecept"), 700);
    lvwReceptii->AddColumn(QStringLiteral("Data"), 1300);
    lvwReceptii->AddColumn(QStringLiteral("TipDesf"), 600);
}

// One column for each of the five fields in CitesteDesf, in the same order; a field added there
// needs a column here.
void mdiZarn::ColoaneDesf()
{
    lvwDesfasuratoare->ClearColumns();
    lvwDesfasuratoare->AddColumn(QStringLiteral("ID"), 0);
    lvwDesfasuratoare->AddColumn(QStringLiteral("NrDesf"), 700);
    lvwDesfasuratoare->AddColumn(QStringLiteral("Data"), 1300);
    lvwDesfasuratoare->AddColumn(QStringLiteral("Tr"), 600);
    lvwDesfasuratoare->AddColumn(QStringLiteral("TipTr"), 600);
}

// Both queries behind this list, the one by days and the one in batches, return these three fields
// in this order.
void mdiZarn::ColoaneReture()
{
    lvwReture->ClearColumns();
    lvwReture->AddColumn(QStringLiteral("ID"), 0);
    lvwReture->AddColumn(QStringLiteral("NrRetur"), 700);
    lvwReture->AddColumn(QStringLiteral("Data"), 1300);
}

namespace {

// A date as the panel's lists show it, dd.MM.yyyy (written out digit by digit: the
// lists show a row per day).
QString TextData(const QDate &d)
{
    const int an = d.year();
    // Only years that fit in four digits are written by hand. An invalid date has the year 0, so
    // it lands here too and gives an empty text.
    if (an < 1 || an > 9999) return d.toString(QStringLiteral("dd.MM.yyyy"));
    QChar t[10];
    // Writes a number right to left into a fixed number of places, which supplies the leading
    // zeros: day 7 in two places becomes '7' at index 1 and '0' at index 0. The 7th of March 2024
    // ends up as 07.03.2024.
    auto cifre = [&t](int loc, int valoare, int cate) {
        for (int i = cate - 1; i >= 0; --i, valoare /= 10) t[loc + i] = QChar(u'0' + valoare % 10);
    };
    cifre(0, d.day(), 2);
    t[2] = u'.';
    cifre(3, d.month(), 2);
    t[5] = u'.';
    cifre(6, an, 4);
    return QString(t, 10);
}

// One row of a panel list: the key as the item's text (a key 0 is never listed), the
// further fields in order, the date field (column `colData`) as DD.MM.YYYY when it
// reads as a date. The rows go to the list in one piece (ListView::AdaugaRanduri).
void AdaugaRand(std::vector<QStringList> &randuri, const RandCitit &r, int colData)
{
    const qint64 cheie = r.Long(0);
    if (cheie == 0) return;
    QStringList rand{QString::number(cheie)};
    rand.reserve(r.Coloane());
    for (int i = 1; i < r.Coloane(); ++i) {
        // A null still takes up a cell; without it the later fields would slip one column to the
        // left.
        if (r.IsNull(i)) {
            rand << QString();
            continue;
        }
        if (i == colData) {
            // A value that does not read as a date falls through to the plain text below, so the
            // list shows it as stored instead of leaving the cell blank.
            const QDate d = r.Date(i);
            if (d.isValid()) {
                rand << TextData(d);
                continue;
            }
        }
        rand << r.Text(i);
    }
    randuri.push_back(std::move(rand));
}

// The date's column in the panel's queries (ID, name, Data, ...).
constexpr int kColData = 2;

// Return requests read at once into the list: more than a screen of the panel's list.
constexpr int kReturePePas = 64;

} // namespace

// Reads a whole query without letting a DbEroare out; the error travels in the result. Rows
// gathered before a failure are dropped, so a caller never lists part of an answer. The query must
// return the key first and the date third, as AdaugaRand and kColData expect.
mdiZarn::RanduriCitite mdiZarn::CitesteRanduri(const QString &sql, const QVariantList &parametri)
{
    RanduriCitite r;
    try {
        BazaDate::Curenta().Parcurge(sql, parametri, [&](const RandCitit &rand) { AdaugaRand(r.Randuri, rand, kColData); });
    } catch (const DbEroare &e) {
        r.Randuri.clear();
        r.Eroare = e;
    }
    return r;
}

// Takes the rows by value, so the caller moves them in and they can be moved on to the list
// without copying.
void mdiZarn::Umple(ListView *lista, RanduriCitite citite)
{
    // Read whole first: a failed read leaves the list as it was.
    if (citite.Eroare) {
        ArataEroareComanda(*citite.Eroare);
        return;
    }
    // Drawn once, after the last row.
    const bool desenat = lista->updatesEnabled();
    lista->setUpdatesEnabled(false);
    lista->Clear();
    lista->AdaugaRanduri(std::move(citite.Randuri));
    // Names and headings show whole (a list on a tab behind, once its tab is in front).
    lista->LargesteColoaneCandSeVede();
    // Puts back the former state instead of plain true, so a list whose drawing was already
    // switched off by someone else stays that way.
    lista->setUpdatesEnabled(desenat);
}

// Every return request in the table's own order (by key), read a batch at a time as
// the list is scrolled, so that a long history costs nothing until it is looked at.
// The list stays the requests stored when it was filled: keys only grow (a request is
// never deleted nor its key reused), so the largest key then bounds the later reads.
void mdiZarn::UmpleReture()
{
    ListView *lista = lvwReture;
    try {
        // Read before the list is cleared, so an error here leaves the old rows in place.
        const QVariant maxim = BazaDate::Curenta().Scalar(QStringLiteral("SELECT MAX(ID) FROM Reture"));
        lista->Clear();
        // MAX over an empty table is null: the list stays empty and no reader is installed.
        if (maxim.isNull()) return;
        const qint64 ultimaCheie = VarLong(maxim);
        // The last key read so far, empty before the first batch. It is shared because the reader
        // runs again and again after this method has returned, and each call has to continue where
        // the one before stopped.
        auto citita = std::make_shared<std::optional<qint64>>();
        lista->CitireLaCerere(
            [lista, ultimaCheie, citita](int cate) {
                // A later batch can be asked for when no database is open any more; false then
                // tells the list that nothing further will come.
                if (!BazaDate::AreCurenta()) return false;
                try {
                    // A batch read whole before it is listed: a failed read lists none of it.
                    int randuri = 0;
                    // The batch works on a local copy of the position, stored back only after the
                    // read has succeeded. An exception midway therefore leaves the shared position
                    // unchanged.
                    std::optional<qint64> ultima = *citita;
                    std::vector<QStringList> noi;
                    auto rand = [&](const RandCitit &r) {
                        // Counts the rows that were read, not those listed: AdaugaRand leaves out
                        // a key 0, and the test for a full batch below must not be misled by that.
                        ++randuri;
                        ultima = r.Long(0);
                        AdaugaRand(noi, r, kColData);
                    };
                    // Continues from the last key instead of skipping a number of rows, so a batch
                    // deep in the table does not have to step over the earlier ones. The first
                    // batch has no lower bound.
                    if (citita->has_value())
                        BazaDate::Curenta().Parcurge(
                            QStringLiteral("SELECT ID, Denumire, Data FROM Reture WHERE ID > ? AND ID <= ? ORDER BY ID LIMIT ?"),
                            {**citita, ultimaCheie, cate}, rand);
                    else
                        BazaDate::Curenta().Parcurge(
                            QStringLiteral("SELECT ID, Denumire, Data FROM Reture WHERE ID <= ? ORDER BY ID LIMIT ?"),
                            {ultimaCheie, cate}, rand);
                    *citita = ultima;
                    lista->AdaugaRanduri(std::move(noi));
                    // Widened when seen: the list sits on a tab behind at the start.
                    lista->LargesteColoaneCandSeVede();
                    // More rows remain only if the batch was full and ended below the bound. With
                    // keys 1 to 150 and 64 asked for each time, the batches end at 64, 128 and
                    // 150, and the last, with 22 rows, stops the reading. With keys 1 to 128 the
                    // second batch is full but reaches the bound, which saves an empty read.
                    return randuri == cate && citita->has_value() && **citita < ultimaCheie;
                } catch (const DbEroare &e) {
                    // An error ends the reading on demand, so the same message is not repeated at
                    // every further scroll.
                    ArataEroareComanda(e);
                    return false;
                }
            },
            kReturePePas);
    } catch (const DbEroare &e) {
        ArataEroareComanda(e);
    }
}

// Tip 2 lists the window of days; any other Tip (callers pass only 1 or 2) lists
// every row.
mdiZarn::RanduriCitite mdiZarn::CitesteReceptii(quint8 Tip, qint16 NrZile)
{
    // The inner join supplies the type's name for the last column; a receipt whose type has no row
    // in TipDesfasuratoare does not appear.
    QString sql = QStringLiteral("SELECT R.ReceptieID, R.Denumire, R.Data, TD.Denumire FROM TipDesfasuratoare AS TD "
                                 "INNER JOIN Receptii AS R ON TD.TipDesfID = R.TipDesfID");
    QVariantList p;
    // The two placeholders are filled in order by IntervalZile: the excluded start, then the
    // included end. Without this condition the parameter list stays empty.
    if (Tip == 2) {
        sql += QStringLiteral(" WHERE R.Data > ? AND R.Data <= ?");
        p = IntervalZile(NrZile);
    }
    // Newest days first; within a day the names are sorted without regard to upper or lower case
    // of ASCII letters.
    sql += QStringLiteral(" ORDER BY R.Data DESC, R.Denumire COLLATE NOCASE");
    return CitesteRanduri(sql, p);
}

void mdiZarn::AfiseazaReceptie(quint8 Tip, qint16 NrZile) { Umple(lvwReceptii, CitesteReceptii(Tip, NrZile)); }

// A sheet whose route row is missing is still listed, with an empty route.
mdiZarn::RanduriCitite mdiZarn::CitesteDesf(quint8 Tip, qint16 NrZile)
{
    // The type is required by the inner join, while the route is attached by a left join so that
    // it may be absent. Both names come back as "Denumire" or similar, which does no harm because
    // AdaugaRand reads fields by position.
    QString sql = QStringLiteral("SELECT D.DesfasuratorID, D.Denumire, D.Data, T.DenTraseu, TD.Denumire FROM "
                                 "(TipDesfasuratoare AS TD INNER JOIN Desfasuratoare AS D ON TD.TipDesfID = D.TipDesfID) "
                                 "LEFT JOIN Traseu AS T ON D.TraseuID = T.TraseuID");
    QVariantList p;
    if (Tip == 2) {
        sql += QStringLiteral(" WHERE D.Data > ? AND D.Data <= ?");
        p = IntervalZile(NrZile);
    }
    sql += QStringLiteral(" ORDER BY D.Data DESC, D.Denumire COLLATE NOCASE");
    return CitesteRanduri(sql, p);
}

void mdiZarn::AfiseazaDesf(quint8 Tip, qint16 NrZile) { Umple(lvwDesfasuratoare, CitesteDesf(Tip, NrZile)); }

void mdiZarn::AfiseazaReture(quint8 Tip, qint16 NrZile)
{
    // The two branches also differ in order: the window of days is read whole and shows the newest
    // first, while the full list is read in batches by rising key.
    if (Tip == 2) {
        Umple(lvwReture, CitesteRanduri(QStringLiteral("SELECT ID, Denumire, Data FROM Reture WHERE Data > ? AND Data <= ? "
                                                      "ORDER BY Data DESC, Denumire COLLATE NOCASE"),
                                       IntervalZile(NrZile)));
    } else {
        UmpleReture();
    }
}

// ---------------------------------------------------------------------------
// Panel

void mdiZarn::cmdEditRecept_Click()
{
    // An empty list ends the command quietly; rows without a selection bring a request to choose
    // one.
    if (lvwReceptii->Count() == 0) return;
    const int i = lvwReceptii->SelectedIndex();
    if (i < 0) {
        MsgBox(QStringLiteral("Selectati mai intai o Receptie"), Mesaj::OK);
        return;
    }
    Ruleaza([&] {
        // The list may be older than the database, so the record is read again by its key. One
        // deleted in the meantime is reported, and the values passed on are the stored ones, not
        // the texts shown.
        Recordset rs = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Receptii WHERE ReceptieID = ?"),
                                                         {lvwReceptii->Item(i).Text().toLongLong()});
        if (rs.Eof()) {
            MsgBox(QStringLiteral("Nota de Presa selectata nu mai exista in baza de date."), Mesaj::OK);
            return;
        }
        // Everything the window needs is set before Deschide. Creare is 2 here, for a record that
        // already exists, where the commands for a new one set 1.
        ReceptieID = qint32(rs.Long(QStringLiteral("ReceptieID")));
        DataDeTransmis = rs.Date(QStringLiteral("Data"));
        Creare = 2;
        TipDesfasurator = int(rs.Long(QStringLiteral("TipDesfID")));
        Deschide(QStringLiteral("frmAnteReceptie"));
    });
}

// Follows the same steps as cmdEditRecept_Click and passes on the route as well. The button, a
// double click and Enter in the list all end up here.
void mdiZarn::cmdEdit_Click()
{
    if (lvwDesfasuratoare->Count() == 0) return;
    const int i = lvwDesfasuratoare->SelectedIndex();
    if (i < 0) {
        MsgBox(QStringLiteral("Selectati mai intai un Desfasurator"), Mesaj::OK);
        return;
    }
    Ruleaza([&] {
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT * FROM Desfasuratoare WHERE DesfasuratorID = ?"), {lvwDesfasuratoare->Item(i).Text().toLongLong()});
        if (rs.Eof()) {
            MsgBox(QStringLiteral("Desfasuratorul selectat nu mai exista in baza de date."), Mesaj::OK);
            return;
        }
        DesfasuratorID = qint32(rs.Long(QStringLiteral("DesfasuratorID")));
        DataDeTransmis = rs.Date(QStringLiteral("Data"));
        Traseu = int(rs.Long(QStringLiteral("TraseuID")));
        Creare = 2;
        TipDesfasurator = int(rs.Long(QStringLiteral("TipDesfID")));
        Deschide(QStringLiteral("frmDesfasurator"));
    });
}

void mdiZarn::cmdDeleteRecept_Click()
{
    if (lvwReceptii->Count() == 0) return;
    const int i = lvwReceptii->SelectedIndex();
    if (i < 0) {
        MsgBox(QStringLiteral("Selectati o receptie"), Mesaj::OK);
        return;
    }
    const ElementLista el = lvwReceptii->Item(i);
    const qint64 cheie = el.Text().toLongLong();
    // Covers the check, the question and the deletion. A failure in any of them returns before the
    // row is taken out of the list, so the list does not lose a receipt that is still stored.
    try {
        BazaDate &bd = BazaDate::Curenta();
        // An empty text means there is no objection. It comes before the question, so nobody is
        // asked to confirm a deletion that would then be refused.
        const QString refuz = RefuzStergereReceptie(bd, cheie);
        if (!refuz.isEmpty()) {
            MsgBox(refuz, Mesaj::OK);
            return;
        }
        // "No" is the default button, so pressing Enter by reflex deletes nothing.
        if (MsgBox(QStringLiteral("Sigur doriti sa stergeti AnteReceptia (Nota de Presa) ") + el.SubItem(1) + QStringLiteral(" ?"),
                   Mesaj::YesNo | Mesaj::Question | Mesaj::DefaultButton2) != Mesaj::RaspunsYes)
            return;
        StergeReceptie(bd, cheie);
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Exceptie Velantra din \"Delete AnteReceptii\" ") + e.Text(),
               Mesaj::OK);
        return;
    }
    // Takes out this one row instead of reading the list again, which keeps the scroll position
    // and the place of the other rows.
    lvwReceptii->Remove(i);
    const int ramase = lvwReceptii->Count();
    if (ramase > 0) {
        // Selects the row that moved up into the gap, or the new last one. Of 5 rows, deleting
        // index 1 selects index 1 again; deleting index 4 leaves 4 rows, and the smaller of 4 and
        // 3 gives index 3.
        const int nou = qMin(i, ramase - 1);
        lvwReceptii->Select(nou);
        lvwReceptii->EnsureVisible(nou);
        lvwReceptii->setFocus();
    }
}

void mdiZarn::cmdAdd_Click()
{
    // Set before the call, because DesfasuratorNou serves several commands and does not set Creare
    // itself.
    Creare = 1;
    Ruleaza([this] { DesfasuratorNou(); });
}

void mdiZarn::cmdAddNou_Click()
{
    // The value 3 is the one that the menu entry "Desfasurator gol..." uses as well.
    Creare = 3;
    Ruleaza([this] { DesfasuratorNou(); });
}

void mdiZarn::chkDesfAll_Click()
{
    // Acts on both lists of the first tab and leaves the returns alone. Ticked means every row;
    // unticked goes back to the 15 days used at the start. It is connected to clicked, so setting
    // the box from code reads nothing.
    if (chkDesfAll->isChecked()) {
        AfiseazaDesf(1, 0);
        AfiseazaReceptie(1, 0);
    } else {
        AfiseazaDesf(2, 15);
        AfiseazaReceptie(2, 15);
    }
}

void mdiZarn::lblFlag_Click()
{
    // The label's own text is the only record of the panel's state: "<" while open, ">" while
    // folded. Changing these captions therefore changes the logic too.
    if (lblFlag->text() == QStringLiteral("<")) {
        lblFlag->setText(QStringLiteral(">"));
        picLeft->setFixedWidth(Px(135));
        staMain->hide();
        lblFlag->move(0, lblFlag->y());
    } else {
        lblFlag->setText(QStringLiteral("<"));
        // The width and the label's place repeat the values from ConstruiestePanou; if the layout
        // there changes, these have to follow, or the panel would reopen differently.
        picLeft->setFixedWidth(Px(2330));
        staMain->show();
        lblFlag->move(Px(2190), lblFlag->y());
    }
}

bool mdiZarn::eventFilter(QObject *obj, QEvent *ev)
{
    // A working window that has already answered its own closing (its exit button)
    // is not asked again when its frame follows it: the frame's close reaches the
    // window once more, and a second question would let the clerk save twice or
    // keep an empty frame.
    if (ev->type() == QEvent::Close && obj->property(kInchisDeSine).toBool()) {
        // Accepting tells the frame that the window agrees to close, and returning true keeps the
        // event from reaching the window's own closeEvent, where the question is asked.
        ev->accept();
        return true;
    }
    // A working window that closes itself is merely hidden inside its frame, and this is the sign
    // of it. A hide also comes when the frame is minimized or closed, so it is not proof by
    // itself.
    if (ev->type() == QEvent::Hide) {
        auto *copil = qobject_cast<QWidget *>(obj);
        if (copil && qobject_cast<QMdiSubWindow *>(copil->parentWidget())) {
            QPointer<QMdiSubWindow> cadru = static_cast<QMdiSubWindow *>(copil->parentWidget());
            QPointer<QWidget> w = copil;
            // Queued, so that the window's own close has finished and the states tested below have
            // settled. Either object may be gone by then, which is why both are held through
            // QPointer.
            QMetaObject::invokeMethod(this, [cadru, w] {
                // A visible frame around an invisible window means that the window closed by
                // itself. A minimized frame hides its content too and must be left alone.
                if (cadru && w && cadru->isVisible() && !w->isVisible() && !cadru->isMinimized()) {
                    w->setProperty(kInchisDeSine, true);
                    // If the frame stays open after all, the mark is removed; otherwise the
                    // window, once shown again, would later close without asking.
                    if (!cadru->close() && w) w->setProperty(kInchisDeSine, QVariant());
                }
            }, Qt::QueuedConnection);
        }
    }
    // Reacts to the release of the left button only, and returns true because the click has been
    // dealt with.
    if (obj == lblFlag && ev->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(ev)->button() == Qt::LeftButton) {
        lblFlag_Click();
        return true;
    }
    return QMainWindow::eventFilter(obj, ev);
}

// ---------------------------------------------------------------------------
// Creation of an estimated receipt or a sheet

void mdiZarn::AnteReceptieNoua()
{
    using namespace VerificariInitiale;
    // The checks run in this order and the first that fails ends the command, so the user deals
    // with one kind of missing data at a time. No choice dialog appears before all three pass.
    for (const Verificare &v : {TipuriReceptie(), Furnizori(), Publicatii()})
        if (!VerificaDateInitiale(v.Sql, v.Intrebare, v.Cod, *this)) return;

    frmDesfas alegere(this);
    alegere.Tip = 1;
    alegere.f = this;
    Dlg().ArataModal(alegere);
    // Read only after the modal dialog has returned; unless it is set, no window opens. The dialog
    // was given this window through its f member and Tip 1, where DesfasuratorNou uses 2.
    if (ESTE_OK) Deschide(QStringLiteral("frmAnteReceptie"));
}

void mdiZarn::DesfasuratorNou()
{
    using namespace VerificariInitiale;
    for (const Verificare &v : {Trasee(), Puncte()})
        if (!VerificaDateInitiale(v.Sql, v.Intrebare, v.Cod, *this)) return;

    // A sheet is made from a receipt, so the list must hold at least one and one must be selected.
    // The two cases have separate messages.
    if (lvwReceptii->Count() == 0) {
        MsgBox(MesajFaraReceptii(), Mesaj::OK);
        return;
    }
    const int i = lvwReceptii->SelectedIndex();
    if (i < 0) {
        MsgBox(MesajSelectatiReceptia(), Mesaj::OK);
        return;
    }
    // The selected receipt's key is passed on before the dialog is shown, so it is already in
    // place for the dialog and for the window opened after it.
    ReceptieID = qint32(lvwReceptii->Item(i).Text().toLongLong());

    frmDesfas alegere(this);
    alegere.Tip = 2;
    alegere.f = this;
    Dlg().ArataModal(alegere);
    if (ESTE_OK) Deschide(QStringLiteral("frmDesfasurator"));
}

// ---------------------------------------------------------------------------
// Menu commands of this window

void mdiZarn::DebifeazaReture()
{
    // Without a password set, nobody can clear the marks: an empty answer must not
    // open the command.
    if (Globale::ParolaRetur.isEmpty()) {
        MsgBox(QStringLiteral("Parola pentru debifarea returelor nu este setata (setari.ini, sectiunea [Reture], cheia "
                              "ParolaRetur). Comanda nu poate fi folosita."),
               Mesaj::OK | Mesaj::Exclamation);
        return;
    }
    // Tells a cancelled box apart from an empty answer; only the second goes on to the password
    // check.
    bool anulat = false;
    const QString tastata = Dlg().InputBox(QStringLiteral("Parola"), QString(), QString(), &anulat, true);
    if (anulat) return;
    // A wrong password ends the command without a message and without any change.
    if (!Parola::Verifica(tastata, Globale::ParolaRetur)) return;

    // A database error here goes up to Ruleaza, as the command runs from the menu, and the steps
    // below are then skipped.
    CerereRetur::DebifeazaToate(BazaDate::Curenta());

    // A password still kept as typed is replaced by its hash after its first use.
    if (!Parola::EsteHash(Globale::ParolaRetur)) {
        const QString h = Parola::Hash(tastata);
        // The value in memory changes only if the file was written, so the two do not drift apart.
        // After a failed write the typed form stays in use and the replacement is tried again the
        // next time.
        if (Fisiere::ScrieIni(Cai::FisierSetari(), QStringLiteral("Reture"), QStringLiteral("ParolaRetur"), h))
            Globale::ParolaRetur = h;
    }
}

void mdiZarn::CorectareReturCreat()
{
    // Trimmed, so that a setting holding only spaces counts as not filled in. The command itself
    // corrects nothing; it only tells the user whom to call.
    const QString telefon = Globale::TelefonSuport.trimmed();
    if (telefon.isEmpty()) {
        MsgBox(QStringLiteral("Aceasta functie nu este disponibila in program. Numarul de telefon pentru asistenta nu "
                              "este completat in setari (setari.ini, sectiunea [Generale], cheia TelefonSuport)."),
               Mesaj::OK);
        return;
    }
    MsgBox(QStringLiteral("Sunati la ") + telefon + QStringLiteral(" pt aceasta functie!"), Mesaj::OK);
}

void mdiZarn::Terminare()
{
    // "No" is the default answer. The working windows are not asked here one by one as they are in
    // closeEvent.
    if (MsgBox(kIntrebareInchidere, Mesaj::YesNo | Mesaj::DefaultButton2) == Mesaj::RaspunsYes) TerminaProgramul(0);
}

void mdiZarn::TerminareFaraIntrebare()
{
    TerminaProgramul(0);
}

void mdiZarn::Cascada()
{
    mdiArea->cascadeSubWindows();
}

namespace {
// The windows that can be tiled. Hidden and minimized ones are left out, so they neither take up a
// share of the area nor get restored by the tiling.
QList<QMdiSubWindow *> DeAranjat(QMdiArea *zona)
{
    QList<QMdiSubWindow *> l;
    for (QMdiSubWindow *s : zona->subWindowList())
        if (!s->isHidden() && !s->isMinimized()) l << s;
    return l;
}
} // namespace

// One above the other, each the full width.
void mdiZarn::Orizontal()
{
    const QList<QMdiSubWindow *> l = DeAranjat(mdiArea);
    if (l.isEmpty()) return;
    const QRect r = mdiArea->viewport()->rect();
    // Equal shares in whole pixels: three windows in a height of 700 get 233 each, at 0, 233 and
    // 466, and the last pixel stays free. The minimum of 1 keeps the height positive when there
    // are more windows than pixels.
    const int h = qMax(1, r.height() / int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        // Working windows open maximized, so each is first brought back to its normal state; the
        // geometry set next is then the one it shows.
        l[i]->showNormal();
        l[i]->setGeometry(0, i * h, r.width(), h);
    }
}

// Side by side, each the full height.
void mdiZarn::Vertical()
{
    const QList<QMdiSubWindow *> l = DeAranjat(mdiArea);
    if (l.isEmpty()) return;
    const QRect r = mdiArea->viewport()->rect();
    // The same whole-pixel division across the width: three windows in 1000 pixels get 333 each,
    // at 0, 333 and 666.
    const int w = qMax(1, r.width() / int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        l[i]->showNormal();
        l[i]->setGeometry(i * w, 0, w, r.height());
    }
}

void mdiZarn::ListaFerestre()
{
    // Removes what the previous opening of the menu added, the separator included, and leaves the
    // three fixed commands in place.
    for (QAction *a : m_listaFerestre) {
        mnuWindow->removeAction(a);
        a->deleteLater();
    }
    m_listaFerestre.clear();
    const QList<QMdiSubWindow *> l = mdiArea->subWindowList();
    if (l.isEmpty()) return;
    m_listaFerestre.push_back(mnuWindow->addSeparator());
    int nr = 1;
    for (QMdiSubWindow *s : l) {
        // The number after & serves as the entry's shortcut key. The title is put in last, so a
        // sequence such as %1 inside it is not mistaken for a placeholder.
        QAction *a = mnuWindow->addAction(QStringLiteral("&%1 %2").arg(nr++).arg(s->windowTitle()));
        a->setCheckable(true);
        a->setChecked(s == mdiArea->activeSubWindow());
        // The entry outlives the moment it was made and its window may be closed before it is
        // used, so the pointer is a guarded one and is tested first. A minimized window is
        // restored before it is activated.
        connect(a, &QAction::triggered, this, [this, s = QPointer<QMdiSubWindow>(s)] {
            if (!s) return;
            if (s->isMinimized()) s->showNormal();
            mdiArea->setActiveSubWindow(s);
        });
        m_listaFerestre.push_back(a);
    }
}

// ---------------------------------------------------------------------------
// Working windows

QWidget *mdiZarn::Copil(const QString &nume) const
{
    // Frames that are hidden do not count: a closed one can stay in the list until it is really
    // deleted, and its window must not be taken for an open one.
    for (QMdiSubWindow *s : mdiArea->subWindowList())
        if (s->widget() && s->widget()->objectName() == nume && !s->isHidden()) return s->widget();
    return nullptr;
}

QWidget *mdiZarn::ArataCopil(const QString &nume, const std::function<QWidget *()> &creeaza)
{
    // At most one visible window is kept for each name. If it is already open it is restored,
    // brought to the front and returned, and `creeaza` is not called, so what the user has typed
    // in it stays.
    for (QMdiSubWindow *s : mdiArea->subWindowList()) {
        if (s->widget() && s->widget()->objectName() == nume && !s->isHidden()) {
            if (s->isMinimized()) s->showNormal();
            mdiArea->setActiveSubWindow(s);
            s->raise();
            return s->widget();
        }
    }
    // With no creating function, or one that returns null, nothing is added to the area and the
    // caller gets null.
    QWidget *w = creeaza ? creeaza() : nullptr;
    if (!w) return nullptr;
    // The searches here and in Copil go by object name, so a window that came without one receives
    // it now; a name it already has is kept.
    if (w->objectName().isEmpty()) w->setObjectName(nume);
    QMdiSubWindow *s = mdiArea->addSubWindow(w);
    // Closing the frame deletes it together with the window inside, so the pointer returned below
    // must not be kept beyond that. The next request for the name then creates a new window.
    s->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself (its own exit button) takes its frame with it: an
    // empty frame would stay behind and the next command would only bring it forward.
    // The frame is closed once the window's own close has run to its end.
    w->installEventFilter(this);
    s->showMaximized();
    mdiArea->setActiveSubWindow(s);
    return w;
}

// ---------------------------------------------------------------------------
// Closing

void mdiZarn::closeEvent(QCloseEvent *e)
{
    // Each working window closes first; its own question may cancel the closing.
    for (QMdiSubWindow *s : mdiArea->subWindowList()) {
        // Hidden frames have already been closed and are not asked again.
        if (s->isHidden()) continue;
        // One refusal stops everything, and the windows after it are not asked. Those closed
        // before it stay closed.
        if (!s->close()) {
            e->ignore();
            return;
        }
    }
    // Asked last, when every working window has agreed. Answering "No" keeps the program running,
    // but with its working windows already closed.
    if (MsgBox(kIntrebareInchidere, Mesaj::YesNo | Mesaj::DefaultButton2) != Mesaj::RaspunsYes) {
        e->ignore();
        return;
    }
    // The event is accepted before the program is ended, so the window's closing counts as agreed
    // when the shutdown begins.
    e->accept();
    TerminaProgramul(0);
}
