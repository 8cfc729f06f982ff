/*
 * Shows the dated fiscal data of one chosen point and lets the user add, change or delete its
 * rows. Choosing a point loads its rows from the database into the history list, and the boxes are
 * then filled from the list's cells, not by a second query. Adding and editing unlock the boxes,
 * and OK validates, writes and reads the history again. The shown point's key and the current
 * state are shared by the commands, so a point that vanishes from the points list resets both. The
 * database rules themselves are in partners/IstoricFiscal.
 */
#include "partners/FereastraIstoricFiscal.h"

#include "foundation/ProtocolDialog.h"
#include "platform/DTPicker.h"
#include "platform/Dialoguri.h"
#include "platform/Formular.h"
#include "platform/ListView.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Dates are written into the history cells and parsed back from them with this one pattern, so it
// must keep the full day, month and year.
const QString kFormatDataFereastra = QStringLiteral("dd.MM.yyyy");

// The order is shared with txtText, LungimeCaseta, history columns 1 to 5 and the field index
// ValideazaVersiune returns; moving one entry means moving it in all of them.
const char *const kEtichete[5] = {"Cod Fiscal", "Nr Reg Com(J)", "Judet", "Localitate", "Adresa"};

// One column of the history list; the constructor adds them in array order.
struct Coloana {
    const char *Antet;
    int Latime; // twips
};
// Code addresses these columns by position: 0 holds the version's key at zero width, 1 to 5 the
// texts, 6 and 7 the period.
const Coloana kColoane[] = {{"ID", 0},         {"Cod Fiscal", 1400}, {"Nr Reg Com(J)", 1400}, {"Judet", 1400},
                            {"Localitate", 1400}, {"Adresa", 2500},  {"Data start", 1400},   {"Data stop", 1400}};

// Columns of the points list the panel reads.
enum ColoanaPunct { PCheie = 0, PCod = 1, PCodFiscal = 4, PJ = 5, PJudet = 8, PLocalitate = 9, PAdresa = 10 };

} // namespace

