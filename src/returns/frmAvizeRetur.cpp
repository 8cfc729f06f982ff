/*
 * Fills text templates with the returns of one date and shows, joins or prints the result. Each
 * build goes the same way: CitestePunct reads the point of a list entry, SablonPunct finds the
 * template of its kind, and ConstruiesteAct reads that file and fills it. The lookup leaves the
 * print mode and the message in the window, and the build leaves ActGol, which the print-all step
 * reads to learn whether there is something to print. DataAct must be taken from the calendar
 * before a build, since the fill uses it and not the control.
 */
#include "returns/frmAvizeRetur.h"

#include "documents/FereastraMesaje.h"

#include "foundation/Cai.h"
#include "foundation/Fisiere.h"
#include "platform/OrdineTab.h"
#include "platform/Calendar.h"
#include "platform/Dialoguri.h"
#include "receiving/PlajaNrActe.h"
#include "returns/ActRetur.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Lets Arata open the window with a bare date, so Form_Load asks for it through the same interface
// as with a real opener.
struct ApelantData : ApelantAvize {
    QDate Data;
    QDate DataDeTransmis() const override { return Data; }
};

// A missing lookup row becomes the same error type as a database failure, so the handlers around a
// build report both alike.
DbEroare FaraRand(const QString &sursa)
{
    return DbEroare(ErrBd::NoCurrentRecord, QStringLiteral("No current record."), sursa);
}

} // namespace

frmAvizeRetur::frmAvizeRetur(QWidget *parent)
    : FereastraActeText(parent, QStringLiteral("frmAvizeRetur"), QStringLiteral("Listare avize/facturi de retur"))
{
    // The page area of page-printer templates: blank, in the document box's place.
    Web = new QWidget(this);
    Web->setObjectName(QStringLiteral("Web"));
    Web->setAutoFillBackground(true);
    Web->hide();
    OrdineTab({datAviz, cboPuncte, cmdOK, cmdAfisTot, cboPrinters, cmdPrint, cmdTiparAll, cmdPrintPag, cmdClose});
    QWidget::setTabOrder(cmdClose, txtAct);

    connect(cmdOK, &QPushButton::clicked, this, &frmAvizeRetur::cmdOK_Click);
    connect(cmdAfisTot, &QPushButton::clicked, this, &frmAvizeRetur::cmdAfisTot_Click);
    connect(cmdTiparAll, &QPushButton::clicked, this, &frmAvizeRetur::cmdTiparAll_Click);
    Aseaza();
}

void frmAvizeRetur::Arata(QWidget *parent, const QDate &data, quint8 tipForm)
{
    // Declared before the window, so it is destroyed after it and `f` stays valid for the window's
    // whole life.
    ApelantData apelant;
    apelant.Data = data;
    frmAvizeRetur w(parent);
    w.f = &apelant;
    w.TipForm = tipForm;
    Dlg().ArataModal(w);
}

void frmAvizeRetur::Form_Load()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // A failed list load is reported and the window still gets its date and title.
    try {
        IncarcaPuncteImprimante();
    } catch (const DbEroare &e) {
        ArataEroare(e);
    }
    datAviz->SetData(f ? f->DataDeTransmis() : QDate::currentDate());
    if (TipForm == 2) setWindowTitle(QStringLiteral("Aviz de retur"));
    else if (TipForm == 3) setWindowTitle(QStringLiteral("Formular de retur"));
}

bool frmAvizeRetur::CitestePunct(int index, PunctAles &p)
{
    // The left join still returns a point whose kind has no TipPuncte row; when such a point is
    // built, SablonPunct throws for it.
    Recordset rs = BazaDate::Curenta().OpenRecordset(
        QStringLiteral("SELECT L.*, T.Listabil AS TipListabil FROM PuncteLucru AS L LEFT JOIN TipPuncte AS T "
                       "ON T.TipPunctID = L.Tip WHERE L.PunctID = ?"),
        {cboPuncte->itemData(index)});
    if (rs.Eof()) return false;
    p.Punct = AvizText::PunctDin(rs);
    p.Tip = int(rs.Long(QStringLiteral("Tip")));
    p.Listabil = rs.Bool(QStringLiteral("TipListabil"));
    return true;
}

