#include "distribution/frmDesfasurator.h"

#include "distribution/CeluleFoaieGrid.h"
#include "distribution/FoaieGrid.h"
#include "distribution/SalvareDesfasurator.h"
#include "distribution/frmComenziComun.h"
#include "distribution/frmDesfAdd.h"
#include "distribution/frmFluturasi.h"

#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Functii.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "foundation/SumaTastata.h"
#include "partners/ValidatoareText.h"
#include "platform/Calendar.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"
#include "platform/Numere.h"
#include "foundation/CotaTVA.h"
#include "receiving/TextNumar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <cmath>
#include <tuple>
#include <map>
#include <set>
#include <unordered_map>
#include <cstring>
#include <algorithm>

using namespace Desfasurator;

namespace {

// Heights of the two bands (765 and 1755 twips) and the margin of 100 twips.
const int kInaltimeSusDesf = TwipsLaPixeli(765);
const int kInaltimeJosDesf = TwipsLaPixeli(1755);
const int kMargine = TwipsLaPixeli(100);

const QString kFormatData = QStringLiteral("dd.MM.yyyy");

QPushButton *ButonNumitDesf(QWidget *parinte, const QString &nume, const QString &text, const QString &sfat = {})
{
    QPushButton *b = Buton(parinte, nume, text);
    if (!sfat.isEmpty()) b->setToolTip(sfat);
    return b;
}

QLabel *EtichetaDesf(QWidget *parinte, const QString &nume, const QString &text)
{
    auto *l = new QLabel(text, parinte);
    l->setObjectName(nume);
    return l;
}

// A value box of the stock summary: bordered, bold.
QLabel *Caseta(QWidget *parinte, const QString &nume)
{
    QLabel *l = EtichetaDesf(parinte, nume, QString());
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void ArataEroareDesf(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
}

DbEroare FaraRand(const QString &ce)
{
    return DbEroare(3021, QStringLiteral("No current record: ") + ce, QStringLiteral("frmDesfasurator"));
}

} // namespace

frmDesfasurator::frmDesfasurator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDesfasurator"));
    setWindowTitle(QStringLiteral("Desfasurator"));

    // --- Top band -------------------------------------------------------------------
    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));

    datData = new Calendar(picSus);
    datData->setObjectName(QStringLiteral("datData"));
    datData->setGeometry(4, 14, 110, 24);
    cmdOK = ButonNumitDesf(picSus, QStringLiteral("cmdOK"), QStringLiteral("&OK"), QStringLiteral("Clic aici pentru a valida Data"));
    cmdOK->setGeometry(118, 14, 44, 24);
    lblNrDesf = EtichetaDesf(picSus, QStringLiteral("lblNrDesf"), QStringLiteral("Nr Desfasurator"));
    lblNrDesf->setGeometry(170, 0, 100, 14);
    txtNrDesf = new QLineEdit(picSus);
    txtNrDesf->setObjectName(QStringLiteral("txtNrDesf"));
    txtNrDesf->setMaxLength(10);
    txtNrDesf->setGeometry(170, 14, 90, 24);
    cmdSave = ButonNumitDesf(picSus, QStringLiteral("cmdSave"), QStringLiteral("Save"), QStringLiteral("Salvare "));
    cmdSave->setGeometry(268, 14, 60, 24);
    cmdCopy = ButonNumitDesf(picSus, QStringLiteral("cmdCopy"), QStringLiteral("Copy"), QStringLiteral(" Copiere"));
    cmdCopy->setGeometry(332, 14, 60, 24);
    cmdPaste = ButonNumitDesf(picSus, QStringLiteral("cmdPaste"), QStringLiteral("Paste"), QStringLiteral("Lipire "));
    cmdPaste->setGeometry(396, 14, 60, 24);
    cmdRefresh = ButonNumitDesf(picSus, QStringLiteral("cmdRefresh"), QStringLiteral("Ordonare"));
    cmdRefresh->setGeometry(460, 14, 70, 24);
    cmdPrintPreview = ButonNumitDesf(picSus, QStringLiteral("cmdPrintPreview"), QStringLiteral("Preview"), QStringLiteral("PrintPreview"));
    cmdPrintPreview->setGeometry(534, 14, 64, 24);
    cmdPrint = ButonNumitDesf(picSus, QStringLiteral("cmdPrint"), QStringLiteral("Tiparire"));
    cmdPrint->setGeometry(602, 14, 64, 24);
    cmdPagini = ButonNumitDesf(picSus, QStringLiteral("cmdPagini"), QStringLiteral("Pagina"));
    cmdPagini->setGeometry(670, 14, 60, 24);
    chkOrientare = new QCheckBox(QStringLiteral("Portret"), picSus);
    chkOrientare->setObjectName(QStringLiteral("chkOrientare"));
    chkOrientare->setGeometry(736, 14, 70, 24);
    cmdExport = ButonNumitDesf(picSus, QStringLiteral("cmdExport"), QStringLiteral(" Excel"));
    cmdExport->setGeometry(808, 14, 60, 24);
    chkFreeze = new QCheckBox(QStringLiteral("Freeze (Inghetare)"), picSus);
    chkFreeze->setObjectName(QStringLiteral("chkFreeze"));
    chkFreeze->setGeometry(876, 14, 140, 24);
    cmdClose = ButonNumitDesf(picSus, QStringLiteral("cmdClose"), QStringLiteral("Iesire din Desfasurator"));
    cmdClose->resize(170, 24);

    // --- Grid -----------------------------------------------------------------------
    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetNumerotareRanduri(true);
    Grid->SetCuloareLinii(Qt::black);

    // --- Bottom panel -----------------------------------------------------------------
    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));

    cmdAddItemFlex = ButonNumitDesf(picJos, QStringLiteral("cmdAddItemFlex"), QStringLiteral("Adauga din Stoc"));
    cmdAddItemFlex->setGeometry(4, 6, 110, 24);
    cmdRemoveItemFlex =
        ButonNumitDesf(picJos, QStringLiteral("cmdRemoveItemFlex"), QStringLiteral("DEL"), QStringLiteral("Stergerea randurilor selectate"));
    cmdRemoveItemFlex->setGeometry(118, 6, 50, 24);
    cmdListFlutur = ButonNumitDesf(picJos, QStringLiteral("cmdListFlutur"), QStringLiteral("Fluturasi"));
    cmdListFlutur->setGeometry(180, 6, 80, 24);
    cmdNL = ButonNumitDesf(picJos, QStringLiteral("cmdNL"), QStringLiteral("Note Livrare"));
    cmdNL->setGeometry(264, 6, 90, 24);
    cmdListAvize = ButonNumitDesf(picJos, QStringLiteral("cmdListAvize"), QStringLiteral("Afisare Avize"));
    cmdListAvize->setGeometry(358, 6, 100, 24);
    lblF2 = EtichetaDesf(picJos, QStringLiteral("lblF2"), QStringLiteral("F2 - Aduce din Comanda 1"));
    lblF2->setGeometry(4, 44, 200, 18);
    lblF3 = EtichetaDesf(picJos, QStringLiteral("lblF3"), QStringLiteral("F3 - Trimite in Comanda 1"));
    lblF3->setGeometry(4, 68, 200, 18);
    EtichetaDesf(picJos, QStringLiteral("lblComision"), QStringLiteral("Comision"))->setGeometry(470, 8, 70, 20);
    EtichetaDesf(picJos, QStringLiteral("lblRetur"), QStringLiteral("Cota Retur"))->setGeometry(470, 38, 70, 20);
    for (int i = 0; i < 2; ++i) {
        QLineEdit *t = new QLineEdit(picJos);
        txtComision[size_t(i)] = t;
        t->setObjectName(QStringLiteral("txtComision%1").arg(i));
        t->setMaxLength(i == 0 ? 2 : 3);
        t->setGeometry(544, i == 0 ? 6 : 36, 44, 24);
        ComportamentDialog::DoarCifre(t);
    }

    // The stock of the row computed last, written downwards as a sum.
    auto *picStoc = new QWidget(picJos);
    picStoc->setObjectName(QStringLiteral("picStoc"));
    picStoc->resize(300, kInaltimeJosDesf);
    EtichetaDesf(picStoc, QStringLiteral("lblTextStocAnterior"), QStringLiteral("Stoc anterior:"))->setGeometry(0, 4, 96, 18);
    lblStocAnterior = Caseta(picStoc, QStringLiteral("lblStocAnterior"));
    lblStocAnterior->setGeometry(100, 4, 80, 18);
    EtichetaDesf(picStoc, QStringLiteral("lblPlus"), QStringLiteral("+"))->setGeometry(184, 4, 12, 18);
    EtichetaDesf(picStoc, QStringLiteral("lblTextIntrare"), QStringLiteral("Receptionat:"))->setGeometry(0, 26, 96, 18);
    lblIntrare = Caseta(picStoc, QStringLiteral("lblIntrare"));
    lblIntrare->setGeometry(100, 26, 80, 18);
    EtichetaDesf(picStoc, QStringLiteral("lblEgal"), QStringLiteral("="))->setGeometry(184, 26, 12, 18);
    lblTotalIntrare = Caseta(picStoc, QStringLiteral("lblTotalIntrare"));
    lblTotalIntrare->setGeometry(200, 26, 90, 18);
    auto linie = [picStoc](const char *nume, int y) {
        auto *l = new QFrame(picStoc);
        l->setObjectName(QString::fromLatin1(nume));
        l->setFrameShape(QFrame::HLine);
        l->setGeometry(0, y, 290, 3);
    };
    linie("linStoc1", 47);
    QLabel *distribuire = EtichetaDesf(picStoc, QStringLiteral("lblTextTotal"), QStringLiteral("Distribuire"));
    distribuire->setGeometry(0, 52, 96, 26);
    lblTotal = Caseta(picStoc, QStringLiteral("lblTotal"));
    lblTotal->setGeometry(100, 52, 80, 26);
    lblTotal->setAutoFillBackground(true);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(13.5);
        distribuire->setFont(f);
        f.setBold(true);
        lblTotal->setFont(f);
        QPalette p = lblTotal->palette();
        p.setColor(QPalette::Window, Qt::white);
        lblTotal->setPalette(p);
    }
    linie("linStoc2", 81);
    EtichetaDesf(picStoc, QStringLiteral("lblTextStocCurent"), QStringLiteral("Stoc curent:"))->setGeometry(0, 88, 96, 18);
    lblStocCurent = Caseta(picStoc, QStringLiteral("lblStocCurent"));
    lblStocCurent->setGeometry(100, 88, 80, 18);

    // "Ordonare" shows only on a sheet opened for editing.
    cmdRefresh->hide();
    txtNrDesf->setMaxLength(10);

    const std::vector<QWidget *> ordine = {datData,     cmdOK,         txtNrDesf,      cmdSave,        cmdCopy,
                                           cmdPaste,    cmdRefresh,    cmdPrintPreview, cmdPrint,      cmdPagini,
                                           chkOrientare, cmdExport,    chkFreeze,      cmdClose,       Grid,
                                           cmdAddItemFlex, cmdRemoveItemFlex, cmdListFlutur, cmdNL,     cmdListAvize,
                                           txtComision[0], txtComision[1]};
    for (size_t i = 1; i < ordine.size(); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Inside the main window the frame closes, and with it this window.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (auto *cadru = qobject_cast<QMdiSubWindow *>(parentWidget())) cadru->close();
        else close();
    });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { Grid->Copiaza(); });
    connect(cmdPaste, &QPushButton::clicked, this, [this] { Grid->Lipeste(); });
    connect(chkFreeze, &QCheckBox::clicked, this, [this] { chkFreeze_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintPreview, &QPushButton::clicked, this, [this] { cmdPrintPreview_Click(); });
    connect(cmdPagini, &QPushButton::clicked, this, [this] { cmdPagini_Click(); });
    connect(cmdAddItemFlex, &QPushButton::clicked, this, [this] { cmdAddItemFlex_Click(); });
    connect(datData, &Calendar::EnterApasat, this, [this] { cmdOK->click(); });
    // An edit after the first load shows the commands again (a sheet refused for its date
    // hides them) and marks the sheet changed.
    connect(Grid, &::Grid::ContinutSchimbat, this, [this] {
        if (!Incarcat) return;
        AscundeComenzi(false);
        Salvat = false;
    });
    // The sheet's name is saved with it.
    connect(txtNrDesf, &QLineEdit::textEdited, this, [this] {
        if (Incarcat) Salvat = false;
    });
    connect(Grid, &::Grid::DupaEditare, this, [this](int r, int) {
        if (r >= TopCell && r < Grid->Randuri()) CalculeazaStocRand(r);
    });
    // The row entered is computed again and shown yellow up to "TOTAL"; the row left
    // goes back to white.
    connect(Grid, &::Grid::RandIntrat, this, [this](int r) {
        if (r < TopCell || r >= Grid->Randuri()) return;
        CalculeazaStocRand(r);
        // A move made from code leaves its row without the grid's notice.
        if (m_randGalben != r && m_randGalben >= TopCell && m_randGalben < Grid->Randuri())
            Grid->Domeniu(m_randGalben, 1, m_randGalben, Grid->Coloane() - 3).SetCuloareFundal(QColor(255, 255, 255));
        m_randGalben = r;
        Grid->Domeniu(r, 1, r, Grid->Coloane() - RightCell).SetCuloareFundal(QColor(255, 255, 0));
    });
    connect(Grid, &::Grid::ParasesteRand, this, [this](int r, bool &) {
        if (r >= TopCell && r < Grid->Randuri()) Grid->Domeniu(r, 1, r, Grid->Coloane() - 3).SetCuloareFundal(QColor(255, 255, 255));
    });
    connect(Grid, &::Grid::ParasesteCelula, this, [this](int r, int c, int rNou, int cNou, bool &anuleaza) {
        ParasesteCelula(r, c, rNou, cNou, anuleaza);
    });
    connect(Grid, &::Grid::TastaApasata, this, [this](int &cod, Qt::KeyboardModifiers) { Grid_Tasta(cod); });
    // A point cell the save would refuse to change refuses the key at once, with the
    // save's reason (a database error goes to the application's handler, the key with it).
    Grid->SetRefuzModificare([this](int r, int c) -> QString {
        if (r < TopCell || c < LeftCell || c >= LeftCell + NrPuncte(*Grid)) return {};
        const Desfasurator::PunctFoaie punct{Grid->Text(1, c).trimmed().toLongLong(), Grid->Tag(1, c), Grid->Text(0, c)};
        return Desfasurator::RefuzCelula(BazaDate::Curenta(), r, punct, Grid->Tag(r, c));
    });
    for (int i = 0; i < 2; ++i)
        connect(txtComision[size_t(i)], &QLineEdit::returnPressed, this, [this, i] { txtComision_Enter(i); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdListAvize, &QPushButton::clicked, this, [this] { cmdListAvize_Click(); });
    // The slips and the per-point notes read the sheet as it stands on screen.
    auto vedere = [this] {
        return Fluturasi::VedereDesfasurator{Grid, TopCell, LeftCell, RightCell, DataLucru, DataDeTransmis};
    };
    connect(cmdListFlutur, &QPushButton::clicked, this, [this, vedere] { frmFluturasi::Arata(this, vedere(), 1); });
    connect(cmdNL, &QPushButton::clicked, this, [this, vedere] {
        DataDeTransmis = DataLucru;
        frmFluturasi::Arata(this, vedere(), 3);
    });
    // The workbook is named by the sheet's date: day, month name and year together.
    connect(cmdExport, &QPushButton::clicked, this, [this] {
        const QString luna = DataLucru.isValid() ? Globale::NumeLuna[size_t(DataLucru.month() - 1)] : QString();
        Functii().ExportExcel(*Grid, QStringLiteral("C:\\Desfasurator\\"),
                              QString::number(DataLucru.day()) + luna + QString::number(DataLucru.year()));
    });
    connect(cmdRemoveItemFlex, &QPushButton::clicked, this, [this] { cmdRemoveItemFlex_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });

    resize(1000, 600);
}

frmDesfasurator::~frmDesfasurator() = default;

FereastraPrincipala *frmDesfasurator::Fereastra() const
{
    return Principala ? Principala : FereastraPrincipalaCurenta();
}

// ---------------------------------------------------------------------------
// Opening

void frmDesfasurator::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Aseaza();
    if (!m_incarcareFacuta) Incarca();
}

