/*
 * Lists stored documents in an upper list and the lines of the selected one in a lower list, and
 * lets the user delete or correct them. Tip chooses the kind and must be set before the first
 * show: 1 for receptions, 2 for deliveries. Form_Load shapes the window for it and runs the first
 * search; a search fills the upper list, and from there ReimprospateazaDetalii fills the lower
 * one. Both lists keep the database key as the text of a zero-width first column, and the handlers
 * read it back from there. m_cheieDetalii holds the key the lower list was last asked to show.
 */
#include "documents/frmListaActe.h"

#include "documents/CorectareActe.h"
#include "documents/PretLivrare.h"
#include "foundation/BazaDate.h"
#include "foundation/CifreLinie.h"
#include "foundation/CuArhiva.h"
#include "foundation/Rutine.h"
#include "platform/Calendar.h"
#include "platform/ComportamentDialog.h"
#include "platform/Dialoguri.h"
#include "platform/ListView.h"
#include "platform/Masuri.h"
#include "platform/Numere.h"
#include "receiving/TextNumar.h"
#include "receiving/frmNIR.h"

#include <QBoxLayout>
#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

void ArataEroareListaActe(const DbEroare &e)
{
    MsgBox(e.TextCuSursa(), Mesaj::OK);
}

// The number a box's text begins with, as a bound value.
QVariant NumarCaseta(const QString &text)
{
    // A whole number is bound as an integer and the rest as a double: 125 goes out as integer 125,
    // 12.5 as 12.5.
    const double v = ValoareNumerica(text);
    if (v == double(qint64(v))) return QVariant(qint64(v));
    return QVariant(v);
}

// A stored number as plain text; empty when Null.
QString TextValoare(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return v.toString();
    // Up to 15 significant digits with no trailing zeros: 12.50 shows as 12.5, and 0.1 + 0.2 as
    // 0.3. Text that is not a number was already returned as it stands.
    return QString::number(d, 'g', 15);
}

// Reads one display text by key. The statement must select a single column and hold one ? for the
// key; a Null key matches no row, since = with Null is not true in SQL.
QString Denumire(BazaDate &bd, const char *sql, const QVariant &cheie)
{
    return VarText(bd.Scalar(QString::fromLatin1(sql), {cheie}));
}

} // namespace

