/*
 * Lets the user pick one receipt type or one route and writes the chosen entry's key into the
 * window that opened the dialog. The first show reads the list from the database and stores each
 * key behind its entry's text; the OK handler reads that key back. Tip decides both the table read
 * and the member that gets the answer, so Tip and f must be set before the first show. A null f is
 * tolerated: the dialog runs the same way, but its answer goes nowhere.
 */
#include "distribution/frmDesfas.h"

#include "platform/Formular.h"

#include "foundation/BazaDate.h"
#include "foundation/FereastraPrincipala.h"
#include "platform/Dialoguri.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The list stays empty here, because Tip and f still have their defaults while the constructor
// runs; showEvent fills it.
frmDesfas::frmDesfas(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDesfas"));
    setWindowTitle(QStringLiteral("Desfasuratoare"));
    setModal(true);

    lbl = new QLabel(QStringLiteral("Lista Tip Desfasuratoare:"), this);
    lbl->setObjectName(QStringLiteral("lbl"));
    lstTipDesf = new QListWidget(this);
    lstTipDesf->setObjectName(QStringLiteral("lstTipDesf"));
    lstTipDesf->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enter in the list confirms the entry chosen, as a double click does.
    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), true);
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lbl);
    lay->addWidget(lstTipDesf);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    resize(260, 280);

    connect(cmdOK, &QPushButton::clicked, this, &frmDesfas::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDesfas::cmdCancel_Click);
    connect(lstTipDesf, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
}

void frmDesfas::showEvent(QShowEvent *e)
{
    if (!m_incarcat) {
        // Set before loading, so a failed load is not tried again and a later show keeps the
        // entries already read.
        m_incarcat = true;
        Form_Load();
    }
    QDialog::showEvent(e);
    // Centres on the top-level window that holds the parent. With that window's centre at (500,
    // 400), a 260 by 280 dialog has its own centre at (129, 139) and so moves to (371, 261).
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
}

namespace {
void ArataEroareDesfas(const DbEroare &e)
{
    MsgBox(e.Text(), Mesaj::OK | Mesaj::Critical);
}
} // namespace

void frmDesfas::Form_Load()
{
    try {
        Incarca();
    } catch (const DbEroare &e) {
        // An unreadable list leaves the dialog empty: only Cancel can close it.
        ArataEroareDesfas(e);
    }
}

// A Tip other than 1 takes the route branch.
void frmDesfas::Incarca()
{
    lstTipDesf->clear();
    BazaDate &bd = BazaDate::Curenta();
    if (Tip == 1) {
        Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TipDesfID, Denumire FROM TipDesfasuratoare ORDER BY TipDesfID"));
        for (; !rs.Eof(); rs.MoveNext()) {
            auto *it = new QListWidgetItem(rs.Text(QStringLiteral("Denumire")), lstTipDesf);
            it->setData(Qt::UserRole, rs.Long(QStringLiteral("TipDesfID")));
        }
        lbl->setText(QStringLiteral("Selectati un Tip de Receptie"));
        setWindowTitle(QStringLiteral("Receptii"));
    } else {
        if (f && f->Creare == 3) {
            // The empty-sheet variant has no route to choose.
            lstTipDesf->hide();
        } else {
            // Routes with equal Ordine keep the order of their keys.
            Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT TraseuID, DenTraseu FROM Traseu ORDER BY Ordine, TraseuID"));
            for (; !rs.Eof(); rs.MoveNext()) {
                auto *it = new QListWidgetItem(rs.Text(QStringLiteral("DenTraseu")), lstTipDesf);
                it->setData(Qt::UserRole, rs.Long(QStringLiteral("TraseuID")));
            }
        }
        lbl->setText(QStringLiteral("Selectati un Traseu"));
        setWindowTitle(QStringLiteral("Trasee"));
    }
    // The first entry is chosen already: Enter takes it, the arrows move from it.
    lstTipDesf->clearSelection();
    // Making a row current also selects it, which is what cmdOK_Click looks at. An empty list gets
    // -1, so OK then finds nothing selected.
    lstTipDesf->setCurrentRow(lstTipDesf->count() > 0 ? 0 : -1);
}

void frmDesfas::cmdOK_Click()
{
    QListWidgetItem *ales = lstTipDesf->selectedItems().isEmpty() ? nullptr : lstTipDesf->selectedItems().first();
    // An entry with an empty name counts as no choice, so its key is never handed over.
    const bool gol = !ales || ales->text().isEmpty();
    if (Tip == 1) {
        if (gol) {
            MsgBox(QStringLiteral("Selectati un Tip Desfasurator!"), Mesaj::OK);
            return;
        }
        if (f) {
            f->TipDesfasurator = int(ales->data(Qt::UserRole).toLongLong());
            f->ESTE_OK = true;
        }
        accept();
        return;
    }

    if (f && f->Creare == 3) {
        // Nothing can have been chosen: the answer is a cancel.
        MsgBox(QStringLiteral("Partea asta nu e facuta!"), Mesaj::OK);
        if (f) f->ESTE_OK = false;
        QDialog::reject();
        return;
    }
    if (gol) {
        MsgBox(QStringLiteral("Selectati un Traseu!"), Mesaj::OK);
        return;
    }
    const qint64 traseu = ales->data(Qt::UserRole).toLongLong();
    // Written before the points are counted: for route 7 without points, the opener is left with
    // Traseu 7 and ESTE_OK false, so ESTE_OK must be read first.
    if (f) f->Traseu = int(traseu);
    qint64 puncte = 0;
    try {
        puncte = VarLong(BazaDate::Curenta().Scalar(
            QStringLiteral("SELECT COUNT(PunctID) AS Nr FROM PuncteLucru WHERE TraseuID = ?"), {traseu}));
    } catch (const DbEroare &e) {
        ArataEroareDesfas(e);
        // The dialog stays open with ESTE_OK untouched, so the user can press OK again or cancel.
        return;
    }
    if (puncte == 0) {
        MsgBox(QStringLiteral("Nu puteti creea Desfasurator pentru acest traseu pentru ca inca nu exista "
                              "puncte/clienti setati pentru el"),
               Mesaj::OK);
        if (f) f->ESTE_OK = false;
        QDialog::reject();
        return;
    }
    if (f) f->ESTE_OK = true;
    accept();
}

void frmDesfas::cmdCancel_Click()
{
    if (f) f->ESTE_OK = false;
    // The base version is named on purpose: the override of reject() calls this method, and a
    // plain reject() would recurse without end.
    QDialog::reject();
}

void frmDesfas::reject()
{
    cmdCancel_Click();
}
