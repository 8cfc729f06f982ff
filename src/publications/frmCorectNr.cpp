/*
 * Finds an issue of a publication by name and date, shows its deliveries and lets the user replace
 * its number. Keys typed in the search box bring suggestions; a search stores its result in
 * m_gasit, and the number box enables saving when its value differs from the one stored there.
 * Saving asks for a reason to refuse, rewrites the number and repeats the search to show the new
 * state. The window is modeless and reached through Arata, which keeps a single one open.
 */
#include "publications/frmCorectNr.h"

#include "platform/ComportamentDialog.h"
#include "platform/OrdineTab.h"
#include "platform/DTPicker.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"
#include "platform/Masuri.h"
#include "publications/RegulaPret.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// A QPointer becomes null by itself when the window is destroyed. As the window deletes itself on
// closing, a plain pointer would be left dangling and Arata would try to show a dead window.
QPointer<frmCorectNr> g_deschisa;

// Measures are in twips. When the width or height is left at 0, the control is only moved and
// keeps its size, which suits the labels that AfiseazaEticheta sizes later.
void Aseaza(QWidget *w, int stanga, int sus, int latime = 0, int inaltime = 0)
{
    if (latime > 0 && inaltime > 0)
        PlaseazaTwips(w, stanga, sus, latime, inaltime);
    else
        w->move(TwipsLaPixeli(stanga), TwipsLaPixeli(sus));
}

// An invalid date gives empty text; a valid one follows the short format of the default locale.
QString DataScurta(const QDate &d)
{
    return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString();
}

} // namespace

frmCorectNr::frmCorectNr(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmCorectNr"));
    setWindowTitle(QStringLiteral("Corectare numere inainte de reture"));
    setModal(false);
    // Closing destroys the window, so it must be created with new, as Arata does, and a pointer
    // from Arata must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsLaPixeli(9525), TwipsLaPixeli(5835));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    QFont aldin(QStringLiteral("MS Sans Serif"));
    aldin.setPointSizeF(8.25);
    aldin.setBold(true);
    setFont(aldin);

    txtCauta = new QLineEdit(this);
    txtCauta->setObjectName(QStringLiteral("txtCauta"));
    Aseaza(txtCauta, 240, 270, 4185, 315);
    dtp = new DTPicker(this);
    dtp->setObjectName(QStringLiteral("dtp"));
    Aseaza(dtp, 4500, 270, 1425, 315);
    dtp->SetValue(QDate::currentDate());
    cmdCauta = Buton(this, QStringLiteral("cmdCauta"), QStringLiteral("Cauta"));
    Aseaza(cmdCauta, 6000, 240, 1185, 405);

    auto eticheta = [this](const char *nume, int stanga, int sus) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nume));
        l->setStyleSheet(QStringLiteral("color: palette(highlight);"));
        Aseaza(l, stanga, sus);
        return l;
    };
    lblDenumire = eticheta("lblDenumire", 240, 1110);
    lblCant = eticheta("lblCant", 2520, 1110);
    lblNimic = new QLabel(this);
    lblNimic->setObjectName(QStringLiteral("lblNimic"));
    QFont mare = aldin;
    mare.setPointSizeF(9.75);
    lblNimic->setFont(mare);
    lblNimic->setStyleSheet(QStringLiteral("color: black;"));
    Aseaza(lblNimic, 3420, 1110);
    txtNr = new QLineEdit(this);
    txtNr->setObjectName(QStringLiteral("txtNr"));
    Aseaza(txtNr, 5280, 1110, 1065, 315);
    lblPret = eticheta("lblPret", 6480, 1170);
    lblData = eticheta("lblData", 7620, 1170);

    lstV = new ListView(this);
    lstV->setObjectName(QStringLiteral("lstV"));
    Aseaza(lstV, 240, 1500, 8955, 2985);

    cmdSave = Buton(this, QStringLiteral("cmdSave"), QStringLiteral("Salveaza"));
    Aseaza(cmdSave, 1350, 4950, 1935, 645);
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("Renunta"));
    Aseaza(cmdCancel, 6060, 4920, 1935, 645);

    // Over the result area, under the search box.
    sugest = new QListWidget(this);
    sugest->setObjectName(QStringLiteral("sugest"));
    Aseaza(sugest, 240, 600, 4185, 1980);
    // The suggestions reach from 600 down to 2580 twips while the delivery list starts at 1500, so
    // they must lie above it to be seen and clicked.
    sugest->raise();

    cmdCauta->setEnabled(false);
    cmdSave->setEnabled(false); // nothing found yet: nothing to save
    sugest->hide();
    txtNr->hide();

    connect(txtCauta, &QLineEdit::textChanged, this, &frmCorectNr::txtCauta_Change);
    // The row change covers moving with the arrow keys. The click is connected as well because
    // clicking the row that is already current changes no row.
    connect(sugest, &QListWidget::currentRowChanged, this, [this](int) { sugest_Click(); });
    connect(sugest, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { sugest_Click(); });
    connect(sugest, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { sugest->hide(); });
    connect(cmdCauta, &QPushButton::clicked, this, &frmCorectNr::cmdCauta_Click);
    connect(txtNr, &QLineEdit::textChanged, this, &frmCorectNr::txtNr_Change);
    connect(cmdSave, &QPushButton::clicked, this, &frmCorectNr::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCorectNr::cmdCancel_Click);
    txtCauta->installEventFilter(this);
    txtNr->installEventFilter(this);
    sugest->installEventFilter(this);

    // Enter presses "Cauta", the default button, from the name, the date, the
    // suggestions and the list; in the number box it presses "Salveaza", the number's
    // own command (a search would drop the number typed). A focused button answers
    // Enter itself; Tab goes from control to control, and leaves the date box at once.
    for (QPushButton *b : {cmdCauta, cmdSave, cmdCancel}) b->setAutoDefault(true);
    cmdCauta->setDefault(true);
    dtp->SetEnterLaImplicit(true);
    EnterApasa::Pe(txtNr, cmdSave);

    // Comes last because it sets up the list columns and labels, which must exist by then.
    Form_Load();
}

