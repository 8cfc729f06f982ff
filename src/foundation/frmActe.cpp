/*
 * Shows a listing rendered from a template in an editable text box, from which it can be printed
 * or saved. The constructor only builds and connects the widgets; the first show event runs
 * Form_Load, which sets the listing font, maximizes the window and renders, so the opener must
 * fill in `f` and `NumeFisier` before showing it. Refresh renders again through the same
 * GenereazaListare. Printing and saving both take their text from TextAct, so the user's edits go
 * out with it. The main areas have no layout: Aseaza places them by hand on each resize.
 */
#include "foundation/frmActe.h"

#include "foundation/Fisiere.h"
#include "foundation/SablonListare.h"
#include "platform/Dialoguri.h"
#include "platform/ImprimantaText.h"
#include "platform/Masuri.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

const QString frmActe::NumeDocument = QStringLiteral("Name document");

namespace {
// How many problems of one rendering the message names; the rest are counted.
constexpr int AvertismenteAfisate = 15;
}

frmActe::frmActe(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmActe"));
    setWindowTitle(QStringLiteral("LISTARE"));
    setModal(true);
    // Qt holds back the resize event of a window not yet shown, so Aseaza does not run here on
    // widgets that are still to be created.
    resize(800, 600);

    mnuBar = new QMenuBar(this);
    mnuBar->setObjectName(QStringLiteral("mnuBar"));
    // Keeps the menu inside the window on platforms with a shared menu bar, since Aseaza reserves
    // its height at the top.
    mnuBar->setNativeMenuBar(false);
    mnuFile = mnuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    auto actiune = [this](const QString &text, const QString &nume) {
        QAction *a = mnuFile->addAction(text);
        a->setObjectName(nume);
        return a;
    };
    mnuOpen = actiune(QStringLiteral("Open"), QStringLiteral("mnuOpen"));
    mnuSave = actiune(QStringLiteral("Save"), QStringLiteral("mnuSave"));
    mnuSetareImprimanta = actiune(QStringLiteral("Setare imprimanta..."), QStringLiteral("mnuSetareImprimanta"));
    mnuSetareFonturi = actiune(QStringLiteral("Setare fonturi..."), QStringLiteral("mnuSetareFonturi"));
    mnuFile->addSeparator();
    mnuExit = actiune(QStringLiteral("Exit"), QStringLiteral("mnuExit"));

    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    auto buton = [this](const QString &text, const QString &nume) {
        auto *b = new QPushButton(text, picSus);
        b->setObjectName(nume);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdRefresh = buton(QStringLiteral("Refresh"), QStringLiteral("cmdRefresh"));
    cmdPrint = buton(QStringLiteral("Tiparire"), QStringLiteral("cmdPrint"));
    cmdSave = buton(QStringLiteral("Salvare"), QStringLiteral("cmdSave"));
    cmdClose = buton(QStringLiteral("Inchidere"), QStringLiteral("cmdClose"));
    auto *lay = new QHBoxLayout(picSus);
    lay->setContentsMargins(TwipsLaPixeli(60), TwipsLaPixeli(60), TwipsLaPixeli(60), TwipsLaPixeli(60));
    for (QPushButton *b : {cmdRefresh, cmdPrint, cmdSave, cmdClose}) {
        b->setMinimumWidth(TwipsLaPixeli(1200));
        lay->addWidget(b);
    }
    // Takes up the spare width, so the buttons stay together at the left.
    lay->addStretch();

    txtAct = new QPlainTextEdit(this);
    txtAct->setObjectName(QStringLiteral("txtAct"));
    // A wrapped line would break the columns of the listing; long lines scroll sideways instead.
    txtAct->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtAct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAct->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // This face lasts only until Form_Load sets the fixed-pitch one, before the first rendering.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    txtAct->setFont(arial);

    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));

    connect(cmdRefresh, &QPushButton::clicked, this, &frmActe::cmdRefresh_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmActe::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmActe::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmActe::cmdClose_Click);
    connect(mnuExit, &QAction::triggered, this, &frmActe::cmdClose_Click);
    // Must stay after the menu bar, both strips and the text box are created, as Aseaza uses all
    // four.
    Aseaza();
}

void frmActe::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window can get more than one show event, for instance when hidden and shown again; loading
    // a second time would replace the user's edits with a fresh rendering.
    if (!m_incarcat) {
        // Set before the call, because Form_Load changes the window state and may open a message
        // box, and a show event arriving meanwhile must not load again.
        m_incarcat = true;
        Form_Load();
    }
}

void frmActe::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Aseaza();
}

