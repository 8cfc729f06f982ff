/*
 * A modal window that shows a document as editable text and prints, opens and saves it. The
 * constructor builds the controls, the first show runs Form_Load, and each resize places the menu,
 * the control strip and the document area by hand. ModTiparire decides the display: in mode 2 the
 * area belongs to the web view, otherwise to the text box, and printing, opening and saving text
 * work only in mode 1. Text has bare line feeds inside the box and CR LF pairs when it leaves for
 * a printer or a file.
 */
#include "documents/FereastraActeText.h"

#include "foundation/FereastraPrincipala.h"
#include "foundation/Fisiere.h"
#include "platform/OrdineTab.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "platform/ImprimantaText.h"
#include "platform/Masuri.h"
#include "platform/Numere.h"
#include "platform/Tiparire.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>

const QString FereastraActeText::NumeDocument = QStringLiteral("Name document");
const QString FereastraActeText::MesajFaraImprimanta = QStringLiteral("Selectati o imprimanta din lista!");

namespace {

// Gives the main window's dialog object when there is a main window, otherwise one kept for the
// life of the program. Either way it is shared between calls, so a caller must set its filter and
// title each time before showing it.
DialogComun &DialogFisiere()
{
    static DialogComun local;
    FereastraPrincipala *p = FereastraPrincipalaCurenta();
    return p ? p->cdlFont : local;
}

// The pairs must go first: replacing single CRs first would turn each CR LF into two line breaks.
// "a\r\nb\rc" becomes "a\nb\nc".
QString FaraCR(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

} // namespace

// Without a parent given, the window hangs on FereastraParinte(). No layout is set on the dialog
// itself; only the control strip has one, and Aseaza places the large parts.
FereastraActeText::FereastraActeText(QWidget *parent, const QString &nume, const QString &titlu)
    : QDialog(parent ? parent : FereastraParinte(),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(nume);
    setWindowTitle(titlu);
    setModal(true);
    resize(1000, 640);

    mnuBar = new QMenuBar(this);
    mnuBar->setObjectName(QStringLiteral("mnuBar"));
    // Keeps the menu bar inside the window on every platform, because Aseaza gives it a place and
    // starts the control strip below it.
    mnuBar->setNativeMenuBar(false);
    mnuFile = mnuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    auto actiune = [this](const QString &text, const QString &n) {
        QAction *a = mnuFile->addAction(text);
        a->setObjectName(n);
        return a;
    };
    mnuOpen = actiune(QStringLiteral("Open..."), QStringLiteral("mnuOpen"));
    mnuSave = actiune(QStringLiteral("Save..."), QStringLiteral("mnuSave"));
    mnuSetareImprimanta = actiune(QStringLiteral("Setare imprimanta..."), QStringLiteral("mnuSetareImprimanta"));
    mnuSetareFonturi = actiune(QStringLiteral("Setare fonturi..."), QStringLiteral("mnuSetareFonturi"));
    // Created but hidden, so both pointers are valid and the entries can be shown later.
    mnuSetareImprimanta->setVisible(false);
    mnuSetareFonturi->setVisible(false);
    mnuFile->addSeparator();
    mnuExit = actiune(QStringLiteral("E&xit"), QStringLiteral("mnuExit"));

    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    auto *randuri = new QVBoxLayout(picSus);
    // The measures are in twips, 1440 to the inch, and are converted to pixels.
    randuri->setContentsMargins(TwipsLaPixeli(90), TwipsLaPixeli(60), TwipsLaPixeli(90), TwipsLaPixeli(60));
    auto *sus = new QHBoxLayout;
    auto *jos = new QHBoxLayout;
    randuri->addLayout(sus);
    randuri->addLayout(jos);
    auto eticheta = [this](const QString &t) { return new QLabel(t, picSus); };
    auto lista = [this](const QString &n, int latime) {
        auto *c = new QComboBox(picSus);
        c->setObjectName(n);
        c->setEditable(false);
        c->setMinimumWidth(latime);
        return c;
    };
    auto buton = [this](const QString &text, const QString &n) {
        auto *b = new QPushButton(text, picSus);
        b->setObjectName(n);
        return b;
    };
    datAviz = new Calendar(picSus);
    datAviz->setObjectName(QStringLiteral("datAviz"));
    cboPuncte = lista(QStringLiteral("cboPuncte"), 200);
    cmdOK = buton(QStringLiteral("&OK"), QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Clic aici pentru a afisa Avizul"));
    cmdAfisTot = buton(QStringLiteral("Afiseaza toate avizele"), QStringLiteral("cmdAfisTot"));
    cboPrinters = lista(QStringLiteral("cboPrinters"), 180);
    cmdPrint = buton(QStringLiteral("Tiparire"), QStringLiteral("cmdPrint"));
    cmdTiparAll = buton(QStringLiteral("Tipar Tot"), QStringLiteral("cmdTiparAll"));
    cmdPrintPag = buton(QStringLiteral("Pag"), QStringLiteral("cmdPrintPag"));
    cmdClose = buton(QStringLiteral("Iesire din Avize"), QStringLiteral("cmdClose"));

    // The choice of the document on the first row, printing on the second.
    Alegere = new QHBoxLayout;
    Alegere->setContentsMargins(0, 0, 0, 0);
    sus->addWidget(eticheta(QStringLiteral("Data:")));
    sus->addWidget(datAviz);
    // Still empty here; controls added to Alegere later appear between the date and the "Punct:"
    // label. The stretch factors share spare width 2 to 3 with the list of points.
    sus->addLayout(Alegere, 2);
    sus->addSpacing(TwipsLaPixeli(120));
    sus->addWidget(eticheta(QStringLiteral("Punct:")));
    sus->addWidget(cboPuncte, 3);
    sus->addWidget(cmdOK);
    sus->addStretch(1);
    jos->addWidget(cmdAfisTot);
    jos->addSpacing(TwipsLaPixeli(240));
    jos->addWidget(eticheta(QStringLiteral("Imprimanta:")));
    jos->addWidget(cboPrinters, 2);
    jos->addWidget(cmdPrint);
    jos->addWidget(cmdTiparAll);
    jos->addWidget(cmdPrintPag);
    jos->addWidget(cmdClose);
    jos->addStretch(1);
    // Strong focus means that both Tab and a click can give the control the focus.
    for (QWidget *w : std::initializer_list<QWidget *>{datAviz, cboPuncte, cmdOK, cmdAfisTot, cboPrinters, cmdPrint, cmdTiparAll,
                                                       cmdPrintPag, cmdClose})
        w->setFocusPolicy(Qt::StrongFocus);
    // Enter presses "&OK", the default button, from the date and the lists (a focused
    // button answers it itself; the note's text box takes it as a line break); Tab
    // moves from control to control.
    for (QPushButton *b : {cmdOK, cmdAfisTot, cmdPrint, cmdTiparAll, cmdPrintPag, cmdClose}) b->setAutoDefault(true);
    cmdOK->setDefault(true);
    datAviz->SetEnterLaImplicit(true);

    txtAct = new QPlainTextEdit(this);
    txtAct->setObjectName(QStringLiteral("txtAct"));
    // Without wrapping, a wide line stays one line and the columns of the document stay under each
    // other.
    txtAct->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtAct->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAct->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Lucida Console"));
    // The families are tried in this order, so a machine without the first still gets a
    // fixed-width font. A proportional one would spoil columns aligned with spaces.
    font.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Courier New"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    txtAct->setFont(font);

    connect(cmdPrint, &QPushButton::clicked, this, &FereastraActeText::cmdPrint_Click);
    connect(cmdPrintPag, &QPushButton::clicked, this, &FereastraActeText::cmdPrintPag_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(mnuExit, &QAction::triggered, this, &QDialog::close);
    connect(mnuOpen, &QAction::triggered, this, &FereastraActeText::mnuOpen_Click);
    connect(mnuSave, &QAction::triggered, this, &FereastraActeText::mnuSave_Click);
}

// Loading waits for the first show, when construction is over. The flag is set before Form_Load,
// so a show event arriving while it still runs does not start it again; later shows skip it.
void FereastraActeText::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_incarcat) {
        m_incarcat = true;
        Form_Load();
    }
}

void FereastraActeText::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Aseaza();
}

