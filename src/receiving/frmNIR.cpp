/*
 * Runs a modal window that either makes a goods receipt note from a day's deliveries or shows a
 * saved note laid out for printing, the choice resting on TipForm and NirID. When making one, the
 * date step fills the supplier box, "&OK" loads that supplier's lines not yet on a note, and the
 * save sends them to SalveazaNIR and loads the list again. When showing one, Form_Load finds the
 * note's date and supplier and ListeazaNIR writes headings, lines, totals and signature block into
 * the same grid. The supplier and date the grid was loaded for are kept in m_furnizorGrid and
 * m_dataGrid, since the controls can change before the save. Database errors are caught in the
 * step that meets them and shown in a message box.
 */
#include "receiving/frmNIR.h"

#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/Denumiri.h"
#include "foundation/Functii.h"
#include "foundation/Globale.h"
#include "foundation/Rutine.h"
#include "foundation/SumaTastata.h"
#include "platform/Calendar.h"
#include "platform/ComboMulti.h"
#include "platform/ComportamentDialog.h"
#include "platform/OrdineTab.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/Grid.h"
#include "platform/Masuri.h"
#include "receiving/CalculNIR.h"
#include "foundation/CotaTVA.h"
#include "receiving/PlajaNrActe.h"
#include "receiving/SalvareNIR.h"
#include "receiving/TextNumar.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <optional>

namespace {

// Shown in two places when a supplier has no lines left: as a grid row and in lblInfo. The label
// lies under the grid, so the row is what is seen while the grid is visible, and the label once
// the grid is hidden.
const QString kFaraMarfa = QStringLiteral("De la acest furnizor nu mai exista marfa.");

QLabel *Eticheta(QWidget *parinte, const char *nume, const QString &text)
{
    auto *l = new QLabel(text, parinte);
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

// `lungime` limits the characters that can be typed. For "Nr. act" it is 7, and the bounds checked
// in VerificaDateReceptie rest on that length.
QLineEdit *Caseta(QWidget *parinte, const char *nume, int lungime)
{
    auto *t = new QLineEdit(parinte);
    t->setObjectName(QString::fromLatin1(nume));
    t->setMaxLength(lungime);
    return t;
}

// Shows the error and returns, so each caller decides what follows: cmdSave_Click stops and keeps
// the typed data, while Form_Load goes on to list the note.
void RaporteazaEroare(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK);
}

// Heights of the two bars, in pixels.
constexpr int kBara = 40;
// Aranjeaza takes both heights off the space left for the grid when a receipt is being made, and
// only kBara when a saved note is shown.
constexpr int kPanou = 40;

} // namespace

// Builds the controls and their connections but reads no data. The database work waits for the
// first show, when Form_Load looks at TipForm and NirID.
frmNIR::frmNIR(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNIR"));
    setWindowTitle(QStringLiteral("Listare note de intrare receptie"));
    setModal(true);
    // Qt holds back the resize event of a window not yet shown, so Aranjeaza is not called from
    // here before the bars and the grid it places exist.
    resize(1300, 680);

    // The message label lies beneath the grid: made first, so the grid covers it.
    lblInfo = Eticheta(this, "lblInfo", QString());
    QFont mare = lblInfo->font();
    mare.setPointSize(18);
    lblInfo->setFont(mare);
    lblInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInfo->setWordWrap(true);
    lblInfo->hide();

    // Top bar, left to right.
    picBara = new QWidget(this);
    picBara->setObjectName(QStringLiteral("picBara"));
    datData = new Calendar(picBara);
    datData->setObjectName(QStringLiteral("datData"));
    datData->setGeometry(8, 8, 110, 24);
    cboFurnizor = new ComboMulti(picBara);
    cboFurnizor->setObjectName(QStringLiteral("cboFurnizor"));
    cboFurnizor->setGeometry(126, 8, 280, 24);
    cmdOK = Buton(picBara, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a afisa publicatiile intrate in Data selectata"));
    cmdOK->setGeometry(414, 6, 70, 28);
    cmdIesire = Buton(picBara, QStringLiteral("cmdIesire"), QStringLiteral("Iesire din NIR"));
    cmdIesire->setGeometry(492, 6, 150, 28);
    cmdPreview = Buton(picBara, QStringLiteral("cmdPreview"), QStringLiteral("Preview"));
    cmdPreview->setGeometry(650, 6, 90, 28);
    cmdTiparire = Buton(picBara, QStringLiteral("cmdTiparire"), QStringLiteral("Tiparire"));
    cmdTiparire->setGeometry(748, 6, 90, 28);
    cmdTiparTot = Buton(picBara, QStringLiteral("cmdTiparTot"), QStringLiteral("Tipar Tot"));
    cmdTiparTot->setGeometry(846, 6, 90, 28);
    cmdExport = Buton(picBara, QStringLiteral("cmdExport"), QStringLiteral(" Excel"));
    cmdExport->setGeometry(944, 6, 90, 28);
    // The output buttons start hidden. Form_Load shows print, preview and export for a saved note;
    // while a receipt is being made, export appears once IncarcaMarfaFurnizor has found lines.
    cmdPreview->hide();
    cmdTiparire->hide();
    cmdTiparTot->hide();
    cmdExport->hide();

    // The receipt panel, left to right.
    picReceptie = new QWidget(this);
    picReceptie->setObjectName(QStringLiteral("picReceptie"));
    Eticheta(picReceptie, "lblNrNir", QStringLiteral("Nr NIR"))->setGeometry(8, 10, 50, 20);
    txtNrNir = Caseta(picReceptie, "txtNrNir", 10);
    txtNrNir->setReadOnly(true);
    // Focus by click lets the number be selected and copied, while Tab passes over a field that
    // cannot be edited.
    txtNrNir->setFocusPolicy(Qt::ClickFocus);
    txtNrNir->setGeometry(60, 8, 90, 24);
    Eticheta(picReceptie, "lblAct", QStringLiteral("Tip act"))->setGeometry(162, 10, 50, 20);
    cboAct = new QComboBox(picReceptie);
    cboAct->setObjectName(QStringLiteral("cboAct"));
    cboAct->setGeometry(214, 8, 190, 24);
    Eticheta(picReceptie, "lblSerie", QStringLiteral("Serie"))->setGeometry(416, 10, 40, 20);
    txtSerie = Caseta(picReceptie, "txtSerie", 6);
    txtSerie->setGeometry(458, 8, 80, 24);
    Eticheta(picReceptie, "lblNrAct", QStringLiteral("Nr. act"))->setGeometry(550, 10, 50, 20);
    txtNrAct = Caseta(picReceptie, "txtNrAct", 7);
    txtNrAct->setGeometry(602, 8, 90, 24);
    // The text stands until IncarcaMarfaFurnizor writes the date of the loaded lines here.
    lblData = Eticheta(picReceptie, "lblData", QStringLiteral("Data????"));
    lblData->setGeometry(704, 10, 220, 20);
    cmdSave = Buton(picReceptie, QStringLiteral("cmdSave"), QStringLiteral("Salvare receptie"));
    cmdSave->setToolTip(QStringLiteral("Clic aici pentru salvarea Receptiei"));
    cmdSave->setGeometry(930, 6, 150, 28);

    // The member Grid hides the class of the same name inside this class, hence `::Grid` for the
    // type and its constants throughout.
    Grid = new ::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetNumerotareRanduri(false);
    Grid->AplicaStilComun();
    Grid->SetRanduri(1);

    // The focus colour as elsewhere. Enter presses "&OK", the default button, from the
    // date and the supplier; in the receipt panel ("Tip act", "Serie", "Nr. act") it
    // runs the save, the panel's own command ("&OK" would reload the lines and clear
    // what was typed there). A focused button answers Enter itself.
    ComportamentDialog::Aplica(this, OptiuniComportament::CuloareSiSelectie());
    cmdOK->setDefault(true);
    datData->SetEnterLaImplicit(true);
    for (QLineEdit *t : {txtSerie, txtNrAct}) EnterApasa::Pe(t, cmdSave);

    connect(datData, &Calendar::Change, this, &frmNIR::datData_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmNIR::cmdOK_Click);
    connect(cmdIesire, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSave, &QPushButton::clicked, this, &frmNIR::cmdSave_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmNIR::cmdExport_Click);
    connect(cmdTiparire, &QPushButton::clicked, this, &frmNIR::cmdTiparire_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmNIR::cmdPreview_Click);
    // Choosing a kind moves on to the next field.
    connect(cboAct, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // The move waits for the next turn of the event loop, when the combo box has finished
        // handling the choice. The focus test then leaves the focus alone if it has already gone
        // elsewhere, and `this` as context drops the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (cboAct->hasFocus()) focusNextChild();
        });
    });
    // The combo box is no line edit, so its Enter key is caught in eventFilter instead of through
    // EnterApasa.
    cboAct->installEventFilter(this);

    Aranjeaza();
}

