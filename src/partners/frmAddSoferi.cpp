/*
 * Lets the user enter or change one driver's record. The constructor builds the boxes, Incarca
 * fills them from the opener's current row or with the defaults for a new driver, and cmdOK_Click
 * gathers them into a DateSofer for SalveazaSofer. The route list is fed by Rec, which
 * IncarcaTrasee reopens on load and after each route command that returns true. Those commands are
 * reached by the small buttons or by keys caught in eventFilter while the route list has the
 * focus.
 */
#include "partners/frmAddSoferi.h"

#include "foundation/Incarcare.h"
#include "platform/OrdineTab.h"
#include "partners/ValidatoareText.h"
#include "partners/frmAdTraseu.h"
#include "partners/frmTrasee.h"
#include "platform/ComboMulti.h"
#include "platform/ComportamentDialog.h"
#include "platform/DTPicker.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Column names in box order. The same index is used in kEticheteSofer, txtFields, Lungimi and
// DateSofer::Casete, and the constructor sets validators by number. Index 2, for example, is NrBI:
// labelled "NrBI:", at most 6 characters, digits only. Moving an entry means moving it in all
// these places.
const char *const kCampuriSofer[frmAddSoferi::NrCasete] = {"NumeSofer", "Serie", "NrBI", "CNP", "Eliberat", "NrMasina"};
const char *const kEticheteSofer[frmAddSoferi::NrCasete] = {"Nume si Prenume sofer:", "Serie:", "NrBI:", "CNP:",
                                                       "Eliberat de Politia:", "Nr masina:"};

// lblInfo shows the first text normally and the second while the route list has the focus. The
// keys named in the second must match those handled in eventFilter.
const QString kInfoNormalSofer = QStringLiteral("Traseu \nOrdonare:");
const QString kInfoTraseuSofer = QStringLiteral("Utilizati tastele: \n A - adaugarea unui traseu nou in lista\n"
                                           " M - modificarea traseului curent\n DEL - stergerea traseului curent");

// A database error as the dialog shows it: number, description and source, separated
// by blanks.
void CuloareCombo(QWidget *w, const QColor &c)
{
    // Starts from the widget's present palette so that only these two roles change. Both are set
    // because the Qt style decides which of them paints the background of a combo box.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

} // namespace