// Tip is first read in Form_Load, so the window is built here with everything a reception needs,
// and the parts another kind does not use are hidden there.
frmListaActe::frmListaActe(QWidget *parent)
    : QDialog(parent ? parent : FereastraParinte(),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmListaActe"));
    setWindowTitle(QStringLiteral("Lista Receptiilor"));
    setModal(true);
    // Sizes are given in twips, 1440 to the inch; at 96 pixels an inch, 11400 twips make 760
    // pixels.
    resize(TwipsLaPixeli(11400), TwipsLaPixeli(7560) - 40);

    auto *radacina = new QVBoxLayout(this);
    radacina->setContentsMargins(0, 0, 0, 0);
    radacina->setSpacing(TwipsLaPixeli(50));

    auto buton = [](QWidget *p, const QString &text, const QString &nume) {
        auto *b = new QPushButton(text, p);
        b->setObjectName(nume);
        // Enter on a focused button presses it.
        b->setAutoDefault(true);
        return b;
    };
    auto caseta = [](QWidget *p, const QString &nume) {
        auto *c = new QLineEdit(p);
        c->setObjectName(nume);
        c->setMaximumWidth(TwipsLaPixeli(1500));
        return c;
    };

    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    picSus->setFixedHeight(TwipsLaPixeli(1305));
    auto *sus = new QHBoxLayout(picSus);
    // Side-by-side groups stand in their own panels: the dates, then the three boxes.
    auto *picDate = new QWidget(picSus);
    picDate->setObjectName(QStringLiteral("picDate"));
    auto *gDate = new QGridLayout(picDate);
    gDate->setContentsMargins(0, 0, 0, 0);
    datInit = new Calendar(picDate);
    datInit->setObjectName(QStringLiteral("datInit"));
    datEnd = new Calendar(picDate);
    datEnd->setObjectName(QStringLiteral("datEnd"));
    gDate->addWidget(new QLabel(QStringLiteral("De la data:"), picDate), 0, 0);
    gDate->addWidget(new QLabel(QStringLiteral("La data:"), picDate), 0, 1);
    gDate->addWidget(datInit, 1, 0);
    gDate->addWidget(datEnd, 1, 1);
    sus->addWidget(picDate, 0, Qt::AlignTop);
    sus->addSpacing(TwipsLaPixeli(300));
    auto *picCasete = new QWidget(picSus);
    picCasete->setObjectName(QStringLiteral("picCasete"));
    auto *gCasete = new QGridLayout(picCasete);
    gCasete->setContentsMargins(0, 0, 0, 0);
    gCasete->setVerticalSpacing(2);
    txtSerie = caseta(picCasete, QStringLiteral("txtSerie"));
    txtNr = caseta(picCasete, QStringLiteral("txtNr"));
    txtNrNIR = caseta(picCasete, QStringLiteral("txtNrNIR"));
    lblNrNIR = new QLabel(QStringLiteral("Nr NIR"), picCasete);
    lblNrNIR->setObjectName(QStringLiteral("lblNrNIR"));
    gCasete->addWidget(new QLabel(QStringLiteral("Serie"), picCasete), 0, 0);
    gCasete->addWidget(txtSerie, 0, 1);
    gCasete->addWidget(new QLabel(QStringLiteral("Nr"), picCasete), 1, 0);
    gCasete->addWidget(txtNr, 1, 1);
    gCasete->addWidget(lblNrNIR, 2, 0);
    gCasete->addWidget(txtNrNIR, 2, 1);
    sus->addWidget(picCasete, 0, Qt::AlignTop);
    sus->addSpacing(TwipsLaPixeli(300));
    cmdCauta = buton(picSus, QStringLiteral("Cauta"), QStringLiteral("cmdCauta"));
    sus->addWidget(cmdCauta);
    sus->addStretch(1);
    cmdExit = buton(picSus, QStringLiteral("Iesire"), QStringLiteral("cmdExit"));
    sus->addWidget(cmdExit);
    radacina->addWidget(picSus);

    picCentru = new QWidget(this);
    picCentru->setObjectName(QStringLiteral("picCentru"));
    auto *centru = new QVBoxLayout(picCentru);
    centru->setContentsMargins(TwipsLaPixeli(60), 0, TwipsLaPixeli(60), 0);
    auto lista = [this](const QString &nume) {
        auto *l = new ListView(picCentru);
        l->setObjectName(nume);
        // Sorting moves rows about, so a row's position says nothing about its document. Handlers
        // must take the key from the row's own text.
        l->SetSortareLaClic(true);
        l->setAllColumnsShowFocus(true);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->SetGrila(true);
        return l;
    };
    // Adds a row with a count label and a button panel under whatever centru holds so far, so it
    // has to be called right after the list it belongs to. The label and the panel are passed by
    // reference because they are window members created here; the returned layout receives the
    // buttons.
    auto randButoane = [&](QLabel *&eticheta, const QString &numeEticheta, const QString &text, QWidget *&panou,
                           const QString &numePanou) {
        auto *rand = new QHBoxLayout;
        eticheta = new QLabel(text, picCentru);
        eticheta->setObjectName(numeEticheta);
        eticheta->setMinimumWidth(TwipsLaPixeli(1500));
        rand->addWidget(eticheta);
        panou = new QWidget(picCentru);
        panou->setObjectName(numePanou);
        auto *h = new QHBoxLayout(panou);
        h->setContentsMargins(0, 0, 0, 0);
        rand->addWidget(panou);
        rand->addStretch(1);
        centru->addLayout(rand);
        return h;
    };
    lvwActe = lista(QStringLiteral("lvwActe"));
    centru->addWidget(lvwActe, 1);
    // The X is a placeholder until a filled list writes its count.
    auto *hNIR = randButoane(lblNrActe, QStringLiteral("lblNrActe"), QStringLiteral("X acte "), picNIR, QStringLiteral("picNIR"));
    cmdNIR = buton(picNIR, QStringLiteral(" Afisare NIR"), QStringLiteral("cmdNIR"));
    cmdEdit = buton(picNIR, QStringLiteral("Modificare"), QStringLiteral("cmdEdit"));
    cmdDelete = buton(picNIR, QStringLiteral("Stergere NIR"), QStringLiteral("cmdDelete"));
    hNIR->addWidget(cmdNIR);
    hNIR->addWidget(cmdEdit);
    hNIR->addWidget(cmdDelete);
    lvwDetalii = lista(QStringLiteral("lvwDetalii"));
    // Transfer and removal accept several lines at once; the upper list works with a single
    // selected document.
    lvwDetalii->SetMultiSelect(true);
    centru->addWidget(lvwDetalii, 1);
    auto *hDet = randButoane(lblNrDetalii, QStringLiteral("lblNrDetalii"), QStringLiteral("X randuri"), picDetalii,
                             QStringLiteral("picDetalii"));
    cmdTransfer = buton(picDetalii, QStringLiteral("Transfer intr-un NIR existent"), QStringLiteral("cmdTransfer"));
    cmdEliminare = buton(picDetalii, QStringLiteral("Eliminare rand selectat"), QStringLiteral("cmdEliminare"));
    hDet->addWidget(cmdTransfer);
    hDet->addWidget(cmdEliminare);
    radacina->addWidget(picCentru, 1);

    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    picJos->setFixedHeight(TwipsLaPixeli(585));
    radacina->addWidget(picJos);

    connect(cmdCauta, &QPushButton::clicked, this, &frmListaActe::cmdCauta_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDelete, &QPushButton::clicked, this, &frmListaActe::cmdDelete_Click);
    connect(cmdNIR, &QPushButton::clicked, this, &frmListaActe::cmdNIR_Click);
    connect(cmdEliminare, &QPushButton::clicked, this, &frmListaActe::cmdEliminare_Click);
    connect(cmdTransfer, &QPushButton::clicked, this, &frmListaActe::cmdTransfer_Click);
    connect(lvwActe, &ListView::ItemClick, this, [this](int) { ReimprospateazaDetalii(); });
    // Arrow keys change the selection without a click. The lines are read when the key is
    // released, by which time the selection has moved; other keys leave the lower list as it is.
    connect(lvwActe, &ListView::KeyUp, this, [this](int key) {
        if (key == Qt::Key_Up || key == Qt::Key_Down) ReimprospateazaDetalii();
    });
    // The boxes' focus colour and selection; Enter presses "Cauta", the default
    // button, from the dates, the boxes and the lists; Tab moves from field to field.
    ComportamentDialog::Aplica(this, OptiuniComportament::CuloareSiSelectie());
    cmdCauta->setDefault(true);
    for (Calendar *c : {datInit, datEnd}) c->SetEnterLaImplicit(true);
}