frmNIR::~frmNIR() = default;

// Qt can send a show event more than once, for example when the window is restored after being
// minimised; Form_Load guards itself against a second run.
void frmNIR::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Form_Load();
}

bool frmNIR::eventFilter(QObject *o, QEvent *e)
{
    if (o == cboAct && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The save, as its button does.
            if (cmdSave->isVisible() && cmdSave->isEnabled()) cmdSave->click();
            // The key is consumed even when the save button is hidden or disabled. Passed on,
            // Enter would reach the dialog's default button "&OK", which reloads the lines and
            // clears the panel.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- load and layout

void frmNIR::Form_Load()
{
    if (m_incarcat) return;
    // Set before any date is put into datData: datData_Change returns early while this is false,
    // so setting it after SetData would leave the supplier list unfilled on opening.
    m_incarcat = true;
    if (TipForm == 2) {
        setWindowTitle(QStringLiteral("Creare receptie"));
        cmdIesire->setText(QStringLiteral("Iesire din Receptii"));
        datData->SetData(DataLucru); // runs the date step
    } else if (TipForm == 1 && NirID != 0) {
        cmdTiparire->show();
        cmdPreview->show();
        cmdExport->show();
        picReceptie->hide();
        // Stays 0 when the note or its supplier is not found or the read fails. The listing still
        // runs then, because ListeazaNIR takes the supplier's name from the box and not from this
        // key.
        qint32 furnizor = 0;
        try {
            BazaDate &bd = BazaDate::Curenta();
            Recordset nir = bd.OpenRecordset(QStringLiteral("SELECT DataNIR, ActID FROM Niruri WHERE NIRID = ?"), {NirID});
            if (!nir.Eof()) {
                DataLucru = nir.Date(QStringLiteral("DataNIR"));
                Recordset f = bd.OpenRecordset(QStringLiteral("SELECT F.FurnizorID, F.Denumire FROM Furnizori AS F INNER JOIN "
                                                              "ActeIntrari AS A ON F.FurnizorID = A.FurnizorID WHERE A.ActID = ?"),
                                               {nir.Long(QStringLiteral("ActID"))});
                if (!f.Eof()) {
                    furnizor = qint32(f.Long(QStringLiteral("FurnizorID")));
                    // Must come before ListeazaNIR, which prints the text of this box in the
                    // sentence naming the supplier.
                    cboFurnizor->SetText(f.Text(QStringLiteral("Denumire")));
                }
            }
        } catch (const DbEroare &e) {
            RaporteazaEroare(e);
        }
        datData->SetData(DataLucru); // the date step does nothing in this mode
        datData->SetBlocat(true);
        cboFurnizor->setEnabled(false);
        ListeazaNIR(furnizor, DataLucru);
    } else if (TipForm == 1) {
        MsgBox(QStringLiteral("Asta nu e finalizata inca"), Mesaj::OK);
    }
    // The constructor already placed the controls, but the grid's position depends on TipForm and
    // NirID, so it is worked out again once the mode has been acted on.
    Aranjeaza();
}

void frmNIR::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Aranjeaza();
}

void frmNIR::Aranjeaza()
{
    // A minimised window has no useful size to lay out from; restoring it brings another resize.
    if (isMinimized()) return;
    const int latime = width();
    picBara->setGeometry(0, 0, latime, kBara);
    picReceptie->setGeometry(0, kBara, latime, kPanou);
    // The same test as the saved-note branch of Form_Load, which hides the receipt panel. The two
    // must agree, or the grid would cover the panel or leave an empty band in its place.
    const bool vizualizare = TipForm == 1 && NirID != 0;
    const int sus = vizualizare ? kBara + TwipsLaPixeli(50) : kBara + kPanou + TwipsLaPixeli(100);
    const int inaltime = vizualizare ? height() - TwipsLaPixeli(1000) : height() - kBara - kPanou - TwipsLaPixeli(100);
    // qMax keeps width and height from going negative when the window is smaller than the bars and
    // margins taken off it.
    Grid->setGeometry(0, sus, qMax(0, latime - TwipsLaPixeli(100)), qMax(0, inaltime));
    lblInfo->setGeometry(0, sus + 20, latime, 80);
}

void frmNIR::ArataInfo(const QString &text)
{
    lblInfo->setText(text);
    lblInfo->show();
}

// Gives day, month name and year separated by spaces. NumeLuna counts from 0, so day 5 of month 3
// gives "5", NumeLuna[2] and the year. An invalid date has month 0, which would index before the
// first name, so it returns an empty text first.
QString frmNIR::DataInCuvinte(const QDate &d) const
{
    if (!d.isValid()) return {};
    return QString::number(d.day()) + QLatin1Char(' ') + Globale::NumeLuna[size_t(d.month() - 1)] + QLatin1Char(' ') +
           QString::number(d.year());
}

// ---------------------------------------------------------------- date and OK steps

void frmNIR::datData_Change()
{
    // The working date follows the control in both modes, ahead of the test below; the steps after
    // it concern only the making of a receipt.
    DataLucru = datData->Data();
    if (TipForm != 2 || !m_incarcat) return;
    try {
        // Lists the suppliers with goods on that day, whether or not their lines are already on a
        // note. A supplier listed here can therefore still have nothing left to receive, which
        // IncarcaMarfaFurnizor reports.
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT DISTINCT FurnizorID FROM DetaliiPublicatie WHERE Data = ? AND FurnizorID <> 0 "
                           "ORDER BY FurnizorID"),
            {DataLucru});
        if (rs.Eof()) {
            ArataInfo(QStringLiteral("In ") + DataLucru.toString(QStringLiteral("dd.MM.yyyy")) +
                      QStringLiteral(" nu a intrat marfa de la nici un furnizor"));
            cboFurnizor->Clear();
            // Hiding the grid also uncovers lblInfo, which lies beneath it. With the supplier box,
            // "&OK" and the panel gone, no load or save can be started until another date is
            // chosen.
            for (QWidget *w : {static_cast<QWidget *>(cboFurnizor), static_cast<QWidget *>(cmdOK), picReceptie,
                               static_cast<QWidget *>(Grid), static_cast<QWidget *>(cmdExport)})
                w->hide();
            return;
        }
        IncarcaFurnizoriSiActe(rs);
        lblInfo->hide();
        // The panel, grid and export button are not shown here: if an empty day hid them, they
        // return when IncarcaMarfaFurnizor finds lines. A grid still filled from an earlier date
        // stays as it was until "&OK" is pressed.
        cboFurnizor->show();
        cmdOK->show();
    } catch (const DbEroare &e) {
        RaporteazaEroare(e);
    }
}