bool frmDesfasurator::Incarca()
{
    if (m_incarcareFacuta) return m_reusita;
    m_incarcareFacuta = true;
    FereastraPrincipala *f = Fereastra();
    if (!f) return false;
    ClepsidraActiva clepsidra;
    TopCell = Desfasurator::TopCell;
    LeftCell = Desfasurator::LeftCell;
    RightCell = Desfasurator::RightCell;
    Salvat = true;
    try {
        BazaDate &bd = BazaDate::Curenta();
        TranzactieCitire citire(bd);
        TraseuDesf = quint8(f->Traseu);
        ModDesf = f->Creare;
        QString cuvant;
        QVariant tipDesf;
        if (ModDesf == 1) {
            ReceptieDesf = f->ReceptieID;
            Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Data, TipDesfID FROM Receptii WHERE ReceptieID = ?"), {ReceptieDesf});
            if (rs.Eof()) throw FaraRand(QStringLiteral("Receptii ") + QString::number(ReceptieDesf));
            DataLucru = rs.Date(QStringLiteral("Data"));
            tipDesf = rs.Field(QStringLiteral("TipDesfID"));
            cuvant = QStringLiteral("Creare");
        } else if (ModDesf == 2) {
            DesfasuratorID = f->DesfasuratorID;
            Recordset rs = bd.OpenRecordset(
                QStringLiteral("SELECT Denumire, Data, TipDesfID FROM Desfasuratoare WHERE DesfasuratorID = ?"), {DesfasuratorID});
            if (rs.Eof()) throw FaraRand(QStringLiteral("Desfasuratoare ") + QString::number(DesfasuratorID));
            txtNrDesf->setText(rs.Text(QStringLiteral("Denumire")));
            DataLucru = f->DataDeTransmis;
            tipDesf = rs.Field(QStringLiteral("TipDesfID"));
            const QVariant receptie = bd.Scalar(
                QStringLiteral("SELECT ReceptieID FROM Receptii WHERE TipDesfID = ? AND Data = ? ORDER BY ReceptieID"),
                {tipDesf, rs.Field(QStringLiteral("Data"))});
            if (receptie.isNull()) {
                MsgBox(QStringLiteral("Eroare. Exista Desfasurator fara sa existe AnteReceptia"), Mesaj::OK);
                ReceptieDesf = 0;
            } else {
                ReceptieDesf = qint32(VarLong(receptie));
            }
            cuvant = QStringLiteral("Modificare");
        } else {
            ModDesf = 3;
            DataLucru = QDate::currentDate();
            cuvant = QStringLiteral("Gol");
        }
        Recordset traseu = bd.OpenRecordset(QStringLiteral("SELECT DenTraseu FROM Traseu WHERE TraseuID = ?"), {int(TraseuDesf)});
        if (traseu.Eof()) throw FaraRand(QStringLiteral("Traseu ") + QString::number(TraseuDesf));
        const QString denTraseu = traseu.Text(QStringLiteral("DenTraseu"));
        if (ModDesf == 3) {
            setWindowTitle(QStringLiteral("Desfasurator: Gol; ") + denTraseu);
        } else {
            const QString tip =
                VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM TipDesfasuratoare WHERE TipDesfID = ?"), {tipDesf}));
            setWindowTitle(QStringLiteral("Desfasurator: ") + cuvant + QStringLiteral(" - ") + tip + QStringLiteral("; ") + denTraseu);
        }
        datData->SetData(DataLucru);
        IncarcaDesfasurator(TraseuDesf, ModDesf, ReceptieDesf);
    } catch (const DbEroare &e) {
        Grid->SetRedesenare(true);
        ArataEroareDesf(e);
        m_reusita = false;
        return false;
    }
    txtComision[0]->setToolTip(QStringLiteral("Pentru salvarea comisionului tastati valoarea si ENTER."));
    txtComision[1]->setToolTip(QStringLiteral("Pentru salvarea cotei de retur tastati valoarea si ENTER."));
    Incarcat = true;
    m_reusita = true;
    return true;
}

