/*
 * Builds the text of delivery notes for a chosen date, sheet and delivery point, and shows or
 * prints it. Choosing a date reloads that day's sheets and then runs the OK step, which reads the
 * point, finds the template through the point's type and fills it in. Show-all does the same work
 * for every listable point and joins the texts, while print-all reuses the OK step for its
 * printing pass. The choices and the type's settings sit in a file-level record that outlives the
 * window, so the steps depend on what earlier ones stored there.
 */
#include "documents/frmAvize3.h"

#include "documents/FereastraMesaje.h"

#include "foundation/BazaDate.h"
#include "foundation/Cai.h"
#include "foundation/FereastraPrincipala.h"
#include "foundation/Fisiere.h"
#include "platform/OrdineTab.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "platform/ImprimantaText.h"
#include "platform/Masuri.h"
#include "platform/Numere.h"
#include "platform/Tiparire.h"
#include "receiving/PlajaNrActe.h"

#include <QAction>
#include <algorithm>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

// Shared by all windows of this class and kept between openings; ReseteazaPastrate puts it back to
// its defaults. The remembered sheet is what IncarcaDesfasuratoare selects again.
frmAvize3::Valori g_pastrate;

// Set by the OK step when it built a note in its pass (print-all reads it).
bool g_construit = false;

// A minimal caller that only answers with a date, for opening the window without another window
// behind it.
struct ApelantData : ApelantAvize {
    QDate Data;
    QDate DataDeTransmis() const override { return Data; }
};

} // namespace

frmAvize3::Valori &frmAvize3::Pastrate() { return g_pastrate; }
void frmAvize3::ReseteazaPastrate() { g_pastrate = Valori{}; }

frmAvize3::frmAvize3(QWidget *parent)
    : FereastraActeText(parent, QStringLiteral("frmAvize3"), QStringLiteral("Listare avize/facturi"))
{
    cboDesfasuratoare = new QComboBox(picSus);
    cboDesfasuratoare->setObjectName(QStringLiteral("cboDesfasuratoare"));
    cboDesfasuratoare->setEditable(false);
    cboDesfasuratoare->setMinimumWidth(160);
    cboDesfasuratoare->setFocusPolicy(Qt::StrongFocus);
    Alegere->addSpacing(TwipsLaPixeli(120));
    Alegere->addWidget(new QLabel(QStringLiteral("Desfasurator:"), picSus));
    Alegere->addWidget(cboDesfasuratoare, 1);
    // Tab follows the screen: the first row, then the second.
    OrdineTab({datAviz, cboDesfasuratoare, cboPuncte, cmdOK, cmdAfisTot, cboPrinters, cmdPrint, cmdTiparAll, cmdPrintPag, cmdClose});
    // The text box is chained on after the list above, so Tab reaches it last, after the close
    // button.
    QWidget::setTabOrder(cmdClose, txtAct);

    connect(datAviz, &Calendar::Change, this, &frmAvize3::datAviz_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmAvize3::cmdOK_Click);
    connect(cmdAfisTot, &QPushButton::clicked, this, &frmAvize3::cmdAfisTot_Click);
    connect(cmdTiparAll, &QPushButton::clicked, this, &frmAvize3::cmdTiparAll_Click);
    Aseaza();
}

// Gives the value CitesteTipul stored from the last template it read, so it follows the point last
// processed.
quint8 frmAvize3::ModTiparire() const { return g_pastrate.Tiparire; }

void frmAvize3::Arata(QWidget *parent, const QDate &data)
{
    // Declared before the window so that it outlives it: the window keeps only a pointer to this
    // local object, and ArataModal has to return before the object goes away.
    ApelantData apelant;
    apelant.Data = data;
    frmAvize3 w(parent);
    w.f = &apelant;
    Dlg().ArataModal(w);
}

void frmAvize3::Form_Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    try {
        // The points come before the date, because setting the date runs the OK step, which gives
        // up at once when no point is selected.
        IncarcaPuncteImprimante();
    } catch (const DbEroare &e) {
        ArataEroare(e);
    }
    datAviz->SetData(f ? f->DataDeTransmis() : QDate::currentDate()); // raises Change: the date step runs
}

void frmAvize3::datAviz_Change()
{
    g_pastrate.Data = datAviz->Data();
    try {
        Recordset rs = BazaDate::Curenta().OpenRecordset(
            QStringLiteral("SELECT DesfasuratorID, Denumire, TipDesfID FROM Desfasuratoare WHERE Data = ? ORDER BY DesfasuratorID"),
            {g_pastrate.Data});
        if (rs.Eof()) {
            cmdOK_Click();
            cboDesfasuratoare->clear();
            return;
        }
        IncarcaDesfasuratoare(rs);
    } catch (const DbEroare &e) {
        ArataEroare(e);
        // After a database error the OK step is skipped, so no note is built from a sheet list
        // that was not loaded in full.
        return;
    }
    cmdOK_Click();
}