// Fills both lists from scratch on each date change. `furnizori` is the caller's open recordset,
// already known to have rows, and is rewound before it is walked.
void frmNIR::IncarcaFurnizoriSiActe(Recordset &furnizori)
{
    BazaDate &bd = BazaDate::Curenta();
    cboAct->clear();
    for (const PlajaNrActe::TipAct &t : PlajaNrActe::TipuriGrup(bd, PlajaNrActe::Grup::ActeFurnizor))
        cboAct->addItem(t.Denumire, t.TipActID);
    // No kind is chosen in advance; VerificaDateReceptie refuses the save while the index is -1.
    // Each item's data holds the TipActID that cmdSave_Click reads back.
    cboAct->setCurrentIndex(-1);

    cboFurnizor->SetColumnCount(2);
    // Bound and text columns are numbered from 1, but List and SetList count from 0. The key is
    // thus bound column 1 and List(row, 0), and the name is text column 2 and SetList(row, 1).
    cboFurnizor->SetBoundColumn(1);
    cboFurnizor->SetTextColumn(2);
    cboFurnizor->SetColumnWidths(QStringLiteral("1;30"));
    cboFurnizor->Clear();
    // Made once ahead of the loop and asked for a name by key on each pass, so the loop itself
    // holds no query text.
    const Denumiri nume(bd, QStringLiteral("SELECT FurnizorID, Denumire FROM Furnizori"));
    for (furnizori.MoveFirst(); !furnizori.Eof(); furnizori.MoveNext()) {
        const QVariant id = furnizori.Field(QStringLiteral("FurnizorID"));
        const int rand = cboFurnizor->AddItem(VarLong(id));
        cboFurnizor->SetList(rand, 1, nume(id));
    }
    // Picks the first supplier, the one with the lowest key, as the caller's query orders by
    // FurnizorID.
    if (cboFurnizor->ListCount() > 0) cboFurnizor->SetListIndex(0);
}

// Loads the lines of the supplier chosen in the box for DataLucru. It answers the button and is
// also called by cmdSave_Click to refresh the list after a save.
void frmNIR::cmdOK_Click()
{
    if (cboFurnizor->ListIndex() < 0) {
        MsgBox(QStringLiteral("Selectati un furnizor!"), Mesaj::OK);
        return;
    }
    ClepsidraActiva clepsidra;
    if (TipForm == 2) IncarcaMarfaFurnizor(DataLucru, qint32(VarLong(cboFurnizor->List(cboFurnizor->ListIndex(), 0))));
}