void frmDesfasurator::IncarcaDesfasurator(quint8 traseu, quint8 mod, qint32 receptie)
{
    BazaDate &bd = BazaDate::Curenta();
    TranzactieCitire citire(bd);
    Salvat = true;
    FormateazaGrila(*Grid);
    UmplereGrid umplere(*Grid);
    if (mod == 1) {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Data, TipDesfID FROM Receptii WHERE ReceptieID = ?"), {receptie});
        if (rs.Eof()) throw FaraRand(QStringLiteral("Receptii ") + QString::number(receptie));
        if (ExistaDesfasurator(DataLucru, quint8(rs.Long(QStringLiteral("TipDesfID"))), traseu)) {
            Grid->SetRedesenare(true);
            AscundeComenzi(true);
            return;
        }
    }
    const qint64 nrPuncte = VarLong(bd.Scalar(
        QStringLiteral("SELECT COUNT(PL.PunctID) AS NrPuncte FROM TipPuncte AS TP INNER JOIN PuncteLucru AS PL "
                       "ON TP.TipPunctID = PL.Tip WHERE TP.PrelDesfasurator <> 0 AND PL.Sters = 0 AND PL.TraseuID = ?"),
        {int(traseu)}));
    CapDesfasurator(*Grid, int(nrPuncte));
    if (mod == 1) RanduriReceptie(receptie);
    else if (mod == 2) RanduriSalvate();
    else MsgBox(QStringLiteral("Desf Gol nefacut inca!!!"), Mesaj::OK);
    // The kind's short name shows whole, and the publication's on the screen (on
    // paper it wraps).
    QList<int> randuri;
    for (int r = TopCell; r < Grid->Randuri(); ++r) randuri << r;
    Grid->LargesteColoane(randuri, {ColTip});
    Grid->LargestePeEcran(ColPublicatie, randuri);
    Grid->SetRedesenare(true);
    Grid->Redeseneaza();
}

bool frmDesfasurator::ExistaDesfasurator(const QDate &data, quint8 tip, quint8 traseu)
{
    BazaDate &bd = BazaDate::Curenta();
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT Denumire FROM Desfasuratoare WHERE TipDesfID = ? AND TraseuID = ? AND Data = ? ORDER BY DesfasuratorID"),
        {int(tip), int(traseu), data});
    if (rs.Eof()) return false;
    const QString denTip =
        VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM TipDesfasuratoare WHERE TipDesfID = ?"), {int(tip)}));
    MsgBox(QStringLiteral("In data ") + datData->Text() + QStringLiteral(", pentru tipul ") + denTip
               + QStringLiteral(" exista Desfasuratorul: ") + rs.Text(QStringLiteral("Denumire")),
           Mesaj::OK);
    return true;
}

void frmDesfasurator::AscundeComenzi(bool ascunde)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cmdSave, cmdPrint, cmdPrintPreview, cmdPagini, cmdCopy, cmdPaste,
                                                       cmdAddItemFlex, cmdRemoveItemFlex, chkOrientare, txtNrDesf, lblNrDesf,
                                                       cmdExport, picJos})
        w->setVisible(!ascunde);
    cmdRefresh->setVisible(ModDesf != 1 && !ascunde);
}

void frmDesfasurator::cmdOK_Click()
{
    ClepsidraActiva clepsidra;
    if (!Salvat) {
        const int r = MsgBox(QStringLiteral("Doriti sa salvati datele?"), Mesaj::YesNoCancel | Mesaj::Question);
        if (r == Mesaj::RaspunsCancel) return;
        // A save that did not go through keeps the date and the grid.
        // Its outcome is the last save's outcome, as the save command's would be.
        if (r == Mesaj::RaspunsYes) {
            SalvareReusita = SalveazaDesfasurator(DataLucru, DesfasuratorID);
            if (!SalvareReusita) return;
        }
    }
    DataLucru = datData->Data();
    try {
        IncarcaDesfasurator(TraseuDesf, ModDesf, ReceptieDesf);
    } catch (const DbEroare &e) {
        Grid->SetRedesenare(true);
        ArataEroareDesf(e);
    }
}

// ---------------------------------------------------------------------------
// Grid

void frmDesfasurator::FormateazaGrila(::Grid &g)
{
    AscundeComenzi(false);
    g.SetRedesenare(false);
    if (g.Randuri() > 1) g.Domeniu(1, 1, g.Randuri() - 1, g.Coloane() - 1).Goleste();
    QFont font = g.FontImplicit();
    const auto &fr = Globale::FontRaport;
    if (fr.FontSize[0] > 0) font.setPointSize(fr.FontSize[0]);
    font.setBold(fr.FontB[0] != 0);
    font.setItalic(fr.FontI[0] != 0);
    font.setUnderline(fr.FontU[0] != 0);
    g.SetFontImplicit(font);
    g.AplicaStilComun();
    g.SetCuloareLinii(Qt::black);
}

void frmDesfasurator::CapDesfasurator(::Grid &g, int nrPuncte)
{
    const int n = qMax(0, nrPuncte);
    g.SetRanduri(TopCell);
    const int c = LeftCell + n + 1 + RightCell;
    g.SetColoane(c);
    g.SetInaltimeRand(1, 0);

    struct Titlu {
        int coloana;
        const char *ecran;
        const char *tiparit;
    };
    static const Titlu titluri[] = {{ColPublicatie, "Publicatie", "PUBLICATIE"}, {ColTip, "Tip", "TIP"},
                                    {ColNr, "Nr", "NR"},                         {ColPret, "Pret", "PRET"},
                                    {ColCant, "Cant", "CANT"},                   {ColDataRetur, "Data Retur", "Data Retur"}};
    for (const Titlu &t : titluri) {
        g.SetText(0, t.coloana, QString::fromLatin1(t.ecran));
        g.SetText(5, t.coloana, QString::fromLatin1(t.tiparit));
    }
    g.SetText(2, ColPublicatie, QStringLiteral("ZIUA: ") + datData->NumeZi());
    g.SetText(3, ColPublicatie, QStringLiteral("DATA: ") + datData->Text());

    struct Punct {
        qint64 Id;
        QString Nume;
        std::optional<qint64> Latime;
    };
    std::vector<Punct> puncte;
    BazaDate::Curenta().Parcurge(
        QStringLiteral("SELECT PL.PunctID, PL.DenPunct, PL.DenScurta, PL.Width FROM TipPuncte AS TP INNER JOIN PuncteLucru AS PL "
                       "ON TP.TipPunctID = PL.Tip WHERE TP.PrelDesfasurator <> 0 AND PL.Sters = 0 AND PL.TraseuID = ? "
                       "ORDER BY PL.Ordonare, PL.PunctID"),
        {int(TraseuDesf)}, [&](const RandCitit &r) {
            puncte.push_back({r.Long(0), Globale::DenPunctDesfasurator != 0 ? r.Text(1) : r.Text(2),
                              r.IsNull(3) ? std::nullopt : std::optional<qint64>(r.Long(3))});
        });
    const int ultimPunct = c - RightCell - 2;
    size_t urmator = 0;
    for (int col = LeftCell; col < c; ++col) {
        g.Domeniu(2, col, TopCell - 1, col).Uneste();
        if (col > ultimPunct) continue;
        g.SetLatimeColoana(col, 10);
        if (urmator >= puncte.size()) continue;
        const Punct &p = puncte[urmator++];
        g.SetText(0, col, p.Nume);
        g.SetText(2, col, p.Nume);
        g.SetText(1, col, QString::number(p.Id));
        if (p.Latime) g.SetLatimeColoana(col, int(*p.Latime));
    }
    g.SetText(2, ColTotal(c), QStringLiteral("TOTAL"));
    g.SetText(2, ColStocCurent(c), QStringLiteral("STOC CURENT"));
    g.SetText(2, ColStocAnterior(c), QStringLiteral("STOC ANTERIOR"));
    // Long point names wrap inside their heading cells.
    if (c > LeftCell) {
        g.Domeniu(0, LeftCell, 0, c - 1).SetIncadrare(true);
        g.Domeniu(2, LeftCell, 2, c - 1).SetIncadrare(true);
        g.SetInaltimeRand(0, 2 * g.InaltimeImplicita());
    }

    g.BlocheazaColoana(ColPublicatieID);
    for (int col = ColTotalComenzi(c); col < c; ++col) g.BlocheazaColoana(col);
    g.Domeniu(1, 1, TopCell - 1, c - 1).Blocheaza();
    g.Domeniu(2, ColTip, TopCell - 1, c - 1).SetAliniere(::Grid::CentruCentru);

    g.SetLatimeColoana(0, 30);
    g.SetLatimeColoana(ColPublicatieID, 0);
    g.SetLatimeColoana(ColPublicatie, 200);
    g.SetLatimeColoana(ColTip, 20);
    g.SetLatimeColoana(ColNr, 60);
    g.SetLatimeColoana(ColPret, 45);
    g.SetLatimeColoana(ColCant, 35);
    g.SetLatimeColoana(ColDataRetur, qMax(0, Globale::LatDRetur));
    for (int col : {ColTotal(c), ColStocCurent(c), ColStocAnterior(c)}) g.SetLatimeColoana(col, 33);
    // The titles show whole, on the screen and on the page; the points keep the
    // widths set for them.
    QList<int> fixe;
    for (int col = 0; col < LeftCell; ++col) fixe << col;
    for (int col = qMax(LeftCell, ColTotalComenzi(c)); col < c; ++col) fixe << col;
    g.LargesteColoane({0, 2, 3, 4, 5}, fixe);
    // A point's name shows whole in both its heading cells: wrapped at its words,
    // the column at least as wide as its longest word and the headings as tall as
    // the name needs; the full name is also the column's tooltip.
    QList<int> coloanePuncte;
    for (int col = LeftCell; col <= ultimPunct; ++col) {
        coloanePuncte << col;
        g.SetIndiciuColoana(col, g.Text(0, col));
    }
    if (!coloanePuncte.isEmpty()) {
        g.LargesteColoane({0, 2}, coloanePuncte);
        int antet = g.InaltimeRand(0), bloc = 0;
        for (int rand = 2; rand < TopCell; ++rand) bloc += g.InaltimeRand(rand);
        int necesarBloc = bloc;
        for (int col : std::as_const(coloanePuncte)) {
            if (g.LatimeColoana(col) <= 0) continue;
            antet = qMax(antet, g.InaltimeNecesara(0, col));
            necesarBloc = qMax(necesarBloc, g.InaltimeNecesara(2, col));
        }
        g.SetInaltimeRand(0, antet);
        if (necesarBloc > bloc) g.SetInaltimeRand(TopCell - 1, g.InaltimeRand(TopCell - 1) + necesarBloc - bloc);
    }
    g.SetLungimeMaxima(ColPublicatie, 50);
    g.SetLungimeMaxima(ColNr, 10);
    g.SetDoarCifre(ColCant, true);
    g.SetLungimeMaxima(ColCant, 10);
    g.SetFormat(ColCant, QStringLiteral("#"));
    g.SetTip(ColDataRetur, ::Grid::TipData);
    // The price takes an amount of up to four decimals only: another text is told, naming
    // the row's publication, and kept for correction.
    g.SetVerificare(ColPret, SumaTastata::RefuzCelulaPret);
    g.SetNumeCelula(0, ColPublicatie);
    for (int col = LeftCell; col <= ColTotal(c); ++col) {
        g.SetDoarCifre(col, true);
        g.SetLungimeMaxima(col, 5);
        g.SetFormat(col, QStringLiteral("#"));
    }
}