frmCorectNr::~frmCorectNr() = default;

// Creates the window on the first call and brings the same one forward on later calls, so a search
// in progress is kept. The owner and the centring matter only at creation; a window already open
// stays where the user put it.
frmCorectNr *frmCorectNr::Arata(QWidget *proprietar)
{
    if (!g_deschisa) {
        g_deschisa = new frmCorectNr(proprietar);
        if (proprietar) {
            // Centred on the screen the owner is on.
            const QRect ecran = proprietar->screen() ? proprietar->screen()->availableGeometry() : QRect();
            // Subtracting the window's own centre turns the screen's centre into a top left
            // corner. On a 1920 by 1080 area at 0,0 the centre is 959,539; a 600 by 400 window has
            // its centre at 299,199 and goes to 660,340.
            if (ecran.isValid()) g_deschisa->move(ecran.center() - g_deschisa->rect().center());
        }
    }
    g_deschisa->show();
    g_deschisa->raise();
    g_deschisa->activateWindow();
    return g_deschisa;
}

// Null when no window is open.
frmCorectNr *frmCorectNr::Deschisa() { return g_deschisa; }

// Cauta fills these columns by position: 1 the place, 2 the number and 4 the date. Column 0 has no
// width and column 3 no title, yet both must stay or the later values would shift.
void frmCorectNr::Form_Load()
{
    lstV->ClearColumns();
    lstV->AddColumn(QString(), 0);
    lstV->AddColumn(QStringLiteral("Punct de lucru"), 5045);
    lstV->AddColumn(QStringLiteral("Numar"), 1055);
    lstV->AddColumn(QString(), 1305);
    lstV->AddColumn(QStringLiteral("Data"), 1565);
    for (QLabel *l : {lblDenumire, lblCant, lblPret, lblData, lblNimic}) AfiseazaEticheta(l, QString());
}

// The labels were placed without a size, so each new text must resize its label or it could be cut
// off.
void frmCorectNr::AfiseazaEticheta(QLabel *eticheta, const QString &text)
{
    eticheta->setText(text);
    eticheta->adjustSize();
}

// The search box is watched on key release, when it already holds the new text; on key press it
// would still hold the old one. Returning true for a blank swallows the key before the number box
// sees it.
bool frmCorectNr::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtCauta && e->type() == QEvent::KeyRelease) {
        txtCauta_KeyUp();
    } else if (o == txtNr && e->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(e)->text() == u" ") return true; // a blank is not typed
    } else if (o == sugest && e->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) sugest->hide();
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- search box

void frmCorectNr::txtCauta_Change() { cmdCauta->setEnabled(!txtCauta->text().isEmpty()); }

// Runs after each key released in the box, so the suggestions follow the text as typed. An empty
// box hides them without asking the database.
void frmCorectNr::txtCauta_KeyUp()
{
    if (txtCauta->text().isEmpty()) {
        cmdCauta->setEnabled(false);
        sugest->hide();
        return;
    }
    cmdCauta->setEnabled(true);
    // Clearing and refilling can change the current row, which would run sugest_Click and could
    // write a suggestion over the text being typed.
    const QSignalBlocker b(sugest);
    sugest->clear();
    try {
        const QStringList nume = CorectareNumar::Sugestii(BazaDate::Curenta(), txtCauta->text());
        sugest->addItems(nume);
        if (!nume.isEmpty()) sugest->show();
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK);
    }
}

// Setting the text fires txtCauta_Change but is not a key release in the box, so the suggestions
// are not rebuilt while the user moves through them.
void frmCorectNr::sugest_Click()
{
    const QListWidgetItem *it = sugest->currentItem();
    if (it) txtCauta->setText(it->text());
}

// ---------------------------------------------------------------- search

void frmCorectNr::cmdCauta_Click() { Cauta(txtCauta->text(), dtp->Value()); }