// Loading comes before the base handler, so the title, the columns and the hidden buttons are
// settled when the window appears. The flag lets a later show keep the lists as they were.
void frmListaActe::showEvent(QShowEvent *e)
{
    if (!m_incarcat) Form_Load();
    QDialog::showEvent(e);
}

// Sets both dates to today and ends with a search as if the button had been pressed, so the window
// opens on today's documents. Columns must exist before that search, because the rows are filled
// by column index.
void frmListaActe::Form_Load()
{
    m_incarcat = true;
    datInit->SetData(QDate::currentDate());
    datEnd->SetData(QDate::currentDate());
    if (Tip == 1) {
        ColoaneNIR();
        ColoaneDetaliiNIR();
        setWindowTitle(QStringLiteral("Lista Receptiilor"));
    } else {
        ColoaneAvize();
        ColoaneDetaliiAvize();
        // With its box hidden, the NIR number stays empty; the delivery search does not use it.
        lblNrNIR->setVisible(false);
        txtNrNIR->setVisible(false);
        cmdNIR->setVisible(false);
        cmdEdit->setVisible(false);
        cmdDelete->setText(QStringLiteral("Stergere"));
        // Transfer and removal act on reception lines, by IntrariID, so their panel has no use for
        // other documents.
        picDetalii->setVisible(false);
        setWindowTitle(Tip == 2 ? QStringLiteral("Lista Livrarilor") : QStringLiteral("Lista Returelor"));
    }
    // The headings show whole before any row does.
    lvwActe->LargesteColoane();
    lvwDetalii->LargesteColoane();
    cmdCauta_Click();
}

// Turns what the user typed into a LIKE pattern: * stands for a run of characters and ? for
// exactly one, while %, _ and the backslash are escaped to match themselves. So A_1* becomes
// A\_1%, which finds A_1 and A_15 but not AB1. The query must carry the matching ESCAPE clause.
// Without a * the whole series has to match.
QString frmListaActe::TiparSerie(const QString &serie)
{
    QString r;
    for (const QChar c : serie.trimmed()) {
        if (c == u'\\' || c == u'%' || c == u'_') {
            r += u'\\';
            r += c;
        } else if (c == u'*') {
            r += u'%';
        } else if (c == u'?') {
            r += u'_';
        } else {
            r += c;
        }
    }
    return r;
}

// Gives day-month-year with leading zeros, 5 March 2024 as 05-03-2024, and an empty text for Null
// or an invalid date.
QString frmListaActe::TextData(const QVariant &v)
{
    const QDate d = VarDate(v);
    if (!d.isValid() || v.isNull()) return {};
    return FormatDouaCifre(qint16(d.day())) + QLatin1Char('-') + FormatDouaCifre(qint16(d.month())) + QLatin1Char('-') +
           QString::number(d.year()).rightJustified(4, u'0');
}

// The key -1 says that the lower list belongs to no document, so cmdNIR_Click cannot take leftover
// lines for those of a new selection.
void frmListaActe::GolesteListe()
{
    lvwActe->Clear();
    lvwDetalii->Clear();
    m_cheieDetalii = -1;
}

// One criterion counts, the first filled in: NIR number (receptions only), then series, then
// number, and the period when all are empty. With series AB and number 15 both typed, the number
// is ignored. The boxes are read and then emptied, so the next press searches by period unless
// something is typed again.
void frmListaActe::cmdCauta_Click()
{
    const QString serie = txtSerie->text().trimmed();
    const QString nr = txtNr->text();
    const QString nrNir = txtNrNIR->text();
    txtSerie->clear();
    txtNr->clear();
    txtNrNIR->clear();
    if (Tip == 3) {
        MsgBox(QString(), Mesaj::OK);
        return;
    }
    BazaDate &bd = BazaDate::Curenta();
    // Both ends are included: equal dates cover that one day, and a start later than the end finds
    // nothing. The values stand in the order of the two ? marks.
    const QVariantList perioada{datInit->Data(), datEnd->Data()};
    try {
        if (Tip == 1) {
            const QString col = QStringLiteral("SELECT N.NIRID, N.NrNIR, N.DataNIR, N.ActID FROM Niruri AS N ");
            Recordset rs;
            if (!nrNir.isEmpty())
                rs = bd.OpenRecordset(col + QStringLiteral("WHERE N.NrNIR = ?"), {NumarCaseta(nrNir)});
            else if (!serie.isEmpty())
                rs = bd.OpenRecordset(col + QStringLiteral("INNER JOIN ActeIntrari AS A ON A.ActID = N.ActID "
                                                           "WHERE A.Serie LIKE ? ESCAPE '\\'"),
                                      {TiparSerie(serie)});
            else if (!nr.isEmpty())
                rs = bd.OpenRecordset(col + QStringLiteral("INNER JOIN ActeIntrari AS A ON A.ActID = N.ActID WHERE A.Numar = ?"),
                                      {NumarCaseta(nr)});
            else
                rs = bd.OpenRecordset(col + QStringLiteral("WHERE N.DataNIR >= ? AND N.DataNIR <= ?"), perioada);
            AfiseazaListaNIR(rs);
        } else {
            const QString col = QStringLiteral("SELECT ActID, Serie, Numar, DesfasuratorID, PunctID, Data, TipActID, "
                                               "IntocmitorID, Facturat FROM ActeIesiri ");
            Recordset rs;
            if (!serie.isEmpty())
                rs = bd.OpenRecordset(col + QStringLiteral("WHERE Serie LIKE ? ESCAPE '\\'"), {TiparSerie(serie)});
            else if (!nr.isEmpty())
                rs = bd.OpenRecordset(col + QStringLiteral("WHERE Numar = ?"), {NumarCaseta(nr)});
            else
                rs = bd.OpenRecordset(col + QStringLiteral("WHERE Data >= ? AND Data <= ?"), perioada);
            AfiseazaListaAvize(rs);
        }
    } catch (const DbEroare &e) {
        ArataEroareListaActe(e);
    }
}