void frmDesfasurator::RanduriReceptie(qint32 receptie)
{
    BazaDate &bd = BazaDate::Curenta();
    const qint64 n = VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(IntrariID) AS Nr FROM DetaliiPublicatie WHERE ReceptieID = ?"), {receptie}));
    if (n == 0) {
        MsgBox(QStringLiteral("In Receptia curenta nu exista nici o publicatie in BD."), Mesaj::OK);
        return;
    }
    std::vector<SursaRand> surse;
    bd.Parcurge(
        QStringLiteral("SELECT DISTINCT T.DenScurta, T.Preluare, T.TipRetur, T.NrZiRetur, T.DataRetur, T.CuNr, T.PeZile, "
                       "P.PublicatieID, P.DenPublicatie, D.Nr, COALESCE(D.Nr2, '') AS Nr2, D.Pret, D.TVA, D.Data "
                       "FROM TipPublicatii AS T INNER JOIN (Publicatii AS P INNER JOIN DetaliiPublicatie AS D "
                       "ON P.PublicatieID = D.PublicatieID) ON T.TipID = P.TipID "
                       "WHERE D.ReceptieID = ? ORDER BY P.DenPublicatie, P.PublicatieID, D.Nr, Nr2, D.Pret, D.TVA, D.Data"),
        {receptie}, [&](const RandCitit &r) {
            SursaRand s;
            s.DenScurta = r.Text(0);
            s.Preluare = r.Field(1);
            s.TipRetur = r.Field(2);
            s.NrZiRetur = r.Field(3);
            s.PeZile = r.Long(6) != 0;
            s.PublicatieID = r.Long(7);
            s.DenPublicatie = r.Text(8);
            s.Nr = r.Field(9);
            s.Nr2 = r.Text(10);
            if (s.Nr2.isNull()) s.Nr2 = QStringLiteral("");
            s.Pret = r.Cur(11);
            s.TVA = r.Long(12);
            s.Data = r.Field(13);
            surse.push_back(std::move(s));
        });
    // What every row needs, read for all rows at once: the received copies, the previous
    // stock and the client orders.
    const std::vector<Receptionat> primite = CantitatiReceptie(bd, surse, ReceptieDesf);
    const std::vector<qint32> anterioare = StocuriAnterioare(bd, surse, ReceptieDesf, DesfasuratorID);
    // Orders that cannot be read together are read row by row, each row telling its error.
    std::optional<ComenziCitite> comenzi;
    try {
        comenzi = CitesteComenzi(bd, surse, DataLucru);
    } catch (const DbEroare &) {
    }
    ::Grid &g = *Grid;
    g.RezervaRanduri(g.Randuri() + int(surse.size()));
    const std::vector<qint64> puncteGrila = PuncteGrila(g);
    std::optional<StocRand> ultim;
    for (size_t i = 0; i < surse.size(); ++i) {
        const SursaRand &s = surse[i];
        QStringList mesaje;
        const std::optional<QDate> retur = DataRetur(s, mesaje);
        if (comenzi) {
            const PuncteRand puncte = CantitatiPuncteNumere(puncteGrila, s, DataLucru, *comenzi);
            ArataMesajeIncarcare(mesaje << puncte.Mesaje);
            ultim = AdaugaRandCitit(g, s, primite[i], retur, puncte, anterioare[i]);
        } else {
            const QString puncte = CantitatiPuncte(bd, puncteGrila, s, DataLucru, mesaje);
            ArataMesajeIncarcare(mesaje);
            AdaugaRandCitit(g, s, primite[i], retur, puncte, anterioare[i]);
            ultim.reset();
        }
    }
    if (ultim) ArataStoc(*ultim);
}

void frmDesfasurator::AdaugaRand(::Grid &g, const SursaRand &s)
{
    BazaDate &bd = BazaDate::Curenta();
    const Receptionat primit = CantitateReceptie(bd, s, ReceptieDesf);
    QStringList mesaje;
    const std::optional<QDate> retur = DataRetur(s, mesaje);
    const QString puncte = CantitatiPuncte(bd, PuncteGrila(g), s, DataLucru, mesaje);
    ArataMesajeIncarcare(mesaje);
    const qint32 anterior = StocAnterior(bd, s, ReceptieDesf, DesfasuratorID);
    AdaugaRandCitit(g, s, primit, retur, puncte, anterior);
}

// The fields of a row of an issue: columns 1 to 7, the points, then the four columns
// after them (the previous stock last). The figures go in as numbers.
static std::vector<::Grid::Camp> CampuriRand(const SursaRand &s, const Receptionat &primit, const std::optional<QDate> &retur,
                                             const std::vector<std::optional<qint64>> &puncte, qint32 anterior)
{
    using Camp = ::Grid::Camp;
    std::vector<Camp> campuri;
    campuri.reserve(size_t(7 + puncte.size() + 4));
    campuri.push_back(Camp::Numar(s.PublicatieID));
    campuri.emplace_back(s.DenPublicatie);
    campuri.emplace_back(s.DenScurta);
    campuri.emplace_back(TextNumar(s.Nr, s.Nr2, true));
    campuri.emplace_back(TextPret(s.Pret));
    campuri.push_back(Camp::Numar(primit.Cantitate));
    campuri.emplace_back(retur ? retur->toString(kFormatData) : QString());
    for (const std::optional<qint64> &p : puncte) campuri.push_back(p ? Camp::Numar(*p) : Camp());
    campuri.resize(campuri.size() + 3);
    campuri.push_back(Camp::Numar(anterior));
    return campuri;
}

// A field holding a tab is split at it, as a row given as one tab-separated text is;
// `mutate` tells whether that moved the fields.
static int AdaugaCampuri(::Grid &g, std::vector<::Grid::Camp> campuri, bool &mutate)
{
    mutate = false;
    for (const ::Grid::Camp &camp : campuri)
        if (!camp.Text.isEmpty() && camp.Text.contains(QLatin1Char('\t'))) mutate = true;
    if (!mutate) return g.AdaugaRandValori(std::move(campuri));
    QStringList texte;
    for (const ::Grid::Camp &camp : campuri) texte << (camp.EsteNumar ? QString::number(camp.Valoare) : camp.Text);
    return g.AdaugaRand(texte.join(QLatin1Char('\t')));
}

StocRand frmDesfasurator::AdaugaRandCitit(::Grid &g, const SursaRand &s, const Receptionat &primit,
                                          const std::optional<QDate> &retur, const PuncteRand &puncte, qint32 anterior)
{
    bool taburi = false;
    const int r = AdaugaCampuri(g, CampuriRand(s, primit, retur, puncte.Cantitati, anterior), taburi);
    g.SetTag(r, ColPublicatieID, primit.Linii);
    g.SetTag(r, ColNr, g.Text(r, ColNr));  // the issue the save writes (see AdaugaRandSalvat)
    g.SetTag(r, ColPret, g.Text(r, ColPret));
    // The figures are those just written, unless a tab moved the fields.
    if (taburi) return Desfasurator::CalculeazaStocRand(g, r);
    return ScrieStocRand(g, r, CantitateCitita(primit.Cantitate), CantitateCitita(anterior), puncte.Suma);
}