// Must run again whenever the print mode or `Web` changes, since the choice between the two views
// is made only here.
void FereastraActeText::Aseaza()
{
    // A minimized window has no useful size, so the last placement is kept.
    if (windowState() & Qt::WindowMinimized) return;
    const int meniu = mnuBar->sizeHint().height();
    // The strip is at least 1305 twips high (87 pixels at 96 dpi) and grows when its controls need
    // more.
    const int sus = std::max(TwipsLaPixeli(1305), picSus->sizeHint().height());
    mnuBar->setGeometry(0, 0, width(), meniu);
    picSus->setGeometry(0, meniu, width(), sus);
    // 50 twips stay free on each side, hence 100 off the width. The limits at 0 stop a very small
    // window from giving a negative size.
    const QRect zona(TwipsLaPixeli(50), meniu + sus, std::max(0, width() - TwipsLaPixeli(100)), std::max(0, height() - meniu - sus));
    // The text box is hidden even when there is no web view yet, and the area then stays empty.
    if (ModTiparire() == 2) {
        txtAct->hide();
        if (Web) {
            Web->setGeometry(zona);
            Web->show();
        }
        return;
    }
    if (Web) Web->hide();
    txtAct->setGeometry(zona);
    txtAct->show();
}

void FereastraActeText::ArataEroare(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK);
}