// Builds the widgets, connects them and ends in viewing state with no point chosen. The points
// list may be null; the panel then never gets a point, and its commands change nothing.
IstoricFiscal::IstoricFiscal(ListView *puncte, QWidget *parent) : QWidget(parent), m_puncte(puncte)
{
    setObjectName(QStringLiteral("IstoricFiscal"));

    lvwPLucru2 = new ListView(this);
    lvwPLucru2->setObjectName(QStringLiteral("lvwPLucru2"));
    for (const Coloana &c : kColoane) lvwPLucru2->AddColumn(QString::fromLatin1(c.Antet), c.Latime);
    cmdAdd2 = Buton(this, QStringLiteral("cmdAdd2"), QStringLiteral("Adauga"));
    cmdEdit2 = Buton(this, QStringLiteral("cmdEdit2"), QStringLiteral("Modifica"));
    cmdDelete2 = Buton(this, QStringLiteral("cmdDelete2"), QStringLiteral("Sterge"));

    PicDetails = new QFrame(this);
    PicDetails->setObjectName(QStringLiteral("PicDetails"));
    PicDetails->setFrameShape(QFrame::StyledPanel);
    auto *grila = new QGridLayout(PicDetails);
    for (int i = 0; i < 5; ++i) {
        lblText[size_t(i)] = new QLabel(QString::fromLatin1(kEtichete[i]), PicDetails);
        lblText[size_t(i)]->setObjectName(QStringLiteral("lblText_%1").arg(i));
        txtText[size_t(i)] = new QLineEdit(PicDetails);
        txtText[size_t(i)]->setObjectName(QStringLiteral("txtText_%1").arg(i));
        // Limits typing per box, for example 15 characters for the fiscal code and 50 for the
        // address.
        txtText[size_t(i)]->setMaxLength(LungimeCaseta[i]);
        QFont f = txtText[size_t(i)]->font();
        f.setBold(true);
        txtText[size_t(i)]->setFont(f);
        lblText[size_t(i)]->setBuddy(txtText[size_t(i)]);
        grila->addWidget(lblText[size_t(i)], i, 0);
        grila->addWidget(txtText[size_t(i)], i, 1, 1, 3);
    }
    dtpDataStart = new DTPicker(PicDetails);
    dtpDataStart->setObjectName(QStringLiteral("dtpDataStart"));
    dtpDataStop = new DTPicker(PicDetails);
    dtpDataStop->setObjectName(QStringLiteral("dtpDataStop"));
    for (DTPicker *p : {dtpDataStart, dtpDataStop}) {
        p->SetFormat(kFormatDataFereastra);
        // The tick is what lets a date be absent; an unticked stop leaves the period open.
        p->SetCheckBox(true);
    }
    grila->addWidget(new QLabel(QStringLiteral("Data start"), PicDetails), 5, 0);
    grila->addWidget(dtpDataStart, 5, 1);
    grila->addWidget(new QLabel(QStringLiteral("Data stop"), PicDetails), 5, 2);
    grila->addWidget(dtpDataStop, 5, 3);
    cmdOK = Buton(PicDetails, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel = Buton(PicDetails, QStringLiteral("cmdCancel"), QStringLiteral("Renunt"));
    grila->addLayout(RandButoane({cmdOK, cmdCancel}), 6, 0, 1, 4);

    auto *butoane = new QVBoxLayout;
    for (QPushButton *b : {cmdAdd2, cmdEdit2, cmdDelete2}) butoane->addWidget(b);
    butoane->addStretch();
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(lvwPLucru2, 3);
    lay->addLayout(butoane);
    lay->addWidget(PicDetails, 2);

    // None of the panel's buttons is pressed by Enter.
    for (QPushButton *b : {cmdAdd2, cmdEdit2, cmdDelete2, cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(cmdAdd2, &QPushButton::clicked, this, &IstoricFiscal::cmdAdd2_Click);
    connect(cmdEdit2, &QPushButton::clicked, this, &IstoricFiscal::cmdEdit2_Click);
    connect(cmdDelete2, &QPushButton::clicked, this, &IstoricFiscal::cmdDelete2_Click);
    connect(cmdOK, &QPushButton::clicked, this, &IstoricFiscal::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &IstoricFiscal::cmdCancel_Click);
    connect(lvwPLucru2, &ListView::ItemClick, this, [this](int) { AfiseazaVersiune(); });
    connect(lvwPLucru2, &ListView::DblClick, this, &IstoricFiscal::cmdEdit2_Click);

    if (m_puncte) {
        // The history follows the point the user chooses: a click, or a move with
        // the keys, in the points list.
        connect(m_puncte, &ListView::ItemClick, this, [this](int) { AfiseazaIstoric(); });
        connect(m_puncte, &ListView::KeyUp, this, [this](int tasta) {
            switch (tasta) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End: {
                const int i = m_puncte->SelectedIndex();
                // The key is compared, not the row, so a key press that leaves the selection on
                // the same point (Home on the first row) does not read the history again or lose
                // the version selected in it.
                if (i >= 0 && ProtocolDialog::CheieDinText(m_puncte->Item(i).Text()) != m_punct) AfiseazaIstoric();
                break;
            }
            default: break;
            }
        });
        // Adding, editing or deleting a point in the points list leaves the panel on
        // the point it shows; only a point that is gone from the list (deleted, with
        // its versions) is dropped. Looked at once the list has settled.
        connect(m_puncte->model(), &QAbstractItemModel::rowsRemoved, this, [this] {
            // Removing several rows raises the signal repeatedly; the flag folds these into a
            // single pending check.
            if (m_verificarePlanificata) return;
            m_verificarePlanificata = true;
            // Queued, so the check runs after the current handler returns. A list that is cleared
            // and refilled in one go has the point's row back by then, whereas an immediate check
            // would drop the point.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_verificarePlanificata = false;
                    VerificaPunct();
                },
                Qt::QueuedConnection);
        });
    }

    // Nothing is shown until a point is chosen: empty boxes and no dates.
    GolesteCasete();
    SeteazaStare(Stare::Vizualizare);
}