void frmNIR::IncarcaMarfaFurnizor(const QDate &zi, qint32 furnizor)
{
    // The document fields are emptied before any check, so they are blank even when the load stops
    // early. After a save this readies the panel for the next document.
    txtNrAct->clear();
    txtSerie->clear();
    cboAct->setCurrentIndex(-1);
    try {
        BazaDate &bd = BazaDate::Curenta();
        // Checks the note numbering before the grid is touched: if it fails, the lines already on
        // screen stay, together with the supplier and date they were loaded for. Warnings are
        // shown but do not stop the load.
        const PlajaNrActe::Verificare v = PlajaNrActe::VerificaNIR(bd);
        for (const QString &a : v.Avertismente) MsgBox(a, Mesaj::OK);
        if (!v.Ok) {
            MsgBox(v.Eroare, Mesaj::OK);
            return;
        }
        // For display only: the request built in cmdSave_Click carries no note number.
        txtNrNir->setText(QString::number(v.NrCurent));

        // Drawing is held off while the rows are rebuilt. Each way out from here on, including the
        // empty day and the database error, must turn it on again or the grid would stop
        // repainting.
        Grid->SetRedesenare(false);
        Grid->SetRanduri(1);
        // Counts the whole day, for all suppliers, so that a day without any delivery gets its own
        // message, distinct from a supplier with nothing left.
        if (VarLong(bd.Scalar(QStringLiteral("SELECT COUNT(*) FROM DetaliiPublicatie WHERE Data = ?"), {zi})) == 0) {
            Grid->SetRedesenare(true);
            MsgBox(QStringLiteral("In data de ") + DataInCuvinte(zi) + QStringLiteral(" nu a intrat nici o publicatie"), Mesaj::OK);
            return;
        }
        Grid->SetColoane(8);
        Grid->SetFontImplicit(Globale::FontRaport.Font(6));
        Grid->SetInaltimeImplicita(14);
        // Column 1 has width 0: it holds the publication key, which VerificaDateReceptie and
        // cmdSave_Click read to tell data rows from the others. Column 7 is the tick.
        const int latimi[] = {15, 0, 30, 450, 66, 50, 50, 40};
        for (int c = 0; c < 8; ++c) {
            Grid->SetLatimeColoana(c, latimi[c]);
            Grid->BlocheazaColoana(c, false);
            Grid->SetTip(c, ::Grid::TipText);
        }
        Grid->SetTip(7, ::Grid::TipBifa);
        lblData->setText(QStringLiteral("Data: ") + DataInCuvinte(zi));
        // Row text starts at column 1, so "ID" falls in the hidden column. This caption row has no
        // key there, and the save passes over it.
        Grid->AdaugaRand(QStringLiteral("ID\tNr\tDenumire\tNr\tCant\tPret"));

        // NIRID = 0 keeps the lines not yet on a note. The inner joins leave out a line whose
        // publication or kind is missing, and IntrariID fixes the order among lines of one
        // publication.
        Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT D.IntrariID, D.PublicatieID, D.Nr, D.Nr2, D.CantitateSuma, D.Pret, T.DenScurta, "
                           "P.DenPublicatie FROM (DetaliiPublicatie AS D INNER JOIN Publicatii AS P ON D.PublicatieID = "
                           "P.PublicatieID) INNER JOIN TipPublicatii AS T ON P.TipID = T.TipID WHERE D.Data = ? AND "
                           "D.FurnizorID = ? AND D.NIRID = 0 ORDER BY P.DenPublicatie, D.IntrariID"),
            {zi, furnizor});
        // Records whose lines the grid now holds. The save uses these two values and not the
        // controls, so choosing another supplier or date without pressing "&OK" cannot attach the
        // lines to the wrong one.
        m_furnizorGrid = furnizor;
        m_dataGrid = zi;
        if (rs.Eof()) {
            m_faraLinii = true;
            // Two tabs leave columns 1 and 2 empty and put the message in column 3, the wide one.
            // Without a key in column 1 the row is not taken for a line at save.
            Grid->AdaugaRand(QStringLiteral("\t\t") + kFaraMarfa);
            ArataInfo(kFaraMarfa);
            cmdExport->hide();
        } else {
            m_faraLinii = false;
            int nr = 0;
            for (; !rs.Eof(); rs.MoveNext()) {
                // Seven cells for columns 1 to 7, in the order of the widths above. The last, "1",
                // makes each line start ticked, so the user unticks what is not to be received.
                const QStringList celule = {
                    QString::number(rs.Long(QStringLiteral("PublicatieID"))),
                    QString::number(++nr),
                    rs.Text(QStringLiteral("DenScurta")) + QLatin1Char(' ') + rs.Text(QStringLiteral("DenPublicatie")),
                    TextNumar(rs.Field(QStringLiteral("Nr")), rs.Field(QStringLiteral("Nr2"))),
                    QString::number(rs.Long(QStringLiteral("CantitateSuma"))),
                    CifreLinie::TextPret(rs.Cur(QStringLiteral("Pret"))),
                    QStringLiteral("1"),
                };
                const int r = Grid->AdaugaRand(celule.join(QLatin1Char('\t')));
                // The tag carries the key of the delivery line itself. The visible key is the
                // publication's, which may repeat when several lines bring the same publication,
                // so the save identifies lines by this tag.
                Grid->SetTag(r, 1, QString::number(rs.Long(QStringLiteral("IntrariID"))));
            }
            picReceptie->show();
            Grid->show();
            lblInfo->hide();
            cmdExport->show();
        }
        // Locks the columns that hold data and leaves column 7 open, so that the tick can still be
        // changed.
        for (int c = 1; c <= 6; ++c) Grid->BlocheazaColoana(c, true);
        Grid->SetRedesenare(true);
        Grid->Redeseneaza();
    } catch (const DbEroare &e) {
        Grid->SetRedesenare(true);
        RaporteazaEroare(e);
    }
}

// ---------------------------------------------------------------- save