void frmAvize3::IncarcaDesfasuratoare(Recordset &rs)
{
    BazaDate &bd = BazaDate::Curenta();
    cboDesfasuratoare->clear();
    // The first sheet is the fallback when the remembered one is not among this day's.
    int alege = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 id = rs.Long(QStringLiteral("DesfasuratorID"));
        // A type that is missing or withdrawn leaves its name out.
        const QString tip = VarText(bd.Scalar(QStringLiteral("SELECT Denumire FROM TipDesfasuratoare WHERE Sters = 0 AND TipDesfID = ?"),
                                              {rs.Field(QStringLiteral("TipDesfID"))}));
        // Taken before the item is added, when the count equals the index the item will get. With
        // sheets 4, 7 and 9 and 7 remembered, the count is 1 at that moment and index 1 is
        // selected.
        if (id == g_pastrate.DesfasuratorID) alege = cboDesfasuratoare->count();
        cboDesfasuratoare->addItem(rs.Text(QStringLiteral("Denumire")) + QStringLiteral(" - ") + tip, id);
    }
    cboDesfasuratoare->setCurrentIndex(alege);
}

bool frmAvize3::CitestePunct(int index, AvizText::Punct &p, bool &listabil, int &tip)
{
    Recordset rs = BazaDate::Curenta().OpenRecordset(QStringLiteral("SELECT * FROM PuncteLucru WHERE PunctID = ?"),
                                                     {cboPuncte->itemData(index)});
    // A point that no longer exists gives false and leaves the three output values as the caller
    // set them.
    if (rs.Eof()) return false;
    p = AvizText::PunctDin(rs);
    listabil = rs.Bool(QStringLiteral("Listabil"));
    tip = int(rs.Long(QStringLiteral("Tip")));
    return true;
}

// Goes from the point's type to its document kind and from there to the template. Besides the
// returned path it stores TipListabil, MesajID and Tiparire in the kept record, and
// CompleteazaAviz is later given that MesajID, so this must run for each point before its note is
// filled in.
frmAvize3::Sablon frmAvize3::CitesteTipul(int tipPunct)
{
    BazaDate &bd = BazaDate::Curenta();
    Recordset tip = bd.OpenRecordset(QStringLiteral("SELECT Listabil, TipActID, MesajID FROM TipPuncte WHERE TipPunctID = ?"),
                                     {tipPunct});
    // A missing type is raised as a database error, so the callers' existing handlers report it
    // and the rest of that point's work is skipped.
    if (tip.Eof()) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("frmAvize3"));
    g_pastrate.TipListabil = tip.Bool(QStringLiteral("Listabil"));
    g_pastrate.MesajID = qint32(tip.Long(QStringLiteral("MesajID")));
    Sablon s;
    s.TipActID = qint32(tip.Long(QStringLiteral("TipActID")));
    const PlajaNrActe::Sablon act = PlajaNrActe::SablonTip(bd, s.TipActID);
    if (!act.Gasit) throw DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), QStringLiteral("frmAvize3"));
    g_pastrate.Tiparire = quint8(act.Tiparire);
    // A kind without a template name is no error here: Cale stays empty and the caller tells the
    // clerk.
    s.AreFisier = !act.DenFisier.isEmpty();
    if (s.AreFisier) s.Cale = Cai::SubBD(act.DenFisier);
    return s;
}

namespace {
QString MesajFaraSablon(qint32 tipActID)
{
    return QStringLiteral("Nu e setat nici un act in tabela TipActe pt TipActID:") + QString::number(tipActID);
}
} // namespace