frmAddSoferi::frmAddSoferi(QWidget *parent) : DialogProtocol(parent)
{
    setObjectName(QStringLiteral("frmAddSoferi"));
    setWindowTitle(QStringLiteral("Adaugare date delegat"));

    auto *grila = new QGridLayout;
    for (int i = 0; i < NrCasete; ++i) {
        txtFields[size_t(i)] = new QLineEdit(this);
        txtFields[size_t(i)]->setObjectName(QStringLiteral("txtFields_%1").arg(i));
        // setText obeys this limit too, so a stored value longer than its limit is shown cut: a
        // name of 30 characters appears with its first 25.
        txtFields[size_t(i)]->setMaxLength(Lungimi[i]);
        auto *l = new QLabel(QString::fromLatin1(kEticheteSofer[i]), this);
        l->setBuddy(txtFields[size_t(i)]);
        grila->addWidget(l, i, 0);
        grila->addWidget(txtFields[size_t(i)], i, 1);
    }
    txtFields[0]->setMinimumWidth(220);

    cboCombo = new ComboMulti(this);
    cboCombo->setObjectName(QStringLiteral("cboCombo"));
    cboCombo->SetStil(ComboMulti::Stil::Lista);
    cmdAdd = Buton(this, QStringLiteral("cmdAdd"), QStringLiteral("+"));
    cmdEdit = Buton(this, QStringLiteral("cmdEdit"), QStringLiteral("..."));
    cmdRemove = Buton(this, QStringLiteral("cmdRemove"), QStringLiteral("x"));
    for (QPushButton *b : {cmdAdd, cmdEdit, cmdRemove}) {
        // Without focus of their own the buttons leave it in the route list when clicked, so its
        // colour and the key help stay, and Tab passes over them.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(28);
    }
    cmdAdd->setToolTip(QStringLiteral("Adauga traseu nou"));
    cmdEdit->setToolTip(QStringLiteral("Modifica traseul selectat"));
    cmdRemove->setToolTip(QStringLiteral("Sterge traseul selectat"));
    {
        auto *l = new QLabel(QStringLiteral("Traseu:"), this);
        l->setBuddy(cboCombo);
        auto *h = new QHBoxLayout;
        h->addWidget(cboCombo, 1);
        h->addWidget(cmdAdd);
        h->addWidget(cmdEdit);
        h->addWidget(cmdRemove);
        grila->addWidget(l, NrCasete, 0);
        grila->addLayout(h, NrCasete, 1);
    }
    dtpDataStart = new DTPicker(this);
    dtpDataStart->setObjectName(QStringLiteral("dtpDataStart"));
    dtpDataStop = new DTPicker(this);
    dtpDataStop->setObjectName(QStringLiteral("dtpDataStop"));
    for (DTPicker *p : {dtpDataStart, dtpDataStop}) {
        p->SetFormat(QStringLiteral("dd.MM.yyyy"));
        // The tick lets a picker hold no date at all, which the code passes as a null QDate.
        p->SetCheckBox(true);
    }
    grila->addWidget(new QLabel(QStringLiteral("Data start"), this), NrCasete + 1, 0);
    grila->addWidget(dtpDataStart, NrCasete + 1, 1);
    grila->addWidget(new QLabel(QStringLiteral("Data stop"), this), NrCasete + 2, 0);
    grila->addWidget(dtpDataStop, NrCasete + 2, 1);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFrameShape(QFrame::StyledPanel);
    lblInfo->setMinimumSize(260, 80);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = Buton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK <ALT-O>"));
    cmdCancel = Buton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Renunt <ALT-R>"));

    auto *sus = new QHBoxLayout;
    sus->addLayout(grila, 3);
    auto *dreapta = new QVBoxLayout;
    dreapta->addWidget(lblInfo);
    dreapta->addStretch();
    sus->addLayout(dreapta, 2);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(sus);
    lay->addLayout(RandButoane({cmdOK, cmdCancel}));
    // The window takes the size its layout asks for and cannot be resized by hand.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddSoferi::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddSoferi::reject);
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddSoferi::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmAddSoferi::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmAddSoferi::cmdRemove_Click);

    // The boxes keep their colour and selection; Enter moves to the next control.
    ComportamentDialog::Aplica(this, OptiuniComportament::FaraCuloare());
    // The date pickers too: Enter on a tick box or a date box goes on to the next
    // control. Tab and Enter visit each picker's tick box, then its date box, as they
    // stand.
    QCheckBox *bifaStart = dtpDataStart->findChild<QCheckBox *>();
    // The tick boxes belong to the pickers and are reached as their children. findChild gives null
    // when there is no such child, so this step must come after the pickers are created and given
    // their ticks.
    QCheckBox *bifaStop = dtpDataStop->findChild<QCheckBox *>();
    for (QCheckBox *bifa : {bifaStart, bifaStop}) ComportamentDialog::AplicaControl(bifa, OptiuniComportament::FaraCuloare());
    for (DTPicker *p : {dtpDataStart, dtpDataStop}) EnterLaUrmatorul::Pe(p->EditorData());
    // The order is written out control by control, so a new box has to be added here by hand. The
    // three route buttons are absent because they take no focus.
    OrdineTab({txtFields[0], txtFields[1], txtFields[2], txtFields[3], txtFields[4], txtFields[5], cboCombo, bifaStart,
               dtpDataStart->EditorData(), bifaStop, dtpDataStop->EditorData(), cmdOK, cmdCancel});
    txtFields[0]->setValidator(new ValidatorMajuscule(txtFields[0]));
    txtFields[1]->setValidator(new ValidatorSerieBI(txtFields[1]));
    ComportamentDialog::DoarCifre(txtFields[2]);
    ComportamentDialog::DoarCifre(txtFields[3]);
    // The route list: its colour while focused, its keys and the information label.
    cboCombo->installEventFilter(this);
}

void frmAddSoferi::InfoTraseu(bool tasteTraseu) { lblInfo->setText(tasteTraseu ? kInfoTraseuSofer : kInfoNormalSofer); }

// Runs the query before clearing the list, so when the query throws, the old entries stay and only
// a message appears.
void frmAddSoferi::IncarcaTrasee()
{
    try {
        // NOCASE sorts "arad" and "Arad" together, and TraseuID gives routes with equal names a
        // steady order.
        Rec = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM Traseu ORDER BY DenTraseu COLLATE NOCASE, TraseuID"));
        cboCombo->Clear();
        // With no routes there is nothing to change or delete, so those two buttons disappear; "+"
        // stays for making the first one.
        const bool are = Rec.RecordCount() > 0;
        cmdEdit->setVisible(are);
        cmdRemove->setVisible(are);
        if (are) IncarcaCombo(Rec, *cboCombo, 30);
        // cmdOK_Click reads index -1 as no route, so the route has to be picked again after each
        // refill.
        cboCombo->SetListIndex(-1);
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
    }
}