QString FereastraActeText::MesajSablonLipsa(const QString &cale)
{
    return QStringLiteral("Fisierul ") + cale + QStringLiteral(" nu a fost gasit. Aplicatia nu poate continua!");
}

// Each entry carries its PunctID as item data, so the key is found without parsing the shown text.
// The order of the list matters too: TiparesteTot counts positions in it. Both lists are cleared
// first, so calling this again does not double them.
void FereastraActeText::IncarcaPuncteImprimante()
{
    cboPuncte->clear();
    Recordset rs = BazaDate::Curenta().OpenRecordset(
        QStringLiteral("SELECT PunctID, DenScurta, DenPunct FROM PuncteLucru WHERE Sters = 0 ORDER BY Ordonare, PunctID"));
    for (; !rs.Eof(); rs.MoveNext())
        cboPuncte->addItem(rs.Text(QStringLiteral("DenScurta")) + QStringLiteral(":   ") + rs.Text(QStringLiteral("DenPunct")),
                           rs.Long(QStringLiteral("PunctID")));
    cboPuncte->setCurrentIndex(cboPuncte->count() > 0 ? 0 : -1);
    cboPrinters->clear();
    cboPrinters->addItems(Tiparitor().Imprimante());
    // No printer is chosen in advance; cmdPrint_Click insists on a choice.
    cboPrinters->setCurrentIndex(-1);
}

void FereastraActeText::ArataText(const QString &text) { txtAct->setPlainText(FaraCR(text)); }