void frmDesfasurator::AdaugaRandCitit(::Grid &g, const SursaRand &s, const Receptionat &primit, const std::optional<QDate> &retur,
                                      const QString &puncte, qint32 anterior)
{

    QStringList campuri = {QString::number(s.PublicatieID), s.DenPublicatie, s.DenScurta, TextNumar(s.Nr, s.Nr2, true),
                           TextPret(s.Pret), QString::number(primit.Cantitate),
                           retur ? retur->toString(kFormatData) : QString()};
    const QString text = campuri.join(QLatin1Char('\t')) + QLatin1Char('\t') + puncte + QStringLiteral("\t\t\t")
                         + QString::number(anterior);
    const int r = g.AdaugaRand(text);
    g.SetTag(r, ColPublicatieID, primit.Linii);
    g.SetTag(r, ColNr, g.Text(r, ColNr));
    g.SetTag(r, ColPret, g.Text(r, ColPret));
    if (&g == Grid) CalculeazaStocRand(r);
    else Desfasurator::CalculeazaStocRand(g, r);
}

namespace {

// A value of a row read, kept to compare with other rows' values as the file compares
// them: Null only Null, numbers by value (whole and real alike), a text only the same
// text, a blob only the same bytes; in order Null, numbers, texts (by their UTF-8
// bytes), blobs.
struct ValoareCitita {
    RandCitit::Fel Fel = RandCitit::Fel::Null;
    qint64 Intreg = 0;
    double Real = 0;
    QByteArray Octeti; // a text's UTF-8 bytes, a blob's bytes