bool frmNIR::VerificaDateReceptie()
{
    if (cboAct->currentIndex() < 0) {
        MsgBox(QStringLiteral("Selectati tipul de act cu care receptionati marfa si salvati din nou"), Mesaj::OK);
        cboAct->setFocus();
        return false;
    }
    if (txtSerie->text().isEmpty()) {
        MsgBox(QStringLiteral("Scrieti seria actului cu care receptionati marfa si salvati din nou"), Mesaj::OK);
        txtSerie->setFocus();
        return false;
    }
    Currency valoare;
    // An empty, unreadable or zero number gets the same request to write one; whether it is a
    // whole number within range is checked next.
    if (SumaTastata::Citeste(txtNrAct->text(), valoare) != SumaTastata::Rezultat::Ok || valoare.IsZero()) {
        MsgBox(QStringLiteral("Scrieti numarul actului cu care receptionati marfa si salvati din nou"), Mesaj::OK);
        txtNrAct->setFocus();
        return false;
    }
    qint64 numar = 0;
    // The bounds are what 7 characters can hold: seven digits reach 9999999, and a minus sign with
    // six digits reaches -999999.
    if (!SumaTastata::IntregSauSpune(txtNrAct->text(), QStringLiteral("Nr. act"), -999999, 9999999, numar, false)) {
        txtNrAct->setFocus();
        return false;
    }
    m_numarAct = numar;
    // Two flags, so that a grid without lines and a grid with lines but no tick get different
    // messages.
    bool linii = false, bifate = false;
    for (int r = 1; r < Grid->Randuri(); ++r) {
        if (Grid->Valoare(r, 1) == 0) continue;
        linii = true;
        if (Grid->Text(r, 7) == u"1") bifate = true;
    }
    if (!linii) {
        MsgBox(QStringLiteral("Nu exista date pentru salvare."), Mesaj::OK);
        return false;
    }
    if (!bifate) {
        MsgBox(QStringLiteral("Bifati publicatiile pe care doriti sa la salvati!"), Mesaj::OK);
        return false;
    }
    return true;
}

void frmNIR::cmdSave_Click()
{
    if (!VerificaDateReceptie()) return;
    CerereSalvareNIR c;
    c.FurnizorID = m_furnizorGrid;
    c.Data = m_dataGrid;
    c.TipActID = qint32(cboAct->currentData().toLongLong());
    c.Serie = txtSerie->text();
    c.NumarAct = m_numarAct;
    // All data rows go into the request, ticked or not, each with its tick. The grid row goes
    // along so that a line the save does not find can be named by its row.
    for (int r = 1; r < Grid->Randuri(); ++r) {
        if (Grid->Valoare(r, 1) == 0) continue;
        c.Randuri.push_back({r, Grid->Tag(r, 1).toLongLong(), Grid->Text(r, 7) == u"1"});
    }
    RezultatSalvareNIR rez;
    try {
        rez = SalveazaNIR(BazaDate::Curenta(), c);
    } catch (const DbEroare &e) {
        RaporteazaEroare(e);
        // Leaving before the reload keeps the typed document data and the ticks, so the user can
        // try again.
        return;
    }
    for (int r : rez.RanduriNegasite) MsgBox(MesajRandNegasit(r), Mesaj::OK);
    // The reload reads the supplier now selected in the box and DataLucru, which may differ from
    // what was just saved. The row messages come first, while the rows they refer to are still on
    // screen.
    cmdOK_Click();
}

// ---------------------------------------------------------------- export and print

void frmNIR::cmdExport_Click()
{
    // The proposed name joins day, month name and year without spaces: day 5 of month 3 gives "5",
    // NumeLuna[2] and the year run together. An invalid date gives an empty name instead of an
    // index before the first month.
    const QString nume = DataLucru.isValid()
                             ? QString::number(DataLucru.day()) + Globale::NumeLuna[size_t(DataLucru.month() - 1)] +
                                   QString::number(DataLucru.year())
                             : QString();
    Functii().ExportExcel(*Grid, QStringLiteral("C:\\"), nume);
}

void frmNIR::SetarePagina()
{
    // A reference to the grid's own settings, so the assignments take effect directly. Print and
    // preview both call this first and so share one page layout.
    SetarePaginaGrid &p = Grid->Pagina();
    p.Hartie = 9;
    p.Orientare = 1;
    p.MargineSus = 1.0;
    p.MargineJos = 0.5;
    p.MargineStanga = 0.5;
    // The note is one page wide: amounts that widened their columns print in a
    // smaller type rather than on sheets of their own.
    p.LaLatimePaginii = true;
    // A later sheet starts with the column captions (row 7), not the heading.
    p.RanduriTitlu = 7;
    p.PrimulRandTitlu = 7;
}

void frmNIR::cmdTiparire_Click()
{
    if (MsgBox(QStringLiteral("Sigur vreti sa tipariti?"), Mesaj::YesNo) != Mesaj::RaspunsYes) return;
    SetarePagina();
    // Column 13, "Com %", is left off the printed note by giving it no width during the print. The
    // 25 put back afterwards is its designed width in ListeazaNIR; the two must be changed
    // together.
    Grid->SetLatimeColoana(13, 0);
    Grid->Tipareste();
    Grid->SetLatimeColoana(13, 25);
}

// The preview shows the note as the screen does, "Com %" included.
void frmNIR::cmdPreview_Click()
{
    SetarePagina();
    Grid->Previzualizeaza(100);
}

// ---------------------------------------------------------------- the printed note