QString frmAvizeRetur::SablonPunct(int tipPunct)
{
    BazaDate &bd = BazaDate::Curenta();
    Recordset tip = bd.OpenRecordset(QStringLiteral("SELECT MesajID FROM TipPuncte WHERE TipPunctID = ?"), {tipPunct});
    if (tip.Eof()) throw FaraRand(QStringLiteral("frmAvizeRetur"));
    // Set before the second lookup, so it has already changed if that one throws; Tiparire changes
    // only when both rows are found.
    MesajID = qint32(tip.Long(QStringLiteral("MesajID")));
    const PlajaNrActe::Sablon s = PlajaNrActe::SablonRetur(bd, TipForm, tipPunct);
    if (!s.Gasit) throw FaraRand(QStringLiteral("frmAvizeRetur"));
    Tiparire = quint8(s.Tiparire);
    return Cai::SubBD(s.DenFisier);
}

std::optional<AvizText::Rezultat> frmAvizeRetur::ConstruiesteAct(const PunctAles &p)
{
    const QString cale = SablonPunct(p.Tip);
    Aseaza();
    // Returning here leaves ActGol as it was. cmdOK_Click has set it true beforehand, so a print
    // run counts the point as having no document.
    if (!Fisiere::Exista(cale)) {
        MsgBox(MesajSablonLipsa(cale), Mesaj::OK, QStringLiteral("Facturare"));
        return std::nullopt;
    }
    const AvizText::Rezultat r =
        ActRetur::CompleteazaActRetur(BazaDate::Curenta(), Fisiere::CitesteText(cale), DataAct, p.Punct, TipForm, MesajID,
                                      SpunePrinDialog, cale);
    ActGol = !r.Produs;
    return r;
}

void frmAvizeRetur::AfiseazaActRetur(const PunctAles &p)
{
    const auto r = ConstruiesteAct(p);
    if (!r) return; // the template is missing: the box keeps its text
    if (!r->Produs) {
        txtAct->clear();
        return;
    }
    // The document is kept in acte/actretur.txt under the database folder and shown from there.
    const QString iesire = Cai::SubBD(QStringLiteral("acte/actretur.txt"));
    QDir().mkpath(QFileInfo(iesire).absolutePath());
    QString text;
    // The text is read back so that the box shows what was stored. When the write or the read
    // fails, the built text is shown instead and can still be printed.
    if (!Fisiere::ScrieText(iesire, r->Text) || !Fisiere::CitesteText(iesire, text)) {
        MsgBox(QStringLiteral("Fisierul ") + iesire + QStringLiteral(" nu a putut fi scris."), Mesaj::OK | Mesaj::Exclamation);
        text = r->Text;
    }
    ArataText(text);
}

void frmAvizeRetur::cmdOK_Click()
{
    ClepsidraActiva clepsidra;
    // Set before anything can return or throw, so that cmdTiparAll_Click never takes the previous
    // point's result for this one's.
    ActGol = true;
    if (cboPuncte->currentIndex() < 0) return;
    try {
        DataAct = datAviz->Data();
        PunctAles p;
        if (!CitestePunct(cboPuncte->currentIndex(), p)) return;
        AfiseazaActRetur(p);
    } catch (const DbEroare &e) {
        ArataEroare(e);
    }
}

void frmAvizeRetur::cmdAfisTot_Click()
{
    ClepsidraActiva clepsidra;
    DataAct = datAviz->Data();
    QString tot;
    // The texts are joined in list order with nothing between them, and a point without a document
    // adds nothing. Tiparire ends as the mode of the last template found.
    for (int i = 0; i < cboPuncte->count(); ++i) {
        // A point that fails is reported as OK reports it; the others go on.
        try {
            PunctAles p;
            if (!CitestePunct(i, p)) continue;
            const auto r = ConstruiesteAct(p);
            if (r && r->Produs) tot += r->Text;
        } catch (const DbEroare &e) {
            ArataEroare(e);
        }
    }
    Aseaza();
    ArataText(tot);
}

void frmAvizeRetur::cmdTiparAll_Click()
{
    // The step answers for the entry selected at that moment, and true means its text is in the
    // box ready to print. The point is read here for Listabil alone; cmdOK_Click reads it again
    // and builds it.
    TiparesteTot([this] {
        // A point whose kind is not listable is neither built nor printed.
        try {
            PunctAles p;
            if (!CitestePunct(cboPuncte->currentIndex(), p) || !p.Listabil) return false;
        } catch (const DbEroare &e) {
            ArataEroare(e);
            return false;
        }
        cmdOK_Click();
        return !ActGol;
    });
}