    ValoareCitita() = default;
    ValoareCitita(const RandCitit &r, int i) : Fel(r.Tip(i))
    {
        switch (Fel) {
        case RandCitit::Fel::Intreg: Intreg = r.Long(i); break;
        case RandCitit::Fel::Real: Real = r.Double(i); break;
        case RandCitit::Fel::Text: Octeti = r.Text(i).toUtf8(); break;
        case RandCitit::Fel::Octeti: Octeti = r.Field(i).toByteArray(); break;
        default: break;
        }
    }
    // The whole number it is (a real without a fraction too); none for a text or Null.
    std::optional<qint64> Intregul() const
    {
        if (Fel == RandCitit::Fel::Intreg) return Intreg;
        if (Fel == RandCitit::Fel::Real && Real == std::floor(Real) && std::fabs(Real) <= 9.0e18) return qint64(Real);
        return std::nullopt;
    }
    int Clasa() const
    {
        switch (Fel) {
        case RandCitit::Fel::Null: return 0;
        case RandCitit::Fel::Intreg:
        case RandCitit::Fel::Real: return 1;
        case RandCitit::Fel::Text: return 2;
        default: return 3;
        }
    }
    static int Compara(const ValoareCitita &x, const ValoareCitita &y)
    {
        if (x.Clasa() != y.Clasa()) return x.Clasa() < y.Clasa() ? -1 : 1;
        switch (x.Clasa()) {
        case 0: return 0;
        case 1: {
            if (x.Fel == RandCitit::Fel::Intreg && y.Fel == RandCitit::Fel::Intreg)
                return x.Intreg == y.Intreg ? 0 : (x.Intreg < y.Intreg ? -1 : 1);
            const long double a = x.Fel == RandCitit::Fel::Intreg ? (long double)x.Intreg : (long double)x.Real;
            const long double b = y.Fel == RandCitit::Fel::Intreg ? (long double)y.Intreg : (long double)y.Real;
            return a == b ? 0 : (a < b ? -1 : 1);
        }
        default: {
            const int c = std::memcmp(x.Octeti.constData(), y.Octeti.constData(), size_t(qMin(x.Octeti.size(), y.Octeti.size())));
            if (c != 0) return c < 0 ? -1 : 1;
            return x.Octeti.size() == y.Octeti.size() ? 0 : (x.Octeti.size() < y.Octeti.size() ? -1 : 1);
        }
        }
    }
    bool operator==(const ValoareCitita &a) const { return Compara(*this, a) == 0; }
};

// Names in the file's order of a name column that ignores case: Null first, then the
// UTF-8 bytes with the letters A-Z taken as a-z, a shorter text before a longer one it
// begins.
int ComparaFaraMajuscule(const std::optional<QByteArray> &na, const std::optional<QByteArray> &nb)
{
    if (!na || !nb) return !na == !nb ? 0 : (!na ? -1 : 1);
    const QByteArray &a = *na, &b = *nb;
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        unsigned char x = uchar(a[i]), y = uchar(b[i]);
        if (x >= 'A' && x <= 'Z') x = uchar(x + 32);
        if (y >= 'A' && y <= 'Z') y = uchar(y + 32);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

void frmDesfasurator::RanduriSalvate()
{
    AscundeComenzi(false);
    BazaDate &bd = BazaDate::Curenta();
    // The sheet's lines, read once by its key, and the receipt lines of their issues.
    //
    // A line shows at the price of its issue's receipt line of the sheet's date (the
    // price the documents give it, documents/PretLivrare.h, when the date has one such
    // line), else (an issue given from stock, received on other days) its own. Of
    // several receipt lines of that date the one of the line's own price and VAT is
    // taken, as the row of a new sheet shows each of them (the documents take the first
    // by key); else the first by key. A receipt line of another day never prices a row.
    //
    // The lines of one issue shown at the same price and VAT (equal as the file compares
    // them: a number by its value, a text exactly) make a row, and each line is on that
    // row only, so no two rows hold one line. The rows go in the order of the
    // publications' names (as the file orders them: Null first, letters A-Z without
    // regard to case), keys, issue numbers, texts after the number, prices and VAT rates.
    struct LinieCitita {
        qint64 Id, Cantitate, ActId, PunctId, PublicatieId;
        std::optional<qint64> Numar;  // the issue number when it is a whole number
        QString Nr2;
        size_t Emisiune = 0;          // its issue, in `emisiuni`
        size_t Rand = 0;              // its row, in `randuri`
    };
    struct LinieReceptie {
        qint64 Id = 0;
        ValoareCitita Pret, TVA;
        Currency PretCitit;
        qint32 Cota = 0;   // the VAT rate, as every document reads it
        bool ZiuaFoii = false;
    };
    struct RandSalvat {
        SursaRand Sursa;
        std::optional<QByteArray> Nume;  // none: Null
        ValoareCitita Nr, Nr2, Pret, TVA;
        size_t Emisiune = 0;
        const LinieReceptie *Receptie = nullptr;  // the receipt line of the day that prices it; none: its own lines
    };
    // What a row is made of, kept while the lines are read.
    struct LinieBruta {
        ValoareCitita Nr, Nr2, Pret, TVA;
        RandCitit::Fel FelNr2 = RandCitit::Fel::Null;
        QVariant NrCamp;
        Currency PretCitit;
        qint32 Cota = 0;
        QString Den;
        bool FaraNume = false;
    };
    std::vector<LinieCitita> linii;
    std::vector<LinieBruta> brute;
    std::map<std::tuple<qint64, qint64, QString>, size_t> indexEmisiuni;
    std::vector<std::tuple<qint64, qint64, QString>> emisiuni;
    bd.Parcurge(
        QStringLiteral("SELECT PP.ID, PP.Cantitate, PP.ActID, PP.PunctID, PP.PublicatieID, P.DenPublicatie, PP.Nr, "
                       "COALESCE(PP.Nr2, '') AS Nr2, PP.Pret, PP.TVA, P.DenPublicatie IS NULL "
                       "FROM Publicatii AS P, PunctPublicatie AS PP "
                       "WHERE P.PublicatieID = PP.PublicatieID AND PP.DesfasuratorID = ?"),
        {DesfasuratorID}, [&](const RandCitit &r) {
            LinieBruta b;
            b.Nr = ValoareCitita(r, 6);
            b.Nr2 = ValoareCitita(r, 7);
            b.Pret = ValoareCitita(r, 8);
            b.TVA = ValoareCitita(r, 9);
            // The text after the number is a text (a blob compares as bytes, apart).
            b.FelNr2 = r.Tip(7);
            b.NrCamp = r.Field(6);
            b.PretCitit = r.Cur(8);
            b.Cota = CitesteCotaTVA(r.Field(9));
            b.Den = r.Text(5);
            b.FaraNume = r.Long(10) != 0;
            LinieCitita l{r.Long(0), r.Long(1), r.Long(2), r.Long(3), r.Long(4), b.Nr.Intregul(), r.Text(7)};
            if (l.Nr2.isNull()) l.Nr2 = QStringLiteral("");
            // Its issue as the documents bind it: the number read as a whole number.
            const auto cheie = std::make_tuple(l.PublicatieId, VarLong(b.NrCamp), l.Nr2);
            const auto [it, nou] = indexEmisiuni.emplace(cheie, emisiuni.size());
            if (nou) emisiuni.push_back(cheie);
            l.Emisiune = it->second;
            linii.push_back(std::move(l));
            brute.push_back(std::move(b));
        });
    if (linii.empty()) return;

    // The receipt lines of each issue, of any estimated receipt, in key order, each
    // marked when it is of the sheet's date.
    std::vector<std::vector<LinieReceptie>> receptii(emisiuni.size());
    ParcurgeChei(
        bd, emisiuni.size(), 5, QStringLiteral("WITH K(I, PublicatieID, Nr, Nr2, Data) AS (VALUES "),
        QStringLiteral(") SELECT K.I, X.IntrariID, X.Pret, X.TVA, X.Data = K.Data FROM K CROSS JOIN DetaliiPublicatie X ON "
                       "X.PublicatieID = K.PublicatieID AND X.Nr = K.Nr AND X.Nr2 = K.Nr2 ORDER BY K.I, X.IntrariID"),
        [&](size_t i, QVariantList &p) {
            const auto &[publicatie, nr, nr2] = emisiuni[i];
            p << qint64(i) << publicatie << nr << nr2 << DataLucru;
        },
        [&](const RandCitit &r) {
            LinieReceptie x;
            x.Id = r.Long(1);
            x.Pret = ValoareCitita(r, 2);
            x.TVA = ValoareCitita(r, 3);
            x.PretCitit = r.Cur(2);
            x.Cota = CitesteCotaTVA(r.Field(3));
            x.ZiuaFoii = r.Long(4) != 0;
            receptii[size_t(r.Long(0))].push_back(std::move(x));
        });

    // Each line to the row of its issue at the price it shows.
    std::vector<RandSalvat> randuri;
    std::unordered_map<qint64, std::vector<size_t>> randuriPublicatiei;
    for (size_t i = 0; i < linii.size(); ++i) {
        LinieCitita &l = linii[i];
        const LinieBruta &b = brute[i];
        const LinieReceptie *ales = nullptr;
        for (const LinieReceptie &x : receptii[l.Emisiune])
            if (x.ZiuaFoii && x.Pret == b.Pret && x.Cota == b.Cota) {
                ales = &x;
                break;
            }
        for (const LinieReceptie &x : receptii[l.Emisiune])
            if (!ales && x.ZiuaFoii) ales = &x;
        const ValoareCitita &pret = ales ? ales->Pret : b.Pret;
        const ValoareCitita &tva = ales ? ales->TVA : b.TVA;
        std::vector<size_t> &aleSale = randuriPublicatiei[l.PublicatieId];
        const auto gasit = std::find_if(aleSale.begin(), aleSale.end(), [&](size_t k) {
            const RandSalvat &x = randuri[k];
            return x.Nr == b.Nr && x.Nr2.Fel == b.FelNr2 && x.Sursa.Nr2 == l.Nr2 && x.Pret == pret && x.TVA == tva;
        });
        if (gasit != aleSale.end()) {
            l.Rand = *gasit;
            continue;
        }
        RandSalvat x;
        x.Sursa.PublicatieID = l.PublicatieId;
        x.Sursa.DenPublicatie = b.Den;
        x.Sursa.Nr = b.NrCamp;
        x.Sursa.Nr2 = l.Nr2;
        x.Sursa.Pret = ales ? ales->PretCitit : b.PretCitit;
        x.Sursa.TVA = ales ? ales->Cota : b.Cota;
        x.Sursa.DesfasuratorID = DesfasuratorID;
        if (!b.FaraNume) x.Nume = b.Den.toUtf8();
        x.Nr = b.Nr;
        x.Nr2 = b.Nr2;
        x.Pret = pret;
        x.TVA = tva;
        x.Emisiune = l.Emisiune;
        x.Receptie = ales;
        l.Rand = randuri.size();
        aleSale.push_back(randuri.size());
        randuri.push_back(std::move(x));
    }
    std::vector<size_t> ordine(randuri.size());
    for (size_t i = 0; i < ordine.size(); ++i) ordine[i] = i;
    std::sort(ordine.begin(), ordine.end(), [&](size_t i, size_t j) {
        const RandSalvat &x = randuri[i], &y = randuri[j];
        if (const int c = ComparaFaraMajuscule(x.Nume, y.Nume)) return c < 0;
        if (x.Sursa.PublicatieID != y.Sursa.PublicatieID) return x.Sursa.PublicatieID < y.Sursa.PublicatieID;
        for (const auto camp : {&RandSalvat::Nr, &RandSalvat::Nr2, &RandSalvat::Pret, &RandSalvat::TVA})
            if (const int c = ValoareCitita::Compara(x.*camp, y.*camp)) return c < 0;
        return i < j;
    });
    std::vector<size_t> locul(randuri.size());  // a row's place in the grid's order
    for (size_t k = 0; k < ordine.size(); ++k) locul[ordine[k]] = k;

    // What the rows need, read for all of them at once.
    std::vector<SursaRand> surse;
    std::vector<RandSalvatCitit> citite(randuri.size());
    surse.reserve(randuri.size());
    for (size_t k = 0; k < ordine.size(); ++k) {
        const RandSalvat &x = randuri[ordine[k]];
        RandSalvatCitit &c = citite[k];
        c.AreIntrare = !receptii[x.Emisiune].empty();
        c.Pret = x.Sursa.Pret;
        // The receipt lines that give the row its price and VAT: those of the sheet's
        // date that agree with the one chosen, in key order.
        QStringList chei;
        if (x.Receptie)
            for (const LinieReceptie &r : receptii[x.Emisiune])
                if (r.ZiuaFoii && r.Pret == x.Receptie->Pret && r.Cota == x.Receptie->Cota) chei << QString::number(r.Id);
        c.Linii = chei.isEmpty() ? QStringLiteral("0") : chei.join(QLatin1Char(','));
        surse.push_back(x.Sursa);
    }
    // The publications' names and kinds.
    {
        std::set<qint64> chei;
        for (const SursaRand &s : surse) chei.insert(s.PublicatieID);
        std::map<qint64, std::pair<QString, QString>> nume;
        PeLoturiDeChei(std::vector<qint64>(chei.begin(), chei.end()), [&](const QString &semne, QVariantList &p) {
            bd.Parcurge(QStringLiteral("SELECT P.PublicatieID, P.DenPublicatie, T.DenScurta FROM Publicatii AS P LEFT JOIN "
                                       "TipPublicatii AS T ON T.TipID = P.TipID WHERE P.PublicatieID IN (") +
                            semne + QLatin1Char(')'),
                        p, [&](const RandCitit &r) { nume.emplace(r.Long(0), std::make_pair(r.Text(1), r.Text(2))); });
        });
        for (size_t i = 0; i < surse.size(); ++i) {
            const auto it = nume.find(surse[i].PublicatieID);
            if (it == nume.end()) continue;
            citite[i].Gasita = true;
            citite[i].Den = it->second.first;
            citite[i].DenScurta = it->second.second;
        }
    }
    // The lines, each to the point cells of its own row, in key order. A line whose
    // issue number is not a whole number is on no cell: no number the sheet writes is
    // its own.
    for (const LinieCitita &l : linii) {
        if (!l.Numar) continue;
        citite[locul[l.Rand]].PePuncte[l.PunctId].push_back({l.Id, l.Cantitate, l.ActId});
    }
    for (RandSalvatCitit &c : citite)
        for (auto &[punct, liniiPunct] : c.PePuncte)
            if (liniiPunct.size() > 1)
                std::stable_sort(liniiPunct.begin(), liniiPunct.end(),
                                 [](const RandSalvatCitit::Linie &x, const RandSalvatCitit::Linie &y) { return x.Id < y.Id; });
    const std::vector<Receptionat> primite = CantitatiReceptie(bd, surse, ReceptieDesf);
    const std::vector<qint32> anterioare = StocuriAnterioare(bd, surse, ReceptieDesf, DesfasuratorID);
    Grid->RezervaRanduri(Grid->Randuri() + int(surse.size()));
    // The point of each column; none for a column without a PunctID.
    std::vector<std::optional<qint64>> puncteGrila;
    for (int col = LeftCell; col < LeftCell + NrPuncte(*Grid); ++col) {
        const QString punct = Grid->Text(1, col).trimmed();
        puncteGrila.push_back(punct.isEmpty() ? std::nullopt : std::optional<qint64>(punct.toLongLong()));
    }
    StocRand ultim;
    for (size_t i = 0; i < surse.size(); ++i) {
        citite[i].Primit = primite[i];
        citite[i].Anterior = anterioare[i];
        ultim = AdaugaRandSalvat(surse[i], citite[i], puncteGrila);
    }
    ArataStoc(ultim);
}

StocRand frmDesfasurator::AdaugaRandSalvat(const SursaRand &s, const RandSalvatCitit &c,
                                           const std::vector<std::optional<qint64>> &puncte)
{
    using Camp = ::Grid::Camp;
    std::vector<Camp> campuri = {Camp::Numar(s.PublicatieID), Camp(c.Gasita ? c.Den : QString()),
                                 Camp(c.Gasita ? c.DenScurta : QString()), Camp(TextNumar(s.Nr, s.Nr2, true))};

    // An issue without any receipt line has no price.
    QString pret;
    if (!c.AreIntrare) {
        QString pana = QString::number(s.PublicatieID) + QLatin1Char('\t');
        for (size_t i = 1; i < campuri.size(); ++i) pana += campuri[i].Text + QLatin1Char('\t');
        MsgBox(QStringLiteral("Eroare: ") + pana + QStringLiteral(" nu are intrare in AnteReceptie!"), Mesaj::OK);
    } else {
        // Its stored decimals, as a new sheet shows it: the save reads the price back
        // from the cell, and a price cut to the cent would be written to the lines.
        pret = TextPret(c.Pret);
    }
    qint64 distribuit = 0;
    std::vector<Camp> cantitati = CantitatiSalvate(c, puncte, distribuit);
    campuri.reserve(campuri.size() + cantitati.size() + 7);
    campuri.emplace_back(pret);
    campuri.push_back(Camp::Numar(c.Primit.Cantitate));
    campuri.emplace_back();
    for (Camp &camp : cantitati) campuri.push_back(std::move(camp));
    campuri.resize(campuri.size() + 3);
    campuri.push_back(Camp::Numar(c.Anterior));
    ::Grid &g = *Grid;
    bool taburi = false;
    const int r = AdaugaCampuri(g, std::move(campuri), taburi);
    for (int i = 0; i < int(IDuriPuncte.size()); ++i)
        g.SetTag(r, LeftCell + i, IDuriPuncte[size_t(i)] == 0 ? QStringLiteral("0") : QString::number(IDuriPuncte[size_t(i)]));
    g.SetTag(r, ColPublicatieID, c.Linii);
    // The issue and the price its lines hold: the save tells a number retyped here from
    // one corrected elsewhere, and a price retyped here from the one the lines keep.
    g.SetTag(r, ColNr, g.Text(r, ColNr));
    g.SetTag(r, ColPret, g.Text(r, ColPret));
    // The figures are those just written, unless a tab moved the fields.
    if (taburi) return Desfasurator::CalculeazaStocRand(g, r);
    return ScrieStocRand(g, r, CantitateCitita(c.Primit.Cantitate), CantitateCitita(c.Anterior), distribuit);
}

std::vector<::Grid::Camp> frmDesfasurator::CantitatiSalvate(const RandSalvatCitit &c, const std::vector<std::optional<qint64>> &puncte,
                                                            qint64 &distribuit)
{
    ::Grid &g = *Grid;
    const int n = int(puncte.size());
    IDuriPuncte.assign(size_t(n), 0);
    std::vector<::Grid::Camp> rezultat;
    rezultat.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const int col = LeftCell + i;
        ::Grid::Camp camp;
        // A column without a point (no PunctID) shows no line.
        const auto it = puncte[size_t(i)] ? c.PePuncte.find(*puncte[size_t(i)]) : c.PePuncte.end();
        if (it != c.PePuncte.end() && it->second.size() == 1) {
            const RandSalvatCitit::Linie &l = it->second.front();
            camp = ::Grid::Camp::Numar(l.Cantitate);
            distribuit += CantitateCitita(l.Cantitate);
            IDuriPuncte[size_t(i)] = qint32(l.Id);
            if (l.ActId != 0) g.SetTag(1, col, QString::number(l.ActId));
        } else if (it != c.PePuncte.end() && it->second.size() > 1) {
            MsgBox(QStringLiteral("EROARE Quor: 2, Exista mai multe inregistrari in PunctPublicatie pt o data, o publicatie si un "
                                  "punct de lucru"),
                   Mesaj::OK);
        }
        rezultat.push_back(std::move(camp));
    }
    return rezultat;
}

void frmDesfasurator::CalculeazaStocRand(int r) { ArataStoc(Desfasurator::CalculeazaStocRand(*Grid, r)); }

void frmDesfasurator::ArataStoc(const std::optional<StocRand> &s)
{
    lblIntrare->setText(s ? QString::number(s->Receptionat) : QString());
    lblStocAnterior->setText(s ? QString::number(s->Anterior) : QString());
    lblTotalIntrare->setText(s ? QString::number(s->Receptionat + s->Anterior) : QString());
    lblTotal->setText(s ? QString::number(s->Distribuit) : QString());
    lblStocCurent->setText(s ? QString::number(s->Curent) : QString());
}

// ---------------------------------------------------------------------------
// Layout and closing

void frmDesfasurator::Aseaza()
{
    const int w = width();
    const int h = height();
    picSus->setGeometry(0, 0, w, kInaltimeSusDesf);
    picJos->setGeometry(0, qMax(kInaltimeSusDesf, h - kInaltimeJosDesf), w, kInaltimeJosDesf);
    // The bottom panel's room is kept also while it is hidden.
    Grid->setGeometry(0, kInaltimeSusDesf, qMax(0, w - kMargine), qMax(0, h - kInaltimeSusDesf - kInaltimeJosDesf - kMargine));
    cmdClose->move(qMax(0, w - cmdClose->width() - kMargine), 14);
    if (QWidget *stoc = picJos->findChild<QWidget *>(QStringLiteral("picStoc")))
        stoc->move(qMax(600, w - stoc->width() - kMargine), 0);
}

void frmDesfasurator::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Aseaza();
}