// Searches by key because row numbers shift as the points list changes. Returns -1 for no list, a
// negative key or a point not found.
int IstoricFiscal::RandPunct(qint64 punct) const
{
    if (!m_puncte || punct < 0) return -1;
    for (int i = 0; i < m_puncte->Count(); ++i)
        if (ProtocolDialog::CheieDinText(m_puncte->Item(i).Text()) == punct) return i;
    return -1;
}

// Switches the panel between viewing and editing. The history list is disabled while editing
// because OK takes the version to update from its selection.
void IstoricFiscal::SeteazaStare(Stare s)
{
    m_stare = s;
    const bool editare = s != Stare::Vizualizare;
    PicDetails->setEnabled(editare);
    cmdOK->setVisible(editare);
    cmdCancel->setVisible(editare);
    lvwPLucru2->setEnabled(!editare);
    // Viewing: grey boxes (the button face) with the frame's text colour; adding and
    // editing: the window background with the button text colour.
    const QPalette sistem = palette();
    for (QLineEdit *t : txtText) {
        QPalette p = t->palette();
        p.setColor(QPalette::Base, editare ? sistem.color(QPalette::Base) : sistem.color(QPalette::Button));
        p.setColor(QPalette::Text, editare ? sistem.color(QPalette::ButtonText) : sistem.color(QPalette::WindowText));
        t->setPalette(p);
    }
    for (QLabel *l : lblText) l->update();
}

void IstoricFiscal::GolesteCasete()
{
    for (QLineEdit *t : txtText) t->clear();
    dtpDataStart->SetValue(QDate());
    dtpDataStop->SetValue(QDate());
}

// Takes the key and code from the selected row of the points list; with no selection it forgets
// the point and empties the panel. It does not change the editing state.
void IstoricFiscal::AfiseazaIstoric()
{
    const int i = m_puncte ? m_puncte->SelectedIndex() : -1;
    if (i < 0) {
        m_punct = -1;
        m_codPunct.clear();
        lvwPLucru2->Clear();
        GolesteCasete();
        return;
    }
    const ElementLista e = m_puncte->Item(i);
    m_punct = ProtocolDialog::CheieDinText(e.Text());
    // Kept for the deletion question, which names the point by its code.
    m_codPunct = e.SubItem(PCod);
    ArataIstoric(m_punct);
}

// Reloads the history from the database. All versions are read before the first row is added, so a
// failed read shows the error and leaves an empty list with empty boxes.
void IstoricFiscal::ArataIstoric(qint64 punct)
{
    lvwPLucru2->Clear();
    GolesteCasete();
    if (punct < 0) return;
    try {
        for (const VersiuneFiscala &v : VersiuniPunct(BazaDate::Curenta(), punct)) {
            ElementLista e = lvwPLucru2->Add(QString::number(v.ID));
            e.SetSubItem(1, v.CodFiscal);
            e.SetSubItem(2, v.J);
            e.SetSubItem(3, v.Judet);
            e.SetSubItem(4, v.Localitate);
            e.SetSubItem(5, v.Adresa);
            // A missing date becomes an empty cell, which parses back to an invalid QDate and so
            // to no date in the picker.
            e.SetSubItem(6, v.DataStart.isValid() ? v.DataStart.toString(kFormatDataFereastra) : QString());
            e.SetSubItem(7, v.DataStop.isValid() ? v.DataStop.toString(kFormatDataFereastra) : QString());
        }
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(),
               Mesaj::OK | Mesaj::Critical);
    }
    // Dates, codes and addresses show whole: the columns widen to their texts.
    lvwPLucru2->LargesteColoane();
    if (lvwPLucru2->Count() > 0) {
        // The query sets no order, so the first row need not be the version valid today.
        lvwPLucru2->Select(0);
        AfiseazaVersiune();
    }
}

// Copies the selected row into the boxes: box 0 takes column 1, box 4 takes column 5. Without a
// valid selection it returns early and leaves the boxes as they were.
void IstoricFiscal::AfiseazaVersiune()
{
    if (lvwPLucru2->Count() == 0) return;
    const ElementLista e = lvwPLucru2->SelectedItem();
    if (!e.Valid()) return;
    for (int i = 0; i < 5; ++i) txtText[size_t(i)]->setText(e.SubItem(i + 1));
    dtpDataStart->SetValue(QDate::fromString(e.SubItem(6), kFormatDataFereastra));
    dtpDataStop->SetValue(QDate::fromString(e.SubItem(7), kFormatDataFereastra));
}