// The order is shared with AfiseazaListaNIR, which fills cells by index: the column added at
// position n, counting from 0, is SubItem n. The deletion and removal questions also read the NIR
// number from position 1, so moving a column means changing those places too.
void frmListaActe::ColoaneNIR()
{
    lvwActe->ClearColumns();
    lvwActe->AddColumn(QStringLiteral("ID"), 0);
    lvwActe->AddColumn(QStringLiteral("Nr NIR"), 600);
    lvwActe->AddColumn(QStringLiteral("Data NIR"), 1500);
    lvwActe->AddColumn(QStringLiteral("Tip act"), 1000);
    lvwActe->AddColumn(QStringLiteral("Serie act"), 1000);
    lvwActe->AddColumn(QStringLiteral("Nr act"), 1000);
    lvwActe->AddColumn(QStringLiteral("Furnizor"), 3000);
    lvwActe->AddColumn(QStringLiteral("Data act"), 2000);
}

// Positions 1 to 11 are filled by AfiseazaDetaliiNIR. The hidden first column holds IntrariID, the
// key SelectieDetalii collects for transfer and removal.
void frmListaActe::ColoaneDetaliiNIR()
{
    lvwDetalii->ClearColumns();
    lvwDetalii->AddColumn(QStringLiteral("ID"), 0);
    lvwDetalii->AddColumn(QStringLiteral("Publicatie"), 2000);
    lvwDetalii->AddColumn(QStringLiteral("Nr"), 1000);
    lvwDetalii->AddColumn(QStringLiteral("Cantitate"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Pret"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Pret Achizitie"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Furnizor"), 3000);
    lvwDetalii->AddColumn(QStringLiteral("TVA"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Comision"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Cota retur"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Data"), 1500);
    lvwDetalii->AddColumn(QStringLiteral("Receptie"), 900);
}

// Matches the indexes used in AfiseazaListaAvize; the hidden first column holds ActID here, where
// the reception list has NIRID.
void frmListaActe::ColoaneAvize()
{
    lvwActe->ClearColumns();
    lvwActe->AddColumn(QStringLiteral("ID"), 0);
    lvwActe->AddColumn(QStringLiteral("Tip act"), 1200);
    lvwActe->AddColumn(QStringLiteral("Serie act"), 800);
    lvwActe->AddColumn(QStringLiteral("Nr act"), 700);
    lvwActe->AddColumn(QStringLiteral("Data"), 1100);
    lvwActe->AddColumn(QStringLiteral("Tip"), 1400);
    lvwActe->AddColumn(QStringLiteral("Punct/Client"), 3000);
    lvwActe->AddColumn(QStringLiteral("Desfasurator"), 1000);
    lvwActe->AddColumn(QStringLiteral("Intocmitor"), 2000);
    lvwActe->AddColumn(QStringLiteral("Facturat"), 600);
}

// Same layout as the reception lines except at two positions: 6 shows the client instead of the
// supplier, and 11 the distribution sheet instead of the reception. AfiseazaDetaliiAvize fills it
// by these indexes.
void frmListaActe::ColoaneDetaliiAvize()
{
    lvwDetalii->ClearColumns();
    lvwDetalii->AddColumn(QStringLiteral("ID"), 0);
    lvwDetalii->AddColumn(QStringLiteral("Publicatie"), 2000);
    lvwDetalii->AddColumn(QStringLiteral("Nr"), 1000);
    lvwDetalii->AddColumn(QStringLiteral("Cantitate"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Pret"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Pret Achizitie"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Punct/Client"), 3000);
    lvwDetalii->AddColumn(QStringLiteral("TVA"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Comision"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Cota retur"), 900);
    lvwDetalii->AddColumn(QStringLiteral("Data"), 1500);
    lvwDetalii->AddColumn(QStringLiteral("Desfasurator"), 900);
}

// Empties both lists, adds one row for each reception and then brings up the lines of the selected
// one. The cells taken from the incoming document need a query of their own for each row, and the
// names one more each.
void frmListaActe::AfiseazaListaNIR(Recordset &rs)
{
    GolesteListe();
    const bool are = rs.RecordCount() > 0;
    cmdDelete->setEnabled(are);
    cmdEdit->setEnabled(are);
    BazaDate &bd = BazaDate::Curenta();
    if (are) rs.MoveFirst();
    RanduriLista randuri(*lvwActe);
    for (; are && !rs.Eof(); rs.MoveNext()) {
        randuri.Add(QString::number(rs.Long(QStringLiteral("NIRID"))));
        randuri.SetSubItem(1, TextValoare(rs[QStringLiteral("NrNIR")]));
        randuri.SetSubItem(2, TextData(rs[QStringLiteral("DataNIR")]));
        Recordset act = bd.OpenRecordset(
            QStringLiteral("SELECT Serie, Numar, FurnizorID, Data, TipActID FROM ActeIntrari WHERE ActID = ?"),
            {rs[QStringLiteral("ActID")]});
        // The row was already added, so a reception whose document is not found stays listed with
        // its number and date, the other cells blank.
        if (act.Eof()) continue;
        randuri.SetSubItem(3, Denumire(bd, "SELECT Denumire FROM TipActe WHERE TipActID = ?", act[QStringLiteral("TipActID")]));
        randuri.SetSubItem(4, act.Text(QStringLiteral("Serie")));
        randuri.SetSubItem(5, TextValoare(act[QStringLiteral("Numar")]));
        randuri.SetSubItem(6, Denumire(bd, "SELECT Denumire FROM Furnizori WHERE FurnizorID = ?", act[QStringLiteral("FurnizorID")]));
        randuri.SetSubItem(7, TextData(act[QStringLiteral("Data")]));
    }
    // The widths and the count are taken after the rows are sent, so that they reflect the new
    // content.
    randuri.Trimite();
    lvwActe->LargesteColoane();
    lblNrActe->setText(QString::number(lvwActe->Count()) + QStringLiteral(" acte"));
    // Written directly, because ReimprospateazaDetalii returns at once on an empty upper list and
    // would leave the previous count standing.
    if (!are) lblNrDetalii->setText(QStringLiteral("0 randuri"));
    else ReimprospateazaDetalii();
}

void frmListaActe::AfiseazaListaAvize(Recordset &rs)
{
    GolesteListe();
    const bool are = rs.RecordCount() > 0;
    // With no rows the button keeps its state; cmdDelete_Click answers an empty list with its own
    // message.
    if (are) cmdDelete->setEnabled(true);
    BazaDate &bd = BazaDate::Curenta();
    if (are) rs.MoveFirst();
    RanduriLista randuri(*lvwActe);
    for (; are && !rs.Eof(); rs.MoveNext()) {
        randuri.Add(QString::number(rs.Long(QStringLiteral("ActID"))));
        randuri.SetSubItem(1, Denumire(bd, "SELECT Denumire FROM TipActe WHERE TipActID = ?", rs[QStringLiteral("TipActID")]));
        randuri.SetSubItem(2, rs.Text(QStringLiteral("Serie")));
        randuri.SetSubItem(3, TextValoare(rs[QStringLiteral("Numar")]));
        randuri.SetSubItem(4, TextData(rs[QStringLiteral("Data")]));
        // The LEFT JOIN keeps a point whose kind is not found: its name still shows, with the kind
        // blank. If the point itself is missing, both cells stay blank.
        Recordset punct = bd.OpenRecordset(QStringLiteral("SELECT T.DenDate, P.DenPunct FROM PuncteLucru AS P "
                                                          "LEFT JOIN TipPuncte AS T ON T.TipPunctID = P.Tip WHERE P.PunctID = ?"),
                                           {rs[QStringLiteral("PunctID")]});
        if (!punct.Eof()) {
            randuri.SetSubItem(5, punct.Text(QStringLiteral("DenDate")));
            randuri.SetSubItem(6, punct.Text(QStringLiteral("DenPunct")));
        }
        randuri.SetSubItem(7, Denumire(bd, "SELECT Denumire FROM Desfasuratoare WHERE DesfasuratorID = ?",
                                  rs[QStringLiteral("DesfasuratorID")]));
        randuri.SetSubItem(8, Denumire(bd, "SELECT Nume FROM Intocmitori WHERE IntocmitorID = ?", rs[QStringLiteral("IntocmitorID")]));
        randuri.SetSubItem(9, rs.Bool(QStringLiteral("Facturat")) ? QStringLiteral("da") : QString());
    }
    randuri.Trimite();
    lvwActe->LargesteColoane();
    lblNrActe->setText(QString::number(lvwActe->Count()) + QStringLiteral(" acte"));
    if (!are) lblNrDetalii->setText(QStringLiteral("0 randuri"));
    else ReimprospateazaDetalii();
}

// Reads the key back from the hidden first column, or gives -1 when no row is selected; callers
// treat a negative key as no selection. The text passes through a double, which is exact for whole
// numbers up to 2^53.
qint64 frmListaActe::CheieSelectata() const
{
    const ElementLista el = lvwActe->SelectedItem();
    return el.Valid() ? qint64(ValoareNumerica(el.Text())) : -1;
}

// Clicks, arrow keys, searches and corrections come here to bring the lower list in line with the
// upper selection. With nothing selected it returns and leaves the lower list untouched.
void frmListaActe::ReimprospateazaDetalii()
{
    if (Tip == 3 || lvwActe->Count() == 0) return;
    const qint64 cheie = CheieSelectata();
    if (cheie < 0) return;
    // Has to be set before the branch below, since both readers take the key from this field and
    // not from a parameter.
    m_cheieDetalii = cheie;
    try {
        if (Tip == 1) AfiseazaDetaliiNIR();
        else AfiseazaDetaliiAvize();
    } catch (const DbEroare &e) {
        ArataEroareListaActe(e);
    }
}

// Reads the lines through CuArhiva::Randuri, which also supplies the Arhivat column named in the
// ORDER BY. Each column selected outside must appear in the list passed in too. The condition uses
// the numbered ?1, so it may stand several times in the finished statement and still take the one
// bound key.
void frmListaActe::AfiseazaDetaliiNIR()
{
    BazaDate &bd = BazaDate::Curenta();
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT IntrariID, PublicatieID, Nr, Nr2, CantitateSuma, Pret, PretAchizitie, FurnizorID, TVA, Comision, "
                       "CotaRetur, Data, ReceptieID FROM %1 ORDER BY IntrariID, Arhivat")
            .arg(CuArhiva::Randuri(QStringLiteral("DetaliiPublicatie"),
                                   QStringLiteral("IntrariID, PublicatieID, Nr, Nr2, CantitateSuma, Pret, PretAchizitie, FurnizorID, "
                                                  "TVA, Comision, CotaRetur, Data, ReceptieID"),
                                   QStringLiteral("NIRID = ?1"))),
        {m_cheieDetalii});
    // Cleared only once the query has opened, so a failed query leaves the earlier rows on the
    // screen.
    lvwDetalii->Clear();
    RanduriLista randuri(*lvwDetalii);
    for (; !rs.Eof(); rs.MoveNext()) {
        randuri.Add(QString::number(rs.Long(QStringLiteral("IntrariID"))));
        randuri.SetSubItem(1, Denumire(bd, "SELECT DenPublicatie FROM Publicatii WHERE PublicatieID = ?", rs[QStringLiteral("PublicatieID")]));
        randuri.SetSubItem(2, TextNumar(rs[QStringLiteral("Nr")], rs[QStringLiteral("Nr2")], true));
        randuri.SetSubItem(3, TextValoare(rs[QStringLiteral("CantitateSuma")]));
        // A price shows with its stored decimals, as the documents print it.
        randuri.SetSubItem(4, rs.IsNull(QStringLiteral("Pret")) ? QString() : CifreLinie::TextPret(rs.Cur(QStringLiteral("Pret"))));
        randuri.SetSubItem(5, rs.IsNull(QStringLiteral("PretAchizitie"))
                                  ? QString()
                                  : CifreLinie::TextPret(rs.Cur(QStringLiteral("PretAchizitie"))));
        randuri.SetSubItem(6, Denumire(bd, "SELECT Denumire FROM Furnizori WHERE FurnizorID = ?", rs[QStringLiteral("FurnizorID")]));
        randuri.SetSubItem(7, QString::number(CitesteCotaTVA(rs[QStringLiteral("TVA")])));
        randuri.SetSubItem(8, TextValoare(rs[QStringLiteral("Comision")]));
        randuri.SetSubItem(9, TextValoare(rs[QStringLiteral("CotaRetur")]));
        randuri.SetSubItem(10, TextData(rs[QStringLiteral("Data")]));
        randuri.SetSubItem(11, Denumire(bd, "SELECT Denumire FROM Receptii WHERE ReceptieID = ?", rs[QStringLiteral("ReceptieID")]));
    }
    randuri.Trimite();
    lvwDetalii->LargesteColoane();
    lblNrDetalii->setText(QString::number(lvwDetalii->Count()) + QStringLiteral(" randuri"));
}

// Works like AfiseazaDetaliiNIR, but a delivery line may need its price worked out from other
// data. The rowid is carried along as Ordine and sorts last, which gives lines with equal ID and
// Arhivat a settled order.
void frmListaActe::AfiseazaDetaliiAvize()
{
    BazaDate &bd = BazaDate::Curenta();
    Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT ID, PublicatieID, Nr, Nr2, DesfasuratorID, Cantitate, PunctID, Comision, CotaRetur, Data, Pret, TVA "
                       "FROM %1 ORDER BY ID, Arhivat, Ordine")
            .arg(CuArhiva::Randuri(QStringLiteral("PunctPublicatie"),
                                   QStringLiteral("ID, PublicatieID, Nr, Nr2, DesfasuratorID, Cantitate, PunctID, Comision, "
                                                  "CotaRetur, Data, Pret, TVA, rowid AS Ordine"),
                                   QStringLiteral("ActID = ?1"))),
        {m_cheieDetalii});
    lvwDetalii->Clear();
    RanduriLista randuri(*lvwDetalii);
    for (; !rs.Eof(); rs.MoveNext()) {
        randuri.Add(QString::number(rs.Long(QStringLiteral("ID"))));
        randuri.SetSubItem(1, Denumire(bd, "SELECT DenPublicatie FROM Publicatii WHERE PublicatieID = ?", rs[QStringLiteral("PublicatieID")]));
        randuri.SetSubItem(2, TextNumar(rs[QStringLiteral("Nr")], rs[QStringLiteral("Nr2")], true));
        randuri.SetSubItem(3, TextValoare(rs[QStringLiteral("Cantitate")]));
        // Receives the line's own price and VAT together with the publication, its numbers and the
        // date. The result can be empty, and then the three zeros set below are what the row
        // shows.
        const std::optional<PretLivrare> pret = PretLinieLivrare(
            bd, qint32(rs.Long(QStringLiteral("PublicatieID"))), qint32(rs.Long(QStringLiteral("Nr"))), rs.Text(QStringLiteral("Nr2")),
            rs.Date(QStringLiteral("Data")), rs[QStringLiteral("Pret")], rs[QStringLiteral("TVA")]);
        QString textPret = QStringLiteral("0"), textAchizitie = QStringLiteral("0"), textTVA = QStringLiteral("0");
        if (pret) {
            textPret = CifreLinie::TextPret(pret->Pret);
            textTVA = QString::number(pret->TVA);
            // The purchase price is looked up only when the selling price did not come from the
            // line itself; otherwise its cell keeps the 0.
            if (!pret->DinLinie) {
                // Several entries can match the same publication, numbers and date; the lowest
                // IntrariID wins. The values follow the order ?1 to ?4, and a Null result shows as
                // 0.
                const QVariant achizitie = bd.Scalar(
                    QStringLiteral("SELECT PretAchizitie FROM %1 ORDER BY IntrariID LIMIT 1")
                        .arg(CuArhiva::Randuri(QStringLiteral("DetaliiPublicatie"), QStringLiteral("IntrariID, PretAchizitie"),
                                               QStringLiteral("PublicatieID = ?1 AND Nr = ?2 AND Nr2 = ?3 AND Data = ?4"))),
                    {rs[QStringLiteral("PublicatieID")], rs[QStringLiteral("Nr")], rs.Text(QStringLiteral("Nr2")),
                     rs.Date(QStringLiteral("Data"))});
                textAchizitie = achizitie.isNull() ? QStringLiteral("0") : CifreLinie::TextPret(VarCurrency(achizitie));
            }
        }
        randuri.SetSubItem(4, textPret);
        randuri.SetSubItem(5, textAchizitie);
        randuri.SetSubItem(6, Denumire(bd, "SELECT DenPunct FROM PuncteLucru WHERE PunctID = ?", rs[QStringLiteral("PunctID")]));
        randuri.SetSubItem(7, textTVA);
        randuri.SetSubItem(8, TextValoare(rs[QStringLiteral("Comision")]));
        randuri.SetSubItem(9, TextValoare(rs[QStringLiteral("CotaRetur")]));
        randuri.SetSubItem(10, TextData(rs[QStringLiteral("Data")]));
        randuri.SetSubItem(11, Denumire(bd, "SELECT Denumire FROM Desfasuratoare WHERE DesfasuratorID = ?",
                                   rs[QStringLiteral("DesfasuratorID")]));
    }
    randuri.Trimite();
    lvwDetalii->LargesteColoane();
    lblNrDetalii->setText(QString::number(lvwDetalii->Count()) + QStringLiteral(" randuri"));
}

// Chooses what to select after the row at index was removed: the one that moved up into its place,
// or the last one if the end was removed. From 5 rows, removing index 2 selects the former row 3;
// removing index 4 leaves 4 rows, and min(4, 3) selects index 3.
void frmListaActe::Reselecteaza(int index)
{
    // With no document left there is nothing to refresh from, so the lower list, both counts and
    // the button are set here.
    if (lvwActe->Count() == 0) {
        lvwDetalii->Clear();
        lblNrActe->setText(QStringLiteral("0 acte"));
        lblNrDetalii->setText(QStringLiteral("0 randuri"));
        cmdDelete->setEnabled(false);
        return;
    }
    index = qMin(index, lvwActe->Count() - 1);
    lvwActe->Select(index);
    lvwActe->EnsureVisible(index);
    lvwActe->setFocus();
    lblNrActe->setText(QString::number(lvwActe->Count()) + QStringLiteral(" acte"));
    // The selection was made from code, without a click or key, so the lines are asked for
    // explicitly.
    ReimprospateazaDetalii();
}

// Possible refusals are checked before the question, so the user is not asked to confirm something
// that cannot be done. Every path other than a finished deletion returns early; reaching the end
// means the document is gone from the database.
void frmListaActe::cmdDelete_Click()
{
    if (lvwActe->Count() == 0) {
        MsgBox(QStringLiteral("Nu exista nici act."), Mesaj::OK);
        return;
    }
    const int index = lvwActe->SelectedIndex();
    if (index < 0) {
        MsgBox(QStringLiteral("Selectati un act pentru a efectua stergerea."), Mesaj::OK);
        return;
    }
    const qint64 cheie = CheieSelectata();
    BazaDate &bd = BazaDate::Curenta();
    try {
        if (Tip == 1) {
            if (const QString refuz = CorectareActe::RefuzStergereNIR(bd, cheie); !refuz.isEmpty()) {
                MsgBox(refuz, Mesaj::OK);
                return;
            }
            const QString intrebare =
                QStringLiteral("ATENTIE! Stergerea NIR-ului duce implicit si la stergerea Actului cu care a venit marfa, ceea ce "
                               "inseamna ca va trebui sa creati o noua recptie.\r\nSigur doriti sa stergeti NIR-ul ") +
                lvwActe->Item(index).SubItem(1) + QStringLiteral(" ?");
            if (MsgBox(intrebare, Mesaj::YesNo) != Mesaj::RaspunsYes) return;
            // Time passes while the question is open, so a refusal from the deletion itself is
            // respected as well, and the row then stays.
            if (const QString refuz = CorectareActe::StergeNIR(bd, cheie); !refuz.isEmpty()) {
                MsgBox(refuz, Mesaj::OK);
                return;
            }
        } else if (Tip == 2) {
            const QString refuz = CorectareActe::RefuzStergereAviz(bd, cheie);
            if (!refuz.isEmpty()) {
                MsgBox(refuz, Mesaj::OK);
                return;
            }
            if (MsgBox(QStringLiteral("Sigur doriti sa stergeti avizul?"), Mesaj::YesNo) != Mesaj::RaspunsYes) return;
            // No refusal text is read here; a failure arrives as DbEroare and returns before the
            // row is removed.
            CorectareActe::StergeAviz(bd, cheie);
        } else {
            return;
        }
    } catch (const DbEroare &e) {
        MsgBox(QStringLiteral("Exceptie Velantra din \"Delete NIR\" ") + e.Text(),
               Mesaj::OK);
        return;
    }
    // Taking out the one row, instead of searching again, keeps the found set and its order. It
    // also matters because the search boxes were emptied and a new search would go by period.
    lvwActe->Remove(index);
    Reselecteaza(index);
}

// Opens the selected reception in its own window, provided the lower list has lines and they are
// this reception's. Comparing m_cheieDetalii with the selected key catches a selection whose lines
// were not loaded.
void frmListaActe::cmdNIR_Click()
{
    if (lvwActe->Count() == 0) {
        MsgBox(QStringLiteral("Nu exista nici un NIR in lista."), Mesaj::OK);
        return;
    }
    const qint64 cheie = CheieSelectata();
    if (cheie < 0) {
        MsgBox(QStringLiteral("Selectati un NIR!"), Mesaj::OK);
        return;
    }
    if (lvwDetalii->Count() == 0 || m_cheieDetalii != cheie) {
        MsgBox(QStringLiteral("Acest NIR e gol."), Mesaj::OK);
        return;
    }
    frmNIR w(this);
    // The fields must be filled before the modal call, which returns when the window closes. The
    // working date passed is today's, not the date of the reception.
    w.TipForm = 1;
    w.NirID = qint32(cheie);
    w.DataLucru = QDate::currentDate();
    Dlg().ArataModal(w);
}

// Appends the IntrariID of each selected line to chei. Returns false, after telling the user why,
// when the list has no lines or none is selected; chei is then untouched. It does not empty chei,
// so callers pass a fresh list.
bool frmListaActe::SelectieDetalii(QList<qint64> &chei)
{
    if (lvwDetalii->Count() == 0) {
        MsgBox(QStringLiteral("Nu exista nici un rand in acest act. Se sugereaza stergerea actului sau completarea cu date"),
               Mesaj::OK);
        return false;
    }
    QList<int> indecsi = lvwDetalii->SelectedIndexes();
    // Puts the keys in the order shown on the screen, whatever order the selection reports:
    // indexes 5, 1, 3 become 1, 3, 5.
    std::sort(indecsi.begin(), indecsi.end());
    if (indecsi.isEmpty()) {
        MsgBox(QStringLiteral("Selectati cel putin un rand pentru a efectua transferul. Daca doriti sa selectati mai multe "
                              "randuri tineti tasta CTRL sau SHIFT apasata"),
               Mesaj::OK);
        return false;
    }
    for (int i : indecsi) chei.append(qint64(ValoareNumerica(lvwDetalii->Item(i).Text())));
    return true;
}

// Removes the selected lines from their NIR after a confirmation. The lines are read again at the
// end on every path, even after No or a refusal, so the list shows what is stored.
void frmListaActe::cmdEliminare_Click()
{
    QList<qint64> chei;
    if (SelectieDetalii(chei)) {
        // The number serves only the question's text; the removal itself works by the line keys.
        const QString nrNir = lvwActe->SelectedItem().Valid() ? lvwActe->SelectedItem().SubItem(1) : QString();
        if (MsgBox(QStringLiteral("Sigur doriti sa eliminati din NIR-ul ") + nrNir + QStringLiteral(" randurile selectate?"),
                   Mesaj::YesNo) == Mesaj::RaspunsYes) {
            try {
                const QString refuz = CorectareActe::ScoateDinNIR(BazaDate::Curenta(), chei);
                if (!refuz.isEmpty()) MsgBox(refuz, Mesaj::OK);
            } catch (const DbEroare &e) {
                ArataEroareListaActe(e);
            }
        }
    }
    ReimprospateazaDetalii();
}

// Moves the selected lines to another reception, named by the number the user sees and not by its
// NIRID key. Lines are collected first, so the number is not asked for when there is nothing to
// move.
void frmListaActe::cmdTransfer_Click()
{
    QList<qint64> chei;
    if (!SelectieDetalii(chei)) {
        ReimprospateazaDetalii();
        return;
    }
    const QString raspuns = Dlg().InputBox(
        QStringLiteral("Scrieti numarul NIR-ului in care doriti sa transferati publicatiile selectate"),
        QStringLiteral("Transfer NIR"), QString());
    const double valoare = ValoareNumerica(raspuns);
    const qint64 numar = qint64(valoare);
    // Accepts only a whole number other than 0. 12 reads as 12 both ways and passes; 12.5 is cut
    // to 12, no longer equals the value read, and is refused.
    if (numar == 0 || valoare != double(numar)) {
        MsgBox(QStringLiteral("Nr NIR incorect."), Mesaj::OK);
        ReimprospateazaDetalii();
        return;
    }
    try {
        const QString refuz = CorectareActe::TransferaInNIR(BazaDate::Curenta(), chei, numar);
        if (!refuz.isEmpty()) {
            MsgBox(refuz, Mesaj::OK);
            // A refusal leaves without reading the lines again, so the selection stays and another
            // number can be tried.
            return;
        }
    } catch (const DbEroare &e) {
        // Does not return: the refresh below then shows what the database holds after the failure.
        ArataEroareListaActe(e);
    }
    ReimprospateazaDetalii();
}