void frmDesfasurator::closeEvent(QCloseEvent *e)
{
    if (!Salvat && Incarcat) {
        // Cancel (Esc, or the question's own close box) keeps the window and its edits.
        const int r = MsgBox(QStringLiteral("Doriti sa salvati datele ?"), Mesaj::YesNoCancel | Mesaj::Question);
        if (r == Mesaj::RaspunsYes) {
            cmdSave_Click();
            if (!Salvat) {
                e->ignore();
                return;
            }
        } else if (r != Mesaj::RaspunsNo) {
            e->ignore();
            return;
        }
    }
    Incarcat = false;
    DesfasuratorID = 0;
    ReceptieDesf = 0;
    e->accept();
}

// ---------------------------------------------------------------------------
// Saving and rows

void frmDesfasurator::cmdSave_Click()
{
    if (MsgBox(QStringLiteral("Salvati datele doar dupa ce ati terminat de completat toate datele in desfasurator. Sigur salvati?"),
               Mesaj::YesNo | Mesaj::Question) != Mesaj::RaspunsYes)
        return;
    SalvareReusita = SalveazaDesfasurator(DataLucru, DesfasuratorID);
}

void frmDesfasurator::cmdListAvize_Click()
{
    FereastraPrincipala *f = Fereastra();
    DataDeTransmis = DataLucru;
    cmdSave_Click();
    // The documents windows are reached through the main window's registry: they
    // belong to the documents and read the date they are handed.
    if (SalvareReusita && f) RegistruFerestre::Deschide(QStringLiteral("frmAvize3"), *f, int(DataDeTransmis.toJulianDay()));
    // The day's HTML note or invoice does not depend on the save.
    const QString sablon = Cai::SubProgram(QStringLiteral("acte/factura.html"));
    if (!QFileInfo::exists(sablon)) {
        MsgBox(QStringLiteral("Fisierul factura.html nu a fost gasit in ") +
                   QDir::toNativeSeparators(QDir(Cai::DosarProgram()).filePath(QStringLiteral("acte"))) +
                   QStringLiteral("\r\nSunati la ") + Globale::TelefonSuport + QStringLiteral(" pt aceasta problema!"),
               Mesaj::OK | Mesaj::Exclamation, QStringLiteral("Facturare"));
        return;
    }
    DataDeTransmis = DataLucru;
    if (f) RegistruFerestre::Deschide(QStringLiteral("frmPrintFact"), *f, int(DataDeTransmis.toJulianDay()));
}

bool frmDesfasurator::SalveazaDesfasurator(const QDate &data, qint32 &desfasuratorId)
{
    BazaDate &bd = BazaDate::Curenta();
    Desfasurator::Foaie foaie{desfasuratorId, data, txtNrDesf->text(), TraseuDesf, ReceptieDesf};
    if (foaie.Denumire.isEmpty()) {
        Desfasurator::VerificaDesfasurator(bd, *Grid, foaie.Denumire);
        txtNrDesf->setFocus();
        return false;
    }
    Desfasurator::RezultatSalvare rez;
    {
        ClepsidraActiva clepsidra;
        ActualizeazaDescriere();
        rez = Desfasurator::SalveazaDesfasurator(bd, *m_descriere, foaie, Desfasurator::IntreabaPrinDialog);
        // The keys the save gave (new lines, notes), the tags it cleared and a number
        // corrected elsewhere.
        Desfasurator::AplicaRezultat(*Grid, rez);
        m_semnDescriere = Grid->Semn();
    }
    // What the checks and the save told (a refusal, the warnings, a corrected number, the
    // error), in order.
    Desfasurator::ArataMesaje(rez);
    if (!rez.Reusita) return false;
    desfasuratorId = foaie.DesfasuratorID;
    // Saved, the window holds what is stored (also a sheet without rows).
    Salvat = true;
    // From now on the window works on the saved sheet: a reload reads its lines and
    // their keys, not the receipt again.
    if (ModDesf == 1) {
        ModDesf = 2;
        cmdRefresh->setVisible(true);
    }
    if (FereastraPrincipala *f = Fereastra()) f->AfiseazaDesf(2, 15);
    return true;
}

void frmDesfasurator::ActualizeazaDescriere()
{
    ::Grid &g = *Grid;
    // The rows changed are read again, and their figures written from what was read,
    // so that the stock colours the grid shows are those the checks read (the other
    // rows' were written when they last changed).
    // A description of other rows or points than the grid's is read anew whole: a row
    // it lacks would not be saved.
    if (!m_descriere || g.StructuraSchimbataDupa(m_semnDescriere) ||
        m_descriere->Randuri.size() != size_t(qMax(0, g.Randuri() - TopCell)) ||
        m_descriere->Puncte.size() != size_t(Desfasurator::NrPuncte(g))) {
        m_descriere = Desfasurator::DescriereDinGrid(g);
        Desfasurator::ScrieStocuri(g, *m_descriere);
    } else {
        std::vector<int> randuri = g.RanduriSchimbateDupa(m_semnDescriere);
        Desfasurator::ActualizeazaDinGrid(*m_descriere, g, randuri);
        // Row 1 (the points) has no figures; an empty list would mean every row.
        randuri.erase(std::remove_if(randuri.begin(), randuri.end(), [](int r) { return r < Desfasurator::TopCell; }), randuri.end());
        if (!randuri.empty()) Desfasurator::ScrieStocuri(g, *m_descriere, randuri);
    }
    m_semnDescriere = g.Semn();
}

void frmDesfasurator::cmdRemoveItemFlex_Click()
{
    const ::Grid::Selectie sel = Grid->SelectieCurenta();
    if (sel.PrimulRand != sel.UltimulRand) {
        MsgBox(QStringLiteral("Nu puteti sterge numai cate un rand"), Mesaj::OK);
        return;
    }
    const int r = sel.PrimulRand;
    if (r < TopCell) {
        MsgBox(QStringLiteral("Randurile mai mici de ") + QString::number(TopCell) + QStringLiteral(" nu pot fi sterse"), Mesaj::OK);
        return;
    }
    if (MsgBox(QStringLiteral("Sigur doriti sa stergeti randul ") + QString::number(r) + QStringLiteral(" ?"),
               Mesaj::YesNo | Mesaj::Question) != Mesaj::RaspunsYes)
        return;
    if (Grid->ColoanaActiva() == ColPublicatie) {
        MsgBox(QStringLiteral("Selectati tot randul pentru a-l putea sterge!"), Mesaj::OK);
        return;
    }
    try {
        const Desfasurator::RezultatStergere rez = Desfasurator::StergeRand(
            BazaDate::Curenta(), Desfasurator::RandDinGrid(*Grid, r), Desfasurator::PuncteDinGrid(*Grid), r, DesfasuratorID);
        if (!rez.Mesaj.isEmpty()) MsgBox(rez.Mesaj, rez.Butoane);
        if (rez.Stare == Desfasurator::RezultatStergere::Urmare::Reincarca && ModDesf == 2)
            IncarcaDesfasurator(TraseuDesf, ModDesf, ReceptieDesf);
        if (rez.Stare != Desfasurator::RezultatStergere::Urmare::Sters) return;
    } catch (const DbEroare &e) {
        ArataEroareDesf(e);
        return;
    }
    Grid->StergeRanduri(r, 1);
    // The figures below the grid are those of the row now current.
    const int curent = Grid->RandActiv();
    if (curent >= TopCell && curent < Grid->Randuri()) CalculeazaStocRand(curent);
    else ArataStoc(std::nullopt);
}