void frmAvize3::AfiseazaAviz(const AvizText::Punct &p, int tipPunct)
{
    const Sablon s = CitesteTipul(tipPunct);
    Aseaza();
    if (!s.AreFisier) {
        MsgBox(MesajFaraSablon(s.TipActID), Mesaj::OK);
        txtAct->clear();
        return;
    }
    if (!Fisiere::Exista(s.Cale)) {
        MsgBox(MesajSablonLipsa(s.Cale), Mesaj::OK, QStringLiteral("Facturare"));
        return;
    }
    // SpunePrinDialog is passed in so that warnings met while filling in the note reach the clerk
    // as dialogs.
    const AvizText::Rezultat r = AvizText::CompleteazaAviz(BazaDate::Curenta(), Fisiere::CitesteText(s.Cale), g_pastrate.Data, p,
                                                           g_pastrate.DesfasuratorID, g_pastrate.MesajID, s.Cale, SpunePrinDialog);
    // Kept for later steps: true when the template was processed but gave no note.
    g_pastrate.FaraAct = !r.Produs;
    if (!r.Produs) {
        txtAct->clear();
        return;
    }
    // Set as soon as the text exists, before the file is written, so a note that cannot be saved
    // to disk still counts as built.
    g_construit = true;
    // The note is kept in acte/act.txt under the database folder and shown from there.
    const QString iesire = Cai::SubBD(QStringLiteral("acte/act.txt"));
    QDir().mkpath(QFileInfo(iesire).absolutePath());
    QString text;
    // The file is read back only if the write succeeded. If either fails, the clerk is told and
    // the text in memory is shown instead.
    if (!Fisiere::ScrieText(iesire, r.Text) || !Fisiere::CitesteText(iesire, text)) {
        MsgBox(QStringLiteral("Fisierul ") + iesire + QStringLiteral(" nu a putut fi scris."), Mesaj::OK | Mesaj::Exclamation);
        text = r.Text;
    }
    ArataText(text);
}

void frmAvize3::cmdOK_Click()
{
    ClepsidraActiva clepsidra;
    // An empty list has index -1, so without a point or a sheet nothing is read and the kept
    // record stays unchanged.
    if (cboPuncte->currentIndex() < 0 || cboDesfasuratoare->currentIndex() < 0) return;
    try {
        // Stored before the note is built, because AfiseazaAviz takes the date and the sheet from
        // the kept record and not from the controls.
        g_pastrate.DesfasuratorID = qint32(cboDesfasuratoare->currentData().toLongLong());
        g_pastrate.Data = datAviz->Data();
        AvizText::Punct p;
        bool listabil = false;
        int tip = 0;
        if (!CitestePunct(cboPuncte->currentIndex(), p, listabil, tip)) return;
        // A point not marked listable ends here without a message, and g_construit is left as it
        // was.
        if (listabil) AfiseazaAviz(p, tip);
    } catch (const DbEroare &e) {
        ArataEroare(e);
    }
}

// Works with the date and sheet already in the kept record, which the OK step writes; it does not
// read those two controls itself.
void frmAvize3::cmdAfisTot_Click()
{
    ClepsidraActiva clepsidra;
    QString tot;
    for (int i = 0; i < cboPuncte->count(); ++i) {
        // A point that fails is reported as OK reports it; the others go on.
        try {
            AvizText::Punct p;
            bool listabil = false;
            int tip = 0;
            // listabil starts as false for each point, and a point whose row is gone is skipped by
            // the first half of the test.
            if (!CitestePunct(i, p, listabil, tip) || !listabil) continue;
            const Sablon s = CitesteTipul(tip);
            if (!s.AreFisier) {
                MsgBox(MesajFaraSablon(s.TipActID), Mesaj::OK);
                continue;
            }
            if (!Fisiere::Exista(s.Cale)) {
                MsgBox(MesajSablonLipsa(s.Cale), Mesaj::OK, QStringLiteral("Facturare"));
                continue;
            }
            const AvizText::Rezultat r = AvizText::CompleteazaAviz(BazaDate::Curenta(), Fisiere::CitesteText(s.Cale), g_pastrate.Data,
                                                                   p, g_pastrate.DesfasuratorID, g_pastrate.MesajID, s.Cale,
                                                                   SpunePrinDialog);
            g_pastrate.FaraAct = !r.Produs;
            // Texts are joined in the order of the points list with nothing added between them,
            // and unlike the single note they are not written to acte/act.txt.
            if (r.Produs) tot += r.Text;
        } catch (const DbEroare &e) {
            ArataEroare(e);
        }
    }
    Aseaza();
    // Runs even when no point gave a note; the window is then handed an empty text.
    ArataText(tot);
}

void frmAvize3::cmdTiparAll_Click()
{
    TiparesteTot([this] {
        // Cleared before each pass because cmdOK_Click returns nothing and has several exits that
        // build no note; without this, a point that was skipped would pass for built on the
        // strength of the one before.
        g_construit = false;
        cmdOK_Click();
        // TipListabil is consulted only when a note was built in this pass, so it belongs to this
        // point's type and is not left over from an earlier one.
        return g_construit && g_pastrate.TipListabil;
    });
}