namespace {

// The note's title and column captions show whole at the columns' own widths (the
// table fills the page's width). The title stands on one line, in a smaller type
// when it is longer than its cells (down to 7 points, then it wraps and its row
// grows). A caption wraps at its words inside its 40-pixel row, in a smaller type
// when a word is wider than its column or the lines do not fit the row.
// The table is as wide as the page: when its amounts widened columns beyond the
// designed widths, the whole note takes a smaller type (down to 6 points) until the
// table is back within them, so that it prints on one page's width.
void IncapeNIRPePagina(::Grid &g, const int (&latimi)[15])
{
    // Column 0 is not counted. With the widths from ListeazaNIR, columns 1 to 14 add up to 730,
    // the limit the table is brought back to.
    int proiect = 0;
    for (int c = 1; c <= 14; ++c) proiect += latimi[c];
    const auto total = [&g] {
        int s = 0;
        for (int c = 1; c <= 14; ++c) s += g.LatimeColoana(c);
        return s;
    };
    QFont f = g.FontImplicit();
    // Each pass takes half a point off, so a note starting at 8 points gets at most four tries
    // before the floor of 6. A font sized in pixels reports a point size of -1 in Qt, and the loop
    // then does not run.
    while (total() > proiect && f.pointSizeF() > 6) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        g.SetFontImplicit(f);
        // Back to the designed widths; a column widens again where an amount needs it.
        for (int c = 1; c <= 14; ++c) g.SetLatimeColoana(c, latimi[c]);
    }
}

void AsezaTitlurileNIR(::Grid &g)
{
    ::DomeniuGrid titlu = g.Domeniu(3, 3, 3, 14);
    // Tells whether the title breaks over lines by comparing the height needed without wrapping
    // and with it. It leaves wrapping on, which the row height set below relies on.
    const auto seImparte = [&] {
        titlu.SetIncadrare(false);
        const int unRand = g.InaltimeNecesara(3, 3);
        titlu.SetIncadrare(true);
        return g.InaltimeNecesara(3, 3) > unRand;
    };
    // seImparte stands first in the condition so that it runs at least once and wrapping is on at
    // the end, even for a title already at 7 points or less. From 9 points, at most four steps
    // lead down to 7.
    for (double m = g.MarimeFont(3, 3); seImparte() && m > 7;) {
        m -= 0.5;
        g.SetMarimeFont(3, 3, m);
    }
    g.SetInaltimeRand(3, qMax(g.InaltimeRand(3), g.InaltimeNecesara(3, 3)));

    // The tallest need is gathered here and applied after the loop. Setting it inside would make
    // the row higher for later captions, which would then be fitted to a different height than the
    // earlier ones.
    int inaltime = g.InaltimeRand(7);
    for (int c = 1; c <= 14; ++c) {
        // A column without width can never fit its caption, so it would be shrunk to the floor for
        // nothing and could push up the row.
        if (g.LatimeColoana(c) <= 0) continue;
        for (double m = g.MarimeFont(7, c);
             (g.LatimeNecesara(c, {7}) > g.LatimeColoana(c) || g.InaltimeNecesara(7, c) > g.InaltimeRand(7)) && m > 5;) {
            m -= 0.5;
            g.SetMarimeFont(7, c, m);
        }
        inaltime = qMax(inaltime, g.InaltimeNecesara(7, c));
    }
    g.SetInaltimeRand(7, inaltime);
}

// Names show whole: the firm's heading lines and the publications' names wrap at their
// words inside their cells, and their rows grow to the lines they need; the issue
// column is as wide as its widest issue.
void AsezaNumeleNIR(::Grid &g)
{
    // Wrapping is turned on before measuring, because the height needed depends on it. The row is
    // never made lower than it was.
    const auto creste = [&g](int r, int c) {
        g.Domeniu(r, c, r, c).SetIncadrare(true);
        g.SetInaltimeRand(r, qMax(g.InaltimeRand(r), g.InaltimeNecesara(r, c)));
    };
    // The second bound matters for a note without lines, where ListeazaNIR has cut the grid back
    // to one row.
    for (int r = 1; r <= 4 && r < g.Randuri(); ++r) creste(r, 1);
    // The line rows: from under the captions down to the totals row ("TOTAL DE PLATA").
    // An issue ("12345/AB") widens its column rather than lose its first digits.
    QList<int> linii;
    for (int r = 8; r < g.Randuri(); ++r) {
        // The text must stay the same as the start of the label ListeazaNIR writes in the totals
        // row. It ends the search there, so the signature rows below are not treated as lines; in
        // line rows column 1 holds the running number.
        if (g.Text(r, 1).startsWith(QStringLiteral("TOTAL DE PLATA"))) break;
        linii << r;
    }
    g.LargesteColoane(linii, {3});
    for (int r : linii) creste(r, 2);
}

} // namespace