// Line ends are first brought to bare line feeds and only then widened, so a text that already
// holds CR LF cannot end up with CR CR LF.
QString FereastraActeText::TextAct() const
{
    QString t = FaraCR(txtAct->toPlainText());
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

// The length is given explicitly, so exactly these five bytes are taken.
QByteArray FereastraActeText::CoduriImprimanta() { return QByteArray("\x1b\x40\x1b\x0f\x0f", 5); }

// The control bytes go ahead of the text in the same job. A failure is shown here with its reason,
// so callers need only the result: TiparesteTot stops on false.
bool FereastraActeText::TiparesteAct()
{
    QString motiv;
    if (TiparesteOctetiLa(CoduriImprimanta() + OctetiText(TextAct()), NumeDocument, cboPrinters->currentText(), &motiv))
        return true;
    MsgBox(QStringLiteral("Avizul nu a fost tiparit.\n") + motiv, Mesaj::OK | Mesaj::Exclamation);
    return false;
}

// Positions are counted from 1 in the list of points. With 5 points and the answer 3, entries 3, 4
// and 5 are handled, at indexes 2, 3 and 4; an answer beyond the list does nothing. `construieste`
// must build the document of the point just selected and return false when there is nothing to
// print.
void FereastraActeText::TiparesteTot(const std::function<bool()> &construieste)
{
    bool anulat = false;
    const QString raspuns = Dlg().InputBox(QStringLiteral("Incep tiparirea cu Numar Punct:"), {}, QStringLiteral("1"), &anulat);
    if (anulat) return;
    const double start = RotunjestePar(ValoareNumerica(raspuns));
    // Written as a negation so that a value that is not a number is turned away as well, along
    // with 0 and negatives.
    if (!(start >= 1)) return;
    // The answer is cut to 1e9 before the conversion, because a double too large for qint64 has no
    // defined result.
    for (qint64 poz = qint64(std::min<double>(start, 1e9)); poz <= cboPuncte->count(); ++poz) {
        cboPuncte->setCurrentIndex(int(poz - 1));
        // The order of the tests matters: the document is built first, a point without one is
        // passed over, and printing happens only in mode 1.
        if (construieste() && ModTiparire() == 1 && !TiparesteAct()) return; // a refused job ends the run
        // Lets the window repaint between documents; clicks and keys are handled here too, while
        // the loop is still running.
        QCoreApplication::processEvents();
    }
}

void FereastraActeText::cmdPrint_Click()
{
    if (cboPrinters->currentText().isEmpty()) {
        MsgBox(MesajFaraImprimanta, Mesaj::OK);
        cboPrinters->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("Sigur vreti sa tipariti?"), Mesaj::YesNo) != Mesaj::RaspunsYes) return;
    // Tested after the question, so in another mode a "yes" ends here and prints nothing.
    if (ModTiparire() != 1) return;
    // Lasts until the method returns, so it covers the whole print job.
    ClepsidraActiva clepsidra;
    TiparesteAct();
}

void FereastraActeText::cmdPrintPag_Click()
{
    // Page printers take the HTML documents; here "Pag" only explains itself.
    if (ModTiparire() == 1)
        MsgBox(QStringLiteral("Tiparirea pe pagina are efect numai in cazul imprimantelor cu laser sau cu jet de cerneala"),
               Mesaj::OK);
}

void FereastraActeText::mnuOpen_Click()
{
    DialogComun &d = DialogFisiere();
    d.Filter = QStringLiteral("Text (*.txt)");
    d.DialogTitle = QStringLiteral("Incarca aviz salvat in sesiunile anterioare...");
    if (!d.ShowOpen()) return;
    // The mode is tested only after the dialog, so in another mode a chosen file is not read.
    if (ModTiparire() != 1) return;
    QString text;
    // Read into a local text first: when reading fails, the document on screen stays as it was.
    if (!Fisiere::CitesteText(d.FileName, text)) {
        MsgBox(QStringLiteral("Fisierul ") + d.FileName + QStringLiteral(" nu a putut fi citit."), Mesaj::OK);
        return;
    }
    ArataText(text);
}

void FereastraActeText::mnuSave_Click()
{
    DialogComun &d = DialogFisiere();
    d.Filter = QStringLiteral("Text (*.txt)");
    d.DialogTitle = QStringLiteral("Salveaza aviz...");
    if (!d.ShowSave()) return;
    if (ModTiparire() != 1) return;
    // Saves what is in the box now, including the user's edits, with CR LF line ends and without
    // the printer's control bytes. Only a failure is reported.
    if (!Fisiere::ScrieText(d.FileName, TextAct()))
        MsgBox(QStringLiteral("Fisierul ") + d.FileName + QStringLiteral(" nu a putut fi scris."), Mesaj::OK);
}