void frmDesfasurator::cmdRefresh_Click()
{
    if (!Salvat) {
        MsgBox(QStringLiteral("Salvati si apoi reordonati!"), Mesaj::OK);
        return;
    }
    ClepsidraActiva clepsidra;
    try {
        IncarcaDesfasurator(TraseuDesf, ModDesf, ReceptieDesf);
    } catch (const DbEroare &e) {
        Grid->SetRedesenare(true);
        ArataEroareDesf(e);
    }
}

// ---------------------------------------------------------------------------
// Commission of a client cell

void frmDesfasurator::ParasesteCelula(int r, int c, int rNou, int cNou, bool &anuleaza)
{
    const int ultima = Grid->Coloane() - RightCell - 2;
    try {
        BazaDate &bd = BazaDate::Curenta();
        // The cell left may be outside the rows (the first click on a sheet just
        // opened): the boxes still show the client cell clicked.
        if (r >= TopCell && r < Grid->Randuri() && c >= LeftCell && c <= ultima) {
            if (Grid->ValoareIntreaga(r, c) != 0) {
                anuleaza = !Desfasurator::VerificaComision(bd, *Grid, r, c, OK, this);
            }
            CalculeazaStocRand(r);
            if (rNou >= TopCell && rNou < Grid->Randuri()) CalculeazaStocRand(rNou);
        }
        if (!anuleaza && cNou >= LeftCell && cNou <= ultima && rNou >= TopCell && rNou < Grid->Randuri())
            AfiseazaComision(rNou, cNou);
    } catch (const DbEroare &e) {
        ArataEroareDesf(e);
    }
}

void frmDesfasurator::AfiseazaComision(int r, int c)
{
    const auto texte = Desfasurator::AfiseazaComision(BazaDate::Curenta(), *Grid, r, c);
    // Shown whole, also past the boxes' typing limits ("12,5", "100").
    ArataIntreg(txtComision[0], texte ? texte->Comision : QString());
    ArataIntreg(txtComision[1], texte ? texte->CotaRetur : QString());
}

void frmDesfasurator::txtComision_Enter(int caseta)
{
    try {
        if (!Desfasurator::SalveazaComision(BazaDate::Curenta(), *Grid, Grid->RandActiv(), Grid->ColoanaActiva(), caseta,
                                            txtComision[size_t(caseta)]->text()))
            return;
    } catch (const DbEroare &e) {
        ArataEroareDesf(e);
        return;
    }
    if (caseta == 0) txtComision[1]->setFocus();
    else Grid->setFocus();
}

// ---------------------------------------------------------------------------
// Keys of the grid

void frmDesfasurator::Grid_Tasta(int &cod)
{
    const int r = Grid->RandActiv();
    if (cod == ::Grid::TastaF2 || cod == ::Grid::TastaF3) {
        try {
            Desfasurator::TransferComanda(BazaDate::Curenta(), *Grid, r, DataLucru,
                                          cod == ::Grid::TastaF2 ? Desfasurator::Transfer::Aduce : Desfasurator::Transfer::Trimite);
        } catch (const DbEroare &e) {
            ArataEroareDesf(e);
        }
        return;
    }
    // Enter in the last point column goes on with the first point cell of the next row.
    const int ultima = Grid->Coloane() - RightCell - 2;
    if (cod == ::Grid::TastaEnter && Grid->ColoanaActiva() == ultima && r >= TopCell && r < Grid->Randuri() - 1) {
        cod = 0;
        bool anuleaza = false;
        ParasesteCelula(r, ultima, r + 1, LeftCell, anuleaza);
        Grid->SetCelulaCurenta(r + 1, LeftCell);
    }
}

// ---------------------------------------------------------------------------
// Issues from stock

void frmDesfasurator::cmdAddItemFlex_Click()
{
    frmDesfAdd dlg(this, this);
    Dlg().ArataModal(dlg);
    if (!OK) return;
    AdaugaDinStoc(SelectieStoc);
}

int frmDesfasurator::AdaugaDinStoc(const std::vector<Desfasurator::PublicatieStoc> &selectie)
{
    int adaugate = 0;
    try {
        BazaDate &bd = BazaDate::Curenta();
        // The sources of every chosen issue, read at once.
        const auto surse = Desfasurator::SurseDinStoc(bd, selectie);
        for (size_t i = 0; i < selectie.size(); ++i) {
            const Desfasurator::PublicatieStoc &p = selectie[i];
            if (Desfasurator::PeFoaie(*Grid, p.PublicatieID, p.Nr, p.Nr2)) continue;
            if (!surse[i].first) continue;
            AdaugaRand(*Grid, surse[i].second);
            ++adaugate;
        }
    } catch (const DbEroare &e) {
        ArataEroareDesf(e);
    }
    QList<int> noi;
    for (int r = Grid->Randuri() - adaugate; r < Grid->Randuri(); ++r) noi << r;
    Grid->LargestePeEcran(ColPublicatie, noi);
    return adaugate;
}

// ---------------------------------------------------------------------------
// Freezing and printing

void frmDesfasurator::chkFreeze_Click()
{
    if (chkFreeze->isChecked()) {
        Grid->SetColoaneInghetate(ColDataRetur + 1);
        Grid->SetRanduriInghetate(TopCell);
        if (Grid->Randuri() > TopCell) Grid->Domeniu(TopCell, ColPublicatie, Grid->Randuri() - 1, ColDataRetur).SetCuloareFundal(Alb());
    } else {
        Grid->SetColoaneInghetate(1);
        Grid->SetRanduriInghetate(1);
    }
}

void frmDesfasurator::PregatestePagina()
{
    ComenziComune::PregatestePagina(*Grid, TopCell - 1, !chkOrientare->isChecked());
    // A publication's name prints whole, on as many lines as its cell needs.
    Grid->Pagina().ColoaneIncadrate = {ColPublicatie};
    QString firma, traseu;
    try {
        BazaDate &bd = BazaDate::Curenta();
        firma = VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM DateFirma ORDER BY rowid LIMIT 1")));
        traseu = VarText(bd.Scalar(QStringLiteral("SELECT DenTraseu FROM Traseu WHERE TraseuID = ?"), {int(TraseuDesf)}));
    } catch (const DbEroare &) {
        // A header without the names still prints the sheet.
    }
    Grid->Pagina().Antet = QStringLiteral(" DESFASURATOR: ") + firma + QStringLiteral(", Traseu: ") + traseu;
}

void frmDesfasurator::ChenareTiparire(bool tiparire)
{
    ComenziComune::ChenareTiparire(*Grid, TopCell - 1, true, tiparire);
}

void frmDesfasurator::Tipareste(const std::function<void()> &tipar, bool faraPrimulPunct)
{
    ::Grid &g = *Grid;
    const int c = g.Coloane();
    // Only a grid laid out as a sheet has the trailing columns to hide.
    const bool foaie = c >= LeftCell + 1 + RightCell;
    // The current row's yellow stays on the screen.
    FaraEvidentiere faraGalben(g, QColor(255, 255, 0), TopCell);
    ChenareTiparire(true);
    PregatestePagina();
    const int latStocAnterior = g.LatimeColoana(ColStocAnterior(c));
    const int latStocCurent = g.LatimeColoana(ColStocCurent(c));
    // Each column comes back as wide as it was: a hidden "Data Retur" (LatDRetur 0)
    // stays hidden after a preview or a print.
    const int latDataRetur = g.LatimeColoana(ColDataRetur);
    if (foaie) {
        g.SetLatimeColoana(ColStocAnterior(c), 0);
        g.SetLatimeColoana(ColStocCurent(c), 0);
        g.SetLatimeColoana(ColDataRetur, 0);
        if (faraPrimulPunct) g.SetLatimeColoana(LeftCell, 0);
    }
    tipar();
    if (foaie) {
        g.SetLatimeColoana(ColStocAnterior(c), latStocAnterior);
        g.SetLatimeColoana(ColStocCurent(c), latStocCurent);
        g.SetLatimeColoana(ColDataRetur, latDataRetur);
        if (faraPrimulPunct) g.SetLatimeColoana(LeftCell, 45);
    }
    ChenareTiparire(false);
}

void frmDesfasurator::cmdPrint_Click()
{
    Tipareste([this] { Grid->Tipareste(); }, false);
}

void frmDesfasurator::cmdPrintPreview_Click()
{
    Tipareste([this] { Grid->Previzualizeaza(100); }, false);
}

void frmDesfasurator::cmdPagini_Click()
{
    bool anulat = false;
    const QString raspuns =
        Dlg().InputBox(QStringLiteral("Scrie numarul paginii pe care vrei sa o tiparesti:"), QString(), QString(), &anulat);
    if (anulat) return;
    // A page is a whole number from 1 to 255; any other answer prints nothing.
    const double valoare = ValoareNumerica(raspuns.trimmed());
    if (!std::isfinite(valoare) || valoare < 1 || valoare > 255 || valoare != std::floor(valoare)) return;
    const int pagina = int(valoare);
    Tipareste([this, pagina] { Grid->TiparestePagina(pagina); }, true);
}