// Does nothing while the point is still listed. Otherwise it forgets the point and also leaves
// editing, since the entry would have no point to belong to.
void IstoricFiscal::VerificaPunct()
{
    if (m_punct < 0 || RandPunct(m_punct) >= 0) return;
    m_punct = -1;
    m_codPunct.clear();
    lvwPLucru2->Clear();
    GolesteCasete();
    SeteazaStare(Stare::Vizualizare);
}

void IstoricFiscal::cmdAdd2_Click()
{
    // Versions belong to a point: with none shown there is nothing to add to.
    VerificaPunct();
    if (m_punct < 0) return;
    // The state changes first because a box in a disabled panel cannot take the focus given at the
    // end.
    SeteazaStare(Stare::Adaugare);
    for (QLineEdit *t : txtText) t->clear();
    // Both pickers start ticked on today, a one-day period; the user clears the stop's tick for an
    // open one.
    dtpDataStart->SetValue(QDate::currentDate());
    dtpDataStop->SetValue(QDate::currentDate());
    // A point's first version starts as a copy of the point's own fiscal data.
    if (lvwPLucru2->Count() == 0) {
        const int rand = RandPunct(m_punct);
        if (rand >= 0) {
            const ElementLista p = m_puncte->Item(rand);
            // Source columns in box order, so box 2, the county, is filled from column 8 of the
            // points list.
            const int coloane[5] = {PCodFiscal, PJ, PJudet, PLocalitate, PAdresa};
            for (int i = 0; i < 5; ++i) txtText[size_t(i)]->setText(p.SubItem(coloane[i]));
        }
    }
    txtText[0]->setFocus();
}

void IstoricFiscal::cmdEdit2_Click()
{
    if (lvwPLucru2->Count() == 0 || !lvwPLucru2->SelectedItem().Valid()) return;
    // Refills the boxes from the selected row, so editing starts from the listed values and not
    // from leftover text.
    AfiseazaVersiune();
    SeteazaStare(Stare::Modificare);
    txtText[0]->setFocus();
}