void frmActe::Aseaza()
{
    // The bars take the full width at the top and the bottom; the text sits 50 twips
    // inside the space between them.
    const int meniu = mnuBar->sizeHint().height();
    // Sizes are in twips, 1440 to the inch: at 96 dpi, 15 twips make a pixel, so 615 is 41 pixels
    // and 495 is 33.
    const int sus = TwipsLaPixeli(615);
    const int jos = TwipsLaPixeli(495);
    const int margine = TwipsLaPixeli(50);
    mnuBar->setGeometry(0, 0, width(), meniu);
    picSus->setGeometry(0, meniu, width(), sus);
    picJos->setGeometry(0, height() - jos, width(), jos);
    // The 100 twips are the 50 twip margin taken twice, above and below the text.
    const int inaltime = height() - meniu - sus - jos - TwipsLaPixeli(100);
    // In a very small window the differences go negative, so they are held at 0.
    txtAct->setGeometry(margine, meniu + sus + margine, std::max(0, width() - TwipsLaPixeli(100)), std::max(0, inaltime));
}

void frmActe::Form_Load()
{
    // A fixed-pitch face keeps the columns of the listing aligned; "Arial
    // Monospaced" is rarely installed, so the system's monospaced faces stand in.
    QFont font(QStringLiteral("Arial Monospaced"));
    font.setFamilies({QStringLiteral("Arial Monospaced"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Courier New"), QStringLiteral("monospace")});
    // Steers Qt to another monospaced face if none of the named families is installed.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    txtAct->setFont(font);
    setWindowState(windowState() | Qt::WindowMaximized);
    GenereazaListare();
}

void frmActe::GenereazaListare()
{
    SablonListare::Rezultat r;
    {
        // The inner block ends the hourglass before any message box below opens.
        ClepsidraActiva clepsidra;
        // `f` is asked for its recordset at each rendering, so the opener must live as long as the
        // window can refresh. Without an opener the template gets no recordset.
        r = SablonListare::Genereaza(NumeFisier, f ? f->RecActe() : nullptr);
    }
    if (!r.Reusit) {
        MsgBox(SablonListare::MesajIncorect + u'\n' + NumeFisier + QStringLiteral(": ") + r.Eroare, Mesaj::OK);
        // Leaves before the text box is touched, so the previous listing stays in view.
        return;
    }
    QString text = r.Text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtAct->setPlainText(text);
    // Warnings do not stop the listing: the text is already in the box when they are shown.
    if (!r.Avertismente.isEmpty()) {
        QString m = QStringLiteral("Sablonul ") + NumeFisier + QStringLiteral(" are greseli; listarea a fost facuta fara ele:");
        const qsizetype n = r.Avertismente.size();
        for (qsizetype i = 0; i < n && i < AvertismenteAfisate; ++i) m += QStringLiteral("\n- ") + r.Avertismente[i];
        // With 18 warnings, 15 are named and the message ends with "si inca 3".
        if (n > AvertismenteAfisate) m += QStringLiteral("\n... si inca %1.").arg(n - AvertismenteAfisate);
        MsgBox(m, Mesaj::OK | Mesaj::Exclamation);
    }
}

QString frmActe::TextAct() const
{
    QString t = txtAct->toPlainText();
    // Line ends are first brought to a bare LF, pairs before lone CRs: a CR LF taken apart would
    // count as two line ends, and adding a CR to an untouched pair would give CR CR LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

void frmActe::cmdRefresh_Click()
{
    // A successful rendering replaces whatever the user typed in the box.
    GenereazaListare();
}

void frmActe::cmdPrint_Click()
{
    QString motiv;
    bool tiparit = false;
    {
        ClepsidraActiva clepsidra;
        // `motiv` receives the reason for a failure, which the message below passes on to the
        // user.
        tiparit = TiparesteText(TextAct(), NumeDocument, &motiv);
    }
    if (!tiparit)
        MsgBox(QStringLiteral("Listarea nu a fost tiparita.\n") + motiv, Mesaj::OK | Mesaj::Exclamation);
}

void frmActe::cmdSave_Click()
{
    CerereFisier c;
    c.Titlu = QStringLiteral("Salvare fisier");
    c.Filtru = QStringLiteral("Fisiere text (*.txt)");
    const QString cale = Dlg().SalveazaFisier(c);
    // An empty path is taken as a cancelled dialog, and nothing is written.
    if (cale.isEmpty()) {
        MsgBox(QStringLiteral("S-a renuntat la salvare"), Mesaj::OK);
        return;
    }
    if (!Fisiere::ScrieText(cale, TextAct()))
        MsgBox(QStringLiteral("75 Fisierul ") + cale + QStringLiteral(" nu a putut fi scris frmActe"), Mesaj::OK);
}

void frmActe::cmdClose_Click()
{
    close();
}