// Rebuilds the whole grid as the printed note for NirID: firm and title in rows 1 to 4, the
// introductory sentences in 5 and 6, captions in 7, lines from 8, then totals and the signature
// block. `data` appears in the title.
void frmNIR::ListeazaNIR(qint32 furnizor, const QDate &data)
{
    Q_UNUSED(furnizor); // the supplier's name comes from the box
    ::Grid &g = *Grid;
    g.SetRedesenare(false);
    try {
        BazaDate &bd = BazaDate::Curenta();
        // Cutting back to one row first drops the rows of an earlier listing; the eight rows set
        // next are row 0 and the heading rows 1 to 7, so the first appended line becomes row 8.
        g.SetRanduri(1);
        g.SetColoane(15);
        g.SetRanduri(8);
        g.SetFontImplicit(Globale::FontRaport.Font(6));
        g.SetInaltimeImplicita(14);
        g.AplicaStilComun();
        // Designed widths for columns 0 to 14. IncapeNIRPePagina takes exactly 15 values and
        // returns to them when it reduces the type.
        const int latimi[] = {15, 30, 185, 33, 32, 32, 60, 55, 50, 30, 50, 60, 48, 25, 40};
        for (int c = 0; c < 15; ++c) {
            g.SetLatimeColoana(c, latimi[c]);
            g.SetTip(c, ::Grid::TipText);
            g.BlocheazaColoana(c, false);
        }
        g.SetDoarCitire(true);

        Recordset firma = bd.OpenRecordset(QStringLiteral("SELECT Denumire, CodFiscal, Oras, Judet FROM DateFirma"));
        // Without a firm record the fields are empty texts, and the heading keeps its fixed words.
        const auto campFirma = [&](const char *nume) {
            return firma.Eof() ? QString() : firma.Text(QString::fromLatin1(nume));
        };
        setWindowTitle(campFirma("Denumire"));
        const QString antet[4] = {campFirma("Denumire"), QStringLiteral("Cod fiscal: ") + campFirma("CodFiscal"),
                                  campFirma("Oras"), QStringLiteral("Judetul ") + campFirma("Judet")};
        for (int r = 1; r <= 4; ++r) {
            g.Domeniu(r, 1, r, 2).Uneste();
            g.SetText(r, 1, antet[r - 1]);
        }
        g.Domeniu(3, 3, 3, 14).Uneste();
        g.SetText(3, 3, QStringLiteral("     NOTA DE RECEPTIE SI CONSTATARE DE DIFERENTE    Nr. ") + QString::number(NirID) +
                            QStringLiteral(" / ") + DataInCuvinte(data));
        g.Domeniu(5, 2, 5, 14).Uneste();
        g.Domeniu(6, 2, 6, 14).Uneste();

        const qint64 actNota = VarLong(bd.Scalar(QStringLiteral("SELECT ActID FROM Niruri WHERE NIRID = ?"), {NirID}));
        Recordset act = bd.OpenRecordset(QStringLiteral("SELECT T.Denumire, A.Serie, A.Numar FROM TipActe AS T INNER JOIN "
                                                        "ActeIntrari AS A ON T.TipActID = A.TipActID WHERE A.ActID = ?"),
                                         {actNota});
        // As for the firm: if the note's document is not found, the sentence is printed with empty
        // places for kind, series and number.
        const auto campAct = [&](const char *nume) { return act.Eof() ? QString() : act.Text(QString::fromLatin1(nume)); };
        const QString margine(14, QLatin1Char(' '));
        g.SetText(5, 2, margine + QStringLiteral("Comisia de receptie a receptionat valorile materiale furnizate de ") +
                            cboFurnizor->Text());
        g.SetText(6, 2, margine + QStringLiteral("cu document insotitor ") + campAct("Denumire") + QStringLiteral(" seria ") +
                            campAct("Serie") + QStringLiteral(" nr.  ") + campAct("Numar") + QStringLiteral("  si a constatat:"));

        const QStringList titluri = {QStringLiteral("Nr. crt."), QStringLiteral("Denumire produs"), QStringLiteral("Nr"),
                                     QStringLiteral("UM"), QStringLiteral("Cant."), QStringLiteral("Pret (RON) fara TVA"),
                                     QStringLiteral("Val (RON) fara TVA"), QStringLiteral("TVA deduct."),
                                     QStringLiteral("Cota TVA"), QStringLiteral("Pret (RON) gestiune"),
                                     QStringLiteral("Val (RON) gestiune"), QStringLiteral("TVA neexigib."),
                                     QStringLiteral("Com %"), QStringLiteral("Val. adaos (RON)")};
        // Caption c - 1 belongs to column c. The cells of each line below follow the same order,
        // so a column added or moved has to change in both lists, in the widths and in the column
        // numbers of the totals.
        for (int c = 1; c <= 14; ++c) g.SetText(7, c, titluri[c - 1]);
        g.SetInaltimeRand(7, 40);
        g.Domeniu(7, 1, 7, 14).SetAliniere(::Grid::CentruCentru).SetIncadrare(true);

        // The lines come from the query text SqlLiniiNIR returns, put in place of %1. The one
        // bound value, NirID, answers a placeholder inside that text, as there is none in the part
        // written here.
        Recordset linii = bd.OpenRecordset(
            QStringLiteral("SELECT P.DenPublicatie, D.Nr, D.Nr2, D.CantitateSuma, D.Pret, D.PretAchizitie, D.TVA, D.Comision, "
                           "D.FurnizorID, D.ActID FROM Publicatii AS P INNER JOIN %1 AS D ON P.PublicatieID = "
                           "D.PublicatieID ORDER BY P.DenPublicatie, D.IntrariID, D.Arhivat")
                .arg(SqlLiniiNIR()),
            {NirID});
        if (linii.Eof()) {
            m_faraLinii = true;
            g.SetRanduri(1);
        } else {
            m_faraLinii = false;
            TotaluriNIR total;
            std::map<qint64, std::optional<int>> tipuri; // ActID -> TipActe.Tip of its document
            // Looks up a document's type once and remembers it, also when there is none, so many
            // lines on the same document cost one query. It is asked only for lines without a
            // purchase price.
            const auto tipDocument = [&](qint64 actID) {
                auto it = tipuri.find(actID);
                if (it != tipuri.end()) return it->second;
                const QVariant v = bd.Scalar(QStringLiteral("SELECT T.Tip FROM TipActe AS T INNER JOIN ActeIntrari AS A ON "
                                                            "T.TipActID = A.TipActID WHERE A.ActID = ?"),
                                             {actID});
                std::optional<int> tip;
                if (!v.isNull()) tip = int(VarLong(v));
                tipuri.emplace(actID, tip);
                return tip;
            };
            const int primulRand = 8;
            int nr = 0;
            for (; !linii.Eof(); linii.MoveNext()) {
                const qint64 q = linii.Long(QStringLiteral("CantitateSuma"));
                // A line with quantity 0 is left out altogether: it takes no running number and
                // adds nothing to the totals.
                if (q == 0) continue;
                LinieNIRIntrare in;
                in.Pret = linii.Cur(QStringLiteral("Pret"));
                in.PretAchizitie = linii.Cur(QStringLiteral("PretAchizitie"));
                in.Cantitate = q;
                in.TVA = CitesteCotaTVA(linii.Field(QStringLiteral("TVA")));
                // A missing commission leaves the field as LinieNIRIntrare sets it up, so that it
                // is not passed on as a commission of 0 read from the database.
                if (!linii.IsNull(QStringLiteral("Comision"))) in.Comision = linii.Double(QStringLiteral("Comision"));
                if (in.PretAchizitie.IsZero()) in.TipAct = tipDocument(linii.Long(QStringLiteral("ActID")));
                const LinieNIR l = CalculeazaLinieNIR(in);
                // The user is told of a missing commission only when the line has no purchase
                // price of its own either. The line is still printed and added to the totals.
                if (l.FaraComision && !l.CuPretAchizitie)
                    MsgBox(QStringLiteral("Furnizorul ") + QString::number(linii.Long(QStringLiteral("FurnizorID"))) +
                               QStringLiteral(" pentru publicatia ") + linii.Text(QStringLiteral("DenPublicatie")) +
                               QStringLiteral(" nu are comision"),
                           Mesaj::OK);
                total.Adauga(l);
                const QString b(QLatin1Char(' '));
                // Fourteen cells, one for each of columns 1 to 14. The running number goes up
                // here, after the zero quantities were passed over, so the printed numbers have no
                // gaps.
                const QStringList celule = {
                    QString::number(++nr),
                    linii.Text(QStringLiteral("DenPublicatie")),
                    TextNumar(linii.Field(QStringLiteral("Nr")), linii.Field(QStringLiteral("Nr2")), true),
                    QStringLiteral("buc."),
                    QString::number(q) + b,
                    CifreLinie::TextPret(l.PretAchizitie) + b,
                    TextSumaNIR(l.ValoareAchizitie) + b,
                    TextSumaNIR(l.TVADeductibil) + b,
                    QString::number(in.TVA) + b,
                    CifreLinie::TextPret(in.Pret) + b,
                    TextSumaNIR(l.ValoareVanzare) + b,
                    TextSumaNIR(l.TVANeexigibil) + b,
                    l.TextComision,
                    TextSumaNIR(l.ValoareAdaos) + b,
                };
                g.AdaugaRand(celule.join(QLatin1Char('\t')));
            }
            // The totals row follows the last line: three printed lines fill rows 8 to 10 and rt
            // is 11. If all quantities were 0, rt equals primulRand.
            const int rt = g.AdaugaRand();
            g.Domeniu(rt, 1, rt, 4).Uneste();
            g.SetText(rt, 1, QStringLiteral("TOTAL DE PLATA:  ") + TextSumaNIR(total.DePlata()));
            // Sums stand under the value and VAT amount columns, 7, 8, 11, 12 and 14. Quantity,
            // prices, rate and commission get none, and columns 1 to 4 are merged for the amount
            // to pay.
            g.SetText(rt, 7, TextSumaNIR(total.ValoareAchizitie));
            g.SetText(rt, 8, TextSumaNIR(total.TVADeductibil));
            g.SetText(rt, 11, TextSumaNIR(total.ValoareVanzare));
            g.SetText(rt, 12, TextSumaNIR(total.TVANeexigibil));
            g.SetText(rt, 14, TextSumaNIR(total.ValoareAdaos));
            g.Domeniu(rt, 1, rt, 14).SetAldin(true);

            // Without a printed line the range would end at row 7, above its start, so the
            // alignment is skipped.
            if (rt > primulRand) {
                for (int c : {1, 3, 4}) g.Domeniu(primulRand, c, rt - 1, c).SetAliniere(::Grid::CentruJos);
            }
            g.Domeniu(primulRand, 5, rt, 14).SetAliniere(::Grid::DreaptaJos);
            // Comes after the alignments of the line rows and concerns only the merged label of
            // the totals row.
            g.Domeniu(rt, 1, rt, 4).SetAliniere(::Grid::CentruCentru);
            // The frame: thick outside, thin inside, thick under the captions and over the totals.
            DomeniuGrid tabel = g.Domeniu(7, 1, rt, 14);
            tabel.SetMargine(::Grid::InteriorVertical, ::Grid::LinieSubtire)
                .SetMargine(::Grid::InteriorOrizontal, ::Grid::LinieSubtire)
                .SetMargine(::Grid::Stanga, ::Grid::LinieGroasa)
                .SetMargine(::Grid::Dreapta, ::Grid::LinieGroasa)
                .SetMargine(::Grid::Sus, ::Grid::LinieGroasa)
                .SetMargine(::Grid::Jos, ::Grid::LinieGroasa);
            g.Domeniu(primulRand, 1, primulRand, 14).SetMargine(::Grid::Sus, ::Grid::LinieGroasa);
            g.Domeniu(rt, 1, rt, 14).SetMargine(::Grid::Sus, ::Grid::LinieGroasa);

            // The committee block.
            g.AdaugaRand();
            // One empty row separates the table from this block, so rc is rt + 2. The names row
            // and the row for "CNP" follow, with two places to sign side by side.
            const int rc = g.AdaugaRand();
            g.Domeniu(rc, 2, rc, 13).Uneste().SetAliniere(::Grid::CentruCentru);
            g.SetText(rc, 2, QStringLiteral("C O M I S I A    D E    R E C E P T I E"));
            const int rn = g.AdaugaRand();
            g.SetText(rn, 2, QStringLiteral("Numele si prenumele"));
            g.Domeniu(rn, 3, rn, 5).Uneste();
            g.SetText(rn, 3, QStringLiteral("Semnatura"));
            g.Domeniu(rn, 7, rn, 9).Uneste();
            g.SetText(rn, 7, QStringLiteral("Numele si prenumele"));
            g.Domeniu(rn, 10, rn, 11).Uneste();
            g.SetText(rn, 10, QStringLiteral("Semnatura"));
            const int rp = g.AdaugaRand();
            // The leading line break leaves an empty line above "CNP" to write on. Two lines need
            // more than the default height of 14, hence the 30 set below.
            g.SetText(rp, 2, QStringLiteral("\nCNP: "));
            g.Domeniu(rp, 7, rp, 9).Uneste();
            g.SetText(rp, 7, QStringLiteral("\nCNP: "));
            g.SetInaltimeRand(rp, 30);
            g.Domeniu(rp, 1, rp, 14).SetIncadrare(true);
        }
        // The order counts: the type size and widths are settled first, because the two steps
        // after it measure text against them to set caption sizes and row heights.
        IncapeNIRPePagina(g, latimi);
        AsezaTitlurileNIR(g);
        AsezaNumeleNIR(g);
    } catch (const DbEroare &e) {
        RaporteazaEroare(e);
    }
    // Reached after a database error as well, so the grid draws again with whatever had been
    // written by then.
    g.SetRedesenare(true);
    g.Redeseneaza();
}