// Empties the whole result before asking the database, so a search that finds nothing leaves
// neither old values on screen nor an old issue to save.
void frmCorectNr::Cauta(const QString &denumire, const QDate &data)
{
    for (QLabel *l : {lblDenumire, lblCant, lblPret, lblData, lblNimic}) AfiseazaEticheta(l, QString());
    m_gasit = CorectareNumar::Exemplar();
    // Kept apart from the search box, whose text may be changed between the search and the save.
    m_textCautat = denumire;
    // Until a line is found and a new number typed there is nothing to save.
    cmdSave->setEnabled(false);
    txtNr->clear();
    txtNr->hide();
    lstV->Clear();
    try {
        BazaDate &bd = BazaDate::Curenta();
        const CorectareNumar::Exemplar e = CorectareNumar::Cauta(bd, denumire, data);
        if (!e.Gasit) {
            AfiseazaEticheta(lblNimic, QStringLiteral("Nici un rezultat."));
            return;
        }
        // Must be stored before the number box is filled, because setText runs txtNr_Change, which
        // compares with m_gasit.Nr. If 45 is found, 45 equals 45 and saving stays disabled;
        // compared with the emptied record, the same 45 could look like a change.
        m_gasit = e;
        txtNr->show();
        txtNr->setFocus();
        AfiseazaEticheta(lblDenumire, e.DenPublicatie);
        AfiseazaEticheta(lblCant, VarText(e.CantitateSuma) + QStringLiteral(" buc."));
        txtNr->setText(QString::number(e.Nr)); // the number found: nothing to save yet
        AfiseazaEticheta(lblPret, RegulaPret::TextNumar(e.Pret) + QStringLiteral(" lei"));
        AfiseazaEticheta(lblData, DataScurta(e.Data));
        for (const CorectareNumar::LinieLivrare &l : CorectareNumar::Livrari(bd, e.PublicatieID, data)) {
            ElementLista it = lstV->Add(QString());
            it.SetSubItem(1, l.Punct);
            it.SetSubItem(2, VarText(l.Nr));
            it.SetSubItem(4, DataScurta(l.Data));
        }
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK);
    }
}

// ---------------------------------------------------------------- number and save

void frmCorectNr::txtNr_Change()
{
    const QString t = txtNr->text().trimmed();
    qint32 v = 0;
    const bool numar = CorectareNumar::NumarIntreg(t, &v);
    if (!t.isEmpty() && (!numar || v == 0)) {
        // With 45 found, typing 46 enables saving and going back to 45 disables it; typing 0
        // empties the box. The nested run on the empty text has already disabled saving, so this
        // one must return and not go on with its old text.
        txtNr->clear(); // runs this step again, on the empty box
        return;
    }
    cmdSave->setEnabled(numar && v != 0 && v != m_gasit.Nr);
}

void frmCorectNr::cmdSave_Click()
{
    // Nothing found (or no search yet): there is no issue to change.
    if (!m_gasit.Gasit) return;
    qint32 nou = 0;
    // Tested again here so that the write does not depend on the state of the button alone.
    if (!CorectareNumar::NumarIntreg(txtNr->text(), &nou) || nou == 0) return;
    try {
        // After returns the number stays: the clerk is told why.
        const QString refuz = CorectareNumar::MotivRefuz(BazaDate::Curenta(), m_gasit);
        if (!refuz.isEmpty()) {
            MsgBox(refuz, Mesaj::OK | Mesaj::Exclamation);
            return;
        }
        QString motiv;
        // The rewrite can still refuse after the first test has passed. A reason is shown when one
        // was given, and the number typed stays in its box.
        if (!CorectareNumar::Rescrie(BazaDate::Curenta(), m_gasit, nou, &motiv)) {
            if (!motiv.isEmpty()) MsgBox(motiv, Mesaj::OK | Mesaj::Exclamation);
            return;
        }
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK);
        return;
    }
    // Show the saved state of the search that was saved.
    const QString denumire = m_textCautat;
    // A copy is needed because Cauta takes the date by reference and resets m_gasit before using
    // it; passing m_gasit.Data itself would search with the date of the emptied record.
    const QDate data = m_gasit.Data;
    // Puts the saved search back into both boxes, which may have been changed since, so they agree
    // with the result shown below.
    txtCauta->setText(denumire);
    dtp->SetValue(data);
    Cauta(denumire, data);
}

void frmCorectNr::cmdCancel_Click() { close(); }

// QDialog answers a close by calling reject(), and Esc calls the same method directly. The flag is
// set just for the length of the close, so reject can let the first through and ignore the second;
// without it the window could not be closed.
void frmCorectNr::closeEvent(QCloseEvent *e)
{
    m_inchidere = true;
    QDialog::closeEvent(e);
    m_inchidere = false;
}

void frmCorectNr::reject()
{
    // Esc does nothing: "Renunta" is the way out, and closing discards the window.
    if (m_inchidere) QDialog::reject();
}