// Deletes the selected version after two checks: the reason for refusal is sought before the
// question, and StergeVersiune looks again inside its transaction, since documents may be saved
// while the question is open.
void IstoricFiscal::cmdDelete2_Click()
{
    if (lvwPLucru2->Count() == 0) return;
    const ElementLista e = lvwPLucru2->SelectedItem();
    if (!e.Valid()) return;
    const qint64 id = ProtocolDialog::CheieDinText(e.Text());
    BazaDate &bd = BazaDate::Curenta();
    try {
        // A version a saved document prints is refused at once, before the question.
        const QString motiv = MotivNestergereVersiune(bd, id);
        if (!motiv.isEmpty()) {
            MsgBox(motiv, Mesaj::OK | Mesaj::Exclamation);
            return;
        }
    } catch (const DbEroare &err) {
        MsgBox(err.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
        return;
    }
    // The question names the row of the history, not the point, which stays.
    const QString perioada = TextPerioada(QDate::fromString(e.SubItem(6), kFormatDataFereastra),
                                          QDate::fromString(e.SubItem(7), kFormatDataFereastra));
    // A missing end of the period is spelled out by TextPerioada, so an open version reads as its
    // start followed by "(fara data de stop)".
    if (MsgBox(QStringLiteral("Sigur doriti sa stergeti din istoric randul valabil ") + perioada + QStringLiteral(" al punctului ") +
                   m_codPunct + QStringLiteral(" ?\r\nPunctul si celelalte randuri din istoric raman neschimbate."),
               Mesaj::YesNo)
        != Mesaj::RaspunsYes)
        return;
    try {
        const QString motiv = StergeVersiune(bd, id);
        if (!motiv.isEmpty()) MsgBox(motiv, Mesaj::OK | Mesaj::Exclamation);
    } catch (const DbEroare &err) {
        MsgBox(err.TextCuSursa(), Mesaj::OK | Mesaj::Critical);
        return;
    }
    // Reached after a refusal too, so the list again matches the database.
    ArataIstoric(m_punct);
}

// Writes the version being added or edited. Every early return after a message keeps the editing
// state and the typed texts, so the user can correct them and press OK again.
void IstoricFiscal::cmdOK_Click()
{
    if (m_stare == Stare::Vizualizare) return;
    // The queued check may not have run yet, so the point is looked up again before anything is
    // written for it.
    VerificaPunct();
    if (m_punct < 0) return;
    const bool adaugare = m_stare == Stare::Adaugare;
    qint64 idEditat = -1;
    if (!adaugare) {
        // The version edited is the one selected in the history; when the point
        // chosen meanwhile has none, there is nothing to write.
        const ElementLista sel = lvwPLucru2->SelectedItem();
        if (!sel.Valid()) return;
        idEditat = ProtocolDialog::CheieDinText(sel.Text());
    }

    VersiuneFiscala v;
    v.PunctID = m_punct;
    // Texts are stored as typed; validation trims only its own copies, so a box of blanks is
    // refused but a leading blank is saved.
    v.CodFiscal = txtText[0]->text();
    v.J = txtText[1]->text();
    v.Judet = txtText[2]->text();
    v.Localitate = txtText[3]->text();
    v.Adresa = txtText[4]->text();
    // A cleared tick is no date: a new row gets none, and an edited row loses the
    // date it had (an open stop, or no start).
    v.DataStart = dtpDataStart->Value();
    v.DataStop = dtpDataStop->Value();

    BazaDate &bd = BazaDate::Curenta();
    try {
        // Checks run in order: empty texts, duplicate (only when adding), reversed period,
        // overlap. Both ends of a period count, so a version ending on the 10th clashes with one
        // starting on the 10th but not on the 11th. The edited version is left out of the overlap
        // check, or it would clash with itself.
        const ValidareVersiune r = ValideazaVersiune(bd, v, adaugare, idEditat);
        if (!r.Mesaj.isEmpty()) {
            MsgBox(r.Mesaj, Mesaj::OK | Mesaj::Information);
            // Camp is either a box index, such as 2 for an empty county, or a code for one of the
            // pickers; a duplicate names no field and moves no focus.
            if (r.Camp >= 0 && r.Camp < 5) txtText[size_t(r.Camp)]->setFocus();
            else if (r.Camp == ValidareVersiune::DataStart) dtpDataStart->setFocus();
            else if (r.Camp == ValidareVersiune::DataStop) dtpDataStop->setFocus();
            return;
        }
        QString refuz;
        if (adaugare) {
            // Zero means nothing was added: a filled refuz says which saved document would print
            // differently, an empty one that no free key was left.
            if (AdaugaVersiune(bd, v, &refuz) == 0) {
                MsgBox(refuz.isEmpty() ? QStringLiteral("Nu mai pot fi adaugate date in istoric: s-a atins numarul maxim de "
                                                        "inregistrari.")
                                       : refuz,
                       Mesaj::OK | Mesaj::Exclamation);
                return;
            }
        } else {
            // Here an empty string means success, and the update matches on both the version's key
            // and its point.
            refuz = ModificaVersiune(bd, v, idEditat, m_punct);
            if (!refuz.isEmpty()) {
                MsgBox(refuz, Mesaj::OK | Mesaj::Exclamation);
                return;
            }
        }
    } catch (const DbEroare &e) {
        MsgBox(e.TextCuSursa(),
               Mesaj::OK | Mesaj::Critical);
        return;
    }
    ArataIstoric(m_punct);
    SeteazaStare(Stare::Vizualizare);
}

void IstoricFiscal::cmdCancel_Click()
{
    SeteazaStare(Stare::Vizualizare);
    // Cleared first because AfiseazaVersiune leaves the boxes alone when the history is empty; the
    // data copied for a cancelled first version would otherwise stay on show.
    GolesteCasete();
    AfiseazaVersiune();
}