// The route list must be filled before the driver's own route is set: IncarcaTrasee ends by
// clearing the choice and would wipe it.
void frmAddSoferi::Incarca()
{
    lblInfo->clear();
    IncarcaTrasee();
    Recordset *rec = RecDeschidere();
    // A missing recordset takes the same path as add mode, so the code below can use rec without
    // testing it again.
    if (EsteAdaugare() || !rec) {
        // A new driver starts active from today, with no end.
        dtpDataStart->SetValue(QDate::currentDate());
        dtpDataStop->SetValue(QDate());
        txtFields[0]->setFocus();
        return;
    }
    setWindowTitle(QStringLiteral("Modificare date delegat"));
    // A column that cannot be read stops the filling at that point; the boxes set before it keep
    // their text.
    try {
        for (int i = 0; i < NrCasete; ++i) txtFields[size_t(i)]->setText(rec->Text(QString::fromLatin1(kCampuriSofer[i])));
        cboCombo->SetValue(rec->Field(QStringLiteral("TraseuID")));
        dtpDataStart->SetValue(rec->Date(QStringLiteral("DataStart")));
        dtpDataStop->SetValue(rec->Date(QStringLiteral("DataStop")));
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
    }
    txtFields[0]->setFocus();
}

void frmAddSoferi::cmdOK_Click()
{
    Recordset *rec = RecDeschidere();
    if (!rec) return;
    DateSofer d;
    // The loop runs over DateSofer's own array, whose size must not exceed NrCasete, the size of
    // txtFields.
    for (size_t i = 0; i < d.Casete.size(); ++i) d.Casete[i] = txtFields[i]->text();
    // With nothing chosen, d.Traseu keeps its initial value, and the save can answer with
    // CampSofer::Traseu to send the user back to the list.
    if (cboCombo->ListIndex() >= 0) d.Traseu = cboCombo->Value();
    d.Start = dtpDataStart->Value();
    d.Stop = dtpDataStop->Value();
    try {
        const bool adaugare = EsteAdaugare();
        // In add mode the row the recordset stands on is not the new driver's, so its key must not
        // be used; 0 is passed instead.
        const qint64 cheie = adaugare ? 0 : rec->Long(QStringLiteral("SoferID"));
        const ProtocolDialog::Salvare s = SalveazaSofer(BazaDate::Curenta(), adaugare, cheie, d);
        // A true result ends the handler. Otherwise the typed values stay in the boxes and s.Camp
        // says which one gets the focus, if any.
        if (Incheie(s, QStringLiteral("SoferID"), true)) return;
        switch (CampSofer(s.Camp)) {
        case CampSofer::Nume: txtFields[0]->setFocus(); break;
        case CampSofer::Traseu: cboCombo->setFocus(); break;
        case CampSofer::Niciunul: break;
        }
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
    }
}

void frmAddSoferi::cmdAdd_Click()
{
    // The refill also drops the chosen route, so it is done only when the helper returns true;
    // after a false result the list and the choice stay as they were.
    if (AdaugaTraseuDinEditor(*this, this)) IncarcaTrasee();
}

void frmAddSoferi::cmdEdit_Click()
{
    // Rec and the list go together because both come from the same run of IncarcaTrasee.
    if (ModificaTraseuDinEditor(*this, Rec, cboCombo, this)) IncarcaTrasee();
}

void frmAddSoferi::cmdRemove_Click()
{
    if (StergeTraseuDinEditor(cboCombo)) IncarcaTrasee();
}

// Handles the route list only. Focus events are passed on after the colour and help text change,
// while a handled key returns true and goes no further, so the list does not act on it as well.
bool frmAddSoferi::eventFilter(QObject *o, QEvent *e)
{
    if (o != cboCombo) return DialogProtocol::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusIn: {
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        // Switching windows or opening a popup is not a real move to another control. Without this
        // test the colour and the help would change each time the list drops down.
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) break;
        CuloareCombo(cboCombo, ComportamentDialog::CuloareFocus());
        InfoTraseu(true);
        break;
    }
    case QEvent::FocusOut: {
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) break;
        CuloareCombo(cboCombo, ComportamentDialog::CuloareNormala());
        InfoTraseu(false);
        break;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        // Combinations with Ctrl, Alt or Meta are left alone, so Alt+O and Alt+R still reach their
        // buttons. Shift is not in the mask, so "a" and "A" both add a route.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) break;
        switch (k->key()) {
        case Qt::Key_Return:
        // Goes to the next control in the tab order, here the tick box of the start date.
        // Returning true keeps Enter from reaching the dialog, where it could press a default
        // button.
        case Qt::Key_Enter: focusNextChild(); return true;
        case Qt::Key_A: cmdAdd_Click(); return true;
        case Qt::Key_M: cmdEdit_Click(); return true;
        case Qt::Key_Delete: cmdRemove_Click(); return true;
        default: break;
        }
        break;
    }
    default: break;
    }
    return DialogProtocol::eventFilter(o, e);
}
